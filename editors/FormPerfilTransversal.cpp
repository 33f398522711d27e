/*
 * Runs the editor of a river cross-section: typed verticals of distance and stage, a profile
 * chart, and a second tab with the geometric elements computed from them. An edit marks the record
 * as altered and, unless the window is being filled from a record, recomputes both charts and the
 * table in one go. The computed rows are kept in m_elementos, which the second chart and the text
 * copy read, so they are only as fresh as the last recalculation. Showing, saving and copying
 * share one structure of texts, while parsing and formulas stay in the logic functions.
 */
#include "editors/FormPerfilTransversal.h"

#include "charts/AdaptadorGrafico.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "data/BuscasRegistro.h"
#include "editors/CamposJanela.h"
#include "editors/logic/RepPerfilTransversal.h"
#include "shell/TravaLeitura.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Positions in the headings given to NovaGrade for the verticals; column 0, headed "#", holds no
// typed data.
constexpr int COLUNA_DISTANCIA = 1, COLUNA_COTA = 2;

// The stage column takes only the keys of integer fields.
class TFiltroCota : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key. Keys with no text, such as the arrows, and control
    // characters such as Backspace go on to the editor, so moving and deleting keep working.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent *>(evento)->text();
            if (!t.isEmpty() && t.at(0).isPrint() && FiltrarTeclaInteiro(t.at(0)).isNull())
                return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

// A table cell has an editor only while it is being edited, so the key filter cannot be installed
// once on the grid. This delegate adds it to each editor as it is created.
class TDelegadoCota : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The default delegate can give no editor, for example for an invalid index. The filter is
        // a child of the editor and is deleted with it, so repeated edits do not pile up filters.
        if (editor)
            editor->installEventFilter(new TFiltroCota(editor));
        return editor;
    }
};
}  // namespace

