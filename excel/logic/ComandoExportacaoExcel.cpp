/*
 * Runs an export command as a chain of steps, each supplied by the environment: mode, file,
 * identifiers, size check, start. Any step that fails or is cancelled ends the chain with false,
 * and nothing has been started by then.
 */
#include "excel/logic/ComandoExportacaoExcel.h"

#include "data/PlanilhaXlsx.h"

#include <QDir>

namespace ExportarExcel {

QString MensagemFalhaExportacao(const QString &causa)
{
    return causa + QStringLiteral("\n\nNenhum arquivo foi gravado.");
}

QString MensagemConclusaoExportacao(const QString &arquivo, int linhas)
{
    // Both values go into one arg call, so a "%2" within the file's path is not taken for a
    // placeholder.
    return QStringLiteral("Arquivo \"%1\" gravado com %2.")
        .arg(QDir::toNativeSeparators(arquivo),
             linhas == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(linhas));
}

TOpcoesTipoDados PrepararTipoDados(TTipoRegistro tipo)
{
    TOpcoesTipoDados opcoes;
    if (TipoHorario(tipo)) {
        opcoes.Horario = true;
        opcoes.Marcado = TModoExportacao::Horario;
    } else {
        opcoes.Diario = true;
        opcoes.Mensal = true;
    }
    return opcoes;
}

bool ExecutarExportacao(TOrigemExportacao origem, TTipoRegistro tipo, const TAmbienteExportacaoExcel &ambiente)
{
    const std::optional<TModoExportacao> modo = ambiente.PedirTipoDados(PrepararTipoDados(tipo));
    if (!modo)
        return false;
    const QString arquivo = ambiente.PedirArquivo();
    if (arquivo.isEmpty())
        return false;
    TPedidoExportacao pedido;
    pedido.Modo = *modo;
    pedido.Arquivo = arquivo;
    pedido.Tipo = tipo;
    // Gathered only after both dialogs are answered, so a cancelled command never runs the query.
    pedido.Identificadores =
        origem == TOrigemExportacao::Selecionados ? ambiente.Selecionados() : ambiente.PesquisarConsulta();
    // A lower bound is enough to refuse early: if even the fewest rows possible exceed the sheet,
    // the real number does too.
    if (LinhasMinimas(pedido.Modo, pedido.Identificadores.size()) > LINHAS_FOLHA_XLSX) {
        ambiente.Avisar(MensagemFalhaExportacao(ELinhasDemais().Mensagem()));
        return false;
    }
    ambiente.Iniciar(std::move(pedido));
    return true;
}

} // namespace ExportarExcel
