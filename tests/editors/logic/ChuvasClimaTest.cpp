// The daily rainfall and climate editors without windows: the recalculation
// of the rainfall box (freezing, accumulated days, a null total), the zero
// fill in the system's number format, and the climate figures a parameter
// applies with the marks that keep a typed figure.
#include "core/LocaleTeste.h"

#include "calc/CalcSeries.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/MetaDados.h"
#include "core/Excecoes.h"
#include "core/RegistrosSeries.h"
#include "editors/logic/Chuvas.h"
#include "editors/logic/Clima.h"

namespace {

class RegrasChuvas : public LocaleBrasil {
protected:
    // 04/2004 (30 days): day d holds d / 2 mm, day 31 empty.
    static TEntradaRecalculo Abril()
    {
        TEntradaRecalculo e;
        e.mes = QStringLiteral("04/2004");
        for (int d = 1; d <= 31; ++d) {
            e.valores << (d <= 30 ? QLocale().toString(d / 2.0, 'f', 1) : QString());
            e.status << (d <= 30 ? STATUS_REAL : STATUS_BRANCO);
        }
        return e;
    }
};

TEST_F(RegrasChuvas, MesCompletoCalculaMaximaTotalEDiasDeChuva)
{
    const TResultadoRecalculo r = RecalcularChuvas(Abril());
    EXPECT_FALSE(r.congelado);
    EXPECT_EQ(r.caixa.maxima, "15,0");
    EXPECT_EQ(r.caixa.diaMaxima, "30");
    EXPECT_EQ(r.caixa.total, "232,5");  // (1 + ... + 30) / 2
    EXPECT_EQ(r.caixa.numDiasDeChuva, "30");
    EXPECT_EQ(r.caixa.statusTotal, STATUS_REAL);
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_REAL);
    EXPECT_EQ(r.caixa.statusNumDiasDeChuva, STATUS_REAL);
}

TEST_F(RegrasChuvas, DiaEstimadoCongelaAsFigurasSalvoComTotalEMaximaVazios)
{
    struct Caso {
        const char *nome;
        QString maxima, total, numDias;
        bool congelado;
        QString maximaDepois, totalDepois;
    } casos[] = {
        {"figuras digitadas ficam", "99,0", "500,0", "12", true, "99,0", "500,0"},
        {"so a maxima digitada", "99,0", "", "", true, "99,0", ""},
        {"so o total digitado", "", "500,0", "", true, "", "500,0"},
        // Only the rain days typed: Total and Máxima empty, so the box is computed.
        {"total e maxima vazios", "", "", "12", false, "15,0", "232,5"},
    };
    for (const Caso &c : casos) {
        TEntradaRecalculo e = Abril();
        e.status[4] = STATUS_ESTIMADO;
        e.caixa.maxima = c.maxima;
        e.caixa.total = c.total;
        e.caixa.numDiasDeChuva = c.numDias;
        e.caixa.statusMaxima = c.maxima.isEmpty() ? STATUS_BRANCO : STATUS_REAL;
        e.caixa.statusTotal = c.total.isEmpty() ? STATUS_BRANCO : STATUS_REAL;
        e.caixa.statusNumDiasDeChuva = c.numDias.isEmpty() ? STATUS_BRANCO : STATUS_REAL;
        const TResultadoRecalculo r = RecalcularChuvas(e);
        EXPECT_EQ(r.congelado, c.congelado) << c.nome;
        EXPECT_EQ(r.caixa.maxima, c.maximaDepois) << c.nome;
        EXPECT_EQ(r.caixa.total, c.totalDepois) << c.nome;
        // Frozen or computed from an estimated day, the three statuses are "*".
        EXPECT_EQ(r.caixa.statusMaxima, STATUS_ESTIMADO) << c.nome;
        EXPECT_EQ(r.caixa.statusTotal, STATUS_ESTIMADO) << c.nome;
        EXPECT_EQ(r.caixa.statusNumDiasDeChuva, STATUS_ESTIMADO) << c.nome;
        if (c.congelado) {
            EXPECT_EQ(r.caixa.numDiasDeChuva, c.numDias) << c.nome;
        }
    }
}

TEST_F(RegrasChuvas, FiguraMarcadaComEstimadoTambemCongela)
{
    TEntradaRecalculo e = Abril();
    e.caixa.total = "100,0";
    e.caixa.statusTotal = STATUS_ESTIMADO;
    const TResultadoRecalculo r = RecalcularChuvas(e);
    EXPECT_TRUE(r.congelado);
    EXPECT_EQ(r.caixa.total, "100,0");
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_ESTIMADO);
}

