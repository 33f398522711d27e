// The working copy of legacy Access files (on the project's own Access
// files) and the interchange import of an Access file through it: every
// table copied with the same rows and the file database's types, the copy
// private to the run and removed, stop, and the original file never written.
#include "ExportacaoTeste.h"
#include "AcompanhamentoGravado.h"

#include "interchange/logic/AtualizacaoIntercambio.h"
#include "interchange/logic/CopiaTrabalho.h"
#include "interchange/logic/ImportarThread.h"

#include "core/Datas.h"
#include "core/Conversoes.h"
#include "data/ArquivoDestino.h"
#include "data/DConsulta.h"
#include "data/LeitorMdb.h"
#include "common/AcessoFixtures.h"
#include "common/EventosTeste.h"

#include <QCoreApplication>
#include <QProcess>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "common/TextoTeste.h"

#include <memory>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString Fixture(const char *nome)
{
    return ArquivoFixture(S("mdb/") + QLatin1String(nome));
}

QByteArray SomaCopia(const QString &arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A connection to the copy, removed with the object.
class TConexaoCopia {
public:
    explicit TConexaoCopia(const QString &caminho)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), m_nome);
        db.setDatabaseName(caminho);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~TConexaoCopia()
    {
        QSqlDatabase::database(m_nome).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(m_nome); }

private:
    QString m_nome = S("copia-trabalho-teste");
};

// What the reader's value becomes in the copy.
QVariant Esperado(const QVariant &v)
{
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return qint64(v.toBool());
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(S("yyyy-MM-dd HH:mm:ss"));
    return v;
}

// The SQLite storage class of that value in the copy.
QString ClasseEsperada(const QVariant &v)
{
    if (!v.isValid())
        return S("null");
    switch (v.typeId()) {
    case QMetaType::LongLong: return S("integer");
    case QMetaType::Double: return S("real");
    case QMetaType::QByteArray: return S("blob");
    default: return S("text");
    }
}

class CopiaTrabalhoArquivo : public ::testing::TestWithParam<const char *> {};

