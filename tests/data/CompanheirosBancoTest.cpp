// The -wal and -shm beside a database in WAL mode. SQLite makes them with the
// mode of the database file itself: a file read while write-protected would
// keep, beside it, companions that nobody may write, and once the file gets
// its write right back every save would fail with SQLite's "attempt to write
// a readonly database". Every reader of the program leaves companions its
// user may write, a user's own leftovers of another program get their write
// right back, and one another user left is named with what to do.
//
// Run as any user: the administrator gives up his override of file rights
// where a file is protected, and acts as uid 65534 where another user is
// needed; any other user acts as the colleague account of the install script
// (tools/install-deps.sh) through sudo.

#include "RioTeste.h"

#include "common/ModosArquivoTeste.h"
#include "common/PermissoesTeste.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/ArquivoBanco.h"
#include "data/CopiaArquivoBanco.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "data/Recurso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

QString TextoCB(const char *texto)
{
    return QString::fromUtf8(texto);
}

struct TModoCompanheiro {
    bool existe = false;
    mode_t modo = 0;
    uid_t dono = 0;
    qint64 tamanho = 0;
};

TModoCompanheiro ModoCompanheiro(const QString &caminho)
{
    struct stat s {};
    if (::lstat(QFile::encodeName(caminho).constData(), &s) != 0)
        return {};
    return {true, mode_t(s.st_mode & 07777), s.st_uid, qint64(s.st_size)};
}

int ContarCB(TDBanco &banco, const QString &tabela)
{
    QSqlQuery q(banco.Conexao());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela) || !q.next())
        return -1;
    return q.value(0).toInt();
}

void ConectarCB(TDBanco &banco, const QString &arquivo, bool somenteLeitura = false)
{
    banco.FonteDados = arquivo;
    banco.TipoBanco = tbdArquivoAccess;
    banco.SomenteLeitura = somenteLeitura;
    banco.Conectar();
}

// Another program that reads the file read-only through SQLite and closes
// it (as the sqlite3 program does): its -wal and -shm stay beside the file,
// with the file's mode. Empty on success, else what went wrong.
QString LerComoOutroPrograma(const QString &arquivo)
{
    const QString nome = QStringLiteral("companheiros-outro-programa");
    QString erro;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(arquivo);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            erro = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM Rio")) || !q.next())
                erro = q.lastError().text();
            q = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return erro;
}

// Python's sqlite3 commits a table of its own, Notas, into the file's -wal
// and ends without writing it into the file (as a program killed would):
// the -wal keeps the change; the -shm is left too.
QString DeixarWalComNotas(const QString &arquivo)
{
    QProcess outro;
    outro.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import os, sqlite3, sys\n"
                                "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                "c.execute('PRAGMA wal_autocheckpoint=0')\n"
                                "c.execute('CREATE TABLE Notas (N INTEGER)')\n"
                                "c.execute('INSERT INTO Notas VALUES (1)')\n"
                                "os._exit(0)\n"),
                 arquivo});
    if (!outro.waitForFinished(ESPERA_MAXIMA_EVENTO_MS))
        return outro.errorString();
    if (outro.exitStatus() != QProcess::NormalExit || outro.exitCode() != 0)
        return QString::fromUtf8(outro.readAllStandardError());
    return QString();
}

class CompanheirosBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_raiz.isValid());
        DefinirUsuarioResponsavel(10, QString());
    }

    // A new database in `pasta` with one river, closed (no -wal or -shm).
    QString NovoBanco(const QString &pasta)
    {
        EXPECT_TRUE(QDir().mkpath(pasta));
        const QString arquivo = pasta + QStringLiteral("/Tarvo.db");
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
        TDBanco banco;
        ConectarCB(banco, arquivo);
        banco.CriarArmazenador(tregRio)->Salvar(*RioPermanente(QStringLiteral("Rio Jaguaribe")));
        return arquivo;
    }

    // Connected as this user as any user (no override of rights): writable,
    // and a save goes in. Empty when so, else what stopped it.
    static QString SalvaComoQualquerUsuario(const QString &arquivo, int riosDepois)
    {
        const TSemSobreposicaoPermissoes semSobreposicao;
        try {
            TDBanco banco;
            ConectarCB(banco, arquivo);
            if (!banco.MotivoSomenteLeitura().isEmpty())
                return QStringLiteral("somente leitura: ") + banco.MotivoSomenteLeitura();
            banco.CriarArmazenador(tregRio)->Salvar(*RioPermanente(QStringLiteral("Rio Salgado")));
            if (ContarCB(banco, QStringLiteral("Rio")) != riosDepois)
                return QStringLiteral("rios: %1").arg(ContarCB(banco, QStringLiteral("Rio")));
        } catch (const TExcecao &e) {
            return e.Mensagem();
        }
        return QString();
    }

    QTemporaryDir m_raiz;
};

