#include "core/Cifra.h"
#include "core/Excecoes.h"

#include <gtest/gtest.h>

namespace {

// Letters back to bytes, low half-byte first, as the stored form is defined.
QByteArray LetrasParaBytes(const QString &s)
{
    QByteArray b;
    for (int i = 0; i + 1 < s.size(); i += 2)
        b += char(((s[i + 1].unicode() - 'A') << 4) | (s[i].unicode() - 'A'));
    return b;
}

struct VetorRfc {
    const char *chave;
    const char *cifrado;
};

void PrintTo(const VetorRfc &v, std::ostream *os) { *os << v.chave; }

} // namespace

// RFC 2144, appendix B.1: plaintext 0123456789ABCDEF under the 128-, 80- and 40-bit keys.
class Cast128Rfc : public ::testing::TestWithParam<VetorRfc> {};

TEST_P(Cast128Rfc, CifraEDecifraOVetorDeTeste)
{
    const QByteArray chave = QByteArray::fromHex(GetParam().chave);
    const QByteArray claro = QByteArray::fromHex("0123456789ABCDEF");
    const QByteArray cifrado = QByteArray::fromHex(GetParam().cifrado);
    EXPECT_EQ(Cast128Cifrar(chave, claro).toHex(), cifrado.toHex());
    EXPECT_EQ(Cast128Decifrar(chave, cifrado).toHex(), claro.toHex());
}

INSTANTIATE_TEST_SUITE_P(B1, Cast128Rfc,
                         ::testing::Values(VetorRfc{"0123456712345678234567893456789A", "238B4FE5847E44B2"},
                                           VetorRfc{"01234567123456782345", "EB6A711A2C02271B"},
                                           VetorRfc{"0123456712", "7AC816D16E9B302E"}));

TEST(Cast128, ChaveCurtaEquivaleAChaveCompletadaComZeros)
{
    const QByteArray dados = QByteArray::fromHex("0011223344556677");
    EXPECT_EQ(Cast128Cifrar(QByteArray::fromHex("AB"), dados),
              Cast128Cifrar(QByteArray::fromHex("AB00000000"), dados));
    EXPECT_NE(Cast128Cifrar(QByteArray::fromHex("AB"), dados),
              Cast128Cifrar(QByteArray::fromHex("AC"), dados));
}

TEST(Cast128, TamanhoDeChaveForaDeUmA16Falha)
{
    const QByteArray dados(8, 'x');
    for (int n : {0, 17, 32}) {
        SCOPED_TRACE(n);
        try {
            Cast128Cifrar(QByteArray(n, 'k'), dados);
            ADD_FAILURE() << "chave de " << n << " bytes aceita";
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), "Cast128: Key must be between 1 and 16 bytes long");
        }
    }
    EXPECT_THROW(Cast128Cifrar(QByteArray(16, 'k'), QByteArray(7, 'x')), EBDadoInvalido);
}

TEST(Cifra, ChavePadrao)
{
    EXPECT_EQ(ChaveCifraPadrao().toHex(), QByteArray("5c1ef03bd7a29e64b80fc3d51a7e2f96"));
    EXPECT_EQ(ChaveCifra(), ChaveCifraPadrao());
}

TEST(Cifra, FormaDoTextoCifrado)
{
    // Three characters: "abc" and the marker, eight times over, in four independent blocks.
    const QString c = CifrarSenha("abc");
    ASSERT_EQ(c.size(), 64);
    EXPECT_TRUE(EhSenhaCifrada(c));
    const QByteArray bloco = QByteArray("abc\x01").repeated(8);
    EXPECT_EQ(LetrasParaBytes(c).toHex(), Cast128Cifrar(ChaveCifraPadrao(), bloco).toHex());
    EXPECT_EQ(CifrarSenha("abc"), c);           // always the same text
    EXPECT_NE(CifrarSenha("abd"), c);
    // ECB: equal 8-byte plain blocks give equal cipher blocks.
    EXPECT_EQ(c.mid(0, 16), c.mid(16, 16));
    // The empty password is the enciphering of 32 markers.
    EXPECT_EQ(LetrasParaBytes(CifrarSenha("")), Cast128Cifrar(ChaveCifraPadrao(), QByteArray(32, '\x01')));
}

TEST(Cifra, IdaEVoltaPorTamanho)
{
    const QString longa = "0123456789abcdefghijABCDEFGHIJ!@#$%^&*()"; // 40 characters
    ASSERT_EQ(longa.size(), 40);
    for (int n : {0, 1, 3, 7, 8, 15, 16, 31, 32}) {
        const QString p = longa.left(n);
        EXPECT_EQ(DecifrarSenha(CifrarSenha(p)), p) << n;
    }
    // Longer passwords come back cut to their first 32 characters.
    EXPECT_EQ(DecifrarSenha(CifrarSenha(longa)), longa.left(32));
    EXPECT_EQ(CifrarSenha(longa), CifrarSenha(longa.left(32)));
}

