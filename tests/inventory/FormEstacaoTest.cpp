// The station editor offscreen: opened through the dispatch by record kind,
// showing a stored station, saving into the newest work plan only after a
// stored save, the neighbour buttons and Open with their area rules, the
// picture tab, the reports and the text copy; and the station check dialog
// with a run, a stop and a close during a run. The tests also take pictures
// of the windows.
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/JanelasRegistroTeste.h"
#include "common/UsuarioTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/Conversoes.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "inventory/FormChecaEstacoes.h"
#include "inventory/FormEstacao.h"
#include "inventory/logic/ImagensEstacao.h"
#include "inventory/logic/RepEstacao.h"
#include "shell/Aplicacao.h"
#include "shell/AvisoSemCaixa.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/MarcaCampo.h"
#include "shell/logic/Despacho.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Keeps one river and one entity in the catalogue, and leaves out the basin, sub-basin and
// municipality that its stations refer to, so a single window shows both found and missing names.
// Estacao and Plano store the rows a test starts from, AbrirCodigo opens a station as the program
// does, and Coleta reads back what a save did to a work plan. The dialog tests further down
// inherit all of it.
class FormEstacaoTeste : public TJanelasRegistroTeste {
protected:
    void SetUp() override
    {
        TJanelasRegistroTeste::SetUp();
        // Fixed here so that the outcome does not hang on the values the configuration happens to
        // hold. The tests about missing catalogue entries turn the last of these settings on.
        Config().ChecaDataMin = Config().ChecaDataMax = false;
        Config().NaoSalvaIncompativeis = false;
        Config().AlertaFaltaDadosInventario = false;
        // River 5 is the default of Estacao. A station built with river 6 has a code without a
        // catalogue entry.
        TBRio rio;
        rio.Codigo = 5;
        rio.Nome = "Rio Claro";
        rio.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(tregRio)->Salvar(rio);
        // Stations use this entity both as responsible and as operator, so its short name can be
        // checked in the window.
        TBEntidade ent;
        ent.Codigo = 1;
        ent.Sigla = "ANX";
        ent.Nome = "Agência";
        ent.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(tregEntidade)->Salvar(ent);
    }
    void TearDown() override
    {
        // Done before the base class cleans up. PararEFecharDuranteARodada makes its second dialog
        // with new, and an ASSERT that fails there returns before the delete.
        FecharJanelas<TFormChecaEstacoes>();
        TJanelasRegistroTeste::TearDown();
    }
    // The code decides the kind: above 9999999 it is a stream station (type 1) with a river,
    // otherwise a rainfall station (type 2) without one. So 58300000 gets river 5 and stage
    // periods, while 845001 gets NULO_INT and a rain gauge period.
    double Estacao(int codigo, const QString &nome, int rio = 5, int area = AREA_PERMANENTE, bool escala = true)
    {
        TBEstacao e;
        e.Codigo = codigo;
        e.Nome = nome;
        e.TipoEstacao = codigo > 9999999 ? 1 : 2;
        e.RioCodigo = codigo > 9999999 ? rio : NULO_INT;
        e.Importado = area;
        // These three codes have no catalogue entry in the fixture. Storing a station does not
        // depend on them, but the names beside them stay empty.
        e.SubBaciaCodigo = 58;
        e.BaciaCodigo = 5;
        e.MunicipioCodigo = 1234;
        e.ResponsavelCodigo = 1;
        e.OperadoraCodigo = 1;
        // With escala false a stream station is stored without any period.
        if (escala && codigo > 9999999) {
            e.PeriodoEscalaInicio = ConverterData("01/03/1975");
            e.PeriodoRegistradorNivelInicio = ConverterData("01/01/1990");
            e.TipoEstacaoEscala = 0;  // the flags shown come from the periods
        }
        if (codigo <= 9999999)
            e.PeriodoPluviometroInicio = ConverterData("01/05/1980");
        Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
        return e.RegistroID;
    }
    // Writes a plan with a single point straight into the tables; the two station codes need not
    // exist. Both collection columns start as "old", so any write by the editor shows up as
    // another value.
    void Plano(double id, int ano, int flu, int plu)
    {
        banco->Executar("INSERT INTO PlanTrab (RegistroID, Importado, Temporario, Removido, ImportadoRepetido, Ano) "
                        "VALUES (?, 0, 0, 0, 0, ?)",
                        {id, ano});
        banco->Executar("INSERT INTO PlanTrabPonto (RegistroID, Removido, Roteiro, CodigoFLU, CodigoPLU, ColetaFLU, "
                        "ColetaPLU) VALUES (?, 0, 1, ?, ?, 'old', 'old')",
                        {id, flu, plu});
    }
    // The column name is put into the SQL text because a name cannot be a bound value; the plan id
    // is bound. One row is enough, as Plano gives each plan one point.
    QString Coleta(const QString &coluna, double plano)
    {
        return banco->Valor(QString("SELECT %1 FROM PlanTrabPonto WHERE RegistroID = ?").arg(coluna), {plano})
            .toString();
    }
    TFormEstacao *Aberto()
    {
        return JanelaAberta<TFormEstacao>();
    }
    // The way the measurement editors' "&Abrir Estação..." opens a station.
    TFormEstacao *AbrirCodigo(int codigo)
    {
        // Only the permanent area is searched, so a station stored as new has to be opened some
        // other way, as VizinhasEAbrirSeguemAsAreas does.
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(BuscarEstacao(AREA_PERMANENTE, 0, 0, codigo)));
        Processar();
        return Aberto();
    }

    TCaixasGravadas caixas;
};

