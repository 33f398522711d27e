// A team's PostgreSQL server (the suite's throw-away one: eval "$(tools/pg-start.sh)";
// a team's figures come from one started with tools/pg-start.sh --duravel,
// whose settings head the output):
//  1. SalvarVarios of new daily-stage months in one transaction, at 1,000,
//     10,000 and 100,000 records (or the sizes given), in records a second,
//     beside libpq's prepared insert of the same rows one at a time in one
//     transaction (goal: >= 0.9 of it);
//  2. the "Cotas Médias" folder with 8 times the largest size of part 1
//     (800,000 records by default; --pasta=N names another, 0 skips it)
//     as the explorer reads it: its count beside psql's plain count of the
//     same area (goal <= 1.5 x), the count on the list's worker from
//     the folder's opening (beside what opening a connection costs, which
//     each count paid before the worker kept one), a folder change while the previous
//     folder is still being counted (goal < 200 ms), and the whole folder
//     read to its end by the explorer's list (every row kept, as a copy of
//     the whole list reads it) and through the driver's bulk read alone,
//     beside psql's (goal
//     <= 2 x the time; the peak memory of each), the Qt driver's value by
//     value and libpq's whole result.
//  3. the first save of a session (a new connection, as a user's login
//     opens it, then SalvarVarios of 1,000 records; goal >= 5,000 records/s
//     and >= 0.8 of the same session's second save, which pays nothing
//     first), with the minor page faults and the processor time of the
//     session's server process in each (what a new process pays first:
//     mapping each page of the server's shared memory it touches, which the
//     header's huge_pages changes, and of its own memory), and what the server-only indexes of
//     the folders' sorts cost a save of 10,000 records (with and without
//     them, in turn; goal < 10 %), on the folder grown to 1.1 M records when
//     there is one;
//  4. in the folder: the default first page, unsorted, with the count on the
//     list's worker and the fingerprints of its rows read by the kind's
//     reader with the page, as the explorer opens it (goal < 100 ms), and
//     with the fingerprints read on a worker of their own instead (when the
//     page shows, and when they are kept), each with the longest the window's
//     thread was held; the first 100 rows sorted by a click on a default
//     column's heading as the explorer sorts them (on the list's worker, the
//     page's fingerprints read there in the same snapshot): the time until
//     the page shows (goal < 300 ms) and the longest the window's thread was
//     held meanwhile (goal < 300 ms); and, the folder grown to 11/8 of its
//     size (1.1 M records by default), its count with the server's plan and
//     without parallel workers (as the list's worker counts), a folder change
//     100, 200 and 300 ms after the previous folder opened, its count running
//     (goal < 200 ms), the folder opened again with a kept sort, on the
//     list's worker: the longest the window's thread was held (goal <
//     300 ms), beside the page read on that thread; and a command's wait for
//     the default page's fingerprints held back by another user's lock
//     (until the lock goes, and until "Parar"): the longest the window's
//     thread was held (goal < 300 ms), and the folder closed meanwhile (goal
//     < 300 ms); and the folder opened in the explorer itself (offscreen,
//     its columns fitted as it fits them) at the series limits 100 (the
//     default), 1,000 (the inventory's default) and 5,000, and without a
//     limit: the longest the window's thread was held until the list was
//     whole, without a limit until its first page and its count were in
//     (goal < 300 ms), and the first opening without a limit, which makes
//     the list's own connection, told on its own; and, behind another
//     user's lock held 4 s, a save of a record whose row it holds and the
//     folder opened in the explorer while it holds the stage table: the
//     longest the window's thread was held (goal < 300 ms each) and when the
//     wait's first word came.
// Everything the program does runs as a technician's login of its own on
// the benchmark's schema, not as the server's superuser (who makes the
// schema, fills the folder and makes and drops the indexes).
// Three runs of each: every run, the median and the worst; each goal's line
// is marked met or missed on the medians. Figures are printed with a point
// whatever the locale.
// The sorted pages are measured on EstacaoCodigo, Data and Media, or on every
// default column with --todas.
// With --salvar, only the first save of a session of part 3, on the folder
// of --pasta=N records (800,000 by default) grown to 11/8 of it.
// With --bloqueio, only the waits behind another user's lock held 4 s (the
// last of part 4: a save, and the folder opened in the explorer), on the
// folder of --pasta=N records (800,000 by default): the longest the window's
// thread was held (goal < 300 ms each) and when the wait's first word came.
// With --primeira-pasta, only the first folder of a session, at the series
// limit the program ships with and without a limit, its workers' log-ins as
// the server gives them and delayed a second (goal < 300 ms each).
// With --sem-limite, only the list without a limit on the folder of
// --pasta=N records (1,000,000 by default): scrolled to 100,000 rows shown,
// unsorted and sorted, and left idle past its bound, the longest the
// window's thread was held through the seam (goal < 300 ms); a heading
// clicked, the rows listed once the sort is in (goal: one page), and the
// longest hold until its first page and while its second page comes
// (goal < 300 ms each).
// Usage: tarvo_bench_servidor_postgresql [--pasta=N] [--todas] [--salvar] [--bloqueio] [--primeira-pasta]
//        [--sem-limite] [records ...]
#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/DLeituraLinhas.h"
#include "data/DSeriesDiarias.h"
#include "data/ReservaIdentificadores.h"
#include "data/DefinicaoEsquema.h"
#include "data/GeradorEsquema.h"
#include "core/Senhas.h"
#include "shell/FormBanco.h"
#include "shell/FormEsperaBloqueio.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/LeituraVersoes.h"
#include "shell/logic/TrabalhoConectado.h"
#include "shell/logic/ModeloConsulta.h"

#include "MetaBench.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>

#ifdef TARVO_COM_LIBPQ
#include <libpq-fe.h>
#endif

namespace {

constexpr int RODADAS = 3;
constexpr int LINHAS_PAGINA = 100;

[[noreturn]] void Falhar(const QString &onde, const QString &erro)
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

// A line of /proc/self/status in kB.
long StatusKb(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(int(qstrlen(campo))).trimmed().split(' ').first().toLong();
    return 0;
}

// Starts a measure of the peak memory: the peak goes back to the present.
long ZerarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
    return StatusKb("VmRSS:");
}

long CrescimentoPico(long base)
{
    return StatusKb("VmHWM:") - base;
}

