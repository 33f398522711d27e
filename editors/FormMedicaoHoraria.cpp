/*
 * Builds and runs one window that edits a day of 24 hourly values, with the kind (stage, discharge
 * or rainfall) chosen at construction and kept in m_tipo. Texts move from the edits into plain
 * structures, the logic functions parse and compute them, and the results go back to the box, the
 * chart or the record. The widgets of each hour are looked up by object name, so the names given
 * in the constructor are part of the contract. Configurar has to fill the combos before statuses
 * can be shown in them. Saving recomputes the statistics box and stores that result with the
 * hours.
 */
#include "editors/FormMedicaoHoraria.h"

#include "charts/AdaptadorGrafico.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "shell/Acoes.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the widgets in the order the later steps depend on: the hour cells first, then the box,
// then the chart. Discharge gets no origin combo, so cbOrigem stays null there and each use of it
// must allow for that.
TFormMedicaoHoraria::TFormMedicaoHoraria(TTipoHorario tipo, std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent), m_tipo(tipo)
{
    const TTextosHorarios &tx = TextosHorarios(tipo);
    const bool chuvas = tipo == TTipoHorario::Chuvas;
    pgcRegistro->setTabText(0, tx.aba);

    auto *ident = LinhaIdentificacao();
    CriarCampoData(TEditMascara::MascaraData(), 90, lblData, meData, bbtnDataInc, bbtnDataDec);
    if (tipo != TTipoHorario::Vazoes) {
        const QString sufixo = chuvas ? QStringLiteral("TipoMedicaoChuvas") : QStringLiteral("TipoMedicaoCotas");
        lblOrigem = NovoRotulo(gbIdentificacao, QStringLiteral("lbl") + sufixo, QStringLiteral("Origem dos dados:"));
        cbOrigem = new QComboBox(gbIdentificacao);
        cbOrigem->setObjectName(QStringLiteral("cb") + sufixo);
        ident->addWidget(lblOrigem, 0, 5);
        ident->addWidget(cbOrigem, 0, 6);
        connect(cbOrigem, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
    }
    ident->setColumnStretch(7, 1);

    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha);
    gbValores = new QGroupBox(tx.grupoValores, Campos());
    // Discharge shares the stage object names here and in the hour labels; only rainfall has names
    // of its own.
    gbValores->setObjectName(chuvas ? QStringLiteral("gbChuvas") : QStringLiteral("gbCotas"));
    auto *gv = new QGridLayout(gbValores);
    gv->setHorizontalSpacing(4);
    gv->setVerticalSpacing(2);
    for (int h = 0; h < HORAS_DIA; ++h) {
        // Hours run down three blocks of eight rows, each block taking three grid columns for
        // label, edit and combo. Hour 13 gives block 1 and row 5, so its widgets sit in columns 3,
        // 4 and 5.
        const int coluna = h / 8, lin = h % 8;
        auto *l = NovoRotulo(gbValores, (chuvas ? QStringLiteral("lblChuva") : QStringLiteral("lblCota")) + DoisDigitos(h),
                         DoisDigitos(h));
        // EdicaoHora and ComboHora rebuild these names from the same prefix and two digits, so a
        // change here without one there makes the lookups return null.
        auto *e = NovaEdicao(gbValores, tx.prefixoEdicao + DoisDigitos(h), 64);
        auto *c = NovoCombo(gbValores, tx.prefixoCombo + DoisDigitos(h));
        gv->addWidget(l, lin, coluna * 3);
        gv->addWidget(e, lin, coluna * 3 + 1);
        gv->addWidget(c, lin, coluna * 3 + 2);
        // The chart draws the values, so typing redraws it. The status combo below only marks the
        // record as altered, since ModeloGrafico takes no status.
        connect(e, &QLineEdit::textChanged, this, [this] {
            DefinirSalvo(false);
            AtualizarGrafico();
        });
        connect(c, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
        if (tipo == TTipoHorario::Cotas)
            e->installEventFilter(this);
    }
    lblStatus = NovoRotulo(gbValores, QStringLiteral("lblStatus"), LegendaStatusHoraria(tipo));
    Label1 = NovoRotulo(gbValores, QStringLiteral("Label1"), LegendaStatusHoraria2(tipo));
    // Rows 0 to 7 hold the hours, so the legends start at row 8 and span all nine columns of the
    // three blocks.
    gv->addWidget(lblStatus, 8, 0, 1, 9);
    gv->addWidget(Label1, 9, 0, 1, 9);
    Label1->setVisible(!chuvas);
    gv->setRowStretch(10, 1);
    linha->addWidget(gbValores);

    auto *direita = new QVBoxLayout;
    linha->addLayout(direita, 1);
    gbEstat = new QGroupBox(QStringLiteral("Estatísticas"), Campos());
    gbEstat->setObjectName(QStringLiteral("gbEstat"));
    auto *ge = new QGridLayout(gbEstat);
    CriarLinhasEstatisticas(
        gbEstat, ge,
        {{lblMaxima, "lblMaxima", "Máxima/Hora:", edtMaxima, "edtMaxima", cbMaximaStatus, "cbMaximaStatus"},
         {lblMedia, "lblMedia", "Média:", edtMedia, "edtMedia", cbMediaStatus, "cbMediaStatus"},
         {lblMinima, "lblMinima", "Mínima/Hora:", edtMinima, "edtMinima", cbMinimaStatus, "cbMinimaStatus"},
         {lblTotal, "lblTotal", "Total:", edtTotal, "edtTotal", cbTotalStatus, "cbTotalStatus"}},
        80);
    lblHoraMaxima = NovoRotulo(gbEstat, QStringLiteral("lblHoraMaxima"), QStringLiteral("/"));
    edtHoraMaxima = NovaEdicao(gbEstat, QStringLiteral("edtHoraMaxima"), 30);
    lblHoraMinima = NovoRotulo(gbEstat, QStringLiteral("lblHoraMinima"), QStringLiteral("/"));
    edtHoraMinima = NovaEdicao(gbEstat, QStringLiteral("edtHoraMinima"), 30);
    // The hour cells go on rows 0 and 2 to stand beside the maximum and the minimum, the first and
    // third entries of the table above. Reordering that table means moving these too.
    ge->addWidget(lblHoraMaxima, 0, 3);
    ge->addWidget(edtHoraMaxima, 0, 4);
    ge->addWidget(lblHoraMinima, 2, 3);
    ge->addWidget(edtHoraMinima, 2, 4);
    ge->setColumnStretch(5, 1);
    // The hour edits are not in the table given to CriarLinhasEstatisticas, so their change
    // signals are connected here.
    for (QLineEdit *e : {edtHoraMaxima, edtHoraMinima})
        connect(e, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    // Rainfall has no mean and no minimum; stage and discharge no total.
    const QList<QWidget *> semChuva{lblMedia, edtMedia, cbMediaStatus, lblMinima, edtMinima, cbMinimaStatus,
                                    lblHoraMinima, edtHoraMinima};
    const QList<QWidget *> soChuva{lblTotal, edtTotal, cbTotalStatus};
    // The widgets that do not apply are hidden but still exist, which lets Caixa, MostrarCaixa and
    // the clearing command handle the whole box without testing the kind.
    for (QWidget *w : chuvas ? semChuva : soChuva)
        w->hide();
    direita->addWidget(gbEstat);

    const TGrupoStatus grupo = CriarGrupoStatus(Campos(), OpcoesStatusHorarias(tipo), 4);
    gbAlterarStatus = grupo.grupo;
    rbStatus = grupo.opcoes;
    btAlterarStatus = grupo.botao;
    direita->addWidget(gbAlterarStatus);
    connect(btAlterarStatus, &QPushButton::clicked, this, [this] { btAlterarStatusClick(); });

    // chtGrafico is null until this line, and AtualizarGrafico relies on that to do nothing while
    // the window is being built.
    chtGrafico = CriarGrupoGrafico(gbGrafico);
    direita->addWidget(gbGrafico, 1);
    CriarComandosEstatisticas(acLimparEstat, acRecalcEstat);
    connect(acLimparEstat, &QAction::triggered, this, [this] { Executar([this] { mmiLimparEstatClick(); }); });
    connect(acRecalcEstat, &QAction::triggered, this, [this] { Executar([this] { RecalcularEstatisticas(); }); });

    // The station code is one of the inputs of ModeloGrafico, so a new code needs a new drawing
    // even when no hour has changed.
    connect(edtEstacaoCodigo, &QLineEdit::textChanged, this, [this] { AtualizarGrafico(); });
    connect(meData, &QLineEdit::textChanged, this, [this] {
        DefinirSalvo(false);
        AtualizarGrafico();
    });
    connect(bbtnDataInc, &QToolButton::clicked, this, [this] { Executar([this] { MudarData(+1); }); });
    connect(bbtnDataDec, &QToolButton::clicked, this, [this] { Executar([this] { MudarData(-1); }); });
}

// Drops a printable key that FiltrarTeclaInteiro rejects, by returning true before the edit sees
// it. Arrows give an empty text and Backspace a control character, so both pass on to the base
// filter. The test on the object name keeps other watched widgets out of this rule.
bool TFormMedicaoHoraria::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && m_tipo == TTipoHorario::Cotas &&
        objeto->objectName().startsWith(QStringLiteral("edtCota"))) {
        const QString t = static_cast<QKeyEvent *>(evento)->text();
        if (t.size() == 1 && t[0].isPrint() && FiltrarTeclaInteiro(t[0]).isNull())
            return true;  // dropped
    }
    return TFormMedicao::eventFilter(objeto, evento);
}

