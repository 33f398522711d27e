/*
 * Finds the highest RegistroID over several tables, with one query per table.
 */
#include "interchange/logic/IdentificadoresIntermediario.h"

#include "core/Constantes.h"
#include "data/DConsulta.h"

#include <QtGlobal>

double MaiorIdentificadorIntermediario(TDBanco &banco, const QStringList &tabelas)
{
    double maior = 0;
    TDConsulta consulta(banco);
    for (const QString &t : tabelas) {
        consulta.Abrir(QStringLiteral("SELECT MAX(RegistroID) AS Maior FROM ") + t);
        if (!consulta.FimDeDados()) {
            // MAX over an empty table still returns one row, holding NULL, so the row test alone
            // is not enough.
            const double v = consulta.LerFloat(QStringLiteral("Maior"));
            if (!EhNulo(v))
                maior = qMax(maior, v);
        }
        consulta.Fechar();
    }
    return maior;
}
