// Under CI=true a test that skips fails, unless the list of allowed skips names
// it; elsewhere a skip stays a skip. A run told an exit code for skips
// (TARVO_SAIDA_PULOS, as CTest runs a group of tests) ends with it when a test
// skipped and none failed, and in failure when one failed beside the skip. The
// test runs this very program again on a test that skips (and, when asked, one
// that fails), under each condition, and reads how it ended.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char *const FILHO = "TARVO_PULO_DE_PROVA";
const char *const FALHA = "TARVO_FALHA_DE_PROVA";

// Registered only in a child asked for a failure, so the normal runs never see it.
class TFalhaDeProva : public ::testing::Test {
public:
    void TestBody() override { ADD_FAILURE() << "falha de prova"; }
};

const bool g_falhaDeProva = [] {
    if (qEnvironmentVariableIsEmpty(FALHA))
        return false;
    ::testing::RegisterTest("PulosIntegracaoFalha", "Falhar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test * { return new TFalhaDeProva; });
    return true;
}();

struct TSaida {
    int codigo = -1;
    QString texto;
};

// This program on the skipping test (and the failing one when asked), with CI,
// the list and the exit code for skips (none when empty) as given.
TSaida RodarPulo(bool ci, const QString &lista, const QString &codigoPulos, bool falha)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(FILHO), QStringLiteral("1"));
    if (ci)
        env.insert(QStringLiteral("CI"), QStringLiteral("true"));
    else
        env.remove(QStringLiteral("CI"));
    env.insert(QStringLiteral("TARVO_PULOS_PERMITIDOS"), lista);
    if (codigoPulos.isEmpty())
        env.remove(QStringLiteral("TARVO_SAIDA_PULOS"));
    else
        env.insert(QStringLiteral("TARVO_SAIDA_PULOS"), codigoPulos);
    if (falha)
        env.insert(QString::fromLatin1(FALHA), QStringLiteral("1"));
    else
        env.remove(QString::fromLatin1(FALHA));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PulosIntegracao*.*")});
    TSaida s;
    if (!p.waitForFinished(-1))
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
        QString codigoPulos;
        bool falha;
        int codigo;
        bool pulou;
    };
    for (const TCaso &c : {TCaso{"CI, empty list", true, vazia, {}, false, 1, false},
                           TCaso{"CI, name listed by a pattern", true, comEste, {}, false, 0, true},
                           TCaso{"CI, a prefix of the name listed", true, outro, {}, false, 1, false},
                           TCaso{"not CI", false, vazia, {}, false, 0, true},
                           TCaso{"not CI, a code for skips", false, vazia, "77", false, 77, true},
                           TCaso{"CI, listed, a code for skips", true, comEste, "77", false, 77, true},
                           TCaso{"CI, empty list, a code for skips", true, vazia, "77", false, 1, false},
                           TCaso{"not CI, a code for skips, a failure beside", false, vazia, "77", true, 1, true},
                           TCaso{"not CI, no code, a failure beside", false, vazia, {}, true, 1, true}}) {
        SCOPED_TRACE(c.nome);
        const TSaida s = RodarPulo(c.ci, c.lista, c.codigoPulos, c.falha);
        ASSERT_GE(s.codigo, 0) << s.texto.toStdString();
        EXPECT_EQ(s.codigo, c.codigo) << s.texto.toStdString();
        EXPECT_EQ(s.texto.contains(QStringLiteral("[  SKIPPED ]")), c.pulou) << s.texto.toStdString();
        EXPECT_EQ(s.texto.contains(QStringLiteral("not in tests/pulos-permitidos.txt")), c.ci && !c.pulou)
            << s.texto.toStdString();
        EXPECT_EQ(s.texto.contains(QStringLiteral("falha de prova")), c.falha) << s.texto.toStdString();
    }
}
