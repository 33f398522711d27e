// The two-axis chart windows (codes 11, 12, 13 and 16) offscreen over a
// stubbed period reader and series selection: captions, the choosers of both
// pages with the mean slot, the mean switch, the drawn axes and the explorer
// dispatch. The test also takes a picture of a rainfall-and-discharge chart
// with its mean line.
#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "charts/AdaptadorGrafico.h"
#include "charts/FormGraficosDoisEixos.h"
#include "charts/FormPropGraficosDoisEixos.h"
#include "charts/FormPropGraficosMedicao.h"
#include "LegendaTeste.h"
#include "common/CapturasTeste.h"
#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"
#include "core/Conversoes.h"
#include "core/LocaleTeste.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "shell/EditMascara.h"
#include "shell/logic/Despacho.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// Runs two-axis chart windows against made-up data. The fixture installs a reader that builds
// records for March 1990 and a selector that returns numbered stations. Clicking a chooser button
// calls the selector, accepting the dialog carries its choices to the window, and the tests then
// check the legend and axes of the drawn chart. The selector reads the fixture's fields at each
// call, so a test sets quantas just before a click. TearDown removes both stubs before the fixture
// is destroyed.
class GraficosDoisEixos : public LocaleBrasil {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        // March 1990: rainfall on some days, discharge and stage every day.
        DefinirLeitorPeriodo([](int tipo, const TBSerieInfo &s) {
            TListaRegistros lista;
            // The last digit of the station code varies the data: station 123452 gives k = 2, so
            // its rain falls on other days and its discharge lies 2 higher than that of 123450.
            const int k = s.EstacaoCodigo % 10;
            if (tipo == tregChuvas) {
                auto c = std::make_unique<TBChuvas>();
                c->EstacaoCodigo = s.EstacaoCodigo;
                c->Data = Dia(1, 3, 1990);
                // With k = 0 the wet days are 4, 8 and so on to 28, and day 4 gets 5 + 12 % 17 =
                // 17. Stations ending in 0, 1 and 2 share no wet day: they have 7, 8 and 8 of
                // them, 23 in all.
                for (int d = 1; d <= 31; ++d)
                    if ((d + k) % 4 == 0)
                        c->SetChuva(d, 5 + (d * (k + 3)) % 17);
                TBCalcChuvas::AtualizarEstatisticas(*c);
                lista.push_back(std::move(c));
            } else if (tipo == tregVazoes || tipo == tregCotas) {
                // Held by the base type so that both kinds leave through the same push_back.
                std::unique_ptr<TBRegistro> r;
                if (tipo == tregVazoes) {
                    auto v = std::make_unique<TBVazoes>();
                    v->Data = Dia(1, 3, 1990);
                    v->AreaDrenagem = 300;
                    // A wave between 25 and 55, raised by k so that the stations' lines do not
                    // coincide.
                    for (int d = 1; d <= 31; ++d)
                        v->SetVazao(d, 40 + 15 * std::sin(d / 4.0) + k);
                    TBCalcVazoes::AtualizarEstatisticas(*v);
                    r = std::move(v);
                } else {
                    auto c = std::make_unique<TBCotas>();
                    c->Data = Dia(1, 3, 1990);
                    c->MediaDiaria = 1;
                    // Stays between 120 and 180 and does not use k, so all stations share one
                    // stage curve.
                    for (int d = 1; d <= 31; ++d)
                        c->SetCota(d, 150 + 30 * std::cos(d / 5.0));
                    TBCalcCotas::AtualizarEstatisticas(*c);
                    r = std::move(c);
                }
                lista.push_back(std::move(r));
            }
            // Any other record type gets an empty list. The requested period is not looked at: the
            // records are for March 1990 whatever s asks.
            return lista;
        });
        // Logs the requested type before looking at the answer, so a refused call is recorded too.
        // Any answer but 1 returns with escolhidas untouched.
        DefinirSeletorSeriesMedicao([this](const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas, bool, bool) {
            modelos << modelo.TipoRegistro;
            if (resposta != 1)
                return resposta;
            escolhidas.clear();
            for (int k = 0; k < quantas; ++k) {
                TBSerieInfo s;
                s.TipoRegistro = modelo.TipoRegistro;
                s.Pasta = AREA_PERMANENTE;
                s.EstacaoCodigo = 123450 + k;
                s.NivelConsistencia = NIVEL_CONSISTIDO;
                s.MediaDiaria = 1;
                // Only the second series starts in March 1990, the others in May 1992. The
                // earliest start is therefore not the first in the list, which the axis check
                // relies on.
                s.Inicio = k == 1 ? Dia(1, 3, 1990) : Dia(1, 5, 1992);
                s.Fim = Dia(31, 12, 1992);
                escolhidas << s;
            }
            return 1;
        });
    }
    void TearDown() override
    {
        // The selector captures this, so it must not outlive the fixture. The base class is torn
        // down last, the reverse of SetUp.
        DefinirSeletorSeriesMedicao({});
        DefinirLeitorPeriodo({});
        LocaleBrasil::TearDown();
    }

    QList<int> modelos;
    int resposta = 1;
    int quantas = 3;
};

