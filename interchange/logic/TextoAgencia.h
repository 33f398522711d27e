#pragma once
// Reading the fixed-column text files of the agencies: the bytes decoded as
// UTF-8 (with its byte-order mark, or when the whole file is valid UTF-8) or
// else as Windows-1252, cut into lines at LF with a CR before it dropped, and
// the fields of a line taken by 1-based character columns. Numbers are read
// with the decimal point whatever the locale; every reader raises
// ECampoInvalido with a reason the memo can show.

#include "core/Excecoes.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

// A field of a line that does not hold what its column must hold. The message
// is the reason, without a final full stop.
class ECampoInvalido : public TExcecao {
public:
    using TExcecao::TExcecao;
};

// Every byte of the open file from where it stands, as readAll gives them,
// read straight into one buffer of the file's size (big files asked for in
// large pages). False when a read fails (the device tells why).
bool LerArquivoInteiro(QFile &arquivo, QByteArray &bytes);

// Windows-1252 alone (the five unassigned bytes keep their own code).
QString DecodificarWindows1252(QByteArrayView bytes);

// The lines of an agency file kept as its bytes and the offsets where each line
// starts, each line decoded only when it is asked for. The encoding is decided
// once for the whole file: UTF-8 when the bytes start with its byte-order mark
// or are entirely valid UTF-8, Windows-1252 otherwise; every line holds the
// characters the same line of the whole decoded text would hold. Lines are cut
// at LF, a CR at the end of a line dropped; a final line break does not start
// another line and an empty file has no line. The byte-order mark is dropped
// only at the start of the file.
class TLinhasTexto {
public:
    TLinhasTexto() = default;
    explicit TLinhasTexto(QByteArray bytes);

    qsizetype Tamanho() const { return qsizetype(m_inicios.size()) - 1; }
    bool Vazio() const { return Tamanho() == 0; }
    // Line i (0-based), decoded anew on every call.
    QString Linha(qsizetype i) const;
    // True when the file is read as UTF-8, false for Windows-1252.
    bool Utf8() const { return m_utf8; }

private:
    QByteArray m_bytes;
    // Offset of the first byte of each line, then the end of the bytes: line i
    // is m_inicios[i] up to m_inicios[i + 1], its LF included.
    std::vector<qsizetype> m_inicios{0};
    bool m_utf8 = true;
};

// Characters inicio to fim (1-based, inclusive) of the line; shortened or empty
// where the line is shorter.
QString Colunas(const QString &linha, int inicio, int fim);
// The same characters as a view of the line (no copy).
QStringView TrechoColunas(QStringView linha, int inicio, int fim);

// The field with blanks at both ends removed is a whole number written only
// with the digits 0-9 (an optional sign where sinal is true); raises with
// "<nome> \"<texto>\" inválido" otherwise. An empty field raises too.
int LerInteiroCampo(const QString &campo, const QString &nome, bool sinal = false);
int LerInteiroCampo(QStringView campo, const QString &nome, bool sinal = false);
// The field, blanks removed, as a real with "." as decimal mark: optional sign,
// digits, optional point and digits. Raises for anything else (no exponent, no
// group separator, no "inf" or "nan").
double LerRealCampo(const QString &campo, const QString &nome);
double LerRealCampo(QStringView campo, const QString &nome);
