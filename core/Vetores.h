#pragma once
// Dynamic arrays that carry values between layers. Dates and times are day
// numbers (see core/Datas.h). The list of record references (TVetorObj) is
// declared with the record base.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

using TVetorFloat = QList<double>;
using TVetorInt = QList<int>;
using TVetorStatus = QList<int>;
using TVetorData = QList<double>;
using TVetorHora = QList<double>;
using TVetorStr = QStringList;
using TVetorBool = QList<int>;             // 1, 0 or NULO_INT
using TVetorPersistenteID = QList<double>; // record identifiers are reals
// Fingerprints of stored records by RegistroID (a list keeps them for the
// rows it shows, to tell a row another user changed since it was read).
using TVersoesRegistros = QHash<double, QByteArray>;
using TVetorDadoID = QList<int>;           // data item numbers
using TVetorVariant = QList<QVariant>;
using TMatrizStr = QList<QStringList>;
using TMatrizFloat = QList<TVetorFloat>;
