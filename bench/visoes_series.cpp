// The stage folder ("Cotas Médias", permanent area) over 500 stations at 10^4,
// 10^5 and 10^6 daily stage records, as the explorer reads it: the folder's
// count (TConsultaPasta::MontarContagemParametros, the statement the list's
// worker runs) and its first page (the first 100 rows in the folder's own
// order, through TConsultaPasta::MontarPrimeirasLinhasParametros where the
// folder has an order, else its base SELECT), against the same two reads of
// the bare table Cotas (the same area, the same order). The series views join
// each record to its station; this shows that the list stays a lookup by
// station code (no scan of the stations per record) as the table grows.
// Prints the plans of both statements once.
//
//   tarvo_bench_visoes_series [records ...]
//
// Goals (printed with their marks, never asserted): at every size the
// folder's count within 1.5 times the bare count, and its first page under
// 300 ms (the explorer's goal for a sorted first page).
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/Recurso.h"
#include "shell/logic/ConsultaPasta.h"

#include "BancoBench.h"
#include "MetaBench.h"
#include "PovoamentoCotas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using povoamento::Falhar;

constexpr int NUM_ESTACOES = 500;
constexpr int TAMANHO_PAGINA = 100;

// Best of three runs, in ms.
template <class F>
double Medir(F f)
{
    double melhor = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
    }
    return melhor;
}

QSqlQuery Executar(const TSqlParametros &sql, const char *onde)
{
    QSqlQuery q(Banco()->Conexao());
    q.setForwardOnly(true);
    if (!q.prepare(sql.Texto))
        Falhar(q, onde);
    for (const QVariant &v : sql.Parametros)
        q.addBindValue(v);
    if (!q.exec())
        Falhar(q, onde);
    return q;
}

qint64 Contar(const TSqlParametros &sql)
{
    QSqlQuery q = Executar(sql, "count");
    if (!q.next())
        Falhar(q, "count");
    return q.value(0).toLongLong();
}

int PrimeiraPagina(const TSqlParametros &sql)
{
    QSqlQuery q = Executar(sql, "page");
    int n = 0;
    const int colunas = q.record().count();
    QVariant v;
    while (n < TAMANHO_PAGINA && q.next()) {
        for (int c = 0; c < colunas; ++c)
            v = q.value(c);
        ++n;
    }
    return n;
}

// The folder's shown columns read from the bare table, in the folder's order,
// first page only: the station columns have no place there.
TSqlParametros PaginaDaTabela(const QString &selecao, const QList<TColunaOrdem> &ordem)
{
    const qsizetype de = selecao.indexOf(QStringLiteral(" FROM "));
    QStringList mantidas;
    for (const QString &c : selecao.left(de).mid(7).split(QStringLiteral(", ")))
        if (!c.contains(QStringLiteral("Nome")) && !c.contains(QStringLiteral("Sigla")) && c != QLatin1String("Codigo"))
            mantidas << c;
    QString texto = QStringLiteral("SELECT ") + mantidas.join(QStringLiteral(", "))
        + QStringLiteral(" FROM Cotas WHERE Importado = 0 AND Temporario = 0 AND Removido = 0 AND MediaDiaria = 1");
    const QString lista = TConsultaPasta::ListaOrdem(TConsultaPasta::OrdemDesempatada(ordem));
    if (!lista.isEmpty())
        texto += QStringLiteral(" ORDER BY ") + lista;
    return {texto + QStringLiteral(" LIMIT ?"), {TAMANHO_PAGINA}};
}

