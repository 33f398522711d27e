/*
 * Tests the monthly series records: levels, flows, rain, climate and the pair of level readings.
 * Daily values and statuses are reached by day number, 1 to 31, or read in place as arrays that
 * start at 0, and both views must agree. The fill tests follow a value and its status together and
 * show which statuses may pass alone, a rule that differs by class. The remaining tests cover
 * captions, which summary figures apply to a record, and the status symbols of each class.
 */
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <climits>

#include <QLocale>

#include <functional>
#include <memory>
#include "common/DatasTeste.h"


// These defaults decide what a later fill may write: null fields can be filled, while those that
// start with a real value, such as NivelConsistencia at NIVEL_BRUTO, count as already set.
TEST(TBCotas, NovoRegistroTemPadroes)
{
    TBCotas c;
    EXPECT_EQ(c.RegistroID, 0);
    EXPECT_EQ(c.Importado, AREA_NOVO);
    EXPECT_EQ(c.Temporario, 0);
    EXPECT_EQ(c.Removido, 0);
    EXPECT_EQ(c.ImportadoRepetido, 0);
    EXPECT_EQ(c.EstacaoCodigo, NULO_INT);
    EXPECT_EQ(c.NivelConsistencia, NIVEL_BRUTO);
    EXPECT_EQ(c.MediaDiaria, 1);
    EXPECT_EQ(c.TipoMedicaoCotas, 1);
    EXPECT_EQ(c.Data, NULO_DATA);
    EXPECT_EQ(c.Maxima, NULO_REAL);
    EXPECT_EQ(c.DiaMaxima, NULO_INT);
    EXPECT_EQ(c.MaximaStatus, 0);
    // There are 31 days whatever the month; this record does not even have a date yet.
    EXPECT_EQ(c.GetNumValores(), 31);
    for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(c.GetCota(d), NULO_REAL);
        EXPECT_EQ(c.GetCotaStatus(d), 0);
    }
    TBVazoes v;
    // The drainage area starts at 0 and not null, unlike the summary figures.
    EXPECT_EQ(v.AreaDrenagem, 0.0);
    EXPECT_EQ(v.MetodoObtencaoVazoes, 1);
    TBChuvas ch;
    EXPECT_EQ(ch.TipoMedicaoChuvas, 1);
    EXPECT_EQ(ch.NumDiasDeChuva, NULO_INT);
    TBClima cl;
    EXPECT_EQ(cl.ParametroClima, NULO_INT);
}

// Both ends of the month are stored, and the day just beyond each end throws, for reading and
// writing alike, for values and statuses.
TEST(SeriesDiarias, AcessoresDeDiasVerificamLimites)
{
    TBCotas c;
    c.SetCota(1, 10);
    c.SetCota(31, 310);
    c.SetCotaStatus(31, STATUS_ESTIMADO);
    EXPECT_EQ(c.GetCota(1), 10);
    EXPECT_EQ(c.GetCota(31), 310);
    EXPECT_EQ(c.GetCotaStatus(31), STATUS_ESTIMADO);
    EXPECT_THROW(c.GetCota(0), ERangeError);
    EXPECT_THROW(c.GetCota(32), ERangeError);
    EXPECT_THROW(c.SetCota(32, 1), ERangeError);
    EXPECT_THROW(c.SetCotaStatus(0, 1), ERangeError);
    TBVazoes v;
    EXPECT_THROW(v.SetVazao(-1, 1), ERangeError);
    EXPECT_THROW(v.GetVazaoStatus(32), ERangeError);
    TBChuvas ch;
    EXPECT_THROW(ch.GetChuva(32), ERangeError);
    TBClima cl;
    EXPECT_THROW(cl.SetClimaStatus(32, 1), ERangeError);
    cl.SetClima(15, -3.5);
    EXPECT_EQ(cl.GetClima(15), -3.5);
}

TEST(SeriesDiarias, DiaNuloOuExtremoLevantaErroDeFaixa)
{
    // A null day (a DiaMaxima that was never computed) is an index like any other out of range.
    TBCotas c;
    TBVazoes24 v;
    // INT_MAX tests the far end, where a check that first added to the index could overflow.
    for (const int indice : {NULO_INT, INT_MAX}) {
        EXPECT_THROW(c.GetCota(indice), ERangeError) << indice;
        EXPECT_THROW(c.SetCotaStatus(indice, 1), ERangeError) << indice;
        EXPECT_THROW(v.GetVazao(indice), ERangeError) << indice;
    }
}

