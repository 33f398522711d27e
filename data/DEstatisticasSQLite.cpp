// When the planner's statistics of an SQLite file's tables are worth
// gathering again (TDDriverSQLite::EstatisticasVencidas).

#include "data/DDriverSQLite.h"

#include "data/DBanco.h"
#include "data/DConsulta.h"

#include <QHash>

namespace {

// A table's name as a statement's identifier (it cannot be bound).
QString NomeCitadoEstatisticas(const QString &nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QStringList TDDriverSQLite::EstatisticasVencidas(const QStringList &tabelas)
{
    if (tabelas.isEmpty())
        return {};
    // The rows each table had when analysed: the first number of each of
    // its rows in sqlite_stat1 (the table's rows, or an index's, which are
    // the same); SQLite names a table there as it was written, so the names
    // are compared without case.
    QHash<QString, double> analisadas;
    TDConsulta consulta(m_banco);
    consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS Tabelas FROM main.sqlite_master WHERE type = ? AND name = ?"),
                   {QStringLiteral("table"), QStringLiteral("sqlite_stat1")});
    const bool comEstatisticas = !consulta.FimDeDados() && consulta.LerInteiro(QStringLiteral("Tabelas")) > 0;
    consulta.Fechar();
    if (comEstatisticas) {
        consulta.Abrir(QStringLiteral("SELECT tbl, stat FROM main.sqlite_stat1"));
        for (; !consulta.FimDeDados(); consulta.Proximo()) {
            const QString stat = consulta.LerTexto(QStringLiteral("stat"));
            bool numero = false;
            const double linhas = stat.section(QLatin1Char(' '), 0, 0).toDouble(&numero);
            if (!numero)
                continue;
            double &maior = analisadas[consulta.LerTexto(QStringLiteral("tbl")).toLower()];
            maior = qMax(maior, linhas);
        }
        consulta.Fechar();
    }
    QStringList vencidas;
    for (const QString &tabela : tabelas) {
        consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS Linhas FROM main.") + NomeCitadoEstatisticas(tabela));
        const double linhas = consulta.FimDeDados() ? 0 : consulta.LerFloat(QStringLiteral("Linhas"));
        consulta.Fechar();
        // An empty table gets no statistics from ANALYZE.
        if (linhas <= 0)
            continue;
        const auto antes = analisadas.constFind(tabela.toLower());
        if (antes == analisadas.cend() || *antes <= 0 || linhas >= *antes * (1 + CRESCIMENTO_ESTATISTICAS))
            vencidas << tabela;
    }
    return vencidas;
}
