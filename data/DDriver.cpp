/*
 * Supplies what a driver does when its kind has nothing special to offer, and the entry point
 * through which connections get their driver. Conectar passes the work to a registered factory, so
 * registration must come before the first connection. The optional operations answer false, null
 * or the unchanged statement, which sends the caller down its ordinary path; only the shared
 * snapshot raises an error instead.
 */
#include "data/DDriver.h"

#include "data/DCopiaLote.h"
#include "data/ExcecoesDados.h"
#include "data/SqlParametros.h"
#include "data/DGravacaoParalela.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

TDDriver::~TDDriver() = default;

namespace {

// Atomic because connections may be opened from several threads; null until a factory is
// registered.
std::atomic<TDDriver::TConector> g_conector{nullptr};

} // namespace

// A later registration replaces the earlier one.
bool TDDriver::RegistrarConector(TConector conector)
{
    g_conector.store(conector);
    return true;
}

std::unique_ptr<TDDriver> TDDriver::Conectar(TDBanco &banco, QSqlDatabase &db)
{
    const TConector conector = g_conector.load();
    if (!conector)
        throw EDFalhaConexao(QStringLiteral("nenhum driver de banco de dados registrado"));
    return conector(banco, db);
}

// Every kind other than the SQLite file goes through ODBC, an unknown one included.
QString TDDriver::QtSqlDriver(TTipoBanco tipo)
{
    return tipo == tbdArquivoAccess ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC");
}

void TDDriver::ExecutarSessao(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw EDFalhaConexao(q.lastError().text());
}

// Raises rather than falling back to a plain transaction, whose reads would silently see another
// state of the data than the exporting connection.
void TDDriver::IniciarLeituraDaInstantanea(QSqlDatabase &, const QString &)
{
    throw EDFalhaAcesso(QStringLiteral("este banco de dados não compartilha instantâneos de leitura"));
}

QString TDDriver::ComandoMarcar(const QString &ponto) const
{
    return QStringLiteral("SAVEPOINT ") + ponto;
}

QString TDDriver::ComandoVoltar(const QString &ponto) const
{
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto;
}

QString TDDriver::ComandoLiberar(const QString &ponto) const
{
    return QStringLiteral("RELEASE SAVEPOINT ") + ponto;
}

// The search runs on lower-cased text, so new entries in the list must be written in lower case:
// the code "08S01" is found as "08s01". A match anywhere in the driver text, database text or
// native code is enough.
bool TDDriver::ConexaoPerdida(const QSqlError &erro) const
{
    // The drivers' words for a connection that is gone (psqlODBC, SQL Server,
    // the driver manager).
    static const char *const sinais[] = {"connection has been lost", "connection lost", "communication link failure",
                                         "server closed the connection", "no connection to the server",
                                         "terminating connection", "could not receive data from server",
                                         "connection not open", "08s01"};
    const QString texto = (erro.driverText() + QLatin1Char(' ') + erro.databaseText() + QLatin1Char(' ')
                           + erro.nativeErrorCode())
                              .toLower();
    for (const char *s : sinais)
        if (texto.contains(QLatin1String(s)))
            return true;
    return false;
}

// False means nothing was read and the output lists are untouched, so the caller can run the same
// statement through QtSql.
bool TDDriver::LerNativo(const QString &, const QVariantList &, QStringList &, QList<QVariantList> &)
{
    return false;
}

bool TDDriver::ExecutarNativo(const QString &, const QVariantList &, int &, QSqlError &)
{
    return false;
}

// The limit is ignored here, so a caller that needs only the first rows must stop reading by
// itself.
TSqlParametros TDDriver::PrimeirasLinhas(const TSqlParametros &sql, int) const
{
    return sql;
}

// Even an empty unique_ptr needs the complete type here, hence the includes of headers the
// interface only forward-declares.
std::unique_ptr<TDCopiaLote> TDDriver::CriarCopiaLote(TDBanco &, const QString &, TDRegistro &, TDRegistro &,
                                                      TPreparoCopia, bool, const TOpcoesVelocidade &)
{
    return nullptr;
}

std::unique_ptr<TDFonteCopia> TDDriver::PrepararFonteCopia(const QString &)
{
    return nullptr;
}

std::unique_ptr<TDGravacaoParalela> TDDriver::IniciarGravacaoParalela()
{
    return nullptr;
}

// Counts from 1 across all threads and never gives a number back, so 0 can stand for no driver.
quint64 TDDriver::ProximoNumero()
{
    static std::atomic<quint64> ultimo{0};
    return ++ultimo;
}