struct TSerie {
    std::vector<double> v;
    double Mediana() const
    {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
    // The slowest time (or the lowest rate when maior is false).
    double Pior(bool maior = true) const
    {
        return v.empty() ? 0 : (maior ? *std::max_element(v.begin(), v.end()) : *std::min_element(v.begin(), v.end()));
    }
    QString Runs(const char *formato = "%.1f") const
    {
        QStringList r;
        for (double x : v)
            r << QString::asprintf(formato, x);
        return r.join(QLatin1Char(' '));
    }
};

double Ms(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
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

// A technician's login of its own on the benchmark's schema (the rights a
// team's technician has: read every table, write the data tables), made by
// the owner's connection: the measures run as that user, not as the
// superuser. Its password is set with the statement logging of the owner's
// transaction off.
std::unique_ptr<TDBanco> ConectarTecnico(TDBanco &dono, const QString &esquema, QString &papel)
{
    papel = esquema + QStringLiteral("_tecnico");
    const QString senha = QString::number(QRandomGenerator::system()->generate64(), 36) + QStringLiteral("Tq!");
    QSqlDatabase db = dono.Conexao();
    db.transaction();
    Executar(db, QStringLiteral("SET LOCAL log_statement = 'none'"));
    Executar(db, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(papel, VerificadorScram(senha)));
    Executar(db, QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(esquema, papel));
    Executar(db, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(esquema, papel));
    db.commit();
    TConfiguracaoBanco configuracao = dono.Configuracao();
    configuracao.Conta = papel;
    configuracao.Senha = senha;
    configuracao.Conectado = true;
    try {
        return TDBanco::NovaConexao(configuracao);
    } catch (const TExcecao &e) {
        Falhar(QStringLiteral("technician's connection"), e.Mensagem());
    }
}

#ifdef TARVO_COM_LIBPQ
// libpq straight to the same server and schema (psql's way).
class TLibpq {
public:
    explicit TLibpq(const QString &esquema)
    {
        const QByteArray host = qgetenv("TARVO_PG_HOST"), porta = qgetenv("TARVO_PG_PORT"),
                         usuario = qgetenv("TARVO_PG_USER"), senha = qgetenv("TARVO_PG_PASSWORD"),
                         banco = qgetenv("TARVO_PG_DATABASE");
        const char *chaves[] = {"host", "port", "user", "password", "dbname", nullptr};
        const char *valores[] = {host.constData(), porta.constData(), usuario.constData(), senha.constData(),
                                 banco.constData(), nullptr};
        m_c = PQconnectdbParams(chaves, valores, 0);
        if (PQstatus(m_c) != CONNECTION_OK)
            Falhar(QStringLiteral("libpq"), QString::fromUtf8(PQerrorMessage(m_c)));
        Comando(QStringLiteral("SET search_path TO ") + esquema);
    }
    ~TLibpq() { PQfinish(m_c); }
    void Comando(const QString &sql)
    {
        PGresult *r = PQexec(m_c, sql.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            Falhar(QStringLiteral("libpq: ") + sql.left(60), QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    }
    // The statement with its "?" numbered for the server and its values as
    // text; the number of rows and the peak memory growth.
    qint64 Ler(const TSqlParametros &sql, long *picoKb = nullptr)
    {
        QString texto;
        int n = 0;
        for (QChar c : sql.Texto)
            texto += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(c);
        std::vector<QByteArray> valores;
        std::vector<const char *> ponteiros;
        for (const QVariant &v : sql.Parametros)
            valores.push_back(v.toString().toUtf8());
        for (const QByteArray &v : valores)
            ponteiros.push_back(v.constData());
        const long base = picoKb ? ZerarPico() : 0;
        PGresult *r = PQexecParams(m_c, texto.toUtf8().constData(), n, nullptr, ponteiros.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK)
            Falhar(QStringLiteral("libpq read"), QString::fromUtf8(PQresultErrorMessage(r)));
        const qint64 linhas = PQntuples(r);
        // Every value looked at, as the program's read does.
        const int colunas = PQnfields(r);
        qint64 tamanho = 0;
        for (int i = 0; i < linhas; ++i)
            for (int c = 0; c < colunas; ++c)
                tamanho += PQgetlength(r, i, c);
        if (picoKb)
            *picoKb = CrescimentoPico(base);
        PQclear(r);
        return tamanho >= 0 ? linhas : 0;
    }
    PGconn *Conexao() { return m_c; }

private:
    PGconn *m_c = nullptr;
};
#endif

// psql itself (its default output, thrown away) on the statement with its
// values written in: ms, and its peak memory in kB.
double PsqlMs(const QString &esquema, const TSqlParametros &sql, long &picoKb)
{
    QString texto;
    qsizetype k = 0;
    for (QChar c : sql.Texto) {
        if (c != QLatin1Char('?')) {
            texto += c;
            continue;
        }
        const QVariant v = sql.Parametros.value(k++);
        const bool numero = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double
            || v.typeId() == QMetaType::LongLong;
        texto += numero ? v.toString()
                        : QStringLiteral("'") + v.toString().replace(QStringLiteral("'"), QStringLiteral("''"))
                              + QStringLiteral("'");
    }
    QProcess psql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("TARVO_PG_PASSWORD"));
    psql.setProcessEnvironment(env);
    psql.setStandardOutputFile(QProcess::nullDevice());
    const QStringList argumentos{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"),
                                 qEnvironmentVariable("TARVO_PG_HOST"), QStringLiteral("-p"),
                                 qEnvironmentVariable("TARVO_PG_PORT"), QStringLiteral("-U"),
                                 qEnvironmentVariable("TARVO_PG_USER"), QStringLiteral("-d"),
                                 qEnvironmentVariable("TARVO_PG_DATABASE"), QStringLiteral("-c"),
                                 QStringLiteral("SET search_path TO ") + esquema, QStringLiteral("-c"), texto};
    const double ms = Ms([&] {
        psql.start(qEnvironmentVariable("TARVO_PG_BIN") + QStringLiteral("/psql"), argumentos);
        if (!psql.waitForFinished(-1) || psql.exitCode() != 0)
            Falhar(QStringLiteral("psql"), QString::fromUtf8(psql.readAllStandardError()));
    });
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    picoKb = uso.ru_maxrss;
    return ms;
}

// ---- 1. Saves -------------------------------------------------------------------------------------

std::vector<std::unique_ptr<TBCotas>> Meses(int n, int base)
{
    std::vector<std::unique_ptr<TBCotas>> registros;
    registros.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto r = std::make_unique<TBCotas>();
        r->Importado = AREA_PERMANENTE;
        r->EstacaoCodigo = base + i / 1200;
        r->Data = CodificarData(1, 1 + i % 12, 1900 + (i % 1200) / 12);
        r->NivelConsistencia = 1;
        for (int d = 1; d <= 31; ++d)
            r->SetCota(d, 100 + (i + d) % 200);
        registros.push_back(std::move(r));
    }
    return registros;
}

// Records a second of one SalvarVarios of n new months.
double TaxaSalvarVarios(TDBanco &banco, int n, int base)
{
    std::vector<std::unique_ptr<TBCotas>> registros = Meses(n, base);
    QList<TBRegistro *> lista;
    for (const auto &r : registros)
        lista << r.get();
    TDCotas arm(banco);
    const double ms = Ms([&] { arm.SalvarVarios(lista); });
    return n / (ms / 1e3);
}

#ifdef TARVO_COM_LIBPQ
// Records a second of libpq's prepared insert of the same rows (every column
// the program writes), one statement per row, in one transaction.
double TaxaLibpq(TLibpq &pq, int n, int base, double primeiroId)
{
    const std::vector<std::unique_ptr<TBCotas>> registros = Meses(n, base);
    QStringList colunas{QStringLiteral("RegistroID"), QStringLiteral("Importado"), QStringLiteral("Temporario"),
                        QStringLiteral("Removido"), QStringLiteral("ImportadoRepetido"),
                        QStringLiteral("EstacaoCodigo"), QStringLiteral("NivelConsistencia"), QStringLiteral("Data"),
                        QStringLiteral("MediaDiaria"), QStringLiteral("RespAlt"), QStringLiteral("DataIns")};
    for (int d = 1; d <= 31; ++d)
        colunas << QStringLiteral("Cota%1").arg(d, 2, 10, QLatin1Char('0'))
                << QStringLiteral("Cota%1Status").arg(d, 2, 10, QLatin1Char('0'));
    QStringList marcas;
    for (int i = 1; i <= colunas.size(); ++i)
        marcas << QStringLiteral("$%1").arg(i);
    const QByteArray nome = QByteArray("insercao_") + QByteArray::number(n) + '_' + QByteArray::number(base);
    const QByteArray texto = (QStringLiteral("INSERT INTO Cotas (") + colunas.join(QStringLiteral(", "))
                              + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'))
                                 .toUtf8();
    return n / (Ms([&] {
                    PGresult *p = PQprepare(pq.Conexao(), nome.constData(), texto.constData(), int(colunas.size()),
                                            nullptr);
                    if (PQresultStatus(p) != PGRES_COMMAND_OK)
                        Falhar(QStringLiteral("libpq prepare"), QString::fromUtf8(PQresultErrorMessage(p)));
                    PQclear(p);
                    pq.Comando(QStringLiteral("BEGIN"));
                    std::vector<QByteArray> valores(size_t(colunas.size()));
                    std::vector<const char *> ponteiros(size_t(colunas.size()));
                    for (int i = 0; i < n; ++i) {
                        const TBCotas &r = *registros[size_t(i)];
                        size_t k = 0;
                        valores[k++] = QByteArray::number(primeiroId + i, 'f', 0);
                        for (int z = 0; z < 4; ++z)
                            valores[k++] = "0";
                        valores[k++] = QByteArray::number(r.EstacaoCodigo);
                        valores[k++] = QByteArray::number(r.NivelConsistencia);
                        valores[k++] = DataParaQDateTime(r.Data).toString(Qt::ISODate).toUtf8();
                        valores[k++] = "1";
                        valores[k++] = "1";
                        valores[k++] = QDate::currentDate().toString(Qt::ISODate).toUtf8();
                        for (int d = 1; d <= 31; ++d) {
                            valores[k++] = QByteArray::number(r.GetCota(d), 'g', 17);
                            valores[k++] = QByteArray::number(r.GetCotaStatus(d));
                        }
                        for (size_t j = 0; j < k; ++j)
                            ponteiros[j] = valores[j].constData();
                        PGresult *e = PQexecPrepared(pq.Conexao(), nome.constData(), int(k), ponteiros.data(),
                                                     nullptr, nullptr, 0);
                        if (PQresultStatus(e) != PGRES_COMMAND_OK)
                            Falhar(QStringLiteral("libpq insert"), QString::fromUtf8(PQresultErrorMessage(e)));
                        PQclear(e);
                    }
                    pq.Comando(QStringLiteral("COMMIT"));
                })
                / 1e3);
}
#endif

// ---- 2. The folder ----------------------------------------------------------------------------------

// Fills the stage table with rows de to ate - 1 of 500 stations on the
// server itself (the set-up, not measured); the stations with the first rows.
void Povoar(QSqlDatabase db, qint64 ate, qint64 de = 0)
{
    if (de == 0)
        Executar(db, QStringLiteral("INSERT INTO Estacao (RegistroID, Importado, Temporario, Removido, "
                                    "ImportadoRepetido, Codigo, Nome, RioCodigo, EstadoCodigo, MunicipioCodigo, "
                                    "ResponsavelCodigo, OperadoraCodigo) SELECT 1000000 + g, 0, 0, 0, 0, 20000000 + g, "
                                    "'Estação ' || g, 1, 1, 1, 1, 1 FROM generate_series(0, 499) AS g"));
    QString colunas, valores;
    for (int d = 1; d <= 31; ++d) {
        colunas += QStringLiteral(", Cota%1, Cota%1Status").arg(d, 2, 10, QLatin1Char('0'));
        valores += QStringLiteral(", 100 + (g + %1) % 200, 1").arg(d);
    }
    Executar(db, QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, TipoMedicaoCotas, Media, "
                                "Maxima, Minima, DiaMaxima, DiaMinima")
                     + colunas
                     + QStringLiteral(") SELECT 10000000 + g, 0, 0, 0, 0, 20000000 + g % 500, 1 + g % 2, "
                                      "timestamp '1800-01-01' + (g / 500) * interval '1 month', 1, 1, "
                                      "100 + (g % 311) / 2.0, 200 + g % 997, 10 + g % 89, 1 + g % 31, 1 + (g / 7) % 31")
                     + valores + QStringLiteral(" FROM generate_series(%1, %2) AS g").arg(de).arg(ate - 1));
    Executar(db, QStringLiteral("ANALYZE"));
}

// The explorer as a user has it (offscreen): ready, sized, shown, its tree
// of folders made.
std::unique_ptr<TFormBanco> ExploradorMostrado()
{
    auto explorador = std::make_unique<TFormBanco>();
    explorador->Preparar();
    explorador->resize(1200, 800);
    explorador->show();
    explorador->MontarEstrutura();
    return explorador;
}

TUPasta *Pasta(TUPastas &pastas, const QString &titulo)
{
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *p = pastas.GetPasta(i);
        if (p->TipoPasta == tpaRegSeries && p->Titulo == titulo)
            return p;
    }
    Falhar(QStringLiteral("folder"), titulo);
}

void Linha(const char *rotulo, const TSerie &s, const char *unidade = "ms")
{
    std::printf("  %-30s %-26s median %9.1f  worst %9.1f %s\n", rotulo, qPrintable(s.Runs()), s.Mediana(), s.Pior(),
                unidade);
}

// Until the list's count on its worker is over (at once when none runs).
void EsperarContagem(TModeloConsulta &modelo)
{
    QEventLoop espera;
    QObject::connect(&modelo, &TModeloConsulta::TotalContado, &espera, &QEventLoop::quit);
    if (modelo.Contando())
        espera.exec();
}

// What the window's thread lives through from iniciar until pronto: the
// time, and the longest it was held without serving its events (iniciar
// itself, or one turn of the events, the model's own handlers included).
// The thread serves its events as a window's would, a turn at a time.
struct TEspera {
    double ms = 0;
    double parada = 0;
};
TEspera MedirEspera(const std::function<void()> &iniciar, const std::function<bool()> &pronto)
{
    QElapsedTimer relogio;
    relogio.start();
    iniciar();
    TEspera r;
    r.parada = relogio.nsecsElapsed() / 1e6;
    while (!pronto()) {
        const qint64 antes = relogio.nsecsElapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        r.parada = std::max(r.parada, (relogio.nsecsElapsed() - antes) / 1e6);
        if (!pronto())
            QThread::usleep(100);
    }
    r.ms = relogio.nsecsElapsed() / 1e6;
    return r;
}

// MedirEspera of a list that comes in a new order (iniciar starts it): the
// first page, then the list read to its end; erro, what the read said ("" when
// it succeeded).
TEspera MedirOrdenada(TModeloConsulta &explorador, const std::function<void()> &iniciar, QString &erro)
{
    bool fim = false;
    erro.clear();
    const QMetaObject::Connection fimLeitura =
        QObject::connect(&explorador, &TModeloConsulta::LeituraConcluida, [&](const QString &e) {
            fim = true;
            erro = e;
        });
    const TEspera espera = MedirEspera(iniciar, [&] { return fim || explorador.LinhasLidas() > 0; });
    // The rest of the list (none within the explorer's limit), where the
    // worker reads it: a small list's new order is read at once, on this
    // thread, and says nothing more.
    while (!fim && explorador.Lendo())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QObject::disconnect(fimLeitura);
    return espera;
}

// The program's wait window for a command's wait, without a window: each
// call serves the events (as the window does), and the longest the model's
// thread went without serving them is kept (from Iniciar to Fim, the
// command's own start and end included); "Parar" once pararApos ms were
// waited (never with -1).
class TEsperaMedida : public TDEsperaBloqueio {
public:
    explicit TEsperaMedida(qint64 pararApos = -1) : m_pararApos(pararApos) {}
    void Iniciar()
    {
        m_relogio.start();
        m_ultimo = 0;
        parada = 0;
        primeiraPalavra = -1;
        palavras = 0;
    }
    void Fim() { Marcar(); }
    // One turn of the events, as the window's loop serves them between two
    // words of a wait.
    void Servir()
    {
        Marcar();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_ultimo = m_relogio.nsecsElapsed();
    }
    bool Aguardando(qint64 msEsperando) override
    {
        if (primeiraPalavra < 0)
            primeiraPalavra = m_relogio.nsecsElapsed() / 1e6;
        ++palavras;
        Servir();
        if (m_pararApos >= 0 && msEsperando >= m_pararApos) {
            m_parou = m_relogio.nsecsElapsed();
            return false;
        }
        return true;
    }
    void FimDaEspera() override {}
    // Since "Parar" was said (ms).
    double DesdeParar() const { return (m_relogio.nsecsElapsed() - m_parou) / 1e6; }
    double parada = 0;  // ms
    double primeiraPalavra = -1;  // ms from Iniciar to the wait's first word (-1: none)
    int palavras = 0;

private:
    void Marcar() { parada = std::max(parada, (m_relogio.nsecsElapsed() - m_ultimo) / 1e6); }
    QElapsedTimer m_relogio;
    qint64 m_ultimo = 0;
    qint64 m_parou = 0;
    const qint64 m_pararApos;
};

// Another user's lock on a table (ACCESS EXCLUSIVE, as a schema change or a
// VACUUM FULL takes), held by the owner's connection from Travar until Soltar.
void Travar(TDBanco &dono, const QString &tabela)
{
    QSqlDatabase db = dono.Conexao();
    db.transaction();
    Executar(db, QStringLiteral("LOCK TABLE ") + tabela + QStringLiteral(" IN ACCESS EXCLUSIVE MODE"));
}
void Soltar(TDBanco &dono)
{
    QSqlDatabase db = dono.Conexao();
    db.rollback();
}

// The commands' wait for the fingerprints of the default page's rows, held
// back on their worker by another user's lock on a table they read (a table
// of the benchmark's own, read before the stage table: the page itself reads
// only that one): the longest the window's thread was held while a command
// waited for them until the lock went (1 s), until "Parar" (after 0.5 s), and
// while the folder was closed behind the lock.
void MedirEsperaVersoes(TDBanco &dono, TDBanco &banco, TUPasta &cotas, const TSqlParametros &base,
                        const TSqlParametros &contagem)
{
    Executar(dono.Conexao(), QStringLiteral("CREATE TABLE TravaVersoes (x INTEGER)"));
    Executar(dono.Conexao(), QStringLiteral("GRANT SELECT ON TravaVersoes TO PUBLIC"));
    const TModeloConsulta::TLeitorVersoes leitor = TComandosRegistros::LeitorVersoes(cotas);
    TModeloConsulta lista;
    lista.ContarEmSegundoPlano = true;
    lista.VersoesEmSegundoPlano = TModeloConsulta::VersoesEmSegundoPlanoPara(banco);
    lista.DefinirLeitorVersoes([leitor](TDBanco &b, const TVetorPersistenteID &ids) {
        TDConsulta(b).Abrir(QStringLiteral("SELECT x FROM TravaVersoes"));
        return leitor(b, ids);
    });
    const int limite = TConsultaPasta::Limite(cotas, TUConfig());
    const auto abrir = [&] {
        lista.Abrir(banco, base, limite, contagem);
        TVetorPersistenteID ids;
        for (int i = 0; i < lista.LinhasLidas(); ++i)
            ids << lista.RegistroID(i);
        return ids;
    };
    // The workers' connections, made by a first folder not counted.
    lista.Versoes(abrir());
    EsperarContagem(lista);
    TSerie esperaSolta, paradaSolta, esperaParar, paradaParar, aposParar, fechar;
    for (int r = 0; r < RODADAS; ++r) {
        // Until the lock goes, after a second.
        {
            Travar(dono, QStringLiteral("TravaVersoes"));
            const TVetorPersistenteID ids = abrir();
            TEsperaMedida espera;
            banco.DefinirEsperaBloqueio(&espera);
            QTimer::singleShot(1000, [&] { Soltar(dono); });
            espera.Iniciar();
            qsizetype guardadas = 0;
            esperaSolta.v.push_back(Ms([&] { guardadas = lista.Versoes(ids).size(); }));
            espera.Fim();
            banco.DefinirEsperaBloqueio(nullptr);
            paradaSolta.v.push_back(espera.parada);
            if (guardadas != ids.size())
                Falhar(QStringLiteral("command's wait"), QStringLiteral("%1 of %2 fingerprints").arg(guardadas).arg(ids.size()));
            EsperarContagem(lista);
        }
        // "Parar" after half a second.
        {
            Travar(dono, QStringLiteral("TravaVersoes"));
            const TVetorPersistenteID ids = abrir();
            TEsperaMedida espera(500);
            banco.DefinirEsperaBloqueio(&espera);
            espera.Iniciar();
            bool parou = false;
            esperaParar.v.push_back(Ms([&] {
                try {
                    lista.Versoes(ids);
                } catch (const EParadaPedida &) {
                    parou = true;
                }
            }));
            aposParar.v.push_back(espera.DesdeParar());
            espera.Fim();
            banco.DefinirEsperaBloqueio(nullptr);
            paradaParar.v.push_back(espera.parada);
            if (!parou)
                Falhar(QStringLiteral("command's wait"), QStringLiteral("\"Parar\" did not stop it"));
            // The folder closed while its fingerprints still wait.
            EsperarContagem(lista);
            fechar.v.push_back(Ms([&] { lista.Fechar(); }));
            Soltar(dono);
        }
    }
    lista.Fechar();
    Executar(dono.Conexao(), QStringLiteral("DROP TABLE TravaVersoes"));
    std::printf("A command's wait for the default page's fingerprints behind another user's lock (ms)\n");
    Linha("the lock gone after 1 s: waited", esperaSolta);
    Linha("  window held at most", paradaSolta);
    Linha("\"Parar\" after 0.5 s: waited", esperaParar);
    Linha("  window held at most", paradaParar);
    Linha("  command ended after \"Parar\"", aposParar);
    Linha("folder closed behind the lock", fechar);
    bench::MetaAte("longest the window was held while a command waited for its rows' fingerprints",
                   std::max(paradaSolta.Mediana(), paradaParar.Mediana()), 300, "ms");
    bench::MetaAte("folder closed while its fingerprints wait behind a lock", fechar.Mediana(), 300, "ms");
    std::fflush(stdout);
}

// Another user's lock, taken by a statement in a transaction of a connection
// of its own on a thread of its own, held for ms from when it is taken and
// released then, whatever the measured thread does meanwhile (a thread held
// the whole time would otherwise never release it).
class TTravaOutroUsuario {
public:
    TTravaOutroUsuario(const TConfiguracaoBanco &configuracao, const QString &sql, int ms)
    {
        m_thread = std::thread([this, configuracao, sql, ms] {
            std::unique_ptr<TDBanco> outro;
            try {
                outro = TDBanco::NovaConexao(configuracao);
            } catch (const TExcecao &e) {
                Falhar(QStringLiteral("other user's connection"), e.Mensagem());
            }
            QSqlDatabase db = outro->Conexao();
            db.transaction();
            Executar(db, sql);
            {
                std::lock_guard<std::mutex> l(m_mutex);
                m_travada = true;
            }
            m_mudou.notify_all();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            db.rollback();
        });
        std::unique_lock<std::mutex> l(m_mutex);
        m_mudou.wait(l, [this] { return m_travada; });
    }
    ~TTravaOutroUsuario() { m_thread.join(); }

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_travada = false;
};

// Behind another user's lock held 4 s, the window's thread serving its
// events as the program's wait window serves them between two words of the
// wait: the longest it was held, and when the wait's first word came.
//  - a save of a record whose row the other user holds (an UPDATE of it);
//  - the "Cotas Médias" folder opened in the explorer (offscreen) while the
//    other user holds the stage table (ACCESS EXCLUSIVE, as a schema change
//    or a VACUUM FULL takes), until its list and its count are in.
// The explorer's connection is a new one of the technician's login.
void MedirEsperaAtrasDeBloqueio(TDBanco &dono, TDBanco &banco, qint64 registros)
{
    constexpr int TRAVA_MS = 4000;
    bench::Imprimir("Behind another user's lock held %.0f s: the window's thread (ms)\n", TRAVA_MS / 1000.0);
    std::fflush(stdout);
    TSerie salvarTotal, salvarParada, salvarPrimeira;
    {
        auto bacias = banco.CriarArmazenador(tregBacia);
        TBBacia bacia;
        bacia.Codigo = 1;
        bacia.Nome = QStringLiteral("Travada");
        bacia.Importado = AREA_PERMANENTE;
        const double id = bacias->Salvar(bacia);
        auto aberta = bacias->Carregar(id);
        for (int r = 0; r < RODADAS; ++r) {
            TEsperaMedida espera;
            banco.DefinirEsperaBloqueio(&espera);
            const TTravaOutroUsuario trava(
                dono.Configuracao(),
                QStringLiteral("UPDATE Bacia SET Codigo = Codigo WHERE RegistroID = %1").arg(qint64(id)), TRAVA_MS);
            static_cast<TBBacia &>(*aberta).Nome = QStringLiteral("Depois %1").arg(r);
            espera.Iniciar();
            salvarTotal.v.push_back(Ms([&] { bacias->Salvar(*aberta); }));
            espera.Fim();
            banco.DefinirEsperaBloqueio(nullptr);
            salvarParada.v.push_back(espera.parada);
            salvarPrimeira.v.push_back(espera.primeiraPalavra);
            if (espera.palavras == 0)
                Falhar(QStringLiteral("save behind a lock"), QStringLiteral("the wait was never told"));
        }
    }
    Linha("a save: waited", salvarTotal);
    Linha("  window held at most", salvarParada);
    Linha("  the wait's first word after", salvarPrimeira);

    // The server connections of the login (pg_stat_activity): those of the
    // benchmark's own before the session, told apart.
    const QString papel = banco.Configuracao().Conta;
    const auto conexoesDoLogin = [&] {
        QSqlQuery q(dono.Conexao());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE usename = ?"));
        q.addBindValue(papel);
        if (!q.exec() || !q.next())
            Falhar(QStringLiteral("pg_stat_activity"), q.lastError().text());
        return q.value(0).toInt();
    };
    const int doBenchmark = conexoesDoLogin();
    DefinirBanco(TDBanco::NovaConexao(banco.Configuracao()));
    const int nivelAntes = std::exchange(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    TSerie pastaTotal, pastaParada, pastaPrimeira;
    {
        const std::unique_ptr<TFormBanco> janela = ExploradorMostrado();
        TFormBanco &explorador = *janela;
        TUPasta *cotas = Pasta(*explorador.Pastas, QStringLiteral("Cotas Médias"));
        TUPasta *vazoes = Pasta(*explorador.Pastas, QStringLiteral("Vazões Médias"));
        TEsperaMedida espera;
        Banco()->DefinirEsperaBloqueio(&espera);
        const auto pronta = [&] { return !explorador.Modelo->Contando() && !explorador.Modelo->Lendo(); };
        const auto abrir = [&](TUPasta *pasta) {
            espera.Iniciar();
            explorador.SelecionarPasta(pasta);
            while (!pronta()) {
                espera.Servir();
                if (!pronta())
                    QThread::usleep(100);
            }
            espera.Fim();
            if (explorador.PastaAtual != pasta)
                Falhar(QStringLiteral("folder opened"), pasta->Titulo);
        };
        // The workers' connections, made by a first opening not counted.
        abrir(cotas);
        for (int r = 0; r < RODADAS; ++r) {
            abrir(vazoes);
            const TTravaOutroUsuario trava(dono.Configuracao(), QStringLiteral("LOCK TABLE Cotas IN ACCESS EXCLUSIVE MODE"),
                                           TRAVA_MS);
            pastaTotal.v.push_back(Ms([&] { abrir(cotas); }));
            pastaParada.v.push_back(espera.parada);
            pastaPrimeira.v.push_back(espera.primeiraPalavra);
        }
        Banco()->DefinirEsperaBloqueio(nullptr);

        // The server connections the user's session holds: the folder open
        // at the default limit and a new record saved (which reserves its
        // identifier on a connection of its own), then the folder without a
        // limit.
        const auto sessoes = [&] { return conexoesDoLogin() - doBenchmark; };
        const int listando = sessoes();
        {
            auto bacias = Banco()->CriarArmazenador(tregBacia);
            TBBacia nova;
            nova.Codigo = 2;
            nova.Nome = QStringLiteral("Nova");
            nova.Importado = AREA_PERMANENTE;
            bacias->Salvar(nova);
        }
        const int limitePadrao = Config().MaxRegSeries;
        const int comLimite = sessoes();
        Config().MaxRegSeries = 0;
        abrir(vazoes);
        abrir(cotas);
        const int semLimite = sessoes();
        Config().MaxRegSeries = limitePadrao;
        bench::Imprimir("  server connections of the user's session: %d listing a folder with the series limit %d, %d once "
                        "a new record was saved, %d with a folder listed without a limit\n",
                        listando, limitePadrao, comLimite, semLimite);
    }
    Usuario().TipoUsuario = nivelAntes;
    DefinirBanco(std::make_unique<TDBanco>());
    const QByteArray rotulo = "folder in the explorer (" + QByteArray::number(registros) + " records): list whole";
    Linha(rotulo.constData(), pastaTotal);
    Linha("  window held at most", pastaParada);
    Linha("  the wait's first word after", pastaPrimeira);
    bench::MetaAte("longest the window was held by a save behind a lock", salvarParada.Mediana(), 300, "ms");
    bench::MetaAte("longest the window was held by a folder opened behind a 4 s lock", pastaParada.Mediana(), 300,
                   "ms");
    std::fflush(stdout);
}

// The server-only indexes of the list's sorts on the stage table, from the
// definitions.
QList<const TIndiceEsquema *> IndicesDeOrdem(const TTabelaEsquema *&tabela)
{
    QList<const TIndiceEsquema *> indices;
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
        if (t.Nome == QLatin1String("Cotas")) {
            tabela = &t;
            for (const TIndiceEsquema &i : t.Indices)
                if (i.SoServidores)
                    indices << &i;
        }
    if (indices.isEmpty())
        Falhar(QStringLiteral("index"), QStringLiteral("no server-only index of Cotas in the definitions"));
    return indices;
}

// What a connection's server process has used so far, when the server runs
// on this machine and its /proc is readable (-1 otherwise): its minor page
// faults (its first touches of the server's shared memory: each costs the
// process once; on a virtual machine a fault maps up to 16 pages of 4 kB,
// each of which still costs its first touch) and the time it ran on a
// processor (ms), which tells the server's own share of a save from the
// program's and the network's.
struct TUsoServidor {
    long Faltas = -1;
    double ProcessadorMs = -1;
};

TUsoServidor UsoDoProcessoServidor(TDBanco &banco)
{
    TUsoServidor uso;
    QSqlQuery q(banco.Conexao());
    if (!q.exec(QStringLiteral("SELECT pg_backend_pid()")) || !q.next())
        return uso;
    const qint64 pid = q.value(0).toLongLong();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // The fields after the command's name, which ends with the last ')'.
        const QByteArray linha = stat.readAll();
        const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
        if (campos.size() > 7)
            uso.Faltas = campos.at(7).toLong();  // minflt, field 10
    }
    QFile agenda(QStringLiteral("/proc/%1/schedstat").arg(pid));
    if (agenda.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const double ns = agenda.readAll().split(' ').value(0).toDouble(&ok);  // time on a processor, ns
        if (ok)
            uso.ProcessadorMs = ns / 1e6;
    }
    return uso;
}

// The first save of a session, as a user's login opens it (with the
// connection that reserves identifiers), then SalvarVarios of 1,000 new
// months; beside the session's second save, which pays nothing first. With
// each, what the session's server process used: its minor page faults and
// its processor time. A new process first maps each page of the server's
// shared memory it touches (the indexes' pages the rows go into: a month
// each in the list's index, which begins with the date), which the second
// save finds mapped; the rest of a save's time is the program's and the
// network's, the same in both.
void MedirPrimeiroSalvar(TDBanco &servidor, int &base, qint64 linhas)
{
    TSerie primeira, segunda, faltasPrimeira, faltasSegunda, cpuPrimeira, cpuSegunda;
    for (int r = 0; r < RODADAS; ++r) {
        std::unique_ptr<TDBanco> sessao = TDBanco::NovaConexao(servidor.Configuracao());
        PrepararReservaIdentificadores(*sessao);
        const TUsoServidor u0 = UsoDoProcessoServidor(*sessao);
        primeira.v.push_back(TaxaSalvarVarios(*sessao, 1000, base));
        base += 1;
        const TUsoServidor u1 = UsoDoProcessoServidor(*sessao);
        segunda.v.push_back(TaxaSalvarVarios(*sessao, 1000, base));
        base += 1;
        const TUsoServidor u2 = UsoDoProcessoServidor(*sessao);
        if (u0.Faltas >= 0 && u1.Faltas >= 0 && u2.Faltas >= 0) {
            faltasPrimeira.v.push_back(double(u1.Faltas - u0.Faltas));
            faltasSegunda.v.push_back(double(u2.Faltas - u1.Faltas));
        }
        if (u0.ProcessadorMs >= 0 && u1.ProcessadorMs >= 0 && u2.ProcessadorMs >= 0) {
            cpuPrimeira.v.push_back(u1.ProcessadorMs - u0.ProcessadorMs);
            cpuSegunda.v.push_back(u2.ProcessadorMs - u1.ProcessadorMs);
        }
    }
    std::printf("First save of a session as %s into %lld rows, 1,000 records (records/s): %-22s median %7.0f lowest "
                "%7.0f | the session's second %-22s median %7.0f | ratio %.2f\n",
                qPrintable(servidor.Conta), qlonglong(linhas), qPrintable(primeira.Runs("%.0f")), primeira.Mediana(),
                primeira.Pior(false), qPrintable(segunda.Runs("%.0f")), segunda.Mediana(),
                primeira.Mediana() / segunda.Mediana());
    if (!faltasPrimeira.v.empty())
        std::printf("  the session's server process, minor page faults: first save %-22s median %6.0f | second "
                    "%-22s median %6.0f\n",
                    qPrintable(faltasPrimeira.Runs("%.0f")), faltasPrimeira.Mediana(),
                    qPrintable(faltasSegunda.Runs("%.0f")), faltasSegunda.Mediana());
    if (!cpuPrimeira.v.empty())
        std::printf("  the session's server process, processor time (ms): first save %-22s median %6.1f | second "
                    "%-22s median %6.1f\n",
                    qPrintable(cpuPrimeira.Runs("%.1f")), cpuPrimeira.Mediana(), qPrintable(cpuSegunda.Runs("%.1f")),
                    cpuSegunda.Mediana());
    bench::MetaPeloMenos("first save of a session, 1,000 records", primeira.Mediana(), 5000, "records/s");
    bench::MetaPeloMenos("first save / the session's second", primeira.Mediana() / segunda.Mediana(), 0.8);
    std::fflush(stdout);
}

// The first save of a session alone (--salvar): the folder filled by the
// owner to 11/8 of its size, as part 3 finds it, and nothing else measured.
void MedirSoPrimeiroSalvar(TDBanco &dono, TDBanco &servidor, qint64 registros, int &base)
{
    const qint64 linhas = registros * 11 / 8;
    QElapsedTimer t;
    t.start();
    Povoar(dono.Conexao(), linhas);
    std::printf("\"Cotas Médias\" folder of %lld records (written in %.1f s)\n", qlonglong(linhas),
                t.nsecsElapsed() / 1e9);
    MedirPrimeiroSalvar(servidor, base, linhas);
}

// What the indexes of the list's sorts cost the saves: SalvarVarios of
// 10,000 new months with them and without them, in turn (dropped and made
// again by the tables' owner).
void MedirCustoIndices(TDBanco &dono, TDBanco &servidor, int &base, qint64 linhas)
{
    const TTabelaEsquema *tabela = nullptr;
    const QList<const TIndiceEsquema *> indices = IndicesDeOrdem(tabela);
    constexpr int N = 10000;
    TSerie com, sem;
    for (int r = 0; r < RODADAS; ++r) {
        com.v.push_back(TaxaSalvarVarios(servidor, N, base));
        base += (N + 1199) / 1200;
        for (const TIndiceEsquema *i : indices)
            Executar(dono.Conexao(), QStringLiteral("DROP INDEX ") + i->Nome);
        sem.v.push_back(TaxaSalvarVarios(servidor, N, base));
        base += (N + 1199) / 1200;
        for (const TIndiceEsquema *i : indices)
            Executar(dono.Conexao(), ComandoCriarIndice(TDialetoSQL::PostgreSQL, *tabela, *i));
    }
    QStringList nomes;
    for (const TIndiceEsquema *i : indices)
        nomes << i->Nome;
    std::printf("SalvarVarios of %d records into %lld rows with the %lld indexes of the sorts (%s) %-22s median %7.0f "
                "| without %-22s median %7.0f records/s | cost %.1f%%\n",
                N, qlonglong(linhas), qlonglong(indices.size()), qPrintable(nomes.join(QStringLiteral(", "))),
                qPrintable(com.Runs("%.0f")), com.Mediana(), qPrintable(sem.Runs("%.0f")), sem.Mediana(),
                100.0 * (1.0 - com.Mediana() / sem.Mediana()));
    bench::MetaAte("what the sorts' indexes cost a save", 100.0 * (1.0 - com.Mediana() / sem.Mediana()), 10, "%");
    std::fflush(stdout);
}

// Whether the definitions give the stage table server-only indexes of the sorts.
bool HaIndicesDeOrdem()
{
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
        if (t.Nome == QLatin1String("Cotas"))
            for (const TIndiceEsquema &i : t.Indices)
                if (i.SoServidores)
                    return true;
    return false;
}

// The "Cotas Médias" folder opened in the explorer itself (its window
// offscreen, 1200 x 800, its columns fitted to the rows it shows as it
// fits them), at the series limit given: the longest the window's thread
// was held from the folder chosen until its list was whole (the first page,
// the rows after it up to the limit, the count), another folder chosen
// between two runs; without a limit (0), until its first page and its count
// are in (the rows after it come as the view scrolls, on the list's own
// connection, whose log-in the first opening pays: told on its own). The
// explorer's own connection is a new one of the technician's login.
void MedirAberturaPasta(TDBanco &banco, qint64 registros)
{
    DefinirBanco(TDBanco::NovaConexao(banco.Configuracao()));
    const int maximoAntes = Config().MaxRegSeries;
    // The login is a technician's: the explorer shows the folders of one.
    const int nivelAntes = std::exchange(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    {
        const std::unique_ptr<TFormBanco> janela = ExploradorMostrado();
        TFormBanco &explorador = *janela;
        TUPasta *cotas = Pasta(*explorador.Pastas, QStringLiteral("Cotas Médias"));
        TUPasta *vazoes = Pasta(*explorador.Pastas, QStringLiteral("Vazões Médias"));
        const auto abrir = [&](TUPasta *pasta) {
            const TEspera e = MedirEspera([&] { explorador.SelecionarPasta(pasta); },
                                          [&] { return !explorador.Modelo->Contando() && !explorador.Modelo->Lendo(); });
            if (explorador.PastaAtual != pasta)
                Falhar(QStringLiteral("folder opened"), pasta->Titulo);
            return e;
        };
        std::printf("A folder opened in the explorer, its columns fitted, at %lld records (ms)\n",
                    qlonglong(registros));
        std::fflush(stdout);
        for (const int limite : {100, 1000, 5000, 0}) {
            Config().MaxRegSeries = limite;
            // The workers' connections, made by a first opening not counted.
            abrir(vazoes);
            const TEspera primeira = abrir(cotas);
            if (limite == 0)
                std::printf("  limit 0: first opening, the list's connection made: window held %.1f\n",
                            primeira.parada);
            TSerie ate, parada;
            for (int r = 0; r < RODADAS; ++r) {
                abrir(vazoes);
                const TEspera e = abrir(cotas);
                const qint64 esperadas = std::min<qint64>(limite > 0 ? limite : TModeloConsulta::TAMANHO_PAGINA,
                                                          explorador.Modelo->TotalConsulta());
                if (explorador.Modelo->rowCount() != esperadas)
                    Falhar(QStringLiteral("folder opened"),
                           QStringLiteral("%1 rows of %2").arg(explorador.Modelo->rowCount()).arg(esperadas));
                ate.v.push_back(e.ms);
                parada.v.push_back(e.parada);
            }
            const QByteArray rotulo =
                "limit " + QByteArray::number(limite) + (limite > 0 ? ": list whole" : ": first page and count");
            Linha(rotulo.constData(), ate);
            Linha("  window held at most", parada);
            const QByteArray meta = "longest the window was held while a folder opened, limit " + QByteArray::number(limite);
            bench::MetaAte(meta.constData(), parada.Mediana(), 300, "ms");
        }
    }
    Config().MaxRegSeries = maximoAntes;
    Usuario().TipoUsuario = nivelAntes;
    DefinirBanco(std::make_unique<TDBanco>());
    std::fflush(stdout);
}

// The longest the window's thread went without serving its timers while
// f ran (a timer of a millisecond on that thread: the gaps between its
// turns, from the start to the end of f).
double MaiorParadaDaJanela(const std::function<void()> &f)
{
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultima = 0, maior = 0;
    QTimer vigia;
    vigia.setTimerType(Qt::PreciseTimer);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        const qint64 agora = relogio.nsecsElapsed();
        maior = std::max(maior, agora - ultima);
        ultima = agora;
    });
    vigia.start(1);
    f();
    maior = std::max(maior, relogio.nsecsElapsed() - ultima);
    return maior / 1e6;
}

