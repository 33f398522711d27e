// Long work on the explorer's list: the count of the whole query on the list
// model's worker (its line, a count stopped by closing, re-sorting or
// destroying the model, no thread left), sort then folder change in the
// explorer, and "Excluir Linhas da Consulta" of a 100,000-record query in the
// background with its count and a stop half-way.
#include "common/CaixasGravadas.h"
#include "common/ContagemTeste.h"
#include "common/EventosTeste.h"
#include "common/ThreadsTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Pastas.h"
#include "core/Trabalhador.h"
#include "core/Usuario.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "shell/logic/ComandosRegistros.h"
#include "shell/logic/ConsultaPasta.h"
#include "shell/logic/ExclusaoConsulta.h"
#include "shell/logic/ExploradorTeste.h"
#include "shell/FormBanco.h"
#include "shell/logic/ModeloConsulta.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the event loop for a stretch in which nothing may arrive: its end
// fails nothing (a busy machine only makes the stretch test less).
void ProcessarDurante(int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    // short wait: a stretch in which nothing may happen
    while (relogio.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A count that keeps the worker busy for a good while (a few tenths of a
// second), its numbers bound as every statement's are.
const TSqlParametros CONTAGEM_LENTA{
    QStringLiteral("WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x + ? FROM n WHERE x < ?) SELECT COUNT(*) FROM n"),
    {1, 1, 4000000}};

// A new database, the application-wide connection, pt_BR numbers.
class ListaLonga : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = std::make_unique<BancoComLinhas>();
        configAnterior.Assign(Config());
    }
    void TearDown() override
    {
        Config().Assign(configAnterior);
        banco.reset();
        QLocale::setDefault(m_locale);
    }

    // n permanent daily-stage months (1200 a station) from identifier `primeiro` on.
    void InserirCotas(int n, double primeiro = 1000, int estacao = 12300000, int removido = 0)
    {
        QSqlDatabase db = Banco()->Conexao();
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO Cotas (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                                 "EstacaoCodigo, NivelConsistencia, Data, MediaDiaria, Cota01) "
                                 "VALUES (?, 0, 0, ?, 0, ?, 1, ?, 1, ?)"));
        for (int i = 0; i < n; ++i) {
            q.addBindValue(primeiro + i);
            q.addBindValue(removido);
            q.addBindValue(estacao + i / 1200);
            q.addBindValue(QStringLiteral("%1-%2-01 00:00:00").arg(1900 + (i / 12) % 100).arg(i % 12 + 1, 2, 10,
                                                                                            QLatin1Char('0')));
            q.addBindValue(i % 500);
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(db.commit());
    }
    // The explorer shown on the database with its folders built, lists
    // limited to `maximo` rows (0: no limit).
    void MostrarExplorador(TFormBanco &f, int maximo)
    {
        Config().MaxRegSeries = maximo;
        Config().BancoNome = banco->arquivo;
        f.Preparar();
        f.resize(900, 600);
        f.show();
        f.MontarEstrutura();
    }
    static TUPasta *PastaCotas(TFormBanco &f)
    {
        return Pasta(*f.Pastas, tpaRegSeries, tregCotas, QStringLiteral("Cotas Médias"));
    }
    static TUPasta *PastaVazoes(TFormBanco &f)
    {
        return Pasta(*f.Pastas, tpaRegSeries, tregVazoes, QStringLiteral("Vazões Médias"));
    }
    // The explorer shown on the stage folder of the database, 100 rows listed.
    void AbrirCotas(TFormBanco &f)
    {
        MostrarExplorador(f, 100);
        TUPasta *cotas = PastaCotas(f);
        ASSERT_TRUE(cotas);
        f.SelecionarPasta(cotas);
        ASSERT_EQ(f.Modelo->rowCount(), 100);
    }
    // AbrirCotas, then the stage folder's count waited for; the discharge
    // folder, or null (the test failed) when any of it did not go.
    TUPasta *AbrirCotasContadas(TFormBanco &f)
    {
        AbrirCotas(f);
        if (HasFatalFailure())
            return nullptr;
        TUPasta *vazoes = PastaVazoes(f);
        if (!vazoes) {
            ADD_FAILURE() << "no discharge folder";
            return nullptr;
        }
        if (!Esperar([&] { return !f.Modelo->Contando(); })) {
            ADD_FAILURE() << "the stage folder's count did not end";
            return nullptr;
        }
        return vazoes;
    }
    // The position of the date among the list's columns; -1 when it has none.
    static int ColunaData(const TModeloConsulta &m)
    {
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.Campos().at(c).compare(QStringLiteral("Data"), Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }
    // The records of the rows read when their dates (in the column) and the
    // records of one date go up, each once; -1 at the first row out of order.
    static int EmOrdemDeData(const TModeloConsulta &m, int colunaData)
    {
        QSet<double> vistos;
        for (int i = 0; i < m.rowCount(); ++i) {
            vistos << m.RegistroID(i);
            if (i == 0)
                continue;
            const QString antes = m.Valor(i - 1, colunaData).toString();
            const QString agora = m.Valor(i, colunaData).toString();
            if (antes > agora || (antes == agora && m.RegistroID(i - 1) >= m.RegistroID(i))) {
                ADD_FAILURE() << "row " << i << " out of order: " << antes.toStdString() << " "
                              << m.RegistroID(i - 1) << ", " << agora.toStdString() << " " << m.RegistroID(i);
                return -1;
            }
        }
        return int(vistos.size());
    }
    int Contar(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(*Banco(), sql, {}, origem);
    }

    std::unique_ptr<BancoComLinhas> banco;
    TUConfig configAnterior;
    TUsuarioGuardado usuario{NIVEL_USUARIO_ADMINISTRADOR};
    QLocale m_locale;
};


}  // namespace

TEST_F(ListaLonga, TheCountLineTellsTheRecordsOfTheQueryBesideThoseListed)
{
    struct Caso {
        int n, maximo;
        qint64 total;
        const char *texto;
    };
    const Caso casos[] = {
        {100, 100, 100000, "100 listados de 100.000 (máximo de 100):"},
        {100, 100, -1, "100 listados (máximo de 100):"},  // not counted yet
        {3, 100, 3, "3 listados (máximo de 100):"},
        {1, 0, 1, "1 listado:"},
        {1500, 0, 1500, "1500 listados:"},
        {1, 1, 2, "1 listado de 2 (máximo de 1):"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TConsultaPasta::TextoNumLinhas(c.n, c.maximo, c.total), QString::fromUtf8(c.texto)) << c.texto;
}

TEST_F(ListaLonga, TheModelCountsTheWholeQueryBeyondTheLimitHereOrOnItsWorker)
{
    InserirCotas(1500);
    const QString base = QStringLiteral("SELECT RegistroID, Data FROM Cotas");
    for (const bool segundoPlano : {false, true}) {
        SCOPED_TRACE(segundoPlano);
        TModeloConsulta m;
        m.ContarEmSegundoPlano = segundoPlano;
        int totais = 0;
        QObject::connect(&m, &TModeloConsulta::TotalContado, [&] { ++totais; });
        m.Abrir(*Banco(), base, 100, TConsultaPasta::TextoContagem(base));
        EXPECT_EQ(m.NumRegistros(), 100);
        EXPECT_EQ(m.rowCount(), 100);
        if (segundoPlano) {
            ASSERT_TRUE(Esperar([&] { return totais == 1; }));
        }
        EXPECT_EQ(m.TotalConsulta(), 1500) << segundoPlano;
        EXPECT_EQ(m.NumRegistros(), 100);  // the list stays within its limit
        // A list shorter than its limit is its own count: nothing runs.
        m.Abrir(*Banco(), TSqlParametros{base + QStringLiteral(" WHERE RegistroID < ?"), {1010}}, 100,
                TSqlParametros{QStringLiteral("SELECT COUNT(*) FROM naoexiste"), {}});
        EXPECT_EQ(m.TotalConsulta(), 10);
        EXPECT_FALSE(m.Contando());
    }
}

TEST_F(ListaLonga, ClosingOrResortingMidCountStopsItAndNoLateCountArrives)
{
    InserirCotas(600);
    const QString base = QStringLiteral("SELECT RegistroID FROM Cotas");
    const TThreadsAntes antes = ThreadsAssentadas();
    TModeloConsulta m;
    m.ContarEmSegundoPlano = true;
    int totais = 0;
    QObject::connect(&m, &TModeloConsulta::TotalContado, [&] { ++totais; });

    // Closing the folder while it counts.
    m.Abrir(*Banco(), TSqlParametros{base, {}}, 100, CONTAGEM_LENTA);
    ASSERT_TRUE(m.Contando());
    m.Fechar();
    EXPECT_FALSE(m.Contando());
    EXPECT_TRUE(m.Contador().Interrompido());
    EXPECT_EQ(m.TotalConsulta(), -1);
    ProcessarDurante(100);
    EXPECT_EQ(totais, 0);
    // The list's worker keeps its one thread (and connection) for the next
    // count; no other is left.
    EXPECT_TRUE(ThreadsVoltamA(antes, 1)) << NomesThreads().toStdString() << "; " << antes << " before";

    // Re-sorting while it counts: the old count is dropped, the new one arrives once.
    m.Abrir(*Banco(), TSqlParametros{base, {}}, 100, CONTAGEM_LENTA);
    ASSERT_TRUE(m.Contando());
    m.Reordenar(*Banco(), base + QStringLiteral(" ORDER BY RegistroID DESC"), TConsultaPasta::TextoContagem(base));
    EXPECT_DOUBLE_EQ(m.RegistroID(0), 1599);
    ASSERT_TRUE(Esperar([&] { return totais > 0; }));
    ProcessarDurante(100);
    EXPECT_EQ(totais, 1);
    EXPECT_EQ(m.TotalConsulta(), 600);
    EXPECT_TRUE(ThreadsVoltamA(antes, 1)) << NomesThreads().toStdString() << "; " << antes << " before";
}

TEST_F(ListaLonga, DestroyingTheModelMidCountLeavesNoThread)
{
    InserirCotas(600);
    const QString base = QStringLiteral("SELECT RegistroID FROM Cotas");
    const TThreadsAntes antes = ThreadsAssentadas();
    bool contou = false;
    {
        auto m = std::make_unique<TModeloConsulta>();
        m->ContarEmSegundoPlano = true;
        QObject::connect(m.get(), &TModeloConsulta::TotalContado, [&] { contou = true; });
        m->Abrir(*Banco(), TSqlParametros{base, {}}, 100, CONTAGEM_LENTA);
        ASSERT_TRUE(m->Contando());
        EXPECT_EQ(antes.Novas(), 1);
        m.reset();
    }
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
    ProcessarDurante(100);
    EXPECT_FALSE(contou);
}

TEST_F(ListaLonga, SortThenFolderChangeShowsTheNewFolderAndLeavesNoThread)
{
    InserirCotas(1500);
    const TThreadsAntes antes = ThreadsAssentadas();
    {
        TFormBanco f;
        TUPasta *vazoes = AbrirCotasContadas(f);
        ASSERT_TRUE(vazoes);
        TUPasta *cotas = f.PastaAtual;
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("100 listados de 1.500 (máximo de 100):"));

        // Sort by the first shown column, then at once another folder.
        const int coluna = ColunaData(*f.Modelo);
        ASSERT_GE(coluna, 0);
        f.ClicarTitulo(coluna);
        EXPECT_TRUE(f.SqlAtual().endsWith(QStringLiteral(" ORDER BY Data ASC")));
        f.SelecionarPasta(vazoes);
        EXPECT_EQ(f.PastaAtual, vazoes);
        EXPECT_EQ(f.Modelo->rowCount(), 0);
        EXPECT_FALSE(f.Modelo->Contando());
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("0 listados (máximo de 100):"));
        // Nothing of the stage folder's count comes back later.
        ProcessarDurante(200);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("0 listados (máximo de 100):"));

        // Back to the stage folder, sorted: the whole count again.
        f.SelecionarPasta(cotas);
        ASSERT_TRUE(Esperar([&] { return !f.Modelo->Contando(); }));
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("100 listados de 1.500 (máximo de 100):"));
    }
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
}

