// The server's (PostgreSQL through the ODBC driver) and SQLite's English
// failure texts reach the user in Portuguese through the one translation of
// the memo lines and message boxes: a column left empty in the data
// dictionary's words, keys, lengths, rights, the connection, waits and the
// disk. The texts of the table are the ones the driver gave on the test
// server (Qt's QSqlError::text()); the server test makes them happen.
#include "BancoTeste.h"

#include "core/DadosRecusados.h"
#include "core/MensagensSQLite.h"
#include "core/MetaDados.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <functional>

namespace {

// English that must not reach the user.
const char *const INGLES[] = {"ERROR",      "DETAIL",   "violates",       "constraint", "Error while",
                              "value too",  "does not", "Unable",         "Failing row", "null value",
                              "connection", "refused",  "canceling",      "timeout",    "deadlock",
                              "permission", "No space", "authentication", "lost",       "terminat"};

// Looks for the fragments as plain substrings in any case, so a text is refused even when a
// fragment sits inside a longer word: "terminat" stands for both "terminated" and "terminating".
// The checks are EXPECT, not ASSERT, so one call reports all the leftovers of a text together. An
// expected translation or a table name used in these tests must not hold one of the fragments
// itself.
void SemIngles(const QString &texto)
{
    for (const char *palavra : INGLES)
        EXPECT_FALSE(texto.contains(QLatin1StringView(palavra), Qt::CaseInsensitive))
            << palavra << " in: " << texto.toStdString();
}

// Needs no database: the literal texts go through TraduzirMensagemSQLite, and a result has to hold
// the expected Portuguese piece and be free of the English fragments. The second half of the rule
// catches a translation that gets its main sentence right but leaves a tail or a detail line as it
// came.
TEST(MensagensServidor, TheDriversTextsAreSaidInPortuguese)
{
    // The dictionary is asked for "Bacia" and "Nome", while the PostgreSQL text of the first row
    // names them "bacia" and "nome": that row passes only if the translation finds the item in
    // spite of the case. The assertion below it guards the pointer, which is dereferenced next.
    const TBMetaDado *nome = MetaDados().DadoDaColuna(QStringLiteral("Bacia"), QStringLiteral("Nome"));
    ASSERT_NE(nome, nullptr);
    // The expected sentence is made from the dictionary's own item, so a change of the item's name
    // needs no change here. Its beginning is then asserted because an empty string is contained in
    // any text, and the rows that use it would pass without checking a thing.
    const QString vazio = MensagemDadosVazios({nome->Nome});
    ASSERT_TRUE(vazio.startsWith(QStringLiteral("O dado \""))) << vazio.toStdString();
    struct Caso {
        const char *ingles;
        QString portugues;  // what the translation must hold
    };
    // PostgreSQL's rows carry the tail "Error while executing the query  QODBC: Unable to ...", or
    // part of it, and SQLite's end in "Unable to execute statement". These tails hold fragments of
    // INGLES, so they have to be gone from the result. Where the expected piece has a "Detalhe:"
    // or "Dica:" line, the text after DETAIL or HINT must be translated too; the deadlock row asks
    // only for its main sentence.
    const Caso casos[] = {
        {"ERROR: null value in column \"nome\" of relation \"bacia\" violates not-null constraint\n"
         "DETAIL: Failing row contains (1, null).;\nError while executing the query  QODBC: Unable to execute statement",
         vazio},
        // A column the dictionary has no item for: its name and its table's.
        {"ERROR: null value in column \"xyz\" of relation \"tx\" violates not-null constraint\n"
         "DETAIL: Failing row contains (1, null).;\nError while executing the query  QODBC: Unable to execute statement",
         QStringLiteral("a coluna xyz da tabela tx não pode ficar vazia")},
        {"NOT NULL constraint failed: Bacia.Nome Unable to execute statement", vazio},
        {"ERROR: duplicate key value violates unique constraint \"tx_pkey\"\nDETAIL: Key (id)=(1) already exists.;\n"
         "Error while executing the query  QODBC: Unable to execute statement",
         QStringLiteral("já existe um registro com a mesma chave (restrição tx_pkey)\nDetalhe: Chave (id)=(1) já existe.")},
        {"UNIQUE constraint failed: Usuario.Conta Unable to execute statement",
         QStringLiteral("já existe um registro com o mesmo valor de Usuario.Conta")},
        {"ERROR: value too long for type character varying(5);\nError while executing the query  QODBC: Unable to "
         "execute statement",
         QStringLiteral("o texto é mais longo do que a coluna aceita (no máximo 5 caracteres)")},
        {"CHECK constraint failed: length(\"Nome\") <= 50 Unable to execute statement",
         QStringLiteral("o texto da coluna Nome é mais longo do que ela aceita (no máximo 50 caracteres)")},
        {"ERROR: insert or update on table \"tx2\" violates foreign key constraint \"tx2_pai_fkey\"\n"
         "DETAIL: Key (pai)=(99) is not present in table \"tx\".;\nError while executing the query  QODBC: Unable "
         "to execute statement",
         QStringLiteral("a inclusão ou alteração na tabela tx2 faz referência a um registro que não existe (restrição "
                        "tx2_pai_fkey)\nDetalhe: Chave (pai)=(99) não existe na tabela tx.")},
        {"ERROR: update or delete on table \"tx\" violates foreign key constraint \"tx2_pai_fkey\" on table \"tx2\"\n"
         "DETAIL: Key (id)=(1) is still referenced from table \"tx2\".;\nError while executing the query  QODBC: "
         "Unable to execute statement",
         QStringLiteral("a alteração ou exclusão na tabela tx deixaria registros da tabela tx2 sem referência "
                        "(restrição tx2_pai_fkey)\nDetalhe: Chave (id)=(1) ainda é referida pela tabela tx2.")},
        {"ERROR: permission denied for table tx;\nError while executing the query  QODBC: Unable to execute statement",
         QStringLiteral("permissão negada para tx")},
        {"ERROR: canceling statement due to statement timeout;\nError while executing the query  QODBC: Unable to "
         "execute statement",
         QStringLiteral("o comando foi cancelado por exceder o tempo limite")},
        {"ERROR: canceling statement due to lock timeout;\nError while executing the query  QODBC: Unable to execute "
         "statement",
         QStringLiteral("a espera pelo bloqueio de outro usuário excedeu o tempo limite")},
        {"ERROR: canceling statement due to user request;\nError while executing the query  QODBC: Unable to execute "
         "statement",
         QStringLiteral("o comando foi cancelado a pedido do usuário")},
        {"ERROR: deadlock detected\nDETAIL: Process 4242 waits for ShareLock on transaction 777; blocked by process "
         "4343.;\nError while executing the query  QODBC: Unable to execute statement",
         QStringLiteral("dois usuários bloquearam um ao outro (impasse)")},
        {"ERROR: could not extend file \"base/16384/16385\": No space left on device\nHINT: Check free disk space.;\n"
         "Error while executing the query  QODBC: Unable to execute statement",
         QStringLiteral("não foi possível aumentar o arquivo base/16384/16385 do servidor: não há espaço livre no "
                        "disco\nDica: Verifique o espaço livre no disco.")},
        {"FATAL: terminating connection due to administrator command;\nThe connection has been lost  QODBC: Unable "
         "to execute statement",
         QStringLiteral("o servidor encerrou a conexão")},
        {"connection to server at \"127.0.0.1\", port 1 failed: Connection refused\n\tIs the server running on that "
         "host and accepting TCP/IP connections?\n QODBC: Unable to connect",
         QStringLiteral("falha na conexão com o servidor em 127.0.0.1, porta 1: conexão recusada")},
        {"connection to server on socket \"/tmp/pg/.s.PGSQL.5432\" failed: FATAL:  password authentication failed "
         "for user \"tarvo\"\n QODBC: Unable to connect",
         QStringLiteral("falha na conexão com o servidor pelo soquete /tmp/pg/.s.PGSQL.5432: a senha do usuário tarvo "
                        "não confere")},
        {"ERROR: relation \"tabela_que_nao_existe\" does not exist;\nError while executing the query  QODBC: Unable "
         "to execute statement",
         QStringLiteral("a tabela tabela_que_nao_existe não existe")},
        {"ERROR: cannot execute INSERT in a read-only transaction;\nError while executing the query  QODBC: Unable "
         "to execute statement",
         QStringLiteral("não é possível executar INSERT: a conexão está somente para leitura")},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally\n\tbefore "
         "or while processing the request.\n QODBC: Unable to execute statement",
         QStringLiteral("o servidor fechou a conexão inesperadamente")},
    };
    for (const Caso &c : casos) {
        // The rows share the same check lines, so the English text is added to a failure's report
        // to tell which row it came from.
        SCOPED_TRACE(c.ingles);
        const QString r = TraduzirMensagemSQLite(QString::fromUtf8(c.ingles));
        // Contained, not equal: the translation may put words before or after the expected piece,
        // and these are still held to Portuguese by the next check.
        EXPECT_TRUE(r.contains(c.portugues)) << r.toStdString();
        SemIngles(r);
    }
    // What is not a failure's text stays as it was, and an error in a
    // user's text is not taken for the server's.
    for (const char *t : {"12 registros de Cotas importados.", "Parse error: linha 3", "Bacia do Leste"})
        EXPECT_EQ(TraduzirMensagemSQLite(QString::fromUtf8(t)), QString::fromUtf8(t));
}

// The failures happen on the server (and on SQLite where it has the same
// rule), and what the user reads of them is Portuguese.
class MensagensServidorBanco : public ::testing::TestWithParam<TServidorTeste> {
protected:
    // Makes the two tables for the server of the current parameter and asserts nothing itself, so
    // a test has to state EXIGIR_BANCO before it uses t. Bacia comes before Rio in the list
    // because PostgreSQL refuses a REFERENCES to a table that is not there yet.
    void SetUp() override
    {
        // SQLite does not enforce the 5 of VARCHAR(5), so there the limit is written as a CHECK on
        // the length. The text of that failure quotes the condition, which is where the
        // translation finds the number it tells the user; without the CHECK the "too long" case
        // would insert its row and not fail.
        const bool servidor = GetParam() == TServidorTeste::PostgreSQL;
        t = TBancoTeste::Criar(
            GetParam(),
            {servidor ? QStringLiteral("CREATE TABLE Bacia (Codigo INTEGER PRIMARY KEY, Nome VARCHAR(5) NOT NULL)")
                      : QStringLiteral("CREATE TABLE Bacia (Codigo INTEGER PRIMARY KEY, Nome VARCHAR(5) NOT NULL "
                                       "CHECK (length(\"Nome\") <= 5))"),
             QStringLiteral("CREATE TABLE Rio (Codigo INTEGER PRIMARY KEY, BaciaCodigo INTEGER REFERENCES Bacia "
                            "(Codigo))")},
            motivo);
    }
    // Runs f on a new query over the test database and returns the failure as the user would read
    // it. Only TExcecao is caught; another kind of exception leaves the function and fails the
    // test. When f does not fail at all, the failure is recorded here and the empty text returned
    // also misses the caller's expected piece.
    QString Falha(const std::function<void(TDConsulta &)> &f)
    {
        TDConsulta q(t->Banco());
        try {
            f(q);
        } catch (const TExcecao &e) {
            // The whole message of the exception is translated, with whatever the data layer put
            // before the driver's text. The timeout case shows the result wanted: "Falha ao
            // consultar o banco de dados: " stays in front and the cause after it is in
            // Portuguese.
            return TraduzirMensagemSQLite(e.Mensagem());
        }
        ADD_FAILURE() << "no failure";
        return QString();
    }
    // Handed to Criar in SetUp and then, together with t, to EXIGIR_BANCO at the start of the
    // test.
    QString motivo;
    std::unique_ptr<TBancoTeste> t;
};

