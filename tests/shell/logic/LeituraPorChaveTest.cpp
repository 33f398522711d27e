// A list without a limit on the PostgreSQL test server is read by its key:
// the rows after a row are those after it in the list's sort, its ties
// broken by the record, whatever the keys' orders and their nulls, as the
// list's own statement sorts them. The model reads such a list a page at a
// time; once the list has been idle its snapshot ends, and scrolling on past
// 100,000 rows shown reads the rows after the last one shown by its keys:
// every row past it once, in order, a row another user put among those
// shown not listed, a row shown and moved past it not listed again. Skipped
// without the server, except under CI=true.

#include "common/EventosTeste.h"
#include "core/EsperaEmFatias.h"
#include "core/ItemConsulta.h"
#include "data/BancoTeste.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DLeituraLinhas.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/LeituraServidorLista.h"
#include "shell/logic/ModeloConsulta.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int CRESCENTE = TBItemConsulta::ORDEM_CRESCENTE;
constexpr int DECRESCENTE = TBItemConsulta::ORDEM_DECRESCENTE;

// Every row of a statement on banco, read as the list reads it.
QList<QVariantList> Linhas(TDBanco &banco, const TSqlParametros &comando, QStringList *colunas = nullptr)
{
    std::unique_ptr<TDLeituraLinhas> leitura = ListaServidor::AbrirLeituraLista(banco, comando);
    if (colunas)
        *colunas = leitura->Colunas();
    QList<QVariantList> linhas;
    while (ListaServidor::LerLinhas(*leitura, linhas, TDLeituraLinhas::LINHAS_BLOCO) > 0) {
    }
    return linhas;
}

QList<double> Identificadores(const QList<QVariantList> &linhas)
{
    QList<double> ids;
    for (const QVariantList &l : linhas)
        ids << l.value(0).toDouble();
    return ids;
}

// The sessions of this test's connections in a transaction, or running a
// statement (a transaction being ended is one a moment before it is idle).
int SessoesEmTransacao(TBancoTeste &t)
{
    return t.Contar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = ? "
                                   "AND COALESCE(state, '') <> 'idle' AND pid <> pg_backend_pid()"),
                    {t.NomeSessoes()});
}

}  // namespace

