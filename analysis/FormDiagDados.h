#pragma once
// "Diagrama de Dados": how much data the permanent area holds per station,
// series type, year and month (tool 21 of the explorer). The counting is the
// calculation library's; the table is TModeloDiagDados.

#include "shell/FormNaoPermanente.h"
#include "analysis/logic/DiagDados.h"
#include "analysis/logic/SelecaoDiagrama.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TFormDiagDados : public TFormNaoPermanente {
    Q_OBJECT
public:
    explicit TFormDiagDados(QWidget *parent = nullptr);

    QGroupBox *gbParam;
    QLabel *lblEstacoes, *lblSeries, *lblPeriodoInicial, *lblPeriodoFinal;
    QLineEdit *edtEstacoes, *edtSeries, *meDataInicial, *meDataFinal;
    QPushButton *btnEscolherEstacoes, *btnEscolherSeries, *btnCalcular;
    QCheckBox *chkMostraMeses;
    QTableView *tsgDiag;
    TModeloDiagDados *Modelo;
    QAction *acEscolherEstacoes, *acEscolherSeries, *acCalcular;

    void AtualizarComandos() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override;

    // The choices (the dialogs' results) and the commands.
    void DefinirEstacoes(const TSelecaoEstacoes &selecao);
    void DefinirSeries(const TBSelecaoTiposSerie &selecao, int parametroClima);
    const TSelecaoEstacoes &Estacoes() const { return m_estacoes; }
    const TBSelecaoTiposSerie &Series() const { return m_series; }
    void EscolherEstacoes();
    void EscolherSeries();
    // False (with the "Dado Inválido" box, the grid unchanged) for a bad date.
    bool Calcular();

private:
    void AtualizarBotaoCalcular();
    void AjustarColunas();
    TSelecaoEstacoes m_estacoes;
    TBSelecaoTiposSerie m_series{};
    int m_parametroClima = 10;
};

void AbrirDiagDados();