TEST_F(ListaLonga, DeletingAHundredThousandRecordQueryInTheBackground)
{
    const int n = 100000;
    InserirCotas(n);
    InserirCotas(5, 900000, 99000000, 1);  // already in the bin, another station
    Config().UsaLixeira = true;
    Config().ConfirmaExcluirReg = true;
    const int tipoPasta = tpaRegSeries;
    ASSERT_TRUE(TExclusaoConsulta::Atende(tipoPasta));
    ASSERT_TRUE(TExclusaoConsulta::ParaLixeira(tipoPasta));
    const QString naLixeira = QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1");
    const TThreadsAntes antes = ThreadsAssentadas();
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();

    TExclusaoConsulta exclusao;
    int fins = 0;
    QObject::connect(&exclusao, &TExclusaoConsulta::Terminou, [&] { ++fins; });
    TBItemConsulta id;  // the criteria of the list: the identifier shown, records not in the bin
    id.DadoID = DADO_REGISTRO_ID;
    id.Mostrar = true;
    TBItemConsulta fora;
    fora.DadoID = DADO_REMOVIDO;
    fora.Igual = QStringLiteral("0");
    exclusao.Pesquisar(configuracao, tregCotas, {id, fora});
    ASSERT_TRUE(Esperar([&] { return fins == 1; }));
    ASSERT_TRUE(exclusao.Trabalhador().Erro().isEmpty()) << exclusao.Trabalhador().Erro().toStdString();
    ASSERT_EQ(exclusao.Identificadores().size(), n);
    EXPECT_EQ(TExclusaoConsulta::Pergunta(tipoPasta, n),
              QStringLiteral("Confirma a exclusão de todos os 100.000 registros da consulta?"));

    // "Parar" half-way: the whole run is rolled back.
    bool pedido = false;
    auto parada = QObject::connect(&exclusao.Trabalhador().Acompanhamento(), &TAcompanhamento::Progresso,
                                   &exclusao, [&](int posicao, int maximo) {
                                       if (!pedido && posicao >= maximo / 2) {
                                           pedido = true;
                                           exclusao.Trabalhador().Parar();
                                       }
                                   });
    exclusao.Excluir(configuracao, tregCotas, true);
    // The window goes on while the worker deletes; each run is waited for as
    // long as its position moves.
    const auto posicao = [&] { return exclusao.Trabalhador().Acompanhamento().Posicao(); };
    int eventos = 0;
    ASSERT_TRUE(EsperarAvancando(
        [&] {
            ++eventos;
            return fins == 2;
        },
        posicao));
    EXPECT_GT(eventos, 2);
    EXPECT_TRUE(pedido);
    EXPECT_TRUE(exclusao.Trabalhador().Interrompido());
    EXPECT_TRUE(exclusao.Trabalhador().Erro().isEmpty()) << exclusao.Trabalhador().Erro().toStdString();
    EXPECT_EQ(exclusao.Excluidos(), -1);
    EXPECT_EQ(Contar(naLixeira), 5);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), n + 5);

    // The whole run: every record to the bin, and their number.
    QObject::disconnect(parada);
    exclusao.Excluir(configuracao, tregCotas, true);
    ASSERT_TRUE(EsperarAvancando([&] { return fins == 3; }, posicao));
    EXPECT_FALSE(exclusao.Trabalhador().Interrompido());
    ASSERT_EQ(exclusao.Excluidos(), n);
    EXPECT_EQ(TExclusaoConsulta::Resultado(exclusao.Excluidos(), true),
              QStringLiteral("100.000 registros enviados para a lixeira."));
    EXPECT_EQ(Contar(naLixeira), n + 5);
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
}

