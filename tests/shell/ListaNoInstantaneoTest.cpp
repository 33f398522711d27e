// On a team's server the explorer's list keeps, for every row within the
// folder's limit, the fingerprint of the record as its row was read: with a
// limit of 10,000 the rows past the first pages (the 5,300th) are read on
// the list's worker in the first page's snapshot, their fingerprints with
// them, so a change another user commits after the folder opened is refused
// by the next command ("Enviar para Novos"), and the row shows the record as
// it was read. And the main window closed while a command waits for its
// rows' fingerprints (behind another user's lock) holds its close until the
// command has ended: the command stops there, the windows close, and the
// record is the same after the lock goes. On the PostgreSQL test server
// (skipped without it, except under CI=true).

#include "logic/ExploradorTeste.h"

#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BancoCompletoTeste.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/TravaOutroUsuarioTeste.h"
#include "shell/FormBanco.h"
#include "shell/FormEsperaBloqueio.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ModeloConsulta.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString REGISTRO_ALTERADO = QStringLiteral("O registro foi alterado por outro usuário desde que foi aberto.");

class ListaNoInstantaneo : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        QString motivo;
        t = CriarBancoCompleto(GetParam(), motivo);
        EXIGIR_BANCO(t, motivo);
        DefinirBanco(t->NovaConexao());
    }
    void TearDown() override
    {
        Config().MaxRegSeries = m_maxSeries;
        Config().UsaLixeira = m_usaLixeira;
        DefinirBanco(std::make_unique<TDBanco>());
    }

    // What the other user's connection reads of a record.
    QString Ler(const QString &sql, double id) const
    {
        std::unique_ptr<TDBanco> b = t->NovaConexao();
        TDConsulta q(*b);
        q.Abrir(sql, {id});
        return q.FimDeDados() ? QString() : q.LerTexto(q.Colunas().value(0)).trimmed();
    }

    std::unique_ptr<TBancoTeste> t;
    const TLocaleGuardado locale;
    TCaixasGravadas caixas;
    const TUsuarioGuardado usuario{NIVEL_USUARIO_ADMINISTRADOR};

private:
    const int m_maxSeries = Config().MaxRegSeries;
    const bool m_usaLixeira = std::exchange(Config().UsaLixeira, true);
};

QStringList Mensagens(const TCaixasGravadas &caixas)
{
    QStringList m;
    for (const auto &c : caixas.chamadas)
        if (c.icone != TIconeCaixa::Pergunta)
            m << c.mensagem;
    return m;
}

// The plain message boxes of the area moves ("Registro atualizado com
// sucesso!", "Erro ao atualizar registro!"), read and closed as they show.
class CaixasSimples {
public:
    CaixasSimples()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); m && m->isVisible()) {
                textos << m->text();
                m->accept();
            }
        });
        m_relogio.start(10);
    }
    QStringList textos;

private:
    QTimer m_relogio;
};

}  // namespace

// 5,400 permanent months listed under a limit of 10,000; once the folder
// shows, another user changes every month but those of the first page. The
// 5,300th row keeps the value it was read with, and "Enviar para Novos" on
// it is refused with nothing moved.
TEST_P(ListaNoInstantaneo, ARowPastTheFirstPagesChangedAfterTheFolderOpenedIsRefused)
{
    constexpr int N = 5400;
    constexpr int LINHA = 5300 - 1;
    TDConsulta(*Banco()).Executar(
        QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                       "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, Cota01, Media) "
                       "SELECT 100000 + g, 0, 0, 0, 0, 12300000 + g / 1200, 1, "
                       "TIMESTAMP '1900-01-01' + (g % 1200) * INTERVAL '1 month', 1, 515, 515 "
                       "FROM generate_series(0, ?) AS g"),
        {N - 1});
    Config().MaxRegSeries = 10000;
    auto f = std::make_unique<TFormBanco>();
    f->Preparar();
    f->MontarEstrutura();
    TUPasta *cotas = Pasta(*f->Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    ASSERT_TRUE(cotas);
    f->SelecionarPasta(cotas);
    ASSERT_EQ(f->PastaAtual, cotas);
    ASSERT_GE(f->Modelo->rowCount(), 1);
    ASSERT_LT(f->Modelo->rowCount(), LINHA) << "the whole list read before the folder showed";
    int media = -1;
    for (int c = 0; c < f->Modelo->columnCount(); ++c)
        if (f->Modelo->Campos().at(c).compare(QStringLiteral("Media"), Qt::CaseInsensitive) == 0)
            media = c;
    ASSERT_GE(media, 0) << qPrintable(f->Modelo->Campos().join(QLatin1Char(',')));

    // Another user, after the folder opened: every month but the first page's.
    QStringList primeiraPagina;
    for (int i = 0; i < f->Modelo->rowCount(); ++i)
        primeiraPagina << QString::number(qint64(f->Modelo->RegistroID(i)));
    {
        std::unique_ptr<TDBanco> outro = t->NovaConexao();
        TDConsulta(*outro).Executar(QStringLiteral("UPDATE Cotas SET Media = ? WHERE RegistroID NOT IN (")
                                        + primeiraPagina.join(QLatin1Char(',')) + QStringLiteral(")"),
                                    {1515});
    }

    f->Modelo->LerTudo();
    ASSERT_EQ(f->Modelo->rowCount(), N);
    const double id = f->Modelo->RegistroID(LINHA);
    EXPECT_FALSE(primeiraPagina.contains(QString::number(qint64(id))));
    EXPECT_EQ(f->Modelo->Valor(LINHA, media).toDouble(), 515.0) << "the row is not the record as read";
    ASSERT_EQ(Ler(QStringLiteral("SELECT Media FROM Cotas WHERE RegistroID = ?"), id).toDouble(), 1515.0);

    f->tsdbgDados->clearSelection();
    f->tsdbgDados->selectRow(LINHA);
    f->AtualizarComandos();
    ASSERT_TRUE(f->acEnviarNovos->isEnabled());
    const CaixasSimples simples;
    f->acEnviarNovos->trigger();
    const QStringList mensagens = Mensagens(caixas) + simples.textos;
    EXPECT_FALSE(mensagens.contains(ComandosRegistros::SUCESSO_ATUALIZACAO)) << qPrintable(mensagens.join('|'));
    EXPECT_TRUE(mensagens.join('|').contains(REGISTRO_ALTERADO)) << qPrintable(mensagens.join('|'));
    EXPECT_EQ(Ler(QStringLiteral("SELECT Importado FROM Cotas WHERE RegistroID = ?"), id), QStringLiteral("0"));
}

