// The list model of a folder: pages, sort, stop, count on a worker.
#include "ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "data/Recurso.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ModeloConsulta.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <memory>

TEST(ModeloConsulta, FetchesInPagesUpToTheLimit)
{
    BancoComLinhas b;
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 1500; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    const QString base = QStringLiteral("SELECT RegistroID, Data FROM Cotas");

    TModeloConsulta m;
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    EXPECT_EQ(m.NumRegistros(), 1500);       // counted
    EXPECT_LT(m.rowCount(), 1500);           // but read in pages
    EXPECT_TRUE(m.canFetchMore());
    EXPECT_EQ(TConsultaPasta::TextoNumLinhas(m.NumRegistros(), m.Limite()), QStringLiteral("1500 listados:"));
    m.LerTudo();
    EXPECT_EQ(m.rowCount(), 1500);
    EXPECT_DOUBLE_EQ(m.RegistroID(1499), 2499);

    m.Abrir(*Banco(), base, 250, TConsultaPasta::TextoContagem(base));
    EXPECT_EQ(m.NumRegistros(), 250);
    m.LerTudo();
    EXPECT_EQ(m.rowCount(), 250);
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(TConsultaPasta::TextoNumLinhas(m.NumRegistros(), m.Limite()),
              QStringLiteral("250 listados (máximo de 250):"));

    // A failing SELECT leaves the model empty and raises.
    EXPECT_ANY_THROW(m.Abrir(*Banco(), QStringLiteral("SELECT nada FROM naoexiste"), 0));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
}

// The model keeps each row's record fingerprint as the row's page is read
// (the list commands check them later), forgets them with the rows, and a
// reader that fails keeps none but not the rows from showing.
TEST(ModeloConsulta, KeepsTheFingerprintsOfTheRowsAsTheirPagesAreRead)
{
    BancoComLinhas b;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 600; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    const QString base = QStringLiteral("SELECT RegistroID, Data FROM Cotas ORDER BY RegistroID");
    TVetorPersistenteID todos;
    for (int i = 0; i < 600; ++i)
        todos << 1000 + i;

    QList<int> chamadas;  // rows asked for per call
    QByteArray marca = "a";
    TModeloConsulta m;
    m.DefinirLeitorVersoes([&](TDBanco &banco, const TVetorPersistenteID &ids) {
        EXPECT_EQ(&banco, Banco());
        chamadas << int(ids.size());
        TVersoesRegistros v;
        for (double id : ids)
            v.insert(id, marca + QByteArray::number(qint64(id)));
        return v;
    });
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    const int primeiraPagina = m.rowCount();
    ASSERT_LT(primeiraPagina, 600);
    EXPECT_EQ(chamadas, QList<int>{primeiraPagina});
    EXPECT_EQ(m.Versoes(todos).size(), primeiraPagina) << "only the rows read";
    EXPECT_EQ(m.Versoes({1000}).value(1000), QByteArray("a1000"));

    // Later pages keep what was stored when they were read; the first page
    // keeps its older values.
    marca = "b";
    m.LerTudo();
    EXPECT_EQ(m.Versoes(todos).size(), 600);
    EXPECT_EQ(m.Versoes({1000}).value(1000), QByteArray("a1000"));
    EXPECT_EQ(m.Versoes({1599}).value(1599), QByteArray("b1599"));
    EXPECT_GT(chamadas.size(), 1);

    // The real reader of a kind: the fingerprint kept is the stored one then,
    // and a row changed since no longer matches.
    std::unique_ptr<TDRegistro> cotas = Banco()->CriarArmazenador(tregCotas);
    ASSERT_TRUE(cotas);
    m.DefinirLeitorVersoes([&](TDBanco &, const TVetorPersistenteID &ids) { return cotas->Versoes(ids); });
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    const TVersoesRegistros lidas = m.Versoes({1000, 1001});
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas, cotas->Versoes({1000, 1001}));
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE Cotas SET NivelConsistencia = 2 WHERE RegistroID = 1001")));
    const TVersoesRegistros agora = cotas->Versoes({1000, 1001});
    EXPECT_EQ(agora.value(1000), lidas.value(1000));
    EXPECT_NE(agora.value(1001), lidas.value(1001));

    // A reader that fails: the rows show, the failure is told, and a
    // command on a row read then is refused; the rows gone, nothing is kept.
    QStringList falhas;
    QObject::connect(&m, &TModeloConsulta::VersoesNaoLidas, [&](const QString &erro) { falhas << erro; });
    m.DefinirLeitorVersoes([](TDBanco &, const TVetorPersistenteID &) -> TVersoesRegistros {
        throw ESqlFalha(QStringLiteral("sem versões"));
    });
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    EXPECT_GT(m.rowCount(), 0);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas.first().contains(QStringLiteral("sem versões"))) << qPrintable(falhas.first());
    EXPECT_THROW(m.Versoes({1000}), EUVersaoNaoLida);
    EXPECT_THROW(m.Versoes(todos), EUVersaoNaoLida);
    // A row not read yet has nothing to refuse.
    EXPECT_TRUE(m.Versoes({1599}).isEmpty());
    m.Fechar();
    EXPECT_TRUE(m.Versoes(todos).isEmpty());
}

// With the fingerprints in the background, a page shows while its
// fingerprints are still being read on the model's worker (never on the
// window's connection); they are kept when they come, the list's commands
// wait for the ones on their way, and the rows gone take theirs with them.
TEST(ModeloConsulta, WithFingerprintsInTheBackgroundAPageShowsBeforeThem)
{
    BancoComLinhas b;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 600; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    const QString base = QStringLiteral("SELECT RegistroID, Data FROM Cotas ORDER BY RegistroID");
    TVetorPersistenteID todos;
    for (int i = 0; i < 600; ++i)
        todos << 1000 + i;

    // The worker's reads wait at a gate the test opens.
    std::mutex mutex;
    std::condition_variable mudou;
    bool aberta = false;
    std::atomic<int> naJanela{0}, noTrabalhador{0};
    TDBanco *janela = Banco();
    TModeloConsulta m;
    m.VersoesEmSegundoPlano = true;
    m.DefinirLeitorVersoes([&](TDBanco &banco, const TVetorPersistenteID &ids) {
        if (&banco == janela) {
            naJanela += int(ids.size());
        } else {
            std::unique_lock<std::mutex> trava(mutex);
            mudou.wait(trava, [&] { return aberta; });
            noTrabalhador += int(ids.size());
        }
        TVersoesRegistros v;
        for (double id : ids)
            v.insert(id, QByteArray::number(qint64(id)));
        return v;
    });
    const auto abrir = [&](bool a) {
        std::lock_guard<std::mutex> trava(mutex);
        aberta = a;
        mudou.notify_all();
    };
    const auto esperarVersoes = [&] {
        QEventLoop laco;
        QObject::connect(&m, &TModeloConsulta::VersoesGuardadas, &laco, &QEventLoop::quit);
        QTimer::singleShot(ESPERA_MAXIMA_EVENTO_MS, &laco, &QEventLoop::quit);
        if (m.LendoVersoes())
            laco.exec();
        EXPECT_FALSE(m.LendoVersoes());
    };

    // The first page shows, its fingerprints held at the gate.
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    const int primeiraPagina = m.rowCount();
    ASSERT_GT(primeiraPagina, 0);
    EXPECT_TRUE(m.LendoVersoes());
    abrir(true);
    esperarVersoes();
    EXPECT_EQ(noTrabalhador, primeiraPagina);
    EXPECT_EQ(naJanela, 0);
    EXPECT_EQ(m.Versoes(todos).size(), primeiraPagina);
    EXPECT_EQ(m.Versoes({1000}).value(1000), QByteArray("1000"));

    // Every page read at once: a command asks before the worker's end is
    // told, and gets every row's (the running read waited for, and the
    // pages not started then, on the worker too: the window's connection
    // never waits for them).
    m.LerTudo();
    ASSERT_EQ(m.rowCount(), 600);
    const TVersoesRegistros todas = m.Versoes(todos);
    EXPECT_EQ(todas.size(), 600);
    EXPECT_EQ(todas.value(1599), QByteArray("1599"));
    EXPECT_EQ(noTrabalhador, 600);
    EXPECT_EQ(naJanela, 0);
    esperarVersoes();

    // Rows gone before their fingerprints came keep none.
    abrir(false);
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    ASSERT_TRUE(m.LendoVersoes());
    m.Fechar();
    abrir(true);
    esperarVersoes();
    EXPECT_TRUE(m.Versoes(todos).isEmpty());
}

