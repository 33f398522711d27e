/*
 * Tests inventory records for three things: the captions they build, the blank fields they take
 * from another record, and how their 1-based lists grow, shrink and reject bad positions. The
 * caption and operating-period checks are table driven, so one test body runs once per row, while
 * the other tests build their records directly. PreencherBrancos links many of the tests: the
 * receiver keeps what it already has, and the result tells whether something was taken. TBPlanTrab
 * departs from that and answers true without copying the field checked here.
 */
#include "core/RegistrosInventario.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "DescricaoTeste.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <memory>
#include "common/DatasTeste.h"


using CasoDescricaoInventario = CasoMarcasDescricao;

class DescricaoInventarioTest : public ::testing::TestWithParam<CasoDescricaoInventario> {};

// Each row's factory builds a fresh record inside the test body, so changes made while checking
// one caption cannot reach another row.
TEST_P(DescricaoInventarioTest, CodigoPartesEMarcas)
{
    // Lives until the end of the body, so it is still in place while the captions are built and
    // compared.
    const TLocaleGuardado locale;
    const auto &c = GetParam();
    auto r = c.criar();
    const QString base = QString::fromUtf8(c.base);
    VerificarMarcasDescricao(*r, base);
}

// Code padding differs by class: code 4 prints as "4" for a TBBacia but "04" for a TBSubBacia, and
// 1 becomes "00001" for a TBEntidade. A null code leaves its place empty but keeps the comma, as
// in ", Rio A". GoogleTest needs row names that are unique and made of letters and digits, since
// they become part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DescricaoInventarioTest,
    ::testing::Values(
        CasoDescricaoInventario{"Bacia", Com<TBBacia>([](auto &r) {
                                    r.Codigo = 4;
                                    r.Nome = "Rio São Francisco";
                                }),
                                "4, Rio São Francisco"},
        CasoDescricaoInventario{"SubBacia", Com<TBSubBacia>([](auto &r) {
                                    r.Codigo = 4;
                                    r.Nome = "SB";
                                }),
                                "04, SB"},
        CasoDescricaoInventario{"Rio", Com<TBRio>([](auto &r) {
                                    r.Codigo = 40100000;
                                    r.Nome = "Rio A";
                                }),
                                "40100000, Rio A"},
        CasoDescricaoInventario{"RioSemCodigo", Com<TBRio>([](auto &r) { r.Nome = "Rio A"; }),
                                ", Rio A"},
        CasoDescricaoInventario{"Estado", Com<TBEstado>([](auto &r) {
                                    r.Codigo = 3;
                                    r.Sigla = "MG";
                                    // The caption shows this name and not the Sigla, the reverse
                                    // of TBEntidade below, which shows "ANA" and drops the name.
                                    r.Nome = "Minas Gerais";
                                }),
                                "03, Minas Gerais"},
        CasoDescricaoInventario{"Municipio", Com<TBMunicipio>([](auto &r) {
                                    r.Codigo = 3106200;
                                    r.Nome = "Belo Horizonte";
                                }),
                                "03106200, Belo Horizonte"},
        CasoDescricaoInventario{"Entidade", Com<TBEntidade>([](auto &r) {
                                    r.Codigo = 1;
                                    r.Sigla = "ANA";
                                    r.Nome = "Agência";
                                }),
                                "00001, ANA"},
        CasoDescricaoInventario{"Estacao", Com<TBEstacao>([](auto &r) {
                                    r.Codigo = 2043002;
                                    r.Nome = "Fazenda";
                                    // Set to prove that this text stays out of the caption, which
                                    // uses Nome.
                                    r.DescricaoTexto = "texto longo";
                                }),
                                "02043002, Fazenda"},
        CasoDescricaoInventario{"PlanTrab", Com<TBPlanTrab>([](auto &r) {
                                    r.Ano = 2004;
                                    r.ResponsavelSigla = "ANA";
                                    r.OperadoraSigla = "CPRM";
                                }),
                                "2004, ANA, CPRM"}),
    [](const auto &info) { return std::string(info.param.nome); });

// A field is copied only while the receiver's own is blank, so "Propria" survives "Outra" while
// the two codes and Jurisdicao come across. The second call returns false because the first left
// nothing to fill.
TEST(CatalogosPreencher, CamposListadosSoQuandoBrancos)
{
    TBSubBacia p, i;
    p.Nome = "Propria";
    i.BaciaCodigo = 4;
    i.Codigo = 40;
    i.Nome = "Outra";
    i.Jurisdicao = 1;
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_EQ(p.BaciaCodigo, 4);
    EXPECT_EQ(p.Codigo, 40);
    EXPECT_EQ(p.Nome, "Propria");
    EXPECT_EQ(p.Jurisdicao, 1);
    EXPECT_FALSE(p.PreencherBrancos(i));

    TBEstado e, ei;
    ei.CodigoIBGE = 31;
    ei.Sigla = "MG";
    EXPECT_TRUE(e.PreencherBrancos(ei));
    EXPECT_EQ(e.CodigoIBGE, 31);
    EXPECT_EQ(e.Sigla, "MG");

    TBEntidade en;
    EXPECT_FALSE(en.PreencherBrancos(e));  // another class: nothing
}

