// The days from 29 December 1899 to 1 March 1900 in workbooks of each
// writer, read in the count of the writer the workbook names: LibreOffice
// counts every serial from 30 December 1899 (1 is 31 December 1899, 60 is 28
// February 1900), Excel, openpyxl and the others have a 29 February 1900
// (serial 60) that never was. Each day is read on its day, or is a day the
// reader cannot tell and the import refuses by its cell; never a day early
// or late in silence. LibreOffice's own workbooks of these days, an .xlsx
// and an .xls it saved from a CSV file, are kept in tests/fixtures/planilhas
// and read as they are; its .xls names no writer in its summary information,
// so its days up to 28 February 1900 read as those of a writer not known.
// The table's other workbooks are written when the tests run: by openpyxl
// and xlwt, or as packages laid out here with a writer's name in their
// properties (LibreOffice's as its .xlsx names it).
#include "excel/DocumentoCompostoTeste.h"
#include "excel/ImportacaoExcelTeste.h"
#include "excel/logic/DocumentoComposto.h"
#include "excel/logic/LeitorPlanilha.h"

#include "core/RegistrosSeries.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

#include <map>
#include <optional>

namespace {

using namespace ImportarExcel;
using namespace ImportacaoExcelTeste;

constexpr int ESTACAO_1900 = 12300000;
const QByteArray APLICATIVO_LIBREOFFICE_TABELA = "LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2";

// The days of the table, 29/12/1899 to 01/03/1900.
QList<QDate> DiasDaTabela()
{
    QList<QDate> dias;
    for (QDate d(1899, 12, 29); d <= QDate(1900, 3, 1); d = d.addDays(1))
        dias << d;
    return dias;
}

// The serial of a day in each count, worked out here from the calendar.
double SerialLibreOffice(const QDate &dia)
{
    return double(QDate(1899, 12, 30).daysTo(dia));
}

double SerialContagemExcel(const QDate &dia)
{
    // Excel's 1 is 1 January 1900 and its 61 is 1 March 1900; the days
    // before 1900 counted back from 31 December 1899 (0), as XlsxWriter
    // writes them.
    return dia >= QDate(1900, 3, 1) ? SerialLibreOffice(dia) : double(QDate(1899, 12, 31).daysTo(dia));
}

// ---- Writers -------------------------------------------------------------------------------

// One row of a sheet: the station, column B a date cell of this serial, and
// the value.
struct TLinhaSerial {
    double serial;
    double valor;
};

// A package with the rows' serials as date cells (style 1 shows dd/mm/yyyy),
// under the application given (none when empty).
QString GravarPacoteSeriais(const QString &arquivo, const QList<TLinhaSerial> &linhas, const QByteArray &aplicativo)
{
    QByteArray xml;
    for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + QByteArray::number(ESTACAO_1900) + "</v></c><c r=\"B" + n +
               "\" s=\"1\"><v>" + QByteArray::number(linhas[i].serial, 'g', 17) + "</v></c><c r=\"C" + n + "\"><v>" +
               QByteArray::number(linhas[i].valor, 'g', 17) + "</v></c></row>";
    }
    TEntradasZip pacote = PacoteMinimo(xml, {}, "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>");
    ComPropriedades(pacote, aplicativo, {});
    return GravarBytes(arquivo, ZipArmazenado(pacote)) ? QString() : QStringLiteral("the package was not written");
}

// openpyxl's own serials of the days (date cells it converts), in the 1900
// or the 1904 system; a row of `serial60` is the number 60 as a date cell.
QString GravarOpenpyxlDias(const QString &arquivo, const QList<QDate> &dias, bool serial60, bool sistema1904)
{
    const auto linha = [](const QJsonValue &dia, int valor) {
        return QJsonArray{12300000, QJsonObject{{"data", dia}, {"formato", "dd/mm/yyyy"}}, valor};
    };
    QJsonArray linhas;
    for (int i = 0; i < dias.size(); ++i)
        linhas.append(linha(dias[i].toString(Qt::ISODate), i + 1));
    if (serial60)
        linhas.append(linha(60, int(dias.size()) + 1));
    return GravarComOpenpyxl(linhas, arquivo, sistema1904);
}

// The workbook stream (BIFF) xlwt writes for the rows, their serials as
// date cells; empty, with `erro` set, when it could not.
QByteArray FluxoXlwt(const QList<TLinhaSerial> &linhas, const QString &pasta, QString &erro)
{
    static const char *const SCRIPT = R"(
import json, sys
import xlwt
linhas = json.loads(sys.argv[1])
livro = xlwt.Workbook()
folha = livro.add_sheet('Dados')
data = xlwt.easyxf(num_format_str='dd/mm/yyyy')
for r, (serial, valor) in enumerate(linhas):
    folha.write(r, 0, 12300000)
    folha.write(r, 1, serial, data)
    folha.write(r, 2, valor)
open(sys.argv[2], 'wb').write(livro.get_biff_data())
)";
    QJsonArray json;
    for (const TLinhaSerial &l : linhas)
        json.append(QJsonArray{l.serial, l.valor});
    const QString biff = pasta + QStringLiteral("/pasta.biff");
    erro = RodarPython(SCRIPT, {QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)), biff});
    return erro.isEmpty() ? LerBytes(biff) : QByteArray();
}

