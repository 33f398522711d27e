// The workbook reader: .xlsx workbooks written by libxlsxwriter (shared and
// inline texts, numbers, dates, booleans, empty cells, several sheets), by
// openpyxl and by Gnumeric, packages built part by part for what those
// writers do not do, old .xls workbooks through FreeXL read cell for cell
// as their .xlsx twins, and damaged files refused with their cause.
#include "excel/logic/AberturaPlanilha.h"
#include "excel/logic/LeitorXlsx.h"
#include "data/PlanilhaXlsx.h"
#include "data/ZipLeitura.h"

#include "excel/PlanilhasTeste.h"

#include "core/Datas.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

void PrintTo(const TCelulaPlanilha &c, std::ostream *os)
{
    static const char *const TIPOS[] = {"Vazia", "Numero", "Data", "Texto", "Logico"};
    *os << TIPOS[int(c.Tipo)] << "(" << c.Numero << ", \"" << c.Texto.toStdString() << "\")";
}

namespace {

TCelulaPlanilha Numero(double v)
{
    return {TTipoCelula::Numero, v, {}};
}

TCelulaPlanilha Data(double v)
{
    return {TTipoCelula::Data, v, {}};
}

TCelulaPlanilha Texto(const QString &t)
{
    return {TTipoCelula::Texto, 0, t};
}

TCelulaPlanilha Logico(bool v)
{
    return {TTipoCelula::Logico, v ? 1.0 : 0.0, {}};
}

double DiaHora(int ano, int mes, int dia, int h = 0, int m = 0, int s = 0)
{
    return QDateParaData(QDate(ano, mes, dia)) + QTimeParaHora(QTime(h, m, s));
}

// A cell as expected; a date within a millisecond (FreeXL gives whole seconds).
void EsperarCelula(const TCelulaPlanilha &lida, const TCelulaPlanilha &esperada, const std::string &onde)
{
    SCOPED_TRACE(onde);
    EXPECT_EQ(lida.Tipo, esperada.Tipo) << ::testing::PrintToString(lida);
    EXPECT_EQ(lida.Texto, esperada.Texto);
    if (esperada.Tipo == TTipoCelula::Data)
        EXPECT_NEAR(lida.Numero, esperada.Numero, 1.0 / 86400000);
    else
        EXPECT_EQ(lida.Numero, esperada.Numero);
}

class LeitorPlanilha : public ::testing::Test {
protected:
    QString Arquivo(const QString &nome) const { return m_pasta.filePath(nome); }

    QString Pacote(const QString &nome, const TEntradasZip &entradas)
    {
        const QString arquivo = Arquivo(nome);
        EXPECT_TRUE(GravarBytes(arquivo, ZipArmazenado(entradas)));
        return arquivo;
    }

    // The rows written by openpyxl as an .xlsx and by xlwt as an .xls, each
    // read back whole.
    void LerDosDoisEscritores(const QJsonArray &linhas, QList<TLinhaPlanilha> &xlsx, QList<TLinhaPlanilha> &xls)
    {
        const QString a = Arquivo(QStringLiteral("openpyxl.xlsx"));
        const QString b = Arquivo(QStringLiteral("xlwt.xls"));
        const QString erro = GravarPlanilhasIndependentes(linhas, a, b);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        xlsx = LerLinhas(a);
        xls = LerLinhas(b);
    }