// A new order read on the model's worker keeps the fingerprints too, read
// there on the worker's own connection, never on the window's.
TEST(ModeloConsulta, ANewOrderReadInTheBackgroundKeepsTheFingerprintsReadOnTheWorker)
{
    BancoComLinhas b;
    const int n = int(TModeloConsulta::REGISTROS_ORDENAR_EM_SEGUNDO_PLANO) + 100;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < n; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    TVetorPersistenteID todos;
    for (int i = 0; i < n; ++i)
        todos << 1000 + i;
    const QString base = QStringLiteral("SELECT RegistroID, Data FROM Cotas");

    std::atomic<int> naJanela{0}, noTrabalhador{0};
    TModeloConsulta m;
    m.OrdenarEmSegundoPlano = true;
    TDBanco *janela = Banco();
    m.DefinirLeitorVersoes([&](TDBanco &banco, const TVetorPersistenteID &ids) {
        (&banco == janela ? naJanela : noTrabalhador) += int(ids.size());
        TVersoesRegistros v;
        for (double id : ids)
            v.insert(id, QByteArray::number(qint64(id)));
        return v;
    });
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    ASSERT_EQ(m.NumRegistros(), n);
    naJanela = 0;
    QEventLoop laco;
    QObject::connect(&m, &TModeloConsulta::LeituraConcluida, &laco, &QEventLoop::quit);
    QTimer::singleShot(ESPERA_MAXIMA_EVENTO_MS, &laco, &QEventLoop::quit);
    m.Reordenar(*Banco(), base + QStringLiteral(" ORDER BY RegistroID DESC"), TConsultaPasta::TextoContagem(base));
    ASSERT_TRUE(m.Lendo());
    laco.exec();
    ASSERT_FALSE(m.Lendo());
    ASSERT_EQ(m.rowCount(), n);
    EXPECT_EQ(naJanela, 0) << "nothing read on the window's connection";
    EXPECT_EQ(noTrabalhador, n);
    const TVersoesRegistros v = m.Versoes(todos);
    EXPECT_EQ(v.size(), n);
    EXPECT_EQ(v.value(1000 + n - 1), QByteArray::number(qint64(1000 + n - 1)));
}

// A new order of the same rows runs the SELECT again but not the count,
// unless that count was never finished.

TEST(ModeloConsulta, ReorderingKeepsTheKnownCount)
{
    BancoComLinhas b;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 600; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    const QString base = QStringLiteral("SELECT RegistroID, Data FROM Cotas");
    // A count text that fails shows whether the count runs.
    const QString contagemQueFalha = QStringLiteral("SELECT COUNT(*) FROM naoexiste");

    TModeloConsulta m;
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    ASSERT_EQ(m.NumRegistros(), 600);
    ASSERT_TRUE(m.canFetchMore());
    EXPECT_NO_THROW(m.Reordenar(*Banco(), base + QStringLiteral(" ORDER BY RegistroID DESC"), contagemQueFalha));
    EXPECT_EQ(m.NumRegistros(), 600);
    EXPECT_DOUBLE_EQ(m.RegistroID(0), 1599);  // the new order was read
    EXPECT_EQ(m.Limite(), 0);

    // Within a limit the kept count is the limit's.
    m.Abrir(*Banco(), base, 400, TConsultaPasta::TextoContagem(base));
    ASSERT_EQ(m.NumRegistros(), 400);
    EXPECT_NO_THROW(m.Reordenar(*Banco(), base + QStringLiteral(" ORDER BY RegistroID DESC"), contagemQueFalha));
    EXPECT_EQ(m.NumRegistros(), 400);
    EXPECT_EQ(m.Limite(), 400);

    // Reading stopped before the end: what was read is no count, so it runs.
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    m.PararLeitura();
    EXPECT_ANY_THROW(m.Reordenar(*Banco(), base, contagemQueFalha));
    m.Reordenar(*Banco(), base, TConsultaPasta::TextoContagem(base));
    EXPECT_EQ(m.NumRegistros(), 600);
}

TEST(ModeloConsulta, StoppingKeepsTheRowsReadAndReleasesTheQuery)
{
    BancoComLinhas b;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 600; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    TModeloConsulta m;
    const QString sql = QStringLiteral("SELECT RegistroID FROM Cotas ORDER BY RegistroID");
    m.Abrir(*Banco(), sql, 0, TConsultaPasta::TextoContagem(sql));
    const int lidas = m.rowCount();
    ASSERT_LT(lidas, 600);
    m.PararLeitura();
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(m.rowCount(), lidas);
    EXPECT_EQ(m.NumRegistros(), lidas);
    EXPECT_DOUBLE_EQ(m.RegistroID(lidas - 1), 1000 + lidas - 1);
    // The connection takes writes at once.
    QSqlQuery q(Banco()->Conexao());
    EXPECT_TRUE(q.exec(QStringLiteral("DELETE FROM Cotas")));
}

