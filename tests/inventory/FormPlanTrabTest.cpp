// The work plan editor offscreen: a stored plan edited through the window
// (new point, "Atualizar", "Atualizar em Todo Roteiro", remove, save, Open of
// another year), its tabulation for one route and for all, the text copy, the
// dialogs and the report rendered to PDF, kept among the test pictures with
// screenshots of the editor.
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/TextosCortados.h"
#include "common/JanelasRegistroTeste.h"
#include "common/UsuarioTeste.h"
#include "shell/BancoSeriesTeste.h"

#include "core/Config.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "inventory/FormLerRoteiro.h"
#include "inventory/FormPlanTrab.h"
#include "inventory/RepPlanTrab.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <QScrollArea>
#include <QScrollBar>
#include <QFocusEvent>
#include <gtest/gtest.h>

namespace {

class FormPlanTrabTeste : public TJanelasRegistroTeste {
protected:
    void SetUp() override
    {
        TJanelasRegistroTeste::SetUp();
        Config().AlertaFaltaDadosInventario = false;
        TBRio rio;
        rio.Codigo = 5;
        rio.Nome = "Rio Claro";
        rio.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(tregRio)->Salvar(rio);
        Estacao(12345678, "Ponte Alta", 1);
        Estacao(1234567, "Chuvosa", 1);
        Estacao(22222222, "Outra Entidade", 1, 9);
        Estacao(33333333, "Barra", 2);
        RoteiroTabulacao() = 0;
    }
    void Estacao(int codigo, const QString &nome, int roteiro, int responsavel = 10)
    {
        TBEstacao e;
        e.Codigo = codigo;
        e.Nome = nome;
        e.TipoEstacao = codigo > 9999999 ? 1 : 2;
        e.RioCodigo = codigo > 9999999 ? 5 : NULO_INT;
        e.Importado = AREA_PERMANENTE;
        e.ResponsavelCodigo = responsavel;
        e.OperadoraCodigo = 20;
        e.OperadoraSubUnidade = roteiro;
        e.TipoEstacaoPluviometro = codigo <= 9999999 ? 1 : 0;
        Banco()->CriarArmazenador(tregEstacao)->Salvar(e);
    }
    static TBPlanTrabPonto Ponto(int roteiro, int flu, int plu)
    {
        TBPlanTrabPonto p;
        p.Roteiro = roteiro;
        p.CodigoFLU = flu;
        p.CodigoPLU = plu;
        for (int m = 1; m <= 12; ++m)
            p.SetMesVisita(m, 0);
        return p;
    }
    void Plano(int ano, const QList<TBPlanTrabPonto> &pontos)
    {
        TBPlanTrab p;
        p.Importado = AREA_PERMANENTE;
        p.Ano = ano;
        p.ResponsavelCodigo = 10;
        p.ResponsavelSigla = "RESP";
        p.ResponsavelUnidade = 31;
        p.ResponsavelUnidadeSigla = "Belo Horizonte";
        p.OperadoraCodigo = 20;
        p.OperadoraSigla = "OPER";
        p.OperadoraUnidade = 31;
        p.OperadoraUnidadeSigla = "Belo Horizonte";
        p.DefinirPontos(pontos);
        Banco()->CriarArmazenador(tregPlanTrab)->Salvar(p);
    }
    QVariant Roteiro(int codigo)
    {
        return banco->Valor("SELECT OperadoraSubUnidade FROM Estacao WHERE Codigo = ?", {codigo});
    }
    TFormPlanTrab *Abrir(int ano)
    {
        EXPECT_TRUE(Despacho::ExisteEditor(tregPlanTrab));
        auto r = BuscarPlanTrab(AREA_PERMANENTE, 0, 0, ano, 10, 31, 20, 31);
        EXPECT_TRUE(r);
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(std::move(r)));
        Processar();
        return JanelaAberta<TFormPlanTrab>();
    }
    void Clicar(QListWidget *l, const QString &texto)
    {
        const auto itens = l->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        l->setCurrentItem(itens.first());
        emit l->itemClicked(itens.first());
    }
    QStringList Textos(QListWidget *l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    TCaixasGravadas caixas;
};

TEST_F(FormPlanTrabTeste, PlanoEditadoPelaJanela)
{
    Plano(2024, {Ponto(2, 33333333, NULO_INT), Ponto(1, 12345678, 1234567)});
    Plano(2023, {Ponto(7, 33333333, NULO_INT)});
    TFormPlanTrab *f = Abrir(2024);
    ASSERT_TRUE(f);
    f->resize(1100, 760);
    EXPECT_EQ(f->edtAno->text(), "2024");
    EXPECT_EQ(f->edtResponsavelCodigo->text(), "00010");
    EXPECT_TRUE(f->edtResponsavelCodigo->isReadOnly());
    EXPECT_EQ(f->pgcRegistro->tabText(1), "Tabulação");
    EXPECT_EQ(Textos(f->lbRoteiros), (QStringList{"01", "02"}));
    EXPECT_EQ(f->lblRoteiros->text(), "2 Roteiros:");

    // Clicking a route lists its points; clicking a point shows it with its stations.
    Clicar(f->lbRoteiros, "01");
    EXPECT_EQ(Textos(f->lbPontos), QStringList{"12345678/01234567"});
    EXPECT_EQ(f->edtRoteiro->text(), "");
    Clicar(f->lbPontos, "12345678/01234567");
    EXPECT_EQ(f->edtRoteiro->text(), "01");
    EXPECT_EQ(f->edtNomeFLU->text(), "Ponte Alta");
    EXPECT_EQ(f->edtNomePLU->text(), "Chuvosa");
    EXPECT_EQ(f->edtRio->text(), "Rio Claro");
    EXPECT_EQ(f->edtColetaPLU->text(), "P");
    Capturar(*f, "plantrab-editor.png");

    // A count of 0 is refused with the item's message; the point stays current.
    f->edtContagens[0]->setText("0");
    Clicar(f->lbRoteiros, "02");
    Clicar(f->lbPontos, "33333333");
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    EXPECT_EQ(f->edtCodigoFLU->text(), "12345678");
    f->edtContagens[0]->setText("3");

    // "Atualizar" writes the route into the point's stations at once.
    f->edtRoteiro->setText("04");
    f->btnAtualizarClick();
    EXPECT_EQ(Roteiro(12345678).toInt(), 4);
    EXPECT_EQ(Roteiro(1234567).toInt(), 4);
    EXPECT_EQ(Textos(f->lbRoteiros), (QStringList{"02", "04"}));
    EXPECT_EQ(f->lbRoteiros->currentItem()->text(), "04");
    EXPECT_FALSE(f->Salvo());

    // "Atualizar em Todo Roteiro": a new point on route 04 takes January and June.
    f->btnNovoClick();
    EXPECT_EQ(Textos(f->lbRoteiros), (QStringList{"(Vazio)", "02", "04"}));
    f->edtRoteiro->setText("4");
    f->edtCodigoFLU->setText("2222");
    f->edtCodigoExit(f->edtCodigoFLU);
    EXPECT_EQ(f->edtCodigoFLU->text(), "22220000");
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");  // no such station: nothing said
    f->edtCodigoFLU->setText("22222222");
    f->edtCodigoExit(f->edtCodigoFLU);
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Essa Estação não pertence ao Responsável!");
    EXPECT_EQ(f->edtCodigoFLU->text(), "22222222");  // the code stays
    f->chkMesVisita[0]->setChecked(true);
    f->chkMesVisita[5]->setChecked(true);
    f->btnAtualizarEpocaRoteiroClick();
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Pontos atualizados.");
    EXPECT_EQ(caixas.chamadas.last().titulo, "Programa de Operação");
    for (const auto &p : f->Lista.Pontos)
        EXPECT_EQ(p.GetMesVisita(1), p.Roteiro == 4 ? 1 : 0) << p.CodigoFLU;

    // Remove the point of route 02 and save: its station loses its route.
    Clicar(f->lbRoteiros, "02");
    Clicar(f->lbPontos, "33333333");
    caixas.respostas = {RESPOSTA_SIM};
    f->btnRemoverClick();
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Confirma a remoção do ponto?");
    EXPECT_EQ(caixas.chamadas.last().titulo, "Remover");
    EXPECT_EQ(Textos(f->lbRoteiros), QStringList{"04"});
    EXPECT_EQ(f->PontoAtual, -1);
    ASSERT_TRUE(f->SalvarRegistro());
    EXPECT_TRUE(Roteiro(33333333).isNull());
    EXPECT_TRUE(f->Lista.EstacoesRemovidas.isEmpty());
    auto salvo = BuscarPlanTrab(AREA_PERMANENTE, 0, 0, 2024, 10, 31, 20, 31);
    ASSERT_TRUE(salvo);
    EXPECT_EQ(static_cast<TBPlanTrab &>(*salvo).GetNumPontos(), 2);

    // The tabulation: all routes, then route 04 alone.
    f->LerRoteiro = [](int &r) { r = NULO_INT; return true; };
    ASSERT_TRUE(f->MontarTabulacao());
    ASSERT_EQ(f->tsgTabulacao->rowCount(), 2);
    EXPECT_EQ(f->tsgTabulacao->item(0, 1)->text(), "12345678\n01234567");
    EXPECT_EQ(f->tsgTabulacao->item(0, 2)->text(), "Ponte Alta\nRio Claro\n-");
    EXPECT_EQ(f->tsgTabulacao->item(1, 14)->text(), "Jan, Jun");
    const QString texto = f->TextoDados();
    EXPECT_TRUE(texto.contains("12345678/01234567")) << texto.toStdString();
    f->LerRoteiro = [](int &r) { EXPECT_TRUE(EhNulo(r)); r = 4; return true; };
    ASSERT_TRUE(f->MontarTabulacao());
    EXPECT_EQ(f->tsgTabulacao->rowCount(), 2);
    EXPECT_EQ(RoteiroTabulacao(), 4);
    f->LerRoteiro = [](int &) { return false; };  // Cancel keeps the rows
    EXPECT_FALSE(f->MontarTabulacao());
    EXPECT_EQ(f->tsgTabulacao->rowCount(), 2);
    f->pgcRegistro->setCurrentWidget(f->tshTabulacao);
    QApplication::processEvents();
    // Every heading of the tabulation whole ("Roteiro", "Época das Visitas").
    EXPECT_EQ(TextosCortados(f->tsgTabulacao), QStringList());
    Capturar(*f, "plantrab-tabulacao.png");

    // The report: header labels, headings, rows and the legends.
    f->LerRoteiro = [](int &) { return true; };
    auto rel = f->CriarRelatorio();
    ASSERT_TRUE(rel);
    const auto paginas = rel->Previsualizar();
    ASSERT_FALSE(paginas.isEmpty());
    QStringList textos;
    for (const auto &pagina : paginas)
        textos << pagina.Textos();
    for (const char *t : {"Ano:", "2024", "Responsável (código/unidade/sigla/sigla unidade):",
                          "00010/31/RESP/Belo Horizonte", "Operadora (código/unidade/sigla/sigla unidade):",
                          "Roteiro", "Época das Visitas", "Observações"})
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString &x) { return x.trimmed() == t; }))
            << t;
    EXPECT_EQ(paginas.first().Textos("qrlLegenda1"), QStringList{LEGENDA_TABULACAO_1});
    EXPECT_EQ(paginas.first().Textos("qrlLegenda2"), QStringList{LEGENDA_TABULACAO_2});
    EXPECT_TRUE(textos.join("|").contains("Ponte Alta"));
    QTemporaryDir pasta;
    const QString pdf = ArquivoCaptura("plantrab.pdf");
    EXPECT_TRUE(rel->SalvarPdf(pdf));
    EXPECT_GT(QFile(pdf).size(), 1000);

    // Open of another year replaces the points.
    f->edtAno->setText("2023");
    caixas.respostas = {RESPOSTA_NAO};  // typing the year altered the plan: not saved
    ASSERT_TRUE(f->AbrirRegistro());
    EXPECT_EQ(f->edtAno->text(), "2023");
    EXPECT_EQ(Textos(f->lbRoteiros), QStringList{"07"});
    EXPECT_EQ(f->Lista.Pontos.size(), 1);
}

