/*
 * Creates and checks stored password hashes, and computes the values a SCRAM-SHA-256 login needs.
 * GerarHashSenha derives a hash under a random salt and packs both into one text; ConferirSenha
 * unpacks that text, derives again and compares, or falls back to the older enciphered form. The
 * SCRAM half prepares the password with SenhaSaslPrep and salts it through PBKDF2. From that
 * result ProvaScram makes the client's proof and VerificadorScram the text a server stores. No
 * state is kept between calls.
 */
#include "core/Senhas.h"

#include "core/Cifra.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <nettle/hmac.h>
#include <nettle/memops.h>
#include <nettle/pbkdf2.h>
#include <nettle/sha2.h>

namespace {

// Marks the stored form and ends in the separator, so a whole text splits into three parts: P1,
// salt and hash. The iteration count is not stored, so changing ITERACOES_HASH_SENHA under the
// same prefix would make existing hashes fail.
constexpr auto PREFIXO = "P1$";
// Has to stay a multiple of 4, because the salt is drawn as 32-bit words: 12 bytes are three
// words.
constexpr int BYTES_SAL = 12;
constexpr int BYTES_HASH = 32;

QByteArray Derivar(const QString &senha, const QByteArray &sal)
{
    // Composed form makes the same password give the same bytes however it was typed: "é" as one
    // character or as "e" plus a combining accent.
    QByteArray chave = senha.normalized(QString::NormalizationForm_C).toUtf8();
    QByteArray hash(BYTES_HASH, '\0');
    pbkdf2_hmac_sha256(size_t(chave.size()), reinterpret_cast<const uint8_t *>(chave.constData()),
                       ITERACOES_HASH_SENHA, size_t(sal.size()),
                       reinterpret_cast<const uint8_t *>(sal.constData()), size_t(hash.size()),
                       reinterpret_cast<uint8_t *>(hash.data()));
    // Overwrites the UTF-8 copy before it is released; the caller's senha is untouched.
    chave.fill('\0');
    return hash;
}

// Strict decoding: a character outside Base64 fails instead of being skipped, and the result must
// have exactly the expected length. saida is written only on success.
bool Decodificar(const QString &texto, int bytes, QByteArray &saida)
{
    const auto r = QByteArray::fromBase64Encoding(texto.toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != bytes)
        return false;
    saida = r.decoded;
    return true;
}

bool IguaisEmTempoConstante(const QByteArray &a, const QByteArray &b)
{
    // Lengths are compared first because memeql_sec reads a.size() bytes from both buffers. It
    // returns nonzero when they are equal, and its running time does not depend on where they
    // differ.
    return a.size() == b.size() && memeql_sec(a.constData(), b.constData(), size_t(a.size())) != 0;
}

} // namespace

QString GerarHashSenha(const QString &senha)
{
    quint32 aleatorio[BYTES_SAL / 4];
    // The system generator draws from the operating system's secure source, so equal passwords get
    // different salts and different stored texts.
    QRandomGenerator::system()->fillRange(aleatorio);
    const QByteArray sal(reinterpret_cast<const char *>(aleatorio), BYTES_SAL);
    const QByteArray hash = Derivar(senha, sal);
    // The standard Base64 alphabet has no "$", so the separator cannot appear inside a part.
    // Without padding, the 32-byte hash takes 43 characters.
    const auto opcoes = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    return QLatin1String(PREFIXO) + QString::fromLatin1(sal.toBase64(opcoes)) + QLatin1Char('$')
           + QString::fromLatin1(hash.toBase64(opcoes));
}

bool SenhaEmFormaAntiga(const QString &armazenada)
{
    return EhSenhaCifrada(armazenada);
}

