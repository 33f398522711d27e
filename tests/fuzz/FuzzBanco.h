#pragma once
// Shared by the fuzz targets that write into a database: the empty database of
// the current schema, made once per process in the scratch folder, and the
// current database, a copy of it connected once as Banco() and put back to
// its first state between inputs (every table emptied and given the first
// rows again) instead of a file and a connection per input. A target that
// writes into a second database (an intermediate one) makes another copy the
// same way (TCopiaFuzz).
//
// The connections are never closed: at exit the program's statics (the
// sessions of the SQLite connections among them) go in an order no target
// controls, and a connection closed after them would reach freed memory.
// The current database is the thread's own connection, as a worker's is.

#include "FuzzComum.h"

#include "data/DBanco.h"
#include "data/DSQLiteNativo.h"
#include "data/Recurso.h"

#include <QCoreApplication>
#include <QByteArrayList>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

// A copy of the empty database in the scratch folder, put back to the empty
// database's state (every table emptied and given the first rows again)
// through a connection of its own; the copy's users keep their connections
// and their parsed schema.
class TRestauracaoFuzz {
public:
    // Copies the empty database to `arquivo` and prepares the statements that
    // put it back.
    TRestauracaoFuzz(const QString &modelo, const QString &arquivo)
    {
        EXIGIR(QFile::copy(modelo, arquivo));
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
        EXIGIR(sqlite3_open_v2(arquivo.toUtf8().constData(), &m_restaurar, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
        sqlite3_busy_timeout(m_restaurar, 10000);
        Executar("ATTACH DATABASE '" + QString(modelo).replace(QLatin1Char('\''), QStringLiteral("''")).toUtf8()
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

    // Every table as in the empty database; nothing to do when no other
    // connection wrote since the last time.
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

    sqlite3 *m_restaurar = nullptr;
    std::vector<sqlite3_stmt *> m_comandos;
    sqlite3_stmt *m_versaoDados = nullptr;
    sqlite3_int64 m_versao = -1;
};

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

    // The current database as the empty one (TRestauracaoFuzz::Restaurar).
    void Restaurar() { m_atual->Restaurar(); }

private:
    TBancoFuzz()
    {
        m_modelo = PastaRascunho() + QStringLiteral("/modelo.db");
        ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), m_modelo);
        const QString atual = PastaRascunho() + QStringLiteral("/atual.db");
        m_atual = new TRestauracaoFuzz(m_modelo, atual);
        EXIGIR(QCoreApplication::instance());
        TConfiguracaoBanco configuracao;
        configuracao.TipoBanco = tbdArquivoAccess;
        configuracao.FonteDados = atual;
        configuracao.Conectado = true;
        m_conexao = new TDConexaoDaThread(configuracao);
    }

    QString m_modelo;
    TRestauracaoFuzz *m_atual = nullptr;
    TDConexaoDaThread *m_conexao = nullptr;
};

// Another copy of the empty database, `nome` in the scratch folder, connected
// once (with the driver's own settings) as Banco and put back by Restaurar
// through that same connection: a second connection would have to read the
// whole schema again after every change of it (a target whose code drops and
// makes indexes changes it on every input). The tables Banco wrote are
// emptied (an update hook names them) and those of the empty database that
// hold rows get them again.
class TCopiaFuzz {
public:
    explicit TCopiaFuzz(const QString &nome)
    {
        const QString arquivo = PastaRascunho() + QLatin1Char('/') + nome;
        EXIGIR(QFile::copy(TBancoFuzz::Instancia().Modelo(), arquivo));
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
        Banco = new TDBanco;
        Banco->TipoBanco = tbdArquivoAccess;
        Banco->FonteDados = arquivo;
        Banco->Conectar();
        m_handle = HandleSQLite(*Banco);
        EXIGIR(m_handle);
        // The first rows, as statements that write them again.
        sqlite3_stmt *tabelas = Preparar("SELECT name FROM main.sqlite_master WHERE type = 'table'");
        while (sqlite3_step(tabelas) == SQLITE_ROW) {
            const QByteArray nome = '"' + QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(tabelas, 0))) + '"';
            sqlite3_stmt *colunas = Preparar("SELECT name FROM pragma_table_info(?1)");
            sqlite3_bind_text(colunas, 1, nome.mid(1, nome.size() - 2).constData(), -1, SQLITE_TRANSIENT);
            QByteArrayList citadas;
            while (sqlite3_step(colunas) == SQLITE_ROW)
                citadas << "quote(\"" + QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(colunas, 0))) + "\")";
            sqlite3_finalize(colunas);
            sqlite3_stmt *linhas = Preparar("SELECT 'INSERT INTO main." + QByteArray(nome).replace('\'', "''")
                                            + " VALUES (' || " + citadas.join(" || ', ' || ") + " || ')' FROM main." + nome);
            QByteArray inserir;
            while (sqlite3_step(linhas) == SQLITE_ROW)
                inserir += QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(linhas, 0))) + ';';
            sqlite3_finalize(linhas);
            if (!inserir.isEmpty())
                m_primeiras += "DELETE FROM main." + nome + ';' + inserir;
        }
        sqlite3_finalize(tabelas);
        m_alteracoes = sqlite3_total_changes64(m_handle);
        sqlite3_update_hook(m_handle, &TCopiaFuzz::Alterada, this);
    }

    void Restaurar()
    {
        if (sqlite3_total_changes64(m_handle) == m_alteracoes)
            return;
        QByteArray sql = "BEGIN IMMEDIATE;";
        for (const QByteArray &t : m_tabelas)
            sql += "DELETE FROM main.\"" + t + "\";";
        sql += m_primeiras + "COMMIT;";
        m_restaurando = true;
        const int rc = sqlite3_exec(m_handle, sql.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            std::fprintf(stderr, "restore failed: %s\n", sqlite3_errmsg(m_handle));
        EXIGIR(rc == SQLITE_OK);
        m_restaurando = false;
        m_tabelas.clear();
        m_alteracoes = sqlite3_total_changes64(m_handle);
    }

    // Never closed, as the current database's connection is not.
    TDBanco *Banco = nullptr;

private:
    static void Alterada(void *copia, int, const char *, const char *tabela, sqlite3_int64)
    {
        auto *c = static_cast<TCopiaFuzz *>(copia);
        if (!c->m_restaurando)
            c->m_tabelas.insert(QByteArray(tabela).replace('"', "\"\""));
    }

    sqlite3_stmt *Preparar(const QByteArray &sql)
    {
        sqlite3_stmt *c = nullptr;
        EXIGIR(sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &c, nullptr) == SQLITE_OK);
        return c;
    }

    sqlite3 *m_handle = nullptr;
    QByteArray m_primeiras;
    QSet<QByteArray> m_tabelas;
    sqlite3_int64 m_alteracoes = 0;
    bool m_restaurando = false;
};
