// The grain-size computations on the texts of the cells: sediment types,
// shares between diameters and characteristic diameters of a block, the
// bracket search, and the bedload discharge; every failure an empty text.
#include "common/LocaleTeste.h"

#include "calc/Granulometria.h"

#include <gtest/gtest.h>

namespace {

constexpr int FUNDO = 230130;  // first percent of the bed material

class Granulometria : public LocaleBrasil {
protected:
    static QStringList Exemplo() { return {"100", "100", "100", "95", "80", "50", "20", "5", "1"}; }
};

TEST_F(Granulometria, ExemploCompleto)
{
    const TResultadoGranulometria r = CalcularGranulometria(Exemplo(), FUNDO);
    EXPECT_EQ(r.tipos, (QStringList{"0,00", "1,00", "94,00", "5,00"}));
    EXPECT_EQ(r.entreDiametros, (QStringList{"0,00", "0,00", "1,00", "4,00", "15,00", "30,00", "30,00", "15,00",
                                             "5,00", "0,00", "0,00"}));
    EXPECT_EQ(r.diametros,
              (QStringList{"0,1667", "0,2167", "0,3750", "0,5000", "0,7500", "1,2667", "1,6667"}));
}

TEST_F(Granulometria, CasosDeBorda)
{
    // An empty 0,0625 mm percent: silt, sand, gravel and the third and
    // fourth between-diameter cells empty; the diameters still found.
    QStringList p = Exemplo();
    p[8] = "";
    TResultadoGranulometria r = CalcularGranulometria(p, FUNDO);
    EXPECT_EQ(r.tipos, (QStringList{"0,00", "", "", ""}));
    EXPECT_EQ(r.entreDiametros.mid(0, 5), (QStringList{"0,00", "0,00", "", "", "15,00"}));
    EXPECT_EQ(r.diametros[0], "0,1667");  // (5 %, 0,125 mm) then (20 %, 0,25 mm)
    EXPECT_EQ(r.diametros[6], "1,6667");

    // Every percent below 85: D90 (and D84 above the largest) empty.
    r = CalcularGranulometria({"84", "80", "70", "60", "50", "40", "30", "20", "10"}, FUNDO);
    EXPECT_EQ(r.diametros[6], "");
    EXPECT_EQ(r.diametros[5], "15,9000");  // the largest sieve reaches 84 exactly
    EXPECT_EQ(r.diametros[4], "3,0000");   // 65 between (60 %, 2 mm) and (70 %, 4 mm)
    // The finest percent already at 10: D10 interpolated from (0 %, 0 mm).
    EXPECT_EQ(r.diametros[0], "0,0625");
    r = CalcularGranulometria({"100", "100", "100", "100", "100", "100", "100", "100", "20"}, FUNDO);
    EXPECT_EQ(r.diametros[0], "0,0313");  // 0,0625 * 10 / 20
    // Text that is not a number counts as an empty cell; nothing at all gives empty figures.
    r = CalcularGranulometria({"", "", "", "", "", "", "", "", ""}, FUNDO);
    for (const QString &d : r.diametros)
        EXPECT_EQ(d, "");
    EXPECT_EQ(r.tipos[0], "0,00");
    p = Exemplo();
    p[3] = "abc";
    r = CalcularGranulometria(p, FUNDO);
    EXPECT_EQ(r.tipos[2], "");
    EXPECT_EQ(r.entreDiametros[7], "");  // P4 - P5
    EXPECT_EQ(r.entreDiametros[8], "");  // P3 - P4
    EXPECT_EQ(r.entreDiametros[9], "0,00");
}

TEST_F(Granulometria, GravelFromTheRoundedShownValues)
{
    const TResultadoGranulometria r =
        CalcularGranulometria({"100", "100", "100", "95,555", "80", "50", "20", "5", "1,004"}, FUNDO);
    // Silt "1,00" and sand "94,55" as shown: gravel 100 - 95,55.
    EXPECT_EQ(r.tipos[1], "1,00");
    EXPECT_EQ(r.tipos[2], "94,55");
    EXPECT_EQ(r.tipos[3], "4,45");
}

TEST_F(Granulometria, LocalizarFaixaTabela)
{
    struct Caso {
        QStringList p;
        double alvo;
        TFaixaGranulometria esperado;
    };
    const Caso casos[] = {
        {Exemplo(), 10, {20, 5, 0.25, 0.125}},
        {Exemplo(), 1, {1, 0, 0.0625, 0}},
        {Exemplo(), 100, {100, 95, 4.0, 2.0}},
        {Exemplo(), 101, {1, 1, 1, 1}},
        {{"100", "", "", "", "", "", "", "", ""}, 50, {100, 0, 15.9, 0}},
        {{"100", "90", "", "", "", "", "30", "", ""}, 50, {90, 30, 8.0, 0.25}},
    };
    for (const Caso &c : casos) {
        const TFaixaGranulometria f = LocalizarFaixa(c.p, c.alvo);
        EXPECT_EQ(f.percentualSuperior, c.esperado.percentualSuperior) << c.alvo;
        EXPECT_EQ(f.percentualInferior, c.esperado.percentualInferior) << c.alvo;
        EXPECT_EQ(f.diametroSuperior, c.esperado.diametroSuperior) << c.alvo;
        EXPECT_EQ(f.diametroInferior, c.esperado.diametroInferior) << c.alvo;
    }
}

TEST_F(Granulometria, AvaliarFormatadoFalhaVazio)
{
    EXPECT_EQ(AvaliarFormatado(FUNDO, "@1/@2", {"1", "0"}), "");
    EXPECT_EQ(AvaliarFormatado(FUNDO, "@1/@2", {"1", ""}), "");
    EXPECT_EQ(AvaliarFormatado(FUNDO, "@1/@2", {"1", "x"}), "");
    EXPECT_EQ(AvaliarFormatado(FUNDO, "@1/@2", {"1", "4"}), "0,25");
    EXPECT_EQ(AvaliarFormatado(FUNDO + 240, "@1/3", {"1"}), "0,3333");
    EXPECT_EQ(AvaliarFormatado(FUNDO, "@1+", {"1"}), "");
}

TEST_F(Granulometria, ArrasteEmToneladasPorDia)
{
    struct Caso {
        const char *rio, *equip, *peso, *tempo, *esperado;
    };
    const Caso casos[] = {
        {"50", "0,5", "500", "10", "7,2"},
        {"50", "0,5", "500", "0", ""},     // zero collection time
        {"50", "", "500", "10", ""},       // empty sampler width
        {"50", "0", "500", "10", ""},
        {"abc", "0,5", "500", "10", ""},   // refused by its item
        {"", "", "", "", ""},
        {"10", "1", "100", "1440", "0,001"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CalcularArraste(c.rio, c.equip, c.peso, c.tempo), QString::fromUtf8(c.esperado))
            << c.rio << " " << c.equip << " " << c.peso << " " << c.tempo;
}

}  // namespace
