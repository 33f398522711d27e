#pragma once
// A line edit as the record windows make them: named, with a length limit
// that never cuts a character in half (LimitarTamanho), and, read-only, out
// of the tab order and in the window's read-only colour.

class QComboBox;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

QLineEdit *NovaCaixaTexto(QWidget *pai, const QString &nome, int limite = 0, bool somenteLeitura = false);
// Makes a box read-only as NovaCaixaTexto does: out of the tab order, no
// focus (typing goes nowhere), in the read-only colour.
void TornarSomenteLeitura(QLineEdit *caixa);
// The narrow "..." button beside a box that opens a pick list, named.
QPushButton *NovoBotaoProcurar(QWidget *pai, const QString &nome);
// A named drop-down list.
QComboBox *NovaLista(QWidget *pai, const QString &nome);
