#pragma once
// SQLite's own English failure texts as the user reads them: the few that
// tell the user something about the file or the disk are said in Portuguese
// in every ERRO and AVISO line of a memo (TAcompanhamento) and in the
// messages of the file writers, and the writers and readers of files tell
// them apart by these texts.

#include <QList>
#include <QString>

inline constexpr const char *MSG_BANCO_DANIFICADO = "o arquivo de banco de dados está danificado";
inline constexpr const char *MSG_BANCO_SOMENTE_LEITURA =
    "o banco de dados está somente para leitura (arquivo ou pasta protegidos contra gravação)";
inline constexpr const char *MSG_DISCO_CHEIO = "o disco está cheio";
inline constexpr const char *MSG_ERRO_DISCO = "erro de leitura ou gravação no disco";
inline constexpr const char *MSG_NAO_EH_BANCO = "o arquivo não é um banco de dados";
inline constexpr const char *MSG_ABRIR_BANCO = "não foi possível abrir o arquivo de banco de dados";

// The text with each of SQLite's English sentences about the file or the
// disk replaced by its Portuguese form ("database disk image is malformed" ->
// MSG_BANCO_DANIFICADO, "database or disk is full" -> MSG_DISCO_CHEIO, ...);
// any other text as it is.
QString TraduzirMensagemSQLite(const QString &texto);
// False when the text holds none of the English texts: TraduzirMensagemSQLite
// gives it as it is.
bool TalvezMensagemSQLite(QStringView texto);
// The same translation with no first look for the English texts: every text
// goes through each of them (what the quick look must never change).
QString TraduzirMensagemSQLiteCompleta(const QString &texto);
// Every English text (as written in the translations, any case) whose
// presence sends a text through the translations: a text with none of them
// is translated as it is.
QList<QLatin1StringView> TextosInglesesSQLite();

class QFileDevice;

// Why the file could not be opened, read or written, in Portuguese (Qt's own
// errorString() is English): "o arquivo não existe", "sem permissão para ler
// o arquivo"...
QString MotivoFalhaArquivo(const QFileDevice &arquivo);

// The failure's message says the disk (or the size a process may write)
// took no more: a writer stops at the first one.
bool FalhaDeGravacaoNoDisco(const QString &mensagem);
// The failure's message says that the file is damaged (or not a database).
bool FalhaDeArquivoDanificado(const QString &mensagem);