    QTemporaryDir m_pasta;
};

// libxlsxwriter: shared texts, numbers, a date with a time, a boolean, a
// row left out and a far column; a cell never written is empty.
TEST_F(LeitorPlanilha, LibxlsxwriterSharedTextsNumbersDatesBooleansAndEmptyCells)
{
    const QString arquivo = Arquivo(QStringLiteral("libxlsxwriter.xlsx"));
    {
        lxw_workbook *livro = workbook_new(QFile::encodeName(arquivo).constData());
        lxw_worksheet *folha = workbook_add_worksheet(livro, "Dados");
        lxw_format *data = workbook_add_format(livro);
        format_set_num_format(data, "dd/mm/yyyy hh:mm:ss");
        worksheet_write_string(folha, 0, 0, "Estação São João", nullptr);
        worksheet_write_number(folha, 0, 1, -12.5, nullptr);
        lxw_datetime dh = {2004, 1, 3, 13, 59, 59.5};
        worksheet_write_datetime(folha, 0, 2, &dh, data);
        worksheet_write_boolean(folha, 0, 4, 1, nullptr);
        worksheet_write_string(folha, 2, 0, "Estação São João", nullptr);  // the same shared text
        worksheet_write_number(folha, 2, 26, 1e-7, nullptr);              // AA3
        worksheet_write_blank(folha, 3, 0, data);                          // a styled cell without value
        ASSERT_EQ(workbook_close(livro), LXW_NO_ERROR);
    }
    const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(arquivo);
    EXPECT_EQ(leitor->NomeFolha(), QStringLiteral("Dados"));
    const TLinhaPlanilha &l1 = leitor->Linha(1);
    EXPECT_EQ(l1.Numero, 1);
    EsperarCelula(l1.Celula(0), Texto(QStringLiteral("Estação São João")), "A1");
    EsperarCelula(l1.Celula(1), Numero(-12.5), "B1");
    EsperarCelula(l1.Celula(2), Data(DiaHora(2004, 1, 3, 13, 59, 59) + 0.5 / 86400), "C1");
    EsperarCelula(l1.Celula(3), TCelulaPlanilha(), "D1");
    EsperarCelula(l1.Celula(4), Logico(true), "E1");
    EXPECT_TRUE(leitor->Linha(2).Vazia());
    const TLinhaPlanilha &l3 = leitor->Linha(3);
    EsperarCelula(l3.Celula(0), Texto(QStringLiteral("Estação São João")), "A3");
    EsperarCelula(l3.Celula(26), Numero(1e-7), "AA3");
    EXPECT_EQ(l3.Celulas.size(), 2);
    // Row 4 holds a style only: no row with a value is left.
    EXPECT_TRUE(leitor->Linha(4).Vazia());
    TLinhaPlanilha resto;
    EXPECT_FALSE(leitor->ProximaLinha(resto));
    EXPECT_EQ(leitor->Progresso(), 1000);
}

// The constant-memory mode of the program's own writer writes inline texts.
TEST_F(LeitorPlanilha, InlineTextsOfTheConstantMemoryWriter)
{
    const QString arquivo = Arquivo(QStringLiteral("inline.xlsx"));
    {
        TPlanilhaXlsx planilha(arquivo, {.MemoriaConstante = true});
        TFolhaXlsx &f = planilha.NovaFolha(QStringLiteral("Dados de Exportação"));
        f.Texto(0, 0, QStringLiteral("12300000"));
        f.Texto(0, 1, QStringLiteral("01/31/2004"));
        f.Numero(0, 2, 101.25);
        f.Texto(1, 0, QStringLiteral("ç & <é>"));
        planilha.Salvar();
    }
    TEntradasZip partes = EntradasZip(arquivo);
    ASSERT_NE(Parte(partes, QStringLiteral("xl/worksheets/sheet1.xml")).indexOf("inlineStr"), -1)
        << "the case this test is about";
    const QList<TLinhaPlanilha> linhas = LerLinhas(arquivo);
    ASSERT_EQ(linhas.size(), 2);
    EsperarCelula(linhas[0].Celula(0), Texto(QStringLiteral("12300000")), "A1");
    EsperarCelula(linhas[0].Celula(1), Texto(QStringLiteral("01/31/2004")), "B1");
    EsperarCelula(linhas[0].Celula(2), Numero(101.25), "C1");
    EsperarCelula(linhas[1].Celula(0), Texto(QStringLiteral("ç & <é>")), "A2");
}

// Sheets are found by the workbook's order and relationships: the second
// file, moved to another name and listed first, is the sheet read.
TEST_F(LeitorPlanilha, TheFirstSheetInTheWorkbooksOrderIsReadNotTheFirstFile)
{
    const QString escrito = Arquivo(QStringLiteral("duas.xlsx"));
    {
        TPlanilhaXlsx planilha(escrito);
        planilha.NovaFolha(QStringLiteral("Primeira")).Texto(0, 0, QStringLiteral("da primeira"));
        planilha.NovaFolha(QStringLiteral("Segunda")).Texto(0, 0, QStringLiteral("da segunda"));
        planilha.Salvar();
    }
    EXPECT_EQ(LerLinhas(escrito).value(0).Celula(0).Texto, QStringLiteral("da primeira"));

    TEntradasZip partes = EntradasZip(escrito);
    QByteArray &livro = Parte(partes, QStringLiteral("xl/workbook.xml"));
    const qsizetype primeira = livro.indexOf("<sheet name=\"Primeira\"");
    const qsizetype segunda = livro.indexOf("<sheet name=\"Segunda\"");
    ASSERT_TRUE(primeira > 0 && segunda > primeira);
    const qsizetype fim = livro.indexOf("/>", segunda) + 2;
    const QByteArray elemento = livro.mid(segunda, fim - segunda);
    livro.remove(segunda, fim - segunda);
    livro.insert(primeira, elemento);
    QByteArray &relacoes = Parte(partes, QStringLiteral("xl/_rels/workbook.xml.rels"));
    ASSERT_NE(relacoes.indexOf("worksheets/sheet2.xml"), -1);
    relacoes.replace("worksheets/sheet2.xml", "../xl/planilhas/dados.xml");
    for (auto &e : partes)
        if (e.first == QStringLiteral("xl/worksheets/sheet2.xml"))
            e.first = QStringLiteral("xl/planilhas/dados.xml");
    const QString reordenado = Pacote(QStringLiteral("reordenada.xlsx"), partes);

    const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(reordenado);
    EXPECT_EQ(leitor->NomeFolha(), QStringLiteral("Segunda"));
    EsperarCelula(leitor->Linha(1).Celula(0), Texto(QStringLiteral("da segunda")), "A1");
}

// What a package may hold that the writers above do not write: cells without
// a reference, out of order and repeated, runs with a phonetic guide and an
// escaped character, formula texts, errors, ISO dates, the 1904 date system,
// a workbook's own date format, and no shared texts part.
TEST_F(LeitorPlanilha, PackagePartsWrittenByHand)
{
    const QByteArray linhas =
        "<row r=\"2\"><c><v>1</v></c><c><v>2</v></c><c r=\"E2\"><v>5</v></c><c><v>6</v></c></row>"
        "<row r=\"3\"><c r=\"C3\"><v>3</v></c><c r=\"A3\"><v>1</v></c><c r=\"C3\"><v>33</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"s\"><v>0</v></c><c r=\"B4\" t=\"str\"><f>A4</f><v>a_x000D_b</v></c>"
        "<c r=\"C4\" t=\"e\"><v>#DIV/0!</v></c><c r=\"D4\" t=\"d\"><v>2004-01-03T06:00:00</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" s=\"1\"><v>0.5</v></c><c r=\"B5\" s=\"2\"><v>0</v></c>"
        "<c r=\"C5\" s=\"3\"><v>7</v></c><c r=\"D5\"><f>1+1</f></c></row>";
    const QByteArray textos = "<si><r><t xml:space=\"preserve\">São </t></r><r><rPr><b/></rPr><t>João</t></r>"
                              "<rPh sb=\"0\" eb=\"1\"><t>guia</t></rPh></si>";
    const QByteArray estilos = "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"[$-416]dd/mm/yyyy\"/>"
                               "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; dias&quot;\"/></numFmts>"
                               "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
                               "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"21\"/>"
                               "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs>";
    const QString arquivo = Pacote(QStringLiteral("mao.xlsx"),
                                   PacoteMinimo(linhas, textos, estilos, "<workbookPr date1904=\"1\"/>"));
    const QList<TLinhaPlanilha> l = LerLinhas(arquivo);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].Numero, 2);
    EsperarCelula(l[0].Celula(0), Numero(1), "A2");
    EsperarCelula(l[0].Celula(1), Numero(2), "B2");
    EsperarCelula(l[0].Celula(4), Numero(5), "E2");
    EsperarCelula(l[0].Celula(5), Numero(6), "F2, after E2");
    EXPECT_EQ(l[1].Celulas.size(), 2);
    EsperarCelula(l[1].Celula(0), Numero(1), "A3");
    EsperarCelula(l[1].Celula(2), Numero(33), "C3, the last of two");
    EsperarCelula(l[2].Celula(0), Texto(QStringLiteral("São João")), "A4");
    EsperarCelula(l[2].Celula(1), Texto(QStringLiteral("a\rb")), "B4");
    EsperarCelula(l[2].Celula(2), Texto(QStringLiteral("#DIV/0!")), "C4");
    EsperarCelula(l[2].Celula(3), Data(DiaHora(2004, 1, 3, 6)), "D4");
    // 1904 system: day 0 is 1 January 1904; a time alone moves as well.
    EsperarCelula(l[3].Celula(0), Data(DiaHora(1904, 1, 1, 12)), "A5");
    EsperarCelula(l[3].Celula(1), Data(DiaHora(1904, 1, 1)), "B5");
    EsperarCelula(l[3].Celula(2), Numero(7), "C5, a number format with a quoted text");
    EsperarCelula(l[3].Celula(3), TCelulaPlanilha(), "D5, a formula without a value");
}

