#include "data/ArquivoBanco.h"

#include "core/ErrosSistema.h"
#include "core/MensagensSQLite.h"
#include "data/BancosAbertos.h"
#include "data/CaminhoDestino.h"
#include "data/CompanheirosSQLite.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "data/sqlite/ArquivoCamadaSQLite.h"
#include "data/sqlite/DSQLiteNativo.h"
#include "data/VersaoEsquema.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringAlgorithms>
#include <QUrl>

#include <sqlite3.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

QString Nome(const QString &arquivo)
{
    return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
}

QString NaoEhBanco(const QString &arquivo, const QString &motivo)
{
    return QStringLiteral("O arquivo \"%1\" não é um banco de dados do Tarvo (%2).").arg(Nome(arquivo), motivo);
}

// Whether a column's name is RegistroID, letters in any case as Qt folds
// them: an ASCII name (every name of the program's tables) is compared in
// place, with no copy; any other through Qt's folding.
bool EhRegistroID(const char *nome)
{
    if (QtPrivate::isAscii(QLatin1StringView(nome)))
        return qstricmp(nome, "RegistroID") == 0;
    return QString::fromUtf8(nome).compare(QStringLiteral("RegistroID"), Qt::CaseInsensitive) == 0;
}

}  // namespace

int ErroSistemaConexao(const QSqlDatabase &db)
{
    sqlite3 *handle = HandleDeConexao(db);
    return handle ? sqlite3_system_errno(handle) : 0;
}

void GravarWalNoArquivo(TDBanco &banco)
{
    sqlite3 *handle = banco.Conectado() ? HandleSQLite(banco) : nullptr;
    if (!handle)
        return;
    int paginas = 0, copiadas = 0;
    if (sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_TRUNCATE, &paginas, &copiadas) == SQLITE_OK)
        return;
    // SQLite says "disk I/O error" of every failed write: the system names
    // the cause (a full disk, the size a process may write...).
    const int primario = sqlite3_errcode(handle) & 0xFF;
    const int sistema = sqlite3_system_errno(handle);
    if ((primario == SQLITE_IOERR || primario == SQLITE_FULL) && sistema != 0)
        throw ESqlFalha(MotivoErroSistema(sistema));
    throw ESqlFalha(TraduzirMensagemSQLite(QString::fromUtf8(sqlite3_errmsg(handle))));
}

