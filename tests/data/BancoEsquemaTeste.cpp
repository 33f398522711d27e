#include "BancoEsquemaTeste.h"

#include "common/ConexaoArquivoTeste.h"
#include "common/EventosTeste.h"
#include "data/GeradorEsquema.h"
#include "data/Recurso.h"

#include <QHash>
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

// One text for the definition of a server schema: its tables, views and
// indexes with their owners and rights, columns, constraints, indexes, views,
// functions, triggers, collations, types and the schema's own rights.
QString ImpressaoEsquema(QSqlDatabase &db, const QString &esquema)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT md5(string_agg(x, '|' ORDER BY x)) FROM ("
        " SELECT 'r:' || c.relname || ':' || c.relkind::text || ':' || c.relowner::text || ':' || coalesce(c.relacl::text, '') AS x"
        "  FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ?"
        " UNION ALL SELECT 'a:' || c.relname || '.' || a.attname || ':' || format_type(a.atttypid, a.atttypmod)"
        "  || ':' || a.attnotnull::text || ':' || a.attcollation::text || ':' || coalesce(pg_get_expr(d.adbin, d.adrelid), '')"
        "  FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        "  LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
        "  WHERE n.nspname = ? AND a.attnum > 0 AND NOT a.attisdropped"
        " UNION ALL SELECT 'c:' || co.conname || ':' || pg_get_constraintdef(co.oid)"
        "  FROM pg_constraint co JOIN pg_namespace n ON n.oid = co.connamespace WHERE n.nspname = ?"
        " UNION ALL SELECT 'i:' || indexname || ':' || indexdef FROM pg_indexes WHERE schemaname = ?"
        " UNION ALL SELECT 'v:' || viewname || ':' || md5(definition) FROM pg_views WHERE schemaname = ?"
        " UNION ALL SELECT 'f:' || p.proname || ':' || md5(coalesce(p.prosrc, '')) || ':' || coalesce(p.proacl::text, '')"
        "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = ?"
        " UNION ALL SELECT 't:' || t.tgname || ':' || c.relname"
        "  FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace"
        "  WHERE n.nspname = ?"
        " UNION ALL SELECT 'l:' || l.collname FROM pg_collation l JOIN pg_namespace n ON n.oid = l.collnamespace"
        "  WHERE n.nspname = ?"
        " UNION ALL SELECT 'y:' || y.typname FROM pg_type y JOIN pg_namespace n ON n.oid = y.typnamespace"
        "  WHERE n.nspname = ? AND y.typrelid = 0"
        " UNION ALL SELECT 'n:' || nspowner::text || ':' || coalesce(nspacl::text, '') FROM pg_namespace WHERE nspname = ?"
        ") f"));
    for (int i = 0; i < 10; ++i)
        q.addBindValue(esquema.toLower());
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

// The tables of a server schema.
QStringList TabelasEsquema(QSqlDatabase &db, const QString &esquema)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = ? ORDER BY tablename"));
    q.addBindValue(esquema.toLower());
    QStringList tabelas;
    if (q.exec())
        while (q.next())
            tabelas << q.value(0).toString();
    return tabelas;
}

