// A working database that this process may only read, while others write
// it: it is read with SQLite's locking (never as an unchanging file unless
// its file system is one nobody writes; a folder mounted read-only here is
// written by others elsewhere), so every statement sees what the others
// committed; where the file cannot be read so, the connection is refused
// with the reason and what to do.

#include "common/PermissoesTeste.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "data/ArquivoBanco.h"
#include "data/CopiaArquivoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <linux/magic.h>
#include <unistd.h>

namespace {

QVariant ValorLeitura(TDBanco &banco, const QString &sql)
{
    QSqlQuery q(banco.Conexao());
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// A file in WAL mode with `linhas` rows, closed: no -wal or -shm beside it.
void CriarArquivoWalFechado(const QString &arquivo, int linhas)
{
    const QString nome = QStringLiteral("leitura-compartilhada");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Cotas (RegistroID DOUBLE PRIMARY KEY, Texto VARCHAR(200))")));
        ASSERT_TRUE(db.transaction());
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Cotas VALUES (?, ?)")));
        for (int i = 1; i <= linhas; ++i) {
            q.addBindValue(double(i));
            q.addBindValue(QString(150, QChar(u'a' + i % 26)));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    ASSERT_FALSE(QFile::exists(arquivo + QStringLiteral("-wal")));
}

// The colleague's batch `lote` (0, 1, 2...) of one transaction: 1000 new rows
// after the 2000 of CriarArquivoWalFechado and those of the batches before,
// and the first 100 * (lote + 1) rows changed, pages a reader had read among
// them.
void GravarLote(TDBanco &escritor, int lote)
{
    escritor.IniciarTransacao();
    QSqlQuery q(escritor.Conexao());
    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Cotas VALUES (?, ?)")));
    for (int i = 0; i < 1000; ++i) {
        q.addBindValue(double(2001 + lote * 1000 + i));
        q.addBindValue(QString(150, QChar(u'z')));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Cotas SET Texto = 'mudado' WHERE RegistroID <= %1").arg(100 * (lote + 1))));
    escritor.ConfirmarTransacao();
}

TEST(LeituraCompartilhada, AReaderOfAWalFileSeesWhatAWriterCommitsAfterItOpened)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("Tarvo.db"));
    CriarArquivoWalFechado(arquivo, 2000);

    // The colleague's program has the file open, its -wal and -shm made.
    TDBanco escritor;
    escritor.TipoBanco = tbdArquivoAccess;
    escritor.FonteDados = arquivo;
    escritor.Conectar();
    // Nothing written yet: its -wal is empty, as when the reader comes first.
    ASSERT_TRUE(QFile::exists(arquivo + QStringLiteral("-shm")));
    ASSERT_EQ(QFileInfo(arquivo + QStringLiteral("-wal")).size(), 0);
    // The reader may not write the file: its program opens it to be read.
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    TDBanco leitor;
    {
        const TSemSobreposicaoPermissoes semSobreposicao;
        leitor.TipoBanco = tbdArquivoAccess;
        leitor.FonteDados = arquivo;
        leitor.Conectar();
    }
    ASSERT_FALSE(leitor.MotivoSomenteLeitura().isEmpty());
    EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 2000);
    for (int lote = 0; lote < 3; ++lote) {
        ASSERT_NO_FATAL_FAILURE(GravarLote(escritor, lote));

        const int esperado = 3000 + lote * 1000;
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), esperado);
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("SELECT MAX(RegistroID) FROM Cotas")).toDouble(), double(esperado));
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Texto = 'mudado'")).toInt(),
                  100 * (lote + 1));
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
    // Still only read.
    QSqlQuery q(leitor.Conexao());
    EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM Cotas")));
    EXPECT_EQ(ValorLeitura(escritor, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 5000);
}

// What the system says, as the test wants it.
struct TAcessoLeituraTeste {
    bool midiaSomenteLeitura = false;  // a file system nobody writes
    bool pastaGravavel = true;
    bool indiceLegivel = true;
    bool montagemSomenteLeitura = false;  // the folder mounted read-only here

