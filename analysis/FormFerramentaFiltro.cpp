/*
 * Reads three filters, runs a task with them on a worker and shows the lines it reports in a memo.
 * Executar completes and parses the filters, switches the buttons to the running state and starts
 * the worker with copies of everything it needs. The worker's feedback object feeds the memo, and
 * its end signal brings the buttons back through Habilitar(true). Each way out of the dialog
 * (reject, closeEvent, the destructor) first stops the worker.
 */
#include "analysis/FormFerramentaFiltro.h"

#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "analysis/logic/Ferramenta.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormFerramentaFiltro::TFormFerramentaFiltro(QWidget *dono, const TTextos &textos, TTarefa tarefa)
    : QDialog(dono), m_tarefa(std::move(tarefa)), m_abortada(textos.Abortada)
{
    setObjectName(textos.Nome);
    setWindowTitle(textos.Titulo);
    auto *filtros = new QHBoxLayout;
    auto criarEdit = [this, filtros](const QString &rotulo, const QString &nome, int largura) {
        filtros->addWidget(new QLabel(rotulo, this));
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        // The width holds that many zeros in the current font plus 16 pixels; for edEstacao, 9
        // zeros, one more than the 8 characters it accepts.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * largura + 16);
        filtros->addWidget(e);
        return e;
    };
    edBacia = criarEdit(QStringLiteral("Bacia"), QStringLiteral("edBacia"), 3);
    edSubBacia = criarEdit(QStringLiteral("SubBacia"), QStringLiteral("edSubBacia"), 4);
    edEstacao = criarEdit(QStringLiteral("Estação"), QStringLiteral("edEstacao"), 9);
    edEstacao->setMaxLength(8);
    connect(edEstacao, &QLineEdit::editingFinished, this, &TFormFerramentaFiltro::edEstacaoExit);
    filtros->addStretch();
    btnExecutar = new QPushButton(textos.Botao, this);
    btnExecutar->setObjectName(textos.NomeBotao);
    btnExecutar->setDefault(true);
    btnParar = new QPushButton(QStringLiteral("&Parar"), this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnExecutar, btnParar, btnFechar})
        filtros->addWidget(b);
    connect(btnExecutar, &QPushButton::clicked, this, &TFormFerramentaFiltro::Executar);
    connect(btnParar, &QPushButton::clicked, this, &TFormFerramentaFiltro::btnPararClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFormFerramentaFiltro::reject);

    gbStatus = new QGroupBox(textos.Status, this);
    gbStatus->setObjectName(QStringLiteral("gbStatus"));
    auto *status = new QVBoxLayout(gbStatus);
    memMsg = new QPlainTextEdit(gbStatus);
    memMsg->setObjectName(QStringLiteral("memMsg"));
    memMsg->setReadOnly(true);
    memMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMsg->setMinimumSize(520, 220);
    status->addWidget(memMsg);
    btnCopiar = new QPushButton(QStringLiteral("Copiar"), gbStatus);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    connect(btnCopiar, &QPushButton::clicked, this, &TFormFerramentaFiltro::btnCopiarClick);
    status->addWidget(btnCopiar, 0, Qt::AlignRight);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(gbStatus, 1);

    m_trabalhador = new TTrabalhador(this);
    // With memMsg as the context object, Qt delivers a line emitted on the worker thread in the
    // memo's own thread, where a widget may be changed.
    connect(&m_trabalhador->Acompanhamento(), &TAcompanhamento::Linha, memMsg,
            [this](const QString &linha) { memMsg->appendPlainText(linha); });
    connect(m_trabalhador, &TTrabalhador::Terminou, this, [this] { Habilitar(true); });
}

TFormFerramentaFiltro::~TFormFerramentaFiltro()
{
    // The station field loses its focus while the dialog hides on its way
    // out, when this window is no longer whole.
    edEstacao->disconnect(this);
    m_trabalhador->PararEEsperar();
}

bool TFormFerramentaFiltro::Rodando() const { return m_trabalhador->Rodando(); }

void TFormFerramentaFiltro::edEstacaoExit() { edEstacao->setText(TFerramentaLote::CompletarEstacao(edEstacao->text())); }

// Starts one run at a time: a call during a run returns at once. The filters become plain integers
// before the worker starts, so editing the fields later does not change the run in progress.
void TFormFerramentaFiltro::Executar()
{
    if (Rodando())
        return;
    // Completes the code even if the field has not yet emitted editingFinished, so the text parsed
    // below is the completed one.
    edEstacaoExit();
    int bacia = NULO_INT, subBacia = NULO_INT, estacao = NULO_INT;
    // All three filters are read before anything changes. If one is refused, the message is shown,
    // the buttons stay as they were and no worker starts.
    try {
        bacia = TFerramentaLote::LerFiltro(DADO_BACIA_CODIGO, edBacia->text());
        subBacia = TFerramentaLote::LerFiltro(DADO_SUBBACIA_CODIGO, edSubBacia->text());
        estacao = TFerramentaLote::LerFiltro(DADO_ESTACAO_INVENTARIO, edEstacao->text());
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    // Must come before Iniciar, so that the Habilitar(true) of a very short run cannot be
    // overtaken by this call.
    Habilitar(false);
    // The settings are taken here, on the window's thread, and travel into the work by value.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    // The init captures copy m_tarefa and m_abortada, so the work does not hold this dialog and
    // reads none of its members.
    m_trabalhador->Iniciar([=, tarefa = m_tarefa, abortada = m_abortada](TAcompanhamento &acompanhamento) {
        try {
            // Created inside the work, so the connection belongs to the worker thread. It is
            // destroyed when the try block ends, on failure before the error lines are written.
            TDConexaoDaThread conexao(configuracao, &acompanhamento);
            tarefa(conexao.Banco(), acompanhamento, bacia, subBacia, estacao);
        } catch (const TExcecao &e) {
            // An error ends the run as three memo lines: the message, the tool's own abort text
            // and a blank line that sets it apart from the next run.
            acompanhamento.Escrever(QStringLiteral("ERRO: ") + e.Mensagem());
            acompanhamento.Escrever(abortada);
            acompanhamento.Escrever(QString());
        }
    });
}

void TFormFerramentaFiltro::btnPararClick() { m_trabalhador->Parar(); }

void TFormFerramentaFiltro::btnCopiarClick() { QApplication::clipboard()->setText(memMsg->toPlainText()); }

// parado is true when no run is active. Run and copy are available only then, stop only during a
// run; btnFechar is left out, since closing is allowed at any moment.
void TFormFerramentaFiltro::Habilitar(bool parado)
{
    btnExecutar->setEnabled(parado);
    btnCopiar->setEnabled(parado);
    btnParar->setEnabled(!parado);
}

void TFormFerramentaFiltro::reject()
{
    m_trabalhador->PararEAguardar();
    QDialog::reject();
}

void TFormFerramentaFiltro::closeEvent(QCloseEvent *evento)
{
    // QDialog::closeEvent calls reject on a visible dialog, so the override above runs as well.
    m_trabalhador->PararEAguardar();
    QDialog::closeEvent(evento);
}
