#pragma once
// The discharge-summary editor (record kind 18): the date, time and number of
// the measurement and its measured figures, the technician and the meter
// kind. The rules live in editors/logic/EdicaoResumoSedimentos.h.

#include "editors/FormMedicao.h"
#include "editors/logic/RepResumoDescarga.h"

class TFormResumoDescarga : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormResumoDescarga(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblData, *lblHora, *lblNumMedicao;
    TEditMascara *meData, *meHora;
    QLineEdit *edtNumMedicao;
    QGroupBox *gbDadosMedidos;
    QLabel *lblCota, *lblVazao, *lblAreaMolhada, *lblLargura, *lblVelMedia, *lblProfundidade, *lblTecnico,
        *lblTipoMedidorVazao;
    QLineEdit *edtCota, *edtVazao, *edtAreaMolhada, *edtLargura, *edtVelMedia, *edtProfundidade, *edtTecnico;
    QComboBox *CbTTipoMedidorVazao;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Fluviometrica; }

    void Configurar() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    // What the report prints, as the window shows it.
    TDadosRelResumoDescarga DadosRelatorioResumo() const;

protected:
    // The date, the hour and the measurement number after the level.
    QList<TCampoRelatorio> CamposRelatorio() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
