// The fingerprints' reader of a list on its own: the hand-over between the
// list's thread and the worker (a snapshot to take, identifiers, what was
// read, a read given up, a worker that ended before taking the snapshot);
// fingerprints read on the worker and waited for by a command, whose wait
// ends on "Parar" or when the rows go meanwhile (the window closed under
// it), never with rows unchecked; a fingerprint of the program's own store
// beating an older read; and, on the PostgreSQL test server, fingerprints
// read in the rows' snapshot, which a change committed after the rows were
// read does not reach, also block by block in the snapshot a cursor is kept
// in, in the order the blocks came. On an SQLite file and on the server
// (skipped without it, except under CI=true).

#include "data/BancoTeste.h"

#include "common/EventosTeste.h"
#include "core/Acompanhamento.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Transacao.h"
#include "shell/logic/LeituraVersoes.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Three rows; the fingerprint of a row is its name.
std::unique_ptr<TBancoTeste> BancoDeNomes(TServidorTeste servidor, QString &motivo)
{
    auto t = TBancoTeste::Criar(servidor, {QStringLiteral("CREATE TABLE Nomes (RegistroID INTEGER, Nome VARCHAR(20))")},
                                motivo);
    if (!t)
        return t;
    for (int i = 1; i <= 3; ++i)
        TDConsulta(t->Banco()).Executar(QStringLiteral("INSERT INTO Nomes (RegistroID, Nome) VALUES (?, ?)"),
                                        {i, QStringLiteral("Nome %1").arg(i)});
    return t;
}

TVersoesRegistros LerNomes(TDBanco &banco, const TVetorPersistenteID &ids)
{
    TVersoesRegistros v;
    for (double id : ids) {
        TDConsulta q(banco);
        q.Abrir(QStringLiteral("SELECT Nome FROM Nomes WHERE RegistroID = ?"), {id});
        if (!q.FimDeDados())
            v.insert(id, q.LerTexto(QStringLiteral("Nome")).trimmed().toUtf8());
    }
    return v;
}

// A gate the worker's reads wait at until the test opens it.
class Portao {
public:
    void Abrir()
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_aberto = true;
        }
        m_mudou.notify_all();
    }
    void Passar()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_mudou.wait(trava, [this] { return m_aberto; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_aberto = false;
};

// The wait of a command, told to no window: the events go through, and
// aCadaVez runs each time (it answers whether to go on).
class EsperaDeTeste : public TDEsperaBloqueio {
public:
    bool Aguardando(qint64) override
    {
        ++vezes;
        QCoreApplication::processEvents();
        return !aCadaVez || aCadaVez();
    }
    void FimDaEspera() override { ++fins; }
    std::function<bool()> aCadaVez;
    int vezes = 0;
    int fins = 0;
};

const TVetorPersistenteID IDS{1, 2, 3};

}  // namespace

// The hand-over, as a worker thread and the list's thread see it.
TEST(LeituraVersoes, TheHandOverCarriesTheSnapshotTheIdentifiersAndWhatWasRead)
{
    TEntregaVersoes entrega;
    QString nome;
    TVetorPersistenteID recebidos;
    std::thread trabalhador([&] {
        if (!entrega.AguardarPedido(nome))
            return;
        entrega.Importada(true);
        if (!entrega.AguardarIdentificadores(recebidos))
            return;
        entrega.Acrescentar({{1, "a"}, {2, "b"}}, 2);
        entrega.Acrescentar({{3, "c"}}, 1);
        entrega.Terminar();
    });
    entrega.EntregarInstantanea(QStringLiteral("00000003-0000001B-1"));
    EXPECT_TRUE(entrega.AguardarImportacao());
    entrega.Identificar(IDS);
    // Every change is told: the list's thread sees the reads as they come.
    TVersoesRegistros lidas, todas;
    int feitos = 0;
    while (!entrega.Terminada() || feitos < 3) {
        entrega.AguardarMudanca(feitos, ESPERA_MAXIMA_EVENTO_MS);
        feitos = entrega.Colher(lidas);
        todas.insert(lidas);
        EXPECT_EQ(entrega.Restantes(feitos), IDS.mid(feitos));
    }
    trabalhador.join();
    EXPECT_EQ(nome, QStringLiteral("00000003-0000001B-1"));
    EXPECT_EQ(recebidos, IDS);
    EXPECT_EQ(todas, (TVersoesRegistros{{1, "a"}, {2, "b"}, {3, "c"}}));
}

// A worker waiting for what to read hears that it is no longer wanted, at
// each of its waits; and a worker that ended before taking the snapshot
// never leaves the list's thread waiting for it.
TEST(LeituraVersoes, AReadGivenUpOrEndedWakesWhoeverWaitsForIt)
{
    for (const bool comInstantanea : {false, true}) {
        SCOPED_TRACE(comInstantanea ? "after the snapshot" : "before the snapshot");
        TEntregaVersoes entrega;
        bool pedido = false, identificados = true;
        std::thread trabalhador([&] {
            QString nome;
            pedido = entrega.AguardarPedido(nome);
            if (!pedido)
                return;
            entrega.Importada(true);
            TVetorPersistenteID ids;
            identificados = entrega.AguardarIdentificadores(ids);
        });
        if (comInstantanea) {
            entrega.EntregarInstantanea(QStringLiteral("1-2-3"));
            EXPECT_TRUE(entrega.AguardarImportacao());
        }
        entrega.Abandonar();
        trabalhador.join();
        EXPECT_EQ(pedido, comInstantanea);
        if (pedido) {
            EXPECT_FALSE(identificados);
        }
    }
    TEntregaVersoes terminada;
    std::thread fim([&] { terminada.Terminar(); });
    EXPECT_FALSE(terminada.AguardarImportacao());
    fim.join();
    EXPECT_TRUE(terminada.Terminada());
}

class LeituraVersoesBanco : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        QString motivo;
        t = BancoDeNomes(GetParam(), motivo);
        EXIGIR_BANCO(t, motivo);
        t->Banco().DefinirEsperaBloqueio(&espera);
        leitura.DefinirBanco(&t->Banco());
    }
    void TearDown() override
    {
        leitura.Encerrar();
        if (t)
            t->Banco().DefinirEsperaBloqueio(nullptr);
    }
    void Renomear(double id, const QString &nome)
    {
        std::unique_ptr<TDBanco> outro = t->NovaConexao();
        TDConsulta(*outro).Executar(QStringLiteral("UPDATE Nomes SET Nome = ? WHERE RegistroID = ?"), {nome, id});
    }
    // The reader's reads wait at the gate, then read the names; each read's
    // identifiers are kept, in the order the reads came (Leituras).
    void LerNoPortao()
    {
        leitura.DefinirLeitor([this](TDBanco &banco, const TVetorPersistenteID &ids) {
            portao.Passar();
            {
                std::lock_guard<std::mutex> trava(m_mutexLeituras);
                m_leituras << ids;
            }
            return LerNomes(banco, ids);
        });
    }
    QList<TVetorPersistenteID> Leituras()
    {
        std::lock_guard<std::mutex> trava(m_mutexLeituras);
        return m_leituras;
    }

    // Before the reader, which may still read into them until it ends.
    std::mutex m_mutexLeituras;
    QList<TVetorPersistenteID> m_leituras;
    std::unique_ptr<TBancoTeste> t;
    EsperaDeTeste espera;
    TLeituraVersoes leitura;
    Portao portao;
};

// The fingerprints read on the worker: a command asking for them waits
// (the events going through) and gets those of its rows; "Parar" in the
// wait ends the command, and the read goes on; the list told once none is
// on its way. At once, on the rows' connection, without the background.
TEST_P(LeituraVersoesBanco, ACommandWaitsForItsRowsFingerprintsAndStopsOnParar)
{
    leitura.DefinirLeitor([&](TDBanco &banco, const TVetorPersistenteID &ids) {
        EXPECT_NE(&banco, &t->Banco()) << "read on the rows' connection";
        portao.Passar();
        return LerNomes(banco, ids);
    });
    QSignalSpy guardadas(&leitura, &TLeituraVersoes::Guardadas);
    leitura.Ler(IDS, true);
    ASSERT_TRUE(leitura.Lendo());
    espera.aCadaVez = [] { return false; };
    EXPECT_THROW(leitura.Versoes({2}), EParadaPedida);
    EXPECT_GT(espera.vezes, 0);
    EXPECT_EQ(espera.fins, 1);
    EXPECT_TRUE(leitura.Lendo()) << "the read went with the command";

    espera.aCadaVez = [&] {
        portao.Abrir();
        return true;
    };
    EXPECT_EQ(leitura.Versoes({2, 3}), (TVersoesRegistros{{2, "Nome 2"}, {3, "Nome 3"}}));
    ASSERT_TRUE(Esperar([&] { return !leitura.Lendo(); }));
    EXPECT_EQ(guardadas.count(), 1);
    EXPECT_EQ(leitura.Versoes(IDS).size(), 3);

    TLeituraVersoes agora;
    agora.DefinirBanco(&t->Banco());
    agora.DefinirLeitor(LerNomes);
    agora.Ler({1}, false);
    EXPECT_FALSE(agora.Lendo());
    EXPECT_EQ(agora.Versoes({1}), (TVersoesRegistros{{1, "Nome 1"}}));
}

