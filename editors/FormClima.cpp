/*
 * Drives a month of daily climate values whose key also holds an hour and a parameter, on top of
 * the shared daily editor. Showing a record fills the key, the days and the statistics box, then
 * settles which boxes are enabled. Saving goes the other way: the typed fields become a month, the
 * month is recalculated, and the result is written to the record and checked. The parameter
 * decides which statistics apply, so a change of it has to be followed by HabilitarEstatisticas.
 */
#include "editors/FormClima.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"
#include "data/BuscasRegistro.h"
#include "editors/logic/RepClima.h"
#include "shell/TravaLeitura.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Greys out or restores a set of boxes. The colour comes from the window's palette and not from
// the box's own, because an earlier call may have replaced the box's Base with the Button colour.
void Habilitar(QWidget *janela, const QList<QWidget *> &controles, bool sim)
{
    for (QWidget *w : controles) {
        w->setEnabled(sim);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, janela->palette().color(sim ? QPalette::Base : QPalette::Button));
        w->setPalette(p);
    }
}
}  // namespace

// The base constructor has already built the identification row, the month group and the right
// column; this adds the hour, the parameter and the bulk status group to them.
TFormClima::TFormClima(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicaoDiaria(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormClima"));
    pgcRegistro->setTabText(0, QStringLiteral("Clima"));
    lblHora = new QLabel(QStringLiteral("Hora:"), gbIdentificacao);
    lblHora->setObjectName(QStringLiteral("lblHora"));
    meHora = new TEditMascara(QStringLiteral("99:99;_"), gbIdentificacao);
    MarcarCampoChave(meHora);
    meHora->setObjectName(QStringLiteral("meHora"));
    meHora->setFixedWidth(50);
    lblParametroClima = new QLabel(QStringLiteral("Parâmetro:"), gbIdentificacao);
    lblParametroClima->setObjectName(QStringLiteral("lblParametroClima"));
    cbParametroClima = new QComboBox(gbIdentificacao);
    cbParametroClima->setObjectName(QStringLiteral("cbParametroClima"));
    LinhaIdentificacao()->addWidget(lblHora, 0, 5);
    LinhaIdentificacao()->addWidget(meHora, 0, 6);
    LinhaIdentificacao()->addWidget(lblParametroClima, 1, 0);
    LinhaIdentificacao()->addWidget(cbParametroClima, 1, 1, 1, 6);
    LinhaIdentificacao()->setColumnStretch(7, 1);
    connect(meHora, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    connect(cbParametroClima, &QComboBox::currentIndexChanged, this, [this] {
        DefinirSalvo(false);
        HabilitarEstatisticas();
    });

    gbMedicoes->setTitle(QStringLiteral("Clima Diário"));
    lblStatus->setText(LegendaStatusClima());
    static_cast<QGridLayout *>(gbMedicoes->layout())->setRowStretch(12, 1);

    TGrupoStatus grupo = CriarGrupoStatus(Campos(), OpcoesStatusClima(), 4);
    gbAlterarStatus = grupo.grupo;
    rbStatus = grupo.opcoes;
    btAlterarStatus = grupo.botao;
    rbStatus.last()->hide();  // "Acumulado" is never selectable here
    ColunaDireita()->insertWidget(1, gbAlterarStatus);
    connect(btAlterarStatus, &QPushButton::clicked, this, [this] { btAlterarStatusClick(); });
}

void TFormClima::PreencherComboStatus(QComboBox *combo) { PreencherMarcas(combo, MarcasClima()); }

void TFormClima::Configurar()
{
    TFormMedicaoDiaria::Configurar();
    // Filling the combo would fire currentIndexChanged and mark an untouched record unsaved. The
    // previous blocking state is put back, not simply false, and since the handler was silenced
    // HabilitarEstatisticas is called by hand.
    const bool b = cbParametroClima->blockSignals(true);
    PreencherComboDado(cbParametroClima, ItensClima().parametro);
    cbParametroClima->blockSignals(b);
    HabilitarEstatisticas();
}

void TFormClima::HabilitarEstatisticas()
{
    // With nothing selected the parameter is NULO_INT, and the combo isn't asked for a value.
    const int parametro = cbParametroClima->currentIndex() < 0 ? NULO_INT : ObterValorCombo(cbParametroClima);
    const TFigurasAplicaveis f = FigurasAplicaveisClima(parametro);
    // Each figure is switched together with its status, and the extremes also with their day.
    Habilitar(this, {edtMaxima, cbMaximaStatus, edtDiaMaxima}, f.maxima);
    Habilitar(this, {edtMinima, cbMinimaStatus, edtDiaMinima}, f.minima);
    Habilitar(this, {edtMedia, cbMediaStatus}, f.media);
    Habilitar(this, {edtTotal, cbTotalStatus}, f.total);
    Habilitar(this, {edtNumDiasDeChuva, cbNumDiasDeChuvaStatus}, f.numDiasDeChuva);
}

TCamposClima TFormClima::CamposDigitados()
{
    TCamposClima c;
    c.mes = LimparMascaraData(meData->TextoMascara());
    c.hora = LimparMascaraHora(meHora->TextoMascara());
    c.parametro = ObterValorCombo(cbParametroClima);
    c.valores = TextosDias();
    c.status = StatusDias();
    return c;
}

// The command and the save both pass through here, so the figures stored are the ones left in the
// box.
TEstatisticasMes TFormClima::Recalcular(const TMesDiario &mes)
{
    // The statuses stay as their combos show them.
    const TEstatisticasMes e = StatusMostrados(RecalcularClima(mes), MarcasClima());
    MostrarCaixa(CaixaClima(e), false);
    return e;
}

void TFormClima::RecalcularEstatisticas()
{
    // Tolerar, where LerRegistro uses Validar: this command stores nothing in the record.
    Recalcular(LerMesClima(CamposDigitados(), Caixa(), TLeituraTextos::Tolerar));
}

void TFormClima::btAlterarStatusClick()
{
    const int codigo = TGrupoStatus{gbAlterarStatus, rbStatus, btAlterarStatus}.Codigo();
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        MostrarStatus(ComboDia(d), codigo);
}

std::unique_ptr<TBRegistro> TFormClima::CriarRegistro() { return std::make_unique<TBClima>(); }

// Finds the stored record with the typed key. The result is null when the month, hour or parameter
// fails its check, and the search isn't reached.
std::unique_ptr<TBRegistro> TFormClima::SelecionarRegistro()
{
    const QString mes = LimparMascaraData(meData->TextoMascara());
    const QString hora = LimparMascaraHora(meHora->TextoMascara());
    if (!ChecarChave(ItensClima().data, mes))
        return nullptr;
    // ChecarDado reports bad data by throwing. The hour goes first, so if both are wrong the
    // message is the hour's.
    try {
        MetaDados().ChecarDado(ItensClima().hora, hora);
        MetaDados().ChecarDado(ItensClima().parametro, ObterValorComboTexto(cbParametroClima));
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return nullptr;
    }
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    return BuscarClima(area, temporario, removido, ConverterInteiro(edtEstacaoCodigo->text()),
                       ObterValorCombo(cbNivelConsistencia), ConverterData(mes), ConverterHora(hora),
                       ObterValorCombo(cbParametroClima));
}

void TFormClima::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicaoDiaria::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBClima *>(&registro);
    if (!r)
        return;
    const TItensClima &it = ItensClima();
    meData->setText(MetaDados().FormatarDado(it.data, r->Data));
    meHora->setText(MetaDados().FormatarDado(it.hora, r->Hora));
    SelecionarValorCombo(cbParametroClima, r->ParametroClima);
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        // Items of consecutive days are 10 apart: day 1 is dia1, day 2 is dia1 + 10 and day 31 is
        // dia1 + 300.
        EdicaoDia(d)->setText(MetaDados().FormatarDado(it.dia1 + 10 * (d - 1), r->GetClima(d)));
        MostrarStatus(ComboDia(d), r->GetClimaStatus(d));
    }
    // The figures come from the record; Recalcular isn't run on display.
    MostrarCaixa(CaixaClima(EstatisticasClima(*r)));
    // Called even though the combo has a handler: currentIndexChanged stays silent when the record
    // has the parameter that was already selected.
    HabilitarEstatisticas();
    HabilitarDias();
    RedesenharGrafico();
}

