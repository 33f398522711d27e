/*
 * Fills the chart descriptors with points. One shared loop skips descriptors that are inactive or
 * already loaded and calls the reader it was handed for stage, discharge or rainfall. Each reader
 * picks the calculation class by record kind and then the pair of vectors by series type. The
 * Carregada flag links one pass to the next: while it stays set, a descriptor is not read again.
 * The functions at the end choose the loader and the caption name from the chart code, and hand
 * the two specific-discharge codes to a separate loader.
 */
#include "charts/logic/CarregadorSeries.h"

#include "charts/logic/CarregadorVazoesPorArea.h"
#include "charts/logic/MontagemGrafico.h"

#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "core/RegistrosMedicao.h"

#include <cmath>

namespace {

// Null when the descriptor is of a type that carries no series identity. The pointer leads into
// the descriptor itself, so it must not outlive it.
const TBSerieInfo *InfoDe(const TUSerieGrafico &d)
{
    auto *i = dynamic_cast<const TUSerieGraficoInfo *>(&d);
    return i ? &i->SerieInfo : nullptr;
}

using TObter = void (*)(const TBSerieInfo &, int, TVetorData &, TVetorFloat &);

// The reader `obter` must fill the two vectors in step, since they are joined by index. A
// descriptor without an identity is still emptied and marked loaded.
void Carregar(TUPropGrafico &p, TObter obter, bool pontosMedidos)
{
    // Descriptors are numbered from 1, so the last one is NumSeries() itself.
    for (int i = 1; i <= p.NumSeries(); ++i) {
        TUSerieGrafico &d = *p.Serie(i);
        if (!d.Ativa || d.Carregada)
            continue;
        const TBSerieInfo *info = InfoDe(d);
        TVetorData datas;
        TVetorFloat valores;
        if (info)
            obter(*info, TipoSerieDescritor(d), datas, valores);
        d.LimparValores();
        // Stops at the shorter vector: 5 dates with 4 values give 4 points.
        for (qsizetype k = 0; k < datas.size() && k < valores.size(); ++k)
            d.AdicionarValor(datas[k], valores[k]);
        // Old labels go even when MostraPontos is off, so switching it off and reloading removes
        // them. Stage and rainfall passes leave labels untouched.
        if (pontosMedidos) {
            d.LimparRotulos();
            auto *v = dynamic_cast<TUSerieGraficoVazoes *>(&d);
            if (v && v->MostraPontos && info) {
                TVetorData pd;
                TVetorFloat pv;
                ObterPontosMedidos(*info, pd, pv);
                // Bounded by the dates alone, because ObterPontosMedidos appends a date and a
                // discharge together.
                for (qsizetype k = 0; k < pd.size(); ++k)
                    d.AdicionarRotulo(QString(), pd[k], pv[k]);
            }
        }
        // Set even if nothing was read, so an empty series does not cost another read on the next
        // pass.
        d.Carregada = true;
    }
}

}  // namespace

void ObterVetoresCotas(const TBSerieInfo &serie, int tipoSerie, TVetorData &datas, TVetorFloat &valores)
{
    datas.clear();
    valores.clear();
    if (serie.TipoRegistro == tregCotas) {
        TVetorData dd, dm, da;
        TVetorFloat vd, vm, va;
        // One call computes the daily, monthly and annual vectors; the switch keeps one pair and
        // the rest is dropped.
        TBCalcCotas::ObterVetores(serie, dd, dm, da, vd, vm, va, 0);
        switch (tipoSerie) {
        case TIPO_SERIE_DIARIA: datas = dd, valores = vd; break;
        case TIPO_SERIE_MENSAL: datas = dm, valores = vm; break;
        case TIPO_SERIE_ANUAL: datas = da, valores = va; break;
        default: break;
        }
    } else if (serie.TipoRegistro == tregCotas24) {
        // Hourly stage has a single resolution here, so tipoSerie plays no part.
        TBCalcCotas24::ObterSerieHoraria(serie, datas, valores);
    }
}

