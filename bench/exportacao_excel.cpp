// The Excel export of daily stage months into one sheet, on an SQLite file of
// the program's schema made the current database: the records and rows
// written per second, the workbook's size, and the memory the export added
// to the process's peak (the sheet goes to disk row by row, so that should
// not grow with the rows).
//
//   tarvo_bench_exportacao_excel          33,000 months (about a million rows)
//   tarvo_bench_exportacao_excel N        N months
//
// Before any figure is printed the workbook's row count is checked against
// the days of the months.
// Goal (printed with its mark, never asserted): the export adds at most
// 50 MiB to the process's peak memory, whatever the number of rows.

#include "excel/logic/ExportacaoExcel.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include "MetaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

namespace {

long PicoKiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// N months of 12 stations' daily stage from January 1900 on; the rows they give.
qint64 GravarMeses(int meses, TVetorPersistenteID &ids)
{
    QSqlDatabase db = Banco()->Conexao();
    db.transaction();
    QString colunas, marcas;
    for (int d = 1; d <= 31; ++d) {
        colunas += QStringLiteral(", Cota%1, Cota%1Status").arg(d, 2, 10, QLatin1Char('0'));
        marcas += QStringLiteral(", ?, ?");
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                             "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, Media, MediaStatus") +
              colunas + QStringLiteral(") VALUES (?, 0, 0, 0, 0, ?, 1, ?, 1, ?, 1") + marcas + QStringLiteral(")"));
    qint64 linhas = 0;
    for (int i = 0; i < meses; ++i) {
        const int estacao = 12300000 + i % 12;
        const int indice = i / 12;
        const int ano = 1900 + indice / 12, mes = indice % 12 + 1;
        const double id = i + 1;
        q.addBindValue(id);
        q.addBindValue(estacao);
        q.addBindValue(QStringLiteral("%1-%2-01 00:00:00").arg(ano).arg(mes, 2, 10, QLatin1Char('0')));
        q.addBindValue(150.5);
        for (int d = 1; d <= 31; ++d) {
            q.addBindValue(d <= DiasNoMes(mes, ano) ? QVariant(100.0 + d + i % 7) : QVariant());
            q.addBindValue(d <= DiasNoMes(mes, ano) ? QVariant(1) : QVariant());
        }
        if (!q.exec()) {
            std::fprintf(stderr, "insert failed\n");
            std::exit(1);
        }
        ids << id;
        linhas += DiasNoMes(mes, ano);
    }
    db.commit();
    return linhas;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int meses = argc > 1 ? std::atoi(argv[1]) : 33000;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Tarvo.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    auto banco = std::make_unique<TDBanco>();
    banco->FonteDados = arquivo;
    banco->TipoBanco = tbdArquivoAccess;
    banco->Conectar();
    DefinirBanco(std::move(banco));

    TVetorPersistenteID ids;
    const qint64 esperadas = GravarMeses(meses, ids);
    const long picoAntes = PicoKiB();

    using namespace ExportarExcel;
    const QString planilha = pasta.filePath(QStringLiteral("Exportacao.xlsx"));
    TExportarThread exportar({TModoExportacao::Diario, planilha, ids, tregCotas});
    TAcompanhamento acompanhamento;
    QElapsedTimer relogio;
    relogio.start();
    exportar.Exportar(acompanhamento);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    if (exportar.Linhas != esperadas) {
        std::fprintf(stderr, "rows: %d written, %lld expected\n", exportar.Linhas, esperadas);
        return 1;
    }
    std::printf("months exported:        %d\n", meses);
    std::printf("rows written:           %d\n", exportar.Linhas);
    std::printf("time:                   %.2f s\n", segundos);
    std::printf("records/s:              %.0f\n", meses / segundos);
    std::printf("rows/s:                 %.0f\n", exportar.Linhas / segundos);
    std::printf("workbook size:          %.1f MiB\n", QFileInfo(planilha).size() / 1048576.0);
    std::printf("peak memory added:      %.1f MiB (peak %.1f MiB)\n", (PicoKiB() - picoAntes) / 1024.0,
                PicoKiB() / 1024.0);
    bench::MetaAte("peak memory added by the export", (PicoKiB() - picoAntes) / 1024.0, 50, "MiB");
    bench::ResumoMetas();
    DefinirBanco(std::make_unique<TDBanco>());
    return 0;
}
