#include "editors/FormMedDescMolinete.h"

#include "charts/AdaptadorGrafico.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "data/BuscasRegistro.h"
#include "editors/CamposJanela.h"
#include "editors/RepMedDescMolinete.h"
#include "shell/TravaLeitura.h"
#include "shell/Acoes.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/ComandosBanco.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The item of grid column c (1 based).
constexpr int DadoColuna(int coluna) { return DADO_MOLINETE_VERTICAL1 + 10 * (coluna - 1); }

QComboBox *Combo(QGroupBox *grupo, QGridLayout *g, int linha, int coluna, const QString &nome, const QString &rotulo,
                 QList<std::pair<QLabel *, QComboBox *>> &lista)
{
    auto *l = new QLabel(rotulo, grupo);
    auto *c = new QComboBox(grupo);
    c->setObjectName(nome);
    g->addWidget(l, linha, coluna);
    g->addWidget(c, linha, coluna + 1);
    lista << std::pair{l, c};
    return c;
}
}  // namespace

QLineEdit *TFormMedDescMolinete::Caixa(QGroupBox *grupo, QGridLayout *g, int linha, int coluna, const QString &nome,
                                       const QString &rotulo, int largura)
{
    QLabel *l = nullptr;
    QLineEdit *e = CaixaComRotulo(grupo, g, linha, coluna, l, QStringLiteral("lbl") + nome.mid(3), rotulo, nome, largura);
    m_rotulos << std::pair{l, e};
    return e;
}

TFormMedDescMolinete::TFormMedDescMolinete(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormMedDescMolinete"));
    pgcRegistro->setTabText(0, QStringLiteral("Medição de Descarga"));
    lblNivelConsistencia->hide();
    cbNivelConsistencia->hide();
    cbNivelConsistencia->setEnabled(false);
    CriarIdentificacao();
    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha);
    CriarMolinete(linha);
    CriarMedicao(linha);
    CriarVerticais();
    CriarAbaGrafico();
    acSalvarResumo = CriarAcao(this, QStringLiteral("acSalvarResumo"), QStringLiteral("Salvar Res&umo"),
                               QStringLiteral("Salvar Resumo|Salva o resumo como um novo registro"));
    RegistrarAcao(acSalvarResumo);
    mmiSistema->addAction(acSalvarResumo);
    connect(acSalvarResumo, &QAction::triggered, this, [this] { Executar([this] { SalvarResumo(); }); });
    LigarRecalculo();
}

void TFormMedDescMolinete::CriarIdentificacao()
{
    QGridLayout *id = LinhaIdentificacao();
    meData = MascaraComRotulo(gbIdentificacao, id, 0, 2, lblData, QStringLiteral("lblData"), QStringLiteral("Data:"),
                              QStringLiteral("meData"), TEditMascara::MascaraData());
    MarcarCampoChave(meData);
    meHoraInicial = MascaraComRotulo(gbIdentificacao, id, 0, 4, lblHoraInicial, QStringLiteral("lblHoraInicial"),
                                     QStringLiteral("Hora inicial/final:"), QStringLiteral("meHoraInicial"),
                                     QStringLiteral("99:99;_"), 50);
    MarcarCampoChave(meHoraInicial);
    meHoraFinal = new TEditMascara(QStringLiteral("99:99;_"), gbIdentificacao);
    meHoraFinal->setObjectName(QStringLiteral("meHoraFinal"));
    meHoraFinal->setFixedWidth(50);
    id->addWidget(new QLabel(QStringLiteral(" / "), gbIdentificacao), 0, 6);
    id->addWidget(meHoraFinal, 0, 7);
    edtSM = CaixaComRotulo(gbIdentificacao, id, 0, 8, lblSM, QStringLiteral("lblSM"), QStringLiteral("SM nr.:"),
                           QStringLiteral("edtSM"), 60);
    id->setColumnStretch(10, 1);
}

