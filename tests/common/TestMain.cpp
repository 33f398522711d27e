// Entry of every test program: a Qt application object around GoogleTest, in
// the users' time zone (some local midnights do not exist there), however the
// program is started. The headless layers get a core application, the logic
// libraries of the window folders a GUI application without widgets, the
// windows a widget application (all offscreen).
#include <gtest/gtest.h>

#include <ctime>

#ifdef TARVO_TESTE_SEM_JANELAS
#include <QCoreApplication>
using AppTeste = QCoreApplication;
#elif defined(TARVO_TESTE_SEM_WIDGETS)
#include <QGuiApplication>
using AppTeste = QGuiApplication;
#else
#include <QApplication>
using AppTeste = QApplication;
#endif

int main(int argc, char **argv)
{
    qputenv("TZ", qEnvironmentVariableIsEmpty("TARVO_TZ") ? QByteArray("America/Sao_Paulo") : qgetenv("TARVO_TZ"));
    tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AppTeste app(argc, argv);
    AppTeste::setOrganizationName("KervaTeste");
    AppTeste::setApplicationName("TARVO-testes");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