TEST_F(ListaLonga, DeleteQuestionsAndResultsStateTheNumber)
{
    Config().UsaLixeira = true;
    Config().ConfirmaExcluirReg = true;
    Config().ConfirmaExcluirLixeira = true;
    const int lixeira = tpaRegExcSeries;
    ASSERT_TRUE(ComandosRegistros::EhPastaLixeira(lixeira));
    EXPECT_FALSE(TExclusaoConsulta::ParaLixeira(lixeira));  // the bin deletes for good
    EXPECT_EQ(TExclusaoConsulta::Pergunta(lixeira, 2500), QStringLiteral("Confirma a exclusão de todos os 2.500 registros da consulta?"));
    EXPECT_EQ(TExclusaoConsulta::Pergunta(tpaRegSeries, 1),
              QStringLiteral("Confirma a exclusão do único registro da consulta?"));
    EXPECT_EQ(TExclusaoConsulta::Resultado(1, true), QStringLiteral("1 registro enviado para a lixeira."));
    EXPECT_EQ(TExclusaoConsulta::Resultado(2500, false), QStringLiteral("2.500 registros excluídos."));
    Config().UsaLixeira = false;
    EXPECT_FALSE(TExclusaoConsulta::ParaLixeira(tpaRegSeries));
    EXPECT_EQ(TExclusaoConsulta::Pergunta(tpaRegSeries, 3), QStringLiteral("Confirma a exclusão de todos os 3 registros da consulta?"));
    Config().ConfirmaExcluirReg = false;
    EXPECT_TRUE(TExclusaoConsulta::Pergunta(tpaRegSeries, 3).isEmpty());
    EXPECT_FALSE(TExclusaoConsulta::Atende(tpaUsuarios));
}

