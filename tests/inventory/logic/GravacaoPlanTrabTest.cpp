// The writes of the work plan editor without its window, on SQLite and on the
// PostgreSQL test server: the Save command (the plan, the routes of its point
// and the clearing of removed stations in one transaction) and the point's
// "Atualizar" (both stations' routes at once), with their refusals leaving
// the database as it was.
#include "inventory/logic/InventarioBancoTeste.h"

#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "inventory/logic/GravacaoPlanTrab.h"
#include "shell/logic/EdicaoRegistro.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>

namespace {

class GravacaoPlanTrab : public TInventarioBancoTeste {
protected:
    void SetUp() override
    {
        TInventarioBancoTeste::SetUp();
        if (!t)
            return;
        Estacao(12345678, 1, true);
        Estacao(1234567, 1, false);
        Estacao(33333333, 5, true);
        plano.Ano = 2024;
        plano.ResponsavelCodigo = 10;
        plano.ResponsavelUnidade = 31;
        plano.OperadoraCodigo = 20;
        plano.OperadoraUnidade = 31;
        TBPlanTrabPonto a, b;
        a.Roteiro = 1;
        a.CodigoFLU = 12345678;
        a.CodigoPLU = 1234567;
        b.Roteiro = 5;
        b.CodigoFLU = 33333333;
        for (int m = 1; m <= 12; ++m) {
            a.SetMesVisita(m, 0);
            b.SetMesVisita(m, 0);
        }
        plano.DefinirPontos({a, b});
        Banco()->CriarArmazenador(tregPlanTrab)->Salvar(plano);
        lista.Carregar(plano);
    }
    void Estacao(int codigo, int roteiro, bool escala)
    {
        TBEstacao e;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        e.TipoEstacao = codigo > 9999999 ? 1 : 2;
        e.OperadoraSubUnidade = roteiro;
        e.Importado = AREA_PERMANENTE;
        e.TipoEstacaoEscala = escala ? 1 : 0;
        e.TipoEstacaoPluviometro = escala ? 0 : 1;
        Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
    }
    QVariant Roteiro(int codigo)
    {
        return t->Valor(QStringLiteral("SELECT OperadoraSubUnidade FROM Estacao WHERE Codigo = %1").arg(codigo));
    }
    int Planos() { return t->Valor("SELECT COUNT(*) FROM PlanTrab").toInt(); }

    TBPlanTrab plano;
    TPontosPlano lista;
};

// Save: the plan stored, the route of the point written, a station taken out
// of the plan cleared, one put back in a point kept.
TEST_P(GravacaoPlanTrab, SalvarGuardaOPlanoEOsRoteirosJuntos)
{
    EXIGIR_BANCO(t, motivo);
    lista.Remover(1);  // 33333333 leaves the plan
    lista.Remover(0);  // 12345678 and 1234567 too...
    const int n = lista.Novo();
    lista.Pontos[n].Roteiro = 3;
    lista.Pontos[n].CodigoPLU = 1234567;  // ...and the rainfall station comes back
    plano.DefinirPontos(lista.Pontos);
    const double id = plano.RegistroID;
    TGravacaoPlanTrab(*Banco(), plano, lista).Salvar({"2024", "03", QString(), "01234567"});
    EXPECT_EQ(plano.RegistroID, id);
    EXPECT_EQ(Planos(), 1);
    EXPECT_EQ(t->Valor("SELECT COUNT(*) FROM PlanTrabPonto").toInt(), 1);
    EXPECT_EQ(Roteiro(1234567).toInt(), 3);
    EXPECT_TRUE(Roteiro(12345678).isNull());
    EXPECT_TRUE(Roteiro(33333333).isNull());
    EXPECT_TRUE(lista.EstacoesRemovidas.isEmpty());
}

// Every refusal of Save writes nothing: no plan, no route, the removed
// stations kept for the next save and the plan's identifier as it was.
TEST_P(GravacaoPlanTrab, SalvarRecusadoNaoGravaNada)
{
    EXIGIR_BANCO(t, motivo);
    lista.Remover(1);
    plano.DefinirPontos(lista.Pontos);
    class ArmazemQueFalha : public TArmazemRegistro {
    public:
        void Salvar(TBRegistro &r) override
        {
            r.RegistroID = 999;
            throw TExcecao(QStringLiteral("Falha de acesso ao banco de dados."));
        }
    };
    struct Caso {
        const char *nome;
        TRoteiroPonto ponto;
        int nivelUsuario;
        bool armazemFalha;
    } casos[] = {
        {"leitor", {"2024", "03", "12345678", QString()}, NIVEL_USUARIO_LEITOR, false},
        {"roteiro fora da faixa", {"2024", "100", "12345678", QString()}, NIVEL_USUARIO_TECNICO, false},
        {"roteiro com texto", {"2024", "3; DELETE FROM Estacao", "12345678", QString()}, NIVEL_USUARIO_TECNICO, false},
        {"codigo com texto", {"2024", "03", "1 or 1=1", QString()}, NIVEL_USUARIO_TECNICO, false},
        {"armazenamento falha", {"2024", "03", "12345678", QString()}, NIVEL_USUARIO_TECNICO, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TUsuarioGuardado quem(c.nivelUsuario);
        if (c.armazemFalha)
            DefinirFabricaArmazem([](TTipoRegistro) { return std::make_unique<ArmazemQueFalha>(); });
        const auto restaurar = qScopeGuard([] { DefinirFabricaArmazem({}); });
        for (const double id : {plano.RegistroID, 0.0}) {
            TBPlanTrab p = plano;
            p.RegistroID = id;
            EXPECT_THROW(TGravacaoPlanTrab(*Banco(), p, lista).Salvar(c.ponto), TExcecao);
            EXPECT_EQ(p.RegistroID, id);
        }
        EXPECT_EQ(Planos(), 1);
        EXPECT_EQ(Roteiro(12345678).toInt(), 1);
        EXPECT_EQ(Roteiro(33333333).toInt(), 5);
        EXPECT_EQ(lista.EstacoesRemovidas, QList<int>{33333333});
    }
}

// "Atualizar": both stations of the point take its route and give their
// collection letters back; a code without a permanent station gives none.
TEST_P(GravacaoPlanTrab, AtualizarEscreveOsDoisRoteirosEDevolveAsColetas)
{
    EXIGIR_BANCO(t, motivo);
    TGravacaoPlanTrab gravacao(*Banco(), plano, lista);
    const TColetasPonto c = gravacao.AtualizarRoteiros({"2024", "07", "12345678", "01234567"});
    EXPECT_EQ(Roteiro(12345678).toInt(), 7);
    EXPECT_EQ(Roteiro(1234567).toInt(), 7);
    ASSERT_TRUE(c.flu.has_value());
    ASSERT_TRUE(c.plu.has_value());
    EXPECT_EQ(*c.flu, "F");
    EXPECT_EQ(*c.plu, "P");

    const TColetasPonto s = gravacao.AtualizarRoteiros({"2024", "08", "44444444", QString()});
    EXPECT_FALSE(s.flu.has_value());
    EXPECT_FALSE(s.plu.has_value());
    EXPECT_EQ(Roteiro(12345678).toInt(), 7);
}

// A refused second code, or a reader, leaves both routes as they were: the
// two writes go in one transaction.
TEST_P(GravacaoPlanTrab, AtualizarRecusadoNaoEscreveNenhumRoteiro)
{
    EXIGIR_BANCO(t, motivo);
    struct Caso {
        const char *nome;
        TRoteiroPonto ponto;
        int nivelUsuario;
    } casos[] = {
        {"segundo codigo com texto", {"2024", "07", "12345678", "1 or 1=1"}, NIVEL_USUARIO_TECNICO},
        {"roteiro fora da faixa", {"2024", "0", "12345678", "01234567"}, NIVEL_USUARIO_TECNICO},
        {"leitor", {"2024", "07", "12345678", "01234567"}, NIVEL_USUARIO_LEITOR},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TUsuarioGuardado quem(c.nivelUsuario);
        EXPECT_THROW(TGravacaoPlanTrab(*Banco(), plano, lista).AtualizarRoteiros(c.ponto), TExcecao);
        EXPECT_EQ(Roteiro(12345678).toInt(), 1);
        EXPECT_EQ(Roteiro(1234567).toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Servidores, GravacaoPlanTrab,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace
