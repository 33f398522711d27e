#include "data/sqlite/DDriverSQLite.h"

#include "data/EsquemaSQLite.h"
#include "data/ArquivoBanco.h"
#include "data/BancosAbertos.h"

#include "data/DBanco.h"
#include "data/DCheckpointParalelo.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/sqlite/DCopiaEmConjunto.h"
#include "data/DCopiaLote.h"
#include "data/sqlite/DCopiaNativa.h"
#include "data/DIndicesAdiados.h"
#include "data/DLeituraLinhas.h"
#include "data/DLinhaLida.h"
#include "data/DefinicaoEsquema.h"
#include "data/DDialeto.h"
#include "data/sqlite/DGravadorParalelo.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/ExcecoesDados.h"
#include "data/VerificacaoSQL.h"
#include "data/sqlite/FuncoesSQLite.h"
#include "data/ResumoLinha.h"
#include "data/OpcoesVelocidade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sqlite3.h>

namespace {

// How often a wait for another program's write lock tells the connection's
// TDEsperaBloqueio (as a try on a server does: the wait window serves the
// window's events then, so this is the longest the window's thread is held
// between two of its turns), and the sleep between two looks at the lock.
constexpr qint64 AVISO_ESPERA_SQLITE_MS = 50;
constexpr unsigned long PAUSA_ESPERA_SQLITE_MS = 10;
// Rows of each index ANALYZE reads (its statistics are estimated from them,
// about 40 ms of a 10^6-row table). ANALYZE reads an index from its start,
// where the area's columns hold one value: the sample must reach past the
// series of a few stations (an hourly one has 36,500 rows a century), or the
// station's columns look no more selective than the area's and the list
// index (area, kind of mean, date) takes the reads of one station's series.
constexpr int LINHAS_AMOSTRA_ESTATISTICAS = 100000;

// A table's name in a statement: it cannot be bound, so the program's own
// name goes quoted as an identifier.
using EsquemaSQLite::Identificador;

// The batch copy of the SQLite driver: runs of rows by one INSERT ... SELECT
// from the attached source file when there is one (its rows checked), each
// row it does not take, or every row when there is none, on the prepared
// statements of the record copy.
class TDCopiaLoteSQLite final : public TDCopiaLote {
public:
    TDCopiaLoteSQLite(std::unique_ptr<TDCopiaEmConjunto> conjunto, std::unique_ptr<TDCopiaNativa> linhas)
        : m_conjunto(std::move(conjunto)), m_linhas(std::move(linhas))
    {
    }

    int Copiar(const QList<double> &ids, qsizetype inicio, qsizetype quantos, QList<double> &novos,
               const std::function<bool(int)> &continuar) override
    {
        const qsizetype fim = inicio + quantos;
        qsizetype i = inicio;
        int feitos = 0;
        // A batch statement that failed leaves the rest of this batch to the rows.
        bool emConjunto = m_conjunto != nullptr;
        bool falhou = false;
        const auto seguir = [&](int k) { return k == 0 || continuar(k); };
        while (i < fim) {
            if (emConjunto) {
                // The counter as the rows before left it.
                if (m_linhas) {
                    m_linhas->Descarregar();
                    m_linhas->Esquecer();
                }
                const int copiados = m_conjunto->Copiar(ids, i, fim - i);
                if (copiados < 0) {
                    emConjunto = false;
                    falhou = true;
                    continue;
                }
                // Told and stoppable record by record, as the others: those
                // after a stop are not kept.
                int aceitos = copiados;
                for (int k = 0; k < copiados; ++k)
                    if (!seguir(feitos + k)) {
                        aceitos = k;
                        break;
                    }
                if (copiados > 0) {
                    if (m_conjunto->Concluir(aceitos, novos) < 0) {
                        emConjunto = false;
                        falhou = true;
                        continue;
                    }
                    m_contagem.PorComando += aceitos;
                    feitos += aceitos;
                    i += aceitos;
                    if (aceitos < copiados)
                        return feitos;
                }
                if (i == fim)
                    break;
            }
            // The row the batch statement stopped at (or every row).
            if (!m_linhas || !seguir(feitos))
                break;
            double novo = 0;
            if (!m_linhas->Copiar(ids.at(i), novo))
                break;
            novos << novo;
            ++m_contagem.PorLinha;
            ++feitos;
            ++i;
        }
        if (m_linhas) {
            m_linhas->Descarregar();
            m_linhas->Esquecer();
        }
        return falhou && feitos == 0 && !m_linhas ? -1 : feitos;
    }

    TContagemCopia Contagem() const override
    {
        TContagemCopia c = m_contagem;
        c.LotesSemVerificacao = m_conjunto ? m_conjunto->LotesSemVerificacao() : 0;
        return c;
    }

private:
    std::unique_ptr<TDCopiaEmConjunto> m_conjunto;
    std::unique_ptr<TDCopiaNativa> m_linhas;
    TContagemCopia m_contagem;
};

} // namespace

// ---- Native sessions ---------------------------------------------------------------

sqlite3 *HandleDeConexao(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.constData());
}

TSessaoSQLitePtr SessaoSQLite(TDBanco &banco)
{
    auto *driver = dynamic_cast<TDDriverSQLite *>(banco.Driver());
    return driver ? driver->SessaoNativa() : nullptr;
}

sqlite3 *HandleSQLite(TDBanco &banco)
{
    auto *driver = dynamic_cast<TDDriverSQLite *>(banco.Driver());
    return driver ? driver->HandleNativo() : nullptr;
}

QByteArray ArquivoAbertoSQLite(TDBanco &banco)
{
    if (!banco.Conectado())
        return QByteArray();
    const auto *driver = dynamic_cast<const TDDriverSQLite *>(banco.Driver());
    return driver ? driver->ArquivoAberto() : QByteArray();
}

// ---- Opening ----------------------------------------------------------------------

TDDriverSQLite::TDDriverSQLite(TDBanco &banco, sqlite3 *handle)
    : TDDriverConexao(banco, *TDDialeto::DoTipo(tbdArquivoAccess)), m_handle(handle),
      m_arquivoAberto(handle ? QByteArray(sqlite3_db_filename(handle, "main")) : QByteArray())
{
    // What a file a user names for reading is compared with (data/BancosAbertos.h).
    RegistrarArquivoAbertoSQLite(m_arquivoAberto);
}

std::unique_ptr<TDDriverSQLite> TDDriverSQLite::Abrir(TDBanco &banco, QSqlDatabase &db)
{
    if (!db.isValid())
        throw EDFalhaConexao(QStringLiteral("driver SQLite indisponível"));
    if (banco.FonteDados.trimmed().isEmpty())
        throw EDFalhaConexao(QStringLiteral("arquivo não informado"));
    // mode=rw: a missing file fails instead of being created empty.
    QUrl url = QUrl::fromLocalFile(QFileInfo(banco.FonteDados).absoluteFilePath());
    bool leitura = banco.SomenteLeitura;
    // A -wal or -shm of this user's that a connection which only read the
    // file left unwritable (SQLite gives them the file's own mode) gets its
    // write right back before anything asks whether the file can be written.
    AjustarCompanheirosProprios(banco.FonteDados);
    // A file to be written whose file or folder takes no write is opened to
    // be read, and says why (its writes are refused with that reason, not
    // with SQLite's "attempt to write a readonly database").
    if (!leitura) {
        const QString motivo = MotivoProtecaoGravacao(banco.FonteDados);
        if (!motivo.isEmpty()) {
            leitura = true;
            banco.DefinirMotivoSomenteLeitura(motivo);
        }
    }
    // A file the caller only reads (a source, a check) creates nothing beside
    // it (ConsultaSomenteLeitura). A working database this process may not
    // write is read with SQLite's locking, so it sees what the others who
    // write it commit (immutable only on a file system nobody writes, never
    // for a mount that is read-only here alone); one that cannot be read so
    // is refused with the reason and what to do.
    QString consulta = QStringLiteral("mode=rw");
    if (banco.SomenteLeitura) {
        consulta = ConsultaSomenteLeitura(banco.FonteDados);
        // A source in WAL mode with changes in its -wal needs its -shm: where
        // none can be read or made, say why and what to do.
        if (consulta == QLatin1String("mode=ro")) {
            const TLeituraBanco escolha =
                EscolherLeituraBanco(banco.FonteDados, TAcessoArquivos::Atual(), TUsoLeitura::Momento);
            if (!escolha.Recusa.isEmpty())
                throw EDFalhaConexao(escolha.Recusa);
        }
    } else if (leitura) {
        const TLeituraBanco escolha = EscolherLeituraBanco(banco.FonteDados);
        if (!escolha.Recusa.isEmpty())
            throw EDFalhaConexao(escolha.Recusa);
        consulta = escolha.Consulta;
    }
    db.setDatabaseName(url.toString(QUrl::FullyEncoded) + QLatin1Char('?') + consulta);
    db.setConnectOptions(leitura ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY") : QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open())
        throw EDFalhaConexao(db.lastError().text());
    sqlite3 *handle = HandleDeConexao(db);
    // A file whose -wal is read into the connection's memory (a medium
    // nobody writes) is readied before the first statement reads it.
    if (handle && !PrepararLeituraSomenteLeitura(handle, consulta))
        throw EDFalhaConexao(QString::fromUtf8(sqlite3_errmsg(handle)));
    // lower(), LIKE and TEXTO_NUMERO as the server has them (searches give
    // the same answers on both).
    if (!handle || !RegistrarFuncoesSQLite(handle))
        throw EDFalhaConexao(QStringLiteral("funções de pesquisa do SQLite indisponíveis"));
    std::unique_ptr<TDDriverSQLite> driver(new TDDriverSQLite(banco, handle));
    // Another program's write lock is waited for here (see Ocupado).
    sqlite3_busy_handler(handle, &TDDriverSQLite::Ocupado, driver.get());
    // The first statement reads the file header: a file that is not an SQLite
    // database fails here.
    // In WAL mode NORMAL synchronisation keeps the file consistent on a crash and
    // spares one disk flush per transaction (saves run one transaction each).
    // A file only read keeps its journal mode.
    try {
        for (const char *p : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=OFF",
                              "PRAGMA schema_version"})
            if (!leitura || std::strncmp(p, "PRAGMA journal_mode", 19) != 0)
                ExecutarSessao(db, QString::fromLatin1(p));
    } catch (const EDFalhaConexao &) {
        // The file this connection opened lost its name while it waited for
        // the lock: another writer put a new file in its place (an add that
        // renamed its copy over it, then spoiled the old one's header), not
        // a file that is no database.
        int movido = 0;
        if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &movido) == SQLITE_OK && movido)
            throw EDFalhaConexao(QStringLiteral("o arquivo \"%1\" está sendo gravado por outro programa; tente de "
                                                "novo quando ele terminar")
                                     .arg(QDir::toNativeSeparators(QFileInfo(banco.FonteDados).absoluteFilePath())));
        throw;
    }
    // The -wal and -shm the first read of a file only read made, with the
    // file's mode: written by this user from now on, so that the file saves
    // once it is writable again.
    if (leitura)
        AjustarCompanheirosProprios(banco.FonteDados);
    return driver;
}

