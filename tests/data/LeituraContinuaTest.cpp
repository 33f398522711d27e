// One read transaction held on a connection that only reads an SQLite file:
// what another connection commits meanwhile is not seen until it ends, and it
// ends with its scope; a connection in its owner's transaction, a closed one
// and a server connection are left as they are.

#include "BancoTeste.h"

#include "data/ArquivoBanco.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"

#include <gtest/gtest.h>

namespace {

int LinhasLidas(TDBanco &banco)
{
    return Contar(banco, QStringLiteral("SELECT COUNT(*) FROM Leitura"));
}

class LeituraContinua : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = TBancoTeste::Criar(TServidorTeste::SQLite, {QStringLiteral("CREATE TABLE Leitura (N INTEGER)")}, motivo);
        ASSERT_TRUE(t) << motivo.toStdString();
        t->Executar(QStringLiteral("INSERT INTO Leitura (N) VALUES (1)"));
        leitor.TipoBanco = tbdArquivoAccess;
        leitor.FonteDados = t->ArquivoSQLite();
        leitor.SomenteLeitura = true;
        leitor.Conectar();
    }

    std::unique_ptr<TBancoTeste> t;
    QString motivo;
    TDBanco leitor;
};

TEST_F(LeituraContinua, ReadsOneStateOfTheFileUntilItsScopeEnds)
{
    {
        const TLeituraContinua leitura(leitor);
        EXPECT_EQ(LinhasLidas(leitor), 1);
        t->Executar(QStringLiteral("INSERT INTO Leitura (N) VALUES (2)"));  // committed by the writer
        EXPECT_EQ(LinhasLidas(leitor), 1);
        EXPECT_EQ(LinhasLidas(t->Banco()), 2);
    }
    EXPECT_EQ(LinhasLidas(leitor), 2);
    // Without one, each statement reads the file as it is then.
    t->Executar(QStringLiteral("INSERT INTO Leitura (N) VALUES (3)"));
    EXPECT_EQ(LinhasLidas(leitor), 3);
}

TEST_F(LeituraContinua, LeavesTheOwnersTransactionAsItIs)
{
    TDBanco &escritor = t->Banco();
    escritor.IniciarTransacao();
    t->Executar(QStringLiteral("INSERT INTO Leitura (N) VALUES (2)"));
    {
        const TLeituraContinua leitura(escritor);
    }
    // Still the owner's: its row is there until it commits.
    EXPECT_TRUE(escritor.EmTransacao());
    EXPECT_EQ(LinhasLidas(escritor), 2);
    escritor.ConfirmarTransacao();
    EXPECT_EQ(LinhasLidas(leitor), 2);
}

TEST_F(LeituraContinua, AConnectionClosedMeanwhileOrNeverOpenIsLeftAlone)
{
    {
        const TLeituraContinua leitura(leitor);
        EXPECT_EQ(LinhasLidas(leitor), 1);
        leitor.Desconectar();
    }
    EXPECT_FALSE(leitor.Conectado());
    // Open again, it reads what was committed since.
    t->Executar(QStringLiteral("INSERT INTO Leitura (N) VALUES (2)"));
    leitor.Conectar();
    EXPECT_EQ(LinhasLidas(leitor), 2);

    TDBanco fechado;
    const TLeituraContinua nada(fechado);
    EXPECT_FALSE(fechado.Conectado());
}

} // namespace
