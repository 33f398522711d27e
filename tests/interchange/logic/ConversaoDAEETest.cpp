// The conversion of the DAEE import: the text rules of each series, and the
// rows, counters and summary entries that the rainfall and the stage
// conversions write into a fresh intermediate database from DAEE working
// copies that the tests build.
#include "DAEETeste.h"
#include "AcompanhamentoGravado.h"

#include "interchange/logic/ConversaoDAEE.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/TextoAgencia.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/LocaleTeste.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <cmath>
#include "common/TextoTeste.h"

namespace {

// ---- The text rules ----

struct CasoValor {
    // The source text given to the rule. Conferir does not read it, so checks whose input is built
    // elsewhere leave it as "" and give just the value and the status.
    const char *texto;
    double valor;  // NAN: null
    // Checked apart from the value, because a null may come with either status: a stage text
    // "9.999" is null with status 1, while an empty text is null with status 0.
    int status;
};

// Compares a rule's result with its case. NAN equals nothing, itself included, so an expected null
// is tested with EhNulo and any other value by comparison.
void Conferir(const TValorDAEE &v, const CasoValor &c)
{
    if (std::isnan(c.valor))
        EXPECT_TRUE(EhNulo(v.Valor)) << v.Valor;
    else
        EXPECT_DOUBLE_EQ(v.Valor, c.valor);
    EXPECT_EQ(v.Status, c.status);
}

// The null markers are matched as texts and not as numbers: "999,9" and "999.9" are null, but
// "999,90" is the value 999.9 with status 1. "9.999" is an ordinary value here, unlike in the
// stage rules.
TEST(RegrasDAEE, RainfallTexts)
{
    const CasoValor casos[] = {
        {"", NAN, 0},         {"888,8", NAN, 0}, {"999,9", NAN, 0}, {"888.8", NAN, 0},    {"999.9", NAN, 0},
        {"12,5", 12.5, 1},    {"12.5", 12.5, 1}, {"0", 0, 1},       {"999,90", 999.9, 1}, {"9.999", 9.999, 1},
        {"100000", 100000, 1},
    };
    for (const CasoValor &c : casos) {
        SCOPED_TRACE(c.texto);
        Conferir(ValorChuvaDAEE(S(c.texto)), c);
    }
    // Only the first comma becomes a point; what is still no number is
    // refused, the word null too.
    for (const char *t : {"1,2,3", "abc", "12-", "1e3", "null"}) {
        // "1e3" is in the list because a general number parser would read it as 1000; the rule has
        // to refuse the exponent form.
        SCOPED_TRACE(t);
        EXPECT_THROW(ValorChuvaDAEE(S(t)), ECampoInvalido);
    }
}

// The decimal sign matters in these rules: "9,999" is the value 9.999, while "9.999" is null yet
// keeps status 1. The other null texts, such as "99999,999" and "100000", give status 0.
TEST(RegrasDAEE, StageAndDischargeTexts)
{
    const CasoValor casos[] = {
        {"", NAN, 0},      {"99999,999", NAN, 0}, {"100000", NAN, 0}, {"99999.999", NAN, 0},
        {"9.999", NAN, 1}, {"9,999", 9.999, 1},   {"150", 150, 1},    {"12,5", 12.5, 1},
        {"-12", -12, 1},   {"0", 0, 1},
    };
    // Each case runs with both values of the flag, since stage readings and discharges differ in
    // how they treat a trailing minus and none of these texts has one.
    for (const CasoValor &c : casos) {
        SCOPED_TRACE(c.texto);
        Conferir(ValorCotaDAEE(S(c.texto), false), c);
        Conferir(ValorCotaDAEE(S(c.texto), true), c);
    }
    // A stage reading's trailing minus goes to the front; a discharge's stays.
    Conferir(ValorCotaDAEE(S("12-"), true), {"12-", -12, 1});
    // Both changes apply to one text: the minus goes to the front and the comma becomes a point,
    // so "1,5-" reads as -1.5.
    Conferir(ValorCotaDAEE(S("1,5-"), true), {"1,5-", -1.5, 1});
    EXPECT_THROW(ValorCotaDAEE(S("12-"), false), ECampoInvalido);
    EXPECT_THROW(ValorCotaDAEE(S("null"), true), ECampoInvalido);
}

// Texts longer than the rules keep on the stack read the same way, and a
// text that does not read is named as the rules left it.
TEST(RegrasDAEE, LongTextsAndTheTextAFailureNames)
{
    // Forty leading zeros lengthen a text without changing its value, so each long text must give
    // the result of its short form.
    const QString zeros(40, QLatin1Char('0'));
    Conferir(ValorChuvaDAEE(zeros + S("12,5")), {"", 12.5, 1});
    Conferir(ValorCotaDAEE(zeros + S("1,5-"), true), {"", -1.5, 1});
    Conferir(ValorCotaDAEE(zeros + S("9,75"), false), {"", 9.75, 1});
    // The minus is moved before the mean is taken: (-30 + 40) / 2 = 5.
    Conferir(MediaCotasDAEE(zeros + S("30-"), zeros + S("40")), {"", 5, 1});
    // The expected texts show how far each rule got before it failed. Rainfall changes the first
    // comma and leaves the second, a stage reading changes both and brings the minus to the front,
    // even from before the final "x", and a discharge keeps its minus where it was.
    const struct {
        QString texto;
        int regra;  // 0 rainfall, 1 stage reading, 2 discharge
        QString nomeado;
    } casos[] = {
        {S("1,2,3"), 0, S("1.2,3")},
        {S("1,2,3-"), 1, S("-1.2.3")},
        {S("1,2-3"), 2, S("1.2-3")},
        {zeros + S("1,2,3-x"), 1, S("-") + zeros + S("1.2.3x")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        try {
            // Rule 0 goes to the rainfall function; the other two share ValorCotaDAEE, whose flag
            // is true for a stage reading (1) and false for a discharge (2).
            if (c.regra == 0)
                ValorChuvaDAEE(c.texto);
            else
                ValorCotaDAEE(c.texto, c.regra == 1);
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL
            // would leave the test at the first one.
            ADD_FAILURE() << "read a text that is no number";
        } catch (const ECampoInvalido &e) {
            EXPECT_TRUE(e.Mensagem().contains(c.nomeado)) << e.Mensagem().toStdString();
        }
    }
}

// A mean needs both readings: if either is null, the result is null with status 0. Two zeros give
// the mean 0 but also status 0, while "0" and "2" give 1 with status 1. The pair of 2147483647
// checks that the sum, which does not fit in 32 bits, does not overflow.
TEST(RegrasDAEE, TheDaysMeanOfTwoReadings)
{
    const struct {
        const char *r1, *r2;
        double media;
        int status;
    } casos[] = {
        {"0", "0", 0, 0},        {"0", "2", 1, 1},       {"151", "152", 151.5, 1}, {"30-", "40", 5, 1},
        {"-30", "-40", -35, 1},  {"", "", NAN, 0},       {"150", "", NAN, 0},      {"", "150", NAN, 0},
        {"100000", "150", NAN, 0}, {"9.999", "150", NAN, 0}, {"9.999", "9.999", NAN, 0},
        {"2147483647", "2147483647", 2147483647.0, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.r1) + " / " + c.r2);
        Conferir(MediaCotasDAEE(S(c.r1), S(c.r2)), {"", c.media, c.status});
    }
    // Two readings with values must be whole numbers.
    EXPECT_THROW(MediaCotasDAEE(S("150,5"), S("150")), ECampoInvalido);
    // "0.0" is refused although its value is zero: the reading is judged by its text, so this pair
    // is not taken for the two zeros that give a mean of 0.
    EXPECT_THROW(MediaCotasDAEE(S("0"), S("0.0")), ECampoInvalido);
}

// Texts pass through unchanged and numbers are written with the locale's decimal sign. The result
// then meets the text rules, so its exact form counts: 999.9 has to come out as "999,9" to be
// recognised as a null marker.
TEST(RegrasDAEE, SourceValuesAsTextsInTheLocalesNumberFormat)
{
    {
        // The block ends this guard's life before the C locale's guard is made below, so the two
        // never overlap. The expected numbers here have a comma, and the one after the block a
        // point.
        TLocaleGuardado brasil;
        EXPECT_EQ(TextoValorDAEE(QVariant()), QString());
        EXPECT_EQ(TextoValorDAEE(QVariant(QString())), QString());
        EXPECT_EQ(TextoValorDAEE(S("12-")), S("12-"));
        EXPECT_EQ(TextoValorDAEE(S("9.999")), S("9.999"));
        EXPECT_EQ(TextoValorDAEE(12.5), S("12,5"));
        EXPECT_EQ(TextoValorDAEE(999.9), S("999,9"));
        // A single-precision column's value by its own shortest text.
        EXPECT_EQ(TextoValorDAEE(double(999.9f)), S("999,9"));
        EXPECT_EQ(TextoValorDAEE(3.0), S("3"));
        EXPECT_EQ(TextoValorDAEE(-0.25), S("-0,25"));
        // Small numbers must be written out in plain decimals, because the rainfall rule refuses a
        // text with an exponent.
        EXPECT_EQ(TextoValorDAEE(1e-7), S("0,0000001"));
        EXPECT_EQ(TextoValorDAEE(1234567.0), S("1234567"));
        EXPECT_EQ(TextoValorDAEE(QVariant(qint64(100000))), S("100000"));
    }
    TLocaleGuardado c(QLocale::c());
    EXPECT_EQ(TextoValorDAEE(12.5), S("12.5"));
}

// ---- The conversions ----

class ConversaoDAEE : public LocaleBrasil {
protected:
    // Gives each test an empty intermediate file in its own temporary folder and leaves m_inter
    // connected to it. The file is created before the connection is opened on it.
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test goes on
        // without a folder to write in.
        ASSERT_TRUE(m_pasta.isValid());
        NovoArquivoIntermediario(m_pasta.filePath(INTERMEDIARIO_DAEE), 4096);
        m_inter.TipoBanco = tbdArquivoAccess;
        m_inter.FonteDados = m_pasta.filePath(INTERMEDIARIO_DAEE);
        m_inter.Conectar();
    }

