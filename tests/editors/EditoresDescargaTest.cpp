// The ADCP discharge measurement editor offscreen on an SQLite database:
// opening through the dispatch, the computed columns, saving with the "#"
// numbers, "Salvar Resumos", the text copy and the report.
#include "editors/JanelasEditoresTeste.h"

#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Conversoes.h"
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
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

class EditorADCP : public TJanelasEditoresTeste {
protected:
    void SetUp() override
    {
        TJanelasEditoresTeste::SetUp();
        Config().SetSepCampos(QStringLiteral("\t"));
    }
    TFormMedDescADCP *Abrir(TBRegistro &r)
    {
        EXPECT_TRUE(Despacho::AbrirJanelaRegistro(Despacho::CarregarRegistro(*Banco(), r.TipoRegistro(), r.RegistroID)));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TFormMedDescADCP *>(w))
                return f;
        return nullptr;
    }
    int Contar(const QString &sql) { return banco->Valor(sql).toInt(); }
    // A measurement with transects numbered 1 and 3 at level 1,20 m.
    static TBMedDescADCP Medicao(int transectos = 2)
    {
        TBMedDescADCP m;
        m.EstacaoCodigo = 12340000;
        m.NivelConsistencia = NIVEL_BRUTO;
        m.Importado = AREA_PERMANENTE;
        m.Data = CodificarData(10, 5, 2004);
        m.SecaoMedicao = 1;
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
            m.SetMedicaoNum(i, i == 2 ? 3 : i);
            m.SetMedicaoHoraInicio(i, CodificarHora(8 + (i / 6) % 16, (i % 6) * 10, 0));
            m.SetMedicaoArqDados(i, QStringLiteral("T%1R.000").arg(i));
            m.SetMedicaoNivel1(i, 1.2);
            m.SetMedicaoQT(i, 100 + 2 * (i - 1));
            m.SetMedicaoAQ(i, i == 1 ? 2.5 : 0);
            m.SetMedicaoQM(i, 60);
            m.SetMedicaoArea(i, 250.5);
        }
        return m;
    }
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
    EXPECT_EQ(f->tsgMed->rowCount(), 100);
    EXPECT_EQ(C(f->tsgMed, 2, 1), "3");
    EXPECT_EQ(C(f->tsgMed, 3, 1), "3");  // the row number of an empty row
    EXPECT_EQ(C(f->tsgMed, 1, 15), "102,5");
    EXPECT_EQ(C(f->tsgMed, 1, 21), "58,5");
    EXPECT_EQ(C(f->tsgMed, 1, 2), "08:10");
    EXPECT_TRUE(f->Salvo());
    EXPECT_EQ(f->lblMedLegenda.size(), 9);
    EXPECT_EQ(f->acSalvarResumos->text(), "Salvar Res&umos");

    // A third transect at the same level: the group's mean on row 3.
    f->tsgMed->item(2, 9)->setText("1,20");
    f->tsgMed->item(2, 11)->setText("104");
    f->tsgMed->item(2, 12)->setText("0");
    EXPECT_FALSE(f->Salvo());
    EXPECT_EQ(C(f->tsgMed, 3, 15), "104,0");
    EXPECT_EQ(C(f->tsgMed, 3, 16), "102,8");
    f->acSalvar->trigger();
    EXPECT_TRUE(f->Salvo());
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregMedDescADCP, m.RegistroID);
    auto &r = static_cast<TBMedDescADCP &>(*lido);
    ASSERT_EQ(r.GetQtdMedicoes(), 3);
    EXPECT_EQ(r.GetMedicaoNum(2), 3);
    EXPECT_EQ(r.GetMedicaoNum(3), 3);
    EXPECT_EQ(r.GetMedicaoQ(1), 102.5);
    EXPECT_EQ(r.GetMedicaoQmedia(3), 102.8);
    EXPECT_EQ(r.NivelConsistencia, NIVEL_BRUTO);
}

