// The daily stage and discharge editors offscreen on an SQLite database:
// opening through the explorer's dispatch, the station header, the month step
// with the save question, the save road, the text copy and the reports.
#include "core/Acompanhamento.h"
#include "charts/AdaptadorGrafico.h"
#include <QTabWidget>
#include <QChart>
#include "common/CapturasTeste.h"
#include "common/CasosTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DConsulta.h"
#include "common/UsuarioTeste.h"
#include "editors/FormChuvas.h"
#include "editors/FormClima.h"
#include "editors/FormCotas.h"
#include "editors/FormHorariaDiaria.h"
#include "editors/FormVazoes.h"
#include "shell/Aplicacao.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"
#include "shell/EditMascara.h"
#include "shell/FormDados.h"
#include "shell/logic/RepDados.h"

#include <QApplication>
#include <QClipboard>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

namespace {

// Fixture that writes months to the test database and opens them through the dispatch. Mes stores
// a record and returns its id, AbrirPeloDespacho loads that id and hands back the window found by
// Aberto. The window's hourly-or-daily question is rerouted to perguntas and escolha, so it is
// answered at once and leaves a trace the tests can check.
class EditoresDiarios : public TJanelasEditoresTeste {
protected:
    // A stored month of stage (values 300 + day) or discharge (value day / 2).
    double Mes(TTipoRegistro tipo, int mes, int ano, double base = 300)
    {
        std::unique_ptr<TBRegistro> r = Despacho::NovoRegistro(tipo);
        // The cast is unchecked, so tipo must be a type whose record derives from
        // TBMedicaoCotaVazao; the tests pass only tregCotas and tregVazoes.
        auto &m = static_cast<TBMedicaoCotaVazao &>(*r);
        m.EstacaoCodigo = 12340000;
        m.NivelConsistencia = NIVEL_BRUTO;
        m.Importado = AREA_PERMANENTE;
        m.Data = CodificarData(1, mes, ano);
        // Only days that exist in the month get a value: February 2004 as stage holds 301 to 329,
        // April 2003 as discharge holds 0.5 to 15.0. The base argument has no effect on discharge.
        for (int d = 1; d <= DiasNoMes(mes, ano); ++d) {
            if (auto *c = dynamic_cast<TBCotas *>(r.get()))
                c->SetCota(d, base + d), c->SetCotaStatus(d, STATUS_REAL);
            else if (auto *v = dynamic_cast<TBVazoes *>(r.get()))
                v->SetVazao(d, d / 2.0), v->SetVazaoStatus(d, STATUS_REAL);
        }
        // Saved before the id is read, since the id returned here is what the caller uses to load
        // the record again.
        Banco()->CriarArmazenador(tipo)->Salvar(*r);
        return r->RegistroID;
    }
    TFormCotaVazao *Aberto()
    {
        return JanelaAberta<TFormCotaVazao>();
    }
    // Returns null when no matching window is open, which is why the callers assert the pointer
    // first. The replaced Perguntar reads escolha at the moment of the question, so a test may
    // change the answer after opening the window.
    TFormCotaVazao *AbrirPeloDespacho(TTipoRegistro tipo, double id)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), tipo, id)));
        TFormCotaVazao *f = Aberto();
        if (f)
            f->Perguntar = [this](const QString &t, const QString &m) {
                // Title and message are kept in one string, as "Máxima|A cota máxima...", so one
                // prefix check covers both.
                perguntas << t + "|" + m;
                return escolha;
            };
        return f;
    }
    QStringList perguntas;
    TEscolhaHorariaDiaria escolha = TEscolhaHorariaDiaria::Horaria;
};