// Stage and discharge are both measured at fluviometric stations; rainfall alone uses the
// pluviometric type.
TTipoEstacaoEditor TFormMedicaoHoraria::TipoEstacao() const
{
    return m_tipo == TTipoHorario::Chuvas ? TTipoEstacaoEditor::Pluviometrica : TTipoEstacaoEditor::Fluviometrica;
}

// Hour 7 is searched as the prefix followed by "07". The result is null when no such child exists,
// which happens before the constructor has made it or for an hour outside 0 to 23.
QLineEdit *TFormMedicaoHoraria::EdicaoHora(int hora) const
{
    return findChild<QLineEdit *>(TextosHorarios(m_tipo).prefixoEdicao + DoisDigitos(hora));
}

QComboBox *TFormMedicaoHoraria::ComboHora(int hora) const
{
    return findChild<QComboBox *>(TextosHorarios(m_tipo).prefixoCombo + DoisDigitos(hora));
}

void TFormMedicaoHoraria::PreencherComboStatus(QComboBox *combo) { PreencherMarcas(combo, MarcasHorarias(m_tipo)); }

int TFormMedicaoHoraria::LerStatus(QLineEdit *edicao, QComboBox *combo) { return StatusDoCombo(edicao, combo); }

// Turns the code into a position in the same mark list that PreencherComboStatus used to fill the
// combo. Both must keep using that list, or a code would select the wrong entry.
void TFormMedicaoHoraria::MostrarStatus(QComboBox *combo, int codigo)
{
    combo->setCurrentIndex(IndiceStatus(MarcasHorarias(m_tipo), codigo));
}

