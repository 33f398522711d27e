/*
 * Builds the properties dialog of charts that draw one group of series on the left axis and
 * another on the right. The constructor adds read-only identity fields and a series type combo to
 * both pages of the base dialog, then calls Preparar once the widgets exist. EscolherSeries
 * rewrites the slot descriptors of a page, whose pointers sit in the item data of cbSerie, and
 * TransferirSerie moves values between the widgets and those descriptors. Clearing Carregada marks
 * a descriptor's data to be loaded again. The chart code decides captions, record types and
 * whether page 2 holds rainfall.
 */
#include "charts/FormPropGraficosDoisEixos.h"

#include "charts/FormPropGraficosMedicao.h"
#include "charts/logic/CarregadorDoisEixos.h"
#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "shell/EditMascara.h"
#include "shell/FormSelecionarSeries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *Leitura(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setObjectName(nome);
    return e;
}

// True for any code but GRAFICO_COTA_VAZAO, while NomeDialogo and the factory fall back to stage
// and discharge. A new chart code therefore needs its own branch in those two.
bool DeChuva(int codigo)
{
    return codigo != GRAFICO_COTA_VAZAO;
}

QString NomeDialogo(int codigo)
{
    switch (codigo) {
    case GRAFICO_CHUVA_VAZAO: return QStringLiteral("Chuva & Vazão");
    case GRAFICO_CHUVA_COTA: return QStringLiteral("Chuva & Cota");
    case GRAFICO_CHUVA_VAZAO_ESPECIFICA: return QStringLiteral("Chuva & Vazão em Lâmina");
    default: return QStringLiteral("Cota & Vazão");
    }
}

// Gives null for a null pointer or a descriptor of another kind, so callers test the result before
// using it.
TUSerieGraficoDoisEixos *DoisEixos(TUSerieGrafico *d)
{
    return dynamic_cast<TUSerieGraficoDoisEixos *>(d);
}

}  // namespace

TFormPropGraficoDoisEixos::TFormPropGraficoDoisEixos(int codigo, const TUPropGrafico &propriedades, QWidget *dono)
    : TFormPropGrafico(codigo, propriedades, dono), m_codigo(codigo)
{
    setWindowTitle(QStringLiteral("Propriedades do Gráfico: ") + NomeDialogo(m_codigo));
    // GRAFICO_CHUVA_COTA is the one code with stage on the left. GRAFICO_COTA_VAZAO, for example,
    // gets "Vazões" here and "Cota" on the second tab.
    pcSeries->setTabText(0, m_codigo == GRAFICO_CHUVA_COTA ? QStringLiteral("Cotas") : QStringLiteral("Vazões"));
    pcSeries->setTabText(1, DeChuva(m_codigo) ? QStringLiteral("Chuvas") : QStringLiteral("Cota"));
    if (m_codigo != GRAFICO_CHUVA_COTA) {
        pcEixoY->setTabText(0, QStringLiteral("Esquerdo (Vazões)"));
        pcEixoY->setTabText(1, DeChuva(m_codigo) ? QStringLiteral("Direito (Chuvas)") : QStringLiteral("Direito (Cota)"));
    }
    // Pages count from 1, so element 0 of each widget array stays null.
    for (int n = 1; n <= 2; ++n) {
        QGroupBox *gb = Pagina[n].gbParam;
        auto *f = new QFormLayout(gb);
        const QString s = QString::number(n);
        edtPasta[n] = Leitura(gb, QStringLiteral("edtPasta") + s);
        edtEstacaoCodigo[n] = Leitura(gb, QStringLiteral("edtEstacaoCodigo") + s);
        edtNivelConsistencia[n] = Leitura(gb, QStringLiteral("edtNivelConsistencia") + s);
        edtInicio[n] = Leitura(gb, QStringLiteral("edtInicio") + s);
        edtFim[n] = Leitura(gb, QStringLiteral("edtFim") + s);
        f->addRow(QStringLiteral("Pasta:"), edtPasta[n]);
        f->addRow(QStringLiteral("Código:"), edtEstacaoCodigo[n]);
        f->addRow(QStringLiteral("Nível de consistência:"), edtNivelConsistencia[n]);
        f->addRow(QStringLiteral("Início:"), edtInicio[n]);
        f->addRow(QStringLiteral("Fim:"), edtFim[n]);
        if (n == 1) {
            edtMediaDiaria1 = Leitura(gb, QStringLiteral("edtMediaDiaria1"));
            f->addRow(QStringLiteral("Média diária:"), edtMediaDiaria1);
        }
        cbTipoSerie[n] = new QComboBox(gb);
        cbTipoSerie[n]->setObjectName(QStringLiteral("cbTipoSerie") + s);
        f->addRow(QStringLiteral("Tipo de série:"), cbTipoSerie[n]);
        // A new series type makes the shown series load again.
        connect(cbTipoSerie[n], qOverload<int>(&QComboBox::activated), this, [this, n](int) {
            auto *d = DoisEixos(SerieAtual(n));
            QComboBox *cb = cbTipoSerie[n];
            const int tipo = cb->currentIndex() < 0 ? NULO_INT : cb->currentData().toInt();
            if (d && d->TipoSerie != tipo)
                d->Carregada = false;
        });
    }
    if (DeChuva(m_codigo)) {
        chkMostraMediaChuvas = new QCheckBox(QStringLiteral("Mostrar média dos totais de chuva"), Pagina[2].pagina);
        chkMostraMediaChuvas->setObjectName(QStringLiteral("chkMostraMediaChuvas"));
        if (auto *l = qobject_cast<QVBoxLayout *>(Pagina[2].pagina->layout()))
            l->insertWidget(1, chkMostraMediaChuvas);
        // The clicked signal is not raised by setChecked, so MostrarControles can set the box
        // without forcing a load.
        connect(chkMostraMediaChuvas, &QCheckBox::clicked, this, [this] {
            if (SerieAtual2)
                SerieAtual2->Carregada = false;
        });
    }
    // Must stay last: the overrides below use the combos and fields created above without null
    // tests, and a virtual call reaches them only once the base constructor is done.
    Preparar();
}

