#include "core/CopiaTexto.h"

#include "core/Excecoes.h"

#include <QDir>
#include <QSaveFile>

QByteArray BytesCopiaTexto(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t.toUtf8();
}

void GravarCopiaTexto(const QString &arquivo, const QString &texto)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw EUExcecao(QStringLiteral("Não foi possível criar o arquivo \"%1\" (%2).")
                            .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    const QByteArray bytes = BytesCopiaTexto(texto);
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw EUExcecao(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2).")
                            .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
}
