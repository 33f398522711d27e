// Waits for another program's lock outside the server's own wait: two
// programs on one SQLite file (one holds the write lock with BEGIN IMMEDIATE)
// and a worker's connection, which tells its wait through the feedback object.
// The program's connection tells its TDEsperaBloqueio a fraction of a second
// at a time; told to stop, nothing is written and the caller's record is as
// it was.
#include "BancoEsquemaTeste.h"
#include "common/CaminhosTeste.h"
#include "EsperaAnotadaTeste.h"

#include "core/Acompanhamento.h"
#include "core/RegistrosInventario.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QString AGUARDANDO = QStringLiteral("Aguardando outro usuário...");


class EsperaSQLite : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
        ASSERT_TRUE(t) << motivo.toStdString();
        DefinirUsuarioResponsavel(10, QString());
        outra = t->NovaConexao();
        bacias = t->Banco().CriarArmazenador(tregBacia);
        t->Banco().DefinirEsperaBloqueio(&espera);
    }
    void TearDown() override
    {
        if (outra && outra->EmTransacao())
            outra->CancelarTransacao();
        if (t)
            t->Banco().DefinirEsperaBloqueio(nullptr);
    }
    double NovaBacia(const QString &nome)
    {
        TBBacia bacia;
        bacia.Codigo = 1;
        bacia.Nome = nome;
        bacia.Importado = AREA_PERMANENTE;
        return bacias->Salvar(bacia);
    }
    QString NomeGravado(double id)
    {
        return t->Valor(QStringLiteral("SELECT Nome FROM Bacia WHERE RegistroID = %1").arg(id)).toString();
    }
    // The other program takes the file's write lock and keeps it.
    void Segurar() { outra->IniciarTransacao(); }

    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
    std::unique_ptr<TDBanco> outra;
    std::unique_ptr<TDRegistro> bacias;
    TEsperaAnotada espera;
};

// The other program lets go after 2.3 s: the save waited, telling a fraction
// of a second at a time from the start (so the window can come at two
// seconds), then went through; the end of the wait was told once.
TEST_F(EsperaSQLite, ASaveMeetingAnotherProgramsWriteLockTellsAndGoesOnWhenItIsReleased)
{
    const double id = NovaBacia(QStringLiteral("Original"));
    EXPECT_TRUE(espera.avisos.isEmpty()) << "nobody held the file, yet the wait was told";
    auto aberta = bacias->Carregar(id);

    Segurar();
    qsizetype naLiberacao = -1;
    espera.decidir = [&](qint64 ms) {
        // At 2.3 s and not before the fifth word, however slowly the machine runs.
        if (ms >= 2300 && espera.avisos.size() >= 5 && outra->EmTransacao()) {
            outra->ConfirmarTransacao();
            naLiberacao = espera.avisos.size();
        }
        return true;
    };
    static_cast<TBBacia &>(*aberta).Nome = QStringLiteral("Depois da espera");
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_NO_THROW(bacias->Salvar(*aberta));
    EXPECT_GE(relogio.elapsed(), 2300);
    EXPECT_EQ(espera.avisos.size(), naLiberacao) << "the save went on waiting after the lock was released";
    ASSERT_GE(espera.avisos.size(), 5);
    EXPECT_GE(espera.avisos.last(), 2300);
    EXPECT_EQ(espera.fins, 1);
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Depois da espera"));

    // The next save, with the file free, says nothing.
    espera.avisos.clear();
    espera.fins = 0;
    static_cast<TBBacia &>(*aberta).Nome = QStringLiteral("Livre");
    EXPECT_NO_THROW(bacias->Salvar(*aberta));
    EXPECT_TRUE(espera.avisos.isEmpty());
    EXPECT_EQ(espera.fins, 0);
}

