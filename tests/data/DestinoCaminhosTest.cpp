// What the one writer makes of a target that is not a plain file in a plain
// folder: a relative link reached through a folder link (followed as the
// system follows it), a named pipe (refused), a link another user left in a
// shared sticky folder (followed only as the system would), an interchange
// file a program left with half a write in its journal (named), and a
// workbook cut by the size a process may write (named as that limit).
#include "data/ArquivoDestino.h"
#include "data/ArquivoTemporario.h"
#include "data/PlanilhaXlsx.h"
#include "data/Recurso.h"

#include "common/ArquivosTeste.h"
#include "common/EventosTeste.h"
#include "common/LimiteTamanhoTeste.h"
#include "common/PermissoesTeste.h"
#include "common/TravaSQLiteTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The uid of a user other than this one, for links of another owner.
constexpr uid_t OUTRO_USUARIO = 65534;

class DestinoCaminhos : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_pasta.isValid()); }
    QString Caminho(const QString &nome) const { return m_pasta.filePath(nome); }
    static void Link(const QString &alvo, const QString &link)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(link).constData()), 0);
    }
    // A link another user made: the administrator gives his own away; any
    // other user asks the colleague account to make it.
    static void LinkDeOutro(const QString &alvo, const QString &link)
    {
        if (::geteuid() == 0) {
            Link(alvo, link);
            EXPECT_EQ(::lchown(QFile::encodeName(link).constData(), OUTRO_USUARIO, gid_t(-1)), 0);
            return;
        }
        QByteArray saida;
        std::string erro;
        EXPECT_TRUE(ExecutarComoOutroUsuario({QStringLiteral("ln"), QStringLiteral("-s"), alvo, link}, saida, erro))
            << erro;
    }
    static bool EhLink(const QString &caminho)
    {
        struct stat s {};
        return ::lstat(QFile::encodeName(caminho).constData(), &s) == 0 && S_ISLNK(s.st_mode);
    }
    QTemporaryDir m_pasta;
};

// The message a call raised ("" when it raised none).
QString Recusa(const std::function<void()> &gravar)
{
    try {
        gravar();
    } catch (const TExcecao &e) {
        return e.Mensagem();
    }
    return QString();
}

