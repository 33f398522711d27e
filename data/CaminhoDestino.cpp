#include "data/CaminhoDestino.h"

#include "core/ErrosSistema.h"
#include "data/ExcecoesDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// The folder `pasta` as the system resolves it (every link and ".." of it
// followed); empty when it cannot be (it does not exist).
QByteArray PastaResolvida(const QByteArray &pasta)
{
    char *real = ::realpath(pasta.isEmpty() ? "/" : pasta.constData(), nullptr);
    if (!real)
        return QByteArray();
    QByteArray resolvida(real);
    std::free(real);
    return resolvida;
}

// `pasta` (resolved) and `nome` joined.
QByteArray JuntarNaPasta(const QByteArray &pasta, const QByteArray &nome)
{
    return pasta.endsWith('/') ? pasta + nome : pasta + '/' + nome;
}

// Raises the refusal of a link another user made in a shared folder with
// the sticky bit, where the system follows only a link of the one who
// follows it or of the folder's owner (fs.protected_symlinks).
void ConferirLinkPastaCompartilhada(const QString &arquivo, const QByteArray &pasta, const struct stat &link)
{
    struct stat p {};
    if (::stat(pasta.constData(), &p) != 0 || (p.st_mode & S_ISVTX) == 0 || (p.st_mode & S_IWOTH) == 0)
        return;
    if (link.st_uid == ::geteuid() || link.st_uid == p.st_uid)
        return;
    throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (é um link simbólico de outro "
                                       "usuário na pasta compartilhada \"%2\", e o sistema não segue links assim)")
                            .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()),
                                 QDir::toNativeSeparators(QFile::decodeName(pasta))));
}

} // namespace

QString ArquivoReal(const QString &arquivo)
{
    // As the user wrote it, made absolute, nothing cleaned: a ".." after a
    // folder link is the system's to follow.
    QByteArray caminho = QFile::encodeName(arquivo);
    if (!caminho.startsWith('/'))
        caminho = JuntarNaPasta(QFile::encodeName(QDir::currentPath()), caminho);
    while (caminho.size() > 1 && caminho.endsWith('/'))
        caminho.chop(1);
    // As the system follows them: at most 40 links in a row.
    for (int passo = 0; passo < 40; ++passo) {
        const qsizetype barra = caminho.lastIndexOf('/');
        const QByteArray nome = caminho.mid(barra + 1);
        const QByteArray pasta = PastaResolvida(caminho.left(barra));
        // A folder that is not there: the name as written, for the
        // writer to say so.
        if (pasta.isEmpty())
            return QFileInfo(QFile::decodeName(caminho)).absoluteFilePath();
        const QByteArray aqui = JuntarNaPasta(pasta, nome);
        struct stat s {};
        if (nome == "." || nome == ".." || ::lstat(aqui.constData(), &s) != 0 || !S_ISLNK(s.st_mode))
            return QFile::decodeName(nome == "." || nome == ".." ? PastaResolvida(aqui) : aqui);
        ConferirLinkPastaCompartilhada(arquivo, pasta, s);
        QByteArray destino(qsizetype(PATH_MAX), '\0');
        const ssize_t n = ::readlink(aqui.constData(), destino.data(), size_t(destino.size()));
        if (n <= 0 || n >= destino.size())
            return QFile::decodeName(aqui);
        destino.truncate(qsizetype(n));
        // A relative link from the folder it is in, as the system found it.
        caminho = destino.startsWith('/') ? destino : JuntarNaPasta(pasta, destino);
        while (caminho.size() > 1 && caminho.endsWith('/'))
            caminho.chop(1);
    }
    throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                            .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()),
                                 MotivoErroSistema(ELOOP)));
}

QString MotivoNaoArquivoComum(const QString &alvo)
{
    struct stat s {};
    if (::lstat(QFile::encodeName(alvo).constData(), &s) != 0 || S_ISREG(s.st_mode) || S_ISDIR(s.st_mode))
        return QString();
    QString tipo = QStringLiteral("um objeto especial do sistema");
    if (S_ISFIFO(s.st_mode))
        tipo = QStringLiteral("um pipe nomeado");
    else if (S_ISCHR(s.st_mode) || S_ISBLK(s.st_mode))
        tipo = QStringLiteral("um dispositivo");
    else if (S_ISSOCK(s.st_mode))
        tipo = QStringLiteral("um socket");
    return QStringLiteral("não é um arquivo comum, é %1").arg(tipo);
}

// Those of a file made there with no name (it goes when closed). Where the
// file system makes no such file, 0666 less the umask.
mode_t ModoArquivoNovo(const QString &pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        struct stat s {};
        const int lido = ::fstat(fd, &s);
        ::close(fd);
        if (lido == 0)
            return s.st_mode & 0777;
    }
    // The umask as the system tells it, without setting it (it belongs to
    // the whole process, other threads included).
    mode_t mascara = 022;
    if (FILE *status = std::fopen("/proc/self/status", "re")) {
        char linha[256];
        while (std::fgets(linha, sizeof linha, status))
            if (std::sscanf(linha, "Umask: %o", &mascara) == 1)
                break;
        std::fclose(status);
    }
    return 0666 & ~mascara;
}

void DarDireitosFinais(const QString &temporario, const QString &arquivo)
{
    const QByteArray alvo = QFile::encodeName(arquivo);
    const QByteArray novo = QFile::encodeName(temporario);
    struct stat destino {};
    struct stat atual {};
    if (::stat(novo.constData(), &atual) != 0)
        return;
    if (::stat(alvo.constData(), &destino) != 0) {
        const mode_t modo = ModoArquivoNovo(QFileInfo(arquivo).absolutePath());
        if ((atual.st_mode & 07777) != modo)
            ::chmod(novo.constData(), modo);
        return;
    }
    if (!S_ISREG(destino.st_mode))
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

QString MotivoPastaRestrita(const QString &alvo)
{
    const QString pasta = QFileInfo(alvo).absolutePath();
    struct stat p {};
    if (::stat(QFile::encodeName(pasta).constData(), &p) != 0 || (p.st_mode & S_ISVTX) == 0 ||
        p.st_uid == ::geteuid())
        return QString();
    return QStringLiteral("o arquivo é de outro usuário, e na pasta \"%1\" só o dono de um arquivo pode substituí-lo")
        .arg(QDir::toNativeSeparators(pasta));
}

QString MotivoSemDireitoSubstituir(const QString &alvo)
{
    const QByteArray local = QFile::encodeName(alvo);
    struct stat s {};
    if (::lstat(local.constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return QString();
    // The file's own rights, as the system answers for this process (an
    // administrator's too): the folder's right to make files alone does
    // not let a save replace a file its user may not change.
    if (::faccessat(AT_FDCWD, local.constData(), W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS)
            return MotivoErroSistema(EROFS);
        if (errno == EACCES || errno == EPERM)
            return QStringLiteral("você não tem permissão para alterar este arquivo");
    }
    // A new file in its place would take one of its names only: the others
    // would keep the old bytes.
    if (s.st_nlink > 1)
        return QStringLiteral("o mesmo arquivo tem também outros nomes no disco (links), que continuariam com o "
                              "conteúdo antigo");
    // Another user's file in a folder whose files only their owners replace.
    const uid_t eu = ::geteuid();
    if (eu != 0 && s.st_uid != eu)
        return MotivoPastaRestrita(alvo);
    return QString();
}
