// Fuzz target of the stored-password cipher.
// Links: tarvo_core
//
// The input is tried as a password (UTF-8) and as a stored value: when its first
// byte is odd and it has 65 bytes or more, the next 64 bytes become 64 letters
// "A".."P" (so the deciphering itself is reached); otherwise the text as it is.
// Contract: nothing raises; a stored value deciphers to nothing or to the one
// password that enciphers back to it; a password that fits comes back unchanged,
// any other comes back as a prefix of itself or empty.

#include "FuzzComum.h"
#include "core/Cifra.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto *texto = reinterpret_cast<const char *>(data);

    QString armazenada;
    if (size >= 65 && (data[0] & 1)) {
        for (size_t i = 1; i <= 64; ++i)
            armazenada += QLatin1Char(char('A' + (data[i] & 15)));
        EXIGIR(EhSenhaCifrada(armazenada));
    } else {
        armazenada = QString::fromUtf8(texto, qsizetype(size));
    }
    const QString d = DecifrarSenha(armazenada);
    if (!EhSenhaCifrada(armazenada))
        EXIGIR(d.isEmpty());
    if (!d.isEmpty()) {
        EXIGIR(CifrarSenha(d) == armazenada);
        EXIGIR(SenhaCabeNaCifra(d));
    }

    const QString senha = QString::fromUtf8(texto, qsizetype(size));
    const QString c = CifrarSenha(senha);
    EXIGIR(EhSenhaCifrada(c));
    EXIGIR(CifrarSenha(senha) == c);
    const QString volta = DecifrarSenha(c);
    if (SenhaCabeNaCifra(senha))
        EXIGIR(volta == senha);
    else
        EXIGIR(volta.isEmpty() || senha.startsWith(volta));
    return 0;
}
