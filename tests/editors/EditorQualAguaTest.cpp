// The water-quality editor offscreen on an SQLite database: opening a
// sample through the explorer's dispatch, the grid with its statuses read
// through the slots, the value check as a cell edit ends, saving and
// reopening, the text copy and the report with its paginated table.
#include "common/CapturasTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/RegistrosMedicao.h"
#include "data/DArmazenador.h"
#include "editors/FormQualAgua.h"
#include "editors/logic/RepQualAgua.h"
#include "shell/EditMascara.h"
#include "shell/FormPrincipal.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

class EditorQualAgua : public TJanelasEditoresTeste {
protected:
    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        Config().SetSepCampos(QStringLiteral("\t"));
    }
    // A stored sample of station 12340000 on 15/03/2010 10:30.
    TBQualAgua Amostra()
    {
        TBQualAgua q;
        q.EstacaoCodigo = 12340000;
        q.NivelConsistencia = NIVEL_BRUTO;
        q.Data = CodificarData(15, 3, 2010);
        q.Hora = CodificarHora(10, 30, 0);
        q.NumMedicao = 7;
        q.PosHorizColeta = 2;
        q.Choveu = 1;
        q.Profundidade = 0.5;
        q.SetParametro(18, 7.1);
        q.SetStatusDoParametro(18, STATUS_REAL);
        q.SetParametro(21, 24.5);
        q.SetStatusDoParametro(21, STATUS_QA_MAIOR);
        q.SetStatusDoParametro(1, STATUS_QA_ND);
        q.Importado = AREA_PERMANENTE;
        Banco()->CriarArmazenador(tregQualAgua)->Salvar(q);
        return q;
    }
    TFormQualAgua *Abrir(double id)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), tregQualAgua, id)));
        return JanelaAberta<TFormQualAgua>();
    }
    // Types a text into the value cell of a row through the grid's own
    // editor and commits it with Enter, as a user ends a cell edit.
    static void Digitar(TFormQualAgua *f, int linha, const QString &texto)
    {
        QTableWidgetItem *item = f->tsgParametros->item(linha - 1, TFormQualAgua::colValor);
        f->tsgParametros->setCurrentItem(item);  // opens the editor (every trigger edits)
        if (!f->tsgParametros->isPersistentEditorOpen(item) && !f->tsgParametros->indexWidget(f->tsgParametros->currentIndex()) &&
            !qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            f->tsgParametros->editItem(item);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor)
            editor = f->tsgParametros->viewport()->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        editor->setText(texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    static void Capturar(TFormQualAgua *janela, TRepDados &relatorio, const QString &nome)
    {
        CapturarJanela(*janela, relatorio, nome, QSize(1100, 900));
    }
};

TEST_F(EditorQualAgua, AbreMostraNasLinhasCertasSalvaEReabre)
{
    const TBQualAgua q = Amostra();
    EXPECT_TRUE(Despacho::ExisteEditor(tregQualAgua));
    TFormQualAgua *f = Abrir(q.RegistroID);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->edtEstacaoNome->text(), "Rio Claro em Jataí");
    EXPECT_EQ(f->meData->TextoMascara(), "15/03/2010");
    EXPECT_EQ(f->meHora->TextoMascara(), "10:30");
    EXPECT_EQ(f->edtNumMedicao->text(), "0007");
    EXPECT_EQ(f->cbPosHorizColeta->currentText(), "Centro");
    EXPECT_EQ(f->cbChoveu->currentText(), "Sim");
    EXPECT_EQ(f->edtProfundidade->text(), "0,50");
    EXPECT_EQ(f->tsgParametros->rowCount(), 147);
    EXPECT_EQ(f->tsgParametros->item(0, 0)->text(), "001");
    EXPECT_EQ(f->tsgParametros->item(146, 0)->text(), "147");
    EXPECT_EQ(f->tsgParametros->item(0, 1)->text(), "Alcalinidade total (mg/l CaCO3)");
    EXPECT_EQ(f->tsgParametros->item(0, 1)->background().color(), QColor(192, 220, 192));
    EXPECT_EQ(f->tsgParametros->item(24, 1)->background().color(), QColor(166, 202, 240));
    EXPECT_EQ(f->Valor(18), "7,1");
    EXPECT_EQ(f->Status(18), STATUS_BRANCO);  // code 1 shows blank
    EXPECT_EQ(f->Valor(21), "24,5");
    EXPECT_EQ(f->Status(21), STATUS_QA_MAIOR);
    EXPECT_EQ(f->Valor(1), "");
    EXPECT_EQ(f->Status(1), STATUS_QA_ND);
    EXPECT_EQ(f->Status(111), STATUS_BRANCO);  // slot 111 is row 1's, not row 111's
    EXPECT_TRUE(f->Salvo());

    // A value typed with no mark is saved with code 1 in its slot; a status with no value stays.
    f->DefinirValor(22, "25,5");
    EXPECT_FALSE(f->Salvo());
    f->DefinirStatus(30, STATUS_QA_VA);
    f->DefinirValor(18, "");
    EXPECT_TRUE(caixas.chamadas.isEmpty());
    ASSERT_TRUE(f->SalvarRegistro());
    auto lido = Banco()->CriarArmazenador(tregQualAgua)->Carregar(q.RegistroID);
    const auto &x = static_cast<const TBQualAgua &>(*lido);
    EXPECT_EQ(x.GetParametro(22), 25.5);
    EXPECT_EQ(x.GetParametroStatus(1), STATUS_REAL);
    EXPECT_EQ(x.GetParametroStatus(TBQualAgua::SlotStatus(30)), STATUS_QA_VA);
    EXPECT_TRUE(EhNulo(x.GetParametro(30)));
    EXPECT_TRUE(EhNulo(x.GetParametro(18)));
    EXPECT_EQ(x.GetParametroStatus(3), STATUS_BRANCO);  // row 18 emptied: code 1 showed blank
    EXPECT_EQ(x.GetParametroStatus(111), STATUS_QA_ND);
    EXPECT_EQ(x.NumMedicao, 7);
    EXPECT_EQ(x.Choveu, 1);

    // Reopened through the dispatch, the rows come back where they were.
    delete f;
    f = Abrir(q.RegistroID);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Valor(22), "25,5");
    EXPECT_EQ(f->Status(22), STATUS_BRANCO);
    EXPECT_EQ(f->Status(30), STATUS_QA_VA);
    EXPECT_EQ(f->Status(1), STATUS_QA_ND);
    EXPECT_EQ(f->Valor(21), "24,5");
}

