// The program keeps SQLite's lock on the database it has open for as long as a
// connection is open, whatever else in the process opens the file: a
// process's POSIX locks on a file all go with the close() of any descriptor
// of it, and a program that then opens and closes the file takes itself for
// the last one and removes the -wal that holds the saves not yet in the file.
// Here the kernel is asked by another process who holds the lock, after each
// way the program opens or looks at a database file; then another program
// opens and closes the file, and the program's -wal and its next save must
// still be there.
#include "BancoAbertoTeste.h"

#include "../common/ConexaoArquivoTeste.h"
#include "common/CaminhosTeste.h"
#include "../common/TravaSQLiteTeste.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/ArquivoBanco.h"
#include "data/ArquivoDestino.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// A second copy of the program (a process of its own, through the program's
// own driver): the helper's exit code, its output in saida.
int SegundaCopia(const QString &arquivo, const QString &papel, const QString &prefixo, int vezes, QString &saida)
{
    QProcess p;
    p.start(CaminhoTeste(QStringLiteral(TARVO_GRAVADOR_CONCORRENTE)), {arquivo, papel, prefixo, QString::number(vezes)});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    saida = QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

qint64 ContarBacias(TDBanco &banco, const QString &prefixo)
{
    TDConsulta c(banco);
    c.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Bacia WHERE Nome LIKE ?"), {prefixo + QLatin1Char('%')});
    return c.LerValor(QStringLiteral("N")).toLongLong();
}

// What the program opens or looks at on a database file while it has it
// open: the connections of its workers (a list's, a chart sequence's, an
// import's, an export's and "Enviar"'s all connect with the settings of the
// main one, on their own thread), a read-only connection (a source file, an
// interchange file being imported), and the looks taken before a file is
// opened or replaced.
struct TAbertura {
    const char *nome;
    std::function<void(TDBanco &principal, const QString &arquivo)> abrir;
};

const std::vector<TAbertura> &Aberturas()
{
    static const std::vector<TAbertura> aberturas = {
        {"a worker's connection, on its own thread",
         [](TDBanco &principal, const QString &) {
             const TConfiguracaoBanco configuracao = principal.Configuracao();
             std::thread trabalho([&] {
                 auto conexao = TDBanco::NovaConexao(configuracao);
                 TDConsulta c(*conexao);
                 c.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Bacia"));
             });
             trabalho.join();
         }},
        {"a worker's connection that writes",
         [](TDBanco &principal, const QString &) {
             const TConfiguracaoBanco configuracao = principal.Configuracao();
             std::thread trabalho([&] {
                 auto conexao = TDBanco::NovaConexao(configuracao);
                 SalvarBacia(*conexao, 9001, QStringLiteral("trabalho"));
             });
             trabalho.join();
         }},
        {"a read-only connection of the same file",
         [](TDBanco &, const QString &arquivo) {
             TDBanco leitura;
             leitura.SomenteLeitura = true;
             ConectarArquivo(leitura, arquivo);
             TDConsulta c(leitura);
             c.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Bacia"));
         }},
        {"the check of a file chosen to connect",
         [](TDBanco &, const QString &arquivo) { ASSERT_TRUE(ConferirArquivoBanco(arquivo).Aceito()); }},
        {"the read of the file's version",
         [](TDBanco &, const QString &arquivo) {
             QString erro;
             LerVersaoSomenteLeitura(arquivo, erro);
             ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
         }},
        {"the choice of how to read the file",
         [](TDBanco &, const QString &arquivo) {
             EscolherLeituraBanco(arquivo);
             UriSomenteLeitura(arquivo);
         }},
        {"the question whether the file may be written",
         [](TDBanco &, const QString &arquivo) { ASSERT_TRUE(MotivoProtecaoGravacao(arquivo).isEmpty()); }},
        {"the read of the file's first bytes",
         [](TDBanco &, const QString &arquivo) { ASSERT_EQ(LerInicioArquivo(arquivo, 16).size(), 16); }},
        {"the refusal to replace the open database",
         [](TDBanco &, const QString &arquivo) {
             EXPECT_THROW(ConferirDestino(arquivo, TCompanheirosDestino::Remover), TExcecao);
         }},
    };
    return aberturas;
}

// The program's database, open through its own driver.
using TravaBancoAberto = TBancoAbertoTeste;

}  // namespace

