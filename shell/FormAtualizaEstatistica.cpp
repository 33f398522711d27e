#include "shell/FormAtualizaEstatistica.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "shell/FormAtualizaStatusSelecionado.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

const char *const TITULO = "Atualizando estatísticas. Aguarde....";

}  // namespace

TFormAtualizaEstatistica::TFormAtualizaEstatistica(QWidget *dono) : QDialog(dono)
{
    setWindowTitle(QString::fromUtf8(TITULO));
    // No frame buttons: the window ends with the run, or through its own button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = new QLabel(QString::fromUtf8(TITULO), this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    Mensagens = new QListWidget(this);
    Mensagens->setMinimumHeight(90);
    btnParar = new QPushButton(QStringLiteral("Parar"), this);
    connect(btnParar, &QPushButton::clicked, this, &TFormAtualizaEstatistica::btnPararClick);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnParar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar);
    layout->addWidget(Mensagens);
    layout->addLayout(botoes);
    resize(420, 220);
}

TFormAtualizaEstatistica::~TFormAtualizaEstatistica()
{
    if (m_thread) {
        m_parar = true;
        m_thread->wait();
    }
}

void TFormAtualizaEstatistica::btnPararClick()
{
    if (!m_rodando) {
        accept();
        return;
    }
    m_parar = true;
    btnParar->setEnabled(false);
}

void TFormAtualizaEstatistica::reject()
{
    // Escape or a close request while running asks the run to stop; the window
    // closes when it is over.
    if (m_rodando) {
        btnPararClick();
        return;
    }
    QDialog::reject();
}

TResumoExecucao TFormAtualizaEstatistica::Executar(int tipo, const TVetorPersistenteID &ids,
                                                   const TExecucaoRegistros::TOperacao &operacao,
                                                   const TTextosExecucao &textos)
{
    m_parar = false;
    m_resumo = TResumoExecucao();
    Mensagens->clear();
    ProgressBar->setRange(0, int(qMax<qsizetype>(ids.size(), 1)));
    ProgressBar->setValue(0);
    btnParar->setText(QStringLiteral("Parar"));
    btnParar->setEnabled(true);
    m_rodando = true;

    m_thread = QThread::create([this, tipo, ids, operacao, textos, fabrica = CriarAcesso]() {
        TExecucaoRegistros execucao;
        execucao.CriarAcesso = fabrica;
        execucao.Progresso = [this](int feitos, int) {
            QMetaObject::invokeMethod(this, [this, feitos]() { ProgressBar->setValue(feitos); },
                                      Qt::QueuedConnection);
        };
        execucao.Mensagem = [this](const QString &linha) {
            QMetaObject::invokeMethod(this, [this, linha]() { Mensagens->addItem(linha); }, Qt::QueuedConnection);
        };
        try {
            // The connection of this thread; what Banco() gives here until it ends.
            TDConexaoDaThread conexao;
            m_resumo = execucao.Executar(tipo, ids, operacao, m_parar, textos);
        } catch (const TExcecao &e) {
            m_resumo.Total = int(ids.size());
            m_resumo.Erros += 1;
            m_resumo.Parado = true;
            for (const QString &linha : {QStringLiteral("ERRO: ") + e.Mensagem(), textos.Abortado}) {
                m_resumo.Linhas << linha;
                execucao.Mensagem(linha);
            }
        }
    });
    connect(m_thread, &QThread::finished, this, &TFormAtualizaEstatistica::Terminou, Qt::QueuedConnection);
    m_thread->start();
    exec();

    if (m_thread) {
        // Closed before the end: stop the run and wait for it.
        m_parar = true;
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        m_rodando = false;
    }
    return m_resumo;
}

void TFormAtualizaEstatistica::Terminou()
{
    if (!m_thread)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_rodando = false;
    if (m_resumo.Erros == 0 || FecharAoTerminar) {
        accept();
        return;
    }
    Label1->setText(m_resumo.Linhas.isEmpty() ? QString() : m_resumo.Linhas.last());
    btnParar->setText(QStringLiteral("Fechar"));
    btnParar->setEnabled(true);
}

// ---- The explorer's commands --------------------------------------------------------

namespace {

// The run may write: refuse up front a user who may not change records.
bool PodeAlterar()
{
    try {
        VerificarAcesso(NIVEL_USUARIO_TECNICO);
        return true;
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), QStringLiteral("Aviso"));
        return false;
    }
}

}  // namespace

TResumoExecucao AtualizarEstatisticasRegistros(QWidget *dono, int tipo, const TVetorPersistenteID &ids)
{
    if (!TAtualizacaoEstatisticas::TipoAtendido(tipo) || ids.isEmpty())
        return {};
    if (!PodeAlterar())
        return {};
    TFormAtualizaEstatistica janela(dono);
    return janela.Executar(tipo, ids, &TAtualizacaoEstatisticas::Atualizar, TextosEstatisticas());
}

bool AtualizarStatusSelecionados(QWidget *dono, int tipo, const TVetorPersistenteID &ids, TResumoExecucao *resumo)
{
    if (!TAtualizacaoStatus::TipoAtendido(tipo) || ids.isEmpty())
        return false;
    int de = -1, para = -1;
    if (!EscolherStatusSelecionado(dono, de, para))
        return false;
    if (!PodeAlterar())
        return false;
    TFormAtualizaEstatistica janela(dono);
    const TResumoExecucao r = janela.Executar(
        tipo, ids, [de, para](TBRegistro &registro) { return TAtualizacaoStatus::Substituir(registro, de, para); },
        TextosStatus());
    if (resumo)
        *resumo = r;
    return true;
}

TVetorPersistenteID IdentificadoresDoModelo(const QAbstractItemModel &modelo, int coluna)
{
    TVetorPersistenteID ids;
    for (int i = 0; i < modelo.rowCount(); ++i) {
        bool ok = false;
        const double id = modelo.data(modelo.index(i, coluna), Qt::EditRole).toDouble(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}