// The rows a command waits for go while the window's events go through (a
// new folder, the window closed): the command ends as stopped, never with
// rows it could not check; the read given up ends, its worker free again.
TEST_P(LeituraVersoesBanco, RowsGoneDuringACommandsWaitStopTheCommand)
{
    LerNoPortao();
    leitura.Ler(IDS, true);
    espera.aCadaVez = [&] {
        leitura.Limpar();
        portao.Abrir();
        return true;
    };
    EXPECT_THROW(leitura.Versoes({1}), EParadaPedida);
    EXPECT_EQ(espera.fins, 1);
    espera.aCadaVez = {};
    leitura.AguardarLivre();
    EXPECT_FALSE(leitura.Lendo());
    EXPECT_TRUE(leitura.Versoes(IDS).isEmpty());
}

// A fingerprint the program's own store gave is kept over the one a read
// started before it brings; one not given is read again after those on
// their way; records not listed are left alone.
TEST_P(LeituraVersoesBanco, TheStoresOwnFingerprintBeatsAnOlderRead)
{
    LerNoPortao();
    leitura.Ler({1, 2}, true);
    leitura.Atualizar(t->Banco(), {1, 2, 3}, {{1, "gravado"}}, true);
    portao.Abrir();
    EXPECT_EQ(leitura.Versoes(IDS), (TVersoesRegistros{{1, "gravado"}, {2, "Nome 2"}}));
    EXPECT_EQ(Leituras(), (QList<TVetorPersistenteID>{{1, 2}, {2}}));
}

INSTANTIATE_TEST_SUITE_P(Servidores, LeituraVersoesBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

namespace {

class LeituraVersoesServidor : public LeituraVersoesBanco {};

}  // namespace

// Rows read in a snapshot the worker takes: a change another user commits
// after the rows were read, before their fingerprints are, is not seen by
// the fingerprints (they are the rows' own), where a read of its own sees it.
TEST_P(LeituraVersoesServidor, FingerprintsReadInTheRowsSnapshotMissALaterChange)
{
    LerNoPortao();
    std::shared_ptr<TEntregaVersoes> entrega = leitura.IniciarInstantanea();
    TVetorPersistenteID lidos;
    NaLeituraExportada(t->Banco(), [&](const QString &nome) {
        ASSERT_FALSE(nome.isEmpty());
        entrega->EntregarInstantanea(nome);
        TDConsulta q(t->Banco());
        for (q.Abrir(QStringLiteral("SELECT RegistroID FROM Nomes ORDER BY RegistroID")); !q.FimDeDados(); q.Proximo())
            lidos << q.LerFloat(QStringLiteral("RegistroID"));
        entrega->Identificar(lidos);
        EXPECT_TRUE(entrega->AguardarImportacao());
    });
    ASSERT_EQ(lidos, IDS);
    Renomear(2, QStringLiteral("Dois"));
    portao.Abrir();
    EXPECT_EQ(leitura.Versoes(IDS), (TVersoesRegistros{{1, "Nome 1"}, {2, "Nome 2"}, {3, "Nome 3"}}));

    TLeituraVersoes depois;
    depois.DefinirBanco(&t->Banco());
    depois.DefinirLeitor(LerNomes);
    depois.Ler({2}, true);
    EXPECT_EQ(depois.Versoes({2}), (TVersoesRegistros{{2, "Dois"}}));
}

// Rows read while a read of fingerprints is on its way wait behind it and
// are read together once the worker is free, as their records are then (a
// change committed meanwhile seen); a record stored since, read again after
// them, comes after them.
TEST_P(LeituraVersoesServidor, RowsQueuedBehindAReadOnItsWayAreReadTogetherAfterIt)
{
    LerNoPortao();
    leitura.Ler({3}, true);
    leitura.Ler({1}, true);
    leitura.Ler({2}, true);
    Renomear(1, QStringLiteral("Um"));
    Renomear(2, QStringLiteral("Dois"));
    leitura.Atualizar(t->Banco(), {2}, {}, true);
    portao.Abrir();
    EXPECT_EQ(leitura.Versoes(IDS), (TVersoesRegistros{{1, "Um"}, {2, "Dois"}, {3, "Nome 3"}}));
    EXPECT_EQ(Leituras(), (QList<TVetorPersistenteID>{{3}, {1, 2, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Servidor, LeituraVersoesServidor, ::testing::Values(TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