// Gnumeric saved the same two CSV sheets as .xlsx and as .xls; both read
// alike, the first sheet by order.
TEST_F(LeitorPlanilha, AWorkbookSavedByGnumericAsXlsxAndAsXls)
{
    for (const QString &nome : {QStringLiteral("gnumeric.xlsx"), QStringLiteral("gnumeric.xls")}) {
        SCOPED_TRACE(nome.toStdString());
        const QString arquivo = PastaPlanilhasTeste() + u'/' + nome;
        EXPECT_EQ(FormatoPlanilha(arquivo),
                  nome.endsWith(u'x') ? TFormatoPlanilha::Xlsx : TFormatoPlanilha::Xls);
        const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(arquivo);
        EXPECT_EQ(leitor->NomeFolha(), QStringLiteral("Cotas.csv"));
        QList<TLinhaPlanilha> l;
        for (TLinhaPlanilha linha; leitor->ProximaLinha(linha);)
            l << linha;
        ASSERT_EQ(l.size(), 5);
        EXPECT_EQ(l[4].Numero, 6);
        EsperarCelula(l[0].Celula(0), Numero(12300000), "A1");
        EsperarCelula(l[0].Celula(1), Data(DiaHora(2004, 1, 1)), "B1");
        EsperarCelula(l[0].Celula(2), Numero(101.5), "C1");
        EsperarCelula(l[0].Celula(3), Numero(1), "D1");
        EsperarCelula(l[1].Celula(2), TCelulaPlanilha(), "C2");
        EsperarCelula(l[1].Celula(3), Numero(2), "D2");
        EsperarCelula(l[2].Celula(1), Data(DiaHora(2004, 1, 3, 13, 59, 59)), "B3");
        EsperarCelula(l[3].Celula(2), Texto(QStringLiteral("99,5")), "C4");
        EsperarCelula(l[4].Celula(0), TCelulaPlanilha(), "A6");
        EsperarCelula(l[4].Celula(1), Texto(QStringLiteral("Estação São João")), "B6");
        EsperarCelula(l[4].Celula(2), Texto(QStringLiteral("com, vírgula")), "C6");
        EXPECT_EQ(l[4].Celula(3).Numero, 1) << "D6, TRUE";
    }
}

// The same rows written by openpyxl as .xlsx and by xlwt as .xls read cell
// for cell alike, and as written.
TEST_F(LeitorPlanilha, TheSameSheetAsXlsxAndAsXlsReadsCellForCellAlike)
{
    const QJsonArray linhas = QJsonDocument::fromJson(R"([
        [12300000, {"data": "2004-01-03T13:59:59"}, 101.25, 1, "Régua"],
        [null, null, null, null, null],
        [12300000, {"data": "2004-02-29T00:00:00"}, null, -3, ""],
        ["12300000", {"data": "1950-12-31T23:00:00"}, "1,5", 0.000123, "ÁÉÍÓÚ çã"]
    ])").array();
    QList<TLinhaPlanilha> a, b;
    LerDosDoisEscritores(linhas, a, b);
    ASSERT_EQ(a.size(), 3);
    ASSERT_EQ(b.size(), 3);
    const QList<QList<TCelulaPlanilha>> esperadas = {
        {Numero(12300000), Data(DiaHora(2004, 1, 3, 13, 59, 59)), Numero(101.25), Numero(1),
         Texto(QStringLiteral("Régua"))},
        {Numero(12300000), Data(DiaHora(2004, 2, 29)), TCelulaPlanilha(), Numero(-3), Texto(QString())},
        {Texto(QStringLiteral("12300000")), Data(DiaHora(1950, 12, 31, 23)), Texto(QStringLiteral("1,5")),
         Numero(0.000123), Texto(QStringLiteral("ÁÉÍÓÚ çã"))},
    };
    const QList<int> numeros = {1, 3, 4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i].Numero, numeros[i]);
        EXPECT_EQ(b[i].Numero, numeros[i]);
        for (int c = 0; c < 6; ++c) {
            const TCelulaPlanilha esperada = esperadas[i].value(c);
            const std::string onde = ReferenciaCelula(c, numeros[i]).toStdString();
            // An empty text: openpyxl writes no cell for it, xlwt an empty text.
            if (esperada.Tipo == TTipoCelula::Texto && esperada.Texto.isEmpty()) {
                EXPECT_TRUE(a[i].Celula(c).Vazia() || a[i].Celula(c) == esperada) << onde;
                EXPECT_TRUE(b[i].Celula(c).Vazia() || b[i].Celula(c) == esperada) << onde;
                continue;
            }
            EsperarCelula(a[i].Celula(c), esperada, onde + " of the .xlsx");
            EsperarCelula(b[i].Celula(c), esperada, onde + " of the .xls");
        }
    }
}