// "Parar" while the other program holds the file: EParadaPedida, nothing
// written, the record keeps the user's edits and identifier, and is saved as
// it is once the file is free. A new record keeps no identifier and leaves no
// row; the bin, stopped the same way, leaves the record where it was.
TEST_F(EsperaSQLite, AStoppedWaitWritesNothingAndKeepsTheEdits)
{
    const double id = NovaBacia(QStringLiteral("Original"));
    auto aberta = bacias->Carregar(id);
    const double contador = t->Valor(QStringLiteral("SELECT RegistroID FROM Identificadores")).toDouble();

    Segurar();
    espera.decidir = [](qint64 ms) { return ms < 2000; };
    static_cast<TBBacia &>(*aberta).Nome = QStringLiteral("Parada");
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_THROW(bacias->Salvar(*aberta), EParadaPedida);
    EXPECT_GE(relogio.elapsed(), 2000);
    // The first answer "stop" was the last word asked for.
    ASSERT_FALSE(espera.avisos.isEmpty());
    EXPECT_GE(espera.avisos.last(), 2000);
    EXPECT_EQ(std::count_if(espera.avisos.cbegin(), espera.avisos.cend(), [](qint64 ms) { return ms >= 2000; }), 1)
        << "the stop was not honoured at the next look";
    EXPECT_EQ(espera.fins, 1);
    EXPECT_EQ(static_cast<TBBacia &>(*aberta).Nome, QStringLiteral("Parada"));
    EXPECT_EQ(aberta->RegistroID, id);
    EXPECT_FALSE(t->Banco().EmTransacao());

    espera.decidir = [](qint64) { return false; };
    TBBacia nova;
    nova.Codigo = 2;
    nova.Nome = QStringLiteral("Nova");
    nova.Importado = AREA_PERMANENTE;
    EXPECT_THROW(bacias->Salvar(nova), EParadaPedida);
    EXPECT_EQ(nova.RegistroID, 0);
    EXPECT_THROW(bacias->MarcarRemovido({id}, 1), EParadaPedida);
    EXPECT_EQ(espera.fins, 3);

    outra->CancelarTransacao();
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Original"));
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia")), 1);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Removido FROM Bacia WHERE RegistroID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT RegistroID FROM Identificadores")).toDouble(), contador);

    // The edits kept are saved once the file is free, without a word.
    espera.avisos.clear();
    espera.decidir = [](qint64) { return true; };
    EXPECT_NO_THROW(bacias->Salvar(*aberta));
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Parada"));
    EXPECT_NO_THROW(bacias->Salvar(nova));
    EXPECT_GT(nova.RegistroID, 0);
    EXPECT_TRUE(espera.avisos.isEmpty());
}

// Another program (a process of its own) holds the file's write lock while
// writing a record, until told once the save here has waited 2.5 s: the save
// waits, telling its TDEsperaBloqueio, and goes through after the other's;
// both records stay.
TEST_F(EsperaSQLite, AnotherProcessHoldingTheFileMakesTheSaveWaitAndTell)
{
    QProcess outro;
    // Its own limit only guards against a hang.
    outro.start(CaminhoTeste(QStringLiteral(TARVO_GRAVADOR_CONCORRENTE)), {t->ArquivoSQLite(), QStringLiteral("segurar"),
                                                             QStringLiteral("Do outro"), QStringLiteral("120000")});
    ASSERT_TRUE(outro.waitForStarted(120000)) << outro.errorString().toStdString();
    ASSERT_TRUE(outro.waitForReadyRead(120000));
    ASSERT_TRUE(outro.readAllStandardOutput().startsWith("seguro"));
    bool solto = false;
    espera.decidir = [&](qint64 ms) {
        // At 2.5 s and not before the fifth word, however slowly the machine runs.
        if (ms >= 2500 && espera.avisos.size() >= 5 && !solto) {
            solto = true;
            outro.write("\n");
            outro.waitForBytesWritten(120000);
        }
        return true;
    };
    QElapsedTimer relogio;
    relogio.start();
    const double id = NovaBacia(QStringLiteral("Deste"));
    const qint64 ms = relogio.elapsed();
    ASSERT_TRUE(outro.waitForFinished(120000));
    EXPECT_EQ(outro.exitCode(), 0) << outro.readAllStandardError().toStdString();
    EXPECT_TRUE(solto) << "the other process did not hold the file";
    EXPECT_GE(ms, 2500);
    ASSERT_GE(espera.avisos.size(), 5);
    EXPECT_GE(espera.avisos.last(), 2500);
    EXPECT_EQ(espera.fins, 1);
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Deste"));
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome = 'Do outro'")), 1);
}

// A statement run outside any transaction of ours (a write of a command)
// waits and stops the same way.
TEST_F(EsperaSQLite, AStatementOutsideATransactionWaitsAndStopsTheSameWay)
{
    const double id = NovaBacia(QStringLiteral("Original"));
    Segurar();
    espera.decidir = [](qint64 ms) { return ms < 600; };
    TDConsulta consulta(t->Banco());
    EXPECT_THROW(consulta.Executar(QStringLiteral("UPDATE Bacia SET Nome = 'Solta' WHERE RegistroID = ?"), {id}),
                 EParadaPedida);
    EXPECT_EQ(espera.fins, 1);
    outra->CancelarTransacao();
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Original"));
}

