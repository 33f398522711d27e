/*
 * Drives program start-up through TUAplicacao and checks what it leaves behind: settings stored,
 * database connected or created, explorer opened, login asked for or skipped, messages shown. Most
 * tests hand the application an in-memory settings store and, where the explorer matters,
 * replacement explorer steps, both before Iniciar runs. Results are then read from process-wide
 * objects such as Banco(), Config(), SplashAtual() and FormPrincipal(). Because those outlive a
 * test, the tests save what they change and put it back, and leave an unconnected TDBanco in place
 * of a connected one. After a start the main window is deleted by hand, while its application
 * still lives, and pending deferred deletions are then run.
 */
#include "ComandosTeste.h"
#include "common/CapturasTeste.h"
#include "JanelasTeste.h"

#include "core/Config.h"
#include "core/Etapa.h"
#include "core/Excecoes.h"
#include "core/Usuario.h"
#include "shell/Aplicacao.h"
#include "shell/FormAdministrador.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSplash.h"
#include "data/DBanco.h"
#include "data/ArquivoBanco.h"
#include "data/DUsuario.h"
#include "data/Recurso.h"
#include "data/DefinicaoEsquema.h"
#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWindow>
#include <QApplication>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {
// In-memory settings that note what was on screen when they were written.
class ArmazemObservado : public TUArmazemConfig {
public:
    QMap<QString, QVariant> valores;
    // Counts calls of GravarTudo, not values: a whole set written in one call adds 1.
    int gravacoes = 0;
    // Taken inside GravarTudo, so they describe the screen at the latest write. They also stay
    // false when nothing was written, so they mean something only together with gravacoes.
    bool splashNaGravacao = false, principalNaGravacao = false;

    // A name that was not stored gives an invalid QVariant, so a store nobody filled answers as
    // one with no settings at all.
    QVariant Ler(const QString &nome) const override { return valores.value(nome); }
    bool GravarTudo(const QList<QPair<QString, QVariant>> &lista) override
    {
        ++gravacoes;
        splashNaGravacao = SplashAtual() != nullptr;
        principalNaGravacao = FormPrincipal() != nullptr;
        // Merges into what is there: a name already present is overwritten and the others stay.
        for (const auto &[n, v] : lista)
            valores[n] = v;
        // Reports success whatever the list holds, so a failing write is not exercised through
        // this store.
        return true;
    }
};
// The machine's ODBC data sources swapped, for the test's lifetime, for the
// file given (none: an empty one): a first start that finds a PostgreSQL
// source takes it, so the tests of the local first start see none (the
// suite's own server source is in the ODBCINI it runs with).
class FontesOdbcTrocadas {
public:
    // The old value is read in the initialiser list, before the body overwrites the variable.
    // Without an argument the variable names odbc.ini in the new temporary folder; nothing here
    // creates that file, so no source is found through it.
    explicit FontesOdbcTrocadas(const QString &arquivo = QString())
        : m_tinha(qEnvironmentVariableIsSet("ODBCINI")), m_anterior(qgetenv("ODBCINI"))
    {
        qputenv("ODBCINI", QFile::encodeName(arquivo.isEmpty() ? m_pasta.filePath(QStringLiteral("odbc.ini")) : arquivo));
    }
    // qgetenv returns an empty array both for an unset variable and for an empty one, so m_tinha
    // decides whether the variable is put back or removed.
    ~FontesOdbcTrocadas()
    {
        if (m_tinha)
            qputenv("ODBCINI", m_anterior);
        else
            qunsetenv("ODBCINI");
    }
    // Only one object may do the restoring: a copy would put the variable back when it ended,
    // while the other still relied on the swap.
    FontesOdbcTrocadas(const FontesOdbcTrocadas &) = delete;
    FontesOdbcTrocadas &operator=(const FontesOdbcTrocadas &) = delete;

private:
    // Removed with the object, after the destructor's body has already pointed ODBCINI elsewhere.
    QTemporaryDir m_pasta;
    bool m_tinha;
    QByteArray m_anterior;
};
}  // namespace

