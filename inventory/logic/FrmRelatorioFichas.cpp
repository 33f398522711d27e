/*
 * Builds the printed report of a station's descriptive sheet as a sequence of bands.
 * CarregarListas first fills the row lists of the chosen categories from the database; Compor
 * later turns those lists and the sheet's texts into bands, calling a builder for each group that
 * FaixasImpressas allows. The builders describe rows of caption and value cells, and TBandas
 * measures the wrapped text, places the cells and adds the finished band to the TRelCompositor.
 * Two pieces of state run through a pass: m_impressas collects the band names and m_numeracao
 * gives the item numbers, so the order of the calls shapes the result.
 */
#include "inventory/logic/FrmRelatorioFichas.h"

#include "core/Conversoes.h"
#include "core/Recursos.h"
#include "core/ItensDados.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DFichaSubRegistros.h"
#include "data/DImagem.h"
#include "inventory/logic/RepEstacao.h"

#include <QLocale>

#include <algorithm>
#include <utility>

#include "core/TextoUtf8.h"

namespace {

// Reads the result of a statement into maps keyed by lowercase column name. Texto and Data
// lowercase their keys too, so a lookup does not depend on the case in which the database reports
// its columns. A limit of 0 or less reads every row.
QList<TLinhaRelatorioFicha> Linhas(TDBanco &banco, const TSqlParametros &sql, int limite)
{
    QList<TLinhaRelatorioFicha> r;
    TDConsulta q(banco);
    q.Abrir(sql);
    const QStringList colunas = q.Colunas();
    // The limit is tested before a row is read: with a limit of 2 the loop ends once r holds two
    // rows.
    for (; !q.FimDeDados() && (limite <= 0 || r.size() < limite); q.Proximo()) {
        TLinhaRelatorioFicha l;
        for (const QString &c : colunas)
            l.insert(c.toLower(), q.LerValor(c));
        r << l;
    }
    return r;
}

// A column absent from the row gives an invalid value and a database NULL a null one; both count
// as null. This is what lets an empty row print as blank cells.
bool Nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// A stored value as the report prints it: text as it is, numbers in the
// locale's form.
QString Texto(const TLinhaRelatorioFicha &l, const char *coluna)
{
    const QVariant v = l.value(QString::fromLatin1(coluna).toLower());
    if (Nulo(v))
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (EhNulo(d))
            return {};
        // Fifteen significant digits hide the binary residue of a double: 0.30000000000000004
        // prints as 0.3, or as 0,3 where the locale uses a comma. The locale's thousands
        // separators are not added.
        return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }
    const QString t = v.toString();
    // This is the integer null written out as text. Without the test, an empty integer column
    // holding it would print the number itself.
    if (t == QLatin1String("-2147483648"))
        return {};
    return t;
}

QString Data(const TLinhaRelatorioFicha &l, const char *coluna)
{
    const QVariant v = l.value(QString::fromLatin1(coluna).toLower());
    if (Nulo(v))
        return {};
    // The value is brought to the numeric date form first, so the null test works on the converted
    // date and a null date prints blank rather than as a formatted number.
    const double d = ValorParaData(v);
    return EhNulo(d) ? QString() : FormatarData(S("dd/mm/yyyy"), d);
}

QString Codigo(const TLinhaRelatorioFicha &l, const char *coluna, int dado)
{
    // Texto has already turned nulls into an empty text, so NomeCodigoFicha does not receive the
    // text of a null marker.
    return NomeCodigoFicha(dado, Texto(l, coluna));
}

QString Lista(int dado, int valor)
{
    return TextoLista(dado, valor).trimmed();
}

// One cell of a row. Its width is relative to the other cells of the same row: shares of 1 and 3
// take a quarter and three quarters. The value element gets the cell's name, and the caption
// element the same name with "Tit" added.
struct TCelula {
    QString rotulo, nome, valor;
    double largura = 1;  // share of the row
    bool titulo = false;  // a heading over the cells below it, with no value
};

// A heading cell of a row ("COTA DE TRANSBORDAMENTO", "MARGEM DIREITA").
TCelula Sub(const QString &texto, const QString &nome, double largura = 1)
{
    return {texto, nome, QString(), largura, true};
}

// Text sizes and line heights belong together: captions of size 7 are measured with LINHA_ROTULO,
// values and headings of size 8 with LINHA_VALOR. Changing a size without its line height makes
// the measured cells too tall or too short.
constexpr double TAMANHO_ROTULO = 7, TAMANHO_VALOR = 8, TAMANHO_SUB = 8;
constexpr double LINHA_ROTULO = 3.0, LINHA_VALOR = 3.4;  // mm per line
constexpr double ALTURA_ROTULO = 4;  // a one-line caption cell
// Cells whose height comes from AlturaQuebrada need this flag in their alignment; without it the
// text would stay on one line inside a cell sized for several.
constexpr int QUEBRA = 0x1000;
// The item-number column of the monitoring rows.
constexpr double LARGURA_ITEM = PixelsParaMm(48);       // Qt::TextWordWrap: the painter wraps as measured here

// Height of a framed cell holding the text wrapped to the cell's width.
double AlturaQuebrada(const QString &texto, double largura, double tamanho, bool negrito, double linha,
                      double minima)
{
    // Blank text is not measured and takes the smallest height allowed.
    if (texto.trimmed().isEmpty())
        return minima;
    // A little narrower than the cell, so the painter never needs a line more.
    const qsizetype linhas = QuebrarTexto(texto, std::max(1.0, largura - 1.5), tamanho, negrito).size();
    // The extra 1.0 is room for the frame. Three lines of a value need 3 * 3.4 + 1 = 11.2 mm; one
    // line needs 4.4 and so gets the usual minimum of 5.
    return std::max(minima, double(linhas) * linha + 1.0);
}

// Lays out bands and hands them to the compositor. It keeps references to the compositor and to
// the name list, so both must outlive it. The public methods that add a band record its name
// before building it, and Titulo relies on that order for its numbering; AdicionarLinhas only adds
// elements to a band under construction.
class TBandas {
public:
    // The band width and half the body height are read once here, so the compositor must already
    // know its page when this object is made.
    TBandas(TRelCompositor &c, QStringList &impressas)
        : m_c(c), m_impressas(impressas), L(c.LarguraFaixa()), m_maxValor(c.AlturaCorpo() / 2)
    {
    }

