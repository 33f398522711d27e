#pragma once
// "Importação de Ondra-Ava": the modal window that chooses a water-quality
// sample workbook of the Ondra-Ava program ("...", shown in "Caminho:") and
// imports it ("Importar") under the Excel import's progress window. The
// workbook chosen here is the one imported. "Importar" checks the request
// first (a file chosen, a workbook that can be read, an administrator);
// while the import runs the buttons stay disabled and the window cannot be
// closed by the user.

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ImportarExcel {
class TFormImportarExcel;
}

class TFrmImportacaoOndrava : public QDialog {
    Q_OBJECT
public:
    explicit TFrmImportacaoOndrava(QWidget *dono = nullptr);
    ~TFrmImportacaoOndrava() override;

    // The progress window of the import running, or none.
    ImportarExcel::TFormImportarExcel *Importacao() const;

    QLabel *LblCaminho;
    QLineEdit *edtCaminho;
    QPushButton *BtnImportaOndrava, *BtnImportar;

public slots:
    void BtnImportaOndravaClick();
    void BtnImportarClick();
    // Escape closes the window, except while an import runs.
    void reject() override;

signals:
    // The import started by "Importar" is over and its messages were shown.
    void ImportacaoTerminou();

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void Habilitar(bool habilitar);

    QPointer<ImportarExcel::TFormImportarExcel> m_importacao;
};

namespace ImportarExcel {
// The window's open dialog (FILTRO_IMPORTACAO_ONDRAVA): the workbook chosen,
// empty when cancelled. Tests replace it.
using TEscolherPlanilhaOndrava = std::function<QString(QWidget *dono)>;
TEscolherPlanilhaOndrava &EscolherPlanilhaOndrava();
} // namespace ImportarExcel
