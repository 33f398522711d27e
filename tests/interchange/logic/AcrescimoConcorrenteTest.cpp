// The interchange export that adds to an existing file while others write it:
// a second add at the same time, another program that commits and closes
// during the add, and one that changes the file without SQLite's locks.
// Whatever the order, every record a run reports is in the file, or the run
// is refused and says nothing was written; never a record reported and lost.
#include "ExportacaoTeste.h"
#include "common/TravaSQLiteTeste.h"

#include "interchange/logic/ExportarThread.h"

#include "common/EventosTeste.h"
#include "data/ArquivoDestino.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <functional>
#include <thread>
#include <utility>

namespace {

// What a run of the export said and whether it says nothing was written.
struct TExecucao {
    QStringList linhas;
    // Refused before its file took the target's place, and said so.
    bool Recusada() const
    {
        return linhas.join(QLatin1Char('\n')).contains(QStringLiteral("nada foi gravado"), Qt::CaseInsensitive);
    }
};

class AcrescimoConcorrente : public BancoExportacao {
protected:
    void TearDown() override
    {
        TArquivoDestino::AoConcluir = nullptr;
        s_antesDaTroca = nullptr;
        BancoExportacao::TearDown();
    }

    static TExecucao Exportar(const QString &arquivo, const TVetorPersistenteID &ids)
    {
        TAcompanhamentoGravado relator;
        TExportarThread exportar(arquivo, ids, tregCotas, false, false);
        exportar.ExportarRegistros(relator);
        return {relator.Linhas()};
    }

    // Months `de` to `ate` of station 100, stored; their identifiers.
    TVetorPersistenteID Meses(int de, int ate)
    {
        TVetorPersistenteID ids;
        for (int mes = de; mes <= ate; ++mes)
            ids << GravarCotas(mes);
        return ids;
    }

    // Runs `acao` once, in the export that concludes first, with its
    // temporary complete and the target not yet replaced.
    static void AntesDaTroca(std::function<void()> acao)
    {
        s_antesDaTroca = std::move(acao);
        TArquivoDestino::AoConcluir = [](const QString &) {
            if (std::function<void()> acao = std::exchange(s_antesDaTroca, nullptr))
                acao();
        };
    }

    // An add of `primeira` to the file and, once its copy is complete and
    // before it takes the file's place, another add of `segunda` started on
    // a worker with its own connection and waited for: what each said, the
    // first one's first.
    std::pair<TExecucao, TExecucao> DoisAcrescimos(const QString &arquivo, const TVetorPersistenteID &primeira,
                                                   const TVetorPersistenteID &segunda)
    {
        const TConfiguracaoBanco configuracao = Banco()->Configuracao();
        TExecucao outra;
        AntesDaTroca([&] {
            std::thread worker([&] {
                TDConexaoDaThread conexao(configuracao);
                outra = Exportar(arquivo, segunda);
            });
            worker.join();
        });
        TExecucao uma = Exportar(arquivo, primeira);
        return {std::move(uma), std::move(outra)};
    }

    // The stage records of the file and the rows of the other program's
    // table (-1: no such table), read once the work is over.
    int Cotas(const QString &arquivo) { return Contar(Arquivo(arquivo), QStringLiteral("Cotas")); }

