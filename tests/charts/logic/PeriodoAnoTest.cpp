// The period of years of the image-sequence export: the table of each kind,
// the years of the rows of the chart's series on an SQLite database, and the
// checks of typed years.
#include "calc/CalcSeries.h"
#include "charts/logic/PeriodoAno.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "common/CasosTeste.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/DatasTeste.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {


// Checks how the first and last year of an export are settled. ConfirmarPeriodoAno checks two
// typed years without touching the database; if either is blank it takes the years from
// PeriodoDoBanco, which finds the earliest and latest row of the chart's series. TabelaDoTipo
// gives the table for a record type, and an empty name means that the series is left out. The
// query runs first on an SQLite file unpacked from the program's resources, then on a small table
// made on each test server.
TEST(PeriodoAno, TabelaDoTipo)
{
    const struct {
        int tipo;
        const char *tabela;
    } casos[] = {{9, "Cotas"}, {10, "Cotas"}, {12, "Vazoes"}, {13, "Chuvas"}, {17, "QualAgua"},
                 {18, "ResumoDescarga"}, {25, "Vazoes24"}, {8, ""}, {101, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TabelaDoTipo(c.tipo), QString::fromLatin1(c.tabela)) << c.tipo;
}

// Gives each test its own database file and a flow chart whose descriptors have no station yet;
// Vazao adds rows and Serie points a descriptor at them.
class PeriodoAnoBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("periodo.db"));
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
        banco = ConexaoArquivo(arquivo);
        for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
            p.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
    }

    // Saves one record for the given station and year. The area goes into Importado, the field
    // that has to match a descriptor's Pasta for the row to count.
    void Vazao(int estacao, int ano, int area = AREA_PERMANENTE)
    {
        TBVazoes v;
        v.EstacaoCodigo = estacao;
        v.NivelConsistencia = NIVEL_BRUTO;
        v.Importado = area;
        v.Data = Dia(1, 12, ano);
        v.SetVazao(1, 5);
        banco->CriarArmazenador(tregVazoes)->Salvar(v);
    }
    // Fills descriptor i, counted from 1, with a station at raw level in the permanent area. Ativa
    // is not set, so the years are found by the station and not by that flag.
    void Serie(int i, int estacao, int tipo = tregVazoes)
    {
        auto *d = static_cast<TUSerieGraficoInfo *>(p.Serie(i));
        d->SerieInfo.TipoRegistro = tipo;
        d->SerieInfo.EstacaoCodigo = estacao;
        d->SerieInfo.NivelConsistencia = NIVEL_BRUTO;
        d->SerieInfo.Pasta = AREA_PERMANENTE;
    }

    // Declared before banco so that it is destroyed after it: the connection is closed before the
    // directory and its file are removed.
    QTemporaryDir pasta;
    std::unique_ptr<TDBanco> banco;
    TUPropGraficoVazoes p;
};

TEST_F(PeriodoAnoBanco, AnosDasLinhasDasSeries)
{
    // The earliest year belongs to station 123 and the latest to 456, so the right answer, 1985 to
    // 2004, needs the series merged; either one alone gives a different range.
    Vazao(123, 1985);
    Vazao(123, 1999);
    Vazao(456, 1990);
    Vazao(456, 2004);
    Vazao(456, 1970, AREA_NOVO);   // another area: not counted
    // The value -1 can't be a year, so finding it again after the failed call shows that inicial
    // is written only on success.
    int inicial = -1, final_ = -1;
    EXPECT_FALSE(PeriodoDoBanco(*banco, p, inicial, final_));   // no descriptor with a station
    EXPECT_EQ(inicial, -1);
    // Descriptors without a station first, between and after; one without rows.
    Serie(3, 123);
    // Station 789 has no rows. Its empty result must not pull the first year down or stop the
    // search before descriptor 40.
    Serie(7, 789);
    Serie(40, 456);
    Serie(41, 123, 101);   // a kind without table is ignored
    ASSERT_TRUE(PeriodoDoBanco(*banco, p, inicial, final_));
    EXPECT_EQ(inicial, 1985);
    EXPECT_EQ(final_, 2004);
    // A mask of blanks counts as nothing typed. With only 2001 given, the years come from the
    // database, so the last year is 2004.
    const TPeriodoAno r = ConfirmarPeriodoAno(QStringLiteral("____"), QStringLiteral("2001"), *banco, p);
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(r.anoInicial, 1985);   // a year typed alone is ignored
    EXPECT_EQ(r.anoFinal, 2004);
    // Only series without rows: nothing to define the period.
    TUPropGraficoVazoes vazio;
    vazio.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
    // Copies the selection of station 789, so this chart does have a station but finds no rows, a
    // different case from the chart without stations above.
    static_cast<TUSerieGraficoInfo *>(vazio.Serie(1))->SerieInfo = static_cast<TUSerieGraficoInfo *>(p.Serie(7))->SerieInfo;
    const TPeriodoAno n = ConfirmarPeriodoAno(QString(), QString(), *banco, vazio);
    EXPECT_FALSE(n.aceito);
    // Marks the message as information; the refusals of typed years in the next test leave this
    // flag false.
    EXPECT_TRUE(n.informacao);
    EXPECT_EQ(n.mensagem, "Não há dados das séries do gráfico para definir o período.");
}

