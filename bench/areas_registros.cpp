// Moving records between areas on a file of 10^6 daily stage records (a
// "Cotas Médias" folder), with statistics never gathered, as a user's file
// is after its first import:
//   - "Enviar para Permanentes" of 100 selected rows (goal < 0.1 s): the
//     first move of the command object (whose worker opened its connection
//     while the list was read, as the explorer has it), and a later one on
//     the worker and connection the object keeps;
//   - "Excluir Linhas Selecionadas" of 10,000 rows into the recycle bin
//     (goal < 1 s): rows listed together (ten stations' months), and rows
//     spread over the whole table (one in 94);
//   - a whole import of 100 stations over 50 years (60,000 monthly records,
//     from 120,000 lines of an agency file) sent to the permanent area
//     ("Enviar para Permanentes" of every row), and replaced into the
//     permanent records ("Substituir Registros com Consulta": 24,000 of them
//     have a permanent copy, the others are copied as new ones).
// Beside each, the reference: the same statements on a bare table of the same
// rows (its key only) through the C API, and, for the whole import, the C API
// inserting the same records straight into permanent rows. Three runs, each
// on a fresh copy of the file; medians and the worst run.
//
//   tarvo_bench_areas_registros [permanentes] [lixeira]   (default 940000)
// With "lixeira" only the bin of the rows spread over the table is run (ten
// times, on one copy: each run restores the rows first), for a profiler.
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/ModoLeitura.h"
#include "data/OpcoesVelocidade.h"
#include "data/Recurso.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "shell/logic/ComandosRegistros.h"

#include "MetaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int MESES_PERMANENTES = 1000;  // months of each permanent station
constexpr int ESTACOES_IMPORTADAS = 100;
constexpr int MESES_IMPORTADOS = 600;    // 50 years
constexpr int PRIMEIRA_IMPORTADA = 900;  // stations 900..939 also have permanent months
constexpr double ID_IMPORTADO = 5000000;
constexpr int EXECUCOES = 3;

void Falhar(sqlite3 *db, const char *onde)
{
    bench::ImprimirErro("%s: %s\n", onde, sqlite3_errmsg(db));
    std::exit(1);
}

void Exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Falhar(db, sql);
}

int Codigo(int estacao) { return 10000000 + estacao * 1000; }

QByteArray DataMes(int mes)
{
    return QStringLiteral("%1-%2-01 00:00:00").arg(1900 + mes / 12).arg(mes % 12 + 1, 2, 10, QLatin1Char('0')).toLatin1();
}

// The insert of one month with every daily value, on Cotas or a table of its layout.
QByteArray TextoInsercao(const char *tabela)
{
    QByteArray colunas, marcas;
    for (int d = 1; d <= 31; ++d) {
        colunas += QStringLiteral(", Cota%1, Cota%1Status").arg(d, 2, 10, QLatin1Char('0')).toLatin1();
        marcas += ", ?, ?";
    }
    return QByteArray("INSERT INTO ") + tabela
        + " (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, EstacaoCodigo, NivelConsistencia, Data, "
          "MediaDiaria, Maxima, Minima, Media, RespAlt"
        + colunas + ") VALUES (?, ?, 0, 0, 0, ?, 1, ?, 1, ?, ?, ?, 10" + marcas + ")";
}