// The first folder of a session: a new explorer (its list's workers with no
// connection yet, as after a log-in) opens "Cotas Médias" at the series
// limit the program ships with, and without a limit (the list's reader
// logs in too), the program's wait window on its connection; the window's
// thread serves its events while the workers log in and take the first
// page's snapshot. The longest the window went without serving them, from
// the folder chosen until its list (its first page, without a limit),
// count and fingerprints are in: with the workers' log-in as the server
// gives it, and delayed a second more (a slow server).
void MedirPrimeiraPastaDaSessao(TDBanco &banco, qint64 registros)
{
    DefinirBanco(TDBanco::NovaConexao(banco.Configuracao()));
    TFormEsperaBloqueio espera;
    Banco()->DefinirEsperaBloqueio(&espera);
    const int maximoAntes = Config().MaxRegSeries;
    const int nivelAntes = std::exchange(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    for (const int limite : {TUConfig().MaxRegSeries, 0}) {
        Config().MaxRegSeries = limite;
        std::printf("First folder of a session, the list's workers logging in, at %lld records (limit %d; ms)\n",
                    qlonglong(registros), limite);
        for (const int atraso : {0, 1000}) {
            TTrabalhoConectado::DefinirAntesDaConexao(
                atraso > 0 ? std::function<void()>([atraso] { QThread::msleep(atraso); }) : std::function<void()>());
            TSerie parada, ate;
            for (int r = 0; r < RODADAS; ++r) {
                const std::unique_ptr<TFormBanco> janela = ExploradorMostrado();
                TFormBanco &explorador = *janela;
                TUPasta *cotas = Pasta(*explorador.Pastas, QStringLiteral("Cotas Médias"));
                QElapsedTimer relogio;
                relogio.start();
                parada.v.push_back(MaiorParadaDaJanela([&] {
                    explorador.SelecionarPasta(cotas);
                    while (explorador.Modelo->Contando() || explorador.Modelo->Lendo()
                           || explorador.Modelo->LendoVersoes())
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                }));
                ate.v.push_back(relogio.nsecsElapsed() / 1e6);
                if (explorador.PastaAtual != cotas || explorador.Modelo->rowCount() == 0)
                    Falhar(QStringLiteral("first folder of a session"), cotas->Titulo);
            }
            std::printf("  the workers' log-in delayed %d ms more\n", atraso);
            Linha(limite > 0 ? "list, count and fingerprints in" : "first page, count and fingerprints in", ate);
            Linha("  window held at most", parada);
            const QByteArray meta = "longest the window was held while the first folder of a session opened, limit " +
                                    QByteArray::number(limite) + ", log-in delayed " + QByteArray::number(atraso) +
                                    " ms";
            bench::MetaAte(meta.constData(), parada.Mediana(), 300, "ms");
        }
    }
    TTrabalhoConectado::DefinirAntesDaConexao(nullptr);
    Banco()->DefinirEsperaBloqueio(nullptr);
    Config().MaxRegSeries = maximoAntes;
    Usuario().TipoUsuario = nivelAntes;
    DefinirBanco(std::make_unique<TDBanco>());
    std::fflush(stdout);
}

// Sessions of the user's in a transaction or a statement (a list's
// snapshot kept, or being ended).
int SessoesOciosasEmTransacao(TDBanco &banco)
{
    QSqlQuery q(banco.Conexao());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE usename = current_user "
                               "AND COALESCE(state, '') <> 'idle' AND pid <> pg_backend_pid()"))
        || !q.next())
        Falhar(QStringLiteral("pg_stat_activity"), q.lastError().text());
    return q.value(0).toInt();
}

