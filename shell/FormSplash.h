#pragma once
// Borderless window shown during start-up, until the first login has ended.

#include <QWidget>

class QLabel;

class TFormSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFormSplash(QWidget *parent = nullptr);
    QLabel *lblNome, *lblNomeCompleto, *lblVersao;

protected:
    void paintEvent(QPaintEvent *evento) override;
};

// Creates the splash, shows it and paints it at once.
void MostrarSplash();
// Frees the splash.
void FecharSplash();
TFormSplash *SplashAtual();
