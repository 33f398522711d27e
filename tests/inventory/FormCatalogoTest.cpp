// The reference-table editors offscreen on an SQLite database: each kind
// opened through the explorer's dispatch, edited, saved and found again by
// Open in the area of the record on show; the "..." look-ups through a
// stubbed chooser; the river's crossed states; the warnings of Open; the
// print commands switched off. The tests also take pictures of the windows.
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/JanelasRegistroTeste.h"
#include "common/UsuarioTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/RegistrosApoio.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "inventory/FormCatalogo.h"
#include "shell/MarcaCampo.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Drives the catalogue editors through their own boxes and buttons. A test puts records straight
// into storage with Salvar, sends one through the dispatch with Abrir and works on the form that
// comes back. Results are read in two places: f->Registro() shows what the form holds, while the
// Buscar functions show what reached the database. Message boxes are recorded in caixas, so a
// refused save or a failed Open can be checked by its text.
class FormCatalogoTeste : public TJanelasRegistroTeste {
protected:
    void SetUp() override
    {
        TJanelasRegistroTeste::SetUp();
        // With the alert off, a missing basin or state puts no extra box among those a test
        // counts. AbrirBaciaOuRioAusenteAvisa turns it on again for itself.
        Config().AlertaFaltaDadosInventario = false;
    }
    // The area argument overwrites whatever r.Importado held, so a record can be filled in without
    // thinking about its area.
    void Salvar(TBRegistro &r, int area = AREA_PERMANENTE)
    {
        r.Importado = area;
        Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r);
    }
    TFormCatalogo *Aberto()
    {
        return JanelaAberta<TFormCatalogo>();
    }
    // Takes over the record and hands it to the dispatch. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value; callers therefore test the returned
    // pointer themselves before using it.
    TFormCatalogo *Abrir(std::unique_ptr<TBRegistro> r)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(std::move(r)));
        Processar();
        return Aberto();
    }
    void Fechar(TFormCatalogo *f)
    {
        // The form is deleted outright, not asked to close, so f dangles from here on and a test
        // must assign it again from Abrir.
        delete f;
        Processar();
    }

    // Each test gets a fresh list, but within a test the boxes pile up. Tests that count them
    // clear chamadas first or remember the earlier size.
    TCaixasGravadas caixas;
};

// Types valid values into every box of the editor.
void Preencher(TFormCatalogo &f, const QString &codigo, const QString &nome)
{
    const TConfigCatalogo &c = f.Config();
    // f.caixas runs parallel to c.campos, so index i means the same field in both.
    for (int i = 0; i < c.campos.size(); ++i) {
        if (auto *cb = qobject_cast<QComboBox *>(f.caixas[i])) {
            // Each combo needs at least three entries for this. In the river's editor entry 2
            // reads "Estadual" and is stored as Jurisdicao 2.
            cb->setCurrentIndex(2);
            continue;
        }
        auto *e = qobject_cast<QLineEdit *>(f.caixas[i]);
        // The code is recognised by its position and the name by its box name; both must be tested
        // before the type, or a name field of type Texto would get "AB".
        if (i == 0)
            e->setText(codigo);
        else if (c.campos[i].caixa == "edtNome")
            e->setText(nome);
        else if (c.campos[i].tipo == TTipoCampoCatalogo::Texto)
            e->setText("AB");
        else
            e->setText("1");
    }
}