TDDriverSQLite::~TDDriverSQLite()
{
    SoltarArquivoAbertoSQLite(m_arquivoAberto);
    // Statements first: SQLite closes no handle that still has them. A
    // handle the Qt connection no longer holds was closed behind our back:
    // the session closes it.
    sqlite3 *atual = HandleDeConexao(m_banco.Conexao());
    if (m_sessao && atual != m_sessao->Handle())
        m_sessao->Abandonado();
    m_sessao.reset();
    if (atual == m_handle)
        sqlite3_busy_handler(m_handle, nullptr, nullptr);
}

sqlite3 *TDDriverSQLite::HandleNativo() const
{
    return HandleDeConexao(m_banco.Conexao());
}

std::function<void()> TDDriverSQLite::Cancelador()
{
    sqlite3 *handle = HandleNativo();
    if (!handle)
        return {};
    return [handle] { sqlite3_interrupt(handle); };
}

TSessaoSQLitePtr TDDriverSQLite::SessaoNativa()
{
    if (!m_banco.ExecucaoNativa())
        return nullptr;
    sqlite3 *handle = HandleNativo();
    if (!handle)
        return nullptr;
    if (m_sessao && m_sessao->Handle() != handle) {
        // The connection was closed and opened again without us: the old
        // handle is still open because of our statements.
        m_sessao->Abandonado();
        m_sessao.reset();
    }
    if (!m_sessao)
        m_sessao = std::make_shared<TSessaoSQLite>(handle, m_banco.NomeConexao());
    return m_sessao;
}

int TDDriverSQLite::Ocupado(void *driver, int vezes)
{
    // SQLite calls this while the lock it needs is held by another
    // connection: 1 tries again, 0 gives up (the statement fails with
    // SQLITE_BUSY, having written nothing).
    auto *d = static_cast<TDDriverSQLite *>(driver);
    if (vezes == 0) {
        d->m_relogioEspera.start();
        d->m_proximoAviso = AVISO_ESPERA_SQLITE_MS;
    }
    const qint64 ms = d->m_relogioEspera.elapsed();
    if (!d->m_banco.EsperaBloqueio()) {
        if (ms >= TDBanco::LIMITE_ESPERA_SQLITE_MS)
            return 0;
    } else if (ms >= d->m_proximoAviso) {
        if (!d->m_banco.AvisarEspera(ms))
            return 0;
        d->m_proximoAviso = d->m_relogioEspera.elapsed() + AVISO_ESPERA_SQLITE_MS;
    }
    QThread::msleep(PAUSA_ESPERA_SQLITE_MS);
    return 1;
}

void TDDriverSQLite::IniciarTransacao(QSqlDatabase &db)
{
    Iniciar(db, QStringLiteral("BEGIN IMMEDIATE"));
}

void TDDriverSQLite::IniciarLeituraInstantanea(QSqlDatabase &db)
{
    // Deferred: the snapshot of the first read, no write lock taken (in WAL
    // mode another connection's writes go on meanwhile).
    Iniciar(db, QStringLiteral("BEGIN"));
}

void TDDriverSQLite::Iniciar(QSqlDatabase &db, const QString &comando)
{
    // Every transaction here writes: it takes the write lock first (waiting
    // for the busy timeout), so a read before its first write is never
    // refused at once with "database is locked" when another process writes
    // at the same time.
    // On the handle the statement is kept by the connection instead of
    // prepared for every transaction; a failure reads as the Qt driver's.
    if (const TSessaoSQLitePtr sessao = SessaoNativa()) {
        sqlite3_stmt *inicio = sessao->Fixo(comando);
        const int rc = sqlite3_step(inicio);
        const QString erro = rc == SQLITE_DONE
            ? QString()
            : QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                        QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(sessao->Handle()))),
                        QSqlError::ConnectionError, QString::number(rc))
                  .text();
        sqlite3_reset(inicio);
        m_banco.DepoisDaEspera();
        if (rc != SQLITE_DONE)
            throw EDFalhaAcesso(erro);
        return;
    }
    QSqlQuery q(db);
    const bool iniciou = q.exec(comando);
    // "Parar" during the wait for another program's lock: EParadaPedida.
    m_banco.DepoisDaEspera();
    if (!iniciou)
        throw EDFalhaAcesso(q.lastError().text());
}

