#include "shell/FormEsperaBloqueio.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

TFormEsperaBloqueio::TFormEsperaBloqueio(QWidget *pai) : QDialog(pai)
{
    setWindowTitle(QStringLiteral("Tarvo"));
    // Modal: while the save waits nothing else of the program can start another one.
    setWindowModality(Qt::ApplicationModal);
    lblMensagem = new QLabel(QString::fromUtf8(MENSAGEM_ESPERA_BLOQUEIO), this);
    btnParar = new QPushButton(QStringLiteral("Parar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnParar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMensagem);
    layout->addLayout(botoes);
    connect(btnParar, &QPushButton::clicked, this, [this] {
        m_aviso.PedirParada();
        emit ParadaPedida();
    });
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
    // A close waiting for the command keeps the window, and its stop.
    if (m_fechamento)
        return;
    hide();
    m_aviso.Fim();
}

void TFormEsperaBloqueio::AguardarFechamento()
{
    m_fechamento = true;
    lblMensagem->setText(QString::fromUtf8(MENSAGEM_ESPERA_FECHAMENTO));
    show();
    raise();
}

void TFormEsperaBloqueio::FimDoFechamento()
{
    if (!std::exchange(m_fechamento, false))
        return;
    hide();
    lblMensagem->setText(QString::fromUtf8(MENSAGEM_ESPERA_BLOQUEIO));
    m_aviso.Fim();
}

void LigarParadaDaEspera(QObject *receptor, const std::function<void()> &parar)
{
    if (auto *espera = dynamic_cast<TFormEsperaBloqueio *>(Banco() ? Banco()->EsperaBloqueio() : nullptr))
        QObject::connect(espera, &TFormEsperaBloqueio::ParadaPedida, receptor, parar);
}

void AtenderSemEntradaDoUsuario()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
