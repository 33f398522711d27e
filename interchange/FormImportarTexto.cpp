#include "interchange/FormImportarTexto.h"

#include "interchange/FormProcPelvorin.h"
#include "interchange/logic/ImportacaoTexto.h"

#include "core/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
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
}

std::function<QString(QWidget *)> TFormImportarTexto::EscolherArquivo = [](QWidget *dono) {
    return QFileDialog::getOpenFileName(dono, TITULO, QString(), FILTROS_IMPORTAR_TEXTO);
};

std::function<bool(QWidget *, const QString &)> TFormImportarTexto::Perguntar = [](QWidget *dono,
                                                                                   const QString &pergunta) {
    return QMessageBox::question(dono, TITULO, pergunta, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
};

// An ordinary save dialog: the proposed file need not exist yet.
std::function<QString(QWidget *)> TFormImportarTexto::EscolherArquivoErros = [](QWidget *dono) {
    return QFileDialog::getSaveFileName(dono, TITULO, ARQUIVO_ERROS_GRANULOMETRIA,
                                        QStringLiteral("Arquivos texto (*.txt)"));
};

TFormImportarTexto::TFormImportarTexto(const QString &modo, QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint),
      m_modo(modo), m_falha(std::make_shared<QString>()), m_quadro(*this, TOpcoesTrabalho::Importacao())
{
    setObjectName(QStringLiteral("FormImportarTexto"));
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
    chkBruto->hide();
    chkRepetido = new QCheckBox(
        QStringLiteral("Checar se há registros repetidos na área de \"Registros Permanentes\""), gbArquivo);
    chkRepetido->setObjectName(QStringLiteral("chkRepetido"));
    chkRepetido->hide();
    auto *la = new QHBoxLayout(gbArquivo);
    la->addWidget(rotulo);
    la->addWidget(edtCaminhoArq, 1);
    la->addWidget(btnCaminhoArq);

    btnImportar = new QPushButton(QStringLiteral("&Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnImportar->setDefault(true);
    btnImportar->setEnabled(false);
    btnParar = new QPushButton(QStringLiteral("&Parar"), this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setEnabled(false);
    btnParar->setAutoDefault(false);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnParar);
    botoes->addWidget(btnFechar);
    botoes->addStretch();

    gbStatus = new QGroupBox(QStringLiteral("Status da Importação"), this);
    gbStatus->setObjectName(QStringLiteral("gbStatus"));
    lblTipoRegistro = new QLabel(gbStatus);
    lblTipoRegistro->setObjectName(QStringLiteral("lblTipoRegistro"));
    lblNumRegistro = new QLabel(gbStatus);
    lblNumRegistro->setObjectName(QStringLiteral("lblNumRegistro"));
    memMsg = new QPlainTextEdit(gbStatus);
    memMsg->setObjectName(QStringLiteral("memMsg"));
    memMsg->setReadOnly(true);
    memMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMsg->setMinimumHeight(180);
    auto *ls = new QGridLayout(gbStatus);
    ls->addWidget(new QLabel(QStringLiteral("Importando:"), gbStatus), 0, 0);
    ls->addWidget(lblTipoRegistro, 0, 1);
    ls->addWidget(new QLabel(QStringLiteral("Registro:"), gbStatus), 1, 0);
    ls->addWidget(lblNumRegistro, 1, 1);
    ls->addWidget(new QLabel(QStringLiteral("Mensagens:"), gbStatus), 2, 0, 1, 2);
    ls->addWidget(memMsg, 3, 0, 1, 2);
    ls->setColumnStretch(1, 1);
    gbStatus->hide();

    auto *topo = new QHBoxLayout;
    topo->addWidget(gbArquivo, 1);
    topo->addLayout(botoes);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(gbStatus, 1);
    principal->setSizeConstraint(QLayout::SetFixedSize);

    frmProc = new TFormProcPelvorin(this);

    connect(edtCaminhoArq, &QLineEdit::textChanged, this,
            [this](const QString &texto) { btnImportar->setEnabled(!texto.trimmed().isEmpty() && !Rodando()); });
    connect(btnCaminhoArq, &QPushButton::clicked, this, [this] {
        const QString escolhido = EscolherArquivo ? EscolherArquivo(this) : QString();
        if (!escolhido.isEmpty())
            edtCaminhoArq->setText(escolhido);
    });
    connect(btnImportar, &QPushButton::clicked, this, &TFormImportarTexto::Importar);
    connect(btnParar, &QPushButton::clicked, this, &TFormImportarTexto::Parar);
    connect(btnFechar, &QPushButton::clicked, this, &TFormImportarTexto::reject);
    connect(&m_quadro, &TQuadroTrabalho::Terminou, this, [this] {
        frmProc->hide();
        if (!m_falha->isEmpty())
            MostrarAviso(*m_falha, TITULO);
    });
    PintarCaminho(true);
}

TFormImportarTexto::~TFormImportarTexto()
{
    m_quadro.PararEAguardar();
}

QString TFormImportarTexto::Intermediario() const
{
    return m_pasta.isValid() ? m_pasta.filePath(INTERMEDIARIO_PELVORIN) : QString();
}

void TFormImportarTexto::PintarCaminho(bool habilitado)
{
    QPalette p = edtCaminhoArq->palette();
    p.setColor(QPalette::Base, palette().color(habilitado ? QPalette::Base : QPalette::Button));
    edtCaminhoArq->setPalette(p);
}

void TFormImportarTexto::HabilitarControles(bool habilitado)
{
    edtCaminhoArq->setEnabled(habilitado);
    btnCaminhoArq->setEnabled(habilitado);
    btnImportar->setEnabled(habilitado && !edtCaminhoArq->text().trimmed().isEmpty());
    btnParar->setEnabled(!habilitado);
    PintarCaminho(habilitado);
}

void TFormImportarTexto::MostrarTipoRegistro(const QString &nome)
{
    lblTipoRegistro->setText(nome);
}

void TFormImportarTexto::MostrarContador(const QString &texto)
{
    lblNumRegistro->setText(texto);
}

void TFormImportarTexto::MostrarMensagem(const QString &linha)
{
    memMsg->appendPlainText(linha);
    memMsg->verticalScrollBar()->setValue(memMsg->verticalScrollBar()->maximum());
}

void TFormImportarTexto::MostrarStatus()
{
    if (gbStatus->isVisible())
        return;
    gbStatus->show();
    adjustSize();
    if (QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QRect r = frameGeometry();
        if (r.bottom() > area.bottom())
            move(x(), qMax(area.top(), y() - (r.bottom() - area.bottom())));
    }
}

void TFormImportarTexto::SalvarErrosGranulometria(const QStringList &linhas)
{
    if (!Perguntar || !Perguntar(this, PERGUNTA_ERROS_GRANULOMETRIA))
        return;
    const QString arquivo = EscolherArquivoErros ? EscolherArquivoErros(this) : QString();
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        MostrarAviso(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()), TITULO);
        return;
    }
    for (const QString &linha : linhas)
        f.write(linha.toUtf8() + '\n');
}

void TFormImportarTexto::Importar()
{
    if (Rodando())
        return;
    const QString texto = edtCaminhoArq->text().trimmed();
    if (texto.isEmpty())
        return;
    if (Intermediario().isEmpty()) {
        MostrarAviso(QStringLiteral("Não foi possível criar a pasta do banco de dados intermediário."), TITULO);
        return;
    }
    MostrarStatus();
    m_falha->clear();
    const QString intermediario = Intermediario();
    const std::shared_ptr<QString> falha = m_falha;
    // The worker's reports for this dialog, handed to the GUI thread.
    TFormImportarTexto *janela = this;
    m_quadro.Iniciar([texto, intermediario, falha, janela](TRelatorImportacao &relator) {
        TImportacaoTexto run;
        run.Texto = texto;
        run.Intermediario = intermediario;
        run.Conversao = [janela](bool mostrar) {
            QMetaObject::invokeMethod(
                janela,
                [janela, mostrar] {
                    if (mostrar) {
                        janela->frmProc->MostrarContadores(0, 0);
                        janela->frmProc->show();
                    } else {
                        janela->frmProc->hide();
                    }
                },
                Qt::QueuedConnection);
        };
        run.ProgressoConversao = [janela](int linhas, int processadas) {
            QMetaObject::invokeMethod(
                janela, [janela, linhas, processadas] { janela->frmProc->MostrarContadores(linhas, processadas); },
                Qt::QueuedConnection);
        };
        run.ErrosGranulometria = [janela](const QStringList &linhas) {
            QMetaObject::invokeMethod(janela, [janela, linhas] { janela->SalvarErrosGranulometria(linhas); },
                                      Qt::QueuedConnection);
        };
        run.Falha = [falha](const QString &causa) { *falha = causa; };
        run.Executar(relator);
    });
}

void TFormImportarTexto::Parar()
{
    m_quadro.Parar();
}

void TFormImportarTexto::closeEvent(QCloseEvent *evento)
{
    m_quadro.PararEAguardar();
    QDialog::closeEvent(evento);
}

void TFormImportarTexto::reject()
{
    m_quadro.PararEAguardar();
    QDialog::reject();
}

void AbrirImportarTexto(const QString &modo)
{
    auto dialogo = std::make_unique<TFormImportarTexto>(modo, QApplication::activeWindow());
    dialogo->exec();
}
