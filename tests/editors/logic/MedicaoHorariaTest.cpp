// The hourly editors without widgets: the summary box of stage and discharge,
// the rainfall day and the stored rainfall figures, the day step, the chart,
// validation and the text copies, under pt_BR.
#include "common/CasosTeste.h"
#include "core/LocaleTeste.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "editors/logic/MedicaoHoraria.h"

namespace {

// Works on a day of 24 texts whose index is the hour. Dia() builds the fields, Lido() reads them
// into a TDiaHorario, a recalculation works out the figures, and CaixaHoraria turns these into the
// texts of the box. Rainfall has its own recalculation, because its day takes hour 00 of the next
// day in place of its own, and a callback supplies that value. Records keep the plain summary of
// the day, so for rainfall the box is derived again on reopening. The same reader serves saving,
// where Validar makes it throw at the first bad field.
class MedicaoHoraria : public LocaleBrasil {
protected:
    // A day of 24 values as typed, all real.
    static TCamposHorarios Dia(const QStringList &valores)
    {
        TCamposHorarios c;
        c.data = QStringLiteral("15/05/2004");
        // Validation needs a source: NULO_INT here is refused in a case below.
        c.origem = 1;
        c.valores = valores;
        // Only blank texts get the blank status. An unreadable "x" is marked real, so the reader
        // itself has to find that it is no number.
        for (const QString &v : valores)
            c.status << (v.trimmed().isEmpty() ? STATUS_BRANCO : STATUS_REAL);
        return c;
    }
    static QStringList Todos(const QString &v) { return QStringList(QList<QString>(HORAS_DIA, v)); }
    // The typed values as numbers, as a recalculation reads them.
    static TDiaHorario Lido(TTipoHorario tipo, const QStringList &valores)
    {
        // The box is empty because no figures exist yet. Tolerar lets an unreadable hour through
        // as missing, where Validar would throw.
        return LerDiaHorario(tipo, Dia(valores), {}, TLeituraTextos::Tolerar);
    }
    // The box the window shows after a recalculation.
    static TCaixaEstatisticas Mostrada(TTipoHorario tipo, const QStringList &valores)
    {
        return CaixaHoraria(tipo, RecalcularHoraria(tipo, Lido(tipo, valores)));
    }
    // Takes finished figures, because RecalcularHoraria has no way to receive the next day's hour
    // 00.
    static TCaixaEstatisticas MostradaChuva(const TEstatisticasMes &e) { return CaixaHoraria(TTipoHorario::Chuvas, e); }
};

TEST_F(MedicaoHoraria, CaixaDeCotasEVazoes)
{
    QStringList picos = Todos("100");
    // The mean of this day is (21 × 100 + 2 × 180 + 90) / 24 = 106,25.
    picos[1] = picos[7] = "180";  // the maximum twice: the first hour
    picos[20] = "90";
    QStringList falta = Todos("150");
    // A single missing hour empties the whole box; no figure is worked out from the other 23.
    falta[13] = "";
    QStringList negativo = Todos("2,5");
    // One negative discharge counts as missing and so empties the box as well.
    negativo[5] = "-1";
    QStringList baixa = Todos("100");
    // Here the mean is (23 × 100 - 5) / 24 = 95,625, shown as 96.
    baixa[5] = "-5";  // a negative stage counts
    QStringList texto = Todos("150");
    texto[4] = "x";  // not a number: missing for the recalculation
    struct Caso {
        TTipoHorario tipo;
        QStringList valores;
        // In order: maximum, its hour, mean, minimum, its hour, then the statuses of the three
        // figures.
        TCaixaEstatisticas esperado;
    } casos[] = {
        {TTipoHorario::Cotas, Todos("150"), {"150", "00", "150", "150", "00", 1, 1, 1}},
        {TTipoHorario::Cotas, picos, {"180", "01", "106", "90", "20", 1, 1, 1}},
        {TTipoHorario::Cotas, falta, {}},
        {TTipoHorario::Cotas, texto, {}},
        {TTipoHorario::Vazoes, Todos("2,5"), {"2,5", "00", "2,5", "2,5", "00", 1, 1, 1}},
        {TTipoHorario::Vazoes, negativo, {}},
        {TTipoHorario::Cotas, baixa, {"100", "00", "96", "-5", "05", 1, 1, 1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        const TCaixaEstatisticas r = Mostrada(c.tipo, c.valores);
        EXPECT_EQ(r.maxima, c.esperado.maxima) << c.valores.join(';').toStdString();
        // In the hourly editors diaMaxima and diaMinima hold an hour, shown with two digits.
        EXPECT_EQ(r.diaMaxima, c.esperado.diaMaxima);
        EXPECT_EQ(r.media, c.esperado.media);
        EXPECT_EQ(r.minima, c.esperado.minima);
        EXPECT_EQ(r.diaMinima, c.esperado.diaMinima);
        EXPECT_EQ(r.statusMaxima, c.esperado.statusMaxima);
        EXPECT_EQ(r.statusMedia, c.esperado.statusMedia);
        EXPECT_EQ(r.statusMinima, c.esperado.statusMinima);
    }
    // The figures are the numbers their fields show: a mean of 106,25 cm is 106.
    const TEstatisticasMes e = RecalcularHoraria(TTipoHorario::Cotas, Lido(TTipoHorario::Cotas, picos));
    EXPECT_EQ(e.media, 106.0);
    EXPECT_EQ(e.maxima, 180.0);
    EXPECT_EQ(e.diaMaxima, 1);
    EXPECT_EQ(e.diaMinima, 20);
    // Discharge to three decimals: 0,1235 (below the half in binary) shows and is 0,124.
    QStringList q = Todos("0,1234");
    // Twelve hours of each value put the mean at 0,1235, halfway between 0,123 and 0,124. Rounding
    // the binary number as it stands would give 0,123.
    for (int h = 12; h < HORAS_DIA; ++h)
        q[h] = "0,1236";
    EXPECT_EQ(RecalcularHoraria(TTipoHorario::Vazoes, Lido(TTipoHorario::Vazoes, q)).media, 0.124);
    // A doubtful hour marks the three figures doubtful.
    TDiaHorario d = Lido(TTipoHorario::Cotas, Todos("150"));
    // All hours are equal, so both maximum and minimum fall at hour 00. Their status therefore
    // comes from the whole day and not from the hour of the figure.
    d.status[3] = STATUS_DUVIDOSO;
    const TEstatisticasMes r = RecalcularHoraria(TTipoHorario::Cotas, d);
    EXPECT_EQ(r.statusMaxima, STATUS_DUVIDOSO);
    EXPECT_EQ(r.statusMedia, STATUS_DUVIDOSO);
    EXPECT_EQ(r.statusMinima, STATUS_DUVIDOSO);
}

TEST_F(MedicaoHoraria, HoraDaMaximaGravadaEMostradaIgual)
{
    QStringList v = Todos("100");
    v[1] = v[7] = "180";
    TDiaHorario dia = Lido(TTipoHorario::Cotas, v);
    // Lido() was given an empty box, so the figures have to be set before the day is stored.
    dia.estatisticas = RecalcularHoraria(TTipoHorario::Cotas, dia);
    TBCotas24 r;
    GravarDiaHorario(r, dia);
    // Hours of the figures are stored as they are, from 0 to 23, so the 0 in HoraMinima is hour 00
    // and not a missing value.
    EXPECT_EQ(r.HoraMaxima, 1);
    EXPECT_EQ(r.Maxima, 180);
    EXPECT_EQ(r.HoraMinima, 0);
    EXPECT_EQ(r.MaximaStatus, STATUS_REAL);
    // Reading the record back must give equal figures, or the box would change between saving and
    // reopening.
    EXPECT_EQ(EstatisticasHorarias(r), dia.estatisticas);
    EXPECT_EQ(CaixaHoraria(TTipoHorario::Cotas, EstatisticasHorarias(r)), Mostrada(TTipoHorario::Cotas, v));
    EXPECT_EQ(CaixaHoraria(TTipoHorario::Cotas, EstatisticasHorarias(r)).diaMaxima, "01");

    // Discharge: hour 00 in position 1, hour 23 in position 24.
    TBVazoes24 q;
    QStringList w = Todos("1,5");
    w[0] = "0,25";
    w[23] = "9,125";
    GravarDiaHorario(q, Lido(TTipoHorario::Vazoes, w));
    EXPECT_EQ(q.GetVazao(1), 0.25);
    EXPECT_EQ(q.GetVazao(24), 9.125);
    // ValorHora takes the hour and finds the position itself: hour 23 is position 24.
    EXPECT_EQ(ValorHora(q, 23), 9.125);
    EXPECT_EQ(q.GetVazaoStatus(24), STATUS_REAL);
    EXPECT_EQ(DataHoraria(q), CodificarData(15, 5, 2004));
}

TEST_F(MedicaoHoraria, PassoDeUmDiaDoCalendario)
{
    struct Caso {
        QString de;
        int passo;
        // No value when the text is no date: a blank mask, an empty text, or a day that does not
        // exist such as 31/02/2004.
        std::optional<QString> para;
    } casos[] = {
        {"01/03/2001", -1, "28/02/2001"}, {"01/01/2001", -1, "31/12/2000"}, {"28/02/2004", +1, "29/02/2004"},
        {"31/12/2003", +1, "01/01/2004"}, {"29/02/2004", +1, "01/03/2004"}, {"  /  /    ", +1, std::nullopt},
        {"31/02/2004", +1, std::nullopt}, {"", -1, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PassoDia(c.de, c.passo), c.para) << c.de.toStdString();
    // The same step forward, but a text that is no date gives an empty text here instead of
    // nullopt.
    EXPECT_EQ(DataSeguinte("28/02/2003"), "01/03/2003");
    EXPECT_EQ(DataSeguinte("  /  /    "), "");
}

TEST_F(MedicaoHoraria, GraficoDasHorasLegiveisComMedia)
{
    QStringList v = Todos("");
    v[0] = "10";
    v[5] = "abc";  // skipped
    v[23] = "20";
    const TModeloGrafico m = ModeloGraficoHorario(TTipoHorario::Cotas, v, "12340000", "15/05/2004");
    ASSERT_EQ(m.series.size(), 2);
    // Unreadable and blank hours get no point at all, unlike the daily chart, which keeps them
    // with a null y. The x is the hour, starting at 0.
    EXPECT_EQ(m.series[0].pontos, (QList<QPointF>{{0, 10}, {23, 20}}));
    EXPECT_EQ(m.series[0].tipo, TTipoSerieGrafico::Linha);
    // The mean is (10 + 20) / 2 = 15, over readable hours only, yet its line spans the full day.
    EXPECT_EQ(m.series[1].pontos, (QList<QPointF>{{0, 15}, {23, 15}}));
    EXPECT_EQ(m.series[1].cor, QColor(0, 255, 0));
    EXPECT_TRUE(m.eixoX.fixo);
    EXPECT_EQ(m.eixoX.minimo, 0);
    EXPECT_EQ(m.eixoX.maximo, 23);
    EXPECT_EQ(m.eixoX.titulo, "15/05/2004");
    EXPECT_EQ(m.eixoY.titulo, "Cota (cm)");
    const TModeloGrafico vazio = ModeloGraficoHorario(TTipoHorario::Chuvas, Todos(""), "", "");
    EXPECT_TRUE(vazio.series[0].pontos.isEmpty());
    EXPECT_EQ(vazio.series[0].tipo, TTipoSerieGrafico::Barra);
    // An empty day keeps its mean line, at 0, while the daily chart draws none for an empty month.
    EXPECT_EQ(vazio.series[1].pontos, (QList<QPointF>{{0, 0}, {23, 0}}));
    EXPECT_EQ(vazio.eixoY.titulo, "Chuva (mm)");
}

TEST_F(MedicaoHoraria, ValidacaoParaNoPrimeiroCampoInvalido)
{
    const TCamposHorarios ok = Dia(Todos("150"));
    // A box that passes, so each case below fails only for what it spoils.
    const TCaixaEstatisticas caixa = Mostrada(TTipoHorario::Cotas, Todos("150"));
    const TDiaHorario lido = LerDiaHorario(TTipoHorario::Cotas, ok, caixa, TLeituraTextos::Validar);
    EXPECT_EQ(lido.data, CodificarData(15, 5, 2004));
    EXPECT_EQ(lido.origem, 1);
    EXPECT_EQ(lido.valores[23], 150.0);
    EXPECT_EQ(lido.status[23], STATUS_REAL);
    // The text "00" is read as hour 0, a valid hour and not a missing one.
    EXPECT_EQ(lido.estatisticas.diaMaxima, 0);
    EXPECT_EQ(lido.estatisticas.media, 150.0);
    // Each case spoils two fields: the message names the first in the window's order.
    struct Caso {
        const char *nome;
        std::function<void(TCamposHorarios &, TCaixaEstatisticas &)> estragar;
        // The item whose dictionary name the message must contain. Item numbers do not follow the
        // order of checking: after the maximum, 210030, come its hour, 210060, the mean, 210050,
        // and only then the minimum, 210040.
        int item;
    } casos[] = {
        {"data vazia", [](TCamposHorarios &c, TCaixaEstatisticas &x) { c.data = "", x.maxima = "abc"; }, 210010},
        {"origem", [](TCamposHorarios &c, TCaixaEstatisticas &) { c.origem = NULO_INT, c.valores[0] = "x"; }, 210020},
        {"hora 05", [](TCamposHorarios &c, TCaixaEstatisticas &) { c.valores[5] = "9999999", c.valores[6] = "x"; },
         210130},
        {"máxima texto", [](TCamposHorarios &, TCaixaEstatisticas &x) { x.maxima = "abc", x.diaMaxima = "24"; },
         210030},
        {"hora máxima 24", [](TCamposHorarios &, TCaixaEstatisticas &x) { x.diaMaxima = "24", x.media = "x"; },
         210060},
        {"média", [](TCamposHorarios &, TCaixaEstatisticas &x) { x.media = "1,2,3", x.minima = "x"; }, 210050},
        {"mínima", [](TCamposHorarios &, TCaixaEstatisticas &x) { x.minima = "x", x.diaMinima = "-1"; }, 210040},
        {"hora mínima", [](TCamposHorarios &, TCaixaEstatisticas &x) { x.diaMinima = "-1"; }, 210070},
    };
    for (const Caso &c : casos) {
        TCamposHorarios campos = ok;
        TCaixaEstatisticas x = caixa;
        c.estragar(campos, x);
        // The same spoiled texts must pass when read tolerantly, so a recalculation can run on a
        // window that is not fit for saving.
        EXPECT_NO_THROW(LerDiaHorario(TTipoHorario::Cotas, campos, x, TLeituraTextos::Tolerar)) << c.nome;
        try {
            LerDiaHorario(TTipoHorario::Cotas, campos, x, TLeituraTextos::Validar);
            ADD_FAILURE() << c.nome;
        } catch (const TExcecao &e) {
            // Looks for the item's name only, which leaves the rest of the wording free.
            EXPECT_TRUE(e.Mensagem().contains(MetaDados().Dado(c.item).Nome)) << c.nome << ": "
                                                                               << e.Mensagem().toStdString();
        }
    }
    // Rainfall validates its total, not a mean.
    TCamposHorarios chuva = Dia(Todos("1,0"));
    TCaixaEstatisticas x;
    x.maxima = "1,0";
    x.diaMaxima = "01";
    x.total = "abc";
    x.media = "abc";
    EXPECT_THROW(LerDiaHorario(TTipoHorario::Chuvas, chuva, x, TLeituraTextos::Validar), TExcecao);
    // Only the total is put right and the mean still holds "abc", so the pass shows that the mean
    // is not checked for rainfall.
    x.total = "23,0";
    EXPECT_EQ(LerDiaHorario(TTipoHorario::Chuvas, chuva, x, TLeituraTextos::Validar).estatisticas.total, 23.0);
}

// The rainfall day over hours 01 to 23 and the next day's hour 00.
TEST_F(MedicaoHoraria, DiaDeChuva)
{
    struct Caso {
        const char *nome;
        QStringList valores;
        // Hour 00 of the next day. With 1,0 in each hour and 3,0 here, the total is 23 × 1,0 + 3,0
        // = 26,0 and the maximum moves to hour 00. A null value counts as zero, and on a tie the
        // day's own hour stays.
        double proxima;
        QString maxima, hora, total;
    } casos[] = {
        {"próximo dia maior", Todos("1,0"), 3.0, "3,0", "00", "26,0"},
        {"sem próximo dia", Todos("1,0"), 0, "1,0", "01", "23,0"},
        {"empate fica a hora do dia", Todos("3,0"), 3.0, "3,0", "01", "72,0"},
        {"zeros", Todos("0,0"), 0, "0,0", "01", "0,0"},
        {"zeros e próximo", Todos("0,0"), 1.5, "1,5", "00", "1,5"},
        {"próximo dia sem hora 00 conta zero", Todos("1,0"), NULO_REAL, "1,0", "01", "23,0"},
        {"hora falta", [] { QStringList v = Todos("1,0"); v[9] = ""; return v; }(), 3.0, "", "", ""},
    };
    for (const Caso &c : casos) {
        // Counts how often the next day's value is asked for; one recalculation may ask once at
        // most.
        int leituras = 0;
        const TCaixaEstatisticas r = MostradaChuva(RecalcularChuvas24(Lido(TTipoHorario::Chuvas, c.valores), [&] {
            ++leituras;
            return c.proxima;
        }));
        EXPECT_EQ(r.maxima, c.maxima) << c.nome;
        EXPECT_EQ(r.diaMaxima, c.hora) << c.nome;
        EXPECT_EQ(r.total, c.total) << c.nome;
        // At most, not exactly once: a day with a missing hour gives an empty box whatever the
        // next day holds.
        EXPECT_LE(leituras, 1) << c.nome;
    }
    // Hour 00 of the day is left out of the maximum; the first hour of 01 to 23 wins.
    QStringList v = Todos("1,0");
    // The largest value of the day sits at hour 00 on purpose: if that hour were counted, the
    // maximum would be 9.
    v[0] = "9,0";
    v[4] = v[6] = "2,0";
    const TEstatisticasMes r = RecalcularChuvas24(Lido(TTipoHorario::Chuvas, v), [] { return 0.0; });
    EXPECT_EQ(r.maxima, 2.0);
    EXPECT_EQ(r.diaMaxima, 4);
    EXPECT_EQ(r.total, 25.0);  // 9 + 2 + 2 + 21 less the day's own 9
    EXPECT_EQ(r.statusMaxima, STATUS_REAL);
    EXPECT_EQ(r.statusTotal, STATUS_REAL);
    // The figures are the numbers their fields show: 0,25 + 0,05 mm is 0,3.
    QStringList w = Todos("0");
    w[2] = "0,25";
    const TEstatisticasMes m = RecalcularChuvas24(Lido(TTipoHorario::Chuvas, w), [] { return 0.05; });
    EXPECT_EQ(m.total, 0.3);
    // The maximum is hour 02 alone: 0,25 shows as 0,3 with one decimal. It equals the total only
    // because both are rounded.
    EXPECT_EQ(m.maxima, 0.3);
    EXPECT_EQ(m.diaMaxima, 2);
}

// What is stored keeps the meaning of the hourly summaries; the box is derived
// from it, so saving and reopening moves nothing.
TEST_F(MedicaoHoraria, FigurasDeChuvaGuardadasNaoAndamAoSalvarEReabrir)
{
    QStringList v = Todos("1,0");
    v[0] = "2,0";
    v[15] = "4,0";
    TBChuvas24 r;
    auto proxima = [] { return 3.0; };
    TEstatisticasMes anterior;
    // Three rounds into the same record: a figure that took in the next day's hour when stored
    // would shift with each save.
    for (int volta = 0; volta < 3; ++volta) {
        // Save: the box is recomputed from the typed values; the record gets
        // the day's own summary, whatever the box holds.
        TDiaHorario dia = Lido(TTipoHorario::Chuvas, v);
        dia.estatisticas = RecalcularChuvas24(dia, proxima);
        const TEstatisticasMes caixa = dia.estatisticas;
        // A false total that must not reach the record. For rainfall GravarDiaHorario sums the
        // hours itself, and r.Total is 28.
        dia.estatisticas.total = 99;
        GravarDiaHorario(r, dia);
        // The stored total counts the day's own hour 00, the 2,0, and nothing of the next day.
        EXPECT_EQ(r.Total, 2.0 + 4.0 + 22 * 1.0);
        EXPECT_EQ(r.Maxima, 4.0);
        EXPECT_EQ(r.HoraMaxima, 15);
        // For rainfall hour 15 sits at position 15, while a discharge record keeps hour 23 at
        // position 24.
        EXPECT_EQ(r.GetChuva(15), 4.0);
        // Reopen: the box shown from the stored figures is the one of the save.
        const TEstatisticasMes mostrada = EstatisticasDiaChuva(r, proxima);
        EXPECT_EQ(mostrada, caixa);
        EXPECT_EQ(mostrada.total, 29.0);  // 28 - 2 + 3
        EXPECT_EQ(mostrada.maxima, 4.0);
        EXPECT_EQ(MostradaChuva(mostrada).diaMaxima, "15");
        // The first round has no earlier box to compare with.
        if (volta > 0) {
            EXPECT_EQ(mostrada, anterior);
        }
        anterior = mostrada;
    }
    // A record whose figures are missing shows an empty box and asks nothing of the next day.
    TBChuvas24 novo;
    bool perguntou = false;
    const TEstatisticasMes vazia = EstatisticasDiaChuva(novo, [&] {
        perguntou = true;
        return 1.0;
    });
    EXPECT_EQ(MostradaChuva(vazia), TCaixaEstatisticas{});
    EXPECT_FALSE(perguntou);
}

TEST_F(MedicaoHoraria, TextosCopiados)
{
    TTextoHorario d;
    d.data = "15/05/2004";
    d.origem = "Escala";
    for (int h = 0; h < HORAS_DIA; ++h) {
        // Each hour gets its own number, 100 to 123, so a row out of place would show.
        d.valores << QString::number(100 + h);
        d.status << (h == 2 ? STATUS_ESTIMADO : STATUS_REAL);
    }
    // A blank hour keeps its row, with an empty value and status 0.
    d.valores[23] = "";
    d.status[23] = STATUS_BRANCO;
    // The copy prints these texts as given and does not work them out from the hours above.
    d.caixa = {"122", "22", "111", "100", "00", 2, 2, 2};
    QString linhas;
    for (int h = 0; h < HORAS_DIA; ++h)
        linhas += QStringLiteral("%1\t%2\t%3\r\n")
                      .arg(h, 2, 10, QLatin1Char('0'))
                      .arg(d.valores[h])
                      .arg(d.status[h]);
    TTextoCopia t("\t");
    t.Linha("ANTES");
    TextoMedicaoHoraria(t, TTipoHorario::Cotas, d);
    // The hour column comes last, so the mean, which has no hour, simply ends one column earlier.
    EXPECT_EQ(t.Texto(), "ANTES\r\nData:\t15/05/2004\r\nOrigem dos dados:\tEscala\r\n\r\nCotas Horárias\r\n"
                         "==============\r\nHora\tCota (cm)\tStatus (*)\r\n" +
                             linhas +
                             "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tHora\r\n"
                             "Máxima/Hora:\t122\t2\t22\r\nMédia:\t111\t2\r\nMínima/Hora:\t100\t2\t00\r\n\r\n"
                             "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                             "4 - Régua Seca (#)");

    TTextoCopia q(";");
    // Without a source its line is left out altogether, instead of being printed with an empty
    // value.
    d.origem.reset();
    TextoMedicaoHoraria(q, TTipoHorario::Vazoes, d);
    QString linhasQ = linhas;
    // The hour rows differ only in their separator, so the ones built above can be reused.
    linhasQ.replace('\t', ';');
    EXPECT_EQ(q.Texto(), "Data:;15/05/2004\r\n\r\nVazões Horárias\r\n===============\r\nHora;Vazão (m3/s);Status (*)\r\n" +
                             linhasQ +
                             "\r\nEstatísticas\r\n============\r\nEstatística;Valor;Status (*);Hora\r\n"
                             "Máxima/Hora:;122;2;22\r\nMédia:;111;2\r\nMínima/Hora:;100;2;00\r\n\r\n"
                             "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                             "4 - Régua Seca (#)");

    TTextoCopia c("\t");
    d.origem = "Pluviômetro";
    // Rainfall prints the maximum and the total; the mean and the minimum, left empty here, have
    // no row at all.
    d.caixa = {};
    d.caixa.maxima = "3,0";
    d.caixa.diaMaxima = "00";
    d.caixa.total = "26,0";
    d.caixa.statusMaxima = d.caixa.statusTotal = STATUS_REAL;
    TextoMedicaoHoraria(c, TTipoHorario::Chuvas, d);
    // The status legend depends on the kind: code 4 is accumulated rain here and a dry gauge in
    // the two copies above.
    EXPECT_EQ(c.Texto(), "Data:\t15/05/2004\r\nOrigem dos dados:\tPluviômetro\r\n\r\nChuvas Horárias\r\n"
                         "===============\r\nHora\tChuva (mm)\tStatus (*)\r\n" +
                             linhas +
                             "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tHora\r\n"
                             "Máxima/Hora:\t3,0\t1\t00\r\nTotal:\t26,0\t1\r\n\r\n"
                             "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                             "4 - Chuva Acumulada ($)");
}

TEST_F(MedicaoHoraria, MarcasPorTipo)
{
    QStringList chuva, cota;
    for (const TMarcaStatus &m : MarcasHorarias(TTipoHorario::Chuvas))
        chuva << m.marca + QString::number(m.codigo);
    for (const TMarcaStatus &m : MarcasHorarias(TTipoHorario::Vazoes))
        cota << m.marca + QString::number(m.codigo);
    // Each text is a mark followed by its code. Code 1 is absent because a real value carries no
    // mark, and code 4 is "$" for rainfall but "#" for discharge, so a code can only be read
    // together with its kind.
    EXPECT_EQ(chuva, (QStringList{" 0", "*2", "?3", "$4"}));
    EXPECT_EQ(cota, (QStringList{" 0", "*2", "?3", "#4", "!5", "@6", "/7"}));
    EXPECT_EQ(OpcoesStatusHorarias(TTipoHorario::Chuvas).last().titulo, "Acumulado");
    EXPECT_EQ(OpcoesStatusHorarias(TTipoHorario::Chuvas).last().codigo, STATUS_ACUMULADO);
}

}  // namespace
