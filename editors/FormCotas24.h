/*
 * Declares the hourly editor set to stages, with its own report and a second name for cbOrigem.
 */
#pragma once
// The hourly stage editor (record kind 11).

#include "editors/FormMedicaoHoraria.h"

class TFormCotas24 : public TFormMedicaoHoraria {
    Q_OBJECT
public:
    explicit TFormCotas24(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    QComboBox *cbTipoMedicaoCotas;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
};
