/*
 * Builds the edit controls for one reference level and moves its values between them, the database
 * and the list. The base panel drives the sequence: its Incluir and Alterar buttons call Gravar
 * here, its Remover and sheet load call Limpar, and a double click on the grid calls
 * CarregarLinha. The controls are the shared state, since Gravar reads back whatever the user or
 * CarregarLinha left in them. CarregarLinha depends on the column positions of the list
 * LISTA_FICHA_REFERENCIA_NIVEL, so a change to that list's SELECT order must be matched there.
 */
#include "inventory/QuadroFichaReferenciaNivel.h"

#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/RegistrosApoio.h"
#include "shell/ComboDado.h"
#include "shell/logic/ModeloConsulta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/TextoUtf8.h"

TQuadroFichaReferenciaNivel::TQuadroFichaReferenciaNivel(TDBanco &banco, QWidget *parent)
    : TQuadroFichaSubLista(banco, LISTA_FICHA_REFERENCIA_NIVEL, parent)
{
    auto *grupo = new QWidget(this);
    auto *g = new QGridLayout(grupo);
    g->setContentsMargins(0, 0, 0, 0);
    const auto caixa = [grupo](const char *nome) {
        auto *e = new QLineEdit(grupo);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    edtRN = caixa("EdtRN");
    edtCota = caixa("EdtCotaNivel");
    edtAltitude = caixa("EdtAltitudeNivel");
    edtDescricao = caixa("EdtDescricaoNivel");
    MemoObservacaoNivel = new QPlainTextEdit(grupo);
    MemoObservacaoNivel->setObjectName(S("MemoObservacaoNivel"));
    MemoObservacaoNivel->setMaximumHeight(60);
    cbEstabilidade = new QComboBox(grupo);
    cbEstabilidade->setObjectName(S("CbEstabilidade"));
    cbMetodoAltimetrico = new QComboBox(grupo);
    cbMetodoAltimetrico->setObjectName(S("cbMetodoAltimetricoEstacaoNivel"));
    // The lists are filled here, before a row can be loaded, because CarregarLinha selects entries
    // by code and Limpar goes back to index 0.
    PreencherComboDado(cbEstabilidade, DADO_FICHA_NIVEL_ESTABILIDADE);
    PreencherComboDado(cbMetodoAltimetrico, DADO_FICHA_NIVEL_METODO_ALTIMETRICO);
    const auto rotulo = [grupo](const QString &texto) { return new QLabel(texto, grupo); };
    g->addWidget(rotulo(S("RN (mm):")), 0, 0);
    g->addWidget(edtRN, 0, 1);
    g->addWidget(rotulo(S("Cota (m):")), 0, 2);
    g->addWidget(edtCota, 0, 3);
    g->addWidget(rotulo(S("Estabilidade:")), 0, 4);
    g->addWidget(cbEstabilidade, 0, 5);
    g->addWidget(rotulo(S("Altitude (mm):")), 1, 0);
    g->addWidget(edtAltitude, 1, 1);
    g->addWidget(rotulo(S("Método de Coleta Altimétrico:")), 1, 2);
    g->addWidget(cbMetodoAltimetrico, 1, 3, 1, 3);
    g->addWidget(rotulo(S("Descrição:")), 2, 0);
    g->addWidget(edtDescricao, 2, 1, 1, 5);
    g->addWidget(rotulo(S("Observações:")), 3, 0, Qt::AlignTop);
    g->addWidget(MemoObservacaoNivel, 3, 1, 1, 5);
    g->setColumnStretch(5, 1);
    // The base constructor has already created m_layoutEdicao above the buttons and the grid, so
    // adding the group to it places the controls at the top.
    m_layoutEdicao->addWidget(grupo);
}

void TQuadroFichaReferenciaNivel::Gravar(double registroID)
{
    // The conversions come before the call that writes, so a text that fails leaves the stored row
    // as it was, and the base class keeps the typed values on screen.
    TBfichaReferenciaNivel r;
    // rn an integer, Cota a real; a text that does not convert stops here.
    r.rn = ConverterInteiro(edtRN->text().trimmed());
    r.Cota = ConverterReal(edtCota->text().trimmed());
    r.estabilidade = ObterValorCombo(cbEstabilidade);
    r.altitude = ConverterReal(edtAltitude->text().trimmed());
    r.metodoaltimetricocodigo = ObterValorCombo(cbMetodoAltimetrico);
    r.descricao = edtDescricao->text();
    r.observacao = MemoObservacaoNivel->toPlainText();
    // A registroID of 0 comes from Incluir and stands for a new row; Alterar passes the identifier
    // of the row to change.
    GravarReferenciaNivel(m_banco, m_ficha, r, registroID);
}

void TQuadroFichaReferenciaNivel::Limpar()
{
    for (QLineEdit *e : {edtRN, edtCota, edtAltitude, edtDescricao})
        e->clear();
    MemoObservacaoNivel->clear();
    cbEstabilidade->setCurrentIndex(0);
    cbMetodoAltimetrico->setCurrentIndex(0);
}

void TQuadroFichaReferenciaNivel::CarregarLinha(int linha)
{
    const TModeloConsulta &m = *Modelo();
    edtRN->setText(m.Valor(linha, 0).toString());
    edtCota->setText(m.Valor(linha, 1).isNull() ? QString() : TextoReal(m.Valor(linha, 1).toDouble()));
    edtAltitude->setText(m.Valor(linha, 3).isNull() ? QString() : TextoReal(m.Valor(linha, 3).toDouble()));
    edtDescricao->setText(m.Valor(linha, 5).toString());
    MemoObservacaoNivel->setPlainText(m.Valor(linha, 6).toString());
    // The codes from the hidden alias columns.
    bool ok = false;
    // When the column does not convert to an integer, ok is false and NULO_INT is selected instead
    // of the 0 that toInt returns, which could be taken for a code.
    const int est = m.Valor(linha, 9).toInt(&ok);
    SelecionarValorCombo(cbEstabilidade, ok ? est : NULO_INT);
    const int met = m.Valor(linha, 10).toInt(&ok);
    SelecionarValorCombo(cbMetodoAltimetrico, ok ? met : NULO_INT);
}
