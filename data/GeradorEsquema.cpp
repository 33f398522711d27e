#include "data/GeradorEsquema.h"

#include "data/DefinicaoEsquema.h"

namespace {

// Identifiers: SQLite and SQL Server quote them (both still match names without
// regard to case); PostgreSQL leaves them unquoted so that they fold to lower
// case and every unquoted name in a query finds them.
QString nome(TDialetoSQL d, const QString &n)
{
    switch (d) {
    case TDialetoSQL::SQLite:
        return QLatin1Char('"') + n + QLatin1Char('"');
    case TDialetoSQL::SQLServer:
        return QLatin1Char('[') + n + QLatin1Char(']');
    case TDialetoSQL::PostgreSQL:
        break;
    }
    return n;
}

QString tipo(TDialetoSQL d, const TColunaEsquema &c)
{
    const QString n = QString::number(c.Tamanho);
    switch (c.Tipo) {
    case TTipoColuna::Real:
        return d == TDialetoSQL::SQLite ? QStringLiteral("DOUBLE")
               : d == TDialetoSQL::PostgreSQL ? QStringLiteral("double precision")
                                              : QStringLiteral("float");
    case TTipoColuna::Simples:
        return d == TDialetoSQL::SQLite ? QStringLiteral("FLOAT") : QStringLiteral("real");
    case TTipoColuna::Inteiro:
        return d == TDialetoSQL::SQLite ? QStringLiteral("INTEGER")
               : d == TDialetoSQL::PostgreSQL ? QStringLiteral("integer")
                                              : QStringLiteral("int");
    case TTipoColuna::Curto:
        return d == TDialetoSQL::SQLite ? QStringLiteral("SMALLINT") : QStringLiteral("smallint");
    case TTipoColuna::Byte:
        return d == TDialetoSQL::SQLite ? QStringLiteral("TINYINT")
               : d == TDialetoSQL::PostgreSQL ? QStringLiteral("smallint")
                                              : QStringLiteral("tinyint");
    case TTipoColuna::Data:
        return d == TDialetoSQL::SQLite ? QStringLiteral("DATETIME")
               : d == TDialetoSQL::PostgreSQL ? QStringLiteral("timestamp")
                                              : QStringLiteral("datetime");
    case TTipoColuna::Texto:
        // SQLite does not enforce a declared length: a check refuses longer texts
        // as the server databases do.
        return d == TDialetoSQL::SQLite
                   ? QStringLiteral("VARCHAR(%1) COLLATE NOCASE CHECK (length(%2) <= %1)").arg(n, nome(d, c.Nome))
               : d == TDialetoSQL::PostgreSQL ? QStringLiteral("varchar(%1)").arg(n)
                                              : QStringLiteral("nvarchar(%1)").arg(n);
    case TTipoColuna::TextoLongo:
        return d == TDialetoSQL::SQLite ? QStringLiteral("TEXT COLLATE NOCASE")
               : d == TDialetoSQL::PostgreSQL ? QStringLiteral("text")
                                              : QStringLiteral("nvarchar(max)");
    case TTipoColuna::Binario:
        return d == TDialetoSQL::SQLite ? QStringLiteral("BLOB")
               : d == TDialetoSQL::PostgreSQL ? QStringLiteral("bytea")
                                              : QStringLiteral("varbinary(max)");
    }
    return {};
}

QString criarTabela(TDialetoSQL d, const TTabelaEsquema &t)
{
    QStringList partes;
    for (const TColunaEsquema &c : t.Colunas) {
        QString def = QStringLiteral("  ") + nome(d, c.Nome) + QLatin1Char(' ') + tipo(d, c);
        if (t.ChavePrimaria.contains(c.Nome, Qt::CaseInsensitive))
            def += QStringLiteral(" NOT NULL");
        partes << def;
    }
    if (!t.ChavePrimaria.isEmpty()) {
        QStringList cols;
        for (const QString &c : t.ChavePrimaria)
            cols << nome(d, c);
        partes << QStringLiteral("  CONSTRAINT %1 PRIMARY KEY (%2)")
                      .arg(nome(d, QStringLiteral("PK_") + t.Nome), cols.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (\n%2\n)").arg(nome(d, t.Nome), partes.join(QStringLiteral(",\n")));
}

QString criarIndice(TDialetoSQL d, const TTabelaEsquema &t, const TIndiceEsquema &i)
{
    QStringList cols;
    for (const QString &c : i.Colunas) {
        const TColunaEsquema *col = t.Coluna(c);
        const bool texto = col && (col->Tipo == TTipoColuna::Texto || col->Tipo == TTipoColuna::TextoLongo);
        // A unique text key compares without regard to case on every server:
        // SQLite through the column's NOCASE collation, SQL Server through its
        // default collation, PostgreSQL through an index on lower().
        if (i.Unico && texto && d == TDialetoSQL::PostgreSQL)
            cols << QStringLiteral("lower(%1)").arg(nome(d, c));
        else
            cols << nome(d, c);
    }
    QString s = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                    .arg(i.Unico ? QStringLiteral("UNIQUE ") : QString(), nome(d, i.Nome), nome(d, t.Nome),
                         cols.join(QStringLiteral(", ")));
    // SQL Server lets a unique index hold one Null only: leave Nulls out of it.
    if (i.Unico && d == TDialetoSQL::SQLServer) {
        QStringList cond;
        for (const QString &c : i.Colunas)
            cond << nome(d, c) + QStringLiteral(" IS NOT NULL");
        s += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    }
    return s;
}

QString literal(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    return QString::number(v.toDouble(), 'g', 17);
}

QString inserir(TDialetoSQL d, const TLinhaInicial &l)
{
    QStringList cols, vals;
    for (const QString &c : l.Colunas)
        cols << nome(d, c);
    for (const QVariant &v : l.Valores)
        vals << literal(v);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(nome(d, l.Tabela), cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
}

} // namespace

QString ComandoCriarTabela(TDialetoSQL dialeto, const TTabelaEsquema &tabela)
{
    return criarTabela(dialeto, tabela);
}

QString DefinicaoColuna(TDialetoSQL dialeto, const TColunaEsquema &coluna)
{
    return nome(dialeto, coluna.Nome) + QLatin1Char(' ') + tipo(dialeto, coluna);
}

QString ComandoCriarIndice(TDialetoSQL dialeto, const TTabelaEsquema &tabela, const TIndiceEsquema &indice)
{
    return criarIndice(dialeto, tabela, indice);
}

QString ComandoCriarVisao(TDialetoSQL dialeto, const TVisaoEsquema &visao)
{
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(nome(dialeto, visao.Nome), visao.Selecao);
}

QStringList ComandosEsquema(TDialetoSQL dialeto, bool comIndicesListas)
{
    const TDefinicaoEsquema &def = DefinicaoEsquema();
    QStringList cmds;
    for (const TTabelaEsquema &t : def.Tabelas)
        cmds << criarTabela(dialeto, t);
    for (const TTabelaEsquema &t : def.Tabelas)
        for (const TIndiceEsquema &i : t.Indices)
            if ((comIndicesListas || !i.SoListas) && (dialeto != TDialetoSQL::SQLite || !i.SoServidores))
                cmds << criarIndice(dialeto, t, i);
    for (const TVisaoEsquema &v : def.Visoes)
        cmds << ComandoCriarVisao(dialeto, v);
    for (const TLinhaInicial &l : def.Linhas)
        cmds << inserir(dialeto, l);
    return cmds;
}

QString ScriptEsquema(TDialetoSQL dialeto)
{
    const QString servidor = dialeto == TDialetoSQL::PostgreSQL ? QStringLiteral("PostgreSQL")
                             : dialeto == TDialetoSQL::SQLServer ? QStringLiteral("SQL Server")
                                                                 : QStringLiteral("SQLite");
    QString s = QStringLiteral("-- Tarvo database schema %1 for %2.\n"
                               "-- Generated from the table definitions of the program (data/DefinicaoEsquema.cpp);\n"
                               "-- do not edit by hand. Run it on an empty database; then create the administrator\n"
                               "-- account (table Usuario, TipoUsuario 3) with the program.\n\n")
                    .arg(QString::fromLatin1(VERSAO_ESQUEMA), servidor);
    for (const QString &c : ComandosEsquema(dialeto)) {
        s += c + QStringLiteral(";\n");
        if (dialeto == TDialetoSQL::SQLServer)
            s += QStringLiteral("GO\n");
        s += QLatin1Char('\n');
    }
    return s;
}

QString ArquivoScriptEsquema(TDialetoSQL dialeto)
{
    switch (dialeto) {
    case TDialetoSQL::PostgreSQL:
        return QStringLiteral("esquema/tarvo-postgresql.sql");
    case TDialetoSQL::SQLServer:
        return QStringLiteral("esquema/tarvo-sqlserver.sql");
    case TDialetoSQL::SQLite:
        break;
    }
    return QStringLiteral("esquema/tarvo-sqlite.sql");
}
