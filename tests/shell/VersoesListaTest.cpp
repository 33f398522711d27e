// The fingerprints the explorer keeps of a folder's rows (for the commands
// on the selected rows) never hold the rows back on a server: the rows show
// as soon as they are read, and the fingerprints come on a worker of their
// own. Behind another user's lock on a table only the fingerprints read (the
// rivers' states), the folder still shows its rows at once; once the lock
// goes, the rows' fingerprints are kept, the records' as they were listed,
// also when another user changed one in between (the next command refuses
// it). A command on the selected rows waits for their fingerprints without
// holding the window: the wait window with "Parar" comes, and "Parar" ends
// the command with nothing changed; closing or destroying the explorer
// meanwhile cancels the worker's statement on the server. A folder opened
// with the sort it kept is sorted on the list's worker, the window going on
// behind a lock on its table. On a file the fingerprints are read with the
// rows. On SQLite and on the PostgreSQL test server (skipped without it,
// except under CI=true).

#include "ListaExploradorTeste.h"
#include "logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BancoCompletoTeste.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/TravaOutroUsuarioTeste.h"
#include "shell/FormBanco.h"
#include "shell/FormEsperaBloqueio.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ModeloConsulta.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

const QString ALTERADO = QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto.");

// Each test: the list's fixture on a new test database with three rivers.
class VersoesLista : public TListaExploradorTeste {
protected:
    void SetUp() override
    {
        TListaExploradorTeste::SetUp();
        if (!t)
            return;  // skipped, or failed, without a database
        ids = TresRiosComEstado();
        servidor = GetParam() != TServidorTeste::SQLite;
    }
    void TearDown() override
    {
        trava.reset();
        explorador.reset();
        TListaExploradorTeste::TearDown();
    }

    // An explorer ready on the test database, and its rivers' folder.
    static std::unique_ptr<TFormBanco> NovoExplorador(TUPasta *&rios)
    {
        auto f = std::make_unique<TFormBanco>();
        f->Preparar();
        f->MontarEstrutura();
        rios = Pasta(*f->Pastas, tpaRegInventario, tregRio);
        return f;
    }

    // Another user's lock on the table, on a server (none on a file).
    std::unique_ptr<TTravaOutroUsuario> TravarNoServidor(const QString &tabela) const
    {
        if (!servidor)
            return nullptr;
        return std::make_unique<TTravaOutroUsuario>(*t, tabela);
    }

    // An explorer showing the rivers' folder, its three rows read, with the
    // table of the rivers' states (which only the fingerprints read) held by
    // another user on a server.
    void ListarRiosComEstadosTravados()
    {
        explorador = NovoExplorador(rios);
        ASSERT_TRUE(rios);
        trava = TravarNoServidor(QStringLiteral("RioEstado0101"));
        ASSERT_TRUE(!trava || trava->Erro().isEmpty()) << qPrintable(trava->Erro());
        explorador->SelecionarPasta(rios);
        ASSERT_EQ(explorador->PastaAtual, rios);
        ASSERT_EQ(explorador->Modelo->rowCount(), 3) << "the rows show at once";
    }

    std::unique_ptr<TFormBanco> explorador;
    TUPasta *rios = nullptr;
    std::unique_ptr<TTravaOutroUsuario> trava;
    TVetorPersistenteID ids;
    bool servidor = false;
};

// "removido/nome" of a river as stored, read on a connection of its own.
QString Estado(const TBancoTeste &t, double id)
{
    std::unique_ptr<TDBanco> b = t.NovaConexao();
    TDConsulta q(*b);
    q.Abrir(QStringLiteral("SELECT Removido, Nome FROM Rio WHERE RegistroID = ?"), {id});
    if (q.FimDeDados())
        return QString();
    return QString::number(q.LerInteiro(QStringLiteral("Removido"))) + QLatin1Char('/')
           + q.LerTexto(QStringLiteral("Nome")).trimmed();
}

