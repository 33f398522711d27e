// The workbook writer read back from its zip: sheets, cell types and values,
// styles, column widths, the row order of the constant-memory mode, and that
// nothing reaches the target path (or stays beside it) unless the workbook is
// saved.
#include "data/PlanilhaXlsx.h"
#include "data/ArquivoTemporario.h"

#include "common/LocaleCTeste.h"
#include "excel/LeitorXlsxTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Gives a test an empty folder of its own, removed with the fixture. Because nothing else writes
// there, the tests can compare the folder's whole content and so notice a temporary file left
// behind.
class PlanilhaXlsx : public ::testing::Test {
protected:
    // Only joins the names: neither the file nor a folder in the path is created, which the test
    // of a missing folder relies on.
    QString Caminho(const QString &nome) const { return m_pasta.filePath(nome); }
    // The folder's entries, hidden ones included.
    QStringList Conteudo() const
    {
        // Hidden files have to be asked for, since the file the workbook is written to before
        // Salvar is a hidden one beside the target. Subfolders are not listed.
        return QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_pasta;
};

// The block ends before the reading starts, so the workbook object is already destroyed and the
// file is judged as another program would find it. Rows and columns count from 0 in the writer and
// are read back by Excel's references, so (2, 0) is A3.
TEST_F(PlanilhaXlsx, SheetsCellsAndTypesReadBack)
{
    const QString arquivo = Caminho(QStringLiteral("livro.xlsx"));
    {
        TPlanilhaXlsx p(arquivo);
        TFolhaXlsx &dados = p.NovaFolha(QStringLiteral("Dados de Exportação"));
        // Digits given as text: the cell must come back as text, not be turned into a number
        // because it looks like one.
        dados.Texto(0, 0, QStringLiteral("12300000"));
        dados.Texto(0, 1, QStringLiteral("São João d'Água"));
        dados.Numero(0, 2, 120.5);
        // A zero is a value and must be written as a numeric cell; D1 is later expected to hold
        // "0", not to be missing.
        dados.Numero(0, 3, 0);
        dados.Texto(2, 0, QStringLiteral("linha 3"));
        TFolhaXlsx &outra = p.NovaFolha(QStringLiteral("Resumo"));
        // Columns 0 to 25 are A to Z, 26 is AA and 27 is AB; row 4 is Excel's row 5. The value is
        // small enough to be usually printed with an exponent.
        outra.Numero(4, 27, -1e-7);  // AB5
        // Linhas is the last row used plus one, gaps included: rows 0 and 2 give 3, and a single
        // cell in row 4 gives 5. It also shows that the first sheet's reference still works after
        // a second sheet was added.
        EXPECT_EQ(dados.Linhas(), 3);
        EXPECT_EQ(outra.Linhas(), 5);
        EXPECT_FALSE(QFile::exists(arquivo));  // nothing before Salvar
        p.Salvar();
    }
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    // Asserted, as is the number of sheets, because the lines below index the sheets and would
    // read past the list if the file could not be read.
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    ASSERT_EQ(lida.Folhas.size(), 2);
    EXPECT_EQ(lida.Folhas[0].Nome, QStringLiteral("Dados de Exportação"));
    EXPECT_EQ(lida.Folhas[1].Nome, QStringLiteral("Resumo"));
    const TFolhaLida &f = lida.Folhas[0];
    EXPECT_TRUE(f.Celulas.value(QStringLiteral("A1")).Texto());
    EXPECT_EQ(f.Valor(QStringLiteral("A1")), QStringLiteral("12300000"));
    EXPECT_EQ(f.Valor(QStringLiteral("B1")), QStringLiteral("São João d'Água"));
    EXPECT_TRUE(f.Celulas.value(QStringLiteral("C1")).Numero());
    EXPECT_EQ(f.Valor(QStringLiteral("C1")).toDouble(), 120.5);
    EXPECT_TRUE(f.Celulas.value(QStringLiteral("D1")).Numero());
    EXPECT_EQ(f.Valor(QStringLiteral("D1")), QStringLiteral("0"));
    EXPECT_FALSE(f.Tem(QStringLiteral("A2")));
    EXPECT_EQ(f.Valor(QStringLiteral("A3")), QStringLiteral("linha 3"));
    EXPECT_EQ(f.UltimaLinha, 3);
    EXPECT_EQ(lida.Folhas[1].Valor(QStringLiteral("AB5")).toDouble(), -1e-7);
    EXPECT_EQ(Conteudo(), QStringList{QStringLiteral("livro.xlsx")});
}

TEST_F(PlanilhaXlsx, StylesBoldBordersAndFills)
{
    const QString arquivo = Caminho(QStringLiteral("estilos.xlsx"));
    {
        TPlanilhaXlsx p(arquivo);
        TFolhaXlsx &f = p.NovaFolha(QStringLiteral("Estações"));
        // The colour is given as 0xRRGGBB and stored in the file with an opaque alpha in front, so
        // 0x9CCFFF is read back as "FF9CCFFF" and 0x00FFFF keeps its leading zeros as "FF00FFFF".
        f.Texto(0, 0, QStringLiteral("Código"), {.Negrito = true, .Borda = true, .CorFundo = 0x9CCFFF});
        f.Texto(0, 1, QStringLiteral("Nome"), {.Negrito = true, .Borda = true, .CorFundo = 0x9CCFFF});
        f.Numero(1, 0, 1, {.Borda = true, .CorFundo = 0x00FFFF});
        f.Vazio(1, 1, {.Borda = true, .CorFundo = 0xFFFF00});
        f.Texto(2, 0, QStringLiteral("simples"));
        p.Salvar();
    }
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    const TFolhaLida &f = lida.Folhas.at(0);
    // Goes from the cell's reference to its style number and from that to the style. A cell that
    // is not there yields a default one instead of an error, which is why B2 is first asserted to
    // exist.
    const auto estilo = [&](const char *ref) { return lida.Estilos.value(f.Celulas.value(QLatin1String(ref)).Estilo); };
    EXPECT_TRUE(estilo("A1").Negrito);
    EXPECT_TRUE(estilo("A1").Borda);
    EXPECT_EQ(estilo("A1").Cor, QStringLiteral("FF9CCFFF"));
    // Two cells given the same format share one style number instead of adding a style for each
    // cell.
    EXPECT_EQ(f.Celulas.value(QStringLiteral("A1")).Estilo, f.Celulas.value(QStringLiteral("B1")).Estilo);
    EXPECT_FALSE(estilo("A2").Negrito);
    EXPECT_TRUE(estilo("A2").Borda);
    EXPECT_EQ(estilo("A2").Cor, QStringLiteral("FF00FFFF"));
    // The bordered gap is a cell without a value.
    ASSERT_TRUE(f.Tem(QStringLiteral("B2")));
    EXPECT_TRUE(f.Valor(QStringLiteral("B2")).isEmpty());
    EXPECT_EQ(estilo("B2").Cor, QStringLiteral("FFFFFF00"));
    EXPECT_FALSE(estilo("A3").Negrito);
    EXPECT_FALSE(estilo("A3").Borda);
    EXPECT_TRUE(estilo("A3").Cor.isEmpty());
}

TEST_F(PlanilhaXlsx, ColumnsFitTheirLongestTextUnlessAWidthIsGiven)
{
    const QString arquivo = Caminho(QStringLiteral("larguras.xlsx"));
    // Kept outside the block because the sheet's reference is good only while the workbook lives,
    // and the widths are compared with the file after it is gone.
    double a = 0, b = 0, c = 0, e = 0;
    {
        TPlanilhaXlsx p(arquivo);
        TFolhaXlsx &f = p.NovaFolha(QStringLiteral("F"));
        // Column 0 gets its longest text last and column 1 gets it first, so a width that followed
        // just the latest or the first cell would fail in one of them.
        f.Texto(0, 0, QStringLiteral("12"));
        f.Texto(1, 0, QStringLiteral("12345678"));
        f.Texto(0, 1, QStringLiteral("03/25/2005 23:00"));
        f.Texto(1, 1, QStringLiteral("03/25/2005"));
        f.Numero(0, 2, 1234.5);
        f.Texto(0, 3, QStringLiteral("largura fixa, texto longo"));
        // Set after a text of 25 characters, the given width must stay at 7.5 and not be widened
        // to fit.
        f.LarguraColuna(3, 7.5);
        // The same eight characters as in column 0, now bold, so that the widths e and a differ by
        // the weight alone.
        f.Texto(0, 4, QStringLiteral("12345678"), {.Negrito = true});
        a = f.Largura(0), b = f.Largura(1), c = f.Largura(2), e = f.Largura(4);
        EXPECT_EQ(f.Largura(3), 7.5);
        // A column with no cell and no given width answers 0.
        EXPECT_EQ(f.Largura(9), 0.0);
        p.Salvar();
    }
    // The longest text of the column decides, plus a margin; bold is wider.
    EXPECT_GT(a, 8.0);
    // The upper bounds keep the margin below two characters: 8 characters give a width between 8
    // and 10, the 16 of the date with time between 16 and 18, and the 6 of 1234.5 between 6 and 8.
    EXPECT_LT(a, 10.0);
    EXPECT_GT(b, 16.0);
    EXPECT_LT(b, 18.0);
    EXPECT_GT(c, 6.0);
    EXPECT_LT(c, 8.0);
    EXPECT_GT(e, a);
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    const TFolhaLida &f = lida.Folhas.at(0);
    // Excel stores the width with the padding of its font, a fraction above the one given.
    EXPECT_NEAR(f.Larguras.value(1), a, 1.0);
    EXPECT_NEAR(f.Larguras.value(2), b, 1.0);
    EXPECT_NEAR(f.Larguras.value(3), c, 1.0);
    // The widths read from the file are keyed from 1, the writer's columns from 0: key 4 is column
    // 3, the one with the fixed width.
    EXPECT_NEAR(f.Larguras.value(4), 7.5, 1.0);
    EXPECT_GT(f.Larguras.value(2), f.Larguras.value(1));
}

TEST_F(PlanilhaXlsx, ConstantMemoryWritesInRowOrderAndRefusesAnEarlierRow)
{
    const QString arquivo = Caminho(QStringLiteral("constante.xlsx"));
    {
        TPlanilhaXlsx p(arquivo, {.MemoriaConstante = true});
        TFolhaXlsx &f = p.NovaFolha(QStringLiteral("Dados"));
        // Row by row, left to right, as this mode requires. Index 10 becomes A11 with the text
        // "11", and the last index, 2999, becomes B3000 with 2999 * 0.5 = 1499.5.
        for (int linha = 0; linha < 3000; ++linha) {
            f.Texto(linha, 0, QString::number(linha + 1));
            f.Numero(linha, 1, linha * 0.5);
        }
        // Row 10 was passed long ago and can no longer be changed. The refusal must not spoil the
        // workbook: it is still saved, and A11 is checked to hold its first text.
        EXPECT_THROW(f.Texto(10, 0, QStringLiteral("tarde demais")), EPlanilhaXlsx);
        p.Salvar();
    }
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    const TFolhaLida &f = lida.Folhas.at(0);
    EXPECT_EQ(f.UltimaLinha, 3000);
    EXPECT_EQ(f.Valor(QStringLiteral("A11")), QStringLiteral("11"));
    EXPECT_TRUE(f.Celulas.value(QStringLiteral("A11")).Texto());
    EXPECT_EQ(f.Valor(QStringLiteral("B3000")).toDouble(), 1499.5);
    EXPECT_GT(f.Larguras.value(1), 4.0);  // fitted in this mode too
}

// A Brazilian process (its C library printing "0,5") writes numbers and
// column widths with a point, in both modes and on any thread; the thread
// prints as before once the workbook is done, also after a refused cell.
TEST_F(PlanilhaXlsx, NumbersAndWidthsHaveAPointInABrazilianProcessOnEveryThread)
{
    // Holds the Brazilian locale until the end of the test. The two assertions after it stop the
    // test if the locale is missing or the C library does not really print a comma, since the
    // checks for a point would then pass without proving anything.
    const TLocaleCBrasil brasil;
    ASSERT_TRUE(brasil.Gerado) << "the pt_BR.UTF-8 locale is not generated (tools/install-deps.sh generates it)";
    ASSERT_EQ(MeioPeloC(), "0,5");
    const double valores[] = {150.5, -0.25, 52.478283, 1e-7, 1234567.125};
    int n = 0;
    for (const bool constante : {false, true}) {
        for (const bool outraThread : {false, true}) {
            SCOPED_TRACE(std::string(constante ? "constant memory" : "in memory") + (outraThread ? ", worker" : ""));
            // The counter gives the four runs a file each, brasil0 to brasil3, so a run cannot
            // read what an earlier one wrote.
            const QString arquivo = Caminho(QStringLiteral("brasil%1.xlsx").arg(n++));
            std::string depois, depoisRecusa;
            // Builds, fills and saves the workbook entirely on the thread that calls it. The C
            // library is asked for its decimal mark in here because a locale can be set for a
            // single thread: the main thread would not see a change left on the worker.
            const auto escrever = [&] {
                TPlanilhaXlsx p(arquivo, {.MemoriaConstante = constante});
                TFolhaXlsx &f = p.NovaFolha(QStringLiteral("Dados"));
                for (int l = 0; l < 3; ++l)
                    for (int c = 0; c < 5; ++c)
                        f.Numero(l, c, valores[c] * (l + 1), {.FormatoNumero = c == 4 ? QStringLiteral("0.00") : QString()});
                f.LarguraColuna(1, 12.75);
                f.Texto(3, 0, QStringLiteral("fim"));
                // Row 3 has been started, so going back to row 0 is refused. The mark is recorded
                // only in the handler; if the cell were accepted, depoisRecusa would stay empty
                // and fail the comparison with "0,5".
                if (constante) {
                    try {
                        f.Numero(0, 0, 1.5);  // an earlier row: refused
                    } catch (const EPlanilhaXlsx &) {
                        depoisRecusa = MeioPeloC();
                    }
                }
                p.Salvar();
                // Taken while the workbook still exists: the thread's locale has to be back when
                // Salvar returns, not only after the destructor.
                depois = MeioPeloC();
            };
            if (outraThread) {
                std::thread t(escrever);
                // The join comes before the strings filled by the worker are read, so there is no
                // race over them.
                t.join();
            } else {
                escrever();
            }
            EXPECT_EQ(depois, "0,5");
            if (constante) {
                EXPECT_EQ(depoisRecusa, "0,5");
            }
            const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
            ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
            const TFolhaLida &f = lida.Folhas.at(0);
            for (int l = 0; l < 3; ++l)
                for (int c = 0; c < 5; ++c) {
                    // Column c from 0 to 4 becomes A to E, so l = 2 and c = 4 give E3, expected to
                    // be 1234567.125 * 3 = 3703701.375. Column E has the format "0.00", which must
                    // affect only how Excel shows the number, not the digits stored.
                    const QString ref = QString(QChar(u'A' + c)) + QString::number(l + 1);
                    const QString texto = f.Valor(ref);
                    EXPECT_FALSE(texto.contains(QLatin1Char(','))) << ref.toStdString() << " " << texto.toStdString();
                    bool ok = false;
                    EXPECT_DOUBLE_EQ(texto.toDouble(&ok), valores[c] * (l + 1)) << ref.toStdString() << " " << texto.toStdString();
                    EXPECT_TRUE(ok) << ref.toStdString() << " " << texto.toStdString();
                }
            EXPECT_NEAR(f.Larguras.value(2), 12.75, 1.0);
            EXPECT_GT(f.Larguras.value(1), 5.0);
        }
    }
    EXPECT_EQ(MeioPeloC(), "0,5");
}

// The old content is not a workbook, so even a partial write to the target would show. In both
// modes the object is destroyed at the end of its turn without Salvar; a file left by the first
// turn would make the count in the second one 3 instead of 2.
TEST_F(PlanilhaXlsx, WithoutSalvarNothingIsWrittenAndAnOldFileStays)
{
    const QString arquivo = Caminho(QStringLiteral("antigo.xlsx"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo anterior");
    }
    for (const bool constante : {false, true}) {
        SCOPED_TRACE(constante ? "memória constante" : "memória");
        TPlanilhaXlsx p(arquivo, {.MemoriaConstante = constante});
        TFolhaXlsx &f = p.NovaFolha(QStringLiteral("Dados"));
        for (int linha = 0; linha < 100; ++linha)
            f.Texto(linha, 0, QStringLiteral("x"));
        EXPECT_EQ(Conteudo().size(), 2);  // the target and the hidden file beside it
    }
    EXPECT_EQ(Conteudo(), QStringList{QStringLiteral("antigo.xlsx")});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteúdo anterior"));
}

TEST_F(PlanilhaXlsx, SalvarReplacesAnOldFile)
{
    const QString arquivo = Caminho(QStringLiteral("antigo.xlsx"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo anterior");
    }
    // The workbook stays alive to the end of the test, so the checks show that the new file is
    // complete and the hidden one gone once Salvar has returned, and that a refused second Salvar
    // does not harm the saved file.
    TPlanilhaXlsx p(arquivo);
    p.NovaFolha(QStringLiteral("Nova")).Texto(0, 0, QStringLiteral("novo"));
    p.Salvar();
    EXPECT_THROW(p.Salvar(), EPlanilhaXlsx);  // once only
    EXPECT_EQ(Conteudo(), QStringList{QStringLiteral("antigo.xlsx")});
    const TPlanilhaLida lida = LerPlanilhaTeste(arquivo);
    ASSERT_TRUE(lida.Erro.isEmpty()) << lida.Erro.toStdString();
    EXPECT_EQ(lida.Folhas.at(0).Valor(QStringLiteral("A1")), QStringLiteral("novo"));
}

#ifdef Q_OS_LINUX
// A discarded workbook of the constant-memory mode closes the temporary file
// of each of its sheets.
TEST_F(PlanilhaXlsx, ADiscardedWorkbookKeepsNoFileOpen)
{
    // The folder's sweep reads the folder on a thread of its own (its
    // descriptor open meanwhile): counted once it has ended.
    const auto abertos = [] {
        AguardarVarreduraPastas();
        // Listing the folder opens a descriptor of its own, but it does so in both counts and
        // cancels out. QDir::System is needed because the entries for pipes and sockets are links
        // without a real target, which would otherwise be left out.
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size();
    };
    const qsizetype antes = abertos();
    // Five workbooks of two sheets each: one file left open per sheet would raise the count by
    // ten.
    for (int i = 0; i < 5; ++i) {
        TPlanilhaXlsx p(Caminho(QStringLiteral("descartado.xlsx")), {.MemoriaConstante = true});
        p.NovaFolha(QStringLiteral("Um")).Texto(0, 0, QStringLiteral("a"));
        p.NovaFolha(QStringLiteral("Dois")).Texto(3, 0, QStringLiteral("b"));
    }
    EXPECT_EQ(abertos(), antes);
    EXPECT_TRUE(Conteudo().isEmpty());
}
#endif

TEST_F(PlanilhaXlsx, AFolderThatCannotBeWrittenFailsAtOnceNamingTheFile)
{
    const QString arquivo = Caminho(QStringLiteral("não existe/dados.xlsx"));
    try {
        // The constructor itself must fail, before any sheet is filled, so that a long export is
        // not prepared for a file that cannot be created.
        TPlanilhaXlsx p(arquivo);
        FAIL() << "no failure";
    } catch (const EPlanilhaXlsx &e) {
        // One clause naming the file, with the system's cause in Portuguese.
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não foi possível criar o arquivo \"") + QDir::toNativeSeparators(arquivo)
                                    + QStringLiteral("\" (o arquivo ou a pasta não existe)."));
    }
    EXPECT_TRUE(Conteudo().isEmpty());
}

TEST_F(PlanilhaXlsx, BadSheetNamesAndCellsAreRefused)
{
    TPlanilhaXlsx p(Caminho(QStringLiteral("recusas.xlsx")));
    TFolhaXlsx &f = p.NovaFolha(QStringLiteral("Dados"));
    // In order: empty, two with characters Excel forbids in a sheet's name, one of 32 characters
    // where Excel takes 31, and the name of the sheet already there.
    for (const QString &nome : {QString(), QStringLiteral("a/b"), QStringLiteral("a[1]"), QString(32, u'x'),
                                QStringLiteral("Dados")}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_THROW(p.NovaFolha(nome), EPlanilhaXlsx);
    }
    // Rows count from 0, so LINHAS_FOLHA_XLSX is the first one outside; the last valid row is
    // written at the end of the test. Likewise 16384 is one past the last column, XFD, whose index
    // is 16383.
    EXPECT_THROW(f.Texto(LINHAS_FOLHA_XLSX, 0, QStringLiteral("além da última linha")), EPlanilhaXlsx);
    EXPECT_THROW(f.Numero(0, 16384, 1.0), EPlanilhaXlsx);
    try {
        // Excel takes at most 32767 characters in a cell. The message has to name the cell and the
        // sheet, so that the user can find the text in question.
        f.Texto(0, 0, QString(40000, u'x'));
        ADD_FAILURE() << "a text too long for a cell";
    } catch (const EPlanilhaXlsx &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("A1"))) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("\"Dados\""))) << e.Mensagem().toStdString();
    }
    // Written after all the refusals, it shows both that the last row is accepted and that the
    // refused names and cells left the sheet usable.
    f.Texto(LINHAS_FOLHA_XLSX - 1, 0, QStringLiteral("última linha"));
    EXPECT_EQ(f.Linhas(), LINHAS_FOLHA_XLSX);
}

} // namespace
