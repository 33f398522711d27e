#pragma once
// Properties dialogs of the measurement charts (codes 4, 5, 7, 8, 9, 10, 17,
// 18 and 19). Page 1 chooses up to 50 series of the kind through the series
// selection dialog and shows the chosen series' identity; page 2 is shown
// only in the stage-against-discharge chart, for its rating curves; the
// right axis is hidden in all of them.

#include "charts/FormPropGrafico.h"
#include "shell/logic/SelecaoSeries.h"

#include <functional>


// The series selection the choosers call (template, chosen list, one row per
// series, with a period per row) -> result (RESULTADO_OK to confirm). By
// default SelecionarSeries or SelecionarSeriesPeriodo.
using TSeletorSeriesMedicao =
    std::function<int(const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas, bool porSerie, bool porPeriodo)>;
void DefinirSeletorSeriesMedicao(TSeletorSeriesMedicao seletor);
// Runs the installed selection, or the selection dialog of the template's
// kind owned by `dono`.
int SelecionarSeriesGrafico(const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas, bool porSerie, bool porPeriodo,
                            QWidget *dono);

class TFormPropGraficoMedicao : public TFormPropGrafico {
    Q_OBJECT
public:
    TFormPropGraficoMedicao(int codigo, const TUPropGrafico &propriedades, QWidget *dono = nullptr);
    int Codigo() const { return m_codigo; }

    // Identity of the series shown on page 1 (edtInicio/edtFim or edtData, by kind).
    QLineEdit *edtPasta, *edtEstacaoCodigo, *edtNivelConsistencia;
    QLineEdit *edtInicio = nullptr, *edtFim = nullptr, *edtData = nullptr;
    QLineEdit *edtParametroClima = nullptr;                     // climate
    QComboBox *cbParametro = nullptr;                           // water quality
    QCheckBox *chkMostraPontos = nullptr;                       // rating curve
    QCheckBox *chkLegendaPontos = nullptr;                      // rating curve, stage against
    QCheckBox *ChkSeriesPorPeriodo = nullptr;                   // stage against
    // Identity of the curve shown on page 2 (stage against discharge).
    QLineEdit *EdtPasta2 = nullptr, *edtEstacaoCodigo2 = nullptr, *edtNivelConsistencia2 = nullptr,
              *edtInicio2 = nullptr, *edtFim2 = nullptr;
    QLabel *lblSerie1 = nullptr;

    void InicializarDialogo() override;
    void TransferirSerie(int pagina, TUSerieGrafico *guardar, TUSerieGrafico *mostrar) override;
    void EscolherSeries(int pagina) override;
    // The water-quality parameter chosen in cbParametro goes to every slot of page 1.
    void cbParametroChange();

private:
    void MostrarIdentidade(int pagina, const TBSerieInfo *serie);
    int m_codigo;
};

// The dialog of the chart code over a copy of `propriedades`, prepared (its
// copy made and shown).
std::unique_ptr<TFormPropGraficoMedicao> CriarFormPropGraficoMedicao(int codigo, const TUPropGrafico &propriedades,
                                                                     QWidget *dono = nullptr);

// The dialog class of each kind.
class TFormPropGraficoClima : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
class TFormPropGraficoQualAgua : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
class TFormPropGraficoSedimentos : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
class TFormPropGraficoCurvaDescarga : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
class TFormPropGraficoPerfilTransversal : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
class TFormPropGraficoGranulometria : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
class TFormPropGraficoCotaXVazao : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
class TFormPropGraficoCotaXAreaMolhada : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
class TFormPropGraficoCotaXVelocidade : public TFormPropGraficoMedicao { public: using TFormPropGraficoMedicao::TFormPropGraficoMedicao; };
