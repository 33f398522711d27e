/*
 * Adds a close action to the data window and offers it in the Sistema menu and on the toolbar.
 */
#include "shell/FormNaoPermanente.h"

#include "core/Usuario.h"

#include <QAction>
#include <QMenu>

TFormNaoPermanente::TFormNaoPermanente(QWidget *parent) : TFormDados(parent)
{
    acFechar = CriarAcao(this, QStringLiteral("acFechar"), QStringLiteral("&Fechar"),
                         QStringLiteral("Fechar|Fecha a janela corrente"));
    RegistrarAcao(acFechar);
    connect(acFechar, &QAction::triggered, this, &TFormFilho::Fechar);
    // acFechar must exist by now: a null pointer in this list stands for a separator.
    MontarMenu(mmiSistema, {acFechar, nullptr, acConfigurarImpressao, acVisualizarImpressao, acImprimir, nullptr,
                            acSair});
}

void TFormNaoPermanente::Configurar()
{
    TFormDados::Configurar();
    MostrarBotao(QStringLiteral("tbBarraFerramentasDiv10"));
    VincularBotao(QStringLiteral("sbFechar"), acFechar);
}

void TFormNaoPermanente::AtualizarComandos()
{
    TFormDados::AtualizarComandos();
    // Read again at every refresh, so the action follows the current user's rights without a
    // signal.
    acFechar->setEnabled(Usuario().PodeLer());
}
