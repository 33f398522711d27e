/*
 * Stores a password as "T$salt$digest", the digest being the Base64 SHA-256 of the salt followed
 * by the UTF-8 password, and checks one by hashing it again with the stored salt.
 */
#include "data/SenhasProvisorio.h"
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>
namespace {
QString Resumo(const QByteArray &sal, const QString &senha)
{
    return QString::fromLatin1(QCryptographicHash::hash(sal + senha.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::OmitTrailingEquals));
}
}
QString GerarHashSenha(const QString &senha)
{
    const QByteArray sal = QByteArray::number(QRandomGenerator::global()->generate(), 16);
    return QStringLiteral("T$") + QString::fromLatin1(sal) + QLatin1Char('$') + Resumo(sal, senha);
}
bool ConferirSenha(const QString &senha, const QString &armazenada)
{
    // Neither hex nor Base64 contains "$", so a value made by GerarHashSenha splits into exactly
    // three parts.
    const QStringList p = armazenada.split(QLatin1Char('$'));
    return p.size() == 3 && p.at(0) == QLatin1String("T") && Resumo(p.at(1).toLatin1(), senha) == p.at(2);
}
