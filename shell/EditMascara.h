#pragma once
// The masked edit of the window bases: a line edit with an input mask whose
// text reads as the mask shows it, with a blank wherever nothing is typed
// ("  /    " for an empty month of the mask "!99/9999;1;_"), as the routines
// that clean masked texts (LimparMascaraData) expect.

#include <QLineEdit>

class TEditMascara : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditMascara(const QString &mascara, QWidget *parent = nullptr);

    // The text as the mask shows it, blanks for what is not typed.
    QString TextoMascara() const;
    // Writes a text into the mask (an empty text empties the field).
    void DefinirTexto(const QString &texto);

    // A mask written in the stored layouts' notation ("!99/9999;1;_": "9" an
    // optional digit, "0" a required one, "#" an optional digit or sign, a
    // leading "!" and the middle ";1" field dropped) as a Qt input mask
    // ("00/0000;_").
    static QString MascaraQt(const QString &mascara);

    // The mask of months ("mm/yyyy") and of dates.
    static QString MascaraMes();
    static QString MascaraData();

    // Where typing goes on in a box with an input mask (this class or any
    // line edit): its first position still blank, the start when every
    // position is typed; the end of the text in a box without a mask.
    static int PrimeiraLacuna(const QLineEdit &caixa);
};