    TAcessoArquivos Acesso() const
    {
        const TAcessoLeituraTeste copia = *this;
        return TAcessoArquivos{[copia](const QString &) { return copia.midiaSomenteLeitura; },
                               [copia](const QString &) { return copia.montagemSomenteLeitura; },
                               [copia](const QString &caminho, int modo) {
                                   if (caminho.endsWith(QStringLiteral("-shm")))
                                       return modo == R_OK ? copia.indiceLegivel : false;
                                   return modo == W_OK ? copia.pastaGravavel : true;
                               }};
    }
};

TEST(LeituraCompartilhada, TheWayAFileOnlyReadIsOpenedFollowsWhatTheSystemSays)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString wal = pasta.filePath(QStringLiteral("Wal.db"));
    CriarArquivoWalFechado(wal, 10);
    const QString rollback = pasta.filePath(QStringLiteral("Rollback.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rollback"));
        db.setDatabaseName(rollback);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T (N INTEGER)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rollback"));
    const QString indice = wal + QStringLiteral("-shm");

    struct TCaso {
        const char *nome;
        QString arquivo;
        TAcessoLeituraTeste acesso;
        bool comIndice;  // a -shm beside the file
        QString consulta;
        bool recusado;
    };
    const TCaso casos[] = {
        {"read-only medium, WAL, no folder rights", wal, {true, false, false}, false, QStringLiteral("mode=ro&immutable=1"), false},
        {"read-only medium, rollback journal", rollback, {true, false, true}, false, QStringLiteral("mode=ro&immutable=1"), false},
        {"rollback journal, folder takes nothing", rollback, {false, false, true}, false, QStringLiteral("mode=ro"), false},
        {"WAL, folder takes the -shm", wal, {false, true, true}, false, QStringLiteral("mode=ro"), false},
        {"WAL, a readable -shm there", wal, {false, false, true}, true, QStringLiteral("mode=ro"), false},
        {"WAL, no -shm, folder takes nothing", wal, {false, false, true}, false, QString(), true},
        {"WAL, an unreadable -shm", wal, {false, true, false}, true, QString(), true},
        // A folder mounted read-only here on a file system others write (a
        // share, a read-only view): read with the others, never as unchanging.
        {"read-only mount, rollback journal", rollback, {false, false, true, true}, false, QStringLiteral("mode=ro"), false},
        {"read-only mount, WAL, a readable -shm there", wal, {false, false, true, true}, true, QStringLiteral("mode=ro"), false},
        {"read-only mount, WAL, no -shm", wal, {false, true, true, true}, false, QString(), true},
        {"read-only mount, WAL, an unreadable -shm", wal, {false, false, false, true}, true, QString(), true},
        // A file system nobody writes, mounted read-only as it must be.
        {"medium nobody writes, WAL, no -shm", wal, {true, false, true, true}, false, QStringLiteral("mode=ro&immutable=1"), false},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(indice);
        if (c.comIndice) {
            QFile f(indice);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const TLeituraBanco escolha = EscolherLeituraBanco(c.arquivo, c.acesso.Acesso());
        EXPECT_EQ(escolha.Consulta, c.consulta);
        EXPECT_EQ(escolha.Imutavel, c.consulta.contains(QStringLiteral("immutable")));
        EXPECT_EQ(!escolha.Recusa.isEmpty(), c.recusado) << escolha.Recusa.toStdString();
        if (c.recusado) {
            // The file, what is missing, and what to do.
            EXPECT_TRUE(escolha.Recusa.contains(QStringLiteral("\"") + c.arquivo + QStringLiteral("\"")))
                << escolha.Recusa.toStdString();
            EXPECT_TRUE(escolha.Recusa.contains(QStringLiteral("\"") + indice + QStringLiteral("\"")))
                << escolha.Recusa.toStdString();
            EXPECT_TRUE(escolha.Recusa.contains(QStringLiteral("; copie o arquivo para uma pasta com permissão de "
                                                               "gravação e use a cópia")))
                << escolha.Recusa.toStdString();
        }
    }
    QFile::remove(indice);
}

