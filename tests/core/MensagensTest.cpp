/*
 * Checks the routines that show message boxes and questions without a person to answer them.
 * TCaixasGravadas puts itself in as the box provider while it lives, keeps the icon, message and
 * title of each call in order, and answers the questions from a list. The routines choose the icon
 * and put database texts into Portuguese before the provider gets them, so what is recorded is
 * what a user would read.
 */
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
    // The fatal form protects the loop below, which reads five entries by index.
    ASSERT_EQ(caixas.chamadas.size(), 5);
    struct {
        // The rows follow the order of the calls above. MostrarDadoInvalido takes no title, so
        // "Dado Inválido" must come from the routine itself.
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

// A box that shows a caught failure never shows the database's English words
// about its file or the disk: every routine says them in Portuguese, and keeps
// the rest of the text (the record, the file) as it was.
TEST(Caixas, OsTextosDoSQLiteSobreArquivoEDiscoChegamEmPortugues)
{
    struct {
        const char *ingles;
        const char *portugues;
    } casos[] = {
        {"Falha ao gravar Cotas: database disk image is malformed Unable to fetch row",
         "Falha ao gravar Cotas: o arquivo de banco de dados está danificado; não foi possível ler a linha"},
        {"no such table: Versao Unable to execute statement",
         "a tabela Versao não existe; não foi possível executar o comando"},
        {"table Cotas already exists", "a tabela Cotas já existe"},
        {"Falha: no such table: Cotas2, na linha 3", "Falha: a tabela Cotas2 não existe, na linha 3"},
        {"attempt to write a readonly database",
         "o banco de dados está somente para leitura (arquivo ou pasta protegidos contra gravação)"},
        {"/dados/Tarvo.db: database or disk is full", "/dados/Tarvo.db: o disco está cheio"},
        {"file is not a database", "o arquivo não é um banco de dados"},
        {"Estação não cadastrada.", "Estação não cadastrada."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ingles);
        TCaixasGravadas caixas;
        // The question is the last of the six calls and needs an answer ready. "Não" is used
        // because it differs from Cancel, the result of an answer that is not understood.
        caixas.respostas = {RESPOSTA_NAO};
        const QString ingles = QString::fromUtf8(c.ingles);
        MostrarInformacao(ingles, "t");
        MostrarAviso(ingles, "t");
        MostrarErro(ingles, "Erro");
        MostrarErroGrave(ingles, "Erro");
        MostrarDadoInvalido(ingles);
        EXPECT_EQ(PerguntarSimNaoCancelar(ingles, "t"), RESPOSTA_NAO);
        ASSERT_EQ(caixas.chamadas.size(), 6);
        // All six records must hold the same text. A table's name moves into the Portuguese
        // sentence, and a driver's text stuck to the end becomes a second clause after a
        // semicolon.
        for (const auto &chamada : caixas.chamadas)
            EXPECT_EQ(chamada.mensagem, QString::fromUtf8(c.portugues));
    }
}

TEST(Caixas, PerguntaDevolveOBotao)
{
    TCaixasGravadas caixas;
    // The three named answers must come back as 6, 7 and 2. The 1 is none of them, so the fourth
    // question gives 2.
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
    // Takes the provider away and keeps the previous one, which the destructor puts back on every
    // way out of the test. Without that, later tests would run with no provider.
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
    // The inner recorder must be gone before this line, hence the block. The single call counted
    // below shows that the outer one did not also receive "a".
    EXPECT_EQ(ProvedorCaixas(), &externa);
    MostrarAviso("c", "d");
    EXPECT_EQ(externa.chamadas.size(), 1);
}

}  // namespace
