/*
 * Pins the rules that records share: display names by type number, filling blank fields from
 * another record, index limits, status marks, and the text forms of codes, dates and hours. Tables
 * of rows drive the parameterized tests, while the plain tests carry one variable through several
 * calls, so there the order of the steps matters. The fill functions change their target in place
 * and return whether they changed it, so the tests check both the flag and the value left behind.
 */
#include "core/Registro.h"
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/RegistroFormato.h"
#include "common/LocaleTeste.h"

#include <gtest/gtest.h>

#include <QLocale>

struct CasoNome {
    int tipo;
    const char *nome;
};

class NomeTipoRegistroTest : public ::testing::TestWithParam<CasoNome> {};

TEST_P(NomeTipoRegistroTest, NomeDeExibicao)
{
    EXPECT_EQ(NomeTipoRegistro(GetParam().tipo), QString::fromUtf8(GetParam().nome));
}

// Numbers without a name give an empty text, not an error: that holds for 27 and 39 as well as for
// 0, 40, 100 and -1. Names are not unique, since tregVazoes and tregUniaoVazoes both give
// "Vazões", so a name cannot be turned back into a type.
INSTANTIATE_TEST_SUITE_P(
    Tabela, NomeTipoRegistroTest,
    ::testing::Values(CasoNome{tregBacia, "Bacia"}, CasoNome{tregSubBacia, "Sub-bacia"},
                      CasoNome{tregMunicipio, "Município"}, CasoNome{tregEstacao, "Estação"},
                      CasoNome{tregPlanTrab, "Programa de Operação"},
                      CasoNome{tregCotasDuplas, "Cotas 2 Leituras"},
                      CasoNome{tregCotas24, "Cotas Horárias"}, CasoNome{tregVazoes, "Vazões"},
                      CasoNome{tregQualAgua, "Qualidade da Água"},
                      CasoNome{tregResumoDescarga, "Resumo de Descarga Líquida"},
                      CasoNome{tregVazoes24, "Vazões Horárias"},
                      CasoNome{tregMedicaoDescarga, "Medição de Descarga"},
                      CasoNome{tregTipoFormaTransmissao, "Tipo de Forma de Transmissão"},
                      CasoNome{tregFichaDescritiva, "Fichas Descritivas"},
                      CasoNome{tregFichaReferenciaNivel, "Ficha Referência de Nível"},
                      CasoNome{tregUniaoCotas, "Cotas"}, CasoNome{tregUniaoVazoes, "Vazões"},
                      CasoNome{tregUniaoChuvas, "Chuvas"}, CasoNome{27, ""}, CasoNome{39, ""},
                      CasoNome{0, ""}, CasoNome{40, ""}, CasoNome{100, ""}, CasoNome{-1, ""}));

// The same variable goes through all the calls on i: null from null returns false, 0 then fills
// it, and 5 is refused because 0 counts as a value and not as a blank.
TEST(PreencherCampos, EscalarSoQuandoProprioNuloEOutroNao)
{
    int i = NULO_INT;
    EXPECT_FALSE(TBRegistro::PreencherInteiro(i, NULO_INT));
    EXPECT_EQ(i, NULO_INT);
    EXPECT_TRUE(TBRegistro::PreencherInteiro(i, 0));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(TBRegistro::PreencherInteiro(i, 5));
    EXPECT_EQ(i, 0);

    double r = NULO_REAL;
    EXPECT_TRUE(TBRegistro::PreencherReal(r, -3.5));
    EXPECT_EQ(r, -3.5);
    // The date form works on the same double as the real form; r still holds -3.5, so 1.0 is
    // refused.
    EXPECT_FALSE(TBRegistro::PreencherData(r, 1.0));
    EXPECT_EQ(r, -3.5);
    double h = NULO_REAL;
    EXPECT_FALSE(TBRegistro::PreencherHora(h, NULO_REAL));
    // The hour call before this left h null, so the coordinate can still fill it, and 0.0 is a
    // valid value to fill with.
    EXPECT_TRUE(TBRegistro::PreencherCoordenada(h, 0.0));

    QString t;
    // For texts the empty string plays the part of null, both as target and as source.
    EXPECT_FALSE(TBRegistro::PreencherTexto(t, QString()));
    EXPECT_TRUE(TBRegistro::PreencherTexto(t, QStringLiteral("a")));
    EXPECT_FALSE(TBRegistro::PreencherTexto(t, QStringLiteral("b")));
    EXPECT_EQ(t, QStringLiteral("a"));
}

