#include "data/ArquivoTemporario.h"

#include "core/ErrosSistema.h"
#include "data/CompanheirosSQLite.h"
#include "data/ExcecoesDados.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// How many names of the target's own a temporary is tried under before a
// name drawn at random: more than the writers of one target at one time.
constexpr int VAGAS_TEMPORARIO = 4;

// The temporaries live writers of this process hold, by their place on the
// disk (device and inode). Nothing of this process opens one of them to ask
// for its lock: closing that descriptor would let go every lock the process
// holds on the file, SQLite's of a connection on it included.
struct TTemporariosVivos {
    QMutex mutex;
    QSet<QPair<quint64, quint64>> arquivos;
};

TTemporariosVivos &TemporariosVivos()
{
    static TTemporariosVivos vivos;
    return vivos;
}

QPair<quint64, quint64> Identidade(const struct stat &s)
{
    return {quint64(s.st_dev), quint64(s.st_ino)};
}

bool VivoNesteProcesso(const struct stat &s)
{
    TTemporariosVivos &vivos = TemporariosVivos();
    const QMutexLocker trava(&vivos.mutex);
    return vivos.arquivos.contains(Identidade(s));
}

// Removes the temporary and the files SQLite keeps beside it; true when the
// temporary itself went.
bool RemoverTemporarioECompanheiros(const QString &caminho)
{
    for (const QString &companheiro : CompanheirosSQLite(caminho))
        QFile::remove(companheiro);
    return QFile::remove(caminho);
}

// Removes the temporary `caminho` and its companions when it is a file whose
// lock no live writer holds; true when it went.
bool RemoverSeAbandonado(const QString &caminho)
{
    const QByteArray local = QFile::encodeName(caminho);
    struct stat nome {};
    if (::lstat(local.constData(), &nome) != 0 || !S_ISREG(nome.st_mode) || VivoNesteProcesso(nome))
        return false;
    const int fd = ::open(local.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool removido = false;
    struct stat aberto {};
    // Still the file looked at: a writer that made it again meanwhile keeps it.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &aberto) == 0 && aberto.st_dev == nome.st_dev
        && aberto.st_ino == nome.st_ino)
        removido = RemoverTemporarioECompanheiros(caminho);
    ::close(fd);
    return removido;
}

// Makes the file `nome` as a new temporary, owner-only, and takes its lock;
// its descriptor, or -1 with the cause in errno (EEXIST: the name is taken).
int CriarETravar(const QString &nome)
{
    const QByteArray local = QFile::encodeName(nome);
    const int fd = ::open(local.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    // Locked at once, and still under its name: a sweep that took the new
    // file for an abandoned one before the lock removed it, and the name is
    // tried again.
    struct stat aberto {};
    struct stat pelaPasta {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &aberto) != 0
        || ::lstat(local.constData(), &pelaPasta) != 0 || aberto.st_dev != pelaPasta.st_dev
        || aberto.st_ino != pelaPasta.st_ino) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    TTemporariosVivos &vivos = TemporariosVivos();
    const QMutexLocker trava(&vivos.mutex);
    vivos.arquivos.insert(Identidade(aberto));
    return fd;
}

} // namespace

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

QStringList VagasTemporario(const QString &arquivo)
{
    const QString base = BaseTemporario(arquivo);
    QStringList vagas;
    for (int vaga = 0; vaga < VAGAS_TEMPORARIO; ++vaga)
        vagas << base + QStringLiteral("%1").arg(vaga, 6, 10, QLatin1Char('0'));
    return vagas;
}

