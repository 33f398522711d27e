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
