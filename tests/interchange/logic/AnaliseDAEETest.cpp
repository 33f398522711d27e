// The station analysis of the DAEE import: its routines, and the four passes
// over DAEE working copies that the tests build and a current database on
// SQLite and on the PostgreSQL test server, as a table of cases.
#include "DAEETeste.h"
#include "AcompanhamentoGravado.h"

#include "interchange/logic/AnaliseDAEE.h"

#include "common/AcessoFixtures.h"
#include "common/VerificacaoSQLTeste.h"
#include "core/LocaleTeste.h"
#include "data/BancoCompletoTeste.h"
#include "data/DConsulta.h"
#include "data/LeitorMdb.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include "common/TextoTeste.h"

namespace {

// ---- Routines ----

TEST(RotinasDAEE, ListarAnosJoinsTheYearsWithoutBlanks)
{
    // The period is inclusive at both ends, so 2001 to 2003 gives three years and a period of one
    // year gives that year alone, with no comma.
    EXPECT_EQ(ListarAnos(2001, 2003), S("2001,2002,2003"));
    EXPECT_EQ(ListarAnos(2004, 2004), S("2004"));
}

TEST(RotinasDAEE, ValidarCodigoKeepsDigitsOnly)
{
    // One character that is not a digit, a blank or a hyphen included, turns the whole text into
    // eight ones, and so does an empty text. A text of digits comes back as it was: its leading
    // zeros stay and its length is not limited, as the eleven nines show.
    const struct {
        const char *texto;
        const char *esperado;
    } casos[] = {{"12345", "12345"},           {"00012345", "00012345"}, {"", "11111111"},
                 {"12A45", "11111111"},        {"1-2", "11111111"},      {" 123", "11111111"},
                 {"Código Inexistente", "11111111"}, {"99999999999", "99999999999"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ValidarCodigo(S(c.texto)), S(c.esperado));
    }
}

TEST(RotinasDAEE, JuntarCodigosGivesEightZerosForNone)
{
    // The codes are joined as texts, so "0002" keeps its zeros. With no code the result is still a
    // code and not an empty text.
    EXPECT_EQ(JuntarCodigos({}), S("00000000"));
    EXPECT_EQ(JuntarCodigos({S("1"), S("0002"), S("33")}), S("1,0002,33"));
}

TEST(RotinasDAEE, AStationCodeIsADigitPrefixThatFitsThirtyTwoBits)
{
    // The limit is the largest 32-bit signed integer: 2147483647 passes and 2147483648, one more,
    // is refused. Unlike ValidarCodigo, which gives a replacement text, this routine answers false
    // for a prefix that is no code. Leading zeros do not count, so "00012345" and "12345" are the
    // same station.
    const struct {
        const char *prefixo;
        bool valido;
        int codigo;
    } casos[] = {{"12345", true, 12345},       {"00012345", true, 12345}, {"0", true, 0},
                 {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"99999999999999999999", false, 0},
                 {"12A45", false, 0},          {"", false, 0},          {"-12", false, 0}, {"1 2", false, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.prefixo);
        // Starting from -1, which no accepted prefix gives, shows a success that left the code
        // unset. Starting from 0 would hide it in the case of "0". After a refusal the value is
        // not looked at.
        int codigo = -1;
        EXPECT_EQ(CodigoEstacaoDAEE(S(c.prefixo), codigo), c.valido);
        if (c.valido) {
            EXPECT_EQ(codigo, c.codigo);
        }
    }
}

TEST(RotinasDAEE, TheYearsConditionTakesTheRowsWhoseYearTextIsOneOfThePeriods)
{
    // Against the plain list of the years' texts, over values of every form
    // a working copy may hold, in a column without a type and in a text one.
    TCopiaDAEETeste daee;
    TDConsulta c(daee.Banco());
    c.Executar(S("CREATE TABLE meses (id INTEGER PRIMARY KEY, livre, texto TEXT COLLATE NOCASE)"));
    // The values mix texts that a numeric reading would take for a year and month ("+20040",
    // "2e0301", "02004") with real numbers, a null and a blob. The year has to come from the first
    // four characters of the text, so "20041" counts as 2004 and "02004" gives "0200".
    const QVariantList valores{S("200401"), S("200312"), S("190002"), S("2004"), S("200"), S("20041"), S("02004"),
                               S(" 20040"), S("+20040"), S("2e0301"), S("20O4"), S("2004\u00A0"), S("-00101"),
                               S(""), QVariant(), qint64(200401), 200401.0, 2004.5, QByteArray("200401"),
                               qint64(1999), S("9999"), S("0001")};
    int id = 0;
    for (const QVariant &v : valores) {
        ++id;
        c.Executar(S("INSERT INTO meses VALUES (?, ?, ?)"), {id, v, v});
    }
    // Besides plain periods there is one that ends before it starts, which holds no year, and the
    // year 200, whose text has three characters: it matches the value "200" and not "200401",
    // whose first four characters are "2004".
    const struct {
        int inicio, fim;
    } periodos[] = {{2004, 2004}, {2003, 2005}, {1900, 2005}, {1, 9999}, {2005, 2004}, {200, 200}, {1999, 1999}};
    for (const auto &p : periodos) {
        for (const QString &coluna : {S("livre"), S("texto")}) {
            SCOPED_TRACE(QStringLiteral("%1-%2 %3").arg(p.inicio).arg(p.fim).arg(coluna).toStdString());
            // The first two parameters are the start and length that substr takes; the years
            // follow as texts without padding. That is why the year 1 is "1" and does not match
            // the value "0001", even in the period from 1 to 9999.
            QVariantList anos{1, 4};
            for (int a = p.inicio; a <= p.fim; ++a)
                anos << QString::number(a);
            const auto ids = [&](const QString &condicao, const QVariantList &parametros) {
                c.Abrir(S("SELECT id FROM meses WHERE ") + condicao + S(" ORDER BY id"), parametros);
                QList<int> l;
                for (; !c.FimDeDados(); c.Proximo())
                    l << c.LerInteiro(S("id"));
                return l;
            };
            // The expected rows come from the plain form of the condition, with one mark for each
            // year. The two parameters of substr are taken off the count because their marks are
            // already in the text.
            const QList<int> esperados =
                ids(S("substr(%1, ?, ?) IN (%2)").arg(coluna, MarcasParametros(anos.size() - 2)), anos);
            // The values and the condition's text come from two routines and must agree in number
            // and order, since the marks are bound by position. The months 1 and 12 are passed
            // along, but the rows are chosen by year.
            QVariantList parametros;
            ValoresAnosDAEE({1, p.inicio, 12, p.fim}, parametros);
            const QString condicao = TextoAnosDAEE(coluna);
            EXPECT_EQ(ids(condicao, parametros), esperados);
            // A fixed count guards against both conditions failing alike, for instance by matching
            // nothing. From 1900 to 2005 the ten are "200401", "200312", "190002", "2004",
            // "20041", the 2004 followed by a no-break space, the integer 200401, the reals
            // 200401.0 and 2004.5, and the integer 1999. The blob is not among them: SQLite never
            // holds a blob equal to a text.
            if (p.inicio == 1900) {
                EXPECT_EQ(esperados.size(), 10);
            }
        }
    }
}

TEST(RotinasDAEE, DecimalParaGMSRoundsSecondsAndCarries)
{
    // The angle is rounded as a whole number of seconds and only then split, so a carry reaches
    // the minutes and degrees and "60" never shows. 5.03125 and 5.09375 are exact in binary, which
    // makes their halves true ties: 112.5 goes down to 112 (1 min 52 s) and 337.5 goes up to 338
    // (5 min 38 s).
    const struct {
        double graus;
        const char *g, *m, *s;
    } casos[] = {
        {23.5, "23", "30", "00"},
        {-23.5, "23", "30", "00"},           // the sign is dropped
        {23.99999, "24", "00", "00"},        // 3599.964 s round to 3600: a minute, then a degree
        {46.333333333, "46", "20", "00"},
        {0.0, "00", "00", "00"},
        {5.03125, "05", "01", "52"},         // 112.5 s: the even neighbour
        {5.09375, "05", "05", "38"},         // 337.5 s
        {22.9997222222, "22", "59", "59"},
        {123.25, "123", "15", "00"},
        {9.0025, "09", "00", "09"},          // single digits padded, nine and below
        {10.1691666667, "10", "10", "09"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.graus);
        const TGMS gms = DecimalParaGMS(c.graus);
        EXPECT_EQ(gms.Graus, S(c.g));
        EXPECT_EQ(gms.Minutos, S(c.m));
        EXPECT_EQ(gms.Segundos, S(c.s));
    }
    EXPECT_EQ(DecimalParaGMS(23.5).Compacto(), S("233000"));
}

TEST(RotinasDAEE, MostrarGMSCutsThePackedText)
{
    // The text is cut by position, two characters at a time, and both colons are written whatever
    // its length. Nothing is aligned from the right, so a text without its leading zero, or with
    // three digits of degrees, is cut in the wrong places: "5403" shows as "54:03:".
    EXPECT_EQ(MostrarGMS(S("233000")), S("23:30:00"));
    EXPECT_EQ(MostrarGMS(S("2330")), S("23:30:"));
    EXPECT_EQ(MostrarGMS(QString()), S("::"));
    // Past the sixth character nothing is shown; a piece cut short stays short.
    EXPECT_EQ(MostrarGMS(S("23300017")), S("23:30:00"));
    EXPECT_EQ(MostrarGMS(S("2")), S("2::"));
    EXPECT_EQ(MostrarGMS(S("23300")), S("23:30:0"));
}

TEST(RotinasDAEE, TheListsHeadingsAndTheColumnsOfAPendingRow)
{
    // Titles are counted from zero and the columns of a row from one, so title 10 is the heading
    // of column 11. Column 1 has no text, and a column past the last one is simply not yellow.
    EXPECT_EQ(TitulosRegistroCorretoDAEE().size(), 4);
    EXPECT_EQ(TitulosPendenciaCadastroDAEE().size(), 11);
    EXPECT_EQ(TitulosPendenciaCadastroDAEE().at(10), S("Sigla Operadora(Tarvo)"));
    EXPECT_EQ(TitulosEstacaoInexistenteDAEE().at(0), S("Código da Estação"));
    TLinhaPendenciaCadastroDAEE l;
    l.Codigo = S("1");
    l.NomeDAEE = S("D");
    l.SiglaOperadora = S("OP");
    EXPECT_EQ(l.Coluna(2), S("1"));
    EXPECT_EQ(l.Coluna(5), S("D"));
    EXPECT_EQ(l.Coluna(11), S("OP"));
    EXPECT_TRUE(l.Coluna(1).isEmpty());
    EXPECT_FALSE(l.ColunaAmarela(12));
}

// ---- The passes ----

// DAEE position of the default station and the same in decimal degrees.
constexpr double LATITUDE = -23.5;
// Times 3600 this is 166799.9999988 seconds, which rounds to 166800, or 46:20:00. With the
// latitude's 23:30:00 it equals the position of a DAEE station that a test adds without giving
// one, so the two sides agree unless a case changes something.
constexpr double LONGITUDE = -46.333333333;

// The current database (on the server of the test) with four entities, and a
// DAEE working copy.
class BaseAnaliseDAEE : public ::testing::Test {
public:
    // The abbreviation serves as the name too. `area` goes into Importado: 0 makes a permanent
    // entity, another value one that the analysis does not take as permanent. The identifier comes
    // from the counter that Estacao also uses, so no two rows of a test share one.
    void Entidade(int codigo, const QString &sigla, int area = 0)
    {
        TDConsulta c(m_atual->Banco());
        c.Executar(S("INSERT INTO Entidade (RegistroID, Codigo, Sigla, Nome, Importado, Temporario, Removido, "
                     "ImportadoRepetido) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {++m_id, codigo, sigla, sigla, area, 0, 0, 0});
    }
    // With the defaults the station belongs to DAEE, through entity 10, and lies where a default
    // DAEE station does, so a case spells out only what it wants to differ. `area` and `removido`
    // go into Importado and Removido, and a value other than 0 in either takes the station out of
    // the comparison.
    void Estacao(int codigo, const QString &nome, int responsavel = 10, int operadora = 7, double latitude = LATITUDE,
                 double longitude = LONGITUDE, int area = 0, int removido = 0)
    {
        TDConsulta c(m_atual->Banco());
        c.Executar(S("INSERT INTO Estacao (RegistroID, Codigo, Nome, Latitude, Longitude, ResponsavelCodigo, "
                     "OperadoraCodigo, Importado, Temporario, Removido, ImportadoRepetido) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {++m_id, codigo, nome, latitude, longitude, responsavel, operadora, area, 0, removido, 0});
    }
    TCopiaDAEETeste &Daee() { return m_daee; }

protected:
    // Left to the derived fixtures because their parameters differ: one takes the server alone,
    // the other a server and the number of a case.
    virtual TServidorTeste Servidor() const = 0;
    // The entities must exist before any station is analysed, as the lists show their
    // abbreviations. A station is DAEE's when either of its two entities is 10; 7 and 8 are
    // permanent entities of others, and 9 is an imported one.
    void SetUp() override
    {
        m_atual = CriarBancoCompleto(Servidor(), m_motivo);
        EXIGIR_BANCO(m_atual, m_motivo);
        Entidade(10, S("DAEE-SP"));
        Entidade(7, S("ANA"));
        Entidade(8, S("CPRM"));
        Entidade(9, S("IMPORT"), 1);
    }

    // Each call builds a new analysis, so nothing carries over from one call to the next within a
    // test. The result is returned by value because the analysis ends with the call.
    // RunningAgainStartsFromEmptyLists needs one object used twice and therefore does not go
    // through here.
    TResultadoAnaliseDAEE Analisar(const TPeriodoDAEE &periodo, TAcompanhamento *relator = nullptr)
    {
        TAnaliseDAEE analise(m_daee.Banco(), m_atual->Banco(), relator);
        return analise.Analisar(periodo);
    }

    QString m_motivo;
    std::unique_ptr<TBancoTeste> m_atual;
    TCopiaDAEETeste m_daee;
    int m_id = 0;
};

class AnaliseDAEE : public BaseAnaliseDAEE, public ::testing::WithParamInterface<TServidorTeste> {
protected:
    TServidorTeste Servidor() const override { return GetParam(); }
};

// The rows of the three lists as texts: "code|kind|name" for "Registro
// Correto" (with "-" before an unticked row), the columns 2 to 11 of a pending
// row with "*" after a yellow cell, "code|kind|long|lat|name" for a missing one.
QStringList Corretos(const TResultadoAnaliseDAEE &r)
{
    QStringList l;
    for (const auto &c : r.RegistroCorreto)
        l << (c.Importar ? QString() : S("-")) + c.Codigo + S("|") + c.Tipo + S("|") + c.Nome;
    return l;
}

QStringList Pendentes(const TResultadoAnaliseDAEE &r)
{
    QStringList l;
    for (const auto &p : r.PendenciaCadastro) {
        QStringList colunas;
        for (int c = 2; c <= 11; ++c)
            colunas << p.Coluna(c) + (p.ColunaAmarela(c) ? S("*") : QString());
        // The station's code and kind are never marked as different, and a pending row starts
        // ticked. These are checked here, for every case, since the joined text leaves out column
        // 1 and the tick.
        EXPECT_FALSE(p.ColunaAmarela(1) || p.ColunaAmarela(2) || p.ColunaAmarela(3));
        EXPECT_TRUE(p.Importar);
        l << colunas.join(S("|"));
    }
    return l;
}

QStringList Inexistentes(const TResultadoAnaliseDAEE &r)
{
    QStringList l;
    for (const auto &i : r.EstacaoInexistente)
        l << QStringList{i.Codigo, i.Tipo, i.Longitude, i.Latitude, i.Nome}.join(S("|"));
    return l;
}

// `preparar` fills both databases through the fixture's public methods, and the three lists are
// compared whole, order included. `periodo` comes last, with a default of the whole of 2004, so
// that a case may leave it out.
struct CasoAnalise {
    const char *nome;
    std::function<void(BaseAnaliseDAEE &, TCopiaDAEETeste &)> preparar;
    QStringList corretos;
    QStringList pendentes;
    QStringList inexistentes;
    int mensagens;  // "Não existem estações cadastradas...": once, when a pass met none of its stations
    TPeriodoDAEE periodo{1, 2004, 12, 2004};
};

const QList<CasoAnalise> &CasosAnalise()
{
    // Built at the first call and kept, because the table is read before any test runs, for the
    // number of cases and their names, and again by each test, which holds a reference to its
    // case.
    static const QList<CasoAnalise> casos{
        {"AgreeingRainfallStationShowsEightDigits",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             d.Posto(1, S("12345"), S("Fazenda Boa Vista"));
             d.Chuvas(1, S("200401"));
             t.Estacao(12345, S("Fazenda Boa Vista"));
         },
         {S("00012345|PLU|Fazenda Boa Vista")}, {}, {}, 0},
        {"StationWithoutPrefixIsMissingAndNeverCompared",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // A null prefix shows as "Código Inexistente" in the missing list, with the station's
             // own position: 450030 becomes 45:00:30. The second station is there to show that the
             // comparison goes on without the first.
             d.Posto(1, QVariant(), S("Sem Prefixo"), S("221500"), S("450030"));
             d.Chuvas(1, S("200401"));
             d.Posto(2, S("12345"), S("Fazenda Boa Vista"));
             d.Chuvas(2, S("200402"));
             t.Estacao(12345, S("Fazenda Boa Vista"));
         },
         {S("00012345|PLU|Fazenda Boa Vista")}, {}, {S("Código Inexistente|PLU|45:00:30|22:15:00|Sem Prefixo")}, 0},
        {"PrefixWithALetterOrHyphenIsListedAsReadAndKeptOut",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             d.Posto(1, S("12A45"), S("Letra"));
             d.Cotas(1, S("200403"));
             d.Posto(2, S("1-2"), S("Hífen"));
             d.Cotas(2, S("200403"));
             d.Posto(3, S("777"), S("Rio"));
             d.Cotas(3, S("200403"));
             t.Estacao(777, S("Rio"));
             // Stations whose codes a careless cast of the prefixes would give.
             t.Estacao(12, S("Hífen"));
             t.Estacao(1, S("Hífen"));
         },
         {S("777|FLU|Rio")}, {}, {S("1-2|FLU|46:20:00|23:30:00|Hífen"), S("12A45|FLU|46:20:00|23:30:00|Letra")}, 0},
        {"PrefixWithLeadingZeroMatchesByInteger",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // The code in the lists is written from the integer, not from the prefix as read:
             // "0777" shows as 777 for a stream station, and "00000888" as 888 filled up to eight
             // digits for a rainfall one.
             d.Posto(1, S("0777"), S("Rio Claro"));
             d.Cotas(1, S("200405"));
             d.Posto(2, S("00000888"), S("Chuva Fina"));
             d.Chuvas(2, S("200405"));
             t.Estacao(777, S("Rio Claro"));
             t.Estacao(888, S("Chuva Fina"));
         },
         {S("777|FLU|Rio Claro"), S("00000888|PLU|Chuva Fina")}, {}, {}, 0},
        {"AgreeingButNotDAEEsEntitiesIsPendingWithOnlyTheEntitiesYellow",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // Names and positions agree on both sides, so the entities alone keep the two
             // stations out of the correct list. Neither 7 nor 8 is DAEE's entity, and both
             // columns turn yellow.
             d.Posto(1, S("12345"), S("Fazenda"));
             d.Chuvas(1, S("200401"));
             d.Posto(2, S("777"), S("Rio Claro"));
             d.Cotas(2, S("200401"));
             t.Estacao(12345, S("Fazenda"), 7, 8);
             t.Estacao(777, S("Rio Claro"), 8, 7);
         },
         {},
         {S("777|FLU|Rio Claro|Rio Claro|46:20:00|46:20:00|23:30:00|23:30:00|CPRM*|ANA*"),
          S("00012345|PLU|Fazenda|Fazenda|46:20:00|46:20:00|23:30:00|23:30:00|ANA*|CPRM*")},
         {}, 0},
        {"OneDAEEEntityIsEnough",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             d.Posto(1, S("777"), S("Rio Claro"));
             d.Cotas(1, S("200401"));
             t.Estacao(777, S("Rio Claro"), 7, 10);
         },
         {S("777|FLU|Rio Claro")}, {}, {}, 0},
        {"DifferencesAreYellowOnTheDAEESideForStreamAndOnOursForRainfall",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // One second is enough for a difference: 233001 against the 233000 that -23.5 gives.
             // So is the case of the letters, "FAZENDA" against "Fazenda". The yellow cell is in
             // the DAEE column for FLU and in ours for PLU, and the entities stay plain because 10
             // is one of them.
             d.Posto(1, S("777"), S("Rio Claro"), S("233001"), S("462000"));
             d.Cotas(1, S("200401"));
             d.Posto(2, S("12345"), S("FAZENDA"), S("233000"), S("462100"));
             d.Chuvas(2, S("200401"));
             t.Estacao(777, S("Rio Escuro"));
             t.Estacao(12345, S("Fazenda"));
         },
         {},
         {S("777|FLU|Rio Escuro|Rio Claro*|46:20:00|46:20:00|23:30:00|23:30:01*|DAEE-SP|ANA"),
          S("00012345|PLU|Fazenda*|FAZENDA|46:20:00*|46:21:00|23:30:00|23:30:00|DAEE-SP|ANA")},
         {}, 0},
        // A station whose entity is missing or not permanent is compared all the
        // same: by the other entity it is DAEE's, or its entities are pending.
        {"StationWithMissingOrImportedEntityIsComparedAllTheSame",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // Station 777 points to entity 99, which does not exist: its abbreviation is empty
             // and still yellow, beside a yellow ANA. Station 778 has the imported entity 9 as
             // operator, but entity 10 is responsible for it, and that makes it correct.
             d.Posto(1, S("777"), S("Sem Entidade"));
             d.Cotas(1, S("200401"));
             d.Posto(2, S("778"), S("Entidade Importada"));
             d.Cotas(2, S("200401"));
             t.Estacao(777, S("Sem Entidade"), 99, 7);
             t.Estacao(778, S("Entidade Importada"), 10, 9);
         },
         {S("778|FLU|Entidade Importada")},
         {S("777|FLU|Sem Entidade|Sem Entidade|46:20:00|46:20:00|23:30:00|23:30:00|*|ANA*")}, {}, 0},
        {"StationWithRainfallAndStageGivesARowOfEachKind",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             d.Posto(1, S("12345"), S("Completa"));
             d.Chuvas(1, S("200407"));
             d.Cotas(1, S("200408"));
             t.Estacao(12345, S("Completa"));
         },
         {S("12345|FLU|Completa"), S("00012345|PLU|Completa")}, {}, {}, 0},
        {"TwoDAEEStationsWithOnePrefixSecondIsMissingAndBothKeptOut",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // The first station agrees with ours in everything and would be correct by itself,
             // yet the repeated prefix keeps it out of the comparison too. Only the second is
             // listed as missing, with its prefix as read and not filled up to eight digits. No
             // message comes, since the code 12345 is in the current database.
             d.Posto(1, S("12345"), S("Fazenda"));
             d.Chuvas(1, S("200401"));
             d.Posto(2, S("12345"), S("Fazenda Nova"), S("233000"), S("462000"));
             d.Chuvas(2, S("200401"));
             t.Estacao(12345, S("Fazenda"));
         },
         {}, {}, {S("12345|PLU|46:20:00|23:30:00|Fazenda Nova")}, 0},
        // None of the DAEE stations is a station of the current database: all
        // of them are missing, and the message comes once.
        {"NoCandidateInTheCurrentDatabaseListsThemAllAndSaysItOnce",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // The station 555 makes the current database not empty while matching neither prefix.
             // Both kinds find nothing, and still one message covers the two.
             d.Posto(1, S("12345"), S("Fazenda"));
             d.Chuvas(1, S("200401"));
             d.Posto(2, S("777"), S("Rio"));
             d.Cotas(2, S("200401"));
             t.Estacao(555, S("Outra"));
         },
         {}, {}, {S("12345|PLU|46:20:00|23:30:00|Fazenda"), S("777|FLU|46:20:00|23:30:00|Rio")}, 1},
        // Two DAEE stations of one prefix and position whose names differ
        // only in case are one candidate: its name is that of the station
        // whose months come first in the measurement table.
        {"NamesDifferingInCaseGiveTheNameOfTheStationWhoseMonthsComeFirst",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // The order of the Cotas calls decides, not the station numbers. The comparison tells
             // upper from lower case, so taking the wrong name would make this station pending
             // instead of correct, which is how the case notices it.
             d.Posto(1, S("777"), S("Rio"));
             d.Posto(2, S("777"), S("RIO"));
             d.Cotas(2, S("200401"));
             d.Cotas(1, S("200402"));
             t.Estacao(777, S("RIO"));
         },
         {S("777|FLU|RIO")}, {}, {}, 0},
        {"NamesDifferingInCaseTheOtherOrder",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             d.Posto(1, S("777"), S("Rio"));
             d.Posto(2, S("777"), S("RIO"));
             d.Cotas(1, S("200401"));
             d.Cotas(2, S("200402"));
             t.Estacao(777, S("Rio"));
         },
         {S("777|FLU|Rio")}, {}, {}, 0},
        // Nothing in the period: nothing is missing, and nothing is said.
        {"NoDAEEStationAtAllSaysNothing", [](BaseAnaliseDAEE &, TCopiaDAEETeste &) {}, {}, {}, {}, 0},
        {"ATwoYearPeriodReadsBothWholeYears",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // The period runs from November 2003 to February 2004, but its months do not narrow
             // it: January 2003 and December 2004 are both read. Station 12347 has months only in
             // 2002 and 2005, so it is in none of the lists, not even among the missing.
             d.Posto(1, S("12345"), S("Janeiro de 2003"));
             d.Chuvas(1, S("200301"));
             d.Posto(2, S("12346"), S("Dezembro de 2004"));
             d.Chuvas(2, S("200412"));
             d.Posto(3, S("12347"), S("Fora"));
             d.Chuvas(3, S("200501"));
             d.Chuvas(3, S("200212"));
             t.Estacao(12345, S("Janeiro de 2003"));
             t.Estacao(12346, S("Dezembro de 2004"));
             t.Estacao(12347, S("Fora"));
         },
         {S("00012345|PLU|Janeiro de 2003"), S("00012346|PLU|Dezembro de 2004")}, {}, {}, 0, TPeriodoDAEE{11, 2003, 2, 2004}},
        // A rainfall code of more than eight digits is shown as it is.
        {"RainfallCodeOfNineDigitsIsShownWithoutPadding",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             d.Posto(1, S("123456789"), S("Longo"));
             d.Chuvas(1, S("200401"));
             t.Estacao(123456789, S("Longo"));
         },
         {S("123456789|PLU|Longo")}, {}, {}, 0},
        // Degrees, minutes and seconds of one digit take a zero before it, in
        // the comparison and in what the list shows.
        {"SingleDigitDegreesMinutesAndSecondsTakeALeadingZero",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // -5.0675 degrees are 18243 seconds, 5:04:03, packed as "050403". The first station
             // has that same text and agrees. The second has "5403", the same angle without its
             // zero, and differs: the packed texts are compared, not the angles.
             d.Posto(1, S("12345"), S("Perto"), S("050403"), S("070600"));
             d.Chuvas(1, S("200401"));
             d.Posto(2, S("778"), S("Rio"), S("5403"), S("070600"));
             d.Cotas(2, S("200401"));
             t.Estacao(12345, S("Perto"), 10, 7, -5.0675, -7.1);
             t.Estacao(778, S("Rio"), 10, 7, -5.0675, -7.1);
         },
         {S("00012345|PLU|Perto")}, {S("778|FLU|Rio|Rio|07:06:00|07:06:00|05:04:03|54:03:*|DAEE-SP|ANA")}, {}, 0},
        // Seconds that round to a whole minute carry into the degrees, and
        // degrees of three digits stay whole in the packed text (the list
        // shows its first six characters).
        {"SecondsRoundingToAMinuteCarryAndWideDegreesStayWhole",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // 123.25 degrees pack to "1231500", equal to the DAEE text in full, so the longitude
             // agrees although the list shows it as 12:31:50. The latitude of 86399.964 seconds
             // becomes 86400, which is "240000"; the second station's "235959" is one second away
             // and turns yellow.
             d.Posto(1, S("12345"), S("Arredonda"), S("240000"), S("1231500"));
             d.Chuvas(1, S("200401"));
             d.Posto(2, S("778"), S("Rio"), S("235959"), S("1231500"));
             d.Cotas(2, S("200401"));
             t.Estacao(12345, S("Arredonda"), 10, 7, -23.99999, -123.25);
             t.Estacao(778, S("Rio"), 10, 7, -23.99999, -123.25);
         },
         {S("00012345|PLU|Arredonda")}, {S("778|FLU|Rio|Rio|12:31:50|12:31:50|24:00:00|23:59:59*|DAEE-SP|ANA")}, {}, 0},
        {"PrefixTooLargeForACodeIsMissing",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // 4294967296 is two to the 32nd power, which cut down to 32 bits would be 0. The
             // station of code 0 with the same name would then match, so it is here to expose such
             // a cut.
             d.Posto(1, S("4294967296"), S("Grande"));
             d.Chuvas(1, S("200401"));
             d.Posto(2, S("12345"), S("Fazenda"));
             d.Chuvas(2, S("200401"));
             t.Estacao(12345, S("Fazenda"));
             t.Estacao(0, S("Grande"));
         },
         {S("00012345|PLU|Fazenda")}, {}, {S("4294967296|PLU|46:20:00|23:30:00|Grande")}, 0},
        {"RemovedOrImportedStationsOfTheCurrentDatabaseDoNotCount",
         [](BaseAnaliseDAEE &t, TCopiaDAEETeste &d) {
             // The first two agree with ours in every compared field, so only the marks Removido
             // and Importado can make them missing. The third is found, and that keeps the message
             // away.
             d.Posto(1, S("777"), S("Removida"));
             d.Cotas(1, S("200401"));
             d.Posto(2, S("778"), S("Importada"));
             d.Cotas(2, S("200401"));
             d.Posto(3, S("779"), S("Permanente"));
             d.Cotas(3, S("200401"));
             t.Estacao(777, S("Removida"), 10, 7, LATITUDE, LONGITUDE, 0, 1);
             t.Estacao(778, S("Importada"), 10, 7, LATITUDE, LONGITUDE, 1, 0);
             t.Estacao(779, S("Permanente"));
         },
         {S("779|FLU|Permanente")}, {},
         {S("777|FLU|46:20:00|23:30:00|Removida"), S("778|FLU|46:20:00|23:30:00|Importada")}, 0},
    };
    return casos;
}

