/*
 * Derives the cells of a grain-size block and the bedload discharge by evaluating short text
 * expressions over numbered values and formatting each result for its data item. The text
 * overloads turn unreadable cells into NULO_REAL and pass on to the overloads over reals, so a
 * missing percent affects only the results that use it. LocalizarFaixa supplies the bracket from
 * which each characteristic diameter is interpolated.
 */
#include "calc/Granulometria.h"

#include "core/Avaliador.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"

#include <cmath>

namespace {

// Offsets of a block's derived items from its first percent.
constexpr int DESLOCAMENTO_TIPOS = 90;
// With one item every 10, the four types take offsets 90 to 120, the eleven shares 130 to 230 and
// the seven diameters 240 to 300, so the ranges do not overlap.
constexpr int DESLOCAMENTO_ENTRE = 130;
constexpr int DESLOCAMENTO_DIAMETROS = 240;

const int ALVOS[NUM_DIAMETROS_CARAC] = {10, 16, 35, 50, 65, 84, 90};

bool Real(const QString &texto, double &valor)
{
    if (texto.trimmed().isEmpty())
        return false;
    valor = TentarConverterReal(texto);
    return !EhNulo(valor) && std::isfinite(valor);
}

// The texts as reals, NULO_REAL for one that is not a number.
TVetorFloat Reais(const QStringList &textos)
{
    TVetorFloat v;
    for (const QString &t : textos) {
        double x = 0;
        v.push_back(Real(t, x) ? x : NULO_REAL);
    }
    return v;
}

bool PresenteGranulometria(double valor) { return !EhNulo(valor) && std::isfinite(valor); }

}  // namespace

namespace {
QString Formatado(int dadoID, const QString &expressao, const TVetorFloat &v)
{
    QString mensagem;
    const double r = AvaliarSeguro(expressao, v, NULO_REAL, true, mensagem);
    // Null and non-finite results are tested besides the message, so that neither is ever
    // formatted as a number.
    if (!mensagem.isEmpty() || EhNulo(r) || !std::isfinite(r))
        return QString();
    try {
        return FormatarReal(ObterFormato(dadoID), r);
    } catch (...) {
        return QString();
    }
}
}  // namespace

QString AvaliarFormatado(int dadoID, const QString &expressao, const QStringList &valores)
{
    TVetorFloat v;
    for (const QString &t : valores) {
        double x = 0;
        if (!Real(t, x))
            return QString();
        v.push_back(x);
    }
    return Formatado(dadoID, expressao, v);
}

namespace {
// AvaliarFormatado over reals: a missing value gives the empty text.
QString FormatadoSePresentes(int dadoID, const QString &expressao, const TVetorFloat &valores)
{
    for (double x : valores)
        if (!PresenteGranulometria(x))
            return QString();
    return Formatado(dadoID, expressao, valores);
}
}  // namespace

TFaixaGranulometria LocalizarFaixa(const TVetorFloat &percentuais, double alvo)
{
    double percAnterior = 0, diamAnterior = 0;
    // The last present point is kept as the lower end, so a missing row widens the bracket. With 5
    // % in row 9, row 8 missing and 20 % in row 7, target 10 gives percents 20 and 5 and diameters
    // 0.25 and 0.0625 mm.
    for (int linha = NUM_PENEIRAS; linha >= 1; --linha) {
        // Rows past the end of a short list count as missing.
        const double p = linha <= percentuais.size() ? percentuais.at(linha - 1) : NULO_REAL;
        if (!PresenteGranulometria(p))
            continue;
        // Points passed over lie below the target, so for the positive targets used here a found
        // bracket has two different percents and its interpolation does not divide by zero.
        if (p >= alvo)
            return {p, percAnterior, DIAMETROS_PENEIRAS[linha - 1], diamAnterior, true};
        percAnterior = p;
        diamAnterior = DIAMETROS_PENEIRAS[linha - 1];
    }
    return {};
}

TFaixaGranulometria LocalizarFaixa(const QStringList &percentuais, double alvo)
{
    return LocalizarFaixa(Reais(percentuais), alvo);
}

