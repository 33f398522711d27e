// The descriptive sheet's observer copy (by CPF above 2147483647, by
// identifier, missing) on SQLite and PostgreSQL, and its four yes/no switches.
#include "core/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "InventarioBancoTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Config.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ExcecoesDados.h"
#include "inventory/logic/FichaObservador.h"

#include <gtest/gtest.h>

namespace {

// The switch tests call free functions alone, so this fixture needs no database; the observer
// tests further down bring their own.
class FichaChaves : public LocaleBrasil {};

TEST_F(FichaChaves, EstacaoPluviometricaNaoAceitaSim)
{
    // Entry i belongs to TChaveFicha(i), so this order has to follow the numbering of the enum. A
    // switch inserted in the middle of the enum would shift the messages after it.
    const QString mensagens[] = {
        "Não existem seções de régua para estações Pluviométricas.",
        "Não existem referência de nivel para estações Pluviométricas.",
        "Não existe seção de medição para estações Pluviométricas.",
        "Não existe medição de descarga para estações Pluviométricas.",
    };
    for (int i = 0; i < 4; ++i) {
        const auto chave = TChaveFicha(i);
        // Sim on station type 2 is turned back into Não, with the message of that switch and
        // habilitado false.
        TResultadoChave r = ClicarChave(chave, 2, CHAVE_SIM);
        EXPECT_EQ(r.escolha, CHAVE_NAO) << i;
        EXPECT_EQ(r.mensagem, mensagens[i]);
        EXPECT_FALSE(r.habilitado);
        r = ClicarChave(chave, 1, CHAVE_SIM);
        EXPECT_EQ(r.escolha, CHAVE_SIM);
        EXPECT_TRUE(r.mensagem.isEmpty());
        EXPECT_TRUE(r.mudaEstado);
        EXPECT_TRUE(r.habilitado);
        // Não on type 2 passes without a message, so the text belongs to a refused Sim and not to
        // the station type alone.
        r = ClicarChave(chave, 2, CHAVE_NAO);
        EXPECT_EQ(r.escolha, CHAVE_NAO);
        EXPECT_TRUE(r.mensagem.isEmpty());
        EXPECT_FALSE(r.habilitado);
        // Making no choice leaves mudaEstado false even on type 1, where Sim does change the
        // state.
        r = ClicarChave(chave, 1, CHAVE_NENHUMA);
        EXPECT_FALSE(r.mudaEstado);
    }
    EXPECT_EQ(DefChave(TChaveFicha::SecaoMedicaoControle).nome, "RdgSecaoMedicaoControleExiste");
    EXPECT_EQ(DefChave(TChaveFicha::ReferenciaNivel).dado, 93380);
}

TEST_F(FichaChaves, SoSimGuardaUm)
{
    EXPECT_EQ(ValorChave(CHAVE_SIM), 1);
    EXPECT_EQ(ValorChave(CHAVE_NAO), 0);
    // The stored number keeps less than the screen: no choice goes in as 0, and 0 reads back as
    // Não. CHAVE_NENHUMA comes back from NULO_INT.
    EXPECT_EQ(ValorChave(CHAVE_NENHUMA), 0);
    EXPECT_EQ(EscolhaChave(1), CHAVE_SIM);
    EXPECT_EQ(EscolhaChave(0), CHAVE_NAO);
    EXPECT_EQ(EscolhaChave(NULO_INT), CHAVE_NENHUMA);
}

class FichaObservadorBanco : public TInventarioBancoTeste {};

TEST_P(FichaObservadorBanco, CopiaPorCPFGrandeOuPorIdentificador)
{
    EXIGIR_BANCO(t, motivo);
    TBMunicipio m;
    m.Codigo = 3550308;
    m.EstadoCodigo = 35;
    m.Nome = QStringLiteral("São Paulo");
    m.Importado = AREA_PERMANENTE;
    Banco()->CriarArmazenador(tregMunicipio)->Salvar(m);
    TBObservador o;
    o.Importado = AREA_PERMANENTE;
    // Eleven digits do not fit a 32-bit integer. A double holds whole numbers exactly up to 2^53,
    // so the lookup by CPF can still compare for equality.
    o.CodigoCPF = 52998224725.0;
    o.Nome = QStringLiteral("José");
    o.MunicipioCodigo = 3550308;
    o.EstadoCodigo = 35;
    o.leituristaObservador = 0;
    Banco()->CriarArmazenador(tregObservador)->Salvar(o);
    TBObservador outro;
    outro.Importado = AREA_PERMANENTE;
    // This CPF has ten digits as a number, so its text must regain the leading zero: 1234567890
    // becomes "01234567890".
    outro.CodigoCPF = 1234567890.0;
    outro.Nome = QStringLiteral("Outro");
    outro.leituristaObservador = 1;
    Banco()->CriarArmazenador(tregObservador)->Salvar(outro);

    std::unique_ptr<TBObservador> c = CarregarObservador(*Banco(), MODO_OBSERVADOR_CPF, 52998224725.0);
    ASSERT_TRUE(c);
    // The test never sets RegistroID itself: Salvar fills it in, and the match shows that the
    // right one of the two observers was loaded.
    EXPECT_EQ(c->RegistroID, o.RegistroID);
    TTelaObservador tela = CopiaObservador(*c);
    EXPECT_EQ(tela.cpf, "52998224725");
    EXPECT_EQ(tela.nome, "José");
    EXPECT_EQ(tela.estado, "35");
    EXPECT_EQ(tela.municipio, "3550308");
    EXPECT_EQ(tela.municipioNome, "São Paulo");
    EXPECT_FALSE(tela.proprio);

    c = CarregarObservador(*Banco(), 1, outro.RegistroID);
    ASSERT_TRUE(c);
    tela = CopiaObservador(*c);
    EXPECT_EQ(tela.cpf, "01234567890");
    EXPECT_TRUE(tela.proprio);

    EXPECT_THROW(CarregarObservador(*Banco(), MODO_OBSERVADOR_CPF, 11144477735.0), EDRegistroNaoEncontrado);
    EXPECT_THROW(CarregarObservador(*Banco(), 1, 987654.0), EDRegistroNaoEncontrado);
}

INSTANTIATE_TEST_SUITE_P(Servidores, FichaObservadorBanco,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

}  // namespace
