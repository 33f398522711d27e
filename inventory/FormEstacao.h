#pragma once
// The station editor: identification, location, entities, coordinates,
// instruments with their periods, networks, last update, description,
// history and pictures. The rules live in inventory/logic/EdicaoEstacao.h
// and inventory/logic/ImagensEstacao.h.

#include "core/Imagem.h"
#include "data/DImagem.h"
#include "inventory/logic/EdicaoEstacao.h"
#include "shell/FormRegistro.h"

#include <QHash>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TBEstacao;
class TEditMascara;

class TFormEstacao : public TFormRegistro {
    Q_OBJECT
public:
    explicit TFormEstacao(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    ~TFormEstacao() override;

    QLineEdit *edtCodigo, *edtNome, *edtCodigoAdicional;
    QComboBox *cbTipoEstacao;
    QLineEdit *edtBaciaCodigo, *edtSubBaciaCodigo, *edtRioCodigo, *edtEstadoCodigo, *edtMunicipioCodigo;
    QLineEdit *edtBaciaNome, *edtSubBaciaNome, *edtRioNome, *edtEstadoNome, *edtMunicipioNome;
    QPushButton *btnBacia, *btnSubBacia, *btnRio, *btnEstado, *btnMunicipio, *btnResponsavel, *btnOperadora;
    QLineEdit *edtResponsavelCodigo, *edtResponsavelUnidade, *edtResponsavelJurisdicao, *edtResponsavelSigla;
    QLineEdit *edtOperadoraCodigo, *edtOperadoraUnidade, *edtOperadoraSubUnidade, *edtOperadoraSigla;
    TEditMascara *meLatitude, *meLongitude;
    QLineEdit *edtAltitude, *edtAreaDrenagem;
    std::array<QCheckBox *, NUM_INSTRUMENTOS> chkInstrumento;
    std::array<TEditMascara *, NUM_INSTRUMENTOS> mePeriodoInicio, mePeriodoFim;
    QLabel *lblDicaPeriodo;  // the periods tick the boxes
    std::array<QComboBox *, NUM_REDES> cbRede;
    TEditMascara *meUltimaAtualizacao;
    QPlainTextEdit *memDescricao, *memHistorico;
    QToolButton *bbtnMontante, *bbtnJusante;
    QWidget *tshDescricao, *tshHistorico, *tshImagens;
    // Pictures
    QComboBox *cbImagem;
    QLabel *imgImagem;
    QAction *acCopiarImagem, *acCopiarImagemPara, *acNovaImagem, *acRenomearImagem, *acExcluirImagem;

    // The controls as the logic sees them, and back.
    TTelaEstacao Tela() const;
    void AplicarTela(const TTelaEstacao &tela);

    // Handlers.
    void CaixaEstacaoChange();
    void ComboEstacaoChange();
    void edtCodigoExit();
    // Leaving a catalogue's code box (basin to municipality, the two
    // entities): its name box names the code typed.
    void CodigoCatalogoExit(QLineEdit *codigo);
    void AbrirEstacaoVizinha(int direcao);
    void mmiNovaImagemClick();
    void mmiRenomearImagemClick();
    void mmiExcluirImagemClick();
    void mmiCopiarImagemClick();
    void mmiCopiarImagemParaClick();
    void cbImagemChange();

    // Dialogs of the picture commands, replaceable in tests: the file to add
    // (empty: cancelled), the name (false: cancelled), the copy's destination.
    std::function<QString()> EscolherArquivoImagem;
    std::function<bool(QString &nome)> LerNomeImagem;
    std::function<QString(const QString &sugestao)> EscolherDestinoImagem;

    const TBImagem *ImagemSelecionada() const;
    int NumImagens() const;

    // TFormRegistro
    void Configurar() override;
    void AtualizarComandos() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    bool Armazenar() override;
    bool SalvarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TBEstacao *Estacao() const;
    // The constructor's steps: one group of the station's fields each, the
    // other tabs, the picture commands and the fields' signals.
    void CriarIdentificacao(QVBoxLayout *corpo);
    void CriarLocalizacao(QVBoxLayout *corpo);
    void CriarEntidades(QVBoxLayout *corpo);
    void CriarCoordenadas(QVBoxLayout *corpo);
    void CriarPeriodos(QVBoxLayout *corpo);
    void CriarRedes(QVBoxLayout *corpo);
    void CriarAtualizacao(QVBoxLayout *corpo);
    void CriarAbasTextoImagens();
    void CriarComandosImagem();
    void LigarCampos();
    void ListarImagens();
    void LiberarImagens();
    void AtualizarImagensRegistro();

    TListaImagens m_imagens;
    bool m_aplicando = false;
    // The name box and the catalogue of each catalogue code box.
    struct TNomeCodigo {
        QLineEdit *nome;
        TTipoRegistro tipo;
    };
    QHash<QObject *, TNomeCodigo> m_nomesCodigo;
};
