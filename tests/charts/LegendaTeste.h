#pragma once
// The names a chart's legend shows, in its order: the entries of the series
// the chart keeps out of the legend (the "tarvoSemLegenda" property) left out.

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QStringList>

inline QStringList NomesNaLegenda(const QChart &g)
{
    QStringList nomes;
    for (QLegendMarker *mk : g.legend()->markers())
        if (!mk->series()->property("tarvoSemLegenda").toBool())
            nomes << mk->label();
    return nomes;
}
