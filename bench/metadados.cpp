// Time to load the shipped data dictionary (goal: well under 50 ms), and the
// cost of a lookup and of a validation.
#include "core/MetaDados.h"

#include "MetaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <cstdio>

// Times one shared dictionary's first access, then fresh loads, lookups and validations; the first
// access must come before any other use of MetaDados().
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QElapsedTimer relogio;
    relogio.start();
    TBMetaDados &md = MetaDados();
    const double primeira = relogio.nsecsElapsed() / 1e6;
    bench::Imprimir("primeira carga (com recursos): %.3f ms, %d itens\n", primeira, md.Contagem());

    const int voltas = 50;
    relogio.restart();
    int total = 0;
    for (int i = 0; i < voltas; ++i) {
        // A separate object is built and destroyed each turn, so the mean covers both and leaves
        // md untouched.
        TBMetaDados m;
        total += m.Contagem();
    }
    const double media = relogio.nsecsElapsed() / 1e6 / voltas;
    // A mean of 5 ms prints as 10.0x.
    bench::Imprimir("mean load: %.3f ms (%d loads, %d items), %.1fx under the goal\n", media, voltas, total / voltas,
                    50.0 / media);
    bench::MetaAte("mean load of the data dictionary", media, 50, "ms");

    const int buscas = 1000000;
    relogio.restart();
    long long soma = 0;
    for (int i = 0; i < buscas; ++i) {
        // The remainder cycles through the items and needs a non-empty dictionary; the time
        // includes Item() and Contagem().
        const TBMetaDado *d = md.MetaDado(md.Item(i % md.Contagem()).DadoID);
        // The sum is printed further down, which keeps the lookups' results in use.
        soma += d ? d->Tamanho : 0;
    }
    bench::Imprimir("busca por numero: %.1f ns\n", double(relogio.nsecsElapsed()) / buscas);

    const int validacoes = 200000;
    relogio.restart();
    QString msg;
    int falhas = 0;
    // Odd turns take the decimal text, even ones the whole number, so rejecting just one of them
    // gives 100000 failures.
    for (int i = 0; i < validacoes; ++i)
        falhas += md.ValidarDado(90230, (i & 1) ? QStringLiteral("123,45") : QStringLiteral("10000"), msg) ? 0 : 1;
    bench::Imprimir("validacao de real: %.1f ns (%d falhas, %lld)\n", double(relogio.nsecsElapsed()) / validacoes, falhas,
                soma);
    bench::ResumoMetas();
    return 0;
}