// Days up to 1 January 1900 in date cells: the .xlsx reader reads each on
// its day; FreeXL gives every one of them in an .xls as 1 January 1900, so
// the .xls reader marks that day as one it cannot tell. (The days after it
// up to 28 February 1900 are not certain either in an .xls, xlwt's, that
// does not name its writer: Excel's or LibreOffice's count.)
TEST_F(LeitorPlanilha, AnXlsDateOfJanuary1900OrBeforeIsADayTheReaderCannotTell)
{
    const QJsonArray linhas = QJsonDocument::fromJson(R"([
        [{"data": "1850-01-01T00:00:00"}],
        [{"data": "1899-12-29T06:00:00"}],
        [{"data": "1900-01-01T00:00:00"}],
        [{"data": "1900-01-02T00:00:00"}],
        [{"data": "2004-01-01T12:00:00"}]
    ])").array();
    QList<TLinhaPlanilha> a, b;
    LerDosDoisEscritores(linhas, a, b);
    ASSERT_EQ(a.size(), 5);
    ASSERT_EQ(b.size(), 5);
    // 29/12/1899 06:00 is -1.25: before 30/12/1899 a day number puts the
    // time away from zero.
    const double dias[] = {DiaHora(1850, 1, 1), -1.25, DiaHora(1900, 1, 1), DiaHora(1900, 1, 2), DiaHora(2004, 1, 1, 12)};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EsperarCelula(a[i].Celula(0), Data(dias[i]), "the .xlsx");
        const TCelulaPlanilha &c = b[i].Celula(0);
        EXPECT_EQ(c.Tipo, TTipoCelula::Data);
        EXPECT_EQ(c.Incerteza, i < 3 ? TDiaIncerto::Xls : i == 3 ? TDiaIncerto::Inicio1900 : TDiaIncerto::Nenhum);
        if (i == 2 || i == 4) {
            EXPECT_EQ(c.Numero, dias[i]);
        }
    }
}

