#include "core/Cifra.h"

#include "core/Excecoes.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>

#include <nettle/cast128.h>

#include <cstring>

namespace {

constexpr int TAMANHO_BLOCO = 8;
constexpr char MARCADOR = '\x01';

QMutex g_mutexChave;
QByteArray g_chave; // empty: the default key

void Apagar(void *p, size_t n)
{
    volatile unsigned char *b = static_cast<volatile unsigned char *>(p);
    while (n--)
        *b++ = 0;
}

void Apagar(QByteArray &b)
{
    if (!b.isEmpty())
        Apagar(b.data(), size_t(b.size()));
    b.clear();
}

void ValidarChave(const QByteArray &chave)
{
    if (chave.size() < 1 || chave.size() > 16)
        throw EBDadoInvalido(QStringLiteral("Cast128: Key must be between 1 and 16 bytes long"));
}

// Key schedule of RFC 2144. Keys shorter than 16 bytes are padded with zero
// bytes; the library wants at least 5, which pads the same way (12 rounds for
// keys of up to 10 bytes either way).
void Iniciar(cast128_ctx &ctx, const QByteArray &chave)
{
    ValidarChave(chave);
    uint8_t k[CAST5_MAX_KEY_SIZE] = {};
    std::memcpy(k, chave.constData(), size_t(chave.size()));
    const size_t n = size_t(qMax<qsizetype>(chave.size(), CAST5_MIN_KEY_SIZE));
    cast5_set_key(&ctx, n, k);
    Apagar(k, sizeof k);
}

QByteArray Operar(const QByteArray &chave, const QByteArray &dados, bool cifrar)
{
    if (dados.size() % TAMANHO_BLOCO != 0)
        throw EBDadoInvalido(QStringLiteral("Cast128: data must be whole 8-byte blocks"));
    cast128_ctx ctx;
    Iniciar(ctx, chave);
    QByteArray saida(dados.size(), '\0');
    const auto *in = reinterpret_cast<const uint8_t *>(dados.constData());
    auto *out = reinterpret_cast<uint8_t *>(saida.data());
    if (cifrar)
        cast128_encrypt(&ctx, size_t(dados.size()), out, in);
    else
        cast128_decrypt(&ctx, size_t(dados.size()), out, in);
    Apagar(&ctx, sizeof ctx);
    return saida;
}

// Characters 0x80 to 0x9F of the Windows Western code page, in which the stored
// values have always been written; the five unused codes stand for themselves.
constexpr char16_t CP1252_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QByteArray BOM_UTF8("\xEF\xBB\xBF");

bool ParaCp1252(QChar c, char &b)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        b = char(u);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (CP1252_80_9F[i] == u) {
            b = char(0x80 + i);
            return true;
        }
    return false;
}

QChar DeCp1252(uchar b)
{
    return (b >= 0x80 && b < 0xA0) ? QChar(CP1252_80_9F[b - 0x80]) : QChar(b);
}

bool Utf8Valido(QByteArrayView b)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = dec.decode(b);
    return !dec.hasError();
}

// Bytes in the UTF-8 form: the byte-order mark, then valid UTF-8.
bool FormaUtf8(const QByteArray &b)
{
    return b.startsWith(BOM_UTF8) && Utf8Valido(QByteArrayView(b).sliced(BOM_UTF8.size()));
}

// Single-byte form of a password: the Windows Western code page when every
// character has a code there (the form stored values always had); otherwise
// the byte-order mark and UTF-8. With `cortar`, cut to the 32 bytes the cipher
// holds, UTF-8 on a character boundary.
QByteArray BytesDaSenha(const QString &senha, bool cortar = true)
{
    QByteArray b;
    b.reserve(senha.size());
    bool simples = true;
    for (QChar c : senha) {
        char ch;
        if (!ParaCp1252(c, ch)) {
            simples = false;
            break;
        }
        b += ch;
    }
    if (simples) {
        if (cortar)
            b.truncate(TAMANHO_MAXIMO_SENHA_CIFRADA);
        if (!FormaUtf8(b)) // else it would read back as UTF-8
            return b;
    }
    b = BOM_UTF8 + senha.toUtf8();
    if (cortar && b.size() > TAMANHO_MAXIMO_SENHA_CIFRADA) {
        qsizetype n = TAMANHO_MAXIMO_SENHA_CIFRADA;
        while (n > BOM_UTF8.size() && (uchar(b[n]) & 0xC0) == 0x80) // b[n] starts the part cut off
            --n;
        b.truncate(n);
    }
    return b;
}

