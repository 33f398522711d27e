#include "data/SenhasProvisorio.h"
#include <QCryptographicHash>
#include <QRandomGenerator>
QString GerarHashSenha(const QString &senha)
{
    const QByteArray sal = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    return QStringLiteral("T$") + QString::fromLatin1(sal) + QLatin1Char('$')
        + QString::fromLatin1(QCryptographicHash::hash(sal + senha.toUtf8(), QCryptographicHash::Sha256).toHex());
}
bool ConferirSenha(const QString &senha, const QString &armazenada)
{
    const QStringList p = armazenada.split(QLatin1Char('$'));
    if (p.size() != 3 || p.at(0) != QLatin1String("T"))
        return false;
    return QString::fromLatin1(QCryptographicHash::hash(p.at(1).toLatin1() + senha.toUtf8(), QCryptographicHash::Sha256).toHex())
        == p.at(2);
}
