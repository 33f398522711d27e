/*
 * Turns dates, times of day, search texts and column expressions into the form each database kind
 * accepts. DoTipo, PostgreSQL and PostgreSQLDobrado hand out shared dialect objects that live for
 * the whole run, so callers keep the pointer and never delete it. The base class carries the
 * behaviour of the ODBC kinds, and SQLite, Access and PostgreSQL override what differs. The time
 * values start from one helper, so a time of day is bound on 1 January 1900 whatever the kind.
 */
#include "data/DDialeto.h"

#include <QTime>

#include "core/Constantes.h"
#include "core/Datas.h"
#include "core/MetaDados.h"
#include "data/TipoBanco.h"
#include "data/sqlite/FuncoesSQLite.h"

#include <QDateTime>
#include <QMutex>
#include <QPair>
#include <QTimeZone>

#include <map>
#include <memory>

namespace {

// Must stay equal to TDDialetoSQLite::FormatoData: SQLite compares these values as texts, and with
// the year first and zeros filled in, text order is also time order.
const QString FORMATO_ISO = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime DiaDe(double data)
{
    return DataHoraSemFuso(DataParaQDate(data), QTime(0, 0));
}

// The fixed day makes two stored times differ by their time alone. Milliseconds are dropped, so
// 07:05:09.400 equals 07:05:09. Callers test for the null value first.
QDateTime HoraDe(double hora)
{
    const QTime t = HoraParaQTime(hora);
    return DataHoraSemFuso(QDate(1900, 1, 1), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace

// With the "!" escape, "50%" becomes "50!%" and "a!b" becomes "a!!b". On Oracle "[x" stays as it
// is and needs no escape clause.
QString TDDialeto::TextoLiteralLike(const QString &texto, bool &comEscape) const
{
    // The escape character itself and a backslash (an escape on some servers)
    // are marked too; Oracle refuses an escape before anything but a wildcard
    // or the escape character (ORA-01424) and takes "[" and a backslash as they are.
    const QString especiais = (Tipo() == tbdOdbcOracle ? QStringLiteral("%_!") : QStringLiteral("%_[!\\"))
                              + CuringaLike();
    // Set only when a character was really marked, so a plain text gets a condition without
    // ESCAPE.
    comEscape = false;
    QString r;
    r.reserve(texto.size() + 8);
    for (QChar c : texto) {
        if (especiais.contains(c)) {
            r += QLatin1Char('!');
            comEscape = true;
        }
        r += c;
    }
    return r;
}

QVariant TDDialeto::ParametroData(double data) const
{
    if (EhNulo(data))
        return QVariant(QMetaType(QMetaType::QDateTime));
    DataArmazenavel(data);
    return QVariant(DiaDe(data));
}

QVariant TDDialeto::ParametroHora(double hora) const
{
    if (EhNulo(hora))
        return QVariant(QMetaType(QMetaType::QDateTime));
    return QVariant(HoraDe(hora));
}

// Kind 3 gives the SQL Server dialect here; a PostgreSQL server behind the same kind must be asked
// for through PostgreSQL or PostgreSQLDobrado.
const TDDialeto *TDDialeto::DoTipo(TTipoBanco tipo)
{
    static const TDDialetoSQLite sqlite;
    static const TDDialetoOdbcAccess access;
    static const TDDialetoSqlServer sqlServer;
    static const TDDialetoOracle oracle;
    switch (tipo) {
    case tbdArquivoAccess: return &sqlite;
    case tbdOdbcAccess: return &access;
    case tbdOdbcSqlServer: return &sqlServer;
    case tbdOdbcOracle: return &oracle;
    default: return nullptr;
    }
}

const TDDialeto *TDDialeto::PostgreSQL()
{
    static const TDDialetoPostgreSQL postgres;
    return &postgres;
}

// The lock covers both the lookup and the creation, as connections may open on several threads.
// Entries are never removed, so a pointer handed out stays valid while others are added.
const TDDialeto *TDDialeto::PostgreSQLDobrado(const QString &colacao)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<TDDialetoPostgreSQLDobrado>> dialetos;
    QMutexLocker trava(&mutex);
    auto &d = dialetos[colacao];
    if (!d)
        d = std::make_unique<TDDialetoPostgreSQLDobrado>(colacao);
    return d.get();
}

QString TDDialeto::Minusculas(const QString &expressao) const
{
    return QStringLiteral("LOWER(") + expressao + QLatin1Char(')');
}

namespace {

// The capitals of the Latin, Greek and Cyrillic alphabets whose lower case
// (as the program folds it, data/sqlite/FuncoesSQLite.h) is another single
// character, and those lower cases, in the same order.
const QPair<QString, QString> &TraducaoMinusculas()
{
    // Built once, at the first use, and then only read.
    static const QPair<QString, QString> traducao = [] {
        QString de, para;
        const QPair<char16_t, char16_t> faixas[] = {{0x00C0, 0x024F}, {0x0370, 0x03FF}, {0x0400, 0x052F}};
        for (const auto &[inicio, fim] : faixas)
            for (char16_t c = inicio; c <= fim; ++c) {
                const QString letra(QChar{c});
                const QString minuscula = MinusculasUnicode(letra);
                // TRANSLATE pairs its two lists by position: one lower case of two characters
                // would shift every pair after it. The sign 0x00D7 is its own lower case and stays
                // out. As only letters pass, no quote can end the SQL literals the lists are
                // written into.
                if (minuscula.size() == 1 && minuscula != letra && QChar(c).isLetter()) {
                    de += letra;
                    para += minuscula;
                }
            }
        return qMakePair(de, para);
    }();
    return traducao;
}

}  // namespace

QString TDDialetoPostgreSQLDobrado::Minusculas(const QString &expressao) const
{
    // COLLATE accepts only text types, so the cast comes before it.
    const QString texto = QStringLiteral("CAST(") + expressao + QStringLiteral(" AS TEXT)");
    if (!m_colacao.isEmpty())
        return QStringLiteral("LOWER(%1 COLLATE \"%2\")").arg(texto, m_colacao);
    // LOWER runs first and TRANSLATE finishes what it left: "SÃO" becomes "sÃo", then "são".
    const auto &[de, para] = TraducaoMinusculas();
    return QStringLiteral("TRANSLATE(LOWER(%1), '%2', '%3')").arg(texto, de, para);
}

TTipoBanco TDDialetoSQLite::Tipo() const { return tbdArquivoAccess; }
TTipoBanco TDDialetoOdbcAccess::Tipo() const { return tbdOdbcAccess; }
// The PostgreSQL dialects inherit this answer, so Tipo() cannot tell them from SQL Server.
TTipoBanco TDDialetoSqlServer::Tipo() const { return tbdOdbcSqlServer; }
TTipoBanco TDDialetoOracle::Tipo() const { return tbdOdbcOracle; }

// The null is typed as text because the dates are stored as texts; 5 March 2024 is bound as
// "2024-03-05 00:00:00".
QVariant TDDialetoSQLite::ParametroData(double data) const
{
    if (EhNulo(data))
        return QVariant(QMetaType(QMetaType::QString));
    return QVariant(TextoDataHora(DataArmazenavel(data), QTime(0, 0), FORMATO_ISO));
}

QVariant TDDialetoSQLite::ParametroHora(double hora) const
{
    if (EhNulo(hora))
        return QVariant(QMetaType(QMetaType::QString));
    return QVariant(HoraDe(hora).toString(FORMATO_ISO));
}

// Each wildcard is put in brackets, so "50%" becomes "50[%]". comEscape stays false, which keeps
// the caller from adding an ESCAPE clause.
QString TDDialetoOdbcAccess::TextoLiteralLike(const QString &texto, bool &comEscape) const
{
    comEscape = false;
    QString r;
    r.reserve(texto.size() + 8);
    for (QChar c : texto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[') || CuringaLike().contains(c))
            r += QLatin1Char('[') + QString(c) + QLatin1Char(']');
        else
            r += c;
    }
    return r;
}

QString TDDialeto::TextoPesquisa(const QString &coluna, int) const { return coluna; }

// TEXTO_NUMERO is no built-in of SQLite: the connection must have it registered before such a
// search runs. strftime can read the date columns because they hold ISO texts.
QString TDDialetoSQLite::TextoPesquisa(const QString &coluna, int tipoDado) const
{
    switch (tipoDado) {
    case tdaInteger:
    case tdaFloat:
    case tdaBool:
    case tdaEnum:
    case tdaCoordGeo: return QStringLiteral("TEXTO_NUMERO(%1)").arg(coluna);
    case tdaData: return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(coluna);
    case tdaHora: return QStringLiteral("strftime('%H:%M', %1)").arg(coluna);
    default: return coluna;
    }
}

// Any change to these forms must be made in the SQLite version too, or the same search finds
// different rows on the two. The numeric kinds, tdaBool included, need columns whose text converts
// to a double.
QString TDDialetoPostgreSQL::TextoPesquisa(const QString &coluna, int tipoDado) const
{
    switch (tipoDado) {
    case tdaInteger:
    case tdaFloat:
    case tdaBool:
    case tdaEnum:
    case tdaCoordGeo:
        // Through the text of the column's own type and back as a double: a
        // single-precision value keeps its short digits ("1.1", not
        // "1.100000023841858") and every number is written by the rules of
        // the double.
        return QStringLiteral("CAST(CAST(CAST(%1 AS VARCHAR) AS DOUBLE PRECISION) AS VARCHAR)").arg(coluna);
    case tdaData: return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(coluna);
    case tdaHora: return QStringLiteral("to_char(%1, 'HH24:MI')").arg(coluna);
    default: return coluna;
    }
}

// 07:05:09 gives "01/01/1900 7:5:9". Day and month are both 1, so the text means the same under a
// month-first or a day-first session.
QString FormatarHoraSQL(double hora)
{
    if (EhNulo(hora))
        return QString();
    const QTime t = HoraParaQTime(hora);
    return QStringLiteral("01/01/1900 %1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}
