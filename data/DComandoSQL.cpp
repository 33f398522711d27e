/*
 * Collects columns and values as pieces of SQL and joins them into SELECT, INSERT, UPDATE and
 * DELETE statements, each in a literal and a bound form. DefinirTabela comes first, since it
 * empties what was collected. The typed methods then turn a value into a parameter, where an
 * invalid QVariant means null, and pass it on to AdicionarParte, which feeds the lists of both
 * forms together. The Montar methods only read those lists, so several statements can be taken
 * from one builder. The free functions at the end check texts and write values as SQL.
 */
#include "data/DComandoSQL.h"

#include "core/Datas.h"
#include "core/Excecoes.h"
#include "data/DBanco.h"
#include "data/DDialeto.h"
#include "data/TipoCampo.h"
#include "data/ExcecoesDados.h"

#include <QStringBuilder>

#include <charconv>
#include <cmath>

namespace {

// Column names that differ only in letter case count as one, so a column is not shown or sorted
// twice.
bool ContemSemCaixa(const QStringList &lista, const QString &texto)
{
    return lista.contains(texto, Qt::CaseInsensitive);
}

// An operator that compares two values (not IS, LIKE, IN...).
bool EhComparacao(const QString &operador)
{
    static const QStringList comparacoes{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                         QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
                                         QStringLiteral("!=")};
    return comparacoes.contains(operador.trimmed());
}

// The operators whose result depends on the order of the characters; = and <> need no ordering
// collation.
bool EhOrdenacao(const QString &operador)
{
    static const QStringList ordenacoes{QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
                                        QStringLiteral(">=")};
    return ordenacoes.contains(operador.trimmed());
}

} // namespace

// Only a reference is kept: the connection must outlive the builder.
TDComandoSQL::TDComandoSQL(TDBanco &banco) : m_banco(banco) {}

void TDComandoSQL::DefinirTabela(const QString &tabela, const QString &condicao)
{
    // The select-only mode is not among what is reset: once set, it holds for the following
    // statements too.
    for (QStringList *l : {&ColunasSelecao, &TabelaSelecao, &CondicoesSelecao, &Ordem, &TabelaInsercao,
                           &ColunasInsercao, &ValoresInsercao, &TabelaAtualizacao, &AtribuicoesAtualizacao,
                           &CondicaoAtualizacao, &TabelaRemocao, &CondicaoRemocao})
        l->clear();
    m_condicoes.clear();
    m_valores.clear();
    // Set even when the condition is empty, so that the previous statement's condition does not
    // linger in the bound forms.
    m_condicaoTabela = TParte{condicao, {}};
    TabelaSelecao << tabela;
    TabelaInsercao << tabela;
    TabelaAtualizacao << tabela;
    TabelaRemocao << tabela;
    if (!condicao.isEmpty()) {
        CondicoesSelecao << condicao;
        // Goes in along with the literal list to keep the two lists of conditions in step.
        m_condicoes << m_condicaoTabela;
        CondicaoAtualizacao << condicao;
        CondicaoRemocao << condicao;
    }
}

void TDComandoSQL::DefinirTabela(const QString &tabela, const QString &coluna, double valor)
{
    // The call writes the literal condition in both forms; the two lines after it put the bound
    // one in its place. For column Registro and value 12 the texts keep "Registro = 12" and the
    // bound forms get "Registro = ?" with 12. The first condition exists because the text passed
    // here is never empty.
    DefinirTabela(tabela, coluna + QStringLiteral(" = ") + FormatarFloatSQL(valor));
    m_condicaoTabela = TParte{coluna + QStringLiteral(" = ?"), {valor}};
    m_condicoes.first() = m_condicaoTabela;
}

void TDComandoSQL::AdicionarCampo(const QString &coluna, const QString &valor, const QString &operador,
                                  bool mostrar, int ordem)
{
    // SQL text of the caller's own: the same in both forms.
    AdicionarParte(coluna, valor, TParte{valor, {}}, operador, mostrar, ordem);
}

