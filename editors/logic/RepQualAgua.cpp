/*
 * Composes the water-quality report: a collection box and then a table of parameters that flows
 * through side-by-side blocks and over further pages. Compor works out how many rows and blocks
 * fit, has each row assigned a page, block and line, and then prints page by page. Since blocks
 * stand next to each other, a printed line is one band that gathers cells from rows far apart in
 * the list. The cells are also collected in Rotulos.
 */
#include "editors/logic/RepQualAgua.h"

#include "editors/logic/QualAgua.h"

#include <algorithm>

namespace {
constexpr double TAMANHO_QUALAGUA = 8;

// The columns of a block as designed (pixels): left and width.
struct TColuna {
    const char *nome;
    const char *titulo;
    double esquerda, largura;
};
// Each column starts one pixel before the previous one ends (0 + 29 against 28), so neighbours
// share a border line. The order is also that of the values within a row.
constexpr TColuna COLUNAS[] = {
    {"qrlNumLinha", " #", 0, 29},
    {"qrlParametro", " Parâmetro", 28, 233},
    {"qrlValor", " Valor", 260, 56},
    {"qrlStatus", " Status", 315, 41},
};
constexpr double LARGURA_BLOCO_PX = 315 + 41;
constexpr double ESPACO_BLOCOS_PX = 10;
constexpr double ALTURA_TITULOS_PX = 17;
constexpr double ALTURA_LINHA_PX = 16;
// Room kept so that a band that fits by the count also fits by the sums.
constexpr double FOLGA_MM = 0.05;
}  // namespace

TRepQualAgua::TRepQualAgua(TDadosRelQualAgua dados) : TRepMedicao(dados), m_qa(std::move(dados)) {}

void TRepQualAgua::Compor(TRelCompositor &c)
{
    // Starts the collected labels afresh, so composing again doesn't add to those of an earlier
    // run.
    Rotulos.clear();
    TRepMedicao::Compor(c);
    const TDadosRelQualAgua &j = m_qa;
    const double L = c.LarguraFaixa();

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsColeta"), QStringLiteral(" Coleta "), L, 25);
    const double fim = L * 0.6;
    Par(el, QStringLiteral("Posição horizontal:"), QStringLiteral("qrlPosHorizColeta"),
        j.posHorizColeta, 2, 5, fim);
    Par(el, QStringLiteral("Posição vertical:"), QStringLiteral("qrlPosVertColeta"),
        j.posVertColeta, 2, 10, fim);
    Par(el, QStringLiteral("Choveu:"), QStringLiteral("qrlChoveu"), j.choveu, 2, 15, fim);
    Par(el, QStringLiteral("Profundidade (m):"), QStringLiteral("qrlProfundidade"), j.profundidade, 2, 20,
        fim);
    c.AdicionarFaixa(27, el);

    el.clear();
    el << Rotulo(QStringLiteral("qrlParametros"), QStringLiteral("Parâmetros:"), QRectF(0, 1, 40, 4.5), 9, true);
    el << Rotulo(QStringLiteral("qrlStatusObs"), LegendaStatusQualAgua(), QRectF(L / 2, 1.5, L / 2, 4), TAMANHO_QUALAGUA,
                 false, false, Qt::AlignRight);
    c.AdicionarFaixa(6.5, el);

    // The blocks as designed, narrowed where needed so that two fit across the band.
    const double escala = std::min(1.0, (L - PixelsParaMm(ESPACO_BLOCOS_PX)) / (2 * PixelsParaMm(LARGURA_BLOCO_PX)));
    // Only widths shrink; the gap and the heights keep their size. With L = 190, a gap of 3 and a
    // block of 110 the scale is 187 / 220 = 0.85, giving 93.5 a block, and two with the gap fill
    // 190 exactly.
    const double largura = PixelsParaMm(LARGURA_BLOCO_PX) * escala;
    const double espaco = PixelsParaMm(ESPACO_BLOCOS_PX);
    const double hTit = PixelsParaMm(ALTURA_TITULOS_PX), h = PixelsParaMm(ALTURA_LINHA_PX);
    const int blocos = BlocosPorPagina(L, largura, espaco);
    // Read only after the bands above were added, as the first page offers just what they leave.
    const int primeira = LinhasPorBloco(c.AlturaRestante() - FOLGA_MM, hTit, h);
    // The floor of 1 lets later pages take a row even when the body is too low for the count.
    const int outras = std::max(1, LinhasPorBloco(c.AlturaCorpo() - FOLGA_MM, hTit, h));

    const QList<QStringList> &linhas = j.linhas;
    // pos[i] belongs to linhas[i]; the loop below relies on this and on the rows of a page lying
    // next to each other.
    const QList<TPosicaoTabela> pos = DistribuirLinhas(int(linhas.size()), primeira, outras, blocos);

    auto celula = [&](const TColuna &col, int bloco, double y, double altura, const QString &texto, bool titulo) {
        TRelElemento e = Rotulo(QString::fromLatin1(col.nome) + (titulo ? QStringLiteral("Tit") : QString()), texto,
                                QRectF(bloco * (largura + espaco) + PixelsParaMm(col.esquerda) * escala, y,
                                       PixelsParaMm(col.largura) * escala, altura),
                                TAMANHO_QUALAGUA, titulo);
        // Value cells have no top border, since the cell above draws that line.
        e.bordas = titulo ? relBordaTodas : (relBordaEsquerda | relBordaDireita | relBordaBase);
        e.corBorda = titulo ? QColor(Qt::black) : QColor(Qt::gray);
        return e;
    };
    qsizetype k = 0;
    while (k < pos.size()) {
        const int pagina = pos[k].pagina;
        // Page 0 continues below the caption; if the first row is already placed on a later page,
        // the new page comes before any heading.
        if (pagina > 0)
            c.NovaPagina();
        qsizetype fimPagina = k;
        int usados = 0, maior = 0;
        // Finds the end of this page's rows, the blocks in use and the deepest line. Rows in
        // blocks 0 and 1 with highest linha 4 give usados = 2 and maior = 5.
        while (fimPagina < pos.size() && pos[fimPagina].pagina == pagina) {
            usados = std::max(usados, pos[fimPagina].bloco + 1);
            maior = std::max(maior, pos[fimPagina].linha + 1);
            ++fimPagina;
        }
        el.clear();
        for (int b = 0; b < usados; ++b)
            for (const TColuna &col : COLUNAS)
                el << celula(col, b, 0, hTit, QString::fromUtf8(col.titulo), true);
        Rotulos << el;
        c.AdicionarFaixa(hTit, el);
        for (int r = 0; r < maior; ++r) {
            el.clear();
            // Gathers the cells of line r from all blocks; where a block has ended earlier, its
            // place stays blank.
            for (qsizetype i = k; i < fimPagina; ++i) {
                if (pos[i].linha != r)
                    continue;
                for (int cc = 0; cc < 4; ++cc)
                    el << celula(COLUNAS[cc], pos[i].bloco, 0, h, QLatin1Char(' ') + linhas[i].value(cc), false);
            }
            Rotulos << el;
            c.AdicionarFaixa(h, el);
        }
        // At least the row at k was counted, so the loop always advances. An empty list never
        // enters it and prints no headings.
        k = fimPagina;
    }

}
