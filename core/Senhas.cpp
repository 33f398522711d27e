#include "core/Senhas.h"

#include "core/Cifra.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <nettle/memops.h>
#include <nettle/pbkdf2.h>

namespace {

constexpr auto PREFIXO = "P1$";
constexpr int BYTES_SAL = 12;
constexpr int BYTES_HASH = 32;

QByteArray Derivar(const QString &senha, const QByteArray &sal)
{
    QByteArray chave = senha.normalized(QString::NormalizationForm_C).toUtf8();
    QByteArray hash(BYTES_HASH, '\0');
    pbkdf2_hmac_sha256(size_t(chave.size()), reinterpret_cast<const uint8_t *>(chave.constData()),
                       ITERACOES_HASH_SENHA, size_t(sal.size()),
                       reinterpret_cast<const uint8_t *>(sal.constData()), size_t(hash.size()),
                       reinterpret_cast<uint8_t *>(hash.data()));
    chave.fill('\0');
    return hash;
}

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
    return a.size() == b.size() && memeql_sec(a.constData(), b.constData(), size_t(a.size())) != 0;
}

} // namespace

QString GerarHashSenha(const QString &senha)
{
    quint32 aleatorio[BYTES_SAL / 4];
    QRandomGenerator::system()->fillRange(aleatorio);
    const QByteArray sal(reinterpret_cast<const char *>(aleatorio), BYTES_SAL);
    const QByteArray hash = Derivar(senha, sal);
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
    if (armazenada.startsWith(QLatin1String(PREFIXO))) {
        const QStringList partes = armazenada.split(QLatin1Char('$'));
        QByteArray sal, hash;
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
    return false;
}
