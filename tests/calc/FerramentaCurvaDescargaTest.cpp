// The work routines of the rating-curve tools, on an SQLite database of the
// schema: curve order and choice, the zero options, the stored figures, the
// memo lines, stop and failures.
#include "calc/CalcSeries.h"
#include "common/BancoNovoTeste.h"
#include "calc/FerramentaCurvaDescarga.h"
#include "SerieFerramentaTeste.h"
#include "core/Acompanhamento.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/Excecoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "common/CasosTeste.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include "common/DatasTeste.h"

namespace {

// Tries the rating-curve tools in three directions: discharge from daily stage, discharge from
// hourly stage, and stage from discharge. The first tests call the curve ordering and choice
// directly on curves held in memory. The others store curves and series in a new database, hand
// the tool its curves, series and period, call Executar, and read the results back, mostly from
// the area for new records. The memo lines, collected by the progress object, are checked along
// with the records. Curves are built so that their coefficient A tells which one was chosen.
constexpr int EST_CURVA = 58300001;


// A power-law curve Q = A * (H/100)^N (H0 = 0) unless changed afterwards.
std::unique_ptr<TBCurvaDescarga> Curva(int area, int nivel, double ini, double fim, double cmin, double cmax, double a,
                                       double n = 1.0, int estacao = EST_CURVA)
{
    // With the default exponent the discharge is simply A times the stage in metres: at 150 cm, A
    // = 3 gives 4.5. That makes A both a factor and a label for the curve.
    auto c = std::make_unique<TBCurvaDescarga>();
    c->EstacaoCodigo = estacao;
    c->Importado = area;
    c->NivelConsistencia = nivel;
    c->PeriodoValidadeInicio = ini;
    c->PeriodoValidadeFim = fim;
    c->CotaMinima = cmin;
    c->CotaMaxima = cmax;
    c->TipoCurva = CURVA_EQUACAO;
    c->TipoEquacao = EQUACAO_POTENCIA;
    // All curves carry the same number, so it cannot help tell them apart.
    c->NumeroCurva = QStringLiteral("1");
    c->CoefA = a;
    c->CoefH0 = 0;
    c->CoefN = n;
    return c;
}

// Exposes the curve list so that the choice can be tried without a database.
class TCotaExposta : public TCalcCotaCurvaDescarga {
public:
    using TCalcCotaCurvaDescarga::TCalcCotaCurvaDescarga;
    // Takes over the curves and puts them in the tool's order of preference, standing in for the
    // read that Executar would do.
    void Definir(std::vector<std::unique_ptr<TBCurvaDescarga>> curvas)
    {
        m_curvas = std::move(curvas);
        // The tests add curves out of order on purpose of this call; without it the choice would
        // be made on an unsorted list.
        OrdenarCurvas(m_curvas);
    }
};

// A tool whose read of one station raises.
class TVazoesFalhaLeitura : public TCalcVazoesCurvaDescarga {
public:
    using TCalcVazoesCurvaDescarga::TCalcVazoesCurvaDescarga;
    // Zero matches no station used here, so the reads work normally until a test names one.
    int EstacaoFalha = 0;

protected:
    // Raising from this hook lets the error take the same way out as a failed table read, with the
    // other stations still read from the database.
    std::vector<std::unique_ptr<TBRegistro>> LerRegistros(int tipo, const TBSerieInfo &serie) override
    {
        if (serie.EstacaoCodigo == EstacaoFalha)
            throw EDFalhaAcessoTeste();
        return TCalcVazoesCurvaDescarga::LerRegistros(tipo, serie);
    }

private:
    // Derives from TExcecao so that the tool's handling of its own exception family applies and
    // the text reaches the memo.
    struct EDFalhaAcessoTeste : TExcecao {
        EDFalhaAcessoTeste() : TExcecao(QStringLiteral("tabela indisponível")) {}
    };
};

// Gives each test its own database and progress object, with helpers that store input and read
// back what a run produced.
class Ferramenta : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The access check is set through a free function and does not end with the fixture; left
        // in place, the raising one would make later tests fail.
        DefinirVerificadorAcesso(nullptr);
    }

    // The store is picked by the record's own type, so one helper serves curves, stage and
    // discharge alike.
    void Salvar(TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); }

    // Stores the curve and returns the row that selects it in the tool's curve list. The curve
    // object itself ends with this call, so the row copies what it needs.
    TBSerieInfo SalvarCurva(std::unique_ptr<TBCurvaDescarga> c)
    {
        Salvar(*c);
        TBSerieInfo s;
        s.TipoRegistro = tregCurvaDescarga;
        // From here on the row repeats the area, station, level, validity and stage limits of the
        // stored curve, since it has to point at that very record.
        s.Pasta = c->Importado;
        s.EstacaoCodigo = c->EstacaoCodigo;
        s.NivelConsistencia = c->NivelConsistencia;
        s.Inicio = c->PeriodoValidadeInicio;
        s.Fim = c->PeriodoValidadeFim;
        s.CotaMinima = c->CotaMinima;
        s.CotaMaxima = c->CotaMaxima;
        return s;
    }

    static TBSerieInfo Serie(int tipo, int estacao = EST_CURVA, int nivel = NIVEL_BRUTO)
    {
        return SerieFerramenta(tipo, estacao, nivel);
    }

    // A permanent month of daily-mean stage, every day at `cota`, status 1.
    TBCotas MesCotas(int mes, int ano, double cota = 150, int estacao = EST_CURVA)
    {
        // The month is only built, not stored: tests change single days first and then call
        // Salvar.
        TBCotas c;
        c.EstacaoCodigo = estacao;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = Dia(1, mes, ano);
        c.MediaDiaria = 1;
        // Stops at the month's real length, so days that do not exist keep the state given by the
        // constructor.
        for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
            c.SetCota(d, cota);
            c.SetCotaStatus(d, STATUS_REAL);
        }
        return c;
    }

    template <typename T>
    std::vector<std::unique_ptr<TBRegistro>> Ler(int tipo, int area, double ini, double fim, int estacao = EST_CURVA)
    {
        // The period is compared with record dates, so equal start and end on the first of a month
        // pick out that month.
        TBSerieInfo s = Serie(tipo, estacao);
        s.Pasta = area;
        s.Inicio = ini;
        s.Fim = fim;
        // The cast to a reference throws std::bad_cast if the store for this type cannot read by
        // period. The records come back as base pointers, which the callers cast.
        return dynamic_cast<TDMedicao &>(*Banco()->CriarArmazenador(TTipoRegistro(tipo))).LerPeriodo(s);
    }

    // The record stored last (the highest identifier).
    template <typename T>
    static const T &Ultimo(const std::vector<std::unique_ptr<TBRegistro>> &lidas)
    {
        // Needs a list that is not empty. It compares identifiers instead of trusting the read
        // order, and the returned reference lives only as long as the list.
        const TBRegistro *r = lidas.front().get();
        for (const auto &x : lidas)
            if (x->RegistroID > r->RegistroID)
                r = x.get();
        return static_cast<const T &>(*r);
    }

    TBancoNovoTeste bancoTeste{QStringLiteral("ferramenta.db")};
    TAcompanhamento acompanhamento;
};

