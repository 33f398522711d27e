/*
 * Runs an import on the progress window's worker and shows its outcome afterwards. The task and
 * the window share one TResultado: the task fills it after Importar returns, and Concluir and
 * Resultado read it when the run is over.
 */
#include "excel/ImportarExcel.h"

#include "core/Mensagens.h"
#include "data/DBanco.h"

namespace ImportarExcel {

namespace {

// The bar runs over the part of the sheet read.
constexpr int MAXIMO_PROGRESSO = 1000;

} // namespace

TFormImportarExcel::TFormImportarExcel(TPedidoImportacao pedido, QWidget *dono)
    : TFormTrabalhoExcel(TITULO_IMPORTACAO_EXCEL, LEGENDA_IMPORTACAO_EXCEL, dono),
      m_resultado(std::make_shared<TResultado>())
{
    setObjectName(QStringLiteral("FormImportarExcel"));
    // Captured here; the worker opens its own connection with it.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    // The task captures the shared result rather than the window, so the result stays alive as
    // long as either holds it.
    Iniciar(MAXIMO_PROGRESSO, [pedido = std::move(pedido), configuracao, resultado = m_resultado](TAcompanhamento &a) {
        TDConexaoDaThread conexao(configuracao, &a);
        TImportarThread importar(pedido);
        importar.Importar(a);
        resultado->Log = importar.Log;
        resultado->Contagem = importar.MensagemContagem();
        resultado->Mensagem = importar.MensagemConclusao();
        resultado->Sucesso = importar.Sucesso();
    });
}

// No message is shown when the program closes the window, as a dialog would hold up that close.
void TFormImportarExcel::Concluir(bool fechando)
{
    if (fechando)
        return;
    // Comes before any use of m_resultado, which may still hold its defaults after a worker error.
    if (!Trabalhador().Erro().isEmpty()) {
        MostrarAviso(Trabalhador().Erro(), TITULO_IMPORTACAO_EXCEL);
        return;
    }
    // The count comes before the closing message, so a run can show two messages in a row.
    if (!m_resultado->Contagem.isEmpty())
        MostrarInformacao(m_resultado->Contagem, TITULO_IMPORTACAO_EXCEL);
    if (m_resultado->Sucesso)
        MostrarInformacao(m_resultado->Mensagem, TITULO_IMPORTACAO_EXCEL);
    else
        MostrarAviso(m_resultado->Mensagem, TITULO_IMPORTACAO_EXCEL);
}

// The window deletes itself on closing; TDialogoImportacaoExcel therefore keeps it in a QPointer.
TFormImportarExcel *ImportarDoExcel(TPedidoImportacao pedido, QWidget *dono)
{
    return new TFormImportarExcel(std::move(pedido), dono);
}

} // namespace ImportarExcel