// All kinds share one database, and each round stores four records of its kind: code 5 as new,
// code 3 both permanent and imported, and code 4 imported. The two records with code 3 differ only
// in area and name, so the name shown after Open tells which area was searched.
TEST_F(FormCatalogoTeste, CadaTipoAbertoEditadoSalvoEAchadoPorAbrirNaAreaImportada)
{
    for (const TConfigCatalogo &c : ConfigsCatalogo()) {
        // The same lines run for each kind, so the trace is what tells which one failed.
        SCOPED_TRACE(c.classe.toStdString());
        EXPECT_TRUE(Despacho::ExisteEditor(c.tipo));
        // A new record typed in and saved (it goes to the area of new records).
        TFormCatalogo *f = Abrir(Despacho::NovoRegistro(c.tipo));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->pgcRegistro->tabText(0), c.aba);
        // An untouched new record counts as saved; it is the typing in Preencher that turns this
        // to false.
        EXPECT_TRUE(f->Salvo());
        Preencher(*f, "5", "Novo");
        EXPECT_FALSE(f->Salvo());
        ASSERT_TRUE(f->SalvarRegistro());
        EXPECT_TRUE(f->Salvo());
        EXPECT_NE(f->Registro()->RegistroID, 0);
        Fechar(f);
        // The window is already gone, so this finds the record by the typed code in the database
        // and not in the form.
        std::unique_ptr<TBRegistro> salvo = BuscarCatalogo(c.tipo, AREA_NOVO, 0, 0, 5);
        ASSERT_TRUE(salvo);
        EXPECT_EQ(c.campos[c.IndiceCampo("edtNome")].lerTexto(*salvo), "Novo");
        // Code 3 stored in the permanent and in the imported area.
        TTelaCatalogo t(c);
        // t stands in for a window: its texts run parallel to c.campos and LerTela moves them into
        // a record. Here the code becomes "3", as does any other field that is not text; the name
        // and jurisdiction are replaced just below.
        for (int i = 0; i < c.campos.size(); ++i)
            t.textos[i] = c.campos[i].tipo == TTipoCampoCatalogo::Texto ? "AB" : "3";
        t.textos[c.IndiceCampo("edtNome")] = "Permanente";
        // Only a kind with crossed states is asked for cbJurisdicao here, and its "3" from the
        // loop gives way to "1".
        if (c.estados)
            t.textos[c.IndiceCampo("cbJurisdicao")] = "1";
        std::unique_ptr<TBRegistro> perm = Despacho::NovoRegistro(c.tipo);
        LerTela(c, t, *perm);
        Salvar(*perm, AREA_PERMANENTE);
        t.textos[c.IndiceCampo("edtNome")] = "Importado";
        std::unique_ptr<TBRegistro> imp = Despacho::NovoRegistro(c.tipo);
        LerTela(c, t, *imp);
        Salvar(*imp, AREA_IMPORTADO);
        std::unique_ptr<TBRegistro> outro = Despacho::NovoRegistro(c.tipo);
        // Only the code changes, so this record keeps the name "Importado" and gives the window an
        // imported record to start from other than code 3.
        t.textos[0] = "4";
        LerTela(c, t, *outro);
        Salvar(*outro, AREA_IMPORTADO);

        // From the imported record Open finds the imported code 3.
        f = Abrir(BuscarCatalogo(c.tipo, AREA_IMPORTADO, 0, 0, 4));
        ASSERT_TRUE(f);
        QLineEdit *nome = f->Caixa("edtNome");
        EXPECT_EQ(nome->text(), "Importado");
        qobject_cast<QLineEdit *>(f->caixas[0])->setText("3");
        // Typing the code altered the record. Marking it saved again keeps Open from asking about
        // unsaved changes.
        f->DefinirSalvo(true);
        ASSERT_TRUE(f->AbrirRegistro());
        EXPECT_EQ(f->Registro()->Importado, AREA_IMPORTADO);
        // Codes 3 and 4 share this name in the imported area, so the check rules out the permanent
        // code 3, which would show "Permanente".
        EXPECT_EQ(nome->text(), "Importado");
        // New starts in the permanent area: Open finds the permanent code 3.
        f->NovoRegistro();
        EXPECT_EQ(nome->text(), "");
        qobject_cast<QLineEdit *>(f->caixas[0])->setText("3");
        f->DefinirSalvo(true);
        ASSERT_TRUE(f->AbrirRegistro());
        EXPECT_EQ(nome->text(), "Permanente");
        // No printing.
        f->AtualizarComandos();
        EXPECT_FALSE(f->acImprimir->isEnabled());
        EXPECT_FALSE(f->acVisualizarImpressao->isEnabled());
        EXPECT_FALSE(f->acConfigurarImpressao->isEnabled());
        EXPECT_EQ(f->CriarRelatorio(), nullptr);
        Fechar(f);
    }
}

