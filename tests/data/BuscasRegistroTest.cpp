// Record finders and station checks, with their exact messages, on SQLite and
// PostgreSQL; and the rule that worker threads never show a box or change the cursor.

#include "BancoEsquemaTeste.h"
#include "common/DatasTeste.h"
#include "EstacaoTeste.h"

#include "core/Acompanhamento.h"
#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Mensagens.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "data/AvisosBusca.h"
#include "data/BuscasRegistro.h"
#include "data/DObservador.h"
#include "data/DSeriesDiarias.h"

#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// Text and title of one box as the code under test asked for it; the icon is not kept.
struct TCaixa {
    QString Mensagem;
    QString Titulo;
};

// Takes the place of the real box provider: each message is recorded in Caixas instead of being
// shown, so the tests need no user and can compare texts, titles and the number of boxes.
class TCaixasTeste : public TProvedorCaixas {
public:
    void Mostrar(TIconeCaixa, const QString &mensagem, const QString &titulo) override
    {
        Caixas << TCaixa{mensagem, titulo};
    }
    // Always cancels and records nothing, so a question would not show up in the counts of Caixas.
    int Perguntar(const QString &, const QString &) override { return RESPOSTA_CANCELAR; }
    QList<TCaixa> Caixas;
};

// Balance of the wait cursor: back at 0 once every switch-on has had its switch-off. Both counters
// are atomic because a finder on a worker thread could reach them while the test's thread is
// running.
std::atomic<int> g_ocupado{0};
// Counts switch-on and switch-off calls alike, so one complete wait adds 2. A value of 0 proves
// the cursor was never touched, which the balance alone could not.
std::atomic<int> g_chamadasOcupado{0};

void Indicador(bool ocupado)
{
    ++g_chamadasOcupado;
    g_ocupado += ocupado ? 1 : -1;
}

// Fixture for finders and checks that take no database argument: SetUp makes the test database the
// global one and swaps in recorders for boxes and the wait cursor, the tests then change Config()
// freely, and TearDown puts the previous provider and settings back. What a call did is read from
// its result, from caixas, from the cursor counters or from a memo.
class Buscas : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        // Leaves before anything global is replaced. TearDown makes the same test, otherwise it
        // would install a null provider and overwrite the settings with a copy that was never
        // taken.
        if (!t)
            return;
        // The finders reach their data through the global database, so this has to be in place
        // before a test calls one.
        global = std::make_unique<TBancoGlobalTeste>(*t);
        anterior = InstalarProvedorCaixas(&caixas);
        configAnterior.Assign(Config());
        DefinirUsuarioResponsavel(10, QString());
        InstalarIndicadorOcupado(&Indicador);
        // Only the number of calls starts again; the balance in g_ocupado has to return to 0 by
        // itself.
        g_chamadasOcupado = 0;
    }
    void TearDown() override
    {
        if (!t)
            return;
        InstalarIndicadorOcupado(nullptr);
        // caixas is a member of this fixture, so the provider pointer must be taken back before
        // the fixture is destroyed.
        InstalarProvedorCaixas(anterior);
        Config().Assign(configAnterior);
        // Goes while t, which it was built on, is still alive.
        global.reset();
    }

    // Saves one month of stages for ESTACAO in the permanent area and returns the new record's id.
    // NivelConsistencia is left at its default, which the tests then find as NIVEL_BRUTO. Hour and
    // daily-mean flag are part of the search key, so a test must look for the same values it
    // saved.
    double SalvarCotas(double data, double hora, int mediaDiaria, int tipoMedicao = 1)
    {
        TDCotas arm(*Banco());
        TBCotas c;
        c.Importado = AREA_PERMANENTE;
        c.EstacaoCodigo = ESTACAO;
        c.Data = data;
        c.Hora = hora;
        c.MediaDiaria = mediaDiaria;
        c.TipoMedicaoCotas = tipoMedicao;
        return arm.Salvar(c);
    }

    TDBanco &B() { return t->Banco(); }
    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
    std::unique_ptr<TBancoGlobalTeste> global;
    TCaixasTeste caixas;
    TProvedorCaixas *anterior = nullptr;
    TUConfig configAnterior;
};

