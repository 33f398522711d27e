// Texts and loaders of the measurement charts: legend titles, the
// water-quality parameter list, point labels, the rating-curve tabulation,
// and every loader over an SQLite database of the schema with records
// written through the storage classes.
#include "calc/CalcMedicoes.h"
#include "common/BancoNovoTeste.h"
#include "calc/CalcSeries.h"
#include "charts/logic/CarregadorMedicoes.h"
#include "charts/logic/MontagemGrafico.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/MetaDados.h"
#include "core/RegistrosMedicao.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"
#include "common/CasosTeste.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// The loader tests share one path: records are saved into the fixture's database, a chart is
// filled with descriptors, some are activated with a series key, and one loader call fills their
// vectors, which are then compared. A record is meant to be found through agreeing keys, so
// station 123456, the permanent folder and the raw level are the defaults here as well as in the
// curve and record helpers. Saving and activating must come before the loader call. The text tests
// call plain functions and need no database.
TBSerieInfo Info(int tipo, int estacao = 123456, int pasta = AREA_PERMANENTE, int nivel = NIVEL_BRUTO)
{
    TBSerieInfo s;
    s.TipoRegistro = tipo;
    s.Pasta = pasta;
    s.EstacaoCodigo = estacao;
    s.NivelConsistencia = nivel;
    return s;
}

// 100 descriptors of the chart code.
std::unique_ptr<TUPropGrafico> GraficoMedicoes(int codigo)
{
    auto p = CriarPropriedadesGrafico(codigo);
    // The tests index descriptors from 1 and one of them goes up to 51, so the chart must be
    // filled before it is used.
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i)
        p->AdicionarSerie(CriarSerieGrafico(codigo));
    return p;
}

TUSerieGraficoInfo *Ativar(TUPropGrafico &p, int i, const TBSerieInfo &s)
{
    // This points at the chart's own descriptor, not at a copy, so the caller sees through it what
    // the loader wrote. The cast holds only for charts whose descriptors derive from
    // TUSerieGraficoInfo.
    auto *d = static_cast<TUSerieGraficoInfo *>(p.Serie(i));
    d->Ativa = true;
    // Starting from false leaves the descriptor pending, and a later check for true then proves
    // that the loader visited it.
    d->Carregada = false;
    // The key has to be copied: tests change the same TBSerieInfo after this call and activate
    // another descriptor with it.
    d->SerieInfo.Copiar(s);
    return d;
}

// A linear curve Q = 10 h (h in m): 100 cm gives 10 m3/s.
TBCurvaDescarga Curva(double minima, double maxima, bool coeficientes = true)
{
    TBCurvaDescarga c;
    c.EstacaoCodigo = 123456;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Importado = AREA_PERMANENTE;
    // The curve tests use the same two dates as the period of their series, and they bound the
    // measurements drawn beside the curve.
    c.PeriodoValidadeInicio = Dia(1, 1, 2000);
    c.PeriodoValidadeFim = Dia(31, 12, 2004);
    c.CotaMinima = minima;
    c.CotaMaxima = maxima;
    c.TipoCurva = CURVA_EQUACAO;
    c.TipoEquacao = EQUACAO_LINEAR;
    // Without this step both coefficients stay as constructed, which the tabulation test uses as a
    // curve that cannot be evaluated.
    if (coeficientes) {
        c.CoefA0 = 0;
        c.CoefA1 = 10;
    }
    return c;
}

// ---- Texts ------------------------------------------------------------------------------

