/*
 * Shows a time-series chart and lets the user move along its X axis, read values under the mouse,
 * change its properties and print it. Configurar creates Propriedades and its series, and
 * MontarGrafico turns them into m_modelo and then into a new QChart. Moving by day or month
 * changes the live axis without rebuilding, and copies the new range back to Propriedades.
 * Propriedades exists only between Configurar and Finalizar, so most methods test it first. Two
 * panels of the main window's status bar are borrowed while the chart is active and given back
 * afterwards.
 */
#include "charts/FormGrafico.h"

#include "charts/AdaptadorGrafico.h"
#include "charts/RepGrafico.h"
#include "core/Usuario.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/CursorEspera.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

TFormGrafico::TFormGrafico(QWidget *parent) : TFormNaoPermanente(parent)
{
    chtGrafico = CriarVisaoGrafico(this);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    chtGrafico->chart()->setBackgroundBrush(Qt::white);
    // Without tracking, Qt reports mouse moves only while a button is held. A chart view receives
    // its mouse events on the viewport, so tracking and the event filter are needed there for the
    // reading in panel 1.
    chtGrafico->setMouseTracking(true);
    chtGrafico->viewport()->setMouseTracking(true);
    chtGrafico->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chtGrafico);
    resize(760, 480);

    acPropGrafico = CriarAcao(this, QStringLiteral("acPropGrafico"), QStringLiteral("Propriedades do Gráfico..."),
                              QStringLiteral("Propriedades do Gráfico|Modifica as propriedades do gráfico"),
                              QKeySequence(Qt::CTRL | Qt::Key_G));
    acDiaAnt = CriarAcao(this, QStringLiteral("acDiaAnt"), QStringLiteral("Dia &anterior"),
                         QStringLiteral("Dia anterior|Ajusta a escala do eixo X para iniciar no dia anterior"),
                         QKeySequence(Qt::CTRL | Qt::Key_J));
    acProxDia = CriarAcao(this, QStringLiteral("acProxDia"), QStringLiteral("P&róximo dia"),
                          QStringLiteral("Próximo dia|Ajusta a escala do eixo X para iniciar no próximo dia"),
                          QKeySequence(Qt::CTRL | Qt::Key_K));
    acMesAnt = CriarAcao(this, QStringLiteral("acMesAnt"), QStringLiteral("&Mês anterior"),
                         QStringLiteral("Mês anterior|Ajusta a escala do eixo X para iniciar no mês anterior"),
                         QKeySequence(Qt::CTRL | Qt::Key_N));
    acProxMes = CriarAcao(this, QStringLiteral("acProxMes"), QStringLiteral("&Próximo mês"),
                          QStringLiteral("Próximo mês|Ajusta a escala do eixo X para iniciar no próximo mês"),
                          QKeySequence(Qt::CTRL | Qt::Key_M));
    acDesfZoom = CriarAcao(
        this, QStringLiteral("acDesfZoom"), QStringLiteral("&Desfazer Zoom"),
        QStringLiteral("Desfazer Zoom|Desfaz uma seqüência de zooms restaurando a escala original do gráfico"),
        QKeySequence(Qt::CTRL | Qt::Key_D));
    for (QAction *a : {acPropGrafico, acDiaAnt, acProxDia, acMesAnt, acProxMes, acDesfZoom})
        RegistrarAcao(a);
    CriarComandosGrafico([this] { return static_cast<QWidget *>(chtGrafico); });
    acCopiarGrafico->setText(QStringLiteral("Copiar &Grafico"));

    connect(acPropGrafico, &QAction::triggered, this, [this] { Executar([this] { MostrarPropriedades(); }); });
    connect(acDiaAnt, &QAction::triggered, this, [this] { Executar([this] { DiaAnterior(); }); });
    connect(acProxDia, &QAction::triggered, this, [this] { Executar([this] { ProximoDia(); }); });
    connect(acMesAnt, &QAction::triggered, this, [this] { Executar([this] { MesAnterior(); }); });
    connect(acProxMes, &QAction::triggered, this, [this] { Executar([this] { ProximoMes(); }); });
    connect(acDesfZoom, &QAction::triggered, this, [this] { Executar([this] { DesfazerZoom(); }); });

    // The chart has no text copy.
    acCopiarTexto->setVisible(false);
    acCopiarTextoPara->setVisible(false);
    MontarMenu(mmiSistema, {acFechar, nullptr, acPropGrafico, nullptr, acConfigurarImpressao, acVisualizarImpressao,
                            acImprimir, nullptr, acSair});
    MontarMenu(mmiEditar, {acCopiarGrafico, acCopiarGraficoPara});
    MontarMenu(mmiExibir, {acBarraFerramentas, acBarraStatus, nullptr, acDiaAnt, acProxDia, nullptr, acMesAnt, acProxMes, nullptr, acDesfZoom});
    mmiExibir->menuAction()->setVisible(true);

    // With this policy Qt builds the context menu from the widget's own action list, so the order
    // of addActions below is the order of the menu.
    chtGrafico->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Makes a new separator on each call. A widget lists an action only once, so a shared
    // separator would appear in just one place. The window owns them.
    auto divisor = [this] {
        auto *s = new QAction(this);
        s->setSeparator(true);
        return s;
    };
    chtGrafico->addActions({acPropGrafico, divisor(), acCopiarGrafico, acCopiarGraficoPara, divisor(), acDiaAnt,
                            acProxDia, acMesAnt, acProxMes, divisor(), acDesfZoom});
}

