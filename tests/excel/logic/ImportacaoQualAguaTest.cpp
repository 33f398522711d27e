// The import of the Ondra-Ava water-quality sample sheets: the parameter
// columns and their headings, the status texts and the position maps, the
// checks of a row with their log lines (on rows built in memory), and the
// whole import on a worker, on SQLite and on the PostgreSQL test server: the
// samples stored (read back, their statuses in the slot of their parameter),
// the log, the counts and the closing messages, and the administrator's right.
#include "excel/logic/ImportacaoQualAgua.h"
#include "excel/logic/LeitorPlanilha.h"
#include "excel/logic/OpcoesImportacao.h"

#include "excel/ImportacaoExcelTeste.h"
#include "excel/VerificadorTeste.h"

#include "core/RegistrosMedicao.h"

namespace {

using namespace ImportarExcel;
using namespace ImportacaoExcelTeste;

constexpr int ESTACAO_QUALIDADE = 12300000;

int Coluna(const char *letras)
{
    int coluna = -1, linha = -1;
    EXPECT_TRUE(LerReferencia(QString::fromLatin1(letras) + u'1', coluna, linha)) << letras;
    return coluna;
}

TCelulaPlanilha N(double v)
{
    return {TTipoCelula::Numero, v, {}};
}

// An .xls date cell of 1 January 1900, a day its reader cannot tell.
TCelulaPlanilha DiaIncerto()
{
    TCelulaPlanilha c{TTipoCelula::Data, QDateParaData(QDate(1900, 1, 1)), {}};
    c.Incerteza = TDiaIncerto::Xls;
    return c;
}

TCelulaPlanilha T(const QString &texto)
{
    return {TTipoCelula::Texto, 0, texto};
}

using TCelulas = QList<QPair<const char *, TCelulaPlanilha>>;

// A sheet row built in memory, its cells by column letters.
TLinhaPlanilha Linha(int numero, const TCelulas &celulas)
{
    TLinhaPlanilha l;
    l.Numero = numero;
    for (const auto &[letras, celula] : celulas)
        l.Celulas.append({Coluna(letras), celula});
    std::sort(l.Celulas.begin(), l.Celulas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return l;
}

// The headings of the tests: parameter 1 in I (status) and J (value),
// parameter 22 in K and L, parameter 147 in KO and KP.
TLinhaPlanilha Titulos()
{
    return Linha(1, {{"A", T(QStringLiteral("Estação"))},
                     {"B", T(QStringLiteral("Data"))},
                     {"I", T(QStringLiteral("P001 Alcalinidade total"))},
                     {"J", T(QStringLiteral("P001 Alcalinidade total"))},
                     {"K", T(QStringLiteral("P022 Temperatura do ar"))},
                     {"L", T(QStringLiteral("P022 Temperatura do ar"))},
                     {"KO", T(QStringLiteral("P147 Zooplâncton total"))},
                     {"KP", T(QStringLiteral("P147 Zooplâncton total"))}});
}

// A clean row (data row 1) with these cells put over it.
TLinhaPlanilha LinhaLimpa(const TCelulas &trocas)
{
    TCelulas celulas = {{"A", N(ESTACAO_QUALIDADE)},
                        {"B", N(Dia(10, 4, 2012))},
                        {"C", N(CodificarHora(10, 30, 0))},
                        {"J", N(2.5)},
                        {"I", T(QStringLiteral("<"))}};
    for (const auto &t : trocas) {
        celulas.removeIf([&](const auto &c) { return QByteArray(c.first) == t.first; });
        celulas.append(t);
    }
    return Linha(2, celulas);
}

class QualAguaLogica : public ::testing::Test {
private:
    const TLocaleGuardado m_locale;
};

// Numbers as the layout reads them: a whole number as its digits, however
// large (a station code stored as 61000000), another in the locale.
TEST_F(QualAguaLogica, NumbersAsTheLayoutReadsThem)
{
    struct TCaso {
        double numero;
        const char *texto;
    };
    for (const TCaso c : {TCaso{61000000, "61000000"}, TCaso{12300000, "12300000"}, TCaso{-5, "-5"}, TCaso{0, "0"},
                          TCaso{1e15, "1000000000000000"}, TCaso{7.5, "7,5"}, TCaso{0.001, "0,001"}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TextoCelulaQualAgua(N(c.numero)), QLatin1String(c.texto));
    }
    const TLinhaQualAgua r = LerLinhaQualAgua(LinhaLimpa({{"A", N(61000000)}}), 1, LerCabecalhoQualAgua(Titulos()));
    ASSERT_TRUE(r.Limpa()) << r.Erros.join('\n').toStdString();
    EXPECT_EQ(r.Amostra.EstacaoCodigo, 61000000);
}

// The 294 parameter columns run from I to KP, the letters computed: status
// at the odd positions, values at the even ones.
TEST_F(QualAguaLogica, ParameterColumnsRunFromIToKPInStatusAndValuePairs)
{
    EXPECT_EQ(LetraColuna(COLUNA_QUALAGUA_PARAMETROS), QStringLiteral("I"));
    EXPECT_EQ(LetraColuna(COLUNA_QUALAGUA_PARAMETROS + NUM_COLUNAS_QUALAGUA_PARAMETROS - 1), QStringLiteral("KP"));
    EXPECT_EQ(LetraColuna(302 - 1), QStringLiteral("KP"));  // sheet column 302

    // Every heading filled: code (p + 1) / 2 at position p, counted from 1 at I.
    TLinhaPlanilha titulos;
    titulos.Numero = 1;
    for (int p = 1; p <= NUM_COLUNAS_QUALAGUA_PARAMETROS; ++p)
        titulos.Celulas.append({COLUNA_QUALAGUA_PARAMETROS + p - 1,
                                T(QStringLiteral("P%1").arg((p + 1) / 2, 3, 10, QLatin1Char('0')))});
    const TCabecalhoQualAgua c = LerCabecalhoQualAgua(titulos);
    EXPECT_TRUE(c.Erros.isEmpty()) << c.Erros.join('\n').toStdString();
    ASSERT_EQ(c.Colunas.size(), NUM_COLUNAS_QUALAGUA_PARAMETROS);
    EXPECT_EQ(c.Colunas.first(), (TColunaQualAgua{Coluna("I"), true, 1}));
    EXPECT_EQ(c.Colunas[1], (TColunaQualAgua{Coluna("J"), false, 1}));
    EXPECT_EQ(c.Colunas[36], (TColunaQualAgua{Coluna("AS"), true, 19}));
    EXPECT_EQ(c.Colunas.last(), (TColunaQualAgua{Coluna("KP"), false, 147}));
    // Nothing beyond KP is read.
    titulos.Celulas.append({Coluna("KQ"), T(QStringLiteral("pH"))});
    EXPECT_TRUE(LerCabecalhoQualAgua(titulos).Erros.isEmpty());
}

// The code is characters 2 to 4 of the trimmed heading: a blank code
// ignores the column, a code that is not an integer from 1 to 147 is a
// heading error.
TEST_F(QualAguaLogica, HeadingCodes)
{
    struct TCaso {
        const char *nome;
        TCelulaPlanilha celula;
        int codigo;  // 0: ignored, -1: error
    };
    const TCaso casos[] = {
        {"code 001", T(QStringLiteral("P001 Alcalinidade total")), 1},
        {"blanks around", T(QStringLiteral("  P022 Temperatura do ar  ")), 22},
        {"two digits", T(QStringLiteral("P22")), 22},
        {"code 147", T(QStringLiteral("P147")), 147},
        {"a number cell", N(1018), 18},
        {"pH", T(QStringLiteral("pH")), -1},
        {"letters", T(QStringLiteral("Parâmetro")), -1},
        {"code 148", T(QStringLiteral("P148 Outro")), -1},
        {"code 000", T(QStringLiteral("P000")), -1},
        {"negative", T(QStringLiteral("P-01")), -1},
        {"one letter", T(QStringLiteral("P")), 0},
        {"a letter and blanks", T(QStringLiteral("P    ")), 0},
        {"empty text", T(QString()), 0},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TCabecalhoQualAgua c = LerCabecalhoQualAgua(Linha(1, {{"M", caso.celula}}));
        if (caso.codigo > 0) {
            EXPECT_TRUE(c.Erros.isEmpty());
            EXPECT_EQ(c.Colunas, (QList<TColunaQualAgua>{{Coluna("M"), true, caso.codigo}}));
        } else if (caso.codigo == 0) {
            EXPECT_TRUE(c.Erros.isEmpty());
            EXPECT_TRUE(c.Colunas.isEmpty());
        } else {
            EXPECT_TRUE(c.Colunas.isEmpty());
            EXPECT_EQ(c.Erros, QStringList{QStringLiteral("Erro no cabeçalho da coluna M.")});
        }
    }
    // Several failing columns are each named, in order.
    const TCabecalhoQualAgua c =
        LerCabecalhoQualAgua(Linha(1, {{"I", T(QStringLiteral("pH"))}, {"J", T(QStringLiteral("P001"))},
                                       {"AA", T(QStringLiteral("P999"))}}));
    EXPECT_EQ(c.Erros, (QStringList{QStringLiteral("Erro no cabeçalho da coluna I."),
                                    QStringLiteral("Erro no cabeçalho da coluna AA.")}));
}

TEST_F(QualAguaLogica, StatusTexts)
{
    const QList<QPair<QString, std::optional<int>>> casos = {
        {QString(), 0},         {QStringLiteral("  "), 0},   {QStringLiteral("1"), 1},
        {QStringLiteral("<"), 2}, {QStringLiteral(" 2 "), 2}, {QStringLiteral("VA"), 3},
        {QStringLiteral("3"), 3}, {QStringLiteral("ND"), 4},  {QStringLiteral("4"), 4},
        {QStringLiteral(">"), 5}, {QStringLiteral("5"), 5},   {QStringLiteral("x"), std::nullopt},
        {QStringLiteral("va"), std::nullopt}, {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("6"), std::nullopt},  {QStringLiteral("<="), std::nullopt},
    };
    for (const auto &[texto, status] : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(StatusQualAgua(texto), status);
    }
}

TEST_F(QualAguaLogica, PositionMaps)
{
    const QList<QPair<QString, QString>> horizontais = {
        {QStringLiteral(" Margem Direita "), QStringLiteral("1")}, {QStringLiteral("CENTRO"), QStringLiteral("2")},
        {QStringLiteral("margem esquerda"), QStringLiteral("3")}, {QStringLiteral("Composta"), QStringLiteral("4")},
        {QStringLiteral("extra"), QStringLiteral("5")},           {QStringLiteral("Indefinida"), QStringLiteral("6")},
        {QStringLiteral("Superfície"), QStringLiteral("7")},      {QStringLiteral("superficie"), QStringLiteral("7")},
        {QStringLiteral("integrada"), QStringLiteral("8")},       {QStringLiteral("40%"), QStringLiteral("9")},
        {QStringLiteral("50%"), QStringLiteral("10")},
        // Anything else stays as it was read.
        {QStringLiteral(" 7 "), QStringLiteral(" 7 ")},           {QStringLiteral("fundo"), QStringLiteral("fundo")},
        {QString(), QString()},
    };
    for (const auto &[texto, codigo] : horizontais) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(ConverterPosicaoHorizontal(texto), codigo);
    }
    const QList<QPair<QString, QString>> verticais = {
        {QStringLiteral("Superficial"), QStringLiteral("2")}, {QStringLiteral("integrada"), QStringLiteral("3")},
        {QStringLiteral(" fundo "), QStringLiteral("4")},     {QStringLiteral("20%"), QStringLiteral("5")},
        {QStringLiteral("40%"), QStringLiteral("6")},         {QStringLiteral("50%"), QStringLiteral("7")},
        {QStringLiteral("60%"), QStringLiteral("8")},         {QStringLiteral("70%"), QStringLiteral("9")},
        {QStringLiteral("80%"), QStringLiteral("10")},
        // No name gives 1; the horizontal names are not vertical ones.
        {QStringLiteral("indefinida"), QStringLiteral("indefinida")},
        {QStringLiteral("centro"), QStringLiteral("centro")},
    };
    for (const auto &[texto, codigo] : verticais) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(ConverterPosicaoVertical(texto), codigo);
    }
}

