// The period check, the "&Calcular" rule and the placement of the batch tool dialogs.
#include "common/LocaleTeste.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/SerieInfo.h"
#include "shell/logic/FerramentaLote.h"

#include <gtest/gtest.h>

namespace {

// The message of the period check, or "" when it passes.
QString Mensagem(const QString &i, const QString &f, TRegraPeriodo regra)
{
    // The two dates are only needed to make the call and are dropped here, because the table of
    // cases compares messages alone. The values written on success are checked separately, at the
    // end of the first test.
    double a = 0, b = 0;
    try {
        TFerramentaLote::ValidarPeriodo(i, f, regra, a, b);
        return QString();
    } catch (const EUDadoInvalido &e) {
        return e.Mensagem();
    }
}

}  // namespace

// The check stops at its first problem, so cases with two bad fields fix its order: both texts
// must be valid dates (start, then end), then neither may be empty, and only then are the two
// compared. An empty start with "14/2001" therefore complains about the end.
TEST(FerramentaLote, ValidarPeriodoMensagensEmOrdem)
{
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString invIni = QStringLiteral("O dado \"Início\" deve ser uma data válida.");
    const QString invFim = QStringLiteral("O dado \"Fim\" deve ser uma data válida.");
    const QString vazIni = QStringLiteral("O dado \"Início\" não pode estar vazio.");
    const QString vazFim = QStringLiteral("O dado \"Fim\" não pode estar vazio.");
    const QString menor = QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\".");
    const QString menorIgual = QStringLiteral("O dado \"Início\" deve ser menor ou igual a \"Fim\".");
    // A month field with nothing typed, as wide as "03/2001". It must count as empty, not as an
    // invalid date, just as a null text does.
    const QString vazio = QStringLiteral("  /    ");
    using R = TRegraPeriodo;
    // The rules differ in two ways, and the names alone don't show it. For 03/2001 to 03/2001,
    // MesmoMesMenor and MesmoMesMenorOuIgual both pass, while FimDepoisDoInicio refuses. For
    // 02/2001 to 01/2001 all three refuse, but only MesmoMesMenorOuIgual words it as "menor ou
    // igual"; MesmoMesMenor says "menor" although it accepts equal months.
    struct Caso {
        QString inicio, fim;
        R regra;
        QString esperada;
    } casos[] = {
        {QStringLiteral("13/2001"), QStringLiteral("12/2001"), R::MesmoMesMenor, invIni},
        {QStringLiteral("13/2001"), QStringLiteral("14/2001"), R::MesmoMesMenor, invIni},  // start first
        {QStringLiteral("01/2001"), QStringLiteral("00/2001"), R::MesmoMesMenor, invFim},
        {vazio, QStringLiteral("14/2001"), R::MesmoMesMenor, invFim},                      // invalid before empty
        {vazio, QStringLiteral("01/2001"), R::MesmoMesMenor, vazIni},
        {QStringLiteral("01/2001"), vazio, R::MesmoMesMenor, vazFim},
        {QStringLiteral("01/2001"), QString(), R::FimDepoisDoInicio, vazFim},
        {QStringLiteral("02/2001"), QStringLiteral("01/2001"), R::MesmoMesMenor, menor},
        {QStringLiteral("02/2001"), QStringLiteral("01/2001"), R::FimDepoisDoInicio, menor},
        {QStringLiteral("02/2001"), QStringLiteral("01/2001"), R::MesmoMesMenorOuIgual, menorIgual},
        {QStringLiteral("03/2001"), QStringLiteral("03/2001"), R::MesmoMesMenor, QString()},
        {QStringLiteral("03/2001"), QStringLiteral("03/2001"), R::MesmoMesMenorOuIgual, QString()},
        {QStringLiteral("03/2001"), QStringLiteral("03/2001"), R::FimDepoisDoInicio, menor},
        {QStringLiteral("03/2001"), QStringLiteral("04/2001"), R::FimDepoisDoInicio, QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Mensagem(c.inicio, c.fim, c.regra), c.esperada)
            << c.inicio.toStdString() << " - " << c.fim.toStdString();

    double a = 0, b = 0;
    TFerramentaLote::ValidarPeriodo(QStringLiteral("02/2001"), QStringLiteral("12/2003"), R::MesmoMesMenor, a, b);
    // Both results are the first day of their month. The end 12/2003 gives 1 December, not the
    // 31st, so code that needs the whole last month has to extend it.
    EXPECT_EQ(a, CodificarData(1, 2, 2001));
    EXPECT_EQ(b, CodificarData(1, 12, 2003));
}