TEST(TextosMedicao, TitulosDeLegenda)
{
    // One key carries a parameter, a period and a date together, so that each chart code can take
    // from it just what its title shows.
    TBSerieInfo s = Info(tregClima);
    s.ParametroClima = 40;
    s.Inicio = Dia(1, 1, 2000);
    s.Fim = Dia(31, 12, 2004);
    s.Data = Dia(14, 5, 2003);
    // The code is padded to eight digits, and P and B stand for the permanent folder and the raw
    // level. Granulometry shows no such letters. On page 2 of the stage-discharge chart there is
    // no space before the period, and the comparison is exact.
    const struct {
        int codigo, pagina;
        const char *titulo;
    } casos[] = {
        {GRAFICO_CLIMA, 1, "00123456 (Anemômetro do Tanque (km/h)) (P;B)"},
        {GRAFICO_QUALAGUA, 1, "00123456 (P;B)"},
        {GRAFICO_SEDIMENTOS, 1, "00123456 (P;B)"},
        {GRAFICO_CURVA_DESCARGA, 1, "00123456 (01/01/2000 - 31/12/2004) (P;B)"},
        {GRAFICO_PERFIL_TRANSVERSAL, 1, "00123456 (14/05/2003) (P;B)"},
        {GRAFICO_GRANULOMETRIA, 1, "00123456 (14/05/2003)"},
        {GRAFICO_COTA_X_VAZAO, 1, "00123456 (01/01/2000 - 31/12/2004) (P;B)"},
        {GRAFICO_COTA_X_AREA_MOLHADA, 1, "00123456 (01/01/2000 - 31/12/2004) (P;B)"},
        {GRAFICO_COTA_X_VAZAO, 2, "00123456(01/01/2000 - 31/12/2004) (P;B)"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TituloLegendaMedicao(c.codigo, c.pagina, s), QString::fromUtf8(c.titulo)) << c.codigo;
    // Another folder and level give their own letters.
    s.Pasta = AREA_NOVO;
    s.NivelConsistencia = NIVEL_CONSISTIDO;
    EXPECT_EQ(TituloLegendaMedicao(GRAFICO_SEDIMENTOS, 1, s), "00123456 (N;C)");
}

TEST(TextosMedicao, ParametrosDeQualidadeDaAgua)
{
    const auto lista = ParametrosQualAgua();
    // An assertion that stops the test is needed here, since first() and last() below require a
    // list that is not empty.
    ASSERT_EQ(lista.size(), 147);
    EXPECT_EQ(lista.first().first, "Alcalinidade total (mg/l CaCO3)");
    EXPECT_EQ(lista.first().second, 140080);
    EXPECT_EQ(lista.last().second, 141540);
    // Steps of 10 over 147 entries go from 140080 to 140080 + 146 * 10 = 141540, so the list is in
    // item order without gaps.
    for (int k = 1; k < lista.size(); ++k)
        EXPECT_EQ(lista[k].second, lista[k - 1].second + 10);
    // A parameter whose unit is "-" shows only its name.
    bool semUnidade = false;
    for (const auto &[texto, item] : lista)
        if (MetaDados().Dado(item).Unidade.trimmed() == "-") {
            EXPECT_EQ(texto, MetaDados().Dado(item).Nome);
            semUnidade = true;
        }
    // If no parameter had the unit "-", the check inside the loop would never run; the flag makes
    // that case fail.
    EXPECT_TRUE(semUnidade);
}

TEST(TextosMedicao, RotulosDasMedicoes)
{
    EXPECT_EQ(RotuloMedicao(Dia(5, 3, 2001), false), "5/3/2001");
    EXPECT_EQ(RotuloMedicao(Dia(5, 3, 2001), true), "5/3/01");
    // Half a day is added to the date, and the label must still show the 25th: the time is
    // dropped, not rounded up to the next day.
    EXPECT_EQ(RotuloMedicao(Dia(25, 12, 1999) + 0.5, true), "25/12/99");
    // Day and month carry no leading zero, but the two-digit year does, so 2000 becomes 00.
    EXPECT_EQ(RotuloMedicao(Dia(1, 10, 2000), true), "1/10/00");
    EXPECT_EQ(RotuloMedicao(NULO_DATA, true), "");
}

TEST(TextosMedicao, TabulacaoDaCurva)
{
    TVetorFloat q, h;
    // Stages go up in steps of 10 from 100 to 150; the next, 160, would pass the maximum, so the
    // last one is 155. Its discharge is 10 * 1.55 = 15.5.
    TabularCurva(Curva(100, 155), q, h);
    EXPECT_EQ(h, (TVetorFloat{100, 110, 120, 130, 140, 150, 155}));
    ASSERT_EQ(q.size(), 7);
    EXPECT_DOUBLE_EQ(q[0], 10);
    EXPECT_DOUBLE_EQ(q[6], 15.5);
    // Equal limits still give one stage, not an empty table.
    TabularCurva(Curva(120, 120), q, h);
    EXPECT_EQ(h, TVetorFloat{120});
    TabularCurva(Curva(100, 150), q, h);
    EXPECT_EQ(h.size(), 6);   // a whole number of steps adds no clamped stage
    // Both vectors still hold six values from the call before, so finding them empty shows that
    // old results are cleared as well.
    TabularCurva(Curva(100, 155, false), q, h);
    EXPECT_TRUE(q.isEmpty() && h.isEmpty());
    TBCurvaDescarga semTipo = Curva(100, 155);
    // The coefficients are present this time; the null curve type alone is enough to give no
    // stages.
    semTipo.TipoCurva = NULO_INT;
    TabularCurva(semTipo, q, h);
    EXPECT_TRUE(h.isEmpty());
}

TEST(TextosMedicao, PontoDoClimaQuebraDepoisDeUmDia)
{
    TSerieGrafico s;
    // The last argument is the date of the previous reading. For the first point it equals the
    // point's own date, so no break comes before it.
    AdicionarPontoClima(s, Dia(1, 1, 2001), 5, Dia(1, 1, 2001));
    AdicionarPontoClima(s, Dia(2, 1, 2001), 6, Dia(1, 1, 2001));         // one day: joined
    AdicionarPontoClima(s, Dia(4, 1, 2001) + 0.25, 7, Dia(2, 1, 2001));  // more than a day: broken
    // Three readings give four points, because the gap of 2.25 days before the last one inserts a
    // break.
    ASSERT_EQ(s.pontos.size(), 4);
    // The break is a point with a null y at the x of the reading that follows it, and Trechos()
    // splits the line there.
    EXPECT_EQ(s.pontos[2].y(), NULO_REAL);
    EXPECT_EQ(s.pontos[2].x(), Dia(4, 1, 2001) + 0.25);
    EXPECT_EQ(s.Trechos().size(), 2);
}

// ---- Loaders on SQLite ------------------------------------------------------------------

class CarregadorMedicoes : public ::testing::Test {
protected:
    // The storage class is chosen by the record's own type, so one call serves each kind of
    // record. It goes through Banco(), so the test database must be open.
    void Salvar(TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); }

    // A template lets one helper fill the same three key fields in different record types. The
    // defaults match those of Info; a test changes one of them to put a record out of a series'
    // reach.
    template <class T>
    static void Chave(T &r, int area = AREA_PERMANENTE, int estacao = 123456)
    {
        r.EstacaoCodigo = estacao;
        r.NivelConsistencia = NIVEL_BRUTO;
        r.Importado = area;
    }

    // Area and velocity are null unless given, so a test can leave out a single quantity. The
    // reading time is 09:00 in each summary, while the labels show only the day.
    void Resumo(double data, double cota, double vazao, double area = NULO_REAL, double velocidade = NULO_REAL,
                int pasta_ = AREA_PERMANENTE)
    {
        TBResumoDescarga r;
        Chave(r, pasta_);
        r.Data = data;
        r.Hora = CodificarHora(9, 0, 0);
        r.Cota = cota;
        r.Vazao = vazao;
        r.AreaMolhada = area;
        r.VelMedia = velocidade;
        Salvar(r);
    }

    // GoogleTest builds a new fixture for each test, so this member is set up before the test body
    // and destroyed after it. The expected counts rely on finding no records from another test.
    TBancoNovoTeste bancoTeste{QStringLiteral("medicoes.db")};
};