    void Cabecalho(const QString &faixa, const QString &titulo)
    {
        m_impressas << faixa;
        // The title is 6 mm high in a band of 8, which leaves a gap of 2 before the next band.
        m_c.AdicionarFaixa(8, {Titulo(titulo, 0, 6)});
    }
    // Rows of label-over-value cells; a band of its own.
    void Celulas(const QString &faixa, const QString &titulo, const QList<QList<TCelula>> &linhas,
                 double alturaValor = 5)
    {
        m_impressas << faixa;
        QList<TRelElemento> el;
        double y = 0;
        // With a title the rows start at 7, one below its lower edge; without one they start at
        // the top of the band, as the level reference rows do.
        if (!titulo.isEmpty()) {
            el << Titulo(titulo, 0, 6);
            y = 7;
        }
        // AdicionarLinhas moves y down to the bottom of the last row, so the band's height is
        // known only after this call.
        AdicionarLinhas(el, y, linhas, alturaValor);
        m_c.AdicionarFaixa(y + 2, el);
    }
    // The rows start at x0 while y is above `ateY` (beside a picture), at 0
    // below. Captions and values wrap inside their cells; every cell of a row
    // takes the height of the row's tallest.
    void AdicionarLinhas(QList<TRelElemento> &el, double &y, const QList<QList<TCelula>> &linhas, double alturaValor,
                         double x0 = 0, double ateY = 0)
    {
        for (const QList<TCelula> &linha : linhas) {
            // Shares are summed per row, so rows of one band may have different numbers of cells
            // and still fill the same width.
            double total = 0;
            for (const TCelula &c : linha)
                total += c.largura;
            // Tested when a row starts: one that begins beside the picture keeps its offset even
            // if it ends below. As y only grows, the offset stays 0 from then on. With the default
            // ateY of 0 the first row already starts at the left edge.
            if (y >= ateY)
                x0 = 0;
            // Hides the member of the same name: inside this loop L is the width left to the right
            // of x0.
            const double L = this->L - x0;
            QList<double> larguras;
            double hRotulo = ALTURA_ROTULO, hValor = alturaValor, hSub = 0;
            for (const TCelula &c : linha) {
                const double w = L * c.largura / total;
                larguras << w;
                // A heading cell counts only towards hSub, so a long heading does not stretch the
                // captions and values beside it through hRotulo or hValor.
                if (c.titulo) {
                    hSub = std::max(hSub, AlturaQuebrada(c.rotulo, w, TAMANHO_SUB, true, LINHA_VALOR, 5));
                    continue;
                }
                hRotulo = std::max(hRotulo,
                                   AlturaQuebrada(c.rotulo, w, TAMANHO_ROTULO, true, LINHA_ROTULO, ALTURA_ROTULO));
                hValor = std::max(hValor, AlturaQuebrada(c.valor, w, TAMANHO_VALOR, false, LINHA_VALOR, alturaValor));
            }
            // A value longer than half a page is cut there: a band never runs off its page.
            hValor = std::min(hValor, m_maxValor);
            // Testing hSub first keeps an empty row out, since all_of is true for an empty list.
            const bool soTitulos = hSub > 0 && std::all_of(linha.begin(), linha.end(), [](const TCelula &c) {
                return c.titulo;
            });
            // A row of headings alone skips the caption and value minimums: a one-line heading row
            // is 5 mm high, not 4 + 5 = 9.
            const double alturaLinha = soTitulos ? hSub : std::max(hSub, hRotulo + hValor);
            double x = x0;
            for (qsizetype i = 0; i < linha.size(); ++i) {
                const TCelula &c = linha.at(i);
                const double w = larguras.at(i);
                if (c.titulo) {
                    TRelElemento t = TRepDados_Rotulo(c.nome, c.rotulo, QRectF(x, y, w, alturaLinha), TAMANHO_SUB,
                                                      true, false, 0x0004 | QUEBRA);
                    t.bordas = relBordaTodas;
                    t.fundo = QColor(210, 210, 210);
                    el << t;
                } else {
                    // A normal cell is two framed elements, the grey caption and the value under
                    // it. Using the row's common hRotulo puts the values of the row on one line
                    // even when only one caption wraps.
                    TRelElemento r = TRepDados_Rotulo(c.nome + S("Tit"), c.rotulo, QRectF(x, y, w, hRotulo),
                                                      TAMANHO_ROTULO, true, false, 0x0001 | QUEBRA);
                    r.bordas = relBordaTodas;
                    r.fundo = QColor(230, 230, 230);
                    el << r;
                    TRelElemento v = TRepDados_Rotulo(c.nome, c.valor, QRectF(x, y + hRotulo, w, hValor),
                                                      TAMANHO_VALOR, false, false, 0x0001 | QUEBRA);
                    v.bordas = relBordaTodas;
                    el << v;
                }
                x += w;
            }
            // The position moves on by the full row height, which covers headings as well as
            // captions with values, so the next row cannot overlap this one.
            y += alturaLinha;
        }
    }
    // The station band: the project's logo at the top left, the cells beside
    // and below it.
    void Estacao(const QString &faixa, const QList<QList<TCelula>> &linhas)
    {
        m_impressas << faixa;
        QList<TRelElemento> el;
        TRelElemento logo;
        logo.tipo = TRelElemento::Figura;
        logo.nome = S("QRImage1");
        logo.figura = LogoRelatorioFicha();
        const double w = PixelsParaMm(224), h = PixelsParaMm(130);
        logo.rect = QRectF(0, 0, w, h);
        // A logo that could not be read is left out, but its space stays reserved, so the cells
        // keep their positions.
        if (!logo.figura.isNull())
            el << logo;
        double y = 0;
        // Rows start 2 mm to the right of the logo until one begins below its bottom edge plus 1;
        // from there on they use the full width.
        AdicionarLinhas(el, y, linhas, 5, w + 2, h + 1);
        // If the rows end above the logo's bottom edge, the band is still made tall enough to hold
        // it.
        y = std::max(y, h + 1);
        m_c.AdicionarFaixa(y + 2, el);
    }
    // A heading band: the title and, under it, the column labels of the rows
    // that follow (wrapped, all of the heading's height).
    void Colunas(const QString &faixa, const QString &titulo, const QList<TCelula> &colunas)
    {
        m_impressas << faixa;
        QList<TRelElemento> el;
        el << Titulo(titulo, 0, 6);
        // Widths come from the same share formula as in Valores. The columns line up only if both
        // get cells with the same shares in the same order.
        double total = 0;
        for (const TCelula &c : colunas)
            total += c.largura;
        // The tallest wrapped caption sets the height of the whole heading, so the frames end on
        // one line.
        double h = ALTURA_ROTULO;
        for (const TCelula &c : colunas)
            h = std::max(h, AlturaQuebrada(c.rotulo, L * c.largura / total, TAMANHO_ROTULO, true, LINHA_ROTULO,
                                           ALTURA_ROTULO));
        double x = 0;
        for (const TCelula &c : colunas) {
            const double w = L * c.largura / total;
            TRelElemento r = TRepDados_Rotulo(c.nome + S("Tit"), c.rotulo, QRectF(x, 7, w, h), TAMANHO_ROTULO, true,
                                              false, 0x0001 | QUEBRA);
            r.bordas = relBordaTodas;
            r.fundo = QColor(230, 230, 230);
            el << r;
            x += w;
        }
        // There is no gap after the captions, so the first row added by Valores touches its
        // heading.
        m_c.AdicionarFaixa(7 + h, el);
    }
    // A row of values in the columns of the heading above it.
    void Valores(const QString &faixa, const QList<TCelula> &celulas)
    {
        m_impressas << faixa;
        QList<TRelElemento> el;
        double total = 0;
        for (const TCelula &c : celulas)
            total += c.largura;
        double h = 5;
        for (const TCelula &c : celulas)
            h = std::max(h, AlturaQuebrada(c.valor, L * c.largura / total, TAMANHO_VALOR, false, LINHA_VALOR, 5));
        // The same half-page limit as in AdicionarLinhas: a longer value is cut so that the row
        // still fits on a page.
        h = std::min(h, m_maxValor);
        double x = 0;
        for (const TCelula &c : celulas) {
            const double w = L * c.largura / total;
            TRelElemento v = TRepDados_Rotulo(c.nome, c.valor, QRectF(x, 0, w, h), TAMANHO_VALOR, false, false,
                                              0x0001 | QUEBRA);
            v.bordas = relBordaTodas;
            el << v;
            x += w;
        }
        // The band is exactly as high as its cells, so consecutive rows join into one table.
        m_c.AdicionarFaixa(h, el);
    }
    TRelElemento Titulo(const QString &texto, double y, double h)
    {
        // The name ends in the count of band names so far, which is why the band must be recorded
        // first. Titles made within one band share the same name.
        TRelElemento t = TRepDados_Rotulo(S("Titulo") + QString::number(m_impressas.size()), texto, QRectF(0, y, L, h),
                                          10, true, false, 0x0004 | 0x0080);
        t.bordas = relBordaTodas;
        t.fundo = QColor(192, 192, 192);
        return t;
    }
    void Figura(const QString &faixa, const QString &titulo, const TLinhaRelatorioFicha &linha,
                const QString &sufixo)
    {
        m_impressas << faixa;
        QList<TRelElemento> el;
        el << Titulo(titulo, 0, 6);
        // The picture bytes are in the row itself. If they cannot be decoded the image is null,
        // and the band still prints with its empty frame and the texts below.
        const QImage img = LerImagemFicha(linha.value(S("imagem")).toByteArray());
        const QSize t = AjustarImagemFicha(img.size());
        // The frame has a fixed height whatever the picture's size, so the picture bands look
        // alike. The 2 mm added leave 1 above and 1 below a picture of full height.
        const double hCaixa = PixelsParaMm(ALTURA_IMAGEM_FICHA) + 2;
        TRelElemento caixa;
        caixa.tipo = TRelElemento::Texto;
        caixa.rect = QRectF(0, 7, L, hCaixa);
        caixa.bordas = relBordaTodas;
        caixa.nome = S("IMG") + sufixo;
        el << caixa;
        if (!img.isNull()) {
            TRelElemento f;
            f.tipo = TRelElemento::Figura;
            f.nome = S("QRDBImage") + sufixo;
            const double w = PixelsParaMm(t.width()), h = PixelsParaMm(t.height());
            // Centred across the band: with a width of 190, a picture 100 wide starts at (190 -
            // 100) / 2 = 45. Its top is at 8, 1 mm inside the frame that starts at 7.
            f.rect = QRectF((L - w) / 2, 8, w, h);
            f.figura = img;
            el << f;
        }
        // The text rows start 1 mm below the frame, and AdicionarLinhas then moves y to the band's
        // end.
        double y = 7 + hCaixa + 1;
        AdicionarLinhas(el, y,
                        {{{S("RESPONSÁVEL:"), S("QRDBResponsavel") + sufixo, Texto(linha, "nomeresponsavel"), 2},
                          {S("DATA:"), S("QRDBData") + sufixo, Data(linha, "data"), 1}},
                         {{S("DESCRIÇÃO:"), S("QRDBDescricao") + sufixo, Texto(linha, "descricao")}}},
                        5);
        m_c.AdicionarFaixa(y + 2, el);
    }
    // A list band whose rows carry an item number in a column of their own at
    // the left ("Item" in the heading band above them).
    void CelulasComItem(const QString &faixa, const QString &nomeItem, const QString &item,
                        const QList<QList<TCelula>> &linhas)
    {
        m_impressas << faixa;
        QList<TRelElemento> el;
        double y = 0;
        // The limit of 1e9 is never reached by y, so the rows stay to the right of the item column
        // down to the last one.
        AdicionarLinhas(el, y, linhas, 5, LARGURA_ITEM, 1e9);
        // Added after the rows because the item cell spans them all, and y holds their total
        // height only now.
        TRelElemento i = TRepDados_Rotulo(nomeItem, item, QRectF(0, 0, LARGURA_ITEM, y), TAMANHO_VALOR, true, false,
                                          0x0004);
        i.bordas = relBordaTodas;
        el << i;
        m_c.AdicionarFaixa(y + 1, el);
    }
    // The heading band of such a list: its title and the "Item" cell.
    void CabecalhoComItem(const QString &faixa, const QString &titulo, const QString &nomeItem)
    {
        m_impressas << faixa;
        TRelElemento r = TRepDados_Rotulo(nomeItem, S("Item"), QRectF(0, 7, LARGURA_ITEM, ALTURA_ROTULO),
                                          TAMANHO_ROTULO, true, false, 0x0004);
        r.bordas = relBordaTodas;
        r.fundo = QColor(230, 230, 230);
        // The band ends right under the "Item" cell, without a gap, and the cell is as wide as the
        // column in CelulasComItem, so heading and numbers line up.
        m_c.AdicionarFaixa(7 + ALTURA_ROTULO, {Titulo(titulo, 0, 6), r});
    }
    // Fills a text element's name, text, place and font. Borders and background are left at their
    // defaults, so callers set those on the returned copy.
    static TRelElemento TRepDados_Rotulo(const QString &nome, const QString &texto, const QRectF &rect, double tamanho,
                                         bool negrito = false, bool italico = false, int alinhamento = 0x0001)
    {
        TRelElemento e;
        e.nome = nome;
        e.texto = texto;
        e.rect = rect;
        e.tamanho = tamanho;
        e.negrito = negrito;
        e.italico = italico;
        e.alinhamento = alinhamento | 0x0080;  // vertically centred
        return e;
    }

private:
    TRelCompositor &m_c;
    QStringList &m_impressas;
    double L;
    double m_maxValor;  // the tallest value cell: half a page body
};

}  // namespace