// Selects the row of the record (false when it is not listed).
bool SelecionarRegistro(TFormBanco &f, double id)
{
    for (int i = 0; i < f.Modelo->rowCount(); ++i)
        if (f.Modelo->RegistroID(i) == id) {
            f.tsdbgDados->clearSelection();
            f.tsdbgDados->selectRow(i);
            f.AtualizarComandos();
            return true;
        }
    return false;
}

// The server processes of this test (not of the tests beside it, on the same
// database) that wait for a lock on the table, seen from a connection of
// their own.
QList<qint64> EsperandoTabela(const TBancoTeste &t, const QString &tabela)
{
    std::unique_ptr<TDBanco> b = t.NovaConexao();
    TDConsulta q(*b);
    q.Abrir(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() "
                           "AND application_name = ? AND state = 'active' AND wait_event_type = 'Lock' "
                           "AND pid <> pg_backend_pid() AND query ILIKE ?"),
            {t.NomeSessoes(), QStringLiteral("%") + tabela + QStringLiteral("%")});
    QList<qint64> pids;
    for (; !q.FimDeDados(); q.Proximo())
        pids << qint64(q.LerFloat(QStringLiteral("pid")));
    return pids;
}

// Whether another session still holds its lock on the table (this test's
// own, in its schema: a table of the same name beside it is another's).
bool TabelaTravada(const TBancoTeste &t, const QString &tabela)
{
    std::unique_ptr<TDBanco> b = t.NovaConexao();
    TDConsulta q(*b);
    q.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM pg_locks l "
                           "WHERE l.relation = to_regclass(lower(?)) AND l.mode = 'AccessExclusiveLock' AND l.granted"),
            {tabela});
    return q.LerInteiro(QStringLiteral("n")) > 0;
}

// "Excluir Linhas Selecionadas" with "Parar" clicked as soon as the wait
// window shows; whether it showed.
bool ExcluirParandoNaEspera(TFormBanco &f, TFormEsperaBloqueio &espera)
{
    bool janelaVista = false;
    QTimer parar;
    QObject::connect(&parar, &QTimer::timeout, [&] {
        if (espera.isVisible() && !janelaVista) {
            janelaVista = true;
            espera.btnParar->click();
        }
    });
    parar.start(10);
    f.acExcluirLinhas->trigger();
    parar.stop();
    Processar();
    return janelaVista;
}

}  // namespace

TEST_P(VersoesLista, TheRowsShowBeforeTheirFingerprintsOnAServerAndWithThemOnAFile)
{
    EXPECT_EQ(TModeloConsulta::VersoesEmSegundoPlanoPara(*Banco()), servidor);

    ASSERT_NO_FATAL_FAILURE(ListarRiosComEstadosTravados());
    TFormBanco &f = *explorador;
    EXPECT_EQ(f.Modelo->LendoVersoes(), servidor);
    if (servidor) {
        // Still held: the fingerprints wait, off the window's thread.
        QTest::qWait(200);
        EXPECT_TRUE(f.Modelo->LendoVersoes());
        QEventLoop laco;
        QObject::connect(f.Modelo, &TModeloConsulta::VersoesGuardadas, &laco, &QEventLoop::quit);
        QTimer::singleShot(ESPERA_MAXIMA_EVENTO_MS, &laco, &QEventLoop::quit);
        trava->Soltar();
        if (f.Modelo->LendoVersoes())
            laco.exec();
        EXPECT_FALSE(f.Modelo->LendoVersoes());
    }
    // The fingerprints kept are the records' as they are stored.
    const TVersoesRegistros guardadas = f.Modelo->Versoes(ids);
    const TVersoesRegistros armazenadas = Banco()->CriarArmazenador(tregRio)->Versoes(ids);
    EXPECT_EQ(guardadas.size(), 3);
    EXPECT_EQ(guardadas, armazenadas);
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << qPrintable(caixas.chamadas.value(0).mensagem);
}

