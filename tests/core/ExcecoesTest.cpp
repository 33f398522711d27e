#include "core/Excecoes.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(MensagemDaExcecao, MensagemPropriaOuTextoDaFalha)
{
    // A program exception keeps its Portuguese text whole (what() holds it in
    // another encoding); any other exception gives its what().
    const EBDadoInvalido propria(QStringLiteral("Código inválido: ação"));
    EXPECT_EQ(MensagemDaExcecao(propria), QStringLiteral("Código inválido: ação"));
    const std::runtime_error outra("disk full");
    EXPECT_EQ(MensagemDaExcecao(outra), QStringLiteral("disk full"));
}

TEST(MensagemDaExcecao, FalhaGuardadaComoPonteiro)
{
    const struct {
        std::exception_ptr falha;
        QString mensagem;
    } casos[] = {
        {std::make_exception_ptr(EBDadoInvalido(QStringLiteral("Estação não encontrada"))),
         QStringLiteral("Estação não encontrada")},
        {std::make_exception_ptr(std::logic_error("bad state")), QStringLiteral("bad state")},
        {std::make_exception_ptr(42), QStringLiteral("erro desconhecido")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MensagemDaExcecao(c.falha), c.mensagem);
}

// What failed and why in one sentence: the cause after a colon, its sentence
// capital lowered (a name in capitals kept), its own full stop dropped for
// the sentence's one.
TEST(FraseFalha, OneSentenceOfWhatFailedAndItsCause)
{
    const QString falha = QStringLiteral("ERRO: não foi possível ler as cotas da série 1");
    const struct {
        const char *causa;
        const char *frase;
    } casos[] = {
        {"tabela indisponível", "ERRO: não foi possível ler as cotas da série 1: tabela indisponível."},
        {"O arquivo não é um banco de dados.", "ERRO: não foi possível ler as cotas da série 1: o arquivo não é um banco de dados."},
        {"Não foi possível abrir o arquivo \"/d/x.db\" (erro de leitura)..",
         "ERRO: não foi possível ler as cotas da série 1: não foi possível abrir o arquivo \"/d/x.db\" (erro de leitura)."},
        {"  É uma pasta, não um arquivo. ", "ERRO: não foi possível ler as cotas da série 1: é uma pasta, não um arquivo."},
        {"SQL logic error", "ERRO: não foi possível ler as cotas da série 1: SQL logic error."},
        {"DAEE fora do ar", "ERRO: não foi possível ler as cotas da série 1: DAEE fora do ar."},
        {"A1 está vazia", "ERRO: não foi possível ler as cotas da série 1: A1 está vazia."},
        {"Aguarde...", "ERRO: não foi possível ler as cotas da série 1: aguarde..."},
        {"", "ERRO: não foi possível ler as cotas da série 1."},
        {" . ", "ERRO: não foi possível ler as cotas da série 1."},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FraseFalha(falha, QString::fromUtf8(c.causa)), QString::fromUtf8(c.frase)) << c.causa;
}
