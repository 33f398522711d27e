#pragma once
// The "&OK" / "&Cancelar" row that closes the modal dialogs: right-aligned,
// OK the default button, OK accepting and Cancelar rejecting the dialog.

class QDialog;
class QHBoxLayout;
class QPushButton;

struct TBotoesOkCancelar {
    QPushButton *ok = nullptr;
    QPushButton *cancelar = nullptr;
    QHBoxLayout *linha = nullptr;   // to be added to the dialog's layout
};

TBotoesOkCancelar CriarBotoesOkCancelar(QDialog *dialogo);
