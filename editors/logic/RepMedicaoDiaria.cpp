/*
 * Composes the report of a daily series: the 31 values in three columns with a legend, then the
 * chart, then a row of statistics. Which statistics appear, and the box title and legend, come
 * from public fields, so each kind of report must set them before Compor runs. As the horizontal
 * position advances only for figures that are printed, those left out leave no gap.
 */
#include "editors/logic/RepMedicaoDiaria.h"

#include "core/Formatos.h"

namespace {
constexpr double TAMANHO_DIARIA = 8;
}  // namespace

TRepMedicaoDiaria::TRepMedicaoDiaria(TDadosRelMedicaoDiaria dados)
    : TRepMedicao(dados), m_diaria(std::move(dados))
{
}

void TRepMedicaoDiaria::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    const double L = c.LarguraFaixa();
    const TDadosRelMedicaoDiaria &j = m_diaria;

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsMedicoes"), TituloMedicoes, L, 58);
    // Renames the caption, which Caixa has just appended as the last element; it must happen
    // before the days are added.
    el.last().nome = QStringLiteral("qrlMedicoes");
    const double coluna = L / 3;
    for (int d = 1; d <= 31; ++d) {
        // Day 25 falls in col 2 with lin = 4, so y = 5 + 18 = 23. The third column runs one row
        // longer, to day 31.
        const int col = d <= 10 ? 0 : d <= 20 ? 1 : 2;
        const int lin = d <= 10 ? d - 1 : d <= 20 ? d - 11 : d - 21;
        const double x = 4 + col * coluna, y = 5 + lin * 4.5;
        el << Rotulo(QStringLiteral("qrlMed%1Tit").arg(DoisDigitos(d)), DoisDigitos(d) + QLatin1Char(':'), QRectF(x, y, 8, 4),
                     TAMANHO_DIARIA, true);
        el << Rotulo(QStringLiteral("qrlMed") + DoisDigitos(d),
                     j.dias.value(d - 1),
                     QRectF(x + 9, y, 30, 4), TAMANHO_DIARIA, false, false, Qt::AlignRight);
    }
    el << Rotulo(QStringLiteral("qrlStatus"), Legenda, QRectF(4, 5 + 11 * 4.5, L - 8, 4), TAMANHO_DIARIA);
    c.AdicionarFaixa(60, el);

    CaixaGrafico(c, j.grafico);

    el.clear();
    Caixa(el, QStringLiteral("qrsEstat"), QStringLiteral(" Estatísticas "), L, 12);
    const double passo = L / 5;
    double x = 2;
    // Value and day share one slot. With L = 190 passo is 38, so the day may reach x + 44 and the
    // next figure starts at x + 46.
    if (ComMaxima) {
        Par(el, QStringLiteral("Máxima/Dia:"), QStringLiteral("qrlMaxima"), j.maxima, x, 5,
            x + 34);
        Par(el, QStringLiteral("/"), QStringLiteral("qrlDiaMaxima"), j.diaMaxima, x + 34, 5, x + passo + 6);
        x += passo + 8;
    }
    if (ComMedia) {
        Par(el, QStringLiteral("Média:"), QStringLiteral("qrlMedia"), j.media, x, 5,
            x + passo);
        x += passo;
    }
    if (ComMinima) {
        Par(el, QStringLiteral("Mínima/Dia:"), QStringLiteral("qrlMinima"), j.minima, x, 5,
            x + 34);
        Par(el, QStringLiteral("/"), QStringLiteral("qrlDiaMinima"), j.diaMinima, x + 34, 5, x + passo + 6);
        x += passo + 8;
    }
    if (ComTotal) {
        Par(el, QStringLiteral("Total:"), QStringLiteral("qrlTotal"), j.total, x, 5,
            x + passo);
        x += passo;
    }
    // Printed last because it takes the whole rest of the line, up to L - 1.
    if (ComNumDiasDeChuva)
        Par(el, QStringLiteral("Dias de chuva:"), QStringLiteral("qrlNumDiasDeChuva"),
            NumDiasSemMarca ? j.numDiasDeChuvaSemMarca : j.numDiasDeChuva, x, 5,
            L - 1);
    c.AdicionarFaixa(14, el);
}