// The main window closed (close(), as the window system's close button does)
// while "Excluir" waits for its row's fingerprint behind another user's lock
// on the table only the fingerprints read: the close waits for the command,
// the command stops at its wait, then the windows close; the river is the
// same after the lock goes.
TEST_P(ListaNoInstantaneo, ClosingTheMainWindowDuringACommandsWaitEndsTheCommandFirst)
{
    TVetorPersistenteID ids;
    for (int i = 1; i <= 3; ++i) {
        TBRio r;
        r.Codigo = i;
        r.Nome = QStringLiteral("Rio %1").arg(i);
        r.Importado = AREA_PERMANENTE;
        r.SetEstado(1, 31);
        ids << Banco()->CriarArmazenador(tregRio)->Salvar(r);
    }
    TFormEsperaBloqueio espera;
    Banco()->DefinirEsperaBloqueio(&espera);
    const auto semEspera = qScopeGuard([] {
        if (Banco())
            Banco()->DefinirEsperaBloqueio(nullptr);
    });

    QPointer<TFormPrincipal> principal = new TFormPrincipal;
    const auto apagar = qScopeGuard([&] { delete principal.data(); });
    auto *f = new TFormBanco;
    principal->AdicionarFilho(f);
    QPointer<TFormBanco> explorador = f;
    // As the program's close query: every permanent window closes.
    principal->DefinirPodeFechar([explorador] { return !explorador || explorador->FecharPermanente(); });
    principal->show();
    f->MontarEstrutura();
    TUPasta *rios = Pasta(*f->Pastas, tpaRegInventario, tregRio);
    ASSERT_TRUE(rios);

    TTravaOutroUsuario trava(*t, QStringLiteral("RioEstado0101"));
    ASSERT_TRUE(trava.Erro().isEmpty()) << qPrintable(trava.Erro());
    f->SelecionarPasta(rios);
    ASSERT_EQ(f->Modelo->rowCount(), 3);
    ASSERT_TRUE(f->Modelo->LendoVersoes());
    int linha = -1;
    for (int i = 0; i < f->Modelo->rowCount(); ++i)
        if (f->Modelo->RegistroID(i) == ids.at(1))
            linha = i;
    ASSERT_GE(linha, 0);
    f->tsdbgDados->selectRow(linha);
    f->AtualizarComandos();
    ASSERT_TRUE(f->acExcluirLinhas->isEnabled());

    // The close comes while the command waits (posted before it starts:
    // served by its wait).
    bool fechouDurante = false;
    QTimer::singleShot(0, principal, [&] {
        principal->close();
        fechouDurante = !principal->isVisible();
    });
    caixas.respostas = {RESPOSTA_SIM, RESPOSTA_SIM};
    f->acExcluirLinhas->trigger();
    EXPECT_FALSE(fechouDurante) << "the windows closed under the command";
    ASSERT_TRUE(Esperar([&] { return !principal || !principal->isVisible(); })) << "the close never came";
    EXPECT_TRUE(!explorador || !explorador->isVisible());
    EXPECT_EQ(Ler(QStringLiteral("SELECT Removido FROM Rio WHERE RegistroID = ?"), ids.at(1)), QStringLiteral("0"));

    trava.Soltar();
    Processar();
    EXPECT_EQ(Ler(QStringLiteral("SELECT Removido FROM Rio WHERE RegistroID = ?"), ids.at(1)), QStringLiteral("0"))
        << "the command ran on after the windows closed";
    for (const auto &c : caixas.chamadas)
        EXPECT_NE(c.icone, TIconeCaixa::Pergunta) << "the command asked after the close: " << qPrintable(c.mensagem);
}

INSTANTIATE_TEST_SUITE_P(Servidor, ListaNoInstantaneo, ::testing::Values(TServidorTeste::PostgreSQL),
                         [](const ::testing::TestParamInfo<TServidorTeste> &i) { return NomeServidor(i.param); });