TEST_F(EditoresDiarios, CotasAbremPeloDespachoComCabecalhoEMes)
{
    EXPECT_TRUE(Despacho::ExisteEditor(tregCotas));
    EXPECT_TRUE(Despacho::ExisteEditor(tregVazoes));
    TFormCotaVazao *f = AbrirPeloDespacho(tregCotas, Mes(tregCotas, 2, 2004));
    ASSERT_TRUE(f);
    EXPECT_TRUE(qobject_cast<TFormCotas *>(f));
    EXPECT_EQ(f->edtEstacaoCodigo->text(), "12340000");
    EXPECT_EQ(f->edtEstacaoNome->text(), "Rio Claro em Jataí");
    EXPECT_EQ(f->meData->TextoMascara(), "02/2004");
    EXPECT_EQ(f->EdicaoDia(1)->text(), "301");
    EXPECT_TRUE(f->EdicaoDia(29)->isEnabled());
    EXPECT_FALSE(f->EdicaoDia(30)->isEnabled());
    EXPECT_EQ(f->findChild<QLineEdit *>("edtMed15"), f->EdicaoDia(15));
    EXPECT_TRUE(f->Salvo());
    EXPECT_EQ(f->windowTitle().left(5), "Cotas");
    // No station editor registered yet: "Abrir Estação..." stays disabled.
    f->AtualizarComandos();
    // Compared with the dispatch instead of a fixed false, so the check holds whether or not a
    // station editor is registered.
    EXPECT_EQ(f->acAbrirEstacao->isEnabled(), Despacho::ExisteEditor(tregEstacao));
    EXPECT_TRUE(f->acCopiarGrafico->isEnabled());
    EXPECT_TRUE(f->acRecalcEstat->isEnabled());
    // The chart of February 2004 ends its day axis at day 29; its stage axis
    // stays above zero, no stage being below it.
    {
        const TModeloGrafico g = f->ModeloGrafico();
        EXPECT_EQ(g.eixoX.maximo, 29);
        f->RedesenharGrafico();
        // Both start below zero, so a limit that was never filled in could not pass the check that
        // follows.
        double ymin = -1, ymax = -1;
        ASSERT_TRUE(FaixaEixo(EixoYDoGrafico(*f->chtGrafico->chart()), ymin, ymax));
        EXPECT_GE(ymin, 0);
        // Climbs from the chart to the top of the window and, in each tab widget on the way,
        // selects the page that contains the chart. Without this the capture could show another
        // page; nested tab widgets are covered too.
        for (QWidget *a = f->chtGrafico->parentWidget(); a; a = a->parentWidget())
            if (auto *abas = qobject_cast<QTabWidget *>(a))
                for (int i = 0; i < abas->count(); ++i)
                    if (abas->widget(i)->isAncestorOf(f->chtGrafico))
                        abas->setCurrentIndex(i);
        f->resize(1100, 800);
        f->show();
        // Pending layout and paint events have to run before the capture, since show() alone only
        // schedules them.
        QApplication::processEvents();
        Capturar(*f, "grafico-fevereiro.png");
    }
    EXPECT_FALSE(f->acLimparEstat->isVisible());
    // Empty month: all days enabled, mask text with blanks.
    f->meData->clear();
    EXPECT_EQ(f->meData->TextoMascara(), "  /    ");
    EXPECT_TRUE(f->EdicaoDia(31)->isEnabled());
    // Typing the month is enough to set the day fields again: April has 30 days, so day 31,
    // enabled while the month was blank, is disabled.
    f->meData->setText("04/2003");
    EXPECT_TRUE(f->EdicaoDia(30)->isEnabled());
    EXPECT_FALSE(f->EdicaoDia(31)->isEnabled());
}

TEST_F(EditoresDiarios, CabecalhoEsvaziadoAntesDasBuscasEChecagemDoTipo)
{
    TFormCotaVazao *f = AbrirPeloDespacho(tregCotas, Mes(tregCotas, 5, 2004));
    ASSERT_TRUE(f);
    // A code not in the inventory shows an empty header, never the old name.
    f->edtEstacaoCodigo->setText("5555");
    // The exit handler is called directly, so the test needs no focus change. It completes the
    // typed code with zeros on the right: "5555" becomes "55550000".
    f->edtEstacaoCodigoExit();
    EXPECT_EQ(f->edtEstacaoCodigo->text(), "55550000");
    EXPECT_EQ(f->edtEstacaoNome->text(), "");
    // A rainfall code in a stage editor: the message, and the header emptied.
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->setText("01234000");
    f->edtEstacaoCodigoExit();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Informe o código de uma estação Fluviométrica");
    EXPECT_EQ(f->edtEstacaoNome->text(), "");
    // The refused code stays in the field for the user to correct; only the name is emptied.
    EXPECT_EQ(f->edtEstacaoCodigo->text(), "01234000");
    // Back to the station; an empty field empties the header without a message.
    f->edtEstacaoCodigo->setText("1234");
    // "1234" is completed to "12340000", the station of the stored month, so its name comes back.
    f->edtEstacaoCodigoExit();
    EXPECT_EQ(f->edtEstacaoNome->text(), "Rio Claro em Jataí");
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->clear();
    f->edtEstacaoCodigoExit();
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(f->edtEstacaoNome->text(), "");
}