// Every added column comes through here: valor is its literal, parte the same value in bound form.
// One call can show the column, add a condition, sort by it and supply the value to insert or
// assign.
void TDComandoSQL::AdicionarParte(const QString &colunaDada, const QString &valor, const TParte &parte,
                                  const QString &operadorDado, bool mostrar, int ordem, bool semCaixa)
{
    const QString coluna = colunaDada.trimmed();
    const QString operador = operadorDado.trimmed();
    if (mostrar && !ContemSemCaixa(ColunasSelecao, coluna))
        ColunasSelecao << coluna;
    // An empty literal adds no condition, which lets a column be only shown or sorted.
    if (!valor.isEmpty()) {
        // Ordered without case by the characters' numbers on every server.
        const QString ordem = semCaixa && EhOrdenacao(operador) ? m_banco.Dialeto().ColacaoOrdem() : QString();
        // Applied to both sides, since lowering only one would make the comparison fail for any
        // stored capital. Without semCaixa the text passes unchanged.
        const auto lower = [this, semCaixa, &ordem](const QString &t) {
            return semCaixa ? m_banco.Dialeto().Minusculas(t) + ordem : t;
        };
        const QString esquerda = lower(coluna);
        if (!m_soSelecaoVinculada)
            CondicoesSelecao << esquerda + QLatin1Char(' ') + operador + QLatin1Char(' ') + lower(valor);
        // Mark and values travel in one part, so the parameters follow the order of the marks in
        // the final text.
        m_condicoes << TParte{esquerda % QLatin1Char(' ') % operador % QLatin1Char(' ') % lower(parte.Marca),
                              parte.Valores};
    }
    // This is the int parameter again; the text of the same name ended with the block above.
    if (ordem != 0) {
        const QString asc = coluna + QStringLiteral(" ASC");
        const QString desc = coluna + QStringLiteral(" DESC");
        // The first order given to a column wins; a later one, in either direction, is ignored.
        if (!ContemSemCaixa(Ordem, asc) && !ContemSemCaixa(Ordem, desc)) {
            if (ordem == 1)
                Ordem << asc;
            else if (ordem == 2)
                Ordem << desc;
        }
    }
    if (m_soSelecaoVinculada)
        return;
    // These four lists gain one entry per call and so stay the same length;
    // MontarAtualizacaoParametros pairs ColunasInsercao and m_valores by index. The value goes in
    // without lowering, because it is what gets stored.
    ColunasInsercao << coluna;
    ValoresInsercao << valor;
    AtribuicoesAtualizacao << coluna + QStringLiteral(" = ") + valor;
    m_valores << parte;
}

void TDComandoSQL::AdicionarLiteral(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                    const QString &literal, bool nulo, const QVariant &valor)
{
    // Null replaces the caller's operator with IS, because "= Null" matches no row. In an INSERT
    // or UPDATE the same call supplies Null as the value.
    if (nulo)
        AdicionarCampo(coluna, QStringLiteral("Null"), QStringLiteral("IS"), mostrar, ordem);
    else
        AdicionarParte(coluna, literal, TParte{QStringLiteral("?"), {valor}}, operador, mostrar, ordem);
}