void TFormPropGraficoDoisEixos::InicializarDialogo()
{
    TFormPropGrafico::InicializarDialogo();
    for (int n = 1; n <= 2; ++n) {
        // Clearing first keeps a repeated call from adding the two types twice. The item data
        // carries the type constant, so later lookups do not depend on the item order.
        cbTipoSerie[n]->clear();
        cbTipoSerie[n]->addItem(QStringLiteral("Diária"), TIPO_SERIE_DIARIA);
        cbTipoSerie[n]->addItem(QStringLiteral("Mensal"), TIPO_SERIE_MENSAL);
    }
    pcSeries->setCurrentIndex(DeChuva(m_codigo) ? 1 : 0);
}

// Stores before it shows. If the order were reversed, the combo would already hold the type of the
// new series, and that type would be written into the old one.
void TFormPropGraficoDoisEixos::TransferirSerie(int pagina, TUSerieGrafico *guardar, TUSerieGrafico *mostrar)
{
    TFormPropGrafico::TransferirSerie(pagina, guardar, mostrar);
    // The widget arrays hold only pages 1 and 2, so other pages get just the base handling.
    if (pagina < 1 || pagina > 2)
        return;
    QComboBox *cb = cbTipoSerie[pagina];
    if (auto *g = DoisEixos(guardar))
        g->TipoSerie = cb->currentIndex() < 0 ? NULO_INT : cb->currentData().toInt();
    auto *m = DoisEixos(mostrar);
    if (!mostrar)
        return;
    // A type with no item gives -1 and leaves the combo empty. The rainfall mean has TipoSerie
    // NULO_INT, shows as no choice, and is stored back as NULO_INT by the branch above.
    cb->setCurrentIndex(m ? cb->findData(m->TipoSerie) : -1);
    const TBSerieInfo *s = m ? &m->SerieInfo : nullptr;
    auto nome = [s](int item, int valor) {
        return s && !EhNulo(valor) ? ObterNomeValor(item, valor) : QString();
    };
    auto data = [s](double d) { return s && !EhNulo(d) ? FormatarData(QStringLiteral("dd/mm/yyyy"), d) : QString(); };
    // Arguments are evaluated before the lambda tests s, so each call needs its own null check.
    // With no series info the field becomes blank.
    edtPasta[pagina]->setText(nome(DADO_AREA, s ? s->Pasta : NULO_INT));
    edtEstacaoCodigo[pagina]->setText(s && !EhNulo(s->EstacaoCodigo)
                                          ? FormatarReal(ObterFormato(DADO_ESTACAO_CODIGO), s->EstacaoCodigo)
                                          : QString());
    edtNivelConsistencia[pagina]->setText(nome(DADO_NIVEL_CONSISTENCIA, s ? s->NivelConsistencia : NULO_INT));
    edtInicio[pagina]->setText(data(s ? s->Inicio : NULO_DATA));
    edtFim[pagina]->setText(data(s ? s->Fim : NULO_DATA));
    if (pagina == 1)
        edtMediaDiaria1->setText(nome(DADO_VAZOES_MEDIA_DIARIA, s ? s->MediaDiaria : NULO_INT));
}

bool TFormPropGraficoDoisEixos::LerControles()
{
    if (!TFormPropGrafico::LerControles())
        return false;
    // Reached only after the base accepted its controls, so a refused dialog leaves MostraMedia as
    // it was.
    if (auto *p = dynamic_cast<TUPropGraficoDoisEixos *>(CopiaPropriedades.get()); p && chkMostraMediaChuvas)
        p->MostraMedia = chkMostraMediaChuvas->isChecked();
    return true;
}

void TFormPropGraficoDoisEixos::MostrarControles()
{
    TFormPropGrafico::MostrarControles();
    if (auto *p = dynamic_cast<TUPropGraficoDoisEixos *>(CopiaPropriedades.get()); p && chkMostraMediaChuvas)
        chkMostraMediaChuvas->setChecked(p->MostraMedia);
}

