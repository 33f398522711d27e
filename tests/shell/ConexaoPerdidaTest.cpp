// A command of any child window that meets a lost server connection: the box
// says the connection was lost (not "Dado Inválido" nor a plain error) and
// offers "Reconectar"; Yes runs the reconnection the explorer installed, No
// leaves it. Without an installed reconnection only the message is shown.
#include "JanelasTeste.h"

#include "common/CaixasGravadas.h"
#include "core/Acompanhamento.h"
#include "data/ExcecoesDados.h"

#include <gtest/gtest.h>

namespace {

class JanelaComComando : public TJanelaTeste {
public:
    bool Rodar(const std::function<void()> &comando) { return Executar(comando); }
};

TEST(ConexaoPerdida, ACommandThatLosesTheConnectionOffersReconnecting)
{
    struct Caso {
        bool instalada;
        int resposta;
        int reconexoes;
        TIconeCaixa icone;
    } const casos[] = {
        {true, RESPOSTA_SIM, 1, TIconeCaixa::Pergunta},
        {true, RESPOSTA_NAO, 0, TIconeCaixa::Pergunta},
        {false, RESPOSTA_SIM, 0, TIconeCaixa::Aviso},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.instalada * 10 + c.resposta);
        int reconexoes = 0;
        TFormFilho::DefinirReconexao(c.instalada ? std::function<void()>([&] { ++reconexoes; })
                                                 : std::function<void()>());
        TCaixasGravadas caixas;
        caixas.respostas = {c.resposta};
        JanelaComComando janela;
        EXPECT_FALSE(janela.Rodar([] { throw EDConexaoPerdida(); }));
        EXPECT_EQ(reconexoes, c.reconexoes);
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].icone, c.icone);
        EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Conexão Perdida"));
        EXPECT_TRUE(caixas.chamadas[0].mensagem.startsWith(EDConexaoPerdida().Mensagem()));
    }
    // Any other failure is the plain error box, with no offer.
    int reconexoes = 0;
    TFormFilho::DefinirReconexao([&] { ++reconexoes; });
    TCaixasGravadas caixas;
    JanelaComComando janela;
    EXPECT_FALSE(janela.Rodar([] { throw EDFalhaAcesso(QStringLiteral("outra falha")); }));
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(reconexoes, 0);
    // The user's own "Parar" (in the wait window, for one) ends the command
    // with no box at all.
    caixas.chamadas.clear();
    EXPECT_FALSE(janela.Rodar([] { throw EParadaPedida(); }));
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << qPrintable(caixas.chamadas.value(0).titulo);
    TFormFilho::DefinirReconexao({});
}

// A step that shows its own failures (an editor's look-up, validation or
// save) hands them to ConexaoPerdida first: a lost connection gets the same
// question and reconnection as a command, and the step shows nothing of its
// own ("Dado Inválido"); any other failure is left to the step, with no box.
TEST(ConexaoPerdida, AStepThatShowsItsOwnFailuresOffersReconnectingForALostConnectionOnly)
{
    int reconexoes = 0;
    TFormFilho::DefinirReconexao([&] { ++reconexoes; });
    {
        TCaixasGravadas caixas;
        caixas.respostas = {RESPOSTA_SIM};
        EXPECT_TRUE(TFormFilho::ConexaoPerdida(EDConexaoPerdida()));
        EXPECT_EQ(reconexoes, 1);
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Pergunta);
        EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Conexão Perdida"));
        EXPECT_TRUE(caixas.chamadas[0].mensagem.endsWith(QStringLiteral("Reconectar agora?")));
    }
    {
        TCaixasGravadas caixas;
        EXPECT_FALSE(TFormFilho::ConexaoPerdida(TExcecao(QStringLiteral("Estação não cadastrada"))));
        EXPECT_FALSE(TFormFilho::ConexaoPerdida(EDFalhaAcesso(QStringLiteral("outra falha"))));
        EXPECT_TRUE(caixas.chamadas.isEmpty());
        EXPECT_EQ(reconexoes, 1);
    }
    TFormFilho::DefinirReconexao({});
}

} // namespace