// Builds the two tabs and connects the signals last, so the texts and rows set up during
// construction do not reach Alterado.
TFormPerfilTransversal::TFormPerfilTransversal(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormPerfilTransversal"));
    pgcRegistro->setTabText(0, QStringLiteral("Perfil Transversal"));
    QWidget *campos = Campos();
    QGridLayout *id = LinhaIdentificacao();
    meData = MascaraComRotulo(gbIdentificacao, id, 0, 2, lblData, QStringLiteral("lblData"), QStringLiteral("Data:"),
                              QStringLiteral("meData"), TEditMascara::MascaraData());
    // Date and hour are marked as key fields because SelecionarRegistro searches by them; the
    // survey number next to them is plain data.
    MarcarCampoChave(meData);
    meHora = MascaraComRotulo(gbIdentificacao, id, 0, 4, lblHora, QStringLiteral("lblHora"), QStringLiteral("Hora:"),
                              QStringLiteral("meHora"), QStringLiteral("99:99;_"), 50);
    MarcarCampoChave(meHora);
    edtNumLevantamento =
        CaixaComRotulo(gbIdentificacao, id, 0, 6, lblNumLevantamento, QStringLiteral("lblNumLevantamento"),
                       QStringLiteral("Núm. do levantamento:"), QStringLiteral("edtNumLevantamento"), 60);
    id->setColumnStretch(8, 1);

    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha, 1);
    auto *esquerda = new QVBoxLayout;
    linha->addLayout(esquerda);

    gbSecao = new QGroupBox(QStringLiteral("Seção"), campos);
    gbSecao->setObjectName(QStringLiteral("gbSecao"));
    auto *gs = new QGridLayout(gbSecao);
    lblTipoSecao = new QLabel(QStringLiteral("Tipo de seção:"), gbSecao);
    lblTipoSecao->setObjectName(QStringLiteral("lblTipoSecao"));
    cbTipoSecao = new QComboBox(gbSecao);
    cbTipoSecao->setObjectName(QStringLiteral("cbTipoSecao"));
    gs->addWidget(lblTipoSecao, 0, 0);
    gs->addWidget(cbTipoSecao, 0, 1);
    edtDistanciaPIPF = CaixaComRotulo(gbSecao, gs, 1, 0, lblDistanciaPIPF, QStringLiteral("lblDistanciaPIPF"),
                                      QStringLiteral("Distância PI-PF (m):"), QStringLiteral("edtDistanciaPIPF"));
    esquerda->addWidget(gbSecao);

    gbEscala = new QGroupBox(QStringLiteral("Escala"), campos);
    gbEscala->setObjectName(QStringLiteral("gbEscala"));
    auto *gesc = new QGridLayout(gbEscala);
    edtEixoXDistMinima =
        CaixaComRotulo(gbEscala, gesc, 0, 0, lblEixoXDistMinima, QStringLiteral("lblEixoXDistMinima"),
                       QStringLiteral("Eixo X - Distância mínima (m):"), QStringLiteral("edtEixoXDistMinima"));
    edtEixoXDistMaxima =
        CaixaComRotulo(gbEscala, gesc, 1, 0, lblEixoXDistMaxima, QStringLiteral("lblEixoXDistMaxima"),
                       QStringLiteral("Eixo X - Distância máxima (m):"), QStringLiteral("edtEixoXDistMaxima"));
    edtEixoYCotaMinima =
        CaixaComRotulo(gbEscala, gesc, 2, 0, lblEixoYCotaMinima, QStringLiteral("lblEixoYCotaMinima"),
                       QStringLiteral("Eixo Y - Cota mínima (cm):"), QStringLiteral("edtEixoYCotaMinima"));
    edtEixoYCotaMaxima =
        CaixaComRotulo(gbEscala, gesc, 3, 0, lblEixoYCotaMaxima, QStringLiteral("lblEixoYCotaMaxima"),
                       QStringLiteral("Eixo Y - Cota máxima (cm):"), QStringLiteral("edtEixoYCotaMaxima"));
    esquerda->addWidget(gbEscala);

    gbVert = new QGroupBox(QStringLiteral("Verticais"), campos);
    gbVert->setObjectName(QStringLiteral("gbVert"));
    auto *gv = new QVBoxLayout(gbVert);
    tsgVert = NovaGrade(gbVert, QStringLiteral("tsgVert"), LINHAS_VERTICAIS,
                        {QStringLiteral("#"), QStringLiteral("Distância (m)"), QStringLiteral("Cota (cm)")},
                        {COLUNA_DISTANCIA, COLUNA_COTA});
    // Only the stage column gets the integer filter, so distances can be typed with decimals. The
    // view does not take ownership of a column delegate; having tsgVert as parent is what frees
    // it.
    tsgVert->setItemDelegateForColumn(COLUNA_COTA, new TDelegadoCota(tsgVert));
    tsgVert->setMinimumHeight(200);
    gv->addWidget(tsgVert);
    esquerda->addWidget(gbVert, 1);

    auto *direita = new QVBoxLayout;
    linha->addLayout(direita, 1);
    gbGraficoPerfil = new QGroupBox(QStringLiteral("Gráfico"), campos);
    gbGraficoPerfil->setObjectName(QStringLiteral("gbGraficoPerfil"));
    auto *gg = new QVBoxLayout(gbGraficoPerfil);
    chtGraficoPerfil = CriarVisaoGrafico(gbGraficoPerfil);
    chtGraficoPerfil->setObjectName(QStringLiteral("chtGraficoPerfil"));
    chtGraficoPerfil->setMinimumSize(360, 240);
    gg->addWidget(chtGraficoPerfil);
    direita->addWidget(gbGraficoPerfil, 1);
    gbObservacoes = new QGroupBox(QStringLiteral("Observações"), campos);
    gbObservacoes->setObjectName(QStringLiteral("gbObservacoes"));
    auto *go = new QVBoxLayout(gbObservacoes);
    memObservacoes = new QPlainTextEdit(gbObservacoes);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->setMaximumHeight(80);
    go->addWidget(memObservacoes);
    direita->addWidget(gbObservacoes);

    tshElmGeom = new QWidget(pgcRegistro);
    tshElmGeom->setObjectName(QStringLiteral("tshElmGeom"));
    auto *le = new QHBoxLayout(tshElmGeom);
    gbElmGeom = new QGroupBox(tshElmGeom);
    gbElmGeom->setObjectName(QStringLiteral("gbElmGeom"));
    auto *gel = new QGridLayout(gbElmGeom);
    edtElmGeomPassoCota =
        CaixaComRotulo(gbElmGeom, gel, 0, 0, lblElmGeomPassoCota, QStringLiteral("lblElmGeomPassoCota"),
                       QStringLiteral("Passo da cota (cm):"), QStringLiteral("edtElmGeomPassoCota"), 70);
    // Counts the grid rows under the step edit. The five captions take rows 1 to 5, which leaves l
    // at 6 for the table and its stretch, so another caption moves the table down by itself.
    int l = 1;
    for (const char *t : {"S - Área molhada (m2)", "P - Perímetro molhado (m)", "L - Largura superficial (m)",
                          "R - Raio hidráulico (m)", "Hm - Profundidade média (m)"})
        gel->addWidget(new QLabel(QString::fromUtf8(t), gbElmGeom), l++, 0, 1, 3);
    // Starts with no rows and names no typed column: its contents are results, written by
    // Recalcular.
    tsgElmGeom = NovaGrade(gbElmGeom, QStringLiteral("tsgElmGeom"), 0,
                           {QStringLiteral("#"), QStringLiteral("Cota (cm)"), QStringLiteral("S (m2)"),
                            QStringLiteral("P (m)"), QStringLiteral("L (m)"), QStringLiteral("R (m)"),
                            QStringLiteral("Hm (m)")},
                           {});
    tsgElmGeom->setMinimumWidth(480);
    gel->addWidget(tsgElmGeom, l, 0, 1, 3);
    gel->setRowStretch(l, 1);
    le->addWidget(gbElmGeom);
    gbGraficoElmGeom = new QGroupBox(QStringLiteral("Gráfico"), tshElmGeom);
    gbGraficoElmGeom->setObjectName(QStringLiteral("gbGraficoElmGeom"));
    auto *gge = new QVBoxLayout(gbGraficoElmGeom);
    chtGraficoElmGeom = CriarVisaoGrafico(gbGraficoElmGeom);
    chtGraficoElmGeom->setObjectName(QStringLiteral("chtGraficoElmGeom"));
    chtGraficoElmGeom->setMinimumSize(360, 240);
    gge->addWidget(chtGraficoElmGeom);
    le->addWidget(gbGraficoElmGeom, 1);
    pgcRegistro->addTab(tshElmGeom, QStringLiteral("Elementos Geométricos"));

    // The chart commands copy the chart of the tab in view.
    CriarComandosGrafico([this]() -> QWidget * {
        // Evaluated when a chart command asks for its widget, not now, so it follows the tab in
        // view. Any tab other than the main one gives the elements chart, which matters if a third
        // tab is added.
        return pgcRegistro->currentWidget() == tshPrincipal ? static_cast<QWidget *>(chtGraficoPerfil)
                                                            : static_cast<QWidget *>(chtGraficoElmGeom);
    });
    mmiEditar->addSeparator();
    mmiEditar->addAction(acCopiarGrafico);
    mmiEditar->addAction(acCopiarGraficoPara);
    for (QChartView *v : {chtGraficoPerfil, chtGraficoElmGeom}) {
        // With this policy Qt builds the context menu from the widget's own actions, so the two
        // commands added below appear on a right click as well as in the edit menu.
        v->setContextMenuPolicy(Qt::ActionsContextMenu);
        v->addAction(acCopiarGrafico);
        v->addAction(acCopiarGraficoPara);
    }

    // The code is an input of both charts. While a record is being shown the recalculation is
    // skipped, because MostrarRegistro does one at the end.
    connect(edtEstacaoCodigo, &QLineEdit::textChanged, this, [this] {
        if (!Preenchendo())
            Recalcular();
    });
    connect(cbTipoSecao, &QComboBox::currentIndexChanged, this, [this] { DefinirSalvo(false); });
    // The casts give the braced list a single element type, without which the loop would not
    // compile. These texts feed the charts, the table or the record, and all share the same
    // handler.
    for (QLineEdit *e : {static_cast<QLineEdit *>(meData), static_cast<QLineEdit *>(meHora), edtNumLevantamento,
                         edtDistanciaPIPF, edtEixoXDistMinima, edtEixoXDistMaxima, edtEixoYCotaMinima,
                         edtEixoYCotaMaxima, edtElmGeomPassoCota})
        connect(e, &QLineEdit::textChanged, this, [this] { Alterado(); });
    // itemChanged also fires for changes made by code. m_escrevendo filters out the rows written
    // by MostrarRegistro, and column 0 is ignored because it is not part of the record.
    connect(tsgVert, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_escrevendo && item->column() != 0)
            Alterado();
    });
    // The observations are part of the record: editing them alone is a change.
    connect(memObservacoes, &QPlainTextEdit::textChanged, this, [this] { DefinirSalvo(false); });
}

// Common answer to a typed change. The recalculation waits while the window is being filled, as it
// would otherwise run on a mix of the old and the new record, once per field.
void TFormPerfilTransversal::Alterado()
{
    DefinirSalvo(false);
    if (!Preenchendo())
        Recalcular();
}

void TFormPerfilTransversal::Configurar()
{
    TFormMedicao::Configurar();
    // Filling the combo may move its current index, and the connected handler would then mark the
    // record as altered. The previous blocking state is restored afterwards.
    const bool b = cbTipoSecao->blockSignals(true);
    PreencherComboDado(cbTipoSecao, DADO_PERFIL_TIPO_SECAO);
    cbTipoSecao->blockSignals(b);
    // Gives the charts and the table a first state before any record is shown or typed.
    Recalcular();
}

// Pairs the two columns by row, so entry i holds the distance and the stage of row i. The loop
// follows the length of the distance column and relies on the stage column being as long.
QList<TVerticalTexto> TFormPerfilTransversal::Verticais() const
{
    const QStringList d = ColunaGrade(tsgVert, COLUNA_DISTANCIA), c = ColunaGrade(tsgVert, COLUNA_COTA);
    QList<TVerticalTexto> v;
    v.reserve(d.size());
    for (int i = 0; i < d.size(); ++i)
        v << TVerticalTexto{d[i], c[i]};
    return v;
}

// Single place where the window is read as text, used by the profile chart, LerRegistro and
// TextoDados. A new field of the record has to be added here and in MostrarRegistro. Nothing is
// validated at this point, so it can run on half typed input.
TCamposPerfil TFormPerfilTransversal::CamposTexto() const
{
    TCamposPerfil c;
    c.data = LimparMascaraData(meData->TextoMascara());
    c.hora = LimparMascaraHora(meHora->TextoMascara());
    c.numero = edtNumLevantamento->text();
    c.tipoSecao = ObterValorCombo(cbTipoSecao);
    c.distanciaPIPF = edtDistanciaPIPF->text();
    c.xMinima = edtEixoXDistMinima->text();
    c.xMaxima = edtEixoXDistMaxima->text();
    c.yMinima = edtEixoYCotaMinima->text();
    c.yMaxima = edtEixoYCotaMaxima->text();
    c.verticais = Verticais();
    c.passo = edtElmGeomPassoCota->text();
    c.observacoes = memObservacoes->toPlainText();
    return c;
}

TModeloGrafico TFormPerfilTransversal::ModeloGraficoPerfil() const
{
    // The leading :: reaches the free function. Without it the name would find this method, which
    // takes no arguments, and the call would not compile.
    return ::ModeloGraficoPerfil(CamposTexto(), edtEstacaoCodigo->text());
}

// Draws the rows kept in m_elementos and computes nothing, so it has to run after they have been
// refreshed.
TModeloGrafico TFormPerfilTransversal::ModeloGraficoElementos() const
{
    return ::ModeloGraficoElementos(m_elementos, edtEstacaoCodigo->text());
}

// Redraws everything that depends on the typed data, in an order that matters: the elements are
// computed from the verticals and the stage step, then written to the table, and only then
// charted.
void TFormPerfilTransversal::Recalcular()
{
    AplicarModeloGrafico(*chtGraficoPerfil->chart(), ModeloGraficoPerfil());
    // The flag concerns the profile chart, the one the report copies, so it is cleared as soon as
    // that chart has been redrawn.
    GraficoCopiado = false;
    m_elementos = ElementosGeometricos(Verticais(), edtElmGeomPassoCota->text());
    EscreverLinhasGrade(tsgElmGeom, m_elementos);
    AplicarModeloGrafico(*chtGraficoElmGeom->chart(), ModeloGraficoElementos());
}

std::unique_ptr<TBRegistro> TFormPerfilTransversal::CriarRegistro()
{
    return std::make_unique<TBPerfilTransversal>();
}

// The record is found by area, flags, station, level, date and hour. The lambda receives them
// already converted to numbers and only forwards them to the finder of this record type.
std::unique_ptr<TBRegistro> TFormPerfilTransversal::SelecionarRegistro()
{
    return SelecionarPorDataHora(meData, meHora, DADO_PERFIL_DATA, DADO_PERFIL_HORA,
                                 [](int area, int temporario, int removido, int estacao, int nivel, double data,
                                    double hora) -> std::unique_ptr<TBRegistro> {
                                     return BuscarPerfilTransversal(area, temporario, removido, estacao, nivel, data, hora);
                                 });
}

// Fills the window from the record through one structure of texts, the counterpart of CamposTexto.
// A record of another class shows only the base part.
void TFormPerfilTransversal::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBPerfilTransversal *>(&registro);
    if (!r)
        return;
    const TCamposPerfil c = MostrarCamposPerfil(*r);
    meData->DefinirTexto(c.data);
    meHora->DefinirTexto(c.hora);
    edtNumLevantamento->setText(c.numero);
    SelecionarValorCombo(cbTipoSecao, c.tipoSecao);
    edtDistanciaPIPF->setText(c.distanciaPIPF);
    edtEixoXDistMinima->setText(c.xMinima);
    edtEixoXDistMaxima->setText(c.xMaxima);
    edtEixoYCotaMinima->setText(c.yMinima);
    edtEixoYCotaMaxima->setText(c.yMaxima);
    // Every row is written: rows left from the record shown before are emptied.
    QStringList d, k;
    // Splits the pairs into two lists of equal length, since the grid is written a column at a
    // time.
    for (const TVerticalTexto &v : c.verticais)
        d << v.distancia, k << v.cota;
    // Each cell written would otherwise call Alterado through itemChanged. The flag must be
    // lowered right after the two writes: a return added in between would leave later typing in
    // the grid unnoticed.
    m_escrevendo = true;
    EscreverColunaGrade(tsgVert, COLUNA_DISTANCIA, d);
    EscreverColunaGrade(tsgVert, COLUNA_COTA, k);
    m_escrevendo = false;
    edtElmGeomPassoCota->setText(c.passo);
    memObservacoes->setPlainText(c.observacoes);
    // The handlers skip the recalculation while the window is being filled, and equal texts emit
    // no signal, so this call is what brings the charts and the table in line with the record.
    Recalcular();
}

// Runs the base reading first and stops if it fails. The result is then the one LerComValidacao
// gives for the block below.
bool TFormPerfilTransversal::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBPerfilTransversal *>(&registro);
    if (!r)
        return false;
    return LerComValidacao([&] {
        // Fills the record before the checks, because the range check reads r->Data and
        // ChecarEstacao takes the whole record. A failed check therefore leaves the new values in
        // the object, and the caller has to respect the false result.
        LerCamposPerfil(CamposTexto(), *r);
        ChecarFaixaData(DADO_PERFIL_DATA, r->Data);
        return ChecarEstacao(*r);
    });
}

// The captions are read from the labels and the grid headings, so the copied text uses the same
// words as the window and follows a change made there.
QString TFormPerfilTransversal::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicao::TextoDados());
    const TCamposPerfil c = CamposTexto();
    TTextoPerfil d;
    d.identificacao = {{lblData->text(), c.data}, {lblHora->text(), c.hora}, {lblNumLevantamento->text(), c.numero}};
    d.secao = {{lblTipoSecao->text(), cbTipoSecao->currentText().trimmed()},
               {lblDistanciaPIPF->text(), c.distanciaPIPF}};
    d.escala = {{lblEixoXDistMinima->text(), c.xMinima},
                {lblEixoXDistMaxima->text(), c.xMaxima},
                {lblEixoYCotaMinima->text(), c.yMinima},
                {lblEixoYCotaMaxima->text(), c.yMaxima}};
    d.observacoes = c.observacoes;
    d.titulosVerticais = TitulosGrade(tsgVert);
    d.verticais = c.verticais;
    d.passo = {lblElmGeomPassoCota->text(), c.passo};
    d.titulosElementos = TitulosGrade(tsgElmGeom);
    // Takes the rows of the last recalculation instead of computing them again, so the copy agrees
    // with the table on screen.
    d.elementos = m_elementos;
    TextoPerfil(t, d);
    return t.Texto();
}

// Gathers what the report prints from the window as it stands, typed texts included, whether or
// not they have been saved.
TDadosRelPerfilTransversal TFormPerfilTransversal::DadosRelatorioPerfil()
{
    TDadosRelPerfilTransversal d;
    // Only the base part of the structure is assigned here; the fields of the profile are filled
    // one by one below.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.tipoSecao = cbTipoSecao->currentText().trimmed();
    d.distanciaPIPF = edtDistanciaPIPF->text();
    d.eixoXDistMinima = edtEixoXDistMinima->text();
    d.eixoXDistMaxima = edtEixoXDistMaxima->text();
    d.eixoYCotaMinima = edtEixoYCotaMinima->text();
    d.eixoYCotaMaxima = edtEixoYCotaMaxima->text();
    d.observacoes = memObservacoes->toPlainText();
    // The picture is made from a fresh model and not grabbed from the widget, so it does not
    // depend on which tab is in view or on the size of the chart there.
    d.grafico = ImagemRelatorio(ModeloGraficoPerfil());
    d.verticais = LinhasVerticaisRelatorio(Verticais());
    // Set once the picture exists; the next Recalcular clears it again.
    GraficoCopiado = true;
    return d;
}

// Adds the key date, the hour and the survey number after the base fields. The order of the list
// is kept by appending, so a new field belongs at the place where it should follow the others.
QList<TCampoRelatorio> TFormPerfilTransversal::CamposRelatorio() const
{
    QList<TCampoRelatorio> c = TFormMedicao::CamposRelatorio();
    c << TCampoRelatorio{QStringLiteral("Data:"), QStringLiteral("qrlData"), meData->text()};
    c << TCampoRelatorio{QStringLiteral("Hora:"), QStringLiteral("qrlHora"), meHora->text()};
    c << TCampoRelatorio{QStringLiteral("Número do levantamento:"), QStringLiteral("qrlNumLevantamento"),
                         edtNumLevantamento->text()};
    return c;
}

std::unique_ptr<TRepDados> TFormPerfilTransversal::CriarRelatorio()
{
    auto r = std::make_unique<TRepPerfilTransversal>(DadosRelatorioPerfil());
    // The title is copied when the report is created, so a later change of the window title does
    // not reach it.
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
// The record moves into the new window, and the caller's pointer is empty afterwards.
void AbrirFormPerfilTransversal(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormPerfilTransversal(std::move(registro)));
}
}  // namespace

// Passes the opening function itself, not a window: a form is created each time the function is
// called with a record.
REGISTRAR_EDITOR(tregPerfilTransversal, AbrirFormPerfilTransversal)
