// Decoding, line splitting and field reading of the agencies' text files.
#include "interchange/logic/TextoAgencia.h"

#include "core/Constantes.h"
#include "core/LocaleTeste.h"

#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <iterator>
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
        // Around the table, and its unassigned bytes: their own codes.
        {QByteArray("\x7F\xA0\xFF\xC0\x81\x9D"), QStringView(u"\u007F\u00A0\u00FF\u00C0\u0081\u009D").toString()},
        {QByteArray("\xC3\xA7 e \xE7"), QString::fromUtf8("Ã§ e ç")},                    // mixed: read as 1252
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

// Each line is decoded by itself: as UTF-8 when its bytes are valid UTF-8,
// as Windows-1252 when they are not; a line that has both well-formed UTF-8
// sequences and bytes that are not says it mixes the two.
TEST(TextoAgencia, CadaLinhaDecodificadaPorSiSo)
{
    using C = TCodificacaoLinha;
    struct Caso {
        const char *nome;
        QByteArray bytes;
        QStringList linhas;  // what each line must hold
        QList<C> codificacoes;
    } casos[] = {
        {"vazio", QByteArray(), {}, {}},
        {"so a marca", QByteArray("\xEF\xBB\xBF"), {}, {}},
        {"so LF", QByteArray("\n"), {QString()}, {C::Utf8}},
        {"UTF-8 com marca, CRLF", QByteArray("\xEF\xBB\xBF" "a\xC3\xA7\r\n\xC3\xA3o\r\n"),
         {QStringLiteral("aç"), QStringLiteral("ão")}, {C::Utf8, C::Utf8}},
        {"Windows-1252 com acentos", QByteArray("a\xE7\xE3o\r\n\x80\x93\r\n"),
         {QStringLiteral("ação"), QString::fromUtf8("€“")}, {C::Windows1252, C::Windows1252}},
        {"um byte 1252 so muda a sua linha", QByteArray("\xC3\xA7\n\xE7\n\xC3\xA3\n"),
         {QStringLiteral("ç"), QStringLiteral("ç"), QStringLiteral("ã")}, {C::Utf8, C::Windows1252, C::Utf8}},
        {"linha mista", QByteArray("S\xC3\xA3o Jos\xE9\n"), {QString::fromUtf8("SÃ£o José")}, {C::Mista}},
        // Sequences that are not well formed count as bytes of the other code page.
        {"sequencias malformadas", QByteArray("\xC0\xAF\n\xED\xA0\x80\n\xF4\x90\x80\x80\n\xE0\x80\xAF\n"),
         {QString::fromUtf8("À¯"), QString::fromUtf8("í\u00A0€"), QString::fromUtf8("ô\u0090€€"), QString::fromUtf8("à€¯")},
         {C::Windows1252, C::Windows1252, C::Windows1252, C::Windows1252}},
        {"4 bytes", QByteArray("a\xF0\x9F\x98\x80" "b\n"), {QString::fromUtf8("a😀b")}, {C::Utf8}},
        // Files joined one after the other: each mark at the start of a line goes.
        {"marca no inicio de outra linha", QByteArray("a\n\xEF\xBB\xBF" "b\n"),
         {QStringLiteral("a"), QStringLiteral("b")}, {C::Utf8, C::Utf8}},
        {"segunda marca no inicio tambem sai", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\n\xEF\xBB\xBF" "b"),
         {QStringLiteral("a"), QStringLiteral("b")}, {C::Utf8, C::Utf8}},
        {"marca dentro da linha fica", QByteArray("a\xEF\xBB\xBF" "b\n"), {QStringLiteral("a") + QChar(0xFEFF) + QStringLiteral("b")},
         {C::Utf8}},
        {"so CR nao separa", QByteArray("a\rb\rc"), {QStringLiteral("a\rb\rc")}, {C::Utf8}},
        {"CR final sem LF sai", QByteArray("a\nb\r"), {QStringLiteral("a"), QStringLiteral("b")}, {C::Utf8, C::Utf8}},
        {"CR duplo perde so um", QByteArray("a\r\r\n"), {QStringLiteral("a\r")}, {C::Utf8}},
        // A sequence cut by the line end is no sequence: its bytes read as 1252.
        {"sequencia cortada pela quebra", QByteArray("\xEF\xBB\xBF" "a\xE2\x82\nb\xE2\r\nc\xF0\x9F"),
         {QString::fromUtf8("aâ‚"), QString::fromUtf8("bâ"), QString::fromUtf8("cðŸ")},
         {C::Windows1252, C::Windows1252, C::Windows1252}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TLinhasTexto linhas(c.bytes);
        EXPECT_FALSE(linhas.Utf16());
        ASSERT_EQ(linhas.Tamanho(), c.linhas.size());
        for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
            SCOPED_TRACE(i);
            TCodificacaoLinha codificacao = C::Mista;
            EXPECT_EQ(linhas.Linha(i, &codificacao), c.linhas[i]);
            EXPECT_EQ(codificacao, c.codificacoes[i]);
        }
        // Into one buffer, line after line: the same lines.
        QString texto = QStringLiteral("o que havia antes");
        for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
            SCOPED_TRACE(i);
            TCodificacaoLinha codificacao = C::Mista;
            linhas.Linha(i, texto, &codificacao);
            EXPECT_EQ(texto, c.linhas[i]);
            EXPECT_EQ(codificacao, c.codificacoes[i]);
        }
    }
}

