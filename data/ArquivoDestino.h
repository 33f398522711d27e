#pragma once
// The one way a file the user chose is written (interchange export, Excel
// export, logs, reports): never over the open database or one of the files
// SQLite keeps beside it (-wal, -shm, -journal); always into a temporary file
// beside the target that takes the target's place in one rename once it is
// complete and closed. A run that fails, stops or is killed leaves the target
// byte for byte as it was; the temporary goes with the object, and one that a
// killed process left goes with the next writer of the same target.
//
// Replacing a file is a save, with a save's rights: an existing file is
// replaced only where this user may change that file itself (the folder's
// right to make files is not enough), a symbolic link is followed to the file
// it names (which gets the new bytes; the link stays), a file with other
// names (hard links) is refused, and a database is replaced only when no
// other connection has it open. The temporary is its owner's alone while it
// is written; just before the rename it takes the rights of the file it
// becomes: those of the file it replaces (mode and group), or those any
// program's new file gets (0666 less the umask). The files SQLite keeps
// beside the target go with the old file only when the new one is a
// database the program makes.
//
// The temporary is ".<name>.tarvo-XXXXXX-HHHHHHHH" beside the target
// (ModeloTemporario of data/ArquivoTemporario.h: six letters or digits and a
// digest of them and the name), tried first under a few names of the
// target's own: only names the program makes are ever removed as abandoned
// (EhNomeTemporario), never a user's own ".<name>.backup" or
// ".<name>.tarvo-backup". A writer looks for those of a killed run under its
// target's names (and those of earlier versions), and the first writer of a
// run in a folder has every marked file there looked at once (one made under
// a name drawn at random, one of a target not written again), on a thread of
// its own: the write never waits for the folder to be read. Its writer holds
// a lock on it (flock) for as long as it lives, so a temporary is known to
// be abandoned when its lock can be taken: a writer of another process or
// thread that is still at work keeps its file.
//
// A writer that adds to an existing database (the interchange "add") keeps
// every other writer out of it from its copy to its rename: SQLite's own lock
// on the target is held the whole time (TTravaBancoDestino), and before the
// rename the writer checks that the target is the file it copied, unchanged.
// The rules of the path and the rights are in data/CaminhoDestino.h; the
// engine's lock is reached through data/TravaBancoDestino.h.

#include "core/MensagensSQLite.h"
#include "data/ArquivoTemporario.h"
#include "data/ExcecoesDados.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <memory>

class QSqlDatabase;
class TDBanco;
class TTravaBancoDestino;

// What the files SQLite keeps beside a target (-journal, -wal, -shm) are to
// the file that replaces it: only a database the program makes takes them
// with the old file (they belong to the old database, and SQLite would read
// them into the new one); beside any other file they are the user's own.
enum class TCompanheirosDestino { Manter, Remover };

// Why a write to `arquivo` failed, in Portuguese, from the system's error
// number of the failure (`erro`: errno right after it): "o disco está
// cheio", the size a process may write, no right to write...
QString MotivoGravacao(const QFileDevice &arquivo, int erro = errno);
// The cause of a failed write that the system's error number `erro` names
// (a full disk, the size a process may write, no right to write, a medium
// only read, a failing disk), in Portuguese; empty for any other number.
QString MotivoGravacaoSistema(int erro);
// The same for a write that failed on the SQLite connection `db` whose
// failure SQLite tells (`texto`) only as a failing disk ("disk I/O error" of
// a write past the size a process may write): the cause the system gave the
// connection; empty for any other failure.
QString MotivoGravacaoConexao(const QSqlDatabase &db, const QString &texto);

// True when `arquivo` is the file of the open database `banco` or one of its
// companion files (-wal, -shm, -journal), whether or not they exist now. From
// any thread: the file SQLite opened for `banco` and its companions are
// compared with `arquivo` on the disk (stat: a link or another name of the
// same file is the file), and no Qt connection is used. What a file named for
// reading is checked with is in data/BancosAbertos.h
// (RecusarLeituraDeBancoAberto).
bool EhArquivoOuCompanheiroDoBanco(TDBanco &banco, const QString &arquivo);