TEST_P(CopiaTrabalhoArquivo, EveryTableWithTheSameRowsAndTheOriginalUnchanged)
{
    const QString original = Fixture(GetParam());
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    const QByteArray antes = SomaCopia(original);
    const QDateTime modificado = QFileInfo(original).lastModified();

    QString pasta;
    {
        TCopiaTrabalho copia;
        ASSERT_TRUE(copia.CopiarAccess(original));
        pasta = QFileInfo(copia.Caminho()).absolutePath();
        // Private to the run.
        EXPECT_EQ(QFileInfo(pasta).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                  QFileDevice::Permissions());

        TLeitorMdb leitor(original);
        TConexaoCopia conexao(copia.Caminho());
        QSqlQuery q(conexao.Db());
        for (const TTabelaMdb &tabela : leitor.Tabelas()) {
            SCOPED_TRACE(tabela.Nome.toStdString());
            // The columns with the file database's types.
            ASSERT_TRUE(q.prepare(S("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?")));
            q.addBindValue(S("table"));
            q.addBindValue(tabela.Nome);
            ASSERT_TRUE(q.exec());
            ASSERT_TRUE(q.next());
            const QString criacao = q.value(0).toString();
            for (const TColunaMdb &c : tabela.Colunas) {
                const char *tipo = "";
                switch (c.Tipo) {
                case TTipoColunaMdb::Texto:
                case TTipoColunaMdb::Memo: tipo = "TEXT COLLATE NOCASE"; break;
                case TTipoColunaMdb::Logico:
                case TTipoColunaMdb::Inteiro: tipo = "INTEGER"; break;
                case TTipoColunaMdb::Real:
                case TTipoColunaMdb::Moeda:
                case TTipoColunaMdb::Decimal: tipo = "DOUBLE"; break;
                case TTipoColunaMdb::DataHora: tipo = "DATETIME"; break;
                case TTipoColunaMdb::Ole:
                case TTipoColunaMdb::Binario: tipo = "BLOB"; break;
                }
                EXPECT_TRUE(criacao.contains(IdentificadorCopia(c.Nome) + QLatin1Char(' ') + QLatin1String(tipo)))
                    << criacao.toStdString();
            }
            // The rows in the file's order, value for value, each stored in
            // the class of its kind.
            leitor.AbrirTabela(tabela.Nome);
            ASSERT_TRUE(q.exec(S("SELECT * FROM %1 ORDER BY rowid").arg(IdentificadorCopia(tabela.Nome))));
            QStringList tipos;
            for (const TColunaMdb &c : tabela.Colunas)
                tipos << S("typeof(%1)").arg(IdentificadorCopia(c.Nome));
            QSqlQuery classes(conexao.Db());
            ASSERT_TRUE(classes.exec(
                S("SELECT %1 FROM %2 ORDER BY rowid").arg(tipos.join(S(", ")), IdentificadorCopia(tabela.Nome))));
            QList<QVariant> valores;
            int linha = 0;
            while (leitor.ProximaLinha(valores)) {
                SCOPED_TRACE(linha);
                ASSERT_TRUE(q.next());
                ASSERT_TRUE(classes.next());
                for (int i = 0; i < valores.size(); ++i) {
                    const QVariant esperado = Esperado(valores.at(i));
                    const QVariant copiado = q.value(i);
                    EXPECT_EQ(classes.value(i).toString(), ClasseEsperada(esperado)) << tabela.Colunas.at(i).Nome.toStdString();
                    if (!esperado.isValid()) {
                        EXPECT_TRUE(copiado.isNull()) << tabela.Colunas.at(i).Nome.toStdString();
                    } else if (esperado.typeId() == QMetaType::Double) {
                        EXPECT_EQ(copiado.toDouble(), esperado.toDouble()) << tabela.Colunas.at(i).Nome.toStdString();
                    } else if (esperado.typeId() == QMetaType::QByteArray) {
                        EXPECT_EQ(copiado.toByteArray(), esperado.toByteArray())
                            << tabela.Colunas.at(i).Nome.toStdString();
                    } else {
                        EXPECT_EQ(copiado.toString(), esperado.toString()) << tabela.Colunas.at(i).Nome.toStdString();
                    }
                }
                ++linha;
            }
            EXPECT_FALSE(q.next()) << "a cópia tem mais linhas";
        }
        // The texts compare without regard to case, as in the file database.
        if (leitor.Tabela(S("Postos"))) {
            ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM Postos WHERE Cidade = 'CAMPINAS'")));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 1);
            ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM \"Medições Mês\"")));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 60);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(pasta)) << "a pasta da cópia ficou";
    EXPECT_EQ(SomaCopia(original), antes);
    EXPECT_EQ(QFileInfo(original).lastModified(), modificado);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CopiaTrabalhoArquivo,
                         ::testing::Values("Datas_Jet4.mdb", "Postos_Jet3.mdb", "Acervo_ACE12.accdb"),
                         [](const auto &info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

TEST(CopiaTrabalho, AStopLeavesNoCopyAndADamagedFileRaises)
{
    const QString original = Fixture("Postos_Jet3.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    TAcompanhamentoGravado relator;
    relator.PedirParada();
    TCopiaTrabalho copia;
    EXPECT_FALSE(copia.CopiarAccess(original, &relator));
    EXPECT_TRUE(copia.Caminho().isEmpty());

    QTemporaryDir dir;
    const QString danificado = dir.filePath(S("danificado.mdb"));
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QFile g(danificado);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(f.read(5000));
    }
    TCopiaTrabalho outra;
    EXPECT_THROW(outra.CopiarAccess(danificado), EDArquivoAccess);
    EXPECT_TRUE(outra.Caminho().isEmpty());
}

// The hook after an Access copy belongs to the object that holds it: it sees
// that copy closed and whole, once; a copy made by another object calls
// nothing of it, and a stopped copy calls its own not at all.
TEST(CopiaTrabalho, TheHookAfterTheCopyIsTheObjectsOwn)
{
    const QString original = Fixture("Datas_Jet4.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    QStringList vistas;
    {
        TCopiaTrabalho parada;
        parada.AoCopiarAccess = [&](const QString &c) { vistas << c; };
        TAcompanhamentoGravado relator;
        relator.PedirParada();
        EXPECT_FALSE(parada.CopiarAccess(original, &relator));
    }
    EXPECT_TRUE(vistas.isEmpty());
    TCopiaTrabalho com;
    com.AoCopiarAccess = [&](const QString &c) {
        vistas << c;
        // Closed and whole: another connection reads its tables.
        TConexaoCopia conexao(c);
        EXPECT_FALSE(conexao.Db().tables().isEmpty());
    };
    ASSERT_TRUE(com.CopiarAccess(original));
    EXPECT_EQ(vistas, QStringList{com.Caminho()});
    TCopiaTrabalho sem;
    ASSERT_TRUE(sem.CopiarAccess(original));
    EXPECT_EQ(vistas, QStringList{com.Caminho()});
}

// The private folder goes with the object: with the copy alone, and with
// files beside the copy (a journal left behind, folders inside).
TEST(CopiaTrabalho, TheFolderGoesWithTheObjectWhateverItHolds)
{
    const QString original = Fixture("Datas_Jet4.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    enum class TSobra { Copia, Diario, Pastas };
    for (const TSobra sobra : {TSobra::Copia, TSobra::Diario, TSobra::Pastas}) {
        SCOPED_TRACE(int(sobra));
        QString pasta;
        {
            TCopiaTrabalho copia;
            ASSERT_TRUE(copia.CopiarAccess(original));
            pasta = QFileInfo(copia.Caminho()).absolutePath();
            ASSERT_TRUE(QFileInfo(pasta).isDir());
            if (sobra == TSobra::Diario) {
                QFile diario(copia.Caminho() + S("-journal"));
                ASSERT_TRUE(diario.open(QIODevice::WriteOnly));
                diario.write("x");
            } else if (sobra == TSobra::Pastas) {
                ASSERT_TRUE(QDir(pasta).mkpath(S("dentro/mais")));
                QFile f(pasta + S("/dentro/mais/arquivo"));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
        EXPECT_FALSE(QFileInfo::exists(pasta)) << "a pasta da cópia ficou";
    }
}

// The folders that killed runs left in the temporary folder go with the next
// working copy: a working copy's folder whose lock no live run holds (or an
// earlier version's, with no lock at all). A folder whose lock a live run
// holds, a live copy's own, a folder holding anything else and a folder of
// another name stay.
TEST(CopiaTrabalho, TheNextCopyRemovesTheFoldersOfKilledRunsAndLeavesTheLockedOnes)
{
    QDir temporaria(QDir::tempPath());
    const QString programa = QCoreApplication::applicationName();
    ASSERT_FALSE(programa.isEmpty());
    // Each folder is filled under a name of no program and then takes its
    // own in one rename: the test programs that run beside this one sweep the
    // same temporary folder, and a folder seen half made (the copy and its
    // lock, not yet the note) would rightly be taken for an abandoned one.
    // The live run's folder is locked before it takes its name.
    int trava = -1;
    const auto criar = [&](const QString &nome, const QStringList &arquivos, bool travar = false) {
        const QString preparo = S("preparo-") + nome;
        EXPECT_TRUE(temporaria.mkpath(preparo));
        for (const QString &a : arquivos) {
            QFile f(temporaria.filePath(preparo + QLatin1Char('/') + a));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("dados de uma cópia de 10 MB");
        }
        if (travar) {
            trava = TravarArquivoExclusivo(temporaria.filePath(preparo + S("/trava")));
            EXPECT_GE(trava, 0);
        }
        EXPECT_TRUE(temporaria.rename(preparo, nome));
        return temporaria.filePath(nome);
    };
    const QString morta = criar(programa + S("-Morta1"), {S("copia.db"), S("copia.db-journal"), S("trava")});
    const QString antiga = criar(programa + S("-Antig1"), {S("copia.db")});
    // A run of another process still at work on its copy.
    const QString travada = criar(programa + S("-Viva01"), {S("copia.db"), S("trava")}, true);
    const QString alheia = criar(programa + S("-Alhei1"), {S("copia.db"), S("trava"), S("nota.txt")});
    const QString outroNome = criar(S("outro-Morta2"), {S("copia.db"), S("trava")});
    ASSERT_GE(trava, 0);

    const QString original = Fixture("Datas_Jet4.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    {
        TCopiaTrabalho viva;  // a live run's own folder
        ASSERT_TRUE(viva.CopiarAccess(original));
        const QString pastaViva = QFileInfo(viva.Caminho()).absolutePath();
        EXPECT_FALSE(QFileInfo::exists(morta));
        EXPECT_FALSE(QFileInfo::exists(antiga));

        TCopiaTrabalho seguinte;
        EXPECT_TRUE(QFileInfo::exists(viva.Caminho())) << "a cópia de uma execução viva foi removida";
        EXPECT_TRUE(QFileInfo::exists(pastaViva + S("/trava")));
        for (const QString &pasta : {travada, alheia, outroNome}) {
            SCOPED_TRACE(pasta.toStdString());
            EXPECT_TRUE(QFileInfo::exists(pasta + S("/copia.db")));
        }
        EXPECT_EQ(TCopiaTrabalho::RemoverAbandonadas(), 0);
    }
    // Once the run that held it has ended, its folder is abandoned too.
    // (Another test program's sweep may take it first: the count is not this
    // call's alone.)
    ::close(trava);
    TCopiaTrabalho::RemoverAbandonadas();
    EXPECT_FALSE(QFileInfo::exists(travada));
    EXPECT_TRUE(QFileInfo::exists(alheia + S("/nota.txt")));
    EXPECT_TRUE(QFileInfo::exists(outroNome + S("/copia.db")));
    QDir(alheia).removeRecursively();
    QDir(outroNome).removeRecursively();
}

// The bytes of a file (empty when it cannot be read).
QByteArray Bytes(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A connection of the test to an SQLite file, closed and removed with it.
class TConexaoTeste {
public:
    explicit TConexaoTeste(const QString &arquivo) : m_nome(S("copia-sqlite-%1").arg(++s_contador))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(S("QSQLITE"), m_nome);
        db.setDatabaseName(arquivo);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    ~TConexaoTeste()
    {
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    void Executar(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QString Valor(const QString &sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0).toString();
    }

private:
    static inline int s_contador = 0;
    QString m_nome;
};

enum class TFonteSQLite {
    Diario,          // rollback journal, a writer's transaction open
    WalComLog,       // WAL, the last commits still in its -wal, a writer's transaction open
    WalSoLeitura,    // WAL closed (no -wal), file and folder read-only
};

// An SQLite file copied into the working copy is its last committed state
// (what its -wal holds included, a writer's open transaction left out), with
// its rows, schema, page size, user_version and application_id, a
// rollback-journal file alone in the folder; the source is only read, and a
// read-only source in WAL mode gets nothing made beside it.
TEST(CopiaTrabalho, AnSQLiteFileIsCopiedInItsLastCommittedStateInRollbackMode)
{
    for (const TFonteSQLite caso : {TFonteSQLite::Diario, TFonteSQLite::WalComLog, TFonteSQLite::WalSoLeitura}) {
        SCOPED_TRACE(int(caso));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(S("fonte")));
        const QString pasta = dir.filePath(S("fonte"));
        const QString fonte = pasta + S("/Inter.db");
        const bool wal = caso != TFonteSQLite::Diario;
        auto escritor = std::make_unique<TConexaoTeste>(fonte);
        escritor->Executar(S("PRAGMA page_size = 1024"));
        escritor->Executar(S("PRAGMA user_version = 42"));
        escritor->Executar(S("PRAGMA application_id = 1413567062"));
        escritor->Executar(wal ? S("PRAGMA journal_mode = WAL") : S("PRAGMA journal_mode = DELETE"));
        escritor->Executar(S("PRAGMA wal_autocheckpoint = 0"));
        escritor->Executar(S("CREATE TABLE Cotas (RegistroID INTEGER PRIMARY KEY, Nome TEXT COLLATE NOCASE)"));
        escritor->Executar(S("CREATE INDEX CotasNome ON Cotas (Nome)"));
        escritor->Executar(S("CREATE VIEW Nomes AS SELECT Nome FROM Cotas"));
        escritor->Executar(S("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                             "INSERT INTO Cotas SELECT i, printf('estação %03d', i) FROM n"));
        escritor->Executar(S("DELETE FROM Cotas WHERE RegistroID % 4 = 0"));
        if (caso == TFonteSQLite::WalSoLeitura) {
            escritor.reset();
            ASSERT_FALSE(QFileInfo::exists(fonte + S("-wal")));
            ASSERT_TRUE(QFile::setPermissions(fonte, QFileDevice::ReadOwner));
            ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else {
            if (wal) {
                ASSERT_GT(QFileInfo(fonte + S("-wal")).size(), 0);
            }
            escritor->Executar(S("BEGIN IMMEDIATE"));
            escritor->Executar(S("INSERT INTO Cotas VALUES (1000, 'pendente')"));
        }
        const QByteArray antes = Bytes(fonte);
        const QStringList ao = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        TCopiaTrabalho copia;
        ASSERT_NO_THROW(copia.CopiarSQLite(fonte));
        EXPECT_EQ(Bytes(fonte), antes);
        EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), ao);
        const QByteArray cabecalho = Bytes(copia.Caminho()).left(20);
        ASSERT_EQ(cabecalho.size(), 20);
        EXPECT_EQ(int(cabecalho.at(18)), 1);
        EXPECT_EQ(int(cabecalho.at(19)), 1);
        {
            TConexaoTeste c(copia.Caminho());
            EXPECT_EQ(c.Valor(S("PRAGMA journal_mode")), S("delete"));
            EXPECT_EQ(c.Valor(S("PRAGMA integrity_check")), S("ok"));
            EXPECT_EQ(c.Valor(S("PRAGMA page_size")), S("1024"));
            EXPECT_EQ(c.Valor(S("PRAGMA user_version")), S("42"));
            EXPECT_EQ(c.Valor(S("PRAGMA application_id")), S("1413567062"));
            EXPECT_EQ(c.Valor(S("SELECT COUNT(*) || '/' || SUM(RegistroID) FROM Cotas")), S("300/60000"));
            // The column's collation and the view came along.
            EXPECT_EQ(c.Valor(S("SELECT group_concat(Nome) FROM Nomes WHERE Nome = 'ESTAção 399'")), S("estação 399"));
            EXPECT_EQ(c.Valor(S("SELECT group_concat(type || ':' || name, ' ') FROM "
                                "(SELECT type, name FROM sqlite_master ORDER BY name)")),
                      S("table:Cotas index:CotasNome view:Nomes"));
        }
        EXPECT_EQ(QDir(QFileInfo(copia.Caminho()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{S("copia.db"), S("trava")}));
        escritor.reset();
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(fonte, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// A source in WAL mode whose -wal holds changes, in a folder where its
// reader can make no -shm (a copy brought with its -wal, read by a user
// without write rights there): refused with why and what to do, never
// read without its last changes. Run by a user other than the
// administrator, whom the folder's rights do not stop.
TEST(CopiaTrabalho, AWalSourceWithChangesInAFolderThatTakesNoFileSaysWhyAndWhatToDo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                      | QFileDevice::ExeOther));
    ASSERT_TRUE(QDir(dir.path()).mkdir(S("fonte")) && QDir(dir.path()).mkdir(S("saida")));
    const QString pasta = dir.filePath(S("fonte"));
    const QString fonte = pasta + S("/Inter.db");
    const QString saida = dir.filePath(S("saida"));
    ASSERT_TRUE(QFile::setPermissions(saida, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadOther | QFileDevice::WriteOther
                                                 | QFileDevice::ExeOther));
    {
        // The file and its -wal as a writer left them, taken while it is open.
        const QString original = dir.filePath(S("Original.db"));
        TConexaoTeste escritor(original);
        escritor.Executar(S("PRAGMA journal_mode = WAL"));
        escritor.Executar(S("PRAGMA wal_autocheckpoint = 0"));
        escritor.Executar(S("CREATE TABLE Cotas (RegistroID INTEGER PRIMARY KEY)"));
        escritor.Executar(S("INSERT INTO Cotas VALUES (1)"));
        ASSERT_GT(QFileInfo(original + S("-wal")).size(), 0);
        ASSERT_TRUE(QFile::copy(original, fonte));
        ASSERT_TRUE(QFile::copy(original + S("-wal"), fonte + S("-wal")));
    }
    for (const QString &f : {fonte, fonte + S("-wal")})
        ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                 | QFileDevice::ExeOther));
    const QString resultado = saida + S("/resultado.txt");
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        int codigo = 0;
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                                 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(3);
        // The working copy's folder where this user may make one.
        qputenv("TMPDIR", QFile::encodeName(saida));
        QString mensagem;
        try {
            TCopiaTrabalho copia;
            copia.CopiarSQLite(fonte);
            mensagem = S("copiado");
        } catch (const TExcecao &e) {
            mensagem = e.Mensagem();
        } catch (...) {
            codigo = 2;
        }
        QFile f(resultado);
        if (!f.open(QIODevice::WriteOnly) || f.write(mensagem.toUtf8()) < 0 || !f.flush())
            codigo = 4;
        f.close();
        ::_exit(codigo);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado));
    ASSERT_EQ(WEXITSTATUS(estado), 0);
    QFile f(resultado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString mensagem = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(mensagem.startsWith(S("não foi possível copiar o arquivo para a cópia de trabalho (o banco de dados \"")
                                    + fonte + S("\" está no modo WAL")))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(S("\"%1-shm\"").arg(fonte))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(S("copie o arquivo junto com \"%1-wal\" para uma pasta com permissão de gravação")
                                      .arg(fonte)))
        << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(S("readonly"))) << mensagem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fonte + S("-shm")));
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A file that cannot be copied (not a database past its first bytes, or
// missing) raises with the copy's reason, and no copy is given.
TEST(CopiaTrabalho, AnSQLiteFileThatCannotBeCopiedRaises)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString falso = dir.filePath(S("falso.db"));
    {
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f'));
    }
    for (const QString &arquivo : {falso, dir.filePath(S("nenhum.db"))}) {
        SCOPED_TRACE(arquivo.toStdString());
        TCopiaTrabalho copia;
        try {
            copia.CopiarSQLite(arquivo);
            ADD_FAILURE() << "copiado";
        } catch (const TExcecao &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(S("não foi possível copiar o arquivo para a cópia de trabalho (")))
                << e.Mensagem().toStdString();
        }
        EXPECT_TRUE(copia.Caminho().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(S("nenhum.db"))));
}

// A copy made through a reader already open on the file, left in the middle
// of a table, holds every row of every table from the first.
TEST(CopiaTrabalho, ACopyFromAReaderLeftHalfWayHoldsEveryRow)
{
    const QString original = Fixture("Postos_Jet3.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    QMap<QString, int> linhas;
    {
        TLeitorMdb contagem(original);
        QList<QVariant> v;
        for (const TTabelaMdb &t : contagem.Tabelas()) {
            contagem.AbrirTabela(t.Nome);
            int n = 0;
            while (contagem.ProximaLinha(v))
                ++n;
            linhas.insert(t.Nome, n);
        }
    }
    TLeitorMdb leitor(original);
    const QString ultima = leitor.Tabelas().last().Nome;
    ASSERT_GT(linhas.value(ultima), 2);
    leitor.AbrirTabela(ultima);
    QList<QVariant> v;
    ASSERT_TRUE(leitor.ProximaLinha(v));
    ASSERT_TRUE(leitor.ProximaLinha(v));

    TCopiaTrabalho copia;
    ASSERT_TRUE(copia.CopiarAccess(leitor));
    TConexaoCopia conexao(copia.Caminho());
    QSqlQuery q(conexao.Db());
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(q.exec(S("SELECT COUNT(*) FROM %1").arg(IdentificadorCopia(it.key()))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), it.value());
    }
    EXPECT_EQ(linhas.value(S("Bacias")), 8);
    EXPECT_EQ(linhas.value(S("Leituras Diarias")), 640);
}

// The interchange import of an Access file: read through its copy, refused
// in Portuguese as no interchange file when its catalogue has no table
// Versao, never written, and refused for storing back into it.
class ImportacaoAccess : public BancoExportacao {
protected:
    QStringList Importar(const QStringList &arquivos, bool gravarLocal)
    {
        TAcompanhamentoGravado relator;
        TImportarThread importar;
        importar.Arquivos = arquivos;
        importar.GravarLocal = gravarLocal;
        importar.ImportarArquivos(relator);
        return relator.Linhas();
    }
};

TEST_F(ImportacaoAccess, ReadThroughTheCopyNeverWrittenAndRefusedForStoringBack)
{
    const QString original = Fixture("Datas_Jet4.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    const QByteArray antes = SomaCopia(original);

    const QStringList linhas = Importar({original}, false);
    ASSERT_EQ(linhas.size(), 2) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.first(), S("Iniciando a importação do arquivo ") + original + S("..."));
    EXPECT_EQ(linhas.last(), S("ERRO: não foi possível abrir o arquivo de intercâmbio ") + original
                                 + S(": o arquivo não é um arquivo de intercâmbio do Tarvo: não tem a tabela Versao."));

    const QStringList local = Importar({original}, true);
    ASSERT_EQ(local.size(), 2) << local.join('\n').toStdString();
    EXPECT_EQ(local.last(), S("ERRO: não foi possível abrir o arquivo de intercâmbio para gravação. Arquivos Access "
                              "(.mdb) são somente para leitura."));
    EXPECT_EQ(SomaCopia(original), antes);
}

// A legacy interchange file in Access (tables Versao and Cotas, written by
// tools/gerar-fixtures-mdb.py): imported whole through its working copy,
// completed to the current schema, its values as mdb-export reads them.
TEST_F(ImportacaoAccess, ALegacyAccessInterchangeFileImportsWhole)
{
    const QString original = Fixture("Intercambio_Jet4.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    const QByteArray antes = SomaCopia(original);
    const int cotasAntes = ContarPrincipal(S("SELECT COUNT(*) FROM Cotas"));

    const QStringList linhas = Importar({original}, false);
    ASSERT_GE(linhas.size(), 3) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhas.at(1), S("Importando dados da versão 1.4.0"));
    EXPECT_EQ(linhas.last(), original + S(" importado.")) << linhas.join('\n').toStdString();
    for (const QString &l : linhas)
        EXPECT_FALSE(l.contains(S("ERRO"))) << l.toStdString();

    // Stations 2000 to 2024, twelve months of 2001 each; row i (0 to 299)
    // reads 100 + i + d on days 1 to 28, nothing after.
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas")), cotasAntes + 300);
    for (const char *condicao : {"NivelConsistencia = 1", "Importado = 1", "Cota28Status = 1", "Cota29 IS NULL",
                                 "Cota31Status IS NULL"}) {
        SCOPED_TRACE(condicao);
        EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo BETWEEN 2000 AND 2024 AND ")
                                  + QLatin1String(condicao)),
                  300);
    }
    EXPECT_EQ(ContarPrincipal(S("SELECT SUM(Cota01) FROM Cotas WHERE EstacaoCodigo BETWEEN 2000 AND 2024")),
              300 * 101 + 299 * 300 / 2);
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo = ? AND Cota28 = ? AND Maxima = ? "
                                "AND Minima = ?"),
                              {2024, 427, 427, 400}),
              1);
    TDConsulta consulta(*Banco());
    consulta.Abrir(S("SELECT Data FROM Cotas WHERE EstacaoCodigo = ? AND Cota01 = ?"), {2000, 112});
    ASSERT_FALSE(consulta.FimDeDados());
    EXPECT_EQ(consulta.LerData(S("Data")), CodificarData(1, 12, 2001));
    consulta.Fechar();
    EXPECT_EQ(SomaCopia(original), antes);
}

