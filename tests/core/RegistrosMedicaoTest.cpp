/*
 * Tests measurement records: water quality, discharge summaries, sediments, grain sizes, and
 * discharge measurements made up of rows. Much of it concerns index mapping, since a water quality
 * status is stored in a slot that differs from its parameter's number, and grain size fields are
 * reached by index, name or item number. The fill tests then show which fields pass from one
 * record to another, when a status may pass without a value, and that rows are copied only into a
 * record with none. The last part builds records through ComEstacao and checks their captions row
 * by row.
 */
#include "core/RegistrosMedicao.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "DescricaoTeste.h"
#include "common/CasosTeste.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <memory>
#include <set>
#include "common/DatasTeste.h"


// Parameters are numbered 1 to 147 and start null, while Choveu starts at 0. That difference
// matters when filling, because 0 does not count as blank.
TEST(TBQualAgua, ParametrosEStatus)
{
    TBQualAgua q;
    EXPECT_EQ(q.GetNumParametros(), 147);
    EXPECT_EQ(q.Choveu, 0);
    EXPECT_EQ(q.GetParametro(1), NULO_REAL);
    q.SetParametro(147, 0.25);
    // GetParametroStatus and SetParametroStatus take a slot, not a parameter number. To reach the
    // status that belongs to a parameter, use the StatusDoParametro pair, which translates the
    // number first.
    q.SetParametroStatus(147, STATUS_QA_MENOR);
    EXPECT_EQ(q.GetParametro(147), 0.25);
    EXPECT_EQ(q.GetParametroStatus(147), STATUS_QA_MENOR);
    EXPECT_THROW(q.GetParametro(148), ERangeError);
    EXPECT_THROW(q.SetParametro(0, 1), ERangeError);
    EXPECT_THROW(q.SetParametroStatus(148, 1), ERangeError);
    EXPECT_EQ(TBQualAgua::ItemParametro(1), 140080);
    // Item numbers advance by 10 per parameter: 140080 + 146 * 10 = 141540.
    EXPECT_EQ(TBQualAgua::ItemParametro(147), 141540);
    EXPECT_EQ(q.SimboloStatus(STATUS_QA_ND), "ND");
    // A status without a symbol gives an empty string, not an error.
    EXPECT_EQ(q.SimboloStatus(6), "");
}

TEST(TBQualAgua, SlotsDeStatusSaoUmaPermutacaoNosDoisSentidos)
{
    std::set<int> vistos;
    for (int n = 1; n <= TBQualAgua::NUM_PARAMETROS; ++n) {
        const int k = TBQualAgua::SlotStatus(n);
        // The range is asserted before k is passed to ParametroDoSlot, which throws outside 1 to
        // 147. A bad entry thus stops the test here with the parameter number in the message.
        ASSERT_GE(k, 1) << n;
        ASSERT_LE(k, 147) << n;
        vistos.insert(k);
        EXPECT_EQ(TBQualAgua::ParametroDoSlot(k), n) << n;
    }
    // 147 distinct slots, each within 1 to 147, mean that no slot is shared and none is left over.
    EXPECT_EQ(vistos.size(), 147u);
    // Fixed points of the table: air temperature, pH, total alkalinity, the last parameter.
    const std::pair<int, int> casos[] = {{22, 1}, {18, 3}, {1, 111}, {21, 2}, {147, 132}, {136, 107}, {137, 133}};
    for (const auto &[parametro, slot] : casos)
        EXPECT_EQ(TBQualAgua::SlotStatus(parametro), slot) << parametro;
    // Both directions reject the values just outside the range, 0 and 148, as well as a negative
    // one.
    for (int fora : {0, 148, -1}) {
        EXPECT_THROW(TBQualAgua::SlotStatus(fora), ERangeError) << fora;
        EXPECT_THROW(TBQualAgua::ParametroDoSlot(fora), ERangeError) << fora;
    }
    // The status of a parameter goes to its slot and no other.
    TBQualAgua q;
    // Parameter 18 owns slot 3, so the status is read back from slot 3 while slot 18 stays blank.
    q.SetStatusDoParametro(18, STATUS_QA_VA);
    EXPECT_EQ(q.GetParametroStatus(3), STATUS_QA_VA);
    EXPECT_EQ(q.GetParametroStatus(18), STATUS_BRANCO);
    EXPECT_EQ(q.GetStatusDoParametro(18), STATUS_QA_VA);
}

