#include "shell/logic/IncorporacaoRegistros.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/Registro.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "data/DDriver.h"

TIncorporacaoRegistros::TIncorporacaoRegistros(QObject *dono) : QObject(dono), m_trabalhador(new TTrabalhador(this))
{
    connect(m_trabalhador, &TTrabalhador::Terminou, this, &TIncorporacaoRegistros::Terminou);
}

TIncorporacaoRegistros::~TIncorporacaoRegistros()
{
    m_trabalhador->PararEEsperar();
}

QString TIncorporacaoRegistros::Interrompida()
{
    return QStringLiteral("Atualização interrompida: nenhum registro foi alterado.");
}

void TIncorporacaoRegistros::Selecionados(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                                          const TVetorPersistenteID &ids)
{
    Iniciar(configuracao, tipo, modo, ids, {}, false);
}

void TIncorporacaoRegistros::Consulta(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                                      const QList<TBItemConsulta> &criterios)
{
    Iniciar(configuracao, tipo, modo, {}, criterios, true);
}

void TIncorporacaoRegistros::Iniciar(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                                     const TVetorPersistenteID &ids, const QList<TBItemConsulta> &criterios,
                                     bool daConsulta)
{
    m_trabalhador->PararEEsperar();
    m_trabalhador->Iniciar([configuracao, tipo, modo, ids, criterios, daConsulta,
                            opcoes = Opcoes](TAcompanhamento &acompanhamento) {
        TDConexaoDaThread conexao(configuracao, &acompanhamento);
        const TDCacheTrabalho cache(conexao.Banco(), opcoes);
        std::unique_ptr<TDRegistro> armazenador = conexao.Banco().CriarArmazenador(tipo);
        if (!armazenador)
            throw TExcecao(QStringLiteral("Não há armazenamento para registros de %1.").arg(NomeTipoRegistro(tipo)));
        TVetorPersistenteID escolhidos = ids;
        if (daConsulta) {
            acompanhamento.DefinirLegenda(QStringLiteral("Pesquisando os registros da consulta..."));
            escolhidos = armazenador->PesquisarIdentificadores(criterios);
        }
        acompanhamento.VerificarParada();
        if (!escolhidos.isEmpty())
            armazenador->IncorporarImportados(escolhidos, modo, false, &acompanhamento);
    });
}
