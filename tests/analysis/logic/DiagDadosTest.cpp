// The data-availability diagram's table: columns, rows, texts, colours, the
// period of the counts and the text copy.
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/LocaleTeste.h"
#include "analysis/logic/DiagDados.h"
#include "common/CasosTeste.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

constexpr int VAZOES_B = 3;      // day-counted
constexpr int SEDIMENTOS_B = 9;  // record-counted
constexpr int CHUVAS_B = 13;

// A station with its texts filled and no counts. The tests add entries to NumDadosAno and
// NumDadosMes, and it is those entries that create the year and month columns.
TBDiagDadosEstacao Estacao(int codigo)
{
    TBDiagDadosEstacao e;
    e.Codigo = codigo;
    e.Roteiro = 3;
    e.Nome = QStringLiteral("Estação %1").arg(codigo);
    e.Rio = QStringLiteral("Rio");
    e.Estado = QStringLiteral("SP");
    e.Municipio = QStringLiteral("Município");
    e.Responsavel = QStringLiteral("RESP");
    e.Operadora = QStringLiteral("OPER");
    return e;
}

// Types count from 1 and slots from 0, so {3, 13} sets slots 2 and 12. The order in the braces is
// lost, which is what makes the rows come out in type order.
TBSelecaoTiposSerie Selecao(std::initializer_list<int> tipos)
{
    TBSelecaoTiposSerie s{};
    for (int t : tipos)
        s[t - 1] = true;
    return s;
}

// data() without a role asks for the display text; a cell with nothing to show gives an empty
// string.
QString Texto(const TModeloDiagDados &m, int linha, int coluna)
{
    return m.data(m.index(linha, coluna)).toString();
}

// A cell without a colour of its own gives an invalid QColor, which compares equal to a
// default-constructed one.
QColor Cor(const TModeloDiagDados &m, int linha, int coluna)
{
    return m.data(m.index(linha, coluna), Qt::BackgroundRole).value<QColor>();
}

