#pragma once
// What a killed process left in an SQLite database file, for the tests that
// kill an import at random moments: the file's rows as one digest per table
// (its integrity checked first), the tables two digests differ in, and a
// fresh copy of a database file (without the companions of an earlier copy).

#include "common/TextoTeste.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

// Opens the SQLite file on a plain connection of its own, checks its
// integrity and hands the connection to ler.
template <class F>
inline void LerArquivo(const QString &arquivo, F ler)
{
    const QString nome = S("queda-leitura");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(S("PRAGMA integrity_check")) && q.next());
        EXPECT_EQ(q.value(0).toString(), S("ok"));
        ler(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// The rows of every table, one digest per table (the audit dates left out:
// they are the day of the run). Also checks the file's integrity.
inline std::map<QString, QByteArray> Conteudo(const QString &arquivo)
{
    std::map<QString, QByteArray> conteudo;
    LerArquivo(arquivo, [&](QSqlDatabase &db) {
        QSqlQuery q(db);
        QStringList tabelas;
        EXPECT_TRUE(q.exec(S("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")));
        while (q.next())
            tabelas << q.value(0).toString();
        for (const QString &tabela : tabelas) {
            QStringList colunas;
            const QSqlRecord r = db.record(tabela);
            for (int i = 0; i < r.count(); ++i)
                if (r.fieldName(i) != S("DataIns") && r.fieldName(i) != S("DataAlt"))
                    colunas << S("quote(%1)").arg(r.fieldName(i));
            QSqlQuery linhas(db);
            EXPECT_TRUE(linhas.exec(S("SELECT %1 FROM %2").arg(colunas.join(S(" || ',' || ")), tabela)))
                << linhas.lastError().text().toStdString();
            QStringList todas;
            while (linhas.next())
                todas << linhas.value(0).toString();
            todas.sort();
            conteudo[tabela] = QCryptographicHash::hash(todas.join('\n').toUtf8(), QCryptographicHash::Sha1).toHex()
                               + ' ' + QByteArray::number(todas.size());
        }
    });
    return conteudo;
}

// The tables whose rows differ.
inline QStringList Diferentes(const std::map<QString, QByteArray> &a, const std::map<QString, QByteArray> &b)
{
    QStringList tabelas;
    for (const auto &[tabela, resumo] : a) {
        const auto outro = b.find(tabela);
        if (outro == b.end() || outro->second != resumo)
            tabelas << tabela + S(" ") + QString::fromLatin1(resumo)
                           + S(" / ") + (outro == b.end() ? S("-") : QString::fromLatin1(outro->second));
    }
    return tabelas;
}

inline void CopiarBanco(const QString &de, const QString &para)
{
    for (const char *sufixo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(para + QLatin1String(sufixo));
    ASSERT_TRUE(QFile::copy(de, para));
}