TEST_F(CarregadorMedicoes, ClimaComHoraSemHoraELacunas)
{
    // Parameter 40 in March 2001 read at 09:00, values on days 1, 2 and 5;
    // parameter 10 in April without a reading time; parameter 40 in May of
    // another station.
    TBClima a;
    Chave(a);
    a.ParametroClima = 40;
    a.Data = Dia(1, 3, 2001);
    a.Hora = CodificarHora(9, 0, 0);
    // One record holds a whole month, with values set by day number. Days 3 and 4 are never set
    // and must yield no points.
    a.SetClima(1, 3.5);
    a.SetClima(2, 4);
    a.SetClima(5, 6);
    Salvar(a);
    TBClima b;
    Chave(b);
    b.ParametroClima = 10;
    b.Data = Dia(1, 4, 2001);
    // Day 30 of a record dated 1 April must come out as 30 April, a whole date because no reading
    // time is set.
    b.SetClima(30, 22.5);
    Salvar(b);
    TBClima c;
    // This record has the parameter and a date inside the period of the first series, so only the
    // station keeps it out.
    Chave(c, AREA_PERMANENTE, 654321);
    c.ParametroClima = 40;
    c.Data = Dia(1, 5, 2001);
    c.SetClima(1, 1);
    Salvar(c);

    auto p = GraficoMedicoes(GRAFICO_CLIMA);
    TBSerieInfo s = Info(tregClima);
    s.Inicio = Dia(1, 1, 2001);
    s.Fim = Dia(31, 12, 2001);
    s.ParametroClima = 40;
    TUSerieGrafico *d1 = Ativar(*p, 1, s);
    s.ParametroClima = 10;
    TUSerieGrafico *d2 = Ativar(*p, 2, s);
    CarregarSeriesClima(*p);
    EXPECT_TRUE(d1->Carregada && d2->Carregada);
    // Dates count in days, so 09:00 is 0.375 of a day added to each reading's date.
    const double nove = 9.0 / 24;
    ASSERT_EQ(d1->NumValores(), 3);
    EXPECT_NEAR(d1->ValoresX[0], Dia(1, 3, 2001) + nove, 1e-9);
    EXPECT_NEAR(d1->ValoresX[2], Dia(5, 3, 2001) + nove, 1e-9);
    EXPECT_EQ(d1->ValoresY, (TVetorFloat{3.5, 4, 6}));
    EXPECT_EQ(d2->ValoresX, TVetorFloat{Dia(30, 4, 2001)});
    // Drawn with the climate rule: joined from day 1 to 2, broken before day 5.
    const TModeloGrafico m = ModeloDoGrafico(*p, [](const TUSerieGrafico &, TSerieGrafico &g, double x, double y,
                                                     double xa, double) { AdicionarPontoClima(g, x, y, xa); });
    // Of all the descriptors in the chart only the two active ones become drawn series.
    ASSERT_EQ(m.series.size(), 2);
    EXPECT_EQ(m.series[0].Trechos().size(), 2);
    EXPECT_EQ(m.series[0].Trechos()[0].size(), 2);
}

