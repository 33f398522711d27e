/*
 * Ties four kinds of sheet sub-row to their tables through column maps, and builds the fixed
 * SELECTs that list them. NovoRegistro makes an empty record, LerLinha fills it from the current
 * query row, and the class's Mapa decides which column goes to which member. The list queries are
 * separate from that path: static functions take a sheet or monitoring code and return a bound
 * command, or the same command as text. The maps are the only state kept, each built once and
 * shared by all instances of its class.
 */
#include "data/DFichaSubRegistros.h"

#include "core/RegistrosApoio.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include "core/TextoUtf8.h"

REGISTRAR_ARMAZENADOR(tregFichaMonitoramento, TDFichaMonitoramento)
REGISTRAR_ARMAZENADOR(tregFichaEquipamento, TDFichaEquipamento)
REGISTRAR_ARMAZENADOR(tregFichaReferenciaNivel, TDFichaReferenciaNivel)


namespace {

// The columns every sub-row starts with: Removido and the sheet link.
template <class R>
void InicioSubRegistro(TMapaColunas &m)
{
    // Removido is a member of the common base, so it is mapped through TBRegistro, while the sheet
    // link is taken through R. A row type without a fichadescritivacodigo member therefore fails
    // to compile here.
    m.Inteiro<TBRegistro>(S("Removido"), &TBRegistro::Removido);
    m.Real<R>(S("fichadescritivacodigo"), &R::fichadescritivacodigo, TTipoCampo::Real);
}

} // namespace

// The table name is ignored because each of these storages has a single table. The record must be
// of the type the same class's NovoRegistro makes, since the map points to that type's members.
void TDSubRegistroFicha::LerLinha(const QString &, TDConsulta &consulta, TBRegistro &registro)
{
    // RegistroID is in none of the maps, so it has to be read here; without this line a loaded row
    // would not carry its own identity.
    registro.RegistroID = consulta.LerFloat(S("RegistroID"));
    Mapa().Ler(consulta, registro);
}

// The type made here must stay the same as the R used in that class's Mapa.
std::unique_ptr<TBRegistro> TDFichaMonitoramento::NovoRegistro() const { return std::make_unique<TBfichamonitoramento>(); }
std::unique_ptr<TBRegistro> TDFichaEquipamento::NovoRegistro() const { return std::make_unique<TBfichaEquipamento>(); }
std::unique_ptr<TBRegistro> TDFichaReferenciaNivel::NovoRegistro() const { return std::make_unique<TBfichaReferenciaNivel>(); }
std::unique_ptr<TBRegistro> TDfichaSecaoMedicao::NovoRegistro() const { return std::make_unique<TBfichaSecaoMedicao>(); }

const TMapaColunas &TDFichaMonitoramento::Mapa() const
{
    // Built by the lambda on the first call and kept for the rest of the program, so the returned
    // reference stays valid. Because all instances share it, the map must not depend on anything
    // held by one instance.
    static const TMapaColunas mapa = [] {
        using R = TBfichamonitoramento;
        TMapaColunas m;
        InicioSubRegistro<R>(m);
        m.Inteiro<R>(S("tipomonitoramentocodigo"), &R::tipomonitoramentocodigo);
        m.Inteiro<R>(S("metodoobtencaocodigo"), &R::metodoobtencaocodigo);
        m.Inteiro<R>(S("formatransmissaocodigo"), &R::formatransmissaocodigo);
        // Dates use the same Real call as plain numbers; only the TTipoCampo::Data tag tells them
        // apart, so a new date column needs that tag.
        m.Real<R>(S("dataativacao"), &R::dataativacao, TTipoCampo::Data);
        m.Real<R>(S("datadesativacao"), &R::datadesativacao, TTipoCampo::Data);
        m.Inteiro<R>(S("ResponsavelCodigo"), &R::responsavelcodigo);
        m.Real<R>(S("Latitude"), &R::Latitude, TTipoCampo::Real);
        m.Real<R>(S("Longitude"), &R::Longitude, TTipoCampo::Real);
        m.RealEmInteiro<R>(S("Altitude"), &R::Altitude);
        m.Inteiro<R>(S("MetodoPlanimetricoCodigo"), &R::MetodoPlanimetricoCodigo);
        m.Inteiro<R>(S("MetodoAltimetricoCodigo"), &R::MetodoAltimetricoCodigo);
        return m;
    }();
    return mapa;
}

