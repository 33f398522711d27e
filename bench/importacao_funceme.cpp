// A folder of FUNCEME daily-rainfall files, 100 stations over 50 years (one
// file per station, a month a line: 60,000 lines), through the FUNCEME
// import window's run (TImportacaoFunceme: the conversion into the
// intermediate database, then the import loop into the Importados area,
// marked raw and classified against the permanent records), into a fresh
// current database of the program's schema. The files are paired with their
// stations beforehand, as the window's scan does before the user imports.
//
// The C reference reads the same files with the C library, parses their
// lines and inserts the same Chuvas rows straight into the Importados area of
// a fresh copy of the same database (its indexes in place, the program's
// connection settings), in one transaction, through SQLite's C API alone.
//
// Before any figure is trusted, each side's Chuvas rows are compared: their
// count and a digest of every column but the identifier and the who/when
// stamps, in station/date order; the first differing row is printed when
// they differ. The digest is printed, so a change of the program can be
// shown to leave the stored rows as they were.
//
//   tarvo_bench_importacao_funceme [estacoes] [anos] [execucoes]
//     estacoes: files, one station each (default 100)
//     anos: years of each file, from 1970 (default 50)
//     execucoes: runs, the program and the reference alternated (default 3)
// Medians and the worst run; the peak memory of the process.
// Goal (printed, never asserted): the program at most 1.5 times the C reference.

#include "GeradorBench.h"
#include "BancoBench.h"
#include "MetaBench.h"
#include "ReferenciaSQLite.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "interchange/logic/ImportacaoFunceme.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int PRIMEIRO_NUMERO = 1001;      // FUNCEME numbers of the files
constexpr int PRIMEIRA_ESTACAO = 50000000;  // codes of their stations
constexpr int ANO_INICIAL = 1970;
constexpr double META = 1.5;

// The files, as FUNCEME publishes them (Latin-1, LF ends): a header, then
// one line per month; a day the month lacks "888.0", one day in 40 without
// reading "999.0", a third of the days dry "0.0". Returns the data lines.
long long GerarPasta(const QString &pasta, int estacoes, int anos)
{
    TGerador g;
    long long linhas = 0;
    char l[1024];
    for (int s = 0; s < estacoes; ++s) {
        const QByteArray caminho = QDir(pasta).filePath(QString::number(PRIMEIRO_NUMERO + s) + ".txt").toLocal8Bit();
        std::FILE *f = std::fopen(caminho.constData(), "wb");
        if (!f)
            std::exit(2);
        std::fputs("Municipios;Postos;Latitude;Longitude;Anos;Meses;Total;Dia1;Dia2;Dia3;Dia4;Dia5;Dia6;Dia7;Dia8;"
                   "Dia9;Dia10;Dia11;Dia12;Dia13;Dia14;Dia15;Dia16;Dia17;Dia18;Dia19;Dia20;Dia21;Dia22;Dia23;Dia24;"
                   "Dia25;Dia26;Dia27;Dia28;Dia29;Dia30;Dia31\n",
                   f);
        for (int ano = ANO_INICIAL; ano < ANO_INICIAL + anos; ++ano)
            for (int mes = 1; mes <= 12; ++mes) {
                int n = std::snprintf(l, sizeof l, "Quixad\xe1;POSTO %d;-4.9711;-39.0155;%d;%d;%d.%d", s, ano, mes,
                                      g.Ate(400), g.Ate(10));
                const int dias = DiasMes(mes, ano);
                for (int d = 1; d <= 31; ++d) {
                    if (d > dias)
                        n += std::snprintf(l + n, sizeof l - size_t(n), ";888.0");
                    else if (g.Ate(40) == 0)
                        n += std::snprintf(l + n, sizeof l - size_t(n), ";999.0");
                    else if (g.Ate(3) == 0)
                        n += std::snprintf(l + n, sizeof l - size_t(n), ";0.0");
                    else
                        n += std::snprintf(l + n, sizeof l - size_t(n), ";%d.%d", g.Ate(90), g.Ate(10));
                }
                l[n++] = '\n';
                std::fwrite(l, 1, size_t(n), f);
                ++linhas;
            }
        std::fclose(f);
    }
    return linhas;
}

// ---- The C reference -------------------------------------------------------------------

const char *COLUNAS = "RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, "
                      "NivelConsistencia, Data, TipoMedicaoChuvas, Total, DataIns, RespAlt";