// The list without a limit in the explorer ("Nas séries:" 0), on a folder of
// registros records, its idle bound a fifth of a second: scrolled to 100,000
// rows shown (unsorted, and sorted by Data), then left idle past the bound
// (its snapshot ended: no session of the user's left in a transaction), the
// view scrolls on: the longest the window's thread was held through the
// seam (the first page after it read by the keys of the last row shown, in
// a new snapshot) and the next pages; and, a heading clicked (Data), the
// list sorted on the worker: the longest hold until the first page and the
// count are in, the rows then listed (one page), and, idle past the bound,
// the second page shown while the first page's snapshot has ended.
void MedirListaSemLimite(TDBanco &banco, qint64 registros)
{
    constexpr int MOSTRADAS = 100000;
    constexpr int OCIO_MS = 200;
    DefinirBanco(TDBanco::NovaConexao(banco.Configuracao()));
    TFormEsperaBloqueio espera;
    Banco()->DefinirEsperaBloqueio(&espera);
    const int maximoAntes = std::exchange(Config().MaxRegSeries, 0);
    const int nivelAntes = std::exchange(Usuario().TipoUsuario, NIVEL_USUARIO_TECNICO);
    std::unique_ptr<TDBanco> observador = TDBanco::NovaConexao(banco.Configuracao());
    const auto ocioso = [&](TModeloConsulta &m) {
        QElapsedTimer relogio;
        relogio.start();
        while (m.Contando() || m.Lendo() || m.LendoLista() || SessoesOciosasEmTransacao(*observador) > 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (relogio.elapsed() > 60000)
                Falhar(QStringLiteral("idle list"), QStringLiteral("a session of the list kept its transaction"));
        }
    };
    std::printf("\nA list without a limit at %lld records, idle after %d ms (ms)\n", qlonglong(registros), OCIO_MS);
    for (const char *ordem : {"", "Data"}) {
        TSerie rolagem, costura, paradaCostura;
        for (int r = 0; r < RODADAS; ++r) {
            const std::unique_ptr<TFormBanco> janela = ExploradorMostrado();
            TFormBanco &explorador = *janela;
            TModeloConsulta &m = *explorador.Modelo;
            m.OcioInstantaneaMs = OCIO_MS;
            // The sort read at once, as a small list's: the scroll is what is measured.
            m.MinimoOrdenarEmSegundoPlano = registros + 1;
            explorador.SelecionarPasta(Pasta(*explorador.Pastas, QStringLiteral("Cotas Médias")));
            ocioso(m);
            if (*ordem) {
                int coluna = -1;
                for (int c = 0; c < m.columnCount(); ++c)
                    if (m.Campos().at(c).compare(QLatin1String(ordem), Qt::CaseInsensitive) == 0)
                        coluna = c;
                explorador.ClicarTitulo(coluna);
                ocioso(m);
            }
            QElapsedTimer relogio;
            relogio.start();
            while (m.rowCount() < MOSTRADAS && m.canFetchMore())
                m.fetchMore(QModelIndex());
            rolagem.v.push_back(relogio.nsecsElapsed() / 1e6);
            if (m.rowCount() < MOSTRADAS)
                Falhar(QStringLiteral("scroll"), QString::number(m.rowCount()));
            ocioso(m);
            const int antes = m.rowCount();
            double primeira = 0;
            paradaCostura.v.push_back(MaiorParadaDaJanela([&] {
                primeira = Ms([&] { m.fetchMore(QModelIndex()); });
                for (int k = 0; k < 7; ++k)
                    m.fetchMore(QModelIndex());
            }));
            costura.v.push_back(primeira);
            if (m.rowCount() != antes + 8 * TModeloConsulta::TAMANHO_PAGINA)
                Falhar(QStringLiteral("seam"), QString::number(m.rowCount() - antes));
        }
        std::printf("  %s\n", *ordem ? "sorted by Data" : "unsorted (the records' order)");
        Linha("scroll to 100,000 rows", rolagem);
        Linha("first page after the seam", costura);
        Linha("  window held at most", paradaCostura);
        const QByteArray meta = QByteArray("longest the window was held through the seam after 100,000 rows, ") +
                                (*ordem ? "sorted" : "unsorted");
        bench::MetaAte(meta.constData(), paradaCostura.Mediana(), 300, "ms");
    }
    {
        TSerie primeira, paradaPrimeira, segunda, paradaSegunda;
        int linhas = 0;
        for (int r = 0; r < RODADAS; ++r) {
            const std::unique_ptr<TFormBanco> janela = ExploradorMostrado();
            TFormBanco &explorador = *janela;
            TModeloConsulta &m = *explorador.Modelo;
            m.OcioInstantaneaMs = OCIO_MS;
            explorador.SelecionarPasta(Pasta(*explorador.Pastas, QStringLiteral("Cotas Médias")));
            ocioso(m);
            int coluna = -1;
            for (int c = 0; c < m.columnCount(); ++c)
                if (m.Campos().at(c).compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0)
                    coluna = c;
            QElapsedTimer relogio;
            relogio.start();
            paradaPrimeira.v.push_back(MaiorParadaDaJanela([&] {
                explorador.ClicarTitulo(coluna);
                while (m.Lendo())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            }));
            primeira.v.push_back(relogio.nsecsElapsed() / 1e6);
            linhas = m.rowCount();
            ocioso(m);
            double ms = 0;
            paradaSegunda.v.push_back(MaiorParadaDaJanela([&] { ms = Ms([&] { m.fetchMore(QModelIndex()); }); }));
            segunda.v.push_back(ms);
            if (m.rowCount() != linhas + TModeloConsulta::TAMANHO_PAGINA)
                Falhar(QStringLiteral("second page"), QString::number(m.rowCount()));
        }
        std::printf("  a heading clicked (Data), sorted on the worker: %d rows listed once it is in\n", linhas);
        Linha("first page and count in", primeira);
        Linha("  window held at most", paradaPrimeira);
        Linha("second page, its snapshot new", segunda);
        Linha("  window held at most", paradaSegunda);
        bench::MetaAte("rows listed once a sort without a limit is in, a page", linhas,
                       TModeloConsulta::TAMANHO_PAGINA, "rows");
        bench::MetaAte("longest the window was held until a sort without a limit showed its first page",
                       paradaPrimeira.Mediana(), 300, "ms");
        bench::MetaAte("longest the window was held while its second page came", paradaSegunda.Mediana(), 300, "ms");
    }
    Banco()->DefinirEsperaBloqueio(nullptr);
    Config().MaxRegSeries = maximoAntes;
    Usuario().TipoUsuario = nivelAntes;
    observador.reset();
    DefinirBanco(std::make_unique<TDBanco>());
    std::fflush(stdout);
}

