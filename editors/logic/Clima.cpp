/*
 * Handles a month of climate data in which the chosen parameter decides the summary figures that
 * exist. Window texts are read into a TMesDiario that carries the parameter in `origem`;
 * recalculation runs the days through a scratch TBClima and then settles the box figure by figure,
 * by applicability first and status second. The resulting box is turned into display texts or
 * stored in a record with the rest of the month.
 */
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
    // The rule lives in the record class, so a throwaway record with nothing but the parameter set
    // is enough to ask it.
    TBClima c;
    c.ParametroClima = parametro;
    TFigurasAplicaveis f;
    c.EstatisticasAplicaveis(f.maxima, f.minima, f.media, f.total, f.numDiasDeChuva);
    return f;
}

namespace {

// Blank and real both count as unmarked, which lets the recalculation overwrite the figure; with
// another status the held value is protected.
bool SemMarca(int status) { return status == STATUS_BRANCO || status == STATUS_REAL; }

TItensFiguras ItensFigurasClima()
{
    const TItensClima &it = ItensClima();
    TItensFiguras f;
    f.maxima = it.maxima, f.diaMaxima = it.diaMaxima, f.media = it.media, f.minima = it.minima;
    f.diaMinima = it.diaMinima, f.total = it.total, f.numDiasDeChuva = it.numDiasDeChuva;
    return f;
}

}  // namespace

// Mirrors the box part of GravarMesClima. A figure added to one must be added to the other, or it
// is lost between loading and storing.
TEstatisticasMes EstatisticasClima(const TBClima &x)
{
    TEstatisticasMes e;
    e.maxima = x.Maxima;
    e.diaMaxima = x.DiaMaxima;
    e.minima = x.Minima;
    e.diaMinima = x.DiaMinima;
    e.media = x.Media;
    e.total = x.Total;
    e.numDiasDeChuva = x.NumDiasDeChuva;
    e.statusMaxima = x.MaximaStatus;
    e.statusMinima = x.MinimaStatus;
    e.statusMedia = x.MediaStatus;
    e.statusTotal = x.TotalStatus;
    e.statusNumDiasDeChuva = x.NumDiasDeChuvaStatus;
    return e;
}

TCaixaEstatisticas CaixaClima(const TEstatisticasMes &e)
{
    return TextosEstatisticas(ItensFigurasClima(), e, FormatarFigura);
}

TMesDiario LerMesClima(const TCamposClima &c, const TCaixaEstatisticas &caixa, TLeituraTextos modo)
{
    const TItensClima &it = ItensClima();
    TMesDiario m;
    m.data = LerData(it.data, c.mes, modo);
    // Hour and parameter are checked just in Validar mode, and the hour is converted after its
    // check so that a bad text raises the item's own error. In another mode m.hora keeps the
    // default of TMesDiario. A null parameter is checked as empty text.
    if (modo == TLeituraTextos::Validar) {
        MetaDados().ChecarDado(it.hora, c.hora);
        MetaDados().ChecarDado(it.parametro, c.parametro == NULO_INT ? QString() : QString::number(c.parametro));
        m.hora = ConverterHora(c.hora);
    }
    m.origem = c.parametro;
    LerValores(m.valores, m.status, it.dia1, c.valores, c.status, modo);
    m.estatisticas = LerFiguras(ItensFigurasClima(), caixa, modo);
    return m;
}

TEstatisticasMes RecalcularClima(const TMesDiario &e)
{
    TBClima x;
    x.Data = e.data;
    x.ParametroClima = e.origem;
    // The days go in by value alone. Their statuses are not copied, so a mark on a day does not
    // reach the calculation.
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        x.SetClima(d, e.valores[d - 1]);
    TBCalcClima::AtualizarEstatisticas(x);
    const TFigurasAplicaveis f = FigurasAplicaveisClima(e.origem);
    const TItensClima &it = ItensClima();
    // Starts from the held box, so that marked figures and the statuses survive.
    TEstatisticasMes r = e.estatisticas;
    // Applicable and unmarked: computed; applicable and marked: kept; otherwise emptied.
    auto real = [](bool aplica, int status, double &valor, int item, double calculado) {
        // Applicability is tested before the status, so a figure the parameter does not use is
        // emptied even when it is marked.
        if (!aplica)
            valor = NULO_REAL;
        else if (SemMarca(status))
            valor = ArredondarDado(item, calculado);
    };
    auto inteiro = [](bool aplica, int status, int &valor, int calculado) {
        if (!aplica)
            valor = NULO_INT;
        else if (SemMarca(status))
            valor = calculado;
    };
    // With a held maximum of 35.2 and a computed one of 33.0, status 2 keeps 35.2 and status 1
    // writes 33.0. The day of the maximum is decided by the same flag and status, so value and day
    // change together.
    real(f.maxima, r.statusMaxima, r.maxima, it.maxima, x.Maxima);
    inteiro(f.maxima, r.statusMaxima, r.diaMaxima, x.DiaMaxima);
    real(f.minima, r.statusMinima, r.minima, it.minima, x.Minima);
    inteiro(f.minima, r.statusMinima, r.diaMinima, x.DiaMinima);
    real(f.media, r.statusMedia, r.media, it.media, x.Media);
    real(f.total, r.statusTotal, r.total, it.total, x.Total);
    inteiro(f.numDiasDeChuva, r.statusNumDiasDeChuva, r.numDiasDeChuva, x.NumDiasDeChuva);
    return r;
}

// The hour is stored as it stands in the month, so a month meant for storing has to be read in
// Validar mode, where LerMesClima fills it.
void GravarMesClima(TBClima &r, const TMesDiario &m)
{
    r.Data = m.data;
    r.Hora = m.hora;
    r.ParametroClima = m.origem;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        r.SetClima(d, m.valores[d - 1]);
        r.SetClimaStatus(d, m.status[d - 1]);
    }
    const TEstatisticasMes &e = m.estatisticas;
    r.Maxima = e.maxima;
    r.MaximaStatus = e.statusMaxima;
    r.DiaMaxima = e.diaMaxima;
    r.Minima = e.minima;
    r.MinimaStatus = e.statusMinima;
    r.DiaMinima = e.diaMinima;
    r.Media = e.media;
    r.MediaStatus = e.statusMedia;
    r.Total = e.total;
    r.TotalStatus = e.statusTotal;
    r.NumDiasDeChuva = e.numDiasDeChuva;
    r.NumDiasDeChuvaStatus = e.statusNumDiasDeChuva;
}
