#include "excel/FrmImportacaoOndrava.h"

#include "excel/ImportarExcel.h"
#include "excel/logic/ImportacaoQualAgua.h"
#include "excel/logic/OpcoesImportacao.h"

#include "core/Mensagens.h"
#include "shell/logic/CursorEspera.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ImportarExcel;

TFrmImportacaoOndrava::TFrmImportacaoOndrava(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmImportacaoOndrava"));
    setWindowTitle(TITULO_IMPORTACAO_ONDRAVA);

    LblCaminho = new QLabel(QStringLiteral("Caminho:"), this);
    LblCaminho->setObjectName(QStringLiteral("LblCaminho"));
    edtCaminho = new QLineEdit(this);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    edtCaminho->setEnabled(false);
    LblCaminho->setBuddy(edtCaminho);
    BtnImportaOndrava = new QPushButton(QStringLiteral("..."), this);
    BtnImportaOndrava->setObjectName(QStringLiteral("BtnImportaOndrava"));
    BtnImportaOndrava->setMaximumWidth(BtnImportaOndrava->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    BtnImportar = new QPushButton(QStringLiteral("Importar"), this);
    BtnImportar->setObjectName(QStringLiteral("BtnImportar"));
    BtnImportar->setDefault(true);

    auto *caminho = new QHBoxLayout;
    caminho->addWidget(LblCaminho);
    caminho->addWidget(edtCaminho, 1);
    caminho->addWidget(BtnImportaOndrava);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnImportar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(caminho);
    layout->addLayout(botoes);
    setMinimumWidth(520);

    connect(BtnImportaOndrava, &QPushButton::clicked, this, &TFrmImportacaoOndrava::BtnImportaOndravaClick);
    connect(BtnImportar, &QPushButton::clicked, this, &TFrmImportacaoOndrava::BtnImportarClick);
}

TFrmImportacaoOndrava::~TFrmImportacaoOndrava()
{
    // The import's window is a child: it stops its run and waits for it.
    if (m_importacao)
        m_importacao->close();
}

TFormImportarExcel *TFrmImportacaoOndrava::Importacao() const
{
    return m_importacao;
}

void TFrmImportacaoOndrava::BtnImportaOndravaClick()
{
    const QString arquivo = EscolherPlanilhaOndrava() ? EscolherPlanilhaOndrava()(this) : QString();
    if (!arquivo.isEmpty())
        edtCaminho->setText(QDir::toNativeSeparators(arquivo));
}

void TFrmImportacaoOndrava::Habilitar(bool habilitar)
{
    BtnImportar->setEnabled(habilitar);
    BtnImportaOndrava->setEnabled(habilitar);
}

void TFrmImportacaoOndrava::BtnImportarClick()
{
    if (m_importacao)
        return;
    const TPedidoImportacao pedido = PedidoQualAgua(QDir::fromNativeSeparators(edtCaminho->text().trimmed()));
    QString erro;
    {
        TCursorEspera espera;
        erro = ConferirInicio(pedido);
    }
    if (!erro.isEmpty()) {
        MostrarAviso(erro, TITULO_IMPORTACAO_ONDRAVA);
        return;
    }
    Habilitar(false);
    m_importacao = ImportarDoExcel(pedido, this);
    connect(m_importacao, &TFormTrabalhoExcel::Terminou, this, [this] {
        m_importacao = nullptr;
        Habilitar(true);
        emit ImportacaoTerminou();
    });
}

void TFrmImportacaoOndrava::reject()
{
    if (!m_importacao)
        QDialog::reject();
}

void TFrmImportacaoOndrava::closeEvent(QCloseEvent *evento)
{
    if (m_importacao) {
        if (evento->spontaneous()) {
            evento->ignore();
            return;
        }
        m_importacao->close();
    }
    QDialog::closeEvent(evento);
}

namespace ImportarExcel {

TEscolherPlanilhaOndrava &EscolherPlanilhaOndrava()
{
    static TEscolherPlanilhaOndrava escolher = [](QWidget *dono) {
        QFileDialog dialogo(dono, QStringLiteral("Abrir"));
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setFileMode(QFileDialog::ExistingFile);
        dialogo.setNameFilters(FILTRO_IMPORTACAO_ONDRAVA.split(QStringLiteral(";;")));
        if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
            return QString();
        return dialogo.selectedFiles().constFirst();
    };
    return escolher;
}

} // namespace ImportarExcel
