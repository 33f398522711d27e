/*
 * Two dialogs for designing a query: TFormConsulta lists the columns with their sort order,
 * visibility and restrictions, and TFormRestricoes edits the restrictions of one column. In the
 * first, Desenho holds the state and the grid is a view of it: LerGrade copies the user's edits
 * into Desenho, an operation changes Desenho, and Preencher redraws. Skipping LerGrade before a
 * redraw would lose edits made in the grid. EditarConsulta and EditarRestricoes write to the
 * caller's object only after the dialog is accepted and its content confirmed.
 */
#include "shell/FormConsulta.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/FormSelecionarInventario.h"
#include "shell/logic/SelecaoInventario.h"
#include "core/Conversoes.h"
#include "data/DBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The position in this list is the value kept in TLinhaConsulta::ordem: 0 for no sorting, 1 for
// ascending, 2 for descending.
const QStringList &NomesOrdem()
{
    static const QStringList n = {QStringLiteral("Sem Ordenação"), QStringLiteral("Crescente"),
                                  QStringLiteral("Decrescente")};
    return n;
}
// Column positions of tsgConsulta, in the same order as its header labels and widths; a new column
// has to be added in all three places.
enum { COL_NUM, COL_ORDEM, COL_MOSTRAR, COL_DADO, COL_RESTRICOES };
}  // namespace

// ---- Query designer ----------------------------------------------------------------------

TFormConsulta::TFormConsulta(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Consulta"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Dados da consulta"), this);
    auto *lg = new QVBoxLayout(grupo);
    tsgConsulta = new QTableWidget(0, 5, grupo);
    tsgConsulta->setObjectName(QStringLiteral("tsgConsulta"));
    tsgConsulta->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Ordenação"),
                                            QStringLiteral("Mostrar"), QStringLiteral("Dado"),
                                            QStringLiteral("Restrições")});
    tsgConsulta->verticalHeader()->hide();
    tsgConsulta->setSelectionMode(QAbstractItemView::NoSelection);
    // This blocks text editing only. The check boxes in the "Mostrar" column still respond,
    // because they depend on the flags of each item.
    tsgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int larguras[] = {30, 110, 55, 220, 200};
    for (int i = 0; i < 5; ++i)
        tsgConsulta->setColumnWidth(i, larguras[i]);
    tsgConsulta->horizontalHeader()->setSectionsMovable(false);
    tsgConsulta->setMinimumSize(640, 360);
    lg->addWidget(tsgConsulta);
    layout->addWidget(grupo, 1);

    auto *selecionar = new QGroupBox(QStringLiteral("Selecionar"), this);
    auto *ls = new QHBoxLayout(selecionar);
    chkSelecionaCotas = new QCheckBox(QStringLiteral("Dados Diários"), selecionar);
    chkSelecionaTudo = new QCheckBox(QStringLiteral("Todos"), selecionar);
    ls->addWidget(chkSelecionaCotas);
    ls->addWidget(chkSelecionaTudo);
    ls->addStretch(1);
    layout->addWidget(selecionar);

    auto *botoes = new QHBoxLayout;
    auto *btnApagarOrdenacao = new QPushButton(QStringLiteral("&Apagar Ordenação"), this);
    auto *btnApagarRestricoes = new QPushButton(QStringLiteral("Apagar &Restrições"), this);
    auto *btnOk = new QPushButton(QStringLiteral("&OK"), this);
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnOk->setDefault(true);
    botoes->addWidget(btnApagarOrdenacao);
    botoes->addWidget(btnApagarRestricoes);
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);

    connect(chkSelecionaCotas, &QCheckBox::toggled, this, [this](bool v) {
        // False while showEvent sets the box from the design, so that the program's own change is
        // not taken for a click by the user.
        if (!m_agir)
            return;
        LerGrade();
        Desenho.MostrarDadosDiarios(v);
        Preencher();
    });
    connect(chkSelecionaTudo, &QCheckBox::toggled, this, [this](bool v) {
        if (!m_agir)
            return;
        LerGrade();
        Desenho.MostrarTodos(v);
        Preencher();
    });
    connect(btnApagarOrdenacao, &QPushButton::clicked, this, [this] {
        LerGrade();
        Desenho.ApagarOrdenacao();
        Preencher();
    });
    connect(btnApagarRestricoes, &QPushButton::clicked, this, [this] {
        LerGrade();
        Desenho.ApagarRestricoes();
        Preencher();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        LerGrade();
        QString mensagem;
        bool algum = false;
        // The grid was read just above, so this sees the current check boxes. With no column
        // shown, the warning appears and the dialog stays open.
        for (const TLinhaConsulta &l : Desenho.Linhas)
            algum = algum || l.mostrar;
        if (!algum) {
            MostrarAviso(QStringLiteral("Pelo menos um dado deve ser mostrado na consulta."), QStringLiteral("Consulta"));
            return;
        }
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormConsulta::Carregar(const TUColunas &colunas)
{
    Desenho.Carregar(colunas);
    Preencher();
}

// Redraws every row from Desenho. Plain items are replaced, and the table deletes the old ones,
// but the combo box and button of a row are created once and reused, so a refill adds no second
// signal connection and does not destroy the button whose click may have caused it.
void TFormConsulta::Preencher()
{
    tsgConsulta->setRowCount(int(Desenho.Linhas.size()));
    for (int i = 0; i < Desenho.Linhas.size(); ++i) {
        const TLinhaConsulta &l = Desenho.Linhas.at(i);
        tsgConsulta->setItem(i, COL_NUM, new QTableWidgetItem(QString::number(l.numero)));
        auto *ordem = qobject_cast<QComboBox *>(tsgConsulta->cellWidget(i, COL_ORDEM));
        if (!ordem) {
            ordem = new QComboBox(tsgConsulta);
            ordem->addItems(NomesOrdem());
            tsgConsulta->setCellWidget(i, COL_ORDEM, ordem);
        }
        // Keeps the index inside the three names: -1 would show as "Sem Ordenação" and 5 as
        // "Decrescente". LerGrade later stores the index shown.
        ordem->setCurrentIndex(qBound(0, l.ordem, 2));
        auto *mostrar = new QTableWidgetItem;
        mostrar->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        mostrar->setCheckState(l.mostrar ? Qt::Checked : Qt::Unchecked);
        tsgConsulta->setItem(i, COL_MOSTRAR, mostrar);
        tsgConsulta->setItem(i, COL_DADO, new QTableWidgetItem(l.titulo));
        auto *celula = qobject_cast<QPushButton *>(tsgConsulta->cellWidget(i, COL_RESTRICOES));
        if (!celula) {
            celula = new QPushButton(tsgConsulta);
            celula->setStyleSheet(QStringLiteral("text-align: left; padding-left: 3px;"));
            // The row number is captured when the button is created, which holds as long as rows
            // are neither moved nor sorted in the grid.
            connect(celula, &QPushButton::clicked, this, [this, i] {
                if (!Desenho.PodeEditarRestricoes(i))
                    return;
                // Saves pending changes in the sort and show columns first, since Preencher below
                // would otherwise redraw them from old values.
                LerGrade();
                // The restrictions dialog works on a copy, so cancelling it leaves the row as it
                // was.
                TBItemConsulta trabalho = Desenho.Linhas.at(i).item;
                if (EditarRestricoes(trabalho) == QDialog::Accepted) {
                    Desenho.DefinirRestricoes(i, trabalho);
                    Preencher();
                }
            });
            tsgConsulta->setCellWidget(i, COL_RESTRICOES, celula);
        }
        celula->setText(l.restricoes);
        celula->setEnabled(Desenho.PodeEditarRestricoes(i));
    }
}

// Brings only the sort order and the visibility back from the grid; restrictions enter Desenho
// through DefinirRestricoes. The double limit in the loop covers a grid that has fewer rows than
// the design.
void TFormConsulta::LerGrade()
{
    for (int i = 0; i < Desenho.Linhas.size() && i < tsgConsulta->rowCount(); ++i) {
        TLinhaConsulta &l = Desenho.Linhas[i];
        if (auto *o = qobject_cast<QComboBox *>(tsgConsulta->cellWidget(i, COL_ORDEM)))
            l.ordem = o->currentIndex();
        if (QTableWidgetItem *m = tsgConsulta->item(i, COL_MOSTRAR))
            l.mostrar = m->checkState() == Qt::Checked;
    }
}

void TFormConsulta::showEvent(QShowEvent *evento)
{
    {
        // Setting the box emits toggled, whose handler would change which daily columns are shown
        // just because the window opened. The guard turns the handlers on again when this block
        // ends, even through an exception.
        m_agir = false;
        const auto agir = qScopeGuard([this] { m_agir = true; });
        chkSelecionaCotas->setChecked(Desenho.DadosDiariosMostrados());
    }
    QDialog::showEvent(evento);
}

// Applies the design to the caller's columns. The grid is read again so that Desenho is current
// even when this is called outside the OK button.
bool TFormConsulta::Confirmar(TUColunas &colunas)
{
    LerGrade();
    QString mensagem;
    if (!Desenho.Confirmar(colunas, mensagem)) {
        MostrarAviso(mensagem, QStringLiteral("Consulta"));
        return false;
    }
    return true;
}

// Returns QDialog::Accepted (1) or 2, never 0, so callers must compare with QDialog::Accepted
// rather than test for a nonzero result.
int EditarConsulta(TUColunas &colunas)
{
    TFormConsulta f;
    f.Carregar(colunas);
    if (f.exec() != QDialog::Accepted)
        return 2;  // Cancel
    return f.Confirmar(colunas) ? QDialog::Accepted : 2;
}

// ---- Restrictions --------------------------------------------------------------------------

TFormRestricoes::TFormRestricoes(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Restrições"));
    auto *layout = new QHBoxLayout(this);
    auto *grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("gbRestricoes"));
    auto *form = new QFormLayout(grupo);
    // Builds one form row and stores the new widgets through the references and pointers it
    // receives. A null cb or nome leaves that part out, as in the "Contém" row; nome and botao
    // must come together, because botao is dereferenced whenever nome is given. The optional
    // widgets start hidden and Carregar decides which ones to show.
    const auto linha = [&](const QString &rotulo, QLineEdit *&edt, QComboBox **cb, QLineEdit **nome,
                           QPushButton **botao) {
        auto *w = new QWidget(grupo);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        edt = new QLineEdit(w);
        h->addWidget(edt);
        if (cb) {
            *cb = new QComboBox(w);
            (*cb)->hide();
            h->addWidget(*cb);
        }
        if (nome) {
            *nome = new QLineEdit(w);
            (*nome)->setReadOnly(true);
            (*nome)->hide();
            h->addWidget(*nome, 1);
            *botao = new QPushButton(QStringLiteral("..."), w);
            (*botao)->setFixedWidth(28);
            (*botao)->hide();
            h->addWidget(*botao);
        }
        form->addRow(rotulo, w);
    };
    linha(QStringLiteral("Igual a (=):"), edtIgual, &cbIgual, &edtIgualNome, &btnIgual);
    linha(QStringLiteral("Maior ou igual a (>=):"), edtMaiorIgual, &cbMaiorIgual, &edtMaiorIgualNome, &btnMaiorIgual);
    linha(QStringLiteral("Menor ou igual a (<=):"), edtMenorIgual, &cbMenorIgual, &edtMenorIgualNome, &btnMenorIgual);
    linha(QStringLiteral("Contém o texto (contém):"), edtContem, nullptr, nullptr, nullptr);
    chkEhVazio = new QCheckBox(QStringLiteral("É vazio (vazio)"), grupo);
    chkNaoEhVazio = new QCheckBox(QStringLiteral("Não é vazio (não vazio)"), grupo);
    form->addRow(chkEhVazio);
    form->addRow(chkNaoEhVazio);
    layout->addWidget(grupo, 1);
    auto *painel = new QVBoxLayout;
    auto *btnOk = new QPushButton(QStringLiteral("&OK"), this);
    auto *btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnOk->setDefault(true);
    painel->addWidget(btnOk);
    painel->addWidget(btnCancelar);
    painel->addStretch(1);
    layout->addLayout(painel);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // A throwaway item, used to validate before closing. The real item is filled by the second
        // Confirmar call, in EditarRestricoes.
        TBItemConsulta teste;
        teste.DadoID = m_dadoID;
        if (Confirmar(teste))
            accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnIgual, &QPushButton::clicked, this, [this] { EscolherCodigo(0); });
    connect(btnMaiorIgual, &QPushButton::clicked, this, [this] { EscolherCodigo(1); });
    connect(btnMenorIgual, &QPushButton::clicked, this, [this] { EscolherCodigo(2); });
}

