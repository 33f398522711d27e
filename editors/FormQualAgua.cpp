/*
 * Builds the water-quality window, carries values between its widgets and the record, and gathers
 * them for the copied text and the report. The grid itself holds the parameters: the value is the
 * cell text, the status is a code under Qt::UserRole, and the picture is drawn from that code.
 * Methods count lines from 1 while the grid counts rows from 0. The constructor makes the cells
 * and connections, Configurar fills the titles and combos, MostrarRegistro puts a record on them,
 * and LerRegistro goes back through Campos. User edits mark the form unsaved; fills avoid that
 * through blocked signals, Preenchendo() or m_checando.
 */
#include "editors/FormQualAgua.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "data/BuscasRegistro.h"
#include "editors/logic/RepQualAgua.h"
#include "shell/TravaLeitura.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// The order here is the order of the drop-down. The first entry is also what setEditorData falls
// back to when a cell holds a code outside this list.
const int CODIGOS_STATUS[] = {STATUS_BRANCO, STATUS_QA_MENOR, STATUS_QA_VA, STATUS_QA_ND, STATUS_QA_MAIOR};

// An empty text means the code has no mark, which ImagemStatus turns into a null icon.
QString Marca(int codigo) { return SimbolosStatus::QualAgua(codigo); }

// The status column: a drop-down of the five entries, each with its picture.
class TDelegadoStatus : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Each entry carries its code as item data, so the other two methods work by code and not by
    // position or text.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *c = new QComboBox(pai);
        c->setObjectName(QStringLiteral("cbStatusParametro"));
        for (int codigo : CODIGOS_STATUS)
            c->addItem(TFormQualAgua::ImagemStatus(codigo), Marca(codigo), codigo);
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        auto *c = static_cast<QComboBox *>(editor);
        // findData gives -1 for a code that is not in the list; the max turns that into entry 0,
        // so the combo still opens with something selected.
        c->setCurrentIndex(std::max(0, c->findData(indice.data(Qt::UserRole).toInt())));
    }
    // Writes the code and its picture together, as DefinirStatus does. The code is what Status
    // reads; without the second write the cell would go on showing the old mark.
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        const int codigo = static_cast<QComboBox *>(editor)->currentData().toInt();
        modelo->setData(indice, codigo, Qt::UserRole);
        modelo->setData(indice, TFormQualAgua::ImagemStatus(codigo), Qt::DecorationRole);
    }
};

// The value column: the cell's edit as usual, then the end-of-edit check of
// the row every time an edit is committed (its text changed or not).
class TDelegadoValor : public QStyledItemDelegate {
public:
    // aoTerminar receives the line counted from 1, not the grid row.
    TDelegadoValor(QObject *pai, std::function<void(int)> aoTerminar)
        : QStyledItemDelegate(pai), m_aoTerminar(std::move(aoTerminar))
    {
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        // The text has to be in the cell before the callback runs, because the check reads it back
        // from the grid through Valor.
        QStyledItemDelegate::setModelData(editor, modelo, indice);
        m_aoTerminar(indice.row() + 1);
    }

private:
    std::function<void(int)> m_aoTerminar;
};

// Background of the number and title cells. Groups 0 and 1 have fixed colours; group 2 and
// whatever falls to the default take theirs from the palette passed in.
QColor CorGrupo(int grupo, const QPalette &p)
{
    switch (grupo) {
    case 0: return QColor(192, 220, 192);
    case 1: return QColor(166, 202, 240);
    case 2: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Midlight);
    }
}

}  // namespace

QIcon TFormQualAgua::ImagemStatus(int codigo)
{
    const QString marca = Marca(codigo);
    if (marca.isEmpty())
        return QIcon();
    // Indexed by distance from STATUS_QA_MENOR, so there must be one colour for each code that has
    // a mark, in code order with no gaps. A new mark needs a colour here too, or the index runs
    // past the array.
    static const QColor cores[] = {QColor(0, 90, 170), QColor(0, 130, 60), QColor(120, 120, 120), QColor(190, 60, 0)};
    // Same size as the icon size set on the grid, so the picture is shown unscaled.
    QPixmap p(28, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(cores[codigo - STATUS_QA_MENOR]);
    // The half-pixel inset keeps the smoothed edge inside the pixmap: 0.5 + 27 ends at 27.5 of 28,
    // and 0.5 + 15 at 15.5 of 16.
    g.drawRoundedRect(QRectF(0.5, 0.5, 27, 15), 4, 4);
    QFont f = g.font();
    f.setPixelSize(11);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, 28, 16), Qt::AlignCenter, marca);
    // The painter must let go of the pixmap before the icon is made from it.
    g.end();
    return QIcon(p);
}

// Creates the widgets and connects them, but leaves the combos and the parameter titles empty
// until Configurar runs. The connections come last, so creating the cells does not mark the form
// as unsaved.
TFormQualAgua::TFormQualAgua(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormQualAgua"));
    pgcRegistro->setTabText(0, QStringLiteral("Qualidade da Água"));
    auto *ident = LinhaIdentificacao();
    lblData = NovoRotulo(gbIdentificacao, QStringLiteral("lblData"), QStringLiteral("Data:"));
    meData = new TEditMascara(TEditMascara::MascaraData(), gbIdentificacao);
    MarcarCampoChave(meData);
    meData->setObjectName(QStringLiteral("meData"));
    meData->setFixedWidth(90);
    lblHora = NovoRotulo(gbIdentificacao, QStringLiteral("lblHora"), QStringLiteral("Hora:"));
    meHora = new TEditMascara(QStringLiteral("99:99;_"), gbIdentificacao);
    MarcarCampoChave(meHora);
    meHora->setObjectName(QStringLiteral("meHora"));
    meHora->setFixedWidth(50);
    lblNumMedicao = NovoRotulo(gbIdentificacao, QStringLiteral("lblNumMedicao"), QStringLiteral("Núm. da medição:"));
    edtNumMedicao = new QLineEdit(gbIdentificacao);
    edtNumMedicao->setObjectName(QStringLiteral("edtNumMedicao"));
    edtNumMedicao->setFixedWidth(60);
    ident->addWidget(lblData, 0, 2);
    ident->addWidget(meData, 0, 3);
    ident->addWidget(lblHora, 0, 4);
    ident->addWidget(meHora, 0, 5);
    ident->addWidget(lblNumMedicao, 0, 6);
    ident->addWidget(edtNumMedicao, 0, 7);
    // The empty column 8 takes the spare width and keeps the boxes together on the left.
    ident->setColumnStretch(8, 1);

    auto *linha = new QHBoxLayout;
    Corpo()->addLayout(linha, 1);
    gbColeta = new QGroupBox(QStringLiteral("Coleta"), TFormRegistro::Campos());
    gbColeta->setObjectName(QStringLiteral("gbColeta"));
    auto *gc = new QGridLayout(gbColeta);
    lblPosHorizColeta = NovoRotulo(gbColeta, QStringLiteral("lblPosHorizColeta"), QStringLiteral("Posição horizontal:"));
    cbPosHorizColeta = NovoCombo(gbColeta, QStringLiteral("cbPosHorizColeta"), 140);
    lblPosVertColeta = NovoRotulo(gbColeta, QStringLiteral("lblPosVertColeta"), QStringLiteral("Posição vertical:"));
    cbPosVertColeta = NovoCombo(gbColeta, QStringLiteral("cbPosVertColeta"), 140);
    lblChoveu = NovoRotulo(gbColeta, QStringLiteral("lblChoveu"), QStringLiteral("Choveu:"));
    cbChoveu = NovoCombo(gbColeta, QStringLiteral("cbChoveu"), 140);
    lblProfundidade = NovoRotulo(gbColeta, QStringLiteral("lblProfundidade"), QStringLiteral("Profundidade (m):"));
    edtProfundidade = NovaEdicao(gbColeta, QStringLiteral("edtProfundidade"), 80);
    gc->addWidget(lblPosHorizColeta, 0, 0);
    gc->addWidget(cbPosHorizColeta, 0, 1);
    gc->addWidget(lblPosVertColeta, 1, 0);
    gc->addWidget(cbPosVertColeta, 1, 1);
    gc->addWidget(lblChoveu, 2, 0);
    gc->addWidget(cbChoveu, 2, 1);
    gc->addWidget(lblProfundidade, 3, 0);
    gc->addWidget(edtProfundidade, 3, 1, Qt::AlignLeft);
    gc->setRowStretch(4, 1);
    linha->addWidget(gbColeta, 0, Qt::AlignTop);

    gbParametros = new QGroupBox(QStringLiteral("Parâmetros"), TFormRegistro::Campos());
    gbParametros->setObjectName(QStringLiteral("gbParametros"));
    auto *gp = new QVBoxLayout(gbParametros);
    tsgParametros = new QTableWidget(LINHAS_QUALAGUA, 4, gbParametros);
    tsgParametros->setObjectName(QStringLiteral("tsgParametros"));
    tsgParametros->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Parâmetro"), QStringLiteral("Valor"), QStringLiteral("Status")});
    tsgParametros->verticalHeader()->hide();
    tsgParametros->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tsgParametros->horizontalHeader()->setSectionsMovable(false);
    tsgParametros->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tsgParametros->setColumnWidth(colNumero, 34);
    tsgParametros->setColumnWidth(colParametro, 300);
    tsgParametros->setColumnWidth(colValor, 80);
    tsgParametros->setColumnWidth(colStatus, 56);
    tsgParametros->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tsgParametros->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tsgParametros->setSelectionMode(QAbstractItemView::NoSelection);
    // With every trigger on, a cell opens for editing as soon as it is clicked or reached by
    // keyboard; the item flags keep the number and title columns out of it.
    tsgParametros->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The view does not take ownership of a delegate, so the table is given as its parent to have
    // it deleted along with the grid.
    tsgParametros->setItemDelegateForColumn(colStatus, new TDelegadoStatus(tsgParametros));
    tsgParametros->setItemDelegateForColumn(
        colValor, new TDelegadoValor(tsgParametros, [this](int linha) {
            Executar([this, linha] { tsgParametrosEndCellEdit(linha); });
        }));
    tsgParametros->setIconSize(QSize(28, 16));
    tsgParametros->setWordWrap(false);
    tsgParametros->setTextElideMode(Qt::ElideRight);
    tsgParametros->verticalHeader()->setDefaultSectionSize(22);
    // Repeats the four column widths set above: 34 + 300 + 80 + 56 = 470, plus the scroll bar and
    // 6 pixels of slack. Change them together, since with the horizontal scroll bar off a column
    // that does not fit is cut.
    tsgParametros->setFixedWidth(34 + 300 + 80 + 56 + tsgParametros->verticalScrollBar()->sizeHint().width() + 6);
    tsgParametros->setMinimumHeight(420);
    // Every cell gets an item here because QTableWidget returns null for a cell without one, and
    // Valor, Status and Configurar use the items without testing them.
    for (int r = 0; r < LINHAS_QUALAGUA; ++r)
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem;
            if (c == colNumero || c == colParametro)
                item->setFlags(Qt::ItemIsEnabled);
            else
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
            if (c == colValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == colStatus) {
                // The code sits under its own role, so the cell has no text and Status never has
                // to interpret the picture.
                item->setData(Qt::UserRole, STATUS_BRANCO);
                item->setTextAlignment(Qt::AlignCenter);
            }
            tsgParametros->setItem(r, c, item);
        }
    gp->addWidget(tsgParametros, 1);
    lblStatus = NovoRotulo(gbParametros, QStringLiteral("lblStatus"), LegendaStatusQualAgua());
    gp->addWidget(lblStatus);
    linha->addWidget(gbParametros, 0);
    linha->addStretch(1);

    // Fires for changes made by code as well as by the user, hence the two guards: one for filling
    // the form, one for the emptying done by the end-of-edit check.
    connect(tsgParametros, &QTableWidget::itemChanged, this, [this] {
        if (Preenchendo() || m_checando)
            return;
        DefinirSalvo(false);
    });
    // The casts give the braced list a single element type; the masked edits and the plain ones
    // would not deduce together.
    for (QLineEdit *e : {static_cast<QLineEdit *>(meData), static_cast<QLineEdit *>(meHora), edtNumMedicao,
                         edtProfundidade})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!Preenchendo())
                DefinirSalvo(false);
        });
    for (QComboBox *c : {cbPosHorizColeta, cbPosVertColeta, cbChoveu})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!Preenchendo())
                DefinirSalvo(false);
        });
}

