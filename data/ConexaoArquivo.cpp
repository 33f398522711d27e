/*
 * Each connection name takes the next number of a process-wide atomic counter, so two objects
 * never share one.
 */
#include "data/ConexaoArquivo.h"

#include <atomic>

TConexaoArquivo::TConexaoArquivo(const QString &arquivo, bool somenteLeitura)
{
    static std::atomic<quint64> contador{0};
    m_nome = QStringLiteral("tarvo-arquivo-%1").arg(++contador);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nome);
    db.setDatabaseName(arquivo);
    if (somenteLeitura)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_aberta = db.open();
}

TConexaoArquivo::~TConexaoArquivo()
{
    {
        // This handle must go out of scope before removeDatabase, which expects no copy of the
        // connection in use.
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}
