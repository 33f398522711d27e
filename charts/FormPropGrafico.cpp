/*
 * Builds the tabbed properties dialog of a chart and moves values between its controls and a
 * working copy of the chart model. The constructor only creates widgets and keeps the given
 * settings in m_original; Preparar must then run once to make CopiaPropriedades and fill the
 * controls. Each of the two series pages shows one descriptor at a time, so its edits are stored
 * whenever the user switches series. OK and Aplicar validate the scales, read the controls into
 * the copy and pass it to the AoAplicar callback, while Cancelar passes nothing on.
 */
#include "charts/FormPropGrafico.h"

#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "shell/EditMascara.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char *const TEXTO_AMOSTRA = "AaBbYyZz";

// The label's own font is the stored value: EscolherFonte changes it, and LerControles and LerEixo
// read it back from the label.
QLabel *AmostraFonte(QWidget *pai)
{
    auto *l = new QLabel(QString::fromLatin1(TEXTO_AMOSTRA), pai);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(120);
    return l;
}

// A flat button used as a colour swatch. Its colour is set and read through DefinirCorAmostra and
// CorAmostra, not through the palette.
QPushButton *AmostraCor(QWidget *pai)
{
    auto *b = new QPushButton(pai);
    b->setFixedSize(48, 22);
    b->setFlat(true);
    b->setAutoFillBackground(true);
    return b;
}

// The number goes into the item's data, so the code below selects and reads by value and the order
// of the entries can change freely.
void PreencherLista(QComboBox *cb, const QList<QPair<QString, int>> &itens)
{
    cb->clear();
    for (const auto &[texto, valor] : itens)
        cb->addItem(texto, valor);
}

int ValorSelecionado(const QComboBox *cb)
{
    // With nothing selected the result is NULO_INT, which then ends up in the model field being
    // read.
    return cb->currentIndex() < 0 ? NULO_INT : cb->currentData().toInt();
}

void SelecionarValor(QComboBox *cb, int valor)
{
    // findData gives -1 for a value that is not in the list. That clears the selection, and
    // ValorSelecionado would then return NULO_INT.
    cb->setCurrentIndex(cb->findData(valor));
}

}  // namespace

namespace {
// An empty model of the chart code with its 100 descriptors.
std::unique_ptr<TUPropGrafico> ModeloVazio(int codigo)
{
    std::unique_ptr<TUPropGrafico> p = CriarPropriedadesGrafico(codigo);
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p->AdicionarSerie(CriarSerieGrafico(codigo));
    return p;
}
}  // namespace

// The caller's settings are taken into m_original here, so the later steps read m_original and not
// the reference. No control holds a model value until Preparar runs.
TFormPropGrafico::TFormPropGrafico(int codigo, const TUPropGrafico &propriedades, QWidget *dono)
    : QDialog(dono), m_codigoGrafico(codigo), m_original(ModeloVazio(codigo))
{
    m_original->Assign(propriedades);
    setWindowTitle(QStringLiteral("Propriedades do Gráfico: <Nome do Gráfico>"));
    setObjectName(QStringLiteral("FormPropGrafico"));
    auto *raiz = new QVBoxLayout(this);
    pcPropriedades = new QTabWidget(this);
    raiz->addWidget(pcPropriedades);

    // ---- Séries
    auto *tshSeries = new QWidget;
    auto *ls = new QVBoxLayout(tshSeries);
    auto *gbSeries = new QGroupBox(QStringLiteral("Séries"), tshSeries);
    ls->addWidget(gbSeries);
    auto *lgs = new QVBoxLayout(gbSeries);
    pcSeries = new QTabWidget(gbSeries);
    lgs->addWidget(pcSeries);
    // Has to come after pcSeries is created, since each call adds its page there. Pages are
    // numbered 1 and 2, and the same numbers index Pagina.
    CriarPaginaSerie(1);
    CriarPaginaSerie(2);
    pcPropriedades->addTab(tshSeries, QStringLiteral("&Séries"));

    // The order of these calls is the order of the tabs: Séries, Geral, Legenda, Eixo X, Eixo Y,
    // 3D.
    CriarAbaGeral();
    CriarAbaLegenda();

    // ---- Eixos
    pcPropriedades->addTab(CriarPaginaEixo(EixoX, false), QStringLiteral("Eixo &X"));
    auto *tshEixoY = new QWidget;
    auto *ly = new QVBoxLayout(tshEixoY);
    pcEixoY = new QTabWidget(tshEixoY);
    ly->addWidget(pcEixoY);
    tshEixoYEsq = CriarPaginaEixo(EixoY, true);
    tshEixoYDir = CriarPaginaEixo(EixoYDir, true);
    pcEixoY->addTab(tshEixoYEsq, QStringLiteral("Esquerdo"));
    pcEixoY->addTab(tshEixoYDir, QStringLiteral("Direito"));
    pcPropriedades->addTab(tshEixoY, QStringLiteral("Eixo &Y"));

    CriarAba3D();

    // ---- Buttons
    auto *lb = new QHBoxLayout;
    lb->addStretch();
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    lb->addWidget(btnOK);
    lb->addWidget(btnCancelar);
    lb->addWidget(btnAplicar);
    raiz->addLayout(lb);
    // accept and reject both end in done, where the override decides whether an OK may close the
    // dialog.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Aplicar runs directly, without done, so the dialog stays open whatever the result.
    connect(btnAplicar, &QPushButton::clicked, this, [this] { Aplicar(); });
}