    // Converts from the current m_daee into m_inter. Calls within one test add to the same file,
    // so a second call finds the rows of the first; a test that needs an empty file makes another
    // one.
    TResultadoConversaoDAEE Chuvas(const QStringList &estacoes, const TPeriodoDAEE &periodo,
                                   TAcompanhamento *relator = nullptr)
    {
        return ConverterPluviometricos(m_daee->Banco(), m_inter, estacoes, periodo, relator);
    }
    // Writes the stage rows and the discharge rows from the same source months. Both tables take
    // their identifiers from one sequence, which is why the tests load a month's discharge as
    // record 4 after stage records 1 to 3.
    TResultadoConversaoDAEE Cotas(const QStringList &estacoes, const TPeriodoDAEE &periodo,
                                  TAcompanhamento *relator = nullptr)
    {
        return ConverterFluviometricos(m_daee->Banco(), m_inter, estacoes, periodo, relator);
    }

    // Loads one written record as its concrete type. The cast is not checked, so TReg must be the
    // class that belongs to tipo. A null result stays null, and callers test for it before using
    // the record.
    template <class TReg>
    std::unique_ptr<TReg> Carregar(TTipoRegistro tipo, double id)
    {
        // The storage object is a temporary that ends with this statement; the record outlives it
        // because its ownership passes to the returned pointer.
        std::unique_ptr<TBRegistro> r = m_inter.CriarArmazenador(tipo)->Carregar(id);
        return std::unique_ptr<TReg>(static_cast<TReg *>(r.release()));
    }
    // One column of every row of the table, in order of identifier.
    QStringList Coluna(const QString &tabela, const QString &coluna)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text. A
        // statement that fails is reported here and gives an empty list.
        QSqlQuery q(m_inter.Conexao());
        EXPECT_TRUE(q.exec(S("SELECT %1 FROM %2 ORDER BY RegistroID").arg(coluna, tabela)));
        QStringList l;
        while (q.next())
            l << (q.value(0).isNull() ? S("null") : q.value(0).toString());
        // A null is written as the word "null" so that it differs from an empty text in the
        // compared lists.
        return l;
    }

    // Declared first and so destroyed last: m_inter is gone before the folder that holds its file
    // is removed.
    QTemporaryDir m_pasta;
    // Made with the default column type. A test that needs numeric columns replaces the whole
    // object, and must do so before it adds stations, since the new copy starts empty.
    std::unique_ptr<TCopiaDAEETeste> m_daee = std::make_unique<TCopiaDAEETeste>();
    TDBanco m_inter;
};

