#pragma once
// What other processes see of the program's hold on an SQLite file: who holds
// SQLite's lock on it, as the kernel tells another process, and what another
// program (SQLite's own sqlite3) reads of it after opening and closing it.

#include <QFile>
#include <QProcess>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Where SQLite takes a reader's lock on a database file (os_unix.c: the
// shared range after the pending and reserved bytes at 1 GiB).
inline constexpr off_t BYTE_PENDENTE_SQLITE = 0x40000000;
inline constexpr off_t PRIMEIRO_COMPARTILHADO_SQLITE = BYTE_PENDENTE_SQLITE + 2;
inline constexpr off_t TAMANHO_COMPARTILHADO_SQLITE = 510;

// SQLite's lock on the -shm of a database in WAL mode: every connection that
// has the file open holds a shared lock on its "dead man switch" byte
// (os_unix.c: UNIX_SHM_DMS, after the eight lock bytes at 120).
inline constexpr off_t BYTE_DMS_SHM_SQLITE = 128;

enum class TDonoTrava { Nenhum, EstePrograma, Outro, Falha };

// Who holds a lock on the bytes [inicio, inicio + tamanho) of the file, as the
// kernel tells a child process (the kernel never reports a process's own
// locks to itself). The child makes only system calls before it ends.
inline TDonoTrava DonoDaTravaEm(const QString &arquivo, off_t inicio, off_t tamanho)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    const pid_t programa = ::getpid();
    const pid_t filho = ::fork();
    if (filho == 0) {
        const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            ::_exit(3);
        struct flock trava {};
        trava.l_type = F_WRLCK;
        trava.l_whence = SEEK_SET;
        trava.l_start = inicio;
        trava.l_len = tamanho;
        if (::fcntl(fd, F_GETLK, &trava) != 0)
            ::_exit(3);
        if (trava.l_type == F_UNLCK)
            ::_exit(0);
        ::_exit(trava.l_pid == programa ? 1 : 2);
    }
    if (filho < 0)
        return TDonoTrava::Falha;
    int estado = 0;
    if (::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
        return TDonoTrava::Falha;
    switch (WEXITSTATUS(estado)) {
    case 0:
        return TDonoTrava::Nenhum;
    case 1:
        return TDonoTrava::EstePrograma;
    case 2:
        return TDonoTrava::Outro;
    default:
        return TDonoTrava::Falha;
    }
}

// Who holds a lock on SQLite's shared bytes of the database file.
inline TDonoTrava DonoDaTrava(const QString &arquivo)
{
    return DonoDaTravaEm(arquivo, PRIMEIRO_COMPARTILHADO_SQLITE, TAMANHO_COMPARTILHADO_SQLITE);
}

// Who holds SQLite's lock on the -shm beside the database file.
inline TDonoTrava DonoDaTravaShm(const QString &arquivo)
{
    return DonoDaTravaEm(arquivo + QStringLiteral("-shm"), BYTE_DMS_SHM_SQLITE, 1);
}

// Whether another process may take a write lock on the whole file now (no
// process holds any lock on any byte of it), as a program that replaces or
// removes a database it takes for unused asks; a missing file counts as free.
// The child makes only system calls before it ends.
inline bool OutroProcessoTravaArquivoInteiro(const QString &arquivo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    const pid_t filho = ::fork();
    if (filho == 0) {
        const int fd = ::open(nome.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            ::_exit(errno == ENOENT ? 0 : 3);
        struct flock trava {};
        trava.l_type = F_WRLCK;
        trava.l_whence = SEEK_SET;
        trava.l_start = 0;
        trava.l_len = 0;
        ::_exit(::fcntl(fd, F_SETLK, &trava) == 0 ? 0 : 1);
    }
    int estado = 0;
    return filho > 0 && ::waitpid(filho, &estado, 0) == filho && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// Runs the sqlite3 program (another program, SQLite's own) on the file: it
// opens the file, runs the statement and closes it, as the last connection
// would if no other held the file. Its output, trimmed.
inline QString OutroProgramaSQLite(const QString &arquivo, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {arquivo, sql});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("falhou: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Leaves the SQLite file with a hot journal, as a program killed in the
// middle of a write leaves it: python3's sqlite3 writes a table larger than
// its cache in a transaction (in rollback-journal mode) and ends without a
// commit. Empty on success, else what went wrong.
inline QString DeixarDiarioPendente(const QString &arquivo)
{
    QProcess outro;
    outro.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import os, sqlite3, sys\n"
                                "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                "c.execute('PRAGMA journal_mode=DELETE')\n"
                                "c.execute('PRAGMA cache_size=2')\n"
                                "c.execute('BEGIN IMMEDIATE')\n"
                                "c.execute('CREATE TABLE Meio (N INTEGER, T TEXT)')\n"
                                "for n in range(3000):\n"
                                "    c.execute('INSERT INTO Meio VALUES (?, ?)', (n, 'x' * 200))\n"
                                "os._exit(0)\n"),
                 arquivo});
    if (!outro.waitForFinished(-1))
        return outro.errorString();
    if (outro.exitStatus() != QProcess::NormalExit || outro.exitCode() != 0)
        return QString::fromUtf8(outro.readAllStandardError());
    return QString();
}
