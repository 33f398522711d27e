// The first save of a run into a folder: the writer of the files a user
// names has the folder's abandoned temporaries removed once a run, the first
// time it writes there. Each save is a run of its own (a child process of
// this program), timed inside the child from the call to its return: a 4
// KiB file written through GravarArquivoDestino into an empty folder and
// into a folder of 100,000 other files (with 100 abandoned temporaries
// among them, left again before every round), alternated round by round.
// Also timed, for what the folder costs: the sweep itself
// (RemoverTemporariosAbandonados over the full folder), now read on a thread
// of its own and not on the save's way.
//
// Goal (printed with its mark, never asserted): the first save beside
// 100,000 files at most 20 ms slower than into an empty folder (median of
// the rounds): what a writer does before it writes does not grow with the
// folder.
//
// Usage: tarvo_bench_primeira_gravacao [rounds [files]]
//        tarvo_bench_primeira_gravacao --filho <file>   (one save, its ms)

#include "data/ArquivoDestino.h"
#include "data/ArquivoTemporario.h"

#include "MetaBench.h"
#include "PastasBench.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int TAMANHO = 4096;
constexpr int ABANDONADOS = 100;

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The child: one save, its time in milliseconds on the output.
int Filho(const QString &arquivo)
{
    const QByteArray bytes = bench::TextoLinhas(TAMANHO);
    QElapsedTimer relogio;
    relogio.start();
    try {
        GravarArquivoDestino(arquivo, bytes);
    } catch (const TExcecao &e) {
        bench::ImprimirErro("%s\n", qPrintable(e.Mensagem()));
        return 1;
    }
    bench::Imprimir("%.3f\n", relogio.nsecsElapsed() / 1e6);
    return 0;
}

// What killed runs left in `pasta`: temporaries of targets of their own,
// under names drawn at random.
bool DeixarAbandonados(const QString &pasta)
{
    for (int i = 0; i < ABANDONADOS; ++i) {
        QFile f(NomeTemporario(pasta + QStringLiteral("/Relatorio %1.pdf").arg(i), QStringLiteral("Ab%1").arg(i, 4, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly) || f.write("resto") != 5)
            return false;
    }
    return true;
}

// One first save into `pasta`, in a run of its own; its milliseconds, or a
// negative number when it failed.
double PrimeiraGravacao(const QString &programa, const QString &pasta, int rodada)
{
    QProcess filho;
    filho.start(programa, {QStringLiteral("--filho"), pasta + QStringLiteral("/Log %1.txt").arg(rodada)});
    if (!filho.waitForFinished(-1) || filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0) {
        bench::ImprimirErro("%s", filho.readAllStandardError().constData());
        return -1;
    }
    return filho.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--filho") == 0) {
        QCoreApplication app(argc, argv);
        return Filho(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    // Numbers with a point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    const int rodadas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int vizinhos = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000;

    QTemporaryDir raiz;
    if (!raiz.isValid())
        return 1;
    const auto [vazia, cheia] = bench::CriarPastasVaziaCheia(raiz, vizinhos, 6, QByteArray());
    if (cheia.isEmpty())
        return 1;
    bench::Imprimir("%d rounds; the full folder holds %d files and %d abandoned temporaries\n", rodadas, vizinhos,
                    ABANDONADOS);

    const QString programa = QCoreApplication::applicationFilePath();
    std::vector<double> tempoVazia, tempoCheia, tempoVarredura;
    for (int r = 0; r < rodadas; ++r) {
        if (!DeixarAbandonados(cheia))
            return 1;
        const double v = PrimeiraGravacao(programa, vazia, r);
        const double c = PrimeiraGravacao(programa, cheia, r);
        if (v < 0 || c < 0)
            return 1;
        tempoVazia.push_back(v);
        tempoCheia.push_back(c);
        // The sweep the child's thread made, timed here on this thread.
        if (!DeixarAbandonados(cheia))
            return 1;
        QElapsedTimer relogio;
        relogio.start();
        const int removidos = RemoverTemporariosAbandonados(cheia, QStringLiteral(".+"));
        tempoVarredura.push_back(relogio.nsecsElapsed() / 1e6);
        if (removidos != ABANDONADOS) {
            bench::ImprimirErro("the sweep removed %d files, not %d\n", removidos, ABANDONADOS);
            return 1;
        }
    }
    const double mVazia = Mediana(tempoVazia);
    const double mCheia = Mediana(tempoCheia);
    bench::Imprimir("%-44s %8.2f ms (median of %d runs)\n", "first save, empty folder", mVazia, rodadas);
    bench::Imprimir("%-44s %8.2f ms (median of %d runs)\n", "first save, full folder", mCheia, rodadas);
    bench::Imprimir("%-44s %8.2f ms (median of %d rounds)\n", "the folder's sweep (on its own thread)",
                    Mediana(tempoVarredura), rodadas);
    bench::MetaAte("first save, full folder minus empty folder", mCheia - mVazia, 20.0, "ms");
    bench::ResumoMetas();
    return 0;
}
