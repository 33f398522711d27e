#include "editors/FormMedicao.h"

#include "core/ItensDados.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/Registro.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "charts/AdaptadorGrafico.h"
#include "shell/Acoes.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QChartView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit *Leitura(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
    return e;
}

QLabel *Rotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}
}  // namespace

TFormMedicao::TFormMedicao(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormRegistro(std::move(registro), parent)
{
    auto *campos = Campos();
    m_corpo = new QVBoxLayout(campos);
    m_corpo->setContentsMargins(4, 4, 4, 4);

    gbEstacao = new QGroupBox(QStringLiteral("Estação"), campos);
    gbEstacao->setObjectName(QStringLiteral("gbEstacao"));
    auto *g = new QGridLayout(gbEstacao);
    lblEstacaoCodigo = Rotulo(gbEstacao, QStringLiteral("lblEstacaoCodigo"), QStringLiteral("Código:"));
    edtEstacaoCodigo = new QLineEdit(gbEstacao);
    edtEstacaoCodigo->setObjectName(QStringLiteral("edtEstacaoCodigo"));
    edtEstacaoCodigo->setMaxLength(8);
    lblEstacaoNome = Rotulo(gbEstacao, QStringLiteral("lblEstacaoNome"), QStringLiteral("Nome:"));
    edtEstacaoNome = Leitura(gbEstacao, QStringLiteral("edtEstacaoNome"));
    lblEstacaoAreaDrenagem =
        Rotulo(gbEstacao, QStringLiteral("lblEstacaoAreaDrenagem"), QStringLiteral("Área de drenagem (km2):"));
    edtEstacaoAreaDrenagem = Leitura(gbEstacao, QStringLiteral("edtEstacaoAreaDrenagem"));
    lblEstacaoRio = Rotulo(gbEstacao, QStringLiteral("lblEstacaoRio"), QStringLiteral("Rio:"));
    edtEstacaoRio = Leitura(gbEstacao, QStringLiteral("edtEstacaoRio"));
    lblEstacaoMunicipio = Rotulo(gbEstacao, QStringLiteral("lblEstacaoMunicipio"), QStringLiteral("Município:"));
    edtEstacaoMunicipio = Leitura(gbEstacao, QStringLiteral("edtEstacaoMunicipio"));
    lblEstacaoUF = Rotulo(gbEstacao, QStringLiteral("lblEstacaoUF"), QStringLiteral("UF:"));
    edtEstacaoUF = Leitura(gbEstacao, QStringLiteral("edtEstacaoUF"));
    lblEstacaoResponsavel = Rotulo(gbEstacao, QStringLiteral("lblEstacaoResponsavel"), QStringLiteral("Responsável:"));
    edtEstacaoResponsavel = Leitura(gbEstacao, QStringLiteral("edtEstacaoResponsavel"));
    lblEstacaoOperadora = Rotulo(gbEstacao, QStringLiteral("lblEstacaoOperadora"), QStringLiteral("Operadora:"));
    edtEstacaoOperadora = Leitura(gbEstacao, QStringLiteral("edtEstacaoOperadora"));
    g->addWidget(lblEstacaoCodigo, 0, 0);
    g->addWidget(edtEstacaoCodigo, 0, 1);
    g->addWidget(lblEstacaoNome, 0, 2);
    g->addWidget(edtEstacaoNome, 0, 3, 1, 3);
    g->addWidget(lblEstacaoAreaDrenagem, 0, 6);
    g->addWidget(edtEstacaoAreaDrenagem, 0, 7);
    g->addWidget(lblEstacaoRio, 1, 0);
    g->addWidget(edtEstacaoRio, 1, 1, 1, 3);
    g->addWidget(lblEstacaoMunicipio, 1, 4);
    g->addWidget(edtEstacaoMunicipio, 1, 5);
    g->addWidget(lblEstacaoUF, 1, 6);
    g->addWidget(edtEstacaoUF, 1, 7);
    g->addWidget(lblEstacaoResponsavel, 2, 0);
    g->addWidget(edtEstacaoResponsavel, 2, 1);
    g->addWidget(lblEstacaoOperadora, 2, 2);
    g->addWidget(edtEstacaoOperadora, 2, 3);
    g->setColumnStretch(3, 2);
    g->setColumnStretch(5, 1);
    m_corpo->addWidget(gbEstacao);

    gbIdentificacao = new QGroupBox(QStringLiteral("Identificação"), campos);
    gbIdentificacao->setObjectName(QStringLiteral("gbIdentificacao"));
    m_identificacao = new QGridLayout(gbIdentificacao);
    lblNivelConsistencia =
        Rotulo(gbIdentificacao, QStringLiteral("lblNivelConsistencia"), QStringLiteral("Nível de consistência:"));
    cbNivelConsistencia = new QComboBox(gbIdentificacao);
    cbNivelConsistencia->setObjectName(QStringLiteral("cbNivelConsistencia"));
    m_identificacao->addWidget(lblNivelConsistencia, 0, 0);
    m_identificacao->addWidget(cbNivelConsistencia, 0, 1);
    m_corpo->addWidget(gbIdentificacao);

    acAbrirEstacao = CriarAcao(this, QStringLiteral("acAbrirEstacao"), QStringLiteral("&Abrir Estação..."),
                               QStringLiteral("Abrir Estação|Abre os dados da estação correspondente"),
                               QKeySequence(Qt::CTRL | Qt::Key_E));
    RegistrarAcao(acAbrirEstacao);
    mmiSistema->addSeparator();
    mmiSistema->addAction(acAbrirEstacao);
    connect(acAbrirEstacao, &QAction::triggered, this, [this] { Executar([this] { mmiAbrirEstacaoClick(); }); });

    edtEstacaoCodigo->installEventFilter(this);
    connect(edtEstacaoCodigo, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    connect(cbNivelConsistencia, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
}

bool TFormMedicao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtEstacaoCodigo && evento->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::ActiveWindowFocusReason)
        Executar([this] { edtEstacaoCodigoExit(); });
    return TFormRegistro::eventFilter(objeto, evento);
}

void TFormMedicao::Configurar()
{
    TFormRegistro::Configurar();
    const bool preenchendo = cbNivelConsistencia->blockSignals(true);
    PreencherComboDado(cbNivelConsistencia, DADO_NIVEL_CONSISTENCIA);
    cbNivelConsistencia->blockSignals(preenchendo);
}

void TFormMedicao::AtualizarComandos()
{
    TFormRegistro::AtualizarComandos();
    const auto *m = dynamic_cast<const TBMedicao *>(Registro());
    acAbrirEstacao->setEnabled(Usuario().PodeLer() && m && m->EstacaoCodigo != NULO_INT &&
                               Despacho::ExisteEditor(tregEstacao));
}

void TFormMedicao::MostrarEstacao(int codigo)
{
    const TCabecalhoEstacao c = BuscarCabecalhoEstacao(codigo);
    if (codigo != NULO_INT)
        edtEstacaoCodigo->setText(c.codigo);
    edtEstacaoNome->setText(c.nome);
    edtEstacaoAreaDrenagem->setText(c.areaDrenagem);
    edtEstacaoRio->setText(c.rio);
    edtEstacaoMunicipio->setText(c.municipio);
    edtEstacaoUF->setText(c.uf);
    edtEstacaoResponsavel->setText(c.responsavel);
    edtEstacaoOperadora->setText(c.operadora);
    if (codigo == NULO_INT)
        edtEstacaoCodigo->setFocus();
}

void TFormMedicao::edtEstacaoCodigoExit()
{
    const TSaidaCodigoEstacao s = SairCodigoEstacao(edtEstacaoCodigo->text(), TipoEstacao());
    if (s.texto != edtEstacaoCodigo->text())
        edtEstacaoCodigo->setText(s.texto);
    if (!s.mensagem.isEmpty()) {
        MostrarInformacao(s.mensagem, QStringLiteral("Tarvo"));
        MostrarEstacao(NULO_INT);
        return;
    }
    MostrarEstacao(s.codigo);
}

void TFormMedicao::mmiAbrirEstacaoClick()
{
    const auto *m = dynamic_cast<const TBMedicao *>(Registro());
    if (!m || m->EstacaoCodigo == NULO_INT)
        return;
    std::unique_ptr<TBRegistro> e = BuscarEstacao(AREA_PERMANENTE, 0, 0, m->EstacaoCodigo);
    if (e)
        Despacho::AbrirJanelaRegistro(std::move(e));
}

QString TFormMedicao::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    TextoMedicao(t,
                 {{lblEstacaoNome->text(), edtEstacaoNome->text()},
                  {lblEstacaoCodigo->text(), edtEstacaoCodigo->text()},
                  {lblEstacaoRio->text(), edtEstacaoRio->text()},
                  {lblEstacaoMunicipio->text(), edtEstacaoMunicipio->text()},
                  {lblEstacaoUF->text(), edtEstacaoUF->text()},
                  {lblEstacaoResponsavel->text(), edtEstacaoResponsavel->text()},
                  {lblEstacaoOperadora->text(), edtEstacaoOperadora->text()},
                  {lblEstacaoAreaDrenagem->text(), edtEstacaoAreaDrenagem->text()}},
                 {lblNivelConsistencia->text(), cbNivelConsistencia->currentText().trimmed()});
    return t.Texto();
}

bool TFormMedicao::LerRegistro(TBRegistro &registro)
{
    if (!TFormRegistro::LerRegistro(registro))
        return false;
    auto *m = dynamic_cast<TBMedicao *>(&registro);
    if (!m)
        return false;
    try {
        LerCamposMedicao(*m, edtEstacaoCodigo->text(), ObterValorCombo(cbNivelConsistencia));
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    return true;
}

void TFormMedicao::MostrarRegistro(const TBRegistro &registro)
{
    TFormRegistro::MostrarRegistro(registro);
    const auto *m = dynamic_cast<const TBMedicao *>(&registro);
    if (!m)
        return;
    if (m->EstacaoCodigo == NULO_INT)
        edtEstacaoCodigo->clear();
    MostrarEstacao(m->EstacaoCodigo);
    SelecionarValorCombo(cbNivelConsistencia, m->NivelConsistencia);
}

bool TFormMedicao::SalvarRegistro()
{
    if (!TFormRegistro::SalvarRegistro())
        return false;
    if (const auto *m = dynamic_cast<const TBMedicao *>(Registro())) {
        const bool salvo = Salvo();
        MostrarEstacao(m->EstacaoCodigo);
        DefinirSalvo(salvo);
    }
    return true;
}

QLineEdit *TFormMedicao::NovaEdicaoValor(QWidget *pai, const QString &nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QComboBox *TFormMedicao::NovoComboStatus(QWidget *pai, const QString &nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setFixedWidth(44);
    return c;
}

QLabel *TFormMedicao::NovoRotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    return Rotulo(pai, nome, texto);
}

void TFormMedicao::CriarCampoData(const QString &mascara, int largura, QLabel *&rotulo, TEditMascara *&campo,
                                  QToolButton *&acima, QToolButton *&abaixo)
{
    rotulo = Rotulo(gbIdentificacao, QStringLiteral("lblData"), QStringLiteral("Data:"));
    campo = new TEditMascara(mascara, gbIdentificacao);
    campo->setObjectName(QStringLiteral("meData"));
    campo->setFixedWidth(largura);
    acima = new QToolButton(gbIdentificacao);
    acima->setObjectName(QStringLiteral("bbtnDataInc"));
    acima->setArrowType(Qt::UpArrow);
    acima->setFocusPolicy(Qt::NoFocus);
    abaixo = new QToolButton(gbIdentificacao);
    abaixo->setObjectName(QStringLiteral("bbtnDataDec"));
    abaixo->setArrowType(Qt::DownArrow);
    abaixo->setFocusPolicy(Qt::NoFocus);
    auto *setas = new QVBoxLayout;
    setas->setSpacing(0);
    setas->addWidget(acima);
    setas->addWidget(abaixo);
    m_identificacao->addWidget(rotulo, 0, 2);
    m_identificacao->addWidget(campo, 0, 3);
    m_identificacao->addLayout(setas, 0, 4);
}

void TFormMedicao::CriarLinhasEstatisticas(QWidget *pai, QGridLayout *grade,
                                           std::initializer_list<TLinhaEstatistica> linhas, int largura)
{
    int i = 0;
    for (const TLinhaEstatistica &l : linhas) {
        l.rotulo = Rotulo(pai, QString::fromLatin1(l.nomeRotulo), QString::fromUtf8(l.texto));
        l.edicao = NovaEdicaoValor(pai, QString::fromLatin1(l.nomeEdicao), largura);
        l.combo = NovoComboStatus(pai, QString::fromLatin1(l.nomeCombo));
        grade->addWidget(l.rotulo, i, 0);
        grade->addWidget(l.edicao, i, 1);
        grade->addWidget(l.combo, i, 2);
        connect(l.edicao, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
        connect(l.combo, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
        ++i;
    }
}

QChartView *TFormMedicao::CriarGrupoGrafico(QGroupBox *&grupo)
{
    grupo = new QGroupBox(QStringLiteral("Gráfico"), Campos());
    grupo->setObjectName(QStringLiteral("gbGrafico"));
    auto *lg = new QVBoxLayout(grupo);
    QChartView *grafico = CriarVisaoGrafico(grupo);
    grafico->setObjectName(QStringLiteral("chtGrafico"));
    grafico->setMinimumSize(360, 240);
    lg->addWidget(grafico);
    CriarComandosGrafico([grafico] { return static_cast<QWidget *>(grafico); });
    mmiEditar->addSeparator();
    mmiEditar->addAction(acCopiarGrafico);
    mmiEditar->addAction(acCopiarGraficoPara);
    grafico->setContextMenuPolicy(Qt::ActionsContextMenu);
    grafico->addAction(acCopiarGrafico);
    grafico->addAction(acCopiarGraficoPara);
    return grafico;
}

QGroupBox *TFormMedicao::CriarGrupoAlterarStatus(const QList<TOpcaoStatus> &opcoes, QList<QRadioButton *> &botoes,
                                                 QPushButton *&alterar)
{
    auto *grupo = new QGroupBox(QStringLiteral("Alterar Status"), Campos());
    grupo->setObjectName(QStringLiteral("gbAlterarStatus"));
    auto *ga = new QGridLayout(grupo);
    int i = 0;
    for (const TOpcaoStatus &o : opcoes) {
        auto *rb = new QRadioButton(o.titulo, grupo);
        rb->setObjectName(o.nome);
        rb->setProperty("codigoStatus", o.codigo);
        ga->addWidget(rb, i / 4, i % 4);
        botoes << rb;
        ++i;
    }
    botoes.first()->setChecked(true);
    alterar = new QPushButton(QStringLiteral("Alterar"), grupo);
    alterar->setObjectName(QStringLiteral("btAlterarStatus"));
    ga->addWidget(alterar, 1, 3);
    return grupo;
}

void TFormMedicao::CriarAcoesEstatisticas(QAction *&limpar, QAction *&recalcular)
{
    limpar = CriarAcao(this, QStringLiteral("acLimparEstat"), QStringLiteral("Lim&par Estatísticas"),
                       QStringLiteral("Limpar Estatísticas|Limpa as estatísticas mensais"),
                       QKeySequence(Qt::CTRL | Qt::Key_L));
    recalcular = CriarAcao(this, QStringLiteral("acRecalcEstat"), QStringLiteral("Recalcular Es&tatísticas"),
                           QStringLiteral("Recalcular Estatísticas|Recalcula as estatísticas mensais"),
                           QKeySequence(Qt::CTRL | Qt::Key_T));
    limpar->setVisible(false);
    RegistrarAcao(limpar);
    RegistrarAcao(recalcular);
    mmiEditar->addSeparator();
    mmiEditar->addAction(limpar);
    mmiEditar->addAction(recalcular);
}

int TFormMedicao::LerStatusCombo(QLineEdit *edicao, QComboBox *combo)
{
    const int codigo = combo->currentIndex() < 0 ? NULO_INT : combo->currentData().toInt();
    return ::LerStatus(edicao->text(), codigo);
}

int TFormMedicao::StatusEscolhido(const QList<QRadioButton *> &botoes)
{
    for (QRadioButton *rb : botoes)
        if (rb->isChecked())
            return rb->property("codigoStatus").toInt();
    return NULO_INT;
}

void TFormMedicao::AbrirRegistroDaChave(TEditMascara *campo, const std::optional<QString> &novo)
{
    if (!novo)
        return;
    const QString anterior = campo->TextoMascara();
    const bool salvo = Salvo();
    campo->setText(*novo);
    campo->setFocus();
    std::unique_ptr<TBRegistro> achado = SelecionarRegistro();
    // The key goes back before anything is asked or saved: the record shown
    // keeps its own key.
    campo->setText(anterior);
    DefinirSalvo(salvo);
    if (achado)
        Edicao().Substituir(std::move(achado));
}

void AbrirJanelaEditor(TFormRegistro *f)
{
    if (TFormPrincipal *p = FormPrincipal()) {
        p->AdicionarFilho(f);
    } else {
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->Preparar();
        f->show();
    }
}
