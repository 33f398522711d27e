#pragma once
// The about box of the Help menu: version and the maker's links.

#include <QDialog>

class QLabel;
class QPushButton;

class TFormSobre : public QDialog {
    Q_OBJECT
public:
    explicit TFormSobre(QWidget *parent = nullptr);
    QLabel *lblNome, *lblNomeCompleto, *lblVersao, *lblEmailproduto, *lblWebProduto, *lblWebProdutor;
    QPushButton *btnOk;
};

// Shows the about box modally and frees it.
void MostrarSobre(QWidget *parent = nullptr);
