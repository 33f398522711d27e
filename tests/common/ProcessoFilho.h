#pragma once
// The test program run again as a child for the tests that kill a process at
// random moments: the child runs one test of its own (registered only when
// the parent sets its environment variable), prints the line "pronto" when
// its work starts, a line "passo" at each step of its work and, optionally,
// "feito" when the work is over, and then waits for the parent (EsperarMorte);
// the parent waits for the first line, then for a number of steps drawn at
// random, and kills it (SIGKILL). The kill comes at an event of the work,
// never after a stretch of time: however slowly the machine runs, the
// moments drawn are the same points of the work.
//
// The child's temporary files (SQLite's, above all, which a kill leaves
// behind) go to a folder of its own inside the parent's temporary folder,
// removed after the kill, unless the parent names one (TMPDIR) that the
// children share.

#include "core/Acompanhamento.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

// The lines the child prints (on standard output).
inline constexpr char MARCA_PRONTO[] = "\npronto\n";
inline constexpr char MARCA_FEITO[] = "\nfeito\n";
inline constexpr char MARCA_PASSO[] = "\npasso\n";

// What a wait for the child's event allows at most: only a guard against a
// child that hangs, minutes above what the slowest run takes.
inline constexpr int ESPERA_MAXIMA_FILHO_MS = 600000;

inline void AvisarPai(const char *marca)
{
    std::fputs(marca, stdout);
    std::fflush(stdout);
}

// The child's steps: each progress signal and each memo line of the run.
inline void AvisarPassos(TAcompanhamento &acompanhamento)
{
    const auto passo = [] { AvisarPai(MARCA_PASSO); };
    QObject::connect(&acompanhamento, &TAcompanhamento::Progresso, &acompanhamento, passo, Qt::DirectConnection);
    QObject::connect(&acompanhamento, &TAcompanhamento::Linha, &acompanhamento, passo, Qt::DirectConnection);
}

// The child, its work over, waits for the parent: it reads its standard
// input, which the parent never writes nor closes, until it is killed (or
// until the parent is gone).
inline void EsperarMorte()
{
    while (std::fgetc(stdin) != EOF) {
    }
}

class TProcessoFilho {
public:
    ~TProcessoFilho()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished(ESPERA_MAXIMA_FILHO_MS);
        }
    }

    // Starts the program with the gtest filter and the variables, its
    // temporary folder a new one in pasta (the parent test's own), and waits
    // for its "pronto"; false, with what it printed in erro, when it does
    // not come.
    bool Iniciar(const QString &filtro, const QMap<QString, QString> &variaveis, const QString &pasta,
                 std::string &erro)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        m_temporarios = std::make_unique<QTemporaryDir>(pasta + QStringLiteral("/filho-XXXXXX"));
        if (!m_temporarios->isValid()) {
            erro = "no temporary folder for the child: " + m_temporarios->errorString().toStdString();
            return false;
        }
        ambiente.insert(QStringLiteral("TMPDIR"), m_temporarios->path());
        // A TMPDIR among the variables wins: children that share one
        // temporary folder, where a run meets what a killed one left there.
        for (auto it = variaveis.cbegin(); it != variaveis.cend(); ++it)
            ambiente.insert(it.key(), it.value());
        m_saida.clear();
        m_processo.setProcessEnvironment(ambiente);
        m_processo.setProcessChannelMode(QProcess::SeparateChannels);
        m_processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
        if (!m_processo.waitForStarted(ESPERA_MAXIMA_FILHO_MS)) {
            erro = "the child did not start";
            return false;
        }
        if (Esperar(MARCA_PRONTO))
            return true;
        erro = "the child did not start its work: " + m_saida.toStdString()
               + m_processo.readAllStandardError().toStdString();
        return false;
    }

    // Waits for the line to be printed vezes times in all; false when the
    // child's work was over (or it ended, or hung) before.
    bool Esperar(const char *marca, qsizetype vezes = 1)
    {
        QElapsedTimer guarda;
        guarda.start();
        while (m_saida.count(marca) < vezes && !m_saida.contains(MARCA_FEITO)
               && guarda.elapsed() < ESPERA_MAXIMA_FILHO_MS && m_processo.state() == QProcess::Running) {
            m_processo.waitForReadyRead(1000);  // short wait: a slice of the guarded wait above
            m_saida += m_processo.readAllStandardOutput();
        }
        m_saida += m_processo.readAllStandardOutput();
        return m_saida.count(marca) >= vezes;
    }

    // How many times the child printed the line so far.
    qsizetype Vezes(const char *marca)
    {
        m_saida += m_processo.readAllStandardOutput();
        return m_saida.count(marca);
    }

    // How many times the child printed the line `marca` before it first
    // printed the line `depois` (so far, when it has not printed it).
    qsizetype VezesAntes(const char *marca, const char *depois)
    {
        m_saida += m_processo.readAllStandardOutput();
        const qsizetype fim = m_saida.indexOf(depois);
        return (fim < 0 ? m_saida : m_saida.left(fim)).count(marca);
    }

    // True when the child printed the line so far.
    bool Disse(const char *marca)
    {
        m_saida += m_processo.readAllStandardOutput();
        return m_saida.contains(marca);
    }

    // Kills the child (SIGKILL) and waits for it; false, with what it
    // printed in erro, when it had ended by itself.
    bool Matar(std::string &erro)
    {
        m_processo.kill();
        m_processo.waitForFinished(ESPERA_MAXIMA_FILHO_MS);
        m_saida += m_processo.readAllStandardOutput();
        m_temporarios.reset();
        if (m_processo.exitStatus() == QProcess::CrashExit)
            return true;
        erro = "the child ended by itself: " + m_saida.toStdString() + m_processo.readAllStandardError().toStdString();
        return false;
    }

private:
    // Declared first: removed after the child is gone.
    std::unique_ptr<QTemporaryDir> m_temporarios;
    QProcess m_processo;
    QByteArray m_saida;
};

// What killed children left in the temporary folder pasta that a run of the
// program must remove. SQLite's own temporary files ("etilqs_…", unlinked by
// SQLite right after it makes them, so left only by a kill in between) are
// not the program's: no run of it may remove another process's. A child
// killed between making its working folder and making the lock in it leaves
// that folder empty, which no run can tell from a live one's: it holds
// nothing and is left to the system.
inline QStringList SobrasDosFilhos(const QString &pasta)
{
    const QDir temporaria(pasta);
    QStringList nomes = temporaria.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nomes.removeIf([&temporaria](const QString &n) {
        return n.startsWith(QLatin1String("etilqs_"))
            || (QFileInfo(temporaria.filePath(n)).isDir() && QDir(temporaria.filePath(n)).isEmpty());
    });
    return nomes;
}
