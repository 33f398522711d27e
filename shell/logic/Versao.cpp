/*
 * Builds the version text from a product and a file version, either given by the caller or read
 * from the running program's own file.
 */
#include "shell/logic/Versao.h"

#include "core/Arquivos.h"

#include <QCoreApplication>

QString TextoVersao(const QString &produto, const QString &arquivo)
{
    return QStringLiteral("Versão ") + produto + QStringLiteral(" (Compilação ") + arquivo + QLatin1Char(')');
}

QString TextoVersao()
{
    const QString programa = QCoreApplication::applicationFilePath();
    return TextoVersao(ObterInfoVersao(programa, QStringLiteral("ProductVersion")),
                       ObterInfoVersao(programa, QStringLiteral("FileVersion")));
}