// A source read once and at once (a file copied) in WAL mode with nothing in
// its -wal holds everything in itself: it is read immutable and needs no
// -shm, where the working database is refused; one with changes in its -wal
// needs its -shm all the same.
TEST(LeituraCompartilhada, ASourceReadAtOnceWithNothingInItsWalIsReadImmutable)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString wal = pasta.filePath(QStringLiteral("Wal.db"));
    CriarArquivoWalFechado(wal, 10);
    ASSERT_FALSE(QFileInfo::exists(wal + QStringLiteral("-wal")));
    const TAcessoArquivos semGravacao = TAcessoLeituraTeste{false, false, true}.Acesso();

    const TLeituraBanco momento = EscolherLeituraBanco(wal, semGravacao, TUsoLeitura::Momento);
    EXPECT_TRUE(momento.Imutavel);
    EXPECT_EQ(momento.Consulta, QStringLiteral("mode=ro&immutable=1"));
    EXPECT_TRUE(momento.Recusa.isEmpty()) << momento.Recusa.toStdString();
    const TLeituraBanco trabalho = EscolherLeituraBanco(wal, semGravacao);
    EXPECT_FALSE(trabalho.Imutavel);
    EXPECT_FALSE(trabalho.Recusa.isEmpty());

    // Changes in the -wal, left by a writer that is still open.
    QSqlDatabase escritor = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("escritor-wal"));
    escritor.setDatabaseName(wal);
    ASSERT_TRUE(escritor.open());
    {
        QSqlQuery q(escritor);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Nova (N INTEGER)")));
    }
    ASSERT_GT(QFileInfo(wal + QStringLiteral("-wal")).size(), 0);
    QFile::remove(wal + QStringLiteral("-shm"));
    const TLeituraBanco comAlteracoes = EscolherLeituraBanco(wal, semGravacao, TUsoLeitura::Momento);
    EXPECT_FALSE(comAlteracoes.Imutavel);
    EXPECT_TRUE(comAlteracoes.Consulta.isEmpty());
    EXPECT_TRUE(comAlteracoes.Recusa.contains(wal + QStringLiteral("-wal"))) << comAlteracoes.Recusa.toStdString();
    // On a medium nobody writes nobody changes it, but the -wal that came
    // with it holds committed changes: read with the file, for both uses,
    // never "immutable" (which reads the file without its -wal).
    const TAcessoArquivos midia = TAcessoLeituraTeste{true, false, false}.Acesso();
    for (const TUsoLeitura uso : {TUsoLeitura::Momento, TUsoLeitura::Trabalho}) {
        const TLeituraBanco escolha = EscolherLeituraBanco(wal, midia, uso);
        EXPECT_FALSE(escolha.Imutavel);
        EXPECT_TRUE(escolha.WalEmMemoria);
        EXPECT_TRUE(LeWalEmMemoria(escolha.Consulta)) << escolha.Consulta.toStdString();
        EXPECT_TRUE(escolha.Recusa.isEmpty()) << escolha.Recusa.toStdString();
    }
    escritor.close();
    escritor = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("escritor-wal"));
}

