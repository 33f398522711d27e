#pragma once
// The base of the windows that start an Excel import ("Importar Dados em
// Coluna", "Importação de Ondra-Ava"): "Importar" checks the request and
// starts it under its progress window, with the window's input controls
// disabled until it ends, so one import runs at a time; meanwhile Escape
// and the user's close do nothing, and the window closed by the program (or
// destroyed) stops the import and waits for it.

#include "excel/logic/ImportacaoExcel.h"

#include <QDialog>
#include <QPointer>

namespace ImportarExcel {
class TFormImportarExcel;
}

class TDialogoImportacaoExcel : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    ~TDialogoImportacaoExcel() override;

    // The progress window of the import running, or none.
    ImportarExcel::TFormImportarExcel *Importacao() const;

public slots:
    void reject() override;

signals:
    // The import started by "Importar" is over and its messages were shown.
    void ImportacaoTerminou();

protected:
    // Checks the request (ConferirInicio, under the wait cursor) and shows
    // the reason, titled `titulo`, when it cannot start; otherwise starts it.
    // Nothing happens while an import runs.
    void IniciarImportacao(const ImportarExcel::TPedidoImportacao &pedido, const QString &titulo);
    // Enables or disables the window's input controls.
    virtual void Habilitar(bool habilitar) = 0;
    void closeEvent(QCloseEvent *evento) override;

private:
    QPointer<ImportarExcel::TFormImportarExcel> m_importacao;
};

namespace ImportarExcel {
// The open dialog of a workbook with these filters (";;" between them): the
// file chosen, empty when cancelled.
QString DialogoAbrirPlanilha(QWidget *dono, const QString &filtros);
} // namespace ImportarExcel
