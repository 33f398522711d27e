#include "data/DDriverOdbc.h"

#include "core/Config.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DDialeto.h"
#include "data/DDriverConexao.h"
#include "data/DLeituraLinhas.h"
#include "data/DLeituraOdbc.h"
#include "data/FontesOdbc.h"
#include "data/PapeisServidor.h"
#include "data/ExcecoesDados.h"
#include "data/VerificacaoSQL.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A value of an ODBC connection attribute: braced when it holds a character
// that would end or change the attribute.
QString ValorOdbc(const QString &valor)
{
    static const QString especiais = QStringLiteral(";{}=");
    bool precisa = !valor.isEmpty() && (valor.front().isSpace() || valor.back().isSpace());
    for (QChar c : valor)
        if (especiais.contains(c))
            precisa = true;
    if (!precisa)
        return valor;
    QString v = valor;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

// ---- ODBC data sources ------------------------------------------------------------

// An ODBC data source of kinds 2 to 4: the session statements of its kind.
class TDDriverOdbc : public TDDriverConexao {
public:
    TDDriverOdbc(TDBanco &banco, const TDDialeto &dialeto, QStringList sessao)
        : TDDriverConexao(banco, dialeto), m_sessao(std::move(sessao))
    {
    }
    void AjustarSessao(QSqlDatabase &db) const
    {
        for (const QString &c : m_sessao)
            ExecutarSessao(db, c);
    }

private:
    QStringList m_sessao;
};

// SQL Server: its own savepoint statements, and no release (a mark ends
// with its transaction).
class TDDriverSqlServer final : public TDDriverOdbc {
public:
    explicit TDDriverSqlServer(TDBanco &banco)
        : TDDriverOdbc(banco, *TDDialeto::DoTipo(tbdOdbcSqlServer), {QStringLiteral("SET DATEFORMAT mdy")})
    {
    }
    QString ComandoMarcar(const QString &ponto) const override { return QStringLiteral("SAVE TRANSACTION ") + ponto; }
    QString ComandoVoltar(const QString &ponto) const override
    {
        return QStringLiteral("ROLLBACK TRANSACTION ") + ponto;
    }
    QString ComandoLiberar(const QString &) const override { return QString(); }
};

// A thread with a connection of its own that looks, every fraction of a
// second while the watched PostgreSQL connection has a transaction open,
// whether that connection's server process waits for a lock; it tells the
// wait to the connection's TDEsperaBloqueio and, told to stop, cancels the
// statement that waits.
class TVigiaPostgreSQL final : public TVigiaBloqueio {
public:
    TVigiaPostgreSQL(const TConfiguracaoBanco &configuracao, qint64 processo, TDEsperaBloqueio *espera)
        : m_configuracao(configuracao), m_processo(processo), m_espera(espera)
    {
        m_thread = std::thread([this] { Vigiar(); });
    }
    ~TVigiaPostgreSQL() override
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_fim = true;
        }
        m_sinal.notify_all();
        m_thread.join();
    }
    void DefinirTransacao(bool aberta) override
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_transacao = aberta;
            if (aberta)
                m_cancelou = false;
        }
        m_sinal.notify_all();
    }
    bool Cancelou() override { return m_cancelou.exchange(false); }