TEST_F(FormEstacaoTeste, AbreComoEditorDoTipo7EMostraAEstacao)
{
    EXPECT_TRUE(Despacho::ExisteEditor(tregEstacao));
    EXPECT_TRUE(Despacho::ExisteFuncao(15));
    Estacao(58300000, "Ponte Alta");
    TFormEstacao *f = AbrirCodigo(58300000);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Salvo());
    EXPECT_EQ(f->windowTitle(), "Estação (58300000, Ponte Alta)");
    QStringList abas;
    for (int i = 0; i < f->pgcRegistro->count(); ++i)
        abas << f->pgcRegistro->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Estação", "Descrição", "Histórico", "Imagens"}));
    EXPECT_EQ(f->edtCodigo->text(), "58300000");
    EXPECT_EQ(f->cbTipoEstacao->currentText(), "Fluviométrica");
    EXPECT_EQ(f->cbTipoEstacao->currentIndex(), 1);
    // The river's code 5 is shown padded to eight digits.
    EXPECT_EQ(f->edtRioCodigo->text(), "00000005");
    EXPECT_EQ(f->edtRioNome->text(), "Rio Claro");
    EXPECT_EQ(f->edtResponsavelSigla->text(), "ANX");
    EXPECT_EQ(f->edtMunicipioNome->text(), "");  // no such municipality: empty, never a leftover
    // The stored 01/03/1975 is shown as month and year only.
    EXPECT_EQ(f->mePeriodoInicio[0]->TextoMascara(), "03/1975");
    EXPECT_EQ(f->mePeriodoFim[0]->TextoMascara(), "  /    ");
    // Boxes 0 and 1 are ticked from the periods begun in 1975 and 1990, although the stored stage
    // flag is 0. Box 2 has no period and stays clear.
    EXPECT_TRUE(f->chkInstrumento[0]->isChecked());
    EXPECT_TRUE(f->chkInstrumento[1]->isChecked());
    EXPECT_FALSE(f->chkInstrumento[2]->isChecked());
    // The box cannot be ticked by hand, since it follows the period beside it.
    EXPECT_FALSE(f->chkInstrumento[0]->isEnabled());
    // Index 5 is the rain gauge, which a stream station does not take.
    EXPECT_FALSE(f->mePeriodoInicio[5]->isEnabled());
    EXPECT_EQ(f->meLatitude->TextoMascara(), "   :  :  ");
    EXPECT_FALSE(f->bbtnMontante->isHidden());

    // Typing a period ticks and unticks the box; the record is then altered.
    f->mePeriodoFim[0]->DefinirTexto("12/1980");
    // A start without an end means the instrument is still in use. Ending the period that began in
    // 03/1975 takes the tick away.
    EXPECT_FALSE(f->chkInstrumento[0]->isChecked());
    EXPECT_FALSE(f->Salvo());
    // Choosing rainfall by hand: the river and the stream side go; leaving the code brings the type back.
    f->cbTipoEstacao->setCurrentIndex(2);
    EXPECT_EQ(f->edtRioCodigo->text(), "");
    EXPECT_FALSE(f->edtRioCodigo->isEnabled());
    EXPECT_TRUE(f->bbtnMontante->isHidden());
    EXPECT_EQ(f->cbRede[3]->currentText(), "Não");
    EXPECT_FALSE(f->cbRede[3]->isEnabled());
    // Called directly in place of moving the focus. It works the type out from the code again, so
    // 58300000 overrides the rainfall type chosen by hand.
    f->edtCodigoExit();
    EXPECT_EQ(f->cbTipoEstacao->currentIndex(), 1);
    EXPECT_TRUE(f->edtRioCodigo->isEnabled());
    // A short code is filled with zeros on the right: "0845" becomes "08450000". As a number that
    // is 8450000, not above 9999999, so the type turns to rainfall.
    f->edtCodigo->setText("0845");
    f->edtCodigoExit();
    EXPECT_EQ(f->edtCodigo->text(), "08450000");
    EXPECT_EQ(f->cbTipoEstacao->currentText(), "Pluviométrica");
}