// One row: the record's own value and status, those of the other record, whether the status-4 rule
// applies, then the pair and the flag expected afterwards.
struct CasoValorStatus {
    double valor;
    int status;
    double outroValor;
    int outroStatus;
    bool quatro;
    double valorFinal;
    int statusFinal;
    bool resultado;
};

class ValorStatusTest : public ::testing::TestWithParam<CasoValorStatus> {};

TEST_P(ValorStatusTest, Regra)
{
    const auto c = GetParam();
    double v = c.valor;
    int s = c.status;
    // v and s are changed in place, so they are copies and the row stays as the reference for the
    // checks below.
    EXPECT_EQ(TBRegistro::PreencherValorStatus(v, s, c.outroValor, c.outroStatus, c.quatro),
              c.resultado);
    EXPECT_EQ(v, c.valorFinal);
    EXPECT_EQ(s, c.statusFinal);
}

constexpr double SEM_VALOR = NULO_REAL;
// A change of status alone counts as a change: a null with status 0 that meets a null with status
// 4 ends with status 4 and returns true. With quatro false the same pair stays at status 0 and
// returns false.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ValorStatusTest,
    ::testing::Values(
        // value filled: status follows
        CasoValorStatus{SEM_VALOR, 0, 5.0, 2, true, 5.0, 2, true},
        CasoValorStatus{SEM_VALOR, 3, 5.0, 1, true, 5.0, 1, true},
        // own value present: nothing
        CasoValorStatus{1.0, 1, 5.0, 2, true, 1.0, 1, false},
        // status 4 without a value passes into a blank day
        CasoValorStatus{SEM_VALOR, 0, SEM_VALOR, 4, true, SEM_VALOR, 4, true},
        // ... but not into a day with a status
        CasoValorStatus{SEM_VALOR, 3, SEM_VALOR, 4, true, SEM_VALOR, 3, false},
        // the status-4 rule looks at the statuses only
        CasoValorStatus{2.0, 0, SEM_VALOR, 4, true, 2.0, 4, true},
        // other statuses without a value pass nothing
        CasoValorStatus{SEM_VALOR, 0, SEM_VALOR, 3, true, SEM_VALOR, 0, false},
        // climate: no status-4 exception
        CasoValorStatus{SEM_VALOR, 0, SEM_VALOR, 4, false, SEM_VALOR, 0, false},
        CasoValorStatus{SEM_VALOR, 0, 7.0, 3, false, 7.0, 3, true}));

TEST(PreencherCampos, ValorInteiroComStatus)
{
    // The integer form, called here without the quatro argument; a value that fills a null brings
    // its status along in either setting, as the rows with 5.0 and 7.0 show.
    int v = NULO_INT, s = 0;
    EXPECT_TRUE(TBRegistro::PreencherValorStatus(v, s, 12, 2));
    EXPECT_EQ(v, 12);
    EXPECT_EQ(s, 2);
}

TEST(VerificarIndice, ForaDosLimitesLevantaERangeError)
{
    // Both limits belong to the range: 1 and 31 pass, while their neighbours 0 and 32 throw.
    EXPECT_NO_THROW(TBRegistro::VerificarIndice(1, 1, 31));
    EXPECT_NO_THROW(TBRegistro::VerificarIndice(31, 1, 31));
    EXPECT_THROW(TBRegistro::VerificarIndice(0, 1, 31), ERangeError);
    EXPECT_THROW(TBRegistro::VerificarIndice(32, 1, 31), ERangeError);
}

// One status with the mark expected from each of the five functions.
struct CasoSimbolo {
    int status;
    const char *cotas, *vazoes, *chuvas, *clima, *qualAgua;
};

class SimboloStatusTest : public ::testing::TestWithParam<CasoSimbolo> {};

