#pragma once
// A scratch SQLite database in a temporary folder, on a connection of its
// own, removed with the object: the interchange upgrade texts are run on it.

#include "common/ContagemTeste.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

class BancoRascunho
{
public:
    BancoRascunho()
        : nome_(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db.setDatabaseName(dir_.filePath(QStringLiteral("rascunho.db")));
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    }
    ~BancoRascunho()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(nome_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(nome_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(nome_); }
    // Runs a statement; the error text when it fails, empty otherwise.
    QString Executar(const QString &sql) const
    {
        QSqlQuery q(db());
        return q.exec(sql) ? QString() : q.lastError().text();
    }
    QStringList ColunasDe(const QString &objeto) const
    {
        QSqlQuery q(db());
        QStringList n;
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(objeto));
        while (q.next())
            n << q.value(1).toString();
        return n;
    }
    int Contar(const QString &sql, const QVariantList &valores = {},
               const TOrigemFonte &origem = TOrigemFonte::current()) const
    {
        return ::Contar(db(), sql, valores, origem);
    }

private:
    QTemporaryDir dir_;
    QString nome_;
};
