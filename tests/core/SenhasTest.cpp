#include "core/Senhas.h"
#include "core/Cifra.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
// PBKDF2-HMAC-SHA256 of "Água-1" (UTF-8), salt 01 02 .. 0C, 600 000 iterations,
// computed by another implementation.
const QString HASH_CONHECIDO = QStringLiteral("P1$AQIDBAUGBwgJCgsM$4yYb0FDdFFvI0vmtweeIT15cVACkcpBGQnp1qc6sqWk");
} // namespace

TEST(Senhas, FormaDoHash)
{
    const QString h = GerarHashSenha("correta");
    EXPECT_LE(h.size(), 64);
    EXPECT_TRUE(QRegularExpression("^P1\\$[A-Za-z0-9+/]{16}\\$[A-Za-z0-9+/]{43}$").match(h).hasMatch())
        << qPrintable(h);
    EXPECT_FALSE(SenhaEmFormaAntiga(h));
    // A fresh salt every time.
    EXPECT_NE(GerarHashSenha("correta"), h);
}

TEST(Senhas, ConfereOHashGerado)
{
    const QString h = GerarHashSenha("correta");
    EXPECT_TRUE(ConferirSenha("correta", h));
    EXPECT_FALSE(ConferirSenha("Correta", h));
    EXPECT_FALSE(ConferirSenha("correta ", h));
    EXPECT_FALSE(ConferirSenha("", h));

    const QString vazia = GerarHashSenha("");
    EXPECT_TRUE(ConferirSenha("", vazia));
    EXPECT_FALSE(ConferirSenha("x", vazia));

    // No length limit: a long password is not cut.
    const QString longa(100, 'z');
    const QString hl = GerarHashSenha(longa);
    EXPECT_TRUE(ConferirSenha(longa, hl));
    EXPECT_FALSE(ConferirSenha(longa.left(99), hl));
}

TEST(Senhas, ValorConhecidoEFormasUnicode)
{
    EXPECT_TRUE(ConferirSenha(QString::fromUtf8("Água-1"), HASH_CONHECIDO));
    // The same text typed with a combining accent is the same password.
    EXPECT_TRUE(ConferirSenha(QString::fromUtf8("A\u0301gua-1"), HASH_CONHECIDO));
    EXPECT_FALSE(ConferirSenha("Agua-1", HASH_CONHECIDO));
}

TEST(Senhas, FormaAntigaCifrada)
{
    const QString antiga = CifrarSenha("velha");
    EXPECT_TRUE(SenhaEmFormaAntiga(antiga));
    EXPECT_TRUE(ConferirSenha("velha", antiga));
    EXPECT_FALSE(ConferirSenha("velh", antiga));
    EXPECT_FALSE(ConferirSenha("", antiga));

    EXPECT_TRUE(ConferirSenha("", CifrarSenha("")));
    EXPECT_FALSE(ConferirSenha("a", CifrarSenha("")));

    // Long passwords were stored cut; the full password still logs in.
    const QString longa = "uma senha bem comprida com 40 caracteres";
    ASSERT_EQ(longa.size(), 40);
    EXPECT_TRUE(ConferirSenha(longa, CifrarSenha(longa)));
}

TEST(Senhas, ValorArmazenadoInvalidoNaoConfereComNada)
{
    const QString h = GerarHashSenha("abc");
    const QString casos[] = {
        QString(),
        "abc",                                   // never compared as clear text
        "P1$",
        "P1$$",
        h.left(h.size() - 1),                    // hash one character short
        h + "A",
        "P2" + h.mid(2),                         // unknown scheme
        h.left(3) + "!" + h.mid(4),              // not base64
        h.section('$', 0, 1) + "$" + h.section('$', 2, 2) + "$x",
        QString(64, 'A'),                        // old form, but no password enciphers to it
        CifrarSenha("abc").toLower(),
    };
    for (const QString &s : casos) {
        EXPECT_FALSE(ConferirSenha("abc", s)) << qPrintable(s);
        EXPECT_FALSE(ConferirSenha("", s)) << qPrintable(s);
    }
    EXPECT_FALSE(SenhaEmFormaAntiga(QString()));
    EXPECT_FALSE(SenhaEmFormaAntiga(QString(63, 'A')));
}

// The client proof of RFC 7677's SCRAM-SHA-256 exchange ("user", "pencil"),
// and one that a changed password, salt or message does not give.
TEST(Senhas, ProvaScramDoExemploDaRfc)
{
    const QByteArray sal = QByteArray::fromBase64("W22ZaJ0SNY7soEsUEjb6gQ==");
    const QByteArray mensagem = QByteArrayLiteral(
        "n=user,r=rOprNGfwEbeRWgbNEkqO,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,"
        "s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096,c=biws,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0");
    const QByteArray esperada = QByteArray::fromBase64("dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ=");
    EXPECT_EQ(ProvaScram(QStringLiteral("pencil"), sal, 4096, mensagem), esperada);
    EXPECT_NE(ProvaScram(QStringLiteral("pencil!"), sal, 4096, mensagem), esperada);
    EXPECT_NE(ProvaScram(QStringLiteral("pencil"), sal, 4095, mensagem), esperada);
    EXPECT_NE(ProvaScram(QStringLiteral("pencil"), sal, 4096, mensagem + "x"), esperada);
}
