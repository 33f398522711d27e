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

#include <optional>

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

TEST_F(ArquivoDestino, ConcludedTemporaryReplacesTheTargetAndLeavesNothingElse)
{
    const QString alvo = Caminho(QStringLiteral("dados.bin"));
    EscreverArquivo(alvo, "antigo");
    EscreverArquivo(alvo + QStringLiteral("-wal"), "log do antigo");
    TArquivoDestino destino(alvo);
    EXPECT_EQ(QFileInfo(destino.Temporario()).absolutePath(), QFileInfo(alvo).absolutePath());
    EXPECT_TRUE(QFileInfo(destino.Temporario()).fileName().startsWith(QStringLiteral(".dados.bin.")));
    EscreverArquivo(destino.Temporario(), "novo");
    EXPECT_EQ(BytesDoArquivo(alvo), QByteArray("antigo"));
    destino.Concluir();
    EXPECT_EQ(BytesDoArquivo(alvo), QByteArray("novo"));
    // The old file's WAL went with it: it would be read into the new one.
    EXPECT_EQ(Conteudo(m_pasta.path()), QStringList{QStringLiteral("dados.bin")});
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

} // namespace