// Fills the combos after the base class has been configured, then draws the chart for the first
// time with its final widgets.
void TFormMedicaoHoraria::Configurar()
{
    TFormMedicao::Configurar();
    if (cbOrigem) {
        // Filling the combo can change its current index, which would mark an untouched record as
        // altered. The earlier blocking state is put back rather than simply switched off.
        const bool b = cbOrigem->blockSignals(true);
        PreencherComboDado(cbOrigem, ItensHorarios(m_tipo).origem);
        cbOrigem->blockSignals(b);
    }
    for (QComboBox *c : {cbMaximaStatus, cbMinimaStatus, cbMediaStatus, cbTotalStatus})
        PreencherComboStatus(c);
    for (int h = 0; h < HORAS_DIA; ++h)
        PreencherComboStatus(ComboHora(h));
    AtualizarGrafico();
}

void TFormMedicaoHoraria::AtualizarComandos()
{
    TFormMedicao::AtualizarComandos();
    acLimparEstat->setEnabled(Usuario().PodeAlterar());
    acRecalcEstat->setEnabled(Usuario().PodeAlterar());
}

// The structure is shared with the daily editors, so its diaMaxima and diaMinima fields carry the
// hour of the maximum and of the minimum here, not a day.
TCaixaEstatisticas TFormMedicaoHoraria::Caixa()
{
    TCaixaEstatisticas c;
    c.maxima = edtMaxima->text();
    c.diaMaxima = edtHoraMaxima->text();
    c.media = edtMedia->text();
    c.minima = edtMinima->text();
    c.diaMinima = edtHoraMinima->text();
    c.total = edtTotal->text();
    c.statusMaxima = LerStatus(edtMaxima, cbMaximaStatus);
    c.statusMedia = LerStatus(edtMedia, cbMediaStatus);
    c.statusMinima = LerStatus(edtMinima, cbMinimaStatus);
    c.statusTotal = LerStatus(edtTotal, cbTotalStatus);
    return c;
}

