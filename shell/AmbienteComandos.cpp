/*
 * Supplies the real dialogs and application calls for the callbacks that the database and record
 * commands run. Each overload takes the environment by value, fills only the callbacks that are
 * unset and returns the result, so the caller must use the returned object. The application object
 * and the active window are looked up when a callback runs, not when it is installed, so the
 * environment can be built before either exists.
 */
#include "shell/AmbienteComandos.h"
#include "shell/DialogosArquivo.h"

#include "core/Config.h"
#include "core/Trabalhador.h"
#include "core/Usuario.h"
#include "shell/Aplicacao.h"
#include "shell/FormAdministrador.h"
#include "shell/FormConexao.h"
#include "shell/FormLogin.h"
#include "shell/FormOpcoes.h"
#include "shell/FormProgresso.h"
#include "shell/FormPrincipal.h"
#include "shell/FormUsuario.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// The framework's plain box: no icon; CR line breaks shown as lines.
void CaixaSimples(const QString &texto)
{
    // The replacement works on a copy because the text arrives as a const reference.
    QMessageBox caixa(QMessageBox::NoIcon, QApplication::applicationDisplayName(),
                      QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')), QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
}

}  // namespace

TAmbienteComandosBanco AmbienteJanelas(TAmbienteComandosBanco a)
{
    if (!a.EditarConexao)
        a.EditarConexao = [](TValoresConexao &v) { return EditarConexao(v); };
    if (!a.LerUsuario)
        a.LerUsuario = [](QString &c, QString &s) { return LerUsuario(c, s); };
    if (!a.EditarOpcoes)
        a.EditarOpcoes = [](TUConfig &c) { return EditarOpcoes(c); };
    if (!a.LerAdministrador)
        a.LerAdministrador = [](QString &c, QString &s) { return ::LerAdministrador(nullptr, c, s); };
    if (!a.EscolherArquivoNovo)
        a.EscolherArquivoNovo = [] {
            return EscolherArquivoSalvar(QApplication::activeWindow(), QStringLiteral("Novo Banco de Dados"),
                                         QStringLiteral("NovoBanco.db"),
                                         QStringLiteral("Banco de dados Tarvo (*.db)"));
        };
    // With no application object there are no child windows to refuse, so the answer is true and
    // the command can go on.
    if (!a.FecharNaoPermanentes)
        a.FecharNaoPermanentes = [] { return Aplicacao() ? Aplicacao()->FecharNaoPermanentes() : true; };
    // The application writes to its own settings store, which DefinirArmazemConfig may have
    // replaced; the free function serves when no application object exists.
    if (!a.GravarConfiguracao)
        a.GravarConfiguracao = [] {
            if (Aplicacao())
                Aplicacao()->GravarConfiguracao();
            else
                ::GravarConfiguracao();
        };
    if (!a.Mensagem)
        a.Mensagem = CaixaSimples;
    if (!a.MostrarUsuario)
        a.MostrarUsuario = [](const QString &texto) {
            // Both the application and its main window may be missing, before creation or after
            // closing; the text is then dropped.
            if (TFormPrincipal *principal = Aplicacao() ? Aplicacao()->FormPrincipal() : nullptr)
                principal->DefinirPainelStatus(PAINEL_USUARIO, texto);
        };
    return a;
}

TAmbienteComandosRegistros AmbienteJanelas(TAmbienteComandosRegistros a)
{
    if (!a.Mensagem)
        a.Mensagem = CaixaSimples;
    if (!a.EditarUsuario)
        a.EditarUsuario = [](TBUsuario &u, const TGravacaoUsuario &g) { return ::EditarUsuario(u, g); };
    // The progress window lives only for this call and holds up the command until Aguardar
    // returns.
    if (!a.AguardarTrabalho)
        a.AguardarTrabalho = [](TTrabalhador &trabalhador, const QString &titulo) {
            TFormProgresso janela(trabalhador, titulo, QApplication::activeWindow());
            janela.Aguardar();
        };
    return a;
}
