// The server stopped and started again under the open program, on a
// PostgreSQL cluster of the test's own (the suite's shared server is never
// stopped): the program starts on it as a user would (main window, explorer,
// login), shows a folder, and then:
// - a command that meets the stopped server says the connection was lost
//   (never "Dado Inválido") and offers "Reconectar"; nothing is written nor
//   reported as saved;
// - "Reconectar" while the server is still down says so and changes nothing;
// - once the server is back, "Reconectar" asks the same account's password,
//   builds the tree again and shows the same folder with its rows, and a save
//   works again;
// - the database menu's "Reconectar" does the same after a restart;
// - a server down when the program starts is said so, and the connect dialog
//   offered connects once the server is up.
// Skipped without the PostgreSQL server programs, except under CI=true.

#include "JanelasTeste.h"
#include "ServidorPrivadoTeste.h"
#include "logic/ExploradorTeste.h"

#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/DUsuario.h"
#include "data/ExcecoesDados.h"
#include "shell/Aplicacao.h"
#include "shell/FormBanco.h"
#include "shell/FormConexao.h"
#include "shell/FormLogin.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/Conexao.h"
#include "shell/logic/ModeloConsulta.h"
#include "shell/logic/ModeloPastas.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString CONTA = QStringLiteral("chefe");
const QString SENHA = QStringLiteral("s3nha do chefe");

class ArmazemMemoria : public TUArmazemConfig {
public:
    QMap<QString, QVariant> valores;
    QVariant Ler(const QString &nome) const override { return valores.value(nome); }
    bool GravarTudo(const QList<QPair<QString, QVariant>> &lista) override
    {
        for (const auto &[n, v] : lista)
            valores[n] = v;
        return true;
    }
};

// Answers the modal windows a command opens, as the user would: the login
// dialog (the account it offers noted, the password typed), the connect
// dialog (after the test's hook) and the plain boxes (their text noted).
class Respondedor {
public:
    Respondedor()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, [this] { Olhar(); });
        m_relogio.start(10);
    }

    QStringList contasOferecidas;
    QStringList senhas{SENHA};  // typed in turn; the last one stays; none: Cancel
    QStringList caixasSimples;
    int dialogosConexao = 0;
    std::function<void(TFormConectarBanco &)> aoConectar;

private:
    void Olhar()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto *d = qobject_cast<TFormConectarUsuario *>(w)) {
            contasOferecidas << d->edtConta->text();
            if (senhas.isEmpty()) {
                d->reject();
                return;
            }
            if (d->edtConta->text().isEmpty())
                d->edtConta->setText(CONTA);
            d->edtSenha->setText(senhas.size() > 1 ? senhas.takeFirst() : senhas.value(0));
            d->accept();
        } else if (auto *d = qobject_cast<TFormConectarBanco *>(w)) {
            ++dialogosConexao;
            if (aoConectar)
                aoConectar(*d);
            d->accept();
            if (d->isVisible())
                d->reject();  // a field refused: the test fails on what follows
        } else if (auto *m = qobject_cast<QMessageBox *>(w)) {
            caixasSimples << m->text();
            m->accept();
        }
    }
    QTimer m_relogio;
};

