// The Excel export of daily stage months into one sheet, on an SQLite file of
// the program's schema made the current database, against a C reference in
// the same run: the same rows read from the same file with the sqlite3 API
// and the same cells written with libxlsxwriter (text code, date cell under
// the same format, numbers), as the export writes them. Program and
// reference alternate; the medians of the runs and their ratio are printed,
// with the records and rows per second, the workbook's size and the memory
// the export added to the process's peak (the sheet goes to disk row by row,
// so that should not grow with the rows). It runs in the user's locale (the C
// library printing "0,5" under LANG=pt_BR.UTF-8): the export and the
// reference each write numbers with a point themselves.
//
//   tarvo_bench_exportacao_excel                   33,000 months, Diário (about a million rows)
//   tarvo_bench_exportacao_excel N                 N months, Diário
//   tarvo_bench_exportacao_excel N mensal [vezes]  N months, Mensal (one row each), vezes runs of each
//
// Before any figure is printed the program's workbook is checked: its row
// count against the days of the months, and every cell (type and value)
// against the reference's workbook, read back by the program's reader; the
// digest of the cells is printed so that runs of two builds can be compared.
// Goal (printed with its mark, never asserted): the export adds at most
// 50 MiB to the process's peak memory, whatever the number of rows.

#include "excel/logic/AberturaPlanilha.h"
#include "excel/logic/ExportacaoExcel.h"
#include "excel/logic/LeitorPlanilha.h"

#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/NumerosC.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include "BancoBench.h"
#include "MetaBench.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace ExportarExcel;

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
        q.addBindValue(150.5 + i % 13);
        for (int d = 1; d <= 31; ++d) {
            // Values with a fraction, which a comma of the user's locale would spoil.
            q.addBindValue(d <= DiasNoMes(mes, ano) ? QVariant(100.0 + d + (i % 7) / 4.0) : QVariant());
            q.addBindValue(d <= DiasNoMes(mes, ano) ? QVariant(d % 5 == 0 ? 24 : 1) : QVariant());
        }
        if (!q.exec()) {
            bench::ImprimirErro("insert failed\n");
            std::exit(1);
        }
        ids << id;
        linhas += DiasNoMes(mes, ano);
    }
    db.commit();
    return linhas;
}

// ---- The C reference ----------------------------------------------------------------------

// The workbook's serial number of a civil date: days since 30 December 1899
// from March 1900 on, one less before (the workbook counts a 29 February 1900
// that never was).
long DiaSerial(int ano, int mes, int dia)
{
    if (ano == 1900 && mes <= 2)
        return (mes == 1 ? 0 : 31) + dia;
    const int a = ano - (mes <= 2);
    const long era = (a >= 0 ? a : a - 399) / 400;
    const long anoEra = a - era * 400;
    const long diaAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const long diaEra = anoEra * 365 + anoEra / 4 - anoEra / 100 + diaAno;
    return era * 146097 + diaEra - 719468 + 25569;  // 1970-01-01 is serial 25569
}

int DiasMes(int ano, int mes)
{
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return mes == 2 && bissexto ? 29 : dias[mes - 1];
}

void Falhar(sqlite3 *db, const char *onde)
{
    bench::ImprimirErro("reference: %s: %s\n", onde, db ? sqlite3_errmsg(db) : "?");
    std::exit(1);
}

