// The agency text import, stage by stage, over an agency file generated with a
// fixed seed (daily stage 05 and rainfall 02 months, with rainfall 03 and stage
// 06 two-reading days and hourly stage 07 readings mixed in, station by
// station), into a fresh current database of the program's schema (its
// indexes, WAL, synchronous=NORMAL):
//   1. the converter into the intermediate file (lines/s, rows/s written);
//   2. the import loop into the current database (records/s stored);
//   3. the recomputations after the loop (their time);
//   4. end to end (records/s from the text file to stored, summarised rows);
//   5. the peak memory.
// In the same run the final rows the import stored (Cotas, Chuvas, Chuvas2,
// Cotas24) are inserted through the SQLite C API into a fresh file of the same
// schema and settings, one prepared statement per table, one transaction: the
// raw insert rate, and the ratio of the end-to-end rate to it.
//
// Before any rate is printed the stored rows are checked: the row counts the
// generated file must give, and the content digest (every column but the
// identifier and the insert stamp, in station/date order) against the digest
// of a reference import when one is given.
//
//   tarvo_bench_importacao_texto                     500 stations (190,000 lines)
//   tarvo_bench_importacao_texto N                   N stations
//   tarvo_bench_importacao_texto N DIGEST            and the reference digest
// TARVO_GRAVACAO_PARALELA=0 has the converter write its rows on its own
// thread, as before its writing thread;
// TARVO_REGISTROS_POR_LOTE=n sets the records the import loop commits
// together (1: one transaction per record, as it once was);
// TARVO_COPIA_NATIVA=0 turns off the loop's native copy of the series kinds,
// TARVO_CARGA_EM_BLOCOS=0 its block reads (each record then loaded alone),
// TARVO_COPIA_EM_CONJUNTO=0 its batch copy with one INSERT ... SELECT (each
// record then copied alone); TARVO_CHECKPOINT_PARALELO=0 leaves the WAL
// copies to the commits that fill it, as before the copying thread;
// TARVO_RECALCULO_NATIVO=0 runs the recomputations through the driver's
// queries instead of native statements, TARVO_RECALCULO_POR_FAIXAS=0 has
// them read their rows one identifier at a time.
//
// Goal (printed, never asserted): the end-to-end rate at least half the raw
// insert rate.

#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DCopiaNativa.h"
#include "data/Recurso.h"
#include "interchange/logic/ImportarArquivoTexto.h"
#include "interchange/logic/RecalculoResumos.h"
#include "interchange/logic/ImportarThread.h"
#include "interchange/logic/RelatorImportacao.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int PRIMEIRA_ESTACAO = 20000000;
constexpr int MESES = 100;      // months of 05 and of 02 per station
constexpr int DIAS_03 = 40;     // record-03 lines per station
constexpr int DIAS_06 = 40;     // record-06 lines per station
constexpr int LEITURAS_07 = 100;  // record-07 readings per station
constexpr double META = 0.5;

struct TGerador {
    quint64 s = 88172645463325252ull;
    quint32 Proximo()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return quint32(s);
    }
    int Ate(int n) { return int(Proximo() % quint32(n)); }
};

QByteArray Campo(const QByteArray &t, int largura)
{
    return t.rightJustified(largura, ' ', true);
}

QByteArray Dd(int n)
{
    return QByteArray::number(n).rightJustified(2, '0');
}

int DiasMes(int mes, int ano)
{
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0))
        return 29;
    return d[mes - 1];
}

struct TEsperado {
    long long Linhas = 0;
    long long Cotas = 0, Chuvas = 0, Chuvas2 = 0, Cotas24 = 0;
};

