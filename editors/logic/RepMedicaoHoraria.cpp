/*
 * Composes the report of one day's hourly values, for rainfall or stages according to the type in
 * the data. The type selects the label names, box title, legend and summary figures, while the
 * grid of hours is laid out the same way for both. After the base's boxes come the values, the
 * chart and the summary, each in its own band.
 */
#include "editors/logic/RepMedicaoHoraria.h"

#include "core/Formatos.h"

namespace {
constexpr double TAMANHO_HORARIA = 8;
}  // namespace

TRepMedicaoHoraria::TRepMedicaoHoraria(TDadosRelMedicaoHoraria dados)
    : TRepMedicao(dados), m_horaria(std::move(dados))
{
}

void TRepMedicaoHoraria::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    const double L = c.LarguraFaixa();
    const TDadosRelMedicaoHoraria &j = m_horaria;
    // A type other than Chuvas takes the stage names and the stage summary below.
    const bool chuvas = j.tipo == TTipoHorario::Chuvas;
    const QString prefixo = chuvas ? QStringLiteral("qrlChuva") : QStringLiteral("qrlCota");

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsValores"), TextosHorarios(j.tipo).caixaRelatorio, L, 46);
    // The caption is still the last element here, so this gives it its own label name.
    el.last().nome = QStringLiteral("qrlValores");
    const double coluna = L / 3;
    for (int h = 0; h < HORAS_DIA; ++h) {
        // Eight hours to a column: hour 13 gives 13 / 8 = 1 and 13 % 8 = 5, so it stands in the
        // second column at y = 27.5. The integer division is intended.
        const double x = 4 + (h / 8) * coluna, y = 5 + (h % 8) * 4.5;
        el << Rotulo(prefixo + DoisDigitos(h) + QStringLiteral("Tit"), DoisDigitos(h) + QLatin1Char(':'), QRectF(x, y, 8, 4),
                     TAMANHO_HORARIA, true);
        el << Rotulo(prefixo + DoisDigitos(h), j.horas.value(h),
                     QRectF(x + 9, y, 30, 4), TAMANHO_HORARIA, false, false, Qt::AlignRight);
    }
    // The legend takes the ninth row, at y = 41, and ends 1 mm above the frame's bottom.
    el << Rotulo(QStringLiteral("qrlStatus"), LegendaStatusHoraria(j.tipo), QRectF(4, 5 + 8 * 4.5, L - 8, 4),
                 TAMANHO_HORARIA);
    c.AdicionarFaixa(48, el);

    el.clear();
    // This overload only appends elements, so the band of 86 mm has to be added here.
    CaixaGrafico(el, L, j.grafico);
    c.AdicionarFaixa(86, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsEstat"), QStringLiteral(" Estatísticas "), L, 12);
    const double passo = L / 4;
    double x = 2;
    Par(el, QStringLiteral("Máxima/Hora:"), QStringLiteral("qrlMaxima"), j.maxima, x, 5,
        x + 40);
    Par(el, QStringLiteral("/"), QStringLiteral("qrlHoraMaxima"), j.horaMaxima, x + 40, 5, x + passo + 6);
    x += passo + 8;
    // Rainfall closes with the total alone; stages give the mean and then the minimum with its
    // hour, which runs to the frame's edge.
    if (chuvas) {
        Par(el, QStringLiteral("Total:"), QStringLiteral("qrlTotal"), j.total, x, 5,
            x + passo);
    } else {
        Par(el, QStringLiteral("Média:"), QStringLiteral("qrlMedia"), j.media, x, 5,
            x + passo);
        x += passo;
        Par(el, QStringLiteral("Mínima/Hora:"), QStringLiteral("qrlMinima"), j.minima, x,
            5, x + 40);
        Par(el, QStringLiteral("/"), QStringLiteral("qrlHoraMinima"), j.horaMinima, x + 40, 5, L - 1);
    }
    c.AdicionarFaixa(14, el);
}
