// A Campbell (TOA5) logger file of about 10^6 full-hour lines (100 stations,
// 417 days of each, 24 readings a day: 41,700 station days) through the
// data-logger import window's run (TImportacaoPCD: the conversion into the
// intermediate database, the log, the import loop into the Importados area,
// the recomputations), into a fresh current database of the program's schema.
//
// The C reference reads the same file with the C library, parses its lines,
// groups the full hours into station days, computes each day's summary as the
// program stores it and inserts the same Cotas24 and Chuvas24 rows straight
// into the Importados area of a fresh copy of the same database (its indexes
// in place, the program's connection settings), in one transaction, through
// SQLite's C API alone.
//
// Before any figure is trusted, each side's Cotas24 and Chuvas24 rows are
// compared: their count and a digest of every column but the identifier and
// the who/when stamps, in station/date order; the first differing row is
// printed when they differ. The digest is printed, so a change of the program
// can be shown to leave the stored rows as they were.
//
//   tarvo_bench_importacao_pcd [estacoes] [dias] [execucoes]
//     estacoes: stations of the file (default 100)
//     dias: days of each station (default 417)
//     execucoes: runs, the program and the reference alternated (default 3)
//   tarvo_bench_importacao_pcd estacoes dias programa|referencia
//     one side alone, once: its time and the peak memory of the process
// Medians and the worst run; the peak memory of the process.
// Goal (printed, never asserted): the program at most twice the C reference.

#include "GeradorBench.h"
#include "BancoBench.h"
#include "MetaBench.h"
#include "ReferenciaSQLite.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "interchange/logic/ImportacaoPCD.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace bench;

constexpr int PRIMEIRA_ESTACAO = 40000000;
constexpr double META = 2.0;

// Days from 1 January 2000 as a calendar date.
void DataDoDia(int n, int &dia, int &mes, int &ano)
{
    ano = 2000;
    mes = 1;
    dia = 1 + n;
    for (;;) {
        const int dm = DiasMes(mes, ano);
        if (dia <= dm)
            return;
        dia -= dm;
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }
}

// The TOA5 heading, then station by station its days, 24 full-hour readings a
// day with a quarter-hour reading between two of them (not stored); one stage
// in 300 not a number, the rainfall accumulator growing now and then and
// falling back once in a while. Returns the full-hour lines.
long long GerarArquivo(const QString &caminho, int estacoes, int dias)
{
    TGerador g;
    std::FILE *f = std::fopen(caminho.toLocal8Bit().constData(), "wb");
    if (!f)
        std::exit(2);
    std::fputs("\"TOA5\",\"PCD\",\"CR1000\",\"1234\",\"CR1000.Std.20\",\"CPU:pcd.CR1\",\"5678\",\"Horario\"\r\n"
               "\"TIMESTAMP\",\"RECORD\",\"Estacao\",\"Batt\",\"PTemp\",\"Pressao\",\"CotaSensor\",\"CotaDisplay\","
               "\"Chuva\"\r\n"
               "\"TS\",\"RN\",\"\",\"Volts\",\"Deg C\",\"mbar\",\"cm\",\"cm\",\"mm\"\r\n"
               "\"\",\"\",\"Smp\",\"Smp\",\"Smp\",\"Smp\",\"Smp\",\"Smp\",\"Tot\"\r\n",
               f);
    long long linhas = 0, registro = 0;
    char l[256];
    for (int s = 0; s < estacoes; ++s) {
        const int codigo = PRIMEIRA_ESTACAO + s * 10;
        const int base = 800 + (s * 37) % 4000;
        int acumulada = 0;  // tenths of a millimetre
        for (int n = 0; n < dias; ++n) {
            int dia, mes, ano;
            DataDoDia(n, dia, mes, ano);
            for (int h = 0; h < 24; ++h) {
                if (g.Ate(8) == 0)
                    acumulada += g.Ate(60);
                if (g.Ate(2000) == 0)
                    acumulada = g.Ate(10);
                char cota[16];
                if (g.Ate(300) == 0)
                    std::strcpy(cota, "NAN");
                else
                    std::snprintf(cota, sizeof cota, "%d.%d", base + g.Ate(300), g.Ate(10));
                std::snprintf(l, sizeof l, "\"%04d-%02d-%02d %02d:00:00\",%lld,\"%08d\",13.19,31.72,900,%s,0,%d.%d\r\n",
                              ano, mes, dia, h, registro++, codigo, cota, acumulada / 10, acumulada % 10);
                std::fputs(l, f);
                ++linhas;
                if (h == 11) {
                    std::snprintf(l, sizeof l,
                                  "\"%04d-%02d-%02d %02d:15:00\",%lld,\"%08d\",13.19,31.72,900,%s,0,%d.%d\r\n", ano,
                                  mes, dia, h, registro++, codigo, cota, acumulada / 10, acumulada % 10);
                    std::fputs(l, f);
                }
            }
        }
    }
    std::fclose(f);
    return linhas;
}

