#pragma once
// The program's own temporary files beside a target: how they are named,
// made and locked, and how those a killed run left are found and removed.
// The rule of the files a user names (data/ArquivoDestino.h) writes every
// file through one of them; what fails raises that rule's EFalhaRecurso
// (data/ExcecoesDados.h).

#include <QString>
#include <QStringList>

// What every temporary file of the program carries after the target's name:
// ".tarvo-", six letters or digits drawn for it, "-", and eight hexadecimal
// digits of a digest of the target's name and the six drawn: a name no user
// types, so that only the program's own temporaries are ever taken for
// abandoned ones (".notas.txt.tarvo-backup" is the user's).
inline constexpr char MARCA_TEMPORARIO[] = ".tarvo-";

// The longest name of a file (in bytes, as the system counts them) whose
// temporary carries the whole name: ".<name>.tarvo-XXXXXX-HHHHHHHH" and the
// journal SQLite keeps beside it ("-journal") fit in the 255 bytes a name may
// have. A longer name is carried by its first part and a digest of the whole.
inline constexpr int NOME_INTEIRO_TEMPORARIO = 224;

// How the temporaries of `arquivo` are named: "<folder>/.<name>.tarvo-"
// (hidden, marked), the name shortened to its first part and a digest of
// the whole when it is longer than NOME_INTEIRO_TEMPORARIO bytes. The file
// name part alone, without the folder and the mark, is NomeTemporarioCurto.
QString BaseTemporario(const QString &arquivo);
QString NomeTemporarioCurto(const QString &nome);

// The temporary of `arquivo` whose six drawn letters or digits are
// `sorteio`: BaseTemporario, `sorteio`, "-" and the digest of the two.
QString NomeTemporario(const QString &arquivo, const QString &sorteio);

// The name pattern of the temporaries of `arquivo`: BaseTemporario, six
// letters or digits and the digest ("XXXXXX-HHHHHHHH").
QString ModeloTemporario(const QString &arquivo);

// Whether the file name `nome` (without its folder; a companion SQLite keeps
// beside a temporary is named by the temporary's name) is one the program
// makes for a temporary: the mark with a digest that agrees with the name,
// or one of the names of a target's own that earlier versions tried first
// (".<name>.tarvo-000000" to "...-000003"), which no user gives a file
// either. Their names drawn at random carried no digest, and are taken for
// the user's.
bool EhNomeTemporario(const QString &nome);

// A regular expression of the mark of a temporary (MARCA_TEMPORARIO and what
// follows it), as the program wrote it in this version or in earlier ones,
// for the folders of the program's own where nothing else is ever made.
QString PadraoMarcaTemporario();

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
// the files SQLite keeps beside it: the names the program makes
// (EhNomeTemporario), ".<name>" + mark and "..<name>" + mark + mark of a file
// built within one, of the targets whose name matches the regular
// expression `padraoNome`. A live writer of another process holds its
// temporary's lock; one of this process is known without opening its file.
// The folder is read once, its names compared as they come. Returns how many
// files went.
int RemoverTemporariosAbandonados(const QString &pasta, const QString &padraoNome);

// The same under the target's own names only (VagasTemporario, and those of
// earlier versions), in a few steps whatever the folder holds.
int RemoverTemporariosAbandonadosDoDestino(const QString &arquivo);

// Once in a run for each folder: every abandoned temporary in the folder of
// `arquivo`, whatever its target (one a killed run made under a name drawn
// at random, one of a target not written again). The folder is read on a
// thread of its own, the first time a writer targets it and never again in
// the same run: the writer goes on at once, whatever the folder holds. The
// thread ends when nothing is left to read; a new one starts for the next
// folder. A fork in the process waits for the folder it reads (the child
// gets no half-done sweep), and so does the process's end.
void RemoverTemporariosAbandonadosDaPasta(const QString &arquivo);

// Returns once every folder asked for so far has been read and its abandoned
// temporaries removed (a test that looks at what the sweep left).
void AguardarVarreduraPastas();
