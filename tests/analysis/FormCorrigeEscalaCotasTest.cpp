// The gauge scale correction dialog offscreen: "&Corrigir" state, the checks
// in order, one run, closing during a run and the explorer's function code.
#include "shell/BancoSeriesTeste.h"
#include "common/CaixasGravadas.h"
#include "common/CasosTeste.h"
#include "common/EventosTeste.h"
#include "common/LocaleTeste.h"

#include "core/Pastas.h"
#include "core/RegistrosSeries.h"
#include "data/DArmazenador.h"
#include "shell/EditMascara.h"
#include "analysis/FormCorrigeEscalaCotas.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Adds a correction to stored stages between two dates through the dialog and checks the outcome
// in the Cotas table. Meses writes constant stages of 100 and returns the series entry that the
// tests put in grid 0; period and correction are then typed in. The tests cover refused input and
// a complete run, closing the window during a run, and a run held up by another connection's lock.
// A result is read from the table only after the run has ended.
constexpr int EST_ESCALA = 58300001;

// Saves n consecutive months from January 2001 and describes them. The entry has no start or end
// date, so the tests type the period themselves.
TBSerieInfo Meses(int n)
{
    // dono keeps the records alive while lista, which holds only bare pointers, is being saved.
    std::vector<std::unique_ptr<TBCotas>> dono;
    QList<TBRegistro *> lista;
    for (int i = 0; i < n; ++i) {
        auto c = std::make_unique<TBCotas>();
        c->EstacaoCodigo = EST_ESCALA;
        c->NivelConsistencia = NIVEL_BRUTO;
        c->Importado = AREA_PERMANENTE;
        // For i = 239 this gives month 1 + 11 = 12 and year 2001 + 19 = 2020, the last month of
        // the 240 used below.
        c->Data = CodificarData(1, 1 + i % 12, 2001 + i / 12);
        // The same value on each day makes a corrected day stand out, and 28 days fit in any
        // month.
        for (int d = 1; d <= 28; ++d)
            c->SetCota(d, 100), c->SetCotaStatus(d, STATUS_REAL);
        lista << c.get();
        dono.push_back(std::move(c));
    }
    Banco()->CriarArmazenador(tregCotas)->SalvarVarios(lista);
    TBSerieInfo s;
    s.TipoRegistro = tregCotas;
    s.Pasta = AREA_PERMANENTE;
    s.EstacaoCodigo = EST_ESCALA;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.MediaDiaria = 1;
    return s;
}

}  // namespace

TEST(DialogoCorrecao, ChecagensEmOrdemEUmaExecucao)
{
    TBancoSeriesTeste b;
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TCaixasGravadas caixas;
    TFormCorrigeEscalaCotas f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Corrigir Escala de Cotas"));
    EXPECT_EQ(f.gbParametros->title(), QStringLiteral("Parâmetros do correção"));
    EXPECT_EQ(f.btnCorrigir->text(), QStringLiteral("&Corrigir"));
    EXPECT_FALSE(f.btnCorrigir->isEnabled());
    f.DefinirSeries(0, {Meses(3)});
    // Both ends fall inside a month, so days just outside the period share a record with corrected
    // days.
    f.meInicio->DefinirTexto(QStringLiteral("15/01/2001"));
    f.meFim->DefinirTexto(QStringLiteral("10/02/2001"));
    EXPECT_FALSE(f.btnCorrigir->isEnabled());  // no correction yet
    f.edtCorrecao->setText(QStringLiteral("-12"));
    EXPECT_TRUE(f.btnCorrigir->isEnabled());

    // The first two cases also carry a bad correction, yet only the date message may appear. That
    // fixes the order: valid dates, then start before end, then the correction. In the last case
    // 1.5 is refused because the Brazilian locale set above writes decimals with a comma.
    struct Caso {
        QString inicio, fim, correcao, mensagem;
    } casos[] = {
        {QStringLiteral("32/01/2001"), QStringLiteral("10/02/2001"), QStringLiteral("x"),
         QStringLiteral("O dado \"Início\" deve ser uma data válida.")},
        {QStringLiteral("10/02/2001"), QStringLiteral("10/02/2001"), QStringLiteral("x"),  // one day refused
         QStringLiteral("O dado \"Início\" deve ser menor que \"Fim\".")},
        {QStringLiteral("15/01/2001"), QStringLiteral("10/02/2001"), QStringLiteral("1.5"),
         QStringLiteral("O dado \"Correção\" deve ser um valor numérico válido. Use o formato 1,5.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        f.meInicio->DefinirTexto(c.inicio);
        f.meFim->DefinirTexto(c.fim);
        f.edtCorrecao->setText(c.correcao);
        caixas.chamadas.clear();
        // The slot is called directly, so the checks run whatever the state of the button.
        f.btnCalcularClick();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].mensagem, c.mensagem);
        EXPECT_FALSE(f.Rodando());
    }
    f.meInicio->DefinirTexto(QStringLiteral("15/01/2001"));
    f.meFim->DefinirTexto(QStringLiteral("10/02/2001"));
    f.edtCorrecao->setText(QStringLiteral("-12"));
    f.btnCalcularClick();
    // The correction cannot be edited while the run is using it; it is enabled again after the
    // end.
    EXPECT_FALSE(f.edtCorrecao->isEnabled());
    ASSERT_TRUE(EsperarTrabalho(f));
    const QStringList linhas = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    // Guards the index size() - 2 below, which needs enough lines.
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[linhas.size() - 2], QStringLiteral("Fim da correção."));
    // The memo ends with a line break, so the split leaves an empty last element.
    EXPECT_EQ(linhas.last(), QString());
    EXPECT_TRUE(f.edtCorrecao->isEnabled());
    // Both ends of the period are included: 15 January and 10 February become 100 - 12 = 88, while
    // 14 January and 11 February keep 100. Each month is one record dated on its first day, with
    // one column for each day.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT Cota14 FROM Cotas WHERE Data = '2001-01-01 00:00:00'")).toDouble(), 100.0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT Cota15 FROM Cotas WHERE Data = '2001-01-01 00:00:00'")).toDouble(), 88.0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT Cota10 FROM Cotas WHERE Data = '2001-02-01 00:00:00'")).toDouble(), 88.0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT Cota11 FROM Cotas WHERE Data = '2001-02-01 00:00:00'")).toDouble(), 100.0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM Cotas")).toInt(), 3);  // in place
}