TEST_P(Buscas, StageFinderFindsTheMonthByItsKeyOrWarns)
{
    EXIGIR_BANCO(t, motivo);
    const double id = SalvarCotas(Dia(1, 3, 1990), NULO_DATA, 1);
    auto achada = BuscarCotas(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 3, 1990), NULO_DATA, 1);
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->RegistroID, id);
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    EXPECT_EQ(g_chamadasOcupado.load(), 2);  // wait cursor on and off
    EXPECT_EQ(g_ocupado.load(), 0);

    // The same key except for the consistency level, which is enough to miss the record saved
    // above.
    EXPECT_FALSE(BuscarCotas(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_CONSISTIDO, Dia(1, 3, 1990), NULO_DATA, 1));
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem, QStringLiteral("Registro de \"Cotas\" não encontrado no banco de dados."));
    EXPECT_EQ(caixas.Caixas.at(0).Titulo, QStringLiteral("Consultar"));

    // The same search without the warning, and in another area.
    EXPECT_FALSE(BuscarCotasAvisar(AREA_IMPORTADO, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 3, 1990), NULO_DATA, 1, false));
    EXPECT_EQ(caixas.Caixas.size(), 1);
}

// Three behaviours side by side: BuscarChuvas2 misses in silence, BuscarChuvas warns, and the
// river and basin finders warn only while AlertaFaltaDadosInventario is on.
TEST_P(Buscas, WhichFindersWarnOfAMissingRecord)
{
    EXIGIR_BANCO(t, motivo);
    EXPECT_FALSE(BuscarChuvas2(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 1, 2000)));
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    EXPECT_FALSE(BuscarChuvas(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 1, 2000)));
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem, QStringLiteral("Registro de \"Chuvas\" não encontrado no banco de dados."));

    // The catalogues, a river like the others, under the setting.
    caixas.Caixas.clear();
    Config().AlertaFaltaDadosInventario = true;
    EXPECT_FALSE(BuscarRio(AREA_PERMANENTE, 0, 0, 12345));
    EXPECT_FALSE(BuscarBacia(AREA_PERMANENTE, 0, 0, 12345));
    ASSERT_EQ(caixas.Caixas.size(), 2);
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem, QStringLiteral("Registro de \"Rio\" não encontrado no banco de dados."));
    EXPECT_EQ(caixas.Caixas.at(1).Mensagem, QStringLiteral("Registro de \"Bacia\" não encontrado no banco de dados."));
    Config().AlertaFaltaDadosInventario = false;
    EXPECT_FALSE(BuscarRio(AREA_PERMANENTE, 0, 0, 12345));
    EXPECT_FALSE(BuscarBacia(AREA_PERMANENTE, 0, 0, 12345));
    // Still the two boxes from before: with the setting off, both searches miss without adding
    // one.
    EXPECT_EQ(caixas.Caixas.size(), 2);
}

// One action, one box: the misses of a scope (nested ones too) come together,
// each once, one box per title, when the outermost scope ends.
TEST_P(Buscas, MissesOfOneActionComeInOneBox)
{
    EXIGIR_BANCO(t, motivo);
    // Without this setting the misses of the catalogue finders would be silent and the grouped
    // text would lack their lines.
    Config().AlertaFaltaDadosInventario = true;
    {
        TAvisosAgrupados acao;
        EXPECT_FALSE(BuscarBacia(AREA_PERMANENTE, 0, 0, 1));
        {
            TAvisosAgrupados dentro;
            EXPECT_FALSE(BuscarRio(AREA_PERMANENTE, 0, 0, 2));
            EXPECT_FALSE(BuscarEntidade(AREA_PERMANENTE, 0, 0, 3));
            EXPECT_FALSE(BuscarEntidade(AREA_PERMANENTE, 0, 0, 4));  // the same message: once
        }
        EXPECT_FALSE(BuscarCotas(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 3, 1990), NULO_DATA, 1));
        // The inner scope has already ended here and showed nothing; its misses passed to the
        // outer one.
        EXPECT_TRUE(caixas.Caixas.isEmpty());
    }
    // Five misses give four lines. The two for "Entidade" differ only in the code searched, which
    // the message does not mention, so they are one text. The lines keep the order in which the
    // misses happened.
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas.at(0).Titulo, QStringLiteral("Consultar"));
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem,
              QStringLiteral("Registro de \"Bacia\" não encontrado no banco de dados.\n"
                             "Registro de \"Rio\" não encontrado no banco de dados.\n"
                             "Registro de \"Entidade\" não encontrado no banco de dados.\n"
                             "Registro de \"Cotas\" não encontrado no banco de dados."));
    // Outside a scope, one box a miss again.
    EXPECT_FALSE(BuscarBacia(AREA_PERMANENTE, 0, 0, 1));
    EXPECT_EQ(caixas.Caixas.size(), 2);
}

