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

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// How many names of the target's own a temporary is tried under before a
// name drawn at random: more than the writers of one target at one time.
constexpr int VAGAS_TEMPORARIO = 4;

// The six letters or digits of the target's own name `vaga` (0, 1...).
QString Vaga(int vaga)
{
    return QStringLiteral("%1").arg(vaga, 6, 10, QLatin1Char('0'));
}

// The digest a temporary's name carries: eight hexadecimal digits of the
// target's (short) name and the six letters or digits drawn.
QString ResumoMarca(const QString &curto, const QString &sorteio)
{
    const QByteArray dados = QByteArrayLiteral("Tarvo:") + curto.toUtf8() + ':' + sorteio.toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex().left(8));
}

// What follows the mark in this version's names (the letters drawn, the
// digest), and in the target's own names of earlier versions.
const QRegularExpression &MarcaAtual()
{
    static const QRegularExpression marca(QStringLiteral("^([A-Za-z0-9]{6})-([0-9a-f]{8})$"));
    return marca;
}
const QRegularExpression &MarcaAntiga()
{
    static const QRegularExpression marca(QStringLiteral("^00000[0-%1]$").arg(VAGAS_TEMPORARIO - 1));
    return marca;
}

// "<curto>.tarvo-<sorteio>-<digest>".
QString ComMarca(const QString &curto, const QString &sorteio)
{
    return curto + QLatin1String(MARCA_TEMPORARIO) + sorteio + QLatin1Char('-') + ResumoMarca(curto, sorteio);
}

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
// its descriptor, or -1 with the cause in errno (EEXIST: the name is taken;
// EAGAIN: a sweep removed it as it was made).
int CriarETravar(const QString &nome)
{
    const QByteArray local = QFile::encodeName(nome);
    const int fd = ::open(local.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    // Locked at once, and still under its name: a sweep (of this program or
    // another) that took the new file for an abandoned one before the lock
    // removes it, and the caller tries the same name again (EAGAIN).
    struct stat aberto {};
    struct stat pelaPasta {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &aberto) != 0
        || ::lstat(local.constData(), &pelaPasta) != 0 || aberto.st_dev != pelaPasta.st_dev
        || aberto.st_ino != pelaPasta.st_ino) {
        ::close(fd);
        errno = EAGAIN;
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

QString NomeTemporario(const QString &arquivo, const QString &sorteio)
{
    const QFileInfo destino(arquivo);
    return destino.absolutePath() + QStringLiteral("/.") + ComMarca(NomeTemporarioCurto(destino.fileName()), sorteio);
}

QString ModeloTemporario(const QString &arquivo)
{
    return BaseTemporario(arquivo) + QStringLiteral("XXXXXX-HHHHHHHH");
}

QStringList VagasTemporario(const QString &arquivo)
{
    QStringList vagas;
    for (int vaga = 0; vaga < VAGAS_TEMPORARIO; ++vaga)
        vagas << NomeTemporario(arquivo, Vaga(vaga));
    return vagas;
}

bool EhNomeTemporario(const QString &nome)
{
    // ".<name>" and the mark after it; the last mark is this temporary's
    // (a file built within another carries that one's too).
    const qsizetype marca = nome.lastIndexOf(QLatin1String(MARCA_TEMPORARIO));
    if (!nome.startsWith(QLatin1Char('.')) || marca < 2)
        return false;
    const QString curto = nome.mid(1, marca - 1);
    const QString resto = nome.mid(marca + qsizetype(qstrlen(MARCA_TEMPORARIO)));
    if (const QRegularExpressionMatch m = MarcaAtual().match(resto); m.hasMatch())
        return m.captured(2) == ResumoMarca(curto, m.captured(1));
    // The target's own names of earlier versions.
    return MarcaAntiga().match(resto).hasMatch();
}

QString PadraoMarcaTemporario()
{
    return QRegularExpression::escape(QLatin1String(MARCA_TEMPORARIO)) + QStringLiteral("[A-Za-z0-9]{6}(?:-[0-9a-f]{8})?");
}

int CriarTemporario(const QString &arquivo, QString &caminho)
{
    // Its owner's alone (0600) until it becomes the target: the rights of
    // the file it becomes are given just before the rename. The target's
    // own names first; a name drawn at random when live writers hold them
    // all.
    QStringList nomes = VagasTemporario(arquivo);
    static const char LETRAS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int erro = EEXIST;
    int corridas = 0;
    for (int tentativa = 0; tentativa < 100 + VAGAS_TEMPORARIO && erro == EEXIST; ++tentativa) {
        QString nome;
        if (tentativa < nomes.size()) {
            nome = nomes.at(tentativa);
        } else {
            QString sorteio;
            for (int i = 0; i < 6; ++i)
                sorteio += QLatin1Char(LETRAS[QRandomGenerator::global()->bounded(int(sizeof LETRAS - 1))]);
            nome = NomeTemporario(arquivo, sorteio);
        }
        const int fd = CriarETravar(nome);
        if (fd >= 0) {
            caminho = nome;
            return fd;
        }
        erro = errno;
        if (erro == EAGAIN) {
            // A sweep removed the name just made: the same name once more
            // (a later run looks for the target's own names in order).
            erro = EEXIST;
            if (corridas++ < 100)
                --tentativa;
        }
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
    // ".<name>" + mark and "..<name>" + mark + mark of a file built within
    // one, each with its companions; the mark and its digest checked by
    // EhNomeTemporario. Any other name is the user's, whatever it looks like.
    const QString marca = PadraoMarcaTemporario();
    const QRegularExpression padrao(QStringLiteral("^(\\.(?:%1)%2|\\.\\.(?:%1)%2%2)%3?$")
                                        .arg(padraoNome, marca, PadraoSufixosCompanheiros()));
    const QByteArray local = QFile::encodeName(pasta);
    DIR *dir = ::opendir(local.constData());
    if (!dir)
        return 0;
    // The names first, the folder closed before anything is removed from it.
    QStringList candidatos;
    while (const struct dirent *e = ::readdir(dir)) {
        // Only hidden names with the mark are looked at closer: a folder of
        // many files costs one pass over their names.
        if (e->d_name[0] != '.' || (e->d_type != DT_REG && e->d_type != DT_UNKNOWN)
            || !std::strstr(e->d_name, MARCA_TEMPORARIO))
            continue;
        candidatos << QFile::decodeName(e->d_name);
    }
    ::closedir(dir);
    const QDir d(pasta);
    int removidos = 0;
    for (const QString &f : std::as_const(candidatos)) {
        const QRegularExpressionMatch m = padrao.match(f);
        if (!m.hasMatch() || !EhNomeTemporario(m.captured(1)))
            continue;
        const QString principal = d.filePath(m.captured(1));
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
        if (QFile::remove(d.filePath(f)))
            ++removidos;
        if (trava >= 0)
            ::close(trava);
    }
    return removidos;
}

int RemoverTemporariosAbandonadosDoDestino(const QString &arquivo)
{
    // This version's names, then those earlier versions tried first.
    QStringList nomes = VagasTemporario(arquivo);
    for (int vaga = 0; vaga < VAGAS_TEMPORARIO; ++vaga)
        nomes << BaseTemporario(arquivo) + Vaga(vaga);
    int removidos = 0;
    for (const QString &nome : std::as_const(nomes))
        removidos += RemoverSeAbandonado(nome) ? 1 : 0;
    return removidos;
}

namespace {

// The thread that reads the folders the writers of this run target, each
// once, and removes the abandoned temporaries in them. It lives while it has
// folders to read, and whoever asks for one when none runs starts it; the
// object (one for the process) waits for it before a fork and at the end.
class TVarreduraPastas {
public:
    static TVarreduraPastas &Instancia()
    {
        // What the thread uses lives longer than it: made before it.
        TemporariosVivos();
        MarcaAtual();
        MarcaAntiga();
        static TVarreduraPastas varredura;
        return varredura;
    }

    void Pedir(const QString &pasta)
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        if (m_vistas.contains(pasta) || m_encerrando)
            return;
        m_vistas.insert(pasta);
        m_fila.push_back(pasta);
        if (m_rodando)
            return;
        // The last thread, if any, has ended (m_rodando false): joined at once.
        if (m_thread.joinable())
            m_thread.join();
        m_rodando = true;
        m_thread = std::thread([this] { Laco(); });
    }

    // Until the folders asked for are read, and the thread has ended.
    void Aguardar()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_fim.wait(trava, [this] { return !m_rodando; });
        if (m_thread.joinable())
            m_thread.join();
    }

    ~TVarreduraPastas()
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_encerrando = true;
            m_fila.clear();
        }
        Aguardar();
    }

private:
    TVarreduraPastas()
    {
        // A process that forks waits for the folder being read: the child
        // gets no thread of it and no lock it held.
        ::pthread_atfork([] { Instancia().AntesDoFork(); }, [] { Instancia().DepoisDoFork(); },
                         [] { Instancia().DepoisDoFork(); });
    }

    void AntesDoFork()
    {
        m_mutex.lock();
        while (m_rodando) {
            m_mutex.unlock();
            Aguardar();
            m_mutex.lock();
        }
        if (m_thread.joinable())
            m_thread.join();
    }
    void DepoisDoFork() { m_mutex.unlock(); }

    void Laco()
    {
        for (;;) {
            QString pasta;
            {
                const std::lock_guard<std::mutex> trava(m_mutex);
                if (m_fila.empty()) {
                    m_rodando = false;
                    m_fim.notify_all();
                    return;
                }
                pasta = m_fila.front();
                m_fila.pop_front();
            }
            RemoverTemporariosAbandonados(pasta, QStringLiteral(".+"));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_fim;
    std::deque<QString> m_fila;
    QSet<QString> m_vistas;
    std::thread m_thread;
    bool m_rodando = false;
    bool m_encerrando = false;
};

} // namespace

void RemoverTemporariosAbandonadosDaPasta(const QString &arquivo)
{
    TVarreduraPastas::Instancia().Pedir(QFileInfo(arquivo).absolutePath());
}

void AguardarVarreduraPastas()
{
    TVarreduraPastas::Instancia().Aguardar();
}
