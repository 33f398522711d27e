#pragma once
// The current-meter discharge measurement editor (record kind 20): the
// measurement's header, the meter's calibration, the grid of verticals
// computed as the user types, the summary and the profile chart, and "Salvar
// Resumo", which stores the summary as a new discharge-summary record. The
// rules live in editors/logic/CalculoMolinete.h.

#include "editors/FormMedicao.h"
#include "editors/RepMedDescMolinete.h"
#include "editors/logic/CalculoMolinete.h"

class QCheckBox;
class QHBoxLayout;
class QTableWidget;

class TFormMedDescMolinete : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormMedDescMolinete(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblData, *lblHoraInicial, *lblSM;
    TEditMascara *meData, *meHoraInicial, *meHoraFinal;
    QLineEdit *edtSM;
    QGroupBox *gbMolinete, *gbMedicao, *gbResumo, *gbGrafico;
    // Header boxes by item (240040 to 240290), in the order of the table.
    QLineEdit *edtCotaInicial, *edtCotaFinal, *edtDelta, *edtLastro, *edtEquipe, *edtNumVerticais, *edtPrimDist,
        *edtVariacao, *edtTempoConst, *edtPINA, *edtNAPF, *edtLimiteInf, *edtLimiteSup, *edtA1, *edtB1, *edtA2,
        *edtB2, *edtA3, *edtB3, *edtInfoMolinete, *edtRotToque, *edtAferido;
    QComboBox *cbMargemInicial, *cbTipoMedicao, *cbMetodoCalc;
    QCheckBox *cbAjustarTemp;
    QTableWidget *tsgVert;
    QLineEdit *edtCota, *edtVazao, *edtAreaMolhada, *edtLargura, *edtVelMedia, *edtProfundidade;
    QChartView *chtGrafico;
    QWidget *tshGrafico;
    QAction *acSalvarResumo;

    TTipoEstacaoEditor TipoEstacao() const override { return TTipoEstacaoEditor::Fluviometrica; }

    void Configurar() override;
    void AtualizarComandos() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;

    QList<QStringList> Grade() const;
    TEntradaMolinete Entrada() const;
    // The summary values held (unrounded) from the last computation.
    const TResumoMolinete &Resumo() const { return m_resumo; }
    TModeloGrafico ModeloGrafico() const;
    // Marks the record altered (not while the window fills it), computes and redraws.
    void Recalcular(TModoDistancia modo);
    void SalvarResumo();

protected:
    // The date, the hours and the SM number; this editor's report prints no level.
    QList<TCampoRelatorio> CamposRelatorio() const override;

private:
    // Runs the computation and writes its results into the grid and the summary.
    void Calcular(TModoDistancia modo);
    void EscreverGrade(const QList<QStringList> &grade);
    // The constructor's steps: the identification line, the two groups of the
    // meter and the measurement, the verticals with the summary, the chart's
    // tab, and the edits that recompute.
    void CriarIdentificacao();
    void CriarMolinete(QHBoxLayout *linha);
    void CriarMedicao(QHBoxLayout *linha);
    void CriarVerticais();
    void CriarAbaGrafico();
    void LigarRecalculo();
    QLineEdit *Caixa(QGroupBox *grupo, class QGridLayout *g, int linha, int coluna, const QString &nome,
                     const QString &rotulo, int largura = 80);
    TResumoMolinete m_resumo{};
    bool m_escrevendo = false;
    QList<std::pair<QLabel *, QLineEdit *>> m_rotulos;
};
