// The writing of a file the user chose: the temporary beside the target that
// takes its place only when complete, what a run that does not conclude
// leaves (nothing), the temporaries of killed runs against those of live
// ones, the open database refused, and SQLite's English texts in Portuguese.
#include "data/ArquivoDestino.h"
#include "data/ArquivoTemporario.h"

#include "data/ArquivoBanco.h"
#include "common/ConexaoArquivoTeste.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "core/Acompanhamento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/ArquivosTeste.h"
#include "common/DiscoCheioSQLiteTeste.h"
#include "common/LimiteTamanhoTeste.h"
#include "common/ModosArquivoTeste.h"
#include "common/PermissoesTeste.h"
#include "data/Recurso.h"

#include <QSqlError>
#include <QSqlQuery>

#include <csignal>
#include <functional>
#include <optional>
#include <thread>

#include <grp.h>
#include <sys/wait.h>

namespace {

QStringList Conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Whether the file is still the program's database (its table "Versao" read).
bool BancoNoArquivoTeste(const QString &arquivo)
{
    QString erro;
    return !LerVersaoSomenteLeitura(arquivo, erro).isEmpty() && erro.isEmpty();
}

class ArquivoDestino : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_pasta.isValid()); }
    QString Caminho(const QString &nome) const { return m_pasta.filePath(nome); }
    QTemporaryDir m_pasta;
};

// The temporary takes the target's place. The files SQLite keeps beside a
// database go with the old file only when the new one is a database (they
// would be read into it); beside any other file they are the user's.
TEST_F(ArquivoDestino, ConcludedTemporaryReplacesTheTargetAndLeavesNothingElse)
{
    for (const TCompanheirosDestino companheiros : {TCompanheirosDestino::Manter, TCompanheirosDestino::Remover}) {
        const bool banco = companheiros == TCompanheirosDestino::Remover;
        SCOPED_TRACE(banco ? "database" : "any file");
        const QString alvo = Caminho(banco ? QStringLiteral("dados.db") : QStringLiteral("dados.bin"));
        EscreverArquivo(alvo, "antigo");
        EscreverArquivo(alvo + QStringLiteral("-wal"), "log do antigo");
        EscreverArquivo(alvo + QStringLiteral("-journal"), "diário do antigo");
        TArquivoDestino destino(alvo, companheiros);
        EXPECT_EQ(QFileInfo(destino.Temporario()).absolutePath(), QFileInfo(alvo).absolutePath());
        EXPECT_TRUE(QFileInfo(destino.Temporario()).fileName().startsWith(QStringLiteral(".dados.")));
        EscreverArquivo(destino.Temporario(), "novo");
        EXPECT_EQ(BytesDoArquivo(alvo), QByteArray("antigo"));
        destino.Concluir();
        EXPECT_EQ(BytesDoArquivo(alvo), QByteArray("novo"));
        if (banco) {
            EXPECT_EQ(Conteudo(m_pasta.path()), QStringList{QStringLiteral("dados.db")});
        } else {
            EXPECT_EQ(BytesDoArquivo(alvo + QStringLiteral("-wal")), QByteArray("log do antigo"));
            EXPECT_EQ(BytesDoArquivo(alvo + QStringLiteral("-journal")), QByteArray("diário do antigo"));
            EXPECT_EQ(Conteudo(m_pasta.path()), (QStringList{QStringLiteral("dados.bin"), QStringLiteral("dados.bin-journal"),
                                                             QStringLiteral("dados.bin-wal")}));
            for (const QString &f : Conteudo(m_pasta.path()))
                QFile::remove(Caminho(f));
        }
    }
}

TEST_F(ArquivoDestino, WithoutConcluirTheTargetStaysAndTheTemporaryGoes)
{
    const QString alvo = Caminho(QStringLiteral("dados.bin"));
    EscreverArquivo(alvo, "antigo");
    {
        TArquivoDestino destino(alvo);
        EscreverArquivo(destino.Temporario(), "metade");
        EscreverArquivo(destino.Temporario() + QStringLiteral("-wal"), "wal");
        EscreverArquivo(destino.Temporario() + QStringLiteral("-shm"), "shm");
    }
    EXPECT_EQ(BytesDoArquivo(alvo), QByteArray("antigo"));
    EXPECT_EQ(Conteudo(m_pasta.path()), QStringList{QStringLiteral("dados.bin")});
}

