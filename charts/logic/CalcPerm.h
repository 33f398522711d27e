#pragma once
// What the duration-curve windows of stage, discharge and rainfall show,
// without a widget: the check of the period, the reading of the series
// vectors by calculation type, the thirteen curves resampled at 1 % steps,
// the curve table, the chart points and title, the summary at 5 % steps and
// the text copy. The curves come from calc/BCalcPerm.

#include "core/Constantes.h"
#include "core/SerieInfo.h"
#include "core/Vetores.h"

#include <QPointF>

inline constexpr int TIPO_PERM_DIARIO = 1;
inline constexpr int TIPO_PERM_MENSAL = 2;

class TPermanenciaSerie {
public:
    // Kind tregCotas, tregVazoes or tregChuvas; EBDadoInvalido otherwise.
    explicit TPermanenciaSerie(TTipoRegistro tipo);

    TTipoRegistro Tipo() const { return m_tipo; }
    QString TituloJanela() const;
    QString TituloValor() const;  // "Cota (cm)", "Vazão (m3/s)", "Chuva (mm)"
    QString FormatarValor(double valor) const;
    static QString TextoTipo(int tipo);  // "Diário", "Mensal"
    static const QStringList &NomesCurvas();  // "Série Completa", "Jan" .. "Dez"

    // The two "mm/yyyy" texts as the first days of their months. Raises
    // EUDadoInvalido with the window's messages.
    static void ValidarPeriodoPerm(const QString &inicio, const QString &fim, double &dataInicio, double &dataFim);

    // Reads the vector of the type (daily values, or monthly means/totals)
    // of the series over its period, through the series vectors.
    void ObterSerie(const TBSerieInfo &serie, int tipo, TVetorData &datas, TVetorFloat &valores) const;
    // Builds and resamples the curves (start 1.0, step 0.01, end 0.01).
    void Calcular(TVetorData datas, TVetorFloat valores);
    bool Calculado() const { return !m_probabilidades.isEmpty() && !m_probabilidades.first().isEmpty(); }
    const TMatrizFloat &Probabilidades() const { return m_probabilidades; }
    const TMatrizFloat &Valores() const { return m_valores; }

    // Curve c (0 the whole series, 1-12 the months): rows "Perm. (%)" and value.
    QStringList CabecalhosCurva() const;
    QList<QStringList> LinhasCurva(int curva) const;
    // Chart points from the last index down to 0: (probability × 100, value).
    QList<QPointF> PontosCurva(int curva) const;
    // "00000000 (mm/yyyy -  mm/yyyy, Jan)".
    static QString TituloGrafico(int estacaoCodigo, const QString &inicio, const QString &fim, int curva);
    // Summary: "Série", "100%" .. "5%"; one row per curve, point 5 × (j − 2) of column j.
    static QStringList CabecalhosResumo();
    QList<QStringList> LinhasResumo() const;

    static QString TextoParametros(const QString &serie, int tipo, const QString &inicio, const QString &fim);
    // resumo: the summary tab; otherwise the curve tab with the curve given.
    QString TextoDados(const QString &serie, int tipo, const QString &inicio, const QString &fim, bool resumo,
                       int curva, const QString &separador) const;

private:
    TTipoRegistro m_tipo;
    QString m_formato;
    TMatrizFloat m_probabilidades, m_valores;
};
