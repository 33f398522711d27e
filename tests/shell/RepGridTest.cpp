/*
 * Builds small item models, runs the grid reports on them and inspects the pages returned by
 * Executar() through the named elements on each page. The layout tests check how columns split
 * into bands, how rows split into pages and which key columns are repeated. The others print to
 * PDF files and printers, where a failure must surface as an exception or as false with a reason.
 * A report works on a bare pointer to its model, so the model is declared first and outlives it.
 */
#include "shell/RepGrid.h"
#include "common/CasosTeste.h"
#include "common/LimiteTamanhoTeste.h"

#include "core/Config.h"

#include "core/Excecoes.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// A grid of `linhas` rows and `larguras.size()` columns; cell text "c<col>l<row>".
std::unique_ptr<QStandardItemModel> Grade(int linhas, const QList<int> &larguras)
{
    // Only the number of widths matters to the model; the widths themselves reach the report
    // through Colunas(). The model takes ownership of the items created here.
    auto m = std::make_unique<QStandardItemModel>(linhas, static_cast<int>(larguras.size()));
    for (int c = 0; c < larguras.size(); ++c) {
        m->setHeaderData(c, Qt::Horizontal, QString("Col%1").arg(c + 1));
        for (int l = 0; l < linhas; ++l)
            m->setItem(l, c, new QStandardItem(QString("c%1l%2").arg(c + 1).arg(l + 1)));
    }
    return m;
}

// Replaces the report's column list with one entry for each width, titled like the model's
// headers. On paper a column takes 2 px more than the width given, so 300 becomes 302.
void Colunas(TRepGridModelo &rel, const QList<int> &larguras)
{
    rel.Colunas.clear();
    for (int i = 0; i < larguras.size(); ++i) {
        TRelColuna c;
        c.titulo = QString("Col%1").arg(i + 1);
        c.largura = larguras[i];
        rel.Colunas << c;
    }
}

// Band width of an A4 portrait page with 10 mm side margins, in designer pixels.
constexpr int LARGURA_FAIXA_PX = 718;  // 190 mm at 96 px per inch = 718.1

} // namespace

TEST(RepGrid, ColunasQueCabemFicamNumaFaixa)
{
    auto m = Grade(3, {300, 300, 100});
    TRepGrid rel(m.get());
    Colunas(rel, {300, 300, 100});   // 2+300 + 2+300 + 2+100 = 706 px <= 718
    auto pags = rel.Executar();
    EXPECT_EQ(rel.NumFaixas, 1);
    ASSERT_EQ(pags.size(), 1);
    EXPECT_EQ(pags[0].Textos("qrlTituloCol"), (QStringList{" Col1 ", " Col2 ", " Col3 "}));
    // Three rows of three columns give nine cells.
    EXPECT_EQ(pags[0].Textos("qrlDadosCol").size(), 9);
}

TEST(RepGrid, ColunaQueNaoCabeAbreSegundaFaixaEmPaginaNova)
{
    auto m = Grade(3, {300, 300, 120});
    TRepGrid rel(m.get());
    Colunas(rel, {300, 300, 120});   // third column ends at 726 px > 718
    auto pags = rel.Executar();
    EXPECT_EQ(rel.NumFaixas, 2);
    ASSERT_EQ(pags.size(), 2);
    // Band 1: all rows with columns 1-2; band 2 on its own page with its heading.
    EXPECT_EQ(pags[0].Textos("qrlTituloCol"), (QStringList{" Col1 ", " Col2 "}));
    // Cells are listed row by row within the band, so column 2 of row 1 comes before column 1 of
    // row 2.
    EXPECT_EQ(pags[0].Textos("qrlDadosCol"),
              (QStringList{" c1l1 ", " c2l1 ", " c1l2 ", " c2l2 ", " c1l3 ", " c2l3 "}));
    EXPECT_EQ(pags[1].Textos("qrlTituloCol"), (QStringList{" Col3 "}));
    EXPECT_EQ(pags[1].Textos("qrlDadosCol"), (QStringList{" c3l1 ", " c3l2 ", " c3l3 "}));
    // Every band starts at the left edge with a left frame line.
    for (const auto &p : pags) {
        // Titles are listed from left to right, so the first one found is the band's leftmost
        // column.
        const auto &primeiro = *std::find_if(p.elementos.begin(), p.elementos.end(),
                                             [](const TRelElemento &e) { return e.nome == "qrlTituloCol"; });
        EXPECT_DOUBLE_EQ(primeiro.rect.left(), rel.MargemEsquerda);
        EXPECT_TRUE(primeiro.bordas & relBordaEsquerda);
    }
}

