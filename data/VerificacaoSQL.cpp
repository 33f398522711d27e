/*
 * Scans SQL text for literals and passes statements to an installable check. One left-to-right
 * pass collects numbers and single-quoted texts. A second layer runs the same pass over the
 * dialects' own fragments and takes whatever matches out of a statement's literals. The scan and
 * the hook don't call each other: an installed check has to ask for the pasted values itself. The
 * only state shared is the atomic check pointer and a list of fixed texts built on first use.
 */
#include "data/VerificacaoSQL.h"

#include "core/MetaDados.h"
#include "data/DDialeto.h"

#include <atomic>

namespace {

std::atomic<TVerificacaoSQL> g_verificacao{nullptr};

bool Digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool ParteDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The position after the quoted run that starts at i (its closing quote
// doubled inside it stands for itself); the end of the text when unclosed.
qsizetype FimCitacao(QStringView sql, qsizetype i, QChar fecho)
{
    const qsizetype n = sql.size();
    for (qsizetype j = i + 1; j < n; ++j) {
        if (sql.at(j) != fecho)
            continue;
        // For 'it''s' the quote at 3 is followed by another at 4, so both are skipped and the
        // result is 7. A bracketed name has no such doubling: its first ] ends it.
        if (j + 1 < n && sql.at(j + 1) == fecho && fecho != QLatin1Char(']')) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return n;
}

} // namespace

QStringList LiteraisSQL(QStringView sql)
{
    QStringList valores;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Every branch moves i forward by at least one, so the loop ends even on unclosed quotes or
    // comments.
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar seguinte = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && seguinte == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && seguinte == QLatin1Char('*')) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (c == QLatin1Char('\'')) {
            const qsizetype fim = FimCitacao(sql, i, c);
            // The quotes stay in the value, so '1' and 1 remain different entries.
            valores << sql.mid(i, fim - i).toString();
            i = fim;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            i = FimCitacao(sql, i, c);
        } else if (c == QLatin1Char('[')) {
            i = FimCitacao(sql, i, QLatin1Char(']'));
        } else if (c == QLatin1Char('?') || c == QLatin1Char('$') || c == QLatin1Char(':')) {
            // A parameter mark, numbered or named.
            ++i;
            while (i < n && ParteDeNome(sql.at(i)))
                ++i;
        } else if (ParteDeNome(c) && !Digito(c)) {
            while (i < n && ParteDeNome(sql.at(i)))
                ++i;
        } else if (Digito(c) || (c == QLatin1Char('.') && Digito(seguinte))) {
            const qsizetype inicio = i;
            // A sign belongs to the number only right after an e: 1.5e-3 is one literal, while 2-3
            // gives 2 and 3. The first character is a digit or a point, so i - 1 never falls
            // before inicio.
            while (i < n && (ParteDeNome(sql.at(i)) || sql.at(i) == QLatin1Char('.')
                             || ((sql.at(i) == QLatin1Char('+') || sql.at(i) == QLatin1Char('-'))
                                 && (sql.at(i - 1) == QLatin1Char('e') || sql.at(i - 1) == QLatin1Char('E')))))
                ++i;
            valores << sql.mid(inicio, i - inicio).toString();
        } else {
            ++i;
        }
    }
    return valores;
}

namespace {

// The quoted texts the dialects write into their own fixed parts.
const QStringList &TextosFixosDialetos()
{
    static const QStringList textos = [] {
        // The server's dialect that folds letters by translating them (no
        // collation of the database folds them) writes the two alphabets.
        QList<const TDDialeto *> dialetos{TDDialeto::PostgreSQL(), TDDialeto::PostgreSQLDobrado(QString())};
        for (TTipoBanco tipo = 1; tipo <= 4; ++tipo)
            dialetos << TDDialeto::DoTipo(tipo);
        QStringList t;
        for (const TDDialeto *d : dialetos) {
            if (!d)
                continue;
            // The fragments go through the same scan as the statements, so both sides have the
            // same form and can be compared as exact text.
            t << LiteraisSQL(d->ClausulaEscape());
            t << LiteraisSQL(d->Minusculas(QStringLiteral("c")));
            for (int tipo = tdaNenhum; tipo <= tdaCoordGeo; ++tipo)
                t << LiteraisSQL(d->TextoPesquisa(QStringLiteral("c"), tipo));
        }
        t.removeDuplicates();
        return t;
    }();
    return textos;
}

bool SemParametros(QStringView sql)
{
    const QStringView inicio = sql.trimmed();
    for (const char *comando : {"PRAGMA", "SET", "CREATE", "ALTER", "DROP"}) {
        const QLatin1String c(comando);
        // The word must end there: a text starting with SETOR is not taken for SET.
        if (inicio.startsWith(c, Qt::CaseInsensitive)
            && (inicio.size() == c.size() || !inicio.at(c.size()).isLetterOrNumber()))
            return true;
    }
    return false;
}

} // namespace

QStringList ValoresColadosSQL(QStringView sql)
{
    if (SemParametros(sql))
        return {};
    QStringList valores = LiteraisSQL(sql);
    valores.removeIf([](const QString &v) { return TextosFixosDialetos().contains(v); });
    return valores;
}

TVerificacaoSQL DefinirVerificacaoSQL(TVerificacaoSQL verificacao)
{
    return g_verificacao.exchange(verificacao);
}

void VerificarSQL(const QString &sql, const TOrigemFonte &origem)
{
    // The pointer is loaded once, so a check removed by another thread between the test and the
    // call cannot leave a null call.
    if (const TVerificacaoSQL verificacao = g_verificacao.load(std::memory_order_relaxed))
        verificacao(sql, origem);
}
