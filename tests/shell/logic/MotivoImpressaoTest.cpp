// A print that cannot start says why and what to do instead; one that can
// (a printer, or a file chosen as the output) says nothing.
#include "shell/logic/MotivoImpressao.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(MotivoImpressao, OnlyWithNeitherPrinterNorFileTheReasonIsGiven)
{
    EXPECT_TRUE(MotivoNaoImprimir(false, true).isEmpty());
    EXPECT_TRUE(MotivoNaoImprimir(true, false).isEmpty());
    EXPECT_TRUE(MotivoNaoImprimir(true, true).isEmpty());
    const QStringList linhas = MotivoNaoImprimir(false, false).split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QStringLiteral("Não foi possível imprimir o relatório."));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("Nenhuma impressora está instalada")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("PDF")));
}
