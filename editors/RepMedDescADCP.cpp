#include "editors/RepMedDescADCP.h"

#include "core/Conversoes.h"
#include "editors/FormMedDescADCP.h"
#include "editors/logic/CalculoADCP.h"
#include "shell/EditMascara.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {
constexpr double TAMANHO = 8;
// The header block: station box, identification box, "Medições:".
constexpr double TOPO_ESTACAO = 9, ALTURA_ESTACAO = 14, TOPO_IDENTIFICACAO = 25, ALTURA_IDENTIFICACAO = 9,
                 TOPO_MEDICOES = 36, TOPO_TITULOS = 41;
}  // namespace

TRepMedDescADCP::TRepMedDescADCP(TFormMedDescADCP *janela) : TRepGrid(janela ? janela->tsgMed->model() : nullptr),
                                                             m_janela(janela)
{
    Orientacao = QPageLayout::Landscape;
}

void TRepMedDescADCP::PreencherRelatorio()
{
    if (m_janela) {
        LerGrade(*m_janela->tsgMed);
        Titulo = CaptionJanela.isEmpty() ? m_janela->windowTitle() : CaptionJanela;
        const TFormMedDescADCP &j = *m_janela;
        m_estacao = {{QStringLiteral("Nome:"), j.edtEstacaoNome->text()},
                     {QStringLiteral("Código:"), j.edtEstacaoCodigo->text()},
                     {QStringLiteral("Área de drenagem (km2):"), j.edtEstacaoAreaDrenagem->text()},
                     {QStringLiteral("Responsável:"), j.edtEstacaoResponsavel->text()},
                     {QStringLiteral("Rio:"), j.edtEstacaoRio->text()},
                     {QStringLiteral("Município:"), j.edtEstacaoMunicipio->text()},
                     {QStringLiteral("UF:"), j.edtEstacaoUF->text()},
                     {QStringLiteral("Operadora:"), j.edtEstacaoOperadora->text()}};
        m_identificacao = {{QStringLiteral("Data:"), LimparMascaraData(j.meData->TextoMascara())},
                           {QStringLiteral("Seção de medição:"), j.edtSecaoMedicao->text()},
                           {QStringLiteral("Seção de régua:"), j.edtSecaoRegua->text()},
                           {QStringLiteral("Núm. medições:"), j.edtNumMedicoes->text()}};
    }
    TRepGrid::PreencherRelatorio();
}

int TRepMedDescADCP::NumLinhas() const
{
    return m_janela ? UltimaLinhaPreenchidaADCP(m_janela->Grade()) : 0;
}

double TRepMedDescADCP::AlturaCabecalho() const { return TOPO_TITULOS + PixelsParaMm(17) + 1; }

double TRepMedDescADCP::TopoTitulos() const { return TOPO_TITULOS; }

void TRepMedDescADCP::CabecalhoPagina(QList<TRelElemento> &el, int numeroPagina)
{
    TRepGrid::CabecalhoPagina(el, numeroPagina);
    const double L = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    auto caixa = [&](const QString &nome, const QString &titulo, double topo, double altura) {
        TRelElemento moldura = Rotulo(nome, QString(), QRectF(0, topo + 1.5, L, altura - 1.5), TAMANHO);
        moldura.bordas = relBordaTodas;
        el << moldura;
        TRelElemento t = Rotulo(nome + QStringLiteral("Titulo"), titulo, QRectF(3, topo, 40, 4), TAMANHO, true);
        t.fundo = Qt::white;
        t.rect.setWidth(QFontMetricsF(QFont(t.familia, 9, QFont::Bold)).horizontalAdvance(titulo) * 25.4 / 72 + 2);
        el << t;
    };
    auto par = [&](const QString &nome, const QString &rotulo, const QString &valor, double x, double y, double fim) {
        const double lr = rotulo.size() * 1.8 + 1;
        el << Rotulo(nome + QStringLiteral("Tit"), rotulo, QRectF(x, y, lr, 4), TAMANHO, true);
        el << Rotulo(nome, valor, QRectF(x + lr, y, std::max(4.0, fim - x - lr - 1), 4), TAMANHO);
    };
    caixa(QStringLiteral("qrsEstacao"), QStringLiteral(" Estação"), TOPO_ESTACAO, ALTURA_ESTACAO);
    const QStringList nomes = {"qrlEstacaoNome",      "qrlEstacaoCodigo", "qrlEstacaoAreaDrenagem",
                               "qrlEstacaoResponsavel", "qrlEstacaoRio",    "qrlEstacaoMunicipio",
                               "qrlEstacaoUF",        "qrlEstacaoOperadora"};
    const double xs[] = {2, L * 0.4, L * 0.56, L * 0.82};
    for (int i = 0; i < m_estacao.size(); ++i) {
        const int c = i % 4;
        par(nomes[i], m_estacao[i].first, m_estacao[i].second, xs[c], TOPO_ESTACAO + 4 + (i / 4) * 5,
            c == 3 ? L - 1 : xs[c + 1]);
    }
    caixa(QStringLiteral("qrsIdentificacao"), QStringLiteral(" Identificação "), TOPO_IDENTIFICACAO,
          ALTURA_IDENTIFICACAO);
    const QStringList ids = {"qrlData", "qrlSecaoMedicao", "qrlSecaoRegua", "qrlNumMedicoes"};
    for (int i = 0; i < m_identificacao.size(); ++i)
        par(ids[i], m_identificacao[i].first, m_identificacao[i].second, 2 + i * L / 4, TOPO_IDENTIFICACAO + 4,
            2 + (i + 1) * L / 4);
    el << Rotulo(QStringLiteral("qrlMedicoes"), QStringLiteral("Medições:"), QRectF(0, TOPO_MEDICOES, 30, 4),
                 TAMANHO, true);
}
