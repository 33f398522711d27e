// The period-of-years dialog offscreen: texts, a refused period keeping the
// dialog open with its box, typed years confirmed, and "Cancelar".
#include "charts/FrmPeriodoAno.h"
#include "charts/logic/PropGrafico.h"
#include "common/CaixasGravadas.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Drives the dialog through its own buttons and checks both what the user sees and what the caller
// reads back. A period whose end precedes its start gives one message, leaves the dialog open and
// keeps Confirmado and the years unset; the same dialog then accepts 2000 to 2003. A second, fresh
// dialog shows that cancelling leaves both years at zero.
TEST(FrmPeriodoAno, ConfirmarECancelar)
{
    TCaixasGravadas caixas;
    TUPropGraficoVazoes p;
    TFrmPeriodoAno d;
    d.Propriedades = &p;
    EXPECT_EQ(d.windowTitle(), "Informe o Período");
    EXPECT_EQ(d.findChild<QGroupBox *>()->title(), "Ano (aaaa)");
    EXPECT_EQ(d.btConfirmar->text(), "OK");
    EXPECT_EQ(d.btCancelar->text(), "Cancelar");
    d.show();
    d.mkInicio->setText("2000");
    d.mkFinal->setText("1990");
    d.btConfirmar->click();
    // ASSERT rather than EXPECT, because the next lines index the first recorded box.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
    EXPECT_EQ(caixas.chamadas[0].mensagem, "O dado \"Final\" deve ser maior ou igual a \"Início\".");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Confirmado);
    EXPECT_EQ(d.AnoInicial, 0);
    d.mkFinal->setText("2003");
    d.btConfirmar->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.Confirmado);
    EXPECT_EQ(d.AnoInicial, 2000);
    EXPECT_EQ(d.AnoFinal, 2003);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    TFrmPeriodoAno c;
    c.show();
    c.btCancelar->click();
    EXPECT_FALSE(c.Confirmado);
    EXPECT_EQ(c.AnoInicial, 0);
    EXPECT_EQ(c.AnoFinal, 0);
    EXPECT_EQ(c.result(), QDialog::Rejected);
}

}  // namespace
