// The tables, marks, colours, chart points and text copy of the statistics
// windows, over month records built in memory.
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosSeries.h"
#include "charts/logic/CalcEstat.h"
#include "common/LocaleTeste.h"

#include <QFont>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Checks the statistics of daily series from the records up to the texts a window shows.
// TSerieTeste builds and owns the month records, Mostrar takes them with a range of years, and the
// results are read back as grid rows, chart points, model cells or copied text. A daily grid
// stacks one block per year: the year row, 31 day rows, then the figure rows, so day d of block b
// sits at row b * LinhasPorBloco() + d, and month m in column m. Expected texts are in Brazilian
// format, with a decimal comma. N stands for a missing value in the input lists.
const double N = NULO_REAL;

// Owns the month records handed to the window logic.
struct TSerieTeste {
    // The records live here while registros holds plain pointers to them. Growth of the vector
    // moves the unique_ptrs and not the records, so pointers and references handed out earlier
    // stay valid as long as this object lives.
    std::vector<std::unique_ptr<TBRegistro>> dono;
    TVetorObj registros;

    // A month of discharge: values of days 1.. in order (N for a missing day),
    // status 1 for the present ones.
    TBVazoes &Vazoes(int mes, int ano, const QList<double> &valores)
    {
        auto r = std::make_unique<TBVazoes>();
        r->Data = CodificarData(1, mes, ano);
        // Missing days are skipped, not written as null, so they keep whatever a new record holds.
        // The list {1, 2, N, 4} sets days 1, 2 and 4, and an empty list sets none.
        for (int d = 1; d <= valores.size(); ++d)
            if (!EhNulo(valores.at(d - 1))) {
                r->SetVazao(d, valores.at(d - 1));
                r->SetVazaoStatus(d, 1);
            }
        // Taken before the move, because r is null afterwards. Callers use the reference to adjust
        // the record, for instance to add a single day to an empty month.
        TBVazoes &ref = *r;
        registros << r.get();
        dono.push_back(std::move(r));
        return ref;
    }
    // The rain counterpart of Vazoes, with the same rules for missing days, ownership and the
    // returned reference.
    TBChuvas &Chuvas(int mes, int ano, const QList<double> &valores)
    {
        auto r = std::make_unique<TBChuvas>();
        r->Data = CodificarData(1, mes, ano);
        for (int d = 1; d <= valores.size(); ++d)
            if (!EhNulo(valores.at(d - 1))) {
                r->SetChuva(d, valores.at(d - 1));
                r->SetChuvaStatus(d, 1);
            }
        TBChuvas &ref = *r;
        registros << r.get();
        dono.push_back(std::move(r));
        return ref;
    }
};

QList<double> Constantes(int n, double v) { return QList<double>(n, v); }
// Each value equals its day number, so an extreme and the day it fell on can be checked against
// each other.
QList<double> Sequencia(int n)
{
    QList<double> v;
    for (int i = 1; i <= n; ++i)
        v << i;
    return v;
}

// Asks for the whole table through Grade, so it suits tests that don't care when cells are
// formatted. Take the row again after another Mostrar, since the tables are then made anew.
const QStringList &Linha(const TEstatisticasSerie &e, TTabelaEstat t, int linha)
{
    return e.Grade(t).Linhas.at(linha);
}

class EstatisticasSerie : public LocaleBrasil {};

// ---- Layout by kind -----------------------------------------------------------

struct CasoBloco {
    TTipoRegistro tipo;
    // Rows of one year: the year row, 31 days and the figures. That gives 1 + 31 + 5 = 37 for
    // stage and discharge and 1 + 31 + 4 = 36 for rain.
    int linhas;
    QStringList rotulos;  // the figure rows, after the 31 day rows
    // Tables that make no sense for the kind; they must be reported as not applicable and also
    // come out with no rows.
    QList<TTabelaEstat> ocultas;
};

