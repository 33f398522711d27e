/*
 * Dialog that runs a climate-to-rain conversion on a worker while its window stays usable. The
 * three filter edits are read and validated on the window's thread, then handed by value to the
 * run, which opens its own database connection. Progress comes back as lines appended to memMsg,
 * and the worker's Terminou puts the buttons back. However the dialog goes away, the run is
 * stopped and waited for first.
 */
#include "shell/FormConverteClimaChuva.h"

#include "calc/ConversaoClimaChuva.h"
#include "core/Acompanhamento.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/Pastas.h"
#include "core/Trabalhador.h"
#include "data/DBanco.h"
#include "shell/FormFerramentaCurvaDescarga.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/FerramentaLote.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormConverteClimaChuva::TFormConverteClimaChuva(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("FormConverteClimaChuva"));
    setWindowTitle(QStringLiteral("Converter Chuva de Clima"));
    auto *filtros = new QHBoxLayout;
    auto criarEdit = [this, filtros](const QString &rotulo, const QString &nome, int largura) {
        filtros->addWidget(new QLabel(rotulo, this));
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        // Width in digits of the current font plus 16 pixels for frame and margins: the station
        // edit gets room for 9 digits although it accepts only 8.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * largura + 16);
        filtros->addWidget(e);
        return e;
    };
    edBacia = criarEdit(QStringLiteral("Bacia"), QStringLiteral("edBacia"), 3);
    edSubBacia = criarEdit(QStringLiteral("SubBacia"), QStringLiteral("edSubBacia"), 4);
    edEstacao = criarEdit(QStringLiteral("Estação"), QStringLiteral("edEstacao"), 9);
    edEstacao->setMaxLength(8);
    connect(edEstacao, &QLineEdit::editingFinished, this, &TFormConverteClimaChuva::edEstacaoExit);
    filtros->addStretch();
    btnConverter = new QPushButton(QStringLiteral("&Converter"), this);
    btnConverter->setObjectName(QStringLiteral("btnConverter"));
    btnConverter->setDefault(true);
    btnParar = new QPushButton(QStringLiteral("&Parar"), this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnConverter, btnParar, btnFechar})
        filtros->addWidget(b);
    connect(btnConverter, &QPushButton::clicked, this, &TFormConverteClimaChuva::btnConverterClick);
    connect(btnParar, &QPushButton::clicked, this, &TFormConverteClimaChuva::btnPararClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFormConverteClimaChuva::reject);

    gbStatus = new QGroupBox(QStringLiteral("Status da conversão"), this);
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
    connect(btnCopiar, &QPushButton::clicked, this, &TFormConverteClimaChuva::btnCopiarClick);
    status->addWidget(btnCopiar, 0, Qt::AlignRight);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(gbStatus, 1);

    m_trabalhador = new TTrabalhador(this);
    // memMsg is the receiver, so a line emitted on the worker's thread is queued to the thread of
    // the box, and the connection ends with the box.
    connect(&m_trabalhador->Acompanhamento(), &TAcompanhamento::Linha, memMsg,
            [this](const QString &linha) { memMsg->appendPlainText(linha); });
    connect(m_trabalhador, &TTrabalhador::Terminou, this, [this] { Habilitar(true); });
}

// Runs before QObject frees the children, among them the worker and the memMsg its lines go to.
TFormConverteClimaChuva::~TFormConverteClimaChuva() { m_trabalhador->PararEEsperar(); }

bool TFormConverteClimaChuva::Rodando() const { return m_trabalhador->Rodando(); }

// setText does not emit editingFinished, so this cannot call itself again.
void TFormConverteClimaChuva::edEstacaoExit() { edEstacao->setText(TFerramentaLote::CompletarEstacao(edEstacao->text())); }

void TFormConverteClimaChuva::btnConverterClick()
{
    if (Rodando())
        return;
    // Completed again here, so the filter read below sees the completed code even if the click
    // came without editingFinished.
    edEstacaoExit();
    // Declared outside the try because the run captures them. All three are read before anything
    // is disabled, so an invalid filter leaves the dialog as it was, with no run started.
    int bacia = NULO_INT, subBacia = NULO_INT, estacao = NULO_INT;
    try {
        bacia = TFerramentaLote::LerFiltro(DADO_BACIA_CODIGO, edBacia->text());
        subBacia = TFerramentaLote::LerFiltro(DADO_SUBBACIA_CODIGO, edSubBacia->text());
        estacao = TFerramentaLote::LerFiltro(DADO_ESTACAO_INVENTARIO, edEstacao->text());
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    Habilitar(false);
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    // Captured by value: this method returns while the run goes on. The function touches no widget
    // and speaks only through acompanhamento. The connection is declared before the conversion, so
    // it is destroyed after it.
    m_trabalhador->Iniciar([=](TAcompanhamento &acompanhamento) {
        try {
            TDConexaoDaThread conexao(configuracao);
            TConversaoClimaChuva f(conexao.Banco(), acompanhamento);
            f.Bacia = bacia;
            f.SubBacia = subBacia;
            f.Estacao = estacao;
            f.Executar();
        } catch (const TExcecao &e) {
            acompanhamento.Escrever(QStringLiteral("ERRO: ") + e.Mensagem());
            acompanhamento.Escrever(QStringLiteral("Conversão abortada."));
            acompanhamento.Escrever(QString());
        }
    });
}

// Only asks for the stop; the buttons change back when Terminou arrives.
void TFormConverteClimaChuva::btnPararClick() { m_trabalhador->Parar(); }

void TFormConverteClimaChuva::btnCopiarClick() { QApplication::clipboard()->setText(memMsg->toPlainText()); }

// parado is true when no run is active. btnFechar is left out on purpose of neither state: closing
// during a run goes through PararEAguardar.
void TFormConverteClimaChuva::Habilitar(bool parado)
{
    btnConverter->setEnabled(parado);
    btnCopiar->setEnabled(parado);
    btnParar->setEnabled(!parado);
}

// Waits in a local event loop, so the window keeps painting and log lines still arrive. The
// connection is made before the stop so that Terminou cannot be missed, and Rodando is asked again
// because a quit sent before exec would be lost and the loop would not end.
void TFormConverteClimaChuva::PararEAguardar()
{
    if (!Rodando())
        return;
    QEventLoop espera;
    connect(m_trabalhador, &TTrabalhador::Terminou, &espera, &QEventLoop::quit);
    m_trabalhador->Parar();
    if (Rodando())
        espera.exec();
}

// Reached by btnFechar and Esc, and also from QDialog::closeEvent, which rejects a visible dialog.
// In that case the run has already ended and the wait returns at once.
void TFormConverteClimaChuva::reject()
{
    PararEAguardar();
    QDialog::reject();
}

void TFormConverteClimaChuva::closeEvent(QCloseEvent *evento)
{
    PararEAguardar();
    QDialog::closeEvent(evento);
}

// The dialog is built inside the function handed over, so it exists only if ExecutarParaTecnico
// calls it.
int ExecutarConverteClimaChuva()
{
    return TFormFerramentaCurvaDescarga::ExecutarParaTecnico([] {
        TFormConverteClimaChuva dialogo(QApplication::activeWindow());
        return dialogo.exec();
    });
}

namespace {

// Drops the modal result, giving the registration below a function that returns nothing.
void AbrirConverteClimaChuva() { ExecutarConverteClimaChuva(); }

}  // namespace

REGISTRAR_FUNCAO(tfuConverteClimaChuva, AbrirConverteClimaChuva)
