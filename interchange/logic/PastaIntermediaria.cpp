#include "interchange/logic/PastaIntermediaria.h"

#include "interchange/logic/ImportacaoTexto.h"

#include "data/ArquivoDestino.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

#include <algorithm>

namespace {

// The lock file of a run's folder: the name the working copies' folders use.
const QString &NomeTravaPasta()
{
    static const QString nome = QStringLiteral("trava");
    return nome;
}

// The start of the folders' names, as QTemporaryDir names them by default.
QString NomePrograma()
{
    const QString nome = QCoreApplication::applicationName();
    return nome.isEmpty() ? QStringLiteral("qt_temp") : nome;
}

bool EhArquivoDaPasta(const QString &nome)
{
    // The lock, the intermediate files of the imports and a working copy,
    // each with SQLite's companions, and the marked temporaries they are
    // built in.
    static const QRegularExpression proprio(
        QStringLiteral("^(?:%1|\\.?\\.(?:%2)%3[A-Za-z0-9]{6}(?:%3[A-Za-z0-9]{6})?|(?:%2))(?:-journal|-wal|-shm)?$")
            .arg(QRegularExpression::escape(NomeTravaPasta()),
                 QStringList{QRegularExpression::escape(INTERMEDIARIO_PELVORIN),
                             QRegularExpression::escape(INTERMEDIARIO_PCD),
                             QRegularExpression::escape(INTERMEDIARIO_FUNCEME),
                             QRegularExpression::escape(INTERMEDIARIO_DAEE), QStringLiteral("copia\\.db")}
                     .join(QLatin1Char('|')),
                 QRegularExpression::escape(QLatin1String(MARCA_TEMPORARIO))));
    return proprio.match(nome).hasMatch();
}

} // namespace

int TPastaIntermediaria::RemoverAbandonadas()
{
    const QDir temporaria(QDir::tempPath());
    const QRegularExpression nome(QStringLiteral("^%1-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(NomePrograma())));
    int removidas = 0;
    for (const QString &pasta : temporaria.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!nome.match(pasta).hasMatch())
            continue;
        const QDir d(temporaria.filePath(pasta));
        // Only a folder of the program's own: it holds the lock file and
        // nothing but the files a run makes there.
        const QStringList arquivos = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!arquivos.contains(NomeTravaPasta())
            || !std::all_of(arquivos.cbegin(), arquivos.cend(), EhArquivoDaPasta))
            continue;
        const int trava = TravarArquivoExclusivo(d.filePath(NomeTravaPasta()));
        if (trava < 0)
            continue;  // a live run's
        for (const QString &a : arquivos)
            if (a != NomeTravaPasta())
                QFile::remove(d.filePath(a));
        QFile::remove(d.filePath(NomeTravaPasta()));
        ::close(trava);
        if (QDir().rmdir(d.path()))
            ++removidas;
    }
    return removidas;
}

TPastaIntermediaria::TPastaIntermediaria()
    : m_pasta((RemoverAbandonadas(), QDir::tempPath() + QLatin1Char('/') + NomePrograma() + QStringLiteral("-XXXXXX")))
{
    if (m_pasta.isValid())
        m_trava = TravarArquivoExclusivo(m_pasta.filePath(NomeTravaPasta()), true);
}

TPastaIntermediaria::~TPastaIntermediaria()
{
    // The lock goes last: until the folder is gone it is a live run's.
    if (m_pasta.isValid())
        m_pasta.remove();
    if (m_trava >= 0)
        ::close(m_trava);
}