// A clean row gives the sample: the date's day, the hour unchanged, D to H
// through their rules, values and statuses in parameter order.
TEST_F(QualAguaLogica, ACleanRowGivesTheSample)
{
    const TCabecalhoQualAgua cabecalho = LerCabecalhoQualAgua(Titulos());
    const TLinhaQualAgua r = LerLinhaQualAgua(
        LinhaLimpa({{"A", T(QStringLiteral(" 12300000 "))},
                    {"B", N(Dia(10, 4, 2012) + 0.75)},
                    {"D", N(3)},
                    {"E", T(QStringLiteral(" Margem Direita "))},
                    {"F", T(QStringLiteral("fundo"))},
                    {"G", T(QStringLiteral("1"))},
                    {"H", T(QStringLiteral("1,5"))},
                    {"J", T(QStringLiteral("7,5"))},
                    {"K", T(QStringLiteral("VA"))},
                    {"L", N(21.25)},
                    {"KO", N(5)}}),
        1, cabecalho);
    ASSERT_TRUE(r.Limpa()) << r.Erros.join('\n').toStdString();
    const ExQualAgua &a = r.Amostra;
    EXPECT_EQ(a.EstacaoCodigo, ESTACAO_QUALIDADE);
    EXPECT_EQ(a.NivelConsistencia, NIVEL_BRUTO);
    EXPECT_EQ(a.Data, Dia(10, 4, 2012));
    EXPECT_DOUBLE_EQ(a.Hora, CodificarHora(10, 30, 0));
    EXPECT_EQ(a.NumMedicao, 3);
    EXPECT_EQ(a.PosHorizColeta, 1);
    EXPECT_EQ(a.PosVertColeta, 4);
    EXPECT_EQ(a.Choveu, 1);
    EXPECT_EQ(a.Profundidade, 1.5);
    ASSERT_EQ(a.Valores.size(), TBQualAgua::NUM_PARAMETROS);
    ASSERT_EQ(a.Status.size(), TBQualAgua::NUM_PARAMETROS);
    EXPECT_EQ(a.Valores[0], 7.5);
    EXPECT_EQ(a.Valores[21], 21.25);
    EXPECT_TRUE(EhNulo(a.Valores[146]));  // a blank value: null, no line
    EXPECT_EQ(a.Status[0], STATUS_QA_MENOR);
    EXPECT_EQ(a.Status[21], STATUS_QA_VA);
    EXPECT_EQ(a.Status[146], STATUS_QA_MAIOR);
    EXPECT_EQ(a.Status[1], STATUS_BRANCO);  // a code without a status column

    // Blank D to H are null (Choveu too); an empty C is 00:00.
    const TLinhaQualAgua vazia = LerLinhaQualAgua(LinhaLimpa({{"C", TCelulaPlanilha()}}), 1, cabecalho);
    ASSERT_TRUE(vazia.Limpa());
    EXPECT_EQ(vazia.Amostra.Hora, 0.0);
    EXPECT_TRUE(EhNulo(vazia.Amostra.NumMedicao));
    EXPECT_TRUE(EhNulo(vazia.Amostra.PosHorizColeta));
    EXPECT_TRUE(EhNulo(vazia.Amostra.PosVertColeta));
    EXPECT_TRUE(EhNulo(vazia.Amostra.Choveu));
    EXPECT_TRUE(EhNulo(vazia.Amostra.Profundidade));
    // A plain number is a serial counted as the workbook counts: a negative
    // one back from 30/12/1899 where the workbook says its writer counts so
    // (1 January 1850 at 06:00), from 1 January 1904 in the 1904 system.
    const struct {
        const char *nome;
        double serial;
        TContagemSerial contagem;
        double dia;
    } serials[] = {
        {"negative, openpyxl's count", -18260 + 0.25, {false, true}, Dia(1, 1, 1850)},
        {"1904 system", 35064, {true, false}, Dia(1, 1, 2000)},
        {"1904 system, negative", -19722 + 0.25, {true, false}, Dia(1, 1, 1850)},
        {"1900 system", 36526, {}, Dia(1, 1, 2000)},
        {"Excel's count, before 1 March 1900", 59, {}, Dia(28, 2, 1900)},
        {"LibreOffice's count, before 1 March 1900", 60, {false, true, true}, Dia(28, 2, 1900)},
        {"LibreOffice's count, 1 January 1900", 2, {false, true, true}, Dia(1, 1, 1900)},
    };
    for (const auto &c : serials) {
        SCOPED_TRACE(c.nome);
        const TLinhaQualAgua antiga = LerLinhaQualAgua(LinhaLimpa({{"B", N(c.serial)}}), 1, cabecalho, c.contagem);
        ASSERT_TRUE(antiga.Limpa()) << antiga.Erros.join('\n').toStdString();
        EXPECT_EQ(antiga.Amostra.Data, c.dia);
    }
    // The position codes as numbers.
    const TLinhaQualAgua numeros = LerLinhaQualAgua(LinhaLimpa({{"E", N(7)}, {"F", T(QStringLiteral("10"))}}), 1, cabecalho);
    ASSERT_TRUE(numeros.Limpa());
    EXPECT_EQ(numeros.Amostra.PosHorizColeta, 7);
    EXPECT_EQ(numeros.Amostra.PosVertColeta, 10);
}

