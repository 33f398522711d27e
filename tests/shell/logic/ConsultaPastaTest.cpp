// The folder query: predicates, filters, count label, cell texts, text copy, and
// the list SQL of the folders over a database.
#include "ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/LocaleTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"
#include "shell/logic/ConsultaPasta.h"
#include <QEventLoop>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// Exercises TConsultaPasta, from the traits and filters of a folder to the SELECT that lists it
// and the texts shown or copied from the list. The tests of the group ConsultaPasta work on values
// and folders built in place, while those of ConsultaPastaSQL first create a BancoComLinhas and
// then take folders from TUPastas. In the latter, filters and restrictions go into the folder's
// columns or into the arguments of MontarSelecaoBase, which builds the text without a sort.
// JuntarOrdem adds the ORDER BY afterwards, and the database runs the result.
TEST(ConsultaPasta, PredicatesAndLimits)
{
    // Three different limits show which setting a folder reads: plans must give 11, catalogue
    // folders 22 and series 33, their bins included. The users folder reads none of them and gives
    // 0.
    TUConfig config;
    config.MaxRegPlanos = 11;
    config.MaxRegInventario = 22;
    config.MaxRegSeries = 33;
    // The station filter depends on folder and object together: tpaRegInventario has it with
    // tregEstacao but not with tregBacia.
    struct Caso {
        int tipo, objeto;
        bool lixeira, filtro;
        int limite;
    };
    const Caso casos[] = {
        {tpaRegPlanos, tregPlanTrab, false, false, 11},       {tpaRegExcPlanos, tregPlanTrab, true, false, 11},
        {tpaRegInventario, tregBacia, false, false, 22},      {tpaRegInventario, tregEstacao, false, true, 22},
        {tpaRegNovoInventario, tregFichaDescritiva, false, true, 22},
        {tpaRegExcInventario, tregEstacao, true, true, 22},   {tpaRegSeries, tregCotas, false, true, 33},
        {tpaRegTempSeries, tregCotas, false, true, 33},       {tpaRegExcSeries, tregChuvas, true, true, 33},
        {tpaUsuarios, tobjNenhum, false, false, 0},
    };
    for (const Caso &c : casos) {
        // Several rows share a folder type, so the trace joins both codes in one number, the type
        // times 100 plus the object.
        SCOPED_TRACE(c.tipo * 100 + c.objeto);
        TUPasta p;
        p.TipoPasta = c.tipo;
        p.TipoObjeto = c.objeto;
        EXPECT_EQ(TConsultaPasta::EhPastaLixeira(&p), c.lixeira);
        EXPECT_EQ(TConsultaPasta::TemFiltroEstacao(&p), c.filtro);
        EXPECT_EQ(TConsultaPasta::Limite(p, config), c.limite);
    }
}

// A bin's list opens without the station filter typed in another folder;
// staying in the bin (Consultar with a code typed there) keeps it, and other
// folders keep the filter as before.
TEST(ConsultaPasta, ABinOpensWithoutAnotherFoldersFilter)
{
    TUPasta serie, lixeira, outraLixeira, estacoes;
    serie.TipoPasta = tpaRegSeries;
    lixeira.TipoPasta = tpaRegExcSeries;
    outraLixeira.TipoPasta = tpaRegExcInventario;
    estacoes.TipoPasta = tpaRegInventario;
    EXPECT_TRUE(TConsultaPasta::AbreSemFiltro(&serie, &lixeira));
    // With no previous folder, a null first argument, the bin opens without the filter too.
    EXPECT_TRUE(TConsultaPasta::AbreSemFiltro(nullptr, &lixeira));
    // Coming from a different bin also drops the filter, so it isn't enough that both folders are
    // bins.
    EXPECT_TRUE(TConsultaPasta::AbreSemFiltro(&outraLixeira, &lixeira));
    EXPECT_FALSE(TConsultaPasta::AbreSemFiltro(&lixeira, &lixeira));
    EXPECT_FALSE(TConsultaPasta::AbreSemFiltro(&lixeira, &serie));
    EXPECT_FALSE(TConsultaPasta::AbreSemFiltro(&estacoes, &serie));
}