// How a workbook's serials count, from what it says of itself: the 1904
// system from its workbook part; a negative serial of the 1900 system is
// known only where the properties name openpyxl as the creator or
// LibreOffice as the application, and LibreOffice counts the first serials
// of 1900 its own way too. The date cell of 1 January 1850 that each
// writes is that day, or a day the reader cannot tell.
TEST_F(LeitorPlanilha, TheWorkbookTellsHowItsSerialsCount)
{
    const QString openpyxl = Arquivo(QStringLiteral("openpyxl.xlsx"));
    const QString openpyxl1904 = Arquivo(QStringLiteral("openpyxl1904.xlsx"));
    const QJsonArray linha{QJsonArray{QJsonObject{{QStringLiteral("data"), QStringLiteral("1850-01-01T06:00:00")}}}};
    QString erro = GravarComOpenpyxl(linha, openpyxl, false);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    erro = GravarComOpenpyxl(linha, openpyxl1904, true);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const QString libxlsxwriter = Arquivo(QStringLiteral("libxlsxwriter.xlsx"));
    {
        lxw_workbook *livro = workbook_new(QFile::encodeName(libxlsxwriter).constData());
        lxw_worksheet *folha = workbook_add_worksheet(livro, "Dados");
        lxw_format *data = workbook_add_format(livro);
        format_set_num_format(data, "dd/mm/yyyy hh:mm");
        lxw_datetime dh = {1850, 1, 1, 6, 0, 0};
        worksheet_write_datetime(folha, 0, 0, &dh, data);
        ASSERT_EQ(workbook_close(livro), LXW_NO_ERROR);
    }
    // By hand, as the writer counts: openpyxl's and LibreOffice's 1 January
    // 1850 06:00 in the 1900 system, and in the 1904 system.
    const QByteArray estilos = "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/></cellXfs>";
    const auto aMao = [&](const char *nome, const QByteArray &aplicativo, const QByteArray &autor, bool sistema1904) {
        TEntradasZip e = PacoteMinimo(sistema1904 ? "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>-19721.75</v></c></row>"
                                                  : "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>-18259.75</v></c></row>",
                                      {}, estilos, sistema1904 ? "<workbookPr date1904=\"1\"/>" : QByteArray());
        ComPropriedades(e, aplicativo, autor);
        return Pacote(QString::fromLatin1(nome), e);
    };
    const double dia = QDateTimeParaData(DataHoraSemFuso(QDate(1850, 1, 1), QTime(6, 0)));
    const struct {
        const char *nome;
        QString arquivo;
        TContagemSerial contagem;
    } casos[] = {
        {"openpyxl", openpyxl, {false, true}},
        {"openpyxl, 1904 system", openpyxl1904, {true, true}},
        {"libxlsxwriter, \"Microsoft Excel\"", libxlsxwriter, {false, false}},
        {"LibreOffice", aMao("lo.xlsx", "LibreOffice/7.4.7.2$Linux_X86_64", {}, false), {false, true, true}},
        {"openpyxl's saved by Excel", aMao("excel.xlsx", "Microsoft Excel", "openpyxl", false), {false, true}},
        {"\"Microsoft Excel\", no creator", aMao("ms.xlsx", "Microsoft Excel", {}, false), {false, false}},
        {"a creator of another name", aMao("outro.xlsx", "Microsoft Excel", "Maria", false), {false, false}},
        {"no properties", aMao("nada.xlsx", {}, {}, false), {false, false}},
        {"no properties, 1904 system", aMao("nada1904.xlsx", {}, {}, true), {true, false}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(c.arquivo);
        EXPECT_EQ(leitor->Contagem(), c.contagem);
        TLinhaPlanilha l;
        ASSERT_TRUE(leitor->ProximaLinha(l));
        const TCelulaPlanilha &celula = l.Celula(0);
        EXPECT_EQ(celula.Tipo, TTipoCelula::Data);
        const bool certo = c.contagem.Sistema1904 || c.contagem.NegativosDesde30Dezembro;
        EXPECT_EQ(celula.Incerteza, certo ? TDiaIncerto::Nenhum : TDiaIncerto::SerialNegativo);
        if (certo) {
            EXPECT_NEAR(celula.Numero, dia, 1.0 / 86400000);
        }
    }
    // Properties that cannot be read name no writer; the cells still read.
    TEntradasZip quebrado = PacoteMinimo("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>");
    ComPropriedades(quebrado, "LibreOffice", {});
    Parte(quebrado, QStringLiteral("docProps/app.xml")) = "<Properties><Application>LibreOffice";
    const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(Pacote(QStringLiteral("quebrado.xlsx"), quebrado));
    EXPECT_EQ(leitor->Contagem(), TContagemSerial());
    EXPECT_EQ(LerLinhas(Arquivo(QStringLiteral("quebrado.xlsx"))).value(0).Celula(0), Numero(7));
    // Gnumeric, which counts as libxlsxwriter, names itself: not a count known.
    EXPECT_EQ(AbrirPlanilha(PastaPlanilhasTeste() + QStringLiteral("/gnumeric.xlsx"))->Contagem(), TContagemSerial());
}

// A serial as the workbook counts: the 1900 system with its day that never
// was in Excel's count, LibreOffice's count of its first days from 30
// December 1899, a count of them not known, its serial 0 that no writer
// agrees on and its negative serials known or not; the 1904 system from 1
// January 1904, back from it alike.
TEST(SerialExcel, ASerialAsTheWorkbookCountsIt)
{
    const auto momento = [](int ano, int mes, int dia, int h = 0) {
        return QDateTimeParaData(DataHoraSemFuso(QDate(ano, mes, dia), QTime(h, 0)));
    };
    const TContagemSerial desconhecida, openpyxl{false, true}, mac{true, false}, libreOffice{false, true, true};
    const TContagemSerial incerta{false, false, false, TDiaIncerto::Inicio1900};
    const TContagemSerial macIncerta{true, false, false, TDiaIncerto::Inicio1900};
    const struct {
        double serial;
        TContagemSerial contagem;
        double data;
        TDiaIncerto incerto;
    } casos[] = {
        {36526, desconhecida, momento(2000, 1, 1), TDiaIncerto::Nenhum},
        {1, desconhecida, momento(1900, 1, 1), TDiaIncerto::Nenhum},
        {59.5, desconhecida, momento(1900, 2, 28, 12), TDiaIncerto::Nenhum},
        {60, desconhecida, momento(1900, 3, 1), TDiaIncerto::DiaInexistente},
        {60.75, openpyxl, momento(1900, 3, 1, 18), TDiaIncerto::DiaInexistente},
        {61, desconhecida, momento(1900, 3, 1), TDiaIncerto::Nenhum},
        {1, libreOffice, momento(1899, 12, 31), TDiaIncerto::Nenhum},
        {2.25, libreOffice, momento(1900, 1, 1, 6), TDiaIncerto::Nenhum},
        {60, libreOffice, momento(1900, 2, 28), TDiaIncerto::Nenhum},
        {61, libreOffice, momento(1900, 3, 1), TDiaIncerto::Nenhum},
        {-1, libreOffice, momento(1899, 12, 29), TDiaIncerto::Nenhum},
        {0, libreOffice, momento(1899, 12, 31), TDiaIncerto::SerialZero},
        {1, incerta, momento(1899, 12, 31), TDiaIncerto::Inicio1900},
        {60, incerta, momento(1900, 2, 28), TDiaIncerto::Inicio1900},
        {61, incerta, momento(1900, 3, 1), TDiaIncerto::Nenhum},
        {36526, incerta, momento(2000, 1, 1), TDiaIncerto::Nenhum},
        {60, macIncerta, momento(1904, 3, 1), TDiaIncerto::Nenhum},
        {0, openpyxl, momento(1899, 12, 31), TDiaIncerto::SerialZero},
        {0.25, desconhecida, momento(1899, 12, 31, 6), TDiaIncerto::SerialZero},
        {-18260, openpyxl, momento(1850, 1, 1), TDiaIncerto::Nenhum},
        {-18259.75, openpyxl, momento(1850, 1, 1, 6), TDiaIncerto::Nenhum},
        {-1, openpyxl, momento(1899, 12, 29), TDiaIncerto::Nenhum},
        {-18260, desconhecida, momento(1850, 1, 1), TDiaIncerto::SerialNegativo},
        {35064, mac, momento(2000, 1, 1), TDiaIncerto::Nenhum},
        {0, mac, momento(1904, 1, 1), TDiaIncerto::Nenhum},
        {0.5, mac, momento(1904, 1, 1, 12), TDiaIncerto::Nenhum},
        {-1462, mac, momento(1899, 12, 30), TDiaIncerto::Nenhum},
        {-1463, mac, momento(1899, 12, 29), TDiaIncerto::Nenhum},
        {-1461.75, mac, momento(1899, 12, 30, 6), TDiaIncerto::Nenhum},
        {-1460.75, mac, momento(1899, 12, 31, 6), TDiaIncerto::Nenhum},
        {-1462.75, mac, momento(1899, 12, 29, 6), TDiaIncerto::Nenhum},
        {-19722 + 5.0 / 24, mac, momento(1850, 1, 1, 5), TDiaIncerto::Nenhum},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.serial);
        TDiaIncerto incerto = TDiaIncerto::Xls;
        EXPECT_NEAR(DataDeSerial(c.serial, c.contagem, incerto), c.data, 1e-9);
        EXPECT_EQ(incerto, c.incerto);
    }
}

