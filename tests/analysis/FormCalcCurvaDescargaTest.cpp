// The rating-curve tool dialogs offscreen: the storage check boxes, the
// "&Calcular" state, the period check, a whole run on the worker, closing
// during a run, and the explorer's function codes.
#include "shell/BancoSeriesTeste.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/CasosTeste.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"

#include "calc/CalcSeries.h"
#include "core/CurvaDescarga.h"
#include "core/Pastas.h"
#include "core/RegistrosSeries.h"
#include "core/Trabalhador.h"
#include "data/DArmazenador.h"
#include "shell/EditMascara.h"
#include "analysis/FormCalcCotaCurvaDescarga.h"
#include "analysis/FormCalcVazoesCurvaDescarga.h"
#include "analysis/FormCalcVazoesCurvaDescarga24.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Stores one rating curve and some months of stage in a test database, gives matching series
// descriptions to the dialogs, and drives them by calling their click slots. Curva and Cotas each
// write the records and return the TBSerieInfo that describes them, so one call supplies both the
// data and the selection. A calculation goes on after the click returns; the tests therefore wait
// with EsperarTrabalho before they read the final memo or count rows in Vazoes. Curve and stage
// must carry the same station, which EST_CURVA provides.
constexpr int EST_CURVA = 58300001;

// The database object is made in SetUp and released in TearDown, so it goes before locale, which
// lives until the fixture itself is destroyed. Dialogs are locals of the test bodies and are
// already gone by then.
class DialogoCurva : public ::testing::Test {
protected:
    void SetUp() override { b = std::make_unique<TBancoSeriesTeste>(); }
    void TearDown() override { b.reset(); }

    // A permanent power curve Q = H/100 valid over the years, and its entry.
    TBSerieInfo Curva()
    {
        TBCurvaDescarga c;
        c.EstacaoCodigo = EST_CURVA;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        // The validity has to cover each month that Cotas makes: the largest set here, 360 months,
        // runs from January 2001 to December 2030.
        c.PeriodoValidadeInicio = CodificarData(1, 1, 1950);
        c.PeriodoValidadeFim = CodificarData(31, 12, 2050);
        // These limits hold the stored stages, which go from 101 to 128.
        c.CotaMinima = 0;
        c.CotaMaxima = 1000;
        c.TipoCurva = CURVA_EQUACAO;
        c.TipoEquacao = EQUACAO_POTENCIA;
        c.NumeroCurva = QStringLiteral("1");
        // With factor 1, offset 0 and exponent 1 the power law is linear: a stage of 150 gives
        // 1.5.
        c.CoefA = 1;
        c.CoefH0 = 0;
        c.CoefN = 1;
        Banco()->CriarArmazenador(tregCurvaDescarga)->Salvar(c);
        // The entry repeats station, level, folder, validity and stage limits of the record just
        // saved. Change both sides together, or the selection stops describing the stored curve.
        TBSerieInfo s;
        s.TipoRegistro = tregCurvaDescarga;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = EST_CURVA;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.Inicio = c.PeriodoValidadeInicio;
        s.Fim = c.PeriodoValidadeFim;
        s.CotaMinima = 0;
        s.CotaMaxima = 1000;
        return s;
    }
    // meses months of stage from January 2001, stored in one transaction.
    TBSerieInfo Cotas(int meses)
    {
        // dono owns the records while lista holds bare pointers to them, so dono must live until
        // SalvarVarios has returned.
        std::vector<std::unique_ptr<TBCotas>> dono;
        QList<TBRegistro *> lista;
        for (int i = 0; i < meses; ++i) {
            auto c = std::make_unique<TBCotas>();
            c->EstacaoCodigo = EST_CURVA;
            c->NivelConsistencia = NIVEL_BRUTO;
            c->Importado = AREA_PERMANENTE;
            // The index is turned into month and year: i = 13 gives month 1 + 1 = 2 and year 2001
            // + 1 = 2002.
            c->Data = CodificarData(1, 1 + i % 12, 2001 + i / 12);
            // Days 1 to 28 exist in every month, so no month needs a special case. Day 1 gets 101
            // and day 28 gets 128; later days are not set.
            for (int d = 1; d <= 28; ++d)
                c->SetCota(d, 100 + d), c->SetCotaStatus(d, STATUS_REAL);
            // Called once the daily values are in, since the record is all it receives to work
            // from.
            TBCalcCotas::AtualizarEstatisticas(*c);
            // The bare pointer is taken before the move on the next line, which leaves c null.
            lista << c.get();
            dono.push_back(std::move(c));
        }
        Banco()->CriarArmazenador(tregCotas)->SalvarVarios(lista);
        TBSerieInfo s;
        s.TipoRegistro = tregCotas;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = EST_CURVA;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.MediaDiaria = 1;
        s.Inicio = CodificarData(1, 1, 2001);
        // The end is the first day of the last month: meses = 3 gives month 1 + 2 = 3 of 2001, and
        // 360 gives month 12 of 2001 + 29 = 2030. meses must be at least 1, as 0 would give month
        // 0.
        s.Fim = CodificarData(1, 1 + (meses - 1) % 12, 2001 + (meses - 1) / 12);
        return s;
    }
    // Splitting an empty memo still yields one empty string, so last() on the result is valid even
    // before any message.
    static QStringList Linhas(TFormFerramenta &f) { return f.memMsg->toPlainText().split(QLatin1Char('\n')); }

