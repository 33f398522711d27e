// The private folders of the text, FUNCEME, logger and DAEE imports: each
// holds a lock for its run's life, and the next run removes the folders that
// killed runs left, never a live run's nor a folder holding anything else.
#include "interchange/logic/PastaIntermediaria.h"

#include "data/ArquivoDestino.h"
#include "interchange/logic/ImportacaoTexto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace {

QString Temporaria(const QString &nome)
{
    return QDir(QDir::tempPath()).filePath(nome);
}

QString CriarPasta(const QString &nome, const QStringList &arquivos)
{
    const QString pasta = Temporaria(nome);
    EXPECT_TRUE(QDir().mkpath(pasta));
    for (const QString &a : arquivos) {
        if (a.endsWith(QLatin1Char('/'))) {
            EXPECT_TRUE(QDir().mkpath(pasta + QLatin1Char('/') + a));
            continue;
        }
        QFile f(pasta + QLatin1Char('/') + a);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("arquivo intermediário de uma importação");
    }
    return pasta;
}

TEST(PastaIntermediaria, TheNextRunRemovesTheFoldersOfKilledRunsOnly)
{
    const QString programa = QCoreApplication::applicationName();
    ASSERT_FALSE(programa.isEmpty());
    const QString morta = CriarPasta(programa + QStringLiteral("-Morta7"),
                                     {QStringLiteral("trava"), INTERMEDIARIO_PCD, INTERMEDIARIO_PCD + QStringLiteral("-journal"),
                                      QStringLiteral(".DaeeSP.db.tarvo-aB3dE9")});
    const QString viva = CriarPasta(programa + QStringLiteral("-Viva07"), {QStringLiteral("trava"), INTERMEDIARIO_DAEE});
    const QString semTrava = CriarPasta(programa + QStringLiteral("-Sem007"), {INTERMEDIARIO_FUNCEME});
    const QString alheia =
        CriarPasta(programa + QStringLiteral("-Alhe07"), {QStringLiteral("trava"), INTERMEDIARIO_PELVORIN, QStringLiteral("nota.txt")});
    const QString comPasta = CriarPasta(programa + QStringLiteral("-Sub007"), {QStringLiteral("trava"), QStringLiteral("dentro/")});
    const QString outroNome = CriarPasta(QStringLiteral("outro-Morta7"), {QStringLiteral("trava"), INTERMEDIARIO_PCD});
    // A run of another process still at work in its folder.
    const int trava = TravarArquivoExclusivo(viva + QStringLiteral("/trava"));
    ASSERT_GE(trava, 0);
    {
        TPastaIntermediaria pasta;  // the next run
        ASSERT_TRUE(pasta.Valida());
        EXPECT_TRUE(QFileInfo::exists(pasta.Arquivo(QStringLiteral("trava"))));
        EXPECT_TRUE(QFileInfo(pasta.Caminho()).fileName().startsWith(programa + QLatin1Char('-')));
        EXPECT_FALSE(QFileInfo::exists(morta));
        for (const QString &p : {viva, semTrava, alheia, comPasta, outroNome})
            EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
        // A live run's own folder is not taken by the next.
        TPastaIntermediaria outra;
        TPastaIntermediaria::RemoverAbandonadas();
        EXPECT_TRUE(QFileInfo::exists(pasta.Arquivo(QStringLiteral("trava"))));
        EXPECT_TRUE(QFileInfo::exists(outra.Arquivo(QStringLiteral("trava"))));
        EXPECT_TRUE(QFileInfo::exists(viva));
        QFile f(pasta.Arquivo(INTERMEDIARIO_PCD));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Once the run that held it has ended, its folder is abandoned too.
    ::close(trava);
    EXPECT_GE(TPastaIntermediaria::RemoverAbandonadas(), 1);
    EXPECT_FALSE(QFileInfo::exists(viva));
    for (const QString &p : {semTrava, alheia, comPasta, outroNome}) {
        EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
        QDir(p).removeRecursively();
    }
}

// An empty folder of the program's name is one being made, or one a test or
// another part of the program holds before it writes there: old or new, no
// run removes it (a run that started later once took a live test's folder).
TEST(PastaIntermediaria, AnEmptyFolderStaysWhateverItsAge)
{
    const QString programa = QCoreApplication::applicationName();
    const QString antiga = CriarPasta(programa + QStringLiteral("-Vazia1"), {});
    const QString nova = CriarPasta(programa + QStringLiteral("-Nova01"), {});
    const struct timespec antes[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(antiga).constData(), antes, 0), 0);
    TPastaIntermediaria::RemoverAbandonadas();
    EXPECT_TRUE(QFileInfo::exists(antiga));
    EXPECT_TRUE(QFileInfo::exists(nova));
    QDir().rmdir(antiga);
    QDir().rmdir(nova);
}

// A run that ends takes its folder and everything in it.
TEST(PastaIntermediaria, TheFolderGoesWithItsRun)
{
    QString caminho;
    {
        TPastaIntermediaria pasta;
        ASSERT_TRUE(pasta.Valida());
        caminho = pasta.Caminho();
        QFile f(pasta.Arquivo(INTERMEDIARIO_FUNCEME));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
}

} // namespace
