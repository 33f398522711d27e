#pragma once
// The daily rainfall editor without widgets: its data items and status
// marks, the recalculation of Máxima/Dia, Total and Dias de chuva (with the
// accumulated "$" days), the zero fill, and reading the month into the record.

#include "core/ItensDados.h"
#include "editors/logic/MedicaoDiaria.h"

class TBChuvas;

struct TItensChuvas {
    int data = DADO_CHUVAS_DATA, origem = DADO_CHUVAS_ORIGEM, dia1 = DADO_CHUVA_DIA1, maxima = DADO_CHUVAS_MAXIMA,
        total = DADO_CHUVAS_TOTAL, diaMaxima = DADO_CHUVAS_DIA_MAXIMA, numDiasDeChuva = DADO_CHUVAS_DIAS_DE_CHUVA;
};
const TItensChuvas &ItensChuvas();

// " " 0, "*" 2, "?" 3, "$" 4 (rainfall of daily and two-reading editors).
const QList<TMarcaStatus> &MarcasChuvas();
// "Normal" 1, "Estimado" 2, "Duvidoso" 3, "Acumulado" 4.
const QList<TOpcaoStatus> &OpcoesStatusChuvas();
// "* - estimado; ? - duvidoso; $ - acumulado".
QString LegendaStatusChuvas();
// The legend of the text copies, ending "4 - Chuva Acumulada ($)".
QString LegendaTextoChuvas();

// What "Preencher Chuvas com Zero" writes into a day: zero in the item's
// display format, with the system's decimal separator.
QString TextoZeroChuva(int dadoID);

struct TCamposChuvas {
    QString mes;          // LimparMascaraData of the month field
    int origem = 0;       // NULO_INT for none
    QStringList valores;  // 31
    QList<int> status;    // 31
};
// The window's texts as numbers: month, origin, days and the four figures,
// in that order (Validar: against their items, the item's exception on the
// first failure).
TMesDiario LerMesChuvas(const TCamposChuvas &campos, const TCaixaEstatisticas &caixa, TLeituraTextos modo);

// A day of status 2 (or a figure of status 2) freezes the box unless its
// Total and Máxima are both empty; otherwise the month's summary (the
// accumulated one when a day has "$") is written, each figure as its field
// shows it: a null total clears the box, a present one puts its status on
// the three figures.
TRecalculoMes RecalcularChuvas(const TMesDiario &mes);

// Stores month, origin, days and the box into the record.
void GravarMesChuvas(TBChuvas &registro, const TMesDiario &mes);
// The box as the window shows it.
TCaixaEstatisticas CaixaChuvas(const TEstatisticasMes &estatisticas);

// The rainfall figures (Máxima/Dia, Total, Dias de chuva) of a daily or
// two-reading rainfall record (TBChuvas, TBChuvas2), and the figures stored
// into such a record.
template <class TRegistroChuva>
TEstatisticasMes EstatisticasChuva(const TRegistroChuva &registro);
template <class TRegistroChuva>
void GravarEstatisticasChuva(TRegistroChuva &registro, const TEstatisticasMes &estatisticas);
