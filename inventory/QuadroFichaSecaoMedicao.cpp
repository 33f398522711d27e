/*
 * Lays out and fills the form of one measuring section, with two distances, the remarks and a set
 * of coded lists described by a single table. The order of that table is the rule that ties the
 * code together: it fixes the position in Combos, the group each list is shown in, the record
 * field Gravar writes and the result column CarregarLinha reads. The base panel calls Gravar,
 * Limpar and CarregarLinha from its buttons and grid. Inserting or moving a table entry therefore
 * means changing the layout loops, the pointer array and the column offset together.
 */
#include "inventory/QuadroFichaSecaoMedicao.h"

#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/RegistrosApoio.h"
#include "shell/ComboDado.h"
#include "shell/logic/ModeloConsulta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/TextoUtf8.h"

namespace {
// One coded list: nome becomes the object name, rotulo is the label in UTF-8, and dado picks the
// set of entries that PreencherComboDado loads.
struct TComboSecao {
    const char *nome, *rotulo;
    int dado;
};
// The thirteen lists in the SELECT order of their columns; their codes come
// back from alias columns 17 to 29 (1-based).
const TComboSecao COMBOS[] = {
    {"CbSecaoMedicaoLocalizacao", "Localização:", DADO_FICHA_SECAO_LOCALIZACAO},
    {"CbSecaoMedicaoTravessia", "Tipo de Travessia Predominante:", DADO_FICHA_SECAO_TRAVESSIA},
    {"CbSecaoMedicaoNaturezaLeito", "Natureza do Leito:", DADO_FICHA_SECAO_NATUREZA_LEITO},
    {"CbSecaoMedicaoProcessoMedicao", "Processo de Medição:", DADO_FICHA_SECAO_PROCESSO_MEDICAO},
    {"CbSecaoMedicaoTrechoRegime", "Regime:", DADO_FICHA_SECAO_REGIME},
    {"CbSecaoMedicaoTrechoConformacao", "Conformação:", DADO_FICHA_SECAO_CONFORMACAO},
    {"CbSecaoMedicaoTrechoFundo", "Fundo:", DADO_FICHA_SECAO_FUNDO},
    {"CbSecaoMedicaoMargemDireitaNatureza", "Natureza Predominante:", DADO_FICHA_SECAO_DIREITA_NATUREZA},
    {"CbSecaoMedicaoMargemDireitaVegetacao", "Vegetação Predominante:", DADO_FICHA_SECAO_DIREITA_VEGETACAO},
    {"CbSecaoMedicaoMargemDireitaInclinacao", "Inclinação:", DADO_FICHA_SECAO_DIREITA_INCLINACAO},
    {"CbSecaoMedicaoMargemEsquerdaNatureza", "Natureza Predominante:", DADO_FICHA_SECAO_ESQUERDA_NATUREZA},
    {"CbSecaoMedicaoMargemEsquerdaVegetacao", "Vegetação Predominante:", DADO_FICHA_SECAO_ESQUERDA_VEGETACAO},
    {"CbSecaoMedicaoMargemEsquerdaInclinacao", "Inclinação:", DADO_FICHA_SECAO_ESQUERDA_INCLINACAO},
};

// Creates a titled group owned by pai. The groups are nested through this parent, so disabling the
// outermost one disables all the controls inside it.
QGroupBox *Grupo(const QString &titulo, const char *nome, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}
}  // namespace

