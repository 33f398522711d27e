#include "data/DComandoSQL.h"
#include "data/NucleoProvisorio.h"
#include "data/ExcecoesDados.h"

// Waits for the data dictionary.
void TDComandoSQL::AdicionarCriterio(const TBItemConsulta &)
{
    throw EDFalhaAcesso(QStringLiteral("dicionário de dados indisponível"));
}
