/*
 * Checks how many days or records each month and year of a series holds, and how the station
 * descriptions beside those counts are filled. Records are placed in an in-memory reader, the
 * counting calls read them back from it, and leitor.ultimaSerie shows which series was asked for.
 * Inventory lookups and station searches go through hooks set on the class itself, so they outlast
 * a test unless they are cleared. The counts use the number of a series type, which starts at 1,
 * while the result arrays start at 0.
 */
#include "LeitorMemoria.h"
#include "common/CasosTeste.h"

#include "calc/BCalcDiagDados.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// Type numbers start at 1 and the array at 0, so type 3 sets s[2]. Callers must pass numbers from
// 1 to 24.
TBSelecaoTiposSerie Apenas(std::initializer_list<int> tipos)
{
    TBSelecaoTiposSerie s{};
    for (int t : tipos)
        s[t - 1] = true;
    return s;
}

class CalcDiagDados : public ::testing::Test {
protected:
    void SetUp() override
    {
        periodo.DataInicialDiagrama = Dia(1, 1, 1990);
        periodo.DataFinalDiagrama = Dia(31, 12, 2010);
        // Stands in for the inventory with one station, one river and one entity. The station
        // refers to state 31 and operator 2, which have no record here, so the tests can see what
        // a broken reference turns into.
        TBCalcDiagDados::DefinirBuscaInventario([this](int tipo, int codigo) -> std::unique_ptr<TBRegistro> {
            ++buscas;
            if (tipo == tregEstacao && codigo == 58300001) {
                auto e = std::make_unique<TBEstacao>();
                e->Codigo = codigo;
                e->Nome = "Ponte Nova";
                e->OperadoraSubUnidade = 7;
                e->RioCodigo = 5;
                e->EstadoCodigo = 31;
                e->ResponsavelCodigo = 1;
                e->OperadoraCodigo = 2;
                return e;
            }
            if (tipo == tregRio && codigo == 5) {
                auto r = std::make_unique<TBRio>();
                r->Nome = "Rio Doce";
                return r;
            }
            if (tipo == tregEntidade && codigo == 1) {
                auto r = std::make_unique<TBEntidade>();
                r->Sigla = "ANX";
                return r;
            }
            return nullptr;  // no state, municipality nor operator entity
        });
    }
    // The lookup captures this fixture, and a search hook may capture locals of a test, so both
    // are replaced by empty functions before those objects can be used again.
    void TearDown() override
    {
        TBCalcDiagDados::DefinirBuscaInventario({});
        TBCalcDiagDados::DefinirPesquisaEstacoes({});
    }

    TLeitorMemoria leitor;
    int buscas = 0;
    TBPeriodoDiagrama periodo;
};

// Passing fewer days than the month has gives an incomplete month, for instance 30 for March.
TBVazoes MesVazoes(int mes, int ano, int dias)
{
    TBVazoes v;
    v.Data = Dia(1, mes, ano);
    for (int d = 1; d <= dias; ++d)
        v.SetVazao(d, 1);
    return v;
}

}  // namespace

TEST_F(CalcDiagDados, TabelaDosTipos)
{
    const struct {
        int tipoSerie, tipoRegistro, nivel;
    } casos[] = {{1, tregCotas, NIVEL_BRUTO},       {4, tregVazoes, NIVEL_CONSISTIDO},
                 {9, tregSedimentos, NIVEL_BRUTO},  {16, tregClima, NIVEL_CONSISTIDO},
                 {19, tregCotasDuplas, NIVEL_BRUTO}, {24, tregChuvas24, NIVEL_CONSISTIDO}};
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        EXPECT_EQ(TBCalcDiagDados::TipoRegistroSerie(c.tipoSerie), c.tipoRegistro);
        EXPECT_EQ(TBCalcDiagDados::NivelSerie(c.tipoSerie), c.nivel);
    }
    // The valid numbers are 1 to 24; these are the first values outside each end.
    EXPECT_THROW(TBCalcDiagDados::TipoRegistroSerie(0), ERangeError);
    EXPECT_THROW(TBCalcDiagDados::TipoRegistroSerie(25), ERangeError);
    // Types that count days are measured against the length of the month, the others simply by
    // number of records, as the sediment test shows.
    EXPECT_TRUE(TBCalcDiagDados::ContaDias(tregVazoes24));
    EXPECT_FALSE(TBCalcDiagDados::ContaDias(tregGranulometria));
}

