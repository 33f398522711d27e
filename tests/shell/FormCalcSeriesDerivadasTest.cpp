// The dialogs of the series-deriving tools offscreen: discharge by weighted
// sum and by transfer, daily rainfall totals and daily-mean stage; each runs
// once on its worker, and the explorer knows their function codes.
#include "BancoSeriesTeste.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/LocaleTeste.h"

#include "core/Pastas.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "shell/EditMascara.h"
#include "shell/FormCalcChuvasDiarias.h"
#include "shell/FormCalcCotasMedias.h"
#include "shell/FormCalcVazoesSoma.h"
#include "shell/FormCalcVazoesTransferencia.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// EST_C is the station that receives the calculated discharge, while EST_A and EST_B supply the
// source series. The tests repeat these codes as literals in SQL text and in expected messages, so
// a changed value must be changed there too.
constexpr int EST_A = 58100000, EST_B = 58200000, EST_C = 58300000;

// The helpers write through Banco() and the tests read back through b->Valor, so both must reach
// the same database. Each dialog is a local of its test body and is therefore destroyed before
// TearDown releases b.
class DialogoDerivadas : public ::testing::Test {
protected:
    void SetUp() override { b = std::make_unique<TBancoSeriesTeste>(); }
    void TearDown() override { b.reset(); }

    // The record's own TipoRegistro picks the storer, so one helper saves stations, discharge,
    // rainfall and stage alike.
    static void Salvar(TBRegistro &r) { Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r); }

    static void Estacao(int codigo, double area)
    {
        TBEstacao e;
        e.Importado = AREA_PERMANENTE;
        e.Codigo = codigo;
        e.Nome = QStringLiteral("E%1").arg(codigo);
        e.AreaDrenagem = area;
        Salvar(e);
    }

    // Months of daily discharge from January 2001, every day `valor`.
    static TBSerieInfo Vazoes(int estacao, int meses, double valor)
    {
        // One record holds one month. The month is 1 + i with the year fixed at 2001, so meses
        // must stay between 1 and 12.
        for (int i = 0; i < meses; ++i) {
            TBVazoes v;
            v.EstacaoCodigo = estacao;
            v.NivelConsistencia = NIVEL_BRUTO;
            v.Importado = AREA_PERMANENTE;
            v.Data = CodificarData(1, 1 + i, 2001);
            // Days count from 1 and stop at the month's real length, so February fills 28. The
            // comma joins both setters into one loop body, giving each value its status.
            for (int d = 1; d <= DiasNoMes(1 + i, 2001); ++d)
                v.SetVazao(d, valor), v.SetVazaoStatus(d, STATUS_REAL);
            Salvar(v);
        }
        // The descriptor must name the same station, level and area as the rows just saved, since
        // it is what the dialog gets to find them by. Fim is the first day of the last month, not
        // its last day: three months give 1 January to 1 March.
        TBSerieInfo s;
        s.TipoRegistro = tregVazoes;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = estacao;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.MediaDiaria = 1;
        s.Inicio = CodificarData(1, 1, 2001);
        s.Fim = CodificarData(1, meses, 2001);
        return s;
    }

    // The test occupies the GUI thread, so it has to pump events itself while the tool runs;
    // merely blocking would hold back anything queued for the dialog. The final processEvents
    // delivers what was posted as the run ended. The result is false if the deadline passes with
    // the tool still running, hence the ASSERT_TRUE in the callers before they look at results.
    static bool Esperar(TFormFerramenta &f, int ms = 30000)
    {
        QDeadlineTimer prazo(ms);
        while (f.Rodando() && !prazo.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
        return !f.Rodando();
    }
    // An empty log yields a list with one empty string, not an empty list.
    static QStringList Linhas(TFormFerramenta &f) { return f.memMsg->toPlainText().split(QLatin1Char('\n')); }
    // The leading :: is essential: without it the call would resolve to this member and recurse
    // without end.
    static void Capturar(QWidget &w, const QString &nome) { ::Capturar(w, nome + QStringLiteral(".png")); }

    std::unique_ptr<TBancoSeriesTeste> b;
    // Built with the fixture, thus before SetUp and before any dialog exists. The tests type and
    // expect decimal commas, such as "0,5".
    TLocaleGuardado locale{QLocale(QLocale::Portuguese, QLocale::Brazil)};
};

}  // namespace

