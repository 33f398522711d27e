#pragma once
// The small window "Aguardando outro usuário..." with "Parar", shown while a
// save or command on the program's connection has waited two seconds or more
// for another user's lock (installed on the connection by the application),
// and at once while the main window's close waits for a command still
// running. The file also holds the program's one way of letting waiting
// events through while its own thread is busy.

#include "data/DBanco.h"
#include "shell/logic/AvisoEsperaBloqueio.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class TFormEsperaBloqueio : public QDialog, public TDEsperaBloqueio {
    Q_OBJECT
public:
    explicit TFormEsperaBloqueio(QWidget *pai = nullptr);

    bool Aguardando(qint64 msEsperando) override;
    void FimDaEspera() override;

    // The main window asked to close while a command runs: the window shows
    // at once, saying the close waits for the command, and stays until
    // FimDoFechamento (the waits the command goes through meanwhile neither
    // hide it nor take back its "Parar"). "Parar" stops the command: the
    // wait it is in ends at its next try, and so do the runs on workers the
    // command waits for (ParadaPedida).
    void AguardarFechamento();
    // The commands ended (the close comes now): the window goes, and the
    // next wait starts without a stop.
    void FimDoFechamento();

    QLabel *lblMensagem = nullptr;
    QPushButton *btnParar = nullptr;

signals:
    // "Parar" was pressed.
    void ParadaPedida();

private:
    TAvisoEsperaBloqueio m_aviso;
    bool m_fechamento = false;
};

// While receptor lives, "Parar" on the program's wait window (the one the
// application-wide connection tells its waits to) calls parar: a window that
// waits for a run on a worker within a command stops it so when the main
// window's close waits for that command. Nothing without such a window.
void LigarParadaDaEspera(QObject *receptor, const std::function<void()> &parar);

// Lets the events already waiting through (paints, shows, moves, timers) while
// the program's thread is busy, the user's clicks and keys kept for later: a
// window shown in the middle of work (the splash, this wait before it shows)
// is drawn, and nothing the user does starts another operation meanwhile.
void AtenderSemEntradaDoUsuario();
