#pragma once
// SQLite's C API straight, beside the program's connections: what the
// benchmarks measure the program against (the same rows inserted and read on
// statements of their own), and what the tests use to look at a file, or at a
// connection's handle, as another program would. The program itself never
// uses it. Every call is the C API's own, inline, so a measure through it is
// the C API's.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <utility>

class TDBanco;

// One value copied out of a row (kept after the statement moves on).
class TValorDireto {
public:
    explicit TValorDireto(const sqlite3_value *valor) : m_valor(sqlite3_value_dup(valor)) {}
    TValorDireto(TValorDireto &&outro) noexcept : m_valor(std::exchange(outro.m_valor, nullptr)) {}
    TValorDireto &operator=(TValorDireto &&outro) noexcept
    {
        std::swap(m_valor, outro.m_valor);
        return *this;
    }
    TValorDireto(const TValorDireto &) = delete;
    TValorDireto &operator=(const TValorDireto &) = delete;
    ~TValorDireto() { sqlite3_value_free(m_valor); }
    const sqlite3_value *Valor() const { return m_valor; }

private:
    sqlite3_value *m_valor;
};

// A prepared statement; finalized when it goes. The result codes are SQLite's
// (SQLITE_OK, SQLITE_ROW, SQLITE_DONE...).
class TComandoDireto {
public:
    TComandoDireto() = default;
    explicit TComandoDireto(sqlite3_stmt *st) : m_st(st) {}
    TComandoDireto(TComandoDireto &&outro) noexcept : m_st(std::exchange(outro.m_st, nullptr)) {}
    TComandoDireto &operator=(TComandoDireto &&outro) noexcept
    {
        std::swap(m_st, outro.m_st);
        return *this;
    }
    TComandoDireto(const TComandoDireto &) = delete;
    TComandoDireto &operator=(const TComandoDireto &) = delete;
    ~TComandoDireto() { sqlite3_finalize(m_st); }

    bool Valido() const { return m_st != nullptr; }
    // For the data layer's own routines under test.
    sqlite3_stmt *Stmt() const { return m_st; }
    const char *Sql() const { return sqlite3_sql(m_st); }

    // Values bound at the 1-based position k.
    int Nulo(int k) { return sqlite3_bind_null(m_st, k); }
    int Inteiro(int k, int v) { return sqlite3_bind_int(m_st, k, v); }
    int Inteiro64(int k, qint64 v) { return sqlite3_bind_int64(m_st, k, v); }
    int Real(int k, double v) { return sqlite3_bind_double(m_st, k, v); }
    int Texto(int k, const char *t, int bytes = -1) { return sqlite3_bind_text(m_st, k, t, bytes, SQLITE_TRANSIENT); }
    int Texto(int k, const QString &t)
    {
        return sqlite3_bind_text16(m_st, k, t.utf16(), int(t.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    int Valor(int k, const TValorDireto &v) { return sqlite3_bind_value(m_st, k, v.Valor()); }

    // One step (SQLITE_ROW while a row stands), and back to the start.
    int Passo() { return sqlite3_step(m_st); }
    bool Linha() { return Passo() == SQLITE_ROW; }
    int Reiniciar() { return sqlite3_reset(m_st); }

    // The columns of the row that stands (0-based).
    int Colunas() const { return sqlite3_column_count(m_st); }
    const char *Nome(int i) const { return sqlite3_column_name(m_st, i); }
    int Tipo(int i) const { return sqlite3_column_type(m_st, i); }
    int Inteiro(int i) const { return sqlite3_column_int(m_st, i); }
    qint64 Inteiro64(int i) const { return sqlite3_column_int64(m_st, i); }
    double Real(int i) const { return sqlite3_column_double(m_st, i); }
    const char *Texto(int i) const { return reinterpret_cast<const char *>(sqlite3_column_text(m_st, i)); }
    // A column as text decoded by SQLite (bytes that are no UTF-8 included).
    QString Texto16(int i) const
    {
        const auto *t = static_cast<const QChar *>(sqlite3_column_text16(m_st, i));
        return QString(t, sqlite3_column_bytes16(m_st, i) / qsizetype(sizeof(QChar)));
    }
    const void *Blob(int i) const { return sqlite3_column_blob(m_st, i); }
    int Bytes(int i) const { return sqlite3_column_bytes(m_st, i); }
    TValorDireto Valor(int i) const { return TValorDireto(sqlite3_column_value(m_st, i)); }

private:
    sqlite3_stmt *m_st = nullptr;
};

// A connection of its own to a file (closed when it goes), or the handle of
// a program connection (TDBanco) looked at through it (left open).
class TSQLiteDireto {
public:
    // Opens the file (flags: SQLITE_OPEN_READWRITE, SQLITE_OPEN_READONLY...,
    // and a threading mode, ModoMutex); Aberto() tells whether it opened.
    explicit TSQLiteDireto(const QString &arquivo, int flags = SQLITE_OPEN_READWRITE)
    {
        if (sqlite3_open_v2(arquivo.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_erroAbertura = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    // The handle of banco's open SQLite connection (none for another kind).
    static TSQLiteDireto DaConexao(TDBanco &banco);
    // A read-only database in memory on a copy of a file's bytes; not
    // Aberto() when SQLite refuses them (Erro() tells why).
    static TSQLiteDireto DeBytes(const QByteArray &bytes);
    TSQLiteDireto(TSQLiteDireto &&outro) noexcept
        : m_db(std::exchange(outro.m_db, nullptr)), m_proprio(outro.m_proprio),
          m_erroAbertura(std::move(outro.m_erroAbertura)), m_rastro(std::move(outro.m_rastro))
    {
    }
    TSQLiteDireto(const TSQLiteDireto &) = delete;
    TSQLiteDireto &operator=(const TSQLiteDireto &) = delete;
    ~TSQLiteDireto()
    {
        Rastrear({});
        if (m_proprio)
            sqlite3_close(m_db);
    }

    bool Aberto() const { return m_db != nullptr; }
    // For the data layer's own routines under test.
    sqlite3 *Handle() const { return m_db; }
    // The message of the last failure (of the opening, too).
    QString Erro() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : m_erroAbertura; }

    // The settings of the program's own connections: WAL, NORMAL
    // synchronisation, foreign keys off, a busy wait. False when one fails.
    bool ComoOPrograma()
    {
        sqlite3_busy_timeout(m_db, 10000);
        return Executar("PRAGMA journal_mode=WAL") == SQLITE_OK && Executar("PRAGMA synchronous=NORMAL") == SQLITE_OK
            && Executar("PRAGMA foreign_keys=OFF") == SQLITE_OK;
    }
    // Statements separated by ";", no rows read; the failure's message in erro.
    int Executar(const char *sql, QString *erro = nullptr)
    {
        char *mensagem = nullptr;
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &mensagem);
        if (erro)
            *erro = mensagem ? QString::fromUtf8(mensagem) : QString();
        sqlite3_free(mensagem);
        return rc;
    }
    // A statement; not Valido() when it does not prepare (Erro() tells why).
    TComandoDireto Preparar(const QByteArray &sql)
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            st = nullptr;
        }
        return TComandoDireto(st);
    }
    // The first column of the first row of a statement; `seNenhuma` without one.
    qint64 Inteiro(const QByteArray &sql, qint64 seNenhuma = -1)
    {
        TComandoDireto c = Preparar(sql);
        return c.Valido() && c.Linha() ? c.Inteiro64(0) : seNenhuma;
    }
    // Rows changed by the last statement.
    int Alteradas() const { return sqlite3_changes(m_db); }

    // The file attached under a schema name (empty when none), and whether
    // it is attached read-only (-1: no such schema).
    QString Arquivo(const char *esquema) const
    {
        const char *f = sqlite3_db_filename(m_db, esquema);
        return f ? QString::fromUtf8(f) : QString();
    }
    int SomenteLeitura(const char *esquema) const { return sqlite3_db_readonly(m_db, esquema); }

    // Told the text of every statement the handle runs (of a trigger's, a
    // comment naming it) until told to stop (an empty function); comValores:
    // with the statement's bound values written in place of its marks (a
    // text that reads the same rows when run on its own).
    void Rastrear(std::function<void(const char *texto)> rastro, bool comValores = false)
    {
        if (!m_db || (!m_rastro && !rastro))
            return;
        m_rastro = rastro ? std::make_unique<TRastro>(TRastro{std::move(rastro), comValores}) : nullptr;
        if (m_rastro)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &TSQLiteDireto::Rastro, m_rastro.get());
        else
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }

    // The threading mode of banco's open SQLite connection, as a flag of the
    // opening (SQLITE_OPEN_FULLMUTEX or SQLITE_OPEN_NOMUTEX): a measure
    // against the program's connections opens its files alike.
    static int ModoMutex(TDBanco &banco);

private:
    TSQLiteDireto(sqlite3 *db, bool proprio) : m_db(db), m_proprio(proprio) {}
    struct TRastro {
        std::function<void(const char *)> Funcao;
        bool ComValores = false;
    };
    static int Rastro(unsigned, void *contexto, void *comando, void *texto)
    {
        const TRastro &r = *static_cast<TRastro *>(contexto);
        if (!r.ComValores) {
            r.Funcao(static_cast<const char *>(texto));
            return 0;
        }
        char *expandido = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(comando));
        r.Funcao(expandido);
        sqlite3_free(expandido);
        return 0;
    }

    sqlite3 *m_db = nullptr;
    bool m_proprio = true;
    QString m_erroAbertura;
    std::unique_ptr<TRastro> m_rastro;
};

// Every row of a SELECT on a file (opened read-only on a connection of its
// own), each as its values "column=type:bytes" joined by blanks: null;
// integer: its digits; real: its 8 bytes in hex; text and blob: their bytes
// in hex. Two files that give the same lines hold the same values byte for
// byte. Empty when the file or the statement fails (Erro tells why).
QStringList LinhasSQLite(const QString &arquivo, const QByteArray &sql, QString *erro = nullptr);