TEST(ModeloConsulta, CountsOnAWorkerWithoutHoldingTheFirstRows)
{
    BancoComLinhas b;
    ASSERT_TRUE(Banco()->Conexao().transaction());
    for (int i = 0; i < 1500; ++i)
        b.InserirCota(1000 + i, 12300000, 1900 + i / 12, i % 12 + 1, i);
    ASSERT_TRUE(Banco()->Conexao().commit());
    const QString base = QStringLiteral("SELECT RegistroID FROM Cotas");
    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    int contagens = 0;
    QObject::connect(&m, &TModeloConsulta::ContagemConcluida, [&] { ++contagens; });
    const auto esperar = [&](int ms) {
        QEventLoop laco;
        QObject::connect(&m, &TModeloConsulta::ContagemConcluida, &laco, &QEventLoop::quit);
        QTimer::singleShot(ms, &laco, &QEventLoop::quit);
        laco.exec();
    };
    m.Abrir(*Banco(), base, 0, TConsultaPasta::TextoContagem(base));
    EXPECT_LT(m.rowCount(), 1500);
    EXPECT_FALSE(m.Contado());  // counting on the worker
    if (contagens == 0)
        esperar(ESPERA_MAXIMA_EVENTO_MS);
    ASSERT_EQ(contagens, 1);
    EXPECT_TRUE(m.Contado());
    EXPECT_EQ(m.NumRegistros(), 1500);
    EXPECT_LT(m.rowCount(), 1500);  // still read in pages

    // A limit that the first page reaches is the count of the list: only the whole
    // query is counted (TotalContado), not the list again.
    m.Abrir(*Banco(), base, 100, TConsultaPasta::TextoContagem(base));
    EXPECT_EQ(m.NumRegistros(), 100);
    EXPECT_TRUE(m.Contado());  // the list's count is final
    QCoreApplication::processEvents();
    EXPECT_EQ(contagens, 1);
}

// The explorer's actions of the database and record commands read as the
// command classes describe them: caption, short and long hint, shortcut.

namespace {

// Stage months whose first day's values tie in fives, written with their
// identifiers out of order; the list sorts them by that value and the
// record, and says in a column which statement read each row.
struct TListaComPagina {
    explicit TListaComPagina(BancoComLinhas &b, int n)
    {
        EXPECT_TRUE(Banco()->Conexao().transaction());
        for (int i = 0; i < n; ++i)
            b.InserirCota(1000 + (i * 7) % n, 12300000, 1900 + i / 12, i % 12 + 1, i % 5);
        EXPECT_TRUE(Banco()->Conexao().commit());
        QSqlQuery q(Banco()->Conexao());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT RegistroID FROM Cotas ORDER BY Cota01 DESC, RegistroID ASC")));
        while (q.next())
            ordem << q.value(0).toDouble();
    }

    static TSqlParametros Comando(const QString &origem, int n = 0)
    {
        TSqlParametros c{QStringLiteral("SELECT RegistroID, Cota01, ? AS Origem FROM Cotas"
                                        " ORDER BY Cota01 DESC, RegistroID ASC"),
                         {origem}};
        if (n > 0) {
            c.Texto += QStringLiteral(" LIMIT ?");
            c.Parametros << n;
        }
        return c;
    }

    TModeloConsulta::TPrimeirasLinhas Primeiras()
    {
        return [this](int n) {
            pedidas << n;
            return Comando(QStringLiteral("pagina"), n);
        };
    }

    static QStringList Origens(const TModeloConsulta &m)
    {
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.Valor(i, 2).toString();
        return r;
    }

    static QList<double> Ids(const TModeloConsulta &m)
    {
        QList<double> r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.RegistroID(i);
        return r;
    }

    const TSqlParametros lista = Comando(QStringLiteral("lista"));
    const TSqlParametros contagem{TConsultaPasta::TextoContagem(QStringLiteral("SELECT RegistroID FROM Cotas")), {}};
    QList<double> ordem;
    QList<int> pedidas;
};

}  // namespace

