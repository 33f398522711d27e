#pragma once
// The sediment editor (record kind 21): the measurement, the liquid-discharge
// measurement made with the sample (its empty figures filled from the day's
// discharge summary, marked "!"), the measured data and the solid discharge
// by the simplified Colby method, recomputed on every change. The rules live
// in editors/logic/EdicaoResumoSedimentos.h.

#include "editors/FormMedicao.h"
#include "editors/logic/EdicaoResumoSedimentos.h"
#include "editors/logic/RepSedimentos.h"

#include <array>

class TFormSedimentos : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormSedimentos(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblData, *lblHora, *lblNumMedicao;
    TEditMascara *meData, *meHora;
    QLineEdit *edtNumMedicao;
    QGroupBox *gbMedicaoLiq, *gbDadosMedidos, *gbDescargaSolida, *gbObservacoes;
    QLabel *lblDataLiq, *lblHoraLiq, *lblNumMedicaoLiq;
    TEditMascara *meDataLiq, *meHoraLiq;
    QLineEdit *edtNumMedicaoLiq;
    QLabel *lblCota, *lblVazao, *lblAreaMolhada, *lblLargura, *lblVelMedia, *lblConcentracaoMatSuspensao,
        *lblCotaDeMedicao, *lblTemperaturaDaAgua, *lblConcentracaoDaAmostraExtra, *lblCondutividadeEletrica;
    QLineEdit *edtCota, *edtVazao, *edtAreaMolhada, *edtLargura, *edtVelMedia, *edtConcentracaoMatSuspensao,
        *edtCotaDeMedicao, *edtTemperaturaDaAgua, *edtConcentracaoDaAmostraExtra, *edtCondutividadeEletrica;
    // The "!" marks of the boxes filled from the discharge summary.
    QLabel *lbHora, *lbNumero, *lbCota, *lbVazao, *lbAreaM, *lbLargura, *lbVelocidade, *lbLegenda;
    QLabel *lblDescargaSolidaMedida, *lblDescargaSolidaNaoMedidaAprox, *lblConcentracaoRelativa,
        *lblRazaoDeEficiencia, *lblFatorDeCorrecao, *lblDescargaSolidaNaoMedida, *lblDescargaSolidaTotal;
    QLineEdit *edtDescargaSolidaMedida, *edtDescargaSolidaNaoMedidaAprox, *edtConcentracaoRelativa,
        *edtRazaoDeEficiencia, *edtFatorDeCorrecao, *edtDescargaSolidaNaoMedida, *edtDescargaSolidaTotal;
    QLineEdit *edtObservacoes;

    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    // What the report prints, as the window shows it.
    TDadosRelSedimentos DadosRelatorioSedimentos() const;

    // The boxes as typed.
    TCamposSedimentos CamposTexto() const;
    // The seven Colby boxes from the boxes as typed.
    void CalcularDescargaSolida();

protected:
    // The date, the hour and the measurement number after the level.
    QList<TCampoRelatorio> CamposRelatorio() const override;

private:
    std::array<QLineEdit *, 7> Colby() const;
    std::array<QLabel *, NUM_MARCAS_LIQUIDAS> Marcas() const;
    // Fills the empty liquid-discharge boxes from the day's summary.
    void LigarMedicaoLiquida();
};
