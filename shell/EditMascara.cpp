#include "shell/EditMascara.h"

#include <QStringView>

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

int TEditMascara::PrimeiraLacuna(const QLineEdit &caixa)
{
    const QString mascara = caixa.inputMask();
    const QString texto = caixa.displayText();
    if (mascara.isEmpty())
        return int(texto.size());
    // The mask's own characters, each a position of the text: a letter of the
    // ones below takes typing, any other (or one after "\\") is shown as it is;
    // ">", "<" and "!" change the case and take no position. Only a position
    // that takes typing can be blank (the blank character may be a separator).
    const qsizetype fim = mascara.lastIndexOf(QLatin1Char(';'));
    const QStringView corpo = QStringView(mascara).left(fim < 0 ? mascara.size() : fim);
    const QChar branco = fim >= 0 && fim + 1 < mascara.size() ? mascara.at(fim + 1) : QLatin1Char(' ');
    static const QString digitaveis = QStringLiteral("AaNnXx90DdHhBb#");
    int posicao = 0;
    for (qsizetype i = 0; i < corpo.size() && posicao < texto.size(); ++i) {
        const QChar c = corpo.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;  // the next one is a separator
        } else if (digitaveis.contains(c) && texto.at(posicao) == branco) {
            return posicao;
        }
        ++posicao;
    }
    return 0;
}