// 40 rows of texts, reals, days and small integers with nulls and ties; for
// each sort (one key or several, ascending or descending, RegistroID among
// them or not), the list's statement read by key from the first row gives
// the rows of the list's own sorted statement, and from after each row it
// gives exactly the rows after that one.
TEST(LeituraPorChave, TheRowsAfterARowAreThoseAfterItInTheListsSort)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::PostgreSQL,
                                {QStringLiteral("CREATE TABLE Lista (RegistroID DOUBLE, Nome VARCHAR(20), Valor DOUBLE, "
                                                "Dia TIMESTAMP, Nivel SMALLINT)")},
                                motivo);
    EXIGIR_BANCO(t, motivo);
    TDBanco &banco = t->Banco();
    const QStringList nomes{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"), QString(),
                            QStringLiteral("á")};
    for (int i = 0; i < 40; ++i) {
        const QVariant nome = nomes.at(i % 5).isNull() ? QVariant(QMetaType(QMetaType::QString)) : nomes.at(i % 5);
        const QVariant valor = i % 7 == 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant((i % 5) * 1.5);
        const QVariant dia = i % 6 == 0
            ? QVariant(QMetaType(QMetaType::QDateTime))
            : QVariant(QDateTime(QDate(2000, 1, i % 4 + 1), QTime(10, 0), Qt::UTC));
        TDConsulta(banco).Executar(
            QStringLiteral("INSERT INTO Lista (RegistroID, Nome, Valor, Dia, Nivel) VALUES (?, ?, ?, ?, ?)"),
            {double(100 + (i * 17) % 40), nome, valor, dia, i % 3});
    }
    const TSqlParametros base{QStringLiteral("SELECT RegistroID, Nome, Valor, Dia, Nivel FROM Lista"), {}};
    struct TCaso {
        const char *nome;
        QList<TColunaOrdem> ordem;
    };
    const TCaso casos[] = {
        {"no sort", {}},
        {"a text ascending", {{QStringLiteral("Nome"), CRESCENTE}}},
        {"a text descending", {{QStringLiteral("Nome"), DECRESCENTE}}},
        {"a real descending, a day ascending", {{QStringLiteral("Valor"), DECRESCENTE}, {QStringLiteral("Dia"), CRESCENTE}}},
        {"a day descending, a text and a real ascending",
         {{QStringLiteral("Dia"), DECRESCENTE}, {QStringLiteral("Nome"), CRESCENTE}, {QStringLiteral("Valor"), CRESCENTE}}},
        {"the record descending after a small integer",
         {{QStringLiteral("Nivel"), CRESCENTE}, {QStringLiteral("RegistroID"), DECRESCENTE}, {QStringLiteral("Nome"), CRESCENTE}}},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TListaPorChave lista{base, caso.ordem};
        QStringList colunas;
        const QList<QVariantList> todas = Linhas(banco, ListaServidor::ComandoDepoisDe(lista), &colunas);
        ASSERT_EQ(todas.size(), 40);
        // The order of the list's own statement, as the explorer sorts it.
        const QList<QVariantList> propria =
            Linhas(banco, TConsultaPasta::JuntarOrdem(base, TConsultaPasta::OrdemDesempatada(caso.ordem)));
        if (!caso.ordem.isEmpty()) {
            EXPECT_EQ(Identificadores(todas), Identificadores(propria));
        }
        const QList<double> ids = Identificadores(todas);
        EXPECT_EQ(QSet<double>(ids.cbegin(), ids.cend()).size(), 40);
        for (qsizetype i = 0; i < todas.size(); ++i) {
            const QVariantList chaves = TLeituraServidorLista::ChavesDaLinha(lista, colunas, todas.at(i));
            ASSERT_FALSE(chaves.isEmpty());
            const QList<double> depois =
                Identificadores(Linhas(banco, ListaServidor::ComandoDepoisDe(lista, chaves)));
            EXPECT_EQ(depois, ids.mid(i + 1)) << "after row " << i << ", record " << ids.at(i);
        }
    }
}

