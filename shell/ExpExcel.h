#pragma once
// Small progress window of long operations: a caption, a bold line of text and
// a progress bar. It has no close button and takes no input.

#include <QDialog>

class QLabel;
class QProgressBar;

class TExpExcel : public QDialog {
    Q_OBJECT
public:
    explicit TExpExcel(QWidget *parent = nullptr);
    QLabel *lbExportar;
    QProgressBar *BarraProg;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
};
