#pragma once
// Application-wide hook: while it is switched on, every Enter key press is
// followed by one Tab key press to the focused control. The Enter itself still
// reaches the control (default buttons, multi-line edits and grids get it).

#include <QObject>
#include <functional>

class TFiltroEnterTab : public QObject {
    Q_OBJECT
public:
    // `ativo` is asked on every key press, so a changed setting takes effect at once.
    explicit TFiltroEnterTab(std::function<bool()> ativo, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void EnviarTab();
    std::function<bool()> m_ativo;
    const QEvent *m_ultimo = nullptr;
    quint64 m_ultimoInstante = 0;
};
