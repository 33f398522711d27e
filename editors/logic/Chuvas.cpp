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

namespace {
QString Dia(int item, int d) { return MetaDados().FormatarDado(item, d == NULO_INT ? NULO_REAL : d); }
}  // namespace

template <class R>
TCaixaEstatisticas FigurasChuva(const R &x, const TItensFigurasChuva &it)
{
    TCaixaEstatisticas c;
    c.maxima = MetaDados().FormatarDado(it.maxima, x.Maxima);
    c.diaMaxima = Dia(it.diaMaxima, x.DiaMaxima);
    c.total = MetaDados().FormatarDado(it.total, x.Total);
    c.numDiasDeChuva = Dia(it.numDiasDeChuva, x.NumDiasDeChuva);
    c.statusMaxima = x.MaximaStatus;
    c.statusTotal = x.TotalStatus;
    c.statusNumDiasDeChuva = x.NumDiasDeChuvaStatus;
    return c;
}

template <class R>
void GravarFigurasChuva(R &r, const TCaixaEstatisticas &c)
{
    r.Maxima = ConverterReal(c.maxima);
    r.MaximaStatus = c.statusMaxima;
    r.DiaMaxima = ConverterInteiro(c.diaMaxima);
    r.Total = ConverterReal(c.total);
    r.TotalStatus = c.statusTotal;
    r.NumDiasDeChuva = ConverterInteiro(c.numDiasDeChuva);
    r.NumDiasDeChuvaStatus = c.statusNumDiasDeChuva;
}

template TCaixaEstatisticas FigurasChuva<TBChuvas>(const TBChuvas &, const TItensFigurasChuva &);
template TCaixaEstatisticas FigurasChuva<TBChuvas2>(const TBChuvas2 &, const TItensFigurasChuva &);
template void GravarFigurasChuva<TBChuvas>(TBChuvas &, const TCaixaEstatisticas &);
template void GravarFigurasChuva<TBChuvas2>(TBChuvas2 &, const TCaixaEstatisticas &);

TCaixaEstatisticas CaixaChuvas(const TBChuvas &x)
{
    const TItensChuvas &it = ItensChuvas();
    return FigurasChuva(x, {it.maxima, it.diaMaxima, it.total, it.numDiasDeChuva});
}

TResultadoRecalculo RecalcularChuvas(const TEntradaRecalculo &e)
{
    TResultadoRecalculo r;
    r.caixa = e.caixa;
    TBChuvas x;
    x.Data = TentarConverterData(LimparMascaraData(e.mes).trimmed());
    x.MaximaStatus = e.caixa.statusMaxima;
    x.TotalStatus = e.caixa.statusTotal;
    x.NumDiasDeChuvaStatus = e.caixa.statusNumDiasDeChuva;
    bool congelado = false, acumulado = false;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const int status = e.status.value(d - 1, STATUS_BRANCO);
        x.SetChuva(d, TentarConverterReal(e.valores.value(d - 1).trimmed()));
        x.SetChuvaStatus(d, status);
        congelado = congelado || status == STATUS_ESTIMADO;
        acumulado = acumulado || status == STATUS_ACUMULADO;
    }
    if (x.MaximaStatus == STATUS_ESTIMADO || x.TotalStatus == STATUS_ESTIMADO ||
        x.NumDiasDeChuvaStatus == STATUS_ESTIMADO)
        congelado = true;
    if (congelado)
        r.caixa.statusMaxima = r.caixa.statusTotal = r.caixa.statusNumDiasDeChuva = STATUS_ESTIMADO;
    if (e.caixa.total.trimmed().isEmpty() && e.caixa.maxima.trimmed().isEmpty())
        congelado = false;
    r.congelado = congelado;
    if (congelado)
        return r;

    if (acumulado)
        TBCalcChuvas::AtualizarEstatisticasAcumuladas(x);
    else
        TBCalcChuvas::AtualizarEstatisticas(x);
    const TCaixaEstatisticas calculada = CaixaChuvas(x);
    r.caixa.maxima = calculada.maxima;
    r.caixa.diaMaxima = calculada.diaMaxima;
    r.caixa.total = calculada.total;
    r.caixa.numDiasDeChuva = calculada.numDiasDeChuva;
    if (x.Total == NULO_REAL) {
        r.caixa.statusMaxima = calculada.statusMaxima;
        r.caixa.statusTotal = calculada.statusTotal;
        r.caixa.statusNumDiasDeChuva = calculada.statusNumDiasDeChuva;
    } else {
        r.caixa.statusMaxima = r.caixa.statusTotal = r.caixa.statusNumDiasDeChuva = x.TotalStatus;
    }
    return r;
}

void ValidarCamposChuvas(const TCamposChuvas &c, const TCaixaEstatisticas &caixa)
{
    const TItensChuvas &it = ItensChuvas();
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(it.data, c.mes);
    md.ChecarDado(it.origem, c.origem == NULO_INT ? QString() : QString::number(c.origem));
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        md.ChecarDado(it.dia1 + 10 * (d - 1), c.valores.value(d - 1));
    md.ChecarDado(it.maxima, caixa.maxima);
    md.ChecarDado(it.diaMaxima, caixa.diaMaxima);
    md.ChecarDado(it.total, caixa.total);
    md.ChecarDado(it.numDiasDeChuva, caixa.numDiasDeChuva);
}

void GravarCamposChuvas(TBChuvas &r, const TCamposChuvas &c)
{
    r.Data = ConverterData(c.mes);
    r.TipoMedicaoChuvas = c.origem;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        r.SetChuva(d, ConverterReal(c.valores.value(d - 1)));
        r.SetChuvaStatus(d, c.status.value(d - 1, STATUS_BRANCO));
    }
}

void GravarFigurasChuvas(TBChuvas &r, const TCaixaEstatisticas &c) { GravarFigurasChuva(r, c); }
