#include "charts/RepGrafico.h"

#include "charts/AdaptadorGrafico.h"

namespace {
constexpr double FONTE_LEGENDA = 7;
constexpr double LINHA_LEGENDA = 3.2;   // mm per line of the legend
constexpr double FOLGA = 5.2;          // mm
}  // namespace

const QStringList &TRepGrafico::LinhasLegenda()
{
    static const QStringList linhas = {
        QStringLiteral("Legenda: Código Estação<(parâmetro opcional)> (Pasta ; Nível Consistência)"),
        QStringLiteral("Pasta: E - Excluídos / N - Novos / I - Importados / P - Permanentes"),
        QStringLiteral("Nível de Consistência: B - Bruto / C - Consistido"),
    };
    return linhas;
}

void TRepGrafico::PreencherRelatorio()
{
    TRepDados::PreencherRelatorio();
    Titulo = QStringLiteral("Gráfico: ") + NomeGrafico;
}

QSizeF TRepGrafico::TamanhoGrafico(double largura, double alturaDisponivel)
{
    double w = largura, h = 0.6 * largura;
    if (h > alturaDisponivel) {
        h = alturaDisponivel;
        w = h * 5.0 / 3.0;
    }
    return QSizeF(w, h);
}

double TRepGrafico::AlturaDisponivel() const
{
    // The legend lines stand at the foot of the page, above the footer.
    return TamanhoPapel().height() - MargemTopo - MargemBase - AlturaCabecalho() - AlturaRodape()
           - 3 * LINHA_LEGENDA - FOLGA;
}

void TRepGrafico::Compor(TRelCompositor &c)
{
    const double largura = c.LarguraFaixa();
    const double disponivel = AlturaDisponivel();
    m_tamanho = TamanhoGrafico(largura, disponivel);
    TRelElemento g;
    g.tipo = TRelElemento::Figura;
    g.nome = QStringLiteral("qrchtGrafico");
    g.rect = QRectF(0, 0, m_tamanho.width(), m_tamanho.height());
    g.bordas = relBordaTodas;
    // About 96 pixels an inch, the size the chart is laid out at on screen.
    const QSize pixels(qRound(m_tamanho.width() * 96 / 25.4), qRound(m_tamanho.height() * 96 / 25.4));
    g.figura = DesenharModeloGrafico(GraficoOrigem, pixels);
    c.AdicionarFaixa(m_tamanho.height(), {g});
    // Down to the legend lines at the foot of the page.
    const double resto = disponivel + FOLGA - m_tamanho.height();
    if (resto > 0.1)
        c.AdicionarFaixa(resto - 0.1, {});
    QList<TRelElemento> legenda;
    const QStringList &linhas = LinhasLegenda();
    for (int i = 0; i < linhas.size(); ++i)
        legenda << Rotulo(QStringLiteral("qrlLegenda%1").arg(i + 1), linhas[i],
                          QRectF(0, i * LINHA_LEGENDA, largura, LINHA_LEGENDA), FONTE_LEGENDA);
    c.AdicionarFaixa(3 * LINHA_LEGENDA, legenda);
}
