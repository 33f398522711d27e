#pragma once
// The work plan editor ("Programa de Operação"): the plan's header, its points
// grouped by route, the point boxes, the route writes into the stations, and
// the "Tabulação" page with its text copy and report. The rules live in
// inventory/logic/EdicaoPlanTrab.h.

#include "inventory/logic/EdicaoPlanTrab.h"
#include "inventory/logic/GravacaoPlanTrab.h"
#include "shell/FormRegistro.h"

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

class TFormPlanTrab : public TFormRegistro {
    Q_OBJECT
public:
    explicit TFormPlanTrab(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    ~TFormPlanTrab() override;

    // Header
    QLineEdit *edtAno, *edtResponsavelCodigo, *edtResponsavelSigla, *edtResponsavelUnidade, *edtResponsavelUnidadeSigla;
    QLineEdit *edtOperadoraCodigo, *edtOperadoraSigla, *edtOperadoraUnidade, *edtOperadoraUnidadeSigla;
    QPushButton *btnResponsavel, *btnEstadoResponsavel, *btnMunicipioResponsavel;
    QPushButton *btnOperadora, *btnEstadoOperadora, *btnMunicipioOperadora;
    // Lists
    QLabel *lblRoteiros, *lblPontos;
    QListWidget *lbRoteiros, *lbPontos;
    // Point
    QLineEdit *edtRoteiro, *edtCodigoFLU, *edtCodigoPLU, *edtColetaFLU, *edtColetaPLU, *edtNomeFLU, *edtNomePLU;
    QLineEdit *edtRio, *edtMunicipio, *edtUF;
    std::array<QLineEdit *, NUM_CONTAGENS_PONTO> edtContagens;
    QLineEdit *edtMedExtrasMenorQue, *edtMedExtrasMaiorQue;
    QPlainTextEdit *edtObservacoes;
    std::array<QCheckBox *, 12> chkMesVisita;
    QPushButton *btnColetaFLU, *btnColetaPLU;
    QPushButton *btnNovo, *btnRemover, *btnAtualizar, *btnAtualizarEpocaRoteiro;
    // Tabulation
    QWidget *tshTabulacao;
    QTableWidget *tsgTabulacao;
    QLabel *lblLegenda1, *lblLegenda2;
    QPushButton *btnAtualizarTabulacao;

    TPontosPlano Lista;
    int PontoAtual = -1;  // index in Lista.Pontos, -1: none

    // Dialogs, replaceable in tests: the route dialog (false: Cancel) and the
    // collection dialog.
    std::function<bool(int &roteiro)> LerRoteiro;
    std::function<bool(QString &coleta)> LerColeta;

    TTelaPonto TelaPonto() const;
    TTelaPlano TelaPlano() const;

    // Operations
    void AtualizarListas();
    bool TrocarPonto(int de, int para);
    bool LerPontoAtual();
    void MostrarPonto(const TBPlanTrabPonto &ponto);
    void LimparPonto();
    void MostrarEstacoesPonto();
    // Builds the tabulation page (the route dialog first); false on Cancel.
    bool MontarTabulacao();

    // Handlers
    void lbRoteirosClick();
    void lbPontosClick();
    void btnNovoClick();
    void btnRemoverClick();
    void btnAtualizarClick();
    void btnAtualizarEpocaRoteiroClick();
    void edtCodigoExit(QLineEdit *caixa);
    void btnEntidadeClick(bool responsavel);
    void btnEstadoClick(QLineEdit *caixa);
    void btnMunicipioClick(QLineEdit *caixa);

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
    // The constructor's steps.
    void CriarIdentificacao(QVBoxLayout *corpo);
    QVBoxLayout *CriarListas();
    QGroupBox *CriarPonto();
    QLabel *CriarLegendaColeta();
    void CriarAbaTabulacao();
    void LigarCampos();
    TBPlanTrab *Plano() const;
    void Alterado();
    bool m_mostrando = false;
    bool m_salvarComando = false;
    // The year, route and codes the point's boxes hold.
    TRoteiroPonto RoteiroPonto() const;
    const TBRegistro *m_mostrado = nullptr;
};
