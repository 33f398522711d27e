#pragma once
// The wait window of the agency text conversion: "Aguarde...", with the lines
// of the file and the lines processed so far.

#include <QDialog>

class QLabel;

class TFormProcPelvorin : public QDialog {
    Q_OBJECT
public:
    explicit TFormProcPelvorin(QWidget *dono = nullptr);

    void MostrarContadores(int linhas, int processadas);

    QLabel *lblMensagem, *lblLinhas, *lblProcessadas;
};
