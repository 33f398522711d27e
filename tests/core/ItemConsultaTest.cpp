/*
 * Pins the text that a query item gives for its restrictions, which a user reads as a sentence.
 * Each filled condition becomes an operator and a value, codes of listed items turn into names,
 * and the pieces are joined by a comma in a fixed order. AcrescentarRestricao is the step that
 * adds one piece to the text.
 */
#include "core/ItemConsulta.h"

#include <gtest/gtest.h>

TEST(ItemConsulta, NovoSemCondicoes)
{
    TBItemConsulta i;
    EXPECT_EQ(i.DadoID, 0);
    EXPECT_FALSE(i.Mostrar);
    EXPECT_EQ(i.Ordem, TBItemConsulta::ORDEM_NENHUMA);
    EXPECT_TRUE(i.DescreverRestricoes().isEmpty());
}

TEST(ItemConsulta, DescreverRestricoes)
{
    struct Caso {
        int dado;
        const char *igual, *maior, *menor, *contem;
        bool vazio, naoVazio;
        const char *esperado;
    };
    // The blanks around a code do not hinder the search for its name: " 1 " on item 20020 gives "=
    // Bruto". A text that is no number, such as "x", is kept and raises no error.
    const Caso casos[] = {
        {20020, "", "", "", "", false, false, ""},
        {20020, "", "", "", "", false, true, "não é vazio"},
        {20020, "", "", "", "", true, false, "é vazio"},
        // Codes of an enumeration are shown by name; unknown codes as typed.
        {20020, "2", "", "", "", false, false, "= Consistido"},
        {20020, "3", "", "", "", false, false, "= 3"},
        {20020, " 1 ", "", "", "", false, false, "= Bruto"},
        {20020, "x", "", "", "", false, false, "= x"},
        {10030, "1", "", "", "", false, false, "= Sim"},
        // Other types keep the text; the order is =, >=, <=, contém, vazio, não vazio.
        {90230, "", "10", "20", "", false, false, ">= 10, <= 20"},
        {90230, "5", "10", "20", "ab", true, true, "= 5, >= 10, <= 20, contém ab, é vazio, não é vazio"},
        {90020, "", "", "", "Rio", false, false, "contém Rio"},
        // "contém" is not translated even on an enumeration.
        {20020, "", "", "", "2", false, false, "contém 2"},
        {20020, "", "1", "2", "", false, false, ">= Bruto, <= Consistido"},
    };
    for (const Caso &c : casos) {
        TBItemConsulta i;
        i.DadoID = c.dado;
        i.Igual = QString::fromUtf8(c.igual);
        i.MaiorIgual = QString::fromUtf8(c.maior);
        i.MenorIgual = QString::fromUtf8(c.menor);
        i.Contem = QString::fromUtf8(c.contem);
        i.Vazio = c.vazio;
        i.NaoVazio = c.naoVazio;
        EXPECT_EQ(i.DescreverRestricoes(), QString::fromUtf8(c.esperado))
            << c.dado << " " << c.igual << " " << c.esperado;
    }
}

TEST(ItemConsulta, AcrescentarRestricao)
{
    // The text grows across the three calls: an empty value adds nothing, an empty operator adds
    // "a" with no blank before it, and the separator comes in only once there is text, which gives
    // "a, <= b".
    QString t;
    TBItemConsulta::AcrescentarRestricao(t, "=", "");
    EXPECT_EQ(t, "");
    TBItemConsulta::AcrescentarRestricao(t, "", "a");
    EXPECT_EQ(t, "a");
    TBItemConsulta::AcrescentarRestricao(t, "<=", "b");
    EXPECT_EQ(t, "a, <= b");
}
