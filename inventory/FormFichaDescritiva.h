#pragma once
// The descriptive sheet editor: nine tabs, the station identification and
// position, the location notes, the observer's read-only copy, the gauge
// section, the measuring-section and hydraulic-control switches and the
// three controls. The rules live in inventory/logic/EdicaoFicha.h and
// inventory/logic/FichaObservador.h.

#include "inventory/ControlesObservador.h"
#include "inventory/logic/EdicaoFicha.h"
#include "shell/FormRegistro.h"
#include "shell/FormSelecionarInventario.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TEditMascara;

class TQuadroFichaMonitoramento;
class TQuadroFichaReferenciaNivel;
class TQuadroFichaSecaoMedicao;
class TQuadroFichaImagens;

class TFormFichaDescritiva : public TFormRegistro {
    Q_OBJECT
public:
    explicit TFormFichaDescritiva(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    ~TFormFichaDescritiva() override;

    // "Estação"
    TEditMascara *meDataFichaEstacao, *meLatitudeEstacaoFicha, *meLongitudeEstacaoFicha, *MeDataCadastramentoFicha;
    QLineEdit *edtCodigoFichaEstacao, *edtNomeFichaEstacao, *edtRoteiroFichaEstacao, *edtCodigoAdicionalFichaEstacao;
    QCheckBox *ChkNovaEstacao;
    QPushButton *BtnCodigoFichaEstacao;
    QComboBox *cbFichaTipoEstacao, *cbTipoRedeCursoDaguaFichaEstacao;
    QLineEdit *edtBaciaCodigo, *edtBaciaNome, *edtSubBaciaCodigo, *edtSubBaciaNome, *edtEstadoCodigo, *EdtEstadoNome;
    QLineEdit *EdtMunicipioCodigo, *EdtMunicipioNome, *edtResponsavelCodigo, *edtResponsavelSigla;
    QLineEdit *edtOperadoraCodigo, *edtOperadoraSigla, *edtRioNome, *EdtAreaDrenagemFicha, *edtAltitudeEstacaoFicha;
    QComboBox *cbMetodoPlanimetricoEstacaoFicha, *cbMetodoAltimetricoEstacaoFicha;
    // "Localização"
    QPlainTextEdit *memLocalizacao, *memAcessabilidade, *memInfraestrutura, *memPotomografia;
    // "Observador": the read-only copy of the observer record.
    TEditMascara *meCodigoCPF, *meDataNascimento, *meDataInicio, *meDataFim, *meCEP;
    TEditMascara *meCelular, *meResidencial, *meComercial, *meLatitude, *meLongitude;
    QLineEdit *EdtNomeObservador, *edtApelido, *edtLeiturista, *edtEstadoCodigoObservador, *edtEstadoNomeObservador;
    QLineEdit *edtMunicipioCodigoObservador, *edtMunicipioNomeObservador, *EdtEndereco, *EdtBairro, *EdtDistancia;
    QLineEdit *edtAltitude;
    QComboBox *cbInstrucao, *cbMetodoPlanimetrico, *cbMetodoAltimetrico;
    QCheckBox *ChkProprioObservador;
    QPlainTextEdit *MemoObservacoes;
    QGroupBox *GpxIdentificacaoObservador, *GpxLocalizacaoContatoObservador, *GpxCoordenadasObservador,
        *GpxObservacaoObservador;
    QPushButton *btnObservador;
    // The four switches ("Não", "Sim") in the order of TChaveFicha.
    std::array<QRadioButton *, 4> rdgNao, rdgSim;
    std::array<QGroupBox *, 4> gbChave;
    // "Seção de Régua / RN"
    // "Tipos de Controle e Posição da Estação", "Cota de Transbordamento:"
    // (switched by "Existe Seção de Régua ?") and "Referencia de Nivel"
    // (switched by "Existe Referência de Nivel ?"; none without a database).
    QGroupBox *GpxControlePosicao, *GpxCotaTransbordamento;
    QGroupBox *GpxReferenciaNivel = nullptr;
    QLineEdit *edtLances, *edtLancesInstalados, *EdtAmplitude, *edtMargemDireita, *edtMargemEsquerda;
    QComboBox *cbMargemSecaoRegua;
    QPlainTextEdit *MemoDescricaoLance;
    // "Controle": low, medium, high
    std::array<QGroupBox *, 3> gbControle;
    std::array<QComboBox *, 3> cbTipoControle, cbLocalizacaoControle;
    std::array<QLineEdit *, 3> edtDistanciaControle;
    std::array<QPlainTextEdit *, 3> memControle;
    // "Relatório": the ten categories (TCategoriaFicha order) and the generation.
    std::array<QCheckBox *, 10> ChkCategorias{};
    QPushButton *BtnGerarRelatorio;
    QWidget *tshEstacao, *tshMonitoramento, *tshLocalizacao, *tshObservador, *tshSecaoRegua, *tshSecaoMedicao,
        *tshControle, *tshImagens, *tshRelatorio;
    // The sheet's stored lists (none without a current database).
    TQuadroFichaMonitoramento *qdMonitoramento = nullptr;
    TQuadroFichaReferenciaNivel *qdReferenciaNivel = nullptr;
    TQuadroFichaSecaoMedicao *qdSecaoMedicao = nullptr;
    TQuadroFichaImagens *qdImagens = nullptr;

    double CodigoFicha = 0;
    double CodigoObservador = NULO_REAL;

    // The controls as the logic sees them, and back.
    TTelaFicha Tela() const;
    void AplicarTela(const TTelaFicha &tela);
    void AplicarObservador(const TTelaObservador &tela);

    // Disables the Alterar button of a list (LISTA_FICHA_*), or of every list
    // with LISTA_FICHA_TODAS (the equipment list's with the monitoring list's).
    void DesabilitarAlterar(int lista);

    void edtCodigoFichaEstacaoExit();
    void ClicarChaveFicha(TChaveFicha chave);
    // The observer with this CPF (mode 2) or identifier into the tab; a
    // missing one leaves tab and CodigoObservador as they were.
    bool CarregarObservadorFicha(int modo, double codigo);

    // The category report of the ticked boxes: label categories from the
    // controls as they are, list categories from the rows stored for
    // CodigoFicha; a failure shows its message and no preview.
    void GerarRelatorio();
    TTelaObservador TelaObservador() const;
    // Shows the report's preview; replaceable in tests.
    std::function<void(std::unique_ptr<TRepDados>)> MostrarVisualizacao;
    // The default of MostrarVisualizacao: the print preview shown modally; it
    // returns once the preview is closed and the report freed.
    static void VisualizarModal(std::unique_ptr<TRepDados> relatorio);

    // The chooser of the "..." buttons, replaceable in tests.
    TEscolhaInventario Selecionar = SelecionarInventario;

    // TFormRegistro
    void Configurar() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    bool Armazenar() override;
    bool SalvarRegistro() override;
    bool SalvarComoCopia() override;
    QString TextoDados() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The constructor's steps: the groups of the station's tab, the other
    // tabs, and the signals.
    QGroupBox *CriarIdentificacao();
    QGroupBox *CriarLocalizacaoGeografica();
    void CriarAbas();
    void CriarAbaObservador();
    void CriarAbasSecoes();
    void CriarQuadros(QVBoxLayout *lr, QVBoxLayout *lm);
    void CriarAbaRelatorio();
    void LigarEdicoes();
    // The observer tab's controls, made, read and filled by the routines the editor uses.
    TControlesObservador m_controlesObservador;
    // Shows the stored lists of the sheet on show in the four list panels.
    void CarregarSubListas();
    TBFichaDescritiva *Ficha() const;
    // The control that shows a checked field (none for TCampoFicha::Nenhum).
    QWidget *ControleDoCampo(TCampoFicha campo) const;
    void Editado();
    void Procurar(int tipo, QLineEdit *codigo, QLineEdit *nome, int dado);
    void AplicarChave(TChaveFicha chave, bool habilitado);
    void MostrarNomesTela();
    // The boxes "Registro de ... não encontrado no banco de dados." of the
    // header codes the last look-up missed.
    void AvisarFaltando(const QStringList &faltando);
    // Registration date, names and CodigoFicha after a successful save.
    void AposSalvar();

    bool m_aplicando = false;
};