    static inline std::function<void()> s_antesDaTroca;
};

// The line of a run that kept its records: "<n> registros de Cotas exportados."
QString LinhaExportados(int n)
{
    return QStringLiteral("%1 registros de Cotas exportados.").arg(n);
}

// Two adds to one file at the same time (the second starts on a worker, with
// its own connection, while the first holds its finished copy): each one's
// records are in the file, or the one refused says nothing was written and
// reports no record.
TEST_F(AcrescimoConcorrente, TwoAddsAtOnceKeepEveryRecordOrOneSaysNothingWasWritten)
{
    GravarEstacaoComInventario();
    const QString arquivo = Pasta(QStringLiteral("Inter.db"));
    ASSERT_EQ(Exportar(arquivo, Meses(1, 1)).linhas.last(), QStringLiteral("1 registro de Cotas exportado."));
    const TVetorPersistenteID primeira = Meses(2, 6);
    const TVetorPersistenteID segunda = Meses(7, 9);
    const auto [uma, outra] = DoisAcrescimos(arquivo, primeira, segunda);

    int esperadas = 1;
    const std::pair<const TExecucao *, const TVetorPersistenteID *> execucoes[] = {{&uma, &primeira},
                                                                                 {&outra, &segunda}};
    for (const auto &[execucao, ids] : execucoes) {
        SCOPED_TRACE(execucao->linhas.join(QLatin1Char('|')).toStdString());
        if (execucao->Recusada()) {
            EXPECT_FALSE(execucao->linhas.contains(LinhaExportados(int(ids->size()))));
        } else {
            EXPECT_EQ(execucao->linhas.last(), LinhaExportados(int(ids->size())));
            esperadas += int(ids->size());
        }
    }
    // At most one is refused.
    EXPECT_FALSE(uma.Recusada() && outra.Recusada());
    EXPECT_EQ(Cotas(arquivo), esperadas);
}

// A second add while a colleague's add holds the file (from its copy to its
// rename): told the file is being written by another program and to try
// again, not to close a program (the other add ends by itself); tried again
// once the first is done, it adds its records after the first one's.
TEST_F(AcrescimoConcorrente, ASecondAddWhileAnotherRunsIsToldToTryAgainAndThenAdds)
{
    GravarEstacaoComInventario();
    const QString arquivo = Pasta(QStringLiteral("Inter.db"));
    ASSERT_EQ(Exportar(arquivo, Meses(1, 1)).linhas.last(), QStringLiteral("1 registro de Cotas exportado."));
    const TVetorPersistenteID primeira = Meses(2, 4);
    const TVetorPersistenteID segunda = Meses(5, 6);
    const auto [uma, outra] = DoisAcrescimos(arquivo, primeira, segunda);
    EXPECT_EQ(uma.linhas.last(), LinhaExportados(int(primeira.size())));
    EXPECT_EQ(outra.linhas,
              QStringList{QStringLiteral("ERRO: não foi possível abrir o arquivo de intercâmbio: o arquivo \"%1\" está "
                                         "sendo gravado por outro programa; tente de novo quando ele terminar. Nada foi "
                                         "gravado.")
                              .arg(arquivo)});
    EXPECT_EQ(Cotas(arquivo), 1 + int(primeira.size()));
    // Tried again, once the file is closed here too.
    m_arquivos.clear();
    EXPECT_EQ(Exportar(arquivo, segunda).linhas.last(), LinhaExportados(int(segunda.size())));
    EXPECT_EQ(Cotas(arquivo), 1 + int(primeira.size() + segunda.size()));
}

class AcrescimoOutroPrograma : public AcrescimoConcorrente {
protected:
    // Starts another program (python3's sqlite3) on `arquivo`: it commits a
    // row into a table of its own, reads the file, says "pronto" and keeps
    // its connection open. At a line on its input it commits a second row
    // and closes, then says "gravado", or "recusado: <why>"; a lock another
    // connection holds it says once ("bloqueado") and waits for, trying
    // again.
    void IniciarOutro(const QString &arquivo)
    {
        m_outro.start(QStringLiteral("python3"),
                      {QStringLiteral("-c"),
                       QStringLiteral("import sqlite3, sys, time\n"
                                      "c = sqlite3.connect(sys.argv[1], timeout=0)\n"
                                      "c.execute('CREATE TABLE OutroPrograma (N INTEGER)')\n"
                                      "c.execute('INSERT INTO OutroPrograma VALUES (1)')\n"
                                      "c.commit()\n"
                                      "c.execute('SELECT COUNT(*) FROM Cotas').fetchone()\n"
                                      "print('pronto', flush=True)\n"
                                      "sys.stdin.readline()\n"
                                      "avisado = False\n"
                                      "while True:\n"
                                      "    try:\n"
                                      "        c.execute('INSERT INTO OutroPrograma VALUES (2)')\n"
                                      "        c.commit()\n"
                                      "        c.close()\n"
                                      "        print('gravado', flush=True)\n"
                                      "        break\n"
                                      "    except sqlite3.Error as e:\n"
                                      "        if 'locked' not in str(e):\n"
                                      "            print('recusado:', e, flush=True)\n"
                                      "            break\n"
                                      "        if not avisado:\n"
                                      "            print('bloqueado', flush=True)\n"
                                      "            avisado = True\n"
                                      "        c.rollback()\n"
                                      "        time.sleep(0.01)\n"),
                       arquivo});
        ASSERT_TRUE(m_outro.waitForStarted(ESPERA_MAXIMA_EVENTO_MS)) << m_outro.errorString().toStdString();
        ASSERT_EQ(LinhaDoOutro(), QStringLiteral("pronto")) << m_outro.readAllStandardError().toStdString();
    }

