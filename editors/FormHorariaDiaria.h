#pragma once
// The question of the daily editors when the statistics box holds an extreme
// beyond the one the daily values give: keep the hourly one or take the daily one.

#include "editors/logic/CotaVazao.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFormHorariaDiaria : public QDialog {
    Q_OBJECT
public:
    explicit TFormHorariaDiaria(QWidget *parent = nullptr);
    QLabel *lblMsg;
    QPushButton *btnHoraria, *btnDiaria;
    // 1 "&Horária", 2 "&Diária"; 0 until a button closes the dialog.
    int Escolha = 0;
};

// Asks with the title and message; Nenhuma when the dialog was closed without an answer.
TEscolhaHorariaDiaria EscolherHorariaDiaria(const QString &titulo, const QString &mensagem);
