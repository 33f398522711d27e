/*
 * Lays the visible columns of a grid out in column bands and prints the rows once per band.
 * PreencherRelatorio runs MontarColunas, which turns the column descriptions into Titulos; Compor
 * then walks bands and rows, and CabecalhoPagina draws the headings. These last two share
 * FaixaAtual, by which both pick their entries from Titulos, so the layout must be made before
 * composing. TRepGridModelo supplies rows and columns from an item model, and TRepConsulta adds a
 * title and a line of restrictions.
 */
#include "shell/RepGrid.h"

#include "core/Excecoes.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

namespace {
// Heights and tops go in pairs: headings at 40 with height 17 end at 57, inside the header's 58,
// and those of TRepConsulta end at 65 + 17 = 82, inside 83. The 25 pixels of difference make room
// for the restrictions line, so a change to one value has to be carried to its partner.
constexpr double ALTURA_CABECALHO_GRADE_PX = 58;
constexpr double ALTURA_CABECALHO_CONSULTA_PX = 83;
constexpr double TOPO_TITULOS_PX = 40;
constexpr double TOPO_TITULOS_CONSULTA_PX = 65;
constexpr double ALTURA_TITULO_PX = 17;
constexpr double ALTURA_LINHA_PX = 16;
constexpr double LINHA_CABECALHO_PX = 30;
}

// Paper size and margins must be set before this runs, because MontarColunas takes the band width
// from them.
void TRepGridBase::PreencherRelatorio()
{
    Produtor = ProdutorRelatorio();
    MontarColunas();
}

void TRepGridBase::MontarColunas()
{
    NumRotulos = 0;
    TotalLinhas = NumLinhas();
    NumFaixas = 1;
    NumChaves = 0;
    Titulos.clear();
    const double larguraFaixa = TamanhoPapel().width() - MargemEsquerda - MargemDireita;

    // The visible columns in display order, with their widths in mm.
    struct TVisivel {
        int coluna;
        TRelColuna col;
        double largura;
    };
    QList<TVisivel> visiveis;
    const int n = NumColunas();
    for (int i = 1; i <= n; ++i) {
        const int k = ColunaNaPosicao(i);
        const TRelColuna col = ObterColuna(k);
        if (!col.visivel)
            continue;
        // Tested before the append: the 250th visible column still passes and the 251st throws,
        // with Titulos still empty. Hidden columns do not count.
        if (visiveis.size() + 1 > MaxRotulos)
            throw ERangeError(QStringLiteral("Erro de intervalo: no máximo %1 colunas visíveis podem ser impressas.")
                                  .arg(MaxRotulos));
        visiveis.append({k, col, PixelsParaMm(AcrescimoLargura() + col.largura)});
    }
    NumRotulos = static_cast<int>(visiveis.size());

    // Key columns: when the columns do not fit on one band, the leading ones
    // before the first that does not fit, as many as take at most a third of
    // the band, are repeated at the left of every further band.
    {
        // With a band of 180 mm and widths 30, 25, 70 and 80, the first three reach 125 and the
        // fourth does not fit, so naoCabe is 3. Keys may take 60: 30 and 55 pass, 125 does not,
        // and NumChaves becomes 2. When everything fits, naoCabe stays -1 and there are no keys.
        double x = 0;
        qsizetype naoCabe = -1;
        for (qsizetype i = 0; i < visiveis.size(); ++i) {
            // The 1e-9 keeps rounding in the sums from pushing out a column that fits exactly; x >
            // 0 lets a first column wider than the band stay in it.
            if (x + visiveis[i].largura > larguraFaixa + 1e-9 && x > 0) {
                naoCabe = i;
                break;
            }
            x += visiveis[i].largura;
        }
        double chave = 0;
        for (qsizetype i = 0; naoCabe > 0 && i < naoCabe; ++i) {
            if (chave + visiveis[i].largura > larguraFaixa / 3 + 1e-9)
                break;
            chave += visiveis[i].largura;
            ++NumChaves;
        }
    }

    const auto entrada = [](const TVisivel &v, int faixa, double x, bool primeira, bool chave) {
        TEntrada e;
        e.coluna = v.coluna;
        e.faixa = faixa;
        e.x = x;
        e.largura = v.largura;
        e.primeiraDaFaixa = primeira;
        e.chave = chave;
        e.alinhamentoTitulo = v.col.alinhamentoTitulo;
        e.alinhamentoCelula = v.col.alinhamentoCelula;
        e.titulo = QStringLiteral(" ") + v.col.titulo + QStringLiteral(" ");
        return e;
    };
    double inicioFaixa = 0;  // where the band's own columns start: after the key columns
    double x = 0;
    for (qsizetype i = 0; i < visiveis.size(); ++i) {
        const TVisivel &v = visiveis[i];
        bool primeira = Titulos.isEmpty();
        // With the same numbers the fourth column would end at 205, so band 2 opens with the keys
        // at 0 and 30 and the column goes to 55. The test against inicioFaixa keeps a column too
        // wide even for a fresh band from leaving a band of keys alone behind it.
        if (x + v.largura > larguraFaixa + 1e-9 && x > inicioFaixa) {
            ++NumFaixas;
            x = 0;
            for (int c = 0; c < NumChaves; ++c) {
                Titulos << entrada(visiveis[c], NumFaixas, x, c == 0, true);
                x += visiveis[c].largura;
            }
            inicioFaixa = x;
            primeira = NumChaves == 0;
        }
        Titulos << entrada(v, NumFaixas, x, primeira, i < NumChaves);
        x += v.largura;
    }
}

