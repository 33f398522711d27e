#pragma once
// The explorer's two Excel export commands, "Exportar Selecionados Para
// Formato Em Colunas (Excel)..." and "Exportar Consulta Para Formato Em
// Colunas (Excel)...", without their windows: the data-kind dialog prepared by
// the folder's kind, the save dialog, the identifiers (the selected rows', or
// those of the whole query), and the start of the export. The windows come in
// through the environment; tests give their own.

#include "excel/logic/ExportacaoExcel.h"

#include <functional>
#include <optional>

namespace ExportarExcel {

inline const QString ARQUIVO_EXCEL_PADRAO = QStringLiteral("NovoArquivo.xlsx");
inline const QString FILTRO_EXCEL = QStringLiteral("Arquivos Excel (*.xlsx)");
inline const QString TITULO_EXPORTACAO_EXCEL = QStringLiteral("Exportar Para Excel");

// The warning of an export that ended without its file, with the cause.
QString MensagemFalhaExportacao(const QString &causa);
// The information at the end of an export: the file and its rows.
QString MensagemConclusaoExportacao(const QString &arquivo, int linhas);

enum class TOrigemExportacao { Selecionados, Consulta };

// How the data-kind dialog starts: which options can be chosen and which is
// ticked (none unless the kind allows only one).
struct TOpcoesTipoDados {
    bool Horario = false;
    bool Diario = false;
    bool Mensal = false;
    std::optional<TModoExportacao> Marcado;

    bool operator==(const TOpcoesTipoDados &) const = default;
};

// The hourly kinds offer "Horário" alone, ticked; the others "Diário" and
// "Mensal". Both commands prepare the dialog so: only modes whose rows can be
// read from the folder's records are offered.
TOpcoesTipoDados PrepararTipoDados(TTipoRegistro tipo);

struct TAmbienteExportacaoExcel {
    // The data-kind dialog: the mode chosen, none when the user gave up.
    std::function<std::optional<TModoExportacao>(const TOpcoesTipoDados &)> PedirTipoDados;
    // The save dialog: the file, empty when cancelled.
    std::function<QString()> PedirArquivo;
    // The identifiers of the selected rows.
    std::function<TVetorPersistenteID()> Selecionados;
    // The identifiers of every record of the folder's query (beyond the list's limit).
    std::function<TVetorPersistenteID()> PesquisarConsulta;
    // A warning box.
    std::function<void(const QString &mensagem)> Avisar;
    // Starts the export on its own worker and returns at once.
    std::function<void(TPedidoExportacao pedido)> Iniciar;
};

// One command on a folder of the kind; true when an export was started.
// Cancelling a dialog ends the command; an export that cannot fit in one
// sheet is refused with a warning before it starts.
bool ExecutarExportacao(TOrigemExportacao origem, TTipoRegistro tipo, const TAmbienteExportacaoExcel &ambiente);

} // namespace ExportarExcel
