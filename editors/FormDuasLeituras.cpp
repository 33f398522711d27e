/*
 * Common window for monthly records with two readings a day, from which one derived figure per day
 * is worked out. The constructor lays out the days and names each control from the configuration,
 * and the other methods find the controls again by those names. An edited reading or hour runs
 * AtualizarDerivados, which asks the subclass for the derived figures through Derivados, shows
 * them and redraws the chart. The month decides which of the last days can be edited. Reports,
 * copied text and the chart read the controls, not the record.
 */
#include "editors/FormDuasLeituras.h"

#include "charts/AdaptadorGrafico.h"
#include "core/Constantes.h"
#include "core/DadosPessoais.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/Registro.h"
#include "core/Usuario.h"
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

namespace {

// Gives a control the window's normal field colour or, when disabled, its button colour. Only the
// Base role changes; the rest of the control's palette is kept.
void Colorir(QWidget *w, QWidget *janela, bool habilitado)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, janela->palette().color(habilitado ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}
}  // namespace

TFormDuasLeituras::TFormDuasLeituras(const TConfigDuasLeituras &config, std::unique_ptr<TBRegistro> registro,
                                     QWidget *parent)
    : TFormMedicao(std::move(registro), parent), m_config(config)
{
    // Stays null until the chart group exists, which lets AtualizarDerivados and RedesenharGrafico
    // tell that the window is still being built.
    chtGrafico = nullptr;
    pgcRegistro->setTabText(0, config.aba);
    auto *ident = LinhaIdentificacao();
    const TCampoMes campoMes = CriarCampoMes();
    lblData = campoMes.rotulo;
    meData = campoMes.mes;
    bbtnDataInc = campoMes.proximo;
    bbtnDataDec = campoMes.anterior;
    lblHora1 = NovoRotulo(gbIdentificacao, QStringLiteral("lblHora1"), QStringLiteral("1ª hora:"));
    meHora1 = new TEditMascara(QStringLiteral("99:99;_"), gbIdentificacao);
    meHora1->setObjectName(QStringLiteral("meHora1"));
    meHora1->setFixedWidth(50);
    lblHora2 = NovoRotulo(gbIdentificacao, QStringLiteral("lblHora2"), QStringLiteral("2ª hora:"));
    meHora2 = new TEditMascara(QStringLiteral("99:99;_"), gbIdentificacao);
    meHora2->setObjectName(QStringLiteral("meHora2"));
    meHora2->setFixedWidth(50);
    // The name of the origin controls comes from the configuration, so each kind of record has its
    // own; CamposRelatorio uses the same part for the report field.
    lblOrigem = NovoRotulo(gbIdentificacao, QStringLiteral("lbl") + config.nomeOrigem, QStringLiteral("Origem dos dados:"));
    cbOrigem = new QComboBox(gbIdentificacao);
    cbOrigem->setObjectName(QStringLiteral("cb") + config.nomeOrigem);
    ident->addWidget(lblOrigem, 0, 5);
    ident->addWidget(cbOrigem, 0, 6);
    ident->addWidget(lblHora1, 1, 0);
    ident->addWidget(meHora1, 1, 1);
    ident->addWidget(lblHora2, 1, 2);
    ident->addWidget(meHora2, 1, 3);
    ident->setColumnStretch(7, 1);

    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha);
    gbValores = new QGroupBox(config.tituloGrupo, Campos());
    gbValores->setObjectName(config.nomeGrupo);
    auto *gd = new QGridLayout(gbValores);
    gd->setHorizontalSpacing(3);
    gd->setVerticalSpacing(2);
    const QString p = config.prefixo;
    // Each of the three blocks takes six grid columns: the day, then value and status of the first
    // reading, value and status of the second, and the derived figure. The headings of the
    // readings span two columns for that reason.
    for (int col = 0; col < 3; ++col) {
        gd->addWidget(new QLabel(QStringLiteral("1ª hora"), gbValores), 0, col * 6 + 1, 1, 2);
        gd->addWidget(new QLabel(QStringLiteral("2ª hora"), gbValores), 0, col * 6 + 3, 1, 2);
        gd->addWidget(new QLabel(config.tituloDerivado, gbValores), 0, col * 6 + 5);
    }
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        // Days 1 to 10, 11 to 20 and 21 to 31 form the three blocks, under the heading in row 0.
        // Day 25 falls in block 2, row 1 + 25 - 21 = 5, and day 31 in row 11, the lowest one used.
        const int col = d <= 10 ? 0 : d <= 20 ? 1 : 2;
        const int lin = 1 + (d <= 10 ? d - 1 : d <= 20 ? d - 11 : d - 21);
        gd->addWidget(NovoRotulo(gbValores, QStringLiteral("lblMed") + DoisDigitos(d), DoisDigitos(d)), lin, col * 6);
        for (int leitura = 1; leitura <= 2; ++leitura) {
            // The names join the prefix, the reading and the day. With prefix X, the first reading
            // of day 12 is edtX112 and its status cbX1Status12. EdicaoLeitura and ComboLeitura
            // rebuild these names, so the patterns must change together.
            auto *e = NovaEdicao(gbValores, QStringLiteral("edt%1%2%3").arg(p).arg(leitura).arg(DoisDigitos(d)), 48);
            auto *c = NovoCombo(gbValores, QStringLiteral("cb%1%2Status%3").arg(p).arg(leitura).arg(DoisDigitos(d)), 40);
            // The second reading lies two columns after the first: in block 1 its value is in
            // column 6 + 1 + 2 = 9 and its status in column 10.
            gd->addWidget(e, lin, col * 6 + 1 + (leitura - 1) * 2);
            gd->addWidget(c, lin, col * 6 + 2 + (leitura - 1) * 2);
            e->installEventFilter(this);
            // Filling in a record also changes these texts, so nothing is marked or recalculated
            // until the filling is over.
            connect(e, &QLineEdit::textChanged, this, [this] {
                if (Preenchendo())
                    return;
                DefinirSalvo(false);
                AtualizarDerivados();
            });
            // A status change marks the record as altered but does not recalculate the derived
            // figures.
            connect(c, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
        }
        auto *t = NovaEdicao(gbValores, QStringLiteral("edt%1%2%3").arg(p, config.derivado, DoisDigitos(d)), 48);
        // The derived figure is calculated, so its box refuses typing, is passed over by the
        // keyboard focus and has the colour of a disabled field.
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        Colorir(t, this, false);
        gd->addWidget(t, lin, col * 6 + 5);
    }
    lblStatus = NovoRotulo(gbValores, QStringLiteral("lblStatus"), QString());
    // Row 12 is the first one free below day 31, and the label spans the 18 columns of the three
    // blocks. The stretch on the empty row 14 takes the spare height and keeps the days close
    // together.
    gd->addWidget(lblStatus, 12, 0, 1, 18);
    gd->setRowStretch(14, 1);
    linha->addWidget(gbValores);

    auto *direita = new QVBoxLayout;
    linha->addLayout(direita, 1);
    // The members assigned below point to the same controls as m_caixa. Caixa and MostrarCaixa
    // work through the structure, other methods through the single pointers.
    m_caixa = CriarEstatisticas(Campos());
    const TControlesEstatisticas &k = m_caixa;
    gbEstat = k.grupo;
    lblMaxima = k.lblMaxima, lblDiaMaxima = k.lblDiaMaxima, lblMedia = k.lblMedia, lblMinima = k.lblMinima;
    lblDiaMinima = k.lblDiaMinima, lblTotal = k.lblTotal, lblNumDiasDeChuva = k.lblNumDiasDeChuva;
    edtMaxima = k.edtMaxima, edtDiaMaxima = k.edtDiaMaxima, edtMedia = k.edtMedia, edtMinima = k.edtMinima;
    edtDiaMinima = k.edtDiaMinima, edtTotal = k.edtTotal, edtNumDiasDeChuva = k.edtNumDiasDeChuva;
    cbMaximaStatus = k.cbMaximaStatus, cbMediaStatus = k.cbMediaStatus, cbMinimaStatus = k.cbMinimaStatus;
    cbTotalStatus = k.cbTotalStatus, cbNumDiasDeChuvaStatus = k.cbNumDiasDeChuvaStatus;
    direita->addWidget(gbEstat);

    TGrupoStatus grupo = CriarGrupoStatus(Campos(), config.opcoes, 4);
    gbAlterarStatus = grupo.grupo;
    rbStatus = grupo.opcoes;
    btAlterarStatus = grupo.botao;
    direita->addWidget(gbAlterarStatus);
    direita->addStretch(1);
    connect(btAlterarStatus, &QPushButton::clicked, this, [this] { btAlterarStatusClick(); });

    tshGrafico = new QWidget(pgcRegistro);
    tshGrafico->setObjectName(QStringLiteral("tshGrafico"));
    auto *lg = new QVBoxLayout(tshGrafico);
    QGroupBox *gbGrafico = nullptr;
    chtGrafico = CriarGrupoGrafico(gbGrafico);
    lg->addWidget(gbGrafico);
    pgcRegistro->addTab(tshGrafico, QStringLiteral("Gráfico"));

    CriarComandosEstatisticas(acLimparEstat, acRecalcEstat);
    connect(acLimparEstat, &QAction::triggered, this, [this] { Executar([this] { mmiLimparEstatClick(); }); });
    connect(acRecalcEstat, &QAction::triggered, this, [this] { Executar([this] { RecalcularEstatisticas(); }); });

    connect(edtEstacaoCodigo, &QLineEdit::textChanged, this, [this] { RedesenharGrafico(); });
    connect(cbOrigem, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
    // There is no Preenchendo() test here, so the days that can be edited follow the month also
    // when it is set by showing a record.
    connect(meData, &QLineEdit::textChanged, this, [this] {
        DefinirSalvo(false);
        HabilitarDias();
        RedesenharGrafico();
    });
    // The hours are treated like the readings: a change recalculates the derived figures of the
    // whole month.
    for (QLineEdit *h : {static_cast<QLineEdit *>(meHora1), static_cast<QLineEdit *>(meHora2)})
        connect(h, &QLineEdit::textChanged, this, [this] {
            if (Preenchendo())
                return;
            DefinirSalvo(false);
            AtualizarDerivados();
        });
}

