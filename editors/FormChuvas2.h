#pragma once
// The two-reading rainfall editor (record kind 14). The rules live in
// editors/logic/Chuvas2.h.

#include "editors/FormDuasLeituras.h"
#include "editors/logic/Chuvas2.h"

class TFormChuvas2 : public TFormDuasLeituras {
    Q_OBJECT
public:
    explicit TFormChuvas2(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QComboBox *cbTipoMedicaoChuvas;
    QAction *acZerarChuva;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Pluviometrica; }
    void RecalcularEstatisticas() override;
    QStringList Derivados() override;
    // Zero in every enabled reading edit of both readings.
    void PreencherChuvascomZeroClick();

    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    // The box recalculated from the month (a code, level or month the items
    // refuse is shown first) and shown; what the window then reads back.
    TEstatisticasMes Recalcular(const TMesDuasLeituras &mes);
};
