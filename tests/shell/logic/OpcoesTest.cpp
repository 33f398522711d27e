// The options without the dialog: loading, the checks in order, storing.
#include "shell/logic/Opcoes.h"

#include "OpcoesTeste.h"

#include "common/CaixasGravadas.h"
#include "common/CasosTeste.h"
#include "core/Config.h"
#include "core/Datas.h"

#include <QLocale>

#include <gtest/gtest.h>

// Carregar turns a TUConfig into the text and choices of the form. One config is loaded three
// times, with only the separator changed between loads, so each of the three separator choices is
// reached.
TEST_F(OpcoesTest, LoadShowsTheSettings)
{
    TUConfig c;
    // A separator that is neither tab nor semicolon falls to SepOutro, and its text is carried in
    // sepOutro.
    c.SepCampos = QStringLiteral("|");
    // Day and month differ, so swapping them would show: year 2001, month 2, day 3 must read
    // 03/02/2001.
    c.DataMin = QDateParaData(QDate(2001, 2, 3));
    // The null date has to load as an empty field, not as some date written out.
    c.DataMax = NULO_DATA;
    c.MaxRegSeries = 250;
    // A cleared RelOrg does not load as an empty field: the default text checked below takes its
    // place.
    c.RelOrg.clear();
    const TCamposOpcoes f = Opcoes::Carregar(c);
    EXPECT_EQ(f.separador, TCamposOpcoes::SepOutro);
    EXPECT_EQ(f.sepOutro, QStringLiteral("|"));
    EXPECT_EQ(f.dataMin, QStringLiteral("03/02/2001"));
    EXPECT_TRUE(f.dataMax.isEmpty());
    EXPECT_EQ(f.maxRegSeries, QStringLiteral("250"));
    EXPECT_EQ(f.relOrg, QStringLiteral("Ploma/Kerva"));
    c.SepCampos = QStringLiteral("\t");
    EXPECT_EQ(Opcoes::Carregar(c).separador, TCamposOpcoes::SepTab);
    c.SepCampos = QStringLiteral(";");
    EXPECT_EQ(Opcoes::Carregar(c).separador, TCamposOpcoes::SepPontoVirgula);
}

