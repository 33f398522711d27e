// Entry of every test program: a Qt application object around GoogleTest, in
// the users' time zone (some local midnights do not exist there), however the
// program is started. The headless layers get a core application, the logic
// libraries of the window folders a GUI application without widgets, the
// windows a widget application (all offscreen).
//
// Under CI=true a test that skips fails instead, unless its full name (as
// "Suite.Test", "Instance/Suite.Test/Param", '*' matching any text) heads a
// line of tests/pulos-permitidos.txt, followed by the reason it may skip: a
// check that silently does not run is a check that CI never made.
//
// CTest runs a whole group of tests in one process and tells a skip by the
// exit code TARVO_SAIDA_PULOS names: a run where a test skipped and none
// failed ends with that code; one with a failure still ends in failure, skips
// or not (a skip seen in the output would hide the failures beside it).
//
// A test never touches the user's settings, data or cache: before Qt starts,
// the program points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and
// XDG_RUNTIME_DIR at folders of a private temporary folder (removed when the
// program ends), so the settings store (~/.config/Kerva/TARVO.conf for the
// user), Qt's own (QtProject.conf, which file dialogs write) and the default
// database folder all land there, for this program and every program its
// tests start.
#include <gtest/gtest.h>

#include "common/CaminhosTeste.h"
#include "core/NumerosC.h"
#include "core/Usuario.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#ifdef TARVO_TESTE_SEM_JANELAS
#include <QCoreApplication>
using AppTeste = QCoreApplication;
#elif defined(TARVO_TESTE_SEM_WIDGETS)
#include <QGuiApplication>
using AppTeste = QGuiApplication;
#else
#include <QApplication>
using AppTeste = QApplication;
#endif

namespace {

// The allowed skips: the first word of each line that is not blank
// (TARVO_PULOS_PERMITIDOS names another list, for the test of this rule).
QStringList PulosPermitidos()
{
    QStringList nomes;
    QFile arquivo(qEnvironmentVariableIsSet("TARVO_PULOS_PERMITIDOS")
                      ? qEnvironmentVariable("TARVO_PULOS_PERMITIDOS")
                      : CaminhoTeste(QStringLiteral(TARVO_SOURCE_DIR "/tests/pulos-permitidos.txt")));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return nomes;
    while (!arquivo.atEnd()) {
        const QString linha = QString::fromUtf8(arquivo.readLine()).trimmed();
        if (!linha.isEmpty())
            nomes << linha.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    }
    return nomes;
}

class TPulosNaIntegracao : public ::testing::EmptyTestEventListener {
public:
    explicit TPulosNaIntegracao(QStringList permitidos) : m_permitidos(std::move(permitidos)) {}

private:
    // Runs before the result printer hears of the end (the ends go to the
    // listeners in reverse order), while the test is still the current one: a
    // failure added here makes it a failed test, printed and counted as such.
    void OnTestEnd(const ::testing::TestInfo &teste) override
    {
        const ::testing::TestResult &resultado = *teste.result();
        if (!resultado.Skipped())
            return;
        const QString nome = QString::fromUtf8(teste.test_suite_name()) + QLatin1Char('.')
                             + QString::fromUtf8(teste.name());
        if (Permitido(nome))
            return;
        std::string motivo;
        for (int i = 0; i < resultado.total_part_count(); ++i)
            if (resultado.GetTestPartResult(i).skipped())
                motivo = resultado.GetTestPartResult(i).message();
        ADD_FAILURE() << "skipped under CI=true, and not in tests/pulos-permitidos.txt: " << motivo;
    }

    bool Permitido(const QString &nome) const
    {
        for (const QString &p : m_permitidos) {
            QStringList partes = p.split(QLatin1Char('*'));
            for (QString &parte : partes)
                parte = QRegularExpression::escape(parte);
            const QRegularExpression padrao(QRegularExpression::anchoredPattern(partes.join(QStringLiteral(".*"))));
            if (padrao.match(nome).hasMatch())
                return true;
        }
        return false;
    }

