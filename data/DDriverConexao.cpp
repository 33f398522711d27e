// The driver's routines that work on its connection (TDBanco) rather than on
// the kind alone: a transaction begun, rows read, identifiers listed, the
// rows of a recomputation reached, the checkpoint of a long write waited for.

#include "data/DDriverConexao.h"

#include "data/DAcessoLinhas.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"
#include "data/VerificacaoSQL.h"
#include "data/DCheckpointParalelo.h"

#include <QSqlError>

// Reads go through AbrirLeitura, which checks the statement, then NovaLeitura, which refuses a
// lost connection, then LeituraDoTipo, which a kind may override. Listing tries the kind's own
// statements before TDConsulta. One checkpoint at most stays pending between calls.
TDDriverConexao::~TDDriverConexao() = default;

void TDDriverConexao::IniciarTransacao(QSqlDatabase &db)
{
    if (!db.transaction()) {
        // FalhaComando decides which exception the caller sees: a lost connection, or a refusal
        // carrying the driver's text.
        if (m_banco.FalhaComando(db.lastError()))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(db.lastError().text());
    }
}

std::unique_ptr<TDLeituraLinhas> TDDriverConexao::AbrirLeitura(const TSqlParametros &sql, const TOrigemFonte &origem)
{
    // Callers that go straight to NovaLeitura skip this check.
    VerificarSQL(sql.Texto, origem);
    return NovaLeitura(sql);
}

std::unique_ptr<TDLeituraLinhas> TDDriverConexao::NovaLeitura(const TSqlParametros &sql)
{
    if (m_banco.ConexaoPerdida())
        throw EDConexaoPerdida();
    return LeituraDoTipo(sql);
}

std::unique_ptr<TDLeituraLinhas> TDDriverConexao::LeituraDoTipo(const TSqlParametros &sql)
{
    return LeituraQtSql(m_banco, sql);
}

QList<double> TDDriverConexao::ListarIdentificadores(const TSqlParametros &pesquisa, const TOrigemFonte &origem)
{
    QList<double> ids;
    try {
        if (ListarNativo(pesquisa, origem, ids))
            return ids;
    } catch (const EListagemRecusada &recusa) {
        // Thrown from inside a handler, this passes the catch-all below and leaves the method, so
        // TDConsulta is not tried.
        std::rethrow_exception(recusa.Falha);
    } catch (...) {
        // Identifiers read before the failure must go: with 3 kept, a search of 10 would return
        // 13.
        ids.clear();
    }
    TDConsulta consulta(m_banco);
    consulta.Abrir(pesquisa, origem);
    for (; !consulta.FimDeDados(); consulta.Proximo())
        ids.append(consulta.LerFloat(QStringLiteral("RegistroID")));
    return ids;
}

std::unique_ptr<TDCheckpointParalelo> TDDriverConexao::IniciarCheckpointParalelo()
{
    // ConcluirCheckpointDepois accepts this null.
    return nullptr;
}

void TDDriverConexao::ConcluirCheckpointDepois(std::unique_ptr<TDCheckpointParalelo> checkpoint)
{
    // Placed before the null test, so even a null checkpoint waits for the previous one.
    EsperarCheckpoint();
    if (!checkpoint)
        return;
    checkpoint->Soltar();
    m_checkpointPendente = std::move(checkpoint);
}

void TDDriverConexao::EsperarCheckpoint()
{
    // Releasing the sole owner destroys the checkpoint, and that is where the wait happens; with
    // none pending it returns at once.
    m_checkpointPendente.reset();
}

std::unique_ptr<TDAcessoLinhas> TDDriverConexao::CriarAcessoLinhas()
{
    return TDAcessoLinhas::PorConsulta(m_banco);
}