// Another user holds the table of the rivers' states, which only the
// fingerprints read: "Excluir" on a listed river waits for its fingerprint
// without holding the window (an event posted to it is served meanwhile),
// the wait window comes with "Parar", and "Parar" ends the command with
// nothing changed, saying so, while the lock still holds. On a file the
// fingerprints came with the rows: the command does not wait, and the river
// goes to the bin.
TEST_P(VersoesLista, ACommandWaitingForTheRowsFingerprintsKeepsTheWindowGoingAndStopsOnParar)
{
    caixas.respostas = {RESPOSTA_SIM};
    TFormEsperaBloqueio espera;
    Banco()->DefinirEsperaBloqueio(&espera);
    const auto semEspera = qScopeGuard([] { Banco()->DefinirEsperaBloqueio(nullptr); });

    ASSERT_NO_FATAL_FAILURE(ListarRiosComEstadosTravados());
    TFormBanco &f = *explorador;
    ASSERT_TRUE(SelecionarRegistro(f, ids.at(1)));
    ASSERT_TRUE(f.acExcluirLinhas->isEnabled());

    // Posted before the command: served while it waits (on a server, with
    // the lock still held).
    bool servido = false, servidoComTrava = false;
    QMetaObject::invokeMethod(
        &f,
        [&] {
            servido = true;
            servidoComTrava = servidor && TabelaTravada(*t, QStringLiteral("RioEstado0101"));
        },
        Qt::QueuedConnection);
    // "Parar" as soon as the wait window shows.
    const bool janelaVista = ExcluirParandoNaEspera(f, espera);

    QStringList mensagens;
    for (const auto &c : caixas.chamadas)
        mensagens << c.mensagem;
    if (servidor) {
        EXPECT_TRUE(servidoComTrava) << "the window's events waited for the lock";
        EXPECT_TRUE(janelaVista) << "the wait window never showed";
        EXPECT_FALSE(espera.isVisible());
        EXPECT_EQ(mensagens, QStringList{ComandosRegistros::COMANDO_INTERROMPIDO});
        EXPECT_EQ(Estado(*t, ids.at(1)), QStringLiteral("0/Rio 2")) << "the stopped command changed the river";
        EXPECT_TRUE(TabelaTravada(*t, QStringLiteral("RioEstado0101"))) << "the command waited for the lock";
        trava->Soltar();
        // The fingerprints went on being read: the command runs once they are in.
        caixas.chamadas.clear();
        caixas.respostas = {RESPOSTA_SIM};
        ASSERT_TRUE(SelecionarRegistro(f, ids.at(1)));
        f.acExcluirLinhas->trigger();
        mensagens.clear();
        for (const auto &c : caixas.chamadas)
            if (c.icone != TIconeCaixa::Pergunta)
                mensagens << c.mensagem;
        EXPECT_TRUE(mensagens.isEmpty()) << qPrintable(mensagens.join(QLatin1Char('\n')));
    } else {
        EXPECT_TRUE(servido);
        EXPECT_FALSE(janelaVista);
        EXPECT_FALSE(mensagens.contains(ComandosRegistros::COMANDO_INTERROMPIDO));
    }
    EXPECT_EQ(Estado(*t, ids.at(1)), QStringLiteral("1/Rio 2"));
    EXPECT_EQ(Estado(*t, ids.at(0)), QStringLiteral("0/Rio 1"));
}

// Another user changes a listed river's state after its row was read and
// before its fingerprint (on a server the fingerprints wait for that user's
// lock on the states' table, and the change is committed as the lock goes;
// on a file they came with the rows): the list keeps the record as it was
// when its row was read, so "Excluir" refuses the river with the message and
// leaves it; the other rivers are not touched either.
TEST_P(VersoesLista, ARowChangedBetweenItsPageAndItsFingerprintsIsRefused)
{
    caixas.respostas = {RESPOSTA_SIM};

    ASSERT_NO_FATAL_FAILURE(ListarRiosComEstadosTravados());
    TFormBanco &f = *explorador;
    EXPECT_EQ(f.Modelo->LendoVersoes(), servidor);
    const QString mudanca = QStringLiteral("UPDATE RioEstado0101 SET EstadoCodigo = ? WHERE RegistroID = ?");
    const QVariantList valores{29, ids.at(1)};
    if (servidor) {
        ASSERT_TRUE(Esperar([&] { return !EsperandoTabela(*t, QStringLiteral("RioEstado0101")).isEmpty(); }))
            << "the fingerprints never waited for the lock";
        ASSERT_TRUE(trava->SoltarConfirmando(mudanca, valores)) << qPrintable(trava->Erro());
        ASSERT_TRUE(Esperar([&] { return !f.Modelo->LendoVersoes(); }));
    } else {
        std::unique_ptr<TDBanco> outro = t->NovaConexao();
        TDConsulta(*outro).Executar(mudanca, valores);
    }
    f.tsdbgDados->selectAll();
    f.AtualizarComandos();
    ASSERT_TRUE(f.acExcluirLinhas->isEnabled());
    f.acExcluirLinhas->trigger();
    QStringList mensagens;
    for (const auto &c : caixas.chamadas)
        if (c.icone != TIconeCaixa::Pergunta)
            mensagens << c.mensagem;
    EXPECT_EQ(mensagens, QStringList{ALTERADO});
    EXPECT_EQ(Estado(*t, ids.at(1)), QStringLiteral("0/Rio 2"));
    EXPECT_EQ(Estado(*t, ids.at(0)), QStringLiteral("0/Rio 1"));
    EXPECT_EQ(Estado(*t, ids.at(2)), QStringLiteral("0/Rio 3"));
}

// A folder opened again with the sort it kept is sorted on the list's worker,
// as a click on a heading sorts it: behind another user's lock on its table
// the window goes on (an event posted to it is served while the lock holds;
// on a file the list's worker reads it all the same), and the sorted rows,
// with their columns and fingerprints, come once the lock goes.
TEST_P(VersoesLista, AFolderOpenedWithItsKeptSortIsSortedOnTheListsWorker)
{
    TFormEsperaBloqueio espera;
    Banco()->DefinirEsperaBloqueio(&espera);
    const auto semEspera = qScopeGuard([] { Banco()->DefinirEsperaBloqueio(nullptr); });

    explorador = NovoExplorador(rios);
    TFormBanco &f = *explorador;
    TUPasta *bacias = Pasta(*f.Pastas, tpaRegInventario, tregBacia);
    ASSERT_TRUE(rios && bacias);
    f.SelecionarPasta(rios);
    ASSERT_EQ(f.Modelo->rowCount(), 3);
    // The name, descending: the folder keeps the sort.
    int nome = -1;
    for (int i = 0; i < f.Modelo->columnCount(); ++i)
        if (f.Modelo->Campos().at(i).compare(QStringLiteral("Nome"), Qt::CaseInsensitive) == 0)
            nome = i;
    ASSERT_GE(nome, 0) << qPrintable(f.Modelo->Campos().join(QLatin1Char(',')));
    f.ClicarTitulo(nome);
    f.ClicarTitulo(nome);
    ASSERT_TRUE(Esperar([&] { return !f.Modelo->Lendo() && f.Modelo->rowCount() == 3; }));
    ASSERT_EQ(f.Modelo->Texto(0, nome), QStringLiteral("Rio 3"));
    f.SelecionarPasta(bacias);

    trava = TravarNoServidor(QStringLiteral("Rio"));
    ASSERT_TRUE(!trava || trava->Erro().isEmpty()) << qPrintable(trava->Erro());
    bool servidoComTrava = false;
    QMetaObject::invokeMethod(
        &f, [&] { servidoComTrava = !servidor || TabelaTravada(*t, QStringLiteral("Rio")); }, Qt::QueuedConnection);
    bool lida = false;
    QObject::connect(f.Modelo, &TModeloConsulta::LeituraConcluida, [&] { lida = true; });
    f.SelecionarPasta(rios);
    ASSERT_EQ(f.PastaAtual, rios);
    EXPECT_TRUE(f.Modelo->Lendo()) << "the sorted page was read on the window's thread";
    EXPECT_EQ(f.Modelo->rowCount(), 0);
    ASSERT_TRUE(Esperar([&] { return servidoComTrava; }));
    if (servidor) {
        EXPECT_TRUE(TabelaTravada(*t, QStringLiteral("Rio")));
        trava->Soltar();
    }
    ASSERT_TRUE(Esperar([&] { return lida; }));
    ASSERT_EQ(f.Modelo->rowCount(), 3);
    EXPECT_EQ(f.Modelo->Texto(0, nome), QStringLiteral("Rio 3"));
    EXPECT_EQ(f.Modelo->Texto(2, nome), QStringLiteral("Rio 1"));
    EXPECT_TRUE(f.tsdbgDados->horizontalHeader()->isSectionHidden(0)) << "the identifier column shows";
    EXPECT_EQ(f.Modelo->Versoes(ids), Banco()->CriarArmazenador(tregRio)->Versoes(ids));
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << qPrintable(caixas.chamadas.value(0).mensagem);
}

INSTANTIATE_TEST_SUITE_P(Servidores, VersoesLista,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

namespace {

class VersoesListaServidor : public VersoesLista {};

}  // namespace

// The explorer closed, or destroyed as the program ends, while its
// fingerprints' worker waits behind another user's lock: the worker's
// statement is cancelled on the server (it no longer waits there while the
// lock still holds) and nothing is left running.
TEST_P(VersoesListaServidor, ClosingTheExplorerWhileItsFingerprintsWaitCancelsTheirStatement)
{
    for (const bool destruir : {false, true}) {
        SCOPED_TRACE(destruir ? "destroyed" : "closed");
        ASSERT_NO_FATAL_FAILURE(ListarRiosComEstadosTravados());
        std::unique_ptr<TFormBanco> &f = explorador;
        ASSERT_TRUE(f->Modelo->LendoVersoes());
        QList<qint64> esperando;
        ASSERT_TRUE(Esperar([&] {
            esperando = EsperandoTabela(*t, QStringLiteral("RioEstado0101"));
            return !esperando.isEmpty();
        })) << "the fingerprints' statement never waited for the lock";

        // The window goes once its list's worker has let go of the
        // statement, which the server ended.
        if (destruir) {
            f.reset();
        } else {
            f->FecharPermanente();
            EXPECT_FALSE(f->Modelo->LendoVersoes());
        }
        EXPECT_TRUE(EsperandoTabela(*t, QStringLiteral("RioEstado0101")).isEmpty())
            << "the fingerprints' statement still waits on the server";
        EXPECT_TRUE(TabelaTravada(*t, QStringLiteral("RioEstado0101"))) << "the explorer waited for the lock";
        trava->Soltar();
        f.reset();
        Processar();
        EXPECT_TRUE(caixas.chamadas.isEmpty()) << qPrintable(caixas.chamadas.value(0).mensagem);
    }
}

namespace {

// The wait of a list behind another user's lock, told to no window: the
// events go through, and the first time it is told, the other user commits
// a change and lets the table go.
class EsperaSoltando : public TDEsperaBloqueio {
public:
    explicit EsperaSoltando(std::function<void()> soltar) : m_soltar(std::move(soltar)) {}
    bool Aguardando(qint64) override
    {
        if (m_soltar)
            std::exchange(m_soltar, {})();
        QCoreApplication::processEvents();
        ++vezes;
        return true;
    }
    void FimDaEspera() override {}
    int vezes = 0;

private:
    std::function<void()> m_soltar;
};

}  // namespace

// A list whose read waited for another user's lock on its table, the lock's
// holder committing a change of a listed river as it lets the table go: the
// read that got the rows is the one whose snapshot the fingerprints are read
// in (those of the tries before go with them), so the fingerprints are the
// records' as the rows show them, and a command on them goes through.
TEST_P(VersoesListaServidor, AListThatWaitedForALockTakesTheFingerprintsOfTheReadThatGotItsRows)
{
    TUPasta pasta;
    pasta.TipoPasta = tpaRegInventario;
    pasta.TipoObjeto = tregRio;
    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    m.VersoesEmSegundoPlano = true;
    m.DefinirLeitorVersoes(TComandosRegistros::LeitorVersoes(pasta));

    TTravaOutroUsuario travaRio(*t, QStringLiteral("Rio"));
    ASSERT_TRUE(travaRio.Erro().isEmpty()) << qPrintable(travaRio.Erro());
    bool soltou = false;
    EsperaSoltando espera([&] {
        soltou = travaRio.SoltarConfirmando(QStringLiteral("UPDATE RioEstado0101 SET EstadoCodigo = ? WHERE RegistroID = ?"),
                                         {29, ids.at(1)});
    });
    Banco()->DefinirEsperaBloqueio(&espera);
    const auto semEspera = qScopeGuard([] { Banco()->DefinirEsperaBloqueio(nullptr); });
    m.Abrir(*Banco(), TSqlParametros{QStringLiteral("SELECT RegistroID, Nome FROM Rio"), {}}, 100,
            TSqlParametros{QStringLiteral("SELECT COUNT(*) FROM Rio"), {}});
    EXPECT_GT(espera.vezes, 0) << "the list did not wait for the lock";
    ASSERT_TRUE(soltou) << qPrintable(travaRio.Erro());
    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_TRUE(Esperar([&] { return !m.LendoVersoes(); }));
    const TVersoesRegistros guardadas = m.Versoes(ids);
    EXPECT_EQ(guardadas.size(), 3);
    EXPECT_EQ(guardadas, Banco()->CriarArmazenador(tregRio)->Versoes(ids)) << "a try before the rows' read";
}

// The fingerprints of the selected river are in, but another user holds the
// rivers' table, which the command's own write changes: "Excluir" waits
// behind that lock, the wait window comes with "Parar", and "Parar" ends the
// command saying it was stopped with nothing changed.
TEST_P(VersoesListaServidor, PararInTheCommandsOwnWriteWaitSaysTheCommandWasStopped)
{
    caixas.respostas = {RESPOSTA_SIM};
    TFormEsperaBloqueio espera;
    Banco()->DefinirEsperaBloqueio(&espera);
    const auto semEspera = qScopeGuard([] { Banco()->DefinirEsperaBloqueio(nullptr); });

    explorador = NovoExplorador(rios);
    ASSERT_TRUE(rios);
    TFormBanco &f = *explorador;
    f.SelecionarPasta(rios);
    ASSERT_EQ(f.Modelo->rowCount(), 3);
    ASSERT_TRUE(Esperar([&] { return !f.Modelo->LendoVersoes(); })) << "the rows' fingerprints never came";
    ASSERT_TRUE(SelecionarRegistro(f, ids.at(1)));
    trava = TravarNoServidor(QStringLiteral("Rio"));
    ASSERT_TRUE(trava && trava->Erro().isEmpty()) << qPrintable(trava ? trava->Erro() : QString());

    const bool janelaVista = ExcluirParandoNaEspera(f, espera);

    QStringList mensagens;
    for (const auto &c : caixas.chamadas)
        if (c.icone != TIconeCaixa::Pergunta)
            mensagens << c.mensagem;
    EXPECT_TRUE(janelaVista) << "the wait window never showed";
    EXPECT_EQ(mensagens, QStringList{ComandosRegistros::COMANDO_INTERROMPIDO});
    EXPECT_TRUE(TabelaTravada(*t, QStringLiteral("Rio"))) << "the command waited for the lock";
    trava->Soltar();
    trava.reset();
    EXPECT_EQ(Estado(*t, ids.at(1)), QStringLiteral("0/Rio 2")) << "the stopped command removed the river";
}

INSTANTIATE_TEST_SUITE_P(Servidor, VersoesListaServidor, ::testing::Values(TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