TEST(TBQualAgua, PreencherComNDSemValor)
{
    TBQualAgua p, i;
    // A new record has Choveu 0, so it must be made null here for the fill to take the 1.
    p.Choveu = NULO_INT;
    i.Choveu = 1;
    // "ND" is the status that passes without a value: p receives it for parameter 10 while the
    // value itself stays null.
    i.SetStatusDoParametro(10, STATUS_QA_ND);
    i.SetParametro(20, 7.1);
    i.SetStatusDoParametro(20, STATUS_QA_MAIOR);
    i.SetStatusDoParametro(30, STATUS_QA_MENOR);  // no value, not 4: nothing
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_EQ(p.Choveu, 1);
    EXPECT_EQ(p.GetStatusDoParametro(10), STATUS_QA_ND);
    EXPECT_EQ(p.GetParametro(10), NULO_REAL);
    EXPECT_EQ(p.GetParametro(20), 7.1);
    EXPECT_EQ(p.GetStatusDoParametro(20), STATUS_QA_MAIOR);
    EXPECT_EQ(p.GetStatusDoParametro(30), STATUS_BRANCO);
    TBQualAgua nova;  // Choveu 0 is not a blank
    EXPECT_TRUE(nova.PreencherBrancos(i));
    EXPECT_EQ(nova.Choveu, 0);
}

// A value and its status travel together through the slot table: the status
// comes from and goes to the parameter's own slot, and the slot that happens
// to carry the parameter's number is left alone.
TEST(TBQualAgua, PreencherLevaOStatusPeloSlotDoParametro)
{
    // One fill case for a single parameter: what the receiver holds, what the other record holds,
    // and what the receiver must hold afterwards.
    struct Caso {
        int parametro;
        double valorProprio;
        int statusProprio;
        double valorOutro;
        int statusOutro;
        double valorFinal;
        int statusFinal;
    };
    const Caso casos[] = {
        // blank parameter: value and status come across
        {18, NULO_REAL, STATUS_BRANCO, 6.5, STATUS_QA_VA, 6.5, STATUS_QA_VA},
        {62, NULO_REAL, STATUS_BRANCO, 0.3, STATUS_QA_MENOR, 0.3, STATUS_QA_MENOR},
        // own value kept; an "ND" of the other fills only a status 0
        {1, 12.0, STATUS_BRANCO, 9.0, STATUS_QA_ND, 12.0, STATUS_QA_ND},
        {1, 12.0, STATUS_QA_VA, 9.0, STATUS_QA_ND, 12.0, STATUS_QA_VA},
        // own value kept, other status not "ND": nothing changes
        {147, 4.0, STATUS_BRANCO, 5.0, STATUS_QA_MAIOR, 4.0, STATUS_BRANCO},
    };
    for (const Caso &c : casos) {
        // Attaches the case to any failure message raised in this pass of the loop, since the
        // checks below are the same lines for each row.
        SCOPED_TRACE(NumeroCaso(casos, c));
        TBQualAgua p, o;
        p.SetParametro(c.parametro, c.valorProprio);
        p.SetStatusDoParametro(c.parametro, c.statusProprio);
        o.SetParametro(c.parametro, c.valorOutro);
        o.SetStatusDoParametro(c.parametro, c.statusOutro);
        // The slot numbered like the parameter belongs to another one.
        ASSERT_NE(TBQualAgua::SlotStatus(c.parametro), c.parametro);
        // Must come after the parameter's own status is set and relies on the assertion above. For
        // parameter 18 the own status sits in slot 3, so writing slot 18 leaves it intact; if both
        // were the same slot, this write would replace statusOutro and the expected result would
        // be wrong.
        o.SetParametroStatus(c.parametro, STATUS_QA_ND);
        p.PreencherBrancos(o);
        EXPECT_EQ(p.GetParametro(c.parametro), c.valorFinal) << c.parametro;
        EXPECT_EQ(p.GetStatusDoParametro(c.parametro), c.statusFinal) << c.parametro;
        // The "ND" of slot n passes to the parameter that owns slot n, as an ND.
        const int dono = TBQualAgua::ParametroDoSlot(c.parametro);
        // The owner of that slot is blank in the receiver, so it takes the "ND" alone. A fill that
        // used parameter numbers as slots would give it to the wrong parameter.
        EXPECT_EQ(p.GetStatusDoParametro(dono), STATUS_QA_ND) << c.parametro;
        EXPECT_EQ(p.GetParametro(dono), NULO_REAL) << c.parametro;
    }
}

