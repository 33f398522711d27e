#pragma once
// The daily rainfall editor (record kind 13). The rules live in
// editors/logic/Chuvas.h.

#include "editors/FormMedicaoDiaria.h"
#include "editors/logic/Chuvas.h"

class QPushButton;
class QRadioButton;

class TFormChuvas : public TFormMedicaoDiaria {
    Q_OBJECT
public:
    explicit TFormChuvas(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblTipoMedicaoChuvas;
    QComboBox *cbTipoMedicaoChuvas;
    QGroupBox *gbAlterarStatus;
    QList<QRadioButton *> rbStatus;
    QPushButton *btAlterarStatus;
    QAction *acZerarChuva;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Pluviometrica; }
    QString TituloEixoValores() const override { return QStringLiteral("Chuva (mm)"); }
    QString FormatoEixoValores() const override { return QStringLiteral("#####0"); }
    TFormaGraficoDiario FormaGrafico() const override { return TFormaGraficoDiario::Barras; }

    void PreencherComboStatus(QComboBox *combo) override;
    void RecalcularEstatisticas() override;

    void Configurar() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;

protected:
    QList<TCampoRelatorio> CamposRelatorio() const override;

    void btAlterarStatusClick();
    // "Preencher Chuvas com Zero": zero in every enabled day.
    void PreencherChuvascomZero1Click();
    // The month's fields as typed.
    TCamposChuvas CamposDigitados();
    // The box recalculated from the month and shown; what the window then
    // reads back from it.
    TEstatisticasMes Recalcular(const TMesDiario &mes);
};