// The source has a column for each of 31 days whatever the month, and all are filled here. 2004 is
// a leap year and 1900 is not, being divisible by 100 and not by 400, so day 29 is kept in the
// first and dropped in the second.
TEST_F(ConversaoDAEE, FebruaryKeepsDayTwentyNineInALeapYearOnly)
{
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    m_daee->Chuvas(1, S("200402"), Dias(1, 31, S("5")));
    m_daee->Chuvas(1, S("190002"), Dias(1, 31, S("5")));
    m_daee->Posto(2, S("777"), S("Rio"));
    m_daee->Cotas(2, S("200402"), Dias(1, 31, S("100")), Dias(1, 31, S("102")), Dias(1, 31, S("3")));
    // The code is chosen with leading zeros while the station's prefix has none; the two match by
    // number.
    const TResultadoConversaoDAEE chuvas = Chuvas({S("00012345")}, {1, 1900, 12, 2004});
    EXPECT_EQ(chuvas.LinhasChuvas, 2);
    const TResultadoConversaoDAEE cotas = Cotas({S("777")}, {1, 2004, 12, 2004});
    EXPECT_EQ(cotas.LinhasCotas, 3);
    EXPECT_EQ(cotas.LinhasVazoes, 1);

    // Rows in order of month: 1900 first.
    auto c1900 = Carregar<TBChuvas>(tregChuvas, 1);
    auto c2004 = Carregar<TBChuvas>(tregChuvas, 2);
    ASSERT_TRUE(c1900 && c2004);
    EXPECT_EQ(c1900->Data, CodificarData(1, 2, 1900));
    EXPECT_EQ(c2004->Data, CodificarData(1, 2, 2004));
    EXPECT_EQ(c2004->GetChuva(29), 5);
    EXPECT_EQ(c2004->GetChuvaStatus(29), 1);
    EXPECT_EQ(c1900->GetChuva(28), 5);
    EXPECT_TRUE(EhNulo(c1900->GetChuva(29)));
    EXPECT_EQ(c1900->GetChuvaStatus(29), 0);
    // Days past the end of both months must be null with status 0, although the source has the
    // value 5 for them.
    for (auto *r : {c1900.get(), c2004.get()})
        for (int d : {30, 31}) {
            EXPECT_TRUE(EhNulo(r->GetChuva(d)));
            EXPECT_EQ(r->GetChuvaStatus(d), 0);
        }
    // Identifiers 1 to 3 are the month's three stage rows: the two readings and their mean. Day 29
    // has both readings, so all three have a value there.
    for (int id = 1; id <= 3; ++id) {
        auto c = Carregar<TBCotas>(tregCotas, id);
        ASSERT_TRUE(c);
        EXPECT_FALSE(EhNulo(c->GetCota(29))) << id;
        EXPECT_TRUE(EhNulo(c->GetCota(30))) << id;
        EXPECT_EQ(c->GetCotaStatus(31), 0) << id;
    }
    // The discharge row takes the next number after the three stage rows.
    auto q = Carregar<TBVazoes>(tregVazoes, 4);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->GetVazao(29), 3);
    EXPECT_TRUE(EhNulo(q->GetVazao(30)));
}

// Every value of January is a null text, so the month writes no row but still takes identifier 1,
// and February becomes record 2.
TEST_F(ConversaoDAEE, ARainfallMonthWithoutValuesWritesNoRowButUsesANumber)
{
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    m_daee->Chuvas(1, S("200401"), {{1, S("999.9")}, {2, S("")}, {3, S("888,8")}, {31, S("999,9")}});
    m_daee->Chuvas(1, S("200402"), {{1, S("3,5")}});
    const TResultadoConversaoDAEE r = Chuvas({S("12345")}, {1, 2004, 12, 2004});
    // Chuvas counts the identifiers used, here 2, and LinhasChuvas the rows written, here 1. The
    // summary entry below gives the second count.
    EXPECT_EQ(r.Chuvas, 2);
    EXPECT_EQ(r.LinhasChuvas, 1);
    EXPECT_EQ(r.LinhasLidas, 2);
    EXPECT_EQ(Coluna(S("Chuvas"), S("RegistroID")), QStringList{S("2")});
    auto c = Carregar<TBChuvas>(tregChuvas, 2);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetChuva(1), 3.5);
    EXPECT_EQ(c->GetChuvaStatus(1), 1);
    EXPECT_TRUE(EhNulo(c->GetChuva(2)));
    EXPECT_EQ(c->GetChuvaStatus(2), 0);
    // An imported raw row of the station, its summaries left for later.
    EXPECT_EQ(c->EstacaoCodigo, 12345);
    EXPECT_EQ(c->Importado, AREA_IMPORTADO);
    EXPECT_EQ(c->NivelConsistencia, NIVEL_BRUTO);
    EXPECT_EQ(c->TipoMedicaoChuvas, 1);
    EXPECT_TRUE(EhNulo(c->Total));
    EXPECT_EQ(r.Log, S("|12345   PLU   Fazenda   Chuva: 1"));
}

// January has a discharge and no reading, so it writes one row, numbered 1. February's discharge
// "100000" is null, so it writes the three stage rows, 2 to 4, and no discharge row.
TEST_F(ConversaoDAEE, DischargesOnlyWriteTheDischargeRowAndReadingsOnlyTheThreeStageRows)
{
    m_daee->Posto(1, S("777"), S("Rio Claro"));
    m_daee->Cotas(1, S("200401"), {}, {}, {{5, S("12,5")}});
    m_daee->Cotas(1, S("200402"), {{1, S("150")}}, {{2, S("160")}}, {{3, S("100000")}});
    const TResultadoConversaoDAEE r = Cotas({S("777")}, {1, 2004, 12, 2004});
    // Despite its name, this count includes the discharge row: 1 for January and 3 for February.
    EXPECT_EQ(r.Cotas, 4);
    EXPECT_EQ(Coluna(S("Vazoes"), S("RegistroID")), QStringList{S("1")});
    EXPECT_EQ(Coluna(S("Cotas"), S("RegistroID")), (QStringList{S("2"), S("3"), S("4")}));
    EXPECT_EQ(Coluna(S("Cotas"), S("Hora")),
              (QStringList{S("1900-01-01 07:00:00"), S("1900-01-01 17:00:00"), S("null")}));
    // The third row is the daily mean: MediaDiaria is 1 and its hour is null. It is written even
    // though no day of this month has both readings, so it holds no value.
    EXPECT_EQ(Coluna(S("Cotas"), S("MediaDiaria")), (QStringList{S("0"), S("0"), S("1")}));
    EXPECT_EQ(Coluna(S("Cotas"), S("TipoMedicaoCotas")), (QStringList{S("1"), S("1"), S("1")}));
    EXPECT_EQ(Coluna(S("Vazoes"), S("MediaDiaria")), QStringList{S("1")});
    EXPECT_EQ(Coluna(S("Vazoes"), S("MetodoObtencaoVazoes")), QStringList{S("1")});
    EXPECT_EQ(Coluna(S("Cotas"), S("NivelConsistencia")), (QStringList{S("1"), S("1"), S("1")}));
    EXPECT_EQ(Coluna(S("Cotas"), S("Data")),
              (QStringList{S("2004-02-01 00:00:00"), S("2004-02-01 00:00:00"), S("2004-02-01 00:00:00")}));
    EXPECT_EQ(r.Log, S("|777   FLU   Rio Claro   Cota:1|777   FLU   Rio Claro   Cota2:1|777   FLU   Rio Claro   Vazão:1"));
}

