#pragma once
// The check of a database file before anything opens it for writing: a file
// chosen by the user (connect dialog, start-up settings) must be a database
// of this program. The file is only read: its first bytes are compared with
// the SQLite header and its table "Versao" is read on a read-only connection,
// so a refused file stays byte for byte as it was and gets no -wal or -shm
// beside it (a file already in WAL mode with a -wal file may get its -shm, as
// any reader would make).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct TConferenciaArquivoBanco {
    enum TEstado {
        Valido,       // an SQLite file with a readable "Versao" table
        Inexistente,  // no such file (or a folder)
        Vazio,        // 0 bytes
        NaoSQLite,    // no SQLite header
        NaoTarvo,     // SQLite, but no readable "Versao" table
    };
    TEstado estado = Inexistente;
    QString versao;    // the text read from "Versao" (Valido only)
    QString mensagem;  // Portuguese refusal naming the file; empty when Valido

    bool Aceito() const { return estado == Valido; }
};

// Reads, never writes, the file.
TConferenciaArquivoBanco ConferirArquivoBanco(const QString &arquivo);

// The first `tamanho` bytes of the file at `arquivo` (fewer when it is
// shorter), read through SQLite's own file layer: any file that may be an
// SQLite database this process has open is read so, never through a
// descriptor of its own. A process's POSIX locks on a file all go with the
// close() of any descriptor of it, SQLite's included (then another program
// would take the file for unused and remove its -wal); SQLite keeps such a
// descriptor open until the file's last lock goes. Empty, with the system's
// error number in `erro` (when given), when the file cannot be read.
QByteArray LerInicioArquivo(const QString &arquivo, int tamanho, int *erro = nullptr);

// The text of the file's table "Versao", read on a read-only connection that
// creates nothing beside the file; empty, with the reason in erro, when it
// cannot be read.
QString LerVersaoSomenteLeitura(const QString &arquivo, QString &erro);

class TDBanco;
class QSqlDatabase;

// Copies what the WAL of the SQLite file open on `banco` holds into the file
// and empties the WAL (a checkpoint), so what the connection committed is in
// the file itself and the file has grown to its size. Raises ESqlFalha with
// the system's cause of a write that failed (a full disk, the size a process
// may write: MotivoErroSistema), or SQLite's reason in Portuguese;
// nothing to do on a connection that is not an SQLite file's or one not in
// WAL mode.
void GravarWalNoArquivo(TDBanco &banco);

// The system's error number (errno) of the last read or write of an SQLite
// file that failed on the connection `db` ("disk I/O error" says no more: a
// full disk, the size a process may write...); 0 when none is known or the
// connection is not an SQLite file's.
int ErroSistemaConexao(const QSqlDatabase &db);

// The query of the URI that opens the SQLite file at `arquivo` only to read
// it for a moment (a check before it is opened, a source copied at once; the
// working database chooses with EscolherLeituraBanco): "mode=ro", and "&immutable=1" when the file is in WAL mode without a
// -wal file (or with an empty one) beside it. Such a file holds everything in
// itself, and opened so SQLite makes no -shm or -wal beside it: a file on a
// read-only medium or in a folder that takes no file is read, and no file is
// created next to the user's. A file in WAL mode with changes in its -wal on
// a medium nobody writes (TAcessoArquivos::Atual) is read with its -wal,
// nothing made beside it (LeWalEmMemoria: the connection must be readied
// before its first read).
QString ConsultaSomenteLeitura(const QString &arquivo);
// The whole URI of that: the file's absolute path, with the query above.
QString UriSomenteLeitura(const QString &arquivo);

// Whether a connection opened by the URI query `consulta` (or a whole URI)
// reads the -wal beside its file into its own memory: a file in WAL mode
// with changes in its -wal, on a medium nobody writes, where no -shm can be
// made. Such a connection is readied before its first read (exclusive
// locking, no copy of the -wal into the file when it closes), or it cannot
// read the file.
bool LeWalEmMemoria(const QString &consulta);

