/*
 * Prints the days of a two-reading window in three bands below the base's station and
 * identification boxes: the day table, the statistics and the chart. PreencherRelatorio has to run
 * before Compor, because it stores the image that goes in the last band; the texts are read from
 * the window's controls while composing. The window's configuration chooses between rainfall and
 * stages, and with that the titles, the label names and the statistics.
 */
#include "editors/RepDuasLeituras.h"

#include "charts/AdaptadorGrafico.h"
#include "editors/FormDuasLeituras.h"
#include "shell/EditMascara.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr double TAMANHO = 7.5;
// Pads with a zero to two digits: day 5 gives "05".
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

TRepDuasLeituras::TRepDuasLeituras(TFormDuasLeituras *janela) : TRepMedicao(janela), m_duas(janela) {}

void TRepDuasLeituras::PreencherRelatorio()
{
    TRepMedicao::PreencherRelatorio();
    // The base call above accepts a null window too; without one the report has no chart image.
    if (!m_duas)
        return;
    // The image is a snapshot: a later change to the chart model does not reach it until this
    // method runs again.
    m_grafico = ImagemGrafico(m_duas->ModeloGrafico());
    m_duas->GraficoCopiado = true;
}

// Needs a window, as it has no null test of its own; the base's Compor calls it only after testing
// the same pointer.
QList<TCampoRelatorio> TRepDuasLeituras::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicao::CamposIdentificacao();
    const TFormDuasLeituras &j = *m_duas;
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), j.meData->text()}
      << TCampoRelatorio{QStringLiteral("1ª hora:"), QStringLiteral("qrlHora1"), j.meHora1->text()}
      << TCampoRelatorio{QStringLiteral("2ª hora:"), QStringLiteral("qrlHora2"), j.meHora2->text()}
      << TCampoRelatorio{QStringLiteral("Origem dos dados:"),
                         QStringLiteral("qrl") + j.ConfigLeituras().nomeOrigem, j.cbOrigem->currentText().trimmed()};
    return c;
}

void TRepDuasLeituras::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    if (!m_duas)
        return;
    const double L = c.LarguraFaixa();
    const TFormDuasLeituras &j = *m_duas;
    const TConfigDuasLeituras &cfg = j.ConfigLeituras();
    const bool chuvas = cfg.forma == TFormaDuasLeituras::Chuvas;

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsMedicoes"), chuvas ? QStringLiteral(" Chuvas (mm) ") : QStringLiteral(" Cotas (cm) "),
          L, 64);
    el.last().nome = QStringLiteral("qrlMedicoes");
    // Three equal columns, for days 1 to 10, 11 to 20 and 21 to 31.
    const double coluna = L / 3;
    for (int col = 0; col < 3; ++col) {
        const double x = 3 + col * coluna;
        el << Rotulo(QStringLiteral("qrlTit1_%1").arg(col), QStringLiteral("1ª hora"), QRectF(x + 8, 5, 16, 4),
                     TAMANHO, true, false, Qt::AlignRight);
        el << Rotulo(QStringLiteral("qrlTit2_%1").arg(col), QStringLiteral("2ª hora"), QRectF(x + 25, 5, 16, 4),
                     TAMANHO, true, false, Qt::AlignRight);
        el << Rotulo(QStringLiteral("qrlTit3_%1").arg(col), cfg.tituloDerivado, QRectF(x + 42, 5, 14, 4),
                     TAMANHO, true, false, Qt::AlignRight);
    }
    for (int d = 1; d <= 31; ++d) {
        const int col = d <= 10 ? 0 : d <= 20 ? 1 : 2;
        const int lin = d <= 10 ? d - 1 : d <= 20 ? d - 11 : d - 21;
        const double x = 3 + col * coluna, y = 10 + lin * 4.5;
        el << Rotulo(QStringLiteral("qrlMed%1Tit").arg(Dois(d)), Dois(d) + QLatin1Char(':'), QRectF(x, y, 7, 4),
                     TAMANHO, true);
        // The two readings start at x + 8 and x + 25, the same offsets as their headings; move
        // both together.
        for (int leitura = 1; leitura <= 2; ++leitura)
            el << Rotulo(QStringLiteral("qrl%1%2%3").arg(cfg.prefixo).arg(leitura).arg(Dois(d)),
                         Figura(j.EdicaoLeitura(leitura, d), j.ComboLeitura(leitura, d)),
                         QRectF(x + 8 + (leitura - 1) * 17, y, 16, 4), TAMANHO, false, false, Qt::AlignRight);
        // The derived value prints without a status mark, at the offset of the third heading.
        el << Rotulo(QStringLiteral("qrl%1%2%3").arg(cfg.prefixo, cfg.derivado, Dois(d)), j.EdicaoDerivada(d)->text(),
                     QRectF(x + 42, y, 14, 4), TAMANHO, false, false, Qt::AlignRight);
    }
    el << Rotulo(QStringLiteral("qrlStatus"),
                 chuvas ? QStringLiteral("* - estimado; ? - duvidoso; $ - acumulado")
                        : QStringLiteral("* - estimado; ? - duvidoso; # - régua seca"),
                 QRectF(4, 10 + 11 * 4.5, L - 8, 4), TAMANHO);
    // The band is 2 mm higher than its box, which leaves a gap before the next one.
    c.AdicionarFaixa(66, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsEstat"), QStringLiteral(" Estatísticas "), L, 12);
    const double passo = L / 4;
    double x = 2;
    Par(el, QStringLiteral("Máxima/Dia:"), QStringLiteral("qrlMaxima"), Figura(j.edtMaxima, j.cbMaximaStatus), x, 5,
        x + 34);
    // The day is a pair of its own with "/" as caption, starting where the space of the maximum
    // ends.
    Par(el, QStringLiteral("/"), QStringLiteral("qrlDiaMaxima"), j.edtDiaMaxima->text(), x + 34, 5, x + passo);
    x += passo + 4;
    // Rainfall prints total and rainy days, stages the mean and the minimum with its day; in both
    // cases the last pair ends 1 mm inside the frame.
    if (chuvas) {
        Par(el, QStringLiteral("Total:"), QStringLiteral("qrlTotal"), Figura(j.edtTotal, j.cbTotalStatus), x, 5,
            x + passo);
        x += passo;
        Par(el, QStringLiteral("Dias de chuva:"), QStringLiteral("qrlNumDiasDeChuva"),
            Figura(j.edtNumDiasDeChuva, j.cbNumDiasDeChuvaStatus), x, 5, L - 1);
    } else {
        Par(el, QStringLiteral("Média:"), QStringLiteral("qrlMedia"), Figura(j.edtMedia, j.cbMediaStatus), x, 5,
            x + passo);
        x += passo;
        Par(el, QStringLiteral("Mínima/Dia:"), QStringLiteral("qrlMinima"), Figura(j.edtMinima, j.cbMinimaStatus), x,
            5, x + 34);
        Par(el, QStringLiteral("/"), QStringLiteral("qrlDiaMinima"), j.edtDiaMinima->text(), x + 34, 5, L - 1);
    }
    c.AdicionarFaixa(14, el);

    CaixaGrafico(c, m_grafico);
}
