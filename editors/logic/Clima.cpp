#include "editors/logic/Clima.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"
#include "editors/logic/Chuvas.h"

const TItensClima &ItensClima()
{
    static const TItensClima i;
    return i;
}

const QList<TMarcaStatus> &MarcasClima()
{
    static const QList<TMarcaStatus> m = {
        {QStringLiteral(" "), STATUS_BRANCO},
        {QStringLiteral("*"), STATUS_ESTIMADO},
        {QStringLiteral("?"), STATUS_DUVIDOSO},
    };
    return m;
}

// The bulk change of the climate editor offers the rainfall editor's four statuses.
const QList<TOpcaoStatus> &OpcoesStatusClima() { return OpcoesStatusChuvas(); }

QString LegendaStatusClima() { return QStringLiteral("* - estimado; ? - duvidoso"); }

QString LegendaTextoClima()
{
    return QStringLiteral("0 - Branco; ") + QStringLiteral("1 - Valor Real; ") +
           QStringLiteral("2 - Valor Estimado (*); ") + QStringLiteral("3 - Valor Duvidoso (?)");
}

TFigurasAplicaveis FigurasAplicaveisClima(int parametro)
{
    TBClima c;
    c.ParametroClima = parametro;
    TFigurasAplicaveis f;
    c.EstatisticasAplicaveis(f.maxima, f.minima, f.media, f.total, f.numDiasDeChuva);
    return f;
}

namespace {
QString Dia(int item, int d) { return MetaDados().FormatarDado(item, d == NULO_INT ? NULO_REAL : d); }
bool SemMarca(int status) { return status == STATUS_BRANCO || status == STATUS_REAL; }
}  // namespace

TCaixaEstatisticas CaixaClima(const TBClima &x)
{
    const TItensClima &it = ItensClima();
    const TBMetaDados &md = MetaDados();
    TCaixaEstatisticas c;
    c.maxima = md.FormatarDado(it.maxima, x.Maxima);
    c.diaMaxima = Dia(it.diaMaxima, x.DiaMaxima);
    c.minima = md.FormatarDado(it.minima, x.Minima);
    c.diaMinima = Dia(it.diaMinima, x.DiaMinima);
    c.media = md.FormatarDado(it.media, x.Media);
    c.total = md.FormatarDado(it.total, x.Total);
    c.numDiasDeChuva = Dia(it.numDiasDeChuva, x.NumDiasDeChuva);
    c.statusMaxima = x.MaximaStatus;
    c.statusMinima = x.MinimaStatus;
    c.statusMedia = x.MediaStatus;
    c.statusTotal = x.TotalStatus;
    c.statusNumDiasDeChuva = x.NumDiasDeChuvaStatus;
    return c;
}

TCaixaEstatisticas RecalcularClima(const TEntradaRecalculo &e, int parametro)
{
    TBClima x;
    x.Data = TentarConverterData(LimparMascaraData(e.mes).trimmed());
    x.ParametroClima = parametro;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        x.SetClima(d, TentarConverterReal(e.valores.value(d - 1).trimmed()));
    TBCalcClima::AtualizarEstatisticas(x);
    const TFigurasAplicaveis f = FigurasAplicaveisClima(parametro);
    const TCaixaEstatisticas calc = CaixaClima(x);
    TCaixaEstatisticas r = e.caixa;
    // Applicable and unmarked: computed; applicable and marked: kept; otherwise emptied.
    auto figura = [](bool aplica, int status, QString &valor, const QString &calculado) {
        if (!aplica)
            valor.clear();
        else if (SemMarca(status))
            valor = calculado;
    };
    figura(f.maxima, e.caixa.statusMaxima, r.maxima, calc.maxima);
    figura(f.maxima, e.caixa.statusMaxima, r.diaMaxima, calc.diaMaxima);
    figura(f.minima, e.caixa.statusMinima, r.minima, calc.minima);
    figura(f.minima, e.caixa.statusMinima, r.diaMinima, calc.diaMinima);
    figura(f.media, e.caixa.statusMedia, r.media, calc.media);
    figura(f.total, e.caixa.statusTotal, r.total, calc.total);
    figura(f.numDiasDeChuva, e.caixa.statusNumDiasDeChuva, r.numDiasDeChuva, calc.numDiasDeChuva);
    return r;
}

void ValidarCamposClima(const TCamposClima &c, const TCaixaEstatisticas &caixa)
{
    const TItensClima &it = ItensClima();
    const TBMetaDados &md = MetaDados();
    md.ChecarDado(it.data, c.mes);
    md.ChecarDado(it.hora, c.hora);
    md.ChecarDado(it.parametro, c.parametro == NULO_INT ? QString() : QString::number(c.parametro));
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        md.ChecarDado(it.dia1 + 10 * (d - 1), c.valores.value(d - 1));
    md.ChecarDado(it.maxima, caixa.maxima);
    md.ChecarDado(it.diaMaxima, caixa.diaMaxima);
    md.ChecarDado(it.media, caixa.media);
    md.ChecarDado(it.minima, caixa.minima);
    md.ChecarDado(it.diaMinima, caixa.diaMinima);
    md.ChecarDado(it.total, caixa.total);
    md.ChecarDado(it.numDiasDeChuva, caixa.numDiasDeChuva);
}

void GravarCamposClima(TBClima &r, const TCamposClima &c)
{
    r.Data = ConverterData(c.mes);
    r.Hora = ConverterHora(c.hora);
    r.ParametroClima = c.parametro;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        r.SetClima(d, ConverterReal(c.valores.value(d - 1)));
        r.SetClimaStatus(d, c.status.value(d - 1, STATUS_BRANCO));
    }
}

void GravarFigurasClima(TBClima &r, const TCaixaEstatisticas &c)
{
    r.Maxima = ConverterReal(c.maxima);
    r.MaximaStatus = c.statusMaxima;
    r.DiaMaxima = ConverterInteiro(c.diaMaxima);
    r.Minima = ConverterReal(c.minima);
    r.MinimaStatus = c.statusMinima;
    r.DiaMinima = ConverterInteiro(c.diaMinima);
    r.Media = ConverterReal(c.media);
    r.MediaStatus = c.statusMedia;
    r.Total = ConverterReal(c.total);
    r.TotalStatus = c.statusTotal;
    r.NumDiasDeChuva = ConverterInteiro(c.numDiasDeChuva);
    r.NumDiasDeChuvaStatus = c.statusNumDiasDeChuva;
}
