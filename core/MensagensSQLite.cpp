#include "core/MensagensSQLite.h"


namespace {

struct TTraducao {
    const char *Ingles;
    const char *Portugues;
};

// Longest first where one holds another.
const TTraducao TRADUCOES[] = {
    {"database disk image is malformed", MSG_BANCO_DANIFICADO},
    {"attempt to write a readonly database", MSG_BANCO_SOMENTE_LEITURA},
    {"database or disk is full", MSG_DISCO_CHEIO},
    {"disk I/O error", MSG_ERRO_DISCO},
    {"file is not a database", MSG_NAO_EH_BANCO},
    {"file is encrypted or is not a database", MSG_NAO_EH_BANCO},
    {"unable to open database file", MSG_ABRIR_BANCO},
};

} // namespace

QString TraduzirMensagemSQLite(const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    // A memo line names no database failure as a rule: it is looked for
    // first, and the Portuguese text made only for the ones it holds.
    QString r = texto;
    for (const TTraducao &t : TRADUCOES)
        if (r.contains(QLatin1StringView(t.Ingles), Qt::CaseInsensitive))
            r.replace(QLatin1StringView(t.Ingles), QString::fromUtf8(t.Portugues), Qt::CaseInsensitive);
    return r;
}

bool FalhaDeGravacaoNoDisco(const QString &mensagem)
{
    for (const char *t : {"database or disk is full", "disk I/O error", "No space left on device", "File too large",
                          MSG_DISCO_CHEIO, MSG_ERRO_DISCO})
        if (mensagem.contains(QString::fromUtf8(t), Qt::CaseInsensitive))
            return true;
    return false;
}

bool FalhaDeArquivoDanificado(const QString &mensagem)
{
    for (const char *t : {"database disk image is malformed", "file is not a database", MSG_BANCO_DANIFICADO,
                          MSG_NAO_EH_BANCO})
        if (mensagem.contains(QString::fromUtf8(t), Qt::CaseInsensitive))
            return true;
    return false;
}
