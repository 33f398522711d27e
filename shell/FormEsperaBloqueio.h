#pragma once
// The small window "Aguardando outro usuário..." with "Parar", shown while a
// save or command on the program's connection has waited two seconds or more
// for another user's lock (installed on the connection by the application).
// The file also holds the program's one way of letting waiting events through
// while its own thread is busy.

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
    // "Parar" asked for otherwise than by its button (the main window
    // closing): the wait ends at its next try, or the next wait at its first.
    void PedirParada() { m_aviso.PedirParada(); }

    QLabel *lblMensagem = nullptr;
    QPushButton *btnParar = nullptr;

private:
    TAvisoEsperaBloqueio m_aviso;
};

// Lets the events already waiting through (paints, shows, moves, timers) while
// the program's thread is busy, the user's clicks and keys kept for later: a
// window shown in the middle of work (the splash, this wait before it shows)
// is drawn, and nothing the user does starts another operation meanwhile.
void AtenderSemEntradaDoUsuario();
