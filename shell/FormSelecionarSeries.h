#pragma once
// The series selection dialog: lists the series of one record kind narrowed by
// up to five station codes and hands back one TBSerieInfo per selected row.
// The calculation tools, consistency tools and chart properties call it
// through SelecionarSeries. The logic lives in shell/logic/SelecaoSeries.h.

#include "shell/logic/SelecaoSeries.h"

#include <QDialog>
#include <QList>
#include <QMap>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

// Modal results of the selection routines.
inline constexpr int RESULTADO_OK = 1;
inline constexpr int RESULTADO_CANCELAR = 2;

class TFormSelecionarSeries : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelecionarSeries(QWidget *dono = nullptr);

    bool PorSerie = false;

    // Keeps the template (kind, daily-mean and daily-total filters), sets the
    // caption and runs the first query, which gives the list only its columns.
    void Preparar(const TBSerieInfo &modelo);

    // The statement built from the filters and the template, run anew.
    void Consultar();
    // Runs a statement; a failure shows its message under "Erro" and empties the list.
    // texto is the statement shown, comando the same bound (what runs).
    void AbrirConsulta(const QString &texto, const TSqlParametros &comando);

    // The five code filters (CODIGO_ESTACAO_INICIAL until the first query).
    const QList<int> &CodigosEstacao() const { return m_codigos; }
    // The statement of the list.
    const QString &Texto() const { return m_texto; }
    // The same bound: the one that runs.
    const TSqlParametros &Comando() const { return m_comando; }
    // Filled when the dialog closes with OK.
    const TVetorSerieInfo &Resultado() const { return m_resultado; }
    TModeloSeries *Modelo() const { return m_modelo; }

    QLineEdit *edtEstacaoCodigo[NUM_CODIGOS_ESTACAO] = {};
    QPushButton *btnConsultarEstacaoCodigo = nullptr;
    QTableView *tsdbgDados = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

public slots:
    // False when a code was refused ("Dado Inválido").
    bool btnConsultarEstacaoCodigoClick();
    // Enter in a code box: the series of the typed codes listed, and the
    // selected ones (or the first listed) chosen; nothing listed keeps the dialog.
    void EscolherCodigosDigitados();
    void tsdbgDadosHeadingClick(int coluna);

protected:
    void done(int resultado) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Builds the result when the dialog closes with OK.
    virtual void MontarResultado();
    // The layout under the list, for the dialog with periods.
    QVBoxLayout *LayoutPrincipal() const { return m_layout; }
    const TBSerieInfo &SerieModelo() const { return m_serieModelo; }

    TVetorSerieInfo m_resultado;

private:
    void AjustarColunas();

    TBSerieInfo m_serieModelo;
    QList<int> m_codigos;
    QString m_texto;
    TSqlParametros m_comando;
    QMap<QString, TSelecaoSeries::TOrdem> m_ordem;  // sort of each column, by column name
    TModeloSeries *m_modelo = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

// Shows the dialog for the template's kind. Returns RESULTADO_OK and replaces
// `resultado` by the chosen series, or RESULTADO_CANCELAR leaving it as it was.
int SelecionarSeries(const TBSerieInfo &modelo, TVetorSerieInfo &resultado, bool porSerie = false,
                     QWidget *dono = nullptr);
