/*
 * Prepares the daily report for stages or discharges, taking the box title from the window's kind
 * and adding the data origin to the identification line.
 */
#include "editors/RepCotas.h"

#include "editors/FormCotaVazao.h"

#include <QComboBox>

TRepCotas::TRepCotas(TFormCotaVazao *janela) : TRepMedicaoDiaria(janela), m_cv(janela)
{
    // Reads the window during construction, so janela must not be null.
    TituloMedicoes = TextosCotaVazao(janela->Tipo()).caixaRelatorio;
    Legenda = LegendaStatusCotaVazao();
}

QList<TCampoRelatorio> TRepCotas::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicaoDiaria::CamposIdentificacao();
    c << TCampoRelatorio{QStringLiteral("Origem dos dados:"), QStringLiteral("qrlTipoMedicaoCotas"), m_cv->cbOrigem->currentText().trimmed()};
    return c;
}
