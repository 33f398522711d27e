#pragma once
// A SELECT read a row at a time: each row handed to the caller as it comes,
// its values read from it when asked for, no row of values made and kept for
// each. On a connection that runs statements on the kind's own handle
// (TDDriver::PercorrerNativo) the statement is prepared once and kept by the
// connection, as TDConsulta keeps it, and stepped there; otherwise the rows
// are read whole through TDConsulta first and handed over one by one.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>

#include <functional>

class TDBanco;

// The current row of a read: valid only while it is being handed over.
class TDLinhaLida {
public:
    virtual ~TDLinhaLida() = default;
    // The value of a column (from 0) as TDConsulta reads it.
    virtual QVariant Valor(qsizetype coluna) const = 0;
    // The column's text as it stands, when it holds a text and the kind
    // gives it without making a value (valid until the next row); false
    // otherwise, and the caller asks for Valor.
    virtual bool Texto(qsizetype coluna, QStringView &texto) const = 0;
};

using TPorLinhaLida = std::function<void(const TDLinhaLida &)>;

// Runs a SELECT with its values bound on banco's connection and hands each
// row to porLinha, in order. A statement without values goes through
// TDConsulta (whose words a failure of it keeps). A failure of the statement
// raises as TDConsulta's does (ESqlFalha, with the same words); a stop asked
// for during a wait for another program's lock raises EParadaPedida.
void LerLinhaALinha(TDBanco &banco, const QString &sql, const QVariantList &parametros,
                    const TPorLinhaLida &porLinha);
