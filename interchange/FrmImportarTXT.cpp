/*
 * Builds the import window and drives it from a confirmed path to a finished run. A confirmed path
 * is scanned into m_associacao, whose file lists and counts are copied to the widgets, while the
 * two grids look straight at its models. Importar then packs the association's conversion list,
 * the options and the period into a new TImportacaoFunceme and hands it to the worker frame, whose
 * Terminou signal leads to FimImportacao. m_caminhoLido, the last path confirmed, keeps a mere
 * loss of focus from scanning the same folder twice. The report button stays disabled until a
 * first scan has been tried.
 */
#include "interchange/FrmImportarTXT.h"

#include "interchange/logic/ImportacaoFunceme.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "shell/DialogosArquivo.h"

#include "data/ArquivoDestino.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString TITULO_TXT = QStringLiteral("Importar TXT");

// The grids' column widths.
constexpr int LARGURAS[COLUNAS_GRADE_FUNCEME] = {94, 101, 201, 213, 102, 79, 91, 69, 148, 167};

// The view does not own the model, which has to outlive its use here. Column widths are worked out
// once, from the headings the model gives at this moment: a heading 70 pixels wide asks for 70 +
// 24 = 94, which beats the 79 set for the sixth column.
QTableView *Grade(TModeloGradeFunceme &modelo, const char *nome, QWidget *dono)
{
    auto *g = new QTableView(dono);
    g->setObjectName(QLatin1String(nome));
    g->setModel(&modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    // Each heading whole: a column is never narrower than its heading.
    const QFontMetrics letras = g->horizontalHeader()->fontMetrics();
    for (int c = 0; c < COLUNAS_GRADE_FUNCEME; ++c)
        g->setColumnWidth(c, qMax(LARGURAS[c],
                                  letras.horizontalAdvance(modelo.headerData(c, Qt::Horizontal).toString()) + 24));
    g->setMinimumSize(1180, 140);
    g->setMaximumHeight(160);
    return g;
}

// A caption followed by its count.
QHBoxLayout *Contagem(const QString &texto, QLabel *&valor, const char *nome, QWidget *dono)
{
    auto *l = new QHBoxLayout;
    l->addWidget(new QLabel(texto, dono));
    // `valor` is the caller's own pointer taken by reference, so the window's label member is set
    // here and later counts can be written through it.
    valor = new QLabel(QStringLiteral("0"), dono);
    valor->setObjectName(QLatin1String(nome));
    l->addWidget(valor);
    l->addStretch();
    return l;
}

QString EscolherPastaFuncemeDialogo(QWidget *dono)
{
    return EscolherPasta(dono, QStringLiteral("Localizar Pasta"));
}

QString EscolherArquivoLogDialogo(QWidget *dono, const QString &proposto)
{
    return EscolherArquivoSalvar(dono, QStringLiteral("Gerar LOG"), proposto,
                                 QStringLiteral("Arquivos LOG (*.log);;Todos os arquivos (*)"));
}

} // namespace