// ---- Curve order and choice ----------------------------------------------------------

TEST(CompararCurvas, EstacaoAreaENivel)
{
    // Both curves get the same validity and stage limits, so only station, area and level can
    // decide the comparison.
    const double i = Dia(1, 1, 2001), f = Dia(31, 12, 2001);
    struct Caso {
        int estA, areaA, nivA, estB, areaB, nivB, sinal;
    } casos[] = {
        {1, AREA_NOVO, NIVEL_BRUTO, 2, AREA_PERMANENTE, NIVEL_CONSISTIDO, -1},  // station first
        {1, AREA_PERMANENTE, NIVEL_BRUTO, 1, AREA_NOVO, NIVEL_CONSISTIDO, -1},  // then the area
        {1, AREA_IMPORTADO, NIVEL_BRUTO, 1, AREA_NOVO, NIVEL_BRUTO, -1},
        {1, AREA_NOVO, NIVEL_CONSISTIDO, 1, AREA_NOVO, NIVEL_BRUTO, -1},       // consistent before raw
        {1, AREA_NOVO, NIVEL_BRUTO, 1, AREA_NOVO, NIVEL_BRUTO, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        auto a = Curva(c.areaA, c.nivA, i, f, 0, 1, 1, 1, c.estA);
        auto b = Curva(c.areaB, c.nivB, i, f, 0, 1, 1, 1, c.estB);
        // Compares with the exact value, so the function has to return -1, 0 or 1 and not just
        // something of the right sign.
        EXPECT_EQ(CompararCurvas(*a, *b), c.sinal);
        // Swapping the arguments must flip the sign; a sort with a comparison that breaks this has
        // no defined order.
        EXPECT_EQ(CompararCurvas(*b, *a), -c.sinal);
    }
}

TEST(EscolhaCurva, PorCotaEPeriodo)
{
    TAcompanhamento a;
    // This database is never opened: the choice works on the curves already in memory.
    TDBanco banco;
    const double ini = Dia(1, 1, 2001), fim = Dia(31, 1, 2001);
    // The limits belong to the range, on dates and on stages alike: 100 cm on the first day and
    // 200 cm on the last still find curve 3. At 200.5 cm the permanent curves end and the new one,
    // good up to 300 cm, takes over.
    struct Caso {
        const char *nome;
        double data, cota;
        double coefEsperado;  // 0: no curve
    } casos[] = {
        {"cota minima no primeiro dia", ini, 100, 3},
        {"cota maxima no ultimo dia", fim, 200, 3},
        {"acima de toda cota maxima", Dia(15, 1, 2001), 300.5, 0},
        {"acima da cota maxima das permanentes", Dia(15, 1, 2001), 200.5, 2},
        {"abaixo da cota minima", Dia(15, 1, 2001), 99.9, 0},
        {"antes da validade", Dia(31, 12, 2000), 150, 0},
        {"depois da validade", Dia(1, 2, 2001), 150, 0},
        {"so a curva nova cobre a cota", Dia(15, 1, 2001), 250, 2},
    };
    // Added in reverse order of preference, so a choice that went by insertion would give curve 2
    // where 3 is expected.
    std::vector<std::unique_ptr<TBCurvaDescarga>> curvas;
    curvas.push_back(Curva(AREA_NOVO, NIVEL_CONSISTIDO, ini, fim, 100, 300, 2));     // new area: after permanent
    curvas.push_back(Curva(AREA_PERMANENTE, NIVEL_BRUTO, ini, fim, 100, 200, 1));    // raw: after consistent
    curvas.push_back(Curva(AREA_PERMANENTE, NIVEL_CONSISTIDO, ini, fim, 100, 200, 3));
    // One curve lacks its end date and the other its maximum stage. Both are permanent, consistent
    // and start at 0 cm, so they would cover the stages below 100 cm and above 300 cm if they were
    // admitted.
    auto semFim = Curva(AREA_PERMANENTE, NIVEL_CONSISTIDO, ini, NULO_DATA, 0, 1000, 7);
    auto semMaxima = Curva(AREA_PERMANENTE, NIVEL_CONSISTIDO, ini, fim, 0, NULO_REAL, 8);
    curvas.push_back(std::move(semFim));
    curvas.push_back(std::move(semMaxima));
    curvas.push_back(Curva(AREA_PERMANENTE, NIVEL_CONSISTIDO, ini, fim, 0, 1000, 9, 1, EST_CURVA + 1));  // other station
    TCotaExposta f(banco, a);
    f.Definir(std::move(curvas));
    for (const Caso &c : casos) {
        // The three expected coefficients 1, 2 and 3 differ, so the coefficient alone shows which
        // curve came back.
        const TBCurvaDescarga *curva = f.EscolherCurvaCota(EST_CURVA, c.data, c.cota);
        if (c.coefEsperado == 0)
            EXPECT_EQ(curva, nullptr) << c.nome;
        else
        {
            ASSERT_NE(curva, nullptr) << c.nome;
            EXPECT_EQ(curva->CoefA, c.coefEsperado) << c.nome;
        }
    }
    // Only curves with all four bounds reach the list's choice (no 7, no 8), outside the range too.
    EXPECT_EQ(f.EscolherCurvaCota(EST_CURVA, Dia(15, 1, 2001), 500), nullptr);
    // The other station's curve also covers 50 cm, so the null result shows that the station is
    // matched too.
    EXPECT_EQ(f.EscolherCurvaCota(EST_CURVA, Dia(15, 1, 2001), 50), nullptr);
}

TEST(EscolhaCurva, PorVazao)
{
    TAcompanhamento a;
    TDBanco banco;
    // The day lies in January, where both the first equation and the table are valid, so those
    // cases turn on the discharge alone.
    const double ini = Dia(1, 1, 2001), fim = Dia(31, 1, 2001), dia = Dia(10, 1, 2001);
    // Q = (H/100 - 1.5)^1.5 from 100 cm (below H0: Qmin 0) to 350 cm: Qmax = 2^1.5 = 2.8284271247...
    auto eq = Curva(AREA_PERMANENTE, NIVEL_CONSISTIDO, ini, fim, 100, 350, 1, 1.5);
    eq->CoefH0 = 1.5;
    // Qmin = (2.5 - 0.5)^2 = 4, Qmax = 3.5^2 = 12.25, for February only.
    auto eq2 = Curva(AREA_PERMANENTE, NIVEL_CONSISTIDO, Dia(1, 2, 2001), Dia(28, 2, 2001), 250, 400, 1, 2);
    // Validity is kept to February, apart from the first equation's: both have A = 1, and only the
    // date tells them apart.
    eq2->CoefH0 = 0.5;
    // For a table the discharge range is not looked at here: it is accepted by validity alone,
    // even for a discharge of 1e6.
    auto tabela = Curva(AREA_NOVO, NIVEL_BRUTO, ini, fim, 100, 200, 5);
    tabela->TipoCurva = CURVA_TABELA;
    // Its type is neither equation nor table. Read as a power law it would reach 1 at about 17 cm,
    // inside its limits, so only the type can keep it out.
    auto outroTipo = Curva(AREA_PERMANENTE, NIVEL_BRUTO, Dia(1, 3, 2001), Dia(31, 3, 2001), 0, 1000, 6);
    outroTipo->TipoCurva = 3;
    std::vector<std::unique_ptr<TBCurvaDescarga>> curvas;
    // The table goes in first but belongs to the new area, so after sorting the permanent equation
    // is tried before it.
    curvas.push_back(std::move(tabela));
    curvas.push_back(std::move(eq));
    curvas.push_back(std::move(eq2));
    curvas.push_back(std::move(outroTipo));
    TCotaExposta f(banco, a);
    f.Definir(std::move(curvas));

    // The upper limit is the discharge rounded to six decimals: 2.828427 still fits, while
    // 2.8284271 does not, although the unrounded limit 2.82842712 is higher. In February 4 and
    // 12.25 are exact, and both ends belong to the range.
    struct Caso {
        const char *nome;
        double data, vazao;
        int tipoEsperado;  // 0: none
        double coefEsperado;
    } casos[] = {
        {"zero na equacao com H0 acima da cota minima", dia, 0, CURVA_EQUACAO, 1},
        {"Qmax arredondado", dia, 2.828427, CURVA_EQUACAO, 1},
        {"acima do Qmax arredondado vai para a tabela", dia, 2.8284271, CURVA_TABELA, 5},
        {"muito acima: tabela pela validade", dia, 1e6, CURVA_TABELA, 5},
        {"abaixo do Qmin", Dia(10, 2, 2001), 3.99, 0, 0},
        {"Qmin", Dia(10, 2, 2001), 4, CURVA_EQUACAO, 1},
        {"Qmax exato", Dia(10, 2, 2001), 12.25, CURVA_EQUACAO, 1},
        {"tipo desconhecido nunca", Dia(10, 3, 2001), 1, 0, 0},
    };
    for (const Caso &c : casos) {
        const TBCurvaDescarga *curva = f.EscolherCurvaVazao(EST_CURVA, c.data, c.vazao);
        // Leaves before the coefficient is checked, since there is no curve to take it from.
        if (c.tipoEsperado == 0) {
            EXPECT_EQ(curva, nullptr) << c.nome;
            continue;
        }
        ASSERT_NE(curva, nullptr) << c.nome;
        EXPECT_EQ(curva->TipoCurva, c.tipoEsperado) << c.nome;
        // The table keeps the A = 5 it was built with, which serves here just to recognise it.
        EXPECT_EQ(curva->CoefA, c.coefEsperado) << c.nome;
    }
}

// ---- Daily discharge ------------------------------------------------------------------

TEST_F(Ferramenta, LeOrdenaEUsaAsCurvasDoBanco)
{
    const double ini = Dia(1, 1, 2001), fim = Dia(31, 12, 2001);
    TCalcVazoesCurvaDescarga f(*Banco(), acompanhamento);
    // The new one first in the grid: the run still prefers the permanent, and the consistent.
    f.Curvas << SalvarCurva(Curva(AREA_NOVO, NIVEL_CONSISTIDO, ini, fim, 0, 500, 2))
             << SalvarCurva(Curva(AREA_PERMANENTE, NIVEL_BRUTO, ini, fim, 0, 500, 1))
             << SalvarCurva(Curva(AREA_PERMANENTE, NIVEL_CONSISTIDO, ini, fim, 0, 500, 3));
    // Every day at 150 cm, so the discharge of each day is 1.5 times the coefficient of the curve
    // used.
    TBCotas jan = MesCotas(1, 2001);
    Salvar(jan);
    f.Series << Serie(tregCotas);
    // The period works by months: the same day as start and end still computes all of January, as
    // the check of day 31 confirms.
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 1, 2001);
    f.Executar();
    // All three curves are loaded, and the checks below expect permanent consistent, permanent
    // raw, then new.
    ASSERT_EQ(f.ListaCurvas().size(), 3u);
    EXPECT_EQ(f.ListaCurvas()[0]->CoefA, 3);
    EXPECT_EQ(f.ListaCurvas()[1]->CoefA, 1);
    EXPECT_EQ(f.ListaCurvas()[2]->CoefA, 2);
    auto lidas = Ler<TBVazoes>(tregVazoes, AREA_NOVO, ini, fim);
    ASSERT_EQ(lidas.size(), 1u);
    const auto &v = static_cast<const TBVazoes &>(*lidas[0]);
    // 3 * 1.5 = 4.5; the raw curve would have given 1.5 and the new one 3.
    EXPECT_NEAR(v.GetVazao(1), 4.5, 1e-6);
    EXPECT_NEAR(v.GetVazao(31), 4.5, 1e-6);
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
        QStringLiteral("Lendo curvas de descarga..."),
        QStringLiteral("Lendo cotas da série 58300001..."),
        QStringLiteral("Calculando vazões da série 58300001..."),
        QStringLiteral("Fim do cálculo."),
    }));
}

