// Under CI=true a test that skips fails, unless the list of allowed skips names
// it; elsewhere a skip stays a skip. The test runs this very program again on a
// test that skips, under each condition, and reads how it ended.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char *const FILHO = "TARVO_PULO_DE_PROVA";

struct TSaida {
    int codigo = -1;
    QString texto;
};

// This program on the skipping test alone, with CI and the list as given.
TSaida RodarPulo(bool ci, const QString &lista)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(FILHO), QStringLiteral("1"));
    if (ci)
        env.insert(QStringLiteral("CI"), QStringLiteral("true"));
    else
        env.remove(QStringLiteral("CI"));
    env.insert(QStringLiteral("TARVO_PULOS_PERMITIDOS"), lista);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PulosIntegracao.*")});
    TSaida s;
    if (!p.waitForFinished(60000))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.texto = QString::fromUtf8(p.readAll());
    return s;
}

} // namespace

TEST(PulosIntegracao, SkipFailsUnderCiUnlessListed)
{
    if (qEnvironmentVariableIsSet(FILHO))
        GTEST_SKIP() << "pulo de prova";

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString vazia = pasta.filePath(QStringLiteral("vazia.txt"));
    const QString comEste = pasta.filePath(QStringLiteral("com-este.txt"));
    const QString outro = pasta.filePath(QStringLiteral("outro.txt"));
    auto gravar = [](const QString &arquivo, const QByteArray &conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    gravar(vazia, QByteArray());
    gravar(comEste, "Outro.Teste\tum motivo\n\nPulosIntegracao.*   o teste desta regra\n");
    gravar(outro, "PulosIntegracao.SkipFails\tsem o resto do nome\n");

    struct TCaso {
        const char *nome;
        bool ci;
        QString lista;
        bool passa;
    };
    for (const TCaso &c : {TCaso{"CI, empty list", true, vazia, false},
                           TCaso{"CI, name listed by a pattern", true, comEste, true},
                           TCaso{"CI, a prefix of the name listed", true, outro, false},
                           TCaso{"not CI", false, vazia, true}}) {
        SCOPED_TRACE(c.nome);
        const TSaida s = RodarPulo(c.ci, c.lista);
        ASSERT_GE(s.codigo, 0) << s.texto.toStdString();
        EXPECT_EQ(s.codigo == 0, c.passa) << s.texto.toStdString();
        EXPECT_EQ(s.texto.contains(QStringLiteral("[  SKIPPED ]")), c.passa) << s.texto.toStdString();
        EXPECT_EQ(s.texto.contains(QStringLiteral("not in tests/pulos-permitidos.txt")), !c.passa)
            << s.texto.toStdString();
    }
}