// One case of the table on one server.
class CasosAnaliseDAEE : public BaseAnaliseDAEE,
                         public ::testing::WithParamInterface<std::tuple<TServidorTeste, int>> {
protected:
    TServidorTeste Servidor() const override { return std::get<0>(GetParam()); }
};

TEST_P(CasosAnaliseDAEE, TheThreeListsAndTheMessages)
{
    const CasoAnalise &caso = CasosAnalise().at(std::get<1>(GetParam()));
    caso.preparar(*this, m_daee);
    // The order within the lists is part of what is compared. Correct and pending rows come with
    // FLU before PLU, while missing ones come with PLU before FLU, as the passes run.
    const TResultadoAnaliseDAEE r = Analisar(caso.periodo);
    EXPECT_EQ(Corretos(r), caso.corretos);
    EXPECT_EQ(Pendentes(r), caso.pendentes);
    EXPECT_EQ(Inexistentes(r), caso.inexistentes);
    EXPECT_EQ(r.Mensagens.size(), caso.mensagens) << r.Mensagens.join(S("\n")).toStdString();
    // Only the start of the message is checked here; the kinds and codes after it are checked
    // whole by the tests that build a message of their own.
    for (const QString &m : r.Mensagens)
        EXPECT_TRUE(m.startsWith(MENSAGEM_SEM_ESTACOES_DAEE + S(" Esta"))) << m.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servidores, CasosAnaliseDAEE,
                         ::testing::Combine(::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                                            ::testing::Range(0, int(CasosAnalise().size()))),
                         [](const auto &info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and refuses a repeated one, so the `nome` of each case has to
                             // be unique and written that way.
                             return NomeServidor(std::get<0>(info.param)) + "_"
                                 + CasosAnalise().at(std::get<1>(info.param)).nome;
                         });