TEST_F(Ferramenta, OpcoesDeZeroComESemCotaComESemCurva)
{
    // The curve covers 1 to 20 January only.
    const TBSerieInfo curva = SalvarCurva(Curva(AREA_PERMANENTE, NIVEL_BRUTO, Dia(1, 1, 2001), Dia(20, 1, 2001), 100, 200, 1));
    // Starts from a full month and blanks it, so that only the days listed below carry a stage or
    // a status of interest.
    TBCotas jan = MesCotas(1, 2001);
    for (int d = 1; d <= 31; ++d)
        jan.SetCota(d, NULO_REAL), jan.SetCotaStatus(d, STATUS_BRANCO);
    // The underscore matters: a local type called Dia would hide the function Dia that is called
    // further down.
    struct Dia_ {
        int dia;
        double cota;
        int status;
    } dias[] = {{1, 150, STATUS_REAL}, {2, 150, STATUS_ESTIMADO}, {3, NULO_REAL, STATUS_RIO_SECO},
                {4, 150, STATUS_REGUA_SECA}, {5, NULO_REAL, STATUS_RIO_CORTADO}, {6, NULO_REAL, STATUS_REGUA_SECA},
                {25, 150, STATUS_REGUA_SECA}, {26, NULO_REAL, STATUS_RIO_SECO}, {27, NULO_REAL, STATUS_RIO_SECO},
                {28, NULO_REAL, STATUS_RIO_CORTADO}};
    for (const auto &d : dias)
        jan.SetCota(d.dia, d.cota), jan.SetCotaStatus(d.dia, d.status);
    // Has to follow the last change to the days and precede the save, so that the stored figures
    // belong to the stored days.
    TBCalcCotas::AtualizarEstatisticas(jan);
    Salvar(jan);

    const double N = NULO_REAL;
    // With the dry-gauge option on, day 4 becomes 0 although it has a stage of 150 cm; with it
    // off, the curve gives 1.5. Days 3 and 5 have no stage and become 0 by the dry-river and
    // cut-river options, or else stay null.
    struct Caso {
        bool regua, seco, cortado;
        // expected value and status of days 1, 2, 3, 4, 5, 6, 25, 26
        double v[8];
        // The day's status is carried over whatever the options say. Day 25 is the exception: it
        // has a stage but no valid curve, so it ends null and blank even with the dry-gauge option
        // on, while day 26, without stage, is still zeroed.
        int s[8];
    } casos[] = {
        {false, true, true, {1.5, 1.5, 0, 1.5, 0, N, N, 0}, {1, 2, 6, 4, 7, 4, 0, 6}},
        {true, true, true, {1.5, 1.5, 0, 0, 0, 0, N, 0}, {1, 2, 6, 4, 7, 4, 0, 6}},
        {false, false, false, {1.5, 1.5, N, 1.5, N, N, N, N}, {1, 2, 6, 4, 7, 4, 0, 6}},
    };
    const int ordem[8] = {1, 2, 3, 4, 5, 6, 25, 26};
    // Counts the runs because the database is shared by the whole loop and the results pile up in
    // it.
    int execucao = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        // A separate progress object per run, so that the warning found below belongs to this run
        // and not to an earlier one.
        TAcompanhamento a;
        TCalcVazoesCurvaDescarga f(*Banco(), a);
        f.ZeroRegua = c.regua;
        f.ZeroRioSeco = c.seco;
        f.ZeroRioCortado = c.cortado;
        f.Curvas << curva;
        f.Series << Serie(tregCotas);
        f.Inicio = f.Fim = Dia(1, 1, 2001);
        f.Executar();
        ++execucao;
        auto lidas = Ler<TBVazoes>(tregVazoes, AREA_NOVO, Dia(1, 1, 2001), Dia(1, 1, 2001));
        // Each run adds its record beside the earlier ones.
        ASSERT_EQ(int(lidas.size()), execucao);
        // Earlier cases left their own January records, so the newest one has to be picked out.
        const auto &v = Ultimo<TBVazoes>(lidas);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(v.GetVazao(ordem[i]), c.v[i]) << "dia " << ordem[i] << " execução " << execucao;
            EXPECT_EQ(v.GetVazaoStatus(ordem[i]), c.s[i]) << "dia " << ordem[i] << " execução " << execucao;
        }
        // Day 25 has a stage but no curve: the month is warned of, even when the
        // zeroed days without stage outnumber the days without curve.
        EXPECT_TRUE(a.Linhas().contains(
            QStringLiteral("AVISO: curva de descarga não disponível para todo o mês 01/2001 da série 58300001.")));
    }
}