// Each refusal has just one condition missing, so none of the three can be dropped from the rule
// without a case failing.
TEST(FerramentaLote, CalcularHabilitadoComGradesEPeriodo)
{
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString vazio = QStringLiteral("  /    ");
    EXPECT_FALSE(TFerramentaLote::CalcularHabilitado(true, vazio, QStringLiteral("01/2001")));
    EXPECT_FALSE(TFerramentaLote::CalcularHabilitado(true, QStringLiteral("01/2001"), vazio));
    EXPECT_FALSE(TFerramentaLote::CalcularHabilitado(false, QStringLiteral("01/2001"), QStringLiteral("02/2001")));
    EXPECT_TRUE(TFerramentaLote::CalcularHabilitado(true, QStringLiteral("01/2001"), QStringLiteral("02/2001")));
}

// In the second case 700 + 500 passes the limit of 1000, so the top becomes 1000 - 500 = 500. In
// the third no position fits a height of 1200, and the area's top edge, 30, wins over going
// further up.
TEST(FerramentaLote, TopoNaTelaDentroDaArea)
{
    EXPECT_EQ(TFerramentaLote::TopoNaTela(100, 500, 0, 1000), 100);   // fits
    EXPECT_EQ(TFerramentaLote::TopoNaTela(700, 500, 0, 1000), 500);   // moved up
    EXPECT_EQ(TFerramentaLote::TopoNaTela(700, 1200, 30, 1000), 30);  // taller than the area: top edge
}

