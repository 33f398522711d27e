#include "data/ArquivoDestino.h"

#include "core/CopiaTexto.h"
#include "core/ErrosSistema.h"
#include "core/MensagensSQLite.h"

#include "data/ArquivoBanco.h"
#include "data/BancosAbertos.h"
#include "data/CaminhoDestino.h"
#include "data/CompanheirosSQLite.h"
#include "data/DBanco.h"
#include "data/TravaBancoDestino.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include <optional>

namespace {

// What a writer says when it gives up before it changed anything.
constexpr char NADA_GRAVADO[] = " Nada foi gravado.";

QString NomeDestino(const QString &arquivo)
{
    return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
}

// Removes the temporary and the files SQLite keeps beside it.
void ApagarTemporarioECompanheiros(const QString &caminho)
{
    for (const QString &companheiro : CompanheirosSQLite(caminho))
        QFile::remove(companheiro);
    QFile::remove(caminho);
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

bool EhArquivoOuCompanheiroDoBanco(TDBanco &banco, const QString &arquivo)
{
    const QString caminho = arquivo.trimmed();
    if (caminho.isEmpty())
        return false;
    const QByteArray aberto = ArquivoAbertoBanco(banco);
    if (aberto.isEmpty())
        return false;  // not an SQLite file (a server), or none open
    if (MesmoArquivoAberto(aberto, caminho))
        return true;
    const QString dono = ArquivoDoCompanheiro(caminho);
    if (!dono.isEmpty() && MesmoArquivoAberto(aberto, dono))
        return true;
    // A companion under another name (a hard link to it).
    return !MotivoArquivoAberto(aberto, caminho).isEmpty();
}

void RecusarArquivoDoBanco(const QString &arquivo)
{
    TDBanco *banco = Banco();
    // No database file open: nothing to look up.
    if (!banco || ArquivoAbertoBanco(*banco).isEmpty())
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

void RecusarFonteSQLiteDoBanco(const QString &arquivo)
{
    TDBanco *banco = Banco();
    // The database itself, or one of its companions...
    QString motivo = banco ? MotivoArquivoAberto(ArquivoAbertoBanco(*banco), arquivo) : QString();
    // ...or a companion of another database open in the process.
    if (motivo.isEmpty() && EhCompanheiroDeBancoAberto(arquivo))
        motivo = MotivoArquivoDeBancoAberto(arquivo);
    if (!motivo.isEmpty())
        throw EFalhaRecurso(QStringLiteral("O arquivo \"%1\" não pode ser lido: %2.").arg(NomeDestino(arquivo), motivo));
}

namespace {

// Raises EFalhaRecurso naming `nome` when the lock on a database about to be
// replaced was not taken: "O banco de dados "<nome>" está aberto em outro
// programa ... Nada foi gravado." when another connection has it open, the
// file's own failure (and `fim`) otherwise. Nothing when it is held.
void RecusarBancoAberto(const TTravaBancoDestino &trava, const QString &nome, const QString &fim = QString())
{
    const QString arquivo = QDir::toNativeSeparators(QFileInfo(nome).absoluteFilePath());
    switch (trava.Estado()) {
    case TTravaBancoDestino::TEstado::Travado:
        return;
    case TTravaBancoDestino::TEstado::Aberto:
        throw EFalhaRecurso(QStringLiteral("O banco de dados \"%1\" está aberto em outro programa e não pode ser "
                                           "substituído; feche-o nesse programa e tente de novo.%2")
                                .arg(arquivo, QLatin1String(NADA_GRAVADO)));
    case TTravaBancoDestino::TEstado::Gravando:
        // A write ends by itself (another writer's add, a program's commit):
        // nothing to close.
        throw EFalhaRecurso(QStringLiteral("O arquivo \"%1\" está sendo gravado por outro programa; tente de novo "
                                           "quando ele terminar.%2")
                                .arg(arquivo, QLatin1String(NADA_GRAVADO)));
    case TTravaBancoDestino::TEstado::Falha:
        break;
    }
    throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (não foi possível ver se outro "
                                       "programa tem o banco de dados aberto)%2")
                            .arg(arquivo, fim.isEmpty() ? QString() : QLatin1Char('.') + fim));
}

// ConferirDestino, given the file the target names (ArquivoReal).
void ConferirDestinoReal(const QString &arquivo, const QString &alvo, TCompanheirosDestino companheiros)
{
    RecusarArquivoDoBanco(arquivo);
    if (QFileInfo(alvo).isDir())
        throw EFalhaRecurso(QStringLiteral("Não foi possível criar o arquivo \"%1\" (é uma pasta, não um arquivo).").arg(NomeDestino(arquivo)));
    const QString especial = MotivoNaoArquivoComum(alvo);
    if (!especial.isEmpty())
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(NomeDestino(arquivo), especial));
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

void SubstituirArquivo(const QString &temporario, const QString &arquivo, TCompanheirosDestino companheiros,
                       const QString &nome, const TTravaBancoDestino *trava)
{
    const QString alvo = ArquivoReal(arquivo);
    const QString mensagem = nome.isEmpty() ? arquivo : nome;
    for (const QString &motivo : {MotivoNaoArquivoComum(alvo), MotivoSemDireitoSubstituir(alvo)})
        if (!motivo.isEmpty())
            throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(mensagem, motivo));
    // A database another connection has open stays, and so do its journal
    // files; the lock keeps any other from opening it until the new one is
    // in its place.
    std::optional<TTravaBancoDestino> propria;
    if (companheiros == TCompanheirosDestino::Remover) {
        if (!trava) {
            propria.emplace(alvo);
            trava = &*propria;
        }
        RecusarBancoAberto(*trava, mensagem);
        for (const QString &companheiro : CompanheirosSQLite(alvo))
            QFile::remove(companheiro);
    }
    DarDireitosFinais(temporario, alvo);
    if (::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(alvo).constData()) == 0) {
        // A connection of another program that opened the old file before
        // the rename and waits for the lock finds no database there when it
        // goes: its commit is refused, never made into a file nobody reads.
        if (trava)
            trava->InutilizarSubstituido();
        return;
    }
    const int erro = errno;
    QString motivo = erro == EPERM ? MotivoPastaRestrita(alvo) : QString();
    if (motivo.isEmpty())
        motivo = MotivoErroSistema(erro);
    throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)").arg(mensagem, motivo));
}