TEST_F(ListaLonga, TheExplorersDeleteOfTheQueryAsksWithTheNumberAndTellsHowManyWent)
{
    InserirCotas(3000);
    Config().UsaLixeira = true;
    Config().ConfirmaExcluirReg = true;
    TCaixasGravadas caixas;
    TFormBanco f;
    AbrirCotas(f);
    if (HasFatalFailure())
        return;
    f.AtualizarComandos();
    ASSERT_TRUE(f.acExcluirLinhasConsulta->isEnabled());

    // "Não": nothing goes.
    caixas.respostas = {RESPOSTA_NAO};
    f.acExcluirLinhasConsulta->trigger();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              QStringLiteral("Confirma a exclusão de todos os 3.000 registros da consulta?"));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Excluir"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 0);

    // "Sim": all of them, the number told, the list opened again.
    caixas.chamadas.clear();
    caixas.respostas = {RESPOSTA_SIM};
    f.acExcluirLinhasConsulta->trigger();
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].mensagem, QStringLiteral("3.000 registros enviados para a lixeira."));
    EXPECT_EQ(caixas.chamadas[1].icone, TIconeCaixa::Informacao);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Removido = 1")), 3000);
    EXPECT_EQ(f.Modelo->rowCount(), 0);
    EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("0 listados (máximo de 100):"));
}

