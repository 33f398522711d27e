// The ADCP discharge measurement editor offscreen on an SQLite database:
// opening through the dispatch, the computed columns, saving with the "#"
// numbers, "Salvar Resumos", the text copy and the report.
#include "common/CapturasTeste.h"
#include "common/ContagemTeste.h"
#include "common/UsuarioTeste.h"
#include "editors/JanelasEditoresTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
#include "core/Excecoes.h"
#include "core/RegistrosMedicao.h"
#include "data/BuscasRegistro.h"
#include "data/DArmazenador.h"
#include "editors/FormMedDescADCP.h"
#include "editors/logic/CalculoADCP.h"
#include "shell/EditMascara.h"
#include "shell/logic/Despacho.h"
#include "shell/logic/RepDados.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Tests two discharge editors, the ADCP one and the current-meter one, each with a fixture of its
// own that builds a measurement with results easy to work out by hand. A test stores the
// measurement, opens it by id, types into grid cells or header fields and checks the computed
// cells, then saves and loads the record again to see what was kept. Discharge summaries go to a
// table of their own, so they are checked by counting its rows before and after. The message boxes
// collect in caixas, which is how refusals are observed.
class EditorADCP : public TJanelasEditoresTeste {
protected:
    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        Config().SetSepCampos(QStringLiteral("\t"));
    }
    // Loads the record again from the database, so r must already have been saved, and what the
    // window edits is a separate object from r.
    TFormMedDescADCP *Abrir(TBRegistro &r)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), r.TipoRegistro(), r.RegistroID)));
        return JanelaAberta<TFormMedDescADCP>();
    }
    int Contar(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        // The leading :: is needed because this member hides the free function of the same name.
        // Passing origem on lets a failure be traced to the test that called.
        return ::Contar(*Banco(), sql, {}, origem);
    }
    // A measurement with transects numbered 1 and 3 at level 1,20 m.
    static TBMedDescADCP Medicao(int transectos = 2)
    {
        TBMedDescADCP m;
        m.EstacaoCodigo = 12340000;
        m.NivelConsistencia = NIVEL_BRUTO;
        m.Importado = AREA_PERMANENTE;
        m.Data = CodificarData(10, 5, 2004);
        m.SecaoMedicao = 1;
        // The rows must exist before the setters below can fill them by index.
        m.SetQtdMedicoes(transectos);
        for (int i = 1; i <= transectos; ++i) {
            // New rows hold zeros: the fields not given are missing.
            for (auto set : {&TBMedDescADCP::SetMedicaoHoraFim, &TBMedDescADCP::SetMedicaoEnsembleInicio,
                             &TBMedDescADCP::SetMedicaoEnsembleFim, &TBMedDescADCP::SetMedicaoMargensInicio,
                             &TBMedDescADCP::SetMedicaoMargensFim, &TBMedDescADCP::SetMedicaoNivel2,
                             &TBMedDescADCP::SetMedicaoQ, &TBMedDescADCP::SetMedicaoQmedia,
                             &TBMedDescADCP::SetMedicaoLarg, &TBMedDescADCP::SetMedicaoProf,
                             &TBMedDescADCP::SetMedicaoVelMedia, &TBMedDescADCP::SetMedicaoM,
                             &TBMedDescADCP::SetMedicaoDesvPad, &TBMedDescADCP::SetMedicaoCV})
                (m.*set)(i, NULO_REAL);
            // The second row is numbered 3, so a number and a row position can be told apart in
            // the checks.
            m.SetMedicaoNum(i, i == 2 ? 3 : i);
            // Ten minutes apart: i = 1 gives 08:10, i = 5 gives 08:50 and i = 6 gives 09:00. The
            // remainder by 16 keeps the hour between 8 and 23 when there are many transects; i =
            // 120 gives 12:00.
            m.SetMedicaoHoraInicio(i, CodificarHora(8 + (i / 6) % 16, (i % 6) * 10, 0));
            m.SetMedicaoArqDados(i, QStringLiteral("T%1R.000").arg(i));
            m.SetMedicaoNivel1(i, 1.2);
            // QT runs 100, 102, 104 and so on, and only the first row has an AQ, so the first two
            // totals are 102.5 and 102.
            m.SetMedicaoQT(i, 100 + 2 * (i - 1));
            m.SetMedicaoAQ(i, i == 1 ? 2.5 : 0);
            m.SetMedicaoQM(i, 60);
            m.SetMedicaoArea(i, 250.5);
        }
        return m;
    }
    // Counts rows and columns from 1, while the direct item() calls in the tests count from 0:
    // item(2, 9) is the cell C(g, 3, 10).
    static QString C(QTableWidget *g, int r, int c) { return g->item(r - 1, c - 1)->text(); }
};