TEST(PeriodoAno, AnosDigitados)
{
    TDBanco desconectado;   // a query would fail: typed years run none
    TUPropGraficoVazoes p;
    // Equal years are accepted as a period of one year. A half-filled mask such as "19__" is an
    // error, unlike the blank "____", which sends the search to the database. A refused pair
    // leaves both years at 0.
    const struct {
        const char *inicio, *final_;
        bool aceito;
        int a, b;
        const char *mensagem;
    } casos[] = {
        {"1990", "2000", true, 1990, 2000, ""},
        {"2000", "2000", true, 2000, 2000, ""},
        {"2000", "1990", false, 0, 0, "O dado \"Final\" deve ser maior ou igual a \"Início\"."},
        {"0000", "2000", false, 0, 0, "O dado \"Início\" deve ser um ano válido."},
        {"1990", "0000", false, 0, 0, "O dado \"Final\" deve ser um ano válido."},
        {"19__", "2000", false, 0, 0, "O dado \"Início\" deve ser um ano válido."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TPeriodoAno r =
            ConfirmarPeriodoAno(QString::fromLatin1(c.inicio), QString::fromLatin1(c.final_), desconectado, p);
        EXPECT_EQ(r.aceito, c.aceito) << c.inicio;
        EXPECT_EQ(r.anoInicial, c.a) << c.inicio;
        EXPECT_EQ(r.anoFinal, c.b) << c.inicio;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.inicio;
        EXPECT_FALSE(r.informacao);
    }
}

}  // namespace

// ---- The same query on SQLite and on the PostgreSQL test server ------------------------

#include "data/BancoTeste.h"

namespace {

// Runs the year query once per server kind, since finding the year of a timestamp must give the
// same result on both.
class PeriodoAnoServidor : public ::testing::TestWithParam<TServidorTeste> {};

TEST_P(PeriodoAnoServidor, MenorEMaiorAnoDasLinhas)
{
    QString motivo;
    auto t = TBancoTeste::Criar(GetParam(),
                                {QStringLiteral("CREATE TABLE Vazoes (RegistroID DOUBLE, EstacaoCodigo INTEGER, "
                                                "NivelConsistencia SMALLINT, Importado SMALLINT, Data TIMESTAMP)")},
                                motivo);
    // A server that can't be reached skips the test with the reason in motivo, so a machine
    // without it doesn't report a failure.
    if (!t)
        GTEST_SKIP() << motivo.toStdString();
    // The 1960 row belongs to station 456 but to area 2, so counting it would move the first year
    // from 1985 to 1960.
    const struct {
        int estacao, area;
        const char *data;
    } linhas[] = {{123, 0, "1985-01-01 00:00:00"}, {123, 0, "1999-12-01 00:00:00"}, {456, 0, "1990-06-01 00:00:00"},
                  {456, 0, "2004-12-01 00:00:00"}, {456, 2, "1960-01-01 00:00:00"}};
    for (const auto &l : linhas)
        t->Executar(QStringLiteral("INSERT INTO Vazoes (RegistroID, EstacaoCodigo, NivelConsistencia, Importado, Data) "
                                   "VALUES (1, %1, 1, %2, '%3')")
                        .arg(l.estacao)
                        .arg(l.area)
                        .arg(QLatin1String(l.data)));
    TUPropGraficoVazoes p;
    for (int i = 0; i < 5; ++i)
        p.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
    // Descriptors 2 and 5 stay without a station and 789 has no rows, so the search meets both
    // kinds of gap here as well.
    for (const auto &[i, estacao] : QList<QPair<int, int>>{{1, 123}, {3, 789}, {4, 456}}) {
        auto *d = static_cast<TUSerieGraficoInfo *>(p.Serie(i));
        d->SerieInfo.TipoRegistro = tregVazoes;
        d->SerieInfo.EstacaoCodigo = estacao;
        d->SerieInfo.NivelConsistencia = NIVEL_BRUTO;
        d->SerieInfo.Pasta = AREA_PERMANENTE;
    }
    int a = 0, b = 0;
    ASSERT_TRUE(PeriodoDoBanco(t->Banco(), p, a, b));
    EXPECT_EQ(a, 1985);
    EXPECT_EQ(b, 2004);
}

// The last argument names each run after its server instead of by a number, so a failure shows at
// once which database it came from.
INSTANTIATE_TEST_SUITE_P(Servidores, PeriodoAnoServidor,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace
