// Legacy interchange files in Access (.mdb, Jet 4) of 6,000, 24,000 and
// 60,000 daily stage months, through the interchange import's run
// (TImportarThread::ImportarArquivos: the reader's check and working copy of
// the file, its schema brought up to date, the import loop into the
// Importados area), into a fresh current database of the program's schema;
// against the same months in the program's own SQLite interchange format
// through the same run, and against mdb-export (mdbtools) writing the Access
// file's tables as text.
//
// The Access files are written at the start by the project's own Access
// writer (python3 tools/intercambio_jet.py, the pages of
// tools/paginas_jet.py): the tables Versao and Cotas, months by the rule
// that module describes. The SQLite files are made by the program's routine
// for new interchange files (ExtrairRecurso) and given the same months by
// the same rule, here, through SQLite's C API.
//
// Before any figure is trusted, the Cotas rows each import stored are
// compared: their count (one per month) and a digest of every column but the
// identifier and the who/when stamps, in station/date order; the first
// differing row is printed when they differ. The digest is printed.
//
//   tarvo_bench_importacao_access [execucoes] [meses ...]
//     execucoes: runs of each size, the three sides alternated (default 3)
//     meses: the sizes, in months (default 6000 24000 60000)
// Medians and the worst run; the time per month of each side and size; the
// part of the Access import until its working copy is made; each run's
// Access import over the SQLite import just before it; the peak memory of
// the process.
// Goals (printed, never asserted): the Access import's time per month at the
// largest size at most 1.5 times that at the smallest (medians); the Access
// file of the largest size imported in at most twice the time of the SQLite
// file (the median of the runs' ratios).

#include "BancoBench.h"
#include "RelatorBench.h"
#include "MetaBench.h"
#include "ReferenciaSQLite.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/NumerosC.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "interchange/logic/ImportarThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bench;

// The rule of tools/intercambio_jet.py.
constexpr int PRIMEIRA_ESTACAO = 10000;
constexpr int MESES_POR_ESTACAO = 120;
constexpr int PRIMEIRO_ANO = 1991;

constexpr double META_POR_MES = 1.5;
constexpr double META_SQLITE = 2.0;

int DiasMes(int mes, int ano)
{
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && ((ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0))
        return 29;
    return d[mes - 1];
}

// The Access file of months 0 to meses - 1, by the project's own writer.
void GerarAccess(const QString &arquivo, int meses)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("python3"), {QStringLiteral(TARVO_SOURCE_DIR "/tools/intercambio_jet.py"), arquivo,
                                        QString::number(meses)});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        bench::ImprimirErro("python3 tools/intercambio_jet.py failed (python3 is installed by tools/install-deps.sh)\n");
        std::exit(2);
    }
}

// The same months in a new interchange file of the program's own format.
void GerarSQLite(const QString &arquivo, int meses)
{
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    sqlite3 *db = AbrirComoOPrograma(arquivo);
    std::string sql = "INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                      "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, TipoMedicaoCotas, Maxima, Minima";
    std::string marcas = "?, 0, 0, 0, 0, ?, 1, ?, 1, 1, ?, ?";
    for (int d = 1; d <= 31; ++d) {
        char t[40];
        std::snprintf(t, sizeof t, ", Cota%02d, Cota%02dStatus", d, d);
        sql += t;
        marcas += ", ?, ?";
    }
    sql += ") VALUES (" + marcas + ")";
    ExecC(db, "BEGIN");
    sqlite3_stmt *st = PrepararC(db, sql);
    for (int i = 0; i < meses; ++i) {
        const int ano = PRIMEIRO_ANO + (i % MESES_POR_ESTACAO) / 12;
        const int mes = i % 12 + 1;
        char data[24];
        std::snprintf(data, sizeof data, "%04d-%02d-01 00:00:00", ano, mes);
        sqlite3_bind_double(st, 1, i + 1);
        sqlite3_bind_int(st, 2, PRIMEIRA_ESTACAO + i / MESES_POR_ESTACAO);
        sqlite3_bind_text(st, 3, data, -1, SQLITE_TRANSIENT);
        double maxima = 0, minima = 0;
        bool algum = false;
        for (int d = 1; d <= 31; ++d) {
            const int c = 6 + 2 * (d - 1);
            if (d > DiasMes(mes, ano) || (i + d) % 97 == 0) {
                sqlite3_bind_null(st, c);
                sqlite3_bind_null(st, c + 1);
                continue;
            }
            const double v = 100 + ((37 * i + 11 * d) % 4000) / 4.0;
            sqlite3_bind_double(st, c, v);
            sqlite3_bind_int(st, c + 1, 1);
            maxima = algum ? std::max(maxima, v) : v;
            minima = algum ? std::min(minima, v) : v;
            algum = true;
        }
        if (algum) {
            sqlite3_bind_double(st, 4, maxima);
            sqlite3_bind_double(st, 5, minima);
        } else {
            sqlite3_bind_null(st, 4);
            sqlite3_bind_null(st, 5);
        }
        PassoC(db, st);
    }
    sqlite3_finalize(st);
    ExecC(db, "COMMIT");
    sqlite3_close(db);
}

// The time until the Access import's working copy was made, in seconds.
double g_copia = 0;

// The interchange import of the file into the current database: its time
// in seconds, the file imported and closed.
double Importar(const QString &atual, const QString &arquivo, int meses)
{
    bench::DefinirBancoArquivo(atual);

    TAcompanhamento relator;
    QStringList erros;
    bench::ColherErros(relator, erros);
    QElapsedTimer relogio;
    relogio.start();
    g_copia = 0;
    TImportarThread importar;
    importar.Arquivos = {arquivo};
    importar.AoCopiarAccess = [&](const QString &) { g_copia = relogio.nsecsElapsed() / 1e9; };
    importar.ImportarArquivos(relator);
    Banco()->Desconectar();
    const double t = relogio.nsecsElapsed() / 1e9;
    if (!erros.isEmpty() || importar.Novos.Do(tregCotas).size() != meses) {
        bench::ImprimirErro("the import of %s failed (%lld of %d months): %s\n", arquivo.toUtf8().constData(),
                            static_cast<long long>(importar.Novos.Do(tregCotas).size()), meses,
                            erros.join('\n').toUtf8().constData());
        std::exit(1);
    }
    return t;
}

// mdb-export writing each table of the Access file as text (to nowhere): its
// time in seconds.
double MdbExport(const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    for (const char *tabela : {"Versao", "Cotas"}) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("mdb-export"), {arquivo, QString::fromLatin1(tabela)});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            bench::ImprimirErro("mdb-export failed (mdbtools is installed by tools/install-deps.sh)\n");
            std::exit(2);
        }
    }
    return relogio.nsecsElapsed() / 1e9;
}

// The Cotas rows the import stored, with a point whatever the locale.
TConteudo Conteudo(const QString &arquivo)
{
    return ConteudoArquivo(arquivo, {{"SELECT * FROM Cotas ORDER BY EstacaoCodigo, Data", "Cotas"}});
}

