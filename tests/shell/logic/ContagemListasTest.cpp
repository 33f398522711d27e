// The count of a series folder counts the table alone when the search view's
// joins (record to valid station by code, station to its catalogues by code)
// cannot change the number of rows, and through the view when they can: it
// always gives the number of rows the list shows, on SQLite and on the
// PostgreSQL test server.

#include "ExploradorTeste.h"
#include "ListasSeriesTeste.h"

#include "core/Constantes.h"
#include "core/ItensDados.h"
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DConsulta.h"
#include "data/DefinicaoEsquema.h"
#include "shell/logic/ConsultaPasta.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ContagemListas : public TListasSeriesTeste {
public:
    qint64 Valor(const TSqlParametros &sql)
    {
        QSqlQuery q = Consultar(sql);
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    qint64 Linhas(const TSqlParametros &sql)
    {
        QSqlQuery q = Consultar(sql);
        qint64 n = 0;
        while (q.next())
            ++n;
        return n;
    }

    // Daily stage months in the permanent area: n of station A and n of B.
    void Cotas(int n)
    {
        for (int i = 0; i < 2 * n; ++i)
            Executar(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                                    " EstacaoCodigo, NivelConsistencia, Data, MediaDiaria) VALUES (?, 0, 0, 0, 0, ?, 1,"
                                    " ?, 1)"),
                     {double(1000 + i), i < n ? CODIGO_A : CODIGO_B,
                      QDate(2000, 1, 1).addMonths(i % n)});
    }
};

struct TCaso {
    const char *nome;
    std::function<void(ContagemListas &)> preparar;
    bool neutras;     // the joins cannot change the number of rows
    qint64 linhas;    // rows of the list of 3 + 3 records
};

}  // namespace

// The list of the permanent daily stages, with 3 records of station A and 3 of
// B, each station and river set up as the case says: the count gives the
// list's rows, and the joins' condition tells when they can change them.
TEST_P(ContagemListas, FolderCountGivesTheListsRowsWhateverTheJoinsDo)
{
    EXIGIR_BANCO(t, motivo);
    const TCaso casos[] = {
        {"one valid station per code and permanent catalogues", [](ContagemListas &) {}, true, 6},
        {"two valid stations with the code of A (its records listed twice)",
         [](ContagemListas &c) { c.Estacao(93, CODIGO_A, AREA_PERMANENTE); }, false, 9},
        {"an imported station with the code of A (no valid one more)",
         [](ContagemListas &c) { c.Estacao(93, CODIGO_A, AREA_IMPORTADO); }, true, 6},
        {"a record whose station has no row", [](ContagemListas &c) {
             c.Executar(QStringLiteral("UPDATE Cotas SET EstacaoCodigo = 30000000 WHERE RegistroID = 1000"));
         },
         true, 6},
        {"an imported river beside the permanent one of the same code",
         [](ContagemListas &c) { c.Rio(82, 1, AREA_IMPORTADO); }, true, 6},
        {"B's river only imported (B's records stay, the river's name empty)",
         [](ContagemListas &c) {
             c.Rio(82, 2, AREA_IMPORTADO);
             c.Executar(QStringLiteral("UPDATE Estacao SET RioCodigo = 2 WHERE Codigo = ?"), {CODIGO_B});
         },
         true, 6},
        {"two permanent rivers with B's river code (B's records listed twice)",
         [](ContagemListas &c) {
             c.Rio(82, 2, AREA_PERMANENTE);
             c.Rio(83, 2, AREA_PERMANENTE);
             c.Executar(QStringLiteral("UPDATE Estacao SET RioCodigo = 2 WHERE Codigo = ?"), {CODIGO_B});
         },
         false, 9},
    };
    TUPastas pastas;
    TUPasta *pasta = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(pasta);
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        for (const char *tabela : {"Cotas", "Estacao", "Rio"})
            Executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
        Rio(80, 1, AREA_PERMANENTE);
        Estacao(90, CODIGO_A, AREA_PERMANENTE);
        Estacao(91, CODIGO_B, AREA_PERMANENTE);
        Cotas(3);
        caso.preparar(*this);

        const TSqlParametros lista = TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta);
        const TSqlParametros contagem = TConsultaPasta::MontarContagemParametros(t->Banco(), *pasta);
        EXPECT_EQ(Linhas(lista), caso.linhas);
        EXPECT_EQ(Valor(contagem), caso.linhas) << contagem.Texto.toStdString();
        const TSqlParametros neutras = CondicaoJuncoesBuscaNeutras();
        EXPECT_EQ(Valor({QStringLiteral("SELECT CASE WHEN ") + neutras.Texto + QStringLiteral(" THEN 1 ELSE 0 END"),
                         neutras.Parametros}),
                  caso.neutras ? 1 : 0);
    }
}

