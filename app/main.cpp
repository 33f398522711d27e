// Tarvo: hydrological data of a network of gauging stations.
#include "core/Arquivos.h"
#include "shell/Aplicacao.h"
#include "shell/Icones.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kerva"));
    QApplication::setApplicationName(QStringLiteral("TARVO"));
    QApplication::setApplicationVersion(VersaoPrograma());
    QApplication::setWindowIcon(IconeTarvo());
    TUAplicacao aplicacao;
    aplicacao.Iniciar();
    return app.exec();
}