// The agency file: per station its stage months, its rainfall months, then its
// two-reading rainfall days, two-reading stage days and hourly stage readings.
TEsperado GerarArquivo(const QString &caminho, int estacoes)
{
    TGerador g;
    TEsperado e;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(2);
    QByteArray bloco;
    const auto linha = [&](const QByteArray &l) {
        bloco += l;
        bloco += "\r\n";
        ++e.Linhas;
    };
    for (int s = 0; s < estacoes; ++s) {
        const QByteArray codigo = QByteArray::number(PRIMEIRA_ESTACAO + s * 10);
        const int base = 80 + (s * 37) % 400;
        for (int m = 0; m < MESES; ++m) {
            const int mes = m % 12 + 1, ano = 1990 + m / 12;
            QByteArray l = "05" + codigo + ' ' + Dd(mes) + QByteArray::number(ano);
            for (int d = 1; d <= 31; ++d)
                l += Campo(d > DiasMes(mes, ano) || g.Ate(40) == 0 ? QByteArray()
                                                                   : QByteArray::number(base + g.Ate(120)),
                           4);
            linha(l);
            ++e.Cotas;
        }
        for (int m = 0; m < MESES; ++m) {
            const int mes = m % 12 + 1, ano = 1990 + m / 12;
            QByteArray l = "02" + codigo + ' ' + Dd(mes) + QByteArray::number(ano);
            for (int d = 1; d <= 31; ++d) {
                QByteArray v;
                if (d <= DiasMes(mes, ano) && g.Ate(60) != 0)
                    v = g.Ate(3) == 0 ? QByteArray::number(g.Ate(900) / 10.0, 'f', 1) : QByteArray("0.0");
                l += Campo(v, 5);
            }
            linha(l);
            ++e.Chuvas;
        }
        // Two months of two-reading rainfall (2000), days 1-20 of each.
        for (int k = 0; k < DIAS_03; ++k) {
            const int mes = 1 + k / 20, dia = 1 + k % 20;
            const auto leitura = [&] {
                const int r = g.Ate(30);
                return r == 0 ? QByteArray("777.7") : r == 1 ? QByteArray("999.9")
                                                             : QByteArray::number(g.Ate(500) / 10.0, 'f', 1);
            };
            const QByteArray l07 = leitura(), l17 = leitura();
            linha("03" + codigo + Dd(dia) + Dd(mes) + "2000" + Campo(l07, 5) + Campo(l17, 5));
        }
        e.Chuvas2 += 2;
        // Two months of two-reading stage (2001): two rows (07:00, 17:00) each.
        for (int k = 0; k < DIAS_06; ++k) {
            const int mes = 1 + k / 20, dia = 1 + k % 20;
            const auto leitura = [&] {
                const int r = g.Ate(30);
                return r == 0 ? QByteArray("9999") : r == 1 ? QByteArray("8888")
                                                            : QByteArray::number(base + g.Ate(100));
            };
            const QByteArray l07 = leitura(), l17 = leitura();
            linha("06" + codigo + Dd(dia) + Dd(mes) + "2001" + Campo(l07, 4) + Campo(l17, 4));
        }
        e.Cotas += 4;
        // Hourly stage: five days of March 2002, hours 0-19.
        for (int k = 0; k < LEITURAS_07; ++k) {
            const int dia = 1 + k / 20, hora = k % 20;
            linha("07" + codigo + Dd(dia) + "03" + "2002" + Dd(hora) + "    "
                  + Campo(QByteArray::number(base + g.Ate(50)), 4));
        }
        e.Cotas24 += LEITURAS_07 / 20;
        if (bloco.size() > (1 << 20)) {
            f.write(bloco);
            bloco.clear();
        }
    }
    linha("99");
    f.write(bloco);
    return e;
}

[[noreturn]] void Falhar(const char *onde, sqlite3 *db)
{
    std::fprintf(stderr, "%s: %s\n", onde, db ? sqlite3_errmsg(db) : "?");
    std::exit(2);
}

void Exec(sqlite3 *db, const char *sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, erro ? erro : "?");
        std::exit(2);
    }
}

int g_modoMutex = 0;

sqlite3 *Abrir(const QString &arquivo)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | g_modoMutex, nullptr) != SQLITE_OK)
        Falhar("abrir", db);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "PRAGMA foreign_keys=OFF");
    sqlite3_busy_timeout(db, 10000);
    return db;
}

struct TTabela {
    const char *Nome;
    const char *Ordem;
};
const TTabela TABELAS[] = {
    {"Cotas", "EstacaoCodigo, Data, Hora, MediaDiaria"},
    {"Chuvas", "EstacaoCodigo, Data"},
    {"Chuvas2", "EstacaoCodigo, Data"},
    {"Cotas24", "EstacaoCodigo, Data"},
};

bool ColunaDoConteudo(const char *nome)
{
    return std::strcmp(nome, "RegistroID") != 0 && std::strcmp(nome, "DataIns") != 0
        && std::strcmp(nome, "DataAlt") != 0;
}

long long Contar(sqlite3 *db, const char *tabela)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + tabela;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW)
        Falhar("contar", db);
    const long long n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// Digest of the stored rows: every column but the identifier and the stamps,
