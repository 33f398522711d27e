#pragma once
// The rules of the batch tool dialogs that need no window: the period check,
// when "&Calcular" is enabled, and where the grown dialog goes on the screen.

#include <QString>

// How a tool takes the same month as start and end, and what it says when the
// end comes before the start.
enum class TRegraPeriodo {
    MesmoMesMenorOuIgual,  // same month accepted; "... menor ou igual a \"Fim\"."
    MesmoMesMenor,         // same month accepted; "... menor que \"Fim\"."
    FimDepoisDoInicio,     // same month refused;  "... menor que \"Fim\"."
};

class TFerramentaLote {
public:
    TFerramentaLote() = delete;

    // Checks the two texts of the period fields (masks cleaned first) and gives
    // the first day of each month. Raises EUDadoInvalido with the first message
    // that applies: start not a date, end not a date, start empty, end empty,
    // end before the start (or the same month, by the rule).
    static void ValidarPeriodo(const QString &inicio, const QString &fim, TRegraPeriodo regra, double &dataInicio,
                               double &dataFim);
    // Every grid of the tool holds a series and both fields hold more than the mask.
    static bool CalcularHabilitado(bool gradesPreenchidas, const QString &inicio, const QString &fim);
    // The top of a dialog of the height grown to show its status group, kept
    // inside the available area of the screen (from areaTopo to areaBase).
    static int TopoNaTela(int topo, int altura, int areaTopo, int areaBase);
};