// The rows of the Cotas records in identifier order, written as the export
// writes them; returns the rows written.
long Referencia(const char *banco, const char *planilha, bool mensal)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(banco, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        Falhar(db, "open");
    std::string sql = "SELECT EstacaoCodigo, Data";
    if (mensal) {
        sql += ", Media, MediaStatus";
    } else {
        char nome[32];
        for (int d = 1; d <= 31; ++d) {
            std::snprintf(nome, sizeof nome, ", Cota%02d, Cota%02dStatus", d, d);
            sql += nome;
        }
    }
    sql += " FROM Cotas ORDER BY RegistroID";
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        Falhar(db, "prepare");

    // Numbers with a point whatever the user's locale, as the export writes
    // them (the export takes the C locale around each call of the writer).
    const TNumerosComPonto ponto;
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    lxw_workbook *livro = workbook_new_opt(planilha, &opcoes);
    lxw_worksheet *folha = workbook_add_worksheet(livro, "Dados de Exportação");
    lxw_format *data = workbook_add_format(livro);
    format_set_num_format(data, "mm/dd/yyyy");
    long linha = 0;
    char codigo[16];
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::snprintf(codigo, sizeof codigo, "%d", sqlite3_column_int(st, 0));
        const char *texto = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
        int ano = 0, mes = 0, dia = 0;
        std::sscanf(texto, "%d-%d-%d", &ano, &mes, &dia);
        const auto celulas = [&](long serial, int valor, int status) {
            worksheet_write_string(folha, lxw_row_t(linha), 0, codigo, nullptr);
            worksheet_write_number(folha, lxw_row_t(linha), 1, double(serial), data);
            if (sqlite3_column_type(st, valor) != SQLITE_NULL)
                worksheet_write_number(folha, lxw_row_t(linha), 2, sqlite3_column_double(st, valor), nullptr);
            if (sqlite3_column_type(st, status) != SQLITE_NULL && sqlite3_column_int(st, status) != 24)
                worksheet_write_number(folha, lxw_row_t(linha), 3, sqlite3_column_int(st, status), nullptr);
            ++linha;
        };
        if (mensal) {
            celulas(DiaSerial(ano, mes, 1), 2, 3);
            continue;
        }
        const long primeiro = DiaSerial(ano, mes, 1);
        for (int d = 1; d <= DiasMes(ano, mes); ++d)
            celulas(primeiro + d - 1, 2 * d, 2 * d + 1);
    }
    if (rc != SQLITE_DONE)
        Falhar(db, "step");
    sqlite3_finalize(st);
    sqlite3_close(db);
    worksheet_set_column(folha, 0, 0, 9, nullptr);
    worksheet_set_column(folha, 1, 1, 11, nullptr);
    worksheet_set_column(folha, 2, 2, 4, nullptr);
    worksheet_set_column(folha, 3, 3, 2, nullptr);
    if (workbook_close(livro) != LXW_NO_ERROR) {
        bench::ImprimirErro("reference: workbook_close failed\n");
        std::exit(1);
    }
    return linha;
}

// ---- The check ----------------------------------------------------------------------------

