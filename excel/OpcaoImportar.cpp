/*
 * Builds the column import dialog in code and turns its radio buttons, measurement list and chosen
 * path into the options of one import. A click on a data or record type ends in Atualizar, which
 * rereads the buttons through Dado and Registro and refreshes the texts, the two-reading button
 * and the measurement list. The file button stores the path in m_arquivo; the import button
 * gathers the choices through Opcoes and passes them to IniciarImportacao. The widgets themselves
 * hold the state: apart from the path, no choice is copied into a field.
 */
#include "excel/OpcaoImportar.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ImportarExcel;

namespace {

// List positions count from 0 and measurement types from 1, hence the minus one; Opcoes adds it
// back, so the two must change together.
constexpr int ITEM_PADRAO_MEDICAO = TIPO_MEDICAO_DATA_LOGGER - 1;

} // namespace

// The window flags leave a title bar without a close button. The order matters: the widgets exist
// and have their initial ticks before the signals are connected, and Atualizar comes last because
// it reads and writes nearly all of them.
TOpcaoImportar::TOpcaoImportar(QWidget *dono)
    : TDialogoImportacaoExcel(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("OpcaoImportar"));
    EscolherPlanilha = [](QWidget *dono) { return DialogoAbrirPlanilha(dono, FILTRO_IMPORTAR_EXCEL); };
    setWindowTitle(TITULO_OPCAO_IMPORTAR);

    const auto grupo = [this](const char *nome, const QString &titulo) {
        auto *g = new QGroupBox(titulo, this);
        g->setObjectName(QLatin1String(nome));
        // The layout is installed on the box here because botao adds its buttons through
        // g->layout(), which would be null otherwise.
        new QVBoxLayout(g);
        return g;
    };
    const auto botao = [](QGroupBox *g, const char *nome, const QString &texto) {
        // The group box as parent makes the buttons exclusive within that box only, so each of the
        // three groups keeps its own tick.
        auto *b = new QRadioButton(texto, g);
        b->setObjectName(QLatin1String(nome));
        g->layout()->addWidget(b);
        return b;
    };
    opcao = grupo("opcao", QStringLiteral("Tipo de Dados"));
    opCota = botao(opcao, "opCota", QStringLiteral("Cota"));
    opChuva = botao(opcao, "opChuva", QStringLiteral("Chuva"));
    opVazao = botao(opcao, "opVazao", QStringLiteral("Vazão"));
    gbNivel = grupo("gbNivel", QStringLiteral("Nível de Consistência"));
    rbBruto = botao(gbNivel, "rbBruto", QStringLiteral("Bruto"));
    rbCons = botao(gbNivel, "rbCons", QStringLiteral("Consistido"));
    gbRegistro = grupo("gbRegistro", QStringLiteral("Tipo de Registro"));
    RbHoraria = botao(gbRegistro, "RbHoraria", QStringLiteral("Horário"));
    rbDiario = botao(gbRegistro, "rbDiario", QStringLiteral("Diário"));
    rbMensal = botao(gbRegistro, "rbMensal", QStringLiteral("Mensal"));
    Rb2leituras = botao(gbRegistro, "Rb2leituras", QStringLiteral("2 Leituras"));
    // Added after the last button, the stretch takes the spare height, so the shorter groups keep
    // their buttons at the top beside the tallest one.
    for (QGroupBox *g : {opcao, gbNivel, gbRegistro})
        static_cast<QVBoxLayout *>(g->layout())->addStretch();
    // One tick per group from the start: Dado and Registro test all buttons but one and take the
    // remaining one for granted, which holds only while a group is never without a tick.
    opCota->setChecked(true);
    rbBruto->setChecked(true);
    RbHoraria->setChecked(true);

    lblMedicao = new QLabel(QStringLiteral("Tipo Medição:"), this);
    lblMedicao->setObjectName(QStringLiteral("lblMedicao"));
    CbMedicao = new QComboBox(this);
    CbMedicao->setObjectName(QStringLiteral("CbMedicao"));
    lblMedicao->setBuddy(CbMedicao);

    const auto rotulo = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nome));
        l->setWordWrap(true);
        return l;
    };
    lbTextoFormatoOBS = rotulo("lbTextoFormatoOBS", TEXTO_FORMATO_OBS);
    QFont negrito = lbTextoFormatoOBS->font();
    negrito.setBold(true);
    lbTextoFormatoOBS->setFont(negrito);
    lbTextoFormatoMod = rotulo("lbTextoFormatoMod", QString());
    lbTextoStatus = rotulo("lbTextoStatus", QString());
    lbPath = rotulo("lbPath", QString());
    lbPath->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const auto comando = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    abrirDialog = comando("abrirDialog", TEXTO_ESCOLHER_ARQUIVO);
    Button1 = comando("Button1", QStringLiteral("Importar"));
    btFechar = comando("btFechar", QStringLiteral("Fechar"));
    Button1->setDefault(true);

    auto *grupos = new QHBoxLayout;
    grupos->addWidget(opcao);
    grupos->addWidget(gbNivel);
    grupos->addWidget(gbRegistro);
    auto *medicao = new QHBoxLayout;
    medicao->addWidget(lblMedicao);
    medicao->addWidget(CbMedicao);
    medicao->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(abrirDialog);
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(btFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grupos);
    layout->addLayout(medicao);
    layout->addWidget(lbTextoFormatoOBS);
    layout->addWidget(lbTextoFormatoMod);
    layout->addWidget(lbTextoStatus);
    layout->addWidget(lbPath);
    layout->addLayout(botoes);
    setMinimumWidth(560);

    // The signal is clicked, not toggled: it comes once per user action and not from setChecked,
    // so code that changes a tick must call Atualizar itself.
    connect(opCota, &QRadioButton::clicked, this, &TOpcaoImportar::opCotaClick);
    connect(opChuva, &QRadioButton::clicked, this, &TOpcaoImportar::opChuvaClick);
    connect(opVazao, &QRadioButton::clicked, this, &TOpcaoImportar::opVazaoClick);
    connect(rbDiario, &QRadioButton::clicked, this, &TOpcaoImportar::rbDiarioClick);
    connect(rbMensal, &QRadioButton::clicked, this, &TOpcaoImportar::rbMensalClick);
    connect(RbHoraria, &QRadioButton::clicked, this, &TOpcaoImportar::RbHorariaClick);
    connect(Rb2leituras, &QRadioButton::clicked, this, &TOpcaoImportar::Rb2leiturasClick);
    connect(abrirDialog, &QPushButton::clicked, this, &TOpcaoImportar::abrirDialogClick);
    connect(Button1, &QPushButton::clicked, this, &TOpcaoImportar::Button1Click);
    connect(btFechar, &QPushButton::clicked, this, &TOpcaoImportar::btFecharClick);
    Atualizar();
}

