// The descriptive sheet editor offscreen on an SQLite database: opened
// through the dispatch on "Observador", an observer with a CPF above
// 2147483647 picked through a stubbed chooser, "Sim" refused on a rainfall
// sheet, a sheet filled and saved (registration date today, sub-lists'
// key set), found by Open, the altered flag, the check focus, and the
// one-page print of unsaved edits as a PDF, kept among the test pictures
// with screenshots of the tabs "Estação" and "Observador".
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/JanelasRegistroTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "inventory/FormFichaDescritiva.h"
#include "shell/MarcaCampo.h"
#include "inventory/QuadroFichaImagens.h"
#include "inventory/QuadroFichaMonitoramento.h"
#include "inventory/QuadroFichaReferenciaNivel.h"
#include "inventory/QuadroFichaSecaoMedicao.h"
#include "inventory/logic/FrmRelatorioFichas.h"
#include "inventory/logic/RepFichaDescritiva.h"
#include "shell/Aplicacao.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/FormVisualizarImpressao.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/ModeloConsulta.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Shared ground for the tests: each one opens a sheet through the dispatch, drives its public
// controls directly and reads the outcome from the controls, the stored record and the message
// boxes recorded in caixas. The sheet's collaborators are replaced through two hooks, Selecionar
// for the choosers and MostrarVisualizacao for the preview, so that no test has to wait on a modal
// window it did not mean to open.
class FormFichaTeste : public TJanelasRegistroTeste {
protected:
    // The base set-up runs first, then the settings these tests lean on. With the missing-data
    // alert off, the codes written by Preencher, which have no catalogue record, raise no box and
    // box counts stay exact; tests about the alert turn it on themselves. The tab separator is
    // what the text copy "Código:\t12345678" is compared with.
    void SetUp() override
    {
        TJanelasRegistroTeste::SetUp();
        Config().AlertaFaltaDadosInventario = false;
        SeparadorCampos = QStringLiteral("\t");
    }
    // The record passes to the dispatch, and the events are run before the window is looked up.
    // The result is a plain pointer that the caller does not own and must check with ASSERT_TRUE
    // before use. EXPECT is used here because the fatal assertions of gtest return without a value
    // and do not compile in a function that returns one.
    TFormFichaDescritiva *Abrir(std::unique_ptr<TBRegistro> r)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(std::move(r)));
        Processar();
        return JanelaAberta<TFormFichaDescritiva>();
    }
    // Gives every required box a value the sheet accepts, so a test can empty chosen ones and know
    // that nothing else fails. Other tests compare with these exact values, among them "PONTE
    // NOVA", "15/03/2024" and sub-basin 12, so a change here must be carried over to them.
    void Preencher(TFormFichaDescritiva &f)
    {
        f.meDataFichaEstacao->DefinirTexto("15/03/2024");
        f.edtCodigoFichaEstacao->setText("12345678");
        f.edtNomeFichaEstacao->setText("PONTE NOVA");
        f.edtRoteiroFichaEstacao->setText("7");
        // Station type 1 lets the "Sim" switches be used; type 2, the rainfall type, has the gauge
        // section refused.
        SelecionarValor(f.cbFichaTipoEstacao, 1);
        SelecionarValor(f.cbTipoRedeCursoDaguaFichaEstacao, 0);
        f.edtBaciaCodigo->setText("1");
        f.edtSubBaciaCodigo->setText("12");
        f.edtEstadoCodigo->setText("31");
        f.EdtMunicipioCodigo->setText("3100104");
        f.edtResponsavelCodigo->setText("1");
        f.edtOperadoraCodigo->setText("20");
        f.edtRioNome->setText("RIO DOCE");
        // The boxes take degrees, minutes and seconds, with two digits of degrees for the latitude
        // and three for the longitude: "-20:30:00" is -20.5 and "-043:15:00" is -43.25. The
        // altitude below is written with a decimal comma.
        f.meLatitudeEstacaoFicha->DefinirTexto("-20:30:00");
        f.meLongitudeEstacaoFicha->DefinirTexto("-043:15:00");
        f.edtAltitudeEstacaoFicha->setText("512,25");
        SelecionarValor(f.cbMetodoPlanimetricoEstacaoFicha, 2);
        SelecionarValor(f.cbMetodoAltimetricoEstacaoFicha, 6);
    }
    // Picks an entry by the value stored in it, not by its position, so the tests do not depend on
    // the order of the list. Entries with blank text are passed over: one without data would read
    // as 0 and could be taken for the real value 0, which Preencher asks for.
    static void SelecionarValor(QComboBox *cb, int valor)
    {
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemData(i).toInt() == valor && !cb->itemText(i).trimmed().isEmpty()) {
                cb->setCurrentIndex(i);
                return;
            }
        // The failure is not fatal: the test goes on with the selection the list had before.
        ADD_FAILURE() << "no value " << valor;
    }
    // Records the title and text of each message box in chamadas, and takes the answers to
    // questions from respostas. As gtest builds a new fixture for each test, the record starts
    // afresh every time; within a test it grows, so a count needs either a clear() or the size
    // noted before the step.
    TCaixasGravadas caixas;
};

TEST_F(FormFichaTeste, NovaAbreNaPrimeiraAbaEPegaObservadorComCPFGrande)
{
    EXPECT_TRUE(Despacho::ExisteEditor(tregFichaDescritiva));
    TBObservador o;
    o.Importado = AREA_PERMANENTE;
    // An eleven-digit CPF does not fit a 32-bit int, which is why the chooser hands it over in a
    // double beside the int code. A double holds whole numbers exactly up to 2^53, far above
    // 99999999999, so comparing it loses no digit.
    o.CodigoCPF = 52998224725.0;
    o.Nome = QStringLiteral("José da Silva");
    o.leituristaObservador = 0;
    // The observer has to be in the database before the button is clicked, since the sheet fills
    // its tab from the stored record. Saving also sets o.RegistroID, which the checks below
    // compare with.
    Banco()->CriarArmazenador(tregObservador)->Salvar(o);

    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    // Fatal, because the loop below pairs nine fixed titles with nine tabs; with another number
    // the comparisons would mean nothing.
    ASSERT_EQ(f->pgcRegistro->count(), 9);
    const QStringList abas = {"Estação", "Monitoramento", "Localização", "Observador", "Seção de Régua / RN",
                              "Seção de Medição", "Controle", "Imagens", "Relatório"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f->pgcRegistro->tabText(i), abas[i]);
    EXPECT_EQ(f->pgcRegistro->currentIndex(), 0);  // a new sheet starts on its first tab
    EXPECT_EQ(f->CodigoFicha, 0);
    EXPECT_TRUE(f->Salvo());

    // Takes the place of the chooser window. It gets the kind of record asked for, writes the
    // choice into the reference arguments and returns 1 for accepted; a return of 2 stands for
    // Cancel in the header search test. An observer is identified by the CPF, so the int code
    // stays 0.
    f->Selecionar = [](int tipo, int &codigo, double &cpf, QString &nome) {
        EXPECT_EQ(tipo, tregObservador);
        codigo = 0;
        cpf = 52998224725.0;
        nome = "José da Silva";
        return 1;
    };
    f->btnObservador->click();
    EXPECT_EQ(f->meCodigoCPF->text(), "529.982.247-25");
    EXPECT_EQ(f->EdtNomeObservador->text(), "José da Silva");
    EXPECT_TRUE(f->EdtNomeObservador->isReadOnly());
    EXPECT_FALSE(f->ChkProprioObservador->isChecked());
    // The sheet keeps the observer's record identifier, not the CPF shown in the box.
    EXPECT_DOUBLE_EQ(f->CodigoObservador, o.RegistroID);
    EXPECT_FALSE(f->Salvo());
    Capturar(*f, "ficha_observador.png");

    // A missing observer leaves the tab and the code as they were.
    f->Selecionar = [](int, int &codigo, double &cpf, QString &) {
        codigo = 0;
        cpf = 11144477735.0;
        return 1;
    };
    // The chooser accepts, but no observer was stored with CPF 11144477735, so the lookup fails
    // after the choice was made. The earlier observer must survive this, and a box must report it.
    f->btnObservador->click();
    EXPECT_EQ(f->EdtNomeObservador->text(), "José da Silva");
    EXPECT_DOUBLE_EQ(f->CodigoObservador, o.RegistroID);
    ASSERT_FALSE(caixas.chamadas.isEmpty());
}

// A required field left empty: after its message the sheet shows the tab
// that holds it, puts the focus in it and marks it until it is changed.
TEST_F(FormFichaTeste, CampoObrigatorioVazioVemAFrenteComFocoEMarca)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    f->show();
    // Offscreen there is no window manager to activate the window, and QApplication::focusWidget()
    // reports a widget of the active window. Without this call the focus checks below could not
    // succeed.
    QApplication::setActiveWindow(f);
    // One round of the test: the name used in the trace, the action that empties the field, and
    // the widget expected to get the focus and the mark.
    struct Caso {
        const char *nome;
        std::function<void()> esvaziar;
        QWidget *campo;
    };
    // A text box, a masked box and a list, as each kind is emptied in its own way; for a list,
    // index -1 means nothing is selected.
    const Caso casos[] = {
        {"Roteiro", [f] { f->edtRoteiroFichaEstacao->clear(); }, f->edtRoteiroFichaEstacao},
        {"Latitude", [f] { f->meLatitudeEstacaoFicha->clear(); }, f->meLatitudeEstacaoFicha},
        {"Curso d'água", [f] { f->cbTipoRedeCursoDaguaFichaEstacao->setCurrentIndex(-1); },
         f->cbTipoRedeCursoDaguaFichaEstacao},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Filling everything again undoes the previous round. Otherwise, in the "Latitude" round,
        // "Roteiro" would still be empty, and the focus would go there instead of to the field
        // under test.
        Preencher(*f);
        c.esvaziar();
        // Another tab is put in front, so finding tshEstacao current afterwards shows that the
        // failed save switched to it.
        f->pgcRegistro->setCurrentWidget(f->tshObservador);
        caixas.chamadas.clear();
        EXPECT_FALSE(f->SalvarRegistro());
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
        EXPECT_EQ(f->pgcRegistro->currentWidget(), f->tshEstacao);
        EXPECT_EQ(QApplication::focusWidget(), c.campo);
        EXPECT_TRUE(CampoMarcadoInvalido(c.campo));
    }
    // Typing in a marked box takes its mark away.
    QTest::keyClicks(f->edtRoteiroFichaEstacao, "7");
    EXPECT_FALSE(CampoMarcadoInvalido(f->edtRoteiroFichaEstacao));
    // The registration date is shown read-only: no focus, and typing changes nothing.
    EXPECT_EQ(f->MeDataCadastramentoFicha->focusPolicy(), Qt::NoFocus);
    // Compared with an editable box of the same sheet, so the check holds for whatever colours the
    // style uses: the background alone has to tell the reader that the date is not for typing.
    EXPECT_NE(f->MeDataCadastramentoFicha->palette().color(QPalette::Base),
              f->edtRoteiroFichaEstacao->palette().color(QPalette::Base));
    const QString data = f->MeDataCadastramentoFicha->text();
    // In Qt setFocus() works whatever the focus policy is, so the keys do reach the box, and it is
    // its read-only state that has to reject them.
    f->MeDataCadastramentoFicha->setFocus();
    QTest::keyClicks(f->MeDataCadastramentoFicha, "01012020");
    EXPECT_EQ(f->MeDataCadastramentoFicha->text(), data);
}

// Several required fields left empty: one box names them all (the altimetric
// method as its label reads), the first is brought to the front with the
// focus from another tab, and every one is marked.
TEST_F(FormFichaTeste, CamposObrigatoriosVaziosNumaMensagemSo)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    f->show();
    QApplication::setActiveWindow(f);
    Preencher(*f);
    // The five fields are of different kinds and are emptied in the order in which the message
    // must name them. The operator, the basin and the others keep the values from Preencher and
    // must stay out of the message.
    f->edtRoteiroFichaEstacao->clear();
    f->edtEstadoCodigo->clear();
    f->meLongitudeEstacaoFicha->clear();
    f->cbMetodoAltimetricoEstacaoFicha->setCurrentIndex(-1);
    f->edtRioNome->clear();
    f->pgcRegistro->setCurrentWidget(f->tshLocalizacao);
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
    // The names are joined by commas with "e" before the last one: five empty fields give three
    // commas and one "e". The whole text is compared, so the order and the wording of the captions
    // count too.
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              "Os dados \"Roteiro\", \"Estado - Código\", \"Longitude\", \"Método de Coleta Altimétrico\" e "
              "\"Rio - Nome\" não podem estar vazios.");
    EXPECT_EQ(f->pgcRegistro->currentWidget(), f->tshEstacao);
    EXPECT_EQ(QApplication::focusWidget(), f->edtRoteiroFichaEstacao);
    // The element type is written out because the fields have different widget classes, from which
    // a braced list cannot deduce a common type.
    for (QWidget *w : std::initializer_list<QWidget *>{f->edtRoteiroFichaEstacao, f->edtEstadoCodigo,
                                                        f->meLongitudeEstacaoFicha,
                                                        f->cbMetodoAltimetricoEstacaoFicha, f->edtRioNome})
        EXPECT_TRUE(CampoMarcadoInvalido(w)) << w->objectName().toStdString();
    // Filled fields of the same tab must stay unmarked, which shows that the marks follow the
    // validation and are not put on the whole tab.
    EXPECT_FALSE(CampoMarcadoInvalido(f->edtBaciaCodigo));
    EXPECT_FALSE(CampoMarcadoInvalido(f->meLatitudeEstacaoFicha));
    f->resize(1100, 900);
    Capturar(*f, "ficha-campos-obrigatorios.png");

    // Filled in, the sheet is saved in the next round.
    f->edtRoteiroFichaEstacao->setText("7");
    // Just the five emptied fields are written again. That the save then succeeds shows that the
    // refused one left the other fields as they were.
    f->edtEstadoCodigo->setText("31");
    f->meLongitudeEstacaoFicha->DefinirTexto("-043:15:00");
    SelecionarValor(f->cbMetodoAltimetricoEstacaoFicha, 6);
    f->edtRioNome->setText("RIO DOCE");
    caixas.chamadas.clear();
    EXPECT_TRUE(f->SalvarRegistro());
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

// A reader sees a sheet whose fields take no typing, so that nothing typed
// is lost on closing; the station code, which Open reads, still takes it.
TEST_F(FormFichaTeste, LeitorVeCamposSomenteLeitura)
{
    // Comes before the sheet is opened, so that the window is created and shown under the reader
    // level, and stays in scope until the end of the test.
    TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    f->show();
    QApplication::setActiveWindow(f);
    Processar();
    QTest::keyClicks(f->edtNomeFichaEstacao, "PONTE");
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "");
    QTest::keyClicks(f->memLocalizacao, "Na ponte");
    EXPECT_EQ(f->memLocalizacao->toPlainText(), "");
    // The opening selection is noted instead of assumed. The Down key moves the selection of an
    // ordinary focused list, so an unchanged index means that the key was refused; the check box
    // below is tested the same way with a click.
    const int tipo = f->cbFichaTipoEstacao->currentIndex();
    f->cbFichaTipoEstacao->setFocus();
    QTest::keyClick(f->cbFichaTipoEstacao, Qt::Key_Down);
    EXPECT_EQ(f->cbFichaTipoEstacao->currentIndex(), tipo);
    const bool nova = f->ChkNovaEstacao->isChecked();
    QTest::mouseClick(f->ChkNovaEstacao, Qt::LeftButton);
    EXPECT_EQ(f->ChkNovaEstacao->isChecked(), nova);
    EXPECT_TRUE(f->Salvo());  // nothing typed reached the sheet
    // Typed after the altered flag was checked, so the test makes no statement on whether a code
    // typed by a reader alters the sheet.
    QTest::keyClicks(f->edtCodigoFichaEstacao, "1234");
    EXPECT_EQ(f->edtCodigoFichaEstacao->text(), "1234");
    f->resize(1100, 900);
    Capturar(*f, "ficha-leitor.png");
}

// A technician types into the same fields.
TEST_F(FormFichaTeste, TecnicoDigitaNosCampos)
{
    // Runs under the user level the fixture starts with, as no other level is set. It is the
    // counterpart of the reader test: the same keys sent to the same boxes arrive here, so the
    // empty boxes there come from the level and not from missing focus.
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    f->show();
    QApplication::setActiveWindow(f);
    QTest::keyClicks(f->edtNomeFichaEstacao, "PONTE");
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "PONTE");
    QTest::keyClicks(f->memLocalizacao, "Na ponte");
    EXPECT_EQ(f->memLocalizacao->toPlainText(), "Na ponte");
}

// A code typed in the sheet fills the name of the inventoried station, as
// the measurement editors do; a code of no station, or a sheet of a new
// station, keeps the name typed, and nothing is said.
TEST_F(FormFichaTeste, CodigoDigitadoPreencheONomeDaEstacao)
{
    // The alert is turned on so that the silence checked below means something: with it off, a
    // missing station would raise no box anyway.
    Config().AlertaFaltaDadosInventario = true;
    TBEstacao e;
    e.Codigo = 56100000;
    e.Nome = QStringLiteral("Ponte do Ribeirão");
    e.TipoEstacao = 1;
    e.Importado = AREA_PERMANENTE;
    Banco()->CriarArmazenador(tregEstacao)->Salvar(e);

    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    caixas.chamadas.clear();
    // A short code is completed with zeros on the right to the eight digits of a station code:
    // "561" becomes "56100000", the station stored above.
    f->edtCodigoFichaEstacao->setText("561");
    // setText() moves no focus, so the handler for leaving the box is called directly. It is the
    // step that completes the code, looks the station up and writes its name.
    f->edtCodigoFichaEstacaoExit();
    EXPECT_EQ(f->edtCodigoFichaEstacao->text(), "56100000");
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "Ponte do Ribeirão");
    EXPECT_FALSE(f->Salvo());

    f->edtNomeFichaEstacao->setText("Digitado");
    // No station is stored under 56200000. The box record was cleared before the first lookup, so
    // the empty list below covers both the lookup that found a station and the one that did not.
    f->edtCodigoFichaEstacao->setText("56200000");
    f->edtCodigoFichaEstacaoExit();
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "Digitado");
    EXPECT_TRUE(caixas.chamadas.isEmpty());

    // The code of the stored station is used again. Its name would replace "Nova" as it did in the
    // first step, so the check box alone makes the difference here.
    f->ChkNovaEstacao->setChecked(true);
    f->edtCodigoFichaEstacao->setText("56100000");
    f->edtNomeFichaEstacao->setText("Nova");
    f->edtCodigoFichaEstacaoExit();
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "Nova");
}

// The arrays rdgSim and rdgNao hold the switches in pairs by index: 0 for the gauge section, 1 for
// the level references, 2 for the measuring section and 3 for the controls. A refused "Sim" must
// put its pair back on "Não" and leave the groups it governs disabled.
TEST_F(FormFichaTeste, SimNumaFichaPluviometricaVoltaParaNao)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    SelecionarValor(f->cbFichaTipoEstacao, 2);
    // click() is used because it acts as the user does and emits clicked(); setChecked() would
    // change the button without that signal.
    f->rdgSim[0]->click();
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Não existem seções de régua para estações Pluviométricas.");
    EXPECT_TRUE(f->rdgNao[0]->isChecked());
    EXPECT_FALSE(f->rdgSim[0]->isChecked());
    EXPECT_FALSE(f->GpxControlePosicao->isEnabled());
    EXPECT_FALSE(f->GpxCotaTransbordamento->isEnabled());
    SelecionarValor(f->cbFichaTipoEstacao, 1);
    // After the type changes to 1 a "Sim" holds and opens its group, so the earlier refusal came
    // from the station type and left nothing blocked.
    f->rdgSim[3]->click();
    EXPECT_TRUE(f->rdgSim[3]->isChecked());
    EXPECT_TRUE(f->gbControle[1]->isEnabled());
}

// One sheet is followed through its life, and each step builds on the one before: refused save,
// save, opening by code, a code without a sheet, a copy and a print of unsaved edits. The
// identifier noted after the first save is the reference for the later steps, so the order of the
// blocks matters.
TEST_F(FormFichaTeste, SalvaAbrePorCodigoEImprime)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    Preencher(*f);
    // The code and name are checked whatever tab is in front: the failing box gets the focus.
    f->edtNomeFichaEstacao->clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    EXPECT_EQ(f->pgcRegistro->currentWidget(), f->tshEstacao);
    f->edtNomeFichaEstacao->setText("PONTE NOVA");
    f->memLocalizacao->setPlainText("Na ponte da BR");
    // The text after << is built only when the check fails, and the refused save above has already
    // recorded a box, so last() has an entry to read even if this save fails without a message.
    ASSERT_TRUE(f->SalvarRegistro()) << caixas.chamadas.last().mensagem.toStdString();
    // A new sheet has CodigoFicha 0; a value above 0 means that the save gave it a stored
    // identifier.
    EXPECT_GT(f->CodigoFicha, 0);
    EXPECT_EQ(f->MeDataCadastramentoFicha->text(), FormatarData("dd/mm/yyyy", DataHoje()));
    EXPECT_TRUE(f->Salvo());
    // The list panels sit in their tabs and follow the stored sheet.
    ASSERT_TRUE(f->qdMonitoramento && f->qdReferenciaNivel && f->qdSecaoMedicao && f->qdImagens);
    EXPECT_TRUE(f->tshMonitoramento->isAncestorOf(f->qdMonitoramento));
    EXPECT_TRUE(f->tshSecaoRegua->isAncestorOf(f->qdReferenciaNivel));
    EXPECT_TRUE(f->tshSecaoMedicao->isAncestorOf(f->qdSecaoMedicao));
    EXPECT_TRUE(f->tshImagens->isAncestorOf(f->qdImagens));
    // The casts bring four panel classes to their common base so that one loop can check them.
    // Each panel must hold the identifier of the sheet just saved, since it is the key its rows
    // belong to.
    for (TQuadroFichaSubLista *q : {static_cast<TQuadroFichaSubLista *>(f->qdMonitoramento),
                                    static_cast<TQuadroFichaSubLista *>(f->qdReferenciaNivel),
                                    static_cast<TQuadroFichaSubLista *>(f->qdSecaoMedicao),
                                    static_cast<TQuadroFichaSubLista *>(f->qdImagens)})
        EXPECT_DOUBLE_EQ(q->CodigoFicha(), f->CodigoFicha);
    f->pgcRegistro->setCurrentWidget(f->tshSecaoRegua);
    Capturar(*f, "ficha_secao_regua.png");
    f->pgcRegistro->setCurrentWidget(f->tshEstacao);
    Capturar(*f, "ficha_estacao.png");

    // Text copy of the tab.
    const QStringList linhas = f->TextoDados().split("\r\n");
    // Fatal because entries 2 and 3 are read next. Lines end in \r\n, and a caption is parted from
    // its value by the tab chosen in SetUp.
    ASSERT_GE(linhas.size(), 5);
    EXPECT_EQ(linhas[2], "Data da Ficha:\t15/03/2024");
    EXPECT_EQ(linhas[3], "Código:\t12345678");

    // Open by the code finds the stored sheet (in the area the save used).
    const double id = f->CodigoFicha;
    // The code box still holds "12345678", and the sheet has no unsaved edits at this point.
    ASSERT_TRUE(f->AbrirRegistro());
    EXPECT_DOUBLE_EQ(f->CodigoFicha, id);
    EXPECT_DOUBLE_EQ(f->Registro()->RegistroID, id);
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "PONTE NOVA");
    EXPECT_EQ(f->memLocalizacao->toPlainText(), "Na ponte da BR");
    // The registration date shown is the first insertion's.
    EXPECT_EQ(f->MeDataCadastramentoFicha->text(), FormatarData("dd/mm/yyyy", DataHoje()));
    EXPECT_TRUE(f->Salvo());

    // A code without a sheet warns and keeps the sheet shown.
    Config().AlertaFaltaDadosInventario = true;
    const qsizetype antes = caixas.chamadas.size();
    f->edtCodigoFichaEstacao->setText("99999999");
    EXPECT_FALSE(f->AbrirRegistro());
    // Just the last box is compared, so the check does not fix how many boxes the attempt may show
    // before the warning.
    ASSERT_GT(caixas.chamadas.size(), antes);
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Registro de \"Fichas Descritivas\" não encontrado no banco de dados.");
    EXPECT_DOUBLE_EQ(f->Registro()->RegistroID, id);
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "PONTE NOVA");

    // Codes without a catalogue record leave their name boxes empty.
    EXPECT_TRUE(f->edtBaciaNome->text().isEmpty());
    EXPECT_TRUE(f->edtResponsavelSigla->text().isEmpty());

    // "Salvar como Cópia" stores a new sheet and the sub-lists key on it.
    ASSERT_TRUE(f->SalvarComoCopia());
    // The copy must get an identifier of its own, above the first one. If the panels kept the old
    // key, rows added to the copy would go to the original sheet.
    EXPECT_GT(f->CodigoFicha, id);
    EXPECT_DOUBLE_EQ(f->CodigoFicha, f->Registro()->RegistroID);
    EXPECT_DOUBLE_EQ(f->qdMonitoramento->CodigoFicha(), f->CodigoFicha);
    EXPECT_DOUBLE_EQ(f->qdImagens->CodigoFicha(), f->CodigoFicha);

    // Any edit marks it altered.
    f->memAcessabilidade->setPlainText("Estrada de terra");
    EXPECT_FALSE(f->Salvo());

    // The print of unsaved edits.
    f->edtNomeFichaEstacao->setText("NOME EDITADO");
    // The report is built from the controls and not from the stored record: the name was changed
    // after the last save, and the print must carry "NOME EDITADO".
    std::unique_ptr<TRepDados> rel = f->CriarRelatorio();
    // The cast to the concrete report gives access to Celulas(), the pairs of cell name and text
    // that are compared before the drawn pages.
    auto *ficha = dynamic_cast<TRepFichaDescritivaEstacao *>(rel.get());
    ASSERT_TRUE(ficha);
    const QList<TRelPagina> paginas = rel->Executar();
    EXPECT_EQ(paginas.size(), 1);
    EXPECT_EQ(rel->Titulo, QString::fromUtf8("FICHA DESCRITIVA DE ESTAÇÃO HIDROMETEREOLÓGICA"));
    // The name is proved in two steps: the cell list must set achouNome to true, then any drawn
    // qrlNome with another text turns it false for good. Drawn elements with other names leave it
    // unchanged. For achouBloco a single match anywhere is enough.
    bool achouNome = false, achouBloco = false;
    for (const auto &c : ficha->Celulas())
        if (c.first == "qrlNome")
            achouNome = c.second == "NOME EDITADO";
    for (const TRelPagina &p : paginas)
        for (const TRelElemento &e : p.elementos) {
            achouBloco = achouBloco || e.texto == QString::fromUtf8("INFORMAÇÃO BÁSICA DA ESTAÇÃO");
            achouNome = achouNome && (e.nome != "qrlNome" || e.texto == "NOME EDITADO");
        }
    EXPECT_TRUE(achouNome);
    EXPECT_TRUE(achouBloco);
    QTemporaryDir dir;
    const QString pdf = ArquivoCaptura("ficha.pdf");
    EXPECT_TRUE(rel->SalvarPdf(pdf));
}

}  // namespace

namespace {

// Each kind of control reports its changes through its own signal, so one edit of each is tried. A
// kind left unconnected would let the user close the sheet and lose the edit without being asked.
TEST_F(FormFichaTeste, CadaTipoDeControleMarcaAlterado)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    SelecionarValor(f->cbFichaTipoEstacao, 1);
    const std::pair<const char *, std::function<void()>> edicoes[] = {
        {"caixa", [f] { f->edtRoteiroFichaEstacao->setText("3"); }},
        {"mascara", [f] { f->meLatitudeEstacaoFicha->DefinirTexto("-10:00:00"); }},
        {"memo", [f] { f->memPotomografia->setPlainText("Leito arenoso"); }},
        {"lista", [f] { SelecionarValor(f->cbMargemSecaoRegua, 2); }},
        {"caixa de marcar", [f] { f->ChkNovaEstacao->click(); }},
        {"chave", [f] { f->rdgSim[2]->click(); }},
        {"controle", [f] { f->memControle[2]->setPlainText("Ponte"); }},
    };
    for (const auto &[nome, editar] : edicoes) {
        // The flag is lowered before each edit. Otherwise the first edit would leave the sheet
        // altered, and a later control that reports nothing would still pass.
        f->DefinirSalvo(true);
        ASSERT_TRUE(f->Salvo());
        editar();
        EXPECT_FALSE(f->Salvo()) << nome;
    }
    // Showing a record marks nothing (the edits dropped with "Não").
    caixas.chamadas.clear();
    // The last edit left the sheet altered, so starting a new one asks a question first. The
    // answer is queued beforehand, and the count of one shows that the question came once and that
    // showing the empty record raised no other box.
    caixas.respostas = {RESPOSTA_NAO};
    f->NovoRegistro();
    EXPECT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(f->Salvo());
}

}  // namespace

namespace {

// Every field of the observer record reaches its greyed control in its
// item's format; the copy cannot be typed into and marks nothing.
TEST_F(FormFichaTeste, CopiaDoObservadorMostraTodosOsCampos)
{
    // The state is stored but the municipality is not, so the copy has to show one looked-up name
    // and leave the other empty while both codes appear.
    TBEstado uf;
    uf.Importado = AREA_PERMANENTE;
    uf.Codigo = 35;
    uf.Sigla = "SP";
    uf.Nome = "São Paulo";
    Banco()->CriarArmazenador(tregEstado)->Salvar(uf);
    TBObservador o;
    o.Importado = AREA_PERMANENTE;
    o.CodigoCPF = 1234567890.0;  // shown with its leading zero
    o.Nome = "Maria Souza";
    o.instrucaoCodigo = 3;
    o.dtnascimento = CodificarData(2, 1, 1960);
    o.apelido = "Dona Maria";
    o.leiturista = "Filho";
    o.leituristaObservador = 1;
    o.InicioLeitura = CodificarData(1, 3, 1990);
    o.FimLeitura = CodificarData(31, 12, 2010);
    o.EstadoCodigo = 35;
    o.MunicipioCodigo = 3550308;
    o.cep = "01310100";
    o.endereco = "Av. Paulista, 1000";
    o.bairro = "Bela Vista";
    o.distanciaestacao = 350;
    o.telcelular = "11987654321";
    o.telresidencial = "1132654321";
    o.telcomercial = "1140041234";
    // The tab shows degrees, minutes and seconds. For -46.625 the fraction .625 times 60 gives
    // 37.5 minutes, that is 37 minutes and 30 seconds, shown as "-046:37:30"; -23.5 becomes
    // "-23:30:00".
    o.Latitude = -23.5;
    o.Longitude = -46.625;
    o.Altitude = 760.5;
    o.MetodoPlanimetricoCodigo = 1;
    o.MetodoAltimetricoCodigo = 2;
    o.Observacao = "Mora ao lado da régua";
    Banco()->CriarArmazenador(tregObservador)->Salvar(o);

    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    // The flag is lowered so that the altered state checked after the click can come from nothing
    // but the choice of the observer.
    f->DefinirSalvo(true);
    // The name argument is left untouched, so the name and the other fields shown must come from
    // the stored record found by the CPF.
    f->Selecionar = [](int, int &codigo, double &cpf, QString &) {
        codigo = 0;
        cpf = 1234567890.0;
        return 1;
    };
    f->btnObservador->click();
    ASSERT_DOUBLE_EQ(f->CodigoObservador, o.RegistroID);
    EXPECT_FALSE(f->Salvo());

    const std::pair<QLineEdit *, QString> caixasEsperadas[] = {
        {f->meCodigoCPF, "012.345.678-90"},
        {f->EdtNomeObservador, "Maria Souza"},
        {f->meDataNascimento, "02/01/1960"},
        {f->edtApelido, "Dona Maria"},
        {f->edtLeiturista, "Filho"},
        {f->meDataInicio, "01/03/1990"},
        {f->meDataFim, "31/12/2010"},
        {f->edtEstadoCodigoObservador, "35"},
        {f->edtEstadoNomeObservador, "São Paulo"},
        {f->edtMunicipioCodigoObservador, "3550308"},
        {f->edtMunicipioNomeObservador, ""},  // no catalogue record
        {f->meCEP, "01310-100"},
        {f->EdtEndereco, "Av. Paulista, 1000"},
        {f->EdtBairro, "Bela Vista"},
        {f->EdtDistancia, "350"},
        {f->meCelular, "(11)98765-4321"},
        {f->meLatitude, "-23:30:00"},
        {f->meLongitude, "-046:37:30"},
    };
    for (const auto &[caixa, esperado] : caixasEsperadas) {
        EXPECT_EQ(caixa->text(), esperado) << caixa->objectName().toStdString();
        EXPECT_TRUE(caixa->isReadOnly()) << caixa->objectName().toStdString();
    }
    // These numbers have ten digits where the mobile one has eleven, and only the area code and
    // the first four digits are compared; where the mask puts the hyphen is left open. The
    // altitude is likewise compared without fixing the number of decimals after "760,5".
    EXPECT_TRUE(f->meResidencial->text().startsWith("(11)3265")) << f->meResidencial->text().toStdString();
    EXPECT_TRUE(f->meComercial->text().startsWith("(11)4004")) << f->meComercial->text().toStdString();
    EXPECT_TRUE(f->edtAltitude->text().startsWith("760,5")) << f->edtAltitude->text().toStdString();
    EXPECT_TRUE(f->ChkProprioObservador->isChecked());
    // The value stored in the selected entry is compared, not its position, and the text check
    // further down makes sure that the selection is not a blank entry.
    EXPECT_EQ(f->cbInstrucao->currentData().toInt(), 3);
    EXPECT_EQ(f->cbMetodoPlanimetrico->currentData().toInt(), 1);
    EXPECT_EQ(f->cbMetodoAltimetrico->currentData().toInt(), 2);
    EXPECT_FALSE(f->cbInstrucao->currentText().trimmed().isEmpty());
    EXPECT_EQ(f->MemoObservacoes->toPlainText(), "Mora ao lado da régua");

    // Greyed: the identification group stays enabled for its "...", the other three are off.
    EXPECT_TRUE(f->GpxIdentificacaoObservador->isEnabled());
    EXPECT_TRUE(f->btnObservador->isEnabled());
    EXPECT_FALSE(f->cbInstrucao->isEnabled());
    EXPECT_FALSE(f->ChkProprioObservador->isEnabled());
    EXPECT_FALSE(f->GpxLocalizacaoContatoObservador->isEnabled());
    EXPECT_FALSE(f->GpxCoordenadasObservador->isEnabled());
    EXPECT_FALSE(f->GpxObservacaoObservador->isEnabled());
    f->DefinirSalvo(true);
    QTest::keyClicks(f->EdtNomeObservador, "X");
    EXPECT_EQ(f->EdtNomeObservador->text(), "Maria Souza");
    EXPECT_TRUE(f->Salvo());

    // The sheet stores the reference and shows the copy again when reopened.
    Preencher(*f);
    ASSERT_TRUE(f->SalvarRegistro()) << caixas.chamadas.last().mensagem.toStdString();
    EXPECT_DOUBLE_EQ(static_cast<const TBFichaDescritiva *>(f->Registro())->observadorcodigo, o.RegistroID);
    // An empty observer blanks the tab first. Without this step the old text would still be on the
    // screen, and opening the sheet could pass without reading the observer again.
    f->AplicarObservador(TTelaObservador{});
    EXPECT_TRUE(f->EdtNomeObservador->text().isEmpty());
    ASSERT_TRUE(f->AbrirRegistro());
    EXPECT_EQ(f->EdtNomeObservador->text(), "Maria Souza");
    EXPECT_EQ(f->meCodigoCPF->text(), "012.345.678-90");
    EXPECT_DOUBLE_EQ(f->CodigoObservador, o.RegistroID);
    EXPECT_TRUE(f->Salvo());

    // A sheet without an observer shows the tab empty, never the previous one.
    f->NovoRegistro();
    EXPECT_TRUE(f->EdtNomeObservador->text().isEmpty());
    EXPECT_TRUE(f->edtEstadoNomeObservador->text().isEmpty());
    EXPECT_FALSE(f->ChkProprioObservador->isChecked());
    // With no observer the code is a null value, tested with EhNulo and not by comparing it with
    // 0.
    EXPECT_TRUE(EhNulo(f->CodigoObservador));
}

// With the setting on, each header code without a catalogue record gives its
// own box titled "Consultar", after a save and when a sheet is shown; off, none.
TEST_F(FormFichaTeste, CodigosSemCadastroAvisamNumaCaixaSo)
{
    // Just the basin is registered. Of the other codes Preencher writes, sub-basin 12, entities 1
    // and 20, state 31 and municipality 3100104 have no record, and these make up the expected
    // text.
    TBBacia bacia;
    bacia.Importado = AREA_PERMANENTE;
    bacia.Codigo = 1;
    bacia.Nome = "Atlântico Sudeste";
    Banco()->CriarArmazenador(tregBacia)->Salvar(bacia);
    // One box a save or an open, each missing entry once.
    const QStringList esperadas = {
        "Registro de \"Sub-bacia\" não encontrado no banco de dados.\n"
        "Registro de \"Entidade\" não encontrado no banco de dados.\n"
        "Registro de \"Estado\" não encontrado no banco de dados.\n"
        "Registro de \"Município\" não encontrado no banco de dados.",
    };
    // Returns the messages recorded from position desde on and checks each title on the way.
    // Comparing the whole list with esperadas fixes the number of boxes as well as their text.
    auto avisos = [this](qsizetype desde) {
        QStringList l;
        for (qsizetype i = desde; i < caixas.chamadas.size(); ++i) {
            EXPECT_EQ(caixas.chamadas[i].titulo, "Consultar");
            l << caixas.chamadas[i].mensagem;
        }
        return l;
    };

    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    Preencher(*f);
    Config().AlertaFaltaDadosInventario = true;
    qsizetype antes = caixas.chamadas.size();
    ASSERT_TRUE(f->SalvarRegistro());
    // The four missing kinds come as four lines of one box. The responsible entity and the
    // operator are both of the kind "Entidade", so two missing codes give one line.
    EXPECT_EQ(avisos(antes), esperadas);
    EXPECT_EQ(f->edtBaciaNome->text(), "Atlântico Sudeste");
    EXPECT_TRUE(f->edtSubBaciaNome->text().isEmpty());
    EXPECT_EQ(f->edtSubBaciaCodigo->text(), "12");  // the code stays and is stored
    EXPECT_TRUE(f->Salvo());

    antes = caixas.chamadas.size();
    ASSERT_TRUE(f->AbrirRegistro());
    EXPECT_EQ(avisos(antes), esperadas);
    // The warning does not reject the code: 12 went to the database and came back with the record.
    EXPECT_EQ(static_cast<const TBFichaDescritiva *>(f->Registro())->SubBaciaCodigo, 12);

    Config().AlertaFaltaDadosInventario = false;
    antes = caixas.chamadas.size();
    // The codes are as incomplete as before; with the setting off the same save must add no box.
    f->edtRoteiroFichaEstacao->setText("8");
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(caixas.chamadas.size(), antes);
}

// Open with a code that fails its item: the "Dado Inválido" box and the sheet
// kept; an empty code does nothing.
TEST_F(FormFichaTeste, AbrirComCodigoInvalidoMostraDadoInvalido)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    Preencher(*f);
    ASSERT_TRUE(f->SalvarRegistro());
    const double id = f->Registro()->RegistroID;
    f->edtCodigoFichaEstacao->setText("12AB");
    // Changing the code box is an edit too. With the flag lowered, no question about unsaved
    // changes can mix with the boxes counted below.
    f->DefinirSalvo(true);
    qsizetype antes = caixas.chamadas.size();
    EXPECT_FALSE(f->AbrirRegistro());
    // Exactly one more box, as an invalid code must be stopped before any search; a second message
    // that no sheet was found would fail here.
    ASSERT_EQ(caixas.chamadas.size(), antes + 1);
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    EXPECT_FALSE(caixas.chamadas.last().mensagem.isEmpty());
    EXPECT_DOUBLE_EQ(f->Registro()->RegistroID, id);
    EXPECT_EQ(f->edtNomeFichaEstacao->text(), "PONTE NOVA");

    f->edtCodigoFichaEstacao->clear();
    f->DefinirSalvo(true);
    antes = caixas.chamadas.size();
    EXPECT_FALSE(f->AbrirRegistro());
    EXPECT_EQ(caixas.chamadas.size(), antes);
    EXPECT_DOUBLE_EQ(f->Registro()->RegistroID, id);
}

// The six header "..." buttons: the chooser of their kind, the code in the
// station item's format and the name; Cancel changes nothing.
TEST_F(FormFichaTeste, ProcurasDoCabecalhoEscrevemCodigoFormatadoENome)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    // One header search each: the button's object name, the kind of record it must ask for, the
    // code the chooser returns, the two boxes it fills and the code as it must be written.
    struct Caso {
        const char *botao;
        int tipo, codigo;
        QLineEdit *caixaCodigo, *caixaNome;
        QString esperado;
    } casos[] = {
        {"btnBacia", tregBacia, 5, f->edtBaciaCodigo, f->edtBaciaNome, "5"},
        {"btnSubBacia", tregSubBacia, 7, f->edtSubBaciaCodigo, f->edtSubBaciaNome, "07"},
        {"btnEstado", tregEstado, 3, f->edtEstadoCodigo, f->EdtEstadoNome, "03"},
        {"btnMunicipio", tregMunicipio, 3550308, f->EdtMunicipioCodigo, f->EdtMunicipioNome, "03550308"},
        {"btnResponsavel", tregEntidade, 12, f->edtResponsavelCodigo, f->edtResponsavelSigla, "00012"},
        {"btnOperadora", tregEntidade, 345, f->edtOperadoraCodigo, f->edtOperadoraSigla, "00345"},
    };
    for (const Caso &c : casos) {
        auto *b = f->findChild<QPushButton *>(c.botao);
        ASSERT_TRUE(b) << c.botao;
        // Cancel first: nothing changes.
        int pedido = -1;
        // The chooser fills its arguments although it returns 2, so the sheet must look at the
        // result before it uses them; writing first would leave "CANCELADO" in the box.
        f->Selecionar = [&pedido](int tipo, int &codigo, double &, QString &nome) {
            pedido = tipo;
            codigo = 99;
            nome = "CANCELADO";
            return 2;
        };
        f->DefinirSalvo(true);
        b->click();
        EXPECT_EQ(pedido, c.tipo) << c.botao;
        // The sheet is new and was not filled by Preencher, so an empty box is the state before
        // the click.
        EXPECT_TRUE(c.caixaCodigo->text().isEmpty()) << c.botao;
        EXPECT_TRUE(c.caixaNome->text().isEmpty()) << c.botao;
        EXPECT_TRUE(f->Salvo()) << c.botao;

        // The second hook keeps its own copy of the code, so it may stay installed after the
        // round. The first one refers to the local variable pedido and has to be replaced before
        // the round ends.
        const int codigoEscolhido = c.codigo;
        f->Selecionar = [codigoEscolhido](int, int &codigo, double &, QString &nome) {
            codigo = codigoEscolhido;
            nome = "ESCOLHIDO";
            return 1;
        };
        b->click();
        EXPECT_EQ(c.caixaCodigo->text(), c.esperado) << c.botao;
        EXPECT_EQ(c.caixaNome->text(), "ESCOLHIDO") << c.botao;
        EXPECT_FALSE(f->Salvo()) << c.botao;
    }
}

}  // namespace

namespace {

// The "Relatório" tab: the button follows the boxes; the report takes the
// controls as they are and the stored rows; a failing query shows its
// message and no preview.
TEST_F(FormFichaTeste, AbaRelatorioGeraComOsControlesEAsLinhasGuardadas)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->pgcRegistro->tabText(8), "Relatório");
    // A new sheet starts with every category ticked except the photographs.
    for (size_t i = 0; i < f->ChkCategorias.size(); ++i)
        EXPECT_EQ(f->ChkCategorias[i]->isChecked(), f->ChkCategorias[i]->objectName() != "ChkFotos");
    EXPECT_TRUE(f->BtnGerarRelatorio->isEnabled());
    for (QCheckBox *c : f->ChkCategorias)
        c->setChecked(false);
    EXPECT_FALSE(f->BtnGerarRelatorio->isEnabled());
    // Each category is ticked alone, since any one of them must be enough to enable the button;
    // unticking it again prepares the next round.
    for (QCheckBox *c : f->ChkCategorias) {
        c->setChecked(true);
        EXPECT_TRUE(f->BtnGerarRelatorio->isEnabled()) << c->objectName().toStdString();
        c->setChecked(false);
    }
    // Puts the opening choice back, so the reports below are made with the default categories.
    for (QCheckBox *c : f->ChkCategorias)
        c->setChecked(c->objectName() != "ChkFotos");

    QList<TRelPagina> paginas;
    int previas = 0;
    // Takes the place of the modal preview, which would hold the test until it was closed. The
    // hook owns the report, and the report dies when the hook returns, so the pages are copied out
    // first.
    f->MostrarVisualizacao = [&](std::unique_ptr<TRepDados> rel) {
        ++previas;
        paginas = rel->Paginas();
    };
    Preencher(*f);
    // Never saved: labels from the window, lists empty.
    f->BtnGerarRelatorio->click();
    ASSERT_EQ(previas, 1);
    QStringList nomes;
    for (const TRelPagina &p : paginas)
        nomes << p.Textos("QRLNomeEstacao");
    // The station name must appear once over all the pages, with the text in the window, although
    // no record exists yet.
    EXPECT_EQ(nomes, QStringList{"PONTE NOVA"});
    f->pgcRegistro->setCurrentWidget(f->tshRelatorio);
    Capturar(*f, "ficha_relatorio.png");

    ASSERT_TRUE(f->SalvarRegistro());
    // The name is changed after the save, so the stored record and the window differ, and the
    // report must show the one in the window.
    f->edtNomeFichaEstacao->setText("NOME NAO SALVO");
    f->BtnGerarRelatorio->click();
    ASSERT_EQ(previas, 2);
    nomes.clear();
    for (const TRelPagina &p : paginas)
        nomes << p.Textos("QRLNomeEstacao");
    EXPECT_EQ(nomes, QStringList{"NOME NAO SALVO"});

    // A query that fails: its message, no preview.
    TDConsulta q(*Banco());
    // Removing the view makes the monitoring query of the report fail. It is the last step of the
    // test because no report with that category can be made after it.
    q.Executar("DROP VIEW vwficha_monitoramento");
    const qsizetype antes = caixas.chamadas.size();
    f->BtnGerarRelatorio->click();
    // The count stays at 2: after the failure the hook must not be called, not even with a partly
    // built report.
    EXPECT_EQ(previas, 2);
    ASSERT_GT(caixas.chamadas.size(), antes);
    EXPECT_FALSE(caixas.chamadas.last().mensagem.isEmpty());
}

// The preview is modal: the generation waits for it to close, and the report
// is freed with it.
TEST_F(FormFichaTeste, AbaRelatorioVisualizacaoModal)
{
    // A report that tells when it is destroyed, through a pointer to a flag of the test. The flag
    // must outlive the report, so it is a local declared before it.
    struct TRepVigiado : TFrmRelatorioFichas {
        bool *liberado;
        TRepVigiado(bool *l) : TFrmRelatorioFichas({}, "Ficha"), liberado(l) {}
        ~TRepVigiado() override { *liberado = true; }
    };
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    bool liberado = false, vistaAberta = false, modal = false;
    // Scheduled before the preview opens, because MostrarVisualizacao does not return while the
    // preview is up. The timer fires inside the preview's own event loop, notes its state and
    // closes it; that close lets the test go on.
    QTimer::singleShot(0, [&] {
        TFormVisualizarImpressao *v = VisualizacaoAtual();
        vistaAberta = v && v->isVisible() && v->Relatorio();
        modal = v && v->isModal() && v->windowModality() == Qt::ApplicationModal;
        // While the preview is open the report must still exist, as the window draws from it.
        EXPECT_FALSE(liberado);
        if (v)
            v->close();
    });
    auto rel = std::make_unique<TRepVigiado>(&liberado);
    // Run beforehand so that the preview receives a report whose pages are already made.
    rel->Executar();
    // Shown through the window's own hook, as "Gerar Relatório" does.
    f->MostrarVisualizacao(std::move(rel));
    EXPECT_TRUE(vistaAberta);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(liberado);
    EXPECT_FALSE(VisualizacaoAtual());
}

// DesabilitarAlterar: the Alterar of one list by its selector, of every list
// with the selector of all; a sheet shown again starts with every Alterar off.
TEST_F(FormFichaTeste, DesabilitarAlterarPorListaETodas)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    Preencher(*f);
    ASSERT_TRUE(f->SalvarRegistro());
    // "Sim" has to come before the entry is typed and added: it enables the group, and click() on
    // a disabled button does nothing in Qt.
    f->rdgSim[1]->click();
    f->qdReferenciaNivel->edtRN->setText("1");
    f->qdReferenciaNivel->btnIncluir->click();
    f->rdgSim[2]->click();
    f->qdSecaoMedicao->EdtSecaoMedicaoDistancia->setText("10");
    f->qdSecaoMedicao->btnIncluir->click();
    for (TQuadroFichaSubLista *q : {static_cast<TQuadroFichaSubLista *>(f->qdReferenciaNivel),
                                    static_cast<TQuadroFichaSubLista *>(f->qdSecaoMedicao)}) {
        ASSERT_EQ(q->Modelo()->rowCount(), 1);
        // A double click on a row is what loads it for editing and enables "Alterar". The signal
        // is emitted directly, without mouse positions; the row count checked just before makes
        // index (0, 0) valid.
        q->Grade->setCurrentIndex(q->Grade->model()->index(0, 0));
        emit q->Grade->doubleClicked(q->Grade->model()->index(0, 0));
        ASSERT_TRUE(q->btnAlterar->isEnabled());
        EXPECT_GT(q->Estado().CodigoAlterado(), 0);
    }
    // One selector must act on its own list and leave the other one in the middle of an edit; the
    // selector for all of them then ends that edit as well.
    f->DesabilitarAlterar(LISTA_FICHA_REFERENCIA_NIVEL);
    EXPECT_FALSE(f->qdReferenciaNivel->btnAlterar->isEnabled());
    EXPECT_TRUE(f->qdSecaoMedicao->btnAlterar->isEnabled());
    f->DesabilitarAlterar(LISTA_FICHA_TODAS);
    EXPECT_FALSE(f->qdSecaoMedicao->btnAlterar->isEnabled());
    for (TQuadroFichaSubLista *q : {static_cast<TQuadroFichaSubLista *>(f->qdMonitoramento),
                                    static_cast<TQuadroFichaSubLista *>(f->qdMonitoramento->Equipamentos),
                                    static_cast<TQuadroFichaSubLista *>(f->qdImagens)})
        EXPECT_FALSE(q->btnAlterar->isEnabled());
}

// The captions of the gauge-section, level-reference, measuring-section and
// control tabs, each inside the group that holds it.
TEST_F(FormFichaTeste, LegendasDasAbasDeSecaoEControleNosSeusGrupos)
{
    TFormFichaDescritiva *f = Abrir(Despacho::NovoRegistro(tregFichaDescritiva));
    ASSERT_TRUE(f);
    // The texts of the labels and switches inside a widget.
    const auto legendas = [](const QWidget *w) {
        // findChildren() goes down through all levels, so captions inside nested groups count for
        // the outer group too, while the title of the widget itself is not included. That is why
        // "GpxSecaoMedicao" can list the titles of the two groups within it.
        QStringList t;
        for (const QLabel *l : w->findChildren<QLabel *>())
            t << l->text();
        for (const QGroupBox *g : w->findChildren<QGroupBox *>())
            t << g->title();
        return t;
    };
    const auto grupo = [f](const char *nome) { return f->findChild<QGroupBox *>(QString::fromLatin1(nome)); };
    // One expected group: its object name, its exact title, the tab it must be in and the captions
    // it must contain. An empty list means that just the title and the tab are checked.
    struct TGrupo {
        const char *nome, *titulo;
        QWidget *aba;
        QStringList dentro;
    } const grupos[] = {
        {"RdgSecaoReguaExiste", "Existe Seção de Régua ?", f->tshSecaoRegua, {}},
        {"GpxControlePosicao", "Tipos de Controle e Posição da Estação", f->tshSecaoRegua,
         {"Nº de Lances:", "Lances Instalados:", "Margem:", "Amplitude (cm):", "Descrição dos Lances:"}},
        {"GpxCotaTransbordamento", "Cota de Transbordamento:", f->tshSecaoRegua,
         {"Margem Direita (cm):", "Margem Esquerda (cm):"}},
        {"RdgReferenciaNivelExiste", "Existe Referência de Nivel ?", f->tshSecaoRegua, {}},
        {"GpxReferenciaNivel", "Referencia de Nivel", f->tshSecaoRegua,
         {"RN (mm):", "Cota (m):", "Estabilidade:", "Altitude (mm):", "Método de Coleta Altimétrico:", "Descrição:",
          "Observações:"}},
        {"RdgSecaoMedicaoExiste", "Existe Seção de Medição de Descarga ?", f->tshSecaoMedicao, {}},
        {"GpxSecaoMedicao", "Seção de Medição", f->tshSecaoMedicao,
         {"Localização:", "Distância da Seção de Réguas (m):", "Tipo de Travessia Predominante:",
          "Distância PI/PF (m):", "Natureza do Leito:", "Processo de Medição:", "Observações:",
          "Característica do Trecho ", "Descrição das Margens"}},
        {"GpxCaracteristicaTrecho", "Característica do Trecho ", f->tshSecaoMedicao,
         {"Regime:", "Conformação:", "Fundo:"}},
        {"GpxDescricaoMargens", "Descrição das Margens", f->tshSecaoMedicao, {"Margem Direita", "Margem Esquerda"}},
        {"GpxMargemDireita", "Margem Direita", f->tshSecaoMedicao,
         {"Natureza Predominante:", "Vegetação Predominante:", "Inclinação:"}},
        {"GpxMargemEsquerda", "Margem Esquerda", f->tshSecaoMedicao,
         {"Natureza Predominante:", "Vegetação Predominante:", "Inclinação:"}},
        {"RdgSecaoMedicaoControleExiste", "Existe Seção de Medição de Descarga ?", f->tshControle, {}},
    };
    for (const TGrupo &g : grupos) {
        SCOPED_TRACE(g.nome);
        const QGroupBox *gb = grupo(g.nome);
        // Fatal because a group that is not found comes back as a null pointer, and its title is
        // read next.
        ASSERT_TRUE(gb);
        EXPECT_EQ(gb->title(), QString::fromUtf8(g.titulo));
        EXPECT_TRUE(g.aba->isAncestorOf(gb));
        const QStringList t = legendas(gb);
        // Each expected caption must be present with its exact text, trailing spaces included.
        // Their order is not checked, and further captions are allowed.
        for (const QString &l : g.dentro)
            EXPECT_TRUE(t.contains(l)) << l.toStdString();
    }
    // The level references' list and buttons are in their group too; the remarks are a memo.
    EXPECT_TRUE(grupo("GpxReferenciaNivel")->isAncestorOf(f->qdReferenciaNivel->Grade));
    EXPECT_TRUE(grupo("GpxReferenciaNivel")->isAncestorOf(f->qdReferenciaNivel->btnIncluir));
    EXPECT_TRUE(f->findChild<QPlainTextEdit *>(QStringLiteral("MemoObservacaoNivel")));
    // The controls: three groups, each with its four captions.
    const char *controles[3] = {"Controle Hidráulico Baixo", "Controle Hidráulico Medio", "Controle Hidráulico Alto"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f->gbControle[i]->title(), QString::fromUtf8(controles[i]));
        const QStringList t = legendas(f->gbControle[i]);
        for (const char *l : {"Tipo de Controle:", "Distância da Seção de Régua(m): ", "localização:", "Descrição:"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(l))) << controles[i] << ": " << l;
    }
    // "Não" for the level references disables their group, the list included.
    f->rdgNao[1]->click();
    // The list and its buttons are children of the group, so Qt disables them together with it; a
    // list placed outside the group would stay usable.
    EXPECT_FALSE(grupo("GpxReferenciaNivel")->isEnabled());
    EXPECT_FALSE(f->qdReferenciaNivel->Grade->isEnabled());
    f->rdgSim[1]->click();
    EXPECT_TRUE(grupo("GpxReferenciaNivel")->isEnabled());

    f->resize(1100, 800);
    for (QWidget *aba : {f->tshSecaoRegua, f->tshSecaoMedicao, f->tshControle}) {
        f->pgcRegistro->setCurrentWidget(aba);
        Processar();
        Capturar(*f, QStringLiteral("ficha-%1.png").arg(aba->objectName()));
    }
}

// Pictures of the sheet editor's tabs inside the main window (offscreen, or
// under xvfb-run with QT_QPA_PLATFORM=xcb).
TEST_F(FormFichaTeste, CapturasDentroDaJanelaPrincipal)
{
    auto app = std::make_unique<TUAplicacao>();
    // Declared after the application object, so it is destroyed before it. The unique_ptr owns the
    // window, and for that reason deletion on close is switched off below: otherwise Qt could
    // delete it too.
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    principal->resize(1300, 950);
    principal->show();
    // The dispatch is called directly instead of through Abrir, as the sheet is then looked up
    // among the children of this main window.
    ASSERT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::NovoRegistro(tregFichaDescritiva)));
    Processar();
    TFormFichaDescritiva *f = principal->findChild<TFormFichaDescritiva *>();
    ASSERT_TRUE(f);
    EXPECT_TRUE(principal->Filhos().contains(f));
    Preencher(*f);
    ASSERT_TRUE(f->SalvarRegistro());
    // The sheet sits in a subwindow of the MDI area, and that subwindow, not the sheet, has to be
    // maximised for the pictures to show whole tabs.
    if (auto *sub = principal->AreaMdi()->activeSubWindow())
        sub->showMaximized();
    Processar();
    const std::pair<QWidget *, const char *> abas[] = {{f->tshEstacao, "ficha-janela-estacao.png"},
                                                       {f->tshObservador, "ficha-janela-observador.png"},
                                                       {f->tshMonitoramento, "ficha-janela-monitoramento.png"},
                                                       {f->tshSecaoRegua, "ficha-janela-secao-regua.png"},
                                                       {f->tshSecaoMedicao, "ficha-janela-secao-medicao.png"},
                                                       {f->tshControle, "ficha-janela-controle.png"},
                                                       {f->tshRelatorio, "ficha-janela-relatorio.png"}};
    for (const auto &[aba, nome] : abas) {
        f->pgcRegistro->setCurrentWidget(aba);
        Processar();
        Capturar(*principal, QString::fromLatin1(nome));
    }
    // The print preview of the category report, taken and closed while it waits.
    bool visto = false;
    // Set up before the click below, which does not return until the modal preview is closed. The
    // delay gives the preview time to be laid out; the callback then takes the picture and closes
    // it, and visto records that it was really found.
    QTimer::singleShot(500, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TFormVisualizarImpressao *>(w); v && v->isVisible()) {
                v->resize(1000, 900);
                Processar();
                Capturar(*v, QStringLiteral("ficha-visualizacao.png"));
                visto = true;
                v->close();
            }
    });
    f->BtnGerarRelatorio->click();
    EXPECT_TRUE(visto);
    // The sheet goes first, while the main window still exists. On deletion a QObject leaves its
    // parent, so the main window does not delete it a second time, and the events run afterwards
    // let the MDI area settle.
    delete f;
    Processar();
}

}  // namespace
