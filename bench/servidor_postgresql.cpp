// A team's PostgreSQL server (the suite's throw-away one: eval "$(tools/pg-start.sh)"):
//  1. SalvarVarios of new daily-stage months in one transaction, at 1,000,
//     10,000 and 100,000 records (or the sizes given), in records a second,
//     on the server and on an SQLite file for comparison;
//  2. a 100-row list of the stage table at 100,000 and 800,000 records: the
//     time to the first 100 rows and the growth of the process's memory, on
//     the program's connection (the driver's cursor fetch) and on a bare
//     connection to the same data source (the whole result fetched).
// The server's durability settings head the output: the figures of a team's
// server come from one started with tools/pg-start.sh --duravel.
// Usage: tarvo_bench_servidor_postgresql [records ...]
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DSeriesDiarias.h"
#include "data/GeradorEsquema.h"
#include "data/Recurso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void Falhar(const QString &onde, const QString &erro)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(onde), qPrintable(erro));
    std::exit(1);
}

void Executar(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        Falhar(sql.left(80), q.lastError().text());
}

// Resident memory of the process in kB.
long MemoriaKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

std::unique_ptr<TDBanco> ConectarServidor(QString &esquema)
{
    auto banco = std::make_unique<TDBanco>();
    banco->TipoBanco = tbdOdbcSqlServer;
    banco->FonteDados = qEnvironmentVariable("TARVO_PG_DSN");
    banco->Conta = qEnvironmentVariable("TARVO_PG_USER");
    banco->Senha = qEnvironmentVariable("TARVO_PG_PASSWORD");
    try {
        banco->Conectar();
    } catch (const TExcecao &e) {
        Falhar(QStringLiteral("connection"), e.Mensagem());
    }
    esquema = QStringLiteral("bench_%1").arg(QRandomGenerator::global()->generate() & 0xffffff);
    Executar(banco->Conexao(), QStringLiteral("CREATE SCHEMA ") + esquema);
    banco->ComandosSessao = {QStringLiteral("SET search_path TO ") + esquema};
    Executar(banco->Conexao(), banco->ComandosSessao.first());
    QSqlDatabase db = banco->Conexao();
    db.transaction();
    for (const QString &c : ComandosEsquema(TDialetoSQL::PostgreSQL))
        Executar(db, c);
    db.commit();
    return banco;
}

std::unique_ptr<TDBanco> ConectarSQLite(const QTemporaryDir &pasta, int n)
{
    const QString arquivo = pasta.filePath(QStringLiteral("bench_%1.db").arg(n));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    auto banco = std::make_unique<TDBanco>();
    banco->TipoBanco = tbdArquivoAccess;
    banco->FonteDados = arquivo;
    banco->Conectar();
    return banco;
}

// Records a second of one SalvarVarios of n new months.
double TaxaSalvarVarios(TDBanco &banco, int n, int base)
{
    std::vector<std::unique_ptr<TBCotas>> registros;
    QList<TBRegistro *> lista;
    registros.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto r = std::make_unique<TBCotas>();
        r->Importado = AREA_PERMANENTE;
        r->EstacaoCodigo = base + i / 1200;
        r->Data = CodificarData(1, 1 + i % 12, 1900 + (i % 1200) / 12);
        r->NivelConsistencia = 1;
        for (int d = 1; d <= 31; ++d)
            r->SetCota(d, 100 + (i + d) % 200);
        lista << r.get();
        registros.push_back(std::move(r));
    }
    TDCotas arm(banco);
    QElapsedTimer t;
    t.start();
    arm.SalvarVarios(lista);
    return n / (t.nsecsElapsed() / 1e9);
}

// The first 100 rows of the stage list: ms to them and kB the process grew.
struct TPagina {
    double ms;
    long kb;
};

TPagina PrimeiraPagina(QSqlDatabase db)
{
    const long antes = MemoriaKb();
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT RegistroID, EstacaoCodigo, Data, Media, Maxima, Minima FROM Cotas "
                               "WHERE Importado = 0 AND Removido = 0")))
        Falhar(QStringLiteral("list"), q.lastError().text());
    int n = 0;
    QVariant v;
    while (n < 100 && q.next()) {
        for (int c = 0; c < 6; ++c)
            v = q.value(c);
        ++n;
    }
    const TPagina r{t.nsecsElapsed() / 1e6, MemoriaKb() - antes};
    if (n != 100)
        Falhar(QStringLiteral("list"), QStringLiteral("only %1 rows").arg(n));
    return r;
}

