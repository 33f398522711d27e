/*
 * Captions and blank-filling merges for the station inventory records, together with the
 * in-operation test of a station and the indexed access to work plans. A caption joins a formatted
 * code or year with a name or acronyms. A merge first casts the other record to its own type and
 * returns false, with nothing changed, when that fails. Otherwise it offers its fields one by one
 * and gathers the answers in a single flag; TBPlanTrab stops at the type test. No merge here
 * compares keys, so the caller has to pair records that stand for the same thing.
 */
#include "core/RegistrosInventario.h"

#include "core/Datas.h"
#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

#include <QDate>

// ---- Catalogues -----------------------------------------------------------------------

QString TBBacia::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_BACIA, Codigo), Nome});
}

bool TBBacia::PreencherBrancos(const TBRegistro &outro)
{
    // The pointer form of dynamic_cast yields null for a record of another type, which the next
    // test turns into a plain false. Casting to a reference would throw instead.
    const auto *o = dynamic_cast<const TBBacia *>(&outro);
    if (!o)
        return false;
    bool r = PreencherInteiro(Codigo, o->Codigo);
    // The |= operator runs its right side even when r is already true. Written as r = r || ..., a
    // filled code would keep the name from being filled. The other merges depend on the same
    // thing.
    r |= PreencherTexto(Nome, o->Nome);
    return r;
}

QString TBSubBacia::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_SUBBACIA, Codigo), Nome});
}

bool TBSubBacia::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBSubBacia *>(&outro);
    if (!o)
        return false;
    bool r = PreencherInteiro(BaciaCodigo, o->BaciaCodigo);
    r |= PreencherInteiro(Codigo, o->Codigo);
    r |= PreencherTexto(Nome, o->Nome);
    r |= PreencherInteiro(Jurisdicao, o->Jurisdicao);
    return r;
}

QString TBRio::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_RIO, Codigo), Nome});
}

bool TBRio::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBRio *>(&outro);
    if (!o)
        return false;
    bool r = PreencherInteiro(BaciaCodigo, o->BaciaCodigo);
    r |= PreencherInteiro(SubBaciaCodigo, o->SubBaciaCodigo);
    r |= PreencherInteiro(Codigo, o->Codigo);
    r |= PreencherTexto(Nome, o->Nome);
    r |= PreencherInteiro(Jurisdicao, o->Jurisdicao);
    // The list is taken whole or not at all, because positions in two lists need not name the same
    // state. A river holding {5} that meets one holding {7, 9} keeps {5}; only an empty list
    // becomes {7, 9}.
    if (m_estados.isEmpty() && !o->m_estados.isEmpty()) {
        m_estados = o->m_estados;
        r = true;
    }
    return r;
}

QString TBEstado::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_ESTADO, Codigo), Nome});
}

bool TBEstado::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBEstado *>(&outro);
    if (!o)
        return false;
    bool r = PreencherInteiro(Codigo, o->Codigo);
    r |= PreencherInteiro(CodigoIBGE, o->CodigoIBGE);
    r |= PreencherTexto(Sigla, o->Sigla);
    r |= PreencherTexto(Nome, o->Nome);
    return r;
}

QString TBMunicipio::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_MUNICIPIO, Codigo), Nome});
}

bool TBMunicipio::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBMunicipio *>(&outro);
    if (!o)
        return false;
    bool r = PreencherInteiro(EstadoCodigo, o->EstadoCodigo);
    r |= PreencherInteiro(Codigo, o->Codigo);
    r |= PreencherInteiro(CodigoIBGE, o->CodigoIBGE);
    r |= PreencherTexto(Nome, o->Nome);
    return r;
}

// Captioned by Sigla, where the other catalogue records here use Nome.
QString TBEntidade::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_ENTIDADE, Codigo), Sigla});
}

bool TBEntidade::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBEntidade *>(&outro);
    if (!o)
        return false;
    bool r = PreencherInteiro(Codigo, o->Codigo);
    r |= PreencherTexto(Sigla, o->Sigla);
    r |= PreencherTexto(Nome, o->Nome);
    return r;
}

// ---- TBEstacao -------------------------------------------------------------------------