TEST(ConsultaPasta, CodeFilterValidation)
{
    struct Caso {
        const char *texto;
        int dado;
        const char *erro;  // null: passes
    };
    // The range follows the item: 20010 takes 1 to 99999999 and 90020 takes 1 to 99, so 100 fails
    // for the second though it lies well inside the first. Blank text passes, and spaces around a
    // number are ignored.
    const Caso casos[] = {
        {"", 20010, nullptr},
        {"   ", 20010, nullptr},
        {"12345678", 20010, nullptr},
        {" 42 ", 90020, nullptr},
        {"12a", 20010, "O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."},
        {"1; DELETE FROM Cotas", 20010, "O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."},
        {"0", 20010, "O dado \"Estação - Código\" deve ser um valor numérico inteiro entre 1 e 99999999."},
        {"100", 90020, "O dado \"Sub-bacia - Código\" deve ser um valor numérico inteiro entre 1 e 99."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        if (!c.erro) {
            EXPECT_NO_THROW(TConsultaPasta::ValidarCodigoFiltro(QString::fromUtf8(c.texto), c.dado));
            continue;
        }
        // Getting past the call means that nothing was thrown, which ADD_FAILURE records without
        // ending the loop. An exception of an unrelated type isn't caught here and fails the test
        // by itself.
        try {
            TConsultaPasta::ValidarCodigoFiltro(QString::fromUtf8(c.texto), c.dado);
            ADD_FAILURE() << "no error";
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.erro));
        }
    }
}

// The text is filled up to eight digits, so 1234567 gains a single zero and a full code stays as
// it is. Empty text must stay empty: eight zeros would be a code outside the filter's range, which
// starts at 1.
TEST(ConsultaPasta, StationCodeCompletedWithZerosOnTheRight)
{
    EXPECT_EQ(TConsultaPasta::CompletarCodigoEstacao(QStringLiteral("123")), QStringLiteral("12300000"));
    EXPECT_EQ(TConsultaPasta::CompletarCodigoEstacao(QStringLiteral("1234567")), QStringLiteral("12345670"));
    EXPECT_EQ(TConsultaPasta::CompletarCodigoEstacao(QStringLiteral("12345678")), QStringLiteral("12345678"));
    EXPECT_EQ(TConsultaPasta::CompletarCodigoEstacao(QString()), QString());
}

TEST(ConsultaPasta, CountLabel)
{
    // A maximum of 0 leaves out the part in brackets, while any other is named even when the list
    // falls short of it, as with 3 of 100. The singular is for 1 alone, so 0 takes the plural, and
    // 1500 is written without a thousands separator.
    const struct {
        int n, maximo;
        const char *texto;
    } casos[] = {{0, 0, "0 listados:"},
                 {1, 0, "1 listado:"},
                 {1500, 0, "1500 listados:"},
                 {250, 250, "250 listados (máximo de 250):"},
                 {3, 100, "3 listados (máximo de 100):"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TConsultaPasta::TextoNumLinhas(c.n, c.maximo), QString::fromUtf8(c.texto));
    }
}

TEST(ConsultaPasta, TextCopyLayout)
{
    // The underline has one sign for each character of the title, twelve for "Cotas Médias", with
    // the accented letter counted once. A separator follows every cell, the last one included, so
    // the row with an empty value ends in two tabs. The restrictions line is written even when
    // there are none.
    const QString texto = TConsultaPasta::TextoCopia(
        QStringLiteral("Cotas Médias"), QString(), {QStringLiteral("Data"), QStringLiteral("Cota 01 (cm)")},
        {{QStringLiteral("01/2020"), QStringLiteral("120")}, {QStringLiteral("02/2020"), QString()}},
        QStringLiteral("\t"));
    EXPECT_EQ(texto, QStringLiteral("Cotas Médias\r\n============\r\n"
                                    "Restrições: \r\n"
                                    "Data\tCota 01 (cm)\t\r\n"
                                    "01/2020\t120\t\r\n"
                                    "02/2020\t\t\r\n"));
    // Another separator, no rows.
    EXPECT_EQ(TConsultaPasta::TextoCopia(QStringLiteral("A"), QStringLiteral("x = 1"), {QStringLiteral("H")}, {},
                                         QStringLiteral(";")),
              QStringLiteral("A\r\n=\r\nRestrições: x = 1\r\nH;\r\n"));
}

