#include "editors/RepMedDescMolinete.h"

#include "core/Conversoes.h"
#include "editors/FormMedDescMolinete.h"
#include "shell/EditMascara.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {
constexpr double TAMANHO = 7;
constexpr double TOPO = 9, ALTURA_LINHA = 4.2;
}  // namespace

TRepMedDescMolinete::TRepMedDescMolinete(TFormMedDescMolinete *janela)
    : TRepGrid(janela ? janela->tsgVert->model() : nullptr), m_janela(janela)
{
    Orientacao = QPageLayout::Landscape;
}

void TRepMedDescMolinete::PreencherRelatorio()
{
    if (m_janela) {
        const TFormMedDescMolinete &j = *m_janela;
        LerGrade(*j.tsgVert);
        Titulo = j.windowTitle();
        m_caixas = {
            {QStringLiteral("qrsEstacao"), QStringLiteral(" Estação "),
             {{"Nome:", j.edtEstacaoNome->text()}, {"Código:", j.edtEstacaoCodigo->text()},
              {"Área de drenagem (km2):", j.edtEstacaoAreaDrenagem->text()},
              {"Responsável:", j.edtEstacaoResponsavel->text()}, {"Rio:", j.edtEstacaoRio->text()},
              {"Município:", j.edtEstacaoMunicipio->text()}, {"UF:", j.edtEstacaoUF->text()},
              {"Operadora:", j.edtEstacaoOperadora->text()}},
             {"qrlEstacaoNome", "qrlEstacaoCodigo", "qrlEstacaoAreaDrenagem", "qrlEstacaoResponsavel",
              "qrlEstacaoRio", "qrlEstacaoMunicipio", "qrlEstacaoUF", "qrlEstacaoOperadora"},
             4},
            {QStringLiteral("qrsIdentificacao"), QStringLiteral(" Identificação "),
             {{"Data:", LimparMascaraData(j.meData->TextoMascara())},
              {"Hora inicial/final:", LimparMascaraHora(j.meHoraInicial->TextoMascara()) + QStringLiteral(" / ") +
                                          LimparMascaraHora(j.meHoraFinal->TextoMascara())},
              {"SM nr.:", j.edtSM->text()}},
             {"qrlData", "qrlHora", "qrlSM"},
             4},
            {QStringLiteral("qrsMolinete"), QStringLiteral(" Molinete "),
             {{"Limite inferior l (rps):", j.edtLimiteInf->text()}, {"Limite superior L (rps):", j.edtLimiteSup->text()},
              {"Nr. rot./toque:", j.edtRotToque->text()}, {"Aferido em:", j.edtAferido->text()},
              {"a1 =", j.edtA1->text()}, {"b1 =", j.edtB1->text()}, {"a2 =", j.edtA2->text()},
              {"b2 =", j.edtB2->text()}, {"a3 =", j.edtA3->text()}, {"b3 =", j.edtB3->text()},
              {"Info. molinete/hélice:", j.edtInfoMolinete->text()}},
             {"qrlLimiteInf", "qrlLimiteSup", "qrlRotToque", "qrlAferido", "qrlA1", "qrlB1", "qrlA2", "qrlB2",
              "qrlA3", "qrlB3", "qrlInfoMolinete"},
             6},
            {QStringLiteral("qrsMedicao"), QStringLiteral(" Medição "),
             {{"Cota inicial (cm):", j.edtCotaInicial->text()}, {"Cota final (cm):", j.edtCotaFinal->text()},
              {"Delta (m):", j.edtDelta->text()}, {"Lastro (kg):", j.edtLastro->text()},
              {"Tipo de med.:", j.cbTipoMedicao->currentText().trimmed()},
              {"Margem inicial:", j.cbMargemInicial->currentText().trimmed()},
              {"Num. verticais:", j.edtNumVerticais->text()}, {"1a. dist. (m):", j.edtPrimDist->text()},
              {"Variação (m):", j.edtVariacao->text()}, {"Tempo const. (s):", j.edtTempoConst->text()},
              {"Método de calc.:", j.cbMetodoCalc->currentText().trimmed()}, {"PI-NA (m):", j.edtPINA->text()},
              {"NA-PF (m):", j.edtNAPF->text()}, {"Equipe:", j.edtEquipe->text()}},
             {"qrlCotaInicial", "qrlCotaFinal", "qrlDelta", "qrlLastro", "qrlTipoMedicao", "qrlMargemInicial",
              "qrlNumVerticais", "qrlPrimDist", "qrlVariacao", "qrlTempoConst", "qrlMetodoCalc", "qrlPINA",
              "qrlNAPF", "qrlEquipe"},
             6},
            {QStringLiteral("qrsResumo"), QStringLiteral(" Resumo "),
             {{"Cota (cm):", j.edtCota->text()}, {"Vazão (m3/s):", j.edtVazao->text()},
              {"Área molhada (m2):", j.edtAreaMolhada->text()}, {"Largura (m):", j.edtLargura->text()},
              {"Vel. média (m/s):", j.edtVelMedia->text()}, {"Profundidade (m):", j.edtProfundidade->text()}},
             {"qrlCota", "qrlVazao", "qrlAreaMolhada", "qrlLargura", "qrlVelMedia", "qrlProfundidade"},
             6}};
    }
    TRepGrid::PreencherRelatorio();
}

