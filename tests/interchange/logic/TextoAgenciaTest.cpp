// Decoding, line splitting and field reading of the agencies' text files.
#include "interchange/logic/TextoAgencia.h"

#include "core/LocaleTeste.h"

#include <QTemporaryDir>
#include <unistd.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every line of the file, each decoded when it is asked for.
QStringList Todas(const TLinhasTexto &linhas)
{
    QStringList todas;
    for (qsizetype i = 0; i < linhas.Tamanho(); ++i)
        todas << linhas.Linha(i);
    return todas;
}

} // namespace

TEST(TextoAgencia, DecodificaUtf8ComOuSemMarcaEWindows1252NoResto)
{
    struct Caso {
        QByteArray bytes;
        QString esperado;
    } casos[] = {
        {QByteArray("\xEF\xBB\xBF" "a\xC3\xA7\xC3\xA3o"), QStringLiteral("ação")},        // BOM dropped
        {QByteArray("a\xC3\xA7\xC3\xA3o"), QStringLiteral("ação")},                       // valid UTF-8
        {QByteArray("a\xE7\xE3o"), QStringLiteral("ação")},                               // Windows-1252
        {QByteArray("\x80 \x93x\x94 \x9F"), QString::fromUtf8("€ “x” Ÿ")},                // 0x80-0x9F table
        {QByteArray("\xC3\xA7 e \xE7"), QString::fromUtf8("Ã§ e ç")},                    // one bad byte: all 1252
        {QByteArray(), QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Todas(TLinhasTexto(c.bytes)), c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado})
            << c.bytes.toHex().constData();
}

