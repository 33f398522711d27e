/*
 * Edits one month of daily rainfall: day values with status marks, an origin combo and a box of
 * statistics, on top of the layout and behaviour shared through TFormMedicaoDiaria. Data goes from
 * a TBChuvas into the widgets in MostrarRegistro, and back through CamposDigitados, LerMesChuvas
 * and GravarMesChuvas in LerRegistro. Both the refresh and the save pass through Recalcular, so
 * the box on screen and the stored statistics come from the same calculation. The copied text is
 * built from the widgets and so reflects what is on screen, saved or not.
 */
#include "editors/FormChuvas.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosSeries.h"
#include "data/BuscasRegistro.h"
#include "editors/logic/RepChuvas.h"
#include "shell/Acoes.h"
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
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFormChuvas::TFormChuvas(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicaoDiaria(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormChuvas"));
    pgcRegistro->setTabText(0, QStringLiteral("Chuvas"));
    edtEstacaoCodigo->setMaxLength(8);
    lblTipoMedicaoChuvas = new QLabel(QStringLiteral("Origem dos dados:"), gbIdentificacao);
    lblTipoMedicaoChuvas->setObjectName(QStringLiteral("lblTipoMedicaoChuvas"));
    cbTipoMedicaoChuvas = new QComboBox(gbIdentificacao);
    cbTipoMedicaoChuvas->setObjectName(QStringLiteral("cbTipoMedicaoChuvas"));
    LinhaIdentificacao()->addWidget(lblTipoMedicaoChuvas, 0, 5);
    LinhaIdentificacao()->addWidget(cbTipoMedicaoChuvas, 0, 6);
    LinhaIdentificacao()->setColumnStretch(7, 1);
    // A change of origin marks the window unsaved, so code that refills the list has to block the
    // combo's signals, as Configurar does, or the refill itself would count as an edit.
    connect(cbTipoMedicaoChuvas, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });

    gbMedicoes->setTitle(QStringLiteral("Chuvas Diárias (mm)"));
    lblStatus->setText(LegendaStatusChuvas());
    static_cast<QGridLayout *>(gbMedicoes->layout())->setRowStretch(12, 1);
    // Mean and minimum are hidden rather than destroyed, so the base's pointers to them stay
    // valid. The casts give the braced list the single element type that the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(lblMedia), static_cast<QWidget *>(edtMedia),
                       static_cast<QWidget *>(cbMediaStatus), static_cast<QWidget *>(lblMinima),
                       static_cast<QWidget *>(edtMinima), static_cast<QWidget *>(cbMinimaStatus),
                       static_cast<QWidget *>(lblDiaMinima), static_cast<QWidget *>(edtDiaMinima)})
        w->hide();

    TGrupoStatus grupo = CriarGrupoStatus(Campos(), OpcoesStatusChuvas(), 4);
    gbAlterarStatus = grupo.grupo;
    rbStatus = grupo.opcoes;
    btAlterarStatus = grupo.botao;
    ColunaDireita()->insertWidget(1, gbAlterarStatus);
    connect(btAlterarStatus, &QPushButton::clicked, this, [this] { btAlterarStatusClick(); });

    acZerarChuva = CriarAcao(this, QStringLiteral("acZerarChuva"), QStringLiteral("Preencher Chuvas com Zero"));
    RegistrarAcao(acZerarChuva);
    mmiEditar->addAction(acZerarChuva);
    connect(acZerarChuva, &QAction::triggered, this, [this] { Executar([this] { PreencherChuvascomZero1Click(); }); });
}

void TFormChuvas::PreencherComboStatus(QComboBox *combo)
{
    PreencherMarcas(combo, MarcasChuvas());
}

void TFormChuvas::Configurar()
{
    TFormMedicaoDiaria::Configurar();
    // blockSignals returns the former state; putting that back, instead of a plain false, keeps
    // the combo blocked for a caller that had already blocked it.
    const bool b = cbTipoMedicaoChuvas->blockSignals(true);
    PreencherComboDado(cbTipoMedicaoChuvas, ItensChuvas().origem);
    cbTipoMedicaoChuvas->blockSignals(b);
}

// Gathers the fields without judging them. Whether a bad text is tolerated or refused depends on
// the mode later passed to LerMesChuvas.
TCamposChuvas TFormChuvas::CamposDigitados()
{
    TCamposChuvas c;
    c.mes = LimparMascaraData(meData->TextoMascara());
    c.origem = ObterValorCombo(cbTipoMedicaoChuvas);
    c.valores = TextosDias();
    c.status = StatusDias();
    return c;
}

// The statuses are converted through the rainfall marks before the box is shown, and the converted
// statistics are what is returned, so LerRegistro stores what the user sees.
TEstatisticasMes TFormChuvas::Recalcular(const TMesDiario &mes)
{
    const TEstatisticasMes e = StatusMostrados(RecalcularChuvas(mes).estatisticas, MarcasChuvas());
    MostrarCaixa(CaixaChuvas(e));
    return e;
}

void TFormChuvas::RecalcularEstatisticas()
{
    // Tolerar is used because the month may be incomplete while it is edited; LerRegistro reads
    // the same fields with Validar.
    Recalcular(LerMesChuvas(CamposDigitados(), Caixa(), TLeituraTextos::Tolerar));
}

