#include "shell/FormSplash.h"

#include "shell/FormEsperaBloqueio.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Versao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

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

namespace {

// The splash painted where the user sees it. A window shown is mapped by the
// window system later: painted before it is exposed, the paint goes nowhere
// and the long work after it leaves a blank box. So the window system's
// events are taken (none of the user's) until it says the splash is exposed,
// for two seconds at most (a window system that never says so), then it is
// painted. Once exposed, a new line is painted at once, no event taken.
void PintarSplash(TFormSplash &s)
{
    if (!s.isVisible())
        return;
    // Above the main window, shown after it.
    s.raise();
    QElapsedTimer espera;
    espera.start();
    const auto exposto = [&s] { return s.windowHandle() && s.windowHandle()->isExposed(); };
    if (!exposto()) {
        // The wait for the window system's events wakes at least this often.
        QTimer despertador;
        despertador.start(20);
        while (!exposto() && espera.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    // A new line may take more rows: the label is laid out before the paint
    // (no event is taken for it).
    if (QLayout *l = s.layout())
        l->activate();
    s.repaint();
}

} // namespace

void MostrarSplash()
{
    delete splash.data();
    splash = new TFormSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    PintarSplash(*splash);
    AtenderSemEntradaDoUsuario();
}

void MostrarSplashNovamente()
{
    if (TFormSplash *s = splash.data()) {
        s->show();
        PintarSplash(*s);
        AtenderSemEntradaDoUsuario();
    }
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
        PintarSplash(*s);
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
