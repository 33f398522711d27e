/*
 * Builds and runs the common part of a window that analyses one series; the derived window
 * supplies the calculation. Its constructor calls MontarParametros, lays out its own second row,
 * calls FecharParametros, creates the chart and then calls MontarComandosAnalise, since the later
 * steps use widgets made by the earlier ones. Choosing a series fills SerieAnalise and the boxes,
 * and AtualizarComandos then decides from the texts and TemSerie what may run next.
 */
#include "charts/FormAnaliseSerie.h"

#include "core/Conversoes.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "charts/FormPropGraficosSerieTempo.h"
#include "shell/CaixaTexto.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QChartView>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A box of the period is filled when it holds more than its mask.
bool Preenchido(const QLineEdit *e)
{
    // An empty box with the mask 99/9999 reads "/" and not an empty string, so the mask's own
    // characters have to go before the test. Whether the text is a valid period is not checked
    // here.
    const QString t = e->inputMask().isEmpty() ? e->text() : LimparMascaraData(e->text());
    return !t.trimmed().isEmpty();
}
}  // namespace

TFormAnaliseSerie::TFormAnaliseSerie(TTipoRegistro tipoSerie, QWidget *parent)
    : TFormNaoPermanente(parent), TipoSerie(tipoSerie)
{
}

QGridLayout *TFormAnaliseSerie::MontarParametros(int colunas)
{
    m_colunas = colunas;
    gbParam = new QGroupBox(QStringLiteral("Parâmetros"), this);
    edtSerie = new QLineEdit(gbParam);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    edtSerie->setReadOnly(true);
    btnEscolherSerie = NovoBotaoProcurar(gbParam, QStringLiteral("btnEscolherSerie"));
    m_parametros = new QGridLayout(gbParam);
    m_parametros->addWidget(new QLabel(QStringLiteral("Série:"), gbParam), 0, 0);
    // With 6 columns the box spans columns 1 to 4 and the button takes column 5; fewer than 3
    // columns would leave the box no span.
    m_parametros->addWidget(edtSerie, 0, 1, 1, colunas - 2);
    m_parametros->addWidget(btnEscolherSerie, 0, colunas - 1);
    return m_parametros;
}

void TFormAnaliseSerie::FecharParametros(QLineEdit *inicio, QLineEdit *fim, const QString &formatoPeriodo)
{
    m_inicio = inicio;
    m_fim = fim;
    m_formatoPeriodo = formatoPeriodo;
    btnCalcular = new QPushButton(QStringLiteral("Calcular"), gbParam);
    btnCalcular->setObjectName(QStringLiteral("btnCalcular"));
    m_parametros->addWidget(btnCalcular, 1, m_colunas - 1);
    // From here on a change of text runs AtualizarComandos, which uses the actions made in
    // MontarComandosAnalise. Masks and first texts must therefore be set before this call, or once
    // the actions exist.
    for (QLineEdit *e : {inicio, fim})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizarComandos(); });
}

