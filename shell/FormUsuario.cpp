/*
 * Edits one user account in a form. The constructor builds the fields and Carregar fills them from
 * the account; on OK, accept reads them back through Campos, has EdicaoUsuario::Confirmar check
 * them, and then calls the storing routine. A refusal at either step returns before
 * QDialog::accept, which keeps the dialog open. A UsuarioID of 0 stands for a new account
 * throughout. The account is held by reference, so the caller's object must outlive the dialog.
 */
#include "shell/FormUsuario.h"
#include "shell/LimiteTexto.h"
#include "shell/BotoesDialogo.h"
#include "shell/MarcaCampo.h"

#include "core/Constantes.h"
#include "core/Mensagens.h"
#include "core/Usuario.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormUsuario::TFormUsuario(TBUsuario &usuario, QWidget *parent, TGravacaoUsuario gravar)
    : QDialog(parent), m_usuario(usuario), m_gravar(std::move(gravar))
{
    setObjectName(QStringLiteral("FormUsuario"));
    auto *grupo = new QGroupBox(this);
    edtNome = CampoLimitado(grupo, "edtNome", 100);
    edtNome->setMinimumWidth(280);
    edtEmpresa = CampoLimitado(grupo, "edtEmpresa", 100);
    cbTipoUsuario = new QComboBox(grupo);
    cbTipoUsuario->setObjectName(QStringLiteral("cbTipoUsuario"));
    // Each entry carries its level as item data. Carregar and Campos go by that data, so the order
    // of the entries can change without altering the level read or shown.
    for (int nivel : {NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_ADMINISTRADOR})
        cbTipoUsuario->addItem(TBUsuario::NomeTipoUsuario(nivel), nivel);
    edtDepartamento = CampoLimitado(grupo, "edtDepartamento", 100);
    edtTelefone = CampoLimitado(grupo, "edtTelefone", 100);
    edtEmail = CampoLimitado(grupo, "edtEmail", 100);
    edtConta = CampoLimitado(grupo, "edtConta", 30);
    edtSenha = CampoLimitado(grupo, "edtSenha", 30, true);
    edtConfirmacaoSenha = CampoLimitado(grupo, "edtConfirmacaoSenha", 30, true);
    auto *f = new QFormLayout(grupo);
    f->addRow(QStringLiteral("Nome:"), edtNome);
    f->addRow(QStringLiteral("Empresa:"), edtEmpresa);
    f->addRow(QStringLiteral("Tipo de usuário:"), cbTipoUsuario);
    f->addRow(QStringLiteral("Departamento:"), edtDepartamento);
    f->addRow(QStringLiteral("Telefone:"), edtTelefone);
    f->addRow(QStringLiteral("E-mail:"), edtEmail);
    f->addRow(QStringLiteral("Conta:"), edtConta);
    f->addRow(QStringLiteral("Senha:"), edtSenha);
    f->addRow(QStringLiteral("Confirmação da senha:"), edtConfirmacaoSenha);

    const TBotoesOkCancelar ok = CriarBotoesOkCancelar(this);
    btnOk = ok.ok;
    btnCancelar = ok.cancelar;
    auto *botoes = ok.linha;
    auto *l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addLayout(botoes);
    // Runs last, since it writes to the fields created above.
    Carregar();
}

void TFormUsuario::Carregar()
{
    setWindowTitle(EdicaoUsuario::Legenda(m_usuario));
    const TCamposUsuario c = EdicaoUsuario::Carregar(m_usuario);
    // Type 0 selects no entry, and a level not in the list gives -1 from findData with the same
    // effect. Campos turns index -1 back into 0, so an unset type stays unset.
    cbTipoUsuario->setCurrentIndex(c.tipo == 0 ? -1 : cbTipoUsuario->findData(c.tipo));
    edtNome->setText(c.nome);
    edtEmpresa->setText(c.empresa);
    edtDepartamento->setText(c.departamento);
    edtTelefone->setText(c.telefone);
    edtEmail->setText(c.email);
    edtConta->setText(c.conta);
    // The password is not loaded into the boxes. For an existing account the placeholder says that
    // leaving it blank changes nothing.
    edtSenha->clear();
    edtConfirmacaoSenha->clear();
    if (m_usuario.UsuarioID != 0)
        edtSenha->setPlaceholderText(QStringLiteral("(sem alteração)"));
}

TCamposUsuario TFormUsuario::Campos() const
{
    TCamposUsuario c;
    c.tipo = cbTipoUsuario->currentIndex() < 0 ? 0 : cbTipoUsuario->currentData().toInt();
    c.nome = edtNome->text();
    c.empresa = edtEmpresa->text();
    c.departamento = edtDepartamento->text();
    c.telefone = edtTelefone->text();
    c.email = edtEmail->text();
    c.conta = edtConta->text();
    c.senha = edtSenha->text();
    c.confirmacao = edtConfirmacaoSenha->text();
    return c;
}

void TFormUsuario::accept()
{
    // An empty text means the entries were accepted; otherwise it is the warning to show.
    const QString erro = EdicaoUsuario::Confirmar(Campos(), m_usuario, m_novaSenha);
    if (!erro.isEmpty()) {
        MostrarAviso(erro, EdicaoUsuario::TITULO);
        // The fields the warning is about marked; the one to type into next
        // with the focus (a text field before the level list).
        const QHash<QString, QWidget *> campos{{QStringLiteral("Tipo de usuário"), cbTipoUsuario},
                                               {QStringLiteral("Nome"), edtNome},
                                               {QStringLiteral("Empresa"), edtEmpresa},
                                               {QStringLiteral("Departamento"), edtDepartamento},
                                               {QStringLiteral("Telefone"), edtTelefone},
                                               {QStringLiteral("E-mail"), edtEmail},
                                               {QStringLiteral("Conta"), edtConta},
                                               {QStringLiteral("Senha"), edtSenha},
                                               {QStringLiteral("Confirmação da senha"), edtConfirmacaoSenha}};
        const bool novo = m_usuario.UsuarioID == 0;
        // The field the warning is about comes first, then the empty ones without repeats. If the
        // warning concerns Conta while Nome and Conta are empty, the list is edtConta, edtNome.
        QList<QWidget *> recusados{campos.value(EdicaoUsuario::CampoDoAviso(Campos(), novo))};
        for (const QString &nome : EdicaoUsuario::CamposVazios(Campos(), novo))
            if (!recusados.contains(campos.value(nome)))
                recusados << campos.value(nome);
        // A name missing from the map yields a null pointer, which must not reach the marking. The
        // map's keys therefore have to match the names EdicaoUsuario returns.
        recusados.removeAll(nullptr);
        MarcarCamposRecusados(recusados);
        // Only a text box has its contents selected for retyping; for the level list, or an empty
        // list, the cast gives null.
        if (auto *caixa = qobject_cast<QLineEdit *>(recusados.value(0)))
            caixa->selectAll();
        return;
    }
    // Without a storing routine the dialog closes as soon as the entries are accepted.
    if (m_gravar) {
        const QString falha = m_gravar(m_usuario, m_novaSenha);
        if (!falha.isEmpty()) {
            MostrarErro(falha, QStringLiteral("Erro"));
            return;  // open, with the fields as typed
        }
    }
    QDialog::accept();
}

bool EditarUsuario(TBUsuario &usuario, const TGravacaoUsuario &gravar)
{
    // The active window becomes the parent, so the dialog stays above it.
    TFormUsuario d(usuario, QApplication::activeWindow(), gravar);
    return d.exec() == QDialog::Accepted;
}