// A record missed in the area looked in but kept in another: the message
// names that area and the command that moves it.
TEST_P(Buscas, AMissOfARecordKeptInAnotherAreaSaysWhere)
{
    EXIGIR_BANCO(t, motivo);
    // The area where the record lies, the area that was searched, and the sentence expected to
    // follow the normal message. That sentence starts with a space because it is appended directly
    // to the first one.
    struct Caso {
        int encontrada, procurada;
        const char *frase;
    };
    // The last two rows expect no addition: one has the same area on both sides, the other an area
    // number for which there is no sentence.
    const Caso casos[] = {
        {AREA_NOVO, AREA_PERMANENTE, " Ele está em Registros Novos: use \"Enviar para Permanentes\"."},
        {AREA_IMPORTADO, AREA_PERMANENTE, " Ele está em Registros Importados: use \"Enviar para Permanentes\"."},
        {AREA_TEMPORARIO, AREA_PERMANENTE, " Ele está em Registros Temporários: use \"Enviar para Permanentes\"."},
        {AREA_PERMANENTE, AREA_NOVO, " Ele está em Registros Permanentes: use \"Enviar para Novos\"."},
        {AREA_NOVO, AREA_NOVO, ""},
        {7, AREA_PERMANENTE, ""},
    };
    // The sentences are narrow strings with accents, so they are read as UTF-8 before the
    // comparison.
    for (const Caso &c : casos)
        EXPECT_EQ(MensagemOutraArea(c.encontrada, c.procurada), QString::fromUtf8(c.frase)) << c.frase;

    TBCotas novo;
    novo.EstacaoCodigo = ESTACAO;
    novo.NivelConsistencia = NIVEL_BRUTO;
    novo.Data = Dia(1, 8, 1991);
    novo.MediaDiaria = 1;
    // SalvarCotas always writes to the permanent area, so this record is built by hand. It differs
    // from the search below only in its area, which is what brings up the second sentence.
    novo.Importado = AREA_NOVO;
    Banco()->CriarArmazenador(tregCotas)->Salvar(novo);
    EXPECT_FALSE(BuscarCotas(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 8, 1991), NULO_DATA, 1));
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem,
              QStringLiteral("Registro de \"Cotas\" não encontrado no banco de dados. Ele está em Registros Novos: "
                             "use \"Enviar para Permanentes\"."));
}

// Passing a TAcompanhamento changes the route of a miss: the text goes into its lines with "AVISO:
// " in front, no box is recorded and the wait cursor is not called. This runs on the test's own
// thread, so the pointer alone makes the difference.
TEST_P(Buscas, AFeedbackObjectTakesTheMessagesInsteadOfTheBox)
{
    EXIGIR_BANCO(t, motivo);
    TAcompanhamento memo;
    EXPECT_FALSE(BuscarVazoes(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 1, 2000), NULO_DATA, 1, &memo));
    EXPECT_EQ(memo.Linhas(),
              QStringList{QStringLiteral("AVISO: Registro de \"Vazões\" não encontrado no banco de dados.")});
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    EXPECT_EQ(g_chamadasOcupado.load(), 0);
}

TEST_P(Buscas, AWorkerReportsToItsMemoNeverToABoxNorTheCursor)
{
    EXIGIR_BANCO(t, motivo);
    // A kind without storage: nothing is found and the miss is reported, without any database work.
    TAcompanhamento acompanhamento;
    // The lambda is only stored here and runs after start(). The EXPECTs inside it report to the
    // same test, and the memo is the only output the calls are given.
    QThread *worker = QThread::create([&acompanhamento] {
        EXPECT_FALSE(BuscarRegistro(tregCotasDuplas, {}, true, &acompanhamento));
        // The date number lies below DataMin, so the range check fails and writes the second line
        // of the memo.
        EXPECT_FALSE(ChecarFaixaData(100010, -100000.0, &acompanhamento));
    });
    // Set after the thread object is created but before start(), so the worker already sees the
    // limit when it checks the date.
    Config().ChecaDataMin = true;
    Config().DataMin = Dia(1, 1, 1950);
    worker->start();
    // The memo is read only after the worker has ended, so no lock is needed here. QThread::create
    // leaves the object to the caller, hence the delete.
    worker->wait();
    delete worker;
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    EXPECT_EQ(g_chamadasOcupado.load(), 0);
    const QStringList memo = acompanhamento.Linhas();
    // One line for each of the two calls, in the order they were made.
    ASSERT_EQ(memo.size(), 2);
    EXPECT_EQ(memo.at(0), QStringLiteral("AVISO: Registro de \"Cotas 2 Leituras\" não encontrado no banco de dados."))
        << memo.at(0).toStdString();
    EXPECT_TRUE(memo.at(1).contains(QStringLiteral("fora da faixa válida"))) << memo.at(1).toStdString();
    // The same calls without a feedback object show the box: what the thread is decides nothing.
    EXPECT_FALSE(BuscarRegistro(tregCotasDuplas, {}, true));
    // One box for the same miss on the test's thread, this time without a memo.
    EXPECT_EQ(caixas.Caixas.size(), 1);
}

