// From an agency text file to permanent records, end to end, on a file of
// about 10^6 records (880,000 permanent stage and rainfall months of other
// stations), as a user does it:
//   1. the agency import into the Importados area (TImportacaoTexto, the
//      import window's run: conversion, import loop, recomputations);
//   2. then either "Enviar para Permanentes" of every imported row of the
//      "Cotas Médias (importados)" and "Chuvas Diárias (importados)" folders
//      (TComandosRegistros::MoverArea, on its worker), or, on a file that
//      already holds permanent copies of 40 of the 100 stations' months,
//      "Substituir Registros com Consulta" on the same two folders
//      (TIncorporacaoRegistros::Consulta, on its worker).
// The file: 100 stations over 50 years, a stage month (05) and a rainfall
// month (02) a line: 120,000 lines.
//
// The C reference reads the same file with the C library, parses its lines,
// computes each month's summary as the program stores it, and inserts the
// rows straight into the permanent area of the program's schema (its indexes
// in place, its connection settings), in one committed transaction, through
// SQLite's C API alone.
//
// Both clocks stop at the same point, the data durable and the file closed:
// the C reference's after its commit and close, the program's after the
// command and the disconnection, which waits for the last copy of the WAL
// into the file. Each side's close is printed, and the ratios without them.
//
// Before any figure is trusted, each side's permanent rows of the imported
// stations are compared: their count and a digest of every column but the
// identifier and the who/when stamps (RegistroID, DataIns, DataAlt, RespAlt),
// in station/date order; the first differing row is printed when they differ.
// The identifiers and fingerprints a list holds before "Enviar para
// Permanentes" are read outside the timing (the user's list read them).
//
//   tarvo_bench_arquivo_permanentes [estacoes] [outras] [execucoes]
//     estacoes: stations of the agency file (default 100)
//     outras: permanent months of other stations (default 880000)
//     execucoes: runs, each on a fresh copy of the file (default 3)
// Medians and the worst run.
// Goals (printed, never asserted): file to permanent records at most 3 times
// the C reference by "Enviar para Permanentes", at most 2.5 times by
// "Substituir Registros com Consulta".

#include "GeradorBench.h"
#include "ReferenciaSQLite.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/Trabalhador.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/IncorporacaoRegistros.h"

#include "BancoBench.h"
#include "MetaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int PRIMEIRA_ESTACAO = 30000000;  // codes of the agency file's stations
constexpr int OUTRA_ESTACAO = 10000000;     // codes of the other stations
constexpr int MESES_IMPORTADOS = 600;       // 50 years, from 1970
constexpr int ANO_INICIAL = 1970;
constexpr int MESES_OUTRAS = 1000;          // months of each other station, from 1900
constexpr int ESTACOES_COM_COPIA = 40;      // imported stations with permanent copies (replace)
constexpr double META = 3.0;              // send to permanent
constexpr double META_SUBSTITUIR = 2.5;  // replace with query
constexpr int DIAS = 31;

// ---- The agency file -------------------------------------------------------------------

void Campo(std::string &l, const std::string &t, size_t largura)
{
    l.append(largura > t.size() ? largura - t.size() : 0, ' ');
    l += t;
}

// Per station its stage months (05), then its rainfall months (02); some days
// missing, the days a month lacks blank. Returns the lines written.
long long GerarArquivo(const QString &caminho, int estacoes)
{
    TGerador g;
    std::FILE *f = std::fopen(caminho.toLocal8Bit().constData(), "wb");
    if (!f)
        std::exit(2);
    long long linhas = 0;
    char cabeca[32];
    for (int s = 0; s < estacoes; ++s) {
        const int codigo = PRIMEIRA_ESTACAO + s * 10;
        const int base = 80 + (s * 37) % 400;
        for (const char *tipo : {"05", "02"}) {
            const bool cotas = tipo[1] == '5';
            for (int m = 0; m < MESES_IMPORTADOS; ++m) {
                const int mes = m % 12 + 1, ano = ANO_INICIAL + m / 12;
                std::snprintf(cabeca, sizeof cabeca, "%s%08d %02d%04d", tipo, codigo, mes, ano);
                std::string l = cabeca;
                for (int d = 1; d <= DIAS; ++d) {
                    std::string v;
                    if (cotas) {
                        if (d <= DiasMes(mes, ano) && g.Ate(40) != 0)
                            v = std::to_string(base + g.Ate(120));
                        Campo(l, v, 4);
                    } else {
                        if (d <= DiasMes(mes, ano) && g.Ate(60) != 0) {
                            // With a point whatever the locale, as the agencies write them.
                            char t[16];
                            const double chuva = g.Ate(3) == 0 ? g.Ate(900) / 10.0 : 0.0;
                            v.assign(t, std::to_chars(t, t + sizeof t, chuva, std::chars_format::fixed, 1).ptr);
                        }
                        Campo(l, v, 5);
                    }
                }
                l += "\r\n";
                std::fwrite(l.data(), 1, l.size(), f);
                ++linhas;
            }
        }
    }
    std::fputs("99\r\n", f);
    std::fclose(f);
    return linhas;
}

