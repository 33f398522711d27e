#pragma once
// The rules of the batch tool dialogs that need no window: the period check,
// when "&Calcular" is enabled, and where the grown dialog goes on the screen.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class TBSerieInfo;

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

    // The coefficients of the summed series, one text per row (in the system's
    // number format) with the row's series description. Raises EUDadoInvalido
    // for the first row whose text is empty after trimming ("O coeficiente da
    // série \"<description>\" não pode estar vazio.") or not a number ("... deve
    // ser um valor numérico válido.").
    static QVector<double> LerCoeficientes(const QStringList &textos, const QStringList &descricoes);

    // The correction of the gauge scale tool (cm) in the user's decimal
    // notation; EUDadoInvalido "O dado \"Correção\" deve ser um valor numérico
    // válido." otherwise.
    static double LerCorrecao(const QString &texto);

    // A filter edit of the check and conversion tools (item 90010 basin, 90020
    // sub-basin, 90180 station code): NULO_INT when empty after trimming, else
    // the whole number; the item's message (EBDadoInvalido) when the text is
    // not a valid value of the item.
    static int LerFiltro(int dadoID, const QString &texto);
    // The station code filter completed to 8 characters with "0" on the right
    // when it holds 1 to 7; other texts unchanged.
    static QString CompletarEstacao(const QString &texto);

    // The caption of a chosen station: code ("00000000") + " (" + name + ")";
    // empty for a null code.
    static QString TextoEstacao(int codigo, const QString &nome);

    // Widens the period texts ("mm/yyyy") to take the series: the start becomes
    // the earliest start of the series when `substituir` is set (no other
    // choice made yet), the start text is empty, or the series start earlier;
    // the end likewise with the latest end. A null series date never replaces
    // a filled text.
    static void AlargarPeriodo(const QList<TBSerieInfo> &series, bool substituir, QString &inicio, QString &fim);
};
