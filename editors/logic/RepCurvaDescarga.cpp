/*
 * Composes the rating-curve report: the base class lays out its part first, then come the equation
 * box, the chart and the stage-discharge table. The table goes through a shared routine that takes
 * its row height and first-row position from template labels and starts a new page for each
 * portion of rows. Positions are relative to the band being added.
 */
#include "editors/logic/RepCurvaDescarga.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double TAMANHO = 8;
}

void ComporTabelaColunas(TRepDados &rel, TRelCompositor &c, const QList<TRelElemento> &cabecalho,
                         const TModeloColunas &modelo, const QList<QStringList> &linhas)
{
    // Without a template there is no row height to work from, so nothing is added, not even a
    // page.
    if (modelo.modelos.isEmpty())
        return;
    const double alturaLinha = modelo.modelos.first().rect.height();
    const double topo = modelo.modelos.first().rect.top();
    const int porColuna = LinhasPorColuna(rel.TamanhoPapel().height(), rel.MargemTopo, rel.MargemBase,
                                          rel.AlturaCabecalho(), rel.AlturaRodape(), topo, alturaLinha);
    const double largura = LarguraGrupo(modelo);
    const double L = c.LarguraFaixa();
    // Groups whose last label still ends inside the band.
    const double direita = largura - 10;
    // The first group needs direita and each further one a full largura. With largura 60 and a
    // band of 170, (170 - 50) / 60 gives 2, plus 1 makes 3 groups. A band too narrow for one still
    // gets one.
    const int grupos = std::max(1, int(std::floor((L - direita) / largura)) + 1);
    const double altura = topo + porColuna * alturaLinha;
    const qsizetype porPagina = qsizetype(porColuna) * grupos;
    qsizetype inicio = 0;
    // The body runs before the test, so an empty table still gets its page with the caption.
    do {
        c.NovaPagina();
        QList<TRelElemento> el = cabecalho;
        el << ColunasRotulos(modelo, linhas.mid(inicio, porPagina), porColuna);
        c.AdicionarFaixa(altura, el);
        inicio += porPagina;
    } while (inicio < linhas.size());
}

// The base is initialised before m_curva, so it reads dados before the move empties it.
TRepCurvaDescarga::TRepCurvaDescarga(TDadosRelCurvaDescarga dados) : TRepMedicao(dados), m_curva(std::move(dados)) {}

int TRepCurvaDescarga::LinhasPorColunaTabela() const
{
    // Gives the same count as ComporTabelaColunas as long as the templates in Compor use this top
    // and row height.
    return LinhasPorColuna(TamanhoPapel().height(), MargemTopo, MargemBase, AlturaCabecalho(), AlturaRodape(),
                           TOPO_PRIMEIRA_LINHA, AlturaLinha);
}

void TRepCurvaDescarga::Compor(TRelCompositor &c)
{
    TRepMedicao::Compor(c);
    const double L = c.LarguraFaixa();
    const QList<TCampoRelatorio> &equacao = m_curva.equacao;

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsEquacao"), QStringLiteral(" Equação "), L, 32);
    // The list must hold at least the equation type, as its first entry is read unconditionally.
    Par(el, equacao[0].rotulo, equacao[0].nome, equacao[0].valor, 2, 5, L / 2);
    // Position decides the column: entries 1 to 3 go at x 2, entries 4 to 7 at a quarter of the
    // width. Entry 7 lands at y 10 + 3 * 4.5 = 23.5, inside the box of 32.
    for (int i = 1; i < equacao.size(); ++i) {
        const bool potencia = i <= 3;
        const double x = potencia ? 2 : L / 4;
        const double y = 10 + ((potencia ? i - 1 : i - 4) * 4.5);
        Par(el, equacao[i].rotulo, equacao[i].nome, equacao[i].valor, x, y, x + L / 4 - 4);
    }
    const QList<std::pair<QString, QString>> equacoes = {
        {QStringLiteral("Potência:"), QStringLiteral("Q(H) = a(H - h0)^n")},
        {QStringLiteral("Linear:"), QStringLiteral("Q(H) = a0 + a1H")},
        {QStringLiteral("Parabólica:"), QStringLiteral("Q(H) = a0 + a1H + a2H^2")},
        {QStringLiteral("Cúbica:"), QStringLiteral("Q(H) = a0 + a1H + a2H^2 + a3H^3")}};
    for (int i = 0; i < equacoes.size(); ++i) {
        el << Rotulo(QStringLiteral("qrlEquacaoNome%1").arg(i + 1), equacoes[i].first,
                     QRectF(L / 2, 10 + i * 4.5, 20, 4), TAMANHO, true);
        el << Rotulo(QStringLiteral("qrlEquacao%1").arg(i + 1), equacoes[i].second,
                     QRectF(L / 2 + 21, 10 + i * 4.5, L / 2 - 23, 4), TAMANHO);
    }
    c.AdicionarFaixa(34, el);

    CaixaGrafico(c, m_curva.grafico);

    QList<TRelElemento> cabecalho;
    cabecalho << Rotulo(QStringLiteral("qrlTabelaTit"), QStringLiteral("Tabela Cota X Vazão:"), QRectF(2, 0, 40, 4),
                        TAMANHO, true);
    cabecalho << Rotulo(QStringLiteral("qrlTabelaPassoCotaTit"), QStringLiteral("Passo da cota (cm):"),
                        QRectF(50, 0, 32, 4), TAMANHO, true);
    cabecalho << Rotulo(QStringLiteral("qrlTabelaPassoCota"), m_curva.passo, QRectF(83, 0, 30, 4), TAMANHO);
    TModeloColunas m;
    const double h = AlturaLinha, y0 = TOPO_PRIMEIRA_LINHA;
    m.titulos << Rotulo(QStringLiteral("qrlNumLinhaTit"), QStringLiteral(" #"), QRectF(2, y0 - 5, 10, 4), TAMANHO, true);
    m.titulos << Rotulo(QStringLiteral("qrlCotaTit"), QStringLiteral(" Cota (cm)"), QRectF(13, y0 - 5, 18, 4),
                        TAMANHO, true);
    m.titulos << Rotulo(QStringLiteral("qrlVazaoTit"), QStringLiteral(" Vazão (m3/s)"), QRectF(32, y0 - 5, 22, 4),
                        TAMANHO, true);
    // Empty templates, in the column order of the table's rows. They share y0 and h because the
    // first one sets the row layout for all.
    m.modelos << Rotulo(QStringLiteral("qrlNumLinha"), QString(), QRectF(2, y0, 10, h), TAMANHO);
    m.modelos << Rotulo(QStringLiteral("qrlCota"), QString(), QRectF(13, y0, 18, h), TAMANHO);
    m.modelos << Rotulo(QStringLiteral("qrlVazao"), QString(), QRectF(32, y0, 22, h), TAMANHO);
    ComporTabelaColunas(*this, c, cabecalho, m, m_curva.tabela);
}
