#pragma once
// What the minimum-flow window shows, without a widget: the check of the
// years, the annual t-day minima, their plotting positions and return
// periods, the Weibull fit with Qt,10 and Qt,5, the grid rows, the chart
// points and the text copy. The numbers come from calc/BCalcVazaoMinima.
//
// A fit that cannot be made (a zero mean, no spread) leaves the minima and
// plotting positions shown, the fit empty and the two Qt texts empty, and
// gives its message to the caller: no curve is drawn from invalid numbers.

#include "core/Vetores.h"

#include <QPointF>

inline constexpr int DURACAO_MINIMA = 1;
inline constexpr int DURACAO_MAXIMA = 30;
inline constexpr int DURACAO_PADRAO = 7;

class TVazaoMinimaSerie {
public:
    // The two year texts as years; EUDadoInvalido with the window's messages.
    static void ValidarPeriodoAnos(const QString &inicio, const QString &fim, int &anoInicial, int &anoFinal);

    // Computes everything from the daily dates and values. Returns the fit's
    // message when the fit cannot be made (empty when it was made or there
    // was nothing to fit).
    QString Calcular(TVetorData datas, TVetorFloat valores, int duracao);

    const TVetorInt &AnosMinimas() const { return m_anos; }
    const TVetorFloat &MinimasAnuais() const { return m_minimas; }
    bool AjusteValido() const { return m_ajusteValido; }
    double Qt5() const { return m_qt5; }
    double Qt10() const { return m_qt10; }

    static QString FormatarVazao(double valor);
    // The chart's title: the chosen series' station code in the display
    // format of its item ("00000123"), empty for a null code; the code 0
    // ("00000000") while no series is chosen.
    static QString TituloGrafico(bool temSerie, int estacaoCodigo);
    QList<QStringList> LinhasMinimas() const;   // "Ano", "Qt (m3/s)"
    QList<QStringList> LinhasPosicao() const;   // "m", "Qt (m3/s)", "pp", "Tr (anos)"
    QList<QStringList> LinhasAjuste() const;    // "QtW (m3/s)", "FX(x)", "TrW (anos)"
    static QStringList CabecalhosMinimas();
    static QStringList CabecalhosPosicao();
    static QStringList CabecalhosAjuste();
    // Empty when the fit could not be made.
    QString TextoQt10() const;
    QString TextoQt5() const;

    // Chart points (return period, discharge), from the last rank down.
    QList<QPointF> PontosPosicao() const;
    QList<QPointF> PontosAjuste() const;  // points without a finite return period are left out

    QString TextoDados(const QString &serie, const QString &anoInicial, const QString &anoFinal, int duracao,
                       const QString &separador) const;

private:
    TVetorInt m_anos;
    TVetorFloat m_minimas, m_ordenadas, m_posicoes, m_temposRetorno;
    TVetorFloat m_abscissas, m_probabilidades, m_temposAjuste;
    double m_qt5 = 0, m_qt10 = 0;
    bool m_ajusteValido = true;
};