TEST(ConsultaPasta, CellTexts)
{
    const TLocaleGuardado locale;
    const TBMetaDados &md = MetaDados();
    // Discharge values by size, whatever the item's own format.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(110100), QVariant(0.1234)), QStringLiteral("0,123"));
    // Decimals shrink as the value grows: 0.1234 keeps three of them, 5.55 keeps two and 123.4
    // none.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(110100), QVariant(123.4)), QStringLiteral("123"));
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(110100), QVariant(5.55)), QStringLiteral("5,55"));
    // Enumeration by its name; an unknown code stays as it is.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(20020), QVariant(2)), QStringLiteral("Consistido"));
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(20020), QVariant(7)), QStringLiteral("7"));
    // Display formats: station code and month of a date stored by SQLite as text.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(20010), QVariant(1234567)), QStringLiteral("01234567"));
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(100010), QVariant(QStringLiteral("2020-03-01 00:00:00"))),
              QStringLiteral("03/2020"));
    // An invalid QVariant gives an empty text, not a zero or an empty date mask.
    EXPECT_EQ(TConsultaPasta::TextoCelula(md.MetaDado(100100), QVariant()), QString());
}

TEST(ConsultaPasta, RestrictionLinesSkipTheAreaItems)
{
    TCriterios criterios;
    // All six criteria carry a condition, so the two lines expected below show that the items
    // 10010 to 10040 are left out because of what they are, not because they are empty.
    for (int id : {10010, 10020, 10030, 10040, 20010, 20020}) {
        TBItemConsulta c;
        c.DadoID = id;
        c.Igual = QStringLiteral("1");
        criterios << c;
    }
    // Index 4 is the fifth id, 20010. Its full code can be told apart from the plain 1 of the
    // other criteria.
    criterios[4].Igual = QStringLiteral("12300000");
    const QStringList linhas = TConsultaPasta::LinhasRestricoes(criterios);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas.at(0).startsWith(QStringLiteral("Estação - Código ")));
    EXPECT_TRUE(linhas.at(0).contains(QStringLiteral("12300000")));
    // The item 20020 is an enumeration, so its condition 1 is written by name.
    EXPECT_TRUE(linhas.at(1).contains(QStringLiteral("Bruto")));
    EXPECT_EQ(TConsultaPasta::TextoRestricoes(linhas), linhas.at(0) + QStringLiteral(" e ") + linhas.at(1));
}

