#pragma once
// The frame of the batch tool dialogs: the parameters of a run (series grids,
// period, storage options) above, the status group (station and month in work,
// message memo) below, hidden until the first run.
//
// "&Calcular" checks the period and starts the tool's work on the dialog's
// worker (TTrabalhador) with its own connection, opened with the settings of
// the application-wide one; the work reports through the worker's feedback
// object: its memo lines go to memMsg, its caption (station TAB month) to the
// two labels. "&Parar" asks the work to stop; closing the dialog during a run
// asks too and waits for the end in a local event loop, so nothing hangs.

#include "analysis/logic/Ferramenta.h"
#include "core/Vetores.h"
#include "shell/logic/SelecaoSeries.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TAcompanhamento;
class TDBanco;
class TEditMascara;
class TTrabalhador;

class TFormFerramenta : public QDialog {
    Q_OBJECT
public:
    ~TFormFerramenta() override;

    QGroupBox *gbParametros = nullptr;
    TEditMascara *meInicio = nullptr;
    TEditMascara *meFim = nullptr;
    QLabel *lblPeriodo = nullptr;
    QCheckBox *chkRepetido = nullptr;
    QCheckBox *chkDiretoPermanente = nullptr;
    QPushButton *btnCalcular = nullptr;
    QPushButton *btnParar = nullptr;
    QPushButton *btnFechar = nullptr;
    QGroupBox *gbStatus = nullptr;
    QLabel *lblCalculando = nullptr;
    QLabel *lblEstacaoCodigo = nullptr;
    QLabel *lblDataTit = nullptr;
    QLabel *lblData = nullptr;
    QLabel *lblMsg = nullptr;
    QPlainTextEdit *memMsg = nullptr;

    // One grid of chosen series.
    struct TGrade {
        QLabel *Rotulo = nullptr;
        QListWidget *Lista = nullptr;
        QPushButton *Botao = nullptr;
        TBSerieInfo Modelo;        // template of the selection
        bool PreenchePeriodo = false;
        TVetorSerieInfo Series;
    };
    TGrade &Grade(int i) { return m_grades[i]; }
    // Puts the series into the grid as a choice would (tests; the "..." button).
    void DefinirSeries(int grade, const TVetorSerieInfo &series);

    bool Rodando() const;
    TTrabalhador &Trabalhador() { return *m_trabalhador; }

public slots:
    void btnCalcularClick();
    void btnPararClick();
    void AtualizarBotaoCalcular();

protected:
    // The work of a run: called on the worker thread with the worker's own
    // connection, the period and the two storage flags; gives the identifiers
    // of the rows it stored, which the dialog announces when the run is over
    // (a list showing them takes their new fingerprints).
    using TCorpo = std::function<TVetorPersistenteID(TDBanco &banco, TAcompanhamento &acompanhamento, double inicio,
                                                     double fim, bool repetido, bool diretoPermanente)>;

    // textoArmazenar: the caption of chkDiretoPermanente.
    TFormFerramenta(const QString &titulo, const QString &textoArmazenar, TRegraPeriodo regra, QWidget *dono);
    // A grid with its label and "..." button, in the parameter group.
    int AdicionarGrade(const QString &rotulo, const QString &nomeGrade, const QString &nomeBotao,
                       const TBSerieInfo &modelo, bool preenchePeriodo);
    // The place of a tool's own options (below the period).
    QVBoxLayout *LayoutOpcoes() const { return m_layoutOpcoes; }
    // The period in days ("dd/mm/yyyy") instead of months.
    void UsarPeriodoDiario();
    // The place of the grids (above the period), for a tool's own inputs.
    QVBoxLayout *LayoutGrades() const { return m_layoutGrades; }
    // Every input a run needs is chosen (the period aside). Default: every grid
    // holds a series.
    virtual bool EntradasCompletas() const;
    // The tool's own checks on "&Calcular", before the period's; raises
    // TExcecao with the message of the warning box "Dado Inválido".
    virtual void ValidarEntradas() {}
    // The tool's checks that come after the period's (same contract).
    virtual void ValidarDepoisDoPeriodo() {}
    // Enables or disables the tool's own inputs with the frame's.
    virtual void HabilitarEntradas(bool habilitar) { Q_UNUSED(habilitar); }
    // Called after a grid got its series (by the choice or DefinirSeries).
    virtual void SeriesDefinidas(int grade) { Q_UNUSED(grade); }
    // The work of the run, built when it starts (the tool's options read then).
    virtual TCorpo CriarCorpo() = 0;

    void reject() override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void EscolherSeries(int grade);
    void HabilitarControles(bool habilitar);
    void MostrarStatus();
    void Terminou();

    TRegraPeriodo m_regra;
    bool m_diario = false;
    QList<TGrade> m_grades;
    QVBoxLayout *m_layoutGrades = nullptr;
    QVBoxLayout *m_layoutOpcoes = nullptr;
    TTrabalhador *m_trabalhador = nullptr;
    // The rows the run stored: written by the run, read once it has ended.
    TVetorPersistenteID m_gravados;
};
