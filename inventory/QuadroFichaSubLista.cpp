/*
 * Provides the common panel for the sheet's sub-lists: an area for edit controls, three buttons
 * and a grid fed by a query. Derived panels add their controls to m_layoutEdicao and supply
 * Gravar, Limpar and CarregarLinha, while this class decides when each one runs. CarregarFicha
 * sets the sheet in m_ficha and resets m_estado, from which AtualizarBotoes takes the state of the
 * buttons. A double click loads a row for changing; saving or removing reopens the list and
 * refreshes the buttons.
 */
#include "inventory/QuadroFichaSubLista.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "data/DBanco.h"
#include "shell/FormFilho.h"
#include "shell/logic/ModeloConsulta.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/TextoUtf8.h"

namespace {
// The hourglass for the life of the object.
struct TAmpulheta {
    // Qt stacks override cursors, so each one set needs one restore. Remover and the Atualizar it
    // calls can both hold an hourglass, and the destructor also restores the cursor when an
    // exception leaves the block.
    TAmpulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TAmpulheta() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// Fifteen significant digits keep a stored decimal readable: 0.1 stays 0.1, where seventeen would
// bring out the binary rounding. The separators follow the default locale.
QString TextoReal(double valor) { return EhNulo(valor) ? QString() : QLocale().toString(valor, 'g', 15); }
QString TextoData(double valor) { return EhNulo(valor) ? QString() : FormatarData(S("dd/mm/yyyy"), valor); }

// An edit with an input mask returns its separators even when nothing was typed. A text without a
// digit, such as "  /  /    ", therefore counts as empty, while "01/02/2020" is returned trimmed.
QString TextoMascara(const QLineEdit *edit)
{
    const QString t = edit->text();
    for (const QChar c : t)
        if (c.isDigit())
            return t.trimmed();
    return QString();
}

TQuadroFichaSubLista::TQuadroFichaSubLista(TDBanco &banco, int lista, QWidget *parent)
    : QWidget(parent), m_banco(banco), m_lista(lista)
{
    // The question is held as a callable, and Remover treats an empty one as a refusal. Cancel is
    // the default button, so pressing Enter does not delete.
    ConfirmarExclusao = [this] {
        return QMessageBox::question(this, S("Confirm"), MENSAGEM_CONFIRMA_EXCLUSAO,
                                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
            == QMessageBox::Ok;
    };
    auto *layout = new QVBoxLayout(this);
    m_grupoEdicao = new QWidget(this);
    m_layoutEdicao = new QVBoxLayout(m_grupoEdicao);
    m_layoutEdicao->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grupoEdicao);

    auto *botoes = new QHBoxLayout;
    btnIncluir = new QPushButton(S("Incluir"), this);
    btnAlterar = new QPushButton(S("Alterar"), this);
    btnRemover = new QPushButton(S("Remover"), this);
    btnIncluir->setObjectName(S("btnIncluir"));
    btnAlterar->setObjectName(S("btnAlterar"));
    btnRemover->setObjectName(S("btnRemover"));
    botoes->addStretch();
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnAlterar);
    botoes->addWidget(btnRemover);
    layout->addLayout(botoes);

    Grade = new QTableView(this);
    // The grid owns the model, so m_modelo lives as long as Grade does.
    m_modelo = new TModeloConsulta(Grade);
    Grade->setModel(m_modelo);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected for Remover, while Alterar works on the single current row.
    Grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grade->verticalHeader()->hide();
    Grade->horizontalHeader()->setSectionsMovable(false);
    layout->addWidget(Grade, 1);

