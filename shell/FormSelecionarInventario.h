#pragma once
// The small shared dialogs: the inventory chooser ("Selecionar " + kind), the
// name dialog and the consistency-level dialog.

#include <QDialog>
#include <QString>

#include "data/DComandoSQL.h"
#include "shell/logic/ConsultaPasta.h"

class QLineEdit;
class QRadioButton;
class QTableView;
class TModeloConsulta;

class TFormSelecionarInventario : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelecionarInventario(QWidget *parent = nullptr);
    void Inicializar(int tipoRegistro);
    // Lists the records of the current filter (drops the sort marks).
    void Consultar();
    // The "&Consultar" button: checks the typed code first ("Dado Inválido").
    void ConsultarCodigo();
    // A click on a heading: its mark cycles none -> ascending -> descending.
    void ClicarTitulo(int coluna);
    // Reads the choice of the current row (OK).
    void LerEscolha();
    // Enter in the code box: lists from the typed code and chooses its row, or
    // the first one listed; nothing listed or an invalid code keeps the dialog.
    void EscolherCodigoDigitado();
    QString SqlAtual() const;
    // The same statement bound: the one that runs.
    TSqlParametros ComandoAtual() const;

    QLineEdit *edtCodigo;
    QTableView *tsdbgDados;
    TModeloConsulta *Modelo;
    int TipoRegistro = 0;
    int FiltroCodigo = -1;
    int CodigoEscolhido = 0;
    double CpfEscolhido = 0;
    QString NomeEscolhido;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Executar();
    QList<TColunaOrdem> OrdemAtual() const;
    QString m_base;
    TSqlParametros m_comandoBase;
};

class TFormLerNome : public QDialog {
    Q_OBJECT
public:
    explicit TFormLerNome(QWidget *parent = nullptr);
    QLineEdit *edtNome;
    // OK: refuses a blank name with its warning.
    void Confirmar();
};

class TFormSelNivelConsist : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelNivelConsist(QWidget *parent = nullptr);
    QRadioButton *rdbtnBruto, *rdbtnConsistido;
    // 1 "Bruto", 2 "Consistido".
    int Nivel() const;
};

// Modal results: QDialog::Accepted (1) for OK, 2 for Cancel.
int SelecionarInventario(int tipoRegistro, int &codigo, double &cpf, QString &nome);
int LerNome(const QString &titulo, QString &nome);
// 1 "Bruto", 2 "Consistido", 0 when cancelled.
int SelecionarNivelConsistencia();
