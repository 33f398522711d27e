/*
 * Fills a chart model with one line series from the statistics points; a point flagged Quebra gets
 * a null y, so Trechos ends the line there. When there are no years the X axis stays unfixed and
 * its range follows the points.
 */
#include "charts/logic/GraficoEstat.h"

#include "core/Conversoes.h"
#include "charts/logic/CalcEstat.h"

TModeloGrafico ModeloGraficoEstat(const TEstatisticasSerie &estat, const QString &textoSerie)
{
    TModeloGrafico m;
    m.titulo = textoSerie;
    m.legenda = false;
    m.eixoX.data = true;
    m.eixoX.formato = QStringLiteral("dd/mm/yyyy");
    m.eixoY.titulo = estat.TituloEixoValores();
    m.eixoY.formato = estat.FormatoEixoValores();
    TSerieGrafico s;
    s.tipo = TTipoSerieGrafico::Linha;
    s.cor = Qt::blue;
    s.largura = 2;
    s.nome = textoSerie;
    if (estat.NumAnos() > 0) {
        m.eixoX.titulo = QStringLiteral("%1 - %2")
                             .arg(estat.AnoInicial(), 4, 10, QLatin1Char('0'))
                             .arg(estat.AnoFinal(), 4, 10, QLatin1Char('0'));
        // Whole years are shown: 2001 to 2003 runs from 01/01/2001 to 31/12/2003.
        m.eixoX.fixo = true;
        m.eixoX.minimo = CodificarData(1, 1, estat.AnoInicial());
        m.eixoX.maximo = CodificarData(31, 12, estat.AnoFinal());
    }
    for (const TPontoEstat &p : estat.Pontos())
        s.Adicionar(p.Data, p.Quebra ? NULO_REAL : p.Valor);
    m.series << s;
    return m;
}
