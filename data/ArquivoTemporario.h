#pragma once
// The program's own temporary files beside a target, and the failure of
// writing a file: what the rule of the files a user names (data/ArquivoDestino.h)
// and the making of new database files (data/Recurso.h) both need.

#include "core/Excecoes.h"
#include "data/TravaBancoDestino.h"

#include <QString>
#include <QStringList>

// A resource that is missing or a file that cannot be written.
class EFalhaRecurso : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// What every temporary file of the program carries after the target's name,
// before its six letters or digits: a name no user gives a file, so that
// only the program's own temporaries are ever taken for abandoned ones.
inline constexpr char MARCA_TEMPORARIO[] = ".tarvo-";

// The longest name of a file (in bytes, as the system counts them) whose
// temporary carries the whole name: ".<name>.tarvo-XXXXXX" and the journal
// SQLite keeps beside it ("-journal") fit in the 255 bytes a name may have.
// A longer name is carried by its first part and a digest of the whole.
inline constexpr int NOME_INTEIRO_TEMPORARIO = 233;

// The file a save of `arquivo` writes: its absolute path, with the symbolic
// links of its last part followed (a link stays a link, and the file it
// names gets the new bytes). Raises EFalhaRecurso when the links go round.
QString ArquivoReal(const QString &arquivo);

// How the temporaries of `arquivo` are named: "<folder>/.<name>.tarvo-"
// (hidden, marked), the name shortened to its first part and a digest of
// the whole when it is longer than NOME_INTEIRO_TEMPORARIO bytes. The file
// name part alone, without the folder and the mark, is NomeTemporarioCurto.
QString BaseTemporario(const QString &arquivo);
QString NomeTemporarioCurto(const QString &nome);

// The name pattern of the temporaries of `arquivo`: BaseTemporario and six
// letters or digits ("XXXXXX").
QString ModeloTemporario(const QString &arquivo);

// Makes a new, empty temporary beside `arquivo` (a free name of
// ModeloTemporario's pattern, in `caminho`), readable and writable by its
// owner alone while it is written (0600): another user never reads the
// bytes it will hold before they are the target's, nor keeps a descriptor
// of it opened meanwhile. SubstituirArquivo gives it the target's rights
// just before it takes the target's place. The first names tried are the
// target's own few (VagasTemporario), so that the temporary a killed run
// left is found without listing the folder; it holds the lock (flock) of a
// live writer when it returns. Returns its descriptor, open to read and
// write and not passed on to other programs; the caller closes it. Raises
// EFalhaRecurso naming `arquivo` and the cause (the folder, when it takes
// no new file). (It lives with the rule's other opened files, in
// data/ArquivoDestino.cpp.)
int CriarTemporario(const QString &arquivo, QString &caminho);

// The names CriarTemporario tries first for `arquivo`, in order: a killed
// run's temporary is one of them (unless every one was taken by a live
// writer then).
QStringList VagasTemporario(const QString &arquivo);

// A new empty file beside `arquivo`, made by CriarTemporario and closed: the
// place to build a file that goes over `arquivo` only when complete
// (SubstituirArquivo). Raises EFalhaRecurso when the folder takes no file.
QString ReservarTemporario(const QString &arquivo);

// What the files SQLite keeps beside a target (-journal, -wal, -shm) are to
// the file that replaces it: only a database the program makes takes them
// with the old file (they belong to the old database, and SQLite would read
// them into the new one); beside any other file they are the user's own.
enum class TCompanheirosDestino { Manter, Remover };

// Why this process may not replace the existing file `alvo` (a file, not a
// link) by a new one, in the user's words: the file's own rights refuse it a
// change (the folder's right alone is not enough), it has other names that
// would keep the old bytes, or it is another user's in a folder whose files
// only their owners replace. Empty when it may, or when there is no file.
QString MotivoSemDireitoSubstituir(const QString &alvo);

// Raises EFalhaRecurso naming `nome` when the lock on a database about to be
// replaced was not taken: "O banco de dados "<nome>" está aberto em outro
// programa ..." when another connection has it open, the file's own failure
// otherwise. Nothing when it is held.
void RecusarBancoAberto(const TTravaBancoDestino &trava, const QString &nome);

// Puts `temporario` in the place of `arquivo` (the file a symbolic link
// names, when it is one) in one step: a reader sees the old file or the new
// one, never part of it. A file it replaces keeps its own mode and, where
// this process may give it, its group; a new one gets what any program's new
// file gets in that folder (0666 less the umask, or the folder's default
// rights): the temporary takes them just before the rename. With
// TCompanheirosDestino::Remover the file is a database: it is replaced only
// when no other connection has it open (SQLite's exclusive lock on it, held
// until it is gone; TTravaBancoDestino, RecusarBancoAberto), and the journal
// files beside it go
// first. Refuses what MotivoSemDireitoSubstituir names. Raises
// EFalhaRecurso, `temporario` kept, when it cannot, naming `nome` (the file
// the user named; `arquivo` when empty).
void SubstituirArquivo(const QString &temporario, const QString &arquivo,
                       TCompanheirosDestino companheiros = TCompanheirosDestino::Manter,
                       const QString &nome = QString());
// Renames `de` over `para` in one step: empty when it went, or the cause of
// the failure as the user reads it ("o arquivo ou a pasta não existe"...).
QString RenomearSobre(const QString &de, const QString &para);
