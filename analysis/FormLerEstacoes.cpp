/*
 * Lets the user pick stations either by a typed list of codes or by restrictions on a fixed set of
 * data items. Each table row has its criterion at the same index in m_criterios, and
 * DefinirCriterio changes both together. LerEstacoes drives the dialog: Carregar fills it from the
 * caller's selection, accept refuses to close while the codes are invalid, and Confirmar writes
 * the result back. The application-wide EnterComoTab setting is off for as long as the dialog
 * object lives.
 */
#include "analysis/FormLerEstacoes.h"

#include "core/Config.h"
#include "core/Excecoes.h"
#include "core/Mensagens.h"
#include "shell/FormConsulta.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Column positions in display order; NUM_COLUNAS comes last and so equals their count, 4.
enum { ColNumero, ColDado, ColRestricoes, ColBotao, NUM_COLUNAS };

// A criterion counts as restricted when its description has something besides blanks, the same
// text the table shows.
bool TemRestricao(const TBItemConsulta &i)
{
    return !i.DescreverRestricoes().trimmed().isEmpty();
}

} // namespace

TFormLerEstacoes::TFormLerEstacoes(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Estações"));
    // Saved before it is switched off, because the destructor puts this value back; the two must
    // stay paired.
    m_enterComoTab = Config().EnterComoTab;
    Config().EnterComoTab = false;

    gbConsulta = new QGroupBox(QStringLiteral("Estações"), this);
    rbCodigos = new QRadioButton(QStringLiteral("Códigos:"), gbConsulta);
    rbCodigos->setObjectName(QStringLiteral("rbCodigos"));
    rbConsulta = new QRadioButton(QStringLiteral("Consulta:"), gbConsulta);
    rbConsulta->setObjectName(QStringLiteral("rbConsulta"));
    memCodigos = new QPlainTextEdit(gbConsulta);
    memCodigos->setObjectName(QStringLiteral("memCodigos"));
    memCodigos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const TVetorInt itens = SelecaoDiagrama::ItensConsultaEstacoes();
    tsgConsulta = new QTableWidget(int(itens.size()), NUM_COLUNAS, gbConsulta);
    tsgConsulta->setObjectName(QStringLiteral("tsgConsulta"));
    tsgConsulta->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Dado"), QStringLiteral("Restrições"),
                                            QString()});
    tsgConsulta->verticalHeader()->setVisible(false);
    tsgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tsgConsulta->setColumnWidth(ColNumero, 30);
    tsgConsulta->setColumnWidth(ColDado, 220);
    tsgConsulta->setColumnWidth(ColRestricoes, 200);
    tsgConsulta->setColumnWidth(ColBotao, 26);
    // Row l and m_criterios[l] are created together, and the buttons capture l by value. Sorting,
    // inserting or removing rows would break that link.
    for (int l = 0; l < itens.size(); ++l) {
        TBItemConsulta c;
        c.DadoID = itens.at(l);
        m_criterios << c;
        tsgConsulta->setItem(l, ColNumero, new QTableWidgetItem(QString::number(l + 1)));
        tsgConsulta->setItem(l, ColDado, new QTableWidgetItem(SelecaoDiagrama::NomeItemConsulta(c.DadoID)));
        tsgConsulta->setItem(l, ColRestricoes, new QTableWidgetItem);
        auto *botao = new QToolButton(tsgConsulta);
        botao->setText(QStringLiteral("..."));
        connect(botao, &QToolButton::clicked, this, [this, l] { EditarLinha(l); });
        tsgConsulta->setCellWidget(l, ColBotao, botao);
    }
    connect(tsgConsulta, &QTableWidget::cellDoubleClicked, this, [this](int l, int c) {
        if (c == ColRestricoes)
            EditarLinha(l);
    });

    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    // accept is virtual, so the click reaches the override below and its check of the codes.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *lg = new QGridLayout(gbConsulta);
    lg->addWidget(rbCodigos, 0, 0);
    lg->addWidget(memCodigos, 1, 0);
    lg->addWidget(rbConsulta, 0, 1);
    lg->addWidget(tsgConsulta, 1, 1);
    lg->setColumnStretch(1, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbConsulta);
    layout->addLayout(botoes);
    resize(720, 420);

    // Checked before the connection exists, so no signal sets the initial state; the explicit call
    // below does. Watching one button is enough, since the two exclude each other within the group
    // box.
    rbCodigos->setChecked(true);
    connect(rbCodigos, &QRadioButton::toggled, this, &TFormLerEstacoes::AtualizarHabilitacao);
    AtualizarHabilitacao();
}

