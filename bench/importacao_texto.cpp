// The agency text import, stage by stage, as the import window runs it
// (TImportacaoTexto), over an agency file generated with a fixed seed (daily
// stage 05 and rainfall 02 months, with rainfall 03 and stage 06 two-reading
// days and hourly stage 07 readings mixed in, station by station), into a
// fresh current database of the program's schema (its indexes, WAL,
// synchronous=NORMAL):
//   1. the conversion (lines/s, rows/s written: its series rows straight into
//      the current database's transaction, the others into the intermediate
//      file);
//   2. the import loop into the current database (records/s stored);
//   3. the recomputations after the loop, and the close of the file (their time);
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
//   ... name=value                                    an option of the run
// The run's speed options (TOpcoesVelocidade) are set here, the program's
// defaults unless named after the other arguments, for comparisons:
// lote=n (records the import loop commits together; 1: one transaction per
// record), gravacao=0 (the converter writes its rows on its own thread),
// checkpoint=0 (the commits that fill the WAL copy it themselves),
// verificacao=0 (the batch copy checks every row in its statement),
// pagina=n (the intermediate file's page size; 0: SQLite's own),
// cache=n (the current database's page cache during the import, KiB; 0: the
// connection's own), listas=n (records of a kind the import loop must bring
// before it puts its table's list indexes off for the run; a huge n keeps
// them row by row).
//
// Goal (printed, never asserted): the end-to-end rate at least 0.7 of the
// raw insert rate, in every run.

#include "GeradorBench.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/OpcoesVelocidade.h"
#include "data/Recurso.h"
#include "data/direto/SQLiteDireto.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "core/Acompanhamento.h"

#include "MetaBench.h"
#include "ReferenciaSQLite.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using bench::TGerador;
using bench::DiasMes;

constexpr int PRIMEIRA_ESTACAO = 20000000;
constexpr int MESES = 100;      // months of 05 and of 02 per station
constexpr int DIAS_03 = 40;     // record-03 lines per station
constexpr int DIAS_06 = 40;     // record-06 lines per station
constexpr int LEITURAS_07 = 100;  // record-07 readings per station
constexpr double META = 0.7;

QByteArray Campo(const QByteArray &t, int largura)
{
    return t.rightJustified(largura, ' ', true);
}