// 120,000 rows sorted by a real (its ties broken by the record), read as the
// explorer reads a list without a limit, are scrolled to past 100,000 shown;
// the list idles past its bound (its snapshot ends: no session of it left in
// a transaction). Another user then puts rows among those shown (new ones,
// and one not shown yet moved there), moves a shown row past the last one
// shown, deletes a row not shown yet and adds rows past it. Scrolling on:
// the rows shown stay, every row now past the last one shown comes once, in
// the sort's order, and nothing else, each with its fingerprint.
TEST(LeituraPorChave, ScrollingOnPastTheIdleSeamOfASortedListGivesTheRowsAfterTheLastShownOnceInOrder)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::PostgreSQL,
                                {QStringLiteral("CREATE TABLE Lista (RegistroID DOUBLE, Valor DOUBLE, Nome VARCHAR(20))")},
                                motivo);
    EXIGIR_BANCO(t, motivo);
    constexpr int N = 120000;
    constexpr int MOSTRADAS = 100000;
    t->Executar(QStringLiteral("INSERT INTO Lista (RegistroID, Valor, Nome) SELECT g, (g * 7919) % 100003, "
                               "'n' || g FROM generate_series(1, 120000) AS g"));
    const TSqlParametros base{QStringLiteral("SELECT RegistroID, Valor, Nome FROM Lista"), {}};
    const QList<TColunaOrdem> ordem{{QStringLiteral("Valor"), CRESCENTE}};

    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    m.VersoesEmSegundoPlano = true;
    m.OcioInstantaneaMs = 50;
    // Each record's fingerprint: its value as read.
    m.DefinirLeitorVersoes([](TDBanco &b, const TVetorPersistenteID &ids) {
        TVersoesRegistros v;
        QStringList marcas;
        QVariantList valores;
        for (double id : ids) {
            marcas << QStringLiteral("?");
            valores << id;
        }
        TDConsulta q(b);
        q.Abrir(QStringLiteral("SELECT RegistroID, Valor FROM Lista WHERE RegistroID IN (") +
                    marcas.join(QLatin1Char(',')) + QLatin1Char(')'),
                valores);
        for (; !q.FimDeDados(); q.Proximo())
            v.insert(q.LerFloat(QStringLiteral("RegistroID")), q.LerTexto(QStringLiteral("Valor")).toUtf8());
        return v;
    });
    m.DefinirListaPorChave({base, TConsultaPasta::OrdemDesempatada(ordem)});
    m.Abrir(t->Banco(), TConsultaPasta::JuntarOrdem(base, TConsultaPasta::OrdemDesempatada(ordem)), 0,
            TConsultaPasta::ComandoContagem(base));
    while (m.rowCount() < MOSTRADAS && m.canFetchMore())
        m.fetchMore(QModelIndex());
    ASSERT_GE(m.rowCount(), MOSTRADAS);
    ASSERT_TRUE(m.canFetchMore());
    const int mostradas = m.rowCount();
    const double ultimoValor = m.Valor(mostradas - 1, 1).toDouble();
    const double ultimoId = m.RegistroID(mostradas - 1);
    const double maximo = t->Valor(QStringLiteral("SELECT MAX(Valor) FROM Lista")).toDouble();
    // Idle past its bound: the list's snapshot ends.
    ASSERT_TRUE(Esperar([&] { return !m.LendoLista() && !m.Contando() && SessoesEmTransacao(*t) == 0; }))
        << SessoesEmTransacao(*t) << " sessions of the list in a transaction";

    // Another user, meanwhile.
    const double movidoParaFora = m.RegistroID(10);
    double movidoParaDentro = -1, apagado = -1;
    {
        TDConsulta q(t->Banco());
        q.Abrir(QStringLiteral("SELECT RegistroID FROM Lista WHERE Valor > ? ORDER BY Valor, RegistroID LIMIT 2"),
                {ultimoValor});
        movidoParaDentro = q.LerFloat(QStringLiteral("RegistroID"));
        q.Proximo();
        apagado = q.LerFloat(QStringLiteral("RegistroID"));
    }
    std::unique_ptr<TDBanco> outro = t->NovaConexao();
    TDConsulta o(*outro);
    for (int k = 0; k < 3; ++k) {
        o.Executar(QStringLiteral("INSERT INTO Lista (RegistroID, Valor, Nome) VALUES (?, ?, 'entre')"),
                   {double(900000 + k), double(k * 10)});
        o.Executar(QStringLiteral("INSERT INTO Lista (RegistroID, Valor, Nome) VALUES (?, ?, 'depois')"),
                   {double(910000 + k), maximo + 1 + k});
    }
    o.Executar(QStringLiteral("UPDATE Lista SET Valor = ? WHERE RegistroID = ?"), {maximo + 5, movidoParaFora});
    o.Executar(QStringLiteral("UPDATE Lista SET Valor = 0 WHERE RegistroID = ?"), {movidoParaDentro});
    o.Executar(QStringLiteral("DELETE FROM Lista WHERE RegistroID = ?"), {apagado});

    QList<double> antes;
    for (int i = 0; i < mostradas; ++i)
        antes << m.RegistroID(i);
    m.LerTudo();
    ASSERT_FALSE(m.canFetchMore());
    QList<double> listadas;
    for (int i = 0; i < m.rowCount(); ++i)
        listadas << m.RegistroID(i);
    EXPECT_EQ(listadas.mid(0, mostradas), antes) << "the rows shown changed";
    EXPECT_EQ(QSet<double>(listadas.cbegin(), listadas.cend()).size(), listadas.size()) << "a record listed twice";

    // Past the seam: the rows now after the last one shown, in the sort's
    // order, but the one shown before and moved there.
    QList<double> esperadas;
    {
        TDConsulta q(t->Banco());
        q.Abrir(QStringLiteral("SELECT RegistroID FROM Lista WHERE Valor > ? OR (Valor = ? AND RegistroID > ?) "
                               "ORDER BY Valor, RegistroID"),
                {ultimoValor, ultimoValor, ultimoId});
        for (; !q.FimDeDados(); q.Proximo())
            if (q.LerFloat(QStringLiteral("RegistroID")) != movidoParaFora)
                esperadas << q.LerFloat(QStringLiteral("RegistroID"));
    }
    const QList<double> depois = listadas.mid(mostradas);
    EXPECT_EQ(depois, esperadas);
    for (double id : {900000.0, 900001.0, 900002.0, movidoParaDentro, apagado})
        EXPECT_FALSE(depois.contains(id)) << qint64(id);
    for (double id : {910000.0, 910001.0, 910002.0})
        EXPECT_TRUE(depois.contains(id)) << qint64(id);
    EXPECT_EQ(m.Versoes({listadas.last()}).size(), 1) << "a row after the seam has no fingerprint";
    EXPECT_EQ(N - 1 + 6, t->Contar(QStringLiteral("SELECT COUNT(*) FROM Lista")));
}

