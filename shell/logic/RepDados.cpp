/*
 * Runs a report in two passes and sends the pages to preview, printer or PDF. Executar fills the
 * labels, lets Compor place bands through a TRelCompositor, then goes back over the pages to add
 * footers, because the total is known only once the layout is done. The compositor asks the report
 * for paper, margins and page header; the report keeps the page list that Imprimir and GravarPdf
 * draw. Orientation and labels therefore have to be settled before the first band opens a page.
 */
#include "shell/logic/RepDados.h"

#include "data/ArquivoDestino.h"

#include "core/Config.h"

#include "core/Excecoes.h"

#include <QPageSize>
#include <QBuffer>
#include <QDir>
#include <QPdfWriter>

#include <QLocale>

namespace {
// Heights in designer pixels: 33 px are 33 * 25.4 / 96 = 8.73 mm, and 30 px are 7.94 mm.
constexpr double ALTURA_CABECALHO_PX = 33;
constexpr double ALTURA_RODAPE_PX = 30;
}

QString ProdutorRelatorio() { return Config().GetRelOrg(); }

// ---- TRelCompositor -------------------------------------------------------------

TRelCompositor::TRelCompositor(TRepDados &relatorio) : m_rel(relatorio) {}

double TRelCompositor::LarguraFaixa() const
{
    return m_rel.TamanhoPapel().width() - m_rel.MargemEsquerda - m_rel.MargemDireita;
}

// The header is built before the page is appended, so the page number is the current count plus
// one. Header elements come relative to the margins and are shifted to paper coordinates here.
// With the default margins and header the first band starts at 10 + 8.73 = 18.73 mm.
void TRelCompositor::AbrirPagina()
{
    TRelPagina p;
    p.tamanho = m_rel.TamanhoPapel();
    QList<TRelElemento> cab;
    m_rel.CabecalhoPagina(cab, static_cast<int>(m_paginas.size()) + 1);
    for (auto e : cab) {
        e.rect.translate(m_rel.MargemEsquerda, m_rel.MargemTopo);
        p.elementos << e;
    }
    m_paginas << p;
    m_y = m_rel.MargemTopo + m_rel.AlturaCabecalho();
    m_aberta = true;
}

// Just marks the page as closed; AbrirPagina runs when the next band arrives, so a call after the
// last band, or two calls in a row, leave no blank page.
void TRelCompositor::NovaPagina() { m_aberta = false; }

double TRelCompositor::AlturaCorpo() const
{
    return m_rel.TamanhoPapel().height() - m_rel.MargemBase - m_rel.AlturaRodape() - m_rel.MargemTopo -
           m_rel.AlturaCabecalho();
}

double TRelCompositor::AlturaRestante() const
{
    if (!m_aberta)
        return AlturaCorpo();
    return m_rel.TamanhoPapel().height() - m_rel.MargemBase - m_rel.AlturaRodape() - m_y;
}

void TRelCompositor::AdicionarFaixa(double altura, const QList<TRelElemento> &elementos)
{
    const double limite = m_rel.TamanhoPapel().height() - m_rel.MargemBase - m_rel.AlturaRodape();
    // An open page is left for a new one only if m_y has already moved below the header. A band
    // taller than the body would otherwise leave behind a page with just its header; instead it is
    // placed at the top and runs past the limit.
    if (!m_aberta || (m_y + altura > limite && m_y > m_rel.MargemTopo + m_rel.AlturaCabecalho()))
        AbrirPagina();
    for (auto e : elementos) {
        e.rect.translate(m_rel.MargemEsquerda, m_y);
        m_paginas.last().elementos << e;
    }
    m_y += altura;
}

// ---- TRepDados ------------------------------------------------------------------

TRepDados::TRepDados() = default;
TRepDados::~TRepDados() = default;