// Fills the stage table to n rows on the server itself (the set-up, not measured).
void Povoar(QSqlDatabase db, qint64 atual, qint64 n)
{
    if (n <= atual)
        return;
    Executar(db, QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                "EstacaoCodigo, NivelConsistencia, Data, Media, Maxima, Minima, Cota01, Cota15) "
                                "SELECT 10000000 + g, 0, 0, 0, 0, 20000000 + g % 500, 1, "
                                "timestamp '1800-01-01' + (g / 500) * interval '1 month', 200.5, 300, 100, 150, 160 "
                                "FROM generate_series(%1, %2) AS g")
                                .arg(atual)
                                .arg(n - 1));
    Executar(db, QStringLiteral("ANALYZE Cotas"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("TARVO_PG_DSN")) {
        std::fprintf(stderr, "no server: eval \"$(tools/pg-start.sh)\" first\n");
        return 1;
    }
    QList<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos << QString::fromLocal8Bit(argv[i]).toInt();
    if (tamanhos.isEmpty())
        tamanhos = {1000, 10000, 100000};
    DefinirUsuarioResponsavel(1, QString());
    QTemporaryDir pasta;

    QString esquema;
    auto servidor = ConectarServidor(esquema);
    {
        // What a commit waits for on this server (a team's server keeps the
        // defaults: tools/pg-start.sh --duravel).
        QSqlQuery q(servidor->Conexao());
        QStringList ajustes;
        for (const char *nome : {"fsync", "synchronous_commit", "full_page_writes"})
            if (q.exec(QStringLiteral("SHOW ") + QLatin1String(nome)) && q.next())
                ajustes << QLatin1String(nome) + QLatin1Char('=') + q.value(0).toString();
        std::printf("server: %s\n\n", qPrintable(ajustes.join(QLatin1Char(' '))));
    }
    std::printf("SalvarVarios of new daily-stage months, one transaction (records/s)\n");
    std::printf("%10s %12s %12s %8s\n", "records", "PostgreSQL", "SQLite", "ratio");
    int base = 30000000;
    for (int n : tamanhos) {
        const double pg = TaxaSalvarVarios(*servidor, n, base);
        auto sqlite = ConectarSQLite(pasta, n);
        const double sq = TaxaSalvarVarios(*sqlite, n, base);
        std::printf("%10d %12.0f %12.0f %8.1f\n", n, pg, sq, sq / pg);
        base += n;
    }
    std::fflush(stdout);

    // The list: the program's connection against a bare one on the same source.
    QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("bench-bare"));
    bare.setDatabaseName(servidor->FonteDados);
    bare.setUserName(servidor->Conta);
    bare.setPassword(servidor->Senha);
    if (!bare.open())
        Falhar(QStringLiteral("bare connection"), bare.lastError().text());
    Executar(bare, QStringLiteral("SET search_path TO ") + esquema);
    Executar(servidor->Conexao(), QStringLiteral("DELETE FROM Cotas"));
    std::printf("\nFirst 100 rows of the stage list (ms, process growth in kB)\n");
    std::printf("%10s %14s %14s %14s %14s\n", "records", "program ms", "program kB", "bare ms", "bare kB");
    qint64 atual = 0;
    for (qint64 n : {100000, 800000}) {
        Povoar(servidor->Conexao(), atual, n);
        atual = n;
        PrimeiraPagina(servidor->Conexao());  // warm the server's cache
        const TPagina p = PrimeiraPagina(servidor->Conexao());
        const TPagina b = PrimeiraPagina(bare);
        std::printf("%10lld %14.1f %14ld %14.1f %14ld\n", static_cast<long long>(n), p.ms, p.kb, b.ms, b.kb);
        std::fflush(stdout);
    }
    bare.close();
    Executar(servidor->Conexao(), QStringLiteral("DROP SCHEMA ") + esquema + QStringLiteral(" CASCADE"));
    return 0;
}
