/*
 * Supplies the common dialog of the batch tools: grids of series, a period, storage options, a run
 * button and a status group. Derived dialogs add their grids and override the hooks for checking,
 * locking and creating the work. btnCalcularClick validates the inputs, locks the controls and
 * starts the function from CriarCorpo on the worker, over a connection of its own; progress comes
 * back as signals, and Terminou announces the stored rows and unlocks the dialog. m_gravados is
 * shared by both sides: the worker fills it, and the dialog takes it once the run has ended.
 */
#include "analysis/FormFerramenta.h"

#include "core/Acompanhamento.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Trabalhador.h"
#include "calc/FerramentaSeries.h"
#include "data/DBanco.h"
#include "shell/EditMascara.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/logic/AvisoGravacao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {

}  // namespace

TFormFerramenta::TFormFerramenta(const QString &titulo, const QString &textoArmazenar, TRegraPeriodo regra,
                                 QWidget *dono)
    : QDialog(dono), m_regra(regra)
{
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    gbParametros = new QGroupBox(QStringLiteral("Parâmetros do cálculo"), this);
    gbParametros->setObjectName(QStringLiteral("gbParametros"));
    auto *param = new QVBoxLayout(gbParametros);
    m_layoutGrades = new QVBoxLayout;
    param->addLayout(m_layoutGrades);

    auto *periodo = new QHBoxLayout;
    lblPeriodo = new QLabel(QStringLiteral("Início/fim do período de cálculo:"), gbParametros);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    periodo->addWidget(lblPeriodo);
    meInicio = new TEditMascara(TEditMascara::MascaraMes(), gbParametros);
    meInicio->setObjectName(QStringLiteral("meInicio"));
    meFim = new TEditMascara(TEditMascara::MascaraMes(), gbParametros);
    meFim->setObjectName(QStringLiteral("meFim"));
    for (TEditMascara *e : {meInicio, meFim}) {
        // The sample text has one digit more than the mask, which leaves some room beside the last
        // character.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00000")) + 16);
        connect(e, &QLineEdit::textChanged, this, &TFormFerramenta::AtualizarBotaoCalcular);
        periodo->addWidget(e);
    }
    periodo->addStretch();
    param->addLayout(periodo);

    m_layoutOpcoes = new QVBoxLayout;
    param->addLayout(m_layoutOpcoes);
    chkRepetido = new QCheckBox(
        QStringLiteral("Checar se há registros repetidos na área de \"Registros Permanentes\""), gbParametros);
    chkRepetido->setObjectName(QStringLiteral("chkRepetido"));
    chkDiretoPermanente = new QCheckBox(textoArmazenar, gbParametros);
    chkDiretoPermanente->setObjectName(QStringLiteral("chkDiretoPermanente"));
    // Ticking one clears the other; clearing one leaves the other.
    connect(chkRepetido, &QCheckBox::toggled, this, [this](bool marcado) {
        // Clearing the other box emits its toggled(false), which does nothing here, so the two
        // handlers cannot call each other endlessly. Both boxes may be off, but ticking cannot
        // leave both on.
        if (marcado)
            chkDiretoPermanente->setChecked(false);
    });
    connect(chkDiretoPermanente, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            chkRepetido->setChecked(false);
    });
    param->addWidget(chkRepetido);
    param->addWidget(chkDiretoPermanente);

    btnCalcular = new QPushButton(QStringLiteral("&Calcular"), this);
    btnCalcular->setObjectName(QStringLiteral("btnCalcular"));
    btnCalcular->setDefault(true);
    btnCalcular->setEnabled(false);
    btnParar = new QPushButton(QStringLiteral("&Parar"), this);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setEnabled(false);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnCalcular, &QPushButton::clicked, this, &TFormFerramenta::btnCalcularClick);
    connect(btnParar, &QPushButton::clicked, this, &TFormFerramenta::btnPararClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFormFerramenta::reject);
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(btnCalcular);
    botoes->addWidget(btnParar);
    botoes->addWidget(btnFechar);
    botoes->addStretch();

    gbStatus = new QGroupBox(QStringLiteral("Status do cálculo"), this);
    gbStatus->setObjectName(QStringLiteral("gbStatus"));
    auto *status = new QGridLayout(gbStatus);
    lblCalculando = new QLabel(QStringLiteral("Calculando:"), gbStatus);
    lblEstacaoCodigo = new QLabel(gbStatus);
    lblEstacaoCodigo->setObjectName(QStringLiteral("lblEstacaoCodigo"));
    lblDataTit = new QLabel(QStringLiteral("Data:"), gbStatus);
    lblData = new QLabel(gbStatus);
    lblData->setObjectName(QStringLiteral("lblData"));
    lblMsg = new QLabel(QStringLiteral("Mensagens:"), gbStatus);
    memMsg = new QPlainTextEdit(gbStatus);
    memMsg->setObjectName(QStringLiteral("memMsg"));
    memMsg->setReadOnly(true);
    memMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMsg->setFocusPolicy(Qt::NoFocus);
    memMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMsg->setMinimumHeight(160);
    status->addWidget(lblCalculando, 0, 0);
    status->addWidget(lblEstacaoCodigo, 0, 1);
    status->addWidget(lblDataTit, 0, 2);
    status->addWidget(lblData, 0, 3);
    status->setColumnStretch(4, 1);
    status->addWidget(lblMsg, 1, 0, 1, 5);
    status->addWidget(memMsg, 2, 0, 1, 5);
    // Stays hidden until the first run, when MostrarStatus shows it and enlarges the dialog.
    gbStatus->hide();

    auto *topo = new QHBoxLayout;
    topo->addWidget(gbParametros, 1);
    topo->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(gbStatus, 1);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    m_trabalhador = new TTrabalhador(this);
    TAcompanhamento *a = &m_trabalhador->Acompanhamento();
    // The receiver given to connect lets Qt queue these calls to the dialog's thread when the
    // worker emits them, so widgets are not touched from the worker.
    connect(a, &TAcompanhamento::Linha, memMsg, [this](const QString &linha) { memMsg->appendPlainText(linha); });
    connect(a, &TAcompanhamento::LegendaMudou, this, [this](const QString &legenda) {
        QString estacao, data;
        SepararLegendaFerramenta(legenda, estacao, data);
        lblEstacaoCodigo->setText(estacao);
        lblData->setText(data);
    });
    connect(m_trabalhador, &TTrabalhador::Terminou, this, &TFormFerramenta::Terminou);
}

