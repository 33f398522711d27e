/*
 * Runs merges and area moves one at a time on a worker thread. Each public operation packs its
 * arguments into a task, and IniciarNaConexao runs it on the kept connection, if ManterConexao
 * made one, or on one opened for that run. The outcome goes into atomic flags in m_estado, which
 * the task shares with this object, and Terminou passes on the worker's own signal. The tasks
 * capture copies and shared pointers, never this object.
 */
#include "shell/logic/IncorporacaoRegistros.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/Registro.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/ExcecoesDados.h"
#include "shell/logic/MovimentoArea.h"

#include <QScopeGuard>

TIncorporacaoRegistros::TIncorporacaoRegistros(QObject *dono) : QObject(dono), m_trabalhador(new TTrabalhador(this))
{
    connect(m_trabalhador, &TTrabalhador::Terminou, this, &TIncorporacaoRegistros::Terminou);
}

TIncorporacaoRegistros::~TIncorporacaoRegistros()
{
    // The run is stopped and waited for before the worker is closed, while the members are still
    // alive.
    m_trabalhador->PararEEsperar();
    m_trabalhador->Encerrar();
}

void TIncorporacaoRegistros::ManterConexao()
{
    if (m_conexao)
        return;
    m_conexao = std::make_shared<TDConexaoMantida>();
    // Qt ties a database connection to the thread that opened it, so the closing is handed to the
    // worker instead of being done here. The function holds its own reference, which keeps the
    // connection alive until then.
    m_trabalhador->ManterThread([conexao = m_conexao] { conexao->Fechar(); });
}

void TIncorporacaoRegistros::PrepararConexao(const TConfiguracaoBanco &configuracao)
{
    if (!m_conexao || m_trabalhador->Rodando())
        return;
    // Concluido stays false even when the connection opens, since no record work was done; a
    // failure to open is not noted in FalhouConexao either.
    m_estado->FalhouConexao = false;
    m_estado->Concluido = false;
    m_trabalhador->Iniciar([configuracao, mantida = m_conexao](TAcompanhamento &) {
        try {
            mantida->Banco(configuracao);
        } catch (const TExcecao &) {
            // The move that needs it opens it again and tells why it cannot.
        }
    });
}

QString TIncorporacaoRegistros::Interrompida()
{
    return QStringLiteral("Atualização interrompida: nenhum registro foi alterado.");
}

void TIncorporacaoRegistros::Selecionados(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                                          const TVetorPersistenteID &ids, const TVersoesLista &versoes)
{
    // The false says that ids is the whole choice: an empty list merges nothing instead of falling
    // back to a query.
    Iniciar(configuracao, tipo, modo, ids, {}, false, versoes);
}

void TIncorporacaoRegistros::Consulta(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                                      const QList<TBItemConsulta> &criterios)
{
    Iniciar(configuracao, tipo, modo, {}, criterios, true);
}

void TIncorporacaoRegistros::Iniciar(const TConfiguracaoBanco &configuracao, TTipoRegistro tipo, int modo,
                                     const TVetorPersistenteID &ids, const QList<TBItemConsulta> &criterios,
                                     bool daConsulta, const TVersoesLista &versoes)
{
    // Everything is captured by value, because the task runs on the worker after the caller's
    // references may be gone.
    IniciarNaConexao(configuracao, [tipo, modo, ids, criterios, daConsulta, versoes](TDBanco &banco,
                                                                                     TAcompanhamento &acompanhamento) {
        std::unique_ptr<TDRegistro> armazenador = banco.CriarArmazenador(tipo);
        if (!armazenador)
            throw TExcecao(QStringLiteral("Não há armazenamento para registros de %1.").arg(NomeTipoRegistro(tipo)));
        // A copy, since the captured ids are const and the query branch replaces the list.
        TVetorPersistenteID escolhidos = ids;
        if (daConsulta) {
            acompanhamento.DefinirLegenda(QStringLiteral("Pesquisando os registros da consulta..."));
            escolhidos = armazenador->PesquisarIdentificadores(criterios);
        }
        // A stop asked for during the search takes effect here, before the merge begins.
        acompanhamento.VerificarParada();
        // A query that finds no record skips the merge and still ends as Concluido.
        if (!escolhidos.isEmpty())
            armazenador->IncorporarImportados(escolhidos, modo, false, &acompanhamento, versoes);
    });
}

void TIncorporacaoRegistros::MoverArea(const TConfiguracaoBanco &configuracao, int tipoObjeto, const QString &tabela,
                                       int area, const TVetorPersistenteID &ids, const TVersoesLista &versoes)
{
    IniciarNaConexao(configuracao, [tipoObjeto, tabela, area, ids, versoes](TDBanco &banco,
                                                                            TAcompanhamento &acompanhamento) {
        ComandosRegistros::MoverAreaNoBanco(banco, tipoObjeto, tabela, area, ids, versoes, &acompanhamento);
    });
}

void TIncorporacaoRegistros::IniciarNaConexao(const TConfiguracaoBanco &configuracao,
                                              std::function<void(TDBanco &, TAcompanhamento &)> corpo)
{
    // The earlier run must be over before the flags are cleared, or its ending could write into
    // the new run's result.
    m_trabalhador->PararEEsperar();
    m_estado->FalhouConexao = false;
    m_estado->Recusado = false;
    m_estado->Concluido = false;
    // Opcoes is copied as the run starts, so changing it later affects only the runs that follow.
    m_trabalhador->Iniciar([configuracao, corpo = std::move(corpo), opcoes = Opcoes, estado = m_estado,
                            mantida = m_conexao](TAcompanhamento &acompanhamento) {
        try {
            if (mantida) {
                // Usar may run this function again on a new connection after a lost one, so a task
                // must be able to start over; the ones here work from captured values they do not
                // change.
                mantida->Usar(configuracao, [&](TDBanco &banco) {
                    // A wait for another user's lock is told to this run's feedback.
                    TDEsperaAcompanhamento espera(acompanhamento);
                    banco.DefinirEsperaBloqueio(&espera);
                    // The connection outlives this run but espera does not. The guard takes the
                    // pointer back on an exception too, and being declared after espera it runs
                    // before espera is destroyed.
                    const auto soltar = qScopeGuard([&] { banco.DefinirEsperaBloqueio(nullptr); });
                    const TDCacheTrabalho cache(banco, opcoes);
                    corpo(banco, acompanhamento);
                });
            } else {
                TDConexaoDaThread conexao(configuracao, &acompanhamento);
                // Declared after conexao, so it is destroyed first, while the connection is still
                // open.
                const TDCacheTrabalho cache(conexao.Banco(), opcoes);
                corpo(conexao.Banco(), acompanhamento);
            }
            // Reached only when the task returned without raising. A stop or another error leaves
            // it false.
            estado->Concluido = true;
        } catch (const EDFalhaConexao &) {
            estado->FalhouConexao = true;
            // Raised again so that the worker still receives the error; the flag only tells the
            // window which kind it was.
            throw;
        } catch (const EDPermissaoNegada &) {
            estado->Recusado = true;
            throw;
        }
    });
}