TEST_F(EditorADCP, AbreCalculaSalvaEReabre)
{
    TBMedDescADCP m = Medicao();
    Banco()->CriarArmazenador(tregMedDescADCP)->Salvar(m);
    EXPECT_TRUE(Despacho::ExisteEditor(tregMedDescADCP));
    TFormMedDescADCP *f = Abrir(m);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->cbNivelConsistencia->isVisibleTo(f));
    EXPECT_EQ(f->pgcRegistro->tabText(0), "Medição de Descarga");
    // The grid offers 100 rows even though the measurement has two.
    EXPECT_EQ(f->tsgMed->rowCount(), 100);
    EXPECT_EQ(C(f->tsgMed, 2, 1), "3");
    EXPECT_EQ(C(f->tsgMed, 3, 1), "3");  // the row number of an empty row
    // Q is QT plus AQ: 100 + 2,5.
    EXPECT_EQ(C(f->tsgMed, 1, 15), "102,5");
    // M is QM as a percentage of Q: 60 / 102,5 = 58,5.
    EXPECT_EQ(C(f->tsgMed, 1, 21), "58,5");
    EXPECT_EQ(C(f->tsgMed, 1, 2), "08:10");
    EXPECT_TRUE(f->Salvo());
    EXPECT_EQ(f->lblMedLegenda.size(), 9);
    EXPECT_EQ(f->acSalvarResumos->text(), "Salvar Res&umos");

    // A third transect at the same level: the group's mean on row 3.
    f->tsgMed->item(2, 9)->setText("1,20");
    f->tsgMed->item(2, 11)->setText("104");
    // A zero is typed rather than leaving AQ blank, and Q then comes out as 104 + 0.
    f->tsgMed->item(2, 12)->setText("0");
    EXPECT_FALSE(f->Salvo());
    EXPECT_EQ(C(f->tsgMed, 3, 15), "104,0");
    // The three transects at 1,20 m form one group, and its mean is (102,5 + 102 + 104) / 3 =
    // 102,83, shown with one decimal.
    EXPECT_EQ(C(f->tsgMed, 3, 16), "102,8");
    f->acSalvar->trigger();
    EXPECT_TRUE(f->Salvo());
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregMedDescADCP, m.RegistroID);
    auto &r = static_cast<TBMedDescADCP &>(*lido);
    ASSERT_EQ(r.GetQtdMedicoes(), 3);
    // Two rows may share a number: row 2 keeps its stored 3, and the new third row takes the 3 its
    // number cell was already showing.
    EXPECT_EQ(r.GetMedicaoNum(2), 3);
    EXPECT_EQ(r.GetMedicaoNum(3), 3);
    EXPECT_EQ(r.GetMedicaoQ(1), 102.5);
    // The mean is stored as rounded for display, 102.8 and not 102.83.
    EXPECT_EQ(r.GetMedicaoQmedia(3), 102.8);
    EXPECT_EQ(r.NivelConsistencia, NIVEL_BRUTO);
}