QImage LogoRelatorioFicha()
{
    // A ":/" path resolves only once the resources are registered, so this call comes first. An
    // image that cannot be read comes back null, which Estacao checks for.
    IniciarRecursos();
    return QImage(S(":/imagens/logo_tarvo.png"));
}

// ---- Loading ---------------------------------------------------------------------------------

void TDadosRelatorioFicha::CarregarListas(TDBanco &banco, double codigoFicha, int limite)
{
    // The lists are emptied before the code is checked, so a null code or an unticked category
    // leaves empty lists instead of rows from an earlier sheet.
    monitoramentos.clear();
    equipamentos.clear();
    referencias.clear();
    secoes.clear();
    for (auto &l : imagens)
        l.clear();
    if (codigoFicha <= 0 || EhNulo(codigoFicha))
        return;
    using C = TCategoriaFicha;
    // Equipment has no category of its own and is loaded together with monitoring.
    if (categorias[C::Monitoramento]) {
        // All rows are read here, since the limit may only cut after the sort. With a limit of 2
        // and identifiers 30, 10, 20 the result is 10 and 20; limiting the read would have kept 10
        // and 30.
        monitoramentos = Linhas(banco, TDFichaMonitoramento::ComandoMonitoramentos(codigoFicha), 0);
        std::stable_sort(monitoramentos.begin(), monitoramentos.end(), [](const auto &a, const auto &b) {
            // Identifiers are compared as numbers, so 9 comes before 10, which a text comparison
            // would reverse.
            return a.value(S("registroid")).toDouble() < b.value(S("registroid")).toDouble();
        });
        if (limite > 0 && monitoramentos.size() > limite)
            monitoramentos.resize(limite);
        equipamentos = Linhas(banco, TDFichaEquipamento::ComandoEquipamentos(codigoFicha), limite);
    }
    if (categorias[C::SecaoRegua])
        referencias = Linhas(banco, TDFichaReferenciaNivel::ComandoReferencias(codigoFicha), limite);
    if (categorias[C::SecaoMedicao])
        secoes = Linhas(banco, TDfichaSecaoMedicao::ComandoSecoes(codigoFicha), limite);
    // Pairs each picture category with the type number used in the query. The order here is the
    // order of the slots in imagens, which Compor reads as location sketch, access sketch and
    // photos; the type numbers do not follow it.
    const std::pair<C, int> tipos[3] = {{C::CroquiLocalizacao, 2}, {C::CroquiAcesso, 1}, {C::Fotos, 3}};
    for (size_t i = 0; i < 3; ++i)
        if (categorias[tipos[i].first])
            imagens[i] = Linhas(banco, TDFichaImagem::ComandoImagensTipo(codigoFicha, tipos[i].second), limite);
}

