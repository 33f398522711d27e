#pragma once
// Files and folders made read-only for a test as for any user: a process run
// by the administrator writes them all the same, unless it gives up its
// override of file permissions. And another user, for the tests that need
// one: the administrator becomes uid 65534; any other user acts as the
// colleague account the install script makes (tools/install-deps.sh), through
// sudo.

#include "common/EventosTeste.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

// For the calling thread and the scope, gives up the override of file
// permissions that an administrator's process holds, so that a file or
// folder made read-only is read-only to the test as to any user (nothing
// changes for a process without it). `tambem` names more of his powers to
// give up (CAP_FOWNER: changing another user's file's mode; CAP_CHOWN:
// giving a file away, which SQLite does to the companions of another user's
// database when it runs as the administrator).
class TSemSobreposicaoPermissoes {
public:
    explicit TSemSobreposicaoPermissoes(std::initializer_list<int> tambem = {})
    {
        m_cabecalho.version = _LINUX_CAPABILITY_VERSION_3;
        m_cabecalho.pid = 0;
        if (::syscall(SYS_capget, &m_cabecalho, m_antes) != 0)
            return;
        m_lido = true;
        __user_cap_data_struct sem[2];
        std::memcpy(sem, m_antes, sizeof sem);
        sem[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        for (const int capacidade : tambem)
            sem[capacidade / 32].effective &= ~(1u << (capacidade % 32));
        ::syscall(SYS_capset, &m_cabecalho, sem);
    }
    ~TSemSobreposicaoPermissoes()
    {
        if (m_lido)
            ::syscall(SYS_capset, &m_cabecalho, m_antes);
    }
    TSemSobreposicaoPermissoes(const TSemSobreposicaoPermissoes &) = delete;
    TSemSobreposicaoPermissoes &operator=(const TSemSobreposicaoPermissoes &) = delete;

private:
    __user_cap_header_struct m_cabecalho{};
    __user_cap_data_struct m_antes[2]{};
    bool m_lido = false;
};

// Runs `trabalho` in a child process as a colleague would: a user that is not
// the administrator (uid 65534, in the group `grupo` alone) when the test runs
// as the administrator, whom no right stops; else as the test's own user (a
// process cannot become another user by itself: a test that needs one whose
// files this user cannot write runs a program as it, ExecutarComoOutroUsuario).
// Returns what `trabalho` said, or an empty text with the cause in `erro`
// when the child could not run it.
inline QString MensagemComoOutroUsuario(gid_t grupo, const std::function<QString()> &trabalho, std::string &erro)
{
    int tubo[2];
    if (::pipe(tubo) != 0) {
        erro = "no pipe to the child";
        return QString();
    }
    const pid_t filho = ::fork();
    if (filho < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        erro = "no child";
        return QString();
    }
    if (filho == 0) {
        ::close(tubo[0]);
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(grupo, grupo, grupo) != 0
                || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(3);
        const QByteArray mensagem = trabalho().toUtf8();
        qsizetype escrito = 0;
        while (escrito < mensagem.size()) {
            const ssize_t n = ::write(tubo[1], mensagem.constData() + escrito, size_t(mensagem.size() - escrito));
            if (n <= 0)
                ::_exit(4);
            escrito += n;
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    QByteArray lido;
    char bloco[4096];
    ssize_t n;
    while ((n = ::read(tubo[0], bloco, sizeof bloco)) > 0)
        lido.append(bloco, qsizetype(n));
    ::close(tubo[0]);
    int estado = 0;
    if (::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
        erro = "the child did not end cleanly (status " + std::to_string(estado) + ")";
        return QString();
    }
    return QString::fromUtf8(lido);
}

// The account the tests act as where they need another user and do not run
// as the administrator: "tarvo-colega", which tools/install-deps.sh makes
// and lets the user who installed run programs as, through sudo without a
// password (TARVO_TESTE_COLEGA names another).
inline QString ContaColegaTeste()
{
    return qEnvironmentVariableIsEmpty("TARVO_TESTE_COLEGA") ? QStringLiteral("tarvo-colega")
                                                             : qEnvironmentVariable("TARVO_TESTE_COLEGA");
}

// Runs the program `comando` (its name and arguments) as another user and
// waits for it: as uid 65534 (group 65534) when the test runs as the
// administrator, else as ContaColegaTeste() through `sudo -n -u`. True when
// it ran and ended with 0, its output in `saida`; false with the cause in
// `motivo` otherwise. The program reaches only what that user may: the
// folders on the way to the test's files must let others through.
inline bool ExecutarComoOutroUsuario(const QStringList &comando, QByteArray &saida, std::string &motivo)
{
    if (comando.isEmpty()) {
        motivo = "no program to run";
        return false;
    }
    QProcess processo;
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    if (::geteuid() == 0) {
        // The system's programs, as that user finds them (the
        // administrator's own folders may be closed to him).
        const QStringList sistema{QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
        const QString programa = QStandardPaths::findExecutable(comando.first(), sistema);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("PATH"), sistema.join(QLatin1Char(':')));
        processo.setProcessEnvironment(ambiente);
        processo.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                || ::setresuid(65534, 65534, 65534) != 0)
                ::_exit(126);
        });
        processo.start(programa.isEmpty() ? comando.first() : programa, comando.mid(1));
    } else {
        processo.start(QStringLiteral("sudo"), QStringList{QStringLiteral("-n"), QStringLiteral("-u"),
                                                           ContaColegaTeste(), QStringLiteral("--")}
                                                   + comando);
    }
    if (!processo.waitForStarted(ESPERA_MAXIMA_EVENTO_MS)) {
        motivo = "could not start " + processo.program().toStdString() + ": " + processo.errorString().toStdString();
        return false;
    }
    if (!processo.waitForFinished(ESPERA_MAXIMA_EVENTO_MS)) {
        processo.kill();
        processo.waitForFinished(ESPERA_MAXIMA_EVENTO_MS);
        motivo = comando.first().toStdString() + " did not end";
        return false;
    }
    saida = processo.readAllStandardOutput();
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        motivo = comando.join(QLatin1Char(' ')).toStdString() + " as another user ended with "
                 + std::to_string(processo.exitCode()) + ": " + processo.readAllStandardError().trimmed().toStdString();
        return false;
    }
    return true;
}

// Why no test can act as another user here (empty when one can): not the
// administrator, and no colleague account this user may run programs as.
inline std::string SemOutroUsuario()
{
    if (::geteuid() == 0)
        return std::string();
    QByteArray saida;
    std::string motivo;
    if (ExecutarComoOutroUsuario({QStringLiteral("true")}, saida, motivo))
        return std::string();
    return "needs another user: the administrator, or the account " + ContaColegaTeste().toStdString()
           + " that tools/install-deps.sh makes for a user with sudo (" + motivo + ")";
}
