#pragma once
// Where a test program finds the repository's files (fixtures, scripts, the
// README, the list of allowed skips) and the build's helper programs: the
// paths the build gave it, or those of a copy. A run as another user who may
// not read the clone (CI's run as uid 65534) copies what the tests read and
// names the copies: TARVO_TESTE_FONTES for the repository's files,
// TARVO_TESTE_COMPILACAO for the build folder's (the same layout below each).

#include <QString>

#include <initializer_list>
#include <utility>

// `compilado`, a path below the repository (TARVO_SOURCE_DIR) or the build
// folder (TARVO_BINARY_DIR) as the build wrote it, taken to the copy that
// TARVO_TESTE_FONTES or TARVO_TESTE_COMPILACAO names when set.
inline QString CaminhoTeste(const QString &compilado)
{
    // The build folder first: it is usually inside the repository.
    for (const auto &[raiz, variavel] : {std::pair{TARVO_BINARY_DIR, "TARVO_TESTE_COMPILACAO"},
                                         std::pair{TARVO_SOURCE_DIR, "TARVO_TESTE_FONTES"}}) {
        const QString base = QString::fromUtf8(raiz);
        if (qEnvironmentVariableIsEmpty(variavel))
            continue;
        if (compilado == base || compilado.startsWith(base + QLatin1Char('/')))
            return qEnvironmentVariable(variavel) + compilado.mid(base.size());
    }
    return compilado;
}