// The worker's watcher: one memo line per wait, after two seconds, and the
// stop asked through the feedback object ends the wait.
TEST(EsperaAcompanhamento, OneMemoLinePerWaitAfterTwoSecondsAndTheStopEndsIt)
{
    TAcompanhamento acompanhamento;
    TDEsperaAcompanhamento espera(acompanhamento);
    struct Caso {
        qint64 ms;
        int linhas;  // memo lines after the call
    };
    for (const Caso &c : {Caso{200, 0}, Caso{1999, 0}, Caso{2000, 1}, Caso{2200, 1}, Caso{9000, 1}}) {
        EXPECT_TRUE(espera.Aguardando(c.ms)) << c.ms;
        EXPECT_EQ(acompanhamento.Linhas().size(), c.linhas) << c.ms;
    }
    EXPECT_EQ(acompanhamento.Linhas().value(0), AGUARDANDO);
    espera.FimDaEspera();

    // The next wait writes its own line; a stop ends it.
    EXPECT_TRUE(espera.Aguardando(2400));
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{AGUARDANDO, AGUARDANDO}));
    acompanhamento.PedirParada();
    EXPECT_FALSE(espera.Aguardando(2600));
    EXPECT_EQ(acompanhamento.Linhas().size(), 2);
}

// The worker's connection made with the feedback object tells its wait there
// (and only that connection: the owner's stays as it was).
TEST_F(EsperaSQLite, TheWorkersConnectionTellsItsWaitThroughTheFeedbackObject)
{
    const double id = NovaBacia(QStringLiteral("Original"));
    TAcompanhamento acompanhamento;
    TDConexaoDaThread conexao(t->Banco().Configuracao(), &acompanhamento);
    ASSERT_NE(conexao.Banco().EsperaBloqueio(), nullptr);
    EXPECT_EQ(t->Banco().EsperaBloqueio(), &espera);
    EXPECT_EQ(TDConexaoDaThread(t->Banco().Configuracao()).Banco().EsperaBloqueio(), nullptr);

    auto doTrabalhador = conexao.Banco().CriarArmazenador(tregBacia);
    auto aberta = doTrabalhador->Carregar(id);
    static_cast<TBBacia &>(*aberta).Nome = QStringLiteral("Trabalhador");
    Segurar();
    // The stop comes from the window's side while the worker waits (here:
    // when the line is written).
    QObject::connect(&acompanhamento, &TAcompanhamento::Linha, &acompanhamento,
                     [&](const QString &) { acompanhamento.PedirParada(); }, Qt::DirectConnection);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_THROW(doTrabalhador->Salvar(*aberta), EParadaPedida);
    EXPECT_GE(relogio.elapsed(), 2000);
    EXPECT_EQ(acompanhamento.Linhas(), QStringList{AGUARDANDO});
    outra->CancelarTransacao();
    EXPECT_EQ(NomeGravado(id), QStringLiteral("Original"));
    EXPECT_TRUE(espera.avisos.isEmpty()) << "the owner's watcher heard of the worker's wait";
}

