// A series list sorted by date reads its first page from an index in that
// order: the plan of every folder of the daily, hourly and two-reading
// series and of the climate, sorted by date either way, sorts nothing, on
// SQLite and on the PostgreSQL test server. A sort no index serves is seen
// as one, so the check can fail. Sorted by any other of its shown columns of
// the table, the first page sorts no more rows than it shows at any step,
// and the search view's joins run for those rows alone, reached by the key.

#include "ExploradorTeste.h"
#include "data/BancoCompletoTeste.h"
#include "data/BancoTeste.h"

#include "core/ItemConsulta.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DefinicaoEsquema.h"
#include "shell/logic/ConsultaPasta.h"

#include <QRegularExpression>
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

    // The program of an SQLite statement: its opcodes in order.
    QStringList Programa(const TSqlParametros &sql)
    {
        QSqlQuery q(t->Banco().Conexao());
        q.setForwardOnly(true);
        EXPECT_TRUE(q.prepare(QStringLiteral("EXPLAIN ") + sql.Texto)) << q.lastError().text().toStdString();
        for (int i = 0; i < sql.Parametros.size(); ++i)
            q.bindValue(i, sql.Parametros.at(i));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList codigos;
        while (q.next())
            codigos << q.value(1).toString();
        return codigos;
    }

    // Some step of the statement sorts every row it reads there: on SQLite
    // a sorter (a sort kept to the first rows inserts into an index and
    // drops its last entry past the limit: Last, IdxLE, Delete) or a sort of
    // the plan that is not so kept; on the server a Sort with no Limit above it.
    bool OrdenaSemLimite(const TSqlParametros &sql)
    {
        const QStringList plano = Plano(sql);
        if (SQLite()) {
            const QStringList programa = Programa(sql);
            int limitadas = 0;
            for (int i = 0; i + 2 < programa.size(); ++i)
                if (programa.at(i) == QLatin1String("Last") && programa.at(i + 1) == QLatin1String("IdxLE") &&
                    programa.at(i + 2) == QLatin1String("Delete"))
                    ++limitadas;
            const qsizetype ordenacoes = plano.filter(QRegularExpression(QStringLiteral("TEMP B-TREE FOR.*ORDER BY")))
                                             .size();
            return programa.contains(QStringLiteral("SorterOpen")) || ordenacoes > limitadas;
        }
        // A node's parents are the lines above it indented less.
        for (int i = 0; i < plano.size(); ++i) {
            const QString &l = plano.at(i);
            if (!QRegularExpression(QStringLiteral("^\\s*(->\\s*)?(Incremental )?Sort\\b")).match(l).hasMatch())
                continue;
            qsizetype recuo = l.indexOf(QRegularExpression(QStringLiteral("\\S")));
            bool limitado = false;
            for (int j = i - 1; j >= 0 && !limitado; --j) {
                const QString &acima = plano.at(j);
                const qsizetype r = acima.indexOf(QRegularExpression(QStringLiteral("\\S")));
                if (r < recuo && QRegularExpression(QStringLiteral("^\\s*(->\\s*)?\\w")).match(acima).hasMatch()) {
                    recuo = r;
                    limitado = acima.contains(QStringLiteral("Limit"));
                }
            }
            if (!limitado)
                return true;
        }
        return false;
    }

    // The plan reaches the rows of the table by their key (the joins run for
    // those rows alone).
    bool PelaChave(const QStringList &plano) const
    {
        const QRegularExpression e(SQLite() ? QStringLiteral("SEARCH T USING .*INDEX .*\\(RegistroID=\\?\\)")
                                            : QStringLiteral("Index Cond: \\(registroid = "),
                                   QRegularExpression::CaseInsensitiveOption);
        return !plano.filter(e).isEmpty();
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

// Every shown column of the table in every series folder of those kinds,
// either way: the first page the list reads sorts at no step more rows than
// the page, and the view's joins reach the table's rows by their key; the
// whole list sorted so (what the list read before) sorts all its rows, so
// the check can fail.
TEST_P(OrdemListas, EveryColumnsFirstPageSortsNoMoreThanThePage)
{
    EXIGIR_BANCO(t, motivo);
    if (!SQLite()) {
        // Tables this small the server would rather read whole than reach
        // the page's rows by their key; priced as big ones, it must. (Its
        // sorts keep their price: the page's are the ones to see.)
        QSqlQuery q(t->Banco().Conexao());
        ASSERT_TRUE(q.exec(QStringLiteral("SET enable_seqscan = off"))) << q.lastError().text().toStdString();
        // Priced so, each plan would be compiled, which only slows the test.
        ASSERT_TRUE(q.exec(QStringLiteral("SET jit = off"))) << q.lastError().text().toStdString();
    }
    static const QList<TTipoRegistro> tipos = {tregCotas,  tregVazoes,   tregCotas24,  tregVazoes24,
                                               tregChuvas, tregChuvas2,  tregChuvas24, tregClima};
    TUPastas pastas;
    int colunas = 0;
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *pasta = pastas.GetPasta(i);
        if (!TConsultaPasta::EhPastaSeries(pasta) || TConsultaPasta::EhPastaLixeira(pasta) ||
            !tipos.contains(pasta->TipoObjeto))
            continue;
        const QString tabela = t->Banco().CriarArmazenador(pasta->TipoObjeto)->TabelaPrincipal();
        for (const TUColuna *c : TConsultaPasta::ColunasResultado(*pasta)) {
            const QString campo = c->MetaDado->Campo.trimmed();
            if (campo.compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0 ||
                !ColunaPropriaBuscaMedicao(tabela, campo))
                continue;
            ++colunas;
            for (int ordem : {TBItemConsulta::ORDEM_CRESCENTE, TBItemConsulta::ORDEM_DECRESCENTE}) {
                const QList<TColunaOrdem> o{TColunaOrdem(campo, ordem)};
                const TSqlParametros pagina =
                    TConsultaPasta::MontarPrimeirasLinhasParametros(t->Banco(), *pasta, o, 100);
                SCOPED_TRACE(QStringLiteral("%1 (%2) %3: %4")
                                 .arg(pasta->Titulo, TConsultaPasta::ListaOrdem(o), tabela, pagina.Texto)
                                 .toStdString());
                ASSERT_FALSE(pagina.Texto.isEmpty());
                const QStringList plano = Plano(pagina);
                EXPECT_FALSE(OrdenaSemLimite(pagina)) << plano.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(PelaChave(plano)) << plano.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
    EXPECT_GE(colunas, 8 * 4);

    TUPasta *cotas = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(cotas);
    const TSqlParametros inteira = TConsultaPasta::JuntarOrdem(
        TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *cotas),
        {TColunaOrdem(QStringLiteral("Maxima"), TBItemConsulta::ORDEM_CRESCENTE)});
    EXPECT_TRUE(OrdenaSemLimite(inteira)) << Plano(inteira).join(QLatin1Char('\n')).toStdString();
}

// On a file, the first page sorted by any shown column of the table but the
// station (read in its order from the station's index) picks its rows from
// the table's list index alone: the area's keys are sorted without a read of
// the table's rows (ten times the bytes), which kept a sorted first page of a
// million records over the explorer's 0.3 s.
TEST(OrdemListasArquivo, EveryShownColumnsFirstPageReadsTheListIndexAlone)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(TServidorTeste::SQLite, motivo);
    EXIGIR_BANCO(t, motivo);
    static const QList<TTipoRegistro> tipos = {tregCotas,  tregVazoes,   tregCotas24,  tregVazoes24,
                                               tregChuvas, tregChuvas2,  tregChuvas24, tregClima};
    TUPastas pastas;
    QSet<TTipoRegistro> vistos;
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *pasta = pastas.GetPasta(i);
        if (!TConsultaPasta::EhPastaSeries(pasta) || TConsultaPasta::EhPastaLixeira(pasta) ||
            !tipos.contains(pasta->TipoObjeto))
            continue;
        const QString tabela = t->Banco().CriarArmazenador(pasta->TipoObjeto)->TabelaPrincipal();
        const QRegularExpression leitura(QStringLiteral("^(SCAN|SEARCH) %1\\b").arg(tabela));
        for (const TUColuna *c : TConsultaPasta::ColunasResultado(*pasta)) {
            const QString campo = c->MetaDado->Campo.trimmed();
            if (campo.compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0 ||
                campo.compare(QStringLiteral("EstacaoCodigo"), Qt::CaseInsensitive) == 0 ||
                !ColunaPropriaBuscaMedicao(tabela, campo))
                continue;
            vistos << pasta->TipoObjeto;
            const QList<TColunaOrdem> o{TColunaOrdem(campo, TBItemConsulta::ORDEM_DECRESCENTE)};
            const TSqlParametros pagina = TConsultaPasta::MontarPrimeirasLinhasParametros(t->Banco(), *pasta, o, 100);
            ASSERT_FALSE(pagina.Texto.isEmpty()) << pasta->Titulo.toStdString() << " " << campo.toStdString();
            QSqlQuery q(t->Banco().Conexao());
            ASSERT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + pagina.Texto))
                << q.lastError().text().toStdString();
            for (int k = 0; k < pagina.Parametros.size(); ++k)
                q.bindValue(k, pagina.Parametros.at(k));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            QStringList escolha;  // the reads of the table that are not by the key
            while (q.next()) {
                const QString l = q.value(3).toString();
                if (leitura.match(l).hasMatch() && !l.contains(QStringLiteral("(RegistroID=?)")))
                    escolha << l;
            }
            SCOPED_TRACE(QStringLiteral("%1, %2: %3").arg(pasta->Titulo, campo, pagina.Texto).toStdString());
            ASSERT_EQ(escolha.size(), 1) << escolha.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(escolha.first().contains(QStringLiteral("USING COVERING INDEX IDX_%1_Lista").arg(tabela)))
                << escolha.first().toStdString();
        }
    }
    EXPECT_EQ(vistos.size(), tipos.size());
}

INSTANTIATE_TEST_SUITE_P(Servidores, OrdemListas,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