TArquivoDestino::TArquivoDestino(const QString &arquivo, TCompanheirosDestino companheiros)
    : m_arquivo(arquivo), m_alvo(ArquivoReal(arquivo)), m_companheiros(companheiros)
{
    ConferirDestinoReal(arquivo, m_alvo, companheiros);
    RemoverTemporariosAbandonadosDoDestino(m_alvo);
    RemoverTemporariosAbandonadosDaPasta(m_alvo);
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
        ApagarTemporarioECompanheiros(m_temporario);
        m_temporario.clear();
    }
    if (m_trava >= 0) {
        FecharTemporario(m_trava);
        m_trava = -1;
    }
    m_travaDestino.reset();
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
    // SQLite's lock on the target from now until the rename: no connection
    // of another program, or of this one, reads or writes it meanwhile.
    m_travaDestino = std::make_unique<TTravaBancoDestino>(m_alvo);
    RecusarBancoAberto(*m_travaDestino, NomeDestino(m_arquivo), QLatin1String(NADA_GRAVADO));
    if (!m_travaDestino->TemArquivo())
        throw EFalhaRecurso(QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2).%3")
                                .arg(NomeDestino(m_arquivo), MotivoErroSistema(ENOENT), QLatin1String(NADA_GRAVADO)));
    if (TemDiarioPendente(m_alvo))
        throw EFalhaRecurso(QStringLiteral("O arquivo \"%1\" tem uma gravação que outro programa deixou pela metade "
                                           "(o diário \"%2\" ao lado dele); abra-o nesse programa, ou em outro "
                                           "programa de SQLite, para que ela seja desfeita, e tente de novo.%3")
                                .arg(NomeDestino(m_arquivo), NomeDestino(m_alvo + QLatin1String(SUFIXO_JOURNAL)),
                                     QLatin1String(NADA_GRAVADO)));
    m_marcaDestino = m_travaDestino->Marca().value_or(QByteArray());
    const auto falhaGravacao = [this](const QFile &para, int erro) {
        return EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                 .arg(NomeDestino(m_arquivo), MotivoGravacao(para, erro)));
    };
    // Into the temporary's own file (its lock stays on it), not a new one,
    // read through the lock's descriptor: a descriptor of the target opened
    // and closed beside it would let the lock go.
    if (m_trava < 0 || ::ftruncate(m_trava, 0) != 0)
        throw falhaGravacao(QFile(m_temporario), errno);
    const int erroCopia = m_travaDestino->CopiarPara(m_trava);
    if (erroCopia < 0)
        throw EFalhaRecurso(QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(m_arquivo), MotivoErroSistema(EIO)));
    if (erroCopia > 0)
        throw falhaGravacao(QFile(m_temporario), erroCopia);
    const QString wal = m_alvo + QLatin1String(SUFIXO_WAL);
    if (!QFileInfo::exists(wal))
        return;
    // A WAL a connection left when it ended without putting it into the
    // file (no connection has it open: the lock is held). Made as the
    // temporary was, its owner's alone: the old file's changes are nobody
    // else's to read while the copy is written. Written unbuffered: a write
    // that fails leaves the system's own cause in errno.
    QFile de(wal);
    if (!de.open(QIODevice::ReadOnly))
        throw EFalhaRecurso(QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(wal), TraduzirTextoSistema(de.errorString())));
    const QString copia = m_temporario + QLatin1String(SUFIXO_WAL);
    errno = 0;
    const int fd = ::open(QFile::encodeName(copia).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw falhaGravacao(QFile(copia), errno);
    QFile para;
    if (!para.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw falhaGravacao(para, errno);
    }
    QByteArray bloco;
    while (!(bloco = de.read(1 << 20)).isEmpty()) {
        errno = 0;
        if (para.write(bloco) != bloco.size())
            throw falhaGravacao(para, errno);
    }
    if (de.error() != QFileDevice::NoError)
        throw EFalhaRecurso(QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(wal), TraduzirTextoSistema(de.errorString())));
}