TEST(FerramentaLote, CoeficientesEmOrdemDasLinhas)
{
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Descriptions and texts are matched by position: the message for the second text names the
    // second series.
    const QStringList desc{QStringLiteral("58100000 (Bruto)"), QStringLiteral("58200000 (Bruto)"),
                           QStringLiteral("58300000 (Bruto)")};
    auto mensagem = [&](const QStringList &textos) {
        try {
            TFerramentaLote::LerCoeficientes(textos, desc);
            return QString();
        } catch (const EUDadoInvalido &e) {
            return e.Mensagem();
        }
    };
    const QString vazio2 = QStringLiteral("O coeficiente da série \"58200000 (Bruto)\" não pode estar vazio.");
    const QString invalido1 =
        QStringLiteral("O coeficiente da série \"58100000 (Bruto)\" deve ser um valor numérico válido. Use o formato "
                       "1234,5.");
    // The first two cases together show that rows are checked one by one, whatever the kind of
    // error: a blank second row is reported before the "x" in the third, and "abc" in the first
    // before the blank in the second.
    struct Caso {
        QStringList textos;
        QString esperada;
    } casos[] = {
        {{QStringLiteral("1"), QStringLiteral("  "), QStringLiteral("x")}, vazio2},
        {{QStringLiteral("abc"), QString(), QStringLiteral("1")}, invalido1},  // first row first
        {{QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("1")},  // not the pt_BR format: shown in it
         QStringLiteral("O coeficiente da série \"58100000 (Bruto)\" deve ser um valor numérico válido. Use o formato "
                        "0,5.")},
        {{QStringLiteral(" 0,5 "), QStringLiteral("-1"), QStringLiteral("1e2")}, QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(mensagem(c.textos), c.esperada) << c.textos.join(QLatin1Char('|')).toStdString();
    // Surrounding spaces, a sign and an exponent are accepted, so "1e2" reads as 100. The three
    // values are exact in binary, which allows comparing with no tolerance.
    EXPECT_EQ(TFerramentaLote::LerCoeficientes({QStringLiteral(" 0,5 "), QStringLiteral("-1"), QStringLiteral("1e2")},
                                               desc),
              (QVector<double>{0.5, -1, 100}));
}

// The station code is padded on the left to eight digits, and a null code gives no text even when
// there is a name.
TEST(FerramentaLote, TextoEstacaoEAlargarPeriodo)
{
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(TFerramentaLote::TextoEstacao(2345001, QStringLiteral("PONTE NOVA")),
              QStringLiteral("02345001 (PONTE NOVA)"));
    EXPECT_TRUE(TFerramentaLote::TextoEstacao(NULO_INT, QStringLiteral("x")).isEmpty());

    auto serie = [](double ini, double fim) {
        TBSerieInfo s;
        s.Inicio = ini;
        s.Fim = fim;
        return s;
    };
    const QString vazio = QStringLiteral("  /    ");
    // Without substituir a typed month only moves outwards: 01/2001 stays when the series starts
    // in 03/2001, but gives way to 03/2000. With it the series' months replace the typed ones,
    // even if the period shrinks. Several series give the earliest start and the latest end, and
    // null dates are skipped, so a series without dates leaves the typed period as it was.
    struct Caso {
        const char *nome;
        QList<TBSerieInfo> series;
        bool substituir;
        QString inicio, fim, inicioEsperado, fimEsperado;
    } casos[] = {
        {"vazios", {serie(CodificarData(15, 3, 2001), CodificarData(1, 8, 2002))}, false, vazio, vazio,
         QStringLiteral("03/2001"), QStringLiteral("08/2002")},
        {"so alarga", {serie(CodificarData(1, 3, 2001), CodificarData(1, 8, 2002))}, false, QStringLiteral("01/2001"),
         QStringLiteral("12/2002"), QStringLiteral("01/2001"), QStringLiteral("12/2002")},
        {"alarga os dois", {serie(CodificarData(1, 3, 2000), CodificarData(1, 8, 2003))}, false,
         QStringLiteral("01/2001"), QStringLiteral("12/2002"), QStringLiteral("03/2000"), QStringLiteral("08/2003")},
        {"substitui", {serie(CodificarData(1, 3, 2001), CodificarData(1, 8, 2002))}, true, QStringLiteral("01/2001"),
         QStringLiteral("12/2002"), QStringLiteral("03/2001"), QStringLiteral("08/2002")},
        {"uniao das series",
         {serie(CodificarData(1, 5, 2001), CodificarData(1, 6, 2001)), serie(CodificarData(1, 2, 2001), NULO_DATA)},
         true, vazio, vazio, QStringLiteral("02/2001"), QStringLiteral("06/2001")},
        {"data nula nao apaga", {serie(NULO_DATA, NULO_DATA)}, true, QStringLiteral("01/2001"),
         QStringLiteral("12/2002"), QStringLiteral("01/2001"), QStringLiteral("12/2002")},
    };
    for (const Caso &c : casos) {
        // AlargarPeriodo changes the texts in place, so it works on copies of the constant case.
        QString i = c.inicio, f = c.fim;
        TFerramentaLote::AlargarPeriodo(c.series, c.substituir, i, f);
        EXPECT_EQ(i, c.inicioEsperado) << c.nome;
        EXPECT_EQ(f, c.fimEsperado) << c.nome;
    }
}

TEST(FerramentaLote, CorrecaoNaNotacaoDoUsuario)
{
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(TFerramentaLote::LerCorrecao(QStringLiteral("-12")), -12.0);
    EXPECT_EQ(TFerramentaLote::LerCorrecao(QStringLiteral(" 2,5 ")), 2.5);
    // The example in the message follows what was typed: "2.5" comes back as "2,5", while a text
    // with no number in it gets the general "1234,5". A blank correction is refused with this same
    // message, unlike a blank coefficient, which has its own.
    for (const auto &[t, exemplo] : {std::pair{QStringLiteral("2.5"), QStringLiteral("2,5")},
                                      std::pair{QStringLiteral("abc"), QStringLiteral("1234,5")},
                                      std::pair{QStringLiteral("  "), QStringLiteral("1234,5")}}) {
        try {
            TFerramentaLote::LerCorrecao(t);
            // Reached only if the text was accepted; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << t.toStdString();
        } catch (const EUDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("O dado \"Correção\" deve ser um valor numérico válido. Use o formato %1.")
                          .arg(exemplo));
        }
    }
}

TEST(FerramentaLote, FiltrosDeBaciaSubBaciaEEstacao)
{
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A blank filter is not an error: it gives NULO_INT. That is why a refusal needs its own flag,
    // as the value can't tell the two apart.
    struct Caso {
        int item;
        QString texto;
        int valor;  // NULO_INT with recusado: refused
        bool recusado;
    } casos[] = {
        {90010, QString(), NULO_INT, false},
        {90010, QStringLiteral("  "), NULO_INT, false},
        {90010, QStringLiteral("5"), 5, false},
        {90010, QStringLiteral("12a"), NULO_INT, true},
        {90010, QStringLiteral("10"), NULO_INT, true},  // above the item's maximum
        {90020, QStringLiteral(" 11 "), 11, false},
        {90020, QStringLiteral("1,5"), NULO_INT, true},
        {90180, QStringLiteral("58300001"), 58300001, false},
        {90180, QStringLiteral("5830000x"), NULO_INT, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        if (!c.recusado) {
            EXPECT_EQ(TFerramentaLote::LerFiltro(c.item, c.texto), c.valor);
            continue;
        }
        // The expected message comes from the metadata's own validation of the trimmed text, so
        // the filter must refuse with the same words and the test holds no copy of them.
        QString esperada;
        EXPECT_FALSE(MetaDados().ValidarDado(c.item, c.texto.trimmed(), esperada));
        try {
            TFerramentaLote::LerFiltro(c.item, c.texto);
            ADD_FAILURE();
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), esperada);
            // Two empty messages would compare equal above, so this makes sure the user is told
            // something.
            EXPECT_FALSE(e.Mensagem().isEmpty());
        }
    }
    // A partial code is filled with zeros on the right, so 583 becomes 58300000, the opposite side
    // from TextoEstacao. An empty text stays empty and so still means no filter.
    EXPECT_EQ(TFerramentaLote::CompletarEstacao(QStringLiteral("583")), QStringLiteral("58300000"));
    EXPECT_EQ(TFerramentaLote::CompletarEstacao(QStringLiteral("58300001")), QStringLiteral("58300001"));
    EXPECT_EQ(TFerramentaLote::CompletarEstacao(QString()), QString());
}