void TFormMedDescMolinete::CriarMolinete(QHBoxLayout *linha)
{
    gbMolinete = new QGroupBox(QStringLiteral("Molinete"), Campos());
    gbMolinete->setObjectName(QStringLiteral("gbMolinete"));
    auto *gm = new QGridLayout(gbMolinete);
    auto *eq = new QLabel(QStringLiteral("Eq. do molinete: V = a . n + b "), gbMolinete);
    eq->setStyleSheet(QStringLiteral("color: blue"));
    gm->addWidget(eq, 0, 0, 1, 5);
    edtLimiteInf = Caixa(gbMolinete, gm, 1, 0, QStringLiteral("edtLimiteInf"), QStringLiteral("Limite inferior l (rps):"));
    edtLimiteSup = Caixa(gbMolinete, gm, 2, 0, QStringLiteral("edtLimiteSup"), QStringLiteral("Limite superior L (rps):"));
    edtA1 = Caixa(gbMolinete, gm, 3, 0, QStringLiteral("edtA1"), QStringLiteral("a1 ="));
    edtB1 = Caixa(gbMolinete, gm, 3, 2, QStringLiteral("edtB1"), QStringLiteral("b1 ="));
    gm->addWidget(new QLabel(QStringLiteral("(n < l)"), gbMolinete), 3, 4);
    edtA2 = Caixa(gbMolinete, gm, 4, 0, QStringLiteral("edtA2"), QStringLiteral("a2 ="));
    edtB2 = Caixa(gbMolinete, gm, 4, 2, QStringLiteral("edtB2"), QStringLiteral("b2 ="));
    gm->addWidget(new QLabel(QStringLiteral("(l <= n <= L)"), gbMolinete), 4, 4);
    edtA3 = Caixa(gbMolinete, gm, 5, 0, QStringLiteral("edtA3"), QStringLiteral("a3 ="));
    edtB3 = Caixa(gbMolinete, gm, 5, 2, QStringLiteral("edtB3"), QStringLiteral("b3 ="));
    gm->addWidget(new QLabel(QStringLiteral("(n > L)"), gbMolinete), 5, 4);
    edtInfoMolinete = Caixa(gbMolinete, gm, 6, 0, QStringLiteral("edtInfoMolinete"), QStringLiteral("Info. molinete/hélice:"));
    edtRotToque = Caixa(gbMolinete, gm, 7, 0, QStringLiteral("edtRotToque"), QStringLiteral("Nr. rot./toque:"));
    edtAferido = Caixa(gbMolinete, gm, 8, 0, QStringLiteral("edtAferido"), QStringLiteral("Aferido em:"));
    linha->addWidget(gbMolinete);
}

void TFormMedDescMolinete::CriarMedicao(QHBoxLayout *linha)
{
    gbMedicao = new QGroupBox(QStringLiteral("Medição"), Campos());
    gbMedicao->setObjectName(QStringLiteral("gbMedicao"));
    auto *gd = new QGridLayout(gbMedicao);
    QList<std::pair<QLabel *, QComboBox *>> combos;
    edtCotaInicial = Caixa(gbMedicao, gd, 0, 0, QStringLiteral("edtCotaInicial"), QStringLiteral("Cota inicial (cm):"));
    edtCotaFinal = Caixa(gbMedicao, gd, 1, 0, QStringLiteral("edtCotaFinal"), QStringLiteral("Cota final (cm):"));
    edtDelta = Caixa(gbMedicao, gd, 2, 0, QStringLiteral("edtDelta"), QStringLiteral("Delta (m):"));
    edtLastro = Caixa(gbMedicao, gd, 3, 0, QStringLiteral("edtLastro"), QStringLiteral("Lastro (kg):"));
    cbTipoMedicao = Combo(gbMedicao, gd, 4, 0, QStringLiteral("cbTipoMedicao"), QStringLiteral("Tipo de med.:"), combos);
    cbMargemInicial =
        Combo(gbMedicao, gd, 5, 0, QStringLiteral("cbMargemInicial"), QStringLiteral("Margem inicial:"), combos);
    edtEquipe = Caixa(gbMedicao, gd, 6, 0, QStringLiteral("edtEquipe"), QStringLiteral("Equipe:"));
    edtNumVerticais = Caixa(gbMedicao, gd, 0, 2, QStringLiteral("edtNumVerticais"), QStringLiteral("Num. verticais:"));
    edtPrimDist = Caixa(gbMedicao, gd, 1, 2, QStringLiteral("edtPrimDist"), QStringLiteral("1a. dist. (m):"));
    edtVariacao = Caixa(gbMedicao, gd, 2, 2, QStringLiteral("edtVariacao"), QStringLiteral("Variação (m);"));
    edtTempoConst = Caixa(gbMedicao, gd, 3, 2, QStringLiteral("edtTempoConst"), QStringLiteral("Tempo const. (s):"));
    cbMetodoCalc = Combo(gbMedicao, gd, 4, 2, QStringLiteral("cbMetodoCalc"), QStringLiteral("Método de calc.:"), combos);
    edtPINA = Caixa(gbMedicao, gd, 5, 2, QStringLiteral("edtPINA"), QStringLiteral("PI-NA (m):"));
    edtNAPF = Caixa(gbMedicao, gd, 6, 2, QStringLiteral("edtNAPF"), QStringLiteral("NA-PF (m):"));
    cbAjustarTemp = new QCheckBox(QStringLiteral("Ajustar Tempo"), gbMedicao);
    cbAjustarTemp->setObjectName(QStringLiteral("cbAjustarTemp"));
    cbAjustarTemp->setChecked(true);
    gd->addWidget(cbAjustarTemp, 7, 2, 1, 2);
    linha->addWidget(gbMedicao, 1);
}