// The first page comes from the quicker statement; the rows after it from the
// list's own statement, its first page passed over: one order, no row twice,
// none missing. Within a limit of a page or less the page is the whole list
// and the list's statement never runs; a builder that gives nothing leaves
// the list to its own statement.
TEST(ModeloConsulta, TheFirstPageComesFromTheQuickStatementAndTheRestFromTheList)
{
    BancoComLinhas b;
    TListaComPagina l(b, 600);
    const int pagina = TModeloConsulta::TAMANHO_PAGINA;
    ASSERT_EQ(l.ordem.size(), 600);

    TModeloConsulta m;
    m.Abrir(*Banco(), l.lista, 0, l.contagem, l.Primeiras());
    EXPECT_EQ(l.pedidas, QList<int>{pagina});
    ASSERT_EQ(m.rowCount(), pagina);
    EXPECT_EQ(l.Origens(m), QStringList(pagina, QStringLiteral("pagina")));
    EXPECT_EQ(m.NumRegistros(), 600);
    EXPECT_TRUE(m.canFetchMore());
    m.LerTudo();
    EXPECT_EQ(l.Ids(m), l.ordem);
    EXPECT_EQ(l.Origens(m).mid(pagina), QStringList(600 - pagina, QStringLiteral("lista")));
    EXPECT_EQ(m.Sql(), l.lista.Texto);

    l.pedidas.clear();
    m.Abrir(*Banco(), l.lista, 100, l.contagem, l.Primeiras());
    EXPECT_EQ(l.pedidas, QList<int>{100});
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(l.Ids(m), l.ordem.mid(0, 100));
    EXPECT_EQ(l.Origens(m), QStringList(100, QStringLiteral("pagina")));
    EXPECT_EQ(m.NumRegistros(), 100);
    EXPECT_EQ(m.TotalConsulta(), 600);

    // A limit of more than a page: the page, then the list up to the limit.
    m.Abrir(*Banco(), l.lista, 400, l.contagem, l.Primeiras());
    m.LerTudo();
    EXPECT_EQ(l.Ids(m), l.ordem.mid(0, 400));
    EXPECT_EQ(l.Origens(m).count(QStringLiteral("pagina")), pagina);

    m.Abrir(*Banco(), l.lista, 0, l.contagem, [](int) { return TSqlParametros{}; });
    m.LerTudo();
    EXPECT_EQ(l.Ids(m), l.ordem);
    EXPECT_EQ(l.Origens(m), QStringList(600, QStringLiteral("lista")));
}

// A list rows shorter than its first page when its statement runs (rows
// deleted meanwhile) ends where those rows end.
TEST(ModeloConsulta, TheRestOfAListGrownShorterEndsWhereItsRowsEnd)
{
    BancoComLinhas b;
    TListaComPagina l(b, 400);
    TModeloConsulta m;
    m.Abrir(*Banco(), l.lista, 0, l.contagem, l.Primeiras());
    ASSERT_EQ(m.rowCount(), TModeloConsulta::TAMANHO_PAGINA);
    QSqlQuery q(Banco()->Conexao());
    ASSERT_TRUE(q.prepare(QStringLiteral("DELETE FROM Cotas WHERE RegistroID >= ?")));
    q.addBindValue(1100);
    ASSERT_TRUE(q.exec());
    m.LerTudo();
    EXPECT_EQ(m.rowCount(), TModeloConsulta::TAMANHO_PAGINA);
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(m.NumRegistros(), TModeloConsulta::TAMANHO_PAGINA);
}