namespace {
using CampoInt = int TBEstacao::*;
using CampoReal = double TBEstacao::*;

// Integer fields that take part in the merge, as pointers to members, so that one loop can treat
// them alike. A new integer column of the station is merged only if it is added here. The order
// has no effect, since no field depends on another.
const CampoInt INTEIROS[] = {
    &TBEstacao::BaciaCodigo, &TBEstacao::SubBaciaCodigo, &TBEstacao::RioCodigo,
    &TBEstacao::EstadoCodigo, &TBEstacao::MunicipioCodigo, &TBEstacao::ResponsavelCodigo,
    &TBEstacao::ResponsavelUnidade, &TBEstacao::ResponsavelJurisdicao, &TBEstacao::OperadoraCodigo,
    &TBEstacao::OperadoraUnidade, &TBEstacao::OperadoraSubUnidade, &TBEstacao::TipoEstacao,
    &TBEstacao::Codigo,
    // monitoring flags
    &TBEstacao::TipoEstacaoEscala, &TBEstacao::TipoEstacaoRegistradorNivel,
    &TBEstacao::TipoEstacaoDescLiquida, &TBEstacao::TipoEstacaoSedimentos,
    &TBEstacao::TipoEstacaoQualAgua, &TBEstacao::TipoEstacaoPluviometro,
    &TBEstacao::TipoEstacaoRegistradorChuva, &TBEstacao::TipoEstacaoTanqueEvapo,
    &TBEstacao::TipoEstacaoClimatologica, &TBEstacao::TipoEstacaoPiezometria,
    &TBEstacao::TipoEstacaoTelemetrica,
    // networks
    &TBEstacao::TipoRedeBasica, &TBEstacao::TipoRedeEnergetica, &TBEstacao::TipoRedeNavegacao,
    &TBEstacao::TipoRedeCursoDagua, &TBEstacao::TipoRedeEstrategica, &TBEstacao::TipoRedeCaptacao,
    &TBEstacao::TipoRedeSedimentos, &TBEstacao::TipoRedeQualAgua, &TBEstacao::TipoRedeClasseVazao};

// Start and end of each monitoring kind, in the order of the flags.
const CampoReal PERIODOS[TBEstacao::NUM_MONITORAMENTOS][2] = {
    {&TBEstacao::PeriodoEscalaInicio, &TBEstacao::PeriodoEscalaFim},
    {&TBEstacao::PeriodoRegistradorNivelInicio, &TBEstacao::PeriodoRegistradorNivelFim},
    {&TBEstacao::PeriodoDescLiquidaInicio, &TBEstacao::PeriodoDescLiquidaFim},
    {&TBEstacao::PeriodoSedimentosInicio, &TBEstacao::PeriodoSedimentosFim},
    {&TBEstacao::PeriodoQualAguaInicio, &TBEstacao::PeriodoQualAguaFim},
    {&TBEstacao::PeriodoPluviometroInicio, &TBEstacao::PeriodoPluviometroFim},
    {&TBEstacao::PeriodoRegistradorChuvaInicio, &TBEstacao::PeriodoRegistradorChuvaFim},
    {&TBEstacao::PeriodoTanqueEvapoInicio, &TBEstacao::PeriodoTanqueEvapoFim},
    {&TBEstacao::PeriodoClimatologicaInicio, &TBEstacao::PeriodoClimatologicaFim},
    {&TBEstacao::PeriodoPiezometriaInicio, &TBEstacao::PeriodoPiezometriaFim},
    {&TBEstacao::PeriodoTelemetricaInicio, &TBEstacao::PeriodoTelemetricaFim}};
} // namespace

QString TBEstacao::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_ESTACAO_INVENTARIO, Codigo), Nome});
}

bool TBEstacao::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBEstacao *>(&outro);
    if (!o)
        return false;
    bool r = false;
    // The same member pointer is applied to both records, so a field can only be filled from its
    // namesake.
    for (CampoInt c : INTEIROS)
        r |= PreencherInteiro(this->*c, o->*c);
    r |= PreencherTexto(Nome, o->Nome);
    r |= PreencherTexto(CodigoAdicional, o->CodigoAdicional);
    r |= PreencherCoordenada(Latitude, o->Latitude);
    r |= PreencherCoordenada(Longitude, o->Longitude);
    r |= PreencherReal(Altitude, o->Altitude);
    r |= PreencherReal(AreaDrenagem, o->AreaDrenagem);
    // Start and end are offered separately, so a merged period may have its start from one record
    // and its end from the other. That matters to GetOperando, which stops counting a period once
    // it has an end.
    for (const auto &p : PERIODOS)
        for (CampoReal c : p)
            r |= PreencherData(this->*c, o->*c);
    r |= PreencherData(UltimaAtualizacao, o->UltimaAtualizacao);
    r |= PreencherTexto(DescricaoTexto, o->DescricaoTexto);
    r |= PreencherTexto(Historico, o->Historico);
    return r;
}

// Reads the clock once and leaves the rule to the overload, which gives repeatable answers for a
// fixed date.
int TBEstacao::GetOperando() const { return GetOperando(QDateParaData(QDate::currentDate())); }

// Looks for one open period and stops at the first. With hoje = 45100, a start of 45000 and a null
// end give 1. The same start with an end of 46000 does not count, although that date is still
// ahead, because the end only has to be present.
int TBEstacao::GetOperando(double hoje) const
{
    for (const auto &p : PERIODOS) {
        const double inicio = this->*p[0], fim = this->*p[1];
        // The null test on the start comes first, so the null marker is not compared as if it were
        // a date. A start equal to hoje counts as begun.
        if (!EhNulo(inicio) && inicio <= hoje && EhNulo(fim))
            return 1;
    }
    return 0;
}

// ---- Work plans -------------------------------------------------------------------------

int TBPlanTrabPonto::GetMesVisita(int mes) const { return TBRegistro::LerVetor(MesVisita, mes); }

// The last argument false keeps the vector at its twelve months, whereas the state and image
// setters pass true and lengthen theirs. Month 13 is therefore an error, not a new entry.
void TBPlanTrabPonto::SetMesVisita(int mes, int valor)
{
    TBRegistro::GravarVetor(MesVisita, mes, valor, false);
}

QString TBPlanTrab::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_PLANTRAB_ANO, Ano), ResponsavelSigla, OperadoraSigla});
}

bool TBPlanTrab::PreencherBrancos(const TBRegistro &outro)
{
    // The cast serves only as a type test: any other plan gives true, any other kind of record
    // false.
    return dynamic_cast<const TBPlanTrab *>(&outro) != nullptr;
}

TBPlanTrabPonto &TBPlanTrab::GetPonto(int i)
{
    VerificarIndice(i, 1, GetNumPontos());
    return m_pontos[i - 1];
}

const TBPlanTrabPonto &TBPlanTrab::GetPonto(int i) const
{
    VerificarIndice(i, 1, GetNumPontos());
    return m_pontos[i - 1];
}
