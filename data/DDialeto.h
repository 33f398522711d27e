#pragma once
// The SQL conventions of one database kind: quote, date delimiter and format,
// LIKE wildcard and escape, the time-of-day form and the form a date or time
// takes as a bound value. One object per kind, chosen once when a connection
// opens (TDBanco::Dialeto); the SQL builder and the storage classes ask it
// instead of looking at the kind.
//
// The date and time literals themselves are written by TDBanco::LiteralData and
// LiteralHora, the one routine of each, with the delimiter and format given here.

#include <QString>
#include <QVariant>

using TTipoBanco = int;

class TDDialeto {
public:
    virtual ~TDDialeto() = default;

    // The kind this dialect serves (tbdArquivoAccess ... tbdOdbcOracle).
    virtual TTipoBanco Tipo() const = 0;

    // Quote of text literals (doubled inside a text).
    virtual QString Aspas() const { return QStringLiteral("'"); }
    // Delimiter and format (QDateTime pattern) of a date literal.
    virtual QString DelimitadorData() const = 0;
    virtual QString FormatoData() const = 0;
    // The LIKE wildcard for "any text".
    virtual QString CuringaLike() const { return QStringLiteral("%"); }

    // The text of a "contains" search with its own wildcards made literal, so
    // that "50%" or "a_b" find only themselves. comEscape tells whether the
    // condition must name the escape character (ClausulaEscape).
    virtual QString TextoLiteralLike(const QString &texto, bool &comEscape) const;
    // What follows the LIKE pattern when comEscape was set.
    virtual QString ClausulaEscape() const { return QStringLiteral(" ESCAPE '!'"); }

    // A time of day is written as the ISO date-time of 1 January 1900 (SQLite)
    // rather than as "01/01/1900 h:m:s" (the ODBC kinds).
    virtual bool HoraIso() const { return false; }

    // A date (time part dropped) or a time of day as a bound value, in the form
    // the kind stores; a typed null for the null value.
    virtual QVariant ParametroData(double data) const;
    virtual QVariant ParametroHora(double hora) const;

    // Text comparisons (=, <>, <, >, <=, >= and the "contains" search) ignore
    // case on this server only when the comparison itself asks for it (the
    // columns' own collation does not): the condition on a text column is then
    // written as LOWER(coluna) op LOWER(?), and "contains" with OperadorLike.
    virtual bool CompararSemCaixa() const { return false; }
    virtual QString OperadorLike() const { return QStringLiteral("LIKE"); }
    // The bounds (=, >=, <=) of a search criterion on a text item compare
    // LOWER(coluna) with LOWER(valor): also on SQLite, whose NOCASE columns
    // ignore the case of A to Z only (its lower() is the program's own, see
    // data/sqlite/FuncoesSQLite.h).
    virtual bool CriterioSemCaixa() const { return CompararSemCaixa(); }
    // What follows LOWER(coluna) and LOWER(valor) in an ordering comparison
    // without case, so that texts are ordered by their characters' numbers
    // whatever the server's own collation (as on SQLite).
    virtual QString ColacaoOrdem() const { return QString(); }
    // The expression of a text folded to lower case for a comparison without
    // case (both sides of it): LOWER(x), where the server folds every letter.
    virtual QString Minusculas(const QString &expressao) const;
    // Both sides of a "contains" search as OperadorLike compares them: as they
    // are where that operator ignores the case of every letter itself.
    virtual QString TextoContem(const QString &expressao) const { return expressao; }
    // The expression whose text a "contains" search matches, for a column of
    // the given data type (tdaInteger ... of core/MetaDados.h). The same value
    // gives the same text on SQLite and on PostgreSQL: numbers as the shortest
    // text of the double ("2", "0.25", "-3.5"), dates as "dd/mm/yyyy", times
    // of day as "hh:nn"; the other kinds match the column as it is.
    virtual QString TextoPesquisa(const QString &coluna, int tipoDado) const;
    // The product name of the server (for messages).
    virtual QString NomeProduto() const = 0;
    // A column of a condition that the planner must not choose an index for
    // (the area and bin flags beside a list of identifiers: the key index
    // serves such a statement, an index that begins with the flag would read
    // the whole table). Where the planner knows the columns' statistics, the
    // column as it is.
    virtual QString ColunaForaDoIndice(const QString &coluna) const { return coluna; }

    // The dialect of a kind; null for an unknown kind.
    static const TDDialeto *DoTipo(TTipoBanco tipo);
    // The dialect of a PostgreSQL server reached as kind 3.
    static const TDDialeto *PostgreSQL();
    // The same on a database whose lower() folds ASCII letters only: folded
    // under the collation given (empty: by the translation). One object per
    // collation, kept for the whole run.
    static const TDDialeto *PostgreSQLDobrado(const QString &colacao);
};

// Kind 1: an SQLite file. Dates are kept as "yyyy-MM-dd HH:mm:ss" texts.
class TDDialetoSQLite : public TDDialeto {
public:
    TTipoBanco Tipo() const override;
    QString DelimitadorData() const override { return QStringLiteral("'"); }
    QString FormatoData() const override { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }
    bool HoraIso() const override { return true; }
    QVariant ParametroData(double data) const override;
    QVariant ParametroHora(double hora) const override;
    bool CriterioSemCaixa() const override { return true; }
    QString TextoPesquisa(const QString &coluna, int tipoDado) const override;
    QString NomeProduto() const override { return QStringLiteral("SQLite"); }
    // SQLite's unary plus: the term is no index's.
    QString ColunaForaDoIndice(const QString &coluna) const override { return QLatin1Char('+') + coluna; }
};

// Kind 2: an Access source through ODBC: dates between "#", month first; the
// LIKE wildcards of a text are written in brackets (no escape character).
class TDDialetoOdbcAccess : public TDDialeto {
public:
    TTipoBanco Tipo() const override;
    QString DelimitadorData() const override { return QStringLiteral("#"); }
    QString FormatoData() const override { return QStringLiteral("MM/dd/yyyy"); }
    QString TextoLiteralLike(const QString &texto, bool &comEscape) const override;
    QString NomeProduto() const override { return QStringLiteral("Access"); }
};

// Kind 3: SQL Server (and the PostgreSQL data sources reached as this kind);
// the session's date order is month-day-year.
class TDDialetoSqlServer : public TDDialeto {
public:
    TTipoBanco Tipo() const override;
    QString DelimitadorData() const override { return QStringLiteral("'"); }
    QString FormatoData() const override { return QStringLiteral("MM/dd/yyyy"); }
    QString NomeProduto() const override { return QStringLiteral("SQL Server"); }
};

// PostgreSQL reached as kind 3 (the kind's stored number stays): the literals
// of kind 3, and text compared without regard to case, as SQLite's NOCASE
// columns and SQL Server's usual collations do.
class TDDialetoPostgreSQL : public TDDialetoSqlServer {
public:
    bool CompararSemCaixa() const override { return true; }
    QString OperadorLike() const override { return QStringLiteral("ILIKE"); }
    QString ColacaoOrdem() const override { return QStringLiteral(" COLLATE \"C\""); }
    QString TextoPesquisa(const QString &coluna, int tipoDado) const override;
    QString NomeProduto() const override { return QStringLiteral("PostgreSQL"); }
};

// PostgreSQL on a database whose character type folds ASCII letters only
// (LC_CTYPE "C"): lower() and ILIKE would leave "SÃO" apart from "são". Both
// sides of a comparison without case are folded by lower() under a collation
// that folds every letter (an ICU one, or C.UTF-8), or, where the server has
// none, by lower() and a translation of the accented capitals of the Latin,
// Greek and Cyrillic alphabets; "contains" compares the folded texts with
// LIKE. The server's indexes on lower() are then not used.
class TDDialetoPostgreSQLDobrado : public TDDialetoPostgreSQL {
public:
    explicit TDDialetoPostgreSQLDobrado(const QString &colacao) : m_colacao(colacao) {}
    QString Minusculas(const QString &expressao) const override;
    QString TextoContem(const QString &expressao) const override { return Minusculas(expressao); }
    QString OperadorLike() const override { return QStringLiteral("LIKE"); }
    // The collation that folds (empty: the translation).
    const QString &Colacao() const { return m_colacao; }

private:
    QString m_colacao;
};

// Kind 4: Oracle; the session's date format is day-month-year.
class TDDialetoOracle : public TDDialeto {
public:
    TTipoBanco Tipo() const override;
    QString DelimitadorData() const override { return QStringLiteral("'"); }
    QString FormatoData() const override { return QStringLiteral("dd/MM/yyyy"); }
    QString NomeProduto() const override { return QStringLiteral("Oracle"); }
};

// A time of day as "01/01/1900 h:m:s" (no leading zeros, milliseconds dropped),
// empty for NULO_REAL: the time literal of the ODBC kinds.
QString FormatarHoraSQL(double hora);
