#include "data/DFichaSubRegistros.h"

#include "core/RegistrosApoio.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#define S QStringLiteral

REGISTRAR_ARMAZENADOR(tregFichaMonitoramento, TDFichaMonitoramento)
REGISTRAR_ARMAZENADOR(tregFichaEquipamento, TDFichaEquipamento)
REGISTRAR_ARMAZENADOR(tregFichaReferenciaNivel, TDFichaReferenciaNivel)


void TDSubRegistroFicha::LerLinha(const QString &, TDConsulta &consulta, TBRegistro &registro)
{
    // Removido and the sheet link are read as they are written, so that loading
    // and saving a row keeps it in its sheet and in its sheet's area.
    registro.RegistroID = consulta.LerFloat(S("RegistroID"));
    registro.Removido = consulta.LerInteiro(S("Removido"));
    LerCampos(consulta, registro, [&](TDCampos &c) { Campos(c, registro); });
}

void TDSubRegistroFicha::GravarRegistro(TDConsulta &, TBRegistro &registro, bool novo)
{
    const int n = m_linhas.Gravar(
        m_banco, TabelaPrincipal(),
        [&](TDCampos &c) {
            c.Inteiro(S("Removido"), registro.Removido);
            Campos(c, registro);
        },
        registro, novo, true, true);
    if (n == 0) {
        if (novo)
            throw EDFalhaCriacaoRegistro();
        throw EDRegistroNaoEncontrado();
    }
}

std::unique_ptr<TBRegistro> TDFichaMonitoramento::NovoRegistro() const { return std::make_unique<TBfichamonitoramento>(); }
std::unique_ptr<TBRegistro> TDFichaEquipamento::NovoRegistro() const { return std::make_unique<TBfichaEquipamento>(); }
std::unique_ptr<TBRegistro> TDFichaReferenciaNivel::NovoRegistro() const { return std::make_unique<TBfichaReferenciaNivel>(); }
std::unique_ptr<TBRegistro> TDfichaSecaoMedicao::NovoRegistro() const { return std::make_unique<TBfichaSecaoMedicao>(); }

void TDFichaMonitoramento::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBfichamonitoramento &>(registro);
    c.Real(S("fichadescritivacodigo"), r.fichadescritivacodigo);
    c.Inteiro(S("tipomonitoramentocodigo"), r.tipomonitoramentocodigo);
    c.Inteiro(S("metodoobtencaocodigo"), r.metodoobtencaocodigo);
    c.Inteiro(S("formatransmissaocodigo"), r.formatransmissaocodigo);
    c.Data(S("dataativacao"), r.dataativacao);
    c.Data(S("datadesativacao"), r.datadesativacao);
    c.Inteiro(S("ResponsavelCodigo"), r.responsavelcodigo);
    c.Coordenada(S("Latitude"), r.Latitude);
    c.Coordenada(S("Longitude"), r.Longitude);
    c.RealEmInteiro(S("Altitude"), r.Altitude);
    c.Inteiro(S("MetodoPlanimetricoCodigo"), r.MetodoPlanimetricoCodigo);
    c.Inteiro(S("MetodoAltimetricoCodigo"), r.MetodoAltimetricoCodigo);
}

void TDFichaEquipamento::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBfichaEquipamento &>(registro);
    c.Real(S("fichadescritivacodigo"), r.fichadescritivacodigo);
    c.Real(S("FichaMonitoramentoCodigo"), r.FichaMonitoramentoCodigo);
    c.RealEmInteiro(S("tipoequipamentocodigo"), r.tipoequipamentocodigo);
    c.RealEmInteiro(S("TipoMarcaCodigo"), r.TipoMarcaCodigo);
    c.RealEmInteiro(S("TipoModeloCodigo"), r.TipoModeloCodigo);
    c.Real(S("nserie"), r.nserie);
    c.Real(S("npatrimonio"), r.npatrimonio);
    c.Data(S("dataativacao"), r.dataativacao);
    c.Data(S("datadesativacao"), r.datadesativacao);
}

void TDFichaReferenciaNivel::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBfichaReferenciaNivel &>(registro);
    c.Real(S("fichadescritivacodigo"), r.fichadescritivacodigo);
    c.Inteiro(S("rn"), r.rn);
    c.RealEmInteiro(S("Cota"), r.Cota);
    c.InteiroEmTexto(S("estabilidade"), r.estabilidade);
    c.RealEmInteiro(S("altitude"), r.altitude);
    c.Inteiro(S("metodoaltimetricocodigo"), r.metodoaltimetricocodigo);
    c.Texto(S("descricao"), r.descricao);
    c.Texto(S("observacao"), r.observacao);
}

void TDfichaSecaoMedicao::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBfichaSecaoMedicao &>(registro);
    c.Real(S("fichadescritivacodigo"), r.fichadescritivacodigo);
    c.RealEmInteiro(S("distanciasecaoregua"), r.distanciasecaoregua);
    c.Inteiro(S("localizacaocodigo"), r.localizacaocodigo);
    c.Inteiro(S("tipotravessiapredominantecodigo"), r.tipotravessiapredominantecodigo);
    c.RealEmInteiro(S("distanciaPIPF"), r.distanciaPIPF);
    c.Inteiro(S("naturezaleitocodigo"), r.naturezaleitocodigo);
    c.Inteiro(S("processomedicaocodigo"), r.processomedicaocodigo);
    c.Texto(S("observacao"), r.observacao);
    c.Inteiro(S("regimecodigo"), r.regimecodigo);
    c.Inteiro(S("conformacaocodigo"), r.conformacaocodigo);
    c.Inteiro(S("fundo"), r.fundo);
    c.Inteiro(S("MargemDNaturezacodigo"), r.MargemDNaturezacodigo);
    c.Inteiro(S("MargemDVegetacaocodigo"), r.MargemDVegetacaocodigo);
    c.Inteiro(S("MargemDInclinacaocodigo"), r.MargemDInclinacaocodigo);
    c.Inteiro(S("MargemENaturezacodigo"), r.MargemENaturezacodigo);
    c.Inteiro(S("MargemEVegetacaocodigo"), r.MargemEVegetacaocodigo);
    c.Inteiro(S("MargemEInclinacaocodigo"), r.MargemEInclinacaocodigo);
}

