#include "shell/FormPermanente.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

TFormPermanente::TFormPermanente(QWidget *parent) : TFormDados(parent) {}

void TFormPermanente::AjustarSubjanela(QMdiSubWindow *sub)
{
    TFormDados::AjustarSubjanela(sub);
    // The frame draws its close button with the window menu, so neither is offered.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowMinMaxButtonsHint);
    // Grey the Close entry of the window menu.
    if (QMenu *menu = sub->systemMenu())
        for (QAction *a : menu->actions())
            if (a->shortcut() == QKeySequence(QKeySequence::Close) ||
                a->text().remove(QLatin1Char('&')).compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0)
                a->setEnabled(false);
}

bool TFormPermanente::FecharPermanente()
{
    m_fechar = true;
    QWidget *alvo = Subjanela() ? static_cast<QWidget *>(Subjanela()) : this;
    const bool fechou = alvo->close();
    if (!fechou)
        m_fechar = false;
    return fechou;
}