// Two neighbouring months are stored and the step forward from an altered December is tried with
// each answer: cancel stays on the month with the change pending, no drops the change, yes stores
// it before moving on.
TEST_F(EditoresDiarios, PassoDoMesPerguntaAntesDeTrocarRegistroAlterado)
{
    // The base of 500 sets January apart from December: day 1 reads 501 only if January's record
    // was really loaded, not just its month written in the mask.
    Mes(tregCotas, 1, 2004, 500);
    const double dez = Mes(tregCotas, 12, 2003);
    struct Caso {
        int resposta;
        QString mes;        // month shown afterwards
        QString dia1Dez;    // day 1 of 12/2003 stored afterwards
        bool salvo;
    } casos[] = {
        {RESPOSTA_CANCELAR, "12/2003", "301", false},
        {RESPOSTA_NAO, "01/2004", "301", true},
        {RESPOSTA_SIM, "01/2004", "999", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(NumeroCaso(casos, c));
        TFormCotaVazao *f = AbrirPeloDespacho(tregCotas, dez);
        ASSERT_TRUE(f);
        // Changes the stored 301 and marks the window as altered, without which the step would ask
        // nothing.
        f->EdicaoDia(1)->setText("999");
        EXPECT_FALSE(f->Salvo());
        caixas.chamadas.clear();
        // The answer must be in place before the click, because the question is raised and
        // answered inside click().
        caixas.respostas = {c.resposta};
        f->bbtnDataInc->click();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].titulo, "Salvar");
        EXPECT_EQ(caixas.chamadas[0].mensagem,
                  "Os dados do registro de Cotas foram alterados. Deseja salvar as alterações?");
        EXPECT_EQ(f->meData->TextoMascara(), c.mes);
        EXPECT_EQ(f->Salvo(), c.salvo);
        // Read back from the database, not from the window, because the window already shows
        // January in two of the cases.
        auto guardado = BuscarCotas(AREA_PERMANENTE, 0, 0, 12340000, 1, CodificarData(1, 12, 2003), NULO_DATA, 1);
        ASSERT_TRUE(guardado);
        EXPECT_EQ(QString::number(guardado->GetCota(1)), c.dia1Dez);
        if (c.mes == "01/2004") {
            EXPECT_EQ(f->EdicaoDia(1)->text(), "501");
        }
        // The next case opens the same record again, so this window has to go first; otherwise
        // Aberto would have two candidates.
        delete f;
        // Put the stored month back.
        guardado->SetCota(1, 301);
        // After RESPOSTA_SIM the stored day is 999. Writing 301 back on every pass lets the cases
        // run in any order.
        Banco()->CriarArmazenador(tregCotas)->Salvar(*guardado);
    }
}

