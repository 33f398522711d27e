#pragma once
// The station series check dialog: three filters, Checar, Parar, Fechar, and
// the memo of the run. The work runs on a TChecarThread (its own connection);
// the dialog owns it, stops it and waits for it before closing.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TChecarThread;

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
    QPointer<TChecarThread> m_thread;
};

// The command of the explorer's tool 15: shows the dialog modally.
int ChecarEstacoes();
