#pragma once
// The series and period selection dialog: the list of series of the selection
// dialog (one current row), and below it a list of periods, one row per chosen
// series with a first and last date the user may change. Hands back one
// TBSerieInfo per period row, of the template's kind.

#include "shell/FormSelecionarSeries.h"
#include "shell/logic/ListaPeriodos.h"

class QLineEdit;
class QTableWidget;

class TFormSelecionarSeriesPeriodo : public TFormSelecionarSeries {
    Q_OBJECT
public:
    explicit TFormSelecionarSeriesPeriodo(QWidget *dono = nullptr);

    const TListaPeriodos &Periodos() const { return m_periodos; }

    QLineEdit *Edit1 = nullptr;      // folder
    QLineEdit *Edit2 = nullptr;      // station code
    QLineEdit *Edit3 = nullptr;      // consistency level
    QLineEdit *MaskEdit1 = nullptr;  // first date
    QLineEdit *MaskEdit2 = nullptr;  // last date
    QPushButton *Button1 = nullptr;  // "&Inserir"
    QPushButton *Button2 = nullptr;  // "Deletar"
    QTableWidget *StringGrid1 = nullptr;

public slots:
    // Fills the boxes from a row of the series list.
    void tsdbgDadosClickCell(int linha);
    void Button1Click();
    void Button2Click();

protected:
    void MontarResultado() override;

private:
    void MostrarPeriodos();

    TListaPeriodos m_periodos;
    // The series shown in the boxes: folder and level codes.
    int m_pasta = NULO_INT;
    int m_nivel = NULO_INT;
};

// As SelecionarSeries, handing back one series per period row.
int SelecionarSeriesPeriodo(const TBSerieInfo &modelo, TVetorSerieInfo &resultado, bool porSerie = false,
                            QWidget *dono = nullptr);
