#include "interchange/FormImportar.h"

#include "interchange/logic/ImportarThread.h"

#include "core/Mensagens.h"
#include "core/Usuario.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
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

TFormImportar::TEscolherArquivos TFormImportar::EscolherArquivos = [](QWidget *dono) {
    return QFileDialog::getOpenFileNames(dono, QStringLiteral("Importar"), QString(), FILTROS_IMPORTAR_INTERCAMBIO);
};

TFormImportar::TFormImportar(const QString &modo, QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                        | Qt::WindowCloseButtonHint),
      m_modo(modo), m_quadro(*this, TOpcoesTrabalho::Importacao())
{
    setObjectName(QStringLiteral("FormImportar"));
    setWindowTitle(QStringLiteral("Importar"));

    gbArquivo = new QGroupBox(QStringLiteral("Arquivo(s) de Intercâmbio"), this);
    lstArquivos = new QListWidget(gbArquivo);
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    lstArquivos->setMinimumWidth(360);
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
    la->setColumnStretch(0, 1);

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

    gbStatus = new QGroupBox(QStringLiteral("Status da importação"), this);
    gbStatus->setObjectName(QStringLiteral("gbStatus"));
    lblTipoRegistro = new QLabel(gbStatus);
    lblTipoRegistro->setObjectName(QStringLiteral("lblTipoRegistro"));
    lblNumRegistro = new QLabel(gbStatus);
    lblNumRegistro->setObjectName(QStringLiteral("lblNumRegistro"));
    memMsg = new QPlainTextEdit(gbStatus);
    memMsg->setObjectName(QStringLiteral("memMsg"));
    memMsg->setReadOnly(true);
    memMsg->setFocusPolicy(Qt::NoFocus);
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

    // A user who may not alter records can only import into the file itself.
    if (!Usuario().PodeAlterar()) {
        chkGravarLocal->setChecked(true);
        chkGravarLocal->setEnabled(false);
    }

    connect(btnCaminhoArq, &QPushButton::clicked, this, &TFormImportar::AcrescentarArquivos);
    connect(btnImportar, &QPushButton::clicked, this, &TFormImportar::Importar);
    connect(btnParar, &QPushButton::clicked, this, &TFormImportar::Parar);
    connect(btnFechar, &QPushButton::clicked, this, &TFormImportar::reject);
    PintarLista(true);
}

TFormImportar::~TFormImportar()
{
    m_quadro.PararEAguardar();
}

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
    btnImportar->setEnabled(lstArquivos->count() > 0 && !Rodando());
}

void TFormImportar::PintarLista(bool habilitado)
{
    QPalette p = lstArquivos->palette();
    p.setColor(QPalette::Base, palette().color(habilitado ? QPalette::Base : QPalette::Button));
    lstArquivos->setPalette(p);
}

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

void TFormImportar::MostrarTipoRegistro(const QString &nome)
{
    lblTipoRegistro->setText(nome);
}

void TFormImportar::MostrarContador(const QString &texto)
{
    lblNumRegistro->setText(texto);
}

void TFormImportar::MostrarMensagem(const QString &linha)
{
    memMsg->appendPlainText(linha);
    memMsg->verticalScrollBar()->setValue(memMsg->verticalScrollBar()->maximum());
}

void TFormImportar::MostrarStatus()
{
    if (gbStatus->isVisible())
        return;
    gbStatus->show();
    adjustSize();
    // The grown window stays inside the screen's work area.
    if (QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QRect r = frameGeometry();
        if (r.bottom() > area.bottom())
            move(x(), qMax(area.top(), y() - (r.bottom() - area.bottom())));
    }
}

void TFormImportar::Importar()
{
    if (Rodando() || lstArquivos->count() == 0)
        return;
    MostrarStatus();
    const QStringList arquivos = Arquivos();
    const bool bruto = chkBruto->isChecked();
    const bool repetido = chkRepetido->isChecked();
    // The rule holds whatever the box shows: without the right, into the file.
    const bool gravarLocal = chkGravarLocal->isChecked() || !Usuario().PodeAlterar();
    // The box of an unknown version: shown on this thread, the worker goes on.
    std::function<void()> aviso = [] {
        QMetaObject::invokeMethod(
            qApp, [] { MostrarInformacao(MENSAGEM_VERSAO_DESCONHECIDA, QStringLiteral("Importar")); },
            Qt::QueuedConnection);
    };
    m_quadro.Iniciar([arquivos, bruto, repetido, gravarLocal, aviso](TRelatorImportacao &relator) {
        TImportarThread importar;
        importar.Arquivos = arquivos;
        importar.Bruto = bruto;
        importar.Repetido = repetido;
        importar.GravarLocal = gravarLocal;
        importar.AvisoVersao = aviso;
        importar.ImportarArquivos(relator);
    });
}

void TFormImportar::Parar()
{
    m_quadro.Parar();
}

void TFormImportar::closeEvent(QCloseEvent *evento)
{
    m_quadro.PararEAguardar();
    QDialog::closeEvent(evento);
}

void TFormImportar::reject()
{
    m_quadro.PararEAguardar();
    QDialog::reject();
}

void AbrirImportar(const QString &modo)
{
    auto dialogo = std::make_unique<TFormImportar>(modo, QApplication::activeWindow());
    dialogo->exec();
}
