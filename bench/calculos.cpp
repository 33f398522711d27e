// Hot paths of the calculation library on generated data: monthly summaries
// of a million station-months (daily stage, and rainfall with accumulated
// days) against plain loops over the same values in flat arrays (the least:
// sum, minimum and maximum; and one that works out what the stage summary
// does), then the duration curves,
// the statistics and the minimum-flow frequency of a 100-year daily discharge
// series. Prints the rate of each, and the ratios of the summaries to the
// plain loop with their goal.

#include "calc/BCalcEstat.h"
#include "calc/BCalcPerm.h"
#include "calc/BCalcVazaoMinima.h"
#include "calc/CalcSeries.h"
#include "core/Conversoes.h"

#include "MetaBench.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int MESES_ESTACAO = 1000000;  // station-months summarised
constexpr int REGISTROS_DISTINTOS = 12000;  // records cycled through (1000 station-years)
constexpr int ANOS_SERIE = 100;
volatile double g_consumo = 0;

double Segundos(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e9; }

void Resumos()
{
    std::mt19937_64 gerador(7);
    std::uniform_real_distribution<double> cota(50, 900);
    std::uniform_real_distribution<double> chuva(0, 40);
    std::uniform_int_distribution<int> sorteio(0, 99);

    std::vector<std::unique_ptr<TBCotas>> cotas;
    std::vector<std::unique_ptr<TBChuvas>> chuvas;
    // The same days in flat arrays for the plain loops: values, statuses (one
    // byte each) and the month's length.
    std::vector<double> planos(size_t(REGISTROS_DISTINTOS) * 31, NULO_REAL);
    std::vector<signed char> statusPlanos(size_t(REGISTROS_DISTINTOS) * 31, STATUS_BRANCO);
    std::vector<int> diasPlanos(REGISTROS_DISTINTOS);
    // Each kind's records made one after the other, as a period read makes them.
    cotas.reserve(REGISTROS_DISTINTOS);
    chuvas.reserve(REGISTROS_DISTINTOS);
    for (int i = 0; i < REGISTROS_DISTINTOS; ++i)
        cotas.push_back(std::make_unique<TBCotas>());
    for (int i = 0; i < REGISTROS_DISTINTOS; ++i)
        chuvas.push_back(std::make_unique<TBChuvas>());
    for (int i = 0; i < REGISTROS_DISTINTOS; ++i) {
        const int mes = i % 12 + 1, ano = 1950 + (i / 12) % 70;
        const int dias = DiasNoMes(mes, ano);
        TBCotas *c = cotas[i].get();
        TBChuvas *r = chuvas[i].get();
        c->Data = r->Data = CodificarData(1, mes, ano);
        for (int d = 1; d <= dias; ++d) {
            const double v = cota(gerador);
            const int status = sorteio(gerador) == 0 ? STATUS_DUVIDOSO : STATUS_REAL;
            c->SetCota(d, v);
            c->SetCotaStatus(d, status);
            planos[size_t(i) * 31 + d - 1] = v;
            statusPlanos[size_t(i) * 31 + d - 1] = static_cast<signed char>(status);
            const int s = sorteio(gerador);
            r->SetChuva(d, s < 3 ? NULO_REAL : chuva(gerador));
            r->SetChuvaStatus(d, s < 6 ? STATUS_ACUMULADO : STATUS_REAL);
        }
        diasPlanos[i] = dias;
    }

    QElapsedTimer t;
    t.start();
    double soma = 0;
    for (int i = 0; i < MESES_ESTACAO; ++i) {
        TBCotas &c = *cotas[i % REGISTROS_DISTINTOS];
        TBCalcCotas::AtualizarEstatisticas(c);
        soma += c.Media;
    }
    const double sCotas = Segundos(t);

    t.restart();
    for (int i = 0; i < MESES_ESTACAO; ++i) {
        TBChuvas &c = *chuvas[i % REGISTROS_DISTINTOS];
        TBCalcChuvas::AtualizarEstatisticasAcumuladas(c);
        soma += c.Total;
    }
    const double sChuvas = Segundos(t);

    // The plain loop: sum, minimum and maximum of the same days, already in a flat array.
    t.restart();
    for (int i = 0; i < MESES_ESTACAO; ++i) {
        const int k = i % REGISTROS_DISTINTOS;
        const double *v = &planos[size_t(k) * 31];
        const int n = diasPlanos[k];
        double s = 0, mi = v[0], ma = v[0];
        for (int d = 0; d < n; ++d) {
            s += v[d];
            mi = std::min(mi, v[d]);
            ma = std::max(ma, v[d]);
        }
        soma += s + mi + ma;
    }
    const double sPlano = Segundos(t);

    // The plain loop doing the stage summary's work on the flat arrays: also
    // the first days of the extremes, the missing and non-zero days, and the
    // status of the figures from the 31 statuses.
    t.restart();
    for (int i = 0; i < MESES_ESTACAO; ++i) {
        const int k = i % REGISTROS_DISTINTOS;
        const double *v = &planos[size_t(k) * 31];
        const signed char *st = &statusPlanos[size_t(k) * 31];
        const int n = diasPlanos[k];
        double s = 0, mi = v[0], ma = v[0];
        int diaMi = 1, diaMa = 1, nulos = 0, naoZero = 0;
        for (int d = 0; d < n; ++d) {
            const double x = v[d];
            s += x;
            nulos += x == NULO_REAL;
            naoZero += x != 0;
            if (x < mi) {
                mi = x;
                diaMi = d + 1;
            }
            if (x > ma) {
                ma = x;
                diaMa = d + 1;
            }
        }
        bool estimado = false, duvidoso = false;
        for (int d = 0; d < 31; ++d) {
            estimado |= st[d] == STATUS_ESTIMADO;
            duvidoso |= st[d] == STATUS_DUVIDOSO;
        }
        const int status = estimado ? STATUS_ESTIMADO : duvidoso ? STATUS_DUVIDOSO : STATUS_REAL;
        soma += s / n + mi + ma + diaMi + diaMa + nulos + naoZero + status;
    }
    const double sPlanoCompleto = Segundos(t);
    g_consumo = g_consumo + soma;

    bench::Imprimir("Resumo mensal de cotas diárias        %12.0f meses/s  (%.3f s)\n", MESES_ESTACAO / sCotas, sCotas);
    bench::Imprimir("Resumo mensal de chuvas acumuladas    %12.0f meses/s  (%.3f s)\n", MESES_ESTACAO / sChuvas, sChuvas);
    bench::Imprimir("Laço simples (soma, mín., máx.)       %12.0f meses/s  (%.3f s)\n", MESES_ESTACAO / sPlano, sPlano);
    bench::Imprimir("Laço simples com as figuras do resumo %12.0f meses/s  (%.3f s)\n", MESES_ESTACAO / sPlanoCompleto,
                sPlanoCompleto);
    bench::Imprimir("  (também dias dos extremos, dias faltantes e não nulos, status das figuras)\n");
    bench::MetaAte("monthly stage summaries / plain loop (time)", sCotas / sPlano, 5);
    bench::MetaAte("monthly accumulated rainfall summaries / plain loop (time)", sChuvas / sPlano, 5);
    bench::Imprimir("Razão cotas / laço com as figuras     %12.1f\n", sCotas / sPlanoCompleto);
    bench::Imprimir("Razão chuvas / laço com as figuras    %12.1f\n", sChuvas / sPlanoCompleto);
}