// On the server a worker's operation that holds one transaction (the bin of a
// whole query) meets a row another user's transaction holds: the statement
// cannot be tried again alone, so the connection's watcher tells the wait in
// the memo (once, after two seconds) and, on a stop, cancels the statement:
// the run ends with EParadaPedida and nothing of it stays. Released instead,
// the run completes.
TEST(EsperaServidor, AWorkersTransactionWaitingForAnotherUsersRowIsToldAndStopped)
{
    QString motivo;
    auto t = TBancoEsquemaTeste::Criar(TServidorTeste::PostgreSQL, motivo);
    EXIGIR_BANCO(t, motivo);
    DefinirUsuarioResponsavel(10, QString());
    auto bacias = t->Banco().CriarArmazenador(tregBacia);
    TVetorPersistenteID ids;
    for (int i = 1; i <= 3; ++i) {
        TBBacia bacia;
        bacia.Codigo = i;
        bacia.Nome = QStringLiteral("B%1").arg(i);
        bacia.Importado = AREA_PERMANENTE;
        ids.append(bacias->Salvar(bacia));
    }
    const QString removidas = QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Removido = 1");
    auto outra = t->NovaConexao();
    const TConfiguracaoBanco configuracao = t->Banco().Configuracao();
    for (const bool parar : {true, false}) {
        SCOPED_TRACE(parar ? "stopped" : "released");
        outra->IniciarTransacao();
        TDConsulta(*outra).Executar(QStringLiteral("UPDATE Bacia SET Codigo = Codigo WHERE RegistroID = ?"),
                                    {ids.at(1)});
        TTrabalhador trabalhador;
        QElapsedTimer relogio;
        relogio.start();
        trabalhador.Iniciar([=](TAcompanhamento &a) {
            TDConexaoDaThread conexao(configuracao, &a);
            conexao.Banco().CriarArmazenador(tregBacia)->ExcluirConsulta(ids, true, a);
        });
        // The line is waited for (the time allowed only guards against a
        // hang); it never comes before two seconds of waiting.
        qint64 ms = -1;
        while (relogio.elapsed() < 300000 && ms < 0 && trabalhador.Rodando()) {
            if (trabalhador.Acompanhamento().Linhas().contains(AGUARDANDO))
                ms = relogio.elapsed();
            QThread::msleep(20);
        }
        ASSERT_GE(ms, 0) << "the wait was not told";
        EXPECT_GE(ms, 1900);
        EXPECT_TRUE(trabalhador.Rodando());
        QThread::msleep(500);
        EXPECT_EQ(trabalhador.Acompanhamento().Linhas().count(AGUARDANDO), 1);
        if (parar) {
            // The other user still holds the row: only the stop can end the wait.
            trabalhador.Parar();
            trabalhador.Esperar();
            EXPECT_TRUE(trabalhador.Interrompido()) << trabalhador.Erro().toStdString();
            EXPECT_TRUE(outra->EmTransacao());
            outra->CancelarTransacao();
            EXPECT_EQ(t->Contar(removidas), 0);
        } else {
            outra->ConfirmarTransacao();
            trabalhador.Esperar();
            EXPECT_FALSE(trabalhador.Interrompido());
            EXPECT_TRUE(trabalhador.Erro().isEmpty()) << trabalhador.Erro().toStdString();
            EXPECT_EQ(t->Contar(removidas), 3);
        }
    }
}

// A new record's save meets another session holding the identifier
// counter's row: the counter's own connection waits as the main one does,
// told a fraction of a second at a time; "Parar" ends it with nothing
// written and no identifier kept; released, the save goes through.
TEST(EsperaServidor, ANewRecordWaitingForTheIdentifierCounterIsToldAndStopped)
{
    QString motivo;
    auto t = TBancoEsquemaTeste::Criar(TServidorTeste::PostgreSQL, motivo);
    EXIGIR_BANCO(t, motivo);
    DefinirUsuarioResponsavel(10, QString());
    TEsperaAnotada espera;
    t->Banco().DefinirEsperaBloqueio(&espera);
    auto bacias = t->Banco().CriarArmazenador(tregBacia);
    auto outra = t->NovaConexao();
    for (const bool parar : {true, false}) {
        SCOPED_TRACE(parar ? "stopped" : "released");
        espera.avisos.clear();
        espera.fins = 0;
        outra->IniciarTransacao();
        TDConsulta(*outra).Executar(QStringLiteral("UPDATE Identificadores SET RegistroID = RegistroID"));
        // The answer at the second word, however late a busy machine brings
        // the first one.
        espera.decidir = [&](qint64) {
            if (espera.avisos.size() < 2)
                return true;
            if (!parar && outra->EmTransacao())
                outra->ConfirmarTransacao();
            return !parar;
        };
        TBBacia nova;
        nova.Codigo = 9;
        nova.Nome = QStringLiteral("Nova");
        nova.Importado = AREA_PERMANENTE;
        if (parar) {
            EXPECT_THROW(bacias->Salvar(nova), EParadaPedida);
            EXPECT_EQ(nova.RegistroID, 0);
            EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia")), 0);
            outra->CancelarTransacao();
        } else {
            EXPECT_NO_THROW(bacias->Salvar(nova));
            EXPECT_GT(nova.RegistroID, 0);
            EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia")), 1);
        }
        // Told a step at a time, not once at its end (how soon the first
        // word comes is measured by the server benchmark), and no word after
        // the answer.
        EXPECT_EQ(espera.avisos.size(), 2) << "the wait went on past the answer";
        EXPECT_EQ(espera.fins, 1);
    }
    t->Banco().DefinirEsperaBloqueio(nullptr);
}

} // namespace