TFrmImportarTXT::TFrmImportarTXT(QWidget *dono)
    : TFormQuadroTrabalho(TOpcoesTrabalho::Importacao(), dono)
{
    setObjectName(QStringLiteral("FrmImportarTXT"));
    EscolherPastaFunceme = EscolherPastaFuncemeDialogo;
    EscolherArquivoLog = EscolherArquivoLogDialogo;
    Agora = [] { return QTime::currentTime(); };
    setWindowTitle(TITULO_TXT);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    auto *grupo = new QGroupBox(this);
    grupo->setFlat(true);

    // The folder.
    Edit1 = new QLineEdit(grupo);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *rotuloCaminho = new QLabel(QStringLiteral("Caminho:"), grupo);
    rotuloCaminho->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("..."), grupo);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    Button1->setFixedWidth(Button1->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    cbTipoArquivo = new QComboBox(grupo);
    cbTipoArquivo->setObjectName(QStringLiteral("cbTipoArquivo"));
    cbTipoArquivo->addItem(QStringLiteral("Chuvas Diárias"));
    // With a single kind of file on offer, the box only informs; its value is not read when the
    // import is set up.
    cbTipoArquivo->setEnabled(false);
    auto *caminho = new QHBoxLayout;
    caminho->addWidget(rotuloCaminho);
    caminho->addWidget(Edit1, 1);
    caminho->addWidget(Button1);
    caminho->addSpacing(24);
    caminho->addWidget(new QLabel(QStringLiteral("Tipo de Arquivo:"), grupo));
    caminho->addWidget(cbTipoArquivo);

    // The two file lists.
    ListBox1 = new QListWidget(grupo);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox2 = new QListWidget(grupo);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    for (QListWidget *l : {ListBox1, ListBox2}) {
        l->setMinimumHeight(80);
        l->setMaximumHeight(100);
    }
    auto *listas = new QGridLayout;
    listas->addWidget(new QLabel(QStringLiteral("Relação de Arquivos:"), grupo), 0, 0);
    listas->addWidget(ListBox1, 1, 0);
    listas->addLayout(Contagem(QStringLiteral("Quantidade de Arquivos:"), lblQtdArquivos, "lblQtdArquivos", grupo),
                      2, 0);
    listas->addWidget(new QLabel(QStringLiteral("Arquivos sem estação correspondente no inventário:"), grupo), 0, 1);
    listas->addWidget(ListBox2, 1, 1);
    listas->addLayout(Contagem(QStringLiteral("Quantidade de Arquivos:"), lblQtdSemEstacao, "lblQtdSemEstacao", grupo),
                      2, 1);
    // Files whose station is in the inventory, but not among the permanent records.
    lblSemEstacaoOutraArea = new QLabel(grupo);
    lblSemEstacaoOutraArea->setObjectName(QStringLiteral("lblSemEstacaoOutraArea"));
    lblSemEstacaoOutraArea->setWordWrap(true);
    lblSemEstacaoOutraArea->hide();
    listas->addWidget(lblSemEstacaoOutraArea, 3, 0, 1, 2);

    // The period and the options.
    dtInicio = new QLineEdit(grupo);
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtFim = new QLineEdit(grupo);
    dtFim->setObjectName(QStringLiteral("dtFim"));
    for (QLineEdit *e : {dtInicio, dtFim}) {
        // In a Qt mask "0" accepts a digit without requiring it, while "9" requires one. The slash
        // belongs to the text, so an untouched field reads as "/" and not as an empty string;
        // LerPeriodoFunceme receives it in that form.
        e->setInputMask(QStringLiteral("00/9999;_"));
        e->setMaxLength(7);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00000")) + 16);
    }
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Início/Fim do período de importação: "), grupo));
    periodo->addWidget(dtInicio);
    periodo->addWidget(new QLabel(QStringLiteral("a"), grupo));
    periodo->addWidget(dtFim);
    periodo->addStretch();
    CheckBox1 = new QCheckBox(QStringLiteral("Checar se há registros repetidos na área de \"Registros Permanentes\""),
                              grupo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ChkNaoImporta = new QCheckBox(QStringLiteral("Não importar registro incompatíveis com o inventário."), grupo);
    ChkNaoImporta->setObjectName(QStringLiteral("ChkNaoImporta"));
    Label13 = new QLabel(QStringLiteral("Aguarde Importando Arquivos..."), grupo);
    Label13->setObjectName(QStringLiteral("Label13"));
    QPalette vermelho = Label13->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    Label13->setPalette(vermelho);
    QFont negrito = Label13->font();
    negrito.setBold(true);
    Label13->setFont(negrito);
    Label13->hide();
    auto *opcoes = new QVBoxLayout;
    opcoes->addLayout(periodo);
    opcoes->addWidget(CheckBox1);
    opcoes->addWidget(ChkNaoImporta);
    opcoes->addWidget(Label13);
    opcoes->addStretch();
    // The options span the three rows beside the lists. Their column gets no stretch factor, so
    // extra width goes to the two file lists.
    listas->addLayout(opcoes, 0, 2, 3, 1);
    listas->setColumnStretch(0, 1);
    listas->setColumnStretch(1, 1);

    // The grids.
    StringGrid1 = Grade(m_associacao.Compativeis(), "StringGrid1", grupo);
    StringGrid2 = Grade(m_associacao.Incompativeis(), "StringGrid2", grupo);
    Button5 = new QPushButton(QStringLiteral("Gerar LOG"), grupo);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setAutoDefault(false);
    Button5->setEnabled(false);
    auto *incompativeis = Contagem(QStringLiteral("Quantidade de estações não compatíveis com o inventário:"),
                                   lblQtdIncompativeis, "lblQtdIncompativeis", grupo);
    incompativeis->addWidget(Button5);

    auto *l = new QVBoxLayout(grupo);
    l->addLayout(caminho);
    l->addLayout(listas);
    l->addLayout(Contagem(QStringLiteral("Quantidade de estações compatíveis com o inventário:"), lblQtdCompativeis,
                          "lblQtdCompativeis", grupo));
    l->addWidget(StringGrid1);
    l->addLayout(incompativeis);
    l->addWidget(StringGrid2);

    // Button2 has no value until Montar returns it, so its settings and its connection have to
    // come after this call.
    Button2 = Montar(grupo, {QStringLiteral("Importar"), QStringLiteral("Button2"),
                             QStringLiteral("Status da importação"), QStringLiteral("Importando:"), 80, true});
    // Enter in the path confirms the path; it never starts an import.
    Button2->setDefault(false);
    Button2->setAutoDefault(false);
    Button2->setEnabled(true);
    memMsg->setMaximumHeight(120);
    btnParar->setObjectName(QStringLiteral("Button3"));
    btnFechar->setObjectName(QStringLiteral("Button4"));
    btnParar->setText(QStringLiteral("Parar"));
    btnFechar->setText(QStringLiteral("Fechar"));
    MostrarStatus();

    // Enter emits returnPressed and then editingFinished. The first forces a scan and records the
    // path; the second finds the same path recorded and returns, so one Enter makes one scan.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { ConfirmarCaminho(true); });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { ConfirmarCaminho(false); });
    connect(Button1, &QPushButton::clicked, this, &TFrmImportarTXT::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrmImportarTXT::Importar);
    connect(Button5, &QPushButton::clicked, this, &TFrmImportarTXT::GerarLog);
    connect(&Quadro(), &TQuadroTrabalho::Terminou, this, &TFrmImportarTXT::FimImportacao);
}

TFrmImportarTXT::~TFrmImportarTXT()
{
    // The path field loses its focus while the dialog hides on its way out:
    // that is no confirmation, and this window is no longer whole by then.
    Edit1->disconnect(this);
    // The run writes its intermediate database inside m_pasta's folder, so it must have ended
    // before the members are destroyed.
    Quadro().PararEAguardar();
}

// An empty text means there is no usable folder; Importar tests for it before it starts anything.
QString TFrmImportarTXT::Intermediario() const
{
    return m_pasta.Valida() ? m_pasta.Arquivo(INTERMEDIARIO_FUNCEME) : QString();
}

void TFrmImportarTXT::HabilitarControles(bool habilitado)
{
    // Only "Importar" waits for the run; the end hides the waiting label.
    Button2->setEnabled(habilitado);
    // Stopping mirrors importing: after this call exactly one of the two buttons is enabled.
    btnParar->setEnabled(!habilitado);
    if (habilitado)
        Label13->hide();
}

void TFrmImportarTXT::Button1Click()
{
    // An unset chooser counts as a cancel, like an empty answer, and leaves the path and the last
    // scan as they were.
    const QString pasta = EscolherPastaFunceme ? EscolherPastaFunceme(this) : QString();
    if (pasta.isEmpty())
        return;
    Edit1->setText(pasta);
    // Forced, because choosing the same folder again must read it anew: its files may have
    // changed. setText alone does not emit editingFinished, so the scan has to be asked for here.
    ConfirmarCaminho(true);
}

void TFrmImportarTXT::ConfirmarCaminho(bool sempre)
{
    const QString caminho = Edit1->text().trimmed();
    // The comparison is on the trimmed text alone, so "/dados" and "/dados/" count as different
    // paths and leaving the field would scan again.
    if (caminho.isEmpty() || (!sempre && caminho == m_caminhoLido))
        return;
    // Set first: the box below takes the focus, which ends the editing again.
    m_caminhoLido = caminho;
    const QFileInfo info(caminho);
    // A path that does not exist is already recorded by now, so leaving the field again does not
    // repeat the warning, while Enter does.
    if (!info.exists()) {
        MostrarAviso(MENSAGEM_CAMINHO_INVALIDO, TITULO_TXT);
        return;
    }
    // A path to a file stands for the folder holding it: "/dados/chuva.txt" scans "/dados".
    LerArquivos(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

void TFrmImportarTXT::LerArquivos(const QString &pasta)
{
    // MostrarContagens appends to both lists, so without this clearing the names of the previous
    // scan would stay above the new ones.
    ListBox1->clear();
    ListBox2->clear();
    try {
        m_associacao.LerArquivos(pasta);
    } catch (const TExcecao &e) {
        // After a failed reading the window still shows what the association holds at that point,
        // and the report can be saved. Both are done before the error box, which blocks until it
        // is closed.
        MostrarContagens();
        Button5->setEnabled(true);
        MostrarErro(MensagemErroLeituraFunceme(e.Mensagem()), TITULO_TXT);
        return;
    }
    MostrarContagens();
    Button5->setEnabled(true);
}

void TFrmImportarTXT::MostrarContagens()
{
    ListBox1->addItems(m_associacao.Arquivos());
    ListBox2->addItems(m_associacao.SemEstacao());
    const QStringList outraArea = m_associacao.SemEstacaoOutraArea();
    // The text before a line's first colon is taken as the file name, so "A.txt: motivo" puts the
    // whole line as a tooltip on the rows reading exactly "A.txt". ListBox2 must be filled before
    // this loop, or nothing would match.
    for (const QString &linha : outraArea)
        for (QListWidgetItem *item : ListBox2->findItems(linha.section(QLatin1Char(':'), 0, 0), Qt::MatchExactly))
            item->setToolTip(linha);
    lblSemEstacaoOutraArea->setText(outraArea.join(QLatin1Char('\n')));
    lblSemEstacaoOutraArea->setVisible(!outraArea.isEmpty());
    lblQtdArquivos->setText(QString::number(m_associacao.QuantidadeArquivos()));
    lblQtdSemEstacao->setText(QString::number(m_associacao.QuantidadeSemEstacao()));
    lblQtdCompativeis->setText(QString::number(m_associacao.QuantidadeCompativeis()));
    lblQtdIncompativeis->setText(QString::number(m_associacao.QuantidadeIncompativeis()));
}

void TFrmImportarTXT::Importar()
{
    if (Rodando())
        return;
    Label13->show();
    Button2->setEnabled(false);
    // Undoes the two changes just made, for the exits where no run starts. Once a run has started,
    // HabilitarControles does this instead.
    const auto desistir = [this] {
        Label13->hide();
        Button2->setEnabled(true);
    };
    if (Intermediario().isEmpty()) {
        desistir();
        return;
    }
    // Both bounds start as null, so one that LerPeriodoFunceme does not write goes into the run as
    // NULO_DATA.
    double inicio = NULO_DATA, fim = NULO_DATA;
    switch (LerPeriodoFunceme(dtInicio->text(), dtFim->text(), inicio, fim)) {
    case TLeituraPeriodo::Recusado:
        // The waiting label goes away before the box opens; otherwise it would announce an import
        // for as long as the message stayed on screen.
        desistir();
        MostrarAviso(MENSAGEM_PERIODO_FUNCEME, TITULO_TXT);
        dtInicio->setFocus();
        return;
    case TLeituraPeriodo::Invalido:
        desistir();
        MostrarErro(MENSAGEM_ERRO_IMPORTACAO_FUNCEME, TITULO_TXT);
        return;
    case TLeituraPeriodo::Ok:
        break;
    }
    // Each run gets a new object, so no result of the previous one is left in it. The widgets are
    // read here, before the start, because Qt allows them to be used only from the interface
    // thread.
    m_execucao = std::make_shared<TImportacaoFunceme>();
    m_execucao->Arquivos = m_associacao.Conversao();
    m_execucao->NaoImportarIncompativeis = ChkNaoImporta->isChecked();
    m_execucao->Repetido = CheckBox1->isChecked();
    m_execucao->Inicio = inicio;
    m_execucao->Fim = fim;
    m_execucao->Intermediario = Intermediario();
    // The lambda holds its own shared pointer and not the window, so the object lives as long as
    // the work does, and FimImportacao reads its outcome through m_execucao.
    Quadro().Iniciar([execucao = m_execucao](TAcompanhamento &relator) { execucao->Executar(relator); });
}

void TFrmImportarTXT::FimImportacao()
{
    // Only a failed conversion is told in a box here, with the same text as an invalid period.
    if (m_execucao && m_execucao->FalhaConversao)
        MostrarErro(MENSAGEM_ERRO_IMPORTACAO_FUNCEME, TITULO_TXT);
}

void TFrmImportarTXT::GerarLog()
{
    const QString proposto = NomeLogFunceme(Agora ? Agora() : QTime::currentTime());
    const QString arquivo = EscolherArquivoLog ? EscolherArquivoLog(this, proposto) : QString();
    if (arquivo.isEmpty())
        return;
    try {
        // Every line ends in a line feed, the last one included: "a" and "b" give "a\nb\n". With
        // no lines at all the file holds a single line feed.
        GravarCopiaTexto(arquivo, m_associacao.LinhasLog().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), TITULO_TXT);
    }
}

void AbrirImportarFunceme()
{
    // The window has both a parent and this pointer. exec returns when it closes, and deleting it
    // then takes it off its parent's list of children, so it is not freed twice.
    auto janela = std::make_unique<TFrmImportarTXT>(QApplication::activeWindow());
    janela->exec();
}
