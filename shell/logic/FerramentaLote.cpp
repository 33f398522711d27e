#include "shell/logic/FerramentaLote.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"

#include <algorithm>
#include <exception>

namespace {

QString Limpo(const QString &texto) { return LimparMascaraData(texto).trimmed(); }

// The day number of a month text, or NULO_DATA when it is no date.
double Mes(const QString &texto)
{
    try {
        return ConverterData(texto);
    } catch (const std::exception &) {
        return NULO_DATA;
    }
}

}  // namespace

void TFerramentaLote::ValidarPeriodo(const QString &inicio, const QString &fim, TRegraPeriodo regra,
                                     double &dataInicio, double &dataFim)
{
    const QString i = Limpo(inicio), f = Limpo(fim);
    const double di = i.isEmpty() ? NULO_DATA : Mes(i);
    const double df = f.isEmpty() ? NULO_DATA : Mes(f);
    if (!i.isEmpty() && EhNulo(di))
        throw EUDadoInvalido(QStringLiteral("O dado \"Início\" deve ser uma data válida."));
    if (!f.isEmpty() && EhNulo(df))
        throw EUDadoInvalido(QStringLiteral("O dado \"Fim\" deve ser uma data válida."));
    if (i.isEmpty())
        throw EUDadoInvalido(QStringLiteral("O dado \"Início\" não pode estar vazio."));
    if (f.isEmpty())
        throw EUDadoInvalido(QStringLiteral("O dado \"Fim\" não pode estar vazio."));
    const bool recusa = regra == TRegraPeriodo::FimDepoisDoInicio ? df <= di : df < di;
    if (recusa)
        throw EUDadoInvalido(regra == TRegraPeriodo::MesmoMesMenorOuIgual
                                 ? QStringLiteral("O dado \"Início\" deve ser menor ou igual a \"Fim\".")
                                 : QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\"."));
    dataInicio = di;
    dataFim = df;
}

bool TFerramentaLote::CalcularHabilitado(bool gradesPreenchidas, const QString &inicio, const QString &fim)
{
    return gradesPreenchidas && !Limpo(inicio).isEmpty() && !Limpo(fim).isEmpty();
}

int TFerramentaLote::TopoNaTela(int topo, int altura, int areaTopo, int areaBase)
{
    if (topo + altura > areaBase)
        topo = areaBase - altura;
    return std::max(topo, areaTopo);
}