TEST_F(CarregadorMedicoes, QualidadeDaAguaSomenteAmostrasComOParametro)
{
    for (int dia : {3, 10, 20}) {
        TBQualAgua q;
        Chave(q);
        q.Data = Dia(dia, 6, 2002);
        q.Hora = CodificarHora(14, 30, 0);
        // The sample of day 10 is stored without the first parameter, so the expected values are 3
        // * 1.5 = 4.5 and 20 * 1.5 = 30.
        if (dia != 10)
            q.SetParametro(1, dia * 1.5);   // item 140080
        // The second parameter is in all three samples, so day 10 is a real record that has data,
        // just not for the requested item.
        q.SetParametro(2, 7);
        Salvar(q);
    }
    auto p = GraficoMedicoes(GRAFICO_QUALAGUA);
    TBSerieInfo s = Info(tregQualAgua);
    s.Inicio = Dia(1, 1, 2002);
    s.Fim = Dia(31, 12, 2002);
    s.ParametroQualAgua = 140080;
    TUSerieGrafico *d = Ativar(*p, 1, s);
    s.ParametroQualAgua = 141540;   // present in no sample
    TUSerieGrafico *vazia = Ativar(*p, 2, s);
    CarregarSeriesQualAgua(*p);
    EXPECT_EQ(d->ValoresY, (TVetorFloat{4.5, 30}));
    EXPECT_NEAR(d->ValoresX[1], Dia(20, 6, 2002) + 14.5 / 24, 1e-9);
    // A series without data still counts as loaded; it is finished and empty, not pending.
    EXPECT_TRUE(vazia->Carregada);
    EXPECT_EQ(vazia->NumValores(), 0);
}

