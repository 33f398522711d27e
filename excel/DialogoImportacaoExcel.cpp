/*
 * Lets an import window run one import at a time and ties its closing to that run.
 * IniciarImportacao checks the request, disables the controls and opens the progress window, whose
 * Terminou enables them again.
 */
#include "excel/DialogoImportacaoExcel.h"

#include "excel/ImportarExcel.h"
#include "excel/logic/OpcoesImportacao.h"

#include "core/Mensagens.h"
#include "shell/DialogosArquivo.h"
#include "shell/logic/CursorEspera.h"

#include <QCloseEvent>

using namespace ImportarExcel;

TDialogoImportacaoExcel::~TDialogoImportacaoExcel()
{
    // The import's window is a child: it stops its run and waits for it.
    if (m_importacao)
        m_importacao->close();
}

TFormImportarExcel *TDialogoImportacaoExcel::Importacao() const
{
    return m_importacao;
}

void TDialogoImportacaoExcel::IniciarImportacao(const TPedidoImportacao &pedido, const QString &titulo)
{
    if (m_importacao)
        return;
    QString erro;
    {
        // The inner scope restores the cursor before a refusal is shown.
        TCursorEspera espera;
        erro = ConferirInicio(pedido);
    }
    if (!erro.isEmpty()) {
        MostrarAviso(erro, titulo);
        return;
    }
    Habilitar(false);
    m_importacao = ImportarDoExcel(pedido, this);
    // The pointer is cleared first, so a slot of ImportacaoTerminou can already start the next
    // import.
    connect(m_importacao, &TFormTrabalhoExcel::Terminou, this, [this] {
        m_importacao = nullptr;
        Habilitar(true);
        emit ImportacaoTerminou();
    });
}

void TDialogoImportacaoExcel::reject()
{
    if (!m_importacao)
        QDialog::reject();
}

void TDialogoImportacaoExcel::closeEvent(QCloseEvent *evento)
{
    if (m_importacao) {
        // Spontaneous events come from the window system, so this is the user's close.
        if (evento->spontaneous()) {
            evento->ignore();
            return;
        }
        // QDialog::closeEvent goes through reject, which refuses while an import is set, so the
        // run must end first.
        m_importacao->close();
    }
    QDialog::closeEvent(evento);
}

namespace ImportarExcel {

QString DialogoAbrirPlanilha(QWidget *dono, const QString &filtros)
{
    return EscolherArquivoAbrir(dono, QStringLiteral("Abrir"), filtros);
}

} // namespace ImportarExcel
