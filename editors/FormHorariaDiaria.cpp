#include "editors/FormHorariaDiaria.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFormHorariaDiaria::TFormHorariaDiaria(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHorariaDiaria"));
    auto *l = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *icone = new QLabel(this);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    topo->addWidget(icone, 0, Qt::AlignTop);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setFixedWidth(386);
    topo->addWidget(lblMsg);
    l->addLayout(topo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnHoraria = new QPushButton(QStringLiteral("&Horária"), this);
    btnHoraria->setObjectName(QStringLiteral("btnHoraria"));
    btnHoraria->setDefault(true);
    btnDiaria = new QPushButton(QStringLiteral("&Diária"), this);
    btnDiaria->setObjectName(QStringLiteral("btnDiaria"));
    botoes->addWidget(btnHoraria);
    botoes->addWidget(btnDiaria);
    botoes->addStretch();
    l->addLayout(botoes);
    connect(btnHoraria, &QPushButton::clicked, this, [this] {
        Escolha = 1;
        accept();
    });
    connect(btnDiaria, &QPushButton::clicked, this, [this] {
        Escolha = 2;
        accept();
    });
}

TEscolhaHorariaDiaria EscolherHorariaDiaria(const QString &titulo, const QString &mensagem)
{
    TFormHorariaDiaria f(QApplication::activeWindow());
    f.setWindowTitle(titulo);
    f.lblMsg->setText(mensagem);
    if (f.exec() != QDialog::Accepted)
        return TEscolhaHorariaDiaria::Nenhuma;
    return f.Escolha == 2 ? TEscolhaHorariaDiaria::Diaria : TEscolhaHorariaDiaria::Horaria;
}