TEST_F(DialogoDerivadas, SomaEstacaoGradeEPeriodo)
{
    TFormCalcVazoesSoma f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Calcular Vazões por Soma"));
    EXPECT_EQ(f.chkDiretoPermanente->text(),
              QStringLiteral("Armazenar vazões calculadas na área de \"Registros Permanentes\""));
    EXPECT_EQ(f.tsgSeriesSoma->horizontalHeaderItem(0)->text(), QStringLiteral("Coeficiente"));
    EXPECT_EQ(f.tsgSeriesSoma->horizontalHeaderItem(1)->text(), QStringLiteral("Série"));
    EXPECT_FALSE(f.btnCalcular->isEnabled());
    f.DefinirEstacao(EST_C, QStringLiteral("PONTE"));
    EXPECT_EQ(f.pnlSerieCalc->text(), QStringLiteral("58300000 (PONTE)"));
    EXPECT_FALSE(f.btnCalcular->isEnabled());
    // The period becomes the union of the series: January to February and January to March give
    // 01/2001 to 03/2001.
    f.DefinirSeriesSoma({Vazoes(EST_A, 2, 10.0), Vazoes(EST_B, 3, 5.5)});
    ASSERT_EQ(f.tsgSeriesSoma->rowCount(), 2);
    // A new row starts with coefficient 1, and only the series column is checked to be read-only.
    EXPECT_EQ(f.tsgSeriesSoma->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.tsgSeriesSoma->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(f.meInicio->TextoMascara(), QStringLiteral("01/2001"));
    EXPECT_EQ(f.meFim->TextoMascara(), QStringLiteral("03/2001"));
    EXPECT_TRUE(f.btnCalcular->isEnabled());
    // An entry without a code clears the station and disables "&Calcular".
    f.DefinirEstacao(NULO_INT, QString());
    EXPECT_TRUE(f.pnlSerieCalc->text().isEmpty());
    EXPECT_FALSE(f.btnCalcular->isEnabled());
}

TEST_F(DialogoDerivadas, SomaRecusaCoeficientesEMesmoMes)
{
    TCaixasGravadas caixas;
    TFormCalcVazoesSoma f;
    f.DefinirEstacao(EST_C, QStringLiteral("PONTE"));
    const TBSerieInfo a = Vazoes(EST_A, 2, 10.0);
    f.DefinirSeriesSoma({a});
    const QString desc = a.Descricao();
    // Each case sets all three inputs, so none depends on the one before. The second has two
    // faults, a bad coefficient and equal months, and expects only the coefficient message; the
    // third keeps the equal months with a valid "1,5", so the period check is reached.
    struct Caso {
        QString coeficiente, inicio, fim, mensagem;
    } casos[] = {
        {QStringLiteral(" "), QStringLiteral("01/2001"), QStringLiteral("02/2001"),
         QStringLiteral("O coeficiente da série \"") + desc + QStringLiteral("\" não pode estar vazio.")},
        {QStringLiteral("1,5x"), QStringLiteral("01/2001"), QStringLiteral("01/2001"),  // coefficients first
         QStringLiteral("O coeficiente da série \"") + desc
             + QStringLiteral("\" deve ser um valor numérico válido. Use o formato 1234,5.")},
        {QStringLiteral("1,5"), QStringLiteral("01/2001"), QStringLiteral("01/2001"),
         QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\".")},
    };
    for (const Caso &c : casos) {
        f.tsgSeriesSoma->item(0, 0)->setText(c.coeficiente);
        f.meInicio->DefinirTexto(c.inicio);
        f.meFim->DefinirTexto(c.fim);
        // Cleared for each case so that the count of one covers this click alone; the ASSERT then
        // protects the access to element 0.
        caixas.chamadas.clear();
        f.btnCalcularClick();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].mensagem, c.mensagem);
        EXPECT_EQ(caixas.chamadas[0].titulo, QStringLiteral("Dado Inválido"));
        EXPECT_FALSE(f.Rodando());
        // The form is never shown here, so isVisible would be false regardless; isHidden tells
        // whether the group itself was left hidden.
        EXPECT_TRUE(f.gbStatus->isHidden());
    }
    // A successful run with the permanent-area box unticked stores rows with Importado = 2, so a
    // count of zero shows that no refused click wrote anything.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE Importado = 2")).toInt(), 0);
}

