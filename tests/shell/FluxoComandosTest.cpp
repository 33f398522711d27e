// From a new database to a reader who may not write, through the real
// dialogs (driven offscreen) and the real rights check.
#include "shell/AmbienteComandos.h"
#include "shell/logic/Despacho.h"
#include "shell/FormAdministrador.h"
#include "shell/FormConexao.h"
#include "shell/FormLogin.h"
#include "shell/FormUsuario.h"

#include "ComandosTeste.h"
#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"
#include "core/Pastas.h"
#include "data/ArmazenadorTesteFixture.h"
#include "data/DUsuario.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Answers the modal dialogs as they open, in order.
class TRoteiro : public QObject {
public:
    using TPasso = std::function<void(QWidget *)>;
    TRoteiro()
    {
        // Each modal dialog runs an event loop of its own while the test is blocked in the call
        // that opened it, so a timer can still reach the dialog and answer it.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Verificar(); });
        m_timer.start();
    }
    // Steps must be queued before the call that opens the dialog, since that call does not return
    // until the dialog is closed.
    void Adicionar(TPasso passo) { m_passos.push_back(std::move(passo)); }
    bool Cumprido() const { return m_passos.empty(); }
    QStringList abertos;

private:
    void Verificar()
    {
        QWidget *w = QApplication::activeModalWidget();
        // A dialog that stays open is seen again at every tick, and the comparison with the last
        // one keeps it from consuming a second step. With no step left, a dialog is neither
        // answered nor recorded.
        if (!w || w == m_ultimo || m_passos.empty())
            return;
        // Noted, and the step taken off the queue, before the step runs: a step that opens another
        // dialog brings the timer back in here, and the inner dialog must get the next step.
        m_ultimo = w;
        abertos << w->objectName();
        TPasso p = std::move(m_passos.front());
        m_passos.pop_front();
        p(w);
    }
    QTimer m_timer;
    std::deque<TPasso> m_passos;
    // Becomes null when the dialog is destroyed, so a later dialog created at the same address is
    // not mistaken for the one already answered.
    QPointer<QWidget> m_ultimo;
};

// Only queues the answer; the dialog is opened by whatever the test calls next.
void Login(TRoteiro &r, const QString &conta, const QString &senha)
{
    r.Adicionar([conta, senha](QWidget *w) {
        auto *d = qobject_cast<TFormConectarUsuario *>(w);
        // A failed ASSERT leaves this lambda only, with the dialog still open and the test going
        // on behind it.
        ASSERT_TRUE(d);
        d->edtConta->setText(conta);
        d->edtSenha->setText(senha);
        d->btnOk->click();
    });
}

void NovaConta(TRoteiro &r, int nivel, const QString &conta, const QString &senha)
{
    r.Adicionar([=](QWidget *w) {
        auto *d = qobject_cast<TFormUsuario *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Novo Usuário"));
        // The level is looked up in the item data, so the order of the entries in the combo does
        // not matter.
        d->cbTipoUsuario->setCurrentIndex(d->cbTipoUsuario->findData(nivel));
        d->edtNome->setText(conta.toUpper());
        d->edtEmpresa->setText(QStringLiteral("Kerva"));
        d->edtConta->setText(conta);
        d->edtSenha->setText(senha);
        d->edtConfirmacaoSenha->setText(senha);
        d->btnOk->click();
    });
}

// Owns the record it receives and drops it on return: enough to have an editor registered without
// opening a window.
void AbrirEditorNada(std::unique_ptr<TBRegistro>) {}

}  // namespace

