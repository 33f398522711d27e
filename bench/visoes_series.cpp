// The stage folder ("Cotas Médias", permanent area) over 500 stations at 10^4,
// 10^5 and 10^6 daily stage records: the time of its count and of its first
// page (the first 100 rows read), against the same two queries on the bare
// table Cotas. The series views join each record to its station; this shows
// that the join stays a lookup by station code (no scan of the stations per
// record) as the table grows. Prints the query plan of the count once.
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "shell/logic/ConsultaPasta.h"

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

QString SelecaoDaPasta()
{
    TUPastas pastas;
    return TConsultaPasta::MontarSelecaoBase(*Banco(), *povoamento::PastaCotasMedias(pastas));
}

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

qint64 Contar(const QString &sql)
{
    QSqlQuery q(Banco()->Conexao());
    q.setForwardOnly(true);
    if (!q.exec(sql) || !q.next())
        Falhar(q, "count");
    return q.value(0).toLongLong();
}

int PrimeiraPagina(const QString &sql)
{
    QSqlQuery q(Banco()->Conexao());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        Falhar(q, "page");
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

// The shown columns of the folder, read from the bare table.
QString SelecaoDaTabela(const QString &pasta)
{
    const qsizetype de = pasta.indexOf(QStringLiteral(" FROM "));
    const qsizetype onde = pasta.indexOf(QStringLiteral(" WHERE "));
    QString colunas = pasta.left(de);
    // Station columns have no place in the bare table.
    QStringList mantidas;
    for (const QString &c : colunas.mid(7).split(QStringLiteral(", ")))
        if (!c.contains(QStringLiteral("Nome")) && !c.contains(QStringLiteral("Sigla")) && c != QLatin1String("Codigo"))
            mantidas << c;
    return QStringLiteral("SELECT ") + mantidas.join(QStringLiteral(", ")) + QStringLiteral(" FROM Cotas")
        + (onde >= 0 ? pasta.mid(onde) : QString());
}

void Plano(const QString &sql)
{
    QSqlQuery q(Banco()->Conexao());
    if (!q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        Falhar(q, "plan");
    while (q.next())
        std::printf("    %s\n", q.value(3).toString().toLocal8Bit().constData());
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
    std::printf("Stage folder (Cotas Médias) over %d stations: count and first page (%d rows), best of 3\n",
                NUM_ESTACOES, TAMANHO_PAGINA);
    std::printf("%9s | %10s %10s %7s | %10s %10s %7s\n", "records", "count ms", "bare ms", "ratio", "page ms",
                "bare ms", "ratio");
    bool planoMostrado = false;
    for (int n : tamanhos) {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("bench.db"));
        CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo-de-bench"));
        {
            auto b = std::make_unique<TDBanco>();
            b->FonteDados = arquivo;
            b->TipoBanco = tbdArquivoAccess;
            b->Conectar();
            DefinirBanco(std::move(b));
        }
        povoamento::PovoarCotas(Banco()->Conexao(), n, NUM_ESTACOES);
        const QString selecao = SelecaoDaPasta();
        const QString contagem = TConsultaPasta::TextoContagem(selecao);
        const QString tabela = SelecaoDaTabela(selecao);
        const QString contagemTabela = TConsultaPasta::TextoContagem(tabela);
        if (!planoMostrado) {
            std::printf("  folder query: %s\n  plan of its count:\n", selecao.toLocal8Bit().constData());
            Plano(contagem);
            planoMostrado = true;
        }
        qint64 contados = 0, contadosTabela = 0;
        const double msContagem = Medir([&] { contados = Contar(contagem); });
        const double msContagemTabela = Medir([&] { contadosTabela = Contar(contagemTabela); });
        const double msPagina = Medir([&] { PrimeiraPagina(selecao); });
        const double msPaginaTabela = Medir([&] { PrimeiraPagina(tabela); });
        if (contados != n || contadosTabela != n)
            std::fprintf(stderr, "counted %lld and %lld of %d\n", qint64(contados), qint64(contadosTabela), n);
        std::printf("%9d | %10.1f %10.1f %7.2f | %10.2f %10.2f %7.2f\n", n, msContagem, msContagemTabela,
                    msContagem / msContagemTabela, msPagina, msPaginaTabela, msPagina / msPaginaTabela);
        std::fflush(stdout);
        DefinirBanco(std::make_unique<TDBanco>());
    }
    return 0;
}