// Fills what the constructor left empty. Signals are blocked around each fill, so loading choices
// and titles does not count as an edit.
void TFormQualAgua::Configurar()
{
    TFormMedicao::Configurar();
    for (auto [combo, dado] : {std::pair{cbPosHorizColeta, DADO_QUALAGUA_POS_HORIZ_COLETA}, std::pair{cbPosVertColeta, DADO_QUALAGUA_POS_VERT_COLETA},
                               std::pair{cbChoveu, DADO_QUALAGUA_CHOVEU}}) {
        // Keeps the earlier blocking state and restores it afterwards, so a block already set by a
        // caller survives.
        const bool b = combo->blockSignals(true);
        PreencherComboDado(combo, dado);
        combo->blockSignals(b);
    }
    const bool b = tsgParametros->blockSignals(true);
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n) {
        const QColor cor = CorGrupo(GrupoLinhaQualAgua(n), palette());
        QTableWidgetItem *numero = tsgParametros->item(n - 1, colNumero);
        QTableWidgetItem *parametro = tsgParametros->item(n - 1, colParametro);
        numero->setText(NumeroLinhaQualAgua(n));
        parametro->setText(TituloLinhaQualAgua(n));
        // The column is 300 pixels wide and long titles end in an ellipsis, so the tooltip gives
        // the whole text.
        parametro->setToolTip(parametro->text());
        numero->setBackground(cor);
        parametro->setBackground(cor);
    }
    tsgParametros->blockSignals(b);
}