class ServidorParado : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_configAntes.Assign(Config());
        // The real explorer at start-up (another test may have put its own).
        TUAplicacao::DefinirPassosExplorador(PassosExploradorBanco());
        QString programas;
        TARVO_EXIGIR_PROGRAMAS_SERVIDOR(programas);
        QString erro;
        ASSERT_TRUE(m_servidor.Criar(erro)) << erro.toStdString();

        // The first administrator, stored by the program's own user storage,
        // and three basins in the permanent area.
        auto banco = NovoBanco();
        ASSERT_NO_THROW(banco->Conectar());
        ASSERT_TRUE(banco->EhPostgreSQL());
        banco->CriarArmazenadorUsuario()->CriarPrimeiroAdministrador(CONTA, SENHA);
        banco.reset();
        QString saida;
        ASSERT_TRUE(m_servidor.Psql(
            QStringLiteral("INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                           "Codigo, Nome) VALUES (301, 0, 0, 0, 0, 1, 'Alto'), (302, 0, 0, 0, 0, 2, 'Médio'), "
                           "(303, 0, 0, 0, 0, 3, 'Baixo')"),
            saida))
            << saida.toStdString();

        TUConfig c;
        c.Assign(Config());
        c.BancoTipo = tbdOdbcSqlServer;
        c.BancoNome = m_servidor.Dsn();
        c.BancoConta = m_servidor.Conta();
        c.BancoSenha = m_servidor.Senha();
        GravarConfiguracao(c, *m_armazem);
    }

    void TearDown() override
    {
        if (m_app) {
            delete m_app->FormPrincipal();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            m_app.reset();
        }
        DefinirBanco(std::make_unique<TDBanco>());
        Config().Assign(m_configAntes);
    }

    std::unique_ptr<TDBanco> NovoBanco() const
    {
        auto b = std::make_unique<TDBanco>();
        b->TipoBanco = tbdOdbcSqlServer;
        b->FonteDados = m_servidor.Dsn();
        b->Conta = m_servidor.Conta();
        b->Senha = m_servidor.Senha();
        return b;
    }

    // One value read with psql ("" when no row).
    QString Ler(const QString &sql) const
    {
        QString saida;
        EXPECT_TRUE(m_servidor.Psql(sql, saida)) << saida.toStdString();
        return saida.trimmed();
    }

    // The program as started by the user, on the stored settings: main window
    // (its real boxes replaced by the recorder), explorer, login.
    void IniciarPrograma()
    {
        m_app = std::make_unique<TUAplicacao>();
        auto armazem = std::make_unique<ArmazemMemoria>();
        armazem->valores = m_armazem->valores;
        m_app->DefinirArmazemConfig(std::move(armazem));
        m_app->CriarFormPrincipal();
        m_caixas = std::make_unique<TCaixasGravadas>();
        m_app->Iniciar();
        // The database is used through one role shared by every user: the
        // connection says once what that costs.
        m_avisosPapelUnico = 0;
        for (qsizetype i = m_caixas->chamadas.size() - 1; i >= 0; --i)
            if (m_caixas->chamadas[i].mensagem.contains(QStringLiteral("com uma só conta do servidor"))) {
                ++m_avisosPapelUnico;
                m_caixas->chamadas.removeAt(i);
            }
    }
    int m_avisosPapelUnico = 0;

    // The explorer showing the basins' folder.
    TFormBanco *ExploradorNasBacias()
    {
        TFormBanco *f = FormBanco();
        if (!f)
            return nullptr;
        TUPasta *bacias = Pasta(*f->Pastas, tpaRegInventario, tregBacia);
        if (!bacias)
            return nullptr;
        f->SelecionarPasta(bacias);
        return f;
    }

    QAction *AcaoDoMenuBanco(const QString &nome) const
    {
        TFormPrincipal *p = m_app ? m_app->FormPrincipal() : nullptr;
        if (!p || p->menuBar()->actions().isEmpty() || !p->menuBar()->actions().first()->menu())
            return nullptr;
        for (QAction *a : p->menuBar()->actions().first()->menu()->actions())
            if (a->objectName() == nome)
                return a;
        return nullptr;
    }

    TServidorPrivado m_servidor;
    std::unique_ptr<ArmazemMemoria> m_armazem = std::make_unique<ArmazemMemoria>();
    std::unique_ptr<TUAplicacao> m_app;
    std::unique_ptr<TCaixasGravadas> m_caixas;
    TUConfig m_configAntes;
};

