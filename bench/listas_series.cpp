// The record list of a large series folder as the explorer reads it: a file of
// N daily stage records (default 10^6) over 500 stations in the permanent
// area, the "Cotas Médias" folder sorted by each of its shown columns (ASC and
// DESC), the time until its first 100 rows are read, first without the
// indexes of the record lists (a file made before them), then with them, as
// a file of that time gains them when the program connects it (that upgrade
// timed too); each time as the list opens it (its model, the first page
// through the folder's quick statement) beside the whole list's statement
// read to its 100th row (what the list ran before); and the folder's count
// beside the bare table's COUNT(*) with the same area conditions. Three runs
// of each; prints every run, the medians, the worst and the ratios.
//
//   tarvo_bench_listas_series [registros] [arquivo]
// With a file name the file is kept and reused when it already exists.
#include "core/Constantes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/Recurso.h"
#include "data/DConsulta.h"
#include "data/DefinicaoEsquema.h"
#include "data/VersaoEsquema.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ModeloConsulta.h"

#include "PovoamentoCotas.h"

#include "BancoBench.h"
#include "MetaBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using povoamento::Falhar;
using povoamento::PastaCotasMedias;

constexpr int NUM_ESTACOES = 500;
constexpr int LINHAS_PAGINA = 100;
constexpr int RODADAS = 3;

// Milliseconds until the first rows of the statement are read (forward only,
// as the list reads them).
double MsPrimeiraPagina(const TSqlParametros &sql, int &lidas)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Banco()->Conexao());
    q.setForwardOnly(true);
    if (!q.prepare(sql.Texto))
        Falhar(q, "prepare");
    for (int i = 0; i < sql.Parametros.size(); ++i)
        q.bindValue(i, sql.Parametros.at(i));
    if (!q.exec())
        Falhar(q, "list");
    lidas = 0;
    while (lidas < LINHAS_PAGINA && q.next())
        ++lidas;
    return t.nsecsElapsed() / 1e6;
}

// Milliseconds until the list's model has opened the folder sorted that way,
// limited to its first rows (the series folders' default limit).
double MsModelo(const TUPasta &pasta, const TSqlParametros &sql, const QList<TColunaOrdem> &ordem, int &lidas)
{
    QElapsedTimer t;
    t.start();
    TModeloConsulta modelo;
    modelo.Abrir(*Banco(), sql, LINHAS_PAGINA, {}, [&](int n) {
        return TConsultaPasta::MontarPrimeirasLinhasParametros(*Banco(), pasta, ordem, n);
    });
    lidas = modelo.LinhasLidas();
    return t.nsecsElapsed() / 1e6;
}

double MsContagem(const TSqlParametros &sql, qint64 &total)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Banco()->Conexao());
    q.setForwardOnly(true);
    if (!q.prepare(sql.Texto))
        Falhar(q, "prepare");
    for (int i = 0; i < sql.Parametros.size(); ++i)
        q.bindValue(i, sql.Parametros.at(i));
    if (!q.exec() || !q.next())
        Falhar(q, "count");
    total = q.value(0).toLongLong();
    return t.nsecsElapsed() / 1e6;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Imprimir(const char *rotulo, const std::vector<double> &v)
{
    bench::Imprimir("  %-34s", rotulo);
    for (double x : v)
        bench::Imprimir(" %9.1f", x);
    bench::Imprimir("   median %9.1f worst %9.1f ms\n", Mediana(v), *std::max_element(v.begin(), v.end()));
}


