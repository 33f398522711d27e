// Derived figures of a grain-size sample (no database): the size classes,
// range fractions and characteristic diameters of one material.
#include "interchange/logic/RecalculoResumos.h"

#include "calc/Granulometria.h"
#include "core/Avaliador.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"

#include <cmath>

namespace RecalculoResumos {

// Sieve openings in descending order, paired index by index with SUFIXOS_PENEIRAS: 15.9 goes with
// "15_9". A change to one array needs the same change in the other.
const double DIAMETROS_PENEIRAS[NUM_PENEIRAS] = {15.9, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25, 0.125, 0.0625};
const char *const SUFIXOS_PENEIRAS[NUM_PENEIRAS] = {"15_9", "8_0", "4_0", "2_0", "1_0",
                                                    "0_5", "0_25", "0_125", "0_0625"};

namespace {

// Rounds by writing the value in the item's display format and reading the text back, so the
// result is the figure the text shows and not the longer one behind it.
double Arredondado(int item, double valor)
{
    // Nulls and infinite or undefined results are stopped before they can be formatted as text.
    if (EhNulo(valor) || !std::isfinite(valor))
        return NULO_REAL;
    const QString texto = FormatarReal(ObterFormato(item), valor);
    return texto.isEmpty() ? NULO_REAL : TentarConverterReal(texto);
}

} // namespace

// The order is a contract: 4 material types, 11 diameter ranges, then 7 characteristic diameters,
// 22 in all. CalcularMaterialGranulometria returns its values in this order and the UPDATE pairs
// names with values by position only.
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
    // One null or non-finite operand makes the whole result null, without evaluating the formula.
    for (double v : valores)
        if (EhNulo(v) || !std::isfinite(v))
            return NULO_REAL;
    try {
        return Arredondado(item, Avaliar(formula, valores, NULO_REAL, true));
    } catch (const TExcecao &) {
        // A formula that cannot be evaluated gives a null figure instead of ending the caller's
        // work.
        return NULO_REAL;
    } catch (const std::exception &) {
        return NULO_REAL;
    }
}

bool LocalizarPercentual(const TVetorFloat &peneiras, double alvo, TVetorFloat &saida)
{
    const TFaixaGranulometria f = LocalizarFaixa(peneiras, alvo);
    if (!f.achada) {
        // The output has four entries in both outcomes, so a caller may index it without testing
        // the result first.
        saida = {NULO_REAL, NULO_REAL, NULO_REAL, NULO_REAL};
        return false;
    }
    saida = {f.percentualSuperior, f.percentualInferior, f.diametroSuperior, f.diametroInferior};
    return true;
}

TVetorFloat CalcularMaterialGranulometria(const TVetorFloat &peneiras)
{
    // The editor's computation over the suspended material's block (the other
    // two materials' derived items have the same formats), each text read back.
    const TResultadoGranulometria g = CalcularGranulometria(peneiras, DADO_GRANULOMETRIA_SUSP_PERC1);
    TVetorFloat r;
    r.reserve(NUM_DERIVADOS);
    // The three lists are joined in the order of SufixosDerivados. An empty text still takes its
    // place as a null, since leaving it out would shift every later value to the wrong column.
    for (const QStringList *textos : {&g.tipos, &g.entreDiametros, &g.diametros})
        for (const QString &t : *textos)
            r << (t.isEmpty() ? NULO_REAL : TentarConverterReal(t));
    return r;
}

} // namespace RecalculoResumos