TEST_F(CarregadorMedicoes, SedimentosPelaDescargaSolida)
{
    // The lambda saves the record and also returns it, so the test can later run the calculation
    // on the same input that the loader reads from the database.
    auto medicao = [&](int dia, double cota, double vazao, double conc) {
        TBSedimentos r;
        Chave(r);
        r.Data = Dia(dia, 8, 2003);
        r.Hora = CodificarHora(10, 0, 0);
        r.Cota = cota;
        r.Vazao = vazao;
        r.Largura = 40;
        r.VelMedia = 0.8;
        r.ConcentracaoMatSuspensao = conc;
        Salvar(r);
        return r;
    };
    std::vector<TBSedimentos> todas;
    todas.push_back(medicao(1, 150, 120, 35));
    todas.push_back(medicao(2, 180, 200, 80));
    todas.push_back(medicao(3, 150, NULO_REAL, 35));   // no liquid discharge
    todas.push_back(medicao(4, 150, 120, NULO_REAL));  // no solid discharge
    todas.push_back(medicao(5, 150, 0, 35));           // zero: not on a logarithmic axis
    todas.push_back(medicao(6, 0, 120, 35));           // stage 0: no solid discharge
    auto p = GraficoMedicoes(GRAFICO_SEDIMENTOS);
    TBSerieInfo s = Info(tregSedimentos);
    s.Inicio = Dia(1, 1, 2003);
    s.Fim = Dia(31, 12, 2003);
    TUSerieGrafico *d = Ativar(*p, 1, s);
    CarregarSeriesSedimentos(*p);
    // The same points the calculation gives for the same measurements.
    TVetorFloat xs, ys;
    // The reference is needed because the calculation writes the solid discharge into the record
    // itself, and the next line reads it from there.
    for (TBSedimentos &r : todas) {
        TBCalcSedimentos::CalcularDescargaSolida(r);
        if (!EhNulo(r.Vazao) && r.Vazao > 0 && !EhNulo(r.DescargaSolidaTotal) && r.DescargaSolidaTotal > 0) {
            xs << r.Vazao;
            ys << r.DescargaSolidaTotal;
        }
    }
    // Only the measurements of days 1 and 2 pass the filter. Fixing the count keeps the comparison
    // from passing with two empty lists.
    ASSERT_EQ(xs.size(), 2);
    EXPECT_EQ(d->ValoresX, xs);
    ASSERT_EQ(d->NumValores(), 2);
    EXPECT_DOUBLE_EQ(d->ValoresY[0], ys[0]);
    EXPECT_DOUBLE_EQ(d->ValoresY[1], ys[1]);
    // Day 2 has a higher stage, discharge and concentration than day 1, so its solid discharge
    // must be higher too.
    EXPECT_GT(d->ValoresY[1], d->ValoresY[0]);
}

