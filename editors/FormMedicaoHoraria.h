#pragma once
// What the hourly stage, discharge and rainfall editors share: the date with
// its day arrows, the origin combo, the 24 hour edits with their status
// combos (found by name), the summary box, the chart of the hours with their
// mean, the bulk status change, the two statistics commands, reading and
// showing the day, finding the record of the key and the text copy. The
// rules live in editors/logic/MedicaoHoraria.h.

#include "editors/FormMedicao.h"
#include "editors/logic/MedicaoHoraria.h"
#include "editors/logic/RepMedicaoHoraria.h"

#include <utility>

class QChartView;
class QPushButton;
class QRadioButton;
class QToolButton;
class TEditMascara;

class TFormMedicaoHoraria : public TFormMedicao {
    Q_OBJECT
public:
    TFormMedicaoHoraria(TTipoHorario tipo, std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);

    TTipoHorario Tipo() const { return m_tipo; }

    QLabel *lblData;
    TEditMascara *meData;
    QToolButton *bbtnDataInc, *bbtnDataDec;
    QLabel *lblOrigem = nullptr;     // lblTipoMedicaoCotas / lblTipoMedicaoChuvas; none for discharge
    QComboBox *cbOrigem = nullptr;   // cbTipoMedicaoCotas / cbTipoMedicaoChuvas
    QGroupBox *gbValores, *gbEstat, *gbGrafico, *gbAlterarStatus;
    QLabel *lblStatus, *Label1;
    QLabel *lblMaxima, *lblHoraMaxima, *lblMedia, *lblMinima, *lblHoraMinima, *lblTotal;
    QLineEdit *edtMaxima, *edtHoraMaxima, *edtMedia, *edtMinima, *edtHoraMinima, *edtTotal;
    QComboBox *cbMaximaStatus, *cbMediaStatus, *cbMinimaStatus, *cbTotalStatus;
    QChartView *chtGrafico = nullptr;
    QList<QRadioButton *> rbStatus;
    QPushButton *btAlterarStatus;
    QAction *acLimparEstat, *acRecalcEstat;
    // Set when a report has copied the chart; cleared when the chart is drawn.
    bool GraficoCopiado = false;

    // Hour edit and combo of hour 0 to 23, found by name.
    QLineEdit *EdicaoHora(int hora) const;
    QComboBox *ComboHora(int hora) const;

    void PreencherComboStatus(QComboBox *combo);
    int LerStatus(QLineEdit *edicao, QComboBox *combo);
    void MostrarStatus(QComboBox *combo, int codigo);
    // "Recalcular Estatísticas": the box the typed hours give (a text that is
    // no number counts as missing).
    void RecalcularEstatisticas();

    TTipoEstacaoEditor TipoEstacao() const override;
    void Configurar() override;
    void AtualizarComandos() override;
    QString TextoDados() override;
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override;

    // The summary box as the window shows it.
    TCaixaEstatisticas Caixa();
    void MostrarCaixa(const TCaixaEstatisticas &caixa);
    // The day's fields as typed.
    TCamposHorarios CamposDigitados();
    // The chart as the window shows it.
    TModeloGrafico ModeloGrafico() const;
    // What the report prints: the boxes as shown and the chart drawn again
    // (GraficoCopiado).
    TDadosRelMedicaoHoraria DadosRelatorioHorario();
    void AtualizarGrafico();

    // Steps the date one calendar day and opens the stored record of the new
    // date; asks first when the record shown is altered. A day without record
    // puts the date back and leaves the altered flag as it was.
    void MudarData(int delta);
    void mmiLimparEstatClick();
    void btAlterarStatusClick();

protected:
    // The date and the origin after the level.
    QList<TCampoRelatorio> CamposRelatorio() const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The area and flags a finder is asked with: the window record's area
    // when it has been stored, the permanent area otherwise.
    void ChaveBusca(int &area, int &temporario, int &removido) const;
    // Recomputes the box of the day and shows it; gives it back with the
    // statuses the window reads from it.
    virtual TEstatisticasMes Recalcular(const TDiaHorario &dia);
    TEstatisticasMes MostrarEstatisticas(const TEstatisticasMes &estatisticas);

private:
    TTipoHorario m_tipo;
};
