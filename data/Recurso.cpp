#include "data/Recurso.h"

#include "core/Constantes.h"
#include "core/ErrosSistema.h"
#include "core/MensagensSQLite.h"
#include "core/Recursos.h"
#include "core/Senhas.h"
#include "data/ArquivoDestino.h"
#include "data/DefinicaoEsquema.h"
#include "data/GeradorEsquema.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString nomeConexaoUnico()
{
    static QAtomicInteger<quint64> contador;
    return QStringLiteral("tarvo_recurso_%1").arg(contador.fetchAndAddOrdered(1));
}

// The cause of SQLite's failure `erro` while the new database is built, in
// Portuguese: the system's own where SQLite tells only that the disk failed
// ("disk I/O error" of a write past the size a process may write), else
// SQLite's own text, never the driver's sentence about the statement ("Unable
// to fetch row": a statement that writes reads no row) nor the statement.
QString CausaFalhaCriacao(const QSqlDatabase &db, const QSqlError &erro)
{
    const QString sqlite = erro.databaseText().trimmed().isEmpty() ? erro.text() : erro.databaseText();
    const QString sistema = MotivoGravacaoConexao(db, sqlite);
    return sistema.isEmpty() ? TraduzirMensagemSQLite(sqlite) : sistema;
}

// The failure while the new database `nome` is built, in one sentence
// naming the file and the cause.
EFalhaRecurso FalhaCriacaoBanco(const QString &nome, const QString &causa)
{
    return EFalhaRecurso(QStringLiteral("Falha ao criar o banco de dados \"%1\" (%2)").arg(nome, causa));
}

EFalhaRecurso FalhaCriacaoBanco(const QSqlDatabase &db, const QSqlError &erro, const QString &nome)
{
    return FalhaCriacaoBanco(nome, CausaFalhaCriacao(db, erro));
}

// Builds the database in `caminho` (an empty file) in one transaction; `nome`
// is the file the messages name (the user's target; `caminho` when empty).
// The connection is closed and removed on every exit, so the file is free
// to be renamed or deleted afterwards.
void construirBanco(const QString &caminho, const std::function<void(QSqlDatabase &)> &complemento,
                    const QString &nomeDestino, int tamanhoPagina = 0, bool comIndicesListas = true)
{
    const QString nome = QDir::toNativeSeparators(QFileInfo(nomeDestino.isEmpty() ? caminho : nomeDestino).absoluteFilePath());
    struct Remover {
        QString nome;
        ~Remover() { QSqlDatabase::removeDatabase(nome); }
    } remover{nomeConexaoUnico()};
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), remover.nome);
    struct Fechar {
        QSqlDatabase &db;
        ~Fechar() { db.close(); }
    } fechar{db};
    db.setDatabaseName(caminho);
    if (!db.open())
        throw FalhaCriacaoBanco(db, db.lastError(), nome);
    // The page size goes before the first table: it is fixed once a page is written.
    if (tamanhoPagina > 0) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA page_size=%1").arg(tamanhoPagina)))
            throw FalhaCriacaoBanco(db, q.lastError(), nome);
    }
    if (!db.transaction())
        throw FalhaCriacaoBanco(db, db.lastError(), nome);
    try {
        // The schema as CriarEsquema makes it. The first table writes the
        // journal: a disk that takes nothing fails here, said as the
        // commit's failure would be (the file and the cause, no statement).
        QSqlQuery q(db);
        for (const QString &cmd : ComandosEsquema(TDialetoSQL::SQLite, comIndicesListas))
            if (!q.exec(cmd))
                throw FalhaCriacaoBanco(db, q.lastError(), nome);
        q.finish();
        if (complemento)
            complemento(db);
        if (!db.commit())
            throw FalhaCriacaoBanco(db, db.lastError(), nome);
    } catch (...) {
        db.rollback();
        throw;
    }
}

} // namespace

void ConferirContaAdministrador(const QString &conta, const QString &senha)
{
    const QString nome = conta.trimmed();
    if (nome.isEmpty())
        throw EUDadoInvalido(QStringLiteral("Informe a conta do administrador."));
    if (nome.size() > 64)
        throw EUDadoInvalido(QStringLiteral("A conta do administrador deve ter no máximo 64 caracteres."));
    if (senha.isEmpty())
        throw EUDadoInvalido(QStringLiteral("Informe a senha do administrador."));
}

