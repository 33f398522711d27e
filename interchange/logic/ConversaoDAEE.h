#pragma once
// The conversion of the DAEE-SP import: the chosen DAEE stations' months of a
// period become rows of the intermediate database (a fresh file of the
// current schema, NovoArquivoIntermediario): the daily rainfall of "PLU"
// stations rows of `Chuvas`, the two daily stage readings (07:00 and 17:00)
// and their daily mean of "FLU" stations three rows of `Cotas`, their daily
// discharge a row of `Vazoes`. Every row is imported, raw (consistency level
// 1), with status "1" for a day with a value and "0" for a blank one.
//
// Source values are read from the working copy as texts: a text column as it
// stands, a number as its text in the locale's number format (a decimal
// comma in pt_BR; a single-precision column by its shortest single-precision
// text), a null as the empty text. Then the special texts of each series
// apply (ConversaoDAEE.cpp): "999,9" and the like mean no value, "9.999" a
// null value with status "1", a trailing minus sign of a stage reading goes
// to the front ("12-" is -12). The day's mean is (r1 + r2) / 2 of two whole
// readings (two readings "0" give a blank 0); a day with one reading keeps
// the other one blank and has no mean. Days past the month's end (Gregorian
// calendar) are blank.
//
// Source rows are taken in order of prefix, then month. The station counters
// are written, per station, into the summary entries of the log text:
// "|<prefix>   PLU   <name>   Chuva: <n>" for rainfall; "   Cota: ",
// "   Cota2: " and "   Vazão: " for stage and discharge (after the last
// station the labels end at the colon: "   Cota:<n>").
//
// Each conversion writes in one transaction of the intermediate database: a
// conversion that fails, or is stopped, leaves it as it was and raises
// (TExcecao with the cause; EParadaPedida for a stop).

#include "interchange/logic/AnaliseDAEE.h"

#include <QString>
#include <QStringList>

class TAcompanhamento;
class TDBanco;

// The labels of the summary entries.
inline const QString ROTULO_DAEE_CHUVA = QStringLiteral("   Chuva: ");
inline const QString ROTULO_DAEE_COTA = QStringLiteral("   Cota: ");
inline const QString ROTULO_DAEE_COTA2 = QStringLiteral("   Cota2: ");
inline const QString ROTULO_DAEE_VAZAO = QString::fromUtf8("   Vazão: ");

// What one conversion did.
struct TResultadoConversaoDAEE {
    // The summary entries ("|" before each), to be appended to the window's
    // PLU or FLU log text.
    QString Log;
    // The rainfall counter: source rows inside the period (each takes a
    // `Chuvas` identifier, written or not).
    int Chuvas = 0;
    // The stage counter: statements written into `Cotas` and `Vazoes`.
    int Cotas = 0;
    // Rows written per table.
    int LinhasChuvas = 0;
    int LinhasCotas = 0;
    int LinhasVazoes = 0;
    // Source rows read (inside the period or not).
    int LinhasLidas = 0;
};

// The "PLU" and "FLU" conversions. `copia`: the open working copy of the DAEE
// file; `intermediario`: the connected intermediate database (the caller
// connects it and keeps it; both connections of the calling thread);
// `estacoes`: the chosen stations as the analysis lists show them (column 2
// of "Registro Correto" and "Pendência de Dados Cadastrais": a DAEE prefix
// or, for "PLU", its eight-digit form), matched by their integer value; the
// other texts are left out. Identifiers start after the highest one the
// intermediate database holds in the conversion's tables (1 in a fresh file).
// Progress: one step per source row, the source rows as the maximum; a stop
// asked for ends the conversion between rows (EParadaPedida).
TResultadoConversaoDAEE ConverterPluviometricos(TDBanco &copia, TDBanco &intermediario, const QStringList &estacoes,
                                                const TPeriodoDAEE &periodo, TAcompanhamento *relator = nullptr);
TResultadoConversaoDAEE ConverterFluviometricos(TDBanco &copia, TDBanco &intermediario, const QStringList &estacoes,
                                                const TPeriodoDAEE &periodo, TAcompanhamento *relator = nullptr);

// ---- The text rules, one value at a time (the conversions' own) ----

// A value of a month series: the number (NULO_REAL for a null) and its status
// (1 present, 0 blank).
struct TValorDAEE {
    double Valor;
    int Status;
};
// A rainfall text: empty, "888,8", "999,9", "888.8" or "999.9" is blank; the
// first "," becomes "."; otherwise a number written with a point
// (ECampoInvalido when it is none: no word, not even "null", stands for one).
TValorDAEE ValorChuvaDAEE(const QString &texto);
// A stage reading or a discharge text: empty, "99999,999", "100000" or
// "99999.999" is blank; "9.999" a null with status 1; every "," becomes ".";
// moverSinal (stage readings): the first "-" goes to the front.
TValorDAEE ValorCotaDAEE(const QString &texto, bool moverSinal);
// The day's mean of the texts of its two stage readings, each taken by
// ValorCotaDAEE's rules (the minus sign moved): blank when either has no
// value; a blank 0 when both are "0"; otherwise the half of the sum of the two
// whole readings (ECampoInvalido when one is not whole), status 1.
TValorDAEE MediaCotasDAEE(const QString &leitura1, const QString &leitura2);