// The first three cases run on both servers and the last two on PostgreSQL only. The inserts are
// all meant to be refused, so Bacia keeps its single row and one case does not change the ground
// of the next.
TEST_P(MensagensServidorBanco, WhatTheUserReadsOfAFailureIsPortuguese)
{
    EXIGIR_BANCO(t, motivo);
    const bool servidor = GetParam() == TServidorTeste::PostgreSQL;
    const TBMetaDado *nome = MetaDados().DadoDaColuna(QStringLiteral("Bacia"), QStringLiteral("Nome"));
    ASSERT_NE(nome, nullptr);
    const QString vazio = MensagemDadosVazios({nome->Nome});
    // This row serves several cases: "same key" collides with its code 1, the timeout case locks
    // it, and as the only basin it leaves code 99 without a match. "Leste" has exactly five
    // letters, the longest name the column takes.
    t->Executar(QStringLiteral("INSERT INTO Bacia (Codigo, Nome) VALUES (1, 'Leste')"));
    // Returns the insert to be run later by Falha. The inner lambda captures by copy on purpose:
    // the parameters are references to temporaries of the case list, which no longer exist when
    // the insert runs.
    const auto incluir = [](const QVariant &codigo, const QVariant &nome) {
        return [=](TDConsulta &q) {
            q.Executar(QStringLiteral("INSERT INTO Bacia (Codigo, Nome) VALUES (?, ?)"), {codigo, nome});
        };
    };
    struct Caso {
        const char *nome;
        std::function<void(TDConsulta &)> f;
        QString portugues;
    };
    // The first case binds a null of type string, since an empty text would satisfy NOT NULL. The
    // others break one rule at a time: "Oeste" fits in five letters but repeats code 1, and
    // "Nordeste" has eight letters under the free code 3. The expected text of "same key" stops at
    // "com " because the servers' translations differ from there: "a mesma chave" for PostgreSQL,
    // "o mesmo valor de" for SQLite.
    std::vector<Caso> casos = {
        {"empty name", incluir(2, QVariant(QMetaType(QMetaType::QString))), vazio},
        {"same key", incluir(1, QStringLiteral("Oeste")), QStringLiteral("já existe um registro com ")},
        {"too long", incluir(3, QStringLiteral("Nordeste")), QStringLiteral("(no máximo 5 caracteres)")},
    };
    // SQLite has neither SELECT ... FOR UPDATE nor statement_timeout, so the wait cannot be
    // provoked there.
    if (servidor) {
        casos.push_back({"no such basin",
                         [](TDConsulta &q) {
                             // Code 1 is free in Rio and Bacia has no row 99, so the reference is
                             // the only rule this insert breaks.
                             q.Executar(QStringLiteral("INSERT INTO Rio (Codigo, BaciaCodigo) VALUES (?, ?)"), {1, 99});
                         },
                         QStringLiteral("faz referência a um registro que não existe")});
        // The statement waits for a row another connection holds, and
        // nothing but the server's limit ends the wait: the limit is seconds
        // above what a busy machine takes to prepare the statement, and the
        // row's lock is taken only when it runs.
        casos.push_back({"statement timeout",
                         [this](TDConsulta &q) {
                             std::unique_ptr<TDBanco> outra = t->NovaConexao();
                             // A row lock lasts until its transaction ends. Without an open
                             // transaction here the lock would be gone as soon as the SELECT
                             // finished, and the statement under test would not wait.
                             outra->IniciarTransacao();
                             TDConsulta(*outra).Abrir(
                                 QStringLiteral("SELECT Codigo FROM Bacia WHERE Codigo = ? FOR UPDATE"), {1});
                             // short wait: the limit's end is the failure this case provokes
                             t->Executar(QStringLiteral("SET statement_timeout = '3s'"));
                             // The expected way out of this lambda is the exception of the last
                             // statement, so the clean-up hangs on a guard, not on lines after it.
                             // It is declared after outra and so runs before that connection is
                             // destroyed. Zero turns the limit off; otherwise the three seconds
                             // would stay in force for later statements of the session.
                             const auto soltar = qScopeGuard([&] {
                                 t->Executar(QStringLiteral("SET statement_timeout = 0"));
                                 outra->CancelarTransacao();
                             });
                             // Asks for the row that outra has locked, waits for about three
                             // seconds and is then cancelled by the server, which reaches Falha as
                             // the exception.
                             q.Abrir(QStringLiteral("SELECT Codigo FROM Bacia WHERE Codigo = ? FOR UPDATE"), {1});
                         },
                         QStringLiteral("Falha ao consultar o banco de dados: o comando foi cancelado por exceder o "
                                        "tempo limite")});
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString r = Falha(c.f);
        EXPECT_TRUE(r.contains(c.portugues)) << r.toStdString();
        SemIngles(r);
        // What failed is said once.
        EXPECT_LE(r.count(QStringLiteral("Falha ao")), 1) << r.toStdString();
    }
}

// The third argument names the instances by server in the test list and in filters. GoogleTest
// takes only letters, digits and underscores there, and the names must differ from one another.
INSTANTIATE_TEST_SUITE_P(Servidores, MensagensServidorBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &i) { return NomeServidor(i.param); });

} // namespace