TEST_P(AnaliseDAEE, RunningAgainStartsFromEmptyLists)
{
    m_daee.Posto(1, S("12345"), S("Fazenda"));
    m_daee.Chuvas(1, S("200401"));
    m_daee.Posto(2, S("999"), S("Nenhuma"));
    m_daee.Chuvas(2, S("200401"));
    Estacao(12345, S("Fazenda"));
    // The same object runs twice. Lists that were not emptied at the start would show each of the
    // two stations twice.
    TAnaliseDAEE analise(m_daee.Banco(), m_atual->Banco());
    analise.Analisar({1, 2004, 12, 2004});
    const TResultadoAnaliseDAEE &r = analise.Analisar({1, 2004, 12, 2004});
    EXPECT_EQ(Corretos(r), QStringList{S("00012345|PLU|Fazenda")});
    EXPECT_EQ(Inexistentes(r), QStringList{S("999|PLU|46:20:00|23:30:00|Nenhuma")});
    EXPECT_TRUE(r.Mensagens.isEmpty()) << r.Mensagens.join(S("\n")).toStdString();
}

TEST_P(AnaliseDAEE, ManyStationsGoInSeveralBatches)
{
    // More codes than one statement carries: every one is found.
    m_atual->Banco().IniciarTransacao();
    // Station i has the prefix 100000 + i, and only the odd ones are stored in the current
    // database: 450 are found and 450 missing. The last one found is therefore 100899 and not
    // 100900.
    for (int i = 1; i <= 900; ++i) {
        m_daee.Posto(i, QString::number(100000 + i), S("Posto %1").arg(i));
        m_daee.Chuvas(i, S("200401"));
        if (i % 2)
            Estacao(100000 + i, S("Posto %1").arg(i));
    }
    m_atual->Banco().ConfirmarTransacao();
    const TResultadoAnaliseDAEE r = Analisar({1, 2004, 12, 2004});
    EXPECT_EQ(r.RegistroCorreto.size(), 450);
    EXPECT_EQ(r.EstacaoInexistente.size(), 450);
    EXPECT_TRUE(r.PendenciaCadastro.isEmpty());
    EXPECT_EQ(r.RegistroCorreto.first().Codigo, S("00100001"));
    EXPECT_EQ(r.RegistroCorreto.last().Codigo, S("00100899"));
}