// Eight days of one month go through a single conversion, each day with its own mix of values. Day
// 5 shows all the rules: "30-" and "40" give -30, 40 and the mean 5, and the discharge "9.999" is
// null with status 1. On day 3 two zeros, each with status 1, give a mean with status 0.
TEST_F(ConversaoDAEE, EachDayOfTwoReadingsAndADischarge)
{
    const struct {
        int dia;
        const char *c07, *c18, *vazao;
        double l1;  // NAN: null
        int s1;
        double l2;
        int s2;
        double media;
        int sm;
        double q;
        int sq;
    } casos[] = {
        {1, "100000", "150", "12,5", NAN, 0, 150, 1, NAN, 0, 12.5, 1},  // one reading: no mean
        {2, "9.999", "150", "", NAN, 1, 150, 1, NAN, 0, NAN, 0},
        {3, "0", "0", "0", 0, 1, 0, 1, 0, 0, 0, 1},
        {4, "0", "2", "99999,999", 0, 1, 2, 1, 1, 1, NAN, 0},
        {5, "30-", "40", "9.999", -30, 1, 40, 1, 5, 1, NAN, 1},
        {6, "151", "152", "99999.999", 151, 1, 152, 1, 151.5, 1, NAN, 0},
        {7, "", "", "1,25", NAN, 0, NAN, 0, NAN, 0, 1.25, 1},
        {8, "150", "", "", 150, 1, NAN, 0, NAN, 0, NAN, 0},
    };
    // The table above is turned into one map per source column, keyed by day, which is the form
    // the working copy takes.
    QMap<int, QVariant> c07, c18, vazao;
    for (const auto &c : casos) {
        c07[c.dia] = S(c.c07);
        c18[c.dia] = S(c.c18);
        vazao[c.dia] = S(c.vazao);
    }
    m_daee->Posto(1, S("777"), S("Rio"));
    m_daee->Cotas(1, S("200403"), c07, c18, vazao);
    Cotas({S("777")}, {1, 2004, 12, 2004});
    auto l1 = Carregar<TBCotas>(tregCotas, 1);
    auto l2 = Carregar<TBCotas>(tregCotas, 2);
    auto m = Carregar<TBCotas>(tregCotas, 3);
    auto q = Carregar<TBVazoes>(tregVazoes, 4);
    ASSERT_TRUE(l1 && l2 && m && q);
    // Same comparison as Conferir, but with value and status passed separately, as the records'
    // getters return them.
    const auto conferir = [](double v, int s, double esperado, int status) {
        if (std::isnan(esperado))
            EXPECT_TRUE(EhNulo(v)) << v;
        else
            EXPECT_DOUBLE_EQ(v, esperado);
        EXPECT_EQ(s, status);
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dia);
        conferir(l1->GetCota(c.dia), l1->GetCotaStatus(c.dia), c.l1, c.s1);
        conferir(l2->GetCota(c.dia), l2->GetCotaStatus(c.dia), c.l2, c.s2);
        conferir(m->GetCota(c.dia), m->GetCotaStatus(c.dia), c.media, c.sm);
        conferir(q->GetVazao(c.dia), q->GetVazaoStatus(c.dia), c.q, c.sq);
    }
}

// The period is applied in two steps: rows are read by whole years and then cut by month. Six
// months fall in 2003 to 2005, and April 2003 and March 2005 are then left out, which leaves four.
// The months cut use no identifier.
TEST_F(ConversaoDAEE, ThePeriodLeavesOutTheMonthsBeforeItsStartAndAfterItsEnd)
{
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    for (const char *mes : {"200212", "200304", "200305", "200401", "200412", "200502", "200503", "200601"})
        m_daee->Chuvas(1, S(mes), {{1, S("1")}});
    const TResultadoConversaoDAEE r = Chuvas({S("12345")}, {5, 2003, 2, 2005});
    EXPECT_EQ(r.LinhasLidas, 6);  // the years 2003 to 2005
    EXPECT_EQ(r.Chuvas, 4);
    EXPECT_EQ(Coluna(S("Chuvas"), S("Data")),
              (QStringList{S("2003-05-01 00:00:00"), S("2004-01-01 00:00:00"), S("2004-12-01 00:00:00"),
                           S("2005-02-01 00:00:00")}));
    EXPECT_EQ(r.Log, S("|12345   PLU   Fazenda   Chuva: 4"));
}

// Entries follow the order of the prefixes, not the order in which stations or months were added.
// Station 12300 has one month, December, past the period's end but within its year, so it was read
// and gets an entry with 0.
TEST_F(ConversaoDAEE, TheSummaryEntriesTextForText)
{
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    m_daee->Posto(2, S("12346"), S("Sítio Novo"));
    m_daee->Posto(3, S("12300"), S("Só Fora"));
    m_daee->Chuvas(2, S("200401"), {{1, S("1")}});
    m_daee->Chuvas(1, S("200401"), {{1, S("1")}});
    m_daee->Chuvas(1, S("200402"), {{1, S("1")}});
    m_daee->Chuvas(3, S("200412"), {{1, S("1")}});
    const TResultadoConversaoDAEE plu = Chuvas({S("00012345"), S("00012346"), S("00012300")}, {1, 2004, 11, 2004});
    EXPECT_EQ(plu.Log, S("|12300   PLU   Só Fora   Chuva: 0"
                         "|12345   PLU   Fazenda   Chuva: 2"
                         "|12346   PLU   Sítio Novo   Chuva: 1"));

    m_daee->Posto(4, S("0777"), S("Rio Claro"));
    m_daee->Posto(5, S("778"), S("Ponte"));
    // Only the first reading is present in this month and only the second in the next, yet each
    // counts for both Cota and Cota2, because a month with either reading writes all its stage
    // rows. The station's three months therefore give 3 and 3.
    m_daee->Cotas(4, S("200401"), {{1, S("10")}}, {}, {{1, S("2")}});
    m_daee->Cotas(4, S("200402"), {}, {{1, S("10")}}, {{1, S("2")}});
    m_daee->Cotas(4, S("200403"), {{1, S("10")}});
    m_daee->Cotas(5, S("200401"), {}, {}, {{1, S("2")}});
    const TResultadoConversaoDAEE flu = Cotas({S("777"), S("778")}, {1, 2004, 12, 2004});
    // The spacing is part of the expected text: here the first station's counts have a space after
    // the colon and the last station's have none.
    EXPECT_EQ(flu.Log, S("|0777   FLU   Rio Claro   Cota: 3"
                         "|0777   FLU   Rio Claro   Cota2: 3"
                         "|0777   FLU   Rio Claro   Vazão: 2"
                         "|778   FLU   Ponte   Cota:0"
                         "|778   FLU   Ponte   Cota2:0"
                         "|778   FLU   Ponte   Vazão:1"));
    // Station 0777 has three months of three stage rows, and the discharges add two rows for it
    // and one for 778.
    EXPECT_EQ(flu.Cotas, 3 * 3 + 3);
    // The rows of the leading-zero prefix belong to station 777.
    EXPECT_EQ(Coluna(S("Cotas"), S("EstacaoCodigo")).first(), S("777"));
}

