#pragma once
// Summaries of the series an agency text or data-logger import stored in the
// current database, recomputed after the import of the intermediate database:
// two-reading rainfall and stage months, grain-size samples, hourly stage and
// rainfall days. Each routine works on the identifiers it is given (the
// records the import stored), never on other rows, and only on those that lie
// in the imported area, are neither temporary nor removed (and, for the
// two-reading and grain-size records, were not classified as repeats). All of
// a routine's updates form one transaction: a failure leaves the database as
// it was and raises the exception of the data layer.

#include "core/Vetores.h"

#include <QString>
#include <QStringList>

class TDBanco;

namespace RecalculoResumos {

// Each recomputation reads and updates its rows the way the connection's
// driver has for it (data/DAcessoLinhas.h); the hourly summaries follow the
// one rule of calc/ResumoHorario.h.

// The days of a month of a stored record; ERangeError for a month that is
// not 1 to 12 (TImportarArquivoTexto::NumeroDiasMes).
int NumeroDiasMes(int mes, int ano);

// A two-reading rainfall month: maximum daily total, total, day of the maximum
// and rain days. A day's total is its first reading plus the second reading of
// the day before (for day 1, the previous month's last reading). A month with
// a missing reading, or without the previous month's last reading, keeps its
// summary.
void AtualizarChuvas2(TDBanco &banco, const TVetorPersistenteID &ids);

// A two-reading stage month (its 07:00 and 17:00 rows, both stored by the
// import): maximum, minimum, mean and the days of the maximum and minimum,
// written on the 07:00 row.
void AtualizarCotasDuplas(TDBanco &banco, const TVetorPersistenteID &ids);

// Size classes, range fractions and characteristic diameters of the three
// materials of a grain-size sample, from the percentages passing the sieves.
void AtualizarGranulometria(TDBanco &banco, const TVetorPersistenteID &ids);

// An hourly day (TResumoHorario, hours counted 1 to 24): maximum, minimum,
// mean and the hours of the maximum and minimum (stage); maximum, total and
// the hour of the maximum (rainfall). A day with a missing hour gets a null
// summary.
void AtualizarCotas24(TDBanco &banco, const TVetorPersistenteID &ids);
void AtualizarChuvas24(TDBanco &banco, const TVetorPersistenteID &ids);

// The last reading of the month before `data` at the station: the second
// reading of its last day (rainfall) or the 17:00 stage of its last day,
// rounded to one decimal; NULO_REAL when there is none. The permanent area
// decides when it holds the month (a null reading there gives NULO_REAL);
// otherwise the imported area. Among several rows, one of the consistency
// level `nivel` comes first, then the lowest identifier.
enum class TSerieDupla { Chuvas2, Cotas };
double LerLeituraMesAnterior(TDBanco &banco, TSerieDupla serie, int codigo, double data, int nivel);

// ---- Grain size (no database) ---------------------------------------------------------

// Diameters (mm) of the nine sieves, coarsest first, and the column suffixes
// of the percentages passing them.
inline constexpr int NUM_PENEIRAS = 9;
extern const double DIAMETROS_PENEIRAS[NUM_PENEIRAS];
extern const char *const SUFIXOS_PENEIRAS[NUM_PENEIRAS];
// The 22 derived columns of a material, after its prefix (MatFundo,
// MatArraste, MatSusp): four classes, eleven ranges, seven diameters.
inline constexpr int NUM_DERIVADOS = 22;
QStringList SufixosDerivados();

// The formula over the values, rounded to the display format of the data item;
// NULO_REAL when a value is missing or the evaluation fails.
double AvaliarFormula(int item, const QString &formula, const TVetorFloat &valores);

// The bracket of a target percentage, walking the sieves (percentages coarsest
// first, NULO_REAL for a missing one) from the finest: the percentage of the
// first sieve that reaches the target, the percentage and diameter of the
// present sieve before it (0 and 0 when none), and the diameter of that first
// sieve, as @1 @2 @3 @4. False (all four NULO_REAL) when none reaches it.
bool LocalizarPercentual(const TVetorFloat &peneiras, double alvo, TVetorFloat &saida);

// The 22 derived values of one material in column order (NULO_REAL where
// they cannot be computed).
TVetorFloat CalcularMaterialGranulometria(const TVetorFloat &peneiras);

} // namespace RecalculoResumos