// ---- Report ----------------------------------------------------------------------------------

TFrmRelatorioFichas::TFrmRelatorioFichas(TDadosRelatorioFicha dados, const QString &caption)
    : m_dados(std::move(dados))
{
    CaptionJanela = caption;
}

void TFrmRelatorioFichas::PreencherRelatorio()
{
    TRepRegistro::PreencherRelatorio();
    // Set after the base class has filled the report, so that this title is the one that stays.
    Titulo = TITULO;
}

void TFrmRelatorioFichas::CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina)
{
    // The base class must run first, because the code below looks up header elements by name and
    // resizes the title.
    TRepRegistro::CabecalhoPagina(elementos, numeroPagina);
    // The pointer returned leads into the list itself, so the size change reaches the page. It
    // holds only while no element is added or removed.
    const auto elemento = [&elementos](const char *nome) -> TRelElemento * {
        for (TRelElemento &e : elementos)
            if (e.nome == QLatin1String(nome))
                return &e;
        return nullptr;
    };
    TRelElemento *titulo = elemento("qrlTitulo");
    const TRelElemento *sistema = elemento("qrlSistema");
    const TRelElemento *produtor = elemento("qrlProdutor");
    // If one of the three elements is missing, the header is left as the base class made it.
    if (!titulo || !sistema || !produtor)
        return;
    // The centred title may take twice the room left on its narrower side.
    constexpr double FOLGA = 4;
    const double centro = titulo->rect.center().x();
    // Where the left text ends, measured from its real width and not from its rectangle, plus the
    // gap.
    const double esquerda = sistema->rect.left() + LarguraTexto(sistema->texto, sistema->tamanho, true) + FOLGA;
    // Where the right text begins, taking it to end at the right edge of its rectangle.
    const double direita = produtor->rect.right() - LarguraTexto(produtor->texto, produtor->tamanho, true) - FOLGA;
    // With the centre at 95, the left text ending at 40 and the right one starting at 140, the
    // sides leave 55 and 45, so the title may be 90 wide.
    const double livre = 2 * std::min(centro - esquerda, direita - centro);
    // Shrinks in half steps and stops once the size is 6 or less, even if the title is still too
    // wide.
    while (titulo->tamanho > 6 && LarguraTexto(titulo->texto, titulo->tamanho, true) > livre)
        titulo->tamanho -= 0.5;
}

