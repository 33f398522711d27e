/*
 * Lets the user send a fixed set of record identifiers of one kind to an interchange file. The
 * path box steers the flow: text that is not blank enables the command, which settles the path,
 * asks about a file already there and then starts the worker. The worker receives copies and
 * builds its own export object, so it reads no widget and no member of the dialog.
 */
#include "interchange/FormExportar.h"
#include "shell/DialogosArquivo.h"

#include "interchange/logic/ExportarThread.h"

#include "core/Config.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

QString EscolherArquivoExportacao(QWidget *dono)
{
    // Whether a file that exists is replaced or added to is asked by the export itself.
    return EscolherArquivoSalvar(dono, QStringLiteral("Exportar"), ARQUIVO_INTERCAMBIO_PADRAO, FILTRO_INTERCAMBIO,
                                 TSubstituicao::SemConfirmar);
}

} // namespace

TFormExportar::TFormExportar(const TVetorPersistenteID &ids, TTipoRegistro tipo, QWidget *dono)
    : TFormQuadroTrabalho(TOpcoesTrabalho::Exportacao(), dono),
      m_ids(ids), m_tipo(tipo)
{
    setObjectName(QStringLiteral("FormExportar"));
    // The click handler reads this member at the moment of the click, so a replacement set after
    // construction takes effect.
    EscolherArquivo = EscolherArquivoExportacao;
    setWindowTitle(QStringLiteral("Exportar"));

    gbArquivo = new QGroupBox(QStringLiteral("Arquivo de intercâmbio"), this);
    edtCaminhoArq = new QLineEdit(gbArquivo);
    edtCaminhoArq->setObjectName(QStringLiteral("edtCaminhoArq"));
    edtCaminhoArq->setMinimumWidth(320);
    btnCaminhoArq = new QPushButton(QStringLiteral("..."), gbArquivo);
    btnCaminhoArq->setObjectName(QStringLiteral("btnCaminhoArq"));
    btnCaminhoArq->setAutoDefault(false);
    // Text width plus 24 pixels: dots that measure 12 pixels give a button of 36.
    btnCaminhoArq->setFixedWidth(btnCaminhoArq->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    auto *rotulo = new QLabel(QStringLiteral("Nome do arquivo:"), gbArquivo);
    rotulo->setBuddy(edtCaminhoArq);
    auto *la = new QHBoxLayout(gbArquivo);
    la->addWidget(rotulo);
    la->addWidget(edtCaminhoArq, 1);
    la->addWidget(btnCaminhoArq);

    // Has to come before the connections below, which need the button it returns.
    btnExportar = Montar(gbArquivo, {QStringLiteral("&Exportar"), QStringLiteral("btnExportar"),
                         QStringLiteral("Status da exportação"), QStringLiteral("Exportando:"), 160, true});

    // Spaces alone count as blank. setText from code emits textChanged too, so a run in progress
    // has to be tested here as well as in HabilitarControles.
    connect(edtCaminhoArq, &QLineEdit::textChanged, this,
            [this](const QString &texto) { btnExportar->setEnabled(!texto.trimmed().isEmpty() && !Rodando()); });
    // Cancelling returns an empty path and keeps the text already typed. The function is tested
    // first because calling an empty std::function throws.
    connect(btnCaminhoArq, &QPushButton::clicked, this, [this] {
        const QString escolhido = EscolherArquivo ? EscolherArquivo(this) : QString();
        if (!escolhido.isEmpty())
            edtCaminhoArq->setText(escolhido);
    });
    connect(btnExportar, &QPushButton::clicked, this, &TFormExportar::Exportar);
    PintarCaminho(true);
}

TFormExportar::~TFormExportar()
{
    // Done in this destructor and not left to the base: once the derived part is gone, a virtual
    // call no longer reaches HabilitarControles of this class.
    Quadro().PararEAguardar();
}

void TFormExportar::PintarCaminho(bool habilitado)
{
    PintarFundo(edtCaminhoArq, habilitado);
}

void TFormExportar::HabilitarControles(bool habilitado)
{
    edtCaminhoArq->setEnabled(habilitado);
    btnCaminhoArq->setEnabled(habilitado);
    // Leaving the running state is not enough to enable the command: with a blank path it stays
    // disabled.
    btnExportar->setEnabled(habilitado && !edtCaminhoArq->text().trimmed().isEmpty());
    btnParar->setEnabled(!habilitado);
    PintarCaminho(habilitado);
}

// The refusals come before MostrarStatus, so a cancelled export changes at most the text of the
// path box.
void TFormExportar::Exportar()
{
    if (Rodando())
        return;
    const QString caminho = CaminhoArquivoIntercambio(edtCaminhoArq->text());
    if (caminho.isEmpty())
        return;
    // The box now shows the same path that the question names and the worker writes.
    edtCaminhoArq->setText(caminho);
    // A file that exists: replaced (Sim) or added to (Não), never added to unasked.
    bool substituir = false;
    if (QFileInfo::exists(caminho)) {
        // Closing the question without Sim or Não ends the command with nothing started. When no
        // file exists the question is skipped and substituir stays false.
        const int resposta = PerguntarSimNaoCancelar(PerguntaArquivoExistente(caminho), windowTitle());
        if (resposta != RESPOSTA_SIM && resposta != RESPOSTA_NAO)
            return;
        substituir = resposta == RESPOSTA_SIM;
    }
    MostrarStatus();
    // Locals for the lambda to copy, so that it does not capture the dialog. The setting is read
    // here too, and a change made during the run does not reach it.
    const TVetorPersistenteID ids = m_ids;
    const TTipoRegistro tipo = m_tipo;
    const bool inventario = Config().ExportaDadosInventario;
    Quadro().Iniciar([caminho, ids, tipo, inventario, substituir](TAcompanhamento &relator) {
        TExportarThread exportar(caminho, ids, tipo, inventario, substituir);
        exportar.ExportarRegistros(relator);
    });
}

void AbrirExportar(const TVetorPersistenteID &ids, TTipoRegistro tipo)
{
    // The unique_ptr destroys the dialog when exec returns, even if it has a parent window: a
    // deleted child leaves its parent's list, so it is not freed twice.
    auto dialogo = std::make_unique<TFormExportar>(ids, tipo, QApplication::activeWindow());
    dialogo->exec();
}
