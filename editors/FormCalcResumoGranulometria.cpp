/*
 * Shows a granulometry summary for one series at a time, with the data of its station above the
 * table. The chosen series are kept in m_series and the shown one in m_atual; MostrarSerie looks
 * up the station, reads the records and rebuilds the table, whether the series came from the
 * dialog or the combo box. The text export and the printed report take their data from the
 * widgets, so they give what the window shows. The report adds a station block to the page header
 * of the plain grid report.
 */
#include "editors/FormCalcResumoGranulometria.h"

#include "calc/LeitorSeries.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/RegistrosMedicao.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "editors/FormMedicao.h"
#include "editors/logic/EstacaoMedicao.h"
#include "editors/logic/ResumoGranulometria.h"
#include "shell/Acoes.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSelecionarSeries.h"
#include "shell/RepGrid.h"
#include "shell/logic/CursorEspera.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid report with the station block in every page header.
class TRepResumoGranulometria : public TRepGrid {
public:
    // The base receives the table's model and this class the window itself, so the window must
    // outlive the report.
    explicit TRepResumoGranulometria(TFormCalcResumoGranulometria *janela)
        : TRepGrid(janela->tsgResumo->model()), m_janela(janela)
    {
    }
    void PreencherRelatorio() override
    {
        LerGrade(*m_janela->tsgResumo);
        // Read before the base fills the report, so that a page header built during that call
        // finds the fields. The title is set after the call, so the window's caption is the one
        // that stays.
        m_estacao = m_janela->CamposEstacao();
        TRepGrid::PreencherRelatorio();
        Titulo = m_janela->windowTitle();
    }
    // Has to grow by the same amount as TopoTitulos; with one changed alone, the column titles and
    // the header would no longer fit together.
    double AlturaCabecalho() const override { return TRepGrid::AlturaCabecalho() + ALTURA_ESTACAO; }
    void CabecalhoPagina(QList<TRelElemento> &el, int pagina) override
    {
        TRepGrid::CabecalhoPagina(el, pagina);
        const double L = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
        const double y0 = PixelsParaMm(36);
        // The frame runs from y0 + 1.5 to y0 + 15. The white title added after it spans y0 to y0 +
        // 4 and so interrupts its top line, like the caption of a group box.
        TRelElemento moldura = Rotulo(QStringLiteral("qrsEstacao"), QString(), QRectF(0, y0 + 1.5, L, 13.5), 8);
        moldura.bordas = relBordaTodas;
        moldura.corBorda = Qt::gray;
        el << moldura;
        TRelElemento t = Rotulo(QStringLiteral("qrlEstacaoTitulo"), QStringLiteral(" Estação "),
                                QRectF(3, y0, 16, 4), 8, true);
        t.fundo = Qt::white;
        el << t;
        // Paired by index with the list from CamposEstacao, so a change of order there must be
        // made here too.
        static const char *const nomes[] = {"qrlEstacaoNome",          "qrlEstacaoCodigo",
                                            "qrlEstacaoRio",           "qrlEstacaoMunicipio",
                                            "qrlEstacaoUF",            "qrlEstacaoResponsavel",
                                            "qrlEstacaoOperadora",     "qrlEstacaoAreaDrenagem"};
        for (int i = 0; i < m_estacao.size() && i < 8; ++i) {
            // Four fields to a row, two rows: i = 5 falls in column 1 of row 1, at x = 2 + L / 4
            // and y = y0 + 9.5.
            const double x = 2 + (i % 4) * (L / 4), y = y0 + 5 + (i / 4) * 4.5;
            // The caption's width is an estimate of 1.9 mm per character plus 2: "Nome:" gets 11.5
            // mm. The value takes the rest of its quarter less a 2 mm gap, with 4 mm as the least,
            // so a long caption cannot give it a negative width.
            const double lr = m_estacao[i].rotulo.size() * 1.9 + 2;
            el << Rotulo(QString::fromLatin1(nomes[i]) + QStringLiteral("Tit"), m_estacao[i].rotulo,
                         QRectF(x, y, lr, 4), 8, true);
            el << Rotulo(QString::fromLatin1(nomes[i]), m_estacao[i].valor,
                         QRectF(x + lr, y, std::max(4.0, L / 4 - lr - 2), 4), 8);
        }
    }

protected:
    double TopoTitulos() const override { return TRepGrid::TopoTitulos() + ALTURA_ESTACAO; }

private:
    static constexpr double ALTURA_ESTACAO = 17;
    TFormCalcResumoGranulometria *m_janela;
    // A copy taken by PreencherRelatorio; until then it is empty and the header shows the frame
    // without fields.
    QList<TCampoTexto> m_estacao;
};

