/*
 * Turns a daily or monthly series of stage, discharge or rainfall into duration curves, and those
 * curves into the texts and points a window shows. A caller checks the period, reads a date vector
 * and a value vector with ObterSerie and hands them to Calcular, which fills m_probabilidades and
 * m_valores. The curve table, chart points, summary and text copy read only those two matrices, so
 * they show no values until Calcular has run. Both matrices are indexed by curve and then by
 * point, and the same pair of indexes in each describes one point.
 */
#include "charts/logic/CalcPerm.h"

#include "calc/BCalcPerm.h"
#include "calc/CalcSeries.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/MetaDados.h"

namespace {

// Falls back to padrao when the lookup raises a TExcecao or yields an empty text or "-", so a
// missing format does not stop the constructor that calls it.
QString FormatoDadoPerm(int dado, const char *padrao)
{
    try {
        const QString f = ObterFormato(dado);
        if (!f.isEmpty() && f != QLatin1String("-"))
            return f;
    } catch (const TExcecao &) {
    }
    return QString::fromLatin1(padrao);
}

// The summary takes every fifth point of curves resampled at 1 % steps. Twenty columns at step 5
// run from 100 % (index 0) to 100 − 5 × 19 = 5 % (index 95), so the two constants have to change
// together, and with the step used in Calcular.
constexpr int PASSO_RESUMO = 5;
constexpr int COLUNAS_RESUMO = 20;

}  // namespace

// Discharge passes the checks with m_formato left empty, because FormatarValor picks its format
// from each value instead.
TPermanenciaSerie::TPermanenciaSerie(TTipoRegistro tipo) : m_tipo(tipo)
{
    if (tipo == tregCotas)
        m_formato = FormatoDadoPerm(DADO_COTA_DIA1, "#####0");
    else if (tipo == tregChuvas)
        m_formato = FormatoDadoPerm(DADO_CHUVA_DIA1, "####0.0");
    else if (tipo != tregVazoes)
        throw EBDadoInvalido(QStringLiteral("Tipo de registro %1 sem curva de permanência.").arg(tipo));
    // One empty vector per curve lets the table and chart methods index both matrices before
    // Calcular, and makes Calculado answer false until then.
    for (int c = 0; c < TBCalcPerm::NUM_CURVAS; ++c) {
        m_probabilidades << TVetorFloat();
        m_valores << TVetorFloat();
    }
}

QString TPermanenciaSerie::TituloJanela() const
{
    return m_tipo == tregCotas    ? QStringLiteral("Curva de Permanência de Cotas")
           : m_tipo == tregVazoes ? QStringLiteral("Curva de Permanência de Vazões")
                                  : QStringLiteral("Curva de Permanência de Chuvas");
}

QString TPermanenciaSerie::TituloValor() const
{
    return m_tipo == tregCotas    ? QStringLiteral("Cota (cm)")
           : m_tipo == tregVazoes ? QStringLiteral("Vazão (m3/s)")
                                  : QStringLiteral("Chuva (mm)");
}

QString TPermanenciaSerie::FormatarValor(double valor) const
{
    return FormatarReal(m_tipo == tregVazoes ? ObterFormatoPorValor(valor) : m_formato, valor);
}

QString TPermanenciaSerie::TextoTipo(int tipo)
{
    return tipo == TIPO_PERM_DIARIO ? QStringLiteral("Diário") : tipo == TIPO_PERM_MENSAL ? QStringLiteral("Mensal")
                                                                                           : QString();
}

// The position in this list is the curve number used throughout: 0 for the whole series, then the
// month number, so 3 is "Mar". A change of order would put wrong names on the curves.
const QStringList &TPermanenciaSerie::NomesCurvas()
{
    static const QStringList nomes{QStringLiteral("Série Completa"), QStringLiteral("Jan"), QStringLiteral("Fev"),
                                   QStringLiteral("Mar"), QStringLiteral("Abr"), QStringLiteral("Mai"),
                                   QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                                   QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"),
                                   QStringLiteral("Dez")};
    return nomes;
}