// With the catalogue alert on, opening and saving a station whose basin,
// sub-basin, river and municipality are missing gives one box each time,
// listing all four (the river like the others).
TEST_F(FormEstacaoTeste, FaltasDoCatalogoNumaCaixaSoPorAcao)
{
    Config().AlertaFaltaDadosInventario = true;
    Estacao(58300000, "Ponte Alta", 6);
    TFormEstacao *f = AbrirCodigo(58300000);
    ASSERT_TRUE(f);
    // Lists the kinds a message reports as missing, in the fixed order of the loop. Comparing with
    // todas thus checks that all four are there, not the order of the lines.
    const auto faltas = [](const QString &m) {
        QStringList r;
        for (const char *tipo : {"Bacia", "Sub-bacia", "Rio", "Município"})
            if (m.contains(QStringLiteral("Registro de \"%1\" não encontrado").arg(QString::fromUtf8(tipo))))
                r << QString::fromUtf8(tipo);
        return r;
    };
    const QStringList todas = {"Bacia", "Sub-bacia", "Rio", "Município"};
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Consultar");
    EXPECT_EQ(faltas(caixas.chamadas[0].mensagem), todas) << caixas.chamadas[0].mensagem.toStdString();
    // Three line breaks make four lines, one for each missing entry and nothing else.
    EXPECT_EQ(caixas.chamadas[0].mensagem.count('\n'), 3);

    caixas.chamadas.clear();
    // The name is changed so that there is something to save, and the action is triggered as the
    // menu would do it.
    f->edtNome->setText("Ponte Alta de Cima");
    f->acSalvar->trigger();
    EXPECT_TRUE(f->Salvo());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(faltas(caixas.chamadas[0].mensagem), todas) << caixas.chamadas[0].mensagem.toStdString();
}

// A reader can do nothing about a missing catalogue entry: opening the record
// puts up no box, the line goes to the status bar, as while typing.
TEST_F(FormEstacaoTeste, FaltasDoCatalogoDoLeitorNaBarraDeStatus)
{
    Config().AlertaFaltaDadosInventario = true;
    Estacao(58300000, "Ponte Alta", 6);
    // The level has to be set before the window opens, because the choice between box and status
    // bar is made while the record is being shown.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    TFormEstacao *f = AbrirCodigo(58300000);
    ASSERT_TRUE(f);
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << caixas.chamadas.value(0).mensagem.toStdString();
    for (const char *tipo : {"Bacia", "Sub-bacia", "Rio", "Município"})
        EXPECT_TRUE(AvisoSemCaixa(f).contains(QStringLiteral("Registro de \"%1\" não encontrado").arg(QString::fromUtf8(tipo))))
            << tipo << ": " << AvisoSemCaixa(f).toStdString();
}

TEST_F(FormEstacaoTeste, SalvarGravaALetrasNoPlanoSoDepoisDeArmazenar)
{
    Estacao(845001, "Chuvosa");
    Estacao(58300000, "Ponte Alta");
    Estacao(11110000, "Sem plano");
    // Both plans hold the same two stations, so only the year tells them apart: 2021 must be
    // written and 2019 left alone.
    Plano(7, 2021, 58300000, 845001);
    Plano(5, 2019, 58300000, 845001);

    TFormEstacao *p = AbrirCodigo(845001);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->edtCodigo->text(), "00845001");
    EXPECT_TRUE(p->chkInstrumento[5]->isChecked());
    p->edtNome->setText("Chuvosa II");
    ASSERT_TRUE(p->SalvarRegistro());
    // A rainfall station writes its letters only into the rainfall column of the newest plan; the
    // stream column of the same point keeps "old".
    EXPECT_EQ(Coleta("ColetaPLU", 7), "P");
    EXPECT_EQ(Coleta("ColetaFLU", 7), "old");
    EXPECT_EQ(Coleta("ColetaPLU", 5), "old");
    EXPECT_EQ(p->meUltimaAtualizacao->TextoMascara(), FormatarData("dd/mm/yyyy", DataHoje()));
    // Leaves a single station window for Aberto to find after the next opening.
    delete p;

    TFormEstacao *f = AbrirCodigo(58300000);
    ASSERT_TRUE(f);
    // A save refused by a check writes nothing into the plan.
    f->edtNome->clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    EXPECT_EQ(Coleta("ColetaFLU", 7), "old");
    // A save the storage refuses writes nothing either.
    f->edtNome->setText("Ponte Alta");
    // The station is already loaded, so the window still works and the failure comes only when the
    // record is written.
    banco->Executar("DROP TABLE Estacao");
    // A storage failure leaves SalvarRegistro as an exception, unlike a refused field, which
    // returns false. The plan must be written after the point where this is thrown.
    EXPECT_ANY_THROW(f->SalvarRegistro());
    EXPECT_EQ(Coleta("ColetaFLU", 7), "old");
}

// A new station with its required fields empty is refused once, in one box
// that names all of them; the first takes the focus and every one is marked.
// A refused latitude takes the focus with the cursor at the start of its
// mask, so that the digits typed next land in it.
TEST_F(FormEstacaoTeste, CamposObrigatoriosVaziosNumaMensagemSo)
{
    Estacao(58300000, "Ponte Alta");
    TFormEstacao *f = AbrirCodigo(58300000);
    ASSERT_TRUE(f);
    f->NovoRegistro();
    // With the code filled in and its exit run, the code itself is not among the fields reported
    // as empty.
    f->edtCodigo->setText("58310000");
    f->edtCodigoExit();
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
    // The names are joined by commas with "e" before the last, and the sentence is in the plural.
    // With a single field, checked further down, it turns to the singular.
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              "Os dados \"Estação - Nome\", \"Sub-bacia - Código\", \"Município - Código\", "
              "\"Responsável - Código\" e \"Operadora - Código\" não podem estar vazios.");
    EXPECT_EQ(f->focusWidget(), f->edtNome);
    for (QWidget *w : std::initializer_list<QWidget *>{f->edtNome, f->edtSubBaciaCodigo, f->edtMunicipioCodigo,
                                                        f->edtResponsavelCodigo, f->edtOperadoraCodigo})
        EXPECT_TRUE(CampoMarcadoInvalido(w)) << w->objectName().toStdString();
    // Marks belong to the refused fields only: the code was typed, and the basin is not among the
    // five required ones.
    EXPECT_FALSE(CampoMarcadoInvalido(f->edtCodigo));
    EXPECT_FALSE(CampoMarcadoInvalido(f->edtBaciaCodigo));
    f->resize(1100, 900);
    Capturar(*f, "estacao-campos-obrigatorios.png");

    // One field left: the single text of the item, and only that one.
    f->edtNome->setText("Ponte Baixa");
    f->edtSubBaciaCodigo->setText("58");
    // 1234 is not in the catalogue either. To pass this check a field only has to be filled.
    f->edtMunicipioCodigo->setText("1234");
    f->edtResponsavelCodigo->setText("1");
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "O dado \"Operadora - Código\" não pode estar vazio.");
    EXPECT_EQ(f->focusWidget(), f->edtOperadoraCodigo);

    // A latitude out of its range: focus and mark on it, the cursor at its start.
    f->edtOperadoraCodigo->setText("1");
    // Latitude ends at 90 degrees, so 99 fits the mask but not the range.
    f->meLatitude->DefinirTexto("+99:00:00");
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains("Latitude")) << caixas.chamadas[0].mensagem.toStdString();
    EXPECT_EQ(f->focusWidget(), f->meLatitude);
    EXPECT_TRUE(CampoMarcadoInvalido(f->meLatitude));
    EXPECT_EQ(f->meLatitude->cursorPosition(), 0);
    // From position 0 the sign and the six digits fill the mask and the cursor skips the colons,
    // giving -12:00:00. From any other start the keys would land in the wrong places.
    QTest::keyClicks(f->meLatitude, "-120000");
    EXPECT_EQ(f->meLatitude->TextoMascara(), "-12:00:00");
}

TEST_F(FormEstacaoTeste, EstacaoForaDosPlanosNaoMudaPlanoNenhum)
{
    Estacao(11110000, "Sem plano");
    // The plan's point names two other stations, so the save finds nothing in it to update.
    Plano(7, 2021, 58300000, 845001);
    TFormEstacao *f = AbrirCodigo(11110000);
    ASSERT_TRUE(f);
    f->edtNome->setText("Sem plano II");
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(Coleta("ColetaFLU", 7), "old");
    EXPECT_EQ(Coleta("ColetaPLU", 7), "old");
    // A station without a plan is an ordinary case and is passed over without a message.
    EXPECT_TRUE(caixas.chamadas.isEmpty());
}