// Every byte decodes as Windows-1252 says (0x80 to 0x9F by its table, the
// five unassigned ones as themselves, the rest as Latin-1), at any place of
// the text; and a line is told UTF-8, Windows-1252 or mixed by its bytes
// outside ASCII wherever they stand among ASCII ones.
TEST(TextoAgencia, Windows1252ByteAByteEClassificacaoEmQualquerPosicao)
{
    const char16_t de80a9F[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int antes = 0; antes < 6; ++antes) {
        QByteArray bytes(antes, 'a');
        QString esperado(antes, QLatin1Char('a'));
        for (int b = 0; b < 256; ++b) {
            bytes += char(b);
            esperado += QChar(b >= 0x80 && b <= 0x9F ? de80a9F[b - 0x80] : char16_t(b));
        }
        EXPECT_EQ(DecodificarWindows1252(bytes), esperado) << antes;
    }
    using C = TCodificacaoLinha;
    for (int antes = 0; antes < 18; ++antes) {
        const QByteArray a(antes, 'a');
        const struct {
            QByteArray meio;
            C codificacao;
        } casos[] = {{"\xC3\xA7", C::Utf8}, {"\xE7", C::Windows1252}, {"\xC3\xA7" "bcdefghij\xE7", C::Mista},
                     {"\xF0\x9F\x98\x80", C::Utf8}, {"\xF0\x9F\x98", C::Windows1252}};
        for (const auto &c : casos) {
            for (const QByteArray &depois : {QByteArray(), QByteArray("zzzzzzzzzzz")}) {
                TCodificacaoLinha lida = C::Utf8;
                TLinhasTexto(a + c.meio + depois + '\n').Linha(0, &lida);
                EXPECT_EQ(lida, c.codificacao) << antes << " " << c.meio.toHex().toStdString() << " " << depois.size();
            }
        }
    }
}

// A line read into a buffer that held a longer, a shorter or a shared line
// is that line alone, and a copy of what the buffer held stays as it was.
TEST(TextoAgencia, LinhaNoMesmoBufferNaoMudaACopiaGuardada)
{
    const QByteArray longa(300, 'x');
    const QByteArray bytes = longa + "\nab\n" + QByteArray("c\0d", 3) + "\n\n" + longa + "y\n" + "\xE7\n" + "e\n";
    const TLinhasTexto linhas(bytes);
    ASSERT_EQ(linhas.Tamanho(), 7);
    QString texto;
    QStringList guardadas;
    for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
        linhas.Linha(i, texto);
        EXPECT_EQ(texto, linhas.Linha(i)) << i;
        guardadas << texto;
    }
    const QStringList esperadas{QString::fromLatin1(longa),        QStringLiteral("ab"),
                                QStringView(u"c\u0000d", 3).toString(), QString(),
                                QString::fromLatin1(longa + "y"),   QStringLiteral("ç"),
                                QStringLiteral("e")};
    EXPECT_EQ(guardadas, esperadas);
}

