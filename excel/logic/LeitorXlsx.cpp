/*
 * Reads the first worksheet of a zipped workbook and hands out its rows in increasing order. The
 * constructor follows the package's relationships to the workbook, loads the shared texts and the
 * styles, and leaves the sheet's parser standing at its row data; ProximaLinha then moves that
 * same parser forward, so the rows can be read once and not again. LerLinha places the cells and
 * LerCelula turns their raw text into values with the lists loaded before. Causes of failure
 * travel as EParte or other TExcecao errors and leave through Falha, which adds the file's name.
 */
#include "excel/logic/LeitorXlsx.h"

#include "data/ZipLeitura.h"

#include "core/Acompanhamento.h"
#include "core/Datas.h"

#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Parts other than the sheet are read whole into lists; above this size a
// part is refused rather than filling the memory.
constexpr qint64 PARTE_MAXIMA = 256LL * 1024 * 1024;
// Shared texts read between two looks at the stop.
constexpr qsizetype TEXTOS_ENTRE_PARADAS = 4096;

// Built-in number formats that show a date or a time.
bool FormatoInternoData(int id)
{
    // LerEstilos falls back on these ranges for an id the workbook does not define itself: 14
    // gives true, 49 gives false.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// Whether a format code shows a date or a time: a day, month, year, hour or
// second outside quotes, escapes and brackets, or an elapsed time ([h]).
bool CodigoFormatoData(const QString &codigo)
{
    // The scan stops at the first character that proves a date. "dd/mm/yyyy" is true at its first
    // d; in 0" d" the d lies inside quotes, so the answer is false.
    bool aspas = false;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        const QChar c = codigo[i];
        if (c == u'"') {
            aspas = !aspas;
        } else if (aspas) {
            continue;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is shown as it is, or is a padding
        } else if (c == u'[') {
            const qsizetype fim = codigo.indexOf(u']', i);
            // A bracket that is not closed makes the code unreadable from here on, so it counts as
            // a plain number format.
            if (fim < 0)
                return false;
            static const QRegularExpression decorrido(QStringLiteral("^[hHmMsS]+$"));
            // The bracket must hold nothing but hour, minute or second letters: [h] and [mm]
            // match, while [Red], which also has a d, does not and is jumped over.
            if (decorrido.match(codigo.mid(i + 1, fim - i - 1)).hasMatch())
                return true;
            i = fim;
        } else if (QStringLiteral("dDmMyYhHsS").contains(c)) {
            return true;
        }
    }
    return false;
}

// Characters the format writes as _xHHHH_ (a carriage return is _x000D_).
QString DecodificarEscapes(const QString &texto)
{
    // Quick way out for a text without the prefix, which spares it the regular expression.
    if (!texto.contains(QStringLiteral("_x")))
        return texto;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString resultado;
    qsizetype ultimo = 0;
    // Copies the stretch before each match, then the character the four hex digits give: in
    // "a_x0041_b" the a is copied, 0041 becomes A and the tail b is added after the loop, giving
    // "aAb".
    for (auto it = escape.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        resultado += QStringView(texto).mid(ultimo, m.capturedStart() - ultimo);
        resultado += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        ultimo = m.capturedEnd();
    }
    resultado += QStringView(texto).mid(ultimo);
    return resultado;
}

// Carries a cause without the file's name. It is a type apart so that LerLinha can catch it and
// put the cell's reference in front, before Falha wraps the whole.
class EParte : public TExcecao {
public:
    using TExcecao::TExcecao;
};

} // namespace

// A part of the zip read as XML, its blocks fed to the parser as it asks for
// them. Parsing stops at the end of the root element; the rest of the part is
// then read for its CRC.
class TXmlParte {
public:
    // The entry is opened here but nothing is parsed yet: the parser starts empty and asks for its
    // first block at the first call of Proximo.
    TXmlParte(TArquivoZip &zip, const QString &nome) : m_entrada(zip.Abrir(nome)), m_nome(nome) {}

    const TEntradaZip &Entrada() const { return *m_entrada; }
    QXmlStreamReader &Xml() { return m_x; }