// Refills all slots of one page from the user's selection. The descriptors are touched only after
// RESULTADO_OK, so cancelling keeps the previous series.
void TFormPropGraficoDoisEixos::EscolherSeries(int pagina)
{
    if (pagina != 1 && pagina != 2)
        return;
    TBSerieInfo modelo;
    modelo.TipoRegistro = pagina == 1 ? TipoRegistroEsquerdo(m_codigo) : TipoRegistroDireito(m_codigo);
    TVetorSerieInfo escolhidas;
    const int resultado = SelecionarSeriesGrafico(modelo, escolhidas, true, false, this);
    if (resultado != RESULTADO_OK)
        return;
    const bool media = pagina == 2 && DeChuva(m_codigo);
    // PosicaoMedia counts from 1 and the combo from 0, so position 4 becomes index 3. Without a
    // mean the value is -1, which no k matches.
    const int posicaoMedia = media ? PosicaoMedia(int(escolhidas.size())) - 1 : -1;
    QComboBox *cb = Pagina[pagina].cbSerie;
    double inicio = NULO_DATA;
    for (int k = 0; k < cb->count(); ++k) {
        // The item data must have been stored as a TUSerieGrafico pointer, since the cast back
        // from void does no type check.
        auto *d = DoisEixos(static_cast<TUSerieGrafico *>(cb->itemData(k).value<void *>()));
        if (!d)
            continue;
        // Each two-axis slot is cleared, even those past the selection, so no series of an earlier
        // choice survives. Selected series beyond the number of slots are ignored.
        d->Limpar();
        if (k == posicaoMedia) {
            d->Ativa = true;
            d->Carregada = false;
            d->TituloLegenda = QStringLiteral("Média Chuvas");
            d->TipoRepresentacao = REPRESENTACAO_LINHA;
            d->EixoVertical = EIXO_DIREITO;
            d->SerieInfo.TipoRegistro = tregChuvas;
            d->TipoSerie = NULO_INT;
            d->SerieMedia = true;
            continue;
        }
        if (k >= escolhidas.size())
            continue;
        const TBSerieInfo &e = escolhidas[k];
        d->Ativa = true;
        d->Carregada = false;
        d->TituloLegenda = TituloLegendaDoisEixos(m_codigo, pagina, e);
        d->SerieInfo.Copiar(e);
        if (pagina == 1) {
            d->TipoRepresentacao = m_codigo == GRAFICO_COTA_VAZAO ? REPRESENTACAO_LINHA_PONTOS : REPRESENTACAO_LINHA;
            d->EixoVertical = EIXO_ESQUERDO;
        } else {
            d->TipoRepresentacao = DeChuva(m_codigo) ? REPRESENTACAO_BARRA : REPRESENTACAO_LINHA;
            d->EixoVertical = EIXO_DIREITO;
        }
        // Keeps the earliest start and skips null ones; the mean slot has already left the loop
        // and does not count.
        if (!EhNulo(e.Inicio) && (EhNulo(inicio) || e.Inicio < inicio))
            inicio = e.Inicio;
    }
    CoresPadrao(pagina);
    AtualizarListaSeries(pagina);
    if (pagina == 1)
        edtTituloGrafico->clear();
    // Fixes the X axis from the earliest start to the end of that month: 10/01/2000 gives
    // 10/01/2000 to 31/01/2000. With no known start the axis settings stay untouched.
    if (!escolhidas.isEmpty() && !EhNulo(inicio)) {
        EixoX.chkAutomatico->setChecked(false);
        int dia, mes, ano;
        DecodificarData(inicio, dia, mes, ano);
        EixoX.meMinimo->DefinirTexto(FormatarData(QStringLiteral("dd/mm/yyyy"), inicio));
        EixoX.meMaximo->DefinirTexto(
            FormatarData(QStringLiteral("dd/mm/yyyy"), CodificarData(DiasDoMes(mes, ano), mes, ano)));
    }
}

// The four classes only inherit constructors, so the behaviour follows the code passed on, not the
// class chosen here.
std::unique_ptr<TFormPropGraficoDoisEixos> CriarFormPropGraficoDoisEixos(int codigo, const TUPropGrafico &propriedades, QWidget *dono)
{
    switch (codigo) {
    case GRAFICO_CHUVA_VAZAO: return std::make_unique<TFormPropGraficoChuvaVazao>(codigo, propriedades, dono);
    case GRAFICO_CHUVA_COTA: return std::make_unique<TFormPropGraficoChuvaCota>(codigo, propriedades, dono);
    case GRAFICO_CHUVA_VAZAO_ESPECIFICA: return std::make_unique<TFormPropGraficoChuvaVazaoEspecifica>(codigo, propriedades, dono);
    default: return std::make_unique<TFormPropGraficoCotaVazao>(codigo, propriedades, dono);
    }
}
