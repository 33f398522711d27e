#pragma once
// The path and the rights of a file the user names, as the one writer
// (data/ArquivoDestino.h) needs them: the file a name leads to (its symbolic
// links followed as the system follows them), whether this user may replace
// it, and the rights the file that takes its place gets.

#include <QString>

#include <sys/types.h>

// The file a save of `arquivo` writes: its absolute path, every symbolic
// link on the way followed as the system follows it, name by name (a link
// stays a link, and the file it names gets the new bytes): a ".." after a
// folder link goes up from the folder the link leads to, not from the text.
// In a shared folder with the sticky bit that everyone may write (as /tmp),
// a link, to the file or to a folder on its way, is followed only where the
// system's protection of such folders (fs.protected_symlinks) lets a program
// follow it: a link of this user's, or of the folder's owner. The path is
// read, never opened. Raises EFalhaRecurso naming the file when the links go
// round or a link is one the system would not follow.
QString ArquivoReal(const QString &arquivo);

// Why this process may not replace the existing file `alvo` (a file, not a
// link) by a new one, in the user's words: the file's own rights refuse it a
// change (the folder's right alone is not enough), it has other names that
// would keep the old bytes, or it is another user's in a folder whose files
// only their owners replace. Empty when it may, or when there is no file.
QString MotivoSemDireitoSubstituir(const QString &alvo);

// Why `alvo` (the file a name leads to) is not a file a save may replace:
// something there that is not a regular file or a folder (a named pipe, a
// device, a socket), in the user's words ("não é um arquivo comum..."). Empty
// when there is nothing there, or a regular file or a folder.
QString MotivoNaoArquivoComum(const QString &alvo);

// Why a file of another user in the folder of `alvo` cannot be replaced,
// where the folder is one whose files only their owners replace (a shared
// folder with the sticky bit, as /tmp) and this user does not own it: empty
// otherwise. A folder's owner may replace any file in it.
QString MotivoPastaRestrita(const QString &alvo);

// The rights (permission bits) a new file made now in `pasta` gets from the
// system: 0666 less the umask, or the folder's default rights.
mode_t ModoArquivoNovo(const QString &pasta);

// Gives `temporario` the rights the file that takes the place of `arquivo`
// must have: the mode (and, where this process may give it, the group) of
// the existing file, or those of any program's new file in the folder (0666
// less the umask, or the folder's default rights).
void DarDireitosFinais(const QString &temporario, const QString &arquivo);
