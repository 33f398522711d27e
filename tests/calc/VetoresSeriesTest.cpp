/*
 * Checks the date and value vectors that the calculators build from stored records, both for
 * charts and for the daily, monthly and annual lists. Nearly all the tests create a TLeitorMemoria
 * first, because its constructor installs the period reader that the static calculators read
 * through and its destructor removes it. Records are then stored as copies, in the order the
 * reader hands them back, and the calculators fill the vectors passed by reference. One test
 * installs a throwing reader of its own instead, and removes it by hand.
 */
#include "LeitorMemoria.h"

#include "calc/CalcMedicoes.h"
#include "calc/CalcSeries.h"
#include "common/CaixasGravadas.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosMedicao.h"

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// Day d holds valor + d, so a value in a result tells which day it came from. The monthly and
// annual figures are left unset, and without an hour the points are expected at the plain date.
TBCotas MesCotas(int mes, int ano, double valor = 100, double hora = NULO_DATA)
{
    TBCotas c;
    c.Data = Dia(1, mes, ano);
    c.Hora = hora;
    for (int d = 1; d <= DiasNoMes(mes, ano); ++d)
        c.SetCota(d, valor + d);
    return c;
}

// Every day holds the same discharge, so the month's mean, minimum and maximum can be set by hand
// to that value and still agree with the days.
TBVazoes MesVazoesComArea(int mes, int ano, double valor, double area)
{
    TBVazoes v;
    v.Data = Dia(1, mes, ano);
    v.AreaDrenagem = area;
    for (int d = 1; d <= DiasNoMes(mes, ano); ++d)
        v.SetVazao(d, valor);
    v.Media = v.Minima = v.Maxima = valor;
    return v;
}

// Carries no kind and no period: the calculators are expected to put in the record kind
// themselves, and the memory reader lets every stored record of that kind through.
TBSerieInfo Serie() { return TBSerieInfo(); }

}  // namespace

TEST(VetoresSeries, SerieSemRegistrosDaVetoresVazios)
{
    TLeitorMemoria leitor;
    // Each vector starts with one element, so finding it empty proves that the call cleared it
    // rather than left it alone.
    TVetorData dd{1}, dm{1}, da{1};
    TVetorFloat vd{1}, vm{1}, va{1};
    TBCalcCotas::ObterVetores(Serie(), dd, dm, da, vd, vm, va, 0);
    EXPECT_TRUE(dd.isEmpty() && dm.isEmpty() && da.isEmpty() && vd.isEmpty() && vm.isEmpty() && va.isEmpty());
    for (int periodo = 1; periodo <= 5; ++periodo) {
        TBCalcCotas::ObterSerieGrafico(Serie(), periodo, dd, vd);
        EXPECT_TRUE(dd.isEmpty() && vd.isEmpty());
    }
    EXPECT_EQ(leitor.ultimaSerie.TipoRegistro, tregCotas);
}

TEST(VetoresSeries, FevereiroNoGraficoDiarioENoVetor)
{
    TLeitorMemoria leitor;
    // With a base of 0 the value equals the day number, and the 30 seconds in the hour are there
    // to show that they are cut from the point's time.
    TBCotas fev = MesCotas(2, 2001, 0, CodificarHora(7, 0, 30));
    fev.SetCota(30, 999);  // a value on a day February lacks is skipped, never aborts
    fev.SetCota(10, NULO_REAL);
    leitor.Guardar(fev, fev.Data);
    leitor.Guardar(MesCotas(3, 2001), Dia(1, 3, 2001));

    TVetorData datas;
    TVetorFloat valores;
    TBCalcCotas::ObterSerieGrafico(Serie(), PERIODO_DIARIO, datas, valores);
    // The chart keeps one point for each real day, even the null one on the 10th, so the index is
    // the day minus 1 and March starts at index 28.
    ASSERT_EQ(datas.size(), 28 + 31);
    EXPECT_DOUBLE_EQ(datas[0], Dia(1, 2, 2001) + CodificarHora(7, 0, 0));  // seconds dropped
    EXPECT_EQ(valores[0], 1);
    EXPECT_EQ(datas[9], Dia(10, 2, 2001));  // a null point dated the day
    EXPECT_TRUE(EhNulo(valores[9]));
    EXPECT_EQ(datas[28], Dia(1, 3, 2001));

    TVetorData dm, da;
    TVetorFloat vm, va;
    TBCalcCotas::ObterVetores(Serie(), datas, dm, da, valores, vm, va, 0);
    // Unlike the chart, the daily vector leaves out null days: 28 - 1 for February plus 31 for
    // March, 58 in all.
    EXPECT_EQ(datas.size(), 27 + 31);
    EXPECT_FALSE(valores.contains(999));
}

