#pragma once
// Base of the monthly daily-series editors: the month with its arrows, the 31
// day edits ("edtMedNN") with their status combos ("cbMedStatusNN"), the
// statistics box and the chart of the typed values with their mean. The
// rules live in editors/logic/MedicaoDiaria.h.

#include "editors/FormMedicao.h"
#include "editors/logic/MedicaoDiaria.h"
#include "editors/logic/RepMedicaoDiaria.h"

class QChartView;
class QComboBox;
class QGroupBox;
class QToolButton;
class TEditMascara;

class TFormMedicaoDiaria : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormMedicaoDiaria(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblData;
    TEditMascara *meData;
    QToolButton *bbtnDataInc, *bbtnDataDec;
    QGroupBox *gbMedicoes, *gbEstat, *gbGrafico;
    QLabel *lblStatus;
    QLabel *lblMaxima, *lblDiaMaxima, *lblMedia, *lblMinima, *lblDiaMinima, *lblTotal, *lblNumDiasDeChuva;
    QLineEdit *edtMaxima, *edtDiaMaxima, *edtMedia, *edtMinima, *edtDiaMinima, *edtTotal, *edtNumDiasDeChuva;
    QComboBox *cbMaximaStatus, *cbMediaStatus, *cbMinimaStatus, *cbTotalStatus, *cbNumDiasDeChuvaStatus;
    QChartView *chtGrafico;
    // "Lim&par Estatísticas" (hidden) and "Recalcular Es&tatísticas".
    QAction *acLimparEstat, *acRecalcEstat;
    // Set when a report has copied the chart; cleared when the chart is drawn.
    bool GraficoCopiado = false;

    // Day edit and combo of day 1 to 31, found by name.
    QLineEdit *EdicaoDia(int dia) const;
    QComboBox *ComboDia(int dia) const;

    // The four operations of each kind.
    virtual void PreencherComboStatus(QComboBox *combo) = 0;
    virtual int LerStatus(QLineEdit *edicao, QComboBox *combo);
    virtual void MostrarStatus(QComboBox *combo, int codigo);
    virtual void RecalcularEstatisticas() = 0;

    // The 31 day texts, and their statuses by LerStatus.
    QStringList TextosDias() const;
    QList<int> StatusDias();
    // The statistics box as shown (statuses by LerStatus), and the box shown.
    TCaixaEstatisticas Caixa() const;
    void MostrarCaixa(const TCaixaEstatisticas &caixa, bool comStatus = true);

    // Chart settings of the kind.
    virtual QString TituloEixoValores() const = 0;
    virtual QString FormatoEixoValores() const { return QStringLiteral("#####0.0"); }
    virtual TFormaGraficoDiario FormaGrafico() const { return TFormaGraficoDiario::Linha; }
    // The chart as the window shows it.
    TModeloGrafico ModeloGrafico() const;
    // What the report prints: the boxes as shown and the chart drawn again
    // (GraficoCopiado).
    TDadosRelMedicaoDiaria DadosRelatorioDiario();

    void Configurar() override;
    // The statistics commands for users who can change data (always, where
    // EstatisticasPorNivel says no).
    void AtualizarComandos() override;
    // "Limpar Estatísticas": the box emptied, status 0 in its combos.
    void mmiLimparEstatClick();

    void HabilitarDia(int dia, bool habilitar);
    void HabilitarDias();
    // Steps the month and opens the stored record of the new key; asks first
    // when the record shown is altered. A month without record puts the month
    // back and leaves the altered flag as it was.
    void PassarMes(int delta);
    void RedesenharGrafico();
    // Bulk change: every enabled day's combo shows the code.
    void AlterarStatusDias(int codigo);

protected:
    QList<TCampoRelatorio> CamposRelatorio() const override;
    // Whether the user's level enables the statistics commands.
    virtual bool EstatisticasPorNivel() const { return true; }
    // Layout helpers for descendants.
    QGridLayout *LinhaEstatisticas() const { return m_estat; }
    QVBoxLayout *ColunaDireita() const { return m_direita; }

private:
    QGridLayout *m_estat;
    TControlesEstatisticas m_caixa;
    QVBoxLayout *m_direita;
};
