// The lock of a reader's record window: every kind of input under the window
// takes no typing or click, the key fields stay editable, Tab still moves on,
// and locking twice changes nothing.
#include "shell/TravaLeitura.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Puts one input widget of each kind in a shown window and sends it synthetic key and mouse
// events, with and without the lock. Each test builds its own window, so a lock set in one does
// not reach the other. In the locked test the key field is the control, a field left editable
// beside the locked ones. The unlocked test sends several of the same events and expects them to
// take effect, so an unchanged value under the lock cannot be put down to events that never
// arrived.
struct Janela {
    QWidget raiz;
    QLineEdit *chave, *texto;
    QPlainTextEdit *memo;
    QTextEdit *rico;
    QDoubleSpinBox *numero;
    QComboBox *lista, *editavel;
    QCheckBox *caixa;
    QRadioButton *opcao;
    QTableWidget *grade;
    Janela()
    {
        // The layout belongs to raiz, so each widget added becomes a child of raiz and is deleted
        // with it; the raw pointers need no delete.
        auto *l = new QVBoxLayout(&raiz);
        l->addWidget(chave = new QLineEdit);
        l->addWidget(texto = new QLineEdit);
        l->addWidget(memo = new QPlainTextEdit);
        l->addWidget(rico = new QTextEdit);
        l->addWidget(numero = new QDoubleSpinBox);
        l->addWidget(lista = new QComboBox);
        lista->addItems({"um", "dois", "três"});
        l->addWidget(editavel = new QComboBox);
        // Must be editable before a test uses lineEdit(), which is null on a combo box that is
        // not. The first item added becomes the current one, hence the "a" expected later.
        editavel->setEditable(true);
        editavel->addItems({"a", "b"});
        l->addWidget(caixa = new QCheckBox("Caixa"));
        l->addWidget(opcao = new QRadioButton("Opção"));
        l->addWidget(grade = new QTableWidget(2, 2));
        grade->setItem(0, 0, new QTableWidgetItem("x"));
        MarcarCampoChave(chave);
        raiz.show();
        // The setFocus calls and the focusWidget() check in the tests depend on this window being
        // the active one.
        QApplication::setActiveWindow(&raiz);
    }
};

TEST(TravaLeitura, NadaDigitadoNemClicadoMudaUmCampoTravado)
{
    Janela j;
    TravarCampos(&j.raiz);
    TravarCampos(&j.raiz);  // twice: the same lock

    QTest::keyClicks(j.texto, "abc");
    EXPECT_EQ(j.texto->text(), "");
    QTest::keyClicks(j.memo, "abc");
    EXPECT_EQ(j.memo->toPlainText(), "");
    QTest::keyClicks(j.rico, "abc");
    EXPECT_EQ(j.rico->toPlainText(), "");
    j.numero->setFocus();
    // Unlocked, Up would step the value from 0 to 1.
    QTest::keyClick(j.numero, Qt::Key_Up);
    EXPECT_EQ(j.numero->value(), 0.0);
    j.lista->setFocus();
    QTest::keyClick(j.lista, Qt::Key_Down);
    QTest::mouseClick(j.lista, Qt::LeftButton);
    EXPECT_EQ(j.lista->currentIndex(), 0);
    // The click would otherwise open the list, which leaves the index at 0, so the popup is
    // checked apart.
    EXPECT_FALSE(j.lista->view()->isVisible());
    QTest::keyClicks(j.editavel->lineEdit(), "zz");
    EXPECT_EQ(j.editavel->currentText(), "a");
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{j.caixa, j.opcao}) {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
        // The layout may stretch the button beyond its text, so the click goes near the left edge,
        // at mid-height, where the indicator is drawn.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        EXPECT_FALSE(b->isChecked()) << b->metaObject()->className();
    }
    EXPECT_EQ(j.grade->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (QWidget *w : std::initializer_list<QWidget *>{j.texto, j.memo, j.rico, j.numero, j.lista, j.editavel,
                                                        j.caixa, j.opcao, j.grade})
        EXPECT_TRUE(CampoTravado(w)) << w->metaObject()->className();

    // The key field takes typing, and Tab leaves a locked list for the next field.
    QTest::keyClicks(j.chave, "123");
    EXPECT_EQ(j.chave->text(), "123");
    EXPECT_FALSE(CampoTravado(j.chave));
    j.lista->setFocus();
    QTest::keyClick(j.lista, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), j.lista);

    // What the program itself writes still shows.
    j.texto->setText("escrito");
    j.caixa->setChecked(true);
    EXPECT_EQ(j.texto->text(), "escrito");
    EXPECT_TRUE(j.caixa->isChecked());
}

TEST(TravaLeitura, SemTravaTudoSeDigita)
{
    Janela j;
    QTest::keyClicks(j.texto, "abc");
    EXPECT_EQ(j.texto->text(), "abc");
    j.caixa->setFocus();
    QTest::keyClick(j.caixa, Qt::Key_Space);
    EXPECT_TRUE(j.caixa->isChecked());
    QTest::mouseClick(j.opcao, Qt::LeftButton, {}, QPoint(6, j.opcao->height() / 2));
    EXPECT_TRUE(j.opcao->isChecked());
    j.lista->setFocus();
    // From index 0, "um", Down moves to 1, "dois"; the locked test expects the same key to leave
    // 0.
    QTest::keyClick(j.lista, Qt::Key_Down);
    EXPECT_EQ(j.lista->currentIndex(), 1);
    EXPECT_FALSE(CampoTravado(j.texto));
}

}  // namespace
