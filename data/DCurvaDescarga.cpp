/*
 * Stores rating curves and cross sections, each as one parent row plus numbered child rows. Static
 * maps pair every column with a getter and a setter of the record, and the same maps serve reading
 * and writing, so a column is described in one place. On loading, LerFilhos empties the record's
 * child table and refills it row by row from an ordered query; on saving, GravarFilhos hands the
 * record, its row count and the child map to RegravarFilhos. Child rows count from 1 throughout.
 */
#include "data/DCurvaDescarga.h"

#include "core/CurvaDescarga.h"

#include <cmath>

REGISTRAR_ARMAZENADOR(tregCurvaDescarga, TDCurvaDescarga)
REGISTRAR_ARMAZENADOR(tregPerfilTransversal, TDPerfilTransversal)

namespace {

// Stage of table row i of a curve: the row's own stage when the record holds
// one (read from storage, so that each discharge keeps its stage whatever the
// sign of the step), else the lowest stage plus i - 1 steps; the null real
// when neither is known.
double CotaLinha(const TBCurvaDescarga &c, int i)
{
    // The count is tested first, so a row past the end of the stage list is never asked for and
    // falls through to the computed stage.
    if (i <= c.GetNumTabelaCota() && !EhNulo(c.GetTabelaCota(i)))
        return c.GetTabelaCota(i);
    if (EhNulo(c.CotaMinima) || EhNulo(c.TabelaPassoCota))
        return NULO_REAL;
    // Row 1 sits on the lowest stage itself: with CotaMinima 100 and a step of 10, row 1 gives 100
    // and row 3 gives 100 + 2 * 10 = 120.
    return c.CotaMinima + (i - 1) * c.TabelaPassoCota;
}

// A curve's table: the discharge of each row and the stage it was entered
// for, read back as a whole number.
const TMapaFilhos &MapaTabelaVazao()
{
    // Built on the first call and shared by all later ones. It has to be static because
    // TabelasMapeadas hands out its address.
    static const TMapaFilhos mapa = [] {
        using R = TBCurvaDescarga;
        TMapaFilhos m;
        m.Numero(QStringLiteral("Vazao"), TTipoCampo::Simples,
                 [](const TBRegistro &r, int i) { return static_cast<const R &>(r).GetTabelaVazao(i); },
                 [](TBRegistro &r, int i, double v) { static_cast<R &>(r).SetTabelaVazao(i, v); });
        // The getter goes through CotaLinha, not the record's stage list, so a curve that holds
        // only a lowest stage and a step still gets a stage written beside each discharge.
        m.Numero(QStringLiteral("Cota"), TTipoCampo::Real,
                 [](const TBRegistro &r, int i) { return CotaLinha(static_cast<const R &>(r), i); },
                 [](TBRegistro &r, int i, double v) {
                     // The record keeps stages as integers, so 120.6 in the column becomes 121.
                     // Null is turned into the integer null before the rounding, since rounding
                     // the null real would not give NULO_INT.
                     static_cast<R &>(r).SetTabelaCota(i, EhNulo(v) ? NULO_INT : int(std::lround(v)));
                 });
        return m;
    }();
    return mapa;
}

// A cross section's verticals.
const TMapaFilhos &MapaVerticais()
{
    static const TMapaFilhos mapa = [] {
        using R = TBPerfilTransversal;
        TMapaFilhos m;
        // Unlike the stage of a curve, distance and stage of a vertical pass through unchanged,
        // with no rounding and no computed value.
        m.Numero(QStringLiteral("Distancia"), TTipoCampo::Simples,
                 [](const TBRegistro &r, int i) { return static_cast<const R &>(r).GetVerticalDistancia(i); },
                 [](TBRegistro &r, int i, double v) { static_cast<R &>(r).SetVerticalDistancia(i, v); });
        m.Numero(QStringLiteral("Cota"), TTipoCampo::Simples,
                 [](const TBRegistro &r, int i) { return static_cast<const R &>(r).GetVerticalCota(i); },
                 [](TBRegistro &r, int i, double v) { static_cast<R &>(r).SetVerticalCota(i, v); });
        return m;
    }();
    return mapa;
}

} // namespace