TEST(TBResumoDescarga, PadroesEPreencher)
{
    TBResumoDescarga p, i;
    EXPECT_EQ(p.AreaDrenagem, 0);
    EXPECT_EQ(p.Vazao, NULO_REAL);
    i.Vazao = 12.5;
    i.Tecnico = "Ana";
    i.AreaDrenagem = 100;
    // Made null so that the default 0 cannot be the reason it is left alone: even a blank drainage
    // area is not filled.
    p.AreaDrenagem = NULO_REAL;
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_EQ(p.Vazao, 12.5);
    EXPECT_EQ(p.Tecnico, "Ana");
    EXPECT_EQ(p.AreaDrenagem, NULO_REAL);
    EXPECT_FALSE(p.PreencherBrancos(i));
}

// Computed results are left out of the fill, so a record that offers only those gives false and
// the receiver stays null. Measured fields, the remarks and the time do pass.
TEST(TBSedimentos, CalculadosNaoSaoPreenchidos)
{
    TBSedimentos p, i;
    i.DescargaSolidaTotal = 50;
    i.FatorDeCorrecao = 1.1;
    EXPECT_FALSE(p.PreencherBrancos(i));
    EXPECT_EQ(p.DescargaSolidaTotal, NULO_REAL);
    i.CondutividadeEletrica = 80;
    i.Observacoes = "x";
    i.HoraLiq = Hora(10, 0);
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_EQ(p.CondutividadeEletrica, 80);
    EXPECT_EQ(p.Observacoes, "x");
    EXPECT_EQ(p.HoraLiq, Hora(10, 0));
}

// One index runs through three blocks of names: 1 to 31 for MatFundo, 32 to 71 for MatArraste and
// 72 to 102 for MatSusp. The middle block begins with nine entries of its own, so its first size,
// 15_9, is at 41 instead of 32.
TEST(TBGranulometria, CamposDosTresBlocos)
{
    EXPECT_EQ(TBGranulometria::CampoMaterial(1), "MatFundo15_9");
    EXPECT_EQ(TBGranulometria::CampoMaterial(28), "MatFundoD50");
    EXPECT_EQ(TBGranulometria::CampoMaterial(31), "MatFundoD90");
    EXPECT_EQ(TBGranulometria::CampoMaterial(32), "MatArrasteVazao");
    EXPECT_EQ(TBGranulometria::CampoMaterial(40), "MatArrasteArraste");
    EXPECT_EQ(TBGranulometria::CampoMaterial(41), "MatArraste15_9");
    EXPECT_EQ(TBGranulometria::CampoMaterial(46), "MatArraste0_5");
    EXPECT_EQ(TBGranulometria::CampoMaterial(72), "MatSusp15_9");
    EXPECT_EQ(TBGranulometria::CampoMaterial(81), "MatSuspArgila");
    EXPECT_EQ(TBGranulometria::CampoMaterial(102), "MatSuspD90");
    EXPECT_THROW(TBGranulometria::CampoMaterial(103), ERangeError);
    EXPECT_EQ(TBGranulometria::ItemMaterial(32), 230440);
    // Items advance by 10 per index: 230440 + (102 - 32) * 10 = 231140.
    EXPECT_EQ(TBGranulometria::ItemMaterial(102), 231140);
    for (int i : {1, 2, 32, 101, 102})
        EXPECT_EQ(TBGranulometria::MaterialDoItem(TBGranulometria::ItemMaterial(i)), i) << i;
    EXPECT_EQ(TBGranulometria::IndiceMaterial("MatSuspArgila"), 81);
    // An unknown name gives 0, which is not a valid index. Looking up a name is therefore
    // harmless, but setting a value by an unknown name throws, as checked below.
    EXPECT_EQ(TBGranulometria::IndiceMaterial("Outro"), 0);

    TBGranulometria g;
    g.SetMaterial("MatFundoD50", 0.3);
    EXPECT_EQ(g.GetMaterial(28), 0.3);
    EXPECT_EQ(g.GetMaterial(27), NULO_REAL);
    EXPECT_THROW(g.SetMaterial("Outro", 1), ERangeError);
    EXPECT_THROW(g.GetMaterial(0), ERangeError);

    TBGranulometria p;
    g.TipoColeta = "manual";
    EXPECT_TRUE(p.PreencherBrancos(g));
    EXPECT_EQ(p.GetMaterial("MatFundoD50"), 0.3);
    EXPECT_EQ(p.TipoColeta, "manual");
}

// Rows are created by SetQtdVerticais alone and start with zeros, not nulls. Setters for a row
// that does not exist throw and leave the count as it was.
TEST(TBMedDescMolinete, VerticaisComZerosENuncaCrescemNoSet)
{
    TBMedDescMolinete m;
    EXPECT_EQ(m.GetQtdVerticais(), 0);
    m.SetQtdVerticais(3);
    EXPECT_EQ(m.GetQtdVerticais(), 3);
    // NumVerticais is a field of its own and does not follow the number of rows.
    EXPECT_EQ(m.NumVerticais, NULO_INT);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(m.GetVerticalNum(i), 0);
        EXPECT_EQ(m.GetVerticalDistAc(i), 0.0);
        EXPECT_EQ(m.GetVerticalNumPontos(i), 0);
        EXPECT_EQ(m.GetVerticalToque6(i), 0.0);
        EXPECT_EQ(m.GetVerticalTempo6(i), 0.0);
    }
    EXPECT_THROW(m.SetVerticalDistAc(4, 1), ERangeError);
    EXPECT_EQ(m.GetQtdVerticais(), 3);
    EXPECT_THROW(m.GetVerticalTempo1(0), ERangeError);
    m.SetVerticalToque3(2, 40);
    // The general accessors take the point first and the vertical second, so (3, 2) reads what
    // SetVerticalToque3(2, 40) wrote. Points run from 1 to 6, and 7 throws.
    EXPECT_EQ(m.GetVerticalToque(3, 2), 40);
    m.SetVerticalTempo(6, 3, 50.5);
    EXPECT_EQ(m.GetVerticalTempo6(3), 50.5);
    EXPECT_THROW(m.GetVerticalToque(7, 1), ERangeError);
    m.SetQtdVerticais(-1);
    EXPECT_EQ(m.GetQtdVerticais(), 3);
    m.SetQtdVerticais(1);
    // Row 2 held 40 before the cut to one row; its position is now out of range.
    EXPECT_THROW(m.GetVerticalToque3(2), ERangeError);
}

TEST(TBMedDescMolinete, PreencherLinhasSoEmMedicaoSemVerticais)
{
    TBMedDescMolinete outra;
    outra.SetQtdVerticais(4);
    outra.SetVerticalNum(4, 4);
    outra.SetVerticalProfReal(4, 2.5);
    outra.SetVerticalTempo2(1, 40);
    outra.Equipe = "E1";
    outra.a1 = 0.25;

    TBMedDescMolinete comLinhas;
    comLinhas.SetQtdVerticais(2);
    comLinhas.SetVerticalNum(1, 9);
    // The two parts are judged separately: blank header fields are filled one by one, while the
    // rows are taken only when the receiver has none. With 2 rows of its own it keeps them, even
    // the zero in Tempo2 where the other has 40.
    EXPECT_TRUE(comLinhas.PreencherBrancos(outra));  // header fields fill
    EXPECT_EQ(comLinhas.GetQtdVerticais(), 2);
    EXPECT_EQ(comLinhas.GetVerticalNum(1), 9);
    EXPECT_EQ(comLinhas.GetVerticalTempo2(1), 0.0);
    EXPECT_EQ(comLinhas.Equipe, "E1");
    EXPECT_FALSE(comLinhas.PreencherBrancos(outra));

    TBMedDescMolinete vazia;
    EXPECT_TRUE(vazia.PreencherBrancos(outra));
    EXPECT_EQ(vazia.GetQtdVerticais(), 4);
    EXPECT_EQ(vazia.GetVerticalNum(4), 4);
    EXPECT_EQ(vazia.GetVerticalProfReal(4), 2.5);
    EXPECT_EQ(vazia.GetVerticalTempo2(1), 40);
    EXPECT_EQ(vazia.a1, 0.25);

    // only rows to copy: still true
    TBMedDescMolinete soLinhas, semNada;
    // A row holding only zeros still counts as something to copy.
    soLinhas.SetQtdVerticais(1);
    EXPECT_TRUE(semNada.PreencherBrancos(soLinhas));
    EXPECT_EQ(semNada.GetQtdVerticais(), 1);
}