// "Atualizar Estatísticas da Consulta" recomputes the listed rows only: it
// asks first with both numbers, runs on the worker and tells how many it updated.
TEST_F(ListaLonga, TheQuerysStatisticsUpdateAsksWithBothNumbersAndTellsHowManyItUpdated)
{
    InserirCotas(1500);
    TCaixasGravadas caixas;
    TFormBanco f;
    AbrirCotas(f);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Esperar([&] { return !f.Modelo->Contando(); }));
    ASSERT_EQ(f.Modelo->TotalConsulta(), 1500);
    f.AtualizarComandos();
    ASSERT_TRUE(f.acAtualizarEstatistica->isEnabled());
    // A mark the recompute replaces: only the records it went through lose it.
    ASSERT_TRUE(QSqlQuery(Banco()->Conexao()).exec(QStringLiteral("UPDATE Cotas SET Maxima = -12345")));
    const QString semMaxima = QStringLiteral("SELECT COUNT(*) FROM Cotas WHERE Maxima = -12345");

    caixas.respostas = {RESPOSTA_NAO};
    f.acAtualizarEstatistica->trigger();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              QStringLiteral("Atualizar as estatísticas dos 100 registros listados (a consulta tem 1.500)?"));
    EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Atualizar Estatísticas"));
    EXPECT_EQ(Contar(semMaxima), 1500);

    caixas.chamadas.clear();
    caixas.respostas = {RESPOSTA_SIM};
    f.acAtualizarEstatistica->trigger();
    ASSERT_EQ(caixas.chamadas.size(), 2);
    EXPECT_EQ(caixas.chamadas[1].mensagem, QStringLiteral("100 registros atualizados de 100."));
    EXPECT_EQ(caixas.chamadas[1].icone, TIconeCaixa::Informacao);
    EXPECT_EQ(Contar(semMaxima), 1400);
}