// The value to bind for a number, date or time, invalid when it is null. The callers test isValid
// to choose between a mark and Null.
QVariant ParametroCondicao(const TDDialeto &dialeto, TTipoCampo tipo, double valor)
{
    switch (tipo) {
    case TTipoCampo::Inteiro: {
        // Null is tested before the conversion, which cuts the fraction (3.9 becomes 3), and again
        // after it, so that a result equal to the integer null also counts as null.
        const int inteiro = EhNulo(valor) ? NULO_INT : int(valor);
        return EhNulo(inteiro) ? QVariant() : QVariant(inteiro);
    }
    case TTipoCampo::Real:
    case TTipoCampo::Simples: {
        if (EhNulo(valor))
            return QVariant();
        // Rounded before the test below, so that the test sees the very number that would be
        // bound.
        const double real = tipo == TTipoCampo::Simples ? ArredondarSimples(valor) : valor;
        if (!std::isfinite(real))
            FormatarFloatSQL(real);  // raises: no statement holds it
        return real;
    }
    case TTipoCampo::Data:
        return EhNulo(valor) ? QVariant() : dialeto.ParametroData(valor);
    case TTipoCampo::Hora:
        return EhNulo(valor) ? QVariant() : dialeto.ParametroHora(valor);
    // A double carries no text; texts go through ParametroTexto.
    case TTipoCampo::Texto:
        break;
    }
    return QVariant();
}

QVariant ParametroTexto(const QString &coluna, const QString &valor)
{
    // Checked before trimming, so that a forbidden character at either end is still seen.
    ValidarTexto(coluna.trimmed(), valor);
    if (valor.isEmpty())
        return QVariant();
    // An empty text gives null, three blanks give the empty text and " Rio " gives "Rio".
    const QString aparado = valor.trimmed();
    // Blanks only: the empty text, not Null.
    return aparado.isNull() ? QStringLiteral("") : aparado;
}

void TDComandoSQL::AdicionarFloat(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                  double valor)
{
    // Called before the literal is written: a value that is not finite raises here, with no list
    // changed yet.
    const QVariant p = ParametroCondicao(m_banco.Dialeto(), TTipoCampo::Real, valor);
    AdicionarLiteral(coluna, operador, mostrar, ordem, p.isValid() ? FormatarFloatSQL(valor) : QString(), !p.isValid(),
                     p);
}

void TDComandoSQL::AdicionarCoordenada(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                       double valor)
{
    AdicionarFloat(coluna, operador, mostrar, ordem, valor);
}

void TDComandoSQL::AdicionarInteiro(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                    int valor)
{
    const QVariant p = ParametroCondicao(m_banco.Dialeto(), TTipoCampo::Inteiro, valor);
    // The function passed to Literal runs only when the texts are kept. Otherwise "?" stands in
    // for the literal; an empty text there would make AdicionarParte drop the condition.
    AdicionarLiteral(coluna, operador, mostrar, ordem,
                     p.isValid() ? Literal([valor] { return QString::number(valor); }) : QString(), !p.isValid(), p);
}

void TDComandoSQL::AdicionarData(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                 double valor)
{
    // The literal comes from the connection and the parameter from its dialect, so a change in how
    // dates are written has to be made in both.
    const QVariant p = ParametroCondicao(m_banco.Dialeto(), TTipoCampo::Data, valor);
    AdicionarLiteral(coluna, operador, mostrar, ordem,
                     p.isValid() ? Literal([this, valor] { return m_banco.LiteralData(valor); }) : QString(),
                     !p.isValid(), p);
}

void TDComandoSQL::AdicionarHora(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                 double valor)
{
    const QVariant p = ParametroCondicao(m_banco.Dialeto(), TTipoCampo::Hora, valor);
    AdicionarLiteral(coluna, operador, mostrar, ordem,
                     p.isValid() ? Literal([this, valor] { return m_banco.LiteralHora(valor); }) : QString(),
                     !p.isValid(), p);
}

