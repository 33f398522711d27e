/*
 * Covers the checking and formatting of CPF, telephone, CEP and CNPJ values and the filters for
 * typed characters. The formatters first drop punctuation and then choose a mask by the number of
 * characters left. On a length that fits no mask, the telephone and CPF/CNPJ ones return the
 * stripped text, while FormatarCEP throws EBDadoInvalido.
 */
#include "core/DadosPessoais.h"
#include "core/Excecoes.h"

#include <gtest/gtest.h>

// Exactly eleven ASCII digits are required, with no mask or blanks. Repeated digits need a rule of
// their own, since they satisfy the check digits: for 11111111111 the first sum is 54, 54 mod 11
// is 10, and 11 - 10 gives the expected 1.
TEST(DadosPessoais, ValidarCPF)
{
    const struct {
        const char *cpf;
        bool valido;
    } casos[] = {
        {"52998224725", true},   {"11144477735", true},  {"00000000191", true},
        {"52998224724", false},  // second check digit wrong
        {"52998224715", false},  // first check digit wrong
        {"11111111111", false},  {"00000000000", false}, {"99999999999", false},
        {"5299822472", false},   {"529982247250", false}, {"", false},
        {"529.982.247-25", false}, {"5299822472a", false}, {" 52998224725", false},
        {"5299822472 ", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValidarCPF(QString::fromLatin1(c.cpf)), c.valido) << c.cpf;
    // Digits of other scripts are not digits of a CPF.
    EXPECT_FALSE(ValidarCPF(QString::fromUtf8("٥٢٩٩٨٢٢٤٧٢٥")));
}

// A number loses its leading zeros, so it is padded back to eleven digits before use: 191 stands
// for 00000000191. Negative values and those with twelve digits are invalid, and CPFParaTexto
// answers 100000000000 with empty text.
TEST(DadosPessoais, CPFComoNumeroDe64Bits)
{
    EXPECT_TRUE(ValidarCPF(Q_INT64_C(52998224725))); // above 2^31
    EXPECT_TRUE(ValidarCPF(Q_INT64_C(191)));         // 00000000191
    EXPECT_FALSE(ValidarCPF(Q_INT64_C(52998224724)));
    EXPECT_FALSE(ValidarCPF(Q_INT64_C(-191)));
    EXPECT_FALSE(ValidarCPF(Q_INT64_C(152998224725)));
    EXPECT_EQ(CPFParaTexto(191), "00000000191");
    EXPECT_EQ(CPFParaTexto(Q_INT64_C(99999999999)), "99999999999");
    EXPECT_EQ(CPFParaTexto(Q_INT64_C(100000000000)), "");
}

// After one leading zero is dropped, 8 or 9 digits are a local number and 10 or 11 start with a
// two-digit area code. So 011923456789 becomes 11923456789 and then (11) 9 2345-6789.
TEST(DadosPessoais, FormatarTelefone)
{
    const struct {
        const char *entrada, *saida;
    } casos[] = {
        {"011 2345-6789", "(11) 2345-6789"}, {"1123456789", "(11) 2345-6789"},
        {"23456789", "2345-6789"},           {"923456789", "9 2345-6789"},
        {"(11) 92345-6789", "(11) 9 2345-6789"}, {"011923456789", "(11) 9 2345-6789"},
        {"0023456789", "0 2345-6789"},        // only one leading zero goes: 9 digits left
        {"1234567", "1234567"},               {"123456789012", "123456789012"},
        {"", ""},                             {"abc", ""},
        {"0", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatarTelefone(c.entrada).toStdString(), c.saida) << c.entrada;
}

TEST(DadosPessoais, FormatarCEP)
{
    EXPECT_EQ(FormatarCEP("12345-678"), "12.345-678");
    EXPECT_EQ(FormatarCEP("12.345-678"), "12.345-678");
    EXPECT_EQ(FormatarCEP(" 01001000 "), "01.001-000");
    // The last entry has only seven digits once the hyphen is gone.
    for (const char *ruim : {"1234", "", "123456789", "abcdefgh", "1234-567"}) {
        try {
            FormatarCEP(ruim);
            ADD_FAILURE() << ruim;
        } catch (const EBDadoInvalido &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8("CEP inválido.")) << ruim;
        }
    }
}

// Eleven characters get the CPF mask and fourteen the CNPJ mask; only the dot, hyphen and slash
// are stripped first, so text already masked comes out the same.
TEST(DadosPessoais, FormatarCPFCNPJ)
{
    const struct {
        const char *entrada, *saida;
    } casos[] = {
        {"52998224725", "529.982.247-25"},      {"529.982.247-25", "529.982.247-25"},
        {"11222333000181", "11.222.333/0001-81"}, {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"123", "123"},                         {"12-3/4.5", "12345"},
        {"", ""},                               {"529 982 247", "529. 98.2 2-47"}, // blanks are not removed
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatarCPFCNPJ(c.entrada).toStdString(), c.saida) << c.entrada;
}

// The second argument lists the characters to keep, not those to remove, so an empty list yields
// empty text.
TEST(DadosPessoais, FiltrarCaracteres)
{
    EXPECT_EQ(FiltrarCaracteres("a1-b2.c3", "0123456789"), "123");
    EXPECT_EQ(FiltrarCaracteres("a1-b2.c3", "-."), "-.");
    EXPECT_EQ(FiltrarCaracteres("abc", ""), "");
    EXPECT_EQ(FiltrarCaracteres(QString::fromUtf8("ação"), QString::fromUtf8("çã")), QString::fromUtf8("çã"));
}

// An accepted key comes back unchanged and a refused one as the null QChar. Backspace, tab and
// carriage return must pass so that editing keys still work, but line feed and escape do not, nor
// does a digit of another script (U+0660).
TEST(DadosPessoais, FiltrarTeclaInteiro)
{
    for (QChar k : QString("0123456789-"))
        EXPECT_EQ(FiltrarTeclaInteiro(k), k);
    for (char16_t k : {u'\b', u'\t', u'\r'}) {
        SCOPED_TRACE(int(k));
        EXPECT_EQ(FiltrarTeclaInteiro(QChar(k)), QChar(k));
    }
    for (char16_t k : {u'a', u'+', u'.', u',', u' ', u'\n', u'\x1b', u'\x0660'})
        EXPECT_EQ(FiltrarTeclaInteiro(QChar(k)), QChar()) << int(k);
}