// ---- The C reference -------------------------------------------------------------------

// A station day as the reference gathers it.
struct TDiaC {
    std::array<double, 24> Cota{};
    std::array<bool, 24> TemCota{};  // a value (not NAN)
    std::array<double, 24> Chuva{};
    std::array<bool, 24> TemChuva{};
    std::array<bool, 24> Escrita{};  // a full-hour reading
};

const char *COLUNAS_COTAS = "RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
                            "NivelConsistencia, Data, TipoMedicaoCotas, Maxima, Minima, Media, HoraMaxima, "
                            "HoraMinima, MaximaStatus, MinimaStatus, MediaStatus, DataIns, RespAlt";
const char *COLUNAS_CHUVAS = "RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
                             "NivelConsistencia, Data, TipoMedicaoChuvas, Maxima, Total, HoraMaxima, "
                             "MaximaStatus, TotalStatus, DataIns, RespAlt";

std::string Insercao(const char *tabela, const char *colunas, const char *hora)
{
    std::string c = colunas;
    for (int h = 0; h < 24; ++h) {
        char t[40];
        std::snprintf(t, sizeof t, ", %s%02d, %s%02dStatus", hora, h, hora, h);
        c += t;
    }
    const long n = std::count(c.begin(), c.end(), ',') + 1;
    std::string marcas = "?";
    for (long i = 1; i < n; ++i)
        marcas += ", ?";
    return std::string("INSERT INTO ") + tabela + " (" + c + ") VALUES (" + marcas + ")";
}

void Texto(sqlite3_stmt *st, int i, const char *t)
{
    sqlite3_bind_text(st, i, t, -1, SQLITE_TRANSIENT);
}

// The fields of a line split at commas, the quotes around a field dropped.
int Campos(char *linha, char *campos[], int maximo)
{
    int n = 0;
    char *p = linha;
    while (n < maximo) {
        if (*p == '"') {
            ++p;
            campos[n++] = p;
            while (*p && *p != '"')
                ++p;
            if (*p)
                *p++ = '\0';
        } else {
            campos[n++] = p;
        }
        while (*p && *p != ',')
            ++p;
        if (!*p)
            break;
        *p++ = '\0';
    }
    return n;
}

