#include "data/ArquivoTemporario.h"

#include "core/ErrosSistema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

QString ArquivoReal(const QString &arquivo)
{
    QString caminho = QFileInfo(arquivo).absoluteFilePath();
    // As the system follows them: at most 40 links in a row.
    for (int passo = 0; passo < 40; ++passo) {
        const QByteArray local = QFile::encodeName(caminho);
        struct stat s {};
        if (::lstat(local.constData(), &s) != 0 || !S_ISLNK(s.st_mode))
            return caminho;
        QByteArray destino(qsizetype(PATH_MAX), '\0');
        const ssize_t n = ::readlink(local.constData(), destino.data(), size_t(destino.size()));
        if (n <= 0 || n >= destino.size())
            return caminho;
        destino.truncate(qsizetype(n));
        const QString alvo = QFile::decodeName(destino);
        caminho = QDir::isAbsolutePath(alvo) ? alvo : QFileInfo(caminho).absolutePath() + QLatin1Char('/') + alvo;
    }
    throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                            .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()),
                                 MotivoErroSistema(ELOOP)));
}

QString NomeTemporarioCurto(const QString &nome)
{
    const QByteArray bytes = QFile::encodeName(nome);
    if (bytes.size() <= NOME_INTEIRO_TEMPORARIO)
        return nome;
    // The first part of the name (whole characters, 200 bytes at most) and
    // a digest of the whole name: the same name always gives the same one,
    // so a later run finds the temporary of a killed one.
    QString parte;
    qsizetype tamanho = 0;
    for (qsizetype i = 0; i < nome.size();) {
        const qsizetype passo = nome.at(i).isHighSurrogate() && i + 1 < nome.size() ? 2 : 1;
        const qsizetype mais = QFile::encodeName(nome.mid(i, passo)).size();
        if (tamanho + mais > 200)
            break;
        parte += nome.mid(i, passo);
        tamanho += mais;
        i += passo;
    }
    const QByteArray resumo = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(8);
    return parte + QLatin1Char('~') + QString::fromLatin1(resumo);
}

QString BaseTemporario(const QString &arquivo)
{
    const QFileInfo destino(arquivo);
    return destino.absolutePath() + QStringLiteral("/.") + NomeTemporarioCurto(destino.fileName())
        + QLatin1String(MARCA_TEMPORARIO);
}

QString ModeloTemporario(const QString &arquivo)
{
    return BaseTemporario(arquivo) + QStringLiteral("XXXXXX");
}

QString ReservarTemporario(const QString &arquivo)
{
    QString caminho;
    ::close(CriarTemporario(arquivo, caminho));
    return caminho;
}

namespace {

// The rights a new file made now in `pasta` gets from the system (0666 less
// the umask, or the folder's default rights): those of a file made there
// with no name (it goes when closed). Where the file system makes no such
// file, 0666 less the umask.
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

// Gives `temporario` the rights the file that takes the place of `arquivo`
// must have: the mode (and, where this process may give it, the group) of
// the existing file, or those of any program's new file in the folder.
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

// Why a file of another user in the folder of `alvo` cannot be replaced,
// where the folder is one whose files only their owners replace (a shared
// folder with the sticky bit, as /tmp) and this user does not own it: empty
// otherwise. A folder's owner may replace any file in it.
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

} // namespace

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

void RecusarBancoAberto(const TTravaBancoDestino &trava, const QString &nome)
{
    const QString arquivo = QDir::toNativeSeparators(QFileInfo(nome).absoluteFilePath());
    switch (trava.Estado()) {
    case TTravaBancoDestino::TEstado::Travado:
        return;
    case TTravaBancoDestino::TEstado::Aberto:
        throw EFalhaRecurso(QStringLiteral("O banco de dados \"%1\" está aberto em outro programa e não pode ser "
                                           "substituído; feche-o nesse programa e tente de novo.")
                                .arg(arquivo));
    case TTravaBancoDestino::TEstado::Falha:
        break;
    }
    throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (não foi possível ver se outro "
                                       "programa tem o banco de dados aberto)")
                            .arg(arquivo));
}

void SubstituirArquivo(const QString &temporario, const QString &arquivo, TCompanheirosDestino companheiros,
                       const QString &nome)
{
    const QString alvo = ArquivoReal(arquivo);
    const QString mensagem = nome.isEmpty() ? arquivo : nome;
    const QString semDireito = MotivoSemDireitoSubstituir(alvo);
    if (!semDireito.isEmpty())
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(mensagem, semDireito));
    // A database another connection has open stays, and so do its journal
    // files; the lock keeps any other from opening it until the new one is
    // in its place.
    std::optional<TTravaBancoDestino> trava;
    if (companheiros == TCompanheirosDestino::Remover) {
        trava.emplace(alvo);
        RecusarBancoAberto(*trava, mensagem);
        for (const char *sufixo : {"-journal", "-wal", "-shm"})
            QFile::remove(alvo + QLatin1String(sufixo));
    }
    DarDireitosFinais(temporario, alvo);
    if (::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(alvo).constData()) == 0)
        return;
    const int erro = errno;
    QString motivo = erro == EPERM ? MotivoPastaRestrita(alvo) : QString();
    if (motivo.isEmpty())
        motivo = MotivoErroSistema(erro);
    throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(mensagem, motivo));
}

QString RenomearSobre(const QString &de, const QString &para)
{
    if (::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0)
        return QString();
    return MotivoErroSistema(errno);
}
