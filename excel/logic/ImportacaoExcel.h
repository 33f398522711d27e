#pragma once
// The import of stage, discharge and rainfall series from column-format
// sheets: the first worksheet of an .xlsx (or old .xls) workbook, read from
// row 1 (no heading row) to the first row whose column A is empty or 0, each
// station and month (or day) stored as a new record of the Importados area.
//
//   layout       A        B                    C               D               E
//   Diário       station  date                 value           status          -
//   Mensal       station  any day of the month the month's     its status      -
//                                              mean or total
//   Horário      station  date and hour        value           status          -
//   2 Leituras   station  date                 reading 07:00   reading 17:00   status of both
//
// Consecutive rows of one station and month (one station and day in
// Horário) make one record; a row of another station, month or day stores
// the record and starts the next. The date is a date cell or a number (the
// workbook's serial, counted as the workbook counts its date cells); a day
// the workbook does not tell (serial 0, Excel's 29 February 1900, a negative
// serial of a writer whose count is not known, an .xls day of 1 January 1900
// or before, or up to 28 February 1900 in an .xls that does not name its
// writer) is refused by its cell with the reason. A day kept as text is read
// where its order is certain (DatasTexto.h): "aaaa-mm-dd", as the Excel
// export writes the days before 1900; "dd/mm/aaaa" or "mm/dd/aaaa" where the
// text, or the other date texts of the column (their first days, in Mensal),
// tell the order; otherwise it is refused by its cell (in a sheet named as
// the export's that lacks the export's mark, with the advice to export
// again). Value texts are read by ConverterReal, status texts by
// ConverterInteiro; numeric cells are taken as numbers. In Diário and Mensal
// a value without a status gets status 1. Horário places each row at its own
// day and hour: the time in B plus 5 seconds, so 13:59:59.99 is hour 14 and
// 23:59:59.99 the next day's hour 0; an hour without a row stays null. Two
// rows of one station and day (hour in Horário, month in Mensal) are never
// one over the other: the second is refused by its cell, naming the first.
//
// TImportarThread is the work of one import on its worker, with the worker's
// own connection (Banco() on that thread). It writes a log beside the
// workbook (UTF-8, CR LF): its opening lines and, when the reading stops
// early, the row, column and cause. A file is stored in one transaction,
// whole or not at all: a cell that cannot be read, a record the storage
// refuses, a failure of the database, a workbook that cannot be read
// further or a stop the user asks for (while the workbook is opened or read,
// or before its records are confirmed) undoes the whole file (the log says
// so), and so does a crash. A stop that comes once the file is stored stops
// nothing: the log says the file was stored.
// Each import carries its own request: nothing is shared between two of them.

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "excel/logic/GravacaoImportacao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAcompanhamento;
class TBRegistro;
class TDBanco;
class TDRegistro;
class TLeitorPlanilha;

namespace ImportarExcel {

inline const QString TITULO_IMPORTACAO_EXCEL = QStringLiteral("Importando Para Excel");
inline const QString LEGENDA_IMPORTACAO_EXCEL = QStringLiteral("Importando...");
inline const QString MENSAGEM_IMPORTACAO_CONCLUIDA = QStringLiteral("Importação concluída com sucesso !!!");
inline const QString MENSAGEM_ERRO_IMPORTACAO = QStringLiteral("Erro na importação dos dados, ver arquivo de Log.");
// After a stop, which leaves nothing of the file.
inline const QString MENSAGEM_IMPORTACAO_INTERROMPIDA =
    QStringLiteral("Importação interrompida pelo usuário: nenhum registro do arquivo foi gravado.");
inline const QString MENSAGEM_QUALAGUA_INTERROMPIDA =
    QStringLiteral("Importação interrompida pelo usuário: nenhuma amostra do arquivo foi gravada.");
// What stopped a run before the log was made: the workbook's opening.
inline const QString LINHA_INTERROMPIDA_ABERTURA =
    QStringLiteral("Importação interrompida pelo usuário durante a abertura da planilha.");

// Positions of the measurement-type list: 1 "Escala" or "Pluviômetro",
// 2 "Linigrafo" or "Pluviógrafo", 3 "Data Logger".
inline constexpr int TIPO_MEDICAO_DATA_LOGGER = 3;

enum class TLayoutImportacao { Diario, Mensal, Horario, DuasLeiturasCota, DuasLeiturasChuva };

// Everything one import needs, carried into its worker.
struct TPedidoImportacao {
    QString Arquivo;
    TTipoRegistro Tipo = tregNenhum;
    int NivelConsistencia = NIVEL_BRUTO;
    int TipoMedicao = TIPO_MEDICAO_DATA_LOGGER;  // Horário and two readings of rain
    // The layout flags; the first set of the two readings of rain, Horário and
    // the two readings of stage wins, otherwise Diário, or Mensal with its flag.
    bool Mensal = false;
    bool Horario = false;
    bool DuasLeiturasCota = false;
    bool DuasLeiturasChuva = false;
    // The water-quality sample sheet (ImportacaoQualAgua.h), of kind 17,
    // read before any other layout is looked at.
    bool QualAgua = false;

