/*
 * Composes a report with two readings a day, for rainfall or for stages according to one flag.
 * Compor first lets the base lay out the station and identification boxes, then adds its own
 * bands: the month's readings, the statistics and the chart. Positions are millimetres counted
 * afresh within each band, so the element list is emptied before the next one is built. The texts
 * arrive ready made; nothing is calculated here but places.
 */
#include "editors/logic/RepDuasLeituras.h"

#include "core/Formatos.h"

namespace {
constexpr double TAMANHO_DUAS_LEITURAS = 7.5;
}  // namespace

// The base copies its part of dados before m_duas takes the whole by move; bases are initialised
// ahead of members, so the copy never reads a moved-from value.
TRepDuasLeituras::TRepDuasLeituras(TDadosRelDuasLeituras dados) : TRepMedicao(dados), m_duas(std::move(dados)) {}

void TRepDuasLeituras::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    const double L = c.LarguraFaixa();
    const TDadosRelDuasLeituras &j = m_duas, &cfg = m_duas;
    const bool chuvas = j.chuvas;

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsMedicoes"), chuvas ? QStringLiteral(" Chuvas (mm) ") : QStringLiteral(" Cotas (cm) "),
          L, 64);
    // Caixa appends the frame and then the caption, so last() is the caption only while nothing
    // else has been added.
    el.last().nome = QStringLiteral("qrlMedicoes");
    const double coluna = L / 3;
    for (int col = 0; col < 3; ++col) {
        const double x = 3 + col * coluna;
        el << Rotulo(QStringLiteral("qrlTit1_%1").arg(col), QStringLiteral("1ª hora"), QRectF(x + 8, 5, 16, 4),
                     TAMANHO_DUAS_LEITURAS, true, false, Qt::AlignRight);
        el << Rotulo(QStringLiteral("qrlTit2_%1").arg(col), QStringLiteral("2ª hora"), QRectF(x + 25, 5, 16, 4),
                     TAMANHO_DUAS_LEITURAS, true, false, Qt::AlignRight);
        el << Rotulo(QStringLiteral("qrlTit3_%1").arg(col), cfg.tituloDerivado, QRectF(x + 42, 5, 14, 4),
                     TAMANHO_DUAS_LEITURAS, true, false, Qt::AlignRight);
    }
    for (int d = 1; d <= 31; ++d) {
        // The columns take days 1-10, 11-20 and 21-31, so the third has eleven rows. Day 31 gets
        // col 2, lin 10 and y = 10 + 45 = 55, just above the legend at 59.5.
        const int col = d <= 10 ? 0 : d <= 20 ? 1 : 2;
        const int lin = d <= 10 ? d - 1 : d <= 20 ? d - 11 : d - 21;
        const double x = 3 + col * coluna, y = 10 + lin * 4.5;
        el << Rotulo(QStringLiteral("qrlMed%1Tit").arg(DoisDigitos(d)), DoisDigitos(d) + QLatin1Char(':'), QRectF(x, y, 7, 4),
                     TAMANHO_DUAS_LEITURAS, true);
        // The step of 17 puts the readings at x + 8 and x + 25, under their headings. value()
        // gives an empty text for a day the list doesn't reach.
        for (int leitura = 1; leitura <= 2; ++leitura)
            el << Rotulo(QStringLiteral("qrl%1%2%3").arg(cfg.prefixo).arg(leitura).arg(DoisDigitos(d)),
                         j.leituras[leitura - 1].value(d - 1),
                         QRectF(x + 8 + (leitura - 1) * 17, y, 16, 4), TAMANHO_DUAS_LEITURAS, false, false, Qt::AlignRight);
        el << Rotulo(QStringLiteral("qrl%1%2%3").arg(cfg.prefixo, cfg.derivado, DoisDigitos(d)), j.derivados.value(d - 1),
                     QRectF(x + 42, y, 14, 4), TAMANHO_DUAS_LEITURAS, false, false, Qt::AlignRight);
    }
    el << Rotulo(QStringLiteral("qrlStatus"),
                 chuvas ? QStringLiteral("* - estimado; ? - duvidoso; $ - acumulado")
                        : QStringLiteral("* - estimado; ? - duvidoso; # - régua seca"),
                 QRectF(4, 10 + 11 * 4.5, L - 8, 4), TAMANHO_DUAS_LEITURAS);
    c.AdicionarFaixa(66, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsEstat"), QStringLiteral(" Estatísticas "), L, 12);
    const double passo = L / 4;
    double x = 2;
    Par(el, QStringLiteral("Máxima/Dia:"), QStringLiteral("qrlMaxima"), j.maxima, x, 5,
        x + 34);
    Par(el, QStringLiteral("/"), QStringLiteral("qrlDiaMaxima"), j.diaMaxima, x + 34, 5, x + passo);
    x += passo + 4;
    // Both branches fill the rest of the same band; the last pair runs to L - 1 to stay inside the
    // frame.
    if (chuvas) {
        Par(el, QStringLiteral("Total:"), QStringLiteral("qrlTotal"), j.total, x, 5,
            x + passo);
        x += passo;
        Par(el, QStringLiteral("Dias de chuva:"), QStringLiteral("qrlNumDiasDeChuva"),
            j.numDiasDeChuva, x, 5, L - 1);
    } else {
        Par(el, QStringLiteral("Média:"), QStringLiteral("qrlMedia"), j.media, x, 5,
            x + passo);
        x += passo;
        Par(el, QStringLiteral("Mínima/Dia:"), QStringLiteral("qrlMinima"), j.minima, x,
            5, x + 34);
        Par(el, QStringLiteral("/"), QStringLiteral("qrlDiaMinima"), j.diaMinima, x + 34, 5, L - 1);
    }
    c.AdicionarFaixa(14, el);

    CaixaGrafico(c, j.grafico);
}