// The verticals' grid, with the summary beside it.
void TFormMedDescMolinete::CriarVerticais()
{
    QWidget *campos = Campos();
    auto *pnlVert = new QHBoxLayout;
    Corpo()->addLayout(pnlVert, 1);
    QStringList titulos = {QStringLiteral("#"), QStringLiteral("Dist. ac. (m)"), QStringLiteral("Leit. hod. fundo (m)"),
                           QStringLiteral("Arrasto (graus)"), QStringLiteral("Prof. real (m)"),
                           QStringLiteral("Nr. pontos")};
    for (int k = 1; k <= 6; ++k)
        titulos << QStringLiteral("Toque %1").arg(k) << QStringLiteral("Tempo %1 (s)").arg(k);
    tsgVert = NovaGrade(campos, QStringLiteral("tsgVert"), LINHAS_MOLINETE, titulos,
                        {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    const QList<int> larguras = {31, 65, 101, 77, 67, 57};
    for (int k = 0; k < COLUNAS_MOLINETE; ++k)
        tsgVert->setColumnWidth(k, k < 6 ? larguras[k] : (k % 2 == 0 ? 50 : 65));
    // Headings to the left, cells centred.
    AlinharCelulas(tsgVert, Qt::AlignCenter);
    tsgVert->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tsgVert->setMinimumHeight(260);
    pnlVert->addWidget(tsgVert, 1);
    gbResumo = new QGroupBox(QStringLiteral("Resumo"), campos);
    gbResumo->setObjectName(QStringLiteral("gbResumo"));
    auto *gr = new QGridLayout(gbResumo);
    QLabel *l = nullptr;
    int i = 0;
    for (auto [caixa, nome, rotulo] : {std::tuple{&edtCota, "edtCota", "Cota (cm):"},
                                       {&edtVazao, "edtVazao", "Vazão (m3/s):"},
                                       {&edtAreaMolhada, "edtAreaMolhada", "Área molhada (m2):"},
                                       {&edtLargura, "edtLargura", "Largura (m):"},
                                       {&edtVelMedia, "edtVelMedia", "Vel. média (m/s):"},
                                       {&edtProfundidade, "edtProfundidade", "Profundidade (m):"}}) {
        *caixa = CaixaComRotulo(gbResumo, gr, i++, 0, l, QStringLiteral("lbl") + QString::fromLatin1(nome).mid(3),
                                QString::fromUtf8(rotulo), QString::fromLatin1(nome), 80);
        SomenteLeitura(*caixa);
        (*caixa)->setAlignment(Qt::AlignRight);
    }
    gr->setRowStretch(i, 1);
    pnlVert->addWidget(gbResumo, 0, Qt::AlignTop);
}

void TFormMedDescMolinete::CriarAbaGrafico()
{
    tshGrafico = new QWidget(pgcRegistro);
    tshGrafico->setObjectName(QStringLiteral("tshGrafico"));
    auto *lg = new QVBoxLayout(tshGrafico);
    gbGrafico = new QGroupBox(QStringLiteral("Gráfico"), tshGrafico);
    auto *lgg = new QVBoxLayout(gbGrafico);
    chtGrafico = CriarVisaoGrafico(gbGrafico);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    lgg->addWidget(chtGrafico);
    lg->addWidget(gbGrafico);
    pgcRegistro->addTab(tshGrafico, QStringLiteral("Gráfico"));
    CriarComandosGrafico([this] { return static_cast<QWidget *>(chtGrafico); });
    mmiEditar->addSeparator();
    mmiEditar->addAction(acCopiarGrafico);
    mmiEditar->addAction(acCopiarGraficoPara);
    chtGrafico->setContextMenuPolicy(Qt::ActionsContextMenu);
    chtGrafico->addAction(acCopiarGrafico);
    chtGrafico->addAction(acCopiarGraficoPara);
}

void TFormMedDescMolinete::LigarRecalculo()
{
    // The counted fields regenerate the distances; every other field and
    // combo marks the record altered and recomputes with the grid's distances,
    // so no edit is lost at closing and the summary matches the window.
    const QList<QLineEdit *> contados = {edtNumVerticais, edtPrimDist, edtVariacao, edtTempoConst};
    for (QLineEdit *e : contados)
        connect(e, &QLineEdit::textChanged, this, [this] { Recalcular(TModoDistancia::Gerar); });
    for (const auto &[rotulo, e] : m_rotulos)
        if (!contados.contains(e))
            connect(e, &QLineEdit::textChanged, this, [this] { Recalcular(TModoDistancia::Grade); });
    for (QLineEdit *e : {static_cast<QLineEdit *>(meData), static_cast<QLineEdit *>(meHoraInicial),
                         static_cast<QLineEdit *>(meHoraFinal), edtSM})
        connect(e, &QLineEdit::textChanged, this, [this] { Recalcular(TModoDistancia::Grade); });
    for (QComboBox *c : {cbMargemInicial, cbTipoMedicao, cbMetodoCalc})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Recalcular(TModoDistancia::Grade); });
    connect(cbAjustarTemp, &QCheckBox::clicked, this, [this] { Recalcular(TModoDistancia::Grade); });
    connect(tsgVert, &QTableWidget::currentCellChanged, this, [this] { Recalcular(TModoDistancia::Grade); });
    connect(tsgVert, &QTableWidget::itemChanged, this, [this] {
        if (!m_escrevendo)
            Recalcular(TModoDistancia::Grade);
    });
}