// Transect rows start with empty texts and zero numbers. As with the verticals, only
// SetQtdMedicoes creates rows, NumMedicoes stays null, and a fill brings the rows over only into a
// record without any.
TEST(TBMedDescADCP, TransectosTextosEHoras)
{
    TBMedDescADCP a;
    a.SetQtdMedicoes(2);
    EXPECT_EQ(a.GetQtdMedicoes(), 2);
    EXPECT_EQ(a.NumMedicoes, NULO_INT);
    EXPECT_EQ(a.GetMedicaoObs(2), "");
    EXPECT_EQ(a.GetMedicaoCV(2), 0.0);
    a.SetMedicaoArqDados(1, "t1.dat");
    a.SetMedicaoHoraInicio(2, Hora(9, 45));
    a.SetMedicaoQmedia(2, 123.4);
    EXPECT_EQ(a.GetMedicaoArqDados(1), "t1.dat");
    EXPECT_EQ(a.GetMedicaoHoraInicio(2), Hora(9, 45));
    EXPECT_EQ(a.GetMedicaoQmedia(2), 123.4);
    EXPECT_THROW(a.SetMedicaoObs(3, "x"), ERangeError);
    EXPECT_THROW(a.GetMedicaoQ(3), ERangeError);

    TBMedDescADCP p;
    EXPECT_TRUE(p.PreencherBrancos(a));
    EXPECT_EQ(p.GetQtdMedicoes(), 2);
    EXPECT_EQ(p.GetMedicaoArqDados(1), "t1.dat");
    EXPECT_EQ(p.GetMedicaoQmedia(2), 123.4);
    a.SetQtdMedicoes(5);
    // The other record now has 5 rows, but p already has 2, so no rows are added and nothing else
    // is left to fill.
    EXPECT_FALSE(p.PreencherBrancos(a));
    EXPECT_EQ(p.GetQtdMedicoes(), 2);
}

// ---- Captions ------------------------------------------------------------------------------

using CasoDescricaoMedicao = CasoMarcasDescricao;

class DescricaoMedicaoTest : public ::testing::TestWithParam<CasoDescricaoMedicao> {};

TEST_P(DescricaoMedicaoTest, MarcasDeAreaERemocao)
{
    const TLocaleGuardado locale;
    const auto &c = GetParam();
    auto r = c.criar();
    const QString base = QString::fromUtf8(c.base);
    VerificarMarcasDescricao(*r, base);
}

// Returns a factory that builds a T, gives it a fixed station code and then applies f, which could
// still override that code. f is captured by copy so that the factory can be kept in the test
// table. Callers name T explicitly because it cannot be deduced from a generic lambda.
template <typename T>
std::function<std::unique_ptr<TBRegistro>()> ComEstacao(std::function<void(T &)> f)
{
    return [f] {
        auto r = std::make_unique<T>();
        r->EstacaoCodigo = 12345678;
        f(*r);
        return r;
    };
}

// The station code comes first, then the date; a time follows only for some classes. A null date
// or time prints as "-" where the caption has a place for it.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DescricaoMedicaoTest,
    ::testing::Values(
        CasoDescricaoMedicao{"QualAgua", ComEstacao<TBQualAgua>([](auto &r) {
                                 r.Data = Dia(5, 4, 2003);
                                 r.Hora = Hora(14, 5);
                             }),
                             "12345678, 05/04/2003, 14:05"},
        CasoDescricaoMedicao{"QualAguaSemHora",
                             ComEstacao<TBQualAgua>([](auto &r) { r.Data = Dia(5, 4, 2003); }),
                             "12345678, 05/04/2003, -"},
        CasoDescricaoMedicao{"Resumo", ComEstacao<TBResumoDescarga>([](auto &r) {
                                 r.Data = Dia(1, 2, 1990);
                                 // Midnight is a real time and prints as "00:00", unlike a null
                                 // time.
                                 r.Hora = Hora(0, 0);
                             }),
                             "12345678, 01/02/1990, 00:00"},
        CasoDescricaoMedicao{"Sedimentos", ComEstacao<TBSedimentos>([](auto &) {}), "12345678, -, -"},
        CasoDescricaoMedicao{"Granulometria", ComEstacao<TBGranulometria>([](auto &r) {
                                 r.Data = Dia(9, 9, 2009);
                                 // Set to show that this caption ends at the date even when a
                                 // start time exists.
                                 r.HoraInicial = Hora(8, 0);
                             }),
                             "12345678, 09/09/2009"},
        CasoDescricaoMedicao{"Molinete", ComEstacao<TBMedDescMolinete>([](auto &r) {
                                 r.Data = Dia(9, 9, 2009);
                                 r.HoraInicial = Hora(8, 0);
                                 // Only the start time reaches the caption; 09:00 must not appear.
                                 r.HoraFinal = Hora(9, 0);
                             }),
                             "12345678, 09/09/2009, 08:00"},
        CasoDescricaoMedicao{"ADCP", ComEstacao<TBMedDescADCP>([](auto &r) { r.Data = Dia(9, 9, 2009); }),
                             "12345678, 09/09/2009"}),
    [](const auto &info) { return std::string(info.param.nome); });
