#pragma once
// The climate editor (record kind 16): the hour and the parameter in the
// key, the statistic boxes the parameter applies. The rules live in
// editors/logic/Clima.h.

#include "editors/FormMedicaoDiaria.h"
#include "editors/logic/Clima.h"

class QPushButton;
class QRadioButton;

class TFormClima : public TFormMedicaoDiaria {
    Q_OBJECT
public:
    explicit TFormClima(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblHora, *lblParametroClima;
    TEditMascara *meHora;
    QComboBox *cbParametroClima;
    QGroupBox *gbAlterarStatus;
    QList<QRadioButton *> rbStatus;
    QPushButton *btAlterarStatus;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Pluviometrica; }
    QString TituloEixoValores() const override { return QStringLiteral("Clima"); }

    void PreencherComboStatus(QComboBox *combo) override;
    void RecalcularEstatisticas() override;

    void Configurar() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;

    // Enables the statistic boxes the chosen parameter applies.
    void HabilitarEstatisticas();
    // The chosen code in all 31 day combos.
    void btAlterarStatusClick();

protected:
    QList<TCampoRelatorio> CamposRelatorio() const override;
    // Both statistics commands stay enabled whatever the user's level.
    bool EstatisticasPorNivel() const override { return false; }
    // The month's fields as typed.
    TCamposClima CamposDigitados();
    // The box recalculated from the month and shown; what the window then
    // reads back from it.
    TEstatisticasMes Recalcular(const TMesDiario &mes);
};
