/*
 * Dialog that edits the settings of a database connection, either a file or an ODBC source. Values
 * come in through Carregar, which splits them into fields with Conexao::CamposDeValores, and go
 * out through Campos and Conexao::ValoresDeCampos. The chkFonte box decides which of the two
 * groups is enabled, and accept lets the dialog close only when Conexao::Validar returns no
 * message. EditarConexao runs that whole sequence on the caller's values.
 */
#include "shell/FormConexao.h"
#include "shell/CaixaTexto.h"
#include "shell/LimiteTexto.h"
#include "shell/BotoesDialogo.h"
#include "shell/DialogosArquivo.h"

#include "core/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormConectarBanco::TFormConectarBanco(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormConectarBanco"));
    setWindowTitle(Conexao::TITULO);

    gbArquivo = new QGroupBox(QStringLiteral("Arquivo do banco de dados"), this);
    gbArquivo->setObjectName(QStringLiteral("gbArquivo"));
    edtArquivoNome = new QLineEdit(gbArquivo);
    edtArquivoNome->setObjectName(QStringLiteral("edtArquivoNome"));
    edtArquivoNome->setMinimumWidth(260);
    btnArquivoNome = NovoBotaoProcurar(gbArquivo, QStringLiteral("btnArquivoNome"));
    edtArquivoConta = CampoLimitado(gbArquivo, "edtArquivoConta", 30);
    edtArquivoSenha = CampoLimitado(gbArquivo, "edtArquivoSenha", 30, true);
    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(edtArquivoNome);
    linhaArquivo->addWidget(btnArquivoNome);
    auto *fa = new QFormLayout(gbArquivo);
    fa->addRow(QStringLiteral("Nome:"), linhaArquivo);
    // A database file has no account of its own: these only carry the values through.
    edtArquivoConta->hide();
    edtArquivoSenha->hide();

    chkFonte = new QCheckBox(QStringLiteral("Fonte ODBC"), this);
    chkFonte->setObjectName(QStringLiteral("chkFonte"));

    gbFonte = new QGroupBox(this);
    gbFonte->setObjectName(QStringLiteral("gbFonte"));
    cbFonteNome = new QComboBox(gbFonte);
    cbFonteNome->setObjectName(QStringLiteral("cbFonteNome"));
    cbFonteNome->setEditable(true);
    cbFonteNome->addItems(Conexao::ListarFontesOdbc());
    // Filling an empty combo box selects its first entry, so the index is reset; otherwise the
    // first ODBC source would look like the user's choice.
    cbFonteNome->setCurrentIndex(-1);
    cbFonteTipo = new QComboBox(gbFonte);
    cbFonteTipo->setObjectName(QStringLiteral("cbFonteTipo"));
    // Each entry shows the kind's name and carries its code as item data. Carregar and Campos work
    // with the code, so the order of the list can change without affecting the settings.
    for (const auto &t : Conexao::TiposFonte())
        cbFonteTipo->addItem(t.first, t.second);
    // No selection stands for an unknown kind, which Campos reports as NULO_INT.
    cbFonteTipo->setCurrentIndex(-1);
    edtFonteConta = CampoLimitado(gbFonte, "edtFonteConta", 30);
    edtFonteSenha = CampoLimitado(gbFonte, "edtFonteSenha", 30, true);
    auto *ff = new QFormLayout(gbFonte);
    ff->addRow(QStringLiteral("Nome:"), cbFonteNome);
    ff->addRow(QStringLiteral("Tipo:"), cbFonteTipo);
    ff->addRow(QStringLiteral("Conta:"), edtFonteConta);
    ff->addRow(QStringLiteral("Senha:"), edtFonteSenha);

    const TBotoesOkCancelar ok = CriarBotoesOkCancelar(this);
    btnOk = ok.ok;
    btnCancelar = ok.cancelar;
    auto *botoes = ok.linha;

    auto *l = new QVBoxLayout(this);
    l->addWidget(gbArquivo);
    l->addWidget(chkFonte);
    l->addWidget(gbFonte);
    l->addLayout(botoes);

    connect(chkFonte, &QCheckBox::toggled, this, [this] { chkFonteClick(); });
    connect(btnArquivoNome, &QPushButton::clicked, this, [this] { btnArquivoNomeClick(); });
    // The toggled signal fires only on a change, so the initial state of the two groups has to be
    // set by hand.
    chkFonteClick();
}

// Enables exactly one group. The disabled one keeps its text, and Campos still returns it.
void TFormConectarBanco::chkFonteClick()
{
    const bool fonte = chkFonte->isChecked();
    gbArquivo->setEnabled(!fonte);
    gbFonte->setEnabled(fonte);
}

void TFormConectarBanco::btnArquivoNomeClick()
{
    // Opens on the file named (often the open database itself): the one
    // routine makes it, whose list never looks into a file.
    const QString arquivo = EscolherArquivoAbrir(this, Conexao::TITULO,
                                                 QStringLiteral("Banco de dados Tarvo (*.db);;Todos (*)"),
                                                 edtArquivoNome->text());
    // An empty result means no file was chosen, and the name already typed is kept.
    if (!arquivo.isEmpty())
        edtArquivoNome->setText(arquivo);
}

void TFormConectarBanco::Carregar(const TValoresConexao &valores)
{
    const TCamposConexao c = Conexao::CamposDeValores(valores);
    chkFonte->setChecked(c.fonte);
    // Called directly because setChecked emits nothing when the box already has the requested
    // state.
    chkFonteClick();
    // findData gives -1 for a code that is not in the list, so an unknown kind ends up unselected,
    // just like a null one.
    cbFonteTipo->setCurrentIndex(EhNulo(c.tipoFonte) ? -1 : cbFonteTipo->findData(c.tipoFonte));
    edtArquivoNome->setText(c.arquivoNome);
    edtArquivoConta->setText(c.arquivoConta);
    edtArquivoSenha->setText(c.arquivoSenha);
    // The combo box is editable, so a source name that is missing from the listed ones can still
    // be shown and kept.
    cbFonteNome->setEditText(c.fonteNome);
    edtFonteConta->setText(c.fonteConta);
    edtFonteSenha->setText(c.fonteSenha);
}

// Reads both groups whatever the state of chkFonte, so the choice between file and source travels
// in c.fonte alone.
TCamposConexao TFormConectarBanco::Campos() const
{
    TCamposConexao c;
    c.fonte = chkFonte->isChecked();
    c.tipoFonte = cbFonteTipo->currentIndex() < 0 ? NULO_INT : cbFonteTipo->currentData().toInt();
    c.arquivoNome = edtArquivoNome->text();
    c.arquivoConta = edtArquivoConta->text();
    c.arquivoSenha = edtArquivoSenha->text();
    c.fonteNome = cbFonteNome->currentText();
    c.fonteConta = edtFonteConta->text();
    c.fonteSenha = edtFonteSenha->text();
    return c;
}

// Returning without calling QDialog::accept is what keeps the dialog open, with the fields as the
// user left them.
void TFormConectarBanco::accept()
{
    const QString erro = Conexao::Validar(Campos());
    if (!erro.isEmpty()) {
        MostrarAviso(erro, Conexao::TITULO);
        return;
    }
    QDialog::accept();
}

bool EditarConexao(TValoresConexao &valores)
{
    TFormConectarBanco d(QApplication::activeWindow());
    d.Carregar(valores);
    if (d.exec() != QDialog::Accepted)
        return false;
    // The dialog is closed but still exists here, so its fields can be read. On Cancel this line
    // is not reached and the caller's values stay untouched.
    valores = Conexao::ValoresDeCampos(d.Campos());
    return true;
}