TEST_F(FormEstacaoTeste, VizinhasEAbrirSeguemAsAreas)
{
    Estacao(10000000, "A");
    Estacao(20000000, "B");
    Estacao(30000000, "C");
    // This station and the next are decoys. 15000000 lies between A and B but in the area of new
    // records, and 25000000 lies between B and C but on river 6. A step that ignored the area or
    // the river would stop at one of them.
    Estacao(15000000, "Nova entre A e B", 5, AREA_NOVO);
    Estacao(25000000, "Outro rio", 6);
    TFormEstacao *f = AbrirCodigo(20000000);
    ASSERT_TRUE(f);
    // Upstream means the next lower code on the same river and in the same area: from 20000000 to
    // 10000000.
    f->bbtnMontante->click();
    EXPECT_EQ(f->edtCodigo->text(), "10000000");
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->Nome, "A");
    f->bbtnMontante->click();  // none upstream of a
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->Nome, "A");
    f->bbtnJusante->click();
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->Nome, "B");
    f->bbtnJusante->click();
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->Nome, "C");
    // C has the highest code on river 5, so there is nothing downstream and the record on show
    // stays.
    f->bbtnJusante->click();
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->Nome, "C");

    // Open by code of a station never saved searches the permanent area (the
    // typed code alters the new record: its question is answered No).
    caixas.respostas = {RESPOSTA_NAO, RESPOSTA_NAO, RESPOSTA_NAO, RESPOSTA_NAO};
    f->NovoRegistro();
    f->edtCodigo->setText("15000000");
    f->AbrirRegistro();
    // 15000000 exists only among the new records, so the search fails and the empty record stays
    // in the window.
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->Codigo, NULO_INT);
    f->edtCodigo->setText("30000000");
    f->AbrirRegistro();
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->Nome, "C");
    // From a station of the "Novos" area, Open searches that area.
    auto nova = BuscarEstacao(AREA_NOVO, 0, 0, 15000000);
    ASSERT_TRUE(nova);
    ASSERT_TRUE(Despacho::AbrirJanelaRegistro(std::move(nova)));
    Processar();
    TFormEstacao *n = nullptr;
    // Two station windows are open by now, so the new one is picked out as the one that is not f.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TFormEstacao *>(w); e && e != f)
            n = e;
    ASSERT_TRUE(n);
    n->edtCodigo->setText("10000000");
    n->AbrirRegistro();
    // 10000000 exists only in the permanent area. Nothing is found from here and the window keeps
    // its own station.
    EXPECT_EQ(static_cast<TBEstacao *>(n->Registro())->Nome, "Nova entre A e B");
    // An invalid code in the box: the item's message and nothing opened.
    n->edtCodigo->setText("123456789");
    n->AbrirRegistro();
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
}

