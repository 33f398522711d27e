#pragma once
// The fingerprint of a row: a digest (SHA-1) of its columns' names, in their
// order, and of every value by its bytes (a whole number read as a real
// counts as the number). The names are taken once per query, not per row.
// A record's or an account's fingerprint is made of it when the row is read
// and again before a write; the values come as the Qt driver gives them
// (Valor) or straight from a statement of the kind's own (the SQLite
// driver's ResumirNativo), and the same row gives the same bytes either way.
// Feed one value per column, in the columns' order, then take Resultado.

#include <QByteArray>
#include <QStringList>

#include <nettle/sha1.h>

class QVariant;

class TResumoLinha {
public:
    explicit TResumoLinha(const QStringList &colunas);

    void Nulo();
    void Numero(double valor);
    void Texto(const char16_t *unidades, qsizetype tamanho);
    void Bytes(const char *bytes, qsizetype tamanho);
    // A date and hour as the milliseconds of its day and hour taken as UTC.
    void DataHora(qint64 ms);
    void Valor(const QVariant &valor);

    // The row's fingerprint; the next value starts the next row.
    QByteArray Resultado();

private:
    // Each value begins with a letter of its kind; texts and bytes with their length.
    void Coluna(char marca) { m_bytes += marca; }
    template <typename T>
    void Acrescentar(const T &valor)
    {
        m_bytes.append(reinterpret_cast<const char *>(&valor), sizeof valor);
    }

    sha1_ctx m_nomes;  // the digest's state after the names
    QByteArray m_bytes;
};