// Each failing check writes its line; a step with a failure skips the
// steps after it.
TEST_F(QualAguaLogica, FailingCellsAndTheirLines)
{
    struct TCaso {
        const char *nome;
        TCelulas trocas;
        QStringList linhas;
    };
    const QString l = QStringLiteral("Erro na linha 1 da coluna ");
    const TCaso casos[] = {
        {"station text", {{"A", T(QStringLiteral("12A"))}}, {l + QStringLiteral("estação.")}},
        {"station not whole", {{"A", N(1.5)}}, {l + QStringLiteral("estação.")}},
        {"station blank, bad date skipped", {{"A", TCelulaPlanilha()}, {"B", T(QStringLiteral("x"))}},
         {l + QStringLiteral("estação.")}},
        {"date typed as text", {{"B", T(QStringLiteral("10/04/2012"))}, {"C", N(-1e9)}},
         {l + QStringLiteral("Data/Hora.")}},
        {"date blank", {{"B", TCelulaPlanilha()}}, {l + QStringLiteral("Data/Hora.")}},
        {"date out of the calendar", {{"B", N(1e9)}},
         {l + QStringLiteral("Data: o número 1000000000 não é uma data do Excel.")}},
        {"serial 0, no certain day", {{"B", N(0.5)}},
         {l + QStringLiteral("Data: a data de número de série 0.5 não indica um dia certo (o Excel a mostra como 0 de "
                             "janeiro de 1900, outros programas como 30/12/1899); escreva os dias anteriores a 1900 "
                             "como texto aaaa-mm-dd (1850-03-01).")}},
        {"Excel's 29 February 1900", {{"B", N(60)}},
         {l + QStringLiteral("Data: a data é 29/02/1900 (número de série 60), um dia que não existe: 1900 não foi "
                             "bissexto, embora o Excel aceite esse dia; corrija a data na planilha.")}},
        {"an .xls day the reader cannot tell", {{"B", DiaIncerto()}},
         {l + QStringLiteral("Data: a data 01/01/1900 de uma planilha .xls pode ser esse dia ou um dia anterior, que a "
                             "leitura de arquivos .xls não distingue; salve a planilha como .xlsx e importe-a de novo, "
                             "ou escreva os dias anteriores a 1900 como texto aaaa-mm-dd (1850-03-01).")}},
        {"a negative serial of a writer the workbook does not name", {{"B", N(-18260)}},
         {l + QStringLiteral("Data: a data é um número de série negativo, de um dia anterior a 1900, que os programas "
                             "contam de modos diferentes (a partir de 30/12/1899 ou de 31/12/1899), e a planilha não "
                             "diz qual programa a gravou; escreva os dias anteriores a 1900 como texto aaaa-mm-dd "
                             "(1850-03-01).")}},
        {"date and hour out of the calendar", {{"B", N(-1e9)}, {"C", N(1e9)}},
         {l + QStringLiteral("Data: a data é um número de série negativo, de um dia anterior a 1900, que os programas "
                             "contam de modos diferentes (a partir de 30/12/1899 ou de 31/12/1899), e a planilha não "
                             "diz qual programa a gravou; escreva os dias anteriores a 1900 como texto aaaa-mm-dd "
                             "(1850-03-01)."),
          l + QStringLiteral("Hora.")}},
        {"hour out of the calendar", {{"C", N(3e6)}}, {l + QStringLiteral("Hora.")}},
        {"hour fails, D skipped", {{"C", N(3e6)}, {"D", T(QStringLiteral("x"))}}, {l + QStringLiteral("Hora.")}},
        {"D not whole", {{"D", N(2.5)}}, {l + QStringLiteral("número de medição.")}},
        {"D and F", {{"D", T(QStringLiteral("três"))}, {"F", T(QStringLiteral("meio"))}},
         {l + QStringLiteral("número de medição."), l + QStringLiteral("Posição Vertical.")}},
        {"E unknown name", {{"E", T(QStringLiteral("Margem torta"))}}, {l + QStringLiteral("Posição Horizontal.")}},
        {"E not whole", {{"E", N(7.5)}}, {l + QStringLiteral("Posição Horizontal.")}},
        {"G", {{"G", T(QStringLiteral("Sim"))}}, {l + QStringLiteral("Choveu.")}},
        {"H", {{"H", T(QStringLiteral("raso"))}}, {l + QStringLiteral("Profundidade.")}},
        {"D to H all", {{"D", T(QStringLiteral("a"))}, {"E", T(QStringLiteral("b"))}, {"F", T(QStringLiteral("c"))},
                        {"G", T(QStringLiteral("d"))}, {"H", T(QStringLiteral("e"))}},
         {l + QStringLiteral("número de medição."), l + QStringLiteral("Posição Horizontal."),
          l + QStringLiteral("Posição Vertical."), l + QStringLiteral("Choveu."), l + QStringLiteral("Profundidade.")}},
        {"D fails, value skipped", {{"D", T(QStringLiteral("a"))}, {"J", T(QStringLiteral("abc"))}},
         {l + QStringLiteral("número de medição.")}},
        {"value not a number", {{"J", T(QStringLiteral("abc"))}},
         {l + QStringLiteral("J valor não processado abc.")}},
        {"value with a point in pt_BR", {{"L", T(QStringLiteral("7.5"))}},
         {l + QStringLiteral("L valor não processado 7.5.")}},
        {"two values, status skipped",
         {{"J", T(QStringLiteral("<1"))}, {"KP", T(QStringLiteral("n/d"))}, {"K", T(QStringLiteral("x"))}},
         {l + QStringLiteral("J valor não processado <1."), l + QStringLiteral("KP valor não processado n/d.")}},
        {"status x", {{"K", T(QStringLiteral("x"))}}, {l + QStringLiteral("K valor de status não processado x.")}},
        {"a line break quoted stays on the line", {{"J", T(QStringLiteral("1\r\nLinha 2 processada"))}},
         {l + QStringLiteral("J valor não processado 1  Linha 2 processada.")}},
        {"status as a number not a code", {{"I", N(2.5)}, {"KO", N(9)}},
         {l + QStringLiteral("I valor de status não processado 2,5."),
          l + QStringLiteral("KO valor de status não processado 9.")}},
    };
    const TCabecalhoQualAgua cabecalho = LerCabecalhoQualAgua(Titulos());
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(LerLinhaQualAgua(LinhaLimpa(caso.trocas), 1, cabecalho).Erros, caso.linhas);
    }
    // The data row number is the one given (the sheet row minus one).
    EXPECT_EQ(LerLinhaQualAgua(LinhaLimpa({{"G", T(QStringLiteral("x"))}}), 41, cabecalho).Erros,
              QStringList{QStringLiteral("Erro na linha 41 da coluna Choveu.")});
}

