/*
 * Builds a modal dialog of check boxes, a raw and a consisted one per kind of series, from a
 * single table, and turns their state into the selection array the diagram works with. The order
 * of the table fixes the index of each box, so loading, reading back and the climate pair address
 * boxes by series type minus one. The climate parameter list is usable only while a climate box is
 * ticked. LerTipoSeries loads, runs the dialog and reads back in that order, and writes to the
 * caller's variables only after OK.
 */
#include "analysis/FormLerTipoSeries.h"

#include "analysis/logic/SelecaoDiagrama.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Bruto and Consistido hold the object names of the two boxes, not their captions.
struct TLinhaSeries {
    const char *Rotulo;
    const char *Bruto;
    const char *Consistido;
    bool Visivel;
};

// In series-type order: row k holds types 2k+1 (Bruto) and 2k+2 (Consistido).
const TLinhaSeries LINHAS[] = {
    {"Cotas Médias:", "chkCotasB", "chkCotasC", true},
    {"Vazões Médias:", "chkVazoesB", "chkVazoesC", true},
    {"Qualidade da Água:", "chkQualAguaB", "chkQualAguaC", false},
    {"Resumo de Descarga:", "chkResumoDescargaB", "chkResumoDescargaC", true},
    {"Sedimentos:", "chkSedimentosB", "chkSedimentosC", true},
    {"Granulometria:", "chkGranulometriaB", "chkGranulometriaC", false},
    {"Chuvas Diárias:", "chkChuvasB", "chkChuvasC", true},
    {"Clima:", "chkClimaB", "chkClimaC", true},
    {"Cotas Horárias:", "chkCotasBHoraria", "chkCotasCHoraria", true},
    {"Cotas 2 Leituras:", "chkCotasB2Leituras", "chkCotasC2Leituras", true},
    {"Vazões Horárias:", "chkVazoesBHoraria", "chkVazoesCHoraria", true},
    {"Chuvas Horárias:", "chkChuvasBHoraria", "chkChuvasCHoraria", true},
};

// Both numbers follow from the row order: row 2 gives 2*2+1 = 5 and row 7 gives 2*7+1 = 15.
// Reordering the table means changing them too.
constexpr int TIPO_QUALIDADE_AGUA_B = 5;
constexpr int TIPO_CLIMA_B = 15;

} // namespace

TFormLerTipoSeries::TFormLerTipoSeries(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Séries"));
    gbSeries = new QGroupBox(QStringLiteral("Séries"), this);
    auto *grade = new QGridLayout(gbSeries);
    int linha = 0;
    for (int k = 0; k < int(std::size(LINHAS)); ++k) {
        const TLinhaSeries &l = LINHAS[k];
        auto *rotulo = new QLabel(QString::fromUtf8(l.Rotulo), gbSeries);
        auto *b = new QCheckBox(QStringLiteral("Bruto"), gbSeries);
        auto *c = new QCheckBox(QStringLiteral("Consistido"), gbSeries);
        b->setObjectName(QString::fromLatin1(l.Bruto));
        c->setObjectName(QString::fromLatin1(l.Consistido));
        Caixas[2 * k] = b;
        Caixas[2 * k + 1] = c;
        // A hidden row still creates its boxes, so the types after it keep their index, but it
        // takes no grid row: linha advances only for visible rows.
        if (!l.Visivel) {
            rotulo->hide();
            b->hide();
            c->hide();
            // Being disabled is what makes Carregar leave these two boxes unticked.
            if (2 * k + 1 == TIPO_QUALIDADE_AGUA_B) {
                b->setEnabled(false);
                c->setEnabled(false);
            }
            continue;
        }
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(b, linha, 1);
        grade->addWidget(c, linha, 2);
        ++linha;
    }
    // Type 15 sits at index 14 and type 16 at index 15.
    chkClimaB = Caixas[TIPO_CLIMA_B - 1];
    chkClimaC = Caixas[TIPO_CLIMA_B];
    cbParametroClima = new QComboBox(gbSeries);
    cbParametroClima->setObjectName(QStringLiteral("cbParametroClima"));
    cbParametroClima->addItems(SelecaoDiagrama::NomesParametrosClima());
    cbParametroClima->setCurrentIndex(0);
    grade->addWidget(cbParametroClima, linha, 0, 1, 3);

    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbSeries);
    layout->addLayout(botoes);

    connect(chkClimaB, &QCheckBox::toggled, this, &TFormLerTipoSeries::AtualizarClima);
    connect(chkClimaC, &QCheckBox::toggled, this, &TFormLerTipoSeries::AtualizarClima);
    // toggled fires only on a change, so the initial state of the list has to be set by hand.
    AtualizarClima();
}

void TFormLerTipoSeries::AtualizarClima()
{
    cbParametroClima->setEnabled(chkClimaB->isChecked() || chkClimaC->isChecked());
}

void TFormLerTipoSeries::Carregar(const TBSelecaoTiposSerie &selecao)
{
    for (int t = 0; t < NUM_TIPOS_SERIE_DIAGRAMA; ++t)
        Caixas[t]->setChecked(selecao[t] && Caixas[t]->isEnabled());
    // Needed when the loaded selection matches the current ticks, since no toggled signal is sent
    // then.
    AtualizarClima();
}

TBSelecaoTiposSerie TFormLerTipoSeries::Selecao() const
{
    TBSelecaoTiposSerie s{};
    for (int t = 0; t < NUM_TIPOS_SERIE_DIAGRAMA; ++t)
        s[t] = Caixas[t]->isChecked();
    return s;
}

int TFormLerTipoSeries::ParametroClima() const
{
    const int i = cbParametroClima->currentIndex();
    // A combo box without a current item reports -1, which is read as the first parameter.
    return SelecaoDiagrama::CodigoParametroClima(i < 0 ? 0 : i);
}

// parametroClima is only written, not read: the list opens on its first entry.
int LerTipoSeries(TBSelecaoTiposSerie &selecao, int &parametroClima)
{
    TFormLerTipoSeries f;
    f.Carregar(selecao);
    if (f.exec() != QDialog::Accepted)
        return 2;
    selecao = f.Selecao();
    parametroClima = f.ParametroClima();
    return 1;
}
