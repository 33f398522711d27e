// The rating-curve, cross-section, discharge-summary and sediment editors
// without widgets: stage column, chart and tabulation of the curve, insert
// and remove, the range checks, the verticals compaction, the geometric
// elements and their chart, the formats by size, the Colby figures, the
// fill from the day's summary, the text copies and the label columns of the
// reports.
#include "common/CasosTeste.h"
#include "core/LocaleTeste.h"

#include "calc/CalcMedicoes.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Excecoes.h"
#include "core/RegistrosMedicao.h"
#include "editors/logic/ColunasRotulos.h"
#include "editors/logic/EdicaoCurvaDescarga.h"
#include "editors/logic/EdicaoPerfilTransversal.h"
#include "editors/logic/EdicaoResumoSedimentos.h"

#include <algorithm>
#include <cmath>

namespace {

// Fixture for tests that work on text and numbers alone. Most tests fill a struct of strings as a
// window would hold them, pass it to the reading, drawing or listing functions, and compare
// records, chart points or text with values worked out by hand. It derives from LocaleBrasil
// because the typed and expected numbers use the decimal comma, as in "1,5" and "16,0". The two
// helpers build a table curve and pull one column out of a list of rows; no state passes from one
// test to another.
class EdicaoMedicoes : public LocaleBrasil {
protected:
    // Builds a curve of the table type with valid dates and number, so that a test changes just
    // the field it is about. tipoEquacao stays null because a table curve has no equation.
    static TCamposCurva Tabela(const QString &minimo, const QString &maximo, const QString &passo,
                               const QStringList &vazoes)
    {
        TCamposCurva c;
        c.cotaMinima = minimo;
        c.cotaMaxima = maximo;
        c.passo = passo;
        c.tipoCurva = CURVA_TABELA;
        c.tipoEquacao = NULO_INT;
        c.inicio = "01/01/2000";
        c.fim = "31/12/2000";
        c.numero = "01/01";
        c.vazoes = vazoes;
        // Pads the discharges to the full table, so that tests can write to cells such as
        // vazoes[4] by index even when they gave fewer values.
        while (c.vazoes.size() < LINHAS_TABELA_CURVA)
            c.vazoes << QString();
        return c;
    }
    // Takes cell k of each row. value() yields an empty string for a row that is too short, so a
    // missing cell shows up as a failed comparison and not as an index out of range.
    static QStringList Coluna(const QList<QStringList> &linhas, int k)
    {
        QStringList c;
        for (const QStringList &l : linhas)
            c << l.value(k);
        return c;
    }
};

// ---- Rating curve ----------------------------------------------------------------------

TEST_F(EdicaoMedicoes, ColunaDeCotasDaTabela)
{
    struct Caso {
        QString minimo, maximo, passo;
        QStringList primeiras;  // rows 1 to 7
        QString linha200;
    };
    // The column counts up from the minimum by the step and stops at the last stage not above the
    // maximum: with 310 it still ends at 300. An empty or unreadable maximum sets no limit, so row
    // 200 is 100 + 199 * 50 = 10050, or -20 + 199 * 10 = 1970. Without a readable minimum or step
    // each row is "-".
    const QList<Caso> casos = {
        {"100", "300", "50", {"100", "150", "200", "250", "300", "-", "-"}, "-"},
        {"100", "310", "50", {"100", "150", "200", "250", "300", "-", "-"}, "-"},
        {"100", "", "50", {"100", "150", "200", "250", "300", "350", "400"}, "10050"},
        {"100", "300", "", {"-", "-", "-", "-", "-", "-", "-"}, "-"},
        {"", "300", "50", {"-", "-", "-", "-", "-", "-", "-"}, "-"},
        {"abc", "300", "50", {"-", "-", "-", "-", "-", "-", "-"}, "-"},
        {"-20", "xyz", "10", {"-20", "-10", "0", "10", "20", "30", "40"}, "1970"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const QStringList col = ColunaCotasCurva(c.minimo, c.maximo, c.passo);
        ASSERT_EQ(col.size(), LINHAS_TABELA_CURVA);
        EXPECT_EQ(col.mid(0, 7), c.primeiras) << c.minimo.toStdString() << " " << c.maximo.toStdString();
        EXPECT_EQ(col.last(), c.linha200) << c.minimo.toStdString();
    }
    // 100 to 300 by 50: "-" from row 6 to row 200.
    const QStringList col = ColunaCotasCurva("100", "300", "50");
    // Five stages are filled (100, 150, 200, 250, 300), which leaves 200 - 5 = 195 rows.
    EXPECT_EQ(col.count("-"), 195);
}

// Unlike the stage column, the tabulation closes at the maximum itself even when the step misses
// it.
TEST_F(EdicaoMedicoes, TabulacaoDaTabelaAteAMaxima)
{
    const TCamposCurva c = Tabela("100", "310", "50", {"1", "2", "4", "8", "16"});
    const QStringList cotas = ColunaCotasCurva(c.cotaMinima, c.cotaMaxima, c.passo);
    const QList<QStringList> t = TabulacaoCurva(c, cotas, "50");
    EXPECT_EQ(Coluna(t, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
    // After 300 the next step would be 350, above the maximum, so the sixth row takes 310. The
    // table's own stages end at 300, and the discharge of that last row is left unchecked here.
    EXPECT_EQ(Coluna(t, 1), QStringList({"100", "150", "200", "250", "300", "310"}));
    // The number of decimals falls as the discharge grows: 8 shows two, 16 shows one.
    EXPECT_EQ(Coluna(t, 2).mid(0, 5), QStringList({"1,00", "2,00", "4,00", "8,00", "16,0"}));
    // An empty, zero, negative or unreadable step gives nothing.
    for (const QString &p : {QString(), QString("0"), QString("-5"), QString("x")})
        EXPECT_TRUE(TabulacaoCurva(c, cotas, p).isEmpty()) << p.toStdString();
    // A discharge left empty in the middle gives no point there.
    TCamposCurva furo = c;
    // Index 2 is the third row, stage 100 + 2 * 50 = 200, the stage looked for in the next check.
    furo.vazoes[2].clear();
    EXPECT_EQ(Coluna(TabulacaoCurva(furo, cotas, "50"), 1).contains("200"), false);
}

TEST_F(EdicaoMedicoes, GraficoDaCurva)
{
    // Power equation Q = 2 (H - 0)^1.5 from 100 to 350 cm: 26 points.
    TCamposCurva c = Tabela("100", "350", "", {});
    c.tipoCurva = CURVA_EQUACAO;
    c.tipoEquacao = EQUACAO_POTENCIA;
    c.coefA = "2";
    c.coefH0 = "0";
    c.coefN = "1,5";
    // The step is empty, so this column holds nothing but "-". The points below must therefore
    // come from the equation and the two limits, not from the stage column.
    const QStringList cotas = ColunaCotasCurva(c.cotaMinima, c.cotaMaxima, c.passo);
    TModeloGrafico m = ModeloGraficoCurva(c, cotas, "12340000");
    ASSERT_EQ(m.series.size(), 1);
    ASSERT_EQ(m.series[0].pontos.size(), 26);
    // Points are (discharge, stage). The equation takes the stage in metres while the chart keeps
    // centimetres: 100 cm gives 2 * 1^1.5 = 2.
    EXPECT_EQ(m.series[0].pontos.first(), QPointF(2, 100));
    EXPECT_DOUBLE_EQ(m.series[0].pontos.last().y(), 350);
    // 350 cm is 3.5 m, hence the 3.5 here. The result goes through a power, so it is compared with
    // a tolerance.
    EXPECT_NEAR(m.series[0].pontos.last().x(), 2 * std::pow(3.5, 1.5), 1e-9);
    EXPECT_EQ(m.eixoX.titulo, "Vazão (m3/s)");
    EXPECT_EQ(m.eixoY.titulo, "Cota (cm)");
    EXPECT_EQ(m.titulo, "12340000");

    // n = 0: nothing drawn, while the tabulation still lists discharges (a).
    c.coefN = "0";
    m = ModeloGraficoCurva(c, cotas, QString());
    EXPECT_TRUE(m.series[0].pontos.isEmpty());
    const QList<QStringList> t = TabulacaoCurva(c, cotas, "50");
    ASSERT_EQ(t.size(), 6);
    // With n = 0 the power is 1 and Q equals a, that is 2, at each stage. The six rows run from
    // 100 to 350 by 50.
    EXPECT_EQ(t[0], QStringList({"1", "100", "2,00"}));

    // The maximum not above the minimum, a missing stage or type: no points.
    c.coefN = "1";
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and without it the braced list would have no common type to deduce. Each one spoils a single
    // field of a fresh copy, so the cases do not add up.
    for (auto mudar : {+[](TCamposCurva &x) { x.cotaMaxima = "100"; }, +[](TCamposCurva &x) { x.cotaMaxima = ""; },
                       +[](TCamposCurva &x) { x.cotaMinima = "y"; }, +[](TCamposCurva &x) { x.tipoCurva = NULO_INT; }}) {
        TCamposCurva d = c;
        mudar(d);
        // Reading series[0] also requires that the series be there when it has no points.
        EXPECT_TRUE(ModeloGraficoCurva(d, cotas, QString()).series[0].pontos.isEmpty());
    }
}

// Inserting and removing shift the discharges inside a table of fixed length. Each cell starts
// with its own row number, so the expected values show directly which row moved where.
TEST_F(EdicaoMedicoes, InserirERemoverVazoes)
{
    QStringList base;
    for (int i = 1; i <= LINHAS_TABELA_CURVA; ++i)
        base << QString::number(i);
    struct Caso {
        bool inserir;
        int linha;
        QStringList primeiras;  // rows 1 to 3
        QString r199, r200;
    };
    // Inserting at row 1 pushes everything down and drops the old 200; inserting at 200 just
    // replaces the last value with an empty cell. Removing pulls the rows below up and leaves row
    // 200 empty. Rows are counted from 1, so 0 and 201 are out of range and change nothing.
    const QList<Caso> casos = {
        {true, 200, {"1", "2", "3"}, "199", ""},
        {true, 1, {"", "1", "2"}, "198", "199"},
        {true, 2, {"1", "", "2"}, "198", "199"},
        {false, 1, {"2", "3", "4"}, "200", ""},
        {false, 200, {"1", "2", "3"}, "199", ""},
        {false, 0, {"1", "2", "3"}, "199", "200"},
        {true, 201, {"1", "2", "3"}, "199", "200"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        QStringList v = base;
        c.inserir ? InserirVazao(v, c.linha) : RemoverVazao(v, c.linha);
        // The length must survive both operations; the checks on indexes 198 and 199 depend on it.
        ASSERT_EQ(v.size(), LINHAS_TABELA_CURVA);
        EXPECT_EQ(v.mid(0, 3), c.primeiras) << c.inserir << " " << c.linha;
        EXPECT_EQ(v[198], c.r199) << c.inserir << " " << c.linha;
        EXPECT_EQ(v[199], c.r200) << c.inserir << " " << c.linha;
    }
}

// ChecarCotasCurva reports through an exception. An empty expected message means that it must
// return without throwing. A blank counts as empty, equal stages are refused, and negative or zero
// stages are accepted, as in -5 to 0.
TEST_F(EdicaoMedicoes, ChecagemDasCotasDaCurva)
{
    const QString obrigatorios = "Os campos \"Cota Mínima\" e \"Cota Máxima\" são obrigatórios";
    const QString ordem = "A \"Cota Mínima\" não pode ser maior/igual que a \"Cota Máxima\"";
    struct Caso {
        QString minimo, maximo, mensagem;
    };
    for (const Caso &c : QList<Caso>{{"", "300", obrigatorios},
                                      {"100", " ", obrigatorios},
                                      {"300", "300", ordem},
                                      {"310", "300", ordem},
                                      {"100", "300", QString()},
                                      {"-5", "0", QString()}}) {
        QString mensagem;
        try {
            ChecarCotasCurva(c.minimo, c.maximo);
        } catch (const EUDadoInvalido &e) {
            // Only EUDadoInvalido is caught, so an exception of an unrelated type would fail the
            // test instead of passing as a message.
            mensagem = e.Mensagem();
        }
        EXPECT_EQ(mensagem, c.mensagem) << c.minimo.toStdString() << "/" << c.maximo.toStdString();
    }
}

TEST_F(EdicaoMedicoes, LerEMostrarCurva)
{
    // Six discharges are typed but the column has five stages, 100 to 300, so the 99 in row six
    // stands beside a "-" and must not reach the record.
    TCamposCurva c = Tabela("100", "300", "50", {"1,5", "2", "", "8", "16", "99"});
    QStringList cotas = ColunaCotasCurva(c.cotaMinima, c.cotaMaxima, c.passo);
    TBCurvaDescarga r;
    LerCamposCurva(c, cotas, r);
    // Rows past the maximum are not stored; an empty cell is a missing discharge.
    ASSERT_EQ(r.GetNumTabelaVazao(), 5);
    // The record counts its rows from 1 and the text list from 0: row 3 here is vazoes[2], the
    // empty cell.
    EXPECT_EQ(r.GetTabelaVazao(1), 1.5);
    EXPECT_TRUE(EhNulo(r.GetTabelaVazao(3)));
    EXPECT_EQ(r.GetTabelaVazao(5), 16);
    EXPECT_EQ(r.CotaMinima, 100);
    EXPECT_EQ(r.NumeroCurva, "01/01");
    EXPECT_EQ(r.PeriodoValidadeInicio, CodificarData(1, 1, 2000));

    // The stages a stored curve was read with give way to those the window
    // shows: the save stores the rows from the lowest stage by the step.
    TBCurvaDescarga lida;
    // Stores the stages 990, 980 and 970, none of which is in the window's column, so any left
    // over after the reading would be noticed.
    for (int i = 1; i <= 3; ++i)
        lida.SetTabelaCota(i, 1000 - 10 * i);
    LerCamposCurva(c, cotas, lida);
    EXPECT_EQ(lida.GetNumTabelaCota(), 0);
    EXPECT_EQ(lida.GetNumTabelaVazao(), 5);

    // The step empty: an empty table.
    c.passo.clear();
    // The column is now all "-", which puts each row past the end. The record still holds five
    // discharges from the first reading, so a count of 0 shows that the old table is discarded and
    // not merely overwritten.
    cotas = ColunaCotasCurva(c.cotaMinima, c.cotaMaxima, c.passo);
    LerCamposCurva(c, cotas, r);
    EXPECT_EQ(r.GetNumTabelaVazao(), 0);

    // A bad cell stops everything: the record keeps what it had.
    c.passo = "50";
    // Row 5 is stage 300, still inside the limits, so this cell does get read.
    c.vazoes[4] = "abc";
    // A marker that differs from the 100 in the window: if the reading wrote the minimum before it
    // met the bad cell, the 7 would be lost.
    r.CotaMinima = 7;
    EXPECT_THROW(LerCamposCurva(c, ColunaCotasCurva("100", "300", "50"), r), EBDadoInvalido);
    EXPECT_EQ(r.CotaMinima, 7);
    // The number "/" of an empty mask counts as empty (a required item).
    c.vazoes[4] = "16";
    c.numero = " / ";
    EXPECT_THROW(LerCamposCurva(c, ColunaCotasCurva("100", "300", "50"), r), EBDadoInvalido);

    // Showing: by size, rows past n empty.
    TBCurvaDescarga s;
    s.CotaMinima = 100;
    s.SetTabelaVazao(1, 0.5);
    s.SetTabelaVazao(2, 5);
    s.SetTabelaVazao(3, 50);
    s.SetTabelaVazao(4, 500);
    const TCamposCurva m = MostrarCamposCurva(s);
    EXPECT_EQ(m.vazoes.mid(0, 5), QStringList({"0,500", "5,00", "50,0", "500", ""}));
    EXPECT_EQ(m.vazoes.size(), LINHAS_TABELA_CURVA);
    EXPECT_EQ(m.cotaMinima, "100");
    // The maximum was not set in the record, and a missing value is shown as an empty box.
    EXPECT_EQ(m.cotaMaxima, "");
}

TEST_F(EdicaoMedicoes, TextoDaCurva)
{
    TTextoCopia t("\t");
    TTextoCurva d;
    d.identificacao = {{"Validade início:", "01/01/2000"}, {"Número da curva:", "01/01"}};
    d.equacao = {{"Tipo de equação:", ""}, {"a:", "1,000000"}};
    d.passo = {"Passo da cota (cm):", "50"};
    d.titulosTabela = {"#", "Cota (cm)", "Vazão (m3/s)"};
    // The third row has a discharge but its stage is "-", so it is left out of the copy. The
    // second has a stage and no discharge and is kept, with its last cell empty.
    d.tabela = LinhasTabelaCurva({"100", "150", "-"}, {"1,00", "", "9"});
    d.passoTabulacao = {"Passo da cota (cm):", "25"};
    d.titulosTabulacao = d.titulosTabela;
    d.tabulacao = {{"1", "100", "1,00"}};
    TextoCurva(t, d);
    // Each heading is underlined with as many "=" as it has characters, and a blank line separates
    // the blocks. Lines end in CR LF, the last one included.
    EXPECT_EQ(t.Texto(), "Validade início:\t01/01/2000\r\nNúmero da curva:\t01/01\r\n\r\nEquação\r\n=======\r\n"
                         "Tipo de equação:\t\r\na:\t1,000000\r\n\r\nTabela Cota X Vazão\r\n===================\r\n"
                         "Passo da cota (cm):\t50\r\n#\tCota (cm)\tVazão (m3/s)\r\n1\t100\t1,00\r\n2\t150\t\r\n"
                         "\r\nTabulação das Vazões\r\n====================\r\nPasso da cota (cm):\t25\r\n"
                         "#\tCota (cm)\tVazão (m3/s)\r\n1\t100\t1,00\r\n");
}

// ---- Cross section -----------------------------------------------------------------------

TEST_F(EdicaoMedicoes, VerticaisCompactadasAoLer)
{
    TCamposPerfil c;
    c.data = "10/05/2004";
    c.tipoSecao = NULO_INT;
    c.passo = "10";
    c.verticais = QList<TVerticalTexto>(LINHAS_VERTICAIS);
    c.verticais[0] = {"0", "500"};
    c.verticais[1] = {" 2,5 ", "420"};
    // Distance without stage, in row 5 after two blank rows. Compacting makes it vertical 3, and
    // its stage is stored as missing.
    c.verticais[4] = {"6", ""};
    TBPerfilTransversal r;
    r.SetVerticalDistancia(7, 1);  // left from before: gone after reading
    LerCamposPerfil(c, r);
    ASSERT_EQ(r.GetNumVerticais(), 3);
    EXPECT_EQ(r.GetVerticalDistancia(2), 2.5);
    EXPECT_EQ(r.GetVerticalDistancia(3), 6);
    EXPECT_TRUE(EhNulo(r.GetVerticalCota(3)));
    EXPECT_EQ(r.ElmGeomPassoCota, 10);

    // Reopened: rows 1 to 3 and nothing below.
    const TCamposPerfil m = MostrarCamposPerfil(r);
    ASSERT_EQ(m.verticais.size(), LINHAS_VERTICAIS);
    // Showing rewrites the number with two decimals, so the typed " 2,5 " does not come back as it
    // was.
    EXPECT_EQ(m.verticais[1].distancia, "2,50");
    EXPECT_EQ(m.verticais[1].cota, "420");
    EXPECT_EQ(m.verticais[2].distancia, "6,00");
    EXPECT_EQ(m.verticais[2].cota, "");
    EXPECT_EQ(m.verticais[3].distancia, "");
    // The row without stage: shown in the copy, left out of the report.
    EXPECT_EQ(LinhasVerticais(c.verticais).size(), 3);
    // The copy keeps the row's place in the window, 5 and not 3, and the distance as typed.
    EXPECT_EQ(LinhasVerticais(c.verticais)[2], QStringList({"5", "6", ""}));
    EXPECT_EQ(LinhasVerticaisRelatorio(c.verticais).size(), 2);

    // A bad stage cell stops the reading.
    c.verticais[9] = {"1", "x"};
    // The bad cell is in row 10, below several blank rows: the reading has to go through the
    // blanks and not stop at the first one.
    EXPECT_THROW(LerCamposPerfil(c, r), EBDadoInvalido);
}

// The chart is more tolerant than LerCamposPerfil: a row with a missing or unreadable cell is
// skipped and the others are still drawn, where the reading would throw.
TEST_F(EdicaoMedicoes, PerfilEEscala)
{
    TCamposPerfil c;
    c.verticais = {{"0", "500"}, {"2", "400"}, {"4", ""}, {"x", "300"}, {"6", "500"}};
    c.xMinima = "0";
    c.xMaxima = "50";
    TModeloGrafico m = ModeloGraficoPerfil(c, "12340000");
    ASSERT_EQ(m.series.size(), 1);
    EXPECT_EQ(m.series[0].pontos, QList<QPointF>({{0, 500}, {2, 400}, {6, 500}}));
    EXPECT_TRUE(m.eixoX.fixo);
    EXPECT_EQ(m.eixoX.minimo, 0);
    EXPECT_EQ(m.eixoX.maximo, 50);
    // The vertical limits are still empty. Each axis decides on its own pair, so fixing one leaves
    // the other automatic.
    EXPECT_FALSE(m.eixoY.fixo);
    // One of the two empty (or not numbers, or out of order): automatic.
    for (const auto &par : QList<QStringList>{{"", "50"}, {"0", "a"}, {"50", "0"}}) {
        c.xMinima = par[0];
        c.xMaxima = par[1];
        EXPECT_FALSE(ModeloGraficoPerfil(c, QString()).eixoX.fixo) << par.join("|").toStdString();
    }
    // The horizontal limits keep the reversed pair 50 and 0 from the loop, and the vertical axis
    // must be fixed all the same.
    c.yMinima = "250";
    c.yMaxima = "550";
    m = ModeloGraficoPerfil(c, QString());
    EXPECT_TRUE(m.eixoY.fixo);
    EXPECT_EQ(m.eixoY.maximo, 550);
}

TEST_F(EdicaoMedicoes, ElementosGeometricosEGrafico)
{
    // A V section: banks at 500 cm, bottom at 400 cm, 4 m wide.
    const QList<TVerticalTexto> v = {{"0", "500"}, {"2", "400"}, {"", ""}, {"4", "500"}, {"3", ""}};
    // The blank row and the one without stage are ignored, leaving the three points of the V.
    // Levels go from the lowest stage to the highest by the step, here 100 / 50 + 1 = 3.
    const QList<QStringList> e = ElementosGeometricos(v, "50");
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(Coluna(e, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Coluna(e, 1), QStringList({"400", "450", "500"}));
    // At 500: S = 2 m², L = 4 m, Hm = 0,5 m.
    EXPECT_EQ(e[2][2], "2,00");
    // At 500 cm the water fills a triangle 4 m wide and 1 m deep: 4 * 1 / 2 = 2 m², and the mean
    // depth is 2 / 4 = 0,5 m.
    EXPECT_EQ(e[2][4], "4,00");
    EXPECT_EQ(e[2][6], "0,50");
    EXPECT_EQ(e[0][2], "0,00");
    // A step that does not reach the top exactly stops at the top.
    EXPECT_EQ(Coluna(ElementosGeometricos(v, "40"), 1), QStringList({"400", "440", "480", "500"}));
    // Steps of 10 cm up a metre: 11 levels, the bank once (no level doubled by rounding).
    const QList<QStringList> dez = ElementosGeometricos(v, "10");
    ASSERT_EQ(dez.size(), 11);
    EXPECT_EQ(dez[9][1], "490");
    EXPECT_EQ(dez[10][1], "500");
    for (const QString &p : {QString(), QString("0"), QString("-10")})
        EXPECT_TRUE(ElementosGeometricos(v, p).isEmpty()) << p.toStdString();
    EXPECT_TRUE(ElementosGeometricos({}, "10").isEmpty());

    // The chart takes the formatted rows, not the verticals. The row number is not drawn, the
    // stage becomes the vertical coordinate, and the remaining five columns give one series each.
    const TModeloGrafico m = ModeloGraficoElementos(e, "t");
    ASSERT_EQ(m.series.size(), 5);
    EXPECT_EQ(m.series[0].nome, "S");
    EXPECT_EQ(m.series[4].nome, "Hm");
    // Each element on the scale 0 to 10: its largest value at 10.
    ASSERT_EQ(m.series[0].pontos.size(), 3);
    EXPECT_EQ(m.series[0].pontos[2], QPointF(10, 500));
    EXPECT_EQ(m.series[0].pontos[0], QPointF(0, 400));
    // At 450 cm the triangle is 2 m wide and 0.5 m deep, so S = 0.5. With the largest S = 2 at 10,
    // the point falls at 10 / 2 * 0.5 = 2.5.
    EXPECT_DOUBLE_EQ(m.series[0].pontos[1].x(), 10 / 2.0 * 0.5);
    EXPECT_TRUE(m.eixoX.fixo);
    EXPECT_EQ(m.eixoX.maximo, 10);
    // A column whose largest value is not above 0 stays empty.
    QList<QStringList> zeros = {{"1", "400", "0,00", "0,00", "0,00", "0,00", "0,00"}};
    for (const TSerieGrafico &s : ModeloGraficoElementos(zeros, QString()).series)
        EXPECT_TRUE(s.pontos.isEmpty());
    EXPECT_TRUE(ModeloGraficoElementos({}, QString()).series[0].pontos.isEmpty());
}

TEST_F(EdicaoMedicoes, TextoDoPerfil)
{
    TTextoCopia t("\t");
    TTextoPerfil d;
    d.identificacao = {{"Data:", "10/05/2004"}};
    d.secao = {{"Tipo de seção:", "Régua"}};
    d.escala = {{"Eixo X - Distância mínima (m):", "0,00"}};
    d.observacoes = "obs";
    d.titulosVerticais = {"#", "Distância (m)", "Cota (cm)"};
    // The spaces around the 0 are trimmed in the copy. The blank row disappears but still counts,
    // so the numbers in the expected text are 1 and 3.
    d.verticais = {{" 0 ", "500"}, {"", ""}, {"4", ""}};
    d.passo = {"Passo da cota (cm):", "50"};
    d.titulosElementos = {"#", "Cota (cm)", "S (m2)"};
    d.elementos = {{"1", "400", "0,00"}};
    TextoPerfil(t, d);
    EXPECT_EQ(t.Texto(), "Data:\t10/05/2004\r\n\r\nSeção\r\n=====\r\nTipo de seção:\tRégua\r\n\r\nEscala\r\n======\r\n"
                         "Eixo X - Distância mínima (m):\t0,00\r\n\r\nObservações\r\n===========\r\nobs\r\n\r\n"
                         "Verticais\r\n=========\r\n#\tDistância (m)\tCota (cm)\r\n1\t0\t500\r\n3\t4\t\r\n\r\n"
                         "Elementos Geométricos\r\n=====================\r\nPasso da cota (cm):\t50\r\n"
                         "#\tCota (cm)\tS (m2)\r\n1\t400\t0,00\r\n");
}

// ---- Discharge summary ---------------------------------------------------------------------

TEST_F(EdicaoMedicoes, ResumoFormatosPorValorELeitura)
{
    struct Caso {
        double vazao;
        QString texto;
        double area;
        QString textoArea;
    };
    // Below 1000 these values show three significant figures: 0,500, 5,00, 50,0 and 500. Larger
    // ones are rounded to the unit with all their digits, as in 123456.7 to 123457.
    for (const Caso &c : QList<Caso>{{0.5, "0,500", 0.5, "0,500"},
                                      {5, "5,00", 5, "5,00"},
                                      {50, "50,0", 50, "50,0"},
                                      {500, "500", 123456.7, "123457"}}) {
        TBResumoDescarga r;
        r.Vazao = c.vazao;
        r.AreaMolhada = c.area;
        const TCamposResumo m = MostrarCamposResumo(r);
        EXPECT_EQ(m.vazao, c.texto);
        EXPECT_EQ(m.areaMolhada, c.textoArea);
    }

    TCamposResumo c;
    c.data = "10/05/2004";
    c.hora = "";
    c.numero = "12";
    c.vazao = "5,5";
    c.medidor = NULO_INT;
    TBResumoDescarga r;
    try {
        LerCamposResumo(c, r);
        // FAIL returns from the test, so the checks after the catch do not run on a record that
        // should have been refused.
        FAIL() << "an empty time was accepted";
    } catch (const EBDadoInvalido &e) {
        EXPECT_TRUE(e.Mensagem().contains("não pode estar vazio")) << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains("Hora")) << e.Mensagem().toStdString();
    }
    // The discharge "5,5" was valid, yet it must not have been stored: one refused field leaves
    // the record as it was.
    EXPECT_TRUE(EhNulo(r.Vazao));
    c.hora = "09:30";
    // A meter set beforehand; the form has none chosen, and reading must replace the 3 with null
    // instead of keeping it.
    r.MedidorVazao = 3;
    LerCamposResumo(c, r);
    EXPECT_TRUE(EhNulo(r.MedidorVazao));
    EXPECT_EQ(r.Vazao, 5.5);
    EXPECT_EQ(r.NumMedicao, 12);
    EXPECT_DOUBLE_EQ(r.Hora, CodificarHora(9, 30, 0));
}

TEST_F(EdicaoMedicoes, TextoDoResumo)
{
    TTextoCopia t("\t");
    TextoResumo(t, {{"Data:", "10/05/2004"}, {"Hora:", "09:30"}}, {{"Cota (cm):", "120"}, {"Técnico:", "Ana"}},
                {"Tipo de Medidor de Vazão:", "10 - FlowTracker"});
    // The copy ends right after the meter, with no final line break, unlike the text of the curve.
    EXPECT_EQ(t.Texto(), "Data:\t10/05/2004\r\nHora:\t09:30\r\n\r\nDados Medidos\r\n=============\r\n"
                         "Cota (cm):\t120\r\nTécnico:\tAna\r\nTipo de Medidor de Vazão:\t10 - FlowTracker");
}

// ---- Sediments -------------------------------------------------------------------------

TEST_F(EdicaoMedicoes, FigurasDeColby)
{
    TCamposSedimentos c;
    c.cota = "150";
    c.vazao = "10";
    c.largura = "20";
    c.velMedia = "0,8";
    c.concentracao = "100";
    std::array<QString, 7> f = FigurasColby(c);
    // 10 * 100 * 0.0864 = 86.4. The factor turns m3/s times mg/l into tonnes per day.
    EXPECT_EQ(f[0], "86,40");
    // The efficiency ratio with three decimals, the others with two.
    for (int i = 0; i < 7; ++i) {
        ASSERT_FALSE(f[i].isEmpty()) << i;
        // The length from the comma to the end counts the comma itself: 3 means two decimals, as
        // in "86,40", and 4 means three.
        EXPECT_EQ(f[i].size() - f[i].indexOf(','), i == 3 ? 4 : 3) << f[i].toStdString();
    }
    // The total is the measured plus the unmeasured part, as shown.
    TBSedimentos s;
    // The same inputs as numbers, given straight to TBCalcSedimentos. The comparisons below check
    // which box holds each figure and how it is formatted; the first figure is the one checked
    // against a value worked out by hand.
    s.Cota = 150, s.Vazao = 10, s.Largura = 20, s.VelMedia = 0.8, s.ConcentracaoMatSuspensao = 100;
    TBCalcSedimentos::CalcularDescargaSolida(s);
    EXPECT_EQ(f[6], FormatarReal("####0.00", s.DescargaSolidaTotal));
    EXPECT_EQ(f[3], FormatarReal("####0.000", s.RazaoDeEficiencia));

    // Stage 0 or below, a missing input or unreadable text: every box empty.
    for (const QString &cota : {QString("0"), QString("-10"), QString(""), QString("abc")}) {
        TCamposSedimentos d = c;
        d.cota = cota;
        for (const QString &x : FigurasColby(d))
            EXPECT_TRUE(x.isEmpty()) << cota.toStdString();
    }
    TCamposSedimentos semConcentracao = c;
    semConcentracao.concentracao.clear();
    EXPECT_TRUE(FigurasColby(semConcentracao)[0].isEmpty());
}

// PreencherDoResumo writes into the form it is given, but only in boxes that are empty, and
// returns one mark per box telling whether it was filled. What the user typed must survive.
TEST_F(EdicaoMedicoes, PreenchimentoPeloResumoDoDia)
{
    TBResumoDescarga r;
    r.Hora = CodificarHora(10, 15, 0);
    r.NumMedicao = 42;
    r.Cota = 123;
    r.Vazao = 5;
    r.AreaMolhada = 50;
    r.Largura = 12.5;
    r.VelMedia = 0.4;

    TCamposSedimentos vazia;
    // The time mask with no digits typed. It has to count as empty, or the summary's time would
    // not be copied.
    vazia.horaLiq = " :  ";
    auto marcas = PreencherDoResumo(vazia, r);
    for (bool m : marcas)
        EXPECT_TRUE(m);
    EXPECT_EQ(vazia.horaLiq, "10:15");
    // The number is padded with zeros to five digits. Discharge and area below take their decimals
    // by size, while the width 12.5 shows two.
    EXPECT_EQ(vazia.numeroLiq, "00042");
    EXPECT_EQ(vazia.cota, "123");
    EXPECT_EQ(vazia.vazao, "5,00");
    EXPECT_EQ(vazia.areaMolhada, "50,0");
    EXPECT_EQ(vazia.largura, "12,50");
    EXPECT_EQ(vazia.velMedia, "0,400");

    TCamposSedimentos cheia;
    cheia.horaLiq = "08:00";
    cheia.numeroLiq = "7";
    cheia.cota = "99";
    cheia.vazao = "1";
    cheia.areaMolhada = "2";
    cheia.largura = "3";
    cheia.velMedia = "4";
    // A copy taken before the call, since cheia itself is what the function could change.
    const TCamposSedimentos antes = cheia;
    marcas = PreencherDoResumo(cheia, r);
    for (bool m : marcas)
        EXPECT_FALSE(m);
    EXPECT_EQ(cheia.cota, antes.cota);
    EXPECT_EQ(cheia.horaLiq, antes.horaLiq);

    // Only the empty ones.
    TCamposSedimentos meio = cheia;
    meio.vazao.clear();
    marcas = PreencherDoResumo(meio, r);
    // The marks are indexed by the ml constants: the discharge was emptied and filled again, while
    // the stage kept its own text.
    EXPECT_TRUE(marcas[mlVazao]);
    EXPECT_FALSE(marcas[mlCota]);
    EXPECT_EQ(meio.vazao, "5,00");
}

TEST_F(EdicaoMedicoes, LerEMostrarSedimentos)
{
    TCamposSedimentos c;
    c.data = "10/05/2004";
    c.hora = "09:00";
    c.numero = "3";
    c.dataLiq = "10/05/2004";
    c.concentracao = "";
    TBSedimentos r;
    try {
        LerCamposSedimentos(c, r);
        FAIL() << "an empty concentration was accepted";
    } catch (const EBDadoInvalido &e) {
        EXPECT_TRUE(e.Mensagem().contains("não pode estar vazio"));
    }
    // The date was valid but comes before a refused field, so it must still be missing in the
    // record.
    EXPECT_TRUE(EhNulo(r.Data));
    c.concentracao = "100,5";
    c.vazao = "0,25";
    c.observacoes = "amostra";
    LerCamposSedimentos(c, r);
    EXPECT_EQ(r.ConcentracaoMatSuspensao, 100.5);
    EXPECT_EQ(r.DataLiq, CodificarData(10, 5, 2004));
    // The time of the discharge measurement was left empty and is accepted as missing, unlike the
    // concentration.
    EXPECT_TRUE(EhNulo(r.HoraLiq));
    EXPECT_EQ(r.Observacoes, "amostra");
    const TCamposSedimentos m = MostrarCamposSedimentos(r);
    EXPECT_EQ(m.vazao, "0,250");
    // The sediment number is padded to four digits, not to the five of numeroLiq.
    EXPECT_EQ(m.numero, "0003");
    // The concentration has two fixed decimals; formatted by size, a value of this magnitude would
    // show none.
    EXPECT_EQ(m.concentracao, "100,50");
}

TEST_F(EdicaoMedicoes, TextoDosSedimentos)
{
    TTextoCopia t("\t");
    TTextoSedimentos d;
    d.identificacao = {{"Data:", "10/05/2004"}};
    d.liquida = {{"Data:", ""}};
    d.medidos = {{"Cota (cm):", "150"}};
    d.colby = {{"Razão de eficiência:", "1,234"}};
    d.observacoes = "nada";
    TextoSedimentos(t, d);
    // An empty field keeps its label and tab, as "Data:" does under the second heading. The text
    // ends with the notes, without a line break.
    EXPECT_EQ(t.Texto(), "Data:\t10/05/2004\r\n\r\nMedição Líquida\r\n===============\r\nData:\t\r\n\r\n"
                         "Dados Medidos\r\n=============\r\nCota (cm):\t150\r\n\r\nDescarga Sólida (Colby)\r\n"
                         "=======================\r\nRazão de eficiência:\t1,234\r\n\r\nObservações\r\n"
                         "===========\r\nnada");
}

// ---- Label columns of the reports ------------------------------------------------------------

TEST_F(EdicaoMedicoes, ColunasDeRotulos)
{
    // The first number less the next five, divided by the row height and rounded down: 297 - 10 -
    // 20 - 17 - 8 - 42 = 200, and 200 / 4 = 50. With 42.5 it is 199.5 / 4 = 49.875, so 49. In the
    // third call the space is negative, and the result is held at 1.
    EXPECT_EQ(LinhasPorColuna(297, 10, 20, 17, 8, 42, 4), 50);
    EXPECT_EQ(LinhasPorColuna(297, 10, 20, 17, 8, 42.5, 4), 49);
    EXPECT_EQ(LinhasPorColuna(100, 10, 20, 17, 8, 80, 4), 1);

    TModeloColunas m;
    TRelElemento t;
    t.nome = "qrlNumLinhaTit";
    t.texto = " #";
    t.rect = QRectF(2, 0, 10, 4);
    m.titulos << t;
    t.nome = "qrlVazaoTit";
    t.texto = " Vazão (m3/s)";
    t.rect = QRectF(30, 0, 20, 4);
    m.titulos << t;
    TRelElemento n;
    n.nome = "qrlNumLinha";
    n.rect = QRectF(2, 5, 10, 4);
    // Starts as a copy of the number's model and changes only the name and rectangle.
    TRelElemento v = n;
    v.nome = "qrlVazao";
    v.rect = QRectF(30, 5, 20, 4);
    m.modelos = {n, v};
    // The distance between one group and the next, used below to predict positions.
    EXPECT_EQ(LarguraGrupo(m), 60);

    QList<QStringList> linhas;
    for (int i = 1; i <= 120; ++i)
        linhas << QStringList{QString::number(i), QString::number(i * 10)};
    const QList<TRelElemento> el = ColunasRotulos(m, linhas, 50);
    // Three groups of 50, 50 and 20 rows, each with its titles.
    QList<int> porGrupo(3, 0), titulos(3, 0);
    for (const TRelElemento &e : el) {
        // Both columns of the first group start left of 60, so the whole part of left / 60 tells
        // the group: 2 gives 0, 62 gives 1, 122 gives 2.
        const int g = int(e.rect.left() / 60);
        if (e.nome == "qrlNumLinha")
            ++porGrupo[g];
        if (e.nome == "qrlNumLinhaTit")
            ++titulos[g];
    }
    EXPECT_EQ(porGrupo, QList<int>({50, 50, 20}));
    EXPECT_EQ(titulos, QList<int>({1, 1, 1}));
    // Row 51 starts the second group at the first row's top, captioned " " + text.
    const auto it = std::find_if(el.begin(), el.end(), [](const TRelElemento &e) { return e.texto == " 51"; });
    ASSERT_NE(it, el.end());
    // The same rectangle as in row 1, moved 60 to the right; the top goes back to 5.
    EXPECT_EQ(it->rect, QRectF(62, 5, 10, 4));
    // 1200 is the discharge of row 120. The row numbers stop at 120, so this caption can match
    // only one element.
    const auto ultimo = std::find_if(el.begin(), el.end(), [](const TRelElemento &e) { return e.texto == " 1200"; });
    ASSERT_NE(ultimo, el.end());
    // Row 120 is the twentieth of the third group: left 30 + 2 * 60 = 150, and top 19 rows of
    // height 4 below the first.
    EXPECT_EQ(ultimo->rect, QRectF(150, 5 + 19 * 4, 20, 4));
    // No rows: the first titles alone.
    EXPECT_EQ(ColunasRotulos(m, {}, 50).size(), 2);
}

}  // namespace
