#pragma once
// The lines of a text file of fixed columns or fields, as the text imports
// read them (the agencies' files, FUNCEME's, DAEE's, the data loggers'): the
// bytes cut into lines at LF (a CR before it dropped), each line decoded by
// itself as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise (a
// file that starts with a UTF-16 byte-order mark is read as UTF-16).

#include "core/Excecoes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

// Every byte of the open file from where it stands, as readAll gives them,
// read straight into one buffer of the file's size (big files asked for in
// large pages). False when a read fails (the device tells why).
bool LerArquivoInteiro(QFile &arquivo, QByteArray &bytes);

// Windows-1252 alone (the five unassigned bytes keep their own code).
QString DecodificarWindows1252(QByteArrayView bytes);

// How one line of an agency file was decoded.
enum class TCodificacaoLinha {
    Utf8,         // valid UTF-8 (ASCII included)
    Windows1252,  // not valid UTF-8, and no sequence of several bytes in it is
    // Not valid UTF-8, yet with sequences of several bytes that are: a line
    // that mixes the two encodings, read as Windows-1252, where every UTF-8
    // letter became two or three characters and moved the columns after it.
    Mista,
};

// The number (0 to 99) of a record type of two digits 0-9; -1 for anything else.
int NumeroTipoLinha(QStringView tipo);

// The lines of an agency file kept as its bytes and the offsets where each line
// starts, each line decoded only when it is asked for, by itself: one line of
// another encoding changes no other line. Lines are cut at LF, a CR at the end
// of a line dropped; a final line break does not start another line and an
// empty file has no line. A UTF-8 byte-order mark is dropped at the start of
// the file and at the start of a UTF-8 line (files joined one after the
// other); a file that starts with a UTF-16 mark (either byte order) is
// converted to UTF-8 first.
class TLinhasTexto {
public:
    TLinhasTexto() = default;
    explicit TLinhasTexto(QByteArray bytes);

    qsizetype Tamanho() const { return qsizetype(m_inicios.size()) - 1; }
    bool Vazio() const { return Tamanho() == 0; }
    // Line i (0-based), decoded anew on every call; how it was decoded goes
    // to *codificacao when given.
    QString Linha(qsizetype i, TCodificacaoLinha *codificacao = nullptr) const;
    // The same line into texto, whose buffer takes it when the line is ASCII
    // and texto alone holds a buffer with room for it (a loop over the lines
    // that lets each line go before the next reuses one buffer).
    void Linha(qsizetype i, QString &texto, TCodificacaoLinha *codificacao = nullptr) const;
    // The record type of line i: its first two characters (a surrogate pair
    // counting as one), without decoding the whole line when both are ASCII.
    QString Tipo(qsizetype i) const;
    // The record type of line i as a number (0 to 99) when Tipo(i) is two
    // digits 0-9, else -1; nothing is decoded or copied when both bytes are ASCII.
    int TipoNumerico(qsizetype i) const;
    // True when line i is the last one and no line break ends it: a file cut
    // while it was written or copied may have lost the rest of that line.
    bool Cortada(qsizetype i) const { return m_ultimaCortada && i == Tamanho() - 1; }
    // Leaves out a cut last line (the lines before it unchanged): the
    // number it had (1-based), 0 when the last line was whole.
    qsizetype DescartarCortada();
    // True when the file was UTF-16 (it started with that byte-order mark).
    bool Utf16() const { return m_utf16; }

private:
    // Line i's bytes without its line break.
    QByteArrayView Bytes(qsizetype i) const;

    QByteArray m_bytes;
    // Offset of the first byte of each line, then the end of the bytes: line i
    // is m_inicios[i] up to m_inicios[i + 1], its LF included.
    std::vector<qsizetype> m_inicios{0};
    bool m_ultimaCortada = false;
    bool m_utf16 = false;
};

// A text file that cannot be read: the message names the file ("não foi
// possível ler o arquivo <caminho>: <causa>"); the cause alone, for a line
// that names the file already.
class EArquivoTextoIlegivel : public TExcecao {
public:
    EArquivoTextoIlegivel(const QString &caminho, const QString &causa)
        : TExcecao(QStringLiteral("não foi possível ler o arquivo %1: %2").arg(caminho, causa)), m_causa(causa)
    {
    }
    const QString &Causa() const { return m_causa; }

private:
    QString m_causa;
};

// The lines of the file at the path; raises EArquivoTextoIlegivel (no final
// full stop) when it is no file or cannot be read.
TLinhasTexto LerLinhasArquivo(const QString &caminho);

// The reason every text import gives for a cut last line (TLinhasTexto::Cortada),
// which it never stores: what the cut took may have been part of a field. The
// memo line is "linha N ignorada: <reason>." (with the file's name where a run
// reads several).
QString MotivoLinhaCortada();