TEST_P(Buscas, AWorkerOnItsOwnConnectionFindsRecordsSilently)
{
    EXIGIR_BANCO(t, motivo);
    const double id = SalvarCotas(Dia(1, 3, 1990), NULO_DATA, 1);
    double achado = 0;
    bool faltou = false;
    // Copied on the test's thread before the worker exists, so the worker can open a connection of
    // its own without going through the global database object.
    const TConfiguracaoBanco configuracao = Banco()->Configuracao();
    TAcompanhamento acompanhamento;
    QThread *worker = QThread::create([&] {
        // A Qt database connection may only be used by the thread that created it, so it is opened
        // inside the lambda; it lives until the lambda ends, past both searches.
        TDConexaoDaThread conexao(configuracao);
        auto c = BuscarCotas(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 3, 1990), NULO_DATA, 1,
                             &acompanhamento);
        // -1 marks a search that found nothing, apart from the initial 0, which would mean that
        // the worker never got this far.
        achado = c ? c->RegistroID : -1;
        // Only March was saved, so April is missed. This is the single line expected in the memo,
        // and it shows that the successful search wrote none.
        faltou = !BuscarCotas(AREA_PERMANENTE, 0, 0, ESTACAO, NIVEL_BRUTO, Dia(1, 4, 1990), NULO_DATA, 1,
                              &acompanhamento);
    });
    worker->start();
    worker->wait();
    delete worker;
    EXPECT_EQ(achado, id);
    EXPECT_TRUE(faltou);
    EXPECT_EQ(acompanhamento.Linhas(),
              QStringList{QStringLiteral("AVISO: Registro de \"Cotas\" não encontrado no banco de dados.")});
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    EXPECT_EQ(g_chamadasOcupado.load(), 0);
}

TEST_P(Buscas, TwoReadingStageComesFromTheSevenAndSeventeenHourMonths)
{
    EXIGIR_BANCO(t, motivo);
    const double sete = CodificarHora(7, 0, 0);
    const double dezessete = CodificarHora(17, 0, 0);
    // Only the seven o'clock month exists at first, so the first conversion fails on the second
    // reading. The base record carries area, station and date; the two hours are supplied by the
    // conversion.
    SalvarCotas(Dia(1, 5, 2001), sete, 0);
    TBCotas base;
    base.Importado = AREA_PERMANENTE;
    base.EstacaoCodigo = ESTACAO;
    base.Data = Dia(1, 5, 2001);
    // The 17:00 month is missing: nothing, after the warning.
    EXPECT_FALSE(ConverterCotasDuplas(base));
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem, QStringLiteral("Registro de \"Cotas\" não encontrado no banco de dados."));

    // With the second month stored, the same base record converts, and its id shows that this
    // reading landed in Cotas2.
    const double id2 = SalvarCotas(Dia(1, 5, 2001), dezessete, 0);
    auto duplas = ConverterCotasDuplas(base);
    ASSERT_TRUE(duplas);
    EXPECT_EQ(duplas->Cotas2.RegistroID, id2);
    // The hour comes back with 2.0 added to the value it was saved with, so a comparison with the
    // bare seven o'clock value would fail.
    EXPECT_EQ(duplas->Cotas1.Hora, 2.0 + sete);
    EXPECT_EQ(duplas->EstacaoCodigo, ESTACAO);
    EXPECT_EQ(duplas->Importado, AREA_PERMANENTE);
}

