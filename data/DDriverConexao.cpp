// The driver's routines that work on its connection (TDBanco) rather than on
// the kind alone: a transaction begun, rows read, identifiers listed, the
// checkpoint of a long write waited for, and the ways of reading and the page
// cache set for a while.

#include "data/DDriver.h"

#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DLeituraLinhas.h"
#include "data/ExcecoesDados.h"
#include "data/OpcoesVelocidade.h"
#include "data/VerificacaoSQL.h"
#include "data/DCheckpointParalelo.h"

#include <QSqlError>

void TDDriver::IniciarTransacao(QSqlDatabase &db)
{
    if (!db.transaction()) {
        if (m_banco.FalhaComando(db.lastError()))
            throw EDConexaoPerdida();
        throw EDFalhaAcesso(db.lastError().text());
    }
}

std::unique_ptr<TDLeituraLinhas> TDDriver::AbrirLeitura(const TSqlParametros &sql, const TOrigemFonte &origem)
{
    VerificarSQL(sql.Texto, origem);
    return NovaLeitura(sql);
}

std::unique_ptr<TDLeituraLinhas> TDDriver::NovaLeitura(const TSqlParametros &sql)
{
    if (m_banco.ConexaoPerdida())
        throw EDConexaoPerdida();
    return LeituraDoTipo(sql);
}

std::unique_ptr<TDLeituraLinhas> TDDriver::LeituraDoTipo(const TSqlParametros &sql)
{
    return LeituraQtSql(m_banco, sql);
}

QList<double> TDDriver::ListarIdentificadores(const TSqlParametros &pesquisa, const TOrigemFonte &origem)
{
    QList<double> ids;
    try {
        if (ListarNativo(pesquisa, origem, ids))
            return ids;
    } catch (const EListagemRecusada &recusa) {
        std::rethrow_exception(recusa.Falha);
    } catch (...) {
        ids.clear();
    }
    TDConsulta consulta(m_banco);
    consulta.Abrir(pesquisa, origem);
    for (; !consulta.FimDeDados(); consulta.Proximo())
        ids.append(consulta.LerFloat(QStringLiteral("RegistroID")));
    return ids;
}

TDModoLeitura::TDModoLeitura(TDBanco &banco, TDefinir definir)
    : m_banco(banco), m_driver(banco.Driver()), m_definir(definir)
{
    if (m_driver)
        m_anterior = (m_driver->*m_definir)(true);
}

TDModoLeitura::~TDModoLeitura()
{
    if (m_driver && m_banco.Driver() == m_driver && !m_banco.ConexaoPerdida())
        (m_driver->*m_definir)(m_anterior);
}

std::unique_ptr<TDCheckpointParalelo> TDDriver::IniciarCheckpointParalelo()
{
    return nullptr;
}

void TDDriver::ConcluirCheckpointDepois(std::unique_ptr<TDCheckpointParalelo> checkpoint)
{
    EsperarCheckpoint();
    if (!checkpoint)
        return;
    checkpoint->Soltar();
    m_checkpointPendente = std::move(checkpoint);
}

void TDDriver::EsperarCheckpoint()
{
    m_checkpointPendente.reset();
}

// ---- Page cache of a run --------------------------------------------------------------

TDCacheTrabalho::TDCacheTrabalho(TDBanco &banco, const TOpcoesVelocidade &opcoes) : m_banco(banco)
{
    TDDriver *driver = banco.Driver();
    if (!driver || opcoes.CacheTrabalho <= 0)
        return;
    // Only a matter of speed: a cache that cannot be sized leaves the run
    // as it was.
    try {
        m_antes = driver->CachePaginas();
        if (m_antes == 0)
            return;
        driver->DefinirCachePaginas(-opcoes.CacheTrabalho);
        m_driver = driver->Numero();
    } catch (...) {
    }
}

TDCacheTrabalho::~TDCacheTrabalho()
{
    TDDriver *driver = m_banco.Driver();
    if (!m_driver || !driver || driver->Numero() != m_driver)
        return;
    try {
        driver->DefinirCachePaginas(m_antes);
    } catch (...) {
    }
}