// Finds the box by its object name. The reading is 1 or 2 and the day 1 to 31; other numbers match
// no control and give null.
QLineEdit *TFormDuasLeituras::EdicaoLeitura(int leitura, int dia) const
{
    return findChild<QLineEdit *>(QStringLiteral("edt%1%2%3").arg(m_config.prefixo).arg(leitura).arg(DoisDigitos(dia)));
}

QComboBox *TFormDuasLeituras::ComboLeitura(int leitura, int dia) const
{
    return findChild<QComboBox *>(
        QStringLiteral("cb%1%2Status%3").arg(m_config.prefixo).arg(leitura).arg(DoisDigitos(dia)));
}

// The derived box uses the configured derived name where a reading box has its number.
QLineEdit *TFormDuasLeituras::EdicaoDerivada(int dia) const
{
    return findChild<QLineEdit *>(QStringLiteral("edt%1%2%3").arg(m_config.prefixo, m_config.derivado, DoisDigitos(dia)));
}

int TFormDuasLeituras::LerStatus(QLineEdit *edicao, QComboBox *combo) const { return StatusDoCombo(edicao, combo); }

void TFormDuasLeituras::MostrarStatus(QComboBox *combo, int codigo) { MostrarStatusCombo(combo, codigo); }

// Fills four parallel lists in which day d is at index d - 1. Days that the month does not have
// are included, so the lists keep their full length.
TLeiturasDuplas TFormDuasLeituras::Leituras() const
{
    TLeiturasDuplas l;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        l.valores1 << EdicaoLeitura(1, d)->text();
        l.status1 << LerStatus(EdicaoLeitura(1, d), ComboLeitura(1, d));
        l.valores2 << EdicaoLeitura(2, d)->text();
        l.status2 << LerStatus(EdicaoLeitura(2, d), ComboLeitura(2, d));
    }
    return l;
}

