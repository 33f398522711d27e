/*
 * Builds the properties dialogs of the measurement charts and provides the series selection that
 * the two-axis dialogs also use. One class serves the different kinds: the constructor creates
 * only the widgets its chart code needs, and later methods test the optional pointers to learn
 * what is there. EscolherSeries runs the selection and refills the slot descriptors held in the
 * item data of cbSerie; TransferirSerie stores the controls into one descriptor and shows another,
 * ending in MostrarIdentidade. Clearing Carregada on a descriptor marks its data for loading
 * again. Preparar has to run after the widgets are created.
 */
#include "charts/FormPropGraficosMedicao.h"

#include "charts/logic/CarregadorMedicoes.h"
#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "shell/EditMascara.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/FormSelecionarSeriesPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// A function-local static is built on first use, so a selector can be installed whatever the order
// in which other globals are initialised. The single object is shared by all the dialogs in the
// process.
TSeletorSeriesMedicao &Seletor()
{
    static TSeletorSeriesMedicao seletor;
    return seletor;
}

QLineEdit *LeituraMedicao(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setObjectName(nome);
    return e;
}

// Groups the charts that plot stage against a measured quantity. They share the period check box,
// the measurement date labels and the forced drawing as points.
bool EhCotax(int codigo)
{
    return codigo == GRAFICO_COTA_X_VAZAO || codigo == GRAFICO_COTA_X_AREA_MOLHADA
           || codigo == GRAFICO_COTA_X_VELOCIDADE;
}

// Series of these kinds are identified by one date instead of a start and an end. The constructor
// creates either edtData or the pair edtInicio and edtFim, never both.
bool PorData(int codigo)
{
    return codigo == GRAFICO_PERFIL_TRANSVERSAL || codigo == GRAFICO_GRANULOMETRIA;
}

// The three stage-against charts have no case of their own and select discharge summaries through
// the default.
int TipoRegistroDe(int codigo)
{
    switch (codigo) {
    case GRAFICO_CLIMA: return tregClima;
    case GRAFICO_QUALAGUA: return tregQualAgua;
    case GRAFICO_SEDIMENTOS: return tregSedimentos;
    case GRAFICO_CURVA_DESCARGA: return tregCurvaDescarga;
    case GRAFICO_PERFIL_TRANSVERSAL: return tregPerfilTransversal;
    case GRAFICO_GRANULOMETRIA: return tregGranulometria;
    default: return tregResumoDescarga;
    }
}

// An empty result tells the constructor to leave the tab text alone.
QString CaptionPagina1(int codigo)
{
    switch (codigo) {
    case GRAFICO_COTA_X_VAZAO: return QStringLiteral("Cota X Vazao");
    case GRAFICO_GRANULOMETRIA: return {};   // the base's
    default: return NomeGraficoMedicao(codigo);
    }
}

// Returns a pointer the combo merely carries, so the caller must not delete it. The item data has
// to be stored as a TUSerieGrafico pointer for the cast back from void to be valid.
TUSerieGrafico *DescritorDe(QComboBox *cb, int k)
{
    return static_cast<TUSerieGrafico *>(cb->itemData(k).value<void *>());
}

// Null both for a null descriptor and for one that carries no SerieInfo; MostrarIdentidade turns
// that into blank fields.
const TBSerieInfo *InfoDe(TUSerieGrafico *d)
{
    auto *i = dynamic_cast<TUSerieGraficoInfo *>(d);
    return i ? &i->SerieInfo : nullptr;
}

}  // namespace

// Replaces the selection for later calls from any dialog. Passing an empty function brings the
// standard dialogs back, because SelecionarSeriesGrafico tests it before calling.
void DefinirSeletorSeriesMedicao(TSeletorSeriesMedicao seletor)
{
    Seletor() = std::move(seletor);
}

