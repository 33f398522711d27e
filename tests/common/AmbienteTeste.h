#pragma once
// An environment variable set for the length of a scope, restored (or unset)
// on every exit of it.

#include <QByteArray>
#include <QtGlobal>

class TVariavelAmbienteGuardada {
public:
    TVariavelAmbienteGuardada(const char *nome, const QByteArray &valor)
        : m_nome(nome), m_existia(qEnvironmentVariableIsSet(nome)), m_anterior(qgetenv(nome))
    {
        qputenv(m_nome, valor);
    }
    ~TVariavelAmbienteGuardada()
    {
        if (m_existia)
            qputenv(m_nome, m_anterior);
        else
            qunsetenv(m_nome);
    }
    TVariavelAmbienteGuardada(const TVariavelAmbienteGuardada &) = delete;
    TVariavelAmbienteGuardada &operator=(const TVariavelAmbienteGuardada &) = delete;

private:
    const char *m_nome;
    bool m_existia;
    QByteArray m_anterior;
};
