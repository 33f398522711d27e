#pragma once
// The import of the water-quality sample sheets of the Ondra-Ava sample
// program: one sample per row of the first worksheet, row 1 the headings,
// the samples from row 2 on while column A is not blank.
//
//   A  station code            an integer
//   B  date                    a date cell (its day is taken)
//   C  hour                    a date-time number, empty for 00:00
//   D  measurement number      blank or an integer
//   E  horizontal position     blank, a code or a name (ConverterPosicaoHorizontal)
//   F  vertical position       blank, a code or a name (ConverterPosicaoVertical)
//   G  rain                    blank or an integer
//   H  depth                   blank or a real number
//   I to KP  294 parameter columns, in pairs: the status column first, then
//            the value column. Each heading carries the parameter's code in
//            its characters 2 to 4 ("P001 Alcalinidade total" is parameter
//            1); a column whose code is blank is ignored.
//
// Every problem of a heading or a cell is a line of the import's log; a row
// with a problem is not stored and the next row is read. A clean row becomes
// one sample of the Importados area at level 1 ("Bruto"), the status read
// under code c being parameter c's (kept in its status slot by the storage).
// Only an administrator imports these sheets.

#include "core/Excecoes.h"
#include "core/RegistrosIntercambio.h"
#include "excel/logic/LeitorPlanilha.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TAcompanhamento;
class TDRegistro;
class TDIntercambioSerie;

namespace ImportarExcel {

// Sheet columns (0 is A) of the layout.
inline constexpr int COLUNA_QUALAGUA_ESTACAO = 0;
inline constexpr int COLUNA_QUALAGUA_DATA = 1;
inline constexpr int COLUNA_QUALAGUA_HORA = 2;
inline constexpr int COLUNA_QUALAGUA_NUM_MEDICAO = 3;
inline constexpr int COLUNA_QUALAGUA_POS_HORIZ = 4;
inline constexpr int COLUNA_QUALAGUA_POS_VERT = 5;
inline constexpr int COLUNA_QUALAGUA_CHOVEU = 6;
inline constexpr int COLUNA_QUALAGUA_PROFUNDIDADE = 7;
// I, the first of the parameter columns, and how many there are (to KP).
inline constexpr int COLUNA_QUALAGUA_PARAMETROS = 8;
inline constexpr int NUM_COLUNAS_QUALAGUA_PARAMETROS = 294;

// The horizontal and vertical position maps: the text, trimmed and in lower
// case, gives its code as text; any other text is returned as it is.
QString ConverterPosicaoHorizontal(const QString &texto);
QString ConverterPosicaoVertical(const QString &texto);
// The status code of a status cell's text (trimmed): empty 0, "1" 1,
// "<" or "2" 2, "VA" or "3" 3, "ND" or "4" 4, ">" or "5" 5; none for any
// other text.
std::optional<int> StatusQualAgua(const QString &texto);
// A cell as text, as the layout reads it: a whole number as its digits
// (61000000), another number (or a date's day number) in the locale's number
// format without group separators, a logical value
// "VERDADEIRO" or "FALSO", an empty cell "".
QString TextoCelulaQualAgua(const TCelulaPlanilha &celula);

// The parameter columns with a code.
struct TColunaQualAgua {
    int Coluna = 0;       // of the sheet, 0 is A
    bool Status = false;  // odd positions from I: status; even: value
    int Codigo = 0;       // the parameter, 1 to 147

    bool operator==(const TColunaQualAgua &) const = default;
};

struct TCabecalhoQualAgua {
    QList<TColunaQualAgua> Colunas;
    // "Erro no cabeçalho da coluna " + letters + "." of each column whose
    // code is not an integer from 1 to 147, in column order.
    QStringList Erros;
};

// Reads the headings (row 1) of the parameter columns.
TCabecalhoQualAgua LerCabecalhoQualAgua(const TLinhaPlanilha &titulos);

// One sample row checked: its log lines and, when it has none, the sample.
struct TLinhaQualAgua {
    QStringList Erros;
    ExQualAgua Amostra;

    bool Limpa() const { return Erros.isEmpty(); }
};

// A cell that cannot be read at all (a text in C that is not a number): the
// reading of the sheet ends at that row. Its message is the log's line.
class ECelulaQualAguaIlegivel : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// Checks the sheet row `linha` (data row `numero`, the sheet row minus one)
// in the layout's order, each step only while the row is clean: the
// station; the date and hour; D to H; the values; the statuses. A plain
// number in B is a serial counted as `contagem` says (the workbook's); a day
// the workbook does not tell is an error of the cell with its reason.
TLinhaQualAgua LerLinhaQualAgua(const TLinhaPlanilha &linha, int numero, const TCabecalhoQualAgua &cabecalho,
                                const TContagemSerial &contagem = {});

// What the reading of a sheet did: the rows read, those stored (never
// below 0), and the line that ended the reading early or the first heading
// error (empty when it reached the sheet's end).
struct TLeituraQualAgua {
    int LinhasLidas = 0;
    int LinhasProcessadas = 0;
    QString Falha;
    bool Interrompida = false;
    // The database failed, the workbook cannot be read further or the user
    // stopped the reading: the import undoes the whole file.
    bool Desfazer = false;
};

// The reading of the whole sheet on the import's worker, through the storage
// object of kind 17: the headings, then each row checked and, when clean,
// stored ("Linha N processada com sucesso."), each behind a savepoint of the
// import's transaction (SalvarNaImportacao). Each line goes to `escrever` at
// once, as one line (a line break of a text it quotes becomes a blank). A
// failing heading reads no row; a cell that cannot be read, a save that
// fails, a damaged sheet or a stop asked for (before each row, and after the
// last one) end the reading with a line of their own (the failing database,
// the damaged sheet and the stop with Desfazer).
TLeituraQualAgua LerPlanilhaQualAgua(TLeitorPlanilha &leitor, TDRegistro &armazenador,
                                     TDIntercambioSerie &intercambio, TAcompanhamento &acompanhamento,
                                     const std::function<void(const QString &)> &escrever);

} // namespace ImportarExcel