TEST_P(SimboloStatusTest, MarcaPorClasse)
{
    const auto c = GetParam();
    EXPECT_EQ(SimbolosStatus::Cotas(c.status), QString::fromUtf8(c.cotas));
    EXPECT_EQ(SimbolosStatus::Vazoes(c.status), QString::fromUtf8(c.vazoes));
    EXPECT_EQ(SimbolosStatus::Chuvas(c.status), QString::fromUtf8(c.chuvas));
    EXPECT_EQ(SimbolosStatus::Clima(c.status), QString::fromUtf8(c.clima));
    EXPECT_EQ(SimbolosStatus::QualAgua(c.status), QString::fromUtf8(c.qualAgua));
}

// The same status reads differently by class: 4 gives "#" for Cotas and Vazoes, "$" for Chuvas,
// nothing for Clima and "ND" for QualAgua. A status with no mark, such as -1 or 8, gives an empty
// text and does not throw.
INSTANTIATE_TEST_SUITE_P(Tabela, SimboloStatusTest,
                         ::testing::Values(CasoSimbolo{-1, "", "", "", "", ""},
                                           CasoSimbolo{0, "", "", "", "", ""},
                                           CasoSimbolo{1, "", "", "", "", ""},
                                           CasoSimbolo{2, "*", "*", "*", "*", "<"},
                                           CasoSimbolo{3, "?", "?", "?", "?", "VA"},
                                           CasoSimbolo{4, "#", "#", "$", "", "ND"},
                                           CasoSimbolo{5, "!", "", "", "", ">"},
                                           CasoSimbolo{6, "@", "", "", "", ""},
                                           CasoSimbolo{7, "/", "", "", "", ""},
                                           CasoSimbolo{8, "", "", "", "", ""}));

TEST(RegistroFormato, FormatosDosItensENulos)
{
    // It needs a name to live until the end of the test; an unnamed temporary would be destroyed
    // on this line.
    const TLocaleGuardado locale;
    // The item number picks the format: 20010 pads to eight digits and 80010 to five, while 30010
    // leaves 4 as it is. Either null, real or integer, gives an empty text.
    EXPECT_EQ(FormatarCodigoItem(20010, 1234567), "01234567");
    EXPECT_EQ(FormatarCodigoItem(30010, 4), "4");
    EXPECT_EQ(FormatarCodigoItem(80010, 12), "00012");
    EXPECT_EQ(FormatarCodigoItem(190010, 2004), "2004");
    EXPECT_EQ(FormatarCodigoItem(20010, NULO_REAL), "");
    EXPECT_EQ(FormatarCodigoItem(20010, NULO_INT), "");
    // A code with no item format: the general form, and empty for either null.
    EXPECT_EQ(FormatarCodigo(QString(), 12345678901.0), "12345678901");
    EXPECT_EQ(FormatarCodigo(QString(), 583.0), "583");
    EXPECT_EQ(FormatarCodigo(QString(), 1234567), "1234567");
    EXPECT_EQ(FormatarCodigo(QString(), NULO_REAL), "");
    EXPECT_EQ(FormatarCodigo(QString(), NULO_INT), "");
    // An explicit format sets the least width, so 12 becomes 00012, but a null stays empty and is
    // not padded to zeros.
    EXPECT_EQ(FormatarCodigo(QStringLiteral("00000"), 12), "00012");
    EXPECT_EQ(FormatarCodigo(QStringLiteral("00000"), NULO_INT), "");
    const double d = QDateParaData(QDate(2004, 3, 9));
    // One date, two forms: item 100010 shows only month and year, item 140010 the whole day.
    EXPECT_EQ(FormatarDataItem(100010, d), "03/2004");
    EXPECT_EQ(FormatarDataItem(140010, d), "09/03/2004");
    // A null date shows as a dash, unlike a null code, which shows as nothing; the hour below
    // follows the date.
    EXPECT_EQ(FormatarDataItem(140010, NULO_DATA), "-");
    EXPECT_EQ(FormatarHoraItem(100020, QTimeParaHora(QTime(7, 5))), "07:05");
    EXPECT_EQ(FormatarHoraItem(100020, NULO_DATA), "-");
}
