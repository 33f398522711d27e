// Recalculation of the stage and discharge statistics box with a scripted
// answer to the hourly-or-daily question, the formats by magnitude, reading
// the month's fields and the text copies.
#include "common/CasosTeste.h"
#include "core/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"
#include "editors/logic/CotaVazao.h"

namespace {

// Follows a month from typed texts to shown texts: LerMesCotaVazao reads the fields into numbers,
// RecalcularCotaVazao computes the box or keeps what it holds, and CaixaCotaVazao turns the
// figures back into texts. The fixture's Recalcular chains the three, while Responder gives a
// fixed answer and logs the questions, so a test can check both the outcome and whether anything
// was asked. Other tests call the reading, storing, rounding and text-copy functions directly.
// Typed and expected discharges use a decimal comma, so the tests depend on the locale in force
// while the fixture lives.
struct Pergunta {
    QString titulo, mensagem;
};

// The month's fields and the box as typed.
struct TEntradaCotaVazao {
    TCamposCotaVazao campos;
    TCaixaEstatisticas caixa;
};
// The box as the window shows it after a recalculation.
struct TResultadoCotaVazao {
    TCaixaEstatisticas caixa;
    // True when the box's own figures were kept because of an estimated status, instead of being
    // computed from the days.
    bool congelado = false;
};

// Each test gets a fresh fixture, so the log of questions starts empty; a test that recalculates
// more than once clears it itself when it counts again.
class RecalculoCotaVazao : public LocaleBrasil {
protected:
    // A complete month of 05/2004 from 300 rising by 1, day 11 holding 340.
    TEntradaCotaVazao Mes(TTipoCotaVazao tipo = TTipoCotaVazao::Cotas)
    {
        TEntradaCotaVazao e;
        e.campos.mes = QStringLiteral("05/2004");
        for (int d = 1; d <= 31; ++d) {
            // Stages run 301 to 331 and discharges 10,1 to 13,1. The text goes through QLocale()
            // so that it carries the decimal separator the reading expects.
            const double v = tipo == TTipoCotaVazao::Cotas ? 300 + d : 10 + d / 10.0;
            e.campos.valores << QLocale().toString(v);
            e.campos.status << STATUS_REAL;
        }
        if (tipo == TTipoCotaVazao::Cotas) {
            // Index 10 is day 11. Without this the maximum would fall on the last day, and a wrong
            // day would be harder to tell from a mere end of the month. The two changes leave a
            // sum of 9794, so the mean is 9794 / 31 = 315,9, shown as 316.
            e.campos.valores[10] = "340";  // the month's maximum (days run to 331)
            e.campos.valores[20] = "290";  // and its minimum
        }
        return e;
    }
    // The texts read as a recalculation reads them, recalculated and shown.
    static TResultadoCotaVazao Recalcular(TTipoCotaVazao tipo, const TEntradaCotaVazao &e, const TPerguntaHorariaDiaria &perguntar)
    {
        // Tolerant reading lets an empty or unreadable text through as an empty value, so tests
        // can leave box fields blank without an exception.
        const TRecalculoMes r =
            RecalcularCotaVazao(tipo, LerMesCotaVazao(tipo, e.campos, e.caixa, TLeituraTextos::Tolerar), perguntar);
        return {CaixaCotaVazao(tipo, r.estatisticas), r.congelado};
    }
    // Builds the callback handed to the recalculation. It captures this, so it may not outlive the
    // fixture, and it records title and message before answering, which lets a test prove that no
    // question was asked.
    TPerguntaHorariaDiaria Responder(TEscolhaHorariaDiaria resposta)
    {
        return [this, resposta](const QString &t, const QString &m) {
            perguntas.append({t, m});
            return resposta;
        };
    }
    QList<Pergunta> perguntas;
};

// The box's 350 exceeds the 340 computed from the days, so the user must choose. Answering hourly,
// or giving no choice, keeps 350 and its day 07; only the daily answer takes 340 on day 11. Value
// and day move together.
TEST_F(RecalculoCotaVazao, MaximaDaCaixaMaiorPerguntaEAResposta)
{
    struct Caso {
        TEscolhaHorariaDiaria resposta;
        QString maxima, dia;
    } casos[] = {
        {TEscolhaHorariaDiaria::Horaria, "350", "07"},
        {TEscolhaHorariaDiaria::Nenhuma, "350", "07"},
        {TEscolhaHorariaDiaria::Diaria, "340", "11"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        // The log is shared by the three cases; without clearing it the second one would count two
        // questions.
        perguntas.clear();
        TEntradaCotaVazao e = Mes();
        e.caixa.maxima = "350";
        e.caixa.diaMaxima = "07";
        // A deliberately wrong mean: it must be replaced by 316 whatever the answer, since the
        // choice concerns the extremes.
        e.caixa.media = "1";
        e.caixa.minima = "290";
        e.caixa.diaMinima = "21";
        const TResultadoCotaVazao r = Recalcular(TTipoCotaVazao::Cotas, e, Responder(c.resposta));
        // ASSERT rather than EXPECT, because the next lines index the list and would read past its
        // end if nothing had been asked.
        ASSERT_EQ(perguntas.size(), 1);
        EXPECT_EQ(perguntas[0].titulo, QStringLiteral("Máxima"));
        EXPECT_EQ(perguntas[0].mensagem,
                  QStringLiteral("A cota máxima baseada nos dados horários (dupla leitura) é MAIOR do que a cota "
                                 "máxima calculada nesta tela (médias diárias). Deseja adotar qual máxima?"));
        EXPECT_FALSE(r.congelado);
        EXPECT_EQ(r.caixa.maxima, c.maxima);
        EXPECT_EQ(r.caixa.diaMaxima, c.dia);
        EXPECT_EQ(r.caixa.minima, QStringLiteral("290"));  // equal: no question, unchanged
        EXPECT_EQ(r.caixa.media, QStringLiteral("316"));
        EXPECT_EQ(r.caixa.statusMaxima, STATUS_REAL);
        EXPECT_EQ(r.caixa.statusMedia, STATUS_REAL);
        EXPECT_EQ(r.caixa.statusMinima, STATUS_REAL);
    }
}

// A box maximum of 330 lies below the computed 340, and an empty minimum has nothing to defend, so
// both are overwritten. The scripted answer is the hourly one on purpose: had the maximum been
// asked about, 330 would have survived and the test would fail.
TEST_F(RecalculoCotaVazao, ExtremosMenosExtremosOuVaziosSaoSubstituidosSemPergunta)
{
    TEntradaCotaVazao e = Mes();
    e.caixa.maxima = "330";
    e.caixa.diaMaxima = "02";
    e.caixa.minima = "";
    const TResultadoCotaVazao r = Recalcular(TTipoCotaVazao::Cotas, e, Responder(TEscolhaHorariaDiaria::Horaria));
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(r.caixa.maxima, QStringLiteral("340"));
    EXPECT_EQ(r.caixa.diaMaxima, QStringLiteral("11"));
    EXPECT_EQ(r.caixa.minima, QStringLiteral("290"));
    EXPECT_EQ(r.caixa.diaMinima, QStringLiteral("21"));
}

// Mirror of the maximum: a typed 280 below the computed 290 raises the question. The maximum is
// typed as 340, equal to the computed one, so that exactly one question is expected.
TEST_F(RecalculoCotaVazao, MinimaDaCaixaMenorPergunta)
{
    for (auto resposta : {TEscolhaHorariaDiaria::Horaria, TEscolhaHorariaDiaria::Diaria}) {
        SCOPED_TRACE(int(resposta));
        perguntas.clear();
        TEntradaCotaVazao e = Mes();
        e.caixa.maxima = "340";
        e.caixa.minima = "280";
        e.caixa.diaMinima = "03";
        const TResultadoCotaVazao r = Recalcular(TTipoCotaVazao::Cotas, e, Responder(resposta));
        ASSERT_EQ(perguntas.size(), 1);
        EXPECT_EQ(perguntas[0].titulo, QStringLiteral("Mínima"));
        EXPECT_EQ(perguntas[0].mensagem, MensagemMinimaMenor(TTipoCotaVazao::Cotas));
        EXPECT_TRUE(perguntas[0].mensagem.startsWith(QStringLiteral("A cota mínima baseada")));
        const bool diaria = resposta == TEscolhaHorariaDiaria::Diaria;
        EXPECT_EQ(r.caixa.minima, diaria ? QStringLiteral("290") : QStringLiteral("280"));
        EXPECT_EQ(r.caixa.diaMinima, diaria ? QStringLiteral("21") : QStringLiteral("03"));
    }
}

// Freezing needs an estimated status, on a day or on a figure, together with a box that still
// holds figures. It takes precedence over the question: 999 and 1 lie beyond the computed 340 and
// 290, yet nothing is asked.
TEST_F(RecalculoCotaVazao, EstimadoCongelaACaixaAteElaSerEsvaziada)
{
    TEntradaCotaVazao e = Mes();
    // Index 4 is day 5. One estimated day is enough to freeze the box and to mark all three
    // figures as estimated.
    e.campos.status[4] = STATUS_ESTIMADO;
    e.caixa.maxima = "999";
    e.caixa.media = "5";
    e.caixa.minima = "1";
    TResultadoCotaVazao r = Recalcular(TTipoCotaVazao::Cotas, e, Responder(TEscolhaHorariaDiaria::Diaria));
    EXPECT_TRUE(r.congelado);
    EXPECT_EQ(r.caixa.maxima, QStringLiteral("999"));
    EXPECT_EQ(r.caixa.media, QStringLiteral("5"));
    EXPECT_EQ(r.caixa.minima, QStringLiteral("1"));
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_ESTIMADO);
    EXPECT_EQ(r.caixa.statusMedia, STATUS_ESTIMADO);
    EXPECT_EQ(r.caixa.statusMinima, STATUS_ESTIMADO);
    EXPECT_TRUE(perguntas.isEmpty());

    // A figure marked "*" freezes too.
    TEntradaCotaVazao f = Mes();
    f.caixa.media = "5";
    // Here the days are all real; the status typed on the minimum alone causes the freeze, and the
    // mean of 5 stays although the days give 316.
    f.caixa.statusMinima = STATUS_ESTIMADO;
    r = Recalcular(TTipoCotaVazao::Cotas, f, {});
    EXPECT_TRUE(r.congelado);
    EXPECT_EQ(r.caixa.media, QStringLiteral("5"));

    // Emptied, the box is computed; the estimated day gives the figures its status.
    e.caixa.maxima = e.caixa.media = e.caixa.minima = "";
    r = Recalcular(TTipoCotaVazao::Cotas, e, {});
    EXPECT_FALSE(r.congelado);
    EXPECT_EQ(r.caixa.maxima, QStringLiteral("340"));
    EXPECT_EQ(r.caixa.media, QStringLiteral("316"));
    EXPECT_EQ(r.caixa.statusMedia, STATUS_ESTIMADO);
}

// One missing day within the month leaves no figures at all: values, days and statuses are blanked
// rather than computed from the days present. The typed 350 and 280 would otherwise raise both
// questions, but none is asked.
TEST_F(RecalculoCotaVazao, MesIncompletoLimpaACaixa)
{
    TEntradaCotaVazao e = Mes();
    e.campos.mes = "04/2004";  // 30 days; day 31 is not needed
    e.campos.valores[30] = "";
    e.campos.valores[9] = "";  // day 10 missing
    e.campos.status[9] = STATUS_BRANCO;
    // The texts go in the order maximum, its day, mean, minimum, its day; the statuses follow.
    e.caixa = {"350", "07", "320", "280", "03", STATUS_REAL, STATUS_DUVIDOSO, STATUS_REAL};
    const TResultadoCotaVazao r = Recalcular(TTipoCotaVazao::Cotas, e, Responder(TEscolhaHorariaDiaria::Diaria));
    EXPECT_TRUE(perguntas.isEmpty());
    for (const QString &s : {r.caixa.maxima, r.caixa.diaMaxima, r.caixa.media, r.caixa.minima, r.caixa.diaMinima}) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_TRUE(s.isEmpty());
    }
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_BRANCO);
    EXPECT_EQ(r.caixa.statusMedia, STATUS_BRANCO);

    // With day 10 back, April is complete without day 31.
    e.campos.valores[9] = "310";
    // The restored day is doubtful while the others of April are real, and the mean takes that
    // weaker status.
    e.campos.status[9] = STATUS_DUVIDOSO;
    const TResultadoCotaVazao c = Recalcular(TTipoCotaVazao::Cotas, e, Responder(TEscolhaHorariaDiaria::Diaria));
    EXPECT_FALSE(c.caixa.media.isEmpty());
    EXPECT_EQ(c.caixa.statusMedia, STATUS_DUVIDOSO);
}