    // Gives the next token, feeding the parser when it runs dry. The other methods move through
    // this one, so that m_nivel stays in step with the open elements; calling readNext on Xml()
    // directly would break the count.
    QXmlStreamReader::TokenType Proximo()
    {
        // Once the part was drained, further calls keep answering EndDocument, which is what ends
        // the callers' loops.
        if (m_acabou)
            return QXmlStreamReader::EndDocument;
        for (;;) {
            const QXmlStreamReader::TokenType t = m_x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                ++m_nivel;
            } else if (t == QXmlStreamReader::EndElement) {
                // The root has just closed. Its end token is still returned to the caller, and the
                // next call answers EndDocument.
                if (--m_nivel == 0)
                    Drenar();
            } else if (t == QXmlStreamReader::EndDocument) {
                Drenar();
            } else if (t == QXmlStreamReader::Invalid) {
                // Running out of data is an error the parser recovers from: after addData,
                // readNext goes on where it stood. An empty block means the part itself has ended
                // with elements still open.
                if (m_x.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                    const QByteArray bloco = m_entrada->LerBloco();
                    if (!bloco.isEmpty()) {
                        m_x.addData(bloco);
                        continue;
                    }
                    throw EParte(QStringLiteral("a parte \"%1\" termina antes do fim do XML").arg(m_nome));
                }
                // Where the XML breaks, not the parser's English.
                throw EParte(QStringLiteral("a parte \"%1\" não é um XML válido (erro na linha %2, coluna %3)")
                                 .arg(m_nome)
                                 .arg(m_x.lineNumber())
                                 .arg(m_x.columnNumber()));
            }
            return t;
        }
    }

    // Reads the part to its end, where its size and CRC are checked; nothing
    // more is parsed.
    void Drenar()
    {
        // Set before reading, so that the parser is not asked for more even if a block below
        // raises an error.
        m_acabou = true;
        while (!m_entrada->Fim())
            m_entrada->LerBloco();
    }

    // The text of the current element, up to its end; the text of children
    // is left out.
    QString Texto()
    {
        // Must be called with the parser on a start element, and leaves it on the matching end
        // element. In <a>x<b>y</b>z</a> the level is 2 while y is read, so the result is "xz".
        QString texto;
        for (int nivel = 1; nivel > 0;) {
            switch (Proximo()) {
            case QXmlStreamReader::Characters:
                // Added to, not assigned: the text of one element can come in several tokens, as
                // when a comment or a child splits it.
                if (nivel == 1)
                    texto += m_x.text();
                break;
            case QXmlStreamReader::StartElement:
                ++nivel;
                break;
            case QXmlStreamReader::EndElement:
                --nivel;
                break;
            case QXmlStreamReader::EndDocument:
                return texto;
            default:
                break;
            }
        }
        return texto;
    }

    // The current element skipped to its end.
    void Pular() { Texto(); }

    // A text of runs (<si>, <is>): its <t> elements, without the phonetic
    // guides.
    QString TextoRico()
    {
        // Starts on the container's start element. <si><r><t>ab</t></r><r><t>cd</t></r></si> gives
        // "abcd": r raises the level, whereas Texto and Pular consume their own end tag, so t and
        // the phonetic elements must not be counted.
        QString texto;
        for (int nivel = 1; nivel > 0;) {
            switch (Proximo()) {
            case QXmlStreamReader::StartElement:
                if (m_x.name() == u"t")
                    texto += Texto();
                else if (m_x.name() == u"rPh" || m_x.name() == u"phoneticPr")
                    Pular();
                else
                    ++nivel;
                break;
            case QXmlStreamReader::EndElement:
                --nivel;
                break;
            case QXmlStreamReader::EndDocument:
                return DecodificarEscapes(texto);
            default:
                break;
            }
        }
        return DecodificarEscapes(texto);
    }

    // A relationship id attribute (r:id, in whichever namespace the file uses).
    QString IdRelacao() const
    {
        // The namespace is required so that a plain id attribute is not taken for the
        // relationship's. Without a match the empty answer finds no relationship in LerLivro.
        for (const QXmlStreamAttribute &a : m_x.attributes())
            if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                return a.value().toString();
        return QString();
    }

