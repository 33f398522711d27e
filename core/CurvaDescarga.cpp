/*
 * Converts stage to discharge and back for a rating curve, and describes and merges the records of
 * curves and cross sections. CalcularVazao and CalcularCota turn away null or non-finite input,
 * choose equation or table by TipoCurva, and pass the outcome through Finito. The equations work
 * in metres while stages are held in centimetres, hence the factors of 100. Both directions of the
 * table derive the stage of a row from CotaMinima and TabelaPassoCota, so changing either one
 * moves the whole table.
 */
#include "core/CurvaDescarga.h"

#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

#include <cmath>
#include <limits>

namespace {
// Any non-finite outcome of an evaluation is reported as the real null.
double Finito(double v) { return std::isfinite(v) ? v : NULO_REAL; }
} // namespace

// ---- Arithmetic ---------------------------------------------------------------------

bool TBCurvaDescarga::Potencia(double x, double y, double &resultado)
{
    // The result is written only on success. Callers pass an uninitialised variable and must test
    // the return value before reading it.
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    // This comes before the test for x = 0, so 0^0 is 1.
    if (y == 0) {
        resultado = 1;
        return true;
    }
    if (x == 0 && y > 0) {
        resultado = 0;
        return true;
    }
    // The bound keeps the loop to at most 31 rounds; a larger whole exponent goes on to the
    // logarithm, which needs a positive x.
    if (y == std::trunc(y) && std::fabs(y) <= 2147483647.0) {
        // repeated product, by squaring
        long long e = static_cast<long long>(std::fabs(y));
        // Each set bit of e multiplies in the current square. For 3^5 (binary 101), p becomes 3,
        // base goes to 9 and then 81, and p ends at 243.
        double base = x, p = 1;
        while (e > 0) {
            if (e & 1)
                p *= base;
            e >>= 1;
            if (e > 0)
                base *= base;
        }
        if (!std::isfinite(p))
            return false;  // overflow
        // The product was built with |y|, so a negative exponent takes the reciprocal: 2^-3 is 1 /
        // 8.
        if (y < 0) {
            if (p == 0)
                return false;  // division by zero
            p = 1 / p;
        }
        if (!std::isfinite(p))
            return false;
        resultado = p;
        return true;
    }
    if (x <= 0)
        return false;  // logarithm of zero or of a negative number
    const double r = std::exp(y * std::log(x));
    if (!std::isfinite(r))
        return false;
    resultado = r;
    return true;
}

double TBCurvaDescarga::ArredondarPar(double x)
{
    if (!std::isfinite(x))
        return x;
    // floor keeps the remainder between 0 and 1 for negative values too, so one test serves both
    // signs: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const double inteiro = std::floor(x);
    const double resto = x - inteiro;
    if (resto < 0.5)
        return inteiro;
    if (resto > 0.5)
        return inteiro + 1;
    return std::fmod(inteiro, 2.0) == 0 ? inteiro : inteiro + 1;
}

// ---- Discharge from stage -------------------------------------------------------------

bool TBCurvaDescarga::CoeficientesCompletos() const
{
    // Only the coefficients of the chosen form must be present; the others may stay null. A null
    // or unknown type counts as incomplete, which stops both equation methods.
    switch (TipoEquacao) {
    case EQUACAO_POTENCIA: return !EhNulo(CoefA) && !EhNulo(CoefH0) && !EhNulo(CoefN);
    case EQUACAO_LINEAR: return !EhNulo(CoefA0) && !EhNulo(CoefA1);
    case EQUACAO_PARABOLICA: return !EhNulo(CoefA0) && !EhNulo(CoefA1) && !EhNulo(CoefA2);
    case EQUACAO_CUBICA:
        return !EhNulo(CoefA0) && !EhNulo(CoefA1) && !EhNulo(CoefA2) && !EhNulo(CoefA3);
    default: return false;
    }
}

double TBCurvaDescarga::CalcularVazao(double cota) const
{
    if (EhNulo(cota) || !std::isfinite(cota))
        return NULO_REAL;
    switch (TipoCurva) {
    case CURVA_EQUACAO: return Finito(VazaoEquacao(cota));
    case CURVA_TABELA: return Finito(VazaoTabela(cota));
    default: return NULO_REAL;
    }
}

double TBCurvaDescarga::VazaoEquacao(double cota) const
{
    if (!CoeficientesCompletos())
        return NULO_REAL;
    const double h = cota / 100.0;
    switch (TipoEquacao) {
    case EQUACAO_POTENCIA: {
        // Below CoefH0 there is no flow. Returning here also keeps a negative base away from
        // Potencia, which refuses one when the exponent is fractional.
        if (h < CoefH0)
            return 0;
        double p;
        if (!Potencia(h - CoefH0, CoefN, p))
            return NULO_REAL;
        return CoefA * p;
    }
    case EQUACAO_LINEAR: return CoefA0 + CoefA1 * h;
    case EQUACAO_PARABOLICA: return CoefA0 + CoefA1 * h + CoefA2 * h * h;
    case EQUACAO_CUBICA: return CoefA0 + CoefA1 * h + CoefA2 * h * h + CoefA3 * h * h * h;
    default: return NULO_REAL;
    }
}

double TBCurvaDescarga::VazaoTabela(double cota) const
{
    const int n = GetNumTabelaVazao();
    if (EhNulo(CotaMinima) || EhNulo(TabelaPassoCota) || n < 2)
        return NULO_REAL;
    // Rows count from 1 but the vector from 0, so row i is at stage estagio(i) and its discharge
    // at index i - 1.
    auto estagio = [this](int i) { return CotaMinima + (i - 1) * TabelaPassoCota; };
    int i = 0;
    // Outside the table the first or last segment is extended as a straight line. With rows 2, 4
    // and 8 at 100, 110 and 120 cm, a stage of 130 cm uses the last segment and gives 4 + 4 * 0.2
    // / 0.1 = 12.
    if (cota <= estagio(1)) {
        i = 1;
    } else if (cota >= estagio(n)) {
        i = n - 1;
    } else {
        // The first match wins, so a stage exactly on an inner row uses the segment ending there,
        // and a null discharge in the row after it does no harm.
        for (int k = 1; k < n; ++k)
            if (estagio(k) <= cota && cota <= estagio(k + 1)) {
                i = k;
                break;
            }
    }
    if (i == 0)
        return NULO_REAL;
    const double qi = m_tabelaVazao[i - 1], qj = m_tabelaVazao[i];
    if (EhNulo(qi) || EhNulo(qj))
        return NULO_REAL;  // a row without discharge cannot be interpolated
    const double si = estagio(i) / 100.0, sj = estagio(i + 1) / 100.0;
    if (sj == si)
        return NULO_REAL;  // a step of 0 leaves no line through the rows
    return qi + (qj - qi) * (cota / 100.0 - si) / (sj - si);
}

// ---- Stage from discharge ----------------------------------------------------------------

double TBCurvaDescarga::CalcularCota(double vazao) const
{
    if (EhNulo(vazao) || !std::isfinite(vazao))
        return NULO_REAL;
    switch (TipoCurva) {
    case CURVA_EQUACAO: return Finito(CotaEquacao(vazao));
    case CURVA_TABELA: return Finito(CotaTabela(vazao));
    default: return NULO_REAL;
    }
}

double TBCurvaDescarga::CotaEquacao(double vazao) const
{
    if (!CoeficientesCompletos() || TipoEquacao != EQUACAO_POTENCIA)
        return NULO_REAL;
    if (vazao == 0 || CoefA == 0 || CoefN == 0)
        return NULO_REAL;  // 0 has no stage; a = 0 or n = 0 divide by zero
    double p;
    // Inverts Q = a (h - h0)^n. With a = 10, h0 = 0.5 and n = 2, a discharge of 40 gives 4^0.5 =
    // 2, then 2.5 m, returned as 250 cm.
    if (!Potencia(vazao / CoefA, 1.0 / CoefN, p))
        return NULO_REAL;
    const double cm = (p + CoefH0) * 100.0;
    if (!std::isfinite(cm))
        return NULO_REAL;
    return ArredondarPar(cm);
}

double TBCurvaDescarga::CotaTabela(double vazao) const
{
    const int n = GetNumTabelaVazao();
    if (EhNulo(CotaMinima) || EhNulo(TabelaPassoCota) || n < 2)
        return NULO_REAL;
    double resultado = NULO_REAL;
    // The loop does not stop at a match. With discharges 5, 8, 6 and 9 from 100 cm in steps of 10,
    // a discharge of 7 first gives 107, the falling segment is skipped, and the last one replaces
    // it with 123.
    for (int i = 1; i < n; ++i) {
        const double qi = m_tabelaVazao[i - 1], qj = m_tabelaVazao[i];
        if (EhNulo(qi) || EhNulo(qj))
            continue;
        if (!(qi <= vazao && vazao <= qj))
            continue;  // also skips every falling segment
        const double si = CotaMinima + (i - 1) * TabelaPassoCota;
        const double sj = si + TabelaPassoCota;
        // A flat segment at the sought discharge (0/0) gives its first stage.
        const double candidato = qj == qi ? si : si + (vazao - qi) / (qj - qi) * (sj - si);
        // A candidate that is not finite leaves an earlier match in place.
        if (std::isfinite(candidato))
            resultado = ArredondarPar(candidato);
    }
    return resultado;
}

// ---- Record operations ---------------------------------------------------------------------

QString TBCurvaDescarga::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_CURVA_VALIDADE_INICIO, PeriodoValidadeInicio)});
}

bool TBCurvaDescarga::PreencherBrancos(const TBRegistro &outro)
{
    // A record of another kind changes nothing and reports false.
    const auto *o = dynamic_cast<const TBCurvaDescarga *>(&outro);
    if (!o)
        return false;
    // The returned flags are gathered with |= because || would skip the remaining fields once one
    // had been filled.
    bool r = PreencherData(PeriodoValidadeInicio, o->PeriodoValidadeInicio);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherData(PeriodoValidadeFim, o->PeriodoValidadeFim);
    r |= PreencherReal(CotaMaxima, o->CotaMaxima);
    r |= PreencherReal(CotaMinima, o->CotaMinima);
    r |= PreencherInteiro(TipoCurva, o->TipoCurva);
    r |= PreencherTexto(NumeroCurva, o->NumeroCurva);
    r |= PreencherInteiro(TipoEquacao, o->TipoEquacao);
    r |= PreencherReal(CoefA, o->CoefA);
    r |= PreencherReal(CoefH0, o->CoefH0);
    r |= PreencherReal(CoefN, o->CoefN);
    r |= PreencherReal(CoefA0, o->CoefA0);
    r |= PreencherReal(CoefA1, o->CoefA1);
    r |= PreencherReal(CoefA2, o->CoefA2);
    r |= PreencherReal(CoefA3, o->CoefA3);
    r |= PreencherReal(TabelaPassoCota, o->TabelaPassoCota);
    // The table is taken whole and only when this one has no rows, so discharges of two curves are
    // never mixed.
    if (m_tabelaVazao.isEmpty() && !o->m_tabelaVazao.isEmpty()) {
        m_tabelaVazao = o->m_tabelaVazao;
        r = true;
    }
    return r;
}

// ---- TBPerfilTransversal -------------------------------------------------------------------

void TBPerfilTransversal::SetNumVerticais(int n)
{
    // The single setters can leave the two arrays with different lengths; this gives both the same
    // one.
    DimensionarVetor(m_distancia, n);
    DimensionarVetor(m_cota, n);
}

void TBPerfilTransversal::SetNumElmGeom(int n)
{
    // GetNumElmGeom looks only at m_profundidade, so all five arrays are sized together for that
    // count to hold for each of them.
    for (TVetorFloat *v : {&m_area, &m_perimetro, &m_largura, &m_raio, &m_profundidade})
        DimensionarVetor(*v, n);
}

QString TBPerfilTransversal::Descricao() const
{
    return MontarDescricao({DescricaoEstacao(), FormatarDataItem(DADO_PERFIL_DATA, Data),
                            FormatarHoraItem(DADO_PERFIL_HORA, Hora)});
}

bool TBPerfilTransversal::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBPerfilTransversal *>(&outro);
    if (!o)
        return false;
    bool r = PreencherData(Data, o->Data);
    r |= TBMedicao::PreencherBrancos(*o);
    r |= PreencherHora(Hora, o->Hora);
    r |= PreencherInteiro(NumLevantamento, o->NumLevantamento);
    r |= PreencherInteiro(TipoSecao, o->TipoSecao);
    r |= PreencherReal(EixoXDistMaxima, o->EixoXDistMaxima);
    r |= PreencherReal(EixoXDistMinima, o->EixoXDistMinima);
    r |= PreencherReal(EixoYCotaMaxima, o->EixoYCotaMaxima);
    r |= PreencherReal(EixoYCotaMinima, o->EixoYCotaMinima);
    r |= PreencherReal(DistanciaPIPF, o->DistanciaPIPF);
    r |= PreencherTexto(Observacoes, o->Observacoes);
    r |= PreencherReal(ElmGeomPassoCota, o->ElmGeomPassoCota);
    // Distances decide whether there are verticals. Both arrays are then copied together, so that
    // each distance keeps its own stage, and any stages already here are replaced.
    if (GetNumVerticais() == 0 && o->GetNumVerticais() > 0) {
        m_distancia = o->m_distancia;
        m_cota = o->m_cota;
        r = true;
    }
    return r;
}