// The first page of the folder sorted by each shown column (or the one
// named), both ways: three runs each as the list opens it, and, with
// inteira, three of the whole list's statement; pior takes the slowest
// median of the list, falhou a page short of rows.
void MedirOrdens(const TUPasta &pasta, const TSqlParametros &base, int registros, const char *titulo,
                 const QString &soCampo, bool inteira, double &pior, bool &falhou)
{
    bench::Imprimir(" %s\n", titulo);
    for (const TUColuna *c : TConsultaPasta::ColunasResultado(pasta)) {
        const QString campo = c->MetaDado->Campo.trimmed();
        if (campo.compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0)
            continue;  // the hidden identifier column
        if (!soCampo.isEmpty() && campo.compare(soCampo, Qt::CaseInsensitive) != 0)
            continue;
        for (int ordem : {TBItemConsulta::ORDEM_CRESCENTE, TBItemConsulta::ORDEM_DECRESCENTE}) {
            const QList<TColunaOrdem> colunas{TColunaOrdem(campo, ordem)};
            const TSqlParametros sql = TConsultaPasta::JuntarOrdem(base, colunas);
            std::vector<double> v, vi;
            int lidas = 0, lidasInteira = 0;
            for (int r = 0; r < RODADAS; ++r) {
                v.push_back(MsModelo(pasta, sql, colunas, lidas));
                if (inteira)
                    vi.push_back(MsPrimeiraPagina(sql, lidasInteira));
            }
            const QString rotulo =
                campo + (ordem == TBItemConsulta::ORDEM_CRESCENTE ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
            Imprimir(rotulo.toUtf8().constData(), v);
            if (inteira)
                Imprimir((QStringLiteral("  whole list, ") + rotulo).toUtf8().constData(), vi);
            pior = std::max(pior, Mediana(v));
            if (lidas != std::min(LINHAS_PAGINA, registros) ||
                (inteira && lidasInteira != std::min(LINHAS_PAGINA, registros))) {
                bench::ImprimirErro("%d / %d rows read\n", lidas, lidasInteira);
                falhou = true;
            }
        }
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int registros = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir pasta;
    const QString arquivo =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : pasta.filePath(QStringLiteral("listas.db"));
    if (!QFile::exists(arquivo)) {
        QElapsedTimer t;
        t.start();
        CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo-de-bench"));
        bench::DefinirBancoArquivo(arquivo);
        povoamento::PovoarCotas(Banco()->Conexao(), registros, NUM_ESTACOES);
        bench::Imprimir("%d records written in %.1f s\n", registros, t.nsecsElapsed() / 1e9);
    } else {
        bench::DefinirBancoArquivo(arquivo);
    }

    TUPastas pastas;
    TUPasta *cotas = PastaCotasMedias(pastas);
    const TSqlParametros base = TConsultaPasta::MontarSelecaoBaseParametros(*Banco(), *cotas);
    {
        TDConsulta q(*Banco());
        for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
            for (const TIndiceEsquema &i : t.Indices)
                if (i.SoListas)
                    q.Executar(QStringLiteral("DROP INDEX IF EXISTS ") + i.Nome);
    }
    bench::Imprimir("Folder \"Cotas Médias\", %d records; first %d rows (three runs, ms)\n", registros, LINHAS_PAGINA);
    double piorAntes = 0;
    bool falhou = false;
    // Without them only the date, the order they serve (the other orders are
    // the same either way, and each takes seconds).
    MedirOrdens(*cotas, base, registros, "without the lists' indexes", QStringLiteral("Data"), true, piorAntes,
                falhou);
    QElapsedTimer relogio;
    relogio.start();
    const QStringList feitos = CompletarIndicesListas(*Banco());
    bench::Imprimir("  the lists' indexes made on connecting (%s): %.1f ms\n",
                feitos.join(QStringLiteral(", ")).toUtf8().constData(), relogio.nsecsElapsed() / 1e6);
    double pior = 0;
    MedirOrdens(*cotas, base, registros, "with the lists' indexes (list as it opens; whole statement below it)",
                QString(), true, pior, falhou);
    if (falhou)
        return 1;
    bench::Imprimir("  sorted by date, slowest first page (median): %.1f ms without the lists' indexes\n", piorAntes);
    bench::Imprimir("  slowest sorted first page of any column (median): %.1f ms\n", pior);
    bench::MetaAte("slowest sorted first page of any column", pior, 300, "ms");

    const TSqlParametros contagem = TConsultaPasta::MontarContagemParametros(*Banco(), *cotas);
    const TSqlParametros nua{QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Importado = 0 AND Temporario = 0"
                                            " AND Removido = 0 AND MediaDiaria = 1"),
                             {}};
    std::vector<double> vc, vn;
    qint64 nc = 0, nn = 0;
    for (int r = 0; r < RODADAS; ++r) {
        vc.push_back(MsContagem(contagem, nc));
        vn.push_back(MsContagem(nua, nn));
    }
    bench::Imprimir("Count of the folder (three runs, ms)\n");
    Imprimir("folder count", vc);
    Imprimir("bare COUNT(*), same area", vn);
    bench::Imprimir("  ratio folder / bare: %.2f; counted %lld and %lld\n", Mediana(vc) / Mediana(vn), qlonglong(nc),
                qlonglong(nn));
    bench::MetaAte("folder count / bare COUNT(*)", Mediana(vc) / Mediana(vn), 1.5);
    bench::ResumoMetas();
    DefinirBanco(std::make_unique<TDBanco>());
    return nc == nn ? 0 : 1;
}