TEST_F(GraficosDoisEixos, ChuvaVazaoComMedia)
{
    for (int codigo : {GRAFICO_CHUVA_VAZAO, GRAFICO_CHUVA_COTA, GRAFICO_CHUVA_VAZAO_ESPECIFICA, GRAFICO_COTA_VAZAO})
        EXPECT_TRUE(Despacho::ExisteGrafico(codigo)) << codigo;
    std::unique_ptr<TFormGraficoDoisEixos> j(CriarFormGraficoDoisEixos(GRAFICO_CHUVA_VAZAO));
    j->PrimeiraAtivacao = false;
    j->Preparar();
    j->resize(900, 560);
    EXPECT_EQ(j->windowTitle(), "Gráfico: Chuva & Vazão");
    {
        auto d = j->CriarDialogoPropriedades();
        EXPECT_EQ(d->windowTitle(), "Propriedades do Gráfico: Chuva & Vazão");
        EXPECT_EQ(d->pcSeries->currentIndex(), 1);   // opens on the rainfall page
        EXPECT_EQ(d->pcEixoY->tabText(1), "Direito (Chuvas)");
        ASSERT_TRUE(d->chkMostraMediaChuvas);
        EXPECT_EQ(d->chkMostraMediaChuvas->text(), "Mostrar média dos totais de chuva");
        d->edtTituloGrafico->setText("Bacia");
        d->Pagina[2].btnEscolherSeries->click();
        EXPECT_EQ(modelos.last(), tregChuvas);
        EXPECT_EQ(d->edtTituloGrafico->text(), "Bacia");   // page 2 keeps the title
        // Three rainfall series and the mean in slot 4.
        EXPECT_EQ(d->Pagina[2].cbSerie->itemText(3), "Média dos Totais de Chuva");
        // Page 2 owns slots 51 to 100, so its fourth slot is Serie(54): the three chosen series
        // take 51 to 53 and the mean follows them.
        auto *media = static_cast<TUSerieGraficoDoisEixos *>(d->CopiaPropriedades->Serie(54));
        EXPECT_TRUE(media->SerieMedia && media->Ativa);
        EXPECT_EQ(media->TituloLegenda, "Média Chuvas");
        EXPECT_FALSE(d->CopiaPropriedades->Serie(55)->Ativa);
        EXPECT_EQ(d->CopiaPropriedades->Serie(51)->TipoRepresentacao, REPRESENTACAO_BARRA);
        EXPECT_EQ(d->CopiaPropriedades->Serie(51)->EixoVertical, EIXO_DIREITO);
        d->Pagina[1].btnEscolherSeries->click();
        EXPECT_EQ(modelos.last(), tregVazoes);
        EXPECT_EQ(d->edtTituloGrafico->text(), "");   // page 1 empties it
        EXPECT_EQ(d->edtMediaDiaria1->text(), "Sim");
        // The axis starts at the earliest start among the chosen series and stops at the end of
        // that month, not at the series' own end in December 1992.
        EXPECT_EQ(d->EixoX.meMinimo->TextoMascara(), "01/03/1990");
        EXPECT_EQ(d->EixoX.meMaximo->TextoMascara(), "31/03/1990");
        d->accept();
    }
    // Without the mean option the mean is not drawn.
    QStringList nomes = NomesNaLegenda(*j->chtGrafico->chart());
    // Three rainfall and three discharge series. The mean is active in slot 54 but stays out of
    // the legend while its option is off.
    EXPECT_EQ(nomes.size(), 6);
    EXPECT_FALSE(nomes.contains("Média Chuvas"));
    // The right axis runs downwards, so the rainfall bars hang from the top, clear of the
    // discharge lines.
    EXPECT_TRUE(EixoYDoGrafico(*j->chtGrafico->chart(), true)->isReverse());
    {
        // A second dialog on the same window: only the switch is touched, and the series chosen
        // earlier stay.
        auto d = j->CriarDialogoPropriedades();
        d->chkMostraMediaChuvas->click();
        d->accept();
    }
    nomes = NomesNaLegenda(*j->chtGrafico->chart());
    EXPECT_TRUE(nomes.contains("Média Chuvas"));
    // More values than the 7 or 8 wet days of a single station, so the mean cannot just repeat one
    // series.
    EXPECT_GT(j->Propriedades->Serie(54)->NumValores(), 20);
    j->show();
    QApplication::processEvents();
    Capturar(*j, "grafico_chuva_vazao.png");
    {
        // 60 rainfall series: 49 and the mean in the 50th slot.
        quantas = 60;
        // The page has 50 slots. Slot 99 holds the 49th series and slot 100 the mean, so the
        // eleven series beyond them find no place. The dialog is rejected, so the window keeps its
        // three.
        auto d = j->CriarDialogoPropriedades();
        d->Pagina[2].btnEscolherSeries->click();
        auto *s50 = static_cast<TUSerieGraficoDoisEixos *>(d->CopiaPropriedades->Serie(100));
        EXPECT_TRUE(s50->SerieMedia);
        EXPECT_FALSE(static_cast<TUSerieGraficoDoisEixos *>(d->CopiaPropriedades->Serie(99))->SerieMedia);
        d->reject();
    }
}