// A new order of a big list read in the background: the model's thread
// reads nothing; the first page, through the quick statement, comes first
// with the fingerprints of its rows, read on the worker; the rows after it
// follow in the list's order, the page not read again. A page that holds the
// whole list is the whole reading.
TEST(ModeloConsulta, ANewOrderShowsItsQuickFirstPageFirstAndReadsTheRestAfterItInTheBackground)
{
    BancoComLinhas b;
    const int n = int(TModeloConsulta::REGISTROS_ORDENAR_EM_SEGUNDO_PLANO) + 101;
    TListaComPagina l(b, n);
    ASSERT_EQ(l.ordem.size(), n);
    const TSqlParametros base{QStringLiteral("SELECT RegistroID, Cota01, Cota01 AS Origem FROM Cotas"), {}};
    std::atomic<int> noTrabalhador{0}, naJanela{0};
    TModeloConsulta m;
    m.OrdenarEmSegundoPlano = true;
    TDBanco *janela = Banco();
    m.DefinirLeitorVersoes([&](TDBanco &banco, const TVetorPersistenteID &ids) {
        (&banco != janela ? noTrabalhador : naJanela) += int(ids.size());
        TVersoesRegistros v;
        for (double id : ids)
            v.insert(id, QByteArray::number(qint64(id)));
        return v;
    });
    m.Abrir(*Banco(), base, 0, l.contagem);
    ASSERT_EQ(m.NumRegistros(), n);
    naJanela = 0;

    QEventLoop laco;
    QObject::connect(&m, &TModeloConsulta::LeituraConcluida, &laco, &QEventLoop::quit);
    QTimer::singleShot(ESPERA_MAXIMA_EVENTO_MS, &laco, &QEventLoop::quit);
    QStringList origensDaPagina;
    const QMetaObject::Connection pagina = QObject::connect(
        &m, &TModeloConsulta::PrimeiraPaginaLida, [&] { origensDaPagina = l.Origens(m); });
    m.Reordenar(*Banco(), l.lista, l.contagem, l.Primeiras());
    EXPECT_EQ(l.pedidas, QList<int>{TModeloConsulta::TAMANHO_PAGINA});
    EXPECT_EQ(m.rowCount(), 0);
    ASSERT_TRUE(m.Lendo());
    laco.exec();
    QObject::disconnect(pagina);
    ASSERT_FALSE(m.Lendo());
    EXPECT_EQ(origensDaPagina, QStringList(TModeloConsulta::TAMANHO_PAGINA, QStringLiteral("pagina")));
    EXPECT_EQ(l.Ids(m), l.ordem);
    EXPECT_EQ(l.Origens(m).count(QStringLiteral("pagina")), TModeloConsulta::TAMANHO_PAGINA)
        << "the page is not read again";
    EXPECT_EQ(l.Origens(m).count(QStringLiteral("lista")), n - TModeloConsulta::TAMANHO_PAGINA);
    EXPECT_EQ(noTrabalhador, n);
    EXPECT_EQ(naJanela, 0) << "no fingerprint read on the model's thread";
    EXPECT_EQ(m.Versoes(l.ordem).size(), n);
    EXPECT_EQ(m.NumRegistros(), n);

    // Within a limit of one page: the page is the list.
    m.Abrir(*Banco(), base, 50, l.contagem);
    ASSERT_TRUE(Esperar([&] { return !m.Contando(); }));
    l.pedidas.clear();
    int concluidas = 0;
    QObject::connect(&m, &TModeloConsulta::LeituraConcluida, &m, [&] { ++concluidas; });
    m.Reordenar(*Banco(), l.lista, l.contagem, l.Primeiras());
    EXPECT_EQ(l.pedidas, QList<int>{50});
    EXPECT_TRUE(m.Lendo());
    ASSERT_TRUE(Esperar([&] { return concluidas == 1; }));
    EXPECT_FALSE(m.Lendo());
    EXPECT_EQ(l.Ids(m), l.ordem.mid(0, 50));
    EXPECT_EQ(m.NumRegistros(), 50);
    EXPECT_EQ(m.TotalConsulta(), n);
    QCoreApplication::processEvents();
    EXPECT_EQ(concluidas, 1);
}

// The list's own statement failing when the view asks for the rows after the
// quick first page (here it names a table that is not there): the page stays,
// nothing more is read, and the failure is told once.
TEST(ModeloConsulta, AListWhoseRestFailsKeepsItsFirstPageAndSaysSo)
{
    BancoComLinhas b;
    TListaComPagina l(b, 600);
    const TSqlParametros lista{QStringLiteral("SELECT RegistroID, Cota01, ? AS Origem FROM naoexiste"
                                              " ORDER BY Cota01 DESC, RegistroID ASC"),
                               {QStringLiteral("lista")}};
    TModeloConsulta m;
    QStringList falhas;
    QObject::connect(&m, &TModeloConsulta::LeituraInterrompida, [&](const QString &erro, bool perdida) {
        EXPECT_FALSE(perdida);
        falhas << erro;
    });
    m.Abrir(*Banco(), lista, 0, l.contagem, l.Primeiras());
    ASSERT_EQ(m.rowCount(), TModeloConsulta::TAMANHO_PAGINA);
    EXPECT_TRUE(falhas.isEmpty());
    m.LerTudo();
    EXPECT_EQ(m.rowCount(), TModeloConsulta::TAMANHO_PAGINA);
    EXPECT_FALSE(m.canFetchMore());
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas.first().contains(QStringLiteral("Falha ao ler a lista"))) << falhas.first().toStdString();
    EXPECT_EQ(l.Ids(m), l.ordem.mid(0, TModeloConsulta::TAMANHO_PAGINA));
}