// A large sheet is read as its rows are asked for: after the first row only
// the start of the sheet's part has been read.
TEST_F(LeitorPlanilha, RowsAreReadAsTheyAreAskedFor)
{
    const QString arquivo = Arquivo(QStringLiteral("grande.xlsx"));
    constexpr int LINHAS = 60000;
    {
        TPlanilhaXlsx planilha(arquivo, {.MemoriaConstante = true});
        TFolhaXlsx &f = planilha.NovaFolha(QStringLiteral("Dados"));
        for (int i = 0; i < LINHAS; ++i) {
            f.Numero(i, 0, 12300000 + i % 7);
            f.Numero(i, 1, 38000 + i);
            f.Numero(i, 2, std::sin(i) * 1000);
            f.Numero(i, 3, i % 5);
        }
        planilha.Salvar();
    }
    const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(arquivo);
    EXPECT_EQ(leitor->Linha(1).Celula(1).Numero, 38000);
    EXPECT_LT(leitor->Progresso(), 200);
    EXPECT_EQ(leitor->Linha(LINHAS).Celula(1).Numero, 38000 + LINHAS - 1);
    TLinhaPlanilha l;
    EXPECT_FALSE(leitor->ProximaLinha(l));
    EXPECT_EQ(leitor->Progresso(), 1000);
}

// Deflated parts read whole however their reading is interleaved: two open
// at once, block by block in turn; one left half-way, then another; the
// first again from its start.
TEST_F(LeitorPlanilha, DeflatedPartsReadInTurnOrLeftHalfWayReadWhole)
{
    const QString arquivo = Arquivo(QStringLiteral("partes.xlsx"));
    {
        TPlanilhaXlsx planilha(arquivo);
        TFolhaXlsx &f = planilha.NovaFolha(QStringLiteral("Dados"));
        for (int i = 0; i < 4000; ++i) {
            f.Texto(i, 0, QStringLiteral("texto %1").arg(i * 7919 % 100003));
            f.Numero(i, 1, std::sin(i) * 1000);
        }
        planilha.Salvar();
    }
    const QString folha = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString textos = QStringLiteral("xl/sharedStrings.xml");
    TArquivoZip zip(arquivo);
    const QByteArray folhaToda = zip.Ler(folha, 1 << 30);
    const QByteArray textosTodos = zip.Ler(textos, 1 << 30);
    ASSERT_GT(folhaToda.size(), 3 * 16 * 1024);
    ASSERT_GT(textosTodos.size(), 3 * 16 * 1024);
    {
        const std::unique_ptr<TEntradaZip> a = zip.Abrir(folha);
        const std::unique_ptr<TEntradaZip> b = zip.Abrir(textos);
        QByteArray lidoA, lidoB;
        while (!a->Fim() || !b->Fim()) {
            lidoA += a->LerBloco();
            lidoB += b->LerBloco();
        }
        EXPECT_EQ(lidoA, folhaToda);
        EXPECT_EQ(lidoB, textosTodos);
    }
    {
        const std::unique_ptr<TEntradaZip> metade = zip.Abrir(folha);
        EXPECT_FALSE(metade->LerBloco().isEmpty());
    }
    EXPECT_EQ(zip.Ler(textos, 1 << 30), textosTodos);
    EXPECT_EQ(zip.Ler(folha, 1 << 30), folhaToda);
}

