#include "data/DDialeto.h"

#include "core/Constantes.h"
#include "core/Datas.h"
#include "data/DBanco.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

const QString FORMATO_ISO = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime DiaDe(double data)
{
    return DataHoraSemFuso(DataParaQDate(data), QTime(0, 0));
}

QDateTime HoraDe(double hora)
{
    const QTime t = HoraParaQTime(hora);
    return DataHoraSemFuso(QDate(1900, 1, 1), QTime(t.hour(), t.minute(), t.second()));
}

} // namespace

QString TDDialeto::TextoLiteralLike(const QString &texto, bool &comEscape) const
{
    // The escape character itself and a backslash (an escape on some servers)
    // are marked too.
    const QString especiais = QStringLiteral("%_[!\\") + CuringaLike();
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
    return QVariant(DiaDe(data));
}

QVariant TDDialeto::ParametroHora(double hora) const
{
    if (EhNulo(hora))
        return QVariant(QMetaType(QMetaType::QDateTime));
    return QVariant(HoraDe(hora));
}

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

TTipoBanco TDDialetoSQLite::Tipo() const { return tbdArquivoAccess; }
TTipoBanco TDDialetoOdbcAccess::Tipo() const { return tbdOdbcAccess; }
TTipoBanco TDDialetoSqlServer::Tipo() const { return tbdOdbcSqlServer; }
TTipoBanco TDDialetoOracle::Tipo() const { return tbdOdbcOracle; }

QVariant TDDialetoSQLite::ParametroData(double data) const
{
    if (EhNulo(data))
        return QVariant(QMetaType(QMetaType::QString));
    return QVariant(DiaDe(data).toString(FORMATO_ISO));
}

QVariant TDDialetoSQLite::ParametroHora(double hora) const
{
    if (EhNulo(hora))
        return QVariant(QMetaType(QMetaType::QString));
    return QVariant(HoraDe(hora).toString(FORMATO_ISO));
}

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