// Discharges lose decimals as they grow: 0.5 shows three, 9.99 two, 12.34 one and 1234.6 none. The
// null value shows as an empty text, not as a number. Stages are shown whole, 12.6 as 13.
TEST_F(RecalculoCotaVazao, VazoesComFormatoPorGrandezaETextosProprios)
{
    struct Caso {
        double valor;
        QString texto;
    } casos[] = {{0.5, "0,500"}, {12.34, "12,3"}, {1234.6, "1235"}, {9.99, "9,99"}, {NULO_REAL, ""}};
    for (const Caso &c : casos)
        EXPECT_EQ(FormatarValorCotaVazao(TTipoCotaVazao::Vazoes, 110100, c.valor), c.texto) << c.valor;
    EXPECT_EQ(FormatarValorCotaVazao(TTipoCotaVazao::Cotas, 100100, 12.6), QStringLiteral("13"));

    TEntradaCotaVazao e = Mes(TTipoCotaVazao::Vazoes);  // 10,1 .. 13,1
    // Makes day 1 the minimum at 0,5, so that the typed 0,4 lies below it and the typed 47 above
    // the maximum of 13,1. Both questions are then due, the maximum's first.
    e.campos.valores[0] = "0,5";
    e.caixa.maxima = "47";
    e.caixa.minima = "0,4";
    const TResultadoCotaVazao r =
        Recalcular(TTipoCotaVazao::Vazoes, e, Responder(TEscolhaHorariaDiaria::Horaria));
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_EQ(perguntas[0].titulo, QStringLiteral("Máxima"));
    EXPECT_EQ(perguntas[0].mensagem,
              QStringLiteral("A vazão máxima baseada nos dados de cotas horárias (dupla leitura) é MAIOR do que a "
                             "vazão máxima calculada nesta tela (vazões diárias). Deseja adotar qual máxima?"));
    EXPECT_EQ(perguntas[1].titulo, QStringLiteral("Mínima"));
    EXPECT_EQ(perguntas[1].mensagem,
              QStringLiteral("A vazão mínima baseada nos dados de cotas horárias (dupla leitura) é MENOR do que a "
                             "vazão mínima calculada nesta tela (vazões diárias). Deseja adotar qual mínima?"));
    // The typed extremes kept, shown as the box shows every figure.
    EXPECT_EQ(r.caixa.maxima, QStringLiteral("47,0"));
    EXPECT_EQ(r.caixa.minima, QStringLiteral("0,400"));

    // The box in e still holds 47 and 0,4, because Recalcular takes it as const and returns a new
    // one; the same input can be answered the other way.
    perguntas.clear();
    const TResultadoCotaVazao d =
        Recalcular(TTipoCotaVazao::Vazoes, e, Responder(TEscolhaHorariaDiaria::Diaria));
    EXPECT_EQ(d.caixa.maxima, QStringLiteral("13,1"));
    EXPECT_EQ(d.caixa.diaMaxima, QStringLiteral("31"));
    EXPECT_EQ(d.caixa.minima, QStringLiteral("0,500"));
    EXPECT_EQ(d.caixa.diaMinima, QStringLiteral("01"));
}