TEST(VetoresSeries, GraficoMensalEAnual)
{
    TLeitorMemoria leitor;
    for (int ano : {2001, 2002})
        for (int mes = 1; mes <= 12; ++mes) {
            // May has no mean in either year, and the annual mean is repeated in all twelve
            // records of a year, as the annual checks below need.
            TBCotas c = MesCotas(mes, ano);
            c.Media = mes == 5 ? NULO_REAL : mes * 10;
            c.Minima = 1;
            c.Maxima = 500;
            c.MediaAnual = ano;
            leitor.Guardar(c, c.Data);
        }
    TVetorData datas;
    TVetorFloat valores;
    TBCalcCotas::ObterSerieGrafico(Serie(), PERIODO_MEDIA_MENSAL, datas, valores);
    // The chart holds a place for the month without a mean: May is a null point at index 4, and
    // June follows with 6 * 10 = 60.
    ASSERT_EQ(datas.size(), 24);
    EXPECT_EQ(datas[4], Dia(1, 5, 2001));
    EXPECT_TRUE(EhNulo(valores[4]));
    EXPECT_EQ(valores[5], 60);

    TBCalcCotas::ObterSerieGrafico(Serie(), PERIODO_ANUAL, datas, valores);
    ASSERT_EQ(datas.size(), 24);
    int pontos = 0;
    // The annual chart still has one point per record, but only January's carries the year's
    // value. The other months stay as null points at their own dates, so a year is not plotted
    // twelve times.
    for (int i = 0; i < 24; ++i)
        if (!EhNulo(valores[i])) {
            ++pontos;
            EXPECT_EQ(datas[i], Dia(1, 1, i < 12 ? 2001 : 2002));
        }
    EXPECT_EQ(pontos, 2);
    EXPECT_EQ(datas[1], Dia(1, 2, 2001));

    // A period code the chart does not know must empty the vectors, which still hold the 24 points
    // of the call before.
    TBCalcCotas::ObterSerieGrafico(Serie(), 9, datas, valores);
    EXPECT_TRUE(datas.isEmpty());

    // The monthly vector leaves out the month without a mean; the annual one takes each year once.
    TVetorData dd, dm, da;
    TVetorFloat vd, vm, va;
    TBCalcCotas::ObterVetores(Serie(), dd, dm, da, vd, vm, va, 0);
    // 24 months less the two Mays without a mean.
    EXPECT_EQ(dm.size(), 22);
    EXPECT_EQ(da, (TVetorData{Dia(1, 1, 2001), Dia(1, 1, 2002)}));
    EXPECT_EQ(va, (TVetorFloat{2001, 2002}));
}

TEST(VetoresSeries, ModoDisponibilidadeIncluiReguaSeca)
{
    TLeitorMemoria leitor;
    TBCotas c = MesCotas(4, 2001);
    // Both days are null and differ only in status, so the status alone decides whether the
    // availability mode counts them.
    c.SetCota(10, NULO_REAL);
    c.SetCotaStatus(10, STATUS_RIO_SECO);
    c.SetCota(11, NULO_REAL);
    c.SetCotaStatus(11, STATUS_DUVIDOSO);
    leitor.Guardar(c, c.Data);
    TVetorData dd, dm, da;
    TVetorFloat vd, vm, va;
    TBCalcCotas::ObterVetores(Serie(), dd, dm, da, vd, vm, va, 0);
    // With the last argument 0 both null days drop out, 30 - 2 = 28. With 1 the dry day comes
    // back, still with a null value, while the doubtful one stays out.
    EXPECT_EQ(dd.size(), 28);
    TBCalcCotas::ObterVetores(Serie(), dd, dm, da, vd, vm, va, 1);
    EXPECT_EQ(dd.size(), 29);
    EXPECT_TRUE(dd.contains(Dia(10, 4, 2001)));
    EXPECT_TRUE(EhNulo(vd[dd.indexOf(Dia(10, 4, 2001))]));
}

