// The discharge-from-rating-curves tool's work routine on an SQLite file of the
// program's own schema: 100 stations, 30 years of daily-mean stage months each,
// one table curve and one power curve per station. The routine reads the
// curves, reads each station's months, chooses a curve per day, computes,
// summarises and stores one discharge record per month in a transaction of its
// own (classification off).
//
// The baseline is the limit of the raw work of the same volume through
// prepared Qt SQL statements on the same kind of connection: one prepared
// read of each station's stage rows (every column read) and one prepared
// insert of a discharge row per month, all in one transaction (no commit per
// row, no computation). A second baseline also moves the identifier counter
// for each row, as every store of a new record does.
//
//   tarvo_bench_curva_descarga [anos]      (30 years by default)
//
// Goal (printed with its mark, never asserted): the routine at least half
// the baseline's rate.

#include "calc/CalcSeries.h"
#include "calc/FerramentaCurvaDescarga.h"
#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include "BancoBench.h"
#include "MetaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int ESTACOES = 100;
constexpr int PRIMEIRA = 58000000;
constexpr int ANO0 = 1980;

QList<TBSerieInfo> g_curvas, g_series;

void Gerar(int anos)
{
    auto armCurvas = Banco()->CriarArmazenador(tregCurvaDescarga);
    auto armCotas = Banco()->CriarArmazenador(tregCotas);
    const double ini = CodificarData(1, 1, ANO0), fim = CodificarData(31, 12, ANO0 + anos - 1);
    const double meio = CodificarData(1, 1, ANO0 + anos / 2);
    for (int e = 0; e < ESTACOES; ++e) {
        const int est = PRIMEIRA + e;
        // A table curve for the first half of the period, a power curve for the second.
        TBCurvaDescarga t;
        t.EstacaoCodigo = est;
        t.NivelConsistencia = NIVEL_CONSISTIDO;
        t.Importado = AREA_PERMANENTE;
        t.PeriodoValidadeInicio = ini;
        t.PeriodoValidadeFim = meio - 1;
        t.CotaMinima = 0;
        t.CotaMaxima = 500;
        t.TipoCurva = CURVA_TABELA;
        t.TabelaPassoCota = 10;
        t.NumeroCurva = QStringLiteral("1");
        t.SetNumTabelaVazao(51);
        for (int i = 1; i <= 51; ++i)
            t.SetTabelaVazao(i, 0.02 * (i - 1) * (i - 1));
        armCurvas->Salvar(t);
        TBCurvaDescarga p;
        p.EstacaoCodigo = est;
        p.NivelConsistencia = NIVEL_CONSISTIDO;
        p.Importado = AREA_PERMANENTE;
        p.PeriodoValidadeInicio = meio;
        p.PeriodoValidadeFim = fim;
        p.CotaMinima = 20;
        p.CotaMaxima = 500;
        p.TipoCurva = CURVA_EQUACAO;
        p.TipoEquacao = EQUACAO_POTENCIA;
        p.NumeroCurva = QStringLiteral("2");
        p.CoefA = 12.5;
        p.CoefH0 = 0.1;
        p.CoefN = 1.62;
        armCurvas->Salvar(p);
        for (const TBCurvaDescarga *c : {&t, &p}) {
            TBSerieInfo s;
            s.TipoRegistro = tregCurvaDescarga;
            s.Pasta = AREA_PERMANENTE;
            s.EstacaoCodigo = est;
            s.NivelConsistencia = c->NivelConsistencia;
            s.Inicio = c->PeriodoValidadeInicio;
            s.Fim = c->PeriodoValidadeFim;
            s.CotaMinima = c->CotaMinima;
            s.CotaMaxima = c->CotaMaxima;
            g_curvas << s;
        }
        std::vector<std::unique_ptr<TBCotas>> dono;
        QList<TBRegistro *> lista;
        for (int a = 0; a < anos; ++a)
            for (int m = 1; m <= 12; ++m) {
                auto c = std::make_unique<TBCotas>();
                c->EstacaoCodigo = est;
                c->NivelConsistencia = NIVEL_BRUTO;
                c->Importado = AREA_PERMANENTE;
                c->Data = CodificarData(1, m, ANO0 + a);
                for (int d = 1; d <= DiasNoMes(m, ANO0 + a); ++d) {
                    c->SetCota(d, 100 + std::fmod(d * 7.0 + m * 13.0 + e, 250.0));
                    c->SetCotaStatus(d, STATUS_REAL);
                }
                TBCalcCotas::AtualizarEstatisticas(*c);
                lista << c.get();
                dono.push_back(std::move(c));
            }
        armCotas->SalvarVarios(lista);
        TBSerieInfo s;
        s.TipoRegistro = tregCotas;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = est;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.MediaDiaria = 1;
        g_series << s;
    }
}

void Exigir(QSqlQuery &q, bool ok)
{
    if (!ok) {
        bench::ImprimirErro("%s\n", qPrintable(q.lastError().text()));
        std::exit(2);
    }
}