TEST_P(AnaliseDAEE, ProgressGoesRowByRowAndAStopEndsTheAnalysis)
{
    for (int i = 1; i <= 5; ++i) {
        m_daee.Posto(i, QString::number(i), S("Posto %1").arg(i));
        m_daee.Chuvas(i, S("200401"));
    }
    {
        // None is in the current database: pass 1 lists none, so the last
        // pass (comparison PLU) reads the five again.
        TAcompanhamentoGravado relator;
        Analisar({1, 2004, 12, 2004}, &relator);
        EXPECT_EQ(relator.Maximo(), 5);
        EXPECT_EQ(relator.Posicao(), 5);
    }
    TAcompanhamentoGravado relator;
    // The recording object asks for the stop inside the progress signal itself, on the analysis's
    // own thread. The analysis must notice it before stepping to 4, so the position stays at 3 and
    // the exception, not a partial result, reaches the caller.
    relator.PararNaPosicao(3);
    EXPECT_THROW(Analisar({1, 2004, 12, 2004}, &relator), EParadaPedida);
    EXPECT_EQ(relator.Posicao(), 3);
}

TEST_P(AnaliseDAEE, EachKindsStationsAreReadOnceAndTheComparisonStepsOverThoseWithAPrefix)
{
    // A station without a prefix counts as missing but has no code to look for. It is neither
    // named in the message nor stepped over by the comparison, which is why the maximum below is 3
    // and not 4.
    m_daee.Posto(1, QVariant(), S("Sem Prefixo"));
    m_daee.Chuvas(1, S("200401"));
    for (int i = 2; i <= 4; ++i) {
        m_daee.Posto(i, QString::number(i), S("Posto %1").arg(i));
        m_daee.Chuvas(i, S("200401"));
    }
    m_daee.Posto(5, S("777"), S("Rio"));
    m_daee.Cotas(5, S("200401"));
    TAcompanhamentoGravado relator;
    int leituras = 0;
    {
        // The statements are recorded while this object lives, so the block holds the one analysis
        // and the count over its commands.
        const TComandosVerificadosGravados gravados;
        // None is in the current database: the message comes once.
        EXPECT_EQ(Analisar({1, 2004, 12, 2004}, &relator).Mensagens,
                  QStringList{MENSAGEM_SEM_ESTACOES_DAEE
                              + S(" Estações PLU do DAEE que não estão em Registros Permanentes: 2, 3, 4. Estações "
                                  "FLU do DAEE que não estão em Registros Permanentes: 777.")});
        for (const TComandoVerificado &c : gravados.Comandos())
            leituras += c.Sql.contains(S("SELECT DISTINCT NroPosto"));
    }
    // One reading for each kind, PLU and FLU, serves all the passes. A pass that read the stations
    // for itself would raise the count.
    EXPECT_EQ(leituras, 2);
    // The last pass, comparison PLU, steps over the three with a prefix.
    EXPECT_EQ(relator.Maximo(), 3);
    EXPECT_EQ(relator.Posicao(), 3);
}

