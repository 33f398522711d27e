/*
 * Reads what an SQLite file says of its own schema, and prepares files that can be made again. The
 * functions share no state: those given a QSqlDatabase run a query of their own on the caller's
 * connection, while the two given a TDBanco go through TDConsulta. On a bare connection a failed
 * read ends as an empty list, an empty optional, or false with the driver's error, depending on
 * the return type.
 */
#include "data/EsquemaSQLite.h"

#include "data/ArquivoBanco.h"
#include "data/DConsulta.h"

#include <QSqlQuery>
#include <QVariant>

namespace EsquemaSQLite {

QString Identificador(const QString &nome)
{
    // A name a"b comes out as "a""b", so a quote inside cannot end the identifier early.
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void GravacaoDescartavel(const QSqlDatabase &db)
{
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

bool MarcarVersaoUsuario(const QSqlDatabase &db, int versao, QSqlError &erro)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA user_version = %1").arg(versao)))
        return true;
    erro = q.lastError();
    return false;
}

QList<TObjeto> Objetos(const QSqlDatabase &db)
{
    QList<TObjeto> objetos;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT type, name FROM sqlite_master"))) {
        while (q.next())
            objetos.append(TObjeto{q.value(0).toString(), q.value(1).toString()});
    }
    return objetos;
}

QStringList Nomes(const QSqlDatabase &db, const QString &tipo)
{
    QStringList nomes;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"));
    q.addBindValue(tipo);
    if (q.exec()) {
        while (q.next())
            nomes << q.value(0).toString();
    }
    return nomes;
}

QStringList Colunas(const QSqlDatabase &db, const QString &tabela)
{
    // PRAGMA takes no bound value: the name goes as a quoted identifier.
    QStringList colunas;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(Identificador(tabela)))) {
        while (q.next())
            colunas << q.value(1).toString();
    }
    return colunas;
}

std::optional<QString> CriacaoTabela(const QSqlDatabase &db, TParte parte, const QString &tabela)
{
    QSqlQuery q(db);
    // The qualifier before sqlite_master picks the part, so a temporary table and a table of the
    // file with the same name are told apart.
    q.prepare(parte == TParte::Temporaria
                  ? QStringLiteral("SELECT sql FROM temp.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
                  : QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(tabela);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool IndicesEGatilhos(const QSqlDatabase &db, const QString &tabela, QStringList &textos, QSqlError &erro)
{
    QSqlQuery q(db);
    // The texts are appended to textos, which is never cleared here: entries the caller already
    // had stay in front.
    q.prepare(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE tbl_name = ? COLLATE NOCASE "
                             "AND type IN ('index', 'trigger') AND sql IS NOT NULL ORDER BY rowid"));
    q.addBindValue(tabela);
    if (!q.exec()) {
        erro = q.lastError();
        return false;
    }
    while (q.next())
        textos << q.value(0).toString();
    return true;
}

QList<QStringList> ColunasIndices(const QSqlDatabase &db, const QString &tabela)
{
    QList<QStringList> indices;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT l.name, i.name FROM pragma_index_list(?) AS l, pragma_index_info(l.name) AS i "
                             "ORDER BY l.seq, i.seqno"));
    q.addBindValue(tabela);
    if (!q.exec())
        return {};
    QString indice;
    while (q.next()) {
        // A change of index name opens a new list: rows (i1, A), (i1, B), (i2, C) give {A, B} and
        // {C}. The isEmpty test makes sure a list exists before last() is used.
        if (indices.isEmpty() || q.value(0).toString() != indice) {
            indice = q.value(0).toString();
            indices.append(QStringList());
        }
        indices.last() << q.value(1).toString();
    }
    return indices;
}

std::optional<bool> ChavesEstrangeiras(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // No row counts as "cannot be told", not as "off".
    if (!q.exec(QStringLiteral("PRAGMA foreign_keys")) || !q.next())
        return std::nullopt;
    return q.value(0).toInt() != 0;
}

std::optional<bool> Estatisticas(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // In LIKE a bare underscore matches any character, so it is escaped to stand for itself:
    // sqlite_stat1 matches, sqliteXstat1 does not.
    if (!q.exec(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name LIKE 'sqlite\\_stat%' ESCAPE '\\'")))
        return std::nullopt;
    return q.next();
}

QList<TObjeto> TabelasEVisoes(TDBanco &banco)
{
    TDConsulta consulta(banco);
    QList<TObjeto> objetos;
    consulta.Abrir(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN (?, ?)"),
                   {QStringLiteral("table"), QStringLiteral("view")});
    // The fields are read by column name, so the order in the SELECT need not follow that of
    // TObjeto.
    for (; !consulta.FimDeDados(); consulta.Proximo())
        objetos.append(TObjeto{consulta.LerTexto(QStringLiteral("type")), consulta.LerTexto(QStringLiteral("name"))});
    return objetos;
}

qint64 VersaoEsquema(TDBanco &banco)
{
    // The test is on the optional, not on the number: a native version of 0 is returned as it is
    // and does not fall through to the query.
    if (const std::optional<qint64> nativa = VersaoEsquemaNativa(banco))
        return *nativa;
    TDConsulta consulta(banco);
    consulta.Abrir(QStringLiteral("PRAGMA schema_version"));
    return consulta.FimDeDados() ? -1 : consulta.ValorNaPosicao(0).toLongLong();
}

} // namespace EsquemaSQLite