TFormGrafico::~TFormGrafico() = default;

// Puts extra commands after the two copy commands in the Edit menu. The list is kept so that
// AtualizarComandos can enable them with the others; a second call replaces the list and the menu
// rather than adding to them.
void TFormGrafico::AdicionarAcoesEditar(const QList<QAction *> &acoes)
{
    AcoesEditar = acoes;
    QList<QAction *> menu{acCopiarGrafico, acCopiarGraficoPara, nullptr};
    for (QAction *a : acoes) {
        RegistrarAcao(a);
        menu << a;
    }
    MontarMenu(mmiEditar, menu);
}

// The order matters: the properties come first, then their series, and the chart last, because
// MontarGrafico does nothing without Propriedades and builds from what it holds.
void TFormGrafico::Configurar()
{
    TFormNaoPermanente::Configurar();
    Propriedades = CriarPropriedades();
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        Propriedades->AdicionarSerie(CriarSerie());
    VincularBotao(QStringLiteral("tbProp"), acPropGrafico);
    VincularBotao(QStringLiteral("tbDiaAnt"), acDiaAnt);
    VincularBotao(QStringLiteral("tbProxDia"), acProxDia);
    VincularBotao(QStringLiteral("tbMesAnt"), acMesAnt);
    VincularBotao(QStringLiteral("tbProxMes"), acProxMes);
    VincularBotao(QStringLiteral("tbDesfZoom"), acDesfZoom);
    for (const char *d : {"tbBarraFerramentasDiv2", "tbBarraFerramentasDiv7", "tbBarraFerramentasDiv8"})
        MostrarBotao(QString::fromLatin1(d));
    MontarGrafico();
}

// From here on Propriedades is null, and later calls such as MontarGrafico or MostrarIntervaloX
// return early.
void TFormGrafico::Finalizar()
{
    TFormNaoPermanente::Finalizar();
    Propriedades.reset();
}

// Must be paired with Desativar, which writes back what is saved here. The panel texts are read
// before the base activation and before this chart writes its own; a second call in between would
// save the chart's texts instead.
void TFormGrafico::Ativar()
{
    // What the panels showed (the logged-in user among them) comes back when
    // the chart leaves the front.
    if (TFormPrincipal *p = FormPrincipal())
        for (int painel : {1, 2})
            m_painelAntes[painel] = p->PainelStatus(painel);
    TFormNaoPermanente::Ativar();
    // The flag is cleared before the dialog is queued, so returning to the window, even from that
    // dialog, does not open it again. The timer is tied to this window and is dropped if the
    // window is destroyed first.
    if (PrimeiraAtivacao) {
        PrimeiraAtivacao = false;
        // After the activation has run its course, so the dialog sits over the shown window.
        QTimer::singleShot(0, this, [this] { Executar([this] { MostrarPropriedades(); }); });
    }
}

