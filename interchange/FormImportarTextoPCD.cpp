/*
 * Imports data-logger text files of a type the user picks. The chosen paths and the text of the
 * box are kept apart: m_arquivos holds the paths, the box shows a text made from them, and
 * Arquivos() puts the two together when a run starts. The type text serves twice, to show the
 * matching format while it is being chosen and to fill the request. Importar refuses a bad type,
 * an empty choice and a missing folder in that order, then gives the worker a complete copy of the
 * request.
 */
#include "interchange/FormImportarTextoPCD.h"

#include "interchange/logic/ImportacaoPCD.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "shell/DialogosArquivo.h"

#include "core/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString TITULO_PCD = QStringLiteral("Importar");

QStringList EscolherArquivosPCD(QWidget *dono)
{
    return EscolherArquivosAbrir(dono, TITULO_PCD, FILTROS_IMPORTAR_PCD);
}

} // namespace

TFormImportarTextoPCD::TFormImportarTextoPCD(const QString &modo, QWidget *dono)
    : TFormQuadroTrabalho(TOpcoesTrabalho::Importacao(), dono),
      m_modo(modo)
{
    setObjectName(QStringLiteral("FormImportarTextoPCD"));
    EscolherArquivos = EscolherArquivosPCD;
    // The clock is a member so that a fixed time can be put in its place, which makes the name of
    // the log predictable.
    Agora = [] { return QDateTime::currentDateTime(); };
    setWindowTitle(TITULO_PCD);

    gbArquivo = new QGroupBox(QStringLiteral("Arquivo de Intercâmbio"), this);
    lblCaminhoArq = new QLabel(QStringLiteral("Nome do arquivo:"), gbArquivo);
    edtCaminhoArq = new QLineEdit(gbArquivo);
    edtCaminhoArq->setObjectName(QStringLiteral("edtCaminhoArq"));
    edtCaminhoArq->setMinimumWidth(360);
    lblCaminhoArq->setBuddy(edtCaminhoArq);
    btnCaminhoArq = new QPushButton(QStringLiteral("..."), gbArquivo);
    btnCaminhoArq->setObjectName(QStringLiteral("btnCaminhoArq"));
    btnCaminhoArq->setAutoDefault(false);
    btnCaminhoArq->setFixedWidth(btnCaminhoArq->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    lblTipoArquivo = new QLabel(QStringLiteral("Selecione o tipo de arquivo:"), gbArquivo);
    CbxTipoArquivo = new QComboBox(gbArquivo);
    CbxTipoArquivo->setObjectName(QStringLiteral("CbxTipoArquivo"));
    // Editable so that the box can show a prompt that is not one of its items. NoInsert keeps
    // typed text from being added to the list on Enter.
    CbxTipoArquivo->setEditable(true);
    CbxTipoArquivo->setInsertPolicy(QComboBox::NoInsert);
    CbxTipoArquivo->addItems(TiposArquivoPCD());
    // Filling an empty combo box selects its first item, and this undoes that. It must precede the
    // prompt, because changing the index rewrites the edit text and would wipe it.
    CbxTipoArquivo->setCurrentIndex(-1);
    CbxTipoArquivo->setEditText(TIPO_PCD_SELECIONE);
    lblTipoArquivo->setBuddy(CbxTipoArquivo);
    lblpadrao = new QLabel(QStringLiteral("Formato dos Arquivos :"), gbArquivo);
    LstFormato = new QListWidget(gbArquivo);
    LstFormato->setObjectName(QStringLiteral("LstFormato"));
    QFont negrito = LstFormato->font();
    negrito.setBold(true);
    LstFormato->setFont(negrito);
    LstFormato->setMinimumHeight(150);
    // The list only displays lines, so neither Tab nor a click takes the focus to it.
    LstFormato->setFocusPolicy(Qt::NoFocus);

    auto *grade = new QGridLayout(gbArquivo);
    grade->addWidget(lblCaminhoArq, 0, 0);
    grade->addWidget(edtCaminhoArq, 0, 1);
    grade->addWidget(btnCaminhoArq, 0, 2);
    grade->addWidget(lblTipoArquivo, 1, 0);
    grade->addWidget(CbxTipoArquivo, 1, 1, 1, 2);
    grade->addWidget(lblpadrao, 2, 0, 1, 3);
    grade->addWidget(LstFormato, 3, 0, 1, 3);
    // The middle column absorbs the spare width, so the path box grows while the labels and the
    // "..." button do not.
    grade->setColumnStretch(1, 1);

    btnImportar = Montar(gbArquivo, {QStringLiteral("&Importar"), QStringLiteral("btnImportar"),
                         QStringLiteral("Status da Importação"), QStringLiteral("Importando:"), 180, true});

    connect(edtCaminhoArq, &QLineEdit::textChanged, this,
            [this](const QString &texto) { btnImportar->setEnabled(!texto.trimmed().isEmpty() && !Rodando()); });
    // The run reads the files chosen in the dialog, with their folders: text
    // typed into the box only enables the command (the box shows several
    // files by their names alone, which would be read from the working folder).
    connect(btnCaminhoArq, &QPushButton::clicked, this, &TFormImportarTextoPCD::EscolherArquivosClick);
    // Connected after the prompt is set, so building the dialog does not call MostrarFormato.
    // Picking an item and typing both emit this signal.
    connect(CbxTipoArquivo, &QComboBox::currentTextChanged, this, &TFormImportarTextoPCD::MostrarFormato);
    connect(btnImportar, &QPushButton::clicked, this, &TFormImportarTextoPCD::Importar);
    PintarCaminho(true);
}

TFormImportarTextoPCD::~TFormImportarTextoPCD()
{
    // The worker writes under the folder of m_pasta, a member destroyed right after this body, so
    // it has to be finished here.
    Quadro().PararEAguardar();
}

// Empty when the folder is not usable. Importar tests that before it starts anything.
QString TFormImportarTextoPCD::Intermediario() const
{
    return m_pasta.Valida() ? m_pasta.Arquivo(INTERMEDIARIO_PCD) : QString();
}

void TFormImportarTextoPCD::PintarCaminho(bool habilitado)
{
    PintarFundo(edtCaminhoArq, habilitado);
}

void TFormImportarTextoPCD::HabilitarControles(bool habilitado)
{
    edtCaminhoArq->setEnabled(habilitado);
    btnCaminhoArq->setEnabled(habilitado);
    CbxTipoArquivo->setEnabled(habilitado);
    // The command depends on the path text alone; the type is checked only when Importar runs.
    btnImportar->setEnabled(habilitado && !edtCaminhoArq->text().trimmed().isEmpty());
    btnParar->setEnabled(!habilitado);
    PintarCaminho(habilitado);
}

// For a text that has no format the list keeps the lines it had, so a half-typed type does not
// blank it.
void TFormImportarTextoPCD::MostrarFormato(const QString &tipo)
{
    QStringList linhas;
    if (!FormatoArquivoPCD(tipo, linhas))
        return;
    LstFormato->clear();
    LstFormato->addItems(linhas);
}

void TFormImportarTextoPCD::EscolherArquivosClick()
{
    const QStringList escolhidos = EscolherArquivos ? EscolherArquivos(this) : QStringList();
    if (escolhidos.isEmpty())
        return;
    // Paths and text change together, because Arquivos() reads one against the other. A cancelled
    // dialog has already returned and leaves both as they were.
    m_arquivos = escolhidos;
    edtCaminhoArq->setText(TextoArquivosPCD(escolhidos));
}

// Worked out anew at each call from the current text, so an edit made after the choice is taken
// into account.
QStringList TFormImportarTextoPCD::Arquivos() const
{
    return ArquivosDoCaminhoPCD(edtCaminhoArq->text(), m_arquivos);
}

void TFormImportarTextoPCD::Importar()
{
    if (Rodando())
        return;
    const QString tipo = CbxTipoArquivo->currentText();
    // An empty message means that the type is accepted; any other text is the reason for refusal
    // and is shown as it stands.
    const QString mensagem = MensagemTipoPCD(tipo);
    if (!mensagem.isEmpty()) {
        MostrarInformacao(mensagem, TITULO_PCD);
        return;
    }
    const QStringList arquivos = Arquivos();
    // Also protects arquivos.first() below, which must not be called on an empty list.
    if (arquivos.isEmpty())
        return;
    if (Intermediario().isEmpty()) {
        MostrarAviso(QStringLiteral("Não foi possível criar a pasta do banco de dados intermediário."), TITULO_PCD);
        return;
    }
    MostrarStatus();
    // Named once per run from the first file and the present time. The dialog keeps the name in
    // m_log and the request carries the same one, so the two cannot differ.
    m_log = ArquivoLogPCD(arquivos.first(), Agora ? Agora() : QDateTime::currentDateTime());
    TImportacaoPCD run;
    run.Tipo = tipo;
    run.Arquivos = arquivos;
    run.Intermediario = Intermediario();
    run.Log = m_log;
    // The lambda owns a copy, since the local run ends with this method. Captured copies are const
    // unless the lambda is mutable, and Executar is called on that copy.
    Quadro().Iniciar([run](TAcompanhamento &relator) mutable { run.Executar(relator); });
}

void AbrirImportarTextoPCD(const QString &modo)
{
    // The parent is whichever window is active now, or none if the application has no active
    // window.
    auto dialogo = std::make_unique<TFormImportarTextoPCD>(modo, QApplication::activeWindow());
    dialogo->exec();
}
