// The specific-discharge windows (chart codes 14 and 15) offscreen over a
// stubbed period reader and series selection: captions, the series page of
// the discharge chart, the X axis preset, the drainage-area warning given
// once for its own series, and the explorer dispatch.
#include "calc/CalcSeries.h"
#include "calc/LeitorSeries.h"
#include "charts/AdaptadorGrafico.h"
#include "charts/FormGraficosSerieTempo.h"
#include "charts/FormPropGraficosSerieTempo.h"
#include "common/CaixasGravadas.h"
#include "common/UsuarioTeste.h"
#include "core/Conversoes.h"
#include "core/LocaleTeste.h"
#include "core/RegistrosSeries.h"
#include "core/Usuario.h"
#include "shell/EditMascara.h"
#include "shell/logic/Despacho.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>
#include "common/DatasTeste.h"

namespace {


// Runs the specific-discharge chart windows end to end, without a database or a selection dialog.
// SetUp swaps in two global hooks: a period reader that makes up February and March 2004 for the
// requested series, and a selector that hands back the three series held in the fixture. The test
// then creates the windows by chart code, clicks the choose button of the properties dialog,
// accepts it, and checks what reached the chart. Stations differ in drainage area and start date,
// so the warning and the axis preset can be traced to one series. TearDown has to remove both
// hooks.
class GraficosVazoesPorArea : public LocaleBrasil {
protected:
    TUsuarioGuardado usuario{NIVEL_USUARIO_LEITOR};
    void SetUp() override
    {
        LocaleBrasil::SetUp();
        // Station 2 has no drainage area; the others 250 km².
        DefinirLeitorPeriodo([](int tipo, const TBSerieInfo &s) {
            TListaRegistros lista;
            if (tipo != tregVazoes)
                return lista;
            for (int mes = 2; mes <= 3; ++mes) {
                auto v = std::make_unique<TBVazoes>();
                v->EstacaoCodigo = s.EstacaoCodigo;
                v->Data = Dia(1, mes, 2004);
                // A zero area leaves nothing to divide by, so station 2 is the one that triggers
                // the warning and ends up with no values.
                v->AreaDrenagem = s.EstacaoCodigo == 2 ? 0 : 250;
                for (int d = 1; d <= DiasNoMes(mes, 2004); ++d)
                    v->SetVazao(d, 20 + d);
                // The statistics follow from the daily values, so they are refreshed after the day
                // loop and before the record is moved into the list, when v becomes null.
                TBCalcVazoes::AtualizarEstatisticas(*v);
                lista.push_back(std::move(v));
            }
            return lista;
        });
        // The lambda holds this and reads escolha when it is called, which is why the list may be
        // filled further down.
        DefinirSeletorSeries([this](const TBSerieInfo &modelo, TVetorSerieInfo &escolhidas) {
            modelos << modelo.TipoRegistro;
            escolhidas = escolha;
            return 1;
        });
        for (int estacao : {1, 2, 3}) {
            TBSerieInfo s;
            s.TipoRegistro = tregVazoes;
            s.Pasta = AREA_PERMANENTE;
            s.EstacaoCodigo = estacao;
            s.NivelConsistencia = NIVEL_BRUTO;
            s.MediaDiaria = 1;
            // The last series starts first, so a dialog that looked at the first series alone
            // would show 15 February instead of 10 February.
            s.Inicio = Dia(estacao == 3 ? 10 : 15, 2, 2004);
            s.Fim = Dia(31, 3, 2004);
            escolha << s;
        }
    }
    void TearDown() override
    {
        // The selector captures this, so it must not stay installed once the fixture is gone.
        DefinirSeletorSeries({});
        DefinirLeitorPeriodo({});
        LocaleBrasil::TearDown();
    }

    TVetorSerieInfo escolha;
    QList<int> modelos;
};

TEST_F(GraficosVazoesPorArea, JanelasDialogosEAviso)
{
    EXPECT_TRUE(Despacho::ExisteGrafico(GRAFICO_VAZOES_ESPECIFICAS));
    EXPECT_TRUE(Despacho::ExisteGrafico(GRAFICO_VAZOES_ESPECIFICAS_MM));
    std::unique_ptr<TFormGraficoSerieTempo> e(CriarFormGraficoSerieTempo(GRAFICO_VAZOES_ESPECIFICAS));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), "Gráfico: Vazões Específicas");

    TCaixasGravadas caixas;
    std::unique_ptr<TFormGraficoSerieTempo> j(CriarFormGraficoSerieTempo(GRAFICO_VAZOES_ESPECIFICAS_MM));
    ASSERT_TRUE(j);
    j->PrimeiraAtivacao = false;
    j->Preparar();
    EXPECT_EQ(j->windowTitle(), "Gráfico: Vazões em Lâmina");
    EXPECT_EQ(j->Propriedades->EixoYTitulo, "Vazão em Lâmina (mm)");
    {
        auto d = j->CriarDialogoPropriedades();
        EXPECT_EQ(d->windowTitle(), "Propriedades do Gráfico: Vazões em Lâmina");
        EXPECT_EQ(d->pcSeries->tabText(0), "Vazões");
        ASSERT_TRUE(d->chkMostraPontos && d->chkLegendaPontos);
        EXPECT_EQ(d->cbTipoSerie->count(), 4);
        EXPECT_EQ(d->cbTipoSerie->findData(TIPO_SERIE_ANUAL), -1);
        d->Pagina[1].btnEscolherSeries->click();
        // The dialog asks for the discharge union type, yet the series it receives back are plain
        // tregVazoes.
        EXPECT_EQ(modelos, QList<int>{tregUniaoVazoes});
        EXPECT_EQ(d->Pagina[1].edtTituloLegenda->text(), "00000001 (P;B)");
        EXPECT_EQ(d->edtInicio->text(), "02/2004");
        // The month of the earliest start, a leap February.
        EXPECT_EQ(d->EixoX.meMinimo->TextoMascara(), "10/02/2004");
        // The preset stops at the end of the first month although the series run to 31 March.
        EXPECT_EQ(d->EixoX.meMaximo->TextoMascara(), "29/02/2004");
        d->accept();
    }
    // One warning, for the station without area; the other series load and keep their titles.
    ASSERT_EQ(caixas.chamadas.size(), 1);
    EXPECT_EQ(caixas.chamadas[0].mensagem, "A Estação 2 não possui area de drenagem");
    EXPECT_EQ(caixas.chamadas[0].icone, TIconeCaixa::Aviso);
    EXPECT_EQ(j->Propriedades->Serie(2)->NumValores(), 0);
    EXPECT_EQ(j->Propriedades->Serie(3)->TituloLegenda, "00000003 (P;B)");
    ASSERT_EQ(j->Propriedades->Serie(3)->NumValores(), 29 + 31);
    // Day 1 is 20 + 1 = 21 m³/s. Over 86400 s that is 1,814,400 m³, and spread over 250 km² it
    // makes 7.2576 mm.
    EXPECT_DOUBLE_EQ(j->Propriedades->Serie(3)->ValoresY[0], 21 * 1000 * 0.0864 / 250);
    // Station 2 keeps its place in the legend even though it has no values.
    EXPECT_EQ(EntradasLegenda(*j->chtGrafico->chart()), 3);
    // A rebuild reads nothing again and warns no more.
    j->MontarGrafico();
    EXPECT_EQ(caixas.chamadas.size(), 1);
}

}  // namespace
