// Opening an explorer folder of 100,000 daily stage records (the "Cotas
// Médias" permanent folder, no record-count limit): the time until the list
// shows its first rows and the peak memory, against a plain SELECT of the same
// rows read into memory; and the list as the explorer opens it, keeping each
// row's record fingerprint as its page is read (for the commands on the
// selected rows). Each measurement runs in its own child process so that the
// peaks do not mix. Prints the figures and their ratios.
// Goals (printed with their marks, never asserted): the first rows shown in at
// most a quarter of the plain SELECT's time, with at most three quarters of
// its peak memory.
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ModeloConsulta.h"

#include "BancoBench.h"
#include "MetaBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int NUM_REGISTROS = 100000;

// Peak resident memory of this process, in kB.
long PicoMemoriaKB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void Povoar(const QString &arquivo)
{
    CriarBancoNovo(arquivo, QStringLiteral("admin"), QStringLiteral("segredo-de-bench"));
    bench::DefinirBancoArquivo(arquivo);
    QSqlDatabase db = Banco()->Conexao();
    db.transaction();
    QString colunas, marcas;
    for (int d = 1; d <= 31; ++d) {
        colunas += QStringLiteral(", Cota%1, Cota%1Status").arg(d, 2, 10, QLatin1Char('0'));
        marcas += QStringLiteral(", ?, ?");
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                             "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, Maxima, Minima, Media") +
              colunas + QStringLiteral(") VALUES (?, 0, 0, 0, 0, ?, 1, ?, 1, ?, ?, ?") + marcas +
              QStringLiteral(")"));
    for (int i = 0; i < NUM_REGISTROS; ++i) {
        q.addBindValue(double(i + 2));
        q.addBindValue(10000000 + (i % 400) * 1000);
        q.addBindValue(QStringLiteral("%1-%2-01 00:00:00").arg(1900 + (i / 400) / 12).arg((i / 400) % 12 + 1, 2, 10,
                                                                                          QLatin1Char('0')));
        q.addBindValue(300.0);
        q.addBindValue(100.0);
        q.addBindValue(200.5);
        for (int d = 1; d <= 31; ++d) {
            q.addBindValue(100.0 + (i + d) % 200);
            q.addBindValue(1);
        }
        if (!q.exec()) {
            bench::ImprimirErro("insert failed\n");
            std::exit(1);
        }
    }
    db.commit();
}

QString SelecaoDaPasta(TUPastas &pastas)
{
    for (int i = 1; i <= pastas.GetCount(); ++i) {
        TUPasta *p = pastas.GetPasta(i);
        if (p->TipoPasta == tpaRegSeries && p->TipoObjeto == tregCotas && p->Titulo == QStringLiteral("Cotas Médias"))
            return TConsultaPasta::MontarSelecaoBase(*Banco(), *p);
    }
    return QString();
}

struct TMedida {
    double msPrimeiras = 0;  // until the first rows can show
    double msContagem = 0;   // until the count label is written
    double msTodas = 0;      // until every row is in memory
    long picoKB = 0;         // peak after the first rows
    long picoTotalKB = 0;    // peak after every row
    int linhas = 0;
};

TMedida MedirExplorador(const QString &sql, bool versoes)
{
    TMedida m;
    TModeloConsulta modelo;
    if (versoes)
        modelo.DefinirLeitorVersoes([](TDBanco &banco, const TVetorPersistenteID &ids) {
            return banco.CriarArmazenador(tregCotas)->Versoes(ids);
        });
    modelo.ContarEmSegundoPlano = true;  // as the explorer does
    bool contado = false;
    QObject::connect(&modelo, &TModeloConsulta::ContagemConcluida, [&] { contado = true; });
    QTableView vista;
    vista.resize(1000, 600);
    vista.setModel(&modelo);
    vista.show();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    modelo.Abrir(*Banco(), sql, 0, TConsultaPasta::TextoContagem(sql));
    vista.horizontalHeader()->setSectionHidden(0, true);
    vista.repaint();
    QApplication::processEvents();
    m.msPrimeiras = t.nsecsElapsed() / 1e6;
    m.picoKB = PicoMemoriaKB();
    while (!contado)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m.msContagem = t.nsecsElapsed() / 1e6;
    m.linhas = modelo.NumRegistros();
    modelo.LerTudo();
    m.msTodas = t.nsecsElapsed() / 1e6;
    m.picoTotalKB = PicoMemoriaKB();
    return m;
}