void TFormMedDescMolinete::Configurar()
{
    TFormMedicao::Configurar();
    for (auto [combo, dado] : {std::pair{cbMargemInicial, DADO_MOLINETE_MARGEM_INICIAL},
                               {cbTipoMedicao, DADO_MOLINETE_TIPO_MEDICAO},
                               {cbMetodoCalc, DADO_MOLINETE_METODO_CALCULO}}) {
        const bool b = combo->blockSignals(true);
        PreencherComboDado(combo, dado);
        combo->blockSignals(b);
    }
    m_resumo = TResumoMolinete{};
}

void TFormMedDescMolinete::AtualizarComandos()
{
    TFormMedicao::AtualizarComandos();
    acSalvarResumo->setEnabled(PodeSalvar());
}

QList<QStringList> TFormMedDescMolinete::Grade() const
{
    QList<QStringList> g;
    for (int r = 0; r < tsgVert->rowCount(); ++r) {
        QStringList l;
        for (int k = 0; k < COLUNAS_MOLINETE; ++k)
            l << tsgVert->item(r, k)->text();
        g << l;
    }
    return g;
}

void TFormMedDescMolinete::EscreverGrade(const QList<QStringList> &grade)
{
    m_escrevendo = true;
    for (int r = 0; r < tsgVert->rowCount() && r < grade.size(); ++r)
        for (int k = 0; k < COLUNAS_MOLINETE; ++k)
            if (tsgVert->item(r, k)->text() != grade[r].value(k))
                tsgVert->item(r, k)->setText(grade[r].value(k));
    m_escrevendo = false;
}

TEntradaMolinete TFormMedDescMolinete::Entrada() const
{
    TEntradaMolinete e;
    e.cotaInicial = edtCotaInicial->text();
    e.cotaFinal = edtCotaFinal->text();
    e.delta = edtDelta->text();
    e.numVerticais = edtNumVerticais->text();
    e.primDist = edtPrimDist->text();
    e.variacao = edtVariacao->text();
    e.tempoConst = edtTempoConst->text();
    e.metodo = ObterValorCombo(cbMetodoCalc);
    e.limiteInf = edtLimiteInf->text();
    e.limiteSup = edtLimiteSup->text();
    e.a1 = edtA1->text(), e.b1 = edtB1->text(), e.a2 = edtA2->text(), e.b2 = edtB2->text();
    e.a3 = edtA3->text(), e.b3 = edtB3->text();
    e.rotToque = edtRotToque->text();
    e.ajustarTempo = cbAjustarTemp->isChecked();
    return e;
}

void TFormMedDescMolinete::Calcular(TModoDistancia modo)
{
    QList<QStringList> g = Grade();
    m_resumo = TCalculoMolinete::CalcularMedicao(Entrada(), g, modo);
    EscreverGrade(g);
    const TTextosResumoMolinete t = TextosResumoMolinete(m_resumo);
    edtCota->setText(t.cota);
    edtVazao->setText(t.vazao);
    edtAreaMolhada->setText(t.areaMolhada);
    edtLargura->setText(t.largura);
    edtVelMedia->setText(t.velMedia);
    edtProfundidade->setText(t.profundidade);
    AplicarModeloGrafico(*chtGrafico->chart(), ModeloGrafico());
}

void TFormMedDescMolinete::Recalcular(TModoDistancia modo)
{
    if (Preenchendo() || m_escrevendo)
        return;
    DefinirSalvo(false);
    Calcular(modo);
}

TModeloGrafico TFormMedDescMolinete::ModeloGrafico() const
{
    TModeloGrafico m;
    m.titulo = edtEstacaoCodigo->text();
    m.eixoX.titulo = QStringLiteral("Distância (m)");
    m.eixoY.titulo = QStringLiteral("Profundidade (m)");
    m.eixoY.formato = QStringLiteral("#0.00");
    TSerieGrafico s;
    s.nome = QStringLiteral("Series1");
    s.cor = Qt::blue;
    // The surface, then the bottom drawn downwards in row order.
    s.Adicionar(0, NULO_REAL);
    for (const QStringList &l : Grade()) {
        const double x = TentarConverterReal(l.value(1).trimmed()), p = TentarConverterReal(l.value(4).trimmed());
        if (!EhNulo(x) && !EhNulo(p))
            s.Adicionar(x, -p);
    }
    m.series << s;
    return m;
}

std::unique_ptr<TBRegistro> TFormMedDescMolinete::CriarRegistro() { return std::make_unique<TBMedDescMolinete>(); }

std::unique_ptr<TBRegistro> TFormMedDescMolinete::SelecionarRegistro()
{
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    try {
        ChecarChaveMedicao(edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia));
        const QString data = LimparMascaraData(meData->TextoMascara());
        const QString hora = LimparMascaraHora(meHoraInicial->TextoMascara());
        MetaDados().ChecarDado(DADO_MOLINETE_DATA, data);
        MetaDados().ChecarDado(DADO_MOLINETE_HORA_INICIAL, hora);
        const int estacao = ConverterInteiro(edtEstacaoCodigo->text());
        if (EhNulo(estacao))
            return nullptr;
        return BuscarMedDescMolinete(area, temporario, removido, estacao, ObterValorCombo(cbNivelConsistencia),
                                     ConverterData(data), ConverterHora(hora));
    } catch (const TExcecao &e) {
        if (ConexaoPerdida(e))
            return nullptr;
        MostrarDadoInvalido(e.Mensagem());
        return nullptr;
    }
}

void TFormMedDescMolinete::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBMedDescMolinete *>(&registro);
    if (!r)
        return;
    const TBMetaDados &md = MetaDados();
    meData->DefinirTexto(md.FormatarDado(DADO_MOLINETE_DATA, r->Data));
    meHoraInicial->DefinirTexto(md.FormatarDado(DADO_MOLINETE_HORA_INICIAL, r->HoraInicial));
    meHoraFinal->DefinirTexto(md.FormatarDado(DADO_MOLINETE_HORA_FINAL, r->HoraFinal));
    edtSM->setText(md.FormatarDado(DADO_MOLINETE_SM, r->SM));
    const QList<std::pair<QLineEdit *, std::pair<int, double>>> reais
        = {{edtCotaInicial, {DADO_MOLINETE_COTA_INICIAL, r->CotaInicial}},
           {edtCotaFinal, {DADO_MOLINETE_COTA_FINAL, r->CotaFinal}},
           {edtDelta, {DADO_MOLINETE_DELTA, r->Delta}},
           {edtLastro, {DADO_MOLINETE_LASTRO, r->Lastro}},
           {edtNumVerticais, {DADO_MOLINETE_NUM_VERTICAIS, double(r->NumVerticais)}},
           {edtPrimDist, {DADO_MOLINETE_PRIM_DIST, r->PrimDist}},
           {edtVariacao, {DADO_MOLINETE_VARIACAO, r->Variacao}},
           {edtTempoConst, {DADO_MOLINETE_TEMPO_CONST, r->TempoConst}},
           {edtPINA, {DADO_MOLINETE_PINA, r->PINA}},
           {edtNAPF, {DADO_MOLINETE_NAPF, r->NAPF}},
           {edtLimiteInf, {DADO_MOLINETE_LIMITE_INF, r->LimiteInf}},
           {edtLimiteSup, {DADO_MOLINETE_LIMITE_SUP, r->LimiteSup}},
           {edtA1, {DADO_MOLINETE_A1, r->a1}},
           {edtB1, {DADO_MOLINETE_B1, r->b1}},
           {edtA2, {DADO_MOLINETE_A2, r->a2}},
           {edtB2, {DADO_MOLINETE_B2, r->b2}},
           {edtA3, {DADO_MOLINETE_A3, r->a3}},
           {edtB3, {DADO_MOLINETE_B3, r->b3}},
           {edtRotToque, {DADO_MOLINETE_ROT_TOQUE, r->RotToque}}};
    for (const auto &[caixa, valor] : reais)
        caixa->setText(md.FormatarDado(valor.first, valor.second));
    edtEquipe->setText(r->Equipe);
    edtInfoMolinete->setText(r->InfoMolinete);
    edtAferido->setText(r->Aferido);
    SelecionarValorCombo(cbMargemInicial, r->MargemInicial);
    SelecionarValorCombo(cbTipoMedicao, r->TipoMedicao);
    SelecionarValorCombo(cbMetodoCalc, r->MetodoCalc);
    QList<QStringList> g;
    for (int i = 1; i <= LINHAS_MOLINETE; ++i) {
        QStringList l(COLUNAS_MOLINETE);
        l[0] = QString::number(i);
        if (i <= r->GetQtdVerticais()) {
            l[0] = md.FormatarDado(DadoColuna(1), r->GetVerticalNum(i));
            l[1] = md.FormatarDado(DadoColuna(2), r->GetVerticalDistAc(i));
            l[2] = md.FormatarDado(DadoColuna(3), r->GetVerticalLeitHodFundo(i));
            l[3] = md.FormatarDado(DadoColuna(4), r->GetVerticalArrasto(i));
            l[4] = md.FormatarDado(DadoColuna(5), r->GetVerticalProfReal(i));
            l[5] = md.FormatarDado(DadoColuna(6), r->GetVerticalNumPontos(i));
            for (int k = 1; k <= 6; ++k) {
                // Point k: the count in column 5 + 2k, the time in column 6 + 2k.
                l[4 + 2 * k] = md.FormatarDado(DadoColuna(5 + 2 * k), r->GetVerticalToque(k, i));
                l[5 + 2 * k] = md.FormatarDado(DadoColuna(6 + 2 * k), r->GetVerticalTempo(k, i));
            }
        }
        g << l;
    }
    EscreverGrade(g);
    if (TemposDiferentesMolinete(g, r->GetQtdVerticais()))
        cbAjustarTemp->setChecked(false);
    Calcular(TModoDistancia::Grade);
}

bool TFormMedDescMolinete::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBMedDescMolinete *>(&registro);
    if (!r)
        return false;
    return LerComValidacao([&] {
        const TBMetaDados &md = MetaDados();
        const QString data = LimparMascaraData(meData->TextoMascara());
        const QString hi = LimparMascaraHora(meHoraInicial->TextoMascara());
        const QString hf = LimparMascaraHora(meHoraFinal->TextoMascara());
        md.ChecarDado(DADO_MOLINETE_DATA, data);
        md.ChecarDado(DADO_MOLINETE_HORA_INICIAL, hi);
        md.ChecarDado(DADO_MOLINETE_HORA_FINAL, hf);
        md.ChecarDado(DADO_MOLINETE_SM, edtSM->text());
        const QList<std::pair<int, QString>> campos
            = {{DADO_MOLINETE_COTA_INICIAL, edtCotaInicial->text()},
               {DADO_MOLINETE_COTA_FINAL, edtCotaFinal->text()},
               {DADO_MOLINETE_DELTA, edtDelta->text()},
               {DADO_MOLINETE_LASTRO, edtLastro->text()},
               {DADO_MOLINETE_MARGEM_INICIAL, ObterValorComboTexto(cbMargemInicial)},
               {DADO_MOLINETE_TIPO_MEDICAO, ObterValorComboTexto(cbTipoMedicao)},
               {DADO_MOLINETE_EQUIPE, edtEquipe->text()},
               {DADO_MOLINETE_NUM_VERTICAIS, edtNumVerticais->text()},
               {DADO_MOLINETE_PRIM_DIST, edtPrimDist->text()},
               {DADO_MOLINETE_VARIACAO, edtVariacao->text()},
               {DADO_MOLINETE_TEMPO_CONST, edtTempoConst->text()},
               {DADO_MOLINETE_PINA, edtPINA->text()},
               {DADO_MOLINETE_NAPF, edtNAPF->text()},
               {DADO_MOLINETE_METODO_CALCULO, ObterValorComboTexto(cbMetodoCalc)},
               {DADO_MOLINETE_LIMITE_INF, edtLimiteInf->text()},
               {DADO_MOLINETE_LIMITE_SUP, edtLimiteSup->text()},
               {DADO_MOLINETE_A1, edtA1->text()},
               {DADO_MOLINETE_B1, edtB1->text()},
               {DADO_MOLINETE_A2, edtA2->text()},
               {DADO_MOLINETE_B2, edtB2->text()},
               {DADO_MOLINETE_A3, edtA3->text()},
               {DADO_MOLINETE_B3, edtB3->text()},
               {DADO_MOLINETE_INFO_MOLINETE, edtInfoMolinete->text()},
               {DADO_MOLINETE_ROT_TOQUE, edtRotToque->text()},
               {DADO_MOLINETE_AFERIDO, edtAferido->text()}};
        for (const auto &[dado, texto] : campos)
            md.ChecarDado(dado, texto);
        const QList<QStringList> g = Grade();
        for (const QStringList &l : g)
            for (int c = 3; c <= COLUNAS_MOLINETE; ++c)
                if (c != 5)
                    md.ChecarDado(DadoColuna(c), l.value(c - 1).trimmed());
        r->Data = ConverterData(data);
        r->HoraInicial = ConverterHora(hi);
        r->HoraFinal = ConverterHora(hf);
        r->SM = ConverterInteiro(edtSM->text());
        r->CotaInicial = ConverterReal(edtCotaInicial->text());
        r->CotaFinal = ConverterReal(edtCotaFinal->text());
        r->Delta = ConverterReal(edtDelta->text());
        r->Lastro = ConverterReal(edtLastro->text());
        r->MargemInicial = ObterValorCombo(cbMargemInicial);
        r->TipoMedicao = ObterValorCombo(cbTipoMedicao);
        r->Equipe = edtEquipe->text();
        r->NumVerticais = ConverterInteiro(edtNumVerticais->text());
        r->PrimDist = ConverterReal(edtPrimDist->text());
        r->Variacao = ConverterReal(edtVariacao->text());
        r->TempoConst = ConverterReal(edtTempoConst->text());
        r->PINA = ConverterReal(edtPINA->text());
        r->NAPF = ConverterReal(edtNAPF->text());
        r->MetodoCalc = ObterValorCombo(cbMetodoCalc);
        r->LimiteInf = ConverterReal(edtLimiteInf->text());
        r->LimiteSup = ConverterReal(edtLimiteSup->text());
        r->a1 = ConverterReal(edtA1->text()), r->b1 = ConverterReal(edtB1->text());
        r->a2 = ConverterReal(edtA2->text()), r->b2 = ConverterReal(edtB2->text());
        r->a3 = ConverterReal(edtA3->text()), r->b3 = ConverterReal(edtB3->text());
        r->InfoMolinete = edtInfoMolinete->text();
        r->RotToque = ConverterReal(edtRotToque->text());
        r->Aferido = edtAferido->text();
        LerVerticaisMolinete(g, *r);
        ChecarFaixaData(DADO_MOLINETE_DATA, r->Data);
        return ChecarEstacao(*r);
    });
}

void TFormMedDescMolinete::SalvarResumo()
{
    // The command checks the user's right itself, as a save does.
    if (!PodeSalvar())
        throw EUExcecao(MENSAGEM_SEM_PERMISSAO);
    try {
        TChaveResumoMolinete k;
        k.codigoEstacao = edtEstacaoCodigo->text();
        k.nivel = ObterValorCombo(cbNivelConsistencia);
        k.data = LimparMascaraData(meData->TextoMascara());
        k.horaInicial = LimparMascaraHora(meHoraInicial->TextoMascara());
        k.horaFinal = LimparMascaraHora(meHoraFinal->TextoMascara());
        k.sm = edtSM->text();
        SalvarResumoMolinete(k, m_resumo);
    } catch (const TExcecao &e) {
        if (ConexaoPerdida(e))
            return;
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    MostrarInformacao(QStringLiteral("Resumo salvo."), QStringLiteral("Salvar Resumo"));
}

QString TFormMedDescMolinete::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    const QString sep = SeparadorCampos;
    t.Linha(TFormMedicao::TextoDados());
    auto valor = [this](QLineEdit *e) {
        for (const auto &[rotulo, caixa] : m_rotulos)
            if (caixa == e)
                return QStringList{rotulo->text(), e->text()};
        return QStringList{QString(), e->text()};
    };
    t.Campos({lblData->text(), LimparMascaraData(meData->TextoMascara())});
    t.Campos({lblHoraInicial->text(), LimparMascaraHora(meHoraInicial->TextoMascara()),
              LimparMascaraHora(meHoraFinal->TextoMascara())});
    t.Campos({lblSM->text(), edtSM->text()});
    t.Linha();
    t.Linha(QStringLiteral("Molinete"));
    t.Linha(QStringLiteral("========"));
    t.Campos(valor(edtLimiteInf));
    t.Campos(valor(edtLimiteSup));
    t.Campos(valor(edtA1) + valor(edtB1));
    t.Campos(valor(edtA2) + valor(edtB2));
    t.Campos(valor(edtA3) + valor(edtB3));
    t.Campos(valor(edtInfoMolinete));
    t.Campos(valor(edtRotToque));
    t.Campos(valor(edtAferido));
    t.Linha();
    t.Linha(QStringLiteral("Medição"));
    t.Linha(QStringLiteral("======="));
    t.Campos(valor(edtCotaInicial));
    t.Campos(valor(edtCotaFinal));
    t.Campos(valor(edtDelta));
    t.Campos(valor(edtLastro));
    t.Campos({QStringLiteral("Tipo de med.:"), cbTipoMedicao->currentText().trimmed()});
    t.Campos({QStringLiteral("Margem inicial:"), cbMargemInicial->currentText().trimmed()});
    t.Campos(valor(edtEquipe));
    t.Campos(valor(edtNumVerticais));
    t.Campos(valor(edtPrimDist));
    t.Campos(valor(edtVariacao));
    t.Campos(valor(edtTempoConst));
    t.Campos({QStringLiteral("Método de calc.:"), cbMetodoCalc->currentText().trimmed()});
    t.Campos(valor(edtPINA));
    t.Campos(valor(edtNAPF));
    t.Linha();
    t.Linha(QStringLiteral("Verticais"));
    t.Linha(QStringLiteral("========="));
    t.Linha(TitulosGrade(tsgVert).join(sep) + sep);
    const QList<QStringList> g = Grade();
    for (int r = 1; r <= UltimaLinhaPreenchidaMolinete(g); ++r)
        t.Linha(g[r - 1].join(sep) + sep);
    t.Linha();
    t.Linha(QStringLiteral("Resumo"));
    t.Linha(QStringLiteral("======"));
    for (auto [rotulo, caixa] : {std::pair{"Cota (cm):", edtCota}, {"Vazão (m3/s):", edtVazao},
                                 {"Área molhada (m2):", edtAreaMolhada}, {"Largura (m):", edtLargura},
                                 {"Vel. média (m/s):", edtVelMedia}, {"Profundidade (m):", edtProfundidade}})
        t.Campos({QString::fromUtf8(rotulo), caixa->text()});
    t.Linha();
    return t.Texto();
}

std::unique_ptr<TRepDados> TFormMedDescMolinete::CriarRelatorio()
{
    TDadosRelMedDescMolinete d;
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.molinete = {edtLimiteInf->text(), edtLimiteSup->text(), edtRotToque->text(), edtAferido->text(),
                  edtA1->text(),        edtB1->text(),        edtA2->text(),       edtB2->text(),
                  edtA3->text(),        edtB3->text(),        edtInfoMolinete->text()};
    d.medicao = {edtCotaInicial->text(),
                 edtCotaFinal->text(),
                 edtDelta->text(),
                 edtLastro->text(),
                 cbTipoMedicao->currentText().trimmed(),
                 cbMargemInicial->currentText().trimmed(),
                 edtNumVerticais->text(),
                 edtPrimDist->text(),
                 edtVariacao->text(),
                 edtTempoConst->text(),
                 cbMetodoCalc->currentText().trimmed(),
                 edtPINA->text(),
                 edtNAPF->text(),
                 edtEquipe->text()};
    d.resumo = {edtCota->text(),    edtVazao->text(),   edtAreaMolhada->text(),
                edtLargura->text(), edtVelMedia->text(), edtProfundidade->text()};
    d.numLinhas = UltimaLinhaPreenchidaMolinete(Grade());
    auto r = std::make_unique<TRepMedDescMolinete>(d);
    r->LerGrade(*tsgVert);
    return r;
}

QList<TCampoRelatorio> TFormMedDescMolinete::CamposRelatorio() const
{
    return {{QStringLiteral("Data:"), QStringLiteral("qrlData"), LimparMascaraData(meData->TextoMascara())},
            {QStringLiteral("Hora inicial/final:"), QStringLiteral("qrlHora"),
             LimparMascaraHora(meHoraInicial->TextoMascara()) + QStringLiteral(" / ") +
                 LimparMascaraHora(meHoraFinal->TextoMascara())},
            {QStringLiteral("SM nr.:"), QStringLiteral("qrlSM"), edtSM->text()}};
}

namespace {
void AbrirFormMedDescMolinete(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormMedDescMolinete(std::move(registro)));
}
}  // namespace

REGISTRAR_EDITOR(tregMedDescMolinete, AbrirFormMedDescMolinete)