// The file read, grouped into station days and inserted straight into the
// Importados area: its time in seconds.
double ReferenciaC(const QString &texto, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    std::FILE *f = std::fopen(texto.toLocal8Bit().constData(), "rb");
    if (!f)
        FalharC(nullptr, "logger file");
    std::map<std::pair<int, std::string>, TDiaC> dias;
    char linha[512];
    char *campos[12];
    int anterior = -1;
    double acumuladaAnterior = NAN;
    while (std::fgets(linha, sizeof linha, f)) {
        size_t n = std::strlen(linha);
        while (n > 0 && (linha[n - 1] == '\n' || linha[n - 1] == '\r'))
            linha[--n] = '\0';
        const int k = Campos(linha, campos, 12);
        if (k < 9 || std::strlen(campos[0]) < 19 || std::strncmp(campos[0] + 14, "00", 2) != 0)
            continue;
        const std::string data(campos[0], 10);
        const int hora = std::atoi(campos[0] + 11);
        const int estacao = std::atoi(campos[2]);
        const bool temCota = std::strcmp(campos[6], "NAN") != 0;
        const double cota = temCota ? NumeroC(campos[6]) : 0;
        const double acumulada = NumeroC(campos[8]);
        TDiaC &dia = dias[{estacao, data}];
        dia.Escrita[hora] = true;
        dia.TemCota[hora] = temCota;
        dia.Cota[hora] = Simples(cota);
        dia.TemChuva[hora] = estacao == anterior && !std::isnan(acumuladaAnterior) && acumulada >= acumuladaAnterior;
        dia.Chuva[hora] = dia.TemChuva[hora] ? Simples(QuinzeDigitosC(acumulada - acumuladaAnterior)) : 0;
        anterior = estacao;
        acumuladaAnterior = acumulada;
    }
    std::fclose(f);

    char hoje[32];
    const std::time_t agora = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&agora, &utc);
    std::strftime(hoje, sizeof hoje, "%Y-%m-%d 00:00:00", &utc);

    sqlite3 *db = AbrirComoOPrograma(arquivo);
    ExecC(db, "BEGIN IMMEDIATE");
    double id = LerContador(db);
    sqlite3_stmt *cotas = PrepararC(db, Insercao("Cotas24", COLUNAS_COTAS, "Cota"));
    sqlite3_stmt *chuvas = PrepararC(db, Insercao("Chuvas24", COLUNAS_CHUVAS, "Chuva"));
    for (const auto &[chave, dia] : dias) {
        const std::string data = chave.second + " 00:00:00";
        for (sqlite3_stmt *st : {chuvas, cotas}) {
            const bool ehCota = st == cotas;
            const std::array<double, 24> &valores = ehCota ? dia.Cota : dia.Chuva;
            const std::array<bool, 24> &tem = ehCota ? dia.TemCota : dia.TemChuva;
            sqlite3_bind_double(st, 1, id++);
            sqlite3_bind_int(st, 2, AREA_IMPORTADO);
            sqlite3_bind_int(st, 3, 0);
            sqlite3_bind_int(st, 4, REMOVIDO_NAO);
            sqlite3_bind_int(st, 5, 0);
            sqlite3_bind_int(st, 6, chave.first);
            sqlite3_bind_int(st, 7, NIVEL_BRUTO);
            Texto(st, 8, data.c_str());
            sqlite3_bind_int(st, 9, 3);
            int c = 10;
            // The summary of the hours with a value, as stored.
            const TResumoPresentes r = ResumirPresentes(valores.data(), tem.data(), 24);
            const double maxima = r.maxima, minima = r.minima, soma = r.soma;
            const int horaMaxima = r.posMaxima, horaMinima = r.posMinima, contagem = r.contagem;
            if (ehCota) {
                const bool completo = contagem == 24;
                if (contagem > 0 && completo) {
                    sqlite3_bind_double(st, c++, Simples(maxima));
                    sqlite3_bind_double(st, c++, Simples(minima));
                    sqlite3_bind_double(st, c++, Simples(QuinzeDigitosC(soma / contagem)));
                    sqlite3_bind_int(st, c++, horaMaxima + 1);
                    sqlite3_bind_int(st, c++, horaMinima + 1);
                    for (int s = 0; s < 3; ++s)
                        sqlite3_bind_null(st, c++);
                } else {
                    for (int s = 0; s < 8; ++s)
                        sqlite3_bind_null(st, c++);
                }
            } else {
                if (contagem == 24) {
                    sqlite3_bind_double(st, c++, Simples(maxima));
                    sqlite3_bind_double(st, c++, Simples(QuinzeDigitosC(soma)));
                    sqlite3_bind_int(st, c++, horaMaxima + 1);
                    for (int s = 0; s < 2; ++s)
                        sqlite3_bind_null(st, c++);
                } else {
                    for (int s = 0; s < 5; ++s)
                        sqlite3_bind_null(st, c++);
                }
            }
            Texto(st, c++, hoje);
            sqlite3_bind_int(st, c++, USUARIO_RESPONSAVEL_INICIAL);
            for (int h = 0; h < 24; ++h) {
                if (tem[h])
                    sqlite3_bind_double(st, c++, Simples(valores[h]));
                else
                    sqlite3_bind_null(st, c++);
                if (dia.Escrita[h])
                    sqlite3_bind_int(st, c++, STATUS_REAL);
                else
                    sqlite3_bind_null(st, c++);
            }
            PassoC(db, st);
        }
    }
    sqlite3_finalize(cotas);
    sqlite3_finalize(chuvas);
    GravarContador(db, id);
    ExecC(db, "COMMIT");
    sqlite3_close(db);
    return relogio.nsecsElapsed() / 1e9;
}