// Takes the key, the origin and the readings as they stand on screen, without checking them.
TCamposDuasLeituras TFormDuasLeituras::CamposDigitados() const
{
    TCamposDuasLeituras c;
    c.mes = LimparMascaraData(meData->TextoMascara());
    c.hora1 = LimparMascaraHora(meHora1->TextoMascara());
    c.hora2 = LimparMascaraHora(meHora2->TextoMascara());
    c.origem = ObterValorCombo(cbOrigem);
    c.leituras = Leituras();
    return c;
}

TCaixaEstatisticas TFormDuasLeituras::Caixa() const { return LerCaixa(m_caixa); }

void TFormDuasLeituras::MostrarCaixa(const TCaixaEstatisticas &caixa, bool comStatus)
{
    EscreverCaixa(m_caixa, caixa, comStatus);
}

// Recalculates the whole month at each change, as Derivados returns a complete list and not one
// day.
void TFormDuasLeituras::AtualizarDerivados()
{
    if (!chtGrafico || !EdicaoDerivada(DIAS_MES_MAXIMO))
        return;  // still being built
    m_derivados = Derivados();
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        EdicaoDerivada(d)->setText(m_derivados.value(d - 1));
    RedesenharGrafico();
}

// Collects the printed figures from the controls, including unsaved edits. It draws the chart
// again as an image and then sets GraficoCopiado, which RedesenharGrafico clears.
TDadosRelDuasLeituras TFormDuasLeituras::DadosRelatorioLeituras()
{
    TDadosRelDuasLeituras d;
    // Fills only the part shared with the other measurement reports; the members of this one
    // follow.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.chuvas = m_config.forma == TFormaDuasLeituras::Chuvas;
    d.prefixo = m_config.prefixo;
    d.derivado = m_config.derivado;
    d.tituloDerivado = m_config.tituloDerivado;
    for (int dia = 1; dia <= DIAS_MES_MAXIMO; ++dia) {
        for (int leitura = 1; leitura <= 2; ++leitura)
            d.leituras[leitura - 1] << FiguraRelatorio(EdicaoLeitura(leitura, dia), ComboLeitura(leitura, dia));
        d.derivados << EdicaoDerivada(dia)->text();
    }
    d.maxima = FiguraRelatorio(edtMaxima, cbMaximaStatus);
    d.diaMaxima = edtDiaMaxima->text();
    d.media = FiguraRelatorio(edtMedia, cbMediaStatus);
    d.minima = FiguraRelatorio(edtMinima, cbMinimaStatus);
    d.diaMinima = edtDiaMinima->text();
    d.total = FiguraRelatorio(edtTotal, cbTotalStatus);
    d.numDiasDeChuva = FiguraRelatorio(edtNumDiasDeChuva, cbNumDiasDeChuvaStatus);
    d.grafico = ImagemRelatorio(ModeloGrafico());
    GraficoCopiado = true;
    return d;
}

