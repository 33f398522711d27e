#pragma once
// What the benchmarks of the writer of the files a user names write, and
// where: a text of short lines, and two folders of a run's temporary folder,
// one empty and one that already holds many files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace bench {

// `tamanho` bytes of text, a line of 63 characters after another.
inline QByteArray TextoLinhas(int tamanho)
{
    QByteArray bytes(tamanho, 'x');
    for (int i = 0; i < tamanho; i += 64)
        bytes[i] = '\n';
    return bytes;
}

struct TPastasVaziaCheia {
    QString vazia;
    QString cheia;
};

// Folders "vazia" and "cheia" in raiz; cheia holds `vizinhos` files "Cotas
// <n>.txt" (n written with `digitos` digits), each with `conteudo`. Empty
// paths when a folder or a file could not be made.
inline TPastasVaziaCheia CriarPastasVaziaCheia(const QTemporaryDir &raiz, int vizinhos, int digitos,
                                              const QByteArray &conteudo)
{
    const TPastasVaziaCheia pastas{raiz.filePath(QStringLiteral("vazia")), raiz.filePath(QStringLiteral("cheia"))};
    if (!QDir().mkpath(pastas.vazia) || !QDir().mkpath(pastas.cheia))
        return {};
    for (int i = 0; i < vizinhos; ++i) {
        QFile f(pastas.cheia + QStringLiteral("/Cotas %1.txt").arg(i, digitos, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            return {};
    }
    return pastas;
}

} // namespace bench
