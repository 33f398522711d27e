/*
 * Imports a file in two stages from one window: a first worker, m_analise, analyses it for a
 * period and fills the lists, then the inherited worker frame imports the rows selected in them.
 * Each job writes into a shared result that the dialog picks up when the worker reports its end.
 * m_listas holds the truth about rows and marks, and the grids are redrawn from it. m_fonte,
 * m_arquivoFonte and m_periodo carry the analysed data over to the import, so an analysis must
 * come first.
 */
#include "interchange/FrmImportacaoDAEE.h"

#include "core/TextoUtf8.h"
#include "interchange/logic/ImportacaoTexto.h"
#include "interchange/logic/LogsDAEE.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "data/DBanco.h"
#include "shell/DialogosArquivo.h"
#include "shell/EditMascara.h"
#include "shell/logic/Versao.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The plain message box of the window: the program's title.
void Mensagem(const QString &texto)
{
    MostrarInformacao(texto, TITULO_APLICACAO);
}

QPushButton *Botao(const QString &texto, const char *nome, QWidget *dono)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QLatin1String(nome));
    // Qt makes buttons in a dialog autoDefault; switching it off keeps Enter in a date field from
    // pressing one of them.
    b->setAutoDefault(false);
    return b;
}

QString EscolherArquivoDAEE(QWidget *dono)
{
    return EscolherArquivoAbrir(dono, S("Abrir"), QString());
}

QString SalvarArquivoDAEE(QWidget *dono, const QString &proposto, const QString &filtro)
{
    return EscolherArquivoSalvar(dono, S("Salvar como"), proposto, filtro);
}

} // namespace

// Montar is not called here: this window builds both groups itself, so btnParar and btnFechar stay
// null and the status group is visible from the start. LigarSinais comes last because it connects
// widgets the Criar methods make.
TFrmImportacaoDAEE::TFrmImportacaoDAEE(QWidget *dono)
    : TFormQuadroTrabalho(TOpcoesTrabalho::Importacao(), dono)
{
    setObjectName(QStringLiteral("FrmImportacaoDAEE"));
    EscolherArquivo = EscolherArquivoDAEE;
    SalvarArquivo = SalvarArquivoDAEE;
    Agora = [] { return QTime::currentTime(); };
    setWindowTitle(TITULO_IMPORTACAO_DAEE);
    // Replaces the flags set by the base class, dropping its fixed-size hint and adding the
    // maximize button, so this window can be resized.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);

    CriarInformacoes();
    CriarStatus();
    CriarPaginas();
    QLayout *rodape = CriarRodape();

    auto *topo = new QHBoxLayout;
    topo->addWidget(gbArquivo, 1);
    topo->addWidget(gbStatus, 1);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(PageControl, 1);
    principal->addLayout(rodape);
    resize(1100, 700);
    LigarSinais();
}

// "Informações ": the period, the file, the option and the analysis.
void TFrmImportacaoDAEE::CriarInformacoes()
{
    gbArquivo = new QGroupBox(S("Informações "), this);
    const QString mascara = TEditMascara::MascaraQt(S("!99/0000;1;_"));
    DateInicio = new TEditMascara(mascara, gbArquivo);
    DateInicio->setObjectName(S("DateInicio"));
    DateFim = new TEditMascara(mascara, gbArquivo);
    DateFim->setObjectName(S("DateFim"));
    // The sample has one digit more than the seven characters of a period, and 16 pixels are
    // added, which leaves room for the frame around the text.
    for (QLineEdit *e : {static_cast<QLineEdit *>(DateInicio), static_cast<QLineEdit *>(DateFim)})
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(S("00/00000")) + 16);
    Edtarquivo = new QLineEdit(gbArquivo);
    Edtarquivo->setObjectName(S("Edtarquivo"));
    // The box only displays the path: the user cannot type in it, so the text changes through
    // btnArquivoClick.
    Edtarquivo->setEnabled(false);
    Edtarquivo->setMinimumWidth(420);
    btnArquivo = Botao(S("..."), "btnArquivo", gbArquivo);
    btnArquivo->setFixedWidth(btnArquivo->fontMetrics().horizontalAdvance(S("...")) + 24);
    CheckBox1 = new QCheckBox(S("Checar se há registros repetidos na área de \"Registros Permanentes\""), gbArquivo);
    CheckBox1->setObjectName(S("CheckBox1"));
    BtnProcessar = Botao(S("Processar"), "BtnProcessar", gbArquivo);
    BtnProcessar->setEnabled(false);
    BtnLog2 = Botao(S("Gerar Log"), "BtnLog2", gbArquivo);
    BtnLog2->setEnabled(false);

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(DateInicio);
    periodo->addWidget(new QLabel(S("a"), gbArquivo));
    periodo->addWidget(DateFim);
    periodo->addStretch();
    auto *arquivo = new QHBoxLayout;
    arquivo->addWidget(Edtarquivo, 1);
    arquivo->addWidget(btnArquivo);
    auto *analise = new QHBoxLayout;
    analise->addWidget(BtnProcessar);
    analise->addWidget(BtnLog2);
    analise->addStretch();
    auto *info = new QGridLayout(gbArquivo);
    auto *rotuloPeriodo = new QLabel(S("Período:"), gbArquivo);
    rotuloPeriodo->setBuddy(DateInicio);
    auto *rotuloArquivo = new QLabel(S("Arquivo:"), gbArquivo);
    rotuloArquivo->setBuddy(btnArquivo);
    info->addWidget(rotuloPeriodo, 0, 0);
    info->addLayout(periodo, 0, 1);
    info->addWidget(rotuloArquivo, 1, 0);
    info->addLayout(arquivo, 1, 1);
    info->addWidget(CheckBox1, 2, 0, 1, 2);
    info->addLayout(analise, 3, 0, 1, 2);
    info->setColumnStretch(1, 1);
    info->setRowStretch(4, 1);
}

// "Status da importação": what the import worker reports.
void TFrmImportacaoDAEE::CriarStatus()
{
    // These widgets go into the pointers inherited from the base class, whose Mostrar methods
    // write to them without a null check; they must exist before the frame reports anything.
    gbStatus = new QGroupBox(S("Status da importação"), this);
    gbStatus->setObjectName(S("gbStatus"));
    lblTipoRegistro = new QLabel(gbStatus);
    lblTipoRegistro->setObjectName(S("lblTipoRegistro"));
    lblNumRegistro = new QLabel(gbStatus);
    lblNumRegistro->setObjectName(S("lblNumRegistro"));
    memMsg = new QPlainTextEdit(gbStatus);
    memMsg->setObjectName(S("memMsg"));
    memMsg->setReadOnly(true);
    memMsg->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *status = new QGridLayout(gbStatus);
    status->addWidget(new QLabel(S("Importando:"), gbStatus), 0, 0);
    status->addWidget(lblTipoRegistro, 0, 1);
    status->addWidget(new QLabel(S("Registro:"), gbStatus), 1, 0);
    status->addWidget(lblNumRegistro, 1, 1);
    status->addWidget(new QLabel(S("Mensagens:"), gbStatus), 2, 0, 1, 2);
    status->addWidget(memMsg, 3, 0, 1, 2);
    status->setColumnStretch(1, 1);
}

