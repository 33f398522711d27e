/*
 * Builds and runs an editor for one month of daily values: a grid of day edits with status combos,
 * a statistics box and a chart. The controls themselves hold the state on screen, and the reading
 * methods collect it day by day, finding each control by its object name. Changing a day value or
 * the month clears the saved flag and redraws the chart, and a month change also re-evaluates days
 * 29 to 31. Window and report draw from the same chart model, so the printed chart reflects edits
 * not yet stored.
 */
#include "editors/FormMedicaoDiaria.h"

#include "charts/AdaptadorGrafico.h"
#include "core/Constantes.h"
#include "core/Formatos.h"
#include "core/Usuario.h"
#include "shell/EditMascara.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

TFormMedicaoDiaria::TFormMedicaoDiaria(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    // The redraw handler tests this pointer, so it must be null before the day edits are connected
    // below and can send their first signal.
    chtGrafico = nullptr;
    // Month on the identification line.
    const TCampoMes campoMes = CriarCampoMes();
    lblData = campoMes.rotulo;
    meData = campoMes.mes;
    bbtnDataInc = campoMes.proximo;
    bbtnDataDec = campoMes.anterior;

    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha);
    gbMedicoes = new QGroupBox(Campos());
    gbMedicoes->setObjectName(QStringLiteral("gbMedicoes"));
    auto *gd = new QGridLayout(gbMedicoes);
    gd->setHorizontalSpacing(4);
    gd->setVerticalSpacing(2);
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        // Days run down three blocks: 1 to 10, 11 to 20 and 21 to 31. Each block takes three grid
        // columns for label, edit and combo. Day 25 gives block 2 and row 4, so its controls sit
        // in grid columns 6, 7 and 8.
        const int coluna = d <= 10 ? 0 : d <= 20 ? 1 : 2;
        const int linhaDia = d <= 10 ? d - 1 : d <= 20 ? d - 11 : d - 21;
        auto *l = NovoRotulo(gbMedicoes, QStringLiteral("lblMed") + DoisDigitos(d), DoisDigitos(d));
        // This name is the lookup key of EdicaoDia, as the combo's name is for ComboDia; changing
        // either prefix here without its lookup makes the search return null.
        auto *e = NovaEdicao(gbMedicoes, QStringLiteral("edtMed") + DoisDigitos(d), 60);
        auto *c = NovoCombo(gbMedicoes, QStringLiteral("cbMedStatus") + DoisDigitos(d));
        gd->addWidget(l, linhaDia, coluna * 3);
        gd->addWidget(e, linhaDia, coluna * 3 + 1);
        gd->addWidget(c, linhaDia, coluna * 3 + 2);
        connect(e, &QLineEdit::textChanged, this, [this] {
            DefinirSalvo(false);
            RedesenharGrafico();
        });
        // A status change only marks the record altered: the chart model takes the day texts and
        // not their statuses, so no redraw is needed.
        connect(c, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
    }
    lblStatus = NovoRotulo(gbMedicoes, QStringLiteral("lblStatus"), QString());
    // Row 11 is the first free one, since day 31 occupies row 10; the label spans all nine
    // columns.
    gd->addWidget(lblStatus, 11, 0, 1, 9);
    linha->addWidget(gbMedicoes);

    m_direita = new QVBoxLayout;
    linha->addLayout(m_direita, 1);
    m_caixa = CriarEstatisticas(Campos());
    const TControlesEstatisticas &k = m_caixa;
    gbEstat = k.grupo;
    // The cast is unchecked and relies on CriarEstatisticas giving the group a grid layout.
    m_estat = static_cast<QGridLayout *>(gbEstat->layout());
    lblMaxima = k.lblMaxima, lblDiaMaxima = k.lblDiaMaxima, lblMedia = k.lblMedia, lblMinima = k.lblMinima;
    lblDiaMinima = k.lblDiaMinima, lblTotal = k.lblTotal, lblNumDiasDeChuva = k.lblNumDiasDeChuva;
    edtMaxima = k.edtMaxima, edtDiaMaxima = k.edtDiaMaxima, edtMedia = k.edtMedia, edtMinima = k.edtMinima;
    edtDiaMinima = k.edtDiaMinima, edtTotal = k.edtTotal, edtNumDiasDeChuva = k.edtNumDiasDeChuva;
    cbMaximaStatus = k.cbMaximaStatus, cbMediaStatus = k.cbMediaStatus, cbMinimaStatus = k.cbMinimaStatus;
    cbTotalStatus = k.cbTotalStatus, cbNumDiasDeChuvaStatus = k.cbNumDiasDeChuvaStatus;
    m_direita->addWidget(gbEstat);

    chtGrafico = CriarGrupoGrafico(gbGrafico);
    m_direita->addWidget(gbGrafico, 1);

    connect(edtEstacaoCodigo, &QLineEdit::textChanged, this, [this] { RedesenharGrafico(); });
    connect(meData, &QLineEdit::textChanged, this, [this] {
        DefinirSalvo(false);
        HabilitarDias();
        RedesenharGrafico();
    });

    CriarComandosEstatisticas(acLimparEstat, acRecalcEstat);
    connect(acLimparEstat, &QAction::triggered, this, [this] { Executar([this] { mmiLimparEstatClick(); }); });
    connect(acRecalcEstat, &QAction::triggered, this, [this] { Executar([this] { RecalcularEstatisticas(); }); });
}

QLineEdit *TFormMedicaoDiaria::EdicaoDia(int dia) const
{
    // Gives null for a day outside the grid. Callers here dereference the result directly, so they
    // must stay within 1 to DIAS_MES_MAXIMO and run after the grid exists.
    return findChild<QLineEdit *>(QStringLiteral("edtMed") + DoisDigitos(dia));
}