// A temporary with a -wal or -journal beside it was not closed cleanly: it
// does not go over the target.
TEST_F(ArquivoDestino, ATemporaryNotClosedCleanlyDoesNotReplaceTheTarget)
{
    const QString alvo = Caminho(QStringLiteral("dados.db"));
    EscreverArquivo(alvo, "antigo");
    for (const char *sufixo : {"-wal", "-journal"}) {
        SCOPED_TRACE(sufixo);
        {
            TArquivoDestino destino(alvo);
            EscreverArquivo(destino.Temporario(), "novo");
            EscreverArquivo(destino.Temporario() + QLatin1String(sufixo), "pendente");
            EXPECT_THROW(destino.Concluir(), EFalhaRecurso);
        }
        EXPECT_EQ(BytesDoArquivo(alvo), QByteArray("antigo"));
        EXPECT_EQ(Conteudo(m_pasta.path()), QStringList{QStringLiteral("dados.db")});
    }
}

TEST_F(ArquivoDestino, AbandonedTemporariesGoAndThoseOfALiveWriterStay)
{
    const QString alvo = Caminho(QStringLiteral("Livro.xlsx"));
    std::optional<TArquivoDestino> vivo;
    vivo.emplace(alvo);
    // The first writer in the folder had it read on the sweep's thread:
    // done before the leftovers below are made.
    AguardarVarreduraPastas();
    const QString doVivo = QFileInfo(vivo->Temporario()).fileName();
    EscreverArquivo(vivo->Temporario() + QStringLiteral("-journal"), "em uso");
    EXPECT_TRUE(doVivo.startsWith(QStringLiteral(".Livro.xlsx.tarvo-"))) << doVivo.toStdString();
    // What killed runs left: temporaries under names drawn at random, with
    // their journal files, one of a file built within another, and one of
    // the names an earlier version tried first.
    const QString sorteado = NomeTemporario(alvo, QStringLiteral("aB3dE9"));
    for (const QString &nome : {sorteado, sorteado + QStringLiteral("-journal"),
                                NomeTemporario(sorteado, QStringLiteral("Zz9Yy8")),
                                NomeTemporario(alvo, QStringLiteral("Qq1Ww2")) + QStringLiteral("-wal"),
                                BaseTemporario(alvo) + QStringLiteral("000002")})
        EscreverArquivo(nome, "resto");
    // Names the program does not make are the user's, however alike they
    // look: a backup, a mark whose digest does not agree with the name, the
    // names earlier versions drew at random (no digest: a user may have
    // typed one), another target's.
    const QString outroAlvo = NomeTemporario(Caminho(QStringLiteral("Outro.xlsx")), QStringLiteral("aB3dE9"));
    const QString deOutroNome = QFileInfo(sorteado).fileName().replace(QStringLiteral(".Livro.xlsx"),
                                                                      QStringLiteral(".Livro2.xlsx"));
    const QStringList doUsuario{QStringLiteral("Livro.xlsx.tarvo-aB3dE9"), QFileInfo(outroAlvo).fileName(),
                                QFileInfo(sorteado).fileName() + QStringLiteral(".bak"), QStringLiteral(".Livro.xlsx.aB3dE9"),
                                QStringLiteral(".Livro.xlsx.backup"), QStringLiteral(".Livro.xlsx.1234abcd.tmp"),
                                QStringLiteral("..Livro.xlsx.aB3dE9.Zz9Yy8"), QStringLiteral(".Livro.xlsx.tarvo-backup"),
                                QStringLiteral(".Livro.xlsx.tarvo-aB3dE9"), QStringLiteral(".Livro.xlsx.tarvo-aB3dE9-00000000"),
                                QStringLiteral(".Livro.xlsx.tarvo-000009"), deOutroNome};
    for (const QString &nome : doUsuario)
        EscreverArquivo(Caminho(nome), "outro");

    EXPECT_EQ(TArquivoDestino::RemoverAbandonados(alvo), 5);
    QStringList esperado = doUsuario + QStringList{doVivo, doVivo + QStringLiteral("-journal")};
    esperado.sort();
    QStringList achado = Conteudo(m_pasta.path());
    achado.sort();
    EXPECT_EQ(achado, esperado);
    // Another writer of the same target takes a temporary of its own.
    {
        TArquivoDestino outro(alvo);
        EXPECT_NE(outro.Temporario(), vivo->Temporario());
        EXPECT_TRUE(QFileInfo::exists(vivo->Temporario()));
    }
    vivo.reset();
    EXPECT_EQ(TArquivoDestino::RemoverAbandonados(alvo), 0);
    EXPECT_EQ(Conteudo(m_pasta.path()).size(), doUsuario.size());
}

TEST_F(ArquivoDestino, AFolderOrAMissingFolderIsRefusedAndNothingIsMade)
{
    EXPECT_THROW(TArquivoDestino(m_pasta.path()), EFalhaRecurso);
    EXPECT_THROW(TArquivoDestino(Caminho(QStringLiteral("falta/dados.bin"))), EFalhaRecurso);
    EXPECT_TRUE(Conteudo(m_pasta.path()).isEmpty());
}

