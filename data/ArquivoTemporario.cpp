#include "data/ArquivoTemporario.h"

#include "core/ErrosSistema.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

QString ModeloTemporario(const QString &arquivo)
{
    const QFileInfo destino(arquivo);
    return destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QLatin1String(MARCA_TEMPORARIO)
        + QStringLiteral("XXXXXX");
}

QString ReservarTemporario(const QString &arquivo)
{
    QTemporaryFile tmp(ModeloTemporario(arquivo));
    tmp.setAutoRemove(false);
    if (!tmp.open())
        throw EFalhaRecurso(QStringLiteral("Não foi possível criar o arquivo \"%1\" (%2)")
            .arg(arquivo, TraduzirTextoSistema(tmp.errorString())));
    const QString caminho = tmp.fileName();
    tmp.close();
    return caminho;
}

void SubstituirArquivo(const QString &temporario, const QString &arquivo)
{
    const QFileInfo destino(arquivo);
    for (const char *sufixo : {"-journal", "-wal", "-shm"})
        QFile::remove(destino.absoluteFilePath() + QLatin1String(sufixo));
    const QString motivo = RenomearSobre(temporario, destino.absoluteFilePath());
    if (!motivo.isEmpty())
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(arquivo, motivo));
}

QString RenomearSobre(const QString &de, const QString &para)
{
    std::error_code erro;
    std::filesystem::rename(std::filesystem::path(de.toStdWString()), std::filesystem::path(para.toStdWString()),
                            erro);
    return erro ? MotivoErroSistema(erro.value()) : QString();
}