TEST_F(Ferramenta, FigurasGravadasEOpcoesDeArmazenamento)
{
    SalvarCurva(Curva(AREA_PERMANENTE, NIVEL_BRUTO, Dia(1, 1, 2000), Dia(31, 12, 2002), 0, 1000, 2));
    TBCotas jan = MesCotas(1, 2001);
    // The stages run from 101 to 131 cm, which gives 2.02 on day 1 and 2.62 on day 31.
    for (int d = 1; d <= 31; ++d)
        jan.SetCota(d, 100 + d);  // Q = 2 + d/50
    jan.Hora = NULO_DATA;
    Salvar(jan);
    // The row is filled in by hand here and must agree with the curve stored above in validity and
    // stage limits.
    TBSerieInfo curva = Serie(tregCurvaDescarga);
    curva.Inicio = Dia(1, 1, 2000);
    curva.Fim = Dia(31, 12, 2002);
    curva.CotaMinima = 0;
    curva.CotaMaxima = 1000;

    // The order of the cases matters: the last one is marked as repeated because the second left
    // an identical record in the permanent area.
    struct Caso {
        bool permanente, repetido;
        int areaEsperada, repetidoEsperado;
    } casos[] = {
        {false, false, AREA_NOVO, REPETIDO_NENHUM},
        {true, false, AREA_PERMANENTE, REPETIDO_NENHUM},
        // The permanent copy stored by the case before is identical.
        {false, true, AREA_NOVO, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TAcompanhamento a;
        TCalcVazoesCurvaDescarga f(*Banco(), a);
        f.DiretoPermanente = c.permanente;
        f.Repetido = c.repetido;
        f.Curvas << curva;
        f.Series << Serie(tregCotas);
        f.Inicio = f.Fim = Dia(1, 1, 2001);
        f.Executar();
        EXPECT_EQ(a.Linhas().last(), QStringLiteral("Fim do cálculo."));
        // Reads the area the case should have written to, so a record stored in the wrong area is
        // missed here or found with the wrong marks.
        auto lidas = Ler<TBVazoes>(tregVazoes, c.areaEsperada, Dia(1, 1, 2001), Dia(1, 1, 2001));
        ASSERT_FALSE(lidas.empty());
        // In the third case the new area already holds the first case's record, hence the highest
        // identifier.
        const auto &v = Ultimo<TBVazoes>(lidas);
        EXPECT_EQ(v.Importado, c.areaEsperada);
        EXPECT_EQ(v.ImportadoRepetido, c.repetidoEsperado);
        EXPECT_EQ(v.Temporario, 0);
        EXPECT_EQ(v.Removido, REMOVIDO_NAO);
        EXPECT_EQ(v.MetodoObtencaoVazoes, 1);
        EXPECT_EQ(v.MediaDiaria, 1);
        EXPECT_EQ(v.NivelConsistencia, NIVEL_BRUTO);
        EXPECT_NEAR(v.GetVazao(1), 2.02, 1e-6);
        EXPECT_NEAR(v.Maxima, 2.62, 1e-6);
        EXPECT_EQ(v.DiaMaxima, 31);
        EXPECT_NEAR(v.Minima, 2.02, 1e-6);
        EXPECT_EQ(v.DiaMinima, 1);
        // The mean stage of 101 to 131 is 116 cm, and 2 * 1.16 = 2.32.
        EXPECT_NEAR(v.Media, 2.32, 1e-6);
        EXPECT_TRUE(EhNulo(v.MediaAnual));
    }
}

TEST_F(Ferramenta, MesSemCotasGravadoVazioSemAviso)
{
    SalvarCurva(Curva(AREA_PERMANENTE, NIVEL_BRUTO, Dia(1, 1, 2000), Dia(31, 12, 2002), 0, 1000, 2));
    TBCotas fev = MesCotas(2, 2001);
    // No day has a stage, but odd and even days get different statuses, so a status that is lost
    // or moved by one day shows.
    for (int d = 1; d <= 28; ++d)
        fev.SetCota(d, NULO_REAL), fev.SetCotaStatus(d, d % 2 ? STATUS_DUVIDOSO : STATUS_REGUA_SUBMERSA);
    Salvar(fev);
    TBSerieInfo curva = Serie(tregCurvaDescarga);
    curva.Inicio = Dia(1, 1, 2000);
    curva.Fim = Dia(31, 12, 2002);
    curva.CotaMinima = 0;
    curva.CotaMaxima = 1000;
    TCalcVazoesCurvaDescarga f(*Banco(), acompanhamento);
    f.Curvas << curva;
    f.Series << Serie(tregCotas);
    // The period covers three months and only February has stage; months without a record produce
    // no discharge record.
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 3, 2001);
    f.Executar();
    auto lidas = Ler<TBVazoes>(tregVazoes, AREA_NOVO, Dia(1, 1, 2001), Dia(1, 12, 2001));
    ASSERT_EQ(lidas.size(), 1u);
    const auto &v = static_cast<const TBVazoes &>(*lidas[0]);
    for (int d = 1; d <= 28; ++d) {
        EXPECT_TRUE(EhNulo(v.GetVazao(d)));
        // The status comes through from the stage record even though there was nothing to compute.
        EXPECT_EQ(v.GetVazaoStatus(d), d % 2 ? STATUS_DUVIDOSO : STATUS_REGUA_SUBMERSA);
    }
    EXPECT_TRUE(EhNulo(v.Media));
    // The warning is about days with a stage and no curve. Days without any stage do not raise it,
    // although the whole month comes out null.
    for (const QString &l : acompanhamento.Linhas())
        EXPECT_FALSE(l.startsWith(QStringLiteral("AVISO")));
}

TEST_F(Ferramenta, SerieQueNaoLeSegueParaAProxima)
{
    // The curve belongs to the second station, the one whose series can be read.
    SalvarCurva(Curva(AREA_PERMANENTE, NIVEL_BRUTO, Dia(1, 1, 2000), Dia(31, 12, 2002), 0, 1000, 2, 1, EST_CURVA + 1));
    TBCotas outra = MesCotas(1, 2001, 150, EST_CURVA + 1);
    Salvar(outra);
    TBSerieInfo curva = Serie(tregCurvaDescarga, EST_CURVA + 1);
    curva.Inicio = Dia(1, 1, 2000);
    curva.Fim = Dia(31, 12, 2002);
    curva.CotaMinima = 0;
    curva.CotaMaxima = 1000;
    TVazoesFalhaLeitura f(*Banco(), acompanhamento);
    f.EstacaoFalha = EST_CURVA;
    f.Curvas << curva;
    // The failing series comes first, so the second can only be computed if the run goes on after
    // the error.
    f.Series << Serie(tregCotas, EST_CURVA) << Serie(tregCotas, EST_CURVA + 1);
    f.Inicio = f.Fim = Dia(1, 1, 2001);
    f.Executar();
    // The failed series has no calculation line, and the run still closes with the normal end line
    // instead of the aborted one.
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
        QStringLiteral("Lendo curvas de descarga..."),
        QStringLiteral("Lendo cotas da série 58300001..."),
        QStringLiteral("ERRO: não foi possível ler as cotas da série 58300001: tabela indisponível."),
        QStringLiteral("Lendo cotas da série 58300002..."),
        QStringLiteral("Calculando vazões da série 58300002..."),
        QStringLiteral("Fim do cálculo."),
    }));
    EXPECT_EQ(Ler<TBVazoes>(tregVazoes, AREA_NOVO, Dia(1, 1, 2001), Dia(1, 1, 2001), EST_CURVA + 1).size(), 1u);
    // The series got the run's period.
    EXPECT_EQ(f.Series[1].Inicio, Dia(1, 1, 2001));
}

TEST_F(Ferramenta, PararNoMeioGuardaOsMesesFeitos)
{
    // Six months are stored so that some remain undone when the stop takes effect.
    for (int m = 1; m <= 6; ++m) {
        TBCotas c = MesCotas(m, 2001);
        Salvar(c);
    }
    TCalcVazoesCurvaDescarga f(*Banco(), acompanhamento);
    f.Series << Serie(tregCotas);
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 6, 2001);
    // "Parar" pressed while March is in work.
    QObject::connect(&acompanhamento, &TAcompanhamento::LegendaMudou, [this](const QString &l) {
        // The caption ends with the month being computed, which gives a fixed point in the run at
        // which to ask for the stop.
        if (l.endsWith(QStringLiteral("03/2001")))
            acompanhamento.PedirParada();
    });
    f.Executar();
    EXPECT_EQ(acompanhamento.Linhas().last(), QStringLiteral("Cálculo abortado."));
    // January, February and March: the stop is only obeyed between months, so the one in work is
    // still finished and stored.
    EXPECT_EQ(Ler<TBVazoes>(tregVazoes, AREA_NOVO, Dia(1, 1, 2001), Dia(1, 12, 2001)).size(), 3u);
    // No curve at all: every month with stage is warned of.
    EXPECT_EQ(acompanhamento.Linhas().filter(QStringLiteral("AVISO: ")).size(), 3);
    // What the caption holds once the run is over; an aborted run resets it as well.
    EXPECT_EQ(acompanhamento.Legenda(), QStringLiteral("\t"));
}

TEST_F(Ferramenta, FalhaForaDeUmaSerieTerminaComErroEAbortado)
{
    // Raises for whatever it is asked, so the run fails before it reaches any series.
    DefinirVerificadorAcesso([](int) { throw EUExcecao(QStringLiteral("Acesso negado.")); });
    TCalcVazoesCurvaDescarga f(*Banco(), acompanhamento);
    f.Series << Serie(tregCotas);
    f.Inicio = f.Fim = Dia(1, 1, 2001);
    f.Executar();
    // The error comes first, without even the line about reading curves, and Executar returns
    // normally instead of letting the exception out.
    EXPECT_EQ(acompanhamento.Linhas(),
              (QStringList{QStringLiteral("ERRO: Acesso negado."), QStringLiteral("Cálculo abortado.")}));
}

// ---- Hourly discharge ---------------------------------------------------------------

TEST_F(Ferramenta, HorariaDeJaneiroAMarcoEExtremos)
{
    SalvarCurva(Curva(AREA_PERMANENTE, NIVEL_BRUTO, Dia(1, 1, 2001), Dia(31, 3, 2001), 100, 200, 1));
    // Every day from 31 Dec 2000 to 1 Apr 2001: hours at 150 cm, the maximum
    // at hour 5 (180 cm) and the minimum at hour 20 (110 cm).
    for (double d = Dia(31, 12, 2000); d <= Dia(1, 4, 2001); d += 1) {
        // One record per day, including one day on each side of the curve's validity and of the
        // run's period.
        TBCotas24 c;
        c.EstacaoCodigo = EST_CURVA;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = d;
        // Stage hours are numbered 0 to 23, while the discharge read below uses slots 1 to 24.
        for (int h = 0; h < 24; ++h)
            c.SetCota(h, 150), c.SetCotaStatus(h, STATUS_REAL);
        c.SetCota(5, 180);
        c.SetCota(20, 110);
        if (d == Dia(1, 1, 2001))
            c.SetCotaStatus(3, STATUS_RIO_SECO), c.SetCota(3, NULO_REAL);
        // The curve ends at 200 cm, so this day has neither a discharge at hour 5 nor a maximum.
        if (d == Dia(2, 1, 2001))
            c.SetCota(5, 250);  // above the curve at the hour of the maximum
        // The stored maximum follows hour 5 and is 250 on 2 January; it has to be set after the
        // changes to the hours.
        c.Maxima = c.GetCota(5), c.HoraMaxima = 5, c.MaximaStatus = STATUS_REAL;
        c.Minima = 110, c.HoraMinima = 20, c.MinimaStatus = STATUS_REAL;
        Salvar(c);
    }
    TBSerieInfo curva = Serie(tregCurvaDescarga);
    curva.Inicio = Dia(1, 1, 2001);
    curva.Fim = Dia(31, 3, 2001);
    curva.CotaMinima = 100;
    curva.CotaMaxima = 200;
    TCalcVazoesCurvaDescarga24 f(*Banco(), acompanhamento);
    f.Curvas << curva;
    f.Series << Serie(tregCotas24);
    f.Inicio = Dia(1, 1, 2001);
    // The first of March stands for the whole month: days up to the 31st are computed.
    f.Fim = Dia(1, 3, 2001);
    f.Executar();
    ASSERT_EQ(acompanhamento.Linhas().last(), QStringLiteral("Fim do cálculo.")) << acompanhamento.Linhas().join(QLatin1Char('\n')).toStdString();
    // Reads a wider period than was run, so that records made for 31 December or 1 April would be
    // counted.
    auto lidas = Ler<TBVazoes24>(tregVazoes24, AREA_NOVO, Dia(1, 12, 2000), Dia(30, 4, 2001));
    // 31 + 28 + 31 days.
    ASSERT_EQ(lidas.size(), 90u);
    EXPECT_EQ(static_cast<const TBVazoes24 &>(*lidas.front()).Data, Dia(1, 1, 2001));
    EXPECT_EQ(static_cast<const TBVazoes24 &>(*lidas.back()).Data, Dia(31, 3, 2001));
    const auto &d1 = static_cast<const TBVazoes24 &>(*lidas[0]);
    EXPECT_NEAR(d1.GetVazao(1), 1.5, 1e-6);        // hour 0 in slot 1
    EXPECT_NEAR(d1.GetVazao(6), 1.8, 1e-6);        // hour 5
    EXPECT_TRUE(EhNulo(d1.GetVazao(4)));          // hour 3: no stage, never zero
    EXPECT_EQ(d1.GetVazaoStatus(4), STATUS_RIO_SECO);
    EXPECT_NEAR(d1.Maxima, 1.8, 1e-6);
    // The hour of the extreme keeps the numbering from 0, although the same value sits in slot 6.
    EXPECT_EQ(d1.HoraMaxima, 5);
    EXPECT_NEAR(d1.Minima, 1.1, 1e-6);
    EXPECT_EQ(d1.HoraMinima, 20);
    EXPECT_EQ(d1.MetodoObtencaoVazoes, 1);
    // The mean of the 24 computed hours of a whole day.
    const auto &d3 = static_cast<const TBVazoes24 &>(*lidas[2]);
    // 22 hours at 150 cm, one at 180 and one at 110, about 1.4958.
    EXPECT_NEAR(d3.Media, (22 * 1.5 + 1.8 + 1.1) / 24, 1e-5);
    EXPECT_EQ(d3.MediaStatus, STATUS_REAL);
    // 2 January: no curve at the hour of its maximum; nothing of the 1st is kept.
    const auto &d2 = static_cast<const TBVazoes24 &>(*lidas[1]);
    EXPECT_TRUE(EhNulo(d2.GetVazao(6)));
    EXPECT_EQ(d2.GetVazaoStatus(6), STATUS_BRANCO);
    // The maximum, its hour and its status are all emptied together, while the minimum at 110 cm
    // is converted on its own.
    EXPECT_TRUE(EhNulo(d2.Maxima));
    EXPECT_TRUE(EhNulo(d2.HoraMaxima));
    EXPECT_EQ(d2.MaximaStatus, STATUS_BRANCO);
    EXPECT_NEAR(d2.Minima, 1.1, 1e-6);
    // Just one warning, raised by 2 January. The missing stage at hour 3 of the 1st adds none.
    const QStringList avisos = acompanhamento.Linhas().filter(QStringLiteral("AVISO: "));
    EXPECT_EQ(avisos, QStringList{QStringLiteral(
                          "AVISO: curva de descarga não disponível para todo o dia 01/2001 da série 58300001.")});
}

// ---- Stage from discharge ---------------------------------------------------------------