// A replacement that fails names the file and its cause in the user's words,
// and leaves the file as it was.
TEST_F(ArquivoDestino, AFailedReplacementSaysItsCauseInPortuguese)
{
    const QString alvo = Caminho(QStringLiteral("dados.bin"));
    const QString pasta = Caminho(QStringLiteral("pasta"));
    ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("/dentro")));
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    const struct {
        QString temporario, arquivo, motivo;
    } casos[] = {
        {Caminho(QStringLiteral("falta.tmp")), alvo, QStringLiteral("o arquivo ou a pasta não existe")},
        {alvo, pasta, QStringLiteral("é uma pasta, não um arquivo")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        try {
            SubstituirArquivo(c.temporario, c.arquivo);
            ADD_FAILURE() << "the replacement went";
        } catch (const EFalhaRecurso &e) {
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(c.arquivo, c.motivo));
        }
    }
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antigo"));
    EXPECT_TRUE(QFileInfo(pasta + QStringLiteral("/dentro")).isDir());
}

// The application-wide database, by any of the names of its files.
TEST_F(ArquivoDestino, TheOpenDatabaseAndItsCompanionsAreRefused)
{
    const QString principal = Caminho(QStringLiteral("principal.db"));
    CriarArquivoBanco(principal);
    const TBancoAplicacaoTeste aberto(principal);
    const QStringList conteudo = Conteudo(m_pasta.path());
    for (const QString &alvo :
         {principal, principal + QStringLiteral("-wal"), principal + QStringLiteral("-shm"),
          principal + QStringLiteral("-journal"), m_pasta.path() + QStringLiteral("/./principal.db")}) {
        SCOPED_TRACE(alvo.toStdString());
        EXPECT_TRUE(EhArquivoOuCompanheiroDoBanco(*Banco(), alvo));
        try {
            TArquivoDestino destino(alvo);
            ADD_FAILURE() << "accepted";
        } catch (const EFalhaRecurso &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("é o banco de dados aberto"))) << e.Mensagem().toStdString();
        }
        EXPECT_EQ(Conteudo(m_pasta.path()), conteudo);
    }
    // From a thread with no connection of its own (the application-wide
    // one belongs to this thread): the same refusal.
    QStringList recusados;
    std::thread outraThread([&] {
        for (const QString &alvo : {principal, principal + QStringLiteral("-wal"), Caminho(QStringLiteral("outro.db"))}) {
            try {
                RecusarArquivoDoBanco(alvo);
                GravarArquivoDestino(alvo, "relatório");
            } catch (const EFalhaRecurso &e) {
                recusados << QFileInfo(alvo).fileName();
            }
        }
    });
    outraThread.join();
    EXPECT_EQ(recusados, (QStringList{QStringLiteral("principal.db"), QStringLiteral("principal.db-wal")}));
    EXPECT_TRUE(BancoNoArquivoTeste(principal));
    QFile::remove(Caminho(QStringLiteral("outro.db")));
    for (const QString &outro : {Caminho(QStringLiteral("principal.db-walx")), Caminho(QStringLiteral("principal")),
                                 Caminho(QStringLiteral("outro.db"))}) {
        SCOPED_TRACE(outro.toStdString());
        EXPECT_FALSE(EhArquivoOuCompanheiroDoBanco(*Banco(), outro));
        EXPECT_NO_THROW(TArquivoDestino{outro});
    }
}

TEST_F(ArquivoDestino, AnSQLiteFileIsFinishedInRollbackJournalModeWithNothingBesideIt)
{
    const QString arquivo = Caminho(QStringLiteral("inter.db"));
    CriarArquivoBanco(arquivo);
    {
        TDBanco banco;
        banco.FonteDados = arquivo;
        banco.TipoBanco = tbdArquivoAccess;
        banco.Conectar();  // WAL mode
        ASSERT_EQ(int(BytesDoArquivo(arquivo).at(18)), 2);
    }
    FinalizarArquivoSQLite(arquivo);
    EXPECT_EQ(int(BytesDoArquivo(arquivo).at(18)), 1);
    EXPECT_EQ(Conteudo(m_pasta.path()), QStringList{QStringLiteral("inter.db")});
    EXPECT_EQ(ConsultaSomenteLeitura(arquivo), QStringLiteral("mode=ro"));

    // A damaged one is refused.
    QByteArray bytes = BytesDoArquivo(arquivo);
    bytes.replace(bytes.size() / 2, 64, QByteArray(64, '\xA5'));
    bytes[100] = char(0x07);  // the first page's type
    EscreverArquivo(arquivo, bytes);
    EXPECT_THROW(FinalizarArquivoSQLite(arquivo), EFalhaRecurso);
}

