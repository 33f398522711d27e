#pragma once
// The one number a statement gives (a count, or a whole-number column of the
// one row a test looks at): the first column of its first row. Every value
// travels bound ("?", in the order of valores) and the text goes through the
// statement check (VerificarSQL) with the place in the test that hands it
// over, as the program's own statements do.
//
// A statement that fails fails the test and gives -1; so does one that gives
// no row. SQL Null gives 0.

#include "core/Excecoes.h"
#include "core/OrigemFonte.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/VerificacaoSQL.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// On a connection of the program, through the data layer (a file, an
// interchange file or the PostgreSQL test server alike).
inline int Contar(TDBanco &banco, const QString &sql, const QVariantList &valores = {},
                  const TOrigemFonte &origem = TOrigemFonte::current())
{
    try {
        TDConsulta c(banco);
        c.Abrir(sql, valores, origem);
        if (c.FimDeDados()) {
            ADD_FAILURE_AT(origem.file_name(), int(origem.line())) << "no row: " << sql.toStdString();
            return -1;
        }
        return c.ValorNaPosicao(0).toInt();
    } catch (const TExcecao &e) {
        ADD_FAILURE_AT(origem.file_name(), int(origem.line()))
            << sql.toStdString() << ": " << e.Mensagem().toStdString();
        return -1;
    }
}

// On a Qt connection the data layer does not own (a scratch database, a file
// the program wrote and the test opens on its own): prepared and bound there.
inline int Contar(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {},
                  const TOrigemFonte &origem = TOrigemFonte::current())
{
    VerificarSQL(sql, origem);
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        ADD_FAILURE_AT(origem.file_name(), int(origem.line()))
            << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return -1;
    }
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        ADD_FAILURE_AT(origem.file_name(), int(origem.line()))
            << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return -1;
    }
    if (!q.next()) {
        ADD_FAILURE_AT(origem.file_name(), int(origem.line())) << "no row: " << sql.toStdString();
        return -1;
    }
    return q.value(0).toInt();
}

// The rows of a table (or view).
inline int ContarLinhas(TDBanco &banco, const QString &tabela, const TOrigemFonte &origem = TOrigemFonte::current())
{
    return Contar(banco, QStringLiteral("SELECT COUNT(*) FROM ") + tabela, {}, origem);
}
inline int ContarLinhas(const QSqlDatabase &db, const QString &tabela,
                        const TOrigemFonte &origem = TOrigemFonte::current())
{
    return Contar(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabela, {}, origem);
}
