#pragma once

#include <QString>
#include <QVariantList>

// A statement to run: the text with "?" marks and the values they stand for.
struct TSqlParametros {
    QString Texto;
    QVariantList Parametros;
};
