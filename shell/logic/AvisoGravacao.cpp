/*
 * Finds the stored rows behind a record, recognising a two-reading stage month by its dynamic
 * type, and holds the single notice object.
 */
#include "shell/logic/AvisoGravacao.h"

#include "core/RegistrosSeries.h"

TVetorPersistenteID RegistrosArmazenados(const TBRegistro &registro)
{
    if (const auto *par = dynamic_cast<const TBCotasDuplas *>(&registro))
        return {par->Cotas1.RegistroID, par->Cotas2.RegistroID};
    return {registro.RegistroID};
}

TAvisoGravacao &TAvisoGravacao::Instancia()
{
    static TAvisoGravacao aviso;
    return aviso;
}
