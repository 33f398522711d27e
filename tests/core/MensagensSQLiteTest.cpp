// The translation of SQLite's and the server's English texts first looks for
// any of them in one pass, and returns a text with none as it is: what it
// gives must be what the whole translation gives, for every English text in
// any case and place, for texts that come near one, and for the Portuguese
// lines of a memo.
#include "core/MensagensSQLite.h"

#include <gtest/gtest.h>

namespace {

void Igual(const QString &texto)
{
    EXPECT_EQ(TraduzirMensagemSQLite(texto), TraduzirMensagemSQLiteCompleta(texto)) << texto.toStdString();
}

// The text with every `de` replaced by `para`, any case.
QString Trocado(QString texto, char16_t de, char16_t para)
{
    for (QChar &c : texto)
        if (c.toLower() == QChar(de))
            c = QChar(para);
    return texto;
}

TEST(MensagensSQLite, TheQuickLookChangesNoTranslation)
{
    const QList<QLatin1StringView> textos = TextosInglesesSQLite();
    // The fixed texts, the server's marks and the table ones.
    ASSERT_GE(textos.size(), 45);
    const QString longo(600, QLatin1Char('x'));
    for (QLatin1StringView t : textos) {
        const QString e(t);
        SCOPED_TRACE(e.toStdString());
        const QString variantes[] = {
            e,
            e.toUpper(),
            e.toLower(),
            QStringLiteral("ERRO: não foi possível gravar a linha 3: ") + e + QStringLiteral("."),
            QStringLiteral("AVISO: linha 12 ignorada: ") + e.toUpper() + QStringLiteral(" (Cotas)."),
            e + QStringLiteral(": \"Bacia\" ação"),
            // Past the buffer kept on the stack, at its very end.
            longo + e,
            longo + QStringLiteral("ção") + e.toUpper(),
            // Short of one character at either end.
            e.chopped(1),
            e.sliced(1),
            // Characters outside ASCII that Qt's comparison without case
            // takes for an ASCII letter (long s, Kelvin sign), or whose case
            // changes into one (dotless i, dotted capital I).
            Trocado(e, u's', u'\u017F'),
            Trocado(e, u'k', u'\u212A'),
            Trocado(e, u'i', u'\u0131'),
            Trocado(e, u'i', u'\u0130'),
            // Others that stay outside ASCII: never a match of a letter.
            Trocado(e, u'e', u'\u00E9'),
            Trocado(e, u'a', u'\u00E3'),
        };
        for (const QString &v : variantes)
            Igual(v);
    }
}

// Each English text is found at every place of a text, whatever the
// characters before it (ASCII or not, of any number) and after it: the quick
// look says it may be there, and the translation is the whole one.
TEST(MensagensSQLite, TheQuickLookFindsATextAtEveryPlace)
{
    for (QLatin1StringView t : TextosInglesesSQLite()) {
        const QString e(t);
        SCOPED_TRACE(e.toStdString());
        for (int antes = 0; antes < 9; ++antes) {
            for (int depois = 0; depois < 5; ++depois) {
                const QString ascii = QString(antes, QLatin1Char('x')) + e + QString(depois, QLatin1Char('y'));
                const QString acentos = QString(antes, QChar(u'\u00E7')) + e.toUpper() + QString(depois, QChar(u'\u00E3'));
                for (const QString &v : {ascii, acentos}) {
                    EXPECT_TRUE(TalvezMensagemSQLite(v)) << antes << " " << depois;
                    Igual(v);
                }
            }
        }
    }
    for (const char *l : {"", "abc", "linha 12 ignorada: código da estação \"12A 45\" inválido."})
        EXPECT_FALSE(TalvezMensagemSQLite(QString::fromUtf8(l))) << l;
}

// Every character outside ASCII that Qt's comparison without case takes for
// an ASCII letter, in place of that letter in each English text that has it.
TEST(MensagensSQLite, CharactersTakenForAnAsciiLetterAreTranslatedAsTheLetter)
{
    int achados = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        const QString caractere{QChar(char16_t(c))};
        for (char16_t letra = u'a'; letra <= u'z'; ++letra) {
            if (!caractere.contains(QLatin1Char(char(letra)), Qt::CaseInsensitive))
                continue;
            ++achados;
            for (QLatin1StringView t : TextosInglesesSQLite()) {
                const QString e(t);
                if (e.contains(QChar(letra), Qt::CaseInsensitive))
                    Igual(QStringLiteral("AVISO: ") + Trocado(e, letra, char16_t(c)) + QStringLiteral("."));
            }
        }
    }
    // The long s and the Kelvin sign at least.
    EXPECT_GE(achados, 2);
}

TEST(MensagensSQLite, PortugueseLinesStayAsTheyAre)
{
    const char *const linhas[] = {
        "",
        "a",
        "ERRO",
        "AVISO: linha 12 ignorada: a data 31/02/2020 não existe.",
        "AVISO: linha 7 ignorada: a estação 12345678 não está cadastrada.",
        "ERRO: não foi possível ler o arquivo /tmp/agencia.txt: o arquivo não existe.",
        "AVISO: o arquivo termina sem o registro 99 de fim de arquivo e pode estar incompleto.",
        "12 registros de Cotas importados.",
        "Importação concluída: 3 estações, 1.024 linhas de séries.",
        "Parse error: linha 3",
        "Bacia do Leste",
        // Near an English text, never one.
        "no such",
        "no suchtable",
        "disk I/O erro",
        "database or disk is ful",
        "could not",
        "ERROR",
        "FATAL ",
        "constrain",
        "já existe um registro com a mesma chave",
        "o arquivo de banco de dados está danificado",
        "\xC5\xBF\xE2\x84\xAA \xC4\xB1",  // long s, Kelvin sign, dotless i: no whole text
    };
    for (const char *l : linhas) {
        const QString t = QString::fromUtf8(l);
        EXPECT_EQ(TraduzirMensagemSQLite(t), t) << l;
        Igual(t);
    }
}

} // namespace

// A log-in refused for want of the database's CONNECT privilege says that the
// account has no access to it, in one sentence (the reason and its detail),
// however the driver lays the server's lines out.
TEST(MensagensSQLite, ALogInWithoutAccessToTheDatabaseSaysSo)
{
    for (const char *texto : {"FATAL:  permission denied for database \"tarvo\"\nDETAIL:  User does not have CONNECT "
                              "privilege.\nQODBC: Unable to connect",
                              "FATAL: permission denied for database tarvo DETAIL: User does not have CONNECT privilege. "
                              "QODBC: Unable to connect"}) {
        SCOPED_TRACE(texto);
        const QString r = TraduzirMensagemSQLite(QString::fromUtf8(texto));
        EXPECT_TRUE(r.contains(QStringLiteral("a conta não tem acesso ao banco de dados \"tarvo\""))) << qPrintable(r);
        EXPECT_FALSE(r.contains(QStringLiteral("CONNECT"))) << qPrintable(r);
        EXPECT_FALSE(r.contains(QStringLiteral("permission"))) << qPrintable(r);
        EXPECT_FALSE(r.contains(QStringLiteral("Detalhe"))) << qPrintable(r);
    }
    // A table's refusal keeps its own words.
    EXPECT_EQ(TraduzirMensagemSQLite(QStringLiteral("ERROR: permission denied for table cotas")),
              QStringLiteral("permissão negada para cotas"));
}