QList<TCampoRelatorio> TFormDuasLeituras::CamposRelatorio() const
{
    QList<TCampoRelatorio> c = TFormMedicao::CamposRelatorio();
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), meData->text()}
      << TCampoRelatorio{QStringLiteral("1ª hora:"), QStringLiteral("qrlHora1"), meHora1->text()}
      << TCampoRelatorio{QStringLiteral("2ª hora:"), QStringLiteral("qrlHora2"), meHora2->text()}
      << TCampoRelatorio{QStringLiteral("Origem dos dados:"), QStringLiteral("qrl") + m_config.nomeOrigem,
                         cbOrigem->currentText().trimmed()};
    return c;
}

// Takes the derived figures from their boxes, so the chart shows what is on screen.
TModeloGrafico TFormDuasLeituras::ModeloGrafico() const
{
    QStringList derivados;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        derivados << EdicaoDerivada(d)->text();
    return ModeloGraficoDuasLeituras(m_config.forma, Leituras(), derivados, edtEstacaoCodigo->text(),
                                     meData->TextoMascara(), m_config.tituloEixo);
}

// The day 31 box and the chart view must both exist, since the model reads all days. Handlers that
// fire earlier return here without effect.
void TFormDuasLeituras::RedesenharGrafico()
{
    if (!chtGrafico || !EdicaoDerivada(DIAS_MES_MAXIMO))
        return;
    AplicarModeloGrafico(*chtGrafico->chart(), ModeloGrafico());
    GraficoCopiado = false;
}

// Starts at day 29 because no month is shorter than 28 days. The list counts from 0: for a 30-day
// month dias[30], which is day 31, is the one switched off. The text of a disabled day is left in
// place.
void TFormDuasLeituras::HabilitarDias()
{
    const auto dias = DiasHabilitados(meData->TextoMascara());
    for (int d = 29; d <= DIAS_MES_MAXIMO; ++d)
        for (int leitura = 1; leitura <= 2; ++leitura)
            for (QWidget *w : {static_cast<QWidget *>(EdicaoLeitura(leitura, d)),
                               static_cast<QWidget *>(ComboLeitura(leitura, d))}) {
                w->setEnabled(dias[d - 1]);
                Colorir(w, this, dias[d - 1]);
            }
}

