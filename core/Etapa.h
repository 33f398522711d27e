#pragma once
// A step of the program that may keep the user waiting on the GUI thread
// (start-up, connection, a list's indexes, the login, the explorer's folders):
// while a TEtapa lives, the installed indicator shows its text at once (the
// splash's line, the status bar); when it goes, the text of the step around
// it comes back (the empty text after the outermost one). Steps on other
// threads say nothing here: a worker reports through its feedback object.

#include <QString>

#include <functional>

// Shows the text (empty: no step). Called on the GUI thread only.
using TIndicadorEtapa = std::function<void(const QString &texto)>;
// Installs the indicator (an empty one removes it); gives back the one
// installed before.
TIndicadorEtapa InstalarIndicadorEtapa(TIndicadorEtapa indicador);

class TEtapa {
public:
    explicit TEtapa(const QString &texto);
    ~TEtapa();
    TEtapa(const TEtapa &) = delete;
    TEtapa &operator=(const TEtapa &) = delete;

private:
    bool m_ativa;
    QString m_anterior;
};

// The texts of the steps.
inline const QString ETAPA_INDICES_LISTAS =
    QStringLiteral("Completando os índices das listas (só desta vez, pode levar alguns segundos)...");
// The same step, index `numero` of `total` under way.
inline QString EtapaIndicesListas(int numero, int total)
{
    return QStringLiteral("Completando os índices das listas: %1 de %2 (só desta vez, pode levar alguns segundos)...")
        .arg(numero)
        .arg(total);
}
inline const QString ETAPA_JANELA_PRINCIPAL = QStringLiteral("Abrindo a janela principal...");
inline const QString ETAPA_CONECTANDO = QStringLiteral("Conectando ao banco de dados...");
inline const QString ETAPA_CONTA = QStringLiteral("Conferindo a conta e a senha...");
inline const QString ETAPA_PASTAS = QStringLiteral("Montando as pastas do banco de dados...");
