#include "core/RegistroFormato.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/MetaDados.h"

QString FormatarCodigoItem(int item, double valor)
{
    if (EhNulo(valor))
        return QString();
    return FormatarReal(ObterFormato(item), valor);
}

QString FormatarDataItem(int item, double data)
{
    if (EhNulo(data))
        return QStringLiteral("-");
    return FormatarData(ObterFormato(item), data);
}

QString FormatarHoraItem(int item, double hora)
{
    if (EhNulo(hora))
        return QStringLiteral("-");
    return FormatarHora(ObterFormato(item), hora);
}
