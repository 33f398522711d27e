// Rules of the daily editors without widgets: code completion and the kind
// check, statuses, day enabling, the month step, the chart and the copies.
#include "core/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "editors/logic/EstacaoMedicao.h"
#include "editors/logic/MedicaoDiaria.h"

#include <cmath>

namespace {

// Runs the daily editors' rules on plain values: a station code, a month text such as "05/2004"
// and up to 31 day texts with decimal commas. Leaving the code field completes and checks the
// code; status codes are settled from combo and text, then looked up as an index and a mark. The
// month text decides which days exist, what the next month is and where the chart ends. The day
// texts become chart points with their mean, or, when saving, numbers checked against the data
// dictionary.
class RegrasDiarias : public LocaleBrasil {};

// Short codes are filled with zeros on the right up to eight digits, so 1234 becomes 12340000; a
// blank or longer text stays as it is. By the cases, 2345678 fits only a rainfall station and
// 12340000 only a river station, while 9999999 is accepted for both.
TEST_F(RegrasDiarias, CodigoCompletadoEChecadoPeloTipoDaEstacao)
{
    const QString pluv = QStringLiteral("Informe o código de uma estação Pluviométrica");
    const QString fluv = QStringLiteral("Informe o código de uma estação Fluviométrica");
    struct Caso {
        QString texto;
        // Qualquer skips the kind check: 52345678 and 1 both pass without a message.
        TTipoEstacaoEditor tipo;
        QString completo;
        // NULO_INT for a blank text and for one that is no number. "12ab" is still filled to
        // "12ab0000" but draws no message.
        int codigo;
        // Empty when the kind fits. On a mismatch the completed text and the number are returned
        // all the same, next to the message.
        QString mensagem;
    } casos[] = {
        {"1234", TTipoEstacaoEditor::Fluviometrica, "12340000", 12340000, {}},
        {"1234", TTipoEstacaoEditor::Pluviometrica, "12340000", 12340000, pluv},
        {"52345678", TTipoEstacaoEditor::Pluviometrica, "52345678", 52345678, pluv},
        {"52345678", TTipoEstacaoEditor::Fluviometrica, "52345678", 52345678, {}},
        {"09999999", TTipoEstacaoEditor::Pluviometrica, "09999999", 9999999, {}},
        {"09999999", TTipoEstacaoEditor::Fluviometrica, "09999999", 9999999, {}},
        {"02345678", TTipoEstacaoEditor::Fluviometrica, "02345678", 2345678, fluv},
        {"02345678", TTipoEstacaoEditor::Pluviometrica, "02345678", 2345678, {}},
        {"1234567", TTipoEstacaoEditor::Fluviometrica, "12345670", 12345670, {}},
        {"0", TTipoEstacaoEditor::Fluviometrica, "00000000", 0, fluv},
        {"", TTipoEstacaoEditor::Fluviometrica, "", NULO_INT, {}},
        {"", TTipoEstacaoEditor::Pluviometrica, "", NULO_INT, {}},
        {"12ab", TTipoEstacaoEditor::Fluviometrica, "12ab0000", NULO_INT, {}},
        {"123456789", TTipoEstacaoEditor::Fluviometrica, "123456789", 123456789, {}},
        {"52345678", TTipoEstacaoEditor::Qualquer, "52345678", 52345678, {}},
        {"00000001", TTipoEstacaoEditor::Qualquer, "00000001", 1, {}},
    };
    for (const Caso &c : casos) {
        const TSaidaCodigoEstacao s = SairCodigoEstacao(c.texto, c.tipo);
        EXPECT_EQ(s.texto, c.completo) << c.texto.toStdString();
        EXPECT_EQ(s.codigo, c.codigo) << c.texto.toStdString();
        EXPECT_EQ(s.mensagem, c.mensagem) << c.texto.toStdString();
    }
}

// With a blank or real code the text decides: spaces alone give blank, and anything else gives
// real. The other codes were chosen on purpose in the combo and win over the text, so an estimated
// day may be empty. A null code stays null for an empty text.
TEST_F(RegrasDiarias, LerStatusPeloTextoEPeloCodigoDoCombo)
{
    struct Caso {
        QString texto;
        int codigo;
        int esperado;
    } casos[] = {
        {"", STATUS_BRANCO, STATUS_BRANCO},     {"   ", STATUS_REAL, STATUS_BRANCO},
        {"", STATUS_REAL, STATUS_BRANCO},       {"12", STATUS_BRANCO, STATUS_REAL},
        {" 12 ", STATUS_BRANCO, STATUS_REAL},   {"", STATUS_ESTIMADO, STATUS_ESTIMADO},
        {"12", STATUS_REGUA_SECA, STATUS_REGUA_SECA}, {"12", STATUS_REAL, STATUS_REAL},
        {"", NULO_INT, NULO_INT},               {"12", STATUS_RIO_CORTADO, STATUS_RIO_CORTADO},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LerStatus(c.texto, c.codigo), c.esperado) << c.texto.toStdString() << " " << c.codigo;
}

// A real value has no mark of its own, so its code shares item 0 with blank. A code outside the
// list, such as 8, or a null one gives index -1 and an empty mark.
TEST_F(RegrasDiarias, MostrarStatusSelecionaOItemDoCodigoEOBrancoParaValorReal)
{
    const auto &m = MarcasCotaVazao();
    // Stops the test here, since first() below needs a list with items.
    ASSERT_EQ(m.size(), 7);
    EXPECT_EQ(m.first().marca, QStringLiteral(" "));
    EXPECT_EQ(m.first().codigo, STATUS_BRANCO);
    struct Caso {
        int codigo;
        int indice;
        QString marca;
    } casos[] = {{STATUS_BRANCO, 0, " "}, {STATUS_REAL, 0, " "},     {STATUS_ESTIMADO, 1, "*"},
                 {STATUS_DUVIDOSO, 2, "?"}, {STATUS_REGUA_SECA, 3, "#"}, {STATUS_REGUA_SUBMERSA, 4, "!"},
                 {STATUS_RIO_SECO, 5, "@"}, {STATUS_RIO_CORTADO, 6, "/"}, {8, -1, ""},
                 {NULO_INT, -1, ""}};
    for (const Caso &c : casos) {
        EXPECT_EQ(IndiceStatus(m, c.codigo), c.indice) << c.codigo;
        EXPECT_EQ(MarcaStatus(m, c.codigo), c.marca) << c.codigo;
    }
    QList<int> codigos;
    for (const auto &o : OpcoesStatusCotaVazao())
        codigos << o.codigo;
    // The options are not in code order, as 7 and 6 come before 5, and they start at real instead
    // of blank. A position here must not be taken for a code or for an index into
    // MarcasCotaVazao().
    EXPECT_EQ(codigos, (QList<int>{1, 2, 3, 4, 7, 6, 5}));
}

// A month that cannot be read, such as "13/2003" or the empty mask, leaves all 31 days enabled.
// February follows the Gregorian rule: 2000 has a day 29 and 1900 has none.
TEST_F(RegrasDiarias, DiasHabilitadosPeloMes)
{
    struct Caso {
        QString mes;
        bool d29, d30, d31;
    } casos[] = {
        {"02/2004", true, false, false}, {"02/2003", false, false, false}, {"04/2003", true, true, false},
        {"01/2003", true, true, true},   {"  /    ", true, true, true},    {"", true, true, true},
        {"13/2003", true, true, true},   {"02/2000", true, false, false}, {"02/1900", false, false, false},
    };
    for (const Caso &c : casos) {
        // Index 0 is day 1, so dias[28] is day 29.
        const auto dias = DiasHabilitados(c.mes);
        for (int d = 1; d <= 28; ++d)
            EXPECT_TRUE(dias[d - 1]) << c.mes.toStdString() << " " << d;
        EXPECT_EQ(dias[28], c.d29) << c.mes.toStdString();
        EXPECT_EQ(dias[29], c.d30) << c.mes.toStdString();
        EXPECT_EQ(dias[30], c.d31) << c.mes.toStdString();
    }
}

// The year turns with the month in both directions. A month typed as "1 /2004" with a gap from the
// mask still counts as January.
TEST_F(RegrasDiarias, PassoDoMes)
{
    struct Caso {
        QString mes;
        int delta;
        // Without a value there is no month to step from: an empty mask or month 13 gives nullopt,
        // not an empty text.
        std::optional<QString> esperado;
    } casos[] = {
        {"12/2003", 1, QStringLiteral("01/2004")}, {"01/2004", -1, QStringLiteral("12/2003")},
        {"05/2004", 1, QStringLiteral("06/2004")}, {"05/2004", -1, QStringLiteral("04/2004")},
        {"  /    ", 1, std::nullopt},              {"", -1, std::nullopt},
        {"1 /2004", 1, QStringLiteral("02/2004")}, {"13/2004", 1, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PassoMes(c.mes, c.delta), c.esperado) << c.mes.toStdString() << " " << c.delta;
}

TEST_F(RegrasDiarias, GraficoComAMediaDosValoresDigitados)
{
    QStringList textos(31);
    // With nothing readable the mean is 0, which looks like a measured zero; only quantidade tells
    // the two apart. The 31 points are there all the same.
    TPontosDiarios nenhum = PontosDiarios(textos);
    EXPECT_EQ(nenhum.media, 0);
    EXPECT_EQ(nenhum.quantidade, 0);
    ASSERT_EQ(nenhum.pontos.size(), 31);

    textos[0] = "10";
    textos[1] = "12a";  // skipped
    textos[2] = " 20 ";
    textos[4] = "1,5";
    const TPontosDiarios p = PontosDiarios(textos);
    EXPECT_EQ(p.quantidade, 3);
    // 10 + 20 + 1,5 over three days is 10,5. The text "12a" adds neither to the sum nor to the
    // count.
    EXPECT_DOUBLE_EQ(p.media, 31.5 / 3);
    EXPECT_EQ(p.pontos[0], QPointF(1, 10));
    // A skipped day keeps its point with a null y, so the index stays the day less one and
    // pontos[4] is day 5.
    EXPECT_EQ(p.pontos[1].y(), NULO_REAL);
    EXPECT_EQ(p.pontos[4], QPointF(5, 1.5));

    const TModeloGrafico m = ModeloGraficoDiario(textos, TFormaGraficoDiario::Linha, "12345678", "05/2004",
                                                 "Cota (cm)", "#####0");
    // The places are fixed: mean, line, bars. The form that was not chosen stays as an empty
    // series, so the indexes hold for both forms.
    ASSERT_EQ(m.series.size(), 3);
    EXPECT_EQ(m.series[0].pontos, (QList<QPointF>{QPointF(1, p.media), QPointF(31, p.media)}));
    EXPECT_EQ(m.series[0].cor, QColor(0, 255, 0));
    EXPECT_EQ(m.series[1].pontos.size(), 31);
    EXPECT_TRUE(m.series[2].pontos.isEmpty());
    EXPECT_EQ(m.series[2].tipo, TTipoSerieGrafico::Barra);
    // The line breaks at the skipped and empty days.
    const auto trechos = m.series[1].Trechos();
    // Days 1, 3 and 5 have values, which gives three runs of one point each.
    ASSERT_EQ(trechos.size(), 3);
    EXPECT_EQ(trechos[0].size(), 1);
    EXPECT_TRUE(m.eixoX.fixo);
    EXPECT_EQ(m.eixoX.minimo, 1);
    EXPECT_EQ(m.eixoX.maximo, 31);
    EXPECT_EQ(m.eixoX.titulo, QStringLiteral("05/2004"));
    EXPECT_EQ(m.eixoY.titulo, QStringLiteral("Cota (cm)"));
    EXPECT_EQ(m.titulo, QStringLiteral("12345678"));

    const TModeloGrafico b = ModeloGraficoDiario(textos, TFormaGraficoDiario::Barras, "", "", "", "#0");
    EXPECT_TRUE(b.series[1].pontos.isEmpty());
    EXPECT_EQ(b.series[2].pontos.size(), 31);

    // The day axis and the mean line end at the month's last day.
    struct CasoMes {
        const char *mes;
        int dias;
    } meses[] = {{"02/2023", 28}, {"02/2024", 29}, {"04/2024", 30}, {"12/2024", 31}, {"__/____", 31}};
    // The same 31 texts serve each month; only the end of the axis and of the mean line moves. A
    // month that cannot be read falls back to 31.
    for (const CasoMes &c : meses) {
        SCOPED_TRACE(c.mes);
        const TModeloGrafico f = ModeloGraficoDiario(textos, TFormaGraficoDiario::Linha, "", c.mes, "", "#0");
        EXPECT_EQ(f.eixoX.maximo, c.dias);
        EXPECT_EQ(f.series[0].pontos.last().x(), c.dias);
    }

    // An empty month draws no mean: no line at 0.
    const TModeloGrafico vazio = ModeloGraficoDiario(QStringList(31, QString()), TFormaGraficoDiario::Linha, "", "",
                                                     "", "#0");
    EXPECT_TRUE(vazio.series[0].pontos.isEmpty());
    double ymin = 0, ymax = 0;
    // With no mean and no readable day there is no range to scale, and the return value says so.
    EXPECT_FALSE(vazio.FaixaY(ymin, ymax, false));
}

TEST_F(RegrasDiarias, TextoDaEstacaoSemQuebraFinal)
{
    TTextoCopia t(QStringLiteral("\t"));
    // Each title is underlined with as many equal signs as it has letters. The last field ends
    // without a line break, so text added later has to bring its own.
    TextoMedicao(t, {{"Nome:", "Rio Claro"}, {"Código:", "12340000"}, {"Rio:", ""}, {"Município:", ""},
                     {"UF:", "GO"}, {"Responsável:", ""}, {"Operadora:", ""}, {"Área de drenagem (km2):", "12,50"}},
                 {"Nível de consistência:", "Bruto"});
    EXPECT_EQ(t.Texto(), QStringLiteral("Estação\r\n=======\r\nNome:\tRio Claro\r\nCódigo:\t12340000\r\nRio:\t\r\n"
                                        "Município:\t\r\nUF:\tGO\r\nResponsável:\t\r\nOperadora:\t\r\n"
                                        "Área de drenagem (km2):\t12,50\r\n\r\nIdentificação\r\n=============\r\n"
                                        "Nível de consistência:\tBruto"));
    TTextoCopia vazio(QStringLiteral(";"));
    // Only the separator changes, and an empty value still leaves it behind the label.
    TextoMedicao(vazio, {{"Nome:", ""}}, {"Nível de consistência:", ""});
    EXPECT_TRUE(vazio.Texto().endsWith(QStringLiteral("Nível de consistência:;")));
}

}  // namespace

namespace {

// A value beyond single precision typed into a day is refused by the save's
// reading with the data dictionary's message of the day, before anything is
// stored; the days before it are not half taken.
TEST_F(RegrasDiarias, UmValorAlemDaPrecisaoSimplesERecusadoComAMensagemDoDicionario)
{
    // The item of day 1. The bad text is the second one, and the message must say "Cota 02", so
    // the reading works out each day's item from this first one.
    const int cota01 = 100100;
    // The largest float is about 3,4e38, so 1e39 is a valid double but does not fit single
    // precision.
    for (const QString &texto : {QStringLiteral("1e39"), QStringLiteral("-1e39"), QStringLiteral("1E+39")}) {
        SCOPED_TRACE(texto.toStdString());
        std::array<double, 3> valores{};
        std::array<int, 3> status{};
        try {
            LerValores(valores, status, cota01, {QStringLiteral("12,5"), texto, QStringLiteral("3")}, {1, 1, 1},
                       TLeituraTextos::Validar);
            ADD_FAILURE() << "accepted";
        } catch (const EBDadoInvalido &e) {
            // Only the start of the message is compared, up to the part that names the day and the
            // kind of value.
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("O dado \"Cota 02\" deve ser um valor numérico")))
                << e.Mensagem().toStdString();
        }
    }
}

} // namespace
