#pragma once
// The README's shell blocks, for the tests that run its commands as written.
// A block stands between the markers <!-- marca --> and <!-- fim-marca -->,
// in a fenced block of sh.

#include "common/CaminhosTeste.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

// The shell block of the README between <!-- marca --> and <!-- fim-marca -->;
// empty when there is none.
inline QString BlocoDoReadme(const QString &marca)
{
    QFile f(CaminhoTeste(QStringLiteral(TARVO_SOURCE_DIR "/README.md")));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpression bloco(QStringLiteral("<!-- %1 -->\\s*```sh\\n(.*?)```\\s*<!-- fim-%1 -->")
                                       .arg(QRegularExpression::escape(marca)),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = bloco.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}
