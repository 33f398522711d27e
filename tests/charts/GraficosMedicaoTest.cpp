// The measurement chart windows and dialogs offscreen, over a stubbed
// period reader and a stubbed series selection: captions, the kinds' own
// controls, the choosers, the water-quality parameter, the drawn series of
// the stage-against charts and of the grain-size chart, the explorer
// dispatch and the print page. The test also takes pictures of the
// rating-curve, grain-size and stage-against-discharge charts and a PDF of a
// printed chart.
#include "calc/LeitorSeries.h"
#include "charts/AdaptadorGrafico.h"
#include "charts/FormGraficosMedicao.h"
#include "charts/FormPropGraficosMedicao.h"
#include "charts/RepGrafico.h"
#include "charts/logic/CarregadorMedicoes.h"
#include "LegendaTeste.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/EventosTeste.h"
#include "common/UsuarioTeste.h"
#include "core/Conversoes.h"
#include "core/CurvaDescarga.h"
#include "core/LocaleTeste.h"
#include "core/Pastas.h"
#include "core/RegistrosMedicao.h"
#include "core/Usuario.h"
#include "shell/EditMascara.h"
#include "shell/logic/Despacho.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLogValueAxis>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QXYSeries>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// Exercises the measurement chart windows from choice to drawing without a database. A test puts
// series descriptions in escolha, the stubbed selector hands a dialog those of the type it asks
// for, and accepting the dialog makes the window load them through Ler and redraw. Checks then
// read the dialog's copy of the properties, the window's own properties or the chart's legend. The
// stubs read the fixture's fields at each call, so tests append to escolha or change resposta
// between clicks. TearDown removes the stubs, which capture the fixture.
class GraficosMedicao : public LocaleBrasil {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        DefinirLeitorPeriodo([this](int tipo, const TBSerieInfo &s) { return Ler(tipo, s); });
        DefinirSeletorSeriesMedicao([this](const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas, bool porSerie,
                                           bool porPeriodo) {
            // Written before the answer is checked, so cancelled requests are logged too. The
            // flags print as 0 or 1: the type followed by "1 0" means per series and not by
            // period.
            chamadas << QStringLiteral("%1 %2 %3").arg(modelo.TipoRegistro).arg(porSerie).arg(porPeriodo);
            if (resposta != 1)
                return resposta;
            escolhidas.clear();
            // Filtering by type lets a test queue series for several pages at once. The order of
            // escolha is kept, and it decides which slot each series gets.
            for (const TBSerieInfo &e : escolha)
                if (e.TipoRegistro == modelo.TipoRegistro)
                    escolhidas << e;
            return 1;
        });
    }
    void TearDown() override
    {
        DefinirSeletorSeriesMedicao({});
        DefinirLeitorPeriodo({});
        LocaleBrasil::TearDown();
    }

    // Summaries of 2001 for any station, folder and level; a linear curve
    // (Q = 10 h) for any key; one grain-size analysis with bed and
    // suspended material; a survey of six verticals.
    TListaRegistros Ler(int tipo, const TBSerieInfo &s)
    {
        TListaRegistros lista;
        lidos << tipo;
        if (tipo == tregResumoDescarga) {
            // One summary a month, the day growing with it: 5 January, 6 February, 7 March and so
            // on to 16 December 2001. Both ends of the requested period count as inside.
            for (int k = 0; k < 12; ++k) {
                const double data = Dia(5 + k, k + 1, 2001);
                if (data < s.Inicio || data > s.Fim)
                    continue;
                auto r = std::make_unique<TBResumoDescarga>();
                r->Data = data;
                // The remainder by 3 separates the stations: 123456 gives 0 and runs from 100 to
                // 188, while 654322 gives 1 and runs from 105 to 193.
                r->Cota = 100 + k * 8 + (s.EstacaoCodigo % 3) * 5;
                // Scatters the points by -0.6, 0 and 0.6 in turn around a tenth of the stage, so
                // the first summary of station 123456 has 10 - 0.6 = 9.4. The area and the
                // velocity below are derived from these values, so the order of the assignments
                // matters.
                r->Vazao = r->Cota / 10 + (k % 3 - 1) * 0.6;
                r->AreaMolhada = r->Cota * 0.4;
                r->VelMedia = r->Vazao / r->AreaMolhada;
                lista.push_back(std::move(r));
            }
        } else if (tipo == tregCurvaDescarga) {
            auto c = std::make_unique<TBCurvaDescarga>();
            // The limits come from the request, so a curve spans just what the selected series
            // states, 100 to 195 for those made by Escolhida.
            c->CotaMinima = s.CotaMinima;
            c->CotaMaxima = s.CotaMaxima;
            c->TipoCurva = CURVA_EQUACAO;
            c->TipoEquacao = EQUACAO_LINEAR;
            c->CoefA0 = 0;
            c->CoefA1 = 10;
            lista.push_back(std::move(c));
        } else if (tipo == tregGranulometria) {
            auto g = std::make_unique<TBGranulometria>();
            // Takes the start of the period, not the analysis date. The 14/05/2003 seen in the
            // titles therefore comes from the selected series and not from this record.
            g->Data = s.Inicio;
            // Only two of the three materials get values here. Both lists are indexed up to 8, so
            // each needs at least nine column names.
            const QStringList fundo = ColunasPeneiras(1), susp = ColunasPeneiras(3);
            for (int k = 0; k < 9; ++k) {
                // Falls by an equal step per sieve. Station 123456 has remainder 4 by 7, so its
                // bed material goes from 100 to 4 in steps of 12 and its suspended material from
                // 100 to 68 in steps of 4. A code with remainder 5 or 6 would take the bed values
                // below zero.
                g->SetMaterial(fundo[k], 100 - k * (8 + s.EstacaoCodigo % 7));
                g->SetMaterial(susp[k], 100 - k * (s.EstacaoCodigo % 7));
            }
            lista.push_back(std::move(g));
        } else if (tipo == tregPerfilTransversal) {
            auto p = std::make_unique<TBPerfilTransversal>();
            const double dist[] = {0, 4, 10, 18, 26, 30};
            const double cota[] = {420, 250, 80, 60, 240, 430};
            // Verticals are numbered from 1 and the arrays from 0. The levels fall from 420 to 60
            // and rise again to 430, the shape of a channel between two banks.
            for (int i = 1; i <= 6; ++i) {
                p->SetVerticalDistancia(i, dist[i - 1]);
                p->SetVerticalCota(i, cota[i - 1]);
            }
            lista.push_back(std::move(p));
        }
        // Types without a branch, such as climate and water quality, load no values; their tests
        // look at the dialogs and properties instead.
        return lista;
    }

    // Builds the description that a selection would return: raw data of 2001 in the permanent
    // folder, plus the fields that only some types use. The "(P;B)" in the expected titles goes
    // with this folder and level.
    static TBSerieInfo Escolhida(int tipo, int estacao)
    {
        TBSerieInfo s;
        s.TipoRegistro = tipo;
        s.Pasta = AREA_PERMANENTE;
        s.EstacaoCodigo = estacao;
        s.NivelConsistencia = NIVEL_BRUTO;
        s.Inicio = Dia(1, 1, 2001);
        s.Fim = Dia(31, 12, 2001);
        // The upper limit is deliberately useful as a non-multiple of 10: the curve's last step is
        // a short one from 190 to 195.
        if (tipo == tregCurvaDescarga) {
            s.CotaMinima = 100;
            s.CotaMaxima = 195;
        }
        // These two types are identified by a single date, so their titles show it in place of a
        // period.
        if (tipo == tregGranulometria || tipo == tregPerfilTransversal)
            s.Data = Dia(14, 5, 2003);
        if (tipo == tregClima)
            s.ParametroClima = 40;
        return s;
    }

    // Prepares a window of kind J without showing it, at a fixed size so that pictures come out
    // alike. The caller owns the result.
    template <class J>
    std::unique_ptr<J> Janela()
    {
        auto j = std::make_unique<J>();
        j->PrimeiraAtivacao = false;
        j->Preparar();
        j->resize(900, 560);
        return j;
    }

    // Hides the free function of the same name, hence the leading :: in the call below. The window
    // is shown and its events are processed first, so that it is laid out before the picture is
    // taken.
    void Capturar(QWidget &w, const QString &nome)
    {
        w.show();
        Processar();
        ::Capturar(w, nome);
    }

    // Nothing empties this during a test. Series of one type added later join the earlier ones and
    // are all returned at the next click.
    TVetorSerieInfo escolha;
    QStringList chamadas;
    QList<int> lidos;
    // 1 accepts the selection; any other value is returned as it is and stands for a cancelled
    // one.
    int resposta = 1;
};

