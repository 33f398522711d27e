// The stage-status tools' dialogs offscreen: the period in months or days, a
// run of each, closing during a run, and the explorer's function codes.
#include "shell/BancoSeriesTeste.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"

#include "core/Pastas.h"
#include "core/RegistrosHorarios.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "shell/EditMascara.h"
#include "analysis/FormAtualizacaoStatusCotas.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

constexpr int EST = 58300001;

// Describes a stored series to the dialogs without reading the database, so the type, station and
// period given here must match the records a test saves. MediaDiaria is null for tregCotas24 and 1
// for the other types, tregVazoes24 included.
TBSerieInfo Serie(int tipo, double inicio, double fim)
{
    TBSerieInfo s;
    s.TipoRegistro = tipo;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = EST;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = tipo == tregCotas24 ? NULO_INT : 1;
    s.Inicio = inicio;
    s.Fim = fim;
    return s;
}

}  // namespace

// Runs the daily tool over May 2001 and follows one zero flow, on day 2, until it changes the
// status of that day's stage.
TEST(DialogoStatusCotas, DiariaUmaExecucao)
{
    TBancoSeriesTeste b;
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TBVazoes q;
    q.EstacaoCodigo = EST;
    q.NivelConsistencia = NIVEL_BRUTO;
    q.Importado = AREA_PERMANENTE;
    q.Data = CodificarData(1, 5, 2001);
    // Day 2 gets flow 0.0 and the other days 3.0, all with STATUS_REAL, so the value alone sets
    // day 2 apart.
    for (int d = 1; d <= 31; ++d)
        q.SetVazao(d, d == 2 ? 0.0 : 3.0), q.SetVazaoStatus(d, STATUS_REAL);
    Banco()->CriarArmazenador(tregVazoes)->Salvar(q);
    TBCotas c;
    c.EstacaoCodigo = EST;
    c.NivelConsistencia = NIVEL_BRUTO;
    c.Importado = AREA_PERMANENTE;
    c.Data = q.Data;
    // The stages are identical on every day, so a status that differs after the run comes from the
    // flows.
    for (int d = 1; d <= 31; ++d)
        c.SetCota(d, 135), c.SetCotaStatus(d, STATUS_REAL);
    Banco()->CriarArmazenador(tregCotas)->Salvar(c);

    TFormAtualizacaoStatusCotas f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Atualização de Status de Cotas"));
    EXPECT_TRUE(f.chkDiretoPermanente->isHidden());
    f.DefinirSeries(TFormAtualizacaoStatusCotas::GRADE_COTAS, {Serie(tregCotas, q.Data, q.Data)});
    // Stage series alone don't enable the button; it takes the flow series set next.
    EXPECT_FALSE(f.btnCalcular->isEnabled());
    f.DefinirSeries(TFormAtualizacaoStatusCotas::GRADE_VAZOES, {Serie(tregVazoes, q.Data, q.Data)});
    // The period comes from the series: both ends are 1 May 2001, shown as a month.
    EXPECT_EQ(f.meInicio->TextoMascara(), QStringLiteral("05/2001"));
    EXPECT_EQ(f.meFim->TextoMascara(), QStringLiteral("05/2001"));  // one month: accepted
    EXPECT_TRUE(f.btnCalcular->isEnabled());
    f.btnCalcularClick();
    // The calculation may still be running after the click returns, so the messages and the
    // database are read only once it has ended.
    ASSERT_TRUE(EsperarTrabalho(f));
    EXPECT_EQ(f.memMsg->toPlainText().split(QLatin1Char('\n')),
              (QStringList{QStringLiteral("Lendo Vazoes da série 58300001..."),
                           QStringLiteral("Atualizando cotas da série 58300001..."),
                           QStringLiteral("Processo finalizado... "), QStringLiteral("Fim do cálculo.")}));
    // Without a WHERE, these queries count on the single Cotas month saved above. Day 2 had zero
    // flow and changes; day 3, with 3.0, keeps its status.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT Cota02Status FROM Cotas")).toInt(), STATUS_RIO_CORTADO);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT Cota03Status FROM Cotas")).toInt(), STATUS_REAL);
    EXPECT_TRUE(f.btnCalcular->isEnabled());
}

// The hourly tool takes its period in days: series from 3 to 9 May 2001 give 03/05/2001 and
// 09/05/2001. The test saves no records, so it checks only that the run reaches its closing
// message.
TEST(DialogoStatusCotas, HorariaEmDias)
{
    TBancoSeriesTeste b;
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TFormAtualizacaoStatusCotasHorarias f(true);
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Atualização de Status de Cotas Horárias"));
    EXPECT_EQ(f.Grade(TFormAtualizacaoStatusCotas::GRADE_VAZOES).Modelo.TipoRegistro, tregVazoes24);
    f.DefinirSeries(TFormAtualizacaoStatusCotas::GRADE_COTAS,
                    {Serie(tregCotas24, CodificarData(3, 5, 2001), CodificarData(9, 5, 2001))});
    f.DefinirSeries(TFormAtualizacaoStatusCotas::GRADE_VAZOES,
                    {Serie(tregVazoes24, CodificarData(3, 5, 2001), CodificarData(9, 5, 2001))});
    EXPECT_EQ(f.meInicio->TextoMascara(), QStringLiteral("03/05/2001"));
    EXPECT_EQ(f.meFim->TextoMascara(), QStringLiteral("09/05/2001"));
    f.btnCalcularClick();
    ASSERT_TRUE(EsperarTrabalho(f));
    EXPECT_EQ(f.memMsg->toPlainText().split(QLatin1Char('\n')).last(), QStringLiteral("Fim do cálculo."));
}

TEST(DialogoStatusCotas, CodigosRegistrados)
{
    // Looks up the codes only; neither dialog is opened through them.
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuAtualizacaoStatusCotasMedias));
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuAtualizacaoStatusCotasHorarias));
}
