/*
 * Turns one row of a query into a SHA-1 fingerprint. The constructor hashes the column names once;
 * each value is then encoded as a tagged run of bytes in a shared buffer, either directly by kind
 * or through Valor, which picks the kind from a QVariant. Resultado closes the row and empties the
 * buffer, so one object serves a whole query as long as the values arrive in column order.
 */
#include "data/ResumoLinha.h"

#include "core/Datas.h"

#include <QDateTime>
#include <QVariant>

#include <cmath>

TResumoLinha::TResumoLinha(const QStringList &colunas)
{
    sha1_init(&m_nomes);
    QByteArray nomes;
    for (const QString &c : colunas) {
        nomes += c.toLower().toUtf8();
        nomes += '\n';
    }
    nomes += '\n';
    sha1_update(&m_nomes, size_t(nomes.size()), reinterpret_cast<const uint8_t *>(nomes.constData()));
    m_bytes.reserve(colunas.size() * 10);
}

void TResumoLinha::Nulo()
{
    Coluna('N');
}

void TResumoLinha::Numero(double valor)
{
    // Below 9.0e15, which is under 2^53, a whole double converts to qint64 exactly. An integer 3
    // and a real 3.0 both give 'I' and the integer 3, while 2.5 and NaN go under 'R' with their
    // raw bytes.
    if (valor == std::trunc(valor) && std::fabs(valor) < 9.0e15) {
        Coluna('I');
        Acrescentar(qint64(valor));
    } else {
        Coluna('R');
        Acrescentar(valor);
    }
}

void TResumoLinha::Texto(const char16_t *unidades, qsizetype tamanho)
{
    Coluna('S');
    // The length goes first so that neighbours cannot blend: "ab","c" and "a","bc" give different
    // bytes. It counts UTF-16 units, hence the multiplication below.
    Acrescentar(qint64(tamanho));
    m_bytes.append(reinterpret_cast<const char *>(unidades), tamanho * qsizetype(sizeof(char16_t)));
}

void TResumoLinha::Bytes(const char *bytes, qsizetype tamanho)
{
    Coluna('B');
    Acrescentar(qint64(tamanho));
    m_bytes.append(bytes, tamanho);
}

void TResumoLinha::DataHora(qint64 ms)
{
    Coluna('T');
    Acrescentar(ms);
}

void TResumoLinha::Valor(const QVariant &v)
{
    if (v.isNull()) {
        Nulo();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        Numero(v.toDouble());
        break;
    case QMetaType::QString: {
        const QString t = v.toString();
        Texto(reinterpret_cast<const char16_t *>(t.utf16()), t.size());
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        Bytes(b.constData(), b.size());
        break;
    }
    case QMetaType::QDateTime: {
        // The stored day and hour, whatever zone the driver gave them in: the
        // same row read by any path has one fingerprint.
        const QDateTime dt = v.toDateTime();
        DataHora(DataHoraSemFuso(dt.date(), dt.time()).toMSecsSinceEpoch());
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        Coluna('V');
        Acrescentar(qint64(t.size()));
        m_bytes += t;
        break;
    }
    }
}

QByteArray TResumoLinha::Resultado()
{
    // Works on a copy, since finishing the digest would spoil the names' state that the next row
    // starts from.
    sha1_ctx linha = m_nomes;
    sha1_update(&linha, size_t(m_bytes.size()), reinterpret_cast<const uint8_t *>(m_bytes.constData()));
    QByteArray resumo(SHA1_DIGEST_SIZE, Qt::Uninitialized);
    sha1_digest(&linha, SHA1_DIGEST_SIZE, reinterpret_cast<uint8_t *>(resumo.data()));
    m_bytes.resize(0);  // keeps its room for the next row
    return resumo;
}
