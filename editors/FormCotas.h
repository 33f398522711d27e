#pragma once
// The daily stage editor (record kind 9 with the daily-mean flag).

#include "editors/FormCotaVazao.h"

class TFormCotas : public TFormCotaVazao {
    Q_OBJECT
public:
    explicit TFormCotas(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    QComboBox *cbTipoMedicaoCotas;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
};