TFormLerEstacoes::~TFormLerEstacoes()
{
    Config().EnterComoTab = m_enterComoTab;
}

void TFormLerEstacoes::AtualizarHabilitacao()
{
    memCodigos->setEnabled(rbCodigos->isChecked());
    tsgConsulta->setEnabled(!rbCodigos->isChecked());
}

// Takes over the restrictions of item but keeps the row's own DadoID. Display and ordering are
// cleared, since the criterion serves here only to filter.
void TFormLerEstacoes::DefinirCriterio(int linha, const TBItemConsulta &item)
{
    TBItemConsulta c = item;
    c.DadoID = m_criterios.at(linha).DadoID;
    c.Mostrar = false;
    c.Ordem = TBItemConsulta::ORDEM_NENHUMA;
    m_criterios[linha] = c;
    tsgConsulta->item(linha, ColRestricoes)->setText(c.DescreverRestricoes());
}

void TFormLerEstacoes::Carregar(const TSelecaoEstacoes &selecao)
{
    memCodigos->setPlainText(SelecaoDiagrama::TextoMemo(selecao.Codigos));
    // Criteria are matched by DadoID, not by position. One whose item is not in the table is
    // dropped, a repeated one replaces the earlier, and rows without a match keep what they had.
    for (const TBItemConsulta &c : selecao.Criterios)
        for (int l = 0; l < m_criterios.size(); ++l)
            if (m_criterios.at(l).DadoID == c.DadoID)
                DefinirCriterio(l, c);
    // Qt ignores unchecking the active button of an exclusive pair. With PorCodigos false and
    // rbCodigos checked, this line changes nothing and the next one makes the switch.
    rbCodigos->setChecked(selecao.PorCodigos);
    rbConsulta->setChecked(!selecao.PorCodigos);
    AtualizarHabilitacao();
}

void TFormLerEstacoes::EditarLinha(int linha)
{
    if (linha < 0 || linha >= m_criterios.size() || !tsgConsulta->isEnabled())
        return;
    // The editor works on a copy, so the row changes only when it returns 1.
    TBItemConsulta item = m_criterios.at(linha);
    if (EditarRestricoes(item) == 1)
        DefinirCriterio(linha, item);
}

// Builds the result in nova and assigns it only at the end, so selecao is untouched when the codes
// are refused. Codes and criteria are both stored whichever button is checked; PorCodigos records
// which of them applies.
bool TFormLerEstacoes::Confirmar(TSelecaoEstacoes &selecao)
{
    TSelecaoEstacoes nova;
    try {
        nova.Codigos = SelecaoDiagrama::LerCodigosEstacoes(memCodigos->toPlainText());
    } catch (const EUDadoInvalido &e) {
        MostrarDadoInvalido(e.Mensagem());
        return false;
    }
    for (const TBItemConsulta &c : m_criterios)
        if (TemRestricao(c))
            nova.Criterios << c;
    nova.PorCodigos = rbCodigos->isChecked();
    selecao = nova;
    return true;
}

void TFormLerEstacoes::accept()
{
    // This first reading only validates and its result is dropped; on a refusal the dialog stays
    // open with the text as typed.
    TSelecaoEstacoes s;
    if (Confirmar(s))
        QDialog::accept();
}

// Gives 1 when the selection was confirmed and 2 otherwise, in which case selecao keeps its
// earlier contents.
int LerEstacoes(TSelecaoEstacoes &selecao)
{
    TFormLerEstacoes f;
    f.Carregar(selecao);
    if (f.exec() != QDialog::Accepted)
        return 2;
    // The return value can be ignored: accept has already parsed the same text successfully.
    f.Confirmar(selecao);
    return 1;
}
