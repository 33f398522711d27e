#pragma once
// Text copies of the editors: lines joined by CR LF with no line end after
// the last, fields joined by the separator of the settings.

#include <QString>
#include <QStringList>

class TTextoCopia {
public:
    explicit TTextoCopia(const QString &separador) : m_sep(separador) {}

    void Linha(const QString &texto = QString()) { m_linhas.append(texto); }
    // The fields joined by the separator, as one line.
    void Campos(const QStringList &campos) { m_linhas.append(campos.join(m_sep)); }
    // What the lines give: CR LF between them, none at the end.
    QString Texto() const { return m_linhas.join(QStringLiteral("\r\n")); }
    const QString &Separador() const { return m_sep; }

private:
    QString m_sep;
    QStringList m_linhas;
};

// A label's caption and the text of its control, as a window shows them.
struct TCampoTexto {
    QString rotulo;
    QString valor;
};