TEST(MensagensSQLite, TheFileAndDiskTextsAreSaidInPortuguese)
{
    const std::pair<const char *, const char *> casos[] = {
        {"database disk image is malformed", MSG_BANCO_DANIFICADO},
        {"attempt to write a readonly database", MSG_BANCO_SOMENTE_LEITURA},
        {"database or disk is full", MSG_DISCO_CHEIO},
        {"disk I/O error", MSG_ERRO_DISCO},
        {"file is not a database", MSG_NAO_EH_BANCO},
        {"unable to open database file", MSG_ABRIR_BANCO},
        {"no such column: x", "a coluna x não existe"},
    };
    for (const auto &[ingles, portugues] : casos) {
        SCOPED_TRACE(ingles);
        EXPECT_EQ(TraduzirMensagemSQLite(QString::fromUtf8(ingles)), QString::fromUtf8(portugues));
        // As a memo's failure line gives it.
        TAcompanhamento memo;
        memo.EscreverErro(EDFalhaAcesso(QString::fromUtf8(ingles)).Mensagem());
        memo.EscreverAviso(QString::fromUtf8(ingles) + QStringLiteral("."));
        EXPECT_EQ(memo.Linhas(), (QStringList{QStringLiteral("ERRO: Falha ao acessar o banco de dados (")
                                                  + QString::fromUtf8(portugues) + QLatin1Char(')'),
                                              QStringLiteral("AVISO: ") + QString::fromUtf8(portugues)
                                                  + QLatin1Char('.')}));
    }
    for (const char *disco : {"database or disk is full", "x: disk I/O error", MSG_DISCO_CHEIO, MSG_ERRO_DISCO})
        EXPECT_TRUE(FalhaDeGravacaoNoDisco(QString::fromUtf8(disco))) << disco;
    EXPECT_FALSE(FalhaDeGravacaoNoDisco(QStringLiteral("UNIQUE constraint failed")));
    for (const char *danificado : {"database disk image is malformed", MSG_BANCO_DANIFICADO, "file is not a database"})
        EXPECT_TRUE(FalhaDeArquivoDanificado(QString::fromUtf8(danificado))) << danificado;
    EXPECT_FALSE(FalhaDeArquivoDanificado(QString::fromUtf8(MSG_DISCO_CHEIO)));
}