QString TextoDosBytes(const QByteArray &b)
{
    if (FormaUtf8(b)) {
        // A mark typed as part of the password stays in it.
        QStringDecoder dec(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return dec.decode(QByteArrayView(b).sliced(BOM_UTF8.size()));
    }
    QString r;
    r.reserve(b.size());
    for (char ch : b)
        r += DeCp1252(uchar(ch));
    return r;
}

// The 32-byte plain block: the password and the marker, repeated.
QByteArray Preencher(const QByteArray &senha)
{
    const QByteArray t = senha + MARCADOR;
    QByteArray s;
    s.reserve(TAMANHO_MAXIMO_SENHA_CIFRADA + t.size());
    while (s.size() < TAMANHO_MAXIMO_SENHA_CIFRADA)
        s += t;
    s.truncate(TAMANHO_MAXIMO_SENHA_CIFRADA);
    return s;
}

} // namespace

QByteArray ChaveCifraPadrao()
{
    return QByteArray::fromHex("5c1ef03bd7a29e64b80fc3d51a7e2f96");
}

void DefinirChaveCifra(const QByteArray &chave)
{
    ValidarChave(chave);
    QMutexLocker l(&g_mutexChave);
    g_chave = chave;
}

QByteArray ChaveCifra()
{
    QMutexLocker l(&g_mutexChave);
    return g_chave.isEmpty() ? ChaveCifraPadrao() : g_chave;
}

bool EhSenhaCifrada(const QString &texto)
{
    if (texto.size() != TAMANHO_SENHA_CIFRADA)
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('A') || c > QLatin1Char('P'))
            return false;
    return true;
}

bool SenhaCabeNaCifra(const QString &senha)
{
    if (!senha.isValidUtf16())
        return false;
    for (QChar c : senha)
        if (c.category() == QChar::Other_Control)
            return false;
    return BytesDaSenha(senha, false).size() <= TAMANHO_MAXIMO_SENHA_CIFRADA;
}

QString CifrarSenha(const QString &senha)
{
    return CifrarSenha(senha, ChaveCifra());
}

QString CifrarSenha(const QString &senha, const QByteArray &chave)
{
    QByteArray bytes = BytesDaSenha(senha);
    QByteArray bloco = Preencher(bytes);
    QByteArray cifrado = Operar(chave, bloco, true);
    QString r;
    r.reserve(TAMANHO_SENHA_CIFRADA);
    for (char ch : std::as_const(cifrado)) {
        const uchar b = uchar(ch);
        r += QLatin1Char(char('A' + (b & 0x0F)));
        r += QLatin1Char(char('A' + (b >> 4)));
    }
    Apagar(bytes);
    Apagar(bloco);
    Apagar(cifrado);
    return r;
}

QString DecifrarSenha(const QString &armazenada)
{
    return DecifrarSenha(armazenada, ChaveCifra());
}

QString DecifrarSenha(const QString &armazenada, const QByteArray &chave)
{
    if (!EhSenhaCifrada(armazenada))
        return QString();
    QByteArray cifrado(TAMANHO_MAXIMO_SENHA_CIFRADA, '\0');
    for (int i = 0; i < TAMANHO_MAXIMO_SENHA_CIFRADA; ++i) {
        const int baixo = armazenada[2 * i].unicode() - 'A';
        const int alto = armazenada[2 * i + 1].unicode() - 'A';
        cifrado[i] = char((alto << 4) | baixo);
    }
    QByteArray bloco = Operar(chave, cifrado, false);
    QByteArray senha = bloco;
    const qsizetype fim = senha.indexOf('\0');
    if (fim >= 0)
        senha.truncate(fim);
    const qsizetype marca = senha.indexOf(MARCADOR);
    if (marca >= 0)
        senha.truncate(marca);
    // Only a block that this cipher would produce for that password is taken:
    // anything else (another key, a damaged value) reads as no password.
    QByteArray esperado = Preencher(senha);
    QString r = esperado == bloco ? TextoDosBytes(senha) : QString();
    // A 32-byte block without marker passes the check above whatever it holds,
    // so a value made with another key or damaged usually lands here: no typed
    // password holds control characters.
    for (QChar c : std::as_const(r))
        if (c.category() == QChar::Other_Control) {
            r.clear();
            break;
        }
    Apagar(bloco);
    Apagar(senha);
    Apagar(esperado);
    return r;
}

QByteArray Cast128Cifrar(const QByteArray &chave, const QByteArray &dados)
{
    return Operar(chave, dados, true);
}

QByteArray Cast128Decifrar(const QByteArray &chave, const QByteArray &dados)
{
    return Operar(chave, dados, false);
}
