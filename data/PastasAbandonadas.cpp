#include "data/PastasAbandonadas.h"

#include "data/ArquivoDestino.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The start of the folders' names, as QTemporaryDir names them by default.
QString NomeProgramaPasta()
{
    const QString nome = QCoreApplication::applicationName();
    return nome.isEmpty() ? QStringLiteral("qt_temp") : nome;
}

} // namespace

QString ModeloPastaTemporaria()
{
    return QDir::tempPath() + QLatin1Char('/') + NomeProgramaPasta() + QStringLiteral("-XXXXXX");
}

namespace {

// When this process started (near enough: when the program's libraries were
// loaded). A folder made before it cannot be one this process is making.
const qint64 INICIO_PROCESSO_MS = QDateTime::currentMSecsSinceEpoch();

// An empty folder without its lock is one a run is making (its lock comes
// next) or one of a run killed before it made its lock: the latter when it
// was last changed before this process started.
bool VaziaDeAntes(const QString &pasta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0)
        return false;
    const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return ms < INICIO_PROCESSO_MS;
}

} // namespace

int RemoverPastasAbandonadas(const std::function<bool(const QString &nome)> &proprio, TTravaPasta trava)
{
    const QDir temporaria(QDir::tempPath());
    const QRegularExpression nome(
        QStringLiteral("^%1-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(NomeProgramaPasta())));
    const QString arquivoTrava = QString::fromLatin1(ARQUIVO_TRAVA_PASTA);
    int removidas = 0;
    for (const QString &pasta : temporaria.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!nome.match(pasta).hasMatch())
            continue;
        const QDir d(temporaria.filePath(pasta));
        const QStringList arquivos = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const bool travada = arquivos.contains(arquivoTrava);
        if (arquivos.isEmpty()) {
            // Left empty by a run killed before it made its lock; a folder
            // just made by a live run stays.
            if (VaziaDeAntes(d.path()) && QDir().rmdir(d.path()))
                ++removidas;
            continue;
        }
        // Another kind's, or of something else.
        if (!travada && trava == TTravaPasta::Exigida)
            continue;
        bool soProprios = true;
        for (const QString &a : arquivos)
            soProprios = soProprios && (a == arquivoTrava || proprio(a));
        if (!soProprios)
            continue;
        int descritor = -1;
        if (travada) {
            descritor = TravarArquivoExclusivo(d.filePath(arquivoTrava));
            if (descritor < 0)
                continue;  // a live run's
        }
        // The lock file last: until the folder is gone it is a run's.
        for (const QString &a : arquivos)
            if (a != arquivoTrava)
                QFile::remove(d.filePath(a));
        if (travada)
            QFile::remove(d.filePath(arquivoTrava));
        if (descritor >= 0)
            ::close(descritor);
        if (QDir().rmdir(d.path()))
            ++removidas;
    }
    return removidas;
}
