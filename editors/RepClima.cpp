/*
 * Sets the daily measurement report up for climate data and adds the hour and the climate
 * parameter to the identification line.
 */
#include "editors/RepClima.h"

#include "editors/FormClima.h"
#include "shell/EditMascara.h"

#include <QComboBox>

TRepClima::TRepClima(TFormClima *janela) : TRepMedicaoDiaria(janela), m_clima(janela)
{
    TituloMedicoes = QStringLiteral(" Clima ");
    Legenda = LegendaStatusClima();
    // ComMedia and ComMinima are not touched, so they keep the base's setting, unlike in the
    // rainfall report.
    ComTotal = ComNumDiasDeChuva = true;
    NumDiasSemMarca = true;
}

QList<TCampoRelatorio> TRepClima::CamposIdentificacao() const
{
    QList<TCampoRelatorio> c = TRepMedicaoDiaria::CamposIdentificacao();
    c << TCampoRelatorio{QStringLiteral("Hora:"), QStringLiteral("qrlHora"), m_clima->meHora->text()};
    c << TCampoRelatorio{QStringLiteral("Parâmetro:"), QStringLiteral("qrlParametroClima"),
                         m_clima->cbParametroClima->currentText().trimmed()};
    return c;
}
