#pragma once
// The first worksheet of a workbook, read a row at a time (AbrirPlanilha,
// in AberturaPlanilha.h, opens either format). Both formats give the same
// cells: empty, a number, a date, a text or a logical
// value. A date is its day number (days since 30 December 1899, the time as
// the fraction), as the workbook's own serial numbers count them.
//
// Rows come in sheet order with their numbers (1 is the sheet's first row);
// a row without any value is not given. Cells are addressed by column (0 is
// column A); a cell the row does not hold is empty. Neither reader holds the
// sheet in memory: each row is read when it is asked for.
//
// A file that is not a workbook, or one whose parts cannot be read, raises
// ELeitorPlanilha with the cause: at the opening when the damage is in the
// workbook's structure, when the row is reached when it is in the sheet.

#include "core/Excecoes.h"

#include <QList>
#include <QString>


class ELeitorPlanilha : public TExcecao {
public:
    using TExcecao::TExcecao;
};

enum class TTipoCelula { Vazia, Numero, Data, Texto, Logico };

struct TCelulaPlanilha {
    TTipoCelula Tipo = TTipoCelula::Vazia;
    double Numero = 0;  // a number, a date's day number, a logical value's 0 or 1
    QString Texto;      // a text
    // A date whose day the reader cannot tell: FreeXL gives 1 January 1900
    // for an .xls date cell of serial 1 and for every serial below it, where
    // other programs put the days before 1900. Only the .xls reader sets it.
    bool DiaIncerto = false;

    bool Vazia() const { return Tipo == TTipoCelula::Vazia; }
    // A number or a date.
    bool Numerica() const { return Tipo == TTipoCelula::Numero || Tipo == TTipoCelula::Data; }
    bool operator==(const TCelulaPlanilha &) const = default;
};

struct TLinhaPlanilha {
    int Numero = 0;
    // The cells with a value, by increasing column.
    QList<QPair<int, TCelulaPlanilha>> Celulas;

    const TCelulaPlanilha &Celula(int coluna) const;
    bool Vazia() const { return Celulas.isEmpty(); }
};

// Rows and columns of one worksheet of either format.
inline constexpr int LINHAS_PLANILHA = 1048576;
inline constexpr int COLUNAS_PLANILHA = 16384;

class TLeitorPlanilha {
public:
    virtual ~TLeitorPlanilha() = default;

    // The next row that holds a value; false after the last.
    virtual bool ProximaLinha(TLinhaPlanilha &linha) = 0;
    // Row `numero`: forward only, each at or after the last one asked for;
    // a row the sheet does not hold (or one passed by ProximaLinha) is empty.
    const TLinhaPlanilha &Linha(int numero);
    // How far the reading has gone, from 0 to 1000.
    virtual int Progresso() const = 0;
    // The name of the sheet read.
    virtual QString NomeFolha() const = 0;

private:
    TLinhaPlanilha m_proxima;  // read ahead, not given yet
    bool m_temProxima = false;
    bool m_fim = false;
    TLinhaPlanilha m_pedida;
};

// A workbook's serial of the 1900 date system and the program's day number.
// The system counts a 29 February 1900 that never was (serial 60), so a
// serial before 1 March 1900 (61) is one day less than the day number of the
// same date; from 1 March 1900 on they are equal. Serial 0 is read as 31
// December 1899 and the day that never was (60) as 1 March 1900. A negative
// serial, which Excel never writes, is what other programs (openpyxl,
// LibreOffice) write for a day before 30 December 1899: they count back
// from it (serial -1 is 29 December 1899), the time of day as what lies
// above the day (-0.75 is 29 December 1899, 06:00).
double DataDeSerialExcel(double serial);
double SerialExcelDeData(double data);
// Whether the day number is that of serial 0 (DataDeSerialExcel gives 31
// December 1899): a day that writers do not agree on. Excel shows it as "0
// January 1900", other programs as 30 December 1899, and openpyxl writes
// both 30 and 31 December 1899 so; a time of day alone also reads so.
bool SerialExcelAmbiguo(double data);
// Whether the day of a day number has a serial that every reader takes for
// that day: from 1 January 1900 (serial 1) on. Serial 0 shows as "0 January
// 1900" (a time of day to some readers) and a negative serial as no date at
// all, so a writer gives an earlier day as text.
bool DiaComSerialExcel(double data);

// "A", "Z", "AA" of a column (0 is A); "A1" of a cell.
QString LetraColuna(int coluna);
QString ReferenciaCelula(int coluna, int linha);
// The column and row of a reference ("B12", letters in either case);
// false when it is not one within the sheet's limits.
bool LerReferencia(QStringView referencia, int &coluna, int &linha);