void TFormGrafico::Desativar()
{
    TFormNaoPermanente::Desativar();
    for (int painel : {1, 2}) {
        m_painel[painel].clear();
        if (TFormPrincipal *p = FormPrincipal())
            p->DefinirPainelStatus(painel, m_painelAntes[painel]);
    }
}

// Moving by days or months makes sense only on a date axis, and only when its range is set by the
// user rather than automatically.
bool TFormGrafico::NavegacaoPossivel() const
{
    return Propriedades && !Propriedades->EixoXAutomatico && Propriedades->EixoXTipo == EIXO_DATA;
}

// All the chart commands need reading permission; the four navigation commands also need an axis
// that can be moved.
void TFormGrafico::AtualizarComandos()
{
    TFormNaoPermanente::AtualizarComandos();
    const bool leitor = Usuario().PodeLer();
    for (QAction *a : {acPropGrafico, acCopiarGrafico, acCopiarGraficoPara, acDesfZoom})
        a->setEnabled(leitor);
    for (QAction *a : AcoesEditar)
        a->setEnabled(leitor);
    const bool navegar = leitor && NavegacaoPossivel();
    for (QAction *a : {acDiaAnt, acProxDia, acMesAnt, acProxMes})
        a->setEnabled(navegar);
}

std::unique_ptr<TRepDados> TFormGrafico::CriarRelatorio()
{
    auto r = std::make_unique<TRepGrafico>();
    r->NomeGrafico = Propriedades ? Propriedades->NomeGrafico : QString();
    r->GraficoOrigem = ModeloAtual();
    return r;
}

// The argument is in days, negative towards the past.
void TFormGrafico::DiaAnterior() { DeslocarEixoX(-1); }
void TFormGrafico::ProximoDia() { DeslocarEixoX(1); }

// Months differ in length, so the shift is worked out in days from the left end of the visible
// range. Without a readable axis range the chart stays as it is.
void TFormGrafico::MesAnterior()
{
    double minimo, maximo;
    if (FaixaEixo(EixoXDoGrafico(*chtGrafico->chart()), minimo, maximo))
        DeslocarEixoX(DeslocamentoMes(minimo, -1));
}

void TFormGrafico::ProximoMes()
{
    double minimo, maximo;
    if (FaixaEixo(EixoXDoGrafico(*chtGrafico->chart()), minimo, maximo))
        DeslocarEixoX(DeslocamentoMes(minimo, 1));
}

// Copies the values into the existing object, so the caller keeps its own. Propriedades must
// exist, that is, Configurar must have run and Finalizar not yet.
void TFormGrafico::AplicarPropriedades(const TUPropGrafico &propriedades)
{
    Propriedades->Assign(propriedades);
    MontarGrafico();
}

void TFormGrafico::MontarGrafico()
{
    if (!Propriedades)
        return;
    TCursorEspera cursor;
    CarregarSeries();
    m_modelo = ModeloDoGrafico(*Propriedades, RegraPontosGrafico(Codigo()));
    // A new chart each build: nothing of the previous build's axes and series
    // is left behind in the scene.
    auto *novo = new QChart;
    novo->setBackgroundBrush(Qt::white);
    AplicarModeloGrafico(*novo, m_modelo);
    // setChart gives the new chart to the view but releases the old one to the caller, so the old
    // pointer is taken before the swap and deleted after it. Pointers to the chart or its axes do
    // not survive a rebuild, which is why the methods here ask for chart() each time.
    QChart *antigo = chtGrafico->chart();
    chtGrafico->setChart(novo);
    delete antigo;
    chtGrafico->update();
    MostrarIntervaloX();
}

