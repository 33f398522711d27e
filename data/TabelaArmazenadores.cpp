// The storage classes of a connection: each storage file registers the
// making of its class, for a record kind (REGISTRAR_ARMAZENADOR) or as the
// users' or the pictures' storage; the connection makes them through the
// factories kept here (TDBanco::CriarArmazenador).

#include "data/DBanco.h"
#include "data/ExcecoesDados.h"

#include <QHash>
#include <QMutex>

namespace {

QMutex g_mutexTabela;
QHash<TTipoRegistro, TFabricaArmazenador> &TabelaArmazenadores()
{
    static QHash<TTipoRegistro, TFabricaArmazenador> tabela;
    return tabela;
}

TFabricaUsuario g_fabricaUsuario = nullptr;
TFabricaImagem g_fabricaImagem = nullptr;

// The factory registered in `fabrica`; EDFalhaAcesso when there is none.
template <typename F>
F Registrada(const F &fabrica, const char *oQue)
{
    F registrada = nullptr;
    {
        QMutexLocker trava(&g_mutexTabela);
        registrada = fabrica;
    }
    if (!registrada)
        throw EDFalhaAcesso(QStringLiteral("armazenamento de %1 não registrado").arg(QString::fromUtf8(oQue)));
    return registrada;
}

template <typename F>
bool Registrar(F &lugar, F fabrica)
{
    QMutexLocker trava(&g_mutexTabela);
    lugar = fabrica;
    return true;
}

// Kinds that never have a storage class, whatever is registered.
bool SemArmazenador(TTipoRegistro tipo)
{
    return tipo == tregCotasDuplas || tipo == tregMedicaoDescarga || tipo == tregNenhum27
        || tipo == tregFichaSecaoMedicao;
}

} // namespace

TFabricaArmazenador TDBanco::FabricaArmazenador(TTipoRegistro tipo)
{
    if (SemArmazenador(tipo))
        return nullptr;
    QMutexLocker trava(&g_mutexTabela);
    return TabelaArmazenadores().value(tipo, nullptr);
}

TFabricaUsuario TDBanco::FabricaUsuario()
{
    return Registrada(g_fabricaUsuario, "usuários");
}

TFabricaImagem TDBanco::FabricaImagem()
{
    return Registrada(g_fabricaImagem, "imagens");
}

bool TDBanco::RegistrarArmazenadorUsuario(TFabricaUsuario fabrica)
{
    return Registrar(g_fabricaUsuario, fabrica);
}

bool TDBanco::RegistrarArmazenadorImagem(TFabricaImagem fabrica)
{
    return Registrar(g_fabricaImagem, fabrica);
}

bool TDBanco::RegistrarArmazenador(TTipoRegistro tipo, TFabricaArmazenador fabrica)
{
    QMutexLocker trava(&g_mutexTabela);
    TabelaArmazenadores().insert(tipo, fabrica);
    return true;
}

void TDBanco::RemoverArmazenador(TTipoRegistro tipo)
{
    QMutexLocker trava(&g_mutexTabela);
    TabelaArmazenadores().remove(tipo);
}
