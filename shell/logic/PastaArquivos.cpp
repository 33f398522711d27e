/*
 * Keeps one folder for the whole process in a static string, reached through PastaLembrada.
 * LembrarPastaArquivo sets it after a choice, and PastaArquivos reads it or falls back to the
 * user's folders.
 */
#include "shell/logic/PastaArquivos.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString &PastaLembrada()
{
    static QString pasta;
    return pasta;
}
}  // namespace

QString PastaArquivos()
{
    if (!PastaLembrada().isEmpty())
        return PastaLembrada();
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documentos.isEmpty() || !QDir(documentos).exists() ? QDir::homePath() : documentos;
}

QString CaminhoInicialArquivo(const QString &nome)
{
    if (nome.isEmpty())
        return PastaArquivos();
    // Backslashes are looked for separately, because Qt takes them as separators only on Windows.
    if (!QFileInfo(nome).isRelative() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return nome;
    return QDir(PastaArquivos()).filePath(nome);
}

void LembrarPastaArquivo(const QString &escolhido)
{
    if (escolhido.isEmpty())
        return;
    const QFileInfo info(escolhido);
    // A file not yet saved is no folder either, so its parent is remembered.
    PastaLembrada() = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

void EsquecerPastaArquivo()
{
    PastaLembrada().clear();
}