// One byte of the other encoding, deep in a long file of ASCII and UTF-8
// lines, changes its own line and no other.
TEST(TextoAgencia, UmByteDeOutraCodificacaoNaoMudaAsOutrasLinhas)
{
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "05" + QByteArray::number(10000000 + i) + (i % 100 == 0 ? " S\xC3\xA3o\r\n" : " 0123 4567\r\n");
    const QByteArray comEstranho = bytes + "99 coment\xE1rio\r\n" + bytes;
    const TLinhasTexto linhas(comEstranho);
    ASSERT_EQ(linhas.Tamanho(), 40001);
    TCodificacaoLinha codificacao;
    EXPECT_EQ(linhas.Linha(0, &codificacao), QStringLiteral("0510000000 São"));
    EXPECT_EQ(codificacao, TCodificacaoLinha::Utf8);
    EXPECT_EQ(linhas.Linha(20000, &codificacao), QStringLiteral("99 comentário"));
    EXPECT_EQ(codificacao, TCodificacaoLinha::Windows1252);
    EXPECT_EQ(linhas.Linha(20001 + 19900, &codificacao), QStringLiteral("0510019900 São"));
    EXPECT_EQ(codificacao, TCodificacaoLinha::Utf8);
    EXPECT_EQ(linhas.Linha(40000), QStringLiteral("0510019999 0123 4567"));
}

// A file that starts with a UTF-16 mark, in either byte order, holds the
// lines the same text in UTF-8 holds.
TEST(TextoAgencia, Utf16ComMarcaEDecodificado)
{
    const QString texto = QString::fromUtf8("0500000001 São\r\n01x😀y\r\n99\r\n");
    QByteArray le("\xFF\xFE"), be("\xFE\xFF");
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        le += char(u & 0xFF);
        le += char(u >> 8);
        be += char(u >> 8);
        be += char(u & 0xFF);
    }
    const QStringList esperado{QString::fromUtf8("0500000001 São"), QString::fromUtf8("01x😀y"),
                               QStringLiteral("99")};
    for (const QByteArray &bytes : {le, be}) {
        SCOPED_TRACE(bytes.left(2).toHex().constData());
        const TLinhasTexto linhas(bytes);
        EXPECT_TRUE(linhas.Utf16());
        EXPECT_EQ(Todas(linhas), esperado);
        EXPECT_FALSE(linhas.Cortada(2));
    }
    // Without its mark the same bytes are no UTF-16 text.
    EXPECT_FALSE(TLinhasTexto(le.mid(2)).Utf16());
}

