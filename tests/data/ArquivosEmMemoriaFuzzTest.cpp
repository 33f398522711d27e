// The fuzz harness's database file served from memory
// (tests/fuzz/ArquivosEmMemoriaFuzz.h): two connections of the process, one
// writing and one only reading as the import reads a user's file, see each
// other's commits through the image, while the disk file stays as it was and
// every other file still goes to the disk; the log's shared index and its
// locks live in the process, by SQLite's rules.

#include "../fuzz/ArquivosEmMemoriaFuzz.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

sqlite3 *AbrirNaImagem(const QString &arquivo, bool leitura)
{
    const QByteArray uri = (QUrl::fromLocalFile(arquivo).toString(QUrl::FullyEncoded)
                            + (leitura ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")))
                               .toUtf8();
    sqlite3 *h = nullptr;
    const int flags = SQLITE_OPEN_URI | (leitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    EXPECT_EQ(sqlite3_open_v2(uri.constData(), &h, flags, nullptr), SQLITE_OK);
    return h;
}

void ExecutarNaImagem(sqlite3 *h, const char *sql)
{
    char *erro = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &erro), SQLITE_OK) << (erro ? erro : "");
    sqlite3_free(erro);
}

// The first column of the first row of `sql`, as an integer.
sqlite3_int64 ValorNaImagem(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *c = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(h, sql, -1, &c, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    EXPECT_EQ(sqlite3_step(c), SQLITE_ROW) << sqlite3_errmsg(h);
    const sqlite3_int64 v = sqlite3_column_int64(c, 0);
    sqlite3_finalize(c);
    return v;
}

void InserirNaImagem(sqlite3 *h, const char *tabela, sqlite3_int64 valor, int bytes)
{
    const QByteArray sql = QByteArray("INSERT INTO ") + tabela + " VALUES (?1, zeroblob(?2))";
    sqlite3_stmt *c = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, sql.constData(), -1, &c, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_bind_int64(c, 1, valor);
    sqlite3_bind_int(c, 2, bytes);
    EXPECT_EQ(sqlite3_step(c), SQLITE_DONE) << sqlite3_errmsg(h);
    sqlite3_finalize(c);
}

QByteArray ConteudoNoDisco(const QString &arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(arquivo);
    return f.readAll();
}

// One file served for the whole suite (the harness names one per process);
// no file is served and the real VFS is the default again when it ends, so
// the suite runs again in the same process as it ran the first time.
class ImagemServidaFuzz : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pasta = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_pasta->isValid());
        s_servido = s_pasta->filePath(QStringLiteral("servido.db"));
        s_comum = s_pasta->filePath(QStringLiteral("comum.db"));
        // Made on disk before it is served, in the rollback journal's format,
        // as the harness copies the empty database.
        for (const QString &arquivo : {s_servido, s_comum}) {
            sqlite3 *h = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(arquivo).constData(), &h), SQLITE_OK);
            ExecutarNaImagem(h, "CREATE TABLE t (id INTEGER PRIMARY KEY, dados BLOB)");
            sqlite3_close(h);
        }
        s_disco = ConteudoNoDisco(s_servido);
        s_real = sqlite3_vfs_find(nullptr);
        ServirDaMemoria(QFile::encodeName(s_servido));
    }

    static void TearDownTestSuite()
    {
        DeixarDeServir();
        s_pasta.reset();
    }

    static inline std::unique_ptr<QTemporaryDir> s_pasta;
    static inline QString s_servido;
    static inline QString s_comum;
    static inline QByteArray s_disco;
    static inline sqlite3_vfs *s_real = nullptr;
};