TEST_F(ServidorParado, StoppedAndStartedUnderAnOpenExplorerThenReconectar)
{
    const TUsuarioGuardado usuario;
    Respondedor respondedor;
    IniciarPrograma();
    ASSERT_TRUE(Banco()->Conectado());
    ASSERT_EQ(respondedor.contasOferecidas, QStringList({QString()}));  // the start-up login
    EXPECT_EQ(Usuario().Conta, CONTA);
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);

    TFormBanco *f = ExploradorNasBacias();
    ASSERT_TRUE(f);
    const QString tituloBacias = f->TituloPasta();
    ASSERT_EQ(f->Modelo->rowCount(), 3);
    EXPECT_EQ(m_avisosPapelUnico, 1);
    ASSERT_TRUE(m_caixas->chamadas.isEmpty());

    QString erro;
    ASSERT_TRUE(m_servidor.Parar(erro)) << erro.toStdString();

    // A save (the selected basin sent to the new records' area), the first
    // command to meet the stopped server: the lost connection, with the
    // offer (No leaves it), and no word of success.
    m_caixas->respostas = {RESPOSTA_NAO};
    f->tsdbgDados->selectRow(0);
    f->AtualizarComandos();
    ASSERT_TRUE(f->acEnviarNovos->isEnabled());
    f->acEnviarNovos->trigger();
    ASSERT_EQ(m_caixas->chamadas.size(), 1);
    EXPECT_EQ(m_caixas->chamadas[0].titulo, QStringLiteral("Conexão Perdida"));
    EXPECT_EQ(m_caixas->chamadas[0].icone, TIconeCaixa::Pergunta);
    EXPECT_TRUE(m_caixas->chamadas[0].mensagem.startsWith(EDConexaoPerdida().Mensagem()));
    EXPECT_TRUE(m_caixas->chamadas[0].mensagem.contains(QStringLiteral("Reconectar")));
    EXPECT_TRUE(respondedor.caixasSimples.isEmpty()) << respondedor.caixasSimples.join('|').toStdString();
    EXPECT_TRUE(Banco()->ConexaoPerdida());

    // The list run again: the same box, never "Dado Inválido".
    m_caixas->chamadas.clear();
    m_caixas->respostas = {RESPOSTA_NAO};
    f->btnConsultar->click();
    ASSERT_EQ(m_caixas->chamadas.size(), 1);
    EXPECT_EQ(m_caixas->chamadas[0].titulo, QStringLiteral("Conexão Perdida"));
    EXPECT_TRUE(m_caixas->chamadas[0].mensagem.startsWith(EDConexaoPerdida().Mensagem()));

    // "Reconectar" while the server is still down: said so, nobody asked for a
    // password, the user and the menu command stay.
    m_caixas->chamadas.clear();
    m_caixas->respostas = {RESPOSTA_SIM};
    f->btnConsultar->click();
    ASSERT_EQ(m_caixas->chamadas.size(), 2);
    EXPECT_EQ(m_caixas->chamadas[0].titulo, QStringLiteral("Conexão Perdida"));
    EXPECT_EQ(m_caixas->chamadas[1].titulo, Conexao::TITULO);
    EXPECT_EQ(m_caixas->chamadas[1].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(respondedor.contasOferecidas.size(), 1);
    EXPECT_EQ(Usuario().Conta, CONTA);
    f->AtualizarComandos();
    EXPECT_TRUE(f->acReconectar->isEnabled());

    // The server back: nothing of the refused save reached it.
    ASSERT_TRUE(m_servidor.Iniciar(erro)) << erro.toStdString();
    EXPECT_EQ(Ler(QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Importado = 0 AND Removido = 0")),
              QStringLiteral("3"));

    // "Reconectar" from the box: the same account offered, a wrong password
    // asked again, the tree built again with the same folder and its rows.
    m_caixas->chamadas.clear();
    m_caixas->respostas = {RESPOSTA_SIM};
    respondedor.contasOferecidas.clear();
    respondedor.senhas = {QStringLiteral("errada"), SENHA};
    f->btnConsultar->click();
    EXPECT_EQ(respondedor.contasOferecidas, QStringList({CONTA, CONTA}));
    ASSERT_EQ(m_caixas->chamadas.size(), 2) << m_caixas->chamadas.value(0).titulo.toStdString() << ": "
                                            << m_caixas->chamadas.value(0).mensagem.toStdString();
    EXPECT_EQ(m_caixas->chamadas[0].titulo, QStringLiteral("Conexão Perdida"));
    EXPECT_EQ(m_caixas->chamadas[1].mensagem, QStringLiteral("Identificação do usuário inválida."));
    EXPECT_FALSE(Banco()->ConexaoPerdida());
    EXPECT_EQ(Usuario().Conta, CONTA);
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    ASSERT_TRUE(f->PastaAtual);
    EXPECT_EQ(f->PastaAtual->TipoPasta, tpaRegInventario);
    EXPECT_EQ(f->PastaAtual->TipoObjeto, tregBacia);
    EXPECT_EQ(f->TituloPasta(), tituloBacias);
    EXPECT_EQ(f->PastaDoNo(f->tvEstrutura->currentIndex()), f->PastaAtual);  // the tree's node, not a stale one
    EXPECT_FALSE(f->pnlDados->isHidden());
    EXPECT_EQ(f->Modelo->rowCount(), 3);
    EXPECT_TRUE(f->ModeloPastas->index(0, 0).data().toString().endsWith(QLatin1Char(':') + CONTA + QLatin1Char(')')));

    // A save works again, and says so.
    m_caixas->chamadas.clear();
    f->tsdbgDados->selectRow(0);
    const double id = f->Modelo->RegistroID(0);
    f->AtualizarComandos();
    ASSERT_TRUE(f->acEnviarNovos->isEnabled());
    f->acEnviarNovos->trigger();
    EXPECT_TRUE(m_caixas->chamadas.isEmpty());
    EXPECT_TRUE(respondedor.caixasSimples.contains(ComandosRegistros::SUCESSO_ATUALIZACAO)) << respondedor.caixasSimples.join('|').toStdString();
    EXPECT_EQ(Ler(QStringLiteral("SELECT Importado FROM Bacia WHERE RegistroID = %1").arg(id)),
              QString::number(AREA_NOVO));
    EXPECT_EQ(f->Modelo->rowCount(), 2);  // gone from the permanent folder's list
}

// After a reconnection that failed (the server still down), another folder
// chosen in the tree: its list cannot be read, and the count under it is the
// empty list's, never the previous folder's.
TEST_F(ServidorParado, AFolderChosenAfterAFailedReconnectionShowsItsOwnCount)
{
    const TUsuarioGuardado usuario;
    Respondedor respondedor;
    IniciarPrograma();
    TFormBanco *f = ExploradorNasBacias();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Modelo->rowCount(), 3);
    EXPECT_TRUE(f->pnlNumLinhas->text().startsWith(QStringLiteral("3 listados"))) << f->pnlNumLinhas->text().toStdString();
    TUPasta *estacoes = Pasta(*f->Pastas, tpaRegInventario, tregEstacao);
    ASSERT_TRUE(estacoes);

    QString erro;
    ASSERT_TRUE(m_servidor.Parar(erro)) << erro.toStdString();
    // "Reconectar" offered and tried while the server is down: it fails.
    m_caixas->respostas = {RESPOSTA_SIM};
    f->btnConsultar->click();
    ASSERT_GE(m_caixas->chamadas.size(), 2);
    EXPECT_EQ(m_caixas->chamadas[1].titulo, Conexao::TITULO);
    ASSERT_TRUE(Banco()->ConexaoPerdida() || !Banco()->Conectado());

    m_caixas->chamadas.clear();
    m_caixas->respostas = {RESPOSTA_NAO};
    f->SelecionarPasta(estacoes);
    EXPECT_EQ(f->Modelo->rowCount(), 0);
    EXPECT_EQ(f->pnlNumLinhas->text(),
              TConsultaPasta::TextoNumLinhas(f->Modelo->NumRegistros(), f->Modelo->Limite(), f->Modelo->TotalConsulta()));
    EXPECT_FALSE(f->pnlNumLinhas->text().startsWith(QStringLiteral("3 "))) << f->pnlNumLinhas->text().toStdString();
}

