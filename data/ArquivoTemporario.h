#pragma once
// The program's own temporary files beside a target, and the failure of
// writing a file: what the rule of the files a user names (data/ArquivoDestino.h)
// and the making of new database files (data/Recurso.h) both need.

#include "core/Excecoes.h"

#include <QString>

// A resource that is missing or a file that cannot be written.
class EFalhaRecurso : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// What every temporary file of the program carries after the target's name,
// before its six random characters: a name no user gives a file, so that
// only the program's own temporaries are ever taken for abandoned ones.
inline constexpr char MARCA_TEMPORARIO[] = ".tarvo-";

// The name pattern of the temporaries of `arquivo` for QTemporaryFile:
// "<folder>/.<name>.tarvo-XXXXXX" (hidden, marked).
QString ModeloTemporario(const QString &arquivo);

// A new empty file beside `arquivo`, named by ModeloTemporario: the place to
// build a file that goes over `arquivo` only when complete (SubstituirArquivo).
// Raises EFalhaRecurso when the folder takes no file.
QString ReservarTemporario(const QString &arquivo);
// Puts `temporario` in the place of `arquivo` in one step (a reader sees the
// old file or the new one, never part of it); the journal files SQLite may
// have left beside `arquivo` are removed first, since they belong to the old
// file. Raises EFalhaRecurso, `temporario` kept, when it cannot.
void SubstituirArquivo(const QString &temporario, const QString &arquivo);
// Renames `de` over `para` in one step: empty when it went, or the cause of
// the failure as the user reads it ("o arquivo ou a pasta não existe"...).
QString RenomearSobre(const QString &de, const QString &para);