TEST_F(TravaBancoAberto, TheProgramKeepsItsLockWhateverItOpensAndAnotherProgramKeepsItsWal)
{
    SalvarBacia(*principal, 1, QStringLiteral("salva 0"));
    ASSERT_EQ(DonoDaTrava(arquivo), TDonoTrava::EstePrograma) << "the open connection holds no lock to begin with";
    int salvas = 1;
    for (const TAbertura &a : Aberturas()) {
        SCOPED_TRACE(a.nome);
        a.abrir(*principal, arquivo);
        EXPECT_EQ(DonoDaTrava(arquivo), TDonoTrava::EstePrograma);
        EXPECT_EQ(DonoDaTravaShm(arquivo), TDonoTrava::EstePrograma);
        // Another program opens and closes the file: the program's -wal is
        // left where it is, and what the program saves next is read.
        EXPECT_EQ(OutroProgramaSQLite(arquivo, QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome LIKE 'salva %';")),
                  QString::number(salvas));
        EXPECT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
        SalvarBacia(*principal, 100 + salvas, QStringLiteral("salva %1").arg(salvas));
        ++salvas;
        EXPECT_EQ(OutroProgramaSQLite(arquivo, QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome LIKE 'salva %';")),
                  QString::number(salvas));
    }
    principal.reset();
    // Everything saved is in the file once the program has closed it.
    EXPECT_EQ(OutroProgramaSQLite(arquivo, QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome LIKE 'salva %';")),
              QString::number(salvas));
}

TEST_F(TravaBancoAberto, ABackupWhileTheProgramRunsHoldsWhatItSavedAfterItsWorkers)
{
    const QString copia = pasta.filePath(QStringLiteral("Tarvo-copia.db"));
    for (const TAbertura &a : Aberturas())
        a.abrir(*principal, arquivo);
    SalvarBacia(*principal, 7, QStringLiteral("depois dos trabalhos"));
    // The README's backup, while the program is open.
    ASSERT_EQ(OutroProgramaSQLite(arquivo, QStringLiteral(".backup '%1'").arg(copia)), QString());
    EXPECT_EQ(OutroProgramaSQLite(copia, QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome = 'depois dos trabalhos';")),
              QStringLiteral("1"));
}

TEST_F(TravaBancoAberto, TwoCopiesOfTheProgramSeeEachOthersSavesAndTheSecondCannotReplaceTheFirstsDatabase)
{
    // The first copy's workers come and go, then it saves.
    for (const TAbertura &a : Aberturas())
        a.abrir(*principal, arquivo);
    SalvarBacia(*principal, 500, QStringLiteral("primeira"));
    // The second copy (its own worker opens and closes first) sees it...
    QString saida;
    ASSERT_EQ(SegundaCopia(arquivo, QStringLiteral("contar"), QStringLiteral("primeira"), 0, saida), 0) << saida.toStdString();
    EXPECT_EQ(saida, QStringLiteral("1"));
    // ...its saves are seen by the first...
    ASSERT_EQ(SegundaCopia(arquivo, QStringLiteral("registros"), QStringLiteral("segunda"), 3, saida), 0) << saida.toStdString();
    EXPECT_EQ(ContarBacias(*principal, QStringLiteral("segunda")), 3);
    EXPECT_TRUE(QFileInfo::exists(arquivo + QStringLiteral("-wal")));
    // ...and its "Novo Banco de Dados" on the first one's open file is refused.
    EXPECT_EQ(SegundaCopia(arquivo, QStringLiteral("novobanco"), QStringLiteral("-"), 0, saida), 3) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("aberto em outro programa"))) << saida.toStdString();
    SalvarBacia(*principal, 501, QStringLiteral("primeira depois"));
    EXPECT_EQ(ContarBacias(*principal, QStringLiteral("primeira")), 2);
    EXPECT_EQ(ContarBacias(*principal, QStringLiteral("segunda")), 3);
    principal.reset();
    EXPECT_EQ(OutroProgramaSQLite(arquivo, QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome LIKE 'primeira%' OR Nome LIKE 'segunda%';")),
              QStringLiteral("5"));
}
