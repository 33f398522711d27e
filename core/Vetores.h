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

#include <utility>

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

// What a list kept of the records of its rows, handed to a command on some
// of them: the fingerprints read with the rows (Versoes), and whether the
// list reads one for every row it shows (Exigidas). Where it does, a record
// of the command without one (its read stopped, failed or never made) was
// never checked, and the command is refused (TDRegistro::ConferirVersoes).
// Fingerprints given alone (a caller that is no list) check those given.
struct TVersoesLista {
    TVersoesLista() = default;
    TVersoesLista(TVersoesRegistros versoes, bool exigidas = false) : Versoes(std::move(versoes)), Exigidas(exigidas)
    {
    }
    TVersoesRegistros Versoes;
    bool Exigidas = false;
};