QString TFormQualAgua::Valor(int linha) const { return tsgParametros->item(linha - 1, colValor)->text(); }

int TFormQualAgua::Status(int linha) const
{
    return tsgParametros->item(linha - 1, colStatus)->data(Qt::UserRole).toInt();
}

// Setting the text raises itemChanged like a user edit, so callers that are not editing must block
// the grid's signals, as MostrarRegistro does, or set m_checando.
void TFormQualAgua::DefinirValor(int linha, const QString &texto)
{
    tsgParametros->item(linha - 1, colValor)->setText(texto);
}

// The place to change a status from code: it keeps the stored code and the drawn mark in step. The
// same care with itemChanged applies as in DefinirValor.
void TFormQualAgua::DefinirStatus(int linha, int codigo)
{
    QTableWidgetItem *item = tsgParametros->item(linha - 1, colStatus);
    item->setData(Qt::UserRole, codigo);
    item->setData(Qt::DecorationRole, ImagemStatus(codigo));
}

// Checks the line against the station code in the box at this moment. No message means the value
// stands; with a message, the value is removed only if esvaziar is set and otherwise stays as
// typed after the warning.
void TFormQualAgua::tsgParametrosEndCellEdit(int linha)
{
    const TChecagemValor r = ChecarValorQualAgua(edtEstacaoCodigo->text(), linha, Valor(linha));
    if (r.mensagem.isEmpty())
        return;
    MostrarAviso(r.mensagem, QStringLiteral("Aviso"));
    if (r.esvaziar) {
        // Emptying the cell changes only the grid: no new check, no mark.
        m_checando = true;
        DefinirValor(linha, QString());
        m_checando = false;
    }
}