// ---- TDCurvaDescarga ---------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDCurvaDescarga::NovoRegistro() const
{
    return std::make_unique<TBCurvaDescarga>();
}

const TMapaColunas &TDCurvaDescarga::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBCurvaDescarga;
        TMapaColunas m;
        m.Medicao();
        // The four CAMPO_CHAVE fields from here on are the ones CondicoesPeriodo and OrdemPeriodo
        // name, with the same field types; a change to one of the three places must be carried to
        // the others.
        m.Real<R>(QStringLiteral("PeriodoValidadeInicio"), &R::PeriodoValidadeInicio, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("PeriodoValidadeFim"), &R::PeriodoValidadeFim, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("CotaMaxima"), &R::CotaMaxima, TTipoCampo::Simples, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("CotaMinima"), &R::CotaMinima, TTipoCampo::Simples, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("TipoCurva"), &R::TipoCurva, CAMPO_COMPARADO);
        m.Textual<R>(QStringLiteral("NumeroCurva"), &R::NumeroCurva, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TipoEquacao"), &R::TipoEquacao, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CoefA"), &R::CoefA, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CoefH0"), &R::CoefH0, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CoefN"), &R::CoefN, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CoefA0"), &R::CoefA0, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CoefA1"), &R::CoefA1, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CoefA2"), &R::CoefA2, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("CoefA3"), &R::CoefA3, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("TabelaPassoCota"), &R::TabelaPassoCota, TTipoCampo::Simples, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

// Dates alone do not single out a curve: two may share a validity period and cover different stage
// ranges, say 0 to 200 and 200 to 500, so both stage limits are compared too.
void TDCurvaDescarga::CondicoesPeriodo(TDComandoSQL &c, const TBSerieInfo &serie) const
{
    AdicionarCondicao(c, QStringLiteral("PeriodoValidadeInicio"), TTipoCampo::Data, QStringLiteral("="), serie.Inicio);
    AdicionarCondicao(c, QStringLiteral("PeriodoValidadeFim"), TTipoCampo::Data, QStringLiteral("="), serie.Fim);
    AdicionarCondicao(c, QStringLiteral("CotaMinima"), TTipoCampo::Simples, QStringLiteral("="), serie.CotaMinima);
    AdicionarCondicao(c, QStringLiteral("CotaMaxima"), TTipoCampo::Simples, QStringLiteral("="), serie.CotaMaxima);
}

QStringList TDCurvaDescarga::OrdemPeriodo() const
{
    return {QStringLiteral("PeriodoValidadeInicio"), QStringLiteral("PeriodoValidadeFim"), QStringLiteral("CotaMinima"),
            QStringLiteral("CotaMaxima")};
}

QList<TTabelaMapeada> TDCurvaDescarga::TabelasMapeadas() const
{
    // The parent table carries only a column map and the child table only a child map; the unused
    // pointer of each entry is null.
    return {{QStringLiteral("CurvaDescarga"), &Mapa(), nullptr},
            {QStringLiteral("CurvaDescargaTabelaVazao"), nullptr, &MapaTabelaVazao()}};
}

void TDCurvaDescarga::LerFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    auto &r = static_cast<TBCurvaDescarga &>(registro);
    // The position of a row in the result becomes its index in the record, so the order matters.
    // Vazao settles the order of rows with equal stages.
    AbrirFilhos(m_banco, consulta, QStringLiteral("CurvaDescargaTabelaVazao"), r.RegistroID,
                {QStringLiteral("Cota"), QStringLiteral("Vazao")});
    // Drops discharges the record already held. Without this, loading 8 rows into a record that
    // had 12 would leave the old rows 9 to 12 in place. An empty result leaves the table empty.
    r.SetNumTabelaVazao(0);
    for (int i = 1; !consulta.FimDeDados(); consulta.Proximo(), ++i)
        MapaTabelaVazao().Ler(consulta, r, i);
}