TEST(Aplicacao, FirstStartWritesTheDefaultsBeforeAnyWindow)
{
    FontesOdbcTrocadas semFontes;
    TUConfig guardada;
    // Iniciar loads the settings into the process-wide Config(), so a copy is taken first and
    // assigned back at the end. SeparadorCampos is a separate global and is kept beside it.
    guardada.Assign(Config());
    const QString separador = SeparadorCampos;

    auto app = std::make_unique<TUAplicacao>();
    auto armazem = std::make_unique<ArmazemObservado>();
    // The raw pointer is taken before the move gives the store to the application. It is valid
    // only while app keeps the store, which is why the values are copied out before app is
    // replaced.
    ArmazemObservado *a = armazem.get();
    app->DefinirArmazemConfig(std::move(armazem));
    int pedidos = 0;
    bool principalNoPedido = false;
    app->DefinirPedidoAdministrador([&](QString &, QString &) {
        ++pedidos;
        principalNoPedido = FormPrincipal() != nullptr;
        return false;  // the user gives up: no database is created
    });
    app->Iniciar();
    // The default path is not redirected in this test, so a database may already lie there on the
    // machine. The administrator is then not expected to be asked for, and the two checks are
    // skipped.
    if (!QFileInfo::exists(BancoPadrao())) {
        EXPECT_EQ(pedidos, 1);  // first start: the administrator is asked for
        EXPECT_TRUE(principalNoPedido);
    }
    EXPECT_FALSE(Banco()->Conectado());

    EXPECT_EQ(a->gravacoes, 1);
    // The map counts distinct names, so adding a setting to the stored set, or taking one away,
    // changes this number.
    EXPECT_EQ(a->valores.size(), 24);
    EXPECT_FALSE(a->splashNaGravacao);
    EXPECT_FALSE(a->principalNaGravacao);
    EXPECT_EQ(SplashAtual(), nullptr);  // the splash is gone once start-up ends
    // A QPointer turns null if the window is destroyed, so the check below also catches a window
    // that was made and lost during start-up.
    QPointer<TFormPrincipal> p = app->FormPrincipal();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(FormPrincipal(), p.data());

    // A second start reads the stored set and writes nothing.
    const QMap<QString, QVariant> gravados = a->valores;
    delete p.data();
    app = std::make_unique<TUAplicacao>();
    auto segundo = std::make_unique<ArmazemObservado>();
    segundo->valores = gravados;
    ArmazemObservado *b = segundo.get();
    app->DefinirArmazemConfig(std::move(segundo));
    // Only the reading step runs here, not Iniciar, so no second window, splash or connection
    // comes into play. No write means the stored set was taken as complete.
    app->LerConfiguracao();
    EXPECT_EQ(b->gravacoes, 0);

    Config().Assign(guardada);
    SeparadorCampos = separador;
    // No event loop runs between tests, so objects waiting on deleteLater would live on into the
    // next one; this destroys them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// Keeps the process-wide settings of the other tests as they were.
struct ConfigGuardada {
    TUConfig antes;
    ConfigGuardada() { antes.Assign(Config()); }
    // Runs also when a failed ASSERT returns from the test early, so the changed settings do not
    // reach the tests that follow.
    ~ConfigGuardada() { Config().Assign(antes); }
};
}  // namespace

