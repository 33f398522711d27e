#include "interchange/FormExportar.h"

#include "interchange/logic/ExportarThread.h"

#include "core/Config.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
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

TFormExportar::TEscolherArquivo TFormExportar::EscolherArquivo = [](QWidget *dono) {
    return QFileDialog::getSaveFileName(dono, QStringLiteral("Exportar"), ARQUIVO_INTERCAMBIO_PADRAO,
                                        FILTRO_INTERCAMBIO, nullptr, QFileDialog::DontConfirmOverwrite);
};

TFormExportar::TFormExportar(const TVetorPersistenteID &ids, TTipoRegistro tipo, QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint),
      m_ids(ids), m_tipo(tipo), m_quadro(*this, TOpcoesTrabalho::Exportacao())
{
    setObjectName(QStringLiteral("FormExportar"));
    setWindowTitle(QStringLiteral("Exportar"));

    gbArquivo = new QGroupBox(QStringLiteral("Arquivo de intercâmbio"), this);
    edtCaminhoArq = new QLineEdit(gbArquivo);
    edtCaminhoArq->setObjectName(QStringLiteral("edtCaminhoArq"));
    edtCaminhoArq->setMinimumWidth(320);
    btnCaminhoArq = new QPushButton(QStringLiteral("..."), gbArquivo);
    btnCaminhoArq->setObjectName(QStringLiteral("btnCaminhoArq"));
    btnCaminhoArq->setAutoDefault(false);
    btnCaminhoArq->setFixedWidth(btnCaminhoArq->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    auto *rotulo = new QLabel(QStringLiteral("Nome do arquivo:"), gbArquivo);
    rotulo->setBuddy(edtCaminhoArq);
    auto *la = new QHBoxLayout(gbArquivo);
    la->addWidget(rotulo);
    la->addWidget(edtCaminhoArq, 1);
    la->addWidget(btnCaminhoArq);

    btnExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setDefault(true);
    btnExportar->setEnabled(false);
    btnParar = new QPushButton(QStringLiteral("&Parar"), this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setEnabled(false);
    btnParar->setAutoDefault(false);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnExportar);
    botoes->addWidget(btnParar);
    botoes->addWidget(btnFechar);
    botoes->addStretch();

    gbStatus = new QGroupBox(QStringLiteral("Status da exportação"), this);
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
    memMsg->setMinimumHeight(160);
    auto *ls = new QGridLayout(gbStatus);
    ls->addWidget(new QLabel(QStringLiteral("Exportando:"), gbStatus), 0, 0);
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

    connect(edtCaminhoArq, &QLineEdit::textChanged, this,
            [this](const QString &texto) { btnExportar->setEnabled(!texto.trimmed().isEmpty() && !Rodando()); });
    connect(btnCaminhoArq, &QPushButton::clicked, this, [this] {
        const QString escolhido = EscolherArquivo ? EscolherArquivo(this) : QString();
        if (!escolhido.isEmpty())
            edtCaminhoArq->setText(escolhido);
    });
    connect(btnExportar, &QPushButton::clicked, this, &TFormExportar::Exportar);
    connect(btnParar, &QPushButton::clicked, this, &TFormExportar::Parar);
    connect(btnFechar, &QPushButton::clicked, this, &TFormExportar::reject);
    PintarCaminho(true);
}

TFormExportar::~TFormExportar()
{
    m_quadro.PararEAguardar();
}

void TFormExportar::PintarCaminho(bool habilitado)
{
    QPalette p = edtCaminhoArq->palette();
    p.setColor(QPalette::Base, palette().color(habilitado ? QPalette::Base : QPalette::Button));
    edtCaminhoArq->setPalette(p);
}

void TFormExportar::HabilitarControles(bool habilitado)
{
    edtCaminhoArq->setEnabled(habilitado);
    btnCaminhoArq->setEnabled(habilitado);
    btnExportar->setEnabled(habilitado && !edtCaminhoArq->text().trimmed().isEmpty());
    btnParar->setEnabled(!habilitado);
    PintarCaminho(habilitado);
}

void TFormExportar::MostrarTipoRegistro(const QString &nome)
{
    lblTipoRegistro->setText(nome);
}

void TFormExportar::MostrarContador(const QString &texto)
{
    lblNumRegistro->setText(texto);
}

void TFormExportar::MostrarMensagem(const QString &linha)
{
    memMsg->appendPlainText(linha);
    memMsg->verticalScrollBar()->setValue(memMsg->verticalScrollBar()->maximum());
}

void TFormExportar::MostrarStatus()
{
    if (gbStatus->isVisible())
        return;
    gbStatus->show();
    adjustSize();
    // The grown window stays inside the screen's work area.
    if (QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        QRect r = frameGeometry();
        if (r.bottom() > area.bottom())
            move(x(), qMax(area.top(), y() - (r.bottom() - area.bottom())));
    }
}

void TFormExportar::Exportar()
{
    if (Rodando())
        return;
    const QString caminho = CaminhoArquivoIntercambio(edtCaminhoArq->text());
    if (caminho.isEmpty())
        return;
    edtCaminhoArq->setText(caminho);
    MostrarStatus();
    const TVetorPersistenteID ids = m_ids;
    const TTipoRegistro tipo = m_tipo;
    const bool inventario = Config().ExportaDadosInventario;
    m_quadro.Iniciar([caminho, ids, tipo, inventario](TRelatorImportacao &relator) {
        TExportarThread exportar(caminho, ids, tipo, inventario);
        exportar.ExportarRegistros(relator);
    });
}

void TFormExportar::Parar()
{
    m_quadro.Parar();
}

void TFormExportar::closeEvent(QCloseEvent *evento)
{
    m_quadro.PararEAguardar();
    QDialog::closeEvent(evento);
}

void TFormExportar::reject()
{
    m_quadro.PararEAguardar();
    QDialog::reject();
}

void AbrirExportar(const TVetorPersistenteID &ids, TTipoRegistro tipo)
{
    auto dialogo = std::make_unique<TFormExportar>(ids, tipo, QApplication::activeWindow());
    dialogo->exec();
}
