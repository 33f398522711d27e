/*
 * Makes the named input widgets of a window, each as a child of `pai`, whose destruction deletes
 * them.
 */
#include "shell/CaixaTexto.h"

#include "shell/LimiteTexto.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPalette>

QLineEdit *NovaCaixaTexto(QWidget *pai, const QString &nome, int limite, bool somenteLeitura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    // Zero or a negative limit leaves the line edit's own maximum length in place.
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
    // palette() gives a const reference, so a copy is changed and set back; the other colours stay
    // as they were.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
}

QPushButton *NovoBotaoProcurar(QWidget *pai, const QString &nome)
{
    auto *b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(nome);
    b->setFixedWidth(28);
    return b;
}

QComboBox *NovaLista(QWidget *pai, const QString &nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    return c;
}
