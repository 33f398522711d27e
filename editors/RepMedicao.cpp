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
    if (m_janela)
        Titulo = m_janela->windowTitle();
}

void TRepMedicao::Caixa(QList<TRelElemento> &el, const QString &nome, const QString &titulo, double largura,
                        double altura)
{
    TRelElemento moldura = Rotulo(nome, QString(), QRectF(0, 1.5, largura, altura - 1.5), kTamanho);
    moldura.bordas = relBordaTodas;
    el << moldura;
    TRelElemento t = Rotulo(nome + QStringLiteral("Titulo"), titulo, QRectF(3, 0, 80, 4), kTamanho, true);
    t.fundo = Qt::white;
    t.rect.setWidth(QFontMetricsF(QFont(t.familia, 9, QFont::Bold)).horizontalAdvance(titulo) * 25.4 / 72 + 2);
    el << t;
}

double TRepMedicao::Par(QList<TRelElemento> &el, const QString &rotulo, const QString &nome, const QString &valor,
                        double x, double y, double largura)
{
    const double lr = QFontMetricsF(QFont(QStringLiteral("Arial"), 9, QFont::Bold)).horizontalAdvance(rotulo) * 25.4 / 72 + 1;
    el << Rotulo(nome + QStringLiteral("Tit"), rotulo, QRectF(x, y, lr, 4), kTamanho, true);
    el << Rotulo(nome, valor, QRectF(x + lr, y, largura, 4), kTamanho);
    return x + lr + largura;
}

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
    double x = 2;
    x = Par(el, QStringLiteral("Nome:"), QStringLiteral("qrlEstacaoNome"), j.edtEstacaoNome->text(), x, 5, 60);
    x = Par(el, QStringLiteral("Código:"), QStringLiteral("qrlEstacaoCodigo"), j.edtEstacaoCodigo->text(), x, 5, 18);
    x = Par(el, QStringLiteral("Área de drenagem (km2):"), QStringLiteral("qrlEstacaoAreaDrenagem"),
            j.edtEstacaoAreaDrenagem->text(), x, 5, 18);
    Par(el, QStringLiteral("Responsável:"), QStringLiteral("qrlEstacaoResponsavel"), j.edtEstacaoResponsavel->text(), x,
        5, 20);
    x = 2;
    x = Par(el, QStringLiteral("Rio:"), QStringLiteral("qrlEstacaoRio"), j.edtEstacaoRio->text(), x, 10, 60);
    x = Par(el, QStringLiteral("Município:"), QStringLiteral("qrlEstacaoMunicipio"), j.edtEstacaoMunicipio->text(), x,
            10, 40);
    x = Par(el, QStringLiteral("UF:"), QStringLiteral("qrlEstacaoUF"), j.edtEstacaoUF->text(), x, 10, 8);
    Par(el, QStringLiteral("Operadora:"), QStringLiteral("qrlEstacaoOperadora"), j.edtEstacaoOperadora->text(), x, 10,
        20);
    c.AdicionarFaixa(17, el);

    el.clear();
    Caixa(el, QStringLiteral("qrsIdentificacao"), QStringLiteral(" Identificação "), L, 10);
    x = 2;
    for (const TCampoRelatorio &campo : CamposIdentificacao())
        x = Par(el, campo.rotulo, campo.nome, campo.valor, x, 5, 35) + 4;
    c.AdicionarFaixa(12, el);
}