// Every way the program reads a write-protected file in WAL mode whose -wal
// holds changes (so that the read goes through a -shm, made now) leaves the
// -shm its owner may write: the file, given its write right back, saves.
TEST_F(CompanheirosBanco, EveryReaderOfAProtectedFileLeavesCompanionsThatLetItSaveLater)
{
    struct TLeitor {
        const char *nome;
        std::function<QString(const QString &arquivo, const QString &pasta)> ler;  // empty: read
    };
    const TLeitor leitores[] = {
        {"the working database, opened to be read",
         [](const QString &arquivo, const QString &) {
             TDBanco banco;
             ConectarCB(banco, arquivo);
             if (banco.MotivoSomenteLeitura() != TextoCB("o arquivo está protegido contra gravação"))
                 return QStringLiteral("motivo: ") + banco.MotivoSomenteLeitura();
             return ContarCB(banco, QStringLiteral("Notas")) == 1 ? QString() : QStringLiteral("sem as notas do -wal");
         }},
        {"a source read once",
         [](const QString &arquivo, const QString &) {
             TDBanco banco;
             ConectarCB(banco, arquivo, true);
             return ContarCB(banco, QStringLiteral("Notas")) == 1 ? QString() : QStringLiteral("sem as notas do -wal");
         }},
        {"the check of a chosen file",
         [](const QString &arquivo, const QString &) {
             const TConferenciaArquivoBanco c = ConferirArquivoBanco(arquivo);
             return c.Aceito() ? QString() : c.mensagem;
         }},
        {"a copy of it",
         [](const QString &arquivo, const QString &pasta) {
             CopiarArquivoBanco(arquivo, pasta + QStringLiteral("/copia.db"));
             return QString();
         }},
    };
    int caso = 0;
    for (const TLeitor &leitor : leitores) {
        SCOPED_TRACE(leitor.nome);
        const QString pasta = m_raiz.filePath(QStringLiteral("caso%1").arg(++caso));
        const QString arquivo = NovoBanco(pasta);
        ASSERT_EQ(DeixarWalComNotas(arquivo), QString());
        ASSERT_GT(ModoCompanheiro(arquivo + QStringLiteral("-wal")).tamanho, 0);
        ASSERT_TRUE(QFile::remove(arquivo + QStringLiteral("-shm")));
        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0440), 0);
        {
            const TSemSobreposicaoPermissoes semSobreposicao;
            try {
                EXPECT_EQ(leitor.ler(arquivo, pasta), QString());
            } catch (const TExcecao &e) {
                ADD_FAILURE() << e.Mensagem().toStdString();
            }
        }
        const TModoCompanheiro indice = ModoCompanheiro(arquivo + QStringLiteral("-shm"));
        ASSERT_TRUE(indice.existe);
        EXPECT_NE(indice.modo & S_IWUSR, 0u) << std::oct << indice.modo;
        // Read by no one the file does not let read.
        EXPECT_EQ(indice.modo & S_IROTH, 0u) << std::oct << indice.modo;

        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0640), 0);
        EXPECT_EQ(SalvaComoQualquerUsuario(arquivo, 2), QString());
    }
}

