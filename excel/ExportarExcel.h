#pragma once
// The Excel export's start and its progress window: "Exportar Para Excel",
// "Exportando...", the bar (31 steps a record, one in Mensal mode) and
// "Cancelar". The window owns the export's worker, which opens its own
// connection; the export runs while the explorer stays usable, and several
// can run side by side, each with its own request. At the end the window
// closes and says how it went: the file and its rows, or the cause of the
// failure (nothing is written then). A cancelled export writes no file.

#include "excel/logic/ExportacaoExcel.h"

#include "core/Trabalhador.h"
#include "shell/ExpExcel.h"

#include <functional>
#include <memory>

class QPushButton;

namespace ExportarExcel {

class TFormExportarExcel : public TExpExcel {
    Q_OBJECT
public:
    // Shows the window and starts the export; the window deletes itself when
    // the export is over.
    TFormExportarExcel(TPedidoExportacao pedido, QWidget *dono);

    QPushButton *btnCancelar;

    TTrabalhador &Trabalhador() { return m_trabalhador; }
    bool Rodando() const { return m_trabalhador.Rodando(); }

public slots:
    // Asks the export to stop; the window closes when it has.
    void btnCancelarClick();

signals:
    // The export is over and its closing message was shown; the window goes.
    void Terminou();

protected:
    // Closed by the program during a run: the export stops and is waited for.
    void closeEvent(QCloseEvent *evento) override;

private:
    void Finalizar();

    QString m_arquivo;
    std::shared_ptr<int> m_linhas;
    TTrabalhador m_trabalhador;
    bool m_fechando = false;
};

// Starts the export of the request on its own worker, under its progress
// window, and returns at once (with the window).
TFormExportarExcel *ExportarParaExcel(TPedidoExportacao pedido, QWidget *dono);

// The commands' save dialog ("NovoArquivo.xlsx", "Arquivos Excel (*.xlsx)"):
// the file chosen, empty when cancelled. Tests replace it.
using TEscolherArquivoExcel = std::function<QString(QWidget *dono)>;
TEscolherArquivoExcel &EscolherArquivoExcel();

} // namespace ExportarExcel