// Each limit counts only while its own flag is on, and a null date passes.
TEST_P(Buscas, DateOutsideTheValidRange)
{
    EXIGIR_BANCO(t, motivo);
    Config().ChecaDataMin = true;
    Config().DataMin = Dia(1, 1, 1950);
    Config().ChecaDataMax = false;
    // One month before the limit. The message gives month and year here, while the check with
    // 170010 further down gives the full day.
    EXPECT_FALSE(ChecarFaixaData(100010, Dia(1, 12, 1949)));
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem, QStringLiteral("Data \"12/1949\" fora da faixa válida."));
    EXPECT_EQ(caixas.Caixas.at(0).Titulo, QStringLiteral("Checagem de Data"));
    // The limit itself is valid: the range includes DataMin.
    EXPECT_TRUE(ChecarFaixaData(100010, Dia(1, 1, 1950)));
    EXPECT_TRUE(ChecarFaixaData(100010, NULO_DATA));
    // Far in the future, yet accepted because the upper limit is switched off.
    EXPECT_TRUE(ChecarFaixaData(100010, Dia(1, 1, 2999)));
    Config().ChecaDataMax = true;
    Config().DataMax = Dia(31, 12, 2000);
    EXPECT_FALSE(ChecarFaixaData(170010, Dia(2, 1, 2001)));
    // The box from the first refusal is still in the list, so the new one is read from the end.
    EXPECT_EQ(caixas.Caixas.last().Mensagem, QStringLiteral("Data \"02/01/2001\" fora da faixa válida."));
}

// ---- Station checks ------------------------------------------------------------------------------------

struct TCasoEstacao {
    const char *nome;
    // A factory rather than a record: the list is gone through twice, and each pass gets a fresh
    // object that nothing has changed.
    std::function<std::unique_ptr<TBRegistro>()> registro;
    // The expected reason; empty means that the record fits the station.
    QString mensagem;
};

// Runs every case with NaoSalvaIncompativeis off and on: the reason must be the same both times,
// and only the returned value may change.
TEST_P(Buscas, StationChecksGiveTheReasonOfEachIncompatibility)
{
    EXIGIR_BANCO(t, motivo);
    TEstacaoTeste e;
    e.Codigo = ESTACAO;
    // The station has a gauge, a rain gauge and an evaporation tank, and nothing else. The gauge
    // period is closed at both ends, while the other two have a start and no end, which makes them
    // open.
    e.Inteiros = {{"TipoEstacaoEscala", 1}, {"TipoEstacaoPluviometro", 1}, {"TipoEstacaoTanqueEvapo", 1}};
    e.Datas = {{"PeriodoEscalaInicio", Dia(15, 3, 1990)}, {"PeriodoEscalaFim", Dia(31, 12, 2000)},
               {"PeriodoPluviometroInicio", Dia(1, 1, 1980)}, {"PeriodoTanqueEvapoInicio", Dia(1, 1, 1995)}};
    InserirEstacao(B(), e, 900001);
    // An imported copy with every flag does not count.
    TEstacaoTeste importada = e;
    importada.Importado = AREA_IMPORTADO;
    // If this copy counted, the rating curve case below would no longer be refused for its kind.
    importada.Inteiros.insert("TipoEstacaoDescLiquida", 1);
    InserirEstacao(B(), importada, 900002);

    // Builds the stage cases, which differ only in station, date and measurement type.
    auto cotas = [](int estacao, double data, int tipo) {
        auto c = std::make_unique<TBCotas>();
        c->EstacaoCodigo = estacao;
        c->Data = data;
        c->TipoMedicaoCotas = tipo;
        return c;
    };
    const QList<TCasoEstacao> casos{
        {"stage in the gauge period", [&] { return cotas(ESTACAO, Dia(1, 4, 1990), 1); }, QString()},
        {"type 5 is the gauge", [&] { return cotas(ESTACAO, Dia(1, 4, 1990), 5); }, QString()},
        // The period starts on the 15th: the month of March is before it.
        {"month before the period start", [&] { return cotas(ESTACAO, Dia(1, 3, 1990), 1); },
         QStringLiteral("Data incompatível com a estação (período de 15/03/1990 a 31/12/2000).")},
        {"after the period end", [&] { return cotas(ESTACAO, Dia(1, 1, 2001), 1); },
         QStringLiteral("Data incompatível com a estação (período de 15/03/1990 a 31/12/2000).")},
        {"no level recorder", [&] { return cotas(ESTACAO, Dia(1, 4, 1990), 2); },
         QStringLiteral("Tipo de medição incompatível com a estação.")},
        {"measurement type 4", [&] { return cotas(ESTACAO, Dia(1, 4, 1990), 4); },
         QStringLiteral("Tipo de medição incompatível com a estação.")},
        {"station that does not exist", [&] { return cotas(58000099, Dia(1, 4, 1990), 1); },
         QStringLiteral("Estação \"58000099\" não existente.")},
        {"discharge through the gauge",
         [&] {
             // Discharge is accepted although the station has no discharge flag: it is judged by
             // the gauge, and June 1995 lies between 15/03/1990 and 31/12/2000.
             auto v = std::make_unique<TBVazoes>();
             v->EstacaoCodigo = ESTACAO;
             v->Data = Dia(1, 6, 1995);
             return v;
         },
         QString()},
        {"rainfall, open period",
         [&] {
             // The rain gauge period starts in 1980 and has no end, so 2020 is still inside.
             auto c = std::make_unique<TBChuvas>();
             c->EstacaoCodigo = ESTACAO;
             c->Data = Dia(1, 6, 2020);
             return c;
         },
         QString()},
        {"evaporation before the evaporimeter",
         [&] {
             auto c = std::make_unique<TBClima>();
             c->EstacaoCodigo = ESTACAO;
             // This parameter is judged by the evaporation tank, whose period starts on
             // 01/01/1995, so June 1990 is too early. The message says "a partir de" because the
             // period has no end.
             c->ParametroClima = 10;
             c->Data = Dia(1, 6, 1990);
             return c;
         },
         QStringLiteral("Data incompatível com a estação (período a partir de 01/01/1995).")},
        {"other climate parameter on the climatological period",
         [&] {
             auto c = std::make_unique<TBClima>();
             c->EstacaoCodigo = ESTACAO;
             // June 1996 would fit the evaporation tank, so the refusal shows that this parameter
             // is judged by another period, one for which the station has no start.
             c->ParametroClima = 30;
             c->Data = Dia(1, 6, 1996);
             return c;
         },
         QStringLiteral("Data incompatível com a estação (a estação não tem início de período).")},
        {"rating curve without discharge measurements",
         [&] {
             // The permanent station lacks the liquid discharge flag, so the kind of record is
             // refused before its dates matter.
             auto c = std::make_unique<TBCurvaDescarga>();
             c->EstacaoCodigo = ESTACAO;
             c->PeriodoValidadeInicio = Dia(1, 1, 1995);
             c->PeriodoValidadeFim = Dia(1, 1, 1996);
             return c;
         },
         QStringLiteral("Tipo de registro incompatível com a estação.")},
        {"water quality without the flag",
         [&] {
             // June 1995 would fit the gauge period, but the station lacks the water quality flag,
             // so the measurement type is refused.
             auto q = std::make_unique<TBQualAgua>();
             q->EstacaoCodigo = ESTACAO;
             q->Data = Dia(5, 6, 1995);
             return q;
         },
         QStringLiteral("Tipo de medição incompatível com a estação.")},
        {"cross section of a fluviometric station",
         [&] {
             // The record is given no date, only the station, and passes with the instruments
             // listed above.
             auto p = std::make_unique<TBPerfilTransversal>();
             p->EstacaoCodigo = ESTACAO;
             return p;
         },
         QString()},
    };
    for (bool naoSalva : {false, true}) {
        Config().NaoSalvaIncompativeis = naoSalva;
        for (const TCasoEstacao &c : casos) {
            SCOPED_TRACE(c.nome);
            // Filled beforehand so that a compatible record has to clear the text; an untouched
            // one would fail the comparison.
            QString mensagem = QStringLiteral("anterior");
            const bool ok = ChecarCompatibilidade(*c.registro(), mensagem);
            EXPECT_EQ(mensagem, c.mensagem);
            // With the setting off every case returns true, even one that has a reason. With it
            // on, only the cases with an empty reason do.
            EXPECT_EQ(ok, c.mensagem.isEmpty() || !naoSalva);
        }
    }
}