// Mirror of Caixa: a field added to one needs its line in the other, or a value would be lost
// between reading and showing the box.
void TFormMedicaoHoraria::MostrarCaixa(const TCaixaEstatisticas &c)
{
    edtMaxima->setText(c.maxima);
    edtHoraMaxima->setText(c.diaMaxima);
    edtMedia->setText(c.media);
    edtMinima->setText(c.minima);
    edtHoraMinima->setText(c.diaMinima);
    edtTotal->setText(c.total);
    MostrarStatus(cbMaximaStatus, c.statusMaxima);
    MostrarStatus(cbMediaStatus, c.statusMedia);
    MostrarStatus(cbMinimaStatus, c.statusMinima);
    MostrarStatus(cbTotalStatus, c.statusTotal);
}

// The two lists are filled in hour order, so the index is the hour. Values stay as texts; parsing
// them, strictly or not, is left to LerDiaHorario. NULO_INT stands for the origin where the kind
// has no combo.
TCamposHorarios TFormMedicaoHoraria::CamposDigitados()
{
    TCamposHorarios c;
    c.data = LimparMascaraData(meData->TextoMascara());
    c.origem = cbOrigem ? ObterValorCombo(cbOrigem) : NULO_INT;
    for (int h = 0; h < HORAS_DIA; ++h) {
        c.valores << EdicaoHora(h)->text();
        c.status << LerStatus(EdicaoHora(h), ComboHora(h));
    }
    return c;
}

// What comes back is built from the computed values and the mark list, not from the rounded texts
// just written to the edits.
TEstatisticasMes TFormMedicaoHoraria::MostrarEstatisticas(const TEstatisticasMes &e)
{
    MostrarCaixa(CaixaHoraria(m_tipo, e));
    return StatusMostrados(e, MarcasHorarias(m_tipo));
}

// Both the recalculation command and LerRegistro go through this virtual method, so an override
// changes what is stored as well as what is shown.
TEstatisticasMes TFormMedicaoHoraria::Recalcular(const TDiaHorario &dia)
{
    return MostrarEstatisticas(RecalcularHoraria(m_tipo, dia));
}

// Uses the tolerant reading, so the command still works on a half typed day, while LerRegistro
// reads the same fields with Validar. The returned statistics are not needed because the box
// already shows them.
void TFormMedicaoHoraria::RecalcularEstatisticas()
{
    Recalcular(LerDiaHorario(m_tipo, CamposDigitados(), Caixa(), TLeituraTextos::Tolerar));
}

// Empties only the statistics box; the hours and their combos keep their contents.
void TFormMedicaoHoraria::mmiLimparEstatClick()
{
    for (QLineEdit *e : {edtMaxima, edtHoraMaxima, edtMinima, edtHoraMinima, edtMedia, edtTotal})
        e->clear();
    for (QComboBox *c : {cbMaximaStatus, cbMinimaStatus, cbMediaStatus, cbTotalStatus})
        MostrarStatus(c, STATUS_BRANCO);
}

void TFormMedicaoHoraria::btAlterarStatusClick()
{
    const int codigo = StatusEscolhido(rbStatus);
    // With no option chosen there is no code to apply, and the combos stay as they are.
    if (codigo == NULO_INT)
        return;
    // Disabled combos are skipped. A combo whose index really changes marks the record as altered
    // through its own connection.
    for (int h = 0; h < HORAS_DIA; ++h)
        if (ComboHora(h)->isEnabled())
            MostrarStatus(ComboHora(h), codigo);
}

TDadosRelMedicaoHoraria TFormMedicaoHoraria::DadosRelatorioHorario()
{
    TDadosRelMedicaoHoraria d;
    // Assigns only the base part of the structure, so the common fields come from DadosRelatorio
    // and the hourly ones are filled below.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.tipo = m_tipo;
    for (int h = 0; h < HORAS_DIA; ++h)
        d.horas << FiguraRelatorio(EdicaoHora(h), ComboHora(h));
    d.maxima = FiguraRelatorio(edtMaxima, cbMaximaStatus);
    d.horaMaxima = edtHoraMaxima->text();
    d.media = FiguraRelatorio(edtMedia, cbMediaStatus);
    d.minima = FiguraRelatorio(edtMinima, cbMinimaStatus);
    d.horaMinima = edtHoraMinima->text();
    d.total = FiguraRelatorio(edtTotal, cbTotalStatus);
    // The chart as the window shows it, on white.
    d.grafico = ImagemRelatorio(ModeloGrafico());
    // The image comes straight from the model and does not pass through AtualizarGrafico, so
    // nothing clears the flag between the copy and this line.
    GraficoCopiado = true;
    return d;
}

// Discharge keeps the origin line with an empty text, so the three kinds give the same number of
// fields in the same order.
QList<TCampoRelatorio> TFormMedicaoHoraria::CamposRelatorio() const
{
    QList<TCampoRelatorio> c = TFormMedicao::CamposRelatorio();
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), meData->text()};
    const bool chuvas = m_tipo == TTipoHorario::Chuvas;
    c << TCampoRelatorio{QStringLiteral("Origem dos dados:"),
                         chuvas ? QStringLiteral("qrlTipoMedicaoChuvas") : QStringLiteral("qrlTipoMedicaoCotas"),
                         cbOrigem ? cbOrigem->currentText().trimmed() : QString()};
    return c;
}

TModeloGrafico TFormMedicaoHoraria::ModeloGrafico() const
{
    QStringList textos;
    for (int h = 0; h < HORAS_DIA; ++h)
        textos << EdicaoHora(h)->text();
    return ModeloGraficoHorario(m_tipo, textos, edtEstacaoCodigo->text(), meData->TextoMascara());
}

void TFormMedicaoHoraria::AtualizarGrafico()
{
    // The combo is the last widget made for an hour, so finding the one of hour 23 means that all
    // 24 pairs exist and ModeloGrafico can read them without null checks.
    if (!chtGrafico || !EdicaoHora(HORAS_DIA - 1) || !ComboHora(HORAS_DIA - 1))
        return;  // still being built
    AplicarModeloGrafico(*chtGrafico->chart(), ModeloGrafico());
    GraficoCopiado = false;
}

void TFormMedicaoHoraria::MudarData(int delta)
{
    AbrirRegistroDaChave(meData, PassoDia(meData->TextoMascara(), delta));
}

// A RegistroID of 0 marks a record not stored yet, whose own area is not used. The two flags are
// still taken from it, and are 0 only when the window has no record.
void TFormMedicaoHoraria::ChaveBusca(int &area, int &temporario, int &removido) const
{
    const TBRegistro *atual = Registro();
    area = atual && atual->RegistroID != 0 ? atual->Importado : AREA_PERMANENTE;
    temporario = atual ? atual->Temporario : 0;
    removido = atual ? atual->Removido : 0;
}

std::unique_ptr<TBRegistro> TFormMedicaoHoraria::CriarRegistro() { return NovoRegistroHorario(m_tipo); }

