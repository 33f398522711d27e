#pragma once
// Report of the grain-size editor: the measurement header, the survey box
// and, for each material, its four small tables (fixed row texts and the
// values the window shows); the bedload box adds its nine fields. It reads
// the window's controls, so it prints what the window shows.

#include "editors/RepMedicao.h"

class TFormGranulometria;

class TRepGranulometria : public TRepMedicao {
public:
    explicit TRepGranulometria(TFormGranulometria *janela);

protected:
    void Compor(TRelCompositor &compositor) override;
    QList<TCampoRelatorio> CamposIdentificacao() const override;

private:
    TFormGranulometria *m_gran;
};