// The summaries read the days in place: position i of the run is day i + 1,
// and a copy of a record keeps its own days when the copy is changed.
TEST(SeriesDiarias, DiasLidosNoLugarSeguemOsDiasDoRegistro)
{
    TBChuvas ch;
    ch.SetChuva(1, 1.5);
    ch.SetChuva(31, 31.5);
    ch.SetChuvaStatus(2, STATUS_ACUMULADO);
    // A reference to the record's own days, not a copy. Day 31 is therefore at index 30, and day
    // 2, which has a status but no value, reads as null beside STATUS_ACUMULADO.
    const TBDiasMes &dias = ch.Dias();
    ASSERT_EQ(dias.Quantidade(), 31);
    EXPECT_EQ(dias.Valores()[0], 1.5);
    EXPECT_EQ(dias.Valores()[30], 31.5);
    EXPECT_EQ(dias.Valores()[1], NULO_REAL);
    EXPECT_EQ(dias.TodosStatus()[1], STATUS_ACUMULADO);
    EXPECT_EQ(dias.TodosStatus()[0], STATUS_BRANCO);

    TBCotas c;
    c.SetCota(5, 50);
    // Copied while day 5 holds 50; the later writes go to the copy, so the original must still
    // show 50 and a blank status.
    TBCotas copia = c;
    copia.SetCota(5, 99);
    copia.SetCotaStatus(5, STATUS_DUVIDOSO);
    EXPECT_EQ(c.Dias().Valores()[4], 50);
    EXPECT_EQ(c.Dias().TodosStatus()[4], STATUS_BRANCO);
    EXPECT_EQ(copia.Dias().Valores()[4], 99);
    EXPECT_EQ(copia.Dias().TodosStatus()[4], STATUS_DUVIDOSO);

    TBClima cl;
    cl.SetClima(12, -2);
    EXPECT_EQ(cl.Dias().Valores()[11], -2);
}

// The days and their statuses live inside the record (no array of their own
// elsewhere on the heap), and a null status stays the integer null.
TEST(SeriesDiarias, DiasEStatusDentroDoRegistro)
{
    // Tells whether an address lies within the bytes of a record: the start is included and the
    // first byte after the end is not.
    const auto dentro = [](const void *p, const void *registro, size_t tamanho) {
        const auto *q = static_cast<const char *>(p), *r = static_cast<const char *>(registro);
        return q >= r && q < r + tamanho;
    };
    TBCotas c;
    EXPECT_TRUE(dentro(c.Dias().Valores(), &c, sizeof c));
    // Checks the last day too, since the first one alone would not show that the whole array is
    // inside.
    EXPECT_TRUE(dentro(c.Dias().Valores() + 30, &c, sizeof c));
    EXPECT_TRUE(dentro(c.Dias().TodosStatus() + 30, &c, sizeof c));
    TBCotasDuplas duplas;
    // Each reading is a member of the pair, so the days of the second one must lie within the pair
    // itself.
    EXPECT_TRUE(dentro(duplas.Cotas2.Dias().TodosStatus(), &duplas, sizeof duplas));

    c.SetCotaStatus(31, NULO_INT);
    // Null and 255 must both come back unchanged, so null cannot be stored in a form that reads
    // the same as 255.
    c.SetCotaStatus(1, 255);
    EXPECT_EQ(c.GetCotaStatus(31), NULO_INT);
    EXPECT_EQ(c.GetCotaStatus(1), 255);
}

// ---- Captions ------------------------------------------------------------------------

struct CasoDescricao {
    const char *nome;
    // Called inside the test, so each run gets a new record that it may change freely.
    std::function<std::unique_ptr<TBRegistro>()> criar;
    const char *base;  // caption without area and removal marks
    // Whether the temporary area adds its mark to the caption. It is true for the TBCotas rows and
    // false for the other classes.
    bool marcaTemporario;
};

class DescricaoSeriesTest : public ::testing::TestWithParam<CasoDescricao> {};

