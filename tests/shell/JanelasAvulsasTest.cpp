/*
 * Checks three small windows built directly, without the main window: the splash, reached through
 * its global show and close functions, and the about box and export progress window, created on
 * the stack.
 */
#include "core/Arquivos.h"
#include "shell/ExpExcel.h"
#include "shell/FormSobre.h"
#include "shell/FormSplash.h"
#include "shell/logic/Versao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

TEST(JanelasAvulsas, SplashShowsTheVersionAndGoesAway)
{
    MostrarSplash();
    // A QPointer turns null when its object is destroyed, so the last check proves the splash is
    // deleted by the time FecharSplash returns, not just hidden.
    QPointer<TFormSplash> s = SplashAtual();
    ASSERT_FALSE(s.isNull());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->lblVersao->text(), TextoVersao());
    EXPECT_EQ(s->size(), QSize(287, 333));
    FecharSplash();
    EXPECT_TRUE(s.isNull());
}

TEST(JanelasAvulsas, AboutBoxShowsTheVersionAndLinks)
{
    TFormSobre sobre;
    EXPECT_EQ(sobre.windowTitle(), "Sobre o Tarvo");
    // The versions come from the program file's version information.
    const QString produto = ObterInfoVersao(QCoreApplication::applicationFilePath(), "ProductVersion");
    // A new product version means changing this literal and the label text below.
    EXPECT_EQ(produto, "1.4");
    EXPECT_EQ(sobre.lblVersao->text(), QStringLiteral("Versão 1.4 (Compilação 1.4.0.0)"));
    EXPECT_TRUE(sobre.lblEmailproduto->text().contains("mailto:"));
    EXPECT_TRUE(sobre.lblWebProdutor->openExternalLinks());
    EXPECT_TRUE(sobre.btnOk->isDefault());
}

TEST(JanelasAvulsas, ProgressWindowCannotBeClosedByTheUser)
{
    TExpExcel p;
    // No show() call comes before this: the constructor itself must display the window.
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.windowTitle(), "Exportar Para Excel");
    EXPECT_EQ(p.lbExportar->text(), "Exportando...");
    EXPECT_FALSE(p.windowFlags() & Qt::WindowCloseButtonHint);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key synchronously, so its effect can be checked at once.
    QApplication::sendEvent(&p, &esc);
    EXPECT_TRUE(p.isVisible());
    p.close();  // the operation that owns it closes it
    EXPECT_FALSE(p.isVisible());
}
