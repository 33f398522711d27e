/*
 * Loads and stores observer records through one static column map, and finds an observer by CPF as
 * well as by identifier. The search by key takes the CPF from RegistroID and passes the row found
 * to LerLinha, which puts the row's own identifier there before filling the mapped columns.
 * RegistroID therefore changes meaning during that call.
 */
#include "data/DObservador.h"

#include "core/RegistrosApoio.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include "core/TextoUtf8.h"

REGISTRAR_ARMAZENADOR(tregObservador, TDObservador)


std::unique_ptr<TBRegistro> TDObservador::NovoRegistro() const
{
    return std::make_unique<TBObservador>();
}

const TMapaColunas &TDObservador::Mapa() const
{
    static const TMapaColunas mapa = [] {
        using R = TBObservador;
        TMapaColunas m;
        m.Comuns();
        const auto texto = [&m](const char *nome, QString R::*campo) {
            m.Textual<R>(QLatin1String(nome), campo, CAMPO_COMPARADO);
        };
        const auto inteiro = [&m](const char *nome, int R::*campo) {
            m.Inteiro<R>(QLatin1String(nome), campo, CAMPO_COMPARADO);
        };
        // The type defaults to Real, as for distanciaestacao; the date columns have to pass Data
        // themselves.
        const auto real = [&m](const char *nome, double R::*campo, TTipoCampo tipo = TTipoCampo::Real) {
            m.Real<R>(QLatin1String(nome), campo, tipo, CAMPO_COMPARADO);
        };
        // Eleven digits exceed a 32-bit integer, whose largest value is 2147483647, while a double
        // holds whole numbers of that size exactly. LerRegistroPorChave relies on this when it
        // compares with =.
        m.Real<R>(S("CodigoCPF"), &R::CodigoCPF, TTipoCampo::Real, CAMPO_CHAVE);
        texto("Nome", &R::Nome);
        real("dtnascimento", &R::dtnascimento, TTipoCampo::Data);
        texto("apelido", &R::apelido);
        texto("leiturista", &R::leiturista);
        m.InteiroEmTexto<R>(S("leituristaObservador"), &R::leituristaObservador, CAMPO_COMPARADO);
        real("InicioLeitura", &R::InicioLeitura, TTipoCampo::Data);
        real("FimLeitura", &R::FimLeitura, TTipoCampo::Data);
        texto("cep", &R::cep);
        texto("endereco", &R::endereco);
        texto("bairro", &R::bairro);
        inteiro("estadocodigo", &R::EstadoCodigo);
        inteiro("municipiocodigo", &R::MunicipioCodigo);
        real("distanciaestacao", &R::distanciaestacao);
        texto("telcelular", &R::telcelular);
        texto("telresidencial", &R::telresidencial);
        texto("telcomercial", &R::telcomercial);
        real("Latitude", &R::Latitude);
        real("Longitude", &R::Longitude);
        real("Altitude", &R::Altitude);
        inteiro("instrucaoCodigo", &R::instrucaoCodigo);
        inteiro("MetodoPlanimetricoCodigo", &R::MetodoPlanimetricoCodigo);
        inteiro("MetodoAltimetricoCodigo", &R::MetodoAltimetricoCodigo);
        texto("Observacao", &R::Observacao);
        return m;
    }();
    return mapa;
}

void TDObservador::LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    // Tabelas also lists vwObservador, so a row of another table leaves the record untouched.
    if (tabela.compare(S("observador"), Qt::CaseInsensitive) != 0)
        return;
    registro.RegistroID = consulta.LerFloat(S("RegistroID"));
    TDRegistroMapeado::LerLinha(tabela, consulta, registro);
}

void TDObservador::LerRegistroPorChave(TDConsulta &consulta, TBRegistro &registro)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(S("observador"));
    comando.AdicionarCampo(S("*"), QString(), QString(), true);
    // RegistroID still holds the CPF here and must be used before LerLinha overwrites it. When no
    // row matches, the exception leaves the CPF in place.
    comando.AdicionarFloat(S("CodigoCPF"), S("="), false, 0, registro.RegistroID);
    consulta.Abrir(comando.Parametros());
    if (consulta.FimDeDados())
        throw EDRegistroNaoEncontrado();
    LerLinha(S("observador"), consulta, registro);
}
