/*
 * Edits a month of rainfall with two readings a day and a total derived for each day.
 * ConfigChuvas2 hands the titles, marks and origin item to TFormDuasLeituras, while this class
 * supplies the rainfall calculations and the transfer to and from TBChuvas2. The totals depend on
 * more than the visible readings: Derivados also looks up an earlier reading by station, level and
 * month, so those fields must be filled before it runs. On saving, the typed data passes through
 * LerMesDuasLeituras and Recalcular before GravarMesChuvas2 puts it in the record.
 */
#include "editors/FormChuvas2.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "data/BuscasRegistro.h"
#include "editors/logic/Chuvas.h"
#include "editors/logic/RepDuasLeituras.h"
#include "shell/Acoes.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {
// A free function, because its result is an argument of the base constructor and is needed before
// this object's own members exist.
TConfigDuasLeituras ConfigChuvas2()
{
    TConfigDuasLeituras c;
    c.aba = QStringLiteral("Chuvas 2 Leituras");
    c.prefixo = QStringLiteral("Chuva");
    c.derivado = QStringLiteral("Total");
    c.nomeGrupo = QStringLiteral("gbChuvas");
    c.tituloGrupo = QStringLiteral("Chuvas (mm)");
    c.tituloDerivado = QStringLiteral("Total");
    c.nomeOrigem = QStringLiteral("TipoMedicaoChuvas");
    c.dadoOrigem = ItensChuvas2().origem;
    c.tituloEixo = QStringLiteral("Chuva (mm)");
    c.forma = TFormaDuasLeituras::Chuvas;
    // Marks and status options come from the same functions as in the daily rainfall editor, so
    // changing those functions affects both windows.
    c.marcas = MarcasChuvas();
    c.opcoes = OpcoesStatusChuvas();
    return c;
}
}  // namespace

TFormChuvas2::TFormChuvas2(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormDuasLeituras(ConfigChuvas2(), std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormChuvas2"));
    // A second name for the combo the base already holds, not another widget; MostrarRegistro
    // fills it through cbOrigem.
    cbTipoMedicaoChuvas = cbOrigem;
    lblStatus->setText(LegendaStatusChuvas());
    for (QWidget *w : {static_cast<QWidget *>(lblMedia), static_cast<QWidget *>(edtMedia),
                       static_cast<QWidget *>(cbMediaStatus), static_cast<QWidget *>(lblMinima),
                       static_cast<QWidget *>(edtMinima), static_cast<QWidget *>(cbMinimaStatus),
                       static_cast<QWidget *>(edtDiaMinima), static_cast<QWidget *>(lblDiaMinima)})
        w->hide();
    acZerarChuva = CriarAcao(this, QStringLiteral("acZerarChuva"), QStringLiteral("Preencher Chuvas com Zero"));
    RegistrarAcao(acZerarChuva);
    mmiEditar->addAction(acZerarChuva);
    connect(acZerarChuva, &QAction::triggered, this, [this] { Executar([this] { PreencherChuvascomZeroClick(); }); });
}

// Gives the daily totals as texts. The sum takes both readings and the earlier one, so a new
// station, level or month can change the totals even when the readings stay the same.
QStringList TFormChuvas2::Derivados()
{
    const TLeiturasDuplas l = Leituras();
    const TBRegistro *r = Registro();
    // Without a record the lookup is skipped and the default value stands in for the earlier
    // reading. With no level selected, the lookup receives NULO_INT as the level.
    TLeituraAnterior anterior;
    if (r)
        anterior = LeituraAnteriorChuvas2(edtEstacaoCodigo->text(),
                                          cbNivelConsistencia->currentIndex() < 0 ? NULO_INT
                                                                                  : ObterValorCombo(cbNivelConsistencia),
                                          LimparMascaraData(meData->TextoMascara()), *r);
    // The error is shown but does not stop the sum, which goes on with the reading held in the
    // result.
    if (!anterior.erro.isEmpty())
        MostrarDadoInvalido(anterior.erro);
    return SomaChuvaDiaria(l.valores1, l.valores2, anterior.leitura);
}

TEstatisticasMes TFormChuvas2::Recalcular(const TMesDuasLeituras &mes)
{
    // The three checks share one try, so the first refusal skips the others and a single message
    // appears. The catch only reports: the calculation below still runs.
    try {
        MetaDados().ChecarDado(DADO_ESTACAO_CODIGO, edtEstacaoCodigo->text());
        MetaDados().ChecarDado(DADO_NIVEL_CONSISTENCIA, ObterValorComboTexto(cbNivelConsistencia));
        MetaDados().ChecarDado(ItensChuvas2().data, LimparMascaraData(meData->TextoMascara()));
    } catch (const TExcecao &x) {
        MostrarDadoInvalido(x.Mensagem());
    }
    const TEstatisticasMes e = StatusMostrados(
        RecalcularChuvas2(mes, edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia), *Registro()),
        MarcasChuvas());
    MostrarCaixa(CaixaChuvas2(e), true);
    return e;
}

void TFormChuvas2::RecalcularEstatisticas()
{
    // Tolerar accepts a month still being typed; the save in LerRegistro reads with Validar.
    Recalcular(LerMesDuasLeituras(ItensMesChuvas2(), CamposDigitados(), Caixa(), TLeituraTextos::Tolerar));
}

