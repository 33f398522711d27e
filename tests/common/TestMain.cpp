// Entry of every test program: a Qt application object (offscreen for the
// window folders) around GoogleTest.
#include <gtest/gtest.h>

#ifdef TARVO_TESTE_SEM_JANELAS
#include <QCoreApplication>
using AppTeste = QCoreApplication;
#else
#include <QApplication>
using AppTeste = QApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AppTeste app(argc, argv);
    AppTeste::setOrganizationName("KervaTeste");
    AppTeste::setApplicationName("TARVO-testes");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
