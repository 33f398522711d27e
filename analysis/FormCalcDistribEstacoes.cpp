/*
 * Shows a table of station counts for a chosen grouping, with an optional single code and a filter
 * for operating stations. Choosing a grouping clears the code and enables the calculation;
 * Calcular asks TDistribuicaoEstacoes for the groups, fills the grid and keeps the groups with
 * their grouping. The text export works from those kept groups, while the printed report reads the
 * grid and the legend label. Configurar has to fill the grouping list before anything can be
 * chosen.
 */
#include "analysis/FormCalcDistribEstacoes.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "shell/CaixaTexto.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/RepGrid.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int LARGURA_GRUPO = 185;
constexpr int LARGURA_CONTADOR = 40;
const QColor PRATA(192, 192, 192);

// The report: the grid with the title, and the legend under the title on every
// page (the page footer of the report layer holds only the page numbers).
class TRepDistrib : public TRepGrid {
public:
    using TRepGrid::TRepGrid;
    QString Legenda;
    void PreencherRelatorio() override
    {
        // The title is set after the base call, so whatever the base fills in cannot replace it.
        TRepGrid::PreencherRelatorio();
        Titulo = QStringLiteral("Distribuição de Estações");
    }
    // The header grows by the same 9 mm by which TopoTitulos pushes the column titles down. The
    // two must stay equal, or the legend's strip would run into the titles or the titles into the
    // rows.
    double AlturaCabecalho() const override { return TRepGrid::AlturaCabecalho() + ALTURA_LEGENDA; }
    void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina) override
    {
        TRepGrid::CabecalhoPagina(elementos, numeroPagina);
        const double largura = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
        // The legend in two lines, broken after the stage-network kinds.
        QString texto = Legenda;
        // The cut keeps the comma on the first line and drops the space after it. In "A - a, P -
        // b" the match is at 5, so left(6) gives "A - a," and mid(7) gives "P - b". Without a
        // match the legend stays as it is.
        const qsizetype corte = texto.indexOf(QStringLiteral(", P - "));
        if (corte > 0)
            texto = texto.left(corte + 1) + QLatin1Char('\n') + texto.mid(corte + 2);
        // The qualified call takes the titles' position before the shift, which is where the free
        // strip begins; the overridden TopoTitulos would put the legend over the titles.
        elementos << Rotulo(QStringLiteral("qrlLegenda"), texto,
                            QRectF(0, TRepGrid::TopoTitulos(), largura, ALTURA_LEGENDA - 1), 7);
    }

protected:
    double TopoTitulos() const override { return TRepGrid::TopoTitulos() + ALTURA_LEGENDA; }

private:
    static constexpr double ALTURA_LEGENDA = 9;  // mm
};

} // namespace

