#pragma once
// A database that another program keeps open and writes while a test's
// writer targets it: the test program run again as a child (ProcessoFilho.h)
// that opens the file with SQLite's own API, as the program's connections do
// (WAL mode), and commits one row at a time into a table of its own, printing
// "passo" after each commit, until it is killed. The locks of SQLite belong
// to a process: only another process shows what another program's connection
// holds.
//
// Every test program that includes this header registers the child's test;
// it runs only in the child (the environment variable names its file).

#include "common/ProcessoFilho.h"

#include "data/direto/SQLiteDireto.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// The file the child keeps open (set only in the child's environment).
inline constexpr char VAR_BANCO_ABERTO_OUTRO_PROGRAMA[] = "TARVO_TESTE_BANCO_ABERTO_OUTRO_PROGRAMA";
// The child's table: one row a commit, N counting from 1.
inline constexpr char TABELA_OUTRO_PROGRAMA[] = "GravacoesOutroPrograma";

// The child's work: the file open, a commit at a time, each told to the
// parent, until it is killed.
inline void EscreverComoOutroPrograma(const QString &arquivo)
{
    TSQLiteDireto db(arquivo);
    if (!db.Aberto() || !db.ComoOPrograma()
        // A lock the parent's writer holds is waited for as long as the
        // parent waits for this child's steps, not the program's 10 s: a
        // busy machine may keep the parent's copy going longer.
        || sqlite3_busy_timeout(db.Handle(), ESPERA_MAXIMA_FILHO_MS) != SQLITE_OK
        || db.Executar(QByteArray("CREATE TABLE IF NOT EXISTS ").append(TABELA_OUTRO_PROGRAMA).append(" (N INTEGER)")
                           .constData())
               != SQLITE_OK) {
        std::fprintf(stderr, "the other program could not open %s: %s\n", qPrintable(arquivo), qPrintable(db.Erro()));
        return;
    }
    TComandoDireto inserir =
        db.Preparar(QByteArray("INSERT INTO ").append(TABELA_OUTRO_PROGRAMA).append(" (N) VALUES (?)"));
    AvisarPai(MARCA_PRONTO);
    for (qint64 n = 1;; ++n) {
        inserir.Inteiro64(1, n);
        // Each commit told only once it is done; a commit that waits for a
        // lock waits (the busy wait set above).
        if (inserir.Passo() != SQLITE_DONE) {
            std::fprintf(stderr, "the other program's commit %lld failed: %s\n", n, qPrintable(db.Erro()));
            EsperarMorte();
            return;
        }
        inserir.Reiniciar();
        AvisarPai(MARCA_PASSO);
    }
}

class TTesteOutroPrograma : public ::testing::Test {
public:
    void TestBody() override { EscreverComoOutroPrograma(qEnvironmentVariable(VAR_BANCO_ABERTO_OUTRO_PROGRAMA)); }
};

// Registered only in the child, so the normal runs never see it.
inline const bool g_outroProgramaRegistrado = [] {
    if (qEnvironmentVariableIsEmpty(VAR_BANCO_ABERTO_OUTRO_PROGRAMA))
        return false;
    ::testing::RegisterTest("BancoAbertoOutroPrograma", "Escrever", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test * { return new TTesteOutroPrograma; });
    return true;
}();

// The parent's side: the child started on a file, its commits counted.
class TBancoAbertoOutroPrograma {
public:
    // Starts the child on `arquivo` (an SQLite file), its temporary folder
    // in `pasta`, and waits for its first commit; false, with the cause in
    // erro, when it does not come.
    bool Iniciar(const QString &arquivo, const QString &pasta, std::string &erro)
    {
        return m_filho.Iniciar(QStringLiteral("BancoAbertoOutroPrograma.Escrever"),
                               {{QString::fromLatin1(VAR_BANCO_ABERTO_OUTRO_PROGRAMA), arquivo}}, pasta, erro)
            && EsperarMais(1);
    }

    // Waits for `mais` commits beyond those told so far; false when the
    // child stopped committing.
    bool EsperarMais(qsizetype mais) { return m_filho.Esperar(MARCA_PASSO, m_filho.Vezes(MARCA_PASSO) + mais); }

    // The commits told so far: each is in the file.
    qsizetype Compromissos() { return m_filho.Vezes(MARCA_PASSO); }

    // Kills the child (its connection goes as a crash would take it; what
    // it committed stays). The commits it told before it died.
    qsizetype Encerrar(std::string &erro)
    {
        m_filho.Matar(erro);
        return m_filho.Vezes(MARCA_PASSO);
    }

    // The rows of the child's table in the file (its WAL read with it); -1
    // when the file has no such table.
    static qint64 LinhasNoArquivo(const QString &arquivo)
    {
        TSQLiteDireto db(arquivo);
        return db.Aberto() ? db.Inteiro(QByteArray("SELECT COUNT(*) FROM ").append(TABELA_OUTRO_PROGRAMA)) : -1;
    }

private:
    TProcessoFilho m_filho;
};
