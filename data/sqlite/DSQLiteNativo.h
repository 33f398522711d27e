#pragma once
// The native statements of one SQLite connection (the SQLite driver's session,
// data/sqlite/DDriverSQLite.h): statements of the column map, bound reads and bulk
// copies run directly on the sqlite3 handle (QSqlDriver::handle()), values
// bound and read in their native types, each statement prepared once per
// connection and kept until the connection closes. The ODBC kinds never come
// here; part of the SQLite driver, used in data/ only.
//
// Lifetime: SQLite refuses to close a handle that still has statements, so
// the driver drops its session before the connection closes. A handle found
// closed or replaced behind our back (the Qt connection closed directly) has
// its statements finalized and is then closed here, since Qt's own close of
// it failed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include "core/OrigemFonte.h"

struct sqlite3;
class QSqlDatabase;
struct sqlite3_stmt;
class TDBanco;
class TSessaoSQLite;
class TDGravadorParalelo;

// The statements of one open SQLite connection.
using TSessaoSQLitePtr = std::shared_ptr<TSessaoSQLite>;

// The session of banco's connection when its statements run on the sqlite3
// handle (an open SQLite connection, native execution on); null otherwise.
TSessaoSQLitePtr SessaoSQLite(TDBanco &banco);

// The sqlite3 handle of banco's open SQLite connection (whether or not its
// statements run natively); null for a closed connection or another kind.
sqlite3 *HandleSQLite(TDBanco &banco);

// The sqlite3 handle of an open Qt connection to an SQLite file; null for a
// closed connection or another kind.
sqlite3 *HandleDeConexao(const QSqlDatabase &db);

// Readies a handle just opened by the URI query `consulta` of a file only
// read (ConsultaSomenteLeitura, EscolherLeituraBanco: data/ArquivoBanco.h)
// for its first read: one that reads the -wal into its own memory
// (LeWalEmMemoria) takes the file in exclusive locking mode and never copies
// the -wal into the file when it closes. False, with SQLite's reason on the
// handle, when it cannot (or there is no handle); true for any other query.
// Defined with the file checks (ArquivoBanco.cpp).
bool PrepararLeituraSomenteLeitura(sqlite3 *handle, const QString &consulta);

// The file banco's open SQLite connection has open, as SQLite resolved its
// name when it opened it; empty for a closed connection or another kind.
// Asked from any thread: no Qt connection is used (a connection belongs to
// the thread that opened it, and answers no other).
QByteArray ArquivoAbertoSQLite(TDBanco &banco);

// A reading statement of the cache.
struct TComandoLeitura {
    sqlite3_stmt *Stmt = nullptr;
    quint64 Uso = 0;
    // Where the columns of the last column map read through it are in its
    // result (RegistroID first, then the map's columns), and how many times
    // SQLite had prepared it again then: valid while that count stays.
    const void *MapaLido = nullptr;
    int Repreparos = -1;
    QList<int> PosicoesMapa;
    // The names of its columns (ColunasDoComando) and how many times SQLite
    // had prepared it again when they were made.
    QStringList Colunas;
    int RepreparosColunas = -1;
};

// The names of the kept statement's columns as NomesColunas gives them, made
// again only when SQLite has prepared the statement again since. Ask after a
// step: until then a statement whose tables changed names the columns they
// had when it last ran.
const QStringList &ColunasDoComando(TComandoLeitura &comando);

class TSessaoSQLite {
public:
    TSessaoSQLite(sqlite3 *handle, const QString &nome);
    ~TSessaoSQLite();
    TSessaoSQLite(const TSessaoSQLite &) = delete;
    TSessaoSQLite &operator=(const TSessaoSQLite &) = delete;

    sqlite3 *Handle() const { return m_handle; }
    const QString &Nome() const { return m_nome; }

    // A statement kept for the connection's life (row writes: a few per table).
    // Each text is handed to the statement check (VerificarSQL) when it is
    // prepared, with the place that asked for it.
    sqlite3_stmt *Fixo(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current());
    // Who bound values on a kept statement last (null: nobody said, or a
    // writer that binds every value): a row writer that binds only the
    // values that changed since its own last row knows what the statement
    // holds only while it is that one, since another writer may have bound
    // some of its values and then failed before the statement ran.
    const void *UltimoAVincular(sqlite3_stmt *stmt) const;
    void DefinirUltimoAVincular(sqlite3_stmt *stmt, const void *quem);
    // What the row writes note of a kept statement (the values it holds
    // bound), kept beside it for the connection's life and shared by every
    // writer of it: null until one is set.
    std::shared_ptr<void> ValoresVinculados(sqlite3_stmt *stmt) const;
    void DefinirValoresVinculados(sqlite3_stmt *stmt, std::shared_ptr<void> valores);
    // A reading statement from a bounded cache; the reference is valid until
    // the next call of Leitura. Its callers hand the text to the statement
    // check themselves, with the place their own caller handed it over.
    TComandoLeitura &Leitura(const QString &sql);
    // A statement prepared for one run only, outside the cache; the caller
    // finalizes it. Raises ESqlFalha as Leitura does.
    sqlite3_stmt *Avulso(const QString &sql);

    // The error of the handle as text, with the operation that failed.
    QString Erro(const char *operacao) const;

    // Marks the handle as closed behind our back: the destructor closes it.
    void Abandonado() { m_abandonado = true; }
    // The thread the row writes of the column map go to while it is set
    // (data/sqlite/DGravadorParalelo.h); null: they run here.
    TDGravadorParalelo *Paralelo() const { return m_paralelo; }
    void DefinirParalelo(TDGravadorParalelo *paralelo) { m_paralelo = paralelo; }

private:
    sqlite3_stmt *Preparar(const QString &sql, bool guardado = true);

    struct Dados;
    std::unique_ptr<Dados> d;
    sqlite3 *m_handle;
    QString m_nome;
    bool m_abandonado = false;
    TDGravadorParalelo *m_paralelo = nullptr;
};

// Binds v at the 1-based position as the Qt SQLite driver binds a QVariant:
// null as Null, integers as integers, reals as reals, texts as UTF-16, bytes
// as a blob, anything else as its text.
void VincularVariante(sqlite3_stmt *stmt, int posicao, const QVariant &v);

// The value of column i of the current row as the Qt SQLite driver gives it.
QVariant VarianteDaColuna(sqlite3_stmt *stmt, int i);

// The names of the statement's columns as the Qt SQLite driver gives them.
QStringList NomesColunas(sqlite3_stmt *stmt);

// Resets a statement when the scope ends (also when an exception leaves it),
// so that no statement stays active on the connection. With soltarValores
// (a statement bound in full before each run) it also lets go of its values:
// a statement kept by the connection then holds no copy of the last ones (a
// picture's bytes, a long text) until its next run.
class TReiniciarComando {
public:
    explicit TReiniciarComando(sqlite3_stmt *stmt, bool soltarValores = false)
        : m_stmt(stmt), m_soltarValores(soltarValores)
    {
    }
    ~TReiniciarComando();
    TReiniciarComando(const TReiniciarComando &) = delete;
    TReiniciarComando &operator=(const TReiniciarComando &) = delete;

private:
    sqlite3_stmt *m_stmt;
    bool m_soltarValores;
};
