#include "inventory/QuadroFichaReferenciaNivel.h"

#include "core/Conversoes.h"
#include "core/RegistrosApoio.h"
#include "shell/ComboDado.h"
#include "shell/logic/ModeloConsulta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#define S QStringLiteral

TQuadroFichaReferenciaNivel::TQuadroFichaReferenciaNivel(TDBanco &banco, QWidget *parent)
    : TQuadroFichaSubLista(banco, LISTA_FICHA_REFERENCIA_NIVEL, parent)
{
    auto *grupo = new QGroupBox(S("Referência de Nível"), this);
    auto *f = new QFormLayout(grupo);
    edtRN = new QLineEdit(grupo);
    edtCota = new QLineEdit(grupo);
    edtAltitude = new QLineEdit(grupo);
    edtDescricao = new QLineEdit(grupo);
    edtObservacao = new QLineEdit(grupo);
    cbEstabilidade = new QComboBox(grupo);
    cbMetodoAltimetrico = new QComboBox(grupo);
    PreencherComboDado(cbEstabilidade, 95030);
    PreencherComboDado(cbMetodoAltimetrico, 95050);
    f->addRow(S("RN:"), edtRN);
    f->addRow(S("Cota:"), edtCota);
    f->addRow(S("Estabilidade:"), cbEstabilidade);
    f->addRow(S("Altitude:"), edtAltitude);
    f->addRow(S("Método de Coleta Altimétrico:"), cbMetodoAltimetrico);
    f->addRow(S("Descrição:"), edtDescricao);
    f->addRow(S("Observação:"), edtObservacao);
    m_layoutEdicao->addWidget(grupo);
}

void TQuadroFichaReferenciaNivel::Gravar(double registroID)
{
    TBfichaReferenciaNivel r;
    // rn an integer, Cota a real; a text that does not convert stops here.
    r.rn = ConverterInteiro(edtRN->text().trimmed());
    r.Cota = ConverterReal(edtCota->text().trimmed());
    r.estabilidade = ObterValorCombo(cbEstabilidade);
    r.altitude = ConverterReal(edtAltitude->text().trimmed());
    r.metodoaltimetricocodigo = ObterValorCombo(cbMetodoAltimetrico);
    r.descricao = edtDescricao->text();
    r.observacao = edtObservacao->text();
    GravarReferenciaNivel(m_banco, m_ficha, r, registroID);
}

void TQuadroFichaReferenciaNivel::Limpar()
{
    for (QLineEdit *e : {edtRN, edtCota, edtAltitude, edtDescricao, edtObservacao})
        e->clear();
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
    edtObservacao->setText(m.Valor(linha, 6).toString());
    // The codes from the hidden alias columns.
    bool ok = false;
    const int est = m.Valor(linha, 9).toInt(&ok);
    SelecionarValorCombo(cbEstabilidade, ok ? est : NULO_INT);
    const int met = m.Valor(linha, 10).toInt(&ok);
    SelecionarValorCombo(cbMetodoAltimetrico, ok ? met : NULO_INT);
}