    bool operator==(const TPedidoImportacao &) const = default;
};

TLayoutImportacao Layout(const TPedidoImportacao &pedido);
// Whether records of the kind can be built from the layout's rows: Diário and
// Mensal daily stage, discharge and rainfall (9, 12, 13), Horário the hourly
// kinds (11, 15, 25), the two readings of stage stage (9), those of rain
// two-reading rainfall (14).
bool LayoutAtende(TTipoRegistro tipo, TLayoutImportacao layout);
// The user level that stores the request's records: technicians for the
// column layouts, administrators for the water-quality sheets.
int NivelImportacao(const TPedidoImportacao &pedido);

// The log beside the workbook: its path without the extension, "_", the
// start's date "dd-MM-yyyy", a blank, its time "HHmmss" with the seconds
// written twice, ".txt" ("Cotas_13-12-2026 14302727.txt").
QString CarimboLog(const QDateTime &inicio);
QString ArquivoLog(const QString &planilha, const QDateTime &inicio);
// Removes the temporaries of the logs of `planilha` (any time) that no live
// run holds: what a killed import left beside the workbook. Returns how many
// files it removed.
int RemoverLogsAbandonados(const QString &planilha);
// The log's opening lines.
QStringList AberturaLog(const QDateTime &inicio);
// The closing lines of a water-quality sheet's log, written at `momento`:
// a blank, the rows read and processed, a blank, the end's mark.
QStringList FechamentoLogQualAgua(int lidas, int processadas, const QDateTime &momento);

class TImportarThread {
public:
    explicit TImportarThread(TPedidoImportacao pedido);

    // The run: the rights (technicians and administrators), the storage
    // object of the kind on this thread's connection, the workbook, the log
    // and the rows. Raises, with nothing written, when the user may not
    // store, the layout does not fit the kind, the workbook cannot be opened
    // or the log cannot be created. A failure in the rows and a stop asked
    // for (checked while the workbook is opened, before each row and before
    // the file is confirmed) end the reading with its line in the log; a
    // stop during the opening ends the run before the log is made.
    void Importar(TAcompanhamento &acompanhamento);

    const TPedidoImportacao Pedido;
    // The clock of the log's name and first line (local time; a test fixes it).
    std::function<QDateTime()> Relogio;
    // Opens the request's workbook (AbrirPlanilha, which honours the run's
    // stop): a test, or a checking harness, may look at the rows the import
    // reads.
    std::function<std::unique_ptr<TLeitorPlanilha>(const QString &, const TAcompanhamento &)> AbrirLeitor;
    // Told once the file's records are confirmed, before the log's last
    // lines (a test asks for a stop there); none by default.
    std::function<void()> DepoisDeGravar;

    // ---- What the last run did ----
    QString Log;
    // Rows taken into a record, and those whose records were stored.
    int LinhasLidas = 0;
    int LinhasProcessadas = 0;
    int RegistrosGravados = 0;
    // The line written to the log when the reading stopped early; empty
    // when it reached the sheet's end.
    QString Falha;
    // The user's stop undid the file.
    bool Interrompida = false;
    // The file was undone: nothing of it stays (RegistrosGravados and
    // LinhasProcessadas are 0).
    bool Desfeita = false;

    // Every row read was stored and nothing stopped the reading early.
    bool Sucesso() const { return Falha.isEmpty() && LinhasLidas == LinhasProcessadas; }
    // "Importação concluída com sucesso !!!", "Erro na importação dos dados,
    // ver arquivo de Log." or, after a stop, MENSAGEM_IMPORTACAO_INTERROMPIDA
    // (MENSAGEM_QUALAGUA_INTERROMPIDA).
    QString MensagemConclusao() const;
    // Shown before it for the water-quality sheets: "Importação concluida.
    // Foram importados " + rows processed + " registros."; empty otherwise.
    QString MensagemContagem() const;

private:
    // Ends the file's transaction: confirmed unless the file is undone (or
    // the confirmation fails or is stopped, which undoes it), with the log's
    // line of what stays after a reading that stopped early, and of a stop
    // that came once the file was stored.
    void Concluir(TDBanco &banco, const TAcompanhamento &acompanhamento,
                  const std::function<void(const QString &)> &escrever);
};

} // namespace ImportarExcel
