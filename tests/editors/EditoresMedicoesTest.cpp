// The rating-curve, cross-section, discharge-summary and sediment editors
// offscreen on an SQLite database: opening through the explorer's dispatch,
// editing, the save checks, saving and reopening, the text copies and the
// reports.
#include "common/CapturasTeste.h"
#include "common/ContagemTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "charts/AdaptadorGrafico.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/RegistrosMedicao.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "editors/FormCurvaDescarga.h"
#include "editors/FormPerfilTransversal.h"
#include "editors/FormResumoDescarga.h"
#include "editors/FormSedimentos.h"
#include "editors/logic/RepCurvaDescarga.h"
#include "shell/Aplicacao.h"
#include "shell/AvisoSemCaixa.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test runs the same path: build a record, store it with Salvar, open it with Abrir, drive
// the editor's widgets, then check the screen, the reloaded record, the text copy and the report.
// The inherited recorder caixas keeps the message boxes raised on the way, and Avisos reads them
// by title. Salvar has to come before Abrir, because Abrir loads the record again by its
// RegistroID.
class EditoresMedicoes : public TJanelasEditoresTeste {
protected:
    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        // The expected texts in the tests have a tab between label and value, so the field
        // separator is fixed here instead of being left to the configuration.
        Config().SetSepCampos(QStringLiteral("\t"));
    }
    // Goes through the same dispatch as the explorer, then asks for the open window of type T. The
    // checks inside are EXPECT because an ASSERT cannot be used in a function that returns a
    // value; callers stop with ASSERT_TRUE on the pointer they get.
    template <class T>
    T *Abrir(TBRegistro &r)
    {
        EXPECT_TRUE(Despacho::ExisteEditor(r.TipoRegistro()));
        // The window gets a fresh copy read from the database, so changes made to r after Salvar
        // would not show, and edits on screen do not reach r.
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), r.TipoRegistro(), r.RegistroID)));
        return JanelaAberta<T>();
    }
    // Takes the record by reference and sets its area before storing. The tests go on to use
    // RegistroID from the same object to open and reload it.
    void Salvar(TBRegistro &r)
    {
        r.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(r.TipoRegistro())->Salvar(r);
    }
    // The member hides the free function of the same name inside the class, so the call needs the
    // :: prefix. The origin is passed on rather than taken again here.
    int Contar(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(*Banco(), sql, {}, origem);
    }
    // Collects the messages whose title matches exactly, in the order they came. They pile up over
    // the whole test unless chamadas is cleared, so a later check looks at the size or the last
    // entry.
    QStringList Avisos(const QString &titulo) const
    {
        QStringList m;
        for (const auto &c : caixas.chamadas)
            if (c.titulo == titulo)
                m << c.mensagem;
        return m;
    }
    // The common start of the text copies: the station block and the consistency level. Only name
    // and code have values, but the labels of the empty fields are still written. Each test
    // appends its own fields straight after the last CRLF.
    static QString Cabecalho()
    {
        return "Estação\r\n=======\r\nNome:\tRio Claro em Jataí\r\nCódigo:\t12340000"
               "\r\nRio:\t\r\nMunicípio:\t\r\nUF:\t\r\nResponsável:\t\r\nOperadora:\t\r\nÁrea de drenagem (km2):\t\r\n"
               "\r\nIdentificação\r\n=============\r\nNível de consistência:\tBruto\r\n";
    }
    // Fixes one window size for the captures of the editors. This member hides the free Capturar,
    // which is why the main window test calls ::Capturar.
    static void Capturar(QWidget *janela, TRepDados &relatorio, const QString &nome)
    {
        CapturarJanela(*janela, relatorio, nome, QSize(1280, 900));
    }
    // A table curve of station 12340000: 100 to 300 cm by 50, discharges 1, 2, 4, 8, 16.
    static TBCurvaDescarga Curva(int n = 5)
    {
        TBCurvaDescarga c;
        c.EstacaoCodigo = 12340000;
        c.NivelConsistencia = NIVEL_BRUTO;
        c.PeriodoValidadeInicio = CodificarData(1, 1, 2000);
        c.PeriodoValidadeFim = CodificarData(31, 12, 2000);
        c.CotaMinima = 100;
        // The maximum follows the number of points so that the last table row falls exactly on it:
        // 5 points give 300, 7 give 400 and 120 give 6050.
        c.CotaMaxima = 100 + 50.0 * (n - 1);
        c.TipoCurva = CURVA_TABELA;
        c.NumeroCurva = "01/00";
        c.TabelaPassoCota = 50;
        // Table positions count from 1, so position i holds 2 to the power i - 1: position 5 is 16
        // and position 7 is 64.
        for (int i = 1; i <= n; ++i)
            c.SetTabelaVazao(i, std::pow(2.0, i - 1));
        return c;
    }
    // The row counts from 1, as the number shown in column 0, while the column counts from 0. In
    // the curve grids column 1 is the stage and column 2 the discharge. The cell must already have
    // an item. Direct calls to item() in the tests count rows from 0.
    static QString Celula(QTableWidget *g, int linha, int coluna) { return g->item(linha - 1, coluna)->text(); }
};

// ---- Rating curve ------------------------------------------------------------------------------