private:
    void Vigiar()
    {
        std::unique_ptr<TDBanco> conexao;
        try {
            conexao = TDBanco::NovaConexao(m_configuracao);
        } catch (...) {
            return;  // nothing watched: the transaction waits as the server makes it
        }
        bool esperando = false;
        QElapsedTimer relogio;
        std::unique_lock<std::mutex> trava(m_mutex);
        while (!m_fim) {
            m_sinal.wait_for(trava, std::chrono::milliseconds(INTERVALO_MS), [this] { return m_fim; });
            if (m_fim)
                break;
            const bool transacao = m_transacao;
            trava.unlock();
            bool bloqueada = false;
            if (transacao) {
                QSqlQuery q(conexao->Conexao());
                q.prepare(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"));
                q.addBindValue(m_processo);
                bloqueada = q.exec() && q.next() && q.value(0).toString() == QLatin1String("Lock");
            }
            if (bloqueada) {
                if (!esperando) {
                    esperando = true;
                    relogio.start();
                }
                if (!m_espera->Aguardando(relogio.elapsed() + INTERVALO_MS)) {
                    m_cancelou = true;
                    QSqlQuery q(conexao->Conexao());
                    q.prepare(QStringLiteral("SELECT pg_cancel_backend(?)"));
                    q.addBindValue(m_processo);
                    q.exec();
                }
            } else if (esperando) {
                esperando = false;
                m_espera->FimDaEspera();
            }
            trava.lock();
        }
        if (esperando)
            m_espera->FimDaEspera();
    }

    static constexpr int INTERVALO_MS = 200;
    const TConfiguracaoBanco m_configuracao;
    const qint64 m_processo;
    TDEsperaBloqueio *const m_espera;
    std::mutex m_mutex;
    std::condition_variable m_sinal;
    bool m_fim = false;
    bool m_transacao = false;
    std::atomic_bool m_cancelou{false};
    std::thread m_thread;
};

// What a PostgreSQL connection finds out about its database and its role
// when it opens (ExaminarPostgreSQL).
struct TPerfilPostgreSQL {
    const TDDialeto *dialeto = nullptr;
    int nivelPapel = NIVEL_USUARIO_NENHUM;
    QString banco;
    bool gruposProprios = true;
    QString aviso;
    bool planoUnico = false;  // the server lets a session force one plan per statement
};

// Letters with accents in capitals and in lower case: the server's lower()
// folds every letter when it turns the first into the second.
const QString PROVA_MAIUSCULAS = QStringLiteral("ÁÉÍÓÚÂÊÔÃÕÀÇÜÑ");
const QString PROVA_MINUSCULAS = QStringLiteral("áéíóúâêôãõàçüñ");

// The level of the connected role in the database reached, from the
// database's own groups (or, for one still prepared with the groups of the
// whole server, from those): the highest group the role is a direct member
// of. None for a superuser.
QString SelecaoNivel(const QString &grupos)
{
    return QStringLiteral("(SELECT COALESCE(MAX(array_position(%1, g.rolname)), 0) FROM pg_auth_members m "
                          "JOIN pg_roles g ON g.oid = m.roleid JOIN pg_roles u ON u.oid = m.member "
                          "WHERE u.rolname = session_user AND NOT u.rolsuper)")
        .arg(grupos);
}