QString Citado(const QString &nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A server schema made for a test of this program and given back when it
// ended: its definition as made, and the schema holding a copy of the rows
// its tables had then.
struct TEsquemaGuardado {
    QString nome;
    QString impressao;
    QString inicio;
    QStringList tabelasComLinhas;
};

// The schemas free for the next test (a program's tests run one at a time;
// the throw-away server goes with them at the end of the run).
QList<TEsquemaGuardado> &EsquemasLivres()
{
    static QList<TEsquemaGuardado> livres;
    return livres;
}

// What each schema in use was made as, by name.
QHash<QString, TEsquemaGuardado> &EsquemasEmUso()
{
    static QHash<QString, TEsquemaGuardado> emUso;
    return emUso;
}

// For cleaning up after a test: a failure here leaves a schema behind on the
// throw-away server, nothing more.
void ExecutarNoEsquemaSemFalha(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.exec(sql);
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
    if (!EsquemasLivres().isEmpty()) {
        const TEsquemaGuardado livre = EsquemasLivres().takeLast();
        if (!t->ConectarPostgreSQL(QStringLiteral("s"), motivo, livre.nome)) {
            EsquemasLivres().append(livre);
            return nullptr;
        }
        EsquemasEmUso().insert(livre.nome, livre);
        return t;
    }
    if (!t->ConectarPostgreSQL(QStringLiteral("s"), motivo))
        return nullptr;
    QSqlDatabase db = t->m_banco->Conexao();
    db.transaction();
    for (const QString &c : ComandosEsquema(TDialetoSQL::PostgreSQL))
        ExecutarNoEsquema(db, c);
    db.commit();
    // What the schema is as made, and a copy of the rows it starts with, so
    // that it can be given back as it was.
    TEsquemaGuardado guardado;
    guardado.nome = t->m_esquema;
    guardado.impressao = ImpressaoEsquema(db, t->m_esquema);
    guardado.inicio = t->m_esquema + QStringLiteral("_inicio");
    ExecutarNoEsquema(db, QStringLiteral("CREATE SCHEMA ") + guardado.inicio);
    for (const QString &tabela : TabelasEsquema(db, t->m_esquema)) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT 1 FROM ") + Citado(tabela) + QStringLiteral(" LIMIT 1")) && q.next()) {
            ExecutarNoEsquema(db, QStringLiteral("CREATE TABLE ") + guardado.inicio + QLatin1Char('.') + Citado(tabela)
                                      + QStringLiteral(" AS SELECT * FROM ") + t->m_esquema + QLatin1Char('.')
                                      + Citado(tabela));
            guardado.tabelasComLinhas << tabela;
        }
    }
    if (!guardado.impressao.isEmpty())
        EsquemasEmUso().insert(guardado.nome, guardado);
    return t;
}

TBancoEsquemaTeste::~TBancoEsquemaTeste()
{
    if (m_servidor == TServidorTeste::PostgreSQL && !m_esquema.isEmpty() && Devolver())
        m_esquema.clear();
    else if (EsquemasEmUso().contains(m_esquema) && m_banco && m_banco->Conectado())
        ExecutarNoEsquemaSemFalha(m_banco->Conexao(),
                                  QStringLiteral("DROP SCHEMA ") + EsquemasEmUso().value(m_esquema).inicio
                                      + QStringLiteral(" CASCADE"));
    EsquemasEmUso().remove(m_esquema);
}

bool TBancoEsquemaTeste::Devolver()
{
    if (!EsquemasEmUso().contains(m_esquema) || !m_banco || !m_banco->Conectado())
        return false;
    const TEsquemaGuardado guardado = EsquemasEmUso().value(m_esquema);
    QSqlDatabase db = m_banco->Conexao();
    // Whatever the test left open goes; a lock another connection still
    // holds is waited for only as long as the hang guard allows.
    db.rollback();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SET lock_timeout = %1").arg(ESPERA_MAXIMA_EVENTO_MS)))
        return false;
    if (ImpressaoEsquema(db, m_esquema) != guardado.impressao)
        return false;
    const QStringList tabelas = TabelasEsquema(db, m_esquema);
    if (tabelas.isEmpty() || !db.transaction())
        return false;
    QStringList citadas;
    for (const QString &tabela : tabelas)
        citadas << m_esquema + QLatin1Char('.') + Citado(tabela);
    bool ok = q.exec(QStringLiteral("TRUNCATE ") + citadas.join(QStringLiteral(", ")));
    for (const QString &tabela : guardado.tabelasComLinhas)
        ok = ok && q.exec(QStringLiteral("INSERT INTO ") + m_esquema + QLatin1Char('.') + Citado(tabela)
                          + QStringLiteral(" SELECT * FROM ") + guardado.inicio + QLatin1Char('.') + Citado(tabela));
    if (!ok || !db.commit()) {
        db.rollback();
        return false;
    }
    EsquemasLivres().append(guardado);
    return true;
}

TBancoGlobalTeste::TBancoGlobalTeste(TBancoEsquemaTeste &t)
{
    DefinirBanco(t.NovaConexao());
}

TBancoGlobalTeste::~TBancoGlobalTeste()
{
    DefinirBanco(std::make_unique<TDBanco>());
}
