/*
 * Builds the printed report of a daily series from the live controls of its window.
 * PreencherRelatorio stores a picture of the window's chart and Compor later prints that picture,
 * while the day values and statistics are read from the window as the page is composed. Compor
 * works band by band: the elements of a band are gathered in one list, handed to the compositor
 * with a height, and the list is emptied for the next. The title, legend and Com... flags must be
 * set before composing, since they decide what is printed.
 */
#include "editors/RepMedicaoDiaria.h"

#include "charts/AdaptadorGrafico.h"
#include "editors/FormMedicaoDiaria.h"
#include "shell/EditMascara.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr double TAMANHO = 8;
// Pads to two digits, so day 7 gives "07" and the label names qrlMed07 and qrlMed07Tit.
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

TRepMedicaoDiaria::TRepMedicaoDiaria(TFormMedicaoDiaria *janela) : TRepMedicao(janela), m_diaria(janela) {}

void TRepMedicaoDiaria::PreencherRelatorio()
{
    TRepMedicao::PreencherRelatorio();
    if (!m_diaria)
        return;
    // The chart as the window shows it, on white.
    m_grafico = ImagemGrafico(m_diaria->ModeloGrafico());
    m_diaria->GraficoCopiado = true;
}

QList<TCampoRelatorio> TRepMedicaoDiaria::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicao::CamposIdentificacao();
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), m_diaria->meData->text()};
    return c;
}

void TRepMedicaoDiaria::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    if (!m_diaria)
        return;
    const double L = c.LarguraFaixa();
    const TFormMedicaoDiaria &j = *m_diaria;

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsMedicoes"), TituloMedicoes, L, 58);
    // Renames the element Caixa has just appended last, so this must come before anything else is
    // added to the list.
    el.last().nome = QStringLiteral("qrlMedicoes");
    const double coluna = L / 3;
    for (int d = 1; d <= 31; ++d) {
        // Columns hold days 1 to 10, 11 to 20 and 21 to 31, so the last has eleven rows. Day 25
        // falls in column 2, row 4, at y = 5 + 4 * 4.5 = 23.
        const int col = d <= 10 ? 0 : d <= 20 ? 1 : 2;
        const int lin = d <= 10 ? d - 1 : d <= 20 ? d - 11 : d - 21;
        const double x = 4 + col * coluna, y = 5 + lin * 4.5;
        el << Rotulo(QStringLiteral("qrlMed%1Tit").arg(Dois(d)), Dois(d) + QLatin1Char(':'), QRectF(x, y, 8, 4),
                     TAMANHO, true);
        el << Rotulo(QStringLiteral("qrlMed") + Dois(d),
                     Figura(j.EdicaoDia(d), j.ComboDia(d)),
                     QRectF(x + 9, y, 30, 4), TAMANHO, false, false, Qt::AlignRight);
    }
    // Row 11 is the first one free under day 31, which sits in row 10.
    el << Rotulo(QStringLiteral("qrlStatus"), Legenda, QRectF(4, 5 + 11 * 4.5, L - 8, 4), TAMANHO);
    c.AdicionarFaixa(60, el);

    CaixaGrafico(c, m_grafico);

    el.clear();
    Caixa(el, QStringLiteral("qrsEstat"), QStringLiteral(" Estatísticas "), L, 12);
    // x is a running cursor: a statistic that is switched off takes no room and the next moves
    // left. With L = 190 the step is 38, so the maximum starts at 2 and the mean at 2 + 38 + 8 =
    // 48, or at 2 without the maximum.
    const double passo = L / 5;
    double x = 2;
    if (ComMaxima) {
        Par(el, QStringLiteral("Máxima/Dia:"), QStringLiteral("qrlMaxima"), Figura(j.edtMaxima, j.cbMaximaStatus), x, 5,
            x + 34);
        Par(el, QStringLiteral("/"), QStringLiteral("qrlDiaMaxima"), j.edtDiaMaxima->text(), x + 34, 5, x + passo + 6);
        x += passo + 8;
    }
    if (ComMedia) {
        Par(el, QStringLiteral("Média:"), QStringLiteral("qrlMedia"), Figura(j.edtMedia, j.cbMediaStatus), x, 5,
            x + passo);
        x += passo;
    }
    if (ComMinima) {
        Par(el, QStringLiteral("Mínima/Dia:"), QStringLiteral("qrlMinima"), Figura(j.edtMinima, j.cbMinimaStatus), x, 5,
            x + 34);
        Par(el, QStringLiteral("/"), QStringLiteral("qrlDiaMinima"), j.edtDiaMinima->text(), x + 34, 5, x + passo + 6);
        x += passo + 8;
    }
    if (ComTotal) {
        Par(el, QStringLiteral("Total:"), QStringLiteral("qrlTotal"), Figura(j.edtTotal, j.cbTotalStatus), x, 5,
            x + passo);
        x += passo;
    }
    // Last on the line, so it takes all the width left up to L - 1 and does not advance x.
    if (ComNumDiasDeChuva)
        Par(el, QStringLiteral("Dias de chuva:"), QStringLiteral("qrlNumDiasDeChuva"),
            NumDiasSemMarca ? j.edtNumDiasDeChuva->text() : Figura(j.edtNumDiasDeChuva, j.cbNumDiasDeChuvaStatus), x, 5,
            L - 1);
    c.AdicionarFaixa(14, el);
}