bool ConferirSenha(const QString &senha, const QString &armazenada)
{
    // The prefix settles the form: a damaged text that starts with it is refused here and never
    // tried as the older form.
    if (armazenada.startsWith(QLatin1String(PREFIXO))) {
        const QStringList partes = armazenada.split(QLatin1Char('$'));
        QByteArray sal, hash;
        // The count is tested first, and || stops there, so partes[2] is not read from a shorter
        // list.
        if (partes.size() != 3 || !Decodificar(partes[1], BYTES_SAL, sal)
            || !Decodificar(partes[2], BYTES_HASH, hash))
            return false;
        return IguaisEmTempoConstante(Derivar(senha, sal), hash);
    }
    if (SenhaEmFormaAntiga(armazenada)) {
        // The old form compares enciphered texts, as it always did: this also keeps
        // accepting passwords longer than the cipher holds, which were stored cut.
        // A value that deciphers to nothing (damaged, another key) matches nothing,
        // not even the empty password.
        if (DecifrarSenha(armazenada).isEmpty() && CifrarSenha(QString()) != armazenada)
            return false;
        return IguaisEmTempoConstante(CifrarSenha(senha).toLatin1(), armazenada.toLatin1());
    }
    // A text in neither form matches no password; it is not compared as plain text.
    return false;
}

namespace {

// RFC 3454 tables as SASLprep (RFC 4013) uses them.
bool MapeadoParaNada(char32_t c)  // B.1
{
    return c == 0x00AD || c == 0x034F || c == 0x1806 || (c >= 0x180B && c <= 0x180D) || (c >= 0x200B && c <= 0x200D)
        || c == 0x2060 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

bool EspacoNaoAscii(char32_t c)  // C.1.2
{
    return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool Proibido(char32_t c)  // C.1.2, C.2.1, C.2.2, C.3 to C.9
{
    // The ordinary space, 0x20, passes, which lets through the spaces that SenhaSaslPrep puts in
    // place of non-ASCII ones.
    if (EspacoNaoAscii(c) || c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F))
        return true;
    if (c == 0x06DD || c == 0x070F || c == 0x180E || (c >= 0x200C && c <= 0x200D) || (c >= 0x2028 && c <= 0x2029)
        || (c >= 0x2060 && c <= 0x2063) || (c >= 0x206A && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFC)
        || (c >= 0x1D173 && c <= 0x1D17A))
        return true;
    if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000)  // private use
        return true;
    // The mask catches the last two codes of every plane: 0x1FFFE and 0x1FFFF both give 0xFFFE.
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)  // non-characters
        return true;
    if (c >= 0xD800 && c <= 0xDFFF)  // surrogate codes
        return true;
    if (c == 0xFFFD || (c >= 0x2FF0 && c <= 0x2FFB) || (c >= 0x0340 && c <= 0x0341) || c == 0x200E || c == 0x200F
        || (c >= 0x202A && c <= 0x202E) || (c >= 0x206A && c <= 0x206F) || c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F))
        return true;
    return false;
}

QByteArray Hmac(const QByteArray &chave, const QByteArray &texto)
{
    hmac_sha256_ctx ctx;
    hmac_sha256_set_key(&ctx, size_t(chave.size()), reinterpret_cast<const uint8_t *>(chave.constData()));
    hmac_sha256_update(&ctx, size_t(texto.size()), reinterpret_cast<const uint8_t *>(texto.constData()));
    QByteArray r(SHA256_DIGEST_SIZE, '\0');
    hmac_sha256_digest(&ctx, SHA256_DIGEST_SIZE, reinterpret_cast<uint8_t *>(r.data()));
    return r;
}

QByteArray Sha256(const QByteArray &texto)
{
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, size_t(texto.size()), reinterpret_cast<const uint8_t *>(texto.constData()));
    QByteArray r(SHA256_DIGEST_SIZE, '\0');
    sha256_digest(&ctx, SHA256_DIGEST_SIZE, reinterpret_cast<uint8_t *>(r.data()));
    return r;
}

// Used for new verifiers only. The count is written into the verifier, so raising it leaves
// existing ones valid.
constexpr int ITERACOES_SCRAM = 4096;
constexpr int BYTES_SAL_SCRAM = 16;

}  // namespace