private:
    // Owned here, so the entry lives as long as the parser that is fed from it.
    std::unique_ptr<TEntradaZip> m_entrada;
    QString m_nome;
    QXmlStreamReader m_x;
    // Elements open at the parser's position; back at 0 when the root closes.
    int m_nivel = 0;
    // Set by Drenar and not cleared again: an object reads its part once.
    bool m_acabou = false;
};

namespace {

// The folder of a part ("xl/" of "xl/workbook.xml").
QString PastaParte(const QString &parte)
{
    // The slash is kept so that a name can be appended directly; a part at the root gives an empty
    // folder.
    const qsizetype barra = parte.lastIndexOf(u'/');
    return barra < 0 ? QString() : parte.left(barra + 1);
}

// A relationship's target as a part name from the zip's root.
QString ResolverAlvo(const QString &pasta, const QString &alvo)
{
    // With the folder "xl/", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
    // "/xl/styles.xml" becomes "xl/styles.xml" and "../docProps/app.xml" becomes
    // "docProps/app.xml".
    const QString decodificado = QUrl::fromPercentEncoding(alvo.toUtf8());
    const QString caminho = decodificado.startsWith(u'/') ? decodificado.mid(1) : pasta + decodificado;
    QStringList partes;
    for (const QString &p : caminho.split(u'/')) {
        if (p.isEmpty() || p == u".")
            continue;
        // Goes up one folder; at the root there is nothing to remove and the step is ignored.
        if (p == u"..") {
            if (!partes.isEmpty())
                partes.removeLast();
        } else {
            partes << p;
        }
    }
    return partes.join(u'/');
}

// An absent attribute gives an empty text, which the callers read as the default: no cell type is
// a number, no style is style 0.
QString AtributoTexto(const QXmlStreamReader &x, QLatin1StringView nome)
{
    return x.attributes().value(nome).toString();
}

// A document property of the part: `achar` is called at each token read
// and answers std::nullopt until it has read the property, then its text
// (empty when it has none). The properties say nothing of the cells: a part
// that cannot be read, or one too large, holds none.
template <typename Achar>
QString LerPropriedade(TArquivoZip &zip, const QString &parte, Achar achar)
{
    try {
        TXmlParte xml(zip, parte);
        // Compared before the first token, so an oversized part is given up without being parsed.
        if (xml.Entrada().Tamanho() > PARTE_MAXIMA)
            return QString();
        while (xml.Proximo() != QXmlStreamReader::EndDocument) {
            // An engaged but empty answer also ends the search; std::nullopt alone lets it go on.
            // Returning here leaves the rest of the part unread, so its CRC is not waited for.
            if (std::optional<QString> texto = achar(xml))
                return *texto;
        }
    } catch (const TExcecao &) {
    }
    return QString();
}

} // namespace