// With AlertaFaltaDadosInventario on, a station code that names no station
// warns once where it is looked up (a point shown, a code box left), a plan
// not found on Open warns, and so does a missing river; with it off nothing
// is said.
// A code typed in a point fills the station's name beside it, as the
// editors do; a code of no station leaves the name empty.
TEST_F(FormPlanTrabTeste, CodigoDigitadoPreencheONomeDaEstacao)
{
    Plano(2024, {Ponto(1, 12345678, 1234567)});
    TFormPlanTrab *f = Abrir(2024);
    ASSERT_TRUE(f);
    f->btnNovoClick();
    struct Caso {
        QLineEdit *codigo, *nome;
        const char *digitado, *esperado;
    } casos[] = {
        {f->edtCodigoFLU, f->edtNomeFLU, "12345678", "Ponte Alta"},
        {f->edtCodigoPLU, f->edtNomePLU, "01234567", "Chuvosa"},
        {f->edtCodigoFLU, f->edtNomeFLU, "3333", ""},  // 33330000: no such station
        {f->edtCodigoPLU, f->edtNomePLU, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        c.nome->setText(QStringLiteral("anterior"));
        c.codigo->setText(QString::fromUtf8(c.digitado));
        f->edtCodigoExit(c.codigo);
        EXPECT_EQ(c.nome->text(), QString::fromUtf8(c.esperado));
    }
}

TEST_F(FormPlanTrabTeste, AvisosDeRegistroNaoEncontradoSeguemOAlerta)
{
    Estacao(44444444, "Sem Rio", 1);
    banco->Executar("UPDATE Estacao SET RioCodigo = 77 WHERE Codigo = 44444444");
    Plano(2024, {Ponto(1, 99999999, NULO_INT), Ponto(2, 44444444, NULO_INT)});
    const QString semEstacao = QStringLiteral("Registro de \"Estação\" não encontrado no banco de dados.");
    for (const bool alerta : {true, false}) {
        SCOPED_TRACE(alerta ? "alert on" : "alert off");
        Config().AlertaFaltaDadosInventario = alerta;
        TFormPlanTrab *f = Abrir(2024);
        ASSERT_TRUE(f);
        caixas.chamadas.clear();
        Clicar(f->lbRoteiros, "01");
        Clicar(f->lbPontos, "99999999");
        ASSERT_EQ(caixas.chamadas.size(), alerta ? 1 : 0);
        if (alerta) {
            EXPECT_EQ(caixas.chamadas.last().mensagem, semEstacao);
            EXPECT_EQ(caixas.chamadas.last().titulo, "Consultar");
        }
        EXPECT_TRUE(f->edtNomeFLU->text().isEmpty());

        // Leaving a code box with a code of no station.
        caixas.chamadas.clear();
        f->edtCodigoPLU->setText("5555555");
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f->edtCodigoPLU, &saida);
        EXPECT_EQ(f->edtCodigoPLU->text(), "55555550");
        ASSERT_EQ(caixas.chamadas.size(), alerta ? 1 : 0);
        if (alerta) {
            EXPECT_EQ(caixas.chamadas.last().mensagem, semEstacao);
        }
        f->edtCodigoPLU->clear();

        // A station whose river is not in the catalogue: the river is warned
        // about like the others.
        caixas.chamadas.clear();
        Clicar(f->lbRoteiros, "02");
        Clicar(f->lbPontos, "44444444");
        EXPECT_EQ(f->edtNomeFLU->text(), "Sem Rio");
        EXPECT_TRUE(f->edtRio->text().isEmpty());
        ASSERT_EQ(caixas.chamadas.size(), alerta ? 1 : 0);
        if (alerta) {
            EXPECT_EQ(caixas.chamadas.last().mensagem, "Registro de \"Rio\" não encontrado no banco de dados.");
        }

        // Open with a year that has no plan.
        caixas.chamadas.clear();
        f->edtAno->setText("1999");
        EXPECT_FALSE(f->SelecionarRegistro());
        ASSERT_EQ(caixas.chamadas.size(), alerta ? 1 : 0);
        if (alerta) {
            EXPECT_TRUE(caixas.chamadas.last().mensagem.startsWith("Registro de \""));
            EXPECT_TRUE(caixas.chamadas.last().mensagem.endsWith("\" não encontrado no banco de dados."));
            EXPECT_EQ(caixas.chamadas.last().titulo, "Consultar");
        }
        delete f;
        Processar();
    }
}

