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
#include "common/LimiteTamanhoTeste.h"
#include "common/ModosArquivoTeste.h"
#include "common/PermissoesTeste.h"
#include "data/Recurso.h"

#include <QSqlError>
#include <QSqlQuery>

#include <csignal>
#include <functional>
#include <optional>

#include <grp.h>
#include <sys/wait.h>

namespace {

QStringList Conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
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
    const QString doVivo = QFileInfo(vivo->Temporario()).fileName();
    EscreverArquivo(vivo->Temporario() + QStringLiteral("-journal"), "em uso");
    EXPECT_TRUE(doVivo.startsWith(QStringLiteral(".Livro.xlsx.tarvo-"))) << doVivo.toStdString();
    for (const char *nome : {".Livro.xlsx.tarvo-aB3dE9", ".Livro.xlsx.tarvo-aB3dE9-journal",
                             "..Livro.xlsx.tarvo-aB3dE9.tarvo-Zz9Yy8", ".Livro.xlsx.tarvo-Qq1Ww2-wal"})
        EscreverArquivo(Caminho(QString::fromLatin1(nome)), "resto");
    // Names without the program's mark are the user's, however alike they
    // look (a backup, the names of earlier versions' temporaries).
    const QStringList doUsuario{QStringLiteral("Livro.xlsx.tarvo-aB3dE9"), QStringLiteral(".Outro.xlsx.tarvo-aB3dE9"),
                                QStringLiteral(".Livro.xlsx.tarvo-aB3dE9.bak"), QStringLiteral(".Livro.xlsx.aB3dE9"),
                                QStringLiteral(".Livro.xlsx.backup"), QStringLiteral(".Livro.xlsx.1234abcd.tmp"),
                                QStringLiteral("..Livro.xlsx.aB3dE9.Zz9Yy8")};
    for (const QString &nome : doUsuario)
        EscreverArquivo(Caminho(nome), "outro");

    EXPECT_EQ(TArquivoDestino::RemoverAbandonados(alvo), 4);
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
        qint64 limite;
        std::function<void()> escrever;
        QString mensagem;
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
    };
    QTemporaryDir saida;
    const QString motivo = saida.filePath(QStringLiteral("motivo.txt"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray antes = BytesDoArquivo(c.arquivo);
        const QStringList conteudo = Conteudo(m_pasta.path());
        QFile::remove(motivo);
        const int codigo = ExecutarComLimiteDeTamanho(c.limite, [&] {
            try {
                c.escrever();
            } catch (const TExcecao &e) {
                GravarLinhasTeste(motivo, {e.Mensagem()});
                throw;
            }
        });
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

} // namespace