TEST_F(EditorQualAgua, ChecagemAoTerminarAEdicaoDaCelula)
{
    auto *f = new TFormQualAgua(std::make_unique<TBQualAgua>());
    AbrirFilho(f);
    EXPECT_EQ(f->cbChoveu->currentText(), "Não");  // a new record
    // No station: only "Informe a estação.", the value stays.
    Digitar(f, 22, "60");
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "Informe a estação.");
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(f->Valor(22), "60");
    caixas.chamadas.clear();

    f->edtEstacaoCodigo->setText("12345678");
    Digitar(f, 22, "60");
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem,
              "O valor digitado está fora do intervalo (-20 a 50 °C) considerado possível para este parâmetro "
              "(Temperatura do ar). Favor digitar um valor válido.");
    EXPECT_EQ(f->Valor(22), "");
    caixas.chamadas.clear();
    // 50 is possible (the bound) but outside region 1's normal range: a warning, the value stays.
    Digitar(f, 22, "50");
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains("(21 a 37,8 °C) considerado normal"));
    EXPECT_EQ(f->Valor(22), "50");
    caixas.chamadas.clear();

    // pH in region 1: the normal-range warning leaves the value.
    Digitar(f, 18, "9");
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.startsWith(
        "O valor digitado está fora do intervalo (4 a 8,3 -) considerado normal para este parâmetro (pH)."));
    EXPECT_EQ(f->Valor(18), "9");
    caixas.chamadas.clear();
    Digitar(f, 18, "abc");
    Digitar(f, 4, "123456");
    EXPECT_TRUE(caixas.chamadas.isEmpty());

    // An invalid text is refused at save with the item's message; nothing is written.
    ASSERT_FALSE(f->SalvarRegistro());
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().titulo, "Dado Inválido");
    EXPECT_TRUE(EhNulo(static_cast<const TBQualAgua *>(f->Registro())->GetParametro(22)));
    EXPECT_EQ(banco->Valor("SELECT COUNT(*) FROM QualAgua").toInt(), 0);
}