TEST_F(EditorADCP, SalvarResumos)
{
    TBMedDescADCP m = Medicao();
    Banco()->CriarArmazenador(tregMedDescADCP)->Salvar(m);
    TFormMedDescADCP *f = Abrir(m);
    ASSERT_TRUE(f);
    // The summaries are counted relative to this value, so rows already in the table do not
    // matter.
    const int antes = Contar("SELECT COUNT(*) FROM ResumoDescarga");
    f->acSalvarResumos->trigger();
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Resumos salvos.");
    EXPECT_EQ(caixas.chamadas.last().titulo, "Salvar Resumos");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ResumoDescarga"), antes + 2);
    // Stored as new records.
    std::unique_ptr<TBResumoDescarga> s = BuscarResumoDescarga(TBResumoDescarga().Importado, 0, 0, 12340000, NIVEL_BRUTO,
                                                                CodificarData(10, 5, 2004), CodificarHora(8, 10, 0));
    // The search uses the Importado value of a newly made summary rather than the measurement's
    // AREA_PERMANENTE, and 08:10 is the start of the first transect.
    ASSERT_TRUE(s);
    // The level of 1,20 m becomes a Cota of 120, in centimetres.
    EXPECT_EQ(s->Cota, 120);
    EXPECT_EQ(s->Vazao, 102.5);
    EXPECT_EQ(s->AreaMolhada, 250.5);

    // No filled row: nothing stored, the message all the same.
    for (int r = 0; r < f->tsgMed->rowCount(); ++r)
        for (int k = 1; k < 24; ++k)
            f->tsgMed->item(r, k)->setText(QString());
    // The loop starts at column 1, so the numbers in column 0 remain; a number alone does not make
    // a row count as filled.
    f->acSalvarResumos->trigger();
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Resumos salvos.");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ResumoDescarga"), antes + 2);

    // A reader may not store them.
    const TUsuarioGuardado leitor(NIVEL_USUARIO_LEITOR);
    // One row is filled again so that there is something to store; otherwise an unchanged count
    // would prove nothing about the permission.
    f->tsgMed->item(0, 1)->setText("08:10");
    f->tsgMed->item(0, 11)->setText("5");
    f->tsgMed->item(0, 12)->setText("0");
    // Called directly, the method throws; triggered through the action just below, the same
    // refusal reaches the user as a message box.
    EXPECT_THROW(f->SalvarResumos(), EUExcecao);
    f->acSalvarResumos->trigger();
    EXPECT_EQ(caixas.chamadas.last().mensagem, "O usuário não tem permissão para esta operação.");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ResumoDescarga"), antes + 2);
}

TEST_F(EditorADCP, MaisDeCemTransectosETexto)
{
    TBMedDescADCP m = Medicao(120);
    Banco()->CriarArmazenador(tregMedDescADCP)->Salvar(m);
    TFormMedDescADCP *f = Abrir(m);
    ASSERT_TRUE(f);
    // Beyond 100 transects the grid grows to fit them all.
    EXPECT_EQ(f->tsgMed->rowCount(), 120);
    f->edtSecaoRegua->setText("2");
    f->acSalvar->trigger();
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregMedDescADCP, m.RegistroID);
    // The edit touched a header field only, and the save still has to write back all 120 rows.
    EXPECT_EQ(static_cast<TBMedDescADCP &>(*lido).GetQtdMedicoes(), 120);

    std::unique_ptr<TRepDados> rel = f->CriarRelatorio();
    QTemporaryDir pasta;
    ASSERT_TRUE(rel->SalvarPdf(pasta.filePath("adcp.pdf")));
    ASSERT_GE(rel->Paginas().size(), 2);
    // The header fields and the title of the table are repeated on every page, not just on the
    // first.
    for (const TRelPagina &p : rel->Paginas()) {
        EXPECT_EQ(p.Textos("qrlMedicoes"), QStringList{"Medições:"});
        EXPECT_EQ(p.Textos("qrlEstacaoCodigo"), QStringList{"12340000"});
        EXPECT_EQ(p.Textos("qrlSecaoRegua"), QStringList{"2"});
    }

    // The copy: header fields, headings and rows each ended by the separator, the legend.
    TBMedDescADCP pequena = Medicao(1);
    // A different day keeps this measurement apart from the one already stored for the same
    // station and section.
    pequena.Data = CodificarData(11, 5, 2004);
    Banco()->CriarArmazenador(tregMedDescADCP)->Salvar(pequena);
    f->Edicao().Substituir(Despacho::CarregarRegistro(*Banco(), tregMedDescADCP, pequena.RegistroID));
    // Replacing the record in the open window also shrinks the grid, from 120 rows back to 100.
    EXPECT_EQ(f->tsgMed->rowCount(), 100);
    const QString texto = f->TextoDados();
    // The gauge section is empty here although 2 was typed earlier, because the whole record was
    // replaced. The single row carries its computed Q and M as well as the stored values.
    const QString esperado =
        "Estação\r\n=======\r\nNome:\tRio Claro em Jataí\r\nCódigo:\t12340000\r\nRio:\t\r\nMunicípio:\t\r\nUF:\t\r\n"
        "Responsável:\t\r\nOperadora:\t\r\nÁrea de drenagem (km2):\t\r\n\r\nIdentificação\r\n=============\r\n"
        "Nível de consistência:\tBruto\r\nData:\t11/05/2004\r\nSeção de medição:\t0001\r\nSeção de régua:\t\r\n"
        "Núm. medições:\t\r\n#\tHora início\tHora fim\tArquivo de dados *R.OOO\tArquivo de conf. *.WRC\t"
        "Ensemble início\tEnsemble fim\tMargens início (m)\tMargens fim (m)\tNível 1 (m)\tNível 2 (m)\tQT (m3/s)\t"
        "AQ (m3/s)\tQM (m3/s)\tQ (m3/s)\tQmédia (m3/s)\tÁrea (m2)\tLargura (m)\tProf. (m)\tVel. média (m/s)\t"
        "M (%)\tDesv. pad. (m3/s)\tC. V. (%)\tObservações\t\r\n"
        "1\t08:10\t\tT1R.000\t\t\t\t\t\t1,20\t\t100,0\t2,5\t60,0\t102,5\t\t250,500\t\t\t\t58,5\t\t\t\t\r\n\r\n" +
        LegendaADCP().join("\r\n");
    EXPECT_EQ(texto, esperado);
    // A report prints what the window showed when it was made: the one made
    // before the record changed still holds the 120 transects.
    rel->Executar();
    // The window now shows no gauge section, so this 2 can come only from what the report took
    // when it was created.
    EXPECT_EQ(rel->Paginas().value(0).Textos("qrlSecaoRegua"), QStringList{"2"});
    const std::unique_ptr<TRepDados> atual = f->CriarRelatorio();
    CapturarJanela(*f, *atual, "adcp", QSize(1280, 900));
}

}  // namespace