TFormCalcDistribEstacoes::TFormCalcDistribEstacoes(QWidget *parent) : TFormNaoPermanente(parent)
{
    setWindowTitle(QStringLiteral("Distribuição de Estações"));
    resize(900, 480);

    gbParam = new QGroupBox(QStringLiteral("Parâmetros"), this);
    lblAgrupar = new QLabel(QStringLiteral("Agrupar por:"), gbParam);
    cbAgrupar = new QComboBox(gbParam);
    cbAgrupar->setObjectName(QStringLiteral("cbAgrupar"));
    edtOpcao = new QLineEdit(gbParam);
    edtOpcao->setObjectName(QStringLiteral("edtOpcao"));
    // The field is display only: its text comes from DefinirOpcao, so it cannot drift from m_opcao
    // through typing.
    edtOpcao->setEnabled(false);
    btnBuscarOpcao = NovoBotaoProcurar(gbParam, QStringLiteral("btnBuscarOpcao"));
    chkOperando = new QCheckBox(QStringLiteral("Somente estações em operação"), gbParam);
    chkOperando->setObjectName(QStringLiteral("chkOperando"));
    btnCalcular = new QPushButton(QStringLiteral("Calcular"), gbParam);
    btnCalcular->setObjectName(QStringLiteral("btnCalcular"));

    auto *lp = new QGridLayout(gbParam);
    lp->addWidget(lblAgrupar, 0, 0);
    lp->addWidget(cbAgrupar, 0, 1);
    lp->addWidget(edtOpcao, 0, 2);
    lp->addWidget(btnBuscarOpcao, 0, 3);
    lp->addWidget(chkOperando, 0, 4);
    lp->addWidget(btnCalcular, 0, 5);
    lp->setColumnStretch(6, 1);

    // Sixteen columns, the group name and 15 more; the width loop in Configurar and the shading in
    // MostrarGrupos rely on these positions.
    Modelo = new QStandardItemModel(0, 16, this);
    tsgDistrib = new QTableView(this);
    tsgDistrib->setObjectName(QStringLiteral("tsgDistrib"));
    tsgDistrib->setModel(Modelo);
    tsgDistrib->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsgDistrib->verticalHeader()->setVisible(false);
    lblLegenda = new QLabel(TDistribuicaoEstacoes::Legenda(), this);
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    lblLegenda->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbParam);
    layout->addWidget(tsgDistrib, 1);
    layout->addWidget(lblLegenda);

    acCalcular = CriarAcao(this, QStringLiteral("acCalcular"), QStringLiteral("Calcular"),
                           QStringLiteral("Calcular|Calcula a distribuição de estações"),
                           QKeySequence(Qt::CTRL | Qt::Key_L));
    RegistrarAcao(acCalcular);
    acCopiarTexto->setText(QStringLiteral("Copiar &Dados"));
    DefinirDica(acCopiarTexto, QStringLiteral("Copiar Dados|Copia dados textuais para a Área de Transferência do Windows"));
    acCopiarTextoPara->setText(QStringLiteral("Copiar Dados &para..."));
    DefinirDica(acCopiarTextoPara, QStringLiteral("Copiar Dados para|Copia dados textuais para arquivo texto"));
    MontarMenu(mmiSistema, {acFechar, nullptr, acCalcular, nullptr, acConfigurarImpressao, acVisualizarImpressao,
                            acImprimir, nullptr, acSair});

    connect(acCalcular, &QAction::triggered, this, [this] { Executar([this] { Calcular(); }); });
    // The button triggers the action instead of calling Calcular, so button, menu and shortcut
    // share one path, and a disabled action stops them all.
    connect(btnCalcular, &QPushButton::clicked, acCalcular, &QAction::trigger);
    connect(btnBuscarOpcao, &QPushButton::clicked, this, [this] { Executar([this] { BuscarOpcao(); }); });
    // A code has meaning only within one grouping's catalogue, so a change of grouping drops it;
    // otherwise a basin code could be taken for, say, a state code.
    connect(cbAgrupar, &QComboBox::currentIndexChanged, this, [this] {
        DefinirOpcao(NULO_INT);
        AtualizarComandos();
    });
}

void TFormCalcDistribEstacoes::Configurar()
{
    TFormNaoPermanente::Configurar();
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged.
    // Blocking the signals keeps that handler from running until the index is back at -1, with no
    // grouping chosen.
    cbAgrupar->blockSignals(true);
    cbAgrupar->clear();
    const QStringList textos = TDistribuicaoEstacoes::TextosAgrupamento();
    // The item data starts at 1, leaving 0 free to mean that nothing is chosen.
    for (int i = 0; i < textos.size(); ++i)
        cbAgrupar->addItem(textos.at(i), i + 1);
    cbAgrupar->setCurrentIndex(-1);
    cbAgrupar->blockSignals(false);
    QStringList cabecalhos = TDistribuicaoEstacoes::Cabecalhos(caBacia);
    cabecalhos[0].clear();  // named by the grouping of the first calculation
    Modelo->setHorizontalHeaderLabels(cabecalhos);
    tsgDistrib->setColumnWidth(0, LARGURA_GRUPO);
    // Columns 7, 14 and 15 get more room than the 40 of the others. They are also the ones
    // MostrarGrupos shades besides column 0, so a change in column order affects both places.
    for (int c = 1; c < 16; ++c)
        tsgDistrib->setColumnWidth(c, c == 7 || c == 14 ? 62 : c == 15 ? 100 : LARGURA_CONTADOR);
}

void TFormCalcDistribEstacoes::AtualizarComandos()
{
    TFormNaoPermanente::AtualizarComandos();
    const bool habilitado = Agrupamento() > 0 && Usuario().PodeLer();
    acCalcular->setEnabled(habilitado);
    btnCalcular->setEnabled(habilitado);
}

int TFormCalcDistribEstacoes::Agrupamento() const
{
    return cbAgrupar->currentIndex() < 0 ? 0 : cbAgrupar->currentData().toInt();
}

void TFormCalcDistribEstacoes::DefinirOpcao(int codigo)
{
    // The code is stored even without a grouping, but the text is then left empty, as
    // FormatarOpcao needs a grouping to format it.
    m_opcao = codigo;
    edtOpcao->setText(Agrupamento() > 0 ? TDistribuicaoEstacoes::FormatarOpcao(Agrupamento(), codigo) : QString());
}

void TFormCalcDistribEstacoes::BuscarOpcao()
{
    const int agrupamento = Agrupamento();
    if (agrupamento <= 0)
        return;
    int codigo = NULO_INT;
    double cpf = NULO_REAL;
    QString nome;
    // Only the code is used; cpf and nome are there because the selection dialog returns them too.
    // Cancelling leaves the previous choice untouched.
    if (SelecionarInventario(TDistribuicaoEstacoes::CatalogoAgrupamento(agrupamento), codigo, cpf, nome)
        == QDialog::Accepted)
        DefinirOpcao(codigo);
}

void TFormCalcDistribEstacoes::Calcular()
{
    const int agrupamento = Agrupamento();
    // Repeats the test of AtualizarComandos because this method is public and can be reached
    // without the action.
    if (agrupamento <= 0 || !Usuario().PodeLer())
        return;
    TCursorEspera cursor;
    // The result stays in a local until it has been obtained, so an exception here leaves the
    // grid, m_grupos and m_agrupamentoCalculado agreeing on the previous calculation.
    const TVetorGrupo grupos = TDistribuicaoEstacoes::Calcular(*Banco(), agrupamento, m_opcao,
                                                               chkOperando->isChecked(), DataHoje());
    MostrarGrupos(grupos);
    m_grupos = grupos;
    // Kept apart from the combo box, which the user may change later while the grid still shows
    // these groups.
    m_agrupamentoCalculado = agrupamento;
}

void TFormCalcDistribEstacoes::MostrarGrupos(const TVetorGrupo &grupos)
{
    // Removing the rows, rather than clearing the model, preserves the columns and so the widths
    // set in Configurar.
    Modelo->removeRows(0, Modelo->rowCount());
    Modelo->setHorizontalHeaderLabels(TDistribuicaoEstacoes::Cabecalhos(Agrupamento()));
    for (const TGrupo &g : grupos) {
        QList<QStandardItem *> linha;
        const QStringList celulas = TDistribuicaoEstacoes::CelulasGrupo(g);
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QStandardItem(celulas.at(c));
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0 || c == 7 || c == 14 || c == 15)
                item->setBackground(PRATA);
            linha << item;
        }
        // The model takes ownership of the row's items, and a later removeRows deletes them.
        Modelo->appendRow(linha);
    }
}

std::unique_ptr<TRepDados> TFormCalcDistribEstacoes::CriarRelatorio()
{
    auto r = std::make_unique<TRepDistrib>(Modelo);
    r->LerGrade(*tsgDistrib);
    r->Legenda = lblLegenda->text();
    r->Orientacao = QPageLayout::Landscape;
    return r;
}

QString TFormCalcDistribEstacoes::TextoDados()
{
    TCursorEspera cursor;
    // The grouping of the groups shown (the one chosen when nothing was calculated).
    const int agrupamento = m_agrupamentoCalculado > 0 ? m_agrupamentoCalculado
                            : Agrupamento() > 0        ? Agrupamento()
                                                       : int(caBacia);
    // Before the first calculation m_grupos is empty, so the fallback grouping above is passed
    // with no groups.
    return TDistribuicaoEstacoes::TextoDados(agrupamento, chkOperando->isChecked(), m_grupos, SeparadorCampos);
}

void AbrirCalcDistribEstacoes()
{
    TCursorEspera cursor;
    // This window is handed to AbrirFilho instead of being run with exec, and does not pass
    // through ExecutarParaTecnico; the reading right is tested in AtualizarComandos and Calcular.
    AbrirFilho(new TFormCalcDistribEstacoes);
}

REGISTRAR_FUNCAO(tfuCalcDistribEstacoes, AbrirCalcDistribEstacoes)
