#pragma once
// Test double of the message boxes: installed for its lifetime, it records
// every box asked for and answers questions from a queue (Cancel when the
// queue is empty). Any test folder can include it as "common/CaixasGravadas.h".

#include "core/Mensagens.h"

#include <QList>
#include <QString>

class TCaixasGravadas : public TProvedorCaixas {
public:
    struct TChamada {
        TIconeCaixa icone;
        QString mensagem;
        QString titulo;
    };

    TCaixasGravadas() : m_anterior(InstalarProvedorCaixas(this)) {}
    ~TCaixasGravadas() override { InstalarProvedorCaixas(m_anterior); }
    TCaixasGravadas(const TCaixasGravadas &) = delete;
    TCaixasGravadas &operator=(const TCaixasGravadas &) = delete;

    void Mostrar(TIconeCaixa icone, const QString &mensagem, const QString &titulo) override
    {
        chamadas.append({icone, mensagem, titulo});
    }
    int Perguntar(const QString &mensagem, const QString &titulo) override
    {
        chamadas.append({TIconeCaixa::Pergunta, mensagem, titulo});
        return respostas.isEmpty() ? RESPOSTA_CANCELAR : respostas.takeFirst();
    }

    QList<TChamada> chamadas;
    QList<int> respostas;  // answers to the next questions, in order

private:
    TProvedorCaixas *m_anterior;
};