TEST_F(CarregadorMedicoes, CurvaComMedicoesDoPeriodoDeValidade)
{
    TBCurvaDescarga c = Curva(100, 155);
    Salvar(c);
    // A second curve with the same key: the first stored (lowest RegistroID) is drawn.
    TBCurvaDescarga outra = Curva(100, 155);
    // With this coefficient the stage 155 would give 20 * 1.55 = 31, so the 15.5 checked below
    // tells which of the two curves was drawn.
    outra.CoefA1 = 20;
    Salvar(outra);
    Resumo(Dia(1, 1, 2000), 110, 11);                         // first day of the period
    Resumo(Dia(5, 3, 2001), 120, 12.5);
    Resumo(Dia(31, 12, 2004), 150, 15);                       // last day
    Resumo(Dia(31, 12, 1999), 100, 10);                       // a day before
    Resumo(Dia(1, 1, 2005), 100, 10);                         // a day after
    Resumo(Dia(6, 3, 2001), NULO_REAL, 12);                   // no stage
    Resumo(Dia(7, 3, 2001), 120, NULO_REAL);                  // no discharge
    Resumo(Dia(8, 3, 2001), 130, 13, NULO_REAL, NULO_REAL, AREA_NOVO);   // new folder

    auto p = GraficoMedicoes(GRAFICO_CURVA_DESCARGA);
    TBSerieInfo s = Info(tregCurvaDescarga, 123456, AREA_PERMANENTE);
    s.Inicio = Dia(1, 1, 2000);
    s.Fim = Dia(31, 12, 2004);
    s.CotaMinima = 100;
    s.CotaMaxima = 155;
    auto *d = static_cast<TUSerieGraficoCurvaDescarga *>(Ativar(*p, 1, s));
    d->MostraPontos = true;
    // This descriptor has the same key but does not ask for points, so it must get the curve and
    // no labels.
    auto *sem = static_cast<TUSerieGraficoCurvaDescarga *>(Ativar(*p, 2, s));
    TBSerieInfo inexistente = s;
    // The stage limits are part of what selects a curve: with 160 instead of 155 and all else
    // equal, none is found.
    inexistente.CotaMaxima = 160;
    TUSerieGrafico *nenhuma = Ativar(*p, 3, inexistente);
    CarregarSeriesCurvaDescarga(*p);

    EXPECT_EQ(d->ValoresY, (TVetorFloat{100, 110, 120, 130, 140, 150, 155}));
    EXPECT_DOUBLE_EQ(d->ValoresX[6], 15.5);   // the first curve's equation
    // Both ends of the validity period count. Of the eight summaries three remain, since each of
    // the others fails by date, by a null value or by folder.
    EXPECT_EQ(d->PontosTexto, (QStringList{"1/1/2000", "5/3/2001", "31/12/2004"}));
    EXPECT_EQ(d->PontosX, (TVetorFloat{11, 12.5, 15}));
    EXPECT_EQ(d->PontosY, (TVetorFloat{110, 120, 150}));
    EXPECT_EQ(sem->NumRotulos(), 0);
    EXPECT_EQ(sem->NumValores(), 7);
    EXPECT_TRUE(nenhuma->Carregada);
    EXPECT_EQ(nenhuma->NumValores(), 0);
    // A curve in the new folder still shows the permanent folder's measurements.
    TBCurvaDescarga nova = Curva(100, 155);
    nova.Importado = AREA_NOVO;
    Salvar(nova);
    TBSerieInfo sn = s;
    sn.Pasta = AREA_NOVO;
    auto *dn = static_cast<TUSerieGraficoCurvaDescarga *>(Ativar(*p, 4, sn));
    dn->MostraPontos = true;
    CarregarSeriesCurvaDescarga(*p);
    EXPECT_EQ(dn->NumValores(), 7);
    // The new folder holds one summary, of 8 March, and would have given one label; three labels
    // show that the permanent folder was read.
    EXPECT_EQ(dn->NumRotulos(), 3);
}