// Cota is the fallback: it is returned when neither Chuva nor Vazão is ticked.
TDadoImportacao TOpcaoImportar::Dado() const
{
    if (opChuva->isChecked())
        return TDadoImportacao::Chuva;
    return opVazao->isChecked() ? TDadoImportacao::Vazao : TDadoImportacao::Cota;
}

TRegistroImportacao TOpcaoImportar::Registro() const
{
    if (rbDiario->isChecked())
        return TRegistroImportacao::Diario;
    if (rbMensal->isChecked())
        return TRegistroImportacao::Mensal;
    return Rb2leituras->isChecked() ? TRegistroImportacao::DuasLeituras : TRegistroImportacao::Horario;
}

TOpcoesImportacao TOpcaoImportar::Opcoes() const
{
    TOpcoesImportacao o;
    o.Dado = Dado();
    o.NivelConsistencia = rbCons->isChecked() ? NIVEL_CONSISTIDO : NIVEL_BRUTO;
    o.Registro = Registro();
    // The position becomes a type again by adding 1, so the first item gives 1. An empty list has
    // position -1 and gives the data logger type. A hidden list is not cleared, so its last
    // position still counts here.
    o.TipoMedicao = CbMedicao->currentIndex() >= 0 ? CbMedicao->currentIndex() + 1 : TIPO_MEDICAO_DATA_LOGGER;
    o.Arquivo = m_arquivo;
    return o;
}

// Safe to repeat, since everything is derived from the current ticks. It must run after any change
// of data or record type; the consistency level affects nothing here and so has no handler.
void TOpcaoImportar::Atualizar()
{
    const TDadoImportacao dado = Dado();
    const TRegistroImportacao registro = Registro();
    lbTextoFormatoMod->setText(LinhaLayout(registro));
    lbTextoStatus->setText(LinhaStatus(dado));
    // Disabling a radio button does not untick it, so a tick that the new data type forbids has to
    // be moved before this runs, as opVazaoClick does.
    Rb2leituras->setEnabled(DuasLeiturasPermitido(dado));
    const bool medicao = MostraMedicao(dado, registro);
    lblMedicao->setVisible(medicao);
    CbMedicao->setVisible(medicao);
    // The items depend on the data type, so the list is rebuilt. That also returns the measurement
    // to its default, even when the user clicks the type already ticked.
    if (medicao) {
        CbMedicao->clear();
        CbMedicao->addItems(ItensMedicao(dado));
        CbMedicao->setCurrentIndex(ITEM_PADRAO_MEDICAO);
    }
}

void TOpcaoImportar::opCotaClick()
{
    Atualizar();
}

void TOpcaoImportar::opChuvaClick()
{
    Atualizar();
}

void TOpcaoImportar::opVazaoClick()
{
    // Discharge has no two-reading series: a sheet of two readings would be
    // read as a daily one, its second reading taken as the status.
    if (Rb2leituras->isChecked())
        rbDiario->setChecked(true);
    // Comes after the tick has moved, so that the texts and the list follow the daily record type.
    Atualizar();
}

void TOpcaoImportar::rbDiarioClick()
{
    Atualizar();
}

void TOpcaoImportar::rbMensalClick()
{
    Atualizar();
}

void TOpcaoImportar::RbHorariaClick()
{
    Atualizar();
}

void TOpcaoImportar::Rb2leiturasClick()
{
    Atualizar();
}

void TOpcaoImportar::abrirDialogClick()
{
    // Calling an empty std::function would throw, so an unset one counts as a cancelled dialog.
    const QString arquivo = EscolherPlanilha ? EscolherPlanilha(this) : QString();
    // Cancelling keeps the workbook chosen before, with its path still on the label.
    if (arquivo.isEmpty())
        return;
    // The path is kept as received for the import; only the label shows it with the platform's
    // separators.
    m_arquivo = arquivo;
    lbPath->setText(QDir::toNativeSeparators(arquivo));
}

void TOpcaoImportar::Habilitar(bool habilitar)
{
    // The list type is spelled out because the pointers are of different classes and no common
    // type would be deduced. Disabling the opcao box disables the radio buttons inside it as well.
    for (QWidget *w : std::initializer_list<QWidget *>{Button1, abrirDialog, btFechar, opcao})
        w->setEnabled(habilitar);
}

void TOpcaoImportar::Button1Click()
{
    // Opcoes returns a value, so the request is built from the choices as they stood at the click.
    IniciarImportacao(Pedido(Opcoes()), TITULO_OPCAO_IMPORTAR);
}

void TOpcaoImportar::btFecharClick()
{
    close();
}