void TDComandoSQL::AdicionarCondicaoSimples(const QString &coluna, const QString &operador, double valor)
{
    const QVariant p = ParametroCondicao(m_banco.Dialeto(), TTipoCampo::Simples, valor);
    // A null has nothing to round, so the bare column goes to AdicionarFloat, which writes IS Null
    // without a cast.
    if (!p.isValid()) {
        AdicionarFloat(coluna, operador, false, 0, valor);
        return;
    }
    const QString real = QStringLiteral(" AS REAL)");
    // For column Vazao, operator > and 1.5 the text is "CAST(Vazao AS REAL) > CAST(1.5 AS REAL)",
    // and the bound form has "?" for 1.5. The literal is written from the rounded p, not from
    // valor, so both forms compare the same number. The cast also enters the INSERT and UPDATE
    // lists as if it were a column, so this belongs in a builder used for SELECT.
    AdicionarParte(QStringLiteral("CAST(") + coluna + real,
                   QStringLiteral("CAST(") + FormatarFloatSQL(p.toDouble()) + real,
                   TParte{QStringLiteral("CAST(?") + real, {p}}, operador, false, 0);
}

QString TDComandoSQL::LiteralTexto(const QString &valor) const
{
    if (valor.isEmpty())
        return QStringLiteral("Null");
    // With ' as the dialect's quote, D'Agua becomes 'D''Agua'. A text of blanks only becomes two
    // quotes, the empty text, in line with ParametroTexto.
    const QString aspas = m_banco.Dialeto().Aspas();
    QString t = valor.trimmed();
    t.replace(aspas, aspas + aspas);
    return aspas + t + aspas;
}

void TDComandoSQL::AdicionarTexto(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                  const QString &valor)
{
    // Without an explicit choice the dialect decides whether letter case counts.
    AdicionarTexto(coluna, operador, mostrar, ordem, valor, m_banco.Dialeto().CompararSemCaixa());
}

void TDComandoSQL::AdicionarTexto(const QString &coluna, const QString &operador, bool mostrar, int ordem,
                                  const QString &valor, bool semCaixa)
{
    // Runs first, so that a refused text raises before anything is added.
    const QVariant p = ParametroTexto(coluna, valor);
    const bool nulo = !p.isValid();
    // Case is ignored only for comparison operators; LIKE, IN and the like, and nulls, take the
    // plain path below.
    if (!nulo && semCaixa && EhComparacao(operador)) {
        AdicionarParte(coluna, LiteralTexto(valor), TParte{QStringLiteral("?"), {p}}, operador, mostrar, ordem, true);
        return;
    }
    AdicionarLiteral(coluna, operador, mostrar, ordem, nulo ? QString() : LiteralTexto(valor), nulo, p);
}