// ---- Current meter ------------------------------------------------------------------------------

#include "editors/FormMedDescMolinete.h"

#include <QCheckBox>

namespace {

// Fixture for the current-meter editor, with the same tab separator and helpers as the ADCP one.
// Its measurement is small enough that area, velocity and discharge can be checked by hand.
class EditorMolinete : public TJanelasEditoresTeste {
protected:
    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        Config().SetSepCampos(QStringLiteral("\t"));
    }
    TFormMedDescMolinete *Abrir(TBRegistro &r)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), r.TipoRegistro(), r.RegistroID)));
        return JanelaAberta<TFormMedDescMolinete>();
    }
    int Contar(const QString &sql, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(*Banco(), sql, {}, origem);
    }
    // The worked example: three verticals 2 m apart, readings 0, 1 and 0 m, n = 1 rps.
    static TBMedDescMolinete Medicao()
    {
        TBMedDescMolinete m;
        m.EstacaoCodigo = 12340000;
        m.NivelConsistencia = NIVEL_BRUTO;
        m.Importado = AREA_PERMANENTE;
        m.Data = CodificarData(10, 5, 2004);
        m.HoraInicial = CodificarHora(8, 0, 0);
        m.HoraFinal = CodificarHora(9, 0, 0);
        m.SM = 12;
        m.CotaInicial = 100;
        m.CotaFinal = 110;
        m.Delta = 0;
        m.NumVerticais = 3;
        // Starting at 0 with a step of 2, three verticals stand at 0, 2 and 4 m, which matches the
        // distances written row by row below.
        m.PrimDist = 0;
        m.Variacao = 2;
        m.TempoConst = 10;
        m.MetodoCalc = METODO_SECAO_MEDIA;
        m.LimiteInf = 0.5;
        m.LimiteSup = 5;
        // With 10 touches in 10 s and one rotation per touch, n is 1 rps, between the limits 0.5
        // and 5. The second equation then gives 0.25 x 1 + 0.01 = 0.26 m/s.
        m.a2 = 0.25;
        m.b2 = 0.01;
        m.RotToque = 1;
        m.SetQtdVerticais(3);
        for (int i = 1; i <= 3; ++i) {
            m.SetVerticalNum(i, i);
            m.SetVerticalDistAc(i, 2 * (i - 1));
            m.SetVerticalLeitHodFundo(i, i == 2 ? 1 : 0);
            m.SetVerticalArrasto(i, NULO_REAL);
            m.SetVerticalNumPontos(i, 1);
            for (int k = 1; k <= 6; ++k) {
                // Only the first of the six points has touches, in line with the single point
                // declared for the vertical; the times are filled in for all six.
                m.SetVerticalToque(k, i, k == 1 ? 10 : NULO_REAL);
                m.SetVerticalTempo(k, i, 10);
            }
        }
        return m;
    }
    static QString C(QTableWidget *g, int r, int c) { return g->item(r - 1, c - 1)->text(); }
};