// A line's record type is its first two characters as the decoded line has
// them, whatever the encoding, the marks, the length or the line break.
TEST(TextoAgencia, TipoDaLinhaSaoOsDoisPrimeirosCaracteresDaLinhaLida)
{
    static const char bytes[] = ("03abc\r\n"  // ASCII, CRLF
                                  "9\n"  // one character
                                  "9\r\n"  // one character and CR
                                  "\n"  // empty
                                  "\r\n"  // empty with CR
                                  "\xEF\xBB\xBF" "07 marca\n"  // UTF-8 mark at the start of a line
                                  "\xC3\xA7" "1 utf8\n"  // a UTF-8 letter first
                                  "\xE7" "1 cp1252\n"  // a Windows-1252 letter first
                                  "0\xE7 cp1252\n"  // ... second
                                  "0\xC3\xA7 e \xE7 mista\n"  // mixed: read as Windows-1252
                                  "\xF0\x9F\x98\x80" "x par\n"  // a surrogate pair first
                                  "\x00" "1 nulo\n"  // a NUL byte
                                  "99");  // last, without a break
    const TLinhasTexto linhas(QByteArray(bytes, sizeof bytes - 1));
    ASSERT_EQ(linhas.Tamanho(), 13);
    for (qsizetype i = 0; i < linhas.Tamanho(); ++i)
        EXPECT_EQ(linhas.Tipo(i), Colunas(linhas.Linha(i), 1, 2)) << i;
    EXPECT_EQ(linhas.Tipo(0), QStringLiteral("03"));
    EXPECT_EQ(linhas.Tipo(1), QStringLiteral("9"));
    EXPECT_EQ(linhas.Tipo(2), QStringLiteral("9"));
    EXPECT_EQ(linhas.Tipo(3), QString());
    EXPECT_EQ(linhas.Tipo(4), QString());
    EXPECT_EQ(linhas.Tipo(5), QStringLiteral("07"));
    EXPECT_EQ(linhas.Tipo(6), QStringLiteral("ç1"));
    EXPECT_EQ(linhas.Tipo(7), QStringLiteral("ç1"));
    EXPECT_EQ(linhas.Tipo(8), QStringLiteral("0ç"));
    EXPECT_EQ(linhas.Tipo(9), QStringLiteral("0Ã"));
    EXPECT_EQ(linhas.Tipo(10), QString::fromUtf8("😀x"));
    EXPECT_EQ(linhas.Tipo(11), QString(QChar(0)) + QLatin1Char('1'));
    EXPECT_EQ(linhas.Tipo(12), QStringLiteral("99"));

    // A UTF-16 file: its lines are read as UTF-8 after conversion.
    QByteArray le("\xFF\xFE");
    for (const QChar c : QString::fromUtf8("\xC3\xA7" "5x\n06y\n"))
        le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
    const TLinhasTexto utf16(le);
    ASSERT_EQ(utf16.Tamanho(), 2);
    EXPECT_EQ(utf16.Tipo(0), QStringLiteral("ç5"));
    EXPECT_EQ(utf16.Tipo(1), QStringLiteral("06"));
}

// The type as a number is the number of Tipo when Tipo is two digits 0-9
// (found without decoding when both bytes are ASCII, also behind a mark or
// in a UTF-16 file), and -1 for any other type.
TEST(TextoAgencia, TipoNumericoEOTipoDeDoisDigitos)
{
    static const char bytes[] = ("03abc\r\n"  // ASCII, CRLF
                                  "99\n"  // the end record
                                  "00\n"
                                  "9\n"  // one character
                                  "9\r\n"  // one character and CR
                                  "\n"  // empty
                                  "\xEF\xBB\xBF" "07 marca\n"  // UTF-8 mark at the start of a line
                                  "\xEF\xBB\xBF" "7\n"  // ... before one character
                                  "0a\n"  // a letter second
                                  "/0\n"  // the codes just below and above the digits
                                  "0:\n"
                                  "\xC3\xA7" "1 utf8\n"  // a letter first, either encoding
                                  "\xE7" "1 cp1252\n"
                                  "0\xB9 cp1252\n"  // a superscript one
                                  "\xEF\xBC\x90\xEF\xBC\x91 largos\n"  // full-width digits
                                  " 1\n"  // a blank first
                                  "13");  // last, without a break
    const TLinhasTexto linhas(QByteArray(bytes, sizeof bytes - 1));
    const int esperados[] = {3, 99, 0, -1, -1, -1, 7, -1, -1, -1, -1, -1, -1, -1, -1, -1, 13};
    ASSERT_EQ(linhas.Tamanho(), qsizetype(std::size(esperados)));
    for (qsizetype i = 0; i < linhas.Tamanho(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linhas.TipoNumerico(i), esperados[i]);
        const QString tipo = linhas.Tipo(i);
        if (esperados[i] >= 0) {
            EXPECT_EQ(tipo, QString::asprintf("%02d", esperados[i]));
        }
    }

    QByteArray be("\xFE\xFF");
    for (const QChar c : QString::fromUtf8("\xC3\xA7" "5x\n06y\n"))
        be += char(c.unicode() >> 8), be += char(c.unicode() & 0xFF);
    const TLinhasTexto utf16(be);
    ASSERT_EQ(utf16.Tamanho(), 2);
    EXPECT_EQ(utf16.TipoNumerico(0), -1);
    EXPECT_EQ(utf16.TipoNumerico(1), 6);
}

