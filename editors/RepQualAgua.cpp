/*
 * Builds the printed report of a water-quality sample: a box about the collection, then a table of
 * the parameters that have data. The table rows are first collected from the window's grid, then
 * spread over pages, side-by-side blocks and rows by the layout helpers, and finally emitted page
 * by page. The compositor receives horizontal bands, so a band carries the cells of all blocks
 * that share a row. Rotulos keeps a copy of the table's labels after composition.
 */
#include "editors/RepQualAgua.h"

#include "core/RegistrosMedicao.h"
#include "editors/FormQualAgua.h"
#include "shell/EditMascara.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace {
constexpr double TAMANHO = 8;

// The columns of a block as designed (pixels): left and width.
struct TColuna {
    // Base of the label name; celula appends "Tit" to it for the heading.
    const char *nome;
    const char *titulo;
    double esquerda, largura;
};
// Neighbouring columns overlap by one pixel so that their borders fall on one line: the first ends
// at 0 + 29 = 29 and the second starts at 28. The order must match that of the textos array in
// Compor.
constexpr TColuna COLUNAS[] = {
    {"qrlNumLinha", " #", 0, 29},
    {"qrlParametro", " Parâmetro", 28, 233},
    {"qrlValor", " Valor", 260, 56},
    {"qrlStatus", " Status", 315, 41},
};
// Right edge of the last column, 356 pixels. It has to follow any change to COLUNAS.
constexpr double LARGURA_BLOCO_PX = 315 + 41;
constexpr double ESPACO_BLOCOS_PX = 10;
constexpr double ALTURA_TITULOS_PX = 17;
constexpr double ALTURA_LINHA_PX = 16;
// Room kept so that a band that fits by the count also fits by the sums.
constexpr double FOLGA_MM = 0.05;
}  // namespace

TRepQualAgua::TRepQualAgua(TFormQualAgua *janela) : TRepMedicao(janela), m_qa(janela) {}

QList<TCampoRelatorio> TRepQualAgua::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicao::CamposIdentificacao();
    const TFormQualAgua &j = *m_qa;
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), j.meData->TextoMascara()}
      << TCampoRelatorio{QStringLiteral("Hora:"), QStringLiteral("qrlHora"), j.meHora->TextoMascara()}
      << TCampoRelatorio{QStringLiteral("Número da medição:"), QStringLiteral("qrlNumMedicao"),
                         j.edtNumMedicao->text()};
    return c;
}

