/*
 * Specialises the daily report for the stage-discharge window, choosing title and legend in the
 * constructor and adding the method used to obtain the values to the identification line.
 */
#include "editors/RepVazoes.h"

#include "editors/FormCotaVazao.h"

#include <QComboBox>

TRepVazoes::TRepVazoes(TFormCotaVazao *janela) : TRepMedicaoDiaria(janela), m_cv(janela)
{
    TituloMedicoes = TextosCotaVazao(janela->Tipo()).caixaRelatorio;
    Legenda = LegendaStatusCotaVazao();
}

QList<TCampoRelatorio> TRepVazoes::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicaoDiaria::CamposIdentificacao();
    c << TCampoRelatorio{QStringLiteral("Método de obtenção:"), QStringLiteral("qrlMetodoObtencaoVazoes"), m_cv->cbOrigem->currentText().trimmed()};
    return c;
}
