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

// The climate summary of the typed days for the parameter: each applicable
// figure whose status (LerStatus of the box) is 0 or 1 gets the computed
// value, a marked one keeps what it holds, an inapplicable one is emptied.
// Statuses never change.
TCaixaEstatisticas RecalcularClima(const TEntradaRecalculo &entrada, int parametro);

struct TCamposClima {
    QString mes;       // LimparMascaraData
    QString hora;      // LimparMascaraHora
    int parametro = 0; // NULO_INT for none
    QStringList valores;
    QList<int> status;
};
void ValidarCamposClima(const TCamposClima &campos, const TCaixaEstatisticas &caixa);
void GravarCamposClima(TBClima &registro, const TCamposClima &campos);
void GravarFigurasClima(TBClima &registro, const TCaixaEstatisticas &caixa);
TCaixaEstatisticas CaixaClima(const TBClima &registro);