// ---- Windows, captions and dispatch ------------------------------------------------------

TEST_F(GraficosMedicao, JanelasDialogosEDespacho)
{
    // Each row holds the chart code, the name used in both window titles, the first page's tab and
    // whether the second page shows. The tab text can differ from the name: "Cota X Vazao" has no
    // accent, and the grain-size tab reads "Série1".
    const struct {
        int codigo;
        const char *janela, *pagina1;
        bool pagina2;
    } casos[] = {
        {GRAFICO_CLIMA, "Clima", "Clima", false},
        {GRAFICO_QUALAGUA, "Qualidade da Água", "Qualidade da Água", false},
        {GRAFICO_SEDIMENTOS, "Sedimentos", "Sedimentos", false},
        {GRAFICO_CURVA_DESCARGA, "Curva de Descarga", "Curva de Descarga", false},
        {GRAFICO_PERFIL_TRANSVERSAL, "Perfil Transversal", "Perfil Transversal", false},
        {GRAFICO_GRANULOMETRIA, "Granulometria", "Série1", false},
        {GRAFICO_COTA_X_VAZAO, "Cota X Vazão", "Cota X Vazao", true},
        {GRAFICO_COTA_X_AREA_MOLHADA, "Cota X Área Molhada", "Cota X Área Molhada", false},
        {GRAFICO_COTA_X_VELOCIDADE, "Cota X Velocidade", "Cota X Velocidade", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_TRUE(Despacho::ExisteGrafico(c.codigo));
        std::unique_ptr<TFormGraficoMedicao> j(CriarFormGraficoMedicao(c.codigo));
        ASSERT_TRUE(j);
        j->Preparar();
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Gráfico: ") + QString::fromUtf8(c.janela));
        // Every kind has the full 100 slots, even those that hide the second page.
        ASSERT_EQ(j->Propriedades->NumSeries(), 100);
        auto d = j->CriarDialogoPropriedades();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Propriedades do Gráfico: ") + QString::fromUtf8(c.janela));
        EXPECT_EQ(d->pcSeries->tabText(0), QString::fromUtf8(c.pagina1));
        EXPECT_EQ(d->pcSeries->isTabVisible(1), c.pagina2);
        EXPECT_FALSE(d->pcEixoY->isTabVisible(1));
        d->reject();
    }
    EXPECT_FALSE(Despacho::ExisteGrafico(6));
    // A code that belongs to another family of charts gives a null window.
    EXPECT_FALSE(CriarFormGraficoMedicao(GRAFICO_COTAS));
    // The folder keyword of code 18 is read without regard to case.
    EXPECT_EQ(TUPastas::LerTipoObj("tgrfcotaXAreaMolhada"), GRAFICO_COTA_X_AREA_MOLHADA);
    // The sediment chart draws both axes on a logarithmic scale.
    auto s = Janela<TFormGraficoSedimentos>();
    // The series is filled by hand instead of through a dialog, so it is marked active and loaded
    // before drawing. Its values are all positive, as a logarithmic axis needs.
    s->Propriedades->Serie(1)->Ativa = true;
    s->Propriedades->Serie(1)->Carregada = true;
    s->Propriedades->Serie(1)->AdicionarValor(10, 100);
    s->Propriedades->Serie(1)->AdicionarValor(100, 2000);
    s->MontarGrafico();
    EXPECT_TRUE(qobject_cast<QLogValueAxis *>(EixoXDoGrafico(*s->chtGrafico->chart())));
    EXPECT_TRUE(qobject_cast<QLogValueAxis *>(EixoYDoGrafico(*s->chtGrafico->chart())));
}

TEST_F(GraficosMedicao, DialogosDePerfilEGranulometria)
{
    auto p = Janela<TFormGraficoPerfilTransversal>();
    {
        auto d = p->CriarDialogoPropriedades();
        EXPECT_EQ(d->pcPropriedades->tabText(0), "&Perfis");
        // A profile cannot be drawn as bars, which leaves three choices; the grain-size dialog
        // further down offers four.
        EXPECT_EQ(d->Pagina[1].cbTipoRepresentacao->findData(REPRESENTACAO_BARRA), -1);
        EXPECT_EQ(d->Pagina[1].cbTipoRepresentacao->count(), 3);
        EXPECT_EQ(d->Pagina[1].gbParam->title(), "Identificação do Perfil");
        ASSERT_TRUE(d->lblSerie1);
        EXPECT_EQ(d->lblSerie1->text(), "Perfil:");
        EXPECT_TRUE(d->Pagina[1].udEspessuraLinha->isEnabled());
        ASSERT_TRUE(d->edtData);
        // The dialog shows one date for the profile, so it has no box for the start of a period.
        EXPECT_FALSE(d->edtInicio);
        escolha << Escolhida(tregPerfilTransversal, 123456);
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_EQ(chamadas.last(), QStringLiteral("%1 1 0").arg(tregPerfilTransversal));
        EXPECT_EQ(d->edtData->text(), "14/05/2003");
        EXPECT_EQ(d->Pagina[1].edtTituloLegenda->text(), "00123456 (14/05/2003) (P;B)");
        d->accept();
    }
    // The distances along the section become the X values, in the order of the verticals.
    EXPECT_EQ(p->Propriedades->Serie(1)->ValoresX, (TVetorFloat{0, 4, 10, 18, 26, 30}));
    Capturar(*p, "grafico_perfil.png");

    auto g = Janela<TFormGraficoGranulometria>();
    {
        auto d = g->CriarDialogoPropriedades();
        EXPECT_EQ(d->pcPropriedades->tabText(0), "&Medições");
        EXPECT_EQ(d->lblSerie1->text(), "Medição:");
        EXPECT_EQ(d->Pagina[1].gbParam->title(), "Identificação da Medição");
        EXPECT_FALSE(d->Pagina[1].udEspessuraLinha->isEnabled());
        EXPECT_EQ(d->Pagina[1].cbTipoRepresentacao->count(), 4);
        // The profile added earlier is still in escolha, but the filter by type keeps it out of
        // this dialog.
        escolha << Escolhida(tregGranulometria, 123456) << Escolhida(tregGranulometria, 654321);
        d->Pagina[1].btnEscolherSeries->click();
        // One row per analysis: the per-series flag off.
        EXPECT_EQ(chamadas.last(), QStringLiteral("%1 0 0").arg(tregGranulometria));
        EXPECT_EQ(d->Pagina[1].edtTituloLegenda->text(), "00123456 (14/05/2003)");
        d->accept();
    }
    // Two analyses, three titled lines each; the dragged material is empty.
    const QStringList nomes = NomesNaLegenda(*g->chtGrafico->chart());
    // The material without values still takes its place in the legend, which makes 2 x 3 names.
    EXPECT_EQ(nomes.size(), 6);
    EXPECT_TRUE(nomes.contains("00654321 (14/05/2003) - Arraste"));
    EXPECT_TRUE(nomes.contains("00123456 (14/05/2003) - Suspensão"));
    Capturar(*g, "grafico_granulometria.png");
}

// ---- Rating curve ------------------------------------------------------------------------

TEST_F(GraficosMedicao, CurvaDeDescargaComMedicoes)
{
    auto j = Janela<TFormGraficoCurvaDescarga>();
    escolha << Escolhida(tregCurvaDescarga, 123456) << Escolhida(tregCurvaDescarga, 654322);
    {
        auto d = j->CriarDialogoPropriedades();
        ASSERT_TRUE(d->chkMostraPontos && d->chkLegendaPontos);
        EXPECT_EQ(d->chkMostraPontos->text(), "Mostrar pontos Cota X Vazão");
        EXPECT_EQ(d->chkLegendaPontos->text(), "Mostrar Datas das Medições");
        // Set before the series are chosen: the selection copies both switches into the new
        // series, as the checks on s1 show.
        d->chkMostraPontos->setChecked(true);
        d->chkLegendaPontos->setChecked(true);
        // A cancelled selection changes nothing.
        resposta = 2;
        // The stub returns 2 and leaves the list alone, so slot 1 must stay inactive.
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_FALSE(d->CopiaPropriedades->Serie(1)->Ativa);
        resposta = 1;
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_EQ(chamadas.last(), QStringLiteral("%1 1 0").arg(tregCurvaDescarga));
        EXPECT_EQ(d->Pagina[1].edtTituloLegenda->text(), "00123456 (01/01/2001 - 31/12/2001) (P;B)");
        EXPECT_EQ(d->edtInicio->text(), "01/01/2001");
        EXPECT_EQ(d->edtPasta->text(), "Permanentes");
        auto *s1 = static_cast<TUSerieGraficoCurvaDescarga *>(d->CopiaPropriedades->Serie(1));
        EXPECT_TRUE(s1->MostraPontos);
        EXPECT_TRUE(s1->LegendaPontos);
        // No axis is preset.
        EXPECT_TRUE(d->EixoX.chkAutomatico->isChecked());
        d->accept();
    }
    auto *s1 = static_cast<TUSerieGraficoCurvaDescarga *>(j->Propriedades->Serie(1));
    EXPECT_EQ(s1->NumValores(), 11);   // 100 to 190 every 10 cm, then 195
    // All twelve monthly summaries lie within 2001, so each one gives a label.
    ASSERT_EQ(s1->NumRotulos(), 12);
    // Index 2 is the third summary, day 5 + 2 of month 3. The stage-against-discharge chart writes
    // its dates with a two-digit year instead.
    EXPECT_EQ(s1->PontosTexto[2], "7/3/2001");
    QStringList nomes = NomesNaLegenda(*j->chtGrafico->chart());
    EXPECT_TRUE(nomes.contains("Pontos: 00123456 (01/01/2001 - 31/12/2001) (P;B)"));
    // Two curves and one set of points for each.
    EXPECT_EQ(nomes.size(), 4);
    Capturar(*j, "grafico_curva_descarga.png");
    {
        // Turning the measurements off reloads only the shown curve.
        auto d = j->CriarDialogoPropriedades();
        d->chkMostraPontos->click();
        // Dropping the points changes what has to be read, so slot 1 is marked not loaded, while
        // slot 2 keeps its data and its twelve labels after accept.
        EXPECT_FALSE(d->CopiaPropriedades->Serie(1)->Carregada);
        EXPECT_TRUE(d->CopiaPropriedades->Serie(2)->Carregada);
        d->accept();
    }
    EXPECT_EQ(j->Propriedades->Serie(1)->NumRotulos(), 0);
    EXPECT_EQ(j->Propriedades->Serie(2)->NumRotulos(), 12);
    // Both curves remain, with the points of the second only.
    EXPECT_EQ(NomesNaLegenda(*j->chtGrafico->chart()).size(), 3);

    // The printed page of the chart.
    std::unique_ptr<TRepDados> base(j->CriarRelatorio());
    auto *r = dynamic_cast<TRepGrafico *>(base.get());
    ASSERT_TRUE(r);
    QTemporaryDir pasta;
    ASSERT_TRUE(r->SalvarPdf(pasta.filePath("curva.pdf")));
    ASSERT_EQ(r->Paginas().size(), 1);
    EXPECT_TRUE(r->Paginas()[0].Textos().contains("Gráfico: Curva de Descarga"));
    CapturarPdf(*r, "grafico_curva_descarga.pdf");
}

// ---- Stage against measurements -----------------------------------------------------------

TEST_F(GraficosMedicao, CotaXVazaoComCurvaChave)
{
    auto j = Janela<TFormGraficoCotaXVazao>();
    // Both types are queued together: page 1 asks for the summaries and gets two series, page 2
    // asks for the curve and gets one.
    escolha << Escolhida(tregResumoDescarga, 123456) << Escolhida(tregResumoDescarga, 654322)
            << Escolhida(tregCurvaDescarga, 123456);
    {
        auto d = j->CriarDialogoPropriedades();
        ASSERT_TRUE(d->ChkSeriesPorPeriodo && d->chkLegendaPontos && d->EdtPasta2);
        EXPECT_EQ(d->ChkSeriesPorPeriodo->text(), "Selecionar Series por Período");
        EXPECT_EQ(d->pcSeries->tabText(1), "Curva Chave");
        d->chkLegendaPontos->setChecked(true);
        // The switch turns on the third flag of the page 1 request. The request for the curve on
        // page 2 still sends 0.
        d->ChkSeriesPorPeriodo->setChecked(true);
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_EQ(chamadas.last(), QStringLiteral("%1 1 1").arg(tregResumoDescarga));
        EXPECT_EQ(d->Pagina[1].cbTipoRepresentacao->currentData().toInt(), REPRESENTACAO_PONTO);
        EXPECT_EQ(d->Pagina[1].edtTituloLegenda->text(), "00123456 (01/01/2001 - 31/12/2001) (P;B)");
        d->Pagina[2].btnEscolherSeries->click();
        EXPECT_EQ(chamadas.last(), QStringLiteral("%1 1 0").arg(tregCurvaDescarga));
        // Page 2 writes its title without a space before the period, so the curve and its points
        // are told apart by the exact text.
        EXPECT_EQ(d->Pagina[2].edtTituloLegenda->text(), "00123456(01/01/2001 - 31/12/2001) (P;B)");
        EXPECT_EQ(d->edtInicio2->text(), "01/01/2001");
        // Slot 51 is the first of page 2. The curve starts as a line, whereas the measurements on
        // page 1 start as points.
        EXPECT_EQ(d->CopiaPropriedades->Serie(51)->TipoRepresentacao, REPRESENTACAO_LINHA);
        EXPECT_EQ(d->CopiaPropriedades->Serie(51)->CorSerie, CorPadrao(2, 0));
        d->pcSeries->setCurrentIndex(0);
        Capturar(*d, "propriedades_cota_x_vazao.png");
        d->accept();
    }
    // Measurement series give only their label points; the curve its line.
    QStringList nomes = NomesNaLegenda(*j->chtGrafico->chart());
    // The whole list is compared, so the order counts too: page 1 before page 2.
    EXPECT_EQ(nomes, (QStringList{"Pontos: 00123456 (01/01/2001 - 31/12/2001) (P;B)",
                                  "Pontos: 00654322 (01/01/2001 - 31/12/2001) (P;B)",
                                  "00123456(01/01/2001 - 31/12/2001) (P;B)"}));
    EXPECT_EQ(j->Propriedades->Serie(1)->PontosTexto.first(), "5/1/01");
    Capturar(*j, "grafico_cota_x_vazao.png");
    {
        // A curve switched to points is no longer drawn.
        auto d = j->CriarDialogoPropriedades();
        // Picks the curve in slot 51 first, because the representation box applies to the series
        // shown on its page.
        d->Pagina[2].cbSerie->setCurrentIndex(0);
        QComboBox *rep = d->Pagina[2].cbTipoRepresentacao;
        rep->setCurrentIndex(rep->findData(REPRESENTACAO_PONTO));
        // A cancelled page-1 selection keeps the summaries.
        resposta = 2;
        d->Pagina[1].btnEscolherSeries->click();
        // Cancelling must not empty the page: the second summary series is still active.
        EXPECT_TRUE(d->CopiaPropriedades->Serie(2)->Ativa);
        d->accept();
    }
    nomes = NomesNaLegenda(*j->chtGrafico->chart());
    // Only the two sets of measurement points are left.
    EXPECT_EQ(nomes.size(), 2);
    EXPECT_FALSE(nomes.contains("00123456(01/01/2001 - 31/12/2001) (P;B)"));
}

TEST_F(GraficosMedicao, ClimaEQualidadeDaAgua)
{
    auto c = Janela<TFormGraficoClima>();
    {
        TBSerieInfo a = Escolhida(tregClima, 123456), b = Escolhida(tregClima, 654321);
        a.Inicio = Dia(10, 2, 2004);
        b.Inicio = Dia(20, 3, 2004);
        // The later series goes in first. The title must then follow the first choice, 654321,
        // while the time axis must follow the earliest start, that of 123456.
        escolha << b << a;
        auto d = c->CriarDialogoPropriedades();
        // A text put in beforehand, so that the check below proves the selection clears it.
        d->EixoY.edtTitulo->setText("Clima");
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_EQ(d->Pagina[1].edtTituloLegenda->text(), "00654321 (Anemômetro do Tanque (km/h)) (P;B)");
        ASSERT_TRUE(d->edtParametroClima);
        EXPECT_EQ(d->edtParametroClima->text(), "Anemômetro do Tanque (km/h)");
        EXPECT_EQ(d->EixoY.edtTitulo->text(), "");
        // The month of the earliest start (a leap February).
        EXPECT_FALSE(d->EixoX.chkAutomatico->isChecked());
        // The axis begins on the start day itself, not on the first of the month, and ends with
        // the month: 29 February, as 2004 is a leap year.
        EXPECT_EQ(d->EixoX.meMinimo->TextoMascara(), "10/02/2004");
        EXPECT_EQ(d->EixoX.meMaximo->TextoMascara(), "29/02/2004");
        d->reject();
    }
    auto q = Janela<TFormGraficoQualAgua>();
    escolha << Escolhida(tregQualAgua, 123456) << Escolhida(tregQualAgua, 654321);
    {
        auto d = q->CriarDialogoPropriedades();
        ASSERT_TRUE(d->cbParametro);
        EXPECT_EQ(d->cbParametro->count(), 147);
        EXPECT_EQ(d->cbParametro->itemText(0), "Alcalinidade total (mg/l CaCO3)");
        EXPECT_FALSE(d->cbParametro->isEditable());
        // The parameter is chosen before the series, and the selection stamps it on each of them,
        // as the second one shows.
        d->cbParametro->setCurrentIndex(1);
        d->Pagina[1].btnEscolherSeries->click();
        auto *s2 = static_cast<TUSerieGraficoInfo *>(d->CopiaPropriedades->Serie(2));
        EXPECT_EQ(s2->SerieInfo.ParametroQualAgua, 140090);
        EXPECT_EQ(s2->TituloLegenda, "00654321 (P;B)");
        EXPECT_EQ(d->EixoY.edtTitulo->text(), d->cbParametro->itemText(1));
        d->accept();
    }
    // Accepting carries the axis title from the dialog to the window's properties.
    EXPECT_EQ(q->Propriedades->EixoYTitulo, TextoParametroQualAgua(140090));
    {
        // A new parameter goes to every slot of page 1 and marks each not loaded.
        auto d = q->CriarDialogoPropriedades();
        EXPECT_EQ(d->cbParametro->currentData().toInt(), 140090);
        // Marks the slots as loaded by hand so that the reset can be seen. Slot 51 belongs to page
        // 2 and is the control: it must stay loaded.
        for (int i = 1; i <= 51; ++i)
            d->CopiaPropriedades->Serie(i)->Carregada = true;
        // Leaves the first tab, so that the return to it after the change can be checked.
        d->pcPropriedades->setCurrentIndex(2);
        d->cbParametro->setCurrentIndex(5);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it itself.
        emit d->cbParametro->activated(5);
        // Only two series were chosen, so slots 3 and 50 show that unused slots receive the
        // parameter too.
        for (int i : {1, 2, 3, 50}) {
            auto *s = static_cast<TUSerieGraficoInfo *>(d->CopiaPropriedades->Serie(i));
            EXPECT_FALSE(s->Carregada) << i;
            EXPECT_EQ(s->SerieInfo.ParametroQualAgua, 140130) << i;
        }
        EXPECT_TRUE(d->CopiaPropriedades->Serie(51)->Carregada);
        EXPECT_EQ(d->EixoY.edtTitulo->text(), TextoParametroQualAgua(140130));
        EXPECT_EQ(d->pcPropriedades->currentIndex(), 0);
        d->reject();
    }
}

}  // namespace
