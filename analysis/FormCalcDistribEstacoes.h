#pragma once
// "Distribuição de Estações": the permanent stations counted by the kinds of
// observation they carry, grouped by basin, sub-basin, state, responsible or
// operating entity (tool 17 of the explorer). The counting lives in
// TDistribuicaoEstacoes; the window reads its controls and shows the groups.

#include "shell/FormNaoPermanente.h"
#include "analysis/logic/CalcDistribEstacoes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFormCalcDistribEstacoes : public TFormNaoPermanente {
    Q_OBJECT
public:
    explicit TFormCalcDistribEstacoes(QWidget *parent = nullptr);

    QGroupBox *gbParam;
    QLabel *lblAgrupar, *lblLegenda;
    QComboBox *cbAgrupar;
    QLineEdit *edtOpcao;
    QPushButton *btnBuscarOpcao, *btnCalcular;
    QCheckBox *chkOperando;
    QTableView *tsgDistrib;
    QStandardItemModel *Modelo;
    QAction *acCalcular;

    void Configurar() override;
    void AtualizarComandos() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override;

    // The grouping chosen (1 to 5), 0 when none.
    int Agrupamento() const;
    // The code chosen through "...", the null integer when none.
    int Opcao() const { return m_opcao; }
    void DefinirOpcao(int codigo);
    // The commands.
    void Calcular();
    void BuscarOpcao();

private:
    void MostrarGrupos(const TVetorGrupo &grupos);
    int m_opcao = NULO_INT;
    TVetorGrupo m_grupos;           // the groups shown
    int m_agrupamentoCalculado = 0;  // their grouping
};

void AbrirCalcDistribEstacoes();
