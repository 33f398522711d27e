#pragma once
// The ADCP discharge measurement editor (record kind 19): the measurement's
// header, the grid of transects with the computed total and measured
// discharges and the group means, and "Salvar Resumos", which stores one
// discharge summary per transect. The rules live in editors/logic/CalculoADCP.h.

#include "editors/FormMedicao.h"
#include "editors/RepMedDescADCP.h"

class QTableWidget;

class TFormMedDescADCP : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormMedDescADCP(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblData, *lblSecaoMedicao, *lblSecaoRegua, *lblNumMedicoes;
    TEditMascara *meData;
    QLineEdit *edtSecaoMedicao, *edtSecaoRegua, *edtNumMedicoes;
    QWidget *pnlMed, *pnlMedLegenda;
    QTableWidget *tsgMed;
    QList<QLabel *> lblMedLegenda;
    QAction *acSalvarResumos;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Fluviometrica; }

    void Configurar() override;
    void AtualizarComandos() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;

    // The grid's texts, row by row.
    QList<QStringList> Grade() const;
    // Recomputes the derived columns from the grid.
    void CalcularMedicoes();
    void SalvarResumos();

protected:
    // The date, the two sections and the number of measurements; this
    // editor's report prints no level.
    QList<TCampoRelatorio> CamposRelatorio() const override;

private:
    void EscreverGrade(const QList<QStringList> &grade, bool tudo);
    bool m_escrevendo = false;
};