TEST_P(Buscas, RatingCurveValidityIsCheckedStartThenEnd)
{
    EXIGIR_BANCO(t, motivo);
    TEstacaoTeste e;
    e.Codigo = ESTACAO;
    e.Inteiros = {{"TipoEstacaoDescLiquida", 1}};
    e.Datas = {{"PeriodoDescLiquidaInicio", Dia(1, 1, 1990)}, {"PeriodoDescLiquidaFim", Dia(31, 12, 1999)}};
    InserirEstacao(B(), e, 900001);
    TBCurvaDescarga c;
    c.EstacaoCodigo = ESTACAO;
    // The start lies inside 1990 to 1999 and the end in 2001 does not, so the message names the
    // end.
    c.PeriodoValidadeInicio = Dia(1, 1, 1995);
    c.PeriodoValidadeFim = Dia(1, 1, 2001);
    QString m;
    ChecarCompatibilidade(c, m);
    EXPECT_EQ(m, QStringLiteral("Validade fim incompatível com a estação (período de 01/01/1990 a 31/12/1999)."));
    // Now both dates are outside, as the end is still in 2001. The message names the start, which
    // shows that it is looked at first.
    c.PeriodoValidadeInicio = Dia(1, 1, 1985);
    ChecarCompatibilidade(c, m);
    EXPECT_EQ(m, QStringLiteral("Validade início incompatível com a estação (período de 01/01/1990 a 31/12/1999)."));
    c.PeriodoValidadeInicio = Dia(1, 1, 1991);
    c.PeriodoValidadeFim = Dia(1, 1, 1992);
    ChecarCompatibilidade(c, m);
    // The text of the previous refusal is gone: a compatible curve empties it.
    EXPECT_TRUE(m.isEmpty());
}