// A write that a full disk or the size a process may write stops: one
// sentence naming the file the user chose (never the temporary) and the
// system's cause in Portuguese, the target byte for byte as it was and no
// temporary beside it.
TEST_F(ArquivoDestino, AStoppedWriteNamesTheFileAndTheCauseInOneSentence)
{
    const QString intercambio = Caminho(QStringLiteral("Inter.db"));
    CriarArquivoBanco(intercambio);
    const qint64 tamanho = QFileInfo(intercambio).size();
    ASSERT_GT(tamanho, 8192);
    const QString novo = Caminho(QStringLiteral("Novo.db"));
    EscreverArquivo(novo, "o banco antigo do usuário");
    const QString limite = QStringLiteral("o arquivo passou do tamanho máximo permitido");
    const struct {
        const char *nome;
        QString arquivo;
        qint64 limite;  // the size a process may write; with discoCheio, the bytes the disk takes
        std::function<void()> escrever;
        QString mensagem;
        bool discoCheio = false;
    } casos[] = {
        // As the interchange export starts to add to an existing file.
        {"adding to an interchange file", intercambio, tamanho / 2,
         [&] {
             TArquivoDestino destino(intercambio, TCompanheirosDestino::Remover);
             destino.CopiarDestino();
             destino.Concluir();
         },
         QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(intercambio, limite)},
        // "Novo Banco de Dados".
        {"a new database", novo, 8192,
         [&] { CriarBancoNovoDestino(novo, QStringLiteral("chefe"), QStringLiteral("Senha-Chefe-1")); },
         QStringLiteral("Falha ao criar o banco de dados \"%1\" (%2)").arg(novo, limite)},
        // A disk that is full: the journal of the first table finds no
        // space, which SQLite says with no cause of the system's. The file
        // and the cause, never the statement nor a "read" for a write.
        {"a new database, the disk full at its first table", novo, 0,
         [&] { CriarBancoNovoDestino(novo, QStringLiteral("chefe"), QStringLiteral("Senha-Chefe-1")); },
         QStringLiteral("Falha ao criar o banco de dados \"%1\" (%2)").arg(novo, QString::fromUtf8(MSG_DISCO_CHEIO)),
         true},
        // And one that fills as the new file is written.
        {"a new database, the disk full at its end", novo, 12 * 1024,
         [&] { CriarBancoNovoDestino(novo, QStringLiteral("chefe"), QStringLiteral("Senha-Chefe-1")); },
         QStringLiteral("Falha ao criar o banco de dados \"%1\" (%2)").arg(novo, QString::fromUtf8(MSG_DISCO_CHEIO)),
         true},
    };
    QTemporaryDir saida;
    const QString motivo = saida.filePath(QStringLiteral("motivo.txt"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray antes = BytesDoArquivo(c.arquivo);
        const QStringList conteudo = Conteudo(m_pasta.path());
        QFile::remove(motivo);
        const auto trabalho = [&] {
            try {
                c.escrever();
            } catch (const TExcecao &e) {
                GravarLinhasTeste(motivo, {e.Mensagem()});
                throw;
            }
        };
        const int codigo =
            c.discoCheio ? ExecutarComDiscoCheio(c.limite, trabalho) : ExecutarComLimiteDeTamanho(c.limite, trabalho);
        EXPECT_EQ(codigo, 2);
        EXPECT_EQ(LerLinhasTeste(motivo), QStringList{c.mensagem});
        EXPECT_EQ(BytesDoArquivo(c.arquivo), antes);
        EXPECT_EQ(Conteudo(m_pasta.path()), conteudo);
    }
}

// The program ignores SIGXFSZ as main() sets it up: a write past the size
// limit of the user's session fails with its cause and leaves the target as
// it was. With the system's default the process would end with no word.
TEST_F(ArquivoDestino, ASizeLimitGivesTheCauseAndDoesNotEndTheProgram)
{
    const QString alvo = Caminho(QStringLiteral("Relatorio.pdf"));
    const QByteArray antigo("o relatório do usuário, como estava");
    EscreverArquivo(alvo, antigo);
    QTemporaryDir saida;
    const QString motivo = saida.filePath(QStringLiteral("motivo.txt"));
    const auto escrever = [&] {
        try {
            GravarArquivoDestino(alvo, QByteArray(256 * 1024, 'x'));
        } catch (const TExcecao &e) {
            GravarLinhasTeste(motivo, {e.Mensagem()});
            throw;
        }
    };
    int sinal = -1;
    EXPECT_EQ(ExecutarComLimiteDeTamanho(16 * 1024, escrever, TSinalTamanhoTeste::Programa, &sinal), 2);
    EXPECT_EQ(sinal, 0);
    EXPECT_EQ(LerLinhasTeste(motivo),
              QStringList{QStringLiteral("Não foi possível gravar o arquivo \"%1\" (o arquivo passou do tamanho máximo "
                                         "permitido)")
                              .arg(alvo)});
    EXPECT_EQ(BytesDoArquivo(alvo), antigo);
    EXPECT_EQ(Conteudo(m_pasta.path()), QStringList{QStringLiteral("Relatorio.pdf")});

    // What the child's default would have done: the test's child does take it.
    QFile::remove(motivo);
    EXPECT_EQ(ExecutarComLimiteDeTamanho(16 * 1024, escrever, TSinalTamanhoTeste::Padrao, &sinal), -1);
    EXPECT_EQ(sinal, SIGXFSZ);
    EXPECT_FALSE(QFileInfo::exists(motivo));
    EXPECT_EQ(BytesDoArquivo(alvo), antigo);
    TArquivoDestino::RemoverAbandonados(alvo);
}

// A database made in the folder of a team (the group's, which its new files
// take; the umask 002 of a team): a colleague of the group opens it and
// writes, as the folder lets him. Run as another user than the
// administrator, whom no right stops.
TEST_F(ArquivoDestino, ADatabaseMadeInASharedFolderOpensForAColleagueOfItsGroup)
{
    ASSERT_TRUE(QFile::setPermissions(m_pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                          | QFileDevice::ExeOther));
    const QString equipe = Caminho(QStringLiteral("equipe"));
    ASSERT_TRUE(QDir(m_pasta.path()).mkdir(QStringLiteral("equipe")));
    const gid_t grupo = OutroGrupoTeste() != gid_t(-1) ? OutroGrupoTeste() : ::getegid();
    ASSERT_EQ(::chown(QFile::encodeName(equipe).constData(), uid_t(-1), grupo), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(equipe).constData(), 02770), 0);
    const QString arquivo = equipe + QStringLiteral("/Tarvo.db");
    {
        const TUmaskTeste umask(002);
        CriarBancoNovoDestino(arquivo, QStringLiteral("chefe"), QStringLiteral("Senha-Chefe-1"));
    }
    const TDireitosArquivoTeste direitos = DireitosArquivoTeste(arquivo);
    EXPECT_EQ(direitos.modo, mode_t(0664)) << std::oct << direitos.modo;
    EXPECT_EQ(direitos.grupo, grupo);

    std::string erro;
    const QString mensagem = MensagemComoOutroUsuario(grupo, [&arquivo]() -> QString {
        try {
            TDBanco banco;
            banco.TipoBanco = tbdArquivoAccess;
            banco.FonteDados = arquivo;
            banco.Conectar();
            if (!banco.MotivoSomenteLeitura().isEmpty())
                return banco.MotivoSomenteLeitura();
            QSqlQuery q(banco.Conexao());
            if (!q.exec(QStringLiteral("CREATE TABLE Equipe (N INTEGER)"))
                || !q.exec(QStringLiteral("INSERT INTO Equipe VALUES (1)")))
                return q.lastError().text();
        } catch (const TExcecao &e) {
            return e.Mensagem();
        }
        return QStringLiteral("gravado");
    }, erro);
    ASSERT_TRUE(erro.empty()) << erro;
    EXPECT_EQ(mensagem, QStringLiteral("gravado"));
}

