/*
 * Keeps a window's last warning line in a dynamic property of that window, so that the cleanup at
 * its close can compare pane 0 of the status bar with it and clear the pane only on a match.
 */
#include "shell/AvisoSemCaixa.h"

#include "shell/JanelaPrincipal.h"
#include "shell/logic/EdicaoRegistro.h"

#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace {
const char *const PROPRIEDADE_AVISO = "tarvoAvisoSemCaixa";
}

void AvisarSemCaixa(QWidget *janela, const QString &mensagem, QWidget *junto)
{
    const QString linha = QString(mensagem).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (janela)
        janela->setProperty(PROPRIEDADE_AVISO, linha);
    if (TJanelaPrincipal *p = JanelaPrincipal())
        p->DefinirPainelStatus(0, linha);
    if (junto && junto->isVisible())
        QToolTip::showText(junto->mapToGlobal(QPoint(0, junto->height())), mensagem, junto, QRect(), 8000);
}

QString AvisoSemCaixa(const QWidget *janela)
{
    return janela ? janela->property(PROPRIEDADE_AVISO).toString() : QString();
}

void LimparLinhasDaJanela(const QWidget *janela)
{
    TJanelaPrincipal *p = JanelaPrincipal();
    if (!p || !janela)
        return;
    const QString atual = p->PainelStatus(0);
    if (atual.isEmpty())
        return;
    const QString aviso = AvisoSemCaixa(janela);
    // The match is by exact text, which is why the property holds the line with its breaks already
    // replaced, just as the pane received it.
    if ((!aviso.isEmpty() && atual == aviso)
        || (janela->inherits("TFormRegistro") && atual == TEdicaoRegistro::MensagemNaoSalvo()))
        p->DefinirPainelStatus(0, QString());
}