TEST(Cifra, CaracteresAcentuadosEForaDoCodigoOcidental)
{
    // Accented letters, the euro sign and dashes take one byte of the Windows
    // Western code page, as in the values stored so far.
    const QString ocidental = QString::fromUtf8("ação-ÇÉü€–“”");
    EXPECT_EQ(DecifrarSenha(CifrarSenha(ocidental)), ocidental);
    EXPECT_EQ(LetrasParaBytes(CifrarSenha(QString::fromUtf8("é€"))),
              Cast128Cifrar(ChaveCifraPadrao(), QByteArray("\xE9\x80\x01").repeated(11).left(32)));
    const QString cheia = QString(32, QChar(0x20AC));
    EXPECT_EQ(DecifrarSenha(CifrarSenha(cheia)), cheia);

    const QString outros = QString::fromUtf8("senhaωж😀");
    EXPECT_EQ(DecifrarSenha(CifrarSenha(outros)), outros);
    EXPECT_NE(CifrarSenha(outros), CifrarSenha("senha???"));
    // Too long: cut on a character boundary, never half a character (3 bytes of
    // mark, then 9 three-byte characters fit in 32).
    const QString longa = QString(20, QChar(0x2603));
    EXPECT_EQ(DecifrarSenha(CifrarSenha(longa)), QString(9, QChar(0x2603)));
    // Western text that happens to read as the UTF-8 form still comes back as typed.
    const QString ambigua = QString::fromLatin1("\xEF\xBB\xBF\xC4\xA1");
    EXPECT_EQ(DecifrarSenha(CifrarSenha(ambigua)), ambigua);
    const QString ambigua2 = QString::fromLatin1("\xC4\xA1");
    EXPECT_EQ(DecifrarSenha(CifrarSenha(ambigua2)), ambigua2);
    const QString marcas = QString(2, QChar(0xFEFF)); // marks typed as part of the password
    EXPECT_EQ(DecifrarSenha(CifrarSenha(marcas)), marcas);
}

TEST(Cifra, TextoMalFormadoDecifraParaVazio)
{
    const QString bom = CifrarSenha("segredo");
    ASSERT_EQ(DecifrarSenha(bom), "segredo");
    const QString casos[] = {
        QString(),
        bom.left(63),
        bom + "A",
        bom.toLower(),
        bom.left(63) + "Q",
        bom.left(63) + " ",
        " " + bom.left(63),
        bom.left(10) + (bom[10] == 'A' ? "B" : "A") + bom.mid(11), // one letter changed
        CifrarSenha("segredo", QByteArray(16, '\x33')),             // another key
        QString(64, QChar(0x41 + 0x100)),
    };
    for (const QString &s : casos)
        EXPECT_EQ(DecifrarSenha(s), QString()) << qPrintable(s);
}

TEST(Cifra, TextoBemFormadoSoDaSenhaQueOProduz)
{
    // Any 64 letters "A".."P" decipher either to nothing or to the one password
    // that enciphers to exactly those letters: never to stray bytes.
    quint32 semente = 12345;
    int vazias = 0;
    for (int n = 0; n < 2000; ++n) {
        QString v;
        for (int i = 0; i < 64; ++i) {
            semente = semente * 1103515245u + 12345u;
            v += QLatin1Char(char('A' + ((semente >> 16) & 15)));
        }
        if (n % 3 == 0) // repeated blocks, as a short password makes
            v = v.left(16).repeated(4);
        const QString r = DecifrarSenha(v);
        if (r.isEmpty())
            ++vazias;
        else
            EXPECT_EQ(CifrarSenha(r), v) << qPrintable(v);
    }
    EXPECT_GT(vazias, 1700); // the rest are 32-character texts without control characters
    for (const QString &v : {QString(64, 'A'), QString(64, 'P')}) {
        SCOPED_TRACE(v.toStdString());
        const QString r = DecifrarSenha(v);
        EXPECT_TRUE(r.isEmpty() || CifrarSenha(r) == v);
    }
}

TEST(Cifra, ChaveDoProcesso)
{
    const QByteArray outra = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QString comPadrao = CifrarSenha("abc");
    DefinirChaveCifra(outra);
    EXPECT_EQ(ChaveCifra(), outra);
    const QString comOutra = CifrarSenha("abc");
    EXPECT_NE(comOutra, comPadrao);
    EXPECT_EQ(comOutra, CifrarSenha("abc", outra));
    EXPECT_EQ(DecifrarSenha(comOutra), "abc");
    EXPECT_EQ(DecifrarSenha(comPadrao), QString());
    EXPECT_EQ(DecifrarSenha(comPadrao, ChaveCifraPadrao()), "abc");

    // A key of a wrong length is refused and the current one stays.
    EXPECT_THROW(DefinirChaveCifra(QByteArray()), EBDadoInvalido);
    EXPECT_THROW(DefinirChaveCifra(QByteArray(17, 'x')), EBDadoInvalido);
    EXPECT_EQ(ChaveCifra(), outra);

    DefinirChaveCifra(ChaveCifraPadrao());
    EXPECT_EQ(CifrarSenha("abc"), comPadrao);
}

TEST(Cifra, SenhaCabeNaCifra)
{
    EXPECT_TRUE(SenhaCabeNaCifra(""));
    EXPECT_TRUE(SenhaCabeNaCifra(QString(32, 'x')));
    EXPECT_TRUE(SenhaCabeNaCifra(QString(32, QChar(0xE9))));
    EXPECT_TRUE(SenhaCabeNaCifra(QString(32, QChar(0x20AC))));
    EXPECT_FALSE(SenhaCabeNaCifra(QString(33, 'x')));
    EXPECT_TRUE(SenhaCabeNaCifra(QString(9, QChar(0x2603))));   // 3 + 27 bytes
    EXPECT_FALSE(SenhaCabeNaCifra(QString(10, QChar(0x2603)))); // 3 + 30 bytes
    EXPECT_FALSE(SenhaCabeNaCifra(QString("ab") + QChar(1)));
    EXPECT_FALSE(SenhaCabeNaCifra(QString("ab") + QChar(0)));
    EXPECT_FALSE(SenhaCabeNaCifra(QString("ab\tc")));
    EXPECT_FALSE(SenhaCabeNaCifra(QString(1, QChar(0xD800))));
}