    // The other program's next line.
    QString LinhaDoOutro()
    {
        while (!m_outro.canReadLine())
            if (!m_outro.waitForReadyRead(ESPERA_MAXIMA_EVENTO_MS))
                return QString();
        return QString::fromUtf8(m_outro.readLine()).trimmed();
    }

    // The rows of the other program's table, in order.
    QList<int> LinhasDoOutro(const QString &arquivo)
    {
        QList<int> linhas;
        QSqlQuery q(Arquivo(arquivo).Conexao());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT N FROM OutroPrograma ORDER BY N")));
        while (q.next())
            linhas << q.value(0).toInt();
        return linhas;
    }

    QProcess m_outro;
};

// Another program has the file open (its connection read it before the add
// began) and commits and closes while the add is under way: its commit is
// in the file the add leaves, or it is refused; the add's records are all
// there, and what it committed before the add too.
TEST_F(AcrescimoOutroPrograma, ACommitOfAnotherProgramDuringAnAddIsKeptOrRefused)
{
    GravarEstacaoComInventario();
    const QString arquivo = Pasta(QStringLiteral("Inter.db"));
    ASSERT_EQ(Exportar(arquivo, Meses(1, 1)).linhas.last(), QStringLiteral("1 registro de Cotas exportado."));
    const TVetorPersistenteID ids = Meses(2, 6);
    ASSERT_NO_FATAL_FAILURE(IniciarOutro(arquivo));

    // Its commit, once the add's records are in the copy: done, or waiting
    // for a lock, before the copy takes the file's place.
    QString primeira;
    AntesDaTroca([&] {
        m_outro.write("vai\n");
        primeira = LinhaDoOutro();
    });
    const TExecucao execucao = Exportar(arquivo, ids);
    const QString resposta = primeira == QStringLiteral("bloqueado") ? LinhaDoOutro() : primeira;
    ASSERT_TRUE(m_outro.waitForFinished(ESPERA_MAXIMA_EVENTO_MS));

    SCOPED_TRACE(execucao.linhas.join(QLatin1Char('|')).toStdString() + " / " + resposta.toStdString());
    ASSERT_FALSE(execucao.Recusada());
    EXPECT_EQ(execucao.linhas.last(), LinhaExportados(int(ids.size())));
    EXPECT_EQ(Cotas(arquivo), 1 + int(ids.size()));
    if (resposta == QStringLiteral("gravado"))
        EXPECT_EQ(LinhasDoOutro(arquivo), (QList<int>{1, 2}));
    else
        EXPECT_TRUE(resposta.startsWith(QStringLiteral("recusado:")));
    EXPECT_EQ(LinhasDoOutro(arquivo).value(0), 1);
}

// A program that writes the file without SQLite's locks (the bytes of the
// change counter, here) while the add works: the add is refused before its
// rename, says why and that nothing was written, and the file keeps what
// the other program wrote.
TEST_F(AcrescimoConcorrente, AFileChangedWithoutTheLocksDuringAnAddIsNotReplaced)
{
    GravarEstacaoComInventario();
    const QString arquivo = Pasta(QStringLiteral("Inter.db"));
    ASSERT_EQ(Exportar(arquivo, Meses(1, 1)).linhas.last(), QStringLiteral("1 registro de Cotas exportado."));
    const TVetorPersistenteID ids = Meses(2, 4);
    AntesDaTroca([&] {
        // Another process: a descriptor of the file closed in this one
        // would let the add's lock go.
        QProcess outro;
        outro.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                QStringLiteral("import sys\n"
                                                               "with open(sys.argv[1], 'r+b') as f:\n"
                                                               "    f.seek(24)\n"
                                                               "    f.write(b'\\x7f\\x7f\\x7f\\x7f')\n"),
                                                arquivo});
        EXPECT_TRUE(outro.waitForFinished(ESPERA_MAXIMA_EVENTO_MS));
        EXPECT_EQ(outro.exitCode(), 0) << outro.readAllStandardError().toStdString();
    });
    const TExecucao execucao = Exportar(arquivo, ids);
    const QByteArray depois = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    SCOPED_TRACE(execucao.linhas.join(QLatin1Char('|')).toStdString());
    EXPECT_TRUE(execucao.linhas.contains(
        QStringLiteral("ERRO: não foi possível substituir o arquivo de intercâmbio: o arquivo \"%1\" foi alterado por "
                       "outro programa durante a exportação; nada foi gravado.")
            .arg(arquivo)));
    EXPECT_EQ(execucao.linhas.last(), QStringLiteral("0 registros de Cotas exportados."));
    EXPECT_EQ(depois.mid(24, 4), QByteArray("\x7f\x7f\x7f\x7f"));
    EXPECT_EQ(Cotas(arquivo), 1);
}

// An interchange file a program left with half a write in its journal (it
// was killed in a transaction whose changes no longer fitted its memory):
// the add says so, naming the journal, never that the file is not an
// interchange database, and the file and its journal stay as they were.
TEST_F(AcrescimoConcorrente, AnAddToAFileWithAHotJournalNamesTheJournal)
{
    GravarEstacaoComInventario();
    const QString arquivo = Pasta(QStringLiteral("Inter.db"));
    ASSERT_EQ(Exportar(arquivo, Meses(1, 1)).linhas.last(), QStringLiteral("1 registro de Cotas exportado."));
    const QString pendente = DeixarDiarioPendente(arquivo);
    ASSERT_TRUE(pendente.isEmpty()) << pendente.toStdString();
    const QString diario = arquivo + QStringLiteral("-journal");
    const auto bytes = [](const QString &caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray arquivoAntes = bytes(arquivo);
    const QByteArray diarioAntes = bytes(diario);
    ASSERT_FALSE(diarioAntes.isEmpty());

    const TExecucao execucao = Exportar(arquivo, Meses(2, 3));
    ASSERT_EQ(execucao.linhas.size(), 1) << execucao.linhas.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(execucao.linhas[0],
              QStringLiteral("ERRO: não foi possível abrir o arquivo de intercâmbio: o arquivo \"%1\" tem uma gravação "
                             "que outro programa deixou pela metade (o diário \"%2\" ao lado dele); abra-o nesse "
                             "programa, ou em outro programa de SQLite, para que ela seja desfeita, e tente de novo. "
                             "Nada foi gravado.")
                  .arg(arquivo, diario));
    EXPECT_EQ(bytes(arquivo), arquivoAntes);
    EXPECT_EQ(bytes(diario), diarioAntes);
}

} // namespace
