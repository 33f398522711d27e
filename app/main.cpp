// Tarvo: hydrological data of a network of gauging stations.
#include "shell/Aplicacao.h"
#include "shell/Icones.h"
#include "shell/Versao.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kerva"));
    QApplication::setApplicationName(QStringLiteral("TARVO"));
    QApplication::setApplicationVersion(VERSAO_ARQUIVO);
    QApplication::setWindowIcon(IconeTarvo());
    TUAplicacao aplicacao;
    aplicacao.Iniciar();
    return app.exec();
}
