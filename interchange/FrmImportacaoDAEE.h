#pragma once
// The DAEE import window: the DAEE-SP file and a period of months,
// "Processar" (the station analysis, on a worker of its own, fills the three
// pages), the ticks of the stations to import, "Importar" (the conversion of
// the ticked stations and the import loop, on the window's worker frame) and
// the two "Gerar Log" reports (the text log of the last import, the analysis
// workbook). The window's commands are disabled while either worker runs;
// closing stops and waits for both. The intermediate database lives in a
// folder of the window's own, removed with it.

#include "interchange/FormQuadroTrabalho.h"
#include "interchange/logic/PastaIntermediaria.h"
#include "interchange/logic/ImportacaoDAEE.h"

#include "core/Trabalhador.h"

#include <QTime>

#include <functional>
#include <memory>

class QCheckBox;
class QLayout;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTableWidget;
class TEditMascara;

class TFrmImportacaoDAEE : public TFormQuadroTrabalho {
    Q_OBJECT
public:
    explicit TFrmImportacaoDAEE(QWidget *dono = nullptr);
    ~TFrmImportacaoDAEE() override;

    // The open dialog of the DAEE file and the save dialogs of the reports
    // (tests replace them; empty when cancelled), and the clock of the
    // proposed names.
    std::function<QString(QWidget *dono)> EscolherArquivo;
    std::function<QString(QWidget *dono, const QString &proposto, const QString &filtro)> SalvarArquivo;
    std::function<QTime()> Agora;

    void HabilitarControles(bool habilitado) override;

    // The commands.
    void btnArquivoClick();
    void BtnProcessarClick();
    void BtnImportarClick();
    void BtnLogClick();
    void BtnLog2Click();

    // The analysis is running.
    bool Analisando() const { return m_analise.Rodando(); }
    // The lists as the pages show them, with their ticks.
    const TListasDAEE &Listas() const { return m_listas; }
    // The log texts of the last import.
    const QString &LogFLU() const { return m_logFLU; }
    const QString &LogPLU() const { return m_logPLU; }
    // The intermediate database ("DaeeSP.db" in the window's own folder).
    QString Intermediario() const;

    TEditMascara *DateInicio, *DateFim;
    QLineEdit *Edtarquivo;
    QPushButton *btnArquivo, *BtnProcessar, *BtnLog2, *BtnImportar, *BtnLog;
    QCheckBox *CheckBox1, *ChB1MarcaDesmarca, *ChB2MarcaDesmarca;
    QTabWidget *PageControl;
    QTableWidget *tsgRegistroCorreto, *tsgPendenteCadastro, *tsgPendenteEstacao;
    QLabel *lblQuantidade[LISTAS_DAEE];
    QLabel *lblMensagem;
    QProgressBar *ProgressBar1;

    // Closing stops and waits for the analysis and the import.
    void reject() override;

signals:
    // The analysis ended and its lists are shown (or its failure told).
    void AnaliseTerminada();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    // The parts of the window, made by the constructor.
    void CriarInformacoes();
    void CriarStatus();
    void CriarPaginas();
    QLayout *CriarRodape();
    void LigarSinais();
    QTableWidget *Grade(int lista) const;
    void MostrarLista(int lista);
    void MostrarListas();
    void FimAnalise();
    void FimImportacao();
    void Status(const QString &texto);
    void AtualizarComandos();

    TListasDAEE m_listas;
    QString m_logFLU, m_logPLU;
    // The working copy of the file of the last analysis, which the import
    // converts from.
    std::shared_ptr<TOrigemDAEE> m_fonte;
    QString m_arquivoFonte;  // the user's file of that copy
    TPeriodoDAEE m_periodo;
    TTrabalhador m_analise;
    std::shared_ptr<TProcessamentoDAEE> m_resultadoAnalise;
    std::shared_ptr<TResultadoImportacaoDAEE> m_resultadoImportacao;
    bool m_ocupado = false;
    bool m_preenchendo = false;
    TPastaIntermediaria m_pasta;
};

// Opens the DAEE import window modally and frees it.
void AbrirImportacaoDAEE();