void TFormChuvas::btAlterarStatusClick()
{
    AlterarStatusDias(TGrupoStatus{gbAlterarStatus, rbStatus, btAlterarStatus}.Codigo());
}

void TFormChuvas::PreencherChuvascomZero1Click()
{
    // Item codes step by 10 per day, and the zero is formatted for its own day: day 1 uses dia1,
    // day 3 uses dia1 + 20, day 31 uses dia1 + 300. Disabled days keep their text.
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        if (EdicaoDia(d)->isEnabled())
            EdicaoDia(d)->setText(TextoZeroChuva(ItensChuvas().dia1 + 10 * (d - 1)));
}

std::unique_ptr<TBRegistro> TFormChuvas::CriarRegistro() { return std::make_unique<TBChuvas>(); }

std::unique_ptr<TBRegistro> TFormChuvas::SelecionarRegistro()
{
    const QString mes = LimparMascaraData(meData->TextoMascara());
    // A refused month ends here with nullptr, before its text is converted and the search is made.
    if (!ChecarChave(ItensChuvas().data, mes))
        return nullptr;
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    return BuscarChuvas(area, temporario, removido, ConverterInteiro(edtEstacaoCodigo->text()),
                        ObterValorCombo(cbNivelConsistencia), ConverterData(mes));
}

void TFormChuvas::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicaoDiaria::MostrarRegistro(registro);
    // The base part has already run for whatever record came in; one that is not a TBChuvas stops
    // here, before the rainfall fields are filled.
    const auto *r = dynamic_cast<const TBChuvas *>(&registro);
    if (!r)
        return;
    const TItensChuvas &it = ItensChuvas();
    meData->setText(MetaDados().FormatarDado(it.data, r->Data));
    SelecionarValorCombo(cbTipoMedicaoChuvas, r->TipoMedicaoChuvas);
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        EdicaoDia(d)->setText(MetaDados().FormatarDado(it.dia1 + 10 * (d - 1), r->GetChuva(d)));
        MostrarStatus(ComboDia(d), r->GetChuvaStatus(d));
    }
    // These statistics are taken from the record, not through Recalcular, which works on a month
    // read from the fields.
    MostrarCaixa(CaixaChuvas(EstatisticasChuva(*r)));
    HabilitarDias();
    RedesenharGrafico();
}

bool TFormChuvas::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicaoDiaria::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBChuvas *>(&registro);
    if (!r)
        return false;
    return LerComValidacao([&] {
        TMesDiario mes = LerMesChuvas(CamposDigitados(), Caixa(), TLeituraTextos::Validar);
        // Replaces the statistics read from the box with fresh ones, so figures left from before
        // the last edit are not stored beside newer day values.
        mes.estatisticas = Recalcular(mes);
        GravarMesChuvas(*r, mes);
        // The range check looks at the record's own date, so it has to follow GravarMesChuvas.
        // When this or the station check refuses, the record has already been written to.
        ChecarFaixaData(ItensChuvas().data, r->Data);
        return ChecarEstacao(*r);
    });
}

QString TFormChuvas::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicaoDiaria::TextoDados());
    TTextoDiario d;
    d.data = {lblData->text(), LimparMascaraData(meData->TextoMascara())};
    d.identificacao = {{lblTipoMedicaoChuvas->text(), cbTipoMedicaoChuvas->currentText().trimmed()}};
    d.tituloTabela = QStringLiteral("Chuvas Diárias");
    d.sublinhado = QStringLiteral("==============");
    d.cabecalhoValor = QStringLiteral("Chuva (mm)");
    d.valores = TextosDias();
    d.status = StatusDias();
    // The maximum is the one figure tied to a day, hence its true and its day text; the total and
    // the number of rainy days leave the day empty.
    d.figuras = {
        {lblMaxima->text(), edtMaxima->text(), LerStatus(edtMaxima, cbMaximaStatus), true, edtDiaMaxima->text()},
        {lblTotal->text(), edtTotal->text(), LerStatus(edtTotal, cbTotalStatus), false, {}},
        {lblNumDiasDeChuva->text(), edtNumDiasDeChuva->text(), LerStatus(edtNumDiasDeChuva, cbNumDiasDeChuvaStatus),
         false, {}},
    };
    d.legenda = LegendaTextoChuvas();
    TextoMedicaoDiaria(t, d);
    return t.Texto();
}

std::unique_ptr<TRepDados> TFormChuvas::CriarRelatorio()
{
    auto r = std::make_unique<TRepChuvas>(DadosRelatorioDiario());
    r->CaptionJanela = windowTitle();
    return r;
}

QList<TCampoRelatorio> TFormChuvas::CamposRelatorio() const
{
    QList<TCampoRelatorio> c = TFormMedicaoDiaria::CamposRelatorio();
    c << TCampoRelatorio{QStringLiteral("Origem dos dados:"), QStringLiteral("qrlTipoMedicaoChuvas"),
                         cbTipoMedicaoChuvas->currentText().trimmed()};
    return c;
}

namespace {
// The record's ownership moves into the new window.
void AbrirFormChuvas(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormChuvas(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregChuvas, AbrirFormChuvas)
