#pragma once
// The files SQLite keeps beside a database file, each named after it with a
// suffix: the write-ahead log, the log's shared index and the rollback
// journal of a write in progress. Everything that removes, copies, refuses or
// recognises them takes their names from here.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <array>

inline constexpr char SUFIXO_WAL[] = "-wal";
inline constexpr char SUFIXO_SHM[] = "-shm";
inline constexpr char SUFIXO_JOURNAL[] = "-journal";

// All of them, in the order they are removed: the log, its index, the journal.
inline constexpr std::array<const char *, 3> SUFIXOS_COMPANHEIROS_SQLITE{SUFIXO_WAL, SUFIXO_SHM, SUFIXO_JOURNAL};

// The paths of the companions of `arquivo`, in that order.
inline QStringList CompanheirosSQLite(const QString &arquivo)
{
    QStringList caminhos;
    for (const char *sufixo : SUFIXOS_COMPANHEIROS_SQLITE)
        caminhos << arquivo + QLatin1StringView(sufixo);
    return caminhos;
}

// The file whose companion `caminho` would be (`caminho` without its
// suffix); empty when the name ends in none of them.
inline QString ArquivoDoCompanheiro(const QString &caminho)
{
    for (const char *sufixo : SUFIXOS_COMPANHEIROS_SQLITE) {
        const QLatin1StringView s(sufixo);
        if (caminho.size() > s.size() && caminho.endsWith(s))
            return caminho.left(caminho.size() - s.size());
    }
    return QString();
}

// A group of a regular expression that matches any one of the suffixes:
// "(?:-wal|-shm|-journal)" (none of them holds a character the syntax uses).
inline QString PadraoSufixosCompanheiros()
{
    QStringList alternativas;
    for (const char *sufixo : SUFIXOS_COMPANHEIROS_SQLITE)
        alternativas << QLatin1StringView(sufixo);
    return QStringLiteral("(?:") + alternativas.join(QLatin1Char('|')) + QLatin1Char(')');
}
