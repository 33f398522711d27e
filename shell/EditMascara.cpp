#include "shell/EditMascara.h"

TEditMascara::TEditMascara(const QString &mascara, QWidget *parent) : QLineEdit(parent)
{
    setInputMask(mascara);
}

QString TEditMascara::TextoMascara() const
{
    // The display shows the blank character where nothing was typed.
    QString t = displayText();
    const qsizetype p = inputMask().lastIndexOf(QLatin1Char(';'));
    const QChar branco = p >= 0 && p + 1 < inputMask().size() ? inputMask().at(p + 1) : QLatin1Char(' ');
    t.replace(branco, QLatin1Char(' '));
    return t;
}

void TEditMascara::DefinirTexto(const QString &texto)
{
    setText(texto);
}

QString TEditMascara::MascaraMes() { return QStringLiteral("99/9999;_"); }
QString TEditMascara::MascaraData() { return QStringLiteral("99/99/9999;_"); }

QString TEditMascara::MascaraQt(const QString &mascara)
{
    const QStringList partes = mascara.split(QLatin1Char(';'));
    QString corpo = partes.value(0);
    if (corpo.startsWith(QLatin1Char('!')))
        corpo.remove(0, 1);
    QString qt;
    for (const QChar c : corpo) {
        if (c == QLatin1Char('9'))
            qt += QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            qt += QLatin1Char('9');
        else
            qt += c;
    }
    const QString branco = partes.size() >= 3 ? partes.last() : QStringLiteral("_");
    return qt + QLatin1Char(';') + (branco.isEmpty() ? QStringLiteral(" ") : branco);
}
