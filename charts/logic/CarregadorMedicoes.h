#pragma once
// Loaders and texts of the measurement charts: climate (chart code 4), water
// quality (5), sediments (7), rating curves (8), cross sections (9), grain
// size (10) and stage against discharge, wetted area and mean velocity (17,
// 18, 19). Each loader fills every active descriptor that is not loaded yet
// through the calculation library or the period reads of the storage, and
// marks it loaded; other descriptors are left as they are. Storage failures
// pass to the caller with the descriptor being loaded still not loaded.
//
// Where several stored curves, surveys or analyses answer one key, the first
// in the storage's order is drawn, the lowest RegistroID breaking ties, so
// the choice does not change from one run to the next.

#include "charts/logic/ModeloGrafico.h"
#include "charts/logic/PropGrafico.h"

#include <QList>
#include <QPair>

#include <memory>

class TBCurvaDescarga;

// ---- Texts --------------------------------------------------------------------
// Legend title of a chosen series of the kind's page (1, or 2 for the rating
// curves of the stage-against-discharge chart).
QString TituloLegendaMedicao(int codigo, int pagina, const TBSerieInfo &serie);
// The window caption's name of a measurement chart code ("Cota X Vazão").
QString NomeGraficoMedicao(int codigo);
// "Alcalinidade total (mg/l CaCO3)": the item's name, with its unit in
// parentheses when the unit is not "-".
QString TextoParametroQualAgua(int item);
// The 147 water-quality parameters (text, item number) in number order.
QList<QPair<QString, int>> ParametrosQualAgua();
// A measurement date as a point label: "5/3/2001", or "5/3/01" with the year
// in two digits; empty for a null date.
QString RotuloMedicao(double data, bool anoDoisDigitos);

// ---- Readings -----------------------------------------------------------------
// The stored curve of the identification (kind 23: area, station, level,
// validity start and end, lowest and highest stage); null when none.
std::unique_ptr<TBCurvaDescarga> LerCurvaDescarga(const TBSerieInfo &curva);
// The curve tabulated every 10 cm from its lowest to its highest stage (the
// last stage clamped to the highest); stages without discharge left out.
void TabularCurva(const TBCurvaDescarga &curva, TVetorFloat &vazoes, TVetorFloat &cotas);

// What a stage-against-measurement point carries on X.
enum class TGrandezaMedicao { Vazao, AreaMolhada, VelMedia };
// The discharge summaries (kind 18) of the area, station and level of
// `serie` dated from its start to its end, in date order: every summary
// holding both a stage and the quantity gives X the quantity, Y the stage
// and its date.
void ObterMedicoes(const TBSerieInfo &serie, TGrandezaMedicao grandeza, TVetorFloat &xs, TVetorFloat &ys,
                   TVetorData &datas);
// Per sediment measurement of the series: X its liquid discharge, Y the total
// solid discharge TBCalcSedimentos::CalcularDescargaSolida computes for it;
// a measurement with either missing or not above zero gives no point.
void ObterPontosSedimentos(const TBSerieInfo &serie, TVetorFloat &xs, TVetorFloat &ys);
// The verticals (distance, stage) of the first cross section of the area,
// station and level surveyed on the identification's date, those missing
// either left out.
void ObterPerfil(const TBSerieInfo &serie, TVetorFloat &xs, TVetorFloat &ys);
// Sieve diameters (mm) in drawing order, and the columns of each material.
const TVetorFloat &DiametrosPeneiras();
QStringList ColunasPeneiras(int curva);   // 1 bed, 2 dragged, 3 suspended

// ---- Loaders --------------------------------------------------------------------
void CarregarSeriesClima(TUPropGrafico &propriedades);
void CarregarSeriesQualAgua(TUPropGrafico &propriedades);
void CarregarSeriesSedimentos(TUPropGrafico &propriedades);
void CarregarSeriesCurvaDescarga(TUPropGrafico &propriedades);
void CarregarSeriesPerfilTransversal(TUPropGrafico &propriedades);
void CarregarSeriesGranulometria(TUPropGrafico &propriedades);
// Codes 17, 18 and 19. Summary series (kind 18) become label points read
// from the folder the series names; in code 17 rating curves (kind 23)
// become points.
void CarregarSeriesCotax(int codigo, TUPropGrafico &propriedades);
// The loader of a measurement chart code; false for another code.
bool CarregarSeriesMedicao(int codigo, TUPropGrafico &propriedades);

// The point rule of the climate chart: a point more than one day after the
// previous one is preceded by a null point at its X, which breaks the line.
void AdicionarPontoClima(TSerieGrafico &serie, double x, double y, double xAnterior);