const TMapaColunas &TDFichaEquipamento::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBfichaEquipamento;
        TMapaColunas m;
        InicioSubRegistro<R>(m);
        // Second link of an equipment row, besides the one to the sheet. A row with monitoring
        // code 12 and sheet code 7 is looked up by 12 in ComandoEquipamentosMonitoramento and by 7
        // in ComandoEquipamentos, so both links have to agree when a row changes place.
        m.Real<R>(S("FichaMonitoramentoCodigo"), &R::FichaMonitoramentoCodigo, TTipoCampo::Real);
        m.RealEmInteiro<R>(S("tipoequipamentocodigo"), &R::tipoequipamentocodigo);
        m.RealEmInteiro<R>(S("TipoMarcaCodigo"), &R::TipoMarcaCodigo);
        m.RealEmInteiro<R>(S("TipoModeloCodigo"), &R::TipoModeloCodigo);
        // Both numbers go through the numeric mapping, not the textual one, so 00451 and 451 are
        // the same value.
        m.Real<R>(S("nserie"), &R::nserie, TTipoCampo::Real);
        m.Real<R>(S("npatrimonio"), &R::npatrimonio, TTipoCampo::Real);
        m.Real<R>(S("dataativacao"), &R::dataativacao, TTipoCampo::Data);
        m.Real<R>(S("datadesativacao"), &R::datadesativacao, TTipoCampo::Data);
        return m;
    }();
    return mapa;
}

const TMapaColunas &TDFichaReferenciaNivel::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBfichaReferenciaNivel;
        TMapaColunas m;
        InicioSubRegistro<R>(m);
        m.Inteiro<R>(S("rn"), &R::rn);
        m.RealEmInteiro<R>(S("Cota"), &R::Cota);
        // The one column in the four maps that uses InteiroEmTexto; the other codes use Inteiro or
        // RealEmInteiro, so the call cannot be copied from a neighbouring line.
        m.InteiroEmTexto<R>(S("estabilidade"), &R::estabilidade);
        m.RealEmInteiro<R>(S("altitude"), &R::altitude);
        m.Inteiro<R>(S("metodoaltimetricocodigo"), &R::metodoaltimetricocodigo);
        m.Textual<R>(S("descricao"), &R::descricao);
        m.Textual<R>(S("observacao"), &R::observacao);
        return m;
    }();
    return mapa;
}

const TMapaColunas &TDfichaSecaoMedicao::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBfichaSecaoMedicao;
        TMapaColunas m;
        InicioSubRegistro<R>(m);
        m.RealEmInteiro<R>(S("distanciasecaoregua"), &R::distanciasecaoregua);
        m.Inteiro<R>(S("localizacaocodigo"), &R::localizacaocodigo);
        m.Inteiro<R>(S("tipotravessiapredominantecodigo"), &R::tipotravessiapredominantecodigo);
        m.RealEmInteiro<R>(S("distanciaPIPF"), &R::distanciaPIPF);
        m.Inteiro<R>(S("naturezaleitocodigo"), &R::naturezaleitocodigo);
        m.Inteiro<R>(S("processomedicaocodigo"), &R::processomedicaocodigo);
        m.Textual<R>(S("observacao"), &R::observacao);
        m.Inteiro<R>(S("regimecodigo"), &R::regimecodigo);
        m.Inteiro<R>(S("conformacaocodigo"), &R::conformacaocodigo);
        // Mapped as an integer like the codes around it, and ComandoSecoes also repeats it under
        // an alias as it does with them.
        m.Inteiro<R>(S("fundo"), &R::fundo);
        // MargemD and MargemE carry the same three suffixes. A member swapped between the two
        // groups would still compile, and would put one group's value in the other's column.
        m.Inteiro<R>(S("MargemDNaturezacodigo"), &R::MargemDNaturezacodigo);
        m.Inteiro<R>(S("MargemDVegetacaocodigo"), &R::MargemDVegetacaocodigo);
        m.Inteiro<R>(S("MargemDInclinacaocodigo"), &R::MargemDInclinacaocodigo);
        m.Inteiro<R>(S("MargemENaturezacodigo"), &R::MargemENaturezacodigo);
        m.Inteiro<R>(S("MargemEVegetacaocodigo"), &R::MargemEVegetacaocodigo);
        m.Inteiro<R>(S("MargemEInclinacaocodigo"), &R::MargemEInclinacaocodigo);
        return m;
    }();
    return mapa;
}

// ---- List texts ------------------------------------------------------------------------------

QString TDFichaMonitoramento::TextoMonitoramentos(double fichaCodigo)
{
    // The text is derived from the bound command, so the two cannot drift apart: for sheet 15 it
    // is the same SELECT with 15 in place of the question mark. Change the query only in the
    // Comando function.
    return TextoComValores(ComandoMonitoramentos(fichaCodigo));
}

TSqlParametros TDFichaMonitoramento::ComandoMonitoramentos(double fichaCodigo)
{
    // Since the text is also compared, its double spaces and column order are part of its value.
    // The view supplies names the table map does not have, such as nometipomonitoramento, but
    // Removido is not selected, so a list row does not stand in for the row LerLinha reads. No
    // order is requested.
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
    // Filters by the monitoring row alone; the sheet code is only returned.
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
    // The ordering keeps the equipment of one monitoring row together: rows of monitoring 4, 9 and
    // 4 come out as 4, 4, 9. Within one monitoring row the order is not fixed.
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
    // Stability and altimetric method are returned twice, the second time under an alias, so a
    // reader can use each copy by its own name. This list returns codigo where the other three
    // return RegistroID.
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
    // Every column but the two distances, observacao and RegistroID comes back twice, plain and
    // under a metodo...Medicao alias. A new code column shown the same way needs its map line, its
    // plain name and its alias here.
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