TEST(RepGrid, ColunaQueTerminaNaBordaAindaCabe)
{
    auto m = Grade(1, {LARGURA_FAIXA_PX - 2});
    TRepGrid rel(m.get());
    Colunas(rel, {716});   // 2 + 716 = 718 px = 189.99 mm: fits
    rel.Executar();
    EXPECT_EQ(rel.NumFaixas, 1);
}

TEST(RepGrid, LinhasPorPaginaNumeraDezPaginas)
{
    auto m = Grade(50, {100});
    TRepGrid rel(m.get());
    Colunas(rel, {100});
    // Fifty rows at five a page make exactly ten pages, with no partly filled last page.
    rel.LinhasPorPagina = 5;
    auto pags = rel.Executar();
    ASSERT_EQ(pags.size(), 10);
    EXPECT_EQ(rel.TotalPaginas, 10);
    for (int i = 0; i < 10; ++i) {
        // Page 1 already shows the total, so the numbering needs the page count of the whole
        // report and not just the pages laid out so far.
        EXPECT_EQ(pags[i].Textos("qrlNumPag"), QStringList{QString("%1/10").arg(i + 1)});
        EXPECT_EQ(pags[i].Textos("qrlDadosCol").size(), 5);
        EXPECT_EQ(pags[i].Textos("qrlTituloCol"), QStringList{" Col1 "});
    }
}

TEST(RepGrid, MuitasLinhasQuebramPaginaPelaAltura)
{
    auto m = Grade(200, {100});
    TRepGrid rel(m.get());
    Colunas(rel, {100});
    // LinhasPorPagina is left alone here, so the page breaks come from the height of the rows.
    auto pags = rel.Executar();
    EXPECT_GT(pags.size(), 1);
    int total = 0;
    for (const auto &p : pags) {
        total += static_cast<int>(p.Textos("qrlDadosCol").size());
        // No cell runs into the footer.
        for (const auto &e : p.elementos)
            if (e.nome == "qrlDadosCol") {
                // A4 is 297 mm high; what remains after the bottom margin and the footer is the
                // lowest point a cell may reach. The 1e-6 absorbs floating-point rounding.
                EXPECT_LE(e.rect.bottom(), 297 - rel.MargemBase - rel.AlturaRodape() + 1e-6);
            }
    }
    // A page break that dropped or repeated a row would change this sum.
    EXPECT_EQ(total, 200);
}

TEST(RepGrid, CelulaVaziaNaoRepeteLinhaAnterior)
{
    auto m = Grade(2, {100});
    // Replaces the cell's item with an empty one. Its row must print as just the two padding
    // spaces and not take over the text of the row above.
    m->setItem(1, 0, new QStandardItem(QString()));
    TRepGrid rel(m.get());
    Colunas(rel, {100});
    auto pags = rel.Executar();
    EXPECT_EQ(pags[0].Textos("qrlDadosCol"), (QStringList{" c1l1 ", "  "}));
}

TEST(RepGrid, ColunasOcultasEOrdemDeExibicao)
{
    auto m = Grade(1, {50, 50, 50});
    TRepGridBd rel(m.get());
    Colunas(rel, {50, 50, 50});
    rel.Colunas[1].visivel = false;
    // The order holds column numbers counted from 1, while Colunas is indexed from 0. Index 1 is
    // therefore Col2, and hiding it reduces 3, 2, 1 to Col3, Col1.
    rel.Ordem = {3, 2, 1};
    auto pags = rel.Executar();
    EXPECT_EQ(pags[0].Textos("qrlTituloCol"), (QStringList{" Col3 ", " Col1 "}));
    EXPECT_EQ(rel.AcrescimoLargura(), 4);
}

