#pragma once
// A filter that makes a box keep Ctrl+U for itself, as a line edit does where
// the platform follows the X11 keyboard scheme (under a window system; the
// offscreen platform's line edit leaves it alone).

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

class TCaixaGuardaCtrlU : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::ShortcutOverride) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (tecla->key() == Qt::Key_U && tecla->modifiers() == Qt::ControlModifier) {
                evento->accept();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }
};