class BlocoDiario : public EstatisticasSerie, public ::testing::WithParamInterface<CasoBloco> {};

TEST_P(BlocoDiario, LinhasERotulosPorTipo)
{
    const CasoBloco &c = GetParam();
    TEstatisticasSerie e(c.tipo);
    EXPECT_EQ(e.LinhasPorBloco(), c.linhas);
    TSerieTeste s;
    // One record of the window's own kind; the layout does not depend on values.
    if (c.tipo == tregChuvas) {
        s.Chuvas(1, 2000, Constantes(31, 1));
    } else if (c.tipo == tregVazoes) {
        s.Vazoes(1, 2000, Constantes(31, 1));
    } else {
        // TSerieTeste has no builder for stage records, so an empty one is added by hand, to both
        // lists as the builders do.
        auto r = std::make_unique<TBCotas>();
        r->Data = CodificarData(1, 1, 2000);
        s.registros << r.get();
        s.dono.push_back(std::move(r));
    }
    // The sole record is from 2000, but the range reaches 2001: the second block must be laid out
    // without any data behind it.
    e.Mostrar(s.registros, 2000, 2001);
    const TGradeEstat &g = e.Grade(TTabelaEstat::Diaria);
    ASSERT_EQ(g.Linhas.size(), 2 * c.linhas);
    // The label column, twelve months and the annual column. The situation table further down has
    // 13 because it lacks the annual one.
    EXPECT_EQ(g.Cabecalhos.size(), 14);
    for (int bloco = 0; bloco < 2; ++bloco) {
        const int base = bloco * c.linhas;
        EXPECT_EQ(g.Linhas.at(base).at(0), bloco == 0 ? "2000" : "2001");
        EXPECT_EQ(g.Linhas.at(base).at(5), "-");
        EXPECT_EQ(g.Linhas.at(base + 1).at(0), "01");
        EXPECT_EQ(g.Linhas.at(base + 31).at(0), "31");
        QStringList rotulos;
        for (int i = 32; i < c.linhas; ++i)
            rotulos << g.Linhas.at(base + i).at(0);
        EXPECT_EQ(rotulos, c.rotulos);
    }
    for (TTabelaEstat t : c.ocultas) {
        SCOPED_TRACE(int(t));
        EXPECT_FALSE(e.TabelaAplicavel(t));
        EXPECT_TRUE(e.Grade(t).Linhas.isEmpty());
    }
    EXPECT_TRUE(e.TabelaAplicavel(TTabelaEstat::Medicoes));
    EXPECT_EQ(e.Grade(TTabelaEstat::Medicoes).Linhas.size(), 3);  // two years and "Média"
    EXPECT_EQ(e.Grade(TTabelaEstat::Situacao).Linhas.size(), 2);
    EXPECT_EQ(e.Grade(TTabelaEstat::Situacao).Cabecalhos.size(), 13);
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, BlocoDiario,
    ::testing::Values(
        CasoBloco{tregCotas, 37, {"Média", "Máxima", "Dia", "Mínima", "Dia"},
                  {TTabelaEstat::Totais, TTabelaEstat::NumDiasDeChuva}},
        CasoBloco{tregVazoes, 37, {"Média", "Máxima", "Dia", "Mínima", "Dia"},
                  {TTabelaEstat::Totais, TTabelaEstat::NumDiasDeChuva}},
        CasoBloco{tregChuvas, 36, {"Total", "Máxima", "Dia", "NDC"}, {TTabelaEstat::Medias, TTabelaEstat::Minimas}}));