// The chosen stations may come in any order, repeated, padded, with leading
// zeros or with entries that are no code: each code chosen converts its
// stations, in order of prefix, and a station whose code nobody chose is left
// out whatever the order of the others.
TEST_F(ConversaoDAEE, ChosenCodesInAnyOrderConvertExactlyTheirStations)
{
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    m_daee->Posto(2, S("12346"), S("Sítio"));
    m_daee->Posto(3, S("12300"), S("Fora"));
    m_daee->Posto(4, S("999"), S("Outra"));
    for (int posto = 1; posto <= 4; ++posto)
        m_daee->Chuvas(posto, S("200401"), {{1, S("1")}});
    // All cases convert into the same file, whose rows pile up, so the checks use what each call
    // returns and not the tables. The second case shows that prefixes are ordered as texts: "999"
    // comes after "12345".
    const struct {
        QStringList escolhidas;
        QString log;
    } casos[] = {
        {{S(" 00012346 "), S("abc"), S("12300"), S("00012346"), QString()},
         S("|12300   PLU   Fora   Chuva: 1|12346   PLU   Sítio   Chuva: 1")},
        {{S("999"), S("12345"), S("12300")},
         S("|12300   PLU   Fora   Chuva: 1|12345   PLU   Fazenda   Chuva: 1|999   PLU   Outra   Chuva: 1")},
        {{S("12345"), S("12344"), S("x12346")}, S("|12345   PLU   Fazenda   Chuva: 1")},
    };
    for (const auto &caso : casos) {
        const TResultadoConversaoDAEE r = Chuvas(caso.escolhidas, {1, 2004, 12, 2004});
        EXPECT_EQ(r.Log, caso.log) << caso.escolhidas.join(QLatin1Char('|')).toStdString();
        // Each entry begins with a bar and each station has one month, so the number of bars
        // equals the number of rows written.
        EXPECT_EQ(r.LinhasChuvas, caso.log.count(QLatin1Char('|')));
    }
}

// Rows the source order cannot tell apart (stations of one number and one
// prefix, a month given twice) are converted in the order the source reads
// them, which numbers the rows and names the summary entry.
TEST_F(ConversaoDAEE, RowsOfOneStationAndMonthKeepTheSourcesOrder)
{
    m_daee->Posto(1, S("12345"), S("Rio"));
    m_daee->Posto(2, S("12345"), S("Sítio"));
    // A second station with number 1: every month of that number now matches two stations and is
    // converted twice. Two months of number 1 give four rows, and the one month of number 2 makes
    // five.
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    m_daee->Chuvas(1, S("200401"), {{1, S("1")}});
    m_daee->Chuvas(2, S("200401"), {{1, S("3")}});
    m_daee->Chuvas(1, S("200401"), {{1, S("2")}});
    const TResultadoConversaoDAEE r = Chuvas({S("12345")}, {1, 2004, 12, 2004});
    // All five rows carry the same prefix, so they are summed in a single entry under one name.
    EXPECT_EQ(r.Log, S("|12345   PLU   Fazenda   Chuva: 5"));
    EXPECT_EQ(Coluna(S("Chuvas"), S("Chuva01")), (QStringList{S("1"), S("1"), S("2"), S("2"), S("3")}));
}

// Unlike a station whose months are read and then cut by the period, one with no row in the
// period's years is never met, so it gets no entry, not even one with 0.
TEST_F(ConversaoDAEE, NoRowInThePeriodsYearsWritesNothingAndNoEntry)
{
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    m_daee->Chuvas(1, S("200301"), {{1, S("1")}});
    const TResultadoConversaoDAEE r = Chuvas({S("12345")}, {1, 2004, 12, 2004});
    EXPECT_TRUE(r.Log.isEmpty());
    EXPECT_EQ(r.LinhasLidas, 0);
    EXPECT_TRUE(Coluna(S("Chuvas"), S("RegistroID")).isEmpty());
}

TEST_F(ConversaoDAEE, OnlyTheChosenStationsAreConvertedMatchedByTheirNumber)
{
    m_daee->Posto(1, S("00012345"), S("Zeros"));
    m_daee->Posto(2, S("12346"), S("Não Escolhida"));
    m_daee->Posto(3, S("12A45"), S("Letra"));
    m_daee->Posto(4, QVariant(), S("Sem Prefixo"));
    for (int p = 1; p <= 4; ++p)
        m_daee->Chuvas(p, S("200401"), {{1, S("1")}});
    // "12A45" is the exact prefix of a station and is still not converted, because it is no
    // number. The empty entry does not pick up the station without a prefix either.
    const TResultadoConversaoDAEE r = Chuvas({S("12345"), S("12A45"), S("Código Inexistente"), S("")}, {1, 2004, 1, 2004});
    EXPECT_EQ(r.LinhasChuvas, 1);
    EXPECT_EQ(Coluna(S("Chuvas"), S("EstacaoCodigo")), QStringList{S("12345")});
    // The entry shows the prefix as the source stores it, zeros included, while the written row
    // holds the station's number.
    EXPECT_EQ(r.Log, S("|00012345   PLU   Zeros   Chuva: 1"));
}

// Stations of the other kind, texts that are no prefix and prefixes of no
// station of the copy: nothing to read, no row, no entry, progress of none.
TEST_F(ConversaoDAEE, NoStationOfTheCopyAmongTheChosenOnesConvertsNothing)
{
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    m_daee->Chuvas(1, S("200401"), {{1, S("1")}});
    m_daee->Posto(2, S("777"), S("Rio"));
    m_daee->Cotas(2, S("200401"), {{1, S("150")}}, {}, {{1, S("2")}});
    const QStringList casos[] = {{}, {S("Código Inexistente"), S("")}, {S("12346"), S("778")}};
    for (const QStringList &estacoes : casos) {
        SCOPED_TRACE(estacoes.join(S(",")).toStdString());
        for (const bool plu : {true, false}) {
            TAcompanhamentoGravado relator;
            // A maximum other than 0 is set beforehand so that the check below proves the
            // conversion sets it to 0 itself, even with nothing to do.
            relator.DefinirMaximo(7);
            const TResultadoConversaoDAEE r = plu ? Chuvas(estacoes, {1, 2004, 12, 2004}, &relator)
                                                  : Cotas(estacoes, {1, 2004, 12, 2004}, &relator);
            EXPECT_EQ(relator.Maximo(), 0);
            EXPECT_EQ(relator.Posicao(), 0);
            EXPECT_TRUE(r.Log.isEmpty());
            EXPECT_EQ(r.LinhasLidas, 0);
            EXPECT_EQ(r.Chuvas + r.Cotas, 0);
            EXPECT_FALSE(m_inter.EmTransacao());
        }
    }
    for (const char *tabela : {"Chuvas", "Cotas", "Vazoes"})
        EXPECT_TRUE(Coluna(S(tabela), S("RegistroID")).isEmpty()) << tabela;
    // The same copy converts the stations once they are chosen.
    EXPECT_EQ(Chuvas({S("12345")}, {1, 2004, 12, 2004}).LinhasChuvas, 1);
    EXPECT_EQ(Cotas({S("777")}, {1, 2004, 12, 2004}).Cotas, 4);
}