bool TFormClima::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicaoDiaria::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBClima *>(&registro);
    if (!r)
        return false;
    // The order matters: the month is read and recalculated before it is written, and the date
    // range is checked on r->Data, so after GravarMesClima. A failure at that point leaves
    // registro already written.
    return LerComValidacao([&] {
        TMesDiario mes = LerMesClima(CamposDigitados(), Caixa(), TLeituraTextos::Validar);
        // Replaces the figures read from the box, which may predate the last edit of a day.
        mes.estatisticas = Recalcular(mes);
        GravarMesClima(*r, mes);
        ChecarFaixaData(ItensClima().data, r->Data);
        return ChecarEstacao(*r);
    });
}

QString TFormClima::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicaoDiaria::TextoDados());
    TTextoDiario d;
    d.data = {lblData->text(), LimparMascaraData(meData->TextoMascara())};
    d.identificacao = {{lblHora->text(), LimparMascaraHora(meHora->TextoMascara())},
                       {lblParametroClima->text(), cbParametroClima->currentText().trimmed()}};
    d.tituloTabela = QStringLiteral("Clima Diário");
    d.sublinhado = QStringLiteral("============");
    d.cabecalhoValor = QStringLiteral("Clima");
    d.valores = TextosDias();
    d.status = StatusDias();
    const TCaixaEstatisticas c = Caixa();
    // The flag is true for the two figures that carry a day; the others pass false and an empty
    // day.
    d.figuras = {
        {lblMaxima->text(), c.maxima, c.statusMaxima, true, c.diaMaxima},
        {lblMedia->text(), c.media, c.statusMedia, false, {}},
        {lblMinima->text(), c.minima, c.statusMinima, true, c.diaMinima},
        {lblTotal->text(), c.total, c.statusTotal, false, {}},
        {lblNumDiasDeChuva->text(), c.numDiasDeChuva, c.statusNumDiasDeChuva, false, {}},
    };
    d.legenda = LegendaTextoClima();
    TextoMedicaoDiaria(t, d);
    return t.Texto();
}

std::unique_ptr<TRepDados> TFormClima::CriarRelatorio()
{
    auto r = std::make_unique<TRepClima>(DadosRelatorioDiario());
    r->CaptionJanela = windowTitle();
    return r;
}

QList<TCampoRelatorio> TFormClima::CamposRelatorio() const
{
    QList<TCampoRelatorio> c = TFormMedicaoDiaria::CamposRelatorio();
    c << TCampoRelatorio{QStringLiteral("Hora:"), QStringLiteral("qrlHora"), meHora->text()};
    c << TCampoRelatorio{QStringLiteral("Parâmetro:"), QStringLiteral("qrlParametroClima"),
                         cbParametroClima->currentText().trimmed()};
    return c;
}

namespace {
void AbrirFormClima(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormClima(std::move(registro)));
}
}  // namespace

// AbrirFormClima is local to this file, so this registration is how the rest of the program
// reaches it.
REGISTRAR_EDITOR(tregClima, AbrirFormClima)
