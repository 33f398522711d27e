#include "core/MensagensSQLite.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>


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
    // What Qt's driver adds after the database's own text.
    {"Unable to execute statement", "não foi possível executar o comando"},
    {"Unable to fetch row", "não foi possível ler a linha"},
    {"Error opening database", "erro ao abrir o banco de dados"},
    {"Unable to begin transaction", "não foi possível iniciar a transação"},
    {"Unable to commit transaction", "não foi possível confirmar a transação"},
    {"Unable to rollback transaction", "não foi possível desfazer a transação"},
};

struct TTraducaoPadrao {
    const char *Padrao;
    const char *Portugues;
};

// The texts that name a table of the file (what an upgrade step or a file of
// another kind meets).
const TTraducaoPadrao PADROES[] = {
    {"no such table: ([^\\s,;]+)", "a tabela \\1 não existe"},
    {"table ([^\\s,;]+) already exists", "a tabela \\1 já existe"},
    {"no such view: ([^\\s,;]+)", "a visão \\1 não existe"},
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
    // Only texts that may hold one of them go through the patterns.
    if (r.contains(QLatin1String("no such "), Qt::CaseInsensitive)
        || r.contains(QLatin1String("already exists"), Qt::CaseInsensitive)) {
        static const QList<QRegularExpression> padroes = [] {
            QList<QRegularExpression> l;
            for (const TTraducaoPadrao &p : PADROES)
                l << QRegularExpression(QString::fromUtf8(p.Padrao), QRegularExpression::CaseInsensitiveOption);
            return l;
        }();
        for (qsizetype i = 0; i < padroes.size(); ++i)
            r.replace(padroes.at(i), QString::fromUtf8(PADROES[i].Portugues));
    }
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

QString MotivoFalhaArquivo(const QFileDevice &arquivo)
{
    const QString nome = arquivo.fileName();
    switch (arquivo.error()) {
    case QFileDevice::NoError:
        return QString();
    case QFileDevice::PermissionsError:
        return QStringLiteral("sem permissão para usar o arquivo");
    case QFileDevice::OpenError:
        if (!nome.isEmpty() && !QFileInfo::exists(nome))
            return QStringLiteral("o arquivo não existe");
        if (QFileInfo(nome).isDir())
            return QStringLiteral("é uma pasta, não um arquivo");
        if (!nome.isEmpty() && !QFileInfo(nome).isReadable())
            return QStringLiteral("sem permissão para ler o arquivo");
        return QStringLiteral("não foi possível abrir o arquivo");
    case QFileDevice::ReadError:
        return QStringLiteral("erro de leitura do arquivo");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("erro de gravação do arquivo (o disco pode estar cheio)");
    default:
        return QStringLiteral("não foi possível usar o arquivo");
    }
}