// A text in C that is not a number cannot be read: the reading ends there.
// A text that is a number is that number, a blank text is 00:00.
TEST_F(QualAguaLogica, ATextInTheHourThatIsNoNumberEndsTheReading)
{
    const TCabecalhoQualAgua cabecalho = LerCabecalhoQualAgua(Titulos());
    try {
        LerLinhaQualAgua(LinhaLimpa({{"C", T(QStringLiteral("dez e meia"))}}), 3, cabecalho);
        ADD_FAILURE() << "no failure";
    } catch (const ECelulaQualAguaIlegivel &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Erro na linha 3 da coluna Hora: \"dez e meia\"")))
            << e.Mensagem().toStdString();
    }
    EXPECT_EQ(LerLinhaQualAgua(LinhaLimpa({{"C", T(QStringLiteral("0,5"))}}), 1, cabecalho).Amostra.Hora, 0.5);
    EXPECT_EQ(LerLinhaQualAgua(LinhaLimpa({{"C", T(QStringLiteral("  "))}}), 1, cabecalho).Amostra.Hora, 0.0);
}

// The whole import on a worker, as its window runs it.
class BaseImportacaoQualAgua : protected BaseImportacaoExcel {
protected:
    // A workbook of the headings of Titulos (as texts) and these rows.
    QString PlanilhaQualAgua(const QString &nome, const QList<QMap<QString, QVariant>> &linhas)
    {
        QList<TLinha> todas;
        TLinha titulos;
        for (const auto &[coluna, celula] : Titulos().Celulas) {
            titulos.resize(std::max<qsizetype>(titulos.size(), coluna + 1));
            titulos[coluna] = celula.Texto;
        }
        todas << titulos;
        for (const auto &l : linhas) {
            TLinha linha;
            for (auto it = l.cbegin(); it != l.cend(); ++it) {
                const int c = Coluna(it.key().toLatin1().constData());
                linha.resize(std::max<qsizetype>(linha.size(), c + 1));
                linha[c] = it.value();
            }
            todas << linha;
        }
        return Planilha(nome, todas);
    }

