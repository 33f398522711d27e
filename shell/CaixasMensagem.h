#pragma once
// The message boxes of core/Mensagens.h shown with QMessageBox: modal to the
// application, owned by the main window, the information, warning or question
// icon (never the error icon). A call from another thread is carried out on
// the GUI thread, the caller waiting for the answer.

#include "core/Mensagens.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

class TCaixasMensagem : public TProvedorCaixas {
public:
    // dono: the main window (may be null: the active window is used).
    explicit TCaixasMensagem(QWidget *dono = nullptr);
    ~TCaixasMensagem() override;

    void DefinirDono(QWidget *dono);

    void Mostrar(TIconeCaixa icone, const QString &mensagem, const QString &titulo) override;
    int Perguntar(const QString &mensagem, const QString &titulo) override;

    // The box of a call, not shown; used by Mostrar and Perguntar, and by
    // tests that inspect it.
    QMessageBox *CriarCaixa(TIconeCaixa icone, const QString &mensagem, const QString &titulo) const;

private:
    int Executar(TIconeCaixa icone, const QString &mensagem, const QString &titulo);

    QPointer<QWidget> m_dono;
};

// Creates the application's box provider owned by the main window and
// installs it (replacing any installed before). Called once at start-up.
void InstalarCaixasMensagem(QWidget *janelaPrincipal);
