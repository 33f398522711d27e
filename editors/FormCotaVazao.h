#pragma once
// What the daily stage and daily discharge editors share: the origin (or
// method) combo, the seven status marks with the bulk change, the two
// statistics commands, the recalculation with the hourly-or-daily question,
// reading and showing the month, finding the record of the key, and the
// text copy. The rules live in editors/logic/CotaVazao.h.

#include "editors/FormMedicaoDiaria.h"
#include "editors/logic/CotaVazao.h"

class QPushButton;
class QRadioButton;

class TFormCotaVazao : public TFormMedicaoDiaria {
    Q_OBJECT
public:
    TFormCotaVazao(TTipoCotaVazao tipo, std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    TTipoCotaVazao Tipo() const { return m_tipo; }

    QLabel *lblOrigem;
    QComboBox *cbOrigem;  // cbTipoMedicaoCotas or cbMetodoObtencaoVazoes
    QLabel *Label1;       // second legend line
    QGroupBox *gbAlterarStatus;
    QList<QRadioButton *> rbStatus;  // rbNormal ... in the window's order
    QPushButton *btAlterarStatus;

    // The question of the extremes; the window asks TFormHorariaDiaria. Tests replace it.
    TPerguntaHorariaDiaria Perguntar;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Fluviometrica; }
    QString TituloEixoValores() const override;
    QString FormatoEixoValores() const override;

    void PreencherComboStatus(QComboBox *combo) override;
    void RecalcularEstatisticas() override;

    void Configurar() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;

    void btAlterarStatusClick();

protected:
    // "Origem dos dados:" of stages, "Método de obtenção:" of discharges.
    QList<TCampoRelatorio> CamposRelatorio() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The month's fields as typed.
    TCamposCotaVazao CamposDigitados();
    // The box recalculated from the month and shown; what the window then
    // reads back from it.
    TEstatisticasMes Recalcular(const TMesDiario &mes);

private:
    TTipoCotaVazao m_tipo;
};
