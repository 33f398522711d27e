/*
 * Shows a report in a preview window and sends it to a printer or a PDF file. MostrarRelatorio
 * takes the report over and Previsualizar shows this window in place of the main one;
 * updatePreview then makes the preview widget ask for its pages, and Desenhar lays the report out
 * on the printer it is given. When the preview changes, its page numbers go into m_nav, from which
 * the status text is made. Preview, printing and PDF share one report object, whose mode and
 * orientation are therefore set again for each use. Closing the window deletes it and brings the
 * main window back.
 */
#include "shell/FormVisualizarImpressao.h"
#include "shell/DialogosArquivo.h"

#include "shell/logic/RepDados.h"
#include "core/Usuario.h"

#include "core/Excecoes.h"
#include "core/Mensagens.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QToolBar>

namespace {
// Does not own the window: it turns null when the window is deleted, so VisualizacaoAtual gives
// null after a close.
QPointer<TFormVisualizarImpressao> g_atual;
}

TFormVisualizarImpressao *CriarVisualizacao(QWidget *janelaPrincipal)
{
    g_atual = new TFormVisualizarImpressao(janelaPrincipal);
    return g_atual;
}

TFormVisualizarImpressao *VisualizacaoAtual() { return g_atual; }

// Splits the hint at the bar: "Imprimir|Imprime os dados" gives the tool tip "Imprimir" and the
// status tip "Imprime os dados". A hint without a bar serves for both.
static QAction *Acao(QObject *dono, const QString &texto, const QString &dica)
{
    auto *a = new QAction(texto, dono);
    const auto partes = dica.split('|');
    a->setToolTip(partes.value(0));
    a->setStatusTip(partes.value(1, partes.value(0)));
    return a;
}

