#pragma once
// A file's bytes read or written whole, for the tests of the writers of
// files.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// The whole file; empty when it cannot be read.
inline QByteArray BytesDoArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file made to hold bytes alone (a failure fails the test).
inline void EscreverArquivo(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
