// Days before 1900 in workbooks of other writers, through the column import:
// each day stored on the day its writer meant, or the file refused by the
// cell whose day the workbook does not tell, nothing of it stored. Writers
// count a negative serial back from 30 December 1899 (openpyxl, LibreOffice)
// or from 31 December 1899 (libxlsxwriter, as XlsxWriter, xlwt and Gnumeric),
// and most say "Microsoft Excel"; the 1904 system counts every date, plain
// numbers too, from 1 January 1904. Days kept as text are read in an order
// that is certain, or refused by their cell.
#include "excel/ImportacaoExcelTeste.h"
#include "excel/logic/ExportacaoExcel.h"

#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"

#include <QJsonArray>
#include <QJsonObject>

#include <xlsxwriter.h>

namespace {

using namespace ImportarExcel;
using namespace ImportacaoExcelTeste;

constexpr int ESTACAO_ANTIGA = 12300000;

// A row of a sheet: a station, a moment in column B (a date cell, or the
// writer's serial of it as a plain number) and a value.
struct TDia {
    QDateTime momento;
    bool numero = false;
    double valor = 0;
};

using TEscritor = std::function<QString(const QList<TDia> &, const QString &)>;

QString Openpyxl(const QList<TDia> &dias, const QString &arquivo, bool sistema1904)
{
    QJsonArray linhas;
    for (const TDia &d : dias)
        linhas.append(QJsonArray{ESTACAO_ANTIGA,
                                 QJsonObject{{d.numero ? QStringLiteral("serial") : QStringLiteral("data"),
                                              d.momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))}},
                                 d.valor});
    return GravarComOpenpyxl(linhas, arquivo, sistema1904);
}

QString Libxlsxwriter(const QList<TDia> &dias, const QString &arquivo)
{
    lxw_workbook *livro = workbook_new(QFile::encodeName(arquivo).constData());
    lxw_worksheet *folha = workbook_add_worksheet(livro, "Dados");
    lxw_format *data = workbook_add_format(livro);
    format_set_num_format(data, "dd/mm/yyyy hh:mm:ss");
    for (int i = 0; i < dias.size(); ++i) {
        const QDate d = dias[i].momento.date();
        const QTime t = dias[i].momento.time();
        lxw_datetime dh = {d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
        worksheet_write_number(folha, lxw_row_t(i), 0, ESTACAO_ANTIGA, nullptr);
        if (dias[i].numero)
            worksheet_write_number(folha, lxw_row_t(i), 1, lxw_datetime_to_excel_datetime(&dh), nullptr);
        else
            worksheet_write_datetime(folha, lxw_row_t(i), 1, &dh, data);
        worksheet_write_number(folha, lxw_row_t(i), 2, dias[i].valor, nullptr);
    }
    const lxw_error erro = workbook_close(livro);
    return erro == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(erro));
}

// A package written here as LibreOffice writes one: serials counted on from
// 30 December 1899, back from it before (the day the whole number below the
// serial, the time what lies above), under the properties given.
QString Pacote(const QList<TDia> &dias, const QString &arquivo, const QByteArray &aplicativo, const QByteArray &autor)
{
    QByteArray linhas;
    for (int i = 0; i < dias.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        const QDateTime &m = dias[i].momento;
        const double serial = double(QDate(1899, 12, 30).daysTo(m.date())) + m.time().msecsSinceStartOfDay() / 86400000.0;
        linhas += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + QByteArray::number(ESTACAO_ANTIGA) + "</v></c><c r=\"B" + n +
                  "\"" + (dias[i].numero ? "" : " s=\"1\"") + "><v>" + QByteArray::number(serial, 'g', 17) +
                  "</v></c><c r=\"C" + n + "\"><v>" + QByteArray::number(dias[i].valor, 'g', 17) + "</v></c></row>";
    }
    TEntradasZip pacote = PacoteMinimo(linhas, {}, "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"22\"/></cellXfs>");
    ComPropriedades(pacote, aplicativo, autor);
    return GravarBytes(arquivo, ZipArmazenado(pacote)) ? QString() : QStringLiteral("the package was not written");
}

QDateTime MomentoUtc(int ano, int mes, int dia, int h = 0, int m = 0, int s = 0)
{
    return DataHoraSemFuso(QDate(ano, mes, dia), QTime(h, m, s));
}

class DiasAntes1900Excel : public ::testing::Test, protected BaseImportacaoExcel {
protected:
    void SetUp() override { CriarBancoSQLite(); }

    TResultado Importar(const QString &arquivo, TTipoRegistro tipo, bool horario = false, bool mensal = false)
    {
        TPedidoImportacao pedido = Pedido(arquivo, tipo);
        pedido.Horario = horario;
        pedido.Mensal = mensal;
        return BaseImportacaoExcel::Importar(pedido);
    }

    // Each stored record's day or month and its positions with a value.
    template <class R, class F>
    QList<QPair<double, QList<QPair<int, double>>>> Guardados(TTipoRegistro tipo, const QString &tabela, int primeira,
                                                              int ultima, F valor)
    {
        QList<QPair<double, QList<QPair<int, double>>>> guardados;
        for (const auto &r : Registros(tipo, tabela)) {
            const R &c = Como<R>(r);
            QList<QPair<int, double>> valores;
            for (int p = primeira; p <= ultima; ++p)
                if (!EhNulo(valor(c, p)))
                    valores.append({p, valor(c, p)});
            guardados.append({c.Data, valores});
        }
        return guardados;
    }
};

const QString MOTIVO_SERIAL_NEGATIVO = QStringLiteral(
    "a data é um número de série negativo, de um dia anterior a 1900, que os programas contam de modos diferentes (a "
    "partir de 30/12/1899 ou de 31/12/1899), e a planilha não diz qual programa a gravou; escreva os dias anteriores a "
    "1900 como texto aaaa-mm-dd (1850-03-01).");

// The same days, daily and hourly, from each writer: on their days where the
// workbook tells its count, refused by the first cell of a day before 1900
// where it does not, nothing of the file stored. The hours a few seconds
// below a midnight before 30 December 1899 (where a day number's time runs
// away from zero) are the next day's hour 0, as after it: never a day back.
TEST_F(DiasAntes1900Excel, EachWritersDaysAreStoredOnTheirDaysOrRefusedByTheirCell)
{
    const struct {
        const char *nome;
        TEscritor escrever;
        bool conhecido;
    } escritores[] = {
        {"openpyxl", [](const QList<TDia> &d, const QString &a) { return Openpyxl(d, a, false); }, true},
        {"openpyxl, 1904 system", [](const QList<TDia> &d, const QString &a) { return Openpyxl(d, a, true); }, true},
        {"LibreOffice", [](const QList<TDia> &d, const QString &a) {
             return Pacote(d, a, "LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2", {});
         }, true},
        {"openpyxl's workbook saved by Excel",
         [](const QList<TDia> &d, const QString &a) { return Pacote(d, a, "Microsoft Excel", "openpyxl"); }, true},
        {"libxlsxwriter", Libxlsxwriter, false},
        {"a writer that says Microsoft Excel", [](const QList<TDia> &d, const QString &a) {
             return Pacote(d, a, "Microsoft Excel", {});
         }, false},
        {"a writer that says nothing", [](const QList<TDia> &d, const QString &a) { return Pacote(d, a, {}, {}); }, false},
    };
    const QList<TDia> diarios = {{MomentoUtc(1850, 1, 1), false, 1},
                                 {MomentoUtc(1850, 1, 31), false, 31},
                                 {MomentoUtc(1899, 12, 29), false, 29},
                                 {MomentoUtc(2000, 1, 1), true, 2000}};
    const QList<QPair<double, QList<QPair<int, double>>>> mesesEsperados = {
        {Dia(1, 1, 1850), {{1, 1}, {31, 31}}}, {Dia(1, 12, 1899), {{29, 29}}}, {Dia(1, 1, 2000), {{1, 2000}}}};
    const QList<TDia> horarios = {{MomentoUtc(1850, 1, 1, 5), false, 5},
                                  {MomentoUtc(1850, 1, 1, 22, 59, 57), false, 23},
                                  {MomentoUtc(1850, 1, 1, 23, 59, 57), false, 24},
                                  {MomentoUtc(1850, 1, 2, 1, 0, 2), false, 25},
                                  {MomentoUtc(1899, 12, 29, 12), false, 12},
                                  {MomentoUtc(1899, 12, 29, 23, 59, 58), false, 23.5},
                                  {MomentoUtc(2000, 1, 1, 13), true, 13}};
    const QList<QPair<double, QList<QPair<int, double>>>> diasEsperados = {{Dia(1, 1, 1850), {{5, 5}, {23, 23}}},
                                                                          {Dia(2, 1, 1850), {{0, 24}, {1, 25}}},
                                                                          {Dia(29, 12, 1899), {{12, 12}}},
                                                                          {Dia(30, 12, 1899), {{0, 23.5}}},
                                                                          {Dia(1, 1, 2000), {{13, 13}}}};
    for (const auto &e : escritores) {
        SCOPED_TRACE(e.nome);
        m_banco->Executar(QStringLiteral("DELETE FROM Cotas"));
        m_banco->Executar(QStringLiteral("DELETE FROM Cotas24"));
        const QString diario = m_pasta.filePath(QStringLiteral("diario.xlsx"));
        const QString horario = m_pasta.filePath(QStringLiteral("horario.xlsx"));
        QFile::remove(diario);
        QFile::remove(horario);
        QString erro = e.escrever(diarios, diario);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        erro = e.escrever(horarios, horario);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();

        const TResultado d = Importar(diario, tregCotas);
        const TResultado h = Importar(horario, tregCotas24, true);
        ASSERT_TRUE(d.erro.isEmpty()) << d.erro.toStdString();
        ASSERT_TRUE(h.erro.isEmpty()) << h.erro.toStdString();
        const auto meses = Guardados<TBCotas>(tregCotas, QStringLiteral("Cotas"), 1, 31,
                                              [](const TBCotas &c, int p) { return c.GetCota(p); });
        const auto dias = Guardados<TBCotas24>(tregCotas24, QStringLiteral("Cotas24"), 0, 23,
                                               [](const TBCotas24 &c, int p) { return c.GetCota(p); });
        if (e.conhecido) {
            EXPECT_TRUE(d.sucesso) << d.falha.toStdString();
            EXPECT_EQ(meses, mesesEsperados);
            EXPECT_TRUE(h.sucesso) << h.falha.toStdString();
            EXPECT_EQ(dias, diasEsperados);
        } else {
            for (const TResultado &r : {d, h}) {
                EXPECT_FALSE(r.sucesso);
                EXPECT_EQ(r.mensagem, MENSAGEM_ERRO_IMPORTACAO);
                EXPECT_EQ(r.falha, QStringLiteral("Linha 1, coluna B: ") + MOTIVO_SERIAL_NEGATIVO);
                EsperarLog(r, {r.falha, LINHA_IMPORTACAO_DESFEITA});
            }
            EXPECT_TRUE(meses.isEmpty());
            EXPECT_TRUE(dias.isEmpty());
        }
    }
}