void MedirPasta(TDBanco &dono, TDBanco &banco, const QString &esquema, qint64 registros, bool todasColunas,
                int &proximaEstacao)
{
    QElapsedTimer t;
    t.start();
    Povoar(dono.Conexao(), registros);
    std::printf("\n\"Cotas Médias\" folder of %lld records (written in %.1f s; three runs of each)\n",
                qlonglong(registros), t.nsecsElapsed() / 1e9);
    std::fflush(stdout);
    TUPastas pastas;
    TUPasta *cotas = Pasta(pastas, QStringLiteral("Cotas Médias"));
    const TSqlParametros base = TConsultaPasta::MontarSelecaoBaseParametros(banco, *cotas);
    const TSqlParametros contagem = TConsultaPasta::MontarContagemParametros(banco, *cotas);
#ifdef TARVO_COM_LIBPQ
    TLibpq pq(esquema);
#endif

    // The count.
    TSerie programa, referencia;
    qint64 contados = 0, contadosPsql = 0;
    for (int r = 0; r < RODADAS; ++r) {
        programa.v.push_back(Ms([&] {
            TDConsulta c(banco);
            c.Abrir(contagem);
            contados = c.LerValor(c.Colunas().value(0)).toLongLong();
        }));
#ifdef TARVO_COM_LIBPQ
        referencia.v.push_back(Ms([&] {
            PGresult *q = PQexec(pq.Conexao(), "SELECT COUNT(*) FROM Cotas WHERE Importado = 0 AND Temporario = 0 "
                                               "AND Removido = 0 AND MediaDiaria = 1");
            contadosPsql = QByteArray(PQgetvalue(q, 0, 0)).toLongLong();
            PQclear(q);
        }));
#endif
    }
    std::printf("Count\n");
    Linha("program (folder count)", programa);
#ifdef TARVO_COM_LIBPQ
    Linha("psql's plain COUNT(*)", referencia);
    bench::Imprimir("  ratio %.2f (worst run %.2f; goal <= 1.5); counted %lld and %lld\n",
                    programa.Mediana() / referencia.Mediana(), programa.Pior() / referencia.Mediana(),
                    qlonglong(contados), qlonglong(contadosPsql));
    bench::MetaAte("folder count / psql's count", programa.Mediana() / referencia.Mediana(), 1.5);
#endif
    std::fflush(stdout);

    // The folder as the explorer opens it by default: unsorted, with the
    // limit of the default options, its count on the list's worker and its
    // rows' fingerprints read by the kind's reader where the explorer reads
    // them on a server (on a worker of their own); the time until its first
    // page shows, and until the fingerprints of its rows are kept. Beside it,
    // for reference, the same page with its fingerprints read on the
    // window's connection before it shows.
    const int limiteExplorador = TConsultaPasta::Limite(*cotas, TUConfig());
    const bool versoesDoExplorador = TModeloConsulta::VersoesEmSegundoPlanoPara(banco);
    for (const bool versoesNoTrabalhador : {versoesDoExplorador, !versoesDoExplorador}) {
        TSerie primeira, versoes, parada;
        int lidas = 0;
        qsizetype guardadas = 0;
        TVetorPersistenteID ids;
        // One model for every round, as the explorer keeps one for its life:
        // its workers' connections are made by its first folder (the round
        // not counted) and kept from one folder to the next.
        TModeloConsulta lista;
        lista.ContarEmSegundoPlano = true;
        lista.VersoesEmSegundoPlano = versoesNoTrabalhador;
        lista.DefinirLeitorVersoes(TComandosRegistros::LeitorVersoes(*cotas));
        for (int r = -1; r < RODADAS; ++r) {
            double aberta = 0;
            const TEspera espera = MedirEspera(
                [&] { aberta = Ms([&] { lista.Abrir(banco, base, limiteExplorador, contagem); }); },
                [&] { return !lista.LendoVersoes(); });
            if (r >= 0) {
                primeira.v.push_back(aberta);
                versoes.v.push_back(espera.ms);
                parada.v.push_back(espera.parada);
            }
            lidas = lista.LinhasLidas();
            ids.clear();
            for (int i = 0; i < lidas; ++i)
                ids << lista.RegistroID(i);
            guardadas = lista.Versoes(ids).size();
            EsperarContagem(lista);
            lista.Fechar();
        }
        if (lidas < (limiteExplorador > 0 ? std::min(LINHAS_PAGINA, limiteExplorador) : LINHAS_PAGINA) || guardadas != lidas)
            Falhar(QStringLiteral("default page"), QStringLiteral("%1 rows, %2 fingerprints").arg(lidas).arg(guardadas));
        const bool doExplorador = versoesNoTrabalhador == versoesDoExplorador;
        std::printf("Default first page, unsorted (%d rows shown, limit %d; count on the worker; fingerprints %s%s)\n",
                    lidas, limiteExplorador,
                    versoesNoTrabalhador ? "on a worker of their own" : "read on the window's connection first",
                    doExplorador ? ", as the explorer reads it" : ", for reference");
        Linha("first page shown after", primeira);
        Linha("its fingerprints kept after", versoes);
        Linha("longest the window was held", parada);
        if (doExplorador) {
            bench::MetaAte("default first page, unsorted, with fingerprints", primeira.Mediana(), 100, "ms");
            bench::MetaAte("default first page's fingerprints kept", versoes.Mediana(), 100, "ms");
        }
        std::fflush(stdout);
    }

    // The sorted first pages, as the explorer reads them: the folder opened
    // with the explorer's limit and counted, then a click on a column heading
    // sorts it on the list's worker, the first page and its rows'
    // fingerprints read there; the time until the page shows, and the
    // longest the window's thread was held meanwhile.
    std::printf("First %d rows sorted by %s, as the explorer reads them (ms)\n", LINHAS_PAGINA,
                todasColunas ? "each default column" : "EstacaoCodigo, Data and Media");
    double piorPrograma = 0, piorReferencia = 0, piorMedia = 0, piorParada = 0;
    QString maisLenta, maisParada;
    TModeloConsulta explorador;
    explorador.ContarEmSegundoPlano = true;
    explorador.OrdenarEmSegundoPlano = true;
    explorador.DefinirLeitorVersoes(TComandosRegistros::LeitorVersoes(*cotas));
    for (const TUColuna *c : TConsultaPasta::ColunasResultado(*cotas)) {
        const QString campo = c->MetaDado->Campo.trimmed();
        if (campo.compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0)
            continue;
        if (!todasColunas && !QStringList{QStringLiteral("EstacaoCodigo"), QStringLiteral("Data"),
                                          QStringLiteral("Media")}
                                 .contains(campo, Qt::CaseInsensitive))
            continue;
        for (int ordem : {TBItemConsulta::ORDEM_CRESCENTE, TBItemConsulta::ORDEM_DECRESCENTE}) {
            const QList<TColunaOrdem> colunas{TColunaOrdem(campo, ordem)};
            const TSqlParametros sql = TConsultaPasta::JuntarOrdem(base, colunas);
            // As the explorer sorts: the first page through the folder's
            // quick statement where it has one, the list's own statement
            // with its ties broken by the record.
            const TModeloConsulta::TPrimeirasLinhas primeiras = [&](int n) {
                return TConsultaPasta::MontarPrimeirasLinhasParametros(banco, *cotas, colunas, n);
            };
            const TSqlParametros pagina = primeiras(LINHAS_PAGINA);
            TSerie p, ref, inteira, parada;
            const TSqlParametros desempatada = TConsultaPasta::JuntarOrdem(base, TConsultaPasta::OrdemDesempatada(colunas));
            for (int r = 0; r < RODADAS; ++r) {
                explorador.Abrir(banco, base, LINHAS_PAGINA, contagem);
                EsperarContagem(explorador);
                QString erro;
                const TEspera espera = MedirOrdenada(
                    explorador, [&] { explorador.Reordenar(banco, desempatada, contagem, primeiras); }, erro);
                if (!erro.isEmpty() || explorador.LinhasLidas() != LINHAS_PAGINA)
                    Falhar(QStringLiteral("sorted page"),
                           QStringLiteral("%1 rows %2").arg(explorador.LinhasLidas()).arg(erro));
                TVetorPersistenteID ids;
                for (int i = 0; i < explorador.LinhasLidas(); ++i)
                    ids << explorador.RegistroID(i);
                if (explorador.Versoes(ids).size() != ids.size())
                    Falhar(QStringLiteral("sorted page"), QStringLiteral("fingerprints missing"));
                p.v.push_back(espera.ms);
                parada.v.push_back(espera.parada);
#ifdef TARVO_COM_LIBPQ
                // psql on the same statement; and on the whole list cut by
                // LIMIT, as the page was read before.
                if (!pagina.Texto.isEmpty())
                    ref.v.push_back(Ms([&] { pq.Ler(pagina); }));
                TSqlParametros limitada = sql;
                limitada.Texto += QStringLiteral(" LIMIT ?");
                limitada.Parametros << LINHAS_PAGINA;
                inteira.v.push_back(Ms([&] { pq.Ler(limitada); }));
#endif
            }
            const QString rotulo = campo + (ordem == TBItemConsulta::ORDEM_CRESCENTE ? QStringLiteral(" ASC")
                                                                                      : QStringLiteral(" DESC"));
            std::printf("  %-22s page shown %-24s median %7.1f worst %7.1f | window held %-24s median %7.1f "
                        "| psql same statement %7.1f | psql whole list with LIMIT %7.1f%s\n",
                        qPrintable(rotulo), qPrintable(p.Runs()), p.Mediana(), p.Pior(), qPrintable(parada.Runs()),
                        parada.Mediana(), ref.Mediana(), inteira.Mediana(),
                        pagina.Texto.isEmpty() ? " (no quick page)" : "");
            if (parada.Pior() > piorParada) {
                piorParada = parada.Pior();
                maisParada = rotulo;
            }
            if (campo.compare(QStringLiteral("Media"), Qt::CaseInsensitive) == 0)
                piorMedia = std::max(piorMedia, p.Mediana());
            if (p.Mediana() > piorPrograma) {
                piorPrograma = p.Mediana();
                piorReferencia = ref.Mediana();
                maisLenta = rotulo;
            }
        }
        std::fflush(stdout);
    }
    bench::Imprimir("  slowest sorted first page: %s, median %.1f ms (psql %.1f ms; goal < 300 ms)\n",
                    qPrintable(maisLenta), piorPrograma, piorReferencia);
    bench::MetaAte("slowest sorted first page", piorPrograma, 300, "ms");
    bench::Imprimir("  longest the window was held while a sorted page came: %s, %.1f ms in its worst run "
                    "(goal < 300 ms)\n",
                    qPrintable(maisParada), piorParada);
    bench::MetaAte("longest the window was held while a sorted page came", piorParada, 300, "ms");
    explorador.Fechar();
    bench::MetaAte("first page sorted by \"Média (cm)\"", piorMedia, 300, "ms");

    // The count as the explorer makes it: on the list's worker, from the
    // folder's opening until its count is known. The list lives on from one
    // folder to the next, as the explorer's does: its worker's connection is
    // opened by the first count only (run 1); before, every count opened one.
    TModeloConsulta modelo;
    modelo.ContarEmSegundoPlano = true;
    const auto esperarContagem = [&] { EsperarContagem(modelo); };
    {
        TSerie abertura, contagemLista;
        for (int r = 0; r < RODADAS; ++r) {
            std::unique_ptr<TDBanco> nova;
            abertura.v.push_back(Ms([&] { nova = TDBanco::NovaConexao(banco.Configuracao()); }));
            nova.reset();
        }
        qint64 contadosLista = 0;
        for (int r = 0; r < RODADAS; ++r) {
            contagemLista.v.push_back(Ms([&] {
                modelo.Abrir(banco, base, LINHAS_PAGINA, contagem);
                esperarContagem();
            }));
            contadosLista = modelo.TotalConsulta();
        }
        std::printf("Count on the list's worker, from the folder's opening until counted (ms; run 1 opens the "
                    "worker's connection)\n");
        Linha("list count", contagemLista);
        std::printf("  counted %lld\n", qlonglong(contadosLista));
        Linha("a new connection (each count paid one before)", abertura);
        std::fflush(stdout);
    }

    // A folder change while the previous folder is still being counted: the
    // time until the new folder's list shows (the old count cancelled on the
    // server and waited for).
    {
        TUPasta *vazoes = Pasta(pastas, QStringLiteral("Vazões Médias"));
        const TSqlParametros outra = TConsultaPasta::MontarSelecaoBaseParametros(banco, *vazoes);
        const TSqlParametros outraContagem = TConsultaPasta::MontarContagemParametros(banco, *vazoes);
        TSerie troca;
        int contando = 0;
        for (int r = 0; r < RODADAS; ++r) {
            modelo.Abrir(banco, base, LINHAS_PAGINA, contagem);
            contando += modelo.Contando();
            troca.v.push_back(Ms([&] { modelo.Abrir(banco, outra, LINHAS_PAGINA, outraContagem); }));
            esperarContagem();
        }
        modelo.Fechar();
        std::printf("Folder change from \"Cotas Médias\" while it is counted (%d of %d runs) to \"Vazões Médias\" "
                    "(ms)\n",
                    contando, RODADAS);
        Linha("new list shown after", troca);
        bench::MetaAte("new list shown after a folder change", troca.Mediana(), 200, "ms");
    }

    // The whole folder read to its end, row after row, as a stream: through
    // the driver's bulk read (a block of rows at a time into the rows the
    // list keeps), and through the Qt driver value by value, as before.
    {
        TSerie lista, memoriaLista, programa2, qtsql, referencia2, memoria, memoriaQt, memoriaRef, psql, memoriaPsql;
        qint64 lidasLista = 0, lidas = 0, lidasQt = 0, lidasRef = 0;
        for (int r = 0; r < RODADAS; ++r) {
            long pico = 0;
            // The explorer's list: every row read and kept (LerTudo, which
            // Abrir runs when no count is asked).
            lista.v.push_back(Ms([&] {
                const long antes = ZerarPico();
                TModeloConsulta modelo;
                modelo.Abrir(banco, base, 0);
                lidasLista = modelo.LinhasLidas();
                pico = CrescimentoPico(antes);
            }));
            memoriaLista.v.push_back(pico / 1024.0);
            programa2.v.push_back(Ms([&] {
                const long antes = ZerarPico();
                const std::unique_ptr<TDLeituraLinhas> leitura = banco.Driver()->AbrirLeitura(base);
                QList<QVariantList> bloco;
                lidas = 0;
                qint64 nulos = 0;
                while (leitura->Ler(bloco, TDLeituraLinhas::LINHAS_BLOCO) > 0) {
                    for (const QVariantList &linha : std::as_const(bloco))
                        for (const QVariant &v : linha)
                            nulos += v.isNull();
                    lidas += bloco.size();
                    bloco.clear();
                }
                pico = CrescimentoPico(antes) + (nulos < 0 ? 1 : 0);
            }));
            memoria.v.push_back(pico / 1024.0);
            qtsql.v.push_back(Ms([&] {
                const long antes = ZerarPico();
                QSqlQuery q(banco.Conexao());
                q.setForwardOnly(true);
                q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
                if (!ExecutarComando(q, base))
                    Falhar(QStringLiteral("whole folder"), q.lastError().text());
                const int colunas = q.record().count();
                lidasQt = 0;
                qint64 nulos = 0;
                while (q.next()) {
                    for (int c = 0; c < colunas; ++c)
                        nulos += q.value(c).isNull();
                    ++lidasQt;
                }
                pico = CrescimentoPico(antes) + (nulos < 0 ? 1 : 0);
            }));
            memoriaQt.v.push_back(pico / 1024.0);
#ifdef TARVO_COM_LIBPQ
            long picoRef = 0;
            referencia2.v.push_back(Ms([&] { lidasRef = pq.Ler(base, &picoRef); }));
            memoriaRef.v.push_back(picoRef / 1024.0);
#endif
            long picoPsql = 0;
            psql.v.push_back(PsqlMs(esquema, base, picoPsql));
            memoriaPsql.v.push_back(picoPsql / 1024.0);
        }
        std::printf("Whole folder read to its end (%lld, %lld, %lld and %lld rows; %d columns)\n",
                    qlonglong(lidasLista), qlonglong(lidas),
                    qlonglong(lidasQt), qlonglong(lidasRef), int(TConsultaPasta::ColunasResultado(*cotas).size()));
        Linha("explorer's list, every row kept", lista);
        Linha("explorer's list peak growth", memoriaLista, "MB");
        Linha("program, driver's bulk read", programa2);
        Linha("program peak growth", memoria, "MB");
        Linha("Qt driver, value by value", qtsql);
        Linha("Qt driver peak growth", memoriaQt, "MB");
        Linha("psql (output to /dev/null)", psql);
        Linha("psql's peak memory", memoriaPsql, "MB");
        bench::Imprimir("  ratio to psql: explorer's list %.2f (worst run %.2f; goal <= 2), bulk read alone %.2f "
                        "(worst run %.2f), Qt driver's %.2f\n",
                        lista.Mediana() / psql.Mediana(), lista.Pior() / psql.Mediana(),
                        programa2.Mediana() / psql.Mediana(), programa2.Pior() / psql.Mediana(),
                        qtsql.Mediana() / psql.Mediana());
        bench::MetaAte("whole folder, explorer's list / psql", lista.Mediana() / psql.Mediana(), 2.0);
#ifdef TARVO_COM_LIBPQ
        Linha("libpq whole result", referencia2);
        Linha("libpq peak growth", memoriaRef, "MB");
        std::printf("  ratio to libpq %.2f (worst run %.2f)\n", programa2.Mediana() / referencia2.Mediana(),
                    programa2.Pior() / referencia2.Mediana());
#endif
    }
    std::fflush(stdout);

    // A folder change 100, 200 and 300 ms after the previous folder opened,
    // its count running on the list's worker, on a folder grown to 11/8 of
    // its size (1.1 M records by default): the time until the new folder's
    // list shows (the count cancelled on the server through its own
    // statement, no new connection, and waited for).
    {
        const qint64 maior = registros * 11 / 8;
        QElapsedTimer povoamento;
        povoamento.start();
        Povoar(dono.Conexao(), maior, registros);
        std::printf("\nFolder change while \"Cotas Médias\" is counted, at %lld records (grown in %.1f s)\n",
                    qlonglong(maior), povoamento.nsecsElapsed() / 1e9);
        MedirPrimeiroSalvar(banco, proximaEstacao, maior);
        if (HaIndicesDeOrdem())
            MedirCustoIndices(dono, banco, proximaEstacao, maior);
        else
            std::printf("(no server-only index of the sorts in the definitions: their cost not measured)\n");
        // The folder's count with the server's plan (parallel workers) and
        // without parallel workers, as the list's worker counts, in turn.
        {
            TSerie paralela, semParalelos;
            for (int r = 0; r < RODADAS; ++r) {
                const auto contar = [&] {
                    TDConsulta c(banco);
                    c.Abrir(contagem);
                    return c.LerValor(c.Colunas().value(0)).toLongLong();
                };
                paralela.v.push_back(Ms([&] { contar(); }));
                semParalelos.v.push_back(Ms([&] {
                    const TLeituraDePagina semParalelosNaLeitura(banco);
                    contar();
                }));
            }
            Linha("count, server's plan", paralela);
            Linha("count, no parallel workers", semParalelos);
        }
        TUPasta *vazoes = Pasta(pastas, QStringLiteral("Vazões Médias"));
        const TSqlParametros outra = TConsultaPasta::MontarSelecaoBaseParametros(banco, *vazoes);
        const TSqlParametros outraContagem = TConsultaPasta::MontarContagemParametros(banco, *vazoes);
        TModeloConsulta lista;
        lista.ContarEmSegundoPlano = true;
        const auto esperarLista = [&] { EsperarContagem(lista); };
        // The worker's connection opened before the runs, as in a session.
        lista.Abrir(banco, outra, 0, outraContagem);
        esperarLista();
        TSerie todas;
        for (int atraso : {100, 200, 300}) {
            TSerie troca;
            int contando = 0;
            for (int r = 0; r < RODADAS; ++r) {
                lista.Abrir(banco, base, 0, contagem);
                QEventLoop espera;
                QTimer::singleShot(atraso, &espera, &QEventLoop::quit);
                espera.exec();
                contando += lista.Contando();
                troca.v.push_back(Ms([&] { lista.Abrir(banco, outra, 0, outraContagem); }));
                esperarLista();
            }
            todas.v.insert(todas.v.end(), troca.v.begin(), troca.v.end());
            const QByteArray rotulo = QByteArray::number(atraso) + " ms after (" + QByteArray::number(contando)
                + " of " + QByteArray::number(RODADAS) + " counting)";
            Linha(rotulo.constData(), troca);
            const QByteArray meta = "folder change " + QByteArray::number(atraso) + " ms after opening, 1.1 M";
            bench::MetaAte(meta.constData(), troca.Mediana(), 200, "ms");
        }
        lista.Fechar();
        Linha("all nine changes", todas);
    }
    std::fflush(stdout);

    // A folder opened again with the sort it kept, at 1.1 M records, as the
    // explorer opens it: read on the list's worker (its first page through
    // the folder's quick statement, the fingerprints of its rows in the same
    // snapshot), the window's thread serving its events meanwhile; the time
    // until the page shows and the longest the thread was held, beside the
    // same page read on the window's thread, as a folder was opened before.
    {
        std::printf("Folder opened with its kept sort, at %lld records (first %d rows; ms)\n",
                    qlonglong(registros * 11 / 8), LINHAS_PAGINA);
        TModeloConsulta explorador;
        explorador.ContarEmSegundoPlano = true;
        explorador.OrdenarEmSegundoPlano = true;
        explorador.VersoesEmSegundoPlano = TModeloConsulta::VersoesEmSegundoPlanoPara(banco);
        explorador.DefinirLeitorVersoes(TComandosRegistros::LeitorVersoes(*cotas));
        // The workers' connections, made by a first folder not counted.
        explorador.Abrir(banco, base, LINHAS_PAGINA, contagem);
        EsperarContagem(explorador);
        double piorParada = 0, piorNaJanela = 0;
        QString maisParada;
        for (const QString &campo : {QStringLiteral("EstacaoCodigo"), QStringLiteral("Data"), QStringLiteral("Media")}) {
            const QList<TColunaOrdem> colunas{TColunaOrdem(campo, TBItemConsulta::ORDEM_DECRESCENTE)};
            const TModeloConsulta::TPrimeirasLinhas primeiras = [&](int n) {
                return TConsultaPasta::MontarPrimeirasLinhasParametros(banco, *cotas, colunas, n);
            };
            const TSqlParametros desempatada =
                TConsultaPasta::JuntarOrdem(base, TConsultaPasta::OrdemDesempatada(colunas));
            TSerie pagina, parada, naJanela;
            for (int r = 0; r < RODADAS; ++r) {
                QString erro;
                const TEspera espera = MedirOrdenada(
                    explorador,
                    [&] { explorador.AbrirOrdenada(banco, desempatada, LINHAS_PAGINA, contagem, primeiras); }, erro);
                if (!erro.isEmpty() || explorador.LinhasLidas() != LINHAS_PAGINA)
                    Falhar(QStringLiteral("kept sort"), QStringLiteral("%1 rows %2").arg(explorador.LinhasLidas()).arg(erro));
                EsperarContagem(explorador);
                pagina.v.push_back(espera.ms);
                parada.v.push_back(espera.parada);
                // As before: the sorted page read on the window's thread.
                naJanela.v.push_back(Ms([&] { explorador.Abrir(banco, desempatada, LINHAS_PAGINA, contagem, primeiras); }));
                EsperarContagem(explorador);
            }
            std::printf("  %-22s page shown %-24s median %7.1f | window held %-24s median %7.1f worst %7.1f "
                        "| read on the window's thread %-24s median %7.1f\n",
                        qPrintable(campo + QStringLiteral(" DESC")), qPrintable(pagina.Runs()), pagina.Mediana(),
                        qPrintable(parada.Runs()), parada.Mediana(), parada.Pior(), qPrintable(naJanela.Runs()),
                        naJanela.Mediana());
            if (parada.Pior() > piorParada) {
                piorParada = parada.Pior();
                maisParada = campo;
            }
            piorNaJanela = std::max(piorNaJanela, naJanela.Mediana());
        }
        explorador.Fechar();
        bench::Imprimir("  longest the window was held while a folder opened with its kept sort: %s, %.1f ms in its "
                        "worst run (on the window's thread: up to %.1f ms; goal < 300 ms)\n",
                        qPrintable(maisParada), piorParada, piorNaJanela);
        bench::MetaAte("longest the window was held while a folder opened with its kept sort, 1.1 M", piorParada, 300,
                       "ms");
    }
    std::fflush(stdout);

    MedirAberturaPasta(banco, registros * 11 / 8);
    MedirPrimeiraPastaDaSessao(banco, registros * 11 / 8);
    MedirEsperaVersoes(dono, banco, *cotas, base, contagem);
    MedirEsperaAtrasDeBloqueio(dono, banco, registros * 11 / 8);
}

} // namespace

