/*
 * Builds an editor window at run time from a field table: the constructor makes a row of widgets
 * for each field, and three lists parallel to the table keep the boxes, name boxes and buttons
 * under the field's index. Data passes both ways through a TTelaCatalogo: a record becomes screen
 * values that AplicarTela writes, and Tela collects them again for reading into a record, for text
 * output and for additions to the state grid. While m_aplicando is up, box changes do not clear
 * the saved mark. A static initializer registers AbrirFormCatalogo as the editor of each
 * configured kind.
 */
#include "inventory/FormCatalogo.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/DadosRecusados.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "data/TamanhoColunas.h"
#include "shell/TravaLeitura.h"
#include "shell/CaixaTexto.h"
#include "shell/ComboDado.h"
#include "shell/logic/RepDados.h"
#include "shell/FormPrincipal.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/LimiteTexto.h"
#include "shell/MarcaCampo.h"
#include "shell/SaidaCaixa.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace {

// The longest text a box takes: the field's own limit, else the item's size
// for a text (or its column's, when that is smaller), the digits of its
// maximum for a code.
int TamanhoCaixa(const TCampoCatalogo &c)
{
    if (c.tamanhoCaixa > 0)
        return c.tamanhoCaixa;
    const TBMetaDado *m = MetaDados().MetaDado(c.dado);
    if (!m)
        return 0;
    if (c.tipo == TTipoCampoCatalogo::Texto)
        return TamanhoTexto(c.dado, m->Tabela, m->Campo);
    return 0;
}

// Makes a group's object name from its caption by folding ç and ã and dropping the spaces:
// "Localização" gives "gbLocalizacao". Other accented letters would stay in the name.
QString NomeGrupo(const QString &grupo)
{
    QString n = grupo;
    n.replace(QStringLiteral("ç"), QStringLiteral("c")).replace(QStringLiteral("ã"), QStringLiteral("a"));
    n.remove(' ');
    return QStringLiteral("gb") + n;
}

}  // namespace