void InserirMes(sqlite3 *db, sqlite3_stmt *st, double id, int area, int estacao, int mes, double base)
{
    sqlite3_reset(st);
    sqlite3_bind_double(st, 1, id);
    sqlite3_bind_int(st, 2, area);
    sqlite3_bind_int(st, 3, Codigo(estacao));
    const QByteArray data = DataMes(mes);
    sqlite3_bind_text(st, 4, data.constData(), int(data.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(st, 5, base + 90);
    sqlite3_bind_double(st, 6, base);
    sqlite3_bind_double(st, 7, base + 45);
    for (int d = 1; d <= 31; ++d) {
        sqlite3_bind_double(st, 6 + 2 * d, base + (d * 7 + mes) % 90);
        sqlite3_bind_int(st, 7 + 2 * d, 1);
    }
    if (sqlite3_step(st) != SQLITE_DONE)
        Falhar(db, "insert");
}

// The identifiers of the imported months, in the folder's order.
TVetorPersistenteID IdsImportados()
{
    TVetorPersistenteID ids;
    for (int i = 0; i < ESTACOES_IMPORTADAS * MESES_IMPORTADOS; ++i)
        ids << ID_IMPORTADO + i;
    return ids;
}

void Povoar(const QString &arquivo, int permanentes)
{
    CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo-de-bench"));
    sqlite3 *db = nullptr;
    if (sqlite3_open(arquivo.toUtf8().constData(), &db) != SQLITE_OK)
        Falhar(db, "open");
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, TextoInsercao("Cotas").constData(), -1, &st, nullptr) != SQLITE_OK)
        Falhar(db, "prepare");
    for (int i = 0; i < permanentes; ++i)
        InserirMes(db, st, 2.0 + i, AREA_PERMANENTE, i / MESES_PERMANENTES, i % MESES_PERMANENTES, 100);
    int k = 0;
    for (int e = 0; e < ESTACOES_IMPORTADAS; ++e)
        for (int m = 0; m < MESES_IMPORTADOS; ++m)
            InserirMes(db, st, ID_IMPORTADO + k++, AREA_IMPORTADO, PRIMEIRA_IMPORTADA + e, m, 300);
    sqlite3_finalize(st);
    // New records take identifiers after all of these.
    Exec(db, "UPDATE Identificadores SET RegistroID = 10000000");
    // The bare table: the same identifiers and area columns, its key only.
    Exec(db, "CREATE TABLE CotasNua (RegistroID DOUBLE PRIMARY KEY, Importado SMALLINT, Temporario SMALLINT, "
             "Removido SMALLINT, ImportadoRepetido SMALLINT)");
    Exec(db, "INSERT INTO CotasNua SELECT RegistroID, Importado, Temporario, Removido, ImportadoRepetido FROM Cotas");
    // The C reference's target: Cotas's layout, its indexes, no row.
    Exec(db, "CREATE TABLE CotasReferencia AS SELECT * FROM Cotas WHERE 0");
    Exec(db, "CREATE UNIQUE INDEX IDX_CotasReferencia_ID ON CotasReferencia (RegistroID)");
    Exec(db, "CREATE INDEX IDX_CotasReferencia_Series ON CotasReferencia (Removido, Importado, Temporario, "
             "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria)");
    Exec(db, "COMMIT");
    Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
}

double Ms(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The statements of a command on the bare table: one per 75 identifiers, and
// the check that they are still out of the bin.
void MoverNua(sqlite3 *db, const TVetorPersistenteID &ids, int area)
{
    Exec(db, "BEGIN IMMEDIATE");
    for (qsizetype i = 0; i < ids.size(); i += TAMANHO_LOTE_IDENTIFICADORES) {
        const int n = int(qMin<qsizetype>(TAMANHO_LOTE_IDENTIFICADORES, ids.size() - i));
        QByteArray termos;
        for (int j = 0; j < n; ++j)
            termos += j ? " or (RegistroID = ?)" : "(RegistroID = ?)";
        for (const QByteArray &sql : {QByteArray("UPDATE CotasNua SET Importado = ? WHERE ") + termos,
                                      QByteArray("SELECT COUNT(*) FROM CotasNua WHERE (") + termos
                                          + ") AND (Removido = 0)"}) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                Falhar(db, "prepare bare");
            int p = 1;
            if (sql.startsWith("UPDATE"))
                sqlite3_bind_int(st, p++, area);
            for (int j = 0; j < n; ++j)
                sqlite3_bind_double(st, p++, ids.at(i + j));
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_finalize(st);
        }
    }
    Exec(db, "COMMIT");
}