// Only one month is stored, so a step either way finds nothing. The window must then look as it
// did before the click, whether it was altered or not.
TEST_F(EditoresDiarios, PassoSemRegistroDevolveOMesEOEstado)
{
    TFormCotaVazao *f = AbrirPeloDespacho(tregCotas, Mes(tregCotas, 12, 2003));
    ASSERT_TRUE(f);
    // Unchanged window, no record next month: the finder's warning, month back, still saved.
    f->bbtnDataInc->click();
    EXPECT_EQ(f->meData->TextoMascara(), "12/2003");
    EXPECT_TRUE(f->Salvo());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Consultar");
    // Altered: stays altered, no question.
    f->EdicaoDia(2)->setText("1");
    caixas.chamadas.clear();
    // With the change pending the step still raises no "Salvar" question: the save question comes
    // up only when there is a record to move to, as the previous test shows.
    f->bbtnDataDec->click();
    EXPECT_EQ(f->meData->TextoMascara(), "12/2003");
    EXPECT_FALSE(f->Salvo());
    // Checks the titles instead of expecting no box at all, because the finder may give its own
    // warning here.
    for (const auto &c : caixas.chamadas)
        EXPECT_NE(c.titulo, "Salvar");
    // An empty month does nothing.
    f->meData->clear();
    caixas.chamadas.clear();
    f->bbtnDataInc->click();
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

// One window goes through a refused save, a save with a question, a save with a date warning and a
// save with an unfit station. The steps build on each other, so the values left by one are the
// starting point of the next.
TEST_F(EditoresDiarios, CaminhoDoSalvar)
{
    const double id = Mes(tregCotas, 5, 2004);
    TFormCotaVazao *f = AbrirPeloDespacho(tregCotas, id);
    ASSERT_TRUE(f);
    // An invalid day: the item's message, nothing stored.
    f->EdicaoDia(3)->setText("12a");
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    EXPECT_FALSE(caixas.chamadas.last().mensagem.isEmpty());
    // Day 3 must still be the stored 303: an invalid day stops the save before anything is
    // written.
    auto guardado = BuscarCotas(AREA_PERMANENTE, 0, 0, 12340000, 1, CodificarData(1, 5, 2004), NULO_DATA, 1);
    EXPECT_EQ(guardado->GetCota(3), 303);

    // A valid month: values, statuses and the figures of the box.
    f->EdicaoDia(3)->setText("350");
    f->MostrarStatus(f->ComboDia(4), STATUS_DUVIDOSO);
    // The days now run from 301 to 331 with day 3 at 350, so their maximum is 350 and a typed 360
    // exceeds it. That raises the question, and the answer Horaria keeps the 360.
    f->edtMaxima->setText("360");  // more than the days give: asked, kept
    escolha = TEscolhaHorariaDiaria::Horaria;
    caixas.chamadas.clear();
    ASSERT_TRUE(f->SalvarRegistro());
    // perguntas is not cleared in this test, so a count of one also shows that the refused save
    // above asked nothing.
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].startsWith("Máxima|A cota máxima"));
    guardado = BuscarCotas(AREA_PERMANENTE, 0, 0, 12340000, 1, CodificarData(1, 5, 2004), NULO_DATA, 1);
    EXPECT_EQ(guardado->GetCota(3), 350);
    EXPECT_EQ(guardado->GetCotaStatus(4), STATUS_DUVIDOSO);
    EXPECT_EQ(guardado->GetCotaStatus(5), STATUS_REAL);
    EXPECT_EQ(guardado->Maxima, 360);
    EXPECT_EQ(guardado->Minima, 301);
    EXPECT_EQ(guardado->DiaMinima, 1);
    // One doubtful day, day 4, is enough to make the monthly mean doubtful.
    EXPECT_EQ(guardado->MediaStatus, STATUS_DUVIDOSO);
    // Days 301 to 331 add up to 9796; day 3 raised from 303 to 350 adds 47. 9843 / 31 = 317.5,
    // shown as 318.
    EXPECT_EQ(f->edtMedia->text(), "318");
    EXPECT_TRUE(f->Salvo());

    // A date outside the range warns and the save goes on.
    Config().ChecaDataMax = true;
    // May 2004 lies after this limit, so the check has something to warn about.
    Config().DataMax = CodificarData(1, 1, 2000);
    f->EdicaoDia(6)->setText("310");
    caixas.chamadas.clear();
    EXPECT_TRUE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas[0].titulo, "Checagem de Data");
    // Switched off again so that the boxes counted in the loop below come from the station check
    // and not from the date.
    Config().ChecaDataMax = false;

    // A station that does not fit stops the save only under NaoSalvaIncompativeis.
    for (bool bloqueia : {false, true}) {
        SCOPED_TRACE(bloqueia);
        Config().NaoSalvaIncompativeis = bloqueia;
        f->edtEstacaoCodigo->setText("01234000");  // a rainfall station
        // Each pass types a different value, so there is a change to save both times.
        f->EdicaoDia(7)->setText(bloqueia ? "320" : "321");
        caixas.chamadas.clear();
        EXPECT_EQ(f->SalvarRegistro(), !bloqueia);
        bool checagem = false;
        for (const auto &c : caixas.chamadas)
            checagem = checagem || c.titulo == "Checagem de Estação";
        // The "Checagem de Estação" box comes only with the refusal; when the setting is off the
        // save goes through without it.
        EXPECT_EQ(checagem, bloqueia);
    }
}

// "Salvar como Cópia" of a month whose station and date have a permanent
// month already (the way out a user takes after another user's change
// refused the save) is refused as a repeated record: the stored month keeps
// its values and stays the only one.
TEST_F(EditoresDiarios, CopiaDeMesPermanenteExistenteERecusada)
{
    const double id = Mes(tregCotas, 5, 2004);
    TFormCotaVazao *f = AbrirPeloDespacho(tregCotas, id);
    ASSERT_TRUE(f);
    f->EdicaoDia(3)->setText("350");
    caixas.chamadas.clear();
    // Runs the real command, not SalvarRegistro, since the repeated record arises only when the
    // month is saved as a new one.
    f->acSalvarComoCopia->trigger();
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_TRUE(caixas.chamadas.last().mensagem.contains(QStringLiteral("registro repetido")))
        << caixas.chamadas.last().mensagem.toStdString();
    EXPECT_FALSE(f->Salvo());
    // Counts the rows with plain SQL: a finder that returns a single record would not reveal a
    // second month for the station.
    TDConsulta q(*Banco());
    q.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Cotas WHERE EstacaoCodigo = 12340000"));
    EXPECT_EQ(q.LerInteiro(QStringLiteral("N")), 1);
    auto guardado = BuscarCotas(AREA_PERMANENTE, 0, 0, 12340000, 1, CodificarData(1, 5, 2004), NULO_DATA, 1);
    EXPECT_EQ(guardado->GetCota(3), 303);
}

