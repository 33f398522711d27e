#pragma once
// "Estações": the stations of the data-availability diagram, as codes typed
// one per line or as criteria on the station items. Enter starts a new line
// in the list of codes while the dialog is open (EnterComoTab is switched off
// and restored when the dialog goes away).

#include "analysis/logic/SelecaoDiagrama.h"

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TFormLerEstacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFormLerEstacoes(QWidget *parent = nullptr);
    ~TFormLerEstacoes() override;

    QGroupBox *gbConsulta;
    QRadioButton *rbCodigos, *rbConsulta;
    QPlainTextEdit *memCodigos;
    QTableWidget *tsgConsulta;
    QPushButton *btnOk, *btnCancelar;

    void Carregar(const TSelecaoEstacoes &selecao);
    // Builds both lists; false (with the "Dado Inválido" box) when a code is
    // refused, leaving the selection unchanged.
    bool Confirmar(TSelecaoEstacoes &selecao);
    // The restriction editor of a row of the grid.
    void EditarLinha(int linha);
    // The criterion of a row (item and restrictions).
    const TBItemConsulta &Criterio(int linha) const { return m_criterios.at(linha); }
    void DefinirCriterio(int linha, const TBItemConsulta &item);

    void accept() override;

private:
    void AtualizarHabilitacao();
    QList<TBItemConsulta> m_criterios;  // one per row
    bool m_enterComoTab = false;
};

// Modal result: 1 OK (the selection replaced), 2 Cancel.
int LerEstacoes(TSelecaoEstacoes &selecao);