TEST_F(DialogoDerivadas, SomaUmaExecucao)
{
    TFormCalcVazoesSoma f;
    f.DefinirEstacao(EST_C, QStringLiteral("PONTE"));
    f.DefinirSeriesSoma({Vazoes(EST_A, 2, 10.0), Vazoes(EST_B, 2, 5.5)});
    f.tsgSeriesSoma->item(0, 0)->setText(QStringLiteral("0,5"));
    f.tsgSeriesSoma->item(1, 0)->setText(QStringLiteral("-1"));
    f.show();
    f.btnCalcularClick();
    // These checks come before any event is pumped, so the click itself must reveal the status
    // group and lock the selection buttons.
    EXPECT_FALSE(f.gbStatus->isHidden());
    EXPECT_FALSE(f.btnEscolherSeriesSoma->isEnabled());
    EXPECT_FALSE(f.btnEscolherSerieCalc->isEnabled());
    ASSERT_TRUE(Esperar(f));
    // The whole log is compared, so the order matters too: series are read in grid row order.
    EXPECT_EQ(Linhas(f), (QStringList{
                             QStringLiteral("Lendo vazões da série 58100000..."),
                             QStringLiteral("Lendo vazões da série 58200000..."),
                             QStringLiteral("Calculando as vazões..."),
                             QStringLiteral("Fim do cálculo."),
                         }));
    EXPECT_TRUE(f.btnEscolherSeriesSoma->isEnabled());
    EXPECT_TRUE(f.lblData->text().isEmpty());
    // One row per month, January and February. Method 3 marks the sum, whereas the transfer test
    // expects 2.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE EstacaoCodigo = 58300000 AND Importado = 2 "
                                      "AND MetodoObtencaoVazoes = 3")).toInt(), 2);
    // 0.5 x 10 + (-1) x 5.5 = -0.5, so a negative result is stored as it is, not clipped to zero.
    EXPECT_DOUBLE_EQ(b->Valor(QStringLiteral("SELECT Vazao01 FROM Vazoes WHERE EstacaoCodigo = 58300000 "
                                             "AND Data = '2001-01-01 00:00:00'")).toDouble(), -0.5);
    Capturar(f, QStringLiteral("FormCalcVazoesSoma"));
}