// A station kept in "Registros Novos": the look-up and the refused save name
// that area and the command that moves it; the window, in the main window,
// says the month was not saved and keeps its title and altered state.
TEST_F(EditoresDiarios, EstacaoEmRegistrosNovosDitaNaBuscaENoSalvarRecusado)
{
    TBEstacao nova;
    nova.Codigo = 58300000;
    nova.Nome = QStringLiteral("Nova");
    nova.TipoEstacao = 1;
    nova.Importado = AREA_NOVO;
    // The station exists, but only in the new-records area, so a look-up among the permanent ones
    // misses it and the message can say where it is.
    Banco()->CriarArmazenador(tregEstacao)->Salvar(nova);
    Config().NaoSalvaIncompativeis = true;
    // The whole main window is created here because the refusal is also reported in its status
    // panel, which a window opened alone would not have.
    auto app = std::make_unique<TUAplicacao>();
    QPointer<TFormPrincipal> principal = app->CriarFormPrincipal();
    // Hides the fixture's member of the same name: from here on caixas means this object.
    TCaixasGravadas caixas;  // over the main window's own boxes
    ASSERT_TRUE(Despacho::AbrirNovoRegistro(tregCotas));
    TFormCotaVazao *f = nullptr;
    // Keeps the first stage or discharge window among the children; once f is set, later children
    // leave it as it is.
    for (TFormFilho *j : principal->Filhos())
        f = f ? f : qobject_cast<TFormCotaVazao *>(j);
    ASSERT_TRUE(f);
    const QString titulo = f->windowTitle();
    const QString emNovos = QStringLiteral(" Ele está em Registros Novos: use \"Enviar para Permanentes\".");

    caixas.chamadas.clear();
    f->edtEstacaoCodigo->setText("58300000");
    f->edtEstacaoCodigoExit();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              QStringLiteral("Registro de \"Estação\" não encontrado no banco de dados.") + emNovos);

    f->meData->setText("05/2004");
    f->cbNivelConsistencia->setCurrentIndex(f->cbNivelConsistencia->findData(NIVEL_BRUTO));
    // findData gives -1 when the level is not in the list, and the save would then be refused for
    // a reason this test is not about.
    ASSERT_GE(f->cbNivelConsistencia->currentIndex(), 0);
    // May has 31 days, so the month is filled completely with valid values and the station is what
    // remains to refuse.
    for (int d = 1; d <= 31; ++d)
        f->EdicaoDia(d)->setText(QString::number(300 + d));
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    // The message may come among others, so any box with the exact text counts. All boxes are then
    // joined into ditas, to be printed if none matches.
    bool dita = false;
    for (const auto &c : caixas.chamadas)
        dita = dita || c.mensagem == QStringLiteral("Estação \"58300000\" não existente.") + emNovos;
    QStringList ditas;
    for (const auto &c : caixas.chamadas)
        ditas << c.titulo + ": " + c.mensagem;
    EXPECT_TRUE(dita) << ditas.join(" | ").toStdString();
    EXPECT_FALSE(f->Salvo());
    EXPECT_EQ(f->windowTitle(), titulo);
    EXPECT_EQ(principal->PainelStatus(0), QStringLiteral("Registro não salvo."));
    TAcompanhamento semAvisos;
    // The month must not have been stored in the new-records area either.
    EXPECT_FALSE(BuscarCotas(AREA_NOVO, 0, 0, 58300000, NULO_INT, CodificarData(1, 5, 2004), NULO_DATA, 1,
                             &semAvisos));
    // The main window is deleted before app, which goes out of scope at the end of the test. The
    // QPointer becomes null by itself.
    delete principal.data();
}

