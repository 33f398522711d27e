#pragma once
// The Excel export's start and its progress window: "Exportar Para Excel",
// "Exportando...", the bar (31 steps a record, one in Mensal mode) and
// "Cancelar". The export runs on the window's worker while the explorer
// stays usable, and several can run side by side, each with its own request.
// At the end the window closes and says how it went: the file and its rows,
// or the cause of the failure (nothing is written then). A cancelled export
// writes no file.

#include "excel/logic/ExportacaoExcel.h"

#include "excel/FormTrabalhoExcel.h"

#include <memory>

namespace ExportarExcel {

class TFormExportarExcel : public TFormTrabalhoExcel {
    Q_OBJECT
public:
    // Shows the window and starts the export; the window deletes itself when
    // the export is over.
    TFormExportarExcel(TPedidoExportacao pedido, QWidget *dono);

protected:
    void Concluir(bool fechando) override;

private:
    QString m_arquivo;
    std::shared_ptr<int> m_linhas;
};

// Starts the export of the request on its own worker, under its progress
// window, and returns at once (with the window).
TFormExportarExcel *ExportarParaExcel(TPedidoExportacao pedido, QWidget *dono);

} // namespace ExportarExcel
