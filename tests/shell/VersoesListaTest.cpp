// The fingerprints the explorer keeps of a folder's rows (for the commands
// on the selected rows) never hold the rows back on a server: the rows show
// as soon as they are read, and the fingerprints come on a worker of their
// own. Behind another user's lock on a table only the fingerprints read (the
// rivers' states), the folder still shows its rows at once; once the lock
// goes, the rows' fingerprints are kept, the records' as they were listed.
// On a file they are read with the rows. On SQLite and on the PostgreSQL
// test server (skipped without it, except under CI=true).

#include "logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BancoCompletoTeste.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/TravaOutroUsuarioTeste.h"
#include "shell/FormBanco.h"
#include "shell/logic/ModeloConsulta.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class VersoesLista : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void TearDown() override { DefinirBanco(std::make_unique<TDBanco>()); }
};

}  // namespace

TEST_P(VersoesLista, TheRowsShowBeforeTheirFingerprintsOnAServerAndWithThemOnAFile)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(GetParam(), motivo);
    EXIGIR_BANCO(t, motivo);
    DefinirBanco(t->NovaConexao());
    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    TVetorPersistenteID ids;
    for (int i = 1; i <= 3; ++i) {
        TBRio r;
        r.Codigo = i;
        r.Nome = QStringLiteral("Rio %1").arg(i);
        r.Importado = AREA_PERMANENTE;
        r.SetEstado(1, 31);
        ids << Banco()->CriarArmazenador(tregRio)->Salvar(r);
    }
    const bool servidor = GetParam() != TServidorTeste::SQLite;
    EXPECT_EQ(TModeloConsulta::VersoesEmSegundoPlanoPara(*Banco()), servidor);

    TFormBanco f;
    f.Preparar();
    f.MontarEstrutura();
    TUPasta *rios = Pasta(*f.Pastas, tpaRegInventario, tregRio);
    ASSERT_TRUE(rios);
    std::unique_ptr<TTravaOutroUsuario> trava;
    if (servidor) {
        trava = std::make_unique<TTravaOutroUsuario>(*t, QStringLiteral("RioEstado0101"));
        ASSERT_TRUE(trava->Erro().isEmpty()) << qPrintable(trava->Erro());
    }
    f.SelecionarPasta(rios);
    ASSERT_EQ(f.PastaAtual, rios);
    ASSERT_EQ(f.Modelo->rowCount(), 3) << "the rows show at once";
    EXPECT_EQ(f.Modelo->LendoVersoes(), servidor);
    if (servidor) {
        // Still held: the fingerprints wait, off the window's thread.
        QTest::qWait(200);
        EXPECT_TRUE(f.Modelo->LendoVersoes());
        QEventLoop laco;
        QObject::connect(f.Modelo, &TModeloConsulta::VersoesGuardadas, &laco, &QEventLoop::quit);
        QTimer::singleShot(60000, &laco, &QEventLoop::quit);
        trava->Soltar();
        if (f.Modelo->LendoVersoes())
            laco.exec();
        EXPECT_FALSE(f.Modelo->LendoVersoes());
    }
    // The fingerprints kept are the records' as they are stored.
    const TVersoesRegistros guardadas = f.Modelo->Versoes(ids);
    const TVersoesRegistros armazenadas = Banco()->CriarArmazenador(tregRio)->Versoes(ids);
    EXPECT_EQ(guardadas.size(), 3);
    EXPECT_EQ(guardadas, armazenadas);
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << qPrintable(caixas.chamadas.value(0).mensagem);
}

INSTANTIATE_TEST_SUITE_P(Servidores, VersoesLista,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