// Setting a position past the end extends the list and fills the gap with 0: SetEstado(3, 31) on
// an empty list gives 0, 0, 31. Reading past the end throws instead of extending.
TEST(TBRio, EstadosQueORioAtravessa)
{
    TBRio r;
    EXPECT_EQ(r.GetNumEstados(), 0);
    EXPECT_THROW(r.GetEstado(1), ERangeError);
    r.SetEstado(3, 31);
    EXPECT_EQ(r.GetNumEstados(), 3);
    EXPECT_EQ(r.GetEstado(1), 0);
    EXPECT_EQ(r.GetEstado(3), 31);
    // A negative count is ignored and leaves the list at 3, whereas a smaller valid count cuts it.
    r.SetNumEstados(-1);
    EXPECT_EQ(r.GetNumEstados(), 3);
    r.SetNumEstados(1);
    EXPECT_EQ(r.GetNumEstados(), 1);

    TBRio vazio, outro;
    outro.SetEstado(1, 29);
    outro.SetEstado(2, 31);
    EXPECT_TRUE(vazio.PreencherBrancos(outro));
    EXPECT_EQ(vazio.Estados(), TVetorInt({29, 31}));
    // The list is taken whole or not at all. Here r holds one entry, a 0 left by the cut, and that
    // is enough to keep the two entries of outro out.
    EXPECT_FALSE(r.PreencherBrancos(outro));
    EXPECT_EQ(r.GetNumEstados(), 1);  // own list stays
}

TEST(TBEstacao, PadroesEImagens)
{
    TBEstacao e;
    EXPECT_EQ(e.TipoEstacaoEscala, 0);
    EXPECT_EQ(e.TipoEstacaoTelemetrica, 0);
    EXPECT_EQ(e.TipoRedeBasica, NULO_INT);
    EXPECT_EQ(e.Latitude, NULO_COORDENADA);
    EXPECT_EQ(e.GetNumImagens(), 0);
    e.SetImagemID(1, 10);
    e.SetImagemID(2, 11);
    // Jumps from 2 images to 5, so positions 3 and 4 come into being with ID 0.
    e.SetImagemID(5, 14);
    EXPECT_EQ(e.GetNumImagens(), 5);
    EXPECT_EQ(e.GetImagemID(3), 0);
    EXPECT_EQ(e.GetImagemID(4), 0);
    EXPECT_EQ(e.GetImagemID(5), 14);
    EXPECT_THROW(e.GetImagemID(6), ERangeError);
    // Writing extends the list only upwards; position 0 is rejected because positions start at 1.
    EXPECT_THROW(e.SetImagemID(0, 1), ERangeError);
    e.SetNumImagens(-1);
    EXPECT_EQ(e.GetNumImagens(), 5);
    e.SetNumImagens(0);
    EXPECT_EQ(e.GetNumImagens(), 0);
}

struct CasoOperando {
    const char *nome;
    double inicio, fim;
    int esperado;
};

class OperandoTest : public ::testing::TestWithParam<CasoOperando> {};

// Passing the reference date, 10 May 2020, keeps the result independent of the day the test runs.
TEST_P(OperandoTest, PeriodoDeTelemetria)
{
    const auto c = GetParam();
    TBEstacao e;
    e.TipoEstacaoTelemetrica = 0;  // flags are not consulted
    e.PeriodoTelemetricaInicio = c.inicio;
    e.PeriodoTelemetricaFim = c.fim;
    EXPECT_EQ(e.GetOperando(Dia(10, 5, 2020)), c.esperado);
}

