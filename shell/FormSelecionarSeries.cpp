/*
 * Lists data series from the database, narrowed by station codes, and turns the selected rows into
 * series descriptions for the caller. A statement is built from the template series, the PorSerie
 * mode and the codes; heading clicks sort by changing that statement and running it again. Closing
 * goes through done, which builds the result only for an accepted close and keeps the dialog open
 * if a row fails to convert. PorSerie must be set before Preparar, since the title, the statement
 * and the columns all depend on it.
 */
#include "shell/FormSelecionarSeries.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/AjusteTextos.h"
#include "shell/LimiteTexto.h"

#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "data/DBanco.h"
#include "shell/logic/CursorEspera.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <QKeyEvent>

#include <algorithm>

TFormSelecionarSeries::TFormSelecionarSeries(QWidget *dono) : QDialog(dono)
{
    m_codigos = QList<int>(NUM_CODIGOS_ESTACAO, CODIGO_ESTACAO_INICIAL);

    auto *grupo = new QGroupBox(this);
    auto *linhaCodigos = new QHBoxLayout;
    linhaCodigos->addWidget(new QLabel(QStringLiteral("Código:"), grupo));
    for (int i = 0; i < NUM_CODIGOS_ESTACAO; ++i) {
        auto *e = new QLineEdit(grupo);
        e->setObjectName(QStringLiteral("edtEstacaoCodigo%1").arg(i + 1));
        LimitarTamanho(e, 8);
        e->setFixedWidth(80);
        // Completes the code when the box loses the focus. setText does not emit editingFinished,
        // so this cannot loop, and e is captured by value because the loop variable is gone when
        // the signal fires.
        connect(e, &QLineEdit::editingFinished, this, [e]() { e->setText(TSelecaoSeries::CompletarCodigo(e->text())); });
        edtEstacaoCodigo[i] = e;
        e->installEventFilter(this);
        linhaCodigos->addWidget(e);
    }
    btnConsultarEstacaoCodigo = new QPushButton(QStringLiteral("&Consultar Estações"), grupo);
    btnConsultarEstacaoCodigo->setAutoDefault(true);
    connect(btnConsultarEstacaoCodigo, &QPushButton::clicked, this,
            &TFormSelecionarSeries::btnConsultarEstacaoCodigoClick);
    linhaCodigos->addWidget(btnConsultarEstacaoCodigo);
    linhaCodigos->addStretch();

    m_modelo = new TModeloSeries(this);
    tsdbgDados = new QTableView(grupo);
    tsdbgDados->setObjectName(QStringLiteral("tsdbgDados"));
    tsdbgDados->setModel(m_modelo);
    tsdbgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be chosen at once; MontarResultado makes one entry for each.
    tsdbgDados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tsdbgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsdbgDados->verticalHeader()->setDefaultSectionSize(18);
    tsdbgDados->horizontalHeader()->setSectionsMovable(false);
    tsdbgDados->horizontalHeader()->setSectionsClickable(true);
    connect(tsdbgDados->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormSelecionarSeries::tsdbgDadosHeadingClick);

    auto *layoutGrupo = new QVBoxLayout(grupo);
    layoutGrupo->addLayout(linhaCodigos);
    layoutGrupo->addWidget(tsdbgDados);

    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    // accept calls the overridden done, where the result is built, so nothing has to be read here.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // A double click on a row chooses it, as OK does.
    connect(tsdbgDados, &QTableView::doubleClicked, this, [this](const QModelIndex &indice) {
        if (indice.isValid())
            accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(grupo, 1);
    m_layout->addLayout(botoes);
    resize(560, 370);
}

void TFormSelecionarSeries::Preparar(const TBSerieInfo &modelo)
{
    // The template is copied because later queries and the final result still read it after this
    // call.
    m_serieModelo.Copiar(modelo);
    setWindowTitle(TSelecaoSeries::Titulo(modelo.TipoRegistro, PorSerie));
    Consultar();
}

void TFormSelecionarSeries::Consultar()
{
    // A statement built anew carries no order from the headings, so the stored sorts and the arrow
    // go too.
    m_ordem.clear();
    tsdbgDados->horizontalHeader()->setSortIndicatorShown(false);
    QString texto;
    TSqlParametros comando;
    // Both forms are built into locals first; if either throws, the previous statement and rows
    // stay in place.
    try {
        texto = TSelecaoSeries::MontarTexto(m_serieModelo, PorSerie, m_codigos);
        comando = TSelecaoSeries::MontarComando(m_serieModelo, PorSerie, m_codigos);
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
        return;
    }
    AbrirConsulta(texto, comando);
}

void TFormSelecionarSeries::AbrirConsulta(const QString &texto, const TSqlParametros &comando)
{
    TCursorEspera espera;
    // Stored before the run: heading clicks start from these, and a statement that failed can
    // still be read through Texto and Comando.
    m_texto = texto;
    m_comando = comando;
    try {
        const TListaSeries lista =
            TSelecaoSeries::Consultar(*Banco(), comando, Config().MaxRegSelecionarSeries);
        m_modelo->Definir(m_serieModelo.TipoRegistro, PorSerie, lista);
    } catch (const TExcecao &e) {
        // The old rows belong to another statement, so an empty list of the same kind and mode
        // replaces them.
        m_modelo->Definir(m_serieModelo.TipoRegistro, PorSerie, TListaSeries());
        // The normal cursor has to be back before the message box waits for the user.
        espera.Restaurar();
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
        return;
    }
    AjustarColunas();
}

void TFormSelecionarSeries::AjustarColunas()
{
    // Position i is also the model column. Hidden columns get no width, and the widening comes
    // last because the fixed widths would otherwise undo it.
    const QList<TColunaSerie> &colunas = m_modelo->ColunasMostradas();
    for (int i = 0; i < colunas.size(); ++i) {
        tsdbgDados->setColumnHidden(i, colunas.at(i).Oculta);
        if (!colunas.at(i).Oculta)
            tsdbgDados->setColumnWidth(i, colunas.at(i).Largura);
    }
    AlargarColunasAosTextos(tsdbgDados);
}

bool TFormSelecionarSeries::btnConsultarEstacaoCodigoClick()
{
    QStringList textos;
    for (QLineEdit *e : edtEstacaoCodigo)
        textos << e->text();
    // LerCodigos fills a copy, so a refusal at the third box, say, leaves none of the new codes in
    // m_codigos.
    QList<int> codigos = m_codigos;
    QString mensagem;
    try {
        if (!TSelecaoSeries::LerCodigos(textos, codigos, mensagem)) {
            MostrarDadoInvalido(mensagem);
            return false;
        }
    } catch (const TExcecao &e) {
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    m_codigos = codigos;
    // The true below means that the codes were accepted; Consultar reports a failed query by
    // itself.
    Consultar();
    return true;
}

void TFormSelecionarSeries::EscolherCodigosDigitados()
{
    // eventFilter consumes Enter before the box sees it, so editingFinished has not yet completed
    // the code being typed.
    for (QLineEdit *e : edtEstacaoCodigo)
        e->setText(TSelecaoSeries::CompletarCodigo(e->text()));
    // Zero rows also covers a query that failed, since AbrirConsulta empties the list then.
    if (!btnConsultarEstacaoCodigoClick() || m_modelo->rowCount() == 0)
        return;
    // Accepting with nothing selected would give an empty result, so the first row stands in.
    if (!tsdbgDados->selectionModel()->hasSelection())
        tsdbgDados->selectRow(0);
    accept();
}

bool TFormSelecionarSeries::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Takes over Enter only in the code boxes. Passed on, it would reach the dialog's default
        // button and accept without consulting the typed codes.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            && std::find(std::begin(edtEstacaoCodigo), std::end(edtEstacaoCodigo), objeto)
                   != std::end(edtEstacaoCodigo)) {
            EscolherCodigosDigitados();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormSelecionarSeries::tsdbgDadosHeadingClick(int coluna)
{
    const QList<TColunaSerie> colunas = m_modelo->ColunasMostradas();
    if (coluna < 0 || coluna >= colunas.size())
        return;
    const QString campo = colunas.at(coluna).Campo;
    // One click sorts by the column clicked, alone, as the lists of the
    // folders do.
    QList<int> ordens;
    // States go by column position, with SemOrdem for names missing from m_ordem. With A ascending
    // at position 0 and a click on B at position 1, the input is [Crescente, SemOrdem], and
    // afterwards m_ordem holds only B.
    for (const TColunaSerie &c : colunas)
        ordens << m_ordem.value(c.Campo, TSelecaoSeries::SemOrdem);
    const auto nova = TSelecaoSeries::TOrdem(TConsultaPasta::OrdensDoClique(ordens, coluna).at(coluna));
    m_ordem.clear();
    m_ordem[campo] = nova;

    // Unsorted columns are passed too, as SemOrdem. After an earlier click m_texto and m_comando
    // already carry an order, because AbrirConsulta stores what it runs.
    QList<QPair<QString, TSelecaoSeries::TOrdem>> ordem;
    for (const TColunaSerie &c : colunas)
        ordem << qMakePair(c.Campo, m_ordem.value(c.Campo, TSelecaoSeries::SemOrdem));
    const QMap<QString, TSelecaoSeries::TOrdem> estados = m_ordem;
    AbrirConsulta(TSelecaoSeries::Ordenar(m_texto, ordem), TSelecaoSeries::Ordenar(m_comando, ordem));
    m_ordem = estados;

    QHeaderView *cabecalho = tsdbgDados->horizontalHeader();
    // The arrow only displays the state; the rows are ordered by the statement, not by the view.
    cabecalho->setSortIndicatorShown(nova != TSelecaoSeries::SemOrdem);
    if (nova != TSelecaoSeries::SemOrdem)
        cabecalho->setSortIndicator(coluna, nova == TSelecaoSeries::Crescente ? Qt::AscendingOrder
                                                                                : Qt::DescendingOrder);
    // The sort arrow takes room in the heading: the columns make it.
    AlargarColunasAosTextos(tsdbgDados);
}

void TFormSelecionarSeries::MontarResultado()
{
    QList<int> linhas;
    // selectedRows does not promise list order, so rows returned as 5, 2 are sorted to 2, 5 and
    // the result follows the list.
    for (const QModelIndex &i : tsdbgDados->selectionModel()->selectedRows())
        linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    for (int linha : linhas)
        m_resultado << TSelecaoSeries::SerieDaLinha(m_serieModelo.TipoRegistro, PorSerie, m_modelo->Lista(), linha);
}

void TFormSelecionarSeries::done(int resultado)
{
    if (resultado == QDialog::Accepted) {
        // MontarResultado appends, so entries from an earlier attempt must go first. A cancel
        // skips this whole block.
        m_resultado.clear();
        try {
            MontarResultado();
        } catch (const TExcecao &e) {
            // A value that does not convert keeps the dialog open.
            m_resultado.clear();
            MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
            return;
        }
    }
    QDialog::done(resultado);
}

int SelecionarSeries(const TBSerieInfo &modelo, TVetorSerieInfo &resultado, bool porSerie, QWidget *dono)
{
    TFormSelecionarSeries dialogo(dono);
    // Preparar runs the first query at once, so the mode has to be set before it.
    dialogo.PorSerie = porSerie;
    dialogo.Preparar(modelo);
    if (dialogo.exec() != QDialog::Accepted)
        return RESULTADO_CANCELAR;
    // OK with no row selected gives an empty vector, which still replaces the caller's.
    resultado = dialogo.Resultado();
    return RESULTADO_OK;
}
