#include "data/VersaoEsquema.h"

#include "core/Etapa.h"

#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/DefinicaoEsquema.h"
#include "data/GeradorEsquema.h"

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

QStringList CompletarIndicesListas(TDBanco &banco)
{
    if (banco.TipoBanco != tbdArquivoAccess || !banco.Conectado() || banco.EmTransacao())
        return {};
    const QSqlDatabase db = banco.Conexao();
    try {
        if (!VersaoAceita(LerVersaoBanco(db)))
            return {};
    } catch (const EFalhaVersao &) {
        return {};
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"));
    q.addBindValue(QStringLiteral("index"));
    if (!q.exec())
        return {};
    QStringList existentes;
    while (q.next())
        existentes << q.value(0).toString().toLower();
    q.finish();

    QStringList feitos, comandos;
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
        for (const TIndiceEsquema &i : t.Indices)
            if (i.SoListas && !existentes.contains(i.Nome.toLower())) {
                feitos << i.Nome;
                comandos << ComandoCriarIndice(TDialetoSQL::SQLite, t, i);
            }
    if (comandos.isEmpty())
        return {};
    // On a large file this takes seconds: the user is told what goes on.
    const TEtapa etapa(ETAPA_INDICES_LISTAS);
    QSqlDatabase conexao = db;
    if (!conexao.transaction())
        return {};
    for (const QString &c : comandos)
        if (!q.exec(c)) {
            conexao.rollback();
            return {};
        }
    if (!conexao.commit()) {
        conexao.rollback();
        return {};
    }
    if (banco.Driver())
        banco.Driver()->AtualizarEstatisticas();
    return feitos;
}
