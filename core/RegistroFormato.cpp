/*
 * Turns codes, dates and hours into display text with the format found for an item, settling nulls
 * first: codes give an empty string, dates and hours a dash.
 */
#include "core/RegistroFormato.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Formatos.h"
#include "core/MetaDados.h"

QString FormatarCodigo(const QString &padrao, double valor)
{
    if (EhNulo(valor))
        return QString();
    return FormatarNumero(padrao, valor);
}

QString FormatarCodigo(const QString &padrao, int valor)
{
    // The integer null is swapped for the real one, because a plain cast would pass it on as an
    // ordinary number.
    return FormatarCodigo(padrao, EhNulo(valor) ? NULO_REAL : double(valor));
}

QString FormatarCodigoItem(int item, double valor)
{
    return FormatarCodigo(ObterFormato(item), valor);
}

QString FormatarCodigoItem(int item, int valor)
{
    return FormatarCodigo(ObterFormato(item), valor);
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