int CriarTemporario(const QString &arquivo, QString &caminho)
{
    // Its owner's alone (0600) until it becomes the target: the rights of
    // the file it becomes are given just before the rename. The target's
    // own names first; a name drawn at random when live writers hold them
    // all.
    QStringList nomes = VagasTemporario(arquivo);
    const QString base = BaseTemporario(arquivo);
    static const char LETRAS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int erro = EEXIST;
    for (int tentativa = 0; tentativa < 100 + VAGAS_TEMPORARIO && erro == EEXIST; ++tentativa) {
        QString nome;
        if (tentativa < nomes.size()) {
            nome = nomes.at(tentativa);
        } else {
            nome = base;
            for (int i = 0; i < 6; ++i)
                nome += QLatin1Char(LETRAS[QRandomGenerator::global()->bounded(int(sizeof LETRAS - 1))]);
        }
        const int fd = CriarETravar(nome);
        if (fd >= 0) {
            caminho = nome;
            return fd;
        }
        erro = errno;
    }
    const QString pasta = QFileInfo(arquivo).absolutePath();
    // A folder that takes no new file from this user: named, as the reason.
    const QString motivo = erro == EACCES || erro == EPERM
        ? QStringLiteral("sem permissão para criar arquivos na pasta \"%1\"").arg(QDir::toNativeSeparators(pasta))
        : MotivoErroSistema(erro);
    // A file that is there is written (its folder refuses the new bytes); a
    // new one is made.
    const QString frase = QFileInfo::exists(arquivo) ? QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                                     : QStringLiteral("Não foi possível criar o arquivo \"%1\" (%2)");
    throw EFalhaRecurso(frase.arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()), motivo));
}

void FecharTemporario(int fd)
{
    if (fd < 0)
        return;
    struct stat s {};
    if (::fstat(fd, &s) == 0) {
        TTemporariosVivos &vivos = TemporariosVivos();
        const QMutexLocker trava(&vivos.mutex);
        vivos.arquivos.remove(Identidade(s));
    }
    ::close(fd);
}

int TravarArquivoExclusivo(const QString &caminho, bool criar)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CLOEXEC | (criar ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int RemoverTemporariosAbandonados(const QString &pasta, const QString &padraoNome)
{
    // ".<name>.tarvo-XXXXXX" and "..<name>.tarvo-XXXXXX.tarvo-YYYYYY" of a
    // file built within one, each with its companions. Without the mark a
    // file is the user's, whatever its name looks like.
    const QString marca = QRegularExpression::escape(QLatin1String(MARCA_TEMPORARIO)) + QStringLiteral("[A-Za-z0-9]{6}");
    const QRegularExpression padrao(QStringLiteral("^(\\.(?:%1)%2|\\.\\.(?:%1)%2%2)%3?$")
                                        .arg(padraoNome, marca, PadraoSufixosCompanheiros()));
    const QDir dir(pasta);
    int removidos = 0;
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = padrao.match(f);
        if (!m.hasMatch())
            continue;
        const QString principal = dir.filePath(m.captured(1));
        // A file whose writer still lives keeps its lock, and its
        // companions stay; one of this process is not even opened.
        int trava = -1;
        struct stat s {};
        if (::lstat(QFile::encodeName(principal).constData(), &s) == 0) {
            if (!S_ISREG(s.st_mode) || VivoNesteProcesso(s))
                continue;
            trava = TravarArquivoExclusivo(principal);
            if (trava < 0)
                continue;
        }
        if (QFile::remove(dir.filePath(f)))
            ++removidos;
        if (trava >= 0)
            ::close(trava);
    }
    return removidos;
}

int RemoverTemporariosAbandonadosDoDestino(const QString &arquivo)
{
    int removidos = 0;
    for (const QString &nome : VagasTemporario(arquivo))
        removidos += RemoverSeAbandonado(nome) ? 1 : 0;
    return removidos;
}

int RemoverTemporariosAbandonadosDaPasta(const QString &arquivo)
{
    const QString pasta = QFileInfo(arquivo).absolutePath();
    {
        static QMutex mutex;
        static QSet<QString> varridas;
        const QMutexLocker trava(&mutex);
        if (varridas.contains(pasta))
            return 0;
        varridas.insert(pasta);
    }
    return RemoverTemporariosAbandonados(pasta, QStringLiteral(".+"));
}
