#pragma once
// What the Excel tests read back from a written .xlsx beyond its cells: the
// workbook is unzipped and its XML parts read (sheet names, cells with their
// type and value as written, column widths, and the bold, border and fill of
// each cell style), so the writer's styles and widths are checked as well as
// its values.

#include "excel/logic/ZipLeitura.h"

#include <limits>
#include <memory>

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

    bool Texto() const { return Tipo == u"s" || Tipo == u"inlineStr" || Tipo == u"str"; }
    bool Numero() const { return (Tipo.isEmpty() || Tipo == u"n") && !Valor.isEmpty(); }
};

struct TEstiloLido {
    bool Negrito = false;
    bool Borda = false;  // thin on the four sides
    QString Cor;         // the fill's colour, "FF9CCFFF"; empty without a fill
};

struct TFolhaLida {
    QString Nome;
    QMap<QString, TCelulaLida> Celulas;  // "A1" -> cell (only cells with a value or a style)
    int UltimaLinha = 0;                 // the highest row number with a cell
    QMap<int, double> Larguras;          // column (1 = A) -> width

    bool Tem(const QString &ref) const { return Celulas.contains(ref); }
    QString Valor(const QString &ref) const { return Celulas.value(ref).Valor; }
    // The cells of a row, "A" to the last column, their values ("" for none).
    QStringList Linha(int linha, int colunas = 4) const
    {
        QStringList l;
        for (int c = 0; c < colunas; ++c)
            l << Valor(QString(QChar(u'A' + c)) + QString::number(linha));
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
        p.Folhas << folha;
    }
    return p;
}
