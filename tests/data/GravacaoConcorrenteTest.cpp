// Saves from several processes at once on one SQLite file: two save accounts
// (each reads before it writes) while a third saves records. SQLite lets one
// writer at a time; a transaction that read first and then tried to write
// while another process wrote was refused at once with "database is locked".
#include "BancoEsquemaTeste.h"
#include "common/CaminhosTeste.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(GravacaoConcorrente, AccountsFromTwoProcessesWhileAThirdSavesRecordsNoneFails)
{
    QString motivo;
    auto t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
    ASSERT_TRUE(t) << motivo.toStdString();
    const QString arquivo = t->ArquivoSQLite();
    const int vezes = 60;
    struct Papel {
        QString papel, prefixo;
    };
    const Papel papeis[] = {{QStringLiteral("contas"), QStringLiteral("a")},
                            {QStringLiteral("contas"), QStringLiteral("b")},
                            {QStringLiteral("registros"), QStringLiteral("bacia")}};
    std::vector<std::unique_ptr<QProcess>> processos;
    for (const Papel &p : papeis) {
        auto proc = std::make_unique<QProcess>();
        proc->setProcessChannelMode(QProcess::SeparateChannels);
        proc->start(CaminhoTeste(QStringLiteral(TARVO_GRAVADOR_CONCORRENTE)),
                    {arquivo, p.papel, p.prefixo, QString::number(vezes)});
        ASSERT_TRUE(proc->waitForStarted(120000)) << proc->errorString().toStdString();
        processos.push_back(std::move(proc));
    }
    for (size_t i = 0; i < processos.size(); ++i) {
        QProcess &p = *processos[i];
        ASSERT_TRUE(p.waitForFinished(-1)) << papeis[i].prefixo.toStdString() << ": " << p.errorString().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << papeis[i].prefixo.toStdString() << ": "
                                   << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE Conta LIKE 'a%' AND Empresa = 'Kerva'")),
              vezes);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Usuario WHERE Conta LIKE 'b%' AND Empresa = 'Kerva'")),
              vezes);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Bacia WHERE Nome LIKE 'bacia%'")), vezes);
    // Every save took its own identifier.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(DISTINCT UsuarioID) FROM Usuario WHERE Conta LIKE 'a%' OR Conta LIKE 'b%'")),
              2 * vezes);
}