// Only the last line can be cut, and only when no line break ends it.
TEST(TextoAgencia, UltimaLinhaSemQuebraECortada)
{
    struct Caso {
        QByteArray bytes;
        qsizetype cortada;  // -1: none
    } casos[] = {{"a\nb", 1}, {"a\nb\n", -1}, {"a\r\nb\r", 1}, {"a", 0}, {"\n", -1}, {"", -1}, {"a\n\n", -1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.bytes.toHex().constData());
        const TLinhasTexto linhas(c.bytes);
        for (qsizetype i = 0; i <= linhas.Tamanho(); ++i)
            EXPECT_EQ(linhas.Cortada(i), i == c.cortada) << i;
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
        // Through the device's read buffer or straight from the file.
        for (const QIODevice::OpenMode modo :
             {QIODevice::OpenMode(QIODevice::ReadOnly), QIODevice::ReadOnly | QIODevice::Unbuffered}) {
            SCOPED_TRACE(int(modo));
            QFile f(caminho);
            ASSERT_TRUE(f.open(modo));
            ASSERT_TRUE(f.seek(c.Posicao));
            QByteArray lidos("sobra de antes");
            ASSERT_TRUE(LerArquivoInteiro(f, lidos));
            EXPECT_TRUE(lidos == conteudo.mid(c.Posicao));
            EXPECT_TRUE(f.atEnd());
        }
    }
}