// The temporaries a killed run left under the target's own names go with the
// next writer of the target, looking at those names only (not at the rest
// of the folder); a live writer's stays, and the new writer takes a name of
// its own. A marked file under another name is left to RemoverAbandonados.
TEST_F(ArquivoDestino, AKilledRunsTemporaryGoesWithTheNextWriterUnderTheTargetsOwnNames)
{
    const QString alvo = Caminho(QStringLiteral("Relatorio.pdf"));
    const QStringList vagas = VagasTemporario(alvo);
    ASSERT_GE(vagas.size(), 3);
    for (const QString &vaga : vagas)
        EXPECT_TRUE(QFileInfo(vaga).fileName().startsWith(QStringLiteral(".Relatorio.pdf.tarvo-")))
            << vaga.toStdString();
    EXPECT_EQ(vagas, VagasTemporario(alvo));  // the same names in every run

    std::optional<TArquivoDestino> vivo;
    vivo.emplace(alvo);
    AguardarVarreduraPastas();
    ASSERT_EQ(vivo->Temporario(), vagas.at(0));
    EscreverArquivo(vagas.at(1), "de uma execução morta");
    EscreverArquivo(vagas.at(1) + QStringLiteral("-journal"), "de uma execução morta");
    EscreverArquivo(vagas.at(2), "de outra execução morta");
    const QString sorteado = NomeTemporario(alvo, QStringLiteral("aB3dE9"));
    EscreverArquivo(sorteado, "de uma execução antiga");
    // What an earlier version left under the target's own names goes too.
    const QString antigo = BaseTemporario(alvo) + QStringLiteral("000003");
    EscreverArquivo(antigo, "de uma versão anterior");
    {
        TArquivoDestino novo(alvo);
        EXPECT_TRUE(QFileInfo::exists(vivo->Temporario()));
        EXPECT_FALSE(QFileInfo::exists(vagas.at(1) + QStringLiteral("-journal")));
        EXPECT_FALSE(QFileInfo::exists(vagas.at(2)));
        EXPECT_EQ(novo.Temporario(), vagas.at(1));
        EXPECT_EQ(BytesDoArquivo(novo.Temporario()), QByteArray());
        EXPECT_TRUE(QFileInfo::exists(sorteado));
        EXPECT_FALSE(QFileInfo::exists(antigo));
    }
    vivo.reset();
    EXPECT_EQ(TArquivoDestino::RemoverAbandonados(alvo), 1);
    EXPECT_TRUE(Conteudo(m_pasta.path()).isEmpty());
}

// The temporary of the interchange export that adds to a file holds the old
// file's bytes (and its WAL's: here one a program left when it was killed)
// before the new ones: both are their owner's alone while they are written,
// whatever the old file's mode.
TEST_F(ArquivoDestino, TheCopyOfATargetAndOfItsWalAreTheirOwnersAlone)
{
    const QString aberto = Caminho(QStringLiteral("Aberto.db"));
    const QString alvo = Caminho(QStringLiteral("Inter.db"));
    CriarArquivoBanco(aberto);
    {
        // The file and its WAL as a program killed while it had them open left them.
        std::unique_ptr<TDBanco> banco = ConexaoArquivo(aberto);  // WAL mode, a -wal beside the file while it is open
        QSqlQuery(banco->Conexao()).exec(QStringLiteral("CREATE TABLE Privada (N INTEGER)"));
        ASSERT_TRUE(QFileInfo::exists(aberto + QStringLiteral("-wal")));
        EscreverArquivo(alvo, BytesDoArquivo(aberto));
        EscreverArquivo(alvo + QStringLiteral("-wal"), BytesDoArquivo(aberto + QStringLiteral("-wal")));
    }
    const TUmaskTeste umask(002);
    for (const mode_t modo : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        SCOPED_TRACE(::testing::Message() << "target 0" << std::oct << modo);
        ASSERT_EQ(::chmod(QFile::encodeName(alvo).constData(), modo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(alvo + QStringLiteral("-wal")).constData(), modo), 0);
        TArquivoDestino destino(alvo);
        destino.CopiarDestino();
        EXPECT_EQ(DireitosArquivoTeste(destino.Temporario()).modo, mode_t(0600));
        EXPECT_EQ(DireitosArquivoTeste(destino.Temporario() + QStringLiteral("-wal")).modo, mode_t(0600));
        EXPECT_EQ(BytesDoArquivo(destino.Temporario()), BytesDoArquivo(alvo));
        EXPECT_EQ(BytesDoArquivo(destino.Temporario() + QStringLiteral("-wal")),
                  BytesDoArquivo(alvo + QStringLiteral("-wal")));
    }
}

