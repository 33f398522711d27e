/*
 * Fills the series of a two-axis chart and rebuilds its rainfall mean. CarregarSeriesDoisEixos
 * walks the active descriptors, gets the points of those still pending from ObterPontosDoisEixos,
 * which picks the calculation by chart code and record kind, and marks them loaded. The mean
 * descriptor is set aside during that walk and filled last through MediaChuvas, because Contribui
 * accepts a rainfall series only once it is loaded. The other functions turn a chart code into
 * record kinds, legend titles and the slot of the mean.
 */
#include "charts/logic/CarregadorDoisEixos.h"

#include "calc/CalcSeries.h"
#include "charts/logic/CarregadorSeries.h"
#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"

#include <cmath>
#include <limits>
#include <vector>

int TipoRegistroEsquerdo(int codigo)
{
    return codigo == GRAFICO_CHUVA_COTA ? tregCotas : tregVazoes;
}

int TipoRegistroDireito(int codigo)
{
    return codigo == GRAFICO_COTA_VAZAO ? tregCotas : tregChuvas;
}

QString TituloLegendaDoisEixos(int codigo, int pagina, const TBSerieInfo &s)
{
    if (codigo != GRAFICO_COTA_VAZAO)
        return TituloLegendaSerie(s);
    return (pagina == 1 ? QStringLiteral("Vazão -") : QStringLiteral("Cota - ")) + TituloLegendaSerie(s);
}

int PosicaoMedia(int escolhidas)
{
    // The inner max turns a negative count into 0, so the result stays within 1 to 50: -1 gives 1,
    // 3 gives 4, and both 49 and 50 give 50.
    return std::min(50, std::max(0, escolhidas) + 1);
}

QString ObterPontosDoisEixos(int codigo, const TBSerieInfo &serie, int tipoSerie, TVetorData &datas,
                             TVetorFloat &valores)
{
    // Cleared first, so a kind or type the chart does not draw leaves empty vectors instead of the
    // caller's old points.
    datas.clear();
    valores.clear();
    if (tipoSerie != TIPO_SERIE_DIARIA && tipoSerie != TIPO_SERIE_MENSAL && tipoSerie != TIPO_SERIE_ANUAL)
        return {};
    if (serie.TipoRegistro == tregChuvas && codigo != GRAFICO_COTA_VAZAO) {
        ObterVetoresChuvas(serie, tipoSerie, datas, valores);
        return {};
    }
    if (serie.TipoRegistro == tregCotas && (codigo == GRAFICO_CHUVA_COTA || codigo == GRAFICO_COTA_VAZAO)) {
        ObterVetoresCotas(serie, tipoSerie, datas, valores);
        return {};
    }
    if (serie.TipoRegistro != tregVazoes || codigo == GRAFICO_CHUVA_COTA)
        return {};
    if (codigo != GRAFICO_CHUVA_VAZAO_ESPECIFICA) {
        ObterVetoresVazoes(serie, tipoSerie, datas, valores);
        return {};
    }
    // One call yields five date and value pairs; the pair of the asked series type is copied out
    // and the others are dropped.
    TVetorData dd, dm, da, dmin, dmax;
    TVetorFloat vd, vm, va, vmin, vmax;
    const QString aviso =
        TBCalcVazoesEspecificasmm::ObterVetores(serie, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax);
    switch (tipoSerie) {
    case TIPO_SERIE_DIARIA: datas = dd, valores = vd; break;
    case TIPO_SERIE_MENSAL: datas = dm, valores = vm; break;
    default: datas = da, valores = va; break;
    }
    return aviso;
}

namespace {

TUSerieGraficoDoisEixos *DoisEixos(TUSerieGrafico *d)
{
    return dynamic_cast<TUSerieGraficoDoisEixos *>(d);
}

bool Contribui(const TUSerieGrafico &d)
{
    // The mean is itself a descriptor of the same list, so it is excluded here to keep it from
    // feeding its own average.
    auto *s = dynamic_cast<const TUSerieGraficoDoisEixos *>(&d);
    return s && !s->SerieMedia && s->Ativa && s->Carregada && s->SerieInfo.TipoRegistro == tregChuvas;
}

}  // namespace

