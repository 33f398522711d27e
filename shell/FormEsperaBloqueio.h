#pragma once
// The small window "Aguardando outro usuário..." with "Parar", shown while a
// save or command on the program's connection has waited two seconds or more
// for another user's lock (installed on the connection by the application).

#include "data/DBanco.h"
#include "shell/logic/AvisoEsperaBloqueio.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFormEsperaBloqueio : public QDialog, public TDEsperaBloqueio {
    Q_OBJECT
public:
    explicit TFormEsperaBloqueio(QWidget *pai = nullptr);

    bool Aguardando(qint64 msEsperando) override;
    void FimDaEspera() override;

    QLabel *lblMensagem = nullptr;
    QPushButton *btnParar = nullptr;

private:
    TAvisoEsperaBloqueio m_aviso;
};
