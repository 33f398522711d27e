// The series vectors and availability counts over a real SQLite database of
// the schema, records written through the storage classes.
#include "calc/BCalcDiagDados.h"
#include "common/BancoNovoTeste.h"
#include "calc/CalcSeries.h"
#include "core/Conversoes.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "core/RegistrosInventario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/Recurso.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// GoogleTest builds a new fixture object for each test, so bancoTeste is constructed and destroyed
// around every one. Salvar reaches the database through Banco(), not through that member.
class BancoSeries : public ::testing::Test {
protected:
    // Stores the record; false when there is no storage class for the kind.
    bool Salvar(TBRegistro &registro)
    {
        // The record's own type selects the storage class, so one helper serves stages,
        // discharges, rainfall and stations.
        std::unique_ptr<TDRegistro> armazenador = Banco()->CriarArmazenador(registro.TipoRegistro());
        if (!armazenador)
            return false;
        armazenador->Salvar(registro);
        return true;
    }

    // Builds a complete month with day d at 100 + d and its figures already computed, so January
    // has a mean of 116.
    static TBCotas Mes(int estacao, int mes, int ano, int area = AREA_PERMANENTE)
    {
        TBCotas c;
        c.EstacaoCodigo = estacao;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = area;
        c.Data = Dia(1, mes, ano);
        c.MediaDiaria = 1;
        for (int d = 1; d <= DiasNoMes(mes, ano); ++d)
            c.SetCota(d, 100 + d);
        // This must follow the daily values, because the monthly mean that the test later reads
        // back is the one stored here.
        TBCalcCotas::AtualizarEstatisticas(c);
        return c;
    }

    TBancoNovoTeste bancoTeste{QStringLiteral("series.db")};
};

}  // namespace

TEST_F(BancoSeries, VetoresEContagensDeCotasGuardadas)
{
    TBCotas janeiro = Mes(58300001, 1, 2001);
    TBCotas fevereiro = Mes(58300001, 2, 2001);
    fevereiro.SetCota(10, NULO_REAL);
    fevereiro.SetCotaStatus(10, STATUS_REGUA_SECA);
    // Mes computed the figures for a complete month; without this second call February would be
    // stored with a mean it no longer has.
    TBCalcCotas::AtualizarEstatisticas(fevereiro);
    TBCotas novo = Mes(58300001, 3, 2001, AREA_NOVO);     // another area
    TBCotas outra = Mes(58300002, 1, 2001);              // another station
    ASSERT_TRUE(Salvar(janeiro));
    ASSERT_TRUE(Salvar(fevereiro));
    ASSERT_TRUE(Salvar(novo));
    ASSERT_TRUE(Salvar(outra));

    TBSerieInfo serie;
    serie.Pasta = AREA_PERMANENTE;
    serie.EstacaoCodigo = 58300001;
    serie.NivelConsistencia = NIVEL_BRUTO;
    serie.MediaDiaria = 1;
    // The period is wider than the stored months, so the sizes checked below depend on the records
    // and not on the limits.
    serie.Inicio = Dia(1, 1, 2000);
    serie.Fim = Dia(1, 12, 2002);
    TVetorData dd, dm, da;
    TVetorFloat vd, vm, va;
    TBCalcCotas::ObterVetores(serie, dd, dm, da, vd, vm, va, 0);
    // February contributes 27 values because its day 10 is null.
    EXPECT_EQ(dd.size(), 31 + 27);
    EXPECT_EQ(dm, TVetorData{Dia(1, 1, 2001)});  // February has no mean
    ASSERT_EQ(vm.size(), 1);
    EXPECT_DOUBLE_EQ(vm[0], janeiro.Media);

    TBPeriodoDiagrama periodo;
    periodo.DataInicialDiagrama = serie.Inicio;
    periodo.DataFinalDiagrama = serie.Fim;
    // The lookup is replaced by one that finds no station, as none is stored here. The setting is
    // static and would outlive this test, hence the reset right after the count.
    TBCalcDiagDados::DefinirBuscaInventario([](int, int) { return std::unique_ptr<TBRegistro>(); });
    TBVetorNumDadosMes meses;
    TBVetorNumDadosAno anos;
    TBCalcDiagDados::ContarDadosSerie(58300001, true, 1, periodo, meses, anos);
    TBCalcDiagDados::DefinirBuscaInventario({});
    // March lies in another area and the second station has its own code, so only January and
    // February are counted.
    ASSERT_EQ(meses.size(), 2);
    EXPECT_EQ(meses[1].Quantidade, 28);  // the dry-gauge day counts
    ASSERT_EQ(anos.size(), 1);
    // A year counts its months with data, not its days.
    EXPECT_EQ(anos[0].Quantidade, 2);
}

