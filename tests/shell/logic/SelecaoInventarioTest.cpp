// The inventory chooser without the dialog: columns, code filter, choice.
#include "shell/logic/SelecaoInventario.h"

#include "SelecaoInventarioTeste.h"

#include "common/CaixasGravadas.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "data/DBanco.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ModeloConsulta.h"

#include <gtest/gtest.h>

// A kind without code and name columns of its own, tregCotas here, still gets a defined answer:
// both data numbers 0 and the headings Código and Nome.
TEST(SelecaoInventario, ColumnsAndHeadingsOfTheKinds)
{
    const struct {
        int tipo, codigo, nome;
        const char *tituloCodigo, *tituloNome;
    } casos[] = {{tregBacia, 30010, 30020, "Código", "Nome"},     {tregEntidade, 80010, 80020, "Código", "Sigla"},
                 {tregObservador, 20300, 20310, "CPF", "Nome"},   {tregEstacao, 90180, 90190, "Código", "Nome"},
                 {tregTipoEquipamento, 20900, 20910, "Código", "Nome"}, {tregCotas, 0, 0, "Código", "Nome"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const TColunasInventario col = TSelecaoInventario::Colunas(c.tipo);
        EXPECT_EQ(col.dadoCodigo, c.codigo);
        EXPECT_EQ(col.dadoNome, c.nome);
        EXPECT_EQ(col.tituloCodigo, QString::fromUtf8(c.tituloCodigo));
        EXPECT_EQ(col.tituloNome, QString::fromUtf8(c.tituloNome));
    }
}

TEST(SelecaoInventario, CodeFilterChecks)
{
    // Blank text means no filter, so it reads as the null integer instead of raising an error.
    EXPECT_TRUE(EhNulo(TSelecaoInventario::LerFiltro(QStringLiteral("  "), tregBacia)));
    EXPECT_EQ(TSelecaoInventario::LerFiltro(QStringLiteral(" 3 "), tregBacia), 3);
    try {
        TSelecaoInventario::LerFiltro(QStringLiteral("abc"), tregBacia);
        // Reached only if LerFiltro returns; without it a missing exception would let the test
        // pass unnoticed.
        ADD_FAILURE();
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O dado \"Código\" deve ser um valor numérico inteiro válido."));
    }
    try {
        // 10 is a valid integer but lies above the basin range of 1 to 9, so the second message,
        // with the limits, is expected.
        TSelecaoInventario::LerFiltro(QStringLiteral("10"), tregBacia);
        ADD_FAILURE();
    } catch (const EBDadoInvalido &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("O dado \"Código\" deve ser um valor numérico inteiro entre 1 e 9."));
    }
}

TEST(SelecaoInventario, ChoiceWithAndWithoutARow)
{
    // The three outputs start with values in them, to show that a choice without a row overwrites
    // each one: null code, 0 and empty name.
    int codigo = 5;
    double cpf = 7;
    QString nome = QStringLiteral("x");
    TSelecaoInventario::LerEscolha(tregBacia, false, QVariant(), QString(), codigo, cpf, nome);
    EXPECT_TRUE(EhNulo(codigo));
    EXPECT_EQ(cpf, 0);
    EXPECT_TRUE(nome.isEmpty());
    // An observer is identified by CPF, returned through the double: 12345678901 does not fit a
    // 32-bit int, whose maximum is 2147483647.
    TSelecaoInventario::LerEscolha(tregObservador, true, QVariant(12345678901.0), QStringLiteral("Ana"), codigo, cpf,
                                   nome);
    EXPECT_DOUBLE_EQ(cpf, 12345678901.0);
    EXPECT_EQ(nome, QStringLiteral("Ana"));
    // Other kinds, such as a basin, return their number through codigo.
    TSelecaoInventario::LerEscolha(tregBacia, true, QVariant(3), QStringLiteral("Leste"), codigo, cpf, nome);
    EXPECT_EQ(codigo, 3);
}