// Links: where the bytes of a save go, or why none are written. Each case
// makes its files in its own folder and names the file the user typed; the
// file that must get the bytes (empty: refused, every file as it was).
TEST_F(DestinoCaminhos, LinksAreFollowedAsTheSystemFollowsThem)
{
    const bool administrador = ::geteuid() == 0;
    // Another user's links: the colleague reaches the cases' folders.
    ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.path()).constData(), 0755), 0);
    const bool outroUsuario = SemOutroUsuario().empty();
    struct TCaso {
        const char *nome;
        // Makes the case's files in `pasta`; the name the user types.
        std::function<QString(const QString &pasta)> preparar;
        const char *recebe;  // relative to the case's folder; nullptr: refused
        const char *causa;   // a part of the refusal
        bool deOutro = false;  // needs another user's link
    };
    // pasta/publica, a shared folder with the sticky bit; pasta/real, a
    // folder of this user's with a log in it.
    const auto compartilhadaEReal = [](const QString &pasta, mode_t modo) {
        EXPECT_TRUE(QDir(pasta).mkpath(QStringLiteral("real")));
        EXPECT_TRUE(QDir(pasta).mkdir(QStringLiteral("publica")));
        EXPECT_EQ(::chmod(QFile::encodeName(pasta + QStringLiteral("/publica")).constData(), modo), 0);
        EscreverArquivo(pasta + QStringLiteral("/real/Log.txt"), "o log de ontem\n");
    };
    const TCaso casos[] = {
        // pasta/atalho -> real/sub; real/sub/Log.txt -> ../alvo.txt, which
        // the system reads from real/sub: real/alvo.txt (not pasta/alvo.txt,
        // what "atalho/../alvo.txt" cleaned as text would be).
        {"a relative link inside a folder reached through a folder link",
         [](const QString &pasta) {
             EXPECT_TRUE(QDir(pasta).mkpath(QStringLiteral("real/sub")));
             Link(QStringLiteral("real/sub"), pasta + QStringLiteral("/atalho"));
             Link(QStringLiteral("../alvo.txt"), pasta + QStringLiteral("/real/sub/Log.txt"));
             EscreverArquivo(pasta + QStringLiteral("/real/alvo.txt"), "o log de ontem\n");
             EscreverArquivo(pasta + QStringLiteral("/alvo.txt"), "outro arquivo\n");
             return pasta + QStringLiteral("/atalho/Log.txt");
         },
         "real/alvo.txt", nullptr},
        // A link of the folder's owner in a sticky shared folder: followed.
        {"the folder owner's link in a sticky shared folder",
         [](const QString &pasta) {
             EXPECT_TRUE(QDir(pasta).mkdir(QStringLiteral("publica")));
             EXPECT_EQ(::chmod(QFile::encodeName(pasta + QStringLiteral("/publica")).constData(), 01777), 0);
             EscreverArquivo(pasta + QStringLiteral("/meu.txt"), "o log de ontem\n");
             Link(pasta + QStringLiteral("/meu.txt"), pasta + QStringLiteral("/publica/Log.txt"));
             return pasta + QStringLiteral("/publica/Log.txt");
         },
         "meu.txt", nullptr},
        // Another user's link there: the system would not follow it for this
        // program, and neither does the writer.
        {"another user's link in a sticky shared folder",
         [](const QString &pasta) {
             EXPECT_TRUE(QDir(pasta).mkdir(QStringLiteral("publica")));
             EXPECT_EQ(::chmod(QFile::encodeName(pasta + QStringLiteral("/publica")).constData(), 01777), 0);
             EscreverArquivo(pasta + QStringLiteral("/vitima.txt"), "o log de ontem\n");
             const QString link = pasta + QStringLiteral("/publica/Log.txt");
             LinkDeOutro(pasta + QStringLiteral("/vitima.txt"), link);
             return link;
         },
         nullptr, "é um link simbólico de outro usuário na pasta compartilhada", true},
        // The same for a folder on the way: publica/dir, another user's link
        // to this user's folder, is not followed to the log in it.
        {"another user's folder link in a sticky shared folder",
         [&](const QString &pasta) {
             compartilhadaEReal(pasta, 01777);
             LinkDeOutro(pasta + QStringLiteral("/real"), pasta + QStringLiteral("/publica/dir"));
             return pasta + QStringLiteral("/publica/dir/Log.txt");
         },
         nullptr, "a pasta \"%1/publica/dir\" no caminho dele é um link simbólico de outro usuário na pasta "
                  "compartilhada \"%1/publica\"",
         true},
        // The folder's owner's folder link there: followed.
        {"the folder owner's folder link in a sticky shared folder",
         [&](const QString &pasta) {
             compartilhadaEReal(pasta, 01777);
             Link(pasta + QStringLiteral("/real"), pasta + QStringLiteral("/publica/dir"));
             return pasta + QStringLiteral("/publica/dir/Log.txt");
         },
         "real/Log.txt", nullptr},
        // Another user's folder link in a folder without the sticky bit:
        // the system follows it, and so does the writer.
        {"another user's folder link in a folder without the sticky bit",
         [&](const QString &pasta) {
             compartilhadaEReal(pasta, 0777);
             LinkDeOutro(pasta + QStringLiteral("/real"), pasta + QStringLiteral("/publica/dir"));
             return pasta + QStringLiteral("/publica/dir/Log.txt");
         },
         "real/Log.txt", nullptr, true},
        {"a named pipe",
         [](const QString &pasta) {
             EXPECT_EQ(::mkfifo(QFile::encodeName(pasta + QStringLiteral("/Log.txt")).constData(), 0644), 0);
             return pasta + QStringLiteral("/Log.txt");
         },
         nullptr, "não é um arquivo comum, é um pipe nomeado"},
        // As root a save would otherwise replace a device node by a file.
        {"a device node",
         [](const QString &pasta) {
             EXPECT_EQ(::mknod(QFile::encodeName(pasta + QStringLiteral("/Log.txt")).constData(), S_IFCHR | 0666,
                               makedev(1, 3)),
                       0);
             return pasta + QStringLiteral("/Log.txt");
         },
         nullptr, "não é um arquivo comum, é um dispositivo"},
    };
    int caso = 0;
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the administrator makes a device node (the suite runs as
        // him); another user's link needs him or the colleague account.
        if ((!administrador && c.causa && QByteArray(c.causa).contains("dispositivo")) || (c.deOutro && !outroUsuario))
            continue;
        const QString pasta = Caminho(QStringLiteral("caso%1").arg(++caso));
        ASSERT_TRUE(QDir().mkpath(pasta));
        const QString arquivo = c.preparar(pasta);
        // What the typed name is (a link, a pipe, a device...), which it stays.
        struct stat nomeado {};
        ASSERT_EQ(::lstat(QFile::encodeName(arquivo).constData(), &nomeado), 0);
        // Every regular file of the case's folder, before (a pipe is not read).
        QMap<QString, QByteArray> antes;
        for (const QString &nome : {QStringLiteral("real/alvo.txt"), QStringLiteral("alvo.txt"), QStringLiteral("meu.txt"),
                                    QStringLiteral("vitima.txt"), QStringLiteral("real/Log.txt")})
            if (QFileInfo(pasta + QLatin1Char('/') + nome).isFile())
                antes.insert(nome, BytesDoArquivo(pasta + QLatin1Char('/') + nome));
        const QString mensagem = Recusa([&] { GravarCopiaTexto(arquivo, QStringLiteral("o log de hoje")); });
        if (c.recebe) {
            EXPECT_EQ(mensagem, QString());
            antes[QString::fromLatin1(c.recebe)] = "o log de hoje";
        } else {
            EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (").arg(arquivo)))
                << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.causa).replace(QStringLiteral("%1"), pasta)))
                << mensagem.toStdString();
        }
        for (auto i = antes.cbegin(); i != antes.cend(); ++i)
            EXPECT_EQ(BytesDoArquivo(pasta + QLatin1Char('/') + i.key()), i.value()) << i.key().toStdString();
        // A link stays a link, a pipe a pipe, a device a device; nothing left
        // beside them.
        struct stat s {};
        ASSERT_EQ(::lstat(QFile::encodeName(arquivo).constData(), &s), 0);
        EXPECT_EQ(s.st_mode & S_IFMT, nomeado.st_mode & S_IFMT);
        const QStringList marcados = QDir(QFileInfo(arquivo).absolutePath())
                                         .entryList({QStringLiteral("*.tarvo-*")}, QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_TRUE(marcados.isEmpty()) << marcados.join(QLatin1Char(' ')).toStdString();
    }
}

