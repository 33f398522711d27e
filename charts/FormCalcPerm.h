#pragma once
// The duration-curve windows of stage, discharge and rainfall (tools 4 to 6
// of the explorer): one series, a calculation type and a period of months;
// the curve of the whole series or of each calendar month as a table and a
// chart, and the summary of the thirteen curves. The numbers and texts come
// from TPermanenciaSerie.

#include "core/SerieInfo.h"
#include "charts/FormAnaliseSerie.h"
#include "charts/logic/CalcPerm.h"

class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabBar;
class QTabWidget;
class QTableView;

class TFormCalcPerm : public TFormAnaliseSerie {
    Q_OBJECT
public:
    TFormCalcPerm(TTipoRegistro tipo, QWidget *parent = nullptr);

    TPermanenciaSerie Perm;

    QLineEdit *meInicio, *meFim;
    QComboBox *cbTipoSerie;
    QTabWidget *pgcPerm;
    QWidget *tshSerie, *tshResumo;
    QTabBar *tbcSerie;
    QTableView *tsgPerm, *tsgResumo;
    QStandardItemModel *ModeloPerm, *ModeloResumo;
    QLabel *pnlParamPerm1, *pnlParamPerm2;

    void Configurar() override;
    std::unique_ptr<TRepDados> CriarRelatorio() override;
    QString TextoDados() override;

    // The commands.
    void Calcular() override;
    void MostrarCurva();
    void MostrarGraficoCurva();
    void MostrarResumo();

    int TipoCalculo() const;  // 0 when none is chosen
    int TipoCalculado() const { return m_tipoCalculado; }

protected:
    bool ParametrosProntos() const override;

private:
    int m_tipoCalculado = 0;
    QString m_inicio, m_fim;  // the period of the last calculation
};

class TFormCalcPermCotas : public TFormCalcPerm {
public:
    explicit TFormCalcPermCotas(QWidget *parent = nullptr) : TFormCalcPerm(tregCotas, parent) {}
};
class TFormCalcPermVazoes : public TFormCalcPerm {
public:
    explicit TFormCalcPermVazoes(QWidget *parent = nullptr) : TFormCalcPerm(tregVazoes, parent) {}
};
class TFormCalcPermChuvas : public TFormCalcPerm {
public:
    explicit TFormCalcPermChuvas(QWidget *parent = nullptr) : TFormCalcPerm(tregChuvas, parent) {}
};

void AbrirCalcPermCotas();
void AbrirCalcPermVazoes();
void AbrirCalcPermChuvas();
