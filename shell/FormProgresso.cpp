#include "shell/FormProgresso.h"

#include "core/Acompanhamento.h"
#include "core/Trabalhador.h"
#include "shell/FormEsperaBloqueio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormProgresso::TFormProgresso(TTrabalhador &trabalhador, const QString &titulo, QWidget *dono)
    : QDialog(dono), m_trabalhador(trabalhador)
{
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    TAcompanhamento &a = trabalhador.Acompanhamento();
    lblLegenda = new QLabel(a.Legenda(), this);
    ProgressBar = new QProgressBar(this);
    // Until the run tells its maximum the bar only shows that work goes on.
    ProgressBar->setRange(0, 0);
    Mensagens = new QListWidget(this);
    Mensagens->setMinimumHeight(60);
    Mensagens->addItems(a.Linhas());
    btnParar = new QPushButton(QStringLiteral("Parar"), this);
    connect(btnParar, &QPushButton::clicked, this, &TFormProgresso::btnPararClick);

    connect(&a, &TAcompanhamento::LegendaMudou, lblLegenda, &QLabel::setText);
    connect(&a, &TAcompanhamento::Progresso, ProgressBar, [this](int posicao, int maximo) {
        ProgressBar->setRange(0, qMax(0, maximo));
        ProgressBar->setValue(qMin(posicao, qMax(0, maximo)));
    });
    connect(&a, &TAcompanhamento::Linha, Mensagens, [this](const QString &linha) { Mensagens->addItem(linha); });
    connect(&trabalhador, &TTrabalhador::Terminou, this, &QDialog::accept);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnParar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblLegenda);
    layout->addWidget(ProgressBar);
    layout->addWidget(Mensagens);
    layout->addLayout(botoes);
    resize(420, 200);
}

void TFormProgresso::Aguardar()
{
    if (!m_trabalhador.Rodando())
        return;
    // The main window's close waiting for the command this run belongs to:
    // "Parar" on its wait window stops the run too.
    LigarParadaDaEspera(this, [this] { btnPararClick(); });
    exec();
    // Closed some other way while the run goes on: it is stopped and waited for.
    if (m_trabalhador.Rodando())
        m_trabalhador.PararEEsperar();
}

void TFormProgresso::btnPararClick()
{
    m_trabalhador.Parar();
    btnParar->setEnabled(false);
}

void TFormProgresso::reject()
{
    // The window goes with the run: Escape and closing only ask it to stop.
    if (m_trabalhador.Rodando()) {
        btnPararClick();
        return;
    }
    QDialog::reject();
}
