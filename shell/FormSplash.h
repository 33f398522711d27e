#pragma once
// Borderless window shown during start-up, until the first login has ended.

#include <QWidget>

class QLabel;

class TFormSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFormSplash(QWidget *parent = nullptr);
    QLabel *lblNome, *lblNomeCompleto, *lblVersao;
    QLabel *lblEtapa;  // what start-up is doing

protected:
    void paintEvent(QPaintEvent *evento) override;
};

// Creates the splash, shows it and paints it once the window system has
// put it on the screen, before the work after it begins.
void MostrarSplash();
// Shows the splash hidden for a question again, painted the same way.
void MostrarSplashNovamente();
// Frees the splash.
void FecharSplash();
TFormSplash *SplashAtual();
// The indicator of the program's steps (core/Etapa.h): the splash's line
// while the splash is up, else the main window's status bar, painted at once,
// with the wait cursor while a step lasts.
void MostrarEtapa(const QString &texto);