TEST_F(FormEstacaoTeste, ImagensNovaRenomearExcluirECopiar)
{
    QTemporaryDir pasta;
    // The size is compared later with the picture shown from the database.
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QString png = pasta.filePath("a.png"), jpeg = pasta.filePath("b.jpeg"), emf = pasta.filePath("c.emf");
    ASSERT_TRUE(img.save(png, "PNG"));
    ASSERT_TRUE(img.save(jpeg, "JPEG"));
    {
        // The inner block closes the file, so that its content is on disk before the editor tries
        // to read it.
        QFile f(emf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x01\x00\x00\x00 EMF?");
    }
    Estacao(58300000, "Ponte Alta");

    // A station never saved cannot take pictures.
    ASSERT_TRUE(Despacho::AbrirNovoRegistro(tregEstacao));
    Processar();
    TFormEstacao *novo = Aberto();
    ASSERT_TRUE(novo);
    novo->pgcRegistro->setCurrentWidget(novo->tshImagens);
    // The commands are not refreshed by the change of tab alone in these tests, so they are
    // updated before being checked.
    novo->AtualizarComandos();
    EXPECT_FALSE(novo->acNovaImagem->isEnabled());
    delete novo;

    TFormEstacao *f = AbrirCodigo(58300000);
    ASSERT_TRUE(f);
    f->pgcRegistro->setCurrentWidget(f->tshImagens);
    f->AtualizarComandos();
    EXPECT_TRUE(f->acNovaImagem->isEnabled());
    // There is no picture yet to rename.
    EXPECT_FALSE(f->acRenomearImagem->isEnabled());
    QString arquivo, nome;
    f->EscolherArquivoImagem = [&] { return arquivo; };
    f->LerNomeImagem = [&](QString &n) {
        n = nome;
        return true;
    };
    arquivo = png, nome = "Régua";
    f->mmiNovaImagemClick();
    arquivo = jpeg, nome = "Acesso";
    f->mmiNovaImagemClick();
    ASSERT_EQ(f->cbImagem->count(), 2);
    // The second picture added stands first in the list and is also the current one.
    EXPECT_EQ(f->cbImagem->itemText(0), "Acesso");
    EXPECT_EQ(f->cbImagem->currentText(), "Acesso");
    EXPECT_FALSE(f->Salvo());
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->GetNumImagens(), 2);
    EXPECT_FALSE(f->imgImagem->pixmap().isNull());
    EXPECT_TRUE(f->acRenomearImagem->isEnabled());

    // An unreadable file: the message, nothing stored.
    caixas.chamadas.clear();
    arquivo = emf, nome = "Metarquivo";
    f->mmiNovaImagemClick();
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Formato do arquivo inválido.");
    EXPECT_EQ(caixas.chamadas[0].titulo, "Erro");
    EXPECT_EQ(f->cbImagem->count(), 2);
    // Two rows are already there although the station is still marked as altered: pictures go into
    // the database at once, without waiting for the record to be saved.
    EXPECT_EQ(banco->Valor("SELECT COUNT(*) FROM Imagem").toInt(), 2);

    // Shown again from the database; copy to a file gives the stored bytes.
    f->cbImagem->setCurrentIndex(1);
    // Called by hand to load the picture of the entry just selected. Entry 1 is "Régua", the PNG
    // of 120 by 80.
    f->cbImagemChange();
    EXPECT_EQ(f->imgImagem->pixmap().size(), QSize(120, 80));
    QString sugestao;
    const QString destino = pasta.filePath("copia.png");
    f->EscolherDestinoImagem = [&](const QString &s) {
        sugestao = s;
        return destino;
    };
    f->mmiCopiarImagemParaClick();
    // The suggested file name does not use the picture's own name; for this PNG it is
    // "Imagem.png".
    EXPECT_EQ(sugestao, "Imagem.png");
    QFile a(png), b(destino);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes show that the copy is the stored file itself and not a picture encoded anew.
    EXPECT_EQ(a.readAll(), b.readAll());

    // The picture report while the tab is active.
    std::unique_ptr<TRepDados> rep(f->CriarRelatorio());
    // The same method gives a TRepImagem here and a TRepEstacao when the station tab is active.
    // The caller owns the report, hence the unique_ptr.
    ASSERT_TRUE(dynamic_cast<TRepImagem *>(rep.get()));
    EXPECT_TRUE(rep->Executar()[0].Textos().contains("Imagem: Régua"));
    Capturar(*f, "estacao-imagens-janela.png");

    // Rename in place, then delete with the question.
    nome = "Zona de medição";
    // LerNomeImagem set above is used again and now hands over the new name.
    f->mmiRenomearImagemClick();
    EXPECT_EQ(f->cbImagem->itemText(1), "Zona de medição");
    EXPECT_EQ(f->cbImagem->currentIndex(), 1);
    // Like adding, renaming reaches the database without a save of the station.
    EXPECT_EQ(banco->Valor("SELECT COUNT(*) FROM Imagem WHERE Nome = ?", {"Zona de medição"}).toInt(), 1);
    // The question is asked because of this setting; the first answer, No, must leave both
    // pictures in place.
    Config().ConfirmaExcluirImagens = true;
    caixas.chamadas.clear();
    caixas.respostas = {RESPOSTA_NAO};
    f->mmiExcluirImagemClick();
    EXPECT_EQ(f->cbImagem->count(), 2);
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Confirma a exclusão da imagem corrente?");
    EXPECT_EQ(caixas.chamadas[0].titulo, "Excluir");
    caixas.respostas = {RESPOSTA_SIM};
    f->mmiExcluirImagemClick();
    EXPECT_EQ(f->cbImagem->count(), 1);
    // No neighbour is selected after a deletion. The list stands at -1, the picture is cleared,
    // and the commands that need a picture go off at the next update.
    EXPECT_EQ(f->cbImagem->currentIndex(), -1);
    EXPECT_TRUE(f->imgImagem->pixmap().isNull());
    EXPECT_EQ(static_cast<TBEstacao *>(f->Registro())->GetNumImagens(), 1);
    f->AtualizarComandos();
    EXPECT_FALSE(f->acExcluirImagem->isEnabled());
    EXPECT_FALSE(f->acCopiarImagem->isEnabled());

    // A reader sees the pictures but may not add one.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    // A picture is selected first, so that renaming is off because of the user's level and not for
    // want of a picture.
    f->cbImagem->setCurrentIndex(0);
    f->AtualizarComandos();
    EXPECT_FALSE(f->acNovaImagem->isEnabled());
    EXPECT_FALSE(f->acRenomearImagem->isEnabled());
    EXPECT_TRUE(f->acCopiarImagem->isEnabled());
}