// The database menu's own "Reconectar", after the server was restarted
// under the program (the session it held is gone).
TEST_F(ServidorParado, TheDatabaseMenusReconectarAfterARestart)
{
    const TUsuarioGuardado usuario;
    Respondedor respondedor;
    IniciarPrograma();
    TFormBanco *f = ExploradorNasBacias();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Modelo->rowCount(), 3);
    QAction *reconectar = AcaoDoMenuBanco(QStringLiteral("acReconectar"));
    ASSERT_TRUE(reconectar) << "no \"Reconectar\" in the main window's database menu";
    EXPECT_EQ(reconectar, f->acReconectar);
    EXPECT_EQ(reconectar->text(), QStringLiteral("&Reconectar"));
    f->AtualizarComandos();
    EXPECT_TRUE(reconectar->isEnabled());

    QString erro;
    ASSERT_TRUE(m_servidor.Parar(erro)) << erro.toStdString();
    ASSERT_TRUE(m_servidor.Iniciar(erro)) << erro.toStdString();
    ASSERT_TRUE(m_servidor.Psql(QStringLiteral("UPDATE Bacia SET Nome = 'Novo nome' WHERE RegistroID = 302"), erro))
        << erro.toStdString();

    respondedor.contasOferecidas.clear();
    reconectar->trigger();
    EXPECT_EQ(respondedor.contasOferecidas, QStringList({CONTA}));
    EXPECT_TRUE(m_caixas->chamadas.isEmpty()) << m_caixas->chamadas.value(0).mensagem.toStdString();
    EXPECT_EQ(Usuario().Conta, CONTA);
    ASSERT_TRUE(f->PastaAtual);
    EXPECT_EQ(f->PastaAtual->TipoObjeto, tregBacia);
    ASSERT_EQ(f->Modelo->rowCount(), 3);
    // The rows read again from the restarted server.
    bool novoNome = false;
    for (int r = 0; r < f->Modelo->rowCount(); ++r)
        for (int c = 0; c < f->Modelo->columnCount(); ++c)
            novoNome = novoNome || f->Modelo->index(r, c).data().toString() == QStringLiteral("Novo nome");
    EXPECT_TRUE(novoNome);
    EXPECT_FALSE(Banco()->ConexaoPerdida());

    // Pictures of the window after the reconnection, its database menu open.
    {
        TFormPrincipal *p = m_app->FormPrincipal();
        p->resize(1100, 700);
        p->show();
        QMenu *menu = p->menuBar()->actions().first()->menu();
        menu->popup(p->mapToGlobal(QPoint(8, p->menuBar()->height())));
        QTest::qWait(300);
        Capturar(*p, QStringLiteral("reconectar-janela.png"));
        // The screen, as the user sees the open menu over the window.
        CapturarImagem(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), QStringLiteral("reconectar-menu.png"));
        menu->hide();
    }

    // Cancel at the password: nobody logged in, the tree emptied; the
    // command stays for another try.
    respondedor.senhas.clear();
    respondedor.contasOferecidas.clear();
    reconectar->trigger();
    EXPECT_EQ(respondedor.contasOferecidas, QStringList({CONTA}));
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_NENHUM);
    EXPECT_EQ(f->PastaAtual, nullptr);
    EXPECT_TRUE(f->pnlDados->isHidden());
    EXPECT_TRUE(reconectar->isEnabled());
}