// One record passes through the four areas in turn, which works because the caption is built again
// on each call. The permanent area adds no mark, and the removal mark comes after the area mark.
TEST_P(DescricaoSeriesTest, MarcasDeAreaERemocao)
{
    const TLocaleGuardado locale;
    const auto &c = GetParam();
    auto r = c.criar();
    const QString base = QString::fromUtf8(c.base);
    r->Importado = AREA_NOVO;
    EXPECT_EQ(r->Descricao(), base + ", Novo");
    r->Importado = AREA_IMPORTADO;
    EXPECT_EQ(r->Descricao(), base + ", Importado");
    r->Importado = AREA_PERMANENTE;
    EXPECT_EQ(r->Descricao(), base);
    r->Importado = AREA_TEMPORARIO;
    EXPECT_EQ(r->Descricao(), c.marcaTemporario ? base + QString::fromUtf8(", Temporário") : base);
    r->Removido = REMOVIDO_SIM;
    r->Importado = AREA_IMPORTADO;
    EXPECT_EQ(r->Descricao(), base + ", Importado, Removido");
}

// Codes are padded to eight digits, so 245001 prints as "00245001", and the date shows only month
// and year: 15/2/2001 becomes "02/2001". A TBCotas without data gives ", -, -", with an empty code
// and a dash each for date and time. TBChuvas has no time part.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DescricaoSeriesTest,
    ::testing::Values(
        CasoDescricao{"Cotas",
                      [] {
                          auto c = std::make_unique<TBCotas>();
                          c->EstacaoCodigo = 12345678;
                          c->Data = Dia(1, 3, 2004);
                          c->Hora = Hora(7, 0);
                          return c;
                      },
                      "12345678, 03/2004, 07:00", true},
        CasoDescricao{"CotasNulos", [] { return std::make_unique<TBCotas>(); }, ", -, -", true},
        CasoDescricao{"Vazoes",
                      [] {
                          auto c = std::make_unique<TBVazoes>();
                          c->EstacaoCodigo = 1234567;
                          c->Data = Dia(1, 12, 1999);
                          return c;
                      },
                      "01234567, 12/1999, -", false},
        CasoDescricao{"Chuvas",
                      [] {
                          auto c = std::make_unique<TBChuvas>();
                          c->EstacaoCodigo = 245001;
                          c->Data = Dia(15, 2, 2001);
                          return c;
                      },
                      "00245001, 02/2001", false},
        CasoDescricao{"Clima",
                      [] {
                          auto c = std::make_unique<TBClima>();
                          c->EstacaoCodigo = 245001;
                          c->Data = Dia(1, 1, 1980);
                          c->Hora = Hora(9, 30);
                          return c;
                      },
                      "00245001, 01/1980, 09:30", false}),
    [](const auto &info) { return std::string(info.param.nome); });

// A new pair already has its two reading times, 07:00 and 17:00, and MediaDiaria 0 in both, where
// a lone TBCotas starts with 1.
TEST(TBCotasDuplas, CriadoComDuasLeiturasEDescricaoDaPrimeira)
{
    const TLocaleGuardado locale;
    TBCotasDuplas p;
    EXPECT_EQ(p.Cotas1.Hora, Hora(7, 0));
    EXPECT_EQ(p.Cotas2.Hora, Hora(17, 0));
    EXPECT_EQ(p.Cotas1.MediaDiaria, 0);
    EXPECT_EQ(p.Cotas2.MediaDiaria, 0);
    EXPECT_EQ(p.Cotas2.TipoMedicaoCotas, 1);
    p.Cotas1.EstacaoCodigo = 12345678;
    p.Cotas1.Data = Dia(1, 5, 2001);
    // Station and month were set only on the first reading, so the caption takes them from there;
    // the times come from both readings.
    EXPECT_EQ(p.Descricao(), "12345678, 05/2001, 07:00, 17:00, Novo");
    // area from the pair, removal from the first reading
    p.Importado = AREA_TEMPORARIO;
    // Gives the first reading an area different from the pair's. The caption shows no ",
    // Importado", which proves that the pair's area is the one used, and the temporary area adds
    // no mark here.
    p.Cotas1.Importado = AREA_IMPORTADO;
    p.Removido = REMOVIDO_SIM;
    EXPECT_EQ(p.Descricao(), "12345678, 05/2001, 07:00, 17:00");
    p.Cotas1.Removido = REMOVIDO_SIM;
    EXPECT_EQ(p.Descricao(), "12345678, 05/2001, 07:00, 17:00, Removido");
}

// ---- Fill blanks --------------------------------------------------------------------------

