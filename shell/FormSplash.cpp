#include "shell/FormSplash.h"

#include "shell/FormEsperaBloqueio.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Versao.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
QPointer<TFormSplash> splash;
}

TFormSplash::TFormSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormSplash"));
    setFixedSize(287, 333);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    auto *icone = new QLabel(this);
    icone->setPixmap(QApplication::windowIcon().pixmap(64, 64));
    icone->setFixedSize(64, 64);

    lblNome = new QLabel(QStringLiteral("Tarvo"), this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setFont(QFont(QStringLiteral("Tahoma"), 22, QFont::Bold));
    lblNomeCompleto = new QLabel(QStringLiteral("Sistema de Informações Hidrológicas"), this);
    lblNomeCompleto->setObjectName(QStringLiteral("lblNomeCompleto"));
    lblNomeCompleto->setWordWrap(true);
    lblVersao = new QLabel(TextoVersao(), this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    auto *credito = new QLabel(QStringLiteral("Desenvolvido por Kerva"), this);
    lblEtapa = new QLabel(this);
    lblEtapa->setObjectName(QStringLiteral("lblEtapa"));
    lblEtapa->setWordWrap(true);
    auto *tmLogo = new QLabel(QStringLiteral("Kerva"), this);
    tmLogo->setObjectName(QStringLiteral("tmLogo"));
    tmLogo->setFixedSize(217, 89);
    tmLogo->setAlignment(Qt::AlignCenter);
    tmLogo->setFont(QFont(QStringLiteral("Tahoma"), 28, QFont::Bold, true));

    auto *topo = new QHBoxLayout;
    topo->addWidget(icone);
    topo->addWidget(lblNome, 1);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addLayout(topo);
    l->addWidget(lblNomeCompleto);
    l->addWidget(lblVersao);
    l->addWidget(credito);
    l->addSpacing(12);
    l->addWidget(lblEtapa);
    l->addStretch(1);
    l->addWidget(tmLogo, 0, Qt::AlignHCenter);

    if (QScreen *tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

void TFormSplash::paintEvent(QPaintEvent *evento)
{
    QWidget::paintEvent(evento);
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MostrarSplash()
{
    delete splash.data();
    splash = new TFormSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();
    AtenderSemEntradaDoUsuario();
}

void FecharSplash()
{
    delete splash.data();
}

TFormSplash *SplashAtual()
{
    return splash.data();
}

void MostrarEtapa(const QString &texto)
{
    static bool espera = false;
    if (!texto.isEmpty() && !espera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (texto.isEmpty() && espera)
        QApplication::restoreOverrideCursor();
    espera = !texto.isEmpty();
    if (TFormSplash *s = splash.data()) {
        s->lblEtapa->setText(texto);
        if (s->isVisible())
            s->repaint();
        return;
    }
    if (TFormPrincipal *p = FormPrincipal()) {
        // The end of the steps takes away only a step's own line.
        static QString escrito;
        if (texto.isEmpty() && p->PainelStatus(0) != escrito)
            return;
        escrito = texto;
        p->DefinirPainelStatus(0, texto);
        if (p->BarraStatus()->isVisible())
            p->BarraStatus()->repaint();
    }
}