// ---- SQLite helpers (setup and checks) ---------------------------------------------------

// The columns of a month row the C reference writes (the others stay null):
// the area and key columns, the summary's, the stamps, then the days.
std::string ColunasMes(const char *resumo, const char *dia)
{
    std::string c = std::string("RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
                                "NivelConsistencia, Data, ")
        + resumo + ", DataIns, RespAlt";
    for (int d = 1; d <= DIAS; ++d) {
        char t[16];
        std::snprintf(t, sizeof t, ", %s%02d", dia, d);
        c += t;
    }
    return c;
}

std::string ColunasCotas()
{
    return ColunasMes("MediaDiaria, TipoMedicaoCotas, Maxima, Minima, Media, DiaMaxima, DiaMinima", "Cota");
}

std::string ColunasChuvas()
{
    return ColunasMes("TipoMedicaoChuvas, Maxima, Total, DiaMaxima, NumDiasDeChuva", "Chuva");
}

std::string Insercao(const char *tabela, const std::string &colunas)
{
    const long n = std::count(colunas.begin(), colunas.end(), ',') + 1;
    std::string marcas = "?";
    for (long i = 1; i < n; ++i)
        marcas += ", ?";
    return std::string("INSERT INTO ") + tabela + " (" + colunas + ") VALUES (" + marcas + ")";
}

std::string DataMes(int mes, int ano)
{
    char t[32];
    std::snprintf(t, sizeof t, "%04d-%02d-01 00:00:00", ano, mes);
    return t;
}

