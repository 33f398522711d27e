#include "data/PastasAbandonadas.h"

#include "data/ArquivoDestino.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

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
        // An empty folder is one being made (its lock comes next), another
        // part's of this program or some other program's that uses the same
        // name: none of them can be told from a run killed between making its
        // folder and making its lock, which left nothing in it. It stays.
        if (arquivos.isEmpty() || (!travada && trava == TTravaPasta::Exigida))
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