TEST(VetoresSeries, ChuvasSemMinimaMensal)
{
    TLeitorMemoria leitor;
    TBChuvas c;
    c.Data = Dia(1, 6, 2001);
    for (int d = 1; d <= 30; ++d)
        c.SetChuva(d, d);
    // The sum of 1 to 30 is 465. The figures are set by hand because the chart takes them from the
    // record.
    c.Total = 465;
    c.Maxima = 30;
    leitor.Guardar(c, c.Data);
    TVetorData datas;
    TVetorFloat valores;
    TBCalcChuvas::ObterSerieGrafico(Serie(), PERIODO_MINIMA_MENSAL, datas, valores);
    EXPECT_TRUE(datas.isEmpty());
    // For rainfall the monthly-mean period plots the month's total, hence 465 and not a mean of
    // 15.5.
    TBCalcChuvas::ObterSerieGrafico(Serie(), PERIODO_MEDIA_MENSAL, datas, valores);
    EXPECT_EQ(valores, TVetorFloat{465});
    TBCalcChuvas::ObterSerieGrafico(Serie(), PERIODO_DIARIO, datas, valores);
    EXPECT_EQ(datas.size(), 30);
    EXPECT_EQ(datas[0], Dia(1, 6, 2001));  // rainfall days carry no hour
}

TEST(VetoresSeries, VazaoEspecifica)
{
    TLeitorMemoria leitor;
    leitor.Guardar(MesVazoesComArea(1, 2001, 2, 100), Dia(1, 1, 2001));
    TVetorData datas;
    TVetorFloat valores;
    TBCalcVazoesEspecificas::ObterSerieGrafico(Serie(), PERIODO_MEDIA_MENSAL, datas, valores);
    ASSERT_EQ(valores.size(), 1);
    // 2 m³/s is 2000 l/s, and over 100 km² that gives 20 l/s/km².
    EXPECT_DOUBLE_EQ(valores[0], 20);
    TBCalcVazoesEspecificasmm::ObterSerieGrafico(Serie(), PERIODO_DIARIO, datas, valores);
    ASSERT_EQ(valores.size(), 31);
    // 2 m³/s over 86400 s is 172800 m³; spread over 100 km², or 1e8 m², it is 0.001728 m, that is
    // 1.728 mm a day.
    EXPECT_DOUBLE_EQ(valores[0], 1.728);

    TVetorData d[5];
    TVetorFloat v[5];
    EXPECT_EQ(
        TBCalcVazoesEspecificasmm::ObterVetores(Serie(), d[0], d[1], d[2], d[3], d[4], v[0], v[1], v[2], v[3], v[4]),
        QString());
    // The empty text returned above means there is no warning, since the only month has a drainage
    // area.
    EXPECT_EQ(v[0].size(), 31);
    EXPECT_DOUBLE_EQ(v[1][0], 1.728);
    EXPECT_DOUBLE_EQ(v[3][0], 1.728);
    TBCalcVazoes::ObterVetores(Serie(), d[0], d[1], d[2], d[3], d[4], v[0], v[1], v[2], v[3], v[4]);
    // The same arrays are filled again by the plain discharge calculator, which gives the 2
    // unconverted.
    EXPECT_EQ(v[4], TVetorFloat{2});
}