// The three pages of the analysis, each a grid of its list.
void TFrmImportacaoDAEE::CriarPaginas()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(S("PageControl"));
    ChB1MarcaDesmarca = new QCheckBox(S("Marca Todos / Desmarca Todos"));
    ChB1MarcaDesmarca->setObjectName(S("ChB1MarcaDesmarca"));
    ChB2MarcaDesmarca = new QCheckBox(S("Marca Todos / Desmarca Todos"));
    ChB2MarcaDesmarca->setObjectName(S("ChB2MarcaDesmarca"));
    // The arrays share the list number as index. A null entry means the page gets no mark-all box;
    // the other boxes have no parent until the loop hands them to their page.
    QCheckBox *marcas[LISTAS_DAEE] = {ChB1MarcaDesmarca, ChB2MarcaDesmarca, nullptr};
    const char *nomesGrade[LISTAS_DAEE] = {"tsgRegistroCorreto", "tsgPendenteCadastro", "tsgPendenteEstacao"};
    QTableWidget *grades[LISTAS_DAEE];
    for (int lista = 0; lista < LISTAS_DAEE; ++lista) {
        auto *pagina = new QWidget;
        auto *grade = new QTableWidget(pagina);
        grade->setObjectName(QLatin1String(nomesGrade[lista]));
        grade->setColumnCount(int(TListasDAEE::Titulos(lista).size()));
        grade->setHorizontalHeaderLabels(TListasDAEE::Titulos(lista));
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
        grade->horizontalHeader()->setStretchLastSection(true);
        // The headings whole before the first analysis fills the grid.
        grade->resizeColumnsToContents();
        grades[lista] = grade;
        lblQuantidade[lista] = new QLabel(TEXTO_QUANTIDADE_DAEE, pagina);
        // Object names count from 1 while lists count from 0, so list 0 gets lblQuantidade1.
        lblQuantidade[lista]->setObjectName(S("lblQuantidade%1").arg(lista + 1));
        auto *lp = new QVBoxLayout(pagina);
        if (marcas[lista]) {
            marcas[lista]->setParent(pagina);
            lp->addWidget(marcas[lista]);
        }
        lp->addWidget(grade, 1);
        lp->addWidget(lblQuantidade[lista]);
        PageControl->addTab(pagina, TListasDAEE::NomePagina(lista));
    }
    // Grade maps the list numbers back to these pointers, so its array must keep the same order as
    // nomesGrade.
    tsgRegistroCorreto = grades[LISTA_REGISTRO_CORRETO];
    tsgPendenteCadastro = grades[LISTA_PENDENCIA_CADASTRO];
    tsgPendenteEstacao = grades[LISTA_PENDENCIA_ESTACAO];
    PageControl->setCurrentIndex(LISTA_REGISTRO_CORRETO);
}

// The import, its log and the status line.
QLayout *TFrmImportacaoDAEE::CriarRodape()
{
    BtnImportar = Botao(S("Importar"), "BtnImportar", this);
    BtnLog = Botao(S("Gerar Log"), "BtnLog", this);
    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(S("lblMensagem"));
    QFont negrito = lblMensagem->font();
    negrito.setBold(true);
    lblMensagem->setFont(negrito);
    QPalette navy = lblMensagem->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblMensagem->setPalette(navy);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(S("ProgressBar1"));
    // An empty bar needs a range of 0 to 1, since Qt shows 0 to 0 as a busy animation.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(BtnImportar);
    rodape->addWidget(BtnLog);
    rodape->addWidget(lblMensagem, 1);
    rodape->addWidget(ProgressBar1, 1);
    return rodape;
}

