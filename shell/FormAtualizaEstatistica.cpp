/*
 * Runs a batch operation over a set of records on a worker while a modal window shows its
 * progress, its message lines and a button that stops it. Executar resets the window, gives the
 * worker a lambda with copies of what it needs and then waits in exec() until Terminou or the user
 * closes the window. The result travels in m_resumo, which the worker fills and the window's
 * thread reads once the run is over. The functions after the class check the kind, the list and
 * the user's right before they build the window, so a refused command never shows it.
 */
#include "shell/FormAtualizaEstatistica.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "shell/FormAtualizaStatusSelecionado.h"
#include "shell/FormEsperaBloqueio.h"
#include "shell/logic/AvisoGravacao.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const TITULO_ESTATISTICA = "Atualizando estatísticas. Aguarde....";

}  // namespace

TFormAtualizaEstatistica::TFormAtualizaEstatistica(QWidget *dono) : QDialog(dono)
{
    setWindowTitle(QString::fromUtf8(TITULO_ESTATISTICA));
    // No frame buttons: the window ends with the run, or through its own button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = new QLabel(QString::fromUtf8(TITULO_ESTATISTICA), this);
    ProgressBar = new QProgressBar(this);
    // Qt shows a bar with the range 0 to 0 as busy, so the idle bar gets one step.
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    Mensagens = new QListWidget(this);
    Mensagens->setMinimumHeight(90);
    btnParar = new QPushButton(QStringLiteral("Parar"), this);
    connect(btnParar, &QPushButton::clicked, this, &TFormAtualizaEstatistica::btnPararClick);
    m_trabalhador = new TTrabalhador(this);
    // The receivers below are widgets of this window, so a signal emitted on the worker's thread
    // is queued and its lambda runs on the window's thread, where widgets may be touched.
    TAcompanhamento *a = &m_trabalhador->Acompanhamento();
    connect(a, &TAcompanhamento::Progresso, ProgressBar, [this](int posicao, int) { ProgressBar->setValue(posicao); });
    connect(a, &TAcompanhamento::Linha, Mensagens, [this](const QString &linha) { Mensagens->addItem(linha); });
    connect(m_trabalhador, &TTrabalhador::Terminou, this, &TFormAtualizaEstatistica::Terminou);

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
    // The run writes into m_resumo: it ends before the window's members go.
    m_trabalhador->PararEEsperar();
}

bool TFormAtualizaEstatistica::Parado() const
{
    // Tells that a stop was asked for; the run may still be finishing the record it is on.
    return m_trabalhador->Acompanhamento().PararPedido();
}

void TFormAtualizaEstatistica::btnPararClick()
{
    // The button has two jobs. After a run with failures it reads "Fechar" and closes the window;
    // during a run it asks for the stop and the window stays until Terminou.
    if (!m_rodando) {
        accept();
        return;
    }
    m_trabalhador->Parar();
    // One request is enough. Terminou or the next Executar enables the button again.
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
    m_resumo = TResumoExecucao();
    Mensagens->clear();
    // 250 identifiers give the range 0 to 250; an empty list gives 0 to 1, because 0 to 0 would
    // turn the bar into a busy indicator.
    ProgressBar->setRange(0, int(qMax<qsizetype>(ids.size(), 1)));
    ProgressBar->setValue(0);
    btnParar->setText(QStringLiteral("Parar"));
    btnParar->setEnabled(true);
    // Set before the worker starts, since the button and reject() choose by this flag between
    // stopping the run and closing the window.
    m_rodando = true;

    // Captured here, on the window's thread; the worker connects with it.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    // Everything but the window itself is captured by value, so a later change to CriarAcesso or
    // VersoesLista does not reach a run under way. Through the window pointer the lambda touches
    // m_resumo alone, never a widget.
    m_trabalhador->Iniciar([this, tipo, ids, operacao, textos, configuracao, fabrica = CriarAcesso,
                            versoesLista = VersoesLista](TAcompanhamento &acompanhamento) {
        TExecucaoRegistros execucao;
        execucao.CriarAcesso = fabrica;
        execucao.VersoesLista = versoesLista;
        try {
            // The connection of this thread; what Banco() gives here until it ends.
            TDConexaoDaThread conexao(configuracao, &acompanhamento);
            m_resumo = execucao.Executar(tipo, ids, operacao, acompanhamento, textos);
        } catch (const TExcecao &e) {
            // The assignment above did not happen, so m_resumo is still the empty one set at the
            // start. With 40 identifiers it becomes Total 40 with one error more, and that error
            // makes Terminou keep the window open unless FecharAoTerminar is set.
            m_resumo.Total = int(ids.size());
            m_resumo.Erros += 1;
            m_resumo.Parado = true;
            // Each line goes to two places: the summary, whose last line Terminou puts in the
            // label, and the feedback object, which fills the message list.
            for (const QString &linha : {QStringLiteral("ERRO: ") + e.Mensagem(), textos.Abortado}) {
                m_resumo.Linhas << linha;
                acompanhamento.Escrever(linha);
            }
        }
    });
    // The main window's close waiting for this command: "Parar" on its wait
    // window stops the run too.
    LigarParadaDaEspera(this, [this] {
        if (m_rodando)
            btnPararClick();
    });
    // The event loop in here delivers the worker's queued signals, so the bar, the list and
    // Terminou work during this call.
    exec();

    if (m_trabalhador->Rodando()) {
        // Closed before the end: stop the run and wait for it.
        m_trabalhador->PararEEsperar();
        m_rodando = false;
    }
    // The rows stored are still listed (the status command does not read
    // the list again): the list takes the fingerprints of what was stored.
    TAvisoGravacao::Instancia().Avisar(tipo, m_resumo.RegistrosGravados, m_resumo.VersoesGravadas);
    return m_resumo;
}