// The C reference of the whole import: its records inserted straight into
// permanent rows of a table of Cotas's layout and indexes, committed as the
// command commits (a rollback would spare it the writing of its pages).
void InserirReferencia(sqlite3 *db)
{
    Exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, TextoInsercao("CotasReferencia").constData(), -1, &st, nullptr) != SQLITE_OK)
        Falhar(db, "prepare reference");
    int k = 0;
    for (int e = 0; e < ESTACOES_IMPORTADAS; ++e)
        for (int m = 0; m < MESES_IMPORTADOS; ++m)
            InserirMes(db, st, ID_IMPORTADO + k++, AREA_PERMANENTE, PRIMEIRA_IMPORTADA + e, m, 300);
    sqlite3_finalize(st);
    Exec(db, "COMMIT");
}

struct TMedidas {
    std::vector<double> mover100, mover100Mantido, mover100Nua, lixeira, lixeiraNua, enviarTudo, enviarTudoNua, substituir, referenciaC,
        estatisticas, lixeiraJuntos, lixeiraJuntosNua, substituirUmAUm;
};

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Pior(const std::vector<double> &v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void Linha(const char *nome, const std::vector<double> &ms, const std::vector<double> &ref, const char *meta)
{
    const double m = Mediana(ms), r = Mediana(ref);
    bench::Imprimir("%-44s %10.1f %10.1f %10.1f %8.1f   %s\n", nome, m, Pior(ms), r, r > 0 ? m / r : 0.0, meta);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int permanentes = argc > 1 ? std::atoi(argv[1]) : 940000;
    Config().UsaLixeira = true;
    QTemporaryDir pasta;
    const QString base = pasta.filePath(QStringLiteral("base.db"));
    const QString trabalho = pasta.filePath(QStringLiteral("trabalho.db"));
    bench::Imprimir("Filling %d permanent and %d imported stage months...\n", permanentes,
                ESTACOES_IMPORTADAS * MESES_IMPORTADOS);
    std::fflush(stdout);
    Povoar(base, permanentes);

    TUPasta importados;
    importados.TipoPasta = tpaRegImpSeries;
    importados.TipoObjeto = tregCotas;
    importados.Nome = QStringLiteral("Cotas Médias");
    TUPasta permanentesPasta;
    permanentesPasta.TipoPasta = tpaRegSeries;
    permanentesPasta.TipoObjeto = tregCotas;
    permanentesPasta.Nome = importados.Nome;

    const TVetorPersistenteID todos = IdsImportados();
    const TVetorPersistenteID cem = todos.mid(1000, 100);
    TVetorPersistenteID dezMil;
    for (int i = 0; i < 10000; ++i)
        dezMil << 2.0 + i * (permanentes / 10000);

    // The rows of ten stations as a list sorted by station and date shows them.
    TVetorPersistenteID dezMilJuntos;
    for (int i = 0; i < 10000; ++i)
        dezMilJuntos << 2.0 + permanentes / 2 + i;

    if (argc > 2 && qstrcmp(argv[2], "lixeira") == 0) {
        QFile::copy(base, trabalho);
        TDBanco banco;
        banco.FonteDados = trabalho;
        banco.TipoBanco = tbdArquivoAccess;
        banco.Conectar();
        std::unique_ptr<TDRegistro> cotas = banco.CriarArmazenador(tregCotas);
        std::vector<double> v;
        for (int i = 0; i < 10; ++i) {
            const TVersoesRegistros versoes = cotas->Versoes(dezMil);
            v.push_back(Ms([&] { cotas->MarcarRemovido(dezMil, 1, true, versoes); }));
            cotas->MarcarRemovido(dezMil, 2);
        }
        banco.Desconectar();
        Linha("bin 10,000 rows spread over the table", v, {}, "< 1000 ms");
        return 0;
    }

    TMedidas m;
    int substituidosConferidos = 0;
    for (int execucao = 0; execucao < EXECUCOES; ++execucao) {
        QFile::remove(trabalho);
        QFile::remove(trabalho + QStringLiteral("-wal"));
        QFile::remove(trabalho + QStringLiteral("-shm"));
        if (!QFile::copy(base, trabalho)) {
            bench::ImprimirErro("copy failed\n");
            return 1;
        }
        auto banco = std::make_unique<TDBanco>();
        banco->FonteDados = trabalho;
        banco->TipoBanco = tbdArquivoAccess;
        banco->Conectar();
        TAmbienteComandosRegistros silencioso;
        silencioso.Mensagem = [](const QString &) {};
        TComandosRegistros comandos(*banco, silencioso);
        // As the explorer lists the folder: the moves' worker opens its
        // connection meanwhile, while the user picks the rows (half a
        // second here; a person takes longer to select and choose the command).
        comandos.PrepararMovimento();
        std::unique_ptr<TDRegistro> cotas = banco->CriarArmazenador(tregCotas);
        QThread::msleep(500);
        sqlite3 *nua = HandleSQLite(*banco);

        // The fingerprints the list keeps are read when its page is read, not by the command.
        const TVersoesRegistros versoesCem = cotas->Versoes(cem);
        m.mover100.push_back(Ms([&] { comandos.MoverArea(importados, cem, AREA_PERMANENTE, versoesCem); }));
        m.mover100Nua.push_back(Ms([&] { MoverNua(nua, cem, AREA_PERMANENTE); }));
        comandos.MoverArea(permanentesPasta, cem, AREA_IMPORTADO);  // back where they were
        // Once more: the command object's worker and connection are kept.
        const TVersoesRegistros versoesCemDeNovo = cotas->Versoes(cem);
        m.mover100Mantido.push_back(
            Ms([&] { comandos.MoverArea(importados, cem, AREA_PERMANENTE, versoesCemDeNovo); }));
        comandos.MoverArea(permanentesPasta, cem, AREA_IMPORTADO);

        const TVersoesRegistros versoesDezMil = cotas->Versoes(dezMil);
        m.lixeira.push_back(Ms([&] { cotas->MarcarRemovido(dezMil, 1, true, versoesDezMil); }));
        m.lixeiraNua.push_back(Ms([&] { MoverNua(nua, dezMil, AREA_PERMANENTE); }));
        cotas->MarcarRemovido(dezMil, 2);  // back out of the bin
        const TVersoesRegistros versoesJuntos = cotas->Versoes(dezMilJuntos);
        m.lixeiraJuntos.push_back(Ms([&] { cotas->MarcarRemovido(dezMilJuntos, 1, true, versoesJuntos); }));
        m.lixeiraJuntosNua.push_back(Ms([&] { MoverNua(nua, dezMilJuntos, AREA_PERMANENTE); }));

        // The replace runs as the explorer's worker runs it, with the page
        // cache of a long run; so do its C reference and the record-by-record
        // run.
        std::unique_ptr<TDCacheTrabalho> cache = std::make_unique<TDCacheTrabalho>(*banco, TOpcoesVelocidade());
        m.referenciaC.push_back(Ms([&] { InserirReferencia(nua); }));
        m.enviarTudoNua.push_back(Ms([&] { MoverNua(nua, todos, AREA_PERMANENTE); }));
        // The replace first (it reads the imported records), then the move of the same import.
        if (execucao == 0) {
            // Record by record once, on a copy of the file as it is now (the
            // same start as the batches below).
            cache.reset();
            banco->Desconectar();
            const QString umAUm = pasta.filePath(QStringLiteral("um-a-um.db"));
            QFile::remove(umAUm);
            QFile::copy(trabalho, umAUm);
            banco->Conectar();
            cotas = banco->CriarArmazenador(tregCotas);
            nua = HandleSQLite(*banco);
            cache = std::make_unique<TDCacheTrabalho>(*banco, TOpcoesVelocidade());
            TDBanco outro;
            outro.FonteDados = umAUm;
            outro.TipoBanco = tbdArquivoAccess;
            outro.Conectar();
            const TDCacheTrabalho cacheOutro(outro, TOpcoesVelocidade());
            std::unique_ptr<TDRegistro> umAUmCotas = outro.CriarArmazenador(tregCotas);
            umAUmCotas->IncorporarEmConjunto = false;
            m.substituirUmAUm.push_back(Ms([&] { umAUmCotas->IncorporarImportados(todos, 2); }));
            outro.Desconectar();
            QFile::remove(umAUm);
            QFile::remove(umAUm + QStringLiteral("-wal"));
            QFile::remove(umAUm + QStringLiteral("-shm"));
        }
        m.substituir.push_back(Ms([&] { cotas->IncorporarImportados(todos, 2); }));
        cache.reset();
        // What the replace left: each imported month once among the permanent
        // records in the bin's way, with the imported values.
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(nua, "SELECT COUNT(*) FROM Cotas WHERE Importado = 0 AND Removido = 0 AND Media = ?", -1,
                           &st, nullptr);
        sqlite3_bind_double(st, 1, 345);
        if (sqlite3_step(st) == SQLITE_ROW)
            substituidosConferidos = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        const TVersoesRegistros versoesTodos = cotas->Versoes(todos);
        m.enviarTudo.push_back(Ms([&] { comandos.MoverArea(importados, todos, AREA_PERMANENTE, versoesTodos); }));
        m.estatisticas.push_back(Ms([&] { banco->Driver()->AtualizarEstatisticas(); }));
        banco->Desconectar();
    }
    QFile::remove(trabalho);
    QFile::remove(base);

    bench::Imprimir("\n%d records; %d runs, each on a fresh copy of the file (ms)\n",
                permanentes + ESTACOES_IMPORTADAS * MESES_IMPORTADOS, EXECUCOES);
    bench::Imprimir("%-44s %10s %10s %10s %8s   %s\n", "command", "median", "worst", "reference", "ratio", "goal");
    Linha("move 100 selected rows", m.mover100, m.mover100Nua, "< 100 ms");
    Linha("  the same, a later move (worker kept)", m.mover100Mantido, m.mover100Nua, "< 100 ms");
    Linha("bin 10,000 rows listed together", m.lixeiraJuntos, m.lixeiraJuntosNua, "< 1000 ms");
    Linha("bin 10,000 rows spread over the table", m.lixeira, m.lixeiraNua, "< 1000 ms");
    Linha("send the whole import (60,000) to permanent", m.enviarTudo, m.enviarTudoNua, "");
    Linha("replace the whole import into permanent", m.substituir, m.referenciaC, "");
    Linha("  the same, record by record (one run)", m.substituirUmAUm, m.referenciaC, "");
    bench::Imprimir("statistics gathered (part of each command from %d rows on): %.1f ms (median), %.1f (worst)\n",
                LINHAS_ATUALIZAR_ESTATISTICAS, Mediana(m.estatisticas), Pior(m.estatisticas));
    bench::Imprimir("C reference inserting the import straight into permanent rows: %.1f ms (median)\n",
                Mediana(m.referenciaC));
    bench::Imprimir("permanent months with the imported values after the replace: %d (expected %d)\n",
                substituidosConferidos, ESTACOES_IMPORTADAS * MESES_IMPORTADOS);
    bench::MetaAte("move 100 selected rows", Mediana(m.mover100), 100, "ms");
    bench::MetaAte("a later move of 100 rows (worker kept)", Mediana(m.mover100Mantido), 100, "ms");
    bench::MetaAte("bin 10,000 rows listed together", Mediana(m.lixeiraJuntos), 1000, "ms");
    bench::MetaAte("bin 10,000 rows spread over the table", Mediana(m.lixeira), 1000, "ms");
    bench::ResumoMetas();
    return substituidosConferidos == ESTACOES_IMPORTADAS * MESES_IMPORTADOS ? 0 : 1;
}