TEST_F(FormCatalogoTeste, DadoInvalidoNaoSalvaEMantemORegistro)
{
    TBBacia b;
    b.Codigo = 2;
    b.Nome = "Amazonas";
    Salvar(b);
    TFormCatalogo *f = Abrir(BuscarBacia(AREA_PERMANENTE, 0, 0, 2));
    ASSERT_TRUE(f);
    // The basin editor refuses code 10, and that one bad field must hold back the whole save, the
    // name included.
    f->Caixa("edtCodigo")->setText("10");
    f->Caixa("edtNome")->setText("Outro");
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    // "Outro" is only in the box: a refused save leaves the form's record as it was loaded.
    EXPECT_EQ(static_cast<TBBacia *>(f->Registro())->Nome, "Amazonas");
    EXPECT_FALSE(f->Salvo());
    auto guardada = BuscarBacia(AREA_PERMANENTE, 0, 0, 2);
    ASSERT_TRUE(guardada);
    EXPECT_EQ(static_cast<TBBacia *>(guardada.get())->Nome, "Amazonas");
    // Open with an empty or non-numeric code: the item's message, nothing changes.
    for (const QString &texto : {QString(), QStringLiteral("abc")}) {
        SCOPED_TRACE(texto.toStdString());
        // The boxes from the refused save are still in the list, so each round checks for exactly
        // one more.
        const int antes = caixas.chamadas.size();
        f->Caixa("edtCodigo")->setText(texto);
        f->DefinirSalvo(true);
        EXPECT_FALSE(f->AbrirRegistro());
        ASSERT_EQ(caixas.chamadas.size(), antes + 1);
        EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
        EXPECT_EQ(static_cast<TBBacia *>(f->Registro())->Codigo, 2);
    }
}

// A required field left empty is said, then marked and given the focus, as
// the other editors do: the municipality's state.
TEST_F(FormCatalogoTeste, CampoRecusadoMarcadoEComOFoco)
{
    ASSERT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::NovoRegistro(tregMunicipio)));
    Processar();
    TFormCatalogo *f = Aberto();
    ASSERT_TRUE(f);
    f->Caixa("edtCodigo")->setText("4567");
    f->Caixa("edtNome")->setText("Nova Esperança");
    // The focus starts on another box, so finding it on the state later proves that the refused
    // save moved it.
    f->Caixa("edtCodigo")->setFocus();
    caixas.chamadas.clear();
    EXPECT_FALSE(f->SalvarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, QString::fromUtf8("O dado \"Estado\" não pode estar vazio."));
    QLineEdit *estado = f->Caixa("edtEstadoCodigo");
    ASSERT_TRUE(estado);
    // The window is asked for its own focus widget, which Qt remembers even when the offscreen
    // window is not the active one.
    EXPECT_EQ(f->focusWidget(), estado);
    EXPECT_TRUE(CampoMarcadoInvalido(estado));
    EXPECT_FALSE(CampoMarcadoInvalido(f->Caixa("edtNome")));
    // What is typed next lands in the state's box.
    QTest::keyClicks(f->focusWidget(), "23");
    EXPECT_EQ(estado->text(), "23");
}

TEST_F(FormCatalogoTeste, AbrirBaciaOuRioAusenteAvisa)
{
    Config().AlertaFaltaDadosInventario = true;
    TFormCatalogo *f = Abrir(Despacho::NovoRegistro(tregBacia));
    ASSERT_TRUE(f);
    f->Caixa("edtCodigo")->setText("7");
    f->DefinirSalvo(true);
    // Cleared just before Open, so that the single box counted below can only come from it.
    caixas.chamadas.clear();
    EXPECT_FALSE(f->AbrirRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Registro de \"Bacia\" não encontrado no banco de dados.");
    EXPECT_EQ(caixas.chamadas[0].titulo, "Consultar");
    Fechar(f);
    f = Abrir(Despacho::NovoRegistro(tregRio));
    ASSERT_TRUE(f);
    f->Caixa("edtCodigo")->setText("7");
    f->DefinirSalvo(true);
    caixas.chamadas.clear();
    EXPECT_FALSE(f->AbrirRegistro());
    // A missing river is said like the others.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Registro de \"Rio\" não encontrado no banco de dados.");
}

