// Writing small files the user names (a log, a text copy, a chart copy):
// 4 KiB files written one after another through the program's writer
// (GravarArquivoDestino: the temporary beside the target, its bytes on the
// disk, the rename), into an empty folder and into a folder beside 5,000
// other files, against a plain C writer doing the same open, write, fsync and
// rename in the same folders, the four alternated round by round. Prints the
// files per second of each (median of the rounds) and the goals.
//
// Goals (printed with their marks, never asserted): the program's rate
// beside 5,000 files within 1.5 times its rate in an empty folder (what a
// writer does before it writes does not grow with the folder), and the
// program within 2 times the C writer in each folder.
//
// Usage: tarvo_bench_gravacao_arquivos [rounds [files per round]]

#include "data/ArquivoDestino.h"

#include "MetaBench.h"
#include "PastasBench.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int ARQUIVOS_VIZINHOS = 5000;
constexpr int TAMANHO = 4096;

// The plain C writer: a temporary beside the target, written, on the disk,
// renamed over the target.
bool GravarC(const QByteArray &alvo, const QByteArray &bytes)
{
    const QByteArray temporario = alvo + ".tmp";
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool escrito = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && escrito && ::rename(temporario.constData(), alvo.constData()) == 0;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct TLado {
    const char *nome;
    QString pasta;
    bool programa;
    std::vector<double> taxas;  // files per second, one per round
};

// One round: `arquivos` new files of the side's own names in its folder,
// removed afterwards so that each round starts from the same folder.
bool Rodada(TLado &lado, int rodada, int arquivos, const QByteArray &bytes)
{
    QStringList nomes;
    for (int i = 0; i < arquivos; ++i)
        nomes << lado.pasta + QStringLiteral("/Log %1 %2 %3.txt").arg(lado.programa ? 'p' : 'c').arg(rodada).arg(i);
    QElapsedTimer relogio;
    relogio.start();
    for (const QString &nome : nomes) {
        if (lado.programa) {
            try {
                GravarArquivoDestino(nome, bytes);
            } catch (const TExcecao &e) {
                bench::ImprimirErro("%s\n", qPrintable(e.Mensagem()));
                return false;
            }
        } else if (!GravarC(QFile::encodeName(nome), bytes)) {
            std::perror("C writer");
            return false;
        }
    }
    lado.taxas.push_back(arquivos / (relogio.nsecsElapsed() / 1e9));
    for (const QString &nome : nomes)
        QFile::remove(nome);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Numbers with a point, whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    const int rodadas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int arquivos = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;

    QTemporaryDir raiz;
    if (!raiz.isValid())
        return 1;
    const QByteArray bytes = bench::TextoLinhas(TAMANHO);
    const auto [vazia, cheia] = bench::CriarPastasVaziaCheia(raiz, ARQUIVOS_VIZINHOS, 5, bytes);
    if (cheia.isEmpty())
        return 1;
    bench::Imprimir("%d rounds of %d files of %d bytes; %d files beside in the full folder\n", rodadas, arquivos, TAMANHO,
                ARQUIVOS_VIZINHOS);

    std::vector<TLado> lados{{"program, empty folder", vazia, true, {}},
                             {"C writer, empty folder", vazia, false, {}},
                             {"program, beside 5,000 files", cheia, true, {}},
                             {"C writer, beside 5,000 files", cheia, false, {}}};
    for (int r = 0; r < rodadas; ++r)
        for (TLado &lado : lados)
            if (!Rodada(lado, r, arquivos, bytes))
                return 1;
    for (const TLado &lado : lados)
        bench::Imprimir("%-32s %8.1f files/s (median of %d rounds)\n", lado.nome, Mediana(lado.taxas), rodadas);

    const double programaVazia = Mediana(lados[0].taxas);
    const double cVazia = Mediana(lados[1].taxas);
    const double programaCheia = Mediana(lados[2].taxas);
    const double cCheia = Mediana(lados[3].taxas);
    // Ratios of times (the inverse of the rates): at most the goal.
    bench::MetaAte("program, beside 5,000 files / empty folder (time per file)",
                   std::max(programaVazia / programaCheia, programaCheia / programaVazia), 1.5);
    bench::MetaAte("program / C writer, empty folder (time per file)", cVazia / programaVazia, 2.0);
    bench::MetaAte("program / C writer, beside 5,000 files (time per file)", cCheia / programaCheia, 2.0);
    bench::ResumoMetas();
    return 0;
}
