/*
 * Binds six catalogue record types to the columns of their tables and registers a storage class
 * for each. Each Mapa builds its column list on the first call and returns the same object from
 * then on; the list holds member pointers, not values, so one list serves every record of its
 * type. Rivers also have child rows: TDRio::LerFilha fills the river's state list from them, and
 * TDRio::GravarFilhos hands that list over to be written again, both through the one map from
 * MapaEstadosRio.
 */
#include "data/DCatalogos.h"

#include "core/RegistrosInventario.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"

#include "core/TextoUtf8.h"

REGISTRAR_ARMAZENADOR(tregBacia, TDBacia)
REGISTRAR_ARMAZENADOR(tregSubBacia, TDSubBacia)
REGISTRAR_ARMAZENADOR(tregRio, TDRio)
REGISTRAR_ARMAZENADOR(tregEstado, TDEstado)
REGISTRAR_ARMAZENADOR(tregMunicipio, TDMunicipio)
REGISTRAR_ARMAZENADOR(tregEntidade, TDEntidade)


std::unique_ptr<TBRegistro> TDBacia::NovoRegistro() const { return std::make_unique<TBBacia>(); }
// The type created here must be the one whose members the same class's Mapa names, because the map
// reaches the fields through that type.
std::unique_ptr<TBRegistro> TDSubBacia::NovoRegistro() const { return std::make_unique<TBSubBacia>(); }
std::unique_ptr<TBRegistro> TDRio::NovoRegistro() const { return std::make_unique<TBRio>(); }
std::unique_ptr<TBRegistro> TDEstado::NovoRegistro() const { return std::make_unique<TBEstado>(); }
std::unique_ptr<TBRegistro> TDMunicipio::NovoRegistro() const { return std::make_unique<TBMunicipio>(); }
std::unique_ptr<TBRegistro> TDEntidade::NovoRegistro() const { return std::make_unique<TBEntidade>(); }

namespace {

// Describes one child row by its position i in the river's list. The casts are unchecked, so the
// record passed in must be a TBRio.
TMapaFilhos EstadosRio()
{
    TMapaFilhos m;
    m.Numero(S("EstadoCodigo"), TTipoCampo::Inteiro,
             [](const TBRegistro &r, int i) { return double(static_cast<const TBRio &>(r).GetEstado(i)); },
             [](TBRegistro &r, int i, double v) { static_cast<TBRio &>(r).SetEstado(i, int(v)); });
    return m;
}

const TMapaFilhos &MapaEstadosRio()
{
    // Static because TDRio::TabelasMapeadas gives out its address, which must stay valid after the
    // call returns.
    static const TMapaFilhos mapa = EstadosRio();
    return mapa;
}

} // namespace

const TMapaColunas &TDBacia::Mapa() const
{
    // The lambda runs once, on the first call, and C++ guards that first run against concurrent
    // callers.
    static const TMapaColunas mapa = [] {
        using R = TBBacia;
        TMapaColunas m;
        m.Comuns();
        // Codigo identifies a repeated basin; Nome is then compared with the stored one.
        m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

const TMapaColunas &TDSubBacia::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBSubBacia;
        TMapaColunas m;
        m.Comuns();
        // The basin code is compared but is not part of the key: sub-basins (basin 1, code 10) and
        // (basin 2, code 10) share the key 10 and differ in a compared column.
        m.Inteiro<R>(S("BaciaCodigo"), &R::BaciaCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        m.Inteiro<R>(S("Jurisdicao"), &R::Jurisdicao, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

const TMapaColunas &TDRio::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBRio;
        TMapaColunas m;
        m.Comuns();
        // Both parent codes are compared columns, so Codigo alone identifies a river across all
        // basins.
        m.Inteiro<R>(S("BaciaCodigo"), &R::BaciaCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("SubBaciaCodigo"), &R::SubBaciaCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        m.Inteiro<R>(S("Jurisdicao"), &R::Jurisdicao, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

QList<TTabelaMapeada> TDRio::TabelasMapeadas() const
{
    // Each entry fills one of the two pointers: the record map for the river's own table, the
    // child map for its list of states.
    return {{S("Rio"), &Mapa(), nullptr}, {S("RioEstado0101"), nullptr, &MapaEstadosRio()}};
}

void TDRio::LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    // Any other table name is ignored, whatever its case, and leaves the record as it was.
    if (tabela.compare(S("RioEstado0101"), Qt::CaseInsensitive) != 0)
        return;
    auto &r = static_cast<TBRio &>(registro);
    // The list gets its size before the loop fills positions 1 to n. With no rows the size is 0
    // and the loop does not run.
    r.SetNumEstados(consulta.NumRegistros());
    // List positions start at 1 and advance together with the cursor, so three rows fill 1, 2 and
    // 3 in query order.
    int i = 1;
    for (consulta.Primeiro(); !consulta.FimDeDados(); consulta.Proximo(), ++i)
        MapaEstadosRio().Ler(consulta, r, i);
}

// The flag for a new record is left unnamed because the states are written the same way for a new
// river and an existing one.
void TDRio::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool)
{
    const auto &r = static_cast<const TBRio &>(registro);
    RegravarFilhos(m_banco, consulta, S("RioEstado0101"), r, r.GetNumEstados(), MapaEstadosRio());
}

const TMapaColunas &TDEstado::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBEstado;
        TMapaColunas m;
        m.Comuns();
        m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
        // As a compared column, a different CodigoIBGE alone makes two states with the same Codigo
        // differ.
        m.Inteiro<R>(S("CodigoIBGE"), &R::CodigoIBGE, CAMPO_COMPARADO);
        m.Textual<R>(S("Sigla"), &R::Sigla, CAMPO_COMPARADO);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

const TMapaColunas &TDMunicipio::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBMunicipio;
        TMapaColunas m;
        m.Comuns();
        // The state code is compared, not key, so a municipality's Codigo must be unique across
        // states.
        m.Inteiro<R>(S("EstadoCodigo"), &R::EstadoCodigo, CAMPO_COMPARADO);
        m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
        m.Inteiro<R>(S("CodigoIBGE"), &R::CodigoIBGE, CAMPO_COMPARADO);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

const TMapaColunas &TDEntidade::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBEntidade;
        TMapaColunas m;
        m.Comuns();
        m.Inteiro<R>(S("Codigo"), &R::Codigo, CAMPO_CHAVE);
        m.Textual<R>(S("Sigla"), &R::Sigla, CAMPO_COMPARADO);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}
