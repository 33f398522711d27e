// Saving and reading daily stage months on an SQLite file: the storage path
// (TDCotas through SalvarVarios, LerPeriodo) against one prepared statement in
// one transaction on a file of the same schema. Prints both rates and their
// ratio (goal: the storage path within a factor of 2 of the raw statement).
//
//   tarvo_bench_armazenamento_series [registros]   (default 100000)

#include "core/Conversoes.h"
#include "core/Datas.h"
#include "core/RegistrosSeries.h"
#include "core/SerieInfo.h"
#include "data/DBanco.h"
#include "data/DSeriesDiarias.h"
#include "data/Recurso.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int ESTACOES = 100;

std::unique_ptr<TBCotas> Mes(int i)
{
    auto r = std::make_unique<TBCotas>();
    r->Importado = AREA_PERMANENTE;
    r->EstacaoCodigo = 58000000 + i % ESTACOES;
    r->NivelConsistencia = NIVEL_BRUTO;
    r->Data = QDateParaData(QDate(1900, 1, 1).addMonths(i / ESTACOES));
    r->TipoMedicaoCotas = 1;
    for (int d = 1; d <= 31; ++d) {
        r->SetCota(d, 100.0 + (i % 97) + d * 0.25);
        r->SetCotaStatus(d, 1);
    }
    r->Maxima = 140;
    r->Minima = 100;
    r->Media = 120.5;
    r->DiaMaxima = 31;
    r->DiaMinima = 1;
    r->MaximaStatus = r->MinimaStatus = r->MediaStatus = 1;
    return r;
}

QString TextoData(double d)
{
    return DataParaQDateTime(d).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant Numero(double v)
{
    return EhNulo(v) ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v);
}

QVariant Inteiro(int v)
{
    return EhNulo(v) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v);
}

// The raw path: one prepared INSERT of every column, in one transaction.
double InserirDireto(const QString &arquivo, const std::vector<std::unique_ptr<TBCotas>> &meses)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("direto"));
    db.setDatabaseName(arquivo);
    db.open();
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    QStringList colunas{"RegistroID", "Importado", "Temporario", "Removido", "ImportadoRepetido", "EstacaoCodigo",
                        "NivelConsistencia", "Data", "Hora", "MediaDiaria", "TipoMedicaoCotas", "Maxima", "Minima",
                        "Media", "DiaMaxima", "DiaMinima", "MaximaStatus", "MinimaStatus", "MediaStatus",
                        "MediaAnual", "MediaAnualStatus"};
    for (int d = 1; d <= 31; ++d)
        colunas << QString::asprintf("Cota%02d", d) << QString::asprintf("Cota%02dStatus", d);
    colunas << "RespAlt" << "DataIns";
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    QElapsedTimer relogio;
    relogio.start();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Cotas (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
              + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    const QString hoje = TextoData(QDateParaData(QDate::currentDate()));
    double id = 2;
    for (const auto &r : meses) {
        int k = 0;
        q.bindValue(k++, id++);
        q.bindValue(k++, r->Importado);
        q.bindValue(k++, r->Temporario);
        q.bindValue(k++, r->Removido);
        q.bindValue(k++, r->ImportadoRepetido);
        q.bindValue(k++, r->EstacaoCodigo);
        q.bindValue(k++, r->NivelConsistencia);
        q.bindValue(k++, TextoData(r->Data));
        q.bindValue(k++, QVariant(QMetaType(QMetaType::QString)));
        q.bindValue(k++, r->MediaDiaria);
        q.bindValue(k++, r->TipoMedicaoCotas);
        q.bindValue(k++, Numero(r->Maxima));
        q.bindValue(k++, Numero(r->Minima));
        q.bindValue(k++, Numero(r->Media));
        q.bindValue(k++, Inteiro(r->DiaMaxima));
        q.bindValue(k++, Inteiro(r->DiaMinima));
        q.bindValue(k++, r->MaximaStatus);
        q.bindValue(k++, r->MinimaStatus);
        q.bindValue(k++, r->MediaStatus);
        q.bindValue(k++, Numero(r->MediaAnual));
        q.bindValue(k++, r->MediaAnualStatus);
        for (int d = 1; d <= 31; ++d) {
            q.bindValue(k++, Numero(r->GetCota(d)));
            q.bindValue(k++, r->GetCotaStatus(d));
        }
        q.bindValue(k++, 10);
        q.bindValue(k++, hoje);
        if (!q.exec()) {
            std::fprintf(stderr, "insert: %s\n", qPrintable(q.lastError().text()));
            return -1;
        }
    }
    db.commit();
    return relogio.nsecsElapsed() / 1e9;
}