// Takes a snapshot of the window as text, with no conversion or check. The two lists are filled in
// line order, so line n is at index n - 1, the same layout MostrarRegistro reads back.
TCamposQualAgua TFormQualAgua::Campos() const
{
    TCamposQualAgua c;
    c.data = LimparMascaraData(meData->TextoMascara());
    c.hora = LimparMascaraHora(meHora->TextoMascara());
    c.numMedicao = edtNumMedicao->text();
    c.posHoriz = ObterValorComboTexto(cbPosHorizColeta);
    c.posVert = ObterValorComboTexto(cbPosVertColeta);
    c.choveu = ObterValorComboTexto(cbChoveu);
    c.profundidade = edtProfundidade->text();
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n) {
        c.valores << Valor(n);
        c.status << Status(n);
    }
    return c;
}

// Stops if the common part fails or the record is of another type. A false return does not mean
// the record is unchanged, since the last checks run after the fields have been written.
bool TFormQualAgua::LerRegistro(TBRegistro &registro)
{
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    auto *r = dynamic_cast<TBQualAgua *>(&registro);
    if (!r)
        return false;
    return LerComValidacao([&] {
        const TCamposQualAgua c = Campos();
        // Comes before the write, so a validation that throws leaves the water-quality fields as
        // they were.
        ValidarCamposQualAgua(c);
        GravarCamposQualAgua(*r, c);
        // Reads the date from the record, so it has to follow GravarCamposQualAgua.
        ChecarFaixaData(DADO_QUALAGUA_DATA, r->Data);
        return ChecarEstacao(*r);
    });
}

// The common part is shown even when the record is of another type; only the water-quality fields
// are then left alone.
void TFormQualAgua::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBQualAgua *>(&registro);
    if (!r)
        return;
    const TBMetaDados &m = MetaDados();
    meData->setText(m.FormatarDado(DADO_QUALAGUA_DATA, r->Data));
    meHora->setText(m.FormatarDado(DADO_QUALAGUA_HORA, r->Hora));
    edtNumMedicao->setText(m.FormatarDado(DADO_QUALAGUA_NUM_MEDICAO, r->NumMedicao));
    SelecionarValorCombo(cbPosHorizColeta, r->PosHorizColeta);
    SelecionarValorCombo(cbPosVertColeta, r->PosVertColeta);
    SelecionarValorCombo(cbChoveu, r->Choveu);
    edtProfundidade->setText(m.FormatarDado(DADO_QUALAGUA_PROFUNDIDADE, r->Profundidade));
    const TGradeQualAgua g = GradeDoRegistro(*r);
    // Filling writes a text, a code and a picture for each line; the block keeps all of them from
    // reaching the itemChanged handler.
    const bool b = tsgParametros->blockSignals(true);
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n) {
        // value() gives an empty text, and code 0 below, for a line missing from the grid data, so
        // such a line is cleared and does not keep what the previous record showed.
        DefinirValor(n, g.valores.value(n - 1));
        DefinirStatus(n, g.status.value(n - 1));
    }
    tsgParametros->blockSignals(b);
    tsgParametros->viewport()->update();
}

std::unique_ptr<TBRegistro> TFormQualAgua::CriarRegistro() { return std::make_unique<TBQualAgua>(); }

