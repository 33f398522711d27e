// The explorer's list reads its rows through the driver's block read: on
// SQLite and on the PostgreSQL test server a whole list gives the cells the
// stored values give (the stored day and hour of a date under São Paulo's
// clock changes, single-precision reals at their stored value), the column
// names of the statement, and the same rows whether the view reads them a
// page at a time or the whole list is read at once.

#include "data/BancoTeste.h"
#include "common/SessaoServidorTeste.h"

#include "common/LocaleTeste.h"

#include "core/Constantes.h"
#include "core/Datas.h"
#include "core/MetaDados.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DLeituraLinhas.h"
#include "shell/logic/ModeloConsulta.h"

#include <QDate>
#include <QDateTime>
#include <QEventLoop>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Rows past the cases, so that the list spans several pages and blocks.
constexpr int LINHAS_ENCHIMENTO = 2300;

struct TCasoLinha {
    const char *nome;
    double id;
    QDate dia;  // invalid: Null
    QTime hora;
    QVariant cota;  // Null or a real
    const char *textoData;
    const char *textoCota;
};

// São Paulo moved its clocks at midnight: 2018-11-04 00:00 and 2017-10-15
// 00:00 never happened there, 2019-02-16 23:00 to 23:59 happened twice.
const TCasoLinha CASOS[] = {
    {"skipped midnight", 1, QDate(2018, 11, 4), QTime(0, 0), 3.14, "04/11/2018 00:00", "3,14"},
    {"skipped midnight 2017", 2, QDate(2017, 10, 15), QTime(0, 30), 0.1, "15/10/2017 00:30", "0,10"},
    {"hour before the change", 3, QDate(2018, 11, 3), QTime(23, 0), -2.5, "03/11/2018 23:00", "-2,50"},
    {"repeated hour", 4, QDate(2019, 2, 16), QTime(23, 30), 1234.56, "16/02/2019 23:30", "1234,56"},
    {"plain day", 5, QDate(2000, 1, 1), QTime(12, 34), 0.0, "01/01/2000 12:34", "0,00"},
    {"nulls", 6, QDate(), QTime(), QVariant(), "", ""},
};

class LeituraLista : public ::testing::TestWithParam<TServidorTeste> {
public:
    void SetUp() override
    {
        t = TBancoTeste::Criar(GetParam(),
                               {QStringLiteral("CREATE TABLE Lista (RegistroID DOUBLE, Data TIMESTAMP, Cota REAL,"
                                               " Nome VARCHAR(40))")},
                               motivo);
        if (!t)
            return;
        TDConsulta c(t->Banco());
        const QString inserir = QStringLiteral("INSERT INTO Lista (RegistroID, Data, Cota, Nome) VALUES (?, ?, ?, ?)");
        t->Banco().IniciarTransacao();
        for (const TCasoLinha &caso : CASOS)
            c.Executar(inserir, {caso.id, DataHora(caso.dia, caso.hora),
                                 caso.cota.isNull() ? QVariant(QMetaType(QMetaType::Double)) : caso.cota,
                                 QString::fromUtf8(caso.nome)});
        for (int i = 0; i < LINHAS_ENCHIMENTO; ++i)
            c.Executar(inserir, {double(100 + i), DataHora(QDate(2010, 1, 1).addDays(i), QTime(6, 0)),
                                 double(i) / 4, QStringLiteral("L%1").arg(i)});
        t->Banco().ConfirmarTransacao();

        data.TipoDado = tdaData;
        data.Formato = QStringLiteral("dd/mm/yyyy hh:nn");
        cota.TipoDado = tdaFloat;
        cota.Formato = QStringLiteral("0.00");
    }

    // A stored day and hour as the kind keeps it: a text on SQLite, a
    // timestamp on the server (bound by its fields, never through local time).
    QVariant DataHora(const QDate &dia, const QTime &hora) const
    {
        if (GetParam() == TServidorTeste::SQLite)
            return dia.isValid() ? QVariant(dia.toString(Qt::ISODate) + hora.toString(QStringLiteral(" HH:mm:ss")))
                                 : QVariant(QMetaType(QMetaType::QString));
        return dia.isValid() ? QVariant(DataHoraSemFuso(dia, hora))
                             : QVariant(QMetaType(QMetaType::QDateTime));
    }

    void Abrir(TModeloConsulta &m, const QString &contagem = {})
    {
        m.DefinirColunas({nullptr, &data, &cota, nullptr}, {});
        m.Abrir(t->Banco(), TSqlParametros{SQL, {}}, 0, TSqlParametros{contagem, {}});
    }