TEST_F(ConversaoDAEE, StationsBeyondOneBatchAreEachConvertedOnce)
{
    // Twenty stations go in one statement: the last batch holds three.
    QStringList todas;
    // The prefixes run from 12301 to 12323, all of one length, so their order as texts is also
    // their numeric order. Each station's rainfall is its own number, so a row lost, repeated or
    // given to another station shows in the lists below.
    for (int p = 1; p <= 23; ++p) {
        m_daee->Posto(p, QString::number(12300 + p), S("Posto %1").arg(p));
        m_daee->Chuvas(p, S("200401"), {{1, QString::number(p)}});
        todas << QString::number(12300 + p);
    }
    TAcompanhamentoGravado relator;
    const TResultadoConversaoDAEE r = Chuvas(todas, {1, 2004, 12, 2004}, &relator);
    EXPECT_EQ(relator.Maximo(), 23);
    EXPECT_EQ(r.LinhasLidas, 23);
    EXPECT_EQ(r.LinhasChuvas, 23);
    QStringList codigos, chuvas;
    for (int p = 1; p <= 23; ++p) {
        codigos << QString::number(12300 + p);
        chuvas << QString::number(p);
    }
    EXPECT_EQ(Coluna(S("Chuvas"), S("EstacaoCodigo")), codigos);
    EXPECT_EQ(Coluna(S("Chuvas"), S("Chuva01")), chuvas);
    EXPECT_EQ(r.Log.count(S("Chuva: 1")), 23);
    // Without anyone following the progress, the same rows.
    NovoArquivoIntermediario(m_pasta.filePath(S("outro.db")), 4096);
    // The first file already holds the 23 rows, so the run without progress writes to a file of
    // its own.
    TDBanco outro;
    outro.TipoBanco = tbdArquivoAccess;
    outro.FonteDados = m_pasta.filePath(S("outro.db"));
    outro.Conectar();
    const TResultadoConversaoDAEE semRelator =
        ConverterPluviometricos(m_daee->Banco(), outro, todas, {1, 2004, 12, 2004});
    EXPECT_EQ(semRelator.LinhasChuvas, 23);
    EXPECT_EQ(semRelator.Log, r.Log);
}

TEST_F(ConversaoDAEE, NumericColumnsAreReadInTheLocalesNumberFormat)
{
    m_daee = std::make_unique<TCopiaDAEETeste>(S("DOUBLE"));
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    // Each number becomes a text before the rules see it, so 999.9 and the single-precision 888.8
    // turn into the null markers "999,9" and "888,8", while 0.0 remains a real zero.
    m_daee->Chuvas(1, S("200401"), {{1, 999.9}, {2, 12.5}, {3, double(888.8f)}, {4, 0.0}});
    m_daee->Posto(2, S("777"), S("Rio"));
    m_daee->Cotas(2, S("200401"), {{1, 150.0}, {2, 99999.999}}, {{1, 151.0}, {2, 10.0}}, {{1, 12.5}, {2, 100000.0}});
    Chuvas({S("12345")}, {1, 2004, 1, 2004});
    Cotas({S("777")}, {1, 2004, 1, 2004});
    auto c = Carregar<TBChuvas>(tregChuvas, 1);
    ASSERT_TRUE(c);
    EXPECT_TRUE(EhNulo(c->GetChuva(1)));  // "999,9"
    EXPECT_EQ(c->GetChuva(2), 12.5);
    EXPECT_TRUE(EhNulo(c->GetChuva(3)));  // "888,8" from a single-precision column
    EXPECT_EQ(c->GetChuva(4), 0);
    auto m = Carregar<TBCotas>(tregCotas, 3);
    auto q = Carregar<TBVazoes>(tregVazoes, 4);
    ASSERT_TRUE(m && q);
    // (150 + 151) / 2. The readings arrive as reals, yet their texts "150" and "151" are whole, so
    // the mean accepts them.
    EXPECT_EQ(m->GetCota(1), 150.5);
    EXPECT_TRUE(EhNulo(m->GetCota(2)));  // "99999,999" is no reading
    EXPECT_EQ(q->GetVazao(1), 12.5);
    EXPECT_TRUE(EhNulo(q->GetVazao(2)));
}

TEST_F(ConversaoDAEE, AValueThatIsNoNumberFailsTheConversionAndLeavesTheFileAsItWas)
{
    m_daee->Posto(1, S("777"), S("Rio"));
    m_daee->Cotas(1, S("200401"), {{1, S("150")}});
    Cotas({S("777")}, {1, 2004, 12, 2004});
    // These rows come from a conversion that succeeded; the failures below must leave them in
    // place.
    ASSERT_EQ(Coluna(S("Cotas"), S("RegistroID")).size(), 3);

    m_daee->Posto(2, S("12345"), S("Boa"));
    m_daee->Posto(3, S("12346"), S("Ruim"));
    m_daee->Chuvas(2, S("200401"), {{1, S("1")}});
    // The station before this one and day 1 of this month read well, so the failure comes after
    // there is something to write, and that too must be taken back.
    m_daee->Chuvas(3, S("200402"), {{1, S("2")}, {7, S("abc")}});
    try {
        Chuvas({S("12345"), S("12346")}, {1, 2004, 12, 2004});
        FAIL() << "converted a text that is no number";
    } catch (const TExcecao &e) {
        EXPECT_TRUE(e.Mensagem().contains(S("12346"))) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(S("200402"))) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(S("dia07"))) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(Coluna(S("Chuvas"), S("RegistroID")).isEmpty());
    EXPECT_EQ(Coluna(S("Cotas"), S("RegistroID")).size(), 3);
    EXPECT_FALSE(m_inter.EmTransacao());

    // Readings that are not whole cannot make a mean; a month that is none.
    m_daee->Posto(4, S("778"), S("Fracionada"));
    // "150,5" is a good reading by itself; it fails because the mean with the other reading needs
    // two whole numbers.
    m_daee->Cotas(4, S("200401"), {{1, S("150,5")}}, {{1, S("150")}});
    EXPECT_THROW(Cotas({S("778")}, {1, 2004, 12, 2004}), TExcecao);
    m_daee->Posto(5, S("779"), S("Mes Errado"));
    m_daee->Cotas(5, S("200413"), {{1, S("150")}});
    EXPECT_THROW(Cotas({S("779")}, {1, 2004, 12, 2004}), TExcecao);
    EXPECT_EQ(Coluna(S("Cotas"), S("RegistroID")).size(), 3);
}