TEST_F(CarregadorMedicoes, PerfilSemVerticaisIncompletas)
{
    // The offset moves each distance, so the two profiles stored under one key can be told apart
    // by their x values: 0, 5, 20 against 100, 105, 120.
    auto perfil = [&](double hora, double deslocamento) {
        TBPerfilTransversal r;
        Chave(r);
        r.Data = Dia(14, 5, 2003);
        r.Hora = hora;
        const double dist[] = {0, 5, 10, 15, 20};
        const double cota[] = {300, 120, NULO_REAL, 90, 310};
        // Verticals are numbered from 1 and the arrays from 0, hence the i - 1 below. Vertical 4
        // gets a null distance, and vertical 3 takes the null stage from the array.
        for (int i = 1; i <= 5; ++i) {
            r.SetVerticalDistancia(i, i == 4 ? NULO_REAL : dist[i - 1] + deslocamento);
            r.SetVerticalCota(i, cota[i - 1]);
        }
        Salvar(r);
    };
    perfil(CodificarHora(8, 0, 0), 0);
    perfil(CodificarHora(8, 0, 0), 100);   // same key, stored later
    auto p = GraficoMedicoes(GRAFICO_PERFIL_TRANSVERSAL);
    TBSerieInfo s = Info(tregPerfilTransversal);
    s.Data = Dia(14, 5, 2003);
    TUSerieGraficoInfo *d = Ativar(*p, 1, s);
    TUSerieGraficoInfo *d2 = Ativar(*p, 2, s);
    s.Data = Dia(15, 5, 2003);
    TUSerieGraficoInfo *outroDia = Ativar(*p, 3, s);
    CarregarSeriesPerfilTransversal(*p);
    // Verticals 3 (no stage) and 4 (no distance) are left out.
    EXPECT_EQ(d->ValoresX, (TVetorFloat{0, 5, 20}));
    EXPECT_EQ(d->ValoresY, (TVetorFloat{300, 120, 310}));
    // Two descriptors with the same key must both be filled, and from the same profile.
    EXPECT_EQ(d2->ValoresX, d->ValoresX);
    // The key was activated with only its Data set; the loader fills in the start and end of the
    // period from it.
    EXPECT_EQ(d->SerieInfo.Inicio, Dia(14, 5, 2003));
    EXPECT_EQ(d->SerieInfo.Fim, Dia(14, 5, 2003));
    EXPECT_TRUE(outroDia->Carregada);
    EXPECT_EQ(outroDia->NumValores(), 0);
}

TEST_F(CarregadorMedicoes, GranulometriaTresCurvasComFaltas)
{
    TBGranulometria g;
    Chave(g);
    g.Data = Dia(14, 5, 2003);
    const QStringList fundo = ColunasPeneiras(1);
    // Sieve k gets 100 - 10k and the third one is skipped, so 80 is missing from the expected
    // values and the other points stay in order.
    for (int k = 0; k < fundo.size(); ++k)
        if (k != 2)
            g.SetMaterial(fundo[k], 100 - k * 10);
    // The suspended material gets a single sieve and the bed load none, which gives one full, one
    // empty and one single-point curve.
    g.SetMaterial(QStringLiteral("MatSusp0_0625"), 55);
    Salvar(g);
    auto p = GraficoMedicoes(GRAFICO_GRANULOMETRIA);
    TBSerieInfo s = Info(tregGranulometria);
    s.Data = Dia(14, 5, 2003);
    auto *d = static_cast<TUSerieGraficoGranulometria *>(Ativar(*p, 1, s));
    // The title is set by hand because the drawn lines use it as the prefix of their three names.
    d->TituloLegenda = "00123456 (14/05/2003)";
    CarregarSeriesGranulometria(*p);
    ASSERT_EQ(d->NumCurvas(), 3);
    EXPECT_EQ(d->CurvasX[0], (TVetorFloat{15.9, 8, 2, 1, 0.5, 0.25, 0.125, 0.0625}));
    EXPECT_EQ(d->CurvasY[0], (TVetorFloat{100, 90, 70, 60, 50, 40, 30, 20}));
    // NumValoresCurva counts curves from 1 while CurvasX and CurvasY are indexed from 0, so 2
    // means the bed load here and the suspended material in the next lines.
    EXPECT_EQ(d->NumValoresCurva(2), 0);
    EXPECT_EQ(d->CurvasX[2], TVetorFloat{0.0625});
    EXPECT_EQ(d->CurvasY[2], TVetorFloat{55});
    // Three titled lines, solid, dashed and dotted, even with an empty curve.
    const TModeloGrafico m = ModeloDoGrafico(*p, AdicionarPontoSimples);
    ASSERT_EQ(m.series.size(), 3);
    EXPECT_EQ(m.series[0].nome, "00123456 (14/05/2003) - Fundo");
    EXPECT_EQ(m.series[1].nome, "00123456 (14/05/2003) - Arraste");
    EXPECT_EQ(m.series[2].nome, "00123456 (14/05/2003) - Suspensão");
    EXPECT_EQ(m.series[1].estilo, Qt::DashLine);
    EXPECT_EQ(m.series[2].estilo, Qt::DotLine);
    EXPECT_TRUE(m.series[1].pontos.isEmpty());
    EXPECT_EQ(m.series[0].pontos.size(), 8);
}

