#pragma once
// What the C references of the benchmarks share: SQLite's C API with the
// program's connection settings, the values as the program stores them, and
// the digest of a table's stored rows that both sides must leave alike.
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "MetaBench.h"

namespace bench {

[[noreturn]] inline void FalharC(sqlite3 *db, const char *onde)
{
    bench::ImprimirErro("%s: %s\n", onde, db ? sqlite3_errmsg(db) : "?");
    std::exit(1);
}

inline void ExecC(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        FalharC(db, sql);
}

// A connection with the settings of the program's connections, and the page
// cache of its long runs.
inline sqlite3 *AbrirComoOPrograma(const QString &arquivo)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        FalharC(db, "open");
    sqlite3_busy_timeout(db, 10000);
    ExecC(db, "PRAGMA journal_mode=WAL");
    ExecC(db, "PRAGMA synchronous=NORMAL");
    ExecC(db, "PRAGMA foreign_keys=OFF");
    ExecC(db, "PRAGMA cache_size=-65536");
    return db;
}

inline sqlite3_stmt *PrepararC(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        FalharC(db, sql.c_str());
    return st;
}

inline void PassoC(sqlite3 *db, sqlite3_stmt *st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        FalharC(db, "step");
    sqlite3_reset(st);
}

// The identifier counter of the file: the next record's identifier.
inline double LerContador(sqlite3 *db)
{
    sqlite3_stmt *st = PrepararC(db, "SELECT RegistroID FROM Identificadores");
    if (sqlite3_step(st) != SQLITE_ROW)
        FalharC(db, "identifiers");
    const double id = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return id;
}

inline void GravarContador(sqlite3 *db, double id)
{
    sqlite3_stmt *st = PrepararC(db, "UPDATE Identificadores SET RegistroID = ?");
    sqlite3_bind_double(st, 1, id);
    PassoC(db, st);
    sqlite3_finalize(st);
}

// A number of a file, written with a point whatever the process's locale:
// strtod would follow the user's (under pt_BR, "993.4" reads as 993). 0 when
// the text holds none.
inline double NumeroC(const char *t)
{
    while (*t == ' ' || *t == '\t')
        ++t;
    if (*t == '+')
        ++t;
    double v = 0;
    std::from_chars(t, t + std::strlen(t), v);
    return v;
}

// The number the program keeps of a computed figure: 15 significant digits.
inline double QuinzeDigitosC(double v)
{
    char t[40];
    const std::to_chars_result r = std::to_chars(t, t + sizeof t, v, std::chars_format::general, 15);
    double lido = 0;
    std::from_chars(t, r.ptr, lido);
    return lido;
}

// A value of a single-precision column as the program writes it: the
// shortest decimal of the single read back as a double.
inline double Simples(double v)
{
    const float f = float(v);
    if (double(f) == v)
        return v;
    char t[32];
    const std::to_chars_result r = std::to_chars(t, t + sizeof t, f);
    double d = v;
    std::from_chars(t, r.ptr, d);
    return d;
}

// The stored rows a query gives, each as a text of its columns (name, type
// and value) but those named in fora, and the digest of them all.
struct TConteudo {
    std::vector<std::string> Linhas;
    QByteArray Resumo;
};

inline void AcrescentarConteudo(sqlite3 *db, const std::string &consulta, const char *rotulo,
                                const std::vector<const char *> &fora, TConteudo &r, QCryptographicHash &h)
{
    sqlite3_stmt *st = PrepararC(db, consulta);
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string l = rotulo;
        for (int i = 0; i < n; ++i) {
            const char *nome = sqlite3_column_name(st, i);
            if (std::any_of(fora.begin(), fora.end(), [&](const char *f) { return std::strcmp(f, nome) == 0; }))
                continue;
            l += ' ';
            l += nome;
            l += '=';
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL:
                l += "null";
                break;
            case SQLITE_INTEGER:
                l += "i:" + std::to_string(sqlite3_column_int64(st, i));
                break;
            case SQLITE_FLOAT: {
                char t[40];
                std::snprintf(t, sizeof t, "f:%.17g", sqlite3_column_double(st, i));
                l += t;
                break;
            }
            default:
                l += "t:";
                l += reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            }
        }
        h.addData(QByteArrayView(l.data(), qsizetype(l.size())));
        h.addData(QByteArrayView("\n", 1));
        r.Linhas.push_back(std::move(l));
    }
    sqlite3_finalize(st);
}

// A query of a file's stored rows and the label each of its rows takes.
struct TConsultaConteudo {
    std::string consulta;
    const char *rotulo;
};

// The rows the queries give, in their order, but the columns of the rows'
// bookkeeping (identifier, insertion, change and who changed); the numbers
// are written with a point whatever the locale, so the rows read alike in
// every one.
inline TConteudo ConteudoArquivo(const QString &arquivo, const std::vector<TConsultaConteudo> &consultas)
{
    const TNumerosComPonto ponto;
    sqlite3 *db = AbrirComoOPrograma(arquivo);
    TConteudo r;
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const TConsultaConteudo &c : consultas)
        AcrescentarConteudo(db, c.consulta, c.rotulo, {"RegistroID", "DataIns", "DataAlt", "RespAlt"}, r, h);
    sqlite3_close(db);
    r.Resumo = h.result().toHex().left(32);
    return r;
}

// True when both sides left the same rows; the first difference printed otherwise.
inline bool ConteudosIguais(const char *lado, const TConteudo &programa, const TConteudo &referencia)
{
    if (programa.Resumo == referencia.Resumo && programa.Linhas.size() == referencia.Linhas.size())
        return true;
    bench::ImprimirErro("%s: %zu rows, digest %s; C reference: %zu rows, digest %s\n", lado,
                 programa.Linhas.size(), programa.Resumo.constData(), referencia.Linhas.size(),
                 referencia.Resumo.constData());
    for (size_t i = 0; i < std::min(programa.Linhas.size(), referencia.Linhas.size()); ++i)
        if (programa.Linhas[i] != referencia.Linhas[i]) {
            bench::ImprimirErro("first difference, row %zu:\n  program: %s\n  C:       %s\n", i,
                         programa.Linhas[i].c_str(), referencia.Linhas[i].c_str());
            break;
        }
    return false;
}

// A database file and what SQLite keeps beside it.
// The summary of the values present among n, as the program stores a
// month's or a day's: largest and smallest with the first position holding
// each (0-based), their sum and how many there are.
struct TResumoPresentes {
    double maxima = 0, minima = 0, soma = 0;
    int posMaxima = 0, posMinima = 0, contagem = 0;
};

template <class Presente>
inline TResumoPresentes ResumirPresentes(const double *valores, const Presente *presentes, int n)
{
    TResumoPresentes r;
    for (int i = 0; i < n; ++i) {
        if (!presentes[i])
            continue;
        const double v = valores[i];
        if (r.contagem == 0 || v > r.maxima) {
            r.maxima = v;
            r.posMaxima = i;
        }
        if (r.contagem == 0 || v < r.minima) {
            r.minima = v;
            r.posMinima = i;
        }
        r.soma += v;
        ++r.contagem;
    }
    return r;
}

inline void RemoverBanco(const QString &arquivo)
{
    for (const char *sufixo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(arquivo + QLatin1String(sufixo));
}

inline double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline double Pior(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// A line of a benchmark's table: each run's seconds, their median and worst,
// and the median's ratio to the reference's when one is given.
inline void LinhaTempos(const char *nome, const std::vector<double> &s, double referencia)
{
    bench::Imprimir("%-40s", nome);
    for (const double x : s)
        bench::Imprimir(" %8.3f", x);
    bench::Imprimir("   %8.3f %8.3f", Mediana(s), Pior(s));
    if (referencia > 0)
        bench::Imprimir("   %6.2f", Mediana(s) / referencia);
    bench::Imprimir("\n");
}

// Processor time of the whole process (all its threads), in seconds: on a
// machine busy with other work it tells the work done better than the clock.
inline double TempoProcessador()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The process's peak resident memory, in MiB.
inline long PicoMemoriaMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

} // namespace bench