// A database in WAL mode copied onto a medium nobody writes (a CD, a
// squashfs image) while another program had it open: its -wal holds 500
// committed rows the file lacks, and no -shm came with it. The file
// system's answer "nobody writes here" is given for the medium's folder.
// Every reader counts what the two files hold (the working database, a
// source read at once, a copy of it), makes nothing beside them and changes
// neither; the working database says why it is only read.
TEST(LeituraCompartilhada, ADatabaseOnAMediumNobodyWritesIsReadWithItsWal)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString origem = pasta.filePath(QStringLiteral("Origem.db"));
    CriarArquivoWalFechado(origem, 2000);
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("midia")));
    const QString midia = QFileInfo(pasta.filePath(QStringLiteral("midia"))).absoluteFilePath();
    const QString arquivo = midia + QStringLiteral("/Tarvo.db");
    {
        QSqlDatabase escritor = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("escritor-midia"));
        escritor.setDatabaseName(origem);
        ASSERT_TRUE(escritor.open());
        {
            QSqlQuery q(escritor);
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
            ASSERT_TRUE(escritor.transaction());
            ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Cotas VALUES (?, 'wal')")));
            for (int i = 2001; i <= 2500; ++i) {
                q.addBindValue(double(i));
                ASSERT_TRUE(q.exec());
            }
            ASSERT_TRUE(escritor.commit());
        }
        // Copied while the writer has them open.
        ASSERT_TRUE(QFile::copy(origem, arquivo));
        ASSERT_TRUE(QFile::copy(origem + QStringLiteral("-wal"), arquivo + QStringLiteral("-wal")));
        escritor.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("escritor-midia"));
    ASSERT_GT(QFileInfo(arquivo + QStringLiteral("-wal")).size(), 0);
    const auto bytes = [](const QString &caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray banco = bytes(arquivo);
    const QByteArray log = bytes(arquivo + QStringLiteral("-wal"));
    const auto listagem = [&] { return QDir(midia).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList conteudo{QStringLiteral("Tarvo.db"), QStringLiteral("Tarvo.db-wal")};
    ASSERT_EQ(listagem(), conteudo);
    // The file alone holds the first 2000 rows only.
    {
        QSqlDatabase so = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("so-o-arquivo"));
        so.setDatabaseName(QStringLiteral("file:") + arquivo + QStringLiteral("?mode=ro&immutable=1"));
        so.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(so.open());
        QSqlQuery q(so);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Cotas")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), 2000);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("so-o-arquivo"));

    const auto naMidia = [midia](const QString &caminho) {
        return caminho == midia || caminho.startsWith(midia + QLatin1Char('/'));
    };
    const TAcessoArquivos &sistema = TAcessoArquivos::Sistema();
    const TAcessoArquivosTeste acesso(TAcessoArquivos{
        [naMidia, &sistema](const QString &p) { return naMidia(p) || sistema.MidiaSomenteLeitura(p); },
        [naMidia, &sistema](const QString &p) { return naMidia(p) || sistema.MontagemSomenteLeitura(p); },
        [&sistema](const QString &p, int modo) { return sistema.Permite(p, modo); }});
    {
        TDBanco trabalho;
        trabalho.TipoBanco = tbdArquivoAccess;
        trabalho.FonteDados = arquivo;
        trabalho.Conectar();
        EXPECT_EQ(trabalho.MotivoSomenteLeitura(), QStringLiteral("o arquivo está numa mídia somente para leitura"));
        EXPECT_EQ(ValorLeitura(trabalho, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 2500);
        EXPECT_EQ(ValorLeitura(trabalho, QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Texto = 'wal'")).toInt(), 500);
        EXPECT_EQ(ValorLeitura(trabalho, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        TDBanco fonte;
        fonte.TipoBanco = tbdArquivoAccess;
        fonte.FonteDados = arquivo;
        fonte.SomenteLeitura = true;
        fonte.Conectar();
        EXPECT_EQ(ValorLeitura(fonte, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 2500);
        EXPECT_EQ(listagem(), conteudo);
    }
    const QString copia = pasta.filePath(QStringLiteral("Copia.db"));
    CopiarArquivoBanco(arquivo, copia);
    {
        TDBanco daCopia;
        daCopia.TipoBanco = tbdArquivoAccess;
        daCopia.FonteDados = copia;
        daCopia.Conectar();
        EXPECT_EQ(ValorLeitura(daCopia, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 2500);
    }
    EXPECT_EQ(listagem(), conteudo);
    EXPECT_TRUE(bytes(arquivo) == banco);
    EXPECT_TRUE(bytes(arquivo + QStringLiteral("-wal")) == log);
}

// Why a database cannot be written, as the file system answers for its
// place: a medium nobody writes is "mídia"; a folder of a writable file
// system mounted read-only here is not, and is said to be mounted so.
TEST(LeituraCompartilhada, AReadOnlyMountIsNotCalledAMedium)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("Tarvo.db"));
    CriarArquivoWalFechado(arquivo, 1);
    const struct {
        const char *nome;
        bool midia;
        bool montagem;
        QString motivo;
    } casos[] = {
        {"a medium nobody writes", true, true, QStringLiteral("o arquivo está numa mídia somente para leitura")},
        {"a read-only mount of a writable file system", false, true,
         QStringLiteral("o arquivo está numa pasta montada somente para leitura neste computador")},
        {"a folder that takes writes", false, false, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TAcessoLeituraTeste vista;
        vista.midiaSomenteLeitura = c.midia;
        vista.montagemSomenteLeitura = c.montagem;
        EXPECT_EQ(MotivoProtecaoGravacao(arquivo, vista.Acesso()), c.motivo);
    }
}

// The system's own answers: this test's folder is on a medium that takes
// writes, so a WAL file is never read as unchanging there.
TEST(LeituraCompartilhada, AFolderOnAWritableMediumIsNotReadOnly)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString wal = pasta.filePath(QStringLiteral("Wal.db"));
    CriarArquivoWalFechado(wal, 1);
    EXPECT_FALSE(TAcessoArquivos::Sistema().MidiaSomenteLeitura(pasta.path()));
    EXPECT_FALSE(TAcessoArquivos::Sistema().MontagemSomenteLeitura(pasta.path()));
    EXPECT_EQ(EscolherLeituraBanco(wal).Consulta, QStringLiteral("mode=ro"));
}

// Nobody writes a file system of these types; a share or a disk mounted
// read-only here is written by others elsewhere.
TEST(LeituraCompartilhada, OnlyAFileSystemNobodyWritesIsReadAsUnchanging)
{
    const struct {
        const char *nome;
        quint64 tipo;
        bool montagemSomenteLeitura;
        bool semGravacao;
    } casos[] = {
        {"ISO 9660", ISOFS_SUPER_MAGIC, true, true},
        {"squashfs", SQUASHFS_MAGIC, true, true},
        {"cramfs", CRAMFS_MAGIC, true, true},
        {"EROFS", EROFS_SUPER_MAGIC_V1, true, true},
        {"UDF mounted read-only", UDF_SUPER_MAGIC, true, true},
        {"UDF mounted to be written", UDF_SUPER_MAGIC, false, false},
        {"NFS share mounted read-only", NFS_SUPER_MAGIC, true, false},
        {"CIFS share mounted read-only", 0xFF534D42, true, false},
        {"SMB2 share mounted read-only", 0xFE534D42, true, false},
        {"ext4 mounted read-only", EXT4_SUPER_MAGIC, true, false},
        {"tmpfs", TMPFS_MAGIC, false, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SemGravacaoPorTipo(c.tipo, c.montagemSomenteLeitura), c.semGravacao) << c.nome;
}

// A working database read through a folder mounted read-only here, while a
// colleague writes it through a mount of his own (the file system's answer
// given as a read-only view of the folder): every read follows what he
// committed, also after his VACUUM and a checkpoint that empties the WAL,
// with no page it never held; with nobody at it (no -shm) and a folder that
// takes none, the reader is refused with the reason and what to do.
TEST(LeituraCompartilhada, AReaderThroughAReadOnlyMountFollowsTheWriterOrIsRefused)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("Tarvo.db"));
    CriarArquivoWalFechado(arquivo, 2000);
    TAcessoLeituraTeste vista;
    vista.montagemSomenteLeitura = true;
    vista.pastaGravavel = false;
    auto conectarLeitor = [&](TDBanco &leitor) {
        // This process cannot write the file, as through the read-only mount.
        const TSemSobreposicaoPermissoes semSobreposicao;
        const TAcessoArquivosTeste acesso(vista.Acesso());
        leitor.TipoBanco = tbdArquivoAccess;
        leitor.FonteDados = arquivo;
        leitor.Conectar();
    };
    const auto mesmo = [](TDBanco &leitor, TDBanco &escritor, const QString &sql) {
        const QVariant lido = ValorLeitura(leitor, sql);
        EXPECT_TRUE(lido.isValid()) << sql.toStdString() << ": " << leitor.Conexao().lastError().text().toStdString();
        EXPECT_EQ(lido.toString(), ValorLeitura(escritor, sql).toString()) << sql.toStdString();
    };
    {
        TDBanco escritor;
        escritor.TipoBanco = tbdArquivoAccess;
        escritor.FonteDados = arquivo;
        escritor.Conectar();
        ASSERT_TRUE(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        TDBanco leitor;
        conectarLeitor(leitor);
        ASSERT_FALSE(leitor.MotivoSomenteLeitura().isEmpty());
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 2000);
        for (int lote = 0; lote < 3; ++lote) {
            ASSERT_NO_FATAL_FAILURE(GravarLote(escritor, lote));
            EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 3000 + lote * 1000);
            mesmo(leitor, escritor, QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Texto = 'mudado'"));
        }
        // The colleague removes half and rewrites the whole file, then
        // empties his WAL into it.
        {
            QSqlQuery q(escritor.Conexao());
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM Cotas WHERE RegistroID > 2500")));
            ASSERT_TRUE(q.exec(QStringLiteral("VACUUM"))) << q.lastError().text().toStdString();
        }
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 2500);
        mesmo(leitor, escritor, QStringLiteral("SELECT SUM(RegistroID) FROM Cotas"));
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        {
            QSqlQuery q(escritor.Conexao());
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Cotas VALUES (9001, 'depois')")));
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        }
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 2501);
        mesmo(leitor, escritor, QStringLiteral("SELECT SUM(RegistroID) FROM Cotas"));
        EXPECT_EQ(ValorLeitura(leitor, QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
    // Everybody gone: no -shm beside the file, and none can be made there.
    ASSERT_FALSE(QFileInfo::exists(arquivo + QStringLiteral("-shm")));
    TDBanco leitor;
    try {
        conectarLeitor(leitor);
        ADD_FAILURE() << "connected";
    } catch (const EDFalhaConexao &e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Falha na tentativa de conectar banco de dados (o banco de dados \"%1\" está no modo WAL "
                                 "e sua leitura exige o arquivo \"%1-shm\", que não existe e não pode ser criado porque "
                                 "a pasta está montada somente para leitura neste computador; copie o arquivo para uma "
                                 "pasta com permissão de gravação e use a cópia)")
                      .arg(arquivo));
    }
    EXPECT_FALSE(leitor.Conectado());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Tarvo.db")});
}

// A user without write rights on the folder of a working database in WAL
// mode that no one has open (no -shm there, none can be made): the
// connection is refused with the reason and what to do, and nothing is made
// beside the file. The folder and the file are made read-only for everyone,
// the test's own user included (the administrator gives up his override of
// rights for the connection), so any user meets the refusal.
TEST(LeituraCompartilhada, AReaderWhoCanMakeNoShmIsRefusedWithWhatToDo)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    ASSERT_TRUE(QDir(raiz.path()).mkdir(QStringLiteral("compartilhada")));
    const QString pasta = raiz.filePath(QStringLiteral("compartilhada"));
    const QString arquivo = pasta + QStringLiteral("/Tarvo.db");
    CriarArquivoWalFechado(arquivo, 10);
    const auto leitura = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto percorrer = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(arquivo, leitura));
    ASSERT_TRUE(QFile::setPermissions(pasta, leitura | percorrer));
    // The folder takes its files' removal again when the test ends.
    const auto liberar = qScopeGuard(
        [&] { QFile::setPermissions(pasta, leitura | percorrer | QFileDevice::WriteOwner); });
    QString mensagem;
    {
        const TSemSobreposicaoPermissoes semSobreposicao;
        TDBanco banco;
        banco.TipoBanco = tbdArquivoAccess;
        banco.FonteDados = arquivo;
        try {
            banco.Conectar();
            mensagem = QStringLiteral("conectado");
        } catch (const TExcecao &e) {
            mensagem = e.Mensagem();
        }
    }
    EXPECT_EQ(mensagem,
              QStringLiteral("Falha na tentativa de conectar banco de dados (o banco de dados \"%1\" está no modo WAL e sua "
                             "leitura exige o arquivo \"%1-shm\", que não existe e não pode ser criado porque a pasta não "
                             "permite gravação; copie o arquivo para uma pasta com permissão de gravação e use a cópia, ou "
                             "peça permissão de gravação na pasta \"%2\")")
                  .arg(arquivo, pasta));
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Tarvo.db")});
}

}  // namespace
