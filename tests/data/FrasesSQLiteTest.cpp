// SQLite's English never reaches the user: the fixed text of every result
// code of the SQLite this program links (read from it at run time), the
// engine's frequent sentences, those that name a table, a column or a token,
// and Qt's sentences around them are each said in Portuguese, alone, in
// capitals, inside a "Falha ao …" message and followed by Qt's own sentence;
// the names inside are kept, and a text already said is said again as it is.

#include "core/MensagensSQLite.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// A text as SQLite or Qt writes it, with the names it holds (kept as they are
// in the Portuguese).
struct TTextoIngles {
    QString Texto;
    QStringList Nomes;
};

// Every distinct text sqlite3_errstr gives, primary and extended codes
// (an extended code is a primary one with a number in its second byte).
QStringList TextosDosCodigos()
{
    QStringList l;
    QSet<QString> vistos;
    for (int primario = 0; primario < 256; ++primario) {
        for (int extensao = 0; extensao < 64; ++extensao) {
            const QString t = QString::fromUtf8(sqlite3_errstr(primario | (extensao << 8)));
            if (!vistos.contains(t)) {
                vistos.insert(t);
                l << t;
            }
        }
    }
    return l;
}

const char *const FRASES_MOTOR_TESTE[] = {
    "too many SQL variables",
    "cannot start a transaction within a transaction",
    "cannot commit - no transaction is active",
    "cannot rollback - no transaction is active",
    "cannot commit transaction - SQL statements in progress",
    "cannot VACUUM from within a transaction",
    "cannot VACUUM - SQL statements in progress",
    "incomplete input",
    "NOT NULL constraint failed",
    "CHECK constraint failed",
    "FOREIGN KEY constraint failed",
    "database is deadlocked",
    "statement too long",
    "too many columns in result set",
    "no such table",
    "no such column",
    "no such view",
    "unable to open a temporary database file for storing temporary tables",
    "unable to close due to unfinalized statements or unfinished backups",
    "row value misused",
    "too many levels of trigger recursion",
    // Qt's SQL module.
    "Unable to fetch row",
    "Unable to execute statement",
    "Unable to execute multiple statements at a time",
    "Unable to bind parameters",
    "Unable to reset statement",
    "Unable to begin transaction",
    "Unable to commit transaction",
    "Unable to rollback transaction",
    "Unable to delete row",
    "Unable to select fields from table",
    "Unable to find table",
    "Error opening database",
    "Error closing database",
    "Parameter count mismatch",
    "Database not open",
    "Driver not loaded",
    "No table name given",
    "No query",
};