TEST(DiagramaDados, ColunasDosAnosEDosMeses)
{
    TBDiagDadosEstacao e = Estacao(58000001);
    // The years are listed out of order, and 1996 appears only through a month. The range must
    // still run from the smallest to the largest year, 1995 to 1997.
    e.NumDadosAno[VAZOES_B - 1] = {{1997, 5}, {1995, 12}};
    e.NumDadosMes[VAZOES_B - 1] = {{3, 1996, 31}};
    TModeloDiagDados m;
    m.Definir({e}, Selecao({VAZOES_B}), true);
    // Three years of one year column and twelve month columns each make 39.
    EXPECT_EQ(m.columnCount(), 9 + 39);
    EXPECT_EQ(m.AnoInicial(), 1995);
    EXPECT_EQ(m.NumAnos(), 3);
    // March 1996 is grid column 27 (26 from 0).
    EXPECT_EQ(m.ColunaMes(3, 1996), 26);
    EXPECT_EQ(m.headerData(26, Qt::Horizontal).toString(), QStringLiteral("3/1996"));
    EXPECT_EQ(m.headerData(9, Qt::Horizontal).toString(), QStringLiteral("1995"));
    EXPECT_EQ(m.headerData(11, Qt::Horizontal).toString(), QStringLiteral("1997"));
    EXPECT_EQ(m.headerData(47, Qt::Horizontal).toString(), QStringLiteral("12/1997"));
    EXPECT_EQ(m.headerData(8, Qt::Horizontal).toString(), QStringLiteral("Série"));
    EXPECT_EQ(m.headerData(9, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(255, 192, 0));
    EXPECT_EQ(m.headerData(26, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(128, 192, 255));
    EXPECT_EQ(Texto(m, 0, 26), QStringLiteral("31"));
    EXPECT_EQ(Texto(m, 0, 10), QString());  // 1996 has no year entry

    // Without months: the years only.
    m.Definir({e}, Selecao({VAZOES_B}), false);
    // Nine fixed columns and three years. The same station is given again, so Definir has to
    // replace the former table and not add to it.
    EXPECT_EQ(m.columnCount(), 12);
    // Without month columns the lookup answers -1, so a caller must check the result before using
    // it as an index.
    EXPECT_EQ(m.ColunaMes(3, 1996), -1);
}

TEST(DiagramaDados, BlocosDeLinhasPorEstacao)
{
    TModeloDiagDados m;
    // Three stations with two series types give six rows. The types are passed with rainfall first
    // to show that the order of the call doesn't matter.
    m.Definir({Estacao(1), Estacao(2), Estacao(3)}, Selecao({CHUVAS_B, VAZOES_B}), true);
    ASSERT_EQ(m.rowCount(), 6);
    // No data at all: the nine fixed columns, the rows still listed.
    EXPECT_EQ(m.columnCount(), 9);
    // Rows come in pairs, so l / 2 + 1 is the station and an even l opens its block. Row 4, for
    // example, is station 3 and shows "00000003".
    for (int l = 0; l < 6; ++l) {
        const bool primeira = l % 2 == 0;
        // The station's texts appear only in the first row of its block; the second row repeats
        // nothing but the series column.
        EXPECT_EQ(Texto(m, l, 0), primeira ? QStringLiteral("%1").arg(l / 2 + 1, 8, 10, QLatin1Char('0')) : QString())
            << l;
        EXPECT_EQ(Texto(m, l, 2), primeira ? QStringLiteral("Estação %1").arg(l / 2 + 1) : QString()) << l;
        EXPECT_EQ(Texto(m, l, 1), primeira ? QStringLiteral("03") : QString()) << l;
        // Types in type order within the block.
        EXPECT_EQ(Texto(m, l, 8), primeira ? QStringLiteral("Vazões Médias (B)") : QStringLiteral("Chuvas (B)")) << l;
        EXPECT_EQ(Cor(m, l, 2), primeira ? QColor(192, 192, 192) : QColor(128, 128, 128)) << l;
        EXPECT_EQ(Cor(m, l, 8), QColor(192, 192, 192)) << l;
    }
}

TEST(DiagramaDados, CoresDasColunasFixas)
{
    TBDiagDadosEstacao e = Estacao(5);
    e.NumDadosAno[VAZOES_B - 1] = {{2001, 12}};
    TModeloDiagDados m;
    // Only discharge has a count, and only for 2001, so there is a single year column at index 9.
    m.Definir({e}, Selecao({CHUVAS_B, VAZOES_B}), false);
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.columnCount(), 10);
    // The last colour is default-constructed and therefore invalid; it stands for a cell that
    // leaves the background to the view.
    const QColor prata(192, 192, 192), cinza(128, 128, 128), nenhuma;
    // Row 0 opens the station's block (its texts in silver); row 1 keeps the
    // columns' own colours: grey, none for "Roteiro", silver for "Série".
    const QColor esperadas[2][NUM_COLUNAS_FIXAS_DIAGRAMA] = {
        {prata, prata, prata, prata, prata, prata, prata, prata, prata},
        {cinza, nenhuma, cinza, cinza, cinza, cinza, cinza, cinza, prata},
    };
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < NUM_COLUNAS_FIXAS_DIAGRAMA; ++c)
            EXPECT_EQ(Cor(m, l, c), esperadas[l][c]) << "linha " << l << ", coluna " << c;
    // The year column is not grey: empty without data, lime when complete.
    EXPECT_EQ(Cor(m, 0, 9), QColor(0, 255, 0));
    // The second row is the rainfall series, which has no count for the year.
    EXPECT_EQ(Cor(m, 1, 9), nenhuma);
    // The grid lines are grey too, and the fixed headings keep the default.
    EXPECT_EQ(CoresDiagrama::LinhasGrade, cinza);
    // An invalid value for the background role leaves the heading to the view's own style.
    EXPECT_FALSE(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
}

TEST(DiagramaDados, CoresPorCompletude)
{
    TBDiagDadosEstacao e = Estacao(7);
    // A year cell counts complete months and a month cell counts days. Twelve is the full year,
    // and the full month depends on its length: 28 is complete for February 2001, while 30 falls
    // one short in March 2002.
    e.NumDadosAno[VAZOES_B - 1] = {{2001, 12}, {2002, 11}};
    e.NumDadosMes[VAZOES_B - 1] = {{2, 2001, 28}, {3, 2002, 30}, {2, 2002, 27}};
    // Sediments are selected as the second type, so they take row 1. Three records in the year are
    // far from twelve and must still not turn red.
    e.NumDadosAno[SEDIMENTOS_B - 1] = {{2001, 3}};
    e.NumDadosMes[SEDIMENTOS_B - 1] = {{5, 2001, 3}};
    TModeloDiagDados m;
    m.Definir({e}, Selecao({VAZOES_B, SEDIMENTOS_B}), true);
    const QColor lima(0, 255, 0), vermelho(255, 0, 0), agua(0, 255, 255);
    struct Caso {
        const char *nome;
        int linha, coluna;
        const char *texto;
        QColor cor;
    } casos[] = {
        {"ano de 12 meses completos", 0, m.ColunaAno(2001), "12", lima},
        {"ano de 11 meses completos", 0, m.ColunaAno(2002), "11", vermelho},
        {"fevereiro completo", 0, m.ColunaMes(2, 2001), "28", lima},
        {"marco sem um dia", 0, m.ColunaMes(3, 2002), "30", vermelho},
        {"fevereiro sem um dia", 0, m.ColunaMes(2, 2002), "27", vermelho},
        {"mes sem dados", 0, m.ColunaMes(4, 2002), "", QColor()},
        {"sedimentos: 3 amostras no mes", 1, m.ColunaMes(5, 2001), "3", agua},
        {"sedimentos: ano", 1, m.ColunaAno(2001), "3", agua},
        {"sedimentos: ano sem dados", 1, m.ColunaAno(2002), "", QColor()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The lookups return -1 for a column that doesn't exist, and reading such a cell would
        // give empty text and no colour. The two cases that expect just that would then pass for
        // the wrong reason.
        ASSERT_GE(c.coluna, 0);
        EXPECT_EQ(Texto(m, c.linha, c.coluna), QString::fromUtf8(c.texto));
        EXPECT_EQ(Cor(m, c.linha, c.coluna), c.cor);
    }
}

// The period applies only when both dates are filled. With one or both blank, the counts run from
// 1800 to 2099, and a mask holding only slashes, spaces or underscores is blank too.
TEST(DiagramaDados, PeriodoDasContagens)
{
    TLocaleGuardado locale;
    const double de1800 = CodificarData(1, 1, 1800), ate2099 = CodificarData(31, 12, 2099);
    struct Caso {
        const char *inicial, *final;
        double de, ate;
    } casos[] = {
        {"", "", de1800, ate2099},
        {"  /  /    ", "  /  /    ", de1800, ate2099},
        {"//", "__/__/____", de1800, ate2099},
        {"01/02/1990", "", de1800, ate2099},
        {"  /  /    ", "31/12/1999", de1800, ate2099},
        {"01/02/1990", "31/12/1999", CodificarData(1, 2, 1990), CodificarData(31, 12, 1999)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        // The climate parameter takes no part in the choice of dates and must come through
        // unchanged.
        const TBPeriodoDiagrama p = PeriodoDiagrama(QString::fromUtf8(c.inicial), QString::fromUtf8(c.final), 10);
        EXPECT_EQ(p.DataInicialDiagrama, c.de) << c.inicial << "|" << c.final;
        EXPECT_EQ(p.DataFinalDiagrama, c.ate) << c.inicial << "|" << c.final;
        EXPECT_EQ(p.ParametroClimaDiagrama, 10);
    }
    // In the first case the final date is blank, so the period would not be limited anyway; the
    // bad initial date is refused nevertheless.
    struct Erro {
        const char *inicial, *final, *mensagem;
    } erros[] = {
        {"31/02/1990", "", "O dado \"Período Inicial\" deve ser uma data válida."},
        {"01/02/1990", "xx/12/1999", "O dado \"Período Final\" deve ser uma data válida."},
    };
    for (const Erro &e : erros) {
        SCOPED_TRACE(testing::Message() << e.inicial << "|" << e.final);
        // Caught by hand because the message has to be compared as well. A call that throws
        // nothing would leave the catch unused, so the failure is added right after it.
        try {
            PeriodoDiagrama(QString::fromUtf8(e.inicial), QString::fromUtf8(e.final));
            ADD_FAILURE() << "no exception for " << e.inicial << "|" << e.final;
        } catch (const EUDadoInvalido &x) {
            EXPECT_EQ(x.Mensagem(), QString::fromUtf8(e.mensagem));
        }
    }
}

TEST(DiagramaDados, TextoDadosCaracterPorCaracter)
{
    TBDiagDadosEstacao e = Estacao(58000001);
    // The single count gives the discharge row "12" and leaves the rainfall row with an empty cell
    // under 2001.
    e.NumDadosAno[VAZOES_B - 1] = {{2001, 12}};
    TModeloDiagDados m;
    m.Definir({e}, Selecao({VAZOES_B, CHUVAS_B}), false);
    // Empty cells keep their separator. The rainfall row therefore begins with eight tabs for the
    // blank station columns, and it ends with two, one after the series name and one after the
    // empty year.
    const QString esperado = QStringLiteral(
        "Parâmetros\r\n"
        "==========\r\n"
        "Estações:\t58000001\r\n"
        "Series:\tVazões Médias (B), Chuvas (B)\r\n"
        "\r\n"
        "Diagrama\r\n"
        "========\r\n"
        "Código\tRoteiro\tNome\tRio\tUF\tMunicípio\tResponsável\tOperadora\tSérie\t2001\t\r\n"
        "58000001\t03\tEstação 58000001\tRio\tSP\tMunicípio\tRESP\tOPER\tVazões Médias (B)\t12\t\r\n"
        "\t\t\t\t\t\t\t\tChuvas (B)\t\t\r\n"
        "\r\n");
    // The labels and the station text are supplied by the caller; the model adds the table. The
    // series names come out in type order although rainfall is listed first here.
    EXPECT_EQ(m.TextoDados(QStringLiteral("Estações:"), QStringLiteral("58000001"), QStringLiteral("Series:"),
                           TModeloDiagDados::NomesSelecionados(Selecao({CHUVAS_B, VAZOES_B})), QStringLiteral("\t")),
              esperado);
    // The highest type selected in the dialog's test is 24; 25 lies past the end and must throw.
    EXPECT_THROW(TModeloDiagDados::NomeTipoSerie(25), ERangeError);
}

} // namespace

// ---- Selection dialogs' logic ------------------------------------------------------------

#include "analysis/logic/SelecaoDiagrama.h"

namespace {

TEST(SelecaoDiagrama, CodigosDoMemo)
{
    TLocaleGuardado locale;
    // Blank lines and lines of spaces are skipped, both kinds of line break are accepted, and
    // leading zeros don't change the value: "00000002" is 2.
    EXPECT_EQ(SelecaoDiagrama::LerCodigosEstacoes(QStringLiteral("58000001\n\n  \r\n00000002\r\n3")),
              (TVetorInt{58000001, 2, 3}));
    // An empty memo is not an error here; the result is just an empty list.
    EXPECT_TRUE(SelecaoDiagrama::LerCodigosEstacoes(QString()).isEmpty());
    // The first memo holds two bad lines, "12a" and 0. The expected message belongs to "12a", so
    // reading stops at the first fault. The last memo is one above the upper limit.
    struct Caso {
        const char *memo, *mensagem;
    } casos[] = {
        {"1\n12a\n0", "O dado \"Estação - Código\" deve ser um valor numérico inteiro válido."},
        {"0", "O dado \"Estação - Código\" deve ser um valor numérico inteiro entre 1 e 99999999."},
        {"100000000", "O dado \"Estação - Código\" deve ser um valor numérico inteiro entre 1 e 99999999."},
    };
    for (const Caso &c : casos) {
        try {
            SelecaoDiagrama::LerCodigosEstacoes(QString::fromUtf8(c.memo));
            ADD_FAILURE() << "accepted " << c.memo;
        } catch (const EUDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem)) << c.memo;
        }
    }
    // The way back: codes are padded to eight digits, keep their order and are joined by line
    // breaks, with none after the last.
    EXPECT_EQ(SelecaoDiagrama::TextoMemo({2, 58000001}), QStringLiteral("00000002\n58000001"));
}

TEST(SelecaoDiagrama, DescricaoDaSelecaoEItens)
{
    TSelecaoEstacoes s;
    s.Codigos = {1, 58000001};
    EXPECT_EQ(SelecaoDiagrama::DescreverSelecao(s), QStringLiteral("00000001, 58000001"));
    TBItemConsulta altitude;
    altitude.DadoID = 90230;
    altitude.MaiorIgual = QStringLiteral("100");
    s.Criterios = {altitude};
    // The codes remain set, and the description must now ignore them and speak of the criteria
    // only.
    s.PorCodigos = false;
    // The item's name appears without its unit, "Altitude" and not "Altitude (m)". The restriction
    // text is compared with the item's own, so the next line makes sure that it isn't empty.
    EXPECT_EQ(SelecaoDiagrama::DescreverSelecao(s), QStringLiteral("Altitude ") + altitude.DescreverRestricoes());
    EXPECT_FALSE(altitude.DescreverRestricoes().isEmpty());

    const TVetorInt itens = SelecaoDiagrama::ItensConsultaEstacoes();
    // The size is asserted before first() and last(). The series dialog's grid has no part in
    // this: the list feeds the rows of the station dialog's query grid.
    ASSERT_EQ(itens.size(), 71);
    EXPECT_EQ(itens.first(), 90010);
    EXPECT_EQ(itens.last(), 90710);
    EXPECT_EQ(SelecaoDiagrama::NomeItemConsulta(90230), QStringLiteral("Altitude (m)"));

    const QStringList parametros = SelecaoDiagrama::NomesParametrosClima();
    ASSERT_EQ(parametros.size(), 26);
    EXPECT_EQ(parametros.first(), QStringLiteral("Temperatura do Ar - Média (°C)"));
    // Valid positions run from 0 to 25. The codes are not evenly spaced, so the two functions have
    // to be each other's inverse through the same list: position 20 belongs to code 71.
    EXPECT_EQ(SelecaoDiagrama::CodigoParametroClima(0), 10);
    EXPECT_EQ(SelecaoDiagrama::CodigoParametroClima(25), 100);
    EXPECT_EQ(SelecaoDiagrama::IndiceParametroClima(71), 20);
    // The two directions fail differently. An unknown code such as 13 gives -1, while a position
    // past the end, 26, throws.
    EXPECT_EQ(SelecaoDiagrama::IndiceParametroClima(13), -1);
    EXPECT_THROW(SelecaoDiagrama::CodigoParametroClima(26), ERangeError);
}

} // namespace