TEST(TextoAgencia, SeparaLinhasEmLfComOuSemCr)
{
    struct Caso {
        QString texto;
        QStringList linhas;
    } casos[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\n\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\n"), {QString()}},
        {QStringLiteral("a\rb\n"), {QStringLiteral("a\rb")}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Todas(TLinhasTexto(c.texto.toUtf8())), c.linhas) << c.texto.toStdString();
}

// Each line decoded when it is reached holds what the same line of the whole
// decoded text holds: the encoding is decided once for the file, and a line
// end never splits or joins what a sequence decodes to.
TEST(TextoAgencia, LinhasDecodificadasUmaAUmaIguaisAsDoTextoInteiro)
{
    struct Caso {
        const char *nome;
        QByteArray bytes;
        bool utf8;
        QStringList linhas;  // what each line must hold
    } casos[] = {
        {"vazio", QByteArray(), true, {}},
        {"so a marca", QByteArray("\xEF\xBB\xBF"), true, {}},
        {"so LF", QByteArray("\n"), true, {QString()}},
        {"UTF-8 com marca, CRLF", QByteArray("\xEF\xBB\xBF" "a\xC3\xA7\r\n\xC3\xA3o\r\n"), true,
         {QStringLiteral("aç"), QStringLiteral("ão")}},
        {"UTF-8 sem marca, LF, ultima sem quebra", QByteArray("05\xC3\xA7\n\n02x"), true,
         {QStringLiteral("05ç"), QString(), QStringLiteral("02x")}},
        {"Windows-1252 com acentos", QByteArray("a\xE7\xE3o\r\n\x80\x93\r\n"), false,
         {QStringLiteral("ação"), QString::fromUtf8("€“")}},
        {"UTF-8 invalido no meio: o arquivo todo em 1252",
         QByteArray("\xC3\xA7\n\xE7\n\xC3\xA3\n"), false,
         {QString::fromUtf8("Ã§"), QStringLiteral("ç"), QString::fromUtf8("Ã£")}},
        {"marca no meio fica como caractere", QByteArray("a\n\xEF\xBB\xBF" "b\n"), true,
         {QStringLiteral("a"), QChar(0xFEFF) + QStringLiteral("b")}},
        {"segunda marca no inicio tambem sai", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\n\xEF\xBB\xBF" "b"), true,
         {QStringLiteral("a"), QChar(0xFEFF) + QStringLiteral("b")}},
        {"so CR nao separa", QByteArray("a\rb\rc"), true, {QStringLiteral("a\rb\rc")}},
        {"CR final sem LF sai", QByteArray("a\nb\r"), true, {QStringLiteral("a"), QStringLiteral("b")}},
        {"CR duplo perde so um", QByteArray("a\r\r\n"), true, {QStringLiteral("a\r")}},
        // With the mark the file stays UTF-8 even where it is not: bad
        // sequences cut by the line end give the same replacements.
        {"marca e sequencia cortada pela quebra", QByteArray("\xEF\xBB\xBF" "a\xE2\x82\nb\xE2\r\nc\xF0\x9F"), true,
         {QString::fromUtf8("a\xEF\xBF\xBD\xEF\xBF\xBD"), QString::fromUtf8("b\xEF\xBF\xBD"),
          QString::fromUtf8("c\xEF\xBF\xBD\xEF\xBF\xBD")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TLinhasTexto linhas(c.bytes);
        EXPECT_EQ(linhas.Utf8(), c.utf8);
        EXPECT_EQ(Todas(linhas), c.linhas);
    }
}

// Over a file whose only non-ASCII bytes lie far from its start, the decision
// still looks at every byte: one bad byte near the end makes every line 1252.
TEST(TextoAgencia, LinhasDecidemACodificacaoPeloArquivoTodo)
{
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "05" + QByteArray::number(10000000 + i) + " \xC3\xA7\r\n";
    const TLinhasTexto utf8(bytes);
    EXPECT_TRUE(utf8.Utf8());
    EXPECT_EQ(utf8.Linha(19999), QStringLiteral("0510019999 ç"));
    bytes += "\xE7\r\n";
    const TLinhasTexto cp1252(bytes);
    EXPECT_FALSE(cp1252.Utf8());
    ASSERT_EQ(cp1252.Tamanho(), 20001);
    EXPECT_EQ(cp1252.Linha(0), QString::fromUtf8("0510000000 Ã§"));
    EXPECT_EQ(cp1252.Linha(20000), QStringLiteral("ç"));
}

// A file mostly ASCII, whose other bytes come after long ASCII stretches:
// a valid UTF-8 letter, a broken sequence, a lone byte of the other code
// page, each deep in the file or on its last line.
TEST(TextoAgencia, TrechosSoAsciiNaoDecidemSozinhos)
{
    QByteArray ascii;
    for (int i = 0; i < 30000; ++i)
        ascii += "05" + QByteArray::number(10000000 + i) + " 0123 4567\r\n";
    struct TCaso {
        const char *Nome;
        QByteArray Meio, Fim;
        bool Utf8;
    };
    const TCaso casos[] = {
        {"so ASCII", "", "", true},
        {"UTF-8 no meio", "a\xC3\xA7\r\n", "", true},
        {"UTF-8 no fim", "", "\xC3\xA7", true},
        {"sequencia quebrada no meio", "a\xC3\r\n", "", false},
        {"byte 1252 no fim", "", "\xE7", false},
        {"sequencia cortada no fim", "", "\xE2\x82", false},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Nome);
        const TLinhasTexto linhas(ascii + c.Meio + ascii + c.Fim);
        EXPECT_EQ(linhas.Utf8(), c.Utf8);
        EXPECT_EQ(linhas.Linha(0), QStringLiteral("0510000000 0123 4567"));
        if (!c.Meio.isEmpty()) {
            EXPECT_EQ(linhas.Linha(30000), c.Utf8 ? QStringLiteral("aç") : QString::fromLatin1("a\xC3"));
        }
    }
}

TEST(TextoAgencia, ArquivoInteiroLidoComoReadAllOLe)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    struct TCaso {
        qsizetype Tamanho;
        qint64 Posicao;  // where the file stands when it is read
    };
    // Empty, small, a few large pages and then some, from the start and from within.
    const TCaso casos[] = {{0, 0}, {1, 0}, {5000, 0}, {5000, 4999}, {(qsizetype(9) << 20) + 7, 0},
                           {(qsizetype(9) << 20) + 7, 123457}};
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.Tamanho);
        SCOPED_TRACE(c.Posicao);
        QByteArray conteudo(c.Tamanho, Qt::Uninitialized);
        for (qsizetype i = 0; i < conteudo.size(); ++i)
            conteudo[i] = char((i * 131 + i / 4096) % 251);
        const QString caminho = pasta.filePath(QStringLiteral("agencia.txt"));
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(conteudo), conteudo.size());
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(f.seek(c.Posicao));
        QByteArray lidos("sobra de antes");
        ASSERT_TRUE(LerArquivoInteiro(f, lidos));
        EXPECT_TRUE(lidos == conteudo.mid(c.Posicao));
        EXPECT_TRUE(f.atEnd());
    }
}

TEST(TextoAgencia, ArquivoInteiroDeUmDispositivoSemTamanho)
{
    // A file read in sequence (a pipe) has no size: all of it still comes.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const QByteArray conteudo("0520000000 1990\n0220000000 1990\n");
    ASSERT_EQ(write(fds[1], conteudo.constData(), size_t(conteudo.size())), conteudo.size());
    close(fds[1]);
    QFile f;
    ASSERT_TRUE(f.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    ASSERT_TRUE(f.isSequential());
    QByteArray lidos;
    ASSERT_TRUE(LerArquivoInteiro(f, lidos));
    EXPECT_EQ(lidos, conteudo);
}

TEST(TextoAgencia, ColunasContamCaracteresELinhaCurtaEncurta)
{
    const QString linha = QStringLiteral("05ção4567");
    EXPECT_EQ(Colunas(linha, 1, 2), QStringLiteral("05"));
    EXPECT_EQ(Colunas(linha, 3, 5), QStringLiteral("ção"));
    EXPECT_EQ(Colunas(linha, 8, 12), QStringLiteral("67"));
    EXPECT_EQ(Colunas(linha, 10, 12), QString());
    EXPECT_EQ(Colunas(linha, 0, 3), QString());
}

class CamposAgencia : public LocaleBrasil {};

TEST_F(CamposAgencia, RealComPontoDecimalEmQualquerLocale)
{
    struct Caso {
        const char *texto;
        double valor;
    } aceitos[] = {{"2.4", 2.4}, {"  1.0", 1.0}, {"-3", -3.0}, {".5", 0.5}, {"+12.", 12.0}, {" 0 ", 0.0}};
    for (const Caso &c : aceitos)
        EXPECT_DOUBLE_EQ(LerRealCampo(QString::fromLatin1(c.texto), QStringLiteral("valor")), c.valor) << c.texto;

    const char *recusados[] = {"1,5", "12a", "1e5", "inf", "nan", "", "  ", ".", "-", "1.2.3", "1 2", "0x1F", "1;DROP"};
    for (const char *t : recusados)
        EXPECT_THROW(LerRealCampo(QString::fromLatin1(t), QStringLiteral("valor")), ECampoInvalido) << t;
}

TEST_F(CamposAgencia, RealLidoEOMesmoNumeroQueAConversaoDeTexto)
{
    // Exactly the double the C-locale text conversion gives, for decimals that
    // have no exact binary form, long digit runs and zeros.
    const char *textos[] = {"0.1",   "0.3",   "2.675", "999.9",  "777.7",  "12.35", "0.000000000000001",
                            "1.005", "89.95", "0",     "000",    "0.0",    "-0.0",  "123456789012345",
                            "1234567890123456", "0.30000000000000004", "9007199254740993", "4.35", "1.7976931348623157"};
    for (const char *t : textos) {
        const double esperado = QByteArray(t).toDouble();
        const double lido = LerRealCampo(QString::fromLatin1(t), QStringLiteral("valor"));
        EXPECT_EQ(lido, esperado) << t;
        EXPECT_EQ(std::signbit(lido), std::signbit(esperado)) << t;
    }
}

TEST_F(CamposAgencia, InteiroComSinalNoLimiteDoTipo)
{
    struct Caso {
        const char *texto;
        int valor;
    } aceitos[] = {{"0", 0}, {"-0", 0}, {"+7", 7}, {" -123456789 ", -123456789}, {"000000012", 12},
                   {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"0000000000012", 12}};
    for (const Caso &c : aceitos)
        EXPECT_EQ(LerInteiroCampo(QString::fromLatin1(c.texto), QStringLiteral("v"), true), c.valor) << c.texto;
    for (const char *t : {"2147483648", "-2147483649", "99999999999"})
        EXPECT_THROW(LerInteiroCampo(QString::fromLatin1(t), QStringLiteral("v"), true), ECampoInvalido) << t;
}

TEST_F(CamposAgencia, InteiroSoComDigitosEMensagemComOTextoAparado)
{
    EXPECT_EQ(LerInteiroCampo(QStringLiteral(" 00012345"), QStringLiteral("código")), 12345);
    EXPECT_EQ(LerInteiroCampo(QStringLiteral("  -12"), QStringLiteral("v"), true), -12);
    const char *recusados[] = {"", "1.0", "-1", "12 3", "1 OR 1", "99999999999", "٣"};
    for (const char *t : recusados)
        EXPECT_THROW(LerInteiroCampo(QString::fromUtf8(t), QStringLiteral("código")), ECampoInvalido) << t;
    try {
        LerInteiroCampo(QStringLiteral(" 12a "), QStringLiteral("valor do dia 03"));
        FAIL();
    } catch (const ECampoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("valor do dia 03 \"12a\" inválido"));
    }
}

