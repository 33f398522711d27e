/*
 * Lays out what the measurement reports have in common and supplies the drawing helpers their own
 * Compor methods build on. The base Compor adds the station box and an identification box whose
 * height follows the number of fields; derived reports call it first and then add their bands.
 * Helpers either append elements to a list, leaving the band to the caller, or add a whole band
 * themselves. Sizes are in millimetres.
 */
#include "editors/logic/RepMedicao.h"

#include <QFontMetricsF>

namespace {
constexpr double TAMANHO_MEDICAO = 8;
}

TRepMedicao::TRepMedicao(TDadosRelMedicao dados) : m_dados(std::move(dados)) {}

void TRepMedicao::PreencherRelatorio()
{
    // The base fills the report first, so the window's title replaces any title set there.
    TRepRegistro::PreencherRelatorio();
    Titulo = m_dados.titulo;
}

// The frame starts at 1.5 and ends at altura, so altura counts from the top of the band. The
// caption must stay the last element added, as some reports rename it through last().
void TRepMedicao::Caixa(QList<TRelElemento> &el, const QString &nome, const QString &titulo, double largura,
                        double altura)
{
    TRelElemento moldura = Rotulo(nome, QString(), QRectF(0, 1.5, largura, altura - 1.5), TAMANHO_MEDICAO);
    moldura.bordas = relBordaTodas;
    el << moldura;
    TRelElemento t = Rotulo(nome + QStringLiteral("Titulo"), titulo, QRectF(3, 0, 80, 4), TAMANHO_MEDICAO, true);
    // The white ground interrupts the frame's top line behind the caption.
    t.fundo = Qt::white;
    // Replaces the provisional 80 mm by the measured text, taken as 1/72 inch units: an advance of
    // 72 gives 25.4 + 2 = 27.4 mm.
    t.rect.setWidth(QFontMetricsF(QFont(t.familia, 9, QFont::Bold)).horizontalAdvance(titulo) * 25.4 / 72 + 2);
    el << t;
}

void TRepMedicao::Par(QList<TRelElemento> &el, const QString &rotulo, const QString &nome, const QString &valor,
                      double x, double y, double xFim)
{
    // About 1.8 mm per bold character of 8 points.
    const double lr = rotulo.size() * 1.8 + 1;
    // "Nome:" has 5 characters, so its caption is 10 mm wide; from x = 2 the value starts at 12.
    // The value stops 1 mm before xFim but keeps at least 4 mm, even if that passes xFim.
    el << Rotulo(nome + QStringLiteral("Tit"), rotulo, QRectF(x, y, lr, 4), TAMANHO_MEDICAO, true);
    el << Rotulo(nome, valor, QRectF(x + lr, y, std::max(4.0, xFim - x - lr - 1), 4), TAMANHO_MEDICAO);
}

void TRepMedicao::Compor(TRelCompositor &c)
{
    const double L = c.LarguraFaixa();
    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsEstacao"), QStringLiteral(" Estação "), L, 15);
    const TDadosRelMedicao &j = m_dados;
    const double x1 = 2, x2 = L * 0.4, x3 = L * 0.56, x4 = L * 0.82, fim = L - 1;
    Par(el, QStringLiteral("Nome:"), QStringLiteral("qrlEstacaoNome"), j.estacaoNome, x1, 5, x2);
    Par(el, QStringLiteral("Código:"), QStringLiteral("qrlEstacaoCodigo"), j.estacaoCodigo, x2, 5, x3);
    Par(el, QStringLiteral("Área de drenagem (km2):"), QStringLiteral("qrlEstacaoAreaDrenagem"),
        j.estacaoAreaDrenagem, x3, 5, x4);
    Par(el, QStringLiteral("Responsável:"), QStringLiteral("qrlEstacaoResponsavel"), j.estacaoResponsavel,
        x4, 5, fim);
    Par(el, QStringLiteral("Rio:"), QStringLiteral("qrlEstacaoRio"), j.estacaoRio, x1, 10, x2);
    Par(el, QStringLiteral("Município:"), QStringLiteral("qrlEstacaoMunicipio"), j.estacaoMunicipio, x2,
        10, x3 + 24);
    Par(el, QStringLiteral("UF:"), QStringLiteral("qrlEstacaoUF"), j.estacaoUF, x3 + 24, 10, x4);
    Par(el, QStringLiteral("Operadora:"), QStringLiteral("qrlEstacaoOperadora"), j.estacaoOperadora, x4, 10,
        fim);
    c.AdicionarFaixa(17, el);

    el.clear();
    const QList<TCampoRelatorio> &campos = m_dados.identificacao;
    // Each field as wide as its caption and a value of 25 mm; the last one of
    // a line takes the rest. A field that would pass the band starts a line.
    struct Posicao {
        double x, y, fim;
    };
    // Positions are worked out before anything is drawn, since the box's height depends on the
    // final y and a field's end may still be stretched.
    QList<Posicao> posicoes;
    double x = 2, y = 5;
    for (const TCampoRelatorio &campo : campos) {
        const double largura = campo.rotulo.size() * 1.8 + 1 + 25;
        // The test x > 2 keeps a field wider than the band from opening an empty line, and ensures
        // posicoes has an entry for last(). A caption of 10 characters needs 44 mm.
        if (x > 2 && x + largura > L - 1) {
            posicoes.last().fim = L - 1;
            x = 2;
            y += 5;
        }
        posicoes << Posicao{x, y, x + largura};
        x += largura + 4;
    }
    // Without fields the box is still printed, 10 mm high.
    if (!posicoes.isEmpty())
        posicoes.last().fim = L - 1;
    Caixa(el, QStringLiteral("qrsIdentificacao"), QStringLiteral(" Identificação "), L, y + 5);
    for (qsizetype i = 0; i < campos.size(); ++i)
        Par(el, campos[i].rotulo, campos[i].nome, campos[i].valor, posicoes[i].x, posicoes[i].y, posicoes[i].fim);
    c.AdicionarFaixa(y + 7, el);
}

void TRepMedicao::CaixaGrafico(TRelCompositor &c, const QImage &grafico)
{
    QList<TRelElemento> el;
    CaixaGrafico(el, c.LarguraFaixa(), grafico);
    c.AdicionarFaixa(86, el);
}

void TRepMedicao::CaixaGrafico(QList<TRelElemento> &el, double L, const QImage &grafico)
{
    Caixa(el, QStringLiteral("qrsGrafico"), QStringLiteral(" Gráfico "), L, 84);
    TRelElemento g;
    g.tipo = TRelElemento::Figura;
    g.nome = QStringLiteral("qrchtGrafico");
    g.rect = QRectF(2, 4, L - 4, 78);
    g.figura = grafico;
    el << g;
}