// A 100-year daily discharge series with a seasonal cycle.
void SerieDiaria(TVetorData &datas, TVetorFloat &valores)
{
    std::mt19937_64 gerador(11);
    std::lognormal_distribution<double> ruido(0, 0.3);
    const double inicio = CodificarData(1, 1, 1920), fim = CodificarData(31, 12, 1920 + ANOS_SERIE - 1);
    for (double d = inicio; d <= fim; d += 1) {
        datas << d + 7.0 / 24;
        valores << (50 + 40 * std::sin((d - inicio) * 2 * M_PI / 365.25)) * ruido(gerador);
    }
}

void CurvasEMinimas()
{
    TVetorData datas;
    TVetorFloat valores;
    SerieDiaria(datas, valores);
    const int n = int(valores.size());
    constexpr int REPETICOES = 20;

    QElapsedTimer t;
    t.start();
    for (int r = 0; r < REPETICOES; ++r) {
        TVetorData d = datas;
        TVetorFloat v = valores;
        TMatrizFloat cv, cp, rp, rv;
        TBCalcPerm::CalcularCurvas(d, v, cv, cp);
        TBCalcPerm::CalcularResumo(cv, cp, 0.01, 1.0, 0.01, rp, rv);
        g_consumo = g_consumo + rv[0][50];
    }
    const double sPerm = Segundos(t) / REPETICOES;
    bench::Imprimir("Curva de permanência (%d anos)       %12.0f valores/s  (%.4f s por série)\n", ANOS_SERIE,
                n / sPerm, sPerm);

    // Month records of the same series for the statistics engine.
    std::vector<std::unique_ptr<TBVazoes>> meses;
    for (int i = 0; i < n; ++i) {
        int dia, mes, ano;
        DecodificarData(datas[i], dia, mes, ano);
        if (dia == 1) {
            meses.push_back(std::make_unique<TBVazoes>());
            meses.back()->Data = CodificarData(1, mes, ano);
        }
        meses.back()->SetVazao(dia, valores[i]);
    }
    TVetorObj registros;
    for (const auto &m : meses)
        registros << m.get();
    TBCalcEstatVazoes estat;
    estat.DefinirRegistros(registros);
    t.restart();
    for (int r = 0; r < REPETICOES; ++r) {
        // What the statistics window computes: every day, month and year, and the multi-year means.
        double soma = 0;
        for (int ano = 1920; ano < 1920 + ANOS_SERIE; ++ano) {
            for (int mes = 1; mes <= 12; ++mes) {
                const int dias = DiasNoMes(mes, ano);
                for (int dia = 1; dia <= dias; ++dia) {
                    double valor;
                    int status;
                    estat.EstatisticaDia(dia, mes, ano, valor, status);
                    soma += valor;
                }
                TBFigurasMes f;
                estat.EstatisticaMes(mes, ano, f);
                soma += f.Media;
            }
            TBFigurasAno a;
            estat.EstatisticaAno(ano, a);
            soma += a.Media;
        }
        for (int mes = 1; mes <= 12; ++mes) {
            TBFigurasPeriodo p;
            estat.EstatisticaPeriodo(mes, 1920, 1920 + ANOS_SERIE - 1, p);
            soma += p.Media;
        }
        TBFigurasPeriodo p;
        estat.EstatisticaPeriodo(1920, 1920 + ANOS_SERIE - 1, p);
        g_consumo = g_consumo + soma + p.Media;
    }
    const double sEstat = Segundos(t) / REPETICOES;
    bench::Imprimir("Estatísticas da série (%d anos)      %12.0f valores/s  (%.4f s por série)\n", ANOS_SERIE,
                n / sEstat, sEstat);

    t.restart();
    for (int r = 0; r < REPETICOES; ++r) {
        TVetorData d = datas;
        TVetorFloat v = valores;
        TVetorInt anos;
        TVetorFloat minimas, ordenadas, pp, tr, qa, fa, ta;
        double qt5, qt10;
        TBCalcVazaoMinima::CalcularMinimasAnuais(d, v, 7, anos, minimas);
        TBCalcVazaoMinima::CalcularPosicaoPlotagem(minimas, ordenadas, pp, tr);
        TBCalcVazaoMinima::AjustarWeibull(ordenadas, qa, fa, ta, qt5, qt10);
        g_consumo = g_consumo + qt10;
    }
    const double sMin = Segundos(t) / REPETICOES;
    bench::Imprimir("Vazões mínimas Q7 (%d anos)          %12.0f valores/s  (%.4f s por série)\n", ANOS_SERIE,
                n / sMin, sMin);
}

}  // namespace

int main()
{
    Resumos();
    CurvasEMinimas();
    bench::ResumoMetas();
    return 0;
}