// Another program (here SQLite with no more than the program's settings)
// read the protected file and left its -wal and -shm with the file's mode,
// 0440; the user gives the file its write right back. The program gives
// this user's own companions their write right back, as a file of his has
// it under his umask (the group writes them where it reads them and the
// umask lets it), and the file saves.
TEST_F(CompanheirosBanco, ThisUsersLeftoversThatHeCannotWriteGetTheirRightBack)
{
    const struct {
        mode_t mascara;
        mode_t indice;  // the -shm's mode once the program opened the file
    } casos[] = {{022, 0640}, {002, 0660}, {077, 0640}};
    int caso = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(::testing::Message() << "umask 0" << std::oct << c.mascara);
        const QString arquivo = NovoBanco(m_raiz.filePath(QStringLiteral("umask%1").arg(++caso)));
        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0440), 0);
        {
            const TSemSobreposicaoPermissoes semSobreposicao;
            ASSERT_EQ(LerComoOutroPrograma(arquivo), QString());
        }
        for (const char *sufixo : {"-wal", "-shm"}) {
            const TModoCompanheiro antes = ModoCompanheiro(arquivo + QLatin1String(sufixo));
            ASSERT_TRUE(antes.existe) << sufixo;
            ASSERT_EQ(antes.modo, mode_t(0440)) << sufixo << " " << std::oct << antes.modo;
        }
        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0640), 0);

        const TUmaskTeste umask(c.mascara);
        const TSemSobreposicaoPermissoes semSobreposicao;
        TDBanco banco;
        ConectarCB(banco, arquivo);
        EXPECT_EQ(banco.MotivoSomenteLeitura(), QString());
        EXPECT_EQ(ModoCompanheiro(arquivo + QStringLiteral("-shm")).modo, c.indice)
            << std::oct << ModoCompanheiro(arquivo + QStringLiteral("-shm")).modo;
        EXPECT_NO_THROW(banco.CriarArmazenador(tregRio)->Salvar(*RioPermanente(QStringLiteral("Rio Salgado"))));
        EXPECT_EQ(ContarCB(banco, QStringLiteral("Rio")), 2);
    }
}