// ---- List texts ------------------------------------------------------------------------------

QString TDFichaMonitoramento::TextoMonitoramentos(double fichaCodigo)
{
    return TextoComValores(ComandoMonitoramentos(fichaCodigo));
}

TSqlParametros TDFichaMonitoramento::ComandoMonitoramentos(double fichaCodigo)
{
    return {S(" SELECT nometipomonitoramento,  siglaeresponsavel,dataativacao, datadesativacao,nomemetodoobtencao,  "
              "nometipoformatransmissao,registroid,responsavelcodigo,tipomonitoramentocodigo,formatransmissaocodigo,  "
              "metodoobtencaocodigo,latitude,longitude,altitude,MetodoAltimetricoCodigo,MetodoPlanimetricoCodigo, "
              "fichadescritivacodigo  from vwficha_monitoramento where fichadescritivacodigo = ?"),
            {fichaCodigo}};
}

QString TDFichaEquipamento::TextoEquipamentosMonitoramento(double monitoramentoCodigo)
{
    return TextoComValores(ComandoEquipamentosMonitoramento(monitoramentoCodigo));
}

TSqlParametros TDFichaEquipamento::ComandoEquipamentosMonitoramento(double monitoramentoCodigo)
{
    return {S("SELECT nomeequipamento,nomemarca,nomemodelo,nserie, npatrimonio, dataativacao, datadesativacao, "
              "tipoequipamentocodigo,tipomarcacodigo,tipomodelocodigo,fichamonitoramentocodigo,fichadescritivacodigo,"
              "RegistroID FROM vwficha_equipamento WHERE fichamonitoramentocodigo = ?"),
            {monitoramentoCodigo}};
}

QString TDFichaEquipamento::TextoEquipamentos(double fichaCodigo)
{
    return TextoComValores(ComandoEquipamentos(fichaCodigo));
}

TSqlParametros TDFichaEquipamento::ComandoEquipamentos(double fichaCodigo)
{
    return {S("SELECT tipoequipamentocodigo, nomeequipamento, tipomarcacodigo, nomemarca, tipomodelocodigo, "
              "nomemodelo, nserie, npatrimonio, dataativacao, datadesativacao, fichamonitoramentocodigo, "
              "fichadescritivacodigo, RegistroID FROM vwficha_equipamento WHERE fichadescritivacodigo = ? "
              "ORDER BY fichamonitoramentocodigo"),
            {fichaCodigo}};
}

QString TDFichaReferenciaNivel::TextoReferencias(double fichaCodigo)
{
    return TextoComValores(ComandoReferencias(fichaCodigo));
}

TSqlParametros TDFichaReferenciaNivel::ComandoReferencias(double fichaCodigo)
{
    return {S("SELECT rn, Cota, estabilidade, altitude, metodoaltimetricocodigo, descricao, observacao, codigo, "
              "fichadescritivacodigo, estabilidade AS codigoestabilidade, metodoaltimetricocodigo AS "
              "codigometodoaltimetricocodigo FROM vwficha_ReferenciaNivel WHERE fichadescritivacodigo = ?"),
            {fichaCodigo}};
}

QString TDfichaSecaoMedicao::TextoSecoes(double fichaCodigo)
{
    return TextoComValores(ComandoSecoes(fichaCodigo));
}

TSqlParametros TDfichaSecaoMedicao::ComandoSecoes(double fichaCodigo)
{
    return {S("select distanciasecaoregua,localizacaocodigo,tipotravessiapredominantecodigo,distanciaPIPF, "
              "naturezaleitocodigo,processomedicaocodigo,regimecodigo,conformacaocodigo, "
              "fundo,MargemDNaturezacodigo,MargemDVegetacaocodigo,MargemDInclinacaocodigo,MargemENaturezacodigo, "
              "MargemEVegetacaocodigo,MargemEInclinacaocodigo,observacao, "
              "localizacaocodigo as metodolocalizacaocodigoMedicao, "
              "tipotravessiapredominantecodigo as metodotipotravessiapredominantecodigoMedicao, "
              "naturezaleitocodigo as metodonaturezaleitocodigoMedicao, "
              "processomedicaocodigo as metodoprocessomedicaocodigoMedicao, regimecodigo as metodoregimecodigoMedicao, "
              "conformacaocodigo as metodoconformacaocodigoMedicao, fundo as metodofundoCodigoMedicao, "
              "MargemDNaturezacodigo as metodoMargemDNaturezacodigoMedicao, "
              "MargemDVegetacaocodigo as metodoMargemDVegetacaocodigoMedicao, "
              "MargemDInclinacaocodigo as metodoMargemDInclinacaocodigoMedicao, "
              "MargemENaturezacodigo as metodoMargemENaturezacodigoMedicao, "
              "MargemEVegetacaocodigo as metodoMargemEVegetacaocodigoMedicao, "
              "MargemEInclinacaocodigo as metodoMargemEInclinacaocodigoMedicao,RegistroID FROM "
              "vwficha_fichasecaomedicao WHERE fichadescritivacodigo = ?"),
            {fichaCodigo}};
}
