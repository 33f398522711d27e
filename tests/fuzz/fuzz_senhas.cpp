// Fuzz target of the login check against a stored password value read from
// the database (any text: damaged, foreign, of another scheme).
// Links: tarvo_core
//
// Input: the stored value (UTF-8); when it holds a NUL byte, what follows the
// first one is the password tried (else the empty password).
// Contract: never raises; a value in neither known form matches no password;
// a value in the hash form matches only when it is well formed.

#include "FuzzComum.h"
#include "core/Cifra.h"
#include "core/Senhas.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *texto = reinterpret_cast<const char *>(data);
    const void *nulo = std::memchr(data, 0, size);
    const size_t n = nulo ? size_t(static_cast<const uint8_t *>(nulo) - data) : size;
    const QString armazenada = QString::fromUtf8(texto, qsizetype(n));
    const QString senha = nulo ? QString::fromUtf8(texto + n + 1, qsizetype(size - n - 1)) : QString();

    const bool confere = ConferirSenha(senha, armazenada);
    const bool formaHash = armazenada.startsWith(QLatin1String("P1$"));
    if (!formaHash && !EhSenhaCifrada(armazenada))
        EXIGIR(!confere);
    if (formaHash && confere) {
        static const QRegularExpression bemFormada(
            QStringLiteral("\\AP1\\$[A-Za-z0-9+/]{16}\\$[A-Za-z0-9+/]{43}\\z"));
        EXIGIR(bemFormada.match(armazenada).hasMatch());
    }
    EXIGIR(SenhaEmFormaAntiga(armazenada) == EhSenhaCifrada(armazenada));
    return 0;
}