void TFormChuvas2::PreencherChuvascomZeroClick()
{
    // The reading picks the base item code and each day adds 10, so day 4 of the second reading is
    // formatted as leitura2 + 30. Disabled edits are left alone.
    for (int leitura = 1; leitura <= 2; ++leitura) {
        const int dado = leitura == 1 ? ItensChuvas2().leitura1 : ItensChuvas2().leitura2;
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
            if (EdicaoLeitura(leitura, d)->isEnabled())
                EdicaoLeitura(leitura, d)->setText(TextoZeroChuva(dado + 10 * (d - 1)));
    }
}

std::unique_ptr<TBRegistro> TFormChuvas2::CriarRegistro() { return std::make_unique<TBChuvas2>(); }

std::unique_ptr<TBRegistro> TFormChuvas2::SelecionarRegistro()
{
    // The month is checked before the search, and a refused one returns nullptr without searching.
    if (!ChecarChave(ItensChuvas2().data, LimparMascaraData(meData->TextoMascara())))
        return nullptr;
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    return BuscarChuvas2(area, temporario, removido, ConverterInteiro(edtEstacaoCodigo->text()),
                         ObterValorCombo(cbNivelConsistencia),
                         ConverterData(LimparMascaraData(meData->TextoMascara())));
}

void TFormChuvas2::MostrarRegistro(const TBRegistro &registro)
{
    TFormDuasLeituras::MostrarRegistro(registro);
    // A record of another type gets the base treatment alone and leaves before the rainfall fields
    // are filled.
    const auto *r = dynamic_cast<const TBChuvas2 *>(&registro);
    if (!r)
        return;
    const TItensChuvas2 &it = ItensChuvas2();
    MostrarChave(r->Data, r->Hora1, r->Hora2, it.data, it.hora1, it.hora2);
    SelecionarValorCombo(cbOrigem, r->TipoMedicaoChuvas);
    for (int leitura = 1; leitura <= 2; ++leitura) {
        const int dado = leitura == 1 ? it.leitura1 : it.leitura2;
        for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
            EdicaoLeitura(leitura, d)->setText(MetaDados().FormatarDado(dado + 10 * (d - 1), r->GetChuva(leitura, d)));
            MostrarStatus(ComboLeitura(leitura, d), r->GetChuvaStatus(leitura, d));
        }
    }
    MostrarCaixa(CaixaChuvas2(EstatisticasChuva(*r)), true);
    HabilitarDias();
    // The totals come last because Derivados works from the readings and from the station, level
    // and month fields, which must already show this record.
    AtualizarDerivados();
}

bool TFormChuvas2::LerRegistro(TBRegistro &registro)
{
    if (!TFormDuasLeituras::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBChuvas2 *>(&registro);
    if (!r)
        return false;
    return LerComValidacao([&] {
        TMesDuasLeituras mes =
            LerMesDuasLeituras(ItensMesChuvas2(), CamposDigitados(), Caixa(), TLeituraTextos::Validar);
        // The statistics read from the box are discarded for fresh ones, so what is stored matches
        // the readings being saved. Recalcular also updates the box on screen.
        mes.estatisticas = Recalcular(mes);
        GravarMesChuvas2(*r, mes);
        // Checks the date held by the record, so it comes after GravarMesChuvas2; a false result
        // from here on does not undo what was written.
        ChecarFaixaData(ItensChuvas2().data, r->Data);
        return ChecarEstacao(*r);
    });
}

QString TFormChuvas2::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormDuasLeituras::TextoDados());
    TTextoDuplo d;
    d.identificacao = IdentificacaoTexto();
    d.tituloTabela = QStringLiteral("Chuvas Diárias");
    d.sublinhado = QStringLiteral("==============");
    d.cabecalho = {QStringLiteral("Dia"), QStringLiteral("1ª Chuva (mm)"), QStringLiteral("1ª Chuva Status (*)"),
                   QStringLiteral("2ª Chuva (mm)"), QStringLiteral("2ª Chuva Status (*)"),
                   QStringLiteral("Chuva Total (mm)")};
    d.leituras = Leituras();
    // The totals are copied from the edits as shown, so the text agrees with the screen and no new
    // lookup of the earlier reading is made here.
    for (int i = 1; i <= DIAS_MES_MAXIMO; ++i)
        d.derivados << EdicaoDerivada(i)->text();
    // One snapshot of the box serves the three figures below. The maximum alone carries a day.
    const TCaixaEstatisticas c = Caixa();
    d.figuras = {
        {lblMaxima->text(), c.maxima, c.statusMaxima, true, c.diaMaxima},
        {lblTotal->text(), c.total, c.statusTotal, false, {}},
        {lblNumDiasDeChuva->text(), c.numDiasDeChuva, c.statusNumDiasDeChuva, false, {}},
    };
    d.legenda = LegendaTextoChuvas();
    TextoDuasLeituras(t, d);
    return t.Texto();
}

std::unique_ptr<TRepDados> TFormChuvas2::CriarRelatorio()
{
    auto r = std::make_unique<TRepDuasLeituras>(DadosRelatorioLeituras());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
// The window takes over the record from the caller.
void AbrirFormChuvas2(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormChuvas2(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregChuvas2, AbrirFormChuvas2)