QByteArray Dd(int n)
{
    return QByteArray::number(n).rightJustified(2, '0');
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

[[noreturn]] void Falhar(const char *onde, const TSQLiteDireto &db)
{
    bench::ImprimirErro("%s: %s\n", onde, db.Erro().toUtf8().constData());
    std::exit(2);
}

void Exec(TSQLiteDireto &db, const char *sql)
{
    if (db.Executar(sql) != SQLITE_OK)
        Falhar(sql, db);
}

// The threading mode of the program's connections: the C API connections use the same.
int g_modoMutex = 0;

// A connection of the C API to the file, with the program's settings.
TSQLiteDireto Abrir(const QString &arquivo)
{
    TSQLiteDireto db(arquivo, SQLITE_OPEN_READWRITE | g_modoMutex);
    if (!db.Aberto() || !db.ComoOPrograma())
        Falhar("abrir", db);
    return db;
}

TComandoDireto Preparar(TSQLiteDireto &db, const QByteArray &sql)
{
    TComandoDireto st = db.Preparar(sql);
    if (!st.Valido())
        Falhar(sql.constData(), db);
    return st;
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

long long Contar(TSQLiteDireto &db, const char *tabela)
{
    TComandoDireto st = Preparar(db, QByteArray("SELECT COUNT(*) FROM ") + tabela);
    if (!st.Linha())
        Falhar("contar", db);
    return st.Inteiro64(0);
}

// Digest of the stored rows: every column but the identifier and the stamps,
// with its type, in station/date order.
QByteArray Resumo(const QString &arquivo)
{
    TSQLiteDireto db = Abrir(arquivo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const TTabela &t : TABELAS) {
        TComandoDireto st = Preparar(db, QByteArray("SELECT * FROM ") + t.Nome + " ORDER BY " + t.Ordem);
        const int n = st.Colunas();
        while (st.Linha()) {
            for (int i = 0; i < n; ++i) {
                if (!ColunaDoConteudo(st.Nome(i)))
                    continue;
                const int tipo = st.Tipo(i);
                h.addData(QByteArrayView(reinterpret_cast<const char *>(&tipo), sizeof tipo));
                if (tipo == SQLITE_FLOAT) {
                    const double v = st.Real(i);
                    h.addData(QByteArrayView(reinterpret_cast<const char *>(&v), sizeof v));
                } else if (tipo == SQLITE_INTEGER) {
                    const qint64 v = st.Inteiro64(i);
                    h.addData(QByteArrayView(reinterpret_cast<const char *>(&v), sizeof v));
                } else if (tipo != SQLITE_NULL) {
                    const auto *bytes = static_cast<const char *>(st.Blob(i));
                    h.addData(QByteArrayView(bytes, st.Bytes(i)));
                }
            }
        }
    }
    return h.result().toHex().left(32);
}

// The raw insert: the rows of the four tables read from the import's result
// into memory, then inserted into a fresh file of the same schema with one
// prepared statement per table, in one transaction, to the close of the file.
// Its time, in seconds (in fechamento, the close's).
double InserirBruto(const QString &origem, const QString &destino, long long &linhas, double &fechamento)
{
    struct TLinhas {
        QByteArray Sql;
        int Colunas = 0;
        std::vector<TValorDireto> Valores;
    };
    std::vector<TLinhas> dados;
    {
        TSQLiteDireto o = Abrir(origem);
        for (const TTabela &t : TABELAS) {
            TLinhas d;
            TComandoDireto st = Preparar(o, QByteArray("SELECT * FROM ") + t.Nome + " ORDER BY RegistroID");
            d.Colunas = st.Colunas();
            QByteArray nomes, marcas;
            for (int i = 0; i < d.Colunas; ++i) {
                nomes += QByteArray(i ? ", " : "") + st.Nome(i);
                marcas += i ? ", ?" : "?";
            }
            d.Sql = QByteArray("INSERT INTO ") + t.Nome + " (" + nomes + ") VALUES (" + marcas + ")";
            while (st.Linha())
                for (int i = 0; i < d.Colunas; ++i)
                    d.Valores.push_back(st.Valor(i));
            dados.push_back(std::move(d));
        }
    }

    linhas = 0;
    QElapsedTimer relogio;
    qint64 antesDoFechamento = 0;
    {
        TSQLiteDireto db = Abrir(destino);
        relogio.start();
        Exec(db, "BEGIN");
        for (const TLinhas &d : dados) {
            TComandoDireto st = Preparar(db, d.Sql);
            for (size_t i = 0; i < d.Valores.size(); i += size_t(d.Colunas)) {
                for (int c = 0; c < d.Colunas; ++c)
                    st.Valor(c + 1, d.Valores[i + size_t(c)]);
                if (st.Passo() != SQLITE_DONE)
                    Falhar("inserir", db);
                st.Reiniciar();
                ++linhas;
            }
        }
        Exec(db, "COMMIT");
        antesDoFechamento = relogio.nsecsElapsed();
    }
    // Timed to the file's close (its WAL copied in), as the import is.
    fechamento = (relogio.nsecsElapsed() - antesDoFechamento) / 1e9;
    return relogio.nsecsElapsed() / 1e9;
}

long long Gravadas(const QString &arquivo)
{
    TSQLiteDireto db = Abrir(arquivo);
    long long n = 0;
    for (const TTabela &t : TABELAS)
        n += Contar(db, t.Nome);
    return n;
}

// The options of the run: the program's defaults, changed by the name=value
// arguments. False for an unknown name.
bool LerOpcao(const QByteArray &argumento, TOpcoesVelocidade &opcoes)
{
    const qsizetype igual = argumento.indexOf('=');
    if (igual <= 0)
        return false;
    const QByteArray nome = argumento.left(igual);
    const int valor = argumento.mid(igual + 1).toInt();
    if (nome == "lote")
        opcoes.RegistrosPorLote = valor;
    else if (nome == "gravacao")
        opcoes.Paralelo.Gravacao = valor != 0;
    else if (nome == "checkpoint")
        opcoes.Paralelo.Checkpoint = valor != 0;
    else if (nome == "verificacao")
        opcoes.Paralelo.Verificacao = valor != 0;
    else if (nome == "pagina")
        opcoes.PaginaIntermediario = valor;
    else if (nome == "cache")
        opcoes.CacheTrabalho = valor;
    else if (nome == "listas")
        opcoes.LinhasAdiamentoListas = valor;
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The speed options of the run: the program's defaults, or as named.
    TOpcoesVelocidade opcoes;
    QList<QByteArray> posicionais;
    bool argumentosValidos = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (!a.contains('='))
            posicionais << a;
        else if (!LerOpcao(a, opcoes))
            argumentosValidos = false;
    }
    const int estacoes = posicionais.size() > 0 ? posicionais.at(0).toInt() : 500;
    const QByteArray referencia = posicionais.size() > 1 ? posicionais.at(1) : QByteArray();
    if (estacoes < 1 || posicionais.size() > 2 || !argumentosValidos) {
        bench::ImprimirErro("uso: %s [estacoes] [resumo de referencia] [lote=n] [gravacao=0|1] [checkpoint=0|1] "
                     "[verificacao=0|1] [pagina=n] [cache=n] [listas=n]\n",
                     argv[0]);
        return 2;
    }

    QTemporaryDir pasta;
    const QString texto = pasta.filePath(QStringLiteral("agencia.txt"));
    const QString intermediario = pasta.filePath(QStringLiteral("pelvorin.db"));
    const QString principal = pasta.filePath(QStringLiteral("principal.db"));
    const QString bruto = pasta.filePath(QStringLiteral("bruto.db"));
    const TEsperado esperado = GerarArquivo(texto, estacoes);
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), principal);
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), bruto);

    DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QStringLiteral("bench"));
    {
        auto banco = std::make_unique<TDBanco>();
        banco->TipoBanco = tbdArquivoAccess;
        banco->FonteDados = principal;
        banco->Conectar();
        g_modoMutex = TSQLiteDireto::ModoMutex(*banco);
        DefinirBanco(std::move(banco));
    }

    QStringList problemas;
    QElapsedTimer relogio;
    // The stages' ends: the conversion's (its wait window hidden), the loop's
    // (the first recomputation line).
    qint64 fimConversao = -1, inicioRecalculo = -1;
    double cpuInicio = 0, cpuConversao = 0;
    TAcompanhamento relator;
    QObject::connect(&relator, &TAcompanhamento::Linha, [&](const QString &l) {
        if (inicioRecalculo < 0 && l.startsWith(QStringLiteral("Atualizando dados de ")))
            inicioRecalculo = relogio.nsecsElapsed();
        if (l.startsWith(QStringLiteral("ERRO")) || l.startsWith(QStringLiteral("AVISO"))
            || l.contains(QStringLiteral("abortado")))
            problemas << l;
    });
    TAcompanhamentoConversao conversao;
    QObject::connect(&conversao, &TAcompanhamentoConversao::EmConversao, [&](bool emAndamento) {
        if (!emAndamento && fimConversao < 0) {
            fimConversao = relogio.nsecsElapsed();
            cpuConversao = bench::TempoProcessador() - cpuInicio;
        }
    });

    TImportacaoTexto importacao;
    importacao.Texto = texto;
    importacao.Intermediario = intermediario;
    importacao.Opcoes = opcoes;
    importacao.Conversao = &conversao;
    cpuInicio = bench::TempoProcessador();
    relogio.start();
    importacao.Executar(relator);
    const qint64 antesDoFechamento = relogio.nsecsElapsed();
    // The clock stops with the data durable and the file closed, as the
    // raw insert's does: the disconnection waits for the import's last copy
    // of the WAL into the file (counted with the recomputations).
    Banco()->Desconectar();
    const qint64 fim = relogio.nsecsElapsed();
    const double cpuTotal = bench::TempoProcessador() - cpuInicio;
    if (fimConversao < 0 || inicioRecalculo < 0) {
        bench::ImprimirErro("a importacao falhou: %s\n", problemas.join('\n').toUtf8().constData());
        return 1;
    }
    const double tConversao = fimConversao / 1e9;
    const double tLaco = (inicioRecalculo - fimConversao) / 1e9;
    const double tRecalculo = (fim - inicioRecalculo) / 1e9;
    const double cpuImportacao = cpuTotal - cpuConversao;
    const long memoria = bench::PicoMemoriaMB();
    const long long linhasIntermediario = Gravadas(intermediario);
    const long long linhasConversao = linhasIntermediario + importacao.Diretos;

    // The result first: counts, then the digest against the reference.
    long long obtidos[4];
    {
        TSQLiteDireto db = Abrir(principal);
        for (int i = 0; i < 4; ++i)
            obtidos[i] = Contar(db, TABELAS[i].Nome);
    }
    const long long esperados[] = {esperado.Cotas, esperado.Chuvas, esperado.Chuvas2, esperado.Cotas24};
    // Lines about other kinds are shown, not held against the run: the check is
    // the rows stored.
    bool certo = true;
    for (int i = 0; i < 4; ++i) {
        if (obtidos[i] != esperados[i]) {
            bench::ImprimirErro("%s: %lld linhas, esperadas %lld\n", TABELAS[i].Nome, obtidos[i], esperados[i]);
            certo = false;
        }
    }
    for (const QString &p : problemas)
        bench::ImprimirErro("nota: %s\n", p.toUtf8().constData());
    const QByteArray resumo = Resumo(principal);
    if (!referencia.isEmpty() && resumo != referencia) {
        bench::ImprimirErro("resumo %s difere da referencia %s\n", resumo.constData(), referencia.constData());
        certo = false;
    }
    if (!certo)
        return 1;

    long long linhasBrutas = 0;
    double fechamentoBruto = 0;
    const double tBruto = InserirBruto(principal, bruto, linhasBrutas, fechamentoBruto);
    const long long armazenados = obtidos[0] + obtidos[1] + obtidos[2] + obtidos[3];
    const double total = tConversao + tLaco + tRecalculo;
    const double taxaFinal = armazenados / total;
    const double taxaBruta = linhasBrutas / tBruto;

    bench::Imprimir("importacao de texto de agencia: %d estacoes, %lld linhas, resumo %s%s\n", estacoes,
                esperado.Linhas, resumo.constData(), referencia.isEmpty() ? "" : " (igual a referencia)");
    bench::Imprimir("  1. conversao       %8.2f s  %10.0f linhas/s  %10.0f registros/s gravados (%lld: %d direto no "
                "banco atual, %lld no intermediario)\n",
                tConversao, esperado.Linhas / tConversao, linhasConversao / tConversao, linhasConversao,
                importacao.Diretos, linhasIntermediario);
    bench::Imprimir("  2. laco de import. %8.2f s  %10.0f registros/s gravados (%d), lotes de %d, "
                "%d copiados em conjunto, %d linha a linha\n",
                tLaco, armazenados / tLaco, int(armazenados - importacao.Diretos), opcoes.RegistrosPorLote,
                importacao.Copiados.PorComando, importacao.Copiados.PorLinha);
    bench::Imprimir("  3. recalculos      %8.2f s\n", tRecalculo);
    bench::Imprimir("  4. ponta a ponta   %8.2f s  %10.0f registros/s\n", total, taxaFinal);
    bench::Imprimir("  5. pico de memoria %8ld MB\n", memoria);
    bench::Imprimir("  insercao bruta     %8.2f s  %10.0f linhas/s (%lld)\n", tBruto, taxaBruta, linhasBrutas);
    bench::Imprimir("  razao ponta a ponta / bruta: %.4f\n", taxaFinal / taxaBruta);
    // Each side's close, counted above: what the ratio would be without them.
    const double fechamento = (fim - antesDoFechamento) / 1e9;
    bench::Imprimir("  fechamento do arquivo: importacao %.2f s, insercao bruta %.2f s; razao sem eles: %.4f\n",
                fechamento, fechamentoBruto,
                (armazenados / (total - fechamento)) / (linhasBrutas / (tBruto - fechamentoBruto)));
    bench::Imprimir("  razoes por etapa / bruta: conversao %.4f, laco %.4f\n", (linhasConversao / tConversao) / taxaBruta,
                (armazenados / tLaco) / taxaBruta);
    // Processor time over wall time: how much of the machine's cores each
    // stage keeps busy (1.0 is one core all the time).
    bench::Imprimir("  processador / relogio: conversao %.2f, laco e recalculos %.2f\n", cpuConversao / tConversao,
                cpuImportacao / (tLaco + tRecalculo));
    bench::MetaPeloMenos("end to end / raw insert (rate)", taxaFinal / taxaBruta, META);
    bench::ResumoMetas();
    return 0;
}