void Plano(const char *titulo, const TSqlParametros &sql)
{
    bench::Imprimir("  %s: %s\n", titulo, sql.Texto.toUtf8().constData());
    QSqlQuery q = Executar({QStringLiteral("EXPLAIN QUERY PLAN ") + sql.Texto, sql.Parametros}, "plan");
    while (q.next())
        bench::Imprimir("    %s\n", q.value(3).toString().toUtf8().constData());
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> tamanhos = {10000, 100000, 1000000};
    if (argc > 1) {  // other sizes on the command line
        tamanhos.clear();
        for (int i = 1; i < argc; ++i)
            tamanhos.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    }
    bench::Imprimir("Stage folder (Cotas Médias) over %d stations, as the explorer reads it: count and first page "
                "(%d rows), best of 3\n",
                NUM_ESTACOES, TAMANHO_PAGINA);
    bool planoMostrado = false, errado = false;
    struct TLinha {
        int n;
        double contagem, contagemTabela, pagina, paginaTabela;
    };
    std::vector<TLinha> linhas;
    for (int n : tamanhos) {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("bench.db"));
        CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo-de-bench"));
        bench::DefinirBancoArquivo(arquivo);
        povoamento::PovoarCotas(Banco()->Conexao(), n, NUM_ESTACOES);
        TUPastas pastas;
        const TUPasta &cotas = *povoamento::PastaCotasMedias(pastas);
        const QList<TColunaOrdem> ordem = TConsultaPasta::OrdemInicial(cotas);
        const TSqlParametros contagem = TConsultaPasta::MontarContagemParametros(*Banco(), cotas);
        TSqlParametros pagina;
        if (!ordem.isEmpty())
            pagina = TConsultaPasta::MontarPrimeirasLinhasParametros(*Banco(), cotas, ordem, TAMANHO_PAGINA);
        if (pagina.Texto.isEmpty())
            pagina = TConsultaPasta::MontarSelecaoBaseParametros(*Banco(), cotas);
        const TSqlParametros contagemTabela{
            QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Importado = 0 AND Temporario = 0 AND Removido = 0"
                           " AND MediaDiaria = 1"),
            {}};
        const TSqlParametros paginaTabela =
            PaginaDaTabela(TConsultaPasta::MontarSelecaoBase(*Banco(), cotas), ordem);
        if (!planoMostrado) {
            bench::Imprimir("folder's order: %s\n", TConsultaPasta::ListaOrdem(ordem).toUtf8().constData());
            Plano("folder count", contagem);
            Plano("folder first page", pagina);
            Plano("bare first page", paginaTabela);
            bench::Imprimir("%9s | %10s %10s %7s | %10s %10s %7s\n", "records", "count ms", "bare ms", "ratio",
                        "page ms", "bare ms", "ratio");
            planoMostrado = true;
        }
        qint64 contados = 0, contadosTabela = 0;
        int lidas = 0, lidasTabela = 0;
        TLinha l{n, 0, 0, 0, 0};
        l.contagem = Medir([&] { contados = Contar(contagem); });
        l.contagemTabela = Medir([&] { contadosTabela = Contar(contagemTabela); });
        l.pagina = Medir([&] { lidas = PrimeiraPagina(pagina); });
        l.paginaTabela = Medir([&] { lidasTabela = PrimeiraPagina(paginaTabela); });
        if (contados != n || contadosTabela != n || lidas != std::min(n, TAMANHO_PAGINA) || lidasTabela != lidas) {
            bench::ImprimirErro("counted %lld and %lld of %d; %d and %d rows on the page\n", qint64(contados),
                         qint64(contadosTabela), n, lidas, lidasTabela);
            errado = true;
        }
        bench::Imprimir("%9d | %10.1f %10.1f %7.2f | %10.2f %10.2f %7.2f\n", n, l.contagem, l.contagemTabela,
                    l.contagem / l.contagemTabela, l.pagina, l.paginaTabela, l.pagina / l.paginaTabela);
        std::fflush(stdout);
        linhas.push_back(l);
        DefinirBanco(std::make_unique<TDBanco>());
    }
    for (const TLinha &l : linhas) {
        const QByteArray contagem = "folder count / bare count, " + QByteArray::number(l.n) + " records";
        bench::MetaAte(contagem.constData(), l.contagem / l.contagemTabela, 1.5);
        const QByteArray pagina = "folder first page, " + QByteArray::number(l.n) + " records";
        bench::MetaAte(pagina.constData(), l.pagina, 300, "ms");
    }
    bench::ResumoMetas();
    return errado ? 1 : 0;
}
