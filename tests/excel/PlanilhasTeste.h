#pragma once
// Workbooks for the reader and import tests:
//
// - zips written here (stored entries), to build a package part by part or
//   to pack a written workbook again with some parts changed;
// - workbooks of independent writers, made at test time by python3 with
//   openpyxl (.xlsx) and xlwt (.xls) from rows described in JSON;
// - the committed workbooks of tests/fixtures/planilhas/.

#include "common/EventosTeste.h"
#include "excel/logic/AberturaPlanilha.h"
#include "data/ZipLeitura.h"

#include <zlib.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <limits>

using TEntradasZip = QList<QPair<QString, QByteArray>>;

namespace PlanilhasTeste {

inline void U16(QByteArray &b, quint32 v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

inline void U32(QByteArray &b, quint32 v)
{
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}

} // namespace PlanilhasTeste

// A zip of the entries, stored (not compressed), in their order.
inline QByteArray ZipArmazenado(const TEntradasZip &entradas)
{
    using namespace PlanilhasTeste;
    QByteArray zip, diretorio;
    for (const auto &[nome, conteudo] : entradas) {
        const QByteArray n = nome.toUtf8();
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(conteudo.constData()), uInt(conteudo.size())));
        const quint32 local = quint32(zip.size());
        U32(zip, 0x04034b50u);
        U16(zip, 20);
        U16(zip, 0x0800);  // UTF-8 names
        U16(zip, 0);       // stored
        U32(zip, 0);       // time and date
        U32(zip, crc);
        U32(zip, quint32(conteudo.size()));
        U32(zip, quint32(conteudo.size()));
        U16(zip, quint32(n.size()));
        U16(zip, 0);
        zip += n;
        zip += conteudo;

        U32(diretorio, 0x02014b50u);
        U16(diretorio, 20);
        U16(diretorio, 20);
        U16(diretorio, 0x0800);
        U16(diretorio, 0);
        U32(diretorio, 0);
        U32(diretorio, crc);
        U32(diretorio, quint32(conteudo.size()));
        U32(diretorio, quint32(conteudo.size()));
        U16(diretorio, quint32(n.size()));
        U16(diretorio, 0);
        U16(diretorio, 0);
        U16(diretorio, 0);
        U16(diretorio, 0);
        U32(diretorio, 0);
        U32(diretorio, local);
        diretorio += n;
    }
    const quint32 inicio = quint32(zip.size());
    zip += diretorio;
    U32(zip, 0x06054b50u);
    U16(zip, 0);
    U16(zip, 0);
    U16(zip, quint32(entradas.size()));
    U16(zip, quint32(entradas.size()));
    U32(zip, quint32(diretorio.size()));
    U32(zip, inicio);
    U16(zip, 0);
    return zip;
}

inline bool GravarBytes(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray LerBytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The entries of a zip, in the directory's order.
inline TEntradasZip EntradasZip(const QString &arquivo)
{
    TArquivoZip zip(arquivo);
    TEntradasZip entradas;
    for (const QString &nome : zip.Nomes())
        entradas.append({nome, zip.Ler(nome, std::numeric_limits<qint32>::max())});
    return entradas;
}

inline QByteArray &Parte(TEntradasZip &entradas, const QString &nome)
{
    for (auto &e : entradas)
        if (e.first == nome)
            return e.second;
    entradas.append({nome, QByteArray()});
    return entradas.last().second;
}

// A workbook package of one sheet, its parts as a spreadsheet program names
// them: `linhas` is the content of <sheetData>, the shared texts and the
// styles parts are written when given, `livro` goes into <workbook> before
// the sheets (a <workbookPr>).
inline TEntradasZip PacoteMinimo(const QByteArray &linhas, const QByteArray &textos = {},
                                 const QByteArray &estilos = {}, const QByteArray &livro = {})
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray relacoes = "<?xml version=\"1.0\"?><Relationships "
                          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    TEntradasZip e;
    e.append({QStringLiteral("_rels/.rels"),
              "<?xml version=\"1.0\"?><Relationships "
              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"xl/workbook.xml\"/>"
              "</Relationships>"});
    e.append({QStringLiteral("xl/workbook.xml"), "<?xml version=\"1.0\"?><workbook " + ns + ">" + livro +
                                                     "<sheets><sheet name=\"Dados\" sheetId=\"1\" r:id=\"rId1\"/>"
                                                     "</sheets></workbook>"});
    e.append({QStringLiteral("xl/worksheets/sheet1.xml"),
              "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" + linhas + "</sheetData></worksheet>"});
    if (!textos.isEmpty()) {
        relacoes += "<Relationship Id=\"rId2\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
        e.append({QStringLiteral("xl/sharedStrings.xml"), "<?xml version=\"1.0\"?><sst " + ns + ">" + textos + "</sst>"});
    }
    if (!estilos.isEmpty()) {
        relacoes += "<Relationship Id=\"rId3\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>";
        e.append({QStringLiteral("xl/styles.xml"), "<?xml version=\"1.0\"?><styleSheet " + ns + ">" + estilos +
                                                       "</styleSheet>"});
    }
    e.append({QStringLiteral("xl/_rels/workbook.xml.rels"), relacoes + "</Relationships>"});
    return e;
}

// Every row of the first sheet of a workbook.
inline QList<TLinhaPlanilha> LerLinhas(const QString &arquivo)
{
    const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(arquivo);
    QList<TLinhaPlanilha> linhas;
    TLinhaPlanilha l;
    while (leitor->ProximaLinha(l))
        linhas << l;
    return linhas;
}

inline QString PastaPlanilhasTeste()
{
    return QStringLiteral(TARVO_FIXTURES_DIR "/planilhas");
}

// Runs a python3 script with its arguments; empty on success, else what went
// wrong. `saida` gets what it printed.
inline QString RodarPython(const char *script, const QStringList &argumentos, QByteArray *saida = nullptr)
{
    // Debian's python3, which the packages python3-openpyxl and python3-xlwt
    // serve (another python3 may come first in the PATH).
    QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return QStringLiteral("python3 not found (tools/install-deps.sh installs it with openpyxl and xlwt)");
    QProcess p;
    p.start(python, QStringList{QStringLiteral("-c"), QString::fromLatin1(script)} + argumentos);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("python3 failed: ") + QString::fromUtf8(p.readAllStandardError());
    if (saida)
        *saida = p.readAllStandardOutput();
    return QString();
}

// The first sheet of an .xlsx as openpyxl reads it: one JSON array per row
// from row 1 to the sheet's last, each cell null (empty), a number, a text,
// or {"data": "2004-01-03T13:00:00", "formato": "mm/dd/yyyy"} for a cell
// openpyxl takes as a date. Empty on success, else what went wrong.
inline QString LerComOpenpyxl(const QString &xlsx, QJsonArray &linhas)
{
    static const char *const SCRIPT = R"(
import datetime, json, sys
import openpyxl
folha = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
linhas = []
for linha in folha.iter_rows():
    celulas = []
    for c in linha:
        if isinstance(c.value, datetime.datetime):
            celulas.append({'data': c.value.isoformat(), 'formato': c.number_format})
        else:
            celulas.append(c.value)
    linhas.append(celulas)
print(json.dumps(linhas))
)";
    QByteArray saida;
    const QString erro = RodarPython(SCRIPT, {xlsx}, &saida);
    if (!erro.isEmpty())
        return erro;
    QJsonParseError falha;
    const QJsonDocument documento = QJsonDocument::fromJson(saida, &falha);
    if (!documento.isArray())
        return QStringLiteral("openpyxl's rows are not a JSON array: ") + falha.errorString();
    linhas = documento.array();
    return QString();
}

// Writes the rows into an .xlsx with openpyxl and an .xls with xlwt (either
// path may be empty), sheet "Dados" first and a sheet "Outra" after it. A
// row is a JSON array of null (no cell), numbers, texts, booleans and
// {"data": "2004-01-03T13:59:59"} (a date cell). Empty on success, else
// what went wrong.
inline QString GravarPlanilhasIndependentes(const QJsonArray &linhas, const QString &xlsx, const QString &xls)
{
    static const char *const SCRIPT = R"(
import datetime, json, sys
linhas = json.loads(sys.argv[1])
def valor(c):
    return datetime.datetime.fromisoformat(c['data']) if isinstance(c, dict) else c
if sys.argv[2]:
    import openpyxl
    livro = openpyxl.Workbook()
    folha = livro.active
    folha.title = 'Dados'
    for r, linha in enumerate(linhas, 1):
        for c, celula in enumerate(linha, 1):
            if celula is None:
                continue
            x = folha.cell(row=r, column=c, value=valor(celula))
            if isinstance(celula, dict):
                x.number_format = 'dd/mm/yyyy hh:mm:ss'
    livro.create_sheet('Outra').cell(row=1, column=1, value='outra')
    livro.save(sys.argv[2])
if sys.argv[3]:
    import xlwt
    livro = xlwt.Workbook(encoding='utf-8')
    folha = livro.add_sheet('Dados')
    data = xlwt.easyxf(num_format_str='dd/mm/yyyy hh:mm:ss')
    for r, linha in enumerate(linhas):
        for c, celula in enumerate(linha):
            if celula is None:
                continue
            if isinstance(celula, dict):
                folha.write(r, c, valor(celula), data)
            else:
                folha.write(r, c, celula)
    livro.add_sheet('Outra').write(0, 0, 'outra')
    livro.save(sys.argv[3])
)";
    return RodarPython(SCRIPT, {QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)), xlsx, xls});
}

// Writes the rows into an .xlsx with openpyxl, in the 1904 date system when
// `sistema1904`. A row is a JSON array of null (no cell), numbers, texts,
// {"data": "1850-01-01T05:00:00"} (a date cell; {"data": 60}, the number 60
// in a date cell; with "formato", that number format instead of
// dd/mm/yyyy hh:mm:ss) and {"serial": "2000-01-01T00:00:00"} (that moment as
// a plain number, the serial openpyxl counts for it in the workbook's date
// system). Empty on success, else what went wrong.
inline QString GravarComOpenpyxl(const QJsonArray &linhas, const QString &xlsx, bool sistema1904)
{
    static const char *const SCRIPT = R"(
import datetime, json, sys
import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904, to_excel
linhas = json.loads(sys.argv[1])
livro = openpyxl.Workbook()
if sys.argv[3] == '1':
    livro.epoch = CALENDAR_MAC_1904
folha = livro.active
folha.title = 'Dados'
for r, linha in enumerate(linhas, 1):
    for c, celula in enumerate(linha, 1):
        if celula is None:
            continue
        if isinstance(celula, dict) and 'serial' in celula:
            folha.cell(row=r, column=c, value=to_excel(datetime.datetime.fromisoformat(celula['serial']), livro.epoch))
        elif isinstance(celula, dict):
            data = celula['data']
            x = folha.cell(row=r, column=c,
                           value=datetime.datetime.fromisoformat(data) if isinstance(data, str) else data)
            x.number_format = celula.get('formato', 'dd/mm/yyyy hh:mm:ss')
        else:
            folha.cell(row=r, column=c, value=celula)
livro.save(sys.argv[2])
)";
    return RodarPython(SCRIPT, {QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)), xlsx,
                                sistema1904 ? QStringLiteral("1") : QStringLiteral("0")});
}

// A package's document properties as a writer gives them: the application
// (docProps/app.xml) and the creator (docProps/core.xml), each written when
// not empty, and the package's relationships that name them.
inline void ComPropriedades(TEntradasZip &entradas, const QByteArray &aplicativo, const QByteArray &autor)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/";
    QByteArray relacoes = "<?xml version=\"1.0\"?><Relationships "
                          "xmlns=\"" + rel + "package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"" + rel +
                          "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>";
    if (!aplicativo.isEmpty()) {
        relacoes += "<Relationship Id=\"rId2\" Type=\"" + rel +
                    "officeDocument/2006/relationships/extended-properties\" Target=\"docProps/app.xml\"/>";
        Parte(entradas, QStringLiteral("docProps/app.xml")) =
            "<?xml version=\"1.0\"?><Properties xmlns=\"" + rel +
            "officeDocument/2006/extended-properties\"><Application>" + aplicativo + "</Application></Properties>";
    }
    if (!autor.isEmpty()) {
        relacoes += "<Relationship Id=\"rId3\" Type=\"" + rel +
                    "package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>";
        Parte(entradas, QStringLiteral("docProps/core.xml")) =
            "<?xml version=\"1.0\"?><cp:coreProperties xmlns:cp=\"" + rel +
            "package/2006/metadata/core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>" +
            autor + "</dc:creator></cp:coreProperties>";
    }
    Parte(entradas, QStringLiteral("_rels/.rels")) = relacoes + "</Relationships>";
}
