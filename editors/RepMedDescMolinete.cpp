/*
 * Prints the verticals grid in landscape below framed boxes whose heights follow their number of
 * fields. PreencherRelatorio turns the data given to the constructor into m_caixas, and
 * TopoTitulos, AlturaCabecalho and CabecalhoPagina all work from that list, so it has to be filled
 * before they are called. TopoTitulos and CabecalhoPagina each compute the box heights; the two
 * sums must agree, or the column headings would no longer start below the last box.
 */
#include "editors/RepMedDescMolinete.h"

#include <QFontMetricsF>

namespace {
constexpr double TAMANHO_MOLINETE = 7;
constexpr double TOPO = 9, ALTURA_LINHA = 4.2;
}  // namespace

namespace {
// The captions and value-label names of a box, zipped with the values the window handed over.
QList<TCampoRelatorio> Campos(const QList<std::pair<const char *, const char *>> &rotulosNomes, const QStringList &valores)
{
    QList<TCampoRelatorio> campos;
    // Pairs by position alone, so the values must come in the order of the captions. A list that
    // is too short leaves the remaining values empty, since value() returns an empty string past
    // the end; surplus values are ignored.
    for (qsizetype i = 0; i < rotulosNomes.size(); ++i)
        campos << TCampoRelatorio{QString::fromUtf8(rotulosNomes[i].first), QString::fromLatin1(rotulosNomes[i].second),
                                  valores.value(i)};
    return campos;
}
}  // namespace

TRepMedDescMolinete::TRepMedDescMolinete(TDadosRelMedDescMolinete dados) : m_dados(std::move(dados))
{
    Orientacao = QPageLayout::Landscape;
}

void TRepMedDescMolinete::PreencherRelatorio()
{
    const TDadosRelMedDescMolinete &d = m_dados;
    Titulo = d.titulo;
    // Assigns the whole list, so a second call replaces the boxes instead of adding them again.
    // The number closing each entry is its fields per line. The identification fields arrive with
    // captions and names already attached, so they skip Campos.
    m_caixas = {
        {QStringLiteral("qrsEstacao"), QStringLiteral(" Estação "),
         Campos({{"Nome:", "qrlEstacaoNome"}, {"Código:", "qrlEstacaoCodigo"},
                 {"Área de drenagem (km2):", "qrlEstacaoAreaDrenagem"}, {"Responsável:", "qrlEstacaoResponsavel"},
                 {"Rio:", "qrlEstacaoRio"}, {"Município:", "qrlEstacaoMunicipio"}, {"UF:", "qrlEstacaoUF"},
                 {"Operadora:", "qrlEstacaoOperadora"}},
                {d.estacaoNome, d.estacaoCodigo, d.estacaoAreaDrenagem, d.estacaoResponsavel, d.estacaoRio,
                 d.estacaoMunicipio, d.estacaoUF, d.estacaoOperadora}),
         4},
        {QStringLiteral("qrsIdentificacao"), QStringLiteral(" Identificação "), d.identificacao, 4},
        {QStringLiteral("qrsMolinete"), QStringLiteral(" Molinete "),
         Campos({{"Limite inferior l (rps):", "qrlLimiteInf"}, {"Limite superior L (rps):", "qrlLimiteSup"},
                 {"Nr. rot./toque:", "qrlRotToque"}, {"Aferido em:", "qrlAferido"}, {"a1 =", "qrlA1"},
                 {"b1 =", "qrlB1"}, {"a2 =", "qrlA2"}, {"b2 =", "qrlB2"}, {"a3 =", "qrlA3"}, {"b3 =", "qrlB3"},
                 {"Info. molinete/hélice:", "qrlInfoMolinete"}},
                d.molinete),
         6},
        {QStringLiteral("qrsMedicao"), QStringLiteral(" Medição "),
         Campos({{"Cota inicial (cm):", "qrlCotaInicial"}, {"Cota final (cm):", "qrlCotaFinal"},
                 {"Delta (m):", "qrlDelta"}, {"Lastro (kg):", "qrlLastro"}, {"Tipo de med.:", "qrlTipoMedicao"},
                 {"Margem inicial:", "qrlMargemInicial"}, {"Num. verticais:", "qrlNumVerticais"},
                 {"1a. dist. (m):", "qrlPrimDist"}, {"Variação (m):", "qrlVariacao"},
                 {"Tempo const. (s):", "qrlTempoConst"}, {"Método de calc.:", "qrlMetodoCalc"},
                 {"PI-NA (m):", "qrlPINA"}, {"NA-PF (m):", "qrlNAPF"}, {"Equipe:", "qrlEquipe"}},
                d.medicao),
         6},
        {QStringLiteral("qrsResumo"), QStringLiteral(" Resumo "),
         Campos({{"Cota (cm):", "qrlCota"}, {"Vazão (m3/s):", "qrlVazao"}, {"Área molhada (m2):", "qrlAreaMolhada"},
                 {"Largura (m):", "qrlLargura"}, {"Vel. média (m/s):", "qrlVelMedia"},
                 {"Profundidade (m):", "qrlProfundidade"}},
                d.resumo),
         6}};
    // Runs last, when the boxes that determine the header's height are in place.
    TRepGrid::PreencherRelatorio();
}

