// The query designer's logic.
#include "ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/LocaleTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/Recurso.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/DesenhoConsulta.h"
#include <QEventLoop>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// One designer object goes through the whole test, so every block starts from the visibility and
// restrictions the previous one left. Edits stay in the designer's rows until Confirmar writes
// them to the folder's columns, which is why the final checks read cotas and not d.
TEST(DesenhoConsulta, TicksClearsAndConfirmation)
{
    TUPastas pastas;
    TUPasta *cotas = Pasta(pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(cotas);
    TDesenhoConsulta d;
    d.Carregar(cotas->Colunas);
    ASSERT_FALSE(d.Linhas.isEmpty());
    for (const TLinhaConsulta &l : d.Linhas)
        EXPECT_NE(l.item.DadoID, DADO_REGISTRO_ID);
    // The day values start hidden; ticking "Dados Diários" shows them.
    EXPECT_FALSE(d.DadosDiariosMostrados());
    d.MostrarDadosDiarios(true);
    EXPECT_TRUE(d.DadosDiariosMostrados());

    // "Todos" then clearing "Dados Diários": all shown except the day values.
    d.MostrarTodos(true);
    // The order of these two calls matters: the other way round, MostrarTodos(true) would show the
    // day values again.
    d.MostrarDadosDiarios(false);
    int diarios = 0;
    for (const TLinhaConsulta &l : d.Linhas) {
        const bool diario = TDesenhoConsulta::EhDadoDiario(l.titulo);
        diarios += diario;
        EXPECT_EQ(l.mostrar, !diario) << l.titulo.toStdString();
    }
    // The count keeps the loop honest: if EhDadoDiario recognised no title, the loop would merely
    // ask for every row to be shown. There is one row for each day of the longest month.
    EXPECT_EQ(diarios, 31);

    // The area row keeps its restriction.
    int area = -1;
    for (int i = 0; i < d.Linhas.size(); ++i)
        if (d.Linhas.at(i).item.DadoID == DADO_AREA)
            area = i;
    // A folder without an area row skips these checks, whereas the station code row further down
    // is required.
    if (area >= 0) {
        EXPECT_FALSE(d.PodeEditarRestricoes(area));
        const QString antes = d.Linhas.at(area).item.Igual;
        d.ApagarRestricoes();
        EXPECT_EQ(d.Linhas.at(area).item.Igual, antes);
    }
    int linhaCodigo = -1;
    for (int i = 0; i < d.Linhas.size(); ++i)
        if (d.Linhas.at(i).item.DadoID == DADO_ESTACAO_CODIGO)
            linhaCodigo = i;
    ASSERT_GE(linhaCodigo, 0);
    TBItemConsulta v;
    v.MaiorIgual = QStringLiteral("100");
    // Only the row index ties v to a column, as v.DadoID is not set here. The sort order is
    // written straight to the row, and Confirmar must carry both to the column's ItemConsulta.
    d.DefinirRestricoes(linhaCodigo, v);
    d.Linhas[linhaCodigo].ordem = TBItemConsulta::ORDEM_CRESCENTE;

    QString mensagem;
    ASSERT_TRUE(d.Confirmar(cotas->Colunas, mensagem));
    EXPECT_EQ(Coluna(*cotas, DADO_ESTACAO_CODIGO)->ItemConsulta.MaiorIgual, QStringLiteral("100"));
    EXPECT_EQ(Coluna(*cotas, DADO_ESTACAO_CODIGO)->ItemConsulta.Ordem, TBItemConsulta::ORDEM_CRESCENTE);
    EXPECT_FALSE(Coluna(*cotas, DADO_COTA_DIA1)->ItemConsulta.Mostrar);

    // Nothing shown: refused, the columns unchanged.
    d.MostrarTodos(false);
    EXPECT_FALSE(d.Confirmar(cotas->Colunas, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Pelo menos um dado deve ser mostrado na consulta."));
    // Still true from the earlier successful Confirmar, so the refused one did not write the
    // hidden state over it.
    EXPECT_TRUE(Coluna(*cotas, DADO_ESTACAO_CODIGO)->ItemConsulta.Mostrar);
}

TEST(DesenhoConsulta, RestrictionValuesAreCheckedAgainstTheItem)
{
    TBItemConsulta v;
    // The item must be known before validation, since the values are judged by the kind of data it
    // holds. ValidarRestricoes also trims in place: " 12300000 " comes back as "12300000".
    v.DadoID = DADO_ESTACAO_CODIGO;
    v.Igual = QStringLiteral(" 12300000 ");
    EXPECT_NO_THROW(TDesenhoConsulta::ValidarRestricoes(v));
    EXPECT_EQ(v.Igual, QStringLiteral("12300000"));
    // Igual is already valid, so the exception can only come from this value.
    v.MaiorIgual = QStringLiteral("abc");
    EXPECT_THROW(TDesenhoConsulta::ValidarRestricoes(v), EBDadoInvalido);
}
