#include "data/CaminhoDestino.h"

#include "core/ErrosSistema.h"
#include "data/ExcecoesDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QByteArrayList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// `pasta` (resolved) and `nome` joined.
QByteArray JuntarNaPasta(const QByteArray &pasta, const QByteArray &nome)
{
    return pasta.endsWith('/') ? pasta + nome : pasta + '/' + nome;
}

// The folder that holds `caminho` (resolved: no link in it, no "." or "..").
QByteArray PastaDe(const QByteArray &caminho)
{
    const qsizetype barra = caminho.lastIndexOf('/');
    return barra <= 0 ? QByteArray("/") : caminho.left(barra);
}

// The names of `caminho`, in order, without the empty ones of "//" or a
// final "/".
QByteArrayList NomesDoCaminho(const QByteArray &caminho)
{
    QByteArrayList nomes = caminho.split('/');
    nomes.removeAll(QByteArray());
    return nomes;
}

// Raises the refusal of a link another user made in a shared folder with
// the sticky bit, where the system follows only a link of the one who
// follows it or of the folder's owner (fs.protected_symlinks): the file the
// user named, or a folder on its way (`ultimo` false).
void ConferirLinkPastaCompartilhada(const QString &arquivo, const QByteArray &pasta, const QByteArray &link,
                                    const struct stat &s, bool ultimo)
{
    struct stat p {};
    if (::stat(pasta.constData(), &p) != 0 || (p.st_mode & S_ISVTX) == 0 || (p.st_mode & S_IWOTH) == 0)
        return;
    if (s.st_uid == ::geteuid() || s.st_uid == p.st_uid)
        return;
    const QString nome = QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
    const QString compartilhada = QDir::toNativeSeparators(QFile::decodeName(pasta));
    if (ultimo)
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (é um link simbólico de outro "
                                           "usuário na pasta compartilhada \"%2\", e o sistema não segue links assim)")
                                .arg(nome, compartilhada));
    throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (a pasta \"%2\" no caminho dele é um "
                                       "link simbólico de outro usuário na pasta compartilhada \"%3\", e o sistema não "
                                       "segue links assim)")
                            .arg(nome, QDir::toNativeSeparators(QFile::decodeName(link)), compartilhada));
}

} // namespace

QString ArquivoReal(const QString &arquivo)
{
    // As the user wrote it, made absolute, nothing cleaned: a ".." after a
    // folder link is the system's to follow, from the folder the link leads to.
    QByteArray caminho = QFile::encodeName(arquivo);
    if (!caminho.startsWith('/'))
        caminho = JuntarNaPasta(QFile::encodeName(QDir::currentPath()), caminho);
    // Name by name, as the system walks a path: `pasta` is where it stands
    // (resolved), `restantes` what it has still to walk. Every link on the
    // way, a folder's too, is followed only where the system would follow
    // it for this program.
    QByteArrayList restantes = NomesDoCaminho(caminho);
    QByteArray pasta("/");
    int links = 0;
    while (!restantes.isEmpty()) {
        const QByteArray nome = restantes.takeFirst();
        if (nome == ".")
            continue;
        if (nome == "..") {
            pasta = PastaDe(pasta);
            continue;
        }
        const QByteArray aqui = JuntarNaPasta(pasta, nome);
        struct stat s {};
        // The rest as written from here.
        const auto comoEscrito = [&] {
            QByteArray resto = aqui;
            for (const QByteArray &r : std::as_const(restantes))
                resto = JuntarNaPasta(resto, r);
            return QFile::decodeName(resto);
        };
        // Not there (the new file itself, or a folder that is not there,
        // for the writer to say so), or not a folder with more to walk.
        if (::lstat(aqui.constData(), &s) != 0 || (!S_ISLNK(s.st_mode) && !S_ISDIR(s.st_mode) && !restantes.isEmpty()))
            return comoEscrito();
        if (!S_ISLNK(s.st_mode)) {
            pasta = aqui;
            continue;
        }
        // As the system follows them: at most 40 links on the way.
        if (++links > 40)
            throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                    .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()),
                                         MotivoErroSistema(ELOOP)));
        ConferirLinkPastaCompartilhada(arquivo, pasta, aqui, s, restantes.isEmpty());
        QByteArray destino(qsizetype(PATH_MAX), '\0');
        const ssize_t n = ::readlink(aqui.constData(), destino.data(), size_t(destino.size()));
        if (n <= 0 || n >= destino.size())
            return comoEscrito();
        destino.truncate(qsizetype(n));
        // A relative link from the folder it is in.
        if (destino.startsWith('/'))
            pasta = "/";
        restantes = NomesDoCaminho(destino) + restantes;
    }
    return QFile::decodeName(pasta);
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
