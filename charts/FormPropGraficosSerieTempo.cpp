/*
 * Adds to the base chart dialog what the time series charts need: read-only fields with the
 * identity of the shown series, a series type list and, for discharge, two point options. One
 * class does the work and branches on m_codigo. TransferirSerie moves values between these widgets
 * and the series objects, while EscolherSeries refills the series slots from a selection. A new
 * selection, a new series type or a click on the points option clears Carregada, so the data is
 * loaded again. The selection goes through a replaceable function shared by the whole program.
 */
#include "charts/FormPropGraficosSerieTempo.h"

#include "charts/logic/CarregadorSeries.h"
#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/Registro.h"
#include "shell/EditMascara.h"
#include "shell/FormSelecionarSeries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace {

// Holds the one replacement selector. It starts as an empty std::function, which tests false, and
// that is how the callers know to open the selection dialog instead.
TSeletorSeries &SeletorSerieTempo()
{
    static TSeletorSeries seletor;
    return seletor;
}

// Returns the address of the field inside the series, so callers can both read and write it. The
// result is null for a null series and for a class outside these three, because dynamic_cast
// yields null in both cases; callers must test it.
int *TipoSerieDe(TUSerieGrafico *d)
{
    if (auto *c = dynamic_cast<TUSerieGraficoCotas *>(d))
        return &c->TipoSerie;
    if (auto *v = dynamic_cast<TUSerieGraficoVazoes *>(d))
        return &v->TipoSerie;
    if (auto *ch = dynamic_cast<TUSerieGraficoChuvas *>(d))
        return &ch->TipoSerie;
    return nullptr;
}

// Discharge and the two specific-discharge kinds share their series page.
bool DeVazoes(int codigo)
{
    return codigo == GRAFICO_VAZOES || codigo == GRAFICO_VAZOES_ESPECIFICAS || codigo == GRAFICO_VAZOES_ESPECIFICAS_MM;
}

QLineEdit *LeituraSerieTempo(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setObjectName(nome);
    return e;
}

}  // namespace

// Passing an empty function brings the selection dialog back.
void DefinirSeletorSeries(TSeletorSeries seletor)
{
    SeletorSerieTempo() = std::move(seletor);
}

// A replacement selector receives neither porSerie nor dono; those two matter just to the dialog.
int SelecionarSeriesJanela(const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas, bool porSerie, QWidget *dono)
{
    return SeletorSerieTempo() ? SeletorSerieTempo()(modelo, escolhidas) : SelecionarSeries(modelo, escolhidas, porSerie, dono);
}

TFormPropGraficoSerieTempo::TFormPropGraficoSerieTempo(int codigo, const TUPropGrafico &propriedades, QWidget *dono)
    : TFormPropGrafico(codigo, propriedades, dono), m_codigo(codigo)
{
    setWindowTitle(QStringLiteral("Propriedades do Gráfico: ") + NomeGraficoSerieTempo(m_codigo));
    // The specific-discharge charts take their series from discharge records, so their tab carries
    // the discharge name while the window title keeps the chart's own.
    pcSeries->setTabText(0, DeVazoes(m_codigo) ? NomeGraficoSerieTempo(GRAFICO_VAZOES) : NomeGraficoSerieTempo(m_codigo));
    QGroupBox *gb = Pagina[1].gbParam;
    auto *f = new QFormLayout(gb);
    edtPasta = LeituraSerieTempo(gb, QStringLiteral("edtPasta"));
    edtEstacaoCodigo = LeituraSerieTempo(gb, QStringLiteral("edtEstacaoCodigo"));
    edtNivelConsistencia = LeituraSerieTempo(gb, QStringLiteral("edtNivelConsistencia"));
    edtInicio = LeituraSerieTempo(gb, QStringLiteral("edtInicio"));
    edtFim = LeituraSerieTempo(gb, QStringLiteral("edtFim"));
    edtTipoReg = LeituraSerieTempo(gb, QStringLiteral("edtTipoReg"));
    cbTipoSerie = new QComboBox(gb);
    cbTipoSerie->setObjectName(QStringLiteral("cbTipoSerie"));
    f->addRow(QStringLiteral("Pasta:"), edtPasta);
    f->addRow(QStringLiteral("Código:"), edtEstacaoCodigo);
    f->addRow(QStringLiteral("Nível de consistência:"), edtNivelConsistencia);
    f->addRow(QStringLiteral("Início:"), edtInicio);
    f->addRow(QStringLiteral("Fim:"), edtFim);
    f->addRow(QStringLiteral("Tipo de registro:"), edtTipoReg);
    f->addRow(QStringLiteral("Tipo de série:"), cbTipoSerie);
    // In the other dialogs both check boxes stay null, and the code that uses them tests
    // chkMostraPontos first.
    if (DeVazoes(m_codigo)) {
        chkMostraPontos = new QCheckBox(QStringLiteral("Mostrar pontos Vazão X Data"), gb);
        chkLegendaPontos = new QCheckBox(QStringLiteral("Mostrar Valor do Ponto"), gb);
        f->addRow(chkMostraPontos);
        f->addRow(chkLegendaPontos);
        // A change of the option makes the shown series load again.
        connect(chkMostraPontos, &QCheckBox::clicked, this, [this] {
            // The clicked signal comes from the user and not from setChecked, so showing another
            // series in TransferirSerie does not mark it for loading.
            if (SerieAtual1)
                SerieAtual1->Carregada = false;
        });
    }
    // A new series type makes the shown series load again.
    connect(cbTipoSerie, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // The series still holds its old type here, since TransferirSerie is what writes the new
        // one. Comparing the two avoids a reload when the user picks the same entry again. With no
        // series shown, tipo is null and nothing happens.
        int *tipo = TipoSerieDe(SerieAtual1);
        if (tipo && *tipo != (cbTipoSerie->currentIndex() < 0 ? NULO_INT : cbTipoSerie->currentData().toInt()))
            SerieAtual1->Carregada = false;
    });
    // Must stay last: virtual calls made from here reach this class's overrides, and those use the
    // widgets created above.
    Preparar();
}