TEST_F(EditorMolinete, ExemploVerticaisEResumo)
{
    TBMedDescMolinete m = Medicao();
    Banco()->CriarArmazenador(tregMedDescMolinete)->Salvar(m);
    EXPECT_TRUE(Despacho::ExisteEditor(tregMedDescMolinete));
    TFormMedDescMolinete *f = Abrir(m);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Salvo());
    EXPECT_FALSE(f->cbNivelConsistencia->isVisibleTo(f));
    EXPECT_TRUE(f->cbAjustarTemp->isChecked());
    // Depths 0, 1 and 0 m over a width of 4 m form two triangles of 1 m2 each. The area of 2 m2
    // times 0,26 m/s gives 0,520, and 2 / 4 gives the mean depth of 0,50.
    EXPECT_EQ(f->edtVazao->text(), "0,520");
    EXPECT_EQ(f->edtAreaMolhada->text(), "2,00");
    EXPECT_EQ(f->edtLargura->text(), "4,00");
    EXPECT_EQ(f->edtVelMedia->text(), "0,260");
    EXPECT_EQ(f->edtProfundidade->text(), "0,50");
    // The mean of the initial and final levels, 100 and 110.
    EXPECT_EQ(f->edtCota->text(), "105");
    EXPECT_EQ(C(f->tsgVert, 1, 4), "0");
    EXPECT_EQ(C(f->tsgVert, 2, 5), "1,00");
    // Cells centred (the computed ones included), headings to the left.
    EXPECT_EQ(Qt::Alignment(f->tsgVert->item(2, 5)->textAlignment()), Qt::AlignCenter);
    EXPECT_EQ(Qt::Alignment(f->tsgVert->item(0, 0)->textAlignment()), Qt::AlignCenter);
    // The mask drops the vertical flag, which the default alignment of a header may carry as well.
    EXPECT_EQ(f->tsgVert->horizontalHeader()->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    // Any header field marks the record altered and recomputes at once.
    f->cbMetodoCalc->setCurrentIndex(0);
    EXPECT_FALSE(f->Salvo());
    // At index 0 of the combo no discharge is computed, so the field is emptied rather than left
    // with the old result.
    EXPECT_EQ(f->edtVazao->text(), "");
    f->cbMetodoCalc->setCurrentIndex(f->cbMetodoCalc->findText("Meia Seção"));
    // The half-section method gives the same figure here: the middle vertical stands for a width
    // of 2 m, and 2 x 1 x 0,26 = 0,52.
    EXPECT_EQ(f->edtVazao->text(), "0,520");

    // "Salvar Resumo": the unrounded values, the mean time.
    const int antes = Contar("SELECT COUNT(*) FROM ResumoDescarga");
    f->acSalvarResumo->trigger();
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Resumo salvo.");
    EXPECT_EQ(caixas.chamadas.last().titulo, "Salvar Resumo");
    ASSERT_EQ(Contar("SELECT COUNT(*) FROM ResumoDescarga"), antes + 1);
    std::unique_ptr<TBResumoDescarga> s = BuscarResumoDescarga(TBResumoDescarga().Importado, 0, 0, 12340000,
                                                                NIVEL_BRUTO, CodificarData(10, 5, 2004),
                                                                CodificarHora(8, 30, 0));
    // The summary is found at 08:30, halfway between the start at 08:00 and the end at 09:00.
    ASSERT_TRUE(s);
    // Compared with the computed number and not with the text of the field, which is rounded to
    // three decimals.
    EXPECT_EQ(s->Vazao, f->Resumo().vazao);
    EXPECT_EQ(s->NumMedicao, 12);

    // Without a discharge, and without an SM number: the item's message, nothing stored.
    f->cbMetodoCalc->setCurrentIndex(0);
    f->acSalvarResumo->trigger();
    EXPECT_EQ(caixas.chamadas.last().mensagem, "O dado \"Vazão\" não pode estar vazio.");
    // A method is chosen again so that the discharge is present and only the missing SM number can
    // stop the save.
    f->cbMetodoCalc->setCurrentIndex(1);
    f->edtSM->clear();
    f->acSalvarResumo->trigger();
    EXPECT_EQ(caixas.chamadas.last().mensagem, "O dado \"Número da medição\" não pode estar vazio.");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ResumoDescarga"), antes + 1);
}

