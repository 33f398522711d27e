#pragma once
// Report base of the hourly editors: the date and origin on the
// identification line, the box of the 24 hour values with their marks, the
// legend, the window's chart drawn on white, and the summary box.

#include "editors/RepMedicao.h"

class TFormMedicaoHoraria;

class TRepMedicaoHoraria : public TRepMedicao {
public:
    explicit TRepMedicaoHoraria(TFormMedicaoHoraria *janela);
    void PreencherRelatorio() override;

protected:
    void Compor(TRelCompositor &compositor) override;
    QList<TCampoRelatorio> CamposIdentificacao() const override;
    // Whether the report draws the window's chart again at this filling.
    virtual bool CopiarGrafico() const { return true; }

    TFormMedicaoHoraria *m_horaria;
    QImage m_grafico;
};
