/*
 * Decides whether a path names a usable database, from the cheapest test to the dearest:
 * existence, size, the 100-byte header, then a read-only SQLite connection that reads the version.
 * The first test that fails sets the state and its message and returns. The header also tells the
 * WAL mode, which affects how that connection is opened.
 */
#include "data/ArquivoBanco.h"

#include "data/VersaoEsquema.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>

namespace {

QString Nome(const QString &arquivo)
{
    return QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath());
}

QString NaoEhBanco(const QString &arquivo, const QString &motivo)
{
    return QStringLiteral("O arquivo \"%1\" não é um banco de dados do Tarvo (%2).").arg(Nome(arquivo), motivo);
}

// Reads "Versao" on a read-only connection. A file in WAL mode without its
// -wal file holds everything in the main file: it is opened as immutable, so
// that SQLite makes no -shm or -wal beside it.
QString LerVersaoSomenteLeitura(const QString &arquivo, bool wal, QString &erro)
{
    static QAtomicInteger<quint64> contador;
    // Connection names are global to the process and reusing one replaces its connection, so the
    // counter gives each check its own: tarvo-conferencia-0, then tarvo-conferencia-1.
    const QString nome = QStringLiteral("tarvo-conferencia-%1").arg(contador.fetchAndAddOrdered(1));
    QString versao;
    {
        // This handle lives in an inner block because it must be gone before removeDatabase, or Qt
        // finds the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        const QString caminho = QFileInfo(arquivo).absoluteFilePath();
        const bool imutavel = wal && !QFileInfo::exists(caminho + QStringLiteral("-wal"));
        // Encoding turns a "?" or "#" in the path into %3F or %23; left bare, SQLite would end the
        // file name there.
        QString url = QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
        if (imutavel)
            url += QStringLiteral("&immutable=1");
        db.setDatabaseName(url);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            erro = db.lastError().text();
        } else {
            // The exception becomes text here so that the close and the removal below still run.
            try {
                versao = LerVersaoBanco(db);
            } catch (const TExcecao &e) {
                erro = e.Mensagem();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return versao;
}

}  // namespace

TConferenciaArquivoBanco ConferirArquivoBanco(const QString &arquivo)
{
    TConferenciaArquivoBanco r;
    const QFileInfo info(arquivo);
    if (arquivo.trimmed().isEmpty() || !info.exists() || info.isDir()) {
        r.estado = TConferenciaArquivoBanco::Inexistente;
        r.mensagem = QStringLiteral("Arquivo inexistente.\n") + (arquivo.trimmed().isEmpty() ? QString() : Nome(arquivo));
        return r;
    }
    if (info.size() == 0) {
        r.estado = TConferenciaArquivoBanco::Vazio;
        r.mensagem = NaoEhBanco(arquivo, QStringLiteral("o arquivo está vazio"));
        return r;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        r.estado = TConferenciaArquivoBanco::NaoSQLite;
        r.mensagem = QStringLiteral("Não foi possível ler o arquivo \"%1\" (%2).").arg(Nome(arquivo), f.errorString());
        return r;
    }
    const QByteArray cabecalho = f.read(100);
    f.close();
    // The explicit 16 keeps the final NUL, which belongs to the signature; without a length the
    // array would stop at 15 bytes.
    static const QByteArray ASSINATURA("SQLite format 3\0", 16);
    // A 40-byte file is refused even if it begins with the signature, which also keeps the reads
    // of bytes 18 and 19 in range.
    if (cabecalho.size() < 100 || !cabecalho.startsWith(ASSINATURA)) {
        r.estado = TConferenciaArquivoBanco::NaoSQLite;
        r.mensagem = NaoEhBanco(arquivo, QStringLiteral("não é um arquivo SQLite"));
        return r;
    }
    // Bytes 18 and 19: file format versions, 2 in WAL mode.
    const bool wal = cabecalho.at(18) == 2 || cabecalho.at(19) == 2;
    QString erro;
    const QString versao = LerVersaoSomenteLeitura(arquivo, wal, erro);
    if (!erro.isEmpty()) {
        r.estado = TConferenciaArquivoBanco::NaoTarvo;
        r.mensagem = NaoEhBanco(arquivo, QStringLiteral("falta a tabela de versão: ") + erro);
        return r;
    }
    r.estado = TConferenciaArquivoBanco::Valido;
    r.versao = versao;
    return r;
}