// What the system says of a database file's place, as the choice below asks
// it (the system's own answers by default; a test gives its own).
struct TAcessoArquivos {
    // The folder is on a medium nobody can write: a file system that takes
    // no write anywhere (SemGravacaoPorTipo of its type).
    std::function<bool(const QString &pasta)> MidiaSomenteLeitura;
    // The folder is on a mount that this machine may not write (statvfs:
    // ST_RDONLY). Others may write the same files through another mount (a
    // share mounted read-only here, a read-only view of a folder).
    std::function<bool(const QString &pasta)> MontagemSomenteLeitura;
    // This process may read (R_OK) or write (W_OK) the path as it stands.
    std::function<bool(const QString &caminho, int modo)> Permite;
    static const TAcessoArquivos &Sistema();
    // What a connection opened now asks: the system, or what a test put in
    // its place (TAcessoArquivosTeste).
    static const TAcessoArquivos &Atual();
};

// For its scope, the connections opened in this process ask `acesso` in
// place of the system (a test's file system: a read-only view of a folder, a
// medium nobody writes). One at a time; never while another thread connects.
class TAcessoArquivosTeste {
public:
    explicit TAcessoArquivosTeste(TAcessoArquivos acesso);
    ~TAcessoArquivosTeste();
    TAcessoArquivosTeste(const TAcessoArquivosTeste &) = delete;
    TAcessoArquivosTeste &operator=(const TAcessoArquivosTeste &) = delete;

private:
    TAcessoArquivos m_acesso;
};

// Whether a file system of type `tipo` (statfs: f_type) can be written by
// nobody: ISO 9660, squashfs, cramfs and EROFS always; UDF when mounted
// read-only here (`montagemSomenteLeitura`; UDF is written on rewritable
// discs, never by another machine through this mount). Any other type
// mounted read-only here (a network share, a read-only view of a folder) may
// be written by others elsewhere.
bool SemGravacaoPorTipo(quint64 tipo, bool montagemSomenteLeitura);

// What a file is read for: the working database, which others may write
// while it is open, or a source read once and at once (a file copied).
enum class TUsoLeitura { Trabalho, Momento };

// How the database at `arquivo` is opened when it cannot be written: the URI
// query, or why it cannot be read with the others who use it and what to do.
// Nobody can change a file on a medium nobody writes (MidiaSomenteLeitura):
// it is read "immutable", with nothing made beside it; one in WAL mode whose
// -wal came with it holding changes is read with its -wal, nothing made
// beside it either (WalEmMemoria, LeWalEmMemoria). Anywhere else, a
// read-only mount included, others may write it while it is read: "mode=ro"
// with SQLite's own locking, so every read sees what they committed; a file
// in WAL mode then needs its -shm, which must exist and be readable, or be
// made in the folder. A source read at once in WAL mode whose
// -wal holds nothing (or is not there) holds everything in itself: it is read
// "immutable" too (as ConsultaSomenteLeitura reads it), needing no -shm.
struct TLeituraBanco {
    QString Consulta;       // empty when refused
    QString Recusa;         // Portuguese, naming the file; empty when Consulta is given
    bool Imutavel = false;  // read "immutable": nothing is made beside the file
    // The -wal read into the connection's memory with the file: nothing is
    // made beside it (LeWalEmMemoria of Consulta).
    bool WalEmMemoria = false;
};
TLeituraBanco EscolherLeituraBanco(const QString &arquivo, const TAcessoArquivos &acesso = TAcessoArquivos::Atual(),
                                   TUsoLeitura uso = TUsoLeitura::Trabalho);

// Why the existing file at `arquivo` cannot be written as a database, as this
// process may write (a protected file, a folder that takes no new file for
// the journal, a medium nobody writes, a folder mounted read-only on this
// computer, as `acesso` tells them, or a -wal or -shm beside it that this
// process may not write: "o arquivo "<...-shm>" está protegido contra
// gravação; <what to do>", the companion's owner named); empty when it can,
// or when the file cannot be opened at all (the connection says why). The
// rights are asked of the system (faccessat), no file ever opened.
QString MotivoProtecaoGravacao(const QString &arquivo, const TAcessoArquivos &acesso = TAcessoArquivos::Atual());