// Adapts the dialog to the type of the column: combo boxes for boolean and enumerated data, masked
// edits for dates, times and coordinates, and a name with a search button for codes that have an
// inventory search. A column without metadata is treated as text.
void TFormRestricoes::Carregar(const TBItemConsulta &item)
{
    m_dadoID = item.DadoID;
    const TBMetaDado *dado = MetaDados().MetaDado(item.DadoID);
    if (auto *g = findChild<QGroupBox *>(QStringLiteral("gbRestricoes")))
        g->setTitle(QStringLiteral("Dado: ") + (dado ? dado->Nome : QString()));
    m_tipoDado = dado ? dado->TipoDado : tdaString;
    m_lista = m_tipoDado == tdaBool || m_tipoDado == tdaEnum;
    // Zero means there is no code search, which hides the name and "..." widgets. List columns
    // never get one, since the combo box already offers their values.
    m_tipoBusca = m_lista ? 0 : TSelecaoInventario::TipoBuscaCodigo(item.DadoID);
    QString mascara;
    if (m_tipoDado == tdaData)
        mascara = QStringLiteral("99/99/9999; ");
    else if (m_tipoDado == tdaHora)
        mascara = QStringLiteral("99:99; ");
    else if (m_tipoDado == tdaCoordGeo)
        mascara = QStringLiteral("#99:99:99; ");
    QLineEdit *edits[] = {edtIgual, edtMaiorIgual, edtMenorIgual};
    QComboBox *combos[] = {cbIgual, cbMaiorIgual, cbMenorIgual};
    QLineEdit *nomes[] = {edtIgualNome, edtMaiorIgualNome, edtMenorIgualNome};
    QPushButton *botoes[] = {btnIgual, btnMaiorIgual, btnMenorIgual};
    const QString valores[] = {item.Igual, item.MaiorIgual, item.MenorIgual};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *e = edits[i];
        QComboBox *c = combos[i];
        e->setVisible(!m_lista);
        c->setVisible(m_lista);
        e->setInputMask(mascara);
        e->setText(valores[i]);
        c->clear();
        if (m_lista && dado) {
            // A blank first entry lets the user leave the comparison empty; a stored value not
            // found in the list also falls back to it.
            c->addItem(QString(), QString());
            for (int k = 0; k < dado->ListaValores.size(); ++k)
                c->addItem(dado->ListaNomes.value(k), QString::number(dado->ListaValores.at(k)));
            const int pos = c->findData(valores[i]);
            c->setCurrentIndex(pos < 0 ? 0 : pos);
        }
        nomes[i]->setVisible(m_tipoBusca != 0);
        botoes[i]->setVisible(m_tipoBusca != 0);
        if (m_tipoBusca != 0) {
            e->setFixedWidth(61);
            // The name is only a help to the reader. If the lookup throws, it is left blank and
            // the dialog still opens with the code in place.
            try {
                nomes[i]->setText(TSelecaoInventario::NomeCodigo(*Banco(), m_dadoID, valores[i]));
            } catch (const TExcecao &) {
                nomes[i]->clear();
            }
        }
    }
    edtContem->setText(item.Contem);
    edtContem->setEnabled(m_tipoDado == tdaString);
    chkEhVazio->setChecked(item.Vazio);
    chkNaoEhVazio->setChecked(item.NaoVazio);
}