// A plain number in a 1904 workbook after dates of 1900 and 1904 alike: the
// day its writer meant, not the 1900 system's (2000-01-01 is not 1995-12-31),
// in an .xlsx (openpyxl) and in an old .xls (xlwt) alike.
TEST_F(DiasAntes1900Excel, APlainNumberOfA1904WorkbookIsReadInItsOwnSystem)
{
    static const char *const XLWT = R"(
import datetime, sys
import xlwt
livro = xlwt.Workbook()
livro.set_dates_1904(True)
folha = livro.add_sheet('Dados')
data = xlwt.easyxf(num_format_str='dd/mm/yyyy')
folha.write(0, 0, 12300000)
folha.write(0, 1, 0)
folha.write(0, 2, 1)
folha.write(1, 0, 12300000)
folha.write(1, 1, (datetime.date(1995, 12, 31) - datetime.date(1904, 1, 1)).days)
folha.write(1, 2, 2)
folha.write(2, 0, 12300000)
folha.write(2, 1, datetime.datetime(1996, 1, 2), data)
folha.write(2, 2, 3)
if sys.argv[2] == '1':
    # A date cell of the day FreeXL gives for it and for every day before.
    folha.write(3, 0, 12300000)
    folha.write(3, 1, datetime.datetime(1903, 6, 1), data)
    folha.write(3, 2, 4)
livro.save(sys.argv[1])
)";
    const struct {
        const char *arquivo;
        std::function<QString(const QString &)> escrever;
    } escritores[] = {
        {"mac.xlsx",
         [](const QString &a) {
             return Openpyxl({{MomentoUtc(1904, 1, 1), true, 1}, {MomentoUtc(1995, 12, 31), true, 2},
                             {MomentoUtc(1996, 1, 2), false, 3}},
                            a, true);
         }},
        {"mac.xls", [](const QString &a) { return RodarPython(XLWT, {a, QStringLiteral("0")}); }},
    };
    for (const auto &e : escritores) {
        SCOPED_TRACE(e.arquivo);
        m_banco->Executar(QStringLiteral("DELETE FROM Chuvas"));
        const QString arquivo = m_pasta.filePath(QString::fromLatin1(e.arquivo));
        const QString erro = e.escrever(arquivo);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        const TResultado r = Importar(arquivo, tregChuvas);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
        const auto meses = Guardados<TBChuvas>(tregChuvas, QStringLiteral("Chuvas"), 1, 31,
                                               [](const TBChuvas &c, int p) { return c.GetChuva(p); });
        EXPECT_EQ(meses, (QList<QPair<double, QList<QPair<int, double>>>>{{Dia(1, 1, 1904), {{1, 1}}},
                                                                          {Dia(1, 12, 1995), {{31, 2}}},
                                                                          {Dia(1, 1, 1996), {{2, 3}}}}));
    }
    // In an .xls of the 1904 system FreeXL gives 2 January 1904 for a date
    // cell of that day and of every day before it: refused by its cell.
    m_banco->Executar(QStringLiteral("DELETE FROM Chuvas"));
    const QString antigo = m_pasta.filePath(QStringLiteral("antigo1904.xls"));
    const QString erro = RodarPython(XLWT, {antigo, QStringLiteral("1")});
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const TResultado r = Importar(antigo, tregChuvas);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_FALSE(r.sucesso);
    EXPECT_TRUE(r.falha.startsWith(QStringLiteral("Linha 4, coluna B: a data 02/01/1904 de uma planilha .xls pode "
                                                  "ser esse dia ou um dia anterior")))
        << r.falha.toStdString();
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM Chuvas")).toInt(), 0);
}