// The database's dialect (folding letters itself where the server's lower()
// folds ASCII letters only), the level of the group role of this database
// the connected role is a direct member of (none: a role shared by every
// user, a superuser, or the one that ran the preparation script, a member of
// the groups only through the role that manages them), and
// the notice of a database that cannot fold.
TPerfilPostgreSQL ExaminarPostgreSQL(QSqlDatabase &db, const QString &fonte)
{
    TPerfilPostgreSQL perfil;
    perfil.dialeto = TDDialeto::PostgreSQL();
    QSqlQuery q(db);
    const QString proprios = QStringLiteral("ARRAY[CAST(? AS TEXT) || current_database() || CAST(? AS TEXT), "
                                            "CAST(? AS TEXT) || current_database() || CAST(? AS TEXT), "
                                            "CAST(? AS TEXT) || current_database() || CAST(? AS TEXT)]");
    const QString doServidor = QStringLiteral("ARRAY[CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT)]");
    q.prepare(QStringLiteral(
        "SELECT lower(CAST(? AS TEXT)) = CAST(? AS TEXT) AS dobra, "
        "(SELECT datctype FROM pg_database WHERE datname = current_database()) AS ctype, "
        "%1 AS nivel, "
        "(SELECT string_agg(collname, ',') FROM pg_collation WHERE collname IN ('und-x-icu', 'pt-BR-x-icu', "
        "'C.utf8', 'C.UTF-8', 'pt_BR.utf8') AND collencoding IN (-1, pg_char_to_encoding(getdatabaseencoding()))) "
        "AS colacoes, current_database() AS banco, "
        "EXISTS (SELECT 1 FROM pg_roles WHERE rolname = CAST(? AS TEXT) || current_database() || CAST(? AS TEXT)) "
        "AS proprios, %2 AS nivel_servidor, "
        "CAST(current_setting('server_version_num') AS integer) >= 120000 AS plano_unico")
                  .arg(SelecaoNivel(proprios), SelecaoNivel(doServidor)));
    q.addBindValue(PROVA_MAIUSCULAS);
    q.addBindValue(PROVA_MINUSCULAS);
    // Each group's name: the prefix, the database's name and the level's suffix.
    for (int nivel : {NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_ADMINISTRADOR, NIVEL_USUARIO_LEITOR}) {
        q.addBindValue(QString::fromLatin1(PREFIXO_GRUPO));
        q.addBindValue(SufixoDoGrupo(nivel));
    }
    for (int nivel = NIVEL_USUARIO_LEITOR; nivel <= NIVEL_USUARIO_ADMINISTRADOR; ++nivel)
        q.addBindValue(GrupoDoServidor(nivel));
    if (!q.exec() || !q.next())
        throw EDFalhaConexao(q.lastError().text());
    perfil.banco = q.value(4).toString();
    perfil.gruposProprios = q.value(5).toBool();
    perfil.nivelPapel = q.value(perfil.gruposProprios ? 2 : 6).toInt();
    perfil.planoUnico = q.value(7).toBool();
    if (q.value(0).toBool())
        return perfil;
    const QString ctype = q.value(1).toString();
    const QStringList presentes = q.value(3).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    q.finish();
    QString colacao;
    for (const char *candidata : {"und-x-icu", "pt-BR-x-icu", "C.utf8", "C.UTF-8", "pt_BR.utf8"}) {
        const QString nome = QString::fromLatin1(candidata);
        if (!presentes.contains(nome))
            continue;
        QSqlQuery prova(db);
        prova.prepare(QStringLiteral("SELECT lower(CAST(? AS TEXT) COLLATE \"%1\") = CAST(? AS TEXT)").arg(nome));
        prova.addBindValue(PROVA_MAIUSCULAS);
        prova.addBindValue(PROVA_MINUSCULAS);
        if (prova.exec() && prova.next() && prova.value(0).toBool()) {
            colacao = nome;
            break;
        }
    }
    perfil.dialeto = TDDialeto::PostgreSQLDobrado(colacao);
    perfil.aviso = MensagemCaixaServidor(fonte, ctype);
    return perfil;
}