// A colleague read the shared file while it was write-protected and left his
// -wal and -shm, 0444, which this user may not write; the file is writable
// for this user again. The program opens it to be read, names the files
// that stop a save and what to do, refuses every write with that reason,
// and leaves the colleague's files as they were.
TEST_F(CompanheirosBanco, AColleaguesCompanionThatCannotBeWrittenIsNamedWithWhatToDo)
{
    const std::string sem = SemOutroUsuario();
    if (!sem.empty())
        GTEST_SKIP() << sem;
    ASSERT_EQ(::chmod(QFile::encodeName(m_raiz.path()).constData(), 0755), 0);
    QString colega = ContaColegaTeste();
    if (::geteuid() == 0) {
        const struct passwd *pw = ::getpwuid(65534);
        colega = pw ? QString::fromLocal8Bit(pw->pw_name) : QStringLiteral("65534");
    }
    // What the colleague does to the file (readable by all; writable by all
    // where he writes it): empty when done, else what went wrong.
    using TAcaoColega = std::function<QString(const QString &arquivo)>;
    const TAcaoColega leitura = [](const QString &arquivo) {
        QByteArray saida;
        std::string motivo;
        if (!ExecutarComoOutroUsuario({QStringLiteral("sqlite3"), QStringLiteral("-readonly"), arquivo,
                                       QStringLiteral("SELECT COUNT(*) FROM Rio")},
                                      saida, motivo))
            return QString::fromStdString(motivo);
        return saida.trimmed() == "1" ? QString() : QString::fromUtf8(saida);
    };
    // He commits into the -wal and ends without writing it into the file,
    // then lets nobody write his files.
    const TAcaoColega escrita = [](const QString &arquivo) {
        QByteArray saida;
        std::string motivo;
        const QString script = QStringLiteral("import os, sqlite3, sys\n"
                                              "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                              "c.execute('PRAGMA wal_autocheckpoint=0')\n"
                                              "c.execute('CREATE TABLE Notas (N INTEGER)')\n"
                                              "c.execute('INSERT INTO Notas VALUES (1)')\n"
                                              "os.chmod(sys.argv[1] + '-wal', 0o444)\n"
                                              "os.chmod(sys.argv[1] + '-shm', 0o444)\n"
                                              "os._exit(0)\n");
        if (!ExecutarComoOutroUsuario({QStringLiteral("python3"), QStringLiteral("-c"), script, arquivo}, saida,
                                      motivo))
            return QString::fromStdString(motivo);
        return QString();
    };
    struct TCaso {
        const char *nome;
        // The folder is a shared one of the colleague's, whose files only
        // their owners remove (as /tmp); else this user's, open to all.
        bool pastaDoColega;
        mode_t modoArquivo;  // while the colleague works
        TAcaoColega colega;
        const char *removido;  // a companion this user removes then (nobody has the file open)
        const char *motivo;
    };
    const TCaso casos[] = {
        {"both left by his reader, in a folder this user may clear", false, 0444, leitura, nullptr,
         "os arquivos \"%1-shm\" e \"%1-wal\" estão protegidos contra gravação; feche o banco de dados em todos os "
         "programas e apague esses arquivos, ou peça ao usuário \"%2\", dono deles, que lhe dê permissão de gravação "
         "neles"},
        {"his -shm alone, in a folder this user may clear", false, 0444, leitura, "-wal",
         "o arquivo \"%1-shm\" está protegido contra gravação; feche o banco de dados em todos os programas e apague "
         "esse arquivo, ou peça ao usuário \"%2\", dono dele, que lhe dê permissão de gravação nele"},
        {"both, in his shared folder whose files only their owners remove", true, 0444, leitura, nullptr,
         "os arquivos \"%1-shm\" e \"%1-wal\" estão protegidos contra gravação; peça ao usuário \"%2\", dono deles, "
         "que os apague com o banco de dados fechado em todos os programas, ou que lhe dê permissão de gravação neles"},
        {"his -wal with changes the file lacks", false, 0666, escrita, "-shm",
         "o arquivo \"%1-wal\" está protegido contra gravação; ele guarda alterações que ainda não estão no banco de "
         "dados; peça ao usuário \"%2\", dono dele, que lhe dê permissão de gravação nele"},
    };
    int n = 0;
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString equipe = m_raiz.filePath(QStringLiteral("equipe%1").arg(++n));
        ASSERT_TRUE(QDir().mkdir(equipe));
        ASSERT_EQ(::chmod(QFile::encodeName(equipe).constData(), 0777), 0);
        const QString pasta = c.pastaDoColega ? equipe + QStringLiteral("/compartilhada") : equipe;
        QByteArray saida;
        std::string erro;
        if (c.pastaDoColega) {
            ASSERT_TRUE(ExecutarComoOutroUsuario({QStringLiteral("mkdir"), QStringLiteral("-m"), QStringLiteral("1777"),
                                                  pasta},
                                                 saida, erro))
                << erro;
        }
        // His folder goes by his hand (this user may not remove his files there).
        const auto limpar = qScopeGuard([&] {
            if (c.pastaDoColega)
                ExecutarComoOutroUsuario({QStringLiteral("rm"), QStringLiteral("-rf"), pasta}, saida, erro);
        });
        const QString arquivo = NovoBanco(pasta);
        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), c.modoArquivo), 0);
        ASSERT_EQ(c.colega(arquivo), QString());
        if (c.removido) {
            ASSERT_TRUE(QFile::remove(arquivo + QLatin1String(c.removido))) << c.removido;
        }
        QMap<QString, TModoCompanheiro> deixados;
        for (const char *sufixo : {"-wal", "-shm"}) {
            const TModoCompanheiro m = ModoCompanheiro(arquivo + QLatin1String(sufixo));
            if (m.existe) {
                ASSERT_NE(m.dono, ::geteuid()) << sufixo;
                ASSERT_EQ(m.modo, mode_t(0444)) << sufixo << " " << std::oct << m.modo;
                deixados.insert(QLatin1String(sufixo), m);
            }
        }
        ASSERT_EQ(::chmod(QFile::encodeName(arquivo).constData(), 0644), 0);

        const QString motivo = TextoCB(c.motivo).arg(arquivo, colega);
        {
            // As any user: the administrator's SQLite would make another
            // user's companions its own (CAP_CHOWN).
            const TSemSobreposicaoPermissoes semSobreposicao({CAP_FOWNER, CAP_CHOWN});
            TDBanco banco;
            ASSERT_NO_THROW(ConectarCB(banco, arquivo));
            EXPECT_EQ(banco.MotivoSomenteLeitura(), motivo);
            // What is there is read, the -wal's changes included.
            EXPECT_EQ(ContarCB(banco, QStringLiteral("Rio")), 1);
            if (deixados.value(QStringLiteral("-wal")).tamanho > 0) {
                EXPECT_EQ(ContarCB(banco, QStringLiteral("Notas")), 1);
            }
            try {
                banco.CriarArmazenador(tregRio)->Salvar(*RioPermanente(QStringLiteral("Rio Salgado")));
                ADD_FAILURE() << "saved";
            } catch (const EDBancoSomenteLeitura &e) {
                EXPECT_TRUE(e.Mensagem().contains(motivo)) << e.Mensagem().toStdString();
            }
        }
        for (auto d = deixados.cbegin(); d != deixados.cend(); ++d) {
            const TModoCompanheiro depois = ModoCompanheiro(arquivo + d.key());
            EXPECT_TRUE(depois.existe && depois.dono == d.value().dono && depois.modo == d.value().modo)
                << d.key().toStdString();
        }
    }
}

} // namespace
