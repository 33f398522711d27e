// Pictures of the explorer's dialogs, for a person to look at: a tool, not a
// test. Writes dlg-conexao.png, dlg-login.png, dlg-opcoes.png and
// dlg-usuario.png into the folder given (the current one by default):
//
//   xvfb-run build/tests/tarvo_capturas_dialogos /tmp/capturas
//   QT_QPA_PLATFORM=offscreen build/tests/tarvo_capturas_dialogos /tmp/capturas
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "core/Config.h"
#include "shell/FormConexao.h"
#include "shell/FormLogin.h"
#include "shell/FormOpcoes.h"
#include "shell/FormUsuario.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTextStream>

namespace {

// Fills each dialog with sample data, shows it briefly and saves what it painted as a PNG. main
// makes the folder, then hands the dialogs one by one to Capturar, whose results decide the exit
// code.
bool Capturar(QWidget &w, const QDir &pasta, const QString &nome)
{
    w.show();
    w.adjustSize();
    // No event loop runs here, so pending layout and paint events are handled by hand; repeated
    // rounds also catch events posted by earlier ones.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    const QString arquivo = pasta.filePath(nome);
    const QPixmap imagem = w.grab();
    w.hide();
    // A null image skips the save, which takes the format from the .png suffix.
    const bool ok = !imagem.isNull() && imagem.save(arquivo);
    QTextStream(ok ? stdout : stderr) << (ok ? "wrote " : "could not write ") << arquivo << '\n';
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QApplication has already removed options it knows, such as -platform, so args[1] is the
    // folder even when they come first.
    const QStringList args = app.arguments();
    QDir pasta(args.size() > 1 ? args[1] : QDir::currentPath());
    if (!pasta.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot make the folder " << pasta.path() << '\n';
        return 1;
    }
    bool ok = true;

    TFormConectarBanco conexao;
    conexao.Carregar({1, QStringLiteral("/home/ana/Tarvo.db"), QString(), QString()});
    // Unlike a short-circuit &&, &= still makes the call when ok is false, so one failed picture
    // does not skip the rest.
    ok &= Capturar(conexao, pasta, QStringLiteral("dlg-conexao.png"));

    TFormConectarUsuario login;
    login.edtConta->setText(QStringLiteral("ana"));
    login.edtSenha->setText(QStringLiteral("segredo"));
    ok &= Capturar(login, pasta, QStringLiteral("dlg-login.png"));

    TUConfig config;
    TFormOpcoes opcoes(config);
    ok &= Capturar(opcoes, pasta, QStringLiteral("dlg-opcoes.png"));

    TBUsuario u;
    u.UsuarioID = 3;
    u.TipoUsuario = NIVEL_USUARIO_TECNICO;
    u.Nome = QStringLiteral("Ana Souza");
    u.Empresa = QStringLiteral("Kerva");
    u.Conta = QStringLiteral("ana");
    u.Senha = QStringLiteral("P1$c2FsdA$aGFzaA");
    TFormUsuario usuario(u);
    ok &= Capturar(usuario, pasta, QStringLiteral("dlg-usuario.png"));
    return ok ? 0 : 1;
}