std::vector<double> PorMes(const std::vector<double> &s, int meses)
{
    std::vector<double> r;
    for (const double x : s)
        r.push_back(x / meses * 1e6);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int execucoes = argc > 1 ? std::atoi(argv[1]) : 3;
    std::vector<int> tamanhos;
    for (int i = 2; i < argc; ++i)
        tamanhos.push_back(std::atoi(argv[i]));
    if (tamanhos.empty())
        tamanhos = {6000, 24000, 60000};
    bool valido = execucoes >= 1;
    for (const int m : tamanhos)
        valido = valido && m >= 1 && m <= 1000000;
    if (!valido) {
        bench::ImprimirErro("uso: %s [execucoes] [meses ...]\n", argv[0]);
        return 2;
    }
    QTemporaryDir pasta;
    const QString modelo = pasta.filePath(QStringLiteral("modelo.db"));
    const QString trabalho = pasta.filePath(QStringLiteral("trabalho.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), modelo);
    DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QStringLiteral("bench"));
    // A fresh current database for each import: the model's copy.
    const auto novoAtual = [&] {
        RemoverBanco(trabalho);
        if (!QFile::copy(modelo, trabalho)) {
            bench::ImprimirErro("cannot copy the current database\n");
            std::exit(2);
        }
    };

    struct TMedidas {
        int Meses = 0;
        std::vector<double> Access, Copia, SQLite, Mdb, Razoes;
    };
    std::vector<TMedidas> medidas;
    for (const int meses : tamanhos) {
        const QString access = pasta.filePath(QStringLiteral("cotas-%1.mdb").arg(meses));
        const QString sqlite = pasta.filePath(QStringLiteral("cotas-%1.db").arg(meses));
        GerarAccess(access, meses);
        GerarSQLite(sqlite, meses);
        TMedidas m;
        m.Meses = meses;
        TConteudo esperado;
        for (int execucao = 0; execucao < execucoes; ++execucao) {
            novoAtual();
            m.SQLite.push_back(Importar(trabalho, sqlite, meses));
            esperado = Conteudo(trabalho);
            novoAtual();
            m.Access.push_back(Importar(trabalho, access, meses));
            m.Copia.push_back(g_copia);
            m.Razoes.push_back(m.Access.back() / m.SQLite.back());
            const TConteudo obtido = Conteudo(trabalho);
            if (!ConteudosIguais("Access import (SQLite import as the reference)", obtido, esperado))
                return 1;
            if (int(obtido.Linhas.size()) != meses) {
                bench::ImprimirErro("%zu rows stored for %d months\n", obtido.Linhas.size(), meses);
                return 1;
            }
            m.Mdb.push_back(MdbExport(access));
        }
        bench::Imprimir("%d months: both imports stored the same %zu rows, digest %s\n", meses,
                        esperado.Linhas.size(), esperado.Resumo.constData());
        QFile::remove(access);
        RemoverBanco(sqlite);
        medidas.push_back(std::move(m));
    }
    RemoverBanco(trabalho);

    const TNumerosComPonto ponto;
    bench::Imprimir("interchange import of daily stage months; %d runs of each size (s; the last column: the median / "
                    "the SQLite file's)\n",
                    execucoes);
    for (const TMedidas &m : medidas) {
        bench::Imprimir("%d months\n", m.Meses);
        LinhaTempos("  SQLite interchange file", m.SQLite, 0);
        LinhaTempos("  Access file", m.Access, Mediana(m.SQLite));
        LinhaTempos("    of which the working copy", m.Copia, 0);
        LinhaTempos("  mdb-export of its tables", m.Mdb, Mediana(m.SQLite));
        LinhaTempos("  each run's Access / SQLite", m.Razoes, 0);
        LinhaTempos("  Access file, microseconds a month", PorMes(m.Access, m.Meses), 0);
        LinhaTempos("  SQLite file, microseconds a month", PorMes(m.SQLite, m.Meses), 0);
    }
    bench::Imprimir("peak memory of the process: %ld MB\n", PicoMemoriaMB());
    const TMedidas &menor = medidas.front();
    const TMedidas &maior = medidas.back();
    const double porMesMenor = Mediana(menor.Access) / menor.Meses;
    const double porMesMaior = Mediana(maior.Access) / maior.Meses;
    char medida[160];
    std::snprintf(medida, sizeof medida, "Access import, time a month at %d / at %d months", maior.Meses, menor.Meses);
    bench::MetaAte(medida, porMesMaior / porMesMenor, META_POR_MES);
    std::snprintf(medida, sizeof medida, "Access file / SQLite file at %d months (median of the runs)", maior.Meses);
    bench::MetaAte(medida, Mediana(maior.Razoes), META_SQLITE);
    bench::ResumoMetas();
    return 0;
}