TEST_F(EstatisticasSerie, DiasAlemDoFimDoMesMostramTraco)
{
    TEstatisticasSerie e(tregVazoes);
    TSerieTeste s;
    for (int ano : {2000, 2001})
        for (int mes = 1; mes <= 12; ++mes)
            s.Vazoes(mes, ano, Constantes(DiasNoMes(mes, ano), 5));
    e.Mostrar(s.registros, 2000, 2001);
    const int b = e.LinhasPorBloco();
    struct {
        int bloco, dia, mes;
        const char *texto;
    } casos[] = {
        {0, 31, 4, "-"},    {0, 30, 4, "5,00"}, {0, 31, 1, "5,00"}, {0, 29, 2, "5,00"},  // 2000 is a leap year
        {0, 30, 2, "-"},    {0, 31, 2, "-"},    {1, 29, 2, "-"},    {1, 28, 2, "5,00"},
        {1, 31, 11, "-"},   {1, 31, 12, "5,00"}, {1, 15, 13, "-"},  // the annual column of a day row
    };
    // Row 0 of a block is the year, so the day number serves directly as the row offset. The case
    // {1, 29, 2} reads row 37 + 29 = 66, column 2, which is 29 February 2001.
    for (const auto &c : casos)
        EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, c.bloco * b + c.dia).at(c.mes).toStdString(), c.texto)
            << c.bloco << " " << c.dia << "/" << c.mes;
}

TEST_F(EstatisticasSerie, FigurasDoMesCalculadasSoComOMesCompleto)
{
    TEstatisticasSerie e(tregVazoes);
    TSerieTeste s;
    s.Vazoes(1, 2000, Sequencia(31));  // complete, no stored figures
    QList<double> marco = Sequencia(31);
    marco[9] = N;  // the 10th missing
    s.Vazoes(3, 2000, marco);
    // January sums to 496, and 496 / 31 = 16.0. March has 30 of its 31 days, so its figures stay
    // blank instead of being worked out from a partial month, while the count still shows 30 and
    // the situation "+".
    e.Mostrar(s.registros, 2000, 2000);
    // Rows 32..36: Média, Máxima, Dia, Mínima, Dia.
    const QStringList esperadoJan{"16,0", "31,0", "31", "1,00", "01"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, 32 + i).at(1), esperadoJan.at(i)) << i;
        EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, 32 + i).at(3), "") << i;
    }
    EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, 10).at(3), "");  // the missing day itself
    EXPECT_EQ(Linha(e, TTabelaEstat::Medias, 0).at(1), "16,0");
    EXPECT_EQ(Linha(e, TTabelaEstat::Medias, 0).at(3), "");
    EXPECT_EQ(Linha(e, TTabelaEstat::Medicoes, 0).at(3), "30");
    EXPECT_EQ(Linha(e, TTabelaEstat::Situacao, 0).at(3), "+");
}

TEST_F(EstatisticasSerie, DiaDoExtremoAnual)
{
    TEstatisticasSerie e(tregVazoes);
    TSerieTeste s;
    for (int mes = 1; mes <= 12; ++mes) {
        // The list counts from 0 and the days from 1, so index 6 is the 7th and index 19 the 20th.
        QList<double> v = Constantes(DiasNoMes(mes, 2001), 10);
        if (mes == 3)
            v[6] = 50;  // 7 March
        if (mes == 11)
            v[19] = 2;  // 20 November
        s.Vazoes(mes, 2001, v);
    }
    for (int mes = 1; mes <= 11; ++mes)  // 2002 lacks December
        s.Vazoes(mes, 2002, Constantes(DiasNoMes(mes, 2002), 10));
    e.Mostrar(s.registros, 2001, 2002);
    const int b = e.LinhasPorBloco();
    EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, 33).at(13), "50,0");
    EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, 34).at(13), "07/03");
    EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, 35).at(13), "2,00");
    EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, 36).at(13), "20/11");
    // One missing month is enough to leave the annual extreme of 2002 blank. Its date cell then
    // keeps just the separator between day and month.
    EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, b + 33).at(13), "");
    EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, b + 34).at(13), "/");
    EXPECT_EQ(Linha(e, TTabelaEstat::Diaria, b + 36).at(13), "/");
    // Monthly tables: the year column and the "Média" row over both years.
    EXPECT_EQ(Linha(e, TTabelaEstat::Maximas, 0).at(13), "50,0");
    EXPECT_EQ(Linha(e, TTabelaEstat::Maximas, 1).at(13), "");
    // The row after the two years averages each column over the years that have a value there:
    // March gives (50 + 10) / 2 = 30, while December and the annual column have 2001 alone and are
    // not halved.
    const QStringList &media = Linha(e, TTabelaEstat::Maximas, 2);
    EXPECT_EQ(media.at(0), "Média");
    EXPECT_EQ(media.at(3), "30,0");  // March: 50 and 10
    EXPECT_EQ(media.at(12), "10,0");  // December: 2001 only
    EXPECT_EQ(media.at(13), "50,0");  // the one complete year
    EXPECT_EQ(Linha(e, TTabelaEstat::Medicoes, 0).at(13), "365");
    EXPECT_EQ(Linha(e, TTabelaEstat::Medicoes, 2).at(1), "31");
}

