/*
 * Builds the particle-size measurement window, moves its fields to and from a TBGranulometria
 * record, and recomputes the derived figures while the user types. The constructor creates the
 * controls first and connects their signals last, so building the window triggers no handler.
 * Typing in the first grid of a block recomputes that block's other three grids, and typing in one
 * of four bed-load inputs recomputes the bed-load result. CamposJanela gathers the screen for
 * validation and saving, and MostrarRegistro does the reverse with recalculation held off by
 * m_calculando. The copy text and the report read the controls directly, so they show what is on
 * screen, saved or not.
 */
#include "editors/FormGranulometria.h"

#include "calc/Granulometria.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "data/BuscasRegistro.h"
#include "editors/logic/RepGranulometria.h"
#include "shell/TravaLeitura.h"
#include "shell/ComboDado.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/LimiteTexto.h"
#include "shell/logic/Despacho.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Base widths of the label and value columns, one row per grid of a block. NovaGradeGranulometria
// adds 24 and 30 pixels to them, so the first grid gets 78 + 24 = 102 and 120 + 30 = 150.
const int LARGURAS[4][2] = {{78, 120}, {102, 40}, {110, 40}, {90, 80}};

// Creates one two-column grid, with fixed labels on the left and values on the right. Every cell
// gets an item, even when blank, because the methods that read or write the grids dereference
// item(r, 1) without a null check. The indice argument only selects the row of LARGURAS.
QTableWidget *NovaGradeGranulometria(QWidget *pai, const QString &nome, const TGradeGranulometria &g, int indice, bool editavel)
{
    auto *t = new QTableWidget(int(g.textos.size()), 2, pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels({g.titulo1, g.titulo2});
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setColumnWidth(0, LARGURAS[indice][0] + 24);
    t->setColumnWidth(1, LARGURAS[indice][1] + 30);
    // With both scroll bars off, a row outside the widget could not be reached by scrolling, so
    // the fixed size set at the end has to cover all the rows.
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setWordWrap(false);
    const QColor cinza = pai->palette().color(QPalette::Button);
    for (int r = 0; r < g.textos.size(); ++r) {
        auto *fixo = new QTableWidgetItem(g.textos[r]);
        fixo->setFlags(Qt::ItemIsEnabled);
        fixo->setTextAlignment(Qt::AlignCenter);
        fixo->setBackground(cinza);
        t->setItem(r, 0, fixo);
        auto *valor = new QTableWidgetItem;
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Editable cells keep the normal background. Computed ones lose the editable flag and take
        // the button colour, so they look like the label column.
        if (editavel) {
            valor->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
        } else {
            valor->setFlags(Qt::ItemIsEnabled);
            valor->setBackground(cinza);
        }
        t->setItem(r, 1, valor);
    }
    // The 20 here must match the default section size set above: five rows, for example, need 100
    // pixels plus the header and a 4-pixel allowance for the frame. Changing one without the other
    // cuts rows off or leaves a gap.
    t->setFixedSize(t->columnWidth(0) + t->columnWidth(1) + 4,
                    t->horizontalHeader()->sizeHint().height() + 20 * int(g.textos.size()) + 4);
    return t;
}
}  // namespace

