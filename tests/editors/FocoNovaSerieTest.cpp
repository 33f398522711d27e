// A new series editor takes the typing at once: opened in the main window by
// the explorer's dispatch, the station code typed next, with no click, lands
// in "Código" of its "Estação" group; a code of the wrong kind of station,
// once said, gives the focus back to that box.
#include "editors/JanelasEditoresTeste.h"

#include "editors/FormMedicao.h"
#include "shell/Aplicacao.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FocoNovaSerie : public TJanelasEditoresTeste {};

TEST_F(FocoNovaSerie, TheStationCodeTypedInANewSeriesEditorLandsInCodigo)
{
    auto app = std::make_unique<TUAplicacao>();
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    principal->show();
    QApplication::setActiveWindow(principal.get());
    // After the main window, which installs the program's own boxes.
    TCaixasGravadas gravadas;
    for (const TTipoRegistro tipo : {tregCotas, tregChuvas, tregCurvaDescarga, tregQualAgua}) {
        SCOPED_TRACE(tipo);
        ASSERT_TRUE(Despacho::AbrirNovoRegistro(tipo));
        Processar();
        QMdiSubWindow *sub = principal->AreaMdi()->activeSubWindow();
        QPointer<TFormMedicao> f = sub ? qobject_cast<TFormMedicao *>(sub->widget()) : nullptr;
        ASSERT_TRUE(f);
        EXPECT_EQ(QApplication::focusWidget(), f->edtEstacaoCodigo);
        const QString codigo = tipo == tregChuvas ? QStringLiteral("01234000") : QStringLiteral("12340000");
        QTest::keyClicks(QApplication::focusWidget(), codigo);
        EXPECT_EQ(f->edtEstacaoCodigo->text(), codigo);
        delete f.data();
        Processar();
    }

    // A rain gauge in a stage editor: said, and the box keeps the focus.
    ASSERT_TRUE(Despacho::AbrirNovoRegistro(tregCotas));
    Processar();
    QPointer<TFormMedicao> f = qobject_cast<TFormMedicao *>(principal->AreaMdi()->activeSubWindow()->widget());
    ASSERT_TRUE(f);
    QTest::keyClicks(f->edtEstacaoCodigo, QStringLiteral("01234000"));
    QTest::keyClick(f->edtEstacaoCodigo, Qt::Key_Tab);
    ASSERT_EQ(gravadas.chamadas.size(), 1);
    EXPECT_EQ(gravadas.chamadas[0].mensagem, QStringLiteral("Informe o código de uma estação Fluviométrica"));
    EXPECT_EQ(QApplication::focusWidget(), f->edtEstacaoCodigo);
    delete f.data();
    Processar();
}

}  // namespace
