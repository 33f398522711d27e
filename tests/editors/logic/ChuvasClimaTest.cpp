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

// The month's fields and the box as typed.
template <class TCampos>
struct TEntrada {
    TCampos campos;
    TCaixaEstatisticas caixa;
};
// The box as the window shows it after a recalculation.
struct TResultado {
    TCaixaEstatisticas caixa;
    // True when the typed figures were kept instead of being computed from the days.
    bool congelado = false;
};

class RegrasChuvas : public LocaleBrasil {
protected:
    // The texts read as a recalculation reads them, recalculated and shown.
    static TResultado Recalcular(const TEntrada<TCamposChuvas> &e)
    {
        // The tolerant reading is the one for recalculation; the validating one, which throws on a
        // bad text, is tested apart with GravarMesChuvas.
        const TRecalculoMes r = RecalcularChuvas(LerMesChuvas(e.campos, e.caixa, TLeituraTextos::Tolerar));
        return {CaixaChuvas(r.estatisticas), r.congelado};
    }
    // 04/2004 (30 days): day d holds d / 2 mm, day 31 empty.
    static TEntrada<TCamposChuvas> Abril()
    {
        TEntrada<TCamposChuvas> e;
        e.campos.mes = QStringLiteral("04/2004");
        // There are always 31 entries, whatever the month, and the days past its end are blank.
        // Halves are exact with one decimal, and the default locale writes the text that is later
        // read back, so the sums below have no rounding.
        for (int d = 1; d <= 31; ++d) {
            e.campos.valores << (d <= 30 ? QLocale().toString(d / 2.0, 'f', 1) : QString());
            e.campos.status << (d <= 30 ? STATUS_REAL : STATUS_BRANCO);
        }
        return e;
    }
};

TEST_F(RegrasChuvas, MesCompletoCalculaMaximaTotalEDiasDeChuva)
{
    const TResultado r = Recalcular(Abril());
    EXPECT_FALSE(r.congelado);
    EXPECT_EQ(r.caixa.maxima, "15,0");
    EXPECT_EQ(r.caixa.diaMaxima, "30");
    EXPECT_EQ(r.caixa.total, "232,5");  // (1 + ... + 30) / 2
    // Day 1 already has 0,5 mm, so all 30 days count as days of rain.
    EXPECT_EQ(r.caixa.numDiasDeChuva, "30");
    EXPECT_EQ(r.caixa.statusTotal, STATUS_REAL);
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_REAL);
    EXPECT_EQ(r.caixa.statusNumDiasDeChuva, STATUS_REAL);
}

TEST_F(RegrasChuvas, DiaEstimadoCongelaAsFigurasSalvoComTotalEMaximaVazios)
{
    // One estimated day freezes the box as soon as Total or Máxima holds a text. A frozen box is
    // kept as it was typed, so a figure left empty stays empty and is not filled from the days.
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
        TEntrada<TCamposChuvas> e = Abril();
        // Index 4 is day 5; its value stays, only the status changes.
        e.campos.status[4] = STATUS_ESTIMADO;
        e.caixa.maxima = c.maxima;
        e.caixa.total = c.total;
        e.caixa.numDiasDeChuva = c.numDias;
        // Typed figures are marked real and empty ones blank, so the freezing can only come from
        // the estimated day. A mark on the figure itself is tested next.
        e.caixa.statusMaxima = c.maxima.isEmpty() ? STATUS_BRANCO : STATUS_REAL;
        e.caixa.statusTotal = c.total.isEmpty() ? STATUS_BRANCO : STATUS_REAL;
        e.caixa.statusNumDiasDeChuva = c.numDias.isEmpty() ? STATUS_BRANCO : STATUS_REAL;
        const TResultado r = Recalcular(e);
        EXPECT_EQ(r.congelado, c.congelado) << c.nome;
        EXPECT_EQ(r.caixa.maxima, c.maximaDepois) << c.nome;
        EXPECT_EQ(r.caixa.total, c.totalDepois) << c.nome;
        // Frozen or computed from an estimated day, the three statuses are "*".
        EXPECT_EQ(r.caixa.statusMaxima, STATUS_ESTIMADO) << c.nome;
        EXPECT_EQ(r.caixa.statusTotal, STATUS_ESTIMADO) << c.nome;
        EXPECT_EQ(r.caixa.statusNumDiasDeChuva, STATUS_ESTIMADO) << c.nome;
        // Compared only when frozen, as a computation replaces the typed 12.
        if (c.congelado) {
            EXPECT_EQ(r.caixa.numDiasDeChuva, c.numDias) << c.nome;
        }
    }
}