// Days kept as text, as a Brazilian user keeps the days before 1900 in Excel
// ("01/03/1850" is 1 March): "aaaa-mm-dd" as it is; a text with slashes in
// the order its column decides (a day above 12 in any row, or in a monthly
// sheet the order that puts every row on the 1st); where nothing decides,
// refused by its cell and nothing of the file stored.
TEST_F(DiasAntes1900Excel, DateTextsAreReadInACertainOrderOrRefusedByTheirCell)
{
    const auto textos = [](const QString &padrao, int n) {
        QStringList t;
        for (int i = 1; i <= n; ++i)
            t << padrao.arg(i, 2, 10, QLatin1Char('0'));
        return t;
    };
    const struct {
        const char *nome;
        QStringList datas;
        bool mensal;
        QList<QPair<double, QList<QPair<int, double>>>> esperados;  // empty: refused
        QString falha;
    } casos[] = {
        {"a Brazilian February, daily", textos(QStringLiteral("%1/02/1850"), 28), false,
         {{Dia(1, 2, 1850), [] {
               QList<QPair<int, double>> v;
               for (int d = 1; d <= 28; ++d)
                   v.append({d, d});
               return v;
           }()}},
         {}},
        {"the twelve months of 1850, monthly", textos(QStringLiteral("01/%1/1850"), 12), true,
         [] {
             QList<QPair<double, QList<QPair<int, double>>>> m;
             for (int mes = 1; mes <= 12; ++mes)
                 m.append({Dia(1, mes, 1850), {{1, mes}}});
             return m;
         }(),
         {}},
        {"an earlier export's months, monthly", textos(QStringLiteral("%1/01/1850"), 3), true,
         {{Dia(1, 1, 1850), {{1, 1}}}, {Dia(1, 2, 1850), {{1, 2}}}, {Dia(1, 3, 1850), {{1, 3}}}},
         {}},
        {"aaaa-mm-dd, daily", {QStringLiteral("1850-03-01"), QStringLiteral("1850-03-02")}, false,
         {{Dia(1, 3, 1850), {{1, 1}, {2, 2}}}},
         {}},
        {"twelve days that could be months, daily", textos(QStringLiteral("%1/02/1850"), 12), false, {},
         QStringLiteral("Linha 1, coluna B: a célula tem a data \"01/02/1850\", que pode ser 1 de fevereiro de 1850 "
                        "ou 2 de janeiro de 1850, e as outras datas da coluna não dizem se o dia vem antes do mês; "
                        "escreva as datas como texto aaaa-mm-dd (1850-03-01).")},
        {"the months of 1850 in a daily sheet", textos(QStringLiteral("01/%1/1850"), 12), false, {},
         QStringLiteral("Linha 2, coluna B: a célula tem a data \"01/02/1850\", que pode ser 1 de fevereiro de 1850 "
                        "ou 2 de janeiro de 1850, e as outras datas da coluna não dizem se o dia vem antes do mês; "
                        "escreva as datas como texto aaaa-mm-dd (1850-03-01).")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        m_banco->Executar(QStringLiteral("DELETE FROM Chuvas"));
        QList<TLinha> linhas;
        for (int i = 0; i < c.datas.size(); ++i)
            linhas.append({ESTACAO_ANTIGA, c.datas[i], i + 1, 1});
        const QString arquivo = Planilha(QStringLiteral("textos.xlsx"), linhas);
        const TResultado r = Importar(arquivo, tregChuvas, false, c.mensal);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        if (c.mensal) {
            QList<QPair<double, QList<QPair<int, double>>>> meses;
            for (const auto &registro : Registros(tregChuvas, QStringLiteral("Chuvas")))
                meses.append({Como<TBChuvas>(registro).Data, {{1, Como<TBChuvas>(registro).Total}}});
            EXPECT_EQ(meses, c.esperados);
        } else {
            EXPECT_EQ((Guardados<TBChuvas>(tregChuvas, QStringLiteral("Chuvas"), 1, 31,
                                           [](const TBChuvas &b, int p) { return b.GetChuva(p); })),
                      c.esperados);
        }
        EXPECT_EQ(r.sucesso, c.falha.isEmpty()) << r.falha.toStdString();
        EXPECT_EQ(r.falha, c.falha);
        if (!c.falha.isEmpty())
            EsperarLog(r, {c.falha, LINHA_IMPORTACAO_DESFEITA});
    }
}

// A sheet named as the export's is read by its texts alone: the texts an
// earlier version of the export wrote month first ("01/05/1850 6:00"), or a
// user's own day first, are refused by their first cell where nothing in
// the column decides (with the advice to export again where the sheet may be
// an earlier export's, which lacks the mark of the program's workbooks), and
// read day first where a day above 12 says so, never month first by the
// sheet's name.
TEST_F(DiasAntes1900Excel, ASheetNamedAsTheExportsIsReadByItsTextsAlone)
{
    const QString incerto = QStringLiteral("Linha 1, coluna B: a célula tem a data \"01/05/1850 0:00\", que pode ser 1 de "
                                           "maio de 1850 ou 5 de janeiro de 1850, e as outras datas da coluna não dizem "
                                           "se o dia vem antes do mês; escreva as datas como texto aaaa-mm-dd "
                                           "(1850-03-01)");
    const QString conselho = QStringLiteral(", ou, se a planilha veio de uma versão anterior do programa, que escrevia o "
                                            "mês antes do dia, exporte os dados de novo");
    const struct {
        const char *nome;
        QString folha;
        bool marca;
        QStringList horas;  // the texts of column B, one an hour from 0:00
        QString falha;      // empty: stored day first
    } casos[] = {
        {"an earlier export's sheet", ExportarExcel::NOME_FOLHA_EXPORTACAO, false, {}, incerto + conselho + u'.'},
        {"another sheet", QStringLiteral("Dados"), false, {}, incerto + u'.'},
        {"a sheet with the program's mark", ExportarExcel::NOME_FOLHA_EXPORTACAO, true, {}, incerto + u'.'},
        {"a user's days, a 13th among them", ExportarExcel::NOME_FOLHA_EXPORTACAO, false,
         {QStringLiteral("01/05/1850 0:00"), QStringLiteral("13/05/1850 0:00")}, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        m_banco->Executar(QStringLiteral("DELETE FROM Cotas24"));
        const QString arquivo = m_pasta.filePath(QStringLiteral("antiga.xlsx"));
        QStringList horas = c.horas;
        if (horas.isEmpty())
            for (int h = 0; h < 24; ++h)
                horas << QStringLiteral("01/05/1850 %1:00").arg(h);
        {
            TPlanilhaXlsx planilha(arquivo);
            if (c.marca)
                planilha.PropriedadePersonalizada(MARCA_PLANILHA_PROGRAMA, VALOR_MARCA_EXPORTACAO);
            TFolhaXlsx &f = planilha.NovaFolha(c.folha);
            for (int h = 0; h < horas.size(); ++h) {
                f.Texto(h, 0, QString::number(ESTACAO_ANTIGA));
                f.Texto(h, 1, horas[h]);
                f.Numero(h, 2, 100 + h);
            }
            planilha.Salvar();
        }
        EXPECT_EQ(AbrirPlanilha(arquivo)->MarcaPrograma(), c.marca ? VALOR_MARCA_EXPORTACAO : QString());
        const TResultado r = Importar(arquivo, tregCotas24, true);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(r.falha, c.falha);
        const auto dias = Guardados<TBCotas24>(tregCotas24, QStringLiteral("Cotas24"), 0, 23,
                                               [](const TBCotas24 &b, int p) { return b.GetCota(p); });
        if (c.falha.isEmpty()) {
            EXPECT_EQ(dias, (QList<QPair<double, QList<QPair<int, double>>>>{{Dia(1, 5, 1850), {{0, 100}}},
                                                                             {Dia(13, 5, 1850), {{0, 101}}}}));
        } else {
            EsperarLog(r, {c.falha, LINHA_IMPORTACAO_DESFEITA});
            EXPECT_TRUE(dias.isEmpty());
        }
    }
}

} // namespace
