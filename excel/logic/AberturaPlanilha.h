#pragma once
// Opening a workbook by what the file holds, never by its name: a zip is an
// .xlsx workbook (TLeitorXlsx, the program's own reader), a compound
// document an old .xls workbook (TLeitorXls, through FreeXL).

#include "excel/logic/LeitorPlanilha.h"

#include <QString>

#include <memory>

enum class TFormatoPlanilha { Xlsx, Xls, Desconhecido };

// By the first bytes of the file; Desconhecido also for a file that cannot
// be read.
TFormatoPlanilha FormatoPlanilha(const QString &arquivo);
// The reader of the file's format, at its first worksheet; raises
// ELeitorPlanilha when the file cannot be read or is neither format.
std::unique_ptr<TLeitorPlanilha> AbrirPlanilha(const QString &arquivo);