TEST_F(EditoresMedicoes, CurvaAbreEditaESalva)
{
    TBCurvaDescarga c = Curva();
    Salvar(c);
    auto *f = Abrir<TFormCurvaDescarga>(c);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Salvo());
    EXPECT_EQ(f->edtEstacaoNome->text(), "Rio Claro em Jataí");
    EXPECT_EQ(f->cbTipoCurva->currentText(), "Tabela");
    EXPECT_EQ(f->meNumeroCurva->TextoMascara(), "01/00");
    EXPECT_TRUE(f->gbTabela->isEnabled());
    EXPECT_FALSE(f->gbEquacao->isEnabled());
    // The grid keeps 200 rows whatever the table holds. Rows whose stage would pass the maximum
    // show "-": row 6 would be 350, above 300.
    EXPECT_EQ(f->tsgTabela->rowCount(), 200);
    EXPECT_EQ(Celula(f->tsgTabela, 1, 1), "100");
    EXPECT_EQ(Celula(f->tsgTabela, 5, 1), "300");
    EXPECT_EQ(Celula(f->tsgTabela, 6, 1), "-");
    // Discharges show three significant digits with a decimal comma, so 16 reads "16,0" and 2
    // reads "2,00".
    EXPECT_EQ(Celula(f->tsgTabela, 5, 2), "16,0");
    EXPECT_EQ(Celula(f->tsgTabela, 200, 0), "200");
    // The chart: 26 points from the minimum to the maximum, read from the table.
    const QList<QPointF> pontos = f->ModeloGrafico().series[0].pontos;
    ASSERT_EQ(pontos.size(), 26);
    // A chart point has the discharge on x and the stage on y, so the first is discharge 1 at 100
    // cm and the last is 16 at 300 cm.
    EXPECT_EQ(pontos.first(), QPointF(1, 100));
    EXPECT_EQ(pontos.last(), QPointF(16, 300));
    EXPECT_EQ(f->ModeloGrafico().titulo, "12340000");

    // The tabulation step tabulates without marking the record altered.
    f->edtTabulacaoPassoCota->setText("100");
    EXPECT_TRUE(f->Salvo());
    // From 100 to 300 by 100 gives the stages 100, 200 and 300, hence three rows.
    ASSERT_EQ(f->tsgTabulacao->rowCount(), 3);
    EXPECT_EQ(Celula(f->tsgTabulacao, 3, 1), "300");
    EXPECT_EQ(Celula(f->tsgTabulacao, 3, 2), "16,0");

    // A wider range: the stage column follows, the record is altered.
    f->edtCotaMaxima->setText("310");
    EXPECT_FALSE(f->Salvo());
    // With the step of 50, row 6 would still be 350, above the new maximum of 310, so the input
    // table gains no row.
    EXPECT_EQ(Celula(f->tsgTabela, 6, 1), "-");
    f->edtTabulacaoPassoCota->setText("50");
    // Unlike the input table, the tabulation closes on the maximum even when the step misses it:
    // 100, 150, 200, 250, 300 and then 310.
    EXPECT_EQ(Celula(f->tsgTabulacao, 6, 1), "310");

    // Inserir and Remover on the discharge column only.
    f->tsgTabela->setCurrentCell(1, 2);
    f->btnInserir->click();
    EXPECT_EQ(Celula(f->tsgTabela, 2, 2), "");
    EXPECT_EQ(Celula(f->tsgTabela, 3, 2), "2,00");
    EXPECT_EQ(Celula(f->tsgTabela, 2, 1), "150");
    f->btnRemover->click();
    EXPECT_EQ(Celula(f->tsgTabela, 2, 2), "2,00");
    // Pulling the discharges up one place leaves the last row blank.
    EXPECT_EQ(Celula(f->tsgTabela, 200, 2), "");

    // Save and reopen: the table of 5 discharges, the new maximum.
    f->tsgTabela->item(4, 2)->setText("20");
    f->acSalvar->trigger();
    EXPECT_TRUE(f->Salvo());
    EXPECT_TRUE(Avisos("Dado Inválido").isEmpty());
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregCurvaDescarga, c.RegistroID);
    // r refers to the object owned by lido and is valid only while lido holds that record.
    auto &r = static_cast<TBCurvaDescarga &>(*lido);
    EXPECT_EQ(r.CotaMaxima, 310);
    ASSERT_EQ(r.GetNumTabelaVazao(), 5);
    EXPECT_EQ(r.GetTabelaVazao(5), 20);
    EXPECT_EQ(r.GetTabelaVazao(2), 2);

    // The step emptied: every stage "-" and an empty stored table.
    f->edtTabelaPassoCota->clear();
    EXPECT_EQ(Celula(f->tsgTabela, 1, 1), "-");
    f->acSalvar->trigger();
    // Assigning to lido destroys the record r refers to, so the new one is cast afresh and r is
    // not used again.
    lido = Despacho::CarregarRegistro(*Banco(), tregCurvaDescarga, c.RegistroID);
    EXPECT_EQ(static_cast<TBCurvaDescarga &>(*lido).GetNumTabelaVazao(), 0);
}

TEST_F(EditoresMedicoes, CurvaChecaCotasEmTodoSalvamento)
{
    TBCurvaDescarga c = Curva();
    Salvar(c);
    auto *f = Abrir<TFormCurvaDescarga>(c);
    ASSERT_TRUE(f);
    // Counted before the refused saves, so that a row added by either of them would show in the
    // comparison below.
    const int antes = Contar("SELECT COUNT(*) FROM CurvaDescarga");
    // Equal limits are the boundary case: 300 against 300 must be refused, not only a minimum
    // above the maximum.
    f->edtCotaMinima->setText("300");
    f->edtCotaMaxima->setText("300");
    f->acSalvar->trigger();
    EXPECT_EQ(Avisos("Dado Inválido"),
              QStringList{"A \"Cota Mínima\" não pode ser maior/igual que a \"Cota Máxima\""});
    EXPECT_FALSE(f->Salvo());
    f->acSalvarComoCopia->trigger();
    // Saving as a copy passes through the same check, so the second attempt adds a second box, and
    // neither attempt stores anything.
    EXPECT_EQ(Avisos("Dado Inválido").size(), 2);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM CurvaDescarga"), antes);
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregCurvaDescarga, c.RegistroID);
    // The stored record still has its first minimum, which shows that the refused save did not
    // write the 300 on screen.
    EXPECT_EQ(static_cast<TBCurvaDescarga &>(*lido).CotaMinima, 100);

    // A missing limit is told apart from a wrong order and has its own message. It is read with
    // last() because the two earlier boxes are still in the list.
    f->edtCotaMinima->clear();
    f->acSalvar->trigger();
    EXPECT_EQ(Avisos("Dado Inválido").last(), "Os campos \"Cota Mínima\" e \"Cota Máxima\" são obrigatórios");

    // A sound range saves as a copy.
    f->edtCotaMinima->setText("100");
    f->edtCotaMaxima->setText("350");
    f->acSalvarComoCopia->trigger();
    // Exactly one row more: the copy is added beside the original record, which is not replaced.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM CurvaDescarga"), antes + 1);
}

