#include "data/VersaoEsquema.h"

#include "data/DefinicaoEsquema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

QString LerVersaoBanco(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT Versao FROM Versao")))
        throw EFalhaVersao(QStringLiteral("Falha ao ler a versão do banco de dados (%1)").arg(q.lastError().text()));
    if (!q.next())
        throw EFalhaVersao(QStringLiteral("Falha ao ler a versão do banco de dados (tabela Versao vazia)"));
    return q.value(0).toString();
}

QString VersaoComparada(const QString &versao)
{
    return versao.left(5);
}

bool VersaoAceita(const QString &versao)
{
    return VersaoComparada(versao) == VersaoComparada(QString::fromLatin1(VERSAO_ESQUEMA));
}
