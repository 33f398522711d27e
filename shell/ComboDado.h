#pragma once
// Combos filled from the value list of a data-dictionary item: each item
// carries its code (Qt::UserRole).

class QComboBox;
class QString;

// Clears the combo and adds " " carrying the null value, then each name of
// the item's value list with its code.
void PreencherComboDado(QComboBox *combo, int dadoID);
// Selects the item carrying the value (none when no item carries it).
void SelecionarValorCombo(QComboBox *combo, int valor);
// The code of the selected item; NULO_INT when none is selected.
int ObterValorCombo(const QComboBox *combo);
// The code as decimal text; empty for the null value.
QString ObterValorComboTexto(const QComboBox *combo);