int TRepMedDescMolinete::NumLinhas() const { return m_dados.numLinhas; }

double TRepMedDescMolinete::TopoTitulos() const
{
    double y = TOPO;
    // Rounds the lines up: the 11 fields of the meter box at 6 per line need (11 + 5) / 6 = 2
    // lines, so 2 * 4.2 + 5 = 13.4 mm. A box without fields still takes 5 mm.
    for (const TCaixa &c : m_caixas)
        y += (int(c.campos.size() + c.porLinha - 1) / c.porLinha) * ALTURA_LINHA + 5;
    return y + 1;
}

// Varies with the boxes, so before PreencherRelatorio it would count none of them.
double TRepMedDescMolinete::AlturaCabecalho() const { return TopoTitulos() + PixelsParaMm(17) + 1; }

void TRepMedDescMolinete::CabecalhoPagina(QList<TRelElemento> &el, int numeroPagina)
{
    TRepGrid::CabecalhoPagina(el, numeroPagina);
    const double L = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    double y = TOPO;
    for (const TCaixa &c : m_caixas) {
        const int linhas = int(c.campos.size() + c.porLinha - 1) / c.porLinha;
        // The 4 mm here and the 1 mm gap added at the end of the loop make up the 5 mm per box in
        // TopoTitulos.
        const double altura = linhas * ALTURA_LINHA + 4;
        TRelElemento moldura = Rotulo(c.nome, QString(), QRectF(0, y + 1.5, L, altura - 1.5), TAMANHO_MOLINETE);
        moldura.bordas = relBordaTodas;
        el << moldura;
        TRelElemento t = Rotulo(c.nome + QStringLiteral("Titulo"), c.titulo, QRectF(3, y, 30, 3.5), TAMANHO_MOLINETE, true);
        // The title lies across the upper border of the frame; its white background interrupts the
        // line there.
        t.fundo = Qt::white;
        // Measured at size 8 although the label is made with 7, which leaves some slack besides
        // the 2 mm.
        t.rect.setWidth(QFontMetricsF(QFont(t.familia, 8, QFont::Bold)).horizontalAdvance(c.titulo) * 25.4 / 72 + 2);
        el << t;
        // Equal columns, with 2 mm kept free at each side of the frame.
        const double coluna = (L - 4) / c.porLinha;
        for (int i = 0; i < c.campos.size(); ++i) {
            // Index 7 at 6 per line falls in column 1 of the second line, so yy = y + 3.5 + 4.2 =
            // y + 7.7.
            const double x = 2 + (i % c.porLinha) * coluna, yy = y + 3.5 + (i / c.porLinha) * ALTURA_LINHA;
            const TCampoRelatorio &campo = c.campos[i];
            // A narrower estimate per character than in the ADCP report, to go with the smaller
            // type: "Nome:" gets 5 * 1.6 + 1 = 9 mm.
            const double lr = campo.rotulo.size() * 1.6 + 1;
            el << Rotulo(campo.nome + QStringLiteral("Tit"), campo.rotulo, QRectF(x, yy, lr, 3.5), TAMANHO_MOLINETE, true);
            // The minimum of 4 mm keeps the width positive when a long caption uses up the column;
            // the value may then run past it.
            el << Rotulo(campo.nome, campo.valor, QRectF(x + lr, yy, std::max(4.0, coluna - lr - 1), 3.5), TAMANHO_MOLINETE);
        }
        y += altura + 1;
    }
}
