// The saves of the station and station sheet editors without their windows,
// on SQLite and on the PostgreSQL test server: the day of the save stamped on
// the record, the work plan's collection letters written only after the
// station is stored, and a storage that fails leaving the database and the
// record as they were.
#include "inventory/logic/InventarioBancoTeste.h"

#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "inventory/logic/GravacaoEstacao.h"
#include "inventory/logic/GravacaoFicha.h"
#include "shell/logic/EdicaoRegistro.h"

#include <QScopeGuard>

#include <functional>

#include <gtest/gtest.h>

namespace {

class GravacaoInventario : public TInventarioBancoTeste {
protected:
    void SetUp() override
    {
        TInventarioBancoTeste::SetUp();
        if (!t)
            return;
        ficha.estacaocodigo = 845001;
        ficha.dataIns = CodificarData(3, 3, 2003);
        Banco()->CriarArmazenador(tregFichaDescritiva)->Salvar(ficha);
        estacao.Codigo = 845001;
        estacao.Nome = QStringLiteral("Chuvosa");
        estacao.TipoEstacao = 2;
        estacao.Importado = AREA_PERMANENTE;
        estacao.UltimaAtualizacao = CodificarData(2, 1, 2020);
        Banco()->CriarArmazenador(tregEstacao)->Salvar(estacao);
        // Plans of 2019 and 2021 list the station as a rainfall one.
        for (const auto &[id, ano] : {std::pair{5, 2019}, std::pair{7, 2021}}) {
            t->Executar(QStringLiteral("INSERT INTO PlanTrab (RegistroID, Importado, Temporario, Removido, "
                                       "ImportadoRepetido, Ano) VALUES (%1, 0, 0, 0, 0, %2)").arg(id).arg(ano));
            t->Executar(QStringLiteral("INSERT INTO PlanTrabPonto (RegistroID, Removido, Roteiro, CodigoFLU, "
                                       "CodigoPLU, ColetaFLU, ColetaPLU) VALUES (%1, 0, 1, 58300000, 845001, "
                                       "'old', 'old')").arg(id));
        }
    }
    QString Coleta(int plano)
    {
        return t->Valor(QStringLiteral("SELECT ColetaPLU FROM PlanTrabPonto WHERE RegistroID = %1").arg(plano))
            .toString();
    }
    double UltimaAtualizacaoGuardada()
    {
        const auto lido = Banco()->CriarArmazenador(tregEstacao)->Carregar(estacao.RegistroID);
        return static_cast<const TBEstacao &>(*lido).UltimaAtualizacao;
    }
    static std::array<bool, NUM_INSTRUMENTOS> SoPluviometro()
    {
        std::array<bool, NUM_INSTRUMENTOS> flags{};
        flags[5] = true;  // P
        return flags;
    }