void MediaChuvas(const TUPropGrafico &p, TVetorData &datas, TVetorFloat &valores)
{
    datas.clear();
    valores.clear();
    qint64 menor = std::numeric_limits<qint64>::max(), maior = std::numeric_limits<qint64>::min();
    bool algum = false;
    for (int i = 1; i <= p.NumSeries(); ++i) {
        const TUSerieGrafico &d = *p.Serie(i);
        if (!Contribui(d))
            continue;
        for (qsizetype k = 0; k < d.ValoresX.size() && k < d.ValoresY.size(); ++k) {
            if (EhNulo(d.ValoresY[k]) || !std::isfinite(d.ValoresX[k]))
                continue;
            // The time of day is cut off, so values at 100.25 and 100.75 both count for day 100.
            const qint64 dia = qint64(std::trunc(d.ValoresX[k]));
            menor = std::min(menor, dia);
            maior = std::max(maior, dia);
            algum = true;
        }
    }
    // Without this return the span below would be computed from the two extreme start values and
    // overflow.
    if (!algum)
        return;
    const qint64 n = maior - menor + 1;
    std::vector<double> somas(size_t(n), 0.0);
    std::vector<int> contagens(size_t(n), 0);
    for (int i = 1; i <= p.NumSeries(); ++i) {
        const TUSerieGrafico &d = *p.Serie(i);
        if (!Contribui(d))
            continue;
        for (qsizetype k = 0; k < d.ValoresX.size() && k < d.ValoresY.size(); ++k) {
            if (EhNulo(d.ValoresY[k]) || !std::isfinite(d.ValoresX[k]))
                continue;
            const qint64 j = qint64(std::trunc(d.ValoresX[k])) - menor;
            somas[size_t(j)] += d.ValoresY[k];
            ++contagens[size_t(j)];
        }
    }
    datas.reserve(n);
    valores.reserve(n);
    for (qint64 j = 0; j < n; ++j) {
        datas << double(menor + j);
        // With day 100 = 10 and day 102 = 4 in one series and day 100 = 20 in another, n is 3 and
        // the points are 15, 0 and 4. The divisor is the number of values on that day, not the
        // number of series.
        valores << (contagens[size_t(j)] > 0 ? somas[size_t(j)] / contagens[size_t(j)] : 0.0);
    }
}

QStringList CarregarSeriesDoisEixos(int codigo, TUPropGrafico &p)
{
    QStringList avisos;
    TUSerieGraficoDoisEixos *media = nullptr;
    for (int i = 1; i <= p.NumSeries(); ++i) {
        TUSerieGraficoDoisEixos *d = DoisEixos(p.Serie(i));
        if (!d || !d->Ativa)
            continue;
        if (d->SerieMedia) {
            media = d;
            continue;
        }
        if (d->Carregada)
            continue;
        TVetorData datas;
        TVetorFloat valores;
        const QString aviso = ObterPontosDoisEixos(codigo, d->SerieInfo, d->TipoSerie, datas, valores);
        // Cleared after the points were obtained, so an exception there leaves the old points and
        // the pending state untouched.
        d->LimparValores();
        for (qsizetype k = 0; k < datas.size() && k < valores.size(); ++k)
            d->AdicionarValor(datas[k], valores[k]);
        d->Carregada = true;
        if (!aviso.isEmpty())
            avisos << aviso;
    }
    // The mean always follows the rainfall series drawn now.
    if (media) {
        // Done before the test of MostraMedia, so switching the mean off also removes its old
        // points.
        media->LimparValores();
        auto *dois = dynamic_cast<TUPropGraficoDoisEixos *>(&p);
        if (dois && dois->MostraMedia && codigo != GRAFICO_COTA_VAZAO) {
            TVetorData datas;
            TVetorFloat valores;
            MediaChuvas(p, datas, valores);
            for (qsizetype k = 0; k < datas.size(); ++k)
                media->AdicionarValor(datas[k], valores[k]);
        }
        media->Carregada = true;
    }
    return avisos;
}
