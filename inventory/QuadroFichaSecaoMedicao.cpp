#include "inventory/QuadroFichaSecaoMedicao.h"

#include "core/Conversoes.h"
#include "core/RegistrosApoio.h"
#include "shell/ComboDado.h"
#include "shell/logic/ModeloConsulta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#define S QStringLiteral

namespace {
struct TComboSecao {
    const char *rotulo;
    int dado;
};
// The thirteen lists; their codes come back from alias columns 17 to 29 (1-based).
const TComboSecao COMBOS[] = {
    {"Localização:", 95320},           {"Tipo de Travessia Predominante:", 95330},
    {"Natureza do Leito:", 95350},     {"Processo de Medição:", 95360},
    {"Regime:", 95380},                {"Conformação:", 95390},
    {"Fundo:", 95400},                 {"Margem Direita - Natureza Predominante:", 95410},
    {"Margem Direita - Vegetação Predominante:", 95420}, {"Margem Direita - Inclinação:", 95430},
    {"Margem Esquerda - Natureza Predominante:", 95440}, {"Margem Esquerda - Vegetação Predominante:", 95450},
    {"Margem Esquerda - Inclinação:", 95460},
};
}  // namespace

TQuadroFichaSecaoMedicao::TQuadroFichaSecaoMedicao(TDBanco &banco, QWidget *parent)
    : TQuadroFichaSubLista(banco, LISTA_FICHA_SECAO_MEDICAO, parent)
{
    GpxSecaoMedicao = new QGroupBox(S("Seção de Medição"), this);
    auto *colunas = new QHBoxLayout(GpxSecaoMedicao);
    auto *f1 = new QFormLayout;
    auto *f2 = new QFormLayout;
    colunas->addLayout(f1);
    colunas->addLayout(f2);
    EdtSecaoMedicaoDistancia = new QLineEdit(GpxSecaoMedicao);
    EdtSecaoMedicaoDistanciaPIPF = new QLineEdit(GpxSecaoMedicao);
    MemoSecaoMedicaoObservacao = new QPlainTextEdit(GpxSecaoMedicao);
    MemoSecaoMedicaoObservacao->setMaximumHeight(60);
    f1->addRow(S("Distância da Seção de Réguas (m):"), EdtSecaoMedicaoDistancia);
    f1->addRow(S("Distância PI/PF (m):"), EdtSecaoMedicaoDistanciaPIPF);
    int i = 0;
    for (const TComboSecao &c : COMBOS) {
        auto *combo = new QComboBox(GpxSecaoMedicao);
        PreencherComboDado(combo, c.dado);
        Combos.append(combo);
        (i++ < 6 ? f1 : f2)->addRow(QString::fromUtf8(c.rotulo), combo);
    }
    f2->addRow(S("Observações:"), MemoSecaoMedicaoObservacao);
    m_layoutEdicao->addWidget(GpxSecaoMedicao);
}

void TQuadroFichaSecaoMedicao::DefinirSecaoExiste(bool existe)
{
    GpxSecaoMedicao->setEnabled(existe);
    DefinirHabilitada(existe);
}

void TQuadroFichaSecaoMedicao::Gravar(double registroID)
{
    TBfichaSecaoMedicao r;
    r.distanciasecaoregua = ConverterReal(EdtSecaoMedicaoDistancia->text().trimmed());
    r.distanciaPIPF = ConverterReal(EdtSecaoMedicaoDistanciaPIPF->text().trimmed());
    r.observacao = MemoSecaoMedicaoObservacao->toPlainText();
    int *codigos[] = {&r.localizacaocodigo,      &r.tipotravessiapredominantecodigo, &r.naturezaleitocodigo,
                      &r.processomedicaocodigo,  &r.regimecodigo,
                      &r.conformacaocodigo,      &r.fundo,
                      &r.MargemDNaturezacodigo,  &r.MargemDVegetacaocodigo,
                      &r.MargemDInclinacaocodigo, &r.MargemENaturezacodigo,
                      &r.MargemEVegetacaocodigo, &r.MargemEInclinacaocodigo};
    for (int i = 0; i < Combos.size(); ++i)
        *codigos[i] = ObterValorCombo(Combos.at(i));
    GravarSecaoMedicao(m_banco, m_ficha, r, registroID);
}

void TQuadroFichaSecaoMedicao::Limpar()
{
    EdtSecaoMedicaoDistancia->clear();
    EdtSecaoMedicaoDistanciaPIPF->clear();
    MemoSecaoMedicaoObservacao->clear();
    for (QComboBox *c : Combos)
        c->setCurrentIndex(0);
}

void TQuadroFichaSecaoMedicao::CarregarLinha(int linha)
{
    const TModeloConsulta &m = *Modelo();
    EdtSecaoMedicaoDistancia->setText(m.Valor(linha, 0).isNull() ? QString() : TextoReal(m.Valor(linha, 0).toDouble()));
    EdtSecaoMedicaoDistanciaPIPF->setText(m.Valor(linha, 3).isNull() ? QString()
                                                                    : TextoReal(m.Valor(linha, 3).toDouble()));
    MemoSecaoMedicaoObservacao->setPlainText(m.Valor(linha, 15).toString());
    for (int i = 0; i < Combos.size(); ++i) {
        bool ok = false;
        const int v = m.Valor(linha, 16 + i).toInt(&ok);
        SelecionarValorCombo(Combos.at(i), ok ? v : NULO_INT);
    }
}
