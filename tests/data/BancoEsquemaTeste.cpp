#include "BancoEsquemaTeste.h"

#include "common/ConexaoArquivoTeste.h"
#include "data/GeradorEsquema.h"
#include "data/Recurso.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

void ExecutarNoEsquema(QSqlDatabase &db, const QString &sql)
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
        t->m_arquivo = arquivo;
        ConectarArquivo(*t->m_banco, arquivo);
        return t;
    }
    if (!t->ConectarPostgreSQL(QStringLiteral("s"), motivo))
        return nullptr;
    QSqlDatabase db = t->m_banco->Conexao();
    db.transaction();
    for (const QString &c : ComandosEsquema(TDialetoSQL::PostgreSQL))
        ExecutarNoEsquema(db, c);
    db.commit();
    return t;
}

TBancoGlobalTeste::TBancoGlobalTeste(TBancoEsquemaTeste &t)
{
    DefinirBanco(t.NovaConexao());
}

TBancoGlobalTeste::~TBancoGlobalTeste()
{
    DefinirBanco(std::make_unique<TDBanco>());
}