TEST_F(DialogoDerivadas, TransferenciaEntradasPeriodoEExecucao)
{
    // The target's area, 80, lies between the upstream 60 and the downstream 100, which lets the
    // transfer interpolate. The stations must be saved before the run, as their areas are read
    // first.
    Estacao(EST_C, 80);
    Estacao(EST_A, 100);
    Estacao(EST_B, 60);
    TFormCalcVazoesTransferencia f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Calcular Vazões por Transferência"));
    f.DefinirEstacao(EST_C, QStringLiteral("SEM POSTO"));
    EXPECT_FALSE(f.btnCalcular->isEnabled());
    // Upstream first: its period fills the fields.
    f.DefinirSeries(TFormCalcVazoesTransferencia::GRADE_MONTANTE, {Vazoes(EST_B, 2, 10.0)});
    EXPECT_EQ(f.meInicio->TextoMascara(), QStringLiteral("01/2001"));
    EXPECT_EQ(f.meFim->TextoMascara(), QStringLiteral("02/2001"));
    EXPECT_FALSE(f.btnCalcular->isEnabled());  // no downstream series yet
    // The downstream series widens the period: union of both.
    f.DefinirJusante({Vazoes(EST_A, 3, 30.0)});
    EXPECT_FALSE(f.pnlSerieJusante->text().isEmpty());
    EXPECT_EQ(f.meInicio->TextoMascara(), QStringLiteral("01/2001"));
    EXPECT_EQ(f.meFim->TextoMascara(), QStringLiteral("03/2001"));
    EXPECT_TRUE(f.btnCalcular->isEnabled());

    TCaixasGravadas caixas;
    f.meFim->DefinirTexto(QStringLiteral("01/2001"));
    f.btnCalcularClick();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\"."));
    EXPECT_FALSE(f.Rodando());

    // March is put back on purpose: only the downstream series covers it, which exercises a month
    // with incomplete input.
    f.meFim->DefinirTexto(QStringLiteral("03/2001"));
    f.show();
    f.btnCalcularClick();
    EXPECT_FALSE(f.btnEscolherSerieJusante->isEnabled());
    ASSERT_TRUE(Esperar(f));
    // Areas are read for the target, then downstream, then upstream. The series follow the same
    // downstream-first order, although the upstream one was entered first.
    EXPECT_EQ(Linhas(f), (QStringList{
                             QStringLiteral("Lendo área de drenagem da estação 58300000..."),
                             QStringLiteral("Lendo área de drenagem da estação 58100000..."),
                             QStringLiteral("Lendo área de drenagem da estação 58200000..."),
                             QStringLiteral("Lendo vazões da série 58100000..."),
                             QStringLiteral("Lendo vazões da série 58200000..."),
                             QStringLiteral("Calculando as vazões..."),
                             QStringLiteral("Fim do cálculo."),
                         }));
    EXPECT_TRUE(f.btnEscolherSerieJusante->isEnabled());
    // 10 + (30 - 10) x (80 - 60)/(100 - 60) = 20; March has no upstream month.
    EXPECT_DOUBLE_EQ(b->Valor(QStringLiteral("SELECT Vazao01 FROM Vazoes WHERE EstacaoCodigo = 58300000 "
                                             "AND Data = '2001-01-01 00:00:00'")).toDouble(), 20.0);
    // Three rows, not two: March still gets its record, and the next check finds its first day
    // null.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM Vazoes WHERE EstacaoCodigo = 58300000 "
                                      "AND MetodoObtencaoVazoes = 2")).toInt(), 3);
    EXPECT_TRUE(b->Valor(QStringLiteral("SELECT Vazao01 FROM Vazoes WHERE EstacaoCodigo = 58300000 "
                                        "AND Data = '2001-03-01 00:00:00'")).isNull());
    Capturar(f, QStringLiteral("FormCalcVazoesTransferencia"));
}