// PostgreSQL reached as kind 3: its own dialect, the session in ISO dates
// with standard strings, the lock waits watched or limited.
class TDDriverPostgreSQL final : public TDDriverOdbc {
public:
    TDDriverPostgreSQL(TDBanco &banco, const TPerfilPostgreSQL &perfil)
        : TDDriverOdbc(banco, *perfil.dialeto,
                       {QStringLiteral("SET standard_conforming_strings = on"),
                        QStringLiteral("SET DateStyle = 'ISO, MDY'")}),
          m_perfil(perfil)
    {
    }
    bool EhPostgreSQL() const override { return true; }
    // Its statements all read the snapshot of the first one (under the
    // server's default each reads the moment it starts).
    void IniciarLeituraInstantanea(QSqlDatabase &db) override
    {
        IniciarTransacao(db);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"))) {
            const QSqlError erro = q.lastError();
            db.rollback();
            if (m_banco.FalhaComando(erro))
                throw EDConexaoPerdida();
            throw EDFalhaAcesso(erro.text());
        }
    }
    bool CompartilhaInstantaneo() const override { return true; }
    // A REPEATABLE READ transaction and its snapshot, taken at once, under
    // the name the server gives it: the level and the name in one trip to
    // the server (no cursor for the name's one row).
    QString IniciarLeituraExportada(QSqlDatabase &db) override
    {
        IniciarTransacao(db);
        const bool antes = DefinirLeituraDireta(true);
        QString nome;
        QSqlError erro;
        {
            QSqlQuery q(db);
            bool ok = q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ; "
                                            "SELECT pg_export_snapshot()"));
            while (ok && !q.isSelect() && q.nextResult()) {
            }
            if (ok && q.isSelect() && q.next())
                nome = q.value(0).toString();
            else if (ok && q.exec(QStringLiteral("SELECT pg_export_snapshot()")) && q.next())
                nome = q.value(0).toString();  // a driver that gave the first result alone
            if (nome.isEmpty())
                erro = q.lastError();
        }
        DefinirLeituraDireta(antes);
        if (nome.isEmpty()) {
            db.rollback();
            if (m_banco.FalhaComando(erro))
                throw EDConexaoPerdida();
            throw EDFalhaAcesso(erro.text());
        }
        return nome;
    }
    void IniciarLeituraDaInstantanea(QSqlDatabase &db, const QString &nome) override
    {
        // The server's name of a snapshot ("00000003-0000001B-1") is written
        // into the statement, which takes no parameter: nothing but its
        // letters goes there.
        static const QRegularExpression formato(QStringLiteral("^[0-9A-Fa-f-]{1,64}$"));
        if (!formato.match(nome).hasMatch())
            throw EDFalhaAcesso(QStringLiteral("nome de instantâneo inválido"));
        IniciarTransacao(db);
        QSqlQuery q(db);
        // The transaction's level and snapshot in one trip to the server.
        if (!q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ; SET TRANSACTION SNAPSHOT '%1'")
                        .arg(nome))) {
            const QSqlError erro = q.lastError();
            db.rollback();
            if (m_banco.FalhaComando(erro))
                throw EDConexaoPerdida();
            throw EDFalhaAcesso(erro.text());
        }
    }
    void FalhaForaDeTransacao() override
    {
        // Through the driver's own end of transaction, which knows whether it
        // opened one: a ROLLBACK sent as a statement of its own would take a
        // new statement handle while the failed one's plan may still wait to
        // be released, and the server then refuses a plan name used again.
        QSqlDatabase db = m_banco.Conexao();
        if (!db.isOpen())
            return;
        // The transaction the driver opened for a cursor is its own while
        // the connection commits by itself: ended as one of the program's.
        if (db.transaction())
            db.rollback();
    }
    int NivelDoPapel() const override { return m_perfil.nivelPapel; }
    int RelerNivelDoPapel() override
    {
        if (m_perfil.nivelPapel == NIVEL_USUARIO_NENHUM)
            return NIVEL_USUARIO_NENHUM;  // one role shared by every user: the program keeps the levels
        QSqlQuery q(m_banco.Conexao());
        q.prepare(QStringLiteral("SELECT ") + SelecaoNivel(QStringLiteral("ARRAY[CAST(? AS TEXT), CAST(? AS TEXT), "
                                                                          "CAST(? AS TEXT)]")));
        for (int nivel = NIVEL_USUARIO_LEITOR; nivel <= NIVEL_USUARIO_ADMINISTRADOR; ++nivel)
            q.addBindValue(m_perfil.gruposProprios ? GrupoDoNivel(m_perfil.banco, nivel) : GrupoDoServidor(nivel));
        if (q.exec() && q.next())
            m_perfil.nivelPapel = q.value(0).toInt();
        return m_perfil.nivelPapel;
    }
    bool PermissaoNegada(const QSqlError &erro) const override
    {
        // "permission denied for table ..." (SQLSTATE 42501).
        const QString texto = (erro.driverText() + QLatin1Char(' ') + erro.databaseText() + QLatin1Char(' ')
                               + erro.nativeErrorCode())
                                  .toLower();
        return texto.contains(QLatin1String("permission denied")) || texto.contains(QLatin1String("42501"));
    }
    QString BancoServidor() const override { return m_perfil.banco; }
    bool GruposProprios() const override { return m_perfil.gruposProprios; }
    QString AvisoConexao() const override { return m_perfil.aviso; }
    bool EsperaEsgotada(const QSqlError &erro) const override
    {
        // "canceling statement due to lock timeout" (SQLSTATE 55P03).
        const QString texto = (erro.driverText() + QLatin1Char(' ') + erro.databaseText() + QLatin1Char(' ')
                               + erro.nativeErrorCode())
                                  .toLower();
        return texto.contains(QLatin1String("lock timeout")) || texto.contains(QLatin1String("55p03"));
    }
    std::unique_ptr<TVigiaBloqueio> CriarVigia(TDEsperaBloqueio *espera) override
    {
        QSqlQuery q(m_banco.Conexao());
        if (!q.exec(QStringLiteral("SELECT pg_backend_pid()")) || !q.next())
            return nullptr;
        TConfiguracaoBanco configuracao = m_banco.Configuracao();
        configuracao.Conectado = true;
        return std::make_unique<TVigiaPostgreSQL>(configuracao, q.value(0).toLongLong(), espera);
    }
    // The driver cancels the statement the connection's reads run at that
    // moment (SQLCancel: the server's cancel request with the session's own
    // key, no log-in): nothing when none runs.
    std::function<void()> Cancelador() override
    {
        return [emCurso = m_emCurso] { emCurso->Cancelar(); };
    }
    // A page's plan without parallel workers, a sorted list's with them;
    // neither compiling anything: the session's settings, put back after the
    // read (or the list's count on its worker). A cancel ends a page's
    // statement at once, where a parallel one first waits for its workers
    // and a compiling one for its compiler. A failure (a transaction the
    // failed read spoilt) leaves the plan as it was; a server before version
    // 12 changes only its parallel workers.
    TPlanoLeitura DefinirPlanoLeitura(TPlanoLeitura plano) override
    {
        const TPlanoLeitura anterior = m_plano;
        if (plano == m_plano)
            return anterior;
        QSqlQuery q(m_banco.Conexao());
        const bool semParalelos = plano == TPlanoLeitura::Pagina;
        if (semParalelos != (m_plano == TPlanoLeitura::Pagina)
            && !q.exec(semParalelos ? QStringLiteral("SET max_parallel_workers_per_gather = 0")
                                    : QStringLiteral("RESET max_parallel_workers_per_gather")))
            return anterior;
        const bool semCompilar = plano != TPlanoLeitura::Servidor;
        if (m_perfil.planoUnico && semCompilar != (m_plano != TPlanoLeitura::Servidor))
            q.exec(semCompilar ? QStringLiteral("SET jit = off") : QStringLiteral("RESET jit"));
        m_plano = plano;
        return anterior;
    }
    // Until the transaction ends (SET LOCAL): a new statement's first runs
    // are not planned each for its values before the server keeps one plan.
    void UmPlanoPorComandoNaTransacao() override
    {
        if (!m_perfil.planoUnico || !m_banco.EmTransacao())
            return;
        QSqlQuery q(m_banco.Conexao());
        q.exec(QStringLiteral("SET LOCAL plan_cache_mode = force_generic_plan"));
    }
    // psqlODBC's own connection attribute for its option UseDeclareFetch
    // (OPCOES_ODBC_POSTGRESQL turns it on at connect): a statement executed
    // while it is off reads its whole result plainly, without the cursor.
    bool DefinirLeituraDireta(bool direta) override
    {
        const bool anterior = m_direta;
        if (direta == m_direta)
            return anterior;
        if (DefinirAtributoConexaoOdbc(HandleOdbc(), SQL_ATTR_PGOPT_USE_DECLAREFETCH, direta ? 0 : 1))
            m_direta = direta;
        return anterior;
    }
    TSqlParametros PrimeirasLinhas(const TSqlParametros &sql, int limite) const override
    {
        TSqlParametros r = sql;
        if (limite <= 0 || sql.Texto.trimmed().endsWith(QLatin1Char(';')))
            return r;
        r.Texto += QStringLiteral(" LIMIT ?");
        r.Parametros << limite;
        return r;
    }
    int LinhasPorInsercao(int valoresPorLinha) const override
    {
        return std::clamp(VALORES_POR_INSERCAO / std::max(1, valoresPorLinha), 1, LINHAS_POR_INSERCAO);
    }
    bool EsperaPorTentativas() const override { return true; }
    void DefinirLimiteBloqueio(int ms) override
    {
        QSqlQuery q(m_banco.Conexao());
        q.exec(QStringLiteral("SET lock_timeout = %1").arg(ms));
    }

protected:
    // Rows bound to arrays and fetched a block at a time on the connection's
    // handle, each value turned straight into the row's: far fewer driver
    // calls than the Qt driver's value by value, and no date through local
    // time.
    // Through the cursor each trip to the server brings a block of the read,
    // not the few rows a list shows first (the connection's Fetch, put back
    // once the statement has run).
    std::unique_ptr<TDLeituraLinhas> LeituraDoTipo(const TSqlParametros &sql) override
    {
        void *hdbc = HandleOdbc();
        struct TBlocoCursor {
            void *hdbc;
            bool mudou;
            ~TBlocoCursor()
            {
                if (mudou)
                    DefinirAtributoConexaoOdbc(hdbc, SQL_ATTR_PGOPT_FETCH, LINHAS_CURSOR);
            }
        } bloco{hdbc, !m_direta && DefinirAtributoConexaoOdbc(hdbc, SQL_ATTR_PGOPT_FETCH, TDLeituraLinhas::LINHAS_BLOCO)};
        if (std::unique_ptr<TDLeituraLinhas> leitura =
                LeituraOdbc(m_banco, hdbc, sql, TDLeituraLinhas::LINHAS_BLOCO, m_emCurso))
            return leitura;
        return TDDriverConexao::LeituraDoTipo(sql);
    }

private:
    // The Qt ODBC driver's handle of the connection (its SQLHDBC).
    void *HandleOdbc() const
    {
        const QVariant alca = m_banco.Conexao().driver()->handle();
        return alca.isValid() ? *static_cast<void *const *>(alca.constData()) : nullptr;
    }

    static constexpr int SQL_ATTR_PGOPT_USE_DECLAREFETCH = 65539;
    // psqlODBC's attribute for its option Fetch, and the rows a cursor's
    // trip brings after connecting (OPCOES_ODBC_POSTGRESQL).
    static constexpr int SQL_ATTR_PGOPT_FETCH = 65541;
    static constexpr int LINHAS_CURSOR = 200;
    // psqlODBC loses track of the server's answer when a statement has
    // much over 8,000 parameters. The server process builds each statement's
    // parse tree, plan and expressions in memory of its own, which a new
    // process (a session's first save) first has to be given page by page:
    // a statement of 2,000 values (a month of daily values, about 85, goes
    // some 23 rows at a time) needs a third of what one of 6,000 did, and
    // the round trips it adds cost a save of many records nothing measurable.
    static constexpr int LINHAS_POR_INSERCAO = 100;
    static constexpr int VALORES_POR_INSERCAO = 2000;
    TPerfilPostgreSQL m_perfil;
    // The statement the connection's reads run, for Cancelador.
    const std::shared_ptr<TComandoOdbcEmCurso> m_emCurso = std::make_shared<TComandoOdbcEmCurso>();
    bool m_direta = false;
    TPlanoLeitura m_plano = TPlanoLeitura::Servidor;
};

TDBanco::TProdutoOdbc ProdutoConectado(QSqlDatabase &db)
{
    // The product the driver reports for the data source (SQL_DBMS_NAME).
    switch (db.driver()->dbmsType()) {
    case QSqlDriver::PostgreSQL: return TDBanco::TProdutoOdbc::PostgreSQL;
    case QSqlDriver::MSSqlServer: return TDBanco::TProdutoOdbc::SqlServer;
    case QSqlDriver::Oracle: return TDBanco::TProdutoOdbc::Oracle;
    case QSqlDriver::UnknownDbms: break;
    default: return TDBanco::TProdutoOdbc::Outro;
    }
    // A driver the Qt layer does not name: PostgreSQL answers version() so.
    QSqlQuery q(db);
    const bool postgres = q.exec(QStringLiteral("SELECT version()")) && q.next()
        && q.value(0).toString().startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    return postgres ? TDBanco::TProdutoOdbc::PostgreSQL : TDBanco::TProdutoOdbc::Desconhecido;
}

void ConferirProduto(TDBanco::TProdutoOdbc produto, TTipoBanco tipo)
{
    bool combina = true;
    switch (produto) {
    case TDBanco::TProdutoOdbc::PostgreSQL:
    case TDBanco::TProdutoOdbc::SqlServer: combina = tipo == tbdOdbcSqlServer; break;
    case TDBanco::TProdutoOdbc::Oracle: combina = tipo == tbdOdbcOracle; break;
    case TDBanco::TProdutoOdbc::Outro: combina = false; break;
    case TDBanco::TProdutoOdbc::Desconhecido: break;  // an Access source, or a product the driver does not name
    }
    if (!combina)
        throw EDFalhaConexao(MensagemProdutoDiferente(NomeProdutoOdbc(produto), tipo));
}

std::unique_ptr<TDDriverOdbc> AbrirOdbc(TDBanco &banco, QSqlDatabase &db)
{
    if (!db.isValid())
        throw EDFalhaConexao(QStringLiteral("driver ODBC indisponível"));
    const QString dsn = banco.FonteDados.trimmed();
    // The data source is a name: anything that would turn it into a
    // connection string is refused.
    static const QString proibidos = QStringLiteral(";={}");
    bool dsnValido = !dsn.isEmpty();
    for (QChar c : dsn)
        if (proibidos.contains(c))
            dsnValido = false;
    if (dsnValido && (dsn.contains(QLatin1String(".dsn"), Qt::CaseInsensitive)))
        dsnValido = false;
    if (!dsnValido)
        throw EDFalhaConexao(QStringLiteral("nome de fonte de dados inválido"));
    // The driver's own options for a PostgreSQL source, after the data
    // source's: lists read through a cursor a block at a time (not the whole
    // result at once), and no savepoint around every statement (a failed
    // statement spoils the transaction, which is rolled back as a whole).
    // The source's driver tells it before the one opening; a source whose
    // driver does not say so is opened again with them once found to be one.
    bool comOpcoes = banco.TipoBanco == tbdOdbcSqlServer && DriverPostgreSQL(DriverDaFonteOdbc(dsn));
    db.setDatabaseName(comOpcoes ? dsn + QLatin1String(OPCOES_ODBC_POSTGRESQL) : dsn);
    db.setUserName(ValorOdbc(banco.Conta));
    db.setPassword(ValorOdbc(banco.Senha));
    // A server that takes no new connection is given up on after the
    // settings' wait (tens of seconds, not an hour): a thread logging in
    // ends, its failure said, instead of being left waiting.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=3600")
                             .arg(TempoLimiteConexao()));
    if (!db.open())
        throw EDFalhaConexao(db.lastError().text());
    const TDBanco::TProdutoOdbc produto = ProdutoConectado(db);
    ConferirProduto(produto, banco.TipoBanco);
    if (produto == TDBanco::TProdutoOdbc::PostgreSQL) {
        if (!comOpcoes) {
            db.close();
            db.setDatabaseName(dsn + QLatin1String(OPCOES_ODBC_POSTGRESQL));
            if (!db.open())
                throw EDFalhaConexao(db.lastError().text());
        }
        return std::make_unique<TDDriverPostgreSQL>(banco, ExaminarPostgreSQL(db, dsn));
    }
    if (produto == TDBanco::TProdutoOdbc::SqlServer)
        return std::make_unique<TDDriverSqlServer>(banco);
    // Another product reached as kind 3 keeps the kind's session set-up.
    QStringList sessao;
    if (banco.TipoBanco == tbdOdbcSqlServer)
        sessao << QStringLiteral("SET DATEFORMAT mdy");
    else if (banco.TipoBanco == tbdOdbcOracle)
        sessao << QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY HH24:MI:SS'");
    return std::make_unique<TDDriverOdbc>(banco, *TDDialeto::DoTipo(banco.TipoBanco), sessao);
}

} // namespace

std::unique_ptr<TDDriver> ConectarOdbc(TDBanco &banco, QSqlDatabase &db)
{
    std::unique_ptr<TDDriverOdbc> driver = AbrirOdbc(banco, db);
    driver->AjustarSessao(db);
    return driver;
}
