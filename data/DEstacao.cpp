/*
 * Maps the station record TBEstacao to its table's columns and reads the identifiers of its
 * pictures. The mapped columns go through one table built in Mapa, where each entry ties a column
 * name to a field, a type and sometimes a role, or to a function that computes the value to write.
 * LerFilha handles what the map can't express, the several picture rows of one station, which it
 * puts into the record's numbered slots. Both work on a TBRegistro that they cast to TBEstacao, so
 * they rely on NovoRegistro making that type.
 */
#include "data/DEstacao.h"

#include "core/RegistrosInventario.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"

#include "core/TextoUtf8.h"

REGISTRAR_ARMAZENADOR(tregEstacao, TDEstacao)


std::unique_ptr<TBRegistro> TDEstacao::NovoRegistro() const
{
    // The static casts in Mapa and LerFilha are unchecked, so a record of another type here would
    // make them read the wrong memory.
    return std::make_unique<TBEstacao>();
}

const TMapaColunas &TDEstacao::Mapa() const
{
    // Built by the lambda on the first call and shared afterwards by every TDEstacao. The language
    // makes this initialisation happen once even with several threads, and the result is const, so
    // nothing specific to one object may go into it.
    static const TMapaColunas mapa = [] {
        using R = TBEstacao;
        TMapaColunas m;
        m.Comuns();
        // Shortens the integer entries. A field takes the compared role unless the call names
        // another, as the two key fields do. The name is read as Latin-1, so an accented UTF-8
        // literal must not be passed here.
        const auto inteiro = [&m](const char *nome, int R::*campo, int papel = CAMPO_COMPARADO) {
            m.Inteiro<R>(QLatin1String(nome), campo, papel);
        };
        // Dates are held as double, like the real values, so the type Data has to be given to tell
        // them apart. This helper gives each of them the compared role.
        const auto data = [&m](const char *nome, double R::*campo) {
            m.Real<R>(QLatin1String(nome), campo, TTipoCampo::Data, CAMPO_COMPARADO);
        };
        inteiro("BaciaCodigo", &R::BaciaCodigo);
        inteiro("SubBaciaCodigo", &R::SubBaciaCodigo);
        inteiro("RioCodigo", &R::RioCodigo);
        inteiro("EstadoCodigo", &R::EstadoCodigo);
        inteiro("MunicipioCodigo", &R::MunicipioCodigo);
        inteiro("ResponsavelCodigo", &R::ResponsavelCodigo);
        inteiro("ResponsavelUnidade", &R::ResponsavelUnidade);
        inteiro("ResponsavelJurisdicao", &R::ResponsavelJurisdicao);
        inteiro("OperadoraCodigo", &R::OperadoraCodigo);
        inteiro("OperadoraUnidade", &R::OperadoraUnidade);
        inteiro("OperadoraSubUnidade", &R::OperadoraSubUnidade);
        // The key is the pair TipoEstacao and Codigo: code 100 under type 1 and code 100 under
        // type 2 are different keys.
        inteiro("TipoEstacao", &R::TipoEstacao, CAMPO_CHAVE);
        inteiro("Codigo", &R::Codigo, CAMPO_CHAVE);
        m.Textual<R>(S("Nome"), &R::Nome, CAMPO_COMPARADO);
        m.Textual<R>(S("CodigoAdicional"), &R::CodigoAdicional, CAMPO_COMPARADO);
        m.Real<R>(S("Latitude"), &R::Latitude, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(S("Longitude"), &R::Longitude, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(S("Altitude"), &R::Altitude, TTipoCampo::Real, CAMPO_COMPARADO);
        m.Real<R>(S("AreaDrenagem"), &R::AreaDrenagem, TTipoCampo::Real, CAMPO_COMPARADO);
        inteiro("TipoEstacaoEscala", &R::TipoEstacaoEscala);
        inteiro("TipoEstacaoRegistradorNivel", &R::TipoEstacaoRegistradorNivel);
        inteiro("TipoEstacaoDescLiquida", &R::TipoEstacaoDescLiquida);
        inteiro("TipoEstacaoSedimentos", &R::TipoEstacaoSedimentos);
        inteiro("TipoEstacaoQualAgua", &R::TipoEstacaoQualAgua);
        inteiro("TipoEstacaoPluviometro", &R::TipoEstacaoPluviometro);
        inteiro("TipoEstacaoRegistradorChuva", &R::TipoEstacaoRegistradorChuva);
        inteiro("TipoEstacaoTanqueEvapo", &R::TipoEstacaoTanqueEvapo);
        inteiro("TipoEstacaoClimatologica", &R::TipoEstacaoClimatologica);
        inteiro("TipoEstacaoPiezometria", &R::TipoEstacaoPiezometria);
        inteiro("TipoEstacaoTelemetrica", &R::TipoEstacaoTelemetrica);
        data("PeriodoEscalaInicio", &R::PeriodoEscalaInicio);
        data("PeriodoEscalaFim", &R::PeriodoEscalaFim);
        data("PeriodoRegistradorNivelInicio", &R::PeriodoRegistradorNivelInicio);
        data("PeriodoRegistradorNivelFim", &R::PeriodoRegistradorNivelFim);
        data("PeriodoDescLiquidaInicio", &R::PeriodoDescLiquidaInicio);
        data("PeriodoDescLiquidaFim", &R::PeriodoDescLiquidaFim);
        data("PeriodoSedimentosInicio", &R::PeriodoSedimentosInicio);
        data("PeriodoSedimentosFim", &R::PeriodoSedimentosFim);
        data("PeriodoQualAguaInicio", &R::PeriodoQualAguaInicio);
        data("PeriodoQualAguaFim", &R::PeriodoQualAguaFim);
        data("PeriodoPluviometroInicio", &R::PeriodoPluviometroInicio);
        data("PeriodoPluviometroFim", &R::PeriodoPluviometroFim);
        data("PeriodoRegistradorChuvaInicio", &R::PeriodoRegistradorChuvaInicio);
        data("PeriodoRegistradorChuvaFim", &R::PeriodoRegistradorChuvaFim);
        data("PeriodoTanqueEvapoInicio", &R::PeriodoTanqueEvapoInicio);
        data("PeriodoTanqueEvapoFim", &R::PeriodoTanqueEvapoFim);
        data("PeriodoClimatologicaInicio", &R::PeriodoClimatologicaInicio);
        data("PeriodoClimatologicaFim", &R::PeriodoClimatologicaFim);
        data("PeriodoPiezometriaInicio", &R::PeriodoPiezometriaInicio);
        data("PeriodoPiezometriaFim", &R::PeriodoPiezometriaFim);
        data("PeriodoTelemetricaInicio", &R::PeriodoTelemetricaInicio);
        data("PeriodoTelemetricaFim", &R::PeriodoTelemetricaFim);
        inteiro("TipoRedeBasica", &R::TipoRedeBasica);
        inteiro("TipoRedeEnergetica", &R::TipoRedeEnergetica);
        inteiro("TipoRedeNavegacao", &R::TipoRedeNavegacao);
        inteiro("TipoRedeCursoDagua", &R::TipoRedeCursoDagua);
        inteiro("TipoRedeEstrategica", &R::TipoRedeEstrategica);
        inteiro("TipoRedeCaptacao", &R::TipoRedeCaptacao);
        inteiro("TipoRedeSedimentos", &R::TipoRedeSedimentos);
        inteiro("TipoRedeQualAgua", &R::TipoRedeQualAgua);
        inteiro("TipoRedeClasseVazao", &R::TipoRedeClasseVazao);
        data("UltimaAtualizacao", &R::UltimaAtualizacao);
        // Descricao and Historico name no role and so take the default of Textual, unlike Nome and
        // CodigoAdicional above. The field behind the column Descricao is DescricaoTexto.
        m.Textual<R>(S("Descricao"), &R::DescricaoTexto);
        m.Textual<R>(S("Historico"), &R::Historico);
        // No field is bound here: the value comes from the getter at the time of writing and is
        // turned into double, the type both of these functions return.
        m.Gravado(S("Operando"), TTipoCampo::Inteiro, CAMPO_COMPARADO,
                  [](const TBRegistro &r) { return double(static_cast<const R &>(r).GetOperando()); });
        m.Gravado(S("NumImagens"), TTipoCampo::Inteiro, CAMPO_GRAVADO,
                  [](const TBRegistro &r) { return double(static_cast<const R &>(r).GetNumImagens()); });
        return m;
    }();
    return mapa;
}

void TDEstacao::LerFilha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    // The table name is matched without regard to case, and a table other than Imagem leaves the
    // record untouched.
    if (tabela.compare(S("Imagem"), Qt::CaseInsensitive) != 0)
        return;
    auto &r = static_cast<TBEstacao &>(registro);
    // Emptied first, so that a record read a second time doesn't keep pictures that are gone from
    // the table.
    r.SetNumImagens(0);
    int i = 0;
    // Starts from the first row wherever the query stood. Slots count from 1 because i is raised
    // before use: three rows fill slots 1, 2 and 3, and no rows leave the count at 0.
    for (consulta.Primeiro(); !consulta.FimDeDados(); consulta.Proximo())
        r.SetImagemID(++i, consulta.LerFloat(S("ImagemID")));
}