int TRepMedDescMolinete::NumLinhas() const
{
    return m_janela ? UltimaLinhaPreenchidaMolinete(m_janela->Grade()) : 0;
}

double TRepMedDescMolinete::TopoTitulos() const
{
    double y = TOPO;
    for (const TCaixa &c : m_caixas)
        y += (int(c.campos.size() + c.porLinha - 1) / c.porLinha) * ALTURA_LINHA + 5;
    return y + 1;
}

double TRepMedDescMolinete::AlturaCabecalho() const { return TopoTitulos() + PixelsParaMm(17) + 1; }

void TRepMedDescMolinete::CabecalhoPagina(QList<TRelElemento> &el, int numeroPagina)
{
    TRepGrid::CabecalhoPagina(el, numeroPagina);
    const double L = TamanhoPapel().width() - MargemEsquerda - MargemDireita;
    double y = TOPO;
    for (const TCaixa &c : m_caixas) {
        const int linhas = int(c.campos.size() + c.porLinha - 1) / c.porLinha;
        const double altura = linhas * ALTURA_LINHA + 4;
        TRelElemento moldura = Rotulo(c.nome, QString(), QRectF(0, y + 1.5, L, altura - 1.5), TAMANHO);
        moldura.bordas = relBordaTodas;
        el << moldura;
        TRelElemento t = Rotulo(c.nome + QStringLiteral("Titulo"), c.titulo, QRectF(3, y, 30, 3.5), TAMANHO, true);
        t.fundo = Qt::white;
        t.rect.setWidth(QFontMetricsF(QFont(t.familia, 8, QFont::Bold)).horizontalAdvance(c.titulo) * 25.4 / 72 + 2);
        el << t;
        const double coluna = (L - 4) / c.porLinha;
        for (int i = 0; i < c.campos.size(); ++i) {
            const double x = 2 + (i % c.porLinha) * coluna, yy = y + 3.5 + (i / c.porLinha) * ALTURA_LINHA;
            const double lr = c.campos[i].first.size() * 1.6 + 1;
            el << Rotulo(c.nomes[i] + QStringLiteral("Tit"), c.campos[i].first, QRectF(x, yy, lr, 3.5), TAMANHO, true);
            el << Rotulo(c.nomes[i], c.campos[i].second, QRectF(x + lr, yy, std::max(4.0, coluna - lr - 1), 3.5),
                         TAMANHO);
        }
        y += altura + 1;
    }
}