QSizeF TRepDados::TamanhoPapel() const
{
    return Orientacao == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

void TRepDados::PreencherRelatorio() { Produtor = ProdutorRelatorio(); }

void TRepDados::Compor(TRelCompositor &) {}

double TRepDados::AlturaCabecalho() const { return PixelsParaMm(ALTURA_CABECALHO_PX); }
double TRepDados::AlturaRodape() const { return PixelsParaMm(ALTURA_RODAPE_PX); }

TRelElemento TRepDados::Rotulo(const QString &nome, const QString &texto, const QRectF &rect,
                               double tamanho, bool negrito, bool italico, int alinhamento)
{
    TRelElemento e;
    e.nome = nome;
    e.texto = texto;
    e.rect = rect;
    e.tamanho = tamanho;
    e.negrito = negrito;
    e.italico = italico;
    e.alinhamento = alinhamento;
    return e;
}

void TRepDados::CabecalhoPagina(QList<TRelElemento> &elementos, int)
{
    const double largura = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    const double alt = PixelsParaMm(ALTURA_CABECALHO_PX);
    elementos << Rotulo("qrlSistema", "Tarvo", QRectF(0, 0, 40, 8), 16, true);
    elementos << Rotulo("qrlTitulo", Titulo, QRectF(0, 1, largura, 7), 12, true, true, Qt::AlignHCenter);
    elementos << Rotulo("qrlProdutor", Produtor, QRectF(largura - 70, 1, 70, 7), 12, true, false,
                        Qt::AlignRight);
    TRelElemento regua;
    regua.tipo = TRelElemento::Linha;
    regua.nome = "regua";
    regua.rect = QRectF(0, alt - 0.5, largura, 0);
    elementos << regua;
}

// DataHoraImpressao and the labels are set before Compor, since page headers are drawn while bands
// are being added. TotalPaginas is not updated here until Compor has returned.
QList<TRelPagina> TRepDados::Executar()
{
    DataHoraImpressao = QDateTime::currentDateTime();
    PreencherRelatorio();
    TRelCompositor comp(*this);
    Compor(comp);
    m_paginas = comp.Paginas();
    if (m_paginas.isEmpty()) {
        // A report with no data still prints its header and footer.
        comp.AdicionarFaixa(0, {});
        m_paginas = comp.Paginas();
    }
    TotalPaginas = static_cast<int>(m_paginas.size());
    const double largura = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    const double topoRodape = TamanhoPapel().height() - MargemBase - AlturaRodape();
    // The wall clock's date and time, each on its own.
    const QString dataHora = QLocale().toString(DataHoraImpressao.date(), QStringLiteral("dd/MM/yyyy"))
        + QLatin1Char(' ') + QLocale().toString(DataHoraImpressao.time(), QStringLiteral("HH:mm:ss"));
    for (int i = 0; i < TotalPaginas; ++i) {
        auto &p = m_paginas[i];
        TRelElemento regua;
        regua.tipo = TRelElemento::Linha;
        regua.nome = "reguaRodape";
        // Footer rectangles are in paper coordinates, unlike those of bands, which the compositor
        // shifts. In default portrait the footer starts at 297 - 20 - 7.94 = 269.06 mm, the same
        // limit AdicionarFaixa tests bands against.
        regua.rect = QRectF(MargemEsquerda, topoRodape + 0.5, largura, 0);
        p.elementos << regua;
        p.elementos << Rotulo("qrsDataHora", dataHora,
                              QRectF(MargemEsquerda, topoRodape + 2, 80, 5), 10);
        p.elementos << Rotulo("qrlNumPag", QString("%1/%2").arg(i + 1).arg(TotalPaginas),
                              QRectF(MargemEsquerda + largura - 40, topoRodape + 2, 40, 5), 10,
                              false, false, Qt::AlignRight);
    }
    return m_paginas;
}

QList<TRelPagina> TRepDados::Previsualizar()
{
    Modo = relModoVisualizar;
    return Executar();
}

void TRepDados::Imprimir(QPagedPaintDevice &impressora)
{
    Modo = relModoImprimir;
    // Taken from the device before Executar, because the paper size, and with it the place of
    // bands and footers, depends on it. The report keeps this orientation for later runs.
    Orientacao = impressora.pageLayout().orientation();
    Executar();
    // The whole sheet is the page: the report places its own margins.
    QPageLayout pagina = impressora.pageLayout();
    pagina.setMode(QPageLayout::FullPageMode);
    impressora.setPageLayout(pagina);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    if (!DesenharPaginas(impressora, m_paginas))
        throw EUExcecao(QStringLiteral("Não foi possível imprimir o relatório."));
}

void TRepDados::GravarPdf(const QString &arquivo)
{
    // Refused before the report runs when the name is the open database's.
    RecusarArquivoDoBanco(arquivo);
    Modo = relModoImprimir;
    Executar();
    // Into memory first: the file gets the whole document through the rule
    // of data/ArquivoDestino.h, or keeps what it held.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (o relatório não pôde ser gerado)")
                                .arg(QDir::toNativeSeparators(arquivo)));
    bool desenhado = false;
    {
        // The writer lives in its own block so that it is destroyed, with nothing left to write,
        // before bytes is examined.
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Tarvo"));
        pdf.setTitle(Titulo);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), Orientacao, QMarginsF(0, 0, 0, 0)));
        desenhado = DesenharPaginas(pdf, m_paginas);
    }
    // Complete: the writer ended the document with its trailer.
    if (!desenhado || !bytes.right(8).contains("%%EOF"))
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (o relatório não pôde ser gerado)")
                                .arg(QDir::toNativeSeparators(arquivo)));
    GravarArquivoDestino(arquivo, bytes);
}

// Turns the exceptions of GravarPdf that derive from TExcecao into a false result; others pass
// through. motivo may be null and is left alone on success.
bool TRepDados::SalvarPdf(const QString &arquivo, QString *motivo)
{
    try {
        GravarPdf(arquivo);
    } catch (const TExcecao &e) {
        if (motivo)
            *motivo = e.Mensagem();
        return false;
    }
    return true;
}

QString TRepDados::MensagemPdf(const QString &arquivo, const QString &causa)
{
    // The two-argument arg fills both places at once, so a "%2" inside the file name is not taken
    // for the place of the cause.
    return QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\" (%2).").arg(QDir::toNativeSeparators(arquivo), causa);
}

// CaptionJanela must be set before the report runs, since the title is copied from it here, ahead
// of the first page header.
void TRepRegistro::PreencherRelatorio()
{
    Titulo = CaptionJanela;
    Produtor = ProdutorRelatorio();
}
