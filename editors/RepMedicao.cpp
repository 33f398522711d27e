/*
 * Composes what the measurement reports share: the title, the station box and the identification
 * box, with helpers for framed boxes, caption and value pairs and the chart. Compor reads the
 * window's controls when it runs and asks the virtual CamposIdentificacao for the fields of the
 * second box, so a subclass adds its own by extending that list. A subclass with more bands calls
 * this Compor first, as TRepDuasLeituras does, to place them below these two.
 */
#include "editors/RepMedicao.h"

#include "editors/FormMedicao.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>

namespace {
constexpr double kTamanho = 8;
}

TRepMedicao::TRepMedicao(TFormMedicao *janela) : m_janela(janela) {}

void TRepMedicao::PreencherRelatorio()
{
    TRepRegistro::PreencherRelatorio();
    // Without a window the title stays as it was, and Compor adds no bands.
    if (m_janela)
        Titulo = m_janela->windowTitle();
}

void TRepMedicao::Caixa(QList<TRelElemento> &el, const QString &nome, const QString &titulo, double largura,
                        double altura)
{
    // Leaves out the first 1.5 mm of the height, so that the title, placed at 0, covers part of
    // the upper border with its white background.
    TRelElemento moldura = Rotulo(nome, QString(), QRectF(0, 1.5, largura, altura - 1.5), kTamanho);
    moldura.bordas = relBordaTodas;
    el << moldura;
    TRelElemento t = Rotulo(nome + QStringLiteral("Titulo"), titulo, QRectF(3, 0, 80, 4), kTamanho, true);
    t.fundo = Qt::white;
    // Fits the white background to the text, so it hides no more of the border than needed; the 80
    // mm above are provisional.
    t.rect.setWidth(QFontMetricsF(QFont(t.familia, 9, QFont::Bold)).horizontalAdvance(titulo) * 25.4 / 72 + 2);
    el << t;
}

void TRepMedicao::Par(QList<TRelElemento> &el, const QString &rotulo, const QString &nome, const QString &valor,
                      double x, double y, double xFim)
{
    // About 1.8 mm per bold character of 8 points.
    const double lr = rotulo.size() * 1.8 + 1;
    el << Rotulo(nome + QStringLiteral("Tit"), rotulo, QRectF(x, y, lr, 4), kTamanho, true);
    // "UF:" takes 3 * 1.8 + 1 = 6.4 mm, and the value runs from there to 1 mm before xFim. The
    // minimum of 4 mm prevents a negative width when the caption fills the space.
    el << Rotulo(nome, valor, QRectF(x + lr, y, std::max(4.0, xFim - x - lr - 1), 4), kTamanho);
}

// Reads the window without a null test, so it may only be called when there is one. Overrides
// start from this list and append to it.
QList<TCampoRelatorio> TRepMedicao::CamposIdentificacao() const
{
    return {{QStringLiteral("Nível de consistência:"), QStringLiteral("qrlNivelConsistencia"),
             m_janela->cbNivelConsistencia->currentText().trimmed()}};
}

void TRepMedicao::Compor(TRelCompositor &c)
{
    if (!m_janela)
        return;
    const double L = c.LarguraFaixa();
    QList<TRelElemento> el;
    Caixa(el, QStringLiteral("qrsEstacao"), QStringLiteral(" Estação "), L, 15);
    const TFormMedicao &j = *m_janela;
    const double x1 = 2, x2 = L * 0.4, x3 = L * 0.56, x4 = L * 0.82, fim = L - 1;
    Par(el, QStringLiteral("Nome:"), QStringLiteral("qrlEstacaoNome"), j.edtEstacaoNome->text(), x1, 5, x2);
    Par(el, QStringLiteral("Código:"), QStringLiteral("qrlEstacaoCodigo"), j.edtEstacaoCodigo->text(), x2, 5, x3);
    Par(el, QStringLiteral("Área de drenagem (km2):"), QStringLiteral("qrlEstacaoAreaDrenagem"),
        j.edtEstacaoAreaDrenagem->text(), x3, 5, x4);
    Par(el, QStringLiteral("Responsável:"), QStringLiteral("qrlEstacaoResponsavel"), j.edtEstacaoResponsavel->text(),
        x4, 5, fim);
    Par(el, QStringLiteral("Rio:"), QStringLiteral("qrlEstacaoRio"), j.edtEstacaoRio->text(), x1, 10, x2);
    // The second line moves the border between the third and fourth pair 24 mm to the right of x3,
    // giving the município more room and the UF less.
    Par(el, QStringLiteral("Município:"), QStringLiteral("qrlEstacaoMunicipio"), j.edtEstacaoMunicipio->text(), x2,
        10, x3 + 24);
    Par(el, QStringLiteral("UF:"), QStringLiteral("qrlEstacaoUF"), j.edtEstacaoUF->text(), x3 + 24, 10, x4);
    Par(el, QStringLiteral("Operadora:"), QStringLiteral("qrlEstacaoOperadora"), j.edtEstacaoOperadora->text(), x4, 10,
        fim);
    // The 2 mm beyond the height of the box separate it from the next band.
    c.AdicionarFaixa(17, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsIdentificacao"), QStringLiteral(" Identificação "), L, 10);
    const QList<TCampoRelatorio> campos = CamposIdentificacao();
    // Each field as wide as its caption and a value of 25 mm; the last one takes the rest.
    double x = 2;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const TCampoRelatorio &campo = campos[i];
        // "Nível de consistência:" has 22 characters, so when other fields follow it ends at 2 +
        // 22 * 1.8 + 1 + 25 = 67.6 mm and the next one starts at 71.6.
        const double fimCampo = i + 1 == campos.size() ? L - 1 : x + campo.rotulo.size() * 1.8 + 1 + 25;
        Par(el, campo.rotulo, campo.nome, campo.valor, x, 5, fimCampo);
        x = fimCampo + 4;
    }
    c.AdicionarFaixa(12, el);
}

QString TRepMedicao::Marca(const QComboBox *combo)
{
    const QString t = combo->currentText();
    // A blank status becomes one space, so a value without a mark is as many characters long as
    // one with a single-character mark.
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString TRepMedicao::ValorComMarca(const QLineEdit *edicao, const QComboBox *combo)
{
    // A value 12 with the mark "*" gives "12 *"; with a blank status it gives "12" and two spaces.
    return edicao->text() + QLatin1Char(' ') + Marca(combo);
}

// Only appends elements; the caller has to add them as a band.
void TRepMedicao::CaixaGrafico(QList<TRelElemento> &el, double L, const QImage &grafico)
{
    Caixa(el, QStringLiteral("qrsGrafico"), QStringLiteral(" Gráfico "), L, 84);
    TRelElemento g;
    g.tipo = TRelElemento::Figura;
    g.nome = QStringLiteral("qrchtGrafico");
    // Keeps the image 2 mm inside the frame at the sides and below: it ends at 4 + 78 = 82 of the
    // 84 mm.
    g.rect = QRectF(2, 4, L - 4, 78);
    g.figura = grafico;
    el << g;
}
