#pragma once
// The progress window of an Excel export or import: the caption, the bold
// line, the bar and "Cancelar". The window owns the run's worker, which opens
// its own connection; the run goes on while the program stays usable. At the
// end the window hides, shows its closing message (Concluir), emits Terminou
// and closes (it deletes itself). Cancelar asks the run to stop; the window
// closed by the program during a run stops it and waits for its end.

#include "core/Trabalhador.h"
#include "shell/ExpExcel.h"

class QPushButton;

class TFormTrabalhoExcel : public TExpExcel {
    Q_OBJECT
public:
    TFormTrabalhoExcel(const QString &titulo, const QString &legenda, QWidget *dono);

    QPushButton *btnCancelar;

    TTrabalhador &Trabalhador() { return m_trabalhador; }
    bool Rodando() const { return m_trabalhador.Rodando(); }

public slots:
    // Asks the run to stop; the window closes when it has.
    void btnCancelarClick();

signals:
    // The run is over and its closing message was shown; the window goes.
    void Terminou();

protected:
    // Starts the run on the worker, the bar from 0 to `maximo` meanwhile.
    void Iniciar(int maximo, TTrabalhador::TTarefa tarefa);
    // The closing message of the run that ended (Erro and Interrompido of
    // the worker tell how). `fechando`: the program is closing the window.
    virtual void Concluir(bool fechando) = 0;
    void closeEvent(QCloseEvent *evento) override;

private:
    void Finalizar();

    TTrabalhador m_trabalhador;
    bool m_fechando = false;
};
