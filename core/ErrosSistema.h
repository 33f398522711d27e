#pragma once
// The system's failures (errno, and the English texts strerror and Qt's
// errorString() make of them) as the user reads them: in Portuguese, the
// cause only, as one clause that a message puts after the file it names.

#include <QList>
#include <QString>

// The cause of the system failure `codigo` (an errno value): "não há espaço
// livre no disco", "sem permissão de acesso", "o arquivo ou a pasta não
// existe"...; a code with no text of its own is said by its number.
QString MotivoErroSistema(int codigo);

// The text with each of the system's English failure texts ("No space left
// on device", "Permission denied", "No such file or directory", Qt's
// "Unknown error"...) replaced by its Portuguese form; any other text as it is.
QString TraduzirTextoSistema(const QString &texto);

// The English texts TraduzirTextoSistema replaces.
QList<QLatin1StringView> TextosInglesesSistema();
