/*
 * Derives annual minimum flows of a given duration, their plotting positions and a Weibull fit
 * from a flow series, and presents them as table rows, chart points and text. Calcular runs the
 * three steps in order, each feeding on the one before, and stores the results in parallel vectors
 * that the Linhas, Pontos and Texto methods read. A failed fit leaves the first two results
 * usable, and m_ajusteValido then keeps the Qt,10 and Qt,5 texts empty.
 */
#include "charts/logic/CalcVazaoMinima.h"

#include "calc/BCalcVazaoMinima.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "core/RegistroFormato.h"

void TVazaoMinimaSerie::ValidarPeriodoAnos(const QString &inicio, const QString &fim, int &anoInicial, int &anoFinal)
{
    const QString invalidas = QStringLiteral("O dado \"Período\" deve conter datas de início e fim válidas.");
    // Local dates hold the conversion, so anoInicial and anoFinal are written only once every
    // check has passed.
    double di = NULO_DATA, df = NULO_DATA;
    try {
        di = ConverterData(inicio.trimmed());
        df = ConverterData(fim.trimmed());
    } catch (const TExcecao &) {
        throw EUDadoInvalido(invalidas);
    }
    if (EhNulo(di) || EhNulo(df))
        throw EUDadoInvalido(invalidas);
    // Whole dates are compared, not years: a start and an end in different months of 2000 pass and
    // give 2000 for both years.
    if (!(df > di))
        throw EUDadoInvalido(QStringLiteral("O início do \"Período\" deve ser menor que o fim."));
    int d, m;
    DecodificarData(di, d, m, anoInicial);
    DecodificarData(df, d, m, anoFinal);
}

// Returns an empty text on success, or the message of the fit when it raises EBDadoInvalido. The
// object is reset first, so nothing of an earlier calculation survives. An exception from the
// minima or the plotting positions is not caught here and reaches the caller.
QString TVazaoMinimaSerie::Calcular(TVetorData datas, TVetorFloat valores, int duracao)
{
    *this = TVazaoMinimaSerie();
    TBCalcVazaoMinima::CalcularMinimasAnuais(datas, valores, duracao, m_anos, m_minimas);
    // Has to run before the fit, which takes the m_ordenadas filled here.
    TBCalcVazaoMinima::CalcularPosicaoPlotagem(m_minimas, m_ordenadas, m_posicoes, m_temposRetorno);
    try {
        TBCalcVazaoMinima::AjustarWeibull(m_ordenadas, m_abscissas, m_probabilidades, m_temposAjuste, m_qt5, m_qt10);
    } catch (const EBDadoInvalido &e) {
        // Drops whatever the fit had filled before it failed, so LinhasAjuste and PontosAjuste
        // give nothing. The minima and plotting positions are kept and can still be shown beside
        // the message.
        m_abscissas.clear();
        m_probabilidades.clear();
        m_temposAjuste.clear();
        m_qt5 = m_qt10 = 0;
        m_ajusteValido = false;
        return e.Mensagem();
    }
    return QString();
}

QString TVazaoMinimaSerie::FormatarVazao(double valor) { return FormatarReal(ObterFormatoPorValor(valor), valor); }

QString TVazaoMinimaSerie::TituloGrafico(bool temSerie, int estacaoCodigo)
{
    return FormatarCodigoItem(DADO_ESTACAO_CODIGO, temSerie ? estacaoCodigo : 0);
}

QStringList TVazaoMinimaSerie::CabecalhosMinimas() { return {QStringLiteral("Ano"), QStringLiteral("Qt (m3/s)")}; }
QStringList TVazaoMinimaSerie::CabecalhosPosicao()
{
    return {QStringLiteral("m"), QStringLiteral("Qt (m3/s)"), QStringLiteral("pp"), QStringLiteral("Tr (anos)")};
}
QStringList TVazaoMinimaSerie::CabecalhosAjuste()
{
    return {QStringLiteral("QtW (m3/s)"), QStringLiteral("FX(x)"), QStringLiteral("TrW (anos)")};
}

// m_anos and m_minimas are read by the same index, so they must keep the same length and order.
QList<QStringList> TVazaoMinimaSerie::LinhasMinimas() const
{
    QList<QStringList> l;
    for (int i = 0; i < m_anos.size(); ++i)
        l << QStringList{QString::number(m_anos.at(i)), FormatarVazao(m_minimas.at(i))};
    return l;
}

