// Pictures of the explorer's dialogs, for a person to look at. Runs only when
// TARVO_CAPTURAS names a folder (for example under xvfb-run with
// QT_QPA_PLATFORM=xcb); otherwise skipped.
#include "shell/FormConexao.h"
#include "shell/FormLogin.h"
#include "shell/FormOpcoes.h"
#include "shell/FormUsuario.h"

#include "ComandosTeste.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {
// Shows the widget, lets it take its preferred size and saves its picture under nome in the chosen
// folder. The widget is hidden at the end so that it does not stay on screen during the next
// capture.
void Capturar(QWidget &w, const QString &nome)
{
    w.show();
    w.adjustSize();
    // Several passes, because handling layout and paint events can post further ones; the picture
    // is taken once these have had their turn.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    const QString arquivo = QDir(qEnvironmentVariable("TARVO_CAPTURAS")).filePath(nome);
    const QPixmap imagem = w.grab();
    EXPECT_FALSE(imagem.isNull());
    EXPECT_TRUE(imagem.save(arquivo)) << arquivo.toStdString();
    w.hide();
}
}  // namespace

TEST(CapturasDialogos, ConnectLoginOptionsAndUser)
{
    if (qEnvironmentVariableIsEmpty("TARVO_CAPTURAS"))
        GTEST_SKIP() << "set TARVO_CAPTURAS to a folder to take the pictures";
    // Declared first and so destroyed last: the settings, user and database are put back after all
    // the dialogs are gone.
    TEstadoGuardado estado;

    TFormConectarBanco conexao;
    conexao.Carregar({1, QStringLiteral("/home/ana/Tarvo.db"), QString(), QString()});
    Capturar(conexao, QStringLiteral("dlg-conexao.png"));

    TFormConectarUsuario login;
    login.edtConta->setText(QStringLiteral("ana"));
    login.edtSenha->setText(QStringLiteral("segredo"));
    Capturar(login, QStringLiteral("dlg-login.png"));

    // A configuration local to the test, so the dialog is not handed the application-wide one.
    TUConfig config;
    TFormOpcoes opcoes(config);
    Capturar(opcoes, QStringLiteral("dlg-opcoes.png"));

    TBUsuario u;
    u.UsuarioID = 3;
    u.TipoUsuario = NIVEL_USUARIO_TECNICO;
    u.Nome = QStringLiteral("Ana Souza");
    u.Empresa = QStringLiteral("Kerva");
    u.Conta = QStringLiteral("ana");
    u.Senha = QStringLiteral("P1$c2FsdA$aGFzaA");
    TFormUsuario usuario(u);
    Capturar(usuario, QStringLiteral("dlg-usuario.png"));
}