void TDCurvaDescarga::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool)
{
    const auto &r = static_cast<const TBCurvaDescarga &>(registro);
    // The discharge count decides how many rows are written, even when fewer stages are held. With
    // 5 discharges, 3 stages, a lowest stage of 100 and a step of 10, rows 4 and 5 go out with
    // stages 130 and 140 from CotaLinha.
    RegravarFilhos(m_banco, consulta, QStringLiteral("CurvaDescargaTabelaVazao"), r, r.GetNumTabelaVazao(),
                   MapaTabelaVazao());
}

// ---- TDPerfilTransversal ---------------------------------------------------------------------------------

std::unique_ptr<TBRegistro> TDPerfilTransversal::NovoRegistro() const
{
    return std::make_unique<TBPerfilTransversal>();
}

const TMapaColunas &TDPerfilTransversal::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBPerfilTransversal;
        TMapaColunas m;
        m.Medicao();
        // Date and time together form the section's own part of the key, so two surveys on one day
        // differ by their hour.
        m.Real<R>(QStringLiteral("Data"), &R::Data, TTipoCampo::Data, CAMPO_CHAVE);
        m.Real<R>(QStringLiteral("Hora"), &R::Hora, TTipoCampo::Hora, CAMPO_CHAVE);
        m.Inteiro<R>(QStringLiteral("NumLevantamento"), &R::NumLevantamento, CAMPO_COMPARADO);
        m.Inteiro<R>(QStringLiteral("TipoSecao"), &R::TipoSecao, CAMPO_COMPARADO);
        // Written from the record's vertical count; the count read back is the number of child rows.
        m.Numero(QStringLiteral("NumVerticais"), TTipoCampo::Inteiro, CAMPO_COMPARADO,
                 [](const TBRegistro &r) { return double(static_cast<const R &>(r).GetNumVerticais()); },
                 [](TBRegistro &, double) {});
        m.Real<R>(QStringLiteral("DistanciaPIPF"), &R::DistanciaPIPF, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("EixoXDistMaxima"), &R::EixoXDistMaxima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("EixoXDistMinima"), &R::EixoXDistMinima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("EixoYCotaMaxima"), &R::EixoYCotaMaxima, TTipoCampo::Simples, CAMPO_COMPARADO);
        m.Real<R>(QStringLiteral("EixoYCotaMinima"), &R::EixoYCotaMinima, TTipoCampo::Simples, CAMPO_COMPARADO);
        // Passed without CAMPO_COMPARADO, unlike its neighbours, so it takes the default role of
        // Textual.
        m.Textual<R>(QStringLiteral("Observacoes"), &R::Observacoes);
        m.Real<R>(QStringLiteral("ElmGeomPassoCota"), &R::ElmGeomPassoCota, TTipoCampo::Simples, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

QList<TTabelaMapeada> TDPerfilTransversal::TabelasMapeadas() const
{
    return {{QStringLiteral("PerfilTransversal"), &Mapa(), nullptr},
            {QStringLiteral("PerfilTransversalVert"), nullptr, &MapaVerticais()}};
}

void TDPerfilTransversal::LerFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    auto &r = static_cast<TBPerfilTransversal &>(registro);
    // Ordering by distance numbers the verticals along the section, whatever order they were
    // stored in.
    AbrirFilhos(m_banco, consulta, QStringLiteral("PerfilTransversalVert"), r.RegistroID, {QStringLiteral("Distancia")});
    // Cleared before the loop for the same reason as a curve's table; the setters then fill the
    // verticals from 1 upwards.
    r.SetNumVerticais(0);
    for (int i = 1; !consulta.FimDeDados(); consulta.Proximo(), ++i)
        MapaVerticais().Ler(consulta, r, i);
}

void TDPerfilTransversal::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool)
{
    const auto &r = static_cast<const TBPerfilTransversal &>(registro);
    // The row count comes from GetNumVerticais, which also feeds the parent's NumVerticais column,
    // so the stored count and the child rows agree.
    RegravarFilhos(m_banco, consulta, QStringLiteral("PerfilTransversalVert"), r, r.GetNumVerticais(), MapaVerticais());
}