// The field table is kept by reference, not copied, so it has to outlive the window. The record's
// ownership goes on to the base window.
TFormCatalogo::TFormCatalogo(const TConfigCatalogo &config, std::unique_ptr<TBRegistro> registro, QWidget *parent)
    : TFormRegistro(std::move(registro), parent), m_config(config)
{
    setObjectName(QString(config.classe).replace(QStringLiteral("TForm"), QStringLiteral("Form")));
    pgcRegistro->setTabText(0, config.aba);
    auto *corpo = new QVBoxLayout(Campos());
    QWidget *c = Campos();

    // Both maps are keyed by the group's caption, so fields of one group share a group box even
    // when they stand apart in the table. The groups appear in the order of their first fields.
    QMap<QString, QGridLayout *> grades;
    QMap<QString, int> linhas;
    for (int i = 0; i < config.campos.size(); ++i) {
        const TCampoCatalogo &f = config.campos[i];
        QGridLayout *g = grades.value(f.grupo);
        if (!g) {
            auto *gb = new QGroupBox(f.grupo, c);
            gb->setObjectName(NomeGrupo(f.grupo));
            g = new QGridLayout(gb);
            // The grid's columns are label, code box, "..." button and name; the name column takes
            // the spare width.
            g->setColumnStretch(3, 1);
            grades[f.grupo] = g;
            corpo->addWidget(gb);
        }
        QWidget *gb = g->parentWidget();
        // A caption not yet in the map starts at 0, so a group's first field lands on row 0 and
        // the next on row 1.
        const int linha = linhas[f.grupo]++;
        auto *rotulo = new QLabel(f.legenda, gb);
        g->addWidget(rotulo, linha, 0);
        QWidget *caixa;
        if (f.tipo == TTipoCampoCatalogo::Lista) {
            auto *cb = new QComboBox(gb);
            cb->setObjectName(f.caixa);
            connect(cb, &QComboBox::currentIndexChanged, this, [this] { CaixaChange(); });
            caixa = cb;
            g->addWidget(cb, linha, 1, 1, 2);
        } else {
            auto *e = NovaCaixaTexto(gb, f.caixa, TamanhoCaixa(f));
            connect(e, &QLineEdit::textChanged, this, [this] { CaixaChange(); });
            caixa = e;
            // A text takes columns 1 to 3, the cells that a foreign key needs for its button and
            // name box, so a foreign key has to be a code field.
            if (f.tipo == TTipoCampoCatalogo::Texto)
                g->addWidget(e, linha, 1, 1, 3);
            else {
                e->setMaximumWidth(110);
                g->addWidget(e, linha, 1);
            }
        }
        rotulo->setBuddy(caixa);
        caixas << caixa;
        if (caixas.size() == 1)
            MarcarCampoChave(caixa);  // Open reads the first box
        if (f.EhChaveEstrangeira()) {
            auto *nome = NovaCaixaTexto(gb, f.caixaNome, 0, true);
            auto *b = NovoBotaoProcurar(gb, f.botao);
            // The index is captured by value; it stays right because the lists are not reordered
            // after the constructor.
            connect(b, &QPushButton::clicked, this, [this, i] { ProcurarClick(i); });
            caixa->installEventFilter(this);
            g->addWidget(b, linha, 2);
            g->addWidget(nome, linha, 3);
            caixasNome << nome;
            botoes << b;
        } else {
            // The null entries keep the three lists in step with the field table: the other
            // methods use one index for all of them and test for null here.
            caixasNome << nullptr;
            botoes << nullptr;
        }
    }

    // For kinds without crossed states tsgEstados stays null, and Tela and AplicarTela skip the
    // grid on that test.
    if (config.estados) {
        auto *gb = new QGroupBox(QStringLiteral("Estados atravessados"), c);
        gb->setObjectName(QStringLiteral("gbEstados"));
        auto *h = new QHBoxLayout(gb);
        tsgEstados = new QTableWidget(0, 2, gb);
        tsgEstados->setObjectName(QStringLiteral("tsgEstados"));
        tsgEstados->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
        tsgEstados->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tsgEstados->setSelectionBehavior(QAbstractItemView::SelectRows);
        tsgEstados->setSelectionMode(QAbstractItemView::SingleSelection);
        tsgEstados->horizontalHeader()->setStretchLastSection(true);
        tsgEstados->verticalHeader()->setVisible(false);
        tsgEstados->setMinimumHeight(140);
        auto *v = new QVBoxLayout;
        btnAdicionar = new QPushButton(QStringLiteral("&Adicionar..."), gb);
        btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
        btnRemover = new QPushButton(QStringLiteral("&Remover"), gb);
        btnRemover->setObjectName(QStringLiteral("btnRemover"));
        v->addWidget(btnAdicionar);
        v->addWidget(btnRemover);
        v->addStretch();
        h->addWidget(tsgEstados, 1);
        h->addLayout(v);
        corpo->addWidget(gb);
        connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
        connect(btnRemover, &QPushButton::clicked, this, [this] { btnRemoverClick(); });
    }
    corpo->addStretch();
}

TFormCatalogo::~TFormCatalogo() = default;

// Gives null for a name the table does not know, and also for a list field, whose box is not a
// QLineEdit.
QLineEdit *TFormCatalogo::Caixa(const QString &nome) const
{
    const int i = m_config.IndiceCampo(nome);
    return i < 0 ? nullptr : qobject_cast<QLineEdit *>(caixas[i]);
}

void TFormCatalogo::Configurar()
{
    TFormRegistro::Configurar();
    // Filling a list changes its current index, which would run CaixaChange and mark a record
    // nobody has touched as altered.
    m_aplicando = true;
    for (int i = 0; i < m_config.campos.size(); ++i)
        if (auto *cb = qobject_cast<QComboBox *>(caixas[i]))
            PreencherComboDado(cb, m_config.campos[i].dado);
    m_aplicando = false;
}

TTelaCatalogo TFormCatalogo::Tela() const
{
    TTelaCatalogo t(m_config);
    for (int i = 0; i < m_config.campos.size(); ++i) {
        if (auto *cb = qobject_cast<QComboBox *>(caixas[i])) {
            // For a list, textos holds the value behind the chosen entry and nomes the text shown;
            // with nothing chosen the name is empty.
            t.textos[i] = ObterValorComboTexto(cb);
            t.nomes[i] = cb->currentIndex() >= 0 ? cb->currentText() : QString();
        } else {
            t.textos[i] = qobject_cast<QLineEdit *>(caixas[i])->text();
            if (caixasNome[i])
                t.nomes[i] = caixasNome[i]->text();
        }
    }
    if (tsgEstados)
        for (int r = 0; r < tsgEstados->rowCount(); ++r) {
            // A table cell that was never given an item returns null, which is read as empty text.
            const QTableWidgetItem *codigo = tsgEstados->item(r, 0), *nome = tsgEstados->item(r, 1);
            t.estados << TLinhaEstado{codigo ? codigo->text() : QString(), nome ? nome->text() : QString()};
        }
    return t;
}

