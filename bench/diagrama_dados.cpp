// The data-availability diagram on generated data: 200 stations, four series
// types (daily stage, daily discharge, daily rainfall, sediment samples), 50
// years. Times the counting (CalcularDiagramaPorCodigos, reading generated
// records through the calculation library's reader) against building the
// diagram's table with months shown, and a pass over every cell's text and
// colour (what a full repaint asks), and prints the ratios.
// Goals (printed with their marks, never asserted): the table and the pass
// over its cells each within a quarter of the counts' time.

#include "calc/BCalcDiagDados.h"
#include "calc/LeitorSeries.h"
#include "core/Conversoes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "analysis/logic/DiagDados.h"

#include "MetaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

namespace {

constexpr int ESTACOES = 200;
constexpr int ANO_INICIAL = 1960;
// The generated years run from ANO_INICIAL to ANO_INICIAL + ANOS - 1, so 1960 to 2009, which gives
// up to 600 months per series before the gaps are drawn.
constexpr int ANOS = 50;

double Segundos(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e9; }

// Monthly records of the series over its period; a day in 40 missing, a
// month in 10 without data.
TListaRegistros Gerar(int tipoRegistro, const TBSerieInfo &serie)
{
    // Seeding from the station and the type gives a series the same gaps each time it is read with
    // the same period, so runs stay comparable. With the codes used here the product stays below
    // the 32-bit int limit: 58000200 * 31 is about 1.80e9 against 2.15e9.
    std::mt19937 gerador(unsigned(serie.EstacaoCodigo * 31 + tipoRegistro));
    std::uniform_int_distribution<int> sorteio(0, 39);
    TListaRegistros r;
    for (int ano = ANO_INICIAL; ano < ANO_INICIAL + ANOS; ++ano) {
        for (int mes = 1; mes <= 12; ++mes) {
            // The draw gives 0 to 39, so values 0 to 3 drop the month: 4 in 40, or one in ten. It
            // comes before the period test, so months outside the period still consume one draw.
            if (sorteio(gerador) < 4)
                continue;
            const double primeiro = CodificarData(1, mes, ano);
            // The month's first day alone decides: with a period starting on 15 March, March is
            // left out and April is the first month made.
            if (primeiro < serie.Inicio || primeiro > serie.Fim)
                continue;
            const int dias = DiasNoMes(mes, ano);
            switch (tipoRegistro) {
            case tregCotas: {
                auto c = std::make_unique<TBCotas>();
                c->Data = primeiro;
                // A draw of 0 leaves the day unset in the new record, which is how a missing day
                // is made here.
                for (int d = 1; d <= dias; ++d)
                    if (sorteio(gerador) != 0)
                        c->SetCota(d, 100 + d);
                r.push_back(std::move(c));
                break;
            }
            case tregVazoes: {
                auto v = std::make_unique<TBVazoes>();
                v->Data = primeiro;
                for (int d = 1; d <= dias; ++d)
                    if (sorteio(gerador) != 0)
                        v->SetVazao(d, 10 + d);
                r.push_back(std::move(v));
                break;
            }
            case tregChuvas: {
                auto c = std::make_unique<TBChuvas>();
                c->Data = primeiro;
                // Rain cycles through 0 to 4, so day 5 is stored as a measured zero, unlike a
                // missing day, which is never set.
                for (int d = 1; d <= dias; ++d)
                    if (sorteio(gerador) != 0)
                        c->SetChuva(d, d % 5);
                r.push_back(std::move(c));
                break;
            }
            case tregSedimentos:
                // Dates count in days, so the samples fall on days 1, 8 and 15, inside even the
                // shortest month. No day draws apply to them.
                for (int k = 0; k < 3; ++k) {
                    auto s = std::make_unique<TBSedimentos>();
                    s->Data = primeiro + 7 * k;
                    s->ConcentracaoMatSuspensao = 12;
                    r.push_back(std::move(s));
                }
                break;
            default:
                break;
            }
        }
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Must be in place before the counting starts, since Gerar supplies its records. The time
    // spent generating them is therefore part of the counts' time, the divisor of both ratios.
    DefinirLeitorPeriodo(Gerar);
    // Stands in for the station inventory, so no database is needed: it builds a named station for
    // whatever code is asked and returns null for other record types.
    TBCalcDiagDados::DefinirBuscaInventario([](int tipo, int codigo) -> std::unique_ptr<TBRegistro> {
        if (tipo != tregEstacao)
            return nullptr;
        auto e = std::make_unique<TBEstacao>();
        e->Codigo = codigo;
        e->Nome = QStringLiteral("Estação %1").arg(codigo);
        return e;
    });

    TVetorInt codigos;
    for (int i = 1; i <= ESTACOES; ++i)
        codigos << 58000000 + i;
    TBSelecaoTiposSerie selecao{};
    // Type numbers start at 1 and the selection's indexes at 0, so 13 sets element 12. The
    // elements not listed stay false from the empty braces.
    for (int t : {1, 3, 9, 13})
        selecao[t - 1] = true;
    TBPeriodoDiagrama periodo;
    // Deliberately wider than the generated years, so the period cuts off none of them.
    periodo.DataInicialDiagrama = CodificarData(1, 1, 1800);
    periodo.DataFinalDiagrama = CodificarData(31, 12, 2099);

    QElapsedTimer relogio;
    relogio.start();
    TBVetorDiagDadosEstacao resultado;
    TBCalcDiagDados::CalcularDiagramaPorCodigos(codigos, selecao, periodo, resultado);
    const double contagem = Segundos(relogio);

    TModeloDiagDados modelo;
    relogio.restart();
    modelo.Definir(resultado, selecao, true);
    const double construcao = Segundos(relogio);

    relogio.restart();
    // Both totals are printed below, which also keeps the results of the pass in use.
    qint64 caracteres = 0, coloridas = 0;
    for (int l = 0; l < modelo.rowCount(); ++l)
        for (int c = 0; c < modelo.columnCount(); ++c) {
            const QModelIndex i = modelo.index(l, c);
            caracteres += modelo.data(i).toString().size();
            // An invalid QVariant means the model gives the cell no background, so it is not
            // counted as coloured.
            coloridas += modelo.data(i, Qt::BackgroundRole).isValid() ? 1 : 0;
        }
    const double varredura = Segundos(relogio);

    // One factor is widened first so that the product is computed in 64 bits.
    const qint64 celulas = qint64(modelo.rowCount()) * modelo.columnCount();
    bench::Imprimir("diagrama: %d estações x 4 tipos x %d anos, %d linhas x %d colunas (%lld células, %lld coloridas, "
                "%lld caracteres)\n",
                ESTACOES, ANOS, modelo.rowCount(), modelo.columnCount(), celulas, coloridas, caracteres);
    bench::Imprimir("contagem (CalcularDiagramaPorCodigos): %.3f s\n", contagem);
    bench::Imprimir("modelo da grade com meses (Definir):    %.3f s  (%.4f da contagem)\n", construcao,
                construcao / contagem);
    bench::Imprimir("todas as células (texto e cor):         %.3f s  (%.4f da contagem)\n", varredura,
                varredura / contagem);
    // A ratio of times, lower being better: 0.3 s of building against 2 s of counting gives 0.15,
    // within the goal of 0.25.
    bench::MetaAte("diagram's table with months / counts (time)", construcao / contagem, 0.25);
    bench::MetaAte("pass over every cell / counts (time)", varredura / contagem, 0.25);
    bench::ResumoMetas();
    return 0;
}
