/*
 * Builds a throw-away database for a test and removes it afterwards. Criar takes one list of
 * neutral statements, has Traduzir rewrite each for the chosen server and runs them in list order.
 * For SQLite the file is made over a separate connection before the tested one opens it; for
 * PostgreSQL the tested connection comes first and its new schema receives the tables. Executar
 * and Valor then work on that same connection, and the destructor drops the schema named in
 * m_esquema, which stays empty for SQLite.
 */
#include "BancoTeste.h"

#include "common/ConexaoArquivoTeste.h"
#include "data/ExcecoesDados.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <utility>
#include <gtest/gtest.h>

std::string NomeServidor(TServidorTeste s)
{
    // Letters only, because GoogleTest rejects parameterised test names with other punctuation or
    // spaces.
    return s == TServidorTeste::SQLite ? "SQLite" : "PostgreSQL";
}

namespace {

QString Traduzir(QString ddl, TServidorTeste s)
{
    if (s == TServidorTeste::SQLite) {
        // Makes text comparison ignore ASCII case: "Conta VARCHAR(64)" becomes "Conta VARCHAR(64)
        // COLLATE NOCASE". The length is captured and put back as \1.
        ddl.replace(QRegularExpression(QStringLiteral("VARCHAR\\((\\d+)\\)")), QStringLiteral("VARCHAR(\\1) COLLATE NOCASE"));
        return ddl;
    }
    // The word boundaries keep longer identifiers containing DOUBLE intact. The statement must
    // still be neutral: "DOUBLE PRECISION" passed in would come out as "DOUBLE PRECISION
    // PRECISION".
    ddl.replace(QRegularExpression(QStringLiteral("\\bDOUBLE\\b")), QStringLiteral("DOUBLE PRECISION"));
    ddl.replace(QRegularExpression(QStringLiteral("\\bBLOB\\b")), QStringLiteral("BYTEA"));
    return ddl;
}

void ExecutarEm(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // Throws rather than using an ASSERT, so a failed statement also stops the functions that
    // called this one.
    if (!q.exec(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

} // namespace

QStringList TBancoTeste::TabelasIdentificadores()
{
    // Order matters: the INSERT needs the table created before it.
    return {QStringLiteral("CREATE TABLE Identificadores (RegistroID DOUBLE, UsuarioID DOUBLE, ImagemID DOUBLE)"),
            QStringLiteral("INSERT INTO Identificadores (RegistroID, UsuarioID, ImagemID) VALUES (1, 1, 1)")};
}

QStringList TBancoTeste::TabelaUsuario()
{
    return {QStringLiteral("CREATE TABLE Usuario (UsuarioID DOUBLE PRIMARY KEY, TipoUsuario SMALLINT, "
                           "Nome VARCHAR(100), Empresa VARCHAR(100), Departamento VARCHAR(100), "
                           "Telefone VARCHAR(100), Email VARCHAR(100), Conta VARCHAR(64), Senha VARCHAR(64))")};
}

std::unique_ptr<TBancoTeste> TBancoTeste::Criar(TServidorTeste servidor, const QStringList &ddl, QString &motivo)
{
    std::unique_ptr<TBancoTeste> t(new TBancoTeste);
    t->m_servidor = servidor;
    t->m_banco = std::make_unique<TDBanco>();
    if (servidor == TServidorTeste::SQLite) {
        t->m_pasta = std::make_unique<QTemporaryDir>();
        t->m_arquivo = t->m_pasta->filePath(QStringLiteral("teste.db"));
        {
            // Conectar never creates a file: make it here.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("criacao-teste"));
            db.setDatabaseName(t->m_arquivo);
            if (!db.open())
                throw std::runtime_error("cannot create the test file");
            for (const QString &c : ddl)
                ExecutarEm(db, Traduzir(c, servidor));
            db.close();
        }
        // Runs after the block, when the last handle on the connection is gone; Qt warns if a
        // connection is removed while still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("criacao-teste"));
        ConectarArquivo(*t->m_banco, t->m_arquivo);
        return t;
    }

    // On failure here motivo holds the reason, and null lets EXIGIR_BANCO skip or fail the test.
    if (!t->ConectarPostgreSQL(QStringLiteral("t"), motivo))
        return nullptr;
    QSqlDatabase db = t->m_banco->Conexao();
    for (const QString &c : ddl)
        ExecutarEm(db, Traduzir(c, servidor));
    return t;
}

bool TBancoTeste::ConectarPostgreSQL(const QString &prefixo, QString &motivo, const QString &esquema)
{
    const QString dsn = qEnvironmentVariable("TARVO_PG_DSN");
    if (dsn.isEmpty() || qEnvironmentVariableIsEmpty("ODBCINI")) {
        motivo = QStringLiteral("no PostgreSQL test server (TARVO_PG_DSN/ODBCINI not set; run tools/test.sh)");
        return false;
    }
    m_banco->TipoBanco = tbdOdbcSqlServer;
    m_banco->FonteDados = dsn;
    m_banco->Conta = qEnvironmentVariable("TARVO_PG_USER");
    m_banco->Senha = qEnvironmentVariable("TARVO_PG_PASSWORD");
    try {
        m_banco->Conectar();
    } catch (const TExcecao &e) {
        motivo = e.Mensagem();
        return false;
    }
    // A private schema per test, so tests can run side by side.
    QSqlDatabase db = m_banco->Conexao();
    if (esquema.isEmpty()) {
        // Process id and 24 random bits keep parallel runs apart: prefix "t", process 4321 and
        // random 0x01000005 give "t_4321_5".
        m_esquema = (prefixo + QStringLiteral("_%1_%2")).arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->generate() & 0xffffff);
        ExecutarEm(db, QStringLiteral("CREATE SCHEMA ") + m_esquema);
    } else {
        m_esquema = esquema;
    }
    // Every connection made from this one (workers too) works in the schema,
    // and is named after it among the server's sessions.
    m_banco->ComandosSessao = {QStringLiteral("SET search_path TO ") + m_esquema,
                               QStringLiteral("SET application_name TO '%1'").arg(m_esquema)};
    // This connection was opened before the list was filled, so the commands are run on it by
    // hand.
    for (const QString &c : std::as_const(m_banco->ComandosSessao))
        ExecutarEm(db, c);
    return true;
}

TBancoTeste::~TBancoTeste()
{
    if (!m_esquema.isEmpty() && m_banco && m_banco->Conectado()) {
        QSqlDatabase db = m_banco->Conexao();
        QSqlQuery q(db);
        // CASCADE is needed because the schema still holds its tables. A schema passed in by name
        // is dropped too.
        q.exec(QStringLiteral("DROP SCHEMA ") + m_esquema + QStringLiteral(" CASCADE"));
    }
    // Closes the connection before the temporary folder holding the SQLite file is deleted.
    m_banco.reset();
}

std::unique_ptr<TDBanco> TBancoTeste::NovaConexao() const
{
    return m_banco->NovaConexao();
}

void TBancoTeste::Executar(const QString &sql)
{
    QSqlDatabase db = m_banco->Conexao();
    QSqlQuery q(db);
    // ASSERT_TRUE returns from this method only; the calling test carries on unless it checks for
    // the failure.
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant TBancoTeste::Valor(const QString &sql)
{
    QSqlDatabase db = m_banco->Conexao();
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        // A failed query marks the test failed, while an empty result does not, though both return
        // an invalid QVariant.
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return QVariant();
    }
    if (!q.next())
        return QVariant();
    return q.value(0);
}
