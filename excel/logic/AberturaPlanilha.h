#pragma once
// Opening a workbook by what the file holds, never by its name: a zip is an
// .xlsx workbook (TLeitorXlsx, the program's own reader), a compound
// document an old .xls workbook (TLeitorXls, through FreeXL).

#include "excel/logic/LeitorPlanilha.h"

#include <QString>

#include <memory>

class TAcompanhamento;

enum class TFormatoPlanilha { Xlsx, Xls, Desconhecido };

// By the first bytes of the file; Desconhecido also for a file that cannot
// be read.
TFormatoPlanilha FormatoPlanilha(const QString &arquivo);
// The reader of the file's format, at its first worksheet; raises
// ELeitorPlanilha when the file cannot be read or is neither format. What is
// read at the opening (an .xls whole, an .xlsx's shared texts) stops with
// EParadaPedida once a stop is asked for on `acompanhamento`.
std::unique_ptr<TLeitorPlanilha> AbrirPlanilha(const QString &arquivo, const TAcompanhamento *acompanhamento = nullptr);
