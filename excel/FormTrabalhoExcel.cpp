/*
 * Connects a worker to a progress window: its progress moves the bar, and its end leads to
 * Finalizar, which has the derived class show its message. A derived constructor calls Iniciar
 * once its own data is ready. A run that ends by itself closes the window from Finalizar; a close
 * by the program waits in closeEvent, which then finishes the closing.
 */
#include "excel/FormTrabalhoExcel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TFormTrabalhoExcel::TFormTrabalhoExcel(const QString &titulo, const QString &legenda, QWidget *dono)
    : TExpExcel(dono)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    lbExportar->setText(legenda);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    if (auto *l = qobject_cast<QBoxLayout *>(layout()))
        l->addLayout(botoes);
    // The window is on the screen already: the button shows at once, and the window grows to hold it.
    btnCancelar->show();
    adjustSize();
    connect(btnCancelar, &QPushButton::clicked, this, &TFormTrabalhoExcel::btnCancelarClick);

    TAcompanhamento &a = m_trabalhador.Acompanhamento();
    // A negative maximum counts as 0, which keeps the bounds of qBound in order; position 12 of 10
    // shows as 10.
    connect(&a, &TAcompanhamento::Progresso, BarraProg, [this](int posicao, int maximo) {
        BarraProg->setRange(0, qMax(0, maximo));
        BarraProg->setValue(qBound(0, posicao, qMax(0, maximo)));
    });
    connect(&m_trabalhador, &TTrabalhador::Terminou, this, &TFormTrabalhoExcel::Finalizar);
}

void TFormTrabalhoExcel::Iniciar(int maximo, TTrabalhador::TTarefa tarefa)
{
    BarraProg->setRange(0, maximo);
    BarraProg->setValue(0);
    m_trabalhador.Iniciar(std::move(tarefa));
}

void TFormTrabalhoExcel::btnCancelarClick()
{
    // Only a request: the window stays until the worker reports its end.
    m_trabalhador.Parar();
    btnCancelar->setEnabled(false);
}

void TFormTrabalhoExcel::closeEvent(QCloseEvent *evento)
{
    if (!evento->spontaneous() && m_trabalhador.Rodando()) {
        // Finalizar runs meanwhile, but leaves the closing to this event.
        m_fechando = true;
        m_trabalhador.PararEAguardar();
    }
    TExpExcel::closeEvent(evento);
}

void TFormTrabalhoExcel::Finalizar()
{
    // The order matters: the bar goes before the message shows, and listeners of Terminou run
    // while the window still exists. When m_fechando is set, closeEvent is still on the stack, so
    // close is not called again.
    hide();
    Concluir(m_fechando);
    emit Terminou();
    if (!m_fechando)
        close();
}