TMedida MedirSelectSimples(const QString &sql)
{
    TMedida m;
    QElapsedTimer t;
    t.start();
    QSqlQuery q(Banco()->Conexao());
    q.setForwardOnly(true);
    q.exec(sql);
    QList<QVariantList> linhas;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList l;
        l.reserve(n);
        for (int i = 0; i < n; ++i)
            l << q.value(i);
        linhas << l;
    }
    m.msPrimeiras = m.msTodas = t.nsecsElapsed() / 1e6;
    m.picoKB = m.picoTotalKB = PicoMemoriaKB();
    m.linhas = int(linhas.size());
    return m;
}

// Runs one measurement in a child process (own peak memory).
// modo 0: plain SELECT; 1: the list; 2: the list keeping the fingerprints.
TMedida EmFilho(const QString &arquivo, int modo)
{
    int canal[2];
    if (pipe(canal) != 0)
        std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        close(canal[0]);
        bench::DefinirBancoArquivo(arquivo);
        TUPastas pastas;
        const QString sql = SelecaoDaPasta(pastas);
        const TMedida m = modo == 0 ? MedirSelectSimples(sql) : MedirExplorador(sql, modo == 2);
        if (write(canal[1], &m, sizeof m) != sizeof m)
            _exit(1);
        _exit(0);
    }
    close(canal[1]);
    TMedida m;
    if (read(canal[0], &m, sizeof m) != sizeof m)
        bench::ImprimirErro("child failed\n");
    close(canal[0]);
    waitpid(pid, nullptr, 0);
    return m;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("bench.db"));
    Povoar(arquivo);
    DefinirBanco(std::make_unique<TDBanco>());  // the children open their own connections

    const TMedida exp = EmFilho(arquivo, 1);
    const TMedida simples = EmFilho(arquivo, 0);
    const TMedida versoes = EmFilho(arquivo, 2);

    bench::Imprimir("Folder of %d daily stage records (the shown columns of the Cotas Médias folder)\n", NUM_REGISTROS);
    bench::Imprimir("  explorer list : first rows shown in %8.1f ms, peak %7ld kB (%d counted)\n", exp.msPrimeiras,
                exp.picoKB, exp.linhas);
    bench::Imprimir("                  count label written after %8.1f ms (counted on a worker)\n", exp.msContagem);
    bench::Imprimir("                  every row read in %8.1f ms, peak %7ld kB (after scrolling to the end)\n",
                exp.msTodas, exp.picoTotalKB);
    bench::Imprimir("  plain SELECT  : all rows in memory in %8.1f ms, peak %7ld kB (%d rows)\n", simples.msTodas,
                simples.picoKB, simples.linhas);
    bench::Imprimir("  list keeping the rows' fingerprints: first rows in %8.1f ms, peak %7ld kB; every row read in"
                " %8.1f ms, peak %7ld kB\n",
                versoes.msPrimeiras, versoes.picoKB, versoes.msTodas, versoes.picoTotalKB);
    bench::Imprimir("  ratio time to first rows, explorer / plain SELECT : %.3f\n", exp.msPrimeiras / simples.msTodas);
    bench::Imprimir("  ratio peak memory, explorer / plain SELECT        : %.3f\n",
                double(exp.picoKB) / double(simples.picoKB));
    bench::MetaAte("time to first rows, explorer / plain SELECT", exp.msPrimeiras / simples.msTodas, 0.25);
    bench::MetaAte("peak memory at first rows, explorer / plain SELECT", double(exp.picoKB) / double(simples.picoKB),
                   0.75);
    bench::ResumoMetas();
    return 0;
}
