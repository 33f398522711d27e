#pragma once
// What the Excel tests read back from a written .xlsx beyond its cells: the
// workbook is unzipped and its XML parts read (sheet names, cells with their
// type and value as written, column widths, and the bold, border and fill of
// each cell style, with its number format), so the writer's styles and widths
// are checked as well as its values. A number under a date format is also
// shown as a reader shows it ("02/01/2004", "03/25/2005 13:00").

#include "data/ZipLeitura.h"

#include <cmath>
#include <limits>
#include <memory>

#include <QDate>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

struct TCelulaLida {
    // The cell's type attribute: "s" (shared text), "inlineStr", "str"; empty
    // or "n" for a number.
    QString Tipo;
    QString Valor;  // the text, or the number as written
    int Estilo = 0;
    // The value as shown: a number under a date format ("mm/dd/yyyy",
    // "mm/dd/yyyy h:mm") as that date, any other value as Valor.
    QString Mostrado;

    bool Texto() const { return Tipo == u"s" || Tipo == u"inlineStr" || Tipo == u"str"; }
    bool Numero() const { return (Tipo.isEmpty() || Tipo == u"n") && !Valor.isEmpty(); }
};

struct TEstiloLido {
    bool Negrito = false;
    bool Borda = false;  // thin on the four sides
    QString Cor;         // the fill's colour, "FF9CCFFF"; empty without a fill
    QString Formato;     // the number format's code; empty for General
};

struct TFolhaLida {
    QString Nome;
    QMap<QString, TCelulaLida> Celulas;  // "A1" -> cell (only cells with a value or a style)
    int UltimaLinha = 0;                 // the highest row number with a cell
    QMap<int, double> Larguras;          // column (1 = A) -> width

    bool Tem(const QString &ref) const { return Celulas.contains(ref); }
    QString Valor(const QString &ref) const { return Celulas.value(ref).Valor; }
    QString Mostrado(const QString &ref) const { return Celulas.value(ref).Mostrado; }
    // The cells of a row, "A" to the last column, their values ("" for none).
    QStringList Linha(int linha, int colunas = 4) const
    {
        QStringList l;
        for (int c = 0; c < colunas; ++c)
            l << Valor(QString(QChar(u'A' + c)) + QString::number(linha));
        return l;
    }
    // The same as shown (dates as dates).
    QStringList LinhaMostrada(int linha, int colunas = 4) const
    {
        QStringList l;
        for (int c = 0; c < colunas; ++c)
            l << Mostrado(QString(QChar(u'A' + c)) + QString::number(linha));
        return l;
    }
};

struct TPlanilhaLida {
    QString Erro;  // empty when the workbook was read whole
    QList<TFolhaLida> Folhas;
    QList<TEstiloLido> Estilos;  // by cell style index

    const TFolhaLida *Folha(const QString &nome) const
    {
        for (const TFolhaLida &f : Folhas)
            if (f.Nome == nome)
                return &f;
        return nullptr;
    }
};

namespace LeitorXlsxTeste {

// The entries of the workbook's zip, through the program's zip reader.
class TZipTeste {
public:
    bool Abrir(const QString &arquivo)
    {
        try {
            m_zip = std::make_unique<TArquivoZip>(arquivo);
            return true;
        } catch (const EZipInvalido &) {
            return false;
        }
    }

    bool Ler(const QString &nome, QByteArray &conteudo) const
    {
        try {
            conteudo = m_zip->Ler(nome, std::numeric_limits<qint32>::max());
            return true;
        } catch (const EZipInvalido &) {
            return false;
        }
    }

private:
    std::unique_ptr<TArquivoZip> m_zip;
};

// The text inside the current element and its children (<si><r><t>a</t></r><r><t>b</t></r></si>).
inline QString TextoElemento(QXmlStreamReader &x)
{
    QString texto;
    const QString fim = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"t")
            texto += x.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (x.isEndElement() && x.name() == fim)
            break;
    }
    return texto;
}

inline QList<QString> Textos(const QByteArray &xml)
{
    QList<QString> textos;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si")
            textos << TextoElemento(x);
    }
    return textos;
}

inline QList<TEstiloLido> Estilos(const QByteArray &xml)
{
    QList<bool> fontes;
    QList<QString> preenchimentos;
    QList<bool> bordas;
    QHash<int, QString> formatos;  // custom number formats by id
    QList<TEstiloLido> estilos;
    QString parte;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto n = x.name();
        if (n == u"fonts" || n == u"fills" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs")
            parte = n.toString();
        else if (n == u"numFmt")
            formatos.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                            x.attributes().value(QLatin1String("formatCode")).toString());
        else if (n == u"font" && parte == u"fonts")
            fontes << false;
        else if (n == u"b" && parte == u"fonts" && !fontes.isEmpty())
            fontes.last() = true;
        else if (n == u"fill" && parte == u"fills")
            preenchimentos << QString();
        else if (n == u"fgColor" && parte == u"fills" && !preenchimentos.isEmpty())
            preenchimentos.last() = x.attributes().value(QLatin1String("rgb")).toString();
        else if (n == u"border" && parte == u"borders")
            bordas << true;
        else if ((n == u"left" || n == u"right" || n == u"top" || n == u"bottom") && parte == u"borders" &&
                 !bordas.isEmpty())
            bordas.last() = bordas.last() && x.attributes().value(QLatin1String("style")) == u"thin";
        else if (n == u"xf" && parte == u"cellXfs") {
            const auto a = x.attributes();
            TEstiloLido e;
            e.Negrito = fontes.value(a.value(QLatin1String("fontId")).toInt());
            e.Cor = preenchimentos.value(a.value(QLatin1String("fillId")).toInt());
            e.Borda = bordas.value(a.value(QLatin1String("borderId")).toInt());
            e.Formato = formatos.value(a.value(QLatin1String("numFmtId")).toInt());
            estilos << e;
        }
    }
    return estilos;
}