QList<QStringList> TVazaoMinimaSerie::LinhasPosicao() const
{
    QList<QStringList> l;
    // The rank shown as m is the index plus one, so the first of m_ordenadas has m = 1.
    for (int i = 0; i < m_ordenadas.size(); ++i)
        l << QStringList{QString::number(i + 1), FormatarVazao(m_ordenadas.at(i)),
                         FormatarReal(QStringLiteral("0.000000"), m_posicoes.at(i)),
                         FormatarReal(QStringLiteral("0.00"), m_temposRetorno.at(i))};
    return l;
}

QList<QStringList> TVazaoMinimaSerie::LinhasAjuste() const
{
    QList<QStringList> l;
    // Every fitted point gets a row, including those that PontosAjuste leaves out of the chart for
    // a null coordinate.
    for (int i = 0; i < m_abscissas.size(); ++i)
        l << QStringList{FormatarVazao(m_abscissas.at(i)), FormatarReal(QStringLiteral("0.000000"), m_probabilidades.at(i)),
                         FormatarReal(QStringLiteral("0.00"), m_temposAjuste.at(i))};
    return l;
}

// After a failed fit the stored figure is 0, which would read as a real flow of zero; the empty
// text avoids that.
QString TVazaoMinimaSerie::TextoQt10() const { return m_ajusteValido ? FormatarVazao(m_qt10) : QString(); }
QString TVazaoMinimaSerie::TextoQt5() const { return m_ajusteValido ? FormatarVazao(m_qt5) : QString(); }

QList<QPointF> TVazaoMinimaSerie::PontosPosicao() const
{
    QList<QPointF> p;
    // The horizontal axis is the return time and the vertical one the flow; points go from the
    // last rank to the first.
    for (int i = int(m_ordenadas.size()) - 1; i >= 0; --i)
        p << QPointF(m_temposRetorno.at(i), m_ordenadas.at(i));
    return p;
}

QList<QPointF> TVazaoMinimaSerie::PontosAjuste() const
{
    QList<QPointF> p;
    for (int i = int(m_abscissas.size()) - 1; i >= 0; --i)
        if (!EhNulo(m_temposAjuste.at(i)) && !EhNulo(m_abscissas.at(i)))
            p << QPointF(m_temposAjuste.at(i), m_abscissas.at(i));
    return p;
}

QString TVazaoMinimaSerie::TextoDados(const QString &serie, const QString &anoInicial, const QString &anoFinal,
                                      int duracao, const QString &s) const
{
    const QString fim = QStringLiteral("\r\n");
    QString t = QStringLiteral("Parâmetros") + fim + QStringLiteral("==========") + fim + QStringLiteral("Série:") + s
                + serie + fim + QStringLiteral("Período (ano inicial e final):") + s + anoInicial + s + anoFinal + fim
                + QStringLiteral("Duração t (dias):") + s + QString::number(duracao) + fim;
    t += fim + QStringLiteral("Freqüência") + fim + QStringLiteral("==========") + fim;
    // Each table opens and closes with an empty line, which leaves two between consecutive tables.
    // An empty table still prints its caption and headings, as the Weibull one does after a failed
    // fit.
    auto grade = [&](const QString &rotulo, const QStringList &cab, const QList<QStringList> &linhas) {
        t += fim + rotulo + fim;
        for (const QString &c : cab)
            t += c + s;
        t += fim;
        for (const QStringList &l : linhas) {
            for (const QString &c : l)
                t += c + s;
            t += fim;
        }
        t += fim;
    };
    grade(QStringLiteral("Vazões mínimas:"), CabecalhosMinimas(), LinhasMinimas());
    grade(QStringLiteral("Posição de plotagem:"), CabecalhosPosicao(), LinhasPosicao());
    grade(QStringLiteral("Ajuste de Weibull:"), CabecalhosAjuste(), LinhasAjuste());
    // These figures close the text with no line end after the last one, unlike the lines above.
    t += fim + QStringLiteral("Qt,10 (m3/s):") + s + TextoQt10() + fim + QStringLiteral("Qt,5 (m3/s):") + s + TextoQt5();
    return t;
}