void TFormCatalogo::AplicarTela(const TTelaCatalogo &t)
{
    // The earlier value is put back at the end, not plain false, so a call made while the flag is
    // already up does not lower it for its caller.
    const bool anterior = m_aplicando;
    m_aplicando = true;
    for (int i = 0; i < m_config.campos.size(); ++i) {
        if (auto *cb = qobject_cast<QComboBox *>(caixas[i])) {
            // value(i) gives an empty text when the screen values hold fewer entries than the
            // table has fields.
            SelecionarValorCombo(cb, ConverterInteiro(t.textos.value(i)));
        } else {
            qobject_cast<QLineEdit *>(caixas[i])->setText(t.textos.value(i));
            if (caixasNome[i])
                caixasNome[i]->setText(t.nomes.value(i));
        }
    }
    if (tsgEstados) {
        // The grid is rebuilt from nothing, so the selected row is lost. The table deletes the old
        // items and takes ownership of the new ones.
        tsgEstados->setRowCount(0);
        for (const TLinhaEstado &e : t.estados) {
            const int r = tsgEstados->rowCount();
            tsgEstados->insertRow(r);
            auto *codigo = new QTableWidgetItem(e.codigo);
            codigo->setTextAlignment(Qt::AlignCenter);
            tsgEstados->setItem(r, 0, codigo);
            tsgEstados->setItem(r, 1, new QTableWidgetItem(e.nome));
        }
    }
    m_aplicando = anterior;
}

void TFormCatalogo::CaixaChange()
{
    if (!m_aplicando)
        DefinirSalvo(false);
}

// Does nothing for a box that is not a line edit or has no name box, or for an index out of range.
void TFormCatalogo::CaixaCodigoExit(int campo)
{
    auto *codigo = qobject_cast<QLineEdit *>(caixas.value(campo));
    QLineEdit *nome = caixasNome.value(campo);
    if (!codigo || !nome)
        return;
    ExecutarAoSair(codigo, [this, campo, codigo, nome] {
        // The name box has no change handler in this window, so writing the name leaves the saved
        // mark alone.
        nome->setText(NomeCodigoDigitado(m_config.campos[campo].tipoBusca, codigo->text()));
    });
}

bool TFormCatalogo::eventFilter(QObject *objeto, QEvent *evento)
{
    // The contains test drops other watched objects, for which indexOf would give -1. The event is
    // still passed on below, so the box handles its own loss of focus.
    if (SaiuDaCaixa(evento))
        if (auto *caixa = qobject_cast<QWidget *>(objeto); caixa && caixas.contains(caixa))
            CaixaCodigoExit(int(caixas.indexOf(caixa)));
    return TFormRegistro::eventFilter(objeto, evento);
}

void TFormCatalogo::ProcurarClick(int campo)
{
    const TCampoCatalogo &f = m_config.campos[campo];
    EscolherCodigoNome(f.tipoBusca, qobject_cast<QLineEdit *>(caixas[campo]), caixasNome[campo], f.dadoFormatoBusca,
                       Selecionar);
}

void TFormCatalogo::btnAdicionarClick()
{
    int codigo = NULO_INT;
    double cpf = NULO_REAL;
    QString nome;
    // Anything but 1 counts as cancelled, and a null code adds no row. The cpf variable is there
    // because the dialog's signature asks for it.
    if (Selecionar(tregEstado, codigo, cpf, nome) != 1 || EhNulo(codigo))
        return;
    // The new row goes through the screen values, so it is built just like the loaded ones.
    // AplicarTela suppresses the change handlers, hence the explicit DefinirSalvo afterwards.
    TTelaCatalogo t = Tela();
    t.estados << TLinhaEstado{FormatarReal(ObterFormato(DADO_RIO_ESTADO), codigo), nome};
    AplicarTela(t);
    DefinirSalvo(false);
}

void TFormCatalogo::btnRemoverClick()
{
    if (!tsgEstados || tsgEstados->rowCount() == 0)
        return;
    // Rows are kept in descending order because removing one shifts those below it: of rows 1 and
    // 3, taking 3 first leaves 1 where it was.
    std::set<int, std::greater<int>> linhas;
    for (const QModelIndex &i : tsgEstados->selectionModel()->selectedRows())
        linhas.insert(i.row());
    for (int r : linhas)
        tsgEstados->removeRow(r);
    DefinirSalvo(false);
}

