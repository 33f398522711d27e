/*
 * Runs an export on the progress window's worker and reports how it ended. The row count crosses
 * from the worker to Concluir through a shared int, written as the task's last step and read once
 * the run is over.
 */
#include "excel/ExportarExcel.h"

#include "excel/logic/ComandoExportacaoExcel.h"

#include "core/Mensagens.h"
#include "data/DBanco.h"

namespace ExportarExcel {

TFormExportarExcel::TFormExportarExcel(TPedidoExportacao pedido, QWidget *dono)
    : TFormTrabalhoExcel(TITULO_EXPORTACAO_EXCEL, QStringLiteral("Exportando..."), dono), m_arquivo(pedido.Arquivo),
      m_linhas(std::make_shared<int>(0))
{
    setObjectName(QStringLiteral("FormExportarExcel"));
    // Has to be worked out before pedido is moved into the task below.
    const int maximo = MaximoProgresso(pedido.Modo, pedido.Identificadores.size());
    // Captured here; the worker opens its own connection with it.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    Iniciar(maximo, [pedido = std::move(pedido), configuracao, linhas = m_linhas](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao, &a);
        TExportarThread exportar(pedido);
        exportar.Exportar(a);
        *linhas = exportar.Linhas;
    });
}

// An error is reported first; a cancelled run closes without a message.
void TFormExportarExcel::Concluir(bool)
{
    if (!Trabalhador().Erro().isEmpty())
        MostrarAviso(MensagemFalhaExportacao(Trabalhador().Erro()), TITULO_EXPORTACAO_EXCEL);
    else if (!Trabalhador().Interrompido())
        MostrarInformacao(MensagemConclusaoExportacao(m_arquivo, *m_linhas), TITULO_EXPORTACAO_EXCEL);
}

// The window deletes itself on closing, so the caller must not delete it, and should hold it in a
// QPointer if it keeps it.
TFormExportarExcel *ExportarParaExcel(TPedidoExportacao pedido, QWidget *dono)
{
    return new TFormExportarExcel(std::move(pedido), dono);
}

} // namespace ExportarExcel