    QStringList m_permitidos;
};

// The logged-in user is the process's own: a test (or a suite's set-up)
// that changes it puts it back (TUsuarioGuardado), or the tests that run
// after it, in whatever order, run as a user they never chose. A test that
// leaves another user than it found fails, and so does a suite.
class TUsuarioPosto : public ::testing::EmptyTestEventListener {
private:
    static QString Retrato()
    {
        const TBUsuario &u = Usuario();
        return QStringLiteral("nível %1, conta \"%2\", identificador %3")
            .arg(u.TipoUsuario)
            .arg(u.Conta)
            .arg(u.UsuarioID, 0, 'g', 17);
    }

    void OnTestSuiteStart(const ::testing::TestSuite &) override { m_suite = Retrato(); }
    void OnTestStart(const ::testing::TestInfo &) override { m_teste = Retrato(); }
    // Before the result printer hears of the end (as TPulosNaIntegracao).
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        const QString depois = Retrato();
        if (depois != m_teste)
            ADD_FAILURE() << "the test left the logged-in user changed: " << qPrintable(m_teste) << " before, "
                          << qPrintable(depois) << " after";
    }
    void OnTestSuiteEnd(const ::testing::TestSuite &suite) override
    {
        const QString depois = Retrato();
        if (depois != m_suite)
            ADD_FAILURE() << "the suite " << suite.name() << " left the logged-in user changed: " << qPrintable(m_suite)
                          << " before, " << qPrintable(depois) << " after";
    }

    QString m_suite;
    QString m_teste;
};

// The private folders of the user's settings, data, cache and runtime files,
// set before anything reads them; the whole folder goes when the program
// ends. A test program that a test starts again as a child (and may kill)
// keeps its parent's folders: it makes none of its own to leave behind.
class TPastasUsuarioPrivadas {
public:
    TPastasUsuarioPrivadas()
    {
        if (!qEnvironmentVariableIsEmpty(VARIAVEL_RAIZ) && QDir(qEnvironmentVariable(VARIAVEL_RAIZ)).exists())
            return;
        m_raiz = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarvo-testes-usuario-XXXXXX"));
        if (!m_raiz->isValid()) {
            std::fprintf(stderr, "no private folder for the tests' settings in %s: %s\n",
                         qPrintable(QDir::tempPath()), qPrintable(m_raiz->errorString()));
            std::exit(1);
        }
        for (const auto &[variavel, pasta] :
             {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
              std::pair{"XDG_CACHE_HOME", "cache"}, std::pair{"XDG_RUNTIME_DIR", "runtime"}}) {
            const QString caminho = m_raiz->filePath(QLatin1String(pasta));
            QDir().mkpath(caminho);
            qputenv(variavel, QFile::encodeName(caminho));
        }
        // Qt wants the runtime folder to be its owner's alone.
        QFile::setPermissions(m_raiz->filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(VARIAVEL_RAIZ, QFile::encodeName(m_raiz->path()));
    }

private:
    static constexpr const char *VARIAVEL_RAIZ = "TARVO_TESTES_PASTA_USUARIO";
    std::unique_ptr<QTemporaryDir> m_raiz;
};

} // namespace

int main(int argc, char **argv)
{
    // Before Qt starts: it reads these once, at the first settings or path it needs.
    const TPastasUsuarioPrivadas pastasUsuario;
    qputenv("TZ", qEnvironmentVariableIsEmpty("TARVO_TZ") ? QByteArray("America/Sao_Paulo") : qgetenv("TARVO_TZ"));
    tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TARVO_CAPTURAS_PADRAO
    // The pictures the tests take of windows and reports go to the build tree.
    if (qEnvironmentVariableIsEmpty("TARVO_CAPTURAS"))
        qputenv("TARVO_CAPTURAS", TARVO_CAPTURAS_PADRAO);
#endif
    AppTeste app(argc, argv);
    FixarNumerosC();  // as the program does
    AppTeste::setOrganizationName("KervaTeste");
    AppTeste::setApplicationName("TARVO-testes");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TUsuarioPosto);
    if (qgetenv("CI") == "true")
        ::testing::UnitTest::GetInstance()->listeners().Append(new TPulosNaIntegracao(PulosPermitidos()));
    const int resultado = RUN_ALL_TESTS();
    bool comCodigo = false;
    const int codigoPulos = qEnvironmentVariableIntValue("TARVO_SAIDA_PULOS", &comCodigo);
    if (resultado == 0 && comCodigo && codigoPulos > 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return codigoPulos;
    return resultado;
}