void TFormAtualizaEstatistica::Terminou()
{
    // Clearing the flag first turns the button and Escape from stopping the run into closing the
    // window.
    m_rodando = false;
    if (m_resumo.Erros == 0 || FecharAoTerminar) {
        accept();
        return;
    }
    // last() may not be called on an empty list, hence the test.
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

namespace {

const QString TITULO_ESTATISTICAS = QStringLiteral("Atualizar Estatísticas");

TResumoExecucao ExecutarEstatisticas(QWidget *dono, int tipo, const TVetorPersistenteID &ids)
{
    TResumoExecucao r;
    {
        // The inner block destroys the progress window before the result box opens.
        TFormAtualizaEstatistica janela(dono);
        r = janela.Executar(tipo, ids, &TAtualizacaoEstatisticas::Atualizar, TextosEstatisticas());
    }
    // The total is the number of identifiers asked for, not the number reached: a run stopped
    // after saving 12 of 50 passes 12 and 50.
    MostrarInformacao(TAtualizacaoEstatisticas::Resultado(r.Gravados, int(ids.size()), r.Parado),
                      TITULO_ESTATISTICAS);
    return r;
}

}  // namespace

TResumoExecucao AtualizarEstatisticasRegistros(QWidget *dono, int tipo, const TVetorPersistenteID &ids)
{
    if (!TAtualizacaoEstatisticas::TipoAtendido(tipo) || ids.isEmpty())
        return {};
    if (!PodeAlterar())
        return {};
    return ExecutarEstatisticas(dono, tipo, ids);
}

TResumoExecucao AtualizarEstatisticasConsulta(QWidget *dono, int tipo, const TVetorPersistenteID &ids,
                                              qint64 totalConsulta)
{
    if (!TAtualizacaoEstatisticas::TipoAtendido(tipo) || ids.isEmpty())
        return {};
    if (!PodeAlterar())
        return {};
    // "Não" and "Cancelar" both end here, with an empty summary and nothing run.
    if (PerguntarSimNaoCancelar(TAtualizacaoEstatisticas::PerguntaConsulta(int(ids.size()), totalConsulta),
                                TITULO_ESTATISTICAS)
        != RESPOSTA_SIM)
        return {};
    return ExecutarEstatisticas(dono, tipo, ids);
}

bool AtualizarStatusSelecionados(QWidget *dono, int tipo, const TVetorPersistenteID &ids, TResumoExecucao *resumo,
                                 const TVersoesLista &versoesLista)
{
    if (!TAtualizacaoStatus::TipoAtendido(tipo) || ids.isEmpty())
        return false;
    int de = -1, para = -1;
    // The choice comes before the check of the user's right, so giving it up brings no refusal
    // box.
    if (!EscolherStatusSelecionado(dono, de, para))
        return false;
    if (!PodeAlterar())
        return false;
    TFormAtualizaEstatistica janela(dono);
    janela.VersoesLista = versoesLista;
    // The two codes are captured by value because the lambda runs on the worker.
    const TResumoExecucao r = janela.Executar(
        tipo, ids, [de, para](TBRegistro &registro) { return TAtualizacaoStatus::Substituir(registro, de, para); },
        TextosStatus());
    // Written after a run alone: when the function returns false the caller's summary keeps its
    // old contents.
    if (resumo)
        *resumo = r;
    return true;
}

TVetorPersistenteID IdentificadoresDoModelo(const QAbstractItemModel &modelo, int coluna)
{
    TVetorPersistenteID ids;
    // Covers the rows the model holds now; a model that fetches by pages gives those fetched so
    // far. As rows without a number are skipped, position k of the result need not be row k.
    for (int i = 0; i < modelo.rowCount(); ++i) {
        bool ok = false;
        const double id = modelo.data(modelo.index(i, coluna), Qt::EditRole).toDouble(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}
