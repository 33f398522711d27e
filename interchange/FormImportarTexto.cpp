/*
 * Turns an agency text file into records through an intermediate database, with conversion and
 * import in a single worker run. Feedback comes by two ways: the frame's own relator, and
 * m_conversao, whose signals move the wait window's counters, deliver the grain-size lines and
 * report a failure. A failure is not shown at once: Importar clears m_falha, the Falha signal
 * fills it and the frame's Terminou shows it. The worker holds a plain pointer to m_conversao, so
 * the dialog must outlive the run.
 */
#include "interchange/FormImportarTexto.h"
#include "shell/DialogosArquivo.h"

#include "interchange/FormProcPelvorin.h"
#include "interchange/logic/ImportacaoTexto.h"

#include "core/Mensagens.h"
#include "data/ArquivoDestino.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString TITULO = QStringLiteral("Importar");

QString EscolherArquivoTexto(QWidget *dono)
{
    return EscolherArquivoAbrir(dono, TITULO, FILTROS_IMPORTAR_TEXTO);
}

// Closing the box in another way, such as with Escape, counts as No, because only the Yes button
// gives true.
bool PerguntarSimNao(QWidget *dono, const QString &pergunta)
{
    return QMessageBox::question(dono, TITULO, pergunta, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// An ordinary save dialog: the proposed file need not exist yet.
QString EscolherArquivoErrosGranulometria(QWidget *dono)
{
    return EscolherArquivoSalvar(dono, TITULO, ARQUIVO_ERROS_GRANULOMETRIA, QStringLiteral("Arquivos texto (*.txt)"));
}

} // namespace

TFormImportarTexto::TFormImportarTexto(const QString &modo, QWidget *dono)
    : TFormQuadroTrabalho(TOpcoesTrabalho::Importacao(), dono),
      m_modo(modo)
{
    setObjectName(QStringLiteral("FormImportarTexto"));
    // The three dialogs are members read at the time of use, so they can be replaced once the
    // constructor has returned.
    EscolherArquivo = EscolherArquivoTexto;
    Perguntar = PerguntarSimNao;
    EscolherArquivoErros = EscolherArquivoErrosGranulometria;
    setWindowTitle(TITULO);

    gbArquivo = new QGroupBox(QStringLiteral("Arquivo de Intercâmbio"), this);
    edtCaminhoArq = new QLineEdit(gbArquivo);
    edtCaminhoArq->setObjectName(QStringLiteral("edtCaminhoArq"));
    edtCaminhoArq->setMinimumWidth(360);
    btnCaminhoArq = new QPushButton(QStringLiteral("..."), gbArquivo);
    btnCaminhoArq->setObjectName(QStringLiteral("btnCaminhoArq"));
    btnCaminhoArq->setAutoDefault(false);
    btnCaminhoArq->setFixedWidth(btnCaminhoArq->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    auto *rotulo = new QLabel(QStringLiteral("Nome do arquivo:"), gbArquivo);
    rotulo->setBuddy(edtCaminhoArq);
    chkBruto = new QCheckBox(QStringLiteral("Marcar registros importados como \"brutos\""), gbArquivo);
    chkBruto->setObjectName(QStringLiteral("chkBruto"));
    // An explicit hide is needed: a child left alone would appear together with its group.
    // Importar reads neither box.
    chkBruto->hide();
    chkRepetido = new QCheckBox(
        QStringLiteral("Checar se há registros repetidos na área de \"Registros Permanentes\""), gbArquivo);
    chkRepetido->setObjectName(QStringLiteral("chkRepetido"));
    chkRepetido->hide();
    auto *la = new QHBoxLayout(gbArquivo);
    la->addWidget(rotulo);
    la->addWidget(edtCaminhoArq, 1);
    la->addWidget(btnCaminhoArq);

    btnImportar = Montar(gbArquivo, {QStringLiteral("&Importar"), QStringLiteral("btnImportar"),
                         QStringLiteral("Status da Importação"), QStringLiteral("Importando:"), 180, true});

    // A child of the dialog, so Qt frees it. It has to exist before a run, because the handlers
    // below use it without testing the pointer.
    frmProc = new TFormProcPelvorin(this);

    connect(edtCaminhoArq, &QLineEdit::textChanged, this,
            [this](const QString &texto) { btnImportar->setEnabled(!texto.trimmed().isEmpty() && !Rodando()); });
    connect(btnCaminhoArq, &QPushButton::clicked, this, [this] {
        const QString escolhido = EscolherArquivo ? EscolherArquivo(this) : QString();
        if (!escolhido.isEmpty())
            edtCaminhoArq->setText(escolhido);
    });
    connect(btnImportar, &QPushButton::clicked, this, &TFormImportarTexto::Importar);
    // Hides the wait window whatever the conversion signalled last, so it does not stay open after
    // the run. The failure text waits until here, and its box therefore does not appear over a run
    // still in progress.
    connect(&Quadro(), &TQuadroTrabalho::Terminou, this, [this] {
        frmProc->hide();
        if (!m_falha.isEmpty())
            MostrarAviso(m_falha, TITULO);
    });
    connect(&m_conversao, &TAcompanhamentoConversao::EmConversao, this, [this](bool emAndamento) {
        if (emAndamento) {
            // Reset before showing, or the figures of the previous run would be seen until the
            // first progress signal.
            frmProc->MostrarContadores(0, 0);
            frmProc->show();
        } else {
            frmProc->hide();
        }
    });
    // The order of the two numbers is swapped: the signal gives processed lines first, the window
    // takes the total first. Progresso(30, 200) becomes MostrarContadores(200, 30).
    connect(&m_conversao, &TAcompanhamento::Progresso, this,
            [this](int processadas, int linhas) { frmProc->MostrarContadores(linhas, processadas); });
    connect(&m_conversao, &TAcompanhamentoConversao::ErrosGranulometria, this,
            &TFormImportarTexto::SalvarErrosGranulometria);
    // Keeps only the latest cause: a second failure in the same run replaces the first.
    connect(&m_conversao, &TAcompanhamentoConversao::Falha, this, [this](const QString &causa) { m_falha = causa; });
    PintarCaminho(true);
}

TFormImportarTexto::~TFormImportarTexto()
{
    // m_conversao and m_pasta are destroyed right after this body, and the worker uses the one by
    // pointer and the file in the other by path. It must have ended before they go.
    Quadro().PararEAguardar();
}

// An empty result means that the temporary folder is not usable; Importar relies on this to refuse
// the run.
QString TFormImportarTexto::Intermediario() const
{
    return m_pasta.Valida() ? m_pasta.Arquivo(INTERMEDIARIO_PELVORIN) : QString();
}

void TFormImportarTexto::PintarCaminho(bool habilitado)
{
    PintarFundo(edtCaminhoArq, habilitado);
}

void TFormImportarTexto::HabilitarControles(bool habilitado)
{
    edtCaminhoArq->setEnabled(habilitado);
    btnCaminhoArq->setEnabled(habilitado);
    btnImportar->setEnabled(habilitado && !edtCaminhoArq->text().trimmed().isEmpty());
    btnParar->setEnabled(!habilitado);
    PintarCaminho(habilitado);
}

// Answering No or cancelling the save dialog writes nothing, and the lines are not kept for a
// later try.
void TFormImportarTexto::SalvarErrosGranulometria(const QStringList &linhas)
{
    if (!Perguntar || !Perguntar(this, PERGUNTA_ERROS_GRANULOMETRIA))
        return;
    const QString arquivo = EscolherArquivoErros ? EscolherArquivoErros(this) : QString();
    if (arquivo.isEmpty())
        return;
    // The last line gets its line feed too: "a" and "b" give the four bytes of "a\nb\n". Text goes
    // out as UTF-8.
    QByteArray bytes;
    for (const QString &linha : linhas)
        bytes += linha.toUtf8() + '\n';
    // The method runs as a slot, and Qt does not support exceptions that leave a slot, so a failed
    // write ends here as a message.
    try {
        GravarArquivoDestino(arquivo, bytes);
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), TITULO);
    }
}

void TFormImportarTexto::Importar()
{
    if (Rodando())
        return;
    const QString texto = edtCaminhoArq->text().trimmed();
    if (texto.isEmpty())
        return;
    // Checked before the status group appears, so that a refusal leaves the dialog as it was.
    if (Intermediario().isEmpty()) {
        MostrarAviso(QStringLiteral("Não foi possível criar a pasta do banco de dados intermediário."), TITULO);
        return;
    }
    MostrarStatus();
    // Without this, the failure of an earlier run would be shown again at the end of one that went
    // well.
    m_falha.clear();
    const QString intermediario = Intermediario();
    // A pointer to the member alone, so the lambda does not capture the dialog. It stays valid
    // because the destructor deals with the worker first.
    TAcompanhamentoConversao *conversao = &m_conversao;
    Quadro().Iniciar([texto, intermediario, conversao](TAcompanhamento &relator) {
        TImportacaoTexto run;
        run.Texto = texto;
        run.Intermediario = intermediario;
        run.Conversao = conversao;
        run.Executar(relator);
    });
}

void AbrirImportarTexto(const QString &modo)
{
    auto dialogo = std::make_unique<TFormImportarTexto>(modo, QApplication::activeWindow());
    dialogo->exec();
}
