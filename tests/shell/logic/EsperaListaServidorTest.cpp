// A list opened behind another user's lock on its table (ACCESS EXCLUSIVE,
// as a schema change, VACUUM FULL or REINDEX takes) waits a fraction of a
// second at a time: the connection's wait is told in time for the window to
// show it after two seconds, the event loop keeps running meanwhile, and the
// list shows once the lock goes. The other user lets go once the wait was
// told and the events were seen running, not after a stretch of time.

#include "data/BancoTeste.h"

#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/TravaOutroUsuarioTeste.h"
#include "shell/logic/AvisoEsperaBloqueio.h"
#include "shell/logic/ModeloConsulta.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the application's wait window is told, with the moment it would
// first show; between tries the events run, as the window lets them, and
// then aCadaVez.
class EsperaAnotada : public TDEsperaBloqueio {
public:
    bool Aguardando(qint64 msEsperando) override
    {
        if (primeiroAviso < 0 && TAvisoEsperaBloqueio::MostrarAviso(msEsperando))
            primeiroAviso = relogio.elapsed();
        QCoreApplication::processEvents();
        if (aCadaVez)
            aCadaVez();
        return true;
    }
    void FimDaEspera() override { ++fins; }

    QElapsedTimer relogio;
    qint64 primeiroAviso = -1;
    int fins = 0;
    std::function<void()> aCadaVez;
};

}  // namespace

TEST(EsperaListaServidor, AListBehindATableLockTellsTheWaitAndTheEventsGoOn)
{
    QString motivo;
    auto t = TBancoTeste::Criar(TServidorTeste::PostgreSQL,
                                {QStringLiteral("CREATE TABLE Lista (RegistroID DOUBLE, Nome VARCHAR(20))")}, motivo);
    EXIGIR_BANCO(t, motivo);
    t->Banco().IniciarTransacao();
    {
        TDConsulta c(t->Banco());
        for (int i = 0; i < 300; ++i)
            c.Executar(QStringLiteral("INSERT INTO Lista (RegistroID, Nome) VALUES (?, ?)"),
                       {double(i), QStringLiteral("L%1").arg(i)});
    }
    t->Banco().ConfirmarTransacao();

    // Another user holds the table until the wait was told and the events
    // ran (at most the hang guard: a guard against a hang, which fails below).
    TTravaOutroUsuario outroUsuario(*t, QStringLiteral("Lista"));
    ASSERT_TRUE(outroUsuario.Erro().isEmpty()) << "the other user's lock was not taken: "
                                               << outroUsuario.Erro().toStdString();

    EsperaAnotada espera;
    t->Banco().DefinirEsperaBloqueio(&espera);
    // The window's events go on during the wait: a timer of 10 ms keeps
    // firing (counted, never timed: a busy machine fires it less often).
    int batidas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++batidas; });
    relogio.start(10);
    espera.aCadaVez = [&] {
        if (espera.primeiroAviso >= 0 && batidas >= 10)
            outroUsuario.Soltar();
    };
    espera.relogio.start();

    TModeloConsulta m;
    EXPECT_NO_THROW(m.Abrir(t->Banco(), TSqlParametros{QStringLiteral("SELECT RegistroID, Nome FROM Lista"), {}}, 100,
                            TSqlParametros{QStringLiteral("SELECT COUNT(*) FROM Lista"), {}}));
    const qint64 abriu = espera.relogio.elapsed();
    relogio.stop();
    t->Banco().DefinirEsperaBloqueio(nullptr);

    EXPECT_EQ(m.rowCount(), 100);
    EXPECT_GE(espera.primeiroAviso, 0) << "the wait was never told";
    // Never before two seconds of waiting (a lower bound: a busy machine only
    // makes the wait longer).
    EXPECT_GE(espera.primeiroAviso, 1900) << "the wait was told before two seconds";
    EXPECT_LT(espera.primeiroAviso, abriu) << "the wait was told only after the list opened";
    EXPECT_GE(espera.fins, 1);
    EXPECT_GE(batidas, 10) << "the event loop stalled";
}