TLeitorXlsx::TLeitorXlsx(const QString &arquivo, const TAcompanhamento *acompanhamento)
    : m_arquivo(arquivo), m_acompanhamento(acompanhamento)
{
    // Whatever goes wrong from the opening of the zip to the first row ends in one of the handlers
    // below, so a constructed reader has its sheet in place.
    try {
        m_zip = std::make_unique<TArquivoZip>(arquivo);
        QString livro;
        if (m_zip->Contem(QStringLiteral("_rels/.rels"))) {
            // Kept aside until the loop ends, because the relationships come out of a QHash in no
            // fixed order.
            QString aplicativo, autor;
            for (const TRelacao &r : LerRelacoes(QStringLiteral("_rels/.rels"))) {
                if (r.Tipo == u"officeDocument")
                    livro = r.Alvo;
                else if (r.Tipo == u"extended-properties" && m_zip->Contem(r.Alvo))
                    aplicativo = TextoPropriedade(r.Alvo, QStringLiteral("Application"));
                else if (r.Tipo == u"core-properties" && m_zip->Contem(r.Alvo))
                    autor = TextoPropriedade(r.Alvo, QStringLiteral("creator"));
                else if (r.Tipo == u"custom-properties" && m_zip->Contem(r.Alvo))
                    m_marca = PropriedadePersonalizada(r.Alvo, MARCA_PLANILHA_PROGRAMA);
            }
            // LibreOffice counts every serial from 30 December 1899, the
            // first 60 too; openpyxl counts those as Excel does (1 is 1
            // January 1900, 0 both 30 and 31 December 1899) and the days
            // before 30 December 1899 back from it, as LibreOffice does.
            // Whoever saved the workbook last wrote its serials as it shows
            // them.
            m_contagem.InicioContinuo = aplicativo.trimmed().startsWith(u"LibreOffice");
            // Reads InicioContinuo, so it must come after the line that sets it.
            m_contagem.NegativosDesde30Dezembro = autor.trimmed() == u"openpyxl" || m_contagem.InicioContinuo;
        } else if (m_zip->Contem(QStringLiteral("xl/workbook.xml"))) {
            // The usual name is tried when the package has no relationships of its own; where it
            // has them, their officeDocument entry decides.
            livro = QStringLiteral("xl/workbook.xml");
        }
        // Covers both a package that names no workbook and one that names a part the zip does not
        // hold.
        if (livro.isEmpty() || !m_zip->Contem(livro))
            throw EParte(QStringLiteral("falta a pasta de trabalho (o documento principal do pacote)"));
        LerLivro(livro);
    } catch (const ELeitorPlanilha &) {
        // Already carries the file's name; passing it to Falha would wrap the message twice.
        throw;
    } catch (const EParadaPedida &) {
        // A requested stop is not a damaged file, so it reaches the caller with its own type.
        throw;
    } catch (const TExcecao &e) {
        Falha(e.Mensagem());
    }
    // The caller's object therefore needs to live no longer than this constructor.
    m_acompanhamento = nullptr;  // the rows are read a row at a time, each when asked for
}

// Defined here, where TXmlParte and TArquivoZip are complete: the header only declares them, and
// the unique_ptr members need the full types to delete them.
TLeitorXlsx::~TLeitorXlsx() = default;

void TLeitorXlsx::Falha(const QString &causa) const
{
    // Always throws, which is what lets the handler in ProximaLinha end without a return value.
    throw ELeitorPlanilha(
        QStringLiteral("O arquivo \"%1\" está danificado ou não é uma planilha .xlsx válida: %2.").arg(m_arquivo, causa));
}

QHash<QString, TLeitorXlsx::TRelacao> TLeitorXlsx::LerRelacoes(const QString &parte)
{
    // Keyed by relationship id; a repeated id keeps its last entry. A part without relationships
    // gives an empty table, not an error.
    QHash<QString, TRelacao> relacoes;
    if (!m_zip->Contem(parte))
        return relacoes;
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels";
    // their targets are relative to "xl/".
    const QString pasta = PastaParte(PastaParte(parte).chopped(1));
    // The folder is taken twice to leave "_rels": "xl/_rels/workbook.xml.rels" gives "xl/_rels/",
    // then "xl/". For "_rels/.rels" the result is empty, the root. The part's name must therefore
    // contain a folder.
    TXmlParte xml(*m_zip, parte);
    while (xml.Proximo() != QXmlStreamReader::EndDocument) {
        QXmlStreamReader &x = xml.Xml();
        if (!x.isStartElement() || x.name() != u"Relationship")
            continue;
        // An external target is not a part of this zip, so it has no place in a table of part
        // names.
        if (AtributoTexto(x, QLatin1StringView("TargetMode")) == u"External")
            continue;
        TRelacao r;
        // Comparing the last segment alone lets type addresses with different beginnings match the
        // same name.
        r.Tipo = AtributoTexto(x, QLatin1StringView("Type")).section(u'/', -1);
        r.Alvo = ResolverAlvo(pasta, AtributoTexto(x, QLatin1StringView("Target")));
        relacoes.insert(AtributoTexto(x, QLatin1StringView("Id")), r);
    }
    return relacoes;
}

void TLeitorXlsx::LerLivro(const QString &parteLivro)
{
    // For "xl/workbook.xml" the folder is "xl/" and the name "workbook.xml", so the relationships
    // are looked for in "xl/_rels/workbook.xml.rels".
    const QString pasta = PastaParte(parteLivro);
    const QString nome = parteLivro.mid(pasta.size());
    const QHash<QString, TRelacao> relacoes = LerRelacoes(pasta + QStringLiteral("_rels/") + nome + QStringLiteral(".rels"));

    QString alvoFolha;
    {
        // The block closes the workbook's part before the lists and the sheet are opened.
        TXmlParte xml(*m_zip, parteLivro);
        while (xml.Proximo() != QXmlStreamReader::EndDocument) {
            QXmlStreamReader &x = xml.Xml();
            if (!x.isStartElement())
                continue;
            if (x.name() == u"workbookPr") {
                const QString d = AtributoTexto(x, QLatin1StringView("date1904"));
                // Must be known before the first row is asked for, since LerCelula passes
                // m_contagem on with each date serial.
                m_contagem.Sistema1904 = d == u"1" || d == u"true";
            } else if (x.name() == u"sheet" && alvoFolha.isEmpty()) {
                // The first worksheet in the workbook's order (a chart sheet
                // before it is passed).
                const TRelacao r = relacoes.value(xml.IdRelacao());
                // An id that is not in the table yields an empty TRelacao, whose type does not
                // match, so the sheet is passed over and the next one tried.
                if (r.Tipo == u"worksheet") {
                    alvoFolha = r.Alvo;
                    m_nomeFolha = AtributoTexto(x, QLatin1StringView("name"));
                }
            }
        }
    }
    if (alvoFolha.isEmpty())
        throw EParte(QStringLiteral("a pasta de trabalho não tem planilha"));
    if (!m_zip->Contem(alvoFolha))
        throw EParte(QStringLiteral("falta a parte \"%1\" da planilha \"%2\"").arg(alvoFolha, m_nomeFolha));
    // Both lists must be complete before a row is read, because cells refer to them by index. The
    // hash's order does not matter here, as neither list depends on the other.
    for (const TRelacao &r : relacoes) {
        if (r.Tipo == u"sharedStrings" && m_zip->Contem(r.Alvo))
            LerTextos(r.Alvo);
        else if (r.Tipo == u"styles" && m_zip->Contem(r.Alvo))
            LerEstilos(r.Alvo);
    }

    // Stays open between calls. The loop stops right after the sheetData start tag, the position
    // ProximaLinha expects.
    m_folha = std::make_unique<TXmlParte>(*m_zip, alvoFolha);
    for (;;) {
        const QXmlStreamReader::TokenType t = m_folha->Proximo();
        if (t == QXmlStreamReader::EndDocument) {
            // A sheet without sheetData is valid and has no rows; the flag makes the first
            // ProximaLinha answer false.
            m_fimDados = true;
            break;
        }
        if (t == QXmlStreamReader::StartElement && m_folha->Xml().name() == u"sheetData")
            break;
    }
}

QString TLeitorXlsx::TextoPropriedade(const QString &parte, const QString &elemento)
{
    // A part that cannot be read names no writer, and the serials it would
    // tell are not read.
    return LerPropriedade(*m_zip, parte, [&](TXmlParte &xml) -> std::optional<QString> {
        QXmlStreamReader &x = xml.Xml();
        // The local name is compared, so "creator" also finds an element written with a prefix, as
        // dc:creator.
        if (x.isStartElement() && x.name() == elemento)
            return xml.Texto();
        return std::nullopt;
    });
}

QString TLeitorXlsx::PropriedadePersonalizada(const QString &parte, const QString &nome)
{
    // <property name="..."><vt:lpwstr>value</vt:lpwstr></property>.
    return LerPropriedade(*m_zip, parte, [&](TXmlParte &xml) -> std::optional<QString> {
        QXmlStreamReader &x = xml.Xml();
        if (!x.isStartElement() || x.name() != u"property" || AtributoTexto(x, QLatin1StringView("name")) != nome)
            return std::nullopt;
        // x refers to the parser itself, so it shows the new token after each Proximo. The value
        // is the first child, whatever its type element is called.
        while (xml.Proximo() != QXmlStreamReader::EndDocument) {
            if (x.isStartElement())
                return xml.Texto();
            if (x.isEndElement() && x.name() == u"property")
                break;
        }
        // The property was found but has no value: an empty text, not std::nullopt, so that the
        // search ends here.
        return QString();
    });
}

void TLeitorXlsx::LerTextos(const QString &parte)
{
    TXmlParte xml(*m_zip, parte);
    if (xml.Entrada().Tamanho() > PARTE_MAXIMA)
        throw EParte(QStringLiteral("a parte \"%1\" é grande demais").arg(parte));
    while (xml.Proximo() != QXmlStreamReader::EndDocument) {
        QXmlStreamReader &x = xml.Xml();
        if (x.isStartElement() && x.name() == u"si") {
            // The position in the list is the index that cells of type "s" carry, so an empty text
            // is added too; leaving one out would shift those after it.
            m_textos << xml.TextoRico();
            // With 4096 texts between looks, the stop is checked at 4096, 8192 and so on. The
            // pointer is null when the caller gave no object.
            if (m_acompanhamento && m_textos.size() % TEXTOS_ENTRE_PARADAS == 0)
                m_acompanhamento->VerificarParada();
        }
    }
}

void TLeitorXlsx::LerEstilos(const QString &parte)
{
    TXmlParte xml(*m_zip, parte);
    if (xml.Entrada().Tamanho() > PARTE_MAXIMA)
        throw EParte(QStringLiteral("a parte \"%1\" é grande demais").arg(parte));
    // Formats and styles are gathered first and joined after the loop, so the order in which the
    // part lists them does not matter.
    QHash<int, bool> formatos;  // the workbook's own formats: id -> shows a date
    QList<int> estilos;          // cell style -> format id
    // True between the tags of cellXfs. Other lists of the part hold xf elements too, and counting
    // those would shift the indexes that the cells' s attribute uses.
    bool celulas = false;
    while (xml.Proximo() != QXmlStreamReader::EndDocument) {
        QXmlStreamReader &x = xml.Xml();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt")
                formatos.insert(AtributoTexto(x, QLatin1StringView("numFmtId")).toInt(),
                                CodigoFormatoData(AtributoTexto(x, QLatin1StringView("formatCode"))));
            else if (x.name() == u"cellXfs")
                celulas = true;
            else if (x.name() == u"xf" && celulas)
                estilos << AtributoTexto(x, QLatin1StringView("numFmtId")).toInt();
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            celulas = false;
        }
    }
    // The workbook's own definition wins over the built-in ranges. Styles with the ids 0, 14 and
    // 164, the last defined as "dd/mm/yyyy", give false, true, true.
    m_estiloData.reserve(estilos.size());
    for (const int id : estilos)
        m_estiloData << formatos.value(id, FormatoInternoData(id));
}

int TLeitorXlsx::Progresso() const
{
    // Progress is in thousandths; 1000 means there are no more rows to wait for.
    if (m_fimDados || !m_folha)
        return 1000;
    const TEntradaZip &e = m_folha->Entrada();
    // Measured on compressed bytes: 30000 consumed of 120000 give 250. The test keeps an entry of
    // no compressed size from dividing by zero.
    return e.Comprimido() > 0 ? int(e.Consumidos() * 1000 / e.Comprimido()) : 1000;
}

bool TLeitorXlsx::ProximaLinha(TLinhaPlanilha &linha)
{
    try {
        // Goes on until a row with at least one cell is filled in; rows left empty are passed
        // over, so the numbers handed out can have gaps. A false answer means the end, and linha
        // then holds nothing to use.
        while (!m_fimDados) {
            const QXmlStreamReader::TokenType t = m_folha->Proximo();
            if (t == QXmlStreamReader::EndDocument ||
                (t == QXmlStreamReader::EndElement && m_folha->Xml().name() == u"sheetData")) {
                m_fimDados = true;
                // What follows the rows is not parsed but is still read, so damage found by the
                // size and CRC check is raised even after the last row.
                m_folha->Drenar();
            } else if (t == QXmlStreamReader::StartElement) {
                // LerLinha and Pular both consume the element up to its end tag, which keeps this
                // loop at the level of the rows.
                if (m_folha->Xml().name() != u"row")
                    m_folha->Pular();
                else if (LerLinha(linha))
                    return true;
            }
        }
        return false;
    } catch (const ELeitorPlanilha &) {
        throw;
    } catch (const TExcecao &e) {
        Falha(e.Mensagem());
    }
}