// SQLite makes the -wal and -shm of a database in WAL mode with the mode of
// the database file itself: beside a file read while it was write-protected
// they would stay unwritable once the file gets its write right back, and
// every save would then fail ("attempt to write a readonly database"). This
// gives the companions of `arquivo` (-wal, -shm) that this user owns and
// whose owner may not write them the rights of a file of this user's: its
// owner writes it, and so do the group and the others that may read it,
// where a new file of the folder would let them (ModoArquivoNovo). Called
// before a database is opened and after a connection that only reads made
// them. Asked and changed by name (lstat, chmod), nothing opened; another
// user's companion, or one that is not a regular file, stays as it is.
void AjustarCompanheirosProprios(const QString &arquivo);

// What a check of every page of the SQLite file open on a connection found
// (PRAGMA quick_check: the file read once, no index compared with its
// table): whether it is damaged, and the tables the damage is in where the
// check tells them (a table whose first page is another's, a page of a
// table's tree), by name, each once.
struct TIntegridadeArquivo {
    bool Danificado = false;
    QStringList Tabelas;
    bool Interrompida = false;  // `parar` said so before the check ended
};
// The check of the file open on `banco`; nothing found on a connection that is
// not an SQLite file's. `parar`, asked now and then while the pages are
// read, ends the check early (Interrompida). Raises ESqlFalha when the file
// cannot be read for the check (not for damage, which is the answer).
TIntegridadeArquivo ConferirIntegridadeArquivo(TDBanco &banco, const std::function<bool()> &parar = {});

// True when banco is connected to the SQLite file at arquivo: the same file by
// its canonical path (links resolved) or by its identity on disk (the same
// device and inode: a hard link, another mount of the folder).
bool EhArquivoDoBanco(TDBanco &banco, const QString &arquivo);

// The same question about one path for several connections: the path's file
// is looked up on disk once, at the first connection that needs it, not once
// for each. The path must outlive the object.
class TArquivoEmDisco {
public:
    explicit TArquivoEmDisco(const QString &arquivo) : m_arquivo(arquivo) {}
    // EhArquivoDoBanco(banco, arquivo).
    bool AbertoEm(TDBanco &banco);

private:
    const QString &m_arquivo;
    // The path as the system takes it, once looked up.
    QByteArray m_caminho;
    bool m_procurado = false;
    bool m_existe = false;
    quint64 m_dispositivo = 0;
    quint64 m_no = 0;
};

// The schema version of the SQLite file open on banco (PRAGMA schema_version:
// it changes with every change of the file's tables and views), -1 when none
// is told, through the statement its connection keeps for it; nothing when
// the connection's statements do not run on the file directly. Raises when
// it cannot be read.
std::optional<qint64> VersaoEsquemaNativa(TDBanco &banco);

// A text of an SQLite file that is not valid UTF-8 (a byte of another
// encoding, a surrogate written in CESU-8): reading it puts U+FFFD in place
// of what does not decode.
struct TTextoNaoUtf8 {
    double RegistroID = 0;
    QString Coluna;
};
// The texts of the table that are not valid UTF-8, in row order, each with
// its row's RegistroID. None for a connection that is not an SQLite file or a
// table it lacks (or without RegistroID).
QList<TTextoNaoUtf8> TextosNaoUtf8(TDBanco &banco, const QString &tabela);

// One read transaction on the connection to an SQLite file that is only
// read, held for the scope: every statement reads the same state of the file,
// and the file's lock is taken (and its change counter read) once, not once
// per statement. Nothing on a closed connection or one of another kind. The
// connection is never written while it is held (a write would raise in it).
class TLeituraContinua {
public:
    explicit TLeituraContinua(TDBanco &banco);
    ~TLeituraContinua();
    TLeituraContinua(const TLeituraContinua &) = delete;
    TLeituraContinua &operator=(const TLeituraContinua &) = delete;

private:
    TDBanco &m_banco;
    // The file's handle whose transaction this object began (null: none).
    void *m_handle = nullptr;
};