TEST_P(Buscas, StationCheckShowsItsWarningOnlyWhenTheSaveIsRefused)
{
    EXIGIR_BANCO(t, motivo);
    // No station is inserted in this test, so the record is incompatible under both settings, and
    // the setting alone decides between a silent true and a refusal with a box.
    TBCotas c;
    c.EstacaoCodigo = 58000099;
    c.Data = Dia(1, 1, 2000);
    Config().NaoSalvaIncompativeis = false;
    EXPECT_TRUE(ChecarEstacao(c));
    EXPECT_TRUE(caixas.Caixas.isEmpty());
    Config().NaoSalvaIncompativeis = true;
    EXPECT_FALSE(ChecarEstacao(c));
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem, QStringLiteral("Estação \"58000099\" não existente."));
    EXPECT_EQ(caixas.Caixas.at(0).Titulo, QStringLiteral("Checagem de Estação"));
}

// The box of a refusal for the station's instruments keeps the reason and
// says on a second line which period the station needs; a memo keeps the
// reason alone.
TEST_P(Buscas, AnInstrumentRefusalSaysWhichPeriodTheStationNeeds)
{
    EXIGIR_BANCO(t, motivo);
    TEstacaoTeste e;
    e.Codigo = ESTACAO;
    // With only a rain gauge on the station, both the stage and the rating curve are refused for a
    // missing instrument and not for their dates.
    e.Inteiros = {{"TipoEstacaoPluviometro", 1}};
    e.Datas = {{"PeriodoPluviometroInicio", Dia(1, 1, 1980)}};
    InserirEstacao(B(), e, 900001);
    // Needed for a refusal: with the setting off, ChecarEstacao returns true and shows nothing.
    Config().NaoSalvaIncompativeis = true;

    TBCotas cotas;
    cotas.EstacaoCodigo = ESTACAO;
    cotas.Data = Dia(1, 4, 1990);
    cotas.TipoMedicaoCotas = 1;
    TBCurvaDescarga curva;
    curva.EstacaoCodigo = ESTACAO;
    curva.PeriodoValidadeInicio = Dia(1, 1, 1995);
    curva.PeriodoValidadeFim = Dia(1, 1, 1996);
    // Each case holds a pointer to one of the records above, the expected first line of the box,
    // and the name of the period that the second line must mention.
    const struct {
        const TBRegistro *registro;
        QString motivo, periodo;
    } casos[] = {
        {&cotas, QStringLiteral("Tipo de medição incompatível com a estação."), QStringLiteral("Escala")},
        {&curva, QStringLiteral("Tipo de registro incompatível com a estação."), QStringLiteral("Descarga líquida")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.periodo.toStdString());
        caixas.Caixas.clear();
        EXPECT_FALSE(ChecarEstacao(*c.registro));
        ASSERT_EQ(caixas.Caixas.size(), 1);
        const QStringList linhas = caixas.Caixas.at(0).Mensagem.split(QLatin1Char('\n'));
        // Exactly one line break is expected. The assertion also protects the access to linhas[1]
        // below.
        ASSERT_EQ(linhas.size(), 2) << caixas.Caixas.at(0).Mensagem.toStdString();
        EXPECT_EQ(linhas[0], c.motivo);
        EXPECT_EQ(linhas[1], DicaCompatibilidade(*c.registro));
        EXPECT_TRUE(linhas[1].contains(QStringLiteral("período de \"%1\"").arg(c.periodo))) << linhas[1].toStdString();
        EXPECT_TRUE(linhas[1].contains(QStringLiteral("se marca sozinha")));

        TAcompanhamento memo;
        EXPECT_FALSE(ChecarEstacao(*c.registro, &memo));
        // The same refusal with a memo gives a single line, the reason without the hint.
        EXPECT_EQ(memo.Linhas(), QStringList{QStringLiteral("AVISO: ") + c.motivo});
    }
    // A date outside the period gets no hint: the period is there.
    TBChuvas chuva;
    chuva.EstacaoCodigo = ESTACAO;
    // The rain gauge is there but starts in 1980, so 1970 is refused by date and the box holds one
    // line only.
    chuva.Data = Dia(1, 1, 1970);
    chuva.TipoMedicaoChuvas = 1;
    caixas.Caixas.clear();
    EXPECT_FALSE(ChecarEstacao(chuva));
    ASSERT_EQ(caixas.Caixas.size(), 1);
    EXPECT_EQ(caixas.Caixas.at(0).Mensagem, QStringLiteral("Data incompatível com a estação (período a partir de 01/01/1980)."));
}