void TFormPropGraficoSerieTempo::InicializarDialogo()
{
    TFormPropGrafico::InicializarDialogo();
    // Emptying the list first keeps a repeated call from duplicating entries. The type code
    // travels as item data, so lookups go by code and not by position, which lets discharge have
    // two entries more.
    cbTipoSerie->clear();
    cbTipoSerie->addItem(QStringLiteral("Diária"), TIPO_SERIE_DIARIA);
    cbTipoSerie->addItem(QStringLiteral("Mensal"), TIPO_SERIE_MENSAL);
    if (DeVazoes(m_codigo)) {
        cbTipoSerie->addItem(QStringLiteral("Mínimas"), TIPO_SERIE_MINIMAS);
        cbTipoSerie->addItem(QStringLiteral("Máximas"), TIPO_SERIE_MAXIMAS);
    }
    pcSeries->setTabVisible(1, false);
    pcEixoY->setTabVisible(1, false);
}

// A null record kind gives an empty text, so the field is blank instead of showing a made-up name.
QString TFormPropGraficoSerieTempo::TextoTipoRegistro(const TBSerieInfo &s) const
{
    if (m_codigo == GRAFICO_COTAS && s.TipoRegistro == tregCotas && s.MediaDiaria == 0)
        return NomeTipoRegistro(tregCotasDuplas);
    return EhNulo(s.TipoRegistro) ? QString() : NomeTipoRegistro(s.TipoRegistro);
}

// Saves first and shows second, because the same widgets serve both series: the other order would
// write the new series' values into the old one. Either pointer may be null to skip its half.
void TFormPropGraficoSerieTempo::TransferirSerie(int pagina, TUSerieGrafico *guardar, TUSerieGrafico *mostrar)
{
    TFormPropGrafico::TransferirSerie(pagina, guardar, mostrar);
    if (pagina != 1)
        return;
    if (guardar) {
        // An empty selection is stored as NULO_INT, the same value the change handler in the
        // constructor compares with.
        if (int *tipo = TipoSerieDe(guardar))
            *tipo = cbTipoSerie->currentIndex() < 0 ? NULO_INT : cbTipoSerie->currentData().toInt();
        if (auto *v = dynamic_cast<TUSerieGraficoVazoes *>(guardar); v && chkMostraPontos) {
            v->MostraPontos = chkMostraPontos->isChecked();
            v->LegendaPontos = chkLegendaPontos->isChecked();
        }
    }
    if (mostrar) {
        int *tipo = TipoSerieDe(mostrar);
        // A type that is not in the list makes findData return -1, which leaves the list without a
        // selection.
        cbTipoSerie->setCurrentIndex(tipo ? cbTipoSerie->findData(*tipo) : -1);
        const TBSerieInfo *s = nullptr;
        if (auto *i = dynamic_cast<TUSerieGraficoInfo *>(mostrar))
            s = &i->SerieInfo;
        const int tipoReg = s ? s->TipoRegistro : NULO_INT;
        // The type can be changed just for the plain record kind: tregCotas in the stage chart and
        // tregVazoes in the discharge ones. Rainfall works the other way round and excludes
        // tregChuvas24 alone.
        cbTipoSerie->setEnabled(m_codigo == GRAFICO_COTAS    ? tipoReg == tregCotas
                                : DeVazoes(m_codigo)         ? tipoReg == tregVazoes
                                                             : tipoReg != tregChuvas24);
        if (auto *v = dynamic_cast<TUSerieGraficoVazoes *>(mostrar); v && chkMostraPontos) {
            chkMostraPontos->setChecked(v->MostraPontos);
            chkLegendaPontos->setChecked(v->LegendaPontos);
        }
        const int itemData = m_codigo == GRAFICO_CHUVAS ? DADO_CHUVAS_DATA : DADO_COTAS_DATA;
        edtPasta->setText(s && !EhNulo(s->Pasta) ? ObterNomeValor(DADO_AREA, s->Pasta) : QString());
        edtEstacaoCodigo->setText(s ? FormatarReal(ObterFormato(DADO_ESTACAO_CODIGO), s->EstacaoCodigo) : QString());
        edtNivelConsistencia->setText(s && !EhNulo(s->NivelConsistencia)
                                          ? ObterNomeValor(DADO_NIVEL_CONSISTENCIA, s->NivelConsistencia)
                                          : QString());
        edtInicio->setText(s ? FormatarData(ObterFormato(itemData), s->Inicio) : QString());
        edtFim->setText(s ? FormatarData(ObterFormato(itemData), s->Fim) : QString());
        edtTipoReg->setText(s ? TextoTipoRegistro(*s) : QString());
    }
}