TEST_F(Ferramenta, CotasPorVazaoZeroERegistroGravado)
{
    // Q = 4 * (H/100 - 0.5)^2, from 0 (CotaMinima/100 below H0) to 4 * 2.5^2 = 25.
    auto c = Curva(AREA_PERMANENTE, NIVEL_BRUTO, Dia(1, 1, 2001), Dia(28, 2, 2001), 20, 300, 4, 2);
    // The zero-flow stage is 50 cm while the curve starts at 20 cm, so its lowest discharge is
    // taken as 0.
    c->CoefH0 = 0.5;
    const TBSerieInfo curva = SalvarCurva(std::move(c));
    TBVazoes jan, fev;
    for (TBVazoes *v : {&jan, &fev}) {
        v->EstacaoCodigo = EST_CURVA;
        v->NivelConsistencia = NIVEL_BRUTO;
        v->Importado = AREA_PERMANENTE;
        v->MediaDiaria = 1;
    }
    jan.Data = Dia(1, 1, 2001);
    fev.Data = Dia(1, 2, 2001);
    // 4 * (1.5 - 0.5)^2 = 4, so solving the equation backwards has to give exactly 150 cm.
    for (int d = 1; d <= 31; ++d)
        jan.SetVazao(d, 4.0), jan.SetVazaoStatus(d, STATUS_REAL);  // H = 150 cm
    jan.SetVazao(10, 16.0);   // 250 cm, the maximum
    jan.SetVazao(11, 0.0);    // dry gauge, the minimum
    jan.SetVazao(12, 30.0);   // above Qmax: no curve
    jan.SetVazao(13, NULO_REAL), jan.SetVazaoStatus(13, STATUS_RIO_SECO);
    // Comes before the extremes are set by hand; called after them, it could replace the values
    // this test depends on.
    TBCalcVazoes::AtualizarEstatisticas(jan);
    for (int d = 1; d <= 28; ++d)
        fev.SetVazao(d, 0.0), fev.SetVazaoStatus(d, STATUS_REAL);
    TBCalcVazoes::AtualizarEstatisticas(fev);
    // The month's extremes as stored: the maximum on a day with a curve, the minimum 0.
    jan.Maxima = 16, jan.DiaMaxima = 10, jan.MaximaStatus = STATUS_REAL;
    // January's hand-set maximum is 16 on day 10, although day 12 holds 30, because 30 has no
    // curve and could not be converted.
    jan.Minima = 0, jan.DiaMinima = 11, jan.MinimaStatus = STATUS_REAL;
    // A whole month at zero discharge, so both extremes are zero, not just the minimum.
    fev.Maxima = 0, fev.DiaMaxima = 1, fev.MaximaStatus = STATUS_REAL;
    fev.Minima = 0, fev.DiaMinima = 1, fev.MinimaStatus = STATUS_REAL;
    Salvar(jan);
    Salvar(fev);

    TCalcCotaCurvaDescarga f(*Banco(), acompanhamento);
    f.Curvas << curva;
    f.Series << Serie(tregVazoes);
    f.Inicio = Dia(1, 1, 2001);
    f.Fim = Dia(1, 2, 2001);
    f.Executar();
    auto lidas = Ler<TBCotas>(tregCotas, AREA_NOVO, Dia(1, 1, 2001), Dia(1, 2, 2001));
    ASSERT_EQ(lidas.size(), 2u);
    const auto &cj = static_cast<const TBCotas &>(*lidas[0]);
    EXPECT_EQ(cj.GetCota(1), 150);
    EXPECT_EQ(cj.GetCotaStatus(1), STATUS_REAL);
    // 4 * (2.5 - 0.5)^2 = 16.
    EXPECT_EQ(cj.GetCota(10), 250);
    // Zero discharge comes back as a dry gauge rather than as the 50 cm at which the equation
    // gives zero.
    EXPECT_EQ(cj.GetCotaStatus(11), STATUS_REGUA_SECA);
    // Day 12 and day 13 both end null for different reasons: without a curve the status is
    // blanked, while a missing discharge keeps the status it had.
    EXPECT_TRUE(EhNulo(cj.GetCota(12)));
    EXPECT_EQ(cj.GetCotaStatus(12), STATUS_BRANCO);
    EXPECT_TRUE(EhNulo(cj.GetCota(13)));
    EXPECT_EQ(cj.GetCotaStatus(13), STATUS_RIO_SECO);
    EXPECT_EQ(cj.Maxima, 250);
    EXPECT_EQ(cj.DiaMaxima, 10);
    // A zero extreme is passed on as a dry gauge and loses its day, where the maximum above keeps
    // both value and day.
    EXPECT_EQ(cj.MinimaStatus, STATUS_REGUA_SECA);
    EXPECT_TRUE(EhNulo(cj.DiaMinima));
    EXPECT_EQ(cj.TipoMedicaoCotas, 1);
    EXPECT_EQ(cj.MediaDiaria, 1);
    const auto &cf = static_cast<const TBCotas &>(*lidas[1]);
    // The same rule applies to the maximum when the whole month is at zero.
    EXPECT_EQ(cf.MaximaStatus, STATUS_REGUA_SECA);
    EXPECT_TRUE(EhNulo(cf.DiaMaxima));
    EXPECT_EQ(cf.GetCotaStatus(1), STATUS_REGUA_SECA);
    // Only January is warned of, for day 12; February's zeros do not count as days without a
    // curve.
    EXPECT_EQ(acompanhamento.Linhas(), (QStringList{
        QStringLiteral("Lendo curvas de descarga..."),
        QStringLiteral("Lendo Vazoes da série 58300001..."),
        QStringLiteral("Calculando cotas da série 58300001..."),
        QStringLiteral("AVISO: curva de descarga não disponível para todo o mês 01/2001 da série 58300001."),
        QStringLiteral("Fim do cálculo."),
    }));
}

}  // namespace