TEST_F(EditorQualAgua, SelecionarRegistroPelaChaveDaJanela)
{
    const TBQualAgua q = Amostra();
    TFormQualAgua *f = Abrir(q.RegistroID);
    ASSERT_TRUE(f);
    std::unique_ptr<TBRegistro> achado = f->SelecionarRegistro();
    ASSERT_TRUE(achado);
    EXPECT_EQ(achado->RegistroID, q.RegistroID);
    // Another hour of the same day: no record (the finder says so).
    f->meHora->setText("11:30");
    EXPECT_FALSE(f->SelecionarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_TRUE(caixas.chamadas[0].mensagem.contains("não encontrado"));
    caixas.chamadas.clear();
    // An invalid date: "Dado Inválido" and no record.
    f->meData->setText("31/02/2010");
    EXPECT_FALSE(f->SelecionarRegistro());
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].titulo, "Dado Inválido");
}

TEST_F(EditorQualAgua, TextoCopiadoEDescricao)
{
    const TBQualAgua q = Amostra();
    TFormQualAgua *f = Abrir(q.RegistroID);
    ASSERT_TRUE(f);
    const QString t = f->TextoDados();
    EXPECT_TRUE(t.startsWith("Estação\r\n=======\r\nNome:\tRio Claro em Jataí\r\nCódigo:\t12340000\r\n"));
    EXPECT_TRUE(t.contains("Nível de consistência:\tBruto\r\nData:\t15/03/2010\r\nHora:\t10:30\r\n\r\nColeta\r\n"
                           "======\r\nNúm. da medição:\t0007\r\nPosição horizontal:\tCentro\r\nPosição vertical:\t\r\n"
                           "Choveu:\tSim\r\nProfundidade (m):\t0,50\r\n\r\nParâmetros Medidos\r\n==================\r\n"
                           "#\tParâmetro\tValor\tStatus (*)\r\n001\tAlcalinidade total (mg/l CaCO3)\t\t4\r\n"));
    EXPECT_TRUE(t.contains("\r\n021\t" + f->tsgParametros->item(20, 1)->text() + "\t24,5\t5\r\n"));
    EXPECT_TRUE(t.endsWith("\r\n147\t" + f->tsgParametros->item(146, 1)->text() + "\t\t0\r\n\r\n"
                           "(*) 0 - Branco; 1 - Valor Real; 2 - Menor que (<); 3 - Valor Aceito (VA); "
                           "4 - Não Detectado (ND);5 - Maior que (>)"));
}