// The working copy of an Access interchange file, brought up to the current
// schema, reads a record by its identifier through an index, as a file of
// the current version is read: the copy of an Access table has no index of
// its own, and a read that goes over the whole table for each record makes
// the import's time grow with the square of the file. Not unique: a legacy
// file may hold an identifier twice.
TEST_F(ImportacaoAccess, TheCopyOfAnAccessFileReadsARecordByItsIdentifierThroughAnIndex)
{
    const QString original = Fixture("Intercambio_Jet4.mdb");
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    TCopiaTrabalho copia;
    ASSERT_TRUE(copia.CopiarAccess(original));
    ASSERT_NO_THROW(copia.Atualizar(S("1.4.0")));
    TConexaoCopia conexao(copia.Caminho());
    QSqlQuery q(conexao.Db());
    ASSERT_TRUE(q.prepare(S("EXPLAIN QUERY PLAN SELECT * FROM Cotas WHERE (RegistroID = ?)")));
    q.addBindValue(150.0);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList plano;
    while (q.next())
        plano << q.value(3).toString();
    ASSERT_EQ(plano.size(), 1) << plano.join(S("; ")).toStdString();
    EXPECT_TRUE(plano.first().startsWith(S("SEARCH Cotas USING INDEX "))) << plano.first().toStdString();
    // The row it finds, and a second row of that identifier is let in.
    ASSERT_TRUE(q.exec(S("SELECT EstacaoCodigo, Cota01 FROM Cotas WHERE RegistroID = 150")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2012);
    EXPECT_EQ(q.value(1).toDouble(), 250.0);
    EXPECT_TRUE(q.exec(S("INSERT INTO Cotas (RegistroID) VALUES (150)"))) << q.lastError().text().toStdString();
}

// mdb-export's rows of a table of the file, each its texts by column (a
// date as yyyy-MM-dd, a null empty). The tables read here hold no text.
QList<QMap<QString, QString>> LinhasMdbExport(const QString &arquivo, const QString &tabela)
{
    QProcess p;
    p.start(S("mdb-export"), {S("-D"), S("%Y-%m-%d"), S("-T"), S("%Y-%m-%d"), arquivo, tabela});
    if (!p.waitForStarted(ESPERA_MAXIMA_EVENTO_MS)) {
        ADD_FAILURE() << "mdb-export não pôde ser executado (pacote mdbtools, instalado por tools/install-deps.sh)";
        return {};
    }
    p.waitForFinished(ESPERA_MAXIMA_EVENTO_MS);
    EXPECT_EQ(p.exitCode(), 0);
    QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (linhas.isEmpty())
        return {};
    const QStringList colunas = linhas.takeFirst().split(QLatin1Char(','));
    QList<QMap<QString, QString>> r;
    for (const QString &l : std::as_const(linhas)) {
        const QStringList campos = l.split(QLatin1Char(','));
        EXPECT_EQ(campos.size(), colunas.size()) << l.toStdString();
        QMap<QString, QString> linha;
        for (qsizetype i = 0; i < qMin(campos.size(), colunas.size()); ++i)
            linha.insert(colunas.at(i), QString(campos.at(i)).remove(QLatin1Char('"')));
        r << linha;
    }
    return r;
}

// Interchange files whose table Cotas has a definition that counts one row
// fewer, or one more, than its pages hold, as Access leaves a count (written
// by tools/gerar-fixtures-mdb.py; the second holds a deleted row as well):
// imported whole through the interchange import, month for month as
// mdb-export reads the file, the deleted row left out.
class ImportacaoAccessContagem : public ImportacaoAccess, public ::testing::WithParamInterface<const char *> {};

TEST_P(ImportacaoAccessContagem, ImportsWholeAsMdbExportReadsIt)
{
    const QString original = Fixture(GetParam());
    ASSERT_TRUE(QFile::exists(original)) << FaltaFixture(original).toStdString();
    const QList<QMap<QString, QString>> esperadas = LinhasMdbExport(original, S("Cotas"));
    ASSERT_EQ(esperadas.size(), 60);

    const QStringList linhas = Importar({original}, false);
    const QString memo = linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(linhas.filter(S("ERRO")).isEmpty()) << memo.toStdString();
    EXPECT_TRUE(linhas.contains(S("60 registros de Cotas importados."))) << memo.toStdString();
    EXPECT_EQ(linhas.last(), original + S(" importado.")) << memo.toStdString();

    TDConsulta consulta(*Banco());
    consulta.Abrir(S("SELECT * FROM Cotas WHERE EstacaoCodigo = ? ORDER BY Data"), {10000});
    ASSERT_EQ(consulta.NumRegistros(), esperadas.size());
    for (const QMap<QString, QString> &esperada : esperadas) {
        SCOPED_TRACE(esperada.value(S("Data")).toStdString());
        EXPECT_EQ(DataParaQDateTime(consulta.LerData(S("Data"))).date().toString(Qt::ISODate), esperada.value(S("Data")));
        QStringList colunas{S("Maxima"), S("Minima")};
        for (int d = 1; d <= 31; ++d)
            colunas << S("Cota%1").arg(d, 2, 10, QLatin1Char('0')) << S("Cota%1Status").arg(d, 2, 10, QLatin1Char('0'));
        for (const QString &c : std::as_const(colunas)) {
            SCOPED_TRACE(c.toStdString());
            const QVariant valor = consulta.LerValor(c);
            if (esperada.value(c).isEmpty())
                EXPECT_TRUE(valor.isNull()) << valor.toString().toStdString();
            else
                EXPECT_EQ(valor.toDouble(), esperada.value(c).toDouble());
        }
        consulta.Proximo();
    }
    // The deleted row's month (January 1996) is in no record.
    EXPECT_EQ(ContarPrincipal(S("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo = ?"), {10000}), 60);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ImportacaoAccessContagem,
                         ::testing::Values("Intercambio_UmaLinhaAMenos_Jet4.mdb", "Intercambio_UmaLinhaAMais_Jet4.mdb"),
                         [](const auto &info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

} // namespace