// ---- Statements ----------------------------------------------------------------------

namespace {

// A statement that changes the schema (CREATE, DROP or ALTER first): it
// runs once, and SQLite prepares every kept statement again after it.
bool MudaEsquema(const QString &sql)
{
    const QStringView t = QStringView(sql).trimmed();
    for (const QLatin1StringView palavra : {QLatin1StringView("CREATE"), QLatin1StringView("DROP"),
                                            QLatin1StringView("ALTER")})
        if (t.startsWith(palavra, Qt::CaseInsensitive)
            && (t.size() == palavra.size() || !(t.at(palavra.size()).isLetterOrNumber() || t.at(palavra.size()) == u'_')))
            return true;
    return false;
}

// A statement that did not prepare, as the Qt SQLite driver tells it:
// SQLite's message and the driver's words, which are the session's own
// refusal where SQLite prepared the text (several statements in one).
QSqlError ErroComoQtSQLite(sqlite3 *handle, const ESqlFalha &falha, const char *palavras)
{
    const int codigo = sqlite3_extended_errcode(handle);
    return QSqlError(codigo == SQLITE_OK ? falha.Mensagem() : QCoreApplication::translate("QSQLiteResult", palavras),
                     QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                     QString::number(codigo == SQLITE_OK ? SQLITE_MISUSE : codigo));
}

// The session's kept statement of the text with the values bound; none when
// it takes another number of values (the driver then runs it). A text that
// does not prepare raises ESqlFalha opening with `falha`. A statement that
// changes the schema is prepared for this run alone (`avulso`, which the
// caller finalizes): kept, it would push out of the cache a statement that
// runs again. `guardado`, when given, gets the kept statement.
sqlite3_stmt *ComandoVinculado(TSessaoSQLite &sessao, const QString &sql, const QVariantList &parametros,
                               const QString &falha, sqlite3_stmt **avulso = nullptr,
                               TComandoLeitura **guardado = nullptr)
{
    sqlite3_stmt *stmt = nullptr;
    try {
        if (avulso && parametros.isEmpty() && MudaEsquema(sql)) {
            stmt = *avulso = sessao.Avulso(sql);
        } else {
            TComandoLeitura &comando = sessao.Leitura(sql);
            stmt = comando.Stmt;
            if (guardado)
                *guardado = &comando;
        }
    } catch (const ESqlFalha &e) {
        throw FalhaDoDriver(falha, e.Mensagem());
    }
    if (sqlite3_bind_parameter_count(stmt) != parametros.size())
        return nullptr;
    sqlite3_clear_bindings(stmt);
    for (int i = 0; i < parametros.size(); ++i)
        VincularVariante(stmt, i + 1, parametros.at(i));
    return stmt;
}

} // namespace

bool TDDriverSQLite::LerNativo(const QString &sql, const QVariantList &parametros, QStringList &colunas,
                               QList<QVariantList> &linhas)
{
    const TSessaoSQLitePtr sessao = SessaoNativa();
    if (!sessao)
        return false;
    sqlite3 *handle = sessao->Handle();
    // A text without values fails as the Qt driver's run of it does (its
    // words, the wait for another program's lock told, then the failure);
    // one with values as a bound statement prepared here always has.
    const bool semValores = parametros.isEmpty();
    sqlite3_stmt *stmt = nullptr;
    TComandoLeitura *comando = nullptr;
    if (semValores) {
        try {
            comando = &sessao->Leitura(sql);
            stmt = comando->Stmt;
        } catch (const ESqlFalha &e) {
            FalharComando(m_banco, QStringLiteral("Falha ao consultar o banco de dados"),
                          ErroComoQtSQLite(handle, e, "Unable to execute statement"));
        }
        // Marks without values: the Qt driver refuses the count itself.
        if (sqlite3_bind_parameter_count(stmt) != 0)
            return false;
    } else {
        stmt = ComandoVinculado(*sessao, sql, parametros, QStringLiteral("Falha ao preparar o comando no banco de dados"),
                                nullptr, &comando);
        if (!stmt)
            return false;
    }
    const TReiniciarComando reiniciar(stmt, true);
    int n = 0;
    for (bool primeira = true;; primeira = false) {
        const int rc = sqlite3_step(stmt);
        // The columns once it ran: those of the statement as SQLite prepared
        // it again when its tables changed since its last run.
        if (primeira && (rc == SQLITE_ROW || rc == SQLITE_DONE)) {
            n = sqlite3_column_count(stmt);
            colunas = ColunasDoComando(*comando);
        }
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            colunas.clear();
            linhas.clear();
            if (semValores)
                FalharComando(m_banco,
                              primeira ? QStringLiteral("Falha ao consultar o banco de dados")
                                       : QStringLiteral("Falha ao ler o resultado da consulta ao banco de dados"),
                              QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                                        QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::ConnectionError,
                                        QString::number(rc)));
            const QString erro = sessao->Erro("consultar");
            m_banco.DepoisDaEspera();
            throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), erro);
        }
        // The row's values written in place, one after the other.
        QVariantList &linha = linhas.emplaceBack();
        linha.resize(n);
        QVariant *const valores = linha.data();
        for (int i = 0; i < n; ++i)
            valores[i] = VarianteDaColuna(stmt, i);
    }
    // The end of a wait for another program's lock (a stop asked for during
    // it raises EParadaPedida), as after any statement.
    m_banco.DepoisDaEspera();
    return true;
}