TEST_F(EditorMolinete, VerticaisSalvasComNumerosEReabertas)
{
    TBMedDescMolinete m = Medicao();
    Banco()->CriarArmazenador(tregMedDescMolinete)->Salvar(m);
    TFormMedDescMolinete *f = Abrir(m);
    ASSERT_TRUE(f);
    // Row 5 gets a reading while row 4 stays blank, which leaves a gap in the grid.
    f->tsgVert->item(4, 2)->setText("0,5");
    f->acSalvar->trigger();
    EXPECT_TRUE(f->Salvo());
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregMedDescMolinete, m.RegistroID);
    auto &r = static_cast<TBMedDescMolinete &>(*lido);
    ASSERT_EQ(r.GetQtdVerticais(), 4);
    // The blank row is not stored, so the new vertical becomes the fourth record but keeps 5, the
    // number of the row it was typed in.
    EXPECT_EQ(r.GetVerticalNum(4), 5);
    EXPECT_EQ(r.GetVerticalLeitHodFundo(4), 0.5);
    // The number of verticals is a header field of its own and is not updated from the rows.
    EXPECT_EQ(r.NumVerticais, 3);
    // The window takes over the record that r refers to, so the checks on r come before this.
    f->Edicao().Substituir(std::move(lido));
    // Shown again, the vertical moves up to row 4 under its number 5, and the row it was typed in
    // is empty.
    EXPECT_EQ(C(f->tsgVert, 4, 1), "5");
    EXPECT_EQ(C(f->tsgVert, 4, 3), "0,5");
    EXPECT_EQ(C(f->tsgVert, 5, 3), "");

    const QString texto = f->TextoDados();
    EXPECT_TRUE(texto.contains("\r\nData:\t10/05/2004\r\nHora inicial/final:\t08:00\t09:00\r\nSM nr.:\t0012\r\n\r\n"
                               "Molinete\r\n========\r\nLimite inferior l (rps):\t0,5\r\n"))
        << texto.toStdString();
    // Vertical 5 has only a reading, so its other columns are printed empty, yet each keeps its
    // separator.
    EXPECT_TRUE(texto.contains("\r\n3\t4,00\t0\t0\t0,00\t1\t10\t10,0\t\t10,0\t\t10,0\t\t10,0\t\t10,0\t\t10,0\t\r\n"
                               "5\t\t0,5\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n\r\nResumo\r\n"))
        << texto.toStdString();
    // The results are those of the three complete verticals: the incomplete one changes neither
    // the area nor the discharge.
    EXPECT_TRUE(texto.endsWith("\r\nResumo\r\n======\r\nCota (cm):\t105\r\nVazão (m3/s):\t0,520\r\n"
                               "Área molhada (m2):\t2,00\r\nLargura (m):\t4,00\r\nVel. média (m/s):\t0,260\r\n"
                               "Profundidade (m):\t0,50\r\n"))
        << texto.toStdString();

    std::unique_ptr<TRepDados> rel = f->CriarRelatorio();
    QTemporaryDir pasta;
    ASSERT_TRUE(rel->SalvarPdf(pasta.filePath("molinete.pdf")));
    // Each page has to show the discharge and the measurement number, so a loose sheet can still
    // be identified.
    for (const TRelPagina &p : rel->Paginas()) {
        EXPECT_EQ(p.Textos("qrlVazao"), QStringList{"0,520"});
        EXPECT_EQ(p.Textos("qrlSM"), QStringList{"0012"});
    }
    CapturarJanela(*f, *rel, "molinete", QSize(1280, 900));
}

}  // namespace
