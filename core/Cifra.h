#pragma once
// Cipher of stored passwords: the database password kept in the settings and the
// account passwords of the old form. A password becomes a text of 64 letters
// "A".."P" (CAST-128 on a 32-byte block, two letters per byte, low half first);
// equal passwords give equal texts.
//
// A password goes into the block in the Windows Western code page, as stored
// values always were; a password with a character outside that code page goes
// in as a byte-order mark and UTF-8.
//
// The key is a setting: `ChaveCifraPadrao()` is its default, and the settings
// object hands the configured key to `DefinirChaveCifra`. The routines without a
// key argument use that process-wide key.

#include <QByteArray>
#include <QString>

// Longest password (in bytes of its single-byte form) that survives the cipher;
// longer passwords come back cut to this length.
inline constexpr int TAMANHO_MAXIMO_SENHA_CIFRADA = 32;
// Length of an enciphered password.
inline constexpr int TAMANHO_SENHA_CIFRADA = 64;

// The 16-byte key used when the settings name no other.
QByteArray ChaveCifraPadrao();

// Sets the process-wide key (1 to 16 bytes). Raises EBDadoInvalido for a key of
// another length and keeps the current one. Thread-safe.
void DefinirChaveCifra(const QByteArray &chave);
QByteArray ChaveCifra();

// Enciphers with the process-wide key / with the key given.
QString CifrarSenha(const QString &senha);
QString CifrarSenha(const QString &senha, const QByteArray &chave);

// Deciphers a stored text. A text that is not exactly 64 letters "A".."P", or
// whose deciphered block is not one this cipher produces with the key (another
// key, a damaged value), gives the empty password, never garbage.
QString DecifrarSenha(const QString &armazenada);
QString DecifrarSenha(const QString &armazenada, const QByteArray &chave);

// True when the text has the form of an enciphered password (64 letters "A".."P").
bool EhSenhaCifrada(const QString &texto);

// True when the password comes back whole from the cipher: at most 32 bytes in
// its single-byte form and no control character (which deciphering refuses).
// Dialogs that store a password in the enciphered form use it to refuse others.
bool SenhaCabeNaCifra(const QString &senha);

// Raw CAST-128 block operations (RFC 2144), for the checks of the cipher itself:
// enciphers / deciphers whole 8-byte blocks independently (ECB). The key must
// have 1 to 16 bytes, the data a multiple of 8 bytes; otherwise EBDadoInvalido.
QByteArray Cast128Cifrar(const QByteArray &chave, const QByteArray &dados);
QByteArray Cast128Decifrar(const QByteArray &chave, const QByteArray &dados);
