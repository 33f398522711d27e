#include "data/DCatalogosEquipamento.h"

#include "core/RegistrosApoio.h"
#include "data/DBanco.h"

#define S QStringLiteral

REGISTRAR_ARMAZENADOR(tregTipoMonitoramento, TDTipoMonitoramento)
REGISTRAR_ARMAZENADOR(tregMetodoObtencao, TDMetodoObtencao)
REGISTRAR_ARMAZENADOR(tregTipoFormaTransmissao, TDTipoFormaTransmissao)
REGISTRAR_ARMAZENADOR(tregTipoEquipamento, TDTipoEquipamento)
REGISTRAR_ARMAZENADOR(tregTipoMarca, TDTipoMarca)
REGISTRAR_ARMAZENADOR(tregModeloEquipamento, TDModeloEquipamento)


namespace {
template <class R>
void CodigoNome(TDCampos &c, TBRegistro &registro)
{
    auto &r = static_cast<R &>(registro);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Texto(S("Nome"), r.Nome);
}
} // namespace

std::unique_ptr<TBRegistro> TDTipoMonitoramento::NovoRegistro() const { return std::make_unique<TBTipoMonitoramento>(); }
std::unique_ptr<TBRegistro> TDMetodoObtencao::NovoRegistro() const { return std::make_unique<TBMetodoObtencao>(); }
std::unique_ptr<TBRegistro> TDTipoFormaTransmissao::NovoRegistro() const { return std::make_unique<TBTipoFormaTransmissao>(); }
std::unique_ptr<TBRegistro> TDTipoEquipamento::NovoRegistro() const { return std::make_unique<TBTipoEquipamento>(); }
std::unique_ptr<TBRegistro> TDTipoMarca::NovoRegistro() const { return std::make_unique<TBTipoMarca>(); }
std::unique_ptr<TBRegistro> TDModeloEquipamento::NovoRegistro() const { return std::make_unique<TBModeloEquipamento>(); }

void TDTipoMonitoramento::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBTipoMonitoramento &>(registro);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Texto(S("Sigla"), r.Sigla);
    c.Texto(S("Nome"), r.Nome);
}

void TDMetodoObtencao::Campos(TDCampos &c, TBRegistro &r) const { CodigoNome<TBMetodoObtencao>(c, r); }
void TDTipoFormaTransmissao::Campos(TDCampos &c, TBRegistro &r) const { CodigoNome<TBTipoFormaTransmissao>(c, r); }
void TDTipoEquipamento::Campos(TDCampos &c, TBRegistro &r) const { CodigoNome<TBTipoEquipamento>(c, r); }
void TDTipoMarca::Campos(TDCampos &c, TBRegistro &r) const { CodigoNome<TBTipoMarca>(c, r); }

void TDModeloEquipamento::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBModeloEquipamento &>(registro);
    c.Inteiro(S("MarcaCodigo"), r.MarcaCodigo);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Texto(S("Nome"), r.Nome);
}