QString TRepGridBase::FormatarTexto(const QString &texto)
{
    // The pair \r\n is tried first, so that it counts as one break and not two. One closing break
    // is dropped below: "a\nb\n" gives two lines, and an empty text gives one line of two blanks.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    if (texto.endsWith('\n') || texto.endsWith('\r'))
        linhas.removeLast();
    QStringList r;
    for (const auto &l : linhas)
        r << QStringLiteral(" ") + l + QStringLiteral(" ");
    return r.join('\n');
}

double TRepGridBase::TopoTitulos() const { return PixelsParaMm(TOPO_TITULOS_PX); }

double TRepGridBase::AlturaCabecalho() const { return PixelsParaMm(ALTURA_CABECALHO_GRADE_PX); }

void TRepGridBase::CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina)
{
    TRepDados::CabecalhoPagina(elementos, numeroPagina);
    const double largura = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    TRelElemento linha;
    linha.tipo = TRelElemento::Linha;
    linha.nome = "qrsLinhaCabecalho";
    linha.rect = QRectF(0, PixelsParaMm(LINHA_CABECALHO_PX), largura, 0);
    elementos << linha;
    // Only the headings of the band being printed show on the page.
    for (const auto &t : Titulos) {
        if (t.faixa != FaixaAtual)
            continue;
        TRelElemento e = Rotulo("qrlTituloCol", t.titulo,
                                QRectF(t.x, TopoTitulos(), t.largura, PixelsParaMm(ALTURA_TITULO_PX)), 8,
                                false, false, t.alinhamentoTitulo | Qt::AlignVCenter);
        e.fundo = QColor(Qt::lightGray);
        // Each column draws its right edge, which also serves as the left edge of the next; only
        // the first in the band has to add its own.
        e.bordas = relBordaTopo | relBordaBase | relBordaDireita | (t.primeiraDaFaixa ? relBordaEsquerda : 0);
        elementos << e;
    }
}

void TRepGridBase::Compor(TRelCompositor &compositor)
{
    FaixaAtual = 1;
    LinhaAtual = 0;
    // The member itself is the loop counter: it has to hold the new band before NovaPagina, as
    // CabecalhoPagina picks the headings by it.
    for (FaixaAtual = 1; FaixaAtual <= NumFaixas; ++FaixaAtual) {
        if (FaixaAtual > 1)
            compositor.NovaPagina();   // every band begins on a new page
        if (TotalLinhas == 0 && FaixaAtual == 1)
            compositor.AdicionarFaixa(0, {});
        for (LinhaAtual = 0; LinhaAtual < TotalLinhas; ++LinhaAtual) {
            // With 20 rows per page the break comes before rows 20 and 40, counted from 0; row 0
            // needs none, since its band has just begun.
            if (LinhasPorPagina > 0 && LinhaAtual > 0 && LinhaAtual % LinhasPorPagina == 0)
                compositor.NovaPagina();
            QList<TRelElemento> celulas;
            int linhas = 1;
            for (const auto &t : Titulos) {
                if (t.faixa != FaixaAtual)
                    continue;
                // The cell is read while its row prints: the report keeps no copy of the grid.
                const QString texto = FormatarTexto(TextoCelula(t.coluna, LinhaAtual));
                linhas = std::max<int>(linhas, static_cast<int>(texto.count('\n')) + 1);
                TRelElemento e = Rotulo("qrlDadosCol", texto, QRectF(t.x, 0, t.largura, 0), 8, false,
                                        false, t.alinhamentoCelula);
                e.corBorda = QColor(Qt::lightGray);
                e.bordas = relBordaBase | relBordaDireita | (t.primeiraDaFaixa ? relBordaEsquerda : 0);
                celulas << e;
            }
            // The cell with the most lines sets the height: 3 lines give three times 16 pixels.
            // That is known only after the last cell is read, so the rectangles start at height 0
            // and are set together here. Only this band's cells count, so a row's height can
            // differ between bands.
            const double altura = PixelsParaMm(ALTURA_LINHA_PX) * linhas;
            for (auto &e : celulas)
                e.rect.setHeight(altura);
            compositor.AdicionarFaixa(altura, celulas);
        }
    }
    // The loop ends one past the last band; this steps back to one that exists.
    FaixaAtual = NumFaixas;
}

