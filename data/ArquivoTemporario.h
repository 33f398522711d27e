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

// The name pattern of the temporaries of `arquivo`:
// "<folder>/.<name>.tarvo-XXXXXX" (hidden, marked; the X are letters and
// digits).
QString ModeloTemporario(const QString &arquivo);

// Makes a new, empty temporary beside `arquivo` (a free name of
// ModeloTemporario's pattern, in `caminho`) as any program makes a new file:
// the rights 0666 less the umask, by the system itself (and the folder's
// default rights and group, where it has them). Returns its descriptor, open
// to read and write and not passed on to other programs; the caller closes
// it. Raises EFalhaRecurso naming `arquivo` and the cause. (It lives with
// the rule's other opened files, in data/ArquivoDestino.cpp.)
int CriarTemporario(const QString &arquivo, QString &caminho);

// A new empty file beside `arquivo`, made by CriarTemporario and closed: the
// place to build a file that goes over `arquivo` only when complete
// (SubstituirArquivo). Raises EFalhaRecurso when the folder takes no file.
QString ReservarTemporario(const QString &arquivo);

// What the files SQLite keeps beside a target (-journal, -wal, -shm) are to
// the file that replaces it: only a database the program makes takes them
// with the old file (they belong to the old database, and SQLite would read
// them into the new one); beside any other file they are the user's own.
enum class TCompanheirosDestino { Manter, Remover };

// Puts `temporario` in the place of `arquivo` in one step (a reader sees the
// old file or the new one, never part of it). A file it replaces keeps its
// own mode and, where this process may give it, its group (the temporary
// takes them first); a new one keeps the mode it was made with. With
// TCompanheirosDestino::Remover the journal files beside `arquivo` are
// removed first. Raises EFalhaRecurso, `temporario` kept, when it cannot.
void SubstituirArquivo(const QString &temporario, const QString &arquivo,
                       TCompanheirosDestino companheiros = TCompanheirosDestino::Manter);
// Renames `de` over `para` in one step: empty when it went, or the cause of
// the failure as the user reads it ("o arquivo ou a pasta não existe"...).
QString RenomearSobre(const QString &de, const QString &para);
