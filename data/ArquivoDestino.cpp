#include "data/ArquivoDestino.h"

#include "core/CopiaTexto.h"
#include "core/ErrosSistema.h"
#include "core/MensagensSQLite.h"

#include "data/ArquivoBanco.h"
#include "data/DBanco.h"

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
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

const char *const SUFIXOS_COMPANHEIROS[] = {"-wal", "-shm", "-journal"};

QString NomeDestino(const QString &arquivo)
{
    return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
}

void RemoverTemporarioECompanheiros(const QString &caminho)
{
    for (const char *sufixo : SUFIXOS_COMPANHEIROS)
        QFile::remove(caminho + QLatin1String(sufixo));
    QFile::remove(caminho);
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

QString MotivoGravacao(const QFileDevice &arquivo, int erro)
{
    const QString sistema = MotivoGravacaoSistema(erro);
    if (!sistema.isEmpty())
        return sistema;
    const QString motivo = MotivoFalhaArquivo(arquivo);
    return motivo.isEmpty() ? QStringLiteral("erro de gravação do arquivo (o disco pode estar cheio)") : motivo;
}

int CriarTemporario(const QString &arquivo, QString &caminho)
{
    // The system gives the new file the rights it gives any program's new
    // file (0666 less the umask, or the folder's default rights): a
    // temporary of QTemporaryFile would be its owner's alone (0600), and so
    // would the file that takes the target's place.
    const QString modelo = ModeloTemporario(arquivo);
    const QString base = modelo.left(modelo.size() - 6);
    static const char LETRAS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int erro = EEXIST;
    for (int tentativa = 0; tentativa < 100 && erro == EEXIST; ++tentativa) {
        QString nome = base;
        for (int i = 0; i < 6; ++i)
            nome += QLatin1Char(LETRAS[QRandomGenerator::global()->bounded(int(sizeof LETRAS - 1))]);
        const int fd = ::open(QFile::encodeName(nome).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            caminho = nome;
            return fd;
        }
        erro = errno;
    }
    throw EFalhaRecurso(
        QStringLiteral("Não foi possível criar o arquivo \"%1\" (%2)").arg(NomeDestino(arquivo), MotivoErroSistema(erro)));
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
    if (EhArquivoDoBanco(banco, caminho))
        return true;
    for (const char *sufixo : SUFIXOS_COMPANHEIROS)
        if (caminho.endsWith(QLatin1String(sufixo))
            && EhArquivoDoBanco(banco, caminho.left(caminho.size() - qsizetype(qstrlen(sufixo)))))
            return true;
    return false;
}

void RecusarArquivoDoBanco(const QString &arquivo)
{
    TDBanco *banco = Banco();
    if (banco && EhArquivoOuCompanheiroDoBanco(*banco, arquivo))
        throw EFalhaRecurso(QStringLiteral("O arquivo \"%1\" é o banco de dados aberto (ou um arquivo que o "
                                           "acompanha) e não pode ser substituído.")
                                .arg(NomeDestino(arquivo)));
}

TArquivoDestino::TArquivoDestino(const QString &arquivo, TCompanheirosDestino companheiros)
    : m_arquivo(arquivo), m_companheiros(companheiros)
{
    RecusarArquivoDoBanco(arquivo);
    const QFileInfo destino(arquivo);
    if (destino.isDir())
        throw EFalhaRecurso(QStringLiteral("Não foi possível criar o arquivo \"%1\" (é uma pasta, não um arquivo).").arg(NomeDestino(arquivo)));
    RemoverAbandonados(arquivo);
    m_trava = CriarTemporario(arquivo, m_temporario);
    // Locked at once: a live writer's temporary is never taken for an
    // abandoned one.
    ::flock(m_trava, LOCK_EX | LOCK_NB);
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
    return !m_temporario.isEmpty() && arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | modo);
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
    copiar(m_arquivo, m_temporario);
    const QString wal = m_arquivo + QStringLiteral("-wal");
    if (QFileInfo::exists(wal))
        copiar(wal, m_temporario + QStringLiteral("-wal"));
}

void TArquivoDestino::Concluir()
{
    if (m_temporario.isEmpty() || !QFileInfo::exists(m_temporario))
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
    SubstituirArquivo(m_temporario, m_arquivo, m_companheiros);
    m_temporario.clear();
    Descartar();
}

int TArquivoDestino::RemoverAbandonados(const QString &arquivo)
{
    const QFileInfo destino(arquivo);
    return RemoverAbandonados(destino.absolutePath(), QRegularExpression::escape(destino.fileName()));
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
    QFile f(destino.Temporario());
    // The cause as the failing call left it: the system's error, or the
    // file's when the system told none.
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()
        || f.size() != bytes.size())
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
