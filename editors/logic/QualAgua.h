#pragma once
// The water-quality editor without widgets: the possible ranges of the
// parameters (table A) and the rows checked only against the normal range
// (list B), the check of a value as its cell edit ends, reading the
// window's texts into the record, what the grid shows of a record, the text
// copy, and the block layout of the report's parameter table.

#include "editors/logic/TextoCopia.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class TBQualAgua;

inline constexpr int LINHAS_QUALAGUA = 147;

// ---- Ranges ----------------------------------------------------------------------------

// A row with a possible range: bounds in ten-thousandths of the parameter's
// unit (both allowed), the two fields of the message as they stand, and
// whether the normal range is checked after it.
struct TFaixaPossivel {
    int linha;
    std::int64_t minimo, maximo;
    QString primeiro, segundo;
    bool normal;
};
// The row's possible range, or nullptr when it has none.
const TFaixaPossivel *FaixaPossivel(int linha);
const QList<TFaixaPossivel> &FaixasPossiveis();
// The rows with a normal range and no possible range; their normal check
// runs only for values from -1000000 to 100000000 (both included).
const QList<int> &LinhasSoFaixaNormal();
inline constexpr std::int64_t LISTA_B_MINIMO = -1000000LL * 10000;
inline constexpr std::int64_t LISTA_B_MAXIMO = 100000000LL * 10000;

// ---- The value check --------------------------------------------------------------------

inline constexpr const char *MSG_INFORME_ESTACAO = "Informe a estação.";

// What the end of a cell edit shows (empty: nothing) and whether the cell is emptied.
struct TChecagemValor {
    QString mensagem;
    bool esvaziar = false;
};
// The check of the text typed in row 1 to 147 with the station code of the
// window: a text that is not a number (or is empty) gets nothing; an empty
// code only "Informe a estação."; a value outside the row's possible range
// the refusal (cell emptied); otherwise, where the row has a normal range
// and the code's first character is a digit 1 to 9 (the region), a value
// outside that region's range the warning (the value stays). Values are
// compared as counts of ten-thousandths.
TChecagemValor ChecarValorQualAgua(const QString &codigoEstacao, int linha, const QString &texto);

// ---- Reading and showing ---------------------------------------------------------------

// The window's texts as typed (masks cleared) and the grid's cells.
struct TCamposQualAgua {
    QString data, hora, numMedicao;
    QString posHoriz, posVert, choveu;  // list values as text, empty for none
    QString profundidade;
    QStringList valores;                // 147 "Valor" cells
    QList<int> status;                  // 147 "Status" codes (0, 2 to 5)
};
// Validates every text against its data item in the window's order; raises
// the first item's invalid-data exception.
void ValidarCamposQualAgua(const TCamposQualAgua &campos);
// Stores the validated texts: each value with its status in the
// parameter's slot, a value with code 0 stored with code 1, a status
// without a value kept. Validate first: this writes as it goes.
void GravarCamposQualAgua(TBQualAgua &registro, const TCamposQualAgua &campos);

// What the grid shows of a record: the values in their items' formats
// (empty for null) and the statuses read through the slots, code 1 shown as 0.
struct TGradeQualAgua {
    QStringList valores;
    QList<int> status;
};
TGradeQualAgua GradeDoRegistro(const TBQualAgua &registro);

// The "#" and "Parâmetro" cells of row n: "001" and the item's name with
// " (unit)" unless the unit is "-".
QString NumeroLinhaQualAgua(int linha);
QString TituloLinhaQualAgua(int linha);
// The group of a row (0: 1-24, 1: 25-97, 2: 98-135, 3: 136-147).
int GrupoLinhaQualAgua(int linha);

// ---- Text copy --------------------------------------------------------------------------

struct TTextoQualAgua {
    TCampoTexto data, hora;                                        // masks cleared
    TCampoTexto numMedicao, posHoriz, posVert, choveu, profundidade;
    QStringList titulos;                                           // the grid's four headings
    QStringList numeros, parametros, valores;                      // 147 each
    QList<int> status;                                             // 147 codes
};
// After the base's text: the date and hour, "Coleta", the parameter table
// and the legend (no line end after it).
void TextoQualAgua(TTextoCopia &texto, const TTextoQualAgua &dados);
QString LegendaTextoQualAgua();
QString LegendaStatusQualAgua();  // "< - menor que; VA - valor aceito; ND - não detectado"

// ---- Report table ------------------------------------------------------------------------

// A row of the report's table with a value or a mark.
bool LinhaComDadoQualAgua(const QString &valor, int status);

// Where the k-th printed row goes: the page of the table (0 the page where
// it starts), the block across that page and the row in the block.
struct TPosicaoTabela {
    int pagina, bloco, linha;
};
// Blocks fit side by side while they end inside the band: the number of
// blocks of content width `largura` and gap `espaco` in a band (at least 1).
int BlocosPorPagina(double larguraFaixa, double largura, double espaco);
// Rows in `altura` below a heading of `alturaTitulos`, rows of `alturaLinha` (0 when none fits).
int LinhasPorBloco(double altura, double alturaTitulos, double alturaLinha);
// Places n rows: blocks of `primeira` rows on the first page, of `outras`
// on each further page, `blocos` blocks per page. A first page with no row
// room (primeira 0) leaves the table to the next page.
QList<TPosicaoTabela> DistribuirLinhas(int n, int primeira, int outras, int blocos);