void ObterVetoresVazoes(const TBSerieInfo &serie, int tipoSerie, TVetorData &datas, TVetorFloat &valores)
{
    datas.clear();
    valores.clear();
    if (serie.TipoRegistro != tregVazoes)
        return;
    TVetorData dd, dm, da, dmin, dmax;
    TVetorFloat vd, vm, va, vmin, vmax;
    TBCalcVazoes::ObterVetores(serie, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax);
    // Of the three readers here, this is the one with monthly minimum and maximum types. A type
    // without a case leaves both vectors empty, as cleared at the top.
    switch (tipoSerie) {
    case TIPO_SERIE_DIARIA: datas = dd, valores = vd; break;
    case TIPO_SERIE_MENSAL: datas = dm, valores = vm; break;
    case TIPO_SERIE_ANUAL: datas = da, valores = va; break;
    case TIPO_SERIE_MINIMAS: datas = dmin, valores = vmin; break;
    case TIPO_SERIE_MAXIMAS: datas = dmax, valores = vmax; break;
    default: break;
    }
}

void ObterVetoresChuvas(const TBSerieInfo &serie, int tipoSerie, TVetorData &datas, TVetorFloat &valores)
{
    datas.clear();
    valores.clear();
    if (serie.TipoRegistro == tregChuvas24) {
        TBCalcChuvas24::ObterSerieHoraria(serie, datas, valores);
        return;
    }
    if (serie.TipoRegistro != tregChuvas && serie.TipoRegistro != tregChuvas2)
        return;
    TVetorData dd, dm, da;
    TVetorFloat vd, vm, va;
    // Both kinds fill the same six vectors, so only the class differs and the choice by type below
    // is shared.
    if (serie.TipoRegistro == tregChuvas)
        TBCalcChuvas::ObterVetores(serie, dd, dm, da, vd, vm, va);
    else
        TBCalcChuvas2::ObterVetores(serie, dd, dm, da, vd, vm, va);
    switch (tipoSerie) {
    case TIPO_SERIE_DIARIA: datas = dd, valores = vd; break;
    case TIPO_SERIE_MENSAL: datas = dm, valores = vm; break;
    case TIPO_SERIE_ANUAL: datas = da, valores = va; break;
    default: break;
    }
}

void ObterPontosMedidos(const TBSerieInfo &serie, TVetorData &datas, TVetorFloat &vazoes)
{
    datas.clear();
    vazoes.clear();
    const TListaRegistros registros = LerResumosDescargaSerie(serie, AREA_PERMANENTE);
    for (const auto &r : registros) {
        // The pointer is borrowed from `registros`, which must stay alive through the loop.
        auto *s = dynamic_cast<const TBResumoDescarga *>(r.get());
        if (!s || EhNulo(s->Data) || EhNulo(s->Vazao))
            continue;
        // The fraction of the date is its time of day: 38412.75 becomes 38412.
        datas << std::trunc(s->Data);
        vazoes << s->Vazao;
    }
}

void CarregarSeriesCotas(TUPropGrafico &p)
{
    Carregar(p, ObterVetoresCotas, false);
}

void CarregarSeriesVazoes(TUPropGrafico &p)
{
    Carregar(p, ObterVetoresVazoes, true);
}

void CarregarSeriesChuvas(TUPropGrafico &p)
{
    Carregar(p, ObterVetoresChuvas, false);
}

QStringList CarregarSeriesSerieTempo(int codigo, TUPropGrafico &propriedades)
{
    switch (codigo) {
    case GRAFICO_COTAS: CarregarSeriesCotas(propriedades); return {};
    case GRAFICO_VAZOES: CarregarSeriesVazoes(propriedades); return {};
    case GRAFICO_VAZOES_ESPECIFICAS:
    case GRAFICO_VAZOES_ESPECIFICAS_MM:
        return CarregarSeriesVazoesPorArea(propriedades, codigo == GRAFICO_VAZOES_ESPECIFICAS_MM);
    default: CarregarSeriesChuvas(propriedades); return {};
    }
}

QString NomeGraficoSerieTempo(int codigo)
{
    // The default has to agree with CarregarSeriesSerieTempo, which loads an unknown code as
    // rainfall.
    switch (codigo) {
    case GRAFICO_COTAS: return QStringLiteral("Cotas");
    case GRAFICO_VAZOES: return QStringLiteral("Vazões");
    case GRAFICO_VAZOES_ESPECIFICAS: return QStringLiteral("Vazões Específicas");
    case GRAFICO_VAZOES_ESPECIFICAS_MM: return QStringLiteral("Vazões em Lâmina");
    default: return QStringLiteral("Chuvas");
    }
}
