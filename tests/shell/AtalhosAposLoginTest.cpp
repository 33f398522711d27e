// The Ctrl+Alt new-record shortcuts work as soon as the login dialog of the
// start has closed: the program starts as a user starts it (main window,
// explorer, the login dialog answered), and the key pressed next, with no
// click anywhere, reaches the explorer and opens the new record's editor.

#include "ComandosTeste.h"

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "shell/Aplicacao.h"
#include "shell/FormBanco.h"
#include "shell/FormLogin.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString CONTA_ATALHOS = QStringLiteral("chefe");
const QString SENHA_ATALHOS = QStringLiteral("s3nha-do-chefe");

class ArmazemAtalhos : public TUArmazemConfig {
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

// The kinds whose editor the shortcuts opened, in order.
QList<TTipoRegistro> &EditoresAbertos()
{
    static QList<TTipoRegistro> abertos;
    return abertos;
}

template <TTipoRegistro Tipo>
void AbrirEditor(std::unique_ptr<TBRegistro>)
{
    EditoresAbertos() << Tipo;
}

}  // namespace

TEST(AtalhosAposLogin, ACtrlAltShortcutRightAfterTheLoginOpensTheNewRecordEditor)
{
    TEstadoGuardado estado;
    TCaixasGravadas caixas;
    QTemporaryDir pasta;
    const QString arquivo = NovoBancoTeste(pasta, QStringLiteral("Rede.db"), CONTA_ATALHOS, SENHA_ATALHOS);
    Despacho::RegistrarEditor(tregBacia, AbrirEditor<tregBacia>);
    Despacho::RegistrarEditor(tregCotas, AbrirEditor<tregCotas>);
    EditoresAbertos().clear();
    TUAplicacao::DefinirPassosExplorador(PassosExploradorBanco());

    DefinirBanco(std::make_unique<TDBanco>());  // as at start-up: not connected
    TUConfig c;
    c.Assign(Config());
    c.BancoTipo = tbdArquivoAccess;
    c.BancoNome = arquivo;
    auto armazem = std::make_unique<ArmazemAtalhos>();
    GravarConfiguracao(c, *armazem);

    // The login dialog answered as the user answers it.
    int logins = 0;
    QTimer responder;
    QObject::connect(&responder, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<TFormConectarUsuario *>(QApplication::activeModalWidget())) {
            if (!d->isVisible())
                return;
            ++logins;
            d->edtConta->setText(CONTA_ATALHOS);
            d->edtSenha->setText(SENHA_ATALHOS);
            d->accept();
        }
    });
    responder.start(5);

    auto app = std::make_unique<TUAplicacao>();
    app->DefinirArmazemConfig(std::move(armazem));
    app->Iniciar();
    responder.stop();
    // What the start-up left queued runs, as the program's event loop runs it
    // once the start-up returns.
    Processar();
    QPointer<TFormPrincipal> principal = app->FormPrincipal();
    ASSERT_TRUE(principal);
    ASSERT_EQ(logins, 1);
    ASSERT_EQ(Usuario().Conta, CONTA_ATALHOS);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);

    // Where a key typed now goes: the window the system made active, its
    // focus widget. No click has been made.
    QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_TRUE(alvo) << "no window takes the keys after the login";
    EXPECT_EQ(alvo->window(), principal.data());
    QTest::keyClick(alvo, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(EditoresAbertos(), QList<TTipoRegistro>{tregBacia});
    // And again for a series kind, the same way.
    alvo = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_TRUE(alvo);
    QTest::keyClick(alvo, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(EditoresAbertos(), (QList<TTipoRegistro>{tregBacia, tregCotas}));
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << caixas.chamadas.value(0).mensagem.toStdString();

    delete principal.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.reset();
    TUAplicacao::DefinirPassosExplorador({});
    Despacho::RegistrarEditor(tregBacia, nullptr);
    Despacho::RegistrarEditor(tregCotas, nullptr);
}