// The two output dates are written before the checks, so after an exception they may already hold
// new values and must not be used.
void TPermanenciaSerie::ValidarPeriodoPerm(const QString &inicio, const QString &fim, double &dataInicio,
                                           double &dataFim)
{
    try {
        dataInicio = ConverterData(inicio);
        dataFim = ConverterData(fim);
    } catch (const TExcecao &) {
        throw EUDadoInvalido(
            QStringLiteral("O dado \"Período de Cálculo\" deve conter datas de início e fim válidas."));
    }
    // A conversion that returns a null date instead of raising gets the same message as one that
    // fails.
    if (EhNulo(dataInicio) || EhNulo(dataFim))
        throw EUDadoInvalido(
            QStringLiteral("O dado \"Período de Cálculo\" deve conter datas de início e fim válidas."));
    // Equal dates are refused too, so a period that starts and ends in the same month, such as
    // 05/2001 to 05/2001, raises the exception.
    if (!(dataFim > dataInicio))
        throw EUDadoInvalido(QStringLiteral("O início do \"Período de Cálculo\" deve ser menor que o fim."));
}

// Each engine call fills the daily, monthly and annual vectors together; one pair is kept and the
// rest is dropped on return.
void TPermanenciaSerie::ObterSerie(const TBSerieInfo &serie, int tipo, TVetorData &datas, TVetorFloat &valores) const
{
    TVetorData dd, dm, da, dmin, dmax;
    TVetorFloat vd, vm, va, vmin, vmax;
    if (m_tipo == tregCotas)
        TBCalcCotas::ObterVetores(serie, dd, dm, da, vd, vm, va, 0);
    else if (m_tipo == tregVazoes)
        TBCalcVazoes::ObterVetores(serie, dd, dm, da, dmin, dmax, vd, vm, va, vmin, vmax);
    else
        TBCalcChuvas::ObterVetores(serie, dd, dm, da, vd, vm, va);
    // Any type other than TIPO_PERM_MENSAL is read as daily, although TextoTipo gives an unknown
    // type no name.
    if (tipo == TIPO_PERM_MENSAL) {
        datas = dm;
        valores = vm;
    } else {
        datas = dd;
        valores = vd;
    }
}

// The vectors come by value, so the caller's own stay as they were whatever the engine does with
// these copies.
void TPermanenciaSerie::Calcular(TVetorData datas, TVetorFloat valores)
{
    TMatrizFloat curvaValores, curvaProbabilidades;
    TBCalcPerm::CalcularCurvas(datas, valores, curvaValores, curvaProbabilidades);
    // The resampled curves replace the previous ones. LinhasResumo finds its columns by index
    // alone, so it relies on index 0 being 100 % and each further index being 1 % less.
    TBCalcPerm::CalcularResumo(curvaValores, curvaProbabilidades, 0.01, 1.0, 0.01, m_probabilidades, m_valores);
}

QStringList TPermanenciaSerie::CabecalhosCurva() const { return {QStringLiteral("Perm. (%)"), TituloValor()}; }

QList<QStringList> TPermanenciaSerie::LinhasCurva(int curva) const
{
    QList<QStringList> linhas;
    // The bound is tested on m_probabilidades only; m_valores must have as many curves, and each
    // curve as many values as probabilities.
    if (curva < 0 || curva >= m_probabilidades.size())
        return linhas;
    const TVetorFloat &p = m_probabilidades.at(curva);
    const TVetorFloat &v = m_valores.at(curva);
    for (int i = 0; i < p.size(); ++i)
        linhas << QStringList{FormatarReal(QStringLiteral("0"), p.at(i) * 100), FormatarValor(v.at(i))};
    return linhas;
}

QList<QPointF> TPermanenciaSerie::PontosCurva(int curva) const
{
    QList<QPointF> pontos;
    if (curva < 0 || curva >= m_probabilidades.size())
        return pontos;
    const TVetorFloat &p = m_probabilidades.at(curva);
    const TVetorFloat &v = m_valores.at(curva);
    // The stored points go from high to low probability, so reading them backwards gives the chart
    // a rising horizontal axis.
    for (int i = int(p.size()) - 1; i >= 0; --i)
        pontos << QPointF(p.at(i) * 100, v.at(i));
    return pontos;
}