TEST(ConsultaPastaSQL, RepresentativeFoldersWithRestrictionsAndSort)
{
    BancoComLinhas b;
    TUPastas pastas;

    // Daily stage series: the area restriction, the daily-mean flag, the station filter.
    TUPasta *cotas = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(cotas);
    TConsultaPasta::AplicarFiltros(*cotas, QStringLiteral(" 12300000 "), QString());
    // The order is set on the column before the SELECT is built. MontarSelecaoBase must leave it
    // out, and OrdemInicial later reads it from the same column for JuntarOrdem.
    Coluna(*cotas, 100010)->ItemConsulta.Ordem = TBItemConsulta::ORDEM_DECRESCENTE;
    const QString sqlCotas = TConsultaPasta::MontarSelecaoBase(*Banco(), *cotas);
    EXPECT_TRUE(sqlCotas.startsWith(QStringLiteral("SELECT RegistroID, ")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral(" FROM Estacao_Cotas WHERE ")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral("(Importado = 0)")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral("(Removido = 0)")));
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral("(MediaDiaria = 1)")));
    // The filter was given with spaces around it, and the condition must hold the bare number.
    EXPECT_TRUE(sqlCotas.contains(QStringLiteral("(EstacaoCodigo = 12300000)")));
    EXPECT_FALSE(sqlCotas.contains(QStringLiteral("ORDER BY")));  // the sort is kept apart
    EXPECT_EQ(TConsultaPasta::JuntarOrdem(sqlCotas, TConsultaPasta::OrdemInicial(*cotas)),
              sqlCotas + QStringLiteral(" ORDER BY Data DESC"));

    // Catalogue of the new area.
    TUPasta *bacias = Pasta(pastas, tpaRegNovoInventario, tregBacia);
    ASSERT_TRUE(bacias);
    const QString sqlBacias = TConsultaPasta::MontarSelecaoBase(*Banco(), *bacias);
    EXPECT_TRUE(sqlBacias.contains(QStringLiteral(" FROM Bacia WHERE ")));
    // The area shows in the value of Importado: 2 here, against 0 in the series folder above.
    EXPECT_TRUE(sqlBacias.contains(QStringLiteral("(Importado = 2)")));

    // Stations: the filters go into the station's own items.
    TUPasta *estacoes = Pasta(pastas, tpaRegInventario, tregEstacao);
    ASSERT_TRUE(estacoes);
    // The column that takes the station code depends on the source: Codigo in vwEstacoes,
    // EstacaoCodigo in the series table above.
    TConsultaPasta::AplicarFiltros(*estacoes, QStringLiteral("12300000"), QStringLiteral("12"));
    const QString sqlEstacoes = TConsultaPasta::MontarSelecaoBase(*Banco(), *estacoes);
    EXPECT_TRUE(sqlEstacoes.contains(QStringLiteral(" FROM vwEstacoes WHERE ")));
    EXPECT_TRUE(sqlEstacoes.contains(QStringLiteral("(Codigo = 12300000)")));
    EXPECT_TRUE(sqlEstacoes.contains(QStringLiteral("(SubBaciaCodigo = 12)")));

    // Every SELECT runs on the schema.
    for (const QString &sql : {sqlCotas, sqlBacias, sqlEstacoes}) {
        // Opening the count text made from each base tries the base's conditions and the count
        // itself in one go.
        TDConsulta c(*Banco());
        EXPECT_NO_THROW(c.Abrir(TConsultaPasta::TextoContagem(sql))) << sql.toStdString();
    }
}