TEST_F(ImagemServidaFuzz, TheReaderSeesEveryCommitOfTheWriterAndTheDiskFileStaysAsItWas)
{
    ASSERT_STRNE(sqlite3_vfs_find(nullptr)->zName, s_real->zName);
    sqlite3 *escritor = AbrirNaImagem(s_servido, false);
    // The harness's writer connects in write-ahead-log mode, as the driver does.
    ExecutarNaImagem(escritor, "PRAGMA journal_mode = WAL");
    EXPECT_EQ(ValorNaImagem(escritor, "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'"), 1);
    // Whatever the other tests of the suite left in the image.
    ExecutarNaImagem(escritor, "DELETE FROM t");
    sqlite3 *leitor = AbrirNaImagem(s_servido, true);
    EXPECT_EQ(ValorNaImagem(leitor, "SELECT count(*) FROM t"), 0);
    // Each commit read back by the other connection, the pages it had read
    // dropped in between: rows large enough to take pages of their own, and
    // enough of them to go through a checkpoint of the log into the file.
    sqlite3_int64 soma = 0;
    for (int lote = 1; lote <= 12; ++lote) {
        ExecutarNaImagem(escritor, "BEGIN IMMEDIATE");
        for (int i = 0; i < 40; ++i) {
            const sqlite3_int64 id = lote * 1000 + i;
            InserirNaImagem(escritor, "t", id, 3000);
            soma += id;
        }
        ExecutarNaImagem(escritor, "COMMIT");
        if (lote % 4 == 0)
            ExecutarNaImagem(escritor, "PRAGMA wal_checkpoint(TRUNCATE)");
        EXPECT_EQ(ValorNaImagem(leitor, "SELECT count(*) FROM t"), lote * 40) << "lote " << lote;
        EXPECT_EQ(ValorNaImagem(leitor, "SELECT sum(id) FROM t"), soma) << "lote " << lote;
        EXPECT_EQ(ValorNaImagem(leitor, "SELECT sum(length(dados)) FROM t"), sqlite3_int64(lote) * 40 * 3000);
    }
    ExecutarNaImagem(escritor, "DELETE FROM t WHERE id % 2 = 0");
    EXPECT_EQ(ValorNaImagem(leitor, "SELECT count(*) FROM t"), 12 * 20);
    EXPECT_EQ(ValorNaImagem(leitor, "SELECT count(*) FROM pragma_quick_check WHERE quick_check = 'ok'"), 1);
    EXPECT_EQ(ValorNaImagem(escritor, "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
    // A reader only reads: its writes are refused as on disk.
    EXPECT_NE(sqlite3_exec(leitor, "DELETE FROM t", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(ValorNaImagem(escritor, "SELECT count(*) FROM t"), 12 * 20);
    sqlite3_close(leitor);
    sqlite3_close(escritor);

    // Nothing of that reached the disk: the file as it was made, no log
    // beside it.
    EXPECT_EQ(ConteudoNoDisco(s_servido), s_disco);
    EXPECT_FALSE(QFile::exists(s_servido + QStringLiteral("-wal")));
    // A connection opened later still finds the rows in memory.
    sqlite3 *outro = AbrirNaImagem(s_servido, true);
    EXPECT_EQ(ValorNaImagem(outro, "SELECT count(*) FROM t"), 12 * 20);
    sqlite3_close(outro);
}

TEST_F(ImagemServidaFuzz, AFileNotServedGoesToTheDisk)
{
    const QByteArray antes = ConteudoNoDisco(s_comum);
    sqlite3 *h = AbrirNaImagem(s_comum, false);
    ExecutarNaImagem(h, "PRAGMA journal_mode = DELETE");
    InserirNaImagem(h, "t", 1, 20000);
    sqlite3_close(h);
    const QByteArray depois = ConteudoNoDisco(s_comum);
    EXPECT_GT(depois.size(), antes.size() + 16000);
    // Read back from the disk by the real VFS itself.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(s_comum).constData(), &h, SQLITE_OPEN_READONLY, s_real->zName),
              SQLITE_OK);
    EXPECT_EQ(ValorNaImagem(h, "SELECT length(dados) FROM t WHERE id = 1"), 20000);
    sqlite3_close(h);
}

// The log's image through the VFS's own calls, as SQLite makes them: what a
// truncation cuts off reads as zeros when the file grows again, a read past
// the end is short and zero-filled, and an empty or deleted log does not
// exist.
TEST_F(ImagemServidaFuzz, TheLogsImageAnswersAsAFileOnDisk)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    QByteArray nome(vfs->mxPathname + 1, '\0');
    ASSERT_EQ(vfs->xFullPathname(vfs, QFile::encodeName(s_servido + QStringLiteral("-wal")).constData(),
                                 int(nome.size()), nome.data()),
              SQLITE_OK);
    int existe = -1;
    // Whatever the other tests left of it.
    vfs->xDelete(vfs, nome.constData(), 0);
    ASSERT_EQ(vfs->xAccess(vfs, nome.constData(), SQLITE_ACCESS_EXISTS, &existe), SQLITE_OK);
    EXPECT_EQ(existe, 0);
    std::unique_ptr<char[]> bloco(new char[size_t(vfs->szOsFile)]());
    auto *f = reinterpret_cast<sqlite3_file *>(bloco.get());
    EXPECT_EQ(vfs->xOpen(vfs, nome.constData(), f, SQLITE_OPEN_READWRITE | SQLITE_OPEN_WAL, nullptr),
              SQLITE_CANTOPEN);
    int saida = 0;
    ASSERT_EQ(vfs->xOpen(vfs, nome.constData(), f, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_WAL,
                         &saida),
              SQLITE_OK);
    EXPECT_TRUE(saida & SQLITE_OPEN_READWRITE);
    EXPECT_FALSE(saida & SQLITE_OPEN_READONLY);
    ASSERT_EQ(vfs->xAccess(vfs, nome.constData(), SQLITE_ACCESS_EXISTS, &existe), SQLITE_OK);
    EXPECT_EQ(existe, 0) << "empty";

    const char escritos[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    ASSERT_EQ(f->pMethods->xWrite(f, escritos, 36, 0), SQLITE_OK);
    sqlite3_int64 tamanho = 0;
    ASSERT_EQ(f->pMethods->xFileSize(f, &tamanho), SQLITE_OK);
    EXPECT_EQ(tamanho, 36);
    ASSERT_EQ(vfs->xAccess(vfs, nome.constData(), SQLITE_ACCESS_EXISTS, &existe), SQLITE_OK);
    EXPECT_EQ(existe, 1);

    ASSERT_EQ(f->pMethods->xTruncate(f, 10), SQLITE_OK);
    ASSERT_EQ(f->pMethods->xWrite(f, "XY", 2, 30), SQLITE_OK);
    ASSERT_EQ(f->pMethods->xFileSize(f, &tamanho), SQLITE_OK);
    EXPECT_EQ(tamanho, 32);
    char lidos[40];
    std::memset(lidos, '#', sizeof lidos);
    ASSERT_EQ(f->pMethods->xRead(f, lidos, 32, 0), SQLITE_OK);
    EXPECT_EQ(QByteArray(lidos, 10), QByteArray("0123456789"));
    EXPECT_EQ(QByteArray(lidos + 10, 20), QByteArray(20, '\0'));
    EXPECT_EQ(QByteArray(lidos + 30, 2), QByteArray("XY"));

    std::memset(lidos, '#', sizeof lidos);
    EXPECT_EQ(f->pMethods->xRead(f, lidos, 8, 28), SQLITE_IOERR_SHORT_READ);
    EXPECT_EQ(QByteArray(lidos, 8), QByteArray("\0\0XY\0\0\0\0", 8));
    std::memset(lidos, '#', sizeof lidos);
    EXPECT_EQ(f->pMethods->xRead(f, lidos, 4, 100), SQLITE_IOERR_SHORT_READ);
    EXPECT_EQ(QByteArray(lidos, 4), QByteArray(4, '\0'));
    EXPECT_EQ(f->pMethods->xClose(f), SQLITE_OK);

    // Kept when closed, gone when deleted; never on disk.
    ASSERT_EQ(vfs->xAccess(vfs, nome.constData(), SQLITE_ACCESS_EXISTS, &existe), SQLITE_OK);
    EXPECT_EQ(existe, 1);
    EXPECT_EQ(vfs->xDelete(vfs, nome.constData(), 0), SQLITE_OK);
    ASSERT_EQ(vfs->xAccess(vfs, nome.constData(), SQLITE_ACCESS_EXISTS, &existe), SQLITE_OK);
    EXPECT_EQ(existe, 0);
    EXPECT_EQ(vfs->xDelete(vfs, nome.constData(), 0), SQLITE_IOERR_DELETE_NOENT);
    EXPECT_FALSE(QFile::exists(s_servido + QStringLiteral("-wal")));
}

// A reader's snapshot holds while the writer commits: its read lock on the
// index keeps the writer from checkpointing past it, and it sees the new
// rows once it ends. No index file is made on disk.
TEST_F(ImagemServidaFuzz, AReadersSnapshotHoldsAgainstTheWritersCommitsAndCheckpoint)
{
    sqlite3 *escritor = AbrirNaImagem(s_servido, false);
    ExecutarNaImagem(escritor, "PRAGMA journal_mode = WAL");
    ExecutarNaImagem(escritor, "DELETE FROM t");
    InserirNaImagem(escritor, "t", 1, 10);
    sqlite3 *leitor = AbrirNaImagem(s_servido, true);
    ExecutarNaImagem(leitor, "BEGIN");
    EXPECT_EQ(ValorNaImagem(leitor, "SELECT count(*) FROM t"), 1);
    for (int i = 2; i <= 5; ++i)
        InserirNaImagem(escritor, "t", i, 5000);
    EXPECT_EQ(ValorNaImagem(leitor, "SELECT count(*) FROM t"), 1) << "the snapshot moved";
    // busy (1): the frames the reader may still need stay in the log.
    EXPECT_EQ(ValorNaImagem(escritor, "PRAGMA wal_checkpoint(TRUNCATE)"), 1);
    // One writer at a time: a second writing connection waits.
    sqlite3 *outro = AbrirNaImagem(s_servido, false);
    ExecutarNaImagem(escritor, "BEGIN IMMEDIATE");
    EXPECT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    ExecutarNaImagem(escritor, "COMMIT");
    ExecutarNaImagem(outro, "BEGIN IMMEDIATE");
    ExecutarNaImagem(outro, "COMMIT");
    ExecutarNaImagem(leitor, "COMMIT");
    EXPECT_EQ(ValorNaImagem(leitor, "SELECT count(*) FROM t"), 5);
    EXPECT_EQ(ValorNaImagem(escritor, "PRAGMA wal_checkpoint(TRUNCATE)"), 0);
    EXPECT_EQ(ValorNaImagem(leitor, "SELECT sum(id) FROM t"), 15);
    EXPECT_FALSE(QFile::exists(s_servido + QStringLiteral("-shm")));
    sqlite3_close(outro);
    sqlite3_close(leitor);
    sqlite3_close(escritor);
    EXPECT_FALSE(QFile::exists(s_servido + QStringLiteral("-shm")));
}

// The index's own calls, as SQLite makes them from two connections: one
// image of each region, a region made only when asked for, shared holds
// beside each other, an exclusive hold alone, and the index made anew (all
// zeros) once no connection has it mapped.
TEST_F(ImagemServidaFuzz, TheIndexIsOneImageWithLocksByTheRulesOfTwoConnections)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    QByteArray nome(vfs->mxPathname + 1, '\0');
    ASSERT_EQ(vfs->xFullPathname(vfs, QFile::encodeName(s_servido).constData(), int(nome.size()), nome.data()),
              SQLITE_OK);
    std::unique_ptr<char[]> blocos[2] = {std::unique_ptr<char[]>(new char[size_t(vfs->szOsFile)]()),
                                         std::unique_ptr<char[]>(new char[size_t(vfs->szOsFile)]())};
    sqlite3_file *f[2];
    for (int i = 0; i < 2; ++i) {
        f[i] = reinterpret_cast<sqlite3_file *>(blocos[i].get());
        ASSERT_EQ(vfs->xOpen(vfs, nome.constData(), f[i], SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_DB, nullptr),
                  SQLITE_OK);
        ASSERT_GE(f[i]->pMethods->iVersion, 2);
    }
    const sqlite3_io_methods &m = *f[0]->pMethods;
    constexpr int REGIAO = 32768;
    void volatile *p[2] = {};
    ASSERT_EQ(m.xShmMap(f[0], 0, REGIAO, 0, &p[0]), SQLITE_OK);
    EXPECT_EQ(p[0], nullptr) << "not made yet";
    ASSERT_EQ(m.xShmMap(f[0], 0, REGIAO, 1, &p[0]), SQLITE_OK);
    ASSERT_EQ(m.xShmMap(f[1], 0, REGIAO, 0, &p[1]), SQLITE_OK);
    ASSERT_NE(p[0], nullptr);
    EXPECT_EQ(p[0], p[1]);
    void volatile *segunda = nullptr;
    ASSERT_EQ(m.xShmMap(f[1], 1, REGIAO, 1, &segunda), SQLITE_OK);
    EXPECT_EQ(static_cast<volatile char *>(segunda) - static_cast<volatile char *>(p[0]), REGIAO);
    static_cast<volatile char *>(p[0])[100] = 7;
    EXPECT_EQ(static_cast<volatile char *>(p[1])[100], 7);

    const int SH = SQLITE_SHM_LOCK | SQLITE_SHM_SHARED, EX = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;
    const int SOLTA_SH = SQLITE_SHM_UNLOCK | SQLITE_SHM_SHARED, SOLTA_EX = SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE;
    struct TPasso {
        int Conexao, Deslocamento, N, Modo, Esperado;
    };
    const TPasso passos[] = {
        {0, 3, 1, SH, SQLITE_OK},         {1, 3, 1, SH, SQLITE_OK},         {1, 3, 1, SH, SQLITE_OK},
        {0, 3, 1, EX, SQLITE_BUSY},       {1, 3, 1, SOLTA_SH, SQLITE_OK},   {0, 3, 1, EX, SQLITE_OK},
        {1, 3, 1, SH, SQLITE_BUSY},       {1, 2, 2, EX, SQLITE_BUSY},       {1, 2, 1, EX, SQLITE_OK},
        {0, 2, 1, SH, SQLITE_BUSY},       {0, 3, 1, SOLTA_EX, SQLITE_OK},   {1, 3, 1, SH, SQLITE_OK},
        {0, 0, 1, EX, SQLITE_OK},         {1, 0, 8, EX, SQLITE_BUSY},       {0, 0, 1, SOLTA_EX, SQLITE_OK},
        {1, 2, 1, SOLTA_EX, SQLITE_OK},   {0, 4, 4, EX, SQLITE_OK},         {1, 7, 1, SH, SQLITE_BUSY},
        {0, 4, 4, SOLTA_EX, SQLITE_OK},   {1, 7, 1, SH, SQLITE_OK},         {1, 3, 1, SOLTA_SH, SQLITE_OK},
        {1, 7, 1, SOLTA_SH, SQLITE_OK},   {0, 0, 8, EX, SQLITE_OK},         {0, 0, 8, SOLTA_EX, SQLITE_OK},
        {1, 0, 8, EX, SQLITE_OK},         {1, 0, 8, SOLTA_EX, SQLITE_OK},
    };
    for (size_t i = 0; i < std::size(passos); ++i) {
        const TPasso &t = passos[i];
        EXPECT_EQ(m.xShmLock(f[t.Conexao], t.Deslocamento, t.N, t.Modo), t.Esperado) << "step " << i;
    }
    // A hold taken and not let go goes when its connection lets the index go.
    ASSERT_EQ(m.xShmLock(f[0], 5, 1, EX), SQLITE_OK);
    EXPECT_EQ(m.xShmUnmap(f[0], 0), SQLITE_OK);
    EXPECT_EQ(m.xShmLock(f[1], 5, 1, EX), SQLITE_OK);
    EXPECT_EQ(m.xShmLock(f[1], 5, 1, SOLTA_EX), SQLITE_OK);
    // Still mapped by the other: kept as it was.
    ASSERT_EQ(m.xShmMap(f[0], 0, REGIAO, 0, &p[0]), SQLITE_OK);
    EXPECT_EQ(static_cast<volatile char *>(p[0])[100], 7);
    EXPECT_EQ(m.xShmUnmap(f[0], 0), SQLITE_OK);
    EXPECT_EQ(m.xShmUnmap(f[1], 0), SQLITE_OK);
    // Mapped by none: made anew.
    ASSERT_EQ(m.xShmMap(f[0], 0, REGIAO, 0, &p[0]), SQLITE_OK);
    EXPECT_EQ(p[0], nullptr);
    ASSERT_EQ(m.xShmMap(f[0], 0, REGIAO, 1, &p[0]), SQLITE_OK);
    EXPECT_EQ(static_cast<volatile char *>(p[0])[100], 0);
    for (sqlite3_file *a : f)
        EXPECT_EQ(a->pMethods->xClose(a), SQLITE_OK);
    EXPECT_FALSE(QFile::exists(s_servido + QStringLiteral("-shm")));
}

// A second file served beside the first, written as the harness writes its
// current database (one connection, its lock held, its undo in memory):
// commits and a rollback land in its own image only, the disk file stays as
// it was, and the first file's image is untouched.
TEST_F(ImagemServidaFuzz, ASecondFileIsServedOnItsOwnAndItsRollbackUndoesOnlyItsImage)
{
    const QString segundo = s_pasta->filePath(QStringLiteral("segundo.db"));
    sqlite3 *h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(segundo).constData(), &h,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, s_real->zName),
              SQLITE_OK);
    ExecutarNaImagem(h, "CREATE TABLE u (id INTEGER PRIMARY KEY, dados BLOB)");
    sqlite3_close(h);
    const QByteArray disco = ConteudoNoDisco(segundo);
    sqlite3 *primeiro = AbrirNaImagem(s_servido, false);
    const sqlite3_int64 linhasDoPrimeiro = ValorNaImagem(primeiro, "SELECT count(*) FROM t");
    ServirDaMemoria(QFile::encodeName(segundo));

    h = AbrirNaImagem(segundo, false);
    for (const char *pragma : {"PRAGMA journal_mode = MEMORY", "PRAGMA synchronous = OFF",
                               "PRAGMA locking_mode = EXCLUSIVE"})
        ExecutarNaImagem(h, pragma);
    for (int i = 1; i <= 30; ++i)
        InserirNaImagem(h, "u", i, 2000);
    ExecutarNaImagem(h, "BEGIN");
    ExecutarNaImagem(h, "DELETE FROM u WHERE id > 10");
    InserirNaImagem(h, "u", 99, 50000);
    ExecutarNaImagem(h, "ROLLBACK");
    EXPECT_EQ(ValorNaImagem(h, "SELECT count(*) FROM u"), 30);
    EXPECT_EQ(ValorNaImagem(h, "SELECT sum(length(dados)) FROM u"), 30 * 2000);
    EXPECT_EQ(ValorNaImagem(h, "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"), 1);
    sqlite3_close(h);

    EXPECT_EQ(ConteudoNoDisco(segundo), disco);
    EXPECT_FALSE(QFile::exists(segundo + QStringLiteral("-journal")));
    EXPECT_EQ(ValorNaImagem(primeiro, "SELECT count(*) FROM t"), linhasDoPrimeiro);
    sqlite3_close(primeiro);
    // Opened again: the image, not the disk file.
    h = AbrirNaImagem(segundo, true);
    EXPECT_EQ(ValorNaImagem(h, "SELECT count(*) FROM u"), 30);
    sqlite3_close(h);
}

} // namespace