void TFormPropGrafico::CriarAbaGeral()
{
    auto *tshGeral = new QWidget;
    auto *lg = new QVBoxLayout(tshGeral);
    auto *gbTitulo = new QGroupBox(QStringLiteral("Título"), tshGeral);
    auto *lt = new QHBoxLayout(gbTitulo);
    edtTituloGrafico = new QLineEdit(gbTitulo);
    edtTituloGrafico->setObjectName(QStringLiteral("edtTituloGrafico"));
    lblFonteTitulo = AmostraFonte(gbTitulo);
    auto *btnFonteTitulo = new QPushButton(QStringLiteral("Fonte..."), gbTitulo);
    lt->addWidget(edtTituloGrafico, 1);
    lt->addWidget(lblFonteTitulo);
    lt->addWidget(btnFonteTitulo);
    auto *gbFundo = new QGroupBox(QStringLiteral("Fundo"), tshGeral);
    auto *lf = new QHBoxLayout(gbFundo);
    pnlCorFundo = AmostraCor(gbFundo);
    auto *btnCorFundo = new QPushButton(QStringLiteral("Cor..."), gbFundo);
    lf->addWidget(new QLabel(QStringLiteral("Cor de fundo:"), gbFundo));
    lf->addWidget(pnlCorFundo);
    lf->addWidget(btnCorFundo);
    lf->addStretch();
    auto *gbRodape = new QGroupBox(QStringLiteral("Rodapé"), tshGeral);
    auto *lr = new QHBoxLayout(gbRodape);
    edtRodapeGrafico = new QLineEdit(gbRodape);
    lblFonteRodape = AmostraFonte(gbRodape);
    auto *btnFonteRodape = new QPushButton(QStringLiteral("Fonte..."), gbRodape);
    lr->addWidget(edtRodapeGrafico, 1);
    lr->addWidget(lblFonteRodape);
    lr->addWidget(btnFonteRodape);
    auto *gbPainel = new QGroupBox(QStringLiteral("Painel"), tshGeral);
    auto *lp = new QHBoxLayout(gbPainel);
    pnlCorPainel = AmostraCor(gbPainel);
    auto *btnCorPainel = new QPushButton(QStringLiteral("Cor..."), gbPainel);
    lp->addWidget(new QLabel(QStringLiteral("Cor do painel:"), gbPainel));
    lp->addWidget(pnlCorPainel);
    lp->addWidget(btnCorPainel);
    lp->addStretch();
    chkRecortaPontos = new QCheckBox(QStringLiteral("Recortar pontos fora do gráfico"), tshGeral);
    for (QWidget *w : {static_cast<QWidget *>(gbTitulo), static_cast<QWidget *>(gbFundo),
                       static_cast<QWidget *>(gbRodape), static_cast<QWidget *>(gbPainel),
                       static_cast<QWidget *>(chkRecortaPontos)})
        lg->addWidget(w);
    lg->addStretch();
    pcPropriedades->addTab(tshGeral, QStringLiteral("&Geral"));
    connect(btnFonteTitulo, &QPushButton::clicked, this, [this] { EscolherFonte(lblFonteTitulo); });
    connect(btnFonteRodape, &QPushButton::clicked, this, [this] { EscolherFonte(lblFonteRodape); });
    connect(btnCorFundo, &QPushButton::clicked, this, [this] { EscolherCor(pnlCorFundo); });
    connect(btnCorPainel, &QPushButton::clicked, this, [this] { EscolherCor(pnlCorPainel); });
}

void TFormPropGrafico::CriarAbaLegenda()
{
    auto *tshLegenda = new QWidget;
    auto *ll = new QVBoxLayout(tshLegenda);
    auto *gbLegenda = new QGroupBox(QStringLiteral("Legenda"), tshLegenda);
    auto *gl = new QGridLayout(gbLegenda);
    chkMostrarLegenda = new QCheckBox(QStringLiteral("Mostrar legenda"), gbLegenda);
    lblPosicao = new QLabel(QStringLiteral("Posição:"), gbLegenda);
    cbPosLegenda = new QComboBox(gbLegenda);
    cbPosLegenda->setObjectName(QStringLiteral("cbPosLegenda"));
    lblFonteLegendaTitulo = new QLabel(QStringLiteral("Fonte:"), gbLegenda);
    lblFonteLegenda = AmostraFonte(gbLegenda);
    btnFonteLegenda = new QPushButton(QStringLiteral("Fonte..."), gbLegenda);
    gl->addWidget(chkMostrarLegenda, 0, 0, 1, 3);
    gl->addWidget(lblPosicao, 1, 0);
    gl->addWidget(cbPosLegenda, 1, 1);
    gl->addWidget(lblFonteLegendaTitulo, 2, 0);
    gl->addWidget(lblFonteLegenda, 2, 1);
    gl->addWidget(btnFonteLegenda, 2, 2);
    ll->addWidget(gbLegenda);
    ll->addStretch();
    pcPropriedades->addTab(tshLegenda, QStringLiteral("&Legenda"));
    // The legend controls follow the check box here, and MostrarControles calls the same method
    // for the initial state.
    connect(chkMostrarLegenda, &QCheckBox::toggled, this, [this] { HabilitarLegenda(); });
    connect(btnFonteLegenda, &QPushButton::clicked, this, [this] { EscolherFonte(lblFonteLegenda); });
}