QByteArray SenhaSaslPrep(const QString &senha)
{
    // Mapping: non-ASCII spaces to a space, the characters "mapped to
    // nothing" left out; then NFKC.
    QString mapeada;
    // Works on whole code points, so characters above U+FFFF are not tested as two surrogate
    // halves.
    for (char32_t c : senha.toUcs4()) {
        // This test must come before the space test: U+200B is in both tables and is dropped, not
        // turned into a space.
        if (MapeadoParaNada(c))
            continue;
        if (EspacoNaoAscii(c))
            c = U' ';
        mapeada += QString::fromUcs4(&c, 1);
    }
    const QString normalizada = mapeada.normalized(QString::NormalizationForm_KC);
    // Checked after normalisation, on the final characters. One prohibited character, such as a
    // tab, discards the mapping too, and the original text is returned.
    for (char32_t c : normalizada.toUcs4())
        if (Proibido(c))
            return senha.toUtf8();  // the server then takes the password as it is
    return normalizada.toUtf8();
}

namespace {

// SCRAM's salted password: PBKDF2-HMAC-SHA256 of the password's SASLprep.
QByteArray SenhaSalgada(const QString &senha, const QByteArray &sal, int iteracoes)
{
    QByteArray chave = SenhaSaslPrep(senha);
    QByteArray salgada(SHA256_DIGEST_SIZE, '\0');
    // iteracoes must be positive, since the cast would turn a negative count into a huge one.
    pbkdf2_hmac_sha256(size_t(chave.size()), reinterpret_cast<const uint8_t *>(chave.constData()), unsigned(iteracoes),
                       size_t(sal.size()), reinterpret_cast<const uint8_t *>(sal.constData()), size_t(salgada.size()),
                       reinterpret_cast<uint8_t *>(salgada.data()));
    chave.fill('\0');
    return salgada;
}

}  // namespace

// The proof is the client key XORed with a signature of mensagem. A server holding only the hash
// of the client key can compute the same signature, undo the XOR and check the hash. Salt and
// count must be those of the stored verifier.
QByteArray ProvaScram(const QString &senha, const QByteArray &sal, int iteracoes, const QByteArray &mensagem)
{
    QByteArray salgada = SenhaSalgada(senha, sal, iteracoes);
    QByteArray prova = Hmac(salgada, QByteArrayLiteral("Client Key"));
    salgada.fill('\0');
    // prova still holds the plain client key here, so the signature has to be computed before the
    // loop overwrites it. Both are 32 bytes long, which keeps the loop in range.
    const QByteArray assinatura = Hmac(Sha256(prova), mensagem);
    for (qsizetype i = 0; i < prova.size(); ++i)
        prova[i] = char(prova.at(i) ^ assinatura.at(i));
    return prova;
}

QString VerificadorScram(const QString &senha, const QByteArray &sal, int iteracoes)
{
    QByteArray salgada = SenhaSalgada(senha, sal, iteracoes);
    const QByteArray chaveCliente = Hmac(salgada, QByteArrayLiteral("Client Key"));
    const QByteArray chaveGuardada = Sha256(chaveCliente);
    const QByteArray chaveServidor = Hmac(salgada, QByteArrayLiteral("Server Key"));
    salgada.fill('\0');
    // Layout is count, salt, stored key and server key. Unlike the P1 form, the Base64 keeps its
    // padding, so a 16-byte salt takes 24 characters.
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(QString::number(iteracoes), QString::fromLatin1(sal.toBase64()), QString::fromLatin1(chaveGuardada.toBase64()),
             QString::fromLatin1(chaveServidor.toBase64()));
}

// Draws a new 16-byte salt on each call, so two verifiers of one password differ.
QString VerificadorScram(const QString &senha)
{
    quint32 aleatorio[BYTES_SAL_SCRAM / 4];
    QRandomGenerator::system()->fillRange(aleatorio);
    return VerificadorScram(senha, QByteArray(reinterpret_cast<const char *>(aleatorio), BYTES_SAL_SCRAM),
                            ITERACOES_SCRAM);
}