// A list without a limit sorted by date, whose records of one date lie in
// the table against the order of their identifiers: its first page and the
// rows read after it as the view scrolls follow one order, ties broken by
// the record, with no row twice and none missing where a page ends inside
// a run of equal dates.
TEST_F(ListaLonga, TheRowsAfterTheFirstPageFollowItsOrderThroughTies)
{
    InserirCotas(200, 5000, 12300000);
    InserirCotas(200, 3000, 12400000);
    InserirCotas(200, 1000, 12500000);
    TFormBanco f;
    MostrarExplorador(f, 0);
    TUPasta *cotas = PastaCotas(f);
    ASSERT_TRUE(cotas);
    f.SelecionarPasta(cotas);
    const int colunaData = ColunaData(*f.Modelo);
    ASSERT_GE(colunaData, 0);
    // Counted under the mark of a sort on the worker: sorted here, the rows
    // after the first page read as the view scrolls.
    ASSERT_TRUE(Esperar([&] { return !f.Modelo->Contando(); }));
    f.ClicarTitulo(colunaData);
    ASSERT_EQ(f.Modelo->Ordem(colunaData), TBItemConsulta::ORDEM_CRESCENTE);
    ASSERT_FALSE(f.Modelo->Lendo());
    ASSERT_EQ(f.Modelo->rowCount(), TModeloConsulta::TAMANHO_PAGINA);
    ASSERT_NE(TModeloConsulta::TAMANHO_PAGINA % 3, 0) << "the page ends inside a run of three equal dates";
    f.Modelo->LerTudo();
    ASSERT_EQ(f.Modelo->rowCount(), 600);
    EXPECT_EQ(EmOrdemDeData(*f.Modelo, colunaData), 600);
    ASSERT_TRUE(Esperar([&] { return !f.Modelo->Contando(); }));
    EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("600 listados:"));
}

