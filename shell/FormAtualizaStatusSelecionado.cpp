/*
 * Lets the user pick a status to replace and its replacement from two groups of radio buttons.
 * Each button's id in its group is its position in the list of items, so the checked id is the
 * status code itself. EscolherStatusSelecionado runs the dialog and copies the two codes out after
 * BtnAtualizarClick has accepted them.
 */
#include "shell/FormAtualizaStatusSelecionado.h"

#include "core/Mensagens.h"
#include "shell/logic/AtualizacaoEstatisticas.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QButtonGroup *Grupo(QWidget *dono, QGroupBox *caixa, const QStringList &itens)
{
    auto *grupo = new QButtonGroup(dono);
    auto *layout = new QVBoxLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens.at(i), caixa);
        // The explicit id matters: without it QButtonGroup gives negative ids of its own, and De()
        // and Para() would no longer return the item's position.
        grupo->addButton(b, i);
        layout->addWidget(b);
    }
    return grupo;
}

}  // namespace

TFrmAtualizaStatusSelecionado::TFrmAtualizaStatusSelecionado(QWidget *dono) : QDialog(dono)
{
    setWindowTitle(QStringLiteral("Atualização de Status dos Selecionados"));
    auto *caixaDe = new QGroupBox(QStringLiteral("De"), this);
    auto *caixaPara = new QGroupBox(QStringLiteral("Para"), this);
    rgpDeStatus = Grupo(this, caixaDe, TAtualizacaoStatus::ItensDe());
    RgpParaStatus = Grupo(this, caixaPara, TAtualizacaoStatus::ItensPara());

    BtnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    BtnAtualizar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(BtnAtualizar, &QPushButton::clicked, this, &TFrmAtualizaStatusSelecionado::BtnAtualizarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *grupos = new QHBoxLayout;
    grupos->addWidget(caixaDe);
    grupos->addWidget(caixaPara);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnAtualizar);
    botoes->addWidget(btnCancelar);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(grupos);
    principal->addLayout(botoes);
}

int TFrmAtualizaStatusSelecionado::De() const { return rgpDeStatus->checkedId(); }
int TFrmAtualizaStatusSelecionado::Para() const { return RgpParaStatus->checkedId(); }

void TFrmAtualizaStatusSelecionado::DefinirDe(int status)
{
    // button() gives null for a code that has no item, and the choice then stays as it was.
    if (auto *b = rgpDeStatus->button(status))
        b->setChecked(true);
}

void TFrmAtualizaStatusSelecionado::DefinirPara(int status)
{
    if (auto *b = RgpParaStatus->button(status))
        b->setChecked(true);
}

void TFrmAtualizaStatusSelecionado::BtnAtualizarClick()
{
    // A refused choice leaves the dialog open with both selections in place, so the user can
    // correct one of them.
    const QString mensagem = TAtualizacaoStatus::ValidarEscolha(De(), Para());
    if (!mensagem.isEmpty()) {
        MostrarInformacao(mensagem, windowTitle());
        return;
    }
    accept();
}

bool EscolherStatusSelecionado(QWidget *dono, int &de, int &para)
{
    TFrmAtualizaStatusSelecionado dialogo(dono);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Written after acceptance alone; a cancelled dialog leaves the caller's values untouched.
    de = dialogo.De();
    para = dialogo.Para();
    return true;
}
