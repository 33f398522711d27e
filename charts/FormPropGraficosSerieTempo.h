#pragma once
// Properties dialogs of the stage, discharge and rainfall charts: page 1
// chooses up to 50 series of the quantity through the series selection
// dialog and shows the chosen series' identity and series type; page 2 and
// the right axis are hidden. The chooser, the identity display and the
// loading pass are the single-page pattern the later kinds share.

#include "charts/FormPropGrafico.h"
#include "shell/logic/SelecaoSeries.h"

#include <functional>


// The series selection the choosers call (template, chosen list) -> result
// (1 for OK). By default the series selection dialog, by series.
using TSeletorSeries = std::function<int(const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas)>;
void DefinirSeletorSeries(TSeletorSeries seletor);
// The series selection of the chart and analysis windows: the replacement
// set above, or the selection dialog.
int SelecionarSeriesJanela(const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas, bool porSerie, QWidget *dono);

class TFormPropGraficoSerieTempo : public TFormPropGrafico {
    Q_OBJECT
public:
    TFormPropGraficoSerieTempo(int codigo, const TUPropGrafico &propriedades, QWidget *dono = nullptr);

    QLineEdit *edtPasta, *edtEstacaoCodigo, *edtNivelConsistencia, *edtInicio, *edtFim, *edtTipoReg;
    QComboBox *cbTipoSerie;
    QCheckBox *chkMostraPontos = nullptr, *chkLegendaPontos = nullptr;   // discharge only

    void InicializarDialogo() override;
    void TransferirSerie(int pagina, TUSerieGrafico *guardar, TUSerieGrafico *mostrar) override;
    void EscolherSeries(int pagina) override;

    // The record-kind text of a chosen identity ("Cotas 2 Leituras" for a
    // stage series of kind 9 without daily mean, in the stage dialog).
    QString TextoTipoRegistro(const TBSerieInfo &serie) const;

private:
    int m_codigo;
};

class TFormPropGraficoCotas : public TFormPropGraficoSerieTempo {
    Q_OBJECT
public:
    using TFormPropGraficoSerieTempo::TFormPropGraficoSerieTempo;
};
class TFormPropGraficoVazoes : public TFormPropGraficoSerieTempo {
    Q_OBJECT
public:
    using TFormPropGraficoSerieTempo::TFormPropGraficoSerieTempo;
};
class TFormPropGraficoChuvas : public TFormPropGraficoSerieTempo {
    Q_OBJECT
public:
    using TFormPropGraficoSerieTempo::TFormPropGraficoSerieTempo;
};

class TFormPropGraficoVazoesEspecificas : public TFormPropGraficoSerieTempo {
    Q_OBJECT
public:
    using TFormPropGraficoSerieTempo::TFormPropGraficoSerieTempo;
};
class TFormPropGraficoVazoesEspecificasmm : public TFormPropGraficoSerieTempo {
    Q_OBJECT
public:
    using TFormPropGraficoSerieTempo::TFormPropGraficoSerieTempo;
};

// The dialog of the chart code over a copy of `propriedades`, prepared (its
// copy made and shown).
std::unique_ptr<TFormPropGraficoSerieTempo> CriarFormPropGraficoSerieTempo(int codigo, const TUPropGrafico &propriedades,
                                                                           QWidget *dono = nullptr);