// A server down when the program starts: said so (naming the data source),
// the connect dialog offered; with the server up again it connects and the
// stored user logs in.
TEST_F(ServidorParado, AServerDownAtStartUpOffersTheConnectDialog)
{
    const TUsuarioGuardado usuario;
    QString erro;
    ASSERT_TRUE(m_servidor.Parar(erro)) << erro.toStdString();
    DefinirBanco(std::make_unique<TDBanco>());
    const TUsuarioGuardado semUsuario(NIVEL_USUARIO_NENHUM);

    Respondedor respondedor;
    QString erroInicio;
    respondedor.aoConectar = [&](TFormConectarBanco &d) {
        EXPECT_EQ(d.cbFonteNome->currentText(), m_servidor.Dsn());
        if (!m_servidor.Iniciar(erroInicio))
            d.reject();
    };
    m_app = std::make_unique<TUAplicacao>();
    auto armazem = std::make_unique<ArmazemMemoria>();
    armazem->valores = m_armazem->valores;
    m_app->DefinirArmazemConfig(std::move(armazem));
    m_app->CriarFormPrincipal();
    m_caixas = std::make_unique<TCaixasGravadas>();
    m_caixas->respostas = {RESPOSTA_SIM};
    m_app->Iniciar();
    EXPECT_TRUE(erroInicio.isEmpty()) << erroInicio.toStdString();

    ASSERT_FALSE(m_caixas->chamadas.isEmpty());
    const auto &pergunta = m_caixas->chamadas.first();
    EXPECT_EQ(pergunta.icone, TIconeCaixa::Pergunta);
    EXPECT_EQ(pergunta.titulo, QStringLiteral("Conectar Banco de Dados"));
    EXPECT_TRUE(pergunta.mensagem.contains(QLatin1Char('"') + m_servidor.Dsn() + QLatin1Char('"')))
        << pergunta.mensagem.toStdString();
    EXPECT_FALSE(m_app->FalhaConexao().isEmpty());
    EXPECT_TRUE(pergunta.mensagem.contains(m_app->FalhaConexao()));
    EXPECT_EQ(respondedor.dialogosConexao, 1);
    EXPECT_TRUE(Banco()->Conectado());
    EXPECT_TRUE(Banco()->EhPostgreSQL());
    // A save there that waits for another user's lock is still said so.
    EXPECT_NE(Banco()->EsperaBloqueio(), nullptr);
    EXPECT_EQ(Usuario().Conta, CONTA);
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    TFormBanco *f = ExploradorNasBacias();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Modelo->rowCount(), 3);
}

}  // namespace

