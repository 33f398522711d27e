#pragma once
// A file's bytes read or written whole, and all a writer that refuses it must
// leave of it, for the tests of the writers of files.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sys/stat.h>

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

// What a file is: its bytes, owner, group, permission bits and identity on
// the disk (a new file in its place is another file). Of the name itself: a
// symbolic link is not followed. All zero when there is no such name.
struct TEstadoArquivoTeste {
    QByteArray bytes;
    uid_t dono = 0;
    gid_t grupo = 0;
    mode_t modo = 0;
    ino_t no = 0;
    bool operator==(const TEstadoArquivoTeste &) const = default;
};

inline TEstadoArquivoTeste EstadoArquivoTeste(const QString &arquivo)
{
    struct stat s {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &s) != 0)
        return {};
    return {BytesDoArquivo(arquivo), s.st_uid, s.st_gid, mode_t(s.st_mode & 07777), s.st_ino};
}