// The digest of every cell of the first sheet (row, column, type, value) as
// the program's reader gives it; the rows go to `linhas`.
QByteArray Celulas(const QString &arquivo, QList<TLinhaPlanilha> *linhas = nullptr)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const std::unique_ptr<TLeitorPlanilha> leitor = AbrirPlanilha(arquivo);
    TLinhaPlanilha l;
    while (leitor->ProximaLinha(l)) {
        for (const auto &[coluna, c] : l.Celulas) {
            const QByteArray texto = QByteArray::number(l.Numero) + ' ' + QByteArray::number(coluna) + ' '
                                     + QByteArray::number(int(c.Tipo)) + ' ' + QByteArray::number(c.Numero, 'g', 17)
                                     + ' ' + c.Texto.toUtf8() + '\n';
            hash.addData(texto);
        }
        if (linhas)
            linhas->append(l);
    }
    return hash.result().toHex();
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int meses = argc > 1 ? std::atoi(argv[1]) : 33000;
    const bool mensal = argc > 2 && std::strcmp(argv[2], "mensal") == 0;
    const int vezes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Tarvo.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    bench::DefinirBancoArquivo(arquivo);

    TVetorPersistenteID ids;
    const qint64 dias = GravarMeses(meses, ids);
    const qint64 esperadas = mensal ? meses : dias;
    const long picoAntes = PicoKiB();

    const QString planilha = pasta.filePath(QStringLiteral("Exportacao.xlsx"));
    const QString referencia = pasta.filePath(QStringLiteral("Referencia.xlsx"));
    const QByteArray bancoLocal = QFile::encodeName(arquivo);
    const QByteArray referenciaLocal = QFile::encodeName(referencia);
    std::vector<double> tempos, temposReferencia;
    int linhas = 0;
    for (int vez = 0; vez < vezes; ++vez) {
        TExportarThread exportar({mensal ? TModoExportacao::Mensal : TModoExportacao::Diario, planilha, ids, tregCotas});
        TAcompanhamento acompanhamento;
        QElapsedTimer relogio;
        relogio.start();
        exportar.Exportar(acompanhamento);
        tempos.push_back(relogio.nsecsElapsed() / 1e9);
        linhas = exportar.Linhas;

        relogio.restart();
        const long escritas = Referencia(bancoLocal.constData(), referenciaLocal.constData(), mensal);
        temposReferencia.push_back(relogio.nsecsElapsed() / 1e9);
        if (escritas != esperadas) {
            bench::ImprimirErro("reference rows: %ld written, %lld expected\n", escritas, esperadas);
            return 1;
        }
    }
    // Before the check, which reads both workbooks into memory.
    const long picoExportacao = PicoKiB();
    if (linhas != esperadas) {
        bench::ImprimirErro("rows: %d written, %lld expected\n", linhas, esperadas);
        return 1;
    }
    const QByteArray resumo = Celulas(planilha);
    if (resumo != Celulas(referencia)) {
        QList<TLinhaPlanilha> doPrograma, daReferencia;
        Celulas(planilha, &doPrograma);
        Celulas(referencia, &daReferencia);
        for (qsizetype i = 0; i < qMin(doPrograma.size(), daReferencia.size()); ++i) {
            if (doPrograma[i].Numero != daReferencia[i].Numero || doPrograma[i].Celulas != daReferencia[i].Celulas) {
                bench::ImprimirErro("the cells of sheet row %d differ from the reference's\n", doPrograma[i].Numero);
                break;
            }
        }
        bench::ImprimirErro("cells: %lld rows, the reference's %lld\n", qint64(doPrograma.size()),
                     qint64(daReferencia.size()));
        return 1;
    }
    const double segundos = Mediana(tempos);
    const double segundosReferencia = Mediana(temposReferencia);
    bench::Imprimir("mode:                   %s\n", mensal ? "Mensal" : "Diário");
    bench::Imprimir("months exported:        %d\n", meses);
    bench::Imprimir("rows written:           %d\n", linhas);
    bench::Imprimir("cells' digest:          %s (equal to the reference's)\n", resumo.constData());
    bench::Imprimir("time (median of %d):     %.2f s\n", vezes, segundos);
    bench::Imprimir("reference (median):     %.2f s\n", segundosReferencia);
    bench::Imprimir("ratio:                  %.2f\n", segundos / segundosReferencia);
    bench::Imprimir("records/s:              %.0f\n", meses / segundos);
    bench::Imprimir("rows/s:                 %.0f\n", linhas / segundos);
    bench::Imprimir("workbook size:          %.1f MiB\n", QFileInfo(planilha).size() / 1048576.0);
    bench::Imprimir("peak memory added:      %.1f MiB (peak %.1f MiB)\n", (picoExportacao - picoAntes) / 1024.0,
                picoExportacao / 1024.0);
    bench::MetaAte("peak memory added by the export", (picoExportacao - picoAntes) / 1024.0, 50, "MiB");
    bench::MetaAte("export / libxlsxwriter reference (median of the runs)", segundos / segundosReferencia, mensal ? 2.0 : 1.5);
    bench::ResumoMetas();
    DefinirBanco(std::make_unique<TDBanco>());
    return 0;
}