    TBEstacao estacao;
    TBFichaDescritiva ficha;
};

TEST_P(GravacaoInventario, GuardaComADataDoDiaEDepoisAsLetrasNoPlanoMaisNovo)
{
    EXIGIR_BANCO(t, motivo);
    const double hoje = CodificarData(15, 12, 2024);
    estacao.Nome = QStringLiteral("Chuvosa II");
    EXPECT_EQ(TGravacaoEstacao(estacao, *Banco()).Armazenar(SoPluviometro(), hoje), QString());
    EXPECT_EQ(estacao.UltimaAtualizacao, hoje);
    EXPECT_EQ(UltimaAtualizacaoGuardada(), hoje);
    EXPECT_EQ(t->Valor("SELECT Nome FROM Estacao").toString(), "Chuvosa II");
    EXPECT_EQ(Coleta(7), "P");
    EXPECT_EQ(Coleta(5), "old");

    // A station no plan lists: stored, no plan touched, nothing to say.
    TBEstacao outra = estacao;
    outra.RegistroID = 0;
    outra.Codigo = 11110000;
    outra.TipoEstacao = 1;
    EXPECT_EQ(TGravacaoEstacao(outra, *Banco()).Armazenar({}, hoje), QString());
    EXPECT_NE(outra.RegistroID, 0);
    EXPECT_EQ(Coleta(7), "P");
}

// The sheet is stored, and shows the day of the save as its registration
// date (the database gives the stored row its own).
TEST_P(GravacaoInventario, FichaGuardaEMostraADataDoDia)
{
    EXIGIR_BANCO(t, motivo);
    const double hoje = CodificarData(15, 12, 2024);
    const double id = ficha.RegistroID;
    ficha.estacaonome = QStringLiteral("Chuvosa II");
    TGravacaoFicha(ficha).Armazenar(hoje);
    EXPECT_EQ(ficha.dataIns, hoje);
    EXPECT_EQ(ficha.RegistroID, id);
    const auto lida = Banco()->CriarArmazenador(tregFichaDescritiva)->Carregar(id);
    EXPECT_EQ(static_cast<const TBFichaDescritiva &>(*lida).estacaonome, "Chuvosa II");
}

// The storage fails after drawing an identifier, for a stored record and a
// new one of each editor: the record gets its identifier and date back, the
// stored rows and the plan stay as they were.
TEST_P(GravacaoInventario, ArmazenamentoQueFalhaNaoMudaNadaNemOPlano)
{
    EXIGIR_BANCO(t, motivo);
    class ArmazemQueFalha : public TArmazemRegistro {
    public:
        void Salvar(TBRegistro &r) override
        {
            r.RegistroID = 999;
            throw TExcecao(QStringLiteral("Falha de acesso ao banco de dados."));
        }
    };
    DefinirFabricaArmazem([](TTipoRegistro) { return std::make_unique<ArmazemQueFalha>(); });
    const auto restaurar = qScopeGuard([] { DefinirFabricaArmazem({}); });
    const double hoje = CodificarData(15, 12, 2024);
    const auto fichaGuardada = [&] {
        const auto lida = Banco()->CriarArmazenador(tregFichaDescritiva)->Carregar(ficha.RegistroID);
        const auto &f = static_cast<const TBFichaDescritiva &>(*lida);
        return std::pair{f.estacaonome, f.dataIns};
    };
    const auto antesFicha = fichaGuardada();
    estacao.Nome = ficha.estacaonome = QStringLiteral("Nunca guardada");
    struct Caso {
        const char *nome;
        TBRegistro *registro;
        double *data;
        std::function<void()> salvar;
    } casos[] = {
        {"estacao", &estacao, &estacao.UltimaAtualizacao,
         [&] { TGravacaoEstacao(estacao, *Banco()).Armazenar(SoPluviometro(), hoje); }},
        {"ficha", &ficha, &ficha.dataIns, [&] { TGravacaoFicha(ficha).Armazenar(hoje); }},
    };
    for (const Caso &c : casos) {
        const double id = c.registro->RegistroID, antes = *c.data;
        for (const double registro : {id, 0.0}) {  // an update and a new record
            SCOPED_TRACE(std::string(c.nome) + (registro == 0 ? " nova" : " guardada"));
            c.registro->RegistroID = registro;
            EXPECT_THROW(c.salvar(), TExcecao);
            EXPECT_EQ(c.registro->RegistroID, registro);
            EXPECT_EQ(*c.data, antes);
        }
        c.registro->RegistroID = id;
    }
    EXPECT_EQ(Coleta(7), "old");
    EXPECT_EQ(t->Valor("SELECT COUNT(*) FROM Estacao").toInt(), 1);
    EXPECT_EQ(t->Valor("SELECT COUNT(*) FROM fichadescritiva").toInt(), 1);
    DefinirFabricaArmazem({});
    EXPECT_EQ(UltimaAtualizacaoGuardada(), CodificarData(2, 1, 2020));
    EXPECT_EQ(t->Valor("SELECT Nome FROM Estacao").toString(), "Chuvosa");
    EXPECT_EQ(fichaGuardada(), antesFicha);
}

INSTANTIATE_TEST_SUITE_P(Servidores, GravacaoInventario,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace
