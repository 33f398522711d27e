#include "editors/FormMedicaoDiaria.h"

#include "charts/AdaptadorGrafico.h"
#include "core/Constantes.h"
#include "core/Usuario.h"
#include "shell/EditMascara.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QLineEdit *NovaEdicao(QWidget *pai, const QString &nome, int largura = 60)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QComboBox *Combo(QWidget *pai, const QString &nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setFixedWidth(44);
    return c;
}

QLabel *Rotulo(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(nome);
    return l;
}
}  // namespace

TFormMedicaoDiaria::TFormMedicaoDiaria(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    chtGrafico = nullptr;
    // Month on the identification line.
    auto *ident = LinhaIdentificacao();
    lblData = Rotulo(gbIdentificacao, QStringLiteral("lblData"), QStringLiteral("Data:"));
    meData = new TEditMascara(TEditMascara::MascaraMes(), gbIdentificacao);
    meData->setObjectName(QStringLiteral("meData"));
    meData->setFixedWidth(70);
    bbtnDataInc = new QToolButton(gbIdentificacao);
    bbtnDataInc->setObjectName(QStringLiteral("bbtnDataInc"));
    bbtnDataInc->setArrowType(Qt::UpArrow);
    bbtnDataInc->setFocusPolicy(Qt::NoFocus);
    bbtnDataDec = new QToolButton(gbIdentificacao);
    bbtnDataDec->setObjectName(QStringLiteral("bbtnDataDec"));
    bbtnDataDec->setArrowType(Qt::DownArrow);
    bbtnDataDec->setFocusPolicy(Qt::NoFocus);
    auto *setas = new QVBoxLayout;
    setas->setSpacing(0);
    setas->addWidget(bbtnDataInc);
    setas->addWidget(bbtnDataDec);
    ident->addWidget(lblData, 0, 2);
    ident->addWidget(meData, 0, 3);
    ident->addLayout(setas, 0, 4);

    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha);
    gbMedicoes = new QGroupBox(Campos());
    gbMedicoes->setObjectName(QStringLiteral("gbMedicoes"));
    auto *gd = new QGridLayout(gbMedicoes);
    gd->setHorizontalSpacing(4);
    gd->setVerticalSpacing(2);
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const int coluna = d <= 10 ? 0 : d <= 20 ? 1 : 2;
        const int linhaDia = d <= 10 ? d - 1 : d <= 20 ? d - 11 : d - 21;
        auto *l = Rotulo(gbMedicoes, QStringLiteral("lblMed") + Dois(d), Dois(d));
        auto *e = NovaEdicao(gbMedicoes, QStringLiteral("edtMed") + Dois(d));
        auto *c = Combo(gbMedicoes, QStringLiteral("cbMedStatus") + Dois(d));
        gd->addWidget(l, linhaDia, coluna * 3);
        gd->addWidget(e, linhaDia, coluna * 3 + 1);
        gd->addWidget(c, linhaDia, coluna * 3 + 2);
        connect(e, &QLineEdit::textChanged, this, [this] {
            DefinirSalvo(false);
            RedesenharGrafico();
        });
        connect(c, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
    }
    lblStatus = Rotulo(gbMedicoes, QStringLiteral("lblStatus"), QString());
    gd->addWidget(lblStatus, 11, 0, 1, 9);
    linha->addWidget(gbMedicoes);

    m_direita = new QVBoxLayout;
    linha->addLayout(m_direita, 1);
    gbEstat = new QGroupBox(QStringLiteral("Estatísticas"), Campos());
    gbEstat->setObjectName(QStringLiteral("gbEstat"));
    m_estat = new QGridLayout(gbEstat);
    struct Linha {
        QLabel *&rotulo;
        const char *nomeRotulo, *texto;
        QLineEdit *&edicao;
        const char *nomeEdicao;
        QComboBox *&combo;
        const char *nomeCombo;
    };
    Linha linhas[] = {
        {lblMaxima, "lblMaxima", "Máxima/Dia:", edtMaxima, "edtMaxima", cbMaximaStatus, "cbMaximaStatus"},
        {lblMedia, "lblMedia", "Média:", edtMedia, "edtMedia", cbMediaStatus, "cbMediaStatus"},
        {lblMinima, "lblMinima", "Mínima/Dia:", edtMinima, "edtMinima", cbMinimaStatus, "cbMinimaStatus"},
        {lblTotal, "lblTotal", "Total:", edtTotal, "edtTotal", cbTotalStatus, "cbTotalStatus"},
        {lblNumDiasDeChuva, "lblNumDiasDeChuva", "Dias de chuva:", edtNumDiasDeChuva, "edtNumDiasDeChuva",
         cbNumDiasDeChuvaStatus, "cbNumDiasDeChuvaStatus"},
    };
    int i = 0;
    for (Linha &l : linhas) {
        l.rotulo = Rotulo(gbEstat, QString::fromLatin1(l.nomeRotulo), QString::fromUtf8(l.texto));
        l.edicao = NovaEdicao(gbEstat, QString::fromLatin1(l.nomeEdicao), 70);
        l.combo = Combo(gbEstat, QString::fromLatin1(l.nomeCombo));
        m_estat->addWidget(l.rotulo, i, 0);
        m_estat->addWidget(l.edicao, i, 1);
        m_estat->addWidget(l.combo, i, 2);
        connect(l.edicao, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
        connect(l.combo, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
        ++i;
    }
    lblDiaMaxima = Rotulo(gbEstat, QStringLiteral("lblDiaMaxima"), QStringLiteral("/"));
    edtDiaMaxima = NovaEdicao(gbEstat, QStringLiteral("edtDiaMaxima"), 30);
    lblDiaMinima = Rotulo(gbEstat, QStringLiteral("lblDiaMinima"), QStringLiteral("/"));
    edtDiaMinima = NovaEdicao(gbEstat, QStringLiteral("edtDiaMinima"), 30);
    m_estat->addWidget(lblDiaMaxima, 0, 3);
    m_estat->addWidget(edtDiaMaxima, 0, 4);
    m_estat->addWidget(lblDiaMinima, 2, 3);
    m_estat->addWidget(edtDiaMinima, 2, 4);
    m_estat->setColumnStretch(5, 1);
    for (QLineEdit *e : {edtDiaMaxima, edtDiaMinima})
        connect(e, &QLineEdit::textChanged, this, [this] { DefinirSalvo(false); });
    m_direita->addWidget(gbEstat);

    gbGrafico = new QGroupBox(QStringLiteral("Gráfico"), Campos());
    gbGrafico->setObjectName(QStringLiteral("gbGrafico"));
    auto *lg = new QVBoxLayout(gbGrafico);
    chtGrafico = CriarVisaoGrafico(gbGrafico);
    chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    chtGrafico->setMinimumSize(360, 240);
    lg->addWidget(chtGrafico);
    m_direita->addWidget(gbGrafico, 1);

    CriarComandosGrafico([this] { return static_cast<QWidget *>(chtGrafico); });
    mmiEditar->addSeparator();
    mmiEditar->addAction(acCopiarGrafico);
    mmiEditar->addAction(acCopiarGraficoPara);
    chtGrafico->setContextMenuPolicy(Qt::ActionsContextMenu);
    chtGrafico->addAction(acCopiarGrafico);
    chtGrafico->addAction(acCopiarGraficoPara);

    connect(edtEstacaoCodigo, &QLineEdit::textChanged, this, [this] { RedesenharGrafico(); });
    connect(meData, &QLineEdit::textChanged, this, [this] {
        DefinirSalvo(false);
        HabilitarDias();
        RedesenharGrafico();
    });
    connect(bbtnDataInc, &QToolButton::clicked, this, [this] { Executar([this] { PassarMes(+1); }); });
    connect(bbtnDataDec, &QToolButton::clicked, this, [this] { Executar([this] { PassarMes(-1); }); });
}

QLineEdit *TFormMedicaoDiaria::EdicaoDia(int dia) const
{
    return findChild<QLineEdit *>(QStringLiteral("edtMed") + Dois(dia));
}

QComboBox *TFormMedicaoDiaria::ComboDia(int dia) const
{
    return findChild<QComboBox *>(QStringLiteral("cbMedStatus") + Dois(dia));
}

int TFormMedicaoDiaria::LerStatus(QLineEdit *edicao, QComboBox *combo)
{
    const int codigo = combo->currentIndex() < 0 ? NULO_INT : combo->currentData().toInt();
    return ::LerStatus(edicao->text(), codigo);
}

void TFormMedicaoDiaria::MostrarStatus(QComboBox *combo, int codigo)
{
    const int procurado = codigo == STATUS_REAL ? STATUS_BRANCO : codigo;
    combo->setCurrentIndex(combo->findData(procurado));
}

void TFormMedicaoDiaria::Configurar()
{
    TFormMedicao::Configurar();
    for (QComboBox *c : {cbMaximaStatus, cbMinimaStatus, cbMediaStatus, cbTotalStatus, cbNumDiasDeChuvaStatus})
        PreencherComboStatus(c);
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        PreencherComboStatus(ComboDia(d));
    RedesenharGrafico();
}

void TFormMedicaoDiaria::AtualizarComandos()
{
    TFormMedicao::AtualizarComandos();
}

void TFormMedicaoDiaria::HabilitarDia(int dia, bool habilitar)
{
    for (QWidget *w : {static_cast<QWidget *>(EdicaoDia(dia)), static_cast<QWidget *>(ComboDia(dia))}) {
        w->setEnabled(habilitar);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, habilitar ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        w->setPalette(p);
    }
}

void TFormMedicaoDiaria::HabilitarDias()
{
    const auto dias = DiasHabilitados(meData->TextoMascara());
    for (int d = 29; d <= DIAS_MES_MAXIMO; ++d)
        HabilitarDia(d, dias[d - 1]);
}

void TFormMedicaoDiaria::PassarMes(int delta)
{
    const QString anterior = meData->TextoMascara();
    const std::optional<QString> novo = PassoMes(anterior, delta);
    if (!novo)
        return;
    const bool salvo = Salvo();
    meData->setText(*novo);
    meData->setFocus();
    std::unique_ptr<TBRegistro> achado = SelecionarRegistro();
    // The month goes back before anything is asked or saved: the record
    // shown keeps its own month.
    meData->setText(anterior);
    DefinirSalvo(salvo);
    if (!achado)
        return;
    Edicao().Substituir(std::move(achado));
}

TModeloGrafico TFormMedicaoDiaria::ModeloGrafico() const
{
    QStringList textos;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        textos << EdicaoDia(d)->text();
    return ModeloGraficoDiario(textos, FormaGrafico(), edtEstacaoCodigo->text(), meData->TextoMascara(),
                               TituloEixoValores(), FormatoEixoValores());
}

void TFormMedicaoDiaria::RedesenharGrafico()
{
    if (!chtGrafico || !EdicaoDia(DIAS_MES_MAXIMO))
        return;  // still being built
    AplicarModeloGrafico(*chtGrafico->chart(), ModeloGrafico());
    GraficoCopiado = false;
}

void TFormMedicaoDiaria::AlterarStatusDias(int codigo)
{
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d)
        if (ComboDia(d)->isEnabled())
            MostrarStatus(ComboDia(d), codigo);
}