    std::unique_ptr<TBancoSeriesTeste> b;
    TLocaleGuardado locale;
};

}  // namespace

// Checking either box clears the other, yet both may be off, as they are at the start; this is not
// a radio pair where one is always chosen.
TEST_F(DialogoCurva, CaixasDeArmazenamentoSeExcluem)
{
    TFormCalcVazoesCurvaDescarga f;
    EXPECT_FALSE(f.chkRepetido->isChecked());
    EXPECT_FALSE(f.chkDiretoPermanente->isChecked());
    f.chkDiretoPermanente->setChecked(true);
    f.chkRepetido->setChecked(true);
    EXPECT_FALSE(f.chkDiretoPermanente->isChecked());
    f.chkDiretoPermanente->setChecked(true);
    EXPECT_FALSE(f.chkRepetido->isChecked());
    f.chkDiretoPermanente->setChecked(false);  // clearing leaves the other alone
    EXPECT_FALSE(f.chkRepetido->isChecked());
    // Nothing above touched these boxes, so the values are the dialog's initial ones.
    EXPECT_FALSE(f.ChkGerarVazaoRegua->isChecked());
    EXPECT_TRUE(f.ChkGerarVazaoRioSeco->isChecked());
    EXPECT_TRUE(f.ChkGerarVazaoRioCortado->isChecked());
    // isHidden reads the widget's own hide state, so it gives an answer although the dialog was
    // never shown.
    EXPECT_TRUE(f.gbStatus->isHidden());
}

TEST_F(DialogoCurva, CalcularSoComSeriesEPeriodo)
{
    TFormCalcVazoesCurvaDescarga f;
    EXPECT_FALSE(f.btnCalcular->isEnabled());
    // A curve alone is not enough: the stage series and the period are still missing.
    f.DefinirSeries(TFormCalcVazoesCurvaDescarga::GRADE_CURVAS, {Curva()});
    EXPECT_FALSE(f.btnCalcular->isEnabled());
    f.DefinirSeries(TFormCalcVazoesCurvaDescarga::GRADE_SERIES, {Cotas(3)});
    // The stage choice filled the period.
    EXPECT_EQ(f.meInicio->TextoMascara(), QStringLiteral("01/2001"));
    EXPECT_EQ(f.meFim->TextoMascara(), QStringLiteral("03/2001"));
    EXPECT_TRUE(f.btnCalcular->isEnabled());
    // An emptied field still returns its mask, blanks around the slash, so testing TextoMascara
    // with isEmpty would miss it.
    f.meFim->DefinirTexto(QString());
    EXPECT_EQ(f.meFim->TextoMascara(), QStringLiteral("  /    "));
    EXPECT_FALSE(f.btnCalcular->isEnabled());
    // The period may be shorter than the chosen series, which runs to 03/2001.
    f.meFim->DefinirTexto(QStringLiteral("02/2001"));
    EXPECT_TRUE(f.btnCalcular->isEnabled());
}

// The slot is called directly, so its own checks are reached even where the button would be
// disabled, as with the empty end date.
TEST_F(DialogoCurva, PeriodoInvalidoMostraAvisoENaoRoda)
{
    TCaixasGravadas caixas;
    struct Caso {
        // Selects the dialog class in the loop below; any value other than 7 and 14 ends up in the
        // last branch.
        int ferramenta;  // 7, 14 or 22
        QString inicio, fim, mensagem;
    } casos[] = {
        {7, QStringLiteral("13/2001"), QStringLiteral("01/2002"), QStringLiteral("O dado \"Início\" deve ser uma data válida.")},
        {7, QStringLiteral("01/2001"), QString(), QStringLiteral("O dado \"Fim\" não pode estar vazio.")},
        {14, QStringLiteral("01/2001"), QStringLiteral("01/2001"), QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\".")},
        {22, QStringLiteral("02/2001"), QStringLiteral("01/2001"), QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\".")},
    };
    const TBSerieInfo curva = Curva();
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        std::unique_ptr<TFormFerramenta> f;
        if (c.ferramenta == 7)
            f = std::make_unique<TFormCalcVazoesCurvaDescarga>();
        else if (c.ferramenta == 14)
            f = std::make_unique<TFormCalcVazoesCurvaDescarga24>();
        else
            f = std::make_unique<TFormCalcCotaCurvaDescarga>();
        // The base class pointer is enough here: grid 0 takes the curves and grid 1 the series in
        // all three dialogs.
        f->DefinirSeries(0, {curva});
        // Only the station is filled in and no stage is stored, which is enough because the period
        // is refused before a run starts.
        TBSerieInfo s;
        s.EstacaoCodigo = EST_CURVA;
        f->DefinirSeries(1, {s});
        // The period is typed after the series are chosen, because that choice can fill both
        // fields itself.
        f->meInicio->DefinirTexto(c.inicio);
        f->meFim->DefinirTexto(c.fim);
        // Emptied just before the click, so the count of one belongs to this case alone.
        caixas.chamadas.clear();
        f->btnCalcularClick();
        ASSERT_EQ(caixas.chamadas.size(), 1) << c.ferramenta;
        EXPECT_EQ(caixas.chamadas[0].mensagem, c.mensagem);
        EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Dado Inválido"));
        EXPECT_FALSE(f->Rodando());
        EXPECT_TRUE(f->gbStatus->isHidden());
    }
    // The same month is accepted by the daily tools.
    TFormCalcCotaCurvaDescarga f;
    f.DefinirSeries(0, {curva});
    TBSerieInfo s;
    s.EstacaoCodigo = EST_CURVA;
    f.DefinirSeries(1, {s});
    f.meInicio->DefinirTexto(QStringLiteral("01/2001"));
    f.meFim->DefinirTexto(QStringLiteral("01/2001"));
    caixas.chamadas.clear();
    // Equal months pass here, while the dialog of case 14 refused the same pair. The run does
    // start, so it is waited for before f goes out of scope.
    f.btnCalcularClick();
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_TRUE(EsperarTrabalho(f));
}

