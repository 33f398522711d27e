#include "shell/FormEsperaBloqueio.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormEsperaBloqueio::TFormEsperaBloqueio(QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Tarvo"));
    // Modal: while the save waits nothing else of the program can start another one.
    setWindowModality(Qt::ApplicationModal);
    lblMensagem = new QLabel(QStringLiteral("Aguardando outro usuário..."), this);
    btnParar = new QPushButton(QStringLiteral("Parar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnParar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMensagem);
    layout->addLayout(botoes);
    connect(btnParar, &QPushButton::clicked, this, [this] { m_aviso.PedirParada(); });
}

bool TFormEsperaBloqueio::Aguardando(qint64 msEsperando)
{
    if (TAvisoEsperaBloqueio::MostrarAviso(msEsperando) && !isVisible()) {
        show();
        raise();
    }
    // The window (and "Parar") answer between the tries. Before it shows, the
    // user's clicks and keys wait: the operation may be in the middle of a
    // statement (an SQLite file's busy wait), and no other may start on the
    // same connection meanwhile; once shown, being modal, it takes them alone.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    else
        AtenderSemEntradaDoUsuario();
    return !m_aviso.PararPedido();
}

void TFormEsperaBloqueio::FimDaEspera()
{
    hide();
    m_aviso.Fim();
}

void AtenderSemEntradaDoUsuario()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
