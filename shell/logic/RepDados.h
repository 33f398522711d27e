#pragma once
// Base of every printed report: A4 page, header ("Tarvo", title, producer),
// footer (date and time of printing, "n/m"), and a counting pass so the page
// count is known before preview or print. Descendants fill their labels in
// PreencherRelatorio and add their body bands in Compor.

#include "shell/logic/RelatorioPagina.h"

#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

inline constexpr int relModoVisualizar = 1;
inline constexpr int relModoImprimir = 2;

// Screen pixels of the report designer (96 per inch) to millimetres.
inline constexpr double PixelsParaMm(double px) { return px * 25.4 / 96.0; }

class TRepDados;

// Puts bands on pages: keeps the vertical position, starts a new page when a
// band does not fit or when asked, and lets the report draw each page header.
class TRelCompositor {
public:
    explicit TRelCompositor(TRepDados &relatorio);

    // Width of the detail band in mm (paper less left and right margins).
    double LarguraFaixa() const;
    // Adds a band of `altura` mm; `elementos` are relative to the band's top-left.
    void AdicionarFaixa(double altura, const QList<TRelElemento> &elementos);
    // Ends the current page; the next band starts on a new one.
    void NovaPagina();
    // Height in mm that bands can still take on the current page (that of a
    // whole page's body when no page is open), and that of a page's body.
    double AlturaRestante() const;
    double AlturaCorpo() const;
    QList<TRelPagina> Paginas() const { return m_paginas; }
    int PaginaAtual() const { return static_cast<int>(m_paginas.size()); }

private:
    void AbrirPagina();
    TRepDados &m_rel;
    QList<TRelPagina> m_paginas;
    double m_y = 0;          // next free position on the current page (mm)
    bool m_aberta = false;
};

class TRepDados {
public:
    TRepDados();
    virtual ~TRepDados();

    int Modo = relModoVisualizar;
    int TotalPaginas = 0;

    // Labels shared by every report.
    QString Titulo = QStringLiteral("<Título>");
    QString Produtor;
    // The time printed in the footer; set when the report runs.
    QDateTime DataHoraImpressao;

    // Paper and orientation: A4, portrait unless a printer set-up changed it.
    QPageLayout::Orientation Orientacao = QPageLayout::Portrait;
    QSizeF TamanhoPapel() const;   // mm, oriented
    double MargemEsquerda = 10, MargemTopo = 10, MargemDireita = 10, MargemBase = 20;

    // Fills the labels before the report runs. Base: producer from the settings.
    virtual void PreencherRelatorio();

    // Lays the report out: fill, compose, count. Returns the pages with their
    // footers numbered "n/total". Used by preview, print and PDF alike.
    QList<TRelPagina> Executar();
    QList<TRelPagina> Previsualizar();
    // Prints on the printer (any paged device), the whole sheet as the page.
    // EUExcecao when the printer cannot be painted on (nothing was printed).
    void Imprimir(QPagedPaintDevice &impressora);
    // Writes the report as the whole PDF file `arquivo` by the rule of
    // data/ArquivoDestino.h (also a printer set up to print to a file: the
    // printer itself never writes the file). Raises EFalhaRecurso naming the
    // file and the cause; the file as it was.
    void GravarPdf(const QString &arquivo);
    // The same; false when the file cannot be written, with the message that
    // names the file and why in `motivo`.
    bool SalvarPdf(const QString &arquivo, QString *motivo = nullptr);
    // "Não foi possível gravar o arquivo PDF "<arquivo>" (<causa>)."
    static QString MensagemPdf(const QString &arquivo, const QString &causa);

    const QList<TRelPagina> &Paginas() const { return m_paginas; }

    // Header band of every page; descendants add their own labels after the base ones.
    virtual double AlturaCabecalho() const;   // mm
    virtual void CabecalhoPagina(QList<TRelElemento> &elementos, int numeroPagina);
    double AlturaRodape() const;              // mm

protected:
    // Adds the body of the report. Base: nothing (the report prints even with no data).
    virtual void Compor(TRelCompositor &compositor);

    // Element helpers in band coordinates (mm).
    static TRelElemento Rotulo(const QString &nome, const QString &texto, const QRectF &rect,
                               double tamanho, bool negrito = false, bool italico = false,
                               int alinhamento = 0x0001);

private:
    QList<TRelPagina> m_paginas;
};

// Producer printed in report headers: the setting RelOrg, or "Ploma/Kerva".
QString ProdutorRelatorio();

// Report of one record, printed from its editor; its title is the editor's caption.
class TRepRegistro : public TRepDados {
public:
    QString CaptionJanela;   // caption of the editor window that prints it
    void PreencherRelatorio() override;
};