TEST_F(DialogoDerivadas, ChuvasDiariasUmaExecucao)
{
    TBChuvas2 c;
    c.EstacaoCodigo = 2345001;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Importado = AREA_PERMANENTE;
    c.Data = CodificarData(1, 1, 2001);
    // Two readings of 1.0 on each day, so every daily total should be 2.0.
    for (int d = 1; d <= 31; ++d)
        for (int l = 1; l <= 2; ++l)
            c.SetChuva(l, d, 1.0), c.SetChuvaStatus(l, d, STATUS_REAL);
    Salvar(c);
    TBSerieInfo s;
    s.TipoRegistro = tregChuvas2;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = 2345001;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.Inicio = s.Fim = c.Data;
    TFormCalcChuvasDiarias f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Calcular Chuvas Diárias"));
    // The grid's model carries the union type, while the series handed over below is of type
    // tregChuvas2.
    EXPECT_EQ(f.Grade(0).Modelo.TipoRegistro, tregUniaoChuvas);
    EXPECT_EQ(f.Grade(0).Modelo.TotalDiario, 0);
    f.DefinirSeries(0, {s});
    // The same month as start and end is taken.
    EXPECT_EQ(f.meInicio->TextoMascara(), f.meFim->TextoMascara());
    // With the box ticked the result is expected under Importado = 0 instead of 2.
    f.chkDiretoPermanente->setChecked(true);
    f.btnCalcularClick();
    ASSERT_TRUE(Esperar(f));
    // The log pads station codes to eight digits: 2345001 appears as 02345001.
    EXPECT_EQ(Linhas(f), (QStringList{
                             QStringLiteral("Lendo chuvas da série 02345001..."),
                             QStringLiteral("Calculando totais diários de chuva da série 02345001..."),
                             QStringLiteral("Fim do cálculo."),
                         }));
    EXPECT_DOUBLE_EQ(b->Valor(QStringLiteral("SELECT Chuva02 FROM Chuvas WHERE EstacaoCodigo = 2345001 "
                                             "AND Importado = 0")).toDouble(), 2.0);
}

TEST_F(DialogoDerivadas, CotasMediasUmaExecucao)
{
    // Two records for the same station, month and level, told apart by Hora, which is a fraction
    // of a day: 7 / 24.0 is about 0.29 and 17 / 24.0 about 0.71. Integer division would make both
    // 0.
    for (int h : {7, 17}) {
        TBCotas c;
        c.EstacaoCodigo = EST_A;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.Importado = AREA_PERMANENTE;
        c.Data = CodificarData(1, 1, 2001);
        c.Hora = h / 24.0;
        c.MediaDiaria = 0;
        for (int d = 1; d <= 31; ++d)
            c.SetCota(d, h == 7 ? 120 : 130), c.SetCotaStatus(d, STATUS_REAL);
        Salvar(c);
    }
    TBSerieInfo s;
    s.TipoRegistro = tregCotas;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = EST_A;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = 0;
    s.Inicio = s.Fim = CodificarData(1, 1, 2001);
    TFormCalcCotasMedias f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Calcular Cotas Médias"));
    EXPECT_EQ(f.Grade(0).Modelo.TipoRegistro, tregUniaoCotas);
    EXPECT_EQ(f.Grade(0).Modelo.MediaDiaria, 0);
    // Start and end are the same month here as well, and the run is expected to go ahead, unlike
    // in the sum and transfer dialogs.
    f.DefinirSeries(0, {s});
    f.btnCalcularClick();
    ASSERT_TRUE(Esperar(f));
    EXPECT_EQ(Linhas(f), (QStringList{
                             QStringLiteral("Lendo cotas da série 58100000..."),
                             QStringLiteral("Calculando cotas médias da série 58100000..."),
                             QStringLiteral("Fim do cálculo."),
                         }));
    // (120 + 130) / 2 = 125. MediaDiaria = 1 keeps the source records, saved with 0, out of the
    // query.
    EXPECT_DOUBLE_EQ(b->Valor(QStringLiteral("SELECT Cota15 FROM Cotas WHERE MediaDiaria = 1 AND Importado = 2"))
                         .toDouble(),
                     125.0);
}

// A plain TEST, since looking up the codes needs neither database nor dialog. The streamed code
// identifies which one failed.
TEST(DespachoFerramentasDerivadas, CodigosRegistrados)
{
    for (int codigo : {tfuCalcVazoesTransferencia, tfuCalcVazoesSoma, tfuCalcCotasMedias, tfuCalcChuvasDiarias})
        EXPECT_TRUE(Despacho::ExisteFuncao(codigo)) << codigo;
}