// The qualified name calls the base version, which this one hides, and supplies the month box to
// it.
void TFormDuasLeituras::PassarMes(int delta) { TFormMedicao::PassarMes(meData, delta); }

// Puts the chosen status on both readings of each day. Disabled combo boxes are skipped, so days
// outside the month keep the status they had.
void TFormDuasLeituras::btAlterarStatusClick()
{
    // The group structure is put together again from the kept pointers only to ask which option is
    // chosen.
    const int codigo = TGrupoStatus{gbAlterarStatus, rbStatus, btAlterarStatus}.Codigo();
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        for (int leitura = 1; leitura <= 2; ++leitura)
            if (ComboLeitura(leitura, d)->isEnabled())
                MostrarStatus(ComboLeitura(leitura, d), codigo);
}

// A default box is written with its statuses, so both the figures and their marks are reset.
void TFormDuasLeituras::mmiLimparEstatClick() { MostrarCaixa(TCaixaEstatisticas{}, true); }

// Loads the status marks and the origin list, then calculates the derived column and the chart
// from whatever the boxes contain.
void TFormDuasLeituras::Configurar()
{
    TFormMedicao::Configurar();
    for (QComboBox *c : {cbMaximaStatus, cbMinimaStatus, cbMediaStatus, cbTotalStatus, cbNumDiasDeChuvaStatus})
        PreencherMarcas(c, m_config.marcas);
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        for (int leitura = 1; leitura <= 2; ++leitura)
            PreencherMarcas(ComboLeitura(leitura, d), m_config.marcas);
    // Blocked so that filling the list does not mark the record as altered; the previous blocking
    // state is put back afterwards.
    const bool b = cbOrigem->blockSignals(true);
    PreencherComboDado(cbOrigem, m_config.dadoOrigem);
    cbOrigem->blockSignals(b);
    AtualizarDerivados();
}

// Copying the chart gives out data, so both commands depend on the user's permission to read.
void TFormDuasLeituras::AtualizarComandos()
{
    TFormMedicao::AtualizarComandos();
    acCopiarGrafico->setEnabled(Usuario().PodeLer());
    acCopiarGraficoPara->setEnabled(Usuario().PodeLer());
}

void TFormDuasLeituras::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
}

// Shows the month and the two hours, each formatted by its own data code, which lets record kinds
// with different codes share the method. Setting the month also runs its handler, which adjusts
// the days.
void TFormDuasLeituras::MostrarChave(double data, double hora1, double hora2, int dadoData, int dadoHora1,
                                     int dadoHora2)
{
    meData->setText(MetaDados().FormatarDado(dadoData, data));
    meHora1->setText(MetaDados().FormatarDado(dadoHora1, hora1));
    meHora2->setText(MetaDados().FormatarDado(dadoHora2, hora2));
}

// The captions are read from the labels, and the masked values are cleaned the same way as in
// CamposDigitados.
QList<TCampoTexto> TFormDuasLeituras::IdentificacaoTexto() const
{
    return {{lblData->text(), LimparMascaraData(meData->TextoMascara())},
            {lblHora1->text(), LimparMascaraHora(meHora1->TextoMascara())},
            {lblHora2->text(), LimparMascaraHora(meHora2->TextoMascara())},
            {lblOrigem->text(), cbOrigem->currentText().trimmed()}};
}

// For stage records, stops characters that FiltrarTeclaInteiro rejects before they reach a reading
// box. Returning true consumes the key; everything else goes on to the base class.
bool TFormDuasLeituras::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && m_config.forma == TFormaDuasLeituras::Cotas &&
        objeto->objectName().startsWith(QStringLiteral("edt") + m_config.prefixo)) {
        const QString t = static_cast<QKeyEvent *>(evento)->text();
        // Arrows, Enter and Backspace carry no single printable character, so they pass through
        // and editing keeps working.
        if (t.size() == 1 && t[0].isPrint() && FiltrarTeclaInteiro(t[0]).isNull())
            return true;
    }
    return TFormMedicao::eventFilter(objeto, evento);
}
