/*
 * Asks for the export mode with three radio buttons and an OK button. Pedir drives it: Preparar
 * sets the buttons from the given options, exec shows the dialog, and Modo reads the tick once it
 * is accepted. btConfirmarClick accepts only when Modo has a value, so an accepted dialog always
 * yields a mode.
 */
#include "excel/TipoDados.h"

#include "core/Mensagens.h"
#include "shell/DialogosArquivo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ExportarExcel::TModoExportacao;

namespace {

QString EscolherPlanilhaExportacao(QWidget *dono)
{
    return EscolherArquivoSalvar(dono, QStringLiteral("Salvar Como"), ExportarExcel::ARQUIVO_EXCEL_PADRAO,
                                 ExportarExcel::FILTRO_EXCEL, {}, QStringLiteral("xlsx"));
}

} // namespace

TTipoDados::TTipoDados(QWidget *dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TipoDados"));
    // A plain default that callers can replace, since the member is public; this class itself
    // never calls it.
    EscolherArquivo = EscolherPlanilhaExportacao;
    setWindowTitle(QStringLiteral("Tipo de Dados"));
    gbTipo = new QGroupBox(QStringLiteral("Tipo de Dados"), this);
    gbTipo->setObjectName(QStringLiteral("gbTipo"));
    gbTipo->setFocusPolicy(Qt::TabFocus);
    const auto opcao = [this](const char *nome, const QString &texto) {
        // Sharing gbTipo as parent makes the three buttons exclusive, so Modo finds at most one
        // ticked.
        auto *b = new QRadioButton(texto, gbTipo);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    RbHoraria = opcao("RbHoraria", QStringLiteral("Horário"));
    rbDiario = opcao("rbDiario", QStringLiteral("Diário"));
    rbMensal = opcao("rbMensal", QStringLiteral("Mensal"));
    // Only the state before Preparar, which sets all three buttons anew.
    rbDiario->setEnabled(false);
    auto *opcoes = new QVBoxLayout(gbTipo);
    opcoes->addWidget(RbHoraria);
    opcoes->addWidget(rbDiario);
    opcoes->addWidget(rbMensal);

    btConfirmar = new QPushButton(QStringLiteral("OK"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btConfirmar->setDefault(true);
    connect(btConfirmar, &QPushButton::clicked, this, &TTipoDados::btConfirmarClick);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbTipo);
    layout->addLayout(botoes);
    setMinimumWidth(220);
}

// With Marcado empty no button is ticked here, which leaves the choice to the user: Diário and
// Mensal enabled, for example, and neither ticked.
void TTipoDados::Preparar(const ExportarExcel::TOpcoesTipoDados &opcoes)
{
    RbHoraria->setEnabled(opcoes.Horario);
    rbDiario->setEnabled(opcoes.Diario);
    rbMensal->setEnabled(opcoes.Mensal);
    if (opcoes.Marcado == TModoExportacao::Horario)
        RbHoraria->setChecked(true);
    else if (opcoes.Marcado == TModoExportacao::Diario)
        rbDiario->setChecked(true);
    else if (opcoes.Marcado == TModoExportacao::Mensal)
        rbMensal->setChecked(true);
}

std::optional<TModoExportacao> TTipoDados::Modo() const
{
    if (RbHoraria->isChecked())
        return TModoExportacao::Horario;
    if (rbDiario->isChecked())
        return TModoExportacao::Diario;
    if (rbMensal->isChecked())
        return TModoExportacao::Mensal;
    return std::nullopt;
}

std::optional<TModoExportacao> TTipoDados::Pedir(const ExportarExcel::TOpcoesTipoDados &opcoes)
{
    Preparar(opcoes);
    // Closing the dialog gives nullopt even if a button was ticked, because the tick counts only
    // once OK confirms it.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Modo();
}

void TTipoDados::btConfirmarClick()
{
    // Returning without accept() leaves the modal loop of exec running, so the user can tick an
    // option and try again.
    if (!Modo()) {
        MostrarInformacao(QStringLiteral("Marque uma das opções."), windowTitle());
        gbTipo->setFocus();
        return;
    }
    accept();
}
