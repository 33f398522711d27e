/*
 * Prints the transect grid in landscape below a block of boxes at fixed heights. The constructor
 * takes the texts of the boxes by value, so drawing them needs no window. CabecalhoPagina places
 * the block by the constants below, and TopoTitulos and AlturaCabecalho report positions from the
 * same constants, so a change in the height of a box has to be carried through the ones that
 * follow it.
 */
#include "editors/RepMedDescADCP.h"

#include <QFontMetricsF>

namespace {
constexpr double TAMANHO = 8;
// The header block: station box, identification box, "Medições:".
constexpr double TOPO_ESTACAO = 9, ALTURA_ESTACAO = 14, TOPO_IDENTIFICACAO = 25, ALTURA_IDENTIFICACAO = 9,
                 TOPO_MEDICOES = 36, TOPO_TITULOS = 41;
}  // namespace

TRepMedDescADCP::TRepMedDescADCP(TDadosRelMedDescADCP dados) : m_dados(std::move(dados))
{
    Orientacao = QPageLayout::Landscape;
}

void TRepMedDescADCP::PreencherRelatorio()
{
    // CaptionJanela wins over the title in the data, so it has to be set before this call to have
    // an effect.
    Titulo = CaptionJanela.isEmpty() ? m_dados.titulo : CaptionJanela;
    TRepGrid::PreencherRelatorio();
}

int TRepMedDescADCP::NumLinhas() const { return m_dados.numLinhas; }

// The header ends 17 pixels, converted to mm, plus 1 mm below the top of the headings.
double TRepMedDescADCP::AlturaCabecalho() const { return TOPO_TITULOS + PixelsParaMm(17) + 1; }

double TRepMedDescADCP::TopoTitulos() const { return TOPO_TITULOS; }

void TRepMedDescADCP::CabecalhoPagina(QList<TRelElemento> &el, int numeroPagina)
{
    TRepGrid::CabecalhoPagina(el, numeroPagina);
    const double L = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    // The frame starts 1.5 mm below topo, so the 4 mm high title straddles its upper border, and
    // the white background hides the line behind the text.
    auto caixa = [&](const QString &nome, const QString &titulo, double topo, double altura) {
        TRelElemento moldura = Rotulo(nome, QString(), QRectF(0, topo + 1.5, L, altura - 1.5), TAMANHO);
        moldura.bordas = relBordaTodas;
        el << moldura;
        TRelElemento t = Rotulo(nome + QStringLiteral("Titulo"), titulo, QRectF(3, topo, 40, 4), TAMANHO, true);
        t.fundo = Qt::white;
        // Replaces the provisional 40 mm by the measured width, scaled by 25.4 / 72 to mm: an
        // advance of 72 gives 25.4 + 2 = 27.4 mm.
        t.rect.setWidth(QFontMetricsF(QFont(t.familia, 9, QFont::Bold)).horizontalAdvance(titulo) * 25.4 / 72 + 2);
        el << t;
    };
    auto par = [&](const QString &nome, const QString &rotulo, const QString &valor, double x, double y, double fim) {
        // Estimates the caption's width from its length: "Nome:" has 5 characters and gets 5 * 1.8
        // + 1 = 10 mm. The value takes the rest up to 1 mm before fim, but at least 4 mm.
        const double lr = rotulo.size() * 1.8 + 1;
        el << Rotulo(nome + QStringLiteral("Tit"), rotulo, QRectF(x, y, lr, 4), TAMANHO, true);
        el << Rotulo(nome, valor, QRectF(x + lr, y, std::max(4.0, fim - x - lr - 1), 4), TAMANHO);
    };
    caixa(QStringLiteral("qrsEstacao"), QStringLiteral(" Estação"), TOPO_ESTACAO, ALTURA_ESTACAO);
    const TDadosRelMedicao &d = m_dados;
    const QList<TCampoRelatorio> estacao = {
        {QStringLiteral("Nome:"), QStringLiteral("qrlEstacaoNome"), d.estacaoNome},
        {QStringLiteral("Código:"), QStringLiteral("qrlEstacaoCodigo"), d.estacaoCodigo},
        {QStringLiteral("Área de drenagem (km2):"), QStringLiteral("qrlEstacaoAreaDrenagem"), d.estacaoAreaDrenagem},
        {QStringLiteral("Responsável:"), QStringLiteral("qrlEstacaoResponsavel"), d.estacaoResponsavel},
        {QStringLiteral("Rio:"), QStringLiteral("qrlEstacaoRio"), d.estacaoRio},
        {QStringLiteral("Município:"), QStringLiteral("qrlEstacaoMunicipio"), d.estacaoMunicipio},
        {QStringLiteral("UF:"), QStringLiteral("qrlEstacaoUF"), d.estacaoUF},
        {QStringLiteral("Operadora:"), QStringLiteral("qrlEstacaoOperadora"), d.estacaoOperadora}};
    const double xs[] = {2, L * 0.4, L * 0.56, L * 0.82};
    for (int i = 0; i < estacao.size(); ++i) {
        // Four fields to a line: index 5, the município, falls in column 1 of the second line, at
        // y = 9 + 4 + 5 = 18 mm.
        const int c = i % 4;
        par(estacao[i].nome, estacao[i].rotulo, estacao[i].valor, xs[c], TOPO_ESTACAO + 4 + (i / 4) * 5,
            c == 3 ? L - 1 : xs[c + 1]);
    }
    caixa(QStringLiteral("qrsIdentificacao"), QStringLiteral(" Identificação "), TOPO_IDENTIFICACAO,
          ALTURA_IDENTIFICACAO);
    // Each field gets a quarter of the width, so the line has room for four; a fifth would start
    // beyond the right edge.
    for (int i = 0; i < d.identificacao.size(); ++i)
        par(d.identificacao[i].nome, d.identificacao[i].rotulo, d.identificacao[i].valor, 2 + i * L / 4,
            TOPO_IDENTIFICACAO + 4, 2 + (i + 1) * L / 4);
    el << Rotulo(QStringLiteral("qrlMedicoes"), QStringLiteral("Medições:"), QRectF(0, TOPO_MEDICOES, 30, 4),
                 TAMANHO, true);
}