    // The cells of the case rows and of every filler row.
    void ConferirCelulas(const TModeloConsulta &m)
    {
        ASSERT_EQ(m.LinhasLidas(), int(std::size(CASOS)) + LINHAS_ENCHIMENTO);
        EXPECT_EQ(m.NumRegistros(), m.LinhasLidas());
        for (int l = 0; l < int(std::size(CASOS)); ++l) {
            const TCasoLinha &caso = CASOS[l];
            SCOPED_TRACE(caso.nome);
            EXPECT_EQ(m.RegistroID(l), caso.id);
            EXPECT_EQ(m.Texto(l, 1), QString::fromUtf8(caso.textoData));
            EXPECT_EQ(m.Texto(l, 2), QString::fromUtf8(caso.textoCota));
            EXPECT_EQ(m.Texto(l, 3), QString::fromUtf8(caso.nome));
            EXPECT_EQ(m.Valor(l, 1).isNull(), !caso.dia.isValid());
            if (!caso.cota.isNull()) {
                EXPECT_EQ(float(m.Valor(l, 2).toDouble()), caso.cota.toFloat());
            }
        }
        for (int i = 0; i < LINHAS_ENCHIMENTO; ++i) {
            const int l = int(std::size(CASOS)) + i;
            if (m.RegistroID(l) != 100 + i || m.Valor(l, 2).toDouble() != double(i) / 4
                || m.Texto(l, 1) != QDate(2010, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy 06:00"))
                || m.Texto(l, 3) != QStringLiteral("L%1").arg(i)) {
                ADD_FAILURE() << "filler row " << i << ": " << m.Texto(l, 0).toStdString() << " "
                              << m.Texto(l, 1).toStdString() << " " << m.Texto(l, 2).toStdString();
                return;
            }
        }
    }

    // The column names the statement gives through the Qt driver.
    QStringList NomesColunas()
    {
        QSqlQuery q(t->Banco().Conexao());
        EXPECT_TRUE(q.exec(SQL)) << q.lastError().text().toStdString();
        QStringList nomes;
        for (int i = 0; i < q.record().count(); ++i)
            nomes << q.record().fieldName(i);
        return nomes;
    }

    const QString SQL = QStringLiteral("SELECT RegistroID, Data, Cota, Nome FROM Lista ORDER BY RegistroID");
    TLocaleGuardado locale;
    std::unique_ptr<TBancoTeste> t;
    QString motivo;
    TBMetaDado data, cota;
};

}  // namespace

// Without a count the list reads every row at once.
TEST_P(LeituraLista, AWholeListGivesTheStoredDayAndHourAndTheStoredReals)
{
    EXIGIR_BANCO(t, motivo);
    TModeloConsulta m;
    Abrir(m);
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(m.Campos(), NomesColunas());
    ConferirCelulas(m);
    EXPECT_EQ(m.TotalConsulta(), m.LinhasLidas());
}

// With a count the view reads a page; the rest comes a page at a time or all
// at once (a copy of the whole list), the same rows either way.
TEST_P(LeituraLista, PagesAndTheWholeReadGiveTheSameRows)
{
    EXIGIR_BANCO(t, motivo);
    TModeloConsulta m;
    Abrir(m, QStringLiteral("SELECT COUNT(*) FROM Lista"));
    EXPECT_EQ(m.LinhasLidas(), TModeloConsulta::TAMANHO_PAGINA);
    EXPECT_EQ(m.Campos(), NomesColunas());
    m.fetchMore(QModelIndex());
    EXPECT_EQ(m.LinhasLidas(), 2 * TModeloConsulta::TAMANHO_PAGINA);
    m.LerTudo();
    EXPECT_FALSE(m.canFetchMore());
    ConferirCelulas(m);

    TModeloConsulta porPaginas;
    Abrir(porPaginas, QStringLiteral("SELECT COUNT(*) FROM Lista"));
    while (porPaginas.canFetchMore())
        porPaginas.fetchMore(QModelIndex());
    ConferirCelulas(porPaginas);
}

INSTANTIATE_TEST_SUITE_P(Servidores, LeituraLista,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });

// The server goes away while the view still has rows to read (its session
// ended between two blocks of the cursor): the rows read stay, nothing more
// is read, the failure is told once as a lost connection, and the
// connection is marked lost.
TEST(LeituraListaServidor, ALostSessionMidListKeepsTheRowsReadAndSaysTheConnectionWent)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::PostgreSQL,
                                {QStringLiteral("CREATE TABLE Lista (RegistroID DOUBLE, Nome VARCHAR(20))")}, motivo);
    EXIGIR_BANCO(t, motivo);
    constexpr int LINHAS = 3 * TDLeituraLinhas::LINHAS_BLOCO;
    t->Banco().IniciarTransacao();
    TDConsulta c(t->Banco());
    for (int i = 0; i < LINHAS; ++i)
        c.Executar(QStringLiteral("INSERT INTO Lista (RegistroID, Nome) VALUES (?, ?)"),
                   {double(i), QStringLiteral("L%1").arg(i)});
    t->Banco().ConfirmarTransacao();
    TDConsulta sessao(t->Banco());
    sessao.Abrir(QStringLiteral("SELECT pg_backend_pid() AS P"));
    const int pid = sessao.LerInteiro(QStringLiteral("P"));

    TModeloConsulta m;
    QStringList falhas;
    bool perdida = false;
    QObject::connect(&m, &TModeloConsulta::LeituraInterrompida, [&](const QString &erro, bool conexaoPerdida) {
        falhas << erro;
        perdida = conexaoPerdida;
    });
    m.Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT RegistroID, Nome FROM Lista ORDER BY RegistroID"), {}}, 0,
            TSqlParametros{QStringLiteral("SELECT COUNT(*) FROM Lista"), {}});
    ASSERT_EQ(m.LinhasLidas(), TModeloConsulta::TAMANHO_PAGINA);

    ASSERT_TRUE(EncerrarSessaoServidor(*t->NovaConexao(), pid));

    m.LerTudo();
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(perdida) << falhas.first().toStdString();
    EXPECT_TRUE(t->Banco().ConexaoPerdida());
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_GE(m.LinhasLidas(), TModeloConsulta::TAMANHO_PAGINA);
    EXPECT_LT(m.LinhasLidas(), LINHAS);
    for (int l = 0; l < m.LinhasLidas(); ++l)
        if (m.RegistroID(l) != l) {
            ADD_FAILURE() << "row " << l << " is record " << m.RegistroID(l);
            break;
        }
}