TEST(VetoresSeries, EstacaoSemAreaDeDrenagem)
{
    TLeitorMemoria leitor;
    leitor.Guardar(MesVazoesComArea(1, 2001, 2, 100), Dia(1, 1, 2001));
    // The month without area sits between two good ones, so stopping at it (31 days) can be told
    // from skipping it (62 days).
    leitor.Guardar(MesVazoesComArea(2, 2001, 2, 0), Dia(1, 2, 2001));
    leitor.Guardar(MesVazoesComArea(3, 2001, 2, 100), Dia(1, 3, 2001));
    TBSerieInfo serie;
    // The station code is set because the warning text names it.
    serie.EstacaoCodigo = 58300001;
    TCaixasGravadas caixas;
    TVetorData d[5];
    TVetorFloat v[5];
    // The warning is the caller's to show: the library shows nothing.
    const QString aviso =
        TBCalcVazoesEspecificasmm::ObterVetores(serie, d[0], d[1], d[2], d[3], d[4], v[0], v[1], v[2], v[3], v[4]);
    EXPECT_EQ(aviso, QStringLiteral("A Estação 58300001 não possui area de drenagem"));
    EXPECT_EQ(v[0].size(), 31);  // January kept, collection ended at February
    EXPECT_TRUE(caixas.chamadas.isEmpty());

    // The l/s/km² vectors skip the month without area and show nothing.
    TBCalcVazoesEspecificas::ObterVetores(serie, d[0], d[1], d[2], d[3], d[4], v[0], v[1], v[2], v[3], v[4]);
    EXPECT_EQ(v[0].size(), 31 + 31);
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

TEST(VetoresSeries, ChuvasDuasLeiturasEmSeusHorarios)
{
    TLeitorMemoria leitor;
    TBChuvas2 c;
    c.Data = Dia(1, 4, 2001);
    c.Hora1 = CodificarHora(7, 0, 0);
    c.Hora2 = CodificarHora(17, 0, 0);
    c.SetChuva(1, 5, 3);
    c.SetChuva(2, 5, 4);
    // Day 6 has only its second reading, so it gives one point and no null one for the first:
    // three points in all, whose sum is the total of 8.
    c.SetChuva(2, 6, 1);
    c.Total = 8;
    leitor.Guardar(c, c.Data);
    TVetorData dd, dm, da;
    TVetorFloat vd, vm, va;
    TBCalcChuvas2::ObterVetores(Serie(), dd, dm, da, vd, vm, va);
    ASSERT_EQ(dd.size(), 3);
    EXPECT_DOUBLE_EQ(dd[0], Dia(5, 4, 2001) + CodificarHora(7, 0, 0));
    EXPECT_DOUBLE_EQ(dd[1], Dia(5, 4, 2001) + CodificarHora(17, 0, 0));
    EXPECT_EQ(vd, (TVetorFloat{3, 4, 1}));
    EXPECT_EQ(vm, TVetorFloat{8});
    EXPECT_TRUE(da.isEmpty());
}

TEST(VetoresSeries, ClimaPelaFiguraAplicavel)
{
    TLeitorMemoria leitor;
    // Both records fill Media and Total with different values, so the result shows which one was
    // picked: the mean, 21, for parameter 10 and the total, 150, for parameter 70.
    TBClima media, total;
    media.Data = Dia(1, 1, 2001);
    media.ParametroClima = 10;
    media.Media = 21;
    media.Total = 99;
    total.Data = Dia(1, 2, 2001);
    total.ParametroClima = 70;
    total.Media = 5;
    total.Total = 150;
    total.SetClima(3, 12);
    leitor.Guardar(media, media.Data);
    leitor.Guardar(total, total.Data);
    TVetorData dd, dm;
    TVetorFloat vd, vm;
    TBCalcClima::ObterVetores(Serie(), dd, dm, vd, vm);
    EXPECT_EQ(vm, (TVetorFloat{21, 150}));
    EXPECT_EQ(dd, TVetorData{Dia(3, 2, 2001)});
}

TEST(VetoresSeries, RegistrosAvulsos)
{
    TLeitorMemoria leitor;
    TBQualAgua q;
    q.Data = Dia(3, 3, 2001);
    q.Hora = CodificarHora(9, 30, 0);
    q.SetParametro(147, 6.5);
    leitor.Guardar(q, q.Data);
    TBSerieInfo serie;
    // This series code must lead to the value stored under 147, while the other code used below
    // finds none and leaves the vectors empty.
    serie.ParametroQualAgua = 141540;
    TVetorData datas;
    TVetorFloat valores;
    TBCalcQualAgua::ObterVetores(serie, datas, valores);
    ASSERT_EQ(valores, TVetorFloat{6.5});
    EXPECT_DOUBLE_EQ(datas[0], Dia(3, 3, 2001) + CodificarHora(9, 30, 0));
    serie.ParametroQualAgua = 140080;
    TBCalcQualAgua::ObterVetores(serie, datas, valores);
    EXPECT_TRUE(valores.isEmpty());

    TBSedimentos s;
    s.Data = Dia(4, 3, 2001);
    s.ConcentracaoMatSuspensao = 120;
    leitor.Guardar(s, s.Data);
    // Guardar copied the record, so changing it here does not touch the one stored with 120. The
    // second has no concentration and must give no point.
    s.ConcentracaoMatSuspensao = NULO_REAL;
    leitor.Guardar(s, s.Data);
    TBCalcSedimentos::ObterVetores(Serie(), datas, valores);
    EXPECT_EQ(valores, TVetorFloat{120});

    TBResumoDescarga r;
    r.Data = Dia(5, 3, 2001);
    r.Cota = 150;
    r.Vazao = 12;
    leitor.Guardar(r, r.Data);
    // A measurement without discharge loses its stage too, which keeps the stage and discharge
    // vectors the same length and paired by index.
    r.Vazao = NULO_REAL;
    leitor.Guardar(r, r.Data);
    TVetorFloat vazoes;
    TBCalcResumoDescarga::ObterVetores(Serie(), datas, valores, vazoes);
    EXPECT_EQ(valores, TVetorFloat{150});
    EXPECT_EQ(vazoes, TVetorFloat{12});
}

TEST(VetoresSeries, HorariosEDiasCompletos)
{
    TLeitorMemoria leitor;
    TBVazoes24 v;
    v.Data = Dia(2, 5, 2001);
    for (int p = 1; p <= 24; ++p)
        v.SetVazao(p, p);
    leitor.Guardar(v, v.Data);
    v.Data = Dia(3, 5, 2001);
    v.SetVazao(24, NULO_REAL);  // hour 23 missing
    leitor.Guardar(v, v.Data);

    TVetorData datas;
    // Starts filled because the complete-days call returns dates only and must clear the values.
    // One missing hour is enough to leave out the 3rd of May.
    TVetorFloat valores{5};
    TBCalcVazoes24::ObterDiasCompletos(Serie(), datas, valores);
    EXPECT_EQ(datas, TVetorData{Dia(2, 5, 2001)});
    EXPECT_TRUE(valores.isEmpty());

    TBCalcVazoes24::ObterSerieHoraria(Serie(), datas, valores);
    // The hourly series drops only the missing hour, not its whole day: 24 + 23 = 47 points.
    ASSERT_EQ(datas.size(), 24 + 23);
    EXPECT_EQ(valores[0], 1);  // hour 0 is slot 1
    EXPECT_DOUBLE_EQ(datas[23], Dia(2, 5, 2001) + CodificarHora(23, 0, 0));
}

TEST(VetoresSeries, DiasDasCotasDuplas)
{
    TLeitorMemoria leitor;
    TBCotas manha, tarde;
    manha.Data = tarde.Data = Dia(1, 4, 2001);
    // A day counts when either of the month's two records has a value (days 1 and 2) or a dry
    // status (day 5). The doubtful status of day 6 does not make it count.
    manha.SetCota(1, 100);
    tarde.SetCota(2, 100);
    manha.SetCotaStatus(5, STATUS_RIO_SECO);
    tarde.SetCotaStatus(6, STATUS_DUVIDOSO);
    manha.SetCota(31, 5);  // 31 April does not exist
    leitor.Guardar(manha, manha.Data);
    leitor.Guardar(tarde, tarde.Data);
    // The copy brings days 1, 5 and 31 with it, yet none of them may appear in May because the
    // month has no second record.
    TBCotas sozinho = manha;  // an unpaired last record
    sozinho.Data = Dia(1, 5, 2001);
    leitor.Guardar(sozinho, sozinho.Data);

    TVetorData datas;
    TVetorFloat valores{1};
    TBCalcCotasDuplas::ObterDiasCompletos(Serie(), datas, valores);
    EXPECT_EQ(datas, (TVetorData{Dia(1, 4, 2001), Dia(2, 4, 2001), Dia(5, 4, 2001)}));
    EXPECT_TRUE(valores.isEmpty());
    EXPECT_EQ(leitor.ultimaSerie.TipoRegistro, tregCotas);
}

TEST(VetoresSeries, MesAnteriorDasChuvasDuasLeiturasPeloLeitor)
{
    TLeitorMemoria leitor;
    TBChuvas2 dezembro;
    dezembro.Data = Dia(1, 12, 2000);
    dezembro.SetChuva(2, 31, 6);
    leitor.Guardar(dezembro, dezembro.Data);
    TBChuvas2 janeiro;
    janeiro.Data = Dia(1, 1, 2001);
    for (int d = 1; d <= 31; ++d) {
        janeiro.SetChuva(1, d, 1);
        janeiro.SetChuva(2, d, 0);
    }
    TBChuvas2 referencia;
    referencia.RegistroID = 9;
    referencia.Importado = AREA_IMPORTADO;
    TBCalcChuvas2::AtualizarEstatisticas(janeiro, 100, NIVEL_BRUTO, referencia);
    // A day's rain is the second reading of the day before plus its own first reading. The 1st
    // takes 6 from 31 December plus 1, which is 7, and the other 30 days give 0 + 1 each, 37 in
    // all.
    EXPECT_EQ(janeiro.Total, 7 + 30);
    EXPECT_EQ(leitor.ultimaSerie.TipoRegistro, tregChuvas2);
    // The previous month is looked up in the area of the reference record, not in that of the
    // record being computed, which has none set here.
    EXPECT_EQ(leitor.ultimaSerie.Pasta, AREA_IMPORTADO);
    EXPECT_EQ(leitor.ultimaSerie.EstacaoCodigo, 100);
    EXPECT_EQ(leitor.ultimaSerie.Inicio, Dia(1, 12, 2000));

    // A temporary reference finds nothing: the period query reads only live records.
    referencia.Temporario = 1;
    const int antes = leitor.leituras;
    TBCalcChuvas2::AtualizarEstatisticas(janeiro, 100, NIVEL_BRUTO, referencia);
    EXPECT_EQ(leitor.leituras, antes);
    // Without December's last reading the 1st has no complete rain, so the total becomes null
    // instead of keeping the earlier 37.
    EXPECT_TRUE(EhNulo(janeiro.Total));
}

TEST(VetoresSeries, FalhaDaLeituraDeixaOsVetoresComoEstavam)
{
    // Replaces the reader directly, with no TLeitorMemoria in this test, so that every period
    // query fails.
    DefinirLeitorPeriodo([](int, const TBSerieInfo &) -> TListaRegistros {
        throw EBExcecao(QStringLiteral("Falha ao acessar o banco de dados (disco cheio)"));
    });
    // The old contents must survive the exception, so the calculators may touch the caller's
    // vectors only after the read has succeeded.
    TVetorData datas{1, 2};
    TVetorFloat valores{3, 4};
    EXPECT_THROW(TBCalcChuvas::ObterSerieGrafico(Serie(), PERIODO_DIARIO, datas, valores), EBExcecao);
    EXPECT_EQ(datas, (TVetorData{1, 2}));
    EXPECT_EQ(valores, (TVetorFloat{3, 4}));
    TVetorData dd{1}, dm{1}, da{1};
    TVetorFloat vd{1}, vm{1}, va{1};
    EXPECT_THROW(TBCalcCotas::ObterVetores(Serie(), dd, dm, da, vd, vm, va, 0), EBExcecao);
    EXPECT_EQ(vd, TVetorFloat{1});
    // No destructor does this here; without it the throwing reader would stay installed after this
    // test.
    DefinirLeitorPeriodo({});
}

TEST(VetoresSeries, CotasDuplasComMesDeUmaSoLeituraNaoPerdeOsMesesSeguintes)
{
    TLeitorMemoria leitor;
    // Taking records two by two would join April to the morning of May, then the afternoon of May
    // to the morning of June, and shift every later month. Pairs must therefore be matched by
    // month.
    TBCotas abril;  // April has the 07:00 record only
    abril.Data = Dia(1, 4, 2001);
    abril.SetCota(3, 100);
    leitor.Guardar(abril, abril.Data);
    for (int mes = 5; mes <= 6; ++mes) {
        TBCotas manha, tarde;
        manha.Data = tarde.Data = Dia(1, mes, 2001);
        // The morning value falls on the day numbered like the month, so 5 May and 6 June can only
        // come from the morning records and the 10ths from the afternoon ones.
        manha.SetCota(mes, 100);
        tarde.SetCota(10, 120);
        leitor.Guardar(manha, manha.Data);
        leitor.Guardar(tarde, tarde.Data);
    }

    TVetorData datas;
    TVetorFloat valores;
    TBCalcCotasDuplas::ObterDiasCompletos(Serie(), datas, valores);
    EXPECT_EQ(datas, (TVetorData{Dia(5, 5, 2001), Dia(10, 5, 2001), Dia(6, 6, 2001), Dia(10, 6, 2001)}));
}
