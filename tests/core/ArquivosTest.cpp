/*
 * Exercises the file helpers through their public functions: tab-separated text turned into rows,
 * embedded resources found by name, temporary files and folders, version strings and list
 * membership. LerTabelaRecurso is expected to join the first two steps, finding a resource by a
 * loose name and returning its D lines as rows. The temporary-file tests work on the real
 * temporary folder, so they delete what they create. The version tests need the source tree and
 * the running test program itself.
 */
#include "core/Arquivos.h"

#include "common/AmbienteTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ---- Embedded tables -------------------------------------------------------------------

TEST(TabelaTexto, SoLinhasDViramLinhas)
{
    // Heading, data, commented data, lower-case data.
    const TMatrizStr t = LerTabelaTexto("C\tA\tB\r\nD\t1\t\t3\r\n#D\t9\r\nd\tx\r\n");
    // A wrong count stops the test here, before the indexed reads below can run out of range.
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], QStringList({"1", "", "3"}));
    EXPECT_EQ(t[1], QStringList({"x"}));
}

TEST(TabelaTexto, AparaCelulasEPerdeVaziasNoFim)
{
    // The input mixes LF, CRLF and a lone CR as line ends, and the last line has none. Title,
    // blank and DD lines give nothing, which leaves five rows. Only the end of a row is shortened:
    // inner spaces stay, as in "b c". Control characters around a cell are trimmed like spaces, so
    // "\x01z\x02" becomes "z".
    const TMatrizStr t = LerTabelaTexto("T\tTitulo\n\n   \n D \t a \t b c \t\t\r"
                                        "D\t1\t\t\t\n"
                                        "D\n"
                                        "\tD\t2\r\n"
                                        "DD\t3\n"
                                        "D\t\x01z\x02\t4");
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0], QStringList({"a", "b c"}));
    EXPECT_EQ(t[1], QStringList({"1"}));  // empty cells at the end are lost
    EXPECT_EQ(t[2], QStringList());       // a D line with nothing after it
    EXPECT_EQ(t[3], QStringList({"2"}));  // the leading TAB goes with the trimming
    EXPECT_EQ(t[4], QStringList({"z", "4"}));
}

TEST(TabelaTexto, AcentosEmUtf8OuWindows1252)
{
    EXPECT_EQ(LerTabelaTexto("D\tEstação\tRégua").value(0), QStringList({"Estação", "Régua"}));
    // The bytes E7 E3 are not valid UTF-8, so the right text can only come from reading them as
    // Windows-1252.
    EXPECT_EQ(LerTabelaTexto("D\tEsta\xe7\xe3o\tR\xe9gua").value(0), QStringList({"Estação", "Régua"}));
    EXPECT_TRUE(LerTabelaTexto("").isEmpty());
}

TEST(Recurso, NomesAceitos)
{
    // The ":/" prefix, the extension and the letter case are all optional, but the base name must
    // be whole: "LEIA" finds nothing and gives an empty path, not an error.
    for (const char *nome : {":/LEIAME.txt", "LEIAME.txt", "leiame.TXT", "LEIAME", "leiame"})
        EXPECT_EQ(CaminhoRecurso(nome), ":/LEIAME.txt") << nome;
    EXPECT_EQ(CaminhoRecurso(""), "");
    EXPECT_EQ(CaminhoRecurso("LEIA"), "");
    EXPECT_TRUE(LerRecurso("LEIAME").startsWith("Recursos"));
    EXPECT_TRUE(LerTabelaRecurso("LEIAME").isEmpty());  // no D line in it
}

TEST(Recurso, TabelaDoDicionarioPeloNome)
{
    // The embedded data dictionary: heading and title lines give no row.
    const TMatrizStr t = LerTabelaRecurso("METADADOS");
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t[0].value(0), "10010");
    EXPECT_EQ(t[0].value(1), "RegistroID");
    for (const QStringList &linha : t)
        ASSERT_FALSE(linha.value(0).isEmpty() || linha.value(0)[0] == 'T' || linha.value(0)[0] == 'C')
            << linha.join('|').toStdString();
}

TEST(Recurso, AusenteLevantaErro)
{
    try {
        LerTabelaRecurso("NAOEXISTE");
        FAIL() << "sem erro";
    } catch (const EErroRecurso &e) {
        // Caught by hand, not with EXPECT_THROW, because the text matters too: it must quote the
        // name as the caller gave it.
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Recurso NAOEXISTE não encontrado."));
    }
    EXPECT_THROW(LerRecurso(":/nada.tsv"), EErroRecurso);
}

// ---- Temporary files ---------------------------------------------------------------------

int ContarTemporarios(const QString &filtro)
{
    // Callers compare counts taken before and after a call, so files left by earlier runs do not
    // disturb the result.
    return QDir(ObterPastaTemporaria()).entryList({filtro}, QDir::Files).size();
}

TEST(Temporarios, ArquivoNovoVazioEUnico)
{
    const QString a = ObterArquivoTemporario("~imagem");
    const QString b = ObterArquivoTemporario("~imagem");
    const QFileInfo fa(a);
    EXPECT_TRUE(fa.exists());
    EXPECT_EQ(fa.size(), 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(fa.absolutePath(), QDir(ObterPastaTemporaria()).absolutePath());
    // Only the first three characters of the prefix are kept, "~imagem" giving "~im", followed by
    // upper-case hexadecimal digits.
    EXPECT_TRUE(QRegularExpression("^~im[0-9A-F]+\\.tmp$").match(fa.fileName()).hasMatch()) << fa.fileName().toStdString();
    // The mask leaves just the read bits of group and others, and both must be off: other users
    // cannot read the new file.
    EXPECT_EQ(fa.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    const QString semPrefixo = ObterArquivoTemporario("");
    EXPECT_TRUE(semPrefixo.contains(QRegularExpression("/[0-9A-F]+\\.tmp$"))) << semPrefixo.toStdString();
    for (const QString &arquivo : {a, b, semPrefixo})
        EXPECT_TRUE(QFile::remove(arquivo)) << arquivo.toStdString();
}

TEST(Temporarios, ArquivoComExtensao)
{
    const QString n = CriarArquivoTemporario("~im", ".jpg");
    EXPECT_TRUE(n.endsWith(".tmp.jpg"));
    EXPECT_TRUE(QFileInfo::exists(n));
    // Taking the four characters of ".jpg" off the end gives back the name the file had before the
    // extension was added.
    EXPECT_FALSE(QFileInfo::exists(n.chopped(4)));  // the .tmp file was renamed, not copied
    QFile::remove(n);
}

TEST(Temporarios, ArquivoSemExtensaoFicaComONomeFeito)
{
    // With an empty extension there is nothing to rename, so the first name is final.
    const QString n = CriarArquivoTemporario("~im", "");
    EXPECT_TRUE(QRegularExpression("/~im[0-9A-F]+\\.tmp$").match(n).hasMatch()) << n.toStdString();
    EXPECT_TRUE(QFileInfo::exists(n));
    QFile::remove(n);
}

TEST(Temporarios, RenomeacaoQueFalhaLevantaErroSemDeixarArquivo)
{
    const int antes = ContarTemporarios("~zq*.tmp");
    // The extension is appended to the .tmp path, which makes that file look like a folder in the
    // target path. The rename must fail, and the file already created must be removed before the
    // error leaves the function.
    EXPECT_THROW(CriarArquivoTemporario("~zq", "/sem/pasta.jpg"), EErroEntradaSaida);
    EXPECT_EQ(ContarTemporarios("~zq*.tmp"), antes);
}

TEST(Temporarios, PastaInexistenteLevantaErro)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile arquivo(pasta.filePath("arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // A folder that does not exist, and a file in place of the folder.
    for (const QString &tmp : {pasta.filePath("nao/existe"), arquivo.fileName()}) {
        // TMPDIR changes while the program runs, so the folder must be looked up on each call; a
        // remembered one would still work and nothing would be thrown.
        TVariavelAmbienteGuardada tmpdir("TMPDIR", tmp.toLocal8Bit());
        EXPECT_THROW(ObterArquivoTemporario("~im"), EErroEntradaSaida) << tmp.toStdString();
        EXPECT_THROW(CriarArquivoTemporario("~im", ".jpg"), EErroEntradaSaida) << tmp.toStdString();
        EXPECT_THROW(CriarPastaTemporaria("tarvo"), EErroEntradaSaida) << tmp.toStdString();
    }
}

TEST(Temporarios, PastaNova)
{
    const QString a = CriarPastaTemporaria("tarvo-");
    const QString b = CriarPastaTemporaria("tarvo-");
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).isDir());
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("tarvo-"));
    QFile f(a + "/x.txt");
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The folder holds x.txt by now, so a plain rmdir would refuse to remove it.
    QDir(a).removeRecursively();
    QDir(b).removeRecursively();
}

// ---- Version -----------------------------------------------------------------------------

TEST(Versao, IgualAoProjeto)
{
    // The version of the build script at the root of the source tree.
    QFile cmake(QStringLiteral(TARVO_SOURCE_DIR "/CMakeLists.txt"));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly));
    const auto m = QRegularExpression("project\\(Tarvo VERSION ([0-9.]+)").match(QString::fromUtf8(cmake.readAll()));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(VersaoPrograma(), m.captured(1));
    // A fixed value besides the comparison with the build script: raising the project version
    // means changing this line and the "1.4" strings of the next test.
    EXPECT_EQ(VersaoPrograma(), "1.4.0");
}

TEST(Versao, InformacaoDoProprioPrograma)
{
    const QString eu = QCoreApplication::applicationFilePath();
    EXPECT_EQ(ObterInfoVersao(eu, "ProductVersion"), "1.4");
    EXPECT_EQ(ObterInfoVersao(eu, "productversion"), "1.4");
    EXPECT_EQ(ObterInfoVersao(eu, "FileVersion"), VersaoPrograma() + ".0");
    EXPECT_EQ(ObterInfoVersao(eu, "ProductName"), "Tarvo");
    EXPECT_EQ(ObterInfoVersao(eu, "Comments"), "");
    // Other files carry no version information.
    const QString outro = ObterArquivoTemporario("~vs");
    // An empty file, a missing file and an empty path all give an empty string, with no exception.
    EXPECT_EQ(ObterInfoVersao(outro, "ProductVersion"), "");
    QFile::remove(outro);
    EXPECT_EQ(ObterInfoVersao("/nao/existe", "ProductVersion"), "");
    EXPECT_EQ(ObterInfoVersao("", "ProductVersion"), "");
}

TEST(Listas, InteiroNaLista)
{
    EXPECT_TRUE(InteiroNaLista(3, {1, 2, 3}));
    EXPECT_FALSE(InteiroNaLista(4, {1, 2, 3}));
    EXPECT_FALSE(InteiroNaLista(0, {}));
}

}  // namespace