void TFormAnaliseSerie::MontarComandosAnalise(const QString &dicaCalcular)
{
    acEscolherSerie = CriarAcao(this, QStringLiteral("acEscolherSerie"), QStringLiteral("&Escolher Série..."),
                                QStringLiteral("Escolher Série|Escolhe a série que deve ser calculada"),
                                QKeySequence(Qt::CTRL | Qt::Key_R));
    acCalcular = CriarAcao(this, QStringLiteral("acCalcular"), QStringLiteral("Calcular"), dicaCalcular,
                           QKeySequence(Qt::CTRL | Qt::Key_L));
    acAbrirEstacao = CriarAcao(this, QStringLiteral("acAbrirEstacao"), QStringLiteral("&Abrir Estação..."),
                               QStringLiteral("Abrir Estação|Abre os dados da estação correspondente à série corrente"),
                               QKeySequence(Qt::CTRL | Qt::Key_E));
    for (QAction *a : {acEscolherSerie, acCalcular, acAbrirEstacao})
        RegistrarAcao(a);
    acCopiarTexto->setText(QStringLiteral("Copiar &Dados"));
    DefinirDica(acCopiarTexto, QStringLiteral("Copiar Dados|Copia dados textuais para a Área de Transferência do Windows"));
    acCopiarTextoPara->setText(QStringLiteral("Copiar Dados &para..."));
    DefinirDica(acCopiarTextoPara, QStringLiteral("Copiar Dados para|Copia dados textuais para arquivo texto"));
    CriarComandosGrafico([this]() -> QWidget * { return chtGrafico; });
    DefinirDica(acCopiarGraficoPara, QStringLiteral("Copiar Gráfico para|Copia o gráfico para arquivo (SVG ou PNG)"));
    MontarMenu(mmiSistema, {acFechar, nullptr, acEscolherSerie, acCalcular, acAbrirEstacao, nullptr,
                            acConfigurarImpressao, acVisualizarImpressao, acImprimir, nullptr, acSair});
    chtGrafico->setContextMenuPolicy(Qt::ActionsContextMenu);
    chtGrafico->addAction(acCopiarGrafico);
    chtGrafico->addAction(acCopiarGraficoPara);

    connect(acEscolherSerie, &QAction::triggered, this, [this] { Executar([this] { EscolherSerie(); }); });
    // The button triggers the action instead of calling EscolherSerie, so both go through Executar
    // and a disabled action also stops the button.
    connect(btnEscolherSerie, &QPushButton::clicked, acEscolherSerie, &QAction::trigger);
    connect(acCalcular, &QAction::triggered, this, [this] { Executar([this] { Calcular(); }); });
    connect(btnCalcular, &QPushButton::clicked, acCalcular, &QAction::trigger);
    connect(acAbrirEstacao, &QAction::triggered, this, [this] { Executar([this] { AbrirEstacao(); }); });
}

void TFormAnaliseSerie::Configurar()
{
    TFormNaoPermanente::Configurar();
    // SerieAnalise keeps its old contents, so code must test TemSerie before it reads the series.
    TemSerie = false;
}

void TFormAnaliseSerie::AtualizarComandos()
{
    TFormNaoPermanente::AtualizarComandos();
    const bool leitor = Usuario().PodeLer();
    acEscolherSerie->setEnabled(leitor);
    btnEscolherSerie->setEnabled(leitor);
    const bool calcular = leitor && !edtSerie->text().trimmed().isEmpty() && Preenchido(m_inicio)
                          && Preenchido(m_fim) && ParametrosProntos();
    acCalcular->setEnabled(calcular);
    btnCalcular->setEnabled(calcular);
    acAbrirEstacao->setEnabled(leitor && TemSerie && !EhNulo(SerieAnalise.EstacaoCodigo)
                               && Despacho::ExisteEditor(tregEstacao));
}

void TFormAnaliseSerie::EscolherSerie()
{
    TBSerieInfo modelo;
    modelo.TipoRegistro = TipoSerie;
    TVetorSerieInfo escolhidas;
    // Cancelling leaves the series and the boxes as they were; confirming an empty choice goes on
    // and clears them.
    if (SelecionarSeriesJanela(modelo, escolhidas, false, this) != RESULTADO_OK)
        return;
    TemSerie = !escolhidas.isEmpty();
    if (TemSerie) {
        SerieAnalise = escolhidas.first();
        edtSerie->setText(SerieAnalise.Descricao());
        // SerieAnalise is set before the boxes because these calls can fire textChanged, and
        // AtualizarComandos then already reads the new series.
        m_inicio->setText(FormatarData(m_formatoPeriodo, SerieAnalise.Inicio));
        m_fim->setText(FormatarData(m_formatoPeriodo, SerieAnalise.Fim));
    } else {
        edtSerie->clear();
        m_inicio->clear();
        m_fim->clear();
    }
    // The hook runs with the boxes filled, and the commands are refreshed after it so that what it
    // changes counts. The explicit refresh is needed because edtSerie is not watched and an
    // unchanged period text emits no signal.
    SerieEscolhida();
    AtualizarComandos();
}

void TFormAnaliseSerie::AbrirEstacao()
{
    if (!TemSerie)
        return;
    // When the search gives no record nothing opens; otherwise ownership of the record passes on
    // to Despacho.
    std::unique_ptr<TBRegistro> estacao = BuscarEstacao(AREA_PERMANENTE, 0, 0, SerieAnalise.EstacaoCodigo);
    if (estacao)
        Despacho::AbrirJanelaRegistro(std::move(estacao));
}