const TTextoIngles TEXTOS_COM_NOMES[] = {
    {"no such table: Cotas2", {"Cotas2"}},
    {"no such table: main.Cotas2", {"main.Cotas2"}},
    {"no such column: DataHora", {"DataHora"}},
    {"no such column: Cotas.Valor", {"Cotas.Valor"}},
    {"no such table column: Cotas.Valor", {"Cotas.Valor"}},
    {"no such view: vEstacoes", {"vEstacoes"}},
    {"no such index: ixCotas", {"ixCotas"}},
    {"no such function: LN2", {"LN2"}},
    {"no such collation sequence: PTBR", {"PTBR"}},
    {"no such savepoint: sp1", {"sp1"}},
    {"no such database: aux", {"aux"}},
    {"no such module: fts9", {"fts9"}},
    {"no such trigger: tgCotas", {"tgCotas"}},
    {"table Cotas already exists", {"Cotas"}},
    {"view vEstacoes already exists", {"vEstacoes"}},
    {"index ixCotas already exists", {"ixCotas"}},
    {"trigger tgCotas already exists", {"tgCotas"}},
    {"near \"FROMM\": syntax error", {"\"FROMM\""}},
    {"unrecognized token: \"#\"", {"\"#\""}},
    {"table Cotas has no column named Valr", {"Cotas", "Valr"}},
    {"table Cotas has 5 columns but 4 values were supplied", {"Cotas"}},
    {"table Cotas has 4 values for 5 columns", {"Cotas"}},
    {"4 values for 5 columns", {}},
    {"wrong number of arguments to function substr()", {"substr()"}},
    {"sub-select returns 2 columns - expected 1", {}},
    {"ambiguous column name: RegistroID", {"RegistroID"}},
    {"database table is locked: Cotas", {"Cotas"}},
    {"database schema is locked: main", {"main"}},
    {"database aux is locked", {"aux"}},
    {"UNIQUE constraint failed: Usuario.Conta", {"Usuario.Conta"}},
    {"UNIQUE constraint failed: Cotas.EstacaoCodigo, Cotas.Data", {"Cotas.EstacaoCodigo", "Cotas.Data"}},
    {"NOT NULL constraint failed: tx.colx", {"colx", "tx"}},
    {"CHECK constraint failed: ckNivel", {"ckNivel"}},
    {"foreign key mismatch - \"Cotas\" referencing \"Estacao\"", {"\"Cotas\"", "\"Estacao\""}},
    {"cannot modify vEstacoes because it is a view", {"vEstacoes"}},
    {"table sqlite_master may not be modified", {"sqlite_master"}},
    {"table sqlite_master may not be dropped", {"sqlite_master"}},
    {"unable to open database: /dados/Tarvo.db", {"/dados/Tarvo.db"}},
    {"misuse of aggregate: count()", {"count()"}},
    {"unknown table option: xx", {"xx"}},
    {"duplicate column name: Conta", {"Conta"}},
    // A damaged file's description of its tables, as SQLite reads it.
    {"malformed database schema (Usuario) - invalid rootpage", {"Usuario"}},
    {"malformed database schema (ixCotas) - orphan index", {"ixCotas"}},
    {"malformed database schema (Usuario) - incomplete input", {"Usuario"}},
    {"malformed database schema (Usuario) - near \"TEXTT\": syntax error", {"Usuario", "\"TEXTT\""}},
    {"malformed database schema (Usuario) - unknown table option: xx", {"Usuario", "xx"}},
    {"malformed database schema (?)", {}},
    {"unsupported file format", {}},
};

// The English words of a text (four letters or more) outside its names; the
// Portuguese must keep none. "driver" is a word of both.
QStringList PalavrasInglesasFora(const TTextoIngles &t)
{
    QString semNomes = t.Texto;
    for (const QString &n : t.Nomes)
        semNomes.replace(n, QStringLiteral(" "));
    static const QRegularExpression palavra(QStringLiteral("[A-Za-z]{4,}"));
    QStringList r;
    for (const QRegularExpressionMatch &m : palavra.globalMatch(semNomes))
        if (m.captured().compare(QLatin1String("driver"), Qt::CaseInsensitive) != 0)
            r << m.captured();
    return r;
}

bool TemPalavra(const QString &texto, const QString &palavra)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(palavra)),
                                QRegularExpression::CaseInsensitiveOption
                                    | QRegularExpression::UseUnicodePropertiesOption);
    return re.match(texto).hasMatch();
}

QList<TTextoIngles> TodosOsTextos()
{
    QList<TTextoIngles> l;
    for (const QString &t : TextosDosCodigos())
        l << TTextoIngles{t, {}};
    for (const char *f : FRASES_MOTOR_TESTE)
        l << TTextoIngles{QString::fromLatin1(f), {}};
    for (const TTextoIngles &t : TEXTOS_COM_NOMES)
        l << t;
    return l;
}

TEST(FrasesSQLite, TheSQLiteLinkedHasTheResultCodesTextsLookedFor)
{
    const QStringList textos = TextosDosCodigos();
    // The texts the issue names among them, and a good number in all.
    for (const char *t : {"database is locked", "database table is locked", "disk I/O error",
                          "attempt to write a readonly database", "file is not a database",
                          "database disk image is malformed", "out of memory", "interrupted", "string or blob too big"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(t))) << t;
    EXPECT_GE(textos.size(), 25);
}