// Raw prepared reads of the stage rows and inserts of as many discharge rows.
int Base(int anos, bool comIdentificador)
{
    QSqlDatabase db = Banco()->Conexao();
    QSqlQuery colunas(db);
    Exigir(colunas, colunas.exec(QStringLiteral("SELECT * FROM Vazoes WHERE 1 = 0")));
    const QSqlRecord rec = colunas.record();
    QStringList nomes, marcas;
    for (int i = 0; i < rec.count(); ++i)
        nomes << rec.fieldName(i), marcas << QStringLiteral("?");
    QSqlQuery ler(db), inserir(db);
    ler.setForwardOnly(true);
    Exigir(ler, ler.prepare(QStringLiteral(
                    "SELECT * FROM Cotas WHERE Importado = ? AND Temporario = ? AND Removido = ? AND "
                    "EstacaoCodigo = ? AND NivelConsistencia = ? AND MediaDiaria = ? AND Data >= ? AND Data <= ? "
                    "ORDER BY Data")));
    Exigir(inserir, inserir.prepare(QStringLiteral("INSERT INTO Vazoes (") + nomes.join(QLatin1Char(',')) +
                                    QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) +
                                    QStringLiteral(")")));
    QSqlQuery mover(db), contador(db);
    Exigir(mover, mover.prepare(QStringLiteral("UPDATE Identificadores SET RegistroID = RegistroID + 1")));
    Exigir(contador, contador.prepare(QStringLiteral("SELECT RegistroID FROM Identificadores")));
    const int iId = nomes.indexOf(QStringLiteral("RegistroID"));
    const int iImp = nomes.indexOf(QStringLiteral("Importado"));
    double id = comIdentificador ? 3e9 : 2e9;
    int linhas = 0;
    db.transaction();
    for (int e = 0; e < ESTACOES; ++e) {
        const QVariantList parametros{0, 0, 0, PRIMEIRA + e, NIVEL_BRUTO, 1,
                                      QStringLiteral("%1-01-01 00:00:00").arg(ANO0),
                                      QStringLiteral("%1-12-01 00:00:00").arg(ANO0 + anos - 1)};
        for (int i = 0; i < parametros.size(); ++i)
            ler.bindValue(i, parametros[i]);
        Exigir(ler, ler.exec());
        std::vector<QVariantList> lidas;
        const int n = ler.record().count();
        while (ler.next()) {
            QVariantList v;
            v.reserve(n);
            for (int i = 0; i < n; ++i)
                v << ler.value(i);
            lidas.push_back(std::move(v));
        }
        for (const QVariantList &v : lidas) {
            if (comIdentificador) {
                Exigir(mover, mover.exec());
                Exigir(contador, contador.exec());
                contador.next();
                contador.finish();
            }
            for (int i = 0; i < nomes.size(); ++i)
                inserir.bindValue(i, i == iId ? QVariant(id) : i == iImp ? QVariant(2) : (i < v.size() ? v[i] : QVariant(0)));
            id += 1;
            Exigir(inserir, inserir.exec());
            ++linhas;
        }
    }
    if (!db.commit()) {
        bench::ImprimirErro("%s\n", qPrintable(db.lastError().text()));
        std::exit(2);
    }
    return linhas;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int anos = argc > 1 ? std::atoi(argv[1]) : 30;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("curvas.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
    bench::DefinirBancoArquivo(arquivo);
    QElapsedTimer t;
    t.start();
    Gerar(anos);
    bench::Imprimir("dados: %d estações x %d anos = %d meses (%.1f s)\n", ESTACOES, anos, ESTACOES * anos * 12,
                t.elapsed() / 1000.0);

    TAcompanhamento acompanhamento;
    TCalcVazoesCurvaDescarga ferramenta(*Banco(), acompanhamento);
    ferramenta.Curvas = g_curvas;
    ferramenta.Series = g_series;
    ferramenta.Inicio = CodificarData(1, 1, ANO0);
    ferramenta.Fim = CodificarData(1, 12, ANO0 + anos - 1);
    t.restart();
    ferramenta.Executar();
    const double sRotina = t.elapsed() / 1000.0;
    QSqlQuery q(Banco()->Conexao());
    q.exec(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN Vazao15 IS NULL THEN 1 ELSE 0 END) FROM Vazoes"));
    q.next();
    const int meses = q.value(0).toInt();
    bench::Imprimir("rotina: %d meses em %.2f s = %.0f meses/s (sem vazão no dia 15: %d; última linha: %s; avisos: %lld)\n",
                meses, sRotina, meses / sRotina, q.value(1).toInt(),
                qPrintable(acompanhamento.Linhas().last()),
                static_cast<long long>(acompanhamento.Linhas().filter(QStringLiteral("AVISO")).size()));

    t.restart();
    const int linhas = Base(anos, false);
    const double sBase = t.elapsed() / 1000.0;
    bench::Imprimir("base (leituras e inserções preparadas, uma só transação): %d linhas em %.2f s = %.0f linhas/s\n",
                linhas, sBase, linhas / sBase);
    bench::MetaPeloMenos("discharge tool / raw reads and inserts (rows/s)", (meses / sRotina) / (linhas / sBase), 0.5);
    // For reference: the same baseline moving the identifier counter in each
    // row's transaction, as every store of a new record does.
    t.restart();
    const int linhas2 = Base(anos, true);
    const double sBase2 = t.elapsed() / 1000.0;
    bench::Imprimir("base com o contador de identificadores: %d linhas em %.2f s = %.0f linhas/s; razão rotina/base: %.2f\n",
                linhas2, sBase2, linhas2 / sBase2, (meses / sRotina) / (linhas2 / sBase2));
    bench::ResumoMetas();
    return 0;
}
