/*
 * Gathers interchange files and three options and imports them in one worker run. The list widget
 * is the only store of the paths: adding files, enabling the command and starting a run all go by
 * its count. At the start the paths and options are copied out of the widgets on the dialog's
 * thread, and the worker fills an import object of its own from those copies. The right to alter
 * records is applied twice, in the box when the dialog is built and again when a run starts.
 */
#include "interchange/FormImportar.h"
#include "shell/DialogosArquivo.h"

#include "interchange/logic/ImportarThread.h"

#include "core/Mensagens.h"
#include "core/Usuario.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

QStringList EscolherArquivosIntercambio(QWidget *dono)
{
    return EscolherArquivosAbrir(dono, QStringLiteral("Importar"), FILTROS_IMPORTAR_INTERCAMBIO);
}

} // namespace

TFormImportar::TFormImportar(const QString &modo, QWidget *dono)
    : TFormQuadroTrabalho(TOpcoesTrabalho::Importacao(), dono),
      m_modo(modo)
{
    setObjectName(QStringLiteral("FormImportar"));
    // Replaceable like the dialog of the export: AcrescentarArquivos reads the member at each call
    // and takes an empty function as a cancelled choice.
    EscolherArquivos = EscolherArquivosIntercambio;
    setWindowTitle(QStringLiteral("Importar"));

    gbArquivo = new QGroupBox(QStringLiteral("Arquivo(s) de Intercâmbio"), this);
    lstArquivos = new QListWidget(gbArquivo);
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    lstArquivos->setMinimumWidth(360);
    // Room for five lines of text plus 8 pixels: a font 16 pixels high gives 16 * 5 + 8 = 88. The
    // height is fixed, so a longer list scrolls.
    lstArquivos->setFixedHeight(lstArquivos->fontMetrics().height() * 5 + 8);
    btnCaminhoArq = new QPushButton(QStringLiteral("..."), gbArquivo);
    btnCaminhoArq->setObjectName(QStringLiteral("btnCaminhoArq"));
    btnCaminhoArq->setAutoDefault(false);
    btnCaminhoArq->setFixedWidth(btnCaminhoArq->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    auto *rotulo = new QLabel(QStringLiteral("Nome do arquivo:"), gbArquivo);
    rotulo->setBuddy(lstArquivos);
    chkBruto = new QCheckBox(QStringLiteral("Marcar registros importados como \"brutos\""), gbArquivo);
    chkBruto->setObjectName(QStringLiteral("chkBruto"));
    chkRepetido = new QCheckBox(
        QStringLiteral("Checar se há registros repetidos na área de \"Registros Permanentes\""), gbArquivo);
    chkRepetido->setObjectName(QStringLiteral("chkRepetido"));
    chkGravarLocal = new QCheckBox(QStringLiteral("Gravar dados no arquivo de Intercâmbio"), gbArquivo);
    chkGravarLocal->setObjectName(QStringLiteral("chkGravarLocal"));
    auto *la = new QGridLayout(gbArquivo);
    la->addWidget(rotulo, 0, 0, 1, 2);
    la->addWidget(lstArquivos, 1, 0);
    la->addWidget(btnCaminhoArq, 1, 1, Qt::AlignTop);
    la->addWidget(chkBruto, 2, 0, 1, 2);
    la->addWidget(chkRepetido, 3, 0, 1, 2);
    la->addWidget(chkGravarLocal, 4, 0, 1, 2);
    // The column of the list takes the spare width and the "..." button keeps its own.
    la->setColumnStretch(0, 1);

    btnImportar = Montar(gbArquivo, {QStringLiteral("&Importar"), QStringLiteral("btnImportar"),
                         QStringLiteral("Status da importação"), QStringLiteral("Importando:"), 180, false});

    // A user who may not alter records can only import into the file itself.
    if (!Usuario().PodeAlterar()) {
        // Disabling a check box does not alter its state, so the forced mark stays visible and the
        // user cannot take it off.
        chkGravarLocal->setChecked(true);
        chkGravarLocal->setEnabled(false);
    }

    connect(btnCaminhoArq, &QPushButton::clicked, this, &TFormImportar::AcrescentarArquivos);
    connect(btnImportar, &QPushButton::clicked, this, &TFormImportar::Importar);
    PintarLista(true);
}

TFormImportar::~TFormImportar()
{
    // The worker has to be finished with while this class still exists, because the frame may call
    // back into its overrides.
    Quadro().PararEAguardar();
}

// Gives the paths in row order, repeated ones included, as a list that no longer depends on the
// widget.
QStringList TFormImportar::Arquivos() const
{
    QStringList arquivos;
    for (int i = 0; i < lstArquivos->count(); ++i)
        arquivos << lstArquivos->item(i)->text();
    return arquivos;
}

void TFormImportar::AcrescentarArquivos()
{
    const QStringList escolhidos = EscolherArquivos ? EscolherArquivos(this) : QStringList();
    // Nothing removes a path; the same one may come twice.
    lstArquivos->addItems(escolhidos);
    // Goes by the total and not by what was just chosen: with two files listed, cancelling the
    // dialog still leaves the command enabled.
    btnImportar->setEnabled(lstArquivos->count() > 0 && !Rodando());
}

void TFormImportar::PintarLista(bool habilitado)
{
    PintarFundo(lstArquivos, habilitado);
}

// chkGravarLocal is not touched here: enabling it after a run would give back the choice the
// constructor takes from a user who may not alter records. A change to it during a run has no
// effect on that run, which already holds its value.
void TFormImportar::HabilitarControles(bool habilitado)
{
    lstArquivos->setEnabled(habilitado);
    btnCaminhoArq->setEnabled(habilitado);
    chkBruto->setEnabled(habilitado);
    chkRepetido->setEnabled(habilitado);
    btnImportar->setEnabled(habilitado && lstArquivos->count() > 0);
    btnParar->setEnabled(!habilitado);
    PintarLista(habilitado);
}

// Tests again what the button's state implies, since the method is public and can be called
// without a click.
void TFormImportar::Importar()
{
    if (Rodando() || lstArquivos->count() == 0)
        return;
    MostrarStatus();
    // Widgets may be read only on the interface thread, so the values are taken here and not
    // inside the worker.
    const QStringList arquivos = Arquivos();
    const bool bruto = chkBruto->isChecked();
    const bool repetido = chkRepetido->isChecked();
    // The rule holds whatever the box shows: without the right, into the file.
    const bool gravarLocal = chkGravarLocal->isChecked() || !Usuario().PodeAlterar();
    // The box of an unknown version: shown on this thread, the worker goes on.
    std::function<void()> aviso = [] {
        // The context is qApp and not the dialog, and nothing is captured, so the posted call
        // stays valid even if the dialog is closed before it is delivered.
        QMetaObject::invokeMethod(
            qApp, [] { MostrarInformacao(MENSAGEM_VERSAO_DESCONHECIDA, QStringLiteral("Importar")); },
            Qt::QueuedConnection);
    };
    // All captures are by value. AoCopiarAccess is copied as it is now; replacing the member later
    // affects only the next run.
    Quadro().Iniciar([arquivos, bruto, repetido, gravarLocal, aviso,
                      aoCopiar = AoCopiarAccess](TAcompanhamento &relator) {
        // Created inside the run, so this object carries nothing over from one import to the next.
        TImportarThread importar;
        importar.Arquivos = arquivos;
        importar.Bruto = bruto;
        importar.Repetido = repetido;
        importar.GravarLocal = gravarLocal;
        importar.AvisoVersao = aviso;
        importar.AoCopiarAccess = aoCopiar;
        importar.ImportarArquivos(relator);
    });
}

void AbrirImportar(const QString &modo)
{
    // exec blocks until the dialog closes. Leaving the scope then runs the destructor, and with it
    // PararEAguardar, before control goes back to the caller.
    auto dialogo = std::make_unique<TFormImportar>(modo, QApplication::activeWindow());
    dialogo->exec();
}
