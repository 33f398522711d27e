// The descriptive sheet's list panels driven offscreen through their buttons
// on an SQLite sheet: reference levels included, loaded by a double click,
// changed and removed; monitoring rows with look-ups through a stubbed
// chooser and equipment following the clicked row; the measuring-section
// switch; pictures stored and previewed fitted; "Incluir" on an unsaved
// sheet; the buttons of a reader and of a removed sheet; every list reset when
// another sheet is loaded. The monitoring and picture panels are kept among
// the test pictures.
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/ContagemTeste.h"
#include "common/TravaSQLiteTeste.h"
#include "common/UsuarioTeste.h"
#include "core/LocaleTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Imagem.h"
#include "core/RegistrosApoio.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "inventory/QuadroFichaImagens.h"
#include "inventory/QuadroFichaMonitoramento.h"
#include "inventory/QuadroFichaReferenciaNivel.h"
#include "inventory/QuadroFichaSecaoMedicao.h"
#include "shell/ComboDado.h"
#include "shell/logic/ModeloConsulta.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Every test starts from the same small database: one row with code 1 in each of seven catalogue
// tables, and two stored sheets, ficha and outra. Most tests work on ficha; outra has no rows in
// any list, so loading it shows whether a panel really resets.
class QuadrosFicha : public LocaleBrasil {
protected:
    // Declared before banco and caixas, so it is built first and destroyed last. The technician
    // level is the one in force unless a test declares another guard of its own, as the reader
    // check does.
    TUsuarioGuardado usuario{NIVEL_USUARIO_TECNICO};
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        DefinirUsuarioResponsavel(10, QString());
        const QStringList nomes{"Fluviométrico", "ANA", "Satélite", "Telemetria", "Sensor de nível", "Marca X",
                                "Modelo Y"};
        // n walks nomes in step with the type list below, so the two must keep the same order and
        // length: the third type, tregTipoFormaTransmissao, gets "Satélite".
        int n = 0;
        for (TTipoRegistro tipo : {tregTipoMonitoramento, tregEntidade, tregTipoFormaTransmissao, tregMetodoObtencao,
                                   tregTipoEquipamento, tregTipoMarca, tregModeloEquipamento}) {
            auto a = Banco()->CriarArmazenador(tipo);
            auto r = a->NovoRegistro();
            r->Importado = AREA_PERMANENTE;
            // The table is emptied before the save because the UPDATE that follows has no WHERE
            // clause. It gives code 1 to whatever rows exist, which only works when the saved row
            // is alone.
            banco.Executar(QStringLiteral("DELETE FROM ") + a->TabelaPrincipal());
            a->Salvar(*r);
            // Code 1 is forced in all seven tables so that the stubbed choosers can answer 1 for
            // any type and still point at a row with a known name.
            banco.Executar(QStringLiteral("UPDATE %1 SET Codigo = 1, Nome = ?, ImportadoRepetido = 0")
                               .arg(a->TabelaPrincipal()),
                           {nomes.at(n++)});
        }
        banco.Executar(QStringLiteral("UPDATE Entidade SET Sigla = 'ANA'"));
        ficha = NovaFicha(56110000);
        outra = NovaFicha(56120000);
    }

    // Returns what Salvar gives back, which the tests use as the sheet's record number, both for
    // CarregarFicha and as RegistroID.
    double NovaFicha(int estacao)
    {
        TBFichaDescritiva f;
        f.estacaocodigo = estacao;
        f.estacaonome = QStringLiteral("Ponte");
        f.Importado = AREA_PERMANENTE;
        return Banco()->CriarArmazenador(tregFichaDescritiva)->Salvar(f);
    }
    // The default argument is evaluated at each call, so ContarLinhas is given the position of the
    // calling test line and not of this helper.
    int Linhas(const QString &tabela, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ContarLinhas(*Banco(), tabela, origem);
    }
    // Stands in for a mouse double click by emitting the signal directly. The current index is set
    // first, as a real click would do, because Alterar acts on the grid's current row.
    static void DuploClique(QTableView *grade, int linha)
    {
        grade->setCurrentIndex(grade->model()->index(linha, 0));
        emit grade->doubleClicked(grade->model()->index(linha, 0));
    }
    // Replaces the selection with whole rows. Going through the selection model neither moves the
    // current index nor emits clicked, so a test that needs either one must do it separately.
    static void Selecionar(QTableView *grade, const QList<int> &linhas)
    {
        grade->clearSelection();
        for (int l : linhas)
            grade->selectionModel()->select(grade->model()->index(l, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The widget is shown and pending events are processed before the picture is taken, so that
    // the layout at 1300 by 950 has been applied. The leading :: is required: this member hides
    // the free function of the same name.
    static void Capturar(QWidget *w, const QString &nome)
    {
        w->resize(1300, 950);
        w->show();
        QApplication::processEvents();
        ::Capturar(*w, nome + ".png");
    }
    // Texts of the recorded boxes in the order they were shown. They pile up through a test, so a
    // test clears caixas.chamadas before a step whose messages it wants to see alone.
    QStringList Mensagens() const
    {
        QStringList m;
        for (const auto &c : caixas.chamadas)
            m << c.mensagem;
        return m;
    }

    TBancoSeriesTeste banco;
    TCaixasGravadas caixas;
    // Record numbers filled in by SetUp. They are doubles because that is what Salvar's result is
    // kept as, and 0 stands for a sheet not stored yet.
    double ficha = 0, outra = 0;
};

TEST_F(QuadrosFicha, ReferenciasIncluidasAlteradasPeloDuploCliqueERemovidas)
{
    TQuadroFichaReferenciaNivel q(*Banco());
    // Answers the removal question in place of the user. The hook is replaced again further down
    // to play the cancelled case.
    q.ConfirmarExclusao = [] { return true; };
    q.CarregarFicha(ficha, true);
    EXPECT_TRUE(q.btnIncluir->isEnabled());
    EXPECT_FALSE(q.btnAlterar->isEnabled());

    q.edtRN->setText("3");
    q.edtCota->setText("12,5");
    // Code 2 is the entry shown as "Média" in the grid, and the same code must come back after the
    // double click below.
    SelecionarValorCombo(q.cbEstabilidade, 2);
    SelecionarValorCombo(q.cbMetodoAltimetrico, 4);
    q.edtDescricao->setText("Pino na ponte");
    q.btnIncluir->click();
    EXPECT_EQ(Mensagens(), QStringList{MENSAGEM_OPERACAO_SUCESSO});
    EXPECT_EQ(Linhas("fichareferencianivel"), 1);
    EXPECT_TRUE(q.edtRN->text().isEmpty()) << "controls cleared after a store";
    ASSERT_EQ(q.Modelo()->rowCount(), 1);
    EXPECT_EQ(q.Modelo()->Texto(0, 2), "Média");
    EXPECT_TRUE(q.Grade->isColumnHidden(7));
    EXPECT_FALSE(q.Grade->isColumnHidden(2));
    EXPECT_EQ(q.Grade->columnWidth(4), 190);

    // A text that does not convert: a message, nothing stored, the text kept.
    caixas.chamadas.clear();
    // The fields were cleared by the store above, so this text is the only thing typed, and
    // exactly one new box is expected for it.
    q.edtRN->setText("x");
    q.btnIncluir->click();
    EXPECT_EQ(Linhas("fichareferencianivel"), 1);
    EXPECT_EQ(q.edtRN->text(), "x");
    EXPECT_EQ(caixas.chamadas.size(), 1);

    DuploClique(q.Grade, 0);
    EXPECT_FALSE(q.btnIncluir->isEnabled());
    EXPECT_TRUE(q.btnAlterar->isEnabled());
    EXPECT_EQ(q.edtRN->text(), "3");
    // The stage column keeps whole numbers: 12,5 is stored as its nearest one.
    EXPECT_EQ(q.edtCota->text(), "13");
    EXPECT_EQ(ObterValorCombo(q.cbEstabilidade), 2);
    EXPECT_EQ(ObterValorCombo(q.cbMetodoAltimetrico), 4);
    // Only the stability changes, from 2 to 1. The row count staying at 1 tells an update in place
    // from a second insert, and the query can go without a WHERE for the same reason.
    SelecionarValorCombo(q.cbEstabilidade, 1);
    q.btnAlterar->click();
    EXPECT_EQ(Linhas("fichareferencianivel"), 1);
    EXPECT_EQ(banco.Valor("SELECT estabilidade FROM fichareferencianivel").toInt(), 1);
    EXPECT_TRUE(q.btnIncluir->isEnabled());
    EXPECT_FALSE(q.btnAlterar->isEnabled());

    // Remover: cancelled keeps rows and controls; confirmed removes.
    q.edtDescricao->setText("digitado");
    q.ConfirmarExclusao = [] { return false; };
    Selecionar(q.Grade, {0});
    q.btnRemover->click();
    EXPECT_EQ(Linhas("fichareferencianivel"), 1);
    EXPECT_EQ(q.edtDescricao->text(), "digitado");
    q.ConfirmarExclusao = [] { return true; };
    // No row is selected again here: the removal works on the selection made before the cancelled
    // attempt, which must therefore have survived it.
    q.btnRemover->click();
    EXPECT_EQ(Linhas("fichareferencianivel"), 0);
    EXPECT_EQ(q.Modelo()->rowCount(), 0);
    EXPECT_TRUE(q.edtDescricao->text().isEmpty());
}

TEST_F(QuadrosFicha, FichaNaoSalvaLeitorEFichaRemovida)
{
    TQuadroFichaReferenciaNivel q(*Banco());
    // Not stored yet: Incluir says so and stores nothing.
    q.CarregarFicha(0, true);
    q.btnIncluir->setEnabled(true);  // as the window would leave it
    q.edtRN->setText("1");
    q.btnIncluir->click();
    EXPECT_EQ(Mensagens(), QStringList{MENSAGEM_SALVE_FICHA});
    EXPECT_EQ(Linhas("fichareferencianivel"), 0);
    EXPECT_EQ(q.edtRN->text(), "1");

    // A reader, or a removed sheet: every button off (FichaGravavel false).
    TBFichaDescritiva f;
    // The record is filled by hand with just the fields that matter here, since only FichaGravavel
    // looks at it and it is not saved.
    f.RegistroID = ficha;
    f.Importado = AREA_PERMANENTE;
    f.Removido = REMOVIDO_SIM;
    // The technician is still the current user at this point, so the removed mark alone has to
    // switch the buttons off.
    q.CarregarFicha(ficha, FichaGravavel(f, Usuario()));
    EXPECT_FALSE(q.btnIncluir->isEnabled());
    EXPECT_FALSE(q.btnRemover->isEnabled());
    // The mark is taken back before the level changes, so that the next result depends on the
    // reader level and not on the removal.
    f.Removido = REMOVIDO_NAO;
    // Must come before the next call to Usuario(), which has to see the reader. It stays in scope
    // until the end of the test.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    TQuadroFichaMonitoramento m(*Banco());
    m.CarregarFicha(ficha, FichaGravavel(f, Usuario()));
    // The equipment panel is never given a sheet directly; its three buttons must follow from the
    // CarregarFicha of the monitoring panel that holds it.
    for (QPushButton *b : {m.btnIncluir, m.btnAlterar, m.btnRemover, m.Equipamentos->btnIncluir,
                           m.Equipamentos->btnAlterar, m.Equipamentos->btnRemover})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(QuadrosFicha, MonitoramentoComConsultasEEquipamentoSeguindoALinha)
{
    TQuadroFichaMonitoramento q(*Banco());
    q.ConfirmarExclusao = [] { return true; };
    q.Equipamentos->ConfirmarExclusao = [] { return true; };
    QList<int> pedidos;
    // Plays the catalogue window: notes which type was asked for, picks code 1 and returns true
    // for a choice made. The name it gives differs on purpose from the one in the table, so a
    // later "Fluviométrico" can only have come from the database.
    q.DefinirEscolhaCatalogo([&](int tipo, int &codigo, QString &nome) {
        pedidos << tipo;
        codigo = 1;
        nome = QStringLiteral("Escolhido %1").arg(tipo);
        return true;
    });
    q.CarregarFicha(ficha, true);
    for (TCampoCatalogoFicha *c : {&q.tipo, &q.responsavel, &q.formaTransmissao, &q.metodoObtencao})
        c->botao->click();
    // The four buttons must each ask for their own type, in the order clicked. The list is
    // compared before the second round of clicks adds four more entries.
    EXPECT_EQ(pedidos, (QList<int>{tregTipoMonitoramento, tregEntidade, tregTipoFormaTransmissao, tregMetodoObtencao}));
    // Codes are shown padded to five digits, so 1 reads as 00001.
    EXPECT_EQ(q.tipo.codigo->text(), "00001");
    EXPECT_EQ(q.responsavel.nome->text(), QStringLiteral("Escolhido %1").arg(tregEntidade));
    q.meDataMonitoramentoAtivacao->setText("04/03/2020");
    q.meMonitoramentoLatitude->setText("-10:30:00");
    q.meMonitoramentoLongitude->setText("-045:15:00");
    q.btnIncluir->click();
    // A second row is stored, this time without retyping date or coordinates. Two rows are needed
    // below: row 1 receives the equipment while row 0 stays without any.
    for (TCampoCatalogoFicha *c : {&q.tipo, &q.responsavel, &q.formaTransmissao, &q.metodoObtencao})
        c->botao->click();
    q.btnIncluir->click();
    ASSERT_EQ(Linhas("fichamonitoramento"), 2);
    ASSERT_EQ(q.Modelo()->rowCount(), 2);
    EXPECT_EQ(q.Modelo()->Texto(0, 0), "Fluviométrico");
    EXPECT_EQ(q.Modelo()->Texto(0, 2), "04/03/2020");

    // Equipment without one monitoring row selected: the message, nothing stored.
    caixas.chamadas.clear();
    // The stores above may leave a row selected, so the selection is emptied explicitly to reach
    // the refusal.
    q.Grade->clearSelection();
    q.Equipamentos->tipo.botao->click();
    q.Equipamentos->edtNumeroSerie->setText("123");
    q.Equipamentos->btnIncluir->click();
    EXPECT_EQ(Mensagens(), QStringList{MENSAGEM_SELECIONE_MONITORAMENTO});
    EXPECT_EQ(q.Equipamentos->edtNumeroSerie->text(), "123");
    EXPECT_EQ(Linhas("fichaequipamento"), 0);

    // Selected row 1: the equipment goes under it and its list shows it.
    const double segundo = q.Modelo()->Valor(1, 6).toDouble();
    Selecionar(q.Grade, {1});
    // Selecting through the model does not emit clicked, so the signal is sent by hand for the
    // equipment list to follow the row.
    emit q.Grade->clicked(q.Grade->model()->index(1, 0));
    // Only brand and model are chosen now. The type and the serial number 123 are still in the
    // controls from the refused attempt, and the double click below reads that 123 back.
    q.Equipamentos->marca.botao->click();
    q.Equipamentos->modelo.botao->click();
    q.Equipamentos->btnIncluir->click();
    ASSERT_EQ(Linhas("fichaequipamento"), 1);
    EXPECT_EQ(banco.Valor("SELECT FichaMonitoramentoCodigo FROM fichaequipamento").toDouble(), segundo);
    EXPECT_EQ(q.Equipamentos->Modelo()->rowCount(), 1);
    EXPECT_EQ(q.Equipamentos->Modelo()->Texto(0, 0), "Sensor de nível");
    // Clicking the other row shows its (empty) equipment list.
    emit q.Grade->clicked(q.Grade->model()->index(0, 0));
    EXPECT_EQ(q.Equipamentos->Modelo()->rowCount(), 0);
    emit q.Grade->clicked(q.Grade->model()->index(1, 0));
    EXPECT_EQ(q.Equipamentos->Modelo()->rowCount(), 1);
    // An equipment row loaded by a double click and changed in place.
    DuploClique(q.Equipamentos->Grade, 0);
    EXPECT_EQ(q.Equipamentos->edtNumeroSerie->text(), "123");
    EXPECT_EQ(q.Equipamentos->marca.codigo->text(), "00001");
    EXPECT_TRUE(q.Equipamentos->btnAlterar->isEnabled());
    q.Equipamentos->edtNumeroSerie->setText("456");
    q.Equipamentos->btnAlterar->click();
    EXPECT_EQ(Linhas("fichaequipamento"), 1);
    EXPECT_EQ(banco.Valor("SELECT nserie FROM fichaequipamento").toInt(), 456);
    EXPECT_EQ(q.Equipamentos->Modelo()->rowCount(), 1);

    // Double click on a monitoring row: coordinates in degrees, minutes, seconds.
    DuploClique(q.Grade, 0);
    EXPECT_EQ(q.meMonitoramentoLatitude->text(), "-10:30:00");
    EXPECT_EQ(q.tipo.codigo->text(), "00001");
    EXPECT_EQ(q.tipo.nome->text(), "Fluviométrico");
    EXPECT_TRUE(q.btnAlterar->isEnabled());

    Capturar(&q, "ficha-monitoramento");

    // Another sheet: every list reset, nothing loaded for change.
    q.CarregarFicha(outra, true);
    EXPECT_EQ(q.Modelo()->rowCount(), 0);
    EXPECT_EQ(q.Equipamentos->Modelo()->rowCount(), 0);
    EXPECT_FALSE(q.btnAlterar->isEnabled());
    EXPECT_TRUE(q.btnIncluir->isEnabled());
    EXPECT_TRUE(q.tipo.codigo->text().isEmpty());
    q.CarregarFicha(ficha, true);

    // Removing the monitoring row removes its equipment too.
    Selecionar(q.Grade, {1});
    q.btnRemover->click();
    EXPECT_EQ(Linhas("fichamonitoramento"), 1);
    EXPECT_EQ(Linhas("fichaequipamento"), 0);
    EXPECT_EQ(q.Equipamentos->Modelo()->rowCount(), 0);
}

TEST_F(QuadrosFicha, ChaveDaSecaoDeMedicaoDesabilitaBotoesEMantemLinhas)
{
    TQuadroFichaSecaoMedicao q(*Banco());
    q.CarregarFicha(ficha, true);
    ASSERT_EQ(q.Combos.size(), 13);
    SelecionarValorCombo(q.Combos.at(6), 1);  // Fundo: Regular
    q.EdtSecaoMedicaoDistancia->setText("15");
    q.btnIncluir->click();
    ASSERT_EQ(q.Modelo()->rowCount(), 1);
    EXPECT_EQ(q.Modelo()->Texto(0, 8), "Regular");

    // Switching the section off affects the three buttons only: the grid stays usable and the
    // stored row stays listed.
    q.DefinirSecaoExiste(false);
    EXPECT_FALSE(q.btnIncluir->isEnabled());
    EXPECT_FALSE(q.btnAlterar->isEnabled());
    EXPECT_FALSE(q.btnRemover->isEnabled());
    EXPECT_TRUE(q.Grade->isEnabled());
    EXPECT_EQ(q.Modelo()->rowCount(), 1);
    q.DefinirSecaoExiste(true);
    EXPECT_TRUE(q.btnIncluir->isEnabled());

    DuploClique(q.Grade, 0);
    EXPECT_EQ(ObterValorCombo(q.Combos.at(6)), 1);
    EXPECT_EQ(q.EdtSecaoMedicaoDistancia->text(), "15");

    // Alterar updates the grid's current row at the time of the click.
    q.btnAlterar->click();
    q.EdtSecaoMedicaoDistancia->setText("30");
    q.btnIncluir->click();
    ASSERT_EQ(q.Modelo()->rowCount(), 2);
    // The order of the two rows is not assumed. Column 0 is the distance, so if 30 sits in row 1,
    // linha30 is 1 and the row with 15 is 1 - 1 = 0.
    const int linha30 = q.Modelo()->Valor(0, 0).toDouble() == 30 ? 0 : 1;
    DuploClique(q.Grade, 1 - linha30);
    // The row with 15 has been loaded, then the current index moves to the row with 30 without a
    // double click. Alterar must turn 30 into 40 and leave 15 as it was.
    q.Grade->setCurrentIndex(q.Grade->model()->index(linha30, 0));
    q.EdtSecaoMedicaoDistancia->setText("40");
    q.btnAlterar->click();
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM fichasecaomedicao WHERE distanciasecaoregua = 40").toInt(), 1);
    EXPECT_EQ(banco.Valor("SELECT COUNT(*) FROM fichasecaomedicao WHERE distanciasecaoregua = 15").toInt(), 1);
    EXPECT_EQ(Linhas("fichasecaomedicao"), 2);
}

// The thirteen lists of a measuring section and the two method lists of a
// monitoring row: a blank entry, then the names of their items in order with
// their codes; a row stored with them shows the names in its visible columns
// and a double click chooses the same entries again from the hidden codes.
TEST_F(QuadrosFicha, ListasDaSecaoEMetodosDoMonitoramentoComoNaFicha)
{
    struct TListaEsperada {
        const char *combo;
        int colunaNome;  // 0-based column of the grid showing the name
        QStringList nomes;
    };
    const QStringList naturezas{"Rocha", "Cascalho", "Areia", "Silte", "Argila"};
    const QStringList vegetacoes{"Sem vegetação", "Pequeno porte", "Médio porte", "Grande porte"};
    const QStringList inclinacoes{"Baixa", "Média", "Alta"};
    // The order of the entries matters: entry i must match Combos.at(i) and the hidden code column
    // 16 + i. The name columns skip 3, which shows no list.
    const TListaEsperada secao[] = {
        {"CbSecaoMedicaoLocalizacao", 1, {"Montante", "Jusante", "Seção de Réguas"}},
        {"CbSecaoMedicaoTravessia", 2,
         {"Carro Hidrométrico", "Barco (cabo de aço)", "Barco (motor)", "Barco (Hydroboard/Trimarã)",
          "Hydroboard/Trimarã", "A vau", "Ponte"}},
        {"CbSecaoMedicaoNaturezaLeito", 4, naturezas},
        {"CbSecaoMedicaoProcessoMedicao", 5,
         {"Molinete Fluviométrico", "Método Acústico Doppler", "Calha Parshall", "Vertedouro"}},
        {"CbSecaoMedicaoTrechoRegime", 6, {"Perene", "Intermitente", "Efêmero"}},
        {"CbSecaoMedicaoTrechoConformacao", 7, {"Retilíneo", "Anastomosado", "Meandrante", "Curvo"}},
        {"CbSecaoMedicaoTrechoFundo", 8, {"Regular", "Irregular"}},
        {"CbSecaoMedicaoMargemDireitaNatureza", 9, naturezas},
        {"CbSecaoMedicaoMargemDireitaVegetacao", 10, vegetacoes},
        {"CbSecaoMedicaoMargemDireitaInclinacao", 11, inclinacoes},
        {"CbSecaoMedicaoMargemEsquerdaNatureza", 12, naturezas},
        {"CbSecaoMedicaoMargemEsquerdaVegetacao", 13, vegetacoes},
        {"CbSecaoMedicaoMargemEsquerdaInclinacao", 14, inclinacoes},
    };
    // Codes count from 1 and follow the position, so item i + 1 carries code i + 1, with the blank
    // entry at 0 carrying NULO_INT. A failed ASSERT leaves only this lambda; the test itself goes
    // on.
    const auto conferirItens = [](const QComboBox *c, const QStringList &nomes) {
        ASSERT_EQ(c->count(), nomes.size() + 1);
        EXPECT_TRUE(c->itemText(0).trimmed().isEmpty());
        EXPECT_EQ(c->itemData(0).toInt(), NULO_INT);
        for (int i = 0; i < nomes.size(); ++i) {
            EXPECT_EQ(c->itemText(i + 1), nomes.at(i));
            EXPECT_EQ(c->itemData(i + 1).toInt(), i + 1);
        }
    };

    TQuadroFichaSecaoMedicao q(*Banco());
    q.CarregarFicha(ficha, true);
    ASSERT_EQ(q.Combos.size(), 13);
    // Each list with its own code: the last entry for one, the first for the next.
    QList<int> codigos;
    for (int i = 0; i < 13; ++i) {
        const TListaEsperada &e = secao[i];
        SCOPED_TRACE(e.combo);
        auto *c = q.findChild<QComboBox *>(QString::fromLatin1(e.combo));
        ASSERT_TRUE(c);
        EXPECT_EQ(c, q.Combos.at(i)) << "lists in the order of the section's columns";
        conferirItens(c, e.nomes);
        // Even positions take the last code, odd ones take 1, giving 3, 1, 5, 1, 3 and so on.
        // Neighbours always differ, so two lists stored in each other's columns would show up.
        codigos << (i % 2 ? 1 : int(e.nomes.size()));
        SelecionarValorCombo(c, codigos.last());
    }
    q.btnIncluir->click();
    ASSERT_EQ(q.Modelo()->rowCount(), 1);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(secao[i].combo);
        // Codes start at 1 and the name list at 0: code 3 of the first list is nomes.at(2), "Seção
        // de Réguas".
        EXPECT_EQ(q.Modelo()->Texto(0, secao[i].colunaNome), secao[i].nomes.at(codigos.at(i) - 1));
        EXPECT_EQ(q.Modelo()->Valor(0, 16 + i).toInt(), codigos.at(i)) << "hidden code column " << 17 + i;
        EXPECT_EQ(ObterValorCombo(q.Combos.at(i)), NULO_INT) << "cleared after the store";
    }
    // The lists were just seen to be blank, so the codes found after this can only come from the
    // row.
    DuploClique(q.Grade, 0);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(ObterValorCombo(q.Combos.at(i)), codigos.at(i)) << secao[i].combo;

    // The monitoring row's two methods: stored codes, names in no grid column
    // of their own, chosen again by a double click from columns 15 and 16.
    TQuadroFichaMonitoramento m(*Banco());
    m.DefinirEscolhaCatalogo([](int, int &codigo, QString &nome) {
        codigo = 1;
        nome = QStringLiteral("Escolhido");
        return true;
    });
    m.CarregarFicha(ficha, true);
    auto *altimetrico = m.findChild<QComboBox *>(QStringLiteral("cbMetodoAltimetricoMonitoramento"));
    auto *planimetrico = m.findChild<QComboBox *>(QStringLiteral("cbMetodoPlanimetricoMonitoramento"));
    ASSERT_TRUE(altimetrico && planimetrico);
    conferirItens(altimetrico, {"Carta Topográfica", "Barômetro", "GNSS - Navegação (de mão)",
                                "GNSS - Geodésico Estático", "GNSS - Geodésico RTK", "Modelos Altimétricos"});
    conferirItens(planimetrico,
                  {"Carta Topográfica", "GNSS - Navegação (de mão)", "GNSS - Geodésico Estático", "GNSS - Geodésico RTK"});
    for (TCampoCatalogoFicha *c : {&m.tipo, &m.responsavel, &m.formaTransmissao, &m.metodoObtencao})
        c->botao->click();
    // The two lists number the same names differently: "GNSS - Geodésico Estático" is 4 here and 3
    // in the planimetric list. Code 6 exists only in this one, so swapped columns cannot go
    // unnoticed.
    SelecionarValorCombo(altimetrico, 6);
    SelecionarValorCombo(planimetrico, 3);
    m.btnIncluir->click();
    ASSERT_EQ(m.Modelo()->rowCount(), 1);
    EXPECT_EQ(banco.Valor("SELECT MetodoAltimetricoCodigo FROM fichamonitoramento").toInt(), 6);
    EXPECT_EQ(banco.Valor("SELECT MetodoPlanimetricoCodigo FROM fichamonitoramento").toInt(), 3);
    EXPECT_EQ(m.Modelo()->Valor(0, 14).toInt(), 6);
    EXPECT_EQ(m.Modelo()->Valor(0, 15).toInt(), 3);
    EXPECT_EQ(ObterValorCombo(altimetrico), NULO_INT);
    DuploClique(m.Grade, 0);
    EXPECT_EQ(ObterValorCombo(altimetrico), 6);
    EXPECT_EQ(ObterValorCombo(planimetrico), 3);
}

TEST_F(QuadrosFicha, ImagemGuardadaEMostradaAjustada)
{
    QTemporaryDir pasta;
    // The suffix is in mixed case, and the save below names the JPEG format itself instead of
    // leaving it to the suffix.
    const QString arquivo = pasta.filePath("foto.Jpg");
    QImage img(1834, 954, QImage::Format_RGB32);
    img.fill(QColor(60, 120, 170));
    QPainter p(&img);
    p.setPen(QPen(Qt::yellow, 20));
    p.drawEllipse(QRect(300, 150, 1200, 650));
    // The painter must be finished before the image is saved, since it is still active on it until
    // then.
    p.end();
    ASSERT_TRUE(img.save(arquivo, "JPEG"));

    TQuadroFichaImagens q(*Banco());
    q.ConfirmarExclusao = [] { return true; };
    // Replaces the file dialogue. The lambda refers to arquivo, which is declared earlier and so
    // outlives the panel.
    q.EscolherArquivo = [&] { return arquivo; };
    q.CarregarFicha(ficha, true);

    // No file chosen: the message, nothing stored, what was typed stays.
    q.EdtNomeFichaResponsavel->setText("Ana");
    q.btnIncluir->click();
    EXPECT_EQ(Mensagens(), QStringList{MENSAGEM_SELECIONE_IMAGEM});
    EXPECT_EQ(q.EdtNomeFichaResponsavel->text(), "Ana");
    EXPECT_EQ(Linhas("fichaimagem"), 0);

    q.BtnSelecionarImagem->click();
    EXPECT_EQ(q.EdtSelecionarImagem->text(), arquivo);
    SelecionarValorCombo(q.CbTipoImagem, 3);
    q.meDataImagem->setText("05/06/2024");
    q.MemoDescricaoFichaImagem->setPlainText("Vista de jusante");
    caixas.chamadas.clear();
    q.btnIncluir->click();
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << "the picture list shows no success box";
    ASSERT_EQ(Linhas("fichaimagem"), 1);
    ASSERT_EQ(q.Modelo()->rowCount(), 1);
    EXPECT_EQ(q.Modelo()->Texto(0, 0), "Fotos");
    EXPECT_EQ(q.Modelo()->Texto(0, 2), "05/06/2024");
    // Storing also clears the picture on show, so the preview checked next has to come from the
    // stored row.
    EXPECT_TRUE(q.ImagemMostrada().isNull());

    // A single click previews the stored picture fitted (wider and taller than the area).
    emit q.Grade->clicked(q.Grade->model()->index(0, 0));
    EXPECT_EQ(q.ImagemMostrada().size(), QSize(1834, 954));
    ASSERT_FALSE(q.lblPrevia->pixmap().isNull());
    // The picture keeps its proportions when fitted: 1834 by 954 halved is 917 by 477.
    // ImagemMostrada still holds the full size; only the label's pixmap is reduced.
    EXPECT_EQ(q.lblPrevia->pixmap().size(), QSize(917, 477));

    DuploClique(q.Grade, 0);
    EXPECT_EQ(ObterValorCombo(q.CbTipoImagem), 3);
    EXPECT_EQ(q.EdtNomeFichaResponsavel->text(), "Ana");
    EXPECT_EQ(q.meDataImagem->text(), "05/06/2024");
    // Loading a row leaves the file field empty, yet Alterar is available: the picture is already
    // in the database and no file has been chosen again.
    EXPECT_TRUE(q.EdtSelecionarImagem->text().isEmpty());
    EXPECT_TRUE(q.btnAlterar->isEnabled());
    Capturar(&q, "ficha-imagens");

    q.CarregarFicha(outra, true);
    EXPECT_EQ(q.Modelo()->rowCount(), 0);
    EXPECT_TRUE(q.ImagemMostrada().isNull());
    q.CarregarFicha(ficha, true);
    Selecionar(q.Grade, {0});
    q.btnRemover->click();
    EXPECT_EQ(Linhas("fichaimagem"), 0);
}

// The open database, its -wal or its -shm chosen as the sheet's picture: the
// box names it, nothing is shown or kept for storing, and the program keeps
// SQLite's locks.
TEST_F(QuadrosFicha, TheOpenDatabaseChosenAsAPictureIsRefusedByName)
{
    TQuadroFichaImagens q(*Banco());
    q.CarregarFicha(ficha, true);
    // The empty suffix stands for the main database file itself.
    for (const char *sufixo : {"", "-wal", "-shm"}) {
        const QString arquivo = banco.Arquivo() + QLatin1String(sufixo);
        SCOPED_TRACE(arquivo.toStdString());
        // Set anew on each pass because the lambda refers to that pass's own arquivo.
        q.EscolherArquivo = [&] { return arquivo; };
        caixas.chamadas.clear();
        q.BtnSelecionarImagem->click();
        ASSERT_EQ(Mensagens().size(), 1);
        EXPECT_TRUE(Mensagens().constFirst().contains(QFileInfo(arquivo).fileName())) << Mensagens().constFirst().toStdString();
        EXPECT_TRUE(Mensagens().constFirst().contains(QStringLiteral("banco de dados aberto")));
        EXPECT_TRUE(q.EdtSelecionarImagem->text().isEmpty());
        EXPECT_TRUE(q.ImagemMostrada().isNull());
        // On POSIX systems, closing any descriptor of a file drops all the locks the process holds
        // on it, so merely opening and closing the database to look at it would cost SQLite its
        // locks. Both the main file and the -shm are checked after each refusal.
        EXPECT_EQ(DonoDaTrava(banco.Arquivo()), TDonoTrava::EstePrograma);
        EXPECT_EQ(DonoDaTravaShm(banco.Arquivo()), TDonoTrava::EstePrograma);
    }
    // None of the three refused choices may linger: with no picture held, Incluir has nothing to
    // store.
    q.btnIncluir->click();
    EXPECT_EQ(Linhas("fichaimagem"), 0);
}

}  // namespace