QString LerVersaoSomenteLeitura(const QString &arquivo, QString &erro)
{
    static QAtomicInteger<quint64> contador;
    const QString nome = QStringLiteral("tarvo-conferencia-%1").arg(contador.fetchAndAddOrdered(1));
    QString versao;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        const QString uri = UriSomenteLeitura(arquivo);
        db.setDatabaseName(uri);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            erro = db.lastError().text();
            if (erro.isEmpty())
                erro = QStringLiteral("o arquivo não pôde ser aberto");
        } else if (sqlite3 *handle = HandleDeConexao(db); !PrepararLeituraSomenteLeitura(handle, uri)) {
            erro = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("o arquivo não pôde ser aberto");
            db.close();
        } else {
            try {
                versao = LerVersaoBanco(db);
            } catch (const TExcecao &e) {
                erro = e.Mensagem();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    // A -shm the read made beside a write-protected file in WAL mode.
    AjustarCompanheirosProprios(arquivo);
    return versao;
}


namespace {

// Whether the SQLite file's header says it is in WAL mode (bytes 18 and 19:
// the file format versions, 2 in WAL mode).
bool EmModoWal(const QString &arquivo)
{
    const QByteArray cabecalho = LerInicioArquivo(arquivo, 20);
    return cabecalho.size() == 20 && (cabecalho.at(18) == 2 || cabecalho.at(19) == 2);
}

// Whether the -wal beside the file holds anything (committed changes the
// file itself may lack).
bool WalComConteudo(const QString &arquivo)
{
    const QFileInfo log(arquivo + QLatin1String(SUFIXO_WAL));
    return log.exists() && log.size() > 0;
}

// A file in WAL mode whose -wal holds nothing (or is not there): everything
// is in the file itself.
bool WalSemAlteracoes(const QString &arquivo)
{
    return EmModoWal(arquivo) && !WalComConteudo(arquivo);
}

// The query of a file in WAL mode with changes in its -wal, on a medium
// nobody writes: no -shm can be made beside it, and "immutable" would read
// the file without its -wal (counts the two files do not hold). Read through
// SQLite's VFS without locks (nobody else writes there), the WAL's index in
// the connection's own memory (PrepararLeituraSomenteLeitura).
const QString CONSULTA_WAL_EM_MEMORIA = QStringLiteral("mode=ro&vfs=unix-none");

}  // namespace

bool LeWalEmMemoria(const QString &consulta)
{
    const qsizetype inicio = consulta.indexOf(QLatin1Char('?'));
    const QStringView parametros = inicio < 0 ? QStringView(consulta) : QStringView(consulta).mid(inicio + 1);
    return parametros.split(QLatin1Char('&')).contains(QStringView(u"vfs=unix-none"));
}

bool PrepararLeituraSomenteLeitura(sqlite3 *handle, const QString &consulta)
{
    if (!handle || !LeWalEmMemoria(consulta))
        return handle != nullptr;
    // The -wal is never copied into the file when the connection closes (the
    // file is only read: such a copy would fail, or change a file nobody may
    // change), and the file is taken in exclusive locking mode before its
    // first read, so the WAL's index is built in the connection's memory
    // instead of a -shm beside the file.
    int feito = 0;
    return sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &feito) == SQLITE_OK && feito == 1
        && sqlite3_exec(handle, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SemGravacaoPorTipo(quint64 tipo, bool montagemSomenteLeitura)
{
    switch (tipo) {
    case ISOFS_SUPER_MAGIC:
    case SQUASHFS_MAGIC:
    case CRAMFS_MAGIC:
    case CRAMFS_MAGIC_WEND:
    case EROFS_SUPER_MAGIC_V1:
        return true;
    case UDF_SUPER_MAGIC:
        return montagemSomenteLeitura;
    default:
        return false;
    }
}

namespace {

bool MontadaSomenteLeitura(const QString &pasta)
{
    struct statvfs s {};
    return ::statvfs(QFile::encodeName(pasta).constData(), &s) == 0 && (s.f_flag & ST_RDONLY) != 0;
}

// What a test put in place of the system (TAcessoArquivosTeste).
std::atomic<const TAcessoArquivos *> g_acessoTeste{nullptr};

}  // namespace

const TAcessoArquivos &TAcessoArquivos::Sistema()
{
    static const TAcessoArquivos sistema{
        [](const QString &pasta) {
            struct statfs s {};
            return ::statfs(QFile::encodeName(pasta).constData(), &s) == 0
                && SemGravacaoPorTipo(quint64(s.f_type), MontadaSomenteLeitura(pasta));
        },
        MontadaSomenteLeitura,
        [](const QString &caminho, int modo) {
            return ::faccessat(AT_FDCWD, QFile::encodeName(caminho).constData(), modo, AT_EACCESS) == 0;
        }};
    return sistema;
}

const TAcessoArquivos &TAcessoArquivos::Atual()
{
    const TAcessoArquivos *teste = g_acessoTeste.load();
    return teste ? *teste : Sistema();
}

TAcessoArquivosTeste::TAcessoArquivosTeste(TAcessoArquivos acesso) : m_acesso(std::move(acesso))
{
    g_acessoTeste.store(&m_acesso);
}

TAcessoArquivosTeste::~TAcessoArquivosTeste()
{
    g_acessoTeste.store(nullptr);
}

TLeituraBanco EscolherLeituraBanco(const QString &arquivo, const TAcessoArquivos &acesso, TUsoLeitura uso)
{
    const QFileInfo info(arquivo);
    const QString pasta = info.absolutePath();
    const TLeituraBanco imutavel{QStringLiteral("mode=ro&immutable=1"), QString(), true};
    // Only where nobody can write the file: a mount that is read-only here
    // may be written by others elsewhere, and a file read as unchanging
    // while they write it gives counts it never held and damaged pages.
    // A -wal that came with the file onto such a medium holds committed
    // changes: it is read with the file.
    if (acesso.MidiaSomenteLeitura(pasta)) {
        if (EmModoWal(arquivo) && WalComConteudo(arquivo))
            return {CONSULTA_WAL_EM_MEMORIA, QString(), false, true};
        return imutavel;
    }
    if (!EmModoWal(arquivo))
        return {QStringLiteral("mode=ro"), QString()};
    if (uso == TUsoLeitura::Momento && WalSemAlteracoes(arquivo))
        return imutavel;
    const QString indice = info.absoluteFilePath() + QLatin1String(SUFIXO_SHM);
    const QString nomeIndice = QDir::toNativeSeparators(indice);
    const bool montagem = acesso.MontagemSomenteLeitura(pasta);
    // A -wal holds changes that a copy without it would lose. A folder
    // mounted read-only here takes no file whatever its rights say.
    const QString log = info.absoluteFilePath() + QLatin1String(SUFIXO_WAL);
    const QString copie =
        QStringLiteral("; copie o arquivo%1 para uma pasta com permissão de gravação e use a cópia")
            .arg(QFileInfo(log).size() > 0 ? QStringLiteral(" junto com \"%1\"").arg(QDir::toNativeSeparators(log))
                                           : QString())
        + (montagem ? QString()
                    : QStringLiteral(", ou peça permissão de gravação na pasta \"%1\"").arg(QDir::toNativeSeparators(pasta)));
    if (QFileInfo::exists(indice)) {
        if (acesso.Permite(indice, R_OK))
            return {QStringLiteral("mode=ro"), QString()};
        return {QString(), QStringLiteral("o banco de dados \"%1\" está no modo WAL e o arquivo \"%2\", que sua leitura "
                                          "exige, não pode ser lido")
                               .arg(Nome(arquivo), nomeIndice)
                               + copie};
    }
    if (!montagem && acesso.Permite(pasta, W_OK))
        return {QStringLiteral("mode=ro"), QString()};
    return {QString(), QStringLiteral("o banco de dados \"%1\" está no modo WAL e sua leitura exige o arquivo \"%2\", "
                                      "que não existe e não pode ser criado porque %3")
                           .arg(Nome(arquivo), nomeIndice,
                                montagem ? QStringLiteral("a pasta está montada somente para leitura neste computador")
                                         : QStringLiteral("a pasta não permite gravação"))
                           + copie};
}

QString ConsultaSomenteLeitura(const QString &arquivo)
{
    if (!EmModoWal(arquivo))
        return QStringLiteral("mode=ro");
    if (!WalComConteudo(arquivo))
        return QStringLiteral("mode=ro&immutable=1");
    if (TAcessoArquivos::Atual().MidiaSomenteLeitura(QFileInfo(arquivo).absolutePath()))
        return CONSULTA_WAL_EM_MEMORIA;
    return QStringLiteral("mode=ro");
}

QString UriSomenteLeitura(const QString &arquivo)
{
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    return QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded) + QLatin1Char('?') + ConsultaSomenteLeitura(caminho);
}

namespace {

// The name of the user `uid`, or its number when the system knows none.
QString NomeUsuario(uid_t uid)
{
    struct passwd pw {};
    struct passwd *achado = nullptr;
    std::vector<char> memoria(16384);
    if (::getpwuid_r(uid, &pw, memoria.data(), memoria.size(), &achado) == 0 && achado && achado->pw_name)
        return QString::fromLocal8Bit(achado->pw_name);
    return QString::number(uid);
}

// Whether this process may remove the file `caminho` (a name of its folder):
// the folder takes changes from it, and is not a shared folder whose files
// only their owners remove (the sticky bit), or the file or the folder is
// its own.
bool PodeApagar(const QString &caminho, const struct stat &arquivo)
{
    const QByteArray pasta = QFile::encodeName(QFileInfo(caminho).absolutePath());
    struct stat p {};
    if (::stat(pasta.constData(), &p) != 0 || ::faccessat(AT_FDCWD, pasta.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t eu = ::geteuid();
    return (p.st_mode & S_ISVTX) == 0 || p.st_uid == eu || arquivo.st_uid == eu;
}

struct TCompanheiroProtegido {
    QString caminho;
    struct stat s {};
};

// Why a save into `arquivo` would fail for a -wal or -shm beside it that
// this process may not write (one another user left, or one of its own
// whose rights could not be given back), with what to do; empty when none.
QString MotivoCompanheiroProtegido(const QString &arquivo)
{
    const QString base = QFileInfo(arquivo).absoluteFilePath();
    QList<TCompanheiroProtegido> protegidos;
    for (const char *sufixo : {SUFIXO_SHM, SUFIXO_WAL}) {
        TCompanheiroProtegido c{base + QLatin1String(sufixo)};
        const QByteArray local = QFile::encodeName(c.caminho);
        if (::lstat(local.constData(), &c.s) == 0 && S_ISREG(c.s.st_mode)
            && ::faccessat(AT_FDCWD, local.constData(), R_OK | W_OK, AT_EACCESS) != 0
            && (errno == EACCES || errno == EPERM))
            protegidos << c;
    }
    if (protegidos.isEmpty())
        return QString();
    // A -wal that holds changes the file lacks is named alone, and never
    // to be removed: its owner gives the right, or writes them into the file.
    const TCompanheiroProtegido &ultimo = protegidos.last();
    const bool walComAlteracoes = ultimo.caminho.endsWith(QLatin1String(SUFIXO_WAL)) && ultimo.s.st_size > 0;
    if (walComAlteracoes || protegidos.first().s.st_uid != ultimo.s.st_uid)
        protegidos = {walComAlteracoes ? ultimo : protegidos.first()};
    const bool um = protegidos.size() == 1;
    const uid_t dono = protegidos.first().s.st_uid;
    const QString nomes = um ? QStringLiteral("o arquivo \"%1\" está protegido")
                                   .arg(QDir::toNativeSeparators(protegidos.first().caminho))
                             : QStringLiteral("os arquivos \"%1\" e \"%2\" estão protegidos")
                                   .arg(QDir::toNativeSeparators(protegidos.first().caminho),
                                        QDir::toNativeSeparators(protegidos.last().caminho));
    const QString nele = um ? QStringLiteral("nele") : QStringLiteral("neles");
    const QString dele = um ? QStringLiteral("dele") : QStringLiteral("deles");
    QString fazer;
    if (dono == ::geteuid()) {
        fazer = QStringLiteral("dê permissão de gravação %1 e conecte o banco de dados de novo").arg(nele);
    } else if (walComAlteracoes) {
        fazer = QStringLiteral("ele guarda alterações que ainda não estão no banco de dados; peça ao usuário \"%1\", "
                               "dono dele, que lhe dê permissão de gravação nele")
                    .arg(NomeUsuario(dono));
    } else if (std::all_of(protegidos.cbegin(), protegidos.cend(),
                           [](const TCompanheiroProtegido &c) { return PodeApagar(c.caminho, c.s); })) {
        fazer = QStringLiteral("feche o banco de dados em todos os programas e %1, ou peça ao usuário \"%2\", dono %3, "
                               "que lhe dê permissão de gravação %4")
                    .arg(um ? QStringLiteral("apague esse arquivo") : QStringLiteral("apague esses arquivos"),
                         NomeUsuario(dono), dele, nele);
    } else {
        fazer = QStringLiteral("peça ao usuário \"%1\", dono %2, que %3 apague com o banco de dados fechado em todos "
                               "os programas, ou que lhe dê permissão de gravação %4")
                    .arg(NomeUsuario(dono), dele, um ? QStringLiteral("o") : QStringLiteral("os"), nele);
    }
    return nomes + QStringLiteral(" contra gravação; ") + fazer;
}

}  // namespace

void AjustarCompanheirosProprios(const QString &arquivo)
{
    const QString base = QFileInfo(arquivo).absoluteFilePath();
    const uid_t eu = ::geteuid();
    mode_t novo = 0;
    bool novoLido = false;
    for (const char *sufixo : {SUFIXO_WAL, SUFIXO_SHM}) {
        const QByteArray local = QFile::encodeName(base + QLatin1String(sufixo));
        struct stat s {};
        if (::lstat(local.constData(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_uid != eu || (s.st_mode & S_IWUSR) != 0)
            continue;
        if (!novoLido) {
            novo = ModoArquivoNovo(QFileInfo(base).absolutePath());
            novoLido = true;
        }
        // Written by whom may read it, as far as a new file of the folder is.
        const mode_t modo = s.st_mode & 07777;
        ::chmod(local.constData(), modo | S_IWUSR | (((modo & (S_IRGRP | S_IROTH)) >> 1) & novo));
    }
}

QString MotivoProtecaoGravacao(const QString &arquivo, const TAcessoArquivos &acesso)
{
    const QFileInfo info(arquivo);
    const QString pasta = info.absolutePath();
    // A mount this computer may not write: a medium nobody writes (a CD, a
    // squashfs image), or a folder of a writable file system mounted
    // read-only here (a share, a read-only view of a folder).
    const auto montagem = [&](bool doArquivo) {
        if (acesso.MidiaSomenteLeitura(pasta))
            return doArquivo ? QStringLiteral("o arquivo está numa mídia somente para leitura")
                             : QStringLiteral("a pasta do arquivo está numa mídia somente para leitura");
        return doArquivo ? QStringLiteral("o arquivo está numa pasta montada somente para leitura neste computador")
                         : QStringLiteral("a pasta do arquivo está montada somente para leitura neste computador");
    };
    if (QFileInfo::exists(arquivo) && acesso.MontagemSomenteLeitura(info.absoluteFilePath()))
        return montagem(true);
    // The rights of this process as they stand (an administrator's process
    // that gave up overriding them included), not those of its user: asked
    // of the system, the file never opened (its close would drop the locks
    // this process holds on an open database).
    if (::faccessat(AT_FDCWD, QFile::encodeName(info.absoluteFilePath()).constData(), R_OK | W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS)
            return montagem(true);
        if (errno == EACCES || errno == EPERM)
            return QStringLiteral("o arquivo está protegido contra gravação");
        return QString();
    }
    // The journal and the WAL are files made beside the database.
    if (acesso.MontagemSomenteLeitura(pasta))
        return montagem(false);
    if (::faccessat(AT_FDCWD, QFile::encodeName(pasta).constData(), W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS)
            return montagem(false);
        if (errno == EACCES || errno == EPERM)
            return QStringLiteral("a pasta do arquivo está protegida contra gravação");
    }
    return MotivoCompanheiroProtegido(arquivo);
}

QByteArray LerInicioArquivo(const QString &arquivo, int tamanho, int *erro)
{
    if (erro)
        *erro = 0;
    const auto falha = [&](int codigo) {
        if (erro)
            *erro = codigo != 0 ? codigo : EIO;
        return QByteArray();
    };
    // A -wal or -shm of a database the process has open is no database:
    // opened as one, the file layer would close it at once, and with it the
    // locks the connection holds on it.
    if (EhCompanheiroDeBancoAberto(arquivo))
        return falha(EBUSY);
    sqlite3_vfs *vfs = sqlite3_vfs_find(nullptr);
    if (!vfs)
        return falha(ENOSYS);
    // The name as SQLite opens a database: its links followed first (the
    // file layer itself follows none).
    const QByteArray caminho = QFile::encodeName(QFileInfo(arquivo).absoluteFilePath());
    std::vector<char> completo(size_t(vfs->mxPathname) + 1, 0);
    errno = 0;
    if ((vfs->xFullPathname(vfs, caminho.constData(), int(completo.size()), completo.data()) & 0xFF) != SQLITE_OK)
        return falha(errno);
    const TArquivoCamadaSQLite lido(QByteArray(completo.data()), SQLITE_OPEN_READONLY);
    sqlite3_file *f = lido.Arquivo();
    if (!f)
        return falha(lido.Erro());
    sqlite3_int64 tamanhoArquivo = 0;
    QByteArray bytes;
    int rc = f->pMethods->xFileSize(f, &tamanhoArquivo);
    if (rc == SQLITE_OK) {
        bytes.resize(qsizetype(qMin<sqlite3_int64>(qMax(tamanho, 0), tamanhoArquivo)));
        if (!bytes.isEmpty())
            rc = f->pMethods->xRead(f, bytes.data(), int(bytes.size()), 0);
    }
    if (rc != SQLITE_OK)
        return falha(errno);
    return bytes;
}

TConferenciaArquivoBanco ConferirArquivoBanco(const QString &arquivo)
{
    TConferenciaArquivoBanco r;
    const QFileInfo info(arquivo);
    if (arquivo.trimmed().isEmpty() || !info.exists() || info.isDir()) {
        r.estado = TConferenciaArquivoBanco::Inexistente;
        r.mensagem = QStringLiteral("Arquivo inexistente.\n") + (arquivo.trimmed().isEmpty() ? QString() : Nome(arquivo));
        return r;
    }
    if (info.size() == 0) {
        r.estado = TConferenciaArquivoBanco::Vazio;
        r.mensagem = NaoEhBanco(arquivo, QStringLiteral("o arquivo está vazio"));
        return r;
    }
    if (EhCompanheiroDeBancoAberto(arquivo)) {
        r.estado = TConferenciaArquivoBanco::NaoSQLite;
        r.mensagem = QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2).")
                         .arg(Nome(arquivo), MotivoArquivoDeBancoAberto(arquivo));
        return r;
    }
    int erro = 0;
    const QByteArray cabecalho = LerInicioArquivo(arquivo, 100, &erro);
    if (erro != 0) {
        r.estado = TConferenciaArquivoBanco::NaoSQLite;
        r.mensagem = QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2).").arg(Nome(arquivo), MotivoErroSistema(erro));
        return r;
    }
    static const QByteArray ASSINATURA("SQLite format 3\0", 16);
    if (cabecalho.size() < 100 || !cabecalho.startsWith(ASSINATURA)) {
        r.estado = TConferenciaArquivoBanco::NaoSQLite;
        r.mensagem = NaoEhBanco(arquivo, QStringLiteral("não é um arquivo SQLite"));
        return r;
    }
    QString erroVersao;
    const QString versao = LerVersaoSomenteLeitura(arquivo, erroVersao);
    if (!erroVersao.isEmpty()) {
        r.estado = TConferenciaArquivoBanco::NaoTarvo;
        r.mensagem = NaoEhBanco(arquivo, QStringLiteral("falta a tabela de versão: ") + erroVersao);
        return r;
    }
    r.estado = TConferenciaArquivoBanco::Valido;
    r.versao = versao;
    return r;
}

bool EhArquivoDoBanco(TDBanco &banco, const QString &arquivo)
{
    return TArquivoEmDisco(arquivo).AbertoEm(banco);
}

bool TArquivoEmDisco::AbertoEm(TDBanco &banco)
{
    if (m_arquivo.trimmed().isEmpty() || !banco.Conectado())
        return false;
    // The file SQLite has open, as it resolved the name it was given.
    sqlite3 *handle = HandleSQLite(banco);
    const char *nome = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    if (!nome || !*nome)
        return false;  // not an SQLite file (a server), or an in-memory one
    // The same file on disk: stat follows every link of either name (the
    // answer of their canonical paths) and also tells a hard link or another
    // mount of the folder, in two system calls (one for a path asked again,
    // none for the connection open on the very path looked up: the same name
    // leads to the same file). A name that leads nowhere is no file.
    if (!m_procurado) {
        m_procurado = true;
        m_caminho = QFile::encodeName(m_arquivo);
        struct stat procurado {};
        m_existe = ::stat(m_caminho.constData(), &procurado) == 0;
        m_dispositivo = quint64(procurado.st_dev);
        m_no = quint64(procurado.st_ino);
    }
    if (m_caminho == nome)
        return m_existe;
    struct stat aberto {};
    if (::stat(nome, &aberto) != 0)
        return false;
    return m_existe && quint64(aberto.st_dev) == m_dispositivo && quint64(aberto.st_ino) == m_no;
}

std::optional<qint64> VersaoEsquemaNativa(TDBanco &banco)
{
    const TSessaoSQLitePtr sessao = SessaoSQLite(banco);
    if (!sessao)
        return std::nullopt;
    sqlite3_stmt *st = sessao->Fixo(QStringLiteral("PRAGMA schema_version"));
    const TReiniciarComando reiniciar(st);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return sqlite3_column_int64(st, 0);
    if (rc != SQLITE_DONE)
        throw ESqlFalha(sessao->Erro("PRAGMA schema_version"));
    return -1;
}

QList<TTextoNaoUtf8> TextosNaoUtf8(TDBanco &banco, const QString &tabela)
{
    QList<TTextoNaoUtf8> achados;
    sqlite3 *handle = banco.Conectado() ? HandleSQLite(banco) : nullptr;
    if (!handle)
        return achados;
    // The table's name is the program's own; quoted as an identifier all the same.
    QString nome = tabela;
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QString sql = QStringLiteral("SELECT * FROM \"") + nome + QLatin1Char('"');
    // Kept prepared with the connection's session (a file imported again on
    // the same connection reads its tables without preparing them again);
    // prepared for this call alone without one.
    const TSessaoSQLitePtr sessao = SessaoSQLite(banco);
    sqlite3_stmt *st = nullptr;
    if (sessao) {
        try {
            st = sessao->Fixo(sql);
        } catch (...) {
            return achados;
        }
    } else if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return achados;
    }
    // Reset before it is finalized (the one prepared for this call).
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> avulso(sessao ? nullptr : st, sqlite3_finalize);
    const TReiniciarComando reiniciar(st);
    const int colunas = sqlite3_column_count(st);
    int id = -1;
    for (int c = 0; c < colunas; ++c)
        if (EhRegistroID(sqlite3_column_name(st, c)))
            id = c;
    while (id >= 0 && sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < colunas; ++c) {
            if (sqlite3_column_type(st, c) != SQLITE_TEXT)
                continue;
            const auto *texto = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            // Checked in place: what Qt's UTF-8 decoder would find an error
            // in, without decoding the text into a copy.
            if (!QByteArrayView(texto, sqlite3_column_bytes(st, c)).isValidUtf8())
                achados << TTextoNaoUtf8{sqlite3_column_double(st, id), QString::fromUtf8(sqlite3_column_name(st, c))};
        }
    }
    return achados;
}

namespace {

// A statement prepared for one call, finalized when it goes.
using TComandoAvulso = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

TComandoAvulso Preparar(sqlite3 *handle, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    return TComandoAvulso(st, sqlite3_finalize);
}

// Whether the result code tells a damaged file (the check cannot go on in it).
bool CodigoDeDano(int rc)
{
    const int primario = rc & 0xFF;
    return primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB;
}

// The pages the check's lines name after "page" or "tree" (any case):
// "2nd reference to page 7", "Tree 5 page 9 cell 0: ...", "On tree page 4 ...".
QSet<qint64> PaginasCitadas(const QStringList &linhas)
{
    static const QRegularExpression pagina(QStringLiteral("\\b(?:page|tree)\\s+(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QSet<qint64> paginas;
    for (const QString &linha : linhas)
        for (auto m = pagina.globalMatch(linha); m.hasNext();)
            paginas.insert(m.next().captured(1).toLongLong());
    return paginas;
}

struct TInterrupcao {
    const std::function<bool()> *Parar = nullptr;
    bool Pedida = false;
};

int Interromper(void *dados)
{
    auto *i = static_cast<TInterrupcao *>(dados);
    if (!i->Pedida && (*i->Parar)())
        i->Pedida = true;
    return i->Pedida ? 1 : 0;
}

// Whether the check of one table and its indexes (PRAGMA quick_check of the
// table) finds it damaged; the check of the whole file stops at the first
// page it cannot read as a page of a tree (a page zeroed under a table's
// first page) without a line that names it. Raises on another failure.
bool TabelaDanificada(sqlite3 *handle, const QString &tabela)
{
    // The name is the file's own: quoted as an identifier (a pragma's
    // argument takes no bound value).
    QString nome = tabela;
    nome.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QByteArray sql = (QStringLiteral("PRAGMA main.quick_check(\"") + nome + QStringLiteral("\")")).toUtf8();
    TComandoAvulso st = Preparar(handle, sql.constData());
    if (!st)
        return CodigoDeDano(sqlite3_errcode(handle));
    int rc;
    bool danificada = false;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        danificada = danificada
                     || qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)), "ok") != 0;
    // A stop asked for ends it (its caller tells the run so).
    if ((rc & 0xFF) == SQLITE_INTERRUPT)
        return false;
    if (rc != SQLITE_DONE && !CodigoDeDano(rc))
        throw ESqlFalha(TraduzirMensagemSQLite(QString::fromUtf8(sqlite3_errmsg(handle))));
    return danificada || rc != SQLITE_DONE;
}

}  // namespace