TEST_F(DialogoCurva, UmaExecucaoInteira)
{
    TFormCalcVazoesCurvaDescarga f;
    f.DefinirSeries(TFormCalcVazoesCurvaDescarga::GRADE_CURVAS, {Curva()});
    f.DefinirSeries(TFormCalcVazoesCurvaDescarga::GRADE_SERIES, {Cotas(3)});
    f.show();
    f.btnCalcularClick();
    EXPECT_FALSE(f.gbStatus->isHidden());
    EXPECT_FALSE(f.btnCalcular->isEnabled());
    ASSERT_TRUE(EsperarTrabalho(f));
    // The whole list is compared, which fixes the order of the steps as well as their text:
    // curves, stages, calculation, end.
    EXPECT_EQ(Linhas(f), (QStringList{
        QStringLiteral("Lendo curvas de descarga..."),
        QStringLiteral("Lendo cotas da série 58300001..."),
        QStringLiteral("Calculando vazões da série 58300001..."),
        QStringLiteral("Fim do cálculo."),
    }));
    EXPECT_TRUE(f.btnCalcular->isEnabled());
    EXPECT_FALSE(f.btnParar->isEnabled());
    EXPECT_TRUE(f.meInicio->isEnabled());
    EXPECT_TRUE(f.lblEstacaoCodigo->text().isEmpty());
    // One row of discharges for each of the three stage months.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE Importado = 2")).toInt(), 3);
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT MetodoObtencaoVazoes FROM Vazoes")).toInt(), 1);

    // A second run keeps the memo and adds records beside the first ones.
    f.btnCalcularClick();
    ASSERT_TRUE(EsperarTrabalho(f));
    // Four lines from each run make eight, and below three rows from each run make six.
    EXPECT_EQ(Linhas(f).size(), 8);
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE Importado = 2")).toInt(), 6);

    Capturar(f, QStringLiteral("FormCalcVazoesCurvaDescarga.png"));
}

TEST_F(DialogoCurva, PararEFecharDuranteUmaExecucao)
{
    const TBSerieInfo curva = Curva();
    // Thirty years of months keep the run going long enough for the stop to arrive first. With a
    // few months it could end normally and the abort line would not appear.
    const TBSerieInfo cotas = Cotas(360);
    {
        TFormCalcVazoesCurvaDescarga f;
        f.DefinirSeries(0, {curva});
        f.DefinirSeries(1, {cotas});
        f.btnCalcularClick();
        ASSERT_TRUE(f.Rodando());
        f.btnPararClick();
        // btnPararClick only asks for the stop, so the end still has to be awaited.
        ASSERT_TRUE(EsperarTrabalho(f));
        EXPECT_EQ(Linhas(f).last(), QStringLiteral("Cálculo abortado."));
        // Where the run stops depends on timing, so only an upper bound can be checked.
        EXPECT_LT(b->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes")).toInt(), 360);
        EXPECT_TRUE(f.btnCalcular->isEnabled());
    }
    TFormCalcVazoesCurvaDescarga f;
    f.DefinirSeries(0, {curva});
    f.DefinirSeries(1, {cotas});
    f.show();
    f.btnCalcularClick();
    ASSERT_TRUE(f.Rodando());
    f.btnFechar->click();  // "&Fechar" during the run: stopped, not run to its end
    // There is no wait before this check: the click itself must return with the run already over.
    EXPECT_FALSE(f.Rodando());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    // Closing does not destroy f, a local of the test, so its memo can still be read.
    EXPECT_EQ(Linhas(f).last(), QStringLiteral("Cálculo abortado."));
}

// Needs no fixture: the codes are looked up without a dialog or a database being set up here.
TEST(DespachoFerramentas, CodigosRegistrados)
{
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuCalcVazoesCurvaDescarga));
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuCalcVazoesCurvaDescarga24));
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuCalcCotaCurvaDescarga));
}