int main(int argc, char **argv)
{
    // The explorer's window is measured offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every figure printed with a point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    if (qEnvironmentVariableIsEmpty("TARVO_PG_DSN")) {
        std::fprintf(stderr, "no server: eval \"$(tools/pg-start.sh)\" first\n");
        return 1;
    }
    QList<int> tamanhos;
    qint64 pasta = -1;  // 8 times the largest size unless named
    bool todasColunas = false;
    bool soSalvar = false;
    bool soBloqueio = false;
    bool soPrimeiraPasta = false;
    bool soListaSemLimite = false;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--todas"))
            todasColunas = true;
        else if (a == QLatin1String("--salvar"))
            soSalvar = true;
        else if (a == QLatin1String("--bloqueio"))
            soBloqueio = true;
        else if (a == QLatin1String("--primeira-pasta"))
            soPrimeiraPasta = true;
        else if (a == QLatin1String("--sem-limite"))
            soListaSemLimite = true;
        else if (a.startsWith(QLatin1String("--pasta=")))
            pasta = a.mid(8).toLongLong();
        else
            tamanhos << a.toInt();
    }
    if (tamanhos.isEmpty())
        tamanhos = {1000, 10000, 100000};
    if (pasta < 0)
        pasta = 8LL * std::max(0, *std::max_element(tamanhos.cbegin(), tamanhos.cend()));
    DefinirUsuarioResponsavel(1, QString());

    QString esquema, papelTecnico;
    auto dono = ConectarServidor(esquema);
    auto servidor = ConectarTecnico(*dono, esquema, papelTecnico);
    std::printf("measured as %s, a technician's login (not the superuser)\n", qPrintable(papelTecnico));
    {
        QSqlQuery q(servidor->Conexao());
        QStringList ajustes;
        for (const char *nome : {"fsync", "synchronous_commit", "full_page_writes", "huge_pages", "shared_buffers"})
            if (q.exec(QStringLiteral("SHOW ") + QLatin1String(nome)) && q.next())
                ajustes << QLatin1String(nome) + QLatin1Char('=') + q.value(0).toString();
        std::printf("server: %s\n\n", qPrintable(ajustes.join(QLatin1Char(' '))));
    }