TEST_F(EditorQualAgua, RelatorioComUmBlocoEComPaginasSeguintes)
{
    TBQualAgua q;
    q.EstacaoCodigo = 12340000;
    q.NivelConsistencia = NIVEL_BRUTO;
    q.Data = CodificarData(15, 3, 2010);
    q.Hora = CodificarHora(10, 30, 0);
    q.SetParametro(18, 7.1);
    q.SetParametro(21, 24.5);
    q.SetStatusDoParametro(21, STATUS_QA_MAIOR);
    q.Importado = AREA_PERMANENTE;
    Banco()->CriarArmazenador(tregQualAgua)->Salvar(q);
    TFormQualAgua *f = Abrir(q.RegistroID);
    ASSERT_TRUE(f);
    QTemporaryDir pasta;
    std::unique_ptr<TRepDados> r = f->CriarRelatorio();
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("qualagua.pdf")));
    ASSERT_EQ(r->Paginas().size(), 1);
    const TRelPagina &p = r->Paginas().first();
    EXPECT_EQ(p.Textos("qrlNumLinhaTit"), QStringList{" #"});
    EXPECT_EQ(p.Textos("qrlParametroTit"), QStringList{" Parâmetro"});
    EXPECT_EQ(p.Textos("qrlNumLinha"), (QStringList{" 018", " 021"}));
    EXPECT_EQ(p.Textos("qrlValor"), (QStringList{" 7,1", " 24,5"}));
    EXPECT_EQ(p.Textos("qrlStatus"), (QStringList{" ", " >"}));
    EXPECT_EQ(p.Textos("qrlData"), QStringList{"15/03/2010"});
    EXPECT_EQ(p.Textos("qrlChoveu"), QStringList{"Não"});
    EXPECT_EQ(p.Textos("qrlStatusObs"), QStringList{"< - menor que; VA - valor aceito; ND - não detectado"});
    Capturar(f, *r, "qualagua-duas-linhas");

    // Every row filled: blocks side by side within the band, then further pages.
    for (int n = 1; n <= 147; ++n)
        f->DefinirStatus(n, n % 2 ? STATUS_QA_ND : STATUS_QA_VA);
    r = f->CriarRelatorio();
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("qualagua-cheio.pdf")));
    ASSERT_GE(r->Paginas().size(), 2);
    QStringList numeros;
    const double direita = 210 - r->MargemDireita, base = 297 - r->MargemBase;
    for (const TRelPagina &pg : r->Paginas()) {
        // Down each block, then the next block to the right.
        QList<const TRelElemento *> celulas;
        QSet<double> blocos;
        for (const TRelElemento &e : pg.elementos)
            if (e.nome == "qrlNumLinha") {
                celulas << &e;
                blocos.insert(e.rect.left());
            }
        std::sort(celulas.begin(), celulas.end(), [](const TRelElemento *a, const TRelElemento *b) {
            return std::pair(a->rect.left(), a->rect.top()) < std::pair(b->rect.left(), b->rect.top());
        });
        for (const TRelElemento *e : celulas)
            numeros << e->texto;
        // One heading per block on the page, and at most two blocks.
        EXPECT_EQ(pg.Textos("qrlNumLinhaTit").size(), blocos.size());
        EXPECT_GE(blocos.size(), 1);
        EXPECT_LE(blocos.size(), 2);
        for (const TRelElemento &e : pg.elementos) {
            EXPECT_LE(e.rect.right(), direita + 0.01) << e.nome.toStdString();
            EXPECT_LE(e.rect.bottom(), 297 + 0.01) << e.nome.toStdString();
            if (e.nome.startsWith("qrl")) {
                EXPECT_LE(e.rect.bottom(), base) << e.nome.toStdString();
            }
        }
    }
    ASSERT_EQ(numeros.size(), 147);
    for (int n = 1; n <= 147; ++n)
        EXPECT_EQ(numeros[n - 1], " " + NumeroLinhaQualAgua(n));
    // The second block of the first page starts level with the first.
    const TRelPagina &p1 = r->Paginas().first();
    QList<const TRelElemento *> celulas;
    for (const TRelElemento &e : p1.elementos)
        if (e.nome == "qrlNumLinha")
            celulas << &e;
    ASSERT_GE(celulas.size(), 2);
    const TRelElemento *segundo = nullptr;
    for (const TRelElemento *e : celulas)
        if (e->rect.left() > celulas.first()->rect.left() + 1) {
            segundo = e;
            break;
        }
    ASSERT_TRUE(segundo);
    EXPECT_DOUBLE_EQ(segundo->rect.top(), celulas.first()->rect.top());
    Capturar(f, *r, "qualagua-cheio");
}

}  // namespace
