/*
 * Computes derived figures for three kinds of measurement record, each calculator working only
 * from the record it is given. The sediment chain writes one figure at a time and stops at the
 * first result that is not finite. The rating curve is sampled at rising stages into two parallel
 * vectors. The cross section is flooded level by level, and the wetted parts of its segments are
 * summed into one table row per level.
 */
#include "calc/CalcMedicoes.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"

#include <climits>
#include <cmath>

namespace {

// Colby tables by depth node.
constexpr double PROFUNDIDADE[8] = {0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 30.0};
// Entry k of both tables belongs to PROFUNDIDADE[k], so the three arrays must keep the same length
// and order.
constexpr double COEFICIENTE[8] = {2216.167, 1324.406, 903.6329, 591.8268, 330.8287, 207.436, 72.248136, 22.54534};
constexpr double EXPOENTE[8] = {1.72235, 1.9179, 2.04045, 2.22671, 2.524, 2.810729, 3.410587, 4.096446};

// Index (from 0) of the first node of the class of depth h.
int ClasseProfundidade(double h)
{
    if (h < 0.5)
        return 0;
    // Stops at 5 because the last class, 6, already uses nodes 6 and 7. A depth of 3.0 gives 3,
    // the class from 2.0 to 5.0, and a depth equal to a node opens the class above it.
    for (int k = 1; k < 6; ++k)
        if (h < PROFUNDIDADE[k + 1])
            return k;
    return 6;
}

// A step's result is usable only when it is a finite number.
bool Finito(double x) { return std::isfinite(x); }

}  // namespace

void TBCalcSedimentos::CalcularDescargaSolida(TBSedimentos &r)
{
    // Cleared before any check, so an early return leaves nulls and not figures from a previous
    // run.
    r.DescargaSolidaMedida = r.DescargaSolidaNaoMedidaAprox = r.ConcentracaoRelativa = NULO_REAL;
    r.RazaoDeEficiencia = r.FatorDeCorrecao = r.DescargaSolidaNaoMedida = r.DescargaSolidaTotal = NULO_REAL;
    if (EhNulo(r.Cota) || EhNulo(r.Vazao) || EhNulo(r.Largura) || EhNulo(r.VelMedia)
        || EhNulo(r.ConcentracaoMatSuspensao))
        return;

    const double h = r.Cota * 0.01;
    // The log-log interpolation has no meaning for a depth of 0 or below.
    if (!(h > 0))
        return;
    const int k = ClasseProfundidade(h);
    const double e = std::log(PROFUNDIDADE[k] / PROFUNDIDADE[k + 1]);
    const double razao = h / PROFUNDIDADE[k];
    // A straight line in log-log space that meets the table at both nodes. A stage of 300 gives h
    // = 3.0, k = 3 and razao = 1.5, hence a of about 457.5 and b of about 2.354. Depths below 0.2
    // or above 30 extend the line of the end class.
    const double a = COEFICIENTE[k] * std::pow(razao, std::log(COEFICIENTE[k] / COEFICIENTE[k + 1]) / e);
    const double b = EXPOENTE[k] * std::pow(razao, std::log(EXPOENTE[k] / EXPOENTE[k + 1]) / e);
    if (!Finito(a) || !Finito(b))
        return;

    const double medida = 0.0864 * r.Vazao * r.ConcentracaoMatSuspensao;
    if (!Finito(medida))
        return;
    r.DescargaSolidaMedida = medida;

    // A negative velocity yields NaN here, so only DescargaSolidaMedida, written before, remains.
    const double naoMedidaAprox = 38.898 * std::pow(r.VelMedia, 3.3935);
    if (!Finito(naoMedidaAprox))
        return;
    r.DescargaSolidaNaoMedidaAprox = naoMedidaAprox;

    const double relativa = a * std::pow(r.VelMedia, b);
    if (!Finito(relativa))
        return;
    r.ConcentracaoRelativa = relativa;

    // Happens with a velocity of 0; the relative concentration is kept as 0, and the ratio that
    // would divide by it stays null.
    if (relativa == 0)
        return;
    const double eficiencia = r.ConcentracaoMatSuspensao / relativa;
    if (!Finito(eficiencia))
        return;
    r.RazaoDeEficiencia = eficiencia;

    const double fator = 1.181256 * std::pow(eficiencia, 0.4793036);
    if (!Finito(fator))
        return;
    r.FatorDeCorrecao = fator;

    const double naoMedida = naoMedidaAprox * fator * r.Largura;
    if (!Finito(naoMedida))
        return;
    r.DescargaSolidaNaoMedida = naoMedida;

    const double total = medida + naoMedida;
    if (!Finito(total))
        return;
    r.DescargaSolidaTotal = total;
}

