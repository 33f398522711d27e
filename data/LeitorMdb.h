#pragma once
// Read-only access to the Access files (.mdb: Jet 3 and Jet 4; .accdb as far
// as libmdb reads it) of the earlier program, through libmdb. The reader
// never writes the file: it lists the user tables (not the MSys* ones) with
// their columns and types, and gives a table's rows one at a time as typed
// values:
//
// - null: an invalid QVariant (a zero-length text reads as null, as libmdb
//   stores it the same way);
// - yes/no: bool (never null);
// - byte, integer, long integer, complex: qint64;
// - single, double, currency, decimal: double (currency to its 4 decimals);
// - date and time: a UTC QDateTime carrying the stored wall-clock date and
//   time (no local time anywhere); a time of day alone (day 0 of Access,
//   30/12/1899) is 01/01/1900 at that time, the form the file database uses;
// - text, memo, replication id: QString (the file's code page read as UTF-8);
// - OLE object and binary: QByteArray, byte for byte.
//
// A file that is not an Access database, or that is damaged, raises
// EDArquivoAccess naming the file, never a crash nor a hang: libmdb's own
// checks are helped by a look at the file's header and size before libmdb
// reads it, at the catalogue's property blocks (libmdb's parser trusts
// their stored lengths, and a zero one keeps it going for good: the catalogue
// is read here without them, and a file whose blocks cannot be walked is
// refused as damaged), and at each table's usage map before libmdb walks it (an empty one, or one
// naming a page past the end of the file, would crash it or end the
// program). Nothing is read in part: every page a table's usage map (the
// catalogue's too) names must be a data page of that table, within the file,
// and every row those pages hold (every entry of their row offsets not marked
// deleted) must be read, or the file is refused as damaged (a file cut short,
// a page zeroed, a row libmdb passes over). The row count a table's
// definition keeps is no measure: Access leaves it behind the rows, either
// way, and libmdb reads the rows the pages hold whatever it says.
// Not thread-safe: one reader per thread.

#include "data/ExcecoesDados.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// What libmdb cannot read: names the file and says why.
class EDArquivoAccess : public EDExcecao {
public:
    EDArquivoAccess(const QString &arquivo, const QString &motivo)
        : EDExcecao(QStringLiteral("Não foi possível ler o arquivo Access %1: %2").arg(arquivo, motivo)) {}
};

// A table of the file found damaged while it was read (a page its usage map
// names that is none of its data pages, a row of its pages that cannot be
// read): names the table too.
class EDAccessDanificado : public EDArquivoAccess {
public:
    EDAccessDanificado(const QString &arquivo, const QString &tabela, const QString &motivo)
        : EDArquivoAccess(arquivo, motivo), m_tabela(tabela) {}
    const QString &Tabela() const { return m_tabela; }

private:
    QString m_tabela;
};

// Kinds of column, as the values come.
enum class TTipoColunaMdb { Logico, Inteiro, Real, Moeda, DataHora, Texto, Memo, Binario, Ole, Decimal };

struct TColunaMdb {
    QString Nome;
    TTipoColunaMdb Tipo = TTipoColunaMdb::Texto;
    int Tamanho = 0;  // bytes of the stored column (text: its byte size)
};

struct TTabelaMdb {
    QString Nome;
    QList<TColunaMdb> Colunas;
};

class TLeitorMdb {
public:
    // Opens the file read-only; raises EDArquivoAccess.
    explicit TLeitorMdb(const QString &arquivo);
    ~TLeitorMdb();
    TLeitorMdb(const TLeitorMdb &) = delete;
    TLeitorMdb &operator=(const TLeitorMdb &) = delete;

    // "Jet 3", "Jet 4" or "ACE 12" to "ACE 17".
    QString Formato() const;
    // The user tables in the file's catalogue order.
    const QList<TTabelaMdb> &Tabelas() const { return m_tabelas; }
    // The table of that name (exact), or null.
    const TTabelaMdb *Tabela(const QString &nome) const;

    // Starts reading the rows of a table (from its first row); raises when
    // the table is not one of Tabelas(), EDAccessDanificado when its usage
    // map names a page that is not one of its data pages.
    void AbrirTabela(const QString &nome);
    // The next row of the open table, one value per column in the order of
    // its Colunas; false at the end. Raises EDAccessDanificado on a damaged
    // row, and at the end when fewer rows were read than its pages hold
    // (AbrirTabela, when a page its usage map names is not one of its data
    // pages).
    bool ProximaLinha(QList<QVariant> &valores);

    // A day number of Access (days since 30/12/1899, the time as the
    // fraction) as the reader gives it.
    static QDateTime DataHoraAccess(double dia);

private:
    struct TEstado;
    [[noreturn]] void Falha(const QString &motivo) const;
    [[noreturn]] void FalhaTabela(const QString &tabela, const QString &motivo) const;
    // A row of the open table that cannot be read.
    [[noreturn]] void LinhaDanificada() const;
    void FecharTabela();
    QString m_arquivo;
    std::unique_ptr<TEstado> m_estado;
    QList<TTabelaMdb> m_tabelas;
};