void TRepQualAgua::Compor(TRelCompositor &c)
{
    // Emptied before the window check, so labels of an earlier composition never remain.
    Rotulos.clear();
    TRepMedicao::Compor(c);
    if (!m_qa)
        return;
    const TFormQualAgua &j = *m_qa;
    const double L = c.LarguraFaixa();

    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsColeta"), QStringLiteral(" Coleta "), L, 25);
    const double fim = L * 0.6;
    Par(el, QStringLiteral("Posição horizontal:"), QStringLiteral("qrlPosHorizColeta"),
        j.cbPosHorizColeta->currentText().trimmed(), 2, 5, fim);
    Par(el, QStringLiteral("Posição vertical:"), QStringLiteral("qrlPosVertColeta"),
        j.cbPosVertColeta->currentText().trimmed(), 2, 10, fim);
    Par(el, QStringLiteral("Choveu:"), QStringLiteral("qrlChoveu"), j.cbChoveu->currentText().trimmed(), 2, 15, fim);
    Par(el, QStringLiteral("Profundidade (m):"), QStringLiteral("qrlProfundidade"), j.edtProfundidade->text(), 2, 20,
        fim);
    c.AdicionarFaixa(27, el);

    el.clear();
    el << Rotulo(QStringLiteral("qrlParametros"), QStringLiteral("Parâmetros:"), QRectF(0, 1, 40, 4.5), 9, true);
    el << Rotulo(QStringLiteral("qrlStatusObs"), LegendaStatusQualAgua(), QRectF(L / 2, 1.5, L / 2, 4), TAMANHO,
                 false, false, Qt::AlignRight);
    c.AdicionarFaixa(6.5, el);

    // The blocks as designed, narrowed where needed so that two fit across the band.
    const double escala = std::min(1.0, (L - PixelsParaMm(ESPACO_BLOCOS_PX)) / (2 * PixelsParaMm(LARGURA_BLOCO_PX)));
    // The scale narrows widths and left edges only; row heights and the gap between blocks keep
    // their size. Two full blocks and the gap need 2 * 356 + 10 = 722 pixels, and below that width
    // the scale drops under 1.
    const double largura = PixelsParaMm(LARGURA_BLOCO_PX) * escala;
    const double espaco = PixelsParaMm(ESPACO_BLOCOS_PX);
    const double hTit = PixelsParaMm(ALTURA_TITULOS_PX), h = PixelsParaMm(ALTURA_LINHA_PX);
    const int blocos = BlocosPorPagina(L, largura, espaco);
    // The first page has just the room left under the bands already added, so this must be
    // computed after them.
    const int primeira = LinhasPorBloco(c.AlturaRestante() - FOLGA_MM, hTit, h);
    // Later pages have the whole body. At least one row is demanded so that the distribution can
    // advance even on a very low page.
    const int outras = std::max(1, LinhasPorBloco(c.AlturaCorpo() - FOLGA_MM, hTit, h));

    struct TLinha {
        QString numero, parametro, valor, marca;
    };
    QList<TLinha> linhas;
    const QTableWidget *g = j.tsgParametros;
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n) {
        const QString valor = j.Valor(n);
        const int status = j.Status(n);
        // Parameters with neither value nor mark are left out, so the printed rows close up; the
        // number shown is the one from the grid.
        if (!LinhaComDadoQualAgua(valor, status))
            continue;
        // Parameters count from 1 and grid rows from 0.
        linhas << TLinha{g->item(n - 1, TFormQualAgua::colNumero)->text(),
                         g->item(n - 1, TFormQualAgua::colParametro)->text(), valor,
                         SimbolosStatus::QualAgua(status)};
    }
    // Entry i of pos is the place of entry i of linhas, and the loops below rely on the two
    // sharing that index.
    const QList<TPosicaoTabela> pos = DistribuirLinhas(int(linhas.size()), primeira, outras, blocos);

    auto celula = [&](const TColuna &col, int bloco, double y, double altura, const QString &texto, bool titulo) {
        TRelElemento e = Rotulo(QString::fromLatin1(col.nome) + (titulo ? QStringLiteral("Tit") : QString()), texto,
                                QRectF(bloco * (largura + espaco) + PixelsParaMm(col.esquerda) * escala, y,
                                       PixelsParaMm(col.largura) * escala, altura),
                                TAMANHO, titulo);
        // Body cells have no top border, because the base of the cell above already draws that
        // line.
        e.bordas = titulo ? relBordaTodas : (relBordaEsquerda | relBordaDireita | relBordaBase);
        e.corBorda = titulo ? QColor(Qt::black) : QColor(Qt::gray);
        return e;
    };
    // With no parameter to print pos is empty, and not even the headings appear.
    qsizetype k = 0;
    while (k < pos.size()) {
        const int pagina = pos[k].pagina;
        // Page 0 is the current one. A first group that already belongs to a later page also gets
        // its page break here.
        if (pagina > 0)
            c.NovaPagina();
        qsizetype fimPagina = k;
        int usados = 0, maior = 0;
        // Finds the end of this page's run of entries, which needs pos to be grouped by page. On
        // the way it notes how many blocks and rows the page really uses, so that unused blocks
        // get no headings.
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
            for (qsizetype i = k; i < fimPagina; ++i) {
                // Picks from the page the entries of row r, one per block that reaches so far
                // down. A shorter last block just adds nothing to the band.
                if (pos[i].linha != r)
                    continue;
                const TLinha &l = linhas[i];
                const QString textos[] = {l.numero, l.parametro, l.valor, l.marca};
                for (int cc = 0; cc < 4; ++cc)
                    el << celula(COLUNAS[cc], pos[i].bloco, 0, h, QLatin1Char(' ') + textos[cc], false);
            }
            Rotulos << el;
            c.AdicionarFaixa(h, el);
        }
        k = fimPagina;
    }

}