TIntegridadeArquivo ConferirIntegridadeArquivo(TDBanco &banco, const std::function<bool()> &parar)
{
    TIntegridadeArquivo r;
    sqlite3 *handle = banco.Conectado() ? HandleSQLite(banco) : nullptr;
    if (!handle)
        return r;
    // The reason in Portuguese, with no SQL text.
    const auto falha = [&] { return ESqlFalha(TraduzirMensagemSQLite(QString::fromUtf8(sqlite3_errmsg(handle)))); };
    // The first pages of the file's tables and indexes, by page: a page that
    // two of them claim is damage whatever the check says of it.
    QHash<qint64, QStringList> donos;
    {
        static const char *const SQL = "SELECT tbl_name, rootpage FROM main.sqlite_master WHERE rootpage > 0";
        TComandoAvulso st = Preparar(handle, SQL);
        if (!st) {
            if (CodigoDeDano(sqlite3_errcode(handle))) {
                r.Danificado = true;
                return r;
            }
            throw falha();
        }
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            QStringList &tabelas = donos[sqlite3_column_int64(st.get(), 1)];
            const QString tabela = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
            if (!tabelas.contains(tabela))
                tabelas << tabela;
        }
        if (rc != SQLITE_DONE) {
            if (!CodigoDeDano(rc))
                throw falha();
            r.Danificado = true;
        }
    }
    QSet<QString> tabelas;
    for (const QStringList &nomes : std::as_const(donos))
        if (nomes.size() > 1)
            for (const QString &nome : nomes)
                tabelas.insert(nome);
    // Every page once. A stop asked for ends it between pages.
    TInterrupcao interrupcao{&parar};
    if (parar)
        sqlite3_progress_handler(handle, 1000, Interromper, &interrupcao);
    struct TSemInterrupcao {
        sqlite3 *h;
        bool ativo;
        ~TSemInterrupcao()
        {
            if (ativo)
                sqlite3_progress_handler(h, 0, nullptr, nullptr);
        }
    } semInterrupcao{handle, bool(parar)};
    static const char *const VERIFICACAO = "PRAGMA main.quick_check";
    TComandoAvulso st = Preparar(handle, VERIFICACAO);
    if (!st)
        throw falha();
    QStringList linhas;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        linhas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
    if (interrupcao.Pedida) {
        r.Interrompida = true;
        return r;
    }
    if (rc != SQLITE_DONE && !CodigoDeDano(rc))
        throw falha();
    if (rc != SQLITE_DONE || linhas != QStringList{QStringLiteral("ok")})
        r.Danificado = true;
    for (const qint64 pagina : PaginasCitadas(linhas))
        for (const QString &nome : donos.value(pagina))
            tabelas.insert(nome);
    // A damage the check told no table of (it stopped at a page it could
    // not read): each table is checked alone, to name those it is in.
    if (r.Danificado && tabelas.isEmpty()) {
        QSet<QString> vistas;
        for (const QStringList &nomes : std::as_const(donos)) {
            for (const QString &nome : nomes) {
                if (interrupcao.Pedida || vistas.contains(nome))
                    continue;
                vistas.insert(nome);
                if (TabelaDanificada(handle, nome))
                    tabelas.insert(nome);
            }
        }
        if (interrupcao.Pedida) {
            r.Interrompida = true;
            return r;
        }
    }
    if (!tabelas.isEmpty())
        r.Danificado = true;
    r.Tabelas = QStringList(tabelas.cbegin(), tabelas.cend());
    r.Tabelas.sort(Qt::CaseInsensitive);
    return r;
}