namespace {

// The current row of a statement stepped on the file's handle: a column is
// read when asked for, nothing kept.
class TLinhaDoPasso final : public TDLinhaLida {
public:
    explicit TLinhaDoPasso(sqlite3_stmt *stmt) : m_stmt(stmt) {}
    QVariant Valor(qsizetype coluna) const override { return VarianteDaColuna(m_stmt, int(coluna)); }
    bool Texto(qsizetype coluna, QStringView &texto) const override
    {
        const int i = int(coluna);
        if (sqlite3_column_type(m_stmt, i) != SQLITE_TEXT)
            return false;
        const auto *t = static_cast<const char16_t *>(sqlite3_column_text16(m_stmt, i));
        texto = QStringView(t, sqlite3_column_bytes16(m_stmt, i) / qsizetype(sizeof(char16_t)));
        return true;
    }

private:
    sqlite3_stmt *m_stmt;
};

}  // namespace

bool TDDriverSQLite::PercorrerNativo(const QString &sql, const QVariantList &parametros,
                                     const std::function<void(const TDLinhaLida &)> &porLinha)
{
    // A statement without values fails on the handle in other words than
    // TDConsulta's: it goes through TDConsulta.
    const TSessaoSQLitePtr sessao = parametros.isEmpty() ? nullptr : SessaoNativa();
    if (!sessao)
        return false;
    VerificarSQL(sql);
    sqlite3_stmt *stmt = nullptr;
    try {
        stmt = sessao->Leitura(sql).Stmt;
    } catch (const ESqlFalha &e) {
        throw FalhaDoDriver(QStringLiteral("Falha ao preparar o comando no banco de dados"), e.Mensagem());
    }
    if (sqlite3_bind_parameter_count(stmt) != parametros.size())
        return false;
    sqlite3_clear_bindings(stmt);
    for (int i = 0; i < parametros.size(); ++i)
        VincularVariante(stmt, i + 1, parametros.at(i));
    const TReiniciarComando reiniciar(stmt, true);
    const TLinhaDoPasso linha(stmt);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            const QString erro = sessao->Erro("consultar");
            m_banco.DepoisDaEspera();
            throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), erro);
        }
        porLinha(linha);
    }
    // A stop asked for during a wait for another program's lock raises
    // EParadaPedida, as after any statement.
    m_banco.DepoisDaEspera();
    return true;
}

bool TDDriverSQLite::ResumirNativo(const TSqlParametros &pesquisa,
                                   const std::function<void(double, const QByteArray &)> &linha,
                                   const TOrigemFonte &origem)
{
    const TSessaoSQLitePtr sessao = SessaoNativa();
    if (!sessao)
        return false;
    VerificarSQL(pesquisa.Texto, origem);
    TComandoLeitura *comando = nullptr;
    sqlite3_stmt *stmt = ComandoVinculado(*sessao, pesquisa.Texto, pesquisa.Parametros,
                                          QStringLiteral("Falha ao preparar o comando no banco de dados"), nullptr,
                                          &comando);
    if (!stmt)
        return false;
    const TReiniciarComando reiniciar(stmt, true);
    // The columns once it ran (see LerNativo).
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), sessao->Erro("consultar"));
    const int n = sqlite3_column_count(stmt);
    const QStringList colunas = ColunasDoComando(*comando);
    int chave = -1;
    for (int i = 0; i < n && chave < 0; ++i) {
        if (colunas.at(i).compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0)
            chave = i;
    }
    if (chave < 0)
        throw ESqlFalha(QStringLiteral("Campo 'RegistroID' não encontrado"));
    TResumoLinha resumo(colunas);
    for (bool primeira = true;; primeira = false) {
        if (!primeira)
            rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), sessao->Erro("consultar"));
        // The key first: a column's type is told before any conversion of its value.
        const int tipo = sqlite3_column_type(stmt, chave);
        const double id = tipo == SQLITE_FLOAT || tipo == SQLITE_INTEGER ? sqlite3_column_double(stmt, chave)
                                                                          : RealDeValor(VarianteDaColuna(stmt, chave));
        // Each value as VarianteDaColuna makes it, straight into the digest.
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                resumo.Nulo();
                break;
            case SQLITE_INTEGER:
                resumo.Numero(double(sqlite3_column_int64(stmt, i)));
                break;
            case SQLITE_FLOAT:
                resumo.Numero(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_BLOB:
                resumo.Bytes(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
                break;
            default:
                resumo.Texto(static_cast<const char16_t *>(sqlite3_column_text16(stmt, i)),
                             sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(char16_t)));
            }
        }
        linha(id, resumo.Resultado());
    }
    return true;
}