// An interchange file a program left with half a write in its journal (it
// was killed in the middle of a transaction): an add refuses it naming the
// journal, not as a file that is no interchange database, and leaves the
// file and its journal as they were (the next SQLite that may write it puts
// the old pages back).
TEST_F(DestinoCaminhos, AHotJournalIsNamedAndTheFileStaysAsItWas)
{
    const QString alvo = Caminho(QStringLiteral("Inter.db"));
    CriarArquivoBanco(alvo);
    // The other program, killed (it ends without a word) in its transaction,
    // once its changes no longer fit its memory: the journal is synced and
    // the file holds part of them.
    const QString pendente = DeixarDiarioPendente(alvo);
    ASSERT_TRUE(pendente.isEmpty()) << pendente.toStdString();
    const QString diario = alvo + QStringLiteral("-journal");
    ASSERT_TRUE(QFileInfo(diario).size() > 0);
    const QByteArray arquivoAntes = BytesDoArquivo(alvo);
    const QByteArray diarioAntes = BytesDoArquivo(diario);

    const QString mensagem = Recusa([&] {
        TArquivoDestino destino(alvo, TCompanheirosDestino::Remover);
        destino.CopiarDestino();
    });
    EXPECT_EQ(mensagem, QStringLiteral("O arquivo \"%1\" tem uma gravação que outro programa deixou pela metade (o "
                                       "diário \"%2\" ao lado dele); abra-o nesse programa, ou em outro programa de "
                                       "SQLite, para que ela seja desfeita, e tente de novo. Nada foi gravado.")
                            .arg(alvo, diario));
    EXPECT_EQ(BytesDoArquivo(alvo), arquivoAntes);
    EXPECT_EQ(BytesDoArquivo(diario), diarioAntes);
    EXPECT_EQ(QDir(m_pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{QStringLiteral("Inter.db"), QStringLiteral("Inter.db-journal")}));
}