namespace {

// A date or coordinate whose mask alone is left prints empty.
QString MascaraVaziaEmBranco(const QString &t)
{
    // Once trimmed, an unfilled mask such as "  /  /" or "  :  :" begins with its separator, while
    // a real date or coordinate begins with a digit or sign. Accepted text is returned untrimmed.
    return t.trimmed().isEmpty() || t.trimmed().startsWith(QLatin1Char('/')) || t.trimmed().startsWith(QLatin1Char(':'))
               ? QString()
               : t;
}

// The station band.
void BandaEstacao(TBandas &b, const TTelaFicha &f)
{
    // The rows are laid out in this order, so the first ones fall beside the logo. The code takes
    // one share of its row and the name three. The type, watercourse and collection methods are
    // list codes turned into text by Lista; the other cells are already texts of the sheet.
    b.Estacao(S("QRBand2"),
              {{{S("Código da Estação"), S("QRLcodigo"), f.codigo, 1},
                {S("Nome da Estação"), S("QRLNomeEstacao"), f.nome, 3}},
               {{S("Data da Ficha"), S("QRLDataFicha"), MascaraVaziaEmBranco(f.data)},
                {S("Tipo de Estação"), S("QRLTipodeEstacao"), Lista(DADO_FICHA_TIPO, f.tipo)},
                {S("Roteiro"), S("QRLRoteiro"), f.roteiro},
                {S("Curso d'água"), S("QRLCursoDagua"), Lista(DADO_FICHA_CURSO_DAGUA, f.cursoDagua)}},
               {{S("Bacia Hidrográfica"), S("QRLBaciaHidrografica"), f.baciaNome},
                {S("Sub - Bacia"), S("QRLSubBacia"), f.subBaciaNome}},
               {{S("Município"), S("QRLMunicipio"), f.municipioNome}, {S("Estado"), S("QRLestado"), f.estadoNome}},
               {{S("Entidade Operadora"), S("QRLEntidadeOperadora"), f.operadoraSigla},
                {S("Entidade Responsável"), S("QRLEntidadeResponsavel"), f.responsavelSigla},
                {S("Nome do Rio"), S("QRlNomeRio"), f.rio, 2}},
               {{S("Método de Coleta Planimétrico"), S("QRLPlanimetrico"),
                 Lista(DADO_FICHA_METODO_PLANIMETRICO, f.metodoPlanimetrico)},
                {S("Método de Coleta Altimétrico"), S("QRLAltimetrico"),
                 Lista(DADO_FICHA_METODO_ALTIMETRICO, f.metodoAltimetrico)}},
               {{S("Área de drenagem (km2)"), S("QRLdrenagem"), f.areaDrenagem},
                {S("Latitude (±GG:MM:SS)"), S("QRLLatitude"), MascaraVaziaEmBranco(f.latitude)},
                {S("Longitude (±GGG:MM:SS)"), S("QRLLongitude"), MascaraVaziaEmBranco(f.longitude)},
                {S("Altitude (m)"), S("QRLAltitude"), f.altitude}}});
}

// The monitoring types, each numbered, and their equipment.
void BandasMonitoramento(TBandas &b, const TDadosRelatorioFicha &d, TNumeracaoFicha &numeracao)
{
    b.CabecalhoComItem(S("QRSubDetail11"), S("DESCRIÇÃO DOS TIPOS DE MONITORAMENTO"), S("QRDBItemTit"));
    // A list band prints once even without rows.
    const QList<TLinhaRelatorioFicha> linhas =
        d.monitoramentos.isEmpty() ? QList<TLinhaRelatorioFicha>{{}} : d.monitoramentos;
    // Without monitoring rows the list holds one empty map, which prints one set of blank cells
    // under the heading.
    for (const TLinhaRelatorioFicha &l : linhas) {
        // The blank row takes no number. Keep this loop ahead of the equipment band, which asks
        // the same numbering object for items by monitoring code.
        const QString item = l.isEmpty() ? QString() : numeracao.ItemMonitoramento(l.value(S("registroid")).toDouble());
        b.CelulasComItem(S("QRSubDetail1"), S("QRDBItem"), item,
                  {{{S("Tipo de Monitoramento"), S("QRDBTpMonit"), Texto(l, "nometipomonitoramento"), 2},
                    {S("Entidade Responsável"), S("QRDBEntRespon"), Texto(l, "siglaeresponsavel")},
                    {S("Data da Instalação"), S("QRDBDtInstal"), Data(l, "dataativacao")},
                    {S("Data de Desativação"), S("QRDBDtDesat"), Data(l, "datadesativacao")},
                    {S("Método de Obtenção"), S("QRDBMetObten"), Texto(l, "nomemetodoobtencao")},
                    {S("Forma de Transmissão"), S("QRDBFormTransm"), Texto(l, "nometipoformatransmissao")}},
                   {{S("Latitude"), S("QRDBLatitude"),
                     CoordenadaFicha(DADO_FICHA_MONITORAMENTO_LATITUDE, Texto(l, "latitude"))},
                    {S("Longitude"), S("QRDBLongitude"),
                     CoordenadaFicha(DADO_FICHA_MONITORAMENTO_LONGITUDE, Texto(l, "longitude"))},
                    {S("Métodos de Coletas Planimétrico"), S("QRDBMetPlanime"),
                     Codigo(l, "metodoplanimetricocodigo", DADO_FICHA_MONITORAMENTO_METODO_PLANIMETRICO), 2},
                    {S("Altitude (m)"), S("QRDBAltitude"), Texto(l, "altitude")},
                    {S("Métodos de Coletas Altimétrico"), S("QRDBMetAltime"),
                     Codigo(l, "metodoaltimetricocodigo", DADO_FICHA_MONITORAMENTO_METODO_ALTIMETRICO), 2}}});
    }
    // The column labels print once, in the heading band; each equipment row prints its values only.
    const QList<TLinhaRelatorioFicha> equip =
        d.equipamentos.isEmpty() ? QList<TLinhaRelatorioFicha>{{}} : d.equipamentos;
    // Heading and rows share this one list of cells, which keeps their columns aligned: the item
    // column has 0.6 of 8.6 shares, the eight others 1 each.
    auto celulasEquip = [&numeracao](const TLinhaRelatorioFicha &l) {
        const QString item =
            l.isEmpty() ? QString() : numeracao.ItemEquipamento(l.value(S("fichamonitoramentocodigo")).toDouble());
        return QList<TCelula>{{S("Item"), S("QRDBItemEquip"), item, 0.6},
                              {S("Tipo de Monitoramento (Item)"), S("QRDBTpEquipCod"), Texto(l, "tipoequipamentocodigo")},
                              {S("Tipo de Equipamento"), S("QRDBNomeEquip"), Texto(l, "nomeequipamento")},
                              {S("Marca do Equipamento"), S("QRDBNomeMarca"), Texto(l, "nomemarca")},
                              {S("Modelo do Equipamento"), S("QRDBNomeModelo"), Texto(l, "nomemodelo")},
                              {S("N. Serie"), S("QRDBNserie"), Texto(l, "nserie")},
                              {S("N. Patrimônio"), S("QRDBNpatrimonio"), Texto(l, "npatrimonio")},
                              {S("Data Ativação"), S("QRDBDataAtivacao"), Data(l, "dataativacao")},
                              {S("Data Desativação"), S("QRDBDataDesativacao"), Data(l, "datadesativacao")}};
    };
    // Called with an empty row because Colunas uses only names, captions and shares. The item
    // lookup is skipped, so the heading does not touch the numbering.
    b.Colunas(S("QRSubDetail12"), S("EQUIPAMENTOS (TIPOS DE MONITORAMENTO)"), celulasEquip({}));
    for (const TLinhaRelatorioFicha &l : equip)
        b.Valores(S("QRSubDetail10"), celulasEquip(l));
}

// The observer band.
void BandaObservador(TBandas &b, const TTelaObservador &o)
{
    // These two drop unfilled masks: a date that starts with "/" or a coordinate that starts with
    // ":" once trimmed prints blank.
    auto data = [](const QString &t) { return t.trimmed().startsWith(QLatin1Char('/')) ? QString() : t; };
    auto coord = [](const QString &t) { return t.trimmed().startsWith(QLatin1Char(':')) ? QString() : t; };
    // Unlike the station band, the list choices arrive here as resolved texts and are only
    // trimmed. Rows mix shares of 1 and 2, so the cells of different rows need not line up.
    b.Celulas(S("QRSubDetail4"), S("DADOS DO OBSERVADOR"),
              {{{S("Nome:"), S("obNome"), o.nome, 2},
                {S("CPF:"), S("obCpf"), CPFFicha(o.cpf)},
                {S("Apelido:"), S("obApelido"), o.apelido},
                {S("Data Nascimento:"), S("obDtNascimento"), data(o.nascimento)}},
               {{S("Leiturista:"), S("obLeiturista"), o.leiturista, 2},
                {S("Inicio das Leituras:"), S("obInicioLeituras"), data(o.inicio)},
                {S("Fim das Leituras:"), S("obFimLeituras"), data(o.fim)}},
               {{S("Instrução: "), S("obInstrucao"), o.instrucaoTexto.trimmed(), 2},
                {S("CEP:"), S("obCep"), CEPFicha(o.cep)},
                {S("Bairro:"), S("obBairro"), o.bairro}},
               {{S("Endereço: "), S("obEndereco"), o.endereco, 2},
                {S("Estado:"), S("obEstado"), o.estadoNome},
                {S("Município:"), S("obMunicipio"), o.municipioNome}},
               {{S("Distância Estação:"), S("obDistEstacao"), o.distancia},
                {S("Celular:"), S("obCelular"), TelefoneFicha(o.celular)},
                {S("Residencial:"), S("obFoneResid"), TelefoneFicha(o.residencial)},
                {S("Comercial:"), S("obFoneComercial"), TelefoneFicha(o.comercial)}},
               {{S("Latitude:"), S("obLatitude"), coord(o.latitude)},
                {S("Longitude:"), S("obLongitude"), coord(o.longitude)},
                {S("Métodos de Coletas Planimétrico:"), S("obMetColPlanimetrico"), o.planimetricoTexto.trimmed(), 2}},
               {{S("Altitude:"), S("obAltitude"), o.altitude},
                {S("Métodos de Coletas Altimétrico:"), S("obMetColAltimetrico"), o.altimetricoTexto.trimmed(), 2}},
               {{S("Observação:"), S("obObservacao"), o.observacoes}}});
}

// The gauge section and its level references.
void BandasSecaoRegua(TBandas &b, const TDadosRelatorioFicha &d)
{
    // The overflow heading stands alone in its row and so spans the full width over the two margin
    // cells below it.
    b.Celulas(S("QRSubDetail3"), S("SEÇÃO DE RÉGUA/RN"),
              {{{S("Número de Lances"), S("srNumeroLacre"), d.ficha.lances},
                {S("Lances instalados"), S("srLancesInstalados"), d.ficha.lancesInstalados},
                {S("Margem"), S("srMargem"), Lista(DADO_FICHA_MARGEM, d.ficha.margem)},
                {S("Amplitude (m)"), S("srAmplitudeM"), d.ficha.amplitude}},
               {{S("Descrição dos lances"), S("srDescricaoLances"), d.ficha.descricaoLance}},
               {Sub(S("COTA DE TRANSBORDAMENTO"), S("ctTitulo"))},
               {{S("MARGEM ESQUERDA (cm)"), S("ctMargemEsquerda"), d.ficha.margemEsquerda},
                {S("MARGEM DIREITA (cm)"), S("ctMargemDireita"), d.ficha.margemDireita}}});
    // The title has a band of its own because it prints once, while the band of a reference
    // repeats. That is why Celulas gets an empty title in the loop below.
    b.Cabecalho(S("QRSubDetail13"), S("REFERÊNCIAS DE NÍVEL"));
    const QList<TLinhaRelatorioFicha> refs =
        d.referencias.isEmpty() ? QList<TLinhaRelatorioFicha>{{}} : d.referencias;
    for (const TLinhaRelatorioFicha &l : refs)
        b.Celulas(S("QRSubReferenciaNivel"), QString(),
                  {{{S("RN"), S("QRDBRNSR"), Texto(l, "rn")},
                    {S("Cota (mm)"), S("QRDBCotaSR"), Texto(l, "cota")},
                    {S("Estabilidade"), S("QRDBEstabilidadeSR"),
                     Codigo(l, "estabilidade", DADO_FICHA_NIVEL_ESTABILIDADE)},
                    {S("Altitude Nível Mar (m)"), S("QRDBAltitudeNMSR"), Texto(l, "altitude")},
                    {S("Método de Coleta Altimétrico"), S("QRDBMetodoCASR"),
                     Codigo(l, "metodoaltimetricocodigo", DADO_FICHA_NIVEL_METODO_ALTIMETRICO), 2}},
                   {{S("Descrição"), S("QRDBDescricaoSR"), Texto(l, "descricao")},
                    {S("Observação"), S("QRDBObservacaoSR"), Texto(l, "observacao")}}});
}

// The measuring sections, each numbered.
void BandasSecoesMedicao(TBandas &b, const TDadosRelatorioFicha &d, TNumeracaoFicha &numeracao)
{
    const QList<TLinhaRelatorioFicha> secoes =
        d.secoes.isEmpty() ? QList<TLinhaRelatorioFicha>{{}} : d.secoes;
    // With no sections stored, one blank section band is printed. ItemSecaoMedicao takes no key
    // and is asked once per band, so an extra call here would disturb the numbers that follow.
    for (const TLinhaRelatorioFicha &l : secoes) {
        // The two margin headings take half the width each, and the six cells under them a sixth
        // each. The first three thus stand under "MARGEM DIREITA" and the last three under "MARGEM
        // ESQUERDA"; adding a cell to one side would break that match.
        b.Celulas(
            S("QRSubDetail5"), S("SEÇÃO DE MEDIÇÃO"),
            {{{S("Item"), S("qrItemSecaoMedicao"), numeracao.ItemSecaoMedicao(), 0.5},
              {S("Distância da Seção de Réguas"), S("QRDBDistSecaoReguaSM"), Texto(l, "distanciasecaoregua")},
              {S("Localização"), S("QRDBLocalizacaoSM"), Codigo(l, "localizacaocodigo", DADO_FICHA_SECAO_LOCALIZACAO)},
              {S("Tipo de Travessia Predominante"), S("QRDBTpTravPredominanteSM"),
               Codigo(l, "tipotravessiapredominantecodigo", DADO_FICHA_SECAO_TRAVESSIA)}},
             {{S("Distância PI/PF (m)"), S("QRDBDistPIPFSM"), Texto(l, "distanciapipf")},
              {S("Natureza do Leito"), S("QRDBNatLeitoSM"),
               Codigo(l, "naturezaleitocodigo", DADO_FICHA_SECAO_NATUREZA_LEITO)},
              {S("Processos de Medição de Descarga"), S("QRDBProcMedDescargaSM"),
               Codigo(l, "processomedicaocodigo", DADO_FICHA_SECAO_PROCESSO_MEDICAO)}},
             {{S("OBSERVAÇÃO"), S("QRDBObservacaoSM"), Texto(l, "observacao")}},
             {Sub(S("CARACTERÍSTICAS DO TRECHO (SEÇÃO DE MEDIÇÃO)"), S("QRSubDetail5TrechoTit"))},
             {{S("Regime"), S("QRDBRegimeCT"), Codigo(l, "regimecodigo", DADO_FICHA_SECAO_REGIME)},
              {S("Conformação"), S("QRDBConformacaoCT"), Codigo(l, "conformacaocodigo", DADO_FICHA_SECAO_CONFORMACAO)},
              {S("Fundo"), S("QRDBFundoCT"), Codigo(l, "fundo", DADO_FICHA_SECAO_FUNDO)}},
             {Sub(S("DESCRIÇÃO DAS MARGENS (SEÇÃO DE MEDIÇÃO)"), S("QRSubDetail5MargensTit"))},
             {Sub(S("MARGEM DIREITA"), S("QRSubDetail5MDTit")), Sub(S("MARGEM ESQUERDA"), S("QRSubDetail5METit"))},
             {{S("Natureza Predominante"), S("QRDBNatPredominanteMD"),
               Codigo(l, "margemdnaturezacodigo", DADO_FICHA_SECAO_DIREITA_NATUREZA)},
              {S("Vegetação Predominante"), S("QRDBVegPredominanteMD"),
               Codigo(l, "margemdvegetacaocodigo", DADO_FICHA_SECAO_DIREITA_VEGETACAO)},
              {S("Inclinação"), S("QRDBInclinacaoMD"),
               Codigo(l, "margemdinclinacaocodigo", DADO_FICHA_SECAO_DIREITA_INCLINACAO)},
              {S("Natureza Predominante"), S("QRDBNatPredominanteME"),
               Codigo(l, "margemenaturezacodigo", DADO_FICHA_SECAO_ESQUERDA_NATUREZA)},
              {S("Vegetação Predominante"), S("QRDBVegPredominanteME"),
               Codigo(l, "margemevegetacaocodigo", DADO_FICHA_SECAO_ESQUERDA_VEGETACAO)},
              {S("Inclinação"), S("QRDBInclinacaoME"),
               Codigo(l, "margemeinclinacaocodigo", DADO_FICHA_SECAO_ESQUERDA_INCLINACAO)}}});
    }
}

// The hydraulic controls: three blocks side by side, each under its heading.
void BandaControles(TBandas &b, const TTelaFicha &f)
{
    // These are suffixes for element names, kept apart from the printed titles, which carry an
    // accent. The three arrays and f.controles share the index i and must keep the same order.
    const char *blocos[3] = {"Baixo", "Medio", "Alto"};
    const QString titulos[3] = {S("BAIXO"), S("MÉDIO"), S("ALTO")};
    const int dados[3] = {DADO_FICHA_CONTROLE_BAIXO, DADO_FICHA_CONTROLE_MEDIO, DADO_FICHA_CONTROLE_ALTO};
    // The five rows are filled column by column: each turn of the loop appends one cell to every
    // row, so a block reads downwards as heading, type, distance, location and description.
    QList<QList<TCelula>> linhas(5);
    for (size_t i = 0; i < 3; ++i) {
        const TControleHidraulico &ct = f.controles[i];
        const QString s = QString::fromLatin1(blocos[i]);
        linhas[0] << Sub(titulos[i], S("chTitulo") + s);
        linhas[1] << TCelula{S("Tipo de Controle"), S("chTipoControle") + s, Lista(dados[i], ct.tipo)};
        linhas[2] << TCelula{S("Distância da Seção de Réguas (m)"), S("chDistSecaoRegua") + s, ct.distancia};
        // The location list has its item 20 above the type item of the same block. The three item
        // numbers must keep that distance.
        linhas[3] << TCelula{S("Localização"), S("chLocalizacao") + s, Lista(dados[i] + 20, ct.localizacao)};
        linhas[4] << TCelula{S("Descrição"), S("chDescricao") + s, ct.descricao};
    }
    b.Celulas(S("QRSubDetail6"), S("CONTROLE HIDRÁULICO"), linhas);
}

} // namespace