TEST(DialogoCorrecao, FecharDuranteUmaExecucao)
{
    TBancoSeriesTeste b;
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TFormCorrigeEscalaCotas f;
    // 240 months reach December 2020 and so fill the period typed below, which gives the run
    // enough work to be interrupted.
    f.DefinirSeries(0, {Meses(240)});
    f.meInicio->DefinirTexto(QStringLiteral("01/01/2001"));
    f.meFim->DefinirTexto(QStringLiteral("31/12/2020"));
    f.edtCorrecao->setText(QStringLiteral("1"));
    f.show();
    f.btnCalcularClick();
    // The close stops the run and waits for its end: whatever the machine's
    // speed, the window is idle when the click returns.
    f.btnFechar->click();
    EXPECT_FALSE(f.Rodando());
    const QStringList linhas = f.memMsg->toPlainText().split(QLatin1Char('\n'));
    // Either message is accepted, because the run may have ended just before the stop arrived.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Correção abortada.")) ||
                linhas.contains(QStringLiteral("Fim da correção.")));
    EXPECT_TRUE(Despacho::ExisteFuncao(tfuCorrigeEscalaCotas));
}

// Another program holds the database file while the correction runs: the
// worker's connection writes "Aguardando outro usuário..." once in the memo,
// never before two seconds of waiting (no box); "Parar" ends the wait and the
// run with nothing written. The line and the end are waited for; the time
// allowed only guards against a hang.
TEST(DialogoCorrecao, EsperaPorOutroProgramaNoMemoEParar)
{
    TBancoSeriesTeste b;
    TLocaleGuardado locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TCaixasGravadas caixas;
    TFormCorrigeEscalaCotas f;
    // The months are saved before the lock is taken, since this write would itself have to wait
    // for it.
    f.DefinirSeries(0, {Meses(2)});
    f.meInicio->DefinirTexto(QStringLiteral("15/01/2001"));
    f.meFim->DefinirTexto(QStringLiteral("10/02/2001"));
    f.edtCorrecao->setText(QStringLiteral("-12"));
    auto outro = Banco()->NovaConexao();
    // Held until after the run has ended, so the worker gets no chance to write.
    outro->IniciarTransacao();  // BEGIN IMMEDIATE: the file's write lock

    const QString aguardando = QStringLiteral("Aguardando outro usuário...");
    // Reads the memo anew at each call, as lines arrive while the test waits.
    const auto linhas = [&] { return f.memMsg->toPlainText().split(QLatin1Char('\n')); };
    // Started before the run: it counts at least the worker's own wait.
    QElapsedTimer relogio;
    relogio.start();
    f.btnCalcularClick();
    // The wait also ends if the run does, so a run that finishes without the message fails at the
    // next assertion instead of using up the time allowed.
    ASSERT_TRUE(Esperar([&] { return linhas().contains(aguardando) || !f.Rodando(); }))
        << "neither the wait's line nor the run's end came";
    const qint64 ms = relogio.elapsed();
    ASSERT_TRUE(linhas().contains(aguardando)) << f.memMsg->toPlainText().toStdString();
    // The limit is 1900 ms, 100 ms below the two seconds, to leave room for timer inaccuracy.
    EXPECT_GE(ms, 1900) << "the wait was told before two seconds";
    // The message alone ends nothing: the run is still waiting and can be stopped.
    EXPECT_TRUE(f.Rodando());
    EXPECT_TRUE(f.btnParar->isEnabled());
    f.btnParar->click();
    ASSERT_TRUE(EsperarTrabalho(f)) << "the stopped run did not end";
    // Counted after the end, so a message repeated during the wait would show up here.
    EXPECT_EQ(linhas().count(aguardando), 1);
    EXPECT_TRUE(linhas().contains(QStringLiteral("Correção abortada."))) << f.memMsg->toPlainText().toStdString();
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    // The lock is released only now, so the run ended because of the stop and not because the file
    // became free.
    outro->CancelarTransacao();
    // These two days lie inside the period and would read 88 if the correction had been written.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT Cota15 FROM Cotas WHERE Data = '2001-01-01 00:00:00'")).toDouble(), 100.0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT Cota10 FROM Cotas WHERE Data = '2001-02-01 00:00:00'")).toDouble(), 100.0);
}