// A year counts its complete months, and completeness follows the calendar: 29 days are needed in
// February 2004 but 28 in 2005.
TEST_F(CalcDiagDados, FevereiroBissextoCompletoOuNao)
{
    leitor.Guardar(MesVazoes(2, 2004, 29), Dia(1, 2, 2004));
    leitor.Guardar(MesVazoes(2, 2005, 28), Dia(1, 2, 2005));
    leitor.Guardar(MesVazoes(3, 2005, 30), Dia(1, 3, 2005));
    TBVetorNumDadosMes meses;
    TBVetorNumDadosAno anos;
    TBCalcDiagDados::ContarDadosSerie(58300001, true, 3, periodo, meses, anos);
    ASSERT_EQ(meses.size(), 3);
    EXPECT_EQ(meses[0].Quantidade, 29);
    EXPECT_EQ(meses[2].Quantidade, 30);
    ASSERT_EQ(anos.size(), 2);
    EXPECT_EQ(anos[0].Ano, 2004);
    EXPECT_EQ(anos[0].Quantidade, 1);
    EXPECT_EQ(anos[1].Quantidade, 1);  // February 2005 complete, March not
    EXPECT_EQ(leitor.ultimaSerie.Pasta, AREA_PERMANENTE);
    EXPECT_EQ(leitor.ultimaSerie.NivelConsistencia, NIVEL_BRUTO);
    EXPECT_EQ(leitor.ultimaSerie.MediaDiaria, 1);
    EXPECT_EQ(leitor.ultimaSerie.Inicio, periodo.DataInicialDiagrama);

    // A leap February with only 28 days is not complete.
    TLeitorMemoria outro;
    // Building a second reader is enough to make it the source, since nothing passes it to the
    // call. The result vectors still hold the earlier counts, so a first year of 0 also shows that
    // they are refilled and not extended.
    outro.Guardar(MesVazoes(2, 2004, 28), Dia(1, 2, 2004));
    TBCalcDiagDados::ContarDadosSerie(58300001, true, 3, periodo, meses, anos);
    EXPECT_EQ(anos[0].Quantidade, 0);
}

// Day 10 has no stage, but its dry status makes it an observation: 30 measured days plus that one
// give 31, a complete January.
TEST_F(CalcDiagDados, ReguaSecaContaComoDia)
{
    TBCotas c;
    c.Data = Dia(1, 1, 2001);
    for (int d = 1; d <= 31; ++d)
        c.SetCota(d, 10);
    c.SetCota(10, NULO_REAL);
    c.SetCotaStatus(10, STATUS_RIO_SECO);
    leitor.Guardar(c, c.Data);
    TBVetorNumDadosMes meses;
    TBVetorNumDadosAno anos;
    TBCalcDiagDados::ContarDadosSerie(1, true, 2, periodo, meses, anos);
    ASSERT_EQ(meses.size(), 1);
    EXPECT_EQ(meses[0].Quantidade, 31);
    EXPECT_EQ(anos[0].Quantidade, 1);
    EXPECT_EQ(leitor.ultimaSerie.NivelConsistencia, NIVEL_CONSISTIDO);
}

// Sediments are counted by record, so the year is the sum 4 + 1 = 5. Counting complete months, as
// for daily series, would give 0.
TEST_F(CalcDiagDados, RegistrosContadosSedimentos)
{
    TBSedimentos s;
    s.ConcentracaoMatSuspensao = 10;
    for (int d : {2, 9, 16, 23}) {
        s.Data = Dia(d, 3, 2001);
        leitor.Guardar(s, s.Data);
    }
    s.Data = Dia(4, 4, 2001);
    leitor.Guardar(s, s.Data);
    TBVetorNumDadosMes meses;
    TBVetorNumDadosAno anos;
    TBCalcDiagDados::ContarDadosSerie(1, true, 9, periodo, meses, anos);
    ASSERT_EQ(meses.size(), 2);
    EXPECT_EQ(meses[0].Mes, 3);
    EXPECT_EQ(meses[0].Ano, 2001);
    EXPECT_EQ(meses[0].Quantidade, 4);
    ASSERT_EQ(anos.size(), 1);
    EXPECT_EQ(anos[0].Quantidade, 5);
}

