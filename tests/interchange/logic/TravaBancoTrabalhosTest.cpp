// The program keeps SQLite's lock on its database through the imports and
// exports that open other files and connections beside it: after each one,
// another process is told by the kernel that the program holds the lock, and
// another program that opens and closes the database leaves the program's
// -wal and its saves where they are.
#include "ExportacaoTeste.h"

#include "common/TravaSQLiteTeste.h"
#include "interchange/logic/ExportarThread.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/ImportarThread.h"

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

}  // namespace