// A stage month that fails names the column of the value that did not read:
// each reading, the discharge, or both readings when their mean cannot be made
// (the first reading that is not whole); and the reason, with the text as the
// rules left it.
TEST_F(ConversaoDAEE, AStageFailureNamesTheColumnOfItsValue)
{
    struct Caso {
        QMap<int, QVariant> cota07, cota18, vazao;
        const char *coluna;
        const char *motivo;
    };
    // A mean that fails names both columns and begins its reason with "leitura de cota"; a single
    // value names its own column. The discharge "1-" is reported unchanged, since its minus is not
    // moved, while the reading "2,5-" is reported as "-2.5".
    const Caso casos[] = {
        {{{9, S("abc")}}, {{9, S("150")}}, {}, "Cota07_9", "valor \"abc\" inválido"},
        {{{9, S("150")}}, {{9, S("x1")}}, {}, "Cota18_9", "valor \"x1\" inválido"},
        {{{9, S("150")}}, {{9, S("150")}}, {{9, S("?")}}, "Vazão_9", "valor \"?\" inválido"},
        {{{9, S("150")}}, {{9, S("150")}}, {{9, S("1-")}}, "Vazão_9", "valor \"1-\" inválido"},
        {{{12, S("150,5")}}, {{12, S("150")}}, {}, "Cota07_12, Cota18_12", "leitura de cota \"150.5\" inválido"},
        {{{12, S("150")}}, {{12, S("2,5-")}}, {}, "Cota07_12, Cota18_12", "leitura de cota \"-2.5\" inválido"},
        {{{3, S("1,5")}}, {{3, S("2,5")}}, {}, "Cota07_3, Cota18_3", "leitura de cota \"1.5\" inválido"},
    };
    int nro = 10;
    for (const Caso &c : casos) {
        ++nro;
        // Each case gets a station of its own and converts it alone, so the months of earlier
        // cases, which would fail again, are not read.
        const QString prefixo = QString::number(700 + nro);
        m_daee->Posto(nro, prefixo, S("Rio"));
        m_daee->Cotas(nro, S("200403"), c.cota07, c.cota18, c.vazao);
        try {
            Cotas({prefixo}, {1, 2004, 12, 2004});
            ADD_FAILURE() << c.coluna << ": converted a value that does not read";
        } catch (const TExcecao &e) {
            // The whole message is compared, so any change to its wording, column names or
            // punctuation has to be made here as well. The day has no leading zero in the stage
            // columns, as in "Cota07_9".
            EXPECT_EQ(e.Mensagem(), S("valor inválido na estação %1 do DAEE, mês 200403, coluna %2: %3.")
                                        .arg(prefixo, S(c.coluna), S(c.motivo)));
        }
        EXPECT_FALSE(m_inter.EmTransacao());
    }
    EXPECT_TRUE(Coluna(S("Cotas"), S("RegistroID")).isEmpty());
    EXPECT_TRUE(Coluna(S("Vazoes"), S("RegistroID")).isEmpty());
}

// A rainfall month that fails names its day's column or the month's, with
// the reason; the months before it in the same conversion are taken back.
TEST_F(ConversaoDAEE, ARainfallFailureNamesTheDayOrTheMonth)
{
    struct Caso {
        const char *anoMes;
        QMap<int, QVariant> dias;
        const char *coluna;
        const char *motivo;
    };
    // The month is what follows the year's four digits: "20041x" gives "1x" and "2004" gives an
    // empty text. Month numbers 00 and 13 are refused too. The day columns have two digits here,
    // as in "dia07".
    const Caso casos[] = {
        {"200402", {{1, S("2")}, {7, S("abc")}}, "dia07", "valor \"abc\" inválido"},
        {"200402", {{28, S("1,2,3")}}, "dia28", "valor \"1.2,3\" inválido"},
        {"200413", {{1, S("2")}}, "AnoMesMedição", "mês \"200413\" inválido"},
        {"200400", {{1, S("2")}}, "AnoMesMedição", "mês \"200400\" inválido"},
        {"20041x", {{1, S("2")}}, "AnoMesMedição", "mês \"1x\" inválido"},
        {"2004", {{1, S("2")}}, "AnoMesMedição", "mês \"\" inválido"},
    };
    int nro = 10;
    for (const Caso &c : casos) {
        ++nro;
        const QString prefixo = QString::number(12300 + nro);
        m_daee->Posto(nro, prefixo, S("Posto"));
        m_daee->Chuvas(nro, S("200401"), {{1, S("1")}});
        m_daee->Chuvas(nro, S(c.anoMes), c.dias);
        try {
            Chuvas({prefixo}, {1, 2004, 12, 2004});
            ADD_FAILURE() << c.anoMes << ": converted a month that does not read";
        } catch (const TExcecao &e) {
            EXPECT_EQ(e.Mensagem(), S("valor inválido na estação %1 do DAEE, mês %2, coluna %3: %4.")
                                        .arg(prefixo, S(c.anoMes), S(c.coluna), S(c.motivo)));
        }
        EXPECT_FALSE(m_inter.EmTransacao());
    }
    EXPECT_TRUE(Coluna(S("Chuvas"), S("RegistroID")).isEmpty());
}

// The second run converts the same source again: it replaces nothing and adds four more rows. Its
// numbers continue after the highest of both tables, which is 4, held by the discharge; going by
// the stage table alone it would start at 4 and repeat that number.
TEST_F(ConversaoDAEE, IdentifiersFollowThoseTheFileHolds)
{
    m_daee->Posto(1, S("777"), S("Rio"));
    m_daee->Cotas(1, S("200401"), {{1, S("150")}}, {}, {{1, S("1")}});
    Cotas({S("777")}, {1, 2004, 12, 2004});
    const TResultadoConversaoDAEE r = Cotas({S("777")}, {1, 2004, 12, 2004});
    EXPECT_EQ(r.Cotas, 4);
    EXPECT_EQ(Coluna(S("Cotas"), S("RegistroID")), (QStringList{S("1"), S("2"), S("3"), S("5"), S("6"), S("7")}));
    EXPECT_EQ(Coluna(S("Vazoes"), S("RegistroID")), (QStringList{S("4"), S("8")}));
}

