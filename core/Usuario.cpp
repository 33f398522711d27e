/*
 * Holds the process's logged-in account and, separately, the identifier and account name of
 * whoever answers for changes. Usuario hands out one shared object without a lock, while the
 * identifier is atomic and the name is guarded by a mutex, so these two can be read from other
 * threads.
 */
#include "core/Usuario.h"

#include <QMutex>
#include <QMutexLocker>
#include <atomic>

QString TBUsuario::NomeTipoUsuario(int nivel)
{
    switch (nivel) {
    case NIVEL_USUARIO_LEITOR:
        return QStringLiteral("Leitor");
    case NIVEL_USUARIO_TECNICO:
        return QStringLiteral("Técnico");
    case NIVEL_USUARIO_ADMINISTRADOR:
        return QStringLiteral("Administrador");
    default:
        return QString();
    }
}

void TBUsuario::Assign(const TBUsuario &outro)
{
    if (&outro == this)
        return;
    UsuarioID = outro.UsuarioID;
    TipoUsuario = outro.TipoUsuario;
    Nome = outro.Nome;
    Empresa = outro.Empresa;
    Departamento = outro.Departamento;
    Telefone = outro.Telefone;
    Email = outro.Email;
    Conta = outro.Conta;
    Senha = outro.Senha;
}

TBUsuario &Usuario()
{
    static TBUsuario usuario;
    return usuario;
}

namespace {
std::atomic<int> g_responsavel{USUARIO_RESPONSAVEL_INICIAL};
QMutex g_mutexConta;
QString g_conta;
} // namespace

int ObterUsuarioResponsavel()
{
    return g_responsavel.load();
}

QString ObterContaResponsavel()
{
    // The lock lasts until the returned copy is made, so a login cannot change the text midway.
    QMutexLocker trava(&g_mutexConta);
    return g_conta;
}

void DefinirUsuarioResponsavel(int usuarioID, const QString &conta)
{
    {
        QMutexLocker trava(&g_mutexConta);
        g_conta = conta;
    }
    g_responsavel.store(usuarioID);
}