// Checks the key before converting it and then asks the finder of the kind. A null result can also
// mean an invalid key or a lost connection, so callers cannot take it as proof that the day has no
// record.
std::unique_ptr<TBRegistro> TFormMedicaoHoraria::SelecionarRegistro()
{
    const QString data = LimparMascaraData(meData->TextoMascara());
    try {
        ChecarChaveMedicao(edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia));
        MetaDados().ChecarDado(ItensHorarios(m_tipo).data, data);
        const int estacao = ConverterInteiro(edtEstacaoCodigo->text());
        const int nivel = ObterValorCombo(cbNivelConsistencia);
        const double dia = ConverterData(data);
        if (estacao == NULO_INT)
            return nullptr;
        int area = 0, temporario = 0, removido = 0;
        ChaveBusca(area, temporario, removido);
        if (m_tipo == TTipoHorario::Cotas)
            return BuscarCotas24(area, temporario, removido, estacao, nivel, dia);
        if (m_tipo == TTipoHorario::Vazoes)
            return BuscarVazoes24(area, temporario, removido, estacao, nivel, dia);
        return BuscarChuvas24(area, temporario, removido, estacao, nivel, dia);
    } catch (const TExcecao &e) {
        // A lost connection ends the search without a message from here; other errors are shown to
        // the user as invalid data.
        if (ConexaoPerdida(e))
            return nullptr;
        MostrarDadoInvalido(e.Mensagem());
        return nullptr;
    }
}

// The base part is shown first. A record that is not a TBMedicao gets nothing more than that.
void TFormMedicaoHoraria::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBMedicao *>(&registro);
    if (!r)
        return;
    const TItensHorarios &it = ItensHorarios(m_tipo);
    meData->setText(MetaDados().FormatarDado(it.data, DataHoraria(*r)));
    // The record's own class decides which origin field is read. A discharge record matches
    // neither branch, which fits its null cbOrigem.
    if (const auto *c = dynamic_cast<const TBCotas24 *>(r))
        SelecionarValorCombo(cbOrigem, c->TipoMedicaoCotas);
    else if (const auto *ch = dynamic_cast<const TBChuvas24 *>(r))
        SelecionarValorCombo(cbOrigem, ch->TipoMedicaoChuvas);
    for (int h = 0; h < HORAS_DIA; ++h) {
        // The data items of the hours lie 10 apart, so hour 3 is formatted by the rules of item
        // hora00 + 30.
        EdicaoHora(h)->setText(FormatarFigura(it.hora00 + 10 * h, ValorHora(*r, h)));
        MostrarStatus(ComboHora(h), StatusHora(*r, h));
    }
    if (m_tipo != TTipoHorario::Chuvas)
        MostrarCaixa(CaixaHoraria(m_tipo, EstatisticasHorarias(*r)));
    // setText emits textChanged only when the text differs, so this call makes sure the chart
    // matches the record even if nothing changed.
    AtualizarGrafico();
}

// Moves the window into the record and returns false at the first failure. The record may be
// partly filled by then, so a false result does not mean that it is unchanged.
bool TFormMedicaoHoraria::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBMedicao *>(&registro);
    if (!r)
        return false;
    try {
        TDiaHorario dia = LerDiaHorario(m_tipo, CamposDigitados(), Caixa(), TLeituraTextos::Validar);
        // Recomputes the box from the hours just read, so the stored statistics follow the hours
        // and the user sees the same figures.
        dia.estatisticas = Recalcular(dia);
        // Has to come before ChecarEstacao, which is given the filled record.
        GravarDiaHorario(*r, dia);
        ChecarFaixaData(ItensHorarios(m_tipo).data, dia.data);
        if (!ChecarEstacao(*r))
            return false;
    } catch (const TExcecao &e) {
        if (ConexaoPerdida(e))
            return false;
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    return true;
}

// The base text goes first, then the day. For discharge the origin keeps its default value. The
// hours are copied as typed, without validation, so an unfinished day can be copied too.
QString TFormMedicaoHoraria::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicao::TextoDados());
    TTextoHorario d;
    d.data = LimparMascaraData(meData->TextoMascara());
    if (cbOrigem)
        d.origem = cbOrigem->currentText().trimmed();
    for (int h = 0; h < HORAS_DIA; ++h) {
        d.valores << EdicaoHora(h)->text();
        d.status << LerStatus(EdicaoHora(h), ComboHora(h));
    }
    d.caixa = Caixa();
    TextoMedicaoHoraria(t, m_tipo, d);
    return t.Texto();
}
