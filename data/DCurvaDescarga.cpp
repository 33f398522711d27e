#include "data/DCurvaDescarga.h"

#include "core/CurvaDescarga.h"

#include <cmath>

REGISTRAR_ARMAZENADOR(tregCurvaDescarga, TDCurvaDescarga)
REGISTRAR_ARMAZENADOR(tregPerfilTransversal, TDPerfilTransversal)

void RegravarFilhos(TDBanco &banco, TDConsulta &consulta, const QString &tabela, const TBRegistro &registro, int n,
                    const TMapaFilhos &colunas)
{
    TDRemocaoSQL remocao(banco);
    remocao.DefinirTabela(tabela, QStringLiteral("RegistroID"), registro.RegistroID);
    consulta.Executar(remocao.Parametros());
    for (int i = 1; i <= n; ++i) {
        TDInsercaoSQL ins(banco);
        ins.DefinirTabela(tabela);
        ins.AdicionarFloat(QStringLiteral("RegistroID"), registro.RegistroID);
        ins.AdicionarInteiro(QStringLiteral("Removido"), registro.Removido);
        colunas.Adicionar(ins, registro, i);
        if (consulta.Executar(ins.Parametros()) == 0)
            throw EDRegistroNaoEncontrado();
    }
}

namespace {

// Stage of table row i of a curve: the row's own stage when the record holds
// one (read from storage, so that each discharge keeps its stage whatever the
// sign of the step), else the lowest stage plus i - 1 steps; the null real
// when neither is known.
double CotaLinha(const TBCurvaDescarga &c, int i)
{
    if (i <= c.GetNumTabelaCota() && !EhNulo(c.GetTabelaCota(i)))
        return c.GetTabelaCota(i);
    if (EhNulo(c.CotaMinima) || EhNulo(c.TabelaPassoCota))
        return NULO_REAL;
    return c.CotaMinima + (i - 1) * c.TabelaPassoCota;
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

void TDCurvaDescarga::LerFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    auto &r = static_cast<TBCurvaDescarga &>(registro);
    TDConsultaSQL sel(m_banco);
    sel.DefinirTabela(QStringLiteral("CurvaDescargaTabelaVazao"));
    sel.AdicionarCampo(QStringLiteral("Vazao"), QString(), QString(), true);
    sel.AdicionarCampo(QStringLiteral("Cota"), QString(), QString(), true);
    sel.AdicionarFloat(QStringLiteral("RegistroID"), QStringLiteral("="), false, 0, r.RegistroID);
    sel.AdicionarCampo(QStringLiteral("Cota"), QString(), QString(), false, 1);
    sel.AdicionarCampo(QStringLiteral("Vazao"), QString(), QString(), false, 1);
    consulta.Abrir(sel.Parametros());
    r.SetNumTabelaVazao(0);
    int i = 1;
    for (; !consulta.FimDeDados(); consulta.Proximo(), ++i) {
        r.SetTabelaVazao(i, ArredondarSimples(consulta.LerFloat(QStringLiteral("Vazao"))));
        const double cota = consulta.LerFloat(QStringLiteral("Cota"));
        r.SetTabelaCota(i, EhNulo(cota) ? NULO_INT : int(std::lround(cota)));
    }
}

void TDCurvaDescarga::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool)
{
    static const TMapaFilhos colunas = [] {
        TMapaFilhos m;
        m.Numero(QStringLiteral("Vazao"), TTipoCampo::Simples,
                 [](const TBRegistro &r, int i) { return static_cast<const TBCurvaDescarga &>(r).GetTabelaVazao(i); },
                 nullptr);
        m.Numero(QStringLiteral("Cota"), TTipoCampo::Real,
                 [](const TBRegistro &r, int i) { return CotaLinha(static_cast<const TBCurvaDescarga &>(r), i); },
                 nullptr);
        return m;
    }();
    const auto &r = static_cast<const TBCurvaDescarga &>(registro);
    RegravarFilhos(m_banco, consulta, QStringLiteral("CurvaDescargaTabelaVazao"), r, r.GetNumTabelaVazao(), colunas);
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
        m.Textual<R>(QStringLiteral("Observacoes"), &R::Observacoes);
        m.Real<R>(QStringLiteral("ElmGeomPassoCota"), &R::ElmGeomPassoCota, TTipoCampo::Simples, CAMPO_COMPARADO);
        return m;
    }();
    return mapa;
}

void TDPerfilTransversal::LerFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    auto &r = static_cast<TBPerfilTransversal &>(registro);
    TDConsultaSQL sel(m_banco);
    sel.DefinirTabela(QStringLiteral("PerfilTransversalVert"));
    sel.AdicionarCampo(QStringLiteral("Distancia"), QString(), QString(), true);
    sel.AdicionarCampo(QStringLiteral("Cota"), QString(), QString(), true);
    sel.AdicionarFloat(QStringLiteral("RegistroID"), QStringLiteral("="), false, 0, r.RegistroID);
    sel.AdicionarCampo(QStringLiteral("Distancia"), QString(), QString(), false, 1);
    consulta.Abrir(sel.Parametros());
    r.SetNumVerticais(0);
    int i = 1;
    for (; !consulta.FimDeDados(); consulta.Proximo(), ++i) {
        r.SetVerticalDistancia(i, ArredondarSimples(consulta.LerFloat(QStringLiteral("Distancia"))));
        r.SetVerticalCota(i, ArredondarSimples(consulta.LerFloat(QStringLiteral("Cota"))));
    }
}

void TDPerfilTransversal::GravarFilhos(TDConsulta &consulta, TBRegistro &registro, bool)
{
    static const TMapaFilhos colunas = [] {
        TMapaFilhos m;
        m.Numero(QStringLiteral("Distancia"), TTipoCampo::Simples,
                 [](const TBRegistro &r, int i) {
                     return static_cast<const TBPerfilTransversal &>(r).GetVerticalDistancia(i);
                 },
                 nullptr);
        m.Numero(QStringLiteral("Cota"), TTipoCampo::Simples,
                 [](const TBRegistro &r, int i) { return static_cast<const TBPerfilTransversal &>(r).GetVerticalCota(i); },
                 nullptr);
        return m;
    }();
    const auto &r = static_cast<const TBPerfilTransversal &>(registro);
    RegravarFilhos(m_banco, consulta, QStringLiteral("PerfilTransversalVert"), r, r.GetNumVerticais(), colunas);
}