// The argument picks the comparison: 0 for equal, 1 for greater or equal, 2 for less or equal. It
// must match the order of the arrays below.
void TFormRestricoes::EscolherCodigo(int linha)
{
    if (m_tipoBusca == 0 || linha < 0 || linha > 2)
        return;
    int codigo = NULO_INT;
    double cpf = 0;
    QString nome;
    if (SelecionarInventario(m_tipoBusca, codigo, cpf, nome) != QDialog::Accepted)
        return;
    // Observers are identified by the cpf value, other records by the integer code. A null code is
    // mapped to NULO_REAL explicitly, because converting NULO_INT to double would give an ordinary
    // number.
    const double valor = m_tipoBusca == tregObservador ? cpf : (EhNulo(codigo) ? NULO_REAL : double(codigo));
    QLineEdit *edits[] = {edtIgual, edtMaiorIgual, edtMenorIgual};
    QLineEdit *nomes[] = {edtIgualNome, edtMaiorIgualNome, edtMenorIgualNome};
    edits[linha]->setText(FormatarReal(ObterFormato(m_dadoID), valor));
    nomes[linha]->setText(nome);
}

// For masked fields displayText is used, since text() drops the blanks: a date typed as "1
// /02/2020" would come back as "1/02/2020", with its digits shifted.
QString TFormRestricoes::LerTexto(QLineEdit *edt) const
{
    switch (m_tipoDado) {
    case tdaData:
        return LimparMascaraData(edt->displayText());
    case tdaHora:
        return LimparMascaraHora(edt->displayText());
    case tdaCoordGeo:
        return LimparMascaraCoordenada(edt->displayText());
    default:
        return edt->text();
    }
}

// Collects the fields into a local item and validates that first, so a refusal shows the message
// and leaves the caller's item unchanged.
bool TFormRestricoes::Confirmar(TBItemConsulta &item)
{
    TBItemConsulta v;
    v.DadoID = m_dadoID;
    if (m_lista) {
        v.Igual = cbIgual->currentData().toString();
        v.MaiorIgual = cbMaiorIgual->currentData().toString();
        v.MenorIgual = cbMenorIgual->currentData().toString();
    } else {
        v.Igual = LerTexto(edtIgual);
        v.MaiorIgual = LerTexto(edtMaiorIgual);
        v.MenorIgual = LerTexto(edtMenorIgual);
        v.Contem = m_tipoDado == tdaString ? edtContem->text() : QString();
    }
    v.Vazio = chkEhVazio->isChecked();
    v.NaoVazio = chkNaoEhVazio->isChecked();
    try {
        TDesenhoConsulta::ValidarRestricoes(v);
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    // Copied field by field, so only the restrictions change and the item's other members, DadoID
    // among them, keep their values.
    item.Igual = v.Igual;
    item.MaiorIgual = v.MaiorIgual;
    item.MenorIgual = v.MenorIgual;
    item.Contem = v.Contem;
    item.Vazio = v.Vazio;
    item.NaoVazio = v.NaoVazio;
    return true;
}

int EditarRestricoes(TBItemConsulta &item)
{
    TFormRestricoes f;
    f.Carregar(item);
    if (f.exec() != QDialog::Accepted)
        return 2;
    // Here 1 equals QDialog::Accepted, the value Preencher's button handler compares with; both
    // ways of giving up return 2.
    return f.Confirmar(item) ? 1 : 2;
}
