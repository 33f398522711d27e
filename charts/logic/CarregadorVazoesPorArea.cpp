/*
 * Loads discharge charts expressed per unit of drainage area. The series arrive already converted
 * from the calculation classes, while the measured points are converted here, each with the area
 * of its own summary. The loader joins both in one pass over the active, unloaded discharge
 * descriptors and gathers the warnings without stopping at them.
 */
#include "charts/logic/CarregadorVazoesPorArea.h"

#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "core/RegistrosMedicao.h"

#include <cmath>

// With 10 m³/s over 500 km², the plain form gives 10 × 1000 / 500 = 20 and the depth 20 × 0.0864 =
// 1.728.
double ConverterVazaoPorArea(double vazao, double area, bool lamina)
{
    // Written as !(area > 0) so that a NaN area is refused too, since every comparison with NaN is
    // false.
    if (EhNulo(vazao) || EhNulo(area) || !(area > 0) || !std::isfinite(vazao))
        return NULO_REAL;
    const double v = lamina ? vazao * 1000 * 0.0864 / area : vazao * 1000 / area;
    // A huge discharge over a tiny area can overflow to infinity, which becomes the null.
    return std::isfinite(v) ? v : NULO_REAL;
}

QString ObterVetoresVazoesPorArea(const TBSerieInfo &serie, int tipoSerie, bool lamina, TVetorData &datas,
                                      TVetorFloat &valores)
{
    datas.clear();
    valores.clear();
    if (serie.TipoRegistro != tregVazoes)
        return {};
    TVetorData dd, dm, da, dmin, dmax;
    TVetorFloat vd, vm, va, vmin, vmax;
    QString aviso;
    // Only the depth class reports a warning; in the other form `aviso` stays empty.
    if (lamina)
        aviso = TBCalcVazoesEspecificasmm::ObterVetores(serie, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax);
    else
        TBCalcVazoesEspecificas::ObterVetores(serie, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax);
    switch (tipoSerie) {
    case TIPO_SERIE_DIARIA: datas = dd, valores = vd; break;
    case TIPO_SERIE_MENSAL: datas = dm, valores = vm; break;
    case TIPO_SERIE_MINIMAS: datas = dmin, valores = vmin; break;
    case TIPO_SERIE_MAXIMAS: datas = dmax, valores = vmax; break;
    default: break;
    }
    return aviso;
}

void ObterPontosMedidosPorArea(const TBSerieInfo &serie, bool lamina, TVetorData &datas, TVetorFloat &valores)
{
    datas.clear();
    valores.clear();
    const TListaRegistros lista = LerResumosDescargaSerie(serie, AREA_PERMANENTE);
    for (const auto &r : lista) {
        auto *s = dynamic_cast<const TBResumoDescarga *>(r.get());
        if (!s || EhNulo(s->Data))
            continue;
        // A missing discharge and an unusable area both come back as the null, so one test drops
        // either.
        const double v = ConverterVazaoPorArea(s->Vazao, s->AreaDrenagem, lamina);
        if (EhNulo(v))
            continue;
        datas << std::trunc(s->Data);
        valores << v;
    }
}

QStringList CarregarSeriesVazoesPorArea(TUPropGrafico &p, bool lamina)
{
    QStringList avisos;
    for (int i = 1; i <= p.NumSeries(); ++i) {
        // A descriptor of another type is passed over entirely and not marked loaded, unlike in
        // the general loader.
        auto *d = dynamic_cast<TUSerieGraficoVazoes *>(p.Serie(i));
        if (!d || !d->Ativa || d->Carregada)
            continue;
        TVetorData datas;
        TVetorFloat valores;
        const QString aviso = ObterVetoresVazoesPorArea(d->SerieInfo, d->TipoSerie, lamina, datas, valores);
        TVetorData pd;
        TVetorFloat pv;
        if (d->MostraPontos)
            ObterPontosMedidosPorArea(d->SerieInfo, lamina, pd, pv);
        d->LimparValores();
        for (qsizetype k = 0; k < datas.size() && k < valores.size(); ++k)
            d->AdicionarValor(datas[k], valores[k]);
        d->LimparRotulos();
        // `pd` is empty when MostraPontos is off, so the labels are then just cleared.
        for (qsizetype k = 0; k < pd.size(); ++k)
            d->AdicionarRotulo(QString(), pd[k], pv[k]);
        d->Carregada = true;
        // Added after the points are stored: a series with a warning still keeps what was read.
        if (!aviso.isEmpty())
            avisos << aviso;
    }
    return avisos;
}