// The raw reading: one prepared SELECT per station, every column read as a number.
double LerDireto(long long &linhas)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("direto"));
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM Cotas WHERE Importado = 0 AND Temporario = 0 AND Removido = 0 AND "
                             "EstacaoCodigo = ? AND NivelConsistencia = 1 AND MediaDiaria = 1 AND Data >= ? AND "
                             "Data <= ? ORDER BY Data, Hora"));
    double soma = 0;
    for (int e = 0; e < ESTACOES; ++e) {
        q.bindValue(0, 58000000 + e);
        q.bindValue(1, QStringLiteral("1900-01-01 00:00:00"));
        q.bindValue(2, QStringLiteral("2999-12-31 00:00:00"));
        q.exec();
        const int n = q.record().count();
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                soma += q.value(i).toDouble();
            ++linhas;
        }
    }
    (void)soma;
    return relogio.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir pasta;
    const QString arquivoArm = pasta.filePath(QStringLiteral("armazenador.db"));
    const QString arquivoDireto = pasta.filePath(QStringLiteral("direto.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivoArm);
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivoDireto);

    std::vector<std::unique_ptr<TBCotas>> meses;
    meses.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        meses.push_back(Mes(i));

    const double direto = InserirDireto(arquivoDireto, meses);

    TDBanco banco;
    banco.TipoBanco = tbdArquivoAccess;
    banco.FonteDados = arquivoArm;
    banco.Conectar();
    TDCotas arm(banco);
    QList<TBRegistro *> lista;
    lista.reserve(n);
    for (auto &r : meses)
        lista << r.get();
    QElapsedTimer relogio;
    relogio.start();
    arm.SalvarVarios(lista);
    const double armazenador = relogio.nsecsElapsed() / 1e9;

    std::printf("gravar %d meses de cota (SQLite)\n", n);
    std::printf("  comando preparado, uma transacao: %8.0f registros/s (%.3f s)\n", n / direto, direto);
    std::printf("  TDCotas::SalvarVarios:            %8.0f registros/s (%.3f s)\n", n / armazenador, armazenador);
    std::printf("  razao (armazenador / direto):     %.2fx  meta: <= 2\n", armazenador / direto);

    long long linhasDireto = 0;
    const double leituraDireta = LerDireto(linhasDireto);
    relogio.restart();
    long long linhasArm = 0;
    for (int e = 0; e < ESTACOES; ++e) {
        TBSerieInfo s;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = 58000000 + e;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.MediaDiaria = 1;
        s.Inicio = CodificarData(1, 1, 1900);
        s.Fim = CodificarData(31, 12, 2999);
        linhasArm += qint64(arm.LerPeriodo(s).size());
    }
    const double leituraArm = relogio.nsecsElapsed() / 1e9;
    std::printf("ler por periodo (%d estacoes)\n", ESTACOES);
    std::printf("  comando preparado:                %8.0f registros/s (%lld linhas, %.3f s)\n",
                linhasDireto / leituraDireta, linhasDireto, leituraDireta);
    std::printf("  TDCotas::LerPeriodo:              %8.0f registros/s (%lld registros, %.3f s)\n",
                linhasArm / leituraArm, linhasArm, leituraArm);
    std::printf("  razao (armazenador / direto):     %.2fx  meta: <= 2\n", leituraArm / leituraDireta);
    QSqlDatabase::removeDatabase(QStringLiteral("direto"));
    return 0;
}