#ifdef TARVO_COM_LIBPQ
    TLibpq pq(esquema);
#else
    std::printf("(built without libpq: no reference figures)\n");
#endif
    int base = 30000000;
    if (soBloqueio || soPrimeiraPasta || soListaSemLimite) {
        const qint64 registros = pasta > 0 ? pasta : (soListaSemLimite ? 1000000 : 800000);
        Povoar(dono->Conexao(), registros);
        if (soPrimeiraPasta)
            MedirPrimeiraPastaDaSessao(*servidor, registros);
        if (soListaSemLimite)
            MedirListaSemLimite(*servidor, registros);
        if (soBloqueio)
            MedirEsperaAtrasDeBloqueio(*dono, *servidor, registros);
        servidor.reset();
        Executar(dono->Conexao(), QStringLiteral("DROP SCHEMA ") + esquema + QStringLiteral(" CASCADE"));
        Executar(dono->Conexao(), QStringLiteral("DROP ROLE ") + papelTecnico);
        bench::ResumoMetas();
        return 0;
    }
    if (soSalvar) {
        MedirSoPrimeiroSalvar(*dono, *servidor, pasta > 0 ? pasta : 800000, base);
        servidor.reset();
        Executar(dono->Conexao(), QStringLiteral("DROP SCHEMA ") + esquema + QStringLiteral(" CASCADE"));
        Executar(dono->Conexao(), QStringLiteral("DROP ROLE ") + papelTecnico);
        bench::ResumoMetas();
        return 0;
    }
    std::printf("SalvarVarios of new daily-stage months, one transaction (records/s; three runs)\n");
    double proximoId = 900000000;
    for (int n : tamanhos) {
        if (n <= 0)
            continue;
        TSerie programa, referencia;
        for (int r = 0; r < RODADAS; ++r) {
            programa.v.push_back(TaxaSalvarVarios(*servidor, n, base));
            base += (n + 1199) / 1200;
#ifdef TARVO_COM_LIBPQ
            referencia.v.push_back(TaxaLibpq(pq, n, base, proximoId));
            proximoId += n;
            base += (n + 1199) / 1200;
#endif
        }
        std::printf("  %7d records: program %-22s median %7.0f lowest %7.0f", n, qPrintable(programa.Runs("%.0f")),
                    programa.Mediana(), programa.Pior(false));
#ifdef TARVO_COM_LIBPQ
        bench::Imprimir(" | libpq prepared %-22s median %7.0f | ratio %.2f (lowest run %.2f; goal >= 0.9)",
                        qPrintable(referencia.Runs("%.0f")), referencia.Mediana(),
                        programa.Mediana() / referencia.Mediana(), programa.Pior(false) / referencia.Mediana());
#endif
        std::printf("\n");
#ifdef TARVO_COM_LIBPQ
        const QByteArray meta = QByteArray("SalvarVarios / libpq, ") + QByteArray::number(n) + " records";
        bench::MetaPeloMenos(meta.constData(), programa.Mediana() / referencia.Mediana(), 0.9);
#endif
        std::fflush(stdout);
    }

    // Without the folder, the first save and the indexes' cost on the rows
    // saved so far; with it, on the folder grown to 1.1 M rows.
    if (pasta <= 0) {
        MedirPrimeiroSalvar(*servidor, base, 0);
        MedirCustoIndices(*dono, *servidor, base, 0);
    }
    Executar(dono->Conexao(), QStringLiteral("TRUNCATE Cotas"));

    if (pasta > 0) {
        // The list reads the application-wide connection's settings.
        MedirPasta(*dono, *servidor, esquema, pasta, todasColunas, base);
    }
    servidor.reset();
    Executar(dono->Conexao(), QStringLiteral("DROP SCHEMA ") + esquema + QStringLiteral(" CASCADE"));
    Executar(dono->Conexao(), QStringLiteral("DROP ROLE ") + papelTecnico);
    bench::ResumoMetas();
    return 0;
}