TEST_F(FormEstacaoTeste, RelatorioETextoDoQueAJanelaMostra)
{
    Estacao(58300000, "Ponte Alta");
    TFormEstacao *f = AbrirCodigo(58300000);
    ASSERT_TRUE(f);
    f->edtNome->setText("Nome não salvo");
    std::unique_ptr<TRepDados> rep(f->CriarRelatorio());
    ASSERT_TRUE(dynamic_cast<TRepEstacao *>(rep.get()));
    const QList<TRelPagina> p = rep->Executar();
    // The report takes its data from the boxes, so a name not yet saved is printed.
    EXPECT_TRUE(p[0].Textos().contains("Nome não salvo"));
    // The heading still carries the name the station was loaded with, as the window title does.
    EXPECT_TRUE(p[0].Textos().contains("Estação (58300000, Ponte Alta)"));
    EXPECT_EQ(p[0].Textos("qrlMarcaEscala"), QStringList{"X"});
    const QString texto = f->TextoDados();
    EXPECT_TRUE(texto.startsWith("Identificação\r\n=============\r\nCódigo:" + SeparadorCampos + "58300000\r\n"));
    EXPECT_TRUE(texto.contains("Rio (código/nome):" + SeparadorCampos + "00000005" + SeparadorCampos + "Rio Claro"));
    // The period has no end, so the line closes with a separator followed by nothing, which keeps
    // the columns aligned.
    EXPECT_TRUE(texto.contains("Escala (F):" + SeparadorCampos + "X" + SeparadorCampos + "03/1975" + SeparadorCampos +
                               "\r\n"));
}

TEST(EditMascara, MascarasDosLayoutsViramMascarasQt)
{
    // The leading "!" and the middle part ";1" are dropped and the blank character stays. A 9 in
    // the layout is an optional digit, which Qt writes as 0.
    EXPECT_EQ(TEditMascara::MascaraQt("!99/9999;1;_"), "00/0000;_");
    EXPECT_EQ(TEditMascara::MascaraQt("!#99:99:99;1;_"), "#00:00:00;_");
    EXPECT_EQ(TEditMascara::MascaraQt("!#999:99:99;1;_"), "#000:00:00;_");
    // The other way round, a required 0 of the layout becomes Qt's 9, so the two digits trade
    // places.
    EXPECT_EQ(TEditMascara::MascaraQt("00/00/0000;1;_"), "99/99/9999;_");
    // Empty masks read as the routines that clean them expect; a partly typed month stays partial.
    TEditMascara mes(TEditMascara::MascaraQt("!99/9999;1;_"));
    EXPECT_EQ(mes.TextoMascara(), "  /    ");
    // Four of the six digits are given; the two left open come back as spaces, so the text keeps
    // its full length of seven characters.
    mes.DefinirTexto("03/19");
    EXPECT_EQ(mes.TextoMascara(), "03/19  ");
    TEditMascara lat(TEditMascara::MascaraQt("!#99:99:99;1;_"));
    EXPECT_EQ(lat.TextoMascara(), "   :  :  ");
    lat.DefinirTexto("-23:30:00");
    EXPECT_EQ(lat.TextoMascara(), "-23:30:00");
}

// ---- Station check dialog ------------------------------------------------------------------------

class ChecaEstacoesTeste : public FormEstacaoTeste {
protected:
    // Until the check's run ends and the dialog takes a new one.
    void EsperarChecagem(TFormChecaEstacoes &d)
    {
        // Both conditions are waited for: the run must be over and the dialog must have given the
        // button back. On a timeout the message says so and the test goes on.
        EXPECT_TRUE(Esperar([&] { return !d.Executando() && d.btnChecar->isEnabled(); })) << "the check did not end";
        Processar();
    }
};

TEST_F(ChecaEstacoesTeste, RodadaComRegistroIncompativel)
{
    Estacao(58300000, "Ponte Alta");
    TBVazoes v;
    v.Importado = AREA_PERMANENTE;
    v.EstacaoCodigo = 58300000;
    // The year 1960 comes before the stage period that Estacao starts in 03/1975, and this is the
    // mismatch the run has to report.
    v.Data = ConverterData("01/02/1960");  // before the stage gauge started
    Banco()->CriarArmazenador(tregVazoes)->Salvar(v);

    TFormChecaEstacoes d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Checar Estações ");
    EXPECT_FALSE(d.btnParar->isEnabled());
    // With all three boxes empty there is nothing to check, so a message comes up instead of a
    // run.
    d.btnChecarClick();
    EXPECT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Informe uma Bacia, Sub-Bacia ou Estacão.");
    d.edBacia->setText("x");
    d.btnChecarClick();
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    // Text that is not a number is refused before any run is started.
    EXPECT_FALSE(d.Executando());
    d.edBacia->clear();
    // Filled with zeros on the right as in the station editor: "583" becomes "58300000".
    d.edEstacao->setText("583");
    d.edEstacaoExit();
    EXPECT_EQ(d.edEstacao->text(), "58300000");
    d.btnChecarClick();
    // Looked at right after the click, before any events are processed, so the buttons must
    // already have changed in the click itself.
    EXPECT_FALSE(d.btnChecar->isEnabled());  // no second run beside this one
    EXPECT_TRUE(d.btnParar->isEnabled());
    EsperarChecagem(d);
    const QString memo = d.memMsg->toPlainText();
    EXPECT_TRUE(memo.contains("Checando \"Vazões\" para a estação \"58300000\"...")) << memo.toStdString();
    // The year can only come from the measurement's date, so the incompatible record did reach the
    // messages.
    EXPECT_TRUE(memo.contains("1960")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("Fim da checagem.")) << memo.toStdString();
    EXPECT_TRUE(d.btnChecar->isEnabled());
    EXPECT_TRUE(d.btnCopiar->isEnabled());
    EXPECT_FALSE(d.btnParar->isEnabled());
    d.resize(760, 480);
    Capturar(d, "checar-estacoes.png");
    d.btnCopiarClick();
    EXPECT_EQ(QApplication::clipboard()->text(), memo);
}