// A workbook cut by the size this process may write a file to (RLIMIT_FSIZE)
// is said to have passed that size, never that the disk may be full, and
// the target stays as it was.
TEST_F(DestinoCaminhos, AWorkbookCutByTheSizeLimitNamesTheLimit)
{
    const QString planilha = Caminho(QStringLiteral("Planilha.xlsx"));
    const QString resultado = Caminho(QStringLiteral("resultado.txt"));
    EscreverArquivo(planilha, "a planilha de ontem");
    for (const bool memoriaConstante : {false, true}) {
        SCOPED_TRACE(memoriaConstante ? "constant memory" : "in memory");
        QFile::remove(resultado);
        const int saida = ExecutarComLimiteDeTamanho(64 * 1024, [&] {
            QString mensagem;
            try {
                TPlanilhaXlsx::TOpcoes opcoes;
                opcoes.MemoriaConstante = memoriaConstante;
                TPlanilhaXlsx p(planilha, opcoes);
                TFolhaXlsx &f = p.NovaFolha(QStringLiteral("Dados"));
                for (int i = 0; i < 20000; ++i)
                    f.Texto(i, 0, QStringLiteral("texto %1 que não se repete").arg(i));
                p.Salvar();
            } catch (const TExcecao &e) {
                mensagem = e.Mensagem();
            }
            GravarLinhasTeste(resultado, {mensagem});
        });
        ASSERT_EQ(saida, 0);
        const QString mensagem = LerLinhasTeste(resultado).join(QLatin1Char('\n'));
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (").arg(planilha)))
            << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("o arquivo passou do tamanho máximo permitido")))
            << mensagem.toStdString();
        EXPECT_FALSE(mensagem.contains(QStringLiteral("disco"))) << mensagem.toStdString();
        EXPECT_EQ(BytesDoArquivo(planilha), QByteArray("a planilha de ontem"));
    }
}

