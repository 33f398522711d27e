#pragma once
// The base of every driver (data/DDriver.h): what a driver does with the
// connection it belongs to (TDBanco) rather than with its kind alone. A
// transaction begun, rows read a block at a time, identifiers listed, the
// rows of a recomputation reached, and the checkpoint of a long write waited
// for, through the connection's TDConsulta and the Qt driver unless the kind
// has a way of its own.

#include "data/DDriver.h"

#include <exception>
#include <memory>

class TDBanco;

class TDDriverConexao : public TDDriver {
public:
    ~TDDriverConexao() override;

    void IniciarTransacao(QSqlDatabase &db) override;
    QList<double> ListarIdentificadores(const TSqlParametros &pesquisa,
                                        const TOrigemFonte &origem = TOrigemFonte::current()) override;
    std::unique_ptr<TDLeituraLinhas> AbrirLeitura(const TSqlParametros &sql,
                                                  const TOrigemFonte &origem = TOrigemFonte::current()) override;
    std::unique_ptr<TDLeituraLinhas> NovaLeitura(const TSqlParametros &sql) override;
    std::unique_ptr<TDAcessoLinhas> CriarAcessoLinhas() override;
    std::unique_ptr<TDCheckpointParalelo> IniciarCheckpointParalelo() override;
    void ConcluirCheckpointDepois(std::unique_ptr<TDCheckpointParalelo> checkpoint) override;

protected:
    TDDriverConexao(TDBanco &banco, const TDDialeto &dialeto) : TDDriver(dialeto), m_banco(banco) {}
    // ListarIdentificadores on the kind's own statements; false (nothing
    // read) when there are none. The statement check is told of the search
    // before it runs. A failure it raises sends the search to TDConsulta,
    // but EListagemRecusada: the search cannot run on this connection at all
    // (it does not prepare), and TDConsulta would only prepare it again to
    // fail the same way; its Falha is what TDConsulta would have raised.
    virtual bool ListarNativo(const TSqlParametros &, const TOrigemFonte &, QList<double> &) { return false; }
    struct EListagemRecusada {
        std::exception_ptr Falha;
    };
    // NovaLeitura on the kind's own bulk read; through the Qt driver here.
    virtual std::unique_ptr<TDLeituraLinhas> LeituraDoTipo(const TSqlParametros &sql);

    // Waits for the last copy ConcluirCheckpointDepois left running.
    void EsperarCheckpoint();

    TDBanco &m_banco;

private:
    // Shared only so this header needs no complete type: owned here alone.
    std::shared_ptr<TDCheckpointParalelo> m_checkpointPendente;
};
