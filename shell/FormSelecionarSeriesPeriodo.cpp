/*
 * Gathers periods of several series in one modal dialog. A click on the series list copies that
 * row into the boxes and into m_pasta and m_nivel; the insert button passes these, with the code
 * and the two date texts, to m_periodos, and the delete button removes the table's current row
 * from it. The table is just a view of m_periodos, rebuilt by MostrarPeriodos after a change, and
 * MontarResultado derives the result from m_periodos, not from the table. SelecionarSeriesPeriodo
 * sets PorSerie and the template before showing the dialog, because the click handler reads both.
 */
#include "shell/FormSelecionarSeriesPeriodo.h"
#include "shell/LimiteTexto.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

TFormSelecionarSeriesPeriodo::TFormSelecionarSeriesPeriodo(QWidget *dono) : TFormSelecionarSeries(dono)
{
    // The boxes hold a single series, so the list must not offer several selected rows.
    tsdbgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(tsdbgDados, &QTableView::clicked, this, [this](const QModelIndex &i) { tsdbgDadosClickCell(i.row()); });

    auto *grupo = new QGroupBox(QStringLiteral("Alteração de Períodos"), this);
    auto *caixas = new QGridLayout;
    // Puts a label in row 0 and its box in row 1 of the same grid column. The boxes created
    // disabled just show the clicked series; the two dates can be typed over.
    auto caixa = [&](int coluna, const QString &rotulo, bool habilitada) {
        auto *e = new QLineEdit(grupo);
        e->setEnabled(habilitada);
        caixas->addWidget(new QLabel(rotulo, grupo), 0, coluna);
        caixas->addWidget(e, 1, coluna);
        return e;
    };
    Edit1 = caixa(0, QStringLiteral("Pasta:"), false);
    Edit2 = caixa(1, QStringLiteral("Código:"), false);
    LimitarTamanho(Edit2, 8);
    Edit3 = caixa(2, QStringLiteral("Nível Consistencia:"), false);
    MaskEdit1 = caixa(3, QStringLiteral("Inicio:"), true);
    MaskEdit2 = caixa(4, QStringLiteral("Fim:"), true);
    // The mask's digits are optional, so an untouched box gives "//" as its text, not an empty
    // string.
    for (QLineEdit *e : {MaskEdit1, MaskEdit2})
        e->setInputMask(QStringLiteral("00/00/0000;_"));
    Button1 = new QPushButton(QStringLiteral("&Inserir"), grupo);
    Button1->setAutoDefault(true);
    caixas->addWidget(Button1, 1, 5);
    connect(Button1, &QPushButton::clicked, this, &TFormSelecionarSeriesPeriodo::Button1Click);

    StringGrid1 = new QTableWidget(0, 5, grupo);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Pasta"), QStringLiteral("Código"),
                                            QStringLiteral("Nível Consistência"), QStringLiteral("Inicio"),
                                            QStringLiteral("Fim")});
    const int larguras[] = {86, 97, 104, 105, 91};
    for (int i = 0; i < 5; ++i)
        StringGrid1->setColumnWidth(i, larguras[i]);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->setDefaultSectionSize(16);
    StringGrid1->verticalHeader()->hide();

    Button2 = new QPushButton(QStringLiteral("Deletar"), grupo);
    connect(Button2, &QPushButton::clicked, this, &TFormSelecionarSeriesPeriodo::Button2Click);

    auto *layoutGrupo = new QVBoxLayout(grupo);
    layoutGrupo->addLayout(caixas);
    layoutGrupo->addWidget(StringGrid1);
    auto *linhaDeletar = new QHBoxLayout;
    linhaDeletar->addWidget(Button2);
    linhaDeletar->addStretch();
    layoutGrupo->addLayout(linhaDeletar);
    LayoutPrincipal()->insertWidget(1, grupo, 1);
    resize(560, 610);
    MostrarPeriodos();
}