QString TDComandoSQL::MontarSelecao() const
{
    // Without columns or table there is no statement, and the caller gets an empty text; the other
    // Montar methods do likewise.
    if (ColunasSelecao.isEmpty() || TabelaSelecao.isEmpty())
        return QString();
    QString sql = QStringLiteral("SELECT ") + ColunasSelecao.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + TabelaSelecao.first();
    if (!CondicoesSelecao.isEmpty()) {
        QStringList partes;
        // Each condition gets its own parentheses, so that an OR inside one does not mix with the
        // ANDs between them.
        for (const QString &c : CondicoesSelecao)
            partes << QLatin1Char('(') + c + QLatin1Char(')');
        sql += QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    }
    if (!Ordem.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + Ordem.join(QStringLiteral(", "));
    return sql;
}

QString TDComandoSQL::MontarInsercao() const
{
    if (TabelaInsercao.isEmpty() || ColunasInsercao.isEmpty())
        return QString();
    return QStringLiteral("INSERT INTO ") + TabelaInsercao.first() + QStringLiteral(" (")
        + ColunasInsercao.join(QStringLiteral(", ")) + QStringLiteral(")") + QStringLiteral(" VALUES ")
        + QStringLiteral(" (") + ValoresInsercao.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString TDComandoSQL::MontarAtualizacao() const
{
    if (TabelaAtualizacao.isEmpty() || AtribuicoesAtualizacao.isEmpty())
        return QString();
    QString sql = QStringLiteral("UPDATE ") + TabelaAtualizacao.first() + QStringLiteral(" SET ")
        + AtribuicoesAtualizacao.join(QStringLiteral(", "));
    // Only the condition given to DefinirTabela limits the rows: the columns added later are
    // assignments here, not conditions. Without that condition the statement covers the whole
    // table.
    if (!CondicaoAtualizacao.isEmpty())
        sql += QStringLiteral(" WHERE ") + CondicaoAtualizacao.first();
    return sql;
}

QString TDComandoSQL::MontarRemocao() const
{
    if (TabelaRemocao.isEmpty())
        return QString();
    QString sql = QStringLiteral("DELETE FROM ") + TabelaRemocao.first();
    // As in the UPDATE, the added columns do not narrow the rows; only the table condition does.
    if (!CondicaoRemocao.isEmpty())
        sql += QStringLiteral(" WHERE ") + CondicaoRemocao.first();
    return sql;
}

namespace {

// Takes its list as auto because TParte is private to the builder and cannot be named here.
QStringList Marcas(const auto &partes)
{
    QStringList r;
    r.reserve(partes.size());
    for (const auto &p : partes)
        r << p.Marca;
    return r;
}

} // namespace

// Columns, table and order come from the public lists, but conditions come from m_condicoes: a
// text put straight into CondicoesSelecao does not reach this form.
TSqlParametros TDComandoSQL::MontarSelecaoParametros() const
{
    TSqlParametros r;
    if (ColunasSelecao.isEmpty() || TabelaSelecao.isEmpty())
        return r;
    // Written into one text: reads built per station run this for each.
    QString &t = r.Texto;
    t.reserve(256);
    const auto lista = [&t](const QStringList &partes, QLatin1StringView separador) {
        for (qsizetype i = 0; i < partes.size(); ++i) {
            if (i)
                t += separador;
            t += partes.at(i);
        }
    };
    t += QLatin1StringView("SELECT ");
    lista(ColunasSelecao, QLatin1StringView(", "));
    t += QLatin1StringView(" FROM ");
    t += TabelaSelecao.first();
    if (!m_condicoes.isEmpty()) {
        t += QLatin1StringView(" WHERE ");
        for (qsizetype i = 0; i < m_condicoes.size(); ++i) {
            if (i)
                t += QLatin1StringView(" AND ");
            t += QLatin1Char('(');
            t += m_condicoes.at(i).Marca;
            t += QLatin1Char(')');
            // Appended in the same pass as the mark, since marks are matched to values by position
            // alone.
            r.Parametros << m_condicoes.at(i).Valores;
        }
    }
    if (!Ordem.isEmpty()) {
        t += QLatin1StringView(" ORDER BY ");
        lista(Ordem, QLatin1StringView(", "));
    }
    return r;
}

TSqlParametros TDComandoSQL::MontarInsercaoParametros() const
{
    TSqlParametros r;
    if (TabelaInsercao.isEmpty() || ColunasInsercao.isEmpty())
        return r;
    r.Texto = QStringLiteral("INSERT INTO ") + TabelaInsercao.first() + QStringLiteral(" (")
        + ColunasInsercao.join(QStringLiteral(", ")) + QStringLiteral(")") + QStringLiteral(" VALUES ")
        + QStringLiteral(" (") + Marcas(m_valores).join(QStringLiteral(", ")) + QStringLiteral(")");
    // Same order as the marks joined above.
    for (const TParte &v : m_valores)
        r.Parametros << v.Valores;
    return r;
}

TSqlParametros TDComandoSQL::MontarAtualizacaoParametros() const
{
    TSqlParametros r;
    if (TabelaAtualizacao.isEmpty() || AtribuicoesAtualizacao.isEmpty())
        return r;
    QStringList atribuicoes;
    // The assignments are rebuilt from the column names, since AtribuicoesAtualizacao holds the
    // literals.
    for (qsizetype i = 0; i < m_valores.size(); ++i) {
        atribuicoes << ColunasInsercao.at(i) + QStringLiteral(" = ") + m_valores.at(i).Marca;
        r.Parametros << m_valores.at(i).Valores;
    }
    r.Texto = QStringLiteral("UPDATE ") + TabelaAtualizacao.first() + QStringLiteral(" SET ")
        + atribuicoes.join(QStringLiteral(", "));
    // The WHERE values go in after those of SET, as the marks stand in the text: "SET A = ?, B = ?
    // WHERE Registro = ?" takes A, B, Registro. The public list only decides whether there is a
    // WHERE; its text and values come from m_condicaoTabela.
    if (!CondicaoAtualizacao.isEmpty()) {
        r.Texto += QStringLiteral(" WHERE ") + m_condicaoTabela.Marca;
        r.Parametros << m_condicaoTabela.Valores;
    }
    return r;
}

TSqlParametros TDComandoSQL::MontarRemocaoParametros() const
{
    TSqlParametros r;
    if (TabelaRemocao.isEmpty())
        return r;
    r.Texto = QStringLiteral("DELETE FROM ") + TabelaRemocao.first();
    // As in the UPDATE, the list is only tested and the condition itself comes from
    // m_condicaoTabela.
    if (!CondicaoRemocao.isEmpty()) {
        r.Texto += QStringLiteral(" WHERE ") + m_condicaoTabela.Marca;
        r.Parametros << m_condicaoTabela.Valores;
    }
    return r;
}

void ValidarTexto(const QString &campo, const QString &texto)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c.isNull())
            throw EDTextoInvalido(campo, QStringLiteral("o texto contém um caractere nulo"));
        // The drivers drop it at the start of a bound text and trimming drops
        // it at the ends: refused everywhere, on every server alike.
        if (c.unicode() == 0xFEFF)
            throw EDTextoInvalido(campo, QStringLiteral("o texto contém uma marca de ordem de bytes (U+FEFF)"));
        if (c.isHighSurrogate()) {
            // A valid pair is stepped over whole, here and in the loop's own increment.
            if (i + 1 < n && texto.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            throw EDTextoInvalido(campo, QStringLiteral("o texto contém um caractere incompleto"));
        }
        // The low half of a valid pair was skipped above, so one met here has no high half before
        // it.
        if (c.isLowSurrogate())
            throw EDTextoInvalido(campo, QStringLiteral("o texto contém um caractere incompleto"));
    }
}

