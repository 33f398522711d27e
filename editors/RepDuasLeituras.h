#pragma once
// Report of the two-reading editors (TRepChuvas2 and TRepCotasDuplas share
// it): the identification line with the month and both hours, the box of the
// two readings and the derived value of each day, the statistics and the
// chart of the window on white.

#include "editors/RepMedicao.h"

#include <QImage>

class TFormDuasLeituras;

class TRepDuasLeituras : public TRepMedicao {
public:
    explicit TRepDuasLeituras(TFormDuasLeituras *janela);
    void PreencherRelatorio() override;

protected:
    void Compor(TRelCompositor &compositor) override;
    QList<TCampoRelatorio> CamposIdentificacao() const override;

private:
    TFormDuasLeituras *m_duas;
    QImage m_grafico;
};

using TRepChuvas2 = TRepDuasLeituras;
using TRepCotasDuplas = TRepDuasLeituras;
