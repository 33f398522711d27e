#include "interchange/logic/PastaIntermediaria.h"

#include "interchange/logic/ImportacaoTexto.h"

#include "data/ArquivoDestino.h"
#include "data/CompanheirosSQLite.h"
#include "data/PastasAbandonadas.h"

#include <QRegularExpression>
#include <QStringList>

#include <unistd.h>


namespace {

bool EhArquivoDaPasta(const QString &nome)
{
    // The intermediate files of the imports and a working copy, each with
    // SQLite's companions, and the marked temporaries they are built in (of
    // this version or an earlier one: nothing else is ever made here).
    static const QRegularExpression proprio(
        QStringLiteral("^(?:\\.?\\.(?:%1)%2(?:%2)?|(?:%1))%3?$")
            .arg(QStringList{QRegularExpression::escape(INTERMEDIARIO_PELVORIN),
                             QRegularExpression::escape(INTERMEDIARIO_PCD),
                             QRegularExpression::escape(INTERMEDIARIO_FUNCEME),
                             QRegularExpression::escape(INTERMEDIARIO_DAEE), QStringLiteral("copia\\.db")}
                     .join(QLatin1Char('|')),
                 PadraoMarcaTemporario(), PadraoSufixosCompanheiros()));
    return proprio.match(nome).hasMatch();
}

} // namespace

int TPastaIntermediaria::RemoverAbandonadas()
{
    // Only a folder of the program's own: it holds the lock file and nothing
    // but the files a run makes there.
    return RemoverPastasAbandonadas(EhArquivoDaPasta, TTravaPasta::Exigida);
}

TPastaIntermediaria::TPastaIntermediaria() : m_pasta((RemoverAbandonadas(), ModeloPastaTemporaria()))
{
    if (m_pasta.isValid())
        m_trava = TravarArquivoExclusivo(m_pasta.filePath(QLatin1String(ARQUIVO_TRAVA_PASTA)), true);
}

TPastaIntermediaria::~TPastaIntermediaria()
{
    // The lock goes last: until the folder is gone it is a live run's.
    if (m_pasta.isValid())
        m_pasta.remove();
    if (m_trava >= 0)
        ::close(m_trava);
}
