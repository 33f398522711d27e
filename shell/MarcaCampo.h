#pragma once
// The mark of a field that a check refused: the field's background turns
// pale red until the user changes it (a typed text, another choice).

#include <QList>

class QWidget;

void MarcarCampoInvalido(QWidget *campo);
bool CampoMarcadoInvalido(const QWidget *campo);

// Fields a check refused together: every one marked, the first brought into
// view (its tab chosen, scrolled to) with the focus.
void MarcarCamposRecusados(const QList<QWidget *> &campos);
