/*
 * Marks refused fields by tinting their palette, and undoes it when the user changes them. The
 * state lives in dynamic properties on the widget itself: a flag, and the palette it had before.
 * MarcarCamposRecusados marks a whole group and then leads the user to the first field.
 */
#include "shell/MarcaCampo.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVariant>

namespace {

const char *const PROPRIEDADE = "tarvoCampoInvalido";
const char *const PALETA = "tarvoPaletaAntesDaMarca";

void Desmarcar(QWidget *campo)
{
    // Without a mark there may be no saved palette, and restoring would set a default one.
    if (!CampoMarcadoInvalido(campo))
        return;
    campo->setPalette(campo->property(PALETA).value<QPalette>());
    campo->setProperty(PROPRIEDADE, false);
}

}  // namespace

void MarcarCampoInvalido(QWidget *campo)
{
    // Marking twice would save the tinted palette as the original, and the red would then never go
    // away.
    if (!campo || CampoMarcadoInvalido(campo))
        return;
    campo->setProperty(PALETA, QVariant::fromValue(campo->palette()));
    campo->setProperty(PROPRIEDADE, true);
    QPalette p = campo->palette();
    // Text fields paint their background with Base; some styles paint combo boxes with Button, so
    // both are tinted.
    p.setColor(QPalette::Base, QColor(255, 215, 215));
    p.setColor(QPalette::Button, QColor(255, 215, 215));
    campo->setPalette(p);
    // The first change the user makes takes the mark away.
    if (auto *e = qobject_cast<QLineEdit *>(campo))
        QObject::connect(e, &QLineEdit::textEdited, e, [e] { Desmarcar(e); }, Qt::SingleShotConnection);
    else if (auto *c = qobject_cast<QComboBox *>(campo))
        QObject::connect(c, &QComboBox::activated, c, [c] { Desmarcar(c); }, Qt::SingleShotConnection);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(campo))
        QObject::connect(t, &QPlainTextEdit::textChanged, t, [t] { Desmarcar(t); }, Qt::SingleShotConnection);
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(campo))
        QObject::connect(s, &QAbstractSpinBox::editingFinished, s, [s] { Desmarcar(s); },
                         Qt::SingleShotConnection);
}

bool CampoMarcadoInvalido(const QWidget *campo)
{
    return campo && campo->property(PROPRIEDADE).toBool();
}

void MarcarCamposRecusados(const QList<QWidget *> &campos)
{
    // A null entry is skipped here, but a null first entry ends the search for a field to focus.
    for (QWidget *c : campos)
        MarcarCampoInvalido(c);
    QWidget *primeiro = campos.isEmpty() ? nullptr : campos.first();
    if (!primeiro)
        return;
    // The climb goes on to the top window, so with tabs inside tabs each level is switched to the
    // page holding the field.
    for (QWidget *a = primeiro->parentWidget(); a; a = a->parentWidget()) {
        if (auto *abas = qobject_cast<QTabWidget *>(a)) {
            for (int i = 0; i < abas->count(); ++i)
                if (abas->widget(i)->isAncestorOf(primeiro))
                    abas->setCurrentIndex(i);
        } else if (auto *rolagem = qobject_cast<QScrollArea *>(a)) {
            rolagem->ensureWidgetVisible(primeiro);
        }
    }
    // Focus comes after the tabs are switched, since a field on a hidden page cannot take it at
    // once.
    primeiro->setFocus();
    // A masked field takes what is typed next from its start: at the end of
    // the mask the digits would be dropped.
    if (auto *e = qobject_cast<QLineEdit *>(primeiro); e && !e->inputMask().isEmpty())
        e->setCursorPosition(0);
}
