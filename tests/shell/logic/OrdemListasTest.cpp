// A series list sorted by date reads its first page from an index in that
// order: the plan of every folder of the daily, hourly and two-reading
// series and of the climate, sorted by date either way, sorts nothing, on
// SQLite and on the PostgreSQL test server. A sort no index serves is seen
// as one, so the check can fail.

#include "ExploradorTeste.h"
#include "data/BancoCompletoTeste.h"
#include "data/BancoTeste.h"

#include "core/ItemConsulta.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "shell/logic/ConsultaPasta.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class OrdemListas : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override { t = CriarBancoCompleto(GetParam(), motivo); }

    bool SQLite() const { return GetParam() == TServidorTeste::SQLite; }

    // The plan's lines of the statement.
    QStringList Plano(const TSqlParametros &sql)
    {
        QSqlQuery q(t->Banco().Conexao());
        q.setForwardOnly(true);
        EXPECT_TRUE(q.prepare((SQLite() ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) +
                              sql.Texto))
            << q.lastError().text().toStdString();
        for (int i = 0; i < sql.Parametros.size(); ++i)
            q.bindValue(i, sql.Parametros.at(i));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList linhas;
        while (q.next())
            linhas << q.value(SQLite() ? 3 : 0).toString();
        return linhas;
    }

    // A plan that sorts the rows itself.
    bool Ordena(const QStringList &plano) const
    {
        for (const QString &l : plano)
            if (SQLite() ? l.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY"))
                         : l.trimmed().startsWith(QStringLiteral("Sort")) || l.contains(QStringLiteral("-> Sort")) ||
                               l.contains(QStringLiteral("Incremental Sort")))
                return true;
        return false;
    }

    void SemOrdenacaoNoServidor()
    {
        // On empty tables the server would rather sort a handful of rows than
        // read an index; with sorting priced out it must still find an index
        // that gives the order.
        if (!SQLite()) {
            QSqlQuery q(t->Banco().Conexao());
            ASSERT_TRUE(q.exec(QStringLiteral("SET enable_sort = off"))) << q.lastError().text().toStdString();
        }
    }

    TSqlParametros PorData(const TUPasta &pasta, int ordem)
    {
        const TSqlParametros base = TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), pasta);
        EXPECT_FALSE(base.Texto.isEmpty()) << pasta.Titulo.toStdString();
        return TConsultaPasta::JuntarOrdem(base, {TColunaOrdem(QStringLiteral("Data"), ordem)});
    }

    std::unique_ptr<TBancoTeste> t;
    QString motivo;
};

}  // namespace

TEST_P(OrdemListas, SeriesFolderSortedByDateReadsAnIndexInOrder)
{
    EXIGIR_BANCO(t, motivo);
    SemOrdenacaoNoServidor();
    static const QList<TTipoRegistro> tipos = {tregCotas,  tregVazoes,   tregCotas24,  tregVazoes24,
                                               tregChuvas, tregChuvas2,  tregChuvas24, tregClima};
    TUPastas pastas;
    QSet<TTipoRegistro> vistos;
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *pasta = pastas.GetPasta(i);
        if (!TConsultaPasta::EhPastaSeries(pasta) || TConsultaPasta::EhPastaLixeira(pasta) ||
            !tipos.contains(pasta->TipoObjeto))
            continue;
        vistos << pasta->TipoObjeto;
        for (int ordem : {TBItemConsulta::ORDEM_CRESCENTE, TBItemConsulta::ORDEM_DECRESCENTE}) {
            const TSqlParametros sql = PorData(*pasta, ordem);
            SCOPED_TRACE(QStringLiteral("%1 (%2): %3").arg(pasta->Titulo).arg(pasta->TipoPasta).arg(sql.Texto)
                             .toStdString());
            const QStringList plano = Plano(sql);
            ASSERT_FALSE(plano.isEmpty());
            EXPECT_FALSE(Ordena(plano)) << plano.join(QLatin1Char('\n')).toStdString();
        }
    }
    EXPECT_EQ(vistos.size(), tipos.size());
}

// The bin lists every area at once: no index gives its order, and its plan
// shows the sort.
TEST_P(OrdemListas, ASortNoIndexServesShowsInThePlan)
{
    EXIGIR_BANCO(t, motivo);
    SemOrdenacaoNoServidor();
    TUPastas pastas;
    TUPasta *lixeira = Pasta(pastas, tpaRegExcSeries, tregCotas);
    ASSERT_TRUE(lixeira);
    EXPECT_TRUE(Ordena(Plano(PorData(*lixeira, TBItemConsulta::ORDEM_CRESCENTE))));
}

INSTANTIATE_TEST_SUITE_P(Servidores, OrdemListas,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