QString TPermanenciaSerie::TituloGrafico(int estacaoCodigo, const QString &inicio, const QString &fim, int curva)
{
    // The code is padded with zeros to eight digits, 1234567 becoming 01234567; a null code leaves
    // the title starting at the parenthesis.
    const QString codigo = EhNulo(estacaoCodigo) ? QString() : QStringLiteral("%1").arg(estacaoCodigo, 8, 10, QLatin1Char('0'));
    return codigo + QStringLiteral(" (") + inicio + QStringLiteral(" -  ") + fim + QStringLiteral(", ")
           + NomesCurvas().value(curva) + QStringLiteral(")");
}

QStringList TPermanenciaSerie::CabecalhosResumo()
{
    QStringList c{QStringLiteral("Série")};
    // Column j is headed 100 − 5 × j, which must match the index 5 × j that LinhasResumo reads: j
    // = 2 is headed "90%" and takes point 10.
    for (int j = 0; j < COLUNAS_RESUMO; ++j)
        c << QStringLiteral("%1%").arg(100 - PASSO_RESUMO * j);
    return c;
}

QList<QStringList> TPermanenciaSerie::LinhasResumo() const
{
    QList<QStringList> linhas;
    for (int r = 0; r < TBCalcPerm::NUM_CURVAS; ++r) {
        QStringList l{r == 0 ? QStringLiteral("Completa") : NomesCurvas().at(r)};
        // value() gives an empty vector for a curve that is not there, so its row still appears,
        // with blank cells.
        const TVetorFloat &v = m_valores.value(r);
        for (int j = 0; j < COLUNAS_RESUMO; ++j) {
            const int k = PASSO_RESUMO * j;
            // A curve with too few points gets blank cells here, which keeps every row as long as
            // the headings.
            l << (k < v.size() ? FormatarValor(v.at(k)) : QString());
        }
        linhas << l;
    }
    return linhas;
}

QString TPermanenciaSerie::TextoParametros(const QString &serie, int tipo, const QString &inicio, const QString &fim)
{
    return QStringLiteral("Série: ") + serie + QStringLiteral("; Tipo de cálculo: ") + TextoTipo(tipo)
           + QStringLiteral("; Período de cálculo: ") + inicio + QStringLiteral(" - ") + fim;
}

QString TPermanenciaSerie::TextoDados(const QString &serie, int tipo, const QString &inicio, const QString &fim,
                                      bool resumo, int curva, const QString &s) const
{
    const QString fimLinha = QStringLiteral("\r\n");
    QString t = QStringLiteral("Parâmetros") + fimLinha + QStringLiteral("==========") + fimLinha
                + QStringLiteral("Série:") + s + serie + fimLinha + QStringLiteral("Tipo de cálculo:") + s
                + TextoTipo(tipo) + fimLinha + QStringLiteral("Período de cálculo:") + s + inicio + s + fim + fimLinha;
    // The separator follows every cell, the last one included, so each line ends with a separator
    // before its CR LF. Headings and rows do the same and stay aligned when pasted.
    auto tabela = [&](const QStringList &cab, const QList<QStringList> &linhas) {
        for (const QString &c : cab)
            t += c + s;
        t += fimLinha;
        for (const QStringList &l : linhas) {
            for (const QString &c : l)
                t += c + s;
            t += fimLinha;
        }
    };
    if (resumo) {
        t += fimLinha + QStringLiteral("Resumo") + fimLinha + QStringLiteral("======") + fimLinha;
        tabela(CabecalhosResumo(), LinhasResumo());
    } else {
        t += fimLinha + QStringLiteral("Curva") + fimLinha + QStringLiteral("=====") + fimLinha
             + NomesCurvas().value(curva) + fimLinha;
        tabela(CabecalhosCurva(), LinhasCurva(curva));
    }
    return t;
}
