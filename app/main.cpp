// Tarvo: hydrological data of a network of gauging stations.
#include "core/Arquivos.h"
#include "core/NumerosC.h"
#include "core/SinalTamanhoArquivo.h"
#include "core/Trabalhador.h"
#include "interchange/logic/PastaIntermediaria.h"
#include "shell/Aplicacao.h"
#include "shell/Icones.h"
#include "shell/Traducoes.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // A write past the session's size limit fails with its cause, as on a
    // full disk, instead of ending the program (before any thread starts).
    IgnorarSinalTamanhoArquivo();
    QApplication app(argc, argv);
    // Files get numbers with a point, whatever LANG says.
    FixarNumerosC();
    QApplication::setOrganizationName(QStringLiteral("Kerva"));
    QApplication::setApplicationName(QStringLiteral("TARVO"));
    QApplication::setApplicationVersion(VersaoPrograma());
    // What the imports of a run that was killed left in the temporary folder.
    TPastaIntermediaria::RemoverAbandonadas();
    QApplication::setWindowIcon(IconeTarvo());
    // Qt's own dialogs and buttons in the user's language (Portuguese where
    // the system's language has no catalogue).
    InstalarTraducoesQt();
    int saida = 0;
    {
        TUAplicacao aplicacao;
        aplicacao.Iniciar();
        saida = app.exec();
    }
    // A thread left in a log-in that never came back (a server taking no new
    // connection) ends with the process: the statics it may reach when it
    // returns are not torn down under it.
    if (TTrabalhador::ThreadsSoltas() > 0) {
        std::fflush(nullptr);
        std::_Exit(saida);
    }
    return saida;
}
