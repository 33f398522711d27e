/*
 * Estimates low flows from a daily series: CalcularMinimasAnuais finds the lowest moving average
 * of each year, CalcularPosicaoPlotagem ranks those minima, and AjustarWeibull fits a distribution
 * to them and returns its curve and the flows for return periods of 5 and 10 years. AjustarWeibull
 * takes the ends of its curve from the first and last elements, so it needs the minima in
 * ascending order, as the ranking step leaves them. The probabilities are of a flow not above the
 * given one, so rarer means lower.
 */
#include "calc/BCalcVazaoMinima.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Gama.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr double VAZAO_MINIMA_INICIAL = 2147483647.0;
// Applies to the coefficient of variation, not to the k being searched.
constexpr double TOLERANCIA = 1e-7;
constexpr int MAX_ITERACOES = 200;

// Written as negated comparisons so that NaN is rejected as well.
void ValidarParametros(double beta, double alfa)
{
    if (!(beta > 0) || !(alfa > 0) || !std::isfinite(beta) || !std::isfinite(alfa))
        throw EBDadoInvalido(QStringLiteral("Os parâmetros da distribuição de Weibull devem ser positivos."));
}

}  // namespace

// Averages windows of duracao consecutive days inside one calendar year. A year without a complete
// window is absent from the output. Unordered input is sorted by date in the caller's own vectors.
void TBCalcVazaoMinima::CalcularMinimasAnuais(TVetorData &datas, TVetorFloat &valores, int duracao,
                                              TVetorInt &anos, TVetorFloat &minimas)
{
    anos.clear();
    minimas.clear();
    if (duracao < 1)
        throw EBDadoInvalido(QStringLiteral("A duração deve ser de pelo menos 1 dia."));
    if (datas.size() != valores.size())
        throw EBDadoInvalido(QStringLiteral("Os vetores de datas e de valores têm tamanhos diferentes."));

    const qsizetype n = datas.size();
    if (!std::is_sorted(datas.cbegin(), datas.cend())) {
        std::vector<qsizetype> ordem(n);
        std::iota(ordem.begin(), ordem.end(), 0);
        std::stable_sort(ordem.begin(), ordem.end(), [&](qsizetype a, qsizetype b) { return datas[a] < datas[b]; });
        TVetorData d(n);
        TVetorFloat v(n);
        for (qsizetype i = 0; i < n; ++i) {
            d[i] = datas[ordem[i]];
            v[i] = valores[ordem[i]];
        }
        datas = std::move(d);
        valores = std::move(v);
    }

    // Whole day numbers: a reading time is not an exact binary fraction, so
    // day numbers with their times cannot be compared by subtraction.
    std::vector<double> dias(n);
    for (qsizetype i = 0; i < n; ++i)
        dias[i] = std::trunc(datas[i]);

    int anoAtual = NULO_INT;
    qsizetype inicioAno = 0;
    double minimoAno = VAZAO_MINIMA_INICIAL;
    int janelasAno = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (EhNulo(datas[i]))
            continue;  // a value without a date belongs to no year
        int dia, mes, ano;
        DecodificarData(datas[i], dia, mes, ano);
        // A new year closes the one before it; the last year has no successor and is closed after
        // the loop.
        if (ano > anoAtual) {
            if (janelasAno > 0) {
                anos.append(anoAtual);
                minimas.append(minimoAno);
            }
            anoAtual = ano;
            inicioAno = i;
            minimoAno = VAZAO_MINIMA_INICIAL;
            janelasAno = 0;
        }
        // The window must start within the year, so with a duration of 7 the first six readings
        // are passed over. This also keeps k from going below 0.
        if (i - duracao + 1 < inicioAno)
            continue;
        double soma = 0;
        int contagem = 0;
        for (qsizetype k = i; k >= i - duracao + 1; --k) {
            // Going back one position must go back exactly one day. With duration 3 and days 100,
            // 101, 103, the window ending at 103 expects 102, finds 101 and is dropped.
            if (dias[k] != dias[i] - double(i - k) || EhNulo(valores[k]))
                break;
            soma += valores[k];
            ++contagem;
        }
        // Daily values 4, 2, 3, 1 with duration 2 give means 3, 2.5 and 2, so the year's minimum
        // is 2.
        if (contagem == duracao) {
            const double media = soma / duracao;
            if (media < minimoAno)
                minimoAno = media;
            ++janelasAno;
        }
    }
    if (janelasAno > 0) {
        anos.append(anoAtual);
        minimas.append(minimoAno);
    }
}

// Rank 1 is the lowest flow: among nine minima it gets position 1 / 10 = 0.1 and a return period
// of 10 years. The outputs follow rank, so they no longer line up with the vector of years.
void TBCalcVazaoMinima::CalcularPosicaoPlotagem(const TVetorFloat &minimas, TVetorFloat &ordenadas,
                                                TVetorFloat &posicoes, TVetorFloat &temposRetorno)
{
    ordenadas = minimas;
    std::stable_sort(ordenadas.begin(), ordenadas.end());
    const qsizetype n = ordenadas.size();
    posicoes.resize(n);
    temposRetorno.resize(n);
    for (qsizetype m = 1; m <= n; ++m) {
        posicoes[m - 1] = double(m) / double(n + 1);
        temposRetorno[m - 1] = double(n + 1) / double(m);
    }
}