// A Município typed as new (it waits in Registros Novos) leaves every record of
// the stations that use its code in the permanent lists, the name empty, and
// the stations in the station list; moved to Permanentes, its name shows.
TEST_P(ContagemListas, CatalogueRecordInNewRecordsHidesNoRecord)
{
    EXIGIR_BANCO(t, motivo);
    Rio(80, 1, AREA_PERMANENTE);
    Estacao(90, CODIGO_A, AREA_PERMANENTE);
    Estacao(91, CODIGO_B, AREA_PERMANENTE);
    Cotas(3);
    Executar(QStringLiteral("INSERT INTO Municipio (RegistroID, Importado, Temporario, Removido, ImportadoRepetido,"
                            " Codigo, Nome) VALUES (?, ?, 0, 0, 0, ?, ?)"),
             {70.0, AREA_NOVO, 4567, QStringLiteral("Nova Cidade")});
    Executar(QStringLiteral("UPDATE Estacao SET MunicipioCodigo = ?"), {4567});

    TUPastas pastas;
    TUPasta *pasta = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(pasta);
    EXPECT_EQ(Linhas(TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta)), 6);
    EXPECT_EQ(Valor(TConsultaPasta::MontarContagemParametros(t->Banco(), *pasta)), 6);
    const auto contar = [&](const QString &sql) { return Valor({sql, {}}); };
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Estacao_Cotas WHERE NomeMunicipio IS NULL")), 6);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM vwEstacoes WHERE NomeMunicipio IS NULL")), 2);

    Executar(QStringLiteral("UPDATE Municipio SET Importado = ?"), {AREA_PERMANENTE});
    EXPECT_EQ(Linhas(TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta)), 6);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Estacao_Cotas WHERE NomeMunicipio IS NULL")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM vwEstacoes WHERE NomeMunicipio IS NULL")), 0);
}

// A restriction on a column of the table keeps the count on the table; one on
// a station's column (the sub-basin filter) counts through the view. Either
// way the count is the list's.
TEST_P(ContagemListas, RestrictionOnAStationColumnCountsThroughTheView)
{
    EXIGIR_BANCO(t, motivo);
    Rio(80, 1, AREA_PERMANENTE);
    Estacao(90, CODIGO_A, AREA_PERMANENTE);
    Estacao(91, CODIGO_B, AREA_PERMANENTE);
    Executar(QStringLiteral("UPDATE Estacao SET SubBaciaCodigo = 8 WHERE Codigo = ?"), {CODIGO_B});
    Cotas(4);
    TUPastas pastas;
    TUPasta *pasta = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(pasta);

    TConsultaPasta::AplicarFiltros(*pasta, QString::number(CODIGO_A), QString());
    TSqlParametros contagem = TConsultaPasta::MontarContagemParametros(t->Banco(), *pasta);
    EXPECT_TRUE(contagem.Texto.startsWith(QStringLiteral("SELECT CASE"))) << contagem.Texto.toStdString();
    EXPECT_TRUE(contagem.Parametros.contains(CODIGO_A));
    EXPECT_EQ(Valor(contagem), 4);

    TConsultaPasta::AplicarFiltros(*pasta, QString(), QStringLiteral("8"));
    contagem = TConsultaPasta::MontarContagemParametros(t->Banco(), *pasta);
    EXPECT_FALSE(contagem.Texto.contains(QStringLiteral("CASE"))) << contagem.Texto.toStdString();
    EXPECT_EQ(Valor(contagem), 4);
    EXPECT_EQ(Linhas(TConsultaPasta::MontarSelecaoBaseParametros(t->Banco(), *pasta)), 4);
}

// Only the table's own columns under their own names count as such.
TEST(ContagemListasColunas, OwnColumnsOfTheSearchView)
{
    EXPECT_TRUE(ColunaPropriaBuscaMedicao(QStringLiteral("Cotas"), QStringLiteral("EstacaoCodigo")));
    EXPECT_TRUE(ColunaPropriaBuscaMedicao(QStringLiteral("Cotas"), QStringLiteral("mediadiaria")));
    EXPECT_FALSE(ColunaPropriaBuscaMedicao(QStringLiteral("Cotas"), QStringLiteral("SubBaciaCodigo")));
    EXPECT_FALSE(ColunaPropriaBuscaMedicao(QStringLiteral("Cotas"), QStringLiteral("DataAlt")));
    EXPECT_FALSE(ColunaPropriaBuscaMedicao(QStringLiteral("Cotas"), QStringLiteral("UltimaAtualizacao")));
    EXPECT_FALSE(ColunaPropriaBuscaMedicao(QStringLiteral("Cotas"), QStringLiteral("MaximaStatus")));
    EXPECT_FALSE(ColunaPropriaBuscaMedicao(QStringLiteral("Bacia"), QStringLiteral("Codigo")));
}

INSTANTIATE_TEST_SUITE_P(Servidores, ContagemListas,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