// ---- TRepGridModelo -------------------------------------------------------------

TRepGridModelo::TRepGridModelo(const QAbstractItemModel *modelo) : Modelo(modelo) {}

void TRepGridModelo::LerGrade(const QTableView &grade)
{
    Modelo = grade.model();
    Colunas.clear();
    Ordem.clear();
    if (!Modelo)
        return;
    const QHeaderView *cab = grade.horizontalHeader();
    const int n = Modelo->columnCount();
    for (int c = 0; c < n; ++c) {
        TRelColuna col;
        // Hidden columns are stored too, so that index c stays column number c + 1; MontarColunas
        // skips them.
        col.visivel = !grade.isColumnHidden(c);
        col.titulo = Modelo->headerData(c, Qt::Horizontal).toString();
        col.largura = grade.columnWidth(c);
        const QVariant alTit = Modelo->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        col.alinhamentoTitulo = alTit.isValid() ? (alTit.toInt() & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
        // The first row's alignment stands for the whole column; a model without rows gives left
        // alignment.
        const QVariant alCel = Modelo->rowCount() > 0
                                   ? Modelo->index(0, c).data(Qt::TextAlignmentRole)
                                   : QVariant();
        col.alinhamentoCelula = alCel.isValid() ? (alCel.toInt() & Qt::AlignHorizontal_Mask) : Qt::AlignLeft;
        Colunas << col;
    }
    // A view showing logical columns 2, 0, 1 gives Ordem 3, 1, 2, since column numbers start at 1.
    for (int v = 0; v < n; ++v)
        Ordem << cab->logicalIndex(v) + 1;
}

int TRepGridModelo::NumLinhas() const { return Modelo ? Modelo->rowCount() : 0; }

int TRepGridModelo::NumColunas() const
{
    if (!Colunas.isEmpty())
        return static_cast<int>(Colunas.size());
    return Modelo ? Modelo->columnCount() : 0;
}

int TRepGridModelo::ColunaNaPosicao(int posicao) const
{
    if (posicao >= 1 && posicao <= Ordem.size())
        return Ordem[posicao - 1];
    return posicao;
}

TRelColuna TRepGridModelo::ObterColuna(int numero) const
{
    if (numero >= 1 && numero <= Colunas.size())
        return Colunas[numero - 1];
    // A column without a description prints as visible, 64 pixels wide and left-aligned, under the
    // model's own header.
    TRelColuna col;
    if (Modelo)
        col.titulo = Modelo->headerData(numero - 1, Qt::Horizontal).toString();
    return col;
}

QString TRepGridModelo::TextoCelula(int coluna, int linha) const
{
    // Rows are read by model index, so an empty cell prints empty.
    if (!Modelo)
        return QString();
    return Modelo->index(linha, coluna - 1).data(Qt::DisplayRole).toString();
}

// ---- TRepConsulta ---------------------------------------------------------------

void TRepConsulta::PreencherRelatorio()
{
    TRepGridBase::PreencherRelatorio();
    Titulo = QStringLiteral("Consulta a ") + NomePasta;
    Produtor = ProdutorRelatorio();
}

double TRepConsulta::AlturaCabecalho() const { return PixelsParaMm(ALTURA_CABECALHO_CONSULTA_PX); }

double TRepConsulta::TopoTitulos() const { return PixelsParaMm(TOPO_TITULOS_CONSULTA_PX); }

void TRepConsulta::CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina)
{
    // TopoTitulos is virtual, so the base class puts the headings at 65 here and leaves 40 to 56
    // free for the restrictions, below the rule at 30.
    TRepGridBase::CabecalhoPagina(elementos, numeroPagina);
    elementos << Rotulo("qrlRestricoesTitulo", QStringLiteral("Restrições:"),
                        QRectF(0, PixelsParaMm(40), PixelsParaMm(70), PixelsParaMm(16)), 8, true);
    const double largura = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    elementos << Rotulo("qrlRestricoes", Restricoes.isEmpty() ? QStringLiteral("Nenhuma") : Restricoes,
                        QRectF(PixelsParaMm(70), PixelsParaMm(40), largura - PixelsParaMm(70),
                               PixelsParaMm(16)),
                        8);
}