TEST(FluxoComandos, NewDatabaseAdministratorTechnicianAndAReaderWhoCannotWrite)
{
    TEstadoGuardado estado;
    InstalarVerificadorAcesso();
    Despacho::RegistrarEditor(tregBacia, AbrirEditorNada);
    TDBanco::RegistrarArmazenador(tregTeste, [](TDBanco &b) -> std::unique_ptr<TDRegistro> {
        return std::make_unique<TDTeste>(b);
    });
    // Starting from no user, the administrator level checked after NovoBanco can only come from
    // the login made on the way.
    const TUsuarioGuardado semUsuario(NIVEL_USUARIO_NENHUM);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("NovoBanco.db"));
    TCaixasGravadas caixas;
    caixas.respostas = {RESPOSTA_SIM};  // "Conecta banco de dados criado?"
    QStringList mensagens;
    int gravacoes = 0;

    TAmbienteComandosBanco amb;  // the real dialogs, but not the user's settings or file dialog
    amb.EscolherArquivoNovo = [&] { return arquivo; };
    amb.GravarConfiguracao = [&] { ++gravacoes; };
    amb.Mensagem = [&](const QString &t) { mensagens << t; };
    amb.FecharNaoPermanentes = [] { return true; };
    TComandosBanco banco(AmbienteJanelas(amb));

    // 1. New database with its administrator, connected, logged in as him
    //    without a second login.
    TRoteiro roteiro;
    // The order of the two steps is the order of the dialogs: first the administrator's account,
    // then the connection. In the other order the casts would fail.
    roteiro.Adicionar([](QWidget *w) {
        auto *d = qobject_cast<TFormAdministrador *>(w);
        ASSERT_TRUE(d);
        d->edtConta->setText(QStringLiteral("chefe"));
        d->edtSenha->setText(QStringLiteral("Chefe-Forte-1"));
        d->edtConfirmacao->setText(QStringLiteral("Chefe-Forte-1"));
        d->accept();
    });
    roteiro.Adicionar([&](QWidget *w) {
        auto *d = qobject_cast<TFormConectarBanco *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->edtArquivoNome->text(), arquivo);  // opened on the new file
        d->btnOk->click();
    });
    // No login dialog: the administrator just created is logged in.
    ASSERT_TRUE(banco.NovoBanco());
    // On failure the object names of the dialogs that did open are printed, which shows where the
    // sequence stopped.
    EXPECT_TRUE(roteiro.Cumprido()) << roteiro.abertos.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(Config().BancoNome, arquivo);
    EXPECT_GE(gravacoes, 1);
    ASSERT_TRUE(Banco()->Conectado());
    EXPECT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_ADMINISTRADOR);
    {
        // The new database lacks the test record's table, which the saves and the final count
        // need.
        TDConsulta q(*Banco());
        for (const QString &ddl : TDTeste::Ddl())
            q.Executar(ddl);
    }

    // 2. The administrator creates a technician and a reader.
    TComandosRegistros registros(*Banco(), AmbienteJanelas(TAmbienteComandosRegistros{[&](const QString &t) { mensagens << t; }, {}, {}}));
    NovaConta(roteiro, NIVEL_USUARIO_TECNICO, QStringLiteral("tecnico"), QStringLiteral("Tec-Senha-2"));
    EXPECT_TRUE(registros.NovoUsuario());
    NovaConta(roteiro, NIVEL_USUARIO_LEITOR, QStringLiteral("leitor"), QStringLiteral("Leitor-Senha-3"));
    EXPECT_TRUE(registros.NovoUsuario());
    EXPECT_TRUE(roteiro.Cumprido());

    // A technician's record, for the reader to try on.
    const TUsuarioGuardado tecnico(NIVEL_USUARIO_TECNICO);
    TBTeste t;
    t.Codigo = 1;
    // The identifier is kept as the target of the reader's attempts to delete and move.
    const double id = Banco()->CriarArmazenador(tregTeste)->Salvar(t);

    // 3. Log out, then in as the reader.
    Login(roteiro, QStringLiteral("leitor"), QStringLiteral("Leitor-Senha-3"));
    // Logging out leads to the login dialog within this same call, which is why the reader's
    // answer is queued first.
    banco.DesconectarUsuario();
    EXPECT_TRUE(roteiro.Cumprido());
    ASSERT_EQ(Usuario().TipoUsuario, NIVEL_USUARIO_LEITOR);
    EXPECT_EQ(Usuario().Conta, QStringLiteral("leitor"));

    // 4. Write commands disabled...
    EXPECT_FALSE(Usuario().PodeAlterar());
    EXPECT_FALSE(Despacho::NovoRegistroHabilitado(tregBacia, Usuario()));
    EXPECT_FALSE(ComandosRegistros::ImportarHabilitado(Usuario()));
    // ...and refused where the work is done.
    TUPasta serie;
    serie.TipoPasta = tpaRegSeries;
    serie.TipoObjeto = tregTeste;
    serie.Nome = QStringLiteral("Cotas Médias");
    // The confirmation is answered yes, so what stops the deletion is the rights check and not a
    // declined question.
    caixas.respostas = {RESPOSTA_SIM};
    // A try block instead of EXPECT_THROW, because the message has to be compared too.
    try {
        registros.ExcluirSelecionados(serie, {id});
        ADD_FAILURE() << "the reader deleted a record";
    } catch (const TExcecao &e) {
        EXPECT_EQ(e.Mensagem(), MENSAGEM_SEM_PERMISSAO);
    }
    TBTeste outro;
    // Goes straight to the storage, past the commands, to show that the refusal does not depend on
    // them.
    EXPECT_THROW(Banco()->CriarArmazenador(tregTeste)->Salvar(outro), TExcecao);
    // Cleared so that the box read after the move is one the move itself produced.
    caixas.chamadas.clear();
    mensagens.clear();
    // Unlike the deletion, the move does not let the exception out: it returns false and shows the
    // refusal in a box, leaving the plain message callback unused.
    EXPECT_FALSE(registros.MoverArea(serie, {id}, AREA_PERMANENTE));
    EXPECT_TRUE(mensagens.isEmpty());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().mensagem, MENSAGEM_SEM_PERMISSAO);
    // The dialog is answered, the storage refuses: the refusal is shown and the
    // dialog stays open with the fields as typed, until cancelled.
    bool abertoAposRecusa = false;
    QString contaAposRecusa;
    roteiro.Adicionar([&](QWidget *w) {
        auto *d = qobject_cast<TFormUsuario *>(w);
        ASSERT_TRUE(d);
        d->cbTipoUsuario->setCurrentIndex(d->cbTipoUsuario->findData(NIVEL_USUARIO_ADMINISTRADOR));
        d->edtNome->setText(QStringLiteral("INTRUSO"));
        d->edtEmpresa->setText(QStringLiteral("Kerva"));
        d->edtConta->setText(QStringLiteral("intruso"));
        d->edtSenha->setText(QStringLiteral("x"));
        d->edtConfirmacaoSenha->setText(QStringLiteral("x"));
        // The click runs its handlers before returning, so the two lines after it see the dialog
        // as the refused save left it.
        d->btnOk->click();
        abertoAposRecusa = d->isVisible();
        contaAposRecusa = d->edtConta->text();
        // Without the cancel the dialog would stay open, and NovoUsuario would not return.
        d->btnCancelar->click();
    });
    EXPECT_FALSE(registros.NovoUsuario());
    EXPECT_TRUE(abertoAposRecusa);
    EXPECT_EQ(contaAposRecusa, QStringLiteral("intruso"));
    EXPECT_EQ(caixas.chamadas.last().mensagem, MENSAGEM_SEM_PERMISSAO);
    {
        TDConsulta q(*Banco());
        q.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM TesteReg WHERE Removido = 0 AND Importado = 2"));
        // The technician's record is still the one counted: neither deleted nor moved, and the
        // reader's own save added none.
        EXPECT_EQ(q.LerInteiro(QStringLiteral("n")), 1);
        q.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM Usuario"));
        // The accounts are chefe, tecnico and leitor; a fourth would mean that intruso was
        // written.
        EXPECT_EQ(q.LerInteiro(QStringLiteral("n")), 3);
    }

    // Both registrations are kept outside this test's objects, so they are taken back for the
    // tests that follow.
    Despacho::RegistrarEditor(tregBacia, nullptr);
    TDBanco::RemoverArmazenador(tregTeste);
}
