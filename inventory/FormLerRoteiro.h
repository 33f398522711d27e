#pragma once
// The two small dialogs of the work plan editor: the route of the tabulation
// ("Roteiro") and the collection code shown as its instrument boxes ("Coleta").

#include "inventory/logic/EdicaoEstacao.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;

class TFormLerRoteiro : public QDialog {
    Q_OBJECT
public:
    explicit TFormLerRoteiro(QWidget *parent = nullptr);
    QLineEdit *edtRoteiro;
    // OK: the box is checked (ValidarRoteiro); a refused text keeps the dialog open.
    void accept() override;
};

class TFormLerColeta : public QDialog {
    Q_OBJECT
public:
    explicit TFormLerColeta(QWidget *parent = nullptr);
    std::array<QCheckBox *, NUM_INSTRUMENTOS> chkColeta;
    void MostrarColeta(const QString &coleta);
    QString ObterColeta() const;
};

// Shows the route dialog with the route (a route above 0 pre-fills the box);
// on OK the route becomes the one typed, or null for an empty box.
bool LerRoteiroDialogo(int &roteiro);
// Shows the collection dialog; on OK the code becomes the ticked boxes' code.
bool LerColetaDialogo(QString &coleta);
