#pragma once
// The progress window of a run on a worker (TTrabalhador): the caption of what
// is being done, the bar, the memo lines and "Parar". It follows the worker's
// feedback object through its signals, so the window (and the one under it)
// keeps painting while the worker runs. "Parar", Escape or closing ask the run
// to stop; the window closes when the run is over.

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TTrabalhador;

class TFormProgresso : public QDialog {
    Q_OBJECT
public:
    TFormProgresso(TTrabalhador &trabalhador, const QString &titulo, QWidget *dono = nullptr);

    // Shows the window (modal to its owner) until the worker's run is over;
    // returns at once when nothing runs.
    void Aguardar();

    QLabel *lblLegenda = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QListWidget *Mensagens = nullptr;
    QPushButton *btnParar = nullptr;

public slots:
    void btnPararClick();

protected:
    void reject() override;

private:
    TTrabalhador &m_trabalhador;
};