TEST(TBCotasPreencher, ValoresComStatusERegraDoStatusQuatro)
{
    TBCotas perm, imp;
    perm.EstacaoCodigo = 1;
    perm.SetCota(1, 100);
    perm.SetCotaStatus(1, STATUS_REAL);
    imp.SetCota(1, 999);  // own value stays
    imp.SetCotaStatus(1, STATUS_ESTIMADO);
    imp.SetCota(2, 200);  // blank day takes value and status
    imp.SetCotaStatus(2, STATUS_DUVIDOSO);
    imp.SetCotaStatus(3, STATUS_REGUA_SECA);  // status 4 without a value
    imp.SetCotaStatus(4, STATUS_DUVIDOSO);    // status 3 without a value: nothing
    perm.SetCotaStatus(5, STATUS_DUVIDOSO);
    imp.SetCotaStatus(5, STATUS_REGUA_SECA);  // own status not blank: nothing
    imp.Maxima = 300;
    imp.MaximaStatus = STATUS_ESTIMADO;
    // The summary figures follow the same rule as the days: this status has no value beside it and
    // still passes.
    imp.MediaAnualStatus = STATUS_REGUA_SECA;
    imp.EstacaoCodigo = 2;
    imp.DiaMaxima = 2;

    EXPECT_TRUE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.EstacaoCodigo, 1);
    EXPECT_EQ(perm.GetCota(1), 100);
    EXPECT_EQ(perm.GetCotaStatus(1), STATUS_REAL);
    EXPECT_EQ(perm.GetCota(2), 200);
    EXPECT_EQ(perm.GetCotaStatus(2), STATUS_DUVIDOSO);
    EXPECT_EQ(perm.GetCota(3), NULO_REAL);
    EXPECT_EQ(perm.GetCotaStatus(3), STATUS_REGUA_SECA);
    EXPECT_EQ(perm.GetCotaStatus(4), STATUS_BRANCO);
    // Day 5 had no value but did have a status of its own, and that alone blocks the incoming one.
    EXPECT_EQ(perm.GetCotaStatus(5), STATUS_DUVIDOSO);
    EXPECT_EQ(perm.Maxima, 300);
    EXPECT_EQ(perm.MaximaStatus, STATUS_ESTIMADO);
    EXPECT_EQ(perm.MediaAnualStatus, STATUS_REGUA_SECA);
    EXPECT_EQ(perm.DiaMaxima, 2);
    // nothing left to fill
    EXPECT_FALSE(perm.PreencherBrancos(imp));
}

TEST(TBCotasPreencher, SoStatusQuatroBastaParaDevolverVerdadeiro)
{
    TBCotas perm, imp;
    imp.SetCotaStatus(31, STATUS_REGUA_SECA);
    // Taking one status counts as a change even though no value was copied.
    EXPECT_TRUE(perm.PreencherBrancos(imp));
    TBCotas outro;
    outro.SetCotaStatus(31, STATUS_DUVIDOSO);
    TBCotas vazio;
    EXPECT_FALSE(vazio.PreencherBrancos(outro));
}

TEST(TBCotasPreencher, CamposDaMedicaoEOBaseNuncaPreenchido)
{
    TBCotas perm, imp;
    // A new record starts at NIVEL_BRUTO, which is not blank, so the level must be made null for
    // the fill to reach it.
    perm.NivelConsistencia = NULO_INT;
    imp.EstacaoCodigo = 12345678;
    imp.NivelConsistencia = NIVEL_CONSISTIDO;
    imp.RegistroID = 55;
    imp.Importado = AREA_IMPORTADO;
    perm.RegistroID = 0;
    EXPECT_TRUE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.EstacaoCodigo, 12345678);
    EXPECT_EQ(perm.NivelConsistencia, NIVEL_CONSISTIDO);
    // The record's ID and area describe the record itself and not the measurement, so they stay at
    // 0 and AREA_NOVO even though imp offers others.
    EXPECT_EQ(perm.RegistroID, 0);
    EXPECT_EQ(perm.Importado, AREA_NOVO);
}

