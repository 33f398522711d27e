#pragma once
// Shared by the fuzz targets that write into a database: the empty database of
// the current schema, made once per process in the scratch folder, and the
// current database, a copy of it connected once as Banco() and put back to
// its first state between inputs (every table emptied and given the first
// rows again) instead of a file and a connection per input.
//
// The connections are never closed: at exit the program's statics (the
// sessions of the SQLite connections among them) go in an order no target
// controls, and a connection closed after them would reach freed memory.
// The current database is the thread's own connection, as a worker's is.

#include "FuzzComum.h"

#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

class TBancoFuzz {
public:
    // Made on first use, after the application object.
    static TBancoFuzz &Instancia()
    {
        static TBancoFuzz *const unico = new TBancoFuzz;
        return *unico;
    }

    // The empty database's file; the caller copies it, never writes it.
    const QString &Modelo() const { return m_modelo; }

    // Every table of the current database as in the empty one, through a
    // connection of its own (the current one keeps its parsed schema); nothing
    // to do when no other connection wrote since the last time.
    void Restaurar()
    {
        const sqlite3_int64 versao = VersaoDados();
        if (versao == m_versao)
            return;
        m_versao = versao;
        EXIGIR(sqlite3_exec(m_restaurar, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK);
        for (sqlite3_stmt *c : m_comandos) {
            const int rc = sqlite3_step(c);
            if (rc != SQLITE_DONE)
                std::fprintf(stderr, "restore failed: %s\n", sqlite3_errmsg(m_restaurar));
            EXIGIR(rc == SQLITE_DONE);
            sqlite3_reset(c);
        }
        EXIGIR(sqlite3_exec(m_restaurar, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK);
    }

private:
    TBancoFuzz()
    {
        m_modelo = PastaRascunho() + QStringLiteral("/modelo.db");
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_modelo);
        const QString atual = PastaRascunho() + QStringLiteral("/atual.db");
        EXIGIR(QFile::copy(m_modelo, atual));
        QFile::setPermissions(atual, QFile::ReadOwner | QFile::WriteOwner);
        EXIGIR(QCoreApplication::instance());
        TConfiguracaoBanco configuracao;
        configuracao.TipoBanco = tbdArquivoAccess;
        configuracao.FonteDados = atual;
        configuracao.Conectado = true;
        m_conexao = new TDConexaoDaThread(configuracao);

        EXIGIR(sqlite3_open_v2(atual.toUtf8().constData(), &m_restaurar, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
        sqlite3_busy_timeout(m_restaurar, 10000);
        Executar("ATTACH DATABASE '" + QString(m_modelo).replace(QLatin1Char('\''), QStringLiteral("''")).toUtf8()
                 + "' AS modelo");
        QStringList tabelas;
        {
            sqlite3_stmt *q = Preparar("SELECT name FROM modelo.sqlite_master WHERE type = 'table' ORDER BY name");
            while (sqlite3_step(q) == SQLITE_ROW)
                tabelas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
            sqlite3_finalize(q);
        }
        EXIGIR(!tabelas.isEmpty());
        m_versaoDados = Preparar("PRAGMA data_version");
        for (const QString &t : tabelas) {
            const QByteArray nome = '"' + t.toUtf8() + '"';
            m_comandos.push_back(Preparar("DELETE FROM main." + nome));
            sqlite3_stmt *contar = Preparar("SELECT COUNT(*) FROM modelo." + nome);
            EXIGIR(sqlite3_step(contar) == SQLITE_ROW);
            const bool primeiras = sqlite3_column_int64(contar, 0) > 0;
            sqlite3_finalize(contar);
            if (primeiras)
                m_comandos.push_back(Preparar("INSERT INTO main." + nome + " SELECT * FROM modelo." + nome));
        }
    }

    // SQLite's count of the commits of the other connections.
    sqlite3_int64 VersaoDados()
    {
        EXIGIR(sqlite3_step(m_versaoDados) == SQLITE_ROW);
        const sqlite3_int64 v = sqlite3_column_int64(m_versaoDados, 0);
        sqlite3_reset(m_versaoDados);
        return v;
    }

    sqlite3_stmt *Preparar(const QByteArray &sql)
    {
        sqlite3_stmt *c = nullptr;
        EXIGIR(sqlite3_prepare_v2(m_restaurar, sql.constData(), int(sql.size()), &c, nullptr) == SQLITE_OK);
        return c;
    }

    void Executar(const QByteArray &sql)
    {
        EXIGIR(sqlite3_exec(m_restaurar, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK);
    }

    QString m_modelo;
    TDConexaoDaThread *m_conexao = nullptr;
    sqlite3 *m_restaurar = nullptr;
    std::vector<sqlite3_stmt *> m_comandos;
    sqlite3_stmt *m_versaoDados = nullptr;
    sqlite3_int64 m_versao = -1;
};