// Walks the original text and never what it has written, so a "?" inside an inserted value is not
// taken for a mark.
QString TextoComValores(const TSqlParametros &comando)
{
    QString texto;
    qsizetype proximo = 0;
    bool entreAspas = false;
    for (const QChar c : comando.Texto) {
        // A doubled quote flips the state twice and leaves it as it was: in "A = 'x''?' AND B = ?"
        // only the last "?" is a mark.
        if (c == QLatin1Char('\''))
            entreAspas = !entreAspas;
        // Marks beyond the last parameter stay as "?".
        if (c != QLatin1Char('?') || entreAspas || proximo >= comando.Parametros.size()) {
            texto += c;
            continue;
        }
        const QVariant &v = comando.Parametros.at(proximo++);
        // Tested before the types, since a null variant may still carry one.
        if (v.isNull())
            texto += QStringLiteral("Null");
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            texto += FormatarFloatSQL(v.toDouble());
        else if (v.typeId() == QMetaType::QString)
            texto += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            texto += v.toString();
    }
    return texto;
}

QString FormatarFloatSQL(double valor)
{
    if (EhNulo(valor))
        return QString();
    if (!std::isfinite(valor))
        throw EConvertError(QStringLiteral("valor real inválido"));
    // Needed because to_chars would write the negative zero as "-0".
    if (valor == 0.0)
        return QStringLiteral("0");  // also -0
    // The shortest form of a double takes at most 24 characters, so the buffer always suffices and
    // the error code is not consulted. 0.1 gives "0.1" and 1e22 gives "1e+22".
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    // to_chars writes no terminating NUL, so the length comes from the end pointer.
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

