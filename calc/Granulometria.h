#pragma once
// The computations of a grain-size analysis on the texts its cells show:
// from the nine cumulative percents finer of a material block, the percent
// of each sediment type, the percents between successive sieve diameters
// and the characteristic diameters D10 to D90 by linear interpolation; and
// the bedload discharge in tonnes per day. Pure functions of texts (the
// editor and any recomputation of stored analyses share them); every
// failure gives an empty text, never a message.

#include "core/Vetores.h"

#include <QString>
#include <QStringList>

// Sieve diameters (mm) of percent-finer rows 1 to 9.
inline constexpr double DIAMETROS_PENEIRAS[9] = {15.9, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25, 0.125, 0.0625};
inline constexpr int NUM_PENEIRAS = 9;
inline constexpr int NUM_TIPOS_SEDIMENTO = 4;   // "Argila", "Silte", "Areia", "Pedregulho"
inline constexpr int NUM_ENTRE_DIAMETROS = 11;  // "0,0 a 0,0156" to "8,0001 a 16,000"
inline constexpr int NUM_DIAMETROS_CARAC = 7;   // D10, D16, D35, D50, D65, D84, D90

// The values as reals (a text that is not a number, an empty one included,
// fails the whole), the expression evaluated over them as @1, @2, ... with
// the null check, and the result in the display format of the data item;
// any failure (a division by zero among them) gives the empty text.
QString AvaliarFormatado(int dadoID, const QString &expressao, const QStringList &valores);

// The bracket of a target percent: rows 9 (finest) up to 1, empty or
// non-numeric rows skipped, from the point (0 %, 0 mm); the first row whose
// percent is at least X gives (its percent, the previous point's percent,
// its diameter, the previous diameter). 1, 1, 1, 1 when no row reaches X
// (achada false).
struct TFaixaGranulometria {
    double percentualSuperior = 1, percentualInferior = 1, diametroSuperior = 1, diametroInferior = 1;
    bool achada = false;
};
TFaixaGranulometria LocalizarFaixa(const QStringList &percentuais, double alvo);
// The same over the percents as reals, NULO_REAL (or not finite) for a missing row.
TFaixaGranulometria LocalizarFaixa(const TVetorFloat &percentuais, double alvo);

// What a block's derived cells show.
struct TResultadoGranulometria {
    QStringList tipos;           // 4
    QStringList entreDiametros;  // 11
    QStringList diametros;       // 7
};
// From the nine percents finer (row 1 for 15,9 mm first) of the block whose
// first percent is data item `dadoPrimeiro` (DADO_GRANULOMETRIA_*_PERC1):
// the block's items follow one every 10, the sediment types 90 after the
// first percent, the between-diameter shares 130 after, the characteristic
// diameters 240 after; each result takes its item's display format.
TResultadoGranulometria CalcularGranulometria(const QStringList &percentuais, int dadoPrimeiro);
// The same from the percents as reals, NULO_REAL (or not finite) for a
// missing one (a stored analysis being recomputed).
TResultadoGranulometria CalcularGranulometria(const TVetorFloat &percentuais, int dadoPrimeiro);

// The bedload discharge (t/dia) from the texts of river width (m), sampler
// width (m), weight of material (g) and collection time (min), each checked
// against its data item; in the format of item 230520, empty on any failure.
QString CalcularArraste(const QString &larguraRio, const QString &larguraEquip, const QString &pesoMaterial,
                        const QString &tempoColeta);
