// STAND-IN for the stored-password cipher (see CifraProvisoria.h).
#include "core/CifraProvisoria.h"

namespace {
// XORs a 32-byte block with a repeating key and writes two letters per byte; DecifrarSenha
// reverses it, so both calls need the same key set here.
QByteArray &Chave()
{
    static QByteArray chave = ChaveCifraPadrao();
    return chave;
}
}  // namespace

QByteArray ChaveCifraPadrao()
{
    return QByteArray::fromHex("5c1ef03bd7a29e64b80fc3d51a7e2f96");
}

void DefinirChaveCifra(const QByteArray &chave)
{
    // Falling back on an empty key keeps k.size() above zero for the modulo in both routines.
    Chave() = chave.isEmpty() ? ChaveCifraPadrao() : chave;
}

QString CifrarSenha(const QString &senha)
{
    // The marker ends the password and keeps t non-empty, so the loop finishes even for an empty
    // password.
    QByteArray t = senha.toLatin1() + '\x01';
    QByteArray s;
    while (s.size() < 32)
        s += t;
    s.truncate(32);
    const QByteArray &k = Chave();
    QString r;
    for (int i = 0; i < 32; ++i) {
        // Low half first: 0x4B becomes "LE".
        const auto b = static_cast<unsigned char>(s[i] ^ k[i % k.size()]);
        r += QChar('A' + (b % 16));
        r += QChar('A' + (b / 16));
    }
    return r;
}

QString DecifrarSenha(const QString &cifrada)
{
    if (cifrada.size() != 64)
        return {};
    const QByteArray &k = Chave();
    QByteArray s;
    for (int i = 0; i < 32; ++i) {
        const int lo = cifrada[2 * i].unicode() - 'A', hi = cifrada[2 * i + 1].unicode() - 'A';
        if (lo < 0 || lo > 15 || hi < 0 || hi > 15)
            return {};
        s += static_cast<char>((hi * 16 + lo) ^ static_cast<unsigned char>(k[i % k.size()]));
    }
    const int zero = s.indexOf('\0');
    if (zero >= 0)
        s.truncate(zero);
    const int marca = s.indexOf('\x01');
    // A password of 32 or more characters leaves no marker, so the whole block is kept.
    if (marca >= 0)
        s.truncate(marca);
    return QString::fromLatin1(s);
}
