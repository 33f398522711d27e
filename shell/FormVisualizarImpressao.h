#pragma once
// Print preview: shows the pages of one report, zooms, moves between pages,
// changes the printer set-up and prints. A top-level window that hides the
// main window while it is open.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;
class TRepDados;

// Page navigation of the preview, without widgets.
struct TNavegacaoPaginas {
    int pagina = 1;
    int total = 1;
    void Primeira() { pagina = 1; }
    void Anterior() { if (pagina - 1 > 0) --pagina; }
    void Proxima() { if (pagina + 1 <= total) ++pagina; }
    void Ultima() { pagina = total; }
    QString Status() const { return QStringLiteral("Página %1 de %2").arg(pagina).arg(total); }
};

class TFormVisualizarImpressao : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormVisualizarImpressao(QWidget *janelaPrincipal = nullptr);
    ~TFormVisualizarImpressao() override;

    TRepDados *Relatorio() const { return m_relatorio.get(); }
    // Takes the report (freeing the one held so far) and previews it.
    void MostrarRelatorio(std::unique_ptr<TRepDados> relatorio);
    void Previsualizar();
    void MostrarPagina();
    void Imprimir();
    void AtualizarCmd();

    // "Salvar como PDF...": the save dialog proposes the report's title as the
    // file name; the report is written to the chosen file. False when cancelled
    // or not written (said so).
    bool SalvarComoPdf();
    // The file name proposed for the report's PDF: its title, without the
    // characters a file name cannot hold, and ".pdf".
    static QString NomeArquivoPdf(const QString &titulo);

    QString TextoStatus() const;
    QPrintPreviewWidget *Visualizador() const { return qrpPag; }
    QPrinter *Impressora() const { return m_impressora.get(); }
    QAction *acZoomPagInteira, *acZoom100, *acZoomLargJanela, *acPrimPag, *acPagAnt, *acProxPag,
        *acUltPag, *acConfigurarImpressao, *acImprimir, *acSalvarPdf, *acFechar, *acBarraFerramentas,
        *acBarraStatus;

    // Replaceable in tests: the save dialog of the PDF (empty when cancelled)
    // and whether a printer is installed.
    std::function<QString(const QString &nomeProposto)> EscolherArquivoPdf;
    std::function<bool()> HaImpressora;

private:
    void Desenhar(QPrinter *impressora);
    void IrPara(void (TNavegacaoPaginas::*mover)());
    void ConfigurarImpressao();

    std::unique_ptr<TRepDados> m_relatorio;
    std::unique_ptr<QPrinter> m_impressora;
    QPrintPreviewWidget *qrpPag;
    QLabel *m_painelStatus;
    QToolBar *tlbBarraFerramentas;
    QPointer<QWidget> m_principal;
    TNavegacaoPaginas m_nav;
};

// The printer set-up of every window and of the preview: Qt's print dialog
// titled "Configurar Impressão", with the printer, the paper, the orientation
// and printing to a PDF file ("Arquivo de saída"), offered also where no
// printer is installed; no page range, no selection. True when confirmed (the
// printer then holds what was chosen).
bool ConfigurarImpressora(QPrinter &impressora, QWidget *pai);
// Whether the set-up chose a PDF file as the printer's output.
bool ImpressaoParaArquivo(const QPrinter &impressora);
// Prints the report on the printer, in its orientation; when the set-up chose
// a PDF file, the report is written to that file by the rule of
// data/ArquivoDestino.h (TRepDados::GravarPdf). Raises TExcecao on failure.
void ImprimirRelatorio(TRepDados &relatorio, QPrinter &impressora);

// Creates the preview window and makes it the current one.
TFormVisualizarImpressao *CriarVisualizacao(QWidget *janelaPrincipal = nullptr);
// The preview window open now, if any.
TFormVisualizarImpressao *VisualizacaoAtual();