void TFrmRelatorioFichas::Compor(TRelCompositor &c)
{
    // Every printing pass numbers from 1 again.
    m_numeracao.Reiniciar();
    // Emptied with the numbering, or a second pass would append its names to those of the first
    // and Titulo would number on from there.
    m_impressas.clear();
    const TDadosRelatorioFicha &d = m_dados;
    const TTelaFicha &f = d.ficha;
    // Taken from the loaded lists, in the same slot order as imagens, so the choice of bands can
    // depend on whether pictures exist as well as on the ticked categories.
    const std::array<bool, 3> temImagem{!d.imagens[0].isEmpty(), !d.imagens[1].isEmpty(), !d.imagens[2].isEmpty()};
    const QStringList faixas = ::FaixasImpressas(d.categorias, temImagem);
    // Matches by exact name, so the names tested below must be spelled as FaixasImpressas returns
    // them.
    auto imprime = [&faixas](const char *faixa) { return faixas.contains(QString::fromLatin1(faixa)); };
    TBandas b(c, m_impressas);

    // Title band.
    {
        // This band is added without a band method of TBandas, so its name is recorded by hand.
        // The titles fill 0 to 7 and 8 to 14, which leaves 2 mm of the 16 free.
        m_impressas << S("QRBand3");
        QList<TRelElemento> el;
        el << b.Titulo(TITULO, 0, 7) << b.Titulo(SUBTITULO, 8, 6);
        c.AdicionarFaixa(16, el);
    }
    if (imprime("QRBand2"))
        BandaEstacao(b, f);
    // This one test also governs the equipment bands, which BandasMonitoramento adds after the
    // monitoring rows.
    if (imprime("QRSubDetail11"))
        BandasMonitoramento(b, d, m_numeracao);
    if (imprime("QRSubDetail2")) {
        // The value height of 12 is a minimum that gives these free texts room even when blank.
        // Longer texts grow to the half-page limit set in TBandas.
        b.Celulas(S("QRSubDetail2"), S("INFORMAÇÕES DO LOCAL/INFRAESTRUTURA"),
                  {{{S("LOCALIZAÇÃO"), S("loLocalizacao"), f.localizacao}},
                   {{S("ACESSIBILIDADE"), S("loAcessibilidade"), f.acessabilidade}},
                   {{S("INFRA-ESTRUTURA EXISTENTE"), S("loInfraEstruturaExistente"), f.infraestrutura}},
                   {{S("POTAMOGRAFIA"), S("loPotamografia"), f.potomografia}}},
                  12);
    }
    if (imprime("QRSubDetail4"))
        BandaObservador(b, d.observador);
    // The level references follow this test too; they have no check of their own here.
    if (imprime("QRSubDetail3"))
        BandasSecaoRegua(b, d);
    if (imprime("QRSubDetail5"))
        BandasSecoesMedicao(b, d, m_numeracao);
    if (imprime("QRSubDetail6"))
        BandaControles(b, f);
    // The entries follow the slots of d.imagens. The titles are read as UTF-8 because of their
    // accents, while the band names and suffixes are plain ASCII.
    const struct {
        const char *faixa, *titulo, *sufixo;
    } figuras[3] = {{"QRSubDetail7", "CROQUI DE LOCALIZAÇÃO", "Localizacao"},
                    {"QRSubDetail8", "CROQUI DE ACESSO", "Acesso"},
                    {"QRSubDetail9", "FOTOS", "Fotos"}};
    for (size_t i = 0; i < 3; ++i)
        if (imprime(figuras[i].faixa))
            for (const TLinhaRelatorioFicha &l : d.imagens[i])
                b.Figura(QString::fromLatin1(figuras[i].faixa), QString::fromUtf8(figuras[i].titulo), l,
                         QString::fromLatin1(figuras[i].sufixo));
}