TEST_F(ChecaEstacoesTeste, PararEFecharDuranteARodada)
{
    // Codes from 50000000 to 50014900 in steps of 100, all in basin 5. That gives the run enough
    // work for the stop to arrive before it ends.
    for (int i = 0; i < 150; ++i)
        Estacao(50000000 + i * 100, QString("E%1").arg(i));
    {
        TFormChecaEstacoes d;
        d.show();
        d.edBacia->setText("5");
        d.btnChecarClick();
        // Stop only asks the run to end; EsperarChecagem then waits until it has.
        d.btnPararClick();
        EsperarChecagem(d);
        const QString memo = d.memMsg->toPlainText();
        // The abort line must be the last one, with nothing added by the run after it.
        EXPECT_TRUE(memo.trimmed().endsWith("Checagem abortada.")) << memo.right(200).toStdString();
        EXPECT_FALSE(memo.contains("Fim da checagem."));
        EXPECT_TRUE(d.btnChecar->isEnabled());
    }
    // Closing while the worker runs stops it and waits for it.
    QPointer<TFormChecaEstacoes> d = new TFormChecaEstacoes;
    d->show();
    d->edBacia->setText("5");
    d->btnChecarClick();
    // If the run were already over, closing would prove nothing about stopping it.
    ASSERT_TRUE(d->Executando());
    d->close();
    // No events are processed between the close and this check, so close itself must wait for the
    // worker.
    EXPECT_FALSE(d->Executando());
    // Closing does not delete this dialog, so its messages can still be read and the test has to
    // delete it.
    EXPECT_TRUE(d->memMsg->toPlainText().contains("Checagem abortada."));
    delete d.data();
}

// ---- Screenshots inside the main window ------------------------------------------------------------

TEST_F(FormEstacaoTeste, CapturasDentroDaJanelaPrincipal)
{
    Estacao(58300000, "Ponte Alta");
    // Declared before the main window, so that it is destroyed after it.
    auto app = std::make_unique<TUAplicacao>();
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed twice.
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    principal->resize(1200, 900);
    principal->show();
    ASSERT_TRUE(Despacho::AbrirJanelaRegistro(BuscarEstacao(AREA_PERMANENTE, 0, 0, 58300000)));
    Processar();
    // With a main window present the editor opens inside it, so it is looked for among that
    // window's children.
    TFormEstacao *f = principal->findChild<TFormEstacao *>();
    ASSERT_TRUE(f);
    EXPECT_TRUE(principal->Filhos().contains(f));
    f->edtCodigoAdicional->setText("PA-1");
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(QColor(70, 130, 180));
    QTemporaryDir pasta;
    const QString png = pasta.filePath("a.png");
    img.save(png);
    f->EscolherArquivoImagem = [&] { return png; };
    f->LerNomeImagem = [](QString &n) {
        n = "Régua";
        return true;
    };
    f->mmiNovaImagemClick();
    // There may be no active subwindow; then the pictures are simply taken at the size the editor
    // has.
    if (auto *sub = principal->AreaMdi()->activeSubWindow())
        sub->showMaximized();
    Processar();
    f->pgcRegistro->setCurrentIndex(0);
    Processar();
    Capturar(*principal, "estacao-aba-estacao.png");
    f->pgcRegistro->setCurrentWidget(f->tshImagens);
    // Lets the change of tab be laid out and painted before the picture is taken.
    Processar();
    Capturar(*principal, "estacao-aba-imagens.png");
    // The editor goes while the main window still exists, and the events that follow let that
    // window drop it before being destroyed itself.
    delete f;
    Processar();
}

}  // namespace
