#include "data/DObservador.h"

#include "core/RegistrosApoio.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#define S QStringLiteral

REGISTRAR_ARMAZENADOR(tregObservador, TDObservador)


std::unique_ptr<TBRegistro> TDObservador::NovoRegistro() const
{
    return std::make_unique<TBObservador>();
}

void TDObservador::Campos(TDCampos &c, TBRegistro &registro) const
{
    auto &r = static_cast<TBObservador &>(registro);
    c.Real(S("CodigoCPF"), r.CodigoCPF);
    c.Texto(S("Nome"), r.Nome);
    c.Data(S("dtnascimento"), r.dtnascimento);
    c.Texto(S("apelido"), r.apelido);
    c.Texto(S("leiturista"), r.leiturista);
    c.InteiroEmTexto(S("leituristaObservador"), r.leituristaObservador);
    c.Data(S("InicioLeitura"), r.InicioLeitura);
    c.Data(S("FimLeitura"), r.FimLeitura);
    c.Texto(S("cep"), r.cep);
    c.Texto(S("endereco"), r.endereco);
    c.Texto(S("bairro"), r.bairro);
    c.Inteiro(S("estadocodigo"), r.EstadoCodigo);
    c.Inteiro(S("municipiocodigo"), r.MunicipioCodigo);
    c.Real(S("distanciaestacao"), r.distanciaestacao);
    c.Texto(S("telcelular"), r.telcelular);
    c.Texto(S("telresidencial"), r.telresidencial);
    c.Texto(S("telcomercial"), r.telcomercial);
    c.Coordenada(S("Latitude"), r.Latitude);
    c.Coordenada(S("Longitude"), r.Longitude);
    c.Real(S("Altitude"), r.Altitude);
    c.Inteiro(S("instrucaoCodigo"), r.instrucaoCodigo);
    c.Inteiro(S("MetodoPlanimetricoCodigo"), r.MetodoPlanimetricoCodigo);
    c.Inteiro(S("MetodoAltimetricoCodigo"), r.MetodoAltimetricoCodigo);
    c.Texto(S("Observacao"), r.Observacao);
}

void TDObservador::LerLinha(const QString &tabela, TDConsulta &consulta, TBRegistro &registro)
{
    if (tabela.compare(S("observador"), Qt::CaseInsensitive) != 0)
        return;
    registro.RegistroID = consulta.LerFloat(S("RegistroID"));
    TDRegistroCampos::LerLinha(tabela, consulta, registro);
}

void TDObservador::LerRegistroPorChave(TDConsulta &consulta, TBRegistro &registro)
{
    TDConsultaSQL comando(m_banco);
    comando.DefinirTabela(S("observador"));
    comando.AdicionarCampo(S("*"), QString(), QString(), true);
    comando.AdicionarFloat(S("CodigoCPF"), S("="), false, 0, registro.RegistroID);
    consulta.Abrir(comando.Parametros());
    if (consulta.FimDeDados())
        throw EDRegistroNaoEncontrado();
    LerLinha(S("observador"), consulta, registro);
}