TQuadroFichaSecaoMedicao::TQuadroFichaSecaoMedicao(TDBanco &banco, QWidget *parent)
    : TQuadroFichaSubLista(banco, LISTA_FICHA_SECAO_MEDICAO, parent)
{
    // "Seção de Medição": the section's own values on the left; the reach
    // ("Característica do Trecho ") and the banks ("Descrição das Margens",
    // one group per bank) on the right.
    GpxSecaoMedicao = Grupo(S("Seção de Medição"), "GpxSecaoMedicao", this);
    auto *colunas = new QHBoxLayout(GpxSecaoMedicao);
    auto *f1 = new QFormLayout;
    colunas->addLayout(f1, 3);
    auto *direita = new QVBoxLayout;
    colunas->addLayout(direita, 4);
    GpxCaracteristicaTrecho = Grupo(S("Característica do Trecho "), "GpxCaracteristicaTrecho", GpxSecaoMedicao);
    auto *fTrecho = new QFormLayout(GpxCaracteristicaTrecho);
    GpxDescricaoMargens = Grupo(S("Descrição das Margens"), "GpxDescricaoMargens", GpxSecaoMedicao);
    auto *margens = new QHBoxLayout(GpxDescricaoMargens);
    GpxMargemDireita = Grupo(S("Margem Direita"), "GpxMargemDireita", GpxDescricaoMargens);
    GpxMargemEsquerda = Grupo(S("Margem Esquerda"), "GpxMargemEsquerda", GpxDescricaoMargens);
    auto *fDireita = new QFormLayout(GpxMargemDireita);
    auto *fEsquerda = new QFormLayout(GpxMargemEsquerda);
    margens->addWidget(GpxMargemDireita);
    margens->addWidget(GpxMargemEsquerda);
    direita->addWidget(GpxCaracteristicaTrecho);
    direita->addWidget(GpxDescricaoMargens);

    EdtSecaoMedicaoDistancia = new QLineEdit(GpxSecaoMedicao);
    EdtSecaoMedicaoDistancia->setObjectName(S("EdtSecaoMedicaoDistancia"));
    EdtSecaoMedicaoDistanciaPIPF = new QLineEdit(GpxSecaoMedicao);
    EdtSecaoMedicaoDistanciaPIPF->setObjectName(S("EdtSecaoMedicaoDistanciaPIPF"));
    MemoSecaoMedicaoObservacao = new QPlainTextEdit(GpxSecaoMedicao);
    MemoSecaoMedicaoObservacao->setObjectName(S("MemoSecaoMedicaoObservacao"));
    MemoSecaoMedicaoObservacao->setMaximumHeight(60);
    // Combos receives the lists in table order, so Combos.at(i) belongs to COMBOS[i] everywhere
    // below. All start with the outer group as parent; adding one to the form of an inner group
    // moves it to that group.
    for (const TComboSecao &c : COMBOS) {
        auto *combo = new QComboBox(GpxSecaoMedicao);
        combo->setObjectName(QString::fromLatin1(c.nome));
        PreencherComboDado(combo, c.dado);
        Combos.append(combo);
    }
    // The labels hold accented letters in UTF-8, so they are read with fromUtf8; the object names
    // are plain ASCII, for which fromLatin1 is enough.
    const auto rotulo = [](const char *texto) { return QString::fromUtf8(texto); };
    // The first four lists are placed by hand because the two distances sit between them in the
    // form.
    f1->addRow(rotulo(COMBOS[0].rotulo), Combos.at(0));
    f1->addRow(S("Distância da Seção de Réguas (m):"), EdtSecaoMedicaoDistancia);
    f1->addRow(rotulo(COMBOS[1].rotulo), Combos.at(1));
    f1->addRow(S("Distância PI/PF (m):"), EdtSecaoMedicaoDistanciaPIPF);
    f1->addRow(rotulo(COMBOS[2].rotulo), Combos.at(2));
    f1->addRow(rotulo(COMBOS[3].rotulo), Combos.at(3));
    f1->addRow(S("Observações:"), MemoSecaoMedicaoObservacao);
    // The remaining entries are split by index: 4 to 6 describe the reach, 7 to 9 the right bank
    // and 10 to 12 the left bank. The banks repeat the same labels, so a wrong bound would show a
    // list under the other bank with nothing on screen to reveal it.
    for (int i = 4; i < 7; ++i)
        fTrecho->addRow(rotulo(COMBOS[i].rotulo), Combos.at(i));
    for (int i = 7; i < 10; ++i)
        fDireita->addRow(rotulo(COMBOS[i].rotulo), Combos.at(i));
    for (int i = 10; i < 13; ++i)
        fEsquerda->addRow(rotulo(COMBOS[i].rotulo), Combos.at(i));
    m_layoutEdicao->addWidget(GpxSecaoMedicao);
}

void TQuadroFichaSecaoMedicao::DefinirSecaoExiste(bool existe)
{
    // The group covers the edit controls and DefinirHabilitada covers the buttons; the grid is
    // outside both, so it keeps working. Nothing is cleared, so values already typed are still
    // there when the section is switched on again.
    GpxSecaoMedicao->setEnabled(existe);
    DefinirHabilitada(existe);
}

void TQuadroFichaSecaoMedicao::Gravar(double registroID)
{
    TBfichaSecaoMedicao r;
    // Both distances are converted before anything is written, so a failure here ends the
    // operation with the database untouched.
    r.distanciasecaoregua = ConverterReal(EdtSecaoMedicaoDistancia->text().trimmed());
    r.distanciaPIPF = ConverterReal(EdtSecaoMedicaoDistanciaPIPF->text().trimmed());
    r.observacao = MemoSecaoMedicaoObservacao->toPlainText();
    // Pointers to the record's code fields, in the order of COMBOS. Entry i receives the value of
    // Combos.at(i): entry 4 is the regime and entry 7 the nature of the right bank. The array
    // needs as many entries as Combos has lists, as the loop below is bounded by Combos alone and
    // would write past a shorter array.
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
    // Index 0 is the resting entry of each list, the same one a newly filled form is put back to
    // after a successful save.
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
        // The codes start at column 16 counting from 0, which is alias 17 counting from 1. For the
        // regime, i is 4 and column 20 is read; the last list, i = 12, reads column 28. A value
        // that is not an integer selects NULO_INT.
        const int v = m.Valor(linha, 16 + i).toInt(&ok);
        SelecionarValorCombo(Combos.at(i), ok ? v : NULO_INT);
    }
}