// with its type, in station/date order.
QByteArray Resumo(const QString &arquivo)
{
    sqlite3 *db = Abrir(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const TTabela &t : TABELAS) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArray("SELECT * FROM ") + t.Nome + " ORDER BY " + t.Ordem;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            Falhar("resumo", db);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                if (!ColunaDoConteudo(sqlite3_column_name(st, i)))
                    continue;
                const int tipo = sqlite3_column_type(st, i);
                h.addData(QByteArrayView(reinterpret_cast<const char *>(&tipo), sizeof tipo));
                if (tipo == SQLITE_FLOAT) {
                    const double v = sqlite3_column_double(st, i);
                    h.addData(QByteArrayView(reinterpret_cast<const char *>(&v), sizeof v));
                } else if (tipo == SQLITE_INTEGER) {
                    const qint64 v = sqlite3_column_int64(st, i);
                    h.addData(QByteArrayView(reinterpret_cast<const char *>(&v), sizeof v));
                } else if (tipo != SQLITE_NULL) {
                    h.addData(QByteArrayView(static_cast<const char *>(sqlite3_column_blob(st, i)),
                                             sqlite3_column_bytes(st, i)));
                }
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return h.result().toHex().left(32);
}

// The raw insert: the rows of the four tables read from the import's result
// into memory, then inserted into a fresh file of the same schema with one
// prepared statement per table, in one transaction. Its time, in seconds.
double InserirBruto(const QString &origem, const QString &destino, long long &linhas)
{
    struct TLinhas {
        QByteArray Sql;
        int Colunas = 0;
        std::vector<sqlite3_value *> Valores;
    };
    std::vector<TLinhas> dados;
    sqlite3 *o = Abrir(origem);
    for (const TTabela &t : TABELAS) {
        TLinhas d;
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QByteArray("SELECT * FROM ") + t.Nome + " ORDER BY RegistroID";
        if (sqlite3_prepare_v2(o, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            Falhar("ler", o);
        d.Colunas = sqlite3_column_count(st);
        QByteArray nomes, marcas;
        for (int i = 0; i < d.Colunas; ++i) {
            nomes += QByteArray(i ? ", " : "") + sqlite3_column_name(st, i);
            marcas += i ? ", ?" : "?";
        }
        d.Sql = QByteArray("INSERT INTO ") + t.Nome + " (" + nomes + ") VALUES (" + marcas + ")";
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < d.Colunas; ++i)
                d.Valores.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
        sqlite3_finalize(st);
        dados.push_back(std::move(d));
    }
    sqlite3_close(o);

    sqlite3 *db = Abrir(destino);
    linhas = 0;
    QElapsedTimer relogio;
    relogio.start();
    Exec(db, "BEGIN");
    for (const TLinhas &d : dados) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, d.Sql.constData(), int(d.Sql.size()), &st, nullptr) != SQLITE_OK)
            Falhar("preparar", db);
        for (size_t i = 0; i < d.Valores.size(); i += size_t(d.Colunas)) {
            for (int c = 0; c < d.Colunas; ++c)
                sqlite3_bind_value(st, c + 1, d.Valores[i + size_t(c)]);
            if (sqlite3_step(st) != SQLITE_DONE)
                Falhar("inserir", db);
            sqlite3_reset(st);
            ++linhas;
        }
        sqlite3_finalize(st);
    }
    Exec(db, "COMMIT");
    const double s = relogio.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    for (TLinhas &d : dados)
        for (sqlite3_value *v : d.Valores)
            sqlite3_value_free(v);
    return s;
}

long PicoMemoriaMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Processor time of the whole process (all its threads), in seconds.
double TempoProcessador()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long long Gravadas(const QString &arquivo)
{
    sqlite3 *db = Abrir(arquivo);
    long long n = 0;
    for (const TTabela &t : TABELAS)
        n += Contar(db, t.Nome);
    sqlite3_close(db);
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int estacoes = argc > 1 ? std::atoi(argv[1]) : 500;
    const QByteArray referencia = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (estacoes < 1) {
        std::fprintf(stderr, "uso: %s [estacoes] [resumo de referencia]\n", argv[0]);
        return 2;
    }

    QTemporaryDir pasta;
    const QString texto = pasta.filePath(QStringLiteral("agencia.txt"));
    const QString intermediario = pasta.filePath(QStringLiteral("pelvorin.db"));
    const QString principal = pasta.filePath(QStringLiteral("principal.db"));
    const QString bruto = pasta.filePath(QStringLiteral("bruto.db"));
    const TEsperado esperado = GerarArquivo(texto, estacoes);
    // The intermediate file as the import makes it (its pages of 16 KiB);
    // TARVO_PAGINA_INTERMEDIARIO=0 makes it as any new database, for comparison.
    if (qEnvironmentVariableIsSet("TARVO_PAGINA_INTERMEDIARIO") && qEnvironmentVariableIntValue("TARVO_PAGINA_INTERMEDIARIO") == 0)
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), intermediario);
    else
        CriarArquivoIntermediario(intermediario);
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), principal);
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), bruto);

    DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QStringLiteral("bench"));
    {
        auto banco = std::make_unique<TDBanco>();
        banco->TipoBanco = tbdArquivoAccess;
        banco->FonteDados = principal;
        banco->Conectar();
        const QVariant h = banco->Conexao().driver()->handle();
        g_modoMutex = sqlite3_db_mutex(*static_cast<sqlite3 *const *>(h.constData())) ? SQLITE_OPEN_FULLMUTEX
                                                                                     : SQLITE_OPEN_NOMUTEX;
        DefinirBanco(std::move(banco));
    }

    QStringList erros;
    QStringList problemas;
    QElapsedTimer relogio;
    qint64 inicioRecalculo = -1;
    TRelatorFuncoes relator(
        [&](const QString &l) {
            if (inicioRecalculo < 0 && l.startsWith(QStringLiteral("Atualizando dados de ")))
                inicioRecalculo = relogio.nsecsElapsed();
            if (l.startsWith(QStringLiteral("ERRO")) || l.startsWith(QStringLiteral("AVISO"))
                || l.contains(QStringLiteral("abortado")))
                problemas << l;
        },
        [](int, int) {}, [] { return false; });

    TImportarArquivoTexto conversor;
    TOrigensImportacao origens;
    origens.Cotas = origens.Vazoes = origens.Chuvas = -1;
    double cpuInicio = TempoProcessador();
    relogio.start();
    // 0 writes the converter's rows on its own thread, one after the other
    // with the reading of the lines (what it did before the writing thread).
    if (qEnvironmentVariableIsSet("TARVO_GRAVACAO_PARALELA"))
        conversor.GravacaoParalela = qEnvironmentVariableIntValue("TARVO_GRAVACAO_PARALELA") != 0;
    const bool convertido = conversor.ImportarArquivoTexto(texto, intermediario, origens, erros, relator);
    const double tConversao = relogio.nsecsElapsed() / 1e9;
    const double cpuConversao = TempoProcessador() - cpuInicio;
    if (!convertido) {
        std::fprintf(stderr, "a conversao falhou: %s\n", problemas.join('\n').toUtf8().constData());
        return 1;
    }
    const long long linhasIntermediario = Gravadas(intermediario);

    TImportarThread importar;
    importar.Arquivo = intermediario;
    importar.Conversor = &conversor;
    if (const int lote = qEnvironmentVariableIntValue("TARVO_REGISTROS_POR_LOTE"); lote > 0)
        importar.RegistrosPorLote = lote;
    // 0 turns off the native copy / the block reads of the record procedure
    // (what the loop does without them, for comparison).
    if (qEnvironmentVariableIsSet("TARVO_COPIA_NATIVA"))
        importar.CopiaNativa = qEnvironmentVariableIntValue("TARVO_COPIA_NATIVA") != 0;
    if (qEnvironmentVariableIsSet("TARVO_CARGA_EM_BLOCOS"))
        importar.CarregarEmBlocos = qEnvironmentVariableIntValue("TARVO_CARGA_EM_BLOCOS") != 0;
    // 0 turns off the batch copy by one INSERT ... SELECT (the loop as the
    // native copy alone does it, for comparison).
    if (qEnvironmentVariableIsSet("TARVO_COPIA_EM_CONJUNTO"))
        importar.CopiaEmConjunto = qEnvironmentVariableIntValue("TARVO_COPIA_EM_CONJUNTO") != 0;
    // 0 leaves the WAL copies to the commits that fill it (what the loop did
    // before the copying thread, for comparison).
    if (qEnvironmentVariableIsSet("TARVO_CHECKPOINT_PARALELO"))
        importar.CheckpointParalelo = qEnvironmentVariableIntValue("TARVO_CHECKPOINT_PARALELO") != 0;
    // 0 puts a savepoint around every copied record, also those written by
    // one INSERT (what the copy did before, for comparison).
    if (qEnvironmentVariableIsSet("TARVO_COPIA_UM_COMANDO"))
        TDCopiaNativa::SemGravacaoEmUmComando = qEnvironmentVariableIntValue("TARVO_COPIA_UM_COMANDO") == 0;
    // 0 runs the summary recomputations through the data layer's queries
    // instead of the native statements (for comparison).
    if (qEnvironmentVariableIsSet("TARVO_RECALCULO_NATIVO"))
        RecalculoResumos::RecalculoNativo = qEnvironmentVariableIntValue("TARVO_RECALCULO_NATIVO") != 0;
    // 0 reads the recomputed rows one identifier at a time, not by ranges.
    if (qEnvironmentVariableIsSet("TARVO_RECALCULO_POR_FAIXAS"))
        RecalculoResumos::RecalculoPorFaixas = qEnvironmentVariableIntValue("TARVO_RECALCULO_POR_FAIXAS") != 0;
    cpuInicio = TempoProcessador();
    relogio.restart();
    importar.ImportarBanco(relator);
    const qint64 fim = relogio.nsecsElapsed();
    const double cpuImportacao = TempoProcessador() - cpuInicio;
    const double tLaco = (inicioRecalculo < 0 ? fim : inicioRecalculo) / 1e9;
    const double tRecalculo = (inicioRecalculo < 0 ? 0 : fim - inicioRecalculo) / 1e9;
    const long memoria = PicoMemoriaMB();
    Banco()->Desconectar();

    // The result first: counts, then the digest against the reference.
    sqlite3 *db = Abrir(principal);
    const long long obtidos[] = {Contar(db, "Cotas"), Contar(db, "Chuvas"), Contar(db, "Chuvas2"),
                                 Contar(db, "Cotas24")};
    sqlite3_close(db);
    const long long esperados[] = {esperado.Cotas, esperado.Chuvas, esperado.Chuvas2, esperado.Cotas24};
    // Lines about other kinds are shown, not held against the run: the check is
    // the rows stored.
    bool certo = true;
    for (int i = 0; i < 4; ++i) {
        if (obtidos[i] != esperados[i]) {
            std::fprintf(stderr, "%s: %lld linhas, esperadas %lld\n", TABELAS[i].Nome, obtidos[i], esperados[i]);
            certo = false;
        }
    }
    for (const QString &p : problemas)
        std::fprintf(stderr, "nota: %s\n", p.toUtf8().constData());
    const QByteArray resumo = Resumo(principal);
    if (!referencia.isEmpty() && resumo != referencia) {
        std::fprintf(stderr, "resumo %s difere da referencia %s\n", resumo.constData(), referencia.constData());
        certo = false;
    }
    if (!certo)
        return 1;

    long long linhasBrutas = 0;
    const double tBruto = InserirBruto(principal, bruto, linhasBrutas);
    const long long armazenados = obtidos[0] + obtidos[1] + obtidos[2] + obtidos[3];
    const double total = tConversao + tLaco + tRecalculo;
    const double taxaFinal = armazenados / total;
    const double taxaBruta = linhasBrutas / tBruto;

    std::printf("importacao de texto de agencia: %d estacoes, %lld linhas, resumo %s%s\n", estacoes,
                esperado.Linhas, resumo.constData(), referencia.isEmpty() ? "" : " (igual a referencia)");
    std::printf("  1. conversao       %8.2f s  %10.0f linhas/s  %10.0f registros/s no intermediario (%lld), "
                "%lld gravacoes pelo thread de gravacao\n",
                tConversao, esperado.Linhas / tConversao, linhasIntermediario / tConversao, linhasIntermediario,
                conversor.GravadasEmParalelo());
    std::printf("  2. laco de import. %8.2f s  %10.0f registros/s gravados (%d), lotes de %d, "
                "%d copiados em conjunto, %d por copia nativa, %d lidos em blocos\n",
                tLaco, importar.Feitos >= 0 ? armazenados / tLaco : 0.0, int(armazenados), importar.RegistrosPorLote,
                importar.CopiadosEmConjunto, importar.CopiadosNativos, importar.CarregadosEmBlocos);
    std::printf("  3. recalculos      %8.2f s\n", tRecalculo);
    std::printf("  4. ponta a ponta   %8.2f s  %10.0f registros/s\n", total, taxaFinal);
    std::printf("  5. pico de memoria %8ld MB\n", memoria);
    std::printf("  insercao bruta     %8.2f s  %10.0f linhas/s (%lld)\n", tBruto, taxaBruta, linhasBrutas);
    std::printf("  razao ponta a ponta / bruta: %.4f (meta %.1f)\n", taxaFinal / taxaBruta, META);
    std::printf("  razoes por etapa / bruta: conversao %.4f, laco %.4f\n", (linhasIntermediario / tConversao) / taxaBruta,
                (armazenados / tLaco) / taxaBruta);
    // Processor time over wall time: how much of the machine's cores each
    // stage keeps busy (1.0 is one core all the time).
    std::printf("  processador / relogio: conversao %.2f, laco e recalculos %.2f\n", cpuConversao / tConversao,
                cpuImportacao / (tLaco + tRecalculo));
    return 0;
}
