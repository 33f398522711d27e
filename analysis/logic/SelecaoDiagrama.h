#pragma once
// What the two selection dialogs of the data-availability diagram need
// without a widget: the station codes typed one per line (validated against
// the station-code item), the station items offered as criteria, the texts
// that describe a choice, and the climate parameters.

#include "core/ItemConsulta.h"
#include "core/Vetores.h"

#include <QList>
#include <QString>
#include <QStringList>

// The stations of a diagram: by codes, or by criteria on the inventory.
struct TSelecaoEstacoes {
    TVetorInt Codigos;
    QList<TBItemConsulta> Criterios;
    bool PorCodigos = true;
};

namespace SelecaoDiagrama {

// The codes of the non-blank lines, in order. The first line that is no
// integer, or lies outside the limits of the station-code item, raises
// EUDadoInvalido with the item's message.
TVetorInt LerCodigosEstacoes(const QString &texto);
// The codes in the station-code format, one per line.
QString TextoMemo(const TVetorInt &codigos);
// What the window shows of a choice: the codes joined by ", ", or each
// criterion as the item's name, a blank and its restrictions.
QString DescreverSelecao(const TSelecaoEstacoes &selecao);

// Station items offered as criteria: 90010 to 90710 in steps of 10.
TVetorInt ItensConsultaEstacoes();
// The item's name, with " (<unit>)" when it has a unit.
QString NomeItemConsulta(int dadoID);

// The 26 climate parameters of the list, in list order.
QStringList NomesParametrosClima();
// The code of the parameter at a list position; ERangeError outside.
int CodigoParametroClima(int indice);
// The list position of a code; -1 when it is not in the list.
int IndiceParametroClima(int codigo);

} // namespace SelecaoDiagrama
