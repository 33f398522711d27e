#pragma once
// Reading the entries of a zip file (the container of an .xlsx workbook)
// straight through zlib: the central directory at the end of the file names
// the entries, and each entry, stored or deflated, is read a block at a time,
// so a part of any size never sits in memory whole. An entry read to its end
// is checked against its size and CRC-32.
//
// Only what workbooks use is read: one disk, no ZIP64, no encryption, the
// methods stored and deflated. Anything else, or a file whose directory does
// not hold together, raises EZipInvalido with the cause.
//
// Entry names are compared without regard to letter case (the parts of a
// workbook are named so).

#include "core/Excecoes.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class EZipInvalido : public TExcecao {
public:
    using TExcecao::TExcecao;
};

class TEntradaZip;
struct TInfladorZip;

class TArquivoZip {
public:
    // Opens the file and reads its directory.
    explicit TArquivoZip(const QString &arquivo);
    ~TArquivoZip();
    TArquivoZip(const TArquivoZip &) = delete;
    TArquivoZip &operator=(const TArquivoZip &) = delete;

    bool Contem(const QString &nome) const;
    // The names as the directory writes them, in its order.
    QStringList Nomes() const;
    // An entry to read from its start; raises when there is none or it
    // cannot be read (method, encryption, a header outside the file). The
    // entry reads through this object, which must outlive it.
    std::unique_ptr<TEntradaZip> Abrir(const QString &nome);
    // The whole content of an entry of at most `limite` bytes.
    QByteArray Ler(const QString &nome, qint64 limite);

private:
    friend class TEntradaZip;
    struct TDiretorio {
        QString Nome;
        quint16 Opcoes = 0;
        quint16 Metodo = 0;
        quint32 Crc = 0;
        qint64 Comprimido = 0;
        qint64 Tamanho = 0;
        qint64 Local = 0;
    };
    void LerDiretorio();
    // `tamanho` bytes at `posicao`; raises when the file holds fewer.
    QByteArray LerTrecho(qint64 posicao, qint64 tamanho);
    // The same into `destino`, whose room is used again.
    void LerTrecho(qint64 posicao, qint64 tamanho, QByteArray &destino);

    QFile m_arquivo;
    // The inflater of the last deflated entry gone, kept for the next one:
    // its memory (the window among it) serves again.
    std::unique_ptr<TInfladorZip> m_infladorLivre;
    qint64 m_tamanhoArquivo = 0;
    QList<TDiretorio> m_entradas;
    QHash<QString, qsizetype> m_porNome;  // lower-case name -> entry
};

class TEntradaZip {
public:
    ~TEntradaZip();
    TEntradaZip(const TEntradaZip &) = delete;
    TEntradaZip &operator=(const TEntradaZip &) = delete;

    // The next block of the content (up to 16 KiB); empty once it is all
    // read, after the size and CRC-32 were found right. Raises EZipInvalido
    // on damaged data.
    QByteArray LerBloco();
    bool Fim() const { return m_fim; }
    // Compressed bytes consumed so far, of Comprimido(): the progress of a
    // reading.
    qint64 Consumidos() const { return m_consumidos; }
    qint64 Comprimido() const { return m_comprimido; }
    // The size of the whole content, as the directory gives it.
    qint64 Tamanho() const { return m_tamanho; }
    const QString &Nome() const { return m_nome; }

private:
    friend class TArquivoZip;
    TEntradaZip(TArquivoZip &zip, const QString &nome, qint64 inicio, qint64 comprimido, qint64 tamanho,
                quint32 crc, bool deflate);
    [[noreturn]] void Falha(const QString &causa) const;
    void Conferir();

    TArquivoZip &m_zip;
    QString m_nome;
    qint64 m_inicio;
    qint64 m_comprimido;
    qint64 m_tamanho;
    quint32 m_crcEsperado;
    bool m_deflate;
    std::unique_ptr<TInfladorZip> m_inflador;
    QByteArray m_entrada;  // compressed bytes read and not yet inflated
    qint64 m_consumidos = 0;
    qint64 m_produzidos = 0;
    quint32 m_crc = 0;
    bool m_fim = false;
};