// Each case spoils or alters valid fields and expects the exact message, or an empty one when they
// are accepted. A date mask with no digits, or just its slashes, counts as empty and is refused
// only when its check is set; a half-filled one such as 12/__/2020 is invalid even with the check
// clear.
TEST_F(OpcoesTest, EachFailureHasItsMessageInOrder)
{
    const TUConfig base;
    // The fields loaded from a default config must pass validation themselves, or the accepted
    // cases at the end of the table would fail.
    const TCamposOpcoes bons = Opcoes::Carregar(base);
    // Shared ending for the limits that do not parse: letters, a blank, nothing at all or 1,5. A
    // negative number does parse, so it has a message of its own.
    const QString inteiro = QStringLiteral(" deve ser um valor inteiro válido e não pode estar vazio.");
    struct Caso {
        std::function<void(TCamposOpcoes &)> mudar;
        QString erro;
    } casos[] = {
        {[](TCamposOpcoes &f) { f.separador = TCamposOpcoes::SepOutro; f.sepOutro.clear(); },
         Aspas("Separador de campos") + QStringLiteral(" não pode estar vazio.")},
        {[](TCamposOpcoes &f) { f.maxRegPlanos = QStringLiteral("abc"); },
         Aspas("Número máximo de registros listados nos planos") + inteiro},
        {[](TCamposOpcoes &f) { f.maxRegInventario.clear(); },
         Aspas("Número máximo de registros listados no inventário") + inteiro},
        {[](TCamposOpcoes &f) { f.maxRegSeries = QStringLiteral("1,5"); },
         Aspas("Número máximo de registros listados nas séries") + inteiro},
        {[](TCamposOpcoes &f) { f.maxRegSelecionarInventario = QStringLiteral("x"); },
         Aspas("Número máximo de registros listados na seleção do invetário") + inteiro},
        {[](TCamposOpcoes &f) { f.maxRegSelecionarSeries = QStringLiteral(" "); },
         Aspas("Número máximo de registros listados na seleção de séries") + inteiro},
        {[](TCamposOpcoes &f) { f.dataMin = QStringLiteral("31/02/2020"); }, Aspas("Data mínima") + QStringLiteral(" inválida.")},
        {[](TCamposOpcoes &f) { f.dataMin = QStringLiteral("12/__/2020"); }, Aspas("Data mínima") + QStringLiteral(" inválida.")},
        {[](TCamposOpcoes &f) { f.checaDataMin = true; f.dataMin = QStringLiteral("__/__/____"); },
         Aspas("Data mínima") + QStringLiteral(" não pode estar vazia.")},
        {[](TCamposOpcoes &f) { f.dataMax = QStringLiteral("99/99/9999"); }, Aspas("Data máxima") + QStringLiteral(" inválida.")},
        {[](TCamposOpcoes &f) { f.checaDataMax = true; f.dataMax = QStringLiteral("//"); },
         Aspas("Data máxima") + QStringLiteral(" não pode estar vazia.")},
        // Two failures: the first in the order wins.
        {[](TCamposOpcoes &f) { f.maxRegSeries.clear(); f.dataMin = QStringLiteral("40/01/2000"); },
         Aspas("Número máximo de registros listados nas séries") + inteiro},
        // Negative limits contradict the list: refused, naming the field.
        {[](TCamposOpcoes &f) { f.maxRegSeries = QStringLiteral("-5"); },
         Aspas("Número máximo de registros listados nas séries") + QStringLiteral(" não pode ser negativo.")},
        {[](TCamposOpcoes &f) { f.maxRegSelecionarSeries = QStringLiteral("-1"); },
         Aspas("Número máximo de registros listados na seleção de séries") + QStringLiteral(" não pode ser negativo.")},
        // A maximum date before the minimum, checked or not.
        {[](TCamposOpcoes &f) { f.checaDataMin = f.checaDataMax = true; f.dataMin = QStringLiteral("02/01/2000"); f.dataMax = QStringLiteral("01/01/2000"); },
         Aspas("Data máxima") + QStringLiteral(" não pode ser anterior à ") + Aspas("Data mínima") + QStringLiteral(".")},
        {[](TCamposOpcoes &f) { f.dataMin = QStringLiteral("01/01/2001"); f.dataMax = QStringLiteral("31/12/2000"); },
         Aspas("Data máxima") + QStringLiteral(" não pode ser anterior à ") + Aspas("Data mínima") + QStringLiteral(".")},
        // Accepted: zero limits, equal dates, an empty date with its check clear.
        {[](TCamposOpcoes &f) { f.maxRegPlanos = QStringLiteral("0"); f.maxRegSeries = QStringLiteral("0"); f.dataMin = QStringLiteral("__/__/____"); },
         QString()},
        {[](TCamposOpcoes &f) { f.checaDataMin = f.checaDataMax = true; f.dataMin = f.dataMax = QStringLiteral("05/05/2005"); },
         QString()},
        {[](TCamposOpcoes &f) { f.dataMin = QStringLiteral("__/__/____"); f.dataMax = QStringLiteral("01/01/1950"); },
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        // A fresh copy for each case keeps one case's change out of the next.
        TCamposOpcoes f = bons;
        c.mudar(f);
        TUConfig r;
        // Only the returned message is compared; what is left in r is not looked at here.
        EXPECT_EQ(Opcoes::ValidarOpcoes(f, base, r), c.erro);
    }
}

// Confirmar runs twice on the same config: first with one bad date, which must change nothing,
// then with that date mended, which must store every edit.
TEST_F(OpcoesTest, ConfirmStoresOnlyWhenEverythingPasses)
{
    TUConfig c;
    c.SepCampos = QStringLiteral("\t");
    // This separator lives outside the config, so it is set to a known value and checked apart
    // from c.
    SeparadorCampos = QStringLiteral("\t");
    TCamposOpcoes f = Opcoes::Carregar(c);
    // The separator and the limit are valid and are checked before the dates. Storing each field
    // as it passed would already have changed c when 31/02/2020 fails.
    f.separador = TCamposOpcoes::SepPontoVirgula;
    f.maxRegSeries = QStringLiteral("77");
    f.dataMax = QStringLiteral("31/02/2020");  // fails
    TUConfig antes;
    // The copy is taken before the first Confirmar, so it holds the state that a refusal must
    // leave.
    antes.Assign(c);
    EXPECT_FALSE(Opcoes::Confirmar(f, c).isEmpty());
    EXPECT_TRUE(c == antes);
    EXPECT_EQ(c.SepCampos, QStringLiteral("\t"));
    EXPECT_EQ(SeparadorCampos, QStringLiteral("\t"));  // text copies keep their separator

    // Only the date is mended: the semicolon and the 77 are still in f from the refused attempt
    // and are stored now.
    f.dataMax = QStringLiteral("31/12/2020");
    f.checaDataMax = true;
    // Clearing the field stores the same default text that loading gives for an empty setting.
    f.relOrg.clear();
    EXPECT_TRUE(Opcoes::Confirmar(f, c).isEmpty());
    EXPECT_EQ(c.SepCampos, QStringLiteral(";"));
    EXPECT_EQ(SeparadorCampos, QStringLiteral(";"));
    EXPECT_EQ(c.MaxRegSeries, 77);
    EXPECT_EQ(c.DataMax, QDateParaData(QDate(2020, 12, 31)));
    EXPECT_TRUE(c.ChecaDataMax);
    EXPECT_EQ(c.RelOrg, QStringLiteral("Ploma/Kerva"));
    // The minimum date was not edited, so after its trip through the form's text it may only be
    // null or the value it had before.
    EXPECT_TRUE(EhNulo(c.DataMin) || c.DataMin == antes.DataMin);
}