// At 1,100 pixels the editor fits its window: no horizontal scroll bar.
TEST_F(FormPlanTrabTeste, CabeEmMilECemPixels)
{
    Plano(2024, {Ponto(1, 12345678, 1234567)});
    TFormPlanTrab *f = Abrir(2024);
    ASSERT_TRUE(f);
    f->resize(1100, 760);
    f->show();
    Processar();
    Clicar(f->lbRoteiros, "01");
    Clicar(f->lbPontos, "12345678/01234567");
    Processar();
    EXPECT_LE(f->sbxPrincipal->widget()->minimumSizeHint().width(), f->sbxPrincipal->viewport()->width());
    EXPECT_EQ(f->sbxPrincipal->horizontalScrollBar()->maximum(), 0);
    auto *legenda = f->findChild<QLabel *>("lblLegendaColeta");
    ASSERT_TRUE(legenda);
    EXPECT_LE(legenda->mapTo(f->sbxPrincipal->viewport(), legenda->rect().topRight()).x(),
              f->sbxPrincipal->viewport()->width());
    Capturar(*f, "plantrab-editor-1100.png");
}

// A point typed but not yet in the list is not dropped by "Novo" without a
// question: Yes keeps it in the list, No drops it, Cancel leaves everything.
TEST_F(FormPlanTrabTeste, NovoPerguntaAntesDeDescartarPontoDigitado)
{
    Plano(2024, {Ponto(2, 33333333, NULO_INT)});
    struct Caso {
        int resposta;
        int pontos;        // points in the list afterwards
        bool digitadoFica;  // the typed point is in the list
        QString roteiroNaTela;
    };
    for (const Caso &c : {Caso{RESPOSTA_CANCELAR, 1, false, "03"}, Caso{RESPOSTA_NAO, 2, false, ""},
                          Caso{RESPOSTA_SIM, 3, true, ""}}) {
        SCOPED_TRACE(c.resposta);
        TFormPlanTrab *f = Abrir(2024);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->PontoAtual, -1);
        f->edtRoteiro->setText("03");
        f->edtCodigoFLU->setText("12345678");
        caixas.chamadas.clear();
        caixas.respostas = {c.resposta};
        f->btnNovo->click();
        ASSERT_EQ(caixas.chamadas.size(), 1);
        EXPECT_EQ(caixas.chamadas[0].mensagem, "Os dados do ponto foram alterados. Deseja salvar as alterações?");
        EXPECT_EQ(caixas.chamadas[0].titulo, "Salvar");
        EXPECT_EQ(f->Lista.Pontos.size(), c.pontos);
        bool achado = false;
        for (const auto &p : f->Lista.Pontos)
            achado = achado || (p.Roteiro == 3 && p.CodigoFLU == 12345678);
        EXPECT_EQ(achado, c.digitadoFica);
        EXPECT_EQ(f->edtRoteiro->text(), c.roteiroNaTela);
        delete f;
    }
}

