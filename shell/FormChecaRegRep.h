#pragma once
// The repeated-records check: filter edits on the top row (basin, sub-basin,
// station), the status group always shown with its memo and "Copiar".
// Opened by the explorer's function tfuChecaRegRep; the work is
// TChecagemRegistrosRepetidos (calc/ChecagemRegistrosRepetidos.h), on the dialog's worker
// with its own connection. Closing during a run stops it and waits for its
// end while events go on.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTrabalhador;

class TFormChecaRegRep : public QDialog {
    Q_OBJECT
public:
    explicit TFormChecaRegRep(QWidget *dono = nullptr);
    ~TFormChecaRegRep() override;

    QLineEdit *edBacia = nullptr;
    QLineEdit *edSubBacia = nullptr;
    QLineEdit *edEstacao = nullptr;
    QPushButton *btnChecar = nullptr;
    QPushButton *btnParar = nullptr;
    QPushButton *btnFechar = nullptr;
    QGroupBox *gbStatus = nullptr;
    QPlainTextEdit *memMsg = nullptr;
    QPushButton *btnCopiar = nullptr;

    bool Rodando() const;

public slots:
    void btnChecarClick();
    void btnPararClick();
    void btnCopiarClick();
    void edEstacaoExit();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void Habilitar(bool parado);
    void PararEAguardar();

    TTrabalhador *m_trabalhador = nullptr;
};

int ExecutarChecaRegRep();
