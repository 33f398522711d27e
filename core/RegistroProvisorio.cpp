// STAND-IN for the business record base (see RegistroProvisorio.h).
#include "core/RegistroProvisorio.h"

// Maps eight record kinds to fixed display names. A kind with no case here, such as tregCotas24,
// falls to the default and yields a null QString, so callers must expect an empty name.
QString NomeTipoRegistro(TTipoRegistro tipo)
{
    switch (tipo) {
    case tregBacia: return QStringLiteral("Bacia");
    case tregSubBacia: return QStringLiteral("Sub-bacia");
    case tregRio: return QStringLiteral("Rio");
    case tregEstado: return QStringLiteral("Estado");
    case tregMunicipio: return QStringLiteral("Município");
    case tregEntidade: return QStringLiteral("Entidade");
    case tregEstacao: return QStringLiteral("Estação");
    case tregCotas: return QStringLiteral("Cotas");
    default: return QString();
    }
}
