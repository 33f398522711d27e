#include "shell/Conexao.h"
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

#include <gtest/gtest.h>

TEST(Conexao, ValuesGoToTheGroupOfTheirKindAndComeBack)
{
    struct Caso {
        int tipo;
        bool fonte;
        int tipoFonte;
    } casos[] = {
        {tbdArquivoAccess, false, NULO_INT}, {tbdOdbcAccess, true, tbdOdbcAccess},
        {tbdOdbcSqlServer, true, tbdOdbcSqlServer}, {tbdOdbcOracle, true, tbdOdbcOracle},
        {tbdNenhum, true, NULO_INT},  // nothing configured: ODBC ticked, no kind chosen
        {7, true, NULO_INT},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const TValoresConexao v{c.tipo, QStringLiteral("nome"), QStringLiteral("conta"), QStringLiteral("senha")};
        const TCamposConexao f = Conexao::CamposDeValores(v);
        EXPECT_EQ(f.fonte, c.fonte);
        EXPECT_EQ(f.tipoFonte, c.tipoFonte);
        EXPECT_EQ(f.fonte ? f.fonteNome : f.arquivoNome, QStringLiteral("nome"));
        EXPECT_TRUE((f.fonte ? f.arquivoNome : f.fonteNome).isEmpty());
        EXPECT_EQ(f.fonte ? f.fonteConta : f.arquivoConta, QStringLiteral("conta"));
        EXPECT_EQ(f.fonte ? f.fonteSenha : f.arquivoSenha, QStringLiteral("senha"));
        if (!EhNulo(c.tipoFonte) || !c.fonte) {
            const TValoresConexao volta = Conexao::ValoresDeCampos(f);
            EXPECT_EQ(volta.tipo, c.tipo);
            EXPECT_EQ(volta.nome, v.nome);
            EXPECT_EQ(volta.conta, v.conta);
            EXPECT_EQ(volta.senha, v.senha);
        }
    }
}

TEST(Conexao, SwitchingToOdbcReturnsTheOdbcGroup)
{
    TCamposConexao f = Conexao::CamposDeValores({tbdArquivoAccess, QStringLiteral("/a/b.db"), QStringLiteral("c"),
                                                 QStringLiteral("s")});
    f.fonte = true;
    f.tipoFonte = tbdOdbcSqlServer;
    f.fonteNome = QStringLiteral("  FonteX ");
    const TValoresConexao v = Conexao::ValoresDeCampos(f);
    EXPECT_EQ(v.tipo, tbdOdbcSqlServer);
    EXPECT_EQ(v.nome, QStringLiteral("FonteX"));
    EXPECT_TRUE(v.conta.isEmpty());
    EXPECT_TRUE(v.senha.isEmpty());
}

TEST(Conexao, ConfirmationChecksNameThenKind)
{
    struct Caso {
        bool fonte;
        int tipo;
        QString nome;
        QString erro;
    } casos[] = {
        {false, NULO_INT, QStringLiteral("/x.db"), QString()},
        {false, NULO_INT, QString(), QStringLiteral("\"Nome\" não pode estar vazio.")},
        {false, NULO_INT, QStringLiteral("   "), QStringLiteral("\"Nome\" não pode estar vazio.")},
        {true, tbdOdbcOracle, QStringLiteral("   "), QStringLiteral("\"Nome\" não pode estar vazio.")},
        {true, NULO_INT, QStringLiteral("Fonte"), QStringLiteral("\"Tipo\" não pode estar vazio.")},
        {true, NULO_INT, QString(), QStringLiteral("\"Nome\" não pode estar vazio.")},
        {true, tbdOdbcAccess, QStringLiteral("Fonte"), QString()},
    };
    for (const Caso &c : casos) {
        TCamposConexao f;
        f.fonte = c.fonte;
        f.tipoFonte = c.tipo;
        (c.fonte ? f.fonteNome : f.arquivoNome) = c.nome;
        (c.fonte ? f.arquivoNome : f.fonteNome) = QStringLiteral("other group");
        EXPECT_EQ(Conexao::Validar(f), c.erro) << c.fonte << " " << c.nome.toStdString();
    }
}

TEST(Conexao, DialogOpensOnAFileWithTheOdbcGroupDisabled)
{
    TFormConectarBanco d;
    d.Carregar({tbdArquivoAccess, QStringLiteral("/dados/t.db"), QString(), QString()});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Conectar Banco de Dados"));
    EXPECT_FALSE(d.chkFonte->isChecked());
    EXPECT_EQ(d.edtArquivoNome->text(), QStringLiteral("/dados/t.db"));
    // The file is an SQLite database, not an Access one; kind 3 also serves PostgreSQL.
    EXPECT_EQ(d.gbArquivo->title(), QStringLiteral("Arquivo do banco de dados"));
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
    d.open();
    d.accept();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("\"Tipo\" não pode estar vazio."));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Conectar Banco de Dados"));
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
    EXPECT_FALSE(EditarConexao(v));
    EXPECT_EQ(v.nome, QStringLiteral("/a.db"));
    EXPECT_EQ(v.conta, QStringLiteral("c"));
}

TEST(Conexao, OdbcSourcesOfTheMachineAreListed)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("odbc.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[TarvoFonteTeste]\nDriver=PostgreSQL Unicode\nDescription=teste\n");
    f.close();
    const QByteArray anterior = qgetenv("ODBCINI");
    qputenv("ODBCINI", ini.toLocal8Bit());
    const QStringList fontes = Conexao::ListarFontesOdbc();
    if (anterior.isNull())
        qunsetenv("ODBCINI");
    else
        qputenv("ODBCINI", anterior);
    EXPECT_TRUE(fontes.contains(QStringLiteral("TarvoFonteTeste"))) << fontes.join(QLatin1Char(',')).toStdString();
    for (const QString &n : fontes)
        EXPECT_FALSE(n.trimmed().isEmpty());
}

TEST(Login, ReturnsTheAccountAndThePasswordAsTyped)
{
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<TFormConectarUsuario *>(QApplication::activeModalWidget())) {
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
    EXPECT_EQ(d.edtConta->maxLength(), 30);
}
