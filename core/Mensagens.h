#pragma once
// The common message boxes of the program: information, warning (also for
// errors and invalid data) and a Yes/No/Cancel question. Only the two error
// boxes of the DAEE import use the error icon (MostrarErroGrave).
//
// The core only states what is asked; the window layer installs a provider
// that shows the boxes (shell/CaixasMensagem.h) and tests install one that
// records the calls. With no provider installed the texts go to the log and
// the question answers Cancel, so nothing is done on a guess.
//
// Worker threads never ask questions (they report through queued calls); the
// window provider still hands a call made off the GUI thread to that thread.

#include <QString>

// Answers of PerguntarSimNaoCancelar (the codes the stored layouts expect).
inline constexpr int RESPOSTA_SIM = 6;
inline constexpr int RESPOSTA_NAO = 7;
inline constexpr int RESPOSTA_CANCELAR = 2;

enum class TIconeCaixa { Informacao, Aviso, Pergunta, Erro };

class TProvedorCaixas {
public:
    virtual ~TProvedorCaixas() = default;
    // A modal box with the icon, the text, the title and an OK button.
    virtual void Mostrar(TIconeCaixa icone, const QString &mensagem, const QString &titulo) = 0;
    // A modal question box with Yes, No and Cancel; returns RESPOSTA_*
    // (closing the box or pressing Escape is Cancel).
    virtual int Perguntar(const QString &mensagem, const QString &titulo) = 0;
};

// Installs the provider (not owned; nullptr removes it) and returns the one
// that was installed before.
TProvedorCaixas *InstalarProvedorCaixas(TProvedorCaixas *provedor);
TProvedorCaixas *ProvedorCaixas();

void MostrarInformacao(const QString &mensagem, const QString &titulo);
void MostrarAviso(const QString &mensagem, const QString &titulo);
// The same box as MostrarAviso; callers pass the title "Erro" and the text of
// a caught exception.
void MostrarErro(const QString &mensagem, const QString &titulo);
// A box with the error icon.
void MostrarErroGrave(const QString &mensagem, const QString &titulo);
int PerguntarSimNaoCancelar(const QString &mensagem, const QString &titulo);
// MostrarAviso with the title "Dado Inválido".
void MostrarDadoInvalido(const QString &mensagem);
