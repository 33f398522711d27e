#pragma once
// The mark of a field that a check refused: the field's background turns
// pale red until the user changes it (a typed text, another choice).

class QWidget;

void MarcarCampoInvalido(QWidget *campo);
bool CampoMarcadoInvalido(const QWidget *campo);
