#pragma once
// The frame the analysis windows of one series share (duration curve,
// minimum flows): the "Parâmetros" group with the series and its period, the
// buttons and commands to choose the series, calculate and open its station,
// the chart with its copy commands, and the "Sistema" menu they stand in.

#include "core/SerieInfo.h"
#include "shell/FormNaoPermanente.h"

class QChartView;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TFormAnaliseSerie : public TFormNaoPermanente {
    Q_OBJECT
public:
    // The kind of the series the window analyses.
    explicit TFormAnaliseSerie(TTipoRegistro tipoSerie, QWidget *parent = nullptr);

    const TTipoRegistro TipoSerie;
    // The series chosen (its period the one last calculated).
    bool TemSerie = false;
    TBSerieInfo SerieAnalise;

    QGroupBox *gbParam = nullptr;
    QLineEdit *edtSerie = nullptr;
    QPushButton *btnEscolherSerie = nullptr, *btnCalcular = nullptr;
    QChartView *chtGrafico = nullptr;
    QAction *acEscolherSerie = nullptr, *acCalcular = nullptr, *acAbrirEstacao = nullptr;

    void Configurar() override;
    // Reader: choose a series; also a series and a filled period (and what the
    // window adds, ParametrosProntos): calculate; a series with a station: open it.
    void AtualizarComandos() override;

    // Asks for one series of the kind: its description and its period in the
    // boxes, or all three cleared when none is chosen.
    void EscolherSerie();
    virtual void Calcular() = 0;
    // Opens the station of the series in its editor.
    void AbrirEstacao();

protected:
    // The "Parâmetros" group, `colunas` columns wide: "Série:", its read-only
    // box and "..." on the first row. The window then lays its period and its
    // own choices on the second row, and FecharParametros ends it.
    QGridLayout *MontarParametros(int colunas);
    // "Calcular" at the end of the second row; `inicio` and `fim` are the
    // window's period boxes, filled from the series chosen in `formatoPeriodo`.
    void FecharParametros(QLineEdit *inicio, QLineEdit *fim, const QString &formatoPeriodo);
    // Makes the commands (the calculation's hint is the window's own), the
    // copy texts, the chart's commands and its pop-up menu and the menu, and
    // ties the buttons to them; the group and the chart must exist.
    void MontarComandosAnalise(const QString &dicaCalcular);
    // What else the window needs before it can calculate.
    virtual bool ParametrosProntos() const { return true; }
    // Called once a new choice of series is in the boxes.
    virtual void SerieEscolhida() {}

private:
    QGridLayout *m_parametros = nullptr;
    int m_colunas = 0;
    QLineEdit *m_inicio = nullptr, *m_fim = nullptr;
    QString m_formatoPeriodo;
};
