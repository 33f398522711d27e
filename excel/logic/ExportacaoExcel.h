#pragma once
// The export of stage, discharge and rainfall records to a new workbook in
// column format: one sheet, "Dados de Exportação", without a heading row, one
// row per value in the order of the identifiers, and within a record in the
// order of its days or hours:
//
//   A  the station code, as text;
//   B  the date, a date cell shown as "mm/dd/yyyy" (in Horário mode the date
//      and hour, shown as "mm/dd/yyyy h:mm": 03/25/2005 0:00 to 23:00), so that
//      every reader gets the day it is, whatever its language. A day before
//      1 January 1900, which has no serial every reader takes for it, is the
//      text "aaaa-mm-dd" ("1899-12-31", "1899-12-31 06:00"), which no reader
//      takes for another day (DatasTexto.h);
//   C  the value, a number; no value when it is null;
//   D  the status, a number; no value when it is null or 24.
//
// The workbook carries the program's mark (LeitorPlanilha.h), a custom
// document property, by which the import knows it.
//
// Diário takes the days of a monthly daily record, Mensal its month's summary
// (the mean of stage and discharge, the total of rainfall) and Horário the 24
// hours of an hourly record.
//
// TExportarThread is the work of one export on its worker, with the worker's
// own connection (Banco() on that thread). Each export carries its own mode,
// file and identifiers; nothing is shared between two of them.

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Vetores.h"

#include <QList>
#include <QString>

#include <optional>

class TAcompanhamento;
class TFolhaXlsx;
struct ExCota;
struct ExCotaHoraria;
struct ExResumo;

namespace ExportarExcel {

enum class TModoExportacao { Horario, Diario, Mensal };

inline const QString NOME_FOLHA_EXPORTACAO = QStringLiteral("Dados de Exportação");
// The status that the sheet leaves empty, as a null one.
inline constexpr int STATUS_OMITIDO = 24;
// The display formats of column B (the workbook's pattern language).
inline const QString FORMATO_DATA_PLANILHA = QStringLiteral("mm/dd/yyyy");
inline const QString FORMATO_DATA_HORA_PLANILHA = QStringLiteral("mm/dd/yyyy h:mm");

// A sheet row. The value and status are absent where the cell stays empty.
struct TLinhaExportacao {
    QString Codigo;
    // A day number, with the hour as its fraction when ComHora; the null date
    // leaves the cell empty.
    double Data = NULO_DATA;
    std::optional<double> Valor;
    std::optional<int> Status;
    bool ComHora = false;

    bool operator==(const TLinhaExportacao &) const = default;
};

// What the date cell shows: "MM/dd/yyyy" of a day number, followed by a
// blank, the hour without a leading zero, ":" and the two digits of the
// minutes when comHora; empty for the null date.
QString TextoDataPlanilha(double data, bool comHora = false);
// The rows of one record in each mode.
QList<TLinhaExportacao> LinhasDiario(const ExCota &ex);
TLinhaExportacao LinhaMensal(const ExResumo &ex);
QList<TLinhaExportacao> LinhasHorario(const ExCotaHoraria &ex);
// Writes the row's four cells into sheet row `linha` (0 is the first).
void EscreverLinha(TFolhaXlsx &folha, int linha, const TLinhaExportacao &l);

// Hourly stage, rainfall and discharge (11, 15, 25).
bool TipoHorario(TTipoRegistro tipo);
// Whether the rows of the mode can be read from records of the kind: Horário
// from the hourly kinds, Diário and Mensal from daily stage, discharge and
// rainfall (9, 12, 13).
bool ModoAtende(TTipoRegistro tipo, TModoExportacao modo);

// The end of the progress bar: 31 steps a record, one in Mensal mode. The
// position is the number of rows written.
int MaximoProgresso(TModoExportacao modo, qsizetype registros);
// Rows of the smallest export the records can give (28 days a daily record, 24
// hours an hourly one, one row a month): above the sheet's rows the export
// cannot fit, whatever the months.
qint64 LinhasMinimas(TModoExportacao modo, qsizetype registros);

// More rows than one sheet takes.
class ELinhasDemais : public TExcecao {
public:
    ELinhasDemais();
};

// Everything one export needs, carried into its worker.
struct TPedidoExportacao {
    TModoExportacao Modo = TModoExportacao::Diario;
    QString Arquivo;
    TVetorPersistenteID Identificadores;
    TTipoRegistro Tipo = tregNenhum;
};

class TExportarThread {
public:
    explicit TExportarThread(TPedidoExportacao pedido);

    // The run: the records read from the kind's table on this thread's
    // connection a batch of identifiers per statement, the rows of every
    // record still there (a record deleted meanwhile is skipped), the
    // workbook saved at the end. A stop asked for (checked
    // before each record and before saving), a row that cannot be read, more
    // rows than LimiteLinhas or a file that cannot be written end it with
    // nothing written.
    void Exportar(TAcompanhamento &acompanhamento);

    const TPedidoExportacao Pedido;
    // Rows of one sheet (a test lowers it).
    int LimiteLinhas;
    // Rows written by the last run.
    int Linhas = 0;
};

} // namespace ExportarExcel
