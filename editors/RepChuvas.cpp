/*
 * Sets the daily measurement report up for rainfall, with total and rainy-day count in place of
 * mean and minimum, and adds the data origin to the identification line.
 */
#include "editors/RepChuvas.h"

#include "editors/FormChuvas.h"

#include <QComboBox>

TRepChuvas::TRepChuvas(TFormChuvas *janela) : TRepMedicaoDiaria(janela), m_chuvas(janela)
{
    TituloMedicoes = QStringLiteral(" Chuvas Diárias (mm) ");
    Legenda = LegendaStatusChuvas();
    ComMedia = ComMinima = false;
    ComTotal = ComNumDiasDeChuva = true;
    NumDiasSemMarca = true;
}

QList<TCampoRelatorio> TRepChuvas::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicaoDiaria::CamposIdentificacao();
    // Appended to the base's list, so the base's fields keep their place in front.
    c << TCampoRelatorio{QStringLiteral("Origem dos dados:"), QStringLiteral("qrlTipoMedicaoChuvas"),
                         m_chuvas->cbTipoMedicaoChuvas->currentText().trimmed()};
    return c;
}
