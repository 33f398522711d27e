// A window's own shortcuts against the keys of a text box inside it: a box that
// takes typing keeps its standard editing keys even where the window binds one
// of them (Ctrl+A "Abrir"); any other key bound by the window goes to the
// window's command from the box, and every bound key does from a box that takes
// no typing or from another control.

#include "common/EventosTeste.h"
#include "shell/AtalhosTeste.h"

#include "shell/AtalhosJanela.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the key presses that reach a control, modifiers apart (a key taken by
// a shortcut never does).
class ContadorTeclas : public QObject {
public:
    using QObject::QObject;
    int teclas = 0;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(evento)->key();
            if (k != Qt::Key_Control && k != Qt::Key_Shift && k != Qt::Key_Alt && k != Qt::Key_Meta)
                ++teclas;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

// A window with a text box, a read-only box, a number box, a text area and a
// list, watched by TAtalhosJanela, with one enabled command per key bound.
class JanelaComCaixas : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto *l = new QVBoxLayout(&janela);
        for (QWidget *w : {static_cast<QWidget *>(caixa), static_cast<QWidget *>(somenteLeitura),
                           static_cast<QWidget *>(numero), static_cast<QWidget *>(area),
                           static_cast<QWidget *>(lista)})
            l->addWidget(w);
        somenteLeitura->setReadOnly(true);
        lista->addItems({QStringLiteral("um"), QStringLiteral("dois")});
        new TAtalhosJanela(&janela);
        janela.show();
        QApplication::setActiveWindow(&janela);
        Processar();
    }

    // A command of the window on the key, counting its runs.
    QAction *Comando(const QKeySequence &tecla)
    {
        auto *a = new QAction(&janela);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        janela.addAction(a);
        QObject::connect(a, &QAction::triggered, a, [this, a] { disparos[a] += 1; });
        return a;
    }
    // The control's box that takes the focus (a number box's own line edit).
    static QWidget *Foco(QWidget *controle) { return controle->focusProxy() ? controle->focusProxy() : controle; }
    // The key as a user types it on the control, given the focus.
    void Teclar(QWidget *controle, const QKeySequence &tecla)
    {
        controle->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Foco(controle));
        const QKeyCombination k = tecla[0];
        QTest::keyClick(Foco(controle), k.key(), k.keyboardModifiers());
    }

    QWidget janela;
    QLineEdit *caixa = new QLineEdit(QStringLiteral("12300000"));
    QLineEdit *somenteLeitura = new QLineEdit(QStringLiteral("fixo"));
    QSpinBox *numero = new QSpinBox;
    QPlainTextEdit *area = new QPlainTextEdit(QStringLiteral("texto"));
    QListWidget *lista = new QListWidget;
    QHash<QAction *, int> disparos;
};

TEST_F(JanelaComCaixas, ABoxKeepsItsEditingKeysAndTheWindowTakesTheRestOfItsKeys)
{
    const QKeySequence::StandardKey edicao[] = {
        QKeySequence::SelectAll,         QKeySequence::Copy,           QKeySequence::Cut,
        QKeySequence::Paste,             QKeySequence::Undo,           QKeySequence::Redo,
        QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::MoveToNextChar,
        QKeySequence::MoveToPreviousWord, QKeySequence::SelectStartOfLine, QKeySequence::Delete,
    };
    for (const QKeySequence::StandardKey k : edicao) {
        const QKeySequence tecla = QKeySequence::keyBindings(k).value(0);
        SCOPED_TRACE(tecla.toString().toStdString());
        ASSERT_FALSE(tecla.isEmpty());
        QAction *a = Comando(tecla);
        // A box that takes typing: the key is the box's, the window's command does not run.
        for (QWidget *w : {static_cast<QWidget *>(caixa), static_cast<QWidget *>(numero),
                           static_cast<QWidget *>(area)}) {
            SCOPED_TRACE(w->metaObject()->className());
            ContadorTeclas contador;
            Foco(w)->installEventFilter(&contador);
            Teclar(w, tecla);
            EXPECT_EQ(disparos.value(a), 0);
            EXPECT_EQ(contador.teclas, 1);
        }
        // A box that takes no typing and a list: the window's command.
        Teclar(somenteLeitura, tecla);
        EXPECT_EQ(disparos.value(a), 1);
        Teclar(lista, tecla);
        EXPECT_EQ(disparos.value(a), 2);
        delete a;
        disparos.clear();
    }

    // The window's other keys win in the box, Ctrl+U included where the box keeps it.
    TCaixaGuardaCtrlU guarda;
    caixa->installEventFilter(&guarda);
    for (const QKeySequence &tecla : {QKeySequence(Qt::CTRL | Qt::Key_U), QKeySequence(Qt::CTRL | Qt::Key_L),
                                     QKeySequence(Qt::Key_F5)}) {
        SCOPED_TRACE(tecla.toString().toStdString());
        QAction *a = Comando(tecla);
        Teclar(caixa, tecla);
        EXPECT_EQ(disparos.value(a), 1);
        delete a;
        disparos.clear();
    }
    // A disabled command leaves every key to the box.
    QAction *a = Comando(QKeySequence(Qt::CTRL | Qt::Key_L));
    a->setEnabled(false);
    ContadorTeclas contador;
    caixa->installEventFilter(&contador);
    Teclar(caixa, QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(disparos.value(a), 0);
    EXPECT_EQ(contador.teclas, 1);
}

// Ctrl+A, bound to the window's "Abrir", selects the box's text, and the key
// typed next replaces it.
TEST_F(JanelaComCaixas, CtrlAInTheBoxSelectsItsTextAndTheNextKeyReplacesIt)
{
    QAction *abrir = Comando(QKeySequence(Qt::CTRL | Qt::Key_A));
    caixa->setFocus();
    caixa->setCursorPosition(3);
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(disparos.value(abrir), 0);
    EXPECT_EQ(caixa->selectedText(), QStringLiteral("12300000"));
    QTest::keyClicks(caixa, QStringLiteral("456"));
    EXPECT_EQ(caixa->text(), QStringLiteral("456"));
    Teclar(lista, QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(disparos.value(abrir), 1);
}

}  // namespace