// A stream station found and a rainfall one not: the message names the
// kind that found none and its codes, and the stream station is listed as
// correct; with both kinds found it does not come.
TEST_P(AnaliseDAEE, TheMessageNamesTheKindThatFoundNoneAndItsCodes)
{
    m_daee.Posto(1, S("12345"), S("Fazenda"));
    m_daee.Chuvas(1, S("200401"));
    m_daee.Posto(2, S("12346"), S("Sítio"));
    m_daee.Chuvas(2, S("200402"));
    m_daee.Posto(3, S("777"), S("Rio"));
    m_daee.Cotas(3, S("200401"));
    Estacao(777, S("Rio"));
    TResultadoAnaliseDAEE r = Analisar({1, 2004, 12, 2004});
    EXPECT_EQ(Corretos(r), QStringList{S("777|FLU|Rio")});
    EXPECT_EQ(r.Mensagens, QStringList{MENSAGEM_SEM_ESTACOES_DAEE
                                       + S(" Estações PLU do DAEE que não estão em Registros Permanentes: 12345, "
                                           "12346.")});
    // One station found is enough for its kind: 12346 is still not in the current database, yet
    // the message no longer comes.
    Estacao(12345, S("Fazenda"));
    r = Analisar({1, 2004, 12, 2004});
    EXPECT_TRUE(r.Mensagens.isEmpty()) << r.Mensagens.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Servidores, AnaliseDAEE, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

// ---- The DAEE file ----

TEST(OrigemDAEE, AnAccessFileWithoutTheDAEETablesIsRefusedNamingTheTable)
{
    const QString arquivo = ArquivoFixture(S("mdb/Datas_Jet4.mdb"));
    ASSERT_TRUE(QFileInfo::exists(arquivo)) << FaltaFixture(arquivo).toStdString();
    TOrigemDAEE origem;
    // The exception is caught by hand, and not with EXPECT_THROW, because its text matters: it
    // must name the first table that is missing.
    try {
        origem.Abrir(arquivo);
        FAIL() << "no DAEE table, yet opened";
    } catch (const TExcecao &e) {
        EXPECT_EQ(e.Mensagem(), S("o arquivo não é um banco de dados do DAEE: falta a tabela cadastropostos."));
    }
}

TEST(OrigemDAEE, AFileThatIsNoAccessDatabaseRaisesTheReadersError)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(S("falso.mdb"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    // Closing writes out what the file object still buffers; without it the reader could meet a
    // shorter or empty file.
    f.close();
    TOrigemDAEE origem;
    EXPECT_THROW(origem.Abrir(arquivo), EDArquivoAccess);
}

TEST(OrigemDAEE, AReadyWorkingCopyIsCopiedAgainReadAndRemoved)
{
    TCopiaDAEETeste pronta;
    pronta.Posto(1, S("777"), S("Rio"));
    pronta.Cotas(1, S("200401"));
    // The bytes are taken before the origin opens the file, to be compared at the end: reading a
    // ready working copy must leave it exactly as it was.
    QFile arquivo(pronta.Arquivo());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray antes = arquivo.readAll();
    arquivo.close();
    // Declared outside the block so that the path can still be checked after the origin is
    // destroyed, which is when its copy is removed.
    QString caminho;
    {
        TOrigemDAEE origem;
        ASSERT_TRUE(origem.Abrir(pronta.Arquivo()));
        caminho = origem.Caminho();
        EXPECT_NE(caminho, pronta.Arquivo());
        TDConsulta c(origem.Banco());
        c.Abrir(S("SELECT PrefixoDNAEE FROM cadastropostos"));
        ASSERT_FALSE(c.FimDeDados());
        EXPECT_EQ(c.LerTexto(S("PrefixoDNAEE")), S("777"));
        // The query is closed before the connection it reads from.
        c.Fechar();
        // Another connection (a worker's), after the first is closed.
        origem.Fechar();
        EXPECT_FALSE(origem.Banco().Conectado());
        // Closing the origin's connection keeps its copy on disk, so another connection can still
        // open it. `outra` is declared after `origem` and is therefore destroyed first: its
        // connection is gone by the time the copy is removed.
        std::unique_ptr<TDBanco> outra = origem.NovaConexao();
        EXPECT_NO_THROW(TOrigemDAEE::VerificarTabelas(*outra));
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), antes);
}

TEST(OrigemDAEE, AnSQLiteFileWithoutTheDAEETablesIsRefused)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(S("outro.db"));
    {
        // Qt wants no QSqlDatabase or query left on a connection when removeDatabase is called.
        // The block ends the life of both before that call.
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), S("outro-daee"));
        db.setDatabaseName(arquivo);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(S("CREATE TABLE cadastropostos (NroPosto INTEGER)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(S("outro-daee"));
    TOrigemDAEE origem;
    try {
        origem.Abrir(arquivo);
        FAIL() << "no measurement table, yet opened";
    } catch (const TExcecao &e) {
        // The station table is there, so the check passes it and stops at the next one, the
        // rainfall table. The Access file above, with neither, was refused for cadastropostos.
        EXPECT_EQ(e.Mensagem(), S("o arquivo não é um banco de dados do DAEE: falta a tabela MEDIÇÕESPLUVIOMETRICAS."));
    }
}

}  // namespace