// A database that a connection of this process has open (another thread's,
// or any that is not the application-wide one) is not replaced under it
// either: SQLite's lock on the file tells it, as another program's would.
TEST_F(ArquivoDestino, ADatabaseAnotherConnectionOfThisProcessHasOpenIsNotReplaced)
{
    const QString alvo = Caminho(QStringLiteral("Equipe.db"));
    CriarArquivoBanco(alvo);
    std::unique_ptr<TDBanco> banco = ConexaoArquivo(alvo);
    const QStringList antes = Conteudo(m_pasta.path());
    try {
        CriarBancoNovoDestino(alvo, QStringLiteral("chefe"), QStringLiteral("Senha-Chefe-1"));
        ADD_FAILURE() << "accepted";
    } catch (const EFalhaRecurso &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O banco de dados \"%1\" está aberto em outro programa e não pode ser "
                                               "substituído; feche-o nesse programa e tente de novo. Nada foi gravado.")
                                    .arg(alvo));
    }
    EXPECT_EQ(Conteudo(m_pasta.path()), antes);
    EXPECT_NO_THROW(QSqlQuery(banco->Conexao()).exec(QStringLiteral("CREATE TABLE Depois (N INTEGER)")));
    banco.reset();
    // Closed, it is replaced; the lock the check took is gone with it.
    EXPECT_NO_THROW(CriarBancoNovoDestino(alvo, QStringLiteral("chefe"), QStringLiteral("Senha-Chefe-1")));
    EXPECT_EQ(Conteudo(m_pasta.path()), QStringList{QStringLiteral("Equipe.db")});
    EXPECT_NO_THROW(ConexaoArquivo(alvo));
}

// A name of up to 255 bytes (the most a name may have) has a temporary whose
// name, with the journal SQLite keeps beside it, fits: the first part of the
// name and a digest of the whole, the same in every run and another for
// another name.
TEST(NomesTemporarios, ALongNameIsCarriedByItsFirstPartAndADigest)
{
    const QString curto = QStringLiteral("Relatório.pdf");
    EXPECT_EQ(NomeTemporarioCurto(curto), curto);
    const QString longo = QStringLiteral("Relatório ") + QString(120, QChar(u'ç')) + QStringLiteral(".pdf");
    const QString outro = QStringLiteral("Relatório ") + QString(119, QChar(u'ç')) + QStringLiteral("a.pdf");
    ASSERT_LE(QFile::encodeName(longo).size(), 255);
    ASSERT_GT(QFile::encodeName(longo).size(), NOME_INTEIRO_TEMPORARIO);
    for (const QString &nome : {longo, outro}) {
        const QString modelo = QFileInfo(ModeloTemporario(QStringLiteral("/tmp/") + nome)).fileName();
        EXPECT_LE(QFile::encodeName(modelo + QStringLiteral("-journal")).size(), 255) << modelo.toStdString();
        EXPECT_TRUE(modelo.startsWith(QStringLiteral(".Relatório ççç"))) << modelo.toStdString();
        EXPECT_TRUE(modelo.endsWith(QStringLiteral(".tarvo-XXXXXX-HHHHHHHH"))) << modelo.toStdString();
        const QString temporario = QFileInfo(NomeTemporario(QStringLiteral("/tmp/") + nome, QStringLiteral("aB3dE9"))).fileName();
        EXPECT_EQ(temporario.size(), modelo.size());
        EXPECT_TRUE(EhNomeTemporario(temporario)) << temporario.toStdString();
        EXPECT_EQ(NomeTemporarioCurto(nome), NomeTemporarioCurto(nome));
    }
    EXPECT_NE(NomeTemporarioCurto(longo), NomeTemporarioCurto(outro));
}