// ---- The check -------------------------------------------------------------------------

TConteudo Conteudo(const QString &arquivo)
{
    return ConteudoArquivo(arquivo, {{"SELECT * FROM Cotas24 ORDER BY EstacaoCodigo, Data", "Cotas24"},
                                     {"SELECT * FROM Chuvas24 ORDER BY EstacaoCodigo, Data", "Chuvas24"}});
}

// The last import's close (Desconectar), in seconds: counted in its time.
double g_fechamento = 0;

// ---- The program's side ------------------------------------------------------------------

double Importar(const QString &arquivo, const QString &texto, const QString &intermediario, const QString &log)
{
    bench::DefinirBancoArquivo(arquivo);

    TImportacaoPCD importacao;
    importacao.Tipo = TIPO_PCD_CAMPBELL;
    importacao.Arquivos = {texto};
    importacao.Intermediario = intermediario;
    importacao.Log = log;
    TAcompanhamento relator;
    QStringList erros;
    QElapsedTimer relogio;
    QObject::connect(&relator, &TAcompanhamento::Linha, [&](const QString &l) {
        if (qEnvironmentVariableIsSet("TARVO_BENCH_LINHAS"))
            bench::ImprimirErro("%8.3f %s\n", relogio.nsecsElapsed() / 1e9, l.toUtf8().constData());
        if (l.startsWith(QStringLiteral("ERRO")) || l.contains(QStringLiteral("abortado")))
            erros << l;
    });
    relogio.start();
    importacao.Executar(relator);
    // The clock stops with the data durable and the file closed, as the
    // reference's does after its commit and close: the disconnection waits
    // for the import's last copy of the WAL into the file.
    const double antesDoFechamento = relogio.nsecsElapsed() / 1e9;
    Banco()->Desconectar();
    const double t = relogio.nsecsElapsed() / 1e9;
    g_fechamento = t - antesDoFechamento;
    if (!erros.isEmpty() || importacao.Resultados.size() != 1 || !importacao.Resultados[0].Mensagem.isEmpty()) {
        bench::ImprimirErro("the import failed: %s %s\n", erros.join('\n').toUtf8().constData(),
                     importacao.Resultados.isEmpty() ? "" : importacao.Resultados[0].Mensagem.toUtf8().constData());
        std::exit(1);
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int estacoes = argc > 1 ? std::atoi(argv[1]) : 100;
    const int dias = argc > 2 ? std::atoi(argv[2]) : 417;
    const QByteArray terceiro = argc > 3 ? QByteArray(argv[3]) : QByteArray("3");
    const bool soPrograma = terceiro == "programa", soReferencia = terceiro == "referencia";
    const int execucoes = soPrograma || soReferencia ? 1 : terceiro.toInt();
    if (estacoes < 1 || estacoes > 10000 || dias < 1 || execucoes < 1 || argc > 4) {
        bench::ImprimirErro("uso: %s [estacoes] [dias] [execucoes | programa | referencia]\n", argv[0]);
        return 2;
    }
    QTemporaryDir pasta;
    const QString texto = pasta.filePath(QStringLiteral("campbell.dat"));
    const QString intermediario = pasta.filePath(QStringLiteral("pelvorin.db"));
    const QString log = pasta.filePath(QStringLiteral("log.txt"));
    const QString trabalho = pasta.filePath(QStringLiteral("trabalho.db"));
    const long long linhas = GerarArquivo(texto, estacoes, dias);
    DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QStringLiteral("bench"));

    if (soPrograma || soReferencia) {
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), trabalho);
        const double t = soPrograma ? Importar(trabalho, texto, intermediario, log) : ReferenciaC(texto, trabalho);
        // Taken before the digest's own rows are read.
        const long memoria = PicoMemoriaMB();
        bench::Imprimir("%s alone: %.3f s, peak memory of the process %ld MB, digest %s\n",
                    soPrograma ? "data-logger import" : "C reference", t, memoria,
                    Conteudo(trabalho).Resumo.constData());
        RemoverBanco(trabalho);
        RemoverBanco(intermediario);
        return 0;
    }
    std::vector<double> programa, referencia, razoes, cpuPrograma, cpuReferencia, razoesCpu, fechamentos,
        razoesSemFechamento;
    QByteArray resumo;
    for (int execucao = 0; execucao < execucoes; ++execucao) {
        RemoverBanco(trabalho);
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), trabalho);
        double cpu = TempoProcessador();
        referencia.push_back(ReferenciaC(texto, trabalho));
        cpuReferencia.push_back(TempoProcessador() - cpu);
        const TConteudo esperado = Conteudo(trabalho);

        RemoverBanco(trabalho);
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), trabalho);
        cpu = TempoProcessador();
        programa.push_back(Importar(trabalho, texto, intermediario, log));
        cpuPrograma.push_back(TempoProcessador() - cpu);
        fechamentos.push_back(g_fechamento);
        const TConteudo obtido = Conteudo(trabalho);
        if (!ConteudosIguais("logger import", obtido, esperado))
            return 1;
        if (obtido.Linhas.size() != size_t(2 * estacoes * dias)) {
            bench::ImprimirErro("%zu rows stored, %d expected\n", obtido.Linhas.size(), 2 * estacoes * dias);
            return 1;
        }
        resumo = obtido.Resumo;
        razoes.push_back(programa.back() / referencia.back());
        razoesSemFechamento.push_back((programa.back() - fechamentos.back()) / referencia.back());
        razoesCpu.push_back(cpuPrograma.back() / cpuReferencia.back());
    }
    RemoverBanco(trabalho);
    RemoverBanco(intermediario);

    bench::Imprimir("Campbell file: %d stations x %d days, %lld full-hour lines; %d runs (s)\n", estacoes, dias, linhas,
                execucoes);
    LinhaTempos("C reference: parse, group, insert", referencia, 0);
    LinhaTempos("data-logger import (TImportacaoPCD)", programa, Mediana(referencia));
    LinhaTempos("each run / its C reference", razoes, 0);
    LinhaTempos("of which the import's close (Desconectar)", fechamentos, 0);
    LinhaTempos("each run without its close / its C reference", razoesSemFechamento, 0);
    LinhaTempos("C reference, processor time", cpuReferencia, 0);
    LinhaTempos("data-logger import, processor time", cpuPrograma, Mediana(cpuReferencia));
    LinhaTempos("each run / its C reference, processor", razoesCpu, 0);
    bench::Imprimir("both sides stored the same %d rows, digest %s\n", 2 * estacoes * dias, resumo.constData());
    bench::Imprimir("peak memory of the process (both sides and their digests; each side alone: the "
                "programa and referencia runs): %ld MB\n",
                PicoMemoriaMB());
    bench::MetaAte("data-logger import / C reference (median of the runs)", Mediana(razoes), META);
    bench::ResumoMetas();
    return 0;
}
