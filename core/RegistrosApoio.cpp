/*
 * Builds the captions and the blank-filling of the equipment, monitoring, observer and
 * station-sheet records. A caption formats the record's code and hands it with the name texts to
 * MontarDescricao. A fill casts the other record to its own class, returns false when the classes
 * differ, and otherwise offers selected fields to the Preencher helpers, joining their results
 * with OR. The sub-row records also reset their base fields on construction.
 */
#include "core/RegistrosApoio.h"

#include "core/Formatos.h"
#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

namespace {
// Reference tables: code and name, both filled by their rules.
template <typename T>
bool PreencherCodigoNome(T &proprio, const TBRegistro &outro)
{
    // The pointer form of dynamic_cast gives null for a record of another class, so passing a
    // brand to a method table returns false and leaves proprio untouched.
    const auto *o = dynamic_cast<const T *>(&outro);
    if (!o)
        return false;
    bool r = TBRegistro::PreencherInteiro(proprio.Codigo, o->Codigo);
    // The |= evaluates its right side even when r is already true; a || here would skip the name
    // whenever the code had been filled.
    r |= TBRegistro::PreencherTexto(proprio.Nome, o->Nome);
    return r;
}

// The base fields of a sheet sub-row record start at 0.
void ZerarBase(TBRegistro &r)
{
    // Called from constructor bodies, after the base's own initial values are in place, so these
    // assignments replace them.
    r.RegistroID = 0;
    r.Importado = AREA_PERMANENTE;
    r.Temporario = 0;
    r.Removido = 0;
    r.ImportadoRepetido = 0;
}
} // namespace

// ---- Reference tables ---------------------------------------------------------------------

QString TBMetodoObtencao::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_METODO_OBTENCAO, Codigo), Nome});
}
bool TBMetodoObtencao::PreencherBrancos(const TBRegistro &outro)
{
    return PreencherCodigoNome(*this, outro);
}

QString TBModeloEquipamento::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_MODELO_EQUIPAMENTO, Codigo), Nome});
}
bool TBModeloEquipamento::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBModeloEquipamento *>(&outro);
    if (!o)
        return false;
    // The shared template knows only Codigo and Nome, so the brand code needs this class's own
    // cast first.
    bool r = PreencherInteiro(MarcaCodigo, o->MarcaCodigo);
    r |= PreencherCodigoNome(*this, outro);
    return r;
}

QString TBTipoMonitoramento::Descricao() const
{
    // Three parts here instead of two: the abbreviation stands between the code and the name.
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_TIPO_MONITORAMENTO, Codigo), Sigla, Nome});
}
bool TBTipoMonitoramento::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBTipoMonitoramento *>(&outro);
    if (!o)
        return false;
    bool r = PreencherCodigoNome(*this, outro);
    r |= PreencherTexto(Sigla, o->Sigla);
    return r;
}

QString TBTipoFormaTransmissao::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_TIPO_FORMA_TRANSMISSAO, Codigo), Nome});
}
bool TBTipoFormaTransmissao::PreencherBrancos(const TBRegistro &outro)
{
    return PreencherCodigoNome(*this, outro);
}

QString TBTipoMarca::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_TIPO_MARCA, Codigo), Nome});
}
bool TBTipoMarca::PreencherBrancos(const TBRegistro &outro) { return PreencherCodigoNome(*this, outro); }

QString TBTipoEquipamento::Descricao() const
{
    return MontarDescricao({FormatarCodigoItem(DADO_CODIGO_TIPO_EQUIPAMENTO, Codigo), Nome});
}
bool TBTipoEquipamento::PreencherBrancos(const TBRegistro &outro)
{
    return PreencherCodigoNome(*this, outro);
}

// ---- Observer -------------------------------------------------------------------------------

QString TBObservador::Descricao() const
{
    // No data item is named, so the item's display format plays no part; the double overload is
    // chosen by the type of CodigoCPF.
    return MontarDescricao({FormatarCodigo(QString(), CodigoCPF), Nome});
}

bool TBObservador::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBObservador *>(&outro);
    if (!o)
        return false;
    bool r = PreencherTexto(Nome, o->Nome);
    r |= PreencherReal(CodigoCPF, o->CodigoCPF);
    return r;
}

// ---- Descriptive sheet ------------------------------------------------------------------------

QString TBFichaDescritiva::Descricao() const
{
    // estacaocodigo is an int, so this resolves to the integer overload, unlike the observer's
    // caption.
    return MontarDescricao({FormatarCodigo(QString(), estacaocodigo), estacaonome});
}

bool TBFichaDescritiva::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBFichaDescritiva *>(&outro);
    if (!o)
        return false;
    bool r = PreencherTexto(localizacao, o->localizacao);
    // The name is filled but estacaocodigo is not, so a fill can change the second part of the
    // caption and not the first.
    r |= PreencherTexto(estacaonome, o->estacaonome);
    return r;
}

// The record's own fields keep their null starting values; only the five base fields go to 0.
TBfichamonitoramento::TBfichamonitoramento() { ZerarBase(*this); }

bool TBfichamonitoramento::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBfichamonitoramento *>(&outro);
    if (!o)
        return false;
    // The dates, coordinates and method codes are left as they are, and so is the link to the
    // sheet.
    bool r = PreencherInteiro(responsavelcodigo, o->responsavelcodigo);
    r |= PreencherInteiro(tipomonitoramentocodigo, o->tipomonitoramentocodigo);
    return r;
}

TBfichaEquipamento::TBfichaEquipamento() { ZerarBase(*this); }

bool TBfichaEquipamento::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBfichaEquipamento *>(&outro);
    if (!o)
        return false;
    // These codes are doubles in this record, hence the real helper where the monitoring record
    // uses the integer one.
    bool r = PreencherReal(tipoequipamentocodigo, o->tipoequipamentocodigo);
    r |= PreencherReal(TipoMarcaCodigo, o->TipoMarcaCodigo);
    return r;
}

TBfichaReferenciaNivel::TBfichaReferenciaNivel() { ZerarBase(*this); }

bool TBfichaReferenciaNivel::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBfichaReferenciaNivel *>(&outro);
    // The && stops at a null cast, so o is not dereferenced for a record of another class.
    return o && PreencherReal(fichadescritivacodigo, o->fichadescritivacodigo);
}

TBfichaSecaoMedicao::TBfichaSecaoMedicao() { ZerarBase(*this); }

bool TBfichaSecaoMedicao::PreencherBrancos(const TBRegistro &outro)
{
    const auto *o = dynamic_cast<const TBfichaSecaoMedicao *>(&outro);
    return o && PreencherReal(fichadescritivacodigo, o->fichadescritivacodigo);
}