TEST_F(RegrasChuvas, DiaAcumuladoComDiasAnterioresVaziosUsaOResumoAcumulado)
{
    TEntradaRecalculo e = Abril();
    for (int d = 1; d <= 4; ++d) {
        e.valores[d - 1].clear();
        e.status[d - 1] = STATUS_BRANCO;
    }
    e.valores[4] = "20,0";
    e.status[4] = STATUS_ACUMULADO;
    const TResultadoRecalculo r = RecalcularChuvas(e);

    // The same month through the plain summary has missing days and no total.
    TBChuvas x;
    x.Data = CodificarData(1, 4, 2004);
    for (int d = 1; d <= 31; ++d) {
        x.SetChuva(d, TentarConverterReal(e.valores[d - 1]));
        x.SetChuvaStatus(d, e.status[d - 1]);
    }
    TBChuvas simples = x;
    TBCalcChuvas::AtualizarEstatisticas(simples);
    EXPECT_EQ(simples.Total, NULO_REAL);
    TBCalcChuvas::AtualizarEstatisticasAcumuladas(x);
    ASSERT_NE(x.Total, NULO_REAL);
    EXPECT_EQ(r.caixa.total, MetaDados().FormatarDado(120040, x.Total));
    EXPECT_EQ(r.caixa.total, "245,0");  // 20 + (6 + ... + 30) / 2
    EXPECT_EQ(r.caixa.numDiasDeChuva, "");
    // The accumulated 20 mm lies above every single day: no maximum of a day.
    EXPECT_EQ(r.caixa.maxima, "");
    EXPECT_EQ(r.caixa.diaMaxima, "");
    EXPECT_EQ(r.caixa.statusTotal, x.TotalStatus);
}

TEST_F(RegrasChuvas, TotalNuloEsvaziaACaixa)
{
    TEntradaRecalculo e = Abril();
    e.valores[9].clear();  // day 10 missing
    e.status[9] = STATUS_BRANCO;
    e.caixa = {"9,0", "02", "", "", "", 1, 0, 0, "50,0", "10", 1, 1};
    const TResultadoRecalculo r = RecalcularChuvas(e);
    EXPECT_FALSE(r.congelado);
    EXPECT_EQ(r.caixa.maxima, "");
    EXPECT_EQ(r.caixa.diaMaxima, "");
    EXPECT_EQ(r.caixa.total, "");
    EXPECT_EQ(r.caixa.numDiasDeChuva, "");
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_BRANCO);
    EXPECT_EQ(r.caixa.statusTotal, STATUS_BRANCO);
}

TEST_F(RegrasChuvas, ZeroNoFormatoDoSistema)
{
    EXPECT_EQ(TextoZeroChuva(120070), "0,0");
    EXPECT_EQ(TextoZeroChuva(200400 + 10 * 29), "0,0");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A literal "0,0" would not even read back as a number here.
    EXPECT_EQ(TextoZeroChuva(120070), "0.0");
    EXPECT_EQ(ConverterReal(TextoZeroChuva(120070)), 0.0);
}

TEST_F(RegrasChuvas, CamposValidadosAntesDeGravar)
{
    TCamposChuvas c;
    c.mes = "04/2004";
    c.origem = 1;
    for (int d = 1; d <= 31; ++d) {
        c.valores << (d == 3 ? "12,5" : "");
        c.status << (d == 3 ? STATUS_REAL : STATUS_BRANCO);
    }
    TCaixaEstatisticas caixa;
    EXPECT_NO_THROW(ValidarCamposChuvas(c, caixa));
    TBChuvas r;
    GravarCamposChuvas(r, c);
    EXPECT_EQ(r.GetChuva(3), 12.5);
    EXPECT_EQ(r.Data, CodificarData(1, 4, 2004));
    TCamposChuvas ruim = c;
    ruim.valores[6] = "12a";
    EXPECT_THROW(ValidarCamposChuvas(ruim, caixa), TExcecao);
    TCaixaEstatisticas diaRuim;
    diaRuim.diaMaxima = "32";
    EXPECT_THROW(ValidarCamposChuvas(c, diaRuim), TExcecao);
    ruim = c;
    ruim.mes = "";
    EXPECT_THROW(ValidarCamposChuvas(ruim, caixa), TExcecao);
}

class RegrasClima : public LocaleBrasil {};

TEST_F(RegrasClima, FigurasAplicaveisPeloParametro)
{
    struct Caso {
        int parametro;
        bool maxima, minima, media, total, numDias;
    } casos[] = {
        {70, true, false, false, true, true},  {71, true, false, false, true, true},
        {41, false, false, false, false, false}, {62, false, false, false, false, false},
        {10, true, true, true, false, false},  {100, true, true, true, false, false},
        {50, true, true, false, true, false},  {80, true, true, false, true, false},
        {NULO_INT, false, false, false, false, false},
    };
    for (const Caso &c : casos) {
        const TFigurasAplicaveis f = FigurasAplicaveisClima(c.parametro);
        EXPECT_EQ(f.maxima, c.maxima) << c.parametro;
        EXPECT_EQ(f.minima, c.minima) << c.parametro;
        EXPECT_EQ(f.media, c.media) << c.parametro;
        EXPECT_EQ(f.total, c.total) << c.parametro;
        EXPECT_EQ(f.numDiasDeChuva, c.numDias) << c.parametro;
    }
}

TEST_F(RegrasClima, MediaMarcadaFicaEnquantoMaximaEMinimaSaoRecalculadas)
{
    TEntradaRecalculo e;
    e.mes = "04/2004";
    for (int d = 1; d <= 31; ++d)
        e.valores << (d <= 30 ? QLocale().toString(double(20 + d % 7), 'f', 1) : QString());
    e.caixa.maxima = "99,0";
    e.caixa.diaMaxima = "01";
    e.caixa.minima = "1,0";
    e.caixa.diaMinima = "01";
    e.caixa.media = "22,2";
    e.caixa.total = "77,0";
    e.caixa.numDiasDeChuva = "03";
    e.caixa.statusMaxima = e.caixa.statusMinima = STATUS_REAL;
    e.caixa.statusMedia = STATUS_DUVIDOSO;
    e.caixa.statusTotal = STATUS_ESTIMADO;
    const TCaixaEstatisticas r = RecalcularClima(e, 10);
    EXPECT_EQ(r.maxima, "26,0");
    EXPECT_EQ(r.diaMaxima, "06");
    EXPECT_EQ(r.minima, "20,0");
    EXPECT_EQ(r.diaMinima, "07");
    EXPECT_EQ(r.media, "22,2");   // "?" keeps the typed mean
    EXPECT_EQ(r.total, "");       // inapplicable: emptied, even when marked
    EXPECT_EQ(r.numDiasDeChuva, "");
    // Statuses never change.
    EXPECT_EQ(r.statusMedia, STATUS_DUVIDOSO);
    EXPECT_EQ(r.statusTotal, STATUS_ESTIMADO);
    EXPECT_EQ(r.statusMaxima, STATUS_REAL);

    // Unmarked, the mean is computed; a rainfall parameter gives total and rain days.
    e.caixa.statusMedia = STATUS_REAL;
    EXPECT_NE(RecalcularClima(e, 10).media, "22,2");
    e.caixa.statusTotal = STATUS_REAL;
    const TCaixaEstatisticas chuva = RecalcularClima(e, 70);
    EXPECT_EQ(chuva.minima, "");
    EXPECT_EQ(chuva.media, "");
    EXPECT_EQ(chuva.numDiasDeChuva, "30");
    EXPECT_FALSE(chuva.total.isEmpty());
    // No parameter: every figure emptied.
    const TCaixaEstatisticas nada = RecalcularClima(e, 41);
    EXPECT_EQ(nada.maxima + nada.diaMaxima + nada.minima + nada.media + nada.total + nada.numDiasDeChuva, "");
}

TEST_F(RegrasClima, HoraEParametroValidadosNaChave)
{
    TCamposClima c;
    c.mes = "04/2004";
    c.hora = "07:00";
    c.parametro = 10;
    for (int d = 1; d <= 31; ++d) {
        c.valores << "";
        c.status << STATUS_BRANCO;
    }
    EXPECT_NO_THROW(ValidarCamposClima(c, {}));
    TBClima r;
    GravarCamposClima(r, c);
    EXPECT_EQ(r.Hora, CodificarHora(7, 0, 0));
    EXPECT_EQ(r.ParametroClima, 10);
    TCamposClima semHora = c;
    semHora.hora = "";
    EXPECT_THROW(ValidarCamposClima(semHora, {}), TExcecao);
    TCamposClima semParametro = c;
    semParametro.parametro = NULO_INT;
    EXPECT_THROW(ValidarCamposClima(semParametro, {}), TExcecao);
}

}  // namespace
