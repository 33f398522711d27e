#pragma once
// Settings of a connection's driver held for a while: a way of reading of its
// SELECTs, and the size of its page cache for a long run. Each is put back
// as it was when the object goes, unless the connection was closed, lost or
// opened again meanwhile (its driver took the setting along).

#include "data/DDriver.h"

class TDBanco;
struct TOpcoesVelocidade;

// The page cache of a connection sized for a long run while the object lives
// (TOpcoesVelocidade::CacheTrabalho), then put back as it was; nothing where
// the option is 0, the driver has no cache to size or sizing it failed (it
// raises nothing). A connection closed or opened again meanwhile keeps what
// it has.
class TDCacheTrabalho {
public:
    TDCacheTrabalho(TDBanco &banco, const TOpcoesVelocidade &opcoes);
    ~TDCacheTrabalho();
    TDCacheTrabalho(const TDCacheTrabalho &) = delete;
    TDCacheTrabalho &operator=(const TDCacheTrabalho &) = delete;

private:
    TDBanco &m_banco;
    quint64 m_driver = 0;  // the number of the driver sized, 0 for none
    int m_antes = 0;
};

// While it lives, one way of reading of banco's connection is on (a setter of
// TDDriver that returns the setting before); the setting before comes back
// when it goes, unless the connection was closed or lost meanwhile (its driver
// took the setting along).
template <typename T>
class TDModoLeitura {
public:
    TDModoLeitura(const TDModoLeitura &) = delete;
    TDModoLeitura &operator=(const TDModoLeitura &) = delete;

protected:
    using TDefinir = T (TDDriver::*)(T);
    TDModoLeitura(TDBanco &banco, TDefinir definir, T modo);
    ~TDModoLeitura();

private:
    TDBanco &m_banco;
    TDDriver *m_driver;
    TDefinir m_definir;
    T m_anterior{};
};

extern template class TDModoLeitura<bool>;
extern template class TDModoLeitura<TPlanoLeitura>;

// While it lives, the SELECTs of banco's connection read a page of a list
// (TDDriver::DefinirPlanoLeitura).
class TLeituraDePagina : public TDModoLeitura<TPlanoLeitura> {
public:
    explicit TLeituraDePagina(TDBanco &banco)
        : TDModoLeitura(banco, &TDDriver::DefinirPlanoLeitura, TPlanoLeitura::Pagina)
    {
    }
};

// While it lives, the SELECTs of banco's connection read the first rows of
// a sorted list (TDDriver::DefinirPlanoLeitura).
class TLeituraOrdenada : public TDModoLeitura<TPlanoLeitura> {
public:
    explicit TLeituraOrdenada(TDBanco &banco)
        : TDModoLeitura(banco, &TDDriver::DefinirPlanoLeitura, TPlanoLeitura::Ordenada)
    {
    }
};

// While it lives, the SELECTs of banco's connection read their whole result
// at once (TDDriver::DefinirLeituraDireta).
class TLeituraDireta : public TDModoLeitura<bool> {
public:
    explicit TLeituraDireta(TDBanco &banco) : TDModoLeitura(banco, &TDDriver::DefinirLeituraDireta, true) {}
};
