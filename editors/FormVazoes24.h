#pragma once
// The hourly discharge editor (record kind 25): the hourly stage window
// without origin, printed through the same report.

#include "editors/FormMedicaoHoraria.h"

class TFormVazoes24 : public TFormMedicaoHoraria {
    Q_OBJECT
public:
    explicit TFormVazoes24(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    std::unique_ptr<TRepDados> CriarRelatorio() override;
};
