#pragma once
// The memo lines a benchmark's run must not write: each line that starts
// with "ERRO" or "AVISO" goes to `erros`, which the benchmark prints and
// fails on before any figure.
#include "core/Acompanhamento.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace bench {

inline void ColherErros(TAcompanhamento &relator, QStringList &erros)
{
    QObject::connect(&relator, &TAcompanhamento::Linha, [&erros](const QString &l) {
        if (l.startsWith(QStringLiteral("ERRO")) || l.startsWith(QStringLiteral("AVISO")))
            erros << l;
    });
}

} // namespace bench