// The summary information of a writer that names itself, in code page 1252.
QByteArray ResumoComAplicativo(const QByteArray &aplicativo)
{
    const auto u16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](QByteArray &b, quint32 v) {
        u16(b, quint16(v & 0xFFFF));
        u16(b, quint16(v >> 16));
    };
    QByteArray texto = aplicativo + '\0';
    while (texto.size() % 4 != 0)
        texto += '\0';
    QByteArray secao;
    const quint32 inicioPagina = 8 + 16;
    const quint32 inicioAplicativo = inicioPagina + 8;
    u32(secao, 0);  // the size, set below
    u32(secao, 2);
    u32(secao, 1);
    u32(secao, inicioPagina);
    u32(secao, 0x12);
    u32(secao, inicioAplicativo);
    u16(secao, 2);  // VT_I2
    u16(secao, 0);
    u16(secao, 1252);
    u16(secao, 0);
    u16(secao, 0x1E);  // VT_LPSTR
    u16(secao, 0);
    u32(secao, quint32(aplicativo.size() + 1));
    secao += texto;
    qToLittleEndian(quint32(secao.size()), secao.data());
    QByteArray resumo;
    u16(resumo, 0xFFFE);
    u16(resumo, 0);
    u32(resumo, 0x00020006);
    resumo += QByteArray(16, '\0');
    u32(resumo, 1);
    resumo += QByteArray::fromHex("e0859ff2f94f6810ab9108002b27b3d9");
    u32(resumo, 48);
    return resumo + secao;
}

// A compound document of 512-byte sectors holding the streams, as a writer
// lays them out: sector 0 the allocation table, 1 the directory (the root
// and up to three streams), 2 the small table, then the root's area of the
// small streams (under 4096 bytes, each from a small sector of its own), then
// each large stream's sectors.
QByteArray DocumentoComFluxos(const QList<QPair<QString, QByteArray>> &fluxos)
{
    constexpr qsizetype SETOR = 512;
    const auto setores = [](qsizetype bytes, qsizetype unidade) { return quint32((bytes + unidade - 1) / unidade); };

    QByteArray area;
    QList<quint32> inicios;
    QList<quint32> miniTabela;
    for (const auto &f : fluxos) {
        if (f.second.size() >= 4096) {
            inicios << 0;
            continue;
        }
        const quint32 primeiro = quint32(area.size() / 64);
        const quint32 n = setores(f.second.size(), 64);
        for (quint32 i = 0; i < n; ++i)
            miniTabela << (i + 1 < n ? primeiro + i + 1 : DOC_FIM);
        inicios << (n > 0 ? primeiro : DOC_FIM);
        area += f.second;
        area += QByteArray((64 - area.size() % 64) % 64, '\0');
    }
    const quint32 setoresArea = setores(area.size(), SETOR);
    quint32 proximo = 3 + setoresArea;
    QList<quint32> tabela{DOC_SETOR_TABELA, DOC_FIM, DOC_FIM};
    for (quint32 i = 0; i < setoresArea; ++i)
        tabela << (i + 1 < setoresArea ? 3 + i + 1 : DOC_FIM);
    QByteArray grandes;
    for (qsizetype k = 0; k < fluxos.size(); ++k) {
        const QByteArray &b = fluxos[k].second;
        if (b.size() < 4096)
            continue;
        const quint32 n = setores(b.size(), SETOR);
        inicios[k] = proximo;
        for (quint32 i = 0; i < n; ++i)
            tabela << (i + 1 < n ? proximo + i + 1 : DOC_FIM);
        proximo += n;
        grandes += b + QByteArray((SETOR - b.size() % SETOR) % SETOR, '\0');
    }
    Q_ASSERT(tabela.size() <= SETOR / 4 && miniTabela.size() <= SETOR / 4 && fluxos.size() <= 3);

    QByteArray doc(SETOR * 4, '\0');
    DocCabecalho(doc, 9, 2, 1);
    for (qsizetype i = 0; i < SETOR / 4; ++i) {
        DocPorU32(doc, SETOR + 4 * i, i < tabela.size() ? tabela[i] : DOC_LIVRE);
        DocPorU32(doc, 3 * SETOR + 4 * i, i < miniTabela.size() ? miniTabela[i] : DOC_LIVRE);
    }
    DocEntrada(doc, 2 * SETOR, 0, QStringLiteral("Root Entry"), 5, DOC_LIVRE, 1, setoresArea > 0 ? 3 : DOC_FIM,
               quint32(area.size()));
    for (qsizetype k = 0; k < fluxos.size(); ++k)
        DocEntrada(doc, 2 * SETOR, int(k + 1), fluxos[k].first, 2, k + 1 < fluxos.size() ? quint32(k + 2) : DOC_LIVRE,
                   DOC_LIVRE, inicios[k], quint32(fluxos[k].second.size()));
    for (int n = int(fluxos.size()) + 1; n < 4; ++n)
        DocEntradaLivre(doc, 2 * SETOR, n);
    doc += area + QByteArray(qsizetype(setoresArea) * SETOR - area.size(), '\0');
    doc += grandes;
    return doc;
}

const QString NOME_FLUXO_RESUMO = QStringLiteral("\x05SummaryInformation");

// An .xls of xlwt's workbook stream, with a summary information that names
// `aplicativo` (none when it is empty).
QString GravarXlsSeriais(const QString &arquivo, const QList<TLinhaSerial> &linhas, const QByteArray &aplicativo,
                  const QString &pasta)
{
    QString erro;
    const QByteArray biff = FluxoXlwt(linhas, pasta, erro);
    if (!erro.isEmpty())
        return erro;
    QList<QPair<QString, QByteArray>> fluxos{{QStringLiteral("Workbook"), biff}};
    if (!aplicativo.isEmpty())
        fluxos.append({NOME_FLUXO_RESUMO, ResumoComAplicativo(aplicativo)});
    return GravarBytes(arquivo, DocumentoComFluxos(fluxos)) ? QString() : QStringLiteral("the .xls was not written");
}

// ---- What each day reads as -------------------------------------------------------------------

// A day read on a day (`dia`), or refused for a reason.
struct TLeituraDiaTabela {
    TDiaIncerto incerto = TDiaIncerto::Nenhum;
    QDate dia;

    bool operator==(const TLeituraDiaTabela &) const = default;
};

void PrintTo(const TLeituraDiaTabela &l, std::ostream *os)
{
    *os << "{incerto " << int(l.incerto) << ", " << l.dia.toString(Qt::ISODate).toStdString() << "}";
}

TLeituraDiaTabela DiaCerto(const QDate &dia)
{
    return {TDiaIncerto::Nenhum, dia};
}

TLeituraDiaTabela DiaRecusado(TDiaIncerto motivo)
{
    return {motivo, QDate()};
}

// A writer of the table: how it writes the rows (the days, then, with
// `serial60`, a row of serial 60), and what each row reads as.
struct TEscritorTabela {
    const char *nome;
    QString arquivo;
    std::function<QString(const QString &, const QList<QDate> &, bool)> escrever;
    // The reading of a day of the table, and of the serial-60 row.
    std::function<TLeituraDiaTabela(const QDate &)> leitura;
    TLeituraDiaTabela serial60;
};

// The days before `limite` refused for `motivo`, the others on their days.
std::function<TLeituraDiaTabela(const QDate &)> LeituraPorFaixas(const QList<QPair<QDate, TDiaIncerto>> &faixas)
{
    return [faixas](const QDate &dia) {
        for (const auto &[limite, motivo] : faixas)
            if (dia <= limite)
                return motivo == TDiaIncerto::Nenhum ? DiaCerto(dia) : DiaRecusado(motivo);
        return DiaCerto(dia);
    };
}

// How a workbook in LibreOffice's count reads where it names LibreOffice:
// every day on its day but 30 December 1899, serial 0, which no count tells.
std::function<TLeituraDiaTabela(const QDate &)> LeituraLibreOffice()
{
    return LeituraPorFaixas(
        {{QDate(1899, 12, 29), TDiaIncerto::Nenhum}, {QDate(1899, 12, 30), TDiaIncerto::SerialZero}});
}

class ContagemSerialExcel : public ::testing::Test, protected BaseImportacaoExcel {
protected:
    void SetUp() override { CriarBancoSQLite(); }

    QList<TEscritorTabela> Escritores()
    {
        const QString pasta = m_pasta.path();
        const auto linhas = [](const QList<QDate> &dias, bool serial60, double (*serial)(const QDate &)) {
            QList<TLinhaSerial> l;
            for (int i = 0; i < dias.size(); ++i)
                l.append({serial(dias[i]), double(i + 1)});
            if (serial60)
                l.append({60, double(dias.size() + 1)});
            return l;
        };
        using enum TDiaIncerto;
        const QDate d31_12(1899, 12, 31), d30_12(1899, 12, 30), d01_01(1900, 1, 1), d28_02(1900, 2, 28);
        return {
            {"LibreOffice", QStringLiteral("libreoffice.xlsx"),
             [=](const QString &a, const QList<QDate> &d, bool s) {
                 return GravarPacoteSeriais(a, linhas(d, s, SerialLibreOffice), APLICATIVO_LIBREOFFICE_TABELA);
             },
             LeituraLibreOffice(), DiaCerto(d28_02)},
            {"a plain package", QStringLiteral("pacote.xlsx"),
             [=](const QString &a, const QList<QDate> &d, bool s) {
                 return GravarPacoteSeriais(a, linhas(d, s, SerialContagemExcel), {});
             },
             LeituraPorFaixas({{d30_12, SerialNegativo}, {d31_12, SerialZero}}), DiaRecusado(DiaInexistente)},
            {"openpyxl", QStringLiteral("openpyxl.xlsx"),
             [](const QString &a, const QList<QDate> &d, bool s) { return GravarOpenpyxlDias(a, d, s, false); },
             LeituraPorFaixas({{QDate(1899, 12, 29), Nenhum}, {d31_12, SerialZero}}), DiaRecusado(DiaInexistente)},
            {"openpyxl, 1904 system", QStringLiteral("openpyxl1904.xlsx"),
             [](const QString &a, const QList<QDate> &d, bool s) { return GravarOpenpyxlDias(a, d, s, true); },
             LeituraPorFaixas({}), DiaCerto(QDate(1904, 3, 1))},
            {"Excel's .xls", QStringLiteral("excel.xls"),
             [=](const QString &a, const QList<QDate> &d, bool s) {
                 return GravarXlsSeriais(a, linhas(d, s, SerialContagemExcel), "Microsoft Excel", pasta);
             },
             LeituraPorFaixas({{d01_01, Xls}}), DiaRecusado(DiaInexistente)},
            // LibreOffice 7.4's own .xls names no writer (its fixture reads as
            // an unknown writer's); a summary that names LibreOffice, as
            // another version or program may write, is read in its count.
            {"an .xls whose summary names LibreOffice", QStringLiteral("resumo_libreoffice.xls"),
             [=](const QString &a, const QList<QDate> &d, bool s) {
                 return GravarXlsSeriais(a, linhas(d, s, SerialLibreOffice), APLICATIVO_LIBREOFFICE_TABELA, pasta);
             },
             LeituraPorFaixas({{d31_12, Xls}}), DiaCerto(d28_02)},
            {"an .xls that names no writer", QStringLiteral("xlwt.xls"),
             [=](const QString &a, const QList<QDate> &d, bool s) {
                 return GravarXlsSeriais(a, linhas(d, s, SerialContagemExcel), {}, pasta);
             },
             LeituraPorFaixas({{d01_01, Xls}, {d28_02, Inicio1900}}), DiaRecusado(Inicio1900)},
        };
    }

    // The month records of Chuvas stored, each day of them with its value.
    std::map<QDate, double> Guardados()
    {
        std::map<QDate, double> dias;
        for (const auto &r : Registros(tregChuvas, QStringLiteral("Chuvas"))) {
            const auto &c = Como<TBChuvas>(r);
            const QDate mes = DataParaQDate(c.Data);
            for (int d = 1; d <= 31; ++d)
                if (!EhNulo(c.GetChuva(d)))
                    dias[mes.addDays(d - 1)] = c.GetChuva(d);
        }
        return dias;
    }

    TResultado ImportarChuvas(const QString &arquivo) { return Importar(Pedido(arquivo, tregChuvas)); }
};

// What each row of each writer's workbook reads as: its day, or the reason
// it is none; a plain number in the date column (the import reads it in
// the workbook's count) alike.
TEST_F(ContagemSerialExcel, EachWritersDaysReadInItsCountOrAsDaysNotCertain)
{
    const QList<QDate> dias = DiasDaTabela();
    for (const TEscritorTabela &e : Escritores()) {
        SCOPED_TRACE(e.nome);
        const QString arquivo = m_pasta.filePath(e.arquivo);
        const QString erro = e.escrever(arquivo, dias, true);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(arquivo);
        TLinhaPlanilha l;
        for (int i = 0; i <= dias.size(); ++i) {
            const bool serial60 = i == dias.size();
            SCOPED_TRACE(serial60 ? std::string("serial 60") : dias[i].toString(Qt::ISODate).toStdString());
            ASSERT_TRUE(leitor->ProximaLinha(l));
            const TCelulaPlanilha &b = l.Celula(1);
            ASSERT_EQ(b.Tipo, TTipoCelula::Data);
            const TLeituraDiaTabela lida = b.Incerteza == TDiaIncerto::Nenhum ? DiaCerto(DataParaQDate(b.Numero))
                                                                    : DiaRecusado(b.Incerteza);
            EXPECT_EQ(lida, serial60 ? e.serial60 : e.leitura(dias[i]));
        }
        EXPECT_FALSE(leitor->ProximaLinha(l));
    }
}

// Through the column import: the sheet of every day stops at its first day
// not certain, named by its cell, nothing of the file stored; the sheet of
// the certain days alone stores each on its day.
TEST_F(ContagemSerialExcel, TheImportStoresEachDayOnItsDayOrRefusesItsCell)
{
    const QList<QDate> dias = DiasDaTabela();
    for (const TEscritorTabela &e : Escritores()) {
        SCOPED_TRACE(e.nome);
        m_banco->Executar(QStringLiteral("DELETE FROM Chuvas"));
        const QString todos = m_pasta.filePath(QStringLiteral("todos_") + e.arquivo);
        QString erro = e.escrever(todos, dias, false);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        const TResultado r = ImportarChuvas(todos);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        qsizetype primeiro = 0;
        while (primeiro < dias.size() && e.leitura(dias[primeiro]).incerto == TDiaIncerto::Nenhum)
            ++primeiro;
        QList<QDate> certos;
        for (const QDate &d : dias)
            if (e.leitura(d).incerto == TDiaIncerto::Nenhum)
                certos << d;
        if (primeiro < dias.size()) {
            EXPECT_FALSE(r.sucesso);
            EXPECT_TRUE(r.falha.startsWith(QStringLiteral("Linha %1, coluna B: ").arg(primeiro + 1)))
                << r.falha.toStdString();
            EsperarLog(r, {r.falha, LINHA_IMPORTACAO_DESFEITA});
            EXPECT_TRUE(Guardados().empty());
        } else {
            EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
        }

        m_banco->Executar(QStringLiteral("DELETE FROM Chuvas"));
        const QString soCertos = m_pasta.filePath(QStringLiteral("certos_") + e.arquivo);
        erro = e.escrever(soCertos, certos, false);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        const TResultado c = ImportarChuvas(soCertos);
        ASSERT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
        EXPECT_TRUE(c.sucesso) << c.falha.toStdString();
        std::map<QDate, double> esperados;
        for (int i = 0; i < certos.size(); ++i)
            esperados[certos[i]] = i + 1;
        EXPECT_EQ(Guardados(), esperados);
    }
}

// The reasons, as the log gives them: Excel's 29 February 1900, and a day
// of an .xls that does not say whether Excel or LibreOffice wrote it.
TEST_F(ContagemSerialExcel, TheReasonsOfTheFirstDaysOf1900)
{
    const QString pacote = m_pasta.filePath(QStringLiteral("excel.xlsx"));
    ASSERT_TRUE(GravarPacoteSeriais(pacote, {{59, 1}, {60, 2}, {61, 3}}, "Microsoft Excel").isEmpty());
    const TResultado r = ImportarChuvas(pacote);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.falha, QStringLiteral("Linha 2, coluna B: a data é 29/02/1900 (número de série 60), um dia que não "
                                      "existe: 1900 não foi bissexto, embora o Excel aceite esse dia; corrija a data "
                                      "na planilha."));

    const QString xls = m_pasta.filePath(QStringLiteral("anonimo.xls"));
    ASSERT_TRUE(GravarXlsSeriais(xls, {{61, 1}, {15, 2}}, {}, m_pasta.path()).isEmpty());
    const TResultado x = ImportarChuvas(xls);
    ASSERT_TRUE(x.erro.isEmpty()) << x.erro.toStdString();
    EXPECT_EQ(x.falha, QStringLiteral("Linha 2, coluna B: a data de número de série 15 é 15/01/1900 para o Excel e "
                                      "14/01/1900 para o LibreOffice, que contam de modos diferentes os dias até "
                                      "28/02/1900, e a planilha .xls não diz qual programa a gravou; salve a planilha "
                                      "como .xlsx no programa que a gravou e importe-a de novo, ou escreva as datas "
                                      "até 28/02/1900 como texto aaaa-mm-dd (1900-01-15)."));
    const QString xls60 = m_pasta.filePath(QStringLiteral("anonimo60.xls"));
    ASSERT_TRUE(GravarXlsSeriais(xls60, {{60, 1}}, {}, m_pasta.path()).isEmpty());
    const TResultado x60 = ImportarChuvas(xls60);
    ASSERT_TRUE(x60.erro.isEmpty()) << x60.erro.toStdString();
    EXPECT_TRUE(x60.falha.startsWith(QStringLiteral("Linha 1, coluna B: a data de número de série 60 é 29/02/1900, um "
                                                    "dia que não existe, para o Excel e 28/02/1900 para o LibreOffice")))
        << x60.falha.toStdString();
    EXPECT_TRUE(Guardados().empty());
}

// A day that lands twice, as LibreOffice's 28/02/1900 and its serial 60 do
// when read in Excel's count, or one day written twice anywhere in a sheet:
// the second row is refused naming the first, nothing of the file stored.
TEST_F(ContagemSerialExcel, ADayTwiceNamesTheSecondRowAndTheFirst)
{
    const QString libreOffice = m_pasta.filePath(QStringLiteral("dobrado.xlsx"));
    ASSERT_TRUE(GravarPacoteSeriais(libreOffice,
                             {{SerialLibreOffice(QDate(1900, 2, 27)), 1}, {SerialLibreOffice(QDate(1900, 2, 28)), 2},
                              {60, 3}},
                             APLICATIVO_LIBREOFFICE_TABELA)
                    .isEmpty());
    const TResultado r = ImportarChuvas(libreOffice);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.falha, QStringLiteral("Linha 3, coluna B: o dia 28/02/1900 da estação 12300000 já está na linha 2; "
                                      "cada dia deve estar numa linha só."));
    EsperarLog(r, {r.falha, LINHA_IMPORTACAO_DESFEITA});
    EXPECT_TRUE(Guardados().empty());
}

// The summary information of an .xls names its writer: in the small
// sectors or in whole ones, beside the workbook; a file without one, or
// whose summary cannot be read, names none and its cells still read.
TEST_F(ContagemSerialExcel, TheWriterAnXlsNamesInItsSummary)
{
    QString erro;
    const QByteArray biff = FluxoXlwt({{38000, 1}}, m_pasta.path(), erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    const QByteArray resumo = ResumoComAplicativo(APLICATIVO_LIBREOFFICE_TABELA);
    QByteArray resumoGrande = resumo + QByteArray(5000, '\0');
    QByteArray resumoQuebrado = resumo;
    resumoQuebrado[48 + 4] = char(0x7F);  // a count of properties past the section's end
    QByteArray resumoCurto = resumoQuebrado;
    qToLittleEndian(quint32(4), resumoCurto.data() + 48);  // a section shorter than its own heading
    const struct {
        const char *nome;
        QList<QPair<QString, QByteArray>> fluxos;
        QString aplicativo;
    } casos[] = {
        {"small", {{QStringLiteral("Workbook"), biff}, {NOME_FLUXO_RESUMO, resumo}},
         QString::fromLatin1(APLICATIVO_LIBREOFFICE_TABELA)},
        {"in whole sectors", {{QStringLiteral("Workbook"), biff}, {NOME_FLUXO_RESUMO, resumoGrande}},
         QString::fromLatin1(APLICATIVO_LIBREOFFICE_TABELA)},
        {"Excel", {{QStringLiteral("Workbook"), biff}, {NOME_FLUXO_RESUMO, ResumoComAplicativo("Microsoft Excel")}},
         QStringLiteral("Microsoft Excel")},
        {"none", {{QStringLiteral("Workbook"), biff}}, QString()},
        {"a summary that cannot be read", {{QStringLiteral("Workbook"), biff}, {NOME_FLUXO_RESUMO, resumoQuebrado}},
         QString()},
        {"a section shorter than its heading", {{QStringLiteral("Workbook"), biff}, {NOME_FLUXO_RESUMO, resumoCurto}},
         QString()},
        {"a summary of no property set", {{QStringLiteral("Workbook"), biff}, {NOME_FLUXO_RESUMO, QByteArray(300, 'x')}},
         QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray doc = DocumentoComFluxos(c.fluxos);
        EXPECT_EQ(AplicativoDocumentoComposto(doc), c.aplicativo);
        const QString arquivo = m_pasta.filePath(QStringLiteral("resumo.xls"));
        ASSERT_TRUE(GravarBytes(arquivo, doc));
        EXPECT_EQ(AplicativoArquivoComposto(arquivo), c.aplicativo);
        const QList<TLinhaPlanilha> linhas = LerLinhas(arquivo);
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(linhas[0].Celula(1).Numero, 38000);
    }
    // Cut anywhere, a document names its writer only where the summary is
    // whole in what is left, and never fails; cut before the summary's end,
    // it names none.
    const QByteArray doc = DocumentoComFluxos(casos[0].fluxos);
    const qsizetype fimResumo = doc.indexOf(APLICATIVO_LIBREOFFICE_TABELA) + APLICATIVO_LIBREOFFICE_TABELA.size();
    ASSERT_GT(fimResumo, APLICATIVO_LIBREOFFICE_TABELA.size());
    for (qsizetype n = 0; n < doc.size(); n += 97) {
        const QString aplicativo = AplicativoDocumentoComposto(QByteArrayView(doc).first(n));
        EXPECT_TRUE(aplicativo.isEmpty() || (n >= fimResumo && aplicativo == casos[0].aplicativo)) << n;
    }
    EXPECT_TRUE(AplicativoDocumentoComposto(QByteArrayView(doc).first(fimResumo - 1)).isEmpty());
}

// ---- LibreOffice's own workbooks -------------------------------------------------------------

// A workbook LibreOffice 7.4 saved from a CSV file of the table's days (a
// fixture): how it counts, how each of its days reads, and the reasons the
// import gives for some of its days not certain, by row.
struct TPlanilhaLibreOffice {
    const char *nome;
    QString arquivo;
    TContagemSerial contagem;
    std::function<TLeituraDiaTabela(const QDate &)> leitura;
    std::map<int, QString> motivos;
};

QList<TPlanilhaLibreOffice> PlanilhasLibreOffice()
{
    TContagemSerial xlsx;
    xlsx.InicioContinuo = xlsx.NegativosDesde30Dezembro = true;
    TContagemSerial xls;
    xls.InicioIncerto = TDiaIncerto::Inicio1900;
    return {
        {"LibreOffice's .xlsx", QStringLiteral("libreoffice-1900.xlsx"), xlsx, LeituraLibreOffice(),
         {{2, QStringLiteral("a data de número de série 0 não indica um dia certo (o Excel a mostra como 0 de "
                             "janeiro de 1900, outros programas como 30/12/1899); escreva os dias anteriores a 1900 "
                             "como texto aaaa-mm-dd (1850-03-01).")}}},
        // Its serials -1, 0 and 1 are one day to FreeXL, and its summary
        // names no writer: the days up to 28/02/1900 (serial 60) may be
        // Excel's.
        {"LibreOffice's .xls", QStringLiteral("libreoffice-1900.xls"), xls,
         LeituraPorFaixas({{QDate(1899, 12, 31), TDiaIncerto::Xls}, {QDate(1900, 2, 28), TDiaIncerto::Inicio1900}}),
         {{1, QStringLiteral("a data 01/01/1900 de uma planilha .xls pode ser esse dia ou um dia anterior, que a "
                             "leitura de arquivos .xls não distingue; salve a planilha como .xlsx e importe-a de "
                             "novo, ou escreva os dias anteriores a 1900 como texto aaaa-mm-dd (1850-03-01).")},
          {4, QStringLiteral("a data de número de série 2 é 02/01/1900 para o Excel e 01/01/1900 para o LibreOffice, "
                             "que contam de modos diferentes os dias até 28/02/1900, e a planilha .xls não diz qual "
                             "programa a gravou; salve a planilha como .xlsx no programa que a gravou e importe-a de "
                             "novo, ou escreva as datas até 28/02/1900 como texto aaaa-mm-dd (1900-01-15).")},
          {62, QStringLiteral("a data de número de série 60 é 29/02/1900, um dia que não existe, para o Excel e "
                              "28/02/1900 para o LibreOffice, que contam de modos diferentes os dias até 28/02/1900, e "
                              "a planilha .xls não diz qual programa a gravou; salve a planilha como .xlsx no programa "
                              "que a gravou e importe-a de novo, ou escreva as datas até 28/02/1900 como texto "
                              "aaaa-mm-dd (1900-01-15).")}}},
    };
}

// Some rows of a workbook already read, as a sheet that holds only them (the
// others deleted): numbered again from 1, read in the workbook's count.
class TLeitorDeLinhas : public TLeitorPlanilha {
public:
    TLeitorDeLinhas(const QList<TLinhaPlanilha> &linhas, const TContagemSerial &contagem) : m_contagem(contagem)
    {
        for (const TLinhaPlanilha &l : linhas) {
            m_linhas << l;
            m_linhas.last().Numero = int(m_linhas.size());
        }
    }
    TContagemSerial Contagem() const override { return m_contagem; }
    bool ProximaLinha(TLinhaPlanilha &linha) override
    {
        if (m_proxima >= m_linhas.size())
            return false;
        linha = m_linhas[m_proxima++];
        return true;
    }
    int Progresso() const override { return m_linhas.isEmpty() ? 1000 : int(m_proxima * 1000 / m_linhas.size()); }
    QString NomeFolha() const override { return QStringLiteral("libreoffice-1900"); }

private:
    QList<TLinhaPlanilha> m_linhas;
    TContagemSerial m_contagem;
    qsizetype m_proxima = 0;
};

// Row i + 1 of LibreOffice's workbooks: the station, day i of the table as
// a date cell, the value i + 1. The .xlsx names LibreOffice as the packages
// of the table do and is read in its count; the .xls names no writer and
// has its first days read as those of a writer not known.
TEST_F(ContagemSerialExcel, LibreOfficesOwnWorkbooksReadEachDayInItsCountOrAsDaysNotCertain)
{
    const QList<QDate> dias = DiasDaTabela();
    const QString pasta = PastaPlanilhasTeste() + u'/';
    TEntradasZip pacote = EntradasZip(pasta + QStringLiteral("libreoffice-1900.xlsx"));
    EXPECT_TRUE(Parte(pacote, QStringLiteral("docProps/app.xml"))
                    .contains("<Application>" + APLICATIVO_LIBREOFFICE_TABELA + "</Application>"));
    EXPECT_EQ(AplicativoArquivoComposto(pasta + QStringLiteral("libreoffice-1900.xls")), QString());
    for (const TPlanilhaLibreOffice &p : PlanilhasLibreOffice()) {
        SCOPED_TRACE(p.nome);
        EXPECT_EQ(AbrirPlanilha(pasta + p.arquivo)->Contagem(), p.contagem);
        const QList<TLinhaPlanilha> linhas = LerLinhas(pasta + p.arquivo);
        ASSERT_EQ(linhas.size(), dias.size());
        for (int i = 0; i < dias.size(); ++i) {
            SCOPED_TRACE(dias[i].toString(Qt::ISODate).toStdString());
            const TLinhaPlanilha &l = linhas[i];
            EXPECT_EQ(l.Numero, i + 1);
            EXPECT_EQ(l.Celula(0).Tipo, TTipoCelula::Numero);
            EXPECT_EQ(l.Celula(0).Numero, ESTACAO_1900);
            EXPECT_EQ(l.Celula(2).Tipo, TTipoCelula::Numero);
            EXPECT_EQ(l.Celula(2).Numero, i + 1);
            const TCelulaPlanilha &b = l.Celula(1);
            ASSERT_EQ(b.Tipo, TTipoCelula::Data);
            const TLeituraDiaTabela lida = b.Incerteza == TDiaIncerto::Nenhum ? DiaCerto(DataParaQDate(b.Numero))
                                                                              : DiaRecusado(b.Incerteza);
            EXPECT_EQ(lida, p.leitura(dias[i]));
        }
    }
}

// Through the column import: the workbook as LibreOffice saved it stops at
// its first day not certain, named by its cell, nothing of it stored; each
// day not certain, alone in a sheet, is refused with its reason; the sheet
// of its certain days alone stores each on its day.
TEST_F(ContagemSerialExcel, LibreOfficesOwnWorkbooksImportEachDayOnItsDayOrRefuseItsCell)
{
    const QList<QDate> dias = DiasDaTabela();
    for (const TPlanilhaLibreOffice &p : PlanilhasLibreOffice()) {
        SCOPED_TRACE(p.nome);
        // A copy: the import writes its log beside the workbook.
        const QString arquivo = m_pasta.filePath(p.arquivo);
        ASSERT_TRUE(GravarBytes(arquivo, LerBytes(PastaPlanilhasTeste() + u'/' + p.arquivo)));
        const QList<TLinhaPlanilha> linhas = LerLinhas(arquivo);
        ASSERT_EQ(linhas.size(), dias.size());
        const auto importarLinhas = [&](const QList<TLinhaPlanilha> &mantidas) {
            return Importar(Pedido(arquivo, tregChuvas), false, [&](const QString &) {
                return std::make_unique<TLeitorDeLinhas>(mantidas, p.contagem);
            });
        };
        // The reason the import gives for day i, one not certain.
        QList<int> conferidas;
        const auto motivo = [&](int i) {
            if (const auto it = p.motivos.find(i + 1); it != p.motivos.end()) {
                conferidas << i + 1;
                return it->second;
            }
            return MotivoDiaIncerto(p.leitura(dias[i]).incerto, linhas[i].Celula(1).Numero) + u'.';
        };

        int primeira = 0;
        while (primeira < dias.size() && p.leitura(dias[primeira]).incerto == TDiaIncerto::Nenhum)
            ++primeira;
        ASSERT_LT(primeira, dias.size());
        const TResultado todos = ImportarChuvas(arquivo);
        ASSERT_TRUE(todos.erro.isEmpty()) << todos.erro.toStdString();
        EXPECT_FALSE(todos.sucesso);
        EXPECT_EQ(todos.falha, QStringLiteral("Linha %1, coluna B: %2").arg(primeira + 1).arg(motivo(primeira)));
        EsperarLog(todos, {todos.falha, LINHA_IMPORTACAO_DESFEITA});
        EXPECT_TRUE(Guardados().empty());

        QList<TLinhaPlanilha> certas;
        std::map<QDate, double> certos;
        for (int i = 0; i < dias.size(); ++i) {
            if (p.leitura(dias[i]).incerto == TDiaIncerto::Nenhum) {
                certas << linhas[i];
                certos[dias[i]] = i + 1;
                continue;
            }
            SCOPED_TRACE(dias[i].toString(Qt::ISODate).toStdString());
            const TResultado r = importarLinhas({linhas[i]});
            ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
            EXPECT_FALSE(r.sucesso);
            EXPECT_EQ(r.falha, QStringLiteral("Linha 1, coluna B: ") + motivo(i));
            EXPECT_TRUE(Guardados().empty());
        }
        for (const auto &[numero, texto] : p.motivos)
            EXPECT_TRUE(conferidas.contains(numero)) << "row " << numero << " is no day not certain";

        const TResultado r = importarLinhas(certas);
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
        ASSERT_FALSE(certos.empty());
        EXPECT_EQ(Guardados(), certos);
        m_banco->Executar(QStringLiteral("DELETE FROM Chuvas"));
    }
}

} // namespace
