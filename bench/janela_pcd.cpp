// The data-logger import dialog (TFormImportarTextoPCD), offscreen, importing
// a Campbell (TOA5) file of 200,000 lines of which 100,000 cannot be read
// (a day that does not exist): the longest the dialog's thread goes without
// serving its events, from the click on "Importar" to the end of the run.
// The thread serves its events as a window's would, a turn at a time; the
// hold is the longest time between the starts of two turns (the click
// itself included). While its worker converts and imports, the dialog must
// keep answering: "Parar" clicked, the window painted.
//
// Before any figure is trusted, each run's memo is checked: the first 100
// unread lines named, the count of the others, and the closing line's count
// of every one; a run whose memo is wrong ends the program with status 1.
//
//   tarvo_bench_janela_pcd [unread] [good] [runs]
//     unread: the lines that cannot be read (default 100000)
//     good: the full-hour readings around them (default 100000)
//     runs: a fresh database and dialog each (default 3)
// Each run's hold and the import's time; the median and the worst hold.
// Goal (printed, never asserted): the median hold under 0.3 s.

#include "BancoBench.h"
#include "MetaBench.h"
#include "ReferenciaSQLite.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "interchange/FormImportarTextoPCD.h"
#include "interchange/logic/ImportacaoPCD.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace bench;

constexpr double META_S = 0.3;

// The TOA5 heading, then the good full-hour readings of one station from
// 1 January 2000 on, the unread lines spread evenly among them.
void GerarArquivo(const QString &caminho, int ruins, int boas)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(2);
    QByteArray texto = "\"TOA5\",\"PCD\",\"CR1000\",\"1234\",\"CR1000.Std.20\",\"CPU:pcd.CR1\",\"5678\",\"Horario\"\r\n"
                       "\"TIMESTAMP\",\"RECORD\",\"Estacao\",\"Batt\",\"PTemp\",\"Pressao\",\"CotaSensor\","
                       "\"CotaDisplay\",\"Chuva\"\r\n";
    const QDateTime inicio(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QByteArray ruim = "\"2010-09-31 10:00:00\",0,\"60472235\",13.19,31.72,900,145.5,0,1.0\r\n";
    long long escritas = 0;
    for (int i = 0; i < boas || escritas < ruins; ++i) {
        if (i < boas)
            texto += "\"" + inicio.addSecs(3600LL * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1()
                     + "\"," + QByteArray::number(i) + ",\"60472235\",13.19,31.72,900," + QByteArray::number(800 + i % 97)
                     + ".5,0," + QByteArray::number(i % 1000) + ".0\r\n";
        // The unread lines so far in step with the good ones.
        const long long ate = boas > 0 ? (long long)ruins * (i + 1) / boas : ruins;
        for (; escritas < ate && escritas < ruins; ++escritas)
            texto += ruim;
        if (texto.size() > (8 << 20)) {
            f.write(texto);
            texto.clear();
        }
    }
    f.write(texto);
}

struct TExecucao {
    double Parada = 0;  // seconds
    double Tempo = 0;   // seconds, click to end
};

// One import in a fresh dialog on a fresh current database; exits with 1
// when the memo does not say what the file held.
TExecucao Executar(const QString &banco, const QString &arquivo, int ruins)
{
    RemoverBanco(banco);
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), banco);
    bench::DefinirBancoArquivo(banco);
    TExecucao r;
    {
        TFormImportarTextoPCD f;
        f.EscolherArquivos = [&](QWidget *) { return QStringList{arquivo}; };
        f.Agora = [] { return QDateTime(QDate(2026, 12, 13), QTime(19, 5, 7)); };
        f.show();
        f.btnCaminhoArq->click();
        f.CbxTipoArquivo->setCurrentText(TIPO_PCD_CAMPBELL);
        QCoreApplication::processEvents();
        bool fim = false;
        QObject::connect(&f.Quadro(), &TQuadroTrabalho::Terminou, [&] { fim = true; });
        QElapsedTimer relogio;
        relogio.start();
        f.btnImportar->click();
        qint64 anterior = 0;
        qint64 maior = relogio.nsecsElapsed();
        while (!fim) {
            const qint64 agora = relogio.nsecsElapsed();
            maior = std::max(maior, agora - anterior);
            anterior = agora;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (!fim)
                QThread::usleep(200);
        }
        maior = std::max(maior, relogio.nsecsElapsed() - anterior);
        r.Tempo = relogio.nsecsElapsed() / 1e9;
        r.Parada = maior / 1e9;

        const QStringList memo = f.memMsg->toPlainText().split(QLatin1Char('\n'));
        const QString nome = QFileInfo(arquivo).fileName();
        const int nomeadas = std::min(ruins, AVISOS_PCD_NOMEADOS);
        const QString fecho = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath())
                              + (ruins == 1   ? QStringLiteral(" importado, exceto 1 linha que não pôde ser lida.")
                                 : ruins > 1 ? QStringLiteral(" importado, exceto %1 linhas que não puderam ser lidas.")
                                                   .arg(ruins)
                                             : QStringLiteral(" importado."));
        const QStringList avisos = memo.filter(QStringLiteral("AVISO: "));
        const bool certo = avisos.size() == nomeadas + (ruins > nomeadas ? 1 : 0) && memo.contains(fecho)
                           && (ruins <= nomeadas
                               || avisos.last() == QStringLiteral("AVISO: ")
                                                       + LinhaMaisNaoLidasPCD(ruins - nomeadas, nome));
        if (!certo) {
            std::fprintf(stderr, "the memo does not say what the file held (%lld AVISO lines):\n%s\n",
                         (long long)avisos.size(), memo.mid(std::max<qsizetype>(0, memo.size() - 6)).join('\n').toUtf8().constData());
            std::exit(1);
        }
    }
    Banco()->Desconectar();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int ruins = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int boas = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int execucoes = argc > 3 ? std::atoi(argv[3]) : 3;
    if (ruins < 0 || boas < 1 || execucoes < 1 || argc > 4) {
        std::fprintf(stderr, "uso: %s [ilegiveis] [boas] [execucoes]\n", argv[0]);
        return 2;
    }
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("toa5.dat"));
    const QString banco = pasta.filePath(QStringLiteral("trabalho.db"));
    GerarArquivo(arquivo, ruins, boas);
    DefinirUsuarioResponsavel(USUARIO_RESPONSAVEL_INICIAL, QStringLiteral("bench"));
    Usuario().TipoUsuario = NIVEL_USUARIO_TECNICO;

    std::vector<double> paradas, tempos;
    for (int i = 0; i < execucoes; ++i) {
        const TExecucao r = Executar(banco, arquivo, ruins);
        paradas.push_back(r.Parada);
        tempos.push_back(r.Tempo);
        Imprimir("run %d: longest hold of the dialog's thread %.3f s, import %.3f s\n", i + 1, r.Parada, r.Tempo);
        std::fflush(stdout);
    }
    RemoverBanco(banco);
    Imprimir("Campbell file: %d lines that cannot be read among %d full hours; %d runs\n", ruins, boas, execucoes);
    Imprimir("longest hold: median %.3f s, worst %.3f s; import: median %.3f s\n", Mediana(paradas), Pior(paradas),
             Mediana(tempos));
    MetaAte("longest hold of the logger import dialog's thread (median of the runs)", Mediana(paradas), META_S, "s");
    ResumoMetas();
    return 0;
}
