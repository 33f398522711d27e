/*
 * Exercises TCursorEspera against Qt's override cursors, one stack shared by the whole
 * application. Cursores gives the depth of that stack and Topo the shape on top, so a cursor left
 * behind by one step would upset the counts of the next; each test therefore ends by checking that
 * the stack is empty.
 */
#include "shell/logic/CursorEspera.h"
#include "common/EventosTeste.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

int Cursores()
{
    int n = 0;
    // The stack of override cursors, counted by taking it apart and rebuilding it.
    QList<Qt::CursorShape> formas;
    while (QGuiApplication::overrideCursor()) {
        // Shapes come off top first, so prepending leaves the bottom one first: Cross under Wait
        // gives [Cross, Wait], and pushing in that order rebuilds the stack. The shape is read
        // before the pop discards its cursor.
        formas.prepend(QGuiApplication::overrideCursor()->shape());
        QGuiApplication::restoreOverrideCursor();
        ++n;
    }
    for (Qt::CursorShape f : formas)
        QGuiApplication::setOverrideCursor(QCursor(f));
    return n;
}

Qt::CursorShape Topo()
{
    return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

}  // namespace

TEST(CursorEspera, HourglassForTheScopeAndPutBackOnEveryExit)
{
    ASSERT_EQ(Cursores(), 0);
    {
        TCursorEspera espera;
        EXPECT_EQ(Topo(), Qt::WaitCursor);
        EXPECT_EQ(Cursores(), 1);
    }
    EXPECT_EQ(Cursores(), 0);

    // An exception leaves through the destructor.
    EXPECT_THROW(
        {
            TCursorEspera espera;
            throw std::runtime_error("falha");
        },
        std::runtime_error);
    EXPECT_EQ(Cursores(), 0);
}

TEST(CursorEspera, RestoreEarlyLeavesTheOuterCursorsAlone)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));  // someone else's
    {
        TCursorEspera externo;
        {
            TCursorEspera interno;
            // The CrossCursor plus one for each of the two nested scopes.
            EXPECT_EQ(Cursores(), 3);
            interno.Restaurar();
            EXPECT_EQ(Cursores(), 2);
            interno.Restaurar();  // a second call does nothing
            EXPECT_EQ(Cursores(), 2);
        }  // nor does the destructor after Restaurar
        EXPECT_EQ(Cursores(), 2);
        EXPECT_EQ(Topo(), Qt::WaitCursor);
    }
    EXPECT_EQ(Topo(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(Cursores(), 0);
}

TEST(CursorEspera, DoesNothingOffTheGuiThread)
{
    // Starts true so that the check below fails unless the thread's body ran and cleared it.
    bool mudou = true;
    QThread *t = QThread::create([&mudou] {
        TCursorEspera espera;
        mudou = QGuiApplication::overrideCursor() != nullptr;
    });
    t->start();
    // Joins before mudou is read and the QThread deleted, since destroying a running QThread
    // aborts the program.
    ASSERT_TRUE(t->wait(ESPERA_MAXIMA_EVENTO_MS));
    delete t;
    EXPECT_FALSE(mudou);
    EXPECT_EQ(Cursores(), 0);
}