std::string Insercao()
{
    std::string c = COLUNAS;
    for (int d = 1; d <= 31; ++d) {
        char t[16];
        std::snprintf(t, sizeof t, ", Chuva%02d", d);
        c += t;
    }
    const long n = std::count(c.begin(), c.end(), ',') + 1;
    std::string marcas = "?";
    for (long i = 1; i < n; ++i)
        marcas += ", ?";
    return "INSERT INTO Chuvas (" + c + ") VALUES (" + marcas + ")";
}

// A value field: none when empty, "888.0" or "999.0".
bool Valor(const char *t, double &v)
{
    if (!*t || std::strcmp(t, "888.0") == 0 || std::strcmp(t, "999.0") == 0)
        return false;
    v = NumeroC(t);
    return true;
}

// The files read and inserted straight into the Importados area: its time
// in seconds.
double ReferenciaC(const QString &pasta, int estacoes, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    char hoje[32];
    const std::time_t agora = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&agora, &utc);
    std::strftime(hoje, sizeof hoje, "%Y-%m-%d 00:00:00", &utc);

    sqlite3 *db = AbrirComoOPrograma(arquivo);
    ExecC(db, "BEGIN IMMEDIATE");
    double id = LerContador(db);
    sqlite3_stmt *st = PrepararC(db, Insercao());
    char linha[1024];
    char *campos[40];
    for (int s = 0; s < estacoes; ++s) {
        const QByteArray caminho = QDir(pasta).filePath(QString::number(PRIMEIRO_NUMERO + s) + ".txt").toLocal8Bit();
        std::FILE *f = std::fopen(caminho.constData(), "rb");
        if (!f)
            FalharC(nullptr, "FUNCEME file");
        while (std::fgets(linha, sizeof linha, f)) {
            size_t n = std::strlen(linha);
            while (n > 0 && (linha[n - 1] == '\n' || linha[n - 1] == '\r'))
                linha[--n] = '\0';
            int k = 0;
            for (char *p = linha; k < 40;) {
                campos[k++] = p;
                p = std::strchr(p, ';');
                if (!p)
                    break;
                *p++ = '\0';
            }
            if (k < 7 || std::strcmp(campos[0], "Municipios") == 0)
                continue;
            const int ano = std::atoi(campos[4]), mes = std::atoi(campos[5]);
            char data[32];
            std::snprintf(data, sizeof data, "%04d-%02d-01 00:00:00", ano, mes);
            sqlite3_bind_double(st, 1, id++);
            sqlite3_bind_int(st, 2, AREA_IMPORTADO);
            sqlite3_bind_int(st, 3, 0);
            sqlite3_bind_int(st, 4, REMOVIDO_NAO);
            sqlite3_bind_int(st, 5, REPETIDO_NENHUM);
            sqlite3_bind_int(st, 6, PRIMEIRA_ESTACAO + s * 10);
            sqlite3_bind_int(st, 7, NIVEL_BRUTO);
            sqlite3_bind_text(st, 8, data, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 9, 1);
            double v = 0;
            if (Valor(campos[6], v))
                sqlite3_bind_double(st, 10, Simples(v));
            else
                sqlite3_bind_null(st, 10);
            sqlite3_bind_text(st, 11, hoje, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 12, USUARIO_RESPONSAVEL_INICIAL);
            for (int d = 1; d <= 31; ++d) {
                if (6 + d < k && Valor(campos[6 + d], v))
                    sqlite3_bind_double(st, 12 + d, Simples(v));
                else
                    sqlite3_bind_null(st, 12 + d);
            }
            PassoC(db, st);
            sqlite3_reset(st);
        }
        std::fclose(f);
    }
    sqlite3_finalize(st);
    GravarContador(db, id);
    ExecC(db, "COMMIT");
    sqlite3_close(db);
    return relogio.nsecsElapsed() / 1e9;
}

// ---- The check -------------------------------------------------------------------------

TConteudo Conteudo(const QString &arquivo)
{
    return ConteudoArquivo(arquivo, {{"SELECT * FROM Chuvas ORDER BY EstacaoCodigo, Data", "Chuvas"}});
}

// The last import's close (Desconectar), in seconds: counted in its time.
double g_fechamento = 0;

// ---- The program's side ------------------------------------------------------------------