    static QMap<QString, QVariant> Amostra(int dia)
    {
        return {{QStringLiteral("A"), ESTACAO_QUALIDADE},
                {QStringLiteral("B"), Dia(dia, 4, 2012)},
                {QStringLiteral("C"), CodificarHora(10, 30, 0)},
                {QStringLiteral("I"), QStringLiteral("ND")},
                {QStringLiteral("J"), QStringLiteral("7,5")},
                {QStringLiteral("K"), QStringLiteral("<")},
                {QStringLiteral("L"), 18.0 + dia}};
    }

    std::vector<std::unique_ptr<TBRegistro>> Amostras() { return Registros(tregQualAgua, QStringLiteral("QualAgua")); }

    // The log's lines after its two opening lines, the closing ones apart.
    static QStringList Corpo(const TResultado &r, int lidas, int processadas)
    {
        QStringList linhas = LinhasLog(r.log);
        EXPECT_GE(linhas.size(), 6);
        if (linhas.size() < 6)
            return {};
        EXPECT_EQ(linhas.mid(linhas.size() - 4),
                  (QStringList{QStringLiteral(" "),
                               QStringLiteral("Foram lidas %1 linhas, e um total de %2 foram processados com sucesso.")
                                   .arg(lidas)
                                   .arg(processadas),
                               QStringLiteral(" "),
                               QStringLiteral("********** Finalização de Geração de arquivos QualAgua 13-12-2026 "
                                              "14302727 **********")}));
        EXPECT_EQ(linhas[0], QStringLiteral("********** Geração de arquivos de QualAgua 13-12-2026 14302727 **********"));
        EXPECT_EQ(linhas[1], QStringLiteral(" "));
        return linhas.mid(2, linhas.size() - 6);
    }

    const TUsuarioGuardado m_administrador{NIVEL_USUARIO_ADMINISTRADOR};
};

class ImportacaoQualAgua : public ::testing::TestWithParam<TServidorTeste>, protected BaseImportacaoQualAgua {
protected:
    void SetUp() override
    {
        QString motivo;
        m_banco = CriarBancoCompleto(GetParam(), motivo);
        EXIGIR_BANCO(m_banco, motivo);
    }
};

// Where only an SQLite file can hold the case.
class ImportacaoQualAguaSQLite : public ::testing::Test, protected BaseImportacaoQualAgua {
protected:
    void SetUp() override { CriarBancoSQLite(); }
};

// Three rows, the second failing: two samples stored, each line in the log,
// 3 read and 2 processed, the count and the error message.
TEST_P(ImportacaoQualAgua, RowsAreCheckedStoredAndCounted)
{
    QMap<QString, QVariant> ruim = Amostra(11);
    ruim[QStringLiteral("D")] = QStringLiteral("x");
    ruim[QStringLiteral("F")] = QStringLiteral("meio");
    QMap<QString, QVariant> terceira = Amostra(12);
    terceira[QStringLiteral("E")] = QStringLiteral(" Margem Direita ");
    terceira[QStringLiteral("F")] = QStringLiteral("fundo");
    terceira[QStringLiteral("C")] = QVariant();
    const TResultado r = Importar(PedidoQualAgua(PlanilhaQualAgua(QStringLiteral("Amostras.xlsx"),
                                                                  {Amostra(10), ruim, terceira})));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(Corpo(r, 3, 2), (QStringList{QStringLiteral("Linha 1 processada com sucesso."),
                                           QStringLiteral("Erro na linha 2 da coluna número de medição."),
                                           QStringLiteral("Erro na linha 2 da coluna Posição Vertical."),
                                           QStringLiteral("Linha 3 processada com sucesso.")}));
    EXPECT_EQ(r.lidas, 3);
    EXPECT_EQ(r.processadas, 2);
    EXPECT_EQ(r.contagem, QStringLiteral("Importação concluida. Foram importados 2 registros."));
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));

    const auto amostras = Amostras();
    ASSERT_EQ(amostras.size(), 2u);
    const auto &a = Como<TBQualAgua>(amostras[0]);
    EXPECT_EQ(a.EstacaoCodigo, ESTACAO_QUALIDADE);
    EXPECT_EQ(a.Importado, AREA_IMPORTADO);
    EXPECT_EQ(a.NivelConsistencia, NIVEL_BRUTO);
    EXPECT_EQ(a.Data, Dia(10, 4, 2012));
    EXPECT_EQ(FormatarHora(QStringLiteral("hh:nn:ss"), a.Hora), QStringLiteral("10:30:00"));
    // Code 001: value and mark on "Alcalinidade total", its status in slot 111.
    EXPECT_EQ(a.GetParametro(1), 7.5);
    EXPECT_EQ(a.GetStatusDoParametro(1), STATUS_QA_ND);
    EXPECT_EQ(a.SimboloStatus(a.GetStatusDoParametro(1)), QStringLiteral("ND"));
    EXPECT_EQ(a.GetParametroStatus(111), STATUS_QA_ND);
    // Code 022 "<": 2 in slot 1, the slot of parameter 22.
    EXPECT_EQ(a.GetParametroStatus(1), STATUS_QA_MENOR);
    EXPECT_EQ(a.GetParametro(22), 28.0);
    EXPECT_TRUE(EhNulo(a.GetParametro(2)));
    EXPECT_EQ(a.GetParametroStatus(TBQualAgua::SlotStatus(2)), STATUS_BRANCO);
    EXPECT_TRUE(EhNulo(a.NumMedicao));
    const auto &b = Como<TBQualAgua>(amostras[1]);
    EXPECT_EQ(b.Data, Dia(12, 4, 2012));
    EXPECT_EQ(FormatarHora(QStringLiteral("hh:nn:ss"), b.Hora), QStringLiteral("00:00:00"));
    EXPECT_EQ(b.PosHorizColeta, 1);
    EXPECT_EQ(b.PosVertColeta, 4);
}

// Every row clean: the success message after the count.
TEST_P(ImportacaoQualAgua, AllRowsCleanIsASuccess)
{
    const TResultado r =
        Importar(PedidoQualAgua(PlanilhaQualAgua(QStringLiteral("Boa.xlsx"), {Amostra(1), Amostra(2)})));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(Corpo(r, 2, 2), (QStringList{QStringLiteral("Linha 1 processada com sucesso."),
                                           QStringLiteral("Linha 2 processada com sucesso.")}));
    EXPECT_EQ(r.contagem, QStringLiteral("Importação concluida. Foram importados 2 registros."));
    EXPECT_EQ(r.mensagem, QStringLiteral("Importação concluída com sucesso !!!"));
    EXPECT_EQ(Amostras().size(), 2u);
}

// Headings only: row 2 is still read, and fails on its station.
TEST_P(ImportacaoQualAgua, HeadingsOnlyReadRowTwo)
{
    const TResultado r = Importar(PedidoQualAgua(PlanilhaQualAgua(QStringLiteral("Vazia.xlsx"), {})));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(Corpo(r, 1, 0), QStringList{QStringLiteral("Erro na linha 1 da coluna estação.")});
    EXPECT_EQ(r.contagem, QStringLiteral("Importação concluida. Foram importados 0 registros."));
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
    EXPECT_TRUE(Amostras().empty());
}

// Failing headings: each named, no row read, 0 processed (never below),
// and the error message.
TEST_P(ImportacaoQualAgua, FailingHeadingsReadNoRow)
{
    const QString arquivo = Planilha(
        QStringLiteral("Titulos.xlsx"),
        {{QStringLiteral("Estação"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
          QStringLiteral("pH"), QStringLiteral("P001"), QStringLiteral("P148"), QStringLiteral("X")},
         {ESTACAO_QUALIDADE, Dia(1, 4, 2012), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
          QVariant(), 1.0}});
    const TResultado r = Importar(PedidoQualAgua(arquivo));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(Corpo(r, 0, 0), (QStringList{QStringLiteral("Erro no cabeçalho da coluna I."),
                                           QStringLiteral("Erro no cabeçalho da coluna K.")}));
    EXPECT_EQ(r.lidas, 0);
    EXPECT_EQ(r.processadas, 0);
    EXPECT_EQ(r.contagem, QStringLiteral("Importação concluida. Foram importados 0 registros."));
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
    EXPECT_TRUE(Amostras().empty());
}

// A text in C that is not a number ends the reading at its row; the samples
// stored before stay (the log says so), and the row is not counted as
// processed.
TEST_P(ImportacaoQualAgua, AnUnreadableHourEndsTheReading)
{
    QMap<QString, QVariant> ruim = Amostra(2);
    ruim[QStringLiteral("C")] = QStringLiteral("manhã");
    const TResultado r =
        Importar(PedidoQualAgua(PlanilhaQualAgua(QStringLiteral("Hora.xlsx"), {Amostra(1), ruim, Amostra(3)})));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const QStringList corpo = Corpo(r, 2, 1);
    ASSERT_EQ(corpo.size(), 3);
    EXPECT_EQ(corpo[0], QStringLiteral("Linha 1 processada com sucesso."));
    EXPECT_TRUE(corpo[1].startsWith(QStringLiteral("Erro na linha 2 da coluna Hora: \"manhã\""))) << corpo[1].toStdString();
    EXPECT_EQ(r.falha, corpo[1]);
    EXPECT_EQ(corpo[2], QStringLiteral("A amostra das linhas anteriores foi gravada."));
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
    EXPECT_EQ(Amostras().size(), 1u);
}

// A station code a spreadsheet stores as a round number (61000000, which a
// general format shows as 6.1e+07) is the station's code.
TEST_P(ImportacaoQualAgua, AStationCodeStoredAsARoundNumber)
{
    QMap<QString, QVariant> amostra = Amostra(1);
    amostra[QStringLiteral("A")] = 61000000.0;
    const TResultado r = Importar(PedidoQualAgua(PlanilhaQualAgua(QStringLiteral("Redondo.xlsx"), {amostra})));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(Corpo(r, 1, 1), QStringList{QStringLiteral("Linha 1 processada com sucesso.")});
    const auto amostras = Amostras();
    ASSERT_EQ(amostras.size(), 1u);
    EXPECT_EQ(Como<TBQualAgua>(amostras[0]).EstacaoCodigo, 61000000);
}

// A value beyond single precision is refused by the storage with the data
// dictionary's message: the reading ends at its row, the samples before it
// stay and the log says so.
TEST_P(ImportacaoQualAgua, AValueBeyondSinglePrecisionEndsTheReading)
{
    for (const double v : {1e39, -1e39}) {
        SCOPED_TRACE(v);
        m_banco->Executar(QStringLiteral("DELETE FROM QualAgua"));
        QMap<QString, QVariant> grande = Amostra(2);
        grande[QStringLiteral("L")] = v;
        const TResultado r = Importar(
            PedidoQualAgua(PlanilhaQualAgua(QStringLiteral("Grande.xlsx"), {Amostra(1), grande, Amostra(3)})));
        ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        EXPECT_EQ(Corpo(r, 2, 1),
                  (QStringList{QStringLiteral("Linha 1 processada com sucesso."),
                               QStringLiteral("Erro na linha 2: a amostra não foi gravada: O dado \"Temperatura do ar\" "
                                              "deve ser um valor numérico entre -100000000 e 100000000."),
                               QStringLiteral("A amostra das linhas anteriores foi gravada.")}));
        const auto amostras = Amostras();
        ASSERT_EQ(amostras.size(), 1u);
        EXPECT_EQ(Como<TBQualAgua>(amostras[0]).Data, Dia(1, 4, 2012));
    }
}

// The date as the workbook counts it: a plain number of a 1904 workbook from
// 1 January 1904; a negative serial of a workbook that does not name its
// writer is an error of its cell with the reason, no sample stored.
TEST_P(ImportacaoQualAgua, ADateSerialIsReadAsTheWorkbookCountsIt)
{
    QMap<QString, QVariant> mac = Amostra(10);
    mac[QStringLiteral("B")] = Dia(10, 4, 2012) - 1462;
    const QString arquivo1904 = PlanilhaQualAgua(QStringLiteral("Mac.xlsx"), {mac});
    TEntradasZip entradas = EntradasZip(arquivo1904);
    QByteArray &livro = Parte(entradas, QStringLiteral("xl/workbook.xml"));
    ASSERT_TRUE(livro.contains("<workbookPr "));
    livro.replace("<workbookPr ", "<workbookPr date1904=\"1\" ");
    ASSERT_TRUE(GravarBytes(arquivo1904, ZipArmazenado(entradas)));
    const TResultado r = Importar(PedidoQualAgua(arquivo1904));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.sucesso) << r.falha.toStdString();
    auto amostras = Amostras();
    ASSERT_EQ(amostras.size(), 1u);
    EXPECT_EQ(Como<TBQualAgua>(amostras[0]).Data, Dia(10, 4, 2012));

    m_banco->Executar(QStringLiteral("DELETE FROM QualAgua"));
    QMap<QString, QVariant> negativa = Amostra(10);
    negativa[QStringLiteral("B")] = -18260;
    const TResultado n = Importar(PedidoQualAgua(PlanilhaQualAgua(QStringLiteral("Negativa.xlsx"), {negativa})));
    ASSERT_TRUE(n.erro.isEmpty()) << n.erro.toStdString();
    EXPECT_FALSE(n.sucesso);
    EXPECT_EQ(Corpo(n, 1, 0),
              QStringList{QStringLiteral("Erro na linha 1 da coluna Data: a data é um número de série negativo, de um "
                                         "dia anterior a 1900, que os programas contam de modos diferentes (a partir "
                                         "de 30/12/1899 ou de 31/12/1899), e a planilha não diz qual programa a "
                                         "gravou; escreva os dias anteriores a 1900 como texto aaaa-mm-dd "
                                         "(1850-03-01).")});
    EXPECT_TRUE(Amostras().empty());
}

// Only an administrator stores these sheets, checked where the work is done.
TEST_P(ImportacaoQualAgua, OnlyAnAdministratorImports)
{
    const TVerificadorInstalado verificador;
    const QString arquivo = PlanilhaQualAgua(QStringLiteral("Direito.xlsx"), {Amostra(1)});
    {
        const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
        EXPECT_EQ(ConferirInicio(PedidoQualAgua(arquivo)), MENSAGEM_SEM_PERMISSAO);
        const TResultado r = Importar(PedidoQualAgua(arquivo));
        EXPECT_EQ(r.erro, MENSAGEM_SEM_PERMISSAO);
        EXPECT_TRUE(r.log.isEmpty());
        EXPECT_TRUE(Amostras().empty());
    }
    EXPECT_EQ(ConferirInicio(PedidoQualAgua(arquivo)), QString());
    EXPECT_EQ(ConferirInicio(PedidoQualAgua(QString())), QStringLiteral("Informe o Arquivo"));
    EXPECT_EQ(Importar(PedidoQualAgua(arquivo)).processadas, 1);
}

// A sample the database fails to store ends the reading at its row and
// undoes the file: the samples stored before go too; the closing lines are
// written.
TEST_F(ImportacaoQualAguaSQLite, AFailedSaveEndsTheReading)
{
    const QString arquivo = PlanilhaQualAgua(QStringLiteral("Gravar.xlsx"), {Amostra(1), Amostra(2), Amostra(3)});
    // Every sample after the first is refused.
    m_banco->Executar(QStringLiteral("CREATE TRIGGER Recusa BEFORE INSERT ON QualAgua "
                                     "WHEN NEW.Data > (SELECT MIN(Data) FROM QualAgua) BEGIN "
                                     "SELECT RAISE(ABORT, 'recusado pelo teste'); END"));
    const TResultado r = Importar(PedidoQualAgua(arquivo));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const QStringList corpo = Corpo(r, 2, 0);
    ASSERT_EQ(corpo.size(), 3);
    EXPECT_EQ(corpo[0], QStringLiteral("Linha 1 processada com sucesso."));
    EXPECT_TRUE(corpo[1].startsWith(QStringLiteral("Erro na linha 2: a amostra não foi gravada: "))) << corpo[1].toStdString();
    EXPECT_TRUE(corpo[1].contains(QStringLiteral("recusado pelo teste"))) << corpo[1].toStdString();
    EXPECT_EQ(corpo[2], LINHA_QUALAGUA_DESFEITA);
    EXPECT_EQ(r.contagem, QStringLiteral("Importação concluida. Foram importados 0 registros."));
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
    EXPECT_TRUE(Amostras().empty());
    // No status row of any sample (the empty database holds one row without an identifier).
    EXPECT_EQ(m_banco->Valor(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus WHERE RegistroID IS NOT NULL")).toInt(), 0);
}

// A stop asked for ends the reading before the next row, with its line and
// the closing lines, and undoes the file: the sample stored before it too.
TEST_F(ImportacaoQualAguaSQLite, AStopEndsTheReadingAndUndoesTheFile)
{
    const TResultado r =
        Importar(PedidoQualAgua(PlanilhaQualAgua(QStringLiteral("Parada.xlsx"), {Amostra(1)})), true);
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_TRUE(r.interrompida);
    EXPECT_EQ(Corpo(r, 0, 0),
              (QStringList{QStringLiteral("Linha 1: importação interrompida pelo usuário."), LINHA_QUALAGUA_DESFEITA}));
    EXPECT_EQ(r.mensagem, QStringLiteral("Importação interrompida pelo usuário: nenhuma amostra do arquivo foi gravada."));
    EXPECT_TRUE(Amostras().empty());

    // Stopped when the second sample's row is read, the first one stored.
    const QString duas = PlanilhaQualAgua(QStringLiteral("Duas.xlsx"), {Amostra(1), Amostra(2)});
    const TResultado s = Importar(PedidoQualAgua(duas), false, {}, [](TImportarThread &importar, TAcompanhamento &a) {
        importar.AbrirLeitor = [&a](const QString &planilha, const TAcompanhamento &) {
            return std::make_unique<TLeitorQueParaNaLinha>(AbrirPlanilha(planilha), a, 3);
        };
    });
    ASSERT_TRUE(s.erro.isEmpty()) << s.erro.toStdString();
    EXPECT_TRUE(s.interrompida);
    EXPECT_EQ(Corpo(s, 1, 0), (QStringList{QStringLiteral("Linha 1 processada com sucesso."),
                                           QStringLiteral("Linha 2: importação interrompida pelo usuário."),
                                           LINHA_QUALAGUA_DESFEITA}));
    EXPECT_TRUE(Amostras().empty());

    // Stopped once the file is stored: both samples stay, and the log says so.
    const TResultado t = Importar(PedidoQualAgua(duas), false, {}, [](TImportarThread &importar, TAcompanhamento &a) {
        importar.DepoisDeGravar = [&a] { a.PedirParada(); };
    });
    ASSERT_TRUE(t.erro.isEmpty()) << t.erro.toStdString();
    EXPECT_FALSE(t.interrompida);
    EXPECT_EQ(Corpo(t, 2, 2), (QStringList{QStringLiteral("Linha 1 processada com sucesso."),
                                           QStringLiteral("Linha 2 processada com sucesso."),
                                           LINHA_QUALAGUA_GRAVADA_ANTES_DA_PARADA}));
    EXPECT_EQ(Amostras().size(), 2u);
}

// A sheet damaged after its first rows: the file is undone, the samples
// before the damage too, and the log names the last row read.
TEST_F(ImportacaoQualAguaSQLite, ASheetDamagedAfterItsFirstRows)
{
    const QByteArray linhas = "<row r=\"1\"><c><v>1</v></c></row>"
                              "<row r=\"2\"><c><v>12300000</v></c><c><v>41009</v></c></row>"
                              "<row r=\"3\"><c><v>12300000</v></c><c><v>41010</v></c></row>"
                              "<row r=\"2\"><c><v>12300000</v></c></row>";
    const QString arquivo = m_pasta.filePath(QStringLiteral("Danificada.xlsx"));
    ASSERT_TRUE(GravarBytes(arquivo, ZipArmazenado(PacoteMinimo(linhas))));
    const TResultado r = Importar(PedidoQualAgua(arquivo));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    const QStringList corpo = Corpo(r, 2, 0);
    ASSERT_EQ(corpo.size(), 4);
    EXPECT_EQ(corpo.mid(0, 2), (QStringList{QStringLiteral("Linha 1 processada com sucesso."),
                                            QStringLiteral("Linha 2 processada com sucesso.")}));
    EXPECT_TRUE(corpo[2].startsWith(QStringLiteral("Erro na leitura da planilha depois da linha 2: ")))
        << corpo[2].toStdString();
    EXPECT_EQ(r.falha, corpo[2]);
    EXPECT_EQ(corpo[3], LINHA_QUALAGUA_DESFEITA);
    EXPECT_FALSE(r.sucesso);
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na importação dos dados, ver arquivo de Log."));
    EXPECT_TRUE(Amostras().empty());
}

INSTANTIATE_TEST_SUITE_P(Servidores, ImportacaoQualAgua,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace
