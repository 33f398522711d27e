// Behaviours of single storage classes that the table-driven tests do not
// cover: the station's drainage area, the interchange conversions, the joint
// listings, rating-curve identification and table rows, water-quality status
// rows and two-reading rainfall classification. On SQLite and PostgreSQL.

#include "BancoEsquemaTeste.h"
#include "EstacaoTeste.h"

#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosIntercambio.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "data/DChuvas2.h"
#include "data/DCurvaDescarga.h"
#include "data/DGranulometria.h"
#include "data/DQualAgua.h"
#include "data/DResumoDescarga.h"
#include "data/DSeriesDiarias.h"
#include "data/DSeriesHorarias.h"
#include "data/DBanco.h"
#include "data/DComandoSQL.h"
#include "data/DDriver.h"
#include "data/ExcecoesDados.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

const int ESTACAO_SERIES = 58000001;

// The first day of a month as a date number. Callers add whole days to it: MesSerie(7, 2010) + 14
// is 15 July 2010.
double MesSerie(int mes, int ano)
{
    return CodificarData(1, mes, ano);
}

// Moves ownership from the base pointer to a pointer of the concrete type. The cast is unchecked,
// so T must be the type the storage class really creates. A null pointer passes through as null.
template <class T>
std::unique_ptr<T> Como(std::unique_ptr<TBRegistro> r)
{
    return std::unique_ptr<T>(static_cast<T *>(r.release()));
}

// Here the parameter is the server alone; each test creates the storage classes it needs on B().
class ArmazenamentoSeries : public ::testing::TestWithParam<TServidorTeste> {
protected:
    void SetUp() override
    {
        t = TBancoEsquemaTeste::Criar(GetParam(), motivo);
        // The user number 10 is what the audit queries further down look for in RespAlt.
        DefinirUsuarioResponsavel(10, QString());
    }
    // Dereferences t, so it may be used only after EXIGIR_BANCO has passed.
    TDBanco &B() { return t->Banco(); }
    QString motivo;
    std::unique_ptr<TBancoEsquemaTeste> t;
};

// ---- Drainage area and non-permanent catalogues ------------------------------------------------

TEST_P(ArmazenamentoSeries, DischargeTakesTheDrainageAreaOfThePermanentStationOnly)
{
    EXIGIR_BANCO(t, motivo);
    // The discharge row is saved once and then loaded after each change to the station table. The
    // area must follow the station at every load, which shows that it is looked up and not stored
    // with the discharge.
    TDVazoes arm(B());
    TBVazoes v;
    v.EstacaoCodigo = ESTACAO_SERIES;
    v.Data = MesSerie(1, 2001);
    v.Importado = AREA_PERMANENTE;
    v.AreaDrenagem = 999;  // never written
    const double id = arm.Salvar(v);

    // No station: null, not 0.
    EXPECT_TRUE(EhNulo(Como<TBVazoes>(arm.Carregar(id))->AreaDrenagem));

    // An imported copy of the station does not count.
    TEstacaoTeste importada;
    importada.Codigo = ESTACAO_SERIES;
    importada.Importado = AREA_IMPORTADO;
    importada.AreaDrenagem = 111.5;
    // The last argument becomes the row's RegistroID, by which the closing query finds the
    // permanent station. Both stations have the same code and differ in folder and area, so the
    // area loaded tells which one was used.
    InserirEstacao(B(), importada, 900001);
    EXPECT_TRUE(EhNulo(Como<TBVazoes>(arm.Carregar(id))->AreaDrenagem));

    TEstacaoTeste permanente;
    permanente.Codigo = ESTACAO_SERIES;
    permanente.AreaDrenagem = 4321.5;
    InserirEstacao(B(), permanente, 900002);
    // The discharge has not been saved again since the station was inserted.
    EXPECT_EQ(Como<TBVazoes>(arm.Carregar(id))->AreaDrenagem, 4321.5);

    TBSerieInfo s;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = ESTACAO_SERIES;
    s.NivelConsistencia = NIVEL_BRUTO;
    // v was saved with the MediaDiaria of a new record, and a series with the value 1 has to find
    // it.
    s.MediaDiaria = 1;
    s.Inicio = MesSerie(1, 2001);
    s.Fim = MesSerie(1, 2001);
    // Reading by period must fill in the area just as Carregar does.
    TListaRegistros lidos = arm.LerPeriodo(s);
    ASSERT_EQ(lidos.size(), 1u);
    EXPECT_EQ(static_cast<TBVazoes &>(*lidos.front()).AreaDrenagem, 4321.5);
    // Saving never touches the station.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT AreaDrenagem FROM Estacao WHERE RegistroID = 900002")).toDouble(), 4321.5);
}

// The station names river 77, which has no permanent row. If reading a discharge required a
// permanent river, the row would be saved and then could not be found, either by identifier or by
// period.
TEST_P(ArmazenamentoSeries, DischargeOfAStationWithAnImportedRiverStaysLoadable)
{
    EXIGIR_BANCO(t, motivo);
    TEstacaoTeste e;
    e.Codigo = ESTACAO_SERIES;
    e.AreaDrenagem = 50.5;
    e.RioCodigo = 77;
    InserirEstacao(B(), e, 900001);
    InserirRio(B(), 77, AREA_IMPORTADO, 900002);  // the river exists only as an imported row

    TBSerieInfo s;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = ESTACAO_SERIES;
    s.NivelConsistencia = NIVEL_BRUTO;
    // The series covers January to December 2001 and serves both storage classes below, whose
    // records are dated in March.
    s.Inicio = MesSerie(1, 2001);
    s.Fim = MesSerie(12, 2001);

    TDVazoes vazoes(B());
    TBVazoes v;
    v.EstacaoCodigo = ESTACAO_SERIES;
    v.Data = MesSerie(3, 2001);
    v.Importado = AREA_PERMANENTE;
    v.SetVazao(1, 12.5);
    const double idV = vazoes.Salvar(v);
    auto lidaV = Como<TBVazoes>(vazoes.Carregar(idV));
    EXPECT_EQ(lidaV->GetVazao(1), 12.5);
    EXPECT_EQ(lidaV->AreaDrenagem, 50.5);
    // Set only now, after the discharge is stored; the same description is then used for the
    // discharge summaries as well.
    s.MediaDiaria = 1;
    EXPECT_EQ(vazoes.LerPeriodo(s).size(), 1u);

    TDResumoDescarga resumos(B());
    TBResumoDescarga r;
    r.EstacaoCodigo = ESTACAO_SERIES;
    // 5 March 2001: a summary belongs to a day, while the monthly record above is dated on the
    // first.
    r.Data = MesSerie(3, 2001) + 4;
    r.Importado = AREA_PERMANENTE;
    r.Vazao = 8.25;
    const double idR = resumos.Salvar(r);
    auto lidoR = Como<TBResumoDescarga>(resumos.Carregar(idR));
    EXPECT_EQ(lidoR->Vazao, 8.25);
    EXPECT_EQ(lidoR->AreaDrenagem, 50.5);
    EXPECT_EQ(resumos.LerPeriodo(s).size(), 1u);
}

// ---- Interchange conversions ------------------------------------------------------------------------

TEST_P(ArmazenamentoSeries, DailyMonthsGoThroughTheInterchangeRowAndBack)
{
    EXIGIR_BANCO(t, motivo);
    // Makes the database of this test the application-wide one for as long as the object lives. It
    // has to exist before the interchange readers are called.
    TBancoGlobalTeste global(*t);
    // The storage object is made for an unconnected database: the interchange
    // readers work on the application-wide connection.
    TDBanco semConexao;
    struct Caso {
        std::unique_ptr<TDRegistro> arm;
        QString nome;
    };
    std::vector<Caso> casos;
    // Added one at a time because a braced list of elements would have to copy them, and a
    // unique_ptr cannot be copied.
    casos.push_back({std::make_unique<TDCotas>(B()), QStringLiteral("Cotas")});
    casos.push_back({std::make_unique<TDVazoes>(B()), QStringLiteral("Vazoes")});
    casos.push_back({std::make_unique<TDChuvas>(B()), QStringLiteral("Chuvas")});
    for (auto &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        ExCota ex;
        ex.EstacaoCodigo = ESTACAO_SERIES;
        ex.NivelConsistencia = NIVEL_CONSISTIDO;
        ex.Data = MesSerie(2, 1999);
        // Value i belongs to day i + 1, so day 30 is the null one. February 1999 has 28 days, yet
        // all 31 places must come back. The statuses repeat 0, 1, 2, so a shift by one day would
        // show.
        for (int i = 0; i < 31; ++i) {
            ex.Valores << (i == 29 ? NULO_REAL : 10.5 + i);  // days 29 to 31 of February too
            ex.Status << i % 3;
        }
        // The conversion gives a new record in the imported folder with identifier 0, so the save
        // below inserts it.
        auto r = Intercambio(*c.arm)->RegistroDeExCota(ex);
        EXPECT_EQ(r->Importado, AREA_IMPORTADO);
        EXPECT_EQ(r->RegistroID, 0);
        c.arm->Salvar(*r);

        // Made for the kind of record just converted, so the same lines serve stage, discharge and
        // rainfall.
        std::unique_ptr<TDRegistro> leitor = semConexao.CriarArmazenador(r->TipoRegistro());
        ASSERT_TRUE(leitor);
        ExCota volta;
        // The record r tells the reader which month is wanted, and volta starts empty, so what it
        // holds afterwards was put there by the reader.
        Intercambio(*leitor)->LerExCota(*r, volta);
        EXPECT_EQ(volta.EstacaoCodigo, ESTACAO_SERIES);
        EXPECT_EQ(volta.Data, MesSerie(2, 1999));
        EXPECT_EQ(volta.Valores, ex.Valores);
        EXPECT_EQ(volta.Status, ex.Status);

        ExResumo resumo;
        resumo.EstacaoCodigo = ESTACAO_SERIES;
        resumo.NivelConsistencia = NIVEL_BRUTO;
        // A different month from ex above, so the summary does not share its date with the daily
        // values already stored for this station.
        resumo.Data = MesSerie(3, 1999);
        resumo.Valor = 44.5;
        resumo.Status = 2;
        auto rr = Intercambio(*c.arm)->RegistroDeResumo(resumo);
        c.arm->Salvar(*rr);
        ExResumo lido;
        Intercambio(*leitor)->LerResumo(*rr, lido);
        EXPECT_EQ(lido.EstacaoCodigo, ESTACAO_SERIES);
        EXPECT_EQ(lido.Data, MesSerie(3, 1999));
        EXPECT_EQ(lido.Valor, 44.5);
        EXPECT_EQ(lido.Status, 2);
        EXPECT_EQ(lido.NivelConsistencia, 0);
        EXPECT_EQ(lido.Valor2, 0);
    }
}

// One interchange row is converted in two ways. As a single reading it keeps the hour and has
// MediaDiaria 0; as a daily mean it has MediaDiaria 1 and its hour is dropped.
TEST_P(ArmazenamentoSeries, StageSingleReadingsKeepTheirHour)
{
    EXIGIR_BANCO(t, motivo);
    TDCotas arm(B());
    ExCota ex;
    ex.EstacaoCodigo = ESTACAO_SERIES;
    ex.NivelConsistencia = NIVEL_BRUTO;
    ex.Data = MesSerie(5, 2003);
    ex.Hora = CodificarHora(17, 0, 0);
    // Fewer than 31 values are accepted. They fill the days from the first on, so day 2 gets 101
    // and day 3 is left null.
    ex.Valores = {100, 101};
    ex.Status = {1, 1};
    auto r = Como<TBCotas>(arm.RegistroDeExCotaLeitura(ex));
    EXPECT_EQ(r->MediaDiaria, 0);
    EXPECT_EQ(r->Hora, ex.Hora);
    EXPECT_EQ(r->GetCota(2), 101);
    EXPECT_TRUE(EhNulo(r->GetCota(3)));
    auto d = Como<TBCotas>(arm.RegistroDeExCota(ex));
    EXPECT_EQ(d->MediaDiaria, 1);
    EXPECT_TRUE(EhNulo(d->Hora));
}

// Each storage class saves one day of 24 values and reads it back through the same object. The SQL
// at the end then looks at the columns themselves, whose numbering differs between the kinds and
// would not show in a round trip.
TEST_P(ArmazenamentoSeries, HourlyDaysGoThroughTheInterchangeRowAndBack)
{
    EXIGIR_BANCO(t, motivo);
    TBancoGlobalTeste global(*t);
    std::vector<std::unique_ptr<TDRegistro>> arms;
    arms.push_back(std::make_unique<TDCotas24>(B()));
    arms.push_back(std::make_unique<TDVazoes24>(B()));
    arms.push_back(std::make_unique<TDChuvas24>(B()));
    for (auto &arm : arms) {
        ExCotaHoraria ex;
        ex.EstacaoCodigo = ESTACAO_SERIES;
        ex.NivelConsistencia = NIVEL_BRUTO;
        // 15 July 2010. An hourly record belongs to one day, not to a month.
        ex.Data = MesSerie(7, 2010) + 14;
        ex.TipoMedicao = 3;
        for (int h = 0; h < 24; ++h) {
            ex.Valores << 5.5 + h;
            // Only hour 0 has status 2, so statuses shifted by an hour would not compare equal.
            ex.Status << (h == 0 ? 2 : 1);
        }
        auto r = Intercambio(*arm)->RegistroDeExCotaHoraria(ex);
        SCOPED_TRACE(r->TipoRegistro());
        arm->Salvar(*r);
        ExCotaHoraria volta;
        Intercambio(*arm)->LerExCotaHoraria(*r, volta);
        EXPECT_EQ(volta.Valores, ex.Valores);
        EXPECT_EQ(volta.Status, ex.Status);
        EXPECT_EQ(volta.Data, ex.Data);
    }
    // Hour 0 is Cota00 for stage and Vazao01 for discharge; only stage takes the measurement type.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Cota00 FROM Cotas24")).toDouble(), 5.5);
    // Discharge columns count from 1: hour h is in the column numbered h + 1. Hour 23 is therefore
    // in Vazao24, with 5.5 + 23 = 28.5.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Vazao01 FROM Vazoes24")).toDouble(), 5.5);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Vazao24 FROM Vazoes24")).toDouble(), 28.5);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT TipoMedicaoCotas FROM Cotas24")).toInt(), 3);
    // Rainfall keeps the measurement type of a new record; the 3 given in the interchange row is
    // not taken over.
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT TipoMedicaoChuvas FROM Chuvas24")).toInt(), TBChuvas24().TipoMedicaoChuvas);
}

// The vector holds the whole month of the first reading and then the whole month of the second.
// Reading l of day d is at index (l - 1) * 31 + (d - 1): the second reading of day 1 is at 31 and
// holds 31.5, and that of day 31 is at 61 and holds 61.5.
TEST_P(ArmazenamentoSeries, TwoReadingMonthFromOneVector)
{
    EXIGIR_BANCO(t, motivo);
    TDChuvas2 arm(B());
    ExCota ex;
    ex.EstacaoCodigo = ESTACAO_SERIES;
    ex.Data = MesSerie(1, 2005);
    ex.Hora = CodificarHora(9, 0, 0);  // no effect
    ex.TipoMedicao = 2;
    for (int i = 0; i < 62; ++i) {
        ex.Valores << i + 0.5;
        ex.Status << 1;
    }
    auto r = Como<TBChuvas2>(arm.RegistroDeExCotaLeitura(ex));
    EXPECT_EQ(r->GetChuva(1, 1), 0.5);
    EXPECT_EQ(r->GetChuva(1, 31), 30.5);
    EXPECT_EQ(r->GetChuva(2, 1), 31.5);  // value 32 is the second reading of day 1
    EXPECT_EQ(r->GetChuva(2, 31), 61.5);
    // The two reading hours are fixed at 7 and 17, whatever ex.Hora says.
    EXPECT_EQ(r->Hora1, CodificarHora(7, 0, 0));
    EXPECT_EQ(r->Hora2, CodificarHora(17, 0, 0));
    EXPECT_EQ(r->TipoMedicaoChuvas, 2);
    const double id = arm.Salvar(*r);
    auto lido = Como<TBChuvas2>(arm.Carregar(id));
    EXPECT_EQ(lido->GetChuva(2, 31), 61.5);

    // With one month of values the second reading stays null; it is neither refused nor filled
    // from the first.
    ex.Valores.resize(31);
    ex.Status.resize(31);
    auto so1 = Como<TBChuvas2>(arm.RegistroDeExCotaLeitura(ex));
    EXPECT_EQ(so1->GetChuva(1, 31), 30.5);
    EXPECT_TRUE(EhNulo(so1->GetChuva(2, 1)));
}

// Two rules are tried for each kind: there may be no more values than the record has places, and
// no fewer statuses than values. The first limit is 31 for a month, 62 for two readings a day, 24
// for a day of hours and 147 for a water-quality sample.
TEST_P(ArmazenamentoSeries, InterchangeRowsOfTheWrongSizeAreRefused)
{
    EXIGIR_BANCO(t, motivo);
    const QString dados = QStringLiteral("Número de valores inválido");
    // Builds a row with n values and s statuses and leaves the rest at its defaults, so the sizes
    // are what the conversions are tried on.
    auto tamanho = [](int n, int s) {
        ExCota ex;
        ex.Valores = TVetorFloat(n, 1.0);
        ex.Status = TVetorInt(s, 0);
        return ex;
    };
    TDCotas cotas(B());
    TDChuvas chuvas(B());
    TDChuvas2 chuvas2(B());
    EXPECT_THROW(cotas.RegistroDeExCota(tamanho(32, 32)), EDTamanhoInvalido);
    // The number of values is allowed here, but the last one has no status.
    EXPECT_THROW(cotas.RegistroDeExCota(tamanho(31, 30)), EDTamanhoInvalido);
    EXPECT_THROW(cotas.RegistroDeExCotaLeitura(tamanho(40, 40)), EDTamanhoInvalido);
    EXPECT_THROW(chuvas.RegistroDeExCota(tamanho(31, 0)), EDTamanhoInvalido);
    EXPECT_THROW(chuvas2.RegistroDeExCotaLeitura(tamanho(63, 63)), EDTamanhoInvalido);
    EXPECT_NO_THROW(chuvas2.RegistroDeExCotaLeitura(tamanho(62, 62)));
    // A short month is accepted, and so are more statuses than values: 28 values with 31 statuses.
    EXPECT_NO_THROW(cotas.RegistroDeExCota(tamanho(28, 31)));
    // That this call throws is checked above; here only the start of its message is compared,
    // since more text may follow it.
    try {
        cotas.RegistroDeExCota(tamanho(32, 32));
    } catch (const EDExcecao &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(dados)) << e.Mensagem().toStdString();
    }

    TDCotas24 c24(B());
    TDVazoes24 v24(B());
    ExCotaHoraria h;
    h.Valores = TVetorFloat(25, 1.0);
    h.Status = TVetorInt(25, 0);
    EXPECT_THROW(c24.RegistroDeExCotaHoraria(h), EDTamanhoInvalido);
    // Now the count of values is right and the statuses are one short, so the second rule is the
    // one that refuses the row.
    h.Valores.resize(24);
    h.Status.resize(23);
    EXPECT_THROW(v24.RegistroDeExCotaHoraria(h), EDTamanhoInvalido);

    TDQualAgua qa(B());
    ExQualAgua q;
    q.Valores = TVetorFloat(148, 1.0);
    q.Status = TVetorInt(148, 0);
    EXPECT_THROW(qa.RegistroDeExQualAgua(q), EDTamanhoInvalido);
    // As for the hours: first one value too many, then one status too few.
    q.Valores.resize(147);
    q.Status.resize(146);
    EXPECT_THROW(qa.RegistroDeExQualAgua(q), EDTamanhoInvalido);
}

TEST_P(ArmazenamentoSeries, WaterQualitySampleFromASheetRow)
{
    EXIGIR_BANCO(t, motivo);
    TDQualAgua arm(B());
    ExQualAgua ex;
    ex.EstacaoCodigo = ESTACAO_SERIES;
    ex.NivelConsistencia = NIVEL_BRUTO;
    ex.Data = MesSerie(4, 2012) + 9;
    ex.Hora = CodificarHora(10, 0, 0);
    ex.NumMedicao = 5;
    ex.Choveu = 0;
    ex.Profundidade = 0.5;
    // Index i belongs to parameter i + 1. Parameter 147 therefore gets 146 * 0.5 = 73.0 and status
    // 146 % 5 = 1.
    for (int i = 0; i < 147; ++i) {
        ex.Valores << i * 0.5;
        ex.Status << (i % 5);
    }
    auto r = Como<TBQualAgua>(arm.RegistroDeExQualAgua(ex));
    EXPECT_EQ(r->Importado, AREA_IMPORTADO);
    EXPECT_EQ(r->RegistroID, 0);
    const double id = arm.Salvar(*r);
    auto lido = Como<TBQualAgua>(arm.Carregar(id));
    EXPECT_EQ(lido->GetParametro(1), 0.0);
    EXPECT_EQ(lido->GetParametro(147), 73.0);
    // Statuses come in parameter order and are kept in each parameter's slot.
    EXPECT_EQ(lido->GetStatusDoParametro(147), 146 % 5);
    // A status can be asked for by parameter or by slot, and the two numberings differ. SlotStatus
    // turns a parameter into its slot, so both calls have to reach the same value.
    EXPECT_EQ(lido->GetParametroStatus(TBQualAgua::SlotStatus(147)), 146 % 5);
    EXPECT_EQ(lido->GetParametroStatus(1), 21 % 5);   // slot 1 holds parameter 22
    // Parameter 18 is at index 17, so its status is 17 % 5 = 2.
    EXPECT_EQ(lido->GetStatusDoParametro(18), 17 % 5);
    EXPECT_EQ(lido->NumMedicao, 5);
    // The status row carries the sample's removed flag; a Null status reads as the null integer.
    const QString condicao = QStringLiteral(" WHERE RegistroID = ") + FormatarFloatSQL(id);
    // The statuses are kept in a table of their own, in a row with the same RegistroID as the
    // sample.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus") + condicao), 1);
    t->Executar(QStringLiteral("UPDATE QualAguaStatus SET QualAgua100Status = NULL") + condicao);
    // Loaded again after the direct update, because records already in memory would not show the
    // change.
    EXPECT_TRUE(EhNulo(Como<TBQualAgua>(arm.Carregar(id))->GetParametroStatus(100)));
    // A sample without its status row cannot be loaded.
    t->Executar(QStringLiteral("DELETE FROM QualAguaStatus") + condicao);
    EXPECT_THROW(arm.Carregar(id), EDRegistroNaoEncontrado);
}

// A sample's two rows, each written by two statements: every value and status
// in its place on the first save and on a save of the same sample again, the
// audit columns of the sample's row, and the status row's removed flag and
// date of its own (no responsible user there).
TEST_P(ArmazenamentoSeries, WaterQualitySampleWrittenAndWrittenAgainKeepsBothRowsWhole)
{
    EXIGIR_BANCO(t, motivo);
    TDQualAgua arm(B());
    TBQualAgua r;
    r.EstacaoCodigo = ESTACAO_SERIES;
    r.NivelConsistencia = NIVEL_BRUTO;
    r.Data = MesSerie(5, 2013) + 3;
    r.Hora = CodificarHora(9, 30, 0);
    r.NumMedicao = 2;
    r.Removido = REMOVIDO_NAO;
    // Fills r, captured by reference, with values and statuses that depend on their position.
    // Statuses are set by slot here, not by parameter. Steps of 0.25 and 0.5 are exact in binary,
    // so the values can be compared with ==.
    const auto preencher = [&r](double passo, int deslocamento) {
        for (int i = 1; i <= TBQualAgua::NUM_PARAMETROS; ++i) {
            r.SetParametro(i, i * passo);
            r.SetParametroStatus(i, (i + deslocamento) % 7);
        }
    };
    // Loads the sample afresh and checks every position, naming the one that fails. It must get
    // the same passo and deslocamento as the last preencher.
    const auto conferir = [&arm](double id, double passo, int deslocamento) {
        const auto lido = Como<TBQualAgua>(arm.Carregar(id));
        for (int i = 1; i <= TBQualAgua::NUM_PARAMETROS; ++i) {
            EXPECT_EQ(lido->GetParametro(i), i * passo) << "parameter " << i;
            EXPECT_EQ(lido->GetParametroStatus(i), (i + deslocamento) % 7) << "status " << i;
        }
    };
    preencher(0.25, 0);
    const double id = arm.Salvar(r);
    const QString onde = QStringLiteral(" WHERE RegistroID = ") + FormatarFloatSQL(id);
    const QString amostra = QStringLiteral("SELECT COUNT(*) FROM QualAgua") + onde;
    const QString status = QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus") + onde;
    // Audit state after an insertion: the user and the insertion date are set and the alteration
    // date is null.
    EXPECT_EQ(t->Contar(amostra + QStringLiteral(" AND RespAlt = 10 AND DataIns IS NOT NULL AND DataAlt IS NULL")
                        + QStringLiteral(" AND Removido = 0 AND NumMedicao = 2")),
              1);
    EXPECT_EQ(t->Contar(status + QStringLiteral(" AND Removido = 0 AND RespAlt IS NULL AND DataIns IS NOT NULL")
                        + QStringLiteral(" AND DataAlt IS NULL")),
              1);
    conferir(id, 0.25, 0);

    // Every value changed, in both statements of each table, and the sample removed.
    preencher(0.5, 3);
    // Together with the step from 0.25 to 0.5 and the shift from 0 to 3, nothing keeps its old
    // content: i * 0.5 differs from i * 0.25 for every i from 1 on, and (i + 3) % 7 never equals i
    // % 7.
    r.Removido = REMOVIDO_SIM;
    // The first save left its identifier in r, so this one updates both rows.
    EXPECT_EQ(arm.Salvar(r), id);
    // The insertion date has to survive the update, with the alteration date now set beside it.
    EXPECT_EQ(t->Contar(amostra + QStringLiteral(" AND RespAlt = 10 AND DataIns IS NOT NULL AND DataAlt IS NOT NULL")
                        + QStringLiteral(" AND Removido = 1")),
              1);
    // The removed flag follows the sample into the status row, while the responsible user stays
    // null there.
    EXPECT_EQ(t->Contar(status + QStringLiteral(" AND Removido = 1 AND RespAlt IS NULL AND DataIns IS NOT NULL")
                        + QStringLiteral(" AND DataAlt IS NOT NULL")),
              1);
    conferir(id, 0.5, 3);
}

TEST_P(ArmazenamentoSeries, RecycleBinAndDeletionReachTheStatusAndChildRows)
{
    EXIGIR_BANCO(t, motivo);
    TDQualAgua qa(B());
    TBQualAgua a;
    a.EstacaoCodigo = ESTACAO_SERIES;
    a.Data = MesSerie(1, 2000);
    const double idA = qa.Salvar(a);
    const QString condicao = QStringLiteral(" WHERE RegistroID = ") + FormatarFloatSQL(idA);
    qa.MarcarRemovido({idA}, 1);
    // Contar returns the number in the first column, so here it reads the flag itself and does not
    // count rows.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT Removido FROM QualAguaStatus") + condicao), 1);
    // Unlike MarcarRemovido, this deletes the rows, and the status row has to go with the sample.
    qa.Eliminar({idA});
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM QualAguaStatus") + condicao), 0);

    TDCurvaDescarga curvas(B());
    TBCurvaDescarga c;
    c.EstacaoCodigo = ESTACAO_SERIES;
    for (int i = 1; i <= 3; ++i)
        c.SetTabelaVazao(i, i);
    const double idC = curvas.Salvar(c);
    curvas.MarcarRemovido({idC}, 1);
    // The whole child table is counted: it holds only the three rows of this one curve.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM CurvaDescargaTabelaVazao WHERE Removido = 1")), 3);
    // The second argument is not copied into the column: with 2 the rows go back to Removido = 0,
    // so it takes the curve out of the recycle bin.
    curvas.MarcarRemovido({idC}, 2);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM CurvaDescargaTabelaVazao WHERE Removido = 0")), 3);
}

// ---- Saving many records -----------------------------------------------------------------------------------

namespace {

// Turns i into a month no other i has: each station covers 600 months from January 1900 on, then
// the next station code begins. For 9999 that is station ESTACAO_SERIES + 16, remainder 399, so
// April 1933. The stages are i * 100 + day and the mean is i + 0.5, so a loaded row shows which i
// it came from.
std::unique_ptr<TBCotas> MesDeCotas(int i)
{
    auto r = std::make_unique<TBCotas>();
    r->Importado = AREA_PERMANENTE;
    r->EstacaoCodigo = ESTACAO_SERIES + i / 600;
    r->Data = MesSerie(1 + i % 12, 1900 + (i % 600) / 12);
    r->NivelConsistencia = 1;
    for (int d = 1; d <= 31; ++d)
        r->SetCota(d, i * 100 + d);
    r->Media = i + 0.5;
    return r;
}

} // namespace

// A server gets the new records of a save many rows at a time; the rows are
// the records', a record saved before or listed twice is written in its turn,
// and one record the database refuses leaves nothing of the save and is named
// by its place in the list, on a server as on a file.
TEST_P(ArmazenamentoSeries, ManyNewMonthsAreStoredTogetherAndARefusedOneLeavesNothing)
{
    EXIGIR_BANCO(t, motivo);
    TDCotas arm(B());
    // 9999 lies outside the numbers used in the lists below, so its month clashes with none of
    // theirs.
    auto velho = MesDeCotas(9999);
    const double idVelho = arm.Salvar(*velho);
    // Changed after its first save, so the save of the whole list has to update it. The new mean
    // is looked up at the end.
    velho->Media = 77.25;
    std::vector<std::unique_ptr<TBCotas>> novos;
    QList<TBRegistro *> lista;
    for (int i = 0; i < 250; ++i) {
        novos.push_back(MesDeCotas(i));
        lista << novos.back().get();
        // The months 0 to 120 take positions 0 to 120 of the list, which puts this one at position
        // 121.
        if (i == 120)
            lista << velho.get();  // written in its turn, between two batches
    }
    lista << novos.at(5).get();  // listed twice: new the first time only
    const TVetorPersistenteID ids = arm.SalvarVarios(lista);
    // One identifier per entry of the list, in its order, repeated records included.
    ASSERT_EQ(ids.size(), lista.size());
    // The record saved before keeps its identifier although it stands among new ones.
    EXPECT_EQ(ids.at(121), idVelho);
    EXPECT_EQ(ids.last(), ids.at(5));
    // The list has 252 entries but the table 251 rows: 250 new months and the one saved earlier.
    // The repeated month adds none.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 251);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(DISTINCT RegistroID) FROM Cotas")), 251);
    // Batch edges and what is left after the full batches.
    for (int i : {0, 5, 99, 100, 120, 199, 200, 249}) {
        SCOPED_TRACE(i);
        // The identifiers are read from the records, so the save must have written them back into
        // each object, not only returned them.
        auto lido = Como<TBCotas>(arm.Carregar(novos.at(i)->RegistroID));
        ASSERT_TRUE(lido);
        EXPECT_EQ(lido->EstacaoCodigo, novos.at(i)->EstacaoCodigo);
        EXPECT_DOUBLE_EQ(lido->Data, novos.at(i)->Data);
        EXPECT_DOUBLE_EQ(lido->Media, i + 0.5);
        EXPECT_DOUBLE_EQ(lido->GetCota(1), i * 100 + 1);
        EXPECT_DOUBLE_EQ(lido->GetCota(31), i * 100 + 31);
    }
    EXPECT_DOUBLE_EQ(Como<TBCotas>(arm.Carregar(idVelho))->Media, 77.25);

    // The database refuses a negative mean from now on.
    QSqlQuery recusa(B().Conexao());
    // SQLite gets a trigger that aborts the insertion and PostgreSQL a check constraint.
    // PostgreSQL also checks the rows already stored when the constraint is added; it accepts it
    // because all the means so far are positive.
    ASSERT_TRUE(recusa.exec(GetParam() == TServidorTeste::SQLite
                                ? QStringLiteral("CREATE TRIGGER CotasTeste BEFORE INSERT ON Cotas WHEN NEW.Media < 0 "
                                                 "BEGIN SELECT RAISE(ABORT, 'media negativa'); END")
                                : QStringLiteral("ALTER TABLE Cotas ADD CONSTRAINT CotasTeste CHECK (Media >= 0)")))
        << recusa.lastError().text().toStdString();
    std::vector<std::unique_ptr<TBCotas>> outros;
    QList<TBRegistro *> outraLista;
    for (int i = 0; i < 250; ++i) {
        // Starting at 1000 keeps these months apart from those stored above, so the negative mean
        // is the only reason for a refusal.
        outros.push_back(MesDeCotas(1000 + i));
        outraLista << outros.back().get();
    }
    // Index 136 is the 137th entry, and the message below counts from 1. It stands in the middle
    // of the list, so there are valid records on both sides of it that must not remain stored.
    outros.at(136)->Media = -1;
    try {
        arm.SalvarVarios(outraLista);
        ADD_FAILURE() << "a refused record was stored";
    } catch (const EDFalhaAcesso &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("registro 137 de 250"))) << e.Mensagem().toStdString();
    }
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 251);
    // No record may keep an identifier from the failed save; with one, a later save would try to
    // update a row that does not exist.
    for (const auto &r : outros)
        ASSERT_EQ(r->RegistroID, 0);
}

// ---- Rating curves ----------------------------------------------------------------------------------------

TEST_P(ArmazenamentoSeries, RatingTableRowsKeepTheStagesTheyWereEnteredFor)
{
    EXIGIR_BANCO(t, motivo);
    TDCurvaDescarga arm(B());
    TBCurvaDescarga c;
    c.EstacaoCodigo = ESTACAO_SERIES;
    // With these two values row i stands at stage 100 + (i - 1) * 10: 100, 110 and 120. No stage
    // is set explicitly.
    c.CotaMinima = 100;
    c.TabelaPassoCota = 10;
    // In order of discharge the rows would come out as 7.25, 8.5, 9.5, so a table sorted that way
    // would put them at the wrong stages.
    const double vazoes[] = {9.5, 7.25, 8.5};  // not increasing
    for (int i = 1; i <= 3; ++i)
        c.SetTabelaVazao(i, vazoes[i - 1]);
    const double id = arm.Salvar(c);
    auto lida = Como<TBCurvaDescarga>(arm.Carregar(id));
    ASSERT_EQ(lida->GetNumTabelaVazao(), 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(lida->GetTabelaVazao(i), vazoes[i - 1]) << i;
        EXPECT_EQ(lida->GetTabelaCota(i), 100 + (i - 1) * 10) << i;
    }
    // A second save replaces the rows; an empty table leaves none.
    lida->SetNumTabelaVazao(0);
    // Carries the identifier it was loaded with, so this updates the curve; rows left over from
    // the first save would show in the count below.
    arm.Salvar(*lida);
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM CurvaDescargaTabelaVazao")), 0);
    EXPECT_EQ(Como<TBCurvaDescarga>(arm.Carregar(id))->GetNumTabelaVazao(), 0);
}

// A table listed from the top down (a negative step), as an agency file gives
// it: each discharge is stored at the stage it was read with, and a copy of
// the loaded curve (what an import stores) keeps the same pairs.
TEST_P(ArmazenamentoSeries, ADescendingRatingTableKeepsEachDischargeAtItsStage)
{
    EXIGIR_BANCO(t, motivo);
    TDCurvaDescarga arm(B());
    TBCurvaDescarga c;
    c.EstacaoCodigo = ESTACAO_SERIES;
    c.CotaMinima = 80;
    c.CotaMaxima = 100;
    // The stages are set row by row because the lowest stage and this step would not give them:
    // from 80 with -10 they would be 80, 70 and 60.
    c.TabelaPassoCota = -10;
    const int cotas[] = {100, 90, 80};
    const double vazoes[] = {5.0, 4.0, 3.0};
    for (int i = 1; i <= 3; ++i) {
        c.SetTabelaVazao(i, vazoes[i - 1]);
        c.SetTabelaCota(i, cotas[i - 1]);
    }
    // Reads the stored pairs by SQL, without the curve class, so a wrong stage cannot be hidden by
    // the way the class computes it. The stage is read as a floating-point number and rounded to
    // compare as an integer.
    const auto pares = [&](double id) {
        QList<std::pair<int, double>> l;
        TDConsulta q(B());
        q.Abrir(QStringLiteral("SELECT Cota, Vazao FROM CurvaDescargaTabelaVazao WHERE RegistroID = ? ORDER BY Cota"),
                {id});
        for (; !q.FimDeDados(); q.Proximo())
            l.append({int(std::lround(q.LerFloat(QStringLiteral("Cota")))), q.LerFloat(QStringLiteral("Vazao"))});
        return l;
    };
    // In rising order of stage, as the query sorts them, not in the order they were entered.
    const QList<std::pair<int, double>> esperados{{80, 3.0}, {90, 4.0}, {100, 5.0}};
    const double id = arm.Salvar(c);
    EXPECT_EQ(pares(id), esperados);
    auto copia = Como<TBCurvaDescarga>(arm.Carregar(id));
    // With identifier 0 the next save inserts a second curve and leaves the first as it is.
    copia->RegistroID = 0;
    EXPECT_EQ(pares(arm.Salvar(*copia)), esperados);
    // Without the stages read, the rows stand where the lowest stage and the
    // step put them.
    copia->LimparTabelaCota();
    // The loaded table is in rising order, so row 1 now holds 3.0. From 200 with a step of 10 the
    // rows get 200, 210 and 220.
    copia->CotaMinima = 200;
    copia->TabelaPassoCota = 10;
    EXPECT_EQ(pares(arm.Salvar(*copia)), (QList<std::pair<int, double>>{{200, 3.0}, {210, 4.0}, {220, 5.0}}));
}

// A curve is found by validity period and stage range together, not by a date falling inside a
// period. The four curves have the same station, folder and level, and CoefA marks which one was
// read.
TEST_P(ArmazenamentoSeries, RatingCurvesAreReadByTheirIdentification)
{
    EXIGIR_BANCO(t, motivo);
    TDCurvaDescarga arm(B());
    auto salvar = [&](double inicio, double fim, double minima, double maxima, double coefA) {
        TBCurvaDescarga c;
        c.Importado = AREA_PERMANENTE;
        c.EstacaoCodigo = ESTACAO_SERIES;
        c.PeriodoValidadeInicio = inicio;
        c.PeriodoValidadeFim = fim;
        c.CotaMinima = minima;
        c.CotaMaxima = maxima;
        c.CoefA = coefA;
        c.SetTabelaVazao(1, coefA);
        return arm.Salvar(c);
    };
    salvar(MesSerie(1, 1990), MesSerie(12, 1995), 10.5, 500, 1.5);
    // Same period as the first curve but a different stage range; the next one has the same range
    // but a different period. Each would be found too if the search dropped one part of the
    // identification.
    salvar(MesSerie(1, 1990), MesSerie(12, 1995), 500, 900, 2.5);
    salvar(MesSerie(1, 1996), MesSerie(12, 1999), 10.5, 500, 3.5);
    salvar(MesSerie(1, 1990), MesSerie(12, 1995), NULO_REAL, 500, 4.5);

    TBSerieInfo s;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = ESTACAO_SERIES;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.Inicio = MesSerie(1, 1990);
    s.Fim = MesSerie(12, 1995);
    s.CotaMinima = 10.5;
    s.CotaMaxima = 500;
    TListaRegistros lidas = arm.LerPeriodo(s);
    // One curve only: the one that agrees in both dates and both stages.
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(static_cast<TBCurvaDescarga &>(*lidas.front()).CoefA, 1.5);
    // Reading by identification also loads the rows of the discharge table.
    EXPECT_EQ(static_cast<TBCurvaDescarga &>(*lidas.front()).GetTabelaVazao(1), 1.5);

    // In SQL a comparison with NULL by the equals sign is not true, so a null stage needs a
    // condition of its own. It must match the null one alone, not every stage.
    s.CotaMinima = NULO_REAL;  // finds the curve whose lowest stage is Null
    lidas = arm.LerPeriodo(s);
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(static_cast<TBCurvaDescarga &>(*lidas.front()).CoefA, 4.5);

    TDConsulta q(B());
    q.Abrir(arm.TextoSerie());
    int linhas = 0;
    // Adds 1 for each row of this station, since the comparison converts to 0 or 1.
    for (; !q.FimDeDados(); q.Proximo())
        linhas += q.LerInteiro(QStringLiteral("EstacaoCodigo")) == ESTACAO_SERIES;
    // Each curve is listed as a series of its own, even when station and period are the same.
    EXPECT_EQ(linhas, 4);
}

TEST_P(ArmazenamentoSeries, GrainSizeIsListedBySeriesAndBySingleAnalysis)
{
    EXIGIR_BANCO(t, motivo);
    TDGranulometria arm(B());
    // Two analyses of the same station and day that differ only in their starting hour.
    for (double hora : {CodificarHora(8, 0, 0), CodificarHora(15, 0, 0)}) {
        TBGranulometria g;
        g.Importado = AREA_PERMANENTE;
        g.EstacaoCodigo = ESTACAO_SERIES;
        g.Data = MesSerie(6, 2004);
        g.HoraInicial = hora;
        arm.Salvar(g);
    }
    // An analysis without a date. The listing of single analyses leaves it out.
    TBGranulometria semData;
    semData.Importado = AREA_PERMANENTE;
    semData.EstacaoCodigo = ESTACAO_SERIES;
    arm.Salvar(semData);
    TDConsulta q(B());
    q.Abrir(arm.TextoSeriePonto());
    // The two dated analyses are listed one by one although they share a day.
    EXPECT_EQ(q.NumRegistros(), 2);
    q.Abrir(arm.TextoSerie());
    // All the analyses of the station come together in one series row.
    EXPECT_EQ(q.NumRegistros(), 1);
}

// ---- Joint listings -------------------------------------------------------------------------------------

TEST_P(ArmazenamentoSeries, JointListingsStoreLikeTheirParentsAndListEveryReadingKind)
{
    EXIGIR_BANCO(t, motivo);
    // Created by kind and used through the base class. The joint class must store in the table of
    // plain stage records and differ from it in its listing.
    std::unique_ptr<TDRegistro> uniao = B().CriarArmazenador(tregUniaoCotas);
    ASSERT_TRUE(uniao);
    EXPECT_EQ(uniao->TabelaPrincipal(), QStringLiteral("Cotas"));
    EXPECT_EQ(uniao->FontePesquisa(), QStringLiteral("Estacao_Cotas"));
    TBCotas c;
    c.Importado = AREA_PERMANENTE;
    c.EstacaoCodigo = ESTACAO_SERIES;
    c.Data = MesSerie(1, 2000);
    uniao->Salvar(c);
    TDCotas24 c24(B());
    TBCotas24 h;
    h.Importado = AREA_PERMANENTE;
    h.EstacaoCodigo = ESTACAO_SERIES;
    // Another table and another day, 4 January 2000, so the row can be recognised by its starting
    // date in the listing.
    h.Data = MesSerie(1, 2000) + 3;
    c24.Salvar(h);

    TDConsulta q(B());
    // The text returned by TextoSerie has to allow an ORDER BY after it. Sorting by TipoReg fixes
    // which of the two rows comes first for the checks below.
    q.Abrir(dynamic_cast<TDMedicao &>(*uniao).TextoSerie() + QStringLiteral(" ORDER BY TipoReg"));
    ASSERT_EQ(q.NumRegistros(), 2);
    EXPECT_EQ(q.LerInteiro(QStringLiteral("TipoReg")), 1);
    EXPECT_EQ(q.LerInteiro(QStringLiteral("MediaDiaria")), 1);
    q.Proximo();
    EXPECT_EQ(q.LerInteiro(QStringLiteral("TipoReg")), tregCotas24);
    EXPECT_EQ(q.LerData(QStringLiteral("Inicio")), MesSerie(1, 2000) + 3);

    // For the other two kinds there are no rows; what is checked is that the view exists and its
    // query runs on this server.
    for (TTipoRegistro tipo : {tregUniaoVazoes, tregUniaoChuvas}) {
        SCOPED_TRACE(tipo);
        auto a = B().CriarArmazenador(tipo);
        ASSERT_TRUE(a);
        EXPECT_NO_THROW(q.Abrir(dynamic_cast<TDMedicao &>(*a).TextoSerie()));
    }
}

// ---- Repeated records ---------------------------------------------------------------------------------

TEST_P(ArmazenamentoSeries, NullKeyValuesMatchAnyStoredValue)
{
    EXIGIR_BANCO(t, motivo);
    TDCotas arm(B());
    TBCotas p;
    p.Importado = AREA_PERMANENTE;
    p.EstacaoCodigo = ESTACAO_SERIES;
    p.Data = MesSerie(1, 2000);
    p.Hora = CodificarHora(7, 0, 0);
    // MediaDiaria is part of the key, so this has to agree with the flag of the record classified
    // below.
    p.MediaDiaria = 0;
    p.Maxima = 250;
    arm.Salvar(p);
    TBCotas r;  // station, date, hour null: only the level and the daily-mean flag are compared
    r.MediaDiaria = 0;
    // Set to null by hand, while the date and the hour are left as a new record has them.
    r.EstacaoCodigo = NULO_INT;
    // The stored maximum is 250, so once the key matches the answer is different and not
    // identical.
    r.Maxima = 260;
    EXPECT_EQ(arm.ClassificarRepetido(r), REPETIDO_DIFERENTE);
    // This one has a value, so it is compared: 1 against the stored 0 means no match, whatever the
    // null fields allow.
    r.MediaDiaria = 1;
    EXPECT_EQ(arm.ClassificarRepetido(r), REPETIDO_NENHUM);
    // A reading hour written by a save matches the same hour again.
    TBCotas igual = p;
    // The copy took over the identifier of the stored row; 0 makes it a record of its own that
    // happens to have the same content.
    igual.RegistroID = 0;
    igual.Hora = CodificarHora(7, 0, 0);
    EXPECT_EQ(arm.ClassificarRepetido(igual), REPETIDO_IDENTICO);
}

// The names come from the server alone, since there is no table of kinds in this suite.
INSTANTIATE_TEST_SUITE_P(Servidores, ArmazenamentoSeries,
                         ::testing::Values(TServidorTeste::SQLite, TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

// On a server a statement prepared in a save's transaction is planned once
// for all its runs (a batch INSERT's plan does not depend on its values),
// for that transaction only: the connection's other statements keep the
// server's choice.
class PlanoUnicoServidor : public ArmazenamentoSeries {};

TEST_P(PlanoUnicoServidor, OnePlanPerStatementHoldsForTheTransactionOnly)
{
    EXIGIR_BANCO(t, motivo);
    // Asks the session for its current setting, through the same connection whose state is being
    // checked.
    const auto modo = [&] { return t->Valor(QStringLiteral("SHOW plan_cache_mode")).toString(); };
    // The rest compares against this value, so a server configured otherwise stops the test here.
    ASSERT_EQ(modo(), QStringLiteral("auto"));
    B().Driver()->UmPlanoPorComandoNaTransacao();
    EXPECT_EQ(modo(), QStringLiteral("auto")) << "changed outside a transaction";
    B().IniciarTransacao();
    // The same call as above, now inside a transaction, where it takes effect.
    B().Driver()->UmPlanoPorComandoNaTransacao();
    EXPECT_EQ(modo(), QStringLiteral("force_generic_plan"));
    // The end of the transaction alone restores the setting; no call undoes it.
    B().CancelarTransacao();
    EXPECT_EQ(modo(), QStringLiteral("auto"));

    // A save of many new records leaves the session as it was, its rows in.
    TDCotas arm(B());
    std::vector<std::unique_ptr<TBCotas>> novos;
    QList<TBRegistro *> lista;
    for (int i = 0; i < 150; ++i) {
        novos.push_back(MesDeCotas(i));
        lista << novos.back().get();
    }
    arm.SalvarVarios(lista);
    // SalvarVarios has finished its own transaction by now, so the setting must be back. The count
    // below shows that the records were stored and not rolled back with it.
    EXPECT_EQ(modo(), QStringLiteral("auto"));
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 150);
}

// Only PostgreSQL, because SHOW plan_cache_mode is a command of that server.
INSTANTIATE_TEST_SUITE_P(Servidor, PlanoUnicoServidor, ::testing::Values(TServidorTeste::PostgreSQL),
                         [](const auto &info) { return NomeServidor(info.param); });

} // namespace

namespace {

TEST(ArmazenamentoSeriesConexao, SavingGoesOnAfterTheConnectionIsOpenedAgain)
{
    QString motivo;
    auto t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
    ASSERT_TRUE(t);
    // The same storage object is used before and after the connection is closed. A prepared
    // statement does not outlive the connection it was prepared on, so the object has to prepare
    // again what it kept from the first save.
    TDCotas arm(t->Banco());
    TBCotas a;
    a.EstacaoCodigo = ESTACAO_SERIES;
    a.Data = MesSerie(1, 2000);
    arm.Salvar(a);
    t->Banco().Desconectar();
    t->Banco().Conectar();
    TBCotas b;
    b.EstacaoCodigo = ESTACAO_SERIES;
    b.Data = MesSerie(2, 2000);
    // An insertion first, then an update of the earlier record, so both kinds of statement are
    // tried on the new connection.
    EXPECT_NO_THROW(arm.Salvar(b));
    a.SetCota(1, 5.5);
    EXPECT_NO_THROW(arm.Salvar(a));
    // Two rows: the first survived the closing of the connection, and its second save updated it.
    EXPECT_EQ(t->Contar(QStringLiteral("SELECT COUNT(*) FROM Cotas")), 2);
    EXPECT_EQ(t->Valor(QStringLiteral("SELECT Cota01 FROM Cotas WHERE RegistroID = ") + FormatarFloatSQL(a.RegistroID))
                  .toDouble(),
              5.5);
}

TEST(ArmazenamentoSeriesConexao, AnImportedMonthReplacesItsPermanentCopy)
{
    QString motivo;
    auto t = TBancoEsquemaTeste::Criar(TServidorTeste::SQLite, motivo);
    ASSERT_TRUE(t);
    TDCotas arm(t->Banco());
    TBCotas p;
    p.Importado = AREA_PERMANENTE;
    p.EstacaoCodigo = ESTACAO_SERIES;
    p.Data = MesSerie(1, 2000);
    p.SetCota(1, 100);
    const double idP = arm.Salvar(p);
    // Copied after the save, so it has the identifier of p, which is reset to 0 to make the next
    // save insert a second row. Station and date stay the same, and these make it a repetition of
    // the permanent month.
    TBCotas i = p;
    i.RegistroID = 0;
    i.Importado = AREA_IMPORTADO;
    i.SetCota(1, 200);
    i.SetCota(2, 210);
    const double idI = arm.Salvar(i);
    EXPECT_EQ(arm.ClassificarRepetido(i), REPETIDO_DIFERENTE);
    arm.IncorporarImportados({idI}, 2);
    // Loaded by the identifier of the permanent row: the row stays and takes the imported values.
    // Day 1 goes from 100 to 200, and day 2, which p never set, gets 210.
    auto lido = Como<TBCotas>(arm.Carregar(idP));
    EXPECT_EQ(lido->GetCota(1), 200);
    EXPECT_EQ(lido->GetCota(2), 210);
    // The values come over but the folder does not: the row is still permanent.
    EXPECT_EQ(lido->Importado, AREA_PERMANENTE);
}

} // namespace

namespace {

TEST(ArmazenamentoSeriesFabrica, EveryMeasurementKindHasItsStorageClass)
{
    // The kind asked for and the kind of record produced are kept apart because they differ for
    // the joint listings, which work with the records, table and search source of their parent and
    // have only the series view of their own.
    struct Caso {
        TTipoRegistro tipo;
        TTipoRegistro registro;
        const char *tabela;
        const char *fonte;
        const char *visao;
    };
    const Caso casos[] = {
        {tregCotas, tregCotas, "Cotas", "Estacao_Cotas", "Series_Cotas"},
        {tregCotas24, tregCotas24, "Cotas24", "Estacao_Cotas24", "Series_Cotas24"},
        {tregVazoes, tregVazoes, "Vazoes", "Estacao_Vazoes", "Series_Vazoes"},
        {tregChuvas, tregChuvas, "Chuvas", "Estacao_Chuvas", "Series_Chuvas"},
        {tregChuvas2, tregChuvas2, "Chuvas2", "Estacao_Chuvas2", "Series_Chuvas2"},
        {tregChuvas24, tregChuvas24, "Chuvas24", "Estacao_Chuvas24", "Series_Chuvas24"},
        {tregClima, tregClima, "Clima", "Estacao_Clima", "Series_Clima"},
        {tregQualAgua, tregQualAgua, "QualAgua", "Estacao_QualAgua", "Series_QualAgua"},
        {tregResumoDescarga, tregResumoDescarga, "ResumoDescarga", "Estacao_ResumoDescarga", "Series_ResumoDescarga"},
        {tregMedDescADCP, tregMedDescADCP, "MedDescADCP", "Estacao_MedDescADCP", "Series_MedDescADCP"},
        {tregMedDescMolinete, tregMedDescMolinete, "MedDescMolinete", "Estacao_MedDescMolinete",
         "Series_MedDescMolinete"},
        {tregSedimentos, tregSedimentos, "Sedimentos", "Estacao_Sedimentos", "Series_Sedimentos"},
        {tregGranulometria, tregGranulometria, "Granulometria", "Estacao_Granulometria", "Series_Granulometria"},
        {tregCurvaDescarga, tregCurvaDescarga, "CurvaDescarga", "Estacao_CurvaDescarga", "Series_CurvaDescarga"},
        {tregPerfilTransversal, tregPerfilTransversal, "PerfilTransversal", "Estacao_PerfilTransversal",
         "Series_PerfilTransversal"},
        {tregVazoes24, tregVazoes24, "Vazoes24", "Estacao_Vazoes24", "Series_Vazoes24"},
        {tregUniaoCotas, tregCotas, "Cotas", "Estacao_Cotas", "Series_Uniao_Cotas"},
        {tregUniaoVazoes, tregVazoes, "Vazoes", "Estacao_Vazoes", "Series_Uniao_Vazoes"},
        {tregUniaoChuvas, tregChuvas, "Chuvas", "Estacao_Chuvas", "Series_Uniao_Chuvas"},
    };
    // Not connected: creating a storage class and asking for its names must work without a
    // database.
    TDBanco semConexao;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        std::unique_ptr<TDRegistro> arm = semConexao.CriarArmazenador(c.tipo);
        ASSERT_TRUE(arm);
        EXPECT_EQ(arm->NovoRegistro()->TipoRegistro(), c.registro);
        EXPECT_EQ(arm->TabelaPrincipal(), QLatin1String(c.tabela));
        EXPECT_EQ(arm->FontePesquisa(), QLatin1String(c.fonte));
        auto *medicao = dynamic_cast<TDMedicao *>(arm.get());
        // Asserted because the pointer is used next, and also a rule of its own: every kind in the
        // table must be stored by a TDMedicao, which Med() and the joint listings rely on.
        ASSERT_TRUE(medicao);
        EXPECT_EQ(medicao->VisaoSeries(), QLatin1String(c.visao));
    }
    // Kinds stored otherwise have none.
    EXPECT_FALSE(semConexao.CriarArmazenador(tregCotasDuplas));
}

} // namespace
