/*
 * Builds a dialog's button row, wires it to the dialog and hands back its parts.
 */
#include "shell/BotoesDialogo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

TBotoesOkCancelar CriarBotoesOkCancelar(QDialog *dialogo)
{
    TBotoesOkCancelar b;
    b.ok = new QPushButton(QStringLiteral("&OK"), dialogo);
    b.ok->setObjectName(QStringLiteral("btnOk"));
    b.ok->setDefault(true);
    b.cancelar = new QPushButton(QStringLiteral("&Cancelar"), dialogo);
    b.cancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Made without a parent, unlike the buttons: nothing owns it until the caller adds it to a
    // layout of the dialog.
    b.linha = new QHBoxLayout;
    b.linha->addStretch();
    b.linha->addWidget(b.ok);
    b.linha->addWidget(b.cancelar);
    QObject::connect(b.ok, &QPushButton::clicked, dialogo, &QDialog::accept);
    QObject::connect(b.cancelar, &QPushButton::clicked, dialogo, &QDialog::reject);
    return b;
}