QComboBox *TFormMedicaoDiaria::ComboDia(int dia) const
{
    return findChild<QComboBox *>(QStringLiteral("cbMedStatus") + DoisDigitos(dia));
}

int TFormMedicaoDiaria::LerStatus(QLineEdit *edicao, QComboBox *combo) { return StatusDoCombo(edicao, combo); }

void TFormMedicaoDiaria::MostrarStatus(QComboBox *combo, int codigo) { MostrarStatusCombo(combo, codigo); }

QStringList TFormMedicaoDiaria::TextosDias() const
{
    QStringList t;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        t << EdicaoDia(d)->text();
    return t;
}

QList<int> TFormMedicaoDiaria::StatusDias()
{
    QList<int> s;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        s << LerStatus(EdicaoDia(d), ComboDia(d));
    return s;
}

TCaixaEstatisticas TFormMedicaoDiaria::Caixa() const { return LerCaixa(m_caixa); }

void TFormMedicaoDiaria::MostrarCaixa(const TCaixaEstatisticas &caixa, bool comStatus)
{
    EscreverCaixa(m_caixa, caixa, comStatus);
}

void TFormMedicaoDiaria::Configurar()
{
    TFormMedicao::Configurar();
    for (QComboBox *c : {cbMaximaStatus, cbMinimaStatus, cbMediaStatus, cbTotalStatus, cbNumDiasDeChuvaStatus})
        PreencherComboStatus(c);
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        PreencherComboStatus(ComboDia(d));
    RedesenharGrafico();
}

void TFormMedicaoDiaria::AtualizarComandos()
{
    TFormMedicao::AtualizarComandos();
    // When this is false, the override leaves both statistics actions as they are, without
    // applying the user's permission.
    if (!EstatisticasPorNivel())
        return;
    acLimparEstat->setEnabled(Usuario().PodeAlterar());
    acRecalcEstat->setEnabled(Usuario().PodeAlterar());
}

void TFormMedicaoDiaria::mmiLimparEstatClick()
{
    MostrarCaixa(TCaixaEstatisticas{});
}

// Only the enabled state and background change. The text stays in the edit, so TextosDias still
// returns it for a disabled day.
void TFormMedicaoDiaria::HabilitarDia(int dia, bool habilitar)
{
    for (QWidget *w : {static_cast<QWidget *>(EdicaoDia(dia)), static_cast<QWidget *>(ComboDia(dia))}) {
        w->setEnabled(habilitar);
        QPalette p = w->palette();
        // Both colours come from the form's palette, not the widget's own, so enabling a day again
        // restores the normal background after it was greyed.
        p.setColor(QPalette::Base, habilitar ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        w->setPalette(p);
    }
}

void TFormMedicaoDiaria::HabilitarDias()
{
    const auto dias = DiasHabilitados(meData->TextoMascara());
    // Days 1 to 28 exist in every month, so only the last three can vary. The list is zero-based:
    // day 29 reads item 28, and the list must reach item 30.
    for (int d = 29; d <= DIAS_MES_MAXIMO; ++d)
        HabilitarDia(d, dias[d - 1]);
}

void TFormMedicaoDiaria::PassarMes(int delta) { TFormMedicao::PassarMes(meData, delta); }

TModeloGrafico TFormMedicaoDiaria::ModeloGrafico() const
{
    return ModeloGraficoDiario(TextosDias(), FormaGrafico(), edtEstacaoCodigo->text(), meData->TextoMascara(),
                               TituloEixoValores(), FormatoEixoValores());
}

TDadosRelMedicaoDiaria TFormMedicaoDiaria::DadosRelatorioDiario()
{
    TDadosRelMedicaoDiaria d;
    // The cast assigns just the base part of the structure, leaving the daily fields to be filled
    // below.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    for (int dia = 1; dia <= DIAS_MES_MAXIMO; ++dia)
        d.dias << FiguraRelatorio(EdicaoDia(dia), ComboDia(dia));
    d.maxima = FiguraRelatorio(edtMaxima, cbMaximaStatus);
    d.diaMaxima = edtDiaMaxima->text();
    d.media = FiguraRelatorio(edtMedia, cbMediaStatus);
    d.minima = FiguraRelatorio(edtMinima, cbMinimaStatus);
    d.diaMinima = edtDiaMinima->text();
    d.total = FiguraRelatorio(edtTotal, cbTotalStatus);
    d.numDiasDeChuva = FiguraRelatorio(edtNumDiasDeChuva, cbNumDiasDeChuvaStatus);
    d.numDiasDeChuvaSemMarca = edtNumDiasDeChuva->text();
    // The chart as the window shows it, on white.
    d.grafico = ImagemRelatorio(ModeloGrafico());
    // Stays true until the next RedesenharGrafico, which resets it because the chart has been
    // rebuilt.
    GraficoCopiado = true;
    return d;
}

QList<TCampoRelatorio> TFormMedicaoDiaria::CamposRelatorio() const
{
    QList<TCampoRelatorio> c = TFormMedicao::CamposRelatorio();
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), meData->text()};
    return c;
}

void TFormMedicaoDiaria::RedesenharGrafico()
{
    // Day 31 is the last one created, so finding it means TextosDias can read every edit.
    if (!chtGrafico || !EdicaoDia(DIAS_MES_MAXIMO))
        return;  // still being built
    AplicarModeloGrafico(*chtGrafico->chart(), ModeloGrafico());
    GraficoCopiado = false;
}

void TFormMedicaoDiaria::AlterarStatusDias(int codigo)
{
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        if (ComboDia(d)->isEnabled())
            MostrarStatus(ComboDia(d), codigo);
}
