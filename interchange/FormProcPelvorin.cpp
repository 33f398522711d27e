/*
 * Builds a small wait window with two counters that start at zero; it reads no file and never
 * closes itself, so the code that shows it must also push new totals through MostrarContadores and
 * take it down.
 */
#include "interchange/FormProcPelvorin.h"

#include <QGridLayout>
#include <QLabel>

TFormProcPelvorin::TFormProcPelvorin(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormProcPelvorin"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    lblMensagem = new QLabel(QStringLiteral("Gerando Banco de Dados intermediário. Aguarde...."), this);
    lblLinhas = new QLabel(QStringLiteral("0"), this);
    lblLinhas->setObjectName(QStringLiteral("lblLinhas"));
    lblProcessadas = new QLabel(QStringLiteral("0"), this);
    lblProcessadas->setObjectName(QStringLiteral("lblProcessadas"));
    auto *l = new QGridLayout(this);
    l->addWidget(lblMensagem, 0, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Linhas no arquivo:"), this), 1, 0);
    l->addWidget(lblLinhas, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Linhas processadas:"), this), 2, 0);
    l->addWidget(lblProcessadas, 2, 1);
    l->setColumnStretch(1, 1);
    // The window follows its layout's size hint, so a counter that gains digits widens it instead
    // of being cut.
    l->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormProcPelvorin::MostrarContadores(int linhas, int processadas)
{
    lblLinhas->setText(QString::number(linhas));
    lblProcessadas->setText(QString::number(processadas));
}