TResultadoGranulometria CalcularGranulometria(const TVetorFloat &p, int dadoPrimeiro)
{
    TResultadoGranulometria r;
    const int tipos = dadoPrimeiro + DESLOCAMENTO_TIPOS;
    const int entre = dadoPrimeiro + DESLOCAMENTO_ENTRE;
    const int diametros = dadoPrimeiro + DESLOCAMENTO_DIAMETROS;
    const auto P = [&p](int i) { return i <= p.size() ? p.at(i - 1) : NULO_REAL; };

    // The expression uses no value, so this cell shows a formatted zero even when every percent is
    // missing.
    r.tipos << FormatadoSePresentes(tipos, QStringLiteral("0"), {});
    r.tipos << FormatadoSePresentes(tipos + 10, QStringLiteral("@1"), {P(9)});
    // With 80 % in row 4 and 10 % in row 9 this gives 70, and the next item 100-(10+70) = 20. If
    // either row is missing, both are empty.
    r.tipos << FormatadoSePresentes(tipos + 20, QStringLiteral("@1-@2"), {P(4), P(9)});
    // Gravel from silt and sand as shown (two decimals).
    r.tipos << AvaliarFormatado(tipos + 30, QStringLiteral("100-(@1+@2)"), {r.tipos[1], r.tipos[2]});

    r.entreDiametros << FormatadoSePresentes(entre, QStringLiteral("0"), {});
    r.entreDiametros << FormatadoSePresentes(entre + 10, QStringLiteral("0"), {});
    // The first two shares are fixed at zero, so all the material finer than row 9 is counted in
    // this third one.
    r.entreDiametros << FormatadoSePresentes(entre + 20, QStringLiteral("@1"), {P(9)});
    // Goes from fine to coarse: k = 0 takes row 8 less row 9, k = 7 row 1 less row 2.
    for (int k = 0; k < 8; ++k)
        r.entreDiametros << FormatadoSePresentes(entre + 30 + 10 * k, QStringLiteral("@1-@2"), {P(8 - k), P(9 - k)});

    for (int k = 0; k < NUM_DIAMETROS_CARAC; ++k) {
        const TFaixaGranulometria f = LocalizarFaixa(p, ALVOS[k]);
        // For the bracket 20 %, 5 %, 0.25 mm, 0.0625 mm and target 10 this is
        // (15*0.25-10*0.1875)/15 = 0.125 mm. When no row reaches the target, the bracket of ones
        // divides by zero and the cell stays empty, which is why achada is not tested.
        const QString expr = QStringLiteral("((@1-@2)*@3-(@1-%1)*(@3-@4))/(@1-@2)").arg(ALVOS[k]);
        r.diametros << Formatado(diametros + 10 * k, expr,
                                 {f.percentualSuperior, f.percentualInferior, f.diametroSuperior, f.diametroInferior});
    }
    return r;
}

TResultadoGranulometria CalcularGranulometria(const QStringList &p, int dadoPrimeiro)
{
    return CalcularGranulometria(Reais(p), dadoPrimeiro);
}

QString CalcularArraste(const QString &larguraRio, const QString &larguraEquip, const QString &pesoMaterial,
                        const QString &tempoColeta)
{
    try {
        const TBMetaDados &m = MetaDados();
        m.ChecarDado(DADO_GRANULOMETRIA_ARRASTE_LARG_RIO, larguraRio);
        m.ChecarDado(DADO_GRANULOMETRIA_ARRASTE_LARG_EQUIP, larguraEquip);
        m.ChecarDado(DADO_GRANULOMETRIA_ARRASTE_PESO_MAT, pesoMaterial);
        m.ChecarDado(DADO_GRANULOMETRIA_ARRASTE_TEMPO_COLETA, tempoColeta);
        // This order fixes the numbering in the expression: @1 weight, @2 time, @3 river width, @4
        // sampler width. For 500 g, 10 min, 20 m and 0.1 m the result is 0.00144 * 50 * 200 =
        // 14.4.
        const TVetorFloat v{ConverterReal(pesoMaterial), ConverterReal(tempoColeta), ConverterReal(larguraRio),
                            ConverterReal(larguraEquip)};
        QString mensagem;
        const double r =
            AvaliarSeguro(QStringLiteral("(144/100000) * (@1/@2) * (@3/@4)"), v, NULO_REAL, true, mensagem);
        if (!mensagem.isEmpty() || EhNulo(r) || !std::isfinite(r))
            return QString();
        return MetaDados().FormatarDado(DADO_GRANULOMETRIA_ARRASTE_ARRASTE, r);
    } catch (...) {
        return QString();
    }
}