// Strict reading either yields the whole month or throws on the first bad field, and
// GravarMesCotaVazao works from that finished month. A record is therefore not left half filled by
// a bad text.
TEST_F(RecalculoCotaVazao, LeituraDosCamposValidaTudoAntesDeGravar)
{
    TCamposCotaVazao c;
    c.mes = "05/2004";
    // One origin field serves both kinds: it ends up in TipoMedicaoCotas for stages and in
    // MetodoObtencaoVazoes for discharges.
    c.origem = 2;
    for (int d = 1; d <= 31; ++d) {
        c.valores << QString::number(100 + d);
        c.status << (d == 3 ? STATUS_DUVIDOSO : STATUS_REAL);
    }
    TCaixaEstatisticas caixa{"131", "31", "116", "101", "01", 1, 1, 1};
    const TMesDiario mes = LerMesCotaVazao(TTipoCotaVazao::Cotas, c, caixa, TLeituraTextos::Validar);
    TBCotas r;
    GravarMesCotaVazao(r, mes);
    EXPECT_EQ(r.Data, CodificarData(1, 5, 2004));
    EXPECT_EQ(r.TipoMedicaoCotas, 2);
    // The record counts days from 1, while the lists of texts count from 0: day 31 is index 30,
    // here 131.
    EXPECT_EQ(r.GetCota(31), 131);
    EXPECT_EQ(r.GetCotaStatus(3), STATUS_DUVIDOSO);
    EXPECT_EQ(r.Maxima, 131);
    EXPECT_EQ(r.DiaMaxima, 31);
    EXPECT_EQ(r.Media, 116);
    EXPECT_EQ(r.DiaMinima, 1);

    // The first text that fails, in the order month, days, box.
    struct Caso {
        int dia;  // 0: the month, 32: the box's day of the maximum
        QString texto, nome;
    } invalidos[] = {{0, "", "Data"},
                     {5, "12a", "Cota 05"},
                     {31, "1000000", "Cota 31"},
                     {0, "13/2004", "Data"},
                     {32, "32", "Dia máxima"}};
    for (const Caso &k : invalidos) {
        SCOPED_TRACE(NumeroCaso(invalidos, k));
        TCamposCotaVazao x = c;
        TCaixaEstatisticas y = caixa;
        y.minima = "abc";  // after every other field: never the one named
        if (k.dia == 0)
            x.mes = k.texto;
        else if (k.dia == 32)
            y.diaMaxima = k.texto;
        else
            x.valores[k.dia - 1] = k.texto;
        // With the month, day 5 and the minimum all bad, the message must still name the month,
        // which shows that it is checked before the days.
        if (k.dia == 0)
            x.valores[4] = "1e";  // a bad day after the month
        try {
            LerMesCotaVazao(TTipoCotaVazao::Cotas, x, y, TLeituraTextos::Validar);
            // Reached only if nothing was thrown; without it a reading that accepts the bad text
            // would pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const EBDadoInvalido &e) {
            // The opening quote is part of the search, so the name must begin the quoted field
            // name rather than turn up elsewhere in the message.
            EXPECT_TRUE(e.Mensagem().contains("\"" + k.nome)) << e.Mensagem().toStdString();
        }
    }

    // Read while typing, a text that is no number is an empty value.
    TCamposCotaVazao digitando = c;
    digitando.mes = "13/2004";
    digitando.valores[4] = "12a";
    caixa.maxima = "x";
    const TMesDiario tolerado = LerMesCotaVazao(TTipoCotaVazao::Cotas, digitando, caixa, TLeituraTextos::Tolerar);
    EXPECT_EQ(tolerado.data, NULO_DATA);
    EXPECT_EQ(tolerado.valores[4], NULO_REAL);
    // A bad neighbour does not spoil the rest: day 6 keeps its 106, and below, the day of the
    // maximum keeps 31 though the maximum itself is unreadable.
    EXPECT_EQ(tolerado.valores[5], 106);
    EXPECT_EQ(tolerado.estatisticas.maxima, NULO_REAL);
    EXPECT_EQ(tolerado.estatisticas.diaMaxima, 31);

    TBVazoes v;
    c.valores[0] = "0,5";
    GravarMesCotaVazao(v, LerMesCotaVazao(TTipoCotaVazao::Vazoes, c, caixa, TLeituraTextos::Tolerar));
    EXPECT_EQ(v.MetodoObtencaoVazoes, 2);
    EXPECT_EQ(v.GetVazao(1), 0.5);
}

