#include "data/DCatalogos.h"

#include "core/RegistrosInventario.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#define S QStringLiteral

REGISTRAR_ARMAZENADOR(tregBacia, TDBacia)
REGISTRAR_ARMAZENADOR(tregSubBacia, TDSubBacia)
REGISTRAR_ARMAZENADOR(tregRio, TDRio)
REGISTRAR_ARMAZENADOR(tregEstado, TDEstado)
REGISTRAR_ARMAZENADOR(tregMunicipio, TDMunicipio)
REGISTRAR_ARMAZENADOR(tregEntidade, TDEntidade)


std::unique_ptr<TBRegistro> TDBacia::NovoRegistro() const { return std::make_unique<TBBacia>(); }
std::unique_ptr<TBRegistro> TDSubBacia::NovoRegistro() const { return std::make_unique<TBSubBacia>(); }
std::unique_ptr<TBRegistro> TDRio::NovoRegistro() const { return std::make_unique<TBRio>(); }
std::unique_ptr<TBRegistro> TDEstado::NovoRegistro() const { return std::make_unique<TBEstado>(); }
std::unique_ptr<TBRegistro> TDMunicipio::NovoRegistro() const { return std::make_unique<TBMunicipio>(); }
std::unique_ptr<TBRegistro> TDEntidade::NovoRegistro() const { return std::make_unique<TBEntidade>(); }

void TDBacia::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBBacia &>(registro);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Texto(S("Nome"), r.Nome);
}

void TDSubBacia::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBSubBacia &>(registro);
    c.Inteiro(S("BaciaCodigo"), r.BaciaCodigo);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Texto(S("Nome"), r.Nome);
    c.Inteiro(S("Jurisdicao"), r.Jurisdicao);
}

void TDRio::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBRio &>(registro);
    c.Inteiro(S("BaciaCodigo"), r.BaciaCodigo);
    c.Inteiro(S("SubBaciaCodigo"), r.SubBaciaCodigo);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Texto(S("Nome"), r.Nome);
    c.Inteiro(S("Jurisdicao"), r.Jurisdicao);
}

void TDRio::LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    if (tabela.compare(S("RioEstado0101"), Qt::CaseInsensitive) != 0)
        return;
    auto &r = static_cast<TBRio &>(registro);
    r.SetNumEstados(0);
    int i = 0;
    for (consulta.Primeiro(); !consulta.FimDeDados(); consulta.Proximo())
        r.SetEstado(++i, consulta.LerInteiro(S("EstadoCodigo")));
}

void TDRio::GravarFilhos(TDConsulta &consulta, TBRegistro &registro)
{
    auto &r = static_cast<TBRio &>(registro);
    RemoverFilhos(consulta, S("RioEstado0101"), r.RegistroID);
    for (int i = 1; i <= r.GetNumEstados(); ++i) {
        TDInsercaoSQL insercao(m_banco);
        insercao.DefinirTabela(S("RioEstado0101"));
        insercao.AdicionarFloat(S("RegistroID"), r.RegistroID);
        insercao.AdicionarInteiro(S("Removido"), r.Removido);
        insercao.AdicionarInteiro(S("EstadoCodigo"), r.GetEstado(i));
        if (consulta.Executar(insercao.Parametros()) == 0)
            throw EDFalhaCriacaoRegistro();
    }
}

void TDEstado::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBEstado &>(registro);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Inteiro(S("CodigoIBGE"), r.CodigoIBGE);
    c.Texto(S("Sigla"), r.Sigla);
    c.Texto(S("Nome"), r.Nome);
}

void TDMunicipio::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBMunicipio &>(registro);
    c.Inteiro(S("EstadoCodigo"), r.EstadoCodigo);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Inteiro(S("CodigoIBGE"), r.CodigoIBGE);
    c.Texto(S("Nome"), r.Nome);
}

void TDEntidade::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBEntidade &>(registro);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Texto(S("Sigla"), r.Sigla);
    c.Texto(S("Nome"), r.Nome);
}
