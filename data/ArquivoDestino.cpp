#include "data/ArquivoDestino.h"

#include "core/CopiaTexto.h"
#include "core/ErrosSistema.h"
#include "core/MensagensSQLite.h"

#include "data/ArquivoBanco.h"
#include "data/DBanco.h"
#include "data/sqlite/DSQLiteNativo.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

const char *const SUFIXOS_COMPANHEIROS[] = {"-wal", "-shm", "-journal"};

QString NomeDestino(const QString &arquivo)
{
    return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
}

// Removes the temporary and the files SQLite keeps beside it; true when the
// temporary itself went.
bool RemoverTemporarioECompanheiros(const QString &caminho)
{
    for (const char *sufixo : SUFIXOS_COMPANHEIROS)
        QFile::remove(caminho + QLatin1String(sufixo));
    return QFile::remove(caminho);
}

// How many names of the target's own a temporary is tried under before a
// name drawn at random: more than the writers of one target at one time.
constexpr int VAGAS_TEMPORARIO = 4;

// Removes the temporary `caminho` and its companions when it is a file whose
// lock no live writer holds; true when it went.
bool RemoverSeAbandonado(const QString &caminho)
{
    const QByteArray local = QFile::encodeName(caminho);
    struct stat nome {};
    if (::lstat(local.constData(), &nome) != 0 || !S_ISREG(nome.st_mode))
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
    return fd;
}

// True when `caminho` is the very file SQLite opened as `aberto` (a name of
// it, a link to it): stat follows every link of both names.
bool MesmoArquivoAberto(const QByteArray &aberto, const QString &caminho)
{
    if (aberto.isEmpty() || caminho.isEmpty())
        return false;
    const QByteArray local = QFile::encodeName(caminho);
    struct stat procurado {};
    // A name that leads nowhere is no file.
    if (::stat(local.constData(), &procurado) != 0)
        return false;
    if (local == aberto)
        return true;
    struct stat banco {};
    return ::stat(aberto.constData(), &banco) == 0 && banco.st_dev == procurado.st_dev
        && banco.st_ino == procurado.st_ino;
}

} // namespace

QString MotivoGravacaoSistema(int erro)
{
    // The causes of a failed write that the system names, in the words of
    // every other message of the system's failures.
    switch (erro) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
    case EROFS:
    case EACCES:
    case EPERM:
    case EIO:
        return MotivoErroSistema(erro);
    default:
        return QString();
    }
}

QString MotivoGravacaoConexao(const QSqlDatabase &db, const QString &texto)
{
    return FalhaDeGravacaoNoDisco(texto) ? MotivoGravacaoSistema(ErroSistemaConexao(db)) : QString();
}

QString MotivoGravacao(const QFileDevice &arquivo, int erro)
{
    const QString sistema = MotivoGravacaoSistema(erro);
    if (!sistema.isEmpty())
        return sistema;
    const QString motivo = MotivoFalhaArquivo(arquivo);
    return motivo.isEmpty() ? QStringLiteral("erro de gravação do arquivo (o disco pode estar cheio)") : motivo;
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
    // the file it becomes are given just before the rename
    // (SubstituirArquivo). The target's own names first; a name drawn at
    // random when live writers hold them all.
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
    throw EFalhaRecurso(frase.arg(NomeDestino(arquivo), motivo));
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

bool EhArquivoOuCompanheiroDoBanco(TDBanco &banco, const QString &arquivo)
{
    const QString caminho = arquivo.trimmed();
    if (caminho.isEmpty())
        return false;
    const QByteArray aberto = ArquivoAbertoSQLite(banco);
    if (aberto.isEmpty())
        return false;  // not an SQLite file (a server), or none open
    if (MesmoArquivoAberto(aberto, caminho))
        return true;
    for (const char *sufixo : SUFIXOS_COMPANHEIROS)
        if (caminho.endsWith(QLatin1String(sufixo))
            && MesmoArquivoAberto(aberto, caminho.left(caminho.size() - qsizetype(qstrlen(sufixo)))))
            return true;
    return false;
}

void RecusarArquivoDoBanco(const QString &arquivo)
{
    TDBanco *banco = Banco();
    // No database file open: nothing to look up.
    if (!banco || ArquivoAbertoSQLite(*banco).isEmpty())
        return;
    // By the name given and by the file a link names (the companions of
    // the database are known by their names).
    const QString real = ArquivoReal(arquivo);
    for (const QString &nome : {arquivo, real}) {
        if (EhArquivoOuCompanheiroDoBanco(*banco, nome))
            throw EFalhaRecurso(QStringLiteral("O arquivo \"%1\" é o banco de dados aberto (ou um arquivo que o "
                                               "acompanha) e não pode ser substituído.")
                                    .arg(NomeDestino(arquivo)));
        if (real == QFileInfo(arquivo).absoluteFilePath())
            break;
    }
}

namespace {

// ConferirDestino, given the file the target names (ArquivoReal).
void ConferirDestinoReal(const QString &arquivo, const QString &alvo, TCompanheirosDestino companheiros)
{
    RecusarArquivoDoBanco(arquivo);
    if (QFileInfo(alvo).isDir())
        throw EFalhaRecurso(QStringLiteral("Não foi possível criar o arquivo \"%1\" (é uma pasta, não um arquivo).").arg(NomeDestino(arquivo)));
    const QString semDireito = MotivoSemDireitoSubstituir(alvo);
    if (!semDireito.isEmpty())
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(NomeDestino(arquivo), semDireito));
    if (companheiros == TCompanheirosDestino::Remover)
        RecusarBancoAberto(TTravaBancoDestino(alvo), NomeDestino(arquivo));
}

} // namespace

void ConferirDestino(const QString &arquivo, TCompanheirosDestino companheiros)
{
    ConferirDestinoReal(arquivo, ArquivoReal(arquivo), companheiros);
}

TArquivoDestino::TArquivoDestino(const QString &arquivo, TCompanheirosDestino companheiros)
    : m_arquivo(arquivo), m_alvo(ArquivoReal(arquivo)), m_companheiros(companheiros)
{
    ConferirDestinoReal(arquivo, m_alvo, companheiros);
    RemoverAbandonadosDoDestino(m_alvo);
    // Locked as it is made: a live writer's temporary is never taken for an
    // abandoned one.
    m_trava = CriarTemporario(m_alvo, m_temporario);
}

TArquivoDestino::~TArquivoDestino()
{
    Descartar();
}

void TArquivoDestino::Descartar()
{
    if (!m_temporario.isEmpty()) {
        RemoverTemporarioECompanheiros(m_temporario);
        m_temporario.clear();
    }
    if (m_trava >= 0) {
        ::close(m_trava);
        m_trava = -1;
    }
}

bool TArquivoDestino::AbrirTemporario(QFile &arquivo, QIODevice::OpenMode modo) const
{
    arquivo.setFileName(m_temporario);
    if (m_temporario.isEmpty() || m_trava < 0)
        return false;
    // Through the descriptor it was made with (its lock stays on it), a
    // descriptor of the caller's own, emptied first.
    const int fd = ::fcntl(m_trava, F_DUPFD_CLOEXEC, 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    if (arquivo.open(fd, QIODevice::WriteOnly | QIODevice::Truncate | modo, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

void TArquivoDestino::CopiarDestino()
{
    // Into the temporary's own file (its lock stays on it), not a new one.
    // Written unbuffered: a write that fails leaves the system's own cause
    // (a full disk, the size a process may write) in errno.
    const auto falhaGravacao = [this](const QFile &para, int erro) {
        return EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                 .arg(NomeDestino(m_arquivo), MotivoGravacao(para, erro)));
    };
    const auto copiar = [&](const QString &origem, const QString &destino) {
        QFile de(origem);
        QFile para(destino);
        if (!de.open(QIODevice::ReadOnly))
            throw EFalhaRecurso(
                QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2)")
                    .arg(NomeDestino(origem), TraduzirTextoSistema(de.errorString())));
        errno = 0;
        if (!para.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw falhaGravacao(para, errno);
        QByteArray bloco;
        while (!(bloco = de.read(1 << 20)).isEmpty()) {
            errno = 0;
            if (para.write(bloco) != bloco.size())
                throw falhaGravacao(para, errno);
        }
        if (de.error() != QFileDevice::NoError)
            throw EFalhaRecurso(
                QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2)")
                    .arg(NomeDestino(origem), TraduzirTextoSistema(de.errorString())));
    };
    copiar(m_alvo, m_temporario);
    const QString wal = m_alvo + QStringLiteral("-wal");
    if (QFileInfo::exists(wal)) {
        // Made as the temporary was, its owner's alone: the old file's
        // changes are nobody else's to read while the copy is written.
        const QString copia = m_temporario + QStringLiteral("-wal");
        errno = 0;
        const int fd = ::open(QFile::encodeName(copia).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            throw falhaGravacao(QFile(copia), errno);
        ::close(fd);
        copiar(wal, copia);
    }
}

void TArquivoDestino::Concluir()
{
    // Still under its name (no name left: removed by someone else).
    struct stat aberto {};
    if (m_temporario.isEmpty() || m_trava < 0 || ::fstat(m_trava, &aberto) != 0 || aberto.st_nlink == 0)
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (o arquivo temporário sumiu)")
                                .arg(NomeDestino(m_arquivo)));
    for (const char *sufixo : {"-wal", "-journal"})
        if (QFileInfo::exists(m_temporario + QLatin1String(sufixo)))
            throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (a gravação não foi concluída)")
                                    .arg(NomeDestino(m_arquivo)));
    QFile::remove(m_temporario + QStringLiteral("-shm"));
    // The file's bytes on the disk before its name moves.
    if (m_trava >= 0 && ::fsync(m_trava) != 0)
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(m_arquivo), MotivoGravacao(QFile(m_temporario), errno)));
    if (AoConcluir)
        AoConcluir(m_temporario);
    SubstituirArquivo(m_temporario, m_alvo, m_companheiros, NomeDestino(m_arquivo));
    m_temporario.clear();
    Descartar();
}

int TArquivoDestino::RemoverAbandonados(const QString &arquivo)
{
    const QFileInfo destino(arquivo);
    return RemoverAbandonados(destino.absolutePath(),
                              QRegularExpression::escape(NomeTemporarioCurto(destino.fileName())));
}

int TArquivoDestino::RemoverAbandonadosDoDestino(const QString &arquivo)
{
    int removidos = 0;
    for (const QString &nome : VagasTemporario(arquivo))
        removidos += RemoverSeAbandonado(nome) ? 1 : 0;
    return removidos;
}

int TArquivoDestino::RemoverAbandonados(const QString &pasta, const QString &padraoNome)
{
    // ".<name>.tarvo-XXXXXX" and "..<name>.tarvo-XXXXXX.tarvo-YYYYYY" of a
    // file built within one, each with its companions. Without the mark a
    // file is the user's, whatever its name looks like.
    const QString marca = QRegularExpression::escape(QLatin1String(MARCA_TEMPORARIO)) + QStringLiteral("[A-Za-z0-9]{6}");
    const QRegularExpression padrao(QStringLiteral("^(\\.(?:%1)%2|\\.\\.(?:%1)%2%2)(-journal|-wal|-shm)?$")
                                        .arg(padraoNome, marca));
    const QDir dir(pasta);
    int removidos = 0;
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = padrao.match(f);
        if (!m.hasMatch())
            continue;
        const QString principal = dir.filePath(m.captured(1));
        // A file whose writer still lives keeps its lock, and its companions stay.
        int trava = -1;
        if (QFileInfo::exists(principal)) {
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

void CopiarArquivoDestino(const QString &origem, const QString &arquivo)
{
    QFile de(origem);
    if (!de.open(QIODevice::ReadOnly))
        throw EFalhaRecurso(QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(origem), MotivoFalhaArquivo(de)));
    TArquivoDestino destino(arquivo);
    QFile para(destino.Temporario());
    if (!para.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(arquivo), MotivoFalhaArquivo(para)));
    QByteArray bloco;
    while (!(bloco = de.read(1 << 20)).isEmpty())
        if (para.write(bloco) != bloco.size())
            throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                    .arg(NomeDestino(arquivo), MotivoGravacao(para)));
    if (de.error() != QFileDevice::NoError)
        throw EFalhaRecurso(QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(origem), MotivoFalhaArquivo(de)));
    if (!para.flush() || para.size() != de.size())
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(arquivo), MotivoGravacao(para)));
    para.close();
    destino.Concluir();
}

void GravarArquivoDestino(const QString &arquivo, const QByteArray &bytes)
{
    TArquivoDestino destino(arquivo);
    QFile f;
    // The cause as the failing call left it: the system's error, or the
    // file's when the system told none. Written through the descriptor the
    // temporary was made with.
    errno = 0;
    if (!destino.AbrirTemporario(f) || f.write(bytes) != bytes.size() || !f.flush() || f.size() != bytes.size())
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(arquivo), MotivoGravacao(f)));
    f.close();
    destino.Concluir();
}

void GravarCopiaTexto(const QString &arquivo, const QString &texto)
{
    GravarArquivoDestino(arquivo, BytesCopiaTexto(texto));
}

void FinalizarArquivoSQLite(const QString &caminho)
{
    static QAtomicInteger<quint64> contador;
    const QString nome = QStringLiteral("tarvo-finalizacao-%1").arg(contador.fetchAndAddOrdered(1));
    QString erro;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(caminho);
        if (!db.open()) {
            erro = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // Leaving WAL mode copies the WAL into the file and removes it.
            if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !q.next())
                erro = q.lastError().text();
            else if (q.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
                erro = QStringLiteral("o arquivo continua em modo WAL");
            q.finish();
            if (erro.isEmpty()) {
                if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
                    erro = q.lastError().text();
                else if (q.value(0).toString() != QLatin1String("ok"))
                    erro = QStringLiteral("database disk image is malformed");
            }
            q.finish();
            q = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    if (!erro.isEmpty())
        throw EFalhaRecurso(QStringLiteral("Não foi possível concluir o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(caminho), TraduzirMensagemSQLite(erro)));
}
