#pragma once
// A child window the user may close ("&Fechar"). The application closes these
// at shutdown and before a change of database. Record editors, analysis
// windows and charts derive from it.

#include "shell/FormDados.h"

class TFormNaoPermanente : public TFormDados {
    Q_OBJECT
public:
    explicit TFormNaoPermanente(QWidget *parent = nullptr);
    QAction *acFechar;

    void Configurar() override;
    void AtualizarComandos() override;
};
