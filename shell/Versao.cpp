/*
 * Puts the version text together, by default from the program's own two version constants.
 */
#include "shell/Versao.h"

QString TextoVersao(const QString &produto, const QString &arquivo)
{
    return QStringLiteral("Versão ") + produto + QStringLiteral(" (Compilação ") + arquivo + QLatin1Char(')');
}

QString TextoVersao()
{
    return TextoVersao(VERSAO_PRODUTO, VERSAO_ARQUIVO);
}
