#pragma once
// The climate editor without widgets: its data items and marks, which
// figures apply to a parameter, the recalculation that writes only the
// applicable figures whose status carries no mark, and reading the month.

#include "core/ItensDados.h"
#include "editors/logic/MedicaoDiaria.h"

class TBClima;

struct TItensClima {
    int data = DADO_CLIMA_DATA, hora = DADO_CLIMA_HORA, parametro = DADO_CLIMA_PARAMETRO, dia1 = DADO_CLIMA_DIA1,
        maxima = DADO_CLIMA_MAXIMA, minima = DADO_CLIMA_MINIMA, media = DADO_CLIMA_MEDIA, total = DADO_CLIMA_TOTAL,
        diaMaxima = DADO_CLIMA_DIA_MAXIMA, diaMinima = DADO_CLIMA_DIA_MINIMA, numDiasDeChuva = DADO_CLIMA_DIAS_DE_CHUVA;
};
const TItensClima &ItensClima();

// " " 0, "*" 2, "?" 3.
const QList<TMarcaStatus> &MarcasClima();
// "Normal" 1, "Estimado" 2, "Duvidoso" 3 and the hidden "Acumulado" 4.
const QList<TOpcaoStatus> &OpcoesStatusClima();
QString LegendaStatusClima();
QString LegendaTextoClima();

struct TFigurasAplicaveis {
    bool maxima = false, minima = false, media = false, total = false, numDiasDeChuva = false;
};
// By the record's own rule; no parameter (null) applies nothing.
TFigurasAplicaveis FigurasAplicaveisClima(int parametro);

struct TCamposClima {
    QString mes;       // LimparMascaraData
    QString hora;      // LimparMascaraHora
    int parametro = 0; // NULO_INT for none
    QStringList valores;
    QList<int> status;
};
// The window's texts as numbers (the parameter in `origem`): month, hour,
// parameter, days and the figures, in that order (Validar: against their
// items, the item's exception on the first failure).
TMesDiario LerMesClima(const TCamposClima &campos, const TCaixaEstatisticas &caixa, TLeituraTextos modo);

// The climate summary of the days for the month's parameter: each
// applicable figure whose status is 0 or 1 gets the computed value as its
// field shows it, a marked one keeps what it holds, an inapplicable one is
// emptied. Statuses never change.
TEstatisticasMes RecalcularClima(const TMesDiario &mes);

// Stores month, hour, parameter, days and the box into the record.
void GravarMesClima(TBClima &registro, const TMesDiario &mes);
// The box of a record, and the box as the window shows it.
TEstatisticasMes EstatisticasClima(const TBClima &registro);
TCaixaEstatisticas CaixaClima(const TEstatisticasMes &estatisticas);