// Looks up the record whose key is typed in the window: station, consistency level, date and hour.
// Returns null if a key check fails, before any search is made.
std::unique_ptr<TBRegistro> TFormQualAgua::SelecionarRegistro()
{
    const QString data = LimparMascaraData(meData->TextoMascara());
    const QString hora = LimparMascaraHora(meHora->TextoMascara());
    // The checks get the texts as typed; the conversions for the search come after they pass. With
    // no level selected the index is -1, and NULO_INT goes to the key check in place of a combo
    // value.
    if (!LerComValidacao([&] {
            ChecarChaveMedicao(edtEstacaoCodigo->text(),
                               cbNivelConsistencia->currentIndex() < 0 ? NULO_INT
                                                                       : ObterValorCombo(cbNivelConsistencia));
            MetaDados().ChecarDado(DADO_QUALAGUA_DATA, data);
            MetaDados().ChecarDado(DADO_QUALAGUA_HORA, hora);
            return true;
        }))
        return nullptr;
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    return BuscarQualAgua(area, temporario, removido, ConverterInteiro(edtEstacaoCodigo->text()),
                          ObterValorCombo(cbNivelConsistencia), ConverterData(data), ConverterHora(hora));
}

// Puts the common text first, then each box with its label. Combos give the text on display here,
// where Campos takes their values, and all the grid lines are handed over, blank ones included.
QString TFormQualAgua::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicao::TextoDados());
    TTextoQualAgua d;
    d.data = {lblData->text(), LimparMascaraData(meData->TextoMascara())};
    d.hora = {lblHora->text(), LimparMascaraHora(meHora->TextoMascara())};
    d.numMedicao = {lblNumMedicao->text(), edtNumMedicao->text()};
    d.posHoriz = {lblPosHorizColeta->text(), cbPosHorizColeta->currentText().trimmed()};
    d.posVert = {lblPosVertColeta->text(), cbPosVertColeta->currentText().trimmed()};
    d.choveu = {lblChoveu->text(), cbChoveu->currentText().trimmed()};
    d.profundidade = {lblProfundidade->text(), edtProfundidade->text()};
    for (int c = 0; c < 4; ++c)
        d.titulos << tsgParametros->horizontalHeaderItem(c)->text();
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n) {
        d.numeros << tsgParametros->item(n - 1, colNumero)->text();
        d.parametros << tsgParametros->item(n - 1, colParametro)->text();
        d.valores << Valor(n);
        d.status << Status(n);
    }
    TextoQualAgua(t, d);
    return t.Texto();
}

TDadosRelQualAgua TFormQualAgua::DadosRelatorioQualAgua() const
{
    TDadosRelQualAgua d;
    // Assigns just the base part of d, so the common report data is filled in one step and the
    // water-quality fields are added below.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    d.posHorizColeta = cbPosHorizColeta->currentText().trimmed();
    d.posVertColeta = cbPosVertColeta->currentText().trimmed();
    d.choveu = cbChoveu->currentText().trimmed();
    d.profundidade = edtProfundidade->text();
    for (int n = 1; n <= LINHAS_QUALAGUA; ++n) {
        const QString valor = Valor(n);
        const int status = Status(n);
        // Lines with neither a value nor a mark are left out, so positions in d.linhas do not
        // match grid rows; each entry therefore carries its own number and title. The status goes
        // in as its mark text, not its code.
        if (LinhaComDadoQualAgua(valor, status))
            d.linhas << QStringList{tsgParametros->item(n - 1, colNumero)->text(),
                                    tsgParametros->item(n - 1, colParametro)->text(), valor,
                                    SimbolosStatus::QualAgua(status)};
    }
    return d;
}

QList<TCampoRelatorio> TFormQualAgua::CamposRelatorio() const
{
    return CamposDataHoraNumero(meData->TextoMascara(), meHora->TextoMascara(), edtNumMedicao->text());
}

// The report gets a copy of the data gathered now, so later edits in the window do not change it.
std::unique_ptr<TRepDados> TFormQualAgua::CriarRelatorio()
{
    auto r = std::make_unique<TRepQualAgua>(DadosRelatorioQualAgua());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
// Gives the form the signature the editor registration below expects; the record passes to the
// form, which owns it from then on.
void AbrirFormQualAgua(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormQualAgua(std::move(registro)));
}
}  // namespace

// Ties this record kind to its opening function, so the form is reached by kind and not by class
// name.
REGISTRAR_EDITOR(tregQualAgua, AbrirFormQualAgua)