double Importar(const QString &arquivo, const QString &pasta, int estacoes, const QString &intermediario)
{
    bench::DefinirBancoArquivo(arquivo);

    TImportacaoFunceme importacao;
    for (int s = 0; s < estacoes; ++s) {
        TConversaoArquivoFunceme a;
        a.Numero = PRIMEIRO_NUMERO + s;
        a.Caminho = QDir(pasta).filePath(QString::number(a.Numero) + QStringLiteral(".txt"));
        a.Estacoes = {PRIMEIRA_ESTACAO + s * 10};
        importacao.Arquivos << a;
    }
    importacao.Repetido = true;
    importacao.Intermediario = intermediario;
    TAcompanhamento relator;
    QStringList erros;
    QElapsedTimer relogio;
    QObject::connect(&relator, &TAcompanhamento::Linha, [&](const QString &l) {
        if (qEnvironmentVariableIsSet("TARVO_BENCH_LINHAS"))
            bench::ImprimirErro("%8.3f %s\n", relogio.nsecsElapsed() / 1e9, l.toUtf8().constData());
        if (l.startsWith(QStringLiteral("ERRO")) || l.startsWith(QStringLiteral("AVISO")))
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
    if (!erros.isEmpty() || importacao.FalhaConversao) {
        bench::ImprimirErro("the import failed: %s\n", erros.join('\n').toUtf8().constData());
        std::exit(1);
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int estacoes = argc > 1 ? std::atoi(argv[1]) : 100;
    const int anos = argc > 2 ? std::atoi(argv[2]) : 50;
    const int execucoes = argc > 3 ? std::atoi(argv[3]) : 3;
    if (estacoes < 1 || estacoes > 1000 || anos < 1 || anos > 100 || execucoes < 1 || argc > 4) {
        bench::ImprimirErro("uso: %s [estacoes] [anos] [execucoes]\n", argv[0]);
        return 2;
    }
    QTemporaryDir pasta;
    const QString arquivos = pasta.filePath(QStringLiteral("funceme"));
    QDir().mkpath(arquivos);
    const QString intermediario = pasta.filePath(QStringLiteral("pelvorin.db"));
    const QString trabalho = pasta.filePath(QStringLiteral("trabalho.db"));
    const long long linhas = GerarPasta(arquivos, estacoes, anos);
    DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QStringLiteral("bench"));

    std::vector<double> programa, referencia, razoes, fechamentos, razoesSemFechamento;
    QByteArray resumo;
    for (int execucao = 0; execucao < execucoes; ++execucao) {
        RemoverBanco(trabalho);
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), trabalho);
        referencia.push_back(ReferenciaC(arquivos, estacoes, trabalho));
        const TConteudo esperado = Conteudo(trabalho);

        RemoverBanco(trabalho);
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), trabalho);
        programa.push_back(Importar(trabalho, arquivos, estacoes, intermediario));
        fechamentos.push_back(g_fechamento);
        const TConteudo obtido = Conteudo(trabalho);
        if (!ConteudosIguais("FUNCEME import", obtido, esperado))
            return 1;
        if (obtido.Linhas.size() != size_t(linhas)) {
            bench::ImprimirErro("%zu rows stored, %lld expected\n", obtido.Linhas.size(), linhas);
            return 1;
        }
        resumo = obtido.Resumo;
        razoes.push_back(programa.back() / referencia.back());
        razoesSemFechamento.push_back((programa.back() - fechamentos.back()) / referencia.back());
    }
    RemoverBanco(trabalho);
    RemoverBanco(intermediario);

    bench::Imprimir("FUNCEME folder: %d files x %d years, %lld lines; %d runs (s)\n", estacoes, anos, linhas, execucoes);
    LinhaTempos("C reference: read, parse, insert", referencia, 0);
    LinhaTempos("FUNCEME import (TImportacaoFunceme)", programa, Mediana(referencia));
    LinhaTempos("each run / its C reference", razoes, 0);
    LinhaTempos("of which the import's close (Desconectar)", fechamentos, 0);
    LinhaTempos("each run without its close / its C reference", razoesSemFechamento, 0);
    bench::Imprimir("both sides stored the same %lld rows, digest %s\n", linhas, resumo.constData());
    bench::Imprimir("peak memory of the process: %ld MB\n", PicoMemoriaMB());
    bench::MetaAte("FUNCEME import / C reference (median of the runs)", Mediana(razoes), META);
    bench::ResumoMetas();
    return 0;
}