TEST_F(GraficosDoisEixos, CotaEVazao)
{
    std::unique_ptr<TFormGraficoDoisEixos> j(CriarFormGraficoDoisEixos(GRAFICO_COTA_VAZAO));
    j->PrimeiraAtivacao = false;
    j->Preparar();
    EXPECT_EQ(j->windowTitle(), "Gráfico: Cota & Vazão");
    {
        auto d = j->CriarDialogoPropriedades();
        EXPECT_FALSE(d->chkMostraMediaChuvas);
        EXPECT_EQ(d->pcSeries->currentIndex(), 0);
        EXPECT_EQ(d->pcSeries->tabText(1), "Cota");
        EXPECT_EQ(d->pcEixoY->tabText(1), "Direito (Cota)");
        // One series on page 1 and fifty on page 2 give each page its own count, which the legend
        // total below adds up.
        quantas = 1;
        d->Pagina[1].btnEscolherSeries->click();
        // The station code is padded to eight digits, and the spacing around the dash differs from
        // the stage title below.
        EXPECT_EQ(d->Pagina[1].edtTituloLegenda->text(), "Vazão -00123450 (P;C)");
        EXPECT_EQ(d->CopiaPropriedades->Serie(1)->TipoRepresentacao, REPRESENTACAO_LINHA_PONTOS);
        quantas = 50;
        d->Pagina[2].btnEscolherSeries->click();
        EXPECT_EQ(modelos.last(), tregCotas);
        EXPECT_EQ(d->Pagina[2].edtTituloLegenda->text(), "Cota - 00123450 (P;C)");
        EXPECT_TRUE(d->CopiaPropriedades->Serie(100)->Ativa);   // no mean slot
        d->accept();
    }
    // One discharge series plus fifty stage series; with no rainfall there is no mean to take the
    // last slot.
    EXPECT_EQ(NomesNaLegenda(*j->chtGrafico->chart()).size(), 51);
    QAbstractAxis *direito = EixoYDoGrafico(*j->chtGrafico->chart(), true);
    ASSERT_TRUE(direito);
    // Unlike the rainfall axis, a stage axis on the right keeps its normal direction.
    EXPECT_FALSE(direito->isReverse());
    EXPECT_EQ(direito->titleText(), "Cota (cm)");
}

}  // namespace
