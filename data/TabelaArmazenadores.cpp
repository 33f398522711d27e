// The storage classes of a connection: each storage file registers the
// making of its class, for a record kind (REGISTRAR_ARMAZENADOR) or as the
// users' or the pictures' storage; the connection makes them from here.

#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DImagem.h"
#include "data/DUsuario.h"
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

// The storage the factory registered in `fabrica` makes on banco.
template <typename T>
std::unique_ptr<T> Criar(std::unique_ptr<T> (*const &fabrica)(TDBanco &), TDBanco &banco, const char *oQue)
{
    std::unique_ptr<T> (*registrada)(TDBanco &) = nullptr;
    {
        QMutexLocker trava(&g_mutexTabela);
        registrada = fabrica;
    }
    if (!registrada)
        throw EDFalhaAcesso(QStringLiteral("armazenamento de %1 não registrado").arg(QString::fromUtf8(oQue)));
    return registrada(banco);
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

std::unique_ptr<TDRegistro> TDBanco::CriarArmazenador(TTipoRegistro tipo)
{
    if (SemArmazenador(tipo))
        return nullptr;
    TFabricaArmazenador fabrica = nullptr;
    {
        QMutexLocker trava(&g_mutexTabela);
        fabrica = TabelaArmazenadores().value(tipo, nullptr);
    }
    return fabrica ? fabrica(*this) : nullptr;
}

std::unique_ptr<TDUsuario> TDBanco::CriarArmazenadorUsuario()
{
    return Criar(g_fabricaUsuario, *this, "usuários");
}

std::unique_ptr<TDImagem> TDBanco::CriarArmazenadorImagem()
{
    return Criar(g_fabricaImagem, *this, "imagens");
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