TEST(RepGrid, MaisDe250ColunasVisiveisNaoImprime)
{
    // Narrow columns, so no single one is too wide for a band: the refusal comes from their
    // number, 251.
    QList<int> larguras(251, 10);
    auto m = Grade(1, larguras);
    TRepGrid rel(m.get());
    Colunas(rel, larguras);
    EXPECT_THROW(rel.Executar(), ERangeError);
}

TEST(RepGrid, TextoDeDuasLinhas)
{
    EXPECT_EQ(TRepGridBase::FormatarTexto("12"), " 12 ");
    // The CR LF pair becomes a single line feed, and each line gets its own space on both sides;
    // an empty text still gets both spaces.
    EXPECT_EQ(TRepGridBase::FormatarTexto("a\r\nb"), " a \n b ");
    EXPECT_EQ(TRepGridBase::FormatarTexto(""), "  ");
}

TEST(RepDados, ProdutorPadraoECabecalho)
{
    // Config() is shared with the other tests of the program, so the organisation is saved here
    // and put back at the end.
    const QString antes = Config().RelOrg;
    Config().RelOrg.clear();
    TRepDados rel;
    rel.Titulo = "Relatório";
    auto pags = rel.Executar();
    ASSERT_EQ(pags.size(), 1);   // prints even with no data
    EXPECT_EQ(pags[0].Textos("qrlProdutor"), QStringList{"Ploma/Kerva"});
    EXPECT_EQ(pags[0].Textos("qrlSistema"), QStringList{"Tarvo"});
    EXPECT_EQ(pags[0].Textos("qrlNumPag"), QStringList{"1/1"});
    Config().RelOrg = QStringLiteral("Agência X");
    // The same report object runs again and must show the new name, so the producer is read at
    // each run and not kept from the first.
    pags = rel.Executar();
    EXPECT_EQ(pags[0].Textos("qrlProdutor"), QStringList{"Agência X"});
    Config().RelOrg = antes;
}

TEST(RepConsulta, TituloERestricoes)
{
    auto m = Grade(1, {50});
    TRepConsulta rel(m.get());
    rel.NomePasta = "Cotas";
    auto pags = rel.Executar();
    EXPECT_EQ(pags[0].Textos("qrlTitulo"), QStringList{"Consulta a Cotas"});
    EXPECT_EQ(pags[0].Textos("qrlRestricoesTitulo"), QStringList{"Restrições:"});
    EXPECT_EQ(pags[0].Textos("qrlRestricoes"), QStringList{"Nenhuma"});
    // Once there is a restriction its text replaces "Nenhuma" instead of being added to it.
    rel.Restricoes = "Estação = 12345678";
    pags = rel.Executar();
    EXPECT_EQ(pags[0].Textos("qrlRestricoes"), QStringList{"Estação = 12345678"});
}

// A printer that cannot start (here a file in a missing folder) is an error,
// not a print that seemed to go well.
TEST(RepDados, ImpressaoQueNaoComecaEhErro)
{
    QTemporaryDir dir;
    auto m = Grade(3, {100});
    TRepGrid rel(m.get());
    Colunas(rel, {100});
    // The writable path goes first and shows that this grid prints, so the exception in the second
    // case comes from the missing folder alone.
    for (const auto &[caminho, comeca] : {std::pair{QStringLiteral("rel.pdf"), true},
                                          std::pair{QStringLiteral("nao/existe/rel.pdf"), false}}) {
        SCOPED_TRACE(caminho.toStdString());
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(dir.filePath(caminho));
        if (comeca) {
            EXPECT_NO_THROW(rel.Imprimir(impressora));
            EXPECT_GT(QFileInfo(dir.filePath(caminho)).size(), 0);
        } else {
            EXPECT_THROW(rel.Imprimir(impressora), EUExcecao);
        }
    }
}