// Which names are the program's temporaries: those it makes (their digest
// agrees with the name and the letters drawn) and the target's own names of
// earlier versions; any other, however alike, is the user's.
TEST(NomesTemporarios, OnlyTheNamesTheProgramMakesAreTakenForItsTemporaries)
{
    const QString feito = QFileInfo(NomeTemporario(QStringLiteral("/tmp/notas.txt"), QStringLiteral("Zq81Kx"))).fileName();
    const QString marca = feito.mid(feito.indexOf(QStringLiteral(".tarvo-")));
    QString trocado = feito;
    trocado[trocado.size() - 1] = trocado.endsWith(QLatin1Char('0')) ? QLatin1Char('1') : QLatin1Char('0');
    const struct {
        QString nome;
        bool doPrograma;
    } casos[] = {
        {feito, true},
        {QFileInfo(NomeTemporario(QStringLiteral("/tmp/") + feito, QStringLiteral("000000"))).fileName(), true},
        {QStringLiteral(".notas.txt.tarvo-000000"), true},
        {QStringLiteral(".notas.txt.tarvo-000003"), true},
        {QStringLiteral(".notas.txt.tarvo-backup"), false},
        {QStringLiteral(".notas.txt.tarvo-Zq81Kx"), false},
        {QStringLiteral(".notas.txt.tarvo-000004"), false},
        {trocado, false},
        {QStringLiteral(".outras.txt") + marca, false},
        {feito.mid(1), false},
        {feito + QStringLiteral(".bak"), false},
        {marca, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(EhNomeTemporario(c.nome), c.doPrograma) << c.nome.toStdString();
}

// The refusals a user meets on a shared folder, each naming the file and
// what stops it in his words, with the file as it was: a file he may write
// in a folder he may not (the folder named), another user's file in a
// folder whose files only their owners replace (the sticky bit of a shared
// folder such as /tmp), and a file with another name. Run as another user
// than the administrator, whom no right stops.
TEST_F(ArquivoDestino, TheRefusalsOfASharedFolderNameTheFileAndTheCause)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the administrator, to act as another user";
    ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.path()).constData(), 0755), 0);
    const gid_t grupo = OutroGrupoTeste();
    const auto pasta = [&](const QString &nome, mode_t modo) {
        const QString caminho = Caminho(nome);
        EXPECT_TRUE(QDir().mkdir(caminho));
        EXPECT_EQ(::chmod(QFile::encodeName(caminho).constData(), modo), 0);
        return caminho;
    };
    const QString fechada = pasta(QStringLiteral("fechada"), 0755);
    const QString compartilhada = pasta(QStringLiteral("compartilhada"), 01777);
    const QString aberta = pasta(QStringLiteral("aberta"), 0777);
    const struct {
        const char *nome;
        QString arquivo;
        QString causa;
    } casos[] = {
        {"a folder he may not write", fechada + QStringLiteral("/Log.txt"),
         QStringLiteral("sem permissão para criar arquivos na pasta \"%1\"").arg(fechada)},
        {"another user's file in a sticky folder", compartilhada + QStringLiteral("/Log.txt"),
         QStringLiteral("o arquivo é de outro usuário, e na pasta \"%1\" só o dono de um arquivo pode substituí-lo")
             .arg(compartilhada)},
        {"a file with another name", aberta + QStringLiteral("/Log.txt"),
         QStringLiteral("o mesmo arquivo tem também outros nomes no disco (links), que continuariam com o conteúdo "
                        "antigo")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EscreverArquivo(c.arquivo, "o log de outro dia\n");
        ASSERT_EQ(::chmod(QFile::encodeName(c.arquivo).constData(), 0666), 0);
        if (c.arquivo.startsWith(aberta)) {
            ASSERT_EQ(::link(QFile::encodeName(c.arquivo).constData(),
                             QFile::encodeName(aberta + QStringLiteral("/Outro.txt")).constData()),
                      0);
        }
        const QStringList antes = ConteudoPasta(QFileInfo(c.arquivo).absolutePath());
        std::string erro;
        const QString mensagem = MensagemComoOutroUsuario(grupo, [&]() -> QString {
            try {
                GravarCopiaTexto(c.arquivo, QStringLiteral("o log de hoje"));
            } catch (const TExcecao &e) {
                return e.Mensagem();
            }
            return QStringLiteral("gravado");
        }, erro);
        ASSERT_TRUE(erro.empty()) << erro;
        EXPECT_EQ(mensagem, QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(c.arquivo, c.causa));
        EXPECT_EQ(BytesDoArquivo(c.arquivo), QByteArray("o log de outro dia\n"));
        EXPECT_EQ(ConteudoPasta(QFileInfo(c.arquivo).absolutePath()), antes);
    }
    // The same file, the folder's own or his: written.
    const QString meu = compartilhada + QStringLiteral("/Meu.txt");
    std::string erro;
    EXPECT_EQ(MensagemComoOutroUsuario(grupo, [&]() -> QString {
        try {
            GravarCopiaTexto(meu, QStringLiteral("o log de ontem"));
            GravarCopiaTexto(meu, QStringLiteral("o log de hoje"));
        } catch (const TExcecao &e) {
            return e.Mensagem();
        }
        return QStringLiteral("gravado");
    }, erro), QStringLiteral("gravado"));
    EXPECT_EQ(BytesDoArquivo(meu), QByteArray("o log de hoje"));
}

} // namespace
