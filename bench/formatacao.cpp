// Formatting and reading a million values with the display patterns: reals,
// dates and times, both ways. Prints values per second of each, and the ratio
// to Qt's own number formatting as a yardstick.
// Goal (printed with its mark, never asserted): FormatarReal at least half
// Qt's rate.

#include "core/Conversoes.h"
#include "core/Datas.h"

#include "MetaBench.h"

#include <QDate>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>
#include <QVector>

#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr int VALORES = 1000000;
volatile qsizetype g_consumo = 0;  // keeps the work from being optimised away

// Calls passo once for each index from 0 to VALORES - 1 and adds up what it returns; storing the
// sum in the volatile makes every result count. The cost of the call through std::function is
// inside the time, for the yardstick as for the rest.
double Taxa(const char *nome, const std::function<qsizetype(int)> &passo)
{
    QElapsedTimer t;
    t.start();
    qsizetype soma = 0;
    for (int i = 0; i < VALORES; ++i)
        soma += passo(i);
    const double s = t.nsecsElapsed() / 1e9;
    g_consumo = g_consumo + soma;
    const double taxa = VALORES / s;
    bench::Imprimir("%-40s %12.0f valores/s  (%.3f s)\n", nome, taxa, s);
    return taxa;
}

}  // namespace

int main()
{
    // Must come before the first measurement: the yardstick's QLocale() takes this default, so it
    // formats with the Brazilian separators whatever the user's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A fixed seed, so that every run of the same build measures the same values.
    std::mt19937_64 gerador(42);
    std::uniform_real_distribution<double> real(-5000.0, 5000.0);
    std::uniform_int_distribution<int> dia(0, 60000);
    QVector<double> reais(VALORES), datas(VALORES), horas(VALORES);
    for (int i = 0; i < VALORES; ++i) {
        reais[i] = real(gerador);
        datas[i] = dia(gerador);
        // The minute of the day as a fraction of it: i = 450 gives 0.3125, which is 07:30. The
        // largest is 1439/1440, so the value never reaches 1.
        horas[i] = (i % 1440) / 1440.0;
    }

    bench::Imprimir("%d valores por medida\n", VALORES);
    const double qt = Taxa("QLocale::toString 'f' 3 (referencia)",
                           [&](int i) { return QLocale().toString(reais[i], 'f', 3).size(); });
    // Three decimals, as in the yardstick, so that the two rates can be divided below.
    const double padrao = Taxa("FormatarReal \"#####0.000\"",
                               [&](int i) { return FormatarReal("#####0.000", reais[i]).size(); });
    Taxa("FormatarReal \"#,##0.00\"", [&](int i) { return FormatarReal("#,##0.00", reais[i]).size(); });
    Taxa("FormatarReal \"0.00E+00\"", [&](int i) { return FormatarReal("0.00E+00", reais[i]).size(); });
    Taxa("FormatarData \"dd/mm/yyyy\"", [&](int i) { return FormatarData("dd/mm/yyyy", datas[i]).size(); });
    Taxa("FormatarHora \"hh:mm\"", [&](int i) { return FormatarHora("hh:mm", horas[i]).size(); });
    // Dividing by 50 brings the reals from ±5000 to ±100.
    Taxa("FormatarCoordenada \"00:00:00\"",
         [&](int i) { return FormatarCoordenada("00:00:00", reais[i] / 50.0).size(); });

    // The texts are made before the clock starts, so that the reading rates don't include the
    // formatting.
    QStringList textosReais, textosDatas;
    textosReais.reserve(VALORES);
    textosDatas.reserve(VALORES);
    for (int i = 0; i < VALORES; ++i) {
        textosReais << FormatarReal("0.###", reais[i]);
        textosDatas << FormatarData("dd/mm/yyyy", datas[i]);
    }
    // The comparison turns each result into 0 or 1, so the sum depends on every conversion.
    Taxa("ConverterReal", [&](int i) { return static_cast<qsizetype>(ConverterReal(textosReais[i]) > 0); });
    Taxa("ConverterData", [&](int i) { return static_cast<qsizetype>(ConverterData(textosDatas[i])); });
    Taxa("ConverterHora \"hh:mm\"",
         [&](int i) { return static_cast<qsizetype>(ConverterHora(i % 2 ? "07:30" : "23:59") > 0.5); });

    bench::Imprimir("razao FormatarReal / QLocale::toString: %.2f\n", padrao / qt);
    // A ratio of rates, so higher is better: 0.5 means FormatarReal takes twice Qt's time.
    bench::MetaPeloMenos("FormatarReal / QLocale::toString (rate)", padrao / qt, 0.5);
    bench::ResumoMetas();
    return 0;
}