TEST(RepDados, PdfTemAsPaginasDoRelatorio)
{
    QTemporaryDir dir;
    auto m = Grade(50, {100});
    TRepGrid rel(m.get());
    Colunas(rel, {100});
    rel.LinhasPorPagina = 10;
    const QString arq = dir.filePath("rel.pdf");
    ASSERT_TRUE(rel.SalvarPdf(arq));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "/Page" is part of the search so that the "/Type /Pages" node of the
    // page tree is not counted. Fifty rows at ten a page give 5.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 5);
    // Called without a place for the reason: the failure must still come back as false, with no
    // exception.
    EXPECT_FALSE(rel.SalvarPdf(dir.filePath("nao/existe/rel.pdf")));
}

// A PDF that cannot be written says which file and why, in Portuguese: a
// missing folder, and a disk that takes no more.
TEST(RepDados, APdfThatCannotBeWrittenSaysWhy)
{
    QTemporaryDir dir;
    // Enough rows for the PDF to outgrow the 8 KiB allowed further down.
    auto m = Grade(400, {100});
    TRepGrid rel(m.get());
    Colunas(rel, {100});
    const QString semPasta = dir.filePath("nao/existe/rel.pdf");
    QString motivo;
    EXPECT_FALSE(rel.SalvarPdf(semPasta, &motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("\"%1\"").arg(semPasta))) << motivo.toStdString();
    // Exactly one occurrence: the reason must be there and must not be repeated within the
    // message.
    EXPECT_EQ(motivo.count(QStringLiteral("o arquivo ou a pasta não existe")), 1) << motivo.toStdString();
    EXPECT_FALSE(motivo.contains(QStringLiteral("No such"))) << motivo.toStdString();

    const QString cheio = dir.filePath("cheio.pdf");
    const QString resultado = dir.filePath("resultado.txt");
    // The reason leaves the lambda through resultado.txt and not through a captured variable; the
    // text is read back once the limited run has ended. It is short enough to fit under the same 8
    // KiB limit.
    ASSERT_EQ(ExecutarComLimiteDeTamanho(8 * 1024, [&] {
                  QString m;
                  rel.SalvarPdf(cheio, &m);
                  GravarLinhasTeste(resultado, {m});
              }),
              0);
    const QString lido = LerLinhasTeste(resultado).join(QLatin1Char('\n'));
    EXPECT_TRUE(lido.contains(QStringLiteral("\"%1\"").arg(cheio))) << lido.toStdString();
    EXPECT_EQ(lido.count(QStringLiteral("o arquivo passou do tamanho máximo permitido")), 1) << lido.toStdString();
    // A PDF cut short by the limit must not be left behind, where it could pass for a finished
    // report.
    EXPECT_FALSE(QFile::exists(cheio));
}

// The report places its own margins: the printer's page is the whole A4 sheet,
// whatever margins and paper the printer came with.
TEST(RepDados, ImpressaoUsaAFolhaA4Inteira)
{
    QTemporaryDir dir;
    auto m = Grade(3, {100});
    TRepGrid rel(m.get());
    Colunas(rel, {100});
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(dir.filePath(QStringLiteral("rel.pdf")));
    // Paper and margins deliberately unlike what the report needs, so the A4 full page found
    // afterwards must have been set by Imprimir().
    impressora.setPageSize(QPageSize(QPageSize::Letter));
    impressora.setPageMargins(QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter);
    // Without this check a printer that started in full-page mode would make the expectations
    // below pass by themselves.
    ASSERT_FALSE(impressora.fullPage());
    rel.Imprimir(impressora);
    EXPECT_TRUE(impressora.fullPage());
    EXPECT_EQ(impressora.pageLayout().mode(), QPageLayout::FullPageMode);
    EXPECT_EQ(impressora.pageLayout().pageSize().id(), QPageSize::A4);
    // Equal rectangles mean that no printer margin is left to be added to the report's own.
    EXPECT_EQ(impressora.pageLayout().paintRect(QPageLayout::Millimeter),
              impressora.pageLayout().fullRect(QPageLayout::Millimeter));
}

