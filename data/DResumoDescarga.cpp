/*
 * Describes the columns of two measurement kinds, and which of them identify a measurement and
 * which only tell copies apart. The shared base uses each map to read, write and look for repeats,
 * so a change of role here changes what counts as a repeated record. The discharge summary also
 * carries a drainage area that its map does not hold: Completar fills it for one record and
 * CompletarPeriodo for a list.
 */
#include "data/DResumoDescarga.h"

#include "core/RegistrosMedicao.h"
#include "data/DSeriesDiarias.h"

#include <QHash>

REGISTRAR_ARMAZENADOR(tregResumoDescarga, TDResumoDescarga)
REGISTRAR_ARMAZENADOR(tregSedimentos, TDSedimentos)

std::unique_ptr<TBRegistro> TDResumoDescarga::NovoRegistro() const
{
    return std::make_unique<TBResumoDescarga>();
}

const TMapaColunas &TDResumoDescarga::Mapa() const
{
    // Built on first use and kept for the process. The base hands out its address, and
    // RepetidosMapa keeps statement texts by that address, so the map must stay one static object.
    static const TMapaColunas mapa = [] {
        using R = TBResumoDescarga;
        TMapaColunas m;
        m.Medicao();
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("Hora"), &R::Hora, TTipoCampo::Hora, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("NumMedicao"), &R::NumMedicao, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("Cota"), &R::Cota, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Vazao"), &R::Vazao, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("AreaMolhada"), &R::AreaMolhada, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Largura"), &R::Largura, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("VelMedia"), &R::VelMedia, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Profundidade"), &R::Profundidade, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Textual<R>(QStringLiteral("Tecnico"), &R::Tecnico);
        m.Inteiro<R>(QStringLiteral("MedidorVazao"), &R::MedidorVazao);
        return m;
    }();
    return mapa;
}

void TDResumoDescarga::Completar(TBRegistro &registro)
{
    auto &r = static_cast<TBResumoDescarga &>(registro);
    r.AreaDrenagem = AreaDrenagemEstacao(m_banco, r.EstacaoCodigo);
}

void TDResumoDescarga::CompletarPeriodo(TListaRegistros &registros)
{
    // One station lookup per distinct code: 300 records from 2 stations cost 2 lookups, not 300. A
    // null area is kept like any other, so a station without one is not asked for again.
    QHash<int, double> areas;
    for (auto &registro : registros) {
        auto &r = static_cast<TBResumoDescarga &>(*registro);
        auto it = areas.constFind(r.EstacaoCodigo);
        if (it == areas.constEnd())
            it = areas.insert(r.EstacaoCodigo, AreaDrenagemEstacao(m_banco, r.EstacaoCodigo));
        r.AreaDrenagem = *it;
    }
}

std::unique_ptr<TBRegistro> TDSedimentos::NovoRegistro() const
{
    return std::make_unique<TBSedimentos>();
}

const TMapaColunas &TDSedimentos::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBSedimentos;
        TMapaColunas m;
        m.Medicao();
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("Hora"), &R::Hora, TTipoCampo::Hora, CAMPO_CHAVE);
        // Compared here, though a key in the discharge summary, and the two roles treat null
        // differently: a null key is left out of the query, a null compared value becomes IS Null.
        // With the same date and hour, a sediment record without a number does not match a stored
        // number 3, while a summary without one can.
        m.Inteiro<R>(QStringLiteral("NumMedicao"), &R::NumMedicao, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("DataLiq"), &R::DataLiq, TTipoCampo::Data, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("HoraLiq"), &R::HoraLiq, TTipoCampo::Hora, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("NumMedicaoLiq"), &R::NumMedicaoLiq, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Cota"), &R::Cota, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Vazao"), &R::Vazao, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("AreaMolhada"), &R::AreaMolhada, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Largura"), &R::Largura, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("VelMedia"), &R::VelMedia, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("ConcentracaoMatSuspensao"), &R::ConcentracaoMatSuspensao, TTipoCampo::Real,
                  CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CotaDeMedicao"), &R::CotaDeMedicao, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("TemperaturaDaAgua"), &R::TemperaturaDaAgua, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("ConcentracaoDaAmostraExtra"), &R::ConcentracaoDaAmostraExtra, TTipoCampo::Real,
                  CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CondutividadeEletrica"), &R::CondutividadeEletrica, TTipoCampo::Real,
                  CAMPO_COMPARADO);
        m.Textual<R>(QStringLiteral("Observacoes"), &R::Observacoes);
        return m;
    }();
    return mapa;
}