void Texto(sqlite3_stmt *st, int i, const std::string &t)
{
    sqlite3_bind_text(st, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
}

// The first columns of a permanent month row (ColunasMes): the next column is 9.
void Chave(sqlite3_stmt *st, double id, int estacao, int nivel, const std::string &data)
{
    sqlite3_bind_double(st, 1, id);
    for (int c = 2; c <= 5; ++c)
        sqlite3_bind_int(st, c, 0);
    sqlite3_bind_int(st, 6, estacao);
    sqlite3_bind_int(st, 7, nivel);
    Texto(st, 8, data);
}

// ---- The file before the import ------------------------------------------------------

// Months of stations other than the agency file's, half stage, half rainfall,
// all permanent, in one transaction.
void PovoarOutras(sqlite3 *db, int outras)
{
    ExecC(db, "BEGIN");
    sqlite3_stmt *cotas = PrepararC(db, Insercao("Cotas", ColunasCotas()));
    sqlite3_stmt *chuvas = PrepararC(db, Insercao("Chuvas", ColunasChuvas()));
    double id = 2;
    for (int i = 0; i < outras; ++i) {
        const bool ehCota = i % 2 == 0;
        const int k = i / 2;
        const int estacao = OUTRA_ESTACAO + (k / MESES_OUTRAS) * 10, m = k % MESES_OUTRAS;
        sqlite3_stmt *st = ehCota ? cotas : chuvas;
        Chave(st, id++, estacao, 1 + k % 2, DataMes(m % 12 + 1, 1900 + m / 12));
        int c = 9;
        if (ehCota) {
            sqlite3_bind_int(st, c++, 1);
            sqlite3_bind_int(st, c++, 1);
            sqlite3_bind_double(st, c++, 190);
            sqlite3_bind_double(st, c++, 100);
            sqlite3_bind_double(st, c++, 145);
            sqlite3_bind_int(st, c++, 3);
            sqlite3_bind_int(st, c++, 9);
        } else {
            sqlite3_bind_int(st, c++, 1);
            sqlite3_bind_double(st, c++, 40.5);
            sqlite3_bind_double(st, c++, 120.5);
            sqlite3_bind_int(st, c++, 3);
            sqlite3_bind_int(st, c++, 7);
        }
        Texto(st, c++, "2020-01-01 00:00:00");
        sqlite3_bind_int(st, c++, USUARIO_RESPONSAVEL_INICIAL);
        for (int d = 1; d <= DIAS; ++d)
            sqlite3_bind_double(st, c++, ehCota ? 100 + (d * 7 + k) % 90 : ((d + k) % 5) * 4.5);
        PassoC(db, st);
    }
    sqlite3_finalize(cotas);
    sqlite3_finalize(chuvas);
    // New records take identifiers after these.
    GravarContador(db, id);
    ExecC(db, "COMMIT");
}

// Permanent copies, with other values, of every month of the first stations
// of the agency file (the replace finds them by key and replaces them).
void PovoarCopias(const QString &arquivo)
{
    sqlite3 *db = AbrirComoOPrograma(arquivo);
    ExecC(db, "BEGIN");
    double id = LerContador(db);
    sqlite3_stmt *cotas = PrepararC(db, Insercao("Cotas", ColunasCotas()));
    sqlite3_stmt *chuvas = PrepararC(db, Insercao("Chuvas", ColunasChuvas()));
    for (int s = 0; s < ESTACOES_COM_COPIA; ++s)
        for (int m = 0; m < MESES_IMPORTADOS; ++m)
            for (sqlite3_stmt *st : {cotas, chuvas}) {
                const bool ehCota = st == cotas;
                Chave(st, id++, PRIMEIRA_ESTACAO + s * 10, 1, DataMes(m % 12 + 1, ANO_INICIAL + m / 12));
                int c = 9;
                if (ehCota) {
                    sqlite3_bind_int(st, c++, 1);
                    sqlite3_bind_int(st, c++, 1);
                    for (int k = 0; k < 5; ++k)
                        sqlite3_bind_int(st, c++, 1);
                } else {
                    for (int k = 0; k < 5; ++k)
                        sqlite3_bind_int(st, c++, 1);
                }
                Texto(st, c++, "2020-01-01 00:00:00");
                sqlite3_bind_int(st, c++, USUARIO_RESPONSAVEL_INICIAL);
                for (int d = 1; d <= DIAS; ++d)
                    sqlite3_bind_double(st, c++, 1);
                PassoC(db, st);
            }
    sqlite3_finalize(cotas);
    sqlite3_finalize(chuvas);
    GravarContador(db, id);
    ExecC(db, "COMMIT");
    ExecC(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

// ---- The C reference -------------------------------------------------------------------

// Columns inicio..fim (from 1) of the line, blanks at both ends dropped.
std::string Trecho(const char *linha, size_t tamanho, int inicio, int fim)
{
    if (size_t(inicio) > tamanho)
        return {};
    size_t de = size_t(inicio - 1), ate = std::min(tamanho, size_t(fim));
    while (de < ate && linha[de] == ' ')
        ++de;
    while (ate > de && linha[ate - 1] == ' ')
        --ate;
    return std::string(linha + de, ate - de);
}

// The agency file read, summarised and inserted straight into permanent rows:
// its time in seconds, to the file's close (in fechamento, the close's).
double ReferenciaC(const QString &texto, const QString &arquivo, double &fechamento)
{
    QElapsedTimer relogio;
    relogio.start();
    sqlite3 *db = AbrirComoOPrograma(arquivo);
    std::FILE *f = std::fopen(texto.toLocal8Bit().constData(), "rb");
    if (!f)
        FalharC(nullptr, "agency file");
    char hoje[32];
    const std::time_t agora = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&agora, &utc);
    std::strftime(hoje, sizeof hoje, "%Y-%m-%d 00:00:00", &utc);

    ExecC(db, "BEGIN IMMEDIATE");
    double id = LerContador(db);
    sqlite3_stmt *cotas = PrepararC(db, Insercao("Cotas", ColunasCotas()));
    sqlite3_stmt *chuvas = PrepararC(db, Insercao("Chuvas", ColunasChuvas()));
    char linha[512];
    while (std::fgets(linha, sizeof linha, f)) {
        size_t n = std::strlen(linha);
        while (n > 0 && (linha[n - 1] == '\n' || linha[n - 1] == '\r'))
            --n;
        if (n < 2)
            continue;
        const bool ehCota = linha[0] == '0' && linha[1] == '5';
        const bool ehChuva = linha[0] == '0' && linha[1] == '2';
        if (linha[0] == '9' && linha[1] == '9')
            break;
        if (!ehCota && !ehChuva)
            continue;
        const int codigo = std::atoi(Trecho(linha, n, 3, 10).c_str());
        const int mes = std::atoi(Trecho(linha, n, 12, 13).c_str());
        const int ano = std::atoi(Trecho(linha, n, 14, 17).c_str());
        const int dias = DiasMes(mes, ano);
        double valores[DIAS];
        bool presente[DIAS];
        for (int d = 1; d <= DIAS; ++d) {
            const std::string t = ehCota ? Trecho(linha, n, 4 * d + 14, 4 * d + 17)
                                         : Trecho(linha, n, 5 * d + 13, 5 * d + 17);
            presente[d - 1] = !t.empty() && d <= dias;
            valores[d - 1] = presente[d - 1] ? NumeroC(t.c_str()) : 0;
        }
        sqlite3_stmt *st = ehCota ? cotas : chuvas;
        Chave(st, id++, codigo, 1, DataMes(mes, ano));
        int c = 9;
        if (ehCota) {
            // From the days present, however many are missing.
            const TResumoPresentes r = ResumirPresentes(valores, presente, dias);
            const double maxima = r.maxima, minima = r.minima, soma = r.soma;
            const int diaMaxima = r.posMaxima + 1, diaMinima = r.posMinima + 1, contagem = r.contagem;
            sqlite3_bind_int(st, c++, 1);
            sqlite3_bind_int(st, c++, 1);
            if (contagem > 0) {
                sqlite3_bind_double(st, c++, Simples(maxima));
                sqlite3_bind_double(st, c++, Simples(minima));
                sqlite3_bind_double(st, c++, Simples(QuinzeDigitosC(soma / contagem)));
                sqlite3_bind_int(st, c++, diaMaxima);
                sqlite3_bind_int(st, c++, diaMinima);
            } else {
                for (int k = 0; k < 5; ++k)
                    sqlite3_bind_null(st, c++);
            }
        } else {
            // Only a month with every one of its days.
            double maxima = 0, total = 0;
            int diaMaxima = 0, diasDeChuva = 0, presentes = 0;
            for (int d = 1; d <= dias; ++d) {
                if (!presente[d - 1])
                    continue;
                const double v = valores[d - 1];
                if (presentes == 0 || v > maxima) {
                    maxima = v;
                    diaMaxima = d;
                }
                ++presentes;
                total += v;
                if (v > 0)
                    ++diasDeChuva;
            }
            sqlite3_bind_int(st, c++, 1);
            if (presentes == dias) {
                sqlite3_bind_double(st, c++, Simples(maxima));
                sqlite3_bind_double(st, c++, Simples(QuinzeDigitosC(total)));
                sqlite3_bind_int(st, c++, diaMaxima);
                sqlite3_bind_int(st, c++, diasDeChuva);
            } else {
                for (int k = 0; k < 4; ++k)
                    sqlite3_bind_null(st, c++);
            }
        }
        Texto(st, c++, hoje);
        sqlite3_bind_int(st, c++, USUARIO_RESPONSAVEL_INICIAL);
        for (int d = 1; d <= DIAS; ++d, ++c) {
            if (presente[d - 1])
                sqlite3_bind_double(st, c, Simples(valores[d - 1]));
            else
                sqlite3_bind_null(st, c);
        }
        PassoC(db, st);
    }
    std::fclose(f);
    sqlite3_finalize(cotas);
    sqlite3_finalize(chuvas);
    GravarContador(db, id);
    ExecC(db, "COMMIT");
    const qint64 antesDoFechamento = relogio.nsecsElapsed();
    sqlite3_close(db);
    const qint64 fim = relogio.nsecsElapsed();
    fechamento = (fim - antesDoFechamento) / 1e9;
    return fim / 1e9;
}

// ---- The check -------------------------------------------------------------------------

// The permanent rows of the agency file's stations, out of the bin: each as a
// text of its content columns, in station/date order.
TConteudo Conteudo(const QString &arquivo, int estacoes)
{
    char onde[256];
    std::snprintf(onde, sizeof onde,
                  " WHERE EstacaoCodigo BETWEEN %d AND %d AND Importado = %d AND Temporario = 0 AND Removido = %d"
                  " ORDER BY EstacaoCodigo, Data, NivelConsistencia",
                  PRIMEIRA_ESTACAO, PRIMEIRA_ESTACAO + (estacoes - 1) * 10, AREA_PERMANENTE, REMOVIDO_NAO);
    return ConteudoArquivo(arquivo, {{std::string("SELECT * FROM Cotas") + onde, "Cotas"},
                                     {std::string("SELECT * FROM Chuvas") + onde, "Chuvas"}});
}

// ---- The program's side ------------------------------------------------------------------

TUPasta *PastaImportados(TUPastas &pastas, TTipoRegistro tipo)
{
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *p = pastas.GetPasta(i);
        if (p->TipoPasta == tpaRegImpSeries && p->TipoObjeto == tipo)
            return p;
    }
    bench::ImprimirErro("no Importados folder of kind %d\n", int(tipo));
    std::exit(1);
}

// The import window's run; ends the program when it did not import.
double Importar(const QString &texto, const QString &intermediario)
{
    TImportacaoTexto importacao;
    importacao.Texto = texto;
    importacao.Intermediario = intermediario;
    TAcompanhamento relator;
    QStringList erros;
    QObject::connect(&relator, &TAcompanhamento::Linha, [&](const QString &l) {
        if (l.startsWith(QStringLiteral("ERRO")) || l.contains(QStringLiteral("abortado")))
            erros << l;
    });
    QElapsedTimer relogio;
    relogio.start();
    importacao.Executar(relator);
    const double t = relogio.nsecsElapsed() / 1e9;
    if (!erros.isEmpty()) {
        bench::ImprimirErro("the import failed: %s\n", erros.join('\n').toUtf8().constData());
        std::exit(1);
    }
    return t;
}

// "Enviar para Permanentes" of every row of the two Importados folders, the
// identifiers and fingerprints read first as the list reads them.
double EnviarParaPermanentes(TUPastas &pastas)
{
    double total = 0;
    for (const TTipoRegistro tipo : {tregCotas, tregChuvas}) {
        const TUPasta &pasta = *PastaImportados(pastas, tipo);
        std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(tipo);
        const TVetorPersistenteID ids = armazenador->PesquisarIdentificadores(TConsultaPasta::CriteriosConsulta(pasta));
        const TVersoesRegistros versoes = armazenador->Versoes(ids);
        QString mensagem;
        TAmbienteComandosRegistros ambiente;
        ambiente.Mensagem = [&](const QString &m) { mensagem = m; };
        TComandosRegistros comandos(*Banco(), ambiente);
        QElapsedTimer relogio;
        relogio.start();
        const bool ok = comandos.MoverArea(pasta, ids, AREA_PERMANENTE, versoes);
        total += relogio.nsecsElapsed() / 1e9;
        if (!ok || ids.isEmpty()) {
            bench::ImprimirErro("the move of %lld rows failed: %s\n", (long long)ids.size(),
                         mensagem.toUtf8().constData());
            std::exit(1);
        }
    }
    return total;
}

// "Substituir Registros com Consulta" on the two Importados folders.
double SubstituirComConsulta(TUPastas &pastas)
{
    QElapsedTimer relogio;
    relogio.start();
    for (const TTipoRegistro tipo : {tregCotas, tregChuvas}) {
        TIncorporacaoRegistros incorporacao;
        incorporacao.Consulta(Banco()->Configuracao(), tipo, 2,
                              TConsultaPasta::CriteriosConsulta(*PastaImportados(pastas, tipo)));
        incorporacao.Trabalhador().Aguardar();
        if (!incorporacao.Trabalhador().Erro().isEmpty() || !incorporacao.Concluido()) {
            bench::ImprimirErro("the replace failed: %s\n",
                         incorporacao.Trabalhador().Erro().toUtf8().constData());
            std::exit(1);
        }
    }
    return relogio.nsecsElapsed() / 1e9;
}

// The program's clock stops where the C reference's does, with the data
// durable and the file closed: the disconnection waits for the last copy of
// the WAL into the file. Its time in seconds.
double Fechar()
{
    QElapsedTimer relogio;
    relogio.start();
    Banco()->Desconectar();
    return relogio.nsecsElapsed() / 1e9;
}

// A fresh copy of the file, on the disk before anything is timed: the copy's
// pages still waiting in the system's cache would otherwise be written by
// the first fsync of whichever side runs next (a checkpoint's, or the C
// reference's closing one), a cost that has nothing to do with the route
// and that swung the runs from one to the other.
void Copiar(const QString &de, const QString &para)
{
    RemoverBanco(para);
    QFile copia(para);
    if (!QFile::copy(de, para) || !copia.open(QIODevice::ReadWrite) || ::fsync(copia.handle()) != 0) {
        bench::ImprimirErro("copy failed\n");
        std::exit(1);
    }
}

void Linha(const char *nome, const std::vector<double> &s, double referencia)
{
    bench::Imprimir("%-48s", nome);
    for (const double x : s)
        bench::Imprimir(" %8.3f", x);
    bench::Imprimir("   %8.3f %8.3f", Mediana(s), Pior(s));
    if (referencia > 0)
        bench::Imprimir("   %6.2f (%.2f)", Mediana(s) / referencia, Pior(s) / referencia);
    bench::Imprimir("\n");
}

std::vector<double> Soma(const std::vector<double> &a, const std::vector<double> &b)
{
    std::vector<double> s;
    for (size_t i = 0; i < a.size(); ++i)
        s.push_back(a[i] + b[i]);
    return s;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int estacoes = argc > 1 ? std::atoi(argv[1]) : 100;
    const int outras = argc > 2 ? std::atoi(argv[2]) : 880000;
    const int execucoes = argc > 3 ? std::atoi(argv[3]) : 3;
    if (estacoes < 1 || estacoes > 1000 || outras < 0 || execucoes < 1 || argc > 4) {
        bench::ImprimirErro("uso: %s [estacoes] [outras] [execucoes]\n", argv[0]);
        return 2;
    }
    QTemporaryDir pasta;
    const QString texto = pasta.filePath(QStringLiteral("agencia.txt"));
    const QString intermediario = pasta.filePath(QStringLiteral("pelvorin.db"));
    const QString base = pasta.filePath(QStringLiteral("base.db"));
    const QString trabalho = pasta.filePath(QStringLiteral("trabalho.db"));
    const long long linhas = GerarArquivo(texto, estacoes);
    bench::Imprimir("Filling %d permanent months of other stations...\n", outras);
    std::fflush(stdout);
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), base);
    {
        sqlite3 *db = AbrirComoOPrograma(base);
        PovoarOutras(db, outras);
        ExecC(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        sqlite3_close(db);
    }
    DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QStringLiteral("bench"));
    TUPastas pastas;

    std::vector<double> importarA, enviar, fecharA, importarB, substituir, fecharB, referencia, fecharReferencia;
    bool certo = true;
    for (int execucao = 0; execucao < execucoes && certo; ++execucao) {
        // The C reference, then the same file through the program, then the replace.
        Copiar(base, trabalho);
        double fechamento = 0;
        referencia.push_back(ReferenciaC(texto, trabalho, fechamento));
        fecharReferencia.push_back(fechamento);
        const TConteudo esperado = Conteudo(trabalho, estacoes);
        const bool todos = esperado.Linhas.size() == size_t(2 * estacoes * MESES_IMPORTADOS);
        if (!todos)
            bench::ImprimirErro("the C reference stored %zu rows\n", esperado.Linhas.size());

        Copiar(base, trabalho);
        bench::DefinirBancoArquivo(trabalho);
        importarA.push_back(Importar(texto, intermediario));
        enviar.push_back(EnviarParaPermanentes(pastas));
        fecharA.push_back(Fechar());
        const bool a = ConteudosIguais("send to permanent", Conteudo(trabalho, estacoes), esperado);

        Copiar(base, trabalho);
        PovoarCopias(trabalho);
        bench::DefinirBancoArquivo(trabalho);
        importarB.push_back(Importar(texto, intermediario));
        substituir.push_back(SubstituirComConsulta(pastas));
        fecharB.push_back(Fechar());
        const bool b = ConteudosIguais("replace with query", Conteudo(trabalho, estacoes), esperado);
        certo = todos && a && b;
    }
    RemoverBanco(trabalho);
    RemoverBanco(base);
    RemoverBanco(intermediario);
    if (!certo)
        return 1;

    const double ref = Mediana(referencia);
    bench::Imprimir("\nagency file: %d stations, %lld lines; %d other permanent months; %d runs, each on a fresh "
                "copy (s)\n",
                estacoes, linhas, outras, execucoes);
    bench::Imprimir("%-48s", "stage");
    for (int i = 1; i <= execucoes; ++i)
        bench::Imprimir("    run %d", i);
    bench::Imprimir("     median    worst   x C (worst)\n");
    const std::vector<double> rotaA = Soma(Soma(importarA, enviar), fecharA);
    const std::vector<double> rotaB = Soma(Soma(importarB, substituir), fecharB);
    Linha("C reference: file straight to permanent rows", referencia, ref);
    Linha("  of which its close (sqlite3_close)", fecharReferencia, 0);
    Linha("import into Importados", importarA, ref);
    Linha("Enviar para Permanentes (both folders)", enviar, ref);
    Linha("close of the file (Desconectar)", fecharA, 0);
    Linha("file to permanent, by Enviar para Permanentes", rotaA, ref);
    Linha("import into Importados (file with copies)", importarB, ref);
    Linha("Substituir Registros com Consulta (both)", substituir, ref);
    Linha("close of the file (Desconectar)", fecharB, 0);
    Linha("file to permanent, by Substituir com Consulta", rotaB, ref);
    bench::Imprimir("both sides left the same %d permanent rows of the file's stations (digest equal) in every run\n",
                2 * estacoes * MESES_IMPORTADOS);
    // Each run's ratio to its own C reference, taken beside it: a machine
    // busy with other work slows both sides of a run alike.
    const auto razoes = [](const std::vector<double> &programa, const std::vector<double> &referencias) {
        std::vector<double> r;
        for (size_t i = 0; i < programa.size(); ++i)
            r.push_back(programa[i] / referencias[i]);
        return r;
    };
    const auto linhaRazoes = [](const char *nome, const std::vector<double> &r) {
        bench::Imprimir("%-48s", nome);
        for (const double x : r)
            bench::Imprimir(" %8.2f", x);
        bench::Imprimir("   %8.2f %8.2f\n", Mediana(r), Pior(r));
    };
    const auto semFechamento = [](const std::vector<double> &total, const std::vector<double> &fechamento) {
        std::vector<double> r;
        for (size_t i = 0; i < total.size(); ++i)
            r.push_back(total[i] - fechamento[i]);
        return r;
    };
    const std::vector<double> razoesA = razoes(rotaA, referencia);
    const std::vector<double> razoesB = razoes(rotaB, referencia);
    linhaRazoes("each run / its C reference, send", razoesA);
    linhaRazoes("each run / its C reference, replace", razoesB);
    // Each side's close, counted above: what the ratios would be without them.
    const std::vector<double> referenciaSemFechamento = semFechamento(referencia, fecharReferencia);
    linhaRazoes("the same without either close, send",
                razoes(semFechamento(rotaA, fecharA), referenciaSemFechamento));
    linhaRazoes("the same without either close, replace",
                razoes(semFechamento(rotaB, fecharB), referenciaSemFechamento));
    const double razaoA = Mediana(razoesA), razaoB = Mediana(razoesB);
    bench::MetaAte("file to permanent / C reference, send (median of the runs)", razaoA, META);
    bench::MetaAte("file to permanent / C reference, replace (median of the runs)", razaoB, META_SUBSTITUIR);
    bench::ResumoMetas();
    return 0;
}
