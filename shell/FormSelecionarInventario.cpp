/*
 * Runs three small modal dialogs: a chooser that lists database records of one kind, a name prompt
 * and a consistency-level prompt. The chooser turns a code filter into a base statement kept
 * without an order, and the heading marks held by the model supply the order just before each run.
 * The chosen row is copied into public fields before the dialog closes, and the free functions
 * hand those to the caller after exec returns. Inicializar must run before exec, because the
 * record kind it stores decides the title, columns and statement.
 */
#include "shell/FormSelecionarInventario.h"
#include "shell/LimiteTexto.h"
#include "shell/AjusteTextos.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "data/DBanco.h"
#include "shell/logic/ModeloConsulta.h"
#include "shell/logic/SelecaoInventario.h"
#include "shell/logic/CursorEspera.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// ---- Inventory chooser ------------------------------------------------------------------------

TFormSelecionarInventario::TFormSelecionarInventario(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *gbDados = new QGroupBox(this);
    auto *lg = new QVBoxLayout(gbDados);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Código:"), gbDados));
    edtCodigo = new QLineEdit(gbDados);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    linha->addWidget(edtCodigo);
    auto *btnConsultar = new QPushButton(QStringLiteral("&Consultar"), gbDados);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setDefault(true);
    linha->addWidget(btnConsultar);
    linha->addStretch(1);
    lg->addLayout(linha);
    Modelo = new TModeloConsulta(this);
    tsdbgDados = new QTableView(gbDados);
    tsdbgDados->setObjectName(QStringLiteral("tsdbgDados"));
    tsdbgDados->setModel(Modelo);
    tsdbgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    tsdbgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    tsdbgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsdbgDados->verticalHeader()->hide();
    // sectionClicked is emitted only by clickable headings, and ClicarTitulo depends on it.
    tsdbgDados->horizontalHeader()->setSectionsClickable(true);
    tsdbgDados->setMinimumSize(340, 260);
    lg->addWidget(tsdbgDados);
    layout->addWidget(gbDados, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *btnOk = new QPushButton(QStringLiteral("&OK"), this);
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    connect(btnConsultar, &QPushButton::clicked, this, &TFormSelecionarInventario::ConsultarCodigo);
    // The choice is read before accept, because the caller takes the fields as soon as exec
    // returns.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        LerEscolha();
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(tsdbgDados->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormSelecionarInventario::ClicarTitulo);
    connect(tsdbgDados, &QTableView::doubleClicked, this, [this] {
        LerEscolha();
        accept();
    });
    // eventFilter sees only the objects it is installed on: the code box for padding and Enter,
    // the grid for Enter.
    edtCodigo->installEventFilter(this);
    tsdbgDados->installEventFilter(this);
}

void TFormSelecionarInventario::Inicializar(int tipo)
{
    // The kind is stored first because Consultar reads it; the filter goes back to its initial
    // value so that an earlier one does not narrow the new list.
    TipoRegistro = tipo;
    FiltroCodigo = FILTRO_INVENTARIO_INICIAL;
    setWindowTitle(TSelecaoInventario::Titulo(tipo));
    Consultar();
}

void TFormSelecionarInventario::Consultar()
{
    const TColunasInventario c = TSelecaoInventario::Colunas(TipoRegistro);
    // The marks go before the run, so OrdemAtual finds none and the new list gets no sort column
    // from earlier clicks.
    Modelo->LimparOrdens();
    Modelo->DefinirColunas({MetaDados().MetaDado(c.dadoCodigo), MetaDados().MetaDado(c.dadoNome)},
                           {c.tituloCodigo, c.tituloNome});
    // Both forms come from the same kind and filter, one as text for SqlAtual and one bound for
    // ComandoAtual. They have to be rebuilt together, or the statement shown would differ from the
    // one run.
    m_base = TSelecaoInventario::MontarSelecao(*Banco(), TipoRegistro, FiltroCodigo);
    m_comandoBase = TSelecaoInventario::MontarSelecaoParametros(*Banco(), TipoRegistro, FiltroCodigo);
    // Starting widths, set after the columns are defined because a header ignores widths for
    // sections it does not have.
    tsdbgDados->setColumnWidth(0, 70);
    tsdbgDados->setColumnWidth(1, 237);
    Executar();
}

void TFormSelecionarInventario::ConsultarCodigo()
{
    // LerFiltro throws on an invalid code before the assignment takes place, so FiltroCodigo, the
    // list and its sort marks stay as they were.
    try {
        FiltroCodigo = TSelecaoInventario::LerFiltro(edtCodigo->text(), TipoRegistro);
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    Consultar();
}

QString TFormSelecionarInventario::SqlAtual() const
{
    return TConsultaPasta::JuntarOrdem(m_base, OrdemAtual());
}

// The order is joined at call time and not stored in m_comandoBase, so repeated heading clicks do
// not pile up sort columns.
TSqlParametros TFormSelecionarInventario::ComandoAtual() const
{
    return TConsultaPasta::JuntarOrdem(m_comandoBase, OrdemAtual());
}

QList<TColunaOrdem> TFormSelecionarInventario::OrdemAtual() const
{
    QList<TColunaOrdem> ordem;
    const QHeaderView *h = tsdbgDados->horizontalHeader();
    // Walks the headings from left to right as displayed, so with marks on two columns the
    // leftmost is the first sort key. With marks 0 and 1 on columns 0 and 1, only column 1 enters
    // the list.
    for (int v = 0; v < Modelo->columnCount(); ++v) {
        const int c = h->logicalIndex(v);
        if (Modelo->Ordem(c) != 0)
            ordem << TColunaOrdem(Modelo->Campos().value(c), Modelo->Ordem(c));
    }
    return ordem;
}

void TFormSelecionarInventario::Executar()
{
    // Declared first so that the wait cursor covers both the query and the column adjustment.
    TCursorEspera espera;
    Modelo->Abrir(*Banco(), ComandoAtual(), Config().MaxRegSelecionarInventario);
    AlargarColunasAosTextos(tsdbgDados);
}

void TFormSelecionarInventario::ClicarTitulo(int coluna)
{
    // One click sorts by the column clicked, alone.
    QList<int> ordens;
    for (int k = 0; k < Modelo->columnCount(); ++k)
        ordens << Modelo->Ordem(k);
    // The marks of all columns go in and a whole new set comes back, so the loop below also clears
    // the columns not clicked. The base statement is not rebuilt: a code typed but not yet
    // consulted does not change the filter.
    ordens = TConsultaPasta::OrdensDoClique(ordens, coluna);
    for (qsizetype k = 0; k < ordens.size(); ++k)
        Modelo->DefinirOrdem(int(k), ordens.at(k));
    Executar();
}

void TFormSelecionarInventario::LerEscolha()
{
    // The row is checked against the model's row count as well as for validity; without one, a
    // null QVariant and an empty name are passed on.
    const QModelIndex atual = tsdbgDados->currentIndex();
    const bool temLinha = atual.isValid() && atual.row() < Modelo->rowCount();
    // The stored value of the code column, not its display text.
    TSelecaoInventario::LerEscolha(TipoRegistro, temLinha, temLinha ? Modelo->Valor(atual.row(), 0) : QVariant(),
                                   temLinha ? Modelo->Texto(atual.row(), 1) : QString(), CodigoEscolhido,
                                   CpfEscolhido, NomeEscolhido);
}

void TFormSelecionarInventario::EscolherCodigoDigitado()
{
    // Enter arrives while the box still has the focus, so the padding done on FocusOut has not
    // happened yet and is done here.
    if (TipoRegistro == tregEstacao)
        edtCodigo->setText(TConsultaPasta::CompletarCodigoEstacao(edtCodigo->text()));
    try {
        FiltroCodigo = TSelecaoInventario::LerFiltro(edtCodigo->text(), TipoRegistro);
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    Consultar();
    // The codes are collected in row order, so the position LinhaDoCodigo returns is also the
    // model row to select.
    QList<QVariant> codigos;
    for (int i = 0; i < Modelo->rowCount(); ++i)
        codigos << Modelo->Valor(i, 0);
    const int linha = TSelecaoInventario::LinhaDoCodigo(codigos, FiltroCodigo);
    if (linha < 0) {
        // Nothing listed: a record kept in another area is said so.
        if (const QString m = TSelecaoInventario::MensagemForaDaLista(TipoRegistro, FiltroCodigo); !m.isEmpty())
            MostrarAviso(m, windowTitle());
        return;
    }
    // LerEscolha reads the current index, so the row must be made current first.
    tsdbgDados->setCurrentIndex(Modelo->index(linha, 0));
    LerEscolha();
    accept();
}

bool TFormSelecionarInventario::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only station codes are padded, and the event still goes on to the base, so the box keeps its
    // normal focus handling.
    if (objeto == edtCodigo && evento->type() == QEvent::FocusOut && TipoRegistro == tregEstacao)
        edtCodigo->setText(TConsultaPasta::CompletarCodigoEstacao(edtCodigo->text()));
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter chooses: the typed code (or the first match), or the current row.
            if (objeto == edtCodigo) {
                EscolherCodigoDigitado();
                // Returning true consumes the key; passed on, it would reach the dialog and press
                // its default button.
                return true;
            }
            if (objeto == tsdbgDados && tsdbgDados->currentIndex().isValid()) {
                LerEscolha();
                accept();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

int SelecionarInventario(int tipo, int &codigo, double &cpf, QString &nome)
{
    TFormSelecionarInventario f;
    f.Inicializar(tipo);
    if (f.exec() != QDialog::Accepted)
        return 2;
    // Only one of the two identifiers is written: cpf for tregObservador, codigo for the other
    // kinds. The caller's other variable keeps its value.
    if (tipo == tregObservador)
        cpf = f.CpfEscolhido;
    else
        codigo = f.CodigoEscolhido;
    nome = f.NomeEscolhido;
    return QDialog::Accepted;
}

bool EscolherCodigoNome(int tipo, QLineEdit *codigo, QLineEdit *nome, int dado, const TEscolhaInventario &selecionar)
{
    int c = NULO_INT;
    double cpf = NULO_REAL;
    QString n;
    // An empty callable counts as a cancel, and the boxes are touched only after an accepted
    // choice. codigo must point to a box, while nome may be null.
    if (!selecionar || selecionar(tipo, c, cpf, n) != QDialog::Accepted)
        return false;
    // A null code empties the box instead of showing the null marker as a number.
    codigo->setText(EhNulo(c) ? QString() : FormatarReal(ObterFormato(dado), c));
    if (nome)
        nome->setText(n);
    return true;
}

// ---- Name ------------------------------------------------------------------------------------

TFormLerNome::TFormLerNome(QWidget *parent) : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Nome:"), this));
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    LimitarTamanho(edtNome, 100);
    edtNome->setMinimumWidth(280);
    linha->addWidget(edtNome);
    layout->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setDefault(true);
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    // OK goes through Confirmar rather than straight to accept, so a refused name leaves the
    // dialog open with its text.
    connect(btnOk, &QPushButton::clicked, this, &TFormLerNome::Confirmar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormLerNome::Confirmar()
{
    if (!NomeValido(edtNome->text())) {
        MostrarAviso(QStringLiteral("O nome não pode estar vazio."), QStringLiteral("Nome"));
        return;
    }
    accept();
}

int LerNome(const QString &titulo, QString &nome)
{
    TFormLerNome f;
    f.setWindowTitle(titulo);
    // nome serves both ways: it fills the box at first and is replaced only on OK.
    f.edtNome->setText(nome);
    if (f.exec() != QDialog::Accepted)
        return 2;
    nome = f.edtNome->text();
    return QDialog::Accepted;
}

// ---- Consistency level ---------------------------------------------------------------------------

TFormSelNivelConsist::TFormSelNivelConsist(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selecionar Nível de Consistência"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Nível de Consistência"), this);
    auto *lg = new QVBoxLayout(grupo);
    rdbtnBruto = new QRadioButton(QStringLiteral("Bruto"), grupo);
    rdbtnConsistido = new QRadioButton(QStringLiteral("Consistido"), grupo);
    // One button starts checked, so OK without a click gives Bruto. Radio buttons of one parent
    // exclude each other, so exactly one stays checked.
    rdbtnBruto->setChecked(true);
    lg->addWidget(rdbtnBruto);
    lg->addWidget(rdbtnConsistido);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    auto *btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    auto *btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int TFormSelNivelConsist::Nivel() const
{
    return rdbtnConsistido->isChecked() ? NIVEL_CONSISTIDO : NIVEL_BRUTO;
}

int SelecionarNivelConsistencia()
{
    TFormSelNivelConsist f;
    // Zero can stand for the cancel because the levels themselves are 1 and 2.
    if (f.exec() != QDialog::Accepted)
        return 0;
    return f.Nivel();
}
