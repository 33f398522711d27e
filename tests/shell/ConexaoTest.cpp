/*
 * Drives the connection and login dialogs as a user would and checks what they hand back. The
 * connection tests load values into the form, change its widgets and read the result through
 * Campos and ValoresDeCampos. EditarConexao and LerUsuario run their dialogs modally, so a
 * zero-delay timer queued before the call acts on the active modal window once its event loop
 * runs.
 */
#include "shell/logic/Conexao.h"
#include "shell/FormConexao.h"
#include "shell/FormLogin.h"

#include "common/CaixasGravadas.h"
#include "data/DBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "shell/LimiteTexto.h"

#include <gtest/gtest.h>

TEST(Conexao, DialogOpensOnAFileWithTheOdbcGroupDisabled)
{
    TFormConectarBanco d;
    d.Carregar({tbdArquivoAccess, QStringLiteral("/dados/t.db"), QString(), QString()});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Conectar Banco de Dados"));
    EXPECT_FALSE(d.chkFonte->isChecked());
    EXPECT_EQ(d.edtArquivoNome->text(), QStringLiteral("/dados/t.db"));
    // The file is an SQLite database, not an Access one; kind 3 also serves PostgreSQL.
    EXPECT_EQ(d.gbArquivo->title(), QStringLiteral("Arquivo do banco de dados"));
    // Joining label and item data as "Access=2" lets one comparison check the texts, the stored
    // kinds and their order.
    QStringList tipos;
    for (int i = 0; i < d.cbFonteTipo->count(); ++i)
        tipos << d.cbFonteTipo->itemText(i) + QLatin1Char('=') + d.cbFonteTipo->itemData(i).toString();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("Access=2"), QStringLiteral("SQL Server / PostgreSQL=3"),
                                  QStringLiteral("Oracle=4")}));
    EXPECT_TRUE(d.gbArquivo->isEnabled());
    EXPECT_FALSE(d.gbFonte->isEnabled());
    d.chkFonte->setChecked(true);  // as a click does
    EXPECT_FALSE(d.gbArquivo->isEnabled());
    EXPECT_TRUE(d.gbFonte->isEnabled());
    EXPECT_EQ(d.edtFonteSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.edtArquivoSenha->echoMode(), QLineEdit::Password);
}

TEST(Conexao, DialogRefusesOkWithoutKindAndStaysOpen)
{
    TCaixasGravadas caixas;
    TFormConectarBanco d;
    d.Carregar({tbdNenhum, QString(), QString(), QString()});
    EXPECT_TRUE(d.chkFonte->isChecked());
    EXPECT_EQ(d.cbFonteTipo->currentIndex(), -1);
    d.cbFonteNome->setEditText(QStringLiteral("MinhaFonte"));
    // open() shows the dialog and returns at once, so accept() can be called directly and its
    // effect checked on the following lines.
    d.open();
    d.accept();
    // Fatal on purpose: the next lines index chamadas[0], which needs exactly one recorded box.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("\"Tipo\" não pode estar vazio."));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Conectar Banco de Dados"));
    // A result of 0 is also what a rejected dialog gives, so the visibility check is what tells a
    // refusal from a close.
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.isVisible());
    d.cbFonteTipo->setCurrentIndex(d.cbFonteTipo->findText(QStringLiteral("SQL Server / PostgreSQL")));
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const TValoresConexao v = Conexao::ValoresDeCampos(d.Campos());
    EXPECT_EQ(v.tipo, tbdOdbcSqlServer);
    EXPECT_EQ(v.nome, QStringLiteral("MinhaFonte"));
}

TEST(Conexao, CancelLeavesTheValuesUntouched)
{
    TValoresConexao v{tbdArquivoAccess, QStringLiteral("/a.db"), QStringLiteral("c"), QStringLiteral("s")};
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<TFormConectarBanco *>(QApplication::activeModalWidget())) {
            d->edtArquivoNome->setText(QStringLiteral("/outro.db"));
            d->reject();
        }
    });
    // The timer typed "/outro.db" before rejecting, so v.nome still being "/a.db" shows that the
    // edit was dropped.
    EXPECT_FALSE(EditarConexao(v));
    EXPECT_EQ(v.nome, QStringLiteral("/a.db"));
    EXPECT_EQ(v.conta, QStringLiteral("c"));
}

TEST(Login, ReturnsTheAccountAndThePasswordAsTyped)
{
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<TFormConectarUsuario *>(QApplication::activeModalWidget())) {
            // The surrounding spaces matter: the account must come back as " ana ", not trimmed.
            d->edtConta->setText(QStringLiteral(" ana "));
            d->edtSenha->setText(QStringLiteral("Segredo 1"));
            d->accept();
        }
    });
    QString conta, senha;
    ASSERT_TRUE(LerUsuario(conta, senha));
    EXPECT_EQ(conta, QStringLiteral(" ana "));
    EXPECT_EQ(senha, QStringLiteral("Segredo 1"));
    TFormConectarUsuario d;
    EXPECT_EQ(d.edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(LimiteDeTamanho(d.edtConta), 30);
}