TEST_P(Buscas, StationIsLoadedFromThePermanentAreaOnly)
{
    EXIGIR_BANCO(t, motivo);
    TEstacaoTeste e;
    e.Codigo = ESTACAO;
    // A row marked as removed must not be found, although its code matches.
    e.Removido = 1;
    InserirEstacao(B(), e, 900001);
    EXPECT_FALSE(CarregarEstacaoCodigo(ESTACAO));
    e.Removido = 0;
    e.AreaDrenagem = 12.5;
    e.Inteiros = {{"TipoEstacaoQualAgua", 1}};
    // The same code under another row id, now not removed, so the second search has a row it may
    // return.
    InserirEstacao(B(), e, 900002);
    auto lida = CarregarEstacaoCodigo(ESTACAO);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->Codigo, ESTACAO);
    EXPECT_EQ(lida->TipoEstacaoQualAgua, 1);
    // This flag was never set on the row; the check only rules out 1 and does not fix what an
    // unset flag reads as.
    EXPECT_NE(lida->TipoEstacaoEscala, 1);
    // The first search missed without a warning.
    EXPECT_TRUE(caixas.Caixas.isEmpty());
}

// ---- Observer CPF ---------------------------------------------------------------------------------

// A stand-in storage of observers over the schema's tables, enough for the finder.
class TBObservadorTeste : public TBRegistro {
public:
    TTipoRegistro TipoRegistro() const override { return tregObservador; }
    QString Descricao() const override { return QString(); }
    bool PreencherBrancos(const TBRegistro &) override { return false; }
    // A double holds whole numbers exactly up to 2^53, about 9 * 10^15, so eleven digits fit
    // without loss and can be compared for equality.
    double CodigoCPF = NULO_REAL;
};

// Only the reading side is filled in: the finder searches the view, NovoRegistro makes the record
// and LerLinha reads its CPF. The writing and repeat checks stay empty because the test inserts
// its row with SQL.
class TDObservadorTeste : public TDRegistro {
public:
    using TDRegistro::TDRegistro;
    QStringList Tabelas() const override { return {QStringLiteral("Observador")}; }
    QString FontePesquisa() const override { return QStringLiteral("vwobservador"); }
    std::unique_ptr<TBRegistro> NovoRegistro() const override { return std::make_unique<TBObservadorTeste>(); }
    void LerLinha(const QString &, TDConsulta &q, TBRegistro &r) override
    {
        // The cast holds because NovoRegistro creates only this type.
        static_cast<TBObservadorTeste &>(r).CodigoCPF = q.LerFloat(QStringLiteral("CodigoCPF"));
    }
    void GravarRegistro(TDConsulta &, TBRegistro &, bool) override {}
    void MontarRepetidos(TDConsultaSQL &, const TBRegistro &, bool) override {}
};

TEST_P(Buscas, ObserverIsFoundByAnElevenDigitCpf)
{
    EXIGIR_BANCO(t, motivo);
    // Replaces the storage registered for this kind, which outlives the test. The search has to
    // run before the real class is registered again.
    TDBanco::RegistrarArmazenador(tregObservador, [](TDBanco &b) -> std::unique_ptr<TDRegistro> {
        return std::make_unique<TDObservadorTeste>(b);
    });
    // A search that cut the number to 32 bits, at most 4294967295, would miss the row.
    const qint64 cpf = 98765432100LL;  // above the 32-bit range
    t->Executar(QStringLiteral("INSERT INTO Observador (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, "
                               "CodigoCPF) VALUES (500, 0, 0, 0, 0, 98765432100)"));
    auto achado = BuscarObservador(AREA_PERMANENTE, 0, 0, cpf);
    // The real storage class goes back for the tests that run after this one.
    TDBanco::RegistrarArmazenador(tregObservador, [](TDBanco &b) -> std::unique_ptr<TDRegistro> {
        return std::make_unique<TDObservador>(b);
    });
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->RegistroID, 500);
    EXPECT_EQ(static_cast<TBObservadorTeste &>(*achado).CodigoCPF, double(cpf));
}

// Every test above runs once per server, with the server's name as the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Servidores, Buscas, ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace
