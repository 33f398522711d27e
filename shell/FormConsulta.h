#pragma once
// The query designer ("Consulta") over a folder's list columns and the
// restrictions dialog ("Restrições") of one search criterion. Both return the
// modal result (1 OK, 2 Cancel); on Cancel nothing changes.

#include "shell/logic/DesenhoConsulta.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TUColunas;

class TFormConsulta : public QDialog {
    Q_OBJECT
public:
    explicit TFormConsulta(QWidget *parent = nullptr);
    void Carregar(const TUColunas &colunas);

    TDesenhoConsulta Desenho;
    QTableWidget *tsgConsulta;
    QCheckBox *chkSelecionaCotas, *chkSelecionaTudo;

    // Confirmation: refuses (with its warning) when no row is shown.
    bool Confirmar(TUColunas &colunas);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void Preencher();
    void LerGrade();
    bool m_agir = true;  // off while the dialog ticks a box itself
};

class TFormRestricoes : public QDialog {
    Q_OBJECT
public:
    explicit TFormRestricoes(QWidget *parent = nullptr);
    void Carregar(const TBItemConsulta &item);
    // Reads and validates the values; false (with the "Dado Inválido" box) on
    // the first invalid one, leaving the criterion unchanged.
    bool Confirmar(TBItemConsulta &item);

    QLineEdit *edtIgual, *edtMaiorIgual, *edtMenorIgual, *edtContem;
    QComboBox *cbIgual, *cbMaiorIgual, *cbMenorIgual;
    QLineEdit *edtIgualNome, *edtMaiorIgualNome, *edtMenorIgualNome;
    QPushButton *btnIgual, *btnMaiorIgual, *btnMenorIgual;
    QCheckBox *chkEhVazio, *chkNaoEhVazio;

    // The "..." button of a row (0 "=", 1 ">=", 2 "<="): chooses a record of
    // the item's look-up kind and fills the code and its name.
    void EscolherCodigo(int linha);

private:
    QString LerTexto(QLineEdit *edt) const;
    int m_dadoID = 0;
    int m_tipoDado = 0;
    int m_tipoBusca = 0;   // kind whose name the code item looks up
    bool m_lista = false;  // Boolean or enumeration item: drop-downs
};

int EditarConsulta(TUColunas &colunas);
int EditarRestricoes(TBItemConsulta &item);
