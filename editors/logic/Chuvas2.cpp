/*
 * Works on a month of rain measured twice a day, as plain values and texts. The day totals pair
 * two consecutive days, so day 1 depends on a separate lookup in the stored previous month, and
 * its result enters the sum as `anterior`. Recalculation fills a scratch record with the days, has
 * the calculation unit summarize it and merges the figures into a copy of the month's box, leaving
 * the input untouched. Storing copies a month into a record given by the caller.
 */
#include "editors/logic/Chuvas2.h"

#include "editors/logic/Chuvas.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/Formatos.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"
#include "core/RegistrosHorarios.h"
#include "data/BuscasRegistro.h"

namespace {
const QString FORMATO_TOTAL = QStringLiteral("####0.0");

// A blank cell becomes NULO_REAL and not zero, so it empties the totals that depend on it instead
// of lowering them.
double NumeroChuva(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? NULO_REAL : TentarConverterReal(t);
}
}  // namespace

const TItensChuvas2 &ItensChuvas2()
{
    static const TItensChuvas2 i;
    return i;
}

QStringList SomaChuvaDiaria(const QStringList &leitura1, const QStringList &leitura2, double anterior)
{
    QStringList totais;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        const double a = NumeroChuva(leitura1.value(d - 1));
        // Day 5 adds leitura1[4] and leitura2[3]; reading 2 of day 31 enters no total here.
        // value() gives an empty text past the end of a list, so short lists yield empty totals.
        const double b = d == 1 ? anterior : NumeroChuva(leitura2.value(d - 2));
        totais << (a == NULO_REAL || b == NULO_REAL ? QString() : FormatarReal(FORMATO_TOTAL, a + b));
    }
    return totais;
}

TLeituraAnterior LeituraAnteriorChuvas2(const QString &codigo, int nivel, const QString &mes,
                                        const TBRegistro &referencia)
{
    if (codigo.trimmed().isEmpty())
        return {};
    const TBMetaDados &md = MetaDados();
    QString erro;
    // The chain stops at the first failed check, so `erro` keeps that item's message. A null level
    // is checked as empty text, not as the digits of NULO_INT.
    if (!md.ValidarDado(DADO_ESTACAO_CODIGO, codigo, erro) ||
        !md.ValidarDado(DADO_NIVEL_CONSISTENCIA, nivel == NULO_INT ? QString() : QString::number(nivel), erro) ||
        !md.ValidarDado(ItensChuvas2().data, mes, erro))
        return {NULO_REAL, erro};
    const int estacao = TentarConverterInteiro(codigo.trimmed());
    const double data = TentarConverterData(mes.trimmed());
    // A code or month that still converts to null ends as no reading, without a message.
    if (estacao == NULO_INT || data == NULO_DATA)
        return {};
    int dia = 0, m = 0, ano = 0;
    DecodificarData(data, dia, m, ano);
    // January goes back to December of the year before: 01/2024 looks up 12/2023, and 03/2024
    // reads day 29 of 02/2024.
    const int mesAnterior = m == 1 ? 12 : m - 1;
    const int anoAnterior = m == 1 ? ano - 1 : ano;
    const int area = referencia.RegistroID != 0 ? referencia.Importado : AREA_PERMANENTE;
    std::unique_ptr<TBChuvas2> r = BuscarChuvas2(area, referencia.Temporario, referencia.Removido, estacao, nivel,
                                                 CodificarData(1, mesAnterior, anoAnterior));
    if (!r)
        return {};
    const double v = r->GetChuva(2, DiasNoMes(mesAnterior, anoAnterior));
    return {v == NULO_REAL ? NULO_REAL : ArredondarNumero(QStringLiteral("0.0"), v), QString()};
}

const TItensDuasLeituras &ItensMesChuvas2()
{
    static const TItensDuasLeituras i = [] {
        const TItensChuvas2 &it = ItensChuvas2();
        TItensFiguras f;
        f.maxima = it.maxima, f.diaMaxima = it.diaMaxima, f.total = it.total, f.numDiasDeChuva = it.numDiasDeChuva;
        return TItensDuasLeituras{it.data, it.hora1, it.hora2, it.origem, it.leitura1, it.leitura2, f, false};
    }();
    return i;
}

TCaixaEstatisticas CaixaChuvas2(const TEstatisticasMes &e)
{
    return TextosEstatisticas(ItensMesChuvas2().figuras, e, FormatarFigura);
}

TEstatisticasMes RecalcularChuvas2(const TMesDuasLeituras &e, const QString &codigo, int nivel,
                                   const TBRegistro &referencia)
{
    TBChuvas2 x;
    x.Data = e.data;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        x.SetChuva(1, d, e.valores1[d - 1]);
        x.SetChuva(2, d, e.valores2[d - 1]);
        x.SetChuvaStatus(1, d, e.status1[d - 1]);
        x.SetChuvaStatus(2, d, e.status2[d - 1]);
    }
    // The scratch record holds just the month and the days, so station, level and reference are
    // passed beside it.
    TBCalcChuvas2::AtualizarEstatisticas(x, ConverterInteiro(codigo), nivel, referencia);
    const TItensChuvas2 &it = ItensChuvas2();
    TEstatisticasMes calc = EstatisticasChuva(x);
    calc.maxima = ArredondarDado(it.maxima, x.Maxima);
    calc.total = ArredondarDado(it.total, x.Total);
    if (x.Total == NULO_REAL)
        return calc;
    // Starting from the held box matters when the total is present but the maximum is null: the
    // old maximum and its day stay, while their status still becomes that of the total.
    TEstatisticasMes r = e.estatisticas;
    r.statusMaxima = r.statusTotal = r.statusNumDiasDeChuva = x.TotalStatus;
    r.total = calc.total;
    r.numDiasDeChuva = calc.numDiasDeChuva;
    if (x.Maxima != NULO_REAL) {
        r.maxima = calc.maxima;
        r.diaMaxima = calc.diaMaxima;
    }
    return r;
}

void GravarMesChuvas2(TBChuvas2 &r, const TMesDuasLeituras &m)
{
    r.Data = m.data;
    r.Hora1 = m.hora1;
    r.Hora2 = m.hora2;
    r.TipoMedicaoChuvas = m.origem;
    for (int d = 1; d <= DIAS_MES_MAXIMO; ++d) {
        r.SetChuva(1, d, m.valores1[d - 1]);
        r.SetChuvaStatus(1, d, m.status1[d - 1]);
        r.SetChuva(2, d, m.valores2[d - 1]);
        r.SetChuvaStatus(2, d, m.status2[d - 1]);
    }
    GravarEstatisticasChuva(r, m.estatisticas);
}
