#pragma once
// Files and folders made read-only for a test as for any user: a process run
// by the administrator writes them all the same, unless it gives up its
// override of file permissions.

#include <QByteArray>
#include <QString>

#include <grp.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

// For the calling thread and the scope, gives up the override of file
// permissions that an administrator's process holds, so that a file or
// folder made read-only is read-only to the test as to any user (nothing
// changes for a process without it).
class TSemSobreposicaoPermissoes {
public:
    TSemSobreposicaoPermissoes()
    {
        m_cabecalho.version = _LINUX_CAPABILITY_VERSION_3;
        m_cabecalho.pid = 0;
        if (::syscall(SYS_capget, &m_cabecalho, m_antes) != 0)
            return;
        m_lido = true;
        __user_cap_data_struct sem[2];
        std::memcpy(sem, m_antes, sizeof sem);
        sem[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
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
// as the administrator, whom no right stops; else as the test's own user.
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
