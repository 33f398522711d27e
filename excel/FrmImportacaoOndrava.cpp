/*
 * Lets the user pick a water-quality workbook and hands it to the base window for import. The path
 * lives only in edtCaminho: the file button writes it there and BtnImportarClick reads it back.
 * Checking the request, running it and guarding the close are the base's work, which calls
 * Habilitar to lock and free the buttons.
 */
#include "excel/FrmImportacaoOndrava.h"

#include "excel/logic/OpcoesImportacao.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ImportarExcel;

// CustomizeWindowHint drops the default title-bar hints, leaving just the title and the close
// button asked for here.
TFrmImportacaoOndrava::TFrmImportacaoOndrava(QWidget *dono)
    : TDialogoImportacaoExcel(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmImportacaoOndrava"));
    // The inner dono is the window passed at the click, not the constructor's parent.
    EscolherPlanilha = [](QWidget *dono) { return DialogoAbrirPlanilha(dono, FILTRO_IMPORTACAO_ONDRAVA); };
    setWindowTitle(TITULO_IMPORTACAO_ONDRAVA);

    LblCaminho = new QLabel(QStringLiteral("Caminho:"), this);
    LblCaminho->setObjectName(QStringLiteral("LblCaminho"));
    edtCaminho = new QLineEdit(this);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    // Display only: the user changes the path through the file button, and Habilitar never enables
    // this field.
    edtCaminho->setEnabled(false);
    LblCaminho->setBuddy(edtCaminho);
    BtnImportaOndrava = new QPushButton(QStringLiteral("..."), this);
    BtnImportaOndrava->setObjectName(QStringLiteral("BtnImportaOndrava"));
    // Room for four dots plus 16 pixels keeps the button narrow.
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

void TFrmImportacaoOndrava::BtnImportaOndravaClick()
{
    // An unset function counts as a cancelled dialog, and cancelling keeps the path chosen
    // earlier.
    const QString arquivo = EscolherPlanilha ? EscolherPlanilha(this) : QString();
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
    // Undoes the separators set for display: on Windows, C:\\dados\\a.xls becomes C:/dados/a.xls.
    // An empty path is passed on too, for the base's check to refuse.
    IniciarImportacao(PedidoQualAgua(QDir::fromNativeSeparators(edtCaminho->text().trimmed())),
                      TITULO_IMPORTACAO_ONDRAVA);
}

