#pragma once
// The rights of the file a writer makes, as any program's file has them: a
// new file gets 0666 less the umask; a file it replaces keeps its own mode
// and its group. Checked under the umasks 022 and 002 (a user's own files,
// and a team's that share a group).
//
// The umask belongs to the whole process: it is set for each write and put
// back at once, by a test that starts no thread of its own meanwhile (the
// writer's own worker is part of the write).

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <functional>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// The umask for the scope, the one before put back at its end.
class TUmaskTeste {
public:
    explicit TUmaskTeste(mode_t mascara) : m_antes(::umask(mascara)) {}
    ~TUmaskTeste() { ::umask(m_antes); }
    TUmaskTeste(const TUmaskTeste &) = delete;
    TUmaskTeste &operator=(const TUmaskTeste &) = delete;

private:
    mode_t m_antes;
};

// A group other than the process's own that this process may give a file
// (any group for the administrator, else one of the user's other groups);
// -1 when there is none.
inline gid_t OutroGrupoTeste()
{
    if (::geteuid() == 0)
        return ::getegid() == 12345 ? 12346 : 12345;
    gid_t grupos[64];
    const int n = ::getgroups(64, grupos);
    for (int i = 0; i < n; ++i)
        if (grupos[i] != ::getegid())
            return grupos[i];
    return gid_t(-1);
}

struct TDireitosArquivoTeste {
    mode_t modo = 0;  // the permission bits
    gid_t grupo = 0;
    ino_t no = 0;     // which file it is
    bool existe = false;
};

inline TDireitosArquivoTeste DireitosArquivoTeste(const QString &arquivo)
{
    struct stat s {};
    if (::stat(QFile::encodeName(arquivo).constData(), &s) != 0)
        return {};
    return {mode_t(s.st_mode & 07777), s.st_gid, s.st_ino, true};
}

// The group a new file in `pasta` takes: the folder's own when it hands it on
// (set-group-ID), the process's otherwise.
inline gid_t GrupoArquivoNovoTeste(const QString &pasta)
{
    struct stat s {};
    if (::stat(QFile::encodeName(pasta).constData(), &s) == 0 && (s.st_mode & S_ISGID) != 0)
        return s.st_gid;
    return ::getegid();
}

// Runs `escrever` on `alvo` as a new file and over existing files of modes
// 0664 and 0640 (of another group, where one can be given), under the umasks
// 022 and 002, and checks the rights of each file written.
inline void ConferirDireitosEscritor(const QString &alvo, const std::function<void(const QString &)> &escrever)
{
    const gid_t outro = OutroGrupoTeste();
    for (const mode_t mascara : {mode_t(022), mode_t(002)}) {
        SCOPED_TRACE(::testing::Message() << "umask 0" << std::oct << mascara);
        // A new file.
        QFile::remove(alvo);
        {
            const TUmaskTeste umask(mascara);
            escrever(alvo);
        }
        const TDireitosArquivoTeste novo = DireitosArquivoTeste(alvo);
        ASSERT_TRUE(novo.existe);
        EXPECT_EQ(novo.modo, mode_t(0666 & ~mascara)) << std::oct << novo.modo;
        EXPECT_EQ(novo.grupo, GrupoArquivoNovoTeste(QFileInfo(alvo).absolutePath()));
        // A file replaced keeps its mode and group, whatever the umask.
        for (const mode_t modo : {mode_t(0664), mode_t(0640)}) {
            SCOPED_TRACE(::testing::Message() << "replaced 0" << std::oct << modo);
            ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), modo), 0);
            const gid_t grupo = outro != gid_t(-1) ? outro : ::getegid();
            ASSERT_EQ(::chown(QFile::encodeName(alvo).constData(), uid_t(-1), grupo), 0);
            const TDireitosArquivoTeste antes = DireitosArquivoTeste(alvo);
            {
                const TUmaskTeste umask(mascara);
                escrever(alvo);
            }
            const TDireitosArquivoTeste substituido = DireitosArquivoTeste(alvo);
            ASSERT_TRUE(substituido.existe);
            EXPECT_EQ(substituido.modo, modo) << std::oct << substituido.modo;
            EXPECT_EQ(substituido.grupo, grupo);
            // A new file took the old one's place: the rights are not merely
            // those of a file left alone.
            EXPECT_NE(substituido.no, antes.no);
        }
    }
}