namespace {

// A long list scrolled after the server went away: the rows read stay, the
// list reads no more, and the user is told the connection was lost, with
// "Reconectar" (before, the list simply ended there, as if complete). The
// list is longer than the blocks the driver fetches at a time, so its rows
// after the first block have not reached the program yet.
TEST_F(ServidorParado, AListScrolledAfterTheServerWentAwaySaysSo)
{
    const TUsuarioGuardado usuario;
    QString saida;
    ASSERT_TRUE(m_servidor.Psql(QStringLiteral("INSERT INTO Bacia (RegistroID, Importado, Temporario, Removido, "
                                               "ImportadoRepetido, Codigo, Nome) SELECT 1000 + g, 0, 0, 0, 0, g, "
                                               "'Bacia ' || g FROM generate_series(1, 5000) AS g"),
                                saida))
        << saida.toStdString();
    Respondedor respondedor;
    IniciarPrograma();
    Config().MaxRegInventario = 0;  // the whole folder, a page at a time
    TFormBanco *f = ExploradorNasBacias();
    ASSERT_TRUE(f);
    ASSERT_TRUE(Esperar([&] { return !f->Modelo->Contando(); })) << "the count did not end";
    const int lidas = f->Modelo->LinhasLidas();
    ASSERT_GT(lidas, 0);
    ASSERT_LT(lidas, 5003);
    ASSERT_TRUE(f->Modelo->canFetchMore());
    ASSERT_TRUE(m_caixas->chamadas.isEmpty());

    QString erro;
    ASSERT_TRUE(m_servidor.Parar(erro)) << erro.toStdString();
    m_caixas->respostas = {RESPOSTA_NAO};
    f->Modelo->LerTudo();
    // The lost connection is told once the read is over.
    ASSERT_TRUE(Esperar([&] { return !m_caixas->chamadas.isEmpty(); })) << "the lost connection was not told";
    EXPECT_LT(f->Modelo->LinhasLidas(), 5003);
    EXPECT_GE(f->Modelo->LinhasLidas(), lidas);
    EXPECT_FALSE(f->Modelo->canFetchMore());
    EXPECT_TRUE(Banco()->ConexaoPerdida());
    ASSERT_EQ(m_caixas->chamadas.size(), 1);
    EXPECT_EQ(m_caixas->chamadas[0].titulo, QStringLiteral("Conexão Perdida"));
    EXPECT_EQ(m_caixas->chamadas[0].icone, TIconeCaixa::Pergunta);
}

}  // namespace
