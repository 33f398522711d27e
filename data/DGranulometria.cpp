/*
 * Ties the grain-size record to its table columns through one map that pairs each column name with
 * the record member holding its value. The base class works from that map and from the empty
 * records made here, so a new column is added by adding one entry.
 */
#include "data/DGranulometria.h"

#include "core/RegistrosMedicao.h"

REGISTRAR_ARMAZENADOR(tregGranulometria, TDGranulometria)

std::unique_ptr<TBRegistro> TDGranulometria::NovoRegistro() const
{
    return std::make_unique<TBGranulometria>();
}

const TMapaColunas &TDGranulometria::Mapa() const
{
    // Built on the first call and shared by every object of the class; nothing changes it
    // afterwards.
    static const TMapaColunas mapa = [] {
        using R = TBGranulometria;
        TMapaColunas m;
        m.Medicao();
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("HoraInicial"), &R::HoraInicial, TTipoCampo::Hora, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("HoraFinal"), &R::HoraFinal, TTipoCampo::Hora, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Cota"), &R::Cota, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("Largura"), &R::Largura, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TipoAmostra"), &R::TipoAmostra, CAMPO_COMPARADO);
        m.Textual<R>(QStringLiteral("TipoColeta"), &R::TipoColeta, CAMPO_COMPARADO);
        m.Textual<R>(QStringLiteral("TipoEquip"), &R::TipoEquip, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("ProfTotal"), &R::ProfTotal, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("OrdemColeta"), &R::OrdemColeta, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("DistPTOInicial"), &R::DistPTOInicial, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("ChuvaUlt48"), &R::ChuvaUlt48, CAMPO_COMPARADO);
        // Materials count from 1 to NUM_MATERIAIS inclusive. The lambdas outlive the loop, so they
        // capture i by value. Their casts are unchecked: the record passed in must be a
        // TBGranulometria, as NovoRegistro makes.
        for (int i = 1; i <= TBGranulometria::NUM_MATERIAIS; ++i)
            m.Numero(TBGranulometria::CampoMaterial(i), TTipoCampo::Simples, CAMPO_COMPARADO,
                     [i](const TBRegistro &r) { return static_cast<const R &>(r).GetMaterial(i); },
                     [i](TBRegistro &r, double v) { static_cast<R &>(r).SetMaterial(i, v); });
        return m;
    }();
    return mapa;
}