// The catalogue entries a station misses are told on leaving the code box
// without a box: the alert sits in the status bar, and the validity, the
// stage range and the step typed right after reach their boxes.
TEST_F(EditoresMedicoes, AlertaDoCatalogoNaoTomaAsTeclasDosCamposSeguintes)
{
    Config().AlertaFaltaDadosInventario = true;
    TBEstacao e;
    e.Codigo = 12350000;
    e.Nome = "Sem rio cadastrado";
    e.TipoEstacao = 1;
    // No river 99 or municipality 77 is stored by this test, so both look-ups for this station
    // have something to warn about.
    e.RioCodigo = 99;
    e.MunicipioCodigo = 77;
    Salvar(e);
    TBCurvaDescarga c = Curva();
    Salvar(c);
    auto app = std::make_unique<TUAplicacao>();
    std::unique_ptr<TFormPrincipal> principal(app->CriarFormPrincipal());
    // The unique_ptr owns the main window. If closing it also deleted it, the pointer would delete
    // it a second time.
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    principal->show();
    ASSERT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), tregCurvaDescarga, c.RegistroID)));
    Processar();
    // The editor is looked up among the children of the main window. QPointer turns null when the
    // window is destroyed, and the end of the test relies on that.
    QPointer<TFormCurvaDescarga> f = principal->findChild<TFormCurvaDescarga *>();
    ASSERT_TRUE(f);
    // focusWidget() answers for the active window only, so the main window is made active before
    // the focus is set and checked.
    QApplication::setActiveWindow(principal.get());
    f->edtEstacaoCodigo->setFocus();
    Processar();
    ASSERT_EQ(QApplication::focusWidget(), f->edtEstacaoCodigo);
    // Drops what was recorded while opening, so the empty list checked below speaks only of
    // leaving the code box.
    caixas.chamadas.clear();
    f->edtEstacaoCodigo->selectAll();
    // The old code was selected, so typing replaces it instead of adding to it. The Tab that
    // follows moves the focus away, and that is when the station is looked up.
    QTest::keyClicks(f->edtEstacaoCodigo, "12350000");
    QTest::keyClick(f->edtEstacaoCodigo, Qt::Key_Tab);
    // The look-ups ran and warned, with no box in the way.
    EXPECT_EQ(f->edtEstacaoNome->text(), "Sem rio cadastrado");
    EXPECT_TRUE(caixas.chamadas.isEmpty()) << caixas.chamadas.value(0).mensagem.toStdString();
    EXPECT_TRUE(AvisoSemCaixa(f).contains("Registro de \"Rio\" não encontrado no banco de dados."))
        << AvisoSemCaixa(f).toStdString();
    EXPECT_TRUE(AvisoSemCaixa(f).contains("Registro de \"Município\" não encontrado no banco de dados."));
    // The alert read from the editor and the text in the first panel of the main window's status
    // bar must be the same.
    EXPECT_EQ(principal->PainelStatus(0), AvisoSemCaixa(f));
    principal->resize(1280, 900);
    ::Capturar(*principal, "curva-alerta-na-barra.png");
    QWidget *depois = QApplication::focusWidget();
    // The focus must have moved on, yet stayed inside the editor; a box or another window taking
    // it would fail one of these two checks.
    EXPECT_NE(depois, f->edtEstacaoCodigo);
    EXPECT_TRUE(depois && f->isAncestorOf(depois)) << (depois ? depois->objectName().toStdString() : "");

    // The keys typed next land in the boxes they were meant for.
    const auto digitar = [](QLineEdit *campo, const QString &texto) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    };
    digitar(f->mePeriodoValidadeInicio, "01012001");
    digitar(f->mePeriodoValidadeFim, "31122001");
    digitar(f->edtCotaMinima, "120");
    digitar(f->edtCotaMaxima, "280");
    digitar(f->edtTabelaPassoCota, "40");
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    EXPECT_EQ(f->mePeriodoValidadeInicio->TextoMascara(), "01/01/2001");
    EXPECT_EQ(f->mePeriodoValidadeFim->TextoMascara(), "31/12/2001");
    EXPECT_EQ(f->edtCotaMinima->text(), "120");
    EXPECT_EQ(f->edtCotaMaxima->text(), "280");
    EXPECT_EQ(f->edtTabelaPassoCota->text(), "40");

    // The alert goes with the window.
    f->Edicao().DefinirSalvo(true);
    f->Fechar();
    // Pending events are run after the close and before the pointer is tested.
    Processar();
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(principal->PainelStatus(0), "");
}