void TFormPropGrafico::CriarAba3D()
{
    auto *tsh3D = new QWidget;
    auto *l3 = new QVBoxLayout(tsh3D);
    auto *gb3D = new QGroupBox(QStringLiteral("3D"), tsh3D);
    auto *g3 = new QGridLayout(gb3D);
    chkVisao3D = new QCheckBox(QStringLiteral("Visão 3D"), gb3D);
    g3->addWidget(chkVisao3D, 0, 0, 1, 3);
    // Creates one row of the tab: caption, bar and value text. The two labels come back through
    // the reference parameters into the members, while the bar is the return value. The inner
    // lambda copies the suffix because the parameter is gone by the time the bar moves.
    auto barra = [&](int linha, const QString &nome, int minimo, int maximo, QLabel *&rotulo, QLabel *&valor,
                     const QString &sufixo) {
        rotulo = new QLabel(nome, gb3D);
        auto *sb = new QScrollBar(Qt::Horizontal, gb3D);
        sb->setRange(minimo, maximo);
        sb->setPageStep(10);
        valor = new QLabel(gb3D);
        valor->setMinimumWidth(40);
        connect(sb, &QScrollBar::valueChanged, valor,
                [valor, sufixo](int v) { valor->setText(QString::number(v) + sufixo); });
        g3->addWidget(rotulo, linha, 0);
        g3->addWidget(sb, linha, 1);
        g3->addWidget(valor, linha, 2);
        return sb;
    };
    sbEixoZ = barra(1, QStringLiteral("Eixo Z:"), 1, 100, lblEixoZ, lblEixoZValor, QStringLiteral("%"));
    sbZoom = barra(2, QStringLiteral("Zoom:"), 1, 500, lblZoom, lblZoomValor, QStringLiteral("%"));
    sbRotacao = barra(3, QStringLiteral("Rotação:"), 270, 360, lblRotacao, lblRotacaoValor, QStringLiteral("°"));
    sbElevacao = barra(4, QStringLiteral("Elevação:"), 270, 360, lblElevacao, lblElevacaoValor, QStringLiteral("°"));
    // These are starting positions only; MostrarControles replaces them with the model's values.
    sbEixoZ->setValue(15);
    lblEixoZValor->setText(QStringLiteral("15%"));
    sbZoom->setValue(100);
    sbRotacao->setValue(345);
    sbElevacao->setValue(345);
    l3->addWidget(gb3D);
    l3->addStretch();
    pcPropriedades->addTab(tsh3D, QStringLiteral("3&D"));
    connect(chkVisao3D, &QCheckBox::toggled, this, [this] { Habilitar3D(); });
}

// Drops the working copy explicitly, in the order FinalizarDialogo needs, before the members are
// destroyed.
TFormPropGrafico::~TFormPropGrafico()
{
    FinalizarDialogo();
}

void TFormPropGrafico::CriarPaginaSerie(int n)
{
    TPaginaSerie &p = Pagina[n];
    // Created without a parent; the addTab call at the end of the layout hands the page to
    // pcSeries.
    p.pagina = new QWidget;
    auto *l = new QVBoxLayout(p.pagina);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Série:"), p.pagina));
    p.cbSerie = new QComboBox(p.pagina);
    p.cbSerie->setObjectName(QStringLiteral("cbSerie%1").arg(n));
    p.cbSerie->setMinimumWidth(360);
    linha->addWidget(p.cbSerie, 1);
    p.btnEscolherSeries = new QPushButton(QStringLiteral("..."), p.pagina);
    p.btnEscolherSeries->setObjectName(QStringLiteral("btnEscolherSeries%1").arg(n));
    p.btnEscolherSeries->setFixedWidth(32);
    linha->addWidget(p.btnEscolherSeries);
    l->addLayout(linha);

    auto *gbVis = new QGroupBox(QStringLiteral("Visualização"), p.pagina);
    auto *g = new QGridLayout(gbVis);
    p.pnlCorSerie = AmostraCor(gbVis);
    auto *btnCor = new QPushButton(QStringLiteral("Cor..."), gbVis);
    p.udEspessuraLinha = new QSpinBox(gbVis);
    // The range also limits what the model gets back: a stored thickness of 0 shows as 1, and 1 is
    // written to the descriptor at the next transfer.
    p.udEspessuraLinha->setRange(1, 10);
    // The number cannot be typed, only stepped, because the spin box's inner line edit is made
    // read-only.
    if (auto *e = p.udEspessuraLinha->findChild<QLineEdit *>())
        e->setReadOnly(true);
    p.edtTituloLegenda = new QLineEdit(gbVis);
    p.cbTipoRepresentacao = new QComboBox(gbVis);
    p.chkValoresNosVertices = new QCheckBox(QStringLiteral("Mostrar valores"), gbVis);
    p.chkMostraBorda = new QCheckBox(QStringLiteral("Mostrar borda"), gbVis);
    g->addWidget(new QLabel(QStringLiteral("Cor:"), gbVis), 0, 0);
    g->addWidget(p.pnlCorSerie, 0, 1);
    g->addWidget(btnCor, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Espessura:"), gbVis), 0, 3);
    g->addWidget(p.udEspessuraLinha, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Título na legenda:"), gbVis), 1, 0);
    g->addWidget(p.edtTituloLegenda, 1, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Representação:"), gbVis), 2, 0);
    g->addWidget(p.cbTipoRepresentacao, 2, 1, 1, 2);
    g->addWidget(p.chkValoresNosVertices, 2, 3);
    g->addWidget(p.chkMostraBorda, 2, 4);
    l->addWidget(gbVis);
    // The group gets its object name here but no layout or controls, so it starts out empty.
    p.gbParam = new QGroupBox(QStringLiteral("Parâmetros da Série"), p.pagina);
    p.gbParam->setObjectName(QStringLiteral("gbParam%1").arg(n));
    l->addWidget(p.gbParam);
    l->addStretch();
    pcSeries->addTab(p.pagina, QStringLiteral("Série%1").arg(n));

    connect(btnCor, &QPushButton::clicked, this, [this, n] { EscolherCor(Pagina[n].pnlCorSerie); });
    connect(p.btnEscolherSeries, &QPushButton::clicked, this, [this, n] { EscolherSeries(n); });
    // activated comes from a choice by the user, not from setCurrentIndex, so filling the list
    // does not trigger a transfer. The combo box already stands on the new entry when this runs;
    // the series being left is therefore taken from SerieAtual, and its edits are saved before the
    // new one is shown.
    connect(p.cbSerie, qOverload<int>(&QComboBox::activated), this, [this, n](int i) {
        auto *d = static_cast<TUSerieGrafico *>(Pagina[n].cbSerie->itemData(i).value<void *>());
        TransferirSerie(n, SerieAtual(n), d);
    });
}

// Fills the given control set and returns its page, still without a parent, for the caller to add
// to a tab. The control set must live as long as the page, because the automatic-scale handler
// keeps its address.
QWidget *TFormPropGrafico::CriarPaginaEixo(TControlesEixo &e, bool vertical)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *gbEixo = new QGroupBox(vertical ? QStringLiteral("Eixo Y") : QStringLiteral("Eixo X"), w);
    auto *g = new QGridLayout(gbEixo);
    e.edtTitulo = new QLineEdit(gbEixo);
    e.lblFonte = AmostraFonte(gbEixo);
    auto *btnFonte = new QPushButton(QStringLiteral("Fonte..."), gbEixo);
    e.edtFormato = new QLineEdit(gbEixo);
    e.chkGrid = new QCheckBox(vertical ? QStringLiteral("Mostrar linhas horizontais")
                                       : QStringLiteral("Mostrar linhas verticais"),
                              gbEixo);
    g->addWidget(new QLabel(QStringLiteral("Título:"), gbEixo), 0, 0);
    g->addWidget(e.edtTitulo, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Fonte:"), gbEixo), 1, 0);
    g->addWidget(e.lblFonte, 1, 1);
    g->addWidget(btnFonte, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Formato:"), gbEixo), 2, 0);
    g->addWidget(e.edtFormato, 2, 1, 1, 2);
    g->addWidget(e.chkGrid, 3, 0, 1, 3);
    // Only vertical axes get this check box. Code that works on all three axes, such as
    // MostrarEixo and LerEixo, leaves it alone, and the callers handle it for the two Y axes.
    if (vertical) {
        e.chkInvertido = new QCheckBox(QStringLiteral("Invertido"), gbEixo);
        g->addWidget(e.chkInvertido, 4, 0, 1, 3);
    }
    l->addWidget(gbEixo);

    auto *gbEscala = new QGroupBox(QStringLiteral("Escala"), w);
    auto *ge = new QGridLayout(gbEscala);
    e.chkAutomatico = new QCheckBox(QStringLiteral("Ajuste automático"), gbEscala);
    e.lblMinMax = new QLabel(QStringLiteral("Mínimo/Máximo:"), gbEscala);
    e.edtMinimo = new QLineEdit(gbEscala);
    e.edtMaximo = new QLineEdit(gbEscala);
    // The scale has two pairs of edits, text for numbers and masked for dates. InicializarDialogo
    // shows the pair that suits the axis type, and the transfer methods use that same pair.
    e.meMinimo = new TEditMascara(TEditMascara::MascaraData(), gbEscala);
    e.meMaximo = new TEditMascara(TEditMascara::MascaraData(), gbEscala);
    e.chkTipoEscalaLog = new QCheckBox(QStringLiteral("Escala logarítmica"), gbEscala);
    // The date edits lie exactly over the number edits; one pair shows.
    ge->addWidget(e.chkAutomatico, 0, 0, 1, 3);
    ge->addWidget(e.lblMinMax, 1, 0);
    ge->addWidget(e.edtMinimo, 1, 1);
    ge->addWidget(e.meMinimo, 1, 1);
    ge->addWidget(e.edtMaximo, 1, 2);
    ge->addWidget(e.meMaximo, 1, 2);
    ge->addWidget(e.chkTipoEscalaLog, 2, 0, 1, 3);
    l->addWidget(gbEscala);
    l->addStretch();
    connect(btnFonte, &QPushButton::clicked, this, [this, amostra = e.lblFonte] { EscolherFonte(amostra); });
    // The handler receives the address of the caller's control set, not of the local reference
    // name, and passes it on to HabilitarEscala.
    TControlesEixo *pe = &e;
    connect(e.chkAutomatico, &QCheckBox::toggled, this, [this, pe] { HabilitarEscala(*pe); });
    return w;
}

TUSerieGrafico *TFormPropGrafico::SerieAtual(int pagina) const
{
    // A page number other than 1 or 2 gives null, which TransferirSerie takes as nothing to save.
    return pagina == 1 ? SerieAtual1 : pagina == 2 ? SerieAtual2 : nullptr;
}

void TFormPropGrafico::Preparar()
{
    // A second call returns at once, so it cannot throw away edits already made in the controls.
    if (m_preparado)
        return;
    m_preparado = true;
    // Must precede MostrarControles, which dereferences the working copy and walks the series
    // lists created here.
    InicializarDialogo();
    MostrarControles();
}

void TFormPropGrafico::InicializarDialogo()
{
    // A fresh model with its full set of descriptors receives the original settings. Replacing the
    // pointer frees any earlier copy together with its descriptors.
    CopiaPropriedades = ModeloVazio(m_codigoGrafico);
    CopiaPropriedades->Assign(*m_original);

    // The current series point into the copy, so they are cleared before the new lists are filled.
    SerieAtual1 = SerieAtual2 = nullptr;
    // Splits the descriptors between the two pages. With 100 of them the half is 50: numbers 1 to
    // 50 go to page 1 and 51 to 100 to page 2. Serie counts from 1.
    const int metade = CopiaPropriedades->NumSeries() / 2;
    for (int p = 1; p <= 2; ++p)
        Pagina[p].cbSerie->clear();
    // Each entry carries a plain pointer to its descriptor, which is valid only while
    // CopiaPropriedades lives. The text stays empty until AtualizarListaSeries writes it.
    for (int i = 1; i <= CopiaPropriedades->NumSeries(); ++i)
        Pagina[i > metade ? 2 : 1].cbSerie->addItem(QString(),
                                                     QVariant::fromValue(static_cast<void *>(CopiaPropriedades->Serie(i))));

    PreencherLista(cbPosLegenda, {{QStringLiteral("Direita"), LEGENDA_DIREITA},
                                  {QStringLiteral("Esquerda"), LEGENDA_ESQUERDA},
                                  {QStringLiteral("Acima"), LEGENDA_ACIMA},
                                  {QStringLiteral("Abaixo"), LEGENDA_ABAIXO}});
    for (int p = 1; p <= 2; ++p)
        PreencherLista(Pagina[p].cbTipoRepresentacao, {{QStringLiteral("Ponto"), REPRESENTACAO_PONTO},
                                                       {QStringLiteral("Linha"), REPRESENTACAO_LINHA},
                                                       {QStringLiteral("Linha + Pontos"), REPRESENTACAO_LINHA_PONTOS},
                                                       {QStringLiteral("Barra"), REPRESENTACAO_BARRA}});

    // Shows one pair of limit edits and hides the other, since both pairs occupy the same cells of
    // the grid.
    auto tipoEixo = [](TControlesEixo &e, int tipo) {
        const bool data = tipo == EIXO_DATA;
        for (QWidget *w : {static_cast<QWidget *>(e.edtMinimo), static_cast<QWidget *>(e.edtMaximo)})
            w->setVisible(!data);
        for (QWidget *w : {static_cast<QWidget *>(e.meMinimo), static_cast<QWidget *>(e.meMaximo)})
            w->setVisible(data);
    };
    tipoEixo(EixoX, CopiaPropriedades->EixoXTipo);
    tipoEixo(EixoY, CopiaPropriedades->EixoYTipo);
    tipoEixo(EixoYDir, CopiaPropriedades->EixoYDirTipo);
    // On the X and left Y axes the logarithmic choice is open only when the axis is numeric.
    EixoX.chkTipoEscalaLog->setEnabled(CopiaPropriedades->EixoXTipo == EIXO_NUMERICO);
    EixoY.chkTipoEscalaLog->setEnabled(CopiaPropriedades->EixoYTipo == EIXO_NUMERICO);
}

void TFormPropGrafico::FinalizarDialogo()
{
    // The pointers are cleared first because they refer to descriptors that go away with the copy.
    SerieAtual1 = SerieAtual2 = nullptr;
    CopiaPropriedades.reset();
}

QColor TFormPropGrafico::CorAmostra(const QPushButton *amostra)
{
    // Gives an invalid colour if DefinirCorAmostra was never called for the swatch.
    return amostra->property("cor").value<QColor>();
}

void TFormPropGrafico::DefinirCorAmostra(QPushButton *amostra, const QColor &cor)
{
    // The property holds the real value and the style sheet only paints it. QColor::name() writes
    // #RRGGBB without the alpha part, so reading the colour back from the style could lose it.
    amostra->setProperty("cor", cor);
    amostra->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(cor.name()));
}

// Saves the page's controls into one descriptor and then loads another; either may be null. A null
// guardar discards what the controls hold, and passing the same descriptor twice stores the edits
// and keeps it current. Whatever is in mostrar becomes the page's current series, null included.
void TFormPropGrafico::TransferirSerie(int pagina, TUSerieGrafico *guardar, TUSerieGrafico *mostrar)
{
    if (pagina < 1 || pagina > 2)
        return;
    TPaginaSerie &p = Pagina[pagina];
    // Saving comes first: when both arguments are the same descriptor, loading first would
    // overwrite the user's edits with the old values.
    if (guardar) {
        guardar->CorSerie = CorAmostra(p.pnlCorSerie);
        guardar->EspessuraLinha = p.udEspessuraLinha->value();
        guardar->TituloLegenda = p.edtTituloLegenda->text();
        guardar->TipoRepresentacao = ValorSelecionado(p.cbTipoRepresentacao);
        guardar->ValoresNosVertices = p.chkValoresNosVertices->isChecked();
        guardar->MostraBorda = p.chkMostraBorda->isChecked();
    }
    if (mostrar) {
        DefinirCorAmostra(p.pnlCorSerie, mostrar->CorSerie);
        p.udEspessuraLinha->setValue(mostrar->EspessuraLinha);
        p.edtTituloLegenda->setText(mostrar->TituloLegenda);
        SelecionarValor(p.cbTipoRepresentacao, mostrar->TipoRepresentacao);
        p.chkValoresNosVertices->setChecked(mostrar->ValoresNosVertices);
        p.chkMostraBorda->setChecked(mostrar->MostraBorda);
    }
    (pagina == 1 ? SerieAtual1 : SerieAtual2) = mostrar;
}

// Rewrites the texts of a page's list after the descriptors change, then shows the first entry.
// Edits still in the controls are not saved, so a caller that needs them must transfer them
// beforehand.
void TFormPropGrafico::AtualizarListaSeries(int pagina)
{
    if (pagina < 1 || pagina > 2)
        return;
    QComboBox *cb = Pagina[pagina].cbSerie;
    for (int i = 0; i < cb->count(); ++i) {
        auto *d = static_cast<TUSerieGrafico *>(cb->itemData(i).value<void *>());
        // An inactive descriptor keeps its place with an empty text, so the position in the list
        // still matches the position among the page's descriptors.
        cb->setItemText(i, d && d->Ativa ? d->Descricao() : QString());
    }
    if (cb->count() == 0)
        return;
    cb->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the first series has to be loaded by hand. The
    // null first argument keeps the old control values from being written into any descriptor.
    TransferirSerie(pagina, nullptr, static_cast<TUSerieGrafico *>(cb->itemData(0).value<void *>()));
}

// Gives every descriptor of the page a colour chosen by page and position, counted from 0. Only
// the descriptors change, not the swatch on screen: a transfer that saves the current series would
// put the old colour back, so the page should be reloaded first, as AtualizarListaSeries does.
void TFormPropGrafico::CoresPadrao(int pagina)
{
    if (pagina < 1 || pagina > 2)
        return;
    QComboBox *cb = Pagina[pagina].cbSerie;
    for (int k = 0; k < cb->count(); ++k)
        if (auto *d = static_cast<TUSerieGrafico *>(cb->itemData(k).value<void *>()))
            d->CorSerie = CorPadrao(pagina, k);
}

void TFormPropGrafico::MostrarEixo(TControlesEixo &e, const QString &titulo, const QFont &fonte, int escala,
                                   bool automatico, double minimo, double maximo, bool grade, const QString &formato,
                                   int tipo)
{
    e.edtTitulo->setText(titulo);
    e.lblFonte->setFont(fonte);
    e.chkTipoEscalaLog->setChecked(escala == ESCALA_LOGARITMICA);
    e.chkAutomatico->setChecked(automatico);
    // Only the pair that matches the axis type is filled, the same one LerEixo will read.
    if (tipo == EIXO_DATA) {
        e.meMaximo->DefinirTexto(FormatarData(QStringLiteral("dd/mm/yyyy"), maximo));
        e.meMinimo->DefinirTexto(FormatarData(QStringLiteral("dd/mm/yyyy"), minimo));
    } else {
        // LerEixo converts this text back into the limit, so the model receives what is written
        // here and not the original number. The four decimals of the pattern therefore set the
        // precision that survives an OK.
        e.edtMaximo->setText(FormatarReal(QStringLiteral("0.0000"), maximo));
        e.edtMinimo->setText(FormatarReal(QStringLiteral("0.0000"), minimo));
    }
    e.chkGrid->setChecked(grade);
    e.edtFormato->setText(formato);
    // Called directly because setChecked emits toggled only when the state changes. If the box
    // already had the right state, the edits would otherwise keep their previous enabling.
    HabilitarEscala(e);
}

void TFormPropGrafico::MostrarControles()
{
    const TUPropGrafico &c = *CopiaPropriedades;
    // The title and the legend position show what the chart holds, so an OK
    // that changed nothing keeps them.
    edtTituloGrafico->setText(c.TituloGrafico);
    lblFonteTitulo->setFont(c.FonteTituloGrafico);
    edtRodapeGrafico->setText(c.RodapeGrafico);
    lblFonteRodape->setFont(c.FonteRodapeGrafico);
    DefinirCorAmostra(pnlCorFundo, c.CorFundo);
    DefinirCorAmostra(pnlCorPainel, c.CorPainel);
    chkRecortaPontos->setChecked(c.RecortaPontos);
    chkMostrarLegenda->setChecked(c.MostrarLegenda);
    SelecionarValor(cbPosLegenda, c.PosLegenda);
    lblFonteLegenda->setFont(c.FonteLegenda);
    // Needed even though the check box is connected to it, since an unchanged state emits no
    // signal. Habilitar3D is called below for the same reason.
    HabilitarLegenda();
    chkVisao3D->setChecked(c.Visao3D);
    sbEixoZ->setValue(c.Visao3DEixoZ);
    sbRotacao->setValue(c.Visao3DRotacao);
    sbElevacao->setValue(c.Visao3DElevacao);
    sbZoom->setValue(c.Visao3DZoom);
    // The texts come from the bars and not from the model, as a bar limits its value. A model zoom
    // of 600 is cut to 500 by the range 1 to 500, and the label then reads 500%, the value
    // LerControles will store.
    lblEixoZValor->setText(QString::number(sbEixoZ->value()) + QStringLiteral("%"));
    lblZoomValor->setText(QString::number(sbZoom->value()) + QStringLiteral("%"));
    lblRotacaoValor->setText(QString::number(sbRotacao->value()) + QStringLiteral("°"));
    lblElevacaoValor->setText(QString::number(sbElevacao->value()) + QStringLiteral("°"));
    Habilitar3D();
    MostrarEixo(EixoX, c.EixoXTitulo, c.EixoXFonteTitulo, c.EixoXTipoEscala, c.EixoXAutomatico, c.EixoXMinimo,
                c.EixoXMaximo, c.EixoXGrid, c.EixoXFormato, c.EixoXTipo);
    MostrarEixo(EixoY, c.EixoYTitulo, c.EixoYFonteTitulo, c.EixoYTipoEscala, c.EixoYAutomatico, c.EixoYMinimo,
                c.EixoYMaximo, c.EixoYGrid, c.EixoYFormato, c.EixoYTipo);
    // The inverted state is set here and not in MostrarEixo, which also serves the X axis, where
    // the check box does not exist.
    EixoY.chkInvertido->setChecked(c.EixoYInvertido);
    MostrarEixo(EixoYDir, c.EixoYDirTitulo, c.EixoYDirFonteTitulo, c.EixoYDirTipoEscala, c.EixoYDirAutomatico,
                c.EixoYDirMinimo, c.EixoYDirMaximo, c.EixoYDirGrid, c.EixoYDirFormato, c.EixoYDirTipo);
    EixoYDir.chkInvertido->setChecked(c.EixoYDirInvertido);
    // Comes after the lists were filled by InicializarDialogo; each page ends up showing its first
    // descriptor.
    AtualizarListaSeries(1);
    AtualizarListaSeries(2);
}

// The counterpart of MostrarEixo: writes one axis from its controls into the model fields passed
// by reference. The type is an input only and must be the one used when showing, or the limits
// would be read from the hidden pair.
void TFormPropGrafico::LerEixo(const TControlesEixo &e, QString &titulo, QFont &fonte, int &escala, bool &automatico,
                               double &minimo, double &maximo, bool &grade, QString &formato, int tipo)
{
    titulo = e.edtTitulo->text();
    fonte = e.lblFonte->font();
    escala = e.chkTipoEscalaLog->isChecked() ? ESCALA_LOGARITMICA : ESCALA_LINEAR;
    automatico = e.chkAutomatico->isChecked();
    if (tipo == EIXO_DATA) {
        // The input mask is removed before the conversion, so the converter gets the date text
        // without the mask's filling.
        maximo = ConverterData(LimparMascaraData(e.meMaximo->TextoMascara()).trimmed());
        minimo = ConverterData(LimparMascaraData(e.meMinimo->TextoMascara()).trimmed());
    } else {
        maximo = ConverterReal(e.edtMaximo->text().trimmed());
        minimo = ConverterReal(e.edtMinimo->text().trimmed());
    }
    grade = e.chkGrid->isChecked();
    formato = e.edtFormato->text();
}

// Moves everything on screen into the working copy and returns false, after a message, when a
// value is refused. Neither the window nor m_original is touched here; handing the copy over is
// the work of Aplicar.
bool TFormPropGrafico::LerControles()
{
    TUPropGrafico &c = *CopiaPropriedades;
    try {
        // Checks one axis with the edits that suit its type. The field names passed along are
        // built from the axis name, for example "Eixo Y/Esquerdo" becomes "Eixo
        // Y/Esquerdo/Escala/Mínimo". The automatic flag goes to the validators too, as the limits
        // matter differently when the scale adjusts itself.
        auto validar = [](const TControlesEixo &e, int tipo, const QString &nome) {
            const QString nMin = nome + QStringLiteral("/Escala/Mínimo");
            const QString nMax = nome + QStringLiteral("/Escala/Máximo");
            if (tipo == EIXO_DATA)
                ValidarFaixaData(nMin, e.meMinimo->TextoMascara(), nMax, e.meMaximo->TextoMascara(),
                                 e.chkAutomatico->isChecked());
            else
                ValidarFaixaNumerica(nMin, e.edtMinimo->text(), nMax, e.edtMaximo->text(),
                                     e.chkAutomatico->isChecked());
        };
        // All three axes are checked before the first assignment, so a range refused here leaves
        // the copy as it was.
        validar(EixoX, c.EixoXTipo, QStringLiteral("Eixo X"));
        validar(EixoY, c.EixoYTipo, QStringLiteral("Eixo Y/Esquerdo"));
        validar(EixoYDir, c.EixoYDirTipo, QStringLiteral("Eixo Y/Direito"));

        c.TituloGrafico = edtTituloGrafico->text();
        c.FonteTituloGrafico = lblFonteTitulo->font();
        c.RodapeGrafico = edtRodapeGrafico->text();
        c.FonteRodapeGrafico = lblFonteRodape->font();
        c.CorFundo = CorAmostra(pnlCorFundo);
        c.CorPainel = CorAmostra(pnlCorPainel);
        c.RecortaPontos = chkRecortaPontos->isChecked();
        c.MostrarLegenda = chkMostrarLegenda->isChecked();
        c.PosLegenda = ValorSelecionado(cbPosLegenda);
        c.FonteLegenda = lblFonteLegenda->font();
        c.Visao3D = chkVisao3D->isChecked();
        c.Visao3DEixoZ = sbEixoZ->value();
        c.Visao3DRotacao = sbRotacao->value();
        c.Visao3DElevacao = sbElevacao->value();
        c.Visao3DZoom = sbZoom->value();
        LerEixo(EixoX, c.EixoXTitulo, c.EixoXFonteTitulo, c.EixoXTipoEscala, c.EixoXAutomatico, c.EixoXMinimo,
                c.EixoXMaximo, c.EixoXGrid, c.EixoXFormato, c.EixoXTipo);
        LerEixo(EixoY, c.EixoYTitulo, c.EixoYFonteTitulo, c.EixoYTipoEscala, c.EixoYAutomatico, c.EixoYMinimo,
                c.EixoYMaximo, c.EixoYGrid, c.EixoYFormato, c.EixoYTipo);
        c.EixoYInvertido = EixoY.chkInvertido->isChecked();
        LerEixo(EixoYDir, c.EixoYDirTitulo, c.EixoYDirFonteTitulo, c.EixoYDirTipoEscala, c.EixoYDirAutomatico,
                c.EixoYDirMinimo, c.EixoYDirMaximo, c.EixoYDirGrid, c.EixoYDirFormato, c.EixoYDirTipo);
        c.EixoYDirInvertido = EixoYDir.chkInvertido->isChecked();
        // Only the series now on screen has edits left to store; the others were saved when the
        // user moved away from them. Passing the same descriptor twice keeps it current, so
        // editing can go on after Aplicar.
        if (SerieAtual1)
            TransferirSerie(1, SerieAtual1, SerieAtual1);
        if (SerieAtual2)
            TransferirSerie(2, SerieAtual2, SerieAtual2);
        return true;
    } catch (const TExcecao &e) {
        // Only TExcecao is turned into a message; an exception of another type passes on to the
        // caller.
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
}

// The "..." button of either series page arrives here with its page number, and this
// implementation leaves the series as they are.
void TFormPropGrafico::EscolherSeries(int) {}

// Returns false without calling back when the controls hold an invalid value. The callback is
// optional, and without it only the working copy is updated. Since each call hands over the
// current copy, a later Cancelar does not take back what an earlier Aplicar delivered.
bool TFormPropGrafico::Aplicar()
{
    if (!LerControles())
        return false;
    if (AoAplicar)
        AoAplicar(*CopiaPropriedades);
    return true;
}

void TFormPropGrafico::done(int resultado)
{
    // Returning without QDialog::done keeps the dialog open, so the user can correct the refused
    // value. A cancel skips the reading altogether and closes even with invalid text in the edits.
    if (resultado == QDialog::Accepted && !Aplicar())
        return;
    QDialog::done(resultado);
}

void TFormPropGrafico::HabilitarLegenda()
{
    const bool ligado = chkMostrarLegenda->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(lblPosicao), static_cast<QWidget *>(cbPosLegenda),
                       static_cast<QWidget *>(lblFonteLegendaTitulo), static_cast<QWidget *>(lblFonteLegenda),
                       static_cast<QWidget *>(btnFonteLegenda)})
        w->setEnabled(ligado);
}

void TFormPropGrafico::Habilitar3D()
{
    const bool ligado = chkVisao3D->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(sbEixoZ), static_cast<QWidget *>(sbRotacao),
                       static_cast<QWidget *>(sbElevacao), static_cast<QWidget *>(sbZoom),
                       static_cast<QWidget *>(lblEixoZ), static_cast<QWidget *>(lblRotacao),
                       static_cast<QWidget *>(lblElevacao), static_cast<QWidget *>(lblZoom)})
        w->setEnabled(ligado);
}

// Limits can be typed only when the automatic scale is off. Both pairs of edits are switched
// together, so the axis type is not needed here; the hidden pair simply follows.
void TFormPropGrafico::HabilitarEscala(TControlesEixo &e)
{
    const bool manual = !e.chkAutomatico->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(e.edtMinimo), static_cast<QWidget *>(e.edtMaximo),
                       static_cast<QWidget *>(e.meMinimo), static_cast<QWidget *>(e.meMaximo),
                       static_cast<QWidget *>(e.lblMinMax)})
        w->setEnabled(manual);
}

void TFormPropGrafico::EscolherFonte(QLabel *amostra)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, amostra->font(), this);
    // A cancelled font dialog leaves ok false, and the sample keeps its font.
    if (ok)
        amostra->setFont(f);
}

void TFormPropGrafico::EscolherCor(QPushButton *amostra)
{
    const QColor c = QColorDialog::getColor(CorAmostra(amostra), this);
    // QColorDialog returns an invalid colour on cancel, and the test keeps it out of the swatch
    // and so out of the model.
    if (c.isValid())
        DefinirCorAmostra(amostra, c);
}
