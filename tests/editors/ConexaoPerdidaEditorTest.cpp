// An editor on the PostgreSQL test server whose connection the server drops
// under it (pg_terminate_backend of its backend, as a server restart or an
// administrator would): the save says the connection was lost and asks
// "Reconectar agora?", never "Dado Inválido", and stores nothing; once the
// user reconnects, the same save stores the month. Skipped without the
// server, except under CI=true.
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "data/BancoCompletoTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "editors/FormCotas.h"
#include "shell/FormFilho.h"
#include "shell/FormRegistro.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The fixture stores one station and one month of daily levels on the PostgreSQL test server, and
// the test edits a day in the editor window and saves twice: once over a dead connection, once
// after reconnecting. Two connections take part. The program's own, behind Banco(), serves the
// editor and is the one ended; the one in m_t ends it and reads the table afterwards, so what is
// stored can be checked while the program is cut off.
constexpr int ESTACAO = 12340000;

class ConexaoPerdidaEditor : public LocaleBrasil {
protected:
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        m_config = Config();
        Config().ChecaDataMin = Config().ChecaDataMax = false;
        Config().NaoSalvaIncompativeis = false;
        DefinirUsuarioResponsavel(10, QString());
        // On failure the pointer stays null and SetUp returns early with the reason in m_motivo.
        // The test body still runs, so it has to check m_t before anything else, and TearDown has
        // to work without it.
        m_t = CriarBancoCompleto(TServidorTeste::PostgreSQL, m_motivo);
        if (!m_t)
            return;
        DefinirBanco(m_t->NovaConexao());
        TBEstacao e;
        e.Codigo = ESTACAO;
        e.Nome = QStringLiteral("Rio Claro em Jataí");
        e.TipoEstacao = 1;
        e.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
        TBCotas c;
        c.EstacaoCodigo = ESTACAO;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = CodificarData(1, 5, 2004);
        // Day d holds 300 + d, so day 3 starts at 303, the number the test expects to find
        // untouched after the failed save.
        for (int d = 1; d <= 31; ++d)
            c.SetCota(d, 300 + d), c.SetCotaStatus(d, STATUS_REAL);
        m_id = Banco()->CriarArmazenador(tregCotas)->Salvar(c);
    }
    void TearDown() override
    {
        FecharJanelas<TFormRegistro>();
        // The handler captures a local variable of the test by reference, so it must not outlive
        // the test body.
        TFormFilho::DefinirReconexao({});
        DefinirBanco(std::make_unique<TDBanco>());
        Config() = m_config;
        LocaleBrasil::TearDown();
    }

    TFormCotaVazao *Abrir()
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), tregCotas, m_id)));
        return JanelaAberta<TFormCotaVazao>();
    }
    // The server ends the backend of the program's connection.
    void DerrubarConexao()
    {
        TDConsulta q(*Banco());
        // The query runs on the program's connection, so the server answers with the pid of the
        // very backend to end.
        q.Abrir(QStringLiteral("SELECT pg_backend_pid() AS pid"));
        const int pid = q.LerInteiro(QStringLiteral("pid"));
        q.Fechar();
        {
            TDConsulta derrubar(m_t->Banco());
            // The function returns a boolean; the cast lets it be read as an integer, where 1
            // means the signal was sent.
            derrubar.Abrir(QStringLiteral("SELECT CAST(pg_terminate_backend(?) AS INTEGER) AS feito"), {pid});
            ASSERT_EQ(derrubar.LerInteiro(QStringLiteral("feito")), 1);
        }
        // The backend ends a moment after it is told to.
        ASSERT_TRUE(Esperar([&] {
            // pg_stat_activity has one row per live backend, so a count of 0 shows the connection
            // is really gone before the test saves.
            TDConsulta vivo(m_t->Banco());
            vivo.Abrir(QStringLiteral("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE pid = ?"), {pid});
            return vivo.LerInteiro(QStringLiteral("n")) == 0;
        }));
    }
    int CotaGuardada(int dia)
    {
        TDConsulta q(m_t->Banco());
        // The day is padded to two digits to form the column name: day 3 reads Cota03.
        q.Abrir(QStringLiteral("SELECT Cota%1 AS c FROM Cotas WHERE RegistroID = ?").arg(dia, 2, 10, QLatin1Char('0')),
                {m_id});
        return int(q.LerFloat(QStringLiteral("c")));
    }

    TUsuarioGuardado m_usuario{NIVEL_USUARIO_TECNICO};
    TUConfig m_config;
    QString m_motivo;
    std::unique_ptr<TBancoTeste> m_t;
    double m_id = 0;
};

TEST_F(ConexaoPerdidaEditor, ASaveThatMeetsALostConnectionOffersReconnectingAndSavesAfterIt)
{
    EXIGIR_BANCO(m_t, m_motivo);
    int reconexoes = 0;
    TFormFilho::DefinirReconexao([&] {
        ++reconexoes;
        Banco()->Reconectar();
    });
    TFormCotaVazao *f = Abrir();
    ASSERT_TRUE(f);
    f->EdicaoDia(3)->setText(QStringLiteral("350"));
    // An ASSERT inside the helper only leaves the helper, so this wrapper is what stops the test
    // when the connection could not be dropped.
    ASSERT_NO_FATAL_FAILURE(DerrubarConexao());

    {
        TCaixasGravadas caixas;
        caixas.respostas = {RESPOSTA_SIM};
        f->acSalvar->trigger();
        QStringList titulos;
        for (const auto &c : caixas.chamadas)
            titulos << c.titulo + QStringLiteral(": ") + c.mensagem;
        // Stopping here also protects the chamadas[0] accesses below; the titles are printed to
        // show which boxes came up instead.
        ASSERT_EQ(caixas.chamadas.size(), 1) << titulos.join('\n').toStdString();
        EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Conexão Perdida"));
        EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Pergunta);
        EXPECT_TRUE(caixas.chamadas[0].mensagem.startsWith(EDConexaoPerdida().Mensagem()))
            << caixas.chamadas[0].mensagem.toStdString();
        EXPECT_TRUE(caixas.chamadas[0].mensagem.endsWith(QStringLiteral("Reconectar agora?")));
        EXPECT_EQ(reconexoes, 1);
        // Reconnecting does not repeat the save: the window stays altered and the row keeps 303
        // until the user saves again.
        EXPECT_FALSE(f->Salvo());
        EXPECT_EQ(CotaGuardada(3), 303);
    }
    // Reconnected: the same window saves what it holds.
    {
        TCaixasGravadas caixas;
        f->acSalvar->trigger();
        QStringList titulos;
        for (const auto &c : caixas.chamadas)
            titulos << c.titulo + QStringLiteral(": ") + c.mensagem;
        EXPECT_TRUE(f->Salvo()) << titulos.join('\n').toStdString();
        EXPECT_EQ(CotaGuardada(3), 350);
        // Still 1, so the second save went through without asking to reconnect again.
        EXPECT_EQ(reconexoes, 1);
    }
}

} // namespace