TEST_F(BancoSeries, VazaoEspecificaPelaAreaDaEstacao)
{
    TBEstacao estacao;
    estacao.Importado = AREA_PERMANENTE;
    estacao.Codigo = 58300001;
    estacao.Nome = QStringLiteral("Ponte Nova");
    estacao.AreaDrenagem = 100;
    ASSERT_TRUE(Salvar(estacao));
    TBVazoes v;
    v.Importado = AREA_PERMANENTE;
    v.EstacaoCodigo = 58300001;
    v.NivelConsistencia = NIVEL_BRUTO;
    v.Data = Dia(1, 4, 2001);
    for (int d = 1; d <= 30; ++d)
        v.SetVazao(d, 2);
    TBCalcVazoes::AtualizarEstatisticas(v);
    ASSERT_TRUE(Salvar(v));

    TBSerieInfo serie;
    serie.Pasta = AREA_PERMANENTE;
    serie.EstacaoCodigo = 58300001;
    serie.NivelConsistencia = NIVEL_BRUTO;
    serie.MediaDiaria = 1;
    serie.Inicio = Dia(1, 1, 2001);
    serie.Fim = Dia(1, 12, 2001);
    TVetorData datas;
    TVetorFloat valores;
    TBCalcVazoesEspecificas::ObterSerieGrafico(serie, PERIODO_MEDIA_MENSAL, datas, valores);
    ASSERT_EQ(valores.size(), 1);
    // 2 m³/s over 100 km² is 2 × 1000 / 100 = 20 litres per second per km².
    EXPECT_DOUBLE_EQ(valores[0], 20);
    TVetorData d[5];
    TVetorFloat x[5];
    const QString aviso =
        TBCalcVazoesEspecificasmm::ObterVetores(serie, d[0], d[1], d[2], d[3], d[4], x[0], x[1], x[2], x[3], x[4]);
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    ASSERT_EQ(x[0].size(), 30);
    // The same flow as a depth: 2 × 86400 m³ a day over 10^8 m² is 0.001728 m, or 1.728 mm.
    EXPECT_DOUBLE_EQ(x[0][0], 1.728);

    // The inventory texts of the counts come from the stored station.
    TBVetorDiagDadosEstacao resultado;
    TBSelecaoTiposSerie selecao{};
    // The index chosen here is also the slot of NumDadosAno in which the counts are returned.
    selecao[2] = true;
    TBPeriodoDiagrama periodoServidor;
    periodoServidor.DataInicialDiagrama = serie.Inicio;
    periodoServidor.DataFinalDiagrama = serie.Fim;
    TBCalcDiagDados::CalcularDiagramaPorCodigos({58300001}, selecao, periodoServidor, resultado);
    ASSERT_EQ(resultado.size(), 1);
    EXPECT_EQ(resultado[0].Nome, "Ponte Nova");
    // The station was saved without a river, which appears as a dash.
    EXPECT_EQ(resultado[0].Rio, "-");
    ASSERT_EQ(resultado[0].NumDadosAno[2].size(), 1);
    EXPECT_EQ(resultado[0].NumDadosAno[2][0].Quantidade, 1);
}

TEST_F(BancoSeries, ChuvasDuasLeiturasLeMesAnteriorGuardado)
{
    TBChuvas2 dezembro;
    dezembro.Importado = AREA_PERMANENTE;
    dezembro.EstacaoCodigo = 1234567;
    dezembro.NivelConsistencia = NIVEL_BRUTO;
    dezembro.Data = Dia(1, 12, 2000);
    // Only the second reading of 31 December matters: it belongs to the rain of 1 January, which
    // becomes 1 + 6 = 7.
    dezembro.SetChuva(2, 31, 6);
    ASSERT_TRUE(Salvar(dezembro));

    TBChuvas2 janeiro;
    janeiro.Data = Dia(1, 1, 2001);
    for (int d = 1; d <= 31; ++d) {
        janeiro.SetChuva(1, d, 1);
        janeiro.SetChuva(2, d, 0);
    }
    // January serves as its own reference. It was never stored, so the previous month is sought in
    // the permanent area, where December was saved. The total is 7 + 30 × 1 = 37.
    TBCalcChuvas2::AtualizarEstatisticas(janeiro, 1234567, NIVEL_BRUTO, janeiro);
    EXPECT_EQ(janeiro.Total, 37);
    EXPECT_EQ(janeiro.Maxima, 7);
    // Another level has no previous month.
    TBCalcChuvas2::AtualizarEstatisticas(janeiro, 1234567, NIVEL_CONSISTIDO, janeiro);
    EXPECT_TRUE(EhNulo(janeiro.Total));
}

TEST_F(BancoSeries, EstacoesPorCriteriosDaAreaPermanente)
{
    // The codes are saved out of order, and the result is expected in ascending order without the
    // station of the new area.
    for (int codigo : {58300002, 58300001, 58300003}) {
        SCOPED_TRACE(codigo);
        TBEstacao e;
        e.Importado = codigo == 58300003 ? AREA_NOVO : AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        ASSERT_TRUE(Salvar(e));
    }
    TBVetorDiagDadosEstacao resultado;
    // Empty criteria match every station of the permanent area, even with no series type selected.
    TBCalcDiagDados::CalcularDiagrama({}, TBSelecaoTiposSerie{}, TBPeriodoDiagrama{}, resultado);
    ASSERT_EQ(resultado.size(), 2);
    EXPECT_EQ(resultado[0].Codigo, 58300001);
    EXPECT_EQ(resultado[0].Nome, "E58300001");
    EXPECT_EQ(resultado[1].Codigo, 58300002);
}