TEST(TBVazoesPreencher, AreaDeDrenagemNaoEPreenchida)
{
    TBVazoes perm, imp;
    // Null instead of the default 0, to show that the area is left out of the fill even when
    // blank. With nothing else to offer, the first call returns false.
    perm.AreaDrenagem = NULO_REAL;
    imp.AreaDrenagem = 500;
    EXPECT_FALSE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.AreaDrenagem, NULO_REAL);
    imp.SetVazao(10, 1.5);
    imp.SetVazaoStatus(10, STATUS_REAL);
    EXPECT_TRUE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.GetVazao(10), 1.5);
    EXPECT_EQ(perm.GetVazaoStatus(10), STATUS_REAL);
}

// For rain the status that passes alone is STATUS_ACUMULADO, both for a day and for the total:
// Total remains null while TotalStatus is taken.
TEST(TBChuvasPreencher, FigurasComStatusEAcumulado)
{
    TBChuvas perm, imp;
    imp.NumDiasDeChuva = 12;
    imp.NumDiasDeChuvaStatus = STATUS_REAL;
    imp.TotalStatus = STATUS_ACUMULADO;
    imp.SetChuvaStatus(7, STATUS_ACUMULADO);
    EXPECT_TRUE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.NumDiasDeChuva, 12);
    EXPECT_EQ(perm.NumDiasDeChuvaStatus, STATUS_REAL);
    EXPECT_EQ(perm.TotalStatus, STATUS_ACUMULADO);
    EXPECT_EQ(perm.Total, NULO_REAL);
    EXPECT_EQ(perm.GetChuvaStatus(7), STATUS_ACUMULADO);
}

// Climate has no status that passes alone. With no value beside them, the two statuses are ignored
// and the call returns false.
TEST(TBClimaPreencher, SemExcecaoDoStatusQuatro)
{
    TBClima perm, imp;
    imp.SetClimaStatus(3, STATUS_REGUA_SECA);
    imp.MaximaStatus = STATUS_REGUA_SECA;
    EXPECT_FALSE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.GetClimaStatus(3), STATUS_BRANCO);
    EXPECT_EQ(perm.MaximaStatus, STATUS_BRANCO);
    // Once day 3 has a value, the status set earlier comes along with it, so it was the missing
    // value that held it back.
    imp.SetClima(3, 21.5);
    imp.ParametroClima = 10;
    EXPECT_TRUE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.GetClima(3), 21.5);
    EXPECT_EQ(perm.GetClimaStatus(3), STATUS_REGUA_SECA);
    EXPECT_EQ(perm.ParametroClima, 10);
}

// The first reading fills from the first and the second from the second, so 11 and 22 must not
// mix. The pair also fills its own EstacaoCodigo, separate from the one in each reading.
TEST(TBCotasDuplasPreencher, CadaLeituraDaSuaCorrespondente)
{
    TBCotasDuplas perm, imp;
    imp.Cotas1.SetCota(1, 11);
    imp.Cotas2.SetCota(1, 22);
    imp.EstacaoCodigo = 5;
    EXPECT_TRUE(perm.PreencherBrancos(imp));
    EXPECT_EQ(perm.Cotas1.GetCota(1), 11);
    EXPECT_EQ(perm.Cotas2.GetCota(1), 22);
    EXPECT_EQ(perm.EstacaoCodigo, 5);
    EXPECT_FALSE(perm.PreencherBrancos(imp));
    TBCotasDuplas so2;
    so2.Cotas2.SetCotaStatus(9, STATUS_REGUA_SECA);
    // Only the second reading has something to give here, so the result must be true even when the
    // first one changes nothing.
    EXPECT_TRUE(perm.PreencherBrancos(so2));
    EXPECT_EQ(perm.Cotas2.GetCotaStatus(9), STATUS_REGUA_SECA);
}

// A record of another class gives nothing at all, not even EstacaoCodigo, which both classes have.
TEST(SeriesPreencher, RegistroDeOutraClasseNaoMudaNada)
{
    TBCotas c;
    TBVazoes v;
    v.SetVazao(1, 3);
    v.EstacaoCodigo = 7;
    EXPECT_FALSE(c.PreencherBrancos(v));
    EXPECT_EQ(c.EstacaoCodigo, NULO_INT);
    EXPECT_EQ(c.GetCota(1), NULO_REAL);
}

// ---- Figures that apply ---------------------------------------------------------------------

struct CasoEstatisticas {
    int parametro;
    bool maxima, minima, media, total, numDias;
};

class EstatisticasClimaTest : public ::testing::TestWithParam<CasoEstatisticas> {};

TEST_P(EstatisticasClimaTest, PorParametro)
{
    const auto c = GetParam();
    TBClima cl;
    cl.ParametroClima = c.parametro;
    // start from the opposite so that every output must be written
    bool mx = !c.maxima, mn = !c.minima, md = !c.media, tt = !c.total, nd = !c.numDias;
    // The five flags are output arguments passed by reference; whatever they held before must not
    // influence the result.
    cl.EstatisticasAplicaveis(mx, mn, md, tt, nd);
    EXPECT_EQ(mx, c.maxima);
    EXPECT_EQ(mn, c.minima);
    EXPECT_EQ(md, c.media);
    EXPECT_EQ(tt, c.total);
    EXPECT_EQ(nd, c.numDias);
}

// The codes fall into groups: some have a mean and no total, as with 10; others a total and no
// mean, as with 50; 70 and 71 have only the maximum, the total and the day count. Codes 41 and 62,
// a null code and an unknown one give no figures.
INSTANTIATE_TEST_SUITE_P(
    Tabela, EstatisticasClimaTest,
    ::testing::Values(CasoEstatisticas{10, true, true, true, false, false},
                      CasoEstatisticas{32, true, true, true, false, false},
                      CasoEstatisticas{42, true, true, true, false, false},
                      CasoEstatisticas{52, true, true, true, false, false},
                      CasoEstatisticas{100, true, true, true, false, false},
                      CasoEstatisticas{50, true, true, false, true, false},
                      CasoEstatisticas{80, true, true, false, true, false},
                      CasoEstatisticas{70, true, false, false, true, true},
                      CasoEstatisticas{71, true, false, false, true, true},
                      CasoEstatisticas{41, false, false, false, false, false},
                      CasoEstatisticas{62, false, false, false, false, false},
                      CasoEstatisticas{NULO_INT, false, false, false, false, false},
                      // unknown parameter: every flag set to false
                      CasoEstatisticas{99, false, false, false, false, false}));

TEST(EstatisticasAplicaveis, CotasVazoesEChuvas)
{
    // Each flag starts opposite to its expected value, so one that was never written would fail.
    // The flags are set again before each class for the same reason.
    bool mx = false, mn = false, md = false, tt = true, nd = true;
    TBCotas().EstatisticasAplicaveis(mx, mn, md, tt, nd);
    EXPECT_TRUE(mx && mn && md);
    EXPECT_FALSE(tt || nd);
    mx = mn = md = false;
    tt = nd = true;
    TBVazoes().EstatisticasAplicaveis(mx, mn, md, tt, nd);
    EXPECT_TRUE(mx && mn && md);
    EXPECT_FALSE(tt || nd);
    mx = tt = nd = false;
    mn = md = true;
    // Rain has a maximum, a total and a day count, while levels and flows have a maximum, a
    // minimum and a mean.
    TBChuvas().EstatisticasAplicaveis(mx, mn, md, tt, nd);
    EXPECT_TRUE(mx && tt && nd);
    EXPECT_FALSE(mn || md);
}

// The same status may have a symbol in one class and none in another: STATUS_RIO_CORTADO is "/"
// for TBCotas and empty for TBVazoes.
TEST(SimboloStatusSeries, CadaClasseUsaSuaTabela)
{
    EXPECT_EQ(TBCotas().SimboloStatus(STATUS_RIO_CORTADO), "/");
    EXPECT_EQ(TBVazoes().SimboloStatus(STATUS_RIO_CORTADO), "");
    EXPECT_EQ(TBVazoes().SimboloStatus(STATUS_REGUA_SECA), "#");
    EXPECT_EQ(TBChuvas().SimboloStatus(STATUS_ACUMULADO), "$");
    EXPECT_EQ(TBClima().SimboloStatus(STATUS_REGUA_SECA), "");
    EXPECT_EQ(TBClima().SimboloStatus(STATUS_DUVIDOSO), "?");
    // The casts give both pointers one common type, which the list in braces needs. The loop owns
    // the objects, and since a failed EXPECT does not leave the test, the delete is still reached.
    for (const TBMedicaoDiaria *r : {static_cast<const TBMedicaoDiaria *>(new TBCotas),
                                     static_cast<const TBMedicaoDiaria *>(new TBClima)}) {
        EXPECT_EQ(r->SimboloStatus(8), "");
        EXPECT_EQ(r->SimboloStatus(STATUS_REAL), "");
        delete r;
    }
}