// A read-only box in the button colour. The focus policy is left alone, unlike in SomenteLeitura,
// so Tab still stops here.
QLineEdit *EdicaoDaSerie(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    e->setPalette(p);
    return e;
}

}  // namespace

// Builds the widgets, the actions and their connections; no series is loaded here. The table
// starts with its headings and no rows.
TFormCalcResumoGranulometria::TFormCalcResumoGranulometria(QWidget *parent) : TFormNaoPermanente(parent)
{
    setObjectName(QStringLiteral("FormCalcResumoGranulometria"));
    setWindowTitle(QStringLiteral("Resumo de Granulometria"));
    auto *corpo = new QVBoxLayout(this);
    gbSeries = new QGroupBox(QStringLiteral("Séries"), this);
    gbSeries->setObjectName(QStringLiteral("gbSeries"));
    auto *g = new QGridLayout(gbSeries);
    cbSerie = new QComboBox(gbSeries);
    cbSerie->setObjectName(QStringLiteral("cbSerie"));
    btnEscolherSeries = new QPushButton(QStringLiteral("..."), gbSeries);
    btnEscolherSeries->setObjectName(QStringLiteral("btnEscolherSeries"));
    btnEscolherSeries->setFixedWidth(30);
    // The group uses eight layout columns: the combo box covers 0 to 6 and the button takes 7. The
    // pairs below are fitted into the same eight.
    g->addWidget(cbSerie, 0, 0, 1, 7);
    g->addWidget(btnEscolherSeries, 0, 7);
    // Creates a caption and its box, storing both in the members passed by reference.
    // "EstacaoNome" gives the object names lblEstacaoNome and edtEstacaoNome. The caption takes
    // one column and the box the next span columns: in row 1 the name's box fills 1 to 3, so the
    // code's caption starts at 4.
    const auto par = [this, g](QLabel *&rotulo, QLineEdit *&edicao, const char *nome, const char *texto, int lin,
                               int col, int span) {
        rotulo = new QLabel(QString::fromUtf8(texto), gbSeries);
        rotulo->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(nome));
        edicao = EdicaoDaSerie(gbSeries, QStringLiteral("edt") + QString::fromLatin1(nome));
        g->addWidget(rotulo, lin, col);
        g->addWidget(edicao, lin, col + 1, 1, span);
    };
    par(lblEstacaoNome, edtEstacaoNome, "EstacaoNome", "Nome:", 1, 0, 3);
    par(lblEstacaoCodigo, edtEstacaoCodigo, "EstacaoCodigo", "Código:", 1, 4, 1);
    par(lblEstacaoAreaDrenagem, edtEstacaoAreaDrenagem, "EstacaoAreaDrenagem", "Área de drenagem (km2):", 1, 6, 1);
    par(lblEstacaoRio, edtEstacaoRio, "EstacaoRio", "Rio:", 2, 0, 3);
    par(lblEstacaoMunicipio, edtEstacaoMunicipio, "EstacaoMunicipio", "Município:", 2, 4, 1);
    par(lblEstacaoUF, edtEstacaoUF, "EstacaoUF", "UF:", 2, 6, 1);
    par(lblEstacaoResponsavel, edtEstacaoResponsavel, "EstacaoResponsavel", "Responsável:", 3, 0, 1);
    par(lblEstacaoOperadora, edtEstacaoOperadora, "EstacaoOperadora", "Operadora:", 3, 2, 2);
    g->setColumnStretch(1, 2);
    corpo->addWidget(gbSeries);

    // Headings, widths and the number of columns come from one list, so the rows written by
    // MostrarSerie must follow its order.
    const QList<TColunaResumo> &colunas = ColunasResumoGranulometria();
    tsgResumo = new QTableWidget(0, int(colunas.size()), this);
    tsgResumo->setObjectName(QStringLiteral("tsgResumo"));
    QStringList titulos;
    for (const TColunaResumo &c : colunas)
        titulos << c.titulo;
    tsgResumo->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < colunas.size(); ++i)
        tsgResumo->setColumnWidth(i, colunas[i].largura + 8);
    tsgResumo->verticalHeader()->hide();
    tsgResumo->verticalHeader()->setDefaultSectionSize(20);
    tsgResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsgResumo->setSelectionMode(QAbstractItemView::NoSelection);
    corpo->addWidget(tsgResumo, 1);

    acEscolherSeries = CriarAcao(this, QStringLiteral("acEscolherSeries"), QStringLiteral("&Escolher Séries..."),
                                 QStringLiteral("Escolher Séries|Escolhe as séries que devem ser analisadas"));
    acAbrirEstacao = CriarAcao(this, QStringLiteral("acAbrirEstacao"), QStringLiteral("&Abrir Estação..."),
                               QStringLiteral("Abrir Estação|Abre os dados da estação correspondente à série corrente"));
    RegistrarAcao(acEscolherSeries);
    RegistrarAcao(acAbrirEstacao);
    acAbrirEstacao->setEnabled(false);
    connect(acEscolherSeries, &QAction::triggered, this, [this] { Executar([this] { mmiEscolherSeriesClick(); }); });
    connect(btnEscolherSeries, &QPushButton::clicked, this, [this] { Executar([this] { mmiEscolherSeriesClick(); }); });
    connect(acAbrirEstacao, &QAction::triggered, this, [this] { Executar([this] { mmiAbrirEstacaoClick(); }); });
    // activated is emitted when the user picks an entry, not by setCurrentIndex, which is why
    // DefinirSeries calls MostrarSerie itself.
    connect(cbSerie, &QComboBox::activated, this, [this](int i) { Executar([this, i] { MostrarSerie(i); }); });
}

