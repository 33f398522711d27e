/*
 * Carries a month of daily rainfall between the editor's texts, a neutral TMesDiario and the
 * rainfall records. LerMesChuvas parses the texts into the month, RecalcularChuvas works out its
 * statistics on a temporary record, and GravarMesChuvas copies a month into the record to be kept.
 * Estimated statuses steer the recalculation: they can freeze the statistics as they were entered.
 * The status tables and captions used for display are also defined here.
 */
#include "editors/logic/Chuvas.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"

const TItensChuvas &ItensChuvas()
{
    static const TItensChuvas i;
    return i;
}

// STATUS_REAL has no mark in this table; the single space belongs to STATUS_BRANCO.
const QList<TMarcaStatus> &MarcasChuvas()
{
    static const QList<TMarcaStatus> m = {
        {QStringLiteral(" "), STATUS_BRANCO},
        {QStringLiteral("*"), STATUS_ESTIMADO},
        {QStringLiteral("?"), STATUS_DUVIDOSO},
        {QStringLiteral("$"), STATUS_ACUMULADO},
    };
    return m;
}

// The choices include STATUS_REAL but not STATUS_BRANCO, the reverse of MarcasChuvas.
const QList<TOpcaoStatus> &OpcoesStatusChuvas()
{
    static const QList<TOpcaoStatus> o = {
        {QStringLiteral("rbNormal"), QStringLiteral("Normal"), STATUS_REAL},
        {QStringLiteral("rbEstimado"), QStringLiteral("Estimado"), STATUS_ESTIMADO},
        {QStringLiteral("rbDuvidoso"), QStringLiteral("Duvidoso"), STATUS_DUVIDOSO},
        {QStringLiteral("rbAcumulado"), QStringLiteral("Acumulado"), STATUS_ACUMULADO},
    };
    return o;
}

QString LegendaStatusChuvas() { return QStringLiteral("* - estimado; ? - duvidoso; $ - acumulado"); }

QString LegendaTextoChuvas()
{
    return QStringLiteral("0 - Branco; ") + QStringLiteral("1 - Valor Real; ") +
           QStringLiteral("2 - Valor Estimado (*); ") + QStringLiteral("3 - Valor Duvidoso (?); ") +
           QStringLiteral("4 - Chuva Acumulada ($)");
}

QString TextoZeroChuva(int dadoID) { return MetaDados().FormatarDado(dadoID, 0); }

// Works for a record type that has these member names. GravarEstatisticasChuva is its inverse, so
// a statistic added to one must be added to the other.
template <class R>
TEstatisticasMes EstatisticasChuva(const R &x)
{
    TEstatisticasMes e;
    e.maxima = x.Maxima;
    e.diaMaxima = x.DiaMaxima;
    e.total = x.Total;
    e.numDiasDeChuva = x.NumDiasDeChuva;
    e.statusMaxima = x.MaximaStatus;
    e.statusTotal = x.TotalStatus;
    e.statusNumDiasDeChuva = x.NumDiasDeChuvaStatus;
    return e;
}

template <class R>
void GravarEstatisticasChuva(R &r, const TEstatisticasMes &e)
{
    r.Maxima = e.maxima;
    r.MaximaStatus = e.statusMaxima;
    r.DiaMaxima = e.diaMaxima;
    r.Total = e.total;
    r.TotalStatus = e.statusTotal;
    r.NumDiasDeChuva = e.numDiasDeChuva;
    r.NumDiasDeChuvaStatus = e.statusNumDiasDeChuva;
}

// The template bodies live in this source file, so other units can link only to the types
// instantiated here; a further record type needs its own pair of lines.
template TEstatisticasMes EstatisticasChuva<TBChuvas>(const TBChuvas &);
template TEstatisticasMes EstatisticasChuva<TBChuvas2>(const TBChuvas2 &);
template void GravarEstatisticasChuva<TBChuvas>(TBChuvas &, const TEstatisticasMes &);
template void GravarEstatisticasChuva<TBChuvas2>(TBChuvas2 &, const TEstatisticasMes &);

namespace {

// One item map serves both CaixaChuvas for formatting and LerMesChuvas for parsing, which keeps
// each figure under the same item in both directions.
TItensFiguras ItensFigurasChuvas()
{
    const TItensChuvas &it = ItensChuvas();
    TItensFiguras f;
    f.maxima = it.maxima, f.diaMaxima = it.diaMaxima, f.total = it.total, f.numDiasDeChuva = it.numDiasDeChuva;
    return f;
}

}  // namespace

TCaixaEstatisticas CaixaChuvas(const TEstatisticasMes &e)
{
    return TextosEstatisticas(ItensFigurasChuvas(), e, FormatarFigura);
}

TMesDiario LerMesChuvas(const TCamposChuvas &c, const TCaixaEstatisticas &caixa, TLeituraTextos modo)
{
    const TItensChuvas &it = ItensChuvas();
    TMesDiario m;
    m.data = LerData(it.data, c.mes, modo);
    m.origem = LerCombo(it.origem, c.origem, modo);
    LerValores(m.valores, m.status, it.dia1, c.valores, c.status, modo);
    m.estatisticas = LerFiguras(ItensFigurasChuvas(), caixa, modo);
    return m;
}

TRecalculoMes RecalcularChuvas(const TMesDiario &e)
{
    TRecalculoMes r;
    r.estatisticas = e.estatisticas;
    TEstatisticasMes &caixa = r.estatisticas;
    TBChuvas x;
    // The scratch record takes the statuses as entered, before the box's own are changed below, so
    // the calculation starts from the originals.
    x.Data = e.data;
    x.MaximaStatus = caixa.statusMaxima;
    x.TotalStatus = caixa.statusTotal;
    x.NumDiasDeChuvaStatus = caixa.statusNumDiasDeChuva;
    bool congelado = false, acumulado = false;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        // Days count from 1 in the record and from 0 in the month's arrays.
        const int status = e.status[d - 1];
        x.SetChuva(d, e.valores[d - 1]);
        x.SetChuvaStatus(d, status);
        congelado = congelado || status == STATUS_ESTIMADO;
        acumulado = acumulado || status == STATUS_ACUMULADO;
    }
    // An estimated status on a single statistic freezes all of them, just as one estimated day
    // does.
    if (x.MaximaStatus == STATUS_ESTIMADO || x.TotalStatus == STATUS_ESTIMADO ||
        x.NumDiasDeChuvaStatus == STATUS_ESTIMADO)
        congelado = true;
    if (congelado)
        caixa.statusMaxima = caixa.statusTotal = caixa.statusNumDiasDeChuva = STATUS_ESTIMADO;
    // With neither total nor maximum there is nothing to preserve, so the month is calculated even
    // if something is estimated. If day 5 is estimated and the total is 120, the 120 stays; if
    // both figures are null, they are worked out and the statuses set just above are replaced
    // below.
    if (caixa.total == NULO_REAL && caixa.maxima == NULO_REAL)
        congelado = false;
    r.congelado = congelado;
    if (congelado)
        return r;

    // A single accumulated day switches the whole month to the accumulated calculation.
    if (acumulado)
        TBCalcChuvas::AtualizarEstatisticasAcumuladas(x);
    else
        TBCalcChuvas::AtualizarEstatisticas(x);
    const TItensChuvas &it = ItensChuvas();
    // Maximum and total are rounded by their items; the day of the maximum and the number of days
    // are taken as they come.
    caixa.maxima = ArredondarDado(it.maxima, x.Maxima);
    caixa.diaMaxima = x.DiaMaxima;
    caixa.total = ArredondarDado(it.total, x.Total);
    caixa.numDiasDeChuva = x.NumDiasDeChuva;
    // Without a total each statistic keeps its own calculated status; with one, the total's status
    // is given to all three.
    if (x.Total == NULO_REAL) {
        caixa.statusMaxima = x.MaximaStatus;
        caixa.statusTotal = x.TotalStatus;
        caixa.statusNumDiasDeChuva = x.NumDiasDeChuvaStatus;
    } else {
        caixa.statusMaxima = caixa.statusTotal = caixa.statusNumDiasDeChuva = x.TotalStatus;
    }
    return r;
}

// Statistics are copied from the month as they stand, not calculated here, so a caller wanting
// fresh ones must put the result of RecalcularChuvas into the month first. Fields not assigned
// here are left to the caller.
void GravarMesChuvas(TBChuvas &r, const TMesDiario &m)
{
    r.Data = m.data;
    r.TipoMedicaoChuvas = m.origem;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        r.SetChuva(d, m.valores[d - 1]);
        r.SetChuvaStatus(d, m.status[d - 1]);
    }
    GravarEstatisticasChuva(r, m.estatisticas);
}