TEST_F(RegrasChuvas, FiguraMarcadaComEstimadoTambemCongela)
{
    TEntrada<TCamposChuvas> e = Abril();
    e.caixa.total = "100,0";
    // No day is estimated here: the mark on Total is enough to freeze the box, and Máxima takes
    // the estimated status too although it was empty.
    e.caixa.statusTotal = STATUS_ESTIMADO;
    const TResultado r = Recalcular(e);
    EXPECT_TRUE(r.congelado);
    EXPECT_EQ(r.caixa.total, "100,0");
    EXPECT_EQ(r.caixa.statusMaxima, STATUS_ESTIMADO);
}

TEST_F(RegrasChuvas, DiaAcumuladoComDiasAnterioresVaziosUsaOResumoAcumulado)
{
    TEntrada<TCamposChuvas> e = Abril();
    // Days 1 to 4 are emptied because the accumulated amount of day 5 covers them; without such a
    // day they would count as missing and leave no total.
    for (int d = 1; d <= 4; ++d) {
        e.campos.valores[d - 1].clear();
        e.campos.status[d - 1] = STATUS_BRANCO;
    }
    e.campos.valores[4] = "20,0";
    e.campos.status[4] = STATUS_ACUMULADO;
    const TResultado r = Recalcular(e);

    // The same month through the plain summary has missing days and no total.
    TBChuvas x;
    x.Data = CodificarData(1, 4, 2004);
    for (int d = 1; d <= 31; ++d) {
        x.SetChuva(d, TentarConverterReal(e.campos.valores[d - 1]));
        x.SetChuvaStatus(d, e.campos.status[d - 1]);
    }
    // Copied before either summary runs, because each writes its results into the record it is
    // given.
    TBChuvas simples = x;
    TBCalcChuvas::AtualizarEstatisticas(simples);
    EXPECT_EQ(simples.Total, NULO_REAL);
    TBCalcChuvas::AtualizarEstatisticasAcumuladas(x);
    // Asserted first: a null total could match an empty box and the comparison below would prove
    // nothing.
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
    TEntrada<TCamposChuvas> e = Abril();
    // One missing day leaves the total null, and that empties the maximum as well, though 29 days
    // still have values.
    e.campos.valores[9].clear();  // day 10 missing
    e.campos.status[9] = STATUS_BRANCO;
    // Figures left from before, to be cleared. They carry no estimated mark, so they do not freeze
    // the box. The values go in by position: a change in the field order of TCaixaEstatisticas
    // would change this case.
    e.caixa = {"9,0", "02", "", "", "", 1, 0, 0, "50,0", "10", 1, 1};
    // Recalculated, not frozen: the old 9,0 and 50,0 must not come through.
    const TResultado r = Recalcular(e);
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
    // The default locale holds for the whole process, so from here on the texts are both written
    // and read with a decimal point.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A literal "0,0" would not even read back as a number here.
    EXPECT_EQ(TextoZeroChuva(120070), "0.0");
    // The round trip matters more than the text: what fills the cell must be readable by the same
    // conversion later.
    EXPECT_EQ(ConverterReal(TextoZeroChuva(120070)), 0.0);
}

TEST_F(RegrasChuvas, CamposValidadosAntesDeGravar)
{
    TCamposChuvas c;
    c.mes = "04/2004";
    c.origem = 1;
    for (int d = 1; d <= 31; ++d) {
        // A single day has a value. The blank days are accepted by the validating reading and do
        // not stop the record from being filled.
        c.valores << (d == 3 ? "12,5" : "");
        c.status << (d == 3 ? STATUS_REAL : STATUS_BRANCO);
    }
    TCaixaEstatisticas caixa;
    caixa.total = "12,5";
    caixa.statusTotal = STATUS_DUVIDOSO;
    TBChuvas r;
    // Nothing is recalculated between reading and writing: Total and its doubtful status reach the
    // record as typed, and the empty rain days become null, not 0.
    GravarMesChuvas(r, LerMesChuvas(c, caixa, TLeituraTextos::Validar));
    EXPECT_EQ(r.GetChuva(3), 12.5);
    EXPECT_EQ(r.GetChuvaStatus(3), STATUS_REAL);
    EXPECT_EQ(r.Data, CodificarData(1, 4, 2004));
    EXPECT_EQ(r.TipoMedicaoChuvas, 1);
    EXPECT_EQ(r.Total, 12.5);
    EXPECT_EQ(r.TotalStatus, STATUS_DUVIDOSO);
    EXPECT_EQ(r.NumDiasDeChuva, NULO_INT);
    TCamposChuvas ruim = c;
    // Index 6 is day 7. Each refusal has one fault in otherwise good input: a bad value, then a
    // day of 32, then no month.
    ruim.valores[6] = "12a";
    EXPECT_THROW(LerMesChuvas(ruim, caixa, TLeituraTextos::Validar), TExcecao);
    TCaixaEstatisticas diaRuim;
    diaRuim.diaMaxima = "32";
    EXPECT_THROW(LerMesChuvas(c, diaRuim, TLeituraTextos::Validar), TExcecao);
    ruim = c;
    ruim.mes = "";
    EXPECT_THROW(LerMesChuvas(ruim, caixa, TLeituraTextos::Validar), TExcecao);
}

class RegrasClima : public LocaleBrasil {
protected:
    // The texts read as a recalculation reads them for the parameter, recalculated and shown.
    static TCaixaEstatisticas Recalcular(TEntrada<TCamposClima> e, int parametro)
    {
        // The entry is taken by value, so the parameter is set on a copy and a test can reuse the
        // same entry for several parameters.
        e.campos.parametro = parametro;
        return CaixaClima(RecalcularClima(LerMesClima(e.campos, e.caixa, TLeituraTextos::Tolerar)));
    }
};

TEST_F(RegrasClima, FigurasAplicaveisPeloParametro)
{
    // Three groups show: 70 and 71 apply maximum, total and rain days; 10 and 100 apply maximum,
    // minimum and mean; 50 and 80 apply maximum, minimum and total. 41, 62 and a null parameter
    // apply none.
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
    TEntrada<TCamposClima> e;
    e.campos.mes = "04/2004";
    // Values run from 20 to 26 in a cycle of seven days, so the extremes repeat: 26 first on day 6
    // and 20 first on day 7. The day shown below is the first one.
    for (int d = 1; d <= 31; ++d)
        e.campos.valores << (d <= 30 ? QLocale().toString(double(20 + d % 7), 'f', 1) : QString());
    e.caixa.maxima = "99,0";
    e.caixa.diaMaxima = "01";
    e.caixa.minima = "1,0";
    e.caixa.diaMinima = "01";
    e.caixa.media = "22,2";
    e.caixa.total = "77,0";
    e.caixa.numDiasDeChuva = "03";
    // Maximum and minimum have no keeping mark, so their typed 99,0 and 1,0 must give way to
    // computed figures.
    e.caixa.statusMaxima = e.caixa.statusMinima = STATUS_REAL;
    e.caixa.statusMedia = STATUS_DUVIDOSO;
    // Parameter 10 applies no total, so this mark shows that applicability is stronger than the
    // mark.
    e.caixa.statusTotal = STATUS_ESTIMADO;
    const TCaixaEstatisticas r = Recalcular(e, 10);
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
    // The days sum to 687, so the computed mean is 687 / 30 = 22,9, different from the typed 22,2.
    EXPECT_NE(Recalcular(e, 10).media, "22,2");
    // The mark is taken off before using a parameter that applies a total, so that the typed 77,0
    // is not held by it.
    e.caixa.statusTotal = STATUS_REAL;
    const TCaixaEstatisticas chuva = Recalcular(e, 70);
    EXPECT_EQ(chuva.minima, "");
    EXPECT_EQ(chuva.media, "");
    // The lowest value is 20, so all 30 days count as rain.
    EXPECT_EQ(chuva.numDiasDeChuva, "30");
    EXPECT_FALSE(chuva.total.isEmpty());
    // No parameter: every figure emptied.
    const TCaixaEstatisticas nada = Recalcular(e, 41);
    // The joined text is empty only if each of its parts is, so one comparison covers them
    // together.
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
    TBClima r;
    // An empty box and 31 blank days are accepted: the month, the hour and the parameter are
    // enough for a valid record.
    GravarMesClima(r, LerMesClima(c, {}, TLeituraTextos::Validar));
    EXPECT_EQ(r.Hora, CodificarHora(7, 0, 0));
    EXPECT_EQ(r.ParametroClima, 10);
    EXPECT_EQ(r.Data, CodificarData(1, 4, 2004));
    // Each refusal starts from its own copy of the good fields, so only the hour, then only the
    // parameter, is missing.
    TCamposClima semHora = c;
    semHora.hora = "";
    EXPECT_THROW(LerMesClima(semHora, {}, TLeituraTextos::Validar), TExcecao);
    TCamposClima semParametro = c;
    semParametro.parametro = NULO_INT;
    EXPECT_THROW(LerMesClima(semParametro, {}, TLeituraTextos::Validar), TExcecao);
}

}  // namespace
