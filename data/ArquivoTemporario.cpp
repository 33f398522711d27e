#include "data/ArquivoTemporario.h"

#include "core/ErrosSistema.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

QString ModeloTemporario(const QString &arquivo)
{
    const QFileInfo destino(arquivo);
    return destino.absolutePath() + QStringLiteral("/.") + destino.fileName() + QLatin1String(MARCA_TEMPORARIO)
        + QStringLiteral("XXXXXX");
}

QString ReservarTemporario(const QString &arquivo)
{
    QString caminho;
    ::close(CriarTemporario(arquivo, caminho));
    return caminho;
}

namespace {

// Gives `temporario` the mode (and, where this process may, the group) of
// the existing file `arquivo`, which it is about to replace; nothing when
// there is no such file.
void ManterDireitosDoDestino(const QString &temporario, const QString &arquivo)
{
    const QByteArray alvo = QFile::encodeName(arquivo);
    const QByteArray novo = QFile::encodeName(temporario);
    struct stat destino {};
    struct stat atual {};
    if (::stat(alvo.constData(), &destino) != 0 || !S_ISREG(destino.st_mode) || ::stat(novo.constData(), &atual) != 0)
        return;
    // The group first (a change of group may clear bits of the mode). A
    // group this user is not in cannot be given: the file keeps the one it
    // was made with, as any program's file would.
    if (atual.st_gid != destino.st_gid && ::chown(novo.constData(), uid_t(-1), destino.st_gid) != 0 && errno != EPERM)
        return;
    // The rights only, never a set-id bit: it would be a right over bytes
    // that are not the old ones. A file system with no modes of its own
    // (a FAT disk) refuses the change and keeps what it shows.
    const mode_t modo = destino.st_mode & 0777;
    if ((atual.st_mode & 07777) != modo)
        ::chmod(novo.constData(), modo);
}

} // namespace

void SubstituirArquivo(const QString &temporario, const QString &arquivo, TCompanheirosDestino companheiros)
{
    const QString alvo = QFileInfo(arquivo).absoluteFilePath();
    if (companheiros == TCompanheirosDestino::Remover)
        for (const char *sufixo : {"-journal", "-wal", "-shm"})
            QFile::remove(alvo + QLatin1String(sufixo));
    ManterDireitosDoDestino(temporario, alvo);
    const QString motivo = RenomearSobre(temporario, alvo);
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