// The reader is filled without any station code, so both codes find the same January; only the
// inventory side of the two results differs.
TEST_F(CalcDiagDados, EstacoesPorCodigoComESemInventario)
{
    leitor.Guardar(MesVazoes(1, 2001, 31), Dia(1, 1, 2001));
    TBVetorDiagDadosEstacao resultado;
    TBCalcDiagDados::CalcularDiagramaPorCodigos({58300001, 12345678}, Apenas({3}), periodo, resultado);
    ASSERT_EQ(resultado.size(), 2);
    const TBDiagDadosEstacao &a = resultado[0];
    EXPECT_EQ(a.Codigo, 58300001);
    EXPECT_EQ(a.Nome, "Ponte Nova");
    EXPECT_EQ(a.Roteiro, 7);
    EXPECT_EQ(a.Rio, "Rio Doce");
    EXPECT_EQ(a.Estado, "-");
    EXPECT_EQ(a.Municipio, "-");
    EXPECT_EQ(a.Responsavel, "ANX");
    EXPECT_EQ(a.Operadora, "-");
    // Index 2 belongs to type 3, the only one selected.
    EXPECT_EQ(a.NumDadosAno[2].size(), 1);
    EXPECT_TRUE(a.NumDadosAno[0].isEmpty());  // not selected
    EXPECT_TRUE(a.NumDadosMes[3].isEmpty());

    // A code without a station: "-" everywhere, counts still taken.
    const TBDiagDadosEstacao &b = resultado[1];
    EXPECT_EQ(b.Nome, "-");
    EXPECT_EQ(b.Rio, "-");
    // The route is a number, so a missing station leaves it null instead of "-".
    EXPECT_TRUE(EhNulo(b.Roteiro));
    EXPECT_EQ(b.NumDadosMes[2].size(), 1);
}

TEST_F(CalcDiagDados, PorCriteriosUsaAPesquisaDeEstacoes)
{
    QList<TBItemConsulta> recebidos;
    TBCalcDiagDados::DefinirPesquisaEstacoes([&](const QList<TBItemConsulta> &criterios) {
        recebidos = criterios;
        return TVetorInt{58300001};
    });
    TBItemConsulta c;
    c.DadoID = 90030;
    c.Igual = "3";
    TBVetorDiagDadosEstacao resultado;
    // With no type selected the station is still described, but its series are not read.
    TBCalcDiagDados::CalcularDiagrama({c}, Apenas({}), periodo, resultado);
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].DadoID, 90030);
    ASSERT_EQ(resultado.size(), 1);
    EXPECT_EQ(resultado[0].Nome, "Ponte Nova");
    EXPECT_EQ(leitor.leituras, 0);  // nothing selected, nothing read
}

TEST_F(CalcDiagDados, HorariosEDuasLeituras)
{
    TBChuvas24 h;
    // Zero rainfall is a measured value, so each of these days counts as a day with data.
    for (int x = 0; x < 24; ++x)
        h.SetChuva(x, 0);
    for (int d = 1; d <= 30; ++d) {
        h.Data = Dia(d, 4, 2001);
        leitor.Guardar(h, h.Data);
    }
    TBVetorNumDadosMes meses;
    TBVetorNumDadosAno anos;
    TBCalcDiagDados::ContarDadosSerie(1, true, 23, periodo, meses, anos);
    ASSERT_EQ(meses.size(), 1);
    EXPECT_EQ(meses[0].Quantidade, 30);
    EXPECT_EQ(anos[0].Quantidade, 1);

    // Two records share the month and only the first has a stage, on day 3. Together they make one
    // month with one day, so May is not complete. The hourly April records stay in the reader but
    // belong to another type.
    TBCotas manha, tarde;
    manha.Data = tarde.Data = Dia(1, 5, 2001);
    manha.SetCota(3, 1);
    leitor.Guardar(manha, manha.Data);
    leitor.Guardar(tarde, tarde.Data);
    TBCalcDiagDados::ContarDadosSerie(1, true, 19, periodo, meses, anos);
    EXPECT_EQ(leitor.ultimaSerie.MediaDiaria, 0);
    ASSERT_EQ(meses.size(), 1);
    EXPECT_EQ(meses[0].Quantidade, 1);
    EXPECT_EQ(anos[0].Quantidade, 0);
}