// ---- Marks, counts and situation ---------------------------------------------------

struct CasoMarca {
    TTipoRegistro tipo;
    int status;
    double valor;
    const char *esperado;
};

class MarcasPorTipo : public EstatisticasSerie, public ::testing::WithParamInterface<CasoMarca> {};

TEST_P(MarcasPorTipo, FormatarValor)
{
    // The status picks the mark added after the number, and the kind decides both the number
    // format and the marks in use: status 6 gives "@" on stage but nothing on rain. Status 4 with
    // a null value shows the mark alone, "#" or "$" for rain, and a null status with a null value
    // shows nothing.
    const CasoMarca &c = GetParam();
    TEstatisticasSerie e(c.tipo);
    EXPECT_EQ(e.FormatarValor(c.status, c.valor).toStdString(), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MarcasPorTipo,
    ::testing::Values(CasoMarca{tregCotas, 1, 123.4, "123"}, CasoMarca{tregCotas, 2, 123, "123*"},
                      CasoMarca{tregCotas, 3, 5, "5?"}, CasoMarca{tregCotas, 4, N, "#"},
                      CasoMarca{tregCotas, 5, 7, "7!"}, CasoMarca{tregCotas, 6, 7, "7@"},
                      CasoMarca{tregCotas, 7, 7, "7/"}, CasoMarca{tregCotas, NULO_INT, N, ""},
                      CasoMarca{tregVazoes, 1, 0.5, "0,500"}, CasoMarca{tregVazoes, 2, 12.5, "12,5*"},
                      CasoMarca{tregVazoes, 4, N, "#"}, CasoMarca{tregVazoes, 5, 150, "150"},
                      CasoMarca{tregChuvas, 4, N, "$"}, CasoMarca{tregChuvas, 3, 2, "2,0?"},
                      CasoMarca{tregChuvas, 6, 2, "2,0"}));

// Day and rain-day counts are padded to two digits and carry the status mark, so 7 with status 2
// becomes "07*". For discharge the result is empty whatever the number.
TEST_F(EstatisticasSerie, FormatarInteiroSoNasChuvas)
{
    EXPECT_EQ(TEstatisticasSerie(tregChuvas).FormatarInteiro(7, 2), "07*");
    EXPECT_EQ(TEstatisticasSerie(tregChuvas).FormatarInteiro(NULO_INT, NULO_INT), "");
    EXPECT_EQ(TEstatisticasSerie(tregVazoes).FormatarInteiro(7, 1), "");
}

TEST_F(EstatisticasSerie, ContagemESituacaoMensal)
{
    // The cases sit on the limits: 9 gives "@" and 10 gives "+", and "X" needs the full length of
    // that month. So 28 days are complete in February 2001 but not in the leap February of 2000,
    // and zero days give an empty text rather than "00".
    struct {
        int n, mes, ano;
        const char *contagem, *situacao;
    } casos[] = {
        {5, 1, 2000, "05", "@"},  {12, 1, 2000, "12", "+"}, {31, 1, 2000, "31", "X"}, {0, 1, 2000, "", ""},
        {30, 4, 2000, "30", "X"}, {30, 1, 2000, "30", "+"}, {29, 2, 2000, "29", "X"}, {28, 2, 2000, "28", "+"},
        {28, 2, 2001, "28", "X"}, {9, 6, 2000, "09", "@"},  {10, 6, 2000, "10", "+"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TEstatisticasSerie::FormatarContagem(c.n).toStdString(), c.contagem) << c.n;
        EXPECT_EQ(TEstatisticasSerie::SituacaoMensal(c.n, c.mes, c.ano).toStdString(), c.situacao)
            << c.n << " " << c.mes << "/" << c.ano;
    }
}

// ---- Chart --------------------------------------------------------------------------

TEST_F(EstatisticasSerie, GraficoQuebradoNosDiasQueFaltam)
{
    TEstatisticasSerie e(tregVazoes);
    TSerieTeste s;
    s.Vazoes(1, 2000, {1, 2, N, 4});
    // The day is set through the returned reference with no status, and it must still become a
    // point.
    s.Vazoes(2, 2000, {}).SetVazao(1, 9);  // 1 February follows 31 January, which is missing
    e.Mostrar(s.registros, 2000, 2000);
    const double d1 = CodificarData(1, 1, 2000);
    // A break is an extra point placed before the value that opens the series or follows a gap,
    // with the same date and value as that point. Four values in three runs therefore make 4 + 3 =
    // 7 points. The change of month is no exception, since days are compared by date.
    struct {
        double data, valor;
        bool quebra;
    } esperado[] = {{d1, 1, true},      {d1, 1, false},     {d1 + 1, 2, false}, {d1 + 3, 4, true},
                    {d1 + 3, 4, false}, {d1 + 31, 9, true}, {d1 + 31, 9, false}};
    // An assertion that stops the test, because the loop below indexes esperado by the number of
    // points and would run past its end.
    ASSERT_EQ(e.Pontos().size(), std::size(esperado));
    for (int i = 0; i < e.Pontos().size(); ++i) {
        EXPECT_EQ(e.Pontos().at(i).Data, esperado[i].data) << i;
        EXPECT_EQ(e.Pontos().at(i).Valor, esperado[i].valor) << i;
        EXPECT_EQ(e.Pontos().at(i).Quebra, esperado[i].quebra) << i;
    }
}

TEST_F(EstatisticasSerie, SemRegistrosEsvaziaTudo)
{
    TEstatisticasSerie e(tregVazoes);
    TSerieTeste s;
    s.Vazoes(1, 2000, Constantes(31, 1));
    e.Mostrar(s.registros, 2000, 2000);
    ASSERT_FALSE(e.Grade(TTabelaEstat::Diaria).Linhas.isEmpty());
    // The same object is reused after showing real data, so rows, points and the year count must
    // be cleared and not left over from the earlier call, even though the range still names the
    // year 2000.
    e.Mostrar({}, 2000, 2000);
    for (int t = 0; t < NUM_TABELAS_ESTAT; ++t)
        EXPECT_TRUE(e.Grade(TTabelaEstat(t)).Linhas.isEmpty()) << t;
    EXPECT_TRUE(e.Pontos().isEmpty());
    EXPECT_EQ(e.NumAnos(), 0);
}

TEST_F(EstatisticasSerie, TipoSemEstatisticasDiariasERecusado)
{
    // The kind is refused in the constructor, before there is an object on which Mostrar could be
    // called.
    EXPECT_THROW(TEstatisticasSerie e(tregEstacao), EBDadoInvalido);
}

// ---- Colours -------------------------------------------------------------------------

TEST_F(EstatisticasSerie, CoresDasCelulas)
{
    const QColor botao = TEstatisticasSerie::CorFundoBotao();
    const QColor amarelo(255, 255, 192), ciano(192, 255, 255), verde(192, 255, 192), cinza(128, 128, 128);
    // The position in the block is settled before the text: year rows are grey, and the label
    // column, annual column and figure rows take the button colour even when they hold "-". For
    // the remaining day cells, "-" has no colour, a blank or a lone "#" or "$" is yellow, and a
    // number with a mark is cyan. Rows 37 and 38 show that the row is reduced by the block size of
    // 37.
    struct {
        int linha, coluna;
        const char *texto;
        QColor cor;
    } diaria[] = {
        {0, 3, "-", cinza},      {37, 0, "2001", cinza}, {5, 0, "05", botao},  {5, 13, "-", botao},
        {33, 4, "12,0", botao},  {5, 2, "-", QColor()},  {5, 2, "", amarelo},  {5, 2, "#", amarelo},
        {5, 2, "$", amarelo},    {5, 2, "12,5*", ciano}, {5, 2, "7@", ciano},  {5, 2, "12,5", QColor()},
        {38, 2, "150", QColor()},
    };
    for (const auto &c : diaria)
        EXPECT_EQ(TEstatisticasSerie::CorCelulaDiaria(c.linha, c.coluna, QString::fromUtf8(c.texto), 37), c.cor)
            << c.linha << "," << c.coluna << " " << c.texto;
    EXPECT_EQ(TEstatisticasSerie::CorTextoDiaria(37, 37), QColor(Qt::white));
    EXPECT_FALSE(TEstatisticasSerie::CorTextoDiaria(38, 37).isValid());

    // The third argument is the number of rows, so row 4 of 5 is the last one. Here too the mean
    // row and the annual column win over the text.
    EXPECT_EQ(TEstatisticasSerie::CorCelulaMensal(4, 3, 5, "12,0"), botao);  // the "Média" row
    EXPECT_EQ(TEstatisticasSerie::CorCelulaMensal(0, 13, 5, "12,0"), botao);
    EXPECT_EQ(TEstatisticasSerie::CorCelulaMensal(1, 3, 5, ""), amarelo);
    EXPECT_EQ(TEstatisticasSerie::CorCelulaMensal(1, 3, 5, "3*"), ciano);
    EXPECT_FALSE(TEstatisticasSerie::CorCelulaMensal(1, 3, 5, "3").isValid());

    EXPECT_EQ(TEstatisticasSerie::CorCelulaSituacao(0, "2000"), botao);
    EXPECT_EQ(TEstatisticasSerie::CorCelulaSituacao(1, ""), amarelo);
    EXPECT_EQ(TEstatisticasSerie::CorCelulaSituacao(1, "@"), verde);
    EXPECT_EQ(TEstatisticasSerie::CorCelulaSituacao(1, "+"), ciano);
    EXPECT_FALSE(TEstatisticasSerie::CorCelulaSituacao(1, "X").isValid());
}

TEST_F(EstatisticasSerie, ModeloDaGradeDaCoresEFonte)
{
    TEstatisticasSerie e(tregChuvas);
    TSerieTeste s;
    QList<double> v = Constantes(31, 0);
    v[2] = 12.5;
    // The builder gives status 1 to the days it sets, so the status of day 3 is replaced
    // afterwards to obtain the "*" mark and its cyan background.
    s.Chuvas(1, 2000, v).SetChuvaStatus(3, 2);
    TModeloGradeEstat m(e, TTabelaEstat::Diaria);
    // The model is created before there is anything to show and has to be empty but usable. After
    // Mostrar it is told to reload before its cells are read.
    EXPECT_EQ(m.rowCount(), 0);
    e.Mostrar(s.registros, 2000, 2000);
    m.Recarregar();
    ASSERT_EQ(m.rowCount(), 36);
    EXPECT_EQ(m.columnCount(), 14);
    EXPECT_EQ(m.headerData(13, Qt::Horizontal).toString(), "Anual");
    EXPECT_EQ(m.data(m.index(3, 1)).toString(), "12,5*");
    EXPECT_EQ(m.data(m.index(3, 1), Qt::BackgroundRole).value<QColor>(), QColor(192, 255, 255));
    EXPECT_FALSE(m.data(m.index(4, 1), Qt::BackgroundRole).isValid());  // "0,0"
    EXPECT_TRUE(m.data(m.index(0, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    // January total, maximum, its day and rain days, computed from the days
    // (the engine gives the computed figures of a month its own status).
    EXPECT_TRUE(m.data(m.index(32, 1)).toString().startsWith("12,5"));
    EXPECT_TRUE(m.data(m.index(33, 1)).toString().startsWith("12,5"));
    // Day 3 is the only one above zero. The 30 days holding 0 are measurements but not rain days,
    // so the count is 01.
    EXPECT_EQ(m.data(m.index(34, 1)).toString(), "03");
    EXPECT_TRUE(m.data(m.index(35, 1)).toString().startsWith("01"));
}

// The tables are formatted cell by cell as they are shown: Mostrar formats
// nothing, the model gives any cell of a long series, and the text copy
// (which formats the whole table) holds the same texts and follows the next
// Mostrar.
TEST_F(EstatisticasSerie, CelulasFormatadasQuandoPedidasEIguaisNaCopia)
{
    TEstatisticasSerie e(tregVazoes);
    TSerieTeste s;
    // December 1999 alone differs from 150, so reading 4,50 proves that the cell came from the
    // last block and the last month.
    for (int ano = 1970; ano <= 1999; ++ano)
        for (int mes = 1; mes <= 12; ++mes)
            s.Vazoes(mes, ano, Constantes(DiasNoMes(mes, ano), ano == 1999 && mes == 12 ? 4.5 : 150));
    e.Mostrar(s.registros, 1970, 1999);
    for (int t = 0; t < NUM_TABELAS_ESTAT; ++t)
        EXPECT_FALSE(e.GradeFormatada(TTabelaEstat(t))) << t;

    TModeloGradeEstat m(e, TTabelaEstat::Diaria);
    ASSERT_EQ(m.rowCount(), 30 * 37);
    // Blocks count from 0, so 1999 is block 29 and starts at row 29 * 37 = 1073; its 31 December
    // is row 1104.
    const int bloco = 29 * 37;  // 1999
    EXPECT_EQ(m.data(m.index(bloco, 0)).toString(), "1999");
    EXPECT_EQ(m.data(m.index(bloco + 31, 12)).toString(), "4,50");   // 31 December
    EXPECT_EQ(m.data(m.index(bloco + 30, 2)).toString(), "-");       // no 30 February
    EXPECT_EQ(m.data(m.index(bloco + 31, 11)).toString(), "-");      // no 31 November
    EXPECT_EQ(m.data(m.index(bloco + 30, 11)).toString(), "150");
    EXPECT_TRUE(m.data(m.index(bloco + 32, 12)).toString().startsWith("4,50"));  // December's mean
    EXPECT_EQ(m.data(m.index(m.rowCount(), 1)).toString(), "");      // outside the table
    TModeloGradeEstat medias(e, TTabelaEstat::Medias);
    ASSERT_EQ(medias.rowCount(), 31);  // 30 years and "Média"
    EXPECT_EQ(medias.data(medias.index(30, 0)).toString(), "Média");
    EXPECT_EQ(medias.data(medias.index(29, 0)).toString(), "1999");
    // A view asks every role at once: the same text.
    QModelRoleData papeis[] = {QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::BackgroundRole)};
    m.multiData(m.index(bloco + 31, 12), papeis);
    EXPECT_EQ(papeis[0].data().toString(), "4,50");
    EXPECT_FALSE(papeis[1].data().isValid());
    // Reading single cells through the model must not have built any whole table on the way.
    for (int t = 0; t < NUM_TABELAS_ESTAT; ++t)
        EXPECT_FALSE(e.GradeFormatada(TTabelaEstat(t))) << t;

    // The copy holds what the model shows, cell by cell.
    const TTabelaEstat diaria = TTabelaEstat::Diaria;
    // The table goes by address because a null pointer has its own meaning: the chart tab, which
    // copies just the series name.
    const QStringList linhas = e.TextoDados("S", &diaria, "\t").split("\r\n");
    EXPECT_TRUE(e.GradeFormatada(diaria));
    // Seven lines come before the data: three for the series, a blank one, the title, its
    // underline and the column headings. This check keeps linhas.at(7 + l) in range for the whole
    // loop.
    ASSERT_GT(linhas.size(), 8 + m.rowCount());
    for (int l = 0; l < m.rowCount(); ++l) {
        QString esperada;
        // The separator follows every cell, the last one included, so an expected line ends in a
        // tab.
        for (int c = 0; c < m.columnCount(); ++c)
            esperada += m.data(m.index(l, c)).toString() + "\t";
        ASSERT_EQ(linhas.at(7 + l), esperada) << l;
    }

    // Another series: the copy is made again from it.
    TSerieTeste outra;
    outra.Vazoes(1, 2000, Constantes(31, 7.25));
    e.Mostrar(outra.registros, 2000, 2000);
    // Mostrar has to drop the table formatted for the earlier series, or the copy would go on
    // giving the old texts. The next Grade formats it again, now with the 37 rows of a single
    // year.
    EXPECT_FALSE(e.GradeFormatada(diaria));
    ASSERT_EQ(e.Grade(diaria).Linhas.size(), 37);
    EXPECT_EQ(e.Grade(diaria).Linhas.at(1).at(1), "7,25");
}

// ---- Text copy -------------------------------------------------------------------------

TEST_F(EstatisticasSerie, TextoDaAbaDoGraficoSoTemASerie)
{
    TEstatisticasSerie e(tregVazoes);
    TSerieTeste s;
    s.Vazoes(1, 2000, Constantes(31, 1));
    e.Mostrar(s.registros, 2000, 2000);
    EXPECT_EQ(e.TextoDados("Posto 58300001", nullptr, "\t"),
              "Série\r\n=====\r\nSérie:\tPosto 58300001\r\n");
}

TEST_F(EstatisticasSerie, TextoDeUmaAbaDeGrade)
{
    TEstatisticasSerie e(tregVazoes);
    TSerieTeste s;
    s.Vazoes(1, 2000, Constantes(5, 1));
    e.Mostrar(s.registros, 2000, 2000);
    const TTabelaEstat t = TTabelaEstat::Situacao;
    const QString texto = e.TextoDados("S", &t, ";");
    const QStringList linhas = texto.split("\r\n");
    ASSERT_EQ(linhas.size(), 11);
    EXPECT_EQ(linhas.at(3), "");
    EXPECT_EQ(linhas.at(4), "Situação Mensal");
    EXPECT_EQ(linhas.at(5), "===============");
    EXPECT_EQ(linhas.at(6), "Ano;Jan;Fev;Mar;Abr;Mai;Jun;Jul;Ago;Set;Out;Nov;Dez;");
    // Five days in January give "@". The other eleven months have no records and stay empty, but
    // each still gets its separator, 13 in all with the year.
    EXPECT_EQ(linhas.at(7), "2000;@;;;;;;;;;;;;");
    EXPECT_EQ(linhas.at(8), "");
    EXPECT_EQ(linhas.at(9),
              "branco - 0 medições; @ - de 1 a 9 medições; + - mais de 9 medições; X - completo");
    EXPECT_EQ(linhas.at(10), "");
}

}  // namespace
