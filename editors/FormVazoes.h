/*
 * Narrows the shared stage and discharge window to discharges and overrides the creation of its
 * report.
 */
#pragma once
// The daily discharge editor (record kind 12).

#include "editors/FormCotaVazao.h"

class TFormVazoes : public TFormCotaVazao {
    Q_OBJECT
public:
    explicit TFormVazoes(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    // Set in the constructor to the base's cbOrigem.
    QComboBox *cbMetodoObtencaoVazoes;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
};