inline void LerFolha(const QByteArray &xml, const QList<QString> &textos, TFolhaLida &folha)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"col") {
            const auto a = x.attributes();
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                folha.Larguras.insert(c, a.value(QLatin1String("width")).toDouble());
        } else if (x.name() == u"c") {
            const auto a = x.attributes();
            const QString ref = a.value(QLatin1String("r")).toString();
            TCelulaLida c;
            c.Tipo = a.value(QLatin1String("t")).toString();
            c.Estilo = a.value(QLatin1String("s")).toInt();
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"v")
                    c.Valor = x.readElementText();
                else if (x.isStartElement() && x.name() == u"is")
                    c.Valor = TextoElemento(x);
                else if (x.isEndElement() && x.name() == u"c")
                    break;
            }
            if (c.Tipo == u"s")
                c.Valor = textos.value(c.Valor.toInt());
            folha.Celulas.insert(ref, c);
            int i = 0;
            while (i < ref.size() && ref[i].isLetter())
                ++i;
            folha.UltimaLinha = qMax(folha.UltimaLinha, ref.mid(i).toInt());
        }
    }
}

// A number of days since 30 December 1899 as a date format shows it; the
// number itself under any other format.
inline QString DataMostrada(const QString &numero, const QString &formato)
{
    const bool data = formato == u"mm/dd/yyyy";
    const bool dataHora = formato == u"mm/dd/yyyy h:mm";
    if (!data && !dataHora)
        return numero;
    const double v = numero.toDouble();
    const double dia = std::floor(v);
    const QString texto = QDate(1899, 12, 30).addDays(qint64(dia)).toString(QStringLiteral("MM/dd/yyyy"));
    if (!dataHora)
        return v == dia ? texto : numero + QStringLiteral(" (não é um dia inteiro)");
    const qint64 minutos = qRound64((v - dia) * 24 * 60);
    return texto + QStringLiteral(" %1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace LeitorXlsxTeste

inline TPlanilhaLida LerPlanilhaTeste(const QString &arquivo)
{
    using namespace LeitorXlsxTeste;
    TPlanilhaLida p;
    TZipTeste zip;
    if (!zip.Abrir(arquivo)) {
        p.Erro = QStringLiteral("não é um zip: ") + arquivo;
        return p;
    }
    QByteArray livro, relacoes, textos, estilos;
    if (!zip.Ler(QStringLiteral("xl/workbook.xml"), livro) ||
        !zip.Ler(QStringLiteral("xl/_rels/workbook.xml.rels"), relacoes)) {
        p.Erro = QStringLiteral("sem xl/workbook.xml");
        return p;
    }
    const QList<QString> compartilhados =
        zip.Ler(QStringLiteral("xl/sharedStrings.xml"), textos) ? Textos(textos) : QList<QString>();
    if (zip.Ler(QStringLiteral("xl/styles.xml"), estilos))
        p.Estilos = Estilos(estilos);

    QHash<QString, QString> alvos;  // relationship id -> part
    QXmlStreamReader r(relacoes);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship")
            alvos.insert(r.attributes().value(QLatin1String("Id")).toString(), r.attributes().value(QLatin1String("Target")).toString());
    }
    QXmlStreamReader w(livro);
    while (!w.atEnd()) {
        w.readNext();
        if (!w.isStartElement() || w.name() != u"sheet")
            continue;
        TFolhaLida folha;
        folha.Nome = w.attributes().value(QLatin1String("name")).toString();
        QString alvo = alvos.value(w.attributes().value(QLatin1String("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                                                        QLatin1String("id"))
                                       .toString());
        if (alvo.startsWith(u'/'))
            alvo = alvo.mid(1);
        else
            alvo = QStringLiteral("xl/") + alvo;
        QByteArray xml;
        if (!zip.Ler(alvo, xml)) {
            p.Erro = QStringLiteral("sem a parte ") + alvo;
            return p;
        }
        LerFolha(xml, compartilhados, folha);
        for (TCelulaLida &c : folha.Celulas)
            c.Mostrado = c.Numero() ? DataMostrada(c.Valor, p.Estilos.value(c.Estilo).Formato) : c.Valor;
        p.Folhas << folha;
    }
    return p;
}
