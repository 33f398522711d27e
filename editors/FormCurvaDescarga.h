#pragma once
// The rating-curve editor (record kind 23): the curve as an equation or as a
// table of discharges with its stage column, the chart of the curve and its
// tabulation at any step. The rules live in editors/logic/EdicaoCurvaDescarga.h.

#include "editors/FormMedicao.h"
#include "editors/logic/EdicaoCurvaDescarga.h"
#include "editors/logic/RepCurvaDescarga.h"

class QPushButton;
class QTableWidget;

class TFormCurvaDescarga : public TFormMedicao {
    Q_OBJECT
public:
    explicit TFormCurvaDescarga(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    QLabel *lblPeriodoValidadeInicio, *lblPeriodoValidadeFim, *lblCotaMinima, *lblCotaMaxima, *lblTipoCurva,
        *lblNumeroCurva, *lblTabelaPassoCota;
    TEditMascara *mePeriodoValidadeInicio, *mePeriodoValidadeFim, *meNumeroCurva;
    QLineEdit *edtCotaMinima, *edtCotaMaxima, *edtTabelaPassoCota;
    QComboBox *cbTipoCurva;
    QGroupBox *gbEquacao, *gbTabela, *gbGrafico, *gbTabulacao;
    QLabel *lblTipoEquacao, *lblCoefA, *lblCoefH0, *lblCoefN, *lblCoefA0, *lblCoefA1, *lblCoefA2, *lblCoefA3;
    QComboBox *cbTipoEquacao;
    QLineEdit *edtCoefA, *edtCoefH0, *edtCoefN, *edtCoefA0, *edtCoefA1, *edtCoefA2, *edtCoefA3;
    QTableWidget *tsgTabela, *tsgTabulacao;
    QPushButton *btnInserir, *btnRemover;
    QChartView *chtGrafico;
    QWidget *tshTabulacao;
    QLabel *lblTabulacaoPassoCota;
    QLineEdit *edtTabulacaoPassoCota;
    // Set once a report has copied the chart; cleared by every drawing of the chart.
    bool GraficoCopiado = false;

    void Configurar() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;

    // The boxes and the discharge column as typed.
    TCamposCurva CamposTexto() const;
    QStringList Cotas() const;
    QStringList Vazoes() const;
    TModeloGrafico ModeloGrafico() const;
    // What the report prints: the boxes, the discharges as typed and the
    // chart drawn again (GraficoCopiado).
    TDadosRelCurvaDescarga DadosRelatorioCurva();

    // Enables the equation or the table group by the curve type.
    void HabilitarGrupos();
    void AtualizarCotas();
    void RedesenharGrafico();
    void Tabular();
    void btnInserirClick();
    void btnRemoverClick();

protected:
    // The validity, the stage range, the curve type and number after the level.
    QList<TCampoRelatorio> CamposRelatorio() const override;

private:
    // The discharge column after an insert or remove.
    void EscreverVazoes(const QStringList &vazoes);
    // A change of a box: altered, then what follows from it.
    void Alterado(bool cotas);
    bool m_escrevendo = false;
};
