#pragma once
// The start of an Excel column import and its progress window: "Importando
// Para Excel", "Importando...", the bar (how far the sheet was read) and
// "Cancelar". The import runs on the window's worker, with its own
// connection, while the program stays usable. At the end the window closes
// and shows "Importação concluída com sucesso !!!" or "Erro na importação dos
// dados, ver arquivo de Log." (the log names the row and the cause), or,
// when "Cancelar" stopped it, that nothing of the file was stored (a file
// already stored when "Cancelar" came is named as stored), after the count
// of samples stored for a water-quality sheet, or a warning with the cause
// when the import could not start (nothing is stored then).

#include "excel/logic/ImportacaoExcel.h"

#include "excel/FormTrabalhoExcel.h"

#include <memory>

namespace ImportarExcel {

class TFormImportarExcel : public TFormTrabalhoExcel {
    Q_OBJECT
public:
    // Shows the window and starts the import; the window deletes itself when
    // the import is over.
    TFormImportarExcel(TPedidoImportacao pedido, QWidget *dono);

    // What the run did, once it is over.
    struct TResultado {
        QString Log;
        QString Contagem;  // empty but for the water-quality sheets
        QString Mensagem;
        bool Sucesso = false;
    };
    const TResultado &Resultado() const { return *m_resultado; }

protected:
    void Concluir(bool fechando) override;

private:
    std::shared_ptr<TResultado> m_resultado;
};

// Starts the import of the request on its own worker, under its progress
// window, and returns at once (with the window).
TFormImportarExcel *ImportarDoExcel(TPedidoImportacao pedido, QWidget *dono);

} // namespace ImportarExcel
