/*
 * Assembles the common face of a dialog whose work runs on a worker frame, and writes the frame's
 * reports into it. The constructor creates no widgets, so the Mostrar methods and MostrarStatus
 * work only after Montar, or a derived class, has filled the widget pointers. Closing and
 * rejecting both stop the frame and wait before QDialog acts.
 */
#include "interchange/FormQuadroTrabalho.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

TFormQuadroTrabalho::TFormQuadroTrabalho(TOpcoesTrabalho opcoes, QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint),
      m_quadro(*this, std::move(opcoes))
{
}

// Parar and Fechar are connected here, but the returned run button is not: the derived dialog must
// connect it and enable it.
QPushButton *TFormQuadroTrabalho::Montar(QGroupBox *arquivo, const TTextos &textos)
{
    gbArquivo = arquivo;
    auto *btnExecutar = new QPushButton(textos.Botao, this);
    btnExecutar->setObjectName(textos.NomeBotao);
    btnExecutar->setDefault(true);
    btnExecutar->setEnabled(false);
    btnParar = new QPushButton(QStringLiteral("&Parar"), this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setEnabled(false);
    // Without autoDefault, a focused Parar or Fechar does not take the default role, and with it
    // Enter, from the run button.
    btnParar->setAutoDefault(false);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnExecutar);
    botoes->addWidget(btnParar);
    botoes->addWidget(btnFechar);
    botoes->addStretch();

    gbStatus = new QGroupBox(textos.Status, this);
    gbStatus->setObjectName(QStringLiteral("gbStatus"));
    lblTipoRegistro = new QLabel(gbStatus);
    lblTipoRegistro->setObjectName(QStringLiteral("lblTipoRegistro"));
    lblNumRegistro = new QLabel(gbStatus);
    lblNumRegistro->setObjectName(QStringLiteral("lblNumRegistro"));
    memMsg = new QPlainTextEdit(gbStatus);
    memMsg->setObjectName(QStringLiteral("memMsg"));
    memMsg->setReadOnly(true);
    if (!textos.MemoComFoco)
        memMsg->setFocusPolicy(Qt::NoFocus);
    memMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMsg->setMinimumHeight(textos.AlturaMemo);
    auto *ls = new QGridLayout(gbStatus);
    ls->addWidget(new QLabel(textos.Acao, gbStatus), 0, 0);
    ls->addWidget(lblTipoRegistro, 0, 1);
    ls->addWidget(new QLabel(QStringLiteral("Registro:"), gbStatus), 1, 0);
    ls->addWidget(lblNumRegistro, 1, 1);
    ls->addWidget(new QLabel(QStringLiteral("Mensagens:"), gbStatus), 2, 0, 1, 2);
    ls->addWidget(memMsg, 3, 0, 1, 2);
    ls->setColumnStretch(1, 1);
    gbStatus->hide();

    auto *topo = new QHBoxLayout;
    topo->addWidget(arquivo, 1);
    topo->addLayout(botoes);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(gbStatus, 1);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnParar, &QPushButton::clicked, this, &TFormQuadroTrabalho::Parar);
    connect(btnFechar, &QPushButton::clicked, this, &TFormQuadroTrabalho::reject);
    return btnExecutar;
}

void TFormQuadroTrabalho::PintarFundo(QWidget *entrada, bool habilitado)
{
    QPalette p = entrada->palette();
    // The colour comes from the dialog's palette, not the input's: the input's own Base may
    // already hold the button colour from an earlier call, and the enabled look could not be
    // recovered from it.
    p.setColor(QPalette::Base, palette().color(habilitado ? QPalette::Base : QPalette::Button));
    entrada->setPalette(p);
}

void TFormQuadroTrabalho::MostrarTipoRegistro(const QString &nome)
{
    lblTipoRegistro->setText(nome);
}

void TFormQuadroTrabalho::MostrarContador(const QString &texto)
{
    lblNumRegistro->setText(texto);
}

void TFormQuadroTrabalho::MostrarMensagem(const QString &linha)
{
    memMsg->appendPlainText(linha);
    // appendPlainText follows the end only if the view was already there; moving the bar shows the
    // newest line even after the user scrolled up.
    memMsg->verticalScrollBar()->setValue(memMsg->verticalScrollBar()->maximum());
}

void TFormQuadroTrabalho::MostrarMensagens(const QStringList &linhas)
{
    // A batch goes in as one text, scrolled once.
    if (linhas.isEmpty())
        return;
    // The empty list is turned away above because its join is an empty text, which would still
    // append a blank line.
    memMsg->appendPlainText(linhas.join(QLatin1Char('\n')));
    memMsg->verticalScrollBar()->setValue(memMsg->verticalScrollBar()->maximum());
}

void TFormQuadroTrabalho::MostrarStatus()
{
    if (gbStatus->isVisible())
        return;
    gbStatus->show();
    adjustSize();
    // The grown window stays inside the screen's work area.
    if (QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QRect r = frameGeometry();
        // With a work area ending at 1039 and a frame ending at 1109, a window at y 300 moves up
        // 70 to 230. qMax stops at the area's top, so a window taller than the screen keeps its
        // title bar reachable.
        if (r.bottom() > area.bottom())
            move(x(), qMax(area.top(), y() - (r.bottom() - area.bottom())));
    }
}

void TFormQuadroTrabalho::Parar()
{
    m_quadro.Parar();
}

void TFormQuadroTrabalho::closeEvent(QCloseEvent *evento)
{
    // QDialog::closeEvent calls the virtual reject on a visible dialog, so one close can ask for
    // this stop more than once.
    m_quadro.PararEAguardar();
    QDialog::closeEvent(evento);
}

void TFormQuadroTrabalho::reject()
{
    m_quadro.PararEAguardar();
    QDialog::reject();
}