// The window has no Qt parent, so it stays visible while the main window is hidden; m_principal
// just remembers which one to show again. The one printer made here serves the preview, the set-up
// dialog and the printing, so a choice made in the set-up holds for all of them.
TFormVisualizarImpressao::TFormVisualizarImpressao(QWidget *janelaPrincipal)
    : QMainWindow(nullptr), m_impressora(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_principal(janelaPrincipal)
{
    // Closing must delete the window, because the destructor is what shows the main window again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tarvo - Visualizar impressão"));
    m_impressora->setPageSize(QPageSize(QPageSize::A4));
    // Drawing starts at the edge of the paper, not at the printer's margins.
    m_impressora->setFullPage(true);

    qrpPag = new QPrintPreviewWidget(m_impressora.get(), this);
    setCentralWidget(qrpPag);
    connect(qrpPag, &QPrintPreviewWidget::paintRequested, this, &TFormVisualizarImpressao::Desenhar);

    acZoomPagInteira = Acao(this, "&Zoom página inteira", "Zoom página inteira|Mostra a página de impressão inteira na tela");
    acZoom100 = Acao(this, "Zoo&m 100%", "Zoom 100%|Mostra a página de impressão no seu tamanho real");
    acZoomLargJanela = Acao(this, "Zoom &largura da janela", "Zoom largura da janela|Usa toda a largura disponível na janela para mostrar a página de impressão");
    acPrimPag = Acao(this, "&Primeira página", "Primeira página|Vai para a primeira página de impressão");
    acPagAnt = Acao(this, "Página &anterior", "Página anterior|Vai para a página de impressão anterior");
    acProxPag = Acao(this, "P&róxima página", "Próxima página|Vai para a próxima página de impressão");
    acUltPag = Acao(this, "&Última página", "Última página|Vai para a última página de impressão");
    acConfigurarImpressao = Acao(this, "Co&nfigurar Impressão...", "Configurar Impressão|Altera as configurações de layout de página e impressora");
    acImprimir = Acao(this, "&Imprimir", "Imprimir|Imprime os dados");
    acImprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    acSalvarPdf = Acao(this, "Salvar como &PDF...", "Salvar como PDF|Grava o relatório num arquivo PDF");
    acFechar = Acao(this, "&Fechar", "Fechar|Fecha a janela corrente");
    acBarraFerramentas = Acao(this, "Barra de &Ferramentas", "Barra de Ferramentas|Mostra ou oculta a barra de ferramentas");
    acBarraStatus = Acao(this, "Barra de &Status", "Barra de Status|Mostra ou oculta a barra de status");

    // An action group is exclusive by default: checking one zoom unchecks the other two.
    auto *grupoZoom = new QActionGroup(this);
    for (QAction *a : {acZoomPagInteira, acZoom100, acZoomLargJanela}) {
        a->setCheckable(true);
        grupoZoom->addAction(a);
    }
    acZoomLargJanela->setChecked(true);
    acBarraFerramentas->setCheckable(true);
    acBarraStatus->setCheckable(true);

    connect(acZoomPagInteira, &QAction::triggered, qrpPag, &QPrintPreviewWidget::fitInView);
    connect(acZoom100, &QAction::triggered, this, [this] {
        // In custom mode the factor stays fixed; the two fitting modes compute it from the
        // window's size.
        qrpPag->setZoomMode(QPrintPreviewWidget::CustomZoom);
        qrpPag->setZoomFactor(1.0);
    });
    connect(acZoomLargJanela, &QAction::triggered, qrpPag, &QPrintPreviewWidget::fitToWidth);
    connect(acPrimPag, &QAction::triggered, this, [this] { IrPara(&TNavegacaoPaginas::Primeira); });
    connect(acPagAnt, &QAction::triggered, this, [this] { IrPara(&TNavegacaoPaginas::Anterior); });
    connect(acProxPag, &QAction::triggered, this, [this] { IrPara(&TNavegacaoPaginas::Proxima); });
    connect(acUltPag, &QAction::triggered, this, [this] { IrPara(&TNavegacaoPaginas::Ultima); });
    connect(acConfigurarImpressao, &QAction::triggered, this, &TFormVisualizarImpressao::ConfigurarImpressao);
    connect(acImprimir, &QAction::triggered, this, &TFormVisualizarImpressao::Imprimir);
    connect(acSalvarPdf, &QAction::triggered, this, [this] { SalvarComoPdf(); });
    connect(acFechar, &QAction::triggered, this, &QWidget::close);
    connect(qrpPag, &QPrintPreviewWidget::previewChanged, this, [this] {
        // The total is at least 1, since std::clamp needs a lower bound not above the upper one. A
        // preview of 0 pages thus becomes page 1 of 1.
        m_nav.total = std::max(1, qrpPag->pageCount());
        m_nav.pagina = std::clamp(qrpPag->currentPage(), 1, m_nav.total);
        MostrarPagina();
    });

    tlbBarraFerramentas = addToolBar(QStringLiteral("Visualizar impressão"));
    tlbBarraFerramentas->addActions({acZoomPagInteira, acZoom100, acZoomLargJanela});
    tlbBarraFerramentas->addSeparator();
    tlbBarraFerramentas->addActions({acPrimPag, acPagAnt, acProxPag, acUltPag});
    tlbBarraFerramentas->addSeparator();
    tlbBarraFerramentas->addActions({acConfigurarImpressao, acImprimir, acSalvarPdf});
    tlbBarraFerramentas->addSeparator();
    tlbBarraFerramentas->addAction(acFechar);

    QMenu *mPag = menuBar()->addMenu(QStringLiteral("&Página"));
    mPag->addActions({acZoomPagInteira, acZoom100, acZoomLargJanela});
    mPag->addSeparator();
    mPag->addActions({acPrimPag, acPagAnt, acProxPag, acUltPag});
    mPag->addSeparator();
    mPag->addActions({acConfigurarImpressao, acImprimir, acSalvarPdf});
    mPag->addSeparator();
    mPag->addAction(acFechar);
    QMenu *mExibir = menuBar()->addMenu(QStringLiteral("E&xibir"));
    mExibir->addActions({acBarraFerramentas, acBarraStatus});
    // The user's rights are looked up again each time a menu opens, so the actions follow a change
    // made since.
    connect(mExibir, &QMenu::aboutToShow, this, &TFormVisualizarImpressao::AtualizarCmd);
    connect(mPag, &QMenu::aboutToShow, this, &TFormVisualizarImpressao::AtualizarCmd);

    m_painelStatus = new QLabel(m_nav.Status());
    m_painelStatus->setMinimumWidth(130);
    statusBar()->addPermanentWidget(m_painelStatus);
    // Checked before the connections below, so the first toggle does not call setVisible on the
    // bars while the window is still being built.
    acBarraFerramentas->setChecked(true);
    acBarraStatus->setChecked(true);
    connect(acBarraFerramentas, &QAction::toggled, tlbBarraFerramentas, &QWidget::setVisible);
    connect(acBarraStatus, &QAction::toggled, statusBar(), &QWidget::setVisible);
    AtualizarCmd();
}

TFormVisualizarImpressao::~TFormVisualizarImpressao()
{
    // Another window may have been registered since; its pointer is left alone.
    if (g_atual == this)
        g_atual = nullptr;
    if (m_principal)
        m_principal->show();
}

void TFormVisualizarImpressao::AtualizarCmd()
{
    const bool podeLer = Usuario().PodeLer();
    // acFechar is left out of the list: with the main window hidden, a user without reading rights
    // must still be able to leave.
    for (QAction *a : {acZoomPagInteira, acZoom100, acZoomLargJanela, acPrimPag, acPagAnt, acProxPag, acUltPag,
                       acConfigurarImpressao, acImprimir, acSalvarPdf, acBarraFerramentas, acBarraStatus})
        a->setEnabled(podeLer);
    acFechar->setEnabled(true);
}

void TFormVisualizarImpressao::MostrarRelatorio(std::unique_ptr<TRepDados> relatorio)
{
    // Kept for the life of the window, since the preview can ask for its pages again at a later
    // time.
    m_relatorio = std::move(relatorio);
    Previsualizar();
}

void TFormVisualizarImpressao::Previsualizar()
{
    // setChecked does not emit triggered, so the check mark and the zoom are set separately.
    acZoomLargJanela->setChecked(true);
    qrpPag->fitToWidth();
    // Fill the screen even where no window manager maximises windows.
    if (QScreen *tela = (m_principal ? m_principal->screen() : QGuiApplication::primaryScreen()))
        setGeometry(tela->availableGeometry());
    // This window is shown before the main one is hidden, so that the screen is not left without
    // either.
    showMaximized();
    if (m_principal)
        m_principal->hide();
    // Leads to paintRequested and so to Desenhar, which reads m_relatorio; the report must be in
    // place by now.
    qrpPag->updatePreview();
}

void TFormVisualizarImpressao::Desenhar(QPrinter *impressora)
{
    // The widget may ask for pages before a report has been handed over; nothing is drawn then.
    if (!m_relatorio)
        return;
    // Set at each drawing, because printing or saving may have left the report in print mode. The
    // orientation comes from the printer, so a change in the set-up shows in the next preview.
    m_relatorio->Modo = relModoVisualizar;
    m_relatorio->Orientacao = impressora->pageLayout().orientation();
    const auto paginas = m_relatorio->Executar();
    impressora->setFullPage(true);
    DesenharPaginas(*impressora, paginas);
    // Read after Executar, when the report has been laid out for this drawing.
    m_nav.total = m_relatorio->TotalPaginas;
}

// Takes the move as a pointer to a member, so the four page actions share the same steps: m_nav
// works out the new page, the preview goes to it, and the status text follows.
void TFormVisualizarImpressao::IrPara(void (TNavegacaoPaginas::*mover)())
{
    (m_nav.*mover)();
    qrpPag->setCurrentPage(m_nav.pagina);
    MostrarPagina();
}

void TFormVisualizarImpressao::MostrarPagina()
{
    // Once there is a report its own count replaces the widget's, again with 1 as the least.
    if (m_relatorio)
        m_nav.total = std::max(1, m_relatorio->TotalPaginas);
    m_painelStatus->setText(m_nav.Status());
}

QString TFormVisualizarImpressao::TextoStatus() const { return m_painelStatus->text(); }

void TFormVisualizarImpressao::Imprimir()
{
    if (!m_relatorio)
        return;
    // Printing to a PDF file chosen in the set-up needs no printer.
    const bool paraArquivo = ImpressaoParaArquivo(*m_impressora);
    // HaImpressora, when set, answers in place of the query for the system's printers.
    const bool haImpressora = HaImpressora ? HaImpressora() : !QPrinterInfo::availablePrinters().isEmpty();
    if (!paraArquivo && !haImpressora) {
        // Only a yes goes on to the PDF; no and cancel both leave without printing.
        if (PerguntarSimNaoCancelar(QStringLiteral("Nenhuma impressora está instalada neste computador.\n"
                                                   "Deseja salvar o relatório como PDF?"),
                                    QStringLiteral("Imprimir"))
            == RESPOSTA_SIM)
            SalvarComoPdf();
        return;
    }
    try {
        ImprimirRelatorio(*m_relatorio, *m_impressora);
        // The report was laid out in print mode: the preview's own layout again.
        if (paraArquivo)
            qrpPag->updatePreview();
    } catch (const TExcecao &e) {
        MostrarErro(e.Mensagem(), QStringLiteral("Erro"));
    }
}

// Makes a file name from a report title. The characters listed and the control characters below 32
// each become a hyphen: " Cotas 01/02: resumo " gives "Cotas 01-02- resumo.pdf".
QString TFormVisualizarImpressao::NomeArquivoPdf(const QString &titulo)
{
    QString nome;
    for (const QChar c : titulo.trimmed())
        nome += (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32) ? QChar(u'-') : c;
    // An empty or blank title would leave nothing before the extension, so a fixed name is used.
    if (nome.trimmed().isEmpty())
        nome = QStringLiteral("Relatorio");
    return nome + QStringLiteral(".pdf");
}

bool TFormVisualizarImpressao::SalvarComoPdf()
{
    if (!m_relatorio)
        return false;
    const QString proposto = NomeArquivoPdf(m_relatorio->Titulo);
    QString arquivo;
    // EscolherArquivoPdf, when set, supplies the file name and no file dialog is opened.
    if (EscolherArquivoPdf) {
        arquivo = EscolherArquivoPdf(proposto);
    } else {
        arquivo = EscolherArquivoSalvar(this, QStringLiteral("Salvar como PDF"), proposto,
                                        QStringLiteral("Arquivos PDF (*.pdf)"), {}, QStringLiteral("pdf"));
    }
    // No name means the choice was cancelled: false is returned without a message.
    if (arquivo.isEmpty())
        return false;
    // The orientation chosen in the set-up goes to the file as well.
    m_relatorio->Orientacao = m_impressora->pageLayout().orientation();
    QString motivo;
    const bool gravado = m_relatorio->SalvarPdf(arquivo, &motivo);
    // The reason given by the report is shown as it is; the general text is used when there is
    // none.
    if (!gravado)
        MostrarErro(motivo.isEmpty() ? TRepDados::MensagemPdf(arquivo, QStringLiteral("causa desconhecida")) : motivo,
                    QStringLiteral("Erro"));
    qrpPag->updatePreview();  // the file was laid out in print mode: show the preview's own layout again
    return gravado;
}

void TFormVisualizarImpressao::ConfigurarImpressao()
{
    // The whole preview is started again, since paper or orientation may differ; the zoom goes
    // back to the window's width as well. A cancelled set-up leaves the view as it was.
    if (ConfigurarImpressora(*m_impressora, this))
        Previsualizar();
}

// The dialog works on the caller's printer itself, so accepted choices stay in it for later use.
// Selection and page range are switched off, as no code here reads them: the report goes out
// whole.
bool ConfigurarImpressora(QPrinter &impressora, QWidget *pai)
{
    QPrintDialog dlg(&impressora, pai);
    dlg.setWindowTitle(QStringLiteral("Configurar Impressão"));
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dlg.exec() == QDialog::Accepted;
}

// Both conditions are needed: the PDF format without a file name does not count as printing to a
// file.
bool ImpressaoParaArquivo(const QPrinter &impressora)
{
    return impressora.outputFormat() == QPrinter::PdfFormat && !impressora.outputFileName().isEmpty();
}

// Sends the report to the printer, or to the file chosen in the set-up. Errors are not caught
// here, so a TExcecao reaches the caller, as in Imprimir, which shows it.
void ImprimirRelatorio(TRepDados &relatorio, QPrinter &impressora)
{
    if (!ImpressaoParaArquivo(impressora)) {
        relatorio.Imprimir(impressora);
        return;
    }
    // The file goes through the rule of the files a user names.
    relatorio.Orientacao = impressora.pageLayout().orientation();
    relatorio.GravarPdf(impressora.outputFileName());
}
