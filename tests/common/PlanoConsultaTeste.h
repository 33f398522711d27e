#pragma once
// The plans SQLite makes for the statements a command ran: recorded with
// TComandosVerificadosGravados, explained (EXPLAIN QUERY PLAN) on the test's
// own connection, and judged: a statement on a table of identifiers must
// reach that table by its key, never read it whole nor through another index.

#include "common/VerificacaoSQLTeste.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

// The detail lines of the statement's plan (its marks bound to null).
inline QStringList PlanoSQLite(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    QStringList linhas;
    bool ok = q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    for (qsizetype i = sql.count(QLatin1Char('?')); ok && i > 0; --i)
        q.addBindValue(QVariant());
    if (!ok || !q.exec()) {
        ADD_FAILURE() << "EXPLAIN failed: " << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        return linhas;
    }
    while (q.next())
        linhas << q.value(3).toString();
    return linhas;
}

// The statements of the program (not the test's own) that read or write
// tabela by a list of identifiers ("(RegistroID = ?)"); each binds its values and its plan reaches tabela through
// "(RegistroID=?)" of an index (the key) on every line that names it. The
// number of statements judged (0 fails: nothing was recorded).
inline int ExigirPlanosPelaChave(const QSqlDatabase &db, const QList<TComandoVerificado> &comandos,
                                 const QString &tabela)
{
    const QRegularExpression usa(QStringLiteral("\\b(FROM|UPDATE|INTO)\\s+%1\\b").arg(tabela),
                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression linhaDaTabela(QStringLiteral("^(SCAN|SEARCH) %1\\b").arg(tabela),
                                           QRegularExpression::CaseInsensitiveOption);
    int julgados = 0;
    for (const TComandoVerificado &c : comandos) {
        if (c.DoTeste || !usa.match(c.Sql).hasMatch() || !c.Sql.contains(QLatin1String("(RegistroID = ?)")))
            continue;
        ++julgados;
        SCOPED_TRACE(c.Sql.toStdString());
        EXPECT_TRUE(c.Valores.isEmpty()) << "values in the text: " << c.Valores.join(QLatin1Char(' ')).toStdString();
        const QStringList plano = PlanoSQLite(db, c.Sql);
        bool nomeada = false;
        for (const QString &linha : plano) {
            if (!linhaDaTabela.match(linha).hasMatch())
                continue;
            nomeada = true;
            EXPECT_TRUE(linha.startsWith(QLatin1String("SEARCH")) && linha.contains(QLatin1String("(RegistroID=?)")))
                << "plan: " << linha.toStdString();
        }
        EXPECT_TRUE(nomeada) << "plan names no " << tabela.toStdString() << ": "
                             << plano.join(QLatin1String(" | ")).toStdString();
    }
    return julgados;
}
