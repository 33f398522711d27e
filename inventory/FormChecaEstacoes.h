#pragma once
// The station series check dialog: three filters, Checar, Parar, Fechar, and
// the memo of the run. The work runs as a task of the dialog's worker (its own
// connection, lines through the worker's feedback object); the dialog owns the
// worker, stops it and waits for it before closing.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTrabalhador;

class TFormChecaEstacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFormChecaEstacoes(QWidget *parent = nullptr);
    ~TFormChecaEstacoes() override;

    QLineEdit *edBacia, *edSubBacia, *edEstacao;
    QPushButton *btnChecar, *btnParar, *btnFechar, *btnCopiar;
    QPlainTextEdit *memMsg;

    void btnChecarClick();
    void btnPararClick();
    void btnCopiarClick();
    void edEstacaoExit();
    bool Executando() const;
    // Stops the run and waits for it, serving its queued calls meanwhile.
    void PararEEsperar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    void Fim();
    TTrabalhador *m_trabalhador = nullptr;
};

// The command of the explorer's tool 15: shows the dialog modally.
int ChecarEstacoes();