namespace {

// The window's wait that gives up (says stop) once the test's hang guard is
// over: a page never handed over fails the test instead of holding it.
class TEsperaGuardada : public TAvisoEspera {
public:
    bool Aguardando(qint64 msEsperando) override { return msEsperando < ESPERA_MAXIMA_EVENTO_MS; }
    void FimDaEspera() override {}
};

}  // namespace

// The reader on its own, idle after a millisecond: nearly every page the
// window asks for comes after the reader ended its snapshot (or while it
// ends it, the page read ahead dropped or taken), from a new one by the keys
// of the last row taken. 20,000 rows, fifty a page, sorted by a real with
// ties: every page is handed over, every row once, in the sort's order.
TEST(LeituraPorChave, AReaderIdleAfterEveryPageHandsOverEveryRowOnceInOrder)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::PostgreSQL,
                                {QStringLiteral("CREATE TABLE Lista (RegistroID DOUBLE, Valor DOUBLE)")}, motivo);
    EXIGIR_BANCO(t, motivo);
    t->Executar(QStringLiteral("INSERT INTO Lista (RegistroID, Valor) SELECT g, g % 997 FROM generate_series(1, 20000) AS g"));
    TLeituraServidorLista::TPedido pedido;
    pedido.configuracao = t->Banco().Configuracao();
    pedido.lista = {{QStringLiteral("SELECT RegistroID, Valor FROM Lista"), {}}, {{QStringLiteral("Valor"), CRESCENTE}}};
    pedido.linhasPagina = 50;
    pedido.ocioMs = 1;
    TLeituraServidorLista leitor;
    leitor.Iniciar(pedido);
    TEsperaGuardada espera;
    QList<double> ids;
    for (;;) {
        TPaginaLista pagina;
        ASSERT_NO_THROW(pagina = leitor.Tomar(&espera)) << "a page never came, after " << ids.size() << " rows";
        ASSERT_TRUE(pagina.erro.isEmpty()) << qPrintable(pagina.erro);
        ids << Identificadores(pagina.linhas);
        if (pagina.fim)
            break;
    }
    const QList<double> esperados = Identificadores(
        Linhas(t->Banco(), {QStringLiteral("SELECT RegistroID FROM Lista ORDER BY Valor, RegistroID"), {}}));
    EXPECT_EQ(ids, esperados);
    EXPECT_FALSE(leitor.Ativa());
}