TEST_F(EditoresMedicoes, CurvaMostradaDepoisDeOutraNaoHerdaLinhas)
{
    TBCurvaDescarga longa = Curva(7);
    Salvar(longa);
    TBCurvaDescarga curta = Curva(3);
    curta.PeriodoValidadeInicio = CodificarData(1, 1, 2001);
    Salvar(curta);
    auto *f = Abrir<TFormCurvaDescarga>(longa);
    ASSERT_TRUE(f);
    // Row 7 is filled first, with 2 to the power 6, so that there is something left to clear when
    // the shorter curve comes in.
    EXPECT_EQ(Celula(f->tsgTabela, 7, 2), "64,0");
    // Swaps the record inside the window already open. A display that wrote only the three rows of
    // the new curve would leave 8, 16, 32 and 64 behind in rows 4 to 7.
    f->Edicao().Substituir(Despacho::CarregarRegistro(*Banco(), tregCurvaDescarga, curta.RegistroID));
    EXPECT_EQ(Celula(f->tsgTabela, 3, 2), "4,00");
    for (int i = 4; i <= 7; ++i)
        EXPECT_EQ(Celula(f->tsgTabela, i, 2), "") << i;
    // Power equation n = 0: no chart, the tabulation lists discharges.
    f->cbTipoCurva->setCurrentIndex(f->cbTipoCurva->findText("Equação"));
    f->cbTipoEquacao->setCurrentIndex(f->cbTipoEquacao->findText("Potência"));
    f->edtCoefA->setText("3");
    f->edtCoefH0->setText("0");
    f->edtCoefN->setText("0");
    f->edtTabulacaoPassoCota->setText("50");
    EXPECT_TRUE(f->ModeloGrafico().series[0].pontos.isEmpty());
    ASSERT_EQ(f->tsgTabulacao->rowCount(), 3);
    // With a = 3 and n = 0 the power is 1 at every stage of the tabulation, so the discharge is 3
    // at 150 cm as well. The same curve gives the chart no points.
    EXPECT_EQ(Celula(f->tsgTabulacao, 2, 2), "3,00");
    // Changing the curve type swaps the two groups: the equation boxes open and the table closes.
    EXPECT_TRUE(f->gbEquacao->isEnabled());
    EXPECT_FALSE(f->gbTabela->isEnabled());
}

TEST_F(EditoresMedicoes, CurvaTextoERelatorio)
{
    TBCurvaDescarga c = Curva(3);
    Salvar(c);
    auto *f = Abrir<TFormCurvaDescarga>(c);
    ASSERT_TRUE(f);
    // A step of 100 over 100 to 200 gives the two rows of the tabulation in the expected text,
    // against three rows in the input table.
    f->edtTabulacaoPassoCota->setText("100");
    // The equation block is written with empty values even though this curve is a table, so the
    // sections stay the same for both types.
    const QString esperado = Cabecalho() +
                             "Validade início:\t01/01/2000\r\nValidade fim:\t31/12/2000\r\nCota mínima (cm):\t100\r\n"
                             "Cota máxima (cm):\t200\r\nTipo de curva:\tTabela\r\nNúmero da curva:\t01/00\r\n\r\n"
                             "Equação\r\n=======\r\nTipo de equação:\t\r\na:\t\r\nh0 (m):\t\r\nn:\t\r\na0:\t\r\na1:\t\r\n"
                             "a2:\t\r\na3:\t\r\n\r\nTabela Cota X Vazão\r\n===================\r\n"
                             "Passo da cota (cm):\t50\r\n#\tCota (cm)\tVazão (m3/s)\r\n1\t100\t1,00\r\n2\t150\t2,00\r\n"
                             "3\t200\t4,00\r\n\r\nTabulação das Vazões\r\n====================\r\n"
                             "Passo da cota (cm):\t100\r\n#\tCota (cm)\tVazão (m3/s)\r\n1\t100\t1,00\r\n"
                             "2\t200\t4,00\r\n";
    EXPECT_EQ(f->TextoDados(), esperado);
    // The chart-copy hint names what is written.
    EXPECT_EQ(f->acCopiarGraficoPara->statusTip(), "Copia o gráfico para arquivo (SVG ou PNG)");
    EXPECT_EQ(f->acCopiarGraficoPara->toolTip(), "Copiar Gráfico para");

    // 120 discharges on a page of 50 rows: groups of 50, 50 and 20, each with its titles.
    TBCurvaDescarga grande = Curva(120);
    grande.PeriodoValidadeInicio = CodificarData(1, 1, 2002);
    Salvar(grande);
    f->Edicao().Substituir(Despacho::CarregarRegistro(*Banco(), tregCurvaDescarga, grande.RegistroID));
    // The editor hands over a pointer to the base report. release() gives up that ownership and
    // the new unique_ptr takes it with the derived type, which the row height and column checks
    // need.
    auto rel = std::unique_ptr<TRepCurvaDescarga>(static_cast<TRepCurvaDescarga *>(f->CriarRelatorio().release()));
    rel->AlturaLinha = 4;
    const double livre = rel->TamanhoPapel().height() - rel->MargemTopo - rel->MargemBase - rel->AlturaCabecalho() -
                         rel->AlturaRodape() - TRepCurvaDescarga::TOPO_PRIMEIRA_LINHA;
    // Sizes the row so that 50.5 of them fill the free height. Half a row to spare keeps the whole
    // number at 50, where an exact division by 50 could round down to 49.
    rel->AlturaLinha = livre / 50.5;
    ASSERT_EQ(rel->LinhasPorColunaTabela(), 50);
    QTemporaryDir pasta;
    ASSERT_TRUE(rel->SalvarPdf(pasta.filePath("curva.pdf")));
    // The pages are read after SalvarPdf has run. Index 1 is the second page, where the table
    // groups are.
    ASSERT_GE(rel->Paginas().size(), 2);
    const TRelPagina &p = rel->Paginas()[1];
    EXPECT_EQ(p.Textos("qrlNumLinhaTit").size(), 3);
    EXPECT_EQ(p.Textos("qrlVazaoTit"), QStringList({" Vazão (m3/s)", " Vazão (m3/s)", " Vazão (m3/s)"}));
    const QStringList numeros = p.Textos("qrlNumLinha");
    ASSERT_EQ(numeros.size(), 120);
    QList<double> xs;
    QList<int> porGrupo;
    // Rebuilds the groups from the printed positions: a row number with a new left edge starts a
    // group, and those that follow at the same edge are counted in it. This needs the elements to
    // be in printing order.
    for (const TRelElemento &e : p.elementos)
        if (e.nome == "qrlNumLinha") {
            if (xs.isEmpty() || e.rect.left() != xs.last()) {
                xs << e.rect.left();
                porGrupo << 0;
            }
            ++porGrupo.last();
        }
    EXPECT_EQ(porGrupo, QList<int>({50, 50, 20}));
    // Index 50 is the first row of the second group, so the numbering runs on from 50 to 51
    // instead of starting again.
    EXPECT_EQ(numeros.value(50), " 51");
    // Row 120 has the stage 100 + 119 x 50 = 6050, equal to the maximum on the first page.
    EXPECT_EQ(p.Textos("qrlCota").value(119), " 6050");
    EXPECT_TRUE(f->GraficoCopiado);
    // The first page: identification, equation and chart.
    const TRelPagina &p1 = rel->Paginas()[0];
    EXPECT_EQ(p1.Textos("qrlTipoCurva"), QStringList{"Tabela"});
    EXPECT_EQ(p1.Textos("qrlCotaMaxima"), QStringList{"6050"});
    Capturar(f, *rel, "curva-descarga");
}