// Raises EFalhaRecurso naming the file when `arquivo` is the application-wide
// database's file or one of its companions (EhArquivoOuCompanheiroDoBanco),
// by any of its names (a link to it too), on any thread.
void RecusarArquivoDoBanco(const QString &arquivo);

// Raises EFalhaRecurso naming the file when `arquivo`, a file a user names
// for a reader that opens it through SQLite (an SQLite source copied or
// imported), is the application-wide database itself (it would be imported
// into itself) or one of the files SQLite keeps beside a database the process
// has open (SQLite would take it for a database of its own, and its close
// would drop the locks held on it: RecusarLeituraDeBancoAberto refuses any
// file SQLite has open, for the readers that open files themselves). Any
// other database the process has open is read beside it: SQLite shares its
// locks. By identity on the disk, nothing opened; on any thread.
void RecusarFonteSQLiteDoBanco(const QString &arquivo);

// What TArquivoDestino refuses before it makes anything, checked without
// making anything (a command that asks the user more first): the open
// database and its companions, a folder, something that is not a regular
// file (a named pipe, a device: MotivoNaoArquivoComum), a link the system
// would not follow (ArquivoReal), a file this user may not change or that
// has other names (MotivoSemDireitoSubstituir), and, for a writer that makes
// a database (TCompanheirosDestino::Remover), a database another connection
// has open. Raises EFalhaRecurso naming the file and the cause.
void ConferirDestino(const QString &arquivo, TCompanheirosDestino companheiros = TCompanheirosDestino::Manter);

class TArquivoDestino {
public:
    // Refuses what ConferirDestino refuses, removes the temporaries that no
    // live writer owns (under the target's own names, VagasTemporario; and
    // has every marked one of the folder removed the first time in a run, on
    // the sweep's thread: RemoverTemporariosAbandonadosDaPasta), and makes the new, empty
    // temporary (CriarTemporario) beside the file the target names (the file
    // a symbolic link names). A writer that makes a database gives
    // TCompanheirosDestino::Remover: the target's -journal, -wal and -shm
    // then go with the old file (SubstituirArquivo), which is replaced only
    // when no other connection has it open. Raises EFalhaRecurso; nothing
    // changes then.
    explicit TArquivoDestino(const QString &arquivo,
                             TCompanheirosDestino companheiros = TCompanheirosDestino::Manter);
    // Without Concluir: the temporary and its companion files are removed.
    ~TArquivoDestino();
    TArquivoDestino(const TArquivoDestino &) = delete;
    TArquivoDestino &operator=(const TArquivoDestino &) = delete;

    // The file the user named, and the file it names (the same file, or the
    // one a symbolic link leads to) that the temporary replaces.
    const QString &Arquivo() const { return m_arquivo; }
    const QString &Alvo() const { return m_alvo; }
    const QString &Temporario() const { return m_temporario; }

    // Opens the temporary for writing through `arquivo` (a file object the
    // caller keeps, with no name yet), emptied: a descriptor of its own of
    // the file this object made and locked (no second look-up of its name),
    // WriteOnly | Truncate and `modo`. False, with the cause in the object's
    // error, when it cannot.
    bool AbrirTemporario(QFile &arquivo, QIODevice::OpenMode modo = {}) const;

    // For a writer that adds to what the target (an SQLite file) holds:
    // takes SQLite's exclusive lock on the target and keeps it until the
    // object ends, so that no other connection, of another program or of
    // this one, reads or writes it meanwhile; then copies the target's bytes
    // (through the lock's own descriptor) and its -wal, when it has one, into
    // the temporary. Concluir then puts the temporary in its place only if
    // it is still the file copied, unchanged. Raises EFalhaRecurso naming
    // the file and the cause, ending in "nada foi gravado" when the file is
    // not there to add to: another connection has it open, it has a journal
    // of a write another program left half done (TemDiarioPendente), or the
    // copy cannot be written (MotivoGravacao: a full disk, the size a
    // process may write...).
    void CopiarDestino();