void TBCalcCurvaDescarga::ObterPontos(const TBCurvaDescarga &curva, TVetorFloat &cotas, TVetorFloat &vazoes,
                                      double passo)
{
    cotas.clear();
    vazoes.clear();
    if (EhNulo(curva.CotaMinima) || EhNulo(curva.CotaMaxima) || EhNulo(curva.TipoCurva) || !(passo > 0))
        return;
    // From 100 to 125 in steps of 10, r is 2.5: two whole steps, the start and one shorter step
    // make 4 points, at 100, 110, 120 and 125. Equal limits give a single point, and a reversed
    // range gives none.
    const double r = (curva.CotaMaxima - curva.CotaMinima) / passo;
    if (!(r >= 0))
        return;
    const double inteiro = std::floor(r);
    const double quantidade = inteiro + 1 + (r - inteiro > 0 ? 1 : 0);
    // Checked while still a double, since converting a value too large for int is undefined; both
    // vectors are empty at that moment.
    if (!(quantidade <= INT_MAX))
        throw ERangeError(QStringLiteral("Range check error"));
    const int n = int(quantidade);
    cotas.reserve(n);
    vazoes.reserve(n);
    double cota = curva.CotaMinima;
    for (int i = 0; i < n; ++i) {
        const double vazao = curva.CalcularVazao(cota);
        if (!EhNulo(vazao)) {
            cotas.append(cota);
            vazoes.append(vazao);
        }
        // The last stage is the top of the curve itself: steps added one by
        // one can fall short of it by a rounding error.
        cota = i + 2 == n ? curva.CotaMaxima : std::min(cota + passo, curva.CotaMaxima);
    }
}

void TBCalcPerfilTransversal::CalcularGeometria(TBPerfilTransversal &perfil, double &fundo, double &margemInferior)
{
    // Dropping the old rows first keeps leftovers of a longer table from surviving below the new
    // ones.
    perfil.SetNumElmGeom(0);
    fundo = NULO_REAL;
    margemInferior = NULO_REAL;
    const int n = perfil.GetNumVerticais();
    if (n == 0 || EhNulo(perfil.ElmGeomPassoCota) || !(perfil.ElmGeomPassoCota > 0))
        return;

    fundo = perfil.GetVerticalCota(1);
    for (int i = 2; i <= n; ++i)
        fundo = std::min(fundo, perfil.GetVerticalCota(i));
    // Levels end at the lower of the two end verticals, since above it the water would no longer
    // be held on that side.
    margemInferior = std::min(perfil.GetVerticalCota(1), perfil.GetVerticalCota(n));

    // Stages and step come in cm and are divided by 100 here, whereas fundo and margemInferior go
    // back to the caller in cm.
    const double passo = perfil.ElmGeomPassoCota / 100;
    const double margem = margemInferior / 100;
    double y = fundo / 100;
    for (int linha = 1;; ++linha) {
        double area = 0, perimetro = 0, largura = 0;
        for (int i = 2; i <= n; ++i) {
            double dx = perfil.GetVerticalDistancia(i) - perfil.GetVerticalDistancia(i - 1);
            const double cota1 = perfil.GetVerticalCota(i - 1) / 100;
            const double cota2 = perfil.GetVerticalCota(i) / 100;
            double d1 = y - cota1;
            double d2 = y - cota2;
            const bool seco1 = d1 < 0;
            const bool seco2 = d2 < 0;
            if (seco1 && seco2)
                continue;
            // Only the wet share of the segment counts. With bed stages 2 and 0, dx = 4 and water
            // at 1, the wet depth is 1 of a drop of 2, so dx becomes 2 and the dry depth 0; the
            // triangle adds area 1 and width 2.
            if (seco1 || seco2) {
                const double dz = std::fabs(cota1 - cota2);
                const double molhado = seco1 ? d2 : d1;
                if (dz > 0)
                    dx = dx * molhado / dz;
                (seco1 ? d1 : d2) = 0;
            }
            area += std::fabs(d1 + d2) * dx / 2;
            perimetro += std::sqrt((d2 - d1) * (d2 - d1) + dx * dx);
            largura += dx;
        }
        perfil.SetElmGeomAreaMolhada(linha, area);
        perfil.SetElmGeomPerimetroMolhado(linha, perimetro);
        perfil.SetElmGeomLarguraSuperficial(linha, largura);
        // At the bottom level of a pointed bed, perimeter and width are both 0, so the ratios are
        // set to 0 instead of being divided.
        perfil.SetElmGeomRaioHidraulico(linha, perimetro > 0 ? area / perimetro : 0);
        perfil.SetElmGeomProfundidadeMedia(linha, largura > 0 ? area / largura : 0);
        // Steps added one by one can fall short of the bank by a rounding
        // error: that is the bank itself, not one more level below it.
        if (y >= margem - 1e-9)
            break;
        // The cap makes the last row fall on the bank even when the step does not divide the
        // height, and lets the loop end.
        y = std::min(y + passo, margem);
    }
}