bool TLeitorXlsx::LerLinha(TLinhaPlanilha &linha)
{
    QXmlStreamReader &x = m_folha->Xml();
    // A row without a number follows the one before it: after row 5 it is row 6.
    int numero = m_ultimaLinha + 1;
    const QString r = AtributoTexto(x, QLatin1StringView("r"));
    if (!r.isEmpty()) {
        bool ok = false;
        numero = r.toInt(&ok);
        if (!ok || numero < 1 || numero > LINHAS_PLANILHA)
            throw EParte(QStringLiteral("a linha \"%1\" da planilha não é válida").arg(r));
    }
    // Numbers must strictly increase, so a repeated row is refused as well as one that goes back.
    // The upper limit is tested again for a number that was counted rather than read.
    if (numero <= m_ultimaLinha || numero > LINHAS_PLANILHA)
        throw EParte(QStringLiteral("a linha %1 da planilha vem depois da linha %2").arg(numero).arg(m_ultimaLinha));
    // Recorded before the cells are read, so a row that turns out empty still counts for the
    // numbering of the next.
    m_ultimaLinha = numero;
    linha.Numero = numero;
    // The caller may pass the same object for row after row; without this, cells of the previous
    // row would remain.
    linha.Celulas.clear();

    bool emOrdem = true;
    // Columns count from 0, so starting at -1 puts a first cell without a reference in column 0.
    int coluna = -1;
    for (;;) {
        const QXmlStreamReader::TokenType t = m_folha->Proximo();
        if (t == QXmlStreamReader::EndDocument || (t == QXmlStreamReader::EndElement && x.name() == u"row"))
            break;
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (x.name() != u"c") {
            m_folha->Pular();
            continue;
        }
        const QString referencia = AtributoTexto(x, QLatin1StringView("r"));
        if (referencia.isEmpty()) {
            // After a cell in column 2 this one is in column 3, even if the earlier cell was empty
            // and not kept.
            ++coluna;
        } else {
            int l = 0;
            if (!LerReferencia(referencia, coluna, l))
                throw EParte(QStringLiteral("a referência de célula \"%1\" não é válida").arg(referencia));
        }
        if (coluna >= COLUNAS_PLANILHA)
            throw EParte(QStringLiteral("a linha %1 tem células além da última coluna").arg(numero));
        const QString tipo = AtributoTexto(x, QLatin1StringView("t"));
        const int estilo = AtributoTexto(x, QLatin1StringView("s")).toInt();
        // The cell's children: v or is gives the value, and the rest, such as the formula in f, is
        // skipped, so a formula counts by its stored result.
        QString valor;
        bool temValor = false;
        for (;;) {
            const QXmlStreamReader::TokenType tc = m_folha->Proximo();
            if (tc == QXmlStreamReader::EndDocument || (tc == QXmlStreamReader::EndElement && x.name() == u"c"))
                break;
            if (tc != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == u"v") {
                valor = m_folha->Texto();
                temValor = true;
            } else if (x.name() == u"is") {
                valor = m_folha->TextoRico();
                temValor = true;
            } else {
                m_folha->Pular();
            }
        }
        // A cell that carries a style and no value takes its column but adds nothing to the row.
        if (!temValor)
            continue;
        TCelulaPlanilha celula;
        try {
            celula = LerCelula(tipo, estilo, valor);
        } catch (const EParte &e) {
            // Adds the cell's reference to the cause, which LerCelula does not know; Falha later
            // adds the file.
            throw EParte(QStringLiteral("célula %1: %2").arg(ReferenciaCelula(coluna, numero), e.Mensagem()));
        }
        if (celula.Vazia())
            continue;
        // Equal columns count as out of order too, so repeated ones also reach the merging below.
        if (!linha.Celulas.isEmpty() && linha.Celulas.constLast().first >= coluna)
            emOrdem = false;
        linha.Celulas.append({coluna, celula});
    }
    if (!emOrdem) {
        // Cells out of order: by column, the last of a repeated column kept.
        std::stable_sort(linha.Celulas.begin(), linha.Celulas.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        // Columns 0, 2, 1, 2 sort to 0, 1, 2, 2. The stable sort keeps the two cells of column 2
        // in file order, so the later one overwrites the earlier.
        QList<QPair<int, TCelulaPlanilha>> unicas;
        for (const auto &c : std::as_const(linha.Celulas)) {
            if (!unicas.isEmpty() && unicas.constLast().first == c.first)
                unicas.last() = c;
            else
                unicas.append(c);
        }
        linha.Celulas = unicas;
    }
    // False sends ProximaLinha on to the next row.
    return !linha.Celulas.isEmpty();
}

TCelulaPlanilha TLeitorXlsx::LerCelula(const QString &tipo, int estilo, const QString &valor) const
{
    TCelulaPlanilha c;
    if (tipo.isEmpty() || tipo == u"n") {
        // A blank value is an empty cell, not a bad number, so it must leave before the conversion
        // that would refuse it.
        if (valor.trimmed().isEmpty())
            return c;
        bool ok = false;
        c.Numero = valor.toDouble(&ok);
        if (!ok || !std::isfinite(c.Numero))
            throw EParte(QStringLiteral("o valor \"%1\" não é um número").arg(valor.left(40)));
        // A style index beyond the list reads as false, so the value stays a plain number.
        c.Tipo = m_estiloData.value(estilo, false) ? TTipoCelula::Data : TTipoCelula::Numero;
        if (c.Tipo == TTipoCelula::Data)
            c.Numero = DataDeSerial(c.Numero, m_contagem, c.Incerteza);
    } else if (tipo == u"s") {
        bool ok = false;
        const int indice = valor.trimmed().toInt(&ok);
        // With 3 shared texts the indexes 0 to 2 are accepted and 3 is refused.
        if (!ok || indice < 0 || indice >= m_textos.size())
            throw EParte(QStringLiteral("o texto compartilhado \"%1\" não existe").arg(valor.left(40)));
        c.Tipo = TTipoCelula::Texto;
        c.Texto = m_textos.at(indice);
    } else if (tipo == u"inlineStr" || tipo == u"str" || tipo == u"e") {
        c.Tipo = TTipoCelula::Texto;
        c.Texto = DecodificarEscapes(valor);
    } else if (tipo == u"b") {
        // Both spellings are accepted and stored in Numero as 1 or 0.
        const QString v = valor.trimmed();
        if (v != u"0" && v != u"1" && v != u"true" && v != u"false")
            throw EParte(QStringLiteral("o valor \"%1\" não é um valor lógico").arg(valor.left(40)));
        c.Tipo = TTipoCelula::Logico;
        c.Numero = v == u"1" || v == u"true" ? 1 : 0;
    } else if (tipo == u"d") {
        const QString v = valor.trimmed();
        // A date written out in ISO form, with the time after the T; without a T the time is
        // midnight. It names its day directly, so m_contagem plays no part.
        const qsizetype t = v.indexOf(u'T');
        const QDate dia = QDate::fromString(t < 0 ? v : v.left(t), Qt::ISODate);
        QTime hora(0, 0);
        // Twelve characters hold hh:mm:ss.zzz; what comes after them is dropped.
        if (t >= 0)
            hora = QTime::fromString(v.mid(t + 1).left(12), Qt::ISODateWithMs);
        if (!dia.isValid() || !hora.isValid())
            throw EParte(QStringLiteral("o valor \"%1\" não é uma data").arg(valor.left(40)));
        c.Tipo = TTipoCelula::Data;
        c.Numero = QDateParaData(dia) + QTimeParaHora(hora);
    } else {
        // An unknown type is refused instead of being passed on as text, with the name cut to 20
        // characters for the message.
        throw EParte(QStringLiteral("o tipo de célula \"%1\" não é conhecido").arg(tipo.left(20)));
    }
    return c;
}
