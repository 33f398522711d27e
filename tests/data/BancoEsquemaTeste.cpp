#include "BancoEsquemaTeste.h"

#include "data/GeradorEsquema.h"
#include "data/Recurso.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

void ExecutarEm(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error((sql.left(200) + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

} // namespace

std::unique_ptr<TBancoEsquemaTeste> TBancoEsquemaTeste::Criar(TServidorTeste servidor, QString &motivo)
{
    std::unique_ptr<TBancoEsquemaTeste> t(new TBancoEsquemaTeste);
    t->m_servidor = servidor;
    t->m_banco = std::make_unique<TDBanco>();
    if (servidor == TServidorTeste::SQLite) {
        t->m_pasta = std::make_unique<QTemporaryDir>();
        const QString arquivo = t->m_pasta->filePath(QStringLiteral("esquema.db"));
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
        t->m_banco->TipoBanco = tbdArquivoAccess;
        t->m_banco->FonteDados = arquivo;
        t->m_banco->Conectar();
        return t;
    }
    const QString dsn = qEnvironmentVariable("TARVO_PG_DSN");
    if (dsn.isEmpty() || qEnvironmentVariableIsEmpty("ODBCINI")) {
        motivo = QStringLiteral("no PostgreSQL test server (TARVO_PG_DSN/ODBCINI not set; run tools/test.sh)");
        return nullptr;
    }
    t->m_banco->TipoBanco = tbdOdbcSqlServer;
    t->m_banco->FonteDados = dsn;
    t->m_banco->Conta = qEnvironmentVariable("TARVO_PG_USER");
    t->m_banco->Senha = qEnvironmentVariable("TARVO_PG_PASSWORD");
    try {
        t->m_banco->Conectar();
    } catch (const TExcecao &e) {
        motivo = e.Mensagem();
        return nullptr;
    }
    t->m_esquema = QStringLiteral("s_%1_%2").arg(QCoreApplication::applicationPid())
                       .arg(QRandomGenerator::global()->generate() & 0xffffff);
    QSqlDatabase db = t->m_banco->Conexao();
    ExecutarEm(db, QStringLiteral("CREATE SCHEMA ") + t->m_esquema);
    ExecutarEm(db, QStringLiteral("SET search_path TO ") + t->m_esquema);
    db.transaction();
    for (const QString &c : ComandosEsquema(TDialetoSQL::PostgreSQL))
        ExecutarEm(db, c);
    db.commit();
    return t;
}

TBancoEsquemaTeste::~TBancoEsquemaTeste()
{
    if (!m_esquema.isEmpty() && m_banco && m_banco->Conectado()) {
        QSqlDatabase db = m_banco->Conexao();
        QSqlQuery q(db);
        q.exec(QStringLiteral("DROP SCHEMA ") + m_esquema + QStringLiteral(" CASCADE"));
    }
    m_banco.reset();
}

std::unique_ptr<TDBanco> TBancoEsquemaTeste::NovaConexao() const
{
    auto b = m_banco->NovaConexao();
    if (!m_esquema.isEmpty()) {
        QSqlDatabase db = b->Conexao();
        ExecutarEm(db, QStringLiteral("SET search_path TO ") + m_esquema);
    }
    return b;
}

void TBancoEsquemaTeste::Executar(const QString &sql)
{
    QSqlDatabase db = m_banco->Conexao();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

QVariant TBancoEsquemaTeste::Valor(const QString &sql)
{
    QSqlDatabase db = m_banco->Conexao();
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return QVariant();
    }
    if (!q.next())
        return QVariant();
    return q.value(0);
}

TBancoGlobalTeste::TBancoGlobalTeste(TBancoEsquemaTeste &t)
{
    DefinirBanco(t.NovaConexao());
}

TBancoGlobalTeste::~TBancoGlobalTeste()
{
    DefinirBanco(std::make_unique<TDBanco>());
}