// The working copy's rows read on its file's handle (the default) and through
// QtSql (native execution off) give the same rows, summary entries and
// failures, whatever kind each value is stored as: a text, an empty text, an
// integer, a real, a single-precision real, a blob, a null; a station's
// prefix stored as a number; days past the month's end holding values.
class ConversaoDAEENativa : public ConversaoDAEE {
protected:
    // Every row of the three tables, each value as a text, in order of table
    // and identifier; and the two conversions' summaries (or failures).
    QStringList Converter(bool nativa, const TPeriodoDAEE &periodo, const QStringList &plu, const QStringList &flu)
    {
        // Each way of reading writes to its own file, so neither run sees rows or identifiers of
        // the other.
        const QString arquivo = m_pasta.filePath(nativa ? S("nativa.db") : S("qtsql.db"));
        NovoArquivoIntermediario(arquivo, 4096);
        TDBanco inter;
        inter.TipoBanco = tbdArquivoAccess;
        inter.FonteDados = arquivo;
        inter.Conectar();
        m_daee->Banco().DefinirExecucaoNativa(nativa);
        QStringList saida;
        // A failure is kept as a line of the result and the loop goes on, so a rainfall conversion
        // that fails does not hide the outcome of the stage one. The rainfall result comes first.
        for (const bool chuvas : {true, false}) {
            try {
                const TResultadoConversaoDAEE r =
                    chuvas ? ConverterPluviometricos(m_daee->Banco(), inter, plu, periodo)
                           : ConverterFluviometricos(m_daee->Banco(), inter, flu, periodo);
                saida << r.Log
                      << S("%1 %2 %3 %4 %5 %6")
                             .arg(r.Chuvas)
                             .arg(r.Cotas)
                             .arg(r.LinhasChuvas)
                             .arg(r.LinhasCotas)
                             .arg(r.LinhasVazoes)
                             .arg(r.LinhasLidas);
            } catch (const TExcecao &e) {
                saida << S("falha: ") + e.Mensagem();
            }
        }
        // Puts the default back for later use of the same copy. The line is reached after a failed
        // conversion too, since TExcecao is caught inside the loop.
        m_daee->Banco().DefinirExecucaoNativa(true);
        for (const char *tabela : {"Chuvas", "Cotas", "Vazoes"}) {
            QSqlQuery q(inter.Conexao());
            // All columns are compared, not a chosen few, so a difference in any field of a row
            // shows between the two ways.
            EXPECT_TRUE(q.exec(S("SELECT * FROM %1 ORDER BY RegistroID").arg(S(tabela))));
            while (q.next()) {
                QStringList linha;
                for (int i = 0; i < q.record().count(); ++i)
                    linha << (q.value(i).isNull() ? S("null") : q.value(i).toString());
                saida << linha.join(QLatin1Char(';'));
            }
        }
        return saida;
    }
};

TEST_F(ConversaoDAEENativa, TheCopyReadOnItsHandleOrThroughQtSqlGivesTheSameRows)
{
    m_daee->Posto(1, S("12345"), S("Fazenda"));
    m_daee->Posto(2, 777, S("Rio"));
    m_daee->Posto(3, S("00123"), S("Ribeirão"));
    const QByteArray blob("12,5");
    m_daee->Chuvas(1, S("200401"),
                   {{1, S("12,5")}, {2, 3}, {3, 0.25}, {4, double(999.9f)}, {5, blob}, {6, S("")}, {31, 7}});
    // February 2004 has 29 days. The texts on days 30 and 31 are no numbers, but they lie past the
    // month's end and must be ignored, not make the conversion fail.
    m_daee->Chuvas(1, S("200402"), {{1, S("1")}, {29, S("2")}, {30, S("abc")}, {31, S("x")}});
    m_daee->Chuvas(3, S("200312"), {{1, S("4")}});
    m_daee->Chuvas(3, S("200403"), {{2, S("888.8")}, {3, 1e-7}});
    m_daee->Cotas(2, S("200401"), {{1, S("12-")}, {2, 150}, {3, S("0")}, {4, 99999.999}},
                  {{1, S("14")}, {2, 151.0}, {3, S("0")}, {4, S("9.999")}}, {{1, 12.5}, {2, blob}, {5, S("9.999")}});
    m_daee->Cotas(2, S("200402"), {{30, S("abc")}}, {{1, S("1")}}, {});
    const QStringList plu{S("12345"), S("123")}, flu{S("777")};
    // The periods cover two calendar years, a single January and a single March, so whole years,
    // the cut by month and months with no row are compared both ways.
    for (const TPeriodoDAEE &periodo :
         {TPeriodoDAEE{1, 2003, 12, 2004}, TPeriodoDAEE{1, 2004, 1, 2004}, TPeriodoDAEE{3, 2004, 3, 2004}}) {
        const QStringList nativa = Converter(true, periodo, plu, flu);
        EXPECT_EQ(nativa, Converter(false, periodo, plu, flu)) << periodo.MesInicio << "/" << periodo.AnoFim;
        // Two conversions that succeed give four lines, a summary and a line of counters each.
        // More than four means that at least one table row was compared, so two empty results
        // cannot pass as equal.
        EXPECT_GT(nativa.size(), 4);
    }
    // A value that does not read fails both ways with the same words.
    m_daee->Chuvas(1, S("200403"), {{5, S("abc")}});
    const QStringList nativa = Converter(true, {1, 2004, 12, 2004}, plu, flu);
    ASSERT_FALSE(nativa.isEmpty());
    // The bad value is in a rainfall month and the rainfall conversion runs first, so its failure
    // is the first line.
    EXPECT_TRUE(nativa.first().startsWith(S("falha: "))) << nativa.first().toStdString();
    EXPECT_EQ(nativa, Converter(false, {1, 2004, 12, 2004}, plu, flu));
}

// Three stations of four months make twelve source rows, and the progress counts each one.
TEST_F(ConversaoDAEE, ProgressGoesRowByRowAndAStopLeavesNothing)
{
    for (int p = 1; p <= 3; ++p) {
        m_daee->Posto(p, QString::number(12340 + p), S("Posto"));
        for (int mes = 1; mes <= 4; ++mes)
            m_daee->Chuvas(p, S("2004%1").arg(mes, 2, 10, QLatin1Char('0')), {{1, S("1")}});
    }
    const QStringList todas{S("12341"), S("12342"), S("12343")};
    {
        TAcompanhamentoGravado relator;
        const TResultadoConversaoDAEE r = Chuvas(todas, {1, 2004, 12, 2004}, &relator);
        EXPECT_EQ(relator.Maximo(), 12);
        EXPECT_EQ(relator.Posicao(), 12);
        EXPECT_EQ(r.LinhasChuvas, 12);
    }
    // The first file already holds twelve rows; a new one lets the count after the stop be
    // compared with 0.
    NovoArquivoIntermediario(m_pasta.filePath(S("outro.db")), 4096);
    TDBanco outro;
    outro.TipoBanco = tbdArquivoAccess;
    outro.FonteDados = m_pasta.filePath(S("outro.db"));
    outro.Conectar();
    TAcompanhamentoGravado relator;
    // Position 5 lies past the four months of the first station, so the check also proves that a
    // station already finished is taken back with the rest.
    relator.PararNaPosicao(5);
    EXPECT_THROW(ConverterPluviometricos(m_daee->Banco(), outro, todas, {1, 2004, 12, 2004}, &relator), EParadaPedida);
    QSqlQuery q(outro.Conexao());
    ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Chuvas")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

}  // namespace
