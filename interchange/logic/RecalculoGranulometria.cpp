// Derived figures of a grain-size sample (no database): the size classes,
// range fractions and characteristic diameters of one material.
#include "interchange/logic/RecalculoResumos.h"

#include "core/Avaliador.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"

#include <cmath>

namespace RecalculoResumos {

const double DIAMETROS_PENEIRAS[NUM_PENEIRAS] = {15.9, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25, 0.125, 0.0625};
const char *const SUFIXOS_PENEIRAS[NUM_PENEIRAS] = {"15_9", "8_0", "4_0", "2_0", "1_0",
                                                    "0_5", "0_25", "0_125", "0_0625"};

namespace {

constexpr int ALVOS_DIAMETROS[] = {10, 16, 35, 50, 65, 84, 90};

// Index (coarsest first) of a sieve by its diameter.
int Peneira(double diametro)
{
    for (int i = 0; i < NUM_PENEIRAS; ++i)
        if (DIAMETROS_PENEIRAS[i] == diametro)
            return i;
    throw ERangeError(QStringLiteral("peneira %1 inexistente").arg(diametro));
}

// Data item whose display format formats a derived column (the suspended
// material's; the other two materials have the same formats).
int ItemDerivado(const QString &sufixo)
{
    const int indice = TBGranulometria::IndiceMaterial(QStringLiteral("MatSusp") + sufixo);
    if (indice <= 0)
        throw ERangeError(QStringLiteral("coluna MatSusp%1 inexistente").arg(sufixo));
    return TBGranulometria::ItemMaterial(indice);
}

double Arredondado(int item, double valor)
{
    if (EhNulo(valor) || !std::isfinite(valor))
        return NULO_REAL;
    const QString texto = FormatarReal(ObterFormato(item), valor);
    return texto.isEmpty() ? NULO_REAL : TentarConverterReal(texto);
}

} // namespace

QStringList SufixosDerivados()
{
    return {QStringLiteral("Argila"),          QStringLiteral("Silte"),           QStringLiteral("Areia"),
            QStringLiteral("Pedregulho"),      QStringLiteral("0_0_a_0_0156"),    QStringLiteral("0_0157_a_0_02"),
            QStringLiteral("0_0201_a_0_0625"), QStringLiteral("0_0626_a_0_1250"), QStringLiteral("0_1251_a_0_25"),
            QStringLiteral("0_2501_a_0_5"),    QStringLiteral("0_501_a_1_0"),     QStringLiteral("1_0001_a_2_0"),
            QStringLiteral("2_0001_a_4_0"),    QStringLiteral("4_0001_a_8_0"),    QStringLiteral("8_0001_a_16_000"),
            QStringLiteral("D10"),             QStringLiteral("D16"),             QStringLiteral("D35"),
            QStringLiteral("D50"),             QStringLiteral("D65"),             QStringLiteral("D84"),
            QStringLiteral("D90")};
}

double AvaliarFormula(int item, const QString &formula, const TVetorFloat &valores)
{
    for (double v : valores)
        if (EhNulo(v) || !std::isfinite(v))
            return NULO_REAL;
    try {
        return Arredondado(item, Avaliar(formula, valores, NULO_REAL, true));
    } catch (const TExcecao &) {
        return NULO_REAL;
    } catch (const std::exception &) {
        return NULO_REAL;
    }
}

bool LocalizarPercentual(const TVetorFloat &peneiras, double alvo, TVetorFloat &saida)
{
    saida = {NULO_REAL, NULO_REAL, NULO_REAL, NULO_REAL};
    double percentualAnterior = 0, diametroAnterior = 0;
    for (int i = NUM_PENEIRAS - 1; i >= 0; --i) {
        const double p = i < peneiras.size() ? peneiras.at(i) : NULO_REAL;
        if (EhNulo(p) || !std::isfinite(p))
            continue;
        const double s = DIAMETROS_PENEIRAS[i];
        if (p >= alvo) {
            saida = {p, percentualAnterior, s, diametroAnterior};
            return true;
        }
        percentualAnterior = p;
        diametroAnterior = s;
    }
    return false;
}

TVetorFloat CalcularMaterialGranulometria(const TVetorFloat &peneiras)
{
    const QStringList sufixos = SufixosDerivados();
    auto P = [&](double diametro) {
        const int i = Peneira(diametro);
        return i < peneiras.size() ? peneiras.at(i) : NULO_REAL;
    };
    auto item = [&](int k) { return ItemDerivado(sufixos.at(k)); };
    const QString diferenca = QStringLiteral("@1-@2");

    TVetorFloat r;
    r.reserve(NUM_DERIVADOS);
    // Classes: clay is always 0; the whole fraction finer than 0.0625 mm is silt.
    r << Arredondado(item(0), 0);
    r << AvaliarFormula(item(1), QStringLiteral("@1"), {P(0.0625)});
    r << AvaliarFormula(item(2), diferenca, {P(2.0), P(0.0625)});
    r << AvaliarFormula(item(3), QStringLiteral("100-(@1+@2)"), {r.at(1), r.at(2)});
    // Ranges: the two finest are always 0.
    r << Arredondado(item(4), 0);
    r << Arredondado(item(5), 0);
    r << AvaliarFormula(item(6), QStringLiteral("@1"), {P(0.0625)});
    const double limites[][2] = {{0.125, 0.0625}, {0.25, 0.125}, {0.5, 0.25}, {1.0, 0.5},
                                 {2.0, 1.0},      {4.0, 2.0},    {8.0, 4.0},  {15.9, 8.0}};
    int k = 7;
    for (const auto &l : limites)
        r << AvaliarFormula(item(k++), diferenca, {P(l[0]), P(l[1])});
    // Characteristic diameters: linear interpolation inside the bracket.
    for (int alvo : ALVOS_DIAMETROS) {
        TVetorFloat colchete;
        LocalizarPercentual(peneiras, alvo, colchete);
        const QString formula = QStringLiteral("((@1-@2)*@3-(@1-%1)*(@3-@4))/(@1-@2)").arg(alvo);
        r << AvaliarFormula(item(k++), formula, colchete);
    }
    return r;
}

} // namespace RecalculoResumos
