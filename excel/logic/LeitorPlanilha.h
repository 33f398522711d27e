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

// Why the day of a date cell, or of a serial read as a date, cannot be told.
enum class TDiaIncerto {
    Nenhum,
    // FreeXL gives 1 January 1900 for an .xls date cell of serial 1 and for
    // every serial below it, where other programs put the days before 1900
    // (the day is then the first of them in the workbook's count: 31
    // December 1899 in LibreOffice's); in the 1904 date system, 2 January
    // 1904 for serial 1 and every serial below it (1 January 1904 and the
    // days before it).
    Xls,
    // Serial 0 of the 1900 system: Excel shows it as "0 January 1900", other
    // programs as 30 or 31 December 1899; a time of day alone reads so too.
    SerialZero,
    // A negative serial of the 1900 system from a writer whose count is not
    // known: openpyxl and LibreOffice count back from 30 December 1899,
    // XlsxWriter, libxlsxwriter, xlwt and Gnumeric from 31 December 1899, and
    // most of them say "Microsoft Excel" as the workbook's application.
    SerialNegativo,
    // Serial 60 in Excel's count: the 29 February 1900 that never was, which
    // Excel accepts when it is typed.
    DiaInexistente,
    // A serial from 1 to 60 of an .xls that does not say which program wrote
    // it: Excel's day (1 is 1 January 1900) or LibreOffice's, one day before
    // (1 is 31 December 1899).
    Inicio1900,
};

struct TCelulaPlanilha {
    TTipoCelula Tipo = TTipoCelula::Vazia;
    double Numero = 0;  // a number, a date's day number, a logical value's 0 or 1
    QString Texto;      // a text
    // A date whose day cannot be told: Numero is then only a guess.
    TDiaIncerto Incerteza = TDiaIncerto::Nenhum;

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

// How a workbook counts the days of its serials.
struct TContagemSerial {
    // The 1904 date system: serial 0 is 1 January 1904, and every writer
    // counts back from it alike.
    bool Sistema1904 = false;
    // The workbook says which program wrote it, and that program counts the
    // 1900 system's negative serials back from 30 December 1899 (openpyxl,
    // LibreOffice).
    bool NegativosDesde30Dezembro = false;
    // The workbook says LibreOffice wrote it, which counts every serial of
    // the 1900 system from 30 December 1899 (1 is 31 December 1899, 60 is 28
    // February 1900), where Excel's count, the others', has a 29 February
    // 1900 (serial 60) and 1 is 1 January 1900. From 1 March 1900 (61) on
    // they agree.
    bool InicioContinuo = false;
    // Why the workbook's serials from 1 to 60 are no certain day (Nenhum
    // when its writer's count is known).
    TDiaIncerto InicioIncerto = TDiaIncerto::Nenhum;

    bool operator==(const TContagemSerial &) const = default;
};

class TLeitorPlanilha {
public:
    virtual ~TLeitorPlanilha() = default;

    // How the workbook's serials count: its date cells are read so, and a
    // plain number that stands for a date is read with DataDeSerial.
    virtual TContagemSerial Contagem() const { return {}; }
    // The program's own mark on a workbook its export wrote (the value of
    // the custom document property MARCA_PLANILHA_PROGRAMA); empty when the
    // workbook carries none.
    virtual QString MarcaPrograma() const { return {}; }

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

// A workbook's serial of the 1900 date system in Excel's count and the
// program's day number. Excel counts a 29 February 1900 that never was
// (serial 60), so a serial before 1 March 1900 (61) is one day less than the
// day number of the same date; from 1 March 1900 on they are equal. Serial 0
// gives 31 December 1899 and the day that never was (60) 1 March 1900, days
// DataDeSerial never takes for them. A negative serial, which Excel never
// writes, is read as openpyxl and LibreOffice write a day before 30 December
// 1899: counted back from it (serial -1 is 29 December 1899), the time of day
// as what lies above the day (-0.75 is 29 December 1899, 06:00). Other
// writers count back from 31 December 1899: DataDeSerial tells where a
// workbook's count is known.
double DataDeSerialExcel(double serial);
double SerialExcelDeData(double data);
// The day number of a workbook's serial, as the workbook counts it: the 1900
// system in Excel's count (DataDeSerialExcel) or, where the workbook says
// LibreOffice wrote it, from 30 December 1899 for every serial; the 1904
// system from 1 January 1904, back from it before, the time of day as what
// lies above the day. Where the day is not certain, `incerto` says why and
// the day number is only a guess: serial 0; Excel's serial 60; a negative
// serial unless the workbook says its writer counts as openpyxl does; a
// serial from 1 to 60 where the workbook's count of them is not known
// (TContagemSerial::InicioIncerto, then the guess is LibreOffice's day).
double DataDeSerial(double serial, const TContagemSerial &contagem, TDiaIncerto &incerto);
// The reason, for a user, why the day of a cell cannot be told, with what to
// do; `data` is the day number DataDeSerial (or the reader) gives the cell.
QString MotivoDiaIncerto(TDiaIncerto incerto, double data);
// What a user does with a day before 1900 that a workbook cannot hold as a
// date every program reads alike.
inline const QString CONSELHO_DIAS_ANTES_1900 =
    QStringLiteral("escreva os dias anteriores a 1900 como texto aaaa-mm-dd (1850-03-01)");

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

// The custom document property the program's Excel export writes into its
// workbooks, and the value it gives it: a workbook carrying them was written
// by the export, which writes a day before 1900 only as the text
// "aaaa-mm-dd" and every other day as a date cell in Excel's count.
inline const QString MARCA_PLANILHA_PROGRAMA = QStringLiteral("Tarvo");
inline const QString VALOR_MARCA_EXPORTACAO = QStringLiteral("Exportação em colunas");

// "A", "Z", "AA" of a column (0 is A); "A1" of a cell.
QString LetraColuna(int coluna);
QString ReferenciaCelula(int coluna, int linha);
// The column and row of a reference ("B12", letters in either case);
// false when it is not one within the sheet's limits.
bool LerReferencia(QStringView referencia, int &coluna, int &linha);