TEST_F(EditorADCP, SalvarResumos)
{
    TBMedDescADCP m = Medicao();
    Banco()->CriarArmazenador(tregMedDescADCP)->Salvar(m);
    TFormMedDescADCP *f = Abrir(m);
    ASSERT_TRUE(f);
    const int antes = Contar("SELECT COUNT(*) FROM ResumoDescarga");
    f->acSalvarResumos->trigger();
    ASSERT_FALSE(caixas.chamadas.isEmpty());
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Resumos salvos.");
    EXPECT_EQ(caixas.chamadas.last().titulo, "Salvar Resumos");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ResumoDescarga"), antes + 2);
    // Stored as new records.
    std::unique_ptr<TBResumoDescarga> s = BuscarResumoDescarga(TBResumoDescarga().Importado, 0, 0, 12340000, NIVEL_BRUTO,
                                                                CodificarData(10, 5, 2004), CodificarHora(8, 10, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Cota, 120);
    EXPECT_EQ(s->Vazao, 102.5);
    EXPECT_EQ(s->AreaMolhada, 250.5);

    // No filled row: nothing stored, the message all the same.
    for (int r = 0; r < f->tsgMed->rowCount(); ++r)
        for (int k = 1; k < 24; ++k)
            f->tsgMed->item(r, k)->setText(QString());
    f->acSalvarResumos->trigger();
    EXPECT_EQ(caixas.chamadas.last().mensagem, "Resumos salvos.");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ResumoDescarga"), antes + 2);

    // A reader may not store them.
    Usuario().TipoUsuario = NIVEL_USUARIO_LEITOR;
    f->tsgMed->item(0, 1)->setText("08:10");
    f->tsgMed->item(0, 11)->setText("5");
    f->tsgMed->item(0, 12)->setText("0");
    f->SalvarResumos();
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ResumoDescarga"), antes + 2);
}

TEST_F(EditorADCP, MaisDeCemTransectosETexto)
{
    TBMedDescADCP m = Medicao(120);
    Banco()->CriarArmazenador(tregMedDescADCP)->Salvar(m);
    TFormMedDescADCP *f = Abrir(m);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tsgMed->rowCount(), 120);
    f->edtSecaoRegua->setText("2");
    f->acSalvar->trigger();
    std::unique_ptr<TBRegistro> lido = Despacho::CarregarRegistro(*Banco(), tregMedDescADCP, m.RegistroID);
    EXPECT_EQ(static_cast<TBMedDescADCP &>(*lido).GetQtdMedicoes(), 120);

    std::unique_ptr<TRepDados> rel = f->CriarRelatorio();
    QTemporaryDir pasta;
    ASSERT_TRUE(rel->SalvarPdf(pasta.filePath("adcp.pdf")));
    ASSERT_GE(rel->Paginas().size(), 2);
    for (const TRelPagina &p : rel->Paginas()) {
        EXPECT_EQ(p.Textos("qrlMedicoes"), QStringList{"Medições:"});
        EXPECT_EQ(p.Textos("qrlEstacaoCodigo"), QStringList{"12340000"});
        EXPECT_EQ(p.Textos("qrlSecaoRegua"), QStringList{"2"});
    }

    // The copy: header fields, headings and rows each ended by the separator, the legend.
    TBMedDescADCP pequena = Medicao(1);
    pequena.Data = CodificarData(11, 5, 2004);
    Banco()->CriarArmazenador(tregMedDescADCP)->Salvar(pequena);
    f->Edicao().Substituir(Despacho::CarregarRegistro(*Banco(), tregMedDescADCP, pequena.RegistroID));
    EXPECT_EQ(f->tsgMed->rowCount(), 100);
    const QString texto = f->TextoDados();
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
    if (!qEnvironmentVariableIsEmpty("TARVO_CAPTURAS")) {
        const QString destino = qEnvironmentVariable("TARVO_CAPTURAS");
        rel->SalvarPdf(destino + "/adcp.pdf");
        f->resize(1280, 900);
        f->show();
        QApplication::processEvents();
        f->grab().save(destino + "/adcp.png");
    }
}

}  // namespace