// The start day itself counts as operating. A filled end date gives 0 whether it lies before the
// reference date (2000) or after it (2030), so only an open period yields 1.
INSTANTIATE_TEST_SUITE_P(
    Tabela, OperandoTest,
    ::testing::Values(CasoOperando{"SemInicio", NULO_DATA, NULO_DATA, 0},
                      CasoOperando{"ComecaAmanha", Dia(11, 5, 2020), NULO_DATA, 0},
                      CasoOperando{"ComecouHoje", Dia(10, 5, 2020), NULO_DATA, 1},
                      CasoOperando{"ComecouAntes", Dia(1, 1, 1990), NULO_DATA, 1},
                      CasoOperando{"JaTerminou", Dia(1, 1, 1990), Dia(1, 1, 2000), 0},
                      CasoOperando{"TerminaDepois", Dia(1, 1, 1990), Dia(1, 1, 2030), 0}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(TBEstacao, OperandoHojeComQualquerMonitoramento)
{
    TBEstacao e;
    EXPECT_EQ(e.GetOperando(), 0);
    e.PeriodoEscalaInicio = Dia(1, 1, 1980);
    e.PeriodoEscalaFim = Dia(1, 1, 1990);
    EXPECT_EQ(e.GetOperando(), 0);
    // Without an argument the reference is today, so a period opened today counts. The scale
    // period that closed in 1990 does not stop this other one from giving 1.
    e.PeriodoPiezometriaInicio = QDateParaData(QDate::currentDate());
    EXPECT_EQ(e.GetOperando(), 1);
}

// A new station's flags start at 0, which is a value and not a blank, so they are not filled.
// TipoRedeBasica starts null and therefore is.
TEST(TBEstacaoPreencher, FlagsSoQuandoNulosEImagensNunca)
{
    TBEstacao p, i;
    i.TipoEstacaoEscala = 1;
    i.TipoRedeBasica = 1;
    i.PeriodoEscalaInicio = Dia(1, 1, 2000);
    i.Latitude = -19.5;
    i.Historico = "h";
    i.SetImagemID(1, 99);
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_EQ(p.TipoEstacaoEscala, 0);  // a new station takes no flag
    EXPECT_EQ(p.TipoRedeBasica, 1);
    EXPECT_EQ(p.PeriodoEscalaInicio, Dia(1, 1, 2000));
    EXPECT_EQ(p.Latitude, -19.5);
    EXPECT_EQ(p.Historico, "h");
    EXPECT_EQ(p.GetNumImagens(), 0);
    p.TipoEstacaoSedimentos = NULO_INT;  // as after loading a null column
    i.TipoEstacaoSedimentos = 1;
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_EQ(p.TipoEstacaoSedimentos, 1);
    // False although i still has an image that p lacks: images take no part in filling or in the
    // result.
    EXPECT_FALSE(p.PreencherBrancos(i));
}

TEST(TBPlanTrab, LinhasIndependentes)
{
    TBPlanTrabPonto ponto;
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(ponto.GetMesVisita(m), NULO_INT);
    EXPECT_THROW(ponto.GetMesVisita(0), ERangeError);
    EXPECT_THROW(ponto.SetMesVisita(13, 1), ERangeError);
    ponto.SetMesVisita(12, 1);
    ponto.Roteiro = 3;

    TBPlanTrabPonto copia;
    // Copies the month visits as well as the plain fields, which the two checks below confirm.
    copia.Copiar(ponto);
    EXPECT_EQ(copia.GetMesVisita(12), 1);
    EXPECT_EQ(copia.Roteiro, 3);

    auto plano = std::make_unique<TBPlanTrab>();
    plano->AdicionarPonto(ponto);
    plano->AdicionarPonto(copia);
    EXPECT_EQ(plano->GetNumPontos(), 2);
    EXPECT_THROW(plano->GetPonto(3), ERangeError);
    EXPECT_THROW(plano->GetPonto(0), ERangeError);

    QList<TBPlanTrabPonto> lista;
    plano->CopiarPontos(lista);
    TBPlanTrab outro;
    outro.AdicionarPonto(TBPlanTrabPonto());
    // Replaces the list instead of appending: the point added just before disappears and the count
    // is 2, not 3.
    outro.DefinirPontos(lista);
    EXPECT_EQ(outro.GetNumPontos(), 2);
    // The source plan and the intermediate list are changed, and the plan is destroyed, before
    // outro is read. Any storage shared with them would show up as 77, 88 or an invalid access.
    // Note that lista[1] is the second point, while GetPonto(1) is the first.
    plano->GetPonto(1).Roteiro = 77;
    lista[1].Roteiro = 88;
    plano.reset();
    EXPECT_EQ(outro.GetPonto(1).Roteiro, 3);
    EXPECT_EQ(outro.GetPonto(2).Roteiro, 3);
    EXPECT_EQ(outro.GetPonto(2).GetMesVisita(12), 1);
}

TEST(TBPlanTrab, PreencherSempreVerdadeiro)
{
    TBPlanTrab p, i;
    i.ResponsavelSigla = "ANA";
    // True here does not mean that something was copied: the Sigla stays empty. Only a record of
    // another class gets false.
    EXPECT_TRUE(p.PreencherBrancos(i));
    EXPECT_TRUE(p.ResponsavelSigla.isEmpty());
    EXPECT_FALSE(p.PreencherBrancos(TBBacia()));
}