TEST_F(ListaLonga, ABigFolderIsResortedOnTheWorkerWhileTheWindowGoesOn)
{
    const int n = 12000;
    InserirCotas(n);
    const TThreadsAntes antes = ThreadsAssentadas();
    {
        TFormBanco f;
        TUPasta *vazoes = AbrirCotasContadas(f);
        ASSERT_TRUE(vazoes);
        TUPasta *cotas = f.PastaAtual;
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("100 listados de 12.000 (máximo de 100):"));
        EXPECT_TRUE(f.btnPararLista->isHidden());
        const int colunaData = ColunaData(*f.Modelo);
        ASSERT_GE(colunaData, 0);
        const int colunas = f.Modelo->columnCount();

        // Descending by the date, within a limit of one page: the folder's
        // quick first page is the whole list, read on the worker (the second
        // click replacing the first's order), the window's thread reading
        // nothing meanwhile.
        f.ClicarTitulo(colunaData);
        EXPECT_TRUE(f.Modelo->Lendo());
        f.ClicarTitulo(colunaData);
        EXPECT_TRUE(f.Modelo->Lendo());
        EXPECT_EQ(f.Modelo->rowCount(), 0);
        EXPECT_EQ(f.Modelo->columnCount(), colunas);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("Ordenando registros..."));
        EXPECT_FALSE(f.btnPararLista->isHidden());
        ASSERT_TRUE(Esperar([&] { return !f.Modelo->Lendo(); }));
        EXPECT_EQ(f.Modelo->columnCount(), colunas);
        ASSERT_EQ(f.Modelo->rowCount(), 100);
        // Ten months of each date (1,200 a station): December 1999 first, March 1999 last.
        EXPECT_TRUE(f.Modelo->Texto(0, colunaData).contains(QStringLiteral("1999"))) << f.Modelo->Texto(0, colunaData).toStdString();
        EXPECT_EQ(f.Modelo->Texto(0, colunaData), f.Modelo->Texto(9, colunaData));
        EXPECT_NE(f.Modelo->Texto(9, colunaData), f.Modelo->Texto(10, colunaData));
        EXPECT_EQ(f.Modelo->Valor(0, colunaData).toString().left(7), QStringLiteral("1999-12"));
        EXPECT_EQ(f.Modelo->Valor(99, colunaData).toString().left(7), QStringLiteral("1999-03"));
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("100 listados de 12.000 (máximo de 100):"));
        EXPECT_TRUE(f.btnPararLista->isHidden());

        // With a limit of more than a page the first page shows once it is
        // read and the rest follows, the columns staying meanwhile.
        Config().MaxRegSeries = 1000;
        f.SelecionarPasta(vazoes);
        f.SelecionarPasta(cotas);
        ASSERT_TRUE(Esperar([&] { return !f.Modelo->Contando(); }));
        // (Descending still: unsorted, then ascending.)
        f.ClicarTitulo(colunaData);
        f.ClicarTitulo(colunaData);
        ASSERT_EQ(f.Modelo->Ordem(colunaData), TBItemConsulta::ORDEM_CRESCENTE);
        EXPECT_TRUE(f.Modelo->Lendo());
        EXPECT_EQ(f.Modelo->columnCount(), colunas);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("Ordenando registros..."));
        EXPECT_FALSE(f.btnPararLista->isHidden());
        int linhasNaPrimeiraPagina = -1;
        const QMetaObject::Connection pagina = QObject::connect(
            f.Modelo, &TModeloConsulta::PrimeiraPaginaLida, [&] { linhasNaPrimeiraPagina = f.Modelo->rowCount(); });
        ASSERT_TRUE(Esperar([&] { return !f.Modelo->Lendo(); }));
        QObject::disconnect(pagina);
        EXPECT_EQ(linhasNaPrimeiraPagina, TModeloConsulta::TAMANHO_PAGINA);
        ASSERT_EQ(f.Modelo->rowCount(), 1000);
        // One order across the page and the rest: dates and records within
        // a date up, none twice.
        EXPECT_EQ(EmOrdemDeData(*f.Modelo, colunaData), 1000);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("1000 listados de 12.000 (máximo de 1000):"));
        EXPECT_TRUE(f.btnPararLista->isHidden());

        // Sort again and change folder at once: nothing of the stage list comes back.
        f.ClicarTitulo(colunaData);
        EXPECT_TRUE(f.Modelo->Lendo());
        f.SelecionarPasta(vazoes);
        EXPECT_FALSE(f.Modelo->Lendo());
        ProcessarDurante(200);
        EXPECT_EQ(f.Modelo->rowCount(), 0);
        EXPECT_EQ(f.pnlNumLinhas->text(), QStringLiteral("0 listados (máximo de 1000):"));

        // Stopped with "Parar": the rows read stay and the line says how
        // many; stopped before the first page came, the folder says its
        // reading was stopped and F5 reads it.
        f.SelecionarPasta(cotas);
        ASSERT_TRUE(Esperar([&] { return !f.Modelo->Contando(); }));
        f.ClicarTitulo(colunaData);
        f.ClicarTitulo(colunaData);
        ASSERT_EQ(f.Modelo->Ordem(colunaData), TBItemConsulta::ORDEM_CRESCENTE);
        ASSERT_TRUE(f.Modelo->Lendo());
        f.btnPararLista->click();
        ASSERT_TRUE(Esperar([&] { return !f.Modelo->Lendo(); }));
        EXPECT_LE(f.Modelo->rowCount(), 1000);
        EXPECT_EQ(f.Modelo->NumRegistros(), f.Modelo->rowCount());
        if (f.Modelo->rowCount() == 0) {
            EXPECT_TRUE(f.LeituraParada());
            EXPECT_EQ(f.pnlNumLinhas->text(), TConsultaPasta::TextoLeituraParada());
            // Read again in the order the folder keeps, on the list's worker.
            f.acAtualizarLista->trigger();
            ASSERT_TRUE(Esperar([&] { return !f.Modelo->Lendo(); }));
            EXPECT_GT(f.Modelo->rowCount(), 0);
        }
        EXPECT_FALSE(f.LeituraParada());
    }
    EXPECT_TRUE(ThreadsVoltamA(antes)) << NomesThreads().toStdString() << "; " << antes << " before";
}
