#pragma once
// Account passwords. New and changed passwords are kept as a salted
// PBKDF2-HMAC-SHA256 hash in a self-describing text:
//
//     P1$<salt>$<hash>
//
// "P1" names the scheme: 12 random bytes of salt, 600 000 iterations of
// PBKDF2-HMAC-SHA256 over the password in UTF-8 (Unicode normalisation form C),
// 32 bytes of hash; salt and hash in standard base64 without the trailing "=".
// The text has 63 characters and fits the 64-character column.
//
// Accounts of older databases hold the 64-letter enciphered form (core/Cifra.h);
// it is still accepted until the password is next changed.

#include <QString>

inline constexpr int ITERACOES_HASH_SENHA = 600000;

// A new hash of the password, with a fresh random salt: two calls with the same
// password give different texts.
QString GerarHashSenha(const QString &senha);

// True when the password matches the stored value, in either form. Any other
// stored value (empty, damaged, an unknown scheme) matches no password.
bool ConferirSenha(const QString &senha, const QString &armazenada);

// True when the stored value is in the old enciphered form and should be
// replaced by a hash the next time the password is set.
bool SenhaEmFormaAntiga(const QString &armazenada);

// The SCRAM-SHA-256 verifier of a password, as a PostgreSQL server keeps it
// ("SCRAM-SHA-256$4096:<salt>$<StoredKey>:<ServerKey>", RFC 5802 and 7677):
// a server role's password is set with it, so the password itself never
// reaches the server, its statements or its log. The password goes through
// SASLprep as the server takes it (RFC 4013; the password as typed when it
// holds a character SASLprep prohibits). A fresh random salt each time.
QString VerificadorScram(const QString &senha);
// The same with the salt and iteration count given (tests).
QString VerificadorScram(const QString &senha, const QByteArray &sal, int iteracoes);
// The proof that whoever sends it knows the password, as SCRAM's client
// proof (RFC 5802): the client key the password gives with the salt and
// iteration count of its verifier, added by exclusive or to the HMAC of
// mensagem under the stored key. It holds neither the password nor a key, and
// proves nothing for another message: the server gives one of its own for
// each session and checks the proof against the verifier it keeps.
QByteArray ProvaScram(const QString &senha, const QByteArray &sal, int iteracoes, const QByteArray &mensagem);
// The bytes SCRAM derives its keys from (SASLprep of the password, in UTF-8).
QByteArray SenhaSaslPrep(const QString &senha);