bool TDDriverSQLite::ExecutarNativo(const QString &sql, const QVariantList &parametros, int &linhas, QSqlError &erro)
{
    if (parametros.isEmpty() && !m_banco.EmTransacao())
        return false;
    const TSessaoSQLitePtr sessao = SessaoNativa();
    if (!sessao)
        return false;
    // Said as the driver says it: a statement without values is executed at
    // once, one with values prepared first.
    sqlite3_stmt *avulso = nullptr;
    sqlite3_stmt *stmt = ComandoVinculado(*sessao, sql, parametros,
                                          parametros.isEmpty()
                                              ? QStringLiteral("Falha ao executar o comando no banco de dados")
                                              : QStringLiteral("Falha ao preparar o comando no banco de dados"),
                                          &avulso);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finalizar(avulso, &sqlite3_finalize);
    if (!stmt)
        return false;
    const TReiniciarComando reiniciar(stmt, true);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        // As the Qt driver words it.
        sqlite3 *handle = sessao->Handle();
        erro = QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(handle)),
                         QSqlError::StatementError, QString::number(sqlite3_extended_errcode(handle)));
        linhas = 0;
        return true;
    }
    linhas = sqlite3_changes(sessao->Handle());
    return true;
}

bool TDDriverSQLite::ListarNativo(const TSqlParametros &pesquisa, const TOrigemFonte &origem, QList<double> &ids)
{
    const TSessaoSQLitePtr sessao = SessaoNativa();
    if (!sessao)
        return false;
    VerificarSQL(pesquisa.Texto, origem);
    sqlite3_stmt *st = nullptr;
    try {
        st = sessao->Leitura(pesquisa.Texto).Stmt;
    } catch (const ESqlFalha &e) {
        // A search of a table or column the file lacks (an interchange file
        // without a kind's tables): TDConsulta, on this same handle, would
        // only prepare it again to be refused the same way. Its failure as
        // TDConsulta words it (a bound search as a bound statement, one
        // without values as the Qt driver), the search prepared once. Anything
        // but a plain error (a lock, memory) is tried there again.
        sqlite3 *h = sessao->Handle();
        if ((sqlite3_extended_errcode(h) & 0xff) != SQLITE_ERROR)
            throw;
        if (!pesquisa.Parametros.isEmpty())
            throw EListagemRecusada{std::make_exception_ptr(
                FalhaDoDriver(QStringLiteral("Falha ao preparar o comando no banco de dados"), e.Mensagem()))};
        try {
            FalharComando(m_banco, QStringLiteral("Falha ao consultar o banco de dados"),
                          ErroComoQtSQLite(h, e, "Unable to execute statement"));
        } catch (...) {
            throw EListagemRecusada{std::current_exception()};
        }
    }
    TReiniciarComando reiniciar(st, true);
    if (sqlite3_bind_parameter_count(st) != pesquisa.Parametros.size())
        throw ESqlFalha(QStringLiteral("número de parâmetros diferente do comando"));
    for (qsizetype i = 0; i < pesquisa.Parametros.size(); ++i)
        VincularVariante(st, int(i + 1), pesquisa.Parametros.at(i));
    // The column found by name as TDConsulta finds it.
    int coluna = -1;
    for (int i = 0; i < sqlite3_column_count(st) && coluna < 0; ++i)
        if (QString::fromUtf8(sqlite3_column_name(st, i)).compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive)
            == 0)
            coluna = i;
    if (coluna < 0)
        throw ESqlFalha(QStringLiteral("Campo 'RegistroID' não encontrado"));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int tipo = sqlite3_column_type(st, coluna);
        // A number is read as it is; anything else as the driver's value is.
        if (tipo == SQLITE_FLOAT || tipo == SQLITE_INTEGER)
            ids.append(sqlite3_column_double(st, coluna));
        else
            ids.append(RealDeValor(VarianteDaColuna(st, coluna)));
    }
    if (rc != SQLITE_DONE)
        throw ESqlFalha(sessao->Erro("ler"));
    return true;
}

// ---- Bulk work -------------------------------------------------------------------------

std::unique_ptr<TDFonteCopia> TDDriverSQLite::PrepararFonteCopia(const QString &arquivo)
{
    return TDCopiaEmConjunto::Anexar(m_banco, arquivo);
}

std::unique_ptr<TDCopiaLote> TDDriverSQLite::CriarCopiaLote(TDBanco &origem, const QString &arquivoOrigem,
                                                            TDRegistro &armOrigem, TDRegistro &armDestino,
                                                            TPreparoCopia preparo, bool preparoPorRegistro,
                                                            const TOpcoesVelocidade &opcoes)
{
    std::unique_ptr<TDCopiaNativa> linhas;
    try {
        linhas = TDCopiaNativa::Criar(origem, armOrigem, m_banco, armDestino, preparo);
    } catch (...) {
        linhas.reset();
    }
    // One statement per batch; records classified one by one go that way
    // only while they have no permanent copy.
    std::unique_ptr<TDCopiaEmConjunto> conjunto;
    if (!arquivoOrigem.isEmpty()) {
        try {
            conjunto = TDCopiaEmConjunto::Criar(origem, arquivoOrigem, armOrigem, m_banco, armDestino, preparo,
                                                opcoes.Paralelo.Verificacao, preparoPorRegistro);
        } catch (...) {
            conjunto.reset();
        }
    }
    if (!linhas && !conjunto)
        return nullptr;
    return std::make_unique<TDCopiaLoteSQLite>(std::move(conjunto), std::move(linhas));
}

std::unique_ptr<TDCheckpointParalelo> TDDriverSQLite::IniciarCheckpointParalelo()
{
    EsperarCheckpoint();
    return TDCheckpointParalelo::Iniciar(m_banco);
}

std::unique_ptr<TDGravacaoParalela> TDDriverSQLite::IniciarGravacaoParalela()
{
    TSessaoSQLitePtr sessao = SessaoNativa();
    if (!sessao)
        return nullptr;
    if (!m_gravacao)
        m_gravacao = std::make_shared<TTrabalhadorMantido>();
    return std::make_unique<TDGravadorParalelo>(std::move(sessao), m_gravacao);
}

void TDDriverSQLite::ExecutarPragma(const QString &pragma)
{
    QSqlQuery q(m_banco.Conexao());
    if (!q.exec(pragma))
        throw FalhaDoDriver(QStringLiteral("Falha ao executar o comando no banco de dados"), q.lastError().text());
}

void TDDriverSQLite::ArquivoDeTrabalho(const TOpcoesVelocidade &opcoes)
{
    // Its undo (of a line, or of the whole file on Stop) is kept in memory,
    // and nothing waits for the disk. The connection is the file's only user
    // for the run: its lock is taken once, its pages and sorts stay in
    // memory.
    for (const char *pragma : {"PRAGMA journal_mode=MEMORY", "PRAGMA synchronous=OFF",
                               "PRAGMA locking_mode=EXCLUSIVE", "PRAGMA temp_store=MEMORY"})
        ExecutarPragma(QString::fromLatin1(pragma));
    DefinirCachePaginas(-opcoes.CacheConversor);
}

void TDDriverSQLite::ArquivoDeTrabalhoNovo(const TOpcoesVelocidade &opcoes)
{
    DefinirCachePaginas(-opcoes.CacheArquivoNovo);
}

int TDDriverSQLite::CachePaginas()
{
    // The program sets the size through DefinirCachePaginas alone: once it
    // has, the connection has that size, and it is not asked for again (a
    // run's page cache is sized and put back for every file it imports).
    if (m_cacheDefinido)
        return *m_cacheDefinido;
    QSqlQuery q(m_banco.Conexao());
    if (!q.exec(QStringLiteral("PRAGMA main.cache_size")) || !q.next())
        throw FalhaDoDriver(QStringLiteral("Falha ao executar o comando no banco de dados"), q.lastError().text());
    return q.value(0).toInt();
}

void TDDriverSQLite::DefinirCachePaginas(int valor)
{
    // SQLite prepares a cache_size pragma anew on every run: a connection
    // given the size it already has (a kept connection converting one file
    // after another) is left as it is. The program sets the size through
    // here alone.
    if (m_cacheDefinido == valor)
        return;
    // A pragma takes no bound value: the number is the program's own. Run
    // on the handle itself: it returns no row, and does its work as it is
    // prepared.
    sqlite3 *handle = HandleNativo();
    if (!handle) {
        ExecutarPragma(QStringLiteral("PRAGMA main.cache_size=%1").arg(valor));
    } else {
        char pragma[48];
        std::snprintf(pragma, sizeof pragma, "PRAGMA main.cache_size=%d", valor);
        if (sqlite3_exec(handle, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw FalhaDoDriver(QStringLiteral("Falha ao executar o comando no banco de dados"),
                                QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    m_cacheDefinido = valor;
}

bool TDDriverSQLite::AdiarIndicesListas(const QString &tabela, qsizetype linhas, TDIndicesAdiados &adiados)
{
    if (!m_banco.EmTransacao() || linhas <= 0)
        return false;
    QStringList listas;
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
        if (t.Nome.compare(tabela, Qt::CaseInsensitive) == 0)
            for (const TIndiceEsquema &i : t.Indices)
                if (i.SoListas)
                    listas << i.Nome;
    if (listas.isEmpty())
        return false;
    TDConsulta consulta(m_banco);
    consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS Linhas FROM ") + Identificador(tabela));
    const double existentes = consulta.FimDeDados() ? 0 : consulta.LerFloat(QStringLiteral("Linhas"));
    consulta.Fechar();
    if (existentes > double(linhas))
        return false;
    return adiados.Adiar(consulta, {tabela}, listas) > 0;
}

QList<double> TDDriverSQLite::LinhasAnalisadas(const QStringList &tabelas)
{
    // The rows each table had when analysed: the first number of each of
    // its rows in sqlite_stat1 (the table's rows, or an index's, which are
    // the same); SQLite names a table there as it was written, so the names
    // are compared without case. Only the rows of the tables asked about
    // are made texts: sqlite_stat1 holds a row for every table and index
    // ever analysed.
    QStringList chaves;
    for (const QString &tabela : tabelas)
        chaves << tabela.toLower();
    QList<double> analisadas(tabelas.size(), 0);
    sqlite3 *handle = HandleNativo();
    if (!handle)
        throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"), QStringLiteral("conexão fechada"));
    // Whether the file has statistics at all, from the schema SQLite holds
    // in memory (no page of the file read).
    if (sqlite3_table_column_metadata(handle, "main", "sqlite_stat1", nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr)
        == SQLITE_OK) {
        const QString sql = QStringLiteral("SELECT tbl, stat FROM main.sqlite_stat1");
        const TSessaoSQLitePtr sessao = SessaoNativa();
        sqlite3_stmt *st = nullptr;
        if (sessao) {
            st = sessao->Fixo(sql);
        } else if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"),
                                QString::fromUtf8(sqlite3_errmsg(handle)));
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> avulso(sessao ? nullptr : st, sqlite3_finalize);
        const TReiniciarComando reiniciar(st);
        QByteArray minusculo;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto *tbl = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            const int bytes = sqlite3_column_bytes(st, 0);
            // An ASCII name lowered in place; any other as Qt lowers it.
            bool ascii = true;
            minusculo.resize(bytes);
            char *m = minusculo.data();
            for (int i = 0; i < bytes && ascii; ++i) {
                const char c = tbl[i];
                ascii = static_cast<unsigned char>(c) < 0x80;
                m[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            }
            const QString outro = ascii ? QString() : QString::fromUtf8(tbl, bytes).toLower();
            for (qsizetype i = 0; i < chaves.size(); ++i) {
                if (ascii ? chaves.at(i) != QLatin1StringView(minusculo) : chaves.at(i) != outro)
                    continue;
                const QString stat = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)),
                                                       sqlite3_column_bytes(st, 1));
                bool numero = false;
                const double linhas = stat.section(QLatin1Char(' '), 0, 0).toDouble(&numero);
                if (numero)
                    analisadas[i] = qMax(analisadas.at(i), linhas);
            }
        }
        if (rc != SQLITE_DONE)
            throw FalhaDoDriver(QStringLiteral("Falha ao consultar o banco de dados"),
                                QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    return analisadas;
}

QStringList TDDriverSQLite::EstatisticasVencidas(const QStringList &tabelas)
{
    return Vencidas(tabelas, false);
}

QStringList TDDriverSQLite::TalvezVencidas(const QStringList &tabelas)
{
    return Vencidas(tabelas, true);
}

QStringList TDDriverSQLite::Vencidas(const QStringList &tabelas, bool pelaMaiorLinha)
{
    if (tabelas.isEmpty())
        return {};
    const QList<double> analisadas = LinhasAnalisadas(tabelas);
    QStringList vencidas;
    TDConsulta consulta(m_banco);
    for (qsizetype i = 0; i < tabelas.size(); ++i) {
        const QString &tabela = tabelas.at(i);
        const double contadas = analisadas.at(i);
        // The growth that makes the statistics out of date (one row for a
        // table without any: an empty table gets none from ANALYZE).
        const double limite = contadas <= 0 ? 1 : contadas + std::ceil(contadas * CRESCIMENTO_ESTATISTICAS);
        if (pelaMaiorLinha) {
            // A new row takes the number after the largest, so no table
            // holds more rows than its largest number (none for an empty one).
            consulta.Abrir(QStringLiteral("SELECT MAX(rowid) AS Linhas FROM main.") + Identificador(tabela));
        } else if (contadas > LINHAS_AMOSTRA_ESTATISTICAS) {
            // Past the rows ANALYZE samples, taking the statistics again
            // costs less than counting the table: they are taken.
            vencidas << tabela;
            continue;
        } else {
            // Rows are counted only up to that growth, none of their
            // columns read.
            consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS Linhas FROM (SELECT NULL FROM main.")
                               + Identificador(tabela) + QStringLiteral(" LIMIT ?)"),
                           {limite});
        }
        const double linhas = consulta.FimDeDados() ? 0 : consulta.ValorNaPosicao(0).toDouble();
        consulta.Fechar();
        if (linhas >= limite)
            vencidas << tabela;
    }
    return vencidas;
}

bool TDDriverSQLite::AtualizarEstatisticas(const QStringList &tabelas)
{
    QSqlQuery q(m_banco.Conexao());
    if (!q.exec(QStringLiteral("PRAGMA analysis_limit=%1").arg(LINHAS_AMOSTRA_ESTATISTICAS)))
        return false;
    // Only the file's own schema: a plain ANALYZE would also write into the
    // files attached (an import's source, attached read-only) and fail.
    if (tabelas.isEmpty())
        return q.exec(QStringLiteral("ANALYZE main"));
    bool feito = true;
    for (const QString &tabela : tabelas)
        feito = q.exec(QStringLiteral("ANALYZE main.") + Identificador(tabela)) && feito;
    return feito;
}
