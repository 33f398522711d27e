#include "data/VersaoEsquema.h"

#include "core/Etapa.h"

#include "data/DBanco.h"
#include "data/DDriver.h"
#include "data/DefinicaoEsquema.h"
#include "data/GeradorEsquema.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <optional>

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

namespace {

// An SQLite file of the accepted version, connected and outside a transaction:
// the files whose schema the program completes itself.
bool ArquivoCompletavel(TDBanco &banco)
{
    // A file opened to be read (its medium takes no write) is left as it is.
    if (!banco.Conectado() || !banco.Driver() || !banco.Driver()->EsquemaCompletavel() || banco.EmTransacao()
        || !banco.MotivoSomenteLeitura().isEmpty())
        return false;
    try {
        return VersaoAceita(LerVersaoBanco(banco.Conexao()));
    } catch (const EFalhaVersao &) {
        return false;
    }
}

// The file's objects of the type ("index", "view") by their names in lower
// case, with their statements; false when they cannot be read.
bool ObjetosArquivo(const QSqlDatabase &db, const QString &tipo, QHash<QString, QString> &objetos)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = ?"));
    q.addBindValue(tipo);
    if (!q.exec())
        return false;
    while (q.next())
        objetos.insert(q.value(0).toString().toLower(), q.value(1).toString());
    return true;
}

// The statements in one transaction of the connection; false (nothing
// changed) when one fails. `antes` (when given) is told each statement's
// number (from 1) and their count before it runs.
bool ExecutarJuntos(QSqlDatabase conexao, const QStringList &comandos,
                    const std::function<void(int, int)> &antes = {})
{
    if (!conexao.transaction())
        return false;
    QSqlQuery q(conexao);
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        if (antes)
            antes(int(i) + 1, int(comandos.size()));
        if (!q.exec(comandos[i])) {
            q.finish();
            conexao.rollback();
            return false;
        }
    }
    q.finish();
    if (!conexao.commit()) {
        conexao.rollback();
        return false;
    }
    return true;
}

} // namespace

QStringList AtualizarVisoes(TDBanco &banco)
{
    if (!ArquivoCompletavel(banco))
        return {};
    const QSqlDatabase db = banco.Conexao();
    QHash<QString, QString> existentes;
    if (!ObjetosArquivo(db, QStringLiteral("view"), existentes))
        return {};

    QStringList feitas, comandos;
    for (const TVisaoEsquema &v : DefinicaoEsquema().Visoes) {
        const QString comando = ComandoCriarVisao(TDialetoSQL::SQLite, v);
        const auto e = existentes.constFind(v.Nome.toLower());
        if (e != existentes.constEnd() && *e == comando)
            continue;
        feitas << v.Nome;
        if (e != existentes.constEnd())
            comandos << QStringLiteral("DROP VIEW ") + v.Nome;
        comandos << comando;
    }
    if (comandos.isEmpty() || !ExecutarJuntos(db, comandos))
        return {};
    return feitas;
}

QStringList CompletarIndicesListas(TDBanco &banco)
{
    if (!ArquivoCompletavel(banco))
        return {};
    const QSqlDatabase db = banco.Conexao();
    QHash<QString, QString> existentes;
    if (!ObjetosArquivo(db, QStringLiteral("index"), existentes))
        return {};

    // An index of an earlier make (fewer columns) is made again as it is now.
    QStringList feitos, comandos;
    for (const TTabelaEsquema &t : DefinicaoEsquema().Tabelas)
        for (const TIndiceEsquema &i : t.Indices) {
            if (!i.SoListas)
                continue;
            const QString comando = ComandoCriarIndice(TDialetoSQL::SQLite, t, i);
            const auto e = existentes.constFind(i.Nome.toLower());
            if (e != existentes.constEnd() && *e == comando)
                continue;
            feitos << i.Nome;
            if (e != existentes.constEnd())
                comandos << QStringLiteral("DROP INDEX ") + i.Nome;
            comandos << comando;
        }
    if (comandos.isEmpty())
        return {};
    // On a large file this takes seconds: the user is told what goes on,
    // and how far it is, index by index.
    const TEtapa etapa(ETAPA_INDICES_LISTAS);
    std::optional<TEtapa> passo;
    const bool feito = ExecutarJuntos(db, comandos, [&passo](int numero, int total) {
        passo.reset();
        passo.emplace(EtapaIndicesListas(numero, total));
    });
    passo.reset();
    if (!feito)
        return {};
    if (banco.Driver())
        banco.Driver()->AtualizarEstatisticas();
    return feitos;
}
