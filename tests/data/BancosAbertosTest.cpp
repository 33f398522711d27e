// A file a user names for reading is told apart from the databases the
// program has open, and from their -wal and -shm, by its identity on the disk
// (a link or another name of the same file is the file), without opening it;
// the data layer's readers refuse it by name before they open anything, and
// the program keeps SQLite's locks on the database and its -shm.
#include "BancoAbertoTeste.h"

#include "common/ConexaoArquivoTeste.h"
#include "common/TravaSQLiteTeste.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/ArquivoBanco.h"
#include "data/ArquivoDestino.h"
#include "data/BancosAbertos.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/LeitorMdb.h"
#include "data/ZipLeitura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

// The program's database, open through its own driver, in WAL mode with its
// -wal and -shm beside it.
class BancosAbertos : public TBancoAbertoTeste {
protected:
    void SetUp() override
    {
        TBancoAbertoTeste::SetUp();
        if (HasFatalFailure())
            return;
        Salvar();
        ASSERT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
        ASSERT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-shm")));
    }
    QString Caminho(const QString &nome) const { return pasta.filePath(nome); }
    void Salvar()
    {
        ++salvas;
        SalvarBacia(*principal, salvas, QStringLiteral("salva %1").arg(salvas));
    }
    // The program still holds its locks, another program's open and close
    // leaves its -wal, and reads what it saves next.
    void ConferirTrava()
    {
        EXPECT_EQ(DonoDaTrava(arquivo), TDonoTrava::EstePrograma);
        EXPECT_EQ(DonoDaTravaShm(arquivo), TDonoTrava::EstePrograma);
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome LIKE 'salva %';");
        EXPECT_EQ(OutroProgramaSQLite(arquivo, contagem), QString::number(salvas));
        EXPECT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
        Salvar();
        EXPECT_EQ(OutroProgramaSQLite(arquivo, contagem), QString::number(salvas));
    }
    int salvas = 0;
};

}  // namespace

TEST_F(BancosAbertos, AFileIsToldByItsIdentityOnTheDisk)
{
    ASSERT_TRUE(QFile::link(arquivo + QStringLiteral("-shm"), Caminho(QStringLiteral("atalho.txt"))));
    ASSERT_EQ(::link(QFile::encodeName(arquivo + QStringLiteral("-wal")).constData(),
                     QFile::encodeName(Caminho(QStringLiteral("leituras.csv"))).constData()),
              0);
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("sub")));
    NovoArquivoEsquema(pasta, QStringLiteral("Outro.db"));
    struct TCaso {
        QString nome;
        const char *motivo;  // empty: none
        bool companheiro;
    };
    const TCaso casos[] = {
        {arquivo, "é o banco de dados aberto", false},
        {Caminho(QStringLiteral("sub/../Tarvo.db")), "é o banco de dados aberto", false},
        {arquivo + QStringLiteral("-wal"), "é o arquivo -wal do banco de dados aberto", true},
        {arquivo + QStringLiteral("-shm"), "é o arquivo -shm do banco de dados aberto", true},
        // A link of another name to the -shm, a hard link to the -wal.
        {Caminho(QStringLiteral("atalho.txt")), "é o arquivo -shm do banco de dados aberto", true},
        {Caminho(QStringLiteral("leituras.csv")), "é o arquivo -wal do banco de dados aberto", true},
        // No journal beside a database in WAL mode; another database, closed;
        // a name that leads nowhere; a folder.
        {arquivo + QStringLiteral("-journal"), "", false},
        {Caminho(QStringLiteral("Outro.db")), "", false},
        {Caminho(QStringLiteral("Nada.db-wal")), "", false},
        {Caminho(QStringLiteral("sub")), "", false},
        {QString(), "", false},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(MotivoArquivoDeBancoAberto(c.nome), QString::fromUtf8(c.motivo));
        EXPECT_EQ(EhCompanheiroDeBancoAberto(c.nome), c.companheiro);
        if (*c.motivo) {
            try {
                RecusarLeituraDeBancoAberto(c.nome);
                ADD_FAILURE() << "accepted";
            } catch (const EFalhaRecurso &e) {
                EXPECT_EQ(e.Mensagem(), QStringLiteral("O arquivo \"%1\" não pode ser lido: %2.")
                                            .arg(QFileInfo(c.nome).absoluteFilePath(), QString::fromUtf8(c.motivo)));
            }
            // The writer refuses it as well, under any of its names.
            EXPECT_TRUE(EhArquivoOuCompanheiroDoBanco(*principal, c.nome));
        } else {
            EXPECT_NO_THROW(RecusarLeituraDeBancoAberto(c.nome));
        }
    }
    ConferirTrava();
    // Closed, the database is a file like any other.
    principal.reset();
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(MotivoArquivoDeBancoAberto(c.nome), QString());
        EXPECT_FALSE(EhCompanheiroDeBancoAberto(c.nome));
    }
}

TEST_F(BancosAbertos, AConnectionOfAWorkerAndOneOnlyReadCountUntilTheLastCloses)
{
    auto leitura = std::make_unique<TDBanco>();
    leitura->SomenteLeitura = true;
    ConectarArquivo(*leitura, arquivo);
    auto trabalho = TDBanco::NovaConexao(principal->Configuracao());
    principal.reset();
    trabalho.reset();
    EXPECT_EQ(MotivoArquivoDeBancoAberto(arquivo), QStringLiteral("é o banco de dados aberto"));
    leitura.reset();
    EXPECT_EQ(MotivoArquivoDeBancoAberto(arquivo), QString());
    EXPECT_FALSE(ArquivosAbertosSQLite().contains(QFile::encodeName(QFileInfo(arquivo).canonicalFilePath())));
}

// A reader that opens a file through SQLite (an SQLite source copied) takes
// another database the process has open, and refuses the application's own
// database and any -wal or -shm by name.
TEST_F(BancosAbertos, AnSQLiteSourceMayBeAnotherOpenDatabaseButNotTheApplicationsOrACompanion)
{
    const TBancoAplicacaoTeste aplicacao(arquivo);
    const QString outro = NovoArquivoEsquema(pasta, QStringLiteral("Outro.db"));
    const auto outroAberto = ConexaoArquivo(outro);
    TDConsulta(*outroAberto).Executar(QStringLiteral("UPDATE Versao SET Versao = Versao"));
    ASSERT_TRUE(QFileInfo::exists(outro + QStringLiteral("-wal")));
    struct TCaso {
        QString nome;
        bool recusado;
    };
    const TCaso casos[] = {
        {arquivo, true},
        {arquivo + QStringLiteral("-wal"), true},
        {arquivo + QStringLiteral("-shm"), true},
        {outro, false},
        {outro + QStringLiteral("-wal"), true},
        {outro + QStringLiteral("-shm"), true},
        {Caminho(QStringLiteral("Nada.db")), false},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        if (c.recusado) {
            try {
                RecusarFonteSQLiteDoBanco(c.nome);
                ADD_FAILURE() << "taken";
            } catch (const EFalhaRecurso &e) {
                EXPECT_TRUE(e.Mensagem().contains(QFileInfo(c.nome).absoluteFilePath())) << e.Mensagem().toStdString();
            }
        } else {
            EXPECT_NO_THROW(RecusarFonteSQLiteDoBanco(c.nome));
        }
    }
    ConferirTrava();
}

// The readers of the data layer that a file a user names reaches (an Access
// file, a workbook's zip, a picture stored from a file, the check of a file
// to connect, the first bytes of a file): each refuses the database and its
// companions by name before it opens anything, and the program keeps its
// locks.
TEST_F(BancosAbertos, TheDataLayersReadersRefuseTheOpenDatabaseAndItsCompanions)
{
    struct TLeitor {
        const char *nome;
        // The refusal's text; empty when the file was taken.
        std::function<QString(const QString &arquivo)> ler;
        bool aceitaOBanco;  // reads the database itself through SQLite's own file layer
    };
    const TLeitor leitores[] = {
        {"the Access reader",
         [](const QString &a) {
             try {
                 TLeitorMdb leitor(a);
             } catch (const TExcecao &e) {
                 return e.Mensagem();
             }
             return QString();
         },
         false},
        {"the zip reader of workbooks",
         [](const QString &a) {
             try {
                 TArquivoZip zip(a);
             } catch (const TExcecao &e) {
                 return e.Mensagem();
             }
             return QString();
         },
         false},
        {"a picture stored from a file",
         [this](const QString &a) {
             try {
                 TDConsulta(*principal).CarregarBlobDeArquivo(QStringLiteral("Imagem"), QStringLiteral("Imagem"),
                                                               QStringLiteral("RegistroID"), 1, a);
             } catch (const TExcecao &e) {
                 return e.Mensagem();
             }
             return QString();
         },
         false},
        {"the check of a file to connect",
         [](const QString &a) { return ConferirArquivoBanco(a).mensagem; }, true},
        {"the read of a file's first bytes",
         [](const QString &a) {
             int erro = 0;
             const QByteArray bytes = LerInicioArquivo(a, 16, &erro);
             if (erro == 0)
                 return QString();
             EXPECT_TRUE(bytes.isEmpty());
             EXPECT_EQ(erro, EBUSY);
             return QFileInfo(a).fileName() + QStringLiteral(" banco de dados aberto");
         },
         true},
    };
    for (const TLeitor &l : leitores) {
        for (const char *sufixo : {"", "-wal", "-shm"}) {
            const QString nome = arquivo + QLatin1String(sufixo);
            SCOPED_TRACE(std::string(l.nome) + " of " + nome.toStdString());
            const QString recusa = l.ler(nome);
            if (!*sufixo && l.aceitaOBanco) {
                EXPECT_EQ(recusa, QString());
            } else {
                EXPECT_TRUE(recusa.contains(QFileInfo(nome).fileName())) << recusa.toStdString();
                EXPECT_TRUE(recusa.contains(QStringLiteral("banco de dados aberto"))) << recusa.toStdString();
            }
            ConferirTrava();
        }
    }
}