TEST_F(FormCatalogoTeste, RioComEstadosAtravessadosEChavesEscolhidas)
{
    TBBacia b;
    b.Codigo = 6;
    b.Nome = "Paraná";
    Salvar(b);
    TBEstado sp;
    sp.Codigo = 35;
    sp.Sigla = "SP";
    sp.Nome = "São Paulo";
    Salvar(sp);
    TFormCatalogo *f = Abrir(Despacho::NovoRegistro(tregRio));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->tsgEstados);
    // Collects the record kind asked for at each click, in order, to be compared with the buttons
    // pressed.
    QList<int> pedidos;
    QList<std::pair<int, QString>> respostas{{6, "Paraná"}, {58, "Rio Paranapanema"}, {35, "São Paulo"},
                                             {31, "Minas Gerais"}, {35, "São Paulo"}};
    // Replaces the chooser dialog. Returning 1 means chosen, with the code and name filled in; 2
    // means cancelled, which happens once the five answers are used up.
    f->Selecionar = [&](int tipo, int &codigo, double &, QString &nome) {
        pedidos << tipo;
        if (respostas.isEmpty())
            return 2;
        // The code has to be read before takeFirst removes the pair from the list.
        codigo = respostas.first().first;
        nome = respostas.takeFirst().second;
        return 1;
    };
    f->Caixa("edtCodigo")->setText("123");
    f->Caixa("edtNome")->setText("Rio Tietê");
    qobject_cast<QComboBox *>(f->caixas[2])->setCurrentIndex(2);
    // Reset after typing, so that the next check shows the choice of a basin alone marks the
    // record as altered.
    f->DefinirSalvo(true);
    // The buttons follow the field indexes too: 3 is the basin and 4 the sub-basin, matching
    // caixasNome below.
    f->botoes[3]->click();
    EXPECT_FALSE(f->Salvo());
    f->botoes[4]->click();
    f->btnAdicionar->click();
    f->btnAdicionar->click();
    f->btnAdicionar->click();
    EXPECT_EQ(pedidos, (QList<int>{tregBacia, tregSubBacia, tregEstado, tregEstado, tregEstado}));
    EXPECT_EQ(f->Caixa("edtBaciaCodigo")->text(), "6");
    EXPECT_EQ(f->Caixa("edtSubBaciaCodigo")->text(), "58");
    EXPECT_EQ(f->caixasNome[4]->text(), "Rio Paranapanema");
    // The states chosen were 35, 31 and 35. A repeated state is kept as a row of its own.
    ASSERT_EQ(f->tsgEstados->rowCount(), 3);
    EXPECT_EQ(f->tsgEstados->item(0, 0)->text(), "35");
    // Cancel in the chooser changes nothing.
    f->btnAdicionar->click();
    EXPECT_EQ(f->tsgEstados->rowCount(), 3);
    // Removing the selected row.
    f->tsgEstados->selectRow(1);
    f->btnRemover->click();
    ASSERT_EQ(f->tsgEstados->rowCount(), 2);
    // With row 1 (31) gone, the second 35 moves up into its place.
    EXPECT_EQ(f->tsgEstados->item(1, 1)->text(), "São Paulo");
    ASSERT_TRUE(f->SalvarRegistro());
    const auto *rio = static_cast<const TBRio *>(f->Registro());
    EXPECT_EQ(rio->Estados(), (TVetorInt{35, 35}));
    EXPECT_EQ(rio->Jurisdicao, 2);
    EXPECT_EQ(f->Caixa("edtCodigo")->text(), "123");
    // After the save the names come from the stored catalogue: the sub-basin 58 does not exist.
    EXPECT_EQ(f->caixasNome[3]->text(), "Paraná");
    EXPECT_EQ(f->caixasNome[4]->text(), "");
    SeparadorCampos = QStringLiteral("\t");
    const QString texto = f->TextoDados();
    EXPECT_TRUE(texto.startsWith("Rio\r\n===\r\nCódigo:\t123\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Jurisdição:\tEstadual\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("Estados Atravessados\r\n====================\r\nCódigo\tNome\r\n35\tSão Paulo\r\n35\tSão "
                               "Paulo\r\n"))
        << texto.toStdString();
    f->resize(620, 460);
    Capturar(*f, "FormRio.png");

    // Stored and opened again: the grid comes back with the state names.
    const double id = f->Registro()->RegistroID;
    Fechar(f);
    auto r = BuscarRio(AREA_NOVO, 0, 0, 123);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->RegistroID, id);
    f = Abrir(std::move(r));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->tsgEstados->rowCount(), 2);
    EXPECT_EQ(f->tsgEstados->item(1, 0)->text(), "35");
    EXPECT_EQ(f->tsgEstados->item(1, 1)->text(), "São Paulo");
    EXPECT_EQ(qobject_cast<QComboBox *>(f->caixas[2])->currentText(), "Estadual");
    EXPECT_TRUE(f->Salvo());
    // Removing with no row selected still marks the record altered.
    f->tsgEstados->clearSelection();
    f->btnRemover->click();
    EXPECT_EQ(f->tsgEstados->rowCount(), 2);
    EXPECT_FALSE(f->Salvo());
}

TEST_F(FormCatalogoTeste, CopiaDaMarcaEModeloComMarcaEscolhida)
{
    TBTipoMarca m;
    m.Codigo = 12;
    m.Nome = "ABC";
    Salvar(m);
    TFormCatalogo *f = Abrir(BuscarTipoMarca(AREA_PERMANENTE, 0, 0, 12));
    ASSERT_TRUE(f);
    SeparadorCampos = QStringLiteral("\t");
    EXPECT_EQ(f->TextoDados(), "Tipo de Marca\r\n======\r\nCódigo:\t00012\r\nNome:\tABC");
    Fechar(f);

    f = Abrir(Despacho::NovoRegistro(tregModeloEquipamento));
    ASSERT_TRUE(f);
    f->Selecionar = [](int tipo, int &codigo, double &, QString &nome) {
        // The chooser must be asked for brands, not for the kind of the record being edited.
        EXPECT_EQ(tipo, tregTipoMarca);
        codigo = 12;
        nome = "ABC";
        return 1;
    };
    f->Caixa("edtCodigo")->setText("1");
    f->Caixa("edtNome")->setText("Linígrafo");
    f->botoes[2]->click();
    // The look-up box pads the chosen 12 to five digits, while the record below holds the plain
    // number.
    EXPECT_EQ(f->Caixa("edtMarcaCodigo")->text(), "00012");
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_EQ(static_cast<TBModeloEquipamento *>(f->Registro())->MarcaCodigo, 12);
    EXPECT_EQ(f->TextoDados(),
              "Modelo de Equipamento\r\n=========\r\nCódigo:\t1\r\nNome:\tLinígrafo\r\ncódigo/nome:\t00012\tABC");
    // A user below technician cannot save, whatever the commands show.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    f->Caixa("edtNome")->setText("Outro");
    EXPECT_FALSE(f->SalvarRegistro());
    // Read from storage, because the box on screen still shows "Outro" after the refusal.
    auto guardado = BuscarModeloEquipamento(AREA_NOVO, 0, 0, 1);
    ASSERT_TRUE(guardado);
    EXPECT_EQ(static_cast<TBModeloEquipamento *>(guardado.get())->Nome, "Linígrafo");
}

}  // namespace