    connect(btnIncluir, &QPushButton::clicked, this, &TQuadroFichaSubLista::Incluir);
    connect(btnAlterar, &QPushButton::clicked, this, &TQuadroFichaSubLista::Alterar);
    connect(btnRemover, &QPushButton::clicked, this, &TQuadroFichaSubLista::Remover);
    connect(Grade, &QTableView::doubleClicked, this, &TQuadroFichaSubLista::DuploClique);
    AtualizarBotoes();
}

TQuadroFichaSubLista::~TQuadroFichaSubLista() = default;

void TQuadroFichaSubLista::CarregarFicha(double codigoFicha, bool gravavel)
{
    // Code 0 marks a sheet not yet stored. A null code is turned into 0 so that later tests need
    // one comparison, and such a sheet is never writable, whatever the caller asked for.
    m_ficha.codigo = EhNulo(codigoFicha) ? 0 : codigoFicha;
    m_ficha.gravavel = gravavel && m_ficha.codigo != 0;
    m_estado.Reiniciar(m_ficha.gravavel);
    Limpar();
    Atualizar();
    AtualizarBotoes();
}

void TQuadroFichaSubLista::Atualizar()
{
    TAmpulheta ampulheta;
    // Chave is virtual, so a panel can list rows under something other than the sheet; the
    // equipment panel uses the monitoring row being shown.
    AbrirSubLista(*m_modelo, m_banco, m_lista, Chave(), Config().MaxRegSelecionarInventario);
    const TDefinicaoSubLista &def = DefinicaoSubLista(m_lista);
    for (int c = 0; c < def.colunas.size() && c < m_modelo->columnCount(); ++c) {
        const int largura = def.colunas.at(c).largura;
        // Width 0 hides a column, but its value can still be read from the model, which is how
        // identifiers and list codes reach the code. A width of 80 shows the column at 80 pixels.
        // The hidden flag is set both ways, so a column can also reappear.
        Grade->setColumnHidden(c, largura == 0);
        if (largura > 0)
            Grade->setColumnWidth(c, largura);
    }
}

void TQuadroFichaSubLista::AtualizarBotoes()
{
    btnIncluir->setEnabled(m_estado.Incluir());
    btnAlterar->setEnabled(m_estado.Alterar());
    btnRemover->setEnabled(m_estado.Remover());
}

void TQuadroFichaSubLista::DefinirHabilitada(bool habilitada)
{
    m_estado.DefinirHabilitada(habilitada);
    AtualizarBotoes();
}

// Returns 0 when the identifier is missing or not a number. Callers must stop on 0, because Gravar
// takes it as a request for a new row.
double TQuadroFichaSubLista::RegistroIDLinha(int linha) const
{
    bool ok = false;
    const double id = m_modelo->Valor(linha, DefinicaoSubLista(m_lista).colunaRegistroID).toDouble(&ok);
    return ok ? id : 0;
}

TVetorPersistenteID TQuadroFichaSubLista::Selecionados() const
{
    QList<int> linhas;
    for (const QModelIndex &i : Grade->selectionModel()->selectedRows())
        linhas.append(i.row());
    return CodigosSelecionados(*m_modelo, linhas, DefinicaoSubLista(m_lista).colunaRegistroID);
}

// Uses the current row, not the selection, and informs m_estado even when there is none, passing
// 0.
double TQuadroFichaSubLista::LerCodigoAlteracao()
{
    const QModelIndex atual = Grade->currentIndex();
    const double id = atual.isValid() ? RegistroIDLinha(atual.row()) : 0;
    m_estado.LerCodigoAlteracao(id);
    return id;
}

void TQuadroFichaSubLista::DesabilitarAlterar()
{
    m_estado.DesabilitarAlterar();
    AtualizarBotoes();
}

void TQuadroFichaSubLista::Incluir()
{
    if (m_ficha.codigo == 0) {
        MostrarInformacao(MENSAGEM_SALVE_FICHA, Titulo());
        return;
    }
    try {
        LimparCodigoAlteracao();
        // The order matters: save with 0 for a new row, let the derived panel react in AposGravar,
        // then reopen the list. Limpar comes last, so an exception in an earlier step skips it.
        Gravar(0);
        AposGravar();
        Atualizar();
        if (MostrarSucesso())
            MostrarInformacao(MENSAGEM_OPERACAO_SUCESSO, Titulo());
        Limpar();
        LimparCodigoAlteracao();
    } catch (const TExcecao &e) {
        // The edit controls keep what the user typed.
        if (!TFormFilho::ConexaoPerdida(e))
            MostrarErro(QString::fromUtf8(e.what()), S("Erro"));
    }
    AtualizarBotoes();
}

void TQuadroFichaSubLista::Alterar()
{
    if (m_ficha.codigo == 0) {
        MostrarInformacao(MENSAGEM_SALVE_FICHA, Titulo());
        return;
    }
    // The grid's current row at the time of the click (the row loaded by the
    // double click when the grid has none).
    const double id = Grade->currentIndex().isValid() ? LerCodigoAlteracao() : m_estado.CodigoAlterado();
    // A current row without an identifier ends here too, as passing 0 on would insert a row
    // instead of changing one.
    if (id == 0)
        return;
    try {
        Gravar(id);
        AposGravar();
        Atualizar();
        if (MostrarSucesso())
            MostrarInformacao(MENSAGEM_OPERACAO_SUCESSO, Titulo());
        Limpar();
        m_estado.Alterado();
    } catch (const TExcecao &e) {
        // ConexaoPerdida is asked first, and the error box appears only when it answers false.
        if (!TFormFilho::ConexaoPerdida(e))
            MostrarErro(QString::fromUtf8(e.what()), S("Erro"));
    }
    AtualizarBotoes();
}

void TQuadroFichaSubLista::Remover()
{
    // The controls are cleared only once the user has confirmed.
    if (!ConfirmarExclusao || !ConfirmarExclusao())
        return;
    Limpar();
    try {
        // The hourglass belongs to the try block, so it is gone before the handler shows a
        // message.
        TAmpulheta ampulheta;
        Grade->setUpdatesEnabled(false);
        RemoverSubLinhas(m_banco, m_ficha, m_lista, Selecionados());
        AposGravar();
        Atualizar();
    } catch (const TExcecao &e) {
        // Repainting is turned back on before the message, so the grid is not left frozen behind
        // it; the normal path does the same below.
        Grade->setUpdatesEnabled(true);
        LimparCodigoAlteracao();
        if (!TFormFilho::ConexaoPerdida(e))
            MostrarErro(QString::fromUtf8(e.what()), S("Erro"));
        AtualizarBotoes();
        return;
    }
    Grade->setUpdatesEnabled(true);
    LimparCodigoAlteracao();
    AtualizarBotoes();
}

void TQuadroFichaSubLista::DuploClique(const QModelIndex &indice)
{
    // An empty grid, or a row without its identifier: nothing.
    if (!indice.isValid())
        return;
    // The row must become current first, since LerCodigoAlteracao reads the current index.
    // NoUpdate leaves the user's selection as it is.
    Grade->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
    const double id = LerCodigoAlteracao();
    if (id == 0)
        return;
    m_estado.CarregarParaAlterar(id);
    CarregarLinha(indice.row());
    AtualizarBotoes();
}