// A short list's read on a server is planned without parallel workers (their
// start costs more than a page, and their rows come in a different order at
// each run); the connection's other statements, a count among them, keep the
// server's plan.
TEST(LeituraListaServidor, APageIsPlannedWithoutParallelWorkersAndACountWithThem)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::PostgreSQL, {}, motivo);
    EXIGIR_BANCO(t, motivo);
    const TSqlParametros ajuste{QStringLiteral("SELECT current_setting(?) AS v"),
                                {QStringLiteral("max_parallel_workers_per_gather")}};
    TDConsulta antes(t->Banco());
    antes.Abrir(ajuste.Texto, ajuste.Parametros);
    const QString doServidor = antes.LerTexto(QStringLiteral("v"));
    ASSERT_NE(doServidor, QStringLiteral("0"));

    TModeloConsulta m;
    m.Abrir(t->Banco(), ajuste, 100, {});
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.Valor(0, 0).toString(), QStringLiteral("0"));

    TDConsulta depois(t->Banco());
    depois.Abrir(ajuste.Texto, ajuste.Parametros);
    EXPECT_EQ(depois.LerTexto(QStringLiteral("v")), doServidor);
}

// A sorted list's first page on a server keeps the server's parallel workers
// (it sorts the whole folder before its first row: a million rows by a
// column without an index take half the time with them) and compiles
// nothing; read at once through the quick statement and on the list's
// worker alike, the connection's settings put back after each.
TEST(LeituraListaServidor, ASortedFirstPageKeepsTheParallelWorkersAndCompilesNothing)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::PostgreSQL, {}, motivo);
    EXIGIR_BANCO(t, motivo);
    const TSqlParametros ajuste{QStringLiteral("SELECT current_setting(?) AS v, current_setting(?) AS j"),
                                {QStringLiteral("max_parallel_workers_per_gather"), QStringLiteral("jit")}};
    const auto doServidor = [&] {
        TDConsulta c(t->Banco());
        c.Abrir(ajuste.Texto, ajuste.Parametros);
        return QStringList{c.LerTexto(QStringLiteral("v")), c.LerTexto(QStringLiteral("j"))};
    };
    const QStringList antes = doServidor();
    ASSERT_NE(antes.at(0), QStringLiteral("0")) << "the test server plans no parallel workers at all";
    ASSERT_NE(antes.at(1), QStringLiteral("off")) << "the test server compiles nothing at all";
    const QStringList esperado{antes.at(0), QStringLiteral("off")};
    const auto lidos = [](TModeloConsulta &m) {
        return m.rowCount() == 1 ? QStringList{m.Valor(0, 0).toString(), m.Valor(0, 1).toString()} : QStringList();
    };

    TModeloConsulta m;
    int pedidas = 0;
    const TModeloConsulta::TPrimeirasLinhas primeiras = [&](int) {
        ++pedidas;
        return ajuste;
    };
    // At once: a kept sort's first page, through the folder's quick statement.
    m.Abrir(t->Banco(), ajuste, 100, {}, primeiras);
    EXPECT_EQ(pedidas, 1);
    EXPECT_EQ(lidos(m), esperado);
    EXPECT_EQ(doServidor(), antes);

    // On the list's worker, through the quick statement and without one.
    m.OrdenarEmSegundoPlano = true;
    m.MinimoOrdenarEmSegundoPlano = 0;
    for (const bool rapida : {true, false}) {
        QEventLoop laco;
        QObject::connect(&m, &TModeloConsulta::LeituraConcluida, &laco, &QEventLoop::quit);
        QTimer::singleShot(300000, &laco, &QEventLoop::quit);
        m.Reordenar(t->Banco(), ajuste, {}, rapida ? primeiras : TModeloConsulta::TPrimeirasLinhas());
        ASSERT_TRUE(m.Lendo());
        laco.exec();
        ASSERT_FALSE(m.Lendo());
        EXPECT_EQ(lidos(m), esperado) << (rapida ? "quick statement" : "the list's own");
        EXPECT_EQ(doServidor(), antes);
    }
    EXPECT_EQ(pedidas, 2);

    // An unsorted page still goes without them.
    m.Abrir(t->Banco(), ajuste, 100, {});
    EXPECT_EQ(lidos(m).value(0), QStringLiteral("0"));
}
