#pragma once
// The FUNCEME import window ("Importar TXT"): the folder of FUNCEME's
// daily-rainfall files, scanned when its path is confirmed (Enter, leaving
// the field, or the folder chooser) and matched with the inventory
// (TAssociacaoFunceme): the folder's files, those no station carries, and
// the compatible and incompatible pairs in two read-only grids, the cells
// that differ in red. "Importar" converts the compatible stations' months of
// the optional period and imports them into the Importados area on the
// window's worker frame (TImportacaoFunceme); "Gerar LOG" saves a report of
// the files and stations left out. The intermediate database lives in a
// temporary folder of the window's own, replaced at each run.

#include "interchange/FormQuadroTrabalho.h"
#include "interchange/logic/PastaIntermediaria.h"
#include "interchange/logic/AssociacaoFunceme.h"

#include <QTime>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class TImportacaoFunceme;

class TFrmImportarTXT : public TFormQuadroTrabalho {
    Q_OBJECT
public:
    explicit TFrmImportarTXT(QWidget *dono = nullptr);
    ~TFrmImportarTXT() override;

    // The folder chooser, the save dialog of the log (given the proposed
    // name) and the clock that names the log; tests replace them. An empty
    // answer is a cancel.
    std::function<QString(QWidget *dono)> EscolherPastaFunceme;
    std::function<QString(QWidget *dono, const QString &proposto)> EscolherArquivoLog;
    std::function<QTime()> Agora;

    void HabilitarControles(bool habilitado) override;

    // "...": the folder chooser, then the scan of the chosen folder.
    void Button1Click();
    // The path confirmed: scans it (unless `sempre` is false and it was the
    // last one scanned). "Caminho inválido." for a path that names nothing.
    void ConfirmarCaminho(bool sempre);
    void Importar();
    void GerarLog();

    const TAssociacaoFunceme &Associacao() const { return m_associacao; }
    QString Intermediario() const;

    QLineEdit *Edit1, *dtInicio, *dtFim;
    QPushButton *Button1, *Button2, *Button5;
    QListWidget *ListBox1, *ListBox2;
    QLabel *lblQtdArquivos, *lblQtdSemEstacao, *lblQtdCompativeis, *lblQtdIncompativeis, *Label13;
    QLabel *lblSemEstacaoOutraArea;  // what to do about a station outside the permanent area
    QComboBox *cbTipoArquivo;
    QCheckBox *CheckBox1, *ChkNaoImporta;
    QTableView *StringGrid1, *StringGrid2;

private:
    void LerArquivos(const QString &pasta);
    void MostrarContagens();
    void FimImportacao();

    TAssociacaoFunceme m_associacao;
    std::shared_ptr<TImportacaoFunceme> m_execucao;
    QString m_caminhoLido;
    TPastaIntermediaria m_pasta;
};

// Opens the FUNCEME import window modally and frees it.
void AbrirImportarFunceme();
