#include "data/DEstacao.h"

#include "core/RegistrosInventario.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"

#define S QStringLiteral

REGISTRAR_ARMAZENADOR(tregEstacao, TDEstacao)


std::unique_ptr<TBRegistro> TDEstacao::NovoRegistro() const
{
    return std::make_unique<TBEstacao>();
}

QStringList TDEstacao::ColunasChave() const
{
    return {S("TipoEstacao"), S("Codigo")};
}

QStringList TDEstacao::ColunasNaoComparadas() const
{
    return {S("Descricao"), S("Historico")};
}

void TDEstacao::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBEstacao &>(registro);
    c.Inteiro(S("BaciaCodigo"), r.BaciaCodigo);
    c.Inteiro(S("SubBaciaCodigo"), r.SubBaciaCodigo);
    c.Inteiro(S("RioCodigo"), r.RioCodigo);
    c.Inteiro(S("EstadoCodigo"), r.EstadoCodigo);
    c.Inteiro(S("MunicipioCodigo"), r.MunicipioCodigo);
    c.Inteiro(S("ResponsavelCodigo"), r.ResponsavelCodigo);
    c.Inteiro(S("ResponsavelUnidade"), r.ResponsavelUnidade);
    c.Inteiro(S("ResponsavelJurisdicao"), r.ResponsavelJurisdicao);
    c.Inteiro(S("OperadoraCodigo"), r.OperadoraCodigo);
    c.Inteiro(S("OperadoraUnidade"), r.OperadoraUnidade);
    c.Inteiro(S("OperadoraSubUnidade"), r.OperadoraSubUnidade);
    c.Inteiro(S("TipoEstacao"), r.TipoEstacao);
    c.Inteiro(S("Codigo"), r.Codigo);
    c.Texto(S("Nome"), r.Nome);
    c.Texto(S("CodigoAdicional"), r.CodigoAdicional);
    c.Coordenada(S("Latitude"), r.Latitude);
    c.Coordenada(S("Longitude"), r.Longitude);
    c.Real(S("Altitude"), r.Altitude);
    c.Real(S("AreaDrenagem"), r.AreaDrenagem);
    c.Inteiro(S("TipoEstacaoEscala"), r.TipoEstacaoEscala);
    c.Inteiro(S("TipoEstacaoRegistradorNivel"), r.TipoEstacaoRegistradorNivel);
    c.Inteiro(S("TipoEstacaoDescLiquida"), r.TipoEstacaoDescLiquida);
    c.Inteiro(S("TipoEstacaoSedimentos"), r.TipoEstacaoSedimentos);
    c.Inteiro(S("TipoEstacaoQualAgua"), r.TipoEstacaoQualAgua);
    c.Inteiro(S("TipoEstacaoPluviometro"), r.TipoEstacaoPluviometro);
    c.Inteiro(S("TipoEstacaoRegistradorChuva"), r.TipoEstacaoRegistradorChuva);
    c.Inteiro(S("TipoEstacaoTanqueEvapo"), r.TipoEstacaoTanqueEvapo);
    c.Inteiro(S("TipoEstacaoClimatologica"), r.TipoEstacaoClimatologica);
    c.Inteiro(S("TipoEstacaoPiezometria"), r.TipoEstacaoPiezometria);
    c.Inteiro(S("TipoEstacaoTelemetrica"), r.TipoEstacaoTelemetrica);
    c.Data(S("PeriodoEscalaInicio"), r.PeriodoEscalaInicio);
    c.Data(S("PeriodoEscalaFim"), r.PeriodoEscalaFim);
    c.Data(S("PeriodoRegistradorNivelInicio"), r.PeriodoRegistradorNivelInicio);
    c.Data(S("PeriodoRegistradorNivelFim"), r.PeriodoRegistradorNivelFim);
    c.Data(S("PeriodoDescLiquidaInicio"), r.PeriodoDescLiquidaInicio);
    c.Data(S("PeriodoDescLiquidaFim"), r.PeriodoDescLiquidaFim);
    c.Data(S("PeriodoSedimentosInicio"), r.PeriodoSedimentosInicio);
    c.Data(S("PeriodoSedimentosFim"), r.PeriodoSedimentosFim);
    c.Data(S("PeriodoQualAguaInicio"), r.PeriodoQualAguaInicio);
    c.Data(S("PeriodoQualAguaFim"), r.PeriodoQualAguaFim);
    c.Data(S("PeriodoPluviometroInicio"), r.PeriodoPluviometroInicio);
    c.Data(S("PeriodoPluviometroFim"), r.PeriodoPluviometroFim);
    c.Data(S("PeriodoRegistradorChuvaInicio"), r.PeriodoRegistradorChuvaInicio);
    c.Data(S("PeriodoRegistradorChuvaFim"), r.PeriodoRegistradorChuvaFim);
    c.Data(S("PeriodoTanqueEvapoInicio"), r.PeriodoTanqueEvapoInicio);
    c.Data(S("PeriodoTanqueEvapoFim"), r.PeriodoTanqueEvapoFim);
    c.Data(S("PeriodoClimatologicaInicio"), r.PeriodoClimatologicaInicio);
    c.Data(S("PeriodoClimatologicaFim"), r.PeriodoClimatologicaFim);
    c.Data(S("PeriodoPiezometriaInicio"), r.PeriodoPiezometriaInicio);
    c.Data(S("PeriodoPiezometriaFim"), r.PeriodoPiezometriaFim);
    c.Data(S("PeriodoTelemetricaInicio"), r.PeriodoTelemetricaInicio);
    c.Data(S("PeriodoTelemetricaFim"), r.PeriodoTelemetricaFim);
    c.Inteiro(S("TipoRedeBasica"), r.TipoRedeBasica);
    c.Inteiro(S("TipoRedeEnergetica"), r.TipoRedeEnergetica);
    c.Inteiro(S("TipoRedeNavegacao"), r.TipoRedeNavegacao);
    c.Inteiro(S("TipoRedeCursoDagua"), r.TipoRedeCursoDagua);
    c.Inteiro(S("TipoRedeEstrategica"), r.TipoRedeEstrategica);
    c.Inteiro(S("TipoRedeCaptacao"), r.TipoRedeCaptacao);
    c.Inteiro(S("TipoRedeSedimentos"), r.TipoRedeSedimentos);
    c.Inteiro(S("TipoRedeQualAgua"), r.TipoRedeQualAgua);
    c.Inteiro(S("TipoRedeClasseVazao"), r.TipoRedeClasseVazao);
    c.Data(S("UltimaAtualizacao"), r.UltimaAtualizacao);
    c.Texto(S("Descricao"), r.DescricaoTexto);
    c.Texto(S("Historico"), r.Historico);
}

void TDEstacao::ColunasGravacao(TDCampos &c, TBRegistro &registro) const
{
    const auto &r = static_cast<const TBEstacao &>(registro);
    int operando = r.GetOperando();
    int imagens = r.GetNumImagens();
    c.Inteiro(S("Operando"), operando);
    c.Inteiro(S("NumImagens"), imagens);
}

void TDEstacao::ComparacaoExtra(TDComandoSQL &comando, const TBRegistro &registro) const
{
    const auto &r = static_cast<const TBEstacao &>(registro);
    comando.AdicionarInteiro(S("Operando"), S("="), false, 0, r.GetOperando());
}

void TDEstacao::LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    if (tabela.compare(S("Imagem"), Qt::CaseInsensitive) != 0)
        return;
    auto &r = static_cast<TBEstacao &>(registro);
    r.SetNumImagens(0);
    int i = 0;
    for (consulta.Primeiro(); !consulta.FimDeDados(); consulta.Proximo())
        r.SetImagemID(++i, consulta.LerFloat(S("ImagemID")));
}
