/*
 * Builds duration curves in two steps: CalcularCurvas sorts the series and gives each value its
 * exceedance probability, and CalcularResumo reads those matrices at evenly spaced probabilities.
 * Values ascend while probabilities descend, and the interpolation between neighbouring points
 * depends on that order. Nothing is kept between calls, so the caller carries the matrices from
 * one step to the other.
 */
#include "calc/BCalcPerm.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Clearing first matters: resize alone would keep rows filled by an earlier call.
void Dimensionar(TMatrizFloat &m)
{
    m.clear();
    m.resize(TBCalcPerm::NUM_CURVAS);
}

// Value of a curve at exceedance p (q strictly decreasing).
double ValorNaProbabilidade(const TVetorFloat &v, const TVetorFloat &q, double p)
{
    const qsizetype k = v.size() - 1;
    if (p >= q[0])
        return v[0];
    if (q[k] > p)
        return v[k];
    // The j in 1..k with q[j] <= p < q[j-1]: the first index whose probability is <= p.
    const auto it = std::lower_bound(q.begin(), q.end(), p, [](double a, double b) { return a > b; });
    // The two returns above guarantee 1 <= j <= k. With values 10, 20, 30 at 0.75, 0.5, 0.25, p =
    // 0.6 gives j = 1 and 10 + 0.15 * 10 / 0.25 = 16.
    const qsizetype j = it - q.begin();
    return v[j - 1] - (q[j - 1] - p) * (v[j - 1] - v[j]) / (q[j - 1] - q[j]);
}

}  // namespace

void TBCalcPerm::CalcularCurvas(TVetorData &datas, TVetorFloat &valores, TMatrizFloat &curvaValores,
                                TMatrizFloat &curvaProbabilidades)
{
    if (datas.size() != valores.size())
        throw EBDadoInvalido(QStringLiteral("Os vetores de datas e de valores têm tamanhos diferentes."));
    Dimensionar(curvaValores);
    Dimensionar(curvaProbabilidades);

    const qsizetype n = valores.size();
    // Sorting indices instead of values lets one order rearrange both vectors.
    std::vector<qsizetype> ordem(n);
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](qsizetype a, qsizetype b) { return valores[a] < valores[b]; });
    TVetorData datasOrdenadas(n);
    TVetorFloat valoresOrdenados(n);
    for (qsizetype i = 0; i < n; ++i) {
        datasOrdenadas[i] = datas[ordem[i]];
        valoresOrdenados[i] = valores[ordem[i]];
    }
    datas = std::move(datasOrdenadas);
    valores = std::move(valoresOrdenados);

    curvaValores[0] = valores;
    // Runs over the sorted series, so each month's row comes out ascending without a sort of its
    // own.
    for (qsizetype i = 0; i < n; ++i) {
        if (EhNulo(datas[i]))
            continue;  // a value without a date enters only the whole-series curve
        int dia, mes, ano;
        DecodificarData(datas[i], dia, mes, ano);
        if (mes >= 1 && mes <= 12)
            curvaValores[mes].append(valores[i]);
    }
    for (int r = 0; r < NUM_CURVAS; ++r) {
        const qsizetype m = curvaValores[r].size();
        TVetorFloat &q = curvaProbabilidades[r];
        q.resize(m);
        // Dividing by m + 1 keeps probabilities strictly between 0 and 1: three values get 0.75,
        // 0.5 and 0.25.
        for (qsizetype j = 0; j < m; ++j)
            q[j] = 1.0 - double(j + 1) / double(m + 1);
    }
}

void TBCalcPerm::CalcularResumo(const TMatrizFloat &curvaValores, const TMatrizFloat &curvaProbabilidades,
                                double fim, double inicio, double passo, TMatrizFloat &resumoProbabilidades,
                                TMatrizFloat &resumoValores)
{
    Dimensionar(resumoProbabilidades);
    Dimensionar(resumoValores);
    for (int r = 0; r < NUM_CURVAS; ++r) {
        static const TVetorFloat vazio;
        const TVetorFloat &v = r < curvaValores.size() ? curvaValores[r] : vazio;
        const TVetorFloat &q = r < curvaProbabilidades.size() ? curvaProbabilidades[r] : vazio;
        // Rows of different lengths cannot be paired and are treated as empty.
        const bool curvaVazia = v.isEmpty() || q.size() != v.size();
        TVetorFloat &rp = resumoProbabilidades[r];
        TVetorFloat &rv = resumoValores[r];
        if (passo > 0) {
            // From 1.0 to 0.25 by 0.25 this visits 1.0, 0.75 and 0.5; the end point is appended
            // after the loop, once.
            for (double p = inicio; p > fim; p -= passo) {
                rp.append(p);
                rv.append(curvaVazia ? VALOR_CURVA_VAZIA : ValorNaProbabilidade(v, q, p));
            }
        }
        rp.append(fim);
        rv.append(curvaVazia ? VALOR_CURVA_VAZIA : v.last());
    }
}