// Goes through a failed connection, a created database, a successful connection and a second
// failure. After each attempt the address of Banco() tells whether the shared object was replaced.
TEST(Aplicacao, ConnectionReplacesTheApplicationWideObjectOnlyOnSuccess)
{
    ConfigGuardada guarda;
    TUAplicacao app;
    QTemporaryDir dir;
    // Kept for its address only: a failed attempt must leave this very object in place, not an
    // equal one. It is not dereferenced after the replacement.
    TDBanco *antes = Banco();

    // With this type BancoNome holds the path of a local file; with tbdOdbcSqlServer, used further
    // down, it holds the name of a data source.
    Config().BancoTipo = tbdArquivoAccess;
    Config().BancoNome = dir.filePath("nao-existe.db");
    EXPECT_FALSE(app.ConectarBanco());
    EXPECT_EQ(Banco(), antes);
    EXPECT_FALSE(QFileInfo::exists(Config().BancoNome));  // connecting never creates a file

    app.DefinirPedidoAdministrador([](QString &conta, QString &senha) {
        // The blanks around the account are deliberate: the row read back below must hold "chefe",
        // so they have to be trimmed before storing.
        conta = "  chefe ";
        senha = "s3gr3d0";
        return true;
    });
    // The folder "sub" does not exist yet, so creating the database has to create the folder as
    // well.
    const QString arquivo = dir.filePath("sub/Tarvo.db");
    ASSERT_TRUE(app.CriarBancoInicial(arquivo));
    // ConectarBanco takes no path: it works from Config(), so the setting must name the new file
    // before the call.
    Config().BancoNome = arquivo;
    ASSERT_TRUE(app.ConectarBanco());
    TDBanco *primeiro = Banco();
    EXPECT_NE(primeiro, antes);
    EXPECT_TRUE(primeiro->Conectado());
    QSqlQuery q(primeiro->Conexao());
    ASSERT_TRUE(q.exec("SELECT Conta, TipoUsuario, Senha FROM Usuario"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "chefe");
    EXPECT_EQ(q.value(1).toInt(), NIVEL_USUARIO_ADMINISTRADOR);
    EXPECT_NE(q.value(2).toString(), "s3gr3d0");  // never stored as typed
    // Ends the SELECT, which would otherwise stay active on the connection while the test goes on
    // to reconnect.
    q.finish();

    // A failed reconnection keeps the working connection.
    Config().BancoNome = dir.filePath("outro.db");
    EXPECT_FALSE(app.ConectarBanco());
    EXPECT_EQ(Banco(), primeiro);
    EXPECT_TRUE(Banco()->Conectado());

    // Replaces the connected object before dir goes out of scope and removes the folder its file
    // is in.
    DefinirBanco(std::make_unique<TDBanco>());
}

// The question has to come before the file is made: a refusal must give false and also leave
// nothing on disk that a later start could take for a database.
TEST(Aplicacao, GivingUpTheAdministratorCreatesNoDatabase)
{
    FontesOdbcTrocadas semFontes;
    TUAplicacao app;
    QTemporaryDir dir;
    app.DefinirPedidoAdministrador([](QString &, QString &) { return false; });
    EXPECT_FALSE(app.CriarBancoInicial(dir.filePath("Tarvo.db")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("Tarvo.db")));
}

TEST(Aplicacao, AdministratorEntriesAreChecked)
{
    struct Caso {
        const char *conta, *senha, *confirmacao;
        bool valido;
    };
    // The second row shows that an account of blanks only counts as empty, the third that two
    // equal passwords are still refused when empty, the fourth that the confirmation must match.
    const Caso casos[] = {
        {"admin", "x1", "x1", true},
        {"   ", "x1", "x1", false},
        {"admin", "", "", false},
        {"admin", "x1", "x2", false},
    };
    // Validar returns the text of the objection, so an empty text means the entries are accepted.
    for (const Caso &c : casos)
        EXPECT_EQ(TFormAdministrador::Validar(c.conta, c.senha, c.confirmacao).isEmpty(), c.valido) << c.conta;
}

// Runs the same start twice, with the stored file present and then missing. The explorer opens
// both times, but the login step runs only when the connection succeeded.
TEST(Aplicacao, StartUpOpensTheExplorerAndLogsInOnlyWhenConnected)
{
    FontesOdbcTrocadas semFontes;
    ConfigGuardada guarda;
    const QString separador = SeparadorCampos;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("Estacoes.db");
    CriarBancoNovo(arquivo, "chefe", "s3gr3d0");

    QList<TFormPermanente *> logins;
    // The steps are static and outlast any one application. The lambda refers to the local list
    // logins, so the steps are emptied again before the test ends.
    TUAplicacao::DefinirPassosExplorador(
        {[] { return new TExploradorTeste; }, [&](TFormPermanente *e) { logins.append(e); }});

    for (const bool existe : {true, false}) {
        SCOPED_TRACE(existe);
        logins.clear();
        DefinirBanco(std::make_unique<TDBanco>());  // as at start-up: not connected
        TUConfig c;
        c.BancoNome = existe ? arquivo : dir.filePath("ausente.db");
        auto armazem = std::make_unique<ArmazemObservado>();
        // A full set stored beforehand makes this a later start rather than a first one, so a
        // missing file leads to no request for an administrator.
        GravarConfiguracao(c, *armazem);
        auto app = std::make_unique<TUAplicacao>();
        app->DefinirArmazemConfig(std::move(armazem));
        app->Iniciar();
        QPointer<TFormPrincipal> p = app->FormPrincipal();
        ASSERT_FALSE(p.isNull());
        ASSERT_NE(app->FormBanco(), nullptr);
        EXPECT_EQ(p->Filhos(), QList<TFormFilho *>({app->FormBanco()}));
        EXPECT_EQ(Banco()->Conectado(), existe);
        // Stops the test before logins[0] is read from an empty list.
        ASSERT_EQ(logins.size(), existe ? 1 : 0);
        if (existe) {
            EXPECT_EQ(logins[0], app->FormBanco());
        }
        EXPECT_EQ(SplashAtual(), nullptr);
        delete p.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TUAplicacao::DefinirPassosExplorador({});
    DefinirBanco(std::make_unique<TDBanco>());
    SeparadorCampos = separador;
}

// Start-up says on the splash what it is doing, at the moment it starts each
// step: the main window, the connection, and the lists' indexes a file made
// before them gains (seconds on a large file); at the login the splash is
// still up, and nothing is left on it or in the cursor afterwards.
TEST(Aplicacao, StartUpSaysOnTheSplashWhatItIsDoing)
{
    FontesOdbcTrocadas semFontes;
    ConfigGuardada guarda;
    const QString separador = SeparadorCampos;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("Estacoes.db");
    CriarBancoNovo(arquivo, "chefe", "s3gr3d0");
    {
        // A file made before the lists' indexes.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("etapas"));
        db.setDatabaseName(arquivo);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        int apagados = 0;
        // exec fails for an index that the file does not have, so apagados counts only the indexes
        // really dropped.
        for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
            for (const TIndiceEsquema &i : t.Indices)
                if (i.SoListas && q.exec(QStringLiteral("DROP INDEX %1").arg(i.Nome)))
                    ++apagados;
        // With nothing dropped, start-up would have no index to complete and the checks on that
        // step would have nothing to look at.
        ASSERT_GT(apagados, 0);
        q.finish();
        db.close();
    }
    // Qt wants a connection removed only after the last QSqlDatabase and QSqlQuery using it are
    // gone, which is why both live in the block that has just closed.
    QSqlDatabase::removeDatabase(QStringLiteral("etapas"));

    // One step as seen at the moment it was announced: its text, the text on the splash, whether
    // the splash was exposed, and whether the label was tall enough for its text.
    struct TPasso {
        QString texto, naTela;
        bool exposto, inteiro;
    };
    QList<TPasso> passos;
    // Returns the indicator installed before, which is put back at the end because this one refers
    // to local variables of the test.
    const TIndicadorEtapa anterior = InstalarIndicadorEtapa([&](const QString &texto) {
        TFormSplash *s = SplashAtual();
        // Without a splash a marker text is recorded, so the later comparison fails instead of
        // reading a null pointer. The last value compares heights at the label's present width: a
        // label 20 high whose text needs 32 gives false.
        passos << TPasso{texto, s ? s->lblEtapa->text() : QStringLiteral("<sem splash>"),
                         s && s->windowHandle() && s->windowHandle()->isExposed(),
                         s && s->lblEtapa->height() >= s->lblEtapa->heightForWidth(s->lblEtapa->width())};
        if (s && texto == ETAPA_INDICES_LISTAS)
            Capturar(*s, QStringLiteral("splash-indices-listas.png"));
    });
    bool splashNoLogin = false;
    TUAplicacao::DefinirPassosExplorador({[] { return new TExploradorTeste; },
                                          [&](TFormPermanente *) { splashNoLogin = SplashAtual() != nullptr; }});
    DefinirBanco(std::make_unique<TDBanco>());
    TUConfig c;
    c.BancoNome = arquivo;
    auto armazem = std::make_unique<ArmazemObservado>();
    GravarConfiguracao(c, *armazem);
    {
        auto app = std::make_unique<TUAplicacao>();
        app->DefinirArmazemConfig(std::move(armazem));
        app->Iniciar();
        QPointer<TFormPrincipal> p = app->FormPrincipal();
        QStringList textos;
        // The closing empty text goes through the same checks, so the splash must still be up,
        // with its line cleared, when the last step is announced.
        for (const TPasso &passo : std::as_const(passos)) {
            textos << passo.texto;
            // On the splash as the step starts (the indicator after the splash's own line),
            // painted where the window system shows it.
            EXPECT_EQ(passo.naTela, passo.texto);
            EXPECT_TRUE(passo.exposto) << passo.texto.toStdString();
            EXPECT_TRUE(passo.inteiro) << "line cut: " << passo.texto.toStdString();
        }
        EXPECT_TRUE(textos.contains(ETAPA_JANELA_PRINCIPAL)) << textos.join('|').toStdString();
        EXPECT_TRUE(textos.contains(ETAPA_CONECTANDO)) << textos.join('|').toStdString();
        EXPECT_TRUE(textos.contains(ETAPA_INDICES_LISTAS)) << textos.join('|').toStdString();
        // The indexes are completed within the connection step, which comes
        // back after them; the splash counts them as they are made.
        const qsizetype indices = textos.indexOf(ETAPA_INDICES_LISTAS);
        const qsizetype fim = textos.lastIndexOf(ETAPA_INDICES_LISTAS);
        // QList::value gives an empty string for a position outside the list, so a missing
        // neighbour fails the comparison instead of ending the program.
        EXPECT_EQ(textos.value(indices - 1), ETAPA_CONECTANDO);
        EXPECT_EQ(textos.value(fim + 1), ETAPA_CONECTANDO);
        // Takes the lines from the first plain index line up to, not including, the last, and
        // keeps the counted ones. With two indexes the texts run: connecting, plain, count 1,
        // count 2, plain, connecting. Then indices is 1 and fim is 4, mid(1, 3) gives plain and
        // both counts, and the filter leaves 2.
        const QStringList contados = textos.mid(indices, fim - indices).filter(QStringLiteral(" de "));
        ASSERT_FALSE(contados.isEmpty()) << textos.join('|').toStdString();
        // The total comes from the lines seen and is then compared with the total they state. If
        // the count for 2 of 3 were skipped, two lines would be left and the first would say 3
        // where 2 is expected.
        const int total = int(contados.size());
        EXPECT_EQ(contados.first(), EtapaIndicesListas(1, total));
        EXPECT_EQ(contados.last(), EtapaIndicesListas(total, total));
        EXPECT_EQ(textos.last(), QString());
        EXPECT_TRUE(splashNoLogin);
        // Null only when every override cursor set during start-up was restored.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(SplashAtual(), nullptr);
        delete p.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    InstalarIndicadorEtapa(anterior);
    TUAplicacao::DefinirPassosExplorador({});
    DefinirBanco(std::make_unique<TDBanco>());
    SeparadorCampos = separador;
}

// The first start creates the default database with the administrator typed
// and logs that administrator in, without asking for the same account and
// password again; the next start asks for the login.
TEST(Aplicacao, TheFirstStartLogsTheNewAdministratorIn)
{
    FontesOdbcTrocadas semFontes;
    ConfigGuardada guarda;
    const QString separador = SeparadorCampos;
    QTemporaryDir dados;
    const QByteArray xdgAnterior = qgetenv("XDG_DATA_HOME");
    const bool tinhaXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dados.path().toLocal8Bit());
    // A scope guard, so the variable is put back even when an ASSERT leaves the test early.
    const auto devolverXdg = qScopeGuard([&] {
        if (tinhaXdg)
            qputenv("XDG_DATA_HOME", xdgAnterior);
        else
            qunsetenv("XDG_DATA_HOME");
    });
    // Stops the test if the default path does not follow the variable; going on would create a
    // database in the user's real data folder.
    ASSERT_TRUE(BancoPadrao().startsWith(dados.path())) << BancoPadrao().toStdString();

    QList<QPair<QString, QString>> entradas;
    int logins = 0;
    TUAplicacao::TPassosExplorador passos;
    passos.criar = [] { return new TExploradorTeste; };
    passos.conectarUsuario = [&](TFormPermanente *) { ++logins; };
    // Authenticates against the database just created, so a successful entry also proves that the
    // account and password typed were the ones stored.
    passos.entrar = [&](TFormPermanente *, const QString &conta, const QString &senha) {
        entradas.append({conta, senha});
        return Banco()->CriarArmazenadorUsuario()->Autenticar(conta, senha) != nullptr;
    };
    TUAplicacao::DefinirPassosExplorador(passos);
    // The order matters: both rounds start with an empty settings store, and what makes the second
    // one a later start is the default database that the first left in the folder.
    for (const bool primeira : {true, false}) {
        SCOPED_TRACE(primeira);
        entradas.clear();
        logins = 0;
        DefinirBanco(std::make_unique<TDBanco>());
        Config().Assign(TUConfig());  // the defaults, in this data folder
        auto app = std::make_unique<TUAplicacao>();
        app->DefinirArmazemConfig(std::make_unique<ArmazemObservado>());  // nothing stored
        app->DefinirPedidoAdministrador([](QString &conta, QString &senha) {
            conta = QStringLiteral("chefe");
            senha = QStringLiteral("Chefe-1");
            return true;
        });
        app->Iniciar();
        EXPECT_TRUE(Banco()->Conectado());
        if (primeira) {
            // The extra parentheses keep the commas inside the braces from being read as
            // separators of macro arguments.
            EXPECT_EQ(entradas, (QList<QPair<QString, QString>>{{QStringLiteral("chefe"), QStringLiteral("Chefe-1")}}));
            EXPECT_EQ(logins, 0);
        } else {
            EXPECT_TRUE(entradas.isEmpty());
            EXPECT_EQ(logins, 1);
        }
        delete app->FormPrincipal();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TUAplicacao::DefinirPassosExplorador({});
    DefinirBanco(std::make_unique<TDBanco>());
    SeparadorCampos = separador;
}

// A first start on a machine where the team's PostgreSQL data source is
// defined already: no local administrator is asked for and no local database
// made; the settings name the source (the one named "Tarvo" among several),
// with no password, and the login, which connects as the user, is asked.
TEST(Aplicacao, AFirstStartFindingTheTeamsDataSourceAsksForNoLocalAdministrator)
{
    ConfigGuardada guarda;
    const QString separador = SeparadorCampos;
    QTemporaryDir dados;
    // Notes the variable's state when called and returns a guard that restores it. The guard
    // captures by value because the locals end with the call, and it must be kept in a named
    // variable: a discarded one would run at once.
    const auto devolver = [](const char *nome) {
        const bool tinha = qEnvironmentVariableIsSet(nome);
        const QByteArray anterior = qgetenv(nome);
        return qScopeGuard([=] {
            if (tinha)
                qputenv(nome, anterior);
            else
                qunsetenv(nome);
        });
    };
    const auto xdg = devolver("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dados.path().toLocal8Bit());
    const QString ini = dados.filePath(QStringLiteral("odbc.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The source wanted comes last, after one with another driver and another PostgreSQL one.
        // Taking the first entry would give "Planilhas", and taking the first PostgreSQL entry
        // would give "Outro".
        f.write("[Planilhas]\nDriver = SQLite3\nDatabase = /tmp/x.db\n\n"
                "[Outro]\nDriver = PostgreSQL Unicode\nServername = localhost\nDatabase = outro\n\n"
                "[Tarvo]\nDriver = PostgreSQL Unicode\nServername = localhost\nDatabase = tarvo\n");
    }
    FontesOdbcTrocadas fontes(ini);

    int logins = 0, pedidos = 0;
    TUAplicacao::TPassosExplorador passos;
    passos.criar = [] { return new TExploradorTeste; };
    passos.conectarUsuario = [&](TFormPermanente *) { ++logins; };
    TUAplicacao::DefinirPassosExplorador(passos);
    DefinirBanco(std::make_unique<TDBanco>());
    Config().Assign(TUConfig());
    auto app = std::make_unique<TUAplicacao>();
    app->DefinirArmazemConfig(std::make_unique<ArmazemObservado>());
    app->DefinirPedidoAdministrador([&](QString &, QString &) {
        ++pedidos;
        return false;
    });
    TCaixasGravadas caixas;
    app->Iniciar();
    EXPECT_EQ(pedidos, 0);
    EXPECT_EQ(logins, 1);
    // Despite its name, this type is also the one set for a PostgreSQL source reached through
    // ODBC.
    EXPECT_EQ(Config().BancoTipo, tbdOdbcSqlServer);
    EXPECT_EQ(Config().BancoNome, QStringLiteral("Tarvo"));
    EXPECT_TRUE(Config().BancoSenha.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(BancoPadrao())) << "a local database was made";
    // Connecting is left to the login step, which here only counts its calls, so no connection is
    // expected.
    EXPECT_FALSE(Banco()->Conectado());
    delete app->FormPrincipal();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TUAplicacao::DefinirPassosExplorador({});
    DefinirBanco(std::make_unique<TDBanco>());
    SeparadorCampos = separador;
}

// The stored server database cannot be reached at start-up: the program says
// so (naming the data source and the cause) and, on Yes, opens the connect
// dialog, instead of an empty window without a word. A missing file stays
// silent as before.
TEST(Aplicacao, AServerDownAtStartUpIsSaidAndTheConnectDialogOffered)
{
    FontesOdbcTrocadas semFontes;
    ConfigGuardada guarda;
    const QString separador = SeparadorCampos;
    QTemporaryDir dir;
    QList<TFormPermanente *> logins, dialogos;
    TUAplicacao::TPassosExplorador passos;
    passos.criar = [] { return new TExploradorTeste; };
    passos.conectarUsuario = [&](TFormPermanente *e) { logins.append(e); };
    passos.conectarBanco = [&](TFormPermanente *e) { dialogos.append(e); };
    TUAplicacao::DefinirPassosExplorador(passos);

    // The last two fields are the expected counts. Rows one and two differ only in the answer, so
    // the dialog must depend on it; in the third, Yes is ready but no question may use it.
    struct Caso {
        int tipo;
        QString nome;
        int resposta;
        int perguntas, dialogosAbertos;
    } const casos[] = {
        {tbdOdbcSqlServer, QStringLiteral("FonteQueNaoExiste"), RESPOSTA_SIM, 1, 1},
        {tbdOdbcSqlServer, QStringLiteral("FonteQueNaoExiste"), RESPOSTA_NAO, 1, 0},
        {tbdArquivoAccess, dir.filePath(QStringLiteral("ausente.db")), RESPOSTA_SIM, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo * 10 + c.resposta);
        logins.clear();
        dialogos.clear();
        DefinirBanco(std::make_unique<TDBanco>());
        TUConfig config;
        config.BancoTipo = c.tipo;
        config.BancoNome = c.nome;
        // A server reached through one role shared by every user (its
        // password in the settings): the program connects before any login.
        config.BancoConta = QStringLiteral("equipe");
        config.BancoSenha = QStringLiteral("s");
        auto armazem = std::make_unique<ArmazemObservado>();
        GravarConfiguracao(config, *armazem);
        auto app = std::make_unique<TUAplicacao>();
        app->DefinirArmazemConfig(std::move(armazem));
        // The main window installs the real boxes: the recorder goes over them.
        app->CriarFormPrincipal();
        TCaixasGravadas caixas;
        caixas.respostas = {c.resposta};
        app->Iniciar();
        QPointer<TFormPrincipal> p = app->FormPrincipal();
        ASSERT_FALSE(p.isNull());
        EXPECT_FALSE(Banco()->Conectado());
        EXPECT_TRUE(logins.isEmpty());
        int perguntas = 0;
        for (const auto &ch : caixas.chamadas) {
            // Only questions are counted and checked, so a box of another kind does not change the
            // result.
            if (ch.icone != TIconeCaixa::Pergunta)
                continue;
            ++perguntas;
            EXPECT_EQ(ch.titulo, QStringLiteral("Conectar Banco de Dados"));
            EXPECT_TRUE(ch.mensagem.contains(QStringLiteral("\"FonteQueNaoExiste\""))) << ch.mensagem.toStdString();
            EXPECT_TRUE(ch.mensagem.contains(app->FalhaConexao())) << ch.mensagem.toStdString();
            // Needed beside the check above: every string contains the empty string, so an empty
            // cause would pass there unnoticed.
            EXPECT_FALSE(app->FalhaConexao().isEmpty());
        }
        EXPECT_EQ(perguntas, c.perguntas);
        ASSERT_EQ(dialogos.size(), c.dialogosAbertos);
        if (!dialogos.isEmpty()) {
            EXPECT_EQ(dialogos[0], app->FormBanco());
        }
        delete p.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TUAplicacao::DefinirPassosExplorador({});
    DefinirBanco(std::make_unique<TDBanco>());
    SeparadorCampos = separador;
}

// The same reader is tested with and without an application. While it lives, the technician level
// throws and the reader's own level passes; once it is destroyed, even the administrator level
// passes, because no check is installed any more.
TEST(Aplicacao, InstallsTheRightsCheckForItsLifetime)
{
    TEstadoGuardado estado;
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    {
        TUAplicacao app;
        EXPECT_THROW(VerificarAcesso(NIVEL_USUARIO_TECNICO), EUExcecao);
        EXPECT_NO_THROW(VerificarAcesso(NIVEL_USUARIO_LEITOR));
    }
    EXPECT_NO_THROW(VerificarAcesso(NIVEL_USUARIO_ADMINISTRADOR));  // gone with the application
}

namespace {
// A file that cannot be opened gives an empty array, while an empty file gives the 32-byte hash of
// no data. A zero-byte file that disappeared would therefore still show up as changed.
QByteArray SomaArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}
}  // namespace

TEST(Aplicacao, StoredFileThatIsNoDatabaseGetsAMessageAndNoLogin)
{
    FontesOdbcTrocadas semFontes;
    ConfigGuardada guarda;
    const QString separador = SeparadorCampos;
    QTemporaryDir dir;
    QList<TFormPermanente *> logins;
    TUAplicacao::DefinirPassosExplorador(
        {[] { return new TExploradorTeste; }, [&](TFormPermanente *e) { logins.append(e); }});

    // One file has zero bytes and the other has content that is no database. Both must give the
    // same warning and stay untouched.
    for (const bool vazio : {true, false}) {
        SCOPED_TRACE(vazio);
        const QString arquivo = dir.filePath(vazio ? "vazio.db" : "planilha.db");
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            if (!vazio)
                f.write("PK\x03\x04 uma planilha, não um banco");
        }
        const QByteArray soma = SomaArquivo(arquivo);
        // The main window installs the real boxes: they are read and closed as they open.
        QStringList caixas;
        QList<QMessageBox::Icon> icones;
        QTimer fechar;
        fechar.setInterval(5);
        // A modal box runs its own event loop inside Iniciar, which does not return until the box
        // closes. The timer fires in that loop, notes the text and icon, and closes the box; it
        // must therefore be started before Iniciar.
        QObject::connect(&fechar, &QTimer::timeout, [&] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                caixas << m->text();
                icones << m->icon();
                m->done(QMessageBox::Ok);
            }
        });
        fechar.start();
        logins.clear();
        DefinirBanco(std::make_unique<TDBanco>());
        TUConfig c;
        c.BancoNome = arquivo;
        auto armazem = std::make_unique<ArmazemObservado>();
        GravarConfiguracao(c, *armazem);
        auto app = std::make_unique<TUAplicacao>();
        app->DefinirArmazemConfig(std::move(armazem));
        app->Iniciar();
        fechar.stop();
        QPointer<TFormPrincipal> p = app->FormPrincipal();
        ASSERT_FALSE(p.isNull());
        // Exactly one box: a second would mean the same trouble reported twice, and none would
        // make the indexing below invalid.
        ASSERT_EQ(caixas.size(), 1);
        EXPECT_EQ(icones[0], QMessageBox::Warning);
        EXPECT_TRUE(caixas[0].contains(QDir::toNativeSeparators(arquivo))) << caixas[0].toStdString();
        EXPECT_TRUE(caixas[0].contains(QStringLiteral("não é um banco de dados do Tarvo")));
        EXPECT_FALSE(Banco()->Conectado());
        EXPECT_TRUE(logins.isEmpty());  // never a login that cannot work
        EXPECT_EQ(SomaArquivo(arquivo), soma);
        // SQLite puts these files beside a database used in write-ahead mode, so their absence,
        // with the unchanged sum, shows that the check left no trace.
        EXPECT_FALSE(QFileInfo::exists(arquivo + "-wal"));
        EXPECT_FALSE(QFileInfo::exists(arquivo + "-shm"));
        EXPECT_EQ(Config().BancoNome, arquivo);  // the setting stays
        delete p.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TUAplicacao::DefinirPassosExplorador({});
    DefinirBanco(std::make_unique<TDBanco>());
    SeparadorCampos = separador;
}

// Unlike an empty file elsewhere, which only gets a warning, an empty file at the default path
// leads to an offer. The same call is made three times: refused, accepted, and with a good
// database in place.
TEST(Aplicacao, DefaultDatabaseThatIsEmptyOffersANewDatabaseThere)
{
    FontesOdbcTrocadas semFontes;
    ConfigGuardada guarda;
    QTemporaryDir dir;
    const QString padrao = dir.filePath("Tarvo.db");
    {
        QFile f(padrao);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // 0 bytes
    }
    Config().BancoTipo = tbdArquivoAccess;
    // The setting and the default path passed to ConferirBancoArmazenado are the same file, which
    // is the case in which the offer is made.
    Config().BancoNome = padrao;
    TUAplicacao app;
    int pedidos = 0;
    app.DefinirPedidoAdministrador([&](QString &conta, QString &senha) {
        ++pedidos;
        conta = "chefe";
        senha = "Chefe-1";
        return true;
    });
    {
        // No: nothing is written, no connection goes on.
        TCaixasGravadas caixas;
        caixas.respostas = {RESPOSTA_NAO};
        // False tells the caller not to go on to connect.
        EXPECT_FALSE(app.ConferirBancoArmazenado(padrao));
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Pergunta);
        EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(QDir::toNativeSeparators(padrao)));
        EXPECT_TRUE(caixas.chamadas[0].mensagem.contains(QStringLiteral("Criar um novo banco de dados neste arquivo?")));
        EXPECT_EQ(pedidos, 0);
        EXPECT_EQ(QFileInfo(padrao).size(), 0);
    }
    {
        // Yes: the administrator is asked for and a new database takes the file.
        TCaixasGravadas caixas;
        caixas.respostas = {RESPOSTA_SIM};
        EXPECT_TRUE(app.ConferirBancoArmazenado(padrao));
        EXPECT_EQ(pedidos, 1);
        EXPECT_TRUE(ConferirArquivoBanco(padrao).Aceito());
        ASSERT_TRUE(app.ConectarBanco());
        // The result is null when the account or password does not match, so it is asserted before
        // TipoUsuario is read.
        auto u = Banco()->CriarArmazenadorUsuario()->Autenticar("chefe", "Chefe-1");
        ASSERT_TRUE(u);
        EXPECT_EQ(u->TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    }
    // A database of this program passes without a word.
    {
        // A new recorder for this block, so its list holds only the boxes of the call below and
        // can be expected empty.
        TCaixasGravadas caixas;
        EXPECT_TRUE(app.ConferirBancoArmazenado(padrao));
        EXPECT_TRUE(caixas.chamadas.isEmpty());
    }
    DefinirBanco(std::make_unique<TDBanco>());
}
