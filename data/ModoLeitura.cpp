// The ways of reading and the page cache of a connection's driver, set for a
// while.

#include "data/ModoLeitura.h"

#include "data/DBanco.h"
#include "data/OpcoesVelocidade.h"

template <typename T>
TDModoLeitura<T>::TDModoLeitura(TDBanco &banco, TDefinir definir, T modo)
    : m_banco(banco), m_driver(banco.Driver()), m_definir(definir)
{
    if (m_driver)
        m_anterior = (m_driver->*m_definir)(modo);
}

template <typename T>
TDModoLeitura<T>::~TDModoLeitura()
{
    if (m_driver && m_banco.Driver() == m_driver && !m_banco.ConexaoPerdida())
        (m_driver->*m_definir)(m_anterior);
}

template class TDModoLeitura<bool>;
template class TDModoLeitura<TPlanoLeitura>;

// ---- Page cache of a run --------------------------------------------------------------

TDCacheTrabalho::TDCacheTrabalho(TDBanco &banco, const TOpcoesVelocidade &opcoes) : m_banco(banco)
{
    TDDriver *driver = banco.Driver();
    if (!driver || opcoes.CacheTrabalho <= 0)
        return;
    // Only a matter of speed: a cache that cannot be sized leaves the run
    // as it was.
    try {
        m_antes = driver->CachePaginas();
        if (m_antes == 0)
            return;
        driver->DefinirCachePaginas(-opcoes.CacheTrabalho);
        m_driver = driver->Numero();
    } catch (...) {
    }
}

TDCacheTrabalho::~TDCacheTrabalho()
{
    TDDriver *driver = m_banco.Driver();
    if (!m_driver || !driver || driver->Numero() != m_driver)
        return;
    try {
        driver->DefinirCachePaginas(m_antes);
    } catch (...) {
    }
}
