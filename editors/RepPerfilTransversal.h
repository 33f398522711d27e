#pragma once
// Report of the cross-section editor: the identification, the section and
// scale boxes, the profile chart, the observations and the verticals in the
// label columns of the rating-curve report. Filled once per drawing of the
// window's profile chart (GraficoCopiado).

#include "editors/RepMedicao.h"

class TFormPerfilTransversal;

class TRepPerfilTransversal : public TRepMedicao {
public:
    explicit TRepPerfilTransversal(TFormPerfilTransversal *janela);
    void PreencherRelatorio() override;

protected:
    QList<TCampoRelatorio> CamposIdentificacao() const override;
    void Compor(TRelCompositor &compositor) override;

private:
    TFormPerfilTransversal *m_perfil;
    bool m_preenchido = false;
    QImage m_grafico;
    QList<QStringList> m_verticais;
};