// A zip of one deflated entry "parte" whose directory (and local header)
// give `tamanho` as its size, the true one when negative.
QByteArray ZipComprimido(const QByteArray &conteudo, qint64 tamanho = -1)
{
    using namespace PlanilhasTeste;
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray dados(qsizetype(deflateBound(&z, uLong(conteudo.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(conteudo.constData()));
    z.avail_in = uInt(conteudo.size());
    z.next_out = reinterpret_cast<Bytef *>(dados.data());
    z.avail_out = uInt(dados.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    dados.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(conteudo.constData()), uInt(conteudo.size())));
    const quint32 declarado = quint32(tamanho < 0 ? conteudo.size() : tamanho);
    const QByteArray nome("parte");
    QByteArray zip, diretorio;
    const auto cabecalho = [&](QByteArray &b) {
        U16(b, 0);
        U16(b, 8);  // deflated
        U32(b, 0);
        U32(b, crc);
        U32(b, quint32(dados.size()));
        U32(b, declarado);
        U16(b, quint32(nome.size()));
        U16(b, 0);
    };
    U32(zip, 0x04034b50u);
    U16(zip, 20);
    cabecalho(zip);
    zip += nome + dados;
    U32(diretorio, 0x02014b50u);
    U16(diretorio, 20);
    U16(diretorio, 20);
    cabecalho(diretorio);
    U16(diretorio, 0);
    U16(diretorio, 0);
    U16(diretorio, 0);
    U32(diretorio, 0);
    U32(diretorio, 0);
    diretorio += nome;
    const quint32 inicio = quint32(zip.size());
    zip += diretorio;
    U32(zip, 0x06054b50u);
    U32(zip, 0);
    U16(zip, 1);
    U16(zip, 1);
    U32(zip, quint32(diretorio.size()));
    U32(zip, inicio);
    U16(zip, 0);
    return zip;
}

// A deflated part read block by block gives its content whole, whatever its
// size against the blocks; a part whose data holds more or less than the
// directory says is refused, and none of the excess is handed out.
TEST_F(LeitorPlanilha, DeflatedPartsOfAnySizeReadWholeAndTheirSizeIsChecked)
{
    const QString arquivo = Arquivo(QStringLiteral("comprimido.zip"));
    const auto conteudoDe = [](qsizetype n) {
        QByteArray c;
        c.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            c.append(char('a' + (i * 7919 + i / 13) % 26));
        return c;
    };
    constexpr qsizetype BLOCO = 16 * 1024;
    for (const qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(700), BLOCO - 1, BLOCO, BLOCO + 1, 3 * BLOCO + 5}) {
        SCOPED_TRACE(n);
        const QByteArray conteudo = conteudoDe(n);
        ASSERT_TRUE(GravarBytes(arquivo, ZipComprimido(conteudo)));
        TArquivoZip zip(arquivo);
        const std::unique_ptr<TEntradaZip> e = zip.Abrir(QStringLiteral("parte"));
        QByteArray lido;
        int blocos = 0;
        for (QByteArray b = e->LerBloco(); !b.isEmpty(); b = e->LerBloco()) {
            EXPECT_LE(b.size(), BLOCO);
            lido += b;
            ASSERT_LT(++blocos, 100);
        }
        EXPECT_TRUE(e->Fim());
        EXPECT_EQ(lido, conteudo);
        EXPECT_TRUE(e->LerBloco().isEmpty());
    }

    struct TCaso {
        qsizetype real;
        qint64 declarado;
        const char *causa;
    };
    const TCaso casos[] = {
        {0, 1, "tamanho diferente do registrado"},
        {700, 701, "tamanho diferente do registrado"},
        {BLOCO, BLOCO + 1, "tamanho diferente do registrado"},
        {1, 0, "mais dados que o tamanho registrado"},
        {700, 699, "mais dados que o tamanho registrado"},
        {700, 0, "mais dados que o tamanho registrado"},
        {BLOCO + 1, BLOCO, "mais dados que o tamanho registrado"},
        {3 * BLOCO, BLOCO - 1, "mais dados que o tamanho registrado"},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 bytes, %2 declared").arg(caso.real).arg(caso.declarado).toStdString());
        const QByteArray conteudo = conteudoDe(caso.real);
        ASSERT_TRUE(GravarBytes(arquivo, ZipComprimido(conteudo, caso.declarado)));
        TArquivoZip zip(arquivo);
        const std::unique_ptr<TEntradaZip> e = zip.Abrir(QStringLiteral("parte"));
        QByteArray lido;
        QString mensagem;
        try {
            for (int i = 0; i < 100; ++i)
                lido += e->LerBloco();
        } catch (const EZipInvalido &x) {
            mensagem = x.Mensagem();
        }
        EXPECT_TRUE(mensagem.contains(QLatin1String(caso.causa))) << mensagem.toStdString();
        EXPECT_LE(lido.size(), qMin(caso.real, qsizetype(caso.declarado)));
        EXPECT_EQ(lido, conteudo.left(lido.size()));
    }
}

// The zip's end record is found behind a comment of any length: none, one
// that leaves it in the last kilobyte, one just too long for that, and up
// to the longest a zip allows; a stored sheet of several blocks reads whole.
TEST_F(LeitorPlanilha, TheEndRecordIsFoundBehindACommentOfAnyLength)
{
    constexpr int LINHAS = 1500;
    QByteArray linhas;
    for (int i = 1; i <= LINHAS; ++i)
        linhas += "<row r=\"" + QByteArray::number(i) + "\"><c r=\"A" + QByteArray::number(i) + "\"><v>"
                  + QByteArray::number(i * 3) + "</v></c><c r=\"B" + QByteArray::number(i)
                  + "\" t=\"inlineStr\"><is><t>linha</t></is></c></row>";
    const QByteArray zip = ZipArmazenado(PacoteMinimo(linhas));
    ASSERT_GT(zip.size(), 3 * 16 * 1024);
    for (const int comentario : {0, 1000, 1002, 1003, 1100, 5000, 65535}) {
        SCOPED_TRACE(comentario);
        QByteArray comComentario = zip;
        const qsizetype tamanho = comComentario.size();
        comComentario[tamanho - 2] = char(comentario & 0xFF);
        comComentario[tamanho - 1] = char(comentario >> 8);
        // Near its end the comment holds what looks like an end record,
        // whose own comment would run past the end of the file.
        QByteArray texto(comentario, 'c');
        if (comentario >= 30)
            texto.replace(comentario - 30, 4, QByteArray("PK\x05\x06", 4));
        comComentario += texto;
        const QString arquivo = Arquivo(QStringLiteral("comentario.xlsx"));
        ASSERT_TRUE(GravarBytes(arquivo, comComentario));
        const QList<TLinhaPlanilha> l = LerLinhas(arquivo);
        ASSERT_EQ(l.size(), LINHAS);
        EsperarCelula(l.first().Celula(0), Numero(3), "A1");
        EsperarCelula(l.last().Celula(0), Numero(3 * LINHAS), "last row");
        EsperarCelula(l.last().Celula(1), Texto(QStringLiteral("linha")), "last row, B");
    }
    // A comment longer than the file holds leaves no end record to find.
    QByteArray curto = zip;
    curto[curto.size() - 2] = char(10);
    curto += "123456789";
    const QString arquivo = Arquivo(QStringLiteral("comentario-curto.xlsx"));
    ASSERT_TRUE(GravarBytes(arquivo, curto));
    try {
        AbrirPlanilha(arquivo);
        ADD_FAILURE() << "opened";
    } catch (const ELeitorPlanilha &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não é um arquivo zip"))) << e.Mensagem().toStdString();
    }
}

// Damaged files, each refused with a message that names the file and the
// cause: at the opening, or when the damaged row is reached.
TEST_F(LeitorPlanilha, DamagedFilesAreRefusedWithTheirCause)
{
    const QString bom = Arquivo(QStringLiteral("bom.xlsx"));
    {
        TPlanilhaXlsx planilha(bom);
        TFolhaXlsx &f = planilha.NovaFolha(QStringLiteral("Dados"));
        for (int i = 0; i < 200; ++i)
            f.Texto(i, 0, QStringLiteral("texto %1").arg(i));
        planilha.Salvar();
    }
    const QByteArray bytes = LerBytes(bom);
    const QByteArray xls = LerBytes(PastaPlanilhasTeste() + QStringLiteral("/gnumeric.xls"));
    TEntradasZip partes = EntradasZip(bom);
    const auto comParte = [&](const QString &nome, const std::function<void(QByteArray &)> &alterar) {
        TEntradasZip p = partes;
        alterar(Parte(p, nome));
        return ZipArmazenado(p);
    };
    QByteArray crcErrado = ZipArmazenado(partes);
    {
        // A digit of the stored sheet changed inside the zip: the XML holds,
        // its CRC no longer matches.
        const qsizetype i = crcErrado.indexOf("<v>150</v>");
        ASSERT_GT(i, 0);
        crcErrado[i + 5] = '1';
    }
    QByteArray xlsDanificado = xls;
    for (qsizetype i = 512; i < xlsDanificado.size(); ++i)
        xlsDanificado[i] = char(0xA5);

    struct TCaso {
        const char *nome;
        QByteArray conteudo;
        QString causa;  // a part of the message
        bool naAbertura;
    };
    const QList<TCaso> casos = {
        {"empty file", QByteArray(), QStringLiteral("não é uma planilha do Excel"), true},
        {"plain text", "Estacao;Data;Valor\n", QStringLiteral("não é uma planilha do Excel"), true},
        {"zip cut in half", bytes.left(bytes.size() / 2), QStringLiteral("não é um arquivo zip"), true},
        {"zip without a workbook", ZipArmazenado({{QStringLiteral("leia.txt"), "nada"}}),
         QStringLiteral("falta a pasta de trabalho"), true},
        {"workbook without sheets",
         comParte(QStringLiteral("xl/workbook.xml"),
                  [](QByteArray &b) { b.replace("<sheet ", "<folha "); }),
         QStringLiteral("não tem planilha"), true},
        {"sheet part missing",
         comParte(QStringLiteral("xl/_rels/workbook.xml.rels"),
                  [](QByteArray &b) { b.replace("worksheets/sheet1.xml", "worksheets/sumiu.xml"); }),
         QStringLiteral("falta a parte \"xl/worksheets/sumiu.xml\""), true},
        {"shared texts that are not XML",
         comParte(QStringLiteral("xl/sharedStrings.xml"), [](QByteArray &b) { b.replace("</sst>", "</ss"); }),
         QStringLiteral("xl/sharedStrings.xml"), true},
        {"shared text out of range",
         comParte(QStringLiteral("xl/worksheets/sheet1.xml"),
                  [](QByteArray &b) { b.replace("<v>7</v>", "<v>9999</v>"); }),
         QStringLiteral("célula A8: o texto compartilhado \"9999\" não existe"), false},
        {"a number that is not one",
         comParte(QStringLiteral("xl/worksheets/sheet1.xml"),
                  [](QByteArray &b) { b.replace("<c r=\"A9\" t=\"s\"><v>8</v>", "<c r=\"A9\"><v>8,5</v>"); }),
         QStringLiteral("célula A9: o valor \"8,5\" não é um número"), false},
        {"rows out of order",
         comParte(QStringLiteral("xl/worksheets/sheet1.xml"),
                  [](QByteArray &b) { b.replace("<row r=\"50\"", "<row r=\"5\""); }),
         QStringLiteral("a linha 5 da planilha vem depois da linha 49"), false},
        {"sheet cut short",
         comParte(QStringLiteral("xl/worksheets/sheet1.xml"), [](QByteArray &b) { b.truncate(b.size() / 2); }),
         QStringLiteral("termina antes do fim do XML"), false},
        {"sheet data with a wrong CRC", crcErrado, QStringLiteral("CRC diferente do registrado"), false},
        // The XML parser's own English ("Unexpected '<'.") never reaches the user.
        {"a sheet whose XML breaks",
         comParte(QStringLiteral("xl/worksheets/sheet1.xml"), [](QByteArray &b) { b.replace("<v>150</v>", "<v><150</v>"); }),
         QStringLiteral("está danificado ou não é uma planilha .xlsx válida: a parte \"xl/worksheets/sheet1.xml\" não é "
                        "um XML válido (erro na linha "),
         false},
        {"damaged .xls", xlsDanificado, QStringLiteral("não pode ser lido como planilha do Excel 97-2003 (.xls)"),
         true},
        {"compound document header only", xls.left(512), QStringLiteral("(.xls)"), true},
        // A sound container around workbook records that make FreeXL free
        // memory it never allocated (the fuzzer made it from gnumeric.xls):
        // its reader crashes, this process goes on.
        {"a workbook that crashes FreeXL", LerBytes(PastaPlanilhasTeste() + QStringLiteral("/freexl-queda.xls")),
         QStringLiteral("(.xls): o arquivo está gravemente danificado"), true},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = Arquivo(QStringLiteral("danificado"));
        ASSERT_TRUE(GravarBytes(arquivo, caso.conteudo));
        QString mensagem;
        bool naAbertura = true;
        try {
            const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(arquivo);
            naAbertura = false;
            TLinhaPlanilha l;
            while (leitor->ProximaLinha(l)) {
            }
        } catch (const ELeitorPlanilha &e) {
            mensagem = e.Mensagem();
        }
        EXPECT_TRUE(mensagem.contains(caso.causa)) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(arquivo)) << mensagem.toStdString();
        for (const char *ingles : {"Unexpected", "Expected", "Premature", "error", "Error", "Unknown"})
            EXPECT_FALSE(mensagem.contains(QLatin1StringView(ingles))) << mensagem.toStdString();
        EXPECT_EQ(naAbertura, caso.naAbertura);
    }
    EXPECT_THROW(AbrirPlanilha(Arquivo(QStringLiteral("não existe.xlsx"))), ELeitorPlanilha);
}

