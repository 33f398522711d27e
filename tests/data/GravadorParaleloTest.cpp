// Row writes of the column map run by the connection's writing thread: the
// same rows as written at once, in the order they came; the first failure is
// kept and stops the writes after it; a write never queued is dropped; the
// thread off, the writes run at once again.

#include "common/ConexaoArquivoTeste.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/sqlite/DGravadorParalelo.h"
#include "data/DMapaColunas.h"
#include "data/DDriver.h"
#include "data/direto/SQLiteDireto.h"
#include "data/DSeriesDiarias.h"
#include "core/Conversoes.h"
#include "core/RegistrosSeries.h"
#include "data/Recurso.h"

#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

namespace {

class GravadorParalelo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        for (TDBanco *b : {&m_paralelo, &m_direto}) {
            const QString arquivo = m_pasta.filePath(b == &m_paralelo ? QStringLiteral("paralelo.db")
                                                                      : QStringLiteral("direto.db"));
            ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), arquivo);
            ConectarArquivo(*b, arquivo);
        }
    }

    // A stage month of the station with values of every kind the map binds:
    // reals, nulls, integers, dates and a text.
    static TBCotas Mes(int id, int codigo, int mes)
    {
        TBCotas r;
        r.RegistroID = id;
        r.EstacaoCodigo = codigo;
        r.NivelConsistencia = 1;
        r.Importado = 1;
        r.Data = CodificarData(1, mes, 2001);
        r.MediaDiaria = 1;
        r.TipoMedicaoCotas = 1;
        for (int d = 1; d <= 31; ++d) {
            // Nulls in other days from row to row: a null never keeps the
            // value the statement had before.
            r.SetCota(d, (d + id) % 4 == 0 ? NULO_REAL : 100.25 + d + id);
            r.SetCotaStatus(d, (d + id) % 3 == 0 ? NULO_INT : 1);
        }
        r.Media = 123.456789;
        return r;
    }

    QStringList Linhas(TDBanco &b)
    {
        QStringList l;
        TDConsulta c(b);
        c.Abrir(QStringLiteral("SELECT * FROM Cotas ORDER BY rowid"));
        for (; !c.FimDeDados(); c.Proximo()) {
            QStringList valores;
            for (const QString &coluna : c.Colunas())
                valores << coluna + QLatin1Char('=') + QString::fromLatin1(c.LerValor(coluna).typeName())
                        + QLatin1Char(':') + c.LerValor(coluna).toString();
            l << valores.join(QLatin1Char(';'));
        }
        return l;
    }

    QTemporaryDir m_pasta;
    TDBanco m_paralelo;
    TDBanco m_direto;
};

} // namespace

TEST_F(GravadorParalelo, GravaAsMesmasLinhasNaMesmaOrdem)
{
    const THojeGravacao hoje;
    TDCotas paralelo(m_paralelo);
    TDCotas direto(m_direto);
    TDConsulta cp(m_paralelo), cd(m_direto);
    m_paralelo.IniciarTransacao();
    m_direto.IniciarTransacao();
    {
        const auto gravacao = m_paralelo.Driver()->IniciarGravacaoParalela();
    ASSERT_TRUE(gravacao);
    auto &gravador = static_cast<TDGravadorParalelo &>(*gravacao);
        // More rows than one hand-over, inserted and then changed.
        for (int id = 1; id <= 300; ++id) {
            TBCotas r = Mes(id, 56110000 + id % 3, 1 + id % 12);
            paralelo.GravarRegistro(cp, r, true);
            direto.GravarRegistro(cd, r, true);
        }
        for (int id = 5; id <= 300; id += 7) {
            TBCotas r = Mes(id, 1, 2);
            r.SetCota(3, 9.5);
            paralelo.GravarRegistro(cp, r, false);
            direto.GravarRegistro(cd, r, false);
        }
        EXPECT_TRUE(gravador.Esperar());
        EXPECT_EQ(gravador.Enfileiradas(), 300 + 43);
        EXPECT_FALSE(gravador.Falhou());
        EXPECT_TRUE(gravador.Erro().isEmpty());
    }
    m_paralelo.ConfirmarTransacao();
    m_direto.ConfirmarTransacao();
    const QStringList esperadas = Linhas(m_direto);
    ASSERT_EQ(esperadas.size(), 300);
    EXPECT_EQ(Linhas(m_paralelo), esperadas);
    // The thread gone, a write runs at once again.
    TBCotas r = Mes(301, 1, 1);
    paralelo.GravarRegistro(cp, r, true);
    EXPECT_EQ(Linhas(m_paralelo).size(), 301);
}

TEST_F(GravadorParalelo, APrimeiraFalhaFicaEAsSeguintesNaoSaoGravadas)
{
    TDCotas paralelo(m_paralelo);
    TDConsulta cp(m_paralelo);
    const auto gravacao = m_paralelo.Driver()->IniciarGravacaoParalela();
    ASSERT_TRUE(gravacao);
    auto &gravador = static_cast<TDGravadorParalelo &>(*gravacao);
    for (int id : {1, 2, 1, 3}) {  // the second 1 repeats the key
        TBCotas r = Mes(id, 56110000, 1);
        paralelo.GravarRegistro(cp, r, true);
    }
    // An update of a row that does not exist fails as well (not run: after the first).
    TBCotas ausente = Mes(99, 56110000, 1);
    paralelo.GravarRegistro(cp, ausente, false);
    EXPECT_FALSE(gravador.Esperar());
    EXPECT_TRUE(gravador.Falhou());
    EXPECT_FALSE(gravador.Erro().isEmpty());
    QStringList ids;
    TDConsulta c(m_paralelo);
    c.Abrir(QStringLiteral("SELECT RegistroID FROM Cotas ORDER BY rowid"));
    for (; !c.FimDeDados(); c.Proximo())
        ids << c.LerTexto(QStringLiteral("RegistroID"));
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(GravadorParalelo, UmaAtualizacaoSemLinhaFalha)
{
    TDCotas paralelo(m_paralelo);
    TDConsulta cp(m_paralelo);
    const auto gravacao = m_paralelo.Driver()->IniciarGravacaoParalela();
    ASSERT_TRUE(gravacao);
    auto &gravador = static_cast<TDGravadorParalelo &>(*gravacao);
    TBCotas ausente = Mes(7, 56110000, 1);
    paralelo.GravarRegistro(cp, ausente, false);
    EXPECT_FALSE(gravador.Esperar());
    EXPECT_EQ(gravador.Erro(), QStringLiteral("registro não encontrado"));
}

TEST_F(GravadorParalelo, ValoresNaoTomadosNaoSaoGravados)
{
    {
        const auto gravacao = m_paralelo.Driver()->IniciarGravacaoParalela();
        ASSERT_TRUE(gravacao);
        auto &gravador = static_cast<TDGravadorParalelo &>(*gravacao);
        // Values taken but never queued (the caller failed in between).
        TLinhaGuardada &linha = gravador.Proxima();
        linha.Valores.emplace_back();
        EXPECT_TRUE(gravador.Esperar());
        EXPECT_EQ(gravador.Enfileiradas(), 0);
    }
    TDConsulta c(m_paralelo);
    c.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM Cotas"));
    EXPECT_EQ(c.LerInteiro(QStringLiteral("n")), 0);
}

TEST_F(GravadorParalelo, DuasPassagensSeguidasNaMesmaConexao)
{
    TDCotas paralelo(m_paralelo);
    TDConsulta cp(m_paralelo);
    const auto ids = [this] {
        QStringList l;
        TDConsulta c(m_paralelo);
        c.Abrir(QStringLiteral("SELECT RegistroID FROM Cotas ORDER BY rowid"));
        for (; !c.FimDeDados(); c.Proximo())
            l << c.LerTexto(QStringLiteral("RegistroID"));
        return l;
    };
    // The first pass writes everything it was given.
    {
        const auto gravacao = m_paralelo.Driver()->IniciarGravacaoParalela();
        ASSERT_TRUE(gravacao);
        for (int id = 1; id <= 200; ++id) {
            TBCotas r = Mes(id, 56110000, 1 + id % 12);
            paralelo.GravarRegistro(cp, r, true);
        }
        EXPECT_TRUE(gravacao->Esperar());
        EXPECT_EQ(gravacao->Enfileiradas(), 200);
    }
    ASSERT_EQ(ids().size(), 200);
    // The second starts clean: no failure, no count of the first; its first
    // failure stops its later writes and is told by it alone; a transaction
    // undoes what it wrote.
    m_paralelo.IniciarTransacao();
    {
        const auto gravacao = m_paralelo.Driver()->IniciarGravacaoParalela();
        ASSERT_TRUE(gravacao);
        EXPECT_FALSE(gravacao->Falhou());
        EXPECT_EQ(gravacao->Enfileiradas(), 0);
        for (int id : {201, 202, 5, 203}) {  // 5 is already there
            TBCotas r = Mes(id, 56110000, 1);
            paralelo.GravarRegistro(cp, r, true);
        }
        EXPECT_FALSE(gravacao->Esperar());
        EXPECT_TRUE(gravacao->Falhou());
        EXPECT_FALSE(gravacao->Erro().isEmpty());
        EXPECT_EQ(gravacao->Enfileiradas(), 4);
    }
    QStringList esperadas = ids();
    ASSERT_EQ(esperadas.size(), 202);
    EXPECT_EQ(esperadas.mid(200), (QStringList{QStringLiteral("201"), QStringLiteral("202")}));
    m_paralelo.CancelarTransacao();
    EXPECT_EQ(ids().size(), 200);
    // A third pass after the failure writes again; then writes run at once.
    {
        const auto gravacao = m_paralelo.Driver()->IniciarGravacaoParalela();
        ASSERT_TRUE(gravacao);
        TBCotas r = Mes(204, 56110000, 1);
        paralelo.GravarRegistro(cp, r, true);
        EXPECT_TRUE(gravacao->Esperar());
        EXPECT_TRUE(gravacao->Erro().isEmpty());
    }
    TBCotas r = Mes(205, 56110000, 1);
    paralelo.GravarRegistro(cp, r, true);
    EXPECT_EQ(ids().mid(200), (QStringList{QStringLiteral("204"), QStringLiteral("205")}));
}

TEST(TrabalhadorMantido, RodaUmTrabalhoDeCadaVezEOUltimoAntesDeParar)
{
    std::vector<int> feitos;
    {
        TTrabalhadorMantido t;
        const std::thread::id chamador = std::this_thread::get_id();
        std::thread::id primeira;
        for (int k = 1; k <= 3; ++k) {
            t.Iniciar([&feitos, &primeira, chamador, k] {
                EXPECT_NE(std::this_thread::get_id(), chamador);
                if (k == 1)
                    primeira = std::this_thread::get_id();
                else
                    EXPECT_EQ(std::this_thread::get_id(), primeira);  // the same thread each time
                feitos.push_back(k);
            });
            t.Aguardar();
            EXPECT_EQ(feitos.size(), std::size_t(k));
        }
        // A job given and never waited for still runs before the thread ends.
        t.Iniciar([&feitos] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            feitos.push_back(4);
        });
    }
    EXPECT_EQ(feitos, (std::vector<int>{1, 2, 3, 4}));
}

TEST(LinhaGuardada, ParametrosAlemDosValoresFicamNulosEValoresAMaisFalham)
{
    TSQLiteDireto db(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.Aberto());
    TComandoDireto st = db.Preparar("SELECT quote(?1) || ',' || quote(?2) || ',' || quote(?3)");
    ASSERT_TRUE(st.Valido()) << db.Erro().toStdString();
    const auto ler = [&](const TLinhaGuardada &linha, int &rc) {
        rc = linha.Vincular(st.Stmt());
        QString r;
        if (rc == SQLITE_OK && st.Linha())
            r = QString::fromUtf8(st.Texto(0));
        st.Reiniciar();
        return r;
    };
    TLinhaGuardada linha;
    TLinhaGuardada::TValor v;
    v.Tipo = TLinhaGuardada::Inteiro;
    v.Inteiro = 7;
    linha.Valores = {v, v, v};
    int rc = 0;
    EXPECT_EQ(ler(linha, rc), QStringLiteral("7,7,7"));
    // A null and a missing value after a statement that had values.
    TLinhaGuardada::TValor nulo;
    nulo.Tipo = TLinhaGuardada::Nulo;
    v.Tipo = TLinhaGuardada::Real;
    v.Real = 2.5;
    linha.Valores = {v, nulo};
    EXPECT_EQ(ler(linha, rc), QStringLiteral("2.5,NULL,NULL"));
    EXPECT_EQ(rc, SQLITE_OK);
    linha.Valores = {v, v, v, nulo};
    EXPECT_EQ(ler(linha, rc), QString());
    EXPECT_EQ(rc, SQLITE_RANGE);
}