TEST_F(EditoresDiarios, VazoesPorGrandezaETextoCopiado)
{
    TFormCotaVazao *f = AbrirPeloDespacho(tregVazoes, Mes(tregVazoes, 4, 2003));
    ASSERT_TRUE(f);
    EXPECT_TRUE(qobject_cast<TFormVazoes *>(f));
    // Values are written with three significant figures and a decimal comma: 0.5 gives "0,500",
    // 1.5 gives "1,50" and 15 gives "15,0".
    EXPECT_EQ(f->EdicaoDia(1)->text(), "0,500");
    EXPECT_EQ(f->EdicaoDia(3)->text(), "1,50");
    EXPECT_EQ(f->EdicaoDia(30)->text(), "15,0");
    // The day edits of discharge take any key; figures by magnitude.
    f->edtMaxima->clear();
    f->edtMedia->clear();
    f->edtMinima->clear();
    // The fields were emptied first, so what they show now comes from the calculation and not from
    // an earlier value.
    f->RecalcularEstatisticas();
    EXPECT_EQ(f->edtMaxima->text(), "15,0");
    EXPECT_EQ(f->edtDiaMaxima->text(), "30");
    EXPECT_EQ(f->edtMinima->text(), "0,500");
    const QString texto = f->TextoDados();
    EXPECT_TRUE(texto.startsWith("Estação\r\n=======\r\nNome:\tRio Claro em Jataí\r\nCódigo:\t12340000\r\n"));
    EXPECT_TRUE(texto.contains("\r\nNível de consistência:\tBruto\r\nData:\t04/2003\r\nMétodo de obtenção:\t"));
    EXPECT_TRUE(texto.contains("\r\nVazões Diárias\r\n==============\r\nDia\tVazão (m3/s)\tStatus (*)\r\n01\t0,500\t1\r\n"));
    // April has no day 31, yet the text keeps its line, with an empty value and status 0, so the
    // table always has 31 rows.
    EXPECT_TRUE(texto.contains("\r\n31\t\t0\r\n\r\nEstatísticas\r\n"));
    // The order is value, status, day: 15,0 with status 1 on day 30.
    EXPECT_TRUE(texto.contains("\r\nMáxima/Dia:\t15,0\t1\t30\r\n"));
    EXPECT_TRUE(texto.endsWith("\r\n\r\n(*) 0 - Branco; 1 - Valor Real; 2 - Valor Estimado (*); "
                               "3 - Valor Duvidoso (?); 4 - Régua Seca (#)"));
}

TEST_F(EditoresDiarios, ChaveDeCotasFiltraTeclas)
{
    TFormCotaVazao *f = AbrirPeloDespacho(tregCotas, Mes(tregCotas, 5, 2004));
    ASSERT_TRUE(f);
    QLineEdit *e = f->EdicaoDia(1);
    e->clear();
    for (QChar ch : QStringLiteral("1a,2-")) {
        // The key code is 0 and only the text is set, so the filter has to decide by the
        // character. sendEvent delivers at once, with no event loop needed.
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &k);
    }
    // The letter and the comma are dropped, while digits and the minus sign pass: stage takes
    // whole numbers, which may be negative.
    EXPECT_EQ(e->text(), "12-");
}

// For each type the month goes to a report, whose page elements are checked by name, and then the
// chart is copied to the clipboard and to files.
TEST_F(EditoresDiarios, RelatoriosEmPdfECopiaDoGrafico)
{
    QTemporaryDir pasta;
    for (TTipoRegistro tipo : {tregCotas, tregVazoes}) {
        SCOPED_TRACE(tipo);
        TFormCotaVazao *f = AbrirPeloDespacho(tipo, Mes(tipo, 5, 2004));
        ASSERT_TRUE(f);
        // A single estimated day is set so that its mark can be followed into the day table and
        // into the statistics.
        f->MostrarStatus(f->ComboDia(2), STATUS_ESTIMADO);
        f->RecalcularEstatisticas();
        std::unique_ptr<TRepDados> r(f->CriarRelatorio());
        ASSERT_TRUE(r);
        const QString pdf = pasta.filePath(tipo == tregCotas ? "cotas.pdf" : "vazoes.pdf");
        ASSERT_TRUE(r->SalvarPdf(pdf));
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        ASSERT_FALSE(r->Paginas().isEmpty());
        const TRelPagina &p = r->Paginas().first();
        EXPECT_EQ(p.Textos("qrlEstacaoCodigo"), QStringList{"12340000"});
        EXPECT_EQ(p.Textos("qrlEstacaoNome"), QStringList{"Rio Claro em Jataí"});
        EXPECT_EQ(p.Textos("qrlData"), QStringList{"05/2004"});
        EXPECT_EQ(p.Textos("qrlNivelConsistencia"), QStringList{"Bruto"});
        // A day without a mark ends in two spaces where day 2 ends in an asterisk.
        const QString v1 = tipo == tregCotas ? "301  " : "0,500  ";
        EXPECT_EQ(p.Textos("qrlMed01"), QStringList{v1});
        EXPECT_EQ(p.Textos("qrlMed02").value(0).right(1), "*");
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(p.Textos(QStringLiteral("qrlMed%1").arg(d, 2, 10, QLatin1Char('0'))).size(), 1) << d;
        EXPECT_EQ(p.Textos("qrlMedicoes").value(0),
                  tipo == tregCotas ? " Cotas Diárias (cm) " : " Vazões Diárias (m3/s) ");
        EXPECT_EQ(p.Textos("qrlStatus"), QStringList{"* - estimado; ? - duvidoso; # - régua seca"});
        // Day 31 gives 300 + 31 = 331 in stage and 31 / 2 = 15.5 in discharge. The asterisk
        // appears although day 31 itself is not estimated, because day 2 is.
        EXPECT_EQ(p.Textos("qrlMaxima"), QStringList{tipo == tregCotas ? "331 *" : "15,5 *"});
        EXPECT_EQ(p.Textos("qrlDiaMaxima"), QStringList{"31"});
        EXPECT_EQ(p.Textos("qrlMinima"), QStringList{tipo == tregCotas ? "301 *" : "0,500 *"});
        EXPECT_EQ(p.Textos("qrlTotal").size(), 0);
        bool grafico = false;
        // The figure must exist, hold an image and have a white pixel near its corner, which shows
        // that the chart was printed on a white background.
        for (const TRelElemento &e : p.elementos)
            grafico = grafico || (e.tipo == TRelElemento::Figura && e.nome == "qrchtGrafico" &&
                                  !e.figura.isNull() && e.figura.pixelColor(2, 2) == QColor(Qt::white));
        EXPECT_TRUE(grafico);
        EXPECT_TRUE(f->GraficoCopiado);

        // Chart copies: SVG by default, PNG by extension.
        EXPECT_EQ(f->acCopiarGraficoPara->statusTip() + f->acCopiarGraficoPara->toolTip(),
                  "Copia o gráfico para arquivo (SVG ou PNG)Copiar Gráfico para");
        f->resize(1100, 800);
        const QString svg = pasta.filePath("Copia.svg"), png = pasta.filePath("Copia.png");
        // Emptied first, so an image found afterwards can only come from the copy just made.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(f->CopiarGrafico(f->chtGrafico));
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
        TFormDados::GravarGrafico(f->chtGrafico, svg);
        TFormDados::GravarGrafico(f->chtGrafico, png);
        // The content is checked, not just the file name: the SVG must hold its opening tag and
        // the PNG must begin with the signature bytes 0x89 "PNG".
        QFile a(svg);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll().contains("<svg"));
        QFile b(png);
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(b.read(8).startsWith("\x89PNG"));
        // The folder "nao" does not exist, so the file cannot be created, and that must reach the
        // caller as an exception.
        EXPECT_THROW(TFormDados::GravarGrafico(f->chtGrafico, pasta.filePath("nao/existe.svg")), TExcecao);
        {
            const QString nome = tipo == tregCotas ? "cotas" : "vazoes";
            // QFile::copy does not overwrite, so a capture left by an earlier run has to be
            // removed first.
            QFile::remove(ArquivoCaptura(nome + ".pdf"));
            EXPECT_TRUE(QFile::copy(pdf, ArquivoCaptura(nome + ".pdf")));
            f->show();
            QApplication::processEvents();
            Capturar(*f, nome + ".png");
        }
        // Aberto looks for a TFormCotaVazao, which the windows of both types are, so the stage
        // window must be gone before the discharge one opens.
        delete f;
    }
}

}  // namespace

