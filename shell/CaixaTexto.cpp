#include "shell/CaixaTexto.h"

#include "shell/LimiteTexto.h"

#include <QLineEdit>
#include <QPalette>

QLineEdit *NovaCaixaTexto(QWidget *pai, const QString &nome, int limite, bool somenteLeitura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (limite > 0)
        LimitarTamanho(e, limite);
    if (somenteLeitura)
        TornarSomenteLeitura(e);
    return e;
}

void TornarSomenteLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
}
