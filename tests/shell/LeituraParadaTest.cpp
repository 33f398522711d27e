// A folder whose reading the user stopped behind another user's lock (the
// "Parar" of the wait window) says so and how to read it again, instead of
// an empty list under "0 listados"; F5 and "Atualizar" read it. The same for
// a sort click behind the lock. On the PostgreSQL test server, where another
// user's ACCESS EXCLUSIVE lock holds a reader (skipped without the server,
// except under CI=true).

#include "logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/CapturasTeste.h"
#include "common/LocaleTeste.h"
#include "common/TextosCortados.h"
#include "common/UsuarioTeste.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/BancoCompletoTeste.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "shell/FormBanco.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ModeloConsulta.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The user's "Parar" at the first word of a wait while another user holds
// the table. Once it lets go the user lets every wait run: a read also waits
// for the list's own threads (its log-in, its snapshot, its fingerprints),
// and on a busy machine those waits are told too.
class EsperaParada : public TDEsperaBloqueio {
public:
    bool Aguardando(qint64) override
    {
        ++avisos;
        return !parar;
    }
    void FimDaEspera() override {}
    int avisos = 0;
    bool parar = false;
};

const QString LEITURA_PARADA =
    QStringLiteral("Leitura interrompida. Tecle F5 ou clique em \"Atualizar\" para ler a lista.");

}  // namespace

TEST(LeituraParada, AReadStoppedBehindALockSaysSoAndF5ReadsIt)
{
    QString motivo;
    std::unique_ptr<TBancoTeste> t = CriarBancoCompleto(TServidorTeste::PostgreSQL, motivo);
    EXIGIR_BANCO(t, motivo);
    DefinirBanco(t->NovaConexao());
    struct Restaurar {
        ~Restaurar() { DefinirBanco(std::make_unique<TDBanco>()); }
    } restaurar;
    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    const TUsuarioGuardado usuario(NIVEL_USUARIO_ADMINISTRADOR);
    Usuario().Conta = QStringLiteral("admin");
    const double cotas[] = {250, 120, 310};
    for (int i = 0; i < 3; ++i) {
        TBCotas c;
        c.EstacaoCodigo = 12300000;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = CodificarData(1, i + 1, 2020);
        c.SetCota(1, cotas[i]);
        c.SetCotaStatus(1, STATUS_REAL);
        c.Maxima = cotas[i];
        Banco()->CriarArmazenador(tregCotas)->Salvar(c);
    }

    TFormBanco f;
    f.Preparar();
    f.resize(1000, 700);
    f.show();
    f.MontarEstrutura();
    TUPasta *pasta = Pasta(*f.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(pasta);
    // The explorer shows another folder's sub-folders first: the stopped
    // folder must still come up with its words.
    f.SelecionarPasta(f.Pastas->GetPasta(1));
    ASSERT_TRUE(f.pnlDados->isHidden());

    // Another user holds the table.
    const std::unique_ptr<TDBanco> outro = t->NovaConexao();
    EsperaParada espera;
    const auto travar = [&] {
        outro->IniciarTransacao();
        TDConsulta(*outro).Executar(QStringLiteral("LOCK TABLE Cotas IN ACCESS EXCLUSIVE MODE"));
        espera.parar = true;
    };
    const auto soltar = [&] {
        outro->CancelarTransacao();
        espera.parar = false;
    };
    Banco()->DefinirEsperaBloqueio(&espera);

    travar();
    f.SelecionarPasta(pasta);
    EXPECT_GT(espera.avisos, 0) << "the read did not wait for the lock";
    EXPECT_EQ(f.PastaAtual, pasta);
    EXPECT_TRUE(f.LeituraParada());
    EXPECT_FALSE(f.pnlDados->isHidden());
    EXPECT_EQ(f.Modelo->rowCount(), 0);
    EXPECT_EQ(f.pnlNumLinhas->text(), LEITURA_PARADA);
    EXPECT_FALSE(f.btnAtualizarLista->isHidden());
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << "a stop is the user's own: no error box";
    Capturar(f, QStringLiteral("explorador-leitura-parada.png"));
    // The words fit beside the button at the window's size.
    EXPECT_FALSE(TextosCortados(&f).join(QLatin1Char('|')).contains(QStringLiteral("Leitura interrompida")))
        << qPrintable(TextosCortados(&f).join(QLatin1Char('|')));
    soltar();

    // F5 reads it.
    EXPECT_EQ(f.acAtualizarLista->shortcut(), QKeySequence(Qt::Key_F5));
    f.acAtualizarLista->trigger();
    ASSERT_TRUE(Esperar([&] { return !f.Modelo->Lendo(); }));
    EXPECT_FALSE(f.LeituraParada());
    EXPECT_EQ(f.Modelo->rowCount(), 3);
    EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("3 listados (máximo de 100):"));
    EXPECT_TRUE(f.btnAtualizarLista->isHidden());

    // A sort click behind the lock says the same; "Atualizar" reads the
    // list in the order clicked.
    int colunaMaxima = -1;
    for (int c = 0; c < f.Modelo->columnCount(); ++c)
        if (f.Modelo->Campos().at(c).compare(QStringLiteral("Maxima"), Qt::CaseInsensitive) == 0)
            colunaMaxima = c;
    ASSERT_GE(colunaMaxima, 0);
    travar();
    const int antes = espera.avisos;
    // As the heading's click runs it (a stop is no error to show).
    emit f.tsdbgDados->horizontalHeader()->sectionClicked(colunaMaxima);
    EXPECT_GT(espera.avisos, antes);
    EXPECT_EQ(f.pnlNumLinhas->text(), LEITURA_PARADA);
    EXPECT_EQ(f.Modelo->rowCount(), 0);
    soltar();
    // The folder is read again in the order it keeps, on the list's worker.
    f.btnAtualizarLista->click();
    ASSERT_TRUE(Esperar([&] { return !f.Modelo->Lendo(); }));
    ASSERT_EQ(f.Modelo->rowCount(), 3);
    EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("3 listados (máximo de 100):"));
    EXPECT_EQ(f.Modelo->Valor(0, colunaMaxima).toDouble(), 120);
    EXPECT_EQ(f.Modelo->Valor(2, colunaMaxima).toDouble(), 310);
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << qPrintable(caixas.chamadas.value(0).mensagem);
    Banco()->DefinirEsperaBloqueio(nullptr);
}