namespace {

TEST_F(EditoresDiarios, AlteracaoDeStatusEmMassaSoNosDiasDoMes)
{
    TFormCotaVazao *f = AbrirPeloDespacho(tregCotas, Mes(tregCotas, 2, 2003));
    ASSERT_TRUE(f);
    // February 2003 has 28 days. Day 30 gets a status of its own beforehand, so that a mass change
    // reaching past the end of the month would be seen.
    f->MostrarStatus(f->ComboDia(30), STATUS_RIO_SECO);
    for (QRadioButton *rb : f->rbStatus)
        rb->setChecked(rb->objectName() == "rbDuvidoso");
    f->btAlterarStatus->click();
    for (int d = 1; d <= 28; ++d)
        EXPECT_EQ(f->ComboDia(d)->currentText(), "?") << d;
    EXPECT_EQ(f->ComboDia(29)->currentText(), " ");
    EXPECT_EQ(f->ComboDia(30)->currentText(), "@");
    EXPECT_EQ(f->EdicaoDia(1)->text(), "301");  // values untouched
    // "Normal" (1) shows the blank mark.
    f->rbStatus.first()->setChecked(true);
    f->btAlterarStatus->click();
    EXPECT_EQ(f->ComboDia(5)->currentText(), " ");
    // The blank mark alone does not tell a real value from an empty day, since day 29 shows it
    // too. LerStatus receives the day's value field as well and gives STATUS_REAL here.
    EXPECT_EQ(f->LerStatus(f->EdicaoDia(5), f->ComboDia(5)), STATUS_REAL);
}

// The statistics commands of the four daily editors: the user's level enables
// them except in the climate editor, and "Limpar Estatísticas" empties the box.
TEST_F(EditoresDiarios, ComandosDeEstatisticasPeloNivelELimpezaDaCaixa)
{
    struct Caso {
        const char *nome;
        // Returns a window that the loop owns and deletes at the end of each pass.
        std::function<TFormMedicaoDiaria *()> criar;
        bool sempreHabilitados;
    };
    const Caso casos[] = {
        {"cotas", [] { return new TFormCotas(std::make_unique<TBCotas>()); }, false},
        {"vazões", [] { return new TFormVazoes(std::make_unique<TBVazoes>()); }, false},
        {"chuvas", [] { return new TFormChuvas(std::make_unique<TBChuvas>()); }, false},
        {"clima", [] { return new TFormClima(std::make_unique<TBClima>()); }, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TFormMedicaoDiaria *f = c.criar();
        AbrirFilho(f);
        {
            // The reader level lasts only for this block. The earlier user returns when the guard
            // is destroyed, and the commands are then updated again to show the difference.
            TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
            f->AtualizarComandos();
            EXPECT_EQ(f->acRecalcEstat->isEnabled(), c.sempreHabilitados);
        }
        f->AtualizarComandos();
        EXPECT_TRUE(f->acRecalcEstat->isEnabled());
        EXPECT_FALSE(f->acLimparEstat->isVisible());  // hidden: only its own call empties the box

        for (QLineEdit *e : {f->edtMaxima, f->edtDiaMaxima, f->edtMedia, f->edtMinima, f->edtDiaMinima, f->edtTotal,
                             f->edtNumDiasDeChuva})
            e->setText("12");
        // Picks the last entry of each list, so that the return to STATUS_BRANCO is a visible
        // change.
        for (QComboBox *k : {f->cbMaximaStatus, f->cbMediaStatus, f->cbMinimaStatus, f->cbTotalStatus,
                             f->cbNumDiasDeChuvaStatus})
            k->setCurrentIndex(k->count() - 1);
        f->mmiLimparEstatClick();
        for (QLineEdit *e : {f->edtMaxima, f->edtDiaMaxima, f->edtMedia, f->edtMinima, f->edtDiaMinima, f->edtTotal,
                             f->edtNumDiasDeChuva})
            EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
        // Compares the data of the entry and not its text, because the blank mark also stands for
        // a real value.
        for (QComboBox *k : {f->cbMaximaStatus, f->cbMediaStatus, f->cbMinimaStatus, f->cbTotalStatus,
                             f->cbNumDiasDeChuvaStatus})
            EXPECT_EQ(k->currentData().toInt(), STATUS_BRANCO) << k->objectName().toStdString();
        delete f;
    }
}

TEST(HorariaDiaria, EscolhaPeloBotaoOuNenhumaAoFechar)
{
    struct Caso {
        const char *botao;  // null: closed without an answer
        TEscolhaHorariaDiaria esperado;
    } casos[] = {{"btnHoraria", TEscolhaHorariaDiaria::Horaria},
                 {"btnDiaria", TEscolhaHorariaDiaria::Diaria},
                 {nullptr, TEscolhaHorariaDiaria::Nenhuma}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.botao ? c.botao : "fechada");
        QString titulo, mensagem;
        bool padrao = false;
        // Has to be scheduled before EscolherHorariaDiaria, which does not return until its dialog
        // closes. The timer fires inside the dialog's own event loop, reads the texts and then
        // closes it.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFormHorariaDiaria *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            // The texts are copied out while the dialog is open and compared only after the call
            // has returned.
            titulo = d->windowTitle();
            mensagem = d->lblMsg->text();
            padrao = d->btnHoraria->isDefault();
            // With no button name the dialog is rejected, as when a user closes it, and the result
            // must be Nenhuma.
            if (c.botao)
                d->findChild<QPushButton *>(c.botao)->click();
            else
                d->reject();
        });
        EXPECT_EQ(EscolherHorariaDiaria("Máxima", "Qual?"), c.esperado);
        EXPECT_EQ(titulo, "Máxima");
        EXPECT_EQ(mensagem, "Qual?");
        EXPECT_TRUE(padrao);
    }
}

}  // namespace