// ---- Cross section --------------------------------------------------------------------------------

TEST_F(EditoresMedicoes, PerfilVerticaisCompactadasEReabertas)
{
    TBPerfilTransversal p;
    p.EstacaoCodigo = 12340000;
    p.NivelConsistencia = NIVEL_BRUTO;
    p.Data = CodificarData(10, 5, 2004);
    // The three verticals make a V: 500 cm at both ends and 400 cm in the middle, 4 m wide.
    p.SetVerticalDistancia(1, 0), p.SetVerticalCota(1, 500);
    p.SetVerticalDistancia(2, 2), p.SetVerticalCota(2, 400);
    p.SetVerticalDistancia(3, 4), p.SetVerticalCota(3, 500);
    Salvar(p);
    auto *f = Abrir<TFormPerfilTransversal>(p);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tsgVert->rowCount(), 1000);
    EXPECT_EQ(Celula(f->tsgVert, 2, 1), "2,00");
    EXPECT_EQ(Celula(f->tsgVert, 2, 2), "400");
    EXPECT_EQ(f->edtElmGeomPassoCota->text(), "10");
    // The stages from 400 to 500 by the step of 10 count both ends, which makes 11 rows.
    EXPECT_EQ(f->tsgElmGeom->rowCount(), 11);
    EXPECT_EQ(f->ModeloGraficoPerfil().series[0].pontos.size(), 3);
    EXPECT_TRUE(f->Salvo());

    // The observations alone mark the record altered.
    f->memObservacoes->setPlainText("margem erodida");
    EXPECT_FALSE(f->Salvo());

    // Rows 1, 2 and 5 typed; row 5 without stage.
    f->tsgVert->item(2, 1)->setText("");
    f->tsgVert->item(2, 2)->setText("");
    f->tsgVert->item(4, 1)->setText("7");
    // A vertical needs both distance and stage to be drawn, so row 5 does not count and two points
    // are left.
    EXPECT_EQ(f->ModeloGraficoPerfil().series[0].pontos.size(), 2);
    // Scale 0 to 50: the bottom axis runs from 0 to 50.
    f->edtEixoXDistMinima->setText("0");
    f->edtEixoXDistMaxima->setText("50");
    double a = 0, b = 0;
    ASSERT_TRUE(FaixaEixo(EixoXDoGrafico(*f->chtGraficoPerfil->chart()), a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 50);
    // Elements step 0: no rows, an empty chart.
    f->edtElmGeomPassoCota->setText("0");
    EXPECT_EQ(f->tsgElmGeom->rowCount(), 0);
    for (const TSerieGrafico &s : f->ModeloGraficoElementos().series)
        EXPECT_TRUE(s.pontos.isEmpty());
    // A step above zero is put back before saving, and the end of the text copy depends on it.
    f->edtElmGeomPassoCota->setText("50");
    f->acSalvar->trigger();
    EXPECT_TRUE(Avisos("Dado Inválido").isEmpty()) << Avisos("Dado Inválido").join("|").toStdString();
    EXPECT_TRUE(f->Salvo());
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregPerfilTransversal, p.RegistroID);
    auto &r = static_cast<TBPerfilTransversal &>(*lido);
    // Saving closes the gap: rows 1, 2 and 5 are stored as verticals 1, 2 and 3. The one without a
    // stage is kept, with its stage null.
    ASSERT_EQ(r.GetNumVerticais(), 3);
    EXPECT_EQ(r.GetVerticalDistancia(3), 7);
    EXPECT_TRUE(EhNulo(r.GetVerticalCota(3)));
    EXPECT_EQ(r.Observacoes, "margem erodida");
    EXPECT_EQ(r.EixoXDistMaxima, 50);

    // Reopened: rows 1 to 3, nothing below.
    f->Edicao().Substituir(std::move(lido));
    EXPECT_EQ(Celula(f->tsgVert, 3, 1), "7,00");
    EXPECT_EQ(Celula(f->tsgVert, 3, 2), "");
    EXPECT_EQ(Celula(f->tsgVert, 5, 1), "");

    const QString texto = f->TextoDados();
    EXPECT_TRUE(texto.startsWith(Cabecalho() + "Data:\t10/05/2004\r\nHora:\t\r\nNúm. do levantamento:\t\r\n\r\nSeção\r\n"))
        << texto.toStdString();
    // The text copy lists the vertical at 7 m with an empty stage, while the report further down
    // leaves it out.
    EXPECT_TRUE(texto.contains("\r\nVerticais\r\n=========\r\n#\tDistância (m)\tCota (cm)\r\n1\t0,00\t500\r\n"
                               "2\t2,00\t400\r\n3\t7,00\t\r\n\r\nElementos Geométricos\r\n"))
        << texto.toStdString();
    // After the edits the section goes from 500 cm at 0 m down to 400 cm at 2 m and has no stage
    // beyond that. The table then has the single stage 400, with every element zero.
    EXPECT_TRUE(texto.endsWith("Passo da cota (cm):\t50\r\n#\tCota (cm)\tS (m2)\tP (m)\tL (m)\tR (m)\tHm (m)\r\n"
                               "1\t400\t0,00\t0,00\t0,00\t0,00\t0,00\r\n"))
        << texto.toStdString();

    // The report lists the two verticals with a stage.
    std::unique_ptr<TRepDados> rel = f->CriarRelatorio();
    QTemporaryDir pasta;
    ASSERT_TRUE(rel->SalvarPdf(pasta.filePath("perfil.pdf")));
    QStringList vert;
    // Gathered from all the pages, so the check does not depend on where the list of verticals is
    // printed.
    for (const TRelPagina &pg : rel->Paginas())
        vert << pg.Textos("qrlVertDistancia");
    EXPECT_EQ(vert, QStringList({" 0,00", " 2,00"}));
    EXPECT_EQ(rel->Paginas()[0].Textos("qrlEixoXDistMaxima"), QStringList{"50,00"});
    Capturar(f, *rel, "perfil-transversal");
}

// ---- Discharge summary -----------------------------------------------------------------------------

TEST_F(EditoresMedicoes, ResumoAbreSalvaECopia)
{
    TBResumoDescarga r;
    r.EstacaoCodigo = 12340000;
    r.NivelConsistencia = NIVEL_BRUTO;
    r.Data = CodificarData(10, 5, 2004);
    r.Hora = CodificarHora(9, 30, 0);
    r.NumMedicao = 12;
    r.Cota = 123;
    r.Vazao = 0.5;
    r.AreaMolhada = 50;
    r.Largura = 12.5;
    r.VelMedia = 0.4;
    r.Profundidade = 1.2;
    r.Tecnico = "Ana";
    r.MedidorVazao = 10;
    Salvar(r);
    auto *f = Abrir<TFormResumoDescarga>(r);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->edtVazao->text(), "0,500");
    EXPECT_EQ(f->edtAreaMolhada->text(), "50,0");
    // The measurement number is padded with zeros to five digits on screen, and the text copy of
    // this editor writes it the same way.
    EXPECT_EQ(f->edtNumMedicao->text(), "00012");
    EXPECT_EQ(f->CbTTipoMedidorVazao->currentText(), "10 - FlowTracker");
    EXPECT_EQ(f->CbTTipoMedidorVazao->count(), 21);
    // Unlike the curve's text, this one ends right after the meter kind, with no line break.
    const QString esperado = Cabecalho() +
                             "Data:\t10/05/2004\r\nHora:\t09:30\r\nNúm. da medição:\t00012\r\n\r\nDados Medidos\r\n"
                             "=============\r\nCota (cm):\t123\r\nVazão (m3/s):\t0,500\r\nÁrea molhada (m2):\t50,0\r\n"
                             "Largura (m):\t12,50\r\nVel. média (m/s):\t0,400\r\nProfundidade (m):\t1,20\r\n"
                             "Técnico:\tAna\r\nTipo de Medidor de Vazão:\t10 - FlowTracker";
    EXPECT_EQ(f->TextoDados(), esperado);

    // An empty time stops the save.
    f->meHora->DefinirTexto("");
    f->acSalvar->trigger();
    // Exactly one box, and the record stays altered, so the user can fill in the time and save
    // again.
    ASSERT_EQ(Avisos("Dado Inválido").size(), 1);
    EXPECT_TRUE(Avisos("Dado Inválido")[0].contains("não pode estar vazio"));
    EXPECT_FALSE(f->Salvo());

    // A blank meter kind is stored as missing.
    f->meHora->DefinirTexto("10:45");
    f->CbTTipoMedidorVazao->setCurrentIndex(0);
    f->edtVazao->setText("500");
    f->acSalvar->trigger();
    EXPECT_TRUE(f->Salvo());
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregResumoDescarga, r.RegistroID);
    auto &s = static_cast<TBResumoDescarga &>(*lido);
    // Index 0 is the blank entry of the list. It must come back as null, not as a meter of code 0.
    EXPECT_TRUE(EhNulo(s.MedidorVazao));
    EXPECT_EQ(s.Vazao, 500);
    // In this format nn stands for the minutes.
    EXPECT_EQ(FormatarHora("hh:nn", s.Hora), "10:45");

    std::unique_ptr<TRepDados> rel = f->CriarRelatorio();
    QTemporaryDir pasta;
    ASSERT_TRUE(rel->SalvarPdf(pasta.filePath("resumo.pdf")));
    const TRelPagina &p = rel->Paginas()[0];
    EXPECT_EQ(p.Textos("qrlVazao"), QStringList{"500"});
    EXPECT_EQ(p.Textos("qrlHora"), QStringList{"10:45"});
    EXPECT_EQ(p.Textos("qrlNumMedicao"), QStringList{"00012"});
    Capturar(f, *rel, "resumo-descarga");
}

// ---- Sediments ----------------------------------------------------------------------------------