// Here k is 1 / beta; the scale alfa cancels out, which lets AjustarWeibull find the shape first.
// For k = 1 the result is sqrt(2 / 1 - 1) = 1.
double TBCalcVazaoMinima::CoeficienteVariacao(double k)
{
    // sqrt(Γ(2k+1)/Γ(k+1)² - 1), through the logarithms so that neither
    // overflow nor the cancellation near k = 0 spoils it.
    const long double razao = LnGama(2.0L * k + 1.0L) - 2.0L * LnGama(k + 1.0L);
    const long double v = std::expm1(razao);
    // Rounding could leave a tiny negative value, whose root would be NaN.
    return double(std::sqrt(std::max(v, 0.0L)));
}

// Fits by moments: the shape comes from the coefficient of variation, then the scale from the
// mean. An empty input returns empty vectors and zero flows.
void TBCalcVazaoMinima::AjustarWeibull(const TVetorFloat &x, TVetorFloat &abscissas, TVetorFloat &probabilidades,
                                       TVetorFloat &temposRetorno, double &qt5, double &qt10)
{
    abscissas.clear();
    probabilidades.clear();
    temposRetorno.clear();
    qt5 = 0;
    qt10 = 0;
    const qsizetype n = x.size();
    if (n == 0)
        return;

    long double soma = 0;
    for (double v : x)
        soma += v;
    const long double media = soma / n;
    long double quadrados = 0;
    for (double v : x)
        quadrados += (v - media) * (v - media);
    // Divides by n, not n - 1.
    const long double desvio = std::sqrt(quadrados / n);
    if (!(media > 0))
        throw EBDadoInvalido(QStringLiteral(
            "Não é possível ajustar a distribuição de Weibull: a média das vazões mínimas não é positiva."));
    // With no variation k would tend to 0 and beta to infinity; a single year also ends here.
    if (!(desvio > 0))
        throw EBDadoInvalido(QStringLiteral(
            "Não é possível ajustar a distribuição de Weibull: as vazões mínimas não variam entre os anos."));
    const double cv = double(desvio / media);

    double lo = 0, hi = 0;
    // The coefficient grows with k, so whole steps bracket the root: for 1.5, k = 1 gives 1 and k
    // = 2 gives about 2.24, and hi stops at 2.
    do {
        hi += 1;
    } while (CoeficienteVariacao(hi) < cv);
    double mid = hi;
    for (int it = 0; it < MAX_ITERACOES; ++it) {
        mid = (lo + hi) / 2;
        const double c = CoeficienteVariacao(mid);
        if (c >= cv)
            hi = mid;
        else
            lo = mid;
        if (std::fabs(c - cv) <= TOLERANCIA)
            break;
    }
    const double beta = 1.0 / mid;
    // The Weibull mean is alfa * Γ(k + 1), solved here for alfa.
    const double alfa = double(media / std::exp(LnGama(mid + 1.0L)));
    ValidarParametros(beta, alfa);

    // At least 25 curve points: 12 years give 25 and 20 years give 30.
    const int m = std::max<int>(int(n) + 10, 25);
    // Whole-number ends: minima from 3.7 to 9.2 give a curve from 2 to 10. A start not above 0
    // becomes 1.
    double x0 = std::trunc(x.first() - 1);
    if (!(x0 > 0))
        x0 = 1;
    const double xFim = std::trunc(x.last() + 1);
    const double passo = (xFim - x0) / (m - 1);
    abscissas.reserve(m);
    probabilidades.reserve(m);
    temposRetorno.reserve(m);
    double xi = x0;
    for (int i = 0; i < m; ++i) {
        const double f = ProbabilidadeWeibull(xi, beta, alfa);
        abscissas.append(xi);
        probabilidades.append(f);
        temposRetorno.append(TempoRetorno(f));
        xi += passo;
    }
    qt5 = QuantilWeibull(5, beta, alfa);
    qt10 = QuantilWeibull(10, beta, alfa);
}

double TBCalcVazaoMinima::TempoRetorno(double probabilidade)
{
    // A positive subnormal probability would give +inf: no return period.
    const double t = 1.0 / probabilidade;
    return probabilidade > 0 && std::isfinite(t) ? t : NULO_REAL;
}

// A flow equal to alfa gives 1 - 1/e, about 0.632, whatever beta is. Zero or less returns 0 before
// the logarithm is taken.
double TBCalcVazaoMinima::ProbabilidadeWeibull(double x, double beta, double alfa)
{
    ValidarParametros(beta, alfa);
    if (!(x > 0))
        return 0;
    // 1 - exp(-u) as -expm1(-u): small probabilities keep their digits.
    const long double u = std::exp((long double)beta * std::log((long double)x / alfa));
    return double(-std::expm1(-u));
}

// Inverts ProbabilidadeWeibull at 1 / T. With beta 1, alfa 10 and T = 10 the result is 10 *
// 0.10536, about 1.05.
double TBCalcVazaoMinima::QuantilWeibull(double tempoRetorno, double beta, double alfa)
{
    ValidarParametros(beta, alfa);
    // T = 1 would mean probability 1, which no finite flow reaches.
    if (!(tempoRetorno > 1))
        throw EBDadoInvalido(QStringLiteral("O tempo de retorno deve ser maior que 1 ano."));
    // -ln(1 - 1/T) as -log1p(-1/T).
    const long double w = -std::log1p(-1.0L / tempoRetorno);
    return double(alfa * std::exp(std::log(w) / beta));
}
