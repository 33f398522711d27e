// Start-up and login on a large database file: the time from the program's
// start to the login dialog, and from the login's OK to the explorer ready
// for work, with the steps the splash and the status bar name on the way and
// the longest wait without a new word. Each run is a fresh process (this
// program started again with "--medir"), with settings of its own in a
// temporary folder; the user's settings are never read or written.
//
//   tarvo_bench_partida [registros=1000000] [arquivo] [--so-gerar]
//
// The file is made once (stations and daily stage months, every index) and
// kept when named. Two cases, three runs each, medians printed:
//   pronto   - the file as the program leaves it;
//   indices  - the file without the lists' indexes (a file filled by another
//              tool), which the connection completes once.
// Goal (printed with its mark, never asserted): no stretch of half a second
// or more with no word on the splash or the status bar, so that whatever
// takes more than a second says what it does within half a second.
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Etapa.h"
#include "data/DBanco.h"
#include "data/DefinicaoEsquema.h"
#include "data/Recurso.h"
#include "shell/Aplicacao.h"
#include "shell/FormLogin.h"

#include "MetaBench.h"
#include "PovoamentoCotas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QString CONTA = QStringLiteral("admin");
const QString SENHA = QStringLiteral("segredo-de-bench");

void Gerar(const QString &arquivo, int registros)
{
    CriarBancoNovo(arquivo, CONTA, SENHA);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gerar"));
        db.setDatabaseName(arquivo);
        if (!db.open()) {
            bench::ImprimirErro("cannot open %s\n", qPrintable(arquivo));
            std::exit(1);
        }
        povoamento::PovoarCotas(db, registros, 500);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gerar"));
}

void ApagarIndicesListas(const QString &arquivo)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("indices"));
        db.setDatabaseName(arquivo);
        if (!db.open())
            std::exit(1);
        QSqlQuery q(db);
        for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
            for (const TIndiceEsquema &i : t.Indices)
                if (i.SoListas)
                    q.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(i.Nome));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("indices"));
}

// One start in this process: prints "login <ms>", "pronto <ms>" (after the
// OK), "primeira <ms>" (the first word), "espera <ms>" (the longest time
// with no word shown, before the dialog and after the OK), and each step.
int Medir(int argc, char **argv, const QString &ini)
{
    QElapsedTimer t;
    t.start();
    QApplication app(argc, argv);
    struct TMarca {
        double ms;
        QString texto;
    };
    QList<TMarca> marcas;
    InstalarIndicadorEtapa([&](const QString &texto) { marcas << TMarca{t.nsecsElapsed() / 1e6, texto}; });
    double msLogin = -1, msOk = -1;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *login = qobject_cast<TFormConectarUsuario *>(modal)) {
            if (msLogin < 0)
                msLogin = t.nsecsElapsed() / 1e6;
            login->edtConta->setText(CONTA);
            login->edtSenha->setText(SENHA);
            msOk = t.nsecsElapsed() / 1e6;
            login->btnOk->click();
            return;
        }
        bench::ImprimirErro("unexpected dialog: %s\n", modal->metaObject()->className());
        modal->close();
    });
    vigia.start();

    auto armazem = std::make_unique<TUArmazemConfigQSettings>(ini);
    TUAplicacao aplicacao;
    aplicacao.DefinirArmazemConfig(std::move(armazem));
    aplicacao.Iniciar();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    const double msPronto = t.nsecsElapsed() / 1e6;
    vigia.stop();
    if (msLogin < 0) {
        bench::ImprimirErro("no login dialog\n");
        return 1;
    }
    // The longest silence: a stretch with no text on the splash or the status
    // bar (before the first step, between the outermost steps, after the
    // last), from the start to the dialog and from the OK to ready.
    auto silencio = [&marcas](double inicio, double fim) {
        double maior = 0, desde = inicio;
        bool calado = true;
        for (const TMarca &m : marcas) {
            if (m.ms < inicio || m.ms > fim)
                continue;
            if (calado)
                maior = std::max(maior, m.ms - desde);
            calado = m.texto.isEmpty();
            desde = m.ms;
        }
        if (calado)
            maior = std::max(maior, fim - desde);
        return maior;
    };
    const double espera = std::max(silencio(0, msLogin), silencio(msOk, msPronto));
    // Whole milliseconds: the application set the user's locale, whose
    // decimal comma the reading side would not take.
    bench::Imprimir("primeira %d\nlogin %d\npronto %d\nespera %d\n", marcas.isEmpty() ? -1 : qRound(marcas.first().ms),
                qRound(msLogin), qRound(msPronto - msOk), qRound(espera));
    for (const TMarca &m : marcas)
        bench::Imprimir("etapa %d %s\n", qRound(m.ms), qPrintable(m.texto.isEmpty() ? QStringLiteral("(fim)") : m.texto));
    std::fflush(stdout);
    return 0;
}

double Mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc >= 5 && qstrcmp(argv[1], "--medir") == 0)
        return Medir(argc, argv, QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    const int registros = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir pasta;
    const QString arquivo = argc > 2 ? QString::fromLocal8Bit(argv[2]) : pasta.filePath(QStringLiteral("Grande.db"));
    if (!QFileInfo::exists(arquivo)) {
        QElapsedTimer g;
        g.start();
        Gerar(arquivo, registros);
        bench::Imprimir("arquivo de %d registros gerado em %.1f s\n", registros, g.elapsed() / 1000.0);
    }
    if (argc > 3 && qstrcmp(argv[3], "--so-gerar") == 0)
        return 0;
    const QString ini = pasta.filePath(QStringLiteral("tarvo.ini"));
    for (const char *caso : {"pronto", "indices"}) {
        QList<double> primeiras, logins, prontos, esperas;
        QString etapas;
        for (int r = 0; r < 3; ++r) {
            if (qstrcmp(caso, "indices") == 0)
                ApagarIndicesListas(arquivo);
            {
                TUConfig c;
                c.BancoTipo = tbdArquivoAccess;
                c.BancoNome = arquivo;
                TUArmazemConfigQSettings armazem(ini);
                GravarConfiguracao(c, armazem);
            }
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--medir"), arquivo, ini, QString::fromLatin1(caso)});
            if (!p.waitForFinished(600000) || p.exitCode() != 0) {
                bench::ImprimirErro("run failed (%s)\n", caso);
                return 1;
            }
            etapas.clear();
            for (const QByteArray &linha : p.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> partes = linha.split(' ');
                if (partes.size() < 2)
                    continue;
                const double v = partes[1].toDouble();
                if (partes[0] == "primeira")
                    primeiras << v;
                else if (partes[0] == "login")
                    logins << v;
                else if (partes[0] == "pronto")
                    prontos << v;
                else if (partes[0] == "espera")
                    esperas << v;
                else if (partes[0] == "etapa")
                    etapas += QStringLiteral("    ") + QString::fromUtf8(linha.mid(6)) + QLatin1Char('\n');
            }
        }
        const double login = Mediana(logins), pronto = Mediana(prontos), primeira = Mediana(primeiras),
                     espera = Mediana(esperas);
        bench::Imprimir("%s (%d registros), medianas de 3:\n", caso, registros);
        bench::Imprimir("  partida ate o dialogo de login: %.0f ms (primeira palavra aos %.0f ms)\n", login, primeira);
        bench::Imprimir("  login ate o explorador pronto:  %.0f ms\n", pronto);
        bench::Imprimir("  maior espera sem palavra:       %.0f ms\n", espera);
        bench::Imprimir("  etapas da ultima partida (ms desde o inicio):\n%s", qPrintable(etapas));
        const QByteArray medida = QByteArray("longest wait without a word, ")
            + (qstrcmp(caso, "indices") == 0 ? "file without the lists' indexes" : "file as the program leaves it");
        bench::MetaAte(medida.constData(), espera, 500, "ms");
    }
    bench::ResumoMetas();
    return 0;
}