TEST(ConsultaPastaSQL, SheetFiltersAreValidatedIntegersNeverRawText)
{
    BancoComLinhas b;
    TUPastas pastas;
    TUPasta *fichas = Pasta(pastas, tpaRegInventario, tregFichaDescritiva);
    ASSERT_TRUE(fichas);
    // The sheet folder gets its filters as arguments here, not through AplicarFiltros. The code
    // passes through a number, so " 0012300000 " loses both its spaces and its leading zeros and
    // becomes 12300000.
    const QString sql = TConsultaPasta::MontarSelecaoBase(*Banco(), *fichas, QStringLiteral(" 0012300000 "),
                                                          QStringLiteral("7"));
    EXPECT_TRUE(sql.contains(QStringLiteral("(estacaocodigo = 12300000)"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("(subbaciaCodigo = 7)"))) << sql.toStdString();
    TDConsulta c(*Banco());
    EXPECT_NO_THROW(c.Abrir(sql));

    // Neither text is a whole number, so the call throws before it returns any SQL. Each of the
    // two arguments is tried alone, with the other one empty, so that the exception can only come
    // from the one under test.
    EXPECT_THROW(TConsultaPasta::MontarSelecaoBase(*Banco(), *fichas, QStringLiteral("1) or (1=1"), QString()),
                 EBDadoInvalido);
    EXPECT_THROW(TConsultaPasta::MontarSelecaoBase(*Banco(), *fichas, QString(), QStringLiteral("1 or 1=1")),
                 EBDadoInvalido);
    // The whole-query commands get the same conditions as criteria.
    const TCriterios criterios = TConsultaPasta::CriteriosConsulta(*fichas, QStringLiteral("12300000"), QString());
    // One criterion for each column plus one for the station: the empty sub-basin filter adds
    // none. The added criterion comes last and isn't marked to be shown, so it restricts the list
    // without asking for a column.
    ASSERT_EQ(criterios.size(), fichas->Colunas.GetCount() + 1);
    EXPECT_EQ(criterios.last().DadoID, DADO_FICHA_ESTACAO);
    EXPECT_EQ(criterios.last().Igual, QStringLiteral("12300000"));
    EXPECT_FALSE(criterios.last().Mostrar);
    // Without filters no condition on them.
    const QString livre = TConsultaPasta::MontarSelecaoBase(*Banco(), *fichas);
    // The search includes the equals sign, so a column of that name in the SELECT list wouldn't
    // count as a condition.
    EXPECT_FALSE(livre.contains(QStringLiteral("estacaocodigo =")));
}

TEST(ConsultaPastaSQL, ARestrictionContainingOrderByKeepsItsWhereClause)
{
    BancoComLinhas b;
    TUPastas pastas;
    TUPasta *estacoes = Pasta(pastas, tpaRegInventario, tregEstacao);
    ASSERT_TRUE(estacoes);
    TUColuna *nome = Coluna(*estacoes, 90190);
    ASSERT_TRUE(nome);
    // The searched text itself holds the words "order by". JuntarOrdem must append to the base and
    // not look for an existing sort in it, or it would cut the text inside the LIKE and lose the
    // condition.
    nome->ItemConsulta.Contem = QStringLiteral("rio order by x");
    const QString base = TConsultaPasta::MontarSelecaoBase(*Banco(), *estacoes);
    // The keys keep the order of the list, so Nome sorts first and Codigo decides only between
    // equal names.
    const QString ordenada =
        TConsultaPasta::JuntarOrdem(base, {{QStringLiteral("Nome"), TBItemConsulta::ORDEM_CRESCENTE},
                                           {QStringLiteral("Codigo"), TBItemConsulta::ORDEM_DECRESCENTE}});
    EXPECT_EQ(ordenada, base + QStringLiteral(" ORDER BY Nome ASC, Codigo DESC"));
    EXPECT_TRUE(ordenada.contains(QStringLiteral("LIKE '%rio order by x%'")));
    TDConsulta c(*Banco());
    EXPECT_NO_THROW(c.Abrir(ordenada));
    // Removing every sort gives the base back.
    EXPECT_EQ(TConsultaPasta::JuntarOrdem(base, {{QStringLiteral("Nome"), 0}}), base);
}

TEST(ConsultaPasta, HeadingClicksCycleTheSort)
{
    int o = TBItemConsulta::ORDEM_NENHUMA;
    // Each result feeds the next call, so three clicks lead through ascending and descending back
    // to no order.
    o = TConsultaPasta::ProximaOrdem(o);
    EXPECT_EQ(o, TBItemConsulta::ORDEM_CRESCENTE);
    o = TConsultaPasta::ProximaOrdem(o);
    EXPECT_EQ(o, TBItemConsulta::ORDEM_DECRESCENTE);
    o = TConsultaPasta::ProximaOrdem(o);
    EXPECT_EQ(o, TBItemConsulta::ORDEM_NENHUMA);
    // A value outside the three known orders comes back unchanged.
    EXPECT_EQ(TConsultaPasta::ProximaOrdem(7), 7);
}

// One click sorts by the column clicked, alone: another column's order goes,
// and the clicked one starts ascending when others sorted.
TEST(ConsultaPasta, AHeadingClickSortsByThatColumnAlone)
{
    constexpr int N = TBItemConsulta::ORDEM_NENHUMA, C = TBItemConsulta::ORDEM_CRESCENTE,
                  D = TBItemConsulta::ORDEM_DECRESCENTE;
    // The lists hold one order for each column, and coluna counts from 0. In the row {D, C, N} the
    // clicked column is already ascending, yet it starts again at C and doesn't go on to D,
    // because another column sorted too. In the last row column 3 lies beyond a list of two, which
    // grows to four entries with N in the gap.
    const struct {
        QList<int> antes;
        int coluna;
        QList<int> depois;
    } casos[] = {
        {{N, N, N}, 1, {N, C, N}},
        {{C, N, N}, 1, {N, C, N}},  // the list sorted by another column
        {{N, C, N}, 1, {N, D, N}},
        {{N, D, N}, 1, {N, N, N}},
        {{D, C, N}, 1, {N, C, N}},  // one of two keys becomes the only one
        {{N, N}, 3, {N, N, N, C}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TConsultaPasta::OrdensDoClique(c.antes, c.coluna), c.depois) << c.coluna;
}

TEST(ConsultaPastaSQL, ResultColumnsOfEveryFolderMatchTheSelect)
{
    // The list maps its k-th result column to the k-th result column of the
    // folder (heading, format, sort): both must name the same column, also
    // where two items share one (RegistroID in the observer folders).
    BancoComLinhas b;
    TUPastas pastas;
    int vistas = 0;
    // GetPasta counts from 1, so the last index is GetCount() itself.
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        const TUPasta *p = pastas.GetPasta(i);
        if (!TConsultaPasta::EhPastaRegistros(p) && !TConsultaPasta::EhPastaUsuarios(p))
            continue;
        const QString sql = TConsultaPasta::MontarSelecaoBase(*Banco(), *p);
        // A folder without a SELECT has nothing to compare and isn't counted, which is why the
        // number of folders seen is checked after the loop.
        if (sql.isEmpty())
            continue;
        ++vistas;
        const qsizetype de = sql.indexOf(QLatin1String(" FROM "));
        // "SELECT " takes 7 characters, so the cut runs from there to the first " FROM ". With
        // "SELECT A, B FROM T", de is 11 and the 4 characters "A, B" remain. The split relies on
        // columns being parted by a comma and one space, with no such pair inside a column.
        const QStringList doSelect = sql.mid(7, de - 7).split(QStringLiteral(", "));
        QStringList daPasta;
        for (const TUColuna *c : TConsultaPasta::ColunasResultado(*p))
            daPasta << c->MetaDado->Campo.trimmed();
        // Joining the names makes their number and order count, so a missing or swapped column
        // fails. Upper and lower case are levelled first, since the two sides may spell a name
        // differently.
        EXPECT_EQ(daPasta.join(QLatin1Char(',')).toLower(), doSelect.join(QLatin1Char(',')).toLower())
            << p->Titulo.toStdString();
    }
    // Without this the test would pass even if the loop skipped every folder.
    EXPECT_GT(vistas, 20);
}

// Every kind a record folder lists has its storage class, whose search source
// the list reads; a kind without one gives no SELECT at all.

TEST(ConsultaPastaSQL, EveryRecordFolderSearchesThroughItsStorageClass)
{
    BancoComLinhas b;
    TUPastas pastas;
    int vistas = 0;
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        const TUPasta *p = pastas.GetPasta(i);
        if (!TConsultaPasta::EhPastaRegistros(p))
            continue;
        SCOPED_TRACE(p->Titulo.toStdString());
        const std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(p->TipoObjeto);
        // ASSERT stops the test here, since a null pointer would be dereferenced by FontePesquisa
        // below.
        ASSERT_TRUE(armazenador);
        const QString sql = TConsultaPasta::MontarSelecaoBase(*Banco(), *p);
        EXPECT_TRUE(sql.contains(QStringLiteral(" FROM ") + armazenador->FontePesquisa())) << sql.toStdString();
        // The statement runs straight on the connection through QSqlQuery, where an error comes
        // back as false from exec, and the output then shows the SQL beside the folder's title
        // from the trace.
        QSqlQuery q(Banco()->Conexao());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        ++vistas;
    }
    EXPECT_GT(vistas, 20);
    // MontarPesquisa takes the kind directly, so no folder is needed to try one that has no
    // storage class. The empty text is the result that the column test above skips.
    EXPECT_TRUE(TConsultaPasta::MontarPesquisa(*Banco(), 987654, {}).isEmpty());
}
