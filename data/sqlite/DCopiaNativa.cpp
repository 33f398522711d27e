#include "data/sqlite/DCopiaNativa.h"

#include "core/Excecoes.h"
#include "core/Registro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DMapaColunas.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/ExcecoesDados.h"
#include "data/ReservaIdentificadores.h"

#include <sqlite3.h>

namespace {

// Its own name: the savepoints of TDBanco are never open while a copy runs,
// but the two must not be taken for each other.
const QString PONTO_COPIA = QStringLiteral("tarvo_copia");

} // namespace

std::unique_ptr<TDCopiaNativa> TDCopiaNativa::Criar(TDBanco &origem, TDRegistro &armOrigem, TDBanco &destino,
                                                    TDRegistro &armDestino, TPreparo preparo)
{
    if (&origem == &destino)
        return nullptr;
    const TMapaColunas *mapa = armOrigem.MapaCopia();
    if (!mapa || mapa != armDestino.MapaCopia() || armOrigem.TabelaPrincipal() != armDestino.TabelaPrincipal())
        return nullptr;
    TSessaoSQLitePtr sessaoOrigem = SessaoSQLite(origem);
    TSessaoSQLitePtr sessaoDestino = SessaoSQLite(destino);
    if (!sessaoOrigem || !sessaoDestino || sessaoOrigem->Handle() == sessaoDestino->Handle())
        return nullptr;
    std::unique_ptr<TDCopiaNativa> c(new TDCopiaNativa);
    c->m_destino = &destino;
    c->m_armDestino = &armDestino;
    c->m_mapa = mapa;
    c->m_umComando = armDestino.GravacaoEmUmComando();
    c->m_preparo = std::move(preparo);
    c->m_sessaoOrigem = sessaoOrigem;
    c->m_sessaoDestino = sessaoDestino;
    try {
        // The source row as Carregar reads it: every column of the main table.
        c->m_leitura = sessaoOrigem->Fixo(QStringLiteral("SELECT * FROM ") + armOrigem.TabelaPrincipal()
                                          + QStringLiteral(" WHERE (RegistroID = ?)"));
        // A file whose table lacks a column of the map is left to the record
        // procedure (which reports it record by record).
        c->m_posicoes = PosicoesLinhaNativa(*mapa, c->m_leitura);
        c->m_marcar = sessaoDestino->Fixo(QStringLiteral("SAVEPOINT ") + PONTO_COPIA);
        c->m_voltar = sessaoDestino->Fixo(QStringLiteral("ROLLBACK TO SAVEPOINT ") + PONTO_COPIA);
        c->m_liberar = sessaoDestino->Fixo(QStringLiteral("RELEASE SAVEPOINT ") + PONTO_COPIA);
    } catch (const TExcecao &) {
        return nullptr;
    }
    c->m_registro = armOrigem.NovoRegistro();
    c->m_consulta = std::make_unique<TDConsulta>(destino);
    // One read transaction on the source for the whole copy: each read would
    // otherwise take and give back the file's read lock (two system calls
    // per record). Nothing writes the source meanwhile.
    sqlite3 *h = sessaoOrigem->Handle();
    c->m_leituraAberta = sqlite3_get_autocommit(h) && sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    return c;
}

TDCopiaNativa::~TDCopiaNativa()
{
    if (m_leituraAberta && !sqlite3_get_autocommit(m_sessaoOrigem->Handle()))
        sqlite3_exec(m_sessaoOrigem->Handle(), "COMMIT", nullptr, nullptr, nullptr);
}

void TDCopiaNativa::Executar(sqlite3_stmt *st)
{
    TReiniciarComando reiniciar(st);
    if (sqlite3_step(st) != SQLITE_DONE)
        throw ESqlFalha(m_sessaoDestino->Erro("copiar"));
}

double TDCopiaNativa::ProximoID()
{
    if (!m_baseLida) {
        m_base = ProximoIdentificador(*m_consulta, QStringLiteral("RegistroID")) - 1;
        m_baseLida = true;
        m_pendentes = 0;
    }
    return m_base + m_pendentes + 1;
}

bool TDCopiaNativa::Copiar(double origemID, double &novoID)
{
    if (!m_destino->EmTransacao())
        return false;
    TBRegistro &r = *m_registro;
    try {
        {
            TReiniciarComando reiniciar(m_leitura);
            if (sqlite3_bind_double(m_leitura, 1, origemID) != SQLITE_OK || sqlite3_step(m_leitura) != SQLITE_ROW)
                return false;
            // Every column of the map is read again, so nothing of the last
            // record stays in the object.
            LerLinhaNativa(*m_mapa, m_posicoes, m_leitura, r);
        }
        // As the record leaves the load: its identifier, and no fingerprint
        // (it is stored as a new record).
        r.RegistroID = origemID;
        m_preparo(r);
        const double id = ProximoID();
        r.RegistroID = id;
        if (m_umComando) {
            // One INSERT: SQLite undoes a failed statement as a whole (the
            // schema has no triggers and no conflict clause but ABORT), so
            // the record leaves nothing of itself without a savepoint.
            m_armDestino->GravarRegistro(*m_consulta, r, true);
        } else {
            Executar(m_marcar);
            try {
                m_armDestino->GravarRegistro(*m_consulta, r, true);
            } catch (...) {
                try {
                    Executar(m_voltar);
                    Executar(m_liberar);
                } catch (...) {
                }
                throw;
            }
            Executar(m_liberar);
        }
        ++m_pendentes;
        novoID = id;
        return true;
    } catch (...) {
        // A failure that took the whole transaction with it (SQLite rolls
        // back on a full disk, for one) is the caller's: its batch is gone.
        if (sqlite3_get_autocommit(m_sessaoDestino->Handle()))
            throw EDFalhaAcesso(QStringLiteral("a transação foi desfeita pelo banco de dados"));
        // The record procedure stores it and tells why it could not be.
        return false;
    }
}

void TDCopiaNativa::Descarregar()
{
    if (m_pendentes == 0)
        return;
    // The block the records took, reserved as any storage reserves one.
    if (ReservarIdentificadores(*m_destino, *m_consulta, QStringLiteral("RegistroID"), m_pendentes) != m_base + 1)
        throw EDFalhaCriacaoIdentificador();
    m_base += m_pendentes;
    m_pendentes = 0;
}

void TDCopiaNativa::Esquecer()
{
    m_baseLida = false;
    m_pendentes = 0;
}