namespace {

// Runs BEGIN (inicio) or ROLLBACK on the connection; true when it ran.
bool PassoLeituraContinua(TDBanco &banco, sqlite3 *handle, bool inicio)
{
    const char *sql = inicio ? "BEGIN" : "ROLLBACK";
    // Kept prepared with the connection's session: a connection that reads
    // one file after another (or the same file again) begins and ends its
    // transactions without parsing them each time.
    if (const TSessaoSQLitePtr sessao = SessaoSQLite(banco); sessao && sessao->Handle() == handle) {
        try {
            sqlite3_stmt *st = sessao->Fixo(inicio ? QStringLiteral("BEGIN") : QStringLiteral("ROLLBACK"));
            const TReiniciarComando reiniciar(st);
            return sqlite3_step(st) == SQLITE_DONE;
        } catch (...) {
        }
    }
    return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

TLeituraContinua::TLeituraContinua(TDBanco &banco) : m_banco(banco)
{
    sqlite3 *handle = banco.Conectado() ? HandleSQLite(banco) : nullptr;
    // Only a connection in autocommit mode: a transaction already open is
    // its owner's.
    if (handle && sqlite3_get_autocommit(handle) && PassoLeituraContinua(banco, handle, true))
        m_handle = handle;
}

TLeituraContinua::~TLeituraContinua()
{
    // SQLite may have ended it already (an I/O error rolls back), or the
    // connection gone with it.
    sqlite3 *handle = static_cast<sqlite3 *>(m_handle);
    if (handle && m_banco.Conectado() && HandleSQLite(m_banco) == handle && !sqlite3_get_autocommit(handle))
        PassoLeituraContinua(m_banco, handle, false);
}

