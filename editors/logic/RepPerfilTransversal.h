#pragma once
// Report of the cross-section editor: the identification, the section and
// scale boxes, the profile chart, the observations and the verticals in the
// label columns of the rating-curve report.

#include "editors/logic/RepMedicao.h"

// What the cross-section report prints below the identification line.
struct TDadosRelPerfilTransversal : TDadosRelMedicao {
    QString tipoSecao, distanciaPIPF;
    QString eixoXDistMinima, eixoXDistMaxima, eixoYCotaMinima, eixoYCotaMaxima;
    QString observacoes;
    QList<QStringList> verticais;   // number, distance and stage of each vertical
};

class TRepPerfilTransversal : public TRepMedicao {
public:
    explicit TRepPerfilTransversal(TDadosRelPerfilTransversal dados);

protected:
    void Compor(TRelCompositor &compositor) override;

private:
    TDadosRelPerfilTransversal m_perfil;
};