// The first writer of a run in a folder has every temporary a killed run
// left there with the program's mark removed, whatever its target and name
// (one drawn at random, one of an earlier version's names of a target's own,
// readable by others), each with its journal; a user's own file that only
// looks like one stays (".notas.txt.tarvo-backup", a name an earlier version
// drew at random, which carried no digest), and so does the temporary of a
// live writer: another process's (it holds its lock) and this process's,
// which is not even opened (a descriptor of it closed here would let go the
// locks this process holds on it, SQLite's of a connection on it included).
// The folder is read on a thread of its own: the test waits for it.
TEST_F(DestinoCaminhos, AbandonedTemporariesOfAFolderGoOnceAndLiveOnesStay)
{
    const QString pasta = m_pasta.path();
    const auto criar = [&](const QString &nome, mode_t modo) {
        EscreverArquivo(Caminho(nome), "restos de uma execução morta");
        EXPECT_EQ(::chmod(QFile::encodeName(Caminho(nome)).constData(), modo), 0);
    };
    const auto temporario = [&](const char *alvo, const char *sorteio) {
        return QFileInfo(NomeTemporario(Caminho(QString::fromLatin1(alvo)), QString::fromLatin1(sorteio))).fileName();
    };
    const QString inter = temporario("Inter.db", "a0B1c2");
    const QStringList abandonados{temporario("Log.txt", "Zq81Kx"), inter, inter + QStringLiteral("-journal"),
                                  QFileInfo(NomeTemporario(Caminho(temporario("Planilha.xlsx", "000001")),
                                                           QStringLiteral("Pp9Qq8")))
                                      .fileName(),
                                  QStringLiteral(".Grafico.svg.tarvo-000002")};
    for (const QString &nome : abandonados)
        criar(nome, 0644);
    const QStringList doUsuario{QStringLiteral(".Log.txt.backup"), QStringLiteral("Log.txt.tarvo-Zq81Kx"),
                                QStringLiteral(".Log.txt.tarvo-curto"), QStringLiteral(".notas.txt.tarvo-backup"),
                                QStringLiteral(".Log.txt.tarvo-Zq81Kx"), QStringLiteral(".Inter.db.tarvo-a0B1c2-journal"),
                                temporario("Log.txt", "Zq81Kx").chopped(1) + QStringLiteral("x")};
    for (const QString &nome : doUsuario)
        criar(nome, 0644);
    // A live writer of another process: it holds its temporary's lock.
    const QString deOutro = Caminho(temporario("Relatorio.pdf", "Vivo01"));
    criar(QFileInfo(deOutro).fileName(), 0600);
    QProcess outro;
    outro.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                            QStringLiteral("import fcntl, sys\n"
                                                           "f = open(sys.argv[1], 'rb')\n"
                                                           "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                                           "print('pronto', flush=True)\n"
                                                           "sys.stdin.readline()\n"),
                                            deOutro});
    ASSERT_TRUE(outro.waitForReadyRead(ESPERA_MAXIMA_EVENTO_MS));
    ASSERT_EQ(outro.readLine().trimmed(), QByteArray("pronto"));
    // A live writer of this process, with a POSIX lock of its own on its
    // temporary (as SQLite's on a database built there).
    QString deste;
    const int fd = CriarTemporario(Caminho(QStringLiteral("Banco.db")), deste);
    ASSERT_GE(fd, 0);
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    trava.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &trava), 0);

    GravarCopiaTexto(Caminho(QStringLiteral("Log.txt")), QStringLiteral("o log de hoje"));
    AguardarVarreduraPastas();

    QStringList ficam = doUsuario;
    ficam << QStringLiteral("Log.txt") << QFileInfo(deOutro).fileName() << QFileInfo(deste).fileName();
    ficam.sort();
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), ficam);
    // This process's lock is still held: another process cannot take it.
    QProcess pergunta;
    pergunta.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                               QStringLiteral("import fcntl, sys\n"
                                                              "f = open(sys.argv[1], 'r+b')\n"
                                                              "try:\n"
                                                              "    fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB, 1)\n"
                                                              "    print('livre')\n"
                                                              "except OSError:\n"
                                                              "    print('travado')\n"),
                                               deste});
    ASSERT_TRUE(pergunta.waitForFinished(ESPERA_MAXIMA_EVENTO_MS));
    EXPECT_EQ(pergunta.readAllStandardOutput().trimmed(), QByteArray("travado"));

    // Once a run for each folder: a marked file left now stays until the
    // next run (the writer of the same target still takes its own names).
    const QString depois = temporario("Outro.txt", "Zz00Yy");
    criar(depois, 0644);
    GravarCopiaTexto(Caminho(QStringLiteral("Log.txt")), QStringLiteral("o log de amanhã"));
    AguardarVarreduraPastas();
    EXPECT_TRUE(QFileInfo::exists(Caminho(depois)));

    FecharTemporario(fd);
    outro.write("fim\n");
    ASSERT_TRUE(outro.waitForFinished(ESPERA_MAXIMA_EVENTO_MS));
}

} // namespace