// A file by its path: every line of it, the last one also without its line
// break; a path that is no file raises TExcecao with its cause.
TEST(TextoAgencia, LinhasDoArquivoPeloCaminho)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("pcd.txt"));
    const struct {
        QByteArray bytes;
        QStringList linhas;
    } casos[] = {
        {"", {}},
        {"01;2\r\n02;3\n", {QStringLiteral("01;2"), QStringLiteral("02;3")}},
        {"\xEF\xBB\xBF" "a\xC3\xA7\nb\xE7", {QStringLiteral("aç"), QStringLiteral("bç")}},
        {QByteArray(70000, 'x') + "\ny", {QString(70000, QLatin1Char('x')), QStringLiteral("y")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bytes.left(20).toHex().constData());
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        }
        EXPECT_EQ(Todas(LerLinhasArquivo(caminho)), c.linhas);
    }
    const QString falta = pasta.filePath(QStringLiteral("falta.txt"));
    // A pipe is no file: it is told so at once, with no wait for a writer.
    const QString fila = pasta.filePath(QStringLiteral("fila.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    for (const QString &outro : {falta, pasta.path(), fila}) {
        try {
            LerLinhasArquivo(outro);
            ADD_FAILURE() << outro.toStdString();
        } catch (const TExcecao &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("não foi possível ler o arquivo %1: arquivo não encontrado").arg(outro));
        }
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

// A character outside the basic plane (two UTF-16 units) is one column:
// the fields after it stay where they are.
TEST(TextoAgencia, CaractereDeQuatroBytesEUmaColuna)
{
    const QString emoji = QString::fromUtf8("😀");
    const QString linha = QStringLiteral("01") + emoji + QStringLiteral("bc") + emoji + emoji + QStringLiteral("12");
    struct Caso {
        int inicio, fim;
        QString esperado;
    } casos[] = {
        {1, 2, QStringLiteral("01")},
        {3, 3, emoji},
        {3, 5, emoji + QStringLiteral("bc")},
        {4, 5, QStringLiteral("bc")},
        {6, 7, emoji + emoji},
        {7, 9, emoji + QStringLiteral("12")},
        {8, 9, QStringLiteral("12")},
        {9, 20, QStringLiteral("2")},
        {10, 12, QString()},
        {0, 3, QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Colunas(linha, c.inicio, c.fim), c.esperado) << c.inicio << "-" << c.fim;
    // A lone half counts as a character of its own.
    const QString meio = QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("bc");
    EXPECT_EQ(Colunas(meio, 3, 4), QStringLiteral("bc"));
}

// Wherever the pair stands in a longer line (each place of the scan of the
// units before a field), the columns after it move by one unit.
TEST(TextoAgencia, ParEmQualquerPosicaoDeUmaLinhaLonga)
{
    const QString emoji = QString::fromUtf8("😀");
    const QString base = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCD");
    for (int p = 0; p < base.size(); ++p) {
        const QString linha = base.left(p) + emoji + base.mid(p);
        EXPECT_EQ(Colunas(linha, p + 1, p + 1), emoji) << p;
        EXPECT_EQ(Colunas(linha, p + 2, p + 2), base.mid(p, 1)) << p;
        EXPECT_EQ(Colunas(linha, base.size() + 1, base.size() + 1), base.right(1)) << p;
        if (p > 0) {
            EXPECT_EQ(Colunas(linha, 1, p), base.left(p)) << p;
        }
    }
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

// The readers that do not raise give what the raising ones give, and refuse
// (leaving the value as it was) exactly where those raise.
TEST_F(CamposAgencia, LeiturasSemExcecaoComoAsQueLevantam)
{
    const char *textos[] = {"2.4",  "  1.0", "-3",  ".5",  "+12.", " 0 ",  "1,5", "12a",        "1e5",
                            "inf",  "",      "  ",  ".",   "-",    "1.2.3", "1 2", "0x1F",       "000000012",
                            "-0",   "+7",    "٣",   "12 ", "2147483647", "2147483648", "-2147483649",
                            "99999999999", "1234567890123456", "0.30000000000000004"};
    for (const char *t : textos) {
        const QString campo = QString::fromUtf8(t);
        double real = -99;
        bool levanta = false;
        double esperado = 0;
        try {
            esperado = LerRealCampo(campo, QStringLiteral("v"));
        } catch (const ECampoInvalido &) {
            levanta = true;
        }
        EXPECT_EQ(TentarRealCampo(campo, real), !levanta) << t;
        EXPECT_EQ(real, levanta ? -99 : esperado) << t;
        for (const bool sinal : {false, true}) {
            int inteiro = -99;
            bool levantaInteiro = false;
            int esperadoInteiro = 0;
            try {
                esperadoInteiro = LerInteiroCampo(campo, QStringLiteral("v"), sinal);
            } catch (const ECampoInvalido &) {
                levantaInteiro = true;
            }
            EXPECT_EQ(TentarInteiroCampo(campo, inteiro, sinal), !levantaInteiro) << t << sinal;
            EXPECT_EQ(inteiro, levantaInteiro ? -99 : esperadoInteiro) << t << sinal;
        }
    }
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


TEST(TextoAgencia, RealOuNuloDeUmCampo)
{
    struct Caso {
        const char *campo;
        bool le;
        double valor;
    };
    const Caso casos[] = {{"", true, NULO_REAL},      {"    ", true, NULO_REAL}, {" 12.5 ", true, 12.5},
                          {"-3", true, -3.0},         {"1,5", false, 7.0},     {"x", false, 7.0},
                          {".", false, 7.0}};
    for (const Caso &c : casos) {
        double valor = 7.0;
        EXPECT_EQ(TentarRealOuNuloCampo(QString::fromUtf8(c.campo), valor), c.le) << c.campo;
        EXPECT_EQ(valor, c.valor) << c.campo;
    }
}
