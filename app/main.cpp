// Tarvo: hydrological data of a network of gauging stations.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kerva");
    QApplication::setApplicationName("TARVO");
    QMainWindow janela;
    janela.setWindowTitle("Tarvo");
    janela.menuBar()->addMenu("&Sistema");
    janela.statusBar();
    janela.showMaximized();
    return app.exec();
}
