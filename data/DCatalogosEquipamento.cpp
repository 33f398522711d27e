/*
 * Binds six equipment and monitoring catalogues to their table columns and registers their storage
 * classes. Four of them hold just a code and a name beside the common columns and share the
 * CodigoNome template; monitoring types and equipment models have one column more and build their
 * maps in place. Each map is a function-local static, built on the first call to its Mapa and
 * reused for every record of that type.
 */
#include "data/DCatalogosEquipamento.h"

#include "core/RegistrosApoio.h"
#include "data/DBanco.h"

#include "core/TextoUtf8.h"

REGISTRAR_ARMAZENADOR(tregTipoMonitoramento, TDTipoMonitoramento)
REGISTRAR_ARMAZENADOR(tregMetodoObtencao, TDMetodoObtencao)
REGISTRAR_ARMAZENADOR(tregTipoFormaTransmissao, TDTipoFormaTransmissao)
REGISTRAR_ARMAZENADOR(tregTipoEquipamento, TDTipoEquipamento)
REGISTRAR_ARMAZENADOR(tregTipoMarca, TDTipoMarca)
REGISTRAR_ARMAZENADOR(tregModeloEquipamento, TDModeloEquipamento)


namespace {

// The code (the key) and the name of a catalogue of codes and names.
template <class R>
TMapaColunas CodigoNome()
{
    // R must have members Codigo and Nome that the map's Inteiro and Textual accept; a type
    // without them fails to compile. The map is returned by value, and each caller keeps it in its
    // own static.
    TMapaColunas m;
    m.Comuns();
    m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
    m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
    return m;
}

} // namespace

// Each class must create the same type that its Mapa is built for, since the map's member pointers
// belong to that type.
std::unique_ptr<TBRegistro> TDTipoMonitoramento::NovoRegistro() const { return std::make_unique<TBTipoMonitoramento>(); }
std::unique_ptr<TBRegistro> TDMetodoObtencao::NovoRegistro() const { return std::make_unique<TBMetodoObtencao>(); }
std::unique_ptr<TBRegistro> TDTipoFormaTransmissao::NovoRegistro() const { return std::make_unique<TBTipoFormaTransmissao>(); }
std::unique_ptr<TBRegistro> TDTipoEquipamento::NovoRegistro() const { return std::make_unique<TBTipoEquipamento>(); }
std::unique_ptr<TBRegistro> TDTipoMarca::NovoRegistro() const { return std::make_unique<TBTipoMarca>(); }
std::unique_ptr<TBRegistro> TDModeloEquipamento::NovoRegistro() const { return std::make_unique<TBModeloEquipamento>(); }

const TMapaColunas &TDTipoMonitoramento::Mapa() const
{
    // Built in place because of Sigla, which CodigoNome does not map; a different Sigla counts as
    // a difference between entries with the same Codigo.
    static const TMapaColunas mapa = [] {
        using R = TBTipoMonitoramento;
        TMapaColunas m;
        m.Comuns();
        m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
        m.Textual<R>(S("Sigla"), &R::Sigla, CAMPO_COMPARADO);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

const TMapaColunas &TDMetodoObtencao::Mapa() const
{
    // Each record type gets its own instantiation and its own static, so a column added here would
    // not show up in the other catalogues.
    static const TMapaColunas mapa = CodigoNome<TBMetodoObtencao>();
    return mapa;
}

const TMapaColunas &TDTipoFormaTransmissao::Mapa() const
{
    static const TMapaColunas mapa = CodigoNome<TBTipoFormaTransmissao>();
    return mapa;
}

const TMapaColunas &TDTipoEquipamento::Mapa() const
{
    static const TMapaColunas mapa = CodigoNome<TBTipoEquipamento>();
    return mapa;
}

const TMapaColunas &TDTipoMarca::Mapa() const
{
    static const TMapaColunas mapa = CodigoNome<TBTipoMarca>();
    return mapa;
}

const TMapaColunas &TDModeloEquipamento::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBModeloEquipamento;
        TMapaColunas m;
        m.Comuns();
        // The make is compared, not key: model 7 of make 1 and model 7 of make 2 have the same key
        // and count as one repeated entry with different contents.
        m.Inteiro<R>(S("MarcaCodigo"), &R::MarcaCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}
