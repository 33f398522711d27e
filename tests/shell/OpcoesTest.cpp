/*
 * Drives the options dialog as a user would: each test builds a TFormOpcoes on a local TUConfig,
 * fills its widgets, calls accept() and then looks at the configuration. A refused accept() must
 * record one message box, keep the dialog open with the typed text and leave the configuration as
 * it was. An accepted one writes the widgets into the same object the dialog was built on.
 */
#include "shell/FormOpcoes.h"
#include "shell/logic/Opcoes.h"

#include "common/CaixasGravadas.h"
#include "core/Config.h"
#include "core/Datas.h"
#include "logic/OpcoesTeste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST_F(OpcoesTest, DialogWarnsAndKeepsTheEntries)
{
    TCaixasGravadas caixas;
    TUConfig c;
    TUConfig antes;
    // The copy is taken before the dialog exists, so comparing c with it later reveals a write
    // made through the dialog.
    antes.Assign(c);
    TFormOpcoes d(c);
    d.open();
    d.rbSepOutro->setChecked(true);
    d.edtSepOutro->clear();
    // This entry is valid on its own; it must stay in its field but not reach c, because a refused
    // OK stores nothing.
    d.edtMaxRegPlanos->setText(QStringLiteral("12"));
    d.accept();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Opções"));
    EXPECT_EQ(caixas.chamadas[0].mensagem, Aspas("Separador de campos") + QStringLiteral(" não pode estar vazio."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edtMaxRegPlanos->text(), QStringLiteral("12"));
    EXPECT_TRUE(c == antes);
    d.reject();  // cancel after the failed OK: nothing changed
    EXPECT_TRUE(c == antes);
}

TEST_F(OpcoesTest, DialogRefusesContradictionsWithItsOwnWarning)
{
    TCaixasGravadas caixas;
    TUConfig c;
    TUConfig antes;
    antes.Assign(c);
    TFormOpcoes d(c);
    d.open();
    d.chkChecaDataMin->setChecked(true);
    d.chkChecaDataMax->setChecked(true);
    d.meDataMin->setText(QStringLiteral("10/10/2010"));
    d.meDataMax->setText(QStringLiteral("09/10/2010"));
    d.accept();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Opções"));
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              Aspas("Data máxima") + QStringLiteral(" não pode ser anterior à ") + Aspas("Data mínima") + QStringLiteral("."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(c == antes);

    // One day after the minimum, so the dates now pass and the next refusal can only come from the
    // negative number.
    d.meDataMax->setText(QStringLiteral("11/10/2010"));
    d.edtMaxRegSeries->setText(QStringLiteral("-100"));
    d.accept();
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].mensagem,
              Aspas("Número máximo de registros listados nas séries") + QStringLiteral(" não pode ser negativo."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edtMaxRegSeries->text(), QStringLiteral("-100"));
    EXPECT_TRUE(c == antes);

    d.edtMaxRegSeries->setText(QStringLiteral("100"));
    d.accept();
    // Still the two boxes of the refusals: the accepted OK adds none.
    EXPECT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(c.MaxRegSeries, 100);
    EXPECT_LT(c.DataMin, c.DataMax);
}

TEST_F(OpcoesTest, DialogMaskedDateRoundTrip)
{
    TUConfig c;
    c.DataMin = QDateParaData(QDate(1990, 1, 1));
    c.ChecaDataMin = true;
    c.DataMax = NULO_DATA;
    c.ChecaDataMax = false;
    TFormOpcoes d(c);
    EXPECT_EQ(d.meDataMin->text(), QStringLiteral("01/01/1990"));
    // Typed before open(), so the 1995 expected below also requires that opening does not reload
    // the fields from c.
    d.meDataMin->setText(QStringLiteral("15/06/1995"));
    d.open();
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(c.DataMin, QDateParaData(QDate(1995, 6, 15)));
    EXPECT_TRUE(EhNulo(c.DataMax));
}