// Replaces the whole set of series on page 1; a result other than OK leaves the previous set
// untouched.
void TFormPropGraficoSerieTempo::EscolherSeries(int pagina)
{
    if (pagina != 1)
        return;
    TBSerieInfo modelo;
    // The template asks for the union kind of the quantity, so the selection is not tied to a
    // single record kind.
    modelo.TipoRegistro = m_codigo == GRAFICO_COTAS    ? tregUniaoCotas
                          : DeVazoes(m_codigo)         ? tregUniaoVazoes
                                                       : tregUniaoChuvas;
    TVetorSerieInfo escolhidas;
    const int resultado = SeletorSerieTempo() ? SeletorSerieTempo()(modelo, escolhidas) : SelecionarSeries(modelo, escolhidas, true, this);
    if (resultado != RESULTADO_OK)
        return;
    QComboBox *cb = Pagina[1].cbSerie;
    double inicio = NULO_DATA;
    for (int k = 0; k < cb->count(); ++k) {
        // The list entries carry their series object as a void pointer, so the cast is valid only
        // while TUSerieGrafico pointers are what gets stored there.
        auto *d = static_cast<TUSerieGrafico *>(cb->itemData(k).value<void *>());
        d->Limpar();
        // Slots past the selection are left cleared. With 3 series chosen, slots 0 to 2 are filled
        // and the rest stay empty.
        if (k >= escolhidas.size())
            continue;
        const TBSerieInfo &e = escolhidas[k];
        d->Ativa = true;
        d->Carregada = false;
        d->TituloLegenda = TituloLegendaSerie(e);
        if (auto *i = dynamic_cast<TUSerieGraficoInfo *>(d))
            i->SerieInfo.Copiar(e);
        // The point options are not part of the chosen identity, so the new series take what the
        // check boxes show now.
        if (auto *v = dynamic_cast<TUSerieGraficoVazoes *>(d); v && chkMostraPontos) {
            v->MostraPontos = chkMostraPontos->isChecked();
            v->LegendaPontos = chkLegendaPontos->isChecked();
        }
        // Keeps the earliest start among the chosen series, skipping null starts; inicio remains
        // null if none has one.
        if (!EhNulo(e.Inicio) && (EhNulo(inicio) || e.Inicio < inicio))
            inicio = e.Inicio;
    }
    CoresPadrao(1);
    AtualizarListaSeries(1);
    // Opens the chart on the rest of the month in which the earliest series starts. A start of
    // 10/03/1985 gives an axis from 10/03/1985 to 31/03/1985. The automatic scale is switched off
    // so that these limits apply.
    if (!EhNulo(inicio)) {
        EixoX.chkAutomatico->setChecked(false);
        int dia, mes, ano;
        DecodificarData(inicio, dia, mes, ano);
        EixoX.meMinimo->DefinirTexto(FormatarData(QStringLiteral("dd/mm/yyyy"), inicio));
        EixoX.meMaximo->DefinirTexto(
            FormatarData(QStringLiteral("dd/mm/yyyy"), CodificarData(DiasNoMes(mes, ano), mes, ano)));
    }
}

std::unique_ptr<TFormPropGraficoSerieTempo> CriarFormPropGraficoSerieTempo(int codigo, const TUPropGrafico &propriedades, QWidget *dono)
{
    switch (codigo) {
    case GRAFICO_COTAS: return std::make_unique<TFormPropGraficoCotas>(codigo, propriedades, dono);
    case GRAFICO_VAZOES: return std::make_unique<TFormPropGraficoVazoes>(codigo, propriedades, dono);
    case GRAFICO_VAZOES_ESPECIFICAS: return std::make_unique<TFormPropGraficoVazoesEspecificas>(codigo, propriedades, dono);
    case GRAFICO_VAZOES_ESPECIFICAS_MM: return std::make_unique<TFormPropGraficoVazoesEspecificasmm>(codigo, propriedades, dono);
    // Codes not listed above, rainfall among them, get the rainfall dialog.
    default: return std::make_unique<TFormPropGraficoChuvas>(codigo, propriedades, dono);
    }
}
