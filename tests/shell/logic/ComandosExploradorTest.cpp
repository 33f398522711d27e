// The enabling rules of the explorer's commands.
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
#include "shell/logic/ComandosExplorador.h"
#include <QEventLoop>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

TEST(ComandosExplorador, RulesOfTheTable)
{
    TEstadoExplorador e;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acConectarUsuario"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acNivelAcima"), e));

    e.nivelUsuario = NIVEL_USUARIO_TECNICO;
    e.listaVisivel = e.linhaCorrente = e.selecao = true;
    e.tipoPasta = tpaRegSeries;
    e.tipoObjeto = tregCotas;
    e.pastaAtualSeries = true;
    e.tituloPastaAtual = QStringLiteral("Cotas 2 Leituras");
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("ExportarExcel"), e));
    e.tipoPasta = tpaRegNovoSeries;
    e.tituloPastaAtual = QStringLiteral("Cotas Médias (novos)");
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("ExportarExcel"), e));
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acMudarNivelConsist"), e));
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));

    // SQL Server: "Enviar para Permanentes" only from the new and imported plans.
    e.tipoBanco = tbdOdbcSqlServer;
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acEnviarPermanente"), e));
    e.tipoPasta = tpaRegNovoPlanos;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acEnviarPermanente"), e));

    // Technicians delete in inventory and series folders only; administrators everywhere
    // (but never the whole query of the users folder).
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    e.nivelUsuario = NIVEL_USUARIO_ADMINISTRADOR;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    e.tipoPasta = tpaUsuarios;
    EXPECT_TRUE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhas"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acExcluirLinhasConsulta"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acConsulta"), e));

    // Copy and select need a list with rows.
    e.selecao = e.linhaCorrente = false;
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acCopiarTexto"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("acSelecionarTudo"), e));
    EXPECT_FALSE(ComandoExploradorHabilitado(QStringLiteral("semNome"), e));
}

// "Reconectar": a server database whose data source is named (connected, its
// connection lost, or a reconnection failed); whoever is logged in, nobody
// included. Never for a database file nor before any database.
TEST(ComandosExplorador, ReconnectingNeedsAServerDatabase)
{
    struct Caso {
        int tipoBanco;
        bool fonteDefinida;
        int nivel;
        bool habilitado;
    } const casos[] = {
        {tbdOdbcSqlServer, true, NIVEL_USUARIO_LEITOR, true},
        {tbdOdbcSqlServer, true, NIVEL_USUARIO_NENHUM, true},
        {tbdOdbcAccess, true, NIVEL_USUARIO_ADMINISTRADOR, true},
        {tbdOdbcOracle, true, NIVEL_USUARIO_TECNICO, true},
        {tbdOdbcSqlServer, false, NIVEL_USUARIO_ADMINISTRADOR, false},
        {tbdArquivoAccess, true, NIVEL_USUARIO_ADMINISTRADOR, false},
        {tbdNenhum, true, NIVEL_USUARIO_ADMINISTRADOR, false},
        {tbdNenhum, false, NIVEL_USUARIO_NENHUM, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipoBanco << '/' << c.fonteDefinida << '/' << c.nivel);
        TEstadoExplorador e;
        e.tipoBanco = c.tipoBanco;
        e.fonteDefinida = c.fonteDefinida;
        e.nivelUsuario = c.nivel;
        EXPECT_EQ(ComandoExploradorHabilitado(QStringLiteral("acReconectar"), e), c.habilitado);
    }
}
