// Decoding, line splitting and field reading of the agencies' text files.
#include "interchange/logic/TextoAgencia.h"

#include "core/LocaleTeste.h"

#include <cmath>
#include <gtest/gtest.h>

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
        EXPECT_EQ(DecodificarTextoAgencia(c.bytes), c.esperado) << c.bytes.toHex().constData();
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
        EXPECT_EQ(SepararLinhasAgencia(c.texto), c.linhas) << c.texto.toStdString();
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