namespace {

void conferirAdministrador(const QString &conta, const QString &senha)
{
    ConferirContaAdministrador(conta, senha);
}

// Builds a new database file by the rule of the files a user names
// (data/ArquivoDestino.h): into the rule's temporary beside the target, put
// in place in one rename with the rule's lock, so that a failure never leaves
// a half file and a database another connection has open is not replaced.
void escreverAtomico(const QString &arquivo, const std::function<void(const QString &)> &escrever)
{
    TArquivoDestino destino(arquivo, TCompanheirosDestino::Remover);
    escrever(destino.Temporario());
    destino.Concluir();
}

} // namespace

void CriarEsquema(QSqlDatabase &db, TDialetoSQL dialeto, bool comIndicesListas)
{
    QSqlQuery q(db);
    for (const QString &cmd : ComandosEsquema(dialeto, comIndicesListas))
        if (!q.exec(cmd))
            throw EFalhaRecurso(QStringLiteral("Falha ao criar o banco de dados (%1: %2)")
                                    .arg(cmd.simplified().left(60), TraduzirMensagemSQLite(q.lastError().text())));
}

void CriarArquivoBanco(const QString &arquivo, const std::function<void(QSqlDatabase &)> &complemento)
{
    TArquivoDestino destino(arquivo, TCompanheirosDestino::Remover);
    construirBanco(destino.Temporario(), complemento, arquivo);
    destino.Concluir();
}

void CriarBancoNoArquivo(const QString &arquivo, const std::function<void(QSqlDatabase &)> &complemento,
                         const QString &destino)
{
    construirBanco(arquivo, complemento, destino);
}

void CriarArquivoIntermediario(const QString &arquivo, int tamanhoPagina)
{
    escreverAtomico(arquivo, [&](const QString &caminho) { construirBanco(caminho, {}, arquivo, tamanhoPagina, false); });
}

void ExtrairRecurso(const QString &recurso, const QString &arquivo)
{
    if (recurso.compare(QLatin1String(RECURSO_BANCO), Qt::CaseInsensitive) == 0) {
        TArquivoDestino destino(arquivo, TCompanheirosDestino::Remover);
        CriarBancoNoArquivo(destino.Temporario(), {}, arquivo);
        destino.Concluir();
        return;
    }
    IniciarRecursos();
    QFile origem(QStringLiteral(":/") + recurso);
    if (recurso.isEmpty() || !origem.exists() || !origem.open(QIODevice::ReadOnly))
        throw EFalhaRecurso(QStringLiteral("Recurso \"%1\" não encontrado.").arg(recurso));
    GravarArquivoDestino(arquivo, origem.readAll());
}

void InserirAdministrador(QSqlDatabase &db, const QString &conta, const QString &senha)
{
    conferirAdministrador(conta, senha);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Usuario (UsuarioID, TipoUsuario, Nome, Conta, Senha) VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(1.0);
    q.addBindValue(NIVEL_USUARIO_ADMINISTRADOR);
    q.addBindValue(QStringLiteral("Administrador"));
    q.addBindValue(conta.trimmed());
    q.addBindValue(GerarHashSenha(senha)); // account password scheme of core/Senhas.h
    if (!q.exec())
        throw EFalhaRecurso(QStringLiteral("Falha ao criar o administrador (%1)").arg(q.lastError().text()));
}

void CriarBancoNovo(const QString &arquivo, const QString &conta, const QString &senha)
{
    conferirAdministrador(conta, senha); // before any file is touched
    CriarArquivoBanco(arquivo, [&](QSqlDatabase &db) { InserirAdministrador(db, conta, senha); });
}

void CriarBancoNovoDestino(const QString &arquivo, const QString &conta, const QString &senha)
{
    ConferirContaAdministrador(conta, senha);  // before any file is touched
    TArquivoDestino destino(arquivo, TCompanheirosDestino::Remover);
    CriarBancoNoArquivo(
        destino.Temporario(), [&](QSqlDatabase &db) { InserirAdministrador(db, conta, senha); }, arquivo);
    destino.Concluir();
}