void TArquivoDestino::Concluir()
{
    // Still under its name (no name left: removed by someone else).
    struct stat aberto {};
    if (m_temporario.isEmpty() || m_trava < 0 || ::fstat(m_trava, &aberto) != 0 || aberto.st_nlink == 0)
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (o arquivo temporário sumiu)")
                                .arg(NomeDestino(m_arquivo)));
    for (const char *sufixo : {SUFIXO_WAL, SUFIXO_JOURNAL})
        if (QFileInfo::exists(m_temporario + QLatin1String(sufixo)))
            throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (a gravação não foi concluída)")
                                    .arg(NomeDestino(m_arquivo)));
    QFile::remove(m_temporario + QLatin1String(SUFIXO_SHM));
    // The file's bytes on the disk before its name moves.
    if (m_trava >= 0 && ::fsync(m_trava) != 0)
        throw EFalhaRecurso(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2)")
                                .arg(NomeDestino(m_arquivo), MotivoGravacao(QFile(m_temporario), errno)));
    if (AoConcluir)
        AoConcluir(m_temporario);
    // What was added to is still the file copied, as it was: a program that
    // does not keep SQLite's locks (or a file system that does not tell
    // them) may have changed it meanwhile.
    if (m_travaDestino && m_travaDestino->TemArquivo()
        && (m_travaDestino->Movido() || m_travaDestino->Marca().value_or(QByteArray()) != m_marcaDestino))
        throw EFalhaRecurso(QStringLiteral("O arquivo \"%1\" foi alterado por outro programa durante a exportação; "
                                           "nada foi gravado.")
                                .arg(NomeDestino(m_arquivo)));
    SubstituirArquivo(m_temporario, m_alvo, m_companheiros, NomeDestino(m_arquivo), m_travaDestino.get());
    m_temporario.clear();
    Descartar();
}

int TArquivoDestino::RemoverAbandonados(const QString &arquivo)
{
    const QFileInfo destino(arquivo);
    return RemoverTemporariosAbandonados(destino.absolutePath(),
                                         QRegularExpression::escape(NomeTemporarioCurto(destino.fileName())));
}

int TArquivoDestino::RemoverAbandonadosDoDestino(const QString &arquivo)
{
    return RemoverTemporariosAbandonadosDoDestino(arquivo);
}

int TArquivoDestino::RemoverAbandonados(const QString &pasta, const QString &padraoNome)
{
    return RemoverTemporariosAbandonados(pasta, padraoNome);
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
