/*
 * Checks station series from a modal dialog while a background worker does the work.
 * btnChecarClick validates the filters, swaps the enabled buttons and hands the worker a task; the
 * worker's lines come back as signals appended to the memo, and its end signal calls Fim, which
 * swaps the buttons back. Closing, rejecting and destroying the dialog go through PararEEsperar
 * first, so no task outlives the window that shows its lines. The dialog is registered as the
 * command of tfuChecaEstacoes.
 */
#include "inventory/FormChecaEstacoes.h"
#include "shell/SaidaCaixa.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "inventory/logic/ChecagemEstacoes.h"
#include "inventory/logic/EdicaoEstacao.h"
#include "core/Pastas.h"
#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "shell/logic/CodigoEstacao.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TFormChecaEstacoes::TFormChecaEstacoes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormChecaEstacoes"));
    setWindowTitle(QStringLiteral("Checar Estações "));
    auto *l = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    edBacia = new QLineEdit(this);
    edBacia->setObjectName(QStringLiteral("edBacia"));
    edSubBacia = new QLineEdit(this);
    edSubBacia->setObjectName(QStringLiteral("edSubBacia"));
    edEstacao = new QLineEdit(this);
    edEstacao->setObjectName(QStringLiteral("edEstacao"));
    edEstacao->setMaxLength(8);
    g->addWidget(new QLabel(QStringLiteral("Bacia"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("SubBacia"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Estação"), this), 0, 2);
    g->addWidget(edBacia, 1, 0);
    g->addWidget(edSubBacia, 1, 1);
    g->addWidget(edEstacao, 1, 2);
    btnChecar = new QPushButton(QStringLiteral("&Checar"), this);
    btnChecar->setObjectName(QStringLiteral("btnChecar"));
    btnParar = new QPushButton(QStringLiteral("&Parar"), this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    g->addWidget(btnChecar, 1, 3);
    g->addWidget(btnParar, 1, 4);
    g->addWidget(btnFechar, 1, 5);
    l->addLayout(g);
    auto *gb = new QGroupBox(QStringLiteral("Status da checagem"), this);
    auto *lg = new QVBoxLayout(gb);
    memMsg = new QPlainTextEdit(gb);
    memMsg->setObjectName(QStringLiteral("memMsg"));
    memMsg->setReadOnly(true);
    memMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    lg->addWidget(memMsg);
    btnCopiar = new QPushButton(QStringLiteral("Copiar"), gb);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    auto *lb = new QHBoxLayout;
    lb->addStretch(1);
    lb->addWidget(btnCopiar);
    lg->addLayout(lb);
    l->addWidget(gb, 1);
    resize(640, 420);

    edEstacao->installEventFilter(this);
    connect(btnChecar, &QPushButton::clicked, this, [this] { btnChecarClick(); });
    connect(btnParar, &QPushButton::clicked, this, [this] { btnPararClick(); });
    connect(btnCopiar, &QPushButton::clicked, this, [this] { btnCopiarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    // The dialog is the worker's parent, so the worker is deleted after the destructor's body has
    // run and can still be waited for there.
    m_trabalhador = new TTrabalhador(this);
    // Naming the dialog as the context makes lines emitted on another thread arrive as queued
    // calls, so the memo is touched on the dialog's own thread.
    connect(&m_trabalhador->Acompanhamento(), &TAcompanhamento::Linha, this, [this](const QString &linha) {
        memMsg->appendPlainText(linha);
        // Keeps the newest line in view as the log grows.
        memMsg->verticalScrollBar()->setValue(memMsg->verticalScrollBar()->maximum());
    });
    connect(m_trabalhador, &TTrabalhador::Terminou, this, [this] { Fim(); });
}

TFormChecaEstacoes::~TFormChecaEstacoes()
{
    // Covers a dialog destroyed without having been closed; after a normal close nothing is
    // running and this returns at once.
    PararEEsperar();
}

bool TFormChecaEstacoes::Executando() const
{
    return m_trabalhador->Rodando();
}

void TFormChecaEstacoes::btnChecarClick()
{
    if (Executando())
        return;
    // The texts are copied into the filter, so typing in the boxes during the run does not change
    // what is being checked.
    TFiltroChecagem f{edBacia->text(), edSubBacia->text(), edEstacao->text()};
    if (f.Vazio()) {
        MostrarInformacao(MENSAGEM_SEM_FILTRO, QStringLiteral("Tarvo"));
        return;
    }
    try {
        f.Validar();
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return;
    }
    // Checar goes off before the worker starts: no second run beside it.
    btnChecar->setEnabled(false);
    btnCopiar->setEnabled(false);
    btnParar->setEnabled(true);
    // The configuration is copied here and captured by value: the task carries what it needs and
    // reads no widget of the dialog.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    m_trabalhador->Iniciar(
        [configuracao, f](TAcompanhamento &acompanhamento) { ExecutarChecagem(configuracao, f, acompanhamento); });
}

// Called by the worker's end signal and by PararEEsperar. It just sets fixed states, so a second
// call changes nothing.
void TFormChecaEstacoes::Fim()
{
    btnChecar->setEnabled(true);
    btnCopiar->setEnabled(true);
    btnParar->setEnabled(false);
}

void TFormChecaEstacoes::btnPararClick()
{
    // The buttons stay as they are until the run has really ended and Fim is called, so Checar
    // cannot start a new run in between.
    m_trabalhador->Parar();
}

void TFormChecaEstacoes::btnCopiarClick()
{
    QApplication::clipboard()->setText(memMsg->toPlainText());
}

void TFormChecaEstacoes::edEstacaoExit()
{
    const QString t = CompletarCodigoEstacao(edEstacao->text());
    // An unchanged code is not written back, which spares the box a needless cursor move.
    if (t != edEstacao->text())
        edEstacao->setText(t);
}

bool TFormChecaEstacoes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edEstacao && SaiuDaCaixa(evento))
        edEstacaoExit();
    return QDialog::eventFilter(objeto, evento);
}

void TFormChecaEstacoes::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The station box is not the first one created, so without this the focus would start on the
    // basin box.
    edEstacao->setFocus();
}

void TFormChecaEstacoes::PararEEsperar()
{
    if (!m_trabalhador->Rodando())
        return;
    m_trabalhador->PararEEsperar();
    // The last lines are still queued to this dialog: show them, then end the
    // run as Terminou would (it is not emitted after a wait).
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    Fim();
}

void TFormChecaEstacoes::closeEvent(QCloseEvent *evento)
{
    // The wait comes before the base handler, which hides the dialog by calling reject; by then
    // the second wait finds nothing running.
    PararEEsperar();
    QDialog::closeEvent(evento);
}

// Esc reaches a QDialog through reject without a close event, so the wait is needed here as well.
void TFormChecaEstacoes::reject()
{
    PararEEsperar();
    QDialog::reject();
}

// The dialog lives on the stack: exec returns once it is closed, and the destructor runs before
// the result reaches the caller.
int ChecarEstacoes()
{
    TFormChecaEstacoes f(QApplication::activeWindow());
    return f.exec();
}

namespace {
// Drops the dialog's result to give the registration a function that returns nothing.
void AbrirChecarEstacoes()
{
    ChecarEstacoes();
}
}  // namespace

REGISTRAR_FUNCAO(tfuChecaEstacoes, AbrirChecarEstacoes)