TEST_F(EditoresMedicoes, SedimentosPreenchidosPeloResumoDoDia)
{
    TBResumoDescarga r;
    r.EstacaoCodigo = 12340000;
    r.NivelConsistencia = NIVEL_BRUTO;
    // Same station and day as the liquid measurement date of the sediment record below, but
    // another hour, 10:15 against 9:00. The filling therefore cannot depend on the two hours being
    // equal.
    r.Data = CodificarData(10, 5, 2004);
    r.Hora = CodificarHora(10, 15, 0);
    r.NumMedicao = 42;
    r.Cota = 150;
    r.Vazao = 10;
    r.AreaMolhada = 50;
    r.Largura = 20;
    r.VelMedia = 0.8;
    Salvar(r);

    TBSedimentos s;
    s.EstacaoCodigo = 12340000;
    s.NivelConsistencia = NIVEL_BRUTO;
    s.Data = CodificarData(10, 5, 2004);
    s.Hora = CodificarHora(9, 0, 0);
    s.NumMedicao = 3;
    // Only the date of the liquid measurement and the concentration are given. Hour, number,
    // stage, discharge, area, width and velocity stay missing, so the editor has to take them from
    // the summary.
    s.DataLiq = CodificarData(10, 5, 2004);
    s.ConcentracaoMatSuspensao = 100;
    Salvar(s);
    auto *f = Abrir<TFormSedimentos>(s);
    ASSERT_TRUE(f);
    // A summary exists for the day, so the search that fills the boxes must not report anything.
    EXPECT_TRUE(Avisos("Consultar").isEmpty());
    EXPECT_EQ(f->meHoraLiq->TextoMascara(), "10:15");
    EXPECT_EQ(f->edtNumMedicaoLiq->text(), "00042");
    EXPECT_EQ(f->edtCota->text(), "150");
    EXPECT_EQ(f->edtVazao->text(), "10,0");
    EXPECT_EQ(f->edtLargura->text(), "20,00");
    EXPECT_EQ(f->edtVelMedia->text(), "0,800");
    // The "!" beside a box marks a value that came from the summary and not from the sediment
    // record.
    for (QLabel *m : {f->lbHora, f->lbNumero, f->lbCota, f->lbVazao, f->lbAreaM, f->lbLargura, f->lbVelocidade})
        EXPECT_EQ(m->text(), "!") << m->objectName().toStdString();
    // 10 m3/s at 100 ppm, taken as 100 g/m3, is 1000 g/s; over 86400 seconds that makes 86.4
    // tonnes a day.
    EXPECT_EQ(f->edtDescargaSolidaMedida->text(), "86,40");
    EXPECT_FALSE(f->edtDescargaSolidaTotal->text().isEmpty());
    // Takes what follows the decimal comma, so the ratio must show three decimals whatever its
    // value.
    EXPECT_EQ(f->edtRazaoDeEficiencia->text().section(',', 1).size(), 3);

    // Stage 0: the computed boxes empty, no message.
    const int caixasAntes = int(caixas.chamadas.size());
    f->edtCota->setText("0");
    EXPECT_EQ(f->edtDescargaSolidaMedida->text(), "");
    EXPECT_EQ(f->edtDescargaSolidaTotal->text(), "");
    EXPECT_EQ(int(caixas.chamadas.size()), caixasAntes);
    EXPECT_FALSE(f->Salvo());
    // Putting the stage back brings the result back, so the empty boxes came from the zero stage
    // and the other inputs were not lost.
    f->edtCota->setText("150");
    EXPECT_EQ(f->edtDescargaSolidaMedida->text(), "86,40");

    // Saved, the filled values are the record's own: reopened, no mark.
    f->acSalvar->trigger();
    EXPECT_TRUE(f->Salvo()) << Avisos("Dado Inválido").join("|").toStdString();
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregSedimentos, s.RegistroID);
    EXPECT_EQ(static_cast<TBSedimentos &>(*lido).Vazao, 10);
    EXPECT_EQ(static_cast<TBSedimentos &>(*lido).NumMedicaoLiq, 42);
    f->Edicao().Substituir(std::move(lido));
    for (QLabel *m : {f->lbHora, f->lbNumero, f->lbCota, f->lbVazao, f->lbAreaM, f->lbLargura, f->lbVelocidade})
        EXPECT_EQ(m->text(), "") << m->objectName().toStdString();

    const QString texto = f->TextoDados();
    const QString esperado =
        Cabecalho() +
        "Data:\t10/05/2004\r\nHora:\t09:00\r\nNúmero da medição:\t0003\r\n\r\nMedição Líquida\r\n===============\r\n"
        "Data:\t10/05/2004\r\nHora:\t10:15\r\nNúmero da medição:\t0042\r\n\r\nDados Medidos\r\n=============\r\n"
        "Cota (cm):\t150\r\nVazão (m3/s):\t10,0\r\nÁrea molhada (m2):\t50,0\r\nLargura (m):\t20,00\r\n"
        "Vel. média (m/s):\t0,800\r\nConcentração (ppm):\t100,00\r\nCota de medição (cm):\t\r\n"
        "Temperatura da água (°C):\t\r\nConcentração da amostra extra (ppm):\t\r\n"
        "Condutividade elétrica (uS/cm a 20°C):\t\r\n\r\nDescarga Sólida (Colby)\r\n=======================\r\n"
        "Descarga sólida em suspensão (t/dia):\t86,40\r\nDescarga sólida não medida aprox. (t/dia/m):\t" +
        f->edtDescargaSolidaNaoMedidaAprox->text() + "\r\nConcentração relativa (ppm):\t" +
        f->edtConcentracaoRelativa->text() + "\r\nRazão de eficiência:\t" + f->edtRazaoDeEficiencia->text() +
        "\r\nFator de correção:\t" + f->edtFatorDeCorrecao->text() + "\r\nDescarga sólida não medida (t/dia):\t" +
        f->edtDescargaSolidaNaoMedida->text() + "\r\nDescarga sólida total (t/dia):\t" +
        f->edtDescargaSolidaTotal->text() + "\r\n\r\nObservações\r\n===========\r\n";
    EXPECT_EQ(texto, esperado);

    std::unique_ptr<TRepDados> rel = f->CriarRelatorio();
    QTemporaryDir pasta;
    ASSERT_TRUE(rel->SalvarPdf(pasta.filePath("sedimentos.pdf")));
    const TRelPagina &p = rel->Paginas()[0];
    EXPECT_EQ(p.Textos("qrlDescargaSolidaMedida"), QStringList{"86,40"});
    EXPECT_EQ(p.Textos("qrlHoraLiq"), QStringList{"10:15"});
    EXPECT_EQ(p.Textos("qrlConcentracaoMatSuspensao"), QStringList{"100,00"});
    Capturar(f, *rel, "sedimentos");
}

TEST_F(EditoresMedicoes, SedimentosSemResumoDoDiaAvisamUmaVez)
{
    TBSedimentos s;
    s.EstacaoCodigo = 12340000;
    s.NivelConsistencia = NIVEL_BRUTO;
    // No summary is stored for this day, so the search made on opening finds nothing.
    s.Data = CodificarData(11, 5, 2004);
    s.Hora = CodificarHora(9, 0, 0);
    s.NumMedicao = 4;
    s.DataLiq = CodificarData(11, 5, 2004);
    // Zero is a value and not a missing one. Discharge, width, velocity and concentration are all
    // given, so the zero stage is what keeps the computed boxes empty.
    s.Cota = 0;
    s.Vazao = 10;
    s.Largura = 5;
    s.VelMedia = 0.5;
    s.ConcentracaoMatSuspensao = 100;
    Salvar(s);
    auto *f = Abrir<TFormSedimentos>(s);
    ASSERT_TRUE(f);
    // Comparing the whole list demands exactly one message; a search repeated for each empty box
    // would add more.
    EXPECT_EQ(Avisos("Consultar"),
              QStringList{"Registro de \"Resumo de Descarga Líquida\" não encontrado no banco de dados."});
    // Stage 0: shown whole, the computed boxes empty.
    EXPECT_EQ(f->edtConcentracaoMatSuspensao->text(), "100,00");
    EXPECT_EQ(f->edtDescargaSolidaMedida->text(), "");
    // The discharge is the record's own, so it has no mark, and opening with a failed search
    // leaves the record unaltered.
    EXPECT_EQ(f->lbVazao->text(), "");
    EXPECT_TRUE(f->Salvo());
}

}  // namespace

namespace {

// The key on screen finds the stored record; another hour finds none (the
// finder's message) and a bad date gives "Dado Inválido" and no search.
template <class TForm>
void ConferirSelecaoPorDataHora(TForm *f, int registroID, TCaixasGravadas &caixas)
{
    ASSERT_TRUE(f);
    // Searches with the key shown in the boxes and gives the caller its own copy of the record,
    // while the window stays open.
    std::unique_ptr<TBRegistro> achado = f->SelecionarRegistro();
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->RegistroID, registroID);
    caixas.chamadas.clear();
    // A valid time that no record has, so the key passes the checks and the search itself fails.
    // The list was cleared just before so that a single box can be demanded.
    f->meHora->setText("23:45");
    EXPECT_FALSE(f->SelecionarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    // The word is cut before its ending, so the check accepts both "encontrado" and "encontrada".
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains("não encontrad")) << caixas.chamadas[0].mensagem.toStdString();
    caixas.chamadas.clear();
    // 31 February does not exist. The time is still 23:45, so a search would add its own message;
    // the single box titled "Dado Inválido" shows that the date stopped it first.
    f->meData->setText("31/02/2004");
    EXPECT_FALSE(f->SelecionarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
    caixas.chamadas.clear();
}

}  // namespace

TEST_F(EditoresMedicoes, SelecaoPelaChaveDeDataEHoraNosTresEditores)
{
    TBResumoDescarga r;
    r.EstacaoCodigo = 12340000;
    r.NivelConsistencia = NIVEL_BRUTO;
    r.Data = CodificarData(10, 5, 2004);
    r.Hora = CodificarHora(10, 15, 0);
    r.NumMedicao = 42;
    Salvar(r);
    {
        // Names the editor in any failure reported from the shared function. The inner block ends
        // the trace before the next editor starts.
        SCOPED_TRACE("resumo de descarga");
        ConferirSelecaoPorDataHora(Abrir<TFormResumoDescarga>(r), r.RegistroID, caixas);
    }

    TBSedimentos s;
    s.EstacaoCodigo = 12340000;
    s.NivelConsistencia = NIVEL_BRUTO;
    // Each of the three records has its own day and hour, so a match has to come from the key of
    // the editor being checked.
    s.Data = CodificarData(11, 5, 2004);
    s.Hora = CodificarHora(9, 0, 0);
    s.NumMedicao = 3;
    Salvar(s);
    {
        SCOPED_TRACE("sedimentos");
        ConferirSelecaoPorDataHora(Abrir<TFormSedimentos>(s), s.RegistroID, caixas);
    }

    TBPerfilTransversal p;
    p.EstacaoCodigo = 12340000;
    p.NivelConsistencia = NIVEL_BRUTO;
    p.Data = CodificarData(12, 5, 2004);
    p.Hora = CodificarHora(8, 30, 0);
    Salvar(p);
    {
        SCOPED_TRACE("perfil transversal");
        // The cross section is found by the same station, level, date and time boxes, although its
        // record was stored without a survey number.
        ConferirSelecaoPorDataHora(Abrir<TFormPerfilTransversal>(p), p.RegistroID, caixas);
    }
}