// The worker's function writes m_gravados, while m_trabalhador, a child object, is deleted by the
// base destructor after the members are gone. Waiting here keeps a late write from reaching a
// destroyed member.
TFormFerramenta::~TFormFerramenta()
{
    // The run reads nothing of the dialog, but it must not outlive it.
    m_trabalhador->PararEEsperar();
}

// Returns the index by which the grid is addressed from then on: 0 for the first call, 1 for the
// second. Grids are appended, so an index keeps its meaning. A grid with preenchePeriodo sets the
// period fields from the dates of its series.
int TFormFerramenta::AdicionarGrade(const QString &rotulo, const QString &nomeGrade, const QString &nomeBotao,
                                    const TBSerieInfo &modelo, bool preenchePeriodo)
{
    TGrade g;
    g.Rotulo = new QLabel(rotulo, gbParametros);
    g.Lista = new QListWidget(gbParametros);
    g.Lista->setObjectName(nomeGrade);
    g.Lista->setFixedHeight(g.Lista->fontMetrics().height() * 4 + 8);
    g.Lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g.Botao = new QPushButton(QStringLiteral("..."), gbParametros);
    g.Botao->setObjectName(nomeBotao);
    g.Botao->setFixedWidth(g.Botao->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    g.Modelo = modelo;
    g.PreenchePeriodo = preenchePeriodo;
    const int indice = int(m_grades.size());
    // Captures the index and not a reference to the grid, because later appends may move the
    // elements of m_grades.
    connect(g.Botao, &QPushButton::clicked, this, [this, indice] { EscolherSeries(indice); });
    m_layoutGrades->addWidget(g.Rotulo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(g.Lista, 1);
    linha->addWidget(g.Botao, 0, Qt::AlignTop);
    m_layoutGrades->addLayout(linha);
    m_grades.append(g);
    return indice;
}

// Anything but RESULTADO_OK leaves the grid's present series in place.
void TFormFerramenta::EscolherSeries(int grade)
{
    TVetorSerieInfo escolhidas;
    if (SelecionarSeries(m_grades[grade].Modelo, escolhidas, true, this) != RESULTADO_OK)
        return;
    DefinirSeries(grade, escolhidas);
}

// Replaces the grid's series, whether they come from the selection dialog or from code. The list
// is stored before SeriesDefinidas is called, so an override can read the new choice through
// Grade(grade).
void TFormFerramenta::DefinirSeries(int grade, const TVetorSerieInfo &series)
{
    TGrade &g = m_grades[grade];
    g.Series = series;
    g.Lista->clear();
    for (const TBSerieInfo &s : series)
        g.Lista->addItem(s.Descricao());
    if (g.PreenchePeriodo) {
        // Takes the earliest start and the latest end, skipping null dates. Series covering
        // 01/1990 to 12/2000 and 03/1985 to 06/1995 give 03/1985 to 12/2000. Both stay null if no
        // series has dates.
        double inicio = NULO_DATA, fim = NULO_DATA;
        for (const TBSerieInfo &s : series) {
            if (!EhNulo(s.Inicio) && (EhNulo(inicio) || s.Inicio < inicio))
                inicio = s.Inicio;
            if (!EhNulo(s.Fim) && (EhNulo(fim) || s.Fim > fim))
                fim = s.Fim;
        }
        const QString formato = m_diario ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/yyyy");
        meInicio->DefinirTexto(FormatarData(formato, inicio));
        meFim->DefinirTexto(FormatarData(formato, fim));
    }
    SeriesDefinidas(grade);
    // Needed even when the period was filled, since a grid may change while the date texts stay
    // the same and send no signal.
    AtualizarBotaoCalcular();
}

// The flag and the masks must change together: DefinirSeries picks its date format by m_diario,
// and a month text does not fit the day mask.
void TFormFerramenta::UsarPeriodoDiario()
{
    m_diario = true;
    for (TEditMascara *e : {meInicio, meFim}) {
        e->setInputMask(TEditMascara::MascaraData());
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    }
}

// A dialog without grids is never complete under this rule, so one that depends on other inputs
// has to override it.
bool TFormFerramenta::EntradasCompletas() const
{
    bool cheias = !m_grades.isEmpty();
    for (const TGrade &g : m_grades)
        cheias = cheias && !g.Series.isEmpty();
    return cheias;
}

bool TFormFerramenta::Rodando() const { return m_trabalhador->Rodando(); }

// During a run the button belongs to HabilitarControles; without this test, a date text changed by
// code would enable it again.
void TFormFerramenta::AtualizarBotaoCalcular()
{
    if (Rodando())
        return;
    btnCalcular->setEnabled(
        TFerramentaLote::CalcularHabilitado(EntradasCompletas(), meInicio->TextoMascara(), meFim->TextoMascara()));
}

// Starts a run in a fixed order: checks first, then the locking of the controls, then the work. A
// TExcecao from any of the three checks shows its message and returns with the dialog still open
// for editing.
void TFormFerramenta::btnCalcularClick()
{
    if (Rodando())
        return;
    if (!EntradasCompletas())
        return;
    double inicio = 0, fim = 0;
    try {
        ValidarEntradas();
        TFerramentaLote::ValidarPeriodo(meInicio->TextoMascara(), meFim->TextoMascara(), m_regra, inicio, fim);
        // Comes after the period check, so a bad period is reported before a bad value in a
        // derived dialog's own field.
        ValidarDepoisDoPeriodo();
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    MostrarStatus();
    HabilitarControles(false);

    // Read here, on the dialog's thread; the worker opens its own connection with them.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    const bool repetido = chkRepetido->isChecked();
    const bool permanente = chkDiretoPermanente->isChecked();
    // Called after the checks because an override may use values they have just parsed, and on the
    // dialog's thread because it reads the inputs.
    TCorpo corpo = CriarCorpo();
    // The memo keeps the lines of the earlier runs of the dialog.
    m_gravados.clear();
    // The locals are captured by value since this method returns while the run goes on. The dialog
    // itself is captured for m_gravados, which it leaves alone until Terminou.
    m_trabalhador->Iniciar([=, this](TAcompanhamento &acompanhamento) {
        try {
            // Created inside the worker's function, so the connection is opened and closed on that
            // thread, and a failure to open it is reported like any other error of the run.
            TDConexaoDaThread conexao(configuracao, &acompanhamento);
            m_gravados = corpo(conexao.Banco(), acompanhamento, inicio, fim, repetido, permanente);
        } catch (const std::exception &e) {
            // The error ends here as text in the memo. m_gravados keeps the empty value set before
            // the start, as the assignment did not take place.
            acompanhamento.Escrever(QStringLiteral("ERRO: ") + MensagemDaExcecao(e));
            acompanhamento.Escrever(QStringLiteral("Cálculo abortado."));
        }
    });
}

// Leaves the controls as they are; they are unlocked in Terminou, when the run has really ended.
void TFormFerramenta::btnPararClick()
{
    m_trabalhador->Parar();
}

// Parar is enabled exactly when the inputs are locked. Fechar is left out, so the dialog can be
// closed during a run, which reject and closeEvent handle. On unlocking, Calcular goes back to its
// usual rule and is not simply enabled.
void TFormFerramenta::HabilitarControles(bool habilitar)
{
    for (const TGrade &g : m_grades)
        g.Botao->setEnabled(habilitar);
    meInicio->setEnabled(habilitar);
    meFim->setEnabled(habilitar);
    chkRepetido->setEnabled(habilitar);
    chkDiretoPermanente->setEnabled(habilitar);
    HabilitarEntradas(habilitar);
    btnParar->setEnabled(!habilitar);
    if (habilitar)
        AtualizarBotaoCalcular();
    else
        btnCalcular->setEnabled(false);
}

// Acts on the first run alone: once the group is visible it returns at once, so a dialog the user
// has moved is not shifted again.
void TFormFerramenta::MostrarStatus()
{
    if (!gbStatus->isHidden())
        return;
    gbStatus->show();
    adjustSize();
    if (QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QRect quadro = frameGeometry();
        // QRect::bottom() is the last row inside the area, hence the + 1: an area with top 0 and
        // height 1040 has bottom 1039, and the limit passed is 1040.
        const int topo = TFerramentaLote::TopoNaTela(quadro.top(), quadro.height(), area.top(), area.bottom() + 1);
        if (topo != quadro.top())
            move(quadro.left(), topo);
    }
}

// Handles the end of a run on the dialog's side. std::exchange empties m_gravados as it hands the
// rows over, so they are not announced again after the next run.
void TFormFerramenta::Terminou()
{
    // The stored rows of every kind the tool writes: the explorer's list takes
    // the new fingerprints of those it shows.
    TAvisoGravacao::Instancia().Avisar(tregNenhum, std::exchange(m_gravados, {}));
    lblEstacaoCodigo->clear();
    lblData->clear();
    // Relies on Rodando() being false by now; otherwise AtualizarBotaoCalcular would return early
    // and leave Calcular disabled.
    HabilitarControles(true);
}

// Reached by Fechar and by the Esc key. The run is stopped before the dialog closes, so it does
// not go on behind a dialog that is no longer shown.
void TFormFerramenta::reject()
{
    m_trabalhador->PararEAguardar();
    QDialog::reject();
}

// Covers the window's own close button. QDialog::closeEvent calls reject() for a visible dialog,
// so the stop is then requested a second time.
void TFormFerramenta::closeEvent(QCloseEvent *evento)
{
    m_trabalhador->PararEAguardar();
    QDialog::closeEvent(evento);
}
