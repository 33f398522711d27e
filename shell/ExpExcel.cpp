/*
 * A progress window that shows itself as soon as it is constructed and ignores the user's ways of
 * closing it, while the caller updates its public label and bar.
 */
#include "shell/ExpExcel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// CustomizeWindowHint drops the default title bar buttons, and only the title is asked back.
TExpExcel::TExpExcel(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ExpExcel"));
    setWindowTitle(QStringLiteral("Exportar Para Excel"));
    lbExportar = new QLabel(QStringLiteral("Exportando..."), this);
    lbExportar->setObjectName(QStringLiteral("lbExportar"));
    QFont f = lbExportar->font();
    f.setBold(true);
    lbExportar->setFont(f);
    BarraProg = new QProgressBar(this);
    BarraProg->setObjectName(QStringLiteral("BarraProg"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(lbExportar);
    l->addWidget(BarraProg);
    setMinimumWidth(320);
    show();
}

// spontaneous() is true for a close coming from the window system and false for a close() made by
// the program.
void TExpExcel::closeEvent(QCloseEvent *evento)
{
    // Only the operation that owns the window closes it (through done/hide or delete).
    if (evento->spontaneous())
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

void TExpExcel::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape)
        return;  // Esc would close a dialog
    QDialog::keyPressEvent(evento);
}