TEST(ReferenciaCelula, ColumnsAndReferences)
{
    struct TCaso {
        int coluna;
        QString letras;
    };
    for (const TCaso &c : {TCaso{0, QStringLiteral("A")}, TCaso{25, QStringLiteral("Z")},
                           TCaso{26, QStringLiteral("AA")}, TCaso{701, QStringLiteral("ZZ")},
                           TCaso{702, QStringLiteral("AAA")}, TCaso{16383, QStringLiteral("XFD")}}) {
        SCOPED_TRACE(c.letras.toStdString());
        EXPECT_EQ(LetraColuna(c.coluna), c.letras);
        int coluna = -1, linha = -1;
        ASSERT_TRUE(LerReferencia(QString(c.letras + QStringLiteral("12")), coluna, linha));
        EXPECT_EQ(coluna, c.coluna);
        EXPECT_EQ(linha, 12);
    }
    EXPECT_EQ(ReferenciaCelula(2, 7), QStringLiteral("C7"));
    int coluna = 0, linha = 0;
    for (const char *ruim : {"", "A", "12", "A0", "XFE1", "A1048577", "A1B", "Ç1", "$A$1"})
        EXPECT_FALSE(LerReferencia(QString::fromUtf8(ruim), coluna, linha)) << ruim;
    EXPECT_TRUE(LerReferencia(QStringLiteral("xfd1048576"), coluna, linha));
}

} // namespace
