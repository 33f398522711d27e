// The program keeps SQLite's lock on its database through the imports and
// exports that open other files and connections beside it: after each one,
// another process is told by the kernel that the program holds the lock, and
// another program that opens and closes the database leaves the program's
// -wal and its saves where they are.
#include "ExportacaoTeste.h"

#include "common/TravaSQLiteTeste.h"
#include "interchange/logic/AssociacaoFunceme.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportacaoDAEE.h"
#include "interchange/logic/ImportacaoPCD.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <thread>

namespace {

class TravaBancoTrabalhos : public BancoExportacao {
protected:
    QString Principal() const { return Pasta(QStringLiteral("principal.db")); }
    // The lock, then another program's open and close, then a save that
    // program reads.
    void ConferirTrava(const char *depois)
    {
        SCOPED_TRACE(depois);
        EXPECT_EQ(DonoDaTrava(Principal()), TDonoTrava::EstePrograma);
        EXPECT_EQ(DonoDaTravaShm(Principal()), TDonoTrava::EstePrograma);
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE EstacaoCodigo = 100;");
        const QString antes = OutroProgramaSQLite(Principal(), contagem);
        EXPECT_TRUE(QFileInfo::exists(Principal() + QStringLiteral("-wal")));
        GravarCotas(++m_mes);
        EXPECT_EQ(OutroProgramaSQLite(Principal(), contagem), QString::number(antes.toInt() + 1)) << antes.toStdString();
    }
    // Runs the work as the program's work window does: on a thread of its
    // own, with its own connection to the database.
    void NoTrabalhador(const std::function<void()> &trabalho)
    {
        const TConfiguracaoBanco configuracao = Banco()->Configuracao();
        std::thread t([&] {
            TDConexaoDaThread conexao(configuracao);
            trabalho();
        });
        t.join();
    }
    int m_mes = 3;
};

TEST_F(TravaBancoTrabalhos, ImportsAndExportsLeaveTheProgramItsLockAndItsWal)
{
    GravarEstacaoComInventario();
    TVetorPersistenteID ids;
    for (int mes = 1; mes <= 3; ++mes)
        ids.push_back(GravarCotas(mes));
    ConferirTrava("the first saves");
    NoTrabalhador([&] {
        TAcompanhamentoGravado relator;
        TImportacaoTexto texto;
        texto.Texto = QStringLiteral(TARVO_SOURCE_DIR "/exemplos/chuvas-cotas-12345678.txt");
        texto.Intermediario = Pasta(QStringLiteral("pelvorin.db"));
        texto.Executar(relator);
        EXPECT_TRUE(relator.Linhas().contains(QStringLiteral("3 registros de Cotas importados.")))
            << relator.Linhas().join('\n').toStdString();
    });
    ConferirTrava("an agency text import");
    const QString intercambio = Pasta(QStringLiteral("Inter.db"));
    for (const bool adicionar : {false, true}) {
        NoTrabalhador([&] {
            TAcompanhamentoGravado relator;
            TExportarThread exportar(intercambio, ids, tregCotas, true, !adicionar);
            exportar.ExportarRegistros(relator);
            EXPECT_FALSE(relator.Linhas().join('\n').contains(QStringLiteral("ERRO")))
                << relator.Linhas().join('\n').toStdString();
        });
        ConferirTrava(adicionar ? "an export that adds to a file" : "an export to a new file");
    }
    NoTrabalhador([&] {
        TImportarThread importar;
        importar.Arquivos = {intercambio};
        TAcompanhamentoGravado relator;
        importar.ImportarArquivos(relator);
        EXPECT_FALSE(relator.Linhas().join('\n').contains(QStringLiteral("ERRO")))
            << relator.Linhas().join('\n').toStdString();
    });
    ConferirTrava("an interchange import");
}

// Every import named the open database, its -wal or its -shm as the file to
// read (by its own name, or through a link of another name) refuses it by
// name before anything opens it: the program keeps its locks and its -wal,
// and nothing was imported.
TEST_F(TravaBancoTrabalhos, EachImportRefusesTheOpenDatabaseAndItsCompanionsByName)
{
    GravarEstacaoComInventario();
    GravarCotas(1);
    ConferirTrava("the first save");
    ASSERT_TRUE(QFileInfo::exists(Principal() + QStringLiteral("-shm")));
    // An import's lines, as its memo shows them.
    using TImportacao = std::function<QString(const QString &arquivo)>;
    const auto linhas = [](const TAcompanhamentoGravado &relator) { return relator.Linhas().join(QLatin1Char('\n')); };
    struct TRota {
        const char *nome;
        TImportacao importar;
        // The name the refusal gives the file (null: the file's own).
        const char *nomeDado = nullptr;
    };
    const TRota rotas[] = {
        {"the interchange import",
         [&](const QString &arquivo) {
             TImportarThread importar;
             importar.Arquivos = {arquivo};
             TAcompanhamentoGravado relator;
             importar.ImportarArquivos(relator);
             return linhas(relator);
         }},
        {"the agency text import",
         [&](const QString &arquivo) {
             TImportacaoTexto texto;
             texto.Texto = arquivo;
             texto.Intermediario = Pasta(QStringLiteral("texto.db"));
             TAcompanhamentoGravado relator;
             texto.Executar(relator);
             return linhas(relator);
         }},
        {"the loggers' import",
         [&](const QString &arquivo) {
             TImportacaoPCD pcd;
             pcd.Tipo = TIPO_PCD_CAMPBELL;
             pcd.Arquivos = {arquivo};
             pcd.Intermediario = Pasta(QStringLiteral("pcd.db"));
             pcd.Log = Pasta(QStringLiteral("pcd.log"));
             TAcompanhamentoGravado relator;
             pcd.Executar(relator);
             return linhas(relator);
         }},
        {"the DAEE file's processing",
         [&](const QString &arquivo) {
             TAcompanhamentoGravado relator;
             TProcessamentoDAEE resultado;
             ProcessarDAEE(arquivo, TPeriodoDAEE{1, 2000, 12, 2001}, relator, resultado);
             EXPECT_TRUE(resultado.FalhaConexao);
             return resultado.Causa + QLatin1Char('\n') + linhas(relator);
         }},
        {"the FUNCEME folder's scan",
         [&](const QString &arquivo) {
             // The folder holds the file under a name of the scan's own.
             const QString pasta = Pasta(QStringLiteral("funceme"));
             QDir(pasta).removeRecursively();
             EXPECT_TRUE(QDir().mkpath(pasta));
             EXPECT_TRUE(QFile::link(arquivo, QDir(pasta).filePath(QStringLiteral("12.txt"))));
             TAssociacaoFunceme associacao;
             try {
                 associacao.LerArquivos(pasta);
             } catch (const TExcecao &e) {
                 return e.Mensagem();
             }
             return QString();
         },
         "12.txt"},
    };
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM Cotas;");
    for (const TRota &rota : rotas) {
        for (const char *sufixo : {"", "-wal", "-shm"}) {
            const QString arquivo = Principal() + QLatin1String(sufixo);
            SCOPED_TRACE(std::string(rota.nome) + " of " + arquivo.toStdString());
            const QString antes = OutroProgramaSQLite(Principal(), contagem);
            QString memo;
            NoTrabalhador([&] { memo = rota.importar(arquivo); });
            // Refused by name, with what the file is.
            const QString nome = rota.nomeDado ? QString::fromUtf8(rota.nomeDado) : QFileInfo(arquivo).fileName();
            EXPECT_TRUE(memo.contains(nome)) << memo.toStdString();
            EXPECT_TRUE(memo.contains(QStringLiteral("banco de dados aberto"))) << memo.toStdString();
            EXPECT_EQ(OutroProgramaSQLite(Principal(), contagem), antes);
            ConferirTrava(rota.nome);
        }
    }
}

}  // namespace

