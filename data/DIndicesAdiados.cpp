/*
 * Reads the CREATE INDEX statements that SQLite keeps in sqlite_master, drops the chosen indexes
 * and later runs the same statements again. Names and statements sit in two parallel lists, so
 * they are added and removed together.
 */
#include "data/DIndicesAdiados.h"

#include "data/EsquemaSQLite.h"
#include "data/DConsulta.h"

int TDIndicesAdiados::Adiar(TDConsulta &consulta, const QStringList &tabelas, const QStringList &somente)
{
    if (tabelas.isEmpty())
        return 0;
    QString marcas;
    QVariantList parametros{QStringLiteral("index")};
    for (const QString &t : tabelas) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        parametros << t;
    }
    // Indexes the user made (sql not null: not those behind a key), in the
    // order they were created.
    consulta.Abrir(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = ? AND sql IS NOT NULL"
                                  " AND tbl_name IN (")
                       + marcas + QStringLiteral(") ORDER BY rowid"),
                   parametros);
    QStringList nomes, comandos;
    for (; !consulta.FimDeDados(); consulta.Proximo()) {
        const QString sql = consulta.LerTexto(QStringLiteral("sql"));
        const QString nome = consulta.LerTexto(QStringLiteral("name"));
        // simplified() collapses white space, so a UNIQUE written after several blanks or on a new
        // line is still recognised.
        if (sql.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive)
            || (!somente.isEmpty() && !somente.contains(nome, Qt::CaseInsensitive)))
            continue;
        nomes << nome;
        comandos << sql;
    }
    // Closed before the first DROP, because SQLite refuses to drop an index while a SELECT is
    // still pending on the connection.
    consulta.Fechar();
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        consulta.Executar(QStringLiteral("DROP INDEX ") + EsquemaSQLite::Identificador(nomes.at(i)));
        m_nomes << nomes.at(i);
        m_comandos << comandos.at(i);
    }
    return int(nomes.size());
}

void TDIndicesAdiados::Recriar(TDConsulta &consulta)
{
    while (!m_comandos.isEmpty()) {
        // A statement leaves the list only after it has run, so a failure keeps it and those after
        // it waiting.
        consulta.Executar(m_comandos.constFirst());
        m_comandos.removeFirst();
        m_nomes.removeFirst();
    }
}