TEST_F(FormPlanTrabTeste, LeitorNaoAtualizaEstacoes)
{
    Plano(2024, {Ponto(1, 12345678, NULO_INT)});
    TFormPlanTrab *f = Abrir(2024);
    ASSERT_TRUE(f);
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    f->AtualizarComandos();
    EXPECT_FALSE(f->btnAtualizar->isEnabled());
    Clicar(f->lbRoteiros, "01");
    Clicar(f->lbPontos, "12345678");
    f->edtRoteiro->setText("09");
    f->btnAtualizarClick();
    EXPECT_EQ(Roteiro(12345678).toInt(), 1);
}

TEST_F(FormPlanTrabTeste, DialogosDeRoteiroEColeta)
{
    TFormLerRoteiro r;
    r.edtRoteiro->setText("100");
    r.accept();
    EXPECT_NE(r.result(), QDialog::Accepted);
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().mensagem,
              "O dado \"Roteiro\" deve ser um valor numérico inteiro entre 1 e 99.");
    EXPECT_EQ(r.edtRoteiro->toolTip(), "Caso esteja vazio mostra todos os roteiros");
    r.edtRoteiro->setText("");
    r.accept();
    EXPECT_EQ(r.result(), QDialog::Accepted);

    TFormLerColeta c;
    c.MostrarColeta("Fr");
    EXPECT_FALSE(c.chkColeta[0]->isChecked());
    EXPECT_TRUE(c.chkColeta[1]->isChecked());
    EXPECT_EQ(c.chkColeta[1]->text(), "Fr - Registrador de nível");
    EXPECT_FALSE(c.chkColeta[1]->isEnabled());
    c.MostrarColeta("FFr");
    EXPECT_TRUE(c.chkColeta[0]->isChecked());
    EXPECT_EQ(c.ObterColeta(), "FFr");
}

} // namespace