void TFormCalcResumoGranulometria::Configurar()
{
    TFormNaoPermanente::Configurar();
    m_series.clear();
    // -1 means that no series is shown. AtualizarComandos comes last because it reads m_series and
    // m_atual.
    m_atual = -1;
    tsgResumo->setRowCount(0);
    AtualizarComandos();
}

void TFormCalcResumoGranulometria::AtualizarComandos()
{
    TFormNaoPermanente::AtualizarComandos();
    const bool ler = Usuario().PodeLer();
    acEscolherSeries->setEnabled(ler);
    // The index is checked before m_series is read, and the order of the tests matters: with
    // m_atual at -1 the rest is not evaluated. Opening also needs a station code and an editor for
    // stations.
    acAbrirEstacao->setEnabled(ler && m_atual >= 0 && m_atual < m_series.size() &&
                               !EhNulo(m_series[m_atual].EstacaoCodigo) && Despacho::ExisteEditor(tregEstacao));
}

void TFormCalcResumoGranulometria::DefinirSeries(const TVetorSerieInfo &series)
{
    m_series = series;
    m_atual = -1;
    // Signals stay blocked while the list is replaced, so nothing reacts to a half-filled combo
    // box. The earlier state is put back, not simply false, in case the caller had blocked them
    // already.
    const bool b = cbSerie->blockSignals(true);
    cbSerie->clear();
    for (const TBSerieInfo &s : m_series)
        cbSerie->addItem(s.Descricao());
    cbSerie->blockSignals(b);
    if (!m_series.isEmpty()) {
        // The first series is shown at once. Entries are added in the order of m_series, so a
        // combo index is also an index into it.
        cbSerie->setCurrentIndex(0);
        MostrarSerie(0);
    }
    AtualizarComandos();
}

void TFormCalcResumoGranulometria::mmiEscolherSeriesClick()
{
    TBSerieInfo modelo;
    modelo.TipoRegistro = tregGranulometria;
    TVetorSerieInfo escolhidas;
    // Any other result leaves the present series and table as they are.
    if (SelecionarSeries(modelo, escolhidas, true, this) == RESULTADO_OK)
        DefinirSeries(escolhidas);
}

void TFormCalcResumoGranulometria::MostrarSerie(int indice)
{
    // Also covers the -1 of a combo box with no entry.
    if (indice < 0 || indice >= m_series.size())
        return;
    TCursorEspera cursor;
    // Set before AtualizarComandos below, which decides from it whether the station can be opened.
    m_atual = indice;
    const TBSerieInfo &s = m_series[indice];
    // Emptied first: a station missing from the inventory shows no other station's data.
    const TCabecalhoEstacao c = BuscarCabecalhoEstacao(s.EstacaoCodigo);
    edtEstacaoNome->setText(c.nome);
    edtEstacaoCodigo->setText(c.codigo);
    edtEstacaoRio->setText(c.rio);
    edtEstacaoMunicipio->setText(c.municipio);
    edtEstacaoUF->setText(c.uf);
    edtEstacaoResponsavel->setText(c.responsavel);
    edtEstacaoOperadora->setText(c.operadora);
    edtEstacaoAreaDrenagem->setText(c.areaDrenagem);
    // Emptied before the early return, so that a series without a station code does not keep the
    // previous series' rows.
    tsgResumo->setRowCount(0);
    AtualizarComandos();
    if (EhNulo(s.EstacaoCodigo))
        return;
    const TListaRegistros registros = LerPeriodoSerie(tregGranulometria, s);
    QList<QStringList> linhas;
    int posicao = 0;
    // Records of another type are skipped without using up a position, so posicao numbers the
    // granulometry records 0, 1, 2 with no gaps.
    for (const auto &r : registros)
        if (const auto *g = dynamic_cast<const TBGranulometria *>(r.get()))
            linhas << LinhasResumoGranulometria(*g, posicao++);
    tsgResumo->setRowCount(int(linhas.size()));
    const QColor botao = palette().color(QPalette::Button);
    for (int i = 0; i < linhas.size(); ++i)
        for (int j = 0; j < linhas[i].size(); ++j) {
            auto *item = new QTableWidgetItem(linhas[i][j]);
            item->setTextAlignment(Qt::AlignCenter);
            // The first column is painted like a row heading, and that test wins: a cell there
            // keeps the button colour even if it holds the not-applicable mark.
            if (j == 0)
                item->setBackground(botao);
            else if (linhas[i][j] == QLatin1String(CELULA_NAO_SE_APLICA))
                item->setBackground(QColor(192, 192, 192));
            // The table takes ownership of the item.
            tsgResumo->setItem(i, j, item);
        }
}

void TFormCalcResumoGranulometria::mmiAbrirEstacaoClick()
{
    if (m_atual < 0 || m_atual >= m_series.size())
        return;
    std::unique_ptr<TBRegistro> e = BuscarEstacao(AREA_PERMANENTE, 0, 0, m_series[m_atual].EstacaoCodigo);
    // A station that is not found opens nothing; otherwise the record is handed over to the window
    // being opened.
    if (e)
        Despacho::AbrirJanelaRegistro(std::move(e));
}

// The captions are read from the labels, so the report and the text export use the same wording as
// the window. The report relies on this order for its element names.
QList<TCampoTexto> TFormCalcResumoGranulometria::CamposEstacao() const
{
    return {{lblEstacaoNome->text(), edtEstacaoNome->text()},
            {lblEstacaoCodigo->text(), edtEstacaoCodigo->text()},
            {lblEstacaoRio->text(), edtEstacaoRio->text()},
            {lblEstacaoMunicipio->text(), edtEstacaoMunicipio->text()},
            {lblEstacaoUF->text(), edtEstacaoUF->text()},
            {lblEstacaoResponsavel->text(), edtEstacaoResponsavel->text()},
            {lblEstacaoOperadora->text(), edtEstacaoOperadora->text()},
            {lblEstacaoAreaDrenagem->text(), edtEstacaoAreaDrenagem->text()}};
}

QString TFormCalcResumoGranulometria::TextoDados()
{
    QList<QStringList> linhas;
    for (int i = 0; i < tsgResumo->rowCount(); ++i) {
        QStringList l;
        // A cell without an item gives an empty text, so each line keeps as many fields as the
        // table has columns.
        for (int j = 0; j < tsgResumo->columnCount(); ++j)
            l << (tsgResumo->item(i, j) ? tsgResumo->item(i, j)->text() : QString());
        linhas << l;
    }
    return TextoResumoGranulometria(SeparadorCampos, CamposEstacao(), linhas);
}

std::unique_ptr<TRepDados> TFormCalcResumoGranulometria::CriarRelatorio()
{
    // The report keeps a pointer to this window and reads its table and boxes when it is filled,
    // not here.
    return std::make_unique<TRepResumoGranulometria>(this);
}

namespace {
void AbrirResumoGranulometria()
{
    // Each call creates a new window, with no series chosen yet.
    AbrirFilho(new TFormCalcResumoGranulometria);
}
}  // namespace

REGISTRAR_FUNCAO(tfuCalcResumoGranulometria, AbrirResumoGranulometria)
