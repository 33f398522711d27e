// Chart settings and descriptors: the defaults of every kind, Limpar,
// Assign and the grain-size curves.
#include "charts/logic/PropGrafico.h"
#include "core/Excecoes.h"

#include <gtest/gtest.h>

namespace {

// Each table row drives both factories with its code, then compares the new settings field by
// field. The values every row shares, such as the numeric Y axis and the 3D angles, are checked as
// constants after the table's own columns.
TEST(PropGrafico, PadroesDeCadaTipo)
{
    // The single nome column serves for both NomeGrafico and TituloGrafico. In every row tipoX 2
    // comes with the date format and 1 with a numeric one, and only code 7 expects scale 2 on its
    // axes.
    struct Caso {
        int codigo;
        const char *nome, *eixoX;
        int tipoX;
        const char *formatoX, *eixoY, *formatoY;
        int escalaX, escalaY;
        const char *direito;   // nullptr: single axis
        // Read only when direito is set, so its false in the single-axis rows checks nothing. Code
        // 16 is the one two-axis row whose right axis is not inverted.
        bool direitoInvertido;
    } casos[] = {
        {1, "Cotas", "", 2, "dd/mm/yy", "Cota (cm)", "0", 1, 1, nullptr, false},
        {2, "Vazões", "", 2, "dd/mm/yy", "Vazão (m3/s)", "0.0", 1, 1, nullptr, false},
        {3, "Chuvas", "", 2, "dd/mm/yy", "Chuva (mm)", "0.0", 1, 1, nullptr, false},
        {4, "Clima", "", 2, "dd/mm/yy", "Clima", "0.0", 1, 1, nullptr, false},
        {5, "Qualidade da Água", "", 2, "dd/mm/yy", "Parâmetro", "0.00000", 1, 1, nullptr, false},
        {7, "Sedimentos", "Qliq (m3/s)", 1, "0.00", "Qsol Total (t/dia)", "0.00", 2, 2, nullptr, false},
        {8, "Curva de Descarga", "Vazão (m3/s)", 1, "0", "Cota (cm)", "0", 1, 1, nullptr, false},
        {9, "Perfil Transversal", "Distância (m)", 1, "0", "Cota (cm)", "0", 1, 1, nullptr, false},
        {10, "Granulometria", "Diâmetro das Partículas (mm)", 1, "0.0000", "%", "0.00", 1, 1, nullptr, false},
        {11, "Chuva & Vazão", "", 2, "dd/mm/yy", "Vazão (m3/s)", "0.0", 1, 1, "Chuva (mm)", true},
        {12, "Chuva & Cota", "", 2, "dd/mm/yy", "Cota (cm)", "0.0", 1, 1, "Chuva (mm)", true},
        {13, "Chuva & Vazão", "", 2, "dd/mm/yy", "Vazão em Lâmina (mm)", "0.0", 1, 1, "Chuva (mm)", true},
        {14, "Vazões Específicas (L/s/km²)", "", 2, "dd/mm/yy", "Vazão Específica (L/s/km²)", "0.0", 1, 1, nullptr, false},
        {15, "Vazões em Lâmina", "", 2, "dd/mm/yy", "Vazão em Lâmina (mm)", "0.0", 1, 1, nullptr, false},
        {16, "Cota & Vazão", "", 2, "dd/mm/yy", "Vazão (m3/s)", "0.0", 1, 1, "Cota (cm)", false},
        {17, "Cota X Vazão", "Vazão (m3/s)", 1, "0", "Cota (cm)", "0", 1, 1, nullptr, false},
        {18, "Cota X Área Molhada", "Área Molhada(m2)", 1, "0", "Cota(cm)", "0", 1, 1, nullptr, false},
        {19, "Cota X Velocidade", "Velocidade(m/s)", 1, "0", "Cota (cm)", "0", 1, 1, nullptr, false},
    };
    for (const Caso &c : casos) {
        // The expectations below do not name their row; the trace adds the chart code to each
        // failure message.
        SCOPED_TRACE(c.codigo);
        auto p = CriarPropriedadesGrafico(c.codigo);
        // An ASSERT, because the checks that follow dereference p; a null here ends the whole
        // test, later rows included.
        ASSERT_TRUE(p);
        // This descriptor is only tested for existence and then dropped. It is never added to p,
        // which must still report no series below.
        ASSERT_TRUE(CriarSerieGrafico(c.codigo));
        EXPECT_EQ(p->NomeGrafico, QString::fromUtf8(c.nome));
        EXPECT_EQ(p->TituloGrafico, QString::fromUtf8(c.nome));
        EXPECT_EQ(p->EixoXTitulo, QString::fromUtf8(c.eixoX));
        EXPECT_EQ(p->EixoXTipo, c.tipoX);
        EXPECT_EQ(p->EixoXFormato, QString::fromUtf8(c.formatoX));
        EXPECT_EQ(p->EixoYTitulo, QString::fromUtf8(c.eixoY));
        EXPECT_EQ(p->EixoYFormato, QString::fromUtf8(c.formatoY));
        EXPECT_EQ(p->EixoYTipo, EIXO_NUMERICO);
        EXPECT_EQ(p->EixoXTipoEscala, c.escalaX);
        EXPECT_EQ(p->EixoYTipoEscala, c.escalaY);
        EXPECT_EQ(p->NumSeries(), 0);
        // Tells the two-axis kinds by class, since MostraMedia is reached through this type while
        // the right-axis title and inversion are read through the base pointer.
        auto *dois = dynamic_cast<TUPropGraficoDoisEixos *>(p.get());
        // Checks both directions: code 11 has a right title, so the cast must succeed; code 2 has
        // none, so it must give null.
        EXPECT_EQ(dois != nullptr, c.direito != nullptr);
        if (c.direito) {
            EXPECT_EQ(p->EixoYDirTitulo, QString::fromUtf8(c.direito));
            EXPECT_EQ(p->EixoYDirInvertido, c.direitoInvertido);
            EXPECT_FALSE(dois->MostraMedia);
        } else {
            EXPECT_TRUE(p->EixoYDirTitulo.isEmpty());
        }
        // Base defaults the kinds leave alone.
        EXPECT_EQ(p->PosLegenda, LEGENDA_DIREITA);
        EXPECT_TRUE(p->MostrarLegenda && p->RecortaPontos && p->EixoXAutomatico && p->EixoYAutomatico);
        EXPECT_EQ(p->CorFundo, QColor(Qt::white));
        EXPECT_EQ(p->EixoXMaximo, 1.0);
        EXPECT_EQ(p->EixoXMinimo, 0.0);
        EXPECT_EQ(p->Visao3DEixoZ, 15);
        EXPECT_EQ(p->Visao3DRotacao, 345);
        EXPECT_EQ(p->Visao3DElevacao, 345);
        EXPECT_EQ(p->Visao3DZoom, 100);
        EXPECT_FALSE(p->Visao3D);
    }
    // Codes without a kind give null, not an exception: 6 is the gap between 5 and 7, and 20 is
    // one past the last row.
    EXPECT_FALSE(CriarPropriedadesGrafico(6));
    EXPECT_FALSE(CriarSerieGrafico(6));
    EXPECT_FALSE(CriarPropriedadesGrafico(20));
}

// A descriptor holding everything a Limpar may reset.
void Sujar(TUSerieGrafico &s)
{
    // The values set here must differ from what LimparDeCadaDescritor expects after a reset, or a
    // field that Limpar skips would go unnoticed. For example, width 7 is neither 1 nor 2, and
    // representation 3 is none of 1, 2 and 4.
    s.Ativa = s.Carregada = true;
    s.TituloLegenda = "x";
    s.CorSerie = Qt::red;
    s.EspessuraLinha = 7;
    s.TipoRepresentacao = 3;
    s.ValoresNosVertices = s.MostraBorda = s.LegendaPontos = true;
    s.EixoVertical = EIXO_DIREITO;
    s.AdicionarValor(1, 2);
    s.AdicionarRotulo("r", 3, 4);
    // Descriptors not derived from TUSerieGraficoInfo have no SerieInfo to fill and keep just the
    // base fields set above.
    if (auto *i = dynamic_cast<TUSerieGraficoInfo *>(&s)) {
        TBSerieInfo &n = i->SerieInfo;
        n.TipoRegistro = 12;
        n.Pasta = 1;
        n.EstacaoCodigo = 58300000;
        n.NivelConsistencia = 2;
        n.MediaDiaria = 1;
        // The period and the single date are both filled, so the test can tell which of them a
        // kind's Limpar clears.
        n.Inicio = 100;
        n.Fim = 200;
        n.Data = 150;
        n.ParametroClima = 3;
        n.ParametroQualAgua = 140090;
    }
}

TEST(PropGrafico, LimparDeCadaDescritor)
{
    struct Caso {
        int codigo;
        int representacao;
        // True expects the 12 put in by Sujar to survive Limpar; false expects NULO_INT, which is
        // the case for the two-axis codes 11, 12, 13 and 16.
        bool mantemTipoRegistro;
        bool mantemLegendaPontos;
        bool mantemData;   // the cross section resets the date instead of the period
    } casos[] = {
        {1, 2, true, true, true},   {2, 2, true, true, true},   {3, 4, true, true, true},
        {4, 2, true, true, true},   {5, 2, true, true, true},   {7, 1, true, true, true},
        {8, 2, true, false, true},  {9, 2, true, true, false},  {10, 2, true, true, true},
        {11, 2, false, true, true}, {12, 2, false, true, true}, {13, 2, false, true, true},
        {16, 2, false, true, true}, {17, 2, true, false, true}, {18, 2, true, false, true},
        {19, 2, true, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // A fresh descriptor for each row, so nothing left by one kind reaches the next.
        auto s = CriarSerieGrafico(c.codigo);
        Sujar(*s);
        s->Limpar();
        EXPECT_FALSE(s->Ativa || s->Carregada || s->ValoresNosVertices || s->MostraBorda);
        EXPECT_TRUE(s->TituloLegenda.isEmpty());
        EXPECT_EQ(s->CorSerie, QColor(0, 0, 0));
        EXPECT_EQ(s->EspessuraLinha, c.codigo == 10 ? 1 : 2);
        EXPECT_EQ(s->TipoRepresentacao, c.representacao);
        EXPECT_EQ(s->EixoVertical, EIXO_ESQUERDO);
        EXPECT_EQ(s->NumValores(), 0);
        EXPECT_EQ(s->NumRotulos(), 0);
        // The base Limpar keeps the label texts; LimparRotulos drops them.
        EXPECT_EQ(s->PontosTexto, QStringList{"r"});
        EXPECT_EQ(s->LegendaPontos, c.mantemLegendaPontos);
        // A cast to a reference throws when the type does not match, so a listed kind without a
        // SerieInfo fails the test here.
        const TBSerieInfo &n = dynamic_cast<TUSerieGraficoInfo &>(*s).SerieInfo;
        EXPECT_EQ(n.TipoRegistro, c.mantemTipoRegistro ? 12 : NULO_INT);
        EXPECT_EQ(n.EstacaoCodigo, NULO_INT);
        EXPECT_EQ(n.Pasta, NULO_INT);
        EXPECT_EQ(n.NivelConsistencia, NULO_INT);
        // Code 1 loses Inicio and keeps Data at 150; code 9 does the reverse, keeping Inicio at
        // 100 and losing Data.
        EXPECT_EQ(n.Inicio, c.mantemData ? NULO_DATA : 100.0);
        EXPECT_EQ(n.Data, c.mantemData ? 150.0 : NULO_DATA);
        // The next three fields are cleared only by the kinds named in each condition; every other
        // kind must leave Sujar's value in place.
        EXPECT_EQ(n.MediaDiaria, c.codigo <= 2 ? NULO_INT : 1);
        EXPECT_EQ(n.ParametroClima, c.codigo == 4 ? NULO_INT : 3);
        EXPECT_EQ(n.ParametroQualAgua, c.codigo == 5 ? NULO_INT : 140090);
        // A label added after Limpar carries its own text, not a stale one.
        s->AdicionarRotulo("novo", 5, 6);
        double x, y;
        QString texto;
        // Positions start at 1. The old "r" is still in PontosTexto after Limpar, so getting it
        // back here would mean that texts and coordinates had fallen out of step.
        s->ObterRotulo(1, x, y, texto);
        EXPECT_EQ(texto, "novo");
        s->LimparRotulos();
        EXPECT_TRUE(s->PontosTexto.isEmpty());
    }
    // TipoSerie and MostraPontos are reached through the concrete class, not the pointer the loop
    // uses, so they are checked apart.
    TUSerieGraficoVazoes v;
    v.TipoSerie = 5;
    v.MostraPontos = true;
    v.Limpar();
    EXPECT_EQ(v.TipoSerie, TIPO_SERIE_DIARIA);
    EXPECT_FALSE(v.MostraPontos);
}

TEST(PropGrafico, AssignDaCopiasIndependentes)
{
    TUPropGraficoVazoes a, b;
    // Both sides get the same number of descriptors, each with its own objects, so Assign has a
    // counterpart in b for every one in a. Serie(100) below needs NUM_SERIES_GRAFICO to be at
    // least 100.
    for (int i = 0; i < NUM_SERIES_GRAFICO; ++i) {
        a.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
        b.AdicionarSerie(CriarSerieGrafico(GRAFICO_VAZOES));
    }
    a.TituloGrafico = "T";
    a.PosLegenda = LEGENDA_ACIMA;
    a.FonteLegenda.setPointSize(17);
    a.EixoXAutomatico = false;
    a.EixoXMinimo = 36000;
    // The static_cast holds because every descriptor added above was created with GRAFICO_VAZOES.
    auto *s = static_cast<TUSerieGraficoVazoes *>(a.Serie(100));
    s->Ativa = s->Carregada = true;
    s->TipoSerie = 4;
    s->MostraPontos = s->LegendaPontos = true;
    s->SerieInfo.EstacaoCodigo = 58300000;
    s->AdicionarValor(1, 10);
    s->AdicionarRotulo("m", 2, 20);
    b.Assign(a);
    EXPECT_EQ(b.TituloGrafico, "T");
    EXPECT_EQ(b.PosLegenda, LEGENDA_ACIMA);
    EXPECT_EQ(b.FonteLegenda.pointSize(), 17);
    EXPECT_FALSE(b.EixoXAutomatico);
    EXPECT_EQ(b.EixoXMinimo, 36000);
    auto *t = static_cast<TUSerieGraficoVazoes *>(b.Serie(100));
    EXPECT_TRUE(t->Ativa && t->Carregada && t->MostraPontos && t->LegendaPontos);
    EXPECT_EQ(t->TipoSerie, 4);
    EXPECT_EQ(t->SerieInfo.EstacaoCodigo, 58300000);
    double x, y;
    QString texto;
    t->ObterRotulo(1, x, y, texto);
    EXPECT_EQ(texto, "m");
    // Changing the copy leaves the source as it was.
    t->ValoresY[0] = 99;
    t->PontosTexto[0] = "z";
    b.FonteLegenda.setPointSize(5);
    // ObterValor(1) reads the same element as ValoresY[0], as the lists count from 0 and the
    // accessors from 1. The 99 written into the copy must not appear here.
    s->ObterValor(1, x, y);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(s->PontosTexto[0], "m");
    EXPECT_EQ(a.FonteLegenda.pointSize(), 17);
    // The stage descriptor does not copy LegendaPontos.
    TUSerieGraficoCotas c1, c2;
    // Unlike the flow descriptor above, whose flag did reach the copy, this one must leave the
    // target's LegendaPontos at its default.
    c1.LegendaPontos = true;
    c2.Assign(c1);
    EXPECT_FALSE(c2.LegendaPontos);
    // The two-axis settings copy MostraMedia.
    TUPropGraficoChuvaVazao d1, d2;
    d1.MostraMedia = true;
    d2.Assign(d1);
    EXPECT_TRUE(d2.MostraMedia);
    // Settings without descriptors copy only the settings.
    TUPropGraficoCotas vazio;
    vazio.TituloGrafico = "V";
    // The source is also of another kind: stage settings assigned to flow settings.
    b.Assign(vazio);
    EXPECT_EQ(b.TituloGrafico, "V");
    // The 4 came from the earlier Assign, so finding it again shows that b's descriptors were
    // neither removed nor cleared.
    EXPECT_EQ(static_cast<TUSerieGraficoVazoes *>(b.Serie(100))->TipoSerie, 4);
}

TEST(PropGrafico, PosicoesForaDosLimites)
{
    TUPropGraficoCotas p;
    p.AdicionarSerie(CriarSerieGrafico(1));
    EXPECT_NO_THROW(p.Serie(1));
    // With one descriptor the only valid position is 1; 0 and 2 test the limits on either side.
    EXPECT_THROW(p.Serie(0), ERangeError);
    EXPECT_THROW(p.Serie(2), ERangeError);
    double x, y;
    // The descriptor exists but holds no values, so even position 1 is out of range.
    EXPECT_THROW(p.Serie(1)->ObterValor(1, x, y), ERangeError);
    p.RemoverSerie(1);
    EXPECT_EQ(p.NumSeries(), 0);
}

TEST(PropGrafico, CurvasGranulometricasCrescemSobDemanda)
{
    TUSerieGraficoGranulometria g;
    EXPECT_EQ(g.NumCurvas(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(g.NumValoresCurva(i), 0);
    // Writing to curve 5 grows the list from 3 to 5 and leaves curve 4 in between, present but
    // empty.
    g.AdicionarValorCurva(5, 0.5, 40);
    EXPECT_EQ(g.NumCurvas(), 5);
    EXPECT_EQ(g.NumValoresCurva(4), 0);
    EXPECT_EQ(g.NumValoresCurva(5), 1);
    // Asking for the count of a curve beyond the last gives 0 and does not throw.
    EXPECT_EQ(g.NumValoresCurva(6), 0);
    double x, y;
    g.ObterValorCurva(5, 1, x, y);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, 40);
    TUSerieGraficoGranulometria h;
    // Copied before g is cleared, so that the last check can show that h keeps its own points.
    h.Assign(g);
    EXPECT_EQ(h.NumCurvas(), 5);
    g.Limpar();
    // Limpar goes back to the initial three empty curves, not to none.
    EXPECT_EQ(g.NumCurvas(), 3);
    EXPECT_EQ(g.NumValoresCurva(1), 0);
    EXPECT_EQ(h.NumValoresCurva(5), 1);
}

TEST(PropGrafico, DescricaoDaSerieMedia)
{
    TUSerieGraficoChuvaVazao cv;
    TUSerieGraficoCotaVazao co;
    // The casts give the list a single element type, and the loop then sets both descriptors
    // through their common two-axis base.
    for (TUSerieGraficoDoisEixos *s : {static_cast<TUSerieGraficoDoisEixos *>(&cv),
                                       static_cast<TUSerieGraficoDoisEixos *>(&co)}) {
        s->SerieInfo.EstacaoCodigo = 123;
        // Both get the rain record type, yet co must still describe itself as Cota: the text of
        // the mean follows the descriptor's class, not TipoRegistro.
        s->SerieInfo.TipoRegistro = tregChuvas;
        s->SerieMedia = true;
    }
    EXPECT_EQ(cv.Descricao(), "Média dos Totais de Chuva");
    EXPECT_EQ(co.Descricao(), "Média dos Totais de Cota");
    // Without the mean flag the description is whatever SerieInfo gives for the station and record
    // type set above.
    cv.SerieMedia = false;
    EXPECT_EQ(cv.Descricao(), cv.SerieInfo.Descricao());
}

}  // namespace