void TFormGrafico::DeslocarEixoX(double dias)
{
    QAbstractAxis *eixo = EixoXDoGrafico(*chtGrafico->chart());
    double minimo, maximo;
    if (!FaixaEixo(eixo, minimo, maximo))
        return;
    DeslocarFaixa(minimo, maximo, dias);
    DefinirFaixaEixo(eixo, minimo, maximo);
    // The range is read back so that Propriedades stores what the axis really holds. The next
    // MontarGrafico then starts from the moved range, not from the one before.
    FaixaEixo(eixo, minimo, maximo);
    if (Propriedades) {
        Propriedades->EixoXMaximo = maximo;
        Propriedades->EixoXMinimo = minimo;
    }
    chtGrafico->update();
    MostrarIntervaloX();
}

// Panel 2 shows the visible X range, or is blanked when the axis has no data. Without Propriedades
// or a readable range it keeps its text.
void TFormGrafico::MostrarIntervaloX()
{
    double minimo, maximo;
    QAbstractAxis *eixo = EixoXDoGrafico(*chtGrafico->chart());
    if (!Propriedades || !FaixaEixo(eixo, minimo, maximo))
        return;
    DefinirPainel(2, EixoSemDados(eixo) ? QString() : TextoIntervaloX(Propriedades->EixoXTipo, minimo, maximo));
}

// Qt Charts remembers the ranges from before the first zoom, so one call undoes a whole sequence.
void TFormGrafico::DesfazerZoom()
{
    chtGrafico->chart()->zoomReset();
}

// Combines the model of the last build with the X range now visible, so a report prints the chart
// as zoomed or moved. The range is marked fixed to keep it from being scaled to the data again.
TModeloGrafico TFormGrafico::ModeloAtual() const
{
    TModeloGrafico m = m_modelo;
    double minimo, maximo;
    if (FaixaEixo(EixoXDoGrafico(*chtGrafico->chart()), minimo, maximo)) {
        m.eixoX.fixo = true;
        m.eixoX.minimo = minimo;
        m.eixoX.maximo = maximo;
    }
    return m;
}

// Converts a viewport position to scene and then to chart coordinates, the system plotArea uses.
// Outside the plot area it returns false and panel 1 keeps its last reading; inside it returns
// true, with a blank panel if the position has no value.
bool TFormGrafico::LerPosicao(const QPoint &posicaoVisao)
{
    QChart *g = chtGrafico->chart();
    const QPointF cena = chtGrafico->mapToScene(posicaoVisao);
    const QPointF local = g->mapFromScene(cena);
    if (!g->plotArea().contains(local))
        return false;
    double x, y;
    if (!PosicaoParaValor(*g, local, x, y)) {
        DefinirPainel(1, {});
        return true;
    }
    const bool yDireito = false;
    (void)yDireito;
    DefinirPainel(1, TextoLeitura(x, Propriedades && Propriedades->EixoXTipo == EIXO_DATA, y,
                                  Propriedades && Propriedades->EixoYTipo == EIXO_DATA));
    return true;
}

// Panels are numbered 1 and 2, as in the status bar; any other number, such as 0 or 3, gives an
// empty text.
QString TFormGrafico::TextoPainel(int painel) const
{
    return painel >= 1 && painel <= 2 ? m_painel[painel] : QString();
}

// Only observes the move: the event still goes to the base filter, whose answer decides whether
// the chart receives it.
bool TFormGrafico::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == chtGrafico->viewport() && evento->type() == QEvent::MouseMove)
        LerPosicao(static_cast<QMouseEvent *>(evento)->position().toPoint());
    return TFormNaoPermanente::eventFilter(objeto, evento);
}

// The text is kept here as well, so TextoPainel works without a main window. The range check
// protects the array index.
void TFormGrafico::DefinirPainel(int painel, const QString &texto)
{
    if (painel < 1 || painel > 2)
        return;
    m_painel[painel] = texto;
    if (TFormPrincipal *p = FormPrincipal())
        p->DefinirPainelStatus(painel, texto);
}