TEST(RepGrid, KeyColumnsBeginEveryBand)
{
    // Station 100 px and month 80 px (together 186 px with the margins, under a
    // third of 718 px), then 31 days of 60 px: three bands.
    QList<int> larguras{100, 80};
    for (int d = 0; d < 31; ++d)
        larguras << 60;
    auto m = Grade(2, larguras);
    TRepGrid rel(m.get());
    Colunas(rel, larguras);
    auto pags = rel.Executar();
    ASSERT_GE(rel.NumFaixas, 3);
    EXPECT_EQ(rel.NumChaves, 2);
    // Two keys and 31 days: a key counts once here, however many bands repeat it.
    EXPECT_EQ(rel.NumRotulos, 33);
    // Two rows fit on one page, so each band takes a single page and p below serves as the band's
    // index too.
    ASSERT_EQ(pags.size(), rel.NumFaixas);
    QStringList impressas;
    for (qsizetype p = 0; p < pags.size(); ++p) {
        SCOPED_TRACE(p);
        const QStringList titulos = pags[p].Textos("qrlTituloCol");
        // Two keys and at least one column of the band's own; this also makes cab[2] below a valid
        // index.
        ASSERT_GE(titulos.size(), 3);
        EXPECT_EQ(titulos.mid(0, 2), (QStringList{" Col1 ", " Col2 "}));
        const QStringList dados = pags[p].Textos("qrlDadosCol");
        EXPECT_EQ(dados.mid(0, 2), (QStringList{" c1l1 ", " c2l1 "}));
        // Key columns at the left edge, the band's own columns after them, none past the band.
        QList<const TRelElemento *> cab;
        // Iterates by reference because cab keeps the addresses: they must point into pags, not at
        // a copy that ends with each step.
        for (const auto &e : pags[p].elementos)
            if (e.nome == "qrlTituloCol")
                cab << &e;
        EXPECT_DOUBLE_EQ(cab[0]->rect.left(), rel.MargemEsquerda);
        EXPECT_TRUE(cab[0]->bordas & relBordaEsquerda);
        EXPECT_FALSE(cab[2]->bordas & relBordaEsquerda);
        for (qsizetype i = 1; i < cab.size(); ++i)
            EXPECT_NEAR(cab[i]->rect.left(), cab[i - 1]->rect.right(), 1e-6);
        // 210 mm is the width of A4, so the last column must end at or before the right margin.
        EXPECT_LE(cab.last()->rect.right(), 210 - rel.MargemDireita + 1e-6);
        // The first band keeps its keys, the later ones drop the two repeated titles; what is
        // collected is then each column once.
        impressas << titulos.mid(p == 0 ? 0 : 2);
    }
    // Every column printed once apart from the repeated keys, in order.
    QStringList esperadas;
    for (int c = 1; c <= 33; ++c)
        esperadas << QString(" Col%1 ").arg(c);
    // Comparing the whole list catches a column lost between two bands, printed twice or moved.
    EXPECT_EQ(impressas, esperadas);
}

TEST(RepGrid, KeyColumnsTakeAtMostAThirdOfTheBand)
{
    // Leading columns become keys while their widths, plus 2 px each, stay within a third of the
    // band: 718 / 3 is about 239 px. With 100, 100, 100 the running sums are 102, 204 and 306, so
    // two qualify. Keys are only needed when the columns do not fit in one band: the last case
    // adds up to 306 px, fits, and has none.
    struct Caso {
        QList<int> larguras;
        int chaves;
    } casos[] = {
        {{300, 300, 120}, 0},           // the first column alone is wider than a third
        {{230, 200, 200, 200}, 1},      // 232 px <= 239 px; 230+200 would pass a third
        {{100, 100, 100, 300, 300}, 2}, // 306 px would pass a third: two keys
        {{100, 100, 100}, 0},           // everything fits: one band, nothing repeated
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        auto m = Grade(1, c.larguras);
        TRepGrid rel(m.get());
        Colunas(rel, c.larguras);
        const auto pags = rel.Executar();
        EXPECT_EQ(rel.NumChaves, c.chaves) << c.larguras.size();
        // Without keys a later band begins with a column of its own, so Col1 is expected first on
        // every page only when there are keys.
        if (c.chaves > 0) {
            for (const auto &p : pags)
                EXPECT_EQ(p.Textos("qrlTituloCol").first(), QStringLiteral(" Col1 "));
        }
    }
}