// A computed figure is kept as the number its field shows: stage by the
// item's format, discharge by magnitude; what the window then shows of the
// box is the text that number reads from.
TEST_F(RecalculoCotaVazao, FigurasCalculadasGuardadasComoOCampoMostra)
{
    // Halves round away from zero, so 318.5 gives 319 and -3.5 gives -4.
    EXPECT_EQ(ArredondarValorCotaVazao(TTipoCotaVazao::Cotas, DADO_COTAS_MEDIA, 318.5), 319);
    EXPECT_EQ(ArredondarValorCotaVazao(TTipoCotaVazao::Cotas, DADO_COTAS_MEDIA, -3.5), -4);
    EXPECT_EQ(ArredondarValorCotaVazao(TTipoCotaVazao::Vazoes, DADO_VAZOES_MEDIA, 2.675), 2.68);
    EXPECT_EQ(ArredondarValorCotaVazao(TTipoCotaVazao::Vazoes, DADO_VAZOES_MEDIA, 9.996), 10);
    EXPECT_EQ(ArredondarValorCotaVazao(TTipoCotaVazao::Vazoes, DADO_VAZOES_MEDIA, 0.12345), 0.123);
    // The null marker must pass through unrounded, or an absent figure would turn into a number.
    EXPECT_EQ(ArredondarValorCotaVazao(TTipoCotaVazao::Vazoes, DADO_VAZOES_MEDIA, NULO_REAL), NULO_REAL);

    TEntradaCotaVazao e = Mes(TTipoCotaVazao::Vazoes);  // 10,1 .. 13,1: mean 11,6
    // Gives the minimum a digit its field does not show: 10.14 must be kept as 10.1. The mean
    // becomes 359.64 / 31 = 11.601 and is kept as 11.6. The box is empty, so no answer is needed.
    e.campos.valores[0] = "10,14";
    const TRecalculoMes r = RecalcularCotaVazao(
        TTipoCotaVazao::Vazoes, LerMesCotaVazao(TTipoCotaVazao::Vazoes, e.campos, e.caixa, TLeituraTextos::Tolerar), {});
    EXPECT_EQ(r.estatisticas.media, 11.6);
    EXPECT_EQ(r.estatisticas.minima, 10.1);
    EXPECT_EQ(r.estatisticas.maxima, 13.1);
    const TCaixaEstatisticas mostrada = CaixaCotaVazao(TTipoCotaVazao::Vazoes, r.estatisticas);
    EXPECT_EQ(mostrada.media, QStringLiteral("11,6"));
    EXPECT_EQ(mostrada.minima, QStringLiteral("10,1"));
    EXPECT_EQ(mostrada.diaMaxima, QStringLiteral("31"));
}