TEST_F(CarregadorMedicoes, CotaContraMedicoesDaPastaEscolhida)
{
    Resumo(Dia(5, 3, 2001), 120, 12.5, 40, 0.3);
    Resumo(Dia(6, 3, 2001), 125, 13, NULO_REAL, 0.35);   // no wetted area
    Resumo(Dia(7, 3, 2001), NULO_REAL, 14, 42, 0.4);     // no stage
    // It has neither discharge nor velocity, but stage and area are enough for the wetted-area
    // chart, the only one of the three that shows it.
    Resumo(Dia(8, 3, 2001), 130, NULO_REAL, 44, NULO_REAL);
    // The only summary in the imported folder; its stage of 140 marks it in all three charts.
    Resumo(Dia(9, 3, 2001), 140, 20, 50, 0.5, AREA_IMPORTADO);
    TBSerieInfo s = Info(tregResumoDescarga);
    s.Inicio = Dia(1, 1, 2001);
    s.Fim = Dia(31, 12, 2001);
    // Each chart needs only the stage and its own quantity, so the days that remain differ: 5 and
    // 6 March for discharge and velocity, 5 and 8 March for area.
    const struct {
        int codigo;
        TVetorFloat xs, ys;
        QStringList rotulos;
    } casos[] = {
        {GRAFICO_COTA_X_VAZAO, {12.5, 13}, {120, 125}, {"5/3/01", "6/3/01"}},
        {GRAFICO_COTA_X_AREA_MOLHADA, {40, 44}, {120, 130}, {"5/3/01", "8/3/01"}},
        {GRAFICO_COTA_X_VELOCIDADE, {0.3, 0.35}, {120, 125}, {"5/3/01", "6/3/01"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        auto p = GraficoMedicoes(c.codigo);
        TUSerieGrafico *d = Ativar(*p, 1, s);
        TBSerieInfo importados = s;
        importados.Pasta = AREA_IMPORTADO;
        TUSerieGrafico *di = Ativar(*p, 2, importados);
        CarregarSeriesCotax(c.codigo, *p);
        EXPECT_EQ(d->PontosX, c.xs) << c.codigo;
        EXPECT_EQ(d->PontosY, c.ys) << c.codigo;
        EXPECT_EQ(d->PontosTexto, c.rotulos) << c.codigo;
        // Measurements go into the labelled points; the vectors of the line stay empty.
        EXPECT_EQ(d->NumValores(), 0);
        // The chosen folder is read, not always the permanent one.
        EXPECT_EQ(di->PontosY, TVetorFloat{140}) << c.codigo;
    }
    // In the stage-against-discharge chart a rating curve on page 2 is tabulated.
    TBCurvaDescarga curva = Curva(100, 155);
    Salvar(curva);
    auto p = GraficoMedicoes(GRAFICO_COTA_X_VAZAO);
    TBSerieInfo cs = Info(tregCurvaDescarga);
    cs.Inicio = Dia(1, 1, 2000);
    cs.Fim = Dia(31, 12, 2004);
    cs.CotaMinima = 100;
    cs.CotaMaxima = 155;
    // This descriptor carries a curve key instead of a summary key, so the same loader must fill
    // its line with seven stages from 100 to 155 and add no labelled points.
    TUSerieGrafico *dc = Ativar(*p, 51, cs);
    CarregarSeriesCotax(GRAFICO_COTA_X_VAZAO, *p);
    EXPECT_EQ(dc->ValoresY.size(), 7);
    EXPECT_EQ(dc->NumRotulos(), 0);
}

}  // namespace
