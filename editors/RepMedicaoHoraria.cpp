/*
 * Builds the printed report of an hourly series, for rainfall or for the other kind of series,
 * from the live controls of its window. The window's Tipo() picks the label names, the box title,
 * the legend and which statistics appear. PreencherRelatorio draws the chart into an image that
 * Compor prints later, whereas values and statistics are read from the window during composition.
 */
#include "editors/RepMedicaoHoraria.h"

#include "charts/AdaptadorGrafico.h"
#include "editors/FormMedicaoHoraria.h"
#include "shell/EditMascara.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
constexpr double TAMANHO = 8;
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

// The same pointer goes to the base and is kept here with its full type. The report does not own
// the window, which must still exist whenever the report is filled or composed.
TRepMedicaoHoraria::TRepMedicaoHoraria(TFormMedicaoHoraria *janela) : TRepMedicao(janela), m_horaria(janela) {}

void TRepMedicaoHoraria::PreencherRelatorio()
{
    TRepMedicao::PreencherRelatorio();
    // When CopiarGrafico() is false the image of an earlier filling is kept, or an empty one if
    // there was none, and the window's GraficoCopiado flag is not touched.
    if (!m_horaria || !CopiarGrafico())
        return;
    // The chart as the window shows it, on white.
    m_grafico = DesenharModeloGrafico(m_horaria->ModeloGrafico(), QSize(760, 310));
    m_horaria->GraficoCopiado = true;
}

QList<TCampoRelatorio> TRepMedicaoHoraria::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicao::CamposIdentificacao();
    const TFormMedicaoHoraria &j = *m_horaria;
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), j.meData->text()};
    // The origin is printed under a label name that depends on the kind of series, and as an empty
    // text when the window has no origin combo.
    const bool chuvas = j.Tipo() == TTipoHorario::Chuvas;
    c << TCampoRelatorio{QStringLiteral("Origem dos dados:"),
                         chuvas ? QStringLiteral("qrlTipoMedicaoChuvas") : QStringLiteral("qrlTipoMedicaoCotas"),
                         j.cbOrigem ? j.cbOrigem->currentText().trimmed() : QString()};
    return c;
}

void TRepMedicaoHoraria::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    if (!m_horaria)
        return;
    const double L = c.LarguraFaixa();
    const TFormMedicaoHoraria &j = *m_horaria;
    const bool chuvas = j.Tipo() == TTipoHorario::Chuvas;
    const QString prefixo = chuvas ? QStringLiteral("qrlChuva") : QStringLiteral("qrlCota");

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsValores"), TextosHorarios(j.Tipo()).caixaRelatorio, L, 46);
    // Caixa leaves its title as the last element, and it is renamed here before the hour labels
    // are appended.
    el.last().nome = QStringLiteral("qrlValores");
    const double coluna = L / 3;
    for (int h = 0; h < HORAS_DIA; ++h) {
        // The integer division gives the column and the remainder the row, eight hours to a
        // column. Hour 17 falls in column 2, row 1, at y = 5 + 4.5 = 9.5.
        const double x = 4 + (h / 8) * coluna, y = 5 + (h % 8) * 4.5;
        el << Rotulo(prefixo + Dois(h) + QStringLiteral("Tit"), Dois(h) + QLatin1Char(':'), QRectF(x, y, 8, 4),
                     TAMANHO, true);
        el << Rotulo(prefixo + Dois(h), Figura(j.EdicaoHora(h), j.ComboHora(h)),
                     QRectF(x + 9, y, 30, 4), TAMANHO, false, false, Qt::AlignRight);
    }
    // Row 8 is the first one below the hours, at y = 41.
    el << Rotulo(QStringLiteral("qrlStatus"), LegendaStatusHoraria(j.Tipo()), QRectF(4, 5 + 8 * 4.5, L - 8, 4),
                 TAMANHO);
    c.AdicionarFaixa(48, el);

    el.clear();
    CaixaGrafico(el, L, m_grafico);
    c.AdicionarFaixa(86, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsEstat"), QStringLiteral(" Estatísticas "), L, 12);
    // Quarters of the width, with x as a running cursor. With L = 190 the step is 47.5: the
    // maximum starts at 2, its hour at 42, and the next figure at 57.5.
    const double passo = L / 4;
    double x = 2;
    Par(el, QStringLiteral("Máxima/Hora:"), QStringLiteral("qrlMaxima"), Figura(j.edtMaxima, j.cbMaximaStatus), x, 5,
        x + 40);
    Par(el, QStringLiteral("/"), QStringLiteral("qrlHoraMaxima"), j.edtHoraMaxima->text(), x + 40, 5, x + passo + 6);
    x += passo + 8;
    // Rainfall prints a total after the maximum; the other kind prints mean and minimum, which use
    // up the rest of the line.
    if (chuvas) {
        Par(el, QStringLiteral("Total:"), QStringLiteral("qrlTotal"), Figura(j.edtTotal, j.cbTotalStatus), x, 5,
            x + passo);
    } else {
        Par(el, QStringLiteral("Média:"), QStringLiteral("qrlMedia"), Figura(j.edtMedia, j.cbMediaStatus), x, 5,
            x + passo);
        x += passo;
        Par(el, QStringLiteral("Mínima/Hora:"), QStringLiteral("qrlMinima"), Figura(j.edtMinima, j.cbMinimaStatus), x,
            5, x + 40);
        Par(el, QStringLiteral("/"), QStringLiteral("qrlHoraMinima"), j.edtHoraMinima->text(), x + 40, 5, L - 1);
    }
    c.AdicionarFaixa(14, el);
}
