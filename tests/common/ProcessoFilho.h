#pragma once
// The test program run again as a child for the tests that kill a process at
// random moments: the child runs one test of its own (registered only when
// the parent sets its environment variable), prints the line "pronto" when
// its work starts and, optionally, "feito" when the work is over; the parent
// waits for the first line, lets it run for a while and kills it (SIGKILL).

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <string>

// The lines the child prints (on standard output).
inline constexpr char MARCA_PRONTO[] = "\npronto\n";
inline constexpr char MARCA_FEITO[] = "\nfeito\n";

inline void AvisarPai(const char *marca)
{
    std::fputs(marca, stdout);
    std::fflush(stdout);
}

class TProcessoFilho {
public:
    ~TProcessoFilho()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished(10000);
        }
    }

    // Starts the program with the gtest filter and the variables, and waits
    // (at most 20 s) for its "pronto"; false, with what it printed in erro,
    // when it does not come.
    bool Iniciar(const QString &filtro, const QMap<QString, QString> &variaveis, std::string &erro)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (auto it = variaveis.cbegin(); it != variaveis.cend(); ++it)
            ambiente.insert(it.key(), it.value());
        m_saida.clear();
        m_processo.setProcessEnvironment(ambiente);
        m_processo.setProcessChannelMode(QProcess::SeparateChannels);
        m_processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
        if (!m_processo.waitForStarted(10000)) {
            erro = "the child did not start";
            return false;
        }
        if (Esperar(MARCA_PRONTO, 20000))
            return true;
        erro = "the child did not start its work: " + m_saida.toStdString()
               + m_processo.readAllStandardError().toStdString();
        return false;
    }

    // Waits at most ms milliseconds for the line; true once printed.
    bool Esperar(const char *marca, int ms)
    {
        QElapsedTimer espera;
        espera.start();
        while (!m_saida.contains(marca) && espera.elapsed() < ms && m_processo.state() == QProcess::Running) {
            m_processo.waitForReadyRead(20);
            m_saida += m_processo.readAllStandardOutput();
        }
        m_saida += m_processo.readAllStandardOutput();
        return m_saida.contains(marca);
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
        m_processo.waitForFinished(10000);
        m_saida += m_processo.readAllStandardOutput();
        if (m_processo.exitStatus() == QProcess::CrashExit)
            return true;
        erro = "the child ended by itself: " + m_saida.toStdString() + m_processo.readAllStandardError().toStdString();
        return false;
    }

private:
    QProcess m_processo;
    QByteArray m_saida;
};
