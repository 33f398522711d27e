/*
 * Counts the process's SQLite connections per file and matches a path against those files and
 * their companions by device and inode. Registering and releasing change one table behind a mutex;
 * a search of it works on a copy of the keys, so no stat runs while the lock is held. The match
 * yields a role, which the public functions turn into a reason text, a yes or no, or an exception.
 */
#include "data/BancosAbertos.h"

#include "data/ArquivoTemporario.h"
#include "data/CompanheirosSQLite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <sys/stat.h>

namespace {

// The open files, each with how many connections have it open.
struct TArquivosAbertos {
    QMutex Mutex;
    // Guarded by Mutex. A count stays at 1 or more: the entry goes when it reaches zero, so the
    // keys alone are the list of open files.
    QHash<QByteArray, int> Conexoes;
};

TArquivosAbertos &Abertos()
{
    static TArquivosAbertos abertos;
    return abertos;
}

// What a file is to an open one: the file itself, or the companion of that
// suffix; nothing when neither.
struct TPapelArquivo {
    bool Banco = false;
    // Borrowed from SUFIXOS_COMPANHEIROS_SQLITE, not owned; Papel sets this or Banco, never both.
    const char *Sufixo = nullptr;
    explicit operator bool() const { return Banco || Sufixo; }
    QString Motivo() const
    {
        if (Banco)
            return QStringLiteral("é o banco de dados aberto");
        if (Sufixo)
            return QStringLiteral("é o arquivo %1 do banco de dados aberto").arg(QLatin1String(Sufixo));
        return QString();
    }
};

// The stat of the file `arquivo` names (a link followed); false when it names none.
bool IdentidadeNoDisco(const QString &arquivo, struct stat &s)
{
    const QByteArray local = QFile::encodeName(arquivo);
    // A NUL inside the name would end it early for stat: "a\0b" would be looked up as "a".
    return !local.isEmpty() && !local.contains('\0') && ::stat(local.constData(), &s) == 0;
}

bool MesmoNo(const QByteArray &caminho, const struct stat &procurado)
{
    // A failed stat counts as no match, as for a companion that does not exist at the moment.
    struct stat s {};
    return ::stat(caminho.constData(), &s) == 0 && s.st_dev == procurado.st_dev && s.st_ino == procurado.st_ino;
}

TPapelArquivo Papel(const QByteArray &aberto, const struct stat &procurado)
{
    TPapelArquivo papel;
    if (aberto.isEmpty())
        return papel;
    if (MesmoNo(aberto, procurado)) {
        papel.Banco = true;
        return papel;
    }
    // Companions come and go while the database is open, so each name is built and looked up anew:
    // "/d/x.db" gives "/d/x.db-wal".
    for (const char *sufixo : SUFIXOS_COMPANHEIROS_SQLITE)
        if (MesmoNo(aberto + sufixo, procurado)) {
            papel.Sufixo = sufixo;
            break;
        }
    return papel;
}

TPapelArquivo PapelEntreAbertos(const QString &arquivo)
{
    struct stat procurado {};
    if (!IdentidadeNoDisco(arquivo, procurado))
        return TPapelArquivo();
    // The list is a snapshot: a file registered after this call is not seen.
    for (const QByteArray &aberto : ArquivosAbertosSQLite())
        if (const TPapelArquivo papel = Papel(aberto, procurado))
            return papel;
    return TPapelArquivo();
}

} // namespace

QList<QByteArray> ArquivosAbertosSQLite()
{
    TArquivosAbertos &a = Abertos();
    const QMutexLocker trava(&a.Mutex);
    return a.Conexoes.keys();
}

void RegistrarArquivoAbertoSQLite(const QByteArray &arquivo)
{
    if (arquivo.isEmpty())
        return;
    TArquivosAbertos &a = Abertos();
    const QMutexLocker trava(&a.Mutex);
    // A new key starts at 0, so the first connection leaves 1.
    ++a.Conexoes[arquivo];
}

void SoltarArquivoAbertoSQLite(const QByteArray &arquivo)
{
    if (arquivo.isEmpty())
        return;
    TArquivosAbertos &a = Abertos();
    const QMutexLocker trava(&a.Mutex);
    const auto i = a.Conexoes.find(arquivo);
    // With two connections the first release leaves 1 and the second erases the entry; a name not
    // registered with these same bytes is ignored.
    if (i != a.Conexoes.end() && --i.value() <= 0)
        a.Conexoes.erase(i);
}

QString MotivoArquivoAberto(const QByteArray &aberto, const QString &arquivo)
{
    struct stat procurado {};
    if (!IdentidadeNoDisco(arquivo, procurado))
        return QString();
    return Papel(aberto, procurado).Motivo();
}

QString MotivoArquivoDeBancoAberto(const QString &arquivo)
{
    return PapelEntreAbertos(arquivo).Motivo();
}

bool EhCompanheiroDeBancoAberto(const QString &arquivo)
{
    return PapelEntreAbertos(arquivo).Sufixo != nullptr;
}

void RecusarLeituraDeBancoAberto(const QString &arquivo)
{
    // Empty also when the path names no file, so a missing file passes here without an exception.
    const QString motivo = MotivoArquivoDeBancoAberto(arquivo);
    if (!motivo.isEmpty())
        throw EFalhaRecurso(QStringLiteral("O arquivo \"%1\" não pode ser lido: %2.")
                                .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()), motivo));
}
