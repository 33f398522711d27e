#pragma once
// The two-reading stage editor (record kind 10): a pair of stage rows, the
// 07:00 and the 17:00 readings, edited as one record; "Salvar Médias"
// stores their daily means as a new stage record. The rules live in
// editors/logic/CotasDuplas.h.

#include "editors/FormDuasLeituras.h"
#include "editors/logic/CotasDuplas.h"

class TFormCotasDuplas : public TFormDuasLeituras {
    Q_OBJECT
public:
    explicit TFormCotasDuplas(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QComboBox *cbTipoMedicaoCotas;
    QLabel *Label1;  // second legend line
    QAction *acSalvarMedias;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Fluviometrica; }
    void RecalcularEstatisticas() override;
    QStringList Derivados() override;
    // Validates the pair and stores its daily means as a new stage record;
    // refuses a user who may not save. True when stored.
    bool SalvarMedias();

    void AtualizarComandos() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    bool Armazenar() override;
    bool SalvarComoCopia() override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    // The box recalculated from the month and shown; what the window then
    // reads back from it.
    TEstatisticasMes Recalcular(const TMesDuasLeituras &mes);
};
