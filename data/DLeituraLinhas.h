#pragma once
// A SELECT read to its end a block of rows at a time (TDDriver::AbrirLeitura):
// a whole folder or a whole result streams through it with the memory of one
// block. Each row is a value per column as the Qt driver gives it with reals
// as doubles (numbers, texts, bytes, SQLite's dates as texts; SQL Null as a
// null value), except on a server's own read: its single-precision reals as
// doubles too (not texts), and its dates and times as a QDateTime in UTC of
// the stored day and hour (DataHoraSemFuso), never moved by a local time
// change.

#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlError;
class QSqlQuery;
class TDBanco;
struct TSqlParametros;

class TDLeituraLinhas {
public:
    virtual ~TDLeituraLinhas();
    TDLeituraLinhas(const TDLeituraLinhas &) = delete;
    TDLeituraLinhas &operator=(const TDLeituraLinhas &) = delete;

    // The result's column names, in order.
    const QStringList &Colunas() const { return m_colunas; }
    // Appends up to `maximo` (> 0) of the next rows to linhas and returns how
    // many; 0 once every row is read. A failure raises as TDConsulta's
    // readers do (EDConexaoPerdida for a connection gone, ESqlFalha).
    virtual int Ler(QList<QVariantList> &linhas, int maximo) = 0;

    // The rows a block of Ler holds when the caller has no size of its own.
    static constexpr int LINHAS_BLOCO = 2000;

protected:
    TDLeituraLinhas() = default;
    QStringList m_colunas;
};

// The read through the Qt SQL driver (every kind): a forward-only query with
// reals as doubles, run bound, read value by value (the text is not checked
// here: TDDriver::AbrirLeitura checks it).
std::unique_ptr<TDLeituraLinhas> LeituraQtSql(TDBanco &banco, const TSqlParametros &sql);

// A forward-only query of banco's connection, reals read as doubles;
// EDConexaoPerdida or ESqlFalha when it is not connected.
QSqlQuery ConsultaQtSql(TDBanco &banco);
// Runs sql on q with its values bound (prepared only when it has values);
// false when it fails (q.lastError() says why; a failure to prepare raises
// through FalharComando).
bool ExecutarQtSql(TDBanco &banco, QSqlQuery &q, const QString &sql, const QVariantList &parametros);

// A statement failed (a read or a write): the connection hears of it (a
// spoiled transaction, a lost connection) and the failure is raised as
// EDConexaoPerdida, EDEsperaEsgotada or ESqlFalha with oQueFalhou.
[[noreturn]] void FalharComando(TDBanco &banco, const QString &oQueFalhou, const QSqlError &erro);