    // Checks that the temporary was closed cleanly (it exists, and no -wal or
    // -journal is left beside it: an SQLite file still open or cut short),
    // after CopiarDestino that the target is still the file copied, as it
    // was ("o arquivo ... foi alterado por outro programa durante a
    // exportação; nada foi gravado" otherwise), and puts it in the target's place in one rename (SubstituirArquivo:
    // a replaced file's mode and group stay, and the target's companion
    // files go only for a database). Raises EFalhaRecurso, the target as it
    // was, when it cannot.
    void Concluir();
    // Removes the temporary and its companions now (also what the destructor does).
    void Descartar();

    // Removes the temporaries beside `arquivo` that no live writer owns (the
    // marked names of this class and of a file built within one, each with
    // its companions), looking at every file of the folder. Returns how many
    // files it removed.
    static int RemoverAbandonados(const QString &arquivo);
    // The same under the target's own names only (VagasTemporario), in a few
    // steps whatever the folder holds: what each writer does first.
    static int RemoverAbandonadosDoDestino(const QString &arquivo);
    // The same for every target in `pasta` whose name matches the regular
    // expression `padraoNome` (a log whose name carries the time of its run).
    static int RemoverAbandonados(const QString &pasta, const QString &padraoNome);

    // Called by Concluir with the temporary once it is complete and checked,
    // before the target is checked and replaced (none by default): where a
    // test stops a run as a kill would, or lets another program at the
    // target.
    static inline void (*AoConcluir)(const QString &temporario) = nullptr;

private:
    QString m_arquivo;
    QString m_alvo;
    QString m_temporario;
    TCompanheirosDestino m_companheiros;
    int m_trava = -1;  // the open descriptor that holds the lock
    // SQLite's lock on the target a writer adds to, held from the copy to
    // the rename, and what the target was when copied.
    std::unique_ptr<TTravaBancoDestino> m_travaDestino;
    QByteArray m_marcaDestino;
};

// Puts `temporario` in the place of `arquivo` (the file a symbolic link
// names, when it is one) in one step: a reader sees the old file or the new
// one, never part of it. A file it replaces keeps its own mode and, where
// this process may give it, its group; a new one gets what any program's new
// file gets in that folder (0666 less the umask, or the folder's default
// rights): the temporary takes them just before the rename. With
// TCompanheirosDestino::Remover the file is a database: it is replaced only
// when no other connection has it open (SQLite's exclusive lock on it, held
// until it is gone: `trava` when the caller holds it already), the journal
// files beside it go first, and the old file, left without a name, is made
// unreadable to a connection that opened it before and waits for the lock.
// Refuses what MotivoSemDireitoSubstituir and MotivoNaoArquivoComum name.
// Raises EFalhaRecurso, `temporario` kept, when it cannot, naming `nome`
// (the file the user named; `arquivo` when empty).
void SubstituirArquivo(const QString &temporario, const QString &arquivo,
                       TCompanheirosDestino companheiros = TCompanheirosDestino::Manter,
                       const QString &nome = QString(), const TTravaBancoDestino *trava = nullptr);

// Writes `bytes` as the whole file `arquivo` by the rule of TArquivoDestino
// (a log, a text copy). Raises EFalhaRecurso, the target as it was.
void GravarArquivoDestino(const QString &arquivo, const QByteArray &bytes);

// Copies the file `origem` as the whole file `arquivo` by the same rule (a
// picture). Raises EFalhaRecurso naming the file and the cause.
void CopiarArquivoDestino(const QString &origem, const QString &arquivo);

// Writes a text copy or a log (BytesCopiaTexto: UTF-8, lines ended by CR LF)
// as the whole file `arquivo`, by the same rule: the open database and its
// companions are refused, and a failed write leaves the target as it was and
// no temporary. Raises EFalhaRecurso naming the file and the cause.
void GravarCopiaTexto(const QString &arquivo, const QString &texto);

// Ends an SQLite file that a writer filled: its WAL goes into the file and
// the file is put into rollback-journal mode, so it travels as one file; then
// it is read whole once (quick_check). Raises EFalhaRecurso when the file
// cannot be finished or is not sound. The file must have no open connection
// that writes.
void FinalizarArquivoSQLite(const QString &caminho);
