// The connection values without the dialog: the group of each kind, the
// checks of a confirmation, the ODBC sources of the machine.
#include "shell/logic/Conexao.h"

#include "common/AmbienteTeste.h"
#include "common/CaixasGravadas.h"
#include "data/DBanco.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Checks how the values of a database connection and the fields of its dialog turn into each
// other, which message a confirmation gives, and how ODBC sources are listed. The fields keep two
// groups, one for a file and one for an ODBC source, and the flag fonte says which of them counts.
// CamposDeValores fills the group that suits the kind, ValoresDeCampos reads the flagged group
// back, and Validar judges that group alone.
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
        // The way back is tried only where the fields still hold the kind. For tbdNenhum and 7 the
        // source is ticked with a null tipoFonte, so the original kind can't be rebuilt from them.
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
    // The file group still holds "c" and "s" after the switch. The empty account and password
    // expected below show that ValoresDeCampos doesn't fall back on it, and the source name comes
    // back without its spaces.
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
        // The name goes into the group that fonte selects and the other group gets a filler text,
        // so a check that reads the wrong group finds a name where an empty one is expected.
        TCamposConexao f;
        f.fonte = c.fonte;
        f.tipoFonte = c.tipo;
        (c.fonte ? f.fonteNome : f.arquivoNome) = c.nome;
        (c.fonte ? f.arquivoNome : f.fonteNome) = QStringLiteral("other group");
        EXPECT_EQ(Conexao::Validar(f), c.erro) << c.fonte << " " << c.nome.toStdString();
    }
}

TEST(Conexao, OdbcSourcesOfTheMachineAreListed)
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("odbc.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[TarvoFonteTeste]\nDriver=PostgreSQL Unicode\nDescription=teste\n");
    f.close();
    // The lambda bounds the life of the guard: the sources are read while ODBCINI points to the
    // test file, and the guard is gone before the checks run.
    const QStringList fontes = [&] {
        TVariavelAmbienteGuardada odbcIni("ODBCINI", ini.toLocal8Bit());
        return Conexao::ListarFontesOdbc();
    }();
    // The machine may have sources of its own, so the list is searched for the test's name and not
    // compared as a whole.
    EXPECT_TRUE(fontes.contains(QStringLiteral("TarvoFonteTeste"))) << fontes.join(QLatin1Char(',')).toStdString();
    for (const QString &n : fontes)
        EXPECT_FALSE(n.trimmed().isEmpty());
}