// Starts from the boxes as they stand, not from the record's values, and looks the names up again
// for them.
void TFormCatalogo::MostrarNomesRegistro()
{
    if (!Registro())
        return;
    TTelaCatalogo t = Tela();
    MostrarNomes(m_config, *Registro(), t);
    AplicarTela(t);
}

void TFormCatalogo::MostrarRegistro(const TBRegistro &registro)
{
    TFormRegistro::MostrarRegistro(registro);
    // A record of another kind gets the base window's handling alone, since its fields would not
    // match this table.
    if (registro.TipoRegistro() != m_config.tipo)
        return;
    TTelaCatalogo t = TelaDoRegistro(m_config, registro);
    MostrarNomes(m_config, registro, t);
    AplicarTela(t);
}

bool TFormCatalogo::LerRegistro(TBRegistro &registro)
{
    if (!TFormRegistro::LerRegistro(registro))
        return false;
    if (registro.TipoRegistro() != m_config.tipo)
        return false;
    try {
        LerTela(m_config, Tela(), registro);
    } catch (const EBDadosRecusados &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        // After the message: the refused field marked, with the focus.
        QList<QWidget *> campos;
        // Boxes are gathered in field order; two fields with the same item are both marked, and a
        // refused item without a box is passed over.
        for (int i = 0; i < m_config.campos.size() && i < caixas.size(); ++i)
            if (ex.Dados().contains(m_config.campos[i].dado))
                campos << caixas[i];
        MarcarCamposRecusados(campos);
        return false;
    } catch (const TExcecao &ex) {
        // When the connection is what failed, the invalid-data message is left out, as the typed
        // values are not to blame.
        if (ConexaoPerdida(ex))
            return false;
        MostrarDadoInvalido(ex.Mensagem());
        return false;
    }
    return true;
}

bool TFormCatalogo::SalvarRegistro()
{
    if (!TFormRegistro::SalvarRegistro())
        return false;
    // Runs after the base window has saved. AplicarTela keeps the change handlers quiet, so
    // refreshing the names does not mark the saved record as altered again.
    MostrarNomesRegistro();
    return true;
}

std::unique_ptr<TBRegistro> TFormCatalogo::CriarRegistro()
{
    return Despacho::NovoRegistro(m_config.tipo);
}

std::unique_ptr<TBRegistro> TFormCatalogo::SelecionarRegistro()
{
    const TBRegistro *atual = Registro();
    if (!atual)
        return nullptr;
    int codigo = NULO_INT;
    try {
        // The code comes from the first box, so the table's first field must be the key and must
        // not be a list. A refused code shows its message and opens nothing.
        codigo = ChaveAbrir(m_config, qobject_cast<QLineEdit *>(caixas.first())->text());
    } catch (const TExcecao &ex) {
        MostrarDadoInvalido(ex.Mensagem());
        return nullptr;
    }
    return AbrirCatalogo(m_config, *atual, codigo);
}

void TFormCatalogo::AtualizarComandos()
{
    TFormRegistro::AtualizarComandos();
    // These follow the base call so that they have the last word on the print commands.
    // CriarRelatorio returns null to match.
    acConfigurarImpressao->setEnabled(false);
    acVisualizarImpressao->setEnabled(false);
    acImprimir->setEnabled(false);
}

std::unique_ptr<TRepDados> TFormCatalogo::CriarRelatorio()
{
    return nullptr;
}

QString TFormCatalogo::TextoDados()
{
    return TextoCatalogo(m_config, Tela(), SeparadorCampos);
}

void AbrirFormCatalogo(std::unique_ptr<TBRegistro> registro)
{
    if (!registro)
        return;
    // A null record or a kind with no field table opens nothing, and the record is freed on
    // return. The table found here is the one the window keeps a reference to.
    const TConfigCatalogo *config = ConfigCatalogo(registro->TipoRegistro());
    if (!config)
        return;
    AbrirFilho(new TFormCatalogo(*config, std::move(registro)));
}

namespace {
bool RegistrarCatalogos()
{
    bool ok = true;
    // The registration stands before "&& ok" so that it runs for each kind; the other way round,
    // one failure would skip the kinds after it.
    for (const TConfigCatalogo &c : ConfigsCatalogo())
        ok = Despacho::RegistrarEditor(c.tipo, &AbrirFormCatalogo) && ok;
    return ok;
}
// The constant exists for its initializer, which registers the editors during static
// initialization, so ConfigsCatalogo has to be usable that early.
const bool registro_catalogos = RegistrarCatalogos();
}  // namespace