TEST(FrasesSQLite, NoEnglishOfSQLiteOrQtReachesTheUser)
{
    const QString falha = QStringLiteral("Falha ao consultar o banco de dados: ");
    const QString execucao = QStringLiteral(" Unable to execute statement");
    const QString execucaoPt = QStringLiteral("; não foi possível executar o comando");
    for (const TTextoIngles &t : TodosOsTextos()) {
        SCOPED_TRACE(t.Texto.toStdString());
        const QStringList palavras = PalavrasInglesasFora(t);
        TTextoIngles maiusculas{t.Texto.toUpper(), {}};
        for (const QString &n : t.Nomes)
            maiusculas.Nomes << n.toUpper();
        const struct {
            QString texto;
            QStringList nomes;
        } variantes[] = {
            {t.Texto, t.Nomes},
            {maiusculas.Texto, maiusculas.Nomes},
            {falha + t.Texto, t.Nomes},
            {falha + t.Texto + execucao, t.Nomes},
        };
        for (const auto &v : variantes) {
            const QString r = TraduzirMensagemSQLite(v.texto);
            EXPECT_NE(r, v.texto);
            EXPECT_FALSE(r.trimmed().isEmpty());
            for (const QString &p : palavras)
                EXPECT_FALSE(TemPalavra(r, p)) << p.toStdString() << " in: " << r.toStdString();
            for (const QString &n : v.nomes)
                EXPECT_TRUE(r.contains(n)) << n.toStdString() << " lost in: " << r.toStdString();
            // What the caller said stays at the front, once.
            if (v.texto.startsWith(falha)) {
                EXPECT_TRUE(r.startsWith(falha)) << r.toStdString();
                EXPECT_EQ(r.count(QStringLiteral("Falha ao")), 1) << r.toStdString();
            }
            // Qt's sentence is a clause of its own, after "; ", said once
            // (after another text than itself).
            if (v.texto.endsWith(execucao) && t.Texto != execucao.trimmed()) {
                EXPECT_TRUE(r.endsWith(execucaoPt)) << r.toStdString();
                EXPECT_EQ(r.count(QStringLiteral("não foi possível executar o comando")), 1) << r.toStdString();
            }
            // A text already said is said again as it is: a path that
            // translates twice doubles nothing.
            EXPECT_EQ(TraduzirMensagemSQLite(r), r);
            EXPECT_EQ(TraduzirMensagemSQLiteCompleta(v.texto), r);
        }
    }
}

// Some texts as the user now reads them.
TEST(FrasesSQLite, TheTextsAsTheUserReadsThem)
{
    const struct {
        const char *ingles;
        const char *portugues;
    } casos[] = {
        {"no such column: Valr", "a coluna Valr não existe"},
        {"no such table: Cotas2 Unable to execute statement",
         "a tabela Cotas2 não existe; não foi possível executar o comando"},
        {"near \"FROMM\": syntax error Unable to execute statement",
         "erro de sintaxe perto de \"FROMM\"; não foi possível executar o comando"},
        {"database is locked Unable to commit transaction",
         "o banco de dados está bloqueado por outro usuário ou programa; não foi possível confirmar a transação"},
        {"database table is locked", "uma tabela do banco de dados está bloqueada por outro comando"},
        {"Falha ao gravar Cotas: interrupted", "Falha ao gravar Cotas: a operação foi interrompida"},
        {"too many SQL variables Unable to execute statement",
         "o comando tem parâmetros demais; não foi possível executar o comando"},
        {"string or blob too big", "o texto ou o valor binário é grande demais"},
        {"FOREIGN KEY constraint failed", "a referência a outro registro não é válida (chave estrangeira)"},
        {"constraint failed", "uma restrição do banco de dados não foi satisfeita"},
        {" Parameter count mismatch", " o número de parâmetros não confere com o comando"},
        {"No query Unable to fetch row", "nenhum comando a executar; não foi possível ler a linha"},
        {"malformed database schema (Usuario) - invalid rootpage Unable to execute statement",
         "o arquivo de banco de dados está danificado na descrição de Usuario: a página inicial registrada é inválida; "
         "não foi possível executar o comando"},
        {"malformed database schema (Usuario) - near \"TEXTT\": syntax error",
         "o arquivo de banco de dados está danificado na descrição de Usuario: erro de sintaxe perto de \"TEXTT\""},
        {"malformed database schema (ixCotas) - orphan index",
         "o arquivo de banco de dados está danificado na descrição de ixCotas: é o índice de uma tabela que não existe"},
        {"malformed database schema (?)", "o arquivo de banco de dados está danificado na descrição das suas tabelas"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TraduzirMensagemSQLite(QString::fromUtf8(c.ingles)), QString::fromUtf8(c.portugues)) << c.ingles;
}

} // namespace