// Takes ownership of the record and hands it to the base form before any control exists. The
// identification row, the survey box and the block tabs are laid out in that order, and the edit
// and combo signals are connected at the end.
TFormGranulometria::TFormGranulometria(std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormMedicao(std::move(registro), parent)
{
    setObjectName(QStringLiteral("FormGranulometria"));
    pgcRegistro->setTabText(0, QStringLiteral("Granulometria"));
    // The level is hidden and disabled, not removed: SelecionarRegistro still reads its value from
    // this combo, so it must go on existing.
    lblNivelConsistencia->hide();
    cbNivelConsistencia->hide();
    cbNivelConsistencia->setEnabled(false);
    auto *ident = LinhaIdentificacao();
    lblData = NovoRotulo(gbIdentificacao, QStringLiteral("lblData"), QStringLiteral("Data:"));
    meData = new TEditMascara(TEditMascara::MascaraData(), gbIdentificacao);
    MarcarCampoChave(meData);
    meData->setObjectName(QStringLiteral("meData"));
    meData->setFixedWidth(90);
    lblHoraInicial =
        NovoRotulo(gbIdentificacao, QStringLiteral("lblHoraInicial"), QStringLiteral("Hora inicial/final:"));
    meHoraInicial = new TEditMascara(QStringLiteral("99:99;_"), gbIdentificacao);
    MarcarCampoChave(meHoraInicial);
    meHoraInicial->setObjectName(QStringLiteral("meHoraInicial"));
    meHoraInicial->setFixedWidth(50);
    lblHoraFinal = NovoRotulo(gbIdentificacao, QStringLiteral("lblHoraFinal"), QStringLiteral(" / "));
    meHoraFinal = new TEditMascara(QStringLiteral("99:99;_"), gbIdentificacao);
    meHoraFinal->setObjectName(QStringLiteral("meHoraFinal"));
    meHoraFinal->setFixedWidth(50);
    ident->addWidget(lblData, 0, 2);
    ident->addWidget(meData, 0, 3);
    ident->addWidget(lblHoraInicial, 0, 4);
    ident->addWidget(meHoraInicial, 0, 5);
    ident->addWidget(lblHoraFinal, 0, 6);
    ident->addWidget(meHoraFinal, 0, 7);
    ident->setColumnStretch(8, 1);

    gbLevantamento = new QGroupBox(QStringLiteral("Levantamento"), TFormRegistro::Campos());
    gbLevantamento->setObjectName(QStringLiteral("gbLevantamento"));
    auto *gl = new QGridLayout(gbLevantamento);
    const auto edicao = [this](const char *nome, int largura) {
        return NovaEdicao(gbLevantamento, QString::fromLatin1(nome), largura);
    };
    edtCota = edicao("edtCota", 80);
    edtLargura = edicao("edtLargura", 80);
    cbTipoAmostra = NovoCombo(gbLevantamento, QStringLiteral("cbTipoAmostra"), 100);
    edtTipoColeta = edicao("edtTipoColeta", 160);
    edtTipoColeta->setAlignment(Qt::AlignLeft);
    LimitarTamanho(edtTipoColeta, 50);
    edtTipoEquip = edicao("edtTipoEquip", 160);
    edtTipoEquip->setAlignment(Qt::AlignLeft);
    LimitarTamanho(edtTipoEquip, 50);
    edtProfTotal = edicao("edtProfTotal", 80);
    edtOrdemColeta = edicao("edtOrdemColeta", 80);
    edtDistPTOInicial = edicao("edtDistPTOInicial", 80);
    cbChuvaUlt48 = NovoCombo(gbLevantamento, QStringLiteral("cbChuvaUlt48"), 100);
    // The order of this table sets the position on screen, three pairs to a row: entry 4 goes to
    // row 4 / 3 = 1, with its label in column (4 % 3) * 2 = 2 and its control in column 3.
    // Levantamento follows the same order, and DadosRelatorioGranulometria repeats it by hand, so
    // a new field has to be added there too.
    const std::pair<const char *, QWidget *> levantamento[] = {
        {"Cota (cm):", edtCota},           {"Largura (m):", edtLargura},
        {"Tipo de amostra:", cbTipoAmostra}, {"Tipo de coleta:", edtTipoColeta},
        {"Tipo de equip.:", edtTipoEquip}, {"Prof. total (m):", edtProfTotal},
        {"Ordem da coleta:", edtOrdemColeta}, {"Dist. PTO inicial (m):", edtDistPTOInicial},
        {"Chuva últ. 48 h:", cbChuvaUlt48}};
    int i = 0;
    for (const auto &[texto, controle] : levantamento) {
        auto *rotulo = NovoRotulo(gbLevantamento, QStringLiteral("lbl") + controle->objectName().mid(3),
                                  QString::fromUtf8(texto));
        // These two lists grow together, so one index gives a label and its control. Levantamento
        // depends on that.
        m_rotulosLevantamento << rotulo;
        m_controlesLevantamento << controle;
        gl->addWidget(rotulo, i / 3, (i % 3) * 2);
        gl->addWidget(controle, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    gl->setColumnStretch(6, 1);
    Corpo()->addWidget(gbLevantamento);

    pgcGran = new QTabWidget(TFormRegistro::Campos());
    pgcGran->setObjectName(QStringLiteral("pgcGran"));
    Corpo()->addWidget(pgcGran, 1);
    // One scrollable tab per block, each with its own four grids. Other methods loop over blocks 0
    // to 2 with a fixed count, so BlocosGranulometria must supply those three or they would use
    // grids that were not created.
    for (int b = 0; b < BlocosGranulometria().size(); ++b) {
        const TBlocoGranulometria &bloco = BlocosGranulometria()[b];
        auto *rolagem = new QScrollArea(pgcGran);
        rolagem->setObjectName(QStringLiteral("tsh") + bloco.nome);
        rolagem->setWidgetResizable(true);
        auto *pagina = new QWidget;
        auto *lp = new QVBoxLayout(pagina);
        // Only the second block carries the bed-load fields. They are created in the order of
        // CamposArraste, and the rest of the class pairs edtArrasteCampos with that list by index.
        if (b == 1) {
            gbMatArraste = new QGroupBox(pagina);
            gbMatArraste->setObjectName(QStringLiteral("gbMatArraste"));
            auto *ga = new QGridLayout(gbMatArraste);
            int k = 0;
            for (const TCampoArraste &c : CamposArraste()) {
                auto *e = NovaEdicao(gbMatArraste, c.edicao, 80);
                auto *rotulo = NovoRotulo(gbMatArraste, QStringLiteral("lbl") + c.edicao.mid(3), c.rotulo);
                ga->addWidget(rotulo, k / 3, (k % 3) * 2);
                ga->addWidget(e, k / 3, (k % 3) * 2 + 1);
                edtArrasteCampos << e;
                ++k;
            }
            ga->setColumnStretch(6, 1);
            // The last entry of CamposArraste has to be the computed result, since that edit
            // becomes the read-only output written by CalcularArraste.
            edtArraste = edtArrasteCampos.last();
            edtArraste->setReadOnly(true);
            // Click focus keeps the result out of the Tab order while its text can still be
            // selected and copied with the mouse.
            edtArraste->setFocusPolicy(Qt::ClickFocus);
            QPalette p = edtArraste->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            edtArraste->setPalette(p);
            lp->addWidget(gbMatArraste);
        }
        auto *linha = new QHBoxLayout;
        lp->addLayout(linha);
        for (int g = 0; g < 4; ++g) {
            const TGradeGranulometria &grade = GradesGranulometria()[g];
            // Only grid 0 of each block takes typing; grids 1 to 3 hold results.
            m_grades[b][g] = NovaGradeGranulometria(pagina, QStringLiteral("tsg") + grade.prefixo + bloco.nome, grade, g, g == 0);
            linha->addWidget(m_grades[b][g], 0, Qt::AlignTop);
        }
        linha->addStretch(1);
        lp->addStretch(1);
        rolagem->setWidget(pagina);
        pgcGran->addTab(rolagem, bloco.aba);
        // Only the input grid is connected, so results written to grids 1 to 3 do not come back
        // here. The m_calculando test matters when MostrarRegistro fills the input grid: without
        // it, each cell written would start a calculation on a half-filled column.
        connect(m_grades[b][0], &QTableWidget::itemChanged, this, [this, b] {
            if (m_calculando || Preenchendo())
                return;
            DefinirSalvo(false);
            CalcularGranulometria(b);
        });
    }

    // Shared by the plain fields: a change marks the record as unsaved unless the form itself is
    // filling them.
    const auto alterado = [this] {
        if (!Preenchendo())
            DefinirSalvo(false);
    };
    for (QLineEdit *e : {static_cast<QLineEdit *>(meData), static_cast<QLineEdit *>(meHoraInicial),
                         static_cast<QLineEdit *>(meHoraFinal), edtCota, edtLargura, edtTipoColeta, edtTipoEquip,
                         edtProfTotal, edtOrdemColeta, edtDistPTOInicial})
        connect(e, &QLineEdit::textChanged, this, alterado);
    for (QComboBox *c : {cbTipoAmostra, cbChuvaUlt48})
        connect(c, &QComboBox::currentIndexChanged, this, alterado);
    for (int k = 0; k < edtArrasteCampos.size(); ++k) {
        const int dado = CamposArraste()[k].dado;
        // Just these four fields feed the calculation. The result edit is connected in this loop
        // too, but entrada is false for it, so writing the result marks the record unsaved and
        // does not start another calculation.
        const bool entrada = dado == DADO_GRANULOMETRIA_ARRASTE_LARG_RIO || dado == DADO_GRANULOMETRIA_ARRASTE_LARG_EQUIP ||
                             dado == DADO_GRANULOMETRIA_ARRASTE_PESO_MAT || dado == DADO_GRANULOMETRIA_ARRASTE_TEMPO_COLETA;
        connect(edtArrasteCampos[k], &QLineEdit::textChanged, this, [this, alterado, entrada] {
            alterado();
            if (entrada)
                CalcularArraste();
        });
    }
}

void TFormGranulometria::Configurar()
{
    TFormMedicao::Configurar();
    for (auto [combo, dado] : {std::pair{cbTipoAmostra, DADO_GRANULOMETRIA_TIPO_AMOSTRA}, std::pair{cbChuvaUlt48, DADO_GRANULOMETRIA_CHUVA_ULT48}}) {
        // Adding items to an empty combo moves its current index and emits currentIndexChanged,
        // which could mark the record as changed. Signals are blocked meanwhile, and the earlier
        // blocking state is then restored.
        const bool b = combo->blockSignals(true);
        PreencherComboDado(combo, dado);
        combo->blockSignals(b);
    }
}

// Returns the value column of the four grids as one flat list: all rows of grid 0, then grid 1,
// and so on. MostrarRegistro consumes its list in the same order, so both loops must change
// together.
QStringList TFormGranulometria::ValoresBloco(int bloco) const
{
    QStringList v;
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < m_grades[bloco][g]->rowCount(); ++r)
            v << m_grades[bloco][g]->item(r, 1)->text();
    return v;
}

// Recomputes grids 1 to 3 of a block from the first NUM_PENEIRAS values of its grid 0. The leading
// :: on the inner call selects the free function; without it the name would resolve to this
// method.
void TFormGranulometria::CalcularGranulometria(int bloco)
{
    QStringList p;
    for (int r = 0; r < NUM_PENEIRAS; ++r)
        p << m_grades[bloco][0]->item(r, 1)->text();
    const TResultadoGranulometria res = ::CalcularGranulometria(p, BlocosGranulometria()[bloco].dadoPrimeiro);
    // The position in this array is the grid number minus one: tipos fills grid 1, entreDiametros
    // grid 2 and diametros grid 3. Reading with value(r) gives an empty text past the end of a
    // list, so a shorter result clears the remaining rows.
    const QStringList *listas[] = {&res.tipos, &res.entreDiametros, &res.diametros};
    m_calculando = true;
    for (int g = 1; g < 4; ++g)
        for (int r = 0; r < m_grades[bloco][g]->rowCount(); ++r)
            m_grades[bloco][g]->item(r, 1)->setText(listas[g - 1]->value(r));
    m_calculando = false;
}

// Passes the fields at positions 1, 2, 3 and 7 to the free function of the same name and shows the
// answer. The positions follow CamposArraste, so reordering that list would feed the wrong fields
// here.
void TFormGranulometria::CalcularArraste()
{
    edtArraste->setText(::CalcularArraste(edtArrasteCampos[1]->text(), edtArrasteCampos[2]->text(),
                                          edtArrasteCampos[3]->text(), edtArrasteCampos[7]->text()));
}

// Takes a snapshot of the window as text, with no validation. Dates and hours pass through the
// mask cleaners first, so that mask characters do not travel with the value.
TCamposGranulometria TFormGranulometria::CamposJanela() const
{
    TCamposGranulometria c;
    c.data = LimparMascaraData(meData->TextoMascara());
    c.horaInicial = LimparMascaraHora(meHoraInicial->TextoMascara());
    c.horaFinal = LimparMascaraHora(meHoraFinal->TextoMascara());
    c.cota = edtCota->text();
    c.largura = edtLargura->text();
    c.tipoAmostra = ObterValorComboTexto(cbTipoAmostra);
    c.tipoColeta = edtTipoColeta->text();
    c.tipoEquip = edtTipoEquip->text();
    c.profTotal = edtProfTotal->text();
    c.ordemColeta = edtOrdemColeta->text();
    c.distPTOInicial = edtDistPTOInicial->text();
    c.chuvaUlt48 = ObterValorComboTexto(cbChuvaUlt48);
    for (QLineEdit *e : edtArrasteCampos)
        c.arraste << e->text();
    for (int b = 0; b < 3; ++b)
        c.blocos << ValoresBloco(b);
    return c;
}

bool TFormGranulometria::LerRegistro(TBRegistro &registro)
{
    // The level combo is hidden: the record keeps the level it was shown with.
    if (!TFormMedicao::LerRegistro(registro))
        return false;
    // A record of another type is refused here, after the base class has already read its own
    // fields into it.
    auto *r = dynamic_cast<TBGranulometria *>(&registro);
    if (!r)
        return false;
    // The typed texts are validated before being written to the record. The date range and the
    // station are checked afterwards because they need the converted values in r, so a false
    // return does not mean that the record was left untouched.
    return LerComValidacao([&] {
        const TCamposGranulometria c = CamposJanela();
        ValidarCamposGranulometria(c);
        GravarCamposGranulometria(*r, c);
        ChecarFaixaData(DADO_GRANULOMETRIA_DATA, r->Data);
        return ChecarEstacao(*r);
    });
}

void TFormGranulometria::MostrarRegistro(const TBRegistro &registro)
{
    TFormMedicao::MostrarRegistro(registro);
    const auto *r = dynamic_cast<const TBGranulometria *>(&registro);
    if (!r)
        return;
    const TCamposGranulometria c = CamposDoRegistro(*r);
    meData->setText(c.data);
    meHoraInicial->setText(c.horaInicial);
    meHoraFinal->setText(c.horaFinal);
    edtCota->setText(c.cota);
    edtLargura->setText(c.largura);
    // Combos are selected from the record's own value, while the edits use the texts prepared by
    // CamposDoRegistro.
    SelecionarValorCombo(cbTipoAmostra, r->TipoAmostra);
    edtTipoColeta->setText(c.tipoColeta);
    edtTipoEquip->setText(c.tipoEquip);
    edtProfTotal->setText(c.profTotal);
    edtOrdemColeta->setText(c.ordemColeta);
    edtDistPTOInicial->setText(c.distPTOInicial);
    SelecionarValorCombo(cbChuvaUlt48, r->ChuvaUlt48);
    // The inputs recompute the discharge as they are written; the stored one is written last.
    for (int k = 0; k < edtArrasteCampos.size(); ++k)
        edtArrasteCampos[k]->setText(c.arraste.value(k));
    // Shows the derived values that came with the record instead of recomputing them. The counter
    // k runs on across the four grids, in the order of ValoresBloco, and a missing block or value
    // leaves its cell empty.
    m_calculando = true;
    for (int b = 0; b < 3; ++b) {
        int k = 0;
        for (int g = 0; g < 4; ++g)
            for (int row = 0; row < m_grades[b][g]->rowCount(); ++row)
                m_grades[b][g]->item(row, 1)->setText(c.blocos.value(b).value(k++));
    }
    m_calculando = false;
}

std::unique_ptr<TBRegistro> TFormGranulometria::CriarRegistro()
{
    auto r = std::make_unique<TBGranulometria>();
    // The user has no visible combo to choose a level, so a new record whose level is null starts
    // as NIVEL_BRUTO. A level that is already set is kept.
    if (EhNulo(r->NivelConsistencia))
        r->NivelConsistencia = NIVEL_BRUTO;
    return r;
}

// Looks up the record matching the key typed in the window: station, level and date, within the
// area given by AreaDaBusca. Returns null without searching when the date fails its check or the
// station code does not convert to a number.
std::unique_ptr<TBRegistro> TFormGranulometria::SelecionarRegistro()
{
    const QString data = LimparMascaraData(meData->TextoMascara());
    if (!ChecarChave(DADO_GRANULOMETRIA_DATA, data))
        return nullptr;
    const int estacao = ConverterInteiro(edtEstacaoCodigo->text());
    if (EhNulo(estacao))
        return nullptr;
    int area = 0, temporario = 0, removido = 0;
    AreaDaBusca(area, temporario, removido);
    return BuscarGranulometria(area, temporario, removido, estacao, ObterValorCombo(cbNivelConsistencia),
                               ConverterData(data));
}

QList<TCampoTexto> TFormGranulometria::Levantamento() const
{
    QList<TCampoTexto> l;
    for (int i = 0; i < m_rotulosLevantamento.size(); ++i) {
        QWidget *w = m_controlesLevantamento[i];
        // Anything that is not a combo is cast to QLineEdit unchecked, so the constructor's table
        // may hold only those two kinds of control.
        const QString valor = qobject_cast<QComboBox *>(w) ? static_cast<QComboBox *>(w)->currentText().trimmed()
                                                           : static_cast<QLineEdit *>(w)->text();
        l << TCampoTexto{m_rotulosLevantamento[i]->text(), valor};
    }
    return l;
}

// Builds the copy text with the base form's part first, then the survey, bed-load and grid values.
// Labels come from the controls or from CamposArraste, so they match the window.
QString TFormGranulometria::TextoDados()
{
    TTextoCopia t(SeparadorCampos);
    t.Linha(TFormMedicao::TextoDados());
    TTextoGranulometria d;
    d.data = {lblData->text(), LimparMascaraData(meData->TextoMascara())};
    d.rotuloHoras = lblHoraInicial->text();
    d.horaInicial = LimparMascaraHora(meHoraInicial->TextoMascara());
    d.horaFinal = LimparMascaraHora(meHoraFinal->TextoMascara());
    d.levantamento = Levantamento();
    for (int k = 0; k < edtArrasteCampos.size(); ++k)
        d.arraste << TCampoTexto{CamposArraste()[k].rotulo, edtArrasteCampos[k]->text()};
    for (int b = 0; b < 3; ++b)
        d.blocos << ValoresBloco(b);
    TextoGranulometria(t, d);
    return t.Texto();
}

TDadosRelGranulometria TFormGranulometria::DadosRelatorioGranulometria() const
{
    TDadosRelGranulometria d;
    // Assigns only the base part of d from the general report data; the fields specific to this
    // report are filled below.
    static_cast<TDadosRelMedicao &>(d) = DadosRelatorio();
    // Values only, without labels, so their position is what identifies them. The order must stay
    // that of the constructor's table.
    d.levantamento = {edtCota->text(),        edtLargura->text(),   cbTipoAmostra->currentText().trimmed(),
                      edtTipoColeta->text(),  edtTipoEquip->text(), edtProfTotal->text(),
                      edtOrdemColeta->text(), edtDistPTOInicial->text(), cbChuvaUlt48->currentText().trimmed()};
    for (const QLineEdit *e : edtArrasteCampos)
        d.arraste << e->text();
    for (int b = 0; b < 3; ++b)
        for (int g = 0; g < 4; ++g) {
            const QTableWidget *t = Grade(b, g);
            for (int r = 0; r < GradesGranulometria()[g].textos.size(); ++r)
                d.grades[b][g] << t->item(r, 1)->text();
        }
    return d;
}

QList<TCampoRelatorio> TFormGranulometria::CamposRelatorio() const
{
    // Both hours share one entry, giving for example "07:00 / 08:30". The separator is added even
    // if an hour is blank.
    return {{QStringLiteral("Data:"), QStringLiteral("qrlData"), LimparMascaraData(meData->TextoMascara())},
            {QStringLiteral("Hora inicial/final:"), QStringLiteral("qrlHoraInicial"),
             LimparMascaraHora(meHoraInicial->TextoMascara()) + QStringLiteral(" / ") +
                 LimparMascaraHora(meHoraFinal->TextoMascara())}};
}

std::unique_ptr<TRepDados> TFormGranulometria::CriarRelatorio()
{
    // The report receives the data gathered at this moment, so later edits in the window do not
    // reach it.
    auto r = std::make_unique<TRepGranulometria>(DadosRelatorioGranulometria());
    r->CaptionJanela = windowTitle();
    return r;
}

namespace {
// Moves the record into a new form and passes that form to AbrirFilho as a raw pointer.
void AbrirFormGranulometria(std::unique_ptr<TBRegistro> registro)
{
    AbrirFilho(new TFormGranulometria(std::move(registro)));
}
}  // namespace

// AbrirFormGranulometria has internal linkage, so this registration has to stay in the same source
// file, after the function.
REGISTRAR_EDITOR(tregGranulometria, AbrirFormGranulometria)
