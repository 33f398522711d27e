#pragma once
// The program's own temporary files beside a target: how they are named,
// made and locked, and how those a killed run left are found and removed.
// The rule of the files a user names (data/ArquivoDestino.h) writes every
// file through one of them; what fails raises that rule's EFalhaRecurso
// (data/ExcecoesDados.h).

#include <QString>
#include <QStringList>

// What every temporary file of the program carries after the target's name,
// before its six letters or digits: a name no user gives a file, so that
// only the program's own temporaries are ever taken for abandoned ones.
inline constexpr char MARCA_TEMPORARIO[] = ".tarvo-";

// The longest name of a file (in bytes, as the system counts them) whose
// temporary carries the whole name: ".<name>.tarvo-XXXXXX" and the journal
// SQLite keeps beside it ("-journal") fit in the 255 bytes a name may have.
// A longer name is carried by its first part and a digest of the whole.
inline constexpr int NOME_INTEIRO_TEMPORARIO = 233;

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
// of it opened meanwhile. The first names tried are the target's own few
// (VagasTemporario), so that the temporary a killed run left is found
// without listing the folder; it holds the lock (flock) of a live writer
// when it returns, and this process knows it for a live one of its own
// (nothing of this process opens it to ask for its lock). Returns its
// descriptor, open to read and write and not passed on to other programs;
// the caller lets it go with FecharTemporario. Raises EFalhaRecurso naming
// `arquivo` and the cause (the folder, when it takes no new file).
int CriarTemporario(const QString &arquivo, QString &caminho);

// Closes the descriptor CriarTemporario gave (its lock goes with it): the
// temporary, if still there, may then be taken for an abandoned one.
void FecharTemporario(int fd);

// The names CriarTemporario tries first for `arquivo`, in order: a killed
// run's temporary is one of them (unless every one was taken by a live
// writer then).
QStringList VagasTemporario(const QString &arquivo);

// An open descriptor of the file holding its exclusive lock (the file made
// first when `criar`); -1 when it cannot be opened or another descriptor (a
// live run) holds the lock. Closing the descriptor lets the lock go.
int TravarArquivoExclusivo(const QString &caminho, bool criar = false);

// Removes the temporaries in `pasta` that no live writer owns, each with
// the files SQLite keeps beside it: the marked names (".<name>.tarvo-XXXXXX"
// and "..<name>.tarvo-XXXXXX.tarvo-YYYYYY" of a file built within one) of
// the targets whose name matches the regular expression `padraoNome`. A
// live writer of another process holds its temporary's lock; one of this
// process is known without opening its file. Returns how many files went.
int RemoverTemporariosAbandonados(const QString &pasta, const QString &padraoNome);

// The same under the target's own names only (VagasTemporario), in a few
// steps whatever the folder holds.
int RemoverTemporariosAbandonadosDoDestino(const QString &arquivo);

// Once in a run for each folder: every abandoned temporary in the folder of
// `arquivo`, whatever its target (one a killed run made under a name drawn
// at random, a leftover of an earlier version); the folder is listed the
// first time a writer targets it, never again in the same run. Returns how
// many files went.
int RemoverTemporariosAbandonadosDaPasta(const QString &arquivo);