// An installed selector takes precedence and receives both flags but not the owner window. Callers
// must read `escolhidas` only when the result is RESULTADO_OK.
int SelecionarSeriesGrafico(const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas, bool porSerie, bool porPeriodo,
                            QWidget *dono)
{
    if (Seletor())
        return Seletor()(modelo, escolhidas, porSerie, porPeriodo);
    if (porPeriodo)
        return SelecionarSeriesPeriodo(modelo, escolhidas, porSerie, dono);
    return SelecionarSeries(modelo, escolhidas, porSerie, dono);
}

TFormPropGraficoMedicao::TFormPropGraficoMedicao(int codigo, const TUPropGrafico &propriedades, QWidget *dono)
    : TFormPropGrafico(codigo, propriedades, dono), m_codigo(codigo)
{
    setWindowTitle(QStringLiteral("Propriedades do Gráfico: ") + NomeGraficoMedicao(m_codigo));
    if (const QString c = CaptionPagina1(m_codigo); !c.isEmpty())
        pcSeries->setTabText(0, c);
    // The label is found by its text, so this search has to run before the relabelling below. If
    // no label matches, lblSerie1 stays null and the relabelling is skipped.
    for (QLabel *l : Pagina[1].pagina->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Série:"))
            lblSerie1 = l;
    if (PorData(m_codigo)) {
        const bool perfil = m_codigo == GRAFICO_PERFIL_TRANSVERSAL;
        pcPropriedades->setTabText(0, perfil ? QStringLiteral("&Perfis") : QStringLiteral("&Medições"));
        if (auto *gb = qobject_cast<QGroupBox *>(pcSeries->parentWidget()))
            gb->setTitle(perfil ? QStringLiteral("Perfis") : QStringLiteral("Medições"));
        if (lblSerie1)
            lblSerie1->setText(perfil ? QStringLiteral("Perfil:") : QStringLiteral("Medição:"));
        Pagina[1].gbParam->setTitle(perfil ? QStringLiteral("Identificação do Perfil")
                                           : QStringLiteral("Identificação da Medição"));
    }

    QGroupBox *gb = Pagina[1].gbParam;
    auto *f = new QFormLayout(gb);
    edtPasta = LeituraMedicao(gb, QStringLiteral("edtPasta"));
    edtEstacaoCodigo = LeituraMedicao(gb, QStringLiteral("edtEstacaoCodigo"));
    edtNivelConsistencia = LeituraMedicao(gb, QStringLiteral("edtNivelConsistencia"));
    f->addRow(QStringLiteral("Pasta:"), edtPasta);
    f->addRow(QStringLiteral("Código:"), edtEstacaoCodigo);
    f->addRow(QStringLiteral("Nível de consistência:"), edtNivelConsistencia);
    if (PorData(m_codigo)) {
        edtData = LeituraMedicao(gb, QStringLiteral("edtData"));
        f->addRow(QStringLiteral("Data:"), edtData);
    } else {
        edtInicio = LeituraMedicao(gb, QStringLiteral("edtInicio"));
        edtFim = LeituraMedicao(gb, QStringLiteral("edtFim"));
        f->addRow(QStringLiteral("Início:"), edtInicio);
        f->addRow(QStringLiteral("Fim:"), edtFim);
    }
    if (m_codigo == GRAFICO_CLIMA) {
        edtParametroClima = LeituraMedicao(gb, QStringLiteral("edtParametroClima"));
        f->addRow(QStringLiteral("Parâmetro:"), edtParametroClima);
    }
    if (m_codigo == GRAFICO_QUALAGUA) {
        cbParametro = new QComboBox(gb);
        cbParametro->setObjectName(QStringLiteral("cbParametro"));
        cbParametro->setEditable(false);
        f->addRow(QStringLiteral("Parâmetro:"), cbParametro);
        // Only a user's choice raises activated, so InicializarDialogo calls cbParametroChange
        // itself after selecting an item in code.
        connect(cbParametro, qOverload<int>(&QComboBox::activated), this, [this] { cbParametroChange(); });
    }
    if (m_codigo == GRAFICO_CURVA_DESCARGA) {
        chkMostraPontos = new QCheckBox(QStringLiteral("Mostrar pontos Cota X Vazão"), gb);
        chkMostraPontos->setObjectName(QStringLiteral("chkMostraPontos"));
        f->addRow(chkMostraPontos);
        // The shown curve loads again, with or without its measurements.
        connect(chkMostraPontos, &QCheckBox::clicked, this, [this] {
            if (SerieAtual1)
                SerieAtual1->Carregada = false;
        });
    }
    // EscolherSeries reads this box without a null test for the stage-against charts, so this
    // condition must keep covering them.
    if (m_codigo == GRAFICO_CURVA_DESCARGA || EhCotax(m_codigo)) {
        chkLegendaPontos = new QCheckBox(QStringLiteral("Mostrar Datas das Medições"), gb);
        chkLegendaPontos->setObjectName(QStringLiteral("chkLegendaPontos"));
        f->addRow(chkLegendaPontos);
    }
    if (EhCotax(m_codigo)) {
        ChkSeriesPorPeriodo = new QCheckBox(QStringLiteral("Selecionar Series por Período"), gb);
        ChkSeriesPorPeriodo->setObjectName(QStringLiteral("ChkSeriesPorPeriodo"));
        f->addRow(ChkSeriesPorPeriodo);
    }
    // Only this chart fills page 2. The five fields are created together, which lets
    // MostrarIdentidade test EdtPasta2 alone for the whole group.
    if (m_codigo == GRAFICO_COTA_X_VAZAO) {
        pcSeries->setTabText(1, QStringLiteral("Curva Chave"));
        QGroupBox *gb2 = Pagina[2].gbParam;
        auto *f2 = new QFormLayout(gb2);
        EdtPasta2 = LeituraMedicao(gb2, QStringLiteral("EdtPasta2"));
        edtEstacaoCodigo2 = LeituraMedicao(gb2, QStringLiteral("edtEstacaoCodigo2"));
        edtNivelConsistencia2 = LeituraMedicao(gb2, QStringLiteral("edtNivelConsistencia2"));
        edtInicio2 = LeituraMedicao(gb2, QStringLiteral("edtInicio2"));
        edtFim2 = LeituraMedicao(gb2, QStringLiteral("edtFim2"));
        f2->addRow(QStringLiteral("Pasta:"), EdtPasta2);
        f2->addRow(QStringLiteral("Código:"), edtEstacaoCodigo2);
        f2->addRow(QStringLiteral("Nível de consistência:"), edtNivelConsistencia2);
        f2->addRow(QStringLiteral("Início:"), edtInicio2);
        f2->addRow(QStringLiteral("Fim:"), edtFim2);
    }
    // Must follow the widget creation: MostrarIdentidade writes edtPasta, edtEstacaoCodigo and
    // edtNivelConsistencia without testing them, and the header gives those three no initial
    // value.
    Preparar();
}

void TFormPropGraficoMedicao::InicializarDialogo()
{
    TFormPropGrafico::InicializarDialogo();
    if (m_codigo == GRAFICO_PERFIL_TRANSVERSAL) {
        QComboBox *cb = Pagina[1].cbTipoRepresentacao;
        // The index is looked up by item data, and -1 means there is no bar entry to remove, so
        // repeating the call does no harm.
        const int barra = cb->findData(REPRESENTACAO_BARRA);
        if (barra >= 0)
            cb->removeItem(barra);
    }
    if (m_codigo == GRAFICO_GRANULOMETRIA)
        Pagina[1].udEspessuraLinha->setEnabled(false);
    if (cbParametro) {
        cbParametro->clear();
        for (const auto &[texto, item] : ParametrosQualAgua())
            cbParametro->addItem(texto, item);
        // Series 1 speaks for the whole page, because cbParametroChange and EscolherSeries give
        // every slot the same parameter.
        const TBSerieInfo *s = InfoDe(CopiaPropriedades->Serie(1));
        if (!s || EhNulo(s->ParametroQualAgua)) {
            // With no stored parameter the first item is merely displayed; the slots receive it
            // when the user picks a parameter or chooses series.
            cbParametro->setCurrentIndex(0);
        } else {
            cbParametro->setCurrentIndex(cbParametro->findData(s->ParametroQualAgua));
            // Pushes the stored parameter to the slots and the axis title. If the combo has no
            // such item its index is -1, and the call returns without changing anything.
            cbParametroChange();
        }
    }
    // Hiding the tabs instead of removing them keeps the page widgets and tab indexes valid for
    // code shared by all kinds.
    pcSeries->setTabVisible(1, m_codigo == GRAFICO_COTA_X_VAZAO);
    pcEixoY->setTabVisible(1, false);
}

void TFormPropGraficoMedicao::cbParametroChange()
{
    if (!cbParametro || cbParametro->currentIndex() < 0)
        return;
    const int item = cbParametro->currentData().toInt();
    QComboBox *cb = Pagina[1].cbSerie;
    // Inactive slots are updated too, so the whole page stays on one parameter. Each slot is
    // marked for loading because its values belong to the previous parameter.
    for (int k = 0; k < cb->count(); ++k)
        if (auto *i = dynamic_cast<TUSerieGraficoInfo *>(DescritorDe(cb, k))) {
            i->SerieInfo.ParametroQualAgua = item;
            i->Carregada = false;
        }
    EixoY.edtTitulo->setText(cbParametro->currentText());
    pcPropriedades->setCurrentIndex(0);
}

// Writes the identity of one series into the read-only fields of its page. A null `s` or a null
// value gives an empty text, so nothing from the series shown before remains.
void TFormPropGraficoMedicao::MostrarIdentidade(int pagina, const TBSerieInfo *s)
{
    auto texto = [s](int item, int valor) {
        return s && !EhNulo(valor) ? ObterNomeValor(item, valor) : QString();
    };
    const QString codigo = s && !EhNulo(s->EstacaoCodigo)
                               ? FormatarReal(ObterFormato(DADO_ESTACAO_CODIGO), s->EstacaoCodigo)
                               : QString();
    auto data = [s](double d) {
        return s && !EhNulo(d) ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QString();
    };
    if (pagina == 2) {
        // Without page 2 fields there is nothing to fill, and returning here keeps a page 2 series
        // from overwriting the fields of page 1.
        if (!EdtPasta2)
            return;
        EdtPasta2->setText(texto(DADO_AREA, s ? s->Pasta : NULO_INT));
        edtEstacaoCodigo2->setText(codigo);
        edtNivelConsistencia2->setText(texto(DADO_NIVEL_CONSISTENCIA, s ? s->NivelConsistencia : NULO_INT));
        edtInicio2->setText(data(s ? s->Inicio : NULO_DATA));
        edtFim2->setText(data(s ? s->Fim : NULO_DATA));
        return;
    }
    edtPasta->setText(texto(DADO_AREA, s ? s->Pasta : NULO_INT));
    edtEstacaoCodigo->setText(codigo);
    edtNivelConsistencia->setText(texto(DADO_NIVEL_CONSISTENCIA, s ? s->NivelConsistencia : NULO_INT));
    if (edtData) {
        // The date format depends on the data item, so profiles and grain-size measurements each
        // use their own.
        const int item = m_codigo == GRAFICO_PERFIL_TRANSVERSAL ? DADO_PERFIL_DATA : DADO_GRANULOMETRIA_DATA;
        edtData->setText(s && !EhNulo(s->Data) ? FormatarData(ObterFormato(item), s->Data) : QString());
    }
    if (edtInicio) {
        edtInicio->setText(data(s ? s->Inicio : NULO_DATA));
        edtFim->setText(data(s ? s->Fim : NULO_DATA));
    }
    if (edtParametroClima)
        edtParametroClima->setText(texto(DADO_CLIMA_PARAMETRO, s ? s->ParametroClima : NULO_INT));
}

// Stores the controls into `guardar` before loading `mostrar`, since both use the same check
// boxes. Either pointer may be null, which skips that half.
void TFormPropGraficoMedicao::TransferirSerie(int pagina, TUSerieGrafico *guardar, TUSerieGrafico *mostrar)
{
    TFormPropGrafico::TransferirSerie(pagina, guardar, mostrar);
    // The box sits on page 1, but in the stage-against-discharge chart it also sets the flag of
    // the page 2 curve being stored. Showing a page 2 curve does not change the box.
    if (guardar && chkLegendaPontos && (pagina == 1 || m_codigo == GRAFICO_COTA_X_VAZAO))
        guardar->LegendaPontos = chkLegendaPontos->isChecked();
    if (pagina == 1 && guardar && chkMostraPontos)
        if (auto *c = dynamic_cast<TUSerieGraficoCurvaDescarga *>(guardar))
            c->MostraPontos = chkMostraPontos->isChecked();
    if (!mostrar)
        return;
    if (pagina == 1) {
        if (EhCotax(m_codigo)) {
            // Measurements are drawn as points.
            QComboBox *cb = Pagina[1].cbTipoRepresentacao;
            cb->setCurrentIndex(cb->findData(REPRESENTACAO_PONTO));
        }
        if (chkLegendaPontos)
            chkLegendaPontos->setChecked(mostrar->LegendaPontos);
        if (auto *c = dynamic_cast<TUSerieGraficoCurvaDescarga *>(mostrar); c && chkMostraPontos)
            chkMostraPontos->setChecked(c->MostraPontos);
    }
    MostrarIdentidade(pagina, InfoDe(mostrar));
}

// Replaces the series of one page with the user's selection. The slots are cleared only after
// RESULTADO_OK, so cancelling leaves the dialog as it was.
void TFormPropGraficoMedicao::EscolherSeries(int pagina)
{
    if (pagina != 1 && !(pagina == 2 && m_codigo == GRAFICO_COTA_X_VAZAO))
        return;
    const bool curvas = pagina == 2;
    TBSerieInfo modelo;
    modelo.TipoRegistro = curvas ? tregCurvaDescarga : TipoRegistroDe(m_codigo);
    const bool porSerie = m_codigo != GRAFICO_GRANULOMETRIA;
    // Selection by period applies to measurements only; rating curves on page 2 ignore the box.
    const bool porPeriodo = !curvas && ChkSeriesPorPeriodo && ChkSeriesPorPeriodo->isChecked();
    TVetorSerieInfo escolhidas;
    const int resultado = SelecionarSeriesGrafico(modelo, escolhidas, porSerie, porPeriodo, this);
    if (resultado != RESULTADO_OK)
        return;

    // NULO_INT stands for no parameter, either because the chart has no such combo or because
    // nothing is selected in it.
    const int parametro = cbParametro && cbParametro->currentIndex() >= 0 ? cbParametro->currentData().toInt()
                                                                           : NULO_INT;
    QComboBox *cb = Pagina[pagina].cbSerie;
    double inicio = NULO_DATA;
    for (int k = 0; k < cb->count(); ++k) {
        TUSerieGrafico *d = DescritorDe(cb, k);
        // Every item of cbSerie must hold a descriptor, as it is used here without a test. With 2
        // series chosen and 50 slots, slots 0 and 1 are filled and 2 to 49 stay cleared.
        d->Limpar();
        if (k >= escolhidas.size())
            continue;
        // Works on a copy so the parameter can be set without altering the selection. It has to be
        // set before the legend title and the descriptor are made from it.
        TBSerieInfo e = escolhidas[k];
        if (cbParametro)
            e.ParametroQualAgua = parametro;
        d->Ativa = true;
        d->Carregada = false;
        d->TituloLegenda = TituloLegendaMedicao(m_codigo, pagina, e);
        if (auto *i = dynamic_cast<TUSerieGraficoInfo *>(d))
            i->SerieInfo.Copiar(e);
        if (auto *c = dynamic_cast<TUSerieGraficoCurvaDescarga *>(d)) {
            c->MostraPontos = chkMostraPontos->isChecked();
            c->LegendaPontos = chkLegendaPontos->isChecked();
        }
        // Page 2 curves are left out, so only the measurements are turned into points.
        if (EhCotax(m_codigo) && !curvas) {
            d->TipoRepresentacao = REPRESENTACAO_PONTO;
            d->LegendaPontos = chkLegendaPontos->isChecked();
        }
        // Keeps the earliest known start: 01/03/2001 followed by 01/01/2000 ends at 01/01/2000.
        // Only the climate chart uses the result, further down.
        if (!EhNulo(e.Inicio) && (EhNulo(inicio) || e.Inicio < inicio))
            inicio = e.Inicio;
    }
    CoresPadrao(pagina);
    AtualizarListaSeries(pagina);

    if (m_codigo == GRAFICO_CLIMA) {
        // The chart opens on the month of the earliest start.
        EixoY.edtTitulo->clear();
        if (!escolhidas.isEmpty() && !EhNulo(inicio)) {
            EixoX.chkAutomatico->setChecked(false);
            int dia, mes, ano;
            DecodificarData(inicio, dia, mes, ano);
            EixoX.meMinimo->DefinirTexto(FormatarData(QStringLiteral("dd/mm/yyyy"), inicio));
            // The maximum is the last day of the month that holds the start, so 10/03/2001 gives
            // 31/03/2001, even when the chosen series run for longer.
            EixoX.meMaximo->DefinirTexto(
                FormatarData(QStringLiteral("dd/mm/yyyy"), CodificarData(DiasDoMes(mes, ano), mes, ano)));
        }
    }
    // The title is set again from the combo so that it names the parameter just given to the
    // chosen series.
    if (cbParametro) {
        EixoY.edtTitulo->setText(cbParametro->currentText());
        pcPropriedades->setCurrentIndex(0);
    }
}

// Codes without a case get the stage against velocity dialog. The classes add nothing to the base,
// so the code passed to the constructor is what selects widgets and behaviour.
std::unique_ptr<TFormPropGraficoMedicao> CriarFormPropGraficoMedicao(int codigo, const TUPropGrafico &propriedades, QWidget *dono)
{
    switch (codigo) {
    case GRAFICO_CLIMA: return std::make_unique<TFormPropGraficoClima>(codigo, propriedades, dono);
    case GRAFICO_QUALAGUA: return std::make_unique<TFormPropGraficoQualAgua>(codigo, propriedades, dono);
    case GRAFICO_SEDIMENTOS: return std::make_unique<TFormPropGraficoSedimentos>(codigo, propriedades, dono);
    case GRAFICO_CURVA_DESCARGA: return std::make_unique<TFormPropGraficoCurvaDescarga>(codigo, propriedades, dono);
    case GRAFICO_PERFIL_TRANSVERSAL: return std::make_unique<TFormPropGraficoPerfilTransversal>(codigo, propriedades, dono);
    case GRAFICO_GRANULOMETRIA: return std::make_unique<TFormPropGraficoGranulometria>(codigo, propriedades, dono);
    case GRAFICO_COTA_X_VAZAO: return std::make_unique<TFormPropGraficoCotaXVazao>(codigo, propriedades, dono);
    case GRAFICO_COTA_X_AREA_MOLHADA: return std::make_unique<TFormPropGraficoCotaXAreaMolhada>(codigo, propriedades, dono);
    default: return std::make_unique<TFormPropGraficoCotaXVelocidade>(codigo, propriedades, dono);
    }
}