// Builds the expected copy by hand for both kinds and compares the whole text, so separators,
// blank lines and row order are all fixed.
TEST_F(RecalculoCotaVazao, TextoDosDiasEDasEstatisticas)
{
    for (auto tipo : {TTipoCotaVazao::Cotas, TTipoCotaVazao::Vazoes}) {
        SCOPED_TRACE(tipo == TTipoCotaVazao::Cotas ? "cotas" : "vazões");
        const TTextosCotaVazao &tx = TextosCotaVazao(tipo);
        TTextoDiario d;
        d.data = {"Data:", "05/2004"};
        d.identificacao = {{tx.rotuloOrigem, "Escala"}};
        d.tituloTabela = tx.tituloTabela;
        d.sublinhado = tx.sublinhado;
        d.cabecalhoValor = tx.cabecalhoValor;
        QString dias;
        for (int i = 1; i <= 31; ++i) {
            // Day 2 is empty with status 0 and day 3 estimated, giving the rows "02", nothing, "0"
            // and "03", "30", "2": an empty day keeps its row and its columns.
            d.valores << (i == 2 ? QString() : QString::number(i * 10));
            d.status << (i == 2 ? 0 : i == 3 ? 2 : 1);
            dias += QStringLiteral("%1\t%2\t%3\r\n")
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(i == 2 ? QString() : QString::number(i * 10))
                        .arg(i == 2 ? 0 : i == 3 ? 2 : 1);
        }
        // The figures are given as texts and copied, not computed from the days. The flag tells
        // whether a row has a day column; the mean has none, and its line ends after the status
        // without a trailing tab.
        d.figuras = {{"Máxima/Dia:", "310", 1, true, "31"}, {"Média:", "160", 2, false, {}},
                     {"Mínima/Dia:", "10", 1, true, "01"}};
        d.legenda = LegendaTextoCotaVazao();
        TTextoCopia t("\t");
        // A line written beforehand must stay at the top, showing that TextoMedicaoDiaria appends
        // to the copy instead of replacing it.
        t.Linha("antes");
        TextoMedicaoDiaria(t, d);
        const QString titulo = tipo == TTipoCotaVazao::Cotas
                                   ? QStringLiteral("Cotas Diárias\r\n===============\r\nDia\tCota (cm)\tStatus (*)\r\n")
                                   : QStringLiteral("Vazões Diárias\r\n==============\r\nDia\tVazão (m3/s)\tStatus (*)\r\n");
        const QString origem = tipo == TTipoCotaVazao::Cotas ? QStringLiteral("Origem dos dados:")
                                                             : QStringLiteral("Método de obtenção:");
        EXPECT_EQ(t.Texto(), QStringLiteral("antes\r\nData:\t05/2004\r\n") + origem + "\tEscala\r\n\r\n" + titulo +
                                 dias +
                                 "\r\nEstatísticas\r\n============\r\nEstatística\tValor\tStatus (*)\tDia\r\n"
                                 "Máxima/Dia:\t310\t1\t31\r\nMédia:\t160\t2\r\nMínima/Dia:\t10\t1\t01\r\n\r\n"
                                 "(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); 3 - Valor Duvidoso (?); "
                                 "4 - Régua Seca (#)");
    }
}

}  // namespace