// The buttons, the grids' marks and the workers' reports.
void TFrmImportacaoDAEE::LigarSinais()
{
    connect(btnArquivo, &QPushButton::clicked, this, &TFrmImportacaoDAEE::btnArquivoClick);
    connect(BtnProcessar, &QPushButton::clicked, this, &TFrmImportacaoDAEE::BtnProcessarClick);
    connect(BtnImportar, &QPushButton::clicked, this, &TFrmImportacaoDAEE::BtnImportarClick);
    connect(BtnLog, &QPushButton::clicked, this, &TFrmImportacaoDAEE::BtnLogClick);
    connect(BtnLog2, &QPushButton::clicked, this, &TFrmImportacaoDAEE::BtnLog2Click);
    for (int lista : {LISTA_REGISTRO_CORRETO, LISTA_PENDENCIA_CADASTRO}) {
        QCheckBox *marca = lista == LISTA_REGISTRO_CORRETO ? ChB1MarcaDesmarca : ChB2MarcaDesmarca;
        // Marking goes through m_listas first and the grid is then redrawn from it, so the rows
        // and the stored marks cannot drift apart.
        connect(marca, &QCheckBox::toggled, this, [this, lista](bool marcar) {
            m_listas.MarcarTodas(lista, marcar);
            MostrarLista(lista);
        });
        connect(Grade(lista), &QTableWidget::itemChanged, this, [this, lista](QTableWidgetItem *item) {
            // Filling a grid raises itemChanged too; m_preenchendo keeps those signals from being
            // stored as the user's marks. The grid row is used directly as the list row, which
            // holds only while the grids are not sorted.
            if (!m_preenchendo && item->column() == 0)
                m_listas.Marcar(lista, item->row(), item->checkState() == Qt::Checked);
        });
    }

    // Progress of the analysis and of the import.
    const auto progresso = [this](int posicao, int maximo) {
        // Keeps the bar out of the busy state and the value within range, as QProgressBar ignores
        // a value above its maximum. A report of 3 out of 0 becomes 1 out of 1, a full bar.
        ProgressBar1->setRange(0, qMax(maximo, 1));
        ProgressBar1->setValue(qMin(posicao, qMax(maximo, 1)));
    };
    // Queued delivery makes the lambda run in the dialog's thread even when a worker thread raises
    // the signal, since widgets may be touched only there. Both workers drive the same bar.
    connect(&m_analise.Acompanhamento(), &TAcompanhamento::Progresso, this, progresso, Qt::QueuedConnection);
    connect(&Quadro().Acompanhamento(), &TAcompanhamento::Progresso, this, progresso, Qt::QueuedConnection);
    connect(&m_analise, &TTrabalhador::Terminou, this, &TFrmImportacaoDAEE::FimAnalise);
    connect(&Quadro(), &TQuadroTrabalho::Terminou, this, &TFrmImportacaoDAEE::FimImportacao);
}

TFrmImportacaoDAEE::~TFrmImportacaoDAEE()
{
    // Cut the signals first, so that an analysis ending during the wait cannot call FimAnalise on
    // a dialog being destroyed. The frame is stopped here too, while this class's widgets and its
    // HabilitarControles override still exist.
    disconnect(&m_analise, nullptr, this, nullptr);
    m_analise.PararEEsperar();
    Quadro().PararEAguardar();
}

QString TFrmImportacaoDAEE::Intermediario() const
{
    // An empty result means the folder is not usable; BtnImportarClick checks for it before
    // starting a run.
    return m_pasta.Valida() ? m_pasta.Arquivo(INTERMEDIARIO_DAEE) : QString();
}

QTableWidget *TFrmImportacaoDAEE::Grade(int lista) const
{
    QTableWidget *grades[LISTAS_DAEE] = {tsgRegistroCorreto, tsgPendenteCadastro, tsgPendenteEstacao};
    return grades[lista];
}

void TFrmImportacaoDAEE::Status(const QString &texto)
{
    lblMensagem->setText(texto);
    // FimImportacao hides the label, so a new text has to show it again; clearing the text leaves
    // its visibility alone.
    if (!texto.isEmpty())
        lblMensagem->show();
}

// Processar needs a path and the spreadsheet log needs rows, and neither is available during a
// run. Call this after any change to the path, the lists or m_ocupado.
void TFrmImportacaoDAEE::AtualizarComandos()
{
    const bool livre = !m_ocupado;
    BtnProcessar->setEnabled(livre && !Edtarquivo->text().trimmed().isEmpty());
    BtnLog2->setEnabled(livre && !m_listas.Vazias());
}

void TFrmImportacaoDAEE::HabilitarControles(bool habilitado)
{
    // Must be set before AtualizarComandos, which reads it. BtnProcessar and BtnLog2 are absent
    // from the loop because their state also depends on the path and the lists; the station grid
    // takes no marks and stays readable during a run.
    m_ocupado = !habilitado;
    for (QWidget *w : std::initializer_list<QWidget *>{DateInicio, DateFim, btnArquivo, CheckBox1, BtnImportar, BtnLog,
                                                      ChB1MarcaDesmarca, ChB2MarcaDesmarca, tsgRegistroCorreto,
                                                      tsgPendenteCadastro})
        w->setEnabled(habilitado);
    AtualizarComandos();
}

