/*
 * Builds a modal settings dialog whose controls are filled from, and read back into, one
 * TCamposOpcoes value. The constructor lays out the group boxes and ends with Carregar, which
 * takes the fields from the settings object. On OK, accept hands the result of Campos to
 * Opcoes::Confirmar, and an error text from it keeps the dialog open. The dialog makes no checks
 * of its own, so a new setting needs a control, a line in Carregar and a line in Campos besides
 * its handling in Opcoes.
 */
#include "shell/FormOpcoes.h"
#include "shell/LimiteTexto.h"
#include "shell/BotoesDialogo.h"

#include "core/Config.h"
#include "core/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Returns the pointer it was given, with its own type, so a control is created, named and assigned
// in one expression. The name is read as Latin-1.
template <class T>
T *Nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}
QLineEdit *Data(QWidget *pai, const char *nome)
{
    auto *e = Nomeado(new QLineEdit(pai), nome);
    // Each 9 takes a digit and empty places show as "_". The mask fixes the shape only: 99/99/9999
    // fits it too. The slashes belong to the text, so an untouched field reads back as "//", not
    // as an empty string.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(90);
    return e;
}
// No validator is set: the field takes any text and Campos passes it on as typed.
QLineEdit *Limite(QWidget *pai, const char *nome)
{
    auto *e = Nomeado(new QLineEdit(pai), nome);
    e->setFixedWidth(80);
    return e;
}
}  // namespace

// Keeps a reference to config, not a copy, so the settings object must outlive the dialog.
TFormOpcoes::TFormOpcoes(TUConfig &config, QWidget *parent) : QDialog(parent), m_config(config)
{
    setObjectName(QStringLiteral("FormOpcoes"));
    setWindowTitle(Opcoes::TITULO);

    auto *gbSep = new QGroupBox(QStringLiteral("Separador de Campos"), this);
    // The three buttons share gbSep as parent, which is what makes Qt treat them as one exclusive
    // group; moved to different parents they could be checked together.
    rbSepTab = Nomeado(new QRadioButton(QStringLiteral("TAB"), gbSep), "rbSepTab");
    rbSepPontoVirgula = Nomeado(new QRadioButton(QStringLiteral("; (ponto-e-vírgula)"), gbSep), "rbSepPontoVirgula");
    rbSepOutro = Nomeado(new QRadioButton(QStringLiteral("Outro:"), gbSep), "rbSepOutro");
    edtSepOutro = Nomeado(new QLineEdit(gbSep), "edtSepOutro");
    LimitarTamanho(edtSepOutro, 1);
    edtSepOutro->setFixedWidth(30);
    auto *ls = new QHBoxLayout(gbSep);
    ls->addWidget(rbSepTab);
    ls->addWidget(rbSepPontoVirgula);
    ls->addWidget(rbSepOutro);
    ls->addWidget(edtSepOutro);
    ls->addStretch();

    auto *gbEdicao = new QGroupBox(QStringLiteral("Edição de Registros"), this);
    chkEnterComoTab = Nomeado(new QCheckBox(QStringLiteral("Usar a tecla ENTER como TAB na mudança de campos"), gbEdicao), "chkEnterComoTab");
    chkUsaLixeira = Nomeado(new QCheckBox(QStringLiteral("Usar a Lixeira"), gbEdicao), "chkUsaLixeira");
    chkNaoSalvaIncompativeis = Nomeado(new QCheckBox(QStringLiteral("Não salvar registros incompatíveis com a estação"), gbEdicao), "chkNaoSalvaIncompativeis");
    auto *le = new QVBoxLayout(gbEdicao);
    le->addWidget(chkEnterComoTab);
    le->addWidget(chkUsaLixeira);
    le->addWidget(chkNaoSalvaIncompativeis);

    auto *gbDatas = new QGroupBox(QStringLiteral("Checar Datas"), this);
    chkChecaDataMin = Nomeado(new QCheckBox(QStringLiteral("Mínima:"), gbDatas), "chkChecaDataMin");
    meDataMin = Data(gbDatas, "meDataMin");
    chkChecaDataMax = Nomeado(new QCheckBox(QStringLiteral("Máxima:"), gbDatas), "chkChecaDataMax");
    meDataMax = Data(gbDatas, "meDataMax");
    auto *ld = new QGridLayout(gbDatas);
    ld->addWidget(chkChecaDataMin, 0, 0);
    ld->addWidget(meDataMin, 0, 1);
    ld->addWidget(chkChecaDataMax, 1, 0);
    ld->addWidget(meDataMax, 1, 1);

    auto *gbConfirmar = new QGroupBox(QStringLiteral("Confirmar Exclusão"), this);
    chkConfirmaExcluirReg = Nomeado(new QCheckBox(QStringLiteral("De registros"), gbConfirmar), "chkConfirmaExcluirReg");
    chkConfirmaExcluirImagens = Nomeado(new QCheckBox(QStringLiteral("De imagens"), gbConfirmar), "chkConfirmaExcluirImagens");
    chkConfirmaExcluirUsuarios = Nomeado(new QCheckBox(QStringLiteral("De usuários"), gbConfirmar), "chkConfirmaExcluirUsuarios");
    chkConfirmaExcluirLixeira = Nomeado(new QCheckBox(QStringLiteral("Da Lixeira"), gbConfirmar), "chkConfirmaExcluirLixeira");
    auto *lc = new QVBoxLayout(gbConfirmar);
    lc->addWidget(chkConfirmaExcluirReg);
    lc->addWidget(chkConfirmaExcluirImagens);
    lc->addWidget(chkConfirmaExcluirUsuarios);
    lc->addWidget(chkConfirmaExcluirLixeira);

    auto *gbAlertas = new QGroupBox(QStringLiteral("Alertas"), this);
    chkAlertaFaltaDadosInventario = Nomeado(new QCheckBox(QStringLiteral("Alertar sobre falta de dados no inventário"), gbAlertas), "chkAlertaFaltaDadosInventario");
    auto *la = new QVBoxLayout(gbAlertas);
    la->addWidget(chkAlertaFaltaDadosInventario);

    auto *gbMax = new QGroupBox(QStringLiteral("Número Máximo de Registros Listados "), this);
    edtMaxRegPlanos = Limite(gbMax, "edtMaxRegPlanos");
    edtMaxRegInventario = Limite(gbMax, "edtMaxRegInventario");
    edtMaxRegSeries = Limite(gbMax, "edtMaxRegSeries");
    edtMaxRegSelecionarInventario = Limite(gbMax, "edtMaxRegSelecionarInventario");
    edtMaxRegSelecionarSeries = Limite(gbMax, "edtMaxRegSelecionarSeries");
    auto *lm = new QFormLayout(gbMax);
    lm->addRow(QStringLiteral("Nos planos:"), edtMaxRegPlanos);
    lm->addRow(QStringLiteral("No inventário:"), edtMaxRegInventario);
    lm->addRow(QStringLiteral("Nas séries:"), edtMaxRegSeries);
    lm->addRow(QStringLiteral("Na seleção do inventário:"), edtMaxRegSelecionarInventario);
    lm->addRow(QStringLiteral("Na seleção de séries:"), edtMaxRegSelecionarSeries);

    auto *gbRel = new QGroupBox(QStringLiteral("Relatórios"), this);
    edtRelOrg = Nomeado(new QLineEdit(gbRel), "edtRelOrg");
    LimitarTamanho(edtRelOrg, 20);
    auto *lr = new QFormLayout(gbRel);
    lr->addRow(QStringLiteral("Organização:"), edtRelOrg);

    auto *gbImp = new QGroupBox(QStringLiteral("Importação/Exportação"), this);
    chkExportaDadosInventario = Nomeado(new QCheckBox(QStringLiteral("Exportar dados do inventário junto com os dados de série"), gbImp), "chkExportaDadosInventario");
    auto *li = new QVBoxLayout(gbImp);
    li->addWidget(chkExportaDadosInventario);

    const TBotoesOkCancelar ok = CriarBotoesOkCancelar(this);
    btnOk = ok.ok;
    btnCancelar = ok.cancelar;
    auto *botoes = ok.linha;

    // Two columns: the boxes added with a span of 1, 2 fill a whole row, while rows 2 and 4 hold
    // two boxes side by side.
    auto *grade = new QGridLayout;
    grade->addWidget(gbSep, 0, 0, 1, 2);
    grade->addWidget(gbEdicao, 1, 0, 1, 2);
    grade->addWidget(gbDatas, 2, 0);
    grade->addWidget(gbConfirmar, 2, 1);
    grade->addWidget(gbAlertas, 3, 0, 1, 2);
    grade->addWidget(gbMax, 4, 0);
    // The stretch below gbRel takes the spare height, so the box keeps its own size at the top
    // beside the taller gbMax.
    auto *direita = new QVBoxLayout;
    direita->addWidget(gbRel);
    direita->addStretch();
    grade->addLayout(direita, 4, 1);
    grade->addWidget(gbImp, 5, 0, 1, 2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(grade);
    l->addLayout(botoes);

    // Has to come last, because it writes to the controls created above.
    Carregar();
}

// Overwrites whatever is in the controls with the values of the settings object, so calling it on
// an open dialog drops entries not yet confirmed.
void TFormOpcoes::Carregar()
{
    const TCamposOpcoes f = Opcoes::Carregar(m_config);
    // Qt ignores unchecking the checked button of an exclusive group; checking another one is what
    // clears it. With TAB checked and SepPontoVirgula loaded, the first call changes nothing and
    // the second moves the mark.
    rbSepTab->setChecked(f.separador == TCamposOpcoes::SepTab);
    rbSepPontoVirgula->setChecked(f.separador == TCamposOpcoes::SepPontoVirgula);
    rbSepOutro->setChecked(f.separador == TCamposOpcoes::SepOutro);
    edtSepOutro->setText(f.sepOutro);
    chkEnterComoTab->setChecked(f.enterComoTab);
    chkUsaLixeira->setChecked(f.usaLixeira);
    chkNaoSalvaIncompativeis->setChecked(f.naoSalvaIncompativeis);
    chkChecaDataMin->setChecked(f.checaDataMin);
    chkChecaDataMax->setChecked(f.checaDataMax);
    // The text is laid over the mask, so an empty value leaves the slashes and blank places
    // showing.
    meDataMin->setText(f.dataMin);
    meDataMax->setText(f.dataMax);
    chkConfirmaExcluirReg->setChecked(f.confirmaExcluirReg);
    chkConfirmaExcluirImagens->setChecked(f.confirmaExcluirImagens);
    chkConfirmaExcluirUsuarios->setChecked(f.confirmaExcluirUsuarios);
    chkConfirmaExcluirLixeira->setChecked(f.confirmaExcluirLixeira);
    chkAlertaFaltaDadosInventario->setChecked(f.alertaFaltaDadosInventario);
    edtMaxRegPlanos->setText(f.maxRegPlanos);
    edtMaxRegInventario->setText(f.maxRegInventario);
    edtMaxRegSeries->setText(f.maxRegSeries);
    edtMaxRegSelecionarInventario->setText(f.maxRegSelecionarInventario);
    edtMaxRegSelecionarSeries->setText(f.maxRegSelecionarSeries);
    edtRelOrg->setText(f.relOrg);
    chkExportaDadosInventario->setChecked(f.exportaDadosInventario);
}

// Takes a snapshot of the controls without changing them or the settings. The limits and dates
// stay text here, so a bad entry reaches the check exactly as the user typed it.
TCamposOpcoes TFormOpcoes::Campos() const
{
    TCamposOpcoes f;
    // SepOutro is also the answer when no button is checked.
    f.separador = rbSepTab->isChecked()            ? TCamposOpcoes::SepTab
                  : rbSepPontoVirgula->isChecked() ? TCamposOpcoes::SepPontoVirgula
                                                   : TCamposOpcoes::SepOutro;
    // Read whichever separator is chosen, just as the dates below are read whether or not their
    // boxes are ticked; the fields carry the choice and the text separately.
    f.sepOutro = edtSepOutro->text();
    f.enterComoTab = chkEnterComoTab->isChecked();
    f.usaLixeira = chkUsaLixeira->isChecked();
    f.naoSalvaIncompativeis = chkNaoSalvaIncompativeis->isChecked();
    f.checaDataMin = chkChecaDataMin->isChecked();
    f.checaDataMax = chkChecaDataMax->isChecked();
    f.dataMin = meDataMin->text();
    f.dataMax = meDataMax->text();
    f.confirmaExcluirReg = chkConfirmaExcluirReg->isChecked();
    f.confirmaExcluirImagens = chkConfirmaExcluirImagens->isChecked();
    f.confirmaExcluirUsuarios = chkConfirmaExcluirUsuarios->isChecked();
    f.confirmaExcluirLixeira = chkConfirmaExcluirLixeira->isChecked();
    f.alertaFaltaDadosInventario = chkAlertaFaltaDadosInventario->isChecked();
    f.maxRegPlanos = edtMaxRegPlanos->text();
    f.maxRegInventario = edtMaxRegInventario->text();
    f.maxRegSeries = edtMaxRegSeries->text();
    f.maxRegSelecionarInventario = edtMaxRegSelecionarInventario->text();
    f.maxRegSelecionarSeries = edtMaxRegSelecionarSeries->text();
    f.relOrg = edtRelOrg->text();
    f.exportaDadosInventario = chkExportaDadosInventario->isChecked();
    return f;
}

void TFormOpcoes::accept()
{
    // An empty string means success. Confirmar runs before the dialog is closed, so when exec
    // answers Accepted the settings object already went through it.
    const QString erro = Opcoes::Confirmar(Campos(), m_config);
    if (!erro.isEmpty()) {
        MostrarAviso(erro, Opcoes::TITULO);
        return;
    }
    QDialog::accept();
}

bool EditarOpcoes(TUConfig &config)
{
    // The dialog is modal over the active window; with none active the parent is null and it opens
    // as an independent window.
    TFormOpcoes d(config, QApplication::activeWindow());
    return d.exec() == QDialog::Accepted;
}