void TFormSelecionarSeriesPeriodo::tsdbgDadosClickCell(int linha)
{
    // The list is read from the model at each click, so the row number is checked against its
    // present size.
    const TListaSeries &lista = Modelo()->Lista();
    if (linha < 0 || linha >= lista.NumLinhas())
        return;
    try {
        const int pasta = lista.Inteiro(linha, QStringLiteral("Importado"));
        const QString nomePasta = TListaPeriodos::NomePasta(pasta);
        if (!nomePasta.isEmpty())
            Edit1->setText(nomePasta);
        m_pasta = pasta;
        const int codigo = lista.Inteiro(linha, QStringLiteral("EstacaoCodigo"));
        // A null code leaves the box empty, which Button1Click takes as no series chosen.
        Edit2->setText(EhNulo(codigo) ? QString() : QString::number(codigo));
        m_nivel = lista.Inteiro(linha, QStringLiteral("NivelConsistencia"));
        Edit3->setText(TListaPeriodos::NomeNivel(m_nivel));
        // The period columns of the kind (the validity of rating curves; a
        // single date fills both boxes).
        QStringList datas;
        for (const TColunaSerie &c : TSelecaoSeries::Colunas(SerieModelo().TipoRegistro, PorSerie))
            if (c.Data)
                datas << c.Campo;
        // A kind without date columns is read through Inicio and Fim, so datas holds at least one
        // name below and first() is valid.
        if (datas.isEmpty())
            datas << QStringLiteral("Inicio") << QStringLiteral("Fim");
        const QString formato = QStringLiteral("dd/mm/yyyy");
        MaskEdit1->setText(FormatarData(formato, lista.Data(linha, datas.first())));
        // With two columns or more the second one gives the last date; with one, at(1) would be
        // out of range and the first is used again.
        MaskEdit2->setText(FormatarData(formato, lista.Data(linha, datas.size() > 1 ? datas.at(1) : datas.first())));
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
    }
}

void TFormSelecionarSeriesPeriodo::Button1Click()
{
    // The code box cannot be typed into, so it is empty until a click on a series with a code
    // fills it.
    if (Edit2->text().trimmed().isEmpty()) {
        MostrarAviso(QStringLiteral("Escolha uma série na lista."), windowTitle());
        return;
    }
    // A refused entry ends here with the table untouched and the typed dates still in the boxes.
    try {
        m_periodos.Inserir(m_pasta, Edit2->text(), m_nivel, MaskEdit1->text(), MaskEdit2->text());
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return;
    }
    MostrarPeriodos();
}

void TFormSelecionarSeriesPeriodo::Button2Click()
{
    // With no current row this passes -1; the table is rebuilt only if Deletar reports a removal.
    if (m_periodos.Deletar(StringGrid1->currentRow()))
        MostrarPeriodos();
}

void TFormSelecionarSeriesPeriodo::MostrarPeriodos()
{
    // The rows must exist before setItem is called. The table owns the items and deletes the ones
    // replaced.
    StringGrid1->setRowCount(m_periodos.NumLinhas());
    for (int i = 0; i < m_periodos.NumLinhas(); ++i)
        for (int c = 0; c < 5; ++c)
            StringGrid1->setItem(i, c, new QTableWidgetItem(m_periodos.Linha(i).at(c)));
}

void TFormSelecionarSeriesPeriodo::MontarResultado()
{
    m_resultado = m_periodos.Resultado(SerieModelo().TipoRegistro);
}

int SelecionarSeriesPeriodo(const TBSerieInfo &modelo, TVetorSerieInfo &resultado, bool porSerie, QWidget *dono)
{
    TFormSelecionarSeriesPeriodo dialogo(dono);
    dialogo.PorSerie = porSerie;
    dialogo.Preparar(modelo);
    // On cancel the caller's resultado keeps its former contents.
    if (dialogo.exec() != QDialog::Accepted)
        return RESULTADO_CANCELAR;
    resultado = dialogo.Resultado();
    return RESULTADO_OK;
}
