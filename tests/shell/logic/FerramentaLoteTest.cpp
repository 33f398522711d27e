// The period check, the "&Calcular" rule and the placement of the batch tool dialogs.
#include "common/LocaleTeste.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "shell/logic/FerramentaLote.h"

#include <gtest/gtest.h>

namespace {

// The message of the period check, or "" when it passes.
QString Mensagem(const QString &i, const QString &f, TRegraPeriodo regra)
{
    double a = 0, b = 0;
    try {
        TFerramentaLote::ValidarPeriodo(i, f, regra, a, b);
        return QString();
    } catch (const EUDadoInvalido &e) {
        return e.Mensagem();
    }
}

}  // namespace

TEST(FerramentaLote, ValidarPeriodoMensagensEmOrdem)
{
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString invIni = QStringLiteral("O dado \"Início\" deve ser uma data válida.");
    const QString invFim = QStringLiteral("O dado \"Fim\" deve ser uma data válida.");
    const QString vazIni = QStringLiteral("O dado \"Início\" não pode estar vazio.");
    const QString vazFim = QStringLiteral("O dado \"Fim\" não pode estar vazio.");
    const QString menor = QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\".");
    const QString menorIgual = QStringLiteral("O dado \"Início\" deve ser menor ou igual a \"Fim\".");
    const QString vazio = QStringLiteral("  /    ");
    using R = TRegraPeriodo;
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
    EXPECT_EQ(a, CodificarData(1, 2, 2001));
    EXPECT_EQ(b, CodificarData(1, 12, 2003));
}

TEST(FerramentaLote, CalcularHabilitadoComGradesEPeriodo)
{
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString vazio = QStringLiteral("  /    ");
    EXPECT_FALSE(TFerramentaLote::CalcularHabilitado(true, vazio, QStringLiteral("01/2001")));
    EXPECT_FALSE(TFerramentaLote::CalcularHabilitado(true, QStringLiteral("01/2001"), vazio));
    EXPECT_FALSE(TFerramentaLote::CalcularHabilitado(false, QStringLiteral("01/2001"), QStringLiteral("02/2001")));
    EXPECT_TRUE(TFerramentaLote::CalcularHabilitado(true, QStringLiteral("01/2001"), QStringLiteral("02/2001")));
}

TEST(FerramentaLote, TopoNaTelaDentroDaArea)
{
    EXPECT_EQ(TFerramentaLote::TopoNaTela(100, 500, 0, 1000), 100);   // fits
    EXPECT_EQ(TFerramentaLote::TopoNaTela(700, 500, 0, 1000), 500);   // moved up
    EXPECT_EQ(TFerramentaLote::TopoNaTela(700, 1200, 30, 1000), 30);  // taller than the area: top edge
}
