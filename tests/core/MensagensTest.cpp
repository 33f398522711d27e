#include "common/CaixasGravadas.h"

#include <gtest/gtest.h>

namespace {

TEST(Caixas, CadaRotinaComSeuIconeETitulo)
{
    TCaixasGravadas caixas;
    MostrarInformacao("Fim da importação.", "Importação");
    MostrarAviso("Estação não cadastrada.", "Aviso");
    MostrarErro("Falha de acesso.", "Erro");
    MostrarDadoInvalido("Cota acima do limite.");
    MostrarErroGrave("Erro na conexão local do banco de dados.", "Erro");
    ASSERT_EQ(caixas.chamadas.size(), 5);
    struct {
        TIconeCaixa icone;
        const char *mensagem, *titulo;
    } esperado[] = {{TIconeCaixa::Informacao, "Fim da importação.", "Importação"},
                    {TIconeCaixa::Aviso, "Estação não cadastrada.", "Aviso"},
                    {TIconeCaixa::Aviso, "Falha de acesso.", "Erro"},  // never the error icon
                    {TIconeCaixa::Aviso, "Cota acima do limite.", "Dado Inválido"},
                    {TIconeCaixa::Erro, "Erro na conexão local do banco de dados.", "Erro"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(caixas.chamadas[i].icone, esperado[i].icone) << i;
        EXPECT_EQ(caixas.chamadas[i].mensagem, QString::fromUtf8(esperado[i].mensagem)) << i;
        EXPECT_EQ(caixas.chamadas[i].titulo, QString::fromUtf8(esperado[i].titulo)) << i;
    }
}

TEST(Caixas, PerguntaDevolveOBotao)
{
    TCaixasGravadas caixas;
    caixas.respostas = {RESPOSTA_SIM, RESPOSTA_NAO, RESPOSTA_CANCELAR, 1};
    EXPECT_EQ(PerguntarSimNaoCancelar("Deseja salvar as alterações antes de fechar?", "Salvar"), 6);
    EXPECT_EQ(PerguntarSimNaoCancelar("p", "t"), 7);
    EXPECT_EQ(PerguntarSimNaoCancelar("p", "t"), 2);
    EXPECT_EQ(PerguntarSimNaoCancelar("p", "t"), 2);  // anything else from the window is Cancel
    ASSERT_EQ(caixas.chamadas.size(), 4);
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Pergunta);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Salvar");
}

TEST(Caixas, SemJanelaAPerguntaCancela)
{
    struct TSemCaixas {
        TProvedorCaixas *anterior = InstalarProvedorCaixas(nullptr);
        ~TSemCaixas() { InstalarProvedorCaixas(anterior); }
    } semCaixas;
    EXPECT_EQ(PerguntarSimNaoCancelar("Excluir?", "Excluir"), RESPOSTA_CANCELAR);
    MostrarAviso("sem janela", "Aviso");  // goes to the log, must not fail
}

TEST(Caixas, InstalacaoAninhadaRestauraAAnterior)
{
    TCaixasGravadas externa;
    {
        TCaixasGravadas interna;
        EXPECT_EQ(ProvedorCaixas(), &interna);
        MostrarAviso("a", "b");
        EXPECT_EQ(interna.chamadas.size(), 1);
    }
    EXPECT_EQ(ProvedorCaixas(), &externa);
    MostrarAviso("c", "d");
    EXPECT_EQ(externa.chamadas.size(), 1);
}

}  // namespace
