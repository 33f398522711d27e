#pragma once
// The two-reading rainfall editor without widgets: its data items, the day
// totals (reading 1 of the day plus reading 2 of the day before, day 1 from
// the stored previous month), the recalculation and reading the month.

#include "core/ItensDados.h"
#include "editors/logic/DuasLeituras.h"

class TBChuvas2;
class TBRegistro;

struct TItensChuvas2 {
    int data = DADO_CHUVAS2_DATA, hora1 = DADO_CHUVAS2_HORA1, hora2 = DADO_CHUVAS2_HORA2, origem = DADO_CHUVAS2_ORIGEM,
        leitura1 = DADO_CHUVA2_LEITURA1_DIA1, leitura2 = DADO_CHUVA2_LEITURA2_DIA1, maxima = DADO_CHUVAS2_MAXIMA,
        total = DADO_CHUVAS2_TOTAL, diaMaxima = DADO_CHUVAS2_DIA_MAXIMA, numDiasDeChuva = DADO_CHUVAS2_DIAS_DE_CHUVA;
};
const TItensChuvas2 &ItensChuvas2();

// The 31 day totals in "####0.0": day d is reading 1 of d plus reading 2 of
// d - 1 (for day 1, `anterior`, NULO_REAL for none), when both are numbers;
// otherwise empty.
QStringList SomaChuvaDiaria(const QStringList &leitura1, const QStringList &leitura2, double anterior);

// Reading 2 of the last day of the month before the typed one, to one
// decimal as the day-total column has always read it, from
// the stored record of the station and level in the area and with the flags
// of `referencia` (its area once stored, else the permanent one). Nothing is
// looked up for an empty code. Otherwise the code, level and month are
// checked against their items first: the first that fails gives its message
// in `erro` (for the "Dado Inválido" box) and no reading. There is no
// reading (NULO_REAL) either when there is no such record or reading. Shows
// nothing.
struct TLeituraAnterior {
    double leitura = NULO_REAL;
    QString erro;
};
TLeituraAnterior LeituraAnteriorChuvas2(const QString &codigo, int nivel, const QString &mes,
                                        const TBRegistro &referencia);

// The items of the two-reading rainfall month (readings column by column).
const TItensDuasLeituras &ItensMesChuvas2();

// The two-reading summary (no freezing, no question), each figure as its
// field shows it: a present total puts its status on the three figures and
// writes total, rain days and (when present) the maximum; a null total
// writes every figure and status as computed. The code must be a whole
// number (its conversion error raises).
TEstatisticasMes RecalcularChuvas2(const TMesDuasLeituras &mes, const QString &codigo, int nivel,
                                   const TBRegistro &referencia);

// Stores month, hours, origin, readings and the box into the record.
void GravarMesChuvas2(TBChuvas2 &registro, const TMesDuasLeituras &mes);
// The box as the window shows it.
TCaixaEstatisticas CaixaChuvas2(const TEstatisticasMes &estatisticas);