void TFrmImportacaoDAEE::MostrarLista(int lista)
{
    QTableWidget *grade = Grade(lista);
    // Stays set until the last line of the method; an early return in between would leave the
    // user's later marks ignored.
    m_preenchendo = true;
    const QList<TLinhaDAEE> &linhas = m_listas.Linhas(lista);
    const bool marcavel = TListasDAEE::Marcavel(lista);
    // A markable list keeps grid column 0 for the check box, so its data moves one to the right:
    // data column 2 lands in grid column 3. Amarelas holds data columns, hence the test on c
    // without the shift.
    const int deslocamento = marcavel ? 1 : 0;
    grade->setRowCount(int(linhas.size()));
    const QBrush amarelo{QColor(255, 255, 0)};
    for (int l = 0; l < linhas.size(); ++l) {
        const TLinhaDAEE &linha = linhas[l];
        if (marcavel) {
            auto *marca = new QTableWidgetItem;
            marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            marca->setCheckState(linha.Importar ? Qt::Checked : Qt::Unchecked);
            grade->setItem(l, 0, marca);
        }
        // Values beyond the grid's headings are dropped.
        for (int c = 0; c < linha.Colunas.size() && c + deslocamento < grade->columnCount(); ++c) {
            auto *item = new QTableWidgetItem(linha.Colunas[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (linha.Amarelas.contains(c))
                item->setBackground(amarelo);
            grade->setItem(l, c + deslocamento, item);
        }
    }
    grade->resizeColumnsToContents();
    lblQuantidade[lista]->setText(m_listas.TextoQuantidade(lista));
    m_preenchendo = false;
}

void TFrmImportacaoDAEE::MostrarListas()
{
    for (int lista = 0; lista < LISTAS_DAEE; ++lista)
        MostrarLista(lista);
}

void TFrmImportacaoDAEE::btnArquivoClick()
{
    const QString escolhido = EscolherArquivo ? EscolherArquivo(this) : QString();
    // A cancelled dialog returns an empty name and keeps the path chosen before.
    if (!escolhido.isEmpty())
        Edtarquivo->setText(escolhido);
    AtualizarComandos();
}

void TFrmImportacaoDAEE::BtnProcessarClick()
{
    if (m_ocupado)
        return;
    BtnLog2->setEnabled(false);
    Status(QString());
    // Earlier rows go before the period is checked, so a refused period leaves empty grids instead
    // of results that belong to another one.
    m_listas.Limpar();
    MostrarListas();

    TPeriodoDAEE periodo;
    QString mensagem;
    try {
        // A refusal arrives in two ways: as a returned text, shown as plain information, or as an
        // exception, shown as an error. Only an empty text lets the analysis start, with periodo
        // filled in.
        mensagem = VerificarPeriodoDAEE(DateInicio->TextoMascara(), DateFim->TextoMascara(), periodo);
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), TITULO_ERRO_DAEE);
        return;
    }
    if (!mensagem.isEmpty()) {
        Mensagem(mensagem);
        return;
    }

    const QString arquivo = Edtarquivo->text().trimmed();
    // The job and the dialog share ownership, so the result outlives whichever lets go first. The
    // member must be set before Iniciar, because FimAnalise takes the result from it.
    auto resultado = std::make_shared<TProcessamentoDAEE>();
    m_resultadoAnalise = resultado;
    m_periodo = periodo;
    HabilitarControles(false);
    // The configuration is read here and captured by value; the job opens a connection of its own
    // with it, which lasts until the job ends. The job captures no pointer to the dialog.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    m_analise.Iniciar([arquivo, periodo, configuracao, resultado](TAcompanhamento &relator) {
        TDConexaoDaThread conexao(configuracao, &relator);
        ProcessarDAEE(arquivo, periodo, relator, *resultado);
    });
}

void TFrmImportacaoDAEE::FimAnalise()
{
    HabilitarControles(true);
    // Moving out empties the member, so no finished result stays behind for a later call. The
    // controls were enabled first, which makes the returns below leave a usable window.
    const std::shared_ptr<TProcessamentoDAEE> resultado = std::move(m_resultadoAnalise);
    // A stop comes only from closing the window: nothing more is shown.
    if (!resultado || m_analise.Interrompido())
        return;
    if (resultado->FalhaConexao) {
        MostrarErroGrave(MENSAGEM_CONEXAO_DAEE, TITULO_ERRO_DAEE);
        Mensagem(MENSAGEM_INFORME_ARQUIVO_DAEE);
        emit AnaliseTerminada();
        return;
    }
    // The lists are taken over and shown even when the worker ended with an error, which is then
    // reported after the analysis messages.
    m_fonte = resultado->Fonte;
    m_arquivoFonte = resultado->Arquivo;
    m_listas = resultado->Listas;
    MostrarListas();
    for (const QString &m : resultado->Mensagens)
        Mensagem(m.startsWith(MENSAGEM_SEM_ESTACOES_DAEE) ? m + QLatin1Char('\n') + DICA_SEM_ESTACOES_DAEE : m);
    if (!m_analise.Erro().isEmpty())
        MostrarErro(m_analise.Erro(), TITULO_ERRO_DAEE);
    else
        Status(STATUS_ANALISE_DAEE);
    // HabilitarControles ran above while the lists were still empty, so BtnLog2 has to be judged
    // again now that they are filled.
    AtualizarComandos();
    emit AnaliseTerminada();
}

void TFrmImportacaoDAEE::BtnImportarClick()
{
    if (m_ocupado)
        return;
    // The old logs go even if the import is then refused, so Gerar Log cannot save those of an
    // earlier run as if they were new.
    m_logFLU.clear();
    m_logPLU.clear();
    const QStringList plu = m_listas.Selecao(TTipoDAEE::PLU);
    const QStringList flu = m_listas.Selecao(TTipoDAEE::FLU);
    // Rows of either kind are enough to go on, but without a source from an analysis there is
    // nothing to read them from.
    if ((plu.isEmpty() && flu.isEmpty()) || !m_fonte) {
        MostrarAviso(MENSAGEM_SEM_SELECAO_DAEE, TITULO_AVISO_DAEE);
        return;
    }
    if (Intermediario().isEmpty()) {
        MostrarAviso(S("Não foi possível criar a pasta do banco de dados intermediário."), TITULO_AVISO_DAEE);
        return;
    }
    auto run = std::make_shared<TImportacaoDAEE>();
    run->Fonte = m_fonte;
    run->Arquivo = m_arquivoFonte;
    run->SelecaoPLU = plu;
    run->SelecaoFLU = flu;
    // The period comes from the analysis, not from the date boxes, so dates edited since then do
    // not change what is imported.
    run->Periodo = m_periodo;
    run->Intermediario = Intermediario();
    run->Repetido = CheckBox1->isChecked();
    // This pointer addresses only the Resultado member but shares ownership of the whole run, so
    // the run stays alive until FimImportacao lets go, even if the worker has already dropped its
    // job.
    m_resultadoImportacao = std::shared_ptr<TResultadoImportacaoDAEE>(run, &run->Resultado);
    Status(STATUS_IMPORTANDO_DAEE);
    Quadro().Iniciar([run](TAcompanhamento &relator) { run->Executar(relator); });
}

void TFrmImportacaoDAEE::FimImportacao()
{
    const std::shared_ptr<TResultadoImportacaoDAEE> resultado = std::move(m_resultadoImportacao);
    if (!resultado)
        return;
    // The logs are kept whatever the outcome, so a failed conversion can still be saved by
    // BtnLogClick.
    m_logFLU = resultado->LogFLU;
    m_logPLU = resultado->LogPLU;
    if (resultado->FalhaConversao)
        MostrarErroGrave(MENSAGEM_ERRO_CONVERSAO_DAEE, TITULO_ERRO_DAEE);
    else if (resultado->Importado)
        Status(STATUS_IMPORTADO_DAEE);
    // After the final line the status line goes until a command writes it again.
    lblMensagem->hide();
}

void TFrmImportacaoDAEE::BtnLogClick()
{
    Status(STATUS_LOG_TXT_DAEE);
    if (!HaLogDAEE(m_logFLU, m_logPLU)) {
        MostrarAviso(MENSAGEM_SEM_LOG_DAEE, TITULO_AVISO_DAEE);
        return;
    }
    const QString proposto = NomeArquivoDAEE(Agora ? Agora() : QTime::currentTime(), EXTENSAO_LOG_DAEE);
    // Cancelling and a name made only of blanks both end up empty here and write nothing.
    const QString arquivo = (SalvarArquivo ? SalvarArquivo(this, proposto, FILTRO_LOG_DAEE) : QString()).trimmed();
    // Cleared before the test for an empty name, so that cancelling leaves no status text behind.
    Status(QString());
    if (arquivo.isEmpty())
        return;
    try {
        GravarLogDAEE(arquivo, LinhasLogDAEE(m_logFLU, m_logPLU));
    } catch (const TExcecao &e) {
        MostrarAviso(e.Mensagem(), TITULO_AVISO_DAEE);
        return;
    }
    MostrarAviso(MENSAGEM_LOG_DAEE_GERADO, TITULO_AVISO_DAEE);
}

void TFrmImportacaoDAEE::BtnLog2Click()
{
    Status(STATUS_LOG_XLS_DAEE);
    const QString proposto = NomeArquivoDAEE(Agora ? Agora() : QTime::currentTime(), EXTENSAO_PLANILHA_DAEE);
    if (m_listas.Vazias()) {
        MostrarAviso(MENSAGEM_SEM_PLANILHA_DAEE, TITULO_AVISO_DAEE);
        return;
    }
    // A starting range from the first list alone; the callback below replaces it with the total
    // that the writer reports.
    ProgressBar1->setRange(0, qMax(m_listas.Quantidade(LISTA_REGISTRO_CORRETO), 1));
    ProgressBar1->setValue(0);
    const QString arquivo =
        (SalvarArquivo ? SalvarArquivo(this, proposto, FILTRO_PLANILHA_DAEE) : QString()).trimmed();
    if (arquivo.isEmpty())
        return;
    try {
        GravarPlanilhaDAEE(arquivo, m_listas.Planilha(), [this](int, int feitas, int total) {
            ProgressBar1->setRange(0, qMax(total, 1));
            ProgressBar1->setValue(feitas);
        });
    } catch (const TExcecao &e) {
        // Restores an empty status before the warning appears, as the normal path does after the
        // file is written.
        Status(QString());
        MostrarAviso(e.Mensagem(), TITULO_AVISO_DAEE);
        return;
    }
    Status(QString());
    MostrarAviso(MENSAGEM_PLANILHA_DAEE_GERADA, TITULO_AVISO_DAEE);
}

void TFrmImportacaoDAEE::closeEvent(QCloseEvent *evento)
{
    // The analysis belongs to this class and the base knows only the frame, so it is stopped here
    // before the base stops the other worker.
    m_analise.PararEAguardar();
    TFormQuadroTrabalho::closeEvent(evento);
}

void TFrmImportacaoDAEE::reject()
{
    // Escape reaches reject without a close event, so the stop is needed here as well as in
    // closeEvent.
    m_analise.PararEAguardar();
    TFormQuadroTrabalho::reject();
}

void AbrirImportacaoDAEE()
{
    // exec blocks until the window closes; the pointer then destroys the dialog, and its
    // destructor stops both workers.
    auto janela = std::make_unique<TFrmImportacaoDAEE>(QApplication::activeWindow());
    janela->exec();
}
